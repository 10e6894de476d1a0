#include "mulp_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(MulpSettings, HotKeyFromKivIniWithDefaultsForWhatIsAbsentOrUnsound) {
    const struct Case {
        const char* key;
        const char* ctrl;
        const char* shift;
        uint16_t expectKey;
        bool expectCtrl, expectShift;
        const char* problemNames;  // the value names the problem text must mention, or ""
    } cases[] = {
        {"", "", "", 0x7B, false, false, ""},
        {"122", "1", "0", 0x7A, true, false, ""},
        {"65", "0", "1", 0x41, false, true, ""},
        {"254", "", "", 254, false, false, ""},
        {"abc", "", "", 0x7B, false, false, "hotKey=\"abc\""},
        {"0", "", "", 0x7B, false, false, "hotKey=\"0\""},
        {"255", "", "", 0x7B, false, false, "hotKey=\"255\""},
        {"12a", "", "", 0x7B, false, false, "hotKey=\"12a\""},
        {"-5", "", "", 0x7B, false, false, "hotKey=\"-5\""},
        {"99999999999", "", "", 0x7B, false, false, "hotKey=\"99999999999\""},
        {"", "2", "yes", 0x7B, false, false, "hotKeyCtrl=\"2\""},
        {"", "2", "yes", 0x7B, false, false, "hotKeyShift=\"yes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.ctrl + " / " + c.shift);
        const HotKeyReading r = ReadHotKey(c.key, c.ctrl, c.shift);
        EXPECT_EQ(r.hotKey.key, c.expectKey);
        EXPECT_EQ(r.hotKey.needsCtrl, c.expectCtrl);
        EXPECT_EQ(r.hotKey.needsShift, c.expectShift);
        if (c.problemNames[0])
            EXPECT_NE(r.problem.find(c.problemNames), std::string::npos) << r.problem;
        else
            EXPECT_EQ(r.problem, "");
    }
}

}  // namespace
