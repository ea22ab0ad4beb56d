#include "document/tablemessages.h"

#include "framework/msgbox.h"

#include <windows.h>

#include <cstdio>

namespace {

void ShowWarning(const char* text) noexcept
{
    try {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // The box itself found no memory: the same text straight to the system.
        ::MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    }
}

// The format with one text put in, in a fixed buffer: this runs when the heap has nothing left to
// give.
void ShowWarning(const char* format, const char* text) noexcept
{
    char message[512];
    std::snprintf(message, sizeof message, format, text);
    ShowWarning(message);
}

} // namespace

void ReportTableUndoDropped() noexcept
{
    ShowWarning("There is not enough memory to keep undo steps for this table. Your change was stored, "
                "but it and the changes before it cannot be undone.");
}

void ReportTableTextNotStored(const char* text) noexcept
{
    ShowWarning("There is not enough memory to store the text \"%.255s\" in the table. Close other programs or "
                "tables and type it again.",
                text != nullptr ? text : "");
}

void ReportTableCommandNoMemory(const char* action) noexcept
{
    ShowWarning("There is not enough memory to %.100s. The table is as it was. Close other programs or projects "
                "and try again.",
                action != nullptr ? action : "change the table");
}
