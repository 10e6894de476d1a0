/*
 * Draws the conversion grid once into a one-bit bitmap and shows it in a modal dialog that a key
 * press or a mouse button release closes. Initialisation makes the bitmap first, because the
 * window is sized from its measured dimensions; painting then only copies it. The bitmap belongs
 * to the per-dialog state and is dropped on closing. Grid positions and cell texts come from the
 * conversion table functions.
 */
#include "conversion_dialog.h"

#include <cstring>

#include "conversion_table.h"
#include "horlo_ids.h"
#include "suite_facts.h"
#include "window_plumbing.h"

namespace {

constexpr int kMargin = 4;  // the picture sits at (4, 4) of the client area

struct ConversionDialog {
    explicit ConversionDialog(LPARAM) {}
    GdiObject<HBITMAP> picture;
};

void BlackRun(HDC dc, int left, int top, int width, int height) { PatBlt(dc, left, top, width, height, BLACKNESS); }

// The grid line at the cell's left and top takes one pixel, and a RECT's right and bottom are
// exclusive, so the rectangle leaves out its edge lines: column 1, row 1 gives (60, 18) to (117,
// 34).
void DrawCell(HDC dc, int column, int row, const char* text) {
    RECT cell{ColumnEdge(column) + 1, RowEdge(row) + 1, ColumnEdge(column + 1), RowEdge(row + 1)};
    DrawTextA(dc, text, static_cast<int>(strlen(text)), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawTable(HDC dc) {
    PatBlt(dc, 0, 0, kPictureWidth, kPictureHeight, WHITENESS);
    const int right = ColumnEdge(kConversionUnits + 1), bottom = RowEdge(kConversionUnits + 1);
    // Seven columns need eight lines, hence the inclusive limit. The extra pixel in the length
    // fills the corner where the last two lines meet, at (407, 119).
    for (int c = 0; c <= kConversionUnits + 1; ++c) BlackRun(dc, ColumnEdge(c), 0, 1, bottom + 1);
    for (int r = 0; r <= kConversionUnits + 1; ++r) BlackRun(dc, 0, RowEdge(r), right + 1, 1);
    // Double lines set the unit names off from the numbers.
    BlackRun(dc, ColumnEdge(1) - 2, 0, 1, bottom + 1);
    BlackRun(dc, 0, RowEdge(1) - 2, right + 1, 1);

    LOGFONTA description{};
    // A negative value asks for a character height of 11 rather than a cell height, which fits the
    // 16 free pixels of a row.
    description.lfHeight = -11;
    description.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    CopyText(description.lfFaceName, "Arial");
    GdiObject<HFONT> font(CreateFontIndirectA(&description));
    description.lfWeight = FW_BOLD;
    GdiObject<HFONT> bold(CreateFontIndirectA(&description));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    {
        SelectGuard select(dc, bold.get());
        for (int u = 0; u < kConversionUnits; ++u) {
            DrawCell(dc, u + 1, 0, ConversionUnit(u));
            DrawCell(dc, 0, u + 1, ConversionUnit(u));
        }
    }
    // Declared after both fonts, so it is destroyed before them; a font must not be deleted while
    // it is selected.
    SelectGuard select(dc, font.get());
    for (int r = 0; r < kConversionUnits; ++r)
        for (int c = 0; c < kConversionUnits; ++c) DrawCell(dc, c + 1, r + 1, ConversionCell(r, c));
}

INT_PTR Conversions_OnInitDialog(HWND dialog, ConversionDialog& d) {
    d.picture = MakeConversionPicture();
    BITMAP info{};
    if (!d.picture.get() || !GetObjectA(d.picture.get(), sizeof info, &info)) {
        EndDialog(dialog, -1);
        return TRUE;
    }
    // Room for the picture and its margin on every side, whatever the frame's thickness.
    const int clientWidth = info.bmWidth + 2 * kMargin, clientHeight = info.bmHeight + 2 * kMargin;
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(dialog, &client);
    MoveWindow(GetDlgItem(dialog, IDC_CONVERSIONS_FRAME), 0, 0, client.right, client.bottom, FALSE);
    // No control takes the focus, so keys come to the dialog itself.
    SetFocus(dialog);
    // FALSE keeps the focus set just above; TRUE would let the dialog manager move it to a
    // control.
    return FALSE;
}

void Conversions_OnPaint(HWND dialog, const ConversionDialog& d) {
    PaintGuard paint(dialog);
    BITMAP info{};
    if (!d.picture.get() || !GetObjectA(d.picture.get(), sizeof info, &info)) return;
    MemoryDC memory(paint.dc());
    SelectGuard select(memory, d.picture.get());
    // A one-bit source takes its colours from the destination DC: 0 bits become the text colour, 1
    // bits the background colour. Under SRCAND black then draws and white leaves the pixel as it
    // was.
    SetTextColor(paint.dc(), RGB(0, 0, 0));
    SetBkColor(paint.dc(), RGB(255, 255, 255));
    BitBlt(paint.dc(), kMargin, kMargin, info.bmWidth, info.bmHeight, memory, 0, 0, SRCAND);
}

void Conversions_Close(HWND dialog, ConversionDialog& d) {
    // EndDialog only marks the dialog to end, so the window still exists when the picture goes;
    // the null check in the paint handler covers a paint that comes after this.
    EndDialog(dialog, 0);
    d.picture.reset();
}

INT_PTR Conversions_Dispatch(ConversionDialog& d, HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return Conversions_OnInitDialog(dialog, d);
    case WM_PAINT: Conversions_OnPaint(dialog, d); return TRUE;
    // This message takes the brush itself as the return value, and a stock brush needs no
    // deletion.
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: Conversions_Close(dialog, d); return TRUE;
    case WM_COMMAND:
        // Enter and Escape reach a dialog as commands rather than keys.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) Conversions_Close(dialog, d);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

GdiObject<HBITMAP> MakeConversionPicture() {
    GdiObject<HBITMAP> picture(CreateBitmap(kPictureWidth, kPictureHeight, 1, 1, nullptr));
    if (!picture.get()) return picture;
    WindowDC screen(nullptr);
    MemoryDC memory(screen);
    if (!memory.get()) return GdiObject<HBITMAP>();
    SelectGuard select(memory, picture.get());
    DrawTable(memory);
    return picture;
}

INT_PTR CALLBACK CONVERTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return StateDialogProc<ConversionDialog, Conversions_Dispatch>(dialog, message, wParam, lParam);
}

void RunConversionDialog(HWND owner) {
    DialogBoxParamA(GetModuleHandleA(nullptr), "CONVERSIONS", owner, CONVERTDLGPROC, 0);
}
