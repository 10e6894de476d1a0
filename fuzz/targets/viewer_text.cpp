// The viewer's texts from any first bytes of a file: the hex dump reads back as
// the bytes (zeros after the data), its offsets count up by 16 in at least four
// digits, it fits the view's limit; the text view ends at the first zero.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "viewer_text.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ViewBuffer b;
    const size_t count = size < kViewBytes ? size : kViewBytes;
    memcpy(b.readArea(), data, count);
    b.setCount(size);
    FUZZ_CHECK(b.count() == count);

    const void* zero = memchr(data, 0, count);
    const size_t textLength = zero ? static_cast<const uint8_t*>(zero) - data : count;
    FUZZ_CHECK(strlen(b.text()) == textLength);

    size_t others = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t c = data[i];
        if ((c < 32 && c != 9 && c != 10 && c != 13) || c >= 128) ++others;
    }
    FUZZ_CHECK(LooksBinary(b) == (count > 0 && others * 20 >= count));

    const std::string hex = HexViewText(b);
    FUZZ_CHECK(hex.size() <= kHexViewMax);
    size_t at = 0;
    for (size_t line = 0; line * 16 < count; ++line) {
        const size_t colon = hex.find(": ", at);
        FUZZ_CHECK(colon != std::string::npos);
        std::string offset = std::to_string(line * 16);
        if (offset.size() < 4) offset.insert(0, 4 - offset.size(), '0');
        FUZZ_CHECK(hex.compare(at, colon - at, offset) == 0);
        at = colon + 2;
        FUZZ_CHECK(hex.size() >= at + 16 * 3 + 16 + 2);
        for (size_t i = 0; i < 16; ++i) {
            const size_t pos = line * 16 + i;
            const uint8_t expected = pos < count ? data[pos] : 0;
            const int high = HexDigit(hex[at]), low = HexDigit(hex[at + 1]);
            FUZZ_CHECK(high >= 0 && low >= 0 && hex[at + 2] == ' ');
            FUZZ_CHECK(high * 16 + low == expected);
            at += 3;
        }
        for (size_t i = 0; i < 16; ++i) {
            const size_t pos = line * 16 + i;
            const uint8_t byte = pos < count ? data[pos] : 0;
            FUZZ_CHECK(hex[at++] == (byte > 32 && byte < 127 ? static_cast<char>(byte) : '.'));
        }
        FUZZ_CHECK(hex.compare(at, 2, "\r\n") == 0);
        at += 2;
    }
    FUZZ_CHECK(at == hex.size());
    return 0;
}
