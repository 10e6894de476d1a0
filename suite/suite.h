// The suite messaging module: registration, drop-target search, shared blocks
// and broadcast to peers. Linked into every program that speaks the suite message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "suite_codes.h"

// The registered message number; 0 until SuiteRegister succeeds (sends then
// go out as message 0, which nobody treats as a command).
extern UINT g_suiteMessage;

// Handed to SUBSPACELIST during a broadcast.
struct PeerCallRecord {
    HWND sender;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int32_t senderType;
};

// Registers the suite message; returns the host window ("kiv") or 0.
HWND SuiteRegister(HWND window);

// The window under a screen point that can take a drop, or 0.
HWND SuiteFindDropTarget(POINT screen);

// Sends the suite message and returns its 32-bit answer sign-extended.
int32_t SuiteSend(HWND window, uint16_t code, LPARAM lParam);

// The application type of a window (code 114); 0 for anything else.
int32_t SuiteAppType(HWND window);

// Delivers message/wParam/lParam to every other top-level window whose type
// equals that of `window`.
void SuiteBroadcast(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" BOOL CALLBACK SUBSPACELIST(HWND candidate, LPARAM record);

// Packs a screen point as the suite message carries it: x low word, y high word.
inline LPARAM SuitePackPoint(POINT p) {
    return static_cast<LPARAM>(static_cast<uint32_t>((static_cast<uint16_t>(p.y) << 16) | static_cast<uint16_t>(p.x)));
}
inline POINT SuiteUnpackPoint(LPARAM l) {
    return POINT{static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)};
}

// --- Shared blocks, sender side ---------------------------------------------
// A zero-filled block of `size` data bytes in a named mapping; null on failure.
void* SuiteAllocShared(uint32_t size);
// Frees a block of SuiteAllocShared; null is ignored.
void SuiteFreeShared(void* data);
// The token that travels in lParam for a block of SuiteAllocShared (0 if unknown).
LPARAM SuiteSharedToken(const void* data);

// Owns one block for the length of an exchange.
class SharedBlock {
public:
    explicit SharedBlock(uint32_t size) : data_(static_cast<char*>(SuiteAllocShared(size))), size_(data_ ? size : 0) {}
    ~SharedBlock() { SuiteFreeShared(data_); }
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    explicit operator bool() const { return data_ != nullptr; }
    char* data() const { return data_; }
    uint32_t size() const { return size_; }
    LPARAM token() const { return SuiteSharedToken(data_); }
    // Copies text in, always terminated, cut to the block.
    void setText(const char* text);

private:
    char* data_;
    uint32_t size_;
};

// --- Shared blocks, receiving side ------------------------------------------
// Opens the block named by a token for the length of one handler. Checks the
// header and the mapping's real extent; ok() is false for anything wrong, and
// for an empty block even with a minSize of 0.
class SharedView {
public:
    explicit SharedView(LPARAM token, uint32_t minSize = 1);
    ~SharedView();
    SharedView(const SharedView&) = delete;
    SharedView& operator=(const SharedView&) = delete;

    bool ok() const { return data_ != nullptr; }
    char* data() const { return data_; }
    uint32_t size() const { return size_; }
    // Copies the block's text into dst (cap bytes), terminated even when the block is not.
    void readText(char* dst, size_t cap) const;
    // Writes text into the block, cut to size - 1 and terminated.
    void writeText(const char* text) const;

private:
    HANDLE mapping_ = nullptr;
    void* view_ = nullptr;
    char* data_ = nullptr;
    uint32_t size_ = 0;
};

// --- The describe record (code 111) -----------------------------------------
// The record as a receiver sees it: buffers inside the block, caps checked.
struct RestartRecord {
    char* program;  // null when its cap is 0
    uint16_t programCap;
    char* arguments;
    uint16_t argumentsCap;
    char* third;
    uint16_t thirdCap;
    RestartRecordHead* head;  // position fields live here
};

// Lays a record over an open block; false when the caps do not fit the block.
bool RestartRecordOpen(const SharedView& block, RestartRecord* out);
// Writes text into one of the record's buffers (no-op for a null buffer).
void RestartRecordSet(char* buffer, uint16_t cap, const char* text);

// The answer of one program's window to code 111: its place, held to 16 bits,
// and when the record has a program buffer the program's full path (left
// empty when it does not fit: a cut path would start something else), with
// empty arguments and third string. A token that names no record is let be.
void RestartRecordDescribe(LPARAM token, const RECT& place);

// Sender side: a block laid out for the given caps.
class RestartRecordBlock {
public:
    RestartRecordBlock(uint16_t programCap = kHostProgramCap, uint16_t argumentsCap = kHostArgumentsCap,
                       uint16_t thirdCap = kHostThirdCap);
    explicit operator bool() const { return static_cast<bool>(block_); }
    LPARAM token() const { return block_.token(); }
    const RestartRecordHead& head() const { return *reinterpret_cast<const RestartRecordHead*>(block_.data()); }
    // The texts a receiver wrote, bounded by their caps even when unterminated.
    std::string program() const { return text(0); }
    std::string arguments() const { return text(1); }
    std::string third() const { return text(2); }

private:
    std::string text(int which) const;
    uint16_t caps_[3];
    SharedBlock block_;
};
