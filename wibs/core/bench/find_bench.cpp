// File find against a bare recursive FindFirstFileA walk of the same tree, in one
// run, taken in turns, median of the ratios of five pairs: the find runs through
// the real step machine, as the wib's message loop drives it while no message
// waits (the work step rules, one UM_FIND_NEXT and one file per step, the find's
// own walk, lower-casing, splitting and matching), with a pattern that matches
// nothing; the dialog and the wib it would show a match in are left out. Goal: at
// most 1.3 times the bare walk. Then the same search in a running wib, from its
// "&Find" button to the end, where its message loop looks for input before every
// step (needs the host stand-in and a display; left out without them).
//
// Run with the other benchmarks, which make the tree (2,000 directories of 50
// files) from the shell:
//   bash wibs/bench/run_bench.sh
// The exe itself: wibs_find_bench.exe X:\tree [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "file_find.h"
#include "wibs_ids.h"
#include "win_guards.h"

namespace {

// Every file below dir, counted; directories are entered where the search meets them.
int BareWalk(const std::string& dir) {
    int files = 0;
    WIN32_FIND_DATAA found;
    FindGuard search(FindFirstFileA((dir + "\\*.*").c_str(), &found));
    if (!search.valid()) return 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (found.cFileName[0] == '.' &&
                (found.cFileName[1] == '\0' || (found.cFileName[1] == '.' && found.cFileName[2] == '\0')))
                continue;
            files += BareWalk(dir + "\\" + found.cFileName);
        } else {
            ++files;
        }
    } while (FindNextFileA(search.get(), &found));
    return files;
}

// The dialog's side of the search: nothing to draw, the steps counted.
class CountingView : public FindView {
public:
    int matches = 0, ends = 0;
    void enableButtons(bool, bool, bool) override {}
    void focusSpec() override {}
    void showFound(const char*) override {}
    void endBeep() override { ++ends; }
    void matchBeep() override { ++matches; }
    void showMatch(const char*, const char*) override {}
};

// The loop's work steps: UM_FIND_NEXT to the find, as the file list takes it.
class FindSink : public WorkStepSink {
public:
    FindSink(FileFind& find, WorkFlags& flags, FindView& view) : find_(find), flags_(flags), view_(view) {}
    void send(StepTarget target, unsigned message) override {
        if (target == StepTarget::List && message == UM_FIND_NEXT) {
            NextFind(find_, flags_, view_);
            ++steps;
        }
    }
    long steps = 0;

private:
    FileFind& find_;
    WorkFlags& flags_;
    FindView& view_;
};

// "&Find" on the tree: the start, its first step, then the loop's steps until the end.
double WibFind(const std::string& root, long* steps) {
    WorkFlags flags;
    FileFind find;
    CountingView view;
    FindSink sink(find, flags, view);
    const StepContext context{true, false, false};
    const double start = NowMs();
    if (!StartFind(find, flags, root.c_str(), "*.zzq", view)) return -1;
    sink.send(StepTarget::List, UM_FIND_NEXT);
    while (flags.pending()) RunWorkStep(flags, context, sink);
    const double ms = NowMs() - start;
    *steps = sink.steps;
    return view.ends == 1 && view.matches == 0 ? ms : -1;
}

// A running wib's find over root: "&Find" pressed, then the time until the walk ends
// ("Set &Dir" enabled again). Negative when the wib could not be driven.
class RunningFind {
public:
    bool start(const std::string& root) {
        if (!host_.start("kiv.exe", "") || !host_.waitWindow("kiv")) return false;
        if (!wib_.start("wibs.exe", "-x 10 -y 10 -l 10 -t 10 -r 400 -b 400 \"" + root + "\"")) return false;
        HWND main = wib_.waitWindow("Wibs");
        if (!main) return false;
        PostMessageA(main, WM_COMMAND, 910, 0);
        for (double end = NowMs() + 20000; !dlg_ && NowMs() < end; Sleep(20)) dlg_ = FindDialogOf(wib_.pid());
        if (!dlg_) return false;
        SetDlgItemTextA(dlg_, 601, root.c_str());
        SetDlgItemTextA(dlg_, 602, "*.zzq");
        return true;
    }
    double time() const {
        HWND setDir = GetDlgItem(dlg_, 605);
        const double start = NowMs();
        // Posted, as a click is: the wib's loop learns of its work from the messages it takes.
        PostMessageA(dlg_, WM_COMMAND, 603, 0);
        while (IsWindowEnabled(setDir)) Sleep(0);
        while (!IsWindowEnabled(setDir)) Sleep(1);
        return NowMs() - start;
    }

private:
    static HWND FindDialogOf(DWORD pid) {
        for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", "File Find"); w;
             w = FindWindowExA(nullptr, w, "#32770", "File Find")) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == pid) return w;
        }
        return nullptr;
    }
    Program host_, wib_;
    HWND dlg_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).size() < 3 || argv[1][1] != ':') {
        std::printf("usage: wibs_find_bench X:\\tree [rounds]\n");
        return 1;
    }
    const std::string root = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int files = BareWalk(root);  // also brings the tree into the cache
    if (files == 0) {
        std::printf("no files below %s\n", root.c_str());
        return 1;
    }
    std::vector<double> bare, wib, ratios;
    long steps = 0;
    for (int round = 0; round < rounds; ++round) {
        auto bareRound = [&] {
            const double start = NowMs();
            const int n = BareWalk(root);
            bare.push_back(NowMs() - start);
            return n == files;
        };
        // Each side goes first in every other round.
        if (round % 2 == 0 && !bareRound()) return 1;
        const double ms = WibFind(root, &steps);
        if (ms < 0 || steps != files + 1) {
            std::printf("the find took %ld steps for %d files\n", steps, files);
            return 1;
        }
        wib.push_back(ms);
        if (round % 2 == 1 && !bareRound()) return 1;
        ratios.push_back(wib.back() / bare.back());
        std::printf("round %d: bare walk %.0f ms, find %.0f ms (%.2f)\n", round + 1, bare.back(), wib.back(),
                    ratios.back());
    }
    std::printf("find over %d files, a pattern that matches nothing, %ld steps (medians):\n", files, steps);
    std::printf("  bare walk %.0f ms, find %.0f ms, ratio %.2f (goal <= 1.30)\n", Median(bare), Median(wib),
                Median(ratios));

    RunningFind running;
    if (!running.start(root)) {
        std::printf("the running wib could not be driven: no host stand-in or no display?\n");
        return 0;
    }
    std::vector<double> shown, bareAgain, runningRatios;
    for (int round = 0; round < rounds; ++round) {
        const double start = NowMs();
        BareWalk(root);
        bareAgain.push_back(NowMs() - start);
        shown.push_back(running.time());
        runningRatios.push_back(shown.back() / bareAgain.back());
        std::printf("round %d: bare walk %.0f ms, running wib %.0f ms (%.2f)\n", round + 1, bareAgain.back(),
                    shown.back(), runningRatios.back());
    }
    std::printf("the same find in a running wib (medians): bare walk %.0f ms, wib %.0f ms, ratio %.2f\n",
                Median(bareAgain), Median(shown), Median(runningRatios));
    return 0;
}
