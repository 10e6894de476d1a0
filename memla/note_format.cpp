#include "note_format.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Reads lines as a text-mode stream gives them: up to a line feed, with the
// carriage return before it dropped. The last line may have no line end.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}
    bool next(std::string_view* line) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        std::string_view l = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (end != std::string_view::npos && !l.empty() && l.back() == '\r') l.remove_suffix(1);
        *line = l;
        return true;
    }

private:
    std::string_view rest_;
};

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The next blank-separated token of s, s moved past it; empty at the end.
std::string_view NextToken(std::string_view* s) {
    size_t i = 0;
    while (i < s->size() && IsBlank((*s)[i])) ++i;
    size_t j = i;
    while (j < s->size() && !IsBlank((*s)[j])) ++j;
    std::string_view token = s->substr(i, j - i);
    s->remove_prefix(j);
    return token;
}

// A whole token as a decimal number, saturated at the 64-bit range; nothing
// for a token that is not a number.
std::optional<long long> ParseNumber(std::string_view token) {
    if (token.empty()) return std::nullopt;
    bool negative = false;
    if (token.front() == '-' || token.front() == '+') {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (token.empty()) return std::nullopt;
    long long value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value > (LLONG_MAX - digit) / 10) {
            value = LLONG_MAX;
        } else {
            value = value * 10 + digit;
        }
    }
    return negative ? -value : value;
}

template <typename T>
T Clamp(long long v) {
    return static_cast<T>(std::clamp<long long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Byte fields keep the low 8 bits of what was read, as they always have.
uint8_t LowByte(long long v) { return static_cast<uint8_t>(static_cast<unsigned long long>(v) & 0xFF); }

// Text without NUL bytes, which neither a caption nor an edit control can hold.
void AppendWithoutNul(std::string* out, std::string_view s) {
    for (char c : s)
        if (c != '\0') out->push_back(c);
}

// A path field: "." stands for empty; one that does not fit is dropped
// rather than cut, since a cut path would name another file.
std::string PathField(std::string_view text) {
    if (text == "." || text.size() > kAlarmPathMax || text.find('\0') != std::string_view::npos) return {};
    return std::string(text);
}

// One line of the file never holds a line break.
std::string OneLine(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

}  // namespace

std::string TrimTrailingBreaks(std::string text) {
    while (text.size() > 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    text += "\r\n";
    return text;
}

bool SoundFileFits(std::string_view path) {
    return path.size() <= kAlarmPathMax && std::none_of(path.begin(), path.end(), IsBlank);
}

bool ProgramFits(std::string_view commandLine) {
    return commandLine.size() <= kAlarmPathMax && commandLine.find_first_of("\r\n") == std::string_view::npos;
}

std::string FormatAlarmLine(const AlarmRecord& a) {
    char head[160];
    snprintf(head, sizeof head, "%d %d %d %u %u %u %u %u %u %d %d %d ", a.oneTime, a.use, a.specificDate,
             unsigned{a.weekdays}, unsigned{a.hour}, unsigned{a.minute}, unsigned{a.clockMode}, unsigned{a.month},
             unsigned{a.day}, int{a.year}, a.notification, a.sound);
    std::string line = head;
    // The record never holds a blank in the sound file (it is refused where it
    // is typed); should one get there, the line stays readable.
    std::string_view soundText = a.soundFile;
    const std::string_view sound = NextToken(&soundText);
    line += sound.empty() ? "." : std::string(sound);
    line += a.execute ? " 1 " : " 0 ";
    // The program is the line's last field, so it keeps its arguments.
    const std::string program = OneLine(TrimBlanks(a.program));
    line += program.empty() ? "." : program;
    return line;
}

AlarmRecord ParseAlarmLine(std::string_view line) {
    AlarmRecord a;
    std::string_view rest = line;
    auto number = [&](auto apply) {
        if (auto v = ParseNumber(NextToken(&rest))) apply(*v);
    };
    number([&](long long v) { a.oneTime = v != 0; });
    number([&](long long v) { a.use = v != 0; });
    number([&](long long v) { a.specificDate = v != 0; });
    number([&](long long v) { a.weekdays = LowByte(v); });
    number([&](long long v) { a.hour = LowByte(v); });
    number([&](long long v) { a.minute = LowByte(v); });
    number([&](long long v) { a.clockMode = LowByte(v); });
    number([&](long long v) { a.month = LowByte(v); });
    number([&](long long v) { a.day = LowByte(v); });
    number([&](long long v) { a.year = Clamp<int16_t>(v); });
    number([&](long long v) { a.notification = v != 0; });
    number([&](long long v) { a.sound = v != 0; });
    a.soundFile = PathField(NextToken(&rest));
    number([&](long long v) { a.execute = v != 0; });
    // Everything after the execute flag is the command line; an older file's
    // single token reads the same.
    a.program = PathField(TrimBlanks(rest));
    // A stray carriage return inside the line is no part of a command line.
    if (!ProgramFits(a.program)) a.program.clear();
    return a;
}

bool ParseNote(std::string_view bytes, NoteContent* out) {
    LineReader lines(bytes);
    std::string_view line;
    if (!lines.next(&line)) return false;
    std::string_view first = line;
    if (NextToken(&first) != kNoteMarker) return false;

    NoteContent note;
    bool headerWhole = false;
    if (lines.next(&line)) {
        std::string_view rest = line;
        const auto x = ParseNumber(NextToken(&rest));
        const auto y = ParseNumber(NextToken(&rest));
        if (x && y) {
            note.placeRead = true;
            note.x = Clamp<int32_t>(*x);
            note.y = Clamp<int32_t>(*y);
        }
        if (const auto s = ParseNumber(NextToken(&rest))) note.sizeStep = static_cast<int>(std::clamp<long long>(*s, 0, kSizeStepMax));

        if (lines.next(&line)) {
            note.title.clear();
            AppendWithoutNul(&note.title, line);
            if (note.title.size() > kTitleMax) note.title.resize(kTitleMax);

            if (lines.next(&line)) {
                std::string_view flag = line;
                const auto hasAlarm = ParseNumber(NextToken(&flag));
                if (hasAlarm && *hasAlarm != 0) {
                    if (lines.next(&line)) {
                        note.alarm = ParseAlarmLine(line);
                        headerWhole = true;
                    }
                } else {
                    headerWhole = true;
                }
            }
        }
    }
    if (headerWhole) {
        while (lines.next(&line)) {
            AppendWithoutNul(&note.text, line);
            note.text += "\r\n";
        }
        note.text = TrimTrailingBreaks(std::move(note.text));
    }
    *out = std::move(note);
    return true;
}

std::string FormatNote(const NoteContent& note) {
    std::string out = kNoteMarker;
    out += "\r\n";
    char place[64];
    snprintf(place, sizeof place, "%ld %ld %d\r\n", static_cast<long>(note.x), static_cast<long>(note.y),
             std::clamp(note.sizeStep, 0, kSizeStepMax));
    out += place;
    std::string title = OneLine(note.title);
    if (title.size() > kTitleMax) title.resize(kTitleMax);
    out += title + "\r\n";
    out += note.alarm ? "1\r\n" : "0\r\n";
    if (note.alarm) out += FormatAlarmLine(*note.alarm) + "\r\n";
    // The text's own lines, whole: a soft wrap of the window is no line end.
    std::string_view text = note.text;
    for (;;) {
        const size_t end = text.find('\n');
        std::string_view l = text.substr(0, end);
        if (end != std::string_view::npos && !l.empty() && l.back() == '\r') l.remove_suffix(1);
        out.append(l.data(), l.size());
        out += "\r\n";
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}
