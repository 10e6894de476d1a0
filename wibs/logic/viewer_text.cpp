/*
 * Judges a file's first bytes as text or binary and formats them for the viewer, reading the
 * ViewBuffer without changing it.
 */
#include "viewer_text.h"

#include <cstdint>
#include <cstdio>

#include "dir_scan.h"

namespace {

// Bytes from 128 up count as non-text, so text full of accented letters can be taken for binary.
bool IsTextByte(unsigned char b) { return (b >= 32 && b < 128) || b == '\t' || b == '\n' || b == '\r'; }

// Letters, digits and punctuation of the 7-bit set: everything printable but the space.
char Shown(unsigned char b) { return b > ' ' && b < 127 ? static_cast<char>(b) : '.'; }

}  // namespace

bool LooksBinary(const ViewBuffer& buffer) {
    const size_t count = buffer.count();
    if (count == 0) return false;
    uint32_t others = 0;
    for (size_t i = 0; i < count; ++i)
        if (!IsTextByte(buffer.bytes()[i])) ++others;
    // Whole-number percent: 1 odd byte in 20 gives 5 and means binary, 4 in 100 means text. At
    // most 16384 bytes are counted, so the product fits 32 bits.
    return others * 100u / static_cast<uint32_t>(count) >= 5u;
}

std::string HexViewText(const ViewBuffer& buffer) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const size_t count = buffer.count();
    std::string text;
    // Rounds up to whole lines, so 17 bytes reserve two.
    text.reserve((count + 15) / 16 * kHexLineMax);
    for (size_t at = 0; at < count; at += 16) {
        // A line never reads past the buffer: kViewBytes is a multiple of 16.
        const unsigned char* line = buffer.bytes() + at;
        char offset[16];
        const int n = std::snprintf(offset, sizeof offset, "%04u: ", static_cast<unsigned>(at));
        text.append(offset, static_cast<size_t>(n));
        for (int i = 0; i < 16; ++i) {
            text += kDigits[line[i] >> 4];
            text += kDigits[line[i] & 15];
            text += ' ';
        }
        for (int i = 0; i < 16; ++i) text += Shown(line[i]);
        text += "\r\n";
    }
    return text;
}

std::string ViewerCaption(const char* path) {
    // A null path counts as an empty one.
    std::string caption = std::string("Browse ") + (path ? path : "");
    LowerName(caption.data());
    return caption;
}
