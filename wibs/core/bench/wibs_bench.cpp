// Listing speed: ScanDirectory + sortLists against a bare FindFirstFileA loop
// that stores and sorts the same entries, on one folder of many files, in one run.
//
// Run under Wine (one command, from the repository root, after building the suite):
//   bash wibs/core/bench/run_bench.sh [count]
// The exe itself: wibs_bench.exe [count] [X:\folder]; count defaults to 100000, the
// folder to %TEMP%\wibs_bench, filled with empty files when it holds fewer (kept for
// the next run). The goal is a ratio of at most 1.2.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bare_listing.h"
#include "dir_scan.h"
#include "win_guards.h"

namespace {

int CountFiles(const std::string& dir) {
    WIN32_FIND_DATAA found;
    FindGuard search(FindFirstFileA((dir + "\\*.*").c_str(), &found));
    if (!search.valid()) return 0;
    int n = 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    } while (FindNextFileA(search.get(), &found));
    return n;
}

bool Fill(const std::string& dir, int count) {
    CreateDirectoryA(dir.c_str(), nullptr);
    static const char* kExt[] = {"txt", "exe", "c", "h", "doc", "bin", ""};
    for (int i = 0; i < count; ++i) {
        char name[MAX_PATH];
        // Scrambled order so the sort has work to do; a few names without extension.
        unsigned k = static_cast<unsigned>(i) * 2654435761u;
        const char* ext = kExt[i % 7];
        std::snprintf(name, sizeof name, "%s\\F%08X%s%s", dir.c_str(), k, *ext ? "." : "", ext);
        HandleGuard f(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f.valid()) {
            std::printf("cannot create %s (error %lu)\n", name, GetLastError());
            return false;
        }
        if (i % 10000 == 9999) std::printf("  created %d files\n", i + 1);
    }
    return true;
}

size_t BareLoop(const std::string& dir) {
    BareListing listing;
    return listing.scan(dir);
}

size_t WibListing(const std::string& dir, EntryLists& lists, int sortKey) {
    std::string drive = dir.substr(0, 1);
    std::string path = dir.substr(2);
    ScanResult r = ScanDirectory(lists, drive.c_str(), path.c_str(), 1, "*.*");
    if (!r.ok()) std::printf("scan failed: error %lu\n", r.error);
    lists.sortLists(sortKey);
    return static_cast<size_t>(lists.totalCount());
}

template <typename F>
double Millis(F&& f, size_t& entries) {
    auto start = std::chrono::steady_clock::now();
    entries = f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::string dir;
    if (argc > 2) {
        dir = argv[2];
    } else {
        char temp[MAX_PATH];
        DWORD n = GetTempPathA(sizeof temp, temp);
        if (n == 0 || n >= sizeof temp) return 1;
        dir = std::string(temp) + "wibs_bench";
    }
    if (count < 1 || dir.size() < 3 || dir[1] != ':') {
        std::printf("usage: wibs_bench [count] [X:\\folder]\n");
        return 1;
    }
    int have = CountFiles(dir);
    if (have < count) {
        std::printf("filling %s with %d files\n", dir.c_str(), count);
        if (!Fill(dir, count)) return 1;
    }
    std::printf("folder %s, %d files\n", dir.c_str(), CountFiles(dir));

    // Rounds taken in turns, so both sides see the same machine; medians of the rounds' ratios.
    const int kRounds = 7;
    std::vector<double> bareMs, byName, byExt;
    size_t bareEntries = 0, wibEntries = 0;
    EntryLists lists;
    BareLoop(dir);  // warm the caches for both
    for (int round = 0; round < kRounds; ++round) {
        double bare = Millis([&] { return BareLoop(dir); }, bareEntries);
        double name = Millis([&] { return WibListing(dir, lists, kSortName); }, wibEntries);
        double ext = Millis([&] { return WibListing(dir, lists, kSortExtension); }, wibEntries);
        std::printf("round %d: bare loop %.1f ms, scan + sort by name %.1f ms, by extension %.1f ms\n", round + 1, bare,
                    name, ext);
        bareMs.push_back(bare);
        byName.push_back(name / bare);
        byExt.push_back(ext / bare);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("entries: bare %zu (with . and ..), wib %zu\n", bareEntries, wibEntries);
    std::printf("bare loop (sorted by name): median %.1f ms\n", median(bareMs));
    std::printf("scan + sort by name: median ratio %.2f (goal <= 1.20)\n", median(byName));
    std::printf("scan + sort by extension: median ratio %.2f\n", median(byExt));
    return 0;
}
