// ShowValues.cpp - element layering by part, and value labels (see the header's status table).
#include "chart/engine/ShowValues.h"

#include "chart/engine/ChartGlobals.h"
#include "drawing/core/ElementTable.h"

#include <cstdlib>

namespace {

// Whether the element at index is part of the table; a stored table with a link outside it is damaged.
bool InTable(ElementTableHandle table, int16_t index)
{
    return index >= 0 && index < (*table)->capacity;
}

int32_t Magnitude(int16_t partId)
{
    return std::abs(int32_t(partId));
}

}  // namespace

// Both walks take at most as many steps as the table has elements: the elements moved go behind (or in
// front of) the walk, so every element of the list as it was is visited once, and a damaged list (a link
// outside the table, a cycle) ends the walk instead of looping.
void MoveToLast(int16_t partId)
{
    ElementTableHandle table = theEHH;
    if (!table || !IsElementTable(table))
        return;
    const int32_t steps = (*table)->count;
    int16_t i = (*table)->first;
    for (int32_t step = 0; step < steps && InTable(table, i); ++step) {
        const int16_t next = ElementAt(table, i)->next;
        if (Magnitude(ElementAt(table, i)->partId) == Magnitude(partId) && (*table)->last != i) {
            RemoveElement(table, i);
            InsertAfter(table, i, (*table)->last);
        }
        i = next;
    }
}

void MoveToFirst(int16_t partId)
{
    ElementTableHandle table = theEHH;
    if (!table || !IsElementTable(table))
        return;
    const int32_t steps = (*table)->count;
    int16_t i = (*table)->last;
    for (int32_t step = 0; step < steps && InTable(table, i); ++step) {
        const int16_t previous = ElementAt(table, i)->previous;
        if (Magnitude(ElementAt(table, i)->partId) == Magnitude(partId) && (*table)->first != i) {
            RemoveElement(table, i);
            InsertBefore(table, i, (*table)->first);
        }
        i = previous;
    }
}

OSErr BuildValues(int16_t)
{
    return noErr;
}
