// Small suite windows of the tests' own, standing in for programs that are
// not under test: they answer the type query and record what reaches them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

inline constexpr char kTestWindowClass[] = "SuiteTestWindow";
// Private code: "how many times did code <lParam> reach you?"
inline constexpr uint16_t kCodeCountReceived = 9001;

struct TestWindowOptions {
    int32_t type = 0;
    RECT rect{0, 0, 120, 90};
    bool withChildren = false;  // a list child (answered by 101) and a bar child
    HWND owner = nullptr;
    std::string dropDir = "c:\\peer";          // written by 103
    std::string describeProgram = "peer.exe";  // written by 111
    std::string describeArguments = "-x 1 -y 2";
};

struct TestWindow {
    HWND hwnd = nullptr;
    HWND list = nullptr;  // children when withChildren
    HWND bar = nullptr;
};

// Creates a visible, topmost test window in this process.
TestWindow createTestWindow(const TestWindowOptions& options);
// How often a code reached a test window of this process.
int receivedCount(HWND testWindow, uint16_t code);

// One suite message that reached a test window, in the order they came.
struct ReceivedMessage {
    uint16_t code;
    LPARAM lParam;
    // Code 127: the LOGFONTA in its block, when the block held a whole one.
    bool fontRead = false;
    LOGFONTA font{};
};
// Every suite message but the type query that reached a test window of this process.
std::vector<ReceivedMessage> receivedLog(HWND testWindow);
void clearReceivedLog(HWND testWindow);

// Runs as a peer process: one test window per type in `types` (e.g. "1,1,7"),
// until all of them are closed. Returns the exit code.
int runPeer(const std::string& types);

}  // namespace harness
