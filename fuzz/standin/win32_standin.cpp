// The calls of <windows.h> that the fuzz build links: named mappings in the
// heap, each exactly its asked size, and no windows at all.
#include "win32_standin.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "windows.h"

namespace {

// Declared ahead because the name table points to it, while its destructor below uses the table.
struct Mapping;
// By name while any handle or view holds them, as the platform keeps them.
std::map<std::string, std::weak_ptr<Mapping>> g_named;

struct Mapping {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::string name;
    ~Mapping() {
        // Its name goes with it, unless a newer mapping took the name already.
        auto it = g_named.find(name);
        // The strong count is already zero while the destructor runs, so a live entry under this
        // name belongs to a successor.
        if (it != g_named.end() && it->second.expired()) g_named.erase(it);
    }
};
// Keyed by base address. Defined after g_named so that at exit the views go first, while ~Mapping
// can still search the names.
std::map<const void*, std::shared_ptr<Mapping>> g_views;
DWORD g_lastError = 0;

struct MappingHandle {
    std::shared_ptr<Mapping> mapping;
};

std::shared_ptr<Mapping> Named(LPCSTR name) {
    if (!name) return nullptr;
    auto it = g_named.find(name);
    if (it == g_named.end()) return nullptr;
    std::shared_ptr<Mapping> m = it->second.lock();
    if (!m) g_named.erase(it);
    return m;
}

std::shared_ptr<Mapping> NewMapping(LPCSTR name, size_t size) {
    auto m = std::make_shared<Mapping>();
    // Zeroed by the trailing (). A size of 0 still gets one byte, though the recorded size stays
    // 0.
    m->bytes.reset(new char[size ? size : 1]());
    m->size = size;
    if (name) {
        m->name = name;
        g_named[name] = m;
    }
    return m;
}

HANDLE HandleOf(std::shared_ptr<Mapping> m) { return new MappingHandle{std::move(m)}; }

}  // namespace

void StandinPutMapping(const char* name, const uint8_t* bytes, size_t size) {
    // Held by one view that is never unmapped until the next input replaces it.
    static std::shared_ptr<Mapping> held;
    // With the same name again, the new mapping takes the entry before the assignment releases the
    // old one.
    held = NewMapping(name, size);
    if (size) memcpy(held->bytes.get(), bytes, size);
}

// Counts mapped base addresses, so an open handle without a view adds nothing.
size_t StandinLiveMappings() { return g_views.size(); }

HANDLE CreateFileMappingA(HANDLE, void*, DWORD, DWORD sizeHigh, DWORD sizeLow, LPCSTR name) {
    // An existing mapping keeps its own size and the asked one is ignored; a null name never
    // matches, so it makes a new block.
    if (std::shared_ptr<Mapping> existing = Named(name)) {
        g_lastError = ERROR_ALREADY_EXISTS;
        return HandleOf(existing);
    }
    g_lastError = 0;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined; high 1 and low 0
    // ask for 4294967296 bytes.
    return HandleOf(NewMapping(name, (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow));
}

HANDLE OpenFileMappingA(DWORD, BOOL, LPCSTR name) {
    std::shared_ptr<Mapping> m = Named(name);
    g_lastError = m ? 0 : 2;
    return m ? HandleOf(m) : nullptr;
}

void* MapViewOfFile(HANDLE mapping, DWORD, DWORD, DWORD, SIZE_T) {
    if (!mapping) return nullptr;
    const std::shared_ptr<Mapping>& m = static_cast<MappingHandle*>(mapping)->mapping;
    // The view shares ownership, so the block outlives CloseHandle. Mapping it twice gives the
    // same address and one entry, which a single unmap removes.
    g_views[m->bytes.get()] = m;
    return m->bytes.get();
}

BOOL UnmapViewOfFile(const void* view) { return g_views.erase(view) ? TRUE : FALSE; }

SIZE_T VirtualQuery(const void* address, MEMORY_BASIC_INFORMATION* info, SIZE_T length) {
    auto it = g_views.find(address);
    if (it == g_views.end() || length < sizeof *info) return 0;
    *info = MEMORY_BASIC_INFORMATION{};
    info->BaseAddress = const_cast<void*>(address);
    info->RegionSize = it->second->size;
    return sizeof *info;
}

BOOL CloseHandle(HANDLE handle) {
    // Drops only this handle's share; the handle must come from HandleOf.
    delete static_cast<MappingHandle*>(handle);
    return TRUE;
}

DWORD GetLastError() { return g_lastError; }
DWORD GetCurrentProcessId() { return 4242; }
DWORD GetTickCount() { return 1000; }

DWORD GetModuleFileNameA(HMODULE, char* path, DWORD size) {
    static const char kPath[] = "C:\\suite\\fuzz.exe";
    if (size == 0) return 0;
    // Leaves room for the terminator: the path has 17 characters, so a size of 10 copies 9 and
    // returns 9.
    const DWORD n = sizeof kPath - 1 < size ? sizeof kPath - 1 : size - 1;
    for (DWORD i = 0; i < n; ++i) path[i] = kPath[i];
    path[n] = '\0';
    return n;
}

UINT RegisterWindowMessageA(LPCSTR) { return 0xC100; }
HWND FindWindowA(LPCSTR, LPCSTR) { return nullptr; }
LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT SendMessageTimeoutA(HWND, UINT, WPARAM, LPARAM, UINT, UINT, DWORD_PTR* result) {
    if (result) *result = 0;
    return 0;
}
HWND WindowFromPoint(POINT) { return nullptr; }
LONG_PTR GetWindowLongPtrA(HWND, int) { return 0; }
HWND GetParent(HWND) { return nullptr; }
HWND GetWindow(HWND, UINT) { return nullptr; }
BOOL EnumWindows(WNDENUMPROC, LPARAM) { return TRUE; }
