/*
 * Turns a button description into one comma-separated line and back. ParseStoredLine gives each
 * field its meaning by position alone and FormatStoredLine writes the same order, so the two must
 * change together. A comma inside a text travels as BEL: Encoded swaps it before the fields are
 * joined, and StoredText swaps it back only after the line has been split.
 */
#include "stored_line.h"

#include <string>

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A stored text: BEL back to comma; too long a path-like field is refused.
std::string StoredText(std::string_view field, size_t limit) {
    // Trimmed before the length is checked, so blanks around a field don't count against the
    // limit.
    field = Trim(field);
    if (field.size() > limit) return {};
    std::string text(field);
    for (char& c : text)
        if (c == kStoredComma) c = ',';
    return text;
}

std::string Encoded(const std::string& text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ',') c = kStoredComma;
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

}  // namespace

int16_t ReadNumber(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Holding at 32768, not 32767, keeps -32768 reachable, and value can't overflow however many
    // digits follow. "-40000" is held at 32768, turns to -32768 and is returned as that; "40000"
    // ends as 32767.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 32768) value = 32768;  // saturate: only the 16-bit range matters
    }
    if (negative) value = -value;
    if (value > INT16_MAX) value = INT16_MAX;
    if (value < INT16_MIN) value = INT16_MIN;
    return static_cast<int16_t>(value);
}

int ReadButtonCount(std::string_view text) {
    const int n = ReadNumber(text);
    return n < 0 ? 0 : n > kMaxButtons ? kMaxButtons : n;
}

PendingButton ParseStoredLine(std::string_view line) {
    PendingButton b;
    int index = 0;
    size_t start = 0;
    // The last field ends at the line's end, which puts start one past the size and stops the
    // loop. "5,7" sets x to 5 and y to 7 and leaves the rest alone; a closing comma still gives
    // one more, empty field. Fields after the thirteenth are ignored.
    while (index < 13 && start <= line.size()) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) comma = line.size();
        const std::string_view field = line.substr(start, comma - start);
        switch (index) {
        case 0: b.x = ReadNumber(field); break;
        case 1: b.y = ReadNumber(field); break;
        case 2: b.small = ReadNumber(field) != 0; break;
        case 3: b.minimize = ReadNumber(field) != 0; break;
        case 4: b.hot = ReadNumber(field) != 0; break;
        case 5: b.iconindex = ReadNumber(field); break;
        case 6: b.iconfile = StoredText(field, kMaxFieldText); break;
        case 7: b.launch = StoredText(field, kMaxFieldText); break;
        case 8: b.file = StoredText(field, kMaxFieldText); break;
        case 9: b.opts = StoredText(field, kMaxFieldText); break;
        case 10: b.dir = StoredText(field, kMaxFieldText); break;
        // Cut, then trimmed again: a caption cut before a blank would lose it at the next save.
        case 11: b.caption = std::string(Trim(StoredText(field, SIZE_MAX).substr(0, kMaxCaption))); break;
        case 12: b.loadexe = ReadNumber(field) != 0; break;
        }
        ++index;
        start = comma + 1;
    }
    return b;
}

std::string FormatStoredLine(const PendingButton& b) {
    auto flag = [](bool on) { return on ? std::string("1") : std::string("0"); };
    std::string line;
    line += std::to_string(b.x) + "," + std::to_string(b.y) + "," + flag(b.small) + "," + flag(b.minimize) + "," +
            flag(b.hot) + "," + std::to_string(b.iconindex) + ",";
    for (const std::string* text : {&b.iconfile, &b.launch, &b.file, &b.opts, &b.dir, &b.caption})
        line += Encoded(*text) + ",";
    // The last field takes no comma after it.
    line += flag(b.loadexe);
    return line;
}
