// Encrypting and decrypting a file of a running wib through its key dialog, with
// the real mouse and keyboard: the key typed twice, a wrong verify, an empty key,
// Cancel and Esc, a read-only file, and a file the wib cannot have to itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypt_rule.h"
#include "disk.h"
#include "file_crypt.h"
#include "harness.h"
#include "suite.h"
#include "suite_facts.h"
#include "wib_fixture.h"
#include "win_guards.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kKeyEdit = 801, kLabel = 802, kExplain = 803, kOperation = 305, kAccept = 200, kHelp = 121;
constexpr int kPlain = 3, kReadOnly = 4;  // entries after "..", d1 and d2

// What the file holds after one transformation with the key as typed: its first 19 characters.
std::string Encrypted(const std::string& bytes, std::string key) {
    key.resize(CryptKeyLength(key.c_str()));
    return wibtest::encrypted(bytes, key);
}

class WibCryptTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::iniRemove(kSuiteIni);
        ASSERT_TRUE(host_.start("kiv.exe"));
        ASSERT_TRUE(host_.waitWindow("kiv"));
        dir_ = harness::scratchDir("wibscrypt_ui");
        CreateDirectoryA((dir_ + "\\d1").c_str(), nullptr);
        CreateDirectoryA((dir_ + "\\d2").c_str(), nullptr);
        plain_ = wibtest::noise(3 * 65534 + 1234, 99);
        ASSERT_TRUE(harness::writeFile(file(), plain_));
        ASSERT_TRUE(harness::writeFile(dir_ + "\\b.dat", "read only"));
        SetFileAttributesA((dir_ + "\\b.dat").c_str(), FILE_ATTRIBUTE_READONLY);
        wib_ = wibtest::startWib(wibProcess_, "-x 20 -y 12 -l 20 -t 60 -r 380 -b 400 " + dir_);
        ASSERT_TRUE(wib_);
        wibtest::openWib(wib_);
        rows_ = wibtest::findListRows(wib_);
        ASSERT_TRUE(rows_.found());
    }
    void TearDown() override {
        wibProcess_.stop();
        host_.stop();
        SetFileAttributesA((dir_ + "\\b.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
        harness::removeTree(dir_);
    }

    std::string file() const { return dir_ + "\\a.dat"; }
    std::string bytes() const { return wibtest::readBytes(file()); }
    Names names() const { return wibtest::namesIn(dir_); }

    // The listing read again (no selection), a click on the entry, then the key with
    // Ctrl and Alt; the dialog it opens, or null.
    HWND openDialog(int entry, WORD key, const char* caption) {
        harness::sendSuite(wib_, UMC_RELIST, 1);
        harness::pumpFor(550);  // no double click with an earlier one
        const POINT p = rows_.cell(entry);
        harness::mouseClick(p.x, p.y);
        harness::pumpFor(100);
        EXPECT_TRUE(harness::waitUntil([&] { return wibtest::keysReach(wib_); }));
        harness::keyPress(key, {VK_CONTROL, VK_MENU});
        return harness::waitDialog(wibProcess_.pid(), caption, 2000);
    }
    // Types into the key edit and presses Enter (the default button, "&Accept").
    static void enter(HWND dlg, const std::string& typed) {
        EXPECT_TRUE(harness::waitUntil([&] { return wibtest::focusOf(dlg) == GetDlgItem(dlg, kKeyEdit); }))
            << "the keyboard is not in the key edit";
        harness::typeText(typed);
        harness::keyPress(VK_RETURN);
        harness::pumpFor(150);
    }
    static std::string label(HWND dlg) { return harness::windowText(GetDlgItem(dlg, kLabel)); }
    static LRESULT editLength(HWND dlg) { return SendMessageA(GetDlgItem(dlg, kKeyEdit), WM_GETTEXTLENGTH, 0, 0); }
    static bool closes(HWND dlg) {
        return harness::waitUntil([&] { return !IsWindow(dlg); }, 8000);
    }

    harness::Process host_, wibProcess_;
    HWND wib_ = nullptr;
    wibtest::ListRows rows_;
    std::string dir_, plain_;
};

TEST_F(WibCryptTest, TheKeyTypedTwiceEncryptsAndTheSameKeyDecrypts) {
    HWND dlg = openDialog(kPlain, 'E', "Encrypt");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kOperation)), "Encrypt a.dat");
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kExplain)),
              "Remember your key!  If you forget your key you will have a difficult job of recovering your data.");
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kAccept)), "&Accept");
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, IDCANCEL)), "&Cancel");
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kHelp)), "&Help");
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dlg, kKeyEdit), GWL_STYLE) & ES_PASSWORD);
    // No help file here: the user is told, rather than kept waiting by the help program.
    wibtest::pressButton(dlg, kHelp);
    HWND help = harness::waitDialog(wibProcess_.pid(), "Help");
    ASSERT_TRUE(help);
    EXPECT_EQ(harness::windowText(GetDlgItem(help, 0xFFFF)), "Help file wibshep.hlp not found");
    PostMessageA(help, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(closes(help));
    wibtest::pressButton(dlg, kKeyEdit);  // the keyboard back from the Help button

    // Each entry: what is typed, then the label and whether the dialog is still open.
    const struct {
        const char* name;
        const char* typed;
        const char* label;
    } steps[] = {
        {"an empty key beeps and stays", "", "Key:"},
        {"a key asks for it again", "SeCrEt", "Verify:"},
        {"a wrong verify starts over", "secrex", "Key:"},
        {"the key again", "secret", "Verify:"},
    };
    for (const auto& s : steps) {
        enter(dlg, s.typed);
        ASSERT_TRUE(IsWindow(dlg)) << s.name;
        EXPECT_EQ(label(dlg), s.label) << s.name;
        EXPECT_EQ(editLength(dlg), 0) << s.name;
        EXPECT_EQ(bytes(), plain_) << s.name;
    }
    harness::screenshot("wibscrypt_key_dialog", dlg);
    // Typed in capitals, read in lower case: the same key.
    enter(dlg, "SECRET");
    ASSERT_TRUE(closes(dlg));
    EXPECT_EQ(bytes(), Encrypted(plain_, "secret"));
    EXPECT_EQ(names(), (Names{"a.dat", "b.dat", "d1", "d2"}));

    dlg = openDialog(kPlain, 'D', "Decrypt");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kOperation)), "Decrypt a.dat");
    EXPECT_EQ(harness::windowText(GetDlgItem(dlg, kExplain)),
              "Enter your key EXACTLY as you entered it when you encrypted the file.");
    enter(dlg, "secret");
    enter(dlg, "secret");
    ASSERT_TRUE(closes(dlg));
    EXPECT_EQ(bytes(), plain_);
    EXPECT_EQ(names(), (Names{"a.dat", "b.dat", "d1", "d2"}));
}

TEST_F(WibCryptTest, ATwentiethTypedCharacterIsIgnored) {
    HWND dlg = openDialog(kPlain, 'E', "Encrypt");
    ASSERT_TRUE(dlg);
    enter(dlg, "abcdefghijklmnopqrstu");  // the edit takes 20, the key is 19
    EXPECT_EQ(label(dlg), "Verify:");
    enter(dlg, "abcdefghijklmnopqrsx");
    ASSERT_TRUE(closes(dlg));
    EXPECT_EQ(bytes(), Encrypted(plain_, "abcdefghijklmnopqrs"));

    dlg = openDialog(kPlain, 'D', "Decrypt");
    ASSERT_TRUE(dlg);
    enter(dlg, "abcdefghijklmnopqrsZ");
    enter(dlg, "abcdefghijklmnopqrs");
    ASSERT_TRUE(closes(dlg));
    EXPECT_EQ(bytes(), plain_);
}

TEST_F(WibCryptTest, CancelEscAndTheCloseBoxLeaveTheFileAlone) {
    const struct {
        const char* name;
        bool verifying;  // ended at the second entry
        int how;         // 0 the Cancel button, 1 Esc, 2 the close box
    } cases[] = {
        {"Cancel at the key", false, 0},
        {"Cancel at the verify", true, 0},
        {"Esc at the verify", true, 1},
        {"the close box at the key", false, 2},
    };
    for (const auto& c : cases) {
        HWND dlg = openDialog(kPlain, 'E', "Encrypt");
        ASSERT_TRUE(dlg) << c.name;
        enter(dlg, "abc");
        if (!c.verifying) {
            enter(dlg, "abd");  // back to the key
        } else {
            harness::typeText("abc");
        }
        EXPECT_EQ(label(dlg), c.verifying ? "Verify:" : "Key:") << c.name;
        switch (c.how) {
        case 0: wibtest::pressButton(dlg, IDCANCEL); break;
        case 1: harness::keyPress(VK_ESCAPE); break;
        case 2: harness::keyPress(VK_F4, {VK_MENU}); break;
        }
        ASSERT_TRUE(closes(dlg)) << c.name;
        EXPECT_EQ(bytes(), plain_) << c.name;
        EXPECT_EQ(names(), (Names{"a.dat", "b.dat", "d1", "d2"})) << c.name;
    }
}

// The file's time has changed: the listing is read again, and only then. A file
// made while the dialog is open shows whether it was.
TEST_F(WibCryptTest, TheListingIsReadAgainOnceTheFileIsTransformed) {
    HWND dlg = openDialog(kPlain, 'E', "Encrypt");
    ASSERT_TRUE(dlg);
    const std::string shown = wibtest::status(wib_);  // the clicked entry's line
    ASSERT_TRUE(harness::writeFile(dir_ + "\\c.dat", "new"));
    wibtest::pressButton(dlg, IDCANCEL);
    ASSERT_TRUE(closes(dlg));
    harness::pumpFor(300);
    EXPECT_EQ(wibtest::status(wib_), shown);

    dlg = openDialog(kPlain, 'E', "Encrypt");
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(harness::writeFile(dir_ + "\\d.dat", "new"));
    enter(dlg, "abc");
    enter(dlg, "abc");
    ASSERT_TRUE(closes(dlg));
    EXPECT_EQ(bytes(), Encrypted(plain_, "abc"));
    EXPECT_TRUE(harness::waitUntil([&] { return wibtest::status(wib_).find(" 4 files ") != std::string::npos; }))
        << wibtest::status(wib_);
}

TEST_F(WibCryptTest, AReadOnlyFileIsNotOfferedAndABusyFileIsReported) {
    EXPECT_FALSE(openDialog(kReadOnly, 'E', "Encrypt"));
    EXPECT_TRUE(harness::waitUntil([&] { return wibtest::status(wib_) == "b.dat is read-only"; }))
        << wibtest::status(wib_);
    EXPECT_EQ(wibtest::readBytes(dir_ + "\\b.dat"), "read only");

    // The file is held here without sharing: the wib cannot have it to itself.
    HandleGuard held(CreateFileA(file().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.valid());
    HWND dlg = openDialog(kPlain, 'E', "Encrypt");
    ASSERT_TRUE(dlg);
    enter(dlg, "key");
    harness::typeText("key");
    PostMessageA(dlg, WM_COMMAND, kAccept, 0);
    HWND box = harness::waitDialog(wibProcess_.pid(), "Error", 8000);
    ASSERT_TRUE(box);
    char text[512] = "";
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_EQ(std::string(text), "Error Encrypting " + wibtest::upper(dir_) + "\\a.dat");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(closes(dlg));
    held.reset();
    EXPECT_EQ(bytes(), plain_);
    EXPECT_EQ(names(), (Names{"a.dat", "b.dat", "d1", "d2"}));
}

}  // namespace
