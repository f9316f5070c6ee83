// ElementTables.cpp - class procedures by type, table disposal, table memory and bounds.
#include "drawing/editor/ElementTables.h"

#include "chart/objects/ChartObjects.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementLoop.h"
#include "framework/ClassMessages.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The class procedure of each element type (0-255); types without one hold null.
using ClassTable = std::array<ClassProc, 256>;
constexpr ClassTable MakeClassTable()
{
    ClassTable table{};
    table[kDrawingTypeUnChart] = UnChartClass;
    table[kDrawingTypeUnChart3D] = UnChartClass;
    table[kDrawingTypeUnMultiChart] = UnChartClass;
    for (int type = 100; type <= 105; ++type)
        table[type] = MasterClass;
    for (int type = 120; type <= 125; ++type)
        table[type] = ProtoClass;
    return table;
}
constexpr ClassTable kClassOfType = MakeClassTable();

}  // namespace

void ToolToClass(int16_t type, ProcPtr* out)
{
    *out = type >= 0 && type < int16_t(kClassOfType.size()) ? ProcedureID(kClassOfType[type]) : ProcPtr(0);
}

namespace {

bool IsUnlinkedChartType(int16_t type)
{
    return type == kDrawingTypeUnChart || type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart;
}

void DeleteNested(DocWindow window, ElementTableHandle table, int16_t flag, NestedTables* nest);

// Disposes of what one element owns. A handle the walk has already entered as a table (an ancestor, or a
// table that two elements of a damaged drawing share) is left alone: it is, or was, disposed of once.
void DisposeElementHandles(DocWindow window, ElementTableHandle table, int16_t i, int16_t flag, NestedTables* nest)
{
    ElementMsgRec message{};
    message.window = window;
    message.table = table;
    message.element = ElementAt(table, i);
    message.classProc = message.element->classProc;
    message.index = i;
    QVSendMessage(message.classProc, kMsgDelete, window, &message);
    ElementRec* e = ElementAt(table, i);   // afresh: the class may have moved memory
    Handle data = e->data;
    Handle sub = e->subTable;
    uint32_t flags = e->flags;
    int16_t type = e->type;
    e->data = nullptr;
    e->subTable = nullptr;
    auto nested = [&](Handle h) {
        if (IsValidHdl(h) && nest->Enter(h) == noErr) {
            DeleteNested(window, ElementTableHandle(h), flag, nest);
            nest->Leave();
        }
    };
    if (flags & kElemFlagGroupTable)
        nested(data);
    else if (IsUnlinkedChartType(type) && IsElementTable(data))
        nested(data);   // the empty parts table of an unlinked chart
    else if (data && !nest->Met(data))
        DeleteHandle(data);
    if (HoldsSubTable(flags))
        nested(sub);
}

void DeleteNested(DocWindow window, ElementTableHandle table, int16_t flag, NestedTables* nest)
{
    if (!IsValidHdl(table))
        return;
    if (GetHandleSize(table) < kElementTableHeaderSize) {
        DisposeHandle(table);
        return;
    }
    DeleteHandle((*table)->polyList);
    DeleteHandle((*table)->textList);
    (*table)->polyList = nullptr;
    (*table)->textList = nullptr;
    if (!IsElementTable(table)) {
        DisposeHandle(table);   // too short for its slots: nothing in it can be read safely
        return;
    }
    int16_t capacity = (*table)->capacity;
    std::vector<uint8_t> done(static_cast<size_t>(std::max<int16_t>(capacity, 0)), 0);
    // Each slot is disposed of once, even when a damaged display list runs in a circle.
    ForEachLinked(table, [&](int16_t i) {
        if (done[i])
            return false;
        done[i] = 1;
        DisposeElementHandles(window, table, i, flag, nest);
        return true;
    });
    // Elements taken out of the display list and never put back still own their handles.
    int32_t steps = 0;
    for (int16_t i = (*table)->freeHead; i >= 0 && i < capacity && steps <= capacity; ++steps) {
        done[i] = 1;
        i = ElementAt(table, i)->next;
    }
    for (int16_t i = 0; i < capacity; ++i)
        if (!done[i])
            DisposeElementHandles(window, table, i, flag, nest);
    DisposeHandle(table);
}

OSErr TableMemory(DocWindow window, ElementTableHandle table, int32_t* total, NestedTables* nest)
{
    if (!IsElementTable(table))
        return kElemTableDamaged;
    *total += GetHandleSize(table);
    if (IsValidHdl((*table)->polyList))
        *total += GetHandleSize((*table)->polyList);
    OSErr nestedErr = noErr;
    OSErr err = ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        Handle nested = HoldsSubTable(e->flags) ? e->subTable
                        : (e->flags & kElemFlagGroupTable) ? e->data : Handle();
        if (nested) {
            if ((nestedErr = nest->Enter(nested)) == noErr) {
                nestedErr = TableMemory(window, ElementTableHandle(nested), total, nest);
                nest->Leave();
            }
            return nestedErr == noErr;
        }
        if (IsValidHdl(e->data))
            *total += GetHandleSize(e->data);
        return true;
    });
    return nestedErr ? nestedErr : err;
}

}  // namespace

int16_t DeleteATable(DocWindow window, ElementTableHandle table, int16_t flag)
{
    NestedTables nest;
    if (IsValidHdl(table) && nest.Enter(table) == noErr)
        DeleteNested(window, table, flag, &nest);
    return 1;
}

OSErr GetTableMemory(DocWindow window, ElementTableHandle table, int32_t* total)
{
    if (!table)
        return noErr;
    NestedTables nest;
    nest.Enter(table);
    return TableMemory(window, table, total, &nest);
}

OSErr TableLRect(DocWindow, ElementTableHandle table, LargeRectRec* out, int16_t selectedOnly, int16_t* count)
{
    *out = LargeEmptyRect;
    int16_t n = 0;
    OSErr err = noErr;
    if (table) {
        err = ForEachLinked(table, [&](int16_t i) {
            ElementRec* e = ElementAt(table, i);
            if (selectedOnly && !(e->flags & kElemFlagSelected))
                return;
            LargeRectRec r = e->bounds;
            if (!(e->flags & kElemFlagText) && e->attr.graphic.shadowKind != 0) {
                LargeRectRec shadow = r;
                OffsetLRect(&shadow, e->attr.graphic.shadowH * 256, e->attr.graphic.shadowV * 256);
                UnionLRect(&shadow, &r);
            }
            if (n++ == 0)
                *out = r;
            else
                UnionLRect(&r, out);
        });
    }
    if (count)
        *count = n;
    return err;
}
