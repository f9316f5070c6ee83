// WindowDrags.cpp - drags of elements carried into other windows, and the copy of a selection dropped there.
#include "drawing/editor/WindowDrags.h"

#include "chart/objects/ChartAppend.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/DragHandlers.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryDrags.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/Rulers.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/WindowKinds.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

int16_t specialTrackerBreak = 0;

namespace {

constexpr int16_t kCollectForDrawing = 13;   // the collection's purpose: another drawing page
constexpr int16_t kCollectForOther = 12;     // any other target
constexpr uint32_t kArrowThemeCursor = 0;

bool InVisibleRegion(DocWindow window, Point local)
{
    RgnHandle visible = NewRgn();
    if (!visible)
        return false;
    GetPortVisibleRegion(GetWindowPort(window), visible);
    const bool inside = PtInRgn(local, visible);
    DisposeRgn(visible);
    return inside;
}

DocWindow WindowUnder(Point global)
{
    WindowRef found = 0;
    return FindActiveWindowAtPoint(global, &found) ? found : DocWindow(0);
}

// Keeps the current port and puts it back.
struct PortKeeper {
    GrafPtr saved = nullptr;
    PortKeeper() { GetPort(&saved); }
    ~PortKeeper() { SetPort(saved); }
};

// The selection's elements are drawn on their page again (the tracking's image no longer stands for them).
void UnmarkDragged(DocWindow window)
{
    if (const ElementTableHandle table = WindowDrawingTable(window); IsElementTable(table))
        ForEachLinked(table, [&](int16_t i) { ElementAt(table, i)->flags &= ~uint32_t(kElemFlagInDragImage); });
}

// The tracking of source's selection carried on by the drag layer from the press the tracker started at.
void HandOverToDesktop(DocWindow source, const TrackerRec* tracker)
{
    ElementTableHandle table = WindowDrawingTable(source);
    LargeRectRec bounds{};
    if (!IsElementTable(table) || TableLRect(source, table, &bounds, 1, nullptr) < 0)
        return;
    UnmarkDragged(source);
    TrackerRec* const outer = CurrentTracker;
    CurrentTracker = nullptr;
    InvalXRect(source, &bounds);
    PortKeeper port;
    SetPortWindowPort(source);
    Point topLeft{}, bottomRight{};
    LargeToLocal(source, bounds.top, bounds.left, &topLeft);
    LargeToLocal(source, bounds.bottom, bounds.right, &bottomRight);
    const Rect r = {topLeft.v, topLeft.h, std::max<int16_t>(bottomRight.v, int16_t(topLeft.v + 1)),
                    std::max<int16_t>(bottomRight.h, int16_t(topLeft.h + 1))};
    RgnHandle outline = NewRgn();
    RectRgn(outline, &r);
    ClickRec click{};
    LargeToLocal(source, tracker->startPoint.v, tracker->startPoint.h, &click.where);
    click.event.what = mouseDown;
    click.event.where = click.where;
    WindowLocalToGlobal(source, &click.event.where);
    click.event.when = TickCount();
    click.modifiers = click.event.modifiers = EventModifiers(GetModKeys());
    DragStuff(source, outline, 0, table, &bounds, &click);
    DisposeRgn(outline);
    CurrentTracker = outer;
}

}  // namespace

int16_t AreWeInAnotherWindow(DocWindow window, Point local)
{
    if (InVisibleRegion(window, local))
        return 0;
    Point global = local;
    WindowLocalToGlobal(window, &global);
    if (const DocWindow other = WindowUnder(global)) {
        if (other == window)
            return 0;
        if (DrawOrBackwindow(other) || WindowLibrary(other))
            return 1;
        return specialTrackerBreak ? 1 : 0;
    }
    // Over none of the program's windows the drag may go on to another program (DragSomewhereElse).
    return 1;
}

int16_t DragSomewhereElse(DocWindow source, TrackerRec* tracker, Point local, int16_t flag)
{
    if (!tracker)
        return 1;
    int16_t result = 0;
    Point mouse = local;
    for (;;) {
        if (flag == 0 && EventAvail(mUpMask, nullptr))
            return 1;
        Point global = mouse;
        WindowLocalToGlobal(source, &global);
        const DocWindow under = WindowUnder(global);
        if (under == source)
            return result;
        if (!under && StillDown()) {
            // Out of the program's windows: the selection goes on as a drag of the desktop, to another
            // program or back to one of ours, which take it as their drops say.
            HandOverToDesktop(source, tracker);
            return 1;
        }
        if (under && WindowLibrary(under)) {
            PortKeeper port;
            SetPortWindowPort(under);
            Point there = global;
            WindowGlobalToLocal(under, &there);
            TrackerRec* const outer = CurrentTracker;
            CurrentTracker = nullptr;
            int16_t index = -1;
            const bool dropped = DragIntoLibrary(under, there, &index);
            CurrentTracker = outer;
            if (dropped) {
                UnmarkDragged(source);
                return StoreSelectionInLibrary(source, under, index) ? 1 : 0;
            }
            result = 0;
        }
        if (under && DrawOrBackwindow(under)) {
            PortKeeper port;
            SetPortWindowPort(under);
            Point there = global;
            WindowGlobalToLocal(under, &there);
            TrackerRec* const outer = CurrentTracker;
            CurrentTracker = nullptr;
            TrackerRec copy = *tracker;
            const int16_t dropped = DragIntoWindow(under, &copy, there);
            CurrentTracker = outer;
            result = dropped ? CopyFromWindToWind(source, under, &copy) : int16_t(0);
            if (dropped)
                return 1;
        }
        // A release over no window, or over a window that takes no drag, ends the drag too.
        if (!StillDown())
            return 1;
        SetPortWindowPort(source);
        GetMouse(&mouse);
    }
}

int16_t DragIntoWindow(DocWindow target, TrackerRec* tracker, Point local)
{
    if (!tracker)
        return 0;
    tracker->dropProc = 0;
    // The shape stands where the mouse was last read in the source: it jumps from there to the entry point.
    tracker->anchor = tracker->current;
    LargePointRec entry{};
    LocalToLarge(target, local, &entry);
    LargeToGrid(target, &entry);
    tracker->current = entry;
    ResizeTracker(target, tracker);
    QVSendMessage(tracker->image.classProc, kMsgSize, target, tracker);
    tracker->anchor = entry;
    tracker->startRect = tracker->currentRect;
    if (TrackMouse(target, tracker) != 1)
        return 0;
    // Released outside target (over no window, or one that takes no drag), nothing is dropped.
    Point released{};
    LargeToLocal(target, tracker->current.v, tracker->current.h, &released);
    return InVisibleRegion(target, released) ? 1 : 0;
}

int16_t CopyFromWindToWind(DocWindow source, DocWindow target, TrackerRec* tracker)
{
    if (!tracker || !source || !target)
        return 0;
    SetWatch();
    // The dragged elements are copied as they stand on their page, not as the drag's image marks them.
    if (const ElementTableHandle table = WindowDrawingTable(source); IsElementTable(table))
        ForEachLinked(table, [&](int16_t i) { ElementAt(table, i)->flags &= ~uint32_t(kElemFlagInDragImage); });
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    Boolean elaborate = false;
    const int16_t purpose = IsDrawWindow(target) ? kCollectForDrawing : kCollectForOther;
    if (!CollectDrawingData(source, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate, purpose)) {
        Stop_Watch(kArrowThemeCursor);
        return 0;
    }
    if (picture)
        KillPicture(picture);
    const int16_t targetDoc = GetDocumentIndexForQVDocWindow(target);
    if (GlobalDocList && targetDoc >= 0 && targetDoc != (**GlobalDocList).current) {
        SwitchToDoc(targetDoc);
        SelectWindow(target);
    }
    if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()); nb && nb->lastDrawingMade.id < 1)
        GetFrontSheet(target, &nb->lastDrawingMade);
    PortKeeper port;
    SetPortWindowPort(target);
    int16_t selected = -1, firstChart = 0;
    const Boolean placed = PutTemplateIntoWindow(target, tracker->currentRect.left, tracker->currentRect.top,
                                                 &selected, &firstChart, 0, fonts, objects, charts, data, gather);
    // A chart placed without data of its own is offered the dragged data, as a pasted one is.
    if (placed && selected >= 0 && firstChart > 0)
        AppendData(firstChart, target, 1, nullptr, 1);
    Stop_Watch(kArrowThemeCursor);
    return placed ? 1 : 0;
}
