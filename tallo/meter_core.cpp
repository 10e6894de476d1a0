/*
 * Turns client sizes, object counts, byte counts and the saved position text into the numbers and
 * strings the meter shows or stores. ComputeLayout gives the boxes whose widths BarFill turns into
 * fill lengths for a percentage. ParsePos reads back what FormatPos writes, with ReadInt moving
 * one pointer through the text. No state is kept between calls.
 */
#include "meter_core.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Client sizes are held to screen coordinates as they come in, so that the bands
// cannot overflow whatever the window reports.
int HeightCorrection(int clientHeight) { return -((HoldCoord(clientHeight) - 19) % 4); }

MeterLayout ComputeLayout(int clientWidth, int clientHeight) {
    clientWidth = HoldCoord(clientWidth);
    clientHeight = HoldCoord(clientHeight);
    MeterLayout m{};
    // 19 is the 5 pixels above the first row, three gaps of 3 and 5 below the last. A height of 83
    // gives a band of 16 and rows starting at 5, 24, 43 and 62, the last ending at 78.
    m.band = (clientHeight - 19) / 4;
    m.fontHeight = m.band - 4;
    const int left = 6, right = clientWidth - 8;
    Box* rows[] = {&m.system, &m.gdi, &m.user, &m.memory};
    int top = 5;
    for (Box* row : rows) {
        *row = Box{left, top, right, top + m.band};
        top += m.band + 3;
    }
    return m;
}

int BarFill(int percent, const Box& bar) {
    const int inside = bar.right - bar.left - 4;
    if (inside <= 0 || percent <= 0) return 0;
    if (percent > 100) percent = 100;  // never past the bar's inside
    return static_cast<int>(static_cast<uint32_t>(percent) * static_cast<uint32_t>(inside) / 100u);
}

std::string GroupThousands(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    // Eight digits lead with 2 and six with 3, so the text never starts with a blank.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += ' ';
        out.append(digits, i, 3);
    }
    return out;
}

std::string MemoryText(uint64_t bytes) { return "Memory " + GroupThousands(bytes) + " bytes"; }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One integer within screen coordinates, followed by a blank or the end.
bool ReadInt(const char*& p, int* out) {
    while (IsBlank(*p)) ++p;
    if (*p == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long v = strtol(p, &end, 10);
    // strtol tells of overflow through errno, hence the reset above; the range is checked before
    // the value is narrowed to int.
    if (end == p || errno == ERANGE || v < kCoordMin || v > kCoordMax) return false;
    if (*end != '\0' && !IsBlank(*end)) return false;
    *out = static_cast<int>(v);
    p = end;
    return true;
}

}  // namespace

bool ParsePos(const char* text, WindowPos* out) {
    if (!text) return false;
    WindowPos pos{};
    const char* p = text;
    if (!ReadInt(p, &pos.left) || !ReadInt(p, &pos.top) || !ReadInt(p, &pos.width) || !ReadInt(p, &pos.height))
        return false;
    while (IsBlank(*p)) ++p;
    if (*p != '\0' || pos.width <= 0 || pos.height <= 0) return false;
    *out = pos;
    return true;
}

std::string FormatPos(const WindowPos& pos) {
    char text[64];
    snprintf(text, sizeof text, "%d %d %d %d", pos.left, pos.top, pos.width, pos.height);
    return text;
}

int FreePercent(uint64_t used, uint64_t limit) {
    if (limit == 0 || used == 0) return 100;
    // Comes before the subtraction, which would wrap below zero. One of 65,536 used gives 99, not
    // 100, because the division truncates.
    if (used >= limit) return 0;
    return static_cast<int>((limit - used) * 100 / limit);
}
