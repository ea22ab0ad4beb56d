#pragma once
// The two maps that tie a filtered table to its base table: which base column each shown column
// is (CDataTableMap) and which base row each filtered row was taken from (CDataTableRowMap).
// Both are plain values kept per table slot; nothing here owns a table.
#include "framework/object.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDataTableMap : public CObject {
public:
    static const int kEntryCount = 256;

    CDataTableMap();                       // identity: entry i is i
    void SetIdentity();
    void Clear();                          // every entry -1 (unused)

    // Entry k: the base column shown as column k; -1 when unused or k lies outside 0..255.
    int GetEntry(int k) const;
    // Index of the first entry equal to the key; else the key goes into the first unused entry.
    // 256 when neither exists.
    int FindOrAdd(int key);

private:
    int32_t m_entries[kEntryCount];
};

// Entry k holds the base row that filtered row k shows. The entries in use always form a prefix
// of the array (k < GetMappedCount()); the rest read as -1. The array grows in steps of 256.
//
// The in-order flag says that the map describes the filtered table as it is: applying the filter
// sets it; a filtered table that comes from elsewhere (a project, an undo copy, a fresh copy of
// the base table) has no trustworthy map until the filter is applied again. The flag belongs to
// this table's map alone.
class CDataTableRowMap : public CObject {
public:
    static const int kGrowStep = 256;

    CDataTableRowMap();                    // 256 entries, entry i is i; not in order
    // Copies share the entries until one of them changes. A map moved from is an empty map: no
    // entries, nothing mapped, not in order.
    CDataTableRowMap(const CDataTableRowMap& other) = default;
    CDataTableRowMap& operator=(const CDataTableRowMap& other) = default;
    CDataTableRowMap(CDataTableRowMap&& other) noexcept;
    CDataTableRowMap& operator=(CDataTableRowMap&& other) noexcept;

    int GetCount() const { return m_shared ? static_cast<int>(m_shared->size()) : 0; }
    int GetMappedCount() const { return m_mapped; }
    int GetEntry(int k) const;             // -1 for an unused entry or k outside the array

    bool IsInOrder() const { return m_inOrder; }
    void SetInOrder(bool inOrder) { m_inOrder = inOrder; }

    void Clear();                          // every entry -1
    // Enlarges the array in steps of 256 until index is inside it.
    void Grow(int index);
    // Maps the next filtered row to baseRow; nothing when baseRow is already mapped or negative.
    void AddRow(int baseRow);
    // The base position for a row inserted at filtered position n: 0 for n <= 0, just after the
    // base row of filtered row n-1, and past the mapped rows counting on from the last one.
    int GetBasePosition(int n) const;
    // A row was inserted at filtered position n (0..mapped count) and at baseRow of the base
    // table: every entry at or after baseRow moves down one base row, the entries from n on
    // move one place up, and entry n records baseRow. False (nothing changes) for other n.
    bool InsertRow(int n, int baseRow) { return InsertRows(n, baseRow, 1); }
    // The same for `count` rows inserted together at filtered position n and at base rows
    // baseRow..baseRow+count-1, in one pass over the map. std::bad_alloc leaves the map as it was.
    bool InsertRows(int n, int baseRow, int count);
    // Maps the next `count` filtered rows to the base rows from firstBaseRow on: rows new at the
    // end of both tables. std::bad_alloc leaves the map as it was.
    void AppendRows(int firstBaseRow, int count);
    // Forgets the mapped rows from `count` on (rows AppendRows mapped); never allocates, so it can
    // take back a change that a later step could not follow.
    void TruncateMapped(int count) noexcept;
    // Filtered row n was deleted together with the base row its entry names: that entry goes,
    // later entries move one place down and every entry above the deleted base row decreases by
    // one. Returns the deleted base row, or -1 when n was not mapped.
    int DeleteRow(int n);
    // The same for many filtered rows at once (in any order; repeats and unmapped rows are passed
    // over), in one pass over the map. Returns the deleted base rows, in rising order.
    std::vector<int> DeleteRows(std::vector<int> rows);
    // The filtered rows were reordered: new row i is old row order[i]. False when the order does
    // not cover exactly the mapped rows; the map is then no longer in order.
    bool Reorder(const std::vector<int>& order);

private:
    // The array size that holds that many entries: whole steps of 256.
    static size_t RoundedSize(int64_t entries);
    // The entries, ready to change: shared ones are copied first.
    std::vector<int32_t>& Entries();

    // Shared between copies of the map (undo copies) until one of them changes; null in a map
    // moved from, which reads as having no entries.
    std::shared_ptr<std::vector<int32_t>> m_shared;
    int m_mapped = 0;                      // entries in use
    int32_t m_largest = -1;                // largest entry in use, for AddRow's duplicate test
    bool m_inOrder = false;
};
