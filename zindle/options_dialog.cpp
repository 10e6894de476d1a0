/*
 * Lets the user edit one button through two modal dialogs: the options dialog for its program and,
 * opened from it, the icon dialog for its icon, its caption and the program-wide options. Both
 * keep the button's window handle and ask ButtonStateOf again in each handler, since the button
 * may be gone by then. Each dialog writes its own values when accepted, so cancelling the options
 * dialog does not undo what the icon dialog stored. OpenOptionsDialog hands back only a code for
 * what is to happen next.
 */
#include "options_dialog.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "button_window.h"
#include "launch.h"
#include "launch_rules.h"
#include "win_guards.h"
#include "window_plumbing.h"
#include "zindle_ids.h"
#include "zindle_program.h"

namespace {

// The suite's about box lives in a library of its own; a missing library shows nothing.
constexpr char kAboutLibrary[] = "about.dll";
constexpr int kAboutEntry = 2;
constexpr int kAboutCaller = 103;

std::string ItemText(HWND dlg, int id) {
    HWND item = GetDlgItem(dlg, id);
    const int n = GetWindowTextLengthA(item);
    // One character more than the reported length, for the closing zero. That length can be larger
    // than the real text, so the string is cut at the first zero afterwards.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(item, text.data(), n + 1);
    text.resize(strlen(text.c_str()));
    return text;
}

bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void Check(HWND dlg, int id, bool on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

void SetEdit(HWND dlg, int id, const std::string& text, size_t limit) {
    // Limits what the user can type, not what is set by the next line. ParseStoredLine refuses a
    // path-like field over kMaxFieldText, so a longer entry would come back empty at the next
    // start.
    SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, limit, 0);
    SetDlgItemTextA(dlg, id, text.c_str());
}

// Shows an icon in a dialog's icon control; the caller keeps the handle alive while it is shown.
void ShowIcon(HWND dlg, int id, HICON icon) {
    if (dlg && icon) SendDlgItemMessageA(dlg, id, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

// Gives the button a new icon: first shown where the old one is, then the old one released.
void AdoptIcon(HWND button, ButtonState& s, HICON icon, HWND optionsDialog) {
    ShowIcon(optionsDialog, IDC_OPT_ICON, icon);
    s.icon.reset(icon);
    InvalidateRect(button, nullptr, TRUE);
}

// A library's entry as its own type (through the one pointer type every function converts from).
template <typename Fn>
Fn EntryOf(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

void ShowAbout(HWND owner) {
    // The guard holds the library until the modal dialog has closed, because the dialog's template
    // and procedure both live in it. The entry called by number and the dialog procedure are
    // looked up separately, and either may be absent.
    ModuleGuard about([] {
        ErrorModeGuard quiet;
        return LoadLibraryA(kAboutLibrary);
    }());
    if (!about) return;
    using AboutEntry = void(WINAPI*)(WORD);
    if (auto entry = EntryOf<AboutEntry>(about.get(), MAKEINTRESOURCEA(kAboutEntry))) entry(kAboutCaller);
    if (auto proc = EntryOf<DLGPROC>(about.get(), "AboutDlgProc"))
        DialogBoxParamA(about.get(), "about", owner, proc, 0);
}

// --- Options dialog ---------------------------------------------------------------

struct OptionsState {
    explicit OptionsState(LPARAM init) : button(reinterpret_cast<HWND>(init)) {}
    // The handle, not a pointer to the state: a handle can be checked again after other messages
    // have run.
    HWND button;
};

INT_PTR Options_OnInitDialog(const OptionsState& st, HWND dlg) {
    const ButtonState* s = ButtonStateOf(st.button);
    if (!s) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    const ButtonRecord& r = s->record;
    SetEdit(dlg, IDC_OPT_LAUNCH, r.launch(), kMaxFieldText);
    SetEdit(dlg, IDC_OPT_OPTS, r.opts(), kMaxFieldText);
    SetEdit(dlg, IDC_OPT_FILE, r.file(), kMaxFieldText);
    SetEdit(dlg, IDC_OPT_DIR, r.dir(), kMaxFieldText);
    Check(dlg, IDC_OPT_MINIMIZE, r.minimize);
    Check(dlg, IDC_OPT_LOADEXE, r.loadexe);
    Check(dlg, IDC_OPT_SMALL, r.small);
    Check(dlg, IDC_OPT_HOT, r.hot);
    ShowIcon(dlg, IDC_OPT_ICON, s->icon.get());
    return TRUE;
}

// "&Accept" and "&Launch": a changed program first, then the fields.
void Options_OnStore(const OptionsState& st, HWND dlg, INT_PTR result) {
    ButtonState* s = ButtonStateOf(st.button);
    if (!s) {
        EndDialog(dlg, 0);
        return;
    }
    ButtonRecord& r = s->record;
    // Read before ChangeOfProgram, whose answer depends on whether the button is hot.
    r.hot = Checked(dlg, IDC_OPT_HOT);
    const std::string typed = ItemText(dlg, IDC_OPT_LAUNCH);
    // The lookup and the icon use the lower-cased name, while the record gets the text as typed.
    const std::string program = LowerAscii(typed);
    const std::string dir = ItemText(dlg, IDC_OPT_DIR);
    const ProgramChange change = ChangeOfProgram(typed, r.launch(), r.hot);
    if (change != ProgramChange::None) {
        // An .exe on a hot button supplies its own icon. Otherwise a successful lookup puts the
        // found program here: for a typed "notes.txt" the icon comes from the program that opens
        // it, while "notes.txt" stays the launch text.
        std::string iconSource = program;
        if (change == ProgramChange::LookUp) {
            r.hot = false;
            Check(dlg, IDC_OPT_HOT, false);
            int code;
            {
                // The block ends the guard before the error box below is shown.
                ErrorModeGuard quiet;
                code = LookupProgram(program, dir, &iconSource);
            }
            if (code < kLookupFound) {
                ShowLookupError(dlg, code, program, dir);
                return;  // the dialog stays open, nothing else stored
            }
        }
        HICON icon;
        {
            ErrorModeGuard quiet;
            icon = ExtractOwnIcon(iconSource, 0);
        }
        // A file that yields no icon gives the button the default one instead of leaving the old
        // program's icon in place.
        AdoptIcon(st.button, *s, icon ? icon : DefaultButtonIcon(), dlg);
    }
    r.setLaunch(typed);
    r.setFile(ItemText(dlg, IDC_OPT_FILE));
    r.setOpts(ItemText(dlg, IDC_OPT_OPTS));
    r.setDir(dir);
    r.minimize = Checked(dlg, IDC_OPT_MINIMIZE);
    r.small = Checked(dlg, IDC_OPT_SMALL);
    r.loadexe = Checked(dlg, IDC_OPT_LOADEXE);
    // 0 for Accept, 2 for Launch; the record is complete by now, so a launch that follows uses the
    // new values.
    EndDialog(dlg, result);
}

void Options_OnMore(const OptionsState& st, HWND dlg) {
    // The options dialog is the owner here, which is how Icon_OnAccept finds it again to update
    // the icon it shows.
    DialogBoxParamA(g_zindle.instance, MAKEINTRESOURCEA(IDD_ZINDLE_ICON), dlg, ICONDLGPROC,
                    reinterpret_cast<LPARAM>(st.button));
    // The state is fetched afresh, since the button may have closed while the icon dialog was
    // open.
    if (const ButtonState* s = ButtonStateOf(st.button)) ShowIcon(dlg, IDC_OPT_ICON, s->icon.get());
}

INT_PTR Options_OnCommand(OptionsState& st, HWND dlg, int id) {
    switch (id) {
    case IDC_OPT_ACCEPT: Options_OnStore(st, dlg, 0); return TRUE;
    case IDC_OPT_LAUNCH_NOW: Options_OnStore(st, dlg, 2); return TRUE;
    case IDC_OPT_MORE: Options_OnMore(st, dlg); return TRUE;
    case IDC_OPT_DESTROY: EndDialog(dlg, 1); return TRUE;
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    // Goes through the main window's command handler, which answers help even without an active
    // button.
    case IDC_OPT_HELP: SendMessageA(g_zindle.mainWindow, WM_COMMAND, IDM_ZINDLE_HELP, 0); return TRUE;
    case IDC_OPT_ABOUT: ShowAbout(dlg); return TRUE;
    }
    return FALSE;
}

INT_PTR Options_Dispatch(OptionsState& st, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Options_OnInitDialog(st, dlg);
    case WM_COMMAND: return Options_OnCommand(st, dlg, LOWORD(wParam));
    }
    return FALSE;
}

// --- Icon dialog ------------------------------------------------------------------------

struct IconState {
    explicit IconState(LPARAM init) : button(reinterpret_cast<HWND>(init)) {}
    HWND button;
    // Zero-based position in the file; starts from the button's stored index and is replaced
    // whenever Icon_ShowIndex finds a file with icons.
    int index = 0;
    // The icon the dialog shows, kept alive while shown; "working" while it
    // is the one at `index` of the file in the edit.
    IconGuard shown;
    bool working = false;
};

int IconCount(const std::string& file) {
    if (file.empty()) return 0;
    ErrorModeGuard quiet;
    // Asked for index -1, ExtractIcon returns the number of icons in place of a handle, hence the
    // cast to a number. A file without icons gives 0.
    return static_cast<int>(
        reinterpret_cast<UINT_PTR>(ExtractIconA(g_zindle.instance, file.c_str(), static_cast<UINT>(-1))));
}

// Shows the icon at an index of the file in the edit, stepping round at both ends.
bool Icon_ShowIndex(IconState& st, HWND dlg, int index) {
    // Read from the edit each time, so a name typed by hand takes effect at the next scroll step.
    const std::string file = ItemText(dlg, IDC_ICON_FILE);
    const int count = IconCount(file);
    if (count <= 0) {
        st.working = false;  // what is shown stays, and so does the scroll range
        return false;
    }
    // With 5 icons, a step to 5 shows icon 0 and a step to -1 shows icon 4.
    index = WrapIconIndex(index, count);
    HICON icon;
    {
        ErrorModeGuard quiet;
        icon = ExtractOwnIcon(file, index);
    }
    if (icon) {
        // The control gets the new icon before reset lets go of the previous one, so it never
        // shows a released handle.
        ShowIcon(dlg, IDC_ICON_SHOWN, icon);
        st.shown.reset(icon);
        st.working = true;
    } else {
        st.working = false;
        index = 0;
    }
    st.index = index;
    HWND bar = GetDlgItem(dlg, IDC_ICON_SCROLL);
    // The range is set without a redraw; the position call after it paints the bar once for both.
    SetScrollRange(bar, SB_CTL, 0, count - 1, FALSE);
    SetScrollPos(bar, SB_CTL, index, TRUE);
    return true;
}

INT_PTR Icon_OnInitDialog(IconState& st, HWND dlg) {
    const ButtonState* s = ButtonStateOf(st.button);
    if (!s) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    // Set here as well because Icon_ShowIndex leaves the index alone when the file is empty or has
    // no icons.
    st.index = s->record.iconindex;
    // Must come before Icon_ShowIndex, which reads the file name from this edit.
    SetEdit(dlg, IDC_ICON_FILE, s->record.iconfile(), kMaxFieldText);
    Icon_ShowIndex(st, dlg, st.index);
    Check(dlg, IDC_ICON_FORGET, g_zindle.options.forgetfile);
    Check(dlg, IDC_ICON_SINGLECLICK, g_zindle.options.singleclick);
    Check(dlg, IDC_ICON_SMALLDEFAULT, g_zindle.options.smalldefault);
    SetEdit(dlg, IDC_ICON_CAPTION, s->record.caption(), kMaxCaption);
    return TRUE;
}

// Line and page requests both move by one icon and may leave the range on purpose, since
// Icon_ShowIndex wraps the index. With a range of 0 to 4, a step right from 4 asks for 5 and shows
// 0. Other requests, such as the end of a scroll, return without loading the icon again.
void Icon_OnScroll(IconState& st, HWND dlg, int request, int thumb) {
    int minimum = 0, maximum = 0;
    GetScrollRange(GetDlgItem(dlg, IDC_ICON_SCROLL), SB_CTL, &minimum, &maximum);
    int index = st.index;
    switch (request) {
    case SB_LINELEFT:
    case SB_PAGELEFT: --index; break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT: ++index; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: index = thumb; break;
    case SB_LEFT:
        // Already at this end: returning saves extracting the same icon again.
        if (index == 0) return;
        index = 0;
        break;
    case SB_RIGHT:
        if (index == maximum) return;
        index = maximum;
        break;
    default: return;
    }
    Icon_ShowIndex(st, dlg, index);
}

void Icon_OnBrowse(IconState& st, HWND dlg) {
    char filterText[256] = "";
    LoadStringA(g_zindle.instance, IDS_ICON_FILTER, filterText, sizeof filterText);
    // filter, name and initialDir must outlive the call below, because the structure holds only
    // pointers into them.
    const std::string filter = FilterList(filterText);
    char name[MAX_PATH] = "";
    const ButtonState* s = ButtonStateOf(st.button);
    const std::string initialDir = s ? s->record.dir() : std::string();
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dlg;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled or failed choice leaves the edit and the shown icon as they were.
    if (!GetOpenFileNameA(&ofn)) return;
    SetDlgItemTextA(dlg, IDC_ICON_FILE, LowerAscii(name).c_str());
    // The old index belonged to another file, so the new one starts at its first icon.
    Icon_ShowIndex(st, dlg, 0);
}

void Icon_OnAccept(IconState& st, HWND dlg) {
    ButtonState* s = ButtonStateOf(st.button);
    if (!s) {
        EndDialog(dlg, 0);
        return;
    }
    const std::string file = ItemText(dlg, IDC_ICON_FILE);
    // An empty edit keeps the button's present icon, icon file and index.
    if (!file.empty()) {
        HICON icon;
        {
            ErrorModeGuard quiet;
            // Extracted anew, not taken from st.shown: the dialog still owns that handle and the
            // button needs one of its own.
            icon = ExtractOwnIcon(file, st.index);
        }
        if (icon) {
            AdoptIcon(st.button, *s, icon, GetWindow(dlg, GW_OWNER));
            s->record.iconindex = static_cast<int16_t>(st.index);
        }
        s->record.setIconfile(file);
    }
    // These three belong to the whole program, not to this button; they take effect in memory now
    // and are written out by Main_End.
    g_zindle.options.forgetfile = Checked(dlg, IDC_ICON_FORGET);
    g_zindle.options.singleclick = Checked(dlg, IDC_ICON_SINGLECLICK);
    g_zindle.options.smalldefault = Checked(dlg, IDC_ICON_SMALLDEFAULT);
    // Typing "My editor" stores "My"; an emptied edit stores "none".
    s->record.setCaption(CaptionFromTyped(ItemText(dlg, IDC_ICON_CAPTION)));
    // Needed even when the icon stayed the same, because the caption may have changed.
    InvalidateRect(st.button, nullptr, TRUE);
    EndDialog(dlg, 0);
}

INT_PTR Icon_OnCommand(IconState& st, HWND dlg, int id) {
    switch (id) {
    case IDC_ICON_BROWSE: Icon_OnBrowse(st, dlg); return TRUE;
    case IDC_ICON_ACCEPT: Icon_OnAccept(st, dlg); return TRUE;
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    }
    return FALSE;
}

INT_PTR Icon_Dispatch(IconState& st, HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: return Icon_OnInitDialog(st, dlg);
    case WM_COMMAND: return Icon_OnCommand(st, dlg, LOWORD(wParam));
    // The high word carries a position only for the thumb requests, and Icon_OnScroll reads it
    // only there.
    case WM_HSCROLL: Icon_OnScroll(st, dlg, LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK OPTIONSDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<OptionsState, Options_Dispatch>(dlg, msg, wParam, lParam);
}

INT_PTR CALLBACK ICONDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<IconState, Icon_Dispatch>(dlg, msg, wParam, lParam);
}

int OpenOptionsDialog(HWND button) {
    const INT_PTR result = DialogBoxParamA(g_zindle.instance, MAKEINTRESOURCEA(IDD_ZINDLE_OPTIONS), button,
                                           OPTIONSDLGPROC, reinterpret_cast<LPARAM>(button));
    // 1 asks for the button to be destroyed, 2 for a launch, and neither is done here. Accept and
    // Cancel both give 0, and so does a dialog that could not be opened, for which the call
    // returns -1 or 0.
    return result == 1 || result == 2 ? static_cast<int>(result) : 0;
}
