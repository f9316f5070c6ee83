// ElementClasses.cpp - class procedures by type, table disposal, table memory and bounds, alerts.
#include "drawing/ElementClasses.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Keeps class procedures in a table indexed by element type, and walks element tables to dispose
// of them, add up their memory and find their bounds. Registering and looking up share ClassSlot,
// so related types meet in one entry. Disposal and the memory count descend into nested tables,
// while the bounds walk stays in the table it is given. The delete and alert hooks start out null
// and are skipped until installed.
std::array<ProcPtr, 256> gClasses{};
ElementDeleteProc gDeleteHook = nullptr;
OKAlertProc gAlertHook = nullptr;

// Folds related types into one slot: 103 becomes 100 and 124 becomes 120, while 106 stays 106.
int16_t ClassSlot(int16_t type)
{
    if (type >= 100 && type <= 105)
        return 100;
    if (type >= 120 && type <= 125)
        return 120;
    if (type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart)
        return kDrawingTypeUnChart;
    return type;
}

}  // namespace

void SetElementClass(int16_t type, ProcPtr proc)
{
    int16_t slot = ClassSlot(type);
    if (slot > 0 && slot < 255)
        gClasses[slot] = proc;
}

void ToolToClass(int16_t type, ProcPtr* out)
{
    // A type outside slots 1 to 254 yields null, just as SetElementClass ignores it.
    int16_t slot = ClassSlot(type);
    *out = slot > 0 && slot < 255 ? gClasses[slot] : 0;
}

ProcPtr UnChartClass() { return gClasses[kDrawingTypeUnChart]; }
ProcPtr ProtoClass() { return gClasses[120]; }
ProcPtr MasterClass() { return gClasses[100]; }

void SetElementDeleteHook(ElementDeleteProc proc) { gDeleteHook = proc; }

int16_t DeleteATable(DocWindow window, ElementTableHandle table, int16_t flag)
{
    if (!IsValidHdl(table))
        return 1;
    DeleteHandle((*table)->polyList);
    DeleteHandle((*table)->textList);
    (*table)->polyList = nullptr;
    (*table)->textList = nullptr;
    auto dispose = [&](int16_t i) {
        // The hook runs while the element still has its data and sub table.
        if (gDeleteHook)
            gDeleteHook(window, table, i);
        ElementRec* e = ElementAt(table, i);
        Handle data = e->data;
        Handle sub = e->subTable;
        uint32_t flags = e->flags;
        int16_t type = e->type;
        // Both handles are detached before they are disposed, so the element never refers to a
        // dead block while nested tables are taken down.
        e->data = nullptr;
        e->subTable = nullptr;
        if (flags & kElemFlagGroupTable)
            DeleteATable(window, ElementTableHandle(data), flag);
        else if ((type == kDrawingTypeUnChart || type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart)
                 && IsElementTable(data))
            DeleteATable(window, ElementTableHandle(data), flag);   // the empty parts table of an unlinked chart
        else
            DeleteHandle(data);
        if (HoldsSubTable(flags))
            DeleteATable(window, ElementTableHandle(sub), flag);
    };
    int16_t capacity = (*table)->capacity;
    // Marks keep a slot from being disposed twice. With capacity 5, elements 0 and 2 linked and 4
    // on the free list, the last loop disposes 1 and 3. The step count ends the free list walk
    // even if the list loops.
    std::vector<uint8_t> done(static_cast<size_t>(std::max<int16_t>(capacity, 0)), 0);
    ForEachLinked(table, [&](int16_t i) {
        done[i] = 1;
        dispose(i);
    });
    // Elements taken out of the display list and never put back still own their handles.
    int32_t steps = 0;
    for (int16_t i = (*table)->freeHead; i >= 0 && i < capacity && steps <= capacity; ++steps) {
        done[i] = 1;
        i = ElementAt(table, i)->next;
    }
    for (int16_t i = 0; i < capacity; ++i)
        if (!done[i])
            dispose(i);
    DisposeHandle(table);
    return 1;
}

// Adds to total without clearing it, so the caller sets the starting value.
void GetTableMemory(DocWindow window, ElementTableHandle table, int32_t* total)
{
    if (!IsElementTable(table))
        return;
    *total += GetHandleSize(table);
    if (IsValidHdl((*table)->polyList))
        *total += GetHandleSize((*table)->polyList);
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (HoldsSubTable(e->flags))
            GetTableMemory(window, ElementTableHandle(e->subTable), total);
        else if (e->flags & kElemFlagGroupTable)
            GetTableMemory(window, ElementTableHandle(e->data), total);
        else if (IsValidHdl(e->data))
            *total += GetHandleSize(e->data);
    });
}

void TableLRect(DocWindow, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly, int16_t* count)
{
    *out = LargeEmptyRect;
    int16_t n = 0;
    if (!table) {
        if (count)
            *count = 0;
        return;
    }
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (selectedOnly && !(e->flags & kElemFlagSelected))
            return;
        LargeRectRec r = e->bounds;
        if (!(e->flags & kElemFlagText) && e->attr.graphic.shadowKind != 0) {
            LargeRectRec shadow = r;
            // Shadow offsets are whole pixels and bounds are 256ths: an offset of 4 moves the
            // rectangle by 1024.
            OffsetLRect(&shadow, e->attr.graphic.shadowH * 256, e->attr.graphic.shadowV * 256);
            UnionLRect(&shadow, &r);
        }
        // The first rectangle replaces the empty one, so the empty rectangle's coordinates never
        // stretch the result.
        if (n++ == 0)
            *out = r;
        else
            UnionLRect(&r, out);
    });
    if (count)
        *count = n;
}

void SetOKAlertHook(OKAlertProc proc) { gAlertHook = proc; }

// Answers 1 with or without a hook.
int16_t OKAlert(int16_t message)
{
    if (gAlertHook)
        gAlertHook(message);
    return 1;
}
