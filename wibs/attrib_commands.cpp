/*
 * Lets the user change file attributes through two dialogs and brings the listing into line
 * afterwards. For one file, a request carries copies of its data to the dialog, and the entry is
 * looked up again before the new attribute is stored. For a group, the dialog starts from the
 * shared attributes, the chosen byte is written to each selected file, and the listing is read
 * again before failures are reported.
 */
#include "attrib_commands.h"

#include <cstring>

#include "attrib_rules.h"
#include "attribs_dialog.h"
#include "file_routines.h"
#include "group_attribs_dialog.h"
#include "suite_facts.h"
#include "wib_window.h"

namespace {

// The attribute byte as the platform takes it: no bits at all is "normal".
DWORD PlatformAttribs(uint8_t attrib) { return attrib ? attrib : FILE_ATTRIBUTE_NORMAL; }

}  // namespace

void EditFileAttributes(WibState& wib, int index, POINT at) {
    const DirEntry* entry = wib.lists.isFileIndex(index) ? wib.lists.entryAt(index) : nullptr;
    if (!entry) return;
    AttribsRequest request;
    // These texts are copied because they are needed after the dialog, when the listing and the
    // current folder may have changed. A failed copy ends the command before the dialog opens.
    if (!CopyText(request.drive, wib.driveLetter) || !CopyText(request.dir, wib.curDir) ||
        !CopyText(request.name, entry->name))
        return;
    request.size = entry->size;
    request.date = entry->date;
    request.time = entry->time;
    request.attrib = entry->attrib;
    request.at = at;
    if (RunAttribsDialog(InstanceOf(wib.mainWnd), wib.mainWnd, request) != 1) return;
    if (wib.geo.detailMode) {
        RefreshListing(wib, true);
        return;
    }
    // The listing may have been read again, or the wib moved, while the popup was open.
    if (strcmp(request.drive, wib.driveLetter) != 0 || strcmp(request.dir, wib.curDir) != 0) return;
    // Neither the old index nor the entry pointer can be relied on after the dialog, so the name
    // in the request finds the file again.
    const int now = wib.lists.findFile(request.name);
    if (now < 0) return;
    wib.lists.entryAt(now)->attrib = request.attrib;
    RecomputeEntryColour(wib, now);
    InvalidateRect(wib.fileListWnd, nullptr, TRUE);
}

void EditGroupAttributes(WibState& wib) {
    const std::optional<uint8_t> common = CommonFileAttribs(wib.lists, wib.selection.items());
    if (!common) return;
    uint8_t chosen = *common;
    if (!RunGroupAttribsDialog(InstanceOf(wib.mainWnd), wib.mainWnd, chosen)) return;

    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    int failed = 0;
    char firstFailed[kEntryNameMax] = "";
    {
        ErrorModeGuard quiet;
        for (int index : wib.selection.items()) {
            if (!wib.lists.isFileIndex(index)) continue;
            const char* name = wib.lists.entryAt(index)->name;
            char path[kWibPathMax];
            // A path that cannot be joined counts as a failure just like a refused write, and the
            // loop goes on with the remaining files.
            if (JoinEntryPath(wib.driveLetter, wib.curDir, name, path, sizeof path) &&
                SetFileAttributesA(path, PlatformAttribs(chosen)))
                continue;
            // The test sees the count before it is raised, so only the first name is kept: three
            // failures are shown as that name and 2 other files.
            if (failed++ == 0) CopyText(firstFailed, name);
        }
    }
    RefreshListing(wib, true);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // After the refresh, whose counts would cover it.
    if (failed == 1)
        ShowInfo(wib, "Attributes not set: %s", firstFailed);
    else if (failed > 1)
        ShowInfo(wib, "Attributes not set: %s and %d other files", firstFailed, failed - 1);
}
