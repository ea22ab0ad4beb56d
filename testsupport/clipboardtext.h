#pragma once
// The system clipboard's plain text as the tests read and put it: what a copy left there, and
// text put there as another program would before a paste.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

// The CF_TEXT on the clipboard up to its zero byte; "<none>" when there is none.
inline std::string ClipboardText()
{
    std::string text = "<none>";
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(h));
        ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return text;
}

// Puts text, with its zero byte, on the clipboard as CF_TEXT; false when the clipboard is busy or
// did not take it.
inline bool PutClipboardText(const std::string& text)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block == nullptr)
        return false;
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(block);
        return false;
    }
    ::EmptyClipboard();
    const bool taken = ::SetClipboardData(CF_TEXT, block) != nullptr;
    ::CloseClipboard();
    if (!taken)
        ::GlobalFree(block);
    return taken;
}

// Rows x columns cells as a spreadsheet's copy leaves them on the clipboard: "P000001-1", tab,
// "P000001-2", ..., CR LF after each row.
inline std::string CopiedCells(int rows, int columns)
{
    std::string text;
    char cell[32];
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            std::snprintf(cell, sizeof cell, "P%06d-%d%s", r, c, c < columns ? "\t" : "\r\n");
            text += cell;
        }
    return text;
}
