/*
 * Tables of plain values check the decisions behind dragging in a file list: when a press becomes
 * a drag, when the list scrolls under it, whether a drop moves, and which directory it lands in.
 * No window is needed, because positions, geometry and paths are all passed as arguments. The path
 * cases follow a drop from the directory under the pointer to the items that remain and to the
 * command line of a launched program. TakeOutSelfDrops changes the list it is given, so the steps
 * of its test depend on their order.
 */
#include "drag_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(DragRules, ADragStartsOffThePressedEntryOrFivePixelsAway) {
    struct {
        int index, x, y;
        bool starts;
    } cases[] = {
        {3, 100, 50, false}, {3, 104, 54, false}, {3, 96, 46, false},  {3, 105, 50, true},
        {3, 100, 45, true},  {4, 101, 50, true},  {-1, 100, 50, true},
    };
    // The press was on entry 3 at 100,50. Four pixels off on both axes is still a click, five on
    // one axis is a drag, and another index or -1 starts it at once.
    for (const auto& c : cases) EXPECT_EQ(DragStarts(3, 100, 50, c.index, c.x, c.y), c.starts) << c.x << "," << c.y;
}

TEST(DragRules, AutoScrollNearTheEdges) {
    ListGeometry columns;
    columns.cellWidth = 100;
    columns.cellHeight = 20;
    columns.scrollMax = 4;
    ListGeometry detail = columns;
    detail.detailMode = true;
    struct {
        const ListGeometry& g;
        int x, y, pos, step;
    } cases[] = {
        {columns, 49, 100, 1, -1}, {columns, 50, 100, 1, 0}, {columns, 10, 100, 0, 0},  {columns, 351, 100, 1, 1},
        {columns, 351, 100, 4, 0}, {columns, -1, 100, 1, 0}, {columns, 400, 100, 1, 0}, {detail, 10, 39, 2, -1},
        {detail, 10, 40, 2, 0},    {detail, 10, 261, 2, 1},  {detail, 10, 261, 4, 0},   {detail, 10, 10, 0, 0},
        {detail, 10, 300, 2, 0},   {detail, 200, 100, 2, 0},
    };
    // In a 400 by 300 window the columns scroll within 50 pixels of the left or right edge, the
    // detail list within 40 of the top or bottom. Points outside the window give 0, as do
    // positions already at 0 or at scrollMax.
    for (const auto& c : cases)
        EXPECT_EQ(AutoScrollStep(c.g, c.x, c.y, 400, 300, c.pos), c.step)
            << (c.g.detailMode ? "detail " : "columns ") << c.x << "," << c.y << " at " << c.pos;
}

TEST(DragRules, MoveOnTheSameDriveWithoutCtrl) {
    EXPECT_TRUE(DropMoves("C:\\DOS", 'C', false));
    EXPECT_TRUE(DropMoves("c:\\dos", 'C', false));
    EXPECT_FALSE(DropMoves("C:\\DOS", 'C', true));
    EXPECT_FALSE(DropMoves("Q:\\X", 'C', false));
    // Without a target directory there is no drive to compare, so the answer is no move.
    EXPECT_FALSE(DropMoves("", 'C', false));
}

TEST(DragRules, DotDotLeadsToTheParent) {
    struct {
        const char* answer;
        const char* dir;
    } cases[] = {
        {"C:\\A\\B\\..", "C:\\A"}, {"C:\\A\\..", "C:\\"}, {"C:\\A\\B", "C:\\A\\B"}, {"C:\\", "C:\\"}, {"", ""},
    };
    // Going up from a first-level directory keeps the backslash, because "C:" alone would mean the
    // current directory of that drive.
    for (const auto& c : cases) EXPECT_EQ(ResolveDropDir(c.answer), c.dir) << c.answer;
    EXPECT_EQ(WithTrailingBackslash("C:\\A"), "C:\\A\\");
    EXPECT_EQ(WithTrailingBackslash("C:\\"), "C:\\");
}

TEST(DragRules, ADirectoryDroppedOnItselfIsTakenOut) {
    std::vector<OpItem> items = {{"sub", true, 0}, {"sub", false, 3}, {"other", true, 0}};
    // The directory is compared without regard to case, and its name is returned in the spelling
    // of the list.
    EXPECT_EQ(TakeOutSelfDrops(items, "C:\\X\\", "c:\\x\\SUB\\"), std::vector<std::string>{"sub"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].isDir) << "a file of that name stays";
    EXPECT_EQ(items[1].name, "other");
    // This call works on the two items left by the first one.
    EXPECT_TRUE(TakeOutSelfDrops(items, "C:\\X\\", "C:\\Y\\").empty());
    EXPECT_EQ(items.size(), 2u);
}

TEST(DragRules, TheLaunchersArguments) {
    // The root comes without its backslash, since LauncherArguments puts one after the directory:
    // "C:" becomes "C:\".
    EXPECT_EQ(LauncherDirText("C", "\\"), "C:");
    EXPECT_EQ(LauncherDirText("C", "\\DOS"), "C:\\DOS");
    EXPECT_EQ(LauncherArguments(300, 200, "C:", "a.txt"), "-x 300 -y 200 -d C:\\ C:\\a.txt");
    EXPECT_EQ(LauncherArguments(-5, 7, "C:\\DOS", "b.exe"), "-x -5 -y 7 -d C:\\DOS\\ C:\\DOS\\b.exe");
    // Arguments with spaces are quoted. The backslash before the closing quote is doubled, or the
    // usual command line parsing would take the pair for a literal quote and run both arguments
    // together.
    EXPECT_EQ(LauncherArguments(1, 2, "C:\\My Files", "a b.txt"),
              "-x 1 -y 2 -d \"C:\\My Files\\\\\" \"C:\\My Files\\a b.txt\"");
}

}  // namespace
