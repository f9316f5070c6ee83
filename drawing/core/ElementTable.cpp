// ElementTable.cpp - making element tables, allocating and freeing slots, linking and unlinking elements.
// Every operation re-reads the master pointer after anything that may move the table.
#include "drawing/core/ElementTable.h"

#include "core/MemReserve.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"

#include <cstring>

namespace {

constexpr int32_t kOtherInfoSize = static_cast<int32_t>(sizeof(OtherInfoRec));

// Counts requests turned down because of the element limits. Failures for lack of memory are not
// counted, and NewElement does not count again a refusal already counted in AddElements.
int32_t tableRefusals = 0;

// False for -1 as well, so callers test for the list end separately.
bool InTable(const ElementTableRec* t, int16_t index)
{
    return index >= 0 && index < t->capacity;
}

// Takes index out of the display list, mending its neighbours and the header's ends. A neighbour link that
// names no slot (a damaged stored table) is not followed: nothing is written outside the slots, and the
// walks over the table report the damage.
void Unlink(ElementTableRec* t, int16_t index)
{
    // In the list 2, 5, 7, unlinking 5 sets next of 2 to 7 and previous of 7 to 2; unlinking 2
    // instead moves the header's first to 5. The element's own links are left as they were, so the
    // caller has to reset or overwrite them.
    ElementRec* e = ElementAt(t, index);
    const int16_t previous = e->previous;
    const int16_t next = e->next;
    if (previous == -1 || (!InTable(t, previous) && t->first == index))
        t->first = next;
    else if (InTable(t, previous))
        ElementAt(t, previous)->next = next;
    if (next == -1 || (!InTable(t, next) && t->last == index))
        t->last = previous;
    else if (InTable(t, next))
        ElementAt(t, next)->previous = previous;
}

}  // namespace

bool IsElementTable(Handle h)
{
    // The header size is checked first because the capacity read below lies inside the header. A
    // block larger than its capacity needs is accepted.
    if (!IsValidHdl(h) || GetHandleSize(h) < kElementTableHeaderSize)
        return false;
    return GetHandleSize(h) >= kElementTableHeaderSize + Size(kElementSlotSize) * (*ElementTableHandle(h))->capacity;
}

OSErr NestedTables::Enter(Handle table)
{
    // insert reports false for an id already met, which catches a table that holds itself directly
    // or through others. The depth limit is tested first, so a table refused for depth is not
    // recorded.
    if (depth_ >= kMaxTableNesting || !met_.insert(table.Id()).second)
        return kElemTableDamaged;
    ++depth_;
    return noErr;
}

OtherInfoHandle WindowOtherInfo(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return nullptr;
    // A block shorter than the full record counts as absent, so callers can read any field of a
    // non-null result. InitOtherInfo is what brings a short block up to size.
    Handle info = (*state)->otherInfo;
    if (!IsValidHdl(info) || GetHandleSize(info) < kOtherInfoSize)
        return nullptr;
    return OtherInfoHandle(info);
}

// Either pointer may be null to leave that part out. Each record is zeroed first, so fields not
// named below start at 0.
void InitDefaults(GraphicElement* graphic, TextElement* text)
{
    if (graphic) {
        std::memset(static_cast<void*>(graphic), 0, sizeof *graphic);
        graphic->fillPattern = 3;
        graphic->linePattern = 3;
        graphic->fillColor = 0;
        graphic->lineColor = 1;
        graphic->fillBackColor = 1;
        graphic->lineBackColor = 0;
        graphic->penWidth = 256;
        graphic->secondShapeSize = 8192;
        graphic->shadowColor = 1;
        graphic->shadowBackColor = 0;
        graphic->shadowPattern = 3;
        graphic->shadowH = 5;
        graphic->shadowV = 5;
    }
    if (text) {
        std::memset(static_cast<void*>(text), 0, sizeof *text);
        text->font = DefaultFontNumber;
        text->size = 12;
        text->color = 1;
        text->option2 = 1;
        text->dropShadow[0] = 1;
        text->dropShadow[1] = 2;
        text->dropShadow[2] = 2;
        text->dropShadow[3] = 0;
    }
}

void InitOtherInfo(DocWindow window, int16_t make)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    // With make set, a new zeroed block becomes the window's block; otherwise the existing one is
    // grown if needed and its defaults are reset.
    if (make) {
        Handle block = NewZeroHandle(kOtherInfoSize);
        if (!block)
            return;
        (*state)->otherInfo = block;
    }
    Handle block = (*state)->otherInfo;
    if (!IsValidHdl(block))
        return;
    Size oldSize = GetHandleSize(block);
    if (oldSize < kOtherInfoSize) {
        SetHandleSize(block, kOtherInfoSize);
        if (MemError() != noErr)
            return;
        // Only the added tail is cleared. The master pointer is read after SetHandleSize, which
        // may have moved the block.
        std::memset(*block + oldSize, 0, kOtherInfoSize - oldSize);
    }
    OtherInfoRec* info = *OtherInfoHandle(block);
    info->selTableChartElem = -1;
    info->selChartId = -1;
    info->selChartElem = -1;
    InitDefaults(&info->graphicDefaults, &info->textDefaults);
    InitDefaults(&info->newGraphic, &info->newText);
    info->selectionHandle = nullptr;
    info->selChartTable = nullptr;
}

int16_t MakeNewElemTable(ElementTableHandle* table, int16_t /*flag*/)
{
    // When memory is short, *table is left untouched; when the allocation itself fails, *table
    // becomes null. Both answer 0.
    if (MemOK() != 0)
        return 0;
    ElementTableHandle t(NewZeroHandle(kElementTableHeaderSize));
    *table = t;
    if (!t)
        return 0;
    ElementTableRec* rec = *t;
    rec->platform = gl_Platform;
    rec->listsOwned = 0;
    // The value -1 marks an empty list, since 0 is a valid slot. With no slots yet, the first
    // NewElement has to grow the table.
    rec->first = -1;
    rec->last = -1;
    rec->freeHead = -1;
    rec->capacity = 0;
    rec->count = 0;
    return 1;
}

void InitFreeList(ElementTableHandle table, int16_t first)
{
    // Capacity must already include the new slots. With first = 4 and capacity 8 the chain is 4,
    // 5, 6, 7, -1; if slot 2 was the only free one, the free list becomes 2, 4, 5, 6, 7.
    ElementTableRec* t = *table;
    if (first < 0 || first >= t->capacity)
        return;
    for (int16_t k = first; k < t->capacity - 1; ++k)
        ElementAt(t, k)->next = static_cast<int16_t>(k + 1);
    ElementAt(t, static_cast<int16_t>(t->capacity - 1))->next = -1;
    // Slots first..capacity-1 go behind the slots already free, so freed slots are still reused first.
    // The walk to the list's end stays below first and takes at most first steps. A damaged stored list
    // (a link outside those slots, or a cycle) is set aside and the new slots alone become the free list:
    // its slots go unused, but no slot is ever handed out twice.
    int16_t tail = -1;
    int16_t i = t->freeHead;
    for (int32_t steps = 0; i != -1; ++steps) {
        if (i < 0 || i >= first || steps >= first) {
            t->freeHead = first;
            return;
        }
        tail = i;
        i = ElementAt(t, i)->next;
    }
    if (tail == -1)
        t->freeHead = first;
    else
        ElementAt(t, tail)->next = first;
}

int32_t ElementTableRefusals()
{
    return tableRefusals;
}

// Answers 1 on success, 0 when memory is short and -1 when refused. The table may move, so callers
// must drop any ElementRec pointer they hold and fetch it again by index.
int16_t AddElements(ElementTableHandle table, int16_t n)
{
    if (n == 0)
        return 1;
    int32_t oldCapacity = (*table)->capacity;
    if (n < 0)
        return -1;
    // A slot count that no longer fits the 16-bit capacity field is refused like a full table.
    if (oldCapacity > kMaxElements || oldCapacity + n > 32767) {
        ++tableRefusals;
        return -1;
    }
    if (MemOK() != 0)
        return 0;
    Size newSize = kElementTableHeaderSize + kElementSlotSize * (oldCapacity + n);
    SetHandleSize(table, newSize);
    if (MemError() != noErr)
        return 0;
    SignedByte state = HGetState(table);
    HLock(table);
    ElementTableRec* t = *table;
    // Only the new slots are cleared; the existing ones keep their contents.
    std::memset(static_cast<void*>(ElementAt(t, static_cast<int16_t>(oldCapacity))), 0, kElementSlotSize * n);
    t->capacity = static_cast<int16_t>(oldCapacity + n);
    // This must follow the capacity update, because InitFreeList chains slots up to the capacity
    // and returns at once if first is not below it.
    InitFreeList(table, static_cast<int16_t>(oldCapacity));
    HSetState(table, state);
    return 1;
}

// Leaves next and previous alone, so the element may already be linked, as it is when NewElement
// calls this. Without a window or its info block, the attributes stay as they were.
void InitAnElement(DocWindow window, ElementRec* element, int16_t text)
{
    element->type = 0;
    element->classProc = 0;
    element->flags = 0;
    element->bounds = LargeEmptyRect;
    element->defRect = LargeEmptyRect;
    element->data = nullptr;
    element->polyOffset = 0;
    if (window) {
        if (OtherInfoHandle info = WindowOtherInfo(window)) {
            if (text)
                element->attr.text = (*info)->newText;
            else
                element->attr.graphic = (*info)->newGraphic;
        }
    }
    element->partId = 0;
    element->series = 0;
    element->category = 0;
    element->flags &= ~static_cast<uint32_t>(kElemFlagDataPart);
}

// The new element goes to the end of the display list and so is drawn last, in front of the
// others. Returns its index, or -1 with the list and count unchanged. Growing may move the table,
// so pointers taken before the call are stale.
int16_t NewElement(DocWindow window, ElementTableHandle table)
{
    if (!table)
        return -1;
    if ((*table)->freeHead < 0 && AddElements(table, kElementGrowth) != 1)
        return -1;
    ElementTableRec* t = *table;
    int16_t index = t->freeHead;
    if (index < 0 || index >= kMaxElements) {
        ++tableRefusals;
        return -1;
    }
    t->count += 1;
    ElementRec* e = ElementAt(t, index);
    // The free link has to be saved before the slot is cleared, otherwise the rest of the free
    // list would be lost.
    t->freeHead = e->next;
    std::memset(static_cast<void*>(e), 0, sizeof *e);
    if (t->last == -1) {
        t->first = index;
        t->last = index;
        e->next = -1;
        e->previous = -1;
    } else {
        e->previous = t->last;
        e->next = -1;
        // The old last element must be linked to the new one before the header's last changes,
        // since that field is the only way to find it here.
        ElementAt(t, t->last)->next = index;
        t->last = index;
    }
    InitAnElement(window, e, 0);
    return index;
}

int16_t MakeNewElement(DocWindow window, ElementTableHandle table, int16_t type, ProcPtr classProc)
{
    int16_t index = NewElement(window, table);
    if (index >= 0) {
        // The slot is looked up by index after NewElement, because the table may have moved.
        ElementRec* e = ElementAt(table, index);
        e->type = type;
        e->classProc = classProc;
    }
    return index;
}

// The slot must already be out of the display list, as its next link is reused for the free list.
// The slot freed last is handed out first.
void MakeFree(ElementTableHandle table, int16_t index)
{
    ElementTableRec* t = *table;
    ElementRec* e = ElementAt(t, index);
    e->next = t->freeHead;
    e->type = kDrawingTypeFree;
    e->flags = 0;
    t->freeHead = index;
    t->count -= 1;
}

void DeleteAnElement(ElementTableHandle table, int16_t index)
{
    ElementTableRec* t = *table;
    ElementRec* e = ElementAt(t, index);
    e->data = nullptr;
    e->polyOffset = 0;
    // An element flagged as unlinked is not in the display list, so its links must not be used to
    // mend neighbours. This test and Unlink come before MakeFree, which clears the flags and
    // overwrites next.
    if (!(e->flags & kElemFlagUnlinked))
        Unlink(t, index);
    MakeFree(table, index);
}

// The slot stays allocated and the count is unchanged, so the element can be put back with
// InsertBefore or InsertAfter. Until then both links point to itself.
void RemoveElement(ElementTableHandle table, int16_t index)
{
    ElementTableRec* t = *table;
    Unlink(t, index);
    ElementRec* e = ElementAt(t, index);
    e->next = index;
    e->previous = index;
}

void TakeOut(ElementTableHandle table, int16_t index, int16_t* chainHead)
{
    RemoveElement(table, index);
    // Taken elements are chained through next, latest first: starting from -1, taking 3 and then 5
    // gives 5, 3, -1. Only next is meaningful in this chain.
    ElementAt(table, index)->next = *chainHead;
    *chainHead = index;
}

// The element must be outside the list and before must be a linked slot, not -1. In the list 2, 5,
// inserting 9 before 5 gives 2, 9, 5. The count is not touched.
void InsertBefore(ElementTableHandle table, int16_t index, int16_t before)
{
    ElementTableRec* t = *table;
    ElementRec* b = ElementAt(t, before);
    ElementRec* e = ElementAt(t, index);
    if (t->first == before)
        t->first = index;
    else if (b->previous >= 0)
        ElementAt(t, b->previous)->next = index;
    // The old previous link of the following element must be copied before it is overwritten
    // below.
    e->previous = b->previous;
    e->next = before;
    b->previous = index;
}

void InsertAfter(ElementTableHandle table, int16_t index, int16_t after)
{
    ElementTableRec* t = *table;
    ElementRec* e = ElementAt(t, index);
    // Passing -1 for after inserts at the front. In an empty table last is -1 too, so this branch
    // is taken and the element becomes both last and, through the link below, first.
    if (t->last == after) {
        t->last = index;
    } else if (after == -1) {
        ElementAt(t, t->first)->previous = index;
    } else {
        int16_t following = ElementAt(t, after)->next;
        if (following >= 0)
            ElementAt(t, following)->previous = index;
    }
    e->previous = after;
    int16_t& link = after == -1 ? t->first : ElementAt(t, after)->next;
    // The reference names either the header's first or the predecessor's next; its old value must
    // be read before index replaces it.
    e->next = link;
    link = index;
}

void CopyElement(const ElementRec* source, ElementRec* destination)
{
    int16_t next = destination->next;
    int16_t previous = destination->previous;
    // The links were saved because they belong to the destination's place in its own list.
    // Everything else is copied byte for byte, so a caller that needs separate handles must
    // duplicate them afterwards.
    std::memmove(static_cast<void*>(destination), source, sizeof *destination);
    destination->next = next;
    destination->previous = previous;
    if (destination->flags & kElemFlagPlainValue)
        destination->subTable = nullptr;
}

int16_t CountTable(ElementTableHandle table, int16_t selectedOnly)
{
    if (!table)
        return 0;
    int16_t n = 0;
    // A damaged table answers the elements met before the walk stopped; the walks that follow report it.
    ForEachLinked(table, [&](int16_t i) {
        // Any non-zero selectedOnly restricts the count to selected elements. Only linked elements
        // are met, so the result can differ from the header's count.
        if (!selectedOnly || (ElementAt(table, i)->flags & kElemFlagSelected))
            ++n;
    });
    return n;
}
