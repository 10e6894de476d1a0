// The note file format and the pad's arithmetic, without windows or files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "note_format.h"
#include "pad_geometry.h"

namespace {

constexpr ScreenSize kVga{640, 480};

// A file of CR LF lines.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

AlarmRecord WeekdayAlarm() {
    AlarmRecord a;
    a.use = true;
    a.weekdays = 31;
    a.hour = 9;
    a.minute = 30;
    a.month = 0;
    a.day = 14;
    a.year = 1994;
    a.notification = true;
    a.execute = true;
    a.program = "c:\\windows\\notepad.exe";
    return a;
}

NoteContent Note(std::string title, std::string text, std::optional<AlarmRecord> alarm = std::nullopt) {
    NoteContent n;
    n.placeRead = true;
    n.x = 192;
    n.y = 250;
    n.sizeStep = 2;
    n.title = std::move(title);
    n.text = std::move(text);
    n.alarm = std::move(alarm);
    return n;
}

// A literal with its NUL bytes, without the terminating one.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

NoteContent Parsed(const std::string& bytes) {
    NoteContent n;
    EXPECT_TRUE(ParseNote(bytes, &n)) << bytes.substr(0, 80);
    return n;
}

}  // namespace

TEST(MemlaNoteFormat, WritesTheExampleNoteLineByLine) {
    const std::string want = Lines({"~Memla~", "192 250 2", "Shopping", "1",
                                    "0 1 0 31 9 30 0 0 14 1994 1 0 . 1 c:\\windows\\notepad.exe", "milk", "bread"});
    const NoteContent note = Note("Shopping", "milk\r\nbread", WeekdayAlarm());
    EXPECT_EQ(FormatNote(note), want);
    // Read back, the text ends with its one line break.
    NoteContent back = note;
    back.text += "\r\n";
    EXPECT_EQ(Parsed(want), back);
}

TEST(MemlaNoteFormat, RoundTripsEveryKindOfNote) {
    AlarmRecord ring = WeekdayAlarm();
    ring.sound = true;
    ring.soundFile = ".\\ring.wav";
    AlarmRecord withArguments = WeekdayAlarm();
    withArguments.program = "notepad.exe todo.txt";
    AlarmRecord empty;
    empty.use = true;
    empty.specificDate = true;
    empty.month = 11;
    empty.day = 31;
    empty.year = 2099;
    const std::string paragraph(3000, 'w');
    struct Case {
        const char* name;
        NoteContent note;
        const char* lineFive;  // null: not checked
    } cases[] = {
        {"empty title", Note("", "text\r\n"), "text"},
        {"79-character title", Note(std::string(79, 't'), "x\r\n"), "x"},
        {"no alarm", Note("Memla", "first line\r\nsecond\r\n"), "first line"},
        {"dot tokens", Note("t", "a\r\n", empty), "0 1 1 0 0 0 0 11 31 2099 0 0 . 0 ."},
        {"sound file beginning with a full stop", Note("t", "a\r\n", ring),
         "0 1 0 31 9 30 0 0 14 1994 1 1 .\\ring.wav 1 c:\\windows\\notepad.exe"},
        {"program with arguments", Note("t", "a\r\n", withArguments),
         "0 1 0 31 9 30 0 0 14 1994 1 0 . 1 notepad.exe todo.txt"},
        {"leading blank lines and blanks kept", Note("  indented title", "\r\n\r\n  text\r\n"), ""},
        {"a long paragraph stays one line", Note("t", paragraph + "\r\n"), nullptr},
        {"only line breaks", Note("t", "\r\n\r\n"), ""},
        {"negative place", [] {
             NoteContent n = Note("t", "a\r\n");
             n.x = -7;
             n.y = -1000;
             return n;
         }(), "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = FormatNote(c.note);
        EXPECT_EQ(Parsed(bytes), c.note);
        if (c.lineFive) {
            std::string_view rest = bytes;
            for (int i = 0; i < 4; ++i) rest.remove_prefix(rest.find("\r\n") + 2);
            EXPECT_EQ(std::string(rest.substr(0, rest.find("\r\n"))), c.lineFive);
        }
    }
    // The paragraph is written as one line, whatever width the note had.
    EXPECT_NE(FormatNote(Note("t", paragraph + "\r\n")).find("\r\n" + paragraph + "\r\n"), std::string::npos);
}

TEST(MemlaNoteFormat, TextReadsBackWithOneTrailingBreak) {
    struct Case {
        const char* fileText;  // the lines after the header
        const char* text;      // what the note holds
    } cases[] = {
        {"milk\r\nbread\r\n", "milk\r\nbread\r\n"},
        {"milk\r\n\r\n\r\n\r\n", "milk\r\n"},  // three empty lines
        {"", "\r\n"},
        {"\r\n", "\r\n\r\n"},  // line breaks only: the first is kept
        {"\r\n\r\n\r\n", "\r\n\r\n"},
        {"milk", "milk\r\n"},  // no final line end
        {"a\nb\n", "a\r\nb\r\n"},  // bare line feeds
        {"a\r\r\nb\r\n", "a\r\r\nb\r\n"},  // a carriage return inside a line stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileText);
        EXPECT_EQ(Parsed(Lines({"~Memla~", "0 0 0", "t", "0"}) + c.fileText).text, c.text);
    }
    EXPECT_EQ(TrimTrailingBreaks("a"), "a\r\n");
    EXPECT_EQ(TrimTrailingBreaks("ab\r\n\r\n"), "ab\r\n");
}

TEST(MemlaNoteFormat, AFileThatIsNoNoteIsNotRead) {
    for (const char* bytes : {"Memla\r\n0 0 0\r\nt\r\n0\r\n", "~memla~\r\n", "~Memla~x\r\n", "x ~Memla~\r\n", "",
                              "\r\n~Memla~\r\n", "MZ\x90\x00\x03"}) {
        SCOPED_TRACE(bytes);
        NoteContent untouched;
        untouched.title = "kept";
        EXPECT_FALSE(ParseNote(bytes, &untouched));
        EXPECT_EQ(untouched.title, "kept");
    }
    NoteContent n;
    EXPECT_FALSE(ParseNote(Bytes("~Mem\0la~\r\n"), &n));
    EXPECT_FALSE(ParseNote(Bytes("~Memla~\0\r\n"), &n));
    // The marker is the line's first token: blanks round it do not matter.
    EXPECT_TRUE(ParseNote(" ~Memla~ \r\n", &n));
    EXPECT_TRUE(ParseNote("~Memla~\tsomething\r\n", &n));
}

TEST(MemlaNoteFormat, AShortFileKeepsTheDefaultsOfWhatIsMissing) {
    struct Case {
        std::string bytes;
        bool placeRead;
        int x, sizeStep;
        const char* title;
        bool alarm;
        const char* text;
    } cases[] = {
        {"~Memla~", false, 0, 0, "Memla", false, ""},
        {"~Memla~\r\n", false, 0, 0, "Memla", false, ""},
        {"~Memla~\r\n12", false, 0, 0, "Memla", false, ""},
        {"~Memla~\r\n12 34", true, 12, 0, "Memla", false, ""},
        {"~Memla~\r\n12 34 3\r\n", true, 12, 3, "Memla", false, ""},
        {"~Memla~\r\n12 34 3\r\nTitle", true, 12, 3, "Title", false, ""},
        {"~Memla~\r\n12 34 3\r\nTitle\r\n1\r\n", true, 12, 3, "Title", false, ""},  // alarm line missing
        {"~Memla~\r\n12 34 3\r\nTitle\r\n0", true, 12, 3, "Title", false, "\r\n"},
        {"~Memla~\r\n12 34 3\r\nTitle\r\n1\r\n0 1 0 1", true, 12, 3, "Title", true, "\r\n"},
        {"~Memla~\r\nleft top 2\r\nTitle\r\nno\r\ntext", false, 0, 2, "Title", false, "text\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const NoteContent n = Parsed(c.bytes);
        EXPECT_EQ(n.placeRead, c.placeRead);
        EXPECT_EQ(n.x, c.x);
        EXPECT_EQ(n.sizeStep, c.sizeStep);
        EXPECT_EQ(n.title, c.title);
        EXPECT_EQ(n.alarm.has_value(), c.alarm);
        EXPECT_EQ(n.text, c.text);
    }
    // An alarm line with fewer fields: the ones there are read.
    const AlarmRecord a = ParseAlarmLine("1 1 0 17 7");
    EXPECT_TRUE(a.oneTime);
    EXPECT_TRUE(a.use);
    EXPECT_EQ(a.weekdays, 17);
    EXPECT_EQ(a.hour, 7);
    EXPECT_EQ(a.minute, 0);
    EXPECT_EQ(a.program, "");
}

TEST(MemlaNoteFormat, HostileValuesAreHeldToTheirFields) {
    const std::string longLine(100000, 'L');
    const std::string hugeToken(200, 'p');
    // Huge numbers: the place is held to 32 bits, the step to 0..4, a byte
    // field keeps its low 8 bits, the year its 16 bits.
    NoteContent n = Parsed(Lines({"~Memla~", "99999999999999999999999 -99999999999 77", longLine, "1",
                                  "5 1 1 999999999999999999999 280 -1 7 300 31 1000000 1 1 " + hugeToken + " 1 " +
                                      hugeToken + " with arguments",
                                  longLine}) +
                            "last line without its end");
    EXPECT_EQ(n.x, INT32_MAX);
    EXPECT_EQ(n.y, INT32_MIN);
    EXPECT_EQ(n.sizeStep, 4);
    EXPECT_EQ(n.title, std::string(79, 'L'));
    ASSERT_TRUE(n.alarm);
    EXPECT_TRUE(n.alarm->oneTime);  // 5 is a set flag
    EXPECT_EQ(n.alarm->weekdays, 0xFF);
    EXPECT_EQ(n.alarm->hour, 280 & 0xFF);
    EXPECT_EQ(n.alarm->minute, 0xFF);
    EXPECT_EQ(n.alarm->month, 300 & 0xFF);
    EXPECT_EQ(n.alarm->year, INT16_MAX);
    // Paths that do not fit are dropped, not cut into another name.
    EXPECT_EQ(n.alarm->soundFile, "");
    EXPECT_EQ(n.alarm->program, "");
    // The text keeps lines of any length, whole.
    EXPECT_EQ(n.text, longLine + "\r\nlast line without its end\r\n");

    // NUL bytes: neither a caption nor the text can hold them.
    n = Parsed(Bytes("~Memla~\r\n1 2 0\r\nti\0tle\r\n0\r\nte\0xt\r\n"));
    EXPECT_EQ(n.title, "title");
    EXPECT_EQ(n.text, "text\r\n");
    n = Parsed(Bytes("~Memla~\r\n1 2 0\r\nt\r\n1\r\n0 1 0 1 9 30 0 0 1 1994 1 1 ri\0ng 1 a\0b\r\n"));
    ASSERT_TRUE(n.alarm);
    EXPECT_EQ(n.alarm->soundFile, "");
    EXPECT_EQ(n.alarm->program, "");
    // A carriage return inside the alarm line cannot become part of the command line.
    n = Parsed(Bytes("~Memla~\r\n1 2 0\r\nt\r\n1\r\n0 1 0 1 9 30 0 0 1 1994 1 0 . 1 run\r\rme\n"));
    ASSERT_TRUE(n.alarm);
    EXPECT_EQ(n.alarm->program, "");
}

TEST(MemlaNoteFormat, TheAlarmLineKeepsTheProgramsArguments) {
    struct Case {
        const char* line;
        const char* sound;
        const char* program;
    } cases[] = {
        {"0 1 0 31 9 30 0 0 14 1994 1 0 . 1 c:\\windows\\notepad.exe", "", "c:\\windows\\notepad.exe"},
        {"0 1 0 31 9 30 0 0 14 1994 1 1 .\\ring.wav 1 notepad.exe todo.txt", ".\\ring.wav", "notepad.exe todo.txt"},
        // Files written before: one token, perhaps with blanks after it.
        {"0 1 0 31 9 30 0 0 14 1994 1 1 ring.wav 1 notepad.exe   ", "ring.wav", "notepad.exe"},
        {"0 1 0 31 9 30 0 0 14 1994 1 1 ring.wav 0 .", "ring.wav", ""},
        {"0 1 0 31 9 30 0 0 14 1994 1 1 ring.wav 0", "ring.wav", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const AlarmRecord a = ParseAlarmLine(c.line);
        EXPECT_EQ(a.soundFile, c.sound);
        EXPECT_EQ(a.program, c.program);
    }
    // Written whole, at the end of its line.
    AlarmRecord a = WeekdayAlarm();
    a.program = "  c:\\bin\\run.exe -x \"a b\"  ";
    EXPECT_EQ(FormatAlarmLine(a), "0 1 0 31 9 30 0 0 14 1994 1 0 . 1 c:\\bin\\run.exe -x \"a b\"");
    EXPECT_EQ(ParseAlarmLine(FormatAlarmLine(a)).program, "c:\\bin\\run.exe -x \"a b\"");

    EXPECT_TRUE(SoundFileFits(""));
    EXPECT_TRUE(SoundFileFits("c:\\windows\\ring.wav"));
    EXPECT_FALSE(SoundFileFits("c:\\my sounds\\ring.wav"));
    EXPECT_FALSE(SoundFileFits(std::string(144, 's')));
    EXPECT_TRUE(ProgramFits("notepad.exe todo.txt"));
    EXPECT_FALSE(ProgramFits("a\r\nb"));
    EXPECT_FALSE(ProgramFits(std::string(144, 'p')));
}

TEST(MemlaNoteFormat, TheMarkShowsOnlyForAnArmedAlarmWithADay) {
    AlarmRecord a;
    EXPECT_FALSE(AlarmIsSet(a));
    a.use = true;
    EXPECT_FALSE(AlarmIsSet(a));  // armed, but no weekday and no date
    a.weekdays = 1;
    EXPECT_TRUE(AlarmIsSet(a));
    a.use = false;
    EXPECT_FALSE(AlarmIsSet(a));
    a.use = true;
    a.weekdays = 0x80;  // only the bit no weekday has
    EXPECT_FALSE(AlarmIsSet(a));
    a.specificDate = true;
    EXPECT_TRUE(AlarmIsSet(a));
}

TEST(MemlaPadGeometry, WinposRules) {
    struct Case {
        const char* text;
        bool parsed;
        Box want;  // with a 640 by 480 screen
    } cases[] = {
        {"-20 50 300 200", true, {100, 50, 420, 200}},
        {"10 20 74 200", true, {10, 20, 138, 200}},   // width 64 = W / 10: the creation width W / 5
        {"10 20 75 68", true, {10, 20, 75, 116}},     // height 48 = H / 10: H / 5
        {"630 470 900 700", true, {100, 100, 370, 330}},  // left W - 10 and top H - 10 are off
        {"629 469 900 700", true, {629, 469, 900, 700}},
        {"0 0 -300 -200", true, {0, 0, 128, 96}},
        {"0 0 2147483647 2147483647", true, {0, 0, 128, 96}},
        {"-2147483648 0 2147483647 100", true, {100, 0, 228, 100}},
        {"1 2 3", false, {}},
        {"a b c d", false, {}},
        {"", false, {}},
        {"1 2 3 99999999999", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Box> saved = ParseWinpos(c.text);
        ASSERT_EQ(saved.has_value(), c.parsed);
        if (saved) {
            EXPECT_EQ(ApplyWinpos(*saved, kVga), c.want);
        }
    }
    EXPECT_EQ(PadCreationBox(kVga), (Box{100, 100, 228, 196}));
    EXPECT_EQ(FormatWinpos(Box{-3, 4, 500, 60}), "-3 4 500 60");
}

TEST(MemlaPadGeometry, FontColourKeepsTheLowBytes) {
    EXPECT_EQ(ParseColour("255 128 0"), (Rgb{255, 128, 0}));
    EXPECT_EQ(ParseColour("256 -1 513"), (Rgb{0, 255, 1}));
    EXPECT_EQ(ParseColour("1 2"), std::nullopt);
    EXPECT_EQ(ParseColour("red green blue"), std::nullopt);
    EXPECT_EQ(FormatColour(Rgb{1, 22, 255}), "1 22 255");
}

TEST(MemlaPadGeometry, SizeSteps) {
    const Size want[] = {{160, 120}, {200, 150}, {240, 180}, {280, 210}, {320, 240}};
    for (int s = 0; s <= 4; ++s) EXPECT_EQ(NoteSize(s, kVga), want[s]) << s;
    EXPECT_EQ(NoteSize(-1, kVga), want[0]);
    EXPECT_EQ(NoteSize(9, kVga), want[4]);
    // The step of a 1280 by 1024 screen: W / 4 = 320, H / 4 = 256.
    EXPECT_EQ(NoteSize(4, ScreenSize{1280, 1024}), (Size{640, 512}));
}

TEST(MemlaPadGeometry, NewNotesCascadeAndStartAgainPerAxis) {
    struct Case {
        int count;
        Point want;
    } cases[] = {
        {0, {120, 120}},  {9, {300, 300}},  // the tenth New
        {12, {360, 360}}, {13, {380, 120}},  // (n + 1) * 20 + 100 > 360: y starts again
        {18, {480, 120}}, {19, {120, 120}},  // and > 480: x too
    };
    for (const Case& c : cases) EXPECT_EQ(NewNotePlace(c.count, 20, kVga), c.want) << c.count;
}

TEST(MemlaPadGeometry, ArrangeCascadesFromInsideThePad) {
    const Box pad{100, 100, 228, 196};
    const ArrangeMetrics m{20, 4, 4};  // x0 = 106, y0 = 144, step 21
    const std::vector<Size> notes(20, Size{160, 120});
    const std::vector<Point> places = ArrangePlaces(pad, notes, m, kVga);
    ASSERT_EQ(places.size(), notes.size());
    EXPECT_EQ(places[0], (Point{106, 144}));
    EXPECT_EQ(places[1], (Point{127, 165}));
    EXPECT_EQ(places[10], (Point{316, 354}));
    EXPECT_EQ(places[11], (Point{337, 144}));  // 480 - 120 < 375: y starts again
    EXPECT_EQ(places[17], (Point{463, 270}));
    EXPECT_EQ(places[18], (Point{106, 291}));  // 640 - 160 < 484: x starts again
    // A note too big for the screen starts at the beginning on its own.
    const std::vector<Point> big = ArrangePlaces(pad, {Size{700, 100}, Size{100, 500}}, m, kVga);
    EXPECT_EQ(big[0], (Point{106, 144}));
    EXPECT_EQ(big[1], (Point{127, 144}));
}

TEST(MemlaPadGeometry, AlarmMarkSitsBeforeTheCloseBox) {
    EXPECT_EQ(AlarmMarkPlace(320, CaptionMetrics{19, 3, 3, 18}), (Point{281, 4}));
    EXPECT_EQ(AlarmMarkPlace(320, CaptionMetrics{24, 3, 3, 18}), (Point{281, 7}));
    EXPECT_EQ(AlarmMarkPlace(200, CaptionMetrics{17, 1, 1, 16}), (Point{165, 2}));  // under 2 spare: 1 down
}

TEST(MemlaPadGeometry, PlaceInThousandthsOfTheScreen) {
    struct Case {
        int pixel, extent;
        int32_t thousandths;
        int back;
    } cases[] = {
        {123, 640, 192, 122}, {0, 640, 0, 0}, {639, 640, 998, 638}, {-5, 640, -7, -4}, {1279, 1280, 999, 1278},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToThousandths(c.pixel, c.extent), c.thousandths) << c.pixel;
        EXPECT_EQ(FromThousandths(c.thousandths, c.extent), c.back) << c.pixel;
    }
    // A note left where its file put it writes the file's figure again...
    EXPECT_EQ(KeepThousandths(122, 640, 192), 192);
    // ...and one that was moved writes where it is now.
    EXPECT_EQ(KeepThousandths(123, 640, 192), 192);
    EXPECT_EQ(KeepThousandths(300, 640, 192), 468);
    // Far off the screen: held to a window coordinate.
    EXPECT_EQ(FromThousandths(INT32_MAX, 1280), 32767);
    EXPECT_EQ(FromThousandths(INT32_MIN, 1280), -32768);
}

TEST(MemlaNoteNames, NamesAndTheLowestFreeNumber) {
    EXPECT_EQ(NoteFileName(0), "mla00000.mla");
    EXPECT_EQ(NoteFileName(42), "mla00042.mla");
    EXPECT_EQ(NoteFileName(65534), "mla65534.mla");
    EXPECT_EQ(NoteFileName(65535), "");
    EXPECT_EQ(NoteFileName(-1), "");
    for (const char* name : {"a.mla", "MLA00001.MLA", ".mla", "x.Mla"}) EXPECT_TRUE(HasNoteExtension(name)) << name;
    for (const char* name : {"mla", "a.mlax", "a.ml", "a_mla", ""}) EXPECT_FALSE(HasNoteExtension(name)) << name;

    struct Case {
        std::vector<int> taken;
        int failsAt;  // -1: never
        Reservation::Result result;
        int number;
    } cases[] = {
        {{}, -1, Reservation::Reserved, 0},
        {{0, 2}, -1, Reservation::Reserved, 1},
        {{0, 1, 2, 3}, -1, Reservation::Reserved, 4},
        {{0, 1}, 2, Reservation::Failed, -1},
    };
    for (const Case& c : cases) {
        std::vector<int> tried;
        const Reservation r = ReserveLowestNumber([&](int n) {
            tried.push_back(n);
            if (n == c.failsAt) return Claim::Failed;
            return std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end() ? Claim::Taken : Claim::Made;
        });
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.number, c.number);
        // Tried from 0 upwards, each number once.
        for (size_t i = 0; i < tried.size(); ++i) EXPECT_EQ(tried[i], static_cast<int>(i));
    }
    int tries = 0;
    const Reservation full = ReserveLowestNumber([&](int) {
        ++tries;
        return Claim::Taken;
    });
    EXPECT_EQ(full.result, Reservation::AllTaken);
    EXPECT_EQ(tries, kNoteNumberCount);
}
