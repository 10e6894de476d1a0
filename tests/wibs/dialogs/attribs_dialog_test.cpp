// The file information popup alone, in this process, with a viewer that only
// records what it was asked to show: the icon taken from the program goes with
// the popup, "View ..." asks for the file's full path or refuses one that does not
// fit, and the result says whether the file took the boxes.
#include "attribs_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "suite_facts.h"
#include "wibs_ids.h"

std::vector<std::string> g_viewed;
void RunViewerDialog(HINSTANCE, HWND, const char* path) { g_viewed.push_back(path); }

namespace {

// This process's shown popup, or its first shown window that `owner` owns.
HWND ShownDialog(HWND owner) {
    for (HWND w = FindWindowA("#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != GetCurrentProcessId() || !IsWindowVisible(w)) continue;
        if (owner ? GetWindow(w, GW_OWNER) == owner : GetDlgItem(w, IDC_ATTRIBS_VIEW) != nullptr) return w;
    }
    return nullptr;
}

// Called every 30 ms from a timer of the modal loops, nested ones too, while the popup runs.
std::function<void()> g_tick;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_tick) g_tick();
}

// The popup for a file of the folder "X:\dir".
AttribsRequest RequestFor(const std::string& folder, const std::string& name, uint8_t attrib = 0) {
    AttribsRequest r;
    r.drive[0] = folder[0];
    CopyText(r.dir, folder.size() > 2 ? folder.c_str() + 2 : "\\");
    CopyText(r.name, name.c_str());
    r.attrib = attrib;
    return r;
}

// Runs the popup, handing it to `tick` every 30 ms of its modal loops (nested ones
// too) once it shows; its result.
INT_PTR RunPopup(AttribsRequest& request, const std::function<void(HWND)>& tick) {
    HWND popup = nullptr;
    g_tick = [&] {
        if (!popup) popup = ShownDialog(nullptr);
        if (popup) tick(popup);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
    const INT_PTR result = RunAttribsDialog(GetModuleHandleA(nullptr), nullptr, request);
    KillTimer(nullptr, timer);
    g_tick = nullptr;
    EXPECT_TRUE(popup);
    return result;
}

// `act` at the first tick only.
std::function<void(HWND)> Once(std::function<void(HWND)> act) {
    return [act, done = false](HWND popup) mutable {
        if (!done) act(popup);
        done = true;
    };
}

bool IconAlive(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return false;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
}

TEST(AttribsPopup, TheProgramsIconIsDestroyedWhenThePopupCloses) {
    const std::string dir = harness::scratchDir("attribs_dialog_icon");
    ASSERT_TRUE(CopyFileA((harness::binDir() + "\\tallo.exe").c_str(), (dir + "\\tool.exe").c_str(), FALSE));
    AttribsRequest request = RequestFor(dir, "tool.exe");
    HICON shown = nullptr;
    bool aliveWhileOpen = false;
    std::string program;
    RunPopup(request, Once([&](HWND popup) {
        shown = reinterpret_cast<HICON>(SendDlgItemMessageA(popup, IDC_ATTRIBS_ICON, STM_GETICON, 0, 0));
        aliveWhileOpen = IconAlive(shown);
        program = harness::windowText(GetDlgItem(popup, IDC_ATTRIBS_PROGRAM));
        PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(program, "tool.exe");
    ASSERT_TRUE(shown) << "the program's own icon is shown";
    EXPECT_TRUE(aliveWhileOpen);
    EXPECT_FALSE(IconAlive(shown)) << "it goes with the popup";
}

TEST(AttribsPopup, ViewAsksForTheFullPathAndRefusesOneThatDoesNotFit) {
    const std::string longDir = "Q:\\" + std::string(240, 'D');
    const struct {
        const char* folder;
        const char* name;
        const char* viewed;  // null: refused
    } cases[] = {
        {"Q:\\", "a.txt", "Q:\\a.txt"},
        {"Q:\\SUB\\DIR", "b.txt", "Q:\\SUB\\DIR\\b.txt"},
        {longDir.c_str(), "a_name_that_runs_past_the_limit.txt", nullptr},
    };
    for (const auto& c : cases) {
        g_viewed.clear();
        AttribsRequest request = RequestFor(c.folder, c.name);
        std::string refusal;
        // "View ...", then the refusal's message box, read and closed, then Esc.
        int ticks = 0;
        bool clicked = false, closing = false;
        RunPopup(request, [&](HWND popup) {
            if (!clicked) {
                clicked = true;
                PostMessageA(popup, WM_COMMAND, MAKEWPARAM(IDC_ATTRIBS_VIEW, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(popup, IDC_ATTRIBS_VIEW)));
            } else if (HWND box = ShownDialog(popup)) {
                refusal = harness::windowText(box);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            } else if (!closing && (!g_viewed.empty() || !refusal.empty() || ++ticks > 60)) {
                closing = true;
                PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
            }
        });
        if (c.viewed) {
            EXPECT_EQ(g_viewed, std::vector<std::string>{c.viewed}) << c.name;
            EXPECT_EQ(refusal, "") << c.name;
        } else {
            EXPECT_TRUE(g_viewed.empty()) << "never a cut path";
            EXPECT_EQ(refusal, "View") << "the refusal is shown";
        }
    }
}

TEST(AttribsPopup, TheResultSaysWhetherTheFileTookTheBoxes) {
    const std::string dir = harness::scratchDir("attribs_dialog_result");
    ASSERT_TRUE(harness::writeFile(dir + "\\here.txt", "x"));
    const struct {
        const char* name;
        bool toggleHidden;
        INT_PTR result;
        uint8_t attrib;  // the request's byte afterwards
        bool hiddenOnDisk;
    } cases[] = {
        {"here.txt", false, 0, 0x20, false},  // no change: nothing written
        {"here.txt", true, 1, 0x22, true},
        {"gone.txt", true, 0, 0x20, false},  // the file is not there: the byte stays
    };
    for (const auto& c : cases) {
        SetFileAttributesA((dir + "\\here.txt").c_str(), FILE_ATTRIBUTE_ARCHIVE);
        AttribsRequest request = RequestFor(dir, c.name, 0x20);
        const INT_PTR result = RunPopup(request, Once([&](HWND popup) {
            if (c.toggleHidden) SendDlgItemMessageA(popup, IDC_ATTRIB_HIDDEN, BM_CLICK, 0, 0);
            PostMessageA(popup, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(result, c.result) << c.name << " " << c.toggleHidden;
        EXPECT_EQ(request.attrib, c.attrib) << c.name << " " << c.toggleHidden;
        const DWORD onDisk = GetFileAttributesA((dir + "\\here.txt").c_str());
        EXPECT_EQ((onDisk & FILE_ATTRIBUTE_HIDDEN) != 0, c.hiddenOnDisk) << c.name << " " << c.toggleHidden;
    }
}

}  // namespace
