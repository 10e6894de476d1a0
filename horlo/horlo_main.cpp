// Horlo: a clock of the decimal day, one copy at a time.
#include <windows.h>

#include <vector>

#include "ctl3d.h"
#include "horlo_icon.h"
#include "horlo_window.h"
#include "win_guards.h"

namespace {

// The icon's text picture as a 32-bit colour image and its mask.
HICON makeIcon() {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = kIconSize;
    header.bV5Height = -kIconSize;  // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    WindowDC screen(nullptr);
    GdiObject<HBITMAP> colour(CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                               nullptr, 0));
    if (!colour.get() || !bits) return nullptr;
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < kIconSize; ++y) {
        const char* row = iconRow(y);
        for (int x = 0; x < kIconSize; ++x) {
            IconPixel p{false, 0, 0, 0};
            if (row[x]) iconPixel(row[x], &p);
            pixels[y * kIconSize + x] =
                p.opaque ? (0xFF000000u | (DWORD(p.red) << 16) | (DWORD(p.green) << 8) | p.blue) : 0;
        }
    }
    std::vector<BYTE> maskBits(kIconSize * kIconSize / 8, 0);  // alpha decides; the mask only has to exist
    GdiObject<HBITMAP> mask(CreateBitmap(kIconSize, kIconSize, 1, 1, maskBits.data()));
    ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
    return CreateIconIndirect(&info);
}

class IconGuard {
public:
    explicit IconGuard(HICON icon) : icon_(icon) {}
    ~IconGuard() {
        if (icon_) DestroyIcon(icon_);
    }
    IconGuard(const IconGuard&) = delete;
    IconGuard& operator=(const IconGuard&) = delete;
    HICON get() const { return icon_; }

private:
    HICON icon_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    HandleGuard single(CreateMutexA(nullptr, FALSE, "Local\\Horlo.single"));
    if (!single.valid() || GetLastError() == ERROR_ALREADY_EXISTS) return 1;

    IconGuard icon(makeIcon());
    if (!registerHorloClass(instance, icon.get())) return 1;
    Ctl3dSession ctl3d(instance);
    HWND clock = createHorloWindow(instance);
    if (!clock) return 1;
    ShowWindow(clock, show);
    UpdateWindow(clock);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
