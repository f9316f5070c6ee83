// LinkedCharts.cpp - placeholder charts and linked chart pairs (see the header).
#include "chart/objects/LinkedCharts.h"

#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Handles chart elements that stand without a chart, and walks element tables to cut links to a
// chart or to find its element. UnChartClass sorts the messages: it draws the crossed box through
// Quartz or QuickDraw, cuts links before a delete, and passes what it doesn't treat itself to
// ChartClass. Both walks descend into group tables and carry one NestedTables record down, which
// each level enters and leaves. DontUnlink is shared state that UnlinkTables reads at its start,
// so it has to be set before a delete message is sent.
int16_t DontUnlink = 0;

namespace {

constexpr uint32_t kElemFlagSolidPlaceholder = kElemFlagHitDrawing;   // QuickDraw draws it as a solid box

// True means the table has been entered and the caller owes a matching Leave. On false the callers
// return at once without one.
bool Walkable(ElementTableHandle table, NestedTables* nest)
{
    return IsElementTable(table) && nest->Enter(table) == noErr;
}

// Matches on partId, the partner's id, not on series, the element's own chart id. With chartId 5,
// an element with series 8 and partId 5 loses its link, while the one with series 5 and partId 8
// keeps its fields.
void Unlink(ElementTableHandle table, int16_t chartId, NestedTables* nest)
{
    if (!Walkable(table, nest))
        return;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (IsItAChart(e->type)) {
            if ((e->flags & kElemFlagLinked) && e->partId == chartId) {
                e->flags &= ~kElemFlagLinked;
                e->partId = 0;
            }
        } else if ((e->flags & kElemFlagGroupTable) && HoldsSubTable(e->flags)) {
            // A grouped partner is unlinked as well, or it would stay linked to a chart that is gone.
            Unlink(ElementTableHandle(e->subTable), chartId, nest);
        }
    });
    nest->Leave();
}

int16_t Search(DocWindow window, int16_t tag, ElementTableHandle table, int16_t chartId, LinkedChartRec* out,
               NestedTables* nest)
{
    if (!Walkable(table, nest))
        return 0;
    int16_t found = 0;
    // The callback's result steers the walk: true goes on to the next element, false ends it. out
    // is written only on a match, so a miss leaves it as the caller had it.
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (IsItAChart(e->type)) {
            if (e->series != chartId)
                return true;
            *out = LinkedChartRec{tag, chartId, window, i, table, 1};
            found = 1;
            return false;
        }
        // The nested call records its own table and index, so a chart inside a group is reported
        // by its place in the member table.
        if ((e->flags & kElemFlagGroupTable) && HoldsSubTable(e->flags))
            found = Search(window, tag, ElementTableHandle(e->subTable), chartId, out, nest);
        // A hit in a nested table ends the walk here too, and so on up through each enclosing
        // level.
        return found == 0;
    });
    nest->Leave();
    return found;
}

// The crossed box through Quartz: the rectangle and its two diagonals, whatever the element's flags.
int16_t CGDrawProc(DocWindow window, const ElementRec* e)
{
    // The result has to reach DoneWithQuartzDrawing below, which is why a missing context skips
    // the drawing and does not return early.
    const Boolean prepared = PrepareForQuartzDrawing(window);
    WStateHandle state = GetWindowState(window);
    CGContextRef c = state ? (**state).quartzContext : nullptr;
    if (c) {
        const Rect port = ShapePortBounds();
        const LCGRect r = LargeRectToCGRect(window, &e->bounds, &port);
        CGContextSaveGState(c);
        SetPatAndColor(3, 1, 0, c);
        // Rectangle and diagonals gather in one path and are stroked together. For origin 10,20
        // and size 100 by 50, the diagonals run from 10,20 to 110,70 and from 110,20 to 10,70.
        CGContextAddRect(c, CGRectMake(r.origin.x, r.origin.y, r.width, r.height));
        CGContextMoveToPoint(c, r.origin.x, r.origin.y);
        CGContextAddLineToPoint(c, r.origin.x + r.width, r.origin.y + r.height);
        CGContextMoveToPoint(c, r.origin.x + r.width, r.origin.y);
        CGContextAddLineToPoint(c, r.origin.x, r.origin.y + r.height);
        CGContextStrokePath(c);
        CGContextRestoreGState(c);
    }
    DoneWithQuartzDrawing(window, prepared);
    return 1;
}

int16_t DrawProc(DocWindow window, const ElementRec* e)
{
    Point topLeft{}, bottomRight{};
    LargeToLocal(window, e->bounds.top, e->bounds.left, &topLeft);
    LargeToLocal(window, e->bounds.bottom, e->bounds.right, &bottomRight);
    Rect r{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    PenSize(1, 1);
    RectAndPen(window, &r, 256, false);
    // The solid form fills the box and returns before the frame and diagonals.
    if (e->flags & kElemFlagSolidPlaceholder) {
        PaintRect(&r);
        return 1;
    }
    FrameRect(&r);
    MoveTo(r.left, r.top);
    // The QuickDraw pen hangs below and to the right of its point, so the lines stop one short of
    // the edge. With right at 100, the last column drawn is 99, the same as FrameRect's.
    LineTo(int16_t(r.right - 1), int16_t(r.bottom - 1));
    MoveTo(int16_t(r.right - 1), r.top);
    LineTo(r.left, int16_t(r.bottom - 1));
    return 1;
}

// The links go first because the chart id is read from the element, which ElementClass is then
// told to delete. A bad table or index skips only the unlinking; the message is still passed on.
int16_t DeleteProc(DocWindow window, ElementMsgRec* m)
{
    if (window && m && IsElementTable(m->table) && m->index >= 0 && m->index < (*m->table)->capacity)
        UnlinkTables(window, m->table, ElementAt(m->table, m->index)->series);
    ElementClass(kMsgDelete, window, m);
    return 1;
}

}  // namespace

int16_t UnChartClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgClick:
    case kMsgHilite:
        return ElementClass(message, window, data);
    case kMsgDraw:
        if (!data)
            return 1;
        return IsQuartzAvailable() ? CGDrawProc(window, static_cast<ElementRec*>(data))
                                   : DrawProc(window, static_cast<ElementRec*>(data));
    case kMsgDelete:
        return DeleteProc(window, static_cast<ElementMsgRec*>(data));
    // Answered with 1 and nothing done, so these two messages don't reach ChartClass.
    case kMsgDuplicate:
    case kMsgDrawInContext:
        return 1;
    default:
        return ChartClass(message, window, data);
    }
}

void UnlinkTables(DocWindow, ElementTableHandle table, int16_t chartId)
{
    if (DontUnlink)
        return;
    // A fresh nesting record for each outer call; the recursion shares it.
    NestedTables nest;
    Unlink(table, chartId, &nest);
}

int16_t LookForLinkedChart(DocWindow window, int16_t tag, ElementTableHandle table, int16_t chartId, LinkedChartRec* out)
{
    NestedTables nest;
    return Search(window, tag, table, chartId, out, &nest);
}

int16_t FindAttachedChart(DocWindow window, int16_t chartId, LinkedChartRec* out)
{
    // Cleared first so that after a miss the table is null; the other fields are then left as they
    // were.
    out->table = Handle();
    return LookForLinkedChart(window, 0, WindowDrawingTable(window), chartId, out);
}
