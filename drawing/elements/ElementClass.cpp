// ElementClass.cpp - the root element class: creation, sizing, moving, rotating, deleting and hiliting of
// elements whose classes leave these to it, and the bounds from the outline path.
#include "drawing/elements/ElementClass.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <csignal>
#include <cstring>

// Set to 1 when SizeSetup rejects its table or index, or cannot copy the element's data. A
// successful SizeSetup leaves the value as it was, so only the 0 answer tells that the present
// call failed.
int16_t SizeSetupFailed = 0;
// When nonzero, SizeSetup stops in the debugger on a bad table or index. With no debugger
// attached, SIGTRAP's default action ends the process.
int16_t debuggerInstalled = 0;

namespace {

constexpr uint16_t kControlOnly = 0x1000;       // the modifier mask with only the control key down
constexpr uint32_t kFlagClearedOnCreate = 0x10000000;
constexpr int16_t kInvalMarginPixels = 16;
constexpr int16_t kRotateRightDegrees = 90, kRotateLeftDegrees = 270;

// Answers the new slot plus one, so that 0 can mean failure: an element placed in slot 0 answers
// 1.
int16_t Create(DocWindow window, TrackerRec* tracker)
{
    ElementTableHandle table = WindowDrawingTable(window);
    const int16_t index = NewElement(window, table);
    if (index < 0)
        return 0;
    const ElementRec& image = tracker->image;
    ElementRec* e = ElementAt(table, index);
    e->type = image.type;
    e->classProc = image.classProc;
    e->defRect = image.defRect;   // kept in drag order: a line's start stays its first corner
    e->bounds = image.defRect;
    // Only bounds is put in order. A drag from v 100 up to v 40 leaves defRect with top 100 and
    // bottom 40, while bounds gets top 40 and bottom 100.
    NormalLRect(&e->bounds);
    e->origin = image.origin;
    // The handle itself passes to the element; no copy is made, so image and element name the same
    // data from here on.
    e->data = image.data;
    e->flags |= kElemFlagSelected;
    InvalLRect(window, &e->bounds);
    if (GetModKeys() == kControlOnly)
        MoveInPile(window, 0);
    // Looked up afresh instead of through e, because the table is a handle and its block may have
    // moved during the calls above.
    ElementAt(table, index)->flags &= ~kFlagClearedOnCreate;
    return int16_t(index + 1);
}

// Fills the tracker's image from the element, so that the drag changes the image and the element
// stays as it is until Resize.
int16_t SizeSetup(ElementTrackRec* rec)
{
    // The order matters: the handle is checked before it is dereferenced for its capacity. Valid
    // indexes run from 0 to capacity - 1.
    if (!rec->table || rec->index < 0 || !IsElementTable(rec->table) || rec->index >= (*rec->table)->capacity) {
        if (debuggerInstalled)
            std::raise(SIGTRAP);
        SizeSetupFailed = 1;
        return 0;
    }
    TrackerRec* t = rec->tracker;
    const ElementRec* e = ElementAt(rec->table, rec->index);
    ElementRec& image = t->image;
    // SizeImage passes the image to UpdateLBounds, which sends its path message to this class
    // procedure.
    image.classProc = e->classProc;
    image.defRect = e->defRect;
    image.bounds = e->bounds;
    image.origin = e->origin;
    image.polyOffset = e->polyOffset;
    image.partId = e->partId;
    image.series = e->series;
    image.category = e->category;
    image.rotation = e->rotation;
    std::memcpy(image.typeData, e->typeData, sizeof image.typeData);
    image.attr.graphic.firstShapeSize = e->attr.graphic.firstShapeSize;
    image.attr.graphic.secondShapeSize = e->attr.graphic.secondShapeSize;
    // A flat copy of the whole record, whose handles are the element's own and not duplicates.
    t->saved = *e;
    // Only the closed bit comes from the element; the image's other flag bits keep their values.
    image.flags = (image.flags & ~uint32_t(kElemFlagClosed)) | (e->flags & kElemFlagClosed);
    image.data = e->data;
    if (e->type != kDrawingTypeTIFF && !(e->flags & kElemFlagGroupTable) && e->data) {
        // The tracking reshapes a copy; the element keeps its own data until the resize takes the copy.
        Handle copy = e->data;
        // HandToHand replaces the handle in its argument with a new one holding the same bytes, so
        // copy has to start out as the source handle. On failure the image's data is nulled, so
        // the image does not go on naming the element's handle.
        if (HandToHand(&copy) != noErr || !copy) {
            image.data = nullptr;
            SizeSetupFailed = 1;
            return 0;
        }
        // Set only when a copy was made: ownData then names the element's handle and image.data
        // the duplicate.
        t->ownData = e->data;
        image.data = copy;
    }
    t->corner = uint8_t(LPointToRectQuad(&rec->clickPoint, &e->bounds));
    return 1;
}

// A square constraint wins over a proportional one when both are set.
int16_t SizeImage(DocWindow window, TrackerRec* t)
{
    if (t->square)
        MakeSquare(t);
    else if (t->proportional)
        MakeProportional(t);
    else
        t->image.defRect = t->currentRect;
    // Dragging a corner past the opposite one reverses the edges, so they are put back in order
    // before the bounds are worked out.
    NormalLRect(&t->image.defRect);
    UpdateLBounds(window, &t->image);
    return 1;
}

int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec& image = rec->tracker->image;
    NormalLRect(&image.defRect);
    ElementRec* e = ElementAt(rec->table, rec->index);
    // Copied before the change, because both the old and the new area have to be redrawn.
    const LargeRectRec old = e->bounds;
    e->bounds = image.defRect;
    e->defRect = image.defRect;
    CleanBound(&e->bounds);
    InvalXRect(window, &old);
    UpdateLBounds(window, e);
    InvalXRect(window, &e->bounds);
    return 1;
}

// Scales one element along with its group. If the group's rectangle grows from 0..100 to 0..200,
// an edge at 25 moves to 50. The tracker's rectangle is put in order in a local copy, so the
// tracker itself is unchanged.
int16_t GroupResize(DocWindow window, ElementTrackRec* rec)
{
    LargeRectRec newRect = rec->tracker->currentRect;
    NormalLRect(&newRect);
    ElementRec* e = ElementAt(rec->table, rec->index);
    LargeRectRec r = e->bounds;
    MapLRect(&r, &rec->tracker->startRect, &newRect);
    e->defRect = r;
    UpdateLBounds(window, e);
    return 1;
}

int16_t Offset(ElementTrackRec* rec)
{
    const TrackerRec* t = rec->tracker;
    // Large coordinates wrap in 32 bits as the rectangles' do, so a damaged or far-off table moves without
    // overflow.
    auto wrap = [](int64_t v) { return int32_t(uint32_t(uint64_t(v))); };
    // Subtracting in 64 bits avoids signed overflow: 2147483647 - (-1) gives 2147483648, which
    // wraps to -2147483648.
    const int32_t dh = wrap(int64_t(t->current.h) - t->anchor.h), dv = wrap(int64_t(t->current.v) - t->anchor.v);
    ElementRec* e = ElementAt(rec->table, rec->index);
    OffsetLRect(&e->bounds, dh, dv);
    OffsetLRect(&e->defRect, dh, dv);
    e->origin.h = wrap(int64_t(e->origin.h) + dh);
    e->origin.v = wrap(int64_t(e->origin.v) + dv);
    return 1;
}

// The area is invalidated before and after the turn, since the bounds generally differ between the
// two.
int16_t Rotate(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    InvalLRect(window, &e->bounds);
    // The field holds the angle plus kRotationNone; any smaller value counts as unrotated.
    const int16_t present = e->rotation >= kRotationNone ? int16_t(e->rotation - kRotationNone) : 0;
    // -1 means no new angle and survives for flips. A left turn adds 270 instead of subtracting
    // 90, so the sum cannot go negative: from 30 it gives 300. A right turn from 300 gives 390,
    // stored as 30.
    int32_t angle = -1;
    if (m->rotateCommand >= kRotateToAngle)
        angle = m->rotateCommand - kRotateToAngle;
    else if (m->rotateCommand == kRotateRight)
        angle = present + kRotateRightDegrees;   // quarter turns add to the present angle
    else if (m->rotateCommand == kRotateLeft)
        angle = present + kRotateLeftDegrees;
    // Flips leave the shape as it is: a rectangle, rounded rectangle or oval mirrored about its own centre
    // line covers the same outline.
    if (angle >= 0)
        e->rotation = int16_t(angle % 360 + kRotationNone);
    UpdateLBounds(window, e);
    InvalLRect(window, &e->bounds);
    return 1;
}

// The two corners are snapped separately, so the element's size can change as well as its place.
int16_t AlignToGrid(DocWindow window, ElementRec* e)
{
    InvalLRect(window, &e->bounds);
    LargePointRec topLeft{e->defRect.top, e->defRect.left}, bottomRight{e->defRect.bottom, e->defRect.right};
    LargeToGrid(window, &topLeft);
    LargeToGrid(window, &bottomRight);
    SetLRect(&e->defRect, topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
    e->bounds = e->defRect;
    NormalLRect(&e->bounds);
    InvalLRect(window, &e->bounds);
    return 1;
}

int16_t Delete(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = ElementAt(m->table, m->index);
    // The bounds and the unlinked flag are read now because the slot is given up before they are
    // used.
    const LargeRectRec bounds = e->bounds;
    const bool unlinked = e->flags & kElemFlagUnlinked;
    if (e->data) {
        Handle data = e->data;
        e->data = nullptr;
        DeleteHandle(data);
    }
    // A sub-table word flagged as a plain value is a number (a placed EPS's PDF list index), whatever the
    // sub-table flag says: taken for a handle, a small index names one of the handles made at start-up.
    if (HoldsSubTable(e->flags) && e->subTable) {
        // As with the data, the field is cleared before the table is freed, so the element never
        // names a freed handle.
        Handle sub = e->subTable;
        e->subTable = nullptr;
        DeleteATable(window, ElementTableHandle(sub), 0);
    }
    DeleteAnElement(m->table, m->index);
    // An element already off the display list needs no redraw here; PseudoDelete invalidates the
    // ones it unlinks.
    if (!unlinked)
        InvalLRect(window, &bounds);
    return 1;
}

int16_t Hilite(ElementMsgRec* m)
{
    const bool chartParts = m->table && (*m->table)->listsOwned == 1;   // the chart-table byte
    HiliteRect(&m->element->bounds, chartParts ? kHandleCircle : kHandleSquare, m->unhilite);
    return 1;
}

// Sends the hilite message with unhilite set instead of calling Hilite directly, so a class that
// draws its own hiliting also removes it. The flag is cleared afterwards because the caller's
// record may be used again.
int16_t Unhilite(DocWindow window, ElementMsgRec* m)
{
    m->unhilite = 1;
    const int16_t type = m->element->type;
    if (type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart) {
        NoteBookHandle book = NoteBookHandle(GetCurrentNoteBook());
        if (book)
            (*book)->lastChartId = m->element->series;   // the chart number
    }
    QVSendMessage(m->classProc, kMsgHilite, window, m);
    m->unhilite = 0;
    return 1;
}

int16_t Invalidate(DocWindow window, const ElementRec* e)
{
    LargeRectRec b = e->bounds;
    NormalLRect(&b);
    Rect r;
    LargeRectToRect(window, &b, &r);
    // Negative insets enlarge the rectangle: 100..200 becomes 84..216 in window pixels.
    InsetRect(&r, -kInvalMarginPixels, -kInvalMarginPixels);
    InvalWindowRect(window, &r);
    return 1;
}

// Hands back a newly created path that the caller must release, as UpdateLBounds does. The outline
// is the unrotated defRect turned by the transform.
int16_t GetPath(DocWindow window, ElementPathRec* rec)
{
    const ElementRec* e = rec->element;
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    const Rect port = ShapePortBounds();
    const LCGRect r = LargeRectToCGRect(window, &d, &port);
    const CGAffineTransform turn = GetElementRotationTransform(
        window, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
    rec->path = CGPathCreateMutable();
    CGPathAddRect(rec->path, &turn, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
    return 1;
}

}  // namespace

// Derives bounds from defRect and the rotation, so call it after either changes. A 100 by 40
// rectangle turned by 90 degrees gets bounds of 40 by 100, while defRect stays 100 by 40. Lines
// skip the path message.
void UpdateLBounds(DocWindow window, ElementRec* element)
{
    if (element->type == kDrawingTypeLine || element->type == kDrawingTypeLineArrow) {
        AdjustLineBound(element);
        return;
    }
    ElementPathRec rec{element, nullptr};
    const int16_t answer = QVSendMessage(element->classProc, kMsgGetPath, window, &rec);
    // Only the answer's low byte counts. A path that came with a zero answer is still released,
    // and the bounds fall back to defRect.
    if ((answer & 0xFF) == 0 || !rec.path) {
        if (rec.path)
            CGPathRelease(rec.path);
        element->bounds = element->defRect;
        return;
    }
    // This box also encloses the control points of curves, so it can be larger than the visible
    // outline.
    const CGRect box = CGPathGetBoundingBox(rec.path);
    CGPathRelease(rec.path);
    const Rect port = ShapePortBounds();
    LargeRectRec b = CGRectToLargeRect(window, &port, {{box.origin.x, box.origin.y}, box.size.width, box.size.height});
    NormalLRect(&b);
    element->bounds = b;
}

int16_t ElementClass(int16_t message, DocWindow window, void* data)
{
    // These answers need no data, so they come before the null test.
    switch (message) {
    case kMsgUsesInvalidation:
    case kMsgCanFlip:
        return 1;
    default:
        break;
    }
    if (!data)
        return 0;
    // The message alone decides what type data is cast to, so a sender must pass exactly the
    // record its message expects.
    switch (message) {
    case kMsgClick:
        return HitElement(window, static_cast<ElementMsgRec*>(data));
    case kMsgCreate:
        return Create(window, static_cast<TrackerRec*>(data));
    case kMsgDelete:
        return Delete(window, static_cast<ElementMsgRec*>(data));
    case kMsgHilite:
        return Hilite(static_cast<ElementMsgRec*>(data));
    case kMsgUnhilite:
        return Unhilite(window, static_cast<ElementMsgRec*>(data));
    case kMsgSize:
        return SizeImage(window, static_cast<TrackerRec*>(data));
    case kMsgSetGraphics: {
        auto* rec = static_cast<AttribChangeRec*>(data);
        // Having no target counts as handled, with nothing changed.
        if (!rec->target)
            return 1;
        SetGraphicInfo(&rec->target->attr.graphic, &rec->graphic, rec->mask);
        if (rec->invalidate)
            InvalLRect(window, &rec->target->bounds);
        return 1;
    }
    case kMsgOffset:
        return Offset(static_cast<ElementTrackRec*>(data));
    case kMsgSetup: {
        auto* t = static_cast<TrackerRec*>(data);
        t->image.defRect = t->startRect;
        t->image.attr.graphic.secondShapeSize = 8192;   // the rounded-corner size: 32 points
        return 1;
    }
    case kMsgSizeSetup:
        return SizeSetup(static_cast<ElementTrackRec*>(data));
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    case kMsgGroupResize:
        return GroupResize(window, static_cast<ElementTrackRec*>(data));
    case kMsgRotate:
        return Rotate(window, static_cast<ElementMsgRec*>(data));
    case kMsgAlignToGrid:
        return AlignToGrid(window, static_cast<ElementRec*>(data));
    case kMsgResetPDFIndex: {
        ElementRec* e = static_cast<ElementMsgRec*>(data)->element;
        // Cleared only when flagged as a plain value; otherwise the word may be a sub-table's
        // handle, and clearing it would lose that table.
        if (e && (e->flags & kElemFlagPlainValue))
            e->subTable = nullptr;   // the PDF data index
        return 1;
    }
    case kMsgInvalidate:
        return Invalidate(window, static_cast<ElementRec*>(data));
    case kMsgGetPath:
        return GetPath(window, static_cast<ElementPathRec*>(data));
    default:
        return 0;
    }
}
