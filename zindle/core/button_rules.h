// The geometry and small rules of a button window: its sizes, where it may
// stand, how its frame, icon and caption are laid out, what it says about a
// drop, and the Tab order. No <windows.h>.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "command_line.h"
#include "suite_facts.h"

struct ButtonSize {
    int width = 0, height = 0;
    bool operator==(const ButtonSize&) const = default;
};
// Twice the icon for a large button, three quarters of that for a small one.
ButtonSize LargeButtonSize(int iconWidth, int iconHeight);
ButtonSize SmallButtonSize(ButtonSize large);

// The position-change flags the rules look at, with the values of the
// platform's SWP_NOSIZE, SWP_NOZORDER and SWP_NOACTIVATE.
inline constexpr unsigned kPosNoSize = 0x0001;
inline constexpr unsigned kPosNoZOrder = 0x0004;
inline constexpr unsigned kPosNoActivate = 0x0010;

struct ButtonPoint {
    int x = 0, y = 0;
    bool operator==(const ButtonPoint&) const = default;
};

// Where a button may go when asked to move to `wanted` with `flags`:
// a move that changes neither size, z-order nor activation is refused (the
// button stays at `current`); a drag (flags exactly "no size") snaps to
// quarters of the button; and the button is kept on the screen.
ButtonPoint HoldPosition(ButtonPoint wanted, unsigned flags, ButtonPoint current, ButtonSize size, ScreenSize screen);

// The frame: two pens, each drawing two polylines (end points exclusive).
// Unpressed, pen A is light gray and pen B black: the button looks raised
// with a sunken inner rim; pressed, the colours swap.
struct FramePolyline {
    ButtonPoint points[3];
};
struct FrameDrawing {
    bool aIsLight;
    FramePolyline a[2];
    FramePolyline b[2];
};
FrameDrawing ButtonFrame(ButtonSize size, bool small, bool pressed);

// The icon's top-left corner and the caption's box.
ButtonPoint IconOrigin(ButtonSize size, int iconWidth, int iconHeight);
Box CaptionBox(ButtonSize size, bool small, int iconHeight);
// The caption font's height.
int CaptionFontHeight(bool small);
// A caption to show: the record's, or one derived from the program, or "(noexe)".
std::string ShownCaption(std::string_view caption, std::string_view launch);

// What a drop on the button would do, for a name being dragged (empty: "file").
std::string DropHintText(std::string_view name, bool hot, std::string_view launch);

// The button Tab (or Shift+Tab) moves to, in a list of `count`, wrapping round.
size_t NextButtonIndex(size_t index, size_t count, bool backwards);
