// DrawUndo.cpp - the drawing undo record: saving before a change, the exchanges of undo and redo, and
// disposing of what a record holds.
#include "drawing/elements/DrawUndo.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "text/TextEngine.h"

#include <cstdlib>
#include <cstring>

namespace {

// Keeps what is needed to take back a change to the drawing. SaveDrawUndo opens a record before
// the change: a header followed by one item per saved element, or for a deletion a copy of the
// table's links. Undo and redo run the same exchange, in which present and saved state change
// places, so a second run leads back. A deletion only unlinks: PseudoDelete gathers the elements
// in a chain, SaveDeleteUndo notes its head, and TrashDeletes frees them if the deletion still
// stands when the record goes. Records and tables are movable handles, so pointers into them are
// fetched again after calls that may allocate.
constexpr uint16_t kItemIndexMask = 0x7FFF;
constexpr uint32_t kElemFlagTextFramed = 0x40;   // a text object whose frames changed: laid out again

// Null for no window, no state or class data that is not an element table, so callers need only
// one test.
ElementTableHandle WindowTable(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    const ElementTableHandle table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    return IsElementTable(table) ? table : ElementTableHandle();
}

UndoHandle PendingUndo(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? UndoHandle((**state).undo) : UndoHandle();
}

// Tests the size only, not the kind. The size may be larger than the header, because the items
// follow it in the same handle.
bool IsDrawUndo(UndoHandle record)
{
    return record && IsValidHdl(record) && GetHandleSize(record) >= Size(sizeof(DrawUndoRec));
}

// The number of items the record's size holds: a count beyond them is never trusted.
int32_t SavedItems(UndoHandle record)
{
    // The division drops a partial item at the end. With room for 3 items a count of 5 gives 3 and
    // a count of -1 gives 0. The record must have passed IsDrawUndo, or the room itself could be
    // negative.
    const int32_t room = int32_t((GetHandleSize(record) - Size(sizeof(DrawUndoRec))) / Size(sizeof(DrawUndoItem)));
    const int32_t count = DrawUndoOf(record)->count;
    return count < 0 ? 0 : count < room ? count : room;
}

// The group's member table, for a group that is not a chart.
ElementTableHandle MemberTable(const ElementRec* e)
{
    // A chart is turned away even with the group flag set, so its data is not walked as a table of
    // members.
    if (!(e->flags & kElemFlagGroupTable) || IsItAChart(e->type) || !IsElementTable(e->data))
        return ElementTableHandle();
    return ElementTableHandle(e->data);
}

// A multi-chart's table of sub-charts.
ElementTableHandle SubCharts(const ElementRec* e)
{
    if (e->type != kDrawingTypeMultiChart || !HoldsSubTable(e->flags) || !IsElementTable(e->subTable))
        return ElementTableHandle();
    return ElementTableHandle(e->subTable);
}

bool Selected(const ElementRec* e) { return e->flags & kElemFlagSelected; }

// The chart number of a chart element lies in the word after its part id.
int16_t ChartNumber(const ElementRec* e) { return e->series; }

// A text object holds its unpacked edit record in the long after its data handle, unless that long is a
// cached rendering (flagged kElemFlagPlainValue).
TXHandle EditRecord(const ElementRec* e)
{
    // polyOffset has two meanings, told apart by the flag. Reading a cached rendering as an edit
    // record would hand the text engine the wrong kind of handle.
    if (e->polyOffset == 0 || (e->flags & kElemFlagPlainValue))
        return TXHandle();
    return TXHandle::FromId(uint32_t(e->polyOffset));
}

// The window's selected chart.
int16_t SelectedChart(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    // The -1 for no selection is turned away by SaveChartsFormat, which takes only numbers above
    // 0.
    return info ? (**info).selChartId : int16_t(-1);
}

// The element an item names, or null when the item holds nothing or its table no longer has the slot.
ElementRec* ItemElement(const DrawUndoItem& item, ElementTableHandle* table, int16_t* index)
{
    *table = ElementTableHandle(item.table);
    *index = int16_t(uint16_t(item.index) & kItemIndexMask);
    // The mask has removed the kSavedPackedText mark and left an index from 0 to 32767, so only
    // the upper bound needs a test. Items left zeroed by SaveAttr have no table and drop out here.
    if (!item.table || !IsElementTable(*table) || *index >= (**table)->capacity)
        return nullptr;
    return ElementAt(*table, *index);
}

// Gives the number of items to make room for, whatever the kind of change. A selected group of 3
// plain members counts 4, a selected multi-chart with 2 of its sub-charts selected counts 3.
// SaveNested may write fewer, since a move does not go into groups.
int32_t CountNested(ElementTableHandle table, int16_t selectedOnly, NestedTables* nest)
{
    int32_t n = 0;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (selectedOnly && !Selected(e))
            return;
        ++n;
        // Leave is owed only after an Enter that succeeded. A member table that Enter refuses adds
        // nothing, and the group still counts as one.
        if (ElementTableHandle members = MemberTable(e); members && nest->Enter(members) == noErr) {
            // Members count whether selected or not: selecting the group stands for its whole
            // content.
            n += CountNested(members, 0, nest);
            nest->Leave();
        }
        if (ElementTableHandle sub = SubCharts(e)) {
            ForEachLinked(sub, [&](int16_t j) {
                if (Selected(ElementAt(sub, j)))
                    ++n;
            });
        }
    });
    return n;
}

// Fills the save's next item with the element's state for the kind. Copies are made before the item is
// written: making them may move the record and the table.
void FillItem(DrawUndoSave* save, ElementTableHandle table, int16_t index, int16_t kind)
{
    // A copy of the whole element, because packing text or cloning handles below may move the
    // table and leave a pointer stale.
    const ElementRec e = *ElementAt(table, index);
    DrawUndoItem item;
    // Zeroing leaves the handle fields null for kinds that store none, which TrashDrawUndo relies
    // on when it goes through the items.
    std::memset(static_cast<void*>(&item), 0, sizeof item);
    item.index = index;
    item.table = table;
    item.type = e.type;
    switch (kind) {
    case kUndoAttributes:
        std::memcpy(item.attributes, &e.attr, sizeof item.attributes);
        if (IsTXWithUndo(&e)) {
            // With an edit record open, the text is saved by packing that record, and the mark in
            // the index tells RestoreAttr to unpack it again. Otherwise the element's own data is
            // cloned and can be exchanged as it is.
            if (TXHandle edit = EditRecord(&e)) {
                item.index = int16_t(uint16_t(index) | kSavedPackedText);
                item.data = TXPack(edit);
            } else {
                item.data = CloneHandle(e.data);
            }
        } else if (e.flags & kElemFlagLiveChart) {
            item.data = SaveChartsFormat(ChartNumber(&e));
        }
        break;
    case kUndoMove:
        // A move needs the bounds alone and no handle, which is why SaveDrawUndo sets no dispose
        // procedure for it.
        item.bounds = e.bounds;
        break;
    case kUndoResize:
    case kUndoRotate: {
        SavedGeometry& g = item.geometry;
        g.rotation = e.rotation;
        g.bounds = e.bounds;
        g.defRect = e.defRect;
        g.origin = e.origin;
        if (e.type == kDrawingTypeTX) {
            g.text.flags = e.flags;
            TxRotationInfo block;
            // The rotation record goes into a handle of its own, owned by the item. Where the text
            // holds none, frameBlock stays 0 and undo takes that as no block.
            if (TXGetPackedRotation(e.data, &block)) {
                if (Handle copy = NewHandle(sizeof block)) {
                    std::memcpy(*copy, &block, sizeof block);
                    g.text.frameBlock = copy.Id();
                }
            }
        } else {
            // Copied from the second entry of typeData on; ResizeBack exchanges the same stretch.
            std::memcpy(g.typeData, &e.typeData[1], sizeof g.typeData);
        }
        break;
    }
    default:
        break;
    }
    *DrawUndoItemAt(save->record, save->next) = item;
    // next and left move in step, so their sum stays the number of items allocated.
    ++save->next;
    --save->left;
}

// Writes a parent before its sub-charts and members. It looks the element up again after FillItem,
// which may have moved the table.
void SaveNested(DrawUndoSave* save, ElementTableHandle table, int16_t selectedOnly, int16_t kind, NestedTables* nest)
{
    ForEachLinked(table, [&](int16_t i) {
        // Ends the walk when the allocated items are used up, so nothing is written past the end
        // of the record.
        if (save->left <= 0)
            return false;
        const ElementRec* e = ElementAt(table, i);
        if (selectedOnly && !Selected(e))
            return true;
        FillItem(save, table, i, kind);
        if (ElementTableHandle sub = SubCharts(ElementAt(table, i))) {
            ForEachLinked(sub, [&](int16_t j) {
                if (save->left <= 0)
                    return false;
                if (!selectedOnly || Selected(ElementAt(sub, j)))
                    FillItem(save, sub, j, kind);
                return true;
            });
        }
        // For a move only the group's own item is written, and MoveBack hands the group to
        // ShiftObject as a whole. The other kinds change the members themselves, so those need
        // items too.
        if (kind == kUndoAttributes || kind == kUndoResize || kind == kUndoRotate) {
            ElementTableHandle members = MemberTable(ElementAt(table, i));
            if (members && nest->Enter(members) == noErr) {
                SaveNested(save, members, 0, kind, nest);
                nest->Leave();
            }
        }
        return true;
    });
}

// Kind 16: the selected chart's plot frame and the saved one change places; its legends move along.
void FrameUndo(UndoHandle record)
{
    const DocWindow window = DrawUndoOf(record)->header.window;
    const int16_t chart = SelectedChart(window);
    LargeRectRec present;
    // Without a present frame nothing is exchanged and the record keeps its saved one.
    if (!GetAPlotFrame(chart, &present))
        return;
    const LargeRectRec saved = DrawUndoOf(record)->savedRect;
    SetAPlotFrame(chart, &saved);
    // Needs both frames, the one left and the one now set, so present was read before
    // SetAPlotFrame replaced it.
    FixupLegends(chart, &present, &saved);
    DrawUndoOf(record)->savedRect = present;
    AfterFrameUndo(window);
}

// The exchange shared by undo and redo for every kind but 5; false for a kind that is not handled.
bool Exchange(UndoHandle record, int16_t kind)
{
    const DocWindow window = DrawUndoOf(record)->header.window;
    switch (kind) {
    case kUndoAttributes: RestoreAttr(window, record); return true;
    case kUndoMove: MoveBack(window, record); return true;
    case kUndoResize:
    case kUndoRotate: ResizeBack(window, record); return true;
    case kUndoChartFormat: DoChartUndo(record, 1); return true;
    case kUndoPlotFrame: FrameUndo(record); return true;
    // The false reaches the caller of undo or redo as the answer 0.
    default: return false;
    }
}

bool IsSelectableChart(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

}  // namespace

// The pointer is good only until the record moves. That is why the code calls this again after an
// allocation instead of keeping the result.
DrawUndoRec* DrawUndoOf(UndoHandle record)
{
    return reinterpret_cast<DrawUndoRec*>(*record);
}

DrawUndoItem* DrawUndoItemAt(UndoHandle record, int32_t item)
{
    // Item k lies at sizeof(DrawUndoRec) + k * sizeof(DrawUndoItem). The index is not checked, so
    // callers keep it below SavedItems or the allocated count.
    return reinterpret_cast<DrawUndoItem*>(reinterpret_cast<char*>(*record) + sizeof(DrawUndoRec)) + item;
}

// Goes by class or by a type range with both ends included. It is wider than the test for
// kDrawingTypeTX in the resize code, so the two must not be swapped for each other.
int16_t IsTXWithUndo(const ElementRec* element)
{
    return IsClassTX(element->classProc) || (element->type >= kDrawingTypeMaster && element->type <= 105);
}

void SaveDrawUndo(DocWindow window, int16_t kind)
{
    // Settles the window's earlier record before a new one is made. If memory is short or no
    // record can be had, the routine returns without one and the change goes ahead with nothing
    // saved here.
    CommitUndo(window);
    if (MemOK() != 0)
        return;
    UndoHandle record = NewUndo(window, sizeof(DrawUndoRec));
    if (!record)
        return;
    DrawUndoRec* r = DrawUndoOf(record);
    r->header.action = kind;
    r->header.undoProc = ProcedureID(DoDrawUndo);
    r->header.redoProc = ProcedureID(DoDrawRedo);
    r->deleteChain = -1;
    switch (kind) {
    case kUndoDelete:
        // Written through r before SaveLinks, which allocates and may move the record. The links
        // must be copied while the elements are still in the list, so this runs before
        // PseudoDelete.
        r->header.disposeProc = ProcedureID(TrashDeletes);
        SaveLinks(window);
        break;
    case kUndoAttributes:
        r->header.disposeProc = ProcedureID(TrashDrawUndo);
        SaveAttr(window, record, kind);
        break;
    case kUndoMove:
        SaveAttr(window, record, kind);
        break;
    case kUndoResize:
    case kUndoRotate: {
        r->header.disposeProc = ProcedureID(TrashDrawUndo);
        LargeRectRec rect;
        // Measured into a local and stored afterwards through a fresh pointer, in case the call
        // moves the record.
        TableLRect(window, WindowTable(window), &rect, 1, nullptr);
        DrawUndoOf(record)->savedRect = rect;
        SaveAttr(window, record, kind);
        break;
    }
    case kUndoChartFormat: {
        const int16_t chart = SelectedChart(window);
        LargeRectRec frame{};
        GetAPlotFrame(chart, &frame);
        DrawUndoOf(record)->savedRect = frame;
        // The copy is made first and then stored, since making it may move the record.
        Handle formats = SaveChartsFormat(chart);
        DrawUndoOf(record)->header.data = formats;
        break;
    }
    default:
        break;
    }
}

int32_t SaveAttr(DocWindow window, UndoHandle record, int16_t kind)
{
    const ElementTableHandle table = WindowTable(window);
    int32_t count = table ? CountObjectsToSave(table, 1) : 0;
    if (count > 0) {
        // Grows the record once for the full count, so filling the items does not resize it. If
        // that fails the record stays with a count of 0 and undo finds no items.
        SetHandleSize(record, Size(sizeof(DrawUndoRec)) + Size(count) * Size(sizeof(DrawUndoItem)));
        if (MemError() != noErr) {
            count = 0;
        } else {
            // The count can exceed what is written: moving a selected group of 3 plain members
            // allocates 4 items and fills 1. The other 3 stay zero, and ItemElement passes over
            // them because their table is null.
            std::memset(static_cast<void*>(DrawUndoItemAt(record, 0)), 0, size_t(count) * sizeof(DrawUndoItem));
            DrawUndoSave save{record, 0, count};
            SaveTable(&save, table, 1, kind);
        }
    }
    DrawUndoOf(record)->count = count;
    return count;
}

int32_t CountObjectsToSave(ElementTableHandle table, int16_t selectedOnly)
{
    NestedTables nest;
    // The starting table is entered too, so the nest covers the whole path from it down to the
    // innermost group.
    if (nest.Enter(table) != noErr)
        return 0;
    return CountNested(table, selectedOnly, &nest);
}

void SaveTable(DrawUndoSave* save, ElementTableHandle table, int16_t selectedOnly, int16_t kind)
{
    NestedTables nest;
    if (nest.Enter(table) == noErr)
        SaveNested(save, table, selectedOnly, kind, &nest);
}

int16_t DoDrawUndo(UndoHandle record)
{
    if (!IsDrawUndo(record))
        return 0;
    const DocWindow window = DrawUndoOf(record)->header.window;
    // The sign of action tells whether the change is undone, its size the kind, so k and -k both
    // mean kind k.
    const int16_t kind = int16_t(std::abs(DrawUndoOf(record)->header.action));
    bool handled = true;
    if (kind == kUndoDelete) {
        // Puts the removed elements back in the list first, because TableLRect has to find them
        // there to measure and reselect them.
        ExchangeLinks(window, record);
        const ElementTableHandle table = WindowTable(window);
        LargeRectRec rect;
        int16_t index = -1;
        const int16_t found = TableLRect(window, table, &rect, 1, &index);
        // The index is used only after an answer of 0; the && keeps ElementAt from being called
        // with the initial -1.
        if (found == 0 && IsSelectableChart(ElementAt(table, index)->type))
            SelectChart(window, table, index);
        if (found >= 0)
            InvalLRect(window, &rect);
    } else {
        handled = Exchange(record, kind);
    }
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return handled ? 1 : 0;
}

int16_t DoDrawRedo(UndoHandle record)
{
    if (!IsDrawUndo(record))
        return 0;
    const DocWindow window = DrawUndoOf(record)->header.window;
    const int16_t kind = int16_t(std::abs(DrawUndoOf(record)->header.action));
    bool handled = true;
    if (kind == kUndoDelete) {
        const ElementTableHandle table = WindowTable(window);
        LargeRectRec rect;
        int16_t index = -1;
        const int16_t found = TableLRect(window, table, &rect, 0, &index);
        if (found == 0 && IsSelectableChart(ElementAt(table, index)->type))
            ClearSelectedChart(window);
        if (found >= 0)
            InvalLRect(window, &rect);
        // The reverse of the order in undo: the area is measured and the chart deselected while
        // the elements are still linked, and only then are they taken out.
        ExchangeLinks(window, record);
    } else {
        handled = Exchange(record, kind);
    }
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return handled ? 1 : 0;
}

// Frees the side of the exchange that the record holds now. Undo and redo swap ownership along
// with the content, so this is right whether or not the change is undone.
void TrashDrawUndo(UndoHandle record)
{
    if (!IsDrawUndo(record))
        return;
    const int16_t kind = int16_t(std::abs(DrawUndoOf(record)->header.action));
    const int32_t count = SavedItems(record);
    for (int32_t k = 0; k < count; ++k) {
        DrawUndoItem* item = DrawUndoItemAt(record, k);
        DeleteHandle(item->data);
        // Cleared after the delete, so a second run would not free the same handle again.
        item->data = Handle();
        // FillItem stores a handle id in frameBlock only for text of these two kinds. For other
        // items the field must not be taken for one.
        if (item->type == kDrawingTypeTX && (kind == kUndoResize || kind == kUndoRotate)) {
            DeleteHandle(Handle::FromId(item->geometry.text.frameBlock));
            item->geometry.text.frameBlock = 0;
        }
    }
    DeleteHandle(DrawUndoOf(record)->header.data);
    DrawUndoOf(record)->header.data = Handle();
}

void TrashDeletes(UndoHandle record)
{
    if (!IsDrawUndo(record))
        return;
    const DocWindow window = DrawUndoOf(record)->header.window;
    const ElementTableHandle table = WindowTable(window);
    // While the deletion is undone the elements are back in the drawing: nothing of theirs is freed.
    if (DrawUndoOf(record)->header.action >= 0 && table) {
        int16_t i = DrawUndoOf(record)->deleteChain;
        // A chain that loops would keep this going for ever, so the steps are limited to the
        // capacity, the most slots a chain can hold. The -1 at the end of the chain stops it in
        // the normal case.
        for (int32_t steps = 0; i >= 0 && i < (*table)->capacity && steps < (*table)->capacity; ++steps) {
            ElementRec* e = ElementAt(table, i);
            // Read before the messages go out, because deleting the element frees its slot and
            // with it the link.
            const int16_t next = e->next;
            if (e->type == kDrawingTypeFree)
                break;   // a chain through a freed slot is not the chain this record made
            // Set before the message, so that whoever handles the delete can see that the element
            // is already out of the list.
            e->flags |= kElemFlagUnlinked;
            ElementMsgRec m{};
            m.window = window;
            m.table = table;
            m.classProc = e->classProc;
            m.element = e;
            m.index = i;
            // An element without a class is freed by the root class: its slot must not stay taken.
            if (QVSendMessage(m.classProc, kMsgDelete, window, &m) == 0 && ElementAt(table, i)->type != kDrawingTypeFree)
                ElementClass(kMsgDelete, window, &m);
            i = next;
        }
        NumberDrawingElements(window, table);
    }
    // The copy of the links belongs to the record and goes in both cases, undone or not.
    DeleteHandle(DrawUndoOf(record)->header.data);
    DrawUndoOf(record)->header.data = Handle();
}

Handle SaveChartsFormat(int16_t chart)
{
    if (chart <= 0)
        return Handle();
    Handle formats;
    if (GetChartFormat(chart, &formats) != noErr || !formats)
        return Handle();
    // A clone, so that later edits to the chart's own list leave the saved formats as they were.
    // Null stands for no chart or no list, and the undo routines test for it.
    return CloneHandle(formats);
}

// Hands ownership over both ways: newList becomes the chart's, and the former list becomes the
// caller's to keep or free. On 0 nothing has changed and *old is not written, so the caller still
// owns newList.
int16_t SwapChartsFormats(int16_t chart, Handle* old, Handle newList, int16_t dirty)
{
    Handle list = GetChartList();
    ChartListRec entry;
    // The size is tested first, so a short entry is not read as a full ChartListRec.
    if (!list || GetItemSize(list, 0, chart) < int32_t(sizeof entry)
        || GetListItem(list, 0, chart, &entry, sizeof entry) != noErr)
        return 0;
    theChartID = -1;   // the loaded copy of the chart is stale
    *old = entry.formatList;
    entry.formatList = newList;
    if (dirty && newList)
        FilthifyFormat(newList);
    // Writes the whole entry back; until then the change exists only in the local copy.
    SetListItem(list, 0, chart, &entry, sizeof entry);
    return 1;
}

void DoChartUndo(UndoHandle record, int16_t reshow)
{
    if (!IsDrawUndo(record) || !DrawUndoOf(record)->header.data)
        return;
    const DocWindow window = DrawUndoOf(record)->header.window;
    const int16_t chart = SelectedChart(window);
    LargeRectRec present{};
    // Read before the lists change places, while the chart still has the formats that this frame
    // belongs to.
    GetAPlotFrame(chart, &present);
    Handle old;
    if (!SwapChartsFormats(chart, &old, DrawUndoOf(record)->header.data, 1))
        return;
    // With list A saved and B in the chart, the chart now has A and the record B. The frames are
    // exchanged the same way, so the next call restores B with its frame.
    DrawUndoOf(record)->header.data = old;
    const LargeRectRec saved = DrawUndoOf(record)->savedRect;
    SetAPlotFrame(chart, &saved);
    DrawUndoOf(record)->savedRect = present;
    // With reshow 0 only the data is exchanged, and showing the chart is left to the caller.
    if (reshow && UShowTheChart(window, chart, 0))
        ReselectPieces(window);
}

// Calls visit(k, table, index, element) for each item of the record whose element is still there, with the
// watch cursor up.
template <typename Visit>
void ForEachSavedElement(UndoHandle record, Visit visit)
{
    SetWatch();
    const int32_t count = SavedItems(record);
    // Record and table are looked up afresh for each item, because the previous visit may have
    // moved them. Within a visit the element pointer has the same limit and must be fetched again
    // after such calls.
    for (int32_t k = 0; k < count; ++k) {
        ElementTableHandle table;
        int16_t index;
        if (ElementRec* e = ItemElement(*DrawUndoItemAt(record, k), &table, &index))
            visit(k, table, index, e);
    }
}

void RestoreAttr(DocWindow window, UndoHandle record)
{
    ForEachSavedElement(record, [&](int32_t k, ElementTableHandle table, int16_t index, ElementRec* e) {
        // The two attribute blocks change places through this buffer, byte for byte, and nothing
        // in between can move the record or the table.
        uint8_t present[sizeof(ElementAttributes)];
        std::memcpy(present, &e->attr, sizeof present);
        std::memcpy(&e->attr, DrawUndoItemAt(record, k)->attributes, sizeof present);
        std::memcpy(DrawUndoItemAt(record, k)->attributes, present, sizeof present);
        const Handle saved = DrawUndoItemAt(record, k)->data;
        const bool packed = uint16_t(DrawUndoItemAt(record, k)->index) & kSavedPackedText;
        if (e->flags & kElemFlagLiveChart) {
            const int16_t chart = ChartNumber(e);
            const bool multi = e->type == kDrawingTypeMultiChart;
            Handle old;
            // The former list goes into the item only when the swap succeeded; otherwise the item
            // keeps the one it has.
            if (saved && SwapChartsFormats(chart, &old, saved, 1))
                DrawUndoItemAt(record, k)->data = old;
            // A multi-chart gets the new formats but no update of its own here.
            if (!multi && UpdateOne(window, chart, 1))
                ReselectPieces(window);
        } else if (IsTXWithUndo(e) && saved) {
            if (packed) {
                // The item's packed copy becomes the edit record; the present one is kept packed in its place.
                const TXHandle present = EditRecord(e);
                // Both conversions must succeed before anything is replaced. If unpacking fails,
                // or the present text cannot be packed, element and item stay as they were and the
                // new edit record is disposed of.
                const TXHandle restored = TXUnpack(window, saved);
                if (restored) {
                    const Handle repacked = present ? TXPack(present) : Handle();
                    if (!present || repacked) {
                        // The element takes the new edit record before the old one is disposed of,
                        // so it does not point at a freed one.
                        ElementAt(table, index)->polyOffset = int32_t(restored.Id());
                        TXDispose(present);
                        DeleteHandle(saved);
                        DrawUndoItemAt(record, k)->data = repacked;
                    } else {
                        TXDispose(restored);
                    }
                }
            } else {
                // Plain handles simply change owners; no copy is made.
                DrawUndoItemAt(record, k)->data = e->data;
                e->data = saved;
            }
            // The text calls above may have moved the table, so the element is looked up again.
            // The bounds are then copied, so that InvalLRect does not get a pointer into a movable
            // block.
            e = ElementAt(table, index);
            const LargeRectRec bounds = e->bounds;
            InvalLRect(window, &bounds);
            if (e->flags & kElemFlagPlainValue) {
                // A cached rendering of the old text.
                DeleteHandle(Handle::FromId(uint32_t(e->polyOffset)));
                e = ElementAt(table, index);
                e->polyOffset = 0;
                // Offset and flag are cleared together. With the flag gone and the old id left,
                // EditRecord would take a freed handle for an edit record.
                e->flags &= ~uint32_t(kElemFlagPlainValue);
            }
        } else {
            const LargeRectRec bounds = e->bounds;
            InvalLRect(window, &bounds);
        }
    });
}

void MoveBack(DocWindow window, UndoHandle record)
{
    ForEachSavedElement(record, [&](int32_t k, ElementTableHandle table, int16_t index, ElementRec* e) {
        const LargeRectRec present = e->bounds;
        const LargeRectRec saved = DrawUndoItemAt(record, k)->bounds;
        // A multi-chart only gets its bounds back; its selected sub-charts have items of their
        // own. Other elements are shifted by saved minus present: from left 160 back to 100 is a
        // shift of -60.
        if (e->type == kDrawingTypeMultiChart)
            e->bounds = saved;
        else
            ShiftObject(window, table, index, saved.left - present.left, saved.top - present.top);
        // The record takes the place just left, so the next run moves the element there again.
        DrawUndoItemAt(record, k)->bounds = present;
        const LargeRectRec now = ElementAt(table, index)->bounds;
        InvalLRect(window, &now);
        // Both places need redrawing, the one the element came from and the one it is in now.
        InvalLRect(window, &present);
    });
}

void ResizeBack(DocWindow window, UndoHandle record)
{
    ForEachSavedElement(record, [&](int32_t k, ElementTableHandle table, int16_t index, ElementRec* e) {
        // Taken before anything changes: the text class may alter the bounds on the way, and the
        // record must receive the state from before.
        SavedGeometry snapshot;
        std::memset(static_cast<void*>(&snapshot), 0, sizeof snapshot);
        snapshot.rotation = e->rotation;
        snapshot.bounds = e->bounds;
        snapshot.defRect = e->defRect;
        snapshot.origin = e->origin;
        if (e->type == kDrawingTypeTX) {
            ResizeBackTXClass(window, record, k, &snapshot, table, index);
        } else {
            int32_t longs[4];
            std::memcpy(longs, &e->typeData[1], sizeof longs);
            std::memcpy(&e->typeData[1], DrawUndoItemAt(record, k)->geometry.typeData, sizeof longs);
            std::memcpy(DrawUndoItemAt(record, k)->geometry.typeData, longs, sizeof longs);
        }
        // Looked up again after the text routine, which may have moved the table. The saved
        // geometry is then written over whatever the text layout left in the element.
        e = ElementAt(table, index);
        SavedGeometry& saved = DrawUndoItemAt(record, k)->geometry;
        e->rotation = saved.rotation;
        e->bounds = saved.bounds;
        e->defRect = saved.defRect;
        e->origin = saved.origin;
        // Copied field by field, not as a whole structure, because ResizeBackTXClass may just have
        // put a new frameBlock and flags into the item, and the snapshot has none.
        saved.rotation = snapshot.rotation;
        saved.bounds = snapshot.bounds;
        saved.defRect = snapshot.defRect;
        saved.origin = snapshot.origin;
        const LargeRectRec now = e->bounds;
        InvalLRect(window, &now);
        InvalLRect(window, &snapshot.bounds);
    });
}

int16_t ResizeBackTXClass(DocWindow window, UndoHandle record, int32_t item, const SavedGeometry* snapshot,
                          ElementTableHandle table, int16_t index)
{
    const Handle packed = ElementAt(table, index)->data;
    TxRotationInfo present;
    const bool hasPresent = TXGetPackedRotation(packed, &present);
    const Handle savedBlock = Handle::FromId(DrawUndoItemAt(record, item)->geometry.text.frameBlock);
    TxRotationInfo saved;
    // An id of 0 or a handle that is too short counts as no saved block.
    const bool hasSaved = IsValidHdl(savedBlock) && GetHandleSize(savedBlock) >= Size(sizeof saved);
    if (hasSaved)
        std::memcpy(&saved, *savedBlock, sizeof saved);
    // A packed text holds one rotation record or none: the counts the two sides are compared by.
    const int presentCount = hasPresent ? 1 : 0, savedCount = hasSaved ? 1 : 0;

    // When both sides have a block, or neither has, only the size can call for a new layout. Equal
    // bounds leave nothing to do, and the answer is 0.
    if (presentCount == savedCount) {
        const LargeRectRec target = DrawUndoItemAt(record, item)->geometry.bounds;
        if (std::memcmp(&target, &snapshot->bounds, sizeof target) == 0)
            return 0;
        // The text class lays the text out again in the saved frame.
        TrackerRec tracker{};
        NewTrackerObject(&tracker);
        // Stands in for a mouse drag from the present bounds to the saved ones, so the text class
        // can use its ordinary resize.
        tracker.startRect = snapshot->bounds;
        tracker.currentRect = target;
        ElementTrackRec rec{&tracker, table, index, {}};
        QVSendMessage(ElementAt(table, index)->classProc, kMsgResize, window, &rec);
        return 1;
    }

    // The frames differ: the blocks change places.
    Handle fresh;
    if (hasPresent) {
        fresh = NewHandle(sizeof present);
        // Allocated before the text is touched, so a failure leaves both text and record
        // unchanged.
        if (!fresh)
            return 0;
        std::memcpy(*fresh, &present, sizeof present);
    }
    // The flags as they are before kElemFlagTextFramed is added below, kept for the item.
    const uint32_t flags = ElementAt(table, index)->flags;
    if (hasSaved) {
        if (!hasPresent && !TXIsCurrentPacking(packed)) {
            // An older packing carries no block: pack the text again in the present form first.
            const TXHandle text = TXUnpack(window, packed);
            const Handle repacked = text ? TXPack(text) : Handle();
            TXDispose(text);
            if (repacked) {
                DeleteHandle(packed);
                ElementAt(table, index)->data = repacked;
            }
        }
        // Goes through the element's data and not packed, which has been deleted if the text was
        // packed again.
        TXSetPackedRotation(ElementAt(table, index)->data, &saved);
    } else {
        TXSetPackedRotation(packed, nullptr);
    }
    // Its content has been copied into the text. The item now takes the block the text had, or 0
    // if it had none, so the next run goes the other way.
    DeleteHandle(savedBlock);
    DrawUndoItemAt(record, item)->geometry.text.frameBlock = fresh.Id();
    DrawUndoItemAt(record, item)->geometry.text.flags = flags;
    ElementAt(table, index)->flags |= kElemFlagTextFramed;
    return 1;
}

int16_t SaveLinks(DocWindow window)
{
    // Takes the window's pending record instead of a parameter, so it must run after NewUndo has
    // made that record.
    const UndoHandle record = PendingUndo(window);
    const ElementTableHandle table = WindowTable(window);
    if (!IsDrawUndo(record) || !table)
        return 0;
    const int16_t capacity = (*table)->capacity;
    Handle links = NewHandle(Size(capacity) * Size(sizeof(SavedLinks)));
    if (links) {
        // Copies every slot, in the list or not, so that entry i of the copy belongs to slot i.
        // The list's ends and the head of the free slots are saved with it, as links without them
        // would not describe the table.
        for (int16_t i = 0; i < capacity; ++i) {
            const ElementRec* e = ElementAt(table, i);
            reinterpret_cast<SavedLinks*>(*links)[i] = SavedLinks{e->next, e->previous};
        }
        DrawUndoRec* r = DrawUndoOf(record);
        r->savedFirst = (*table)->first;
        r->savedLast = (*table)->last;
        r->savedFreeHead = (*table)->freeHead;
    }
    // Null when memory ran out; ExchangeLinks then returns without touching the table.
    DrawUndoOf(record)->header.data = links;
    return links ? 1 : 0;
}

// Only links change places; the elements' content stays in its slots throughout. With slot 1 taken
// out of the list 0, 1, 2, slot 0 has next 2 and the record 1, and after the exchange it is the
// other way round. Redo brings back the links of the removed elements too, so deleteChain still
// leads through them.
void ExchangeLinks(DocWindow window, UndoHandle record)
{
    const ElementTableHandle table = WindowTable(window);
    const Handle links = DrawUndoOf(record)->header.data;
    if (!table || !IsValidHdl(links))
        return;
    // Links saved for a table of another capacity do not describe this one.
    const int16_t capacity = (*table)->capacity;
    if (GetHandleSize(links) != Size(capacity) * Size(sizeof(SavedLinks)))
        return;
    for (int16_t i = 0; i < capacity; ++i) {
        ElementRec* e = ElementAt(table, i);
        SavedLinks& saved = reinterpret_cast<SavedLinks*>(*links)[i];
        const SavedLinks present{e->next, e->previous};
        e->next = saved.next;
        e->previous = saved.previous;
        saved = present;
    }
    DrawUndoRec* r = DrawUndoOf(record);
    ElementTableRec* t = *table;
    // The three list heads must change together with the links, or the table would start or end
    // its list at a slot that is no longer in it.
    const int16_t first = t->first, last = t->last, freeHead = t->freeHead;
    t->first = r->savedFirst;
    t->last = r->savedLast;
    t->freeHead = r->savedFreeHead;
    r->savedFirst = first;
    r->savedLast = last;
    r->savedFreeHead = freeHead;
}

// Unlinks the selected elements and returns the head of their chain, -1 if none was taken. Nothing
// is freed: the slots keep their content until TrashDeletes runs. Locked elements stay, and so
// does the chart that AppendingChartID names.
int16_t PseudoDelete(DocWindow window, ElementTableHandle table)
{
    int16_t chain = -1;
    LargeRectRec removed{};
    bool any = false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (!Selected(e) || (e->flags & kElemFlagLocked))
            return;
        if (AppendingChartID > 0 && IsItAChart(e->type) && ChartNumber(e) == AppendingChartID)
            return;
        // Copied before TakeOut, so the area to redraw does not depend on the element after it has
        // left the list.
        const LargeRectRec bounds = e->bounds;
        TakeOut(table, i, &chain);
        // The first rectangle is taken as it is; uniting it with the zero rectangle could stretch
        // the area to the origin.
        if (any)
            UnionLRect(&bounds, &removed);
        else
            removed = bounds;
        any = true;
    });
    if (any)
        InvalLRect(window, &removed);
    return chain;
}

int16_t SaveDeleteUndo(DocWindow window, int16_t chain)
{
    const UndoHandle record = PendingUndo(window);
    // Stores the chain only in a pending record of a deletion, so the record of another change is
    // not given one. The answer is 1 either way and does not tell whether it was stored.
    if (IsDrawUndo(record) && std::abs(DrawUndoOf(record)->header.action) == kUndoDelete)
        DrawUndoOf(record)->deleteChain = chain;
    return 1;
}
