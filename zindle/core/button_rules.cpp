/*
 * Computes the layout, place and texts of a button from plain values, without touching a window.
 * Sizes derive from the icon, and the frame, icon and caption positions derive from the size. With
 * a 32 by 32 icon a large button is 64 by 64 and a small one 48 by 48.
 */
#include "button_rules.h"

#include "button_record.h"

ButtonSize LargeButtonSize(int iconWidth, int iconHeight) { return {2 * iconWidth, 2 * iconHeight}; }

ButtonSize SmallButtonSize(ButtonSize large) { return {large.width * 3 / 4, large.height * 3 / 4}; }

ButtonPoint HoldPosition(ButtonPoint wanted, unsigned flags, ButtonPoint current, ButtonSize size, ScreenSize screen) {
    ButtonPoint p = wanted;
    const unsigned refused = kPosNoSize | kPosNoZOrder | kPosNoActivate;
    if ((flags & refused) == refused) {
        p = current;
    } else if (flags == kPosNoSize) {
        // Integer division truncates toward zero, negative positions too.
        const int stepX = size.width / 4, stepY = size.height / 4;
        // The test avoids a division by zero for a button under 4 pixels wide.
        if (stepX > 0) p.x = p.x / stepX * stepX;
        if (stepY > 0) p.y = p.y / stepY * stepY;
    }
    // Limits come after snapping, so a button at the far edge may stand off the grid. The zero
    // tests come last: if the button is larger than the screen the maximum is negative, and 0
    // wins.
    const int maxX = screen.width - size.width, maxY = screen.height - size.height;
    if (p.x > maxX) p.x = maxX;
    if (p.y > maxY) p.y = maxY;
    if (p.x < 0) p.x = 0;
    if (p.y < 0) p.y = 0;
    return p;
}

FrameDrawing ButtonFrame(ButtonSize size, bool small, bool pressed) {
    const int i = small ? 2 : 3, w = size.width, h = size.height;
    FrameDrawing f{};
    f.aIsLight = !pressed;
    // Each last point lies one pixel past the line's end: at height 64 the left edge ends at (0,
    // 64) but is drawn down to 63. The inner rim is inset by i.
    f.a[0] = {{{w - 1, 0}, {0, 0}, {0, h}}};
    f.a[1] = {{{w - i - 1, i}, {w - i - 1, h - i - 1}, {i - 1, h - i - 1}}};
    f.b[0] = {{{w - 1, 0}, {w - 1, h - 1}, {-1, h - 1}}};
    f.b[1] = {{{w - i - 2, i}, {i, i}, {i, h - i - 1}}};
    return f;
}

ButtonPoint IconOrigin(ButtonSize size, int iconWidth, int iconHeight) {
    // A quarter of the spare height goes above the icon: 64 by 64 with a 32 by 32 icon gives (16,
    // 8).
    return {(size.width - iconWidth) / 2, (size.height - iconHeight) / 4};
}

Box CaptionBox(ButtonSize size, bool small, int iconHeight) {
    const int m = small ? 3 : 5;
    return Box{m, iconHeight + m, size.width - m, size.height - 5};
}

int CaptionFontHeight(bool small) { return small ? 12 : 16; }

std::string ShownCaption(std::string_view caption, std::string_view launch) {
    if (!caption.empty()) return std::string(caption);
    if (launch.empty()) return "(noexe)";
    return CaptionFromProgram(launch);
}

std::string DropHintText(std::string_view name, bool hot, std::string_view launch) {
    const std::string what = name.empty() ? std::string("file") : std::string(name);
    if (hot) return "Load " + what + " with " + std::string(launch);
    return "Zindle " + what;
}

size_t NextButtonIndex(size_t index, size_t count, bool backwards) {
    if (count == 0) return 0;
    if (index >= count) return 0;
    // Index 0 is handled apart because size_t would wrap to a huge value.
    if (backwards) return index == 0 ? count - 1 : index - 1;
    return index + 1 == count ? 0 : index + 1;
}
