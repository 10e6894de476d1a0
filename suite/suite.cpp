/*
 * Lets separate programs talk through one registered window message and pass larger data in named
 * shared memory. SuiteRegister has to run first, because every send uses the number it stores in
 * g_suiteMessage. A sender allocates a block, puts its 32-bit token in lParam and frees the block
 * after the exchange; the receiver rebuilds the mapping's name from the token and checks the
 * header before touching the data. Drop-target search and broadcast both rest on asking windows
 * for their application type. The describe record is a further layout laid over such a block.
 */
#include "suite.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "suite_facts.h"

UINT g_suiteMessage = 0;

HWND SuiteRegister(HWND /*window*/) {
    g_suiteMessage = RegisterWindowMessageA(kSuiteMessageName);
    if (g_suiteMessage == 0) return nullptr;
    // A null result only means that no host window was found; the message number stays registered
    // and peers can still be reached.
    return FindWindowA(kHostClass, nullptr);
}

int32_t SuiteSend(HWND window, uint16_t code, LPARAM lParam) {
    // A hung peer must not hang the asker: give up on it instead.
    DWORD_PTR result = 0;
    // Failure and timeout (5000 ms) also give 0, so callers cannot tell them from a peer that
    // answered 0.
    if (!SendMessageTimeoutA(window, g_suiteMessage, code, lParam, SMTO_ABORTIFHUNG, 5000, &result)) return 0;
    // Only the low 32 bits count, so an answer of 0xFFFFFFFF comes out as -1 whatever the upper
    // half holds.
    return static_cast<int32_t>(static_cast<uint32_t>(result));
}

int32_t SuiteAppType(HWND window) {
    if (!window || g_suiteMessage == 0) return APP_NONE;
    return SuiteSend(window, UMC_APP_TYPE, 0);
}

HWND SuiteFindDropTarget(POINT screen) {
    HWND under = WindowFromPoint(screen);
    if (!under) return nullptr;
    int32_t type = SuiteAppType(under);
    // Types 1 to 5 end the search at this window; 0 and 6 to 8 go on to the parent or owner.
    if (type >= APP_WIB && type <= APP_NO_DROP) return under;

    // A child's parent; for a top-level window its owner.
    HWND parent = (GetWindowLongPtrA(under, GWL_STYLE) & WS_CHILD) ? GetParent(under) : GetWindow(under, GW_OWNER);
    if (!parent) return nullptr;
    switch (SuiteAppType(parent)) {
    case APP_WIB: {
        // Over the wib's list the wib takes the drop; over its other children
        // (button bar, info bar) the child itself, which answers type 0.
        HWND list = reinterpret_cast<HWND>(static_cast<INT_PTR>(SuiteSend(parent, UMC_GET_LIST_WINDOW, 0)));
        // A failed send gives a null list, which never equals the window under the point, so the
        // child is returned then.
        return list == under ? parent : under;
    }
    case APP_DROP_CONTAINER: return parent;
    default: return nullptr;
    }
}

extern "C" BOOL CALLBACK SUBSPACELIST(HWND candidate, LPARAM param) {
    const auto* record = reinterpret_cast<const PeerCallRecord*>(param);
    // TRUE keeps the enumeration going; FALSE would end the broadcast at this window.
    if (candidate == record->sender) return TRUE;
    if (SuiteAppType(candidate) == record->senderType)
        SendMessageA(candidate, record->message, record->wParam, record->lParam);
    return TRUE;
}

void SuiteBroadcast(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PeerCallRecord record{window, message, wParam, lParam, SuiteAppType(window)};
    EnumWindows(SUBSPACELIST, reinterpret_cast<LPARAM>(&record));
}

// --- Shared blocks ------------------------------------------------------------

namespace {

// data points just past the header, not at the start of the view. The open mapping handle lets a
// receiver find the block by name.
struct LiveBlock {
    char* data;
    HANDLE mapping;
    uint32_t token;
};
// Blocks of this process that are out on an exchange. There are one or two at a time.
std::vector<LiveBlock> g_liveBlocks;

// Both sides must build the same name: token 0x2A ends in ".0000002a". The result takes 39 bytes
// with its terminator.
void sharedName(uint32_t token, char* name, size_t cap) {
    snprintf(name, cap, "Local\\%s.%08lx", kSuiteMessageName, static_cast<unsigned long>(token));
}

uint32_t nextToken() {
    static uint32_t seed = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
    seed = seed * 1664525u + 1013904223u;
    // 0 is kept free because it means "no token" to SuiteSharedToken and SharedView.
    return seed ? seed : 1;
}

}  // namespace

void* SuiteAllocShared(uint32_t size) {
    // At this limit the total with the 8-byte header is 0x7FFFFFF8, so the cast to DWORD below
    // loses nothing.
    if (size > 0x7FFFFFF0u) return nullptr;
    const uint64_t total = uint64_t{sizeof(SharedBlockHeader)} + size;
    for (int attempt = 0; attempt < 16; ++attempt) {
        uint32_t token = nextToken();
        char name[64];
        sharedName(token, name, sizeof name);
        HANDLE mapping =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(total), name);
        if (!mapping) return nullptr;
        // Creating a name that exists succeeds and opens the other block, so only the last error
        // tells them apart. It must be read before another call changes it; a new token is then
        // tried, up to 16 times.
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(mapping);
            continue;
        }
        auto* header = static_cast<SharedBlockHeader*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (!header) {
            CloseHandle(mapping);
            return nullptr;
        }
        header->magic = kSharedMagic;  // a fresh mapping is zero-filled already
        header->size = size;
        char* data = reinterpret_cast<char*>(header + 1);
        g_liveBlocks.push_back({data, mapping, token});
        return data;
    }
    return nullptr;
}

void SuiteFreeShared(void* data) {
    if (!data) return;
    for (auto it = g_liveBlocks.begin(); it != g_liveBlocks.end(); ++it) {
        if (it->data == data) {
            // Unmapping needs the view's base address, which lies one header before the data.
            UnmapViewOfFile(it->data - sizeof(SharedBlockHeader));
            CloseHandle(it->mapping);
            g_liveBlocks.erase(it);
            return;
        }
    }
}

LPARAM SuiteSharedToken(const void* data) {
    for (const LiveBlock& b : g_liveBlocks)
        if (b.data == data) return static_cast<LPARAM>(b.token);
    return 0;
}

void SharedBlock::setText(const char* text) {
    // With a size of 0, size_ - 1 would wrap round and the limit would be lost.
    if (!data_ || size_ == 0) return;
    size_t n = strnlen(text, size_ - 1);
    memcpy(data_, text, n);
    data_[n] = '\0';
}

// data_ is set last, so ok() holds only after every check passed. Early returns may leave the
// mapping or view open, and the destructor releases them.
SharedView::SharedView(LPARAM token, uint32_t minSize) {
    const uint32_t t = static_cast<uint32_t>(token);
    // A token is a zero-extended 32-bit value; an lParam with higher bits set is refused instead
    // of being cut to some other token.
    if (t == 0 || static_cast<LPARAM>(t) != token) return;
    char name[64];
    sharedName(t, name, sizeof name);
    mapping_ = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    if (!mapping_) return;
    view_ = MapViewOfFile(mapping_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
    if (!view_) return;
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(view_, &info, sizeof info) || info.RegionSize < sizeof(SharedBlockHeader)) return;
    const auto* header = static_cast<const SharedBlockHeader*>(view_);
    // The header must be ours and must not claim more than the mapping holds. An
    // empty block is refused whatever the caller asked for: it has no room for a terminator.
    if (header->magic != kSharedMagic) return;
    if (header->size == 0 || header->size < minSize) return;
    // The region is measured in whole pages, so this bounds the claim by mapped memory, not by the
    // size requested. The 64-bit sum cannot wrap.
    if (uint64_t{header->size} + sizeof(SharedBlockHeader) > info.RegionSize) return;
    size_ = header->size;
    data_ = static_cast<char*>(view_) + sizeof(SharedBlockHeader);
}

SharedView::~SharedView() {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
}

void SharedView::readText(char* dst, size_t cap) const {
    if (cap == 0) return;
    size_t n = ok() ? strnlen(data_, size_) : 0;
    if (n >= cap) n = cap - 1;
    memcpy(dst, data_ ? data_ : "", n);
    dst[n] = '\0';
}

void SharedView::writeText(const char* text) const {
    if (!ok()) return;
    size_t n = strnlen(text, size_ - 1);
    // memmove allows text to point into this same block.
    memmove(data_, text, n);
    data_[n] = '\0';
}

// --- The describe record ------------------------------------------------------

bool RestartRecordOpen(const SharedView& block, RestartRecord* out) {
    if (!block.ok() || block.size() < sizeof(RestartRecordHead)) return false;
    auto* head = reinterpret_cast<RestartRecordHead*>(block.data());
    // With the host's caps this is 16 + 260 + 260 + 80 = 616 bytes.
    const uint64_t need = uint64_t{sizeof(RestartRecordHead)} + head->programCap + head->argumentsCap + head->thirdCap;
    if (need > block.size()) return false;
    char* p = block.data() + sizeof(RestartRecordHead);
    out->head = head;
    out->programCap = head->programCap;
    out->program = head->programCap ? p : nullptr;
    p += head->programCap;
    out->argumentsCap = head->argumentsCap;
    out->arguments = head->argumentsCap ? p : nullptr;
    p += head->argumentsCap;
    out->thirdCap = head->thirdCap;
    out->third = head->thirdCap ? p : nullptr;
    return true;
}

void RestartRecordSet(char* buffer, uint16_t cap, const char* text) {
    if (!buffer || cap == 0) return;
    size_t n = strnlen(text, cap - 1u);
    memcpy(buffer, text, n);
    buffer[n] = '\0';
}

void RestartRecordDescribe(LPARAM token, const RECT& place) {
    if (!token) return;
    SharedView block(token, sizeof(RestartRecordHead));
    RestartRecord record{};
    if (!RestartRecordOpen(block, &record)) return;
    // A coordinate of 40000 is stored as 32767 instead of wrapping to a negative number.
    auto clamp = [](LONG v) { return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); };
    record.head->left = clamp(place.left);
    record.head->top = clamp(place.top);
    record.head->right = clamp(place.right);
    record.head->bottom = clamp(place.bottom);
    if (!record.program) return;
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A cut path returns n equal to the buffer size, and n must stay below the cap to leave room
    // for the terminator.
    const bool fits = n > 0 && n < sizeof path && n < record.programCap;
    RestartRecordSet(record.program, record.programCap, fits ? path : "");
    RestartRecordSet(record.arguments, record.argumentsCap, "");
    RestartRecordSet(record.third, record.thirdCap, "");
}

// The block starts zero-filled, so texts the receiver never writes read back as empty.
RestartRecordBlock::RestartRecordBlock(uint16_t programCap, uint16_t argumentsCap, uint16_t thirdCap)
    : caps_{programCap, argumentsCap, thirdCap},
      block_(sizeof(RestartRecordHead) + uint32_t{programCap} + argumentsCap + thirdCap) {
    if (!block_) return;
    auto* head = reinterpret_cast<RestartRecordHead*>(block_.data());
    head->programCap = programCap;
    head->argumentsCap = argumentsCap;
    head->thirdCap = thirdCap;
}

std::string RestartRecordBlock::text(int which) const {
    if (!block_) return {};
    // Use our own caps: the receiver may have scribbled over the head.
    const char* p = block_.data() + sizeof(RestartRecordHead);
    // With the default caps, the texts start at offsets 16, 276 and 536 of the block's data.
    for (int i = 0; i < which; ++i) p += caps_[i];
    return std::string(p, strnlen(p, caps_[which]));
}
