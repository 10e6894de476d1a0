/*
 * Runs the modal settings dialog and puts an accepted result into effect. Wib_Settings fills a
 * SettingsDialogData from the wib, and the dialog then edits only its own controls and a working
 * font, so a cancel leaves nothing to undo. Accepting copies both back into that data, and the
 * dialog's result code tells Wib_Settings whether to close the wib, do nothing or carry the values
 * over. applyAccepted then saves, rebuilds the font and geometry, tells the other wibs and
 * repaints.
 */
#include "settings_dialog.h"

#include <commdlg.h>

#include <new>

#include "peer_sync.h"
#include "settings_dialog_ids.h"
#include "wib_window.h"
#include "wibs_ids.h"

namespace {

constexpr int kOrderButtons[4] = {IDC_SET_SORT_NAME, IDC_SET_SORT_EXT, IDC_SET_SORT_SIZE, IDC_SET_SORT_DATE};

// One open dialog: where the result goes and the font it works on.
struct SettingsDialog {
    SettingsDialogData* data;
    LOGFONTA working;
};

// Null until Settings_OnInitDialog has stored the record and again after WM_NCDESTROY, which is
// why the command handler tests it before use.
SettingsDialog* dialogOf(HWND dlg) { return reinterpret_cast<SettingsDialog*>(GetWindowLongPtrA(dlg, DWLP_USER)); }

bool checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

void enableOrderButtons(HWND dlg, bool on) {
    for (int id : kOrderButtons) {
        // Switching sorting off also clears the order buttons, so a greyed button cannot be read
        // as checked by Settings_OnAccept.
        if (!on) CheckDlgButton(dlg, id, BST_UNCHECKED);
        EnableWindow(GetDlgItem(dlg, id), on);
    }
}

BOOL Settings_OnInitDialog(HWND dlg, SettingsDialogData* data) {
    auto* d = new (std::nothrow) SettingsDialog{data, data->font};
    if (!d) {
        // Without a record the dialog cannot work; -1 is also what DialogBoxParam returns when it
        // fails to open a dialog.
        EndDialog(dlg, -1);
        return FALSE;
    }
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
    const SettingsDialogValues& v = data->values;
    for (const CheckBinding& b : SettingsCheckBindings()) CheckDlgButton(dlg, b.control, v.*b.field ? BST_CHECKED : 0);
    for (int i = 0; i < 4; ++i) CheckDlgButton(dlg, kOrderButtons[i], v.order[i] ? BST_CHECKED : BST_UNCHECKED);
    enableOrderButtons(dlg, v.sortOn);
    return TRUE;
}

void Settings_OnChooseFont(HWND dlg, SettingsDialog& d) {
    // ChooseFont writes into a copy, so a cancelled font dialog leaves the working font as it was.
    LOGFONTA chosen = d.working;
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = dlg;
    cf.lpLogFont = &chosen;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (ChooseFontA(&cf)) d.working = chosen;
}

void Settings_OnAccept(HWND dlg, SettingsDialog& d) {
    SettingsDialogValues v;
    for (const CheckBinding& b : SettingsCheckBindings()) v.*b.field = checked(dlg, b.control);
    for (int i = 0; i < 4; ++i) v.order[i] = checked(dlg, kOrderButtons[i]);
    // The caller's data changes only here, values and font together.
    d.data->values = v;
    d.data->font = d.working;
    EndDialog(dlg, SETTINGS_ACCEPTED);
}

void Settings_OnCommand(HWND dlg, int id) {
    SettingsDialog* d = dialogOf(dlg);
    switch (id) {
    case IDC_SET_SORT: enableOrderButtons(dlg, checked(dlg, IDC_SET_SORT)); break;
    // The two overwrite questions exclude each other.
    case IDC_SET_CONFIRM_OVERWRITE:
        // Only checking a box clears the other, so both may be off. CheckDlgButton sends no click
        // notification, so the two cases do not set each other off.
        if (checked(dlg, id)) CheckDlgButton(dlg, IDC_SET_CONFIRM_OVERNEW, BST_UNCHECKED);
        break;
    case IDC_SET_CONFIRM_OVERNEW:
        if (checked(dlg, id)) CheckDlgButton(dlg, IDC_SET_CONFIRM_OVERWRITE, BST_UNCHECKED);
        break;
    case IDC_SET_FONT:
        if (d) Settings_OnChooseFont(dlg, *d);
        break;
    case IDC_SET_ACCEPT:
        if (d) Settings_OnAccept(dlg, *d);
        break;
    case IDCANCEL: EndDialog(dlg, SETTINGS_CANCEL); break;
    case IDC_SET_EXIT: EndDialog(dlg, SETTINGS_EXIT); break;
    }
}

void applyAccepted(WibState& wib, int sortKeyBefore) {
    // Order matters: the font must be in the settings before they are written, and CreateListFont
    // must set the new cell size before the scroll range is worked out from it.
    ListFontToSettings(wib);
    WriteSettings(wib.settings);
    CreateListFont(wib);
    if (wib.sortKey != sortKeyBefore) wib.lists.SortLists(wib.sortKey);
    RECT client;
    GetClientRect(wib.mainWnd, &client);
    UpdateScrollRangeFor(wib, client.right, client.bottom);
    TellOtherWibs(wib, AcceptedSettingsValues(wib.settings));
    // The menu command turns it back, shows or removes the menu bar and tells the others.
    wib.settings.showMenu = !wib.settings.showMenu;
    SendMessageA(wib.mainWnd, WM_COMMAND, CMD_SHOW_MENU, 0);
    TellOtherWibsFont(wib);
    InvalidateRect(wib.fileListWnd, nullptr, TRUE);
    UpdateWindow(wib.fileListWnd);
}

}  // namespace

INT_PTR CALLBACK SETTINGSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return Settings_OnInitDialog(dlg, reinterpret_cast<SettingsDialogData*>(lParam));
    case WM_COMMAND: Settings_OnCommand(dlg, LOWORD(wParam)); return TRUE;
    case WM_NCDESTROY:
        // The record lives until the last message of the dialog, whichever button ended it.
        delete dialogOf(dlg);
        SetWindowLongPtrA(dlg, DWLP_USER, 0);
        return FALSE;
    }
    return FALSE;
}

INT_PTR RunSettingsDialog(HWND owner, SettingsDialogData& data) {
    return DialogBoxParamA(InstanceOf(owner), "wibs", owner, SETTINGSDLGPROC, reinterpret_cast<LPARAM>(&data));
}

void Wib_Settings(WibState& wib) {
    SettingsDialogData data{DialogValuesFrom(wib.settings, wib.columns, wib.sortKey), wib.listFont};
    const INT_PTR result = RunSettingsDialog(wib.mainWnd, data);
    if (result == SETTINGS_EXIT) {
        SendMessageA(wib.mainWnd, WM_CLOSE, 0, 0);
        return;
    }
    if (result != SETTINGS_ACCEPTED) return;
    // Kept from before AcceptDialogValues overwrites it, so that applyAccepted can tell whether
    // the order changed.
    const int sortKeyBefore = wib.sortKey;
    AcceptDialogValues(data.values, wib.settings, wib.columns, wib.sortKey);
    wib.listFont = data.font;
    applyAccepted(wib, sortKeyBefore);
}
