#pragma once
// A bitmap's pixels read back for checking.
#include "framework/gdi.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The bitmap's 32-bit pixels (0xAARRGGBB), top row first; width and height receive its size.
inline std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int& width, int& height)
{
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof info, &info);
    width = info.bmWidth;
    height = info.bmHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO request = TopDownArgbInfo(width, height);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &request, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// What a window shows now, read from its client area (top row first).
struct WindowShot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
    bool IsDark(int x, int y) const
    {
        const uint32_t p = At(x, y);
        return ((p >> 16) & 0xFF) < 0x90 && ((p >> 8) & 0xFF) < 0x90 && (p & 0xFF) < 0x90;
    }
    // Dark pixels strictly inside the rectangle.
    int DarkInside(int left, int top, int right, int bottom) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += IsDark(x, y) ? 1 : 0;
        return count;
    }
    // Pixels of the colour (0x00RRGGBB) in the whole shot.
    int CountOf(uint32_t colour) const
    {
        int count = 0;
        for (uint32_t p : pixels)
            count += (p & 0xFFFFFF) == colour ? 1 : 0;
        return count;
    }
};

// `part` (client coordinates; null: the whole client area) is read into a shot of its own size.
inline WindowShot WindowPixels(HWND wnd, const RECT* part = nullptr)
{
    RECT area = {};
    ::GetClientRect(wnd, &area);
    if (part != nullptr)
        area = *part;
    const int width = area.right - area.left, height = area.bottom - area.top;
    HDC dc = ::GetDC(wnd);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, old);
    WindowShot shot;
    shot.pixels = BitmapPixels(bitmap, shot.width, shot.height);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(wnd, dc);
    return shot;
}
