// The shared window and dialog boundary: state made from the create
// parameters, freed at the end, and no exception reaching Windows.
#include "window_plumbing.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "app_plumbing.h"
#include "suite_facts.h"

namespace {

// Each test that checks these sets them to zero first, as states made by earlier tests in the
// process count here too.
int g_made = 0, g_freed = 0;

// A negative value throws before g_made goes up. No destructor runs for an object whose
// constructor threw, so a refused state counts as neither made nor freed.
struct Counted {
    explicit Counted(const CREATESTRUCTA& cs) : value(cs.lpCreateParams ? *static_cast<int*>(cs.lpCreateParams) : 0) {
        if (value < 0) throw std::runtime_error("refused");
        ++g_made;
    }
    ~Counted() { ++g_freed; }
    int value;
    bool sawNcDestroy = false;
};

constexpr UINT kAskValue = WM_APP + 1;
constexpr UINT kThrow = WM_APP + 2;

LRESULT Counted_Dispatch(Counted& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kAskValue: return s.value;
    case kThrow: throw std::runtime_error("handler failed");
    case WM_NCDESTROY: s.sawNcDestroy = true; return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// State type and handler are template arguments, which leaves a plain WNDPROC for the class to be
// registered with.
LRESULT CALLBACK COUNTEDPROC(HWND h, UINT m, WPARAM w, LPARAM l) {
    return StateWindowProc<Counted, Counted_Dispatch>(h, m, w, l);
}

// The pointer travels as lpCreateParams, where Counted reads the number and copies it. The static
// registers the class on the first call only, so every test can call this.
HWND MakeWindow(int* value) {
    static const bool registered =
        RegisterWindowClass(GetModuleHandleA(nullptr), WindowClassSpec{"PlumbingTest", COUNTEDPROC});
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "PlumbingTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                           value);
}

TEST(WindowPlumbing, StateComesFromTheCreateParametersAndIsFreedOnce) {
    g_made = g_freed = 0;
    int value = 42;
    HWND w = MakeWindow(&value);
    ASSERT_TRUE(w);
    EXPECT_EQ(SendMessageA(w, kAskValue, 0, 0), 42);
    ASSERT_NE(WindowStateOf<Counted>(w), nullptr);
    DestroyWindow(w);
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(g_freed, 1);
}

TEST(WindowPlumbing, AStateThatCannotBeMadeFailsTheCreation) {
    g_made = g_freed = 0;
    int refused = -1;
    EXPECT_EQ(MakeWindow(&refused), nullptr);
    EXPECT_EQ(g_made, 0);
}

TEST(WindowPlumbing, AnExceptionInAHandlerStopsAtTheBoundary) {
    int value = 7;
    HWND w = MakeWindow(&value);
    ASSERT_TRUE(w);
    // The throwing handler must come out as a plain 0 result.
    EXPECT_EQ(SendMessageA(w, kThrow, 0, 0), 0);
    EXPECT_EQ(SendMessageA(w, kAskValue, 0, 0), 7);  // still alive, state intact
    DestroyWindow(w);
}

TEST(WindowPlumbing, SecondRegistrationOfAClassInOneProcessIsSuccess) {
    WindowClassSpec spec{"PlumbingTwice", COUNTEDPROC};
    EXPECT_TRUE(RegisterWindowClass(GetModuleHandleA(nullptr), spec));
    // Windows itself refuses a class name registered twice by one module, so the wrapper has to
    // count that refusal as success.
    EXPECT_TRUE(RegisterWindowClass(GetModuleHandleA(nullptr), spec));
}

// --- Dialogs, from an in-memory template ---------------------------------------------

struct DialogRecord {
    // The parameter given to DialogBoxIndirectParamA arrives here; a null one makes the
    // constructor throw.
    explicit DialogRecord(LPARAM p) : out(reinterpret_cast<int*>(p)) {
        if (!out) throw std::runtime_error("no result slot");
    }
    ~DialogRecord() { ++g_freed; }
    int* out;
};

INT_PTR Record_Dispatch(DialogRecord& d, HWND dlg, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        *d.out = 5;
        // Posted, not sent: the command is handled only after WM_INITDIALOG has returned, so the
        // state has to last from one message to the next.
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        EndDialog(dlg, 9);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK RECORDDLGPROC(HWND d, UINT m, WPARAM w, LPARAM l) {
    return StateDialogProc<DialogRecord, Record_Dispatch>(d, m, w, l);
}

INT_PTR RunDialog(int* out) {
    // A dialog template must be aligned to four bytes. The zero words behind the header stand for
    // no menu, the default dialog class and an empty title, and a zero item count means no
    // controls.
    alignas(4) WORD buffer[32]{};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
    t->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t->cx = 50;
    t->cy = 30;
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t, nullptr, RECORDDLGPROC, reinterpret_cast<LPARAM>(out));
}

TEST(DialogPlumbing, StateLivesFromInitDialogToTheEnd) {
    g_freed = 0;
    int out = 0;
    // The 9 comes from EndDialog, the 5 from WM_INITDIALOG through the pointer.
    EXPECT_EQ(RunDialog(&out), 9);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(g_freed, 1);
}

TEST(DialogPlumbing, AStateThatCannotBeMadeEndsTheModalBoxWithMinusOne) {
    g_freed = 0;
    EXPECT_EQ(RunDialog(nullptr), -1);
    // The constructor threw, so there was no record to free.
    EXPECT_EQ(g_freed, 0);
}

TEST(SuiteFacts, CopyTextTerminatesAndSaysWhetherItAllFitted) {
    char four[4];
    EXPECT_TRUE(CopyText(four, "abc"));
    EXPECT_STREQ(four, "abc");
    // Four chars hold three letters and the terminator, so "abcd" is cut to "abc".
    EXPECT_FALSE(CopyText(four, "abcd"));
    EXPECT_STREQ(four, "abc");
    EXPECT_TRUE(CopyText(four, nullptr));
    EXPECT_STREQ(four, "");
    // With no room even for the terminator, the answer must be false.
    EXPECT_FALSE(CopyText(four, 0, "x"));
}

}  // namespace
