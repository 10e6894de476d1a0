// File operation speed against the platform's own calls, in one run, taken in
// turns, median of five rounds each:
//  1. one large file through the wib's copier (in pieces of one step each, as the
//     operation copies it) against CopyFileA of the same file; goal: at least 0.9
//     of CopyFileA's speed;
//  2. a tree of many small files copied through the real step machine (the work
//     step rules, NEXT and DO steps, the walk, no answers awaited) against a bare
//     recursive CopyFileA loop; goal: at most 1.3 times its time;
//  3. the delete of that tree the same way against a bare DeleteFileA loop; the same goal.
//
// Run under Wine from the repository root after building the suite:
//   bash wibs/core/bench/run_fileops_bench.sh
// The exe itself: wibs_fileops_bench.exe X:\folder [MiB of the large file]; the
// folder holds "big.bin" and the tree "tree" (made by the script, or here when missing).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_files.h"
#include "file_operation.h"
#include "win_guards.h"

namespace {

class QuietAsk : public FileAsk {
public:
    bool askYesNo(const char*, const char*, AskIcon) override { return true; }
    void tell(const char*, const char* text) override { std::printf("  told: %s\n", text); }
    void info(const char*) override {}
};

class QuietView : public OperationView {
public:
    void showMode(OpKind) override {}
    void showOverwrite() override {}
    void showSource(const char*) override {}
    void showTarget(const char*) override {}
    void progressStart(uint64_t) override {}
    void progressStep(uint64_t) override {}
    void progressEnd() override {}
    void finished(OpKind, uint64_t, uint64_t) override {}
};

int CountFiles(const std::string& dir) {
    int n = 0;
    WIN32_FIND_DATAA found;
    FindGuard search(FindFirstFileA((dir + "\\*").c_str(), &found));
    if (!search.valid()) return 0;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        n += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? CountFiles(dir + "\\" + name) : 1;
    } while (FindNextFileA(search.get(), &found));
    return n;
}

bool MakeTree(const std::string& root, int dirs, int perDir) {
    if (CountFiles(root) == dirs * perDir) return true;
    std::printf("making %s: %d directories of %d files\n", root.c_str(), dirs, perDir);
    CreateDirectoryA(root.c_str(), nullptr);
    std::string bytes(700, 'b');
    for (int d = 0; d < dirs; ++d) {
        // Ten directories at the top, the rest one level below them.
        const std::string dir = root + "\\g" + std::to_string(d % 10) + (d < 10 ? "" : "\\d" + std::to_string(d));
        CreateDirectoryA(dir.c_str(), nullptr);
        for (int f = 0; f < perDir; ++f) {
            HandleGuard h(CreateFileA((dir + "\\f" + std::to_string(f) + ".dat").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD put = 0;
            if (!h.valid() || !WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size() + f), &put, nullptr))
                return false;
        }
    }
    return true;
}

// --- The bare loops ------------------------------------------------------------

void BareCopyTree(const std::string& from, const std::string& to) {
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    FindGuard search(FindFirstFileA((from + "\\*").c_str(), &found));
    if (!search.valid()) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            BareCopyTree(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(search.get(), &found));
}

void BareDeleteTree(const std::string& dir) {
    {
        WIN32_FIND_DATAA found;
        FindGuard search(FindFirstFileA((dir + "\\*").c_str(), &found));
        if (search.valid()) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..") continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    BareDeleteTree(dir + "\\" + name);
                else
                    DeleteFileA((dir + "\\" + name).c_str());
            } while (FindNextFileA(search.get(), &found));
        }
    }
    RemoveDirectoryA(dir.c_str());
}

// --- Through the wib --------------------------------------------------------------

double WibCopyFile(const std::string& from, const std::string& to) {
    QuietAsk ask;
    FileCopy copy;
    const auto start = BenchClock::now();
    if (copy.begin(from.c_str(), to.c_str(), ask) != CopyState::Running) return -1;
    while (copy.step(40, ask) == CopyState::Running) {
    }
    const double ms = MillisSince(start);
    return copy.state() == CopyState::Done ? ms : -1;
}

// The loop's work steps, as the wib's message loop runs them when no message waits.
class OperationSink : public WorkStepSink {
public:
    OperationSink(FileOperation& op, FileAsk& ask, OperationView& view) : op_(op), ask_(ask), view_(view) {}
    void send(StepTarget target, unsigned message) override {
        if (target == StepTarget::List) op_.onStep(message, ask_, view_);
    }

private:
    FileOperation& op_;
    FileAsk& ask_;
    OperationView& view_;
};

// One operation on the single directory `name` of `dir` (with a trailing backslash).
double WibOperation(OpKind kind, const std::string& dir, const std::string& name, const std::string& into) {
    WorkFlags flags;
    WibsSettings settings;
    settings.confirmCopy = settings.confirmMove = settings.confirmDelete = settings.confirmDelDir = 0;
    settings.confirmOverwrite = settings.confirmOverNew = 0;
    FileOperation op(flags, settings);
    QuietAsk ask;
    QuietView view;
    OperationSink sink(op, ask, view);
    const auto start = BenchClock::now();
    if (!op.start(kind, {OpItem{name, true, 0}}, dir.c_str(), into.c_str(), ask, view)) return -1;
    while (flags.pending()) RunWorkStep(flags, StepContext{false, false, false}, sink);
    return MillisSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).size() < 3 || argv[1][1] != ':') {
        std::printf("usage: wibs_fileops_bench X:\\folder [MiB]\n");
        return 1;
    }
    const std::string base = argv[1];
    const uint64_t mib = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1024;
    const int kRounds = 5, kDirs = 200, kPerDir = 50;
    CreateDirectoryA(base.c_str(), nullptr);
    const std::string big = base + "\\big.bin", tree = base + "\\tree";
    if (!MakeBigFile(big, mib << 20) || !MakeTree(tree, kDirs, kPerDir)) {
        std::printf("could not make the files (error %lu)\n", GetLastError());
        return 1;
    }

    // 1. One large file.
    std::vector<double> platform, wib;
    const std::string copyA = base + "\\big.copyfilea", copyW = base + "\\big.wib";
    for (int round = 0; round < kRounds; ++round) {
        DeleteFileA(copyA.c_str());
        DeleteFileA(copyW.c_str());
        auto start = BenchClock::now();
        if (!CopyFileA(big.c_str(), copyA.c_str(), FALSE)) return 1;
        platform.push_back(MillisSince(start));
        DeleteFileA(copyA.c_str());
        const double ms = WibCopyFile(big, copyW);
        if (ms < 0) return 1;
        wib.push_back(ms);
        DeleteFileA(copyW.c_str());
        std::printf("round %d: CopyFileA %.0f ms, wib copy %.0f ms\n", round + 1, platform.back(), wib.back());
    }
    const double fileRatio = Median(platform) / Median(wib);
    std::printf("%llu MiB file: CopyFileA %.0f ms, wib %.0f ms (medians); speed ratio %.2f (goal >= 0.90)\n\n",
                static_cast<unsigned long long>(mib), Median(platform), Median(wib), fileRatio);

    // 2 and 3. The tree, copied and deleted.
    const int files = CountFiles(tree);
    std::vector<double> bareCopy, bareDelete, wibCopy, wibDelete;
    const std::string bareTarget = base + "\\bare", wibTarget = base + "\\wibdst";
    BareDeleteTree(bareTarget);
    BareDeleteTree(wibTarget);
    CreateDirectoryA(wibTarget.c_str(), nullptr);
    auto bare = [&] {
        auto start = BenchClock::now();
        BareCopyTree(tree, bareTarget);
        bareCopy.push_back(MillisSince(start));
        start = BenchClock::now();
        BareDeleteTree(bareTarget);
        bareDelete.push_back(MillisSince(start));
    };
    auto wibs = [&] {
        wibCopy.push_back(WibOperation(OpKind::Copy, base + "\\", "tree", wibTarget + "\\"));
        const int copied = CountFiles(wibTarget);
        wibDelete.push_back(WibOperation(OpKind::Delete, wibTarget + "\\", "tree", ""));
        if (copied == files && CountFiles(wibTarget) == 0) return true;
        std::printf("the wib copied %d of %d files, %d left after its delete\n", copied, files, CountFiles(wibTarget));
        return false;
    };
    for (int round = 0; round < kRounds; ++round) {
        // Each side goes first in every other round.
        if (round % 2 == 0) bare();
        if (!wibs()) return 1;
        if (round % 2 == 1) bare();
        std::printf("round %d: copy bare %.0f ms, wib %.0f ms; delete bare %.0f ms, wib %.0f ms\n", round + 1,
                    bareCopy.back(), wibCopy.back(), bareDelete.back(), wibDelete.back());
    }
    RemoveDirectoryA(wibTarget.c_str());
    std::printf("tree of %d files in %d directories (medians):\n", files, kDirs);
    std::printf("  copy:   bare %.0f ms, wib %.0f ms, ratio %.2f (goal <= 1.30)\n", Median(bareCopy), Median(wibCopy),
                Median(wibCopy) / Median(bareCopy));
    std::printf("  delete: bare %.0f ms, wib %.0f ms, ratio %.2f (goal <= 1.30)\n", Median(bareDelete),
                Median(wibDelete), Median(wibDelete) / Median(bareDelete));
    return 0;
}
