// The notes pad as a user meets it: the real program under Wine, its notes,
// their files in the Windows directory, its "Memla" settings in kiv.ini, the
// suite message, its dialogs, and synthetic input.
#include "memla_fixture.h"

using namespace memla_fixture;

namespace {

// --- The pad ------------------------------------------------------------------------

TEST_F(MemlaProgram, StartsEmptyRunsOnceAndAnswersTheSuite) {
    ASSERT_TRUE(start());
    EXPECT_EQ(harness::windowText(pad_), "MemlaPad");
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(Matching("*.mla").empty());
    EXPECT_EQ(harness::sendSuite(pad_, UMC_APP_TYPE), APP_MEMLA);
    EXPECT_EQ(harness::sendSuite(pad_, UMC_PING), 0);
    EXPECT_EQ(harness::sendSuite(pad_, UMC_GET_ICON_POS), 0);

    // A second copy ends at once with 1 and leaves the first alone.
    harness::Process second;
    // The second copy has its own process object, so pad_ and process_ go on meaning the first
    // one.
    ASSERT_TRUE(second.start("memla.exe"));
    DWORD code = 0;
    EXPECT_TRUE(second.waitExit(5000, &code));
    EXPECT_EQ(code, 1u);
    EXPECT_TRUE(IsWindow(pad_));

    // The rectangle has to be taken while the window exists. The settings are checked after the
    // exit, which is when the pad has written them.
    const RECT r = harness::windowRect(pad_);
    exitPad();
    EXPECT_EQ(Setting("iconic"), "0");
    EXPECT_EQ(Setting("winpos"), FormatWinpos(Box{r.left, r.top, r.right, r.bottom}));
    EXPECT_EQ(Setting("preset"), "0");
    EXPECT_EQ(Setting("fontHeight"), "-14");
    EXPECT_EQ(Setting("fontWeight"), "400");
    EXPECT_EQ(Setting("fontColour"), "0 0 0");
    EXPECT_EQ(Setting("fontFace"), "Arial");
}

TEST_F(MemlaProgram, DescribesItselfWithAndWithoutAProgramBuffer) {
    ASSERT_TRUE(start());
    const RECT r = harness::windowRect(pad_);
    {
        // The record is passed to the pad as a token, and the pad fills in the place and the
        // strings before the send returns.
        RestartRecordBlock record;
        ASSERT_TRUE(record);
        EXPECT_EQ(harness::sendSuite(pad_, UMC_DESCRIBE, record.token()), 0);
        EXPECT_EQ(record.head().left, r.left);
        EXPECT_EQ(record.head().top, r.top);
        EXPECT_EQ(record.head().right, r.right);
        EXPECT_EQ(record.head().bottom, r.bottom);
        std::string program = record.program();
        std::string want = harness::binDir() + "\\memla.exe";
        // Windows paths do not differ by case, so both sides are lowered in place before they are
        // compared.
        CharLowerA(program.data());
        CharLowerA(want.data());
        EXPECT_EQ(program, want);
        EXPECT_EQ(record.arguments(), "");
        EXPECT_EQ(record.third(), "");
    }
    {
        // No program buffer: only the place.
        RestartRecordBlock record(0, kHostArgumentsCap, kHostThirdCap);
        ASSERT_TRUE(record);
        EXPECT_EQ(harness::sendSuite(pad_, UMC_DESCRIBE, record.token()), 0);
        EXPECT_EQ(record.head().left, r.left);
        EXPECT_EQ(record.head().bottom, r.bottom);
        EXPECT_EQ(record.program(), "");
    }
    {
        // A program buffer too small for the path: left empty, never cut.
        RestartRecordBlock record(8, kHostArgumentsCap, kHostThirdCap);
        ASSERT_TRUE(record);
        harness::sendSuite(pad_, UMC_DESCRIBE, record.token());
        // Eight bytes cannot even hold "\memla.exe", which has ten characters, so the path is too
        // long wherever the programs are installed.
        EXPECT_EQ(record.program(), "");
    }
    // Minimised, it tells where it comes back to.
    ShowWindow(pad_, SW_MINIMIZE);
    // A minimised window no longer has its normal rectangle. Matching r below therefore shows that
    // the pad reports the place it will be restored to.
    ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(pad_) != FALSE; }));
    RestartRecordBlock record;
    harness::sendSuite(pad_, UMC_DESCRIBE, record.token());
    EXPECT_EQ(record.head().left, r.left);
    EXPECT_EQ(record.head().top, r.top);
    // A token of 0 names no record, and the pad must still answer 0.
    EXPECT_EQ(harness::sendSuite(pad_, UMC_DESCRIBE, 0), 0);
}

TEST_F(MemlaProgram, StartsWhereWinposSays) {
    const ScreenSize s = Screen();
    const Box made = PadCreationBox(s);
    // A left edge off the screen is moved to 100 with the width kept: -20 to 300 is 320 wide, so
    // the right edge becomes 420. On a screen 1280 wide, 10 to 138 is a tenth of it and is widened
    // to a fifth, 10 to 266. Three numbers are no box, so the creation place is used.
    struct Case {
        const char* winpos;  // null: none
        Box want;
    } cases[] = {
        {nullptr, made},
        {"-20 50 300 200", {100, 50, 420, 200}},
        {"10 20 138 300", {10, 20, 10 + s.width / 5, 300}},  // a width of W / 10: the creation width
        {"1 2 3", made},
        {"40 60 440 400", {40, 60, 440, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winpos ? c.winpos : "(none)");
        // The settings saved by the previous case would otherwise carry over, and the case without
        // a winpos would find one.
        ClearSettings();
        harness::iniWrite(kIni, kSection, "preset", "0");
        if (c.winpos) harness::iniWrite(kIni, kSection, "winpos", c.winpos);
        ASSERT_TRUE(start());
        const RECT r = harness::windowRect(pad_);
        EXPECT_EQ((Box{r.left, r.top, r.right, r.bottom}), c.want);
        exitPad();
        // What is saved is the corrected box, not the text that was read at the start.
        EXPECT_EQ(Setting("winpos"), FormatWinpos(c.want));
    }
}

TEST_F(MemlaProgram, PresetOpensTheOptionsOfNewNotesOnly) {
    harness::iniWrite(kIni, kSection, "preset", "8");
    // A note that exists before the start is needed to tell loading apart from making: both give a
    // note window, but just the new one may open the options.
    WriteNote("mla00000.mla", NoteAt(100, 100, "Loaded"));
    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 1u);
    HWND made = newNote();
    ASSERT_TRUE(made);
    HWND options = harness::waitDialog(process_.pid(), "Memla Options");
    ASSERT_TRUE(options);
    // Opened for the new note, not for the one loaded at start.
    EXPECT_EQ(GetWindow(options, GW_OWNER), made);
    // The dialog has to be gone before the next command, or the check further down could find this
    // one still open.
    PostMessageA(options, WM_COMMAND, IDC_OPT_CANCEL, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(options); }));

    // Unchecked, New opens nothing.
    command(IDM_PRESET);
    // The command above switched the stored 8 off, so these notes must appear without a dialog,
    // and 0 is what gets saved.
    ASSERT_TRUE(newNote());
    ASSERT_TRUE(newNote());
    EXPECT_EQ(harness::findDialog(process_.pid(), "Memla Options"), nullptr);
    exitPad();
    EXPECT_EQ(Setting("preset"), "0");
}

TEST_F(MemlaProgram, NewNotesCascadeAndStartAgainAtTheBottom) {
    const ScreenSize s = Screen();
    const int c = Caption();
    ASSERT_TRUE(start());
    // New notes are made at size step 0.
    const Size size = NoteSize(0, s);
    for (int n = 0; n < 3; ++n) {
        HWND note = newNote();
        ASSERT_TRUE(note);
        // The place depends on how many notes there already are, so the first note asks for n = 0.
        const Point want = NewNotePlace(n, c, s);
        EXPECT_EQ(TopLeft(note).x, want.x) << n;
        EXPECT_EQ(TopLeft(note).y, want.y) << n;
        EXPECT_EQ(Extent(note).cx, size.width);
        EXPECT_EQ(Extent(note).cy, size.height);
        EXPECT_EQ(harness::windowText(note), "Memla");
        // The pad owns its notes, so Windows keeps them above it and hides them when it is
        // minimised.
        EXPECT_EQ(GetWindow(note, GW_OWNER), pad_);
    }
    exitPad();

    // With as many notes loaded as put the next one below three quarters of
    // the screen, New puts it at the top again, keeping its x.
    int loaded = 0;
    while ((loaded + 1) * c + 100 <= s.height - s.height / 4) ++loaded;
    // The three notes of the first run were saved at exit. Loaded again, they would add to the
    // count worked out above.
    RemoveNoteFiles();
    // With a caption of 20 and a screen 1024 high the limit is 768. The count stops at 33, since
    // the next note would be at 34 * 20 + 100 = 780.
    for (int i = 0; i < loaded; ++i) WriteNote(NoteFileName(i), NoteAt(10 + i, 10, std::to_string(i)));
    ASSERT_TRUE(start());
    ASSERT_EQ(static_cast<int>(notes().size()), loaded);
    HWND note = newNote();
    ASSERT_TRUE(note);
    const Point want = NewNotePlace(loaded, c, s);
    // This is the height of the very first note in a cascade.
    EXPECT_EQ(want.y, c + 100);
    EXPECT_EQ(TopLeft(note).x, want.x);
    EXPECT_EQ(TopLeft(note).y, want.y);
}

TEST_F(MemlaProgram, ArrangeCascadesTheNotesFromThePad) {
    WriteNote("mla00000.mla", NoteAt(700, 700, "first"));
    NoteContent big = NoteAt(10, 600, "second");
    // One note of another size makes the arrangement depend on the sizes, so a mix-up in the order
    // of the notes would show in the places.
    big.sizeStep = 4;
    WriteNote("mla00001.mla", big);
    WriteNote("mla00002.mla", NoteAt(300, 20, "third"));
    harness::iniWrite(kIni, kSection, "winpos", "60 70 360 270");
    ASSERT_TRUE(start());
    // The windows are collected before the command, so the same three are measured afterwards
    // whatever their stacking order has become.
    const std::vector<HWND> before = notes();
    ASSERT_EQ(before.size(), 3u);
    command(IDM_ARRANGE);
    // The cascade follows the pad's list, which is the order the files were found in.
    std::vector<HWND> order = before;
    std::vector<Size> sizes;
    std::vector<Point> got;
    // The pad's list cannot be read from here. The cascade moves to the right with each note, so
    // sorting by the new x gives back the order in which the pad placed them.
    std::sort(order.begin(), order.end(), [](HWND a, HWND b) { return TopLeft(a).x < TopLeft(b).x; });
    for (HWND n : order) {
        sizes.push_back({Extent(n).cx, Extent(n).cy});
        got.push_back({TopLeft(n).x, TopLeft(n).y});
    }
    const RECT pad = harness::windowRect(pad_);
    // The expected places come from the same metrics of this desktop that the pad works with, so
    // the test does not depend on one theme or frame width.
    const ArrangeMetrics m{Caption(), GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
    const std::vector<Point> want = ArrangePlaces(Box{pad.left, pad.top, pad.right, pad.bottom}, sizes, m, Screen());
    EXPECT_EQ(got, want);
    // Sizes stay.
    EXPECT_EQ(Extent(noteTitled("second")).cx, NoteSize(4, Screen()).width);
}

TEST_F(MemlaProgram, AMinimisedPadShowsItsNotesWhenRestored) {
    harness::iniWrite(kIni, kSection, "iconic", "1");
    WriteNote("mla00000.mla", NoteAt(300, 300, "one"));
    WriteNote("mla00001.mla", NoteAt(500, 300, "two"));
    ASSERT_TRUE(process_.start("memla.exe"));
    pad_ = process_.waitWindow("memlapad");
    ASSERT_TRUE(pad_);
    ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(pad_) != FALSE; }));
    ASSERT_EQ(notes().size(), 2u);
    // The notes exist and are loaded, but they stay hidden for as long as the pad that owns them
    // is minimised.
    for (HWND n : notes()) EXPECT_FALSE(IsWindowVisible(n));
    ShowWindow(pad_, SW_RESTORE);
    EXPECT_TRUE(harness::waitUntil([&] {
        const std::vector<HWND> all = notes();
        return std::all_of(all.begin(), all.end(), [](HWND n) { return IsWindowVisible(n) != FALSE; });
    }));
    // A window first mapped minimised gets no position hint from Wine, so the window
    // manager may place it anew at the restore: the place to keep is where it came back.
    RECT restored = harness::windowRect(pad_);
    // Two readings 200 ms apart must agree. Each round that differs makes the newer reading the
    // one to compare with, so restored ends up holding the place where the window settled.
    EXPECT_TRUE(harness::waitUntil([&] {
        harness::pumpFor(200);
        const RECT now = harness::windowRect(pad_);
        const bool steady = EqualRect(&now, &restored) != FALSE;
        restored = now;
        return steady;
    }));
    ShowWindow(pad_, SW_MINIMIZE);
    ASSERT_TRUE(harness::waitUntil([&] { return IsIconic(pad_) != FALSE; }));
    exitPad();
    EXPECT_EQ(Setting("iconic"), "1");
    // Closed while minimised, it keeps the place it comes back to.
    const std::optional<Box> winpos = ParseWinpos(Setting("winpos"));
    // A setting that does not parse gives an empty optional, so the test has to stop here before
    // it is dereferenced.
    ASSERT_TRUE(winpos);
    EXPECT_EQ(winpos->left, restored.left);
    EXPECT_EQ(winpos->top, restored.top);
}

TEST_F(MemlaProgram, FontChangesEveryNoteAtOnceAndIsKept) {
    const std::string paragraph =
        "A paragraph long enough to wrap over several lines of a note in any font that the test may choose, "
        "so that the number of lines tells the size of the font.";
    ASSERT_TRUE(start());
    std::vector<HWND> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(newNote());
        ASSERT_TRUE(made.back());
        SetText(EditOf(made.back()), paragraph);
    }
    // The line count of an edit control includes the lines made by wrapping, so it grows with the
    // font although the text stays the same. A paragraph that did not wrap at all could not show
    // the change, hence the check that follows.
    const int linesBefore = LineCount(made[0]);
    ASSERT_GT(linesBefore, 1);

    // The command is posted because the font dialog runs its own message loop. A sent message
    // would not return until the dialog closed, and nobody would be there to close it.
    PostMessageA(pad_, WM_COMMAND, IDM_FONT, 0);
    HWND font = harness::waitDialog(process_.pid(), "Font");
    ASSERT_TRUE(font);
    harness::bringToFront(font);
    HWND size = GetDlgItem(font, 0x472);  // the size box of the font dialog
    ASSERT_TRUE(size);
    // The size box is a combo box, and typing goes into the edit control inside it.
    HWND sizeEdit = harness::child(size, "Edit");
    ASSERT_TRUE(sizeEdit);
    Click(sizeEdit);
    // Everything in the box is selected, so that the typed 24 replaces the old size instead of
    // being added to it.
    SendMessageA(sizeEdit, EM_SETSEL, 0, -1);
    harness::typeText("24");
    Click(GetDlgItem(font, IDOK));
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(font); }));

    for (HWND n : made) EXPECT_TRUE(harness::waitUntil([&] { return LineCount(n) > linesBefore; }));
    const int linesAfter = LineCount(made[0]);
    harness::screenshot("memla_font_changed");
    exitPad();
    const int height = atoi(Setting("fontHeight").c_str());
    // A negative height counts the characters without their leading, so a larger font is a smaller
    // number. At 96 dots per inch, 24 points come to -32.
    EXPECT_LT(height, -14);

    // After a restart the notes come back in that font.
    ASSERT_TRUE(start());
    // The loaded notes may come in another order than they were made. That does not matter here,
    // as all three hold the same paragraph.
    ASSERT_EQ(notes().size(), 3u);
    for (HWND n : notes()) EXPECT_EQ(LineCount(n), linesAfter + 1);  // and the one trailing line break
}

// --- Notes and their files --------------------------------------------------------------

TEST_F(MemlaProgram, DestroyNoteDeletesItsFileAndFreesItsNumber) {
    ASSERT_TRUE(start());
    HWND first = newNote();
    HWND second = newNote();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Matching("*.mla"), (std::vector<std::string>{"mla00000.mla", "mla00001.mla"}));
    // A new note's file is a note from the start.
    EXPECT_EQ(ParsedFile("mla00000.mla").title, "Memla");

    // Close in a note's system menu destroys the note together with its file. A bare WM_CLOSE sent
    // to the note does something else: it ends the program and keeps the file.
    PostMessageA(first, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(first); }));
    // The file must be gone as soon as the window is, with no save or exit in between.
    EXPECT_EQ(Matching("*.mla"), (std::vector<std::string>{"mla00001.mla"}));
    ASSERT_TRUE(newNote());
    EXPECT_EQ(Matching("*.mla"), (std::vector<std::string>{"mla00000.mla", "mla00001.mla"}));
    exitPad();
    // Exit saves the remaining notes under their own names, without adding or dropping a file.
    EXPECT_EQ(Matching("*.mla"), (std::vector<std::string>{"mla00000.mla", "mla00001.mla"}));
}

TEST_F(MemlaProgram, NewTakesTheLowestFreeNumber) {
    WriteNote("mla00000.mla", NoteAt(100, 100, "zero"));
    WriteNote("mla00002.mla", NoteAt(200, 200, "two"));
    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 2u);
    HWND made = newNote();
    ASSERT_TRUE(made);
    SetText(EditOf(made), "the third note");
    command(IDM_SAVE);
    EXPECT_EQ(Matching("*.mla"), (std::vector<std::string>{"mla00000.mla", "mla00001.mla", "mla00002.mla"}));
    // Saving ends the last line with a line break if the text has none.
    EXPECT_EQ(ParsedFile("mla00001.mla").text, "the third note\r\n");
}

TEST_F(MemlaProgram, FilesThatAreNoNotesAreNeverTouched) {
    // The three kinds are a text that comes close to the note format, binary data and an empty
    // file. The binary one needs its length of 14 given, because as a plain C string it would end
    // at its first zero byte.
    const std::string foreign[][2] = {
        {"mla00000.mla", "Memla\r\n0 0 0\r\nlooks almost like a note\r\n"},
        {"letters.mla", std::string("MZ\x90\0\x03\0\0\0binary", 14)},
        {"empty.mla", ""},
    };
    for (const auto& f : foreign) ASSERT_TRUE(harness::writeFile(NotePath(f[0]), f[1]));
    ASSERT_TRUE(start());
    // No file became a note, so neither the save nor the exit below has a window from which to
    // write over it.
    EXPECT_TRUE(notes().empty());
    HWND made = newNote();
    ASSERT_TRUE(made);
    SetText(EditOf(made), "mine");
    command(IDM_SAVE);
    exitPad();
    for (const auto& f : foreign) EXPECT_EQ(ReadAll(NotePath(f[0])), f[1]) << f[0];
    // The new note took the first number that no file had.
    EXPECT_EQ(ParsedFile("mla00001.mla").text, "mine\r\n");
}

TEST_F(MemlaProgram, AWrappedParagraphStaysOneLine) {
    std::string paragraph;
    for (int i = 0; i < 60; ++i) paragraph += "word" + std::to_string(i) + " ";
    ASSERT_TRUE(start());
    HWND made = newNote();
    ASSERT_TRUE(made);
    SetText(EditOf(made), paragraph + "\r\nsecond line");
    // Without wrapping in the window the test would prove nothing, since there would be no soft
    // breaks that could slip into the file.
    ASSERT_GT(LineCount(made), 3);  // wrapped in the window
    command(IDM_SAVE);
    const std::string bytes = ReadAll(NotePath("mla00000.mla"));
    // The paragraph has to follow the line with the 0 directly and in one piece. A break written
    // at a wrapping point would split it, and the search would fail.
    EXPECT_NE(bytes.find("\r\n0\r\n" + paragraph + "\r\nsecond line\r\n"), std::string::npos);
    exitPad();

    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 1u);
    // Loading must not add breaks either: the text that comes back differs from the one set just
    // by the line break at its end.
    EXPECT_EQ(TextOf(EditOf(notes()[0])), paragraph + "\r\nsecond line\r\n");
}

TEST_F(MemlaProgram, ALongNoteIsReadAndWrittenWhole) {
    std::string text;
    // Many short lines are followed by one line of 100000 characters, so both the total length and
    // a single line go beyond what 16 bits can count. The text ends in a line break, so saving
    // adds none.
    for (int i = 0; text.size() < 100000; ++i) text += "line " + std::to_string(i) + " of a long note\r\n";
    text += std::string(100000, 'x') + "\r\n";
    WriteNote("mla00000.mla", NoteAt(100, 100, "Long", text));
    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 1u);
    HWND edit = EditOf(notes()[0]);
    // Too long to be asked for across processes; what is saved shows it whole.
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(text.size()));
    // Putting the caret at the start and inserting there changes the note, which is needed for it
    // to be written at all.
    SendMessageA(edit, EM_SETSEL, 0, 0);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("more "));
    exitPad();
    // Compared whole, reported short.
    const std::string saved = ParsedFile("mla00000.mla").text;
    // The five extra bytes are the inserted "more " with its space.
    EXPECT_EQ(saved.size(), text.size() + 5);
    EXPECT_TRUE(saved == "more " + text);
}

TEST_F(MemlaProgram, TheAlarmsProgramKeepsItsArguments) {
    NoteContent note = NoteAt(250, 250, "Report");
    AlarmRecord alarm;
    alarm.use = true;
    alarm.weekdays = 31;
    alarm.hour = 9;
    alarm.minute = 30;
    alarm.execute = true;
    // The program and its argument are one string. Cutting it at the space would lose the file
    // name.
    alarm.program = "notepad.exe todo.txt";
    note.alarm = alarm;
    WriteNote("mla00000.mla", note);
    ASSERT_TRUE(start());
    HWND n = noteTitled("Report");
    ASSERT_TRUE(n);
    // A note without changes is not written, so without this the old file would be compared with
    // itself.
    SetText(EditOf(n), "changed, so that it is written");
    command(IDM_SAVE);
    NoteContent saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_EQ(saved.alarm->program, "notepad.exe todo.txt");
    EXPECT_EQ(saved.alarm->hour, 9);
    exitPad();
    // The exit may write the note once more, so the alarm is checked again after it.
    saved = ParsedFile("mla00000.mla");
    ASSERT_TRUE(saved.alarm);
    EXPECT_EQ(saved.alarm->program, "notepad.exe todo.txt");
}

TEST_F(MemlaProgram, TextTypedBeforeACrashIsThereAfterIt) {
    ASSERT_TRUE(start());
    HWND made = newNote();
    ASSERT_TRUE(made);
    // The text arrives as real key strokes, the way a user enters it, and not through a message
    // that sets it.
    clickIntoText(made);
    harness::typeText("typed before the crash");
    ASSERT_EQ(TextOf(EditOf(made)), "typed before the crash");
    // Nothing here asks for a save. Within these two seconds the pad has to write the note on its
    // own.
    harness::pumpFor(2000);
    // A killed process runs no exit code, so what the next start finds was already on disk.
    kill();

    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(TextOf(EditOf(notes()[0])), "typed before the crash\r\n");
}

TEST_F(MemlaProgram, SavingAnUnchangedNoteWritesNothing) {
    const NoteContent note = NoteAt(500, 400, "Unchanged", "as it was\r\n");
    WriteNote("mla00000.mla", note);
    const std::string bytes = ReadAll(NotePath("mla00000.mla"));
    const FILETIME written = WriteTime(NotePath("mla00000.mla"));
    harness::pumpFor(1100);  // a rewrite would show in the time
    ASSERT_TRUE(start());
    // Both ways of saving are tried, the command and then the exit. Neither may touch the file.
    command(IDM_SAVE);
    exitPad();
    EXPECT_EQ(ReadAll(NotePath("mla00000.mla")), bytes);
    const FILETIME after = WriteTime(NotePath("mla00000.mla"));
    // The same bytes could also come from a rewrite. The unchanged write time rules that out.
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
}

TEST_F(MemlaProgram, EveryNoteIsSavedAtExitAndAtSessionEnd) {
    for (bool sessionEnd : {false, true}) {
        SCOPED_TRACE(sessionEnd ? "session end" : "exit");
        // Each round needs a folder without notes, so that its new note is mla00000.mla again.
        RemoveNoteFiles();
        ASSERT_TRUE(start());
        HWND made = newNote();
        ASSERT_TRUE(made);
        SetText(EditOf(made), sessionEnd ? "kept at session end" : "kept at exit");
        // The file keeps the place in thousandths of the screen. On one of 1280 by 1024, 640 and
        // 512 are both half and are saved as 500, which the checks below expect.
        SetWindowPos(made, nullptr, 640, 512, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (sessionEnd) {
            // Both messages are sent, so the pad has dealt with the question before it is told
            // that the session really ends. It then has to save and leave by itself, without an
            // exit command.
            SendMessageA(pad_, WM_QUERYENDSESSION, 0, 0);
            SendMessageA(pad_, WM_ENDSESSION, TRUE, 0);
            EXPECT_TRUE(process_.waitExit(5000));
            process_.stop();
        } else {
            exitPad();
        }
        const NoteContent saved = ParsedFile("mla00000.mla");
        EXPECT_EQ(saved.text, std::string(sessionEnd ? "kept at session end" : "kept at exit") + "\r\n");
        EXPECT_EQ(saved.x, 500);
        EXPECT_EQ(saved.y, 500);
        EXPECT_NE(Setting("winpos"), "<none>");
    }
}

TEST_F(MemlaProgram, ANoteClosedFromOutsideEndsTheProgramAndKeepsItsFile) {
    ASSERT_TRUE(start());
    HWND made = newNote();
    ASSERT_TRUE(made);
    SetText(EditOf(made), "not destroyed");
    // This goes to the note and not through its system menu, so it is not the command that
    // destroys a note.
    PostMessageA(made, WM_CLOSE, 0, 0);
    // Starting from 1 makes sure that the 0 checked below came from the process.
    DWORD code = 1;
    EXPECT_TRUE(process_.waitExit(5000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ParsedFile("mla00000.mla").text, "not destroyed\r\n");
}

// --- The note window ----------------------------------------------------------------

TEST_F(MemlaProgram, SizeStepsKeepTheYellowMargin) {
    const ScreenSize s = Screen();
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    const POINT at = TopLeft(note);
    // A new note is already at step 0, so the loop begins with 4. That way each step, including 0,
    // really changes the size.
    for (int step : {4, 0, 1, 2, 3}) {
        SCOPED_TRACE(step);
        // The message is sent, so the note and its edit control have their new sizes when it
        // returns.
        SendMessageA(note, kSetNoteSize, step, 0);
        const Size want = NoteSize(step, s);
        EXPECT_EQ(Extent(note).cx, want.width);
        EXPECT_EQ(Extent(note).cy, want.height);
        EXPECT_EQ(TopLeft(note).x, at.x);  // not moved
        const RECT client = harness::clientRect(note);
        RECT edit = harness::windowRect(EditOf(note));
        // The rectangle is treated as two points and moved from screen to client coordinates,
        // where the margin can be read off directly: 5 pixels on each side.
        MapWindowPoints(nullptr, note, reinterpret_cast<POINT*>(&edit), 2);
        EXPECT_EQ(edit.left, 5);
        EXPECT_EQ(edit.top, 5);
        EXPECT_EQ(edit.right, client.right - 5);
        EXPECT_EQ(edit.bottom, client.bottom - 5);
    }
}

TEST_F(MemlaProgram, OptionsSetTheSizeAndTitleAndCancelKeepsThem) {
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    const SIZE before = Extent(note);
    // Cancel comes first, while the note still has its first title and size. After an accept there
    // would be no difference left for a cancel to show.
    struct Case {
        bool accept;
        const char* want;
    } cases[] = {{false, "Memla"}, {true, "Shopping"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept ? "accept" : "cancel");
        // The options stay open until they are answered, so the command is posted and the test is
        // free to work the dialog.
        PostMessageA(note, WM_SYSCOMMAND, IDM_NOTE_OPTIONS, 0);
        HWND options = harness::waitDialog(process_.pid(), "Memla Options");
        ASSERT_TRUE(options);
        harness::bringToFront(options);
        // The size buttons have consecutive numbers starting at IDC_OPT_SMALLER, so adding 3 picks
        // size step 3.
        ClickBox(GetDlgItem(options, IDC_OPT_SMALLER + 3));
        EXPECT_TRUE(harness::waitUntil(
            [&] { return SendDlgItemMessageA(options, IDC_OPT_SMALLER + 3, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
        SetText(GetDlgItem(options, IDC_OPT_TITLE), "Shopping");
        if (!c.accept) harness::screenshot("memla_options");
        Click(GetDlgItem(options, c.accept ? IDC_OPT_ACCEPT : IDC_OPT_CANCEL));
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(options); }));
        EXPECT_EQ(harness::windowText(note), c.want);
        const Size large3 = NoteSize(3, Screen());
        // The button was already checked and the title typed in both rounds. The size may follow
        // just when the dialog is accepted.
        EXPECT_EQ(Extent(note).cx, c.accept ? large3.width : before.cx);
        EXPECT_EQ(Extent(note).cy, c.accept ? large3.height : before.cy);
    }
    // The saved file shows that the options reached the note itself and not just its window.
    command(IDM_SAVE);
    const NoteContent saved = ParsedFile("mla00000.mla");
    EXPECT_EQ(saved.title, "Shopping");
    EXPECT_EQ(saved.sizeStep, 3);
}

TEST_F(MemlaProgram, TheSystemMenusCommandsCutCopyAndPaste) {
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    HWND edit = EditOf(note);
    SetText(edit, "clip me");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The text is copied out while the memory is locked. The handle belongs to the clipboard, so
    // it is unlocked but not freed. A clipboard that cannot be opened gives an empty string.
    auto clipboard = [] {
        std::string text;
        if (!OpenClipboard(nullptr)) return text;
        if (HANDLE h = GetClipboardData(CF_TEXT)) {
            if (const char* p = static_cast<const char*>(GlobalLock(h))) {
                text = p;
                GlobalUnlock(h);
            }
        }
        CloseClipboard();
        return text;
    };
    SendMessageA(note, WM_SYSCOMMAND, IDM_NOTE_COPY, 0);
    EXPECT_EQ(clipboard(), "clip me");
    // The whole text is still selected from before the copy, so the cut leaves the note empty.
    SendMessageA(note, WM_SYSCOMMAND, IDM_NOTE_CUT, 0);
    EXPECT_EQ(TextOf(edit), "");
    // The first paste leaves the caret behind the pasted text, so the second one lands after it.
    // It also shows that pasting does not use up the clipboard.
    SendMessageA(note, WM_SYSCOMMAND, IDM_NOTE_PASTE, 0);
    SendMessageA(note, WM_SYSCOMMAND, IDM_NOTE_PASTE, 0);
    EXPECT_EQ(TextOf(edit), "clip meclip me");

    // The menu itself, for people to see: Move, Destroy note and the note's commands.
    harness::bringToFront(note);
    // This opens the system menu as Alt+Space does. The menu runs its own loop, so a sent message
    // would hold the test up until it closed.
    PostMessageA(note, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    harness::pumpFor(500);
    harness::screenshot("memla_note_system_menu");
    // Esc ends the menu loop, so that the pad can be closed normally afterwards.
    harness::keyPress(VK_ESCAPE);
}

TEST_F(MemlaProgram, ThePadsKeysWorkFromANote) {
    ASSERT_TRUE(start());
    HWND note = newNote();
    ASSERT_TRUE(note);
    // The focus has to be in the edit control, because the question is whether the pad's keys
    // still work when another window gets the key strokes.
    clickIntoText(note);
    // Ctrl+N with the focus in a note's text makes a new note...
    harness::keyPress('N', {VK_CONTROL});
    EXPECT_TRUE(harness::waitUntil([&] { return notes().size() == 2; }));
    HWND second = nullptr;
    for (HWND n : notes())
        if (n != note) second = n;
    ASSERT_TRUE(second);
    // ...and Ctrl+O opens the options of the active note.
    ASSERT_TRUE(harness::waitUntil([&] { return GetForegroundWindow() == second; }));
    // The key goes to whichever window is active, which is why the wait above makes sure the new
    // note is in front.
    harness::keyPress('O', {VK_CONTROL});
    HWND options = harness::waitDialog(process_.pid(), "Memla Options");
    ASSERT_TRUE(options);
    EXPECT_EQ(GetWindow(options, GW_OWNER), second);
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(options); }));
    // Ctrl+F opens the font dialog of the pad.
    harness::bringToFront(second);
    harness::keyPress('F', {VK_CONTROL});
    HWND font = harness::waitDialog(process_.pid(), "Font");
    ASSERT_TRUE(font);
    // The font is one setting for all the notes, so its dialog belongs to the pad even though the
    // key was pressed in a note.
    EXPECT_EQ(GetWindow(font, GW_OWNER), pad_);
    harness::keyPress(VK_ESCAPE);
    EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(font); }));
}

TEST_F(MemlaProgram, TheAlarmMarkShowsInTheCaptionAndComesBackAfterActivation) {
    // The mark needs an alarm that is in use and has at least one day. One note meets both
    // conditions, and the other two each miss one of them.
    NoteContent withAlarm = NoteAt(100, 500, "Alarm");
    AlarmRecord alarm;
    alarm.use = true;
    alarm.weekdays = 1;
    alarm.hour = 9;
    withAlarm.alarm = alarm;
    // Assigning the record copies it, so changing alarm afterwards for the next note leaves the
    // earlier notes as they are.
    NoteContent disarmed = NoteAt(450, 500, "Disarmed");
    alarm.use = false;
    disarmed.alarm = alarm;
    NoteContent noDay = NoteAt(700, 500, "No day");
    alarm.use = true;
    alarm.weekdays = 0;
    noDay.alarm = alarm;
    WriteNote("mla00000.mla", withAlarm);
    WriteNote("mla00001.mla", disarmed);
    WriteNote("mla00002.mla", noDay);
    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 3u);
    HWND ringing = noteTitled("Alarm");
    ASSERT_TRUE(ringing);
    // The caption may be painted a little after the window appears, so the mark is waited for.
    EXPECT_TRUE(harness::waitUntil([&] { return MarkShows(ringing); }));
    EXPECT_FALSE(MarkShows(noteTitled("Disarmed")));
    EXPECT_FALSE(MarkShows(noteTitled("No day")));
    // Activated and deactivated, the caption is drawn again, and the mark with it.
    for (HWND w : {ringing, noteTitled("Disarmed"), ringing}) {
        // Going from this note to another and back has its caption drawn both as active and as
        // inactive.
        harness::bringToFront(w);
        harness::pumpFor(200);
        EXPECT_TRUE(MarkShows(ringing));
    }
    // With size, place and stacking order all left alone, the call does nothing but have the frame
    // worked out and drawn again, which would wipe out a mark painted just once.
    SetWindowPos(ringing, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    harness::pumpFor(200);
    EXPECT_TRUE(MarkShows(ringing));
}

// --- The about box and pictures ------------------------------------------------------

TEST_F(MemlaProgram, TheAboutBoxClosesOnAClickOrEsc) {
    ASSERT_TRUE(start());
    for (bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "Esc");
        // From the system menu's "About..." and from the Help menu.
        PostMessageA(pad_, click ? WM_SYSCOMMAND : WM_COMMAND, IDM_ABOUT, 0);
        HWND about = harness::waitDialog(process_.pid(), "About Memlas");
        ASSERT_TRUE(about);
        // Either way in must lead to the same box, owned by the pad.
        EXPECT_EQ(GetWindow(about, GW_OWNER), pad_);
        EXPECT_EQ(harness::windowText(GetDlgItem(about, IDC_ABOUT_NAME)), "Memlas for kiv");
        EXPECT_EQ(harness::windowText(GetDlgItem(about, IDC_ABOUT_VERSION)), "Version 0.9");
        harness::bringToFront(about);
        if (click) {
            harness::screenshot("memla_about");
            // The click lands on a text inside the box and not on its bare background, and that
            // must close it too.
            Click(GetDlgItem(about, IDC_ABOUT_NAME));
        } else {
            harness::keyPress(VK_ESCAPE);
        }
        EXPECT_TRUE(harness::waitUntil([&] { return !IsWindow(about); }));
    }
}

TEST_F(MemlaProgram, Pictures) {
    // The notes differ in size step, place, text and alarm, so that one picture shows these
    // variations side by side.
    NoteContent shopping = NoteAt(200, 200, "Shopping", "milk\r\nbread\r\ncheese\r\n");
    shopping.sizeStep = 2;
    AlarmRecord alarm;
    alarm.use = true;
    alarm.weekdays = 31;
    alarm.hour = 9;
    alarm.minute = 30;
    shopping.alarm = alarm;
    WriteNote("mla00000.mla", shopping);
    WriteNote("mla00001.mla", NoteAt(600, 150, "Call", "Call the plumber\r\nabout the tap\r\n"));
    NoteContent large = NoteAt(450, 450, "Ideas", "A larger note, size step 4, for longer thoughts.\r\n");
    large.sizeStep = 4;
    WriteNote("mla00002.mla", large);
    // A fixed place for the pad keeps the pictures comparable from run to run.
    harness::iniWrite(kIni, kSection, "winpos", "20 20 300 220");
    ASSERT_TRUE(start());
    ASSERT_EQ(notes().size(), 3u);
    // The windows get time to paint before the picture is taken.
    harness::pumpFor(500);
    harness::screenshot("memla_pad_and_notes");
    command(IDM_ARRANGE);
    harness::pumpFor(300);
    harness::screenshot("memla_arranged");
    // The pictures are for people to look at. The test itself checks just that the notes were
    // loaded and that one is still visible after arranging.
    EXPECT_TRUE(IsWindowVisible(noteTitled("Shopping")));
}

}  // namespace
