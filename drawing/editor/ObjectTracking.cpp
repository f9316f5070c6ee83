// ObjectTracking.cpp - creating and resizing elements by dragging.
#include "drawing/editor/ObjectTracking.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/PolyClass.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "text/TextElementClass.h"

namespace {

constexpr int16_t kFirstLayoutType = 100;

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
    t.corner = 3;
    t.noAxisLock = cls == LineClass || cls == LineArrowClass ? 0 : 1;
    LocalToLarge(window, point, &t.anchor);
    if (!OptKey())
        LargeToGrid(window, &t.anchor);
    SetLRect(&t.startRect, t.anchor.v, t.anchor.h, t.anchor.v, t.anchor.h);
    t.currentRect = t.startRect;
    const ProcPtr proc = ProcedureID(cls);
    t.image.classProc = proc;
    QVSendMessage(proc, kMsgSetup, window, &t);   // the class may track with another class's image
    t.pointIndex = 1;   // the record has been set up for a creation
    // A text box is made by a click as well as by a drag; a paste makes one where the click would.
    const bool text = cls == TXClass;
    const int16_t moved = text && paste ? int16_t(0) : TrackMouse(window, &t);
    if (moved || text)
        QVSendMessage(proc, text && paste ? kMsgCreateAndPaste : kMsgCreate, window, &t);
    return text ? int16_t(1) : moved;
}

int16_t ResizeObject(DocWindow window, int16_t index, int32_t clickV, int32_t clickH)
{
    ElementTableHandle table = WindowTable(window);
    if (!table || !IsElementTable(table) || index < 0 || index >= (**table).capacity)
        return 0;
    if (ElementAt(table, index)->type >= kFirstLayoutType && !IsLayoutWindow(window))
        return 0;
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, index, {clickV, clickH}};
    t.anchor = rec.clickPoint;
    if (!OptKey())
        LargeToGrid(window, &t.anchor);
    SizeSetupFailed = 0;
    const ProcPtr cls = ElementAt(table, index)->classProc;
    QVSendMessage(cls, kMsgSizeSetup, window, &rec);
    if (SizeSetupFailed)
        return 0;
    if (ElementAt(table, index)->type != kDrawingTypeArc)
        t.image.bounds = t.image.defRect;
    t.currentRect = t.image.bounds;
    t.startRect = t.currentRect;
    const int16_t moved = TrackMouse(window, &t);
    if (moved || t.drawFirst) {
        HLock(Handle(table));
        QVSendMessage(cls, kMsgResize, window, &rec);
        HUnlock(Handle(table));
    }
    // The copy of the element's points that the set-up made for the image.
    if (t.ownData && t.image.data && t.image.data != t.ownData && ElementAt(table, index)->data != t.image.data)
        DisposeHandle(t.image.data);
    return moved;
}
