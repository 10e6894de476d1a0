/*
 * Turns the three hot key texts into a HotKeyReading and carries on past an unsound value, so one
 * reading reports them all. ReadHotKey passes the same problem text to ReadFlag and Note, which
 * join the complaints with "; " in the order key, Ctrl, Shift.
 */
#include "mulp_settings.h"

namespace {

// A decimal number of at most `limit`, nothing else; false for anything other.
bool ParseDecimal(const std::string& text, unsigned limit, unsigned* value) {
    // Five digits keep n at 99999 or less, so it cannot overflow before the limit is tested.
    // "00123" reads as 123, "000123" is refused.
    if (text.empty() || text.size() > 5) return false;
    unsigned n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (n > limit) return false;
    *value = n;
    return true;
}

void Note(std::string& problem, const char* name, const std::string& value, const char* instead) {
    if (!problem.empty()) problem += "; ";
    problem += std::string(name) + "=\"" + value + "\" is not " + instead;
}

bool ReadFlag(const std::string& text, const char* name, std::string& problem) {
    unsigned n = 0;
    // An absent flag means off and is no problem to report.
    if (text.empty()) return false;
    if (ParseDecimal(text, 1, &n)) return n == 1;
    Note(problem, name, text, "0 or 1, 0 taken");
    return false;
}

}  // namespace

HotKeyReading ReadHotKey(const std::string& key, const std::string& needsCtrl, const std::string& needsShift) {
    HotKeyReading reading;
    reading.hotKey.key = kDefaultHotKey;
    unsigned code = 0;
    if (!key.empty()) {
        // 0 and 255 name no key.
        if (ParseDecimal(key, 254, &code) && code != 0)
            reading.hotKey.key = static_cast<uint16_t>(code);
        else
            Note(reading.problem, "hotKey", key, "a key code from 1 to 254, F12 taken");
    }
    reading.hotKey.needsCtrl = ReadFlag(needsCtrl, "hotKeyCtrl", reading.problem);
    reading.hotKey.needsShift = ReadFlag(needsShift, "hotKeyShift", reading.problem);
    return reading;
}
