/*
 * Keeps up to kSlotCount whole-slot snapshots, newest at index 0 and packed with no gaps. A push
 * shifts the copies within the current depth one place down and drops the one that falls off the
 * end. An undo moves the newest copy into the document's slot and shifts the rest up.
 */
#include "document/tableundo.h"

#include <windows.h>

#include <cmath>
#include <utility>

int CTableUndo::GetCopyCount() const
{
    int used = 0;
    while (used < kSlotCount && m_slots[used])
        ++used;
    return used;
}

int CTableUndo::GetUndoDepth() const
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    int byMemory = 0;
    if (GlobalMemoryStatusEx(&status))
        byMemory = static_cast<int>(std::sqrt(static_cast<double>(status.ullTotalVirtual >> 20)));
    // The depth never drops below the copies already held, so a push loses only the oldest copy.
    // For example, 4096 MB of address space gives a square root of 64, which is capped at 16.
    int depth = byMemory > GetCopyCount() ? byMemory : GetCopyCount();
    if (depth > kSlotCount)
        depth = kSlotCount;
    return depth < 1 ? 1 : depth;
}

void CTableUndo::PushTableUndo(const TableSlot& slot)
{
    if (!m_record || !slot.Table())
        return;
    KeepTableUndo(std::make_unique<TableSlot>(slot.Clone()));
}

void CTableUndo::KeepTableUndo(std::unique_ptr<TableSlot> snapshot) noexcept
{
    if (!m_record || !snapshot || !snapshot->Table())
        return;
    const int depth = GetUndoDepth();
    m_slots[depth - 1].reset();
    for (int k = depth - 2; k >= 0; --k)
        m_slots[k + 1] = std::move(m_slots[k]);
    m_slots[0] = std::move(snapshot);
}

bool CTableUndo::UndoTableEdit(TableSlot& slot) noexcept
{
    if (!m_slots[0])
        return false;
    std::unique_ptr<TableSlot> snapshot = std::move(m_slots[0]);
    for (int k = 1; k < kSlotCount; ++k)
        m_slots[k - 1] = std::move(m_slots[k]);
    slot = std::move(*snapshot);
    return true;
}

bool CTableUndo::CanUndo() const
{
    return m_slots[0] != nullptr;
}

void CTableUndo::Clear()
{
    for (auto& snapshot : m_slots)
        snapshot.reset();
}
