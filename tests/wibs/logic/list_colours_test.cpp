// The colours of a listing: the rule for one file, and the per-listing table
// that asks for associations once per extension and only where they matter.
#include "list_colours.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks how a listing gets its colours, first as a rule for one file and then as a table over a
// whole listing. The table asks a lookup whether a name is a program, and the tests record those
// questions to prove how few are asked. Entries are numbered with directories first and files
// after them, and both the expected colours and recompute use that numbering.
DirEntry Named(const char* name, uint8_t attrib = 0) {
    DirEntry e;
    e.name = name;
    e.attrib = attrib;
    return e;
}

WibsSettings Coloured(bool on) {
    WibsSettings s;
    s.showColour = on ? 1 : 0;
    return s;
}

// The order of the rules matters: a program beats the bits, hidden with system has its own colour,
// and read-only beats hidden.
TEST(WibsListColours, OneFile) {
    const WibsSettings on = Coloured(true), off = Coloured(false);
    struct Case {
        const char* name;
        uint8_t attrib;
        bool program;
        bool colour;
        Colour expected;
    } cases[] = {
        {"a.exe", 0, true, false, off.rgbNormal},  // colours off: everything normal
        {"a.txt", kAttrReadOnly, false, false, off.rgbNormal},
        {"readme", kAttrReadOnly, false, true, on.rgbNormal},  // no dot: normal, whatever the bits
        {"a.exe", kAttrReadOnly, true, true, on.rgbExe},       // a program wins over the bits
        {"a.sys", kAttrHidden | kAttrSystem, false, true, on.rgbHidSys},
        {"a.txt", kAttrReadOnly | kAttrHidden, false, true, on.rgbReadOnly},
        {"a.txt", kAttrHidden, false, true, on.rgbHidden},
        {"a.txt", kAttrSystem, false, true, on.rgbSystem},
        {"a.txt", kAttrArchive, false, true, on.rgbNormal},
    };
    for (const Case& c : cases) {
        const DirEntry e = Named(c.name, c.attrib);
        // The attribute is cast to int because a uint8_t would be printed as a character.
        EXPECT_EQ(FileColour(c.colour ? on : off, e, c.program), c.expected) << c.name << " " << int(c.attrib);
        // The bits do not save the question: a hidden or read-only file with a dot must still be
        // asked about, since being a program would override them.
        EXPECT_EQ(ColourNeedsAssociation(c.colour ? on : off, e), c.colour && strchr(c.name, '.') != nullptr) << c.name;
    }
}

class WibsListColourTable : public ::testing::Test {
protected:
    // Gives indices 0 and 1 to the directories and 2 to 6 to the files. three.exe comes after
    // other names so that remembering just the previous extension would not be enough.
    void SetUp() override {
        lists_.AddDir(Named(".."));
        lists_.AddDir(Named("sub"));
        for (const char* n : {"one.exe", "two.exe", "notes.txt", "plain", "three.exe"}) lists_.AddFile(Named(n));
    }
    // Records each name asked, then answers by its ending. The function captures the fixture, so
    // it must not outlive the test.
    AssociationLookup lookup() {
        return [this](const char* name) {
            asked_.push_back(name);
            return std::string(name).ends_with(".exe");
        };
    }
    EntryLists lists_;
    std::vector<std::string> asked_;
};

TEST_F(WibsListColourTable, AsksOncePerExtensionAndOnlyWithColoursOn) {
    const WibsSettings on = Coloured(true);
    ListColours colours;
    colours.compute(lists_, on, lookup());
    EXPECT_EQ(asked_, (std::vector<std::string>{"one.exe", "notes.txt"}));
    const Colour expected[] = {kDirColour, kDirColour, on.rgbExe, on.rgbExe, on.rgbNormal, on.rgbNormal, on.rgbExe};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(colours.colourOf(i), expected[i]) << i;
    EXPECT_EQ(colours.colourOf(7), MakeColour(0, 0, 0));  // past the listing
    EXPECT_EQ(colours.colourOf(-1), MakeColour(0, 0, 0));

    asked_.clear();
    // Reuses the filled table, so entry 2 must change from the program colour back to normal.
    colours.compute(lists_, Coloured(false), lookup());
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(colours.colourOf(2), Coloured(false).rgbNormal);
    EXPECT_EQ(colours.colourOf(1), kDirColour);  // directories keep their colour
}

TEST_F(WibsListColourTable, ARenamedFileIsAskedAgain) {
    const WibsSettings on = Coloured(true);
    ListColours colours;
    colours.compute(lists_, on, lookup());
    ASSERT_TRUE(lists_.setName(4, "notes.exe"));
    asked_.clear();
    // The extension .exe was already answered during compute, yet a single recompute asks afresh
    // instead of relying on that answer.
    colours.recompute(lists_, 4, on, lookup());
    EXPECT_EQ(asked_, std::vector<std::string>{"notes.exe"});
    EXPECT_EQ(colours.colourOf(4), on.rgbExe);
    colours.recompute(lists_, 1, on, lookup());  // a directory: nothing to ask
    colours.recompute(lists_, 9, on, lookup());  // no such entry
    EXPECT_EQ(asked_.size(), 1u);
}

}  // namespace
