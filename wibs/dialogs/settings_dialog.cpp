/*
 * Shows a set of options and a font in a modal dialog and hands them back when accepted. A binding
 * table ties check boxes to value fields and is run one way to fill the dialog and the other way
 * to read it; the four order buttons go by index. While the dialog is open, the controls hold the
 * edited options and the state holds the edited font, so the caller's data stays untouched until
 * Settings_OnAccept.
 */
#include "settings_dialog.h"

#include "font_chooser.h"
#include "settings_bindings.h"
#include "window_plumbing.h"

namespace {

// Position i belongs to order[i], both when the buttons are filled and when they are read; the two
// orders must change together.
constexpr int kOrderButtons[4] = {IDC_SET_SORT_NAME, IDC_SET_SORT_EXT, IDC_SET_SORT_SIZE, IDC_SET_SORT_DATE};

// One open dialog: where the result goes and the font it works on.
struct SettingsDialog {
    // A null parameter gives a zeroed font here, so construction succeeds and WM_INITDIALOG can
    // close the dialog.
    explicit SettingsDialog(LPARAM param)
        : data(reinterpret_cast<SettingsDialogData*>(param)), working(data ? data->font : LOGFONTA{}) {}
    SettingsDialogData* data;
    LOGFONTA working;
};

bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

void EnableOrderButtons(HWND dlg, bool on) {
    for (int id : kOrderButtons) {
        // Switching sorting off clears the order marks, so they are read back as false, and
        // switching it on again does not restore them.
        if (!on) CheckDlgButton(dlg, id, BST_UNCHECKED);
        EnableWindow(GetDlgItem(dlg, id), on);
    }
}

INT_PTR Settings_OnInitDialog(const SettingsDialog& d, HWND dlg) {
    if (!d.data) {
        // -1 keeps this apart from SETTINGS_EXIT, which is 0.
        EndDialog(dlg, -1);
        return FALSE;
    }
    const SettingsDialogValues& v = d.data->values;
    for (const CheckBinding& b : kSettingsCheckBindings) CheckDlgButton(dlg, b.control, v.*b.field ? BST_CHECKED : 0);
    for (int i = 0; i < 4; ++i) CheckDlgButton(dlg, kOrderButtons[i], v.order[i] ? BST_CHECKED : BST_UNCHECKED);
    // Must follow the loop above: with sortOn false it clears the marks just set from order.
    EnableOrderButtons(dlg, v.sortOn);
    return TRUE;
}

void Settings_OnChooseFont(SettingsDialog& d, HWND dlg) { ChooseSuiteFont(dlg, d.working); }

void Settings_OnAccept(SettingsDialog& d, HWND dlg) {
    // Starts fresh and not from the caller's values, so a field without a control would lose what
    // the caller had put in it.
    SettingsDialogValues v;
    for (const CheckBinding& b : kSettingsCheckBindings) v.*b.field = Checked(dlg, b.control);
    for (int i = 0; i < 4; ++i) v.order[i] = Checked(dlg, kOrderButtons[i]);
    d.data->values = v;
    d.data->font = d.working;
    EndDialog(dlg, SETTINGS_ACCEPTED);
}

void Settings_OnCommand(SettingsDialog& d, HWND dlg, int id) {
    switch (id) {
    case IDC_SET_SORT: EnableOrderButtons(dlg, Checked(dlg, IDC_SET_SORT)); break;
    // The two overwrite questions exclude each other.
    case IDC_SET_CONFIRM_OVERWRITE:
        // CheckDlgButton sends no click message, so the two cases do not set each other off.
        // Unchecking one leaves the other alone, so both may be off.
        if (Checked(dlg, id)) CheckDlgButton(dlg, IDC_SET_CONFIRM_OVERNEW, BST_UNCHECKED);
        break;
    case IDC_SET_CONFIRM_OVERNEW:
        if (Checked(dlg, id)) CheckDlgButton(dlg, IDC_SET_CONFIRM_OVERWRITE, BST_UNCHECKED);
        break;
    case IDC_SET_FONT: Settings_OnChooseFont(d, dlg); break;
    case IDC_SET_ACCEPT: Settings_OnAccept(d, dlg); break;
    case IDCANCEL: EndDialog(dlg, SETTINGS_CANCEL); break;
    case IDC_SET_EXIT: EndDialog(dlg, SETTINGS_EXIT); break;
    }
}

INT_PTR Settings_Dispatch(SettingsDialog& d, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Settings_OnInitDialog(d, dlg);
    case WM_COMMAND: Settings_OnCommand(d, dlg, LOWORD(wParam)); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK SETTINGSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<SettingsDialog, Settings_Dispatch>(dlg, msg, wParam, lParam);
}

INT_PTR RunSettingsDialog(HINSTANCE instance, HWND owner, SettingsDialogData& data) {
    return DialogBoxParamA(instance, "wibs", owner, SETTINGSDLGPROC, reinterpret_cast<LPARAM>(&data));
}
