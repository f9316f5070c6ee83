// Clicks.cpp - the click decision of a drawing page, the shift-click toggle, the selection's drag and the
// rubber band.
#include "drawing/editor/Clicks.h"

#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/EditorState.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ObjectTracking.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/windows/Windows.h"

namespace {

// Turns a mouse click on a drawing page into a selection change, a drag, a resize, a menu or a
// text or chart click. ClickOn tries the selection's handles first, then a table chart's border,
// then the element under the point, and hands over to ChangeSelection or DragSelection. DragAround
// tracks a rubber band, and SectATable selects what it caught. They share the elements' selected
// flags and the window's summary of them, which GetSelectedInfo brings up to date after the flags
// change. Elements are reached by raw pointers into the table's handle, so code fetches them again
// after calls that may change the table.
constexpr uint16_t kShiftModifier = 0x200, kControlModifier = 0x1000;
constexpr int16_t kTypeMasterText = 102;
constexpr int16_t kRubberBandCursor = 1000;
constexpr uint32_t kArrowThemeCursor = 0;

bool IsUnlinkedChart(int16_t type)
{
    return type == kDrawingTypeUnChart || type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart;
}

bool IsLinkedChart(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

// Whether any element of the window's table is selected: the selection bytes that the selection's
// attributes keep (GetSelectedInfo), or the elements' own flags while those bytes lag behind a change.
bool SomethingSelected(DocWindow window, ElementTableHandle table)
{
    if (OtherInfoHandle info = WindowOtherInfo(window); info && ((**info).oneSelected || (**info).severalSelected))
        return true;
    LargeRectRec r{};
    return TableLRect(window, table, &r, 1, nullptr) >= 0;
}

void OpenAttributeMenu(DocWindow window, Point local)
{
    // The conversion writes in place, so it works on a copy.
    Point global = local;
    WindowLocalToGlobal(window, &global);
    HandleAttribPopup(window, global);
}

// A click on the border of a table chart edited in place: 1 when the chart's class took it.
bool TableBorderTakes(DocWindow window, ClickRec* click)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    // A negative index means that no table chart is being edited.
    if (!info || (**info).selTableChartElem < 0)
        return false;
    const ElementTableHandle table((**info).selTableChartTable);
    const int16_t index = (**info).selTableChartElem;
    // The stored index is checked against the table as it is now: with a capacity of 8, only 0 to
    // 7 pass. The element must also still be a linked chart.
    if (!IsElementTable(table) || index >= (**table).capacity || !IsLinkedChart(ElementAt(table, index)->type))
        return false;
    return ChartClass(kMsgTableBorderClick, window, click) != 0;
}

// A master text item that was clicked without moving it hears of the click.
void MasterTextClick(DocWindow window, ElementTableHandle table, int16_t index, const LargePointRec* at)
{
    // The message carries a raw element pointer, so the table must not move while the class
    // handles it. Restoring the saved state, rather than simply unlocking, keeps a lock that was
    // already there.
    const int8_t handleState = HGetState(table);
    HLock(table);
    ElementRec* e = ElementAt(table, index);
    ElementMsgRec message{};
    message.classProc = e->classProc;
    message.element = e;
    message.clickPoint = *at;
    QVSendMessage(e->classProc, kMsgTextClick, window, &message);
    HSetState(table, handleState);
}

}  // namespace

int16_t IsSpecialTool(int16_t tool)
{
    // A range test: it relies on the eyedropper, bucket, gradient and fill tools having
    // consecutive numbers. CheckForEyeDblClick tests the same range.
    return tool >= kToolEyedropper && tool <= kToolFills ? 1 : 0;
}

// Answers 1 when the click was used up. The answer is 0 without a window state, click or valid
// table, on empty ground, and for a non-text element under the type tool; the last two also clear
// the selection.
int16_t ClickOn(DocWindow window, ClickRec* click)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle table = WindowDrawingTable(window);
    if (!state || !click || !IsElementTable(table))
        return 0;
    LargePointRec at{};
    LocalToLarge(window, click->where, &at);
    HUnlock(table);
    const int16_t tool = (**state).currentTool;

    // The fill tools skip handles, the attribute menu and table borders, so their clicks go
    // straight to the element below and can reach CheckForEyeDblClick.
    if (!IsSpecialTool(tool)) {
        int16_t handle = -1;
        if (SomethingSelected(window, table)) {
            const uint16_t keys = GetModKeys();
            if (tool == kToolArrow && (keys & kControlModifier) && !(keys & kShiftModifier)) {
                OpenAttributeMenu(window, click->where);
                return 1;
            }
            handle = CheckHilited(window, table, at.v, at.h);
        }
        // Index 0 is a real element; only -1 means no handle was hit. A handle wins over whatever
        // element lies under the point.
        if (handle >= 0) {
            SetDirty(1);
            CommitUndo(window);
            const ElementRec* e = ElementAt(table, handle);
            // An unlinked chart still uses up the click on its handle, but is neither resized nor
            // point-edited.
            if (!IsUnlinkedChart(e->type)) {
                if (e->flags & kElemFlagEditPoints)
                    EditObject(window, handle, at.v, at.h);
                else
                    ResizeObject(window, handle, at.v, at.h);
            }
            return 1;
        }
        if (TableBorderTakes(window, click))
            return 1;
    }

    const int16_t index = ClickATable(window, table, &at, click);
    if (index < 0) {
        CommitUndo(window);
        UnHiliteAll(window, table);
        return 0;
    }
    const ElementRec* e = ElementAt(table, index);
    const bool text = IsClassTX(e->classProc) != 0;
    // With the type tool a text element goes on to SelectNewOne below; anything else ends here
    // with nothing selected.
    if (tool == kToolType) {
        CommitUndo(window);
        UnHiliteAll(window, table);
        if (!text)
            return 0;
    } else if (text && !TXLiveRecord(e) && click->clickCount >= 2) {
        // The click is not finished by the tool change: it goes on to SelectNewOne, and the text
        // receives it if it has a live record by then.
        SetToolPalette(window, kToolType);
    } else if ((click->modifiers & kShiftModifier) && !(click->modifiers & kControlModifier)) {
        ChangeSelection(window, &at, ElementAt(table, index), click);
        return 1;
    } else if (e->flags & kElemFlagSelected) {
        // ClickChart gets the click only when a chart is selected, this element is not an unlinked
        // chart and its rotation is at most 100. Otherwise the selection is dragged as a whole.
        if (IsUnlinkedChart(e->type) || GetSelectedChart(window) < 0 || e->rotation > 100) {
            if (!CheckForEyeDblClick(window, click, click->where, 1)) {
                CommitUndo(window);
                // Read before the drag, so that the test after it does not depend on e, which
                // points into an unlocked table.
                const int16_t type = e->type;
                // The drag must stay the first operand: it has to run for elements of other types
                // too.
                if (!DragSelection(window, &at, click) && type == kTypeMasterText)
                    MasterTextClick(window, table, index, &at);
            }
        } else {
            ClickChart(window, table, at.v, at.h, click);
        }
        return 1;
    }

    SelectNewOne(window, table, index);
    // Fetched again, because selecting may have changed the table or given the text its live
    // record.
    e = ElementAt(table, index);
    if (IsClassTX(e->classProc) && TXLiveRecord(e)) {
        if (QVSendMessage(e->classProc, kMsgTextClick, window, click))
            SetToolPalette(window, kToolArrow);
    } else if ((state = GetWindowState(window)) && (**state).currentTool == kToolArrow
               && (GetModKeys() & kControlModifier)) {
        // The selection has just changed, so its summary and the palette are refreshed before the
        // menu opens on them.
        GetSelectedInfo(window);
        UpdatePaletteFor(window);
        OpenAttributeMenu(window, click->where);
    } else if (!IsLinkedChart(e->type)) {
        // A linked chart is only selected by this click; a later click on it takes the branch for
        // selected elements. For a plain text element the pending undo is left uncommitted.
        if (e->type != kDrawingTypeTX)
            CommitUndo(window);
        DragSelection(window, &at, click);
    }
    return 1;
}

void ChangeSelection(DocWindow window, const LargePointRec* point, ElementRec* element, ClickRec* click)
{
    if (!element)
        return;
    CommitUndo(window);
    // Elements are only marked here; HiliteToggle does the switching for the marked ones at the
    // end, so the marks must be set first.
    element->flags |= kElemFlagToggle;
    if (element->type == kDrawingTypeMultiChart && HoldsSubTable(element->flags)) {
        const ElementTableHandle charts(element->subTable);
        // In a multi-chart the member chart under the point is marked as well. A point between
        // members gives a negative index and marks the outer element alone.
        const int16_t sub = ClickATable(window, charts, point, click);
        if (sub >= 0)
            ElementAt(charts, sub)->flags |= kElemFlagToggle;
    }
    HiliteToggle(window, WindowDrawingTable(window));
}

int16_t DragSelection(DocWindow window, const LargePointRec* point, ClickRec*)
{
    // A null point counts as no move, so the document is not marked changed.
    const int16_t moved = point ? DragElements(window, WindowDrawingTable(window), point->v, point->h) : int16_t(0);
    if (moved)
        SetDirty(1);
    return moved;
}

int16_t DragAround(DocWindow window, Point local, int16_t)
{
    LargePointRec at{};
    LocalToLarge(window, local, &at);
    Stop_Watch(kArrowThemeCursor);
    if (CursHandle cursor = GetCursor(kRubberBandCursor))
        SetCursor(*cursor);
    LargeRectRec band{};
    // When DragRect answers 0 the selection stays as it was, but the click still counts as used.
    if (DragRect(window, &band, at.v, at.h))
        SectATable(window, WindowDrawingTable(window), &band);
    return 1;
}

int16_t SectATable(DocWindow window, ElementTableHandle table, const LargeRectRec* r)
{
    if (!r)
        return 1;
    SetupDrawing(window, 0);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    int16_t inside = 0, last = -1, lastType = 0;
    ElementLoopRec loop{};
    if (StartLoop(window, table, &loop, 0, 0)) {
        do {
            ElementRec* e = loop.element;
            // In this do-while, continue jumps to NextInLoop, so a skipped element still advances
            // the loop.
            if (!LinL(&e->bounds, r))
                continue;
            // Counts placeholders and elements that were selected before, not just newly selected
            // ones.
            ++inside;
            last = loop.index;
            lastType = e->type;
            // One message record serves the whole loop, so its class has to be set for each
            // element.
            loop.message.classProc = e->classProc;
            if (e->type >= kDrawingTypeProto) {
                // A placeholder of a slide is redrawn only when it is selected already.
                if (e->flags & kElemFlagSelected) {
                    // The hilite is sent once with the flag off and once with it on, leaving the
                    // placeholder selected. An unselected placeholder is not selected by the band.
                    e->flags &= ~uint32_t(kElemFlagSelected);
                    QVSendMessage(e->classProc, kMsgHilite, window, &loop.message);
                    loop.element->flags |= kElemFlagSelected;
                    QVSendMessage(loop.element->classProc, kMsgHilite, window, &loop.message);
                }
            } else if (!(e->flags & kElemFlagSelected)) {
                e->flags |= kElemFlagSelected;
                QVSendMessage(e->classProc, kMsgHilite, window, &loop.message);
            }
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    // A chart becomes the selected chart only when it was caught alone: one chart plus one
    // placeholder makes inside 2, and SelectChart is not called.
    if (inside == 1 && IsItAChart(lastType))
        SelectChart(window, table, last);
    CleanupDrawing();
    DoneWithQuartzDrawing(window, prepared);
    // Brings the summary that SomethingSelected reads in line with the flags set above.
    GetSelectedInfo(window);
    return 1;
}
