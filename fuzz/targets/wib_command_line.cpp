// The wib's command line as the host starts it, and the restart arguments that
// the wib answers to 111, which the host starts it with next time: any line
// gives values within their limits, and the answer reads back to the same wib.
#include <string>
#include <vector>

#include "command_line.h"
#include "dir_scan.h"
#include "fuzz_support.h"
#include "suite_codes.h"
#include "suite_facts.h"

namespace {

bool InRange(int v) { return v >= kCoordMin && v <= kCoordMax; }

void CheckPlacement(const IconPos& pos, const OpenRect& rect) {
    for (int v : {pos.x, pos.y, rect.left, rect.top, rect.width, rect.height}) FUZZ_CHECK(InRange(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The platform's command line ends at the first NUL.
    const std::string line(reinterpret_cast<const char*>(data), size);
    const WibsCommandLine cl = ParseWibsCommandLine(SplitCommandWords(line.c_str()));
    CheckPlacement(cl.iconPos, cl.openRect);
    FUZZ_CHECK(cl.sortKey >= 0 && cl.sortKey <= 3);
    FUZZ_CHECK(cl.startDir.size() >= 2 && cl.startDir.size() < kWibPathMax && cl.startDir[1] == ':');
    if (cl.startDirRefused) FUZZ_CHECK(cl.startDir == kDefaultStartDir);

    // Placed as the wib places itself: dropped where the cursor is when no place was given.
    const IconPos pos = DragToPlace(cl.iconPos) ? IconPos{200, 120} : cl.iconPos;
    OpenRect rect = cl.openRect;
    FillOpenRectDefaults(pos, rect);
    CheckPlacement(pos, rect);

    const std::string drive(1, cl.startDir[0]);
    char args[kHostArgumentsCap];
    if (!FormatRestartArguments(pos, rect, cl.sortKey, drive.c_str(), cl.startDir.c_str() + 2, args, sizeof args)) {
        FUZZ_CHECK(args[0] == '\0');  // never a cut answer
        return 0;
    }
    const WibsCommandLine back = ParseWibsCommandLine(SplitCommandWords(("wibs.exe " + std::string(args)).c_str()));
    FUZZ_CHECK(!back.startDirRefused);
    FUZZ_CHECK(back.startDir == cl.startDir);
    FUZZ_CHECK(back.sortKey == cl.sortKey);
    FUZZ_CHECK(back.iconPos.x == pos.x && back.iconPos.y == pos.y);
    OpenRect backRect = back.openRect;
    FillOpenRectDefaults(back.iconPos, backRect);
    FUZZ_CHECK(backRect.left == rect.left && backRect.top == rect.top);
    FUZZ_CHECK(backRect.width == rect.width && backRect.height == rect.height);
    return 0;
}
