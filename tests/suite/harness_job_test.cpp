// A test that is killed, as the test runner kills one at its time limit, takes the
// programs it started with it, so that the next test does not meet them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "harness.h"

namespace {

// Run as the killed test: starts the meter, then ends at once without any clean-up.
// The exit code carries the meter's process id back.
int RunAndDie() {
    harness::Process meter;
    if (!meter.start("tallo.exe") || !meter.waitWindow("tallo")) return 0;
    TerminateProcess(GetCurrentProcess(), meter.pid());
    return 0;
}

TEST(HarnessJob, AKilledTestLeavesNoProgramRunning) {
    harness::Process test;
    ASSERT_TRUE(test.startPath(harness::selfPath(), "--run-and-die"));
    DWORD meterPid = 0;
    ASSERT_TRUE(test.waitExit(20000, &meterPid));
    ASSERT_NE(meterPid, 0u) << "the meter did not come up";
    HANDLE meter = OpenProcess(SYNCHRONIZE, FALSE, meterPid);
    if (!meter) return;  // already gone and its id released
    const DWORD wait = WaitForSingleObject(meter, 10000);
    CloseHandle(meter);
    EXPECT_EQ(wait, WAIT_OBJECT_0) << "the meter outlived the test that started it";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "--run-and-die") == 0) return RunAndDie();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
