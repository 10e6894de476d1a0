// Lines of the host's desktop file, as a hand or an old save left them, and
// the entries the host writes from 111 answers: a line that reads reads the
// same once written again, and an entry writes a line that reads back whole.
#include "desktop_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const std::string line = in.line();
    DesktopEntry entry;
    if (ParseDesktopEntry(line, &entry)) {
        FUZZ_CHECK(!entry.program.empty() && entry.program.find('"') == std::string::npos);
        DesktopEntry again;
        FUZZ_CHECK(ParseDesktopEntry(FormatDesktopEntry(entry), &again));
        FUZZ_CHECK(again.program == entry.program && again.arguments == entry.arguments);
    }
    // An entry as a describing program answered it; a path holds no double quote.
    DesktopEntry answered{in.line(), in.line()};
    if (answered.program.empty() || answered.program.find('"') != std::string::npos) return 0;
    DesktopEntry back;
    FUZZ_CHECK(ParseDesktopEntry(FormatDesktopEntry(answered), &back));
    FUZZ_CHECK(back.program == answered.program && back.arguments == answered.arguments);
    return 0;
}
