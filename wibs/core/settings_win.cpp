// Reading and writing the "wibs" section with the private-profile calls.
#include <windows.h>

#include "settings.h"

void ReadSettings(WibsSettings& settings, const char* iniFile) {
    settings = WibsSettings{};  // missing keys give the defaults
    SettingsFromKeys(settings, [iniFile](const char* key) {
        char text[256];
        DWORD n = GetPrivateProfileStringA(kSettingsSection, key, "", text, sizeof text, iniFile);
        return std::string(text, n);
    });
}

bool WriteSettings(const WibsSettings& settings, const char* iniFile) {
    bool ok = true;
    for (const auto& [key, value] : SettingsToKeys(settings)) {
        if (!WritePrivateProfileStringA(kSettingsSection, key.c_str(), value.c_str(), iniFile)) ok = false;
    }
    return ok;
}
