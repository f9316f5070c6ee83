// LibraryItems.cpp - flattening an element table into blocks and rebuilding it.
#include "document/windows/library/LibraryItems.h"

#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/placed/MovieClass.h"
#include "UI_Sources/UIFile/ByteOrder.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr uint8_t kFreeSlotType = 255;

// Chart parts whose points are an item of their table's poly list, found at the element's stored offset.
bool IsPolyListType(int16_t type)
{
    return type == kDrawingTypeCPolyLine || type == kDrawingTypeCPoly || type == kDrawingTypeCBezier
        || type == kDrawingTypeCMultiPoly;
}

bool SaveTable(ElementTableHandle table, FillHandleRec* fill, int depth)
{
    if (depth > kMaxTableNesting || !IsElementTable(table) || !PutHandle(table, fill))
        return false;
    const Handle polyList = (*table)->polyList, textList = (*table)->textList;
    if (polyList && !PutHandle(polyList, fill))
        return false;
    if (textList && !PutHandle(textList, fill))
        return false;
    bool ok = true;
    const OSErr err = ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        const Handle data = e->data;
        const uint32_t flags = e->flags;
        const Handle sub = e->subTable;
        if (data)
            ok = (flags & kElemFlagGroupTable) ? SaveTable(ElementTableHandle(data), fill, depth + 1)
                                               : bool(PutHandle(data, fill));
        if (ok && HoldsSubTable(flags) && sub)
            ok = SaveTable(ElementTableHandle(sub), fill, depth + 1);
        return ok;
    });
    return ok && err == noErr;
}

// Frees a table being rebuilt and everything it was given so far, without sending any message: its links
// may be damaged, and every handle in it was made here (the others were cleared).
void FreeBuilt(ElementTableHandle table, int depth)
{
    if (!IsValidHdl(table) || depth > kMaxTableNesting)
        return;
    if (!IsElementTable(table)) {   // a block that never became a table holds nothing of its own
        DisposeHandle(table);
        return;
    }
    const int16_t capacity = (*table)->capacity;
    for (int16_t i = 0; i < capacity; ++i) {
        const ElementRec* e = ElementAt(table, i);
        const Handle data = e->data, sub = HoldsSubTable(e->flags) ? e->subTable : Handle();
        const bool group = e->flags & kElemFlagGroupTable;
        if (group)
            FreeBuilt(ElementTableHandle(data), depth + 1);
        else if (IsValidHdl(data))
            DisposeHandle(data);
        FreeBuilt(ElementTableHandle(sub), depth + 1);
    }
    for (Handle h : {(*table)->polyList, (*table)->textList})
        if (IsValidHdl(h))
            DisposeHandle(h);
    DisposeHandle(table);
}

// True when the display list runs both ways: each element's previous link names the one before it, the
// first has none and last names the final one (the walk's own bound catches cycles).
bool SoundLinks(ElementTableHandle table)
{
    int16_t before = -1;
    bool sound = true;
    const OSErr err = ForEachLinked(table, [&](int16_t i) {
        sound = ElementAt(table, i)->previous == before;
        before = i;
        return sound;
    });
    return err == noErr && sound && (*table)->last == before;
}

// The presence marks of one slot, taken before its handle fields are cleared.
struct SlotMarks {
    bool data = false;
    bool sub = false;
};

// A table block of the other byte order in this platform's: the header and every slot (the swap checks the
// capacity against the block after converting it).
bool SwapTableBlock(Handle block)
{
    return GetHandleSize(block) >= Size(sizeof(ElementTableRec)) && SwapIt(10, block, nullptr, 1, kSwapVersionStored);
}

ElementTableHandle Rebuild(Handle serialised, DocWindow window, int16_t drawingId, int depth, bool swap)
{
    if (depth > kMaxTableNesting)
        return nullptr;
    ElementTableHandle table(MakeHandle(serialised, swap));
    if (!table)
        return nullptr;
    if (swap && !SwapTableBlock(table)) {
        DisposeHandle(table);
        return nullptr;
    }
    if (!IsElementTable(table) || (*table)->platform != gl_Platform || (*table)->capacity < 0) {
        DisposeHandle(table);
        return nullptr;
    }
    // Clear every handle field first, so that a failure part way frees only what was built here.
    const bool hasPoly = bool((*table)->polyList), hasText = bool((*table)->textList);
    (*table)->polyList = nullptr;
    (*table)->textList = nullptr;
    const int16_t capacity = (*table)->capacity;
    std::vector<SlotMarks> marks(static_cast<size_t>(capacity));
    for (int16_t i = 0; i < capacity; ++i) {
        ElementRec* e = ElementAt(table, i);
        marks[size_t(i)] = {bool(e->data), HoldsSubTable(e->flags) && bool(e->subTable)};
        e->data = nullptr;
        if (HoldsSubTable(e->flags) || (e->flags & kElemFlagPolyList) || IsPolyListType(e->type))
            e->subTable = nullptr;
        if (e->flags & kElemFlagText)
            e->attr.text.labelTable = nullptr;
        e->flags &= ~uint32_t(kElemFlagSelected);
        ProcPtr classProc{};
        if (uint8_t(e->type) != kFreeSlotType)
            ToolToClass(e->type, &classProc);
        ElementAt(table, i)->classProc = classProc;
    }
    bool ok = true;
    if (hasPoly) {
        Handle h = MakeHandle(serialised, swap);
        ok = bool(h);
        (*table)->polyList = h;
    }
    if (ok && hasText) {
        // Label texts are read through the list's own index: a block that is not a sound list is refused.
        Handle h = MakeHandle(serialised, swap);
        ok = bool(h) && (!swap || SwapIt(15, h, nullptr, 0, kSwapVersionStored)) && ListSanity(h, 0, 1) == noErr;
        (*table)->textList = h;
    }
    // The poly-list items converted so far: two parts naming one item convert it once.
    std::set<int32_t> swappedPoints;
    if (ok) {
        const OSErr err = ForEachLinked(table, [&](int16_t i) {
            const SlotMarks m = marks[size_t(i)];
            if (m.data) {
                const bool group = ElementAt(table, i)->flags & kElemFlagGroupTable;
                Handle h = group ? Handle(Rebuild(serialised, window, drawingId, depth + 1, swap))
                                 : MakeHandle(serialised, swap);
                ElementAt(table, i)->data = h;
                ok = bool(h);
                if (ok && swap && !group) {
                    // The element's own data, converted by its type (a chart's parts table is a table block).
                    ElementRec element = *ElementAt(table, i);
                    ok = SwapIt(10, h, &element, 0, kSwapVersionStored) != 0;
                    ElementAt(table, i)->type = element.type;
                }
                if (ok && !group && ElementAt(table, i)->type == kDrawingTypeMoov)
                    ForgetMovieHandles(h);
            }
            if (ok && m.sub) {
                ElementTableHandle sub = Rebuild(serialised, window, drawingId, depth + 1, swap);
                ElementAt(table, i)->subTable = sub;
                ok = bool(sub);
            }
            ElementRec* e = ElementAt(table, i);
            const Handle polyList = (*table)->polyList;
            if (ok && IsPolyListType(e->type)) {
                // A chart part draws the item at its offset in the table's list, lending the points as its
                // data for the message: it holds no handle of its own, claims no table of its own (the list
                // in its sub-table word would be walked and freed as one), and the item lies inside the list.
                ok = !m.data && !m.sub && !HoldsSubTable(e->flags);
                if (ok && swap && polyList && !swappedPoints.count(e->polyOffset)) {
                    // Its points, converted where the part names them: the count is read after converting
                    // and checked against the list by the item-size check below.
                    ElementRec element = *e;
                    ok = e->polyOffset >= 0 && e->polyOffset <= INT16_MAX && e->polyOffset + 2 <= GetHandleSize(polyList)
                        && SwapIt(12, polyList, &element, int16_t(e->polyOffset), kSwapVersionStored) != 0;
                    swappedPoints.insert(e->polyOffset);
                    e = ElementAt(table, i);
                }
                ok = ok && (!polyList || PolyListItemSize(e->type, polyList, e->polyOffset) >= 0);
                if (ok)
                    e->subTable = polyList;
            } else if (ok && (e->flags & kElemFlagPolyList) && !HoldsSubTable(e->flags)) {
                e->subTable = polyList;
            }
            // A chart label's text is the record under its key in its own table's text list.
            if (e->flags & kElemFlagChartLabel)
                e->attr.text.labelTable = table;
            return ok;
        });
        ok = ok && err == noErr;
    }
    if (!ok || !SoundLinks(table)) {
        FreeBuilt(table, 0);
        return nullptr;
    }
    return table;
}

}  // namespace

Boolean PutHandle(Handle h, FillHandleRec* fill)
{
    if (!IsValidHdl(h))
        return false;
    const int32_t size = int32_t(GetHandleSize(h));
    if (FillHandle(fill, &size, 4) != noErr)
        return false;
    return FillFromHandle(fill, h, 0, size) == noErr;
}

Boolean SaveTableToHandle(ElementTableHandle table, FillHandleRec* fill)
{
    return SaveTable(table, fill, 0);
}

Handle MakeHandle(Handle serialised, Boolean swap)
{
    if (!IsValidHdl(serialised))
        return nullptr;
    const int32_t total = int32_t(GetHandleSize(serialised));
    if (total < 4)
        return nullptr;
    uint32_t length;
    std::memcpy(&length, *serialised, 4);
    if (swap)
        length = __builtin_bswap32(length);
    if (length > uint32_t(total - 4))
        return nullptr;
    Handle block = NewHandle(Size(length));
    if (!block)
        return nullptr;
    std::memcpy(*block, *serialised + 4, length);
    const int32_t rest = total - 4 - int32_t(length);
    std::memmove(*serialised, *serialised + 4 + length, size_t(rest));
    SetHandleSize(serialised, rest);
    return block;
}

ElementTableHandle MakeTableFromHandle(Handle serialised, DocWindow window, int16_t drawingId)
{
    if (!IsValidHdl(serialised) || GetHandleSize(serialised) < 9)
        return nullptr;
    if (uint8_t((*serialised)[8]) == gl_Platform)
        return Rebuild(serialised, window, drawingId, 0, false);
    // Written in the other byte order: every block converted as it is taken, inside one conversion scope.
    if (!SwapIt(kSwapQuery, nullptr, nullptr, 0, kSwapVersionStored)
        || !SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored))
        return nullptr;
    SwapIt(kSwapRectPoints, nullptr, nullptr, 0, kSwapVersionStored);
    ElementTableHandle table = Rebuild(serialised, window, drawingId, 0, true);
    SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored);
    return table;
}
