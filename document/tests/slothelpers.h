#pragma once
// Test helpers for table slots: the filter that keeps the rows whose column B holds "keep" (and
// may hide column C as well), and the row map's entries in use.
#include "document/tablefilter.h"
#include "document/tableslot.h"

#include <vector>

// Sets the filter up (it stays off): include "keep" tested in column B; hiding column C, shown
// column 2 is base column D.
inline void SetUpKeepFilter(TableSlot& slot, bool hideColumnC)
{
    slot.CreateFilter();
    slot.SetFilterText(kFilterInclude1, "keep");
    slot.ToggleFilterFlag(kFilterInclude1, 1);
    if (hideColumnC)
        slot.ToggleFilterFlag(kFilterShow, 2);
}

inline std::vector<int> MapEntries(const CDataTableRowMap& map)
{
    std::vector<int> entries;
    for (int k = 0; k < map.GetMappedCount(); ++k)
        entries.push_back(map.GetEntry(k));
    return entries;
}
