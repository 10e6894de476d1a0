#include "font_chooser.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cstring>

#include "win_guards.h"

namespace {

// The chooser's own arithmetic from a LOGFONT height to whole points.
int PointsOf(LONG height) {
    WindowDC screen(nullptr);
    return MulDiv(height < 0 ? -height : height, 72, GetDeviceCaps(screen, LOGPIXELSY));
}

// Wine lists vertical faces whatever CF_NOVERTFONTS says: they are taken out of the
// face list here, and when the face shown was one of them, the font's own face (or
// the first one left) is shown instead.
void DropVerticalFaces(HWND chooser, const LOGFONTA& font) {
    HWND faces = GetDlgItem(chooser, cmb1);
    if (!faces) return;
    const LRESULT shown = SendMessageW(faces, CB_GETCURSEL, 0, 0);
    bool shownDropped = false;
    for (LRESULT i = SendMessageW(faces, CB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
        const LRESULT length = SendMessageW(faces, CB_GETLBTEXTLEN, i, 0);
        if (length <= 0 || length >= LF_FACESIZE) continue;
        WCHAR face[LF_FACESIZE] = L"";
        SendMessageW(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(face));
        if (face[0] != L'@') continue;
        SendMessageW(faces, CB_DELETESTRING, i, 0);
        shownDropped = shownDropped || i == shown;
    }
    if (!shownDropped && shown != CB_ERR) return;
    LRESULT pick =
        SendMessageA(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font.lfFaceName));
    if (pick == CB_ERR) pick = 0;
    SendMessageW(faces, CB_SETCURSEL, pick, 0);
    SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
}

UINT_PTR Chooser_OnInitDialog(HWND chooser, const CHOOSEFONTA& choose) {
    if (choose.lpLogFont) DropVerticalFaces(chooser, *choose.lpLogFont);
    return TRUE;
}

// The hook of the suite's font chooser, called after the chooser's own handling.
UINT_PTR CALLBACK FONTCHOOSERHOOK(HWND chooser, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return Chooser_OnInitDialog(chooser, *reinterpret_cast<const CHOOSEFONTA*>(lParam));
    default: return FALSE;
    }
}

bool SameStyle(const LOGFONTA& a, const LOGFONTA& b) {
    return (a.lfWeight > FW_MEDIUM) == (b.lfWeight > FW_MEDIUM) && (a.lfItalic != 0) == (b.lfItalic != 0) &&
           _stricmp(a.lfFaceName, b.lfFaceName) == 0;
}

}  // namespace

bool ChooseSuiteFont(HWND owner, LOGFONTA& font, COLORREF* colour) {
    LOGFONTA chosen = font;
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &chosen;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS | CF_SCRIPTSONLY | CF_ENABLEHOOK;
    choose.lpfnHook = FONTCHOOSERHOOK;
    if (colour) {
        choose.Flags |= CF_EFFECTS;
        choose.rgbColors = *colour;
    }
    if (!ChooseFontA(&choose)) return false;
    if (SameStyle(chosen, font) && choose.iPointSize == 10 * PointsOf(font.lfHeight)) {
        chosen.lfHeight = font.lfHeight;
        chosen.lfWeight = font.lfWeight;
    }
    font = chosen;
    if (colour) *colour = choose.rgbColors;
    return true;
}
