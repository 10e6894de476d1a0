// Start-up and idle cost against bare windows, in one run: a wib from its
// process start to its painted icon form, and the meter's idle CPU, each as the
// median of the ratios of pairs measured in turn.
//
//   suite_start_bench.exe rounds
// Run by wibs/bench/run_bench.sh.
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

// Process start to the first wait for input, which comes after the first paint.
double TimeStart(const char* exe, const std::string& args, const char* windowClass, Program& program) {
    const double start = NowMs();
    if (!program.start(exe, args) || !program.waitIdle()) return -1;
    const double took = NowMs() - start;
    return program.waitWindow(windowClass, 5000) ? took : -1;
}

bool HasModule(DWORD pid, const char* dll) {
    HandleGuard snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    if (!snapshot.valid()) return false;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot.get(), &module); more; more = Module32Next(snapshot.get(), &module))
        if (lstrcmpiA(module.szModule, dll) == 0) return true;
    return false;
}

void BenchStart(int rounds) {
    std::vector<double> wib, bare, ratio;
    bool shell = false, dialogs = false;
    for (int i = 0; i < rounds; ++i) {
        Program w, b;
        double tw, tb;
        if (i % 2 == 0) {
            tw = TimeStart("wibs.exe", "-x 100 -y 50 C:\\", "Wibs", w);
            tb = TimeStart("bare_window.exe", "", "BareWindow", b);
        } else {
            tb = TimeStart("bare_window.exe", "", "BareWindow", b);
            tw = TimeStart("wibs.exe", "-x 100 -y 50 C:\\", "Wibs", w);
        }
        if (tw < 0 || tb < 0) {
            std::printf("  round %d: a program did not come up\n", i + 1);
            continue;
        }
        shell = shell || HasModule(w.pid(), "shell32.dll");
        dialogs = dialogs || HasModule(w.pid(), "comdlg32.dll");
        wib.push_back(tw);
        bare.push_back(tb);
        ratio.push_back(tw / tb);
    }
    std::printf("start to painted icon form: wib %.1f ms, bare window %.1f ms; ratio %s; goal <= 1.20\n", Median(wib),
                Median(bare), RatioText(ratio).c_str());
    std::printf("  loaded at start-up: shell32 %s, comdlg32 %s\n", shell ? "yes" : "no", dialogs ? "yes" : "no");
}

// Under Wine the times of other processes read as this one's, so the idle cost
// is taken as what each timer message costs, at the meter's 30 a minute.
void BenchMeter(int rounds) {
    Program meter, bare;
    HWND m = meter.start("tallo.exe", "") ? meter.waitWindow("tallo") : nullptr;
    HWND b = bare.start("bare_window.exe", "timer") ? bare.waitWindow("BareWindow") : nullptr;
    if (!m || !b) {
        std::printf("the meter or the bare timer window did not come up\n");
        return;
    }
    PumpFor(3000);  // past the first ticks

    // One tick each, in turn: what a timer message costs the program, painting included.
    std::vector<double> tickMeter, tickBare, ratio;
    for (int i = 0; i < rounds * 10; ++i) {
        double tm, tb;
        if (i % 2 == 0) {
            tm = TimeSend(m, WM_TIMER, 100, 0);
            tb = TimeSend(b, WM_TIMER, kBareTimer, 0);
        } else {
            tb = TimeSend(b, WM_TIMER, kBareTimer, 0);
            tm = TimeSend(m, WM_TIMER, 100, 0);
        }
        tickMeter.push_back(tm);
        tickBare.push_back(tb);
        ratio.push_back(tm / std::max(tb, 1e-3));
    }
    std::printf("meter timer tick (measure + repaint): meter %.3f ms, bare %.3f ms; ratio %s\n", Median(tickMeter),
                Median(tickBare), RatioText(ratio).c_str());
    std::printf("  at 30 ticks a minute: meter %.1f ms, bare %.1f ms of work per minute; goal <= 1.50\n",
                30 * Median(tickMeter), 30 * Median(tickBare));

}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Program host;
    if (!host.start("kiv.exe", "") || !host.waitWindow("kiv")) {
        std::printf("the host did not start\n");
        return 1;
    }
    {
        Program warm;  // the first start of each pays for the disk cache
        TimeStart("wibs.exe", "-x 100 -y 50 C:\\", "Wibs", warm);
        Program warmBare;
        TimeStart("bare_window.exe", "", "BareWindow", warmBare);
    }
    BenchStart(rounds);
    BenchMeter(rounds);
    return 0;
}
