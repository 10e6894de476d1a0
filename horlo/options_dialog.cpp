/*
 * Runs the options dialog on the caller's own ClockOptions, reached through a pointer passed as
 * the init parameter. The check boxes are filled from it at the start and read back only by
 * Options_OnOk, while the font and colour are changed in place. The value given to EndDialog
 * becomes the result of RunOptionsDialog and tells the clock whether to go on or close.
 */
#include "options_dialog.h"

#include <stdexcept>
#include <string>

#include "conversion_dialog.h"
#include "font_chooser.h"
#include "horlo_ids.h"
#include "settings_values.h"
#include "suite_facts.h"
#include "win_guards.h"
#include "window_plumbing.h"

namespace {

// The clock's options, given as the dialog's init parameter, and the text box font.
struct OptionsDialog {
    explicit OptionsDialog(LPARAM initParam) : clock(reinterpret_cast<ClockOptions*>(initParam)) {
        if (!clock) throw std::invalid_argument("the options dialog needs the clock's options");
    }
    // Borrowed, not owned: the options must outlive the dialog, which holds because
    // DialogBoxParamA returns only once it has ended.
    ClockOptions* clock;
    GdiObject<HFONT> textFont;  // deleted with the dialog, after its text box
};

std::string AboutText() {
    HRSRC found = FindResourceA(nullptr, "ABOUT", "TEXT");
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const char* text = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    // Resource data need not end in a zero, so the length comes from SizeofResource. If the
    // resource can't be found or loaded the text is empty.
    return text ? std::string(text, SizeofResource(nullptr, found)) : std::string();
}

HFONT MakeTextFont() {
    LOGFONTA font{};
    // A negative height asks for 14 units of character height, without the internal leading that a
    // positive one would include.
    font.lfHeight = -14;
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
    CopyText(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
}

void SetCheck(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

INT_PTR Options_OnInitDialog(HWND dialog, OptionsDialog& d) {
    d.textFont.reset(MakeTextFont());
    HWND text = GetDlgItem(dialog, IDC_OPTIONS_TEXT);
    // The text box uses the font but does not own it, so textFont must keep it alive as long as
    // the box.
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(d.textFont.get()), FALSE);
    SetWindowTextA(text, AboutText().c_str());
    SendMessageA(text, EM_SETSEL, 0, 0);
    SetCheck(dialog, IDC_OPTIONS_ON_TOP, d.clock->onTop);
    SetCheck(dialog, IDC_OPTIONS_HERETIC, d.clock->heretic);
    SetCheck(dialog, IDC_OPTIONS_SHOW_CAPTION, d.clock->showCaption);
    SetCheck(dialog, IDC_OPTIONS_DEFAULTS, false);
    // Focus on "Ok" rather than the text, which would come up all selected.
    SetFocus(GetDlgItem(dialog, IDC_OPTIONS_OK));
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
    // focus to its own choice.
    return FALSE;
}

void Options_OnOk(HWND dialog, OptionsDialog& d) {
    d.clock->onTop = IsChecked(dialog, IDC_OPTIONS_ON_TOP);
    d.clock->heretic = IsChecked(dialog, IDC_OPTIONS_HERETIC);
    d.clock->showCaption = IsChecked(dialog, IDC_OPTIONS_SHOW_CAPTION);
    EndDialog(dialog, 0);
}

void Options_OnFonts(HWND dialog, OptionsDialog& d) {
    // Works directly on the clock's font and colour, so leaving with Escape does not undo a
    // choice. As Escape also ends with 0, the clock still applies it.
    ChooseSuiteFont(dialog, d.clock->font, &d.clock->colour);
    SetCheck(dialog, IDC_OPTIONS_DEFAULTS, false);
}

// The check boxes change only on screen and wait for "Ok", but the font is replaced at once. The
// colour stays as it is.
void Options_OnDefaults(HWND dialog, OptionsDialog& d) {
    SetCheck(dialog, IDC_OPTIONS_ON_TOP, true);
    SetCheck(dialog, IDC_OPTIONS_HERETIC, false);
    SetCheck(dialog, IDC_OPTIONS_SHOW_CAPTION, false);
    d.clock->font = FontDescription(kDefaultsFontHeight, kDefaultFace);
}

void Options_OnCommand(HWND dialog, OptionsDialog& d, int id) {
    switch (id) {
    case IDC_OPTIONS_OK: Options_OnOk(dialog, d); break;
    case IDC_OPTIONS_EXIT: EndDialog(dialog, 1); break;
    // Escape and the close box leave the dialog without taking the check boxes.
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_OPTIONS_FONTS: Options_OnFonts(dialog, d); break;
    case IDC_OPTIONS_DEFAULTS: Options_OnDefaults(dialog, d); break;
    case IDC_OPTIONS_CONVERSIONS: RunConversionDialog(dialog); break;
    }
}

INT_PTR Options_Dispatch(OptionsDialog& d, HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return Options_OnInitDialog(dialog, d);
    // Only the low word, the control's number, is passed on; the notification code in the high
    // word is ignored.
    case WM_COMMAND: Options_OnCommand(dialog, d, LOWORD(wParam)); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<OptionsDialog, Options_Dispatch>(dialog, message, wParam, lParam);
}

INT_PTR RunOptionsDialog(HWND owner, ClockOptions* options) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), "ABOUT", owner, ABOUTDLGPROC, reinterpret_cast<LPARAM>(options));
}
