// The wib's side of copy, move and delete: the steps and answers that reach the
// file list, the questions as message boxes, the Confirm dialog and the info bar
// as the operation's view, the start of each operation, and the duplicate command.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "wib_state.h"

// UM_COPY_NEXT ... UM_ASK_OVERWRITE at the file list.
LRESULT FileList_OnOperationStep(WibState& wib, UINT message);
// UM_CONFIRM_ANSWER: a button of the Confirm dialog.
void FileList_OnConfirmAnswer(WibState& wib, int button);

// The selected entries, as an operation takes them when it starts.
std::vector<OpItem> SelectedItems(const WibState& wib);
// "d:\path\" of the wib's directory (a root already ends in its backslash); false when it does not fit.
bool WibDirWithBackslash(const WibState& wib, std::string* out);

// Starts a copy or a move of items into dstDir ("d:\path\"); target is told to read its
// directory again at the end. False when it could not start (the reason was told).
bool StartCopyOrMove(WibState& wib, bool move, std::vector<OpItem> items, const std::string& dstDir, HWND target);
// Delete key with a selection: starts the stepwise delete.
void StartDelete(WibState& wib);
// 907: duplicates the single file `source` (full path) in the wib's directory.
void DuplicateFile(WibState& wib, const char* source);
// The wib closes: a running operation ends at once, its confirm flags restored.
void AbandonOperation(WibState& wib);
