// A line of zindle.ini as a hand or an old save left it: the button it
// describes keeps every text within its limit, and is written back as a line
// that reads back to the same button, so that buttons survive any number of
// restarts unchanged.
#include <string>

#include "fuzz_support.h"
#include "stored_line.h"

namespace {

void CheckLimits(const PendingButton& b) {
    for (const std::string* text : {&b.launch, &b.file, &b.opts, &b.dir, &b.iconfile})
        FUZZ_CHECK(text->size() <= kMaxFieldText);
    FUZZ_CHECK(b.caption.size() <= kMaxCaption);
}

bool Same(const PendingButton& a, const PendingButton& b) {
    return a.x == b.x && a.y == b.y && a.small == b.small && a.minimize == b.minimize && a.hot == b.hot &&
           a.loadexe == b.loadexe && a.iconindex == b.iconindex && a.launch == b.launch && a.file == b.file &&
           a.opts == b.opts && a.dir == b.dir && a.iconfile == b.iconfile && a.caption == b.caption;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    // An INI value holds no line end and ends at its first NUL.
    std::string line = in.line();
    line = line.substr(0, line.find_first_of(std::string("\r\0", 2)));
    const PendingButton read = ParseStoredLine(line);
    CheckLimits(read);
    const PendingButton again = ParseStoredLine(FormatStoredLine(read));
    FUZZ_CHECK(Same(again, read));
    const int count = ReadButtonCount(line);
    FUZZ_CHECK(count >= 0 && count <= kMaxButtons);
    return 0;
}
