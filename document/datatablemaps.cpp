#include "document/datatablemaps.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// CDataTableMap

CDataTableMap::CDataTableMap()
{
    SetIdentity();
}

void CDataTableMap::SetIdentity()
{
    for (int k = 0; k < kEntryCount; ++k)
        m_entries[k] = k;
}

void CDataTableMap::Clear()
{
    std::fill(m_entries, m_entries + kEntryCount, -1);
}

int CDataTableMap::GetEntry(int k) const
{
    return k >= 0 && k < kEntryCount ? m_entries[k] : -1;
}

int CDataTableMap::FindOrAdd(int key)
{
    for (int k = 0; k < kEntryCount; ++k) {
        if (m_entries[k] == key)
            return k;
    }
    for (int k = 0; k < kEntryCount; ++k) {
        if (m_entries[k] == -1) {
            m_entries[k] = key;
            return k;
        }
    }
    return kEntryCount;
}

// ---------------------------------------------------------------------------------------------
// CDataTableRowMap

CDataTableRowMap::CDataTableRowMap()
    : m_shared(std::make_shared<std::vector<int32_t>>(kGrowStep))
{
    std::vector<int32_t>& entries = *m_shared;
    for (int k = 0; k < kGrowStep; ++k)
        entries[k] = k;
    m_mapped = kGrowStep;
    m_largest = kGrowStep - 1;
}

int CDataTableRowMap::GetEntry(int k) const
{
    const std::vector<int32_t>& entries = *m_shared;
    return k >= 0 && k < m_mapped ? entries[k] : -1;
}

void CDataTableRowMap::Clear()
{
    // Entries shared with a copy are left to it rather than copied only to be overwritten.
    if (m_shared.use_count() > 1)
        m_shared = std::make_shared<std::vector<int32_t>>(m_shared->size(), -1);
    else
        std::fill(m_shared->begin(), m_shared->end(), -1);
    m_mapped = 0;
    m_largest = -1;
}

void CDataTableRowMap::Grow(int index)
{
    std::vector<int32_t>& entries = Entries();
    while (index >= GetCount())
        entries.resize(entries.size() + kGrowStep, -1);
}

void CDataTableRowMap::AddRow(int baseRow)
{
    if (baseRow < 0)
        return;
    // A filter adds rows in rising order, so the duplicate search is needed only below the
    // largest entry.
    const std::vector<int32_t>& mapped = *m_shared;
    if (baseRow <= m_largest &&
        std::find(mapped.begin(), mapped.begin() + m_mapped, baseRow) != mapped.begin() + m_mapped)
        return;
    std::vector<int32_t>& entries = Entries();
    // Room for the next entry is made here, so a full array never drops a row.
    Grow(std::max(baseRow, m_mapped));
    entries[m_mapped++] = baseRow;
    m_largest = std::max(m_largest, baseRow);
}

int CDataTableRowMap::GetBasePosition(int n) const
{
    const std::vector<int32_t>& entries = *m_shared;
    if (n <= 0)
        return 0;
    if (m_mapped == 0)
        return n;
    if (n <= m_mapped)
        return entries[n - 1] + 1;
    return entries[m_mapped - 1] + 1 + (n - m_mapped);
}

bool CDataTableRowMap::InsertRow(int n, int baseRow)
{
    if (n < 0 || n > m_mapped || baseRow < 0)
        return false;
    std::vector<int32_t>& entries = Entries();
    for (int k = 0; k < m_mapped; ++k) {
        if (entries[k] >= baseRow)
            ++entries[k];
    }
    Grow(m_mapped);
    entries.insert(entries.begin() + n, baseRow);
    entries.pop_back();                  // the -1 that made room
    ++m_mapped;
    m_largest = m_largest >= baseRow ? m_largest + 1 : baseRow;
    return true;
}

int CDataTableRowMap::DeleteRow(int n)
{
    if (n < 0 || n >= m_mapped)
        return -1;
    std::vector<int32_t>& entries = Entries();
    const int32_t baseRow = entries[n];
    entries.erase(entries.begin() + n);
    entries.push_back(-1);
    --m_mapped;
    m_largest = -1;
    for (int k = 0; k < m_mapped; ++k) {
        if (entries[k] > baseRow)
            --entries[k];
        m_largest = std::max(m_largest, entries[k]);
    }
    return baseRow;
}

std::vector<int> CDataTableRowMap::DeleteRows(std::vector<int> rows)
{
    std::vector<int32_t>& entries = Entries();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> baseRows;
    std::vector<int32_t> keptEntries;
    keptEntries.reserve(static_cast<size_t>(m_mapped));
    size_t next = 0;
    for (int k = 0; k < m_mapped; ++k) {
        while (next < rows.size() && rows[next] < k)
            ++next;
        if (next < rows.size() && rows[next] == k)
            baseRows.push_back(entries[k]);
        else
            keptEntries.push_back(entries[k]);
    }
    std::sort(baseRows.begin(), baseRows.end());
    // Every kept entry moves up by the number of deleted base rows above it.
    m_largest = -1;
    for (size_t k = 0; k < keptEntries.size(); ++k) {
        const auto above = std::lower_bound(baseRows.begin(), baseRows.end(), keptEntries[k]) - baseRows.begin();
        keptEntries[k] -= static_cast<int32_t>(above);
        m_largest = std::max(m_largest, keptEntries[k]);
        entries[k] = keptEntries[k];
    }
    std::fill(entries.begin() + static_cast<std::ptrdiff_t>(keptEntries.size()), entries.begin() + m_mapped, -1);
    m_mapped = static_cast<int>(keptEntries.size());
    return baseRows;
}

bool CDataTableRowMap::Reorder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != m_mapped) {
        m_inOrder = false;
        return false;
    }
    const std::vector<int32_t>& entries = *m_shared;
    std::vector<int32_t> reordered(entries.size(), -1);
    for (int k = 0; k < m_mapped; ++k) {
        if (order[k] < 0 || order[k] >= m_mapped) {
            m_inOrder = false;
            return false;
        }
        reordered[k] = entries[order[k]];
    }
    // A new array in place of the old: a copy of the map sharing the old one keeps it.
    m_shared = std::make_shared<std::vector<int32_t>>(std::move(reordered));
    return true;
}

std::vector<int32_t>& CDataTableRowMap::Entries()
{
    // Copies of the map (undo copies) share the entries until one of them changes.
    if (m_shared.use_count() > 1)
        m_shared = std::make_shared<std::vector<int32_t>>(*m_shared);
    return *m_shared;
}
