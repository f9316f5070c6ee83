// ObjectTracking.cpp - creating, resizing and reshaping elements by dragging, and the rubber rectangle and
// table-divider drags.
#include "drawing/editor/ObjectTracking.h"

#include "chart/objects/AxisDrags.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/DocumentState.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/Rulers.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "text/TextEngine.h"

namespace {

// Turns a mouse press into a new or changed element by filling a TrackerRec, running TrackMouse on
// it and then sending the element's class the message that makes the result permanent. Creating
// and resizing keep the same order: NewTrackerObject, the anchor, a set-up message in which the
// class prepares the image, TrackMouse, and last the create or resize message with the same
// record. The two small drags at the end send no class message and only hand the tracked geometry
// back. EditObject sets up no tracker and leaves the gesture to the class.
constexpr int16_t kFirstLayoutType = 100;

// The window's classData is taken for an element table whatever the window is, so callers put the
// handle through IsElementTable or HoldsIndex before they use it.
ElementTableHandle WindowTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((**state).classData) : ElementTableHandle();
}

bool IsLayoutWindow(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == ProcedureID(TemplateWindClass);
}

// The upper limit is the table's capacity, so a pass means that ElementAt stays inside the table.
bool HoldsIndex(ElementTableHandle table, int16_t index)
{
    return table && IsElementTable(table) && index >= 0 && index < (**table).capacity;
}

// The status box follows the tracked size.
void ShowTrackedSize(DocWindow window, TrackerRec*)
{
    ShowSizeProc(window, nullptr);
}

}  // namespace

int16_t CreateObject(DocWindow window, ClassProc cls, Point point, uint8_t paste)
{
    // Polygons and curves are made click by click, the later clicks going to NewPolyPoint or NewBezierPoint.
    if (cls == PolyClass) {
        CreatePoly(window, point);
        return 1;
    }
    if (cls == BezierClass) {
        CreateBezier(window, point);
        return 1;
    }
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    // Corner 3 is the bottom-right one, which leaves the anchor as the fixed corner.
    t.corner = 3;
    t.noAxisLock = cls == LineClass || cls == LineArrowClass ? 0 : 1;
    LocalToLarge(window, point, &t.anchor);
    if (!OptKey())
        LargeToGrid(window, &t.anchor);
    // Made from the anchor after the snap, so the element starts on the grid point and not at the
    // raw click.
    SetLRect(&t.startRect, t.anchor.v, t.anchor.h, t.anchor.v, t.anchor.h);
    t.currentRect = t.startRect;
    // Kept apart from t.image.classProc, which the set-up may replace: the create message still
    // has to reach the class of the tool.
    const ProcPtr proc = ProcedureID(cls);
    t.image.classProc = proc;
    QVSendMessage(proc, kMsgSetup, window, &t);   // the class may track with another class's image
    t.statusProc = ProcedureID(ShowTrackedSize);
    t.pointIndex = 1;   // the record has been set up for a creation
    // A text box is made by a click as well as by a drag; a paste makes one where the click would.
    const bool text = IsClassTX(proc) != 0;
    // A pasted text box skips the tracking and counts as not moved; the test for text below still
    // gets it made.
    const int16_t moved = text && paste ? int16_t(0) : TrackMouse(window, &t);
    if (moved || text)
        QVSendMessage(proc, text && paste ? kMsgCreateAndPaste : kMsgCreate, window, &t);
    if (ElementTableHandle table = WindowTable(window); table && IsElementTable(table))
        NumberDrawingElements(window, table);
    return text ? int16_t(1) : moved;
}

int16_t ResizeObject(DocWindow window, int16_t index, int32_t clickV, int32_t clickH)
{
    ElementTableHandle table = WindowTable(window);
    // A selected chart is resized where it lies (a group's members included), its axes first.
    if (OtherInfoHandle info = WindowOtherInfo(window); info && (**info).selChartId > 0) {
        // The selection names the chart by its own table and index. Both replace the caller's, so
        // the snap, the tracking and the resize below work on the chart even when it lies in
        // another table than the window's.
        const ElementTableHandle chartTable((**info).selChartTable);
        const int16_t chart = (**info).selChartElem;
        if (HoldsIndex(chartTable, chart)) {
            table = chartTable;
            index = chart;
            const int16_t type = ElementAt(table, index)->type;
            // Starts at 1 so that a selected element of any other type goes on to the ordinary
            // resize; only an axis drag that answers 0 has used up the press.
            int16_t handled = 1;
            if (type == kDrawingTypeChart3D)
                handled = Resize3DAxis(window, index, clickV, clickH);
            else if (type == kDrawingTypeChart)
                handled = Resize2DAxis(window, table, index, clickV, clickH);
            else if (type == kDrawingTypeMultiChart)
                handled = ResizeMultiAxis(window, index, clickV, clickH);
            if (handled == 0)
                return 1;
        }
    }
    if (!HoldsIndex(table, index))
        return 0;
    const int16_t type = ElementAt(table, index)->type;
    if (type >= kFirstLayoutType && !IsLayoutWindow(window))
        return 0;
    TrackerRec t{};
    NewTrackerObject(&t);
    // The class gets this record twice, at the set-up and at the resize. Its click point stays as
    // clicked, while the anchor copied from it is moved to the grid.
    ElementTrackRec rec{&t, table, index, {clickV, clickH}};
    t.anchor = rec.clickPoint;
    const bool option = OptKey();
    if (!option)
        LargeToGrid(window, &t.anchor);
    // The class reports a failed set-up through this flag and not through the message's answer, so
    // it has to be cleared before the message and read straight after it.
    SizeSetupFailed = 0;
    const ProcPtr cls = ElementAt(table, index)->classProc;
    QVSendMessage(cls, kMsgSizeSetup, window, &rec);
    if (SizeSetupFailed)
        return 0;
    // Has to come after the set-up, whose defRect it snaps, and before bounds, currentRect and
    // startRect are copied; a later snap would leave the tracking on the old edges.
    if (!option)
        GridARect(window, &t, &t.image.defRect, clickV, clickH, type);
    // An arc keeps the bounds its class gave it, since they need not equal defRect; for the other
    // types the two are the same rectangle.
    if (type != kDrawingTypeArc)
        t.image.bounds = t.image.defRect;
    t.currentRect = t.image.bounds;
    t.startRect = t.currentRect;
    t.statusProc = ProcedureID(ShowTrackedSize);
    const int16_t moved = TrackMouse(window, &t);
    int16_t answer = moved;
    if (moved || t.drawFirst) {
        // Saved before kMsgResize because the undo needs the old shape. The lock that follows
        // keeps the table's block in place, and with it pointers to its elements, while the class
        // works.
        SaveDrawUndo(window, kUndoResize);
        HLock(Handle(table));
        QVSendMessage(cls, kMsgResize, window, &rec);
        HUnlock(Handle(table));
        SetDirty(1);
        answer = 1;
    }
    // The copy of the element's points that the set-up made for the image, unless the resize took it.
    if (t.ownData && t.image.data && t.image.data != t.ownData && HoldsIndex(table, index)
        && ElementAt(table, index)->data != t.image.data)
        DisposeHandle(t.image.data);
    return answer;
}

int16_t EditObject(DocWindow window, int16_t index, int32_t clickV, int32_t clickH)
{
    ElementTableHandle table = WindowTable(window);
    if (!HoldsIndex(table, index))
        return 0;
    SetDirty(1);
    ElementEditRec rec{index, {clickV, clickH}};
    return QVSendMessage(ElementAt(table, index)->classProc, kMsgEdit, window, &rec);
}

int16_t GridARect(DocWindow window, TrackerRec* tracker, LargeRectRec* rect, int32_t clickV, int32_t clickH,
                  int16_t type)
{
    RulerRec ruler;
    if (!rect || IsItAChart(type) || !WindowRuler(window, &ruler)
        || !(ruler.flags & (kSnapVertical | kSnapHorizontal)))
        return 0;
    // Both corners are snapped, but at most one edge per direction is taken from them, so the
    // opposite edge stays exactly where it was. With top 0 and bottom 100 the middle is 50: a
    // click at 30 moves the top, one at 50 or more the bottom.
    LargePointRec topLeft{rect->top, rect->left}, bottomRight{rect->bottom, rect->right};
    LargeToGrid(window, &topLeft);
    LargeToGrid(window, &bottomRight);
    const LargeRectRec before = *rect;
    if (ruler.flags & kSnapVertical) {
        // Added in 64 bits, as the sum of two 32-bit coordinates may not fit in 32.
        if (int64_t(clickV) < (int64_t(rect->top) + rect->bottom) >> 1)
            rect->top = topLeft.v;
        else
            rect->bottom = bottomRight.v;
    }
    if (ruler.flags & kSnapHorizontal) {
        if (int64_t(clickH) < (int64_t(rect->left) + rect->right) >> 1)
            rect->left = topLeft.h;
        else
            rect->right = bottomRight.h;
    }
    const bool changed = before.top != rect->top || before.left != rect->left || before.bottom != rect->bottom
                         || before.right != rect->right;
    if (tracker && changed)
        tracker->drawFirst = 1;
    return 0;
}

int16_t DragRect(DocWindow window, LargeRectRec* out, int32_t clickV, int32_t clickH)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = {clickV, clickH};
    t.noGrid = 1;
    SetLRect(&t.image.bounds, clickV, clickH, clickV, clickH);
    t.currentRect = t.startRect = t.image.bounds;
    if (out)
        *out = t.image.bounds;
    // No set-up message is sent in this drag, so the image gets its class and type by hand.
    t.image.classProc = ProcedureID(RectClass);
    t.image.type = kDrawingTypeRect;
    t.statusProc = ProcedureID(ShowTrackedSize);
    t.corner = 3;
    const int16_t answer = TrackMouse(window, &t);
    if (answer == 1 && out) {
        *out = t.currentRect;
        // A drag up or to the left leaves the edges in reverse order. From (50, 50) to (20, 80),
        // vertical first, the result is top 20, left 50, bottom 50, right 80.
        NormalLRect(out);
    }
    return answer;
}

int16_t DragTableBar(DocWindow window, int32_t startV, int32_t startH, int32_t endV, int32_t endH,
                     int32_t clickV, int32_t clickH, int32_t* offset, int16_t horizontal)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = {clickV, clickH};
    t.noGrid = 1;
    t.moving = 1;
    t.noAxisLock = 1;
    // Holds the line to one direction, 3 for sideways and 2 for up and down, and must agree with
    // the coordinate read for the offset below.
    t.constraint = horizontal ? 3 : 2;
    t.drawFirst = 1;
    t.image.classProc = ProcedureID(LineClass);
    t.image.type = kDrawingTypeLine;
    SetLRect(&t.image.bounds, startV, startH, endV, endH);
    t.image.defRect = t.image.bounds;
    t.currentRect = t.startRect = t.image.bounds;
    const int16_t answer = TrackMouse(window, &t);
    // defRect started equal to the line and has followed the drag, so its distance from the start
    // is the answer: a line moved from left 100 to left 130 gives 30.
    if (answer == 1 && offset)
        *offset = horizontal ? t.image.defRect.left - startH : t.image.defRect.top - startV;
    return answer;
}
