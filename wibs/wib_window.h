// The main window of a wib ("Wibs", WIBSPROC) and the routines the other
// windows of the wib share with it.
#pragma once

#include <windows.h>

#include "wib_state.h"

constexpr char kWibsClass[] = "Wibs";

LRESULT CALLBACK WIBSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Enters a directory ("d:\path" or "d:"); reports a failure in the info bar.
bool GoToDirectory(WibState& wib, const char* path);
// "Could not set drive" with the platform's text and number, in the info bar.
void ReportDirError(const WibState& wib, unsigned long error);
// Rebuilds (when rescan) and shows the listing.
void RefreshListing(WibState& wib, bool rescan);
// Formats one line (at most 255 characters) into the info bar; returns its length.
int ShowInfo(const WibState& wib, const char* format, ...);
void CreateListFont(WibState& wib);
// Shows (with all its check marks) or removes the menu bar.
void AttachMenu(WibState& wib, bool on);
// Height, weight and face of the list font into the settings, which keep no more of it.
void ListFontToSettings(WibState& wib);
void UpdateScrollRangeFor(WibState& wib, int cx, int cy);
// The same for the main window's client size now.
void UpdateScrollRangeForClient(WibState& wib);
// The colours of the listing, again from the lists and the settings; before the list is painted.
void ComputeListColours(WibState& wib);
// The colour of one entry again, after its name or attributes changed.
void RecomputeEntryColour(WibState& wib, int index);

// Placement from the start-up: the shown icon form follows the cursor until a button is released.
void StartDragToPlace(WibState& wib);
