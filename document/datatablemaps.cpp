#include "document/datatablemaps.h"

#include <algorithm>
#include <climits>
#include <new>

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

CDataTableRowMap::CDataTableRowMap(CDataTableRowMap&& other) noexcept
    : CObject(other)
{
    *this = std::move(other);
}

CDataTableRowMap& CDataTableRowMap::operator=(CDataTableRowMap&& other) noexcept
{
    if (this != &other) {
        m_shared = std::move(other.m_shared);
        m_mapped = other.m_mapped;
        m_largest = other.m_largest;
        m_inOrder = other.m_inOrder;
        other.m_mapped = 0;
        other.m_largest = -1;
        other.m_inOrder = false;
    }
    return *this;
}

int CDataTableRowMap::GetEntry(int k) const
{
    return k >= 0 && k < m_mapped ? (*m_shared)[static_cast<size_t>(k)] : -1;
}

void CDataTableRowMap::Clear()
{
    // Entries shared with a copy are left to it rather than copied only to be overwritten.
    if (!m_shared) {
        // A map moved from has nothing to clear.
    } else if (m_shared.use_count() > 1) {
        m_shared = std::make_shared<std::vector<int32_t>>(m_shared->size(), -1);
    } else {
        std::fill(m_shared->begin(), m_shared->end(), -1);
    }
    m_mapped = 0;
    m_largest = -1;
}

void CDataTableRowMap::Grow(int index)
{
    // The entries are made this map's own either way: every caller writes to them next.
    std::vector<int32_t>& entries = Entries();
    if (index >= static_cast<int>(entries.size()))
        entries.resize(RoundedSize(int64_t(index) + 1), -1);
}

size_t CDataTableRowMap::RoundedSize(int64_t entries)
{
    const uint64_t size = (static_cast<uint64_t>(entries) + kGrowStep - 1) / kGrowStep * kGrowStep;
    if (size > SIZE_MAX / 2 / sizeof(int32_t))
        throw std::bad_alloc();
    return static_cast<size_t>(size);
}

void CDataTableRowMap::AddRow(int baseRow)
{
    if (baseRow < 0)
        return;
    // A filter adds rows in rising order, so the duplicate search is needed only below the
    // largest entry.
    if (baseRow <= m_largest) {
        const std::vector<int32_t>& mapped = *m_shared;
        if (std::find(mapped.begin(), mapped.begin() + m_mapped, baseRow) != mapped.begin() + m_mapped)
            return;
    }
    // Room for the next entry is made here, so a full array never drops a row.
    Grow(std::max(baseRow, m_mapped));
    (*m_shared)[static_cast<size_t>(m_mapped++)] = baseRow;
    m_largest = std::max(m_largest, baseRow);
}

void CDataTableRowMap::AppendRows(int firstBaseRow, int count)
{
    if (firstBaseRow < 0 || count <= 0)
        return;
    if (count > INT_MAX - firstBaseRow || count > INT_MAX - m_mapped)
        throw std::bad_alloc();             // more rows than an int numbers
    if (firstBaseRow <= m_largest) {
        // Not rows past every mapped one: each goes through the duplicate test.
        for (int k = 0; k < count; ++k)
            AddRow(firstBaseRow + k);
        return;
    }
    Grow(std::max(firstBaseRow + count - 1, m_mapped + count - 1));
    std::vector<int32_t>& entries = *m_shared;
    for (int k = 0; k < count; ++k)
        entries[static_cast<size_t>(m_mapped + k)] = firstBaseRow + k;
    m_mapped += count;
    m_largest = firstBaseRow + count - 1;
}

void CDataTableRowMap::TruncateMapped(int count) noexcept
{
    if (count < 0)
        count = 0;
    if (count >= m_mapped)
        return;
    // Entries of our own are cleared; shared ones are the copy's, and past the mapped count they
    // read as -1 anyway.
    if (m_shared.use_count() == 1)
        std::fill(m_shared->begin() + count, m_shared->begin() + m_mapped, -1);
    m_mapped = count;
    m_largest = -1;
    for (int k = 0; k < m_mapped; ++k)
        m_largest = std::max(m_largest, (*m_shared)[static_cast<size_t>(k)]);
}

int CDataTableRowMap::GetBasePosition(int n) const
{
    if (n <= 0)
        return 0;
    if (m_mapped == 0)
        return n;
    const std::vector<int32_t>& entries = *m_shared;
    if (n <= m_mapped)
        return entries[static_cast<size_t>(n - 1)] + 1;
    return entries[static_cast<size_t>(m_mapped - 1)] + 1 + (n - m_mapped);
}

bool CDataTableRowMap::InsertRows(int n, int baseRow, int count)
{
    if (n < 0 || n > m_mapped || baseRow < 0 || count <= 0)
        return false;
    if (count > INT_MAX - m_mapped || count > INT_MAX - baseRow)
        throw std::bad_alloc();
    // A new array in place of the old, made in one pass: nothing changes until it is whole, and a
    // copy of the map sharing the old one keeps it.
    auto next = std::make_shared<std::vector<int32_t>>();
    const size_t size = std::max(RoundedSize(int64_t(m_mapped) + count), static_cast<size_t>(GetCount()));
    next->reserve(size);
    auto moved = [baseRow, count](int32_t entry) { return entry >= baseRow ? entry + count : entry; };
    for (int k = 0; k < n; ++k)
        next->push_back(moved((*m_shared)[static_cast<size_t>(k)]));
    for (int k = 0; k < count; ++k)
        next->push_back(baseRow + k);
    for (int k = n; k < m_mapped; ++k)
        next->push_back(moved((*m_shared)[static_cast<size_t>(k)]));
    next->resize(size, -1);
    m_shared = std::move(next);
    m_mapped += count;
    m_largest = m_largest >= baseRow ? m_largest + count : baseRow + count - 1;
    return true;
}

int CDataTableRowMap::DeleteRow(int n)
{
    if (n < 0 || n >= m_mapped)
        return -1;
    std::vector<int32_t>& entries = Entries();
    const int32_t baseRow = entries[static_cast<size_t>(n)];
    entries.erase(entries.begin() + n);
    entries.push_back(-1);
    --m_mapped;
    m_largest = -1;
    for (int k = 0; k < m_mapped; ++k) {
        if (entries[static_cast<size_t>(k)] > baseRow)
            --entries[static_cast<size_t>(k)];
        m_largest = std::max(m_largest, entries[static_cast<size_t>(k)]);
    }
    return baseRow;
}

std::vector<int> CDataTableRowMap::DeleteRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> baseRows;
    if (m_mapped == 0)
        return baseRows;
    std::vector<int32_t>& entries = Entries();
    std::vector<int32_t> keptEntries;
    keptEntries.reserve(static_cast<size_t>(m_mapped));
    size_t next = 0;
    for (int k = 0; k < m_mapped; ++k) {
        while (next < rows.size() && rows[next] < k)
            ++next;
        if (next < rows.size() && rows[next] == k)
            baseRows.push_back(entries[static_cast<size_t>(k)]);
        else
            keptEntries.push_back(entries[static_cast<size_t>(k)]);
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
    std::vector<int32_t> reordered(static_cast<size_t>(GetCount()), -1);
    for (int k = 0; k < m_mapped; ++k) {
        if (order[k] < 0 || order[k] >= m_mapped) {
            m_inOrder = false;
            return false;
        }
        reordered[static_cast<size_t>(k)] = (*m_shared)[static_cast<size_t>(order[k])];
    }
    // A new array in place of the old: a copy of the map sharing the old one keeps it.
    m_shared = std::make_shared<std::vector<int32_t>>(std::move(reordered));
    return true;
}

std::vector<int32_t>& CDataTableRowMap::Entries()
{
    // Copies of the map (undo copies) share the entries until one of them changes.
    if (!m_shared)
        m_shared = std::make_shared<std::vector<int32_t>>();
    else if (m_shared.use_count() > 1)
        m_shared = std::make_shared<std::vector<int32_t>>(*m_shared);
    return *m_shared;
}
