/*
 * Counts GDI objects by overwriting entries in the running executable's import address table, so
 * that its calls land in small functions that call the real one and then note the result. A table
 * of routes ties each function name to its counter and to the place where the real address is
 * kept. The constructor of a count clears the shared tally and installs the routes, and the
 * destructor puts the addresses back. Calls made by other modules use their own import tables and
 * are not seen.
 */
#include "gdi_count.h"

#include <cstring>
#include <set>

namespace harness {

namespace {

// One count at a time, for the thread that draws.
struct Tally {
    bool active = false;
    long made = 0;
    std::set<HGDIOBJ> live;
};
Tally g_tally;

// A null result is a failed creation and is not counted.
void Made(const void* object) {
    if (!g_tally.active || !object) return;
    ++g_tally.made;
    g_tally.live.insert(const_cast<HGDIOBJ>(object));
}

void Deleted(HGDIOBJ object) {
    // A handle made before the count began is not in the set, so erasing it changes nothing and
    // live() counts only objects made since.
    if (g_tally.active) g_tally.live.erase(object);
}

// A counting stand-in for one creating call, with the real one kept.
template <int Id, typename Fn>
struct Creator;
// Id gives each routed function its own real pointer. CreateRectRgn and CreateEllipticRgn have the
// same signature, so without it they would share one, and one would call the other.
template <int Id, typename R, typename... A>
struct Creator<Id, R(WINAPI*)(A...)> {
    static inline R(WINAPI* real)(A...) = nullptr;
    static R WINAPI Call(A... args) {
        R made = real(args...);
        Made(made);
        return made;
    }
};

// And one for a deleting call.
template <int Id, typename Fn>
struct Deleter;
template <int Id, typename H>
struct Deleter<Id, BOOL(WINAPI*)(H)> {
    static inline BOOL(WINAPI* real)(H) = nullptr;
    static BOOL WINAPI Call(H object) {
        const BOOL ok = real(object);
        // A refused delete leaves the object alive, so it stays in the set.
        if (ok) Deleted(object);
        return ok;
    }
};

struct Route {
    const char* name;
    void* counted;
    void** real;
    void** slot = nullptr;  // the import address entry, while routed
};

template <template <int, typename> class Kind, int Id, typename Fn>
Route RouteOf(const char* name) {
    return Route{name, reinterpret_cast<void*>(&Kind<Id, Fn>::Call), reinterpret_cast<void**>(&Kind<Id, Fn>::real)};
}
#define SUITE_ROUTE(kind, id, fn) RouteOf<kind, id, decltype(&fn)>(#fn)
#define SUITE_CREATOR(id, fn) SUITE_ROUTE(Creator, id, fn)

Route g_routes[] = {
    SUITE_CREATOR(0, CreatePen),           SUITE_CREATOR(1, CreatePenIndirect),
    SUITE_CREATOR(2, ExtCreatePen),        SUITE_CREATOR(3, CreateSolidBrush),
    SUITE_CREATOR(4, CreateBrushIndirect), SUITE_CREATOR(5, CreateHatchBrush),
    SUITE_CREATOR(6, CreatePatternBrush),  SUITE_CREATOR(7, CreateFontA),
    SUITE_CREATOR(8, CreateFontIndirectA), SUITE_CREATOR(9, CreateFontIndirectW),
    SUITE_CREATOR(10, CreateBitmap),       SUITE_CREATOR(11, CreateCompatibleBitmap),
    SUITE_CREATOR(12, CreateDIBSection),   SUITE_CREATOR(13, CreateDIBitmap),
    SUITE_CREATOR(14, CreateRectRgn),      SUITE_CREATOR(15, CreateRectRgnIndirect),
    SUITE_CREATOR(16, CreateEllipticRgn),  SUITE_CREATOR(17, CreateRoundRectRgn),
    SUITE_CREATOR(18, CreatePolygonRgn),   SUITE_CREATOR(19, CreateCompatibleDC),
    SUITE_ROUTE(Deleter, 0, DeleteObject), SUITE_ROUTE(Deleter, 1, DeleteDC),
};

#undef SUITE_CREATOR
#undef SUITE_ROUTE

bool WriteSlot(void** slot, void* value) {
    DWORD old = 0;
    // The page of the import table may be read-only, so it is made writable for the store and then
    // given its old protection back.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, old, &old);
    return true;
}

// Routes this executable's imports from gdi32 through the counters; false
// when it has none of them.
bool RouteImports() {
    // A module handle is the address the image is loaded at; the offsets in its headers count from
    // there.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return false;
    bool any = false;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); desc->Name; ++desc) {
        if (_stricmp(reinterpret_cast<const char*>(base + desc->Name), "gdi32.dll") != 0) continue;
        // The names are read from this table, because the loader has overwritten the one at
        // FirstThunk with addresses. The two run in parallel, entry for entry.
        if (!desc->OriginalFirstThunk) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (Route& r : g_routes) {
                if (strcmp(reinterpret_cast<const char*>(byName->Name), r.name) != 0) continue;
                auto** slot = reinterpret_cast<void**>(&slots->u1.Function);
                *r.real = *slot;
                // The real address is stored before the slot changes, so the counter has something
                // to call from its first use.
                if (WriteSlot(slot, r.counted)) {
                    r.slot = slot;
                    any = true;
                }
            }
        }
    }
    return any;
}

void RestoreImports() {
    for (Route& r : g_routes) {
        // A null slot marks a route that was not installed; clearing it makes a second restore do
        // nothing.
        if (r.slot) WriteSlot(r.slot, *r.real);
        r.slot = nullptr;
    }
}

}  // namespace

GdiObjectCount::GdiObjectCount() {
    // A second count leaves installed_ false, so its destructor does not take away the routes of
    // the first.
    if (g_tally.active) return;  // one count at a time
    g_tally = Tally{};
    installed_ = RouteImports();
    g_tally.active = installed_;
    if (!installed_) RestoreImports();
}

GdiObjectCount::~GdiObjectCount() {
    if (!installed_) return;
    RestoreImports();
    g_tally = Tally{};
}

long GdiObjectCount::made() const { return installed_ ? g_tally.made : 0; }
long GdiObjectCount::live() const { return installed_ ? static_cast<long>(g_tally.live.size()) : 0; }

}  // namespace harness
