// Selection.cpp - stacking order of the selection, handles, grid.
#include "drawing/editor/Selection.h"

#include "chart/engine/ChartData.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingBackground.h"
#include "document/windows/SplitWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/WindowKinds.h"
#include "toolbox/windows/Windows.h"
#include "text/TextEngine.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The window's element table and its selected elements back to front; false without a table or when the
// display list is damaged (it is not reordered then).
bool SelectedInPile(DocWindow window, ElementTableHandle* table, std::vector<int16_t>* selected)
{
    // The indices are gathered into a vector before anything is moved, because the callers unlink
    // and relink elements while going through them, which would upset a walk still in progress.
    WStateHandle state = GetWindowState(window);
    if (!state)
        return false;
    *table = ElementTableHandle((*state)->classData);
    if (!IsElementTable(*table))
        return false;
    const ElementTableHandle t = *table;
    // Any result but noErr means the links could not be followed to the end. The vector may hold
    // some indices by then, so callers must look at the return value, not at whether the vector is
    // empty.
    return ForEachLinked(t, [&](int16_t i) {
               if (ElementAt(t, i)->flags & kElemFlagSelected)
                   selected->push_back(i);
           }) == noErr;
}

}  // namespace

// Relinks the selected elements one behind the other and keeps their order among themselves. With
// the pile A B C D from back to front and A and C selected, moving to the front gives B C D A
// after the first step and B D A C after the second. Moving B and D to the back gives B A C D,
// then B D A C.
void MoveInPile(DocWindow window, int16_t toFront)
{
    ElementTableHandle table;
    std::vector<int16_t> selected;
    if (!SelectedInPile(window, &table, &selected))
        return;
    // An index of -1 stands for the place before the back-most element, so the first one inserted
    // there becomes the new back.
    int16_t after = toFront ? (*table)->last : -1;
    for (int16_t i : selected) {
        // This is met when the only selected element is front-most already; it is then neither
        // relinked nor redrawn.
        if (i == after)
            continue;   // already in place
        RemoveElement(table, i);
        // The front-most index is read again after the removal, since the element just taken out
        // may itself have been the last one. Inserting after it would link the element to itself.
        if (toFront)
            after = (*table)->last;
        InsertAfter(table, i, after);
        after = i;
        InvalLRect(window, &ElementAt(table, i)->bounds);
    }
}

namespace {

// Half the side drawn. CheckHandle accepts a square reaching 7 pixels from the centre, so a
// standard handle can be caught about 3 pixels outside its drawn edge.
constexpr int16_t kHandleHalf = 4;        // a standard handle is 8 x 8 pixels
// Must stay larger than the biggest value HandleHalf gives, which is 6 for kind 7, or the rim of
// an erased handle would stay on the screen.
constexpr int16_t kEraseHalf = 12;        // erasing invalidates 24 x 24 pixels around the point

// The half side of a handle of the kind: kind 7 is 4 pixels larger than the standard square, kind 8 is 2.
int16_t HandleHalf(int16_t kind)
{
    return int16_t(kHandleHalf + (kind == 7 ? 2 : kind == 8 ? 1 : 0));
}

// Draws or erases handles centred on points already converted to the port's pixels. It is a
// template so that both the fixed lists of HilitePoint, HiliteRect and HiliteLine and the vectors
// of the polygon functions can be passed.
template <typename Points>
void DrawHandlesAt(const Points& points, int16_t kind, int16_t erase)
{
    if (erase) {
        // Erasing marks the area for redrawing: what lies under the handle comes back with the next update.
        for (Point p : points) {
            Rect r;
            SetRect(&r, int16_t(p.h - kEraseHalf), int16_t(p.v - kEraseHalf), int16_t(p.h + kEraseHalf),
                    int16_t(p.v + kEraseHalf));
            if (whatWindow)
                InvalWindowRect(whatWindow, &r);
        }
        return;
    }
    const bool round = kind == 3 || kind == 6;
    const int16_t half = HandleHalf(kind);
    PenNormal();
    for (Point p : points) {
        Rect h;
        // A rectangle's right and bottom edges lie outside it, so a centre at 100 with half 4
        // covers pixels 96 to 103, which is 8 in all.
        SetRect(&h, int16_t(p.h - half), int16_t(p.v - half), int16_t(p.h + half), int16_t(p.v + half));
        ForeColor(blackColor);
        round ? PaintOval(&h) : PaintRect(&h);
        // The white shape, one pixel smaller on each side, leaves a black outline around a white
        // middle.
        if (!CheckingHiliting) {   // a hilite hit test sees solid handles
            InsetRect(&h, 1, 1);
            ForeColor(whiteColor);
            round ? PaintOval(&h) : PaintRect(&h);
        }
    }
    // Black is put back so that whatever is drawn next does not come out in the white of the last
    // handle.
    ForeColor(blackColor);
}

}  // namespace

// The point is in large units and is converted for whatWindow. While a picture is being made no
// handles are drawn, so they do not become part of it; the other hilite functions here keep the
// same rule.
void HilitePoint(const LargePointRec* point, int16_t kind, int16_t erase)
{
    if (MakingPicture || !point)
        return;
    Point p;
    LargeToLocal(whatWindow, point->v, point->h, &p);
    DrawHandlesAt(std::initializer_list<Point>{p}, kind, erase);
}

void HiliteRect(const LargeRectRec* r, int16_t kind, int16_t erase)
{
    if (MakingPicture)
        return;
    Rect q;
    LargeRectToRect(whatWindow, r, &q);
    DrawHandlesAt(std::initializer_list<Point>{Point{q.top, q.left}, Point{q.bottom, q.right}, Point{q.top, q.right},
                                               Point{q.bottom, q.left}},
                  kind, erase);
}

// The rectangle is used as two end points, top-left for the first and bottom-right for the second,
// so it need not be normalised.
void HiliteLine(const LargeRectRec* line, int16_t kind, int16_t erase)
{
    if (MakingPicture)
        return;
    Point a, b;
    LargeToLocal(whatWindow, line->top, line->left, &a);
    LargeToLocal(whatWindow, line->bottom, line->right, &b);
    DrawHandlesAt(std::initializer_list<Point>{a, b}, kind, erase);
}

// The handle holds one rectangle for each segment, relative to dv and dh, and each segment gets a
// single handle at its middle. Because the halved difference is truncated toward zero, a segment
// from 10 to 15 has its middle at 12, but one stored from 15 to 10 has it at 13.
void HilitePolyLine(Handle points, int32_t dv, int32_t dh, int16_t kind, int16_t erase)
{
    if (MakingPicture || !points || !*points)
        return;
    const Size count = GetHandleSize(points) / Size(sizeof(LargeRectRec));
    std::vector<Point> centres;
    centres.reserve(size_t(count));
    for (Size i = 0; i < count; ++i) {
        LargeRectRec r;
        // The record is copied out through the handle on each pass, so no pointer into the block
        // is kept across the call to LargeToLocal.
        std::memcpy(&r, *points + i * Size(sizeof r), sizeof r);
        // Each coordinate the first plus half the difference, truncated.
        const int32_t v = r.top + dv + (r.bottom - r.top) / 2, h = r.left + dh + (r.right - r.left) / 2;
        Point p;
        LargeToLocal(whatWindow, v, h, &p);
        centres.push_back(p);
    }
    DrawHandlesAt(centres, kind, erase);
}

// Puts handles on the points of a polygon, or with midpoints set, on the middle of each edge. In
// that case everyThird has no effect. The points are offsets from the anchor in large units.
void HilitePoly(Handle points, int32_t anchorV, int32_t anchorH, int16_t kind, int16_t everyThird,
                int16_t midpoints, int16_t erase)
{
    if (MakingPicture || !IsValidHdl(points))
        return;
    const int32_t n = GetHandleSize(points) / int32_t(sizeof(LargePointRec));
    std::vector<LargePointRec> p(size_t(std::max<int32_t>(n, 0)));
    if (n > 0)
        std::memcpy(p.data(), *points, p.size() * sizeof(LargePointRec));
    // Counts the points that get a handle of their own. Without leaving out the closing copy, the
    // first point of a closed polygon would be drawn twice. A polygon of a single point keeps its
    // handle.
    int32_t last = n;
    if (n > 1 && p[0].v == p[size_t(n - 1)].v && p[0].h == p[size_t(n - 1)].h)
        last = n - 1;   // a closing copy of the first point
    std::vector<Point> at;
    // Takes 64-bit values because the sum of two large coordinates can exceed 32 bits before it is
    // halved; the result is narrowed only after the anchor has been added.
    auto add = [&](int64_t v, int64_t h) {
        Point q;
        LargeToLocal(whatWindow, int32_t(v + anchorV), int32_t(h + anchorH), &q);
        at.push_back(q);
    };
    for (int32_t i = 0; i < last; ++i) {
        // The edge test uses n, not last, so the closing copy still serves as the end of the final
        // edge. A closed square of 5 points has last 4 and gets 4 middles; an open line of 4
        // points gets 3, because its last point starts no edge.
        if (midpoints) {
            if (i + 1 < n)
                add((int64_t(p[size_t(i)].v) + p[size_t(i + 1)].v) / 2, (int64_t(p[size_t(i)].h) + p[size_t(i + 1)].h) / 2);
        } else if (!everyThird || i % 3 == 1) {
            add(p[size_t(i)].v, p[size_t(i)].h);
        }
    }
    DrawHandlesAt(at, kind, erase);
}

// Asks the elements from the front-most back and returns the index of the first whose class
// accepts the click, or -1. Being inside the bounds is only a first sieve: a class can still
// answer 0, and the search then goes on to the elements behind it.
int16_t ClickATable(DocWindow window, ElementTableHandle table, const LargePointRec* point, ClickRec* click)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, 0))
        return -1;
    // While layouts are hidden, elements of type kDrawingTypeMaster and above are passed over, so
    // a click goes through to what lies behind them.
    const bool layoutItems = !LayoutsHidden(window);
    int16_t hit = -1;
    do {
        ElementRec* e = loop.element;
        if ((e->type >= kDrawingTypeMaster && !layoutItems) || !XPtInRect(window, &e->bounds, point))
            continue;
        loop.message.classProc = e->classProc;
        loop.message.clickPoint = *point;
        // Each class gets a fresh copy of the caller's record, and the copy is written back only
        // for the element that was hit. What a class changed before answering 0 does not reach the
        // caller or the next element.
        if (click)
            loop.message.click = *click;
        if (QVSendMessage(e->classProc, kMsgClick, window, &loop.message) != 0) {
            hit = loop.index;
            if (click)
                *click = loop.message.click;
            break;
        }
    } while (NextInLoop(&loop));
    // Reached both after a hit and after the last element, since every loop that was started has
    // to be ended. When StartLoop fails there is nothing to end.
    EndLoop(&loop);
    return hit;
}

namespace {

// The flags that deselecting clears together. A flag left standing would make an element look
// partly selected, or in point editing, after its selection had gone.
constexpr uint32_t kSelectionBits = uint32_t(kElemFlagSelected) | kElemFlagPartSelected | kElemFlagEditPoints;

ElementTableHandle WindowElementTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((*state)->classData) : ElementTableHandle();
}

bool IsDrawingChart(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

// Deselects one table and, through the nest, the sub-tables of its multi-charts. The flags are
// cleared after the unhilite message, so the class still finds the element marked as selected
// while it removes its handles.
void UnHiliteTable(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, 0))
        return;
    do {
        ElementRec* e = loop.element;
        const bool multi = e->type == kDrawingTypeMultiChart && HoldsSubTable(e->flags);
        if (e->flags & kElemFlagSelected) {
            // Elements outside the update rectangle have no handles to remove, so they only lose
            // their flags. Text and charts get the message wherever they lie.
            if (XIntersect(&e->bounds, &LUpdateRect) || e->type == kDrawingTypeTX || IsDrawingChart(e->type)) {
                loop.message.classProc = e->classProc;
                QVSendMessage(e->classProc, kMsgUnhilite, window, &loop.message);
            }
        }
        // A multi-chart's sub-charts are deselected whether or not it was selected itself. A sub-table met
        // twice belongs to a damaged drawing and is not entered again.
        if (multi && nest->Enter(e->subTable) == noErr) {
            UnHiliteTable(window, ElementTableHandle(e->subTable), nest);
            nest->Leave();
        }
        e->flags &= ~kSelectionBits;
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

}  // namespace

// Removes the whole selection of a window: flags, handles, selection counts and the selected
// chart. A null table stands for the window's own. From PreparePane onward every way out must pass
// through UnpreparePane, or the pane's records would stay in the window.
void UnHiliteAll(DocWindow window, ElementTableHandle table)
{
    if (!DrawOrBackwindow(window))
        return;
    // In a split window the drawing pane's records stand in the window while it is deselected.
    Handle pane = PreparePane(ProcedureID(DrawWindClass), window);
    // Fetched only after PreparePane, so that in a split window it is the drawing pane's state
    // that is read.
    WStateHandle state = GetWindowState(window);
    if (!state) {
        UnpreparePane(ProcedureID(DrawWindClass), window, pane);
        return;
    }
    if (!table)
        table = WindowElementTable(window);
    // With the rulers shown, erased handles must not reach into them.
    Rect port{};
    GetWindowPortBounds(window, &port);
    const Rect active = (**state).activeRect;
    RgnHandle clipWas = nullptr;
    // The clip is narrowed only when the active area starts to the right of the port's edge;
    // otherwise clipWas stays null and the clip is left alone.
    if (active.left > port.left) {
        clipWas = NewRgn();
        GetClip(clipWas);
        ClipRect(&active);
    }
    SetupDrawing(window, 0);
    NestedTables nest;
    if (nest.Enter(table) == noErr)
        UnHiliteTable(window, table, &nest);
    if (OtherInfoHandle info = WindowOtherInfo(window)) {
        (*info)->oneSelected = 0;
        (*info)->severalSelected = 0;
    }
    if (clipWas) {
        SetClip(clipWas);
        DisposeRgn(clipWas);
    }
    CleanupDrawing();
    ClearSelectedChart(window);
    // The information handle is asked for again after ClearSelectedChart instead of being kept
    // across that call.
    if (OtherInfoHandle info = WindowOtherInfo(window))
        (*info)->selChartId = -1;
    DuplicateOffset = LargePointRec{0, 0};
    UnpreparePane(ProcedureID(DrawWindClass), window, pane);
}

namespace {

// Flips the selection of the elements marked with kElemFlagToggle and takes the mark off, so a
// second pass changes nothing until elements are marked again. Unmarked elements are skipped, and
// so are the sub-charts of an unmarked multi-chart.
void ToggleTable(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return;
    do {
        ElementRec* e = loop.element;
        if (!(e->flags & kElemFlagToggle))
            continue;
        const bool multi = e->type == kDrawingTypeMultiChart && HoldsSubTable(e->flags);
        const bool meets = XIntersect(&e->bounds, &LUpdateRect);
        // Remembered before the flag is flipped, because it decides further down whether the class
        // is told to unhilite or to hilite.
        const bool wasSelected = e->flags & kElemFlagSelected;
        e->flags &= ~uint32_t(kElemFlagToggle);
        if (wasSelected)
            e->flags &= ~uint32_t(kElemFlagSelected);
        else
            e->flags |= kElemFlagSelected;
        // Outside the update rectangle the flag has been flipped but nothing is drawn, and the
        // sub-charts of a multi-chart are not toggled.
        if (!meets)
            continue;
        // Overrides the flip made above: a selected multi-chart was just deselected and is
        // selected again here. It gets no message itself; only its marked sub-charts do.
        if (multi) {
            // The sub-chart toggles; the multi-chart stays selected.
            e->flags |= kElemFlagSelected;
            const Handle charts = e->subTable;
            if (nest->Enter(charts) == noErr) {
                ToggleTable(window, ElementTableHandle(charts), nest);
                nest->Leave();
            }
            continue;
        }
        loop.message.classProc = e->classProc;
        QVSendMessage(e->classProc, wasSelected ? kMsgUnhilite : kMsgHilite, window, &loop.message);
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

}  // namespace

// Sets up and cleans up the drawing only for the window's own table. For any other table that is
// left to the caller. The Quartz preparation lies inside the setup and is undone first, with the
// value its own start returned.
void HiliteToggle(DocWindow window, ElementTableHandle table)
{
    const bool own = table == WindowElementTable(window);
    if (own)
        SetupDrawing(window, 0);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    NestedTables nest;
    if (nest.Enter(table) == noErr)
        ToggleTable(window, table, &nest);
    DuplicateOffset = LargePointRec{0, 0};
    DoneWithQuartzDrawing(window, prepared);
    if (own)
        CleanupDrawing();
}

// Clears the flags without sending messages or redrawing, and only in the table given: the members
// of groups and sub-charts keep theirs.
void RemoveHilites(DocWindow, ElementTableHandle table)
{
    ForEachLinked(table, [&](int16_t i) { ElementAt(table, i)->flags &= ~kSelectionBits; });
}

// Holds the result of the latest HiliteMany: 1 when a selected element of type kDrawingTypeProto
// or above was among those hilited. HiliteTable only ever sets it, so it must be cleared before a
// pass.
int16_t ProtoIsSelected = 0;

namespace {

constexpr int16_t kTextTool = 34;
constexpr int16_t kTypeMasterText = 102;
constexpr int16_t kTypeChartPlaceholder = 123, kTypeLastChartPlaceholder = 125;

// Hilites the selected elements and returns how many there are, sub-charts included. A selected
// multi-chart with two selected sub-charts counts as 3. Selected elements that are out of view or
// in the drag image are counted but not drawn, and their sub-tables are not entered.
int16_t HiliteTable(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, 0))
        return 0;
    int16_t count = 0;
    do {
        ElementRec* e = loop.element;
        const bool multi = e->type == kDrawingTypeMultiChart && HoldsSubTable(e->flags);
        const bool meets = XIntersect(&e->bounds, &LUpdateRect);
        // Read before the hilite message goes out, so the record is not needed again once the
        // class has run.
        const Handle members = e->subTable;
        if (e->flags & kElemFlagSelected) {
            ++count;
            if (!meets || (e->flags & kElemFlagInDragImage))
                continue;
            if (e->type >= kDrawingTypeProto)
                ProtoIsSelected = 1;
            // The flag stays set for the rest of the pass, so this also applies when an earlier
            // element set it. If several placeholders are selected, the last one visited is kept.
            if (ProtoIsSelected && e->type >= kTypeChartPlaceholder && e->type <= kTypeLastChartPlaceholder)
                ProtoChartToUse = loop.index;
            loop.message.classProc = e->classProc;
            QVSendMessage(e->classProc, kMsgHilite, window, &loop.message);
        } else if (!multi || !meets) {
            // An unselected multi-chart in view is not skipped, since a sub-chart can be selected
            // without it.
            continue;
        }
        // A sub-table met twice belongs to a damaged drawing and is not entered again.
        if (multi && nest->Enter(members) == noErr) {
            count = int16_t(count + HiliteTable(window, ElementTableHandle(members), nest));
            nest->Leave();
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return count;
}

}  // namespace

int16_t HiliteMany(DocWindow window, ElementTableHandle table)
{
    if (!table)
        table = WindowElementTable(window);
    SetupDrawing(window, 0);
    ProtoIsSelected = 0;
    NestedTables nest;
    const int16_t count = nest.Enter(table) == noErr ? HiliteTable(window, table, &nest) : int16_t(0);
    CleanupDrawing();
    // Without such an element no placeholder can be meant, so the index left by an earlier
    // selection is dropped.
    if (!ProtoIsSelected)
        ProtoChartToUse = -1;
    return count;
}

// Makes one element the whole selection; 1 when done, 0 for a bad table or index. The index is
// checked against the capacity, the number of slots, so the caller must know that the slot is in
// use.
int16_t SelectNewOne(DocWindow window, ElementTableHandle table, int16_t index)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 0;
    CommitUndo(window);
    UnHiliteAll(window, table);
    WStateHandle state = GetWindowState(window);
    const int16_t tool = state ? (*state)->currentTool : int16_t(0);
    ElementMsgRec message{};
    message.window = window;
    message.table = table;
    message.index = index;
    message.element = ElementAt(table, index);
    message.classProc = message.element->classProc;
    // With the text tool active the class does the selecting itself through kMsgSelect, before the
    // hiliting; the selected flag is not set here.
    if (tool == kTextTool && IsClassTX(message.classProc)) {
        QVSendMessage(message.classProc, kMsgSelect, window, &message);
        HiliteMany(window, table);
        return 1;
    }
    ElementAt(table, index)->flags |= kElemFlagSelected;
    HiliteMany(window, table);
    // The element is looked up by its index again after HiliteMany, and the message gets a fresh
    // pointer below, so no record address is relied on across the calls.
    const int16_t type = ElementAt(table, index)->type;
    // Must come after UnHiliteAll, which clears the window's selected chart.
    if (IsItAChart(type)) {
        SelectChart(window, table, index);
    } else if (type == kTypeMasterText) {
        message.element = ElementAt(table, index);
        QVSendMessage(message.classProc, kMsgSelect, window, &message);
    }
    return 1;
}

namespace {

// Points a moved chart's data record at its new slot.
void UpdateChartPlace(const ElementRec* e, ElementTableHandle table, int16_t index)
{
    // The chart data keeps the table and slot of its element, so each move has to be followed by
    // this call. Otherwise the record would go on naming the old slot.
    if (!IsDrawingChart(e->type))   // unlinked charts have no chart record
        return;
    if (ChartDataRec* record = GetChartDataPtr(e->series)) {
        record->elementTable = table;
        record->elementIndex = index;
        record->partsTable = HoldsSubTable(e->flags) ? e->subTable : Handle();
    }
}

// Copies an element into a slot for a move: every field, links apart. The copy takes over the element's
// handles and its PDF rendering index (a duplicate would drop the index and make its own rendering).
void MoveInto(const ElementRec* source, ElementRec* destination)
{
    CopyElement(source, destination);
    // From here until the source slot is freed, two records name the same handles; only one of
    // them may dispose of them.
    destination->subTable = source->subTable;
}

// Frees a slot whose element was moved elsewhere, without touching the handles the copy now owns.
void FreeMovedSlot(ElementTableHandle table, int16_t index)
{
    ElementRec* e = ElementAt(table, index);
    // With both handles cleared, DeleteAnElement finds nothing in this slot that belongs to the
    // copy.
    e->data = nullptr;
    e->subTable = nullptr;
    e->flags &= ~uint32_t(kElemFlagUnlinked);
    DeleteAnElement(table, index);
}

}  // namespace

// Works in two passes: the first copies each selected element into a new slot, the second corrects
// the chart records and frees the old slots. An empty selection counts as success.
int16_t SelectedToNewTable(DocWindow window, ElementTableHandle table, ElementTableHandle newTable)
{
    if (!IsElementTable(table) || !IsElementTable(newTable))
        return 0;
    std::vector<int16_t> selected;
    if (ForEachLinked(table, [&](int16_t i) {
            if (ElementAt(table, i)->flags & kElemFlagSelected)
                selected.push_back(i);
        }) != noErr)
        return 0;   // a damaged display list is left as it is
    if (selected.empty())
        return 1;
    // The size is checked first because the count is narrowed to 16 bits for AddElements.
    if (selected.size() > size_t(kMaxElements) || AddElements(newTable, int16_t(selected.size())) != 1)
        return 0;
    std::vector<int16_t> copies;
    for (int16_t i : selected) {
        const int16_t copy = NewElement(window, newTable);
        if (copy < 0) {
            // The copies share the originals' handles: their slots are freed without touching them.
            for (int16_t c : copies)
                DeleteAnElement(newTable, c);
            return 0;
        }
        MoveInto(ElementAt(table, i), ElementAt(newTable, copy));
        copies.push_back(copy);
    }
    // Both lists run in step. With selected 2 and 5 copied to slots 0 and 1, the chart record of
    // old slot 5 is set to slot 1 of the new table, and then slot 5 is freed.
    for (size_t k = 0; k < selected.size(); ++k) {
        UpdateChartPlace(ElementAt(newTable, copies[k]), newTable, copies[k]);
        FreeMovedSlot(table, selected[k]);
    }
    return 1;
}

// Moves the members of a group into the window's table, selected, and deletes the emptied group.
// Returns 1 only when every member was moved; after 0 the group may have lost some of its members.
int16_t UngroupOne(DocWindow window, int16_t index)
{
    ElementTableHandle table = WindowElementTable(window);
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 0;
    const ElementRec* group = ElementAt(table, index);
    ElementTableHandle members(group->data);
    if (group->type != kDrawingTypeGroup || !(group->flags & kElemFlagGroupTable) || !IsElementTable(members))
        return 0;
    // Copied now, because the area is still needed for redrawing once the group's record has been
    // changed or deleted. The group pointer itself is not used after new elements are made.
    const LargeRectRec bounds = group->bounds;
    std::vector<int16_t> moved;
    // Returning false stops the walk at the first member that gets no slot. Moved members are only
    // noted here and freed after the walk, so the links being followed stay whole.
    const OSErr walk = ForEachLinked(members, [&](int16_t i) {
        const int16_t slot = NewElement(window, table);
        if (slot < 0)
            return false;
        MoveInto(ElementAt(members, i), ElementAt(table, slot));
        ElementRec* e = ElementAt(table, slot);
        e->flags |= kElemFlagSelected;
        UpdateChartPlace(e, table, slot);
        moved.push_back(i);
        return true;
    });
    for (int16_t i : moved)
        FreeMovedSlot(members, i);
    if (walk != noErr || (*members)->count > 0) {
        // What the window's table could not take stays in the group.
        LargeRectRec rest;
        // The group shrinks to the members that remain, while the area redrawn is still its old
        // one, which also covers the members that left.
        TableLRect(window, members, &rest, 0, nullptr);
        ElementAt(table, index)->bounds = rest;
        InvalLRect(window, &bounds);
        return 0;
    }
    // The member table is disposed of by the next call, so the group must let go of it first;
    // otherwise deleting the group would reach the same table again.
    ElementAt(table, index)->data = nullptr;
    DeleteATable(window, members, 0);   // empty: only its lists are left to free
    DeleteAnElement(table, index);
    InvalLRect(window, &bounds);
    return 1;
}

// The groups are listed before any is opened, since ungrouping adds and removes elements. A group
// released from inside another is therefore selected but not opened in the same call. The first
// failure ends the work.
void UngroupSelected(DocWindow window)
{
    ElementTableHandle table = WindowElementTable(window);
    std::vector<int16_t> groups;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if ((e->flags & kElemFlagSelected) && e->type == kDrawingTypeGroup)
            groups.push_back(i);
    });
    for (int16_t i : groups)
        if (!UngroupOne(window, i))
            break;
}

// Moves each selected element one place. With the pile A B C D and B and C selected, going forward
// takes C first, giving A B D C, then B, giving A D B C. Taking B first would find the selected C
// in front of it and leave B behind.
void Shuffle(DocWindow window, int16_t forward)
{
    ElementTableHandle table;
    std::vector<int16_t> selected;
    if (!SelectedInPile(window, &table, &selected))
        return;
    // Front-most first going forward, back-most first going back, so a run of selected elements moves
    // together past the one unselected element beside it.
    if (forward)
        std::reverse(selected.begin(), selected.end());
    for (int16_t i : selected) {
        const ElementRec* e = ElementAt(table, i);
        const int16_t neighbour = forward ? e->next : e->previous;
        if (neighbour < 0 || (ElementAt(table, neighbour)->flags & kElemFlagSelected))
            continue;   // at the end of the pile, or behind a selected one that could not move
        // Worked out before the element is removed, while the links are still those the neighbour
        // was found by. Going back past the back-most element gives -1, the very back.
        const int16_t after = forward ? neighbour : ElementAt(table, neighbour)->previous;
        RemoveElement(table, i);
        InsertAfter(table, i, after);
        InvalLRect(window, &ElementAt(table, i)->bounds);
        // The neighbour is redrawn too, because where the two overlap the other one now lies on
        // top.
        InvalLRect(window, &ElementAt(table, neighbour)->bounds);
    }
}

// Changes only the lock flag and leaves the elements selected. RotateSelected passes this flag to
// its loop as one to leave out, so locked elements are not turned.
void SetLock(DocWindow window, int16_t lock)
{
    ElementTableHandle table;
    std::vector<int16_t> selected;
    if (!SelectedInPile(window, &table, &selected))
        return;
    for (int16_t i : selected) {
        ElementRec* e = ElementAt(table, i);
        if (lock)
            e->flags |= kElemFlagLocked;
        else
            e->flags &= ~uint32_t(kElemFlagLocked);
        InvalLRect(window, &e->bounds);
    }
}
