// The suite module across real windows and a real second process (this test
// executable started again with --peer).
#include "suite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "harness.h"
#include "test_windows.h"
#include "win_guards.h"

using harness::TestWindow;
using harness::TestWindowOptions;

namespace {

// Walks the top-level windows from the top of the Z order until the process shows enough windows
// of the test class. A timeout is not reported: the caller gets what the last walk found, perhaps
// too few.
std::vector<HWND> WindowsOf(DWORD pid, size_t atLeast) {
    std::vector<HWND> found;
    harness::waitUntil([&] {
        // Each attempt starts over, or a window seen twice would be counted twice.
        found.clear();
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            char cls[64];
            if (owner == pid && GetClassNameA(w, cls, sizeof cls) && strcmp(cls, harness::kTestWindowClass) == 0)
                found.push_back(w);
        }
        return found.size() >= atLeast;
    });
    return found;
}

// A peer process with one test window per type.
class PeerProcess {
public:
    // The types are a comma-separated list and count is the number of its entries. A smaller count
    // could end the wait before the last window is up. The checks here can't be fatal, as a
    // constructor returns no value, so the tests assert the number of windows they need.
    explicit PeerProcess(const char* types, size_t count) {
        EXPECT_TRUE(harness::startPeer(process_, types));
        windows_ = WindowsOf(process_.pid(), count);
    }
    // The peer's windows of one type.
    std::vector<HWND> ofType(int32_t type) const {
        // Asks each window for its type by message, as the peer's state lies in another process.
        std::vector<HWND> picked;
        for (HWND w : windows_)
            if (harness::sendSuite(w, UMC_APP_TYPE) == type) picked.push_back(w);
        return picked;
    }

private:
    harness::Process process_;
    std::vector<HWND> windows_;
};

// Keeps the windows a test makes and destroys them when it ends, also when an ASSERT leaves the
// test early.
class Windows {
public:
    ~Windows() {
        for (HWND w : owned_) DestroyWindow(w);
    }
    TestWindow add(int32_t type, RECT rect, bool children = false, HWND owner = nullptr) {
        TestWindowOptions o;
        o.type = type;
        o.rect = rect;
        o.withChildren = children;
        o.owner = owner;
        TestWindow w = harness::createTestWindow(o);
        // An owner has to exist before the window it owns, so newest first gives the right order.
        // Destroying an owner takes its owned windows with it, and their handles in this list
        // would then be stale.
        owned_.insert(owned_.begin(), w.hwnd);  // owned windows go before their owners
        return w;
    }
    // A window that is not the suite's; with an owner, an overlapped (not popup) one.
    HWND addPlain(RECT r, HWND owner = nullptr) {
        // SS_NOTIFY makes the static control answer hit tests as a normal window; without it, it
        // reports itself as transparent and the point would go to whatever lies behind.
        const DWORD style = (owner ? WS_OVERLAPPED : WS_POPUP) | WS_VISIBLE | SS_NOTIFY;
        HWND w = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "plain", style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
        owned_.insert(owned_.begin(), w);
        return w;
    }

private:
    std::vector<HWND> owned_;
};

}  // namespace

// The rectangles don't overlap, so each point belongs to one window whatever the stacking order. A
// child may pass the drop up to its main window (a wib's list, a container's child), take it
// itself (a wib's bar), or have no target at all (the notes pad). Ownership counts as well: a
// plain window owned by a container leads to the container, while one owned by the meter leads
// nowhere.
TEST(DropTarget, FindsTheWindowThatTakesTheDrop) {
    SuiteRegister(nullptr);
    Windows ws;
    TestWindow wib = ws.add(APP_WIB, {40, 40, 240, 190}, true);
    TestWindow launcher = ws.add(APP_ZINDLE, {300, 40, 400, 90});
    TestWindow button = ws.add(APP_ZINDLE_BUTTON, {300, 250, 360, 310}, false, launcher.hwnd);
    ws.add(APP_MEMLA, {450, 40, 600, 190}, true);
    TestWindow meter = ws.add(APP_TALLO, {450, 250, 560, 310});
    TestWindow container = ws.add(APP_DROP_CONTAINER, {40, 350, 240, 500}, true);
    TestWindow trash = ws.add(APP_TRASH, {300, 350, 380, 420});
    TestWindow noDrop = ws.add(APP_NO_DROP, {450, 350, 530, 420});
    ws.addPlain({620, 350, 700, 420});
    ws.addPlain({620, 40, 700, 120}, container.hwnd);
    ws.addPlain({620, 200, 700, 280}, meter.hwnd);
    harness::pumpFor(200);

    struct Row {
        const char* what;
        POINT at;
        HWND expected;
    } rows[] = {
        {"a wib's list", {140, 150}, wib.hwnd},
        {"a wib's bar", {140, 50}, wib.bar},
        {"a launcher button", {330, 280}, button.hwnd},
        {"the launcher's main window", {350, 60}, nullptr},
        {"the notes pad's child", {520, 150}, nullptr},
        {"the notes pad's other child", {520, 50}, nullptr},
        {"the meter", {500, 280}, nullptr},
        {"a container's child", {140, 450}, container.hwnd},
        {"a trash", {340, 380}, trash.hwnd},
        {"a no-drop window", {490, 380}, noDrop.hwnd},
        {"a window that is not the suite's", {660, 380}, nullptr},
        {"a window owned by a container", {660, 80}, container.hwnd},
        {"a window owned by the meter", {660, 240}, nullptr},
    };
    for (const Row& row : rows) EXPECT_EQ(SuiteFindDropTarget(row.at), row.expected) << row.what;
}

// The peer opens two windows of type 1, the sender's type, and one each of types 7 and 6. A
// broadcast must therefore reach one window in this process and two in the other, once each, and
// pass over the sender and the other types.
TEST(Broadcast, ReachesEveryOtherWindowOfTheSendersType) {
    SuiteRegister(nullptr);
    PeerProcess peer("1,1,7,6", 4);
    Windows ws;
    TestWindow sender = ws.add(APP_WIB, {40, 40, 100, 100});
    TestWindow sameType = ws.add(APP_WIB, {120, 40, 180, 100});
    TestWindow notes = ws.add(APP_MEMLA, {200, 40, 260, 100});

    SuiteBroadcast(sender.hwnd, g_suiteMessage, UMC_SET_CONFIRM_COPY, 1);

    EXPECT_EQ(harness::receivedCount(sender.hwnd, UMC_SET_CONFIRM_COPY), 0) << "never the sender";
    EXPECT_EQ(harness::receivedCount(sameType.hwnd, UMC_SET_CONFIRM_COPY), 1);
    EXPECT_EQ(harness::receivedCount(notes.hwnd, UMC_SET_CONFIRM_COPY), 0);
    ASSERT_EQ(peer.ofType(APP_WIB).size(), 2u);
    // The peer's counts are kept in its own process, so each window is asked for its count by
    // message.
    for (HWND w : peer.ofType(APP_WIB)) EXPECT_EQ(harness::sendSuite(w, harness::kCodeCountReceived, 120), 1);
    for (int32_t other : {APP_TALLO, APP_MEMLA})
        for (HWND w : peer.ofType(other)) EXPECT_EQ(harness::sendSuite(w, harness::kCodeCountReceived, 120), 0);
}

// The block is made here and filled by the peer. Its size includes the terminator: with 4 bytes,
// "c:\peer" comes back as the three characters "c:\".
TEST(SharedBlock, ReceiverInAnotherProcessWritesWhatTheSenderReads) {
    SuiteRegister(nullptr);
    PeerProcess peer("1", 1);
    ASSERT_EQ(peer.ofType(APP_WIB).size(), 1u);
    HWND wib = peer.ofType(APP_WIB)[0];

    int32_t answer = 0;
    EXPECT_EQ(harness::sendSuiteBlock(wib, UMC_GET_DROP_DIR, kPathBlockSize, "", &answer), "c:\\peer");
    EXPECT_NE(answer, 0) << "103 answers the block's token";
    // Too small a block: cut and still terminated.
    EXPECT_EQ(harness::sendSuiteBlock(wib, UMC_GET_DROP_DIR, 4, "zzzz"), "c:\\");
}

// Builds the blocks by hand, since the faulty headers are the point: the magic at offset 0, the
// size at offset 4 and the data from offset 8. Each row breaks one field; the second claims 1 MiB
// in a mapping made for 72 bytes.
TEST(SharedBlock, ReceiverRefusesABlockWithAWrongHeaderOrSize) {
    SuiteRegister(nullptr);
    PeerProcess peer("1", 1);
    ASSERT_EQ(peer.ofType(APP_WIB).size(), 1u);
    HWND wib = peer.ofType(APP_WIB)[0];

    struct Row {
        const char* what;
        uint32_t magic, claimedSize, mappingSize;
    } rows[] = {
        {"wrong magic", 0x12345678, 64, 8 + 64},
        {"size beyond the mapping", kSharedMagic, 1u << 20, 8 + 64},
        {"size of zero", kSharedMagic, 0, 8 + 64},
    };
    uint32_t token = 0x5eed0000;
    for (const Row& row : rows) {
        char name[80];
        // The receiver is given the token alone and has to find the mapping by name, so this
        // format must match the one it uses: token 0x5eed0001 ends the name with "5eed0001".
        // Counting up gives each row a name of its own.
        snprintf(name, sizeof name, "Local\\UM_COMMAND_FOR_WIBS_ETC.%08lx", static_cast<unsigned long>(++token));
        HandleGuard mapping(
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, row.mappingSize, name));
        ASSERT_TRUE(mapping.valid());
        auto* bytes = static_cast<uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
        ASSERT_NE(bytes, nullptr);
        memcpy(bytes, &row.magic, 4);
        memcpy(bytes + 4, &row.claimedSize, 4);
        // The filler makes a write visible: the first data byte must still be Z after the receiver
        // has answered 0.
        memset(bytes + 8, 'Z', 64);
        EXPECT_EQ(harness::sendSuite(wib, UMC_GET_DROP_DIR, token), 0) << row.what;
        EXPECT_EQ(bytes[8], 'Z') << row.what << ": the block was written";
        UnmapViewOfFile(bytes);
    }
    EXPECT_EQ(harness::sendSuite(wib, UMC_GET_DROP_DIR, 0x0badf00d), 0) << "a token with no block";
}

TEST(SharedBlock, AnEmptyBlockIsRefusedWhateverMinimumTheReceiverAsks) {
    // A block of size 0 can still be created and has a token; it is the view that turns it down,
    // even for a minimum of 0.
    SharedBlock empty(0);
    ASSERT_TRUE(empty);
    for (uint32_t minSize : {0u, 1u, kPathBlockSize}) {
        SharedView view(empty.token(), minSize);
        EXPECT_FALSE(view.ok()) << "minimum " << minSize;
        EXPECT_EQ(view.size(), 0u) << "minimum " << minSize;
        view.writeText("written past an empty block");  // refused, so it writes nothing
        // Starts with a character in it, to show that a refused view still empties the reader's
        // buffer.
        char text[8] = "x";
        view.readText(text, sizeof text);
        EXPECT_STREQ(text, "") << "minimum " << minSize;
    }
    SharedBlock one(1);
    SharedView view(one.token(), 0);
    ASSERT_TRUE(view.ok());
    view.writeText("abc");
    EXPECT_EQ(one.data()[0], '\0') << "a one-byte block holds the terminator only";
}

// -1 is a real answer here, so its sign has to survive the trip between processes.
TEST(SharedBlock, MinusOneAnswerArrivesAsMinusOne) {
    SuiteRegister(nullptr);
    PeerProcess peer("1", 1);
    ASSERT_EQ(peer.ofType(APP_WIB).size(), 1u);
    HWND wib = peer.ofType(APP_WIB)[0];
    EXPECT_EQ(harness::sendSuite(wib, UMC_GET_HILITE), -1);
    // Compares the full width of LRESULT: in a 64-bit build, a 32-bit answer widened without its
    // sign would arrive as 4294967295.
    EXPECT_EQ(SendMessageA(wib, g_suiteMessage, UMC_GET_HILITE, 0), static_cast<LRESULT>(-1));
}

// Each cap includes the terminator: with caps of 4 and 3, "peer.exe" is cut to "pee" and "-x 1 -y
// 2" to "-x".
TEST(RestartRecord, ReceiverFillsTheHostsBuffersWithinTheirCaps) {
    SuiteRegister(nullptr);
    PeerProcess peer("1", 1);
    ASSERT_EQ(peer.ofType(APP_WIB).size(), 1u);
    HWND wib = peer.ofType(APP_WIB)[0];

    RestartRecordBlock full;
    ASSERT_TRUE(full);
    harness::sendSuite(wib, UMC_DESCRIBE, full.token());
    EXPECT_EQ(full.program(), "peer.exe");
    EXPECT_EQ(full.arguments(), "-x 1 -y 2");
    EXPECT_EQ(full.third(), "");
    EXPECT_EQ(full.head().left, 600);
    EXPECT_EQ(full.head().top, 400);

    RestartRecordBlock tight(4, 3, 0);
    harness::sendSuite(wib, UMC_DESCRIBE, tight.token());
    EXPECT_EQ(tight.program(), "pee");
    EXPECT_EQ(tight.arguments(), "-x");

    // Caps that claim more than the block holds: nothing is written.
    SharedBlock lying(sizeof(RestartRecordHead) + 8);
    auto* head = reinterpret_cast<RestartRecordHead*>(lying.data());
    // The two caps claim 520 bytes where 8 follow the head. The position must stay 0 too, so the
    // receiver has to check the caps before it fills in anything.
    head->programCap = 260;
    head->argumentsCap = 260;
    harness::sendSuite(wib, UMC_DESCRIBE, lying.token());
    EXPECT_EQ(lying.data()[sizeof(RestartRecordHead)], '\0');
    EXPECT_EQ(head->left, 0);
}

int main(int argc, char** argv) {
    // Comes before the test framework starts: in the second process this call does the peer's work
    // and supplies the exit code, so no tests run there.
    if (int code = 0; harness::runPeerIfAsked(argc, argv, &code)) return code;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
