// Shapes.cpp - lines and the five verbs on rectangles, ovals, rounded rectangles, arcs, polygons and
// regions, through the port's bottleneck procedures; polygon and region recording (OpenPoly, OpenRgn).
//
// Every public call goes through the current port's procedure record when it has one, else straight
// to the Std procedure. A Std procedure first records into the open picture, region or polygon, then
// draws unless the pen is hidden. Verbs: frame and paint use the pen's pattern and mode; erase the
// background pattern in patCopy; invert xors with black (or exchanges background and hilite colours
// when hilite mode is armed); fill the pattern passed in patCopy.
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <utility>


struct RegionRecorder {
    pixman_region32_t shapes;
    std::vector<std::pair<Point, Point>> edges;
};

struct PolyRecorder {
    PolyHandle poly;
    bool overflow = false;
};

namespace {

// The clip's rows; *columns (when asked for) gets its columns as [left, right).
RowLimit LimitOf(GrafPort* port, bool* empty, std::pair<int32_t, int32_t>* columns = nullptr)
{
    bool isRect = false;
    const pixman_region32_t* clip = EffectiveClip(port, &isRect);
    const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(clip));
    *empty = pixman_region32_n_rects(const_cast<pixman_region32_t*>(clip)) == 0;
    if (columns)
        *columns = {e->x1, e->x2};
    return {e->y1, e->y2, e->x1, e->x2};
}

// Whether pixels in columns [left, right) can reach the clip's columns: a shape wholly to one side of the
// clip is not rasterised at all (a dashed outline far off the port is thousands of such pieces, each
// otherwise walked row by row).
bool ColumnsMeet(std::pair<int32_t, int32_t> clip, int32_t left, int32_t right)
{
    return left < clip.second && right > clip.first;
}

PaintSpec VerbSpec(GrafPort* port, GrafVerb verb)
{
    PaintSpec spec = PenSpec(port);
    GetHiliteColor(&spec.hilite);
    switch (verb) {
    case kQDGrafVerbErase:
        spec.pat = port->bkPat;
        spec.mode = patCopy;
        break;
    case kQDGrafVerbInvert:
        GetQDGlobalsBlack(&spec.pat);
        spec.mode = patXor;
        if (!(LMGetHiliteMode() & 0x80)) {
            spec.useHilite = true;
            LMSetHiliteMode(static_cast<uint8_t>(LMGetHiliteMode() | 0x80));
        }
        break;
    case kQDGrafVerbFill:
        spec.pat = port->fillPat;
        spec.mode = patCopy;
        break;
    default:
        if (spec.mode == hilite)
            LMSetHiliteMode(static_cast<uint8_t>(LMGetHiliteMode() | 0x80));
        break;
    }
    return spec;
}

// A shape that is not a few boxes.
struct NoBoxes {
    int operator()(GrafVerb, RowLimit, pixman_box32_t*) const { return -1; }
};

// Draws one verb of a shape: `filled` builds the whole shape, `frameBand` (for frame) the pen's band.
// `columns` is [left, right) of every pixel either can make. `boxes`, for shapes made of rectangles, puts the
// verb's pixels in the rows of a limit as at most four boxes and answers how many (-1: not as boxes); they
// are painted a box at a time where the port allows.
template <typename Filled, typename Band, typename Boxes = NoBoxes>
void DrawShape(GrafPort* port, GrafVerb verb, Filled filled, Band frameBand, std::pair<int32_t, int32_t> columns,
               Boxes boxes = Boxes())
{
    if (port->rgnSave && verb == kQDGrafVerbFrame) {
        ScratchSpans whole;
        filled(kAllRows, whole.get());
        RegionRecordFrame(port, *whole);
    }
    // The verb spends a one-shot highlight request even where it paints nothing (a hidden pen, an empty clip,
    // a shape beside the clip): left pending, it would turn the next unrelated inversion into a highlight.
    PaintSpec spec = VerbSpec(port, verb);
    if (port->pnVis < 0)
        return;
    bool empty = false;
    std::pair<int32_t, int32_t> clipColumns;
    RowLimit lim = LimitOf(port, &empty, &clipColumns);
    if (empty)
        return;
    if (!ColumnsMeet(clipColumns, columns.first, columns.second))
        return;
    pixman_box32_t box[4];
    const int count = boxes(verb, lim, box);
    if (count == 0 || (count > 0 && PaintSolidBoxes(port, box, count, spec)))
        return;
    ScratchSpans spans;
    if (verb == kQDGrafVerbFrame)
        frameBand(lim, spans.get());
    else
        filled(lim, spans.get());
    PaintSpans(port, *spans, spec);
}

// The band a rectangular pen leaves inside a shape: the shape minus the shape inset by the pen.
template <typename Make>
void InsetBand(const Rect& r, Point pen, RowLimit lim, SpanList* out, Make make)
{
    ScratchSpans outer;
    make(r, lim, outer.get());
    Rect inner = r;
    InsetRect(&inner, pen.h, pen.v);
    if (EmptyRect(&inner)) {
        out->insert(out->end(), outer->begin(), outer->end());
        return;
    }
    ScratchSpans hole;
    make(inner, lim, hole.get());
    SubtractSpans(*outer, *hole, out);
}

// A rectangle's shapes (and their frames, which lie inside it) keep to its columns.
std::pair<int32_t, int32_t> ColumnsOf(const Rect& r) { return {r.left, r.right}; }

// Rectangles and ovals: `make` turns the rectangle into spans; a frame is the band the pen leaves inside.
// The rectangle is taken by value: the caller's may stand in a relocatable block.
template <typename Make>
void DrawRectShape(GrafPort* port, GrafVerb verb, Rect rect, Make make)
{
    Point pen = port->pnSize;
    DrawShape(
        port, verb, [&](RowLimit lim, SpanList* out) { make(rect, lim, out); },
        [&](RowLimit lim, SpanList* out) { InsetBand(rect, pen, lim, out, make); }, ColumnsOf(rect));
}

// A rectangle's pixels in the rows of lim as boxes: the whole rectangle, or for a frame the band the pen
// leaves inside it (the rectangle less the rectangle inset by the pen: the top and bottom bands and the two
// sides between them). -1 for a pen of no size or less, which the spans handle.
int RectBoxes(const Rect& r, Point pen, GrafVerb verb, RowLimit lim, pixman_box32_t* out)
{
    const int32_t top = std::max<int32_t>(lim.top, r.top), bottom = std::min<int32_t>(lim.bottom, r.bottom);
    if (r.right <= r.left || top >= bottom)
        return 0;
    if (verb == kQDGrafVerbFrame && (pen.h <= 0 || pen.v <= 0))
        return -1;
    const int32_t innerTop = r.top + pen.v, innerLeft = r.left + pen.h;
    const int32_t innerBottom = r.bottom - pen.v, innerRight = r.right - pen.h;
    if (verb != kQDGrafVerbFrame || innerRight <= innerLeft || innerBottom <= innerTop) {
        out[0] = {r.left, top, r.right, bottom};
        return 1;
    }
    int count = 0;
    auto add = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        y1 = std::max(y1, top);
        y2 = std::min(y2, bottom);
        if (y1 < y2)
            out[count++] = {x1, y1, x2, y2};
    };
    add(r.left, r.top, r.right, innerTop);
    add(r.left, innerTop, innerLeft, innerBottom);
    add(innerRight, innerTop, r.right, innerBottom);
    add(r.left, innerBottom, r.right, r.bottom);
    return count;
}

bool PolyPoints(PolyHandle poly, const Point** pts, int32_t* count)
{
    if (!poly || !IsValidHandleId(poly) || !*poly)
        return false;
    Size size = GetHandleSize(poly);
    if (size < 10)
        return false;
    int32_t declared = static_cast<uint16_t>((*poly)->polySize);
    int32_t bytes = std::min<int32_t>(declared, size);
    *count = std::max<int32_t>(0, (bytes - 10) / 4);
    *pts = (*poly)->polyPoints;
    return true;
}

CQDProcs* Procs(GrafPort* port)
{
    return port->procs;
}

}  // namespace

// ---- Std procedures --------------------------------------------------------------------------------------

void StdLine(Point newPt)
{
    GrafPort* port = CurrentPort();
    Point from = port->pnLoc;
    if (RecordingPicture(port))
        PictRecordLine(port, from, newPt);
    if (port->rgnSave)
        RegionRecordLine(port, from, newPt);
    if (port->polySave)
        PolyRecordLine(port, from, newPt);
    port->pnLoc = newPt;
    const PaintSpec spec = VerbSpec(port, kQDGrafVerbFrame);
    if (port->pnVis < 0)
        return;
    bool empty = false;
    std::pair<int32_t, int32_t> columns;
    RowLimit lim = LimitOf(port, &empty, &columns);
    if (empty)
        return;
    ScratchSpans spans;
    // The pen's pixels lie from the leftmost point to the rightmost plus the pen's width.
    if (ColumnsMeet(columns, std::min(from.h, newPt.h), std::max(from.h, newPt.h) + port->pnSize.h))
        LineSpans(from, newPt, port->pnSize, lim, spans.get());
    PaintSpans(port, *spans, spec);
}

void StdRect(GrafVerb verb, const Rect* r)
{
    GrafPort* port = CurrentPort();
    if (RecordingPicture(port))
        PictRecordRect(port, verb, r);
    const Rect rect = *r;   // the caller's may stand in a relocatable block
    const Point pen = port->pnSize;
    DrawShape(
        port, verb, [&](RowLimit lim, SpanList* out) { RectSpans(rect, lim, out); },
        [&](RowLimit lim, SpanList* out) { InsetBand(rect, pen, lim, out, RectSpans); }, ColumnsOf(rect),
        [&](GrafVerb v, RowLimit lim, pixman_box32_t* out) { return RectBoxes(rect, pen, v, lim, out); });
}

void StdOval(GrafVerb verb, const Rect* r)
{
    GrafPort* port = CurrentPort();
    if (RecordingPicture(port))
        PictRecordOval(port, verb, r);
    DrawRectShape(port, verb, *r, OvalSpans);
}

void StdRRect(GrafVerb verb, const Rect* r, int16_t ovalWidth, int16_t ovalHeight)
{
    GrafPort* port = CurrentPort();
    if (RecordingPicture(port))
        PictRecordRRect(port, verb, r, ovalWidth, ovalHeight);
    Rect rect = *r;
    Point pen = port->pnSize;
    DrawShape(
        port, verb, [&](RowLimit lim, SpanList* out) { RoundRectSpans(rect, ovalWidth, ovalHeight, lim, out); },
        [&](RowLimit lim, SpanList* out) {
            SpanList outer, hole;
            RoundRectSpans(rect, ovalWidth, ovalHeight, lim, &outer);
            Rect inner = rect;
            InsetRect(&inner, pen.h, pen.v);
            if (EmptyRect(&inner)) {
                *out = outer;
                return;
            }
            RoundRectSpans(inner, static_cast<int16_t>(std::max(0, ovalWidth - 2 * pen.h)),
                           static_cast<int16_t>(std::max(0, ovalHeight - 2 * pen.v)), lim, &hole);
            SubtractSpans(outer, hole, out);
        },
        ColumnsOf(rect));
}

void StdArc(GrafVerb verb, const Rect* r, int16_t startAngle, int16_t arcAngle)
{
    GrafPort* port = CurrentPort();
    if (RecordingPicture(port))
        PictRecordArc(port, verb, r, startAngle, arcAngle);
    Rect rect = *r;
    Point pen = port->pnSize;
    DrawShape(
        port, verb, [&](RowLimit lim, SpanList* out) { ArcSpans(rect, startAngle, arcAngle, lim, out); },
        [&](RowLimit lim, SpanList* out) { ArcFrameSpans(rect, pen, startAngle, arcAngle, lim, out); },
        ColumnsOf(rect));
}

void StdPoly(GrafVerb verb, PolyHandle poly)
{
    GrafPort* port = CurrentPort();
    const Point* pts = nullptr;
    int32_t count = 0;
    if (!PolyPoints(poly, &pts, &count) || count == 0)
        return;
    if (RecordingPicture(port))
        PictRecordPoly(port, verb, poly);
    if (verb == kQDGrafVerbFrame) {
        // Framing draws each side as a line with the pen; the pen ends at the last point.
        std::vector<Point> copy(pts, pts + count);   // the handle may move while lines are recorded
        PictureRecorder* pic = port->picSave;
        port->picSave = nullptr;
        Point saved = port->pnLoc;
        port->pnLoc = copy[0];
        for (int32_t i = 1; i < count; ++i)
            StdLine(copy[i]);
        port->pnLoc = saved;
        port->picSave = pic;
        return;
    }
    std::vector<Point> copy(pts, pts + count);
    // The fill keeps between the leftmost and rightmost points.
    const auto [least, most] = std::minmax_element(copy.begin(), copy.end(),
                                                   [](Point a, Point b) { return a.h < b.h; });
    DrawShape(
        port, verb, [&](RowLimit lim, SpanList* out) { PolygonSpans(copy.data(), count, lim, out); },
        [](RowLimit, SpanList*) {}, {least->h, most->h + 1});
}

void StdRgn(GrafVerb verb, RgnHandle rgn)
{
    GrafPort* port = CurrentPort();
    pixman_region32_t* r = RegionOf(rgn);
    if (!r)
        return;
    if (RecordingPicture(port))
        PictRecordRgn(port, verb, rgn);
    pixman_region32_t shape;
    pixman_region32_init(&shape);
    pixman_region32_copy(&shape, r);
    Point pen = port->pnSize;
    DrawShape(
        port, verb, [&](RowLimit lim, SpanList* out) { RegionSpans(&shape, lim, out); },
        [&](RowLimit lim, SpanList* out) {
            RgnHandle inner = NewRgn();
            pixman_region32_t* ir = RegionOf(inner);
            if (!ir)
                return;
            pixman_region32_copy(ir, &shape);
            InsetRgn(inner, pen.h, pen.v);
            pixman_region32_t band;
            pixman_region32_init(&band);
            pixman_region32_subtract(&band, &shape, RegionOf(inner));
            RegionSpans(&band, lim, out);
            pixman_region32_fini(&band);
            DisposeRgn(inner);
        },
        {pixman_region32_extents(&shape)->x1, pixman_region32_extents(&shape)->x2});
    pixman_region32_fini(&shape);
}

// ---- Public calls ----------------------------------------------------------------------------------------

bool QDDrawsNothingIn(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    GrafPort* port = CurrentPort();
    if (port->picSave || port->rgnSave || port->polySave || port->pnMode == hilite)
        return false;
    if (const CQDProcs* procs = Procs(port)) {
        auto replaced = [](auto proc, auto standard) { return proc && proc != standard; };
        if (replaced(procs->lineProc, StdLine) || replaced(procs->rectProc, StdRect) ||
            replaced(procs->rRectProc, StdRRect) || replaced(procs->ovalProc, StdOval) ||
            replaced(procs->arcProc, StdArc) || replaced(procs->polyProc, StdPoly) || replaced(procs->rgnProc, StdRgn))
            return false;
    }
    bool empty = false;
    std::pair<int32_t, int32_t> columns;
    const RowLimit rows = LimitOf(port, &empty, &columns);
    if (empty)
        return true;
    right += std::max<int32_t>(0, port->pnSize.h);
    bottom += std::max<int32_t>(0, port->pnSize.v);
    return !ColumnsMeet(columns, left, right) || bottom <= rows.top || top >= rows.bottom;
}

void MoveTo(int16_t h, int16_t v)
{
    CurrentPort()->pnLoc = {v, h};
}

void Move(int16_t dh, int16_t dv)
{
    GrafPort* port = CurrentPort();
    port->pnLoc.h = static_cast<int16_t>(port->pnLoc.h + dh);
    port->pnLoc.v = static_cast<int16_t>(port->pnLoc.v + dv);
}

void LineTo(int16_t h, int16_t v)
{
    GrafPort* port = CurrentPort();
    Point p = {v, h};
    if (Procs(port) && Procs(port)->lineProc)
        Procs(port)->lineProc(p);
    else
        StdLine(p);
    port->pnLoc = p;
}

void Line(int16_t dh, int16_t dv)
{
    GrafPort* port = CurrentPort();
    LineTo(static_cast<int16_t>(port->pnLoc.h + dh), static_cast<int16_t>(port->pnLoc.v + dv));
}

// Each shape call goes through the port's bottleneck procedure when one is installed.

void RectVerb(GrafVerb verb, const Rect* r)
{
    GrafPort* port = CurrentPort();
    if (Procs(port) && Procs(port)->rectProc)
        Procs(port)->rectProc(verb, r);
    else
        StdRect(verb, r);
}

void OvalVerb(GrafVerb verb, const Rect* r)
{
    GrafPort* port = CurrentPort();
    if (Procs(port) && Procs(port)->ovalProc)
        Procs(port)->ovalProc(verb, r);
    else
        StdOval(verb, r);
}

void RRectVerb(GrafVerb verb, const Rect* r, int16_t ow, int16_t oh)
{
    GrafPort* port = CurrentPort();
    if (Procs(port) && Procs(port)->rRectProc)
        Procs(port)->rRectProc(verb, r, ow, oh);
    else
        StdRRect(verb, r, ow, oh);
}

void ArcVerb(GrafVerb verb, const Rect* r, int16_t start, int16_t angle)
{
    GrafPort* port = CurrentPort();
    if (Procs(port) && Procs(port)->arcProc)
        Procs(port)->arcProc(verb, r, start, angle);
    else
        StdArc(verb, r, start, angle);
}

void PolyVerb(GrafVerb verb, PolyHandle poly)
{
    GrafPort* port = CurrentPort();
    if (Procs(port) && Procs(port)->polyProc)
        Procs(port)->polyProc(verb, poly);
    else
        StdPoly(verb, poly);
}

void RgnVerb(GrafVerb verb, RgnHandle rgn)
{
    GrafPort* port = CurrentPort();
    if (Procs(port) && Procs(port)->rgnProc)
        Procs(port)->rgnProc(verb, rgn);
    else
        StdRgn(verb, rgn);
}

namespace {

void SetFill(const Pattern* pat)
{
    CurrentPort()->fillPat = *pat;
}

}  // namespace

void FrameRect(const Rect* r) { RectVerb(kQDGrafVerbFrame, r); }
void PaintRect(const Rect* r) { RectVerb(kQDGrafVerbPaint, r); }
void EraseRect(const Rect* r) { RectVerb(kQDGrafVerbErase, r); }
void InvertRect(const Rect* r) { RectVerb(kQDGrafVerbInvert, r); }
void FillRect(const Rect* r, const Pattern* pat) { SetFill(pat); RectVerb(kQDGrafVerbFill, r); }
void FrameOval(const Rect* r) { OvalVerb(kQDGrafVerbFrame, r); }
void PaintOval(const Rect* r) { OvalVerb(kQDGrafVerbPaint, r); }
void EraseOval(const Rect* r) { OvalVerb(kQDGrafVerbErase, r); }
void InvertOval(const Rect* r) { OvalVerb(kQDGrafVerbInvert, r); }
void FillOval(const Rect* r, const Pattern* pat) { SetFill(pat); OvalVerb(kQDGrafVerbFill, r); }
void FrameRoundRect(const Rect* r, int16_t ow, int16_t oh) { RRectVerb(kQDGrafVerbFrame, r, ow, oh); }
void PaintRoundRect(const Rect* r, int16_t ow, int16_t oh) { RRectVerb(kQDGrafVerbPaint, r, ow, oh); }
void EraseRoundRect(const Rect* r, int16_t ow, int16_t oh) { RRectVerb(kQDGrafVerbErase, r, ow, oh); }
void InvertRoundRect(const Rect* r, int16_t ow, int16_t oh) { RRectVerb(kQDGrafVerbInvert, r, ow, oh); }
void FillRoundRect(const Rect* r, int16_t ow, int16_t oh, const Pattern* pat)
{
    SetFill(pat);
    RRectVerb(kQDGrafVerbFill, r, ow, oh);
}
void FrameArc(const Rect* r, int16_t s, int16_t a) { ArcVerb(kQDGrafVerbFrame, r, s, a); }
void PaintArc(const Rect* r, int16_t s, int16_t a) { ArcVerb(kQDGrafVerbPaint, r, s, a); }
void EraseArc(const Rect* r, int16_t s, int16_t a) { ArcVerb(kQDGrafVerbErase, r, s, a); }
void InvertArc(const Rect* r, int16_t s, int16_t a) { ArcVerb(kQDGrafVerbInvert, r, s, a); }
void FillArc(const Rect* r, int16_t s, int16_t a, const Pattern* pat)
{
    SetFill(pat);
    ArcVerb(kQDGrafVerbFill, r, s, a);
}
void FramePoly(PolyHandle poly) { PolyVerb(kQDGrafVerbFrame, poly); }
void PaintPoly(PolyHandle poly) { PolyVerb(kQDGrafVerbPaint, poly); }
void ErasePoly(PolyHandle poly) { PolyVerb(kQDGrafVerbErase, poly); }
void InvertPoly(PolyHandle poly) { PolyVerb(kQDGrafVerbInvert, poly); }
void FillPoly(PolyHandle poly, const Pattern* pat) { SetFill(pat); PolyVerb(kQDGrafVerbFill, poly); }
void FrameRgn(RgnHandle rgn) { RgnVerb(kQDGrafVerbFrame, rgn); }
void PaintRgn(RgnHandle rgn) { RgnVerb(kQDGrafVerbPaint, rgn); }
void EraseRgn(RgnHandle rgn) { RgnVerb(kQDGrafVerbErase, rgn); }
void InvertRgn(RgnHandle rgn) { RgnVerb(kQDGrafVerbInvert, rgn); }
void FillRgn(RgnHandle rgn, const Pattern* pat) { SetFill(pat); RgnVerb(kQDGrafVerbFill, rgn); }

void SetStdCProcs(CQDProcs* procs)
{
    procs->textProc = StdText;
    procs->lineProc = StdLine;
    procs->rectProc = StdRect;
    procs->rRectProc = StdRRect;
    procs->ovalProc = StdOval;
    procs->arcProc = StdArc;
    procs->polyProc = StdPoly;
    procs->rgnProc = StdRgn;
    procs->bitsProc = StdBits;
    procs->commentProc = StdComment;
    procs->txMeasProc = StdTxMeas;
}

void SetPortGrafProcs(CGrafPtr port, CQDProcs* procs)
{
    if (IsLivePort(port))
        port->procs = procs;
}

CQDProcs* GetPortGrafProcs(CGrafPtr port)
{
    return IsLivePort(port) ? port->procs : nullptr;
}

// ---- Polygons --------------------------------------------------------------------------------------------

PolyHandle OpenPoly()
{
    GrafPort* port = CurrentPort();
    PolyHandle poly(NewHandleClear(10));
    if (!poly) {
        SetQDError(memFullErr);
        return poly;
    }
    (*poly)->polySize = 10;
    delete port->polySave;
    port->polySave = new PolyRecorder{poly};
    HidePen();
    return poly;
}

void PolyRecordLine(GrafPort* port, Point from, Point to)
{
    PolyRecorder* rec = port->polySave;
    if (rec->overflow || !IsValidHandleId(rec->poly))
        return;
    Size size = GetHandleSize(rec->poly);
    int32_t count = (size - 10) / 4;
    Point last = count > 0 ? (*rec->poly)->polyPoints[count - 1] : Point{INT16_MIN, INT16_MIN};
    int32_t add = (count == 0 || !EqualPt(last, from)) ? 2 : 1;
    if (size + 4 * add > 32766) {
        rec->overflow = true;
        SetQDError(rgnOverflowErr);
        return;
    }
    SetHandleSize(rec->poly, size + 4 * add);
    if (MemError() != noErr) {
        rec->overflow = true;
        SetQDError(memFullErr);
        return;
    }
    Point* pts = (*rec->poly)->polyPoints;
    if (add == 2)
        pts[count++] = from;
    pts[count++] = to;
    (*rec->poly)->polySize = static_cast<int16_t>(10 + 4 * count);
}

void ClosePoly()
{
    GrafPort* port = CurrentPort();
    PolyRecorder* rec = port->polySave;
    if (!rec)
        return;
    port->polySave = nullptr;
    ShowPen();
    if (IsValidHandleId(rec->poly)) {
        int32_t count = (GetHandleSize(rec->poly) - 10) / 4;
        Rect box = {0, 0, 0, 0};
        for (int32_t i = 0; i < count; ++i) {
            Point p = (*rec->poly)->polyPoints[i];
            if (i == 0) {
                box = {p.v, p.h, p.v, p.h};
            } else {
                box.top = std::min(box.top, p.v);
                box.left = std::min(box.left, p.h);
                box.bottom = std::max(box.bottom, p.v);
                box.right = std::max(box.right, p.h);
            }
        }
        (*rec->poly)->polyBBox = box;
    }
    delete rec;
}

void KillPoly(PolyHandle poly)
{
    if (poly && IsValidHandleId(poly))
        DisposeHandle(poly);
}

void OffsetPoly(PolyHandle poly, int16_t dh, int16_t dv)
{
    const Point* pts = nullptr;
    int32_t count = 0;
    if (!PolyPoints(poly, &pts, &count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        Point& p = (*poly)->polyPoints[i];
        p.h = static_cast<int16_t>(p.h + dh);
        p.v = static_cast<int16_t>(p.v + dv);
    }
    OffsetRect(&(*poly)->polyBBox, dh, dv);
}

// ---- Region recording ------------------------------------------------------------------------------------

void OpenRgn()
{
    GrafPort* port = CurrentPort();
    if (port->rgnSave) {
        pixman_region32_fini(&port->rgnSave->shapes);
        delete port->rgnSave;
    }
    port->rgnSave = new RegionRecorder;
    pixman_region32_init(&port->rgnSave->shapes);
    HidePen();
}

void RegionRecordFrame(GrafPort* port, const SpanList& filledShape)
{
    pixman_region32_t shape;
    SpansToRegion(filledShape, &shape);
    pixman_region32_t* acc = &port->rgnSave->shapes;
    pixman_region32_t both;
    pixman_region32_init(&both);
    pixman_region32_intersect(&both, acc, &shape);
    pixman_region32_union(acc, acc, &shape);
    pixman_region32_subtract(acc, acc, &both);
    pixman_region32_fini(&both);
    pixman_region32_fini(&shape);
}

void RegionRecordLine(GrafPort* port, Point from, Point to)
{
    if (from.v != to.v)   // horizontal edges never change which side a row is on
        port->rgnSave->edges.push_back({from, to});
}

void CloseRgn(RgnHandle dst)
{
    GrafPort* port = CurrentPort();
    RegionRecorder* rec = port->rgnSave;
    if (!rec)
        return;
    port->rgnSave = nullptr;
    ShowPen();
    // Lines enclose rows by crossing parity, as a polygon of all recorded edges.
    SpanList spans;
    EdgeSpans(rec->edges, kAllRows, &spans);
    pixman_region32_t lines;
    SpansToRegion(spans, &lines);
    if (pixman_region32_t* out = RegionOf(dst)) {
        pixman_region32_t both;
        pixman_region32_init(&both);
        pixman_region32_intersect(&both, &lines, &rec->shapes);
        pixman_region32_union(out, &lines, &rec->shapes);
        pixman_region32_subtract(out, out, &both);
        pixman_region32_fini(&both);
        SyncRegion(dst);
    }
    pixman_region32_fini(&lines);
    pixman_region32_fini(&rec->shapes);
    delete rec;
}
