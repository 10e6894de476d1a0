// The boundary every window and dialog procedure of the suite shares: the
// state record made from the create parameters, freed at the end, and no
// exception let through to Windows.
//
//   struct ClockState { explicit ClockState(const CREATESTRUCTA&); ... };
//   LRESULT Clock_Dispatch(ClockState&, HWND, UINT, WPARAM, LPARAM);
//   LRESULT CALLBACK CLOCKPROC(HWND h, UINT m, WPARAM w, LPARAM l) {
//       return StateWindowProc<ClockState, Clock_Dispatch>(h, m, w, l);
//   }
//
// The dispatch function sees every message from WM_NCCREATE on (the state
// already made) up to and including WM_NCDESTROY (the state still there).
#pragma once

#include <windows.h>

#include <new>

template <typename State>
using WindowDispatch = LRESULT (*)(State&, HWND, UINT, WPARAM, LPARAM);

// The state record of a window made by StateWindowProc; null before
// WM_NCCREATE and after WM_NCDESTROY.
template <typename State, int Slot = GWLP_USERDATA>
State* WindowStateOf(HWND hwnd) {
    return hwnd ? reinterpret_cast<State*>(GetWindowLongPtrA(hwnd, Slot)) : nullptr;
}

// Slot is GWLP_USERDATA, or a window-extra offset the class reserves.
template <typename State, WindowDispatch<State> Dispatch, int Slot = GWLP_USERDATA>
LRESULT StateWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        if (msg == WM_NCCREATE) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            auto* state = new (std::nothrow) State(*cs);
            if (!state) return FALSE;  // CreateWindow fails; nothing half-made is left
            SetWindowLongPtrA(hwnd, Slot, reinterpret_cast<LONG_PTR>(state));
            return Dispatch(*state, hwnd, msg, wParam, lParam);
        }
        State* state = WindowStateOf<State, Slot>(hwnd);
        if (!state) return DefWindowProcA(hwnd, msg, wParam, lParam);
        if (msg != WM_NCDESTROY) return Dispatch(*state, hwnd, msg, wParam, lParam);
        struct Release {
            HWND hwnd;
            State* state;
            ~Release() {
                SetWindowLongPtrA(hwnd, Slot, 0);
                delete state;
            }
        } release{hwnd, state};
        return Dispatch(*state, hwnd, msg, wParam, lParam);
    } catch (...) {
        // A state that could not be made fails the creation.
        if (msg == WM_NCCREATE) return FALSE;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

template <typename State>
using DialogDispatch = INT_PTR (*)(State&, HWND, UINT, WPARAM, LPARAM);

template <typename State>
State* DialogStateOf(HWND dlg) {
    return dlg ? reinterpret_cast<State*>(GetWindowLongPtrA(dlg, DWLP_USER)) : nullptr;
}

enum class DialogKind { Modal, Modeless };

// State is made at WM_INITDIALOG from the dialog's init parameter
// (State(LPARAM)), kept at DWLP_USER and freed at WM_NCDESTROY. Messages
// before WM_INITDIALOG, or after a state that could not be made, get FALSE.
template <typename State, DialogDispatch<State> Dispatch, DialogKind Kind = DialogKind::Modal>
INT_PTR StateDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        if (msg == WM_INITDIALOG) {
            auto* state = new (std::nothrow) State(lParam);
            if (!state) throw std::bad_alloc();
            SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
            return Dispatch(*state, dlg, msg, wParam, lParam);
        }
        State* state = DialogStateOf<State>(dlg);
        if (!state) return FALSE;
        if (msg != WM_NCDESTROY) return Dispatch(*state, dlg, msg, wParam, lParam);
        struct Release {
            HWND dlg;
            State* state;
            ~Release() {
                SetWindowLongPtrA(dlg, DWLP_USER, 0);
                delete state;
            }
        } release{dlg, state};
        return Dispatch(*state, dlg, msg, wParam, lParam);
    } catch (...) {
        // A state made before the throw is freed at WM_NCDESTROY. The caller
        // of a modal box sees -1; a modeless box goes away.
        if (msg == WM_INITDIALOG) {
            if (Kind == DialogKind::Modal)
                EndDialog(dlg, -1);
            else
                DestroyWindow(dlg);
        }
        return FALSE;
    }
}
