// Win32 has no free-resources call: the 16-bit heaps it reported on are gone.
// What runs out on Win32 is the session's handle tables, so the meter reports
// how much of those is free: the GDI and USER objects in use by every process
// we may look at (GetGuiResources), against the 65,536 handles a session's
// table holds. System resources are the lower of the two, as they were.
#include "measure.h"

#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <vector>

#include "meter_core.h"
#include "win_guards.h"

namespace {

constexpr uint64_t kSessionHandleLimit = 65536;

struct GuiCounts {
    uint64_t gdi = 0, user = 0;
};

GuiCounts SweepProcesses() {
    GuiCounts counts;
    std::vector<DWORD> pids(1024);
    DWORD bytes = 0;
    for (;;) {
        const DWORD cap = static_cast<DWORD>(pids.size() * sizeof(DWORD));
        if (!EnumProcesses(pids.data(), cap, &bytes)) return counts;
        if (bytes < cap) break;
        pids.resize(pids.size() * 2);
    }
    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HandleGuard process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pids[i]));
        if (!process.valid()) continue;
        counts.gdi += GetGuiResources(process.get(), GR_GDIOBJECTS);
        counts.user += GetGuiResources(process.get(), GR_USEROBJECTS);
    }
    return counts;
}

// Where GetGuiResources counts nothing (Wine answers 0 for every process), every
// sweep would open every process for the same empty answer. A first sweep in
// which no process holds a single object tells so, and the sweeping stops.
GuiCounts CountGuiObjects() {
    enum class Answers { Unknown, Yes, No };
    static Answers answers = Answers::Unknown;
    if (answers == Answers::No) return GuiCounts{};
    const GuiCounts counts = SweepProcesses();
    if (answers == Answers::Unknown) answers = counts.gdi != 0 || counts.user != 0 ? Answers::Yes : Answers::No;
    return counts;
}

}  // namespace

Readings MeasureSystem() {
    Readings r{};
    const GuiCounts counts = CountGuiObjects();
    r.gdi = FreePercent(counts.gdi, kSessionHandleLimit);
    r.user = FreePercent(counts.user, kSessionHandleLimit);
    r.system = r.gdi < r.user ? r.gdi : r.user;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) r.memory = status.ullAvailPhys;
    return r;
}
