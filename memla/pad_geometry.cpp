/*
 * Turns saved texts, screen sizes and window metrics into places, sizes and file names, using
 * nothing but its arguments. Parsing and judging are separate steps: ParseWinpos only asks for
 * four integers, and ApplyWinpos then decides which of them are usable. Notes keep their places as
 * thousandths of the screen, so a pair of conversions and KeepThousandths carry an edge to the
 * file and back without drift.
 */
#include "pad_geometry.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Up to `count` whole integers of a blank-separated text; false when one is
// missing or not a number (or does not fit an int).
bool ReadInts(std::string_view text, int* out, int count) {
    // strtoll needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    const char* p = copy.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        const long long v = strtoll(p, &end, 10);
        // A number too long for 64 bits comes back as the extreme long long value, so the int
        // range test refuses it too. Text after the last wanted number is ignored.
        if (end == p || v < INT_MIN || v > INT_MAX) return false;
        out[i] = static_cast<int>(v);
        p = end;
    }
    return true;
}

}  // namespace

Box PadCreationBox(ScreenSize screen) {
    return Box{kPadLeft, kPadTop, kPadLeft + screen.width / 5, kPadTop + screen.height / 5};
}

std::optional<Box> ParseWinpos(std::string_view text) {
    int v[4];
    if (!ReadInts(text, v, 4)) return std::nullopt;
    return Box{v[0], v[1], v[2], v[3]};
}

std::string FormatWinpos(const Box& b) {
    char text[64];
    snprintf(text, sizeof text, "%d %d %d %d", b.left, b.top, b.right, b.bottom);
    return text;
}

Box ApplyWinpos(const Box& saved, ScreenSize screen) {
    const int w = screen.width, h = screen.height;
    // On a screen 1920 wide, left edges 0 to 1909 are kept, so at least a strip of the pad can be
    // seen.
    const int left = saved.left >= 0 && saved.left < w - 10 ? saved.left : kPadLeft;
    const int top = saved.top >= 0 && saved.top < h - 10 ? saved.top : kPadTop;
    // Differences in 64 bits: a hostile value must not wrap into a good one.
    const long long savedWidth = static_cast<long long>(saved.right) - saved.left;
    const long long savedHeight = static_cast<long long>(saved.bottom) - saved.top;
    // The extent comes from the saved edges even when the left edge was replaced: "-50 200 450
    // 500" on a 1920 by 1080 screen gives left 100 and width 500, so right becomes 600. A width of
    // 192 or less would become 384.
    const int width = savedWidth > w / 10 && savedWidth <= 32767 ? static_cast<int>(savedWidth) : w / 5;
    const int height = savedHeight > h / 10 && savedHeight <= 32767 ? static_cast<int>(savedHeight) : h / 5;
    return Box{left, top, left + width, top + height};
}

std::optional<Rgb> ParseColour(std::string_view text) {
    int v[3];
    if (!ReadInts(text, v, 3)) return std::nullopt;
    // Out-of-range parts wrap and are not refused: 256 becomes 0 and -1 becomes 255.
    return Rgb{static_cast<uint8_t>(v[0] & 0xFF), static_cast<uint8_t>(v[1] & 0xFF), static_cast<uint8_t>(v[2] & 0xFF)};
}

std::string FormatColour(Rgb c) {
    char text[32];
    snprintf(text, sizeof text, "%d %d %d", c.red, c.green, c.blue);
    return text;
}

Size NoteSize(int sizeStep, ScreenSize screen) {
    const int s = std::clamp(sizeStep, 0, 4);
    // Step 0 is a quarter of the screen each way and step 4 a half. For a width of 1920, step 2
    // gives 6 * 480 / 4 = 720.
    return Size{((s + 4) * (screen.width / 4)) / 4, ((s + 4) * (screen.height / 4)) / 4};
}

Point NewNotePlace(int count, int captionHeight, ScreenSize screen) {
    const int c = captionHeight;
    // Held small enough that the products below cannot overflow.
    const long long along = (static_cast<long long>(std::clamp(count, 0, 1 << 20)) + 1) * c + 100;
    const int first = c + 100;
    // Each axis falls back on its own, once the place passes three quarters of the screen. With a
    // caption of 20 on a 1024 by 768 screen, count 23 gives 580: x stays 580, but y is over 576
    // and returns to 120.
    const int x = along > screen.width - screen.width / 4 ? first : static_cast<int>(along);
    const int y = along > screen.height - screen.height / 4 ? first : static_cast<int>(along);
    return Point{x, y};
}

std::vector<Point> ArrangePlaces(const Box& pad, const std::vector<Size>& notes, const ArrangeMetrics& m,
                                 ScreenSize screen) {
    const int x0 = pad.left + m.frameWidth + 2;
    const int y0 = pad.top + 2 * m.captionHeight + m.frameHeight;
    const int step = m.captionHeight + 1;
    std::vector<Point> places;
    places.reserve(notes.size());
    int x = x0, y = y0;
    for (const Size& n : notes) {
        // Wrapping is tested before placing and for each axis alone, so a note too big to fit
        // still gets the start value. The places come out in the order of `notes`, which callers
        // use to match them by index.
        if (screen.width - n.width < x) x = x0;
        if (screen.height - n.height < y) y = y0;
        places.push_back({x, y});
        x += step;
        y += step;
    }
    return places;
}

Point AlarmMarkPlace(int windowWidth, const CaptionMetrics& m) {
    // A caption of 22 leaves 6 spare pixels and puts the mark 3 below the frame; with fewer than 2
    // spare, even a negative number, it sits 1 below.
    const int spare = m.captionHeight - kAlarmMarkSize;
    return Point{windowWidth - m.frameWidth - m.buttonWidth - 2 - kAlarmMarkSize,
                 m.frameHeight + (spare < 2 ? 1 : spare / 2)};
}

int32_t ToThousandths(int pixel, int extent) {
    if (extent <= 0) return 0;
    // The product is taken in 64 bits, since a pixel times 1000 can pass the range of an int.
    return static_cast<int32_t>(static_cast<long long>(pixel) * 1000 / extent);
}

int FromThousandths(int32_t thousandths, int extent) {
    const long long pixel = static_cast<long long>(thousandths) * extent / 1000;
    return static_cast<int>(std::clamp<long long>(pixel, -32768, 32767));
}

int32_t KeepThousandths(int pixel, int extent, int32_t previous) {
    // Both conversions truncate, so a plain round trip would move a note a little at each save. On
    // a width of 1920, 173 thousandths give pixel 332, and 332 converts to 172, which would give
    // 330 next time. Keeping 173 while the pixel still matches stops that.
    return FromThousandths(previous, extent) == pixel ? previous : ToThousandths(pixel, extent);
}

std::string NoteFileName(int number) {
    if (number < 0 || number >= kNoteNumberCount) return {};
    char name[16];
    snprintf(name, sizeof name, "mla%05d.mla", number);
    return name;
}

bool HasNoteExtension(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view ext = name.substr(name.size() - 4);
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "MLA" and "mla" compare
    // alike.
    return ext[0] == '.' && (ext[1] | 0x20) == 'm' && (ext[2] | 0x20) == 'l' && (ext[3] | 0x20) == 'a';
}
