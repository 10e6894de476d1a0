// What the file viewer shows of a file's first bytes: the text or binary
// guess, the text view and the hex dump, and its caption. Window-free.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The most the viewer reads of a file.
constexpr size_t kViewBytes = 16384;
// One hex line: offset "%04u: " (five digits from 10000 on), 16 x "xx ", 16 characters, CR LF.
constexpr size_t kHexLineMax = 7 + 16 * 3 + 16 + 2;
// The hex dump of a full buffer; the view's edit control has to take this much.
constexpr size_t kHexViewMax = kViewBytes / 16 * kHexLineMax;

// The first bytes of a file, zero past what was read. The spare byte after the
// last one keeps even a full buffer a terminated text.
class ViewBuffer {
public:
    // Where a read puts the bytes: room for kViewBytes.
    unsigned char* readArea() { return bytes_.data(); }
    // The number of bytes read, at most kViewBytes.
    void setCount(size_t count) { count_ = count < kViewBytes ? count : kViewBytes; }
    size_t count() const { return count_; }
    const unsigned char* bytes() const { return bytes_.data(); }
    // The text view: the bytes up to the first zero.
    const char* text() const { return reinterpret_cast<const char*>(bytes_.data()); }

private:
    std::array<unsigned char, kViewBytes + 1> bytes_{};
    size_t count_ = 0;
};

// True when at least 5 % of the bytes are neither printable nor tab, LF or CR.
bool LooksBinary(const ViewBuffer& buffer);
// The hex view, all lines at once: "%04u: ", 16 x "%02x ", the 16 bytes as
// characters ("." for all but letters, digits and 7-bit punctuation), CR LF.
// The last line runs on into the zeros after the data.
std::string HexViewText(const ViewBuffer& buffer);
// "Browse %s" of the path, all in lower case.
std::string ViewerCaption(const char* path);
