// A note file as a hand, an old save or a damaged disk left it: a note keeps
// every field within its limits, and once saved it reads back to the same
// note, so that it survives any number of saves unchanged. (The first save
// may differ from a short or hand-made file: the trailing line-break rule.)
// The alarm line alone must read back too.
#include <string>

#include "fuzz_support.h"
#include "note_format.h"

namespace {

void CheckLimits(const NoteContent& n) {
    FUZZ_CHECK(n.title.size() <= kTitleMax);
    FUZZ_CHECK(n.sizeStep >= 0 && n.sizeStep <= kSizeStepMax);
    FUZZ_CHECK(n.title.find('\0') == std::string::npos);
    if (!n.alarm) return;
    const AlarmRecord& a = *n.alarm;
    // Hour, minute, month and day are kept as bytes whatever they hold; the alarm
    // check and the dialog treat values outside their range as never due.
    FUZZ_CHECK(SoundFileFits(a.soundFile));
    FUZZ_CHECK(ProgramFits(a.program));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    NoteContent note;
    if (ParseNote(bytes, &note)) {
        CheckLimits(note);
        NoteContent saved, again;
        FUZZ_CHECK(ParseNote(FormatNote(note), &saved));
        CheckLimits(saved);
        const std::string file = FormatNote(saved);
        FUZZ_CHECK(ParseNote(file, &again));
        FUZZ_CHECK(again == saved);
        FUZZ_CHECK(FormatNote(again) == file);
    }
    // The alarm line on its own: its first line, read and written back.
    const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const AlarmRecord alarm = ParseAlarmLine(line);
    FUZZ_CHECK(ParseAlarmLine(FormatAlarmLine(alarm)) == alarm);
    return 0;
}
