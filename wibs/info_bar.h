// The info bar ("InfoBar", INFOBARPROC) of the open form: the wib's one line of messages.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr char kInfoBarClass[] = "InfoBar";
constexpr size_t kInfoTextMax = 255;

LRESULT CALLBACK INFOBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
