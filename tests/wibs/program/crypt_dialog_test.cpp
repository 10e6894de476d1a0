// The key dialog in this process, on a thread of its own, so that its key and verify
// buffers can be read when it has ended: whichever way it ends, they hold no key.
#include "crypt_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "disk.h"
#include "harness.h"

namespace {

constexpr UINT kDestroyOwner = WM_APP + 1;
constexpr char kOwnerClass[] = "CryptDialogTestOwner";

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kDestroyOwner) {
        DestroyWindow(hwnd);  // the dialog it owns goes first
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Runs the dialog on its own thread, owned by a window of that thread.
class DialogThread {
public:
    explicit DialogThread(CryptRequest& request) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kOwnerClass;
        RegisterClassA(&wc);
        thread_ = std::thread([this, &request] {
            owner_ = CreateWindowA(kOwnerClass, "owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
            RunCryptDialog(GetModuleHandleA(nullptr), owner_, request);
            if (IsWindow(owner_)) DestroyWindow(owner_);
        });
    }
    ~DialogThread() { join(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    HWND owner() const { return owner_; }

private:
    std::thread thread_;
    std::atomic<HWND> owner_{nullptr};
};

bool AllZero(const char (&buffer)[kCryptKeyCap]) {
    for (char c : buffer)
        if (c) return false;
    return true;
}

// Characters as typed reach the edit as WM_CHAR, which its lower-case style converts.
void Type(HWND dlg, const std::string& text) {
    HWND edit = GetDlgItem(dlg, IDC_CRYPT_KEY);
    for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

std::string Label(HWND dlg) { return harness::windowText(GetDlgItem(dlg, IDC_CRYPT_LABEL)); }

TEST(CryptDialog, TheKeyAndVerifyBuffersHoldNoKeyHoweverTheDialogEnds) {
    const std::string dir = harness::scratchDir("wibscrypt_dialog");
    const std::string path = dir + "\\f.dat";
    const std::string plain(70000, 'p');
    enum End { Accept, CancelButton, Escape, CloseBox, OwnerDestroyed };
    const struct {
        const char* name;
        bool verifying;  // ended at the second entry, the verify typed
        End end;
    } cases[] = {
        {"accepted", true, Accept},
        {"Cancel at the key", false, CancelButton},
        {"Cancel at the verify", true, CancelButton},
        {"Esc at the verify", true, Escape},
        {"the close box", true, CloseBox},
        {"destroyed with its owner", true, OwnerDestroyed},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::writeFile(path, plain));
        CryptRequest request;
        request.path = path.c_str();
        DialogThread thread(request);
        HWND dlg = harness::waitDialog(GetCurrentProcessId(), "Encrypt");
        ASSERT_TRUE(dlg) << c.name;
        Type(dlg, "KeY");
        PostMessageA(dlg, WM_COMMAND, IDC_CRYPT_ACCEPT, 0);
        ASSERT_TRUE(harness::waitUntil([&] { return Label(dlg) == "Verify:"; })) << c.name;
        EXPECT_STREQ(request.key, "key") << c.name;  // what the wipe has to remove
        if (c.verifying) {
            Type(dlg, "key");
            harness::pumpFor(50);
        }
        switch (c.end) {
        case Accept: PostMessageA(dlg, WM_COMMAND, IDC_CRYPT_ACCEPT, 0); break;
        case CancelButton: PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); break;
        case Escape:
            PostMessageA(GetDlgItem(dlg, IDC_CRYPT_KEY), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageA(GetDlgItem(dlg, IDC_CRYPT_KEY), WM_KEYUP, VK_ESCAPE, 0);
            break;
        case CloseBox: PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case OwnerDestroyed: PostMessageA(thread.owner(), kDestroyOwner, 0, 0); break;
        }
        ASSERT_TRUE(harness::waitUntil([&] { return !IsWindow(dlg); })) << c.name;
        thread.join();
        EXPECT_TRUE(AllZero(request.key)) << c.name;
        EXPECT_TRUE(AllZero(request.verify)) << c.name;
        EXPECT_EQ(request.outcome, c.end == Accept ? CryptOutcome::Done : CryptOutcome::BadKey) << c.name;
        EXPECT_EQ(wibtest::readBytes(path) == plain, c.end != Accept) << c.name;
    }
    harness::removeTree(dir);
}

}  // namespace
