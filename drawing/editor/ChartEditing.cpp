// ChartEditing.cpp - the drawing editor's services to chart part editing (see the header).
#include "drawing/editor/ChartEditing.h"

#include "chart/types2d/PieDrags.h"
#include "document/windows/Rulers.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolData.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/DragFeedback.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGPath.h"

namespace {

constexpr int16_t kSquareConstraint = 4;   // the tracker's constraint code for "keep it square"

// The constrainer of a slice drag: the mouse point is pulled onto the slice's mid-angle ray (the slice's
// image follows it). The drag's state lies in a handle named by the tracker's user field.
void PieConstrainer(TrackerRec* t)
{
    Handle state = Handle::FromId(t->userPtr);
    if (!state || GetHandleSize(state) < Size(sizeof(SliceDragRec)))
        return;
    auto* drag = reinterpret_cast<SliceDragRec*>(*state);
    RestrictSliceDrag(&t->image, drag, t->current);
    t->current = drag->constrained;
}

}  // namespace

int16_t SubsSelected(ElementTableHandle table)
{
    int16_t n = 0;
    ForEachLinked(table, [&](int16_t i) { n += (ElementAt(table, i)->flags & kElemFlagSelected) ? 1 : 0; });
    return n;
}

void HilitePoint(const LargePointRec* point, int16_t kind, int16_t erase)
{
    const LargeRectRec at{point->v, point->h, point->v, point->h};
    HiliteLine(&at, kind, erase);
}

int16_t DragARect(DocWindow window, const LargeRectRec* rect, int32_t v, int32_t h, uint8_t noGrid,
                  LargePointRec* offset, LargeRectRec* touched)
{
    const Rect port = ShapePortBounds();
    const LCGRect r = LargeRectToCGRect(window, rect, &port);
    CGMutablePathRef path = CGPathCreateMutable();
    if (!path)
        return 0;
    CGPathAddRect(path, nullptr, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
    const int16_t moved = DragARgn(window, path, v, h, noGrid, offset, touched, 0);
    CGPathRelease(path);
    return moved;
}

int16_t SizeARect(DocWindow window, LargeRectRec* rect, int32_t v, int32_t h, uint8_t noGrid, int16_t constraint)
{
    if (!rect)
        return 0;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.image.classProc = ProcedureID(RectClass);
    t.image.type = kDrawingTypeRect;
    t.anchor = {v, h};
    t.corner = uint8_t(LPointToRectQuad(&t.anchor, rect));
    t.constraint = uint8_t(constraint);
    t.square = constraint == kSquareConstraint ? 1 : 0;
    if (noGrid)
        t.noGrid = 1;
    else
        LargeToGrid(window, &t.anchor);
    t.image.bounds = t.image.defRect = *rect;
    t.currentRect = t.startRect = *rect;
    const int16_t answer = TrackMouse(window, &t);
    if (answer == 1)
        *rect = t.image.defRect;
    return answer;
}

int16_t DragElements(DocWindow, ElementTableHandle, int32_t, int32_t)
{
    return 0;
}

int16_t CheckHilited(DocWindow, ElementTableHandle, int32_t, int32_t)
{
    return -1;
}

int16_t CheckForEyeDblClick(DocWindow window, const ClickRec* click, Point local, int16_t)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !click || click->clickCount < 2)
        return 0;
    const int16_t tool = (**state).currentTool;
    if (tool < kToolEyedropper || tool > kToolFills)
        return 0;
    const ToolClickRec at{local, click->modifiers};
    switch (tool) {
    case kToolEyedropper:
        DoDropper(window, &at, 1);
        SetToolPalette(window, kToolBucketDropper);
        break;
    case kToolBucketDropper:
        DoDropper(window, &at, 0);
        SetToolPalette(window, kToolEyedropper);
        break;
    case kToolGradient: DoBlend(window, &at); break;
    default: DoShadows(window, &at); break;
    }
    // After a pour the palette goes back to the arrow, or to the eyedropper while the tool is locked.
    if (tool != kToolEyedropper && !IsToolLocked())
        SetToolPalette(window, kToolArrow);
    return 1;
}

int16_t DragPieSlice(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h, int16_t exception)
{
    if (!IsElementTable(parts) || index < 0 || index >= (*parts)->capacity)
        return 0;
    Handle state = NewZeroHandle(sizeof(SliceDragRec));
    if (!state)
        return 0;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.moving = 1;
    t.noGrid = 1;
    t.anchor = {v, h};
    t.constrainProc = ProcedureID(PieConstrainer);
    t.userPtr = state.Id();
    ElementTrackRec setup{&t, parts, index, t.anchor};
    SizeSetupFailed = 0;
    QVSendMessage(ElementAt(parts, index)->classProc, kMsgSizeSetup, window, &setup);
    t.currentRect = t.startRect = t.image.bounds;
    int16_t answer = 0;
    if (!SizeSetupFailed) {
        // The set-up copied the slice into the image; the drag's state is filled from that copy.
        SliceDragRec drag{};
        if (InitSliceDrag(parts, &t.image, &drag, t.anchor)) {
            *reinterpret_cast<SliceDragRec*>(*state) = drag;
            answer = TrackMouse(window, &t);
            if (answer == 1) {
                drag = *reinterpret_cast<SliceDragRec*>(*state);
                UpdateSliceFormat(&t.image, &drag, exception);
            }
        }
    }
    // The copy of the slice's data that the set-up made for the image: the slice itself is rebuilt.
    if (t.ownData && t.image.data && t.image.data != t.ownData)
        DisposeHandle(t.image.data);
    DisposeHandle(state);
    return answer;
}

void SetPubsAfterChartCalc(DocWindow) {}
