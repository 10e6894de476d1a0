// The File Find dialog (dialog 503, FILEFINDDLGPROC): modeless. It keeps the
// root and the pattern and shows the last match; its buttons go to the host,
// which runs the search. "&Stop" and Esc close it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "find_dialog_ids.h"

// The side of the search that the dialog's buttons reach.
class FindDialogHost {
public:
    virtual ~FindDialogHost() = default;
    // "&Find", once "&Next" is enabled and "Set &Dir" disabled.
    virtual void findStart() = 0;
    virtual void findNext() = 0;
    // "Set &Dir": goes to dir; gives the text "Find from:" shows afterwards.
    virtual std::string setDir(const char* dir) = 0;
    virtual void help() = 0;
    // The dialog is being destroyed, by "&Stop" or with its owner.
    virtual void closed() = 0;
};

INT_PTR CALLBACK FILEFINDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Made shown, owned by owner, with findFrom in "Find from:" and the focus in "File spec:".
// Null when it could not be made.
HWND CreateFindDialog(HINSTANCE instance, HWND owner, FindDialogHost& host, const char* findFrom);

// Both texts, whole. A text longer than its field takes is refused (the user is told),
// never cut: false then.
bool ReadFindTexts(HWND dlg, char (&root)[FIND_FROM_LIMIT + 1], char (&pattern)[FIND_SPEC_LIMIT + 1]);
// The buttons' states; only a change reaches the buttons, so a step of a search costs
// no drawing. A disabled button gives up the keyboard focus to "&Stop".
void EnableFindButtons(HWND dlg, bool find, bool next, bool setDir);
// The "Found:" field; empty clears it.
void ShowFindFound(HWND dlg, const char* path);
void FocusFindSpec(HWND dlg);
