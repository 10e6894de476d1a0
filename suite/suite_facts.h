// Facts every program of the suite shares: the host's presence atom and
// class, the shared settings file, one rectangle type, one bounded copy and
// the filter text of the open-file dialogs.
// No <windows.h>, so window-free code and its tests use them too.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Held by the host while it runs; the file manager and launcher refuse to start without it.
inline constexpr char kHostAtom[] = "I am so smart, S.M.R.T.";
// The host's window class.
inline constexpr char kHostClass[] = "kiv";
// The private profile file, in the Windows directory, that holds most programs' sections.
inline constexpr char kSuiteIni[] = "kiv.ini";

// Screen coordinates and sizes as the suite carries them: the 16-bit range of
// packed points and of the describe record. Values from outside (settings files,
// command lines, peers, the platform's metrics) are held to it where they enter,
// so that the layout arithmetic after that point cannot overflow.
inline constexpr int kCoordMin = -32768;
inline constexpr int kCoordMax = 32767;
constexpr int HoldCoord(long long value) {
    return value < kCoordMin ? kCoordMin : value > kCoordMax ? kCoordMax : static_cast<int>(value);
}

// A rectangle as the window-free code keeps it: right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// Copies text into a buffer of `cap` bytes, always terminated. False when the
// whole text did not fit: callers that name files must refuse, not use the cut copy.
inline bool CopyText(char* out, size_t cap, const char* text) {
    if (!out || cap == 0) return false;
    if (!text) text = "";
    const size_t n = strlen(text);
    const size_t take = n < cap ? n : cap - 1;
    memcpy(out, text, take);
    out[take] = '\0';
    return take == n;
}
template <size_t N>
bool CopyText(char (&out)[N], const char* text) {
    return CopyText(out, N, text);
}

// An open-file filter kept as one text: its last character separates the names
// and patterns and becomes a zero everywhere, leaving a double zero at the end.
inline std::string FilterList(std::string_view text) {
    std::string list(text);
    if (list.empty()) return std::string(2, '\0');
    const char separator = list.back();
    for (char& c : list)
        if (c == separator) c = '\0';
    list += '\0';
    return list;
}
