// The button bar ("ButtonBar", BUTTONBARPROC) and the info bar ("InfoBar",
// INFOBARPROC) of the open form.
#pragma once

#include <windows.h>

constexpr char kButtonBarClass[] = "ButtonBar";
constexpr char kInfoBarClass[] = "InfoBar";
constexpr size_t kInfoTextMax = 255;

bool RegisterButtonBarClass(HINSTANCE instance);
bool RegisterInfoBarClass(HINSTANCE instance);
LRESULT CALLBACK BUTTONBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK INFOBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Writes a path into the button bar's path box.
void SetPathBoxText(HWND buttonBar, const char* text);
