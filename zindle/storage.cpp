/*
 * Moves the options and the button list between memory and two profile files. The button list sits
 * in a section named after the host's desktop file, looked up again on each save and load, so a
 * change of desktop switches lists. Saving and loading agree through the nzindles count and the
 * numbered keys of ButtonKey.
 */
#include "storage.h"

#include <cstdio>

#include "button_window.h"
#include "stored_line.h"
#include "suite_facts.h"

namespace {

constexpr char kDefaultDesktop[] = "kiv.dsk";
// Beyond this a value is not a stored button but damage.
constexpr DWORD kLongestValue = 1u << 20;

void WriteFlag(const char* key, bool on) { WritePrivateProfileStringA(kZindleSection, key, on ? "1" : "0", kSuiteIni); }

bool ReadFlag(const char* key, bool fallback) {
    // A missing key and a stored one both pass through ReadNumber as text, and any nonzero number
    // means on.
    return ReadNumber(ReadProfileText(kSuiteIni, kZindleSection, key, fallback ? "1" : "0")) != 0;
}

std::string ButtonKey(size_t index) {
    char key[32];
    snprintf(key, sizeof key, "zindle%zu", index);
    return key;
}

}  // namespace

std::string ReadProfileText(const char* file, const char* section, const char* key, const char* fallback) {
    std::string buffer(1024, '\0');
    for (;;) {
        // A cut value returns the size minus one: with 1024 bytes, 1022 is accepted but 1023 is
        // read again with 2048.
        const DWORD n =
            GetPrivateProfileStringA(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()), file);
        // A value that filled the buffer may have been cut: try again with room to spare.
        if (n + 1 < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        if (buffer.size() >= kLongestValue) return fallback;
        buffer.assign(buffer.size() * 2, '\0');
    }
}

ZindleOptions ReadOptions() {
    ZindleOptions o;
    o.singleclick = ReadFlag("singleclick", false);
    o.forgetfile = ReadFlag("forgetfile", false);
    o.smalldefault = ReadFlag("smalldefault", true);
    return o;
}

void WriteOptions(const ZindleOptions& o) {
    WriteFlag("singleclick", o.singleclick);
    WriteFlag("forgetfile", o.forgetfile);
    WriteFlag("smalldefault", o.smalldefault);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kSuiteIni);  // to disk now
}

std::string DesktopSection() {
    const std::string name = ReadProfileText(kSuiteIni, "kiv", "desktopfile", kDefaultDesktop);
    // An empty name is no section: it is the host's default desktop then.
    return name.empty() ? kDefaultDesktop : name;
}

void SaveButtons() {
    const std::string section = DesktopSection();
    WritePrivateProfileStringA(section.c_str(), "nzindles", std::to_string(g_zindle.buttons.size()).c_str(),
                               kButtonsIni);
    // Keys left from a longer list stay in the file; the smaller count keeps StoredButtons from
    // reading them.
    for (size_t i = 0; i < g_zindle.buttons.size(); ++i) {
        HWND button = g_zindle.buttons[i];
        const ButtonRecord* record = ButtonRecordOf(button);
        if (!record) continue;
        RECT r{};
        // The position comes from the window, in screen coordinates, so a moved button is stored
        // where it now stands.
        GetWindowRect(button, &r);
        const std::string line = FormatStoredLine(DescribeRecord(*record, r.left, r.top));
        WritePrivateProfileStringA(section.c_str(), ButtonKey(i).c_str(), line.c_str(), kButtonsIni);
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kButtonsIni);
}

std::vector<PendingButton> StoredButtons() {
    const std::string section = DesktopSection();
    const int count = ReadButtonCount(ReadProfileText(kButtonsIni, section.c_str(), "nzindles", "0"));
    std::vector<PendingButton> stored;
    // A missing key still adds an entry, parsed from an empty line, so list positions keep
    // matching key numbers.
    for (int i = 0; i < count; ++i)
        stored.push_back(ParseStoredLine(ReadProfileText(kButtonsIni, section.c_str(), ButtonKey(i).c_str(), "")));
    return stored;
}
