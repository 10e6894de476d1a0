/*
 * Fakes suite programs: every window made here has a heap record of configured answers, and its
 * window procedure replies to the suite message from that record while counting and logging what
 * arrives. The record travels in through the creation parameter, is kept in the window's user data
 * and dies with the window, so lookups by handle work only while the window lives. Tests create
 * windows directly and read back counts or the log, while a peer process creates a row of them and
 * pumps messages until the last is gone.
 */
#include "test_windows.h"

#include <cstring>
#include <map>

#include "suite.h"

namespace harness {
namespace {

// Owned by its window: allocated in createTestWindow, reached through GWLP_USERDATA and deleted on
// WM_NCDESTROY.
struct TestState {
    TestWindowOptions options;
    HWND list = nullptr;
    std::map<uint16_t, int> received;
    std::vector<ReceivedMessage> log;
};

// Count queries are left out along with type queries, so calling receivedCount in mid-test does
// not disturb the log.
void logMessage(TestState* st, WPARAM code, LPARAM lParam) {
    if (code == UMC_APP_TYPE || code == kCodeCountReceived) return;
    ReceivedMessage m{static_cast<uint16_t>(code), lParam};
    if (code == UMC_SET_FONT) {
        // Copied while the message is handled, since the log keeps only lParam and the sender may
        // release the block once its send returns.
        SharedView block(lParam, sizeof(LOGFONTA));
        if (block.ok()) {
            memcpy(&m.font, block.data(), sizeof m.font);
            m.fontRead = true;
        }
    }
    st->log.push_back(m);
}

int g_liveTestWindows = 0;
// Set only by runPeer; in a test process, closing the last window must not post WM_QUIT into the
// test's own message loop.
bool g_quitWhenNone = false;

TestState* stateOf(HWND hwnd) { return reinterpret_cast<TestState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

LRESULT onSuite(TestState* st, WPARAM code, LPARAM lParam) {
    // Counted before the switch, so codes without a case count too, and a count query about
    // kCodeCountReceived includes itself.
    ++st->received[static_cast<uint16_t>(code)];
    logMessage(st, code, lParam);
    switch (code) {
    case UMC_APP_TYPE: return st->options.type;
    case UMC_GET_LIST_WINDOW: return reinterpret_cast<LRESULT>(st->list);
    case UMC_GET_DROP_DIR: {
        SharedView block(lParam);
        if (!block.ok()) return 0;
        block.writeText(st->options.dropDir.c_str());
        return lParam;
    }
    case UMC_GET_HILITE: return -1;
    case UMC_PING: return 1;
    case UMC_GET_ICON_POS: return SuitePackPoint(POINT{st->options.rect.left, st->options.rect.top});
    case UMC_IS_ICON_AT: {
        const POINT p = SuiteUnpackPoint(lParam);
        return p.x == st->options.rect.left && p.y == st->options.rect.top;
    }
    case UMC_DESCRIBE: {
        SharedView block(lParam);
        RestartRecord record;
        if (!RestartRecordOpen(block, &record)) return 0;
        RestartRecordSet(record.program, record.programCap, st->options.describeProgram.c_str());
        RestartRecordSet(record.arguments, record.argumentsCap, st->options.describeArguments.c_str());
        RestartRecordSet(record.third, record.thirdCap, "");
        // The right and bottom fields stay as the sender filled them.
        record.head->left = static_cast<int16_t>(st->options.rect.left);
        record.head->top = static_cast<int16_t>(st->options.rect.top);
        return 0;
    }
    case kCodeCountReceived: {
        auto it = st->received.find(static_cast<uint16_t>(lParam));
        return it == st->received.end() ? 0 : it->second;
    }
    }
    return 0;
}

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TestState* st = stateOf(hwnd);
    // Messages before WM_NCCREATE find no state and go to DefWindowProcA. WM_NCCREATE goes there
    // too, because its nonzero answer lets the creation continue.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        ++g_liveTestWindows;
    } else if (msg == WM_NCDESTROY) {
        delete st;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        if (--g_liveTestWindows == 0 && g_quitWhenNone) PostQuitMessage(0);
    } else if (st && g_suiteMessage && msg == g_suiteMessage) {
        return onSuite(st, wParam, lParam);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void registerTestClass() {
    static bool done = false;
    if (done) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kTestWindowClass;
    RegisterClassA(&wc);
    done = true;
}

}  // namespace

TestWindow createTestWindow(const TestWindowOptions& options) {
    if (g_suiteMessage == 0) SuiteRegister(nullptr);
    registerTestClass();
    auto* st = new TestState{options, nullptr, {}, {}};
    const RECT& r = options.rect;
    TestWindow w;
    w.hwnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kTestWindowClass, "test", WS_POPUP | WS_VISIBLE, r.left,
                             r.top, r.right - r.left, r.bottom - r.top, options.owner, nullptr,
                             GetModuleHandleA(nullptr), st);
    if (!w.hwnd) return w;
    if (options.withChildren) {
        const int width = r.right - r.left, height = r.bottom - r.top;
        // The bar across the top, the list below it.
        w.bar = CreateWindowExA(0, "STATIC", "bar", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, width, height / 3, w.hwnd,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
        // The list takes the rounding remainder: a height of 100 gives a bar of 33 and a list of
        // 67. SS_NOTIFY makes both children take mouse input instead of passing it through to the
        // parent.
        w.list = CreateWindowExA(0, "STATIC", "list", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, height / 3, width,
                                 height - height / 3, w.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        st->list = w.list;
    }
    UpdateWindow(w.hwnd);
    return w;
}

int receivedCount(HWND testWindow, uint16_t code) {
    return static_cast<int>(SendMessageA(testWindow, g_suiteMessage, kCodeCountReceived, code));
}

// Follows the pointer stored in the window, so the window must belong to this process. The result
// is a copy that later messages do not change.
std::vector<ReceivedMessage> receivedLog(HWND testWindow) {
    TestState* st = stateOf(testWindow);
    return st ? st->log : std::vector<ReceivedMessage>{};
}

void clearReceivedLog(HWND testWindow) {
    if (TestState* st = stateOf(testWindow)) st->log.clear();
}

// "1,1,7" puts windows at x 600, 670 and 740. An empty entry between commas becomes type 0, while
// a trailing comma adds no window.
int runPeer(const std::string& types) {
    g_quitWhenNone = true;
    int x = 600;
    size_t start = 0;
    while (start < types.size()) {
        size_t comma = types.find(',', start);
        if (comma == std::string::npos) comma = types.size();
        TestWindowOptions o;
        o.type = atoi(types.substr(start, comma - start).c_str());
        o.rect = RECT{x, 400, x + 60, 460};
        x += 70;
        createTestWindow(o);
        start = comma + 1;
    }
    // With no window there is nothing to post WM_QUIT, and the loop below would wait forever.
    if (g_liveTestWindows == 0) return 2;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace harness
