// The viewer's texts from a file's first bytes: text or binary, the hex lines,
// the text view and the caption.
#include "viewer_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text_lines.h"

namespace {

// A buffer as the viewer fills it from a file holding `data`.
ViewBuffer Read(const std::string& data) {
    ViewBuffer b;
    // Of a longer `data` only the first kViewBytes are copied, so whatever lies past them must not
    // affect the texts.
    const size_t n = data.size() < kViewBytes ? data.size() : kViewBytes;
    std::memcpy(b.readArea(), data.data(), n);
    // Gets the full size, not the clamped n: for kViewBytes + 5000 bytes the full-buffer test
    // still expects count() to be kViewBytes.
    b.setCount(data.size());
    return b;
}

// `count` bytes of text with `controls` control bytes spread among them.
std::string WithControls(size_t count, size_t controls, char control) {
    std::string s(count, 'a');
    // The last control byte lands at (controls - 1) * 7 + 3, which has to stay below `count`: 20
    // in 401 end at 136, 4 in 30 at 24.
    for (size_t i = 0; i < controls; ++i) s[i * 7 + 3] = control;
    return s;
}

// The limit is 5 percent in whole numbers: 5 of 100 is binary, 4 of 100 is not, and 20 of 401
// comes to 4.98, cut to 4. An empty buffer is text.
TEST(ViewerText, TextOrBinaryByTheShareOfOtherBytes) {
    struct Case {
        const char* name;
        std::string data;
        bool binary;
    } cases[] = {
        {"empty", "", false},
        {"plain text with CR LF and tabs", "line\tone\r\nline\ttwo\r\n\r\n\t\t\r\n", false},
        {"4 control bytes in 100", WithControls(100, 4, '\x01'), false},
        {"5 control bytes in 100", WithControls(100, 5, '\x01'), true},
        {"5 bytes of 128 and above in 100", WithControls(100, 5, '\xe9'), true},
        {"the zero byte counts", WithControls(100, 5, '\0'), true},
        {"tab, LF and CR are text", WithControls(100, 12, '\t') + WithControls(30, 4, '\n'), false},
        {"escape counts", WithControls(100, 5, '\x1b'), true},
        {"delete (127) is below 128", WithControls(100, 10, '\x7f'), false},
        {"4.99 % rounds down", WithControls(401, 20, '\x02'), false},
        {"one byte, binary", "\x02", true},
        {"a long file counts only what was read", std::string(kViewBytes, 'x') + std::string(2000, '\x01'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(LooksBinary(Read(c.data)), c.binary) << c.name;
}

// Offsets are decimal and step by 16. A partly filled last line still prints 16 bytes, so 20 bytes
// leave 12 zeros after the T. The 16-byte case passes its length because its data ends in a zero
// byte, which a plain literal would lose.
TEST(ViewerText, HexLines) {
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", "", {}},
        {"20 bytes: the second line runs on into zeros",
         "ABCDEFGHIJKLMNOPQRST",
         {"0000: 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 ABCDEFGHIJKLMNOP",
          "0016: 51 52 53 54 00 00 00 00 00 00 00 00 00 00 00 00 QRST............"}},
        {"space, controls and high bytes as dots",
         std::string("a b\t\r\n\x7f\x80\xff~!{}.,\0", 16),
         {"0000: 61 20 62 09 0d 0a 7f 80 ff 7e 21 7b 7d 2e 2c 00 a.b......~!{}.,."}},
        {"exactly one line", "0123456789:;<=>?",
         {"0000: 30 31 32 33 34 35 36 37 38 39 3a 3b 3c 3d 3e 3f 0123456789:;<=>?"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wibtest::crlfLines(HexViewText(Read(c.data))), c.lines) << c.name;
}

TEST(ViewerText, AFullBufferGivesFiveDigitOffsetsAndStopsAtItsEnd) {
    std::string data(kViewBytes + 5000, 'z');
    data[10000] = 'A';
    data[kViewBytes - 1] = 'E';
    data[kViewBytes] = 'X';  // past what the viewer reads
    const ViewBuffer b = Read(data);
    EXPECT_EQ(b.count(), kViewBytes);
    const std::string hex = HexViewText(b);
    EXPECT_LE(hex.size(), kHexViewMax);
    const std::vector<std::string> lines = wibtest::crlfLines(hex);
    ASSERT_EQ(lines.size(), kViewBytes / 16);
    EXPECT_EQ(lines[624].substr(0, 6), "9984: ");
    EXPECT_EQ(lines[625], "10000: 41 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a Azzzzzzzzzzzzzzz");
    EXPECT_EQ(lines.back(), "16368: 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 7a 45 zzzzzzzzzzzzzzzE");
    // The text view ends at the spare zero, not in the bytes after the buffer.
    EXPECT_EQ(std::strlen(b.text()), kViewBytes);
    EXPECT_EQ(b.text()[kViewBytes - 1], 'E');
}

TEST(ViewerText, TheTextViewEndsAtTheFirstZeroTheHexViewDoesNot) {
    // The length 12 takes in the embedded zero and the five letters after it; without it the
    // string would end at "before".
    const ViewBuffer b = Read(std::string("before\0after", 12));
    EXPECT_STREQ(b.text(), "before");
    EXPECT_EQ(wibtest::crlfLines(HexViewText(b)),
              (std::vector<std::string>{"0000: 62 65 66 6f 72 65 00 61 66 74 65 72 00 00 00 00 before.after...."}));
    // With no bytes read the text must still be terminated.
    EXPECT_STREQ(Read("").text(), "");
}

TEST(ViewerText, CaptionIsTheWholePathInLowerCase) {
    EXPECT_EQ(ViewerCaption("Q:\\VIEW\\Read Me.TXT"), "browse q:\\view\\read me.txt");
}

}  // namespace
