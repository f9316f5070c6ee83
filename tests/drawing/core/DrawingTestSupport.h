// DrawingTestSupport.h - element-table invariants and the memory reserve for drawing tests. Windows and
// documents come from the shared fixtures (tests/support).
#pragma once

#include "core/DocList.h"
#include "core/MemReserve.h"
#include "drawing/core/ElementTable.h"

#include <string>
#include <vector>

namespace drawing_test {

// Checks the table's invariants; answers a description of the first violation, or "".
inline std::string CheckTable(ElementTableHandle table)
{
    ElementTableRec* t = *table;
    int cap = t->capacity;
    if (GetHandleSize(table) != kElementTableHeaderSize + kElementSlotSize * cap)
        return "handle size";
    std::vector<int> seen(cap, 0);
    int linked = 0;
    int prev = -1;
    for (int i = t->first; i != -1; i = ElementAt(t, int16_t(i))->next) {
        if (i < 0 || i >= cap)
            return "display link out of range";
        if (seen[i])
            return "display list cycle";
        seen[i] = 1;
        if (ElementAt(t, int16_t(i))->previous != prev)
            return "previous link";
        prev = i;
        ++linked;
    }
    if (t->last != prev)
        return "last";
    int freeCount = 0;
    for (int i = t->freeHead; i != -1; i = ElementAt(t, int16_t(i))->next) {
        if (i < 0 || i >= cap)
            return "free link out of range";
        if (seen[i])
            return seen[i] == 1 ? "slot both linked and free" : "free list cycle";
        seen[i] = 2;
        ++freeCount;
    }
    if (t->count != cap - freeCount)
        return "count";
    return "";
}

struct ReserveSetUp {
    ReserveSetUp()
    {
        SetHeapLimit(0);
        MemBoot();
    }
};

}  // namespace drawing_test
