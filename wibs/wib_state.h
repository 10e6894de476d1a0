// The state of one wib (one running instance, one main window). Created with
// the main window, freed with it; the children reach it through their own records.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "command_line.h"
#include "dir_scan.h"
#include "file_find.h"
#include "file_operation.h"
#include "find_dialog.h"
#include "list_colours.h"
#include "selection.h"
#include "settings.h"
#include "wib_geometry.h"
#include "wib_paint.h"
#include "win_guards.h"
#include "window_plumbing.h"
#include "work_step.h"

constexpr size_t kFilterMax = 14;  // characters of the filter pattern

// The program-wide operation flags that the message loop reads (wibs_main.cpp).
extern WorkFlags g_work;
extern HWND g_findDlg;

// A drag of the list's selection. The cursors are loaded with the list.
struct DragState {
    bool dragging = false;
    HCURSOR saved = nullptr;     // shown before the drag, back at the drop
    HWND lastFlashed = nullptr;  // the wib whose caption was flashed last
    POINT dropPoint{0, 0};       // screen
    HWND dropTarget = nullptr;   // under the cursor at the last move or the drop
    HCURSOR oneFile = nullptr, manyFiles = nullptr;
};

// What WIBSPROC is created with.
struct WibCreateParams {
    const char* progPath;
};

struct WibState {
    explicit WibState(const CREATESTRUCTA& cs) {
        if (auto* params = static_cast<const WibCreateParams*>(cs.lpCreateParams))
            progPath = params->progPath ? params->progPath : "";
    }

    // Handles.
    HWND mainWnd = nullptr;  // set at WM_NCCREATE
    HWND fileListWnd = nullptr;
    HWND infoBarWnd = nullptr;
    HWND buttonBarWnd = nullptr;
    HWND renameEdit = nullptr;
    HWND confirmDlg = nullptr;  // the Confirm dialog arrives with the file operations
    HMENU menu = nullptr;

    std::string progPath;

    // Where the wib is.
    char driveLetter[2] = "C";
    char curDir[kWibPathMax] = "";   // upper case, from the root
    char prevDir[kWibPathMax] = "";  // "%s:%s" of the previous drive and directory
    int driveCount = 0;

    // Forms and placement.
    IconPos iconPos{18, 12};
    OpenRect openRect;
    int sortKey = kSortExtension;
    bool iconic = true;
    bool iconActive = true;
    bool iconDragging = false;
    POINT grab{0, 0};
    int screenWidth = 0, screenHeight = 0;

    // Options.
    WibsSettings settings;
    LOGFONTA listFont{};
    DetailColumns columns;
    char filterPattern[kFilterMax + 1] = "*.*";

    // Listing.
    EntryLists lists;
    Selection selection;
    ListColours colours;  // of the entries, worked out before painting
    int hilite = -1;      // directory shown as drop target
    POINT hilitePos{0, 0};
    DWORD clickTime = 0;  // 0: the rename box may be open, the next release is swallowed
    int clickIndex = -1;  // entry under the last release in the list
    int focusIndex = -1;  // the focus cell of the list keys; -1 until a key or a click sets it
    // The file the rename box is open for, by name: indices change with every rescan.
    char renaming[kEntryNameMax] = "";

    // Drawing.
    BitmapInfo fileBmp, fileDnBmp, folderBmp, folderDnBmp;
    GdiObject<HFONT> listFontHandle;
    ListGeometry geo;

    // File operations and the drag that starts them.
    FileOperation operation{g_work, settings};
    HWND opTarget = nullptr;  // told to read its directory again when a copy or move ends
    DragState drag;

    // File find: its own walk, and what the find dialog's buttons reach (made with the
    // first dialog, kept until the wib goes, so that it outlives every dialog).
    FileFind find;
    std::unique_ptr<FindDialogHost> findHost;
};

// The wib of a main window; null before WM_NCCREATE and after WM_NCDESTROY.
inline WibState* WibFromWindow(HWND mainWnd) { return WindowStateOf<WibState>(mainWnd); }

// The module a window belongs to, for loading its resources.
inline HINSTANCE InstanceOf(HWND hwnd) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)); }
