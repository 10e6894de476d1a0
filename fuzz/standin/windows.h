// Stands in for <windows.h> in the native fuzz build: the few types, constants
// and calls that the window-free code and the suite's block checks name, with
// Win32's sizes (LONG and DWORD are 32 bits). Fuzz build only; never product code.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define LF_FACESIZE 32

using BOOL = int;
using BYTE = uint8_t;
using CHAR = char;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = unsigned int;
using INT_PTR = intptr_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HANDLE = void*;
struct HWND__;
using HWND = HWND__*;
using LPCSTR = const char*;

struct POINT {
    LONG x, y;
};

struct RECT {
    LONG left, top, right, bottom;
};

using HMODULE = void*;

// The font record that code 127 carries between wibs.
struct LOGFONTA {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
        lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60);

struct MEMORY_BASIC_INFORMATION {
    void* BaseAddress;
    void* AllocationBase;
    DWORD AllocationProtect;
    SIZE_T RegionSize;
    DWORD State, Protect, Type;
};

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x02;
constexpr DWORD FILE_MAP_READ = 0x04;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
constexpr int GWL_STYLE = -16;
constexpr UINT GW_OWNER = 4;
constexpr LONG_PTR WS_CHILD = 0x40000000L;

using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

// Shared memory, served from the heap by win32_standin.cpp: a mapping is exactly
// as large as asked, so the sanitizer sees any access past its end.
HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow, LPCSTR name);
HANDLE OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name);
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(const void* view);
SIZE_T VirtualQuery(const void* address, MEMORY_BASIC_INFORMATION* info, SIZE_T length);
BOOL CloseHandle(HANDLE handle);
DWORD GetLastError();
DWORD GetCurrentProcessId();
DWORD GetTickCount();
DWORD GetModuleFileNameA(HMODULE module, char* path, DWORD size);

// There are no windows in the fuzz build: these find none and deliver nothing.
UINT RegisterWindowMessageA(LPCSTR name);
HWND FindWindowA(LPCSTR windowClass, LPCSTR title);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageTimeoutA(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            DWORD_PTR* result);
HWND WindowFromPoint(POINT point);
LONG_PTR GetWindowLongPtrA(HWND window, int index);
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
BOOL EnumWindows(WNDENUMPROC callback, LPARAM param);
