// A real wib against the bare lister, on folders of many files, in one run:
// the listing, a one-column scroll with colours off and on, a Shift range over
// the whole list, and the memory each listed entry holds. Every figure is the
// median of the ratios of pairs measured in turn.
//
//   wibs_list_bench.exe rounds folder...
// Run by wibs/bench/run_bench.sh, which makes the folders (each with 100
// directories, so the wib's own hit test tells where its cells lie).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bare_listing.h"
#include "bench_support.h"
#include "dir_scan.h"
#include "list_colours.h"
#include "suite.h"

namespace {

// The wib is opened with this list area and FindGeometry scans no wider than kClientWidth. The
// bare lister gets its own window size from BenchFolder.
constexpr int kClientWidth = 640, kClientHeight = 700;

// One margin serves both directions, so point() adds it to x and to y alike and aims at the middle
// of a cell. With margin 2 and cells of 120 x 16, point(0, 1) is x = 2 + 60 = 62 and y = 2 + 16 +
// 8 = 26. Columns and rows count from the cells shown, so after a scroll the same point hits
// another entry.
struct Geometry {
    int margin = 0, cellWidth = 0, cellHeight = 0, rows = 0;
    // More than one row is required because the Shift range starts on row 1 of the first column.
    bool found() const { return cellWidth > 0 && cellHeight > 0 && rows > 1; }
    LPARAM point(int column, int row) const {
        return MAKELPARAM(margin + column * cellWidth + cellWidth / 2, margin + row * cellHeight + cellHeight / 2);
    }
};

// The windows belong to another process, so everything here works by messages. The handles are
// good only while program runs, and its destructor ends that process when the Wib goes out of
// scope.
struct Wib {
    Program program;
    HWND window = nullptr;
    HWND list = nullptr;
    HWND info = nullptr;
    // The info bar's text is the only report of what the wib listed or selected, so the counts are
    // parsed from it.
    std::string status() const { return WindowText(info); }
    int32_t send(uint16_t code, LPARAM l) const { return SuiteSend(window, code, l); }
};

// Returns true only when the listing has been reported, so a caller may read the counts at once.
// On false the wib may already be running; the Program inside it ends it.
bool StartWib(Wib& wib, const std::string& folder) {
    const std::string args = "-x 10 -y 10 -l 10 -t 10 -r " + std::to_string(kClientWidth) + " -b " +
                             std::to_string(kClientHeight) + " -s 0 \"" + folder + "\"";
    if (!wib.program.start("wibs.exe", args)) return false;
    wib.window = wib.program.waitWindow("Wibs");
    if (!wib.window) return false;
    SendMessageA(wib.window, WM_RBUTTONUP, 0, 0);  // opens the icon form and lists the folder
    wib.info = ChildOf(wib.window, "InfoBar");
    // The answer is a 32-bit number, and the signed intptr_t widens it with its sign before it
    // becomes a handle again.
    wib.list = reinterpret_cast<HWND>(static_cast<intptr_t>(wib.send(UMC_GET_LIST_WINDOW, 0)));
    // The listing may finish after the click has returned, so the status is polled every 10 ms for
    // up to a minute.
    const double end = NowMs() + 60000;
    while (wib.status().find(" dirs \x95 ") == std::string::npos && NowMs() < end) Sleep(10);
    // The text is looked at once more, because the loop also ends when the time runs out.
    return wib.list && wib.status().find(" dirs \x95 ") != std::string::npos;
}

// Where the cells lie, from the wib's drop highlight, which answers for directories.
Geometry FindGeometry(const Wib& wib) {
    Geometry g;
    // The wib expects screen coordinates. The highlight is set by one message and read back by a
    // second, so each probe costs two sends.
    auto entryAt = [&](int x, int y) {
        POINT p{x, y};
        ClientToScreen(wib.list, &p);
        wib.send(UMC_HILITE_AT, SuitePackPoint(p));
        return static_cast<int>(wib.send(UMC_GET_HILITE, 0));
    };
    // Going down at x = 20, the first y that answers entry 1 is the top of row 1, and the first
    // that answers entry 2 is the top of row 2. Their distance is the cell height, and row 1 less
    // one height gives the margin: tops at 18 and 34 make a height of 16 and a margin of 2.
    int first = -1, second = -1;
    for (int y = 0; y < 200 && second == -1; ++y) {
        const int index = entryAt(20, y);
        if (index == 1 && first == -1) first = y;
        if (index == 2) second = y;
    }
    // The sizes are still 0 here, so found() is false and the folder is given up.
    if (first < 0 || second <= first) return g;
    g.cellHeight = second - first;
    g.margin = first - g.cellHeight;
    const int y = g.margin + g.cellHeight / 2;
    // Going right along the middle of row 0, the first index above 0 is the top entry of the
    // second column. Entries run down the columns, so that index is also the number of rows in
    // one. With margin 2, entry 40 first met at x = 122 means 40 rows and cells 120 wide.
    for (int x = 20; x < kClientWidth; ++x) {
        const int index = entryAt(x, y);
        if (index > 0) {
            g.rows = index;
            g.cellWidth = x - g.margin;
            break;
        }
    }
    // The probing leaves a highlight behind, which must not be painted in the timed steps.
    wib.send(UMC_CLEAR_HILITE, 0);
    return g;
}

// "Selected 3 dirs and 1094 files [...]": the count; -1 for any other text.
int SelectedCount(const std::string& status) {
    int dirs = 0, files = 0;
    // Both numbers must be read, so a status that shows the plain listing counts as no selection
    // and gives -1.
    if (std::sscanf(status.c_str(), "Selected %d dirs and %d files", &dirs, &files) != 2) return -1;
    return dirs + files;
}

// "101 dirs \x95 1000 files [...]": the count; -1 for any other text.
int ListedCount(const std::string& status) {
    const size_t bullet = status.find(" dirs \x95 ");
    if (bullet == std::string::npos) return -1;
    // The searched text is 8 characters long, so 7 past its start is its last blank, which atoi
    // skips. "101 dirs \x95 1000 files" gives 101 + 1000 = 1101.
    return std::atoi(status.c_str()) + std::atoi(status.c_str() + bullet + 7);
}

// keys holds the modifiers alone. The button's own flag is added for the press and left out for
// the release, as in real mouse messages.
void Click(HWND list, LPARAM at, WPARAM keys) {
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    SendMessageA(list, WM_LBUTTONUP, keys, at);
}

// The three lists grow together, so one index is one pair. The ratio is taken within each pair
// before any median, so a slow moment of the machine that hits both sides largely cancels out.
struct Pairs {
    std::vector<double> wib, bare, ratio;
    void add(double w, double b) {
        wib.push_back(w);
        bare.push_back(b);
        // A bare time too short for the clock would be 0, so it counts as at least 0.001 ms: 0.5
        // ms against 0 gives 500, not infinity.
        ratio.push_back(w / std::max(b, 1e-3));
    }
    void print(const char* what, const char* goal) const {
        std::printf("  %-34s wib %8.2f ms, bare %8.2f ms; ratio %s; goal %s\n", what, Median(wib), Median(bare),
                    RatioText(ratio).c_str(), goal);
    }
};

// The plain names are medians of ratios, those ending in Ms are the wib's own milliseconds, and
// the bytes are per entry. The byte figures stay 0 when the memory measure fails.
struct SizeResult {
    int entries = 0;
    double listing = 0, scrollOff = 0, scrollOn = 0, scrollOffMs = 0, scrollOnMs = 0, range = 0, rangeMs = 0;
    double bytesWib = 0, bytesBare = 0, bytesGoal = 0;
};

// Scroll steps: one column on and back, each side in turn.
Pairs MeasureScroll(const Wib& wib, HWND bare, int steps) {
    Pairs p;
    for (int i = 0; i < steps; ++i) {
        // Even steps go on and odd ones back, so both lists stand where they began after each two
        // steps.
        const WPARAM code = i % 2 ? SB_LINEUP : SB_LINEDOWN;
        // The order of the sides changes every two steps, not every step. Otherwise one side would
        // go first in every step on and the other in every step back. Steps 0 and 1 start with the
        // wib, 2 and 3 with the bare lister.
        if (i % 4 < 2) {
            const double w = TimeSend(wib.list, WM_HSCROLL, code, 0);
            p.add(w, TimeSend(bare, WM_HSCROLL, code, 0));
        } else {
            // The bare time is kept in a variable first, because the order in which a call's
            // arguments are worked out is not fixed.
            const double b = TimeSend(bare, WM_HSCROLL, code, 0);
            p.add(TimeSend(wib.list, WM_HSCROLL, code, 0), b);
        }
    }
    return p;
}

// --- Memory ------------------------------------------------------------------
// Other processes' memory reads as 0 under Wine, so a fresh process of this
// program lists the folder the wib's way (scan, sort, colours) or the bare way
// and reports what it grew by and what the listing holds (records, names and
// the room grown for them): "grown held entries nameBytes".

std::string MemoryChild(const char* how, const std::string& folder) {
    // The starting figure is taken before the lists exist, and the growth is read while they are
    // still alive.
    const uint64_t before = OwnPrivateBytes();
    size_t entries = 0, accounted = 0, nameBytes = 0;
    EntryLists lists;
    ListColours colours;
    BareListing bare;
    if (std::strcmp(how, "wib") == 0) {
        // The folder must start with a drive and a colon: "C:\\many" is split into "C" and
        // "\\many".
        const std::string drive = folder.substr(0, 1), path = folder.substr(2);
        ScanDirectory(lists, drive.c_str(), path.c_str(), 1, "*.*");
        lists.sortLists(kSortName);
        colours.compute(lists, WibsSettings{}, [](const char*) { return false; });
        entries = static_cast<size_t>(lists.totalCount());
        // The colours are held beside the entries, one Colour each, so they are added to what the
        // two lists report.
        accounted = lists.dirList.bytesHeld() + lists.fileList.bytesHeld() + entries * sizeof(Colour);
        for (int i = 0; i < lists.totalCount(); ++i) nameBytes += std::strlen(lists.entryAt(i)->name) + 1;
    } else {
        entries = bare.scan(folder);
        // Capacity counts the room the vectors have grown, used or not. The name bytes below are
        // the used part alone.
        accounted = bare.records.capacity() * sizeof(BareRecord) + bare.names.capacity();
        nameBytes = bare.names.size();
    }
    const uint64_t grown = OwnPrivateBytes() - before;
    char text[128];
    std::snprintf(text, sizeof text, "%llu %zu %zu %zu", static_cast<unsigned long long>(grown), accounted, entries,
                  nameBytes);
    return text;
}

// Starts this program twice with --memory, once for each way of listing, and reads the four
// numbers it prints. A failure on either side leaves out as it was.
void MeasureMemory(const std::string& folder, SizeResult& out) {
    struct Figures {
        double grown = 0, accounted = 0, entries = 1, names = 0;
    } wib, bare;
    for (auto [how, f] : {std::pair{"wib", &wib}, std::pair{"bare", &bare}}) {
        const std::string text = RunAndRead("wibs_list_bench.exe", std::string("--memory ") + how + " \"" + folder + "\"");
        unsigned long long grown = 0;
        size_t accounted = 0, entries = 0, names = 0;
        // A listing without entries is refused too, since the figures are divided by the count.
        if (std::sscanf(text.c_str(), "%llu %zu %zu %zu", &grown, &accounted, &entries, &names) != 4 || !entries) {
            std::printf("  memory: the %s measure failed (%s)\n", how, text.c_str());
            return;
        }
        *f = Figures{static_cast<double>(grown), static_cast<double>(accounted), static_cast<double>(entries),
                     static_cast<double>(names)};
    }
    const double names = wib.names / wib.entries;
    out.bytesWib = wib.accounted / wib.entries;
    out.bytesBare = bare.accounted / bare.entries;
    // The goal allows two bare records and the average name with its end mark. With the 24-byte
    // record printed below and names averaging 13 bytes, that is 2 x 24 + 13 = 61 bytes.
    out.bytesGoal = 2 * sizeof(BareRecord) + names;
    std::printf("  memory per entry held by the listing: wib %.1f bytes, bare %.1f bytes; names %.1f bytes; "
                "goal <= %.1f (2 x 24 + names)\n", out.bytesWib, out.bytesBare, names, out.bytesGoal);
    // Mostly the platform's own buffers for reading the folder, the same on both sides.
    std::printf("  the process grew by %.1f bytes per entry for the wib, %.1f for the bare lister, scan included\n",
                wib.grown / wib.entries, bare.grown / bare.entries);
}

// Measures one folder in a fixed order: listing, scroll without and with colour, range, memory.
// Each step expects both lists scrolled to the start, as the step before leaves them. The two
// programs end when this returns, whatever the outcome.
bool BenchFolder(const std::string& folder, int rounds, SizeResult& out) {

    Wib wib;
    if (!StartWib(wib, folder)) {
        std::printf("  the wib did not list %s\n", folder.c_str());
        return false;
    }
    out.entries = ListedCount(wib.status());
    RECT client;
    GetClientRect(wib.list, &client);
    Program bareProgram;
    char args[MAX_PATH + 64];
    // The bare lister gets the client size of the wib's list, so that both sides paint the same
    // area.
    std::snprintf(args, sizeof args, "\"%s\" %d 10 %ld %ld", folder.c_str(), kClientWidth + 40, client.right,
                  client.bottom);
    if (!bareProgram.start("bare_lister.exe", args)) return false;
    HWND bare = bareProgram.waitWindow("BareLister", 60000);
    if (!bare) return false;
    const Geometry g = FindGeometry(wib);
    if (!g.found()) {
        std::printf("  the wib's cells were not found\n");
        return false;
    }
    // With the wib's cell size the bare lister draws the same grid, so one column of scroll moves
    // as many entries on both sides.
    SendMessageA(bare, kBareGeometry, static_cast<WPARAM>(g.cellWidth), g.cellHeight);
    std::printf("== %s: %d entries listed, cells %d x %d, %d rows\n", folder.c_str(), out.entries, g.cellWidth,
                g.cellHeight, g.rows);

    Pairs listing;
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            const double w = TimeSend(wib.window, g_suiteMessage, UMC_RELIST, 1);
            listing.add(w, TimeSend(bare, kBareRelist, 0, 0));
        } else {
            const double b = TimeSend(bare, kBareRelist, 0, 0);
            listing.add(TimeSend(wib.window, g_suiteMessage, UMC_RELIST, 1), b);
        }
    }
    listing.print("listing (read, sort, paint)", "<= 1.20");

    // A multiple of 4, so the four mixes of direction and order come equally often and the lists
    // end where they began: 10 rounds make 200 steps, 50 of each.
    const int steps = rounds * 20;
    Pairs off = MeasureScroll(wib, bare, steps);
    off.print("one-column scroll, colour off", "<= 1.50");
    wib.send(UMC_SET_SHOW_COLOUR, 1);
    SendMessageA(bare, kBareColour, 1, 0);
    Pairs on = MeasureScroll(wib, bare, steps);
    on.print("one-column scroll, colour on", "<= 1.50");
    wib.send(UMC_SET_SHOW_COLOUR, 0);
    SendMessageA(bare, kBareColour, 0, 0);

    // Shift range: the anchor on entry 1, the click on the first cell shown at the end.
    const int columns = (out.entries + g.rows - 1) / g.rows;
    // The column count above is rounded up: 1101 entries in 40 rows give (1101 + 39) / 40 = 28.
    // That many steps reach the end of the list from its start.
    Pairs range;
    int ranged = 0;
    for (int i = 0; i < rounds; ++i) {
        Click(wib.list, g.point(0, 1), 0);
        if (SelectedCount(wib.status()) != 1) Click(wib.list, g.point(0, 1), 0);  // the first cleared a range
        if (SelectedCount(wib.status()) != 1) {
            std::printf("  could not select entry 1: %s\n", wib.status().c_str());
            break;
        }
        for (int c = 0; c < columns; ++c) SendMessageA(wib.list, WM_HSCROLL, SB_LINEDOWN, 0);
        // The press is sent untimed. The figure covers the release alone, after which the selected
        // count is read.
        SendMessageA(wib.list, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, g.point(0, 0));
        const double w = TimeSend(wib.list, WM_LBUTTONUP, MK_SHIFT, g.point(0, 0));
        ranged = SelectedCount(wib.status());
        SendMessageA(bare, kBareClear, 0, 0);
        // The wib has to go first here, as its count sets the bare range. Entries 1 to ranged,
        // both included, are ranged entries, so the two sides select the same number.
        range.add(w, TimeSend(bare, kBareRange, 1, ranged));
        // Back to the start, so that point(0, 1) is entry 1 again in the next round.
        for (int c = 0; c < columns; ++c) SendMessageA(wib.list, WM_HSCROLL, SB_LINEUP, 0);
    }
    char what[64];
    std::snprintf(what, sizeof what, "Shift range over %d entries", ranged);
    range.print(what, "< 20 ms or <= 1.50");

    out.listing = Median(listing.ratio);
    out.scrollOff = Median(off.ratio);
    out.scrollOn = Median(on.ratio);
    out.scrollOffMs = Median(off.wib);
    out.scrollOnMs = Median(on.wib);
    out.range = Median(range.ratio);
    out.rangeMs = Median(range.wib);
    MeasureMemory(folder, out);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // This mode is what MeasureMemory starts. It comes before the host and the windows, so that
    // nothing else adds to the memory measured, and it prints only the line the parent parses.
    if (argc == 4 && std::strcmp(argv[1], "--memory") == 0) {
        std::printf("%s", MemoryChild(argv[2], argv[3]).c_str());
        return 0;
    }
    if (argc < 3) {
        std::printf("usage: wibs_list_bench rounds folder...\n");
        return 1;
    }
    // Text that is no number reads as 0 and is raised to one round.
    const int rounds = std::max(1, std::atoi(argv[1]));
    Program host;
    if (!host.start("kiv.exe", "") || !host.waitWindow("kiv")) {
        std::printf("the host did not start\n");
        return 1;
    }
    SuiteRegister(nullptr);

    std::vector<SizeResult> results;
    for (int i = 2; i < argc; ++i) {
        SizeResult r;
        // A folder that fails is left out of the summary, and the others are still measured.
        if (BenchFolder(argv[i], rounds, r)) results.push_back(r);
    }
    std::printf("\nsummary (ratios are medians of pairs; goals in brackets)\n");
    std::printf("%9s %10s %12s %12s %12s %12s %12s\n", "entries", "listing", "scroll off", "scroll on", "range",
                "range ms", "bytes/entry");
    std::printf("%9s %10s %12s %12s %12s %12s %12s\n", "", "[1.20]", "[1.50]", "[1.50]", "[1.50]", "[20]", "[goal]");
    for (const SizeResult& r : results)
        std::printf("%9d %10.2f %12.2f %12.2f %12.2f %12.2f %6.1f/%-5.1f\n", r.entries, r.listing, r.scrollOff,
                    r.scrollOn, r.range, r.rangeMs, r.bytesWib, r.bytesGoal);
    // Compares the first and last folder that succeeded, so the folders should be given from small
    // to large. A wib scroll of 5 ms on the first and 6 ms on the last prints 1.20 x.
    if (results.size() > 1) {
        const SizeResult &a = results.front(), &b = results.back();
        std::printf("scroll growth from %d to %d entries: colour off %.2f x, colour on %.2f x (wib ms)\n", a.entries,
                    b.entries, b.scrollOffMs / a.scrollOffMs, b.scrollOnMs / a.scrollOnMs);
    }
    return 0;
}
