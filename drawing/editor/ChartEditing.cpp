// ChartEditing.cpp - the drawing editor's services to chart part editing (see the header).
#include "drawing/editor/ChartEditing.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowDrags.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/InputUtilities.h"
#include "chart/objects/ChartObjects.h"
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

namespace {

constexpr uint32_t kNotebookHidesLayouts = 0x20;   // the notebook's options: layout items hidden

// The element table whose selection an image of a selection drag shows, kept in the image's type data.
ElementTableHandle DraggedTable(const ElementRec* image)
{
    return ElementTableHandle(Handle::FromId(uint32_t(image->typeData[0])));
}

// Draws the elements of the dragged selection where the mouse has taken them: the window's scroll origin is
// moved back by the image's offset for the length of the drawing, so every element draws at its place
// plus that offset.
int16_t DrawDraggedSelection(DocWindow window, ElementRec* image)
{
    WStateHandle state = GetWindowState(window);
    const ElementTableHandle table = DraggedTable(image);
    if (!state || !IsElementTable(table))
        return 1;
    const int32_t dv = image->bounds.top - image->defRect.top, dh = image->bounds.left - image->defRect.left;
    const LargeRectRec area = LUpdateRect;
    OffsetLRect(&LUpdateRect, -dh, -dv);
    (**state).originV -= dv;
    (**state).originH -= dh;
    ElementLoopRec loop{};
    if (StartLoop(window, table, &loop, 1, 0)) {
        do {
            ElementRec* e = loop.element;
            if (!(e->flags & kElemFlagInDragImage) || !e->classProc || !XIntersect(&e->bounds, &LUpdateRect))
                continue;
            QVSendMessage(e->classProc, kMsgDraw, window, e);
            StandardGraphics(nullptr);
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    if ((state = GetWindowState(window))) {
        (**state).originV += dv;
        (**state).originH += dh;
    }
    LUpdateRect = area;
    return 1;
}

// The image of a selection drag: it moves with the mouse (kMsgSize) and answers 0 to kMsgUsesInvalidation,
// so the tracking invalidates its extent as it moves.
int16_t DragSelectionClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDraw:
        return data ? DrawDraggedSelection(window, static_cast<ElementRec*>(data)) : int16_t(0);
    case kMsgSize:
        if (auto* t = static_cast<TrackerRec*>(data))
            OffsetLRect(&t->image.bounds, t->current.h - t->anchor.h, t->current.v - t->anchor.v);
        return 1;
    case kMsgUsesInvalidation:
        return 0;
    default:
        return ElementClass(message, window, data);
    }
}

// Marks (or unmarks) the elements a drag of the selection moves: the selected ones that are not locked,
// layout items only in the layout window. The number marked.
int16_t MarkDragged(DocWindow window, ElementTableHandle table, bool mark)
{
    WStateHandle state = GetWindowState(window);
    const bool layoutWindow = state && (**state).classProc == ProcedureID(TemplateWindClass);
    int16_t marked = 0;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (!mark) {
            e->flags &= ~uint32_t(kElemFlagInDragImage);
        } else if ((e->flags & kElemFlagSelected) && !(e->flags & kElemFlagLocked)
                   && (e->type < kDrawingTypeMaster || layoutWindow)) {
            e->flags |= kElemFlagInDragImage;
            ++marked;
        }
    });
    return marked;
}

}  // namespace

int16_t DragElements(DocWindow window, ElementTableHandle table, int32_t v, int32_t h)
{
    if (!IsElementTable(table))
        return 0;
    LargeRectRec bounds{};
    if (TableLRect(window, table, &bounds, 1, nullptr) < 0)
        return 0;
    // A selection less than a pixel high or wide is dragged a pixel larger each way.
    const int32_t pixel = QDtoLCS(window, 1);
    if (bounds.bottom - bounds.top < pixel) {
        bounds.top -= pixel;
        bounds.bottom += pixel;
    }
    if (bounds.right - bounds.left < pixel) {
        bounds.left -= pixel;
        bounds.right += pixel;
    }
    TrackerRec t{};
    NewTrackerObject(&t);
    t.moving = 1;
    t.anchor = LargePointRec{v, h};
    if (OptKey())
        t.noGrid = 1;
    else
        LargeToGrid(window, &t.anchor);
    t.image.type = kDrawingTypeRect;
    t.image.classProc = ProcedureID(DragSelectionClass);
    t.image.typeData[0] = int32_t(Handle(table).Id());
    t.image.bounds = t.image.defRect = bounds;
    t.startRect = t.currentRect = bounds;
    // Over another drawing page the drag goes on there, and a release there copies the selection onto it.
    t.leaveProc = ProcedureID(AreWeInAnotherWindow);
    t.dropProc = ProcedureID(DragSomewhereElse);
    MarkDragged(window, table, true);
    const int16_t moved = TrackMouse(window, &t);
    MarkDragged(window, table, false);
    const int32_t dv = t.image.bounds.top - t.image.defRect.top, dh = t.image.bounds.left - t.image.defRect.left;
    // The selection was drawn by the image: its place is drawn again whether or not it moved.
    InvalXRect(window, &bounds);
    if (moved != 1 || (dv == 0 && dh == 0))
        return 0;
    if (table == WindowDrawingTable(window))
        SaveDrawUndo(window, kUndoMove);
    OffsetATable(window, table, 1, dv, dh);
    OffsetLRect(&bounds, dh, dv);
    InvalXRect(window, &bounds);
    return 1;
}

int16_t CheckHilited(DocWindow window, ElementTableHandle table, int32_t v, int32_t h)
{
    const LargePointRec at{v, h};
    Handle notebook = GetNoteBookForQVWindow(window);
    const NoteBookRec* nb = NotebookHeader(notebook ? notebook : GetCurrentNoteBook());
    const bool layoutsHidden = nb && (nb->options & kNotebookHidesLayouts);
    int16_t hit = -1;
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 0, kElemFlagLocked))
        return -1;
    do {
        ElementRec* e = loop.element;
        if (!(e->flags & kElemFlagSelected) || (e->type >= kDrawingTypeMaster && layoutsHidden)
            || !XPtInRect(window, &e->bounds, &at))
            continue;
        ElementMsgRec message = loop.message;
        message.classProc = e->classProc;
        message.clickPoint = at;
        if (HitHilite(window, &message)) {
            hit = loop.index;
            break;
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return hit;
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

namespace {

// The members of a group; a chart's parts are not walked (no publisher lies among them).
ElementTableHandle GroupMembers(const ElementRec* e)
{
    if (!(e->flags & kElemFlagGroupTable) || IsItAChart(e->type))
        return ElementTableHandle();
    if (HoldsSubTable(e->flags) && IsElementTable(e->subTable))
        return ElementTableHandle(e->subTable);
    return IsElementTable(e->data) ? ElementTableHandle(e->data) : ElementTableHandle();
}

void UpdatePublishersIn(DocWindow window, ElementTableHandle table, const LargeRectRec& pending, NestedTables* nest)
{
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (e->type == kDrawingTypePublisher) {
            if (Lintersect(&e->bounds, &pending)) {
                ElementTrackRec rec{nullptr, table, i, {}};
                QVSendMessage(e->classProc, kMsgUpdatePublisher, window, &rec);
            }
        } else if (ElementTableHandle members = GroupMembers(e)) {
            if (nest->Enter(members) == noErr) {
                UpdatePublishersIn(window, members, pending, nest);
                nest->Leave();
            }
        }
    });
}

}  // namespace

void SetPubsAfterChartCalc(DocWindow window, ElementTableHandle table)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !(**state).invalPending || !IsElementTable(table) || (*table)->first < 0)
        return;
    const LargeRectRec pending = (**state).invalRect;
    NestedTables nest;
    if (nest.Enter(table) == noErr)
        UpdatePublishersIn(window, table, pending, &nest);
}
