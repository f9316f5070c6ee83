/*
 * Turns dash codes into Quartz dash arrays, or into dashes painted piece by piece with QuickDraw.
 * On the QuickDraw path DrawDash looks up the code's entry, MakeDashedPoly cuts the polygon into a
 * list of points tagged with a length index, and DrawDashSegment paints the stretches whose index
 * is even. Lengths are measured in eighths of a pixel, so a scale of 8 means full size. Between
 * DashElemStart and DashElemEnd, three globals carry the position in the pattern from one polygon
 * to the next.
 */
#include "drawing/core/graphics/Dashes.h"

#include "core/FillHandle.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/PolyList.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

uint8_t DrawingLineElem = 0;
// Eighths of a pixel left of the length that ran past a segment's end; MakeDashedPoly takes it up
// and clears it when the next polygon starts.
int32_t RemainingLength = 0;
int32_t WhichSegment = 0;

namespace {

constexpr int32_t kDashBlocking = 256;
// A QuickDraw polygon starts with a 2-byte size and an 8-byte bounding rectangle; the points
// follow.
constexpr int32_t kPolyHeader = 10;
// What a code naming no usable entry draws: one endless dash, that is a solid line.
constexpr DashEntryRec kSolidEntry = {1, {255, 0, 0, 0, 0, 0}};

int16_t TableCount()
{
    if (!dashData)
        return 0;
    int16_t count;
    std::memcpy(&count, *dashData, 2);
    return count;
}

// The entry of a code, or null when the code names none (pattern 0, past the table, or an entry with no
// length in use).
const DashEntryRec* FindEntry(uint8_t code)
{
    int16_t n = code & kDashPatternMask;
    if (n < 1 || n > TableCount())
        return nullptr;
    // Patterns are numbered from 1. The pointer leads into an unlocked block and holds only until
    // memory can move, so callers copy the entry at once.
    const DashEntryRec* entry = reinterpret_cast<const DashEntryRec*>(*dashData + 2) + (n - 1);
    return entry->count >= 1 ? entry : nullptr;
}

}  // namespace

void InitDashes()
{
    // The result is not needed: without a table every code finds no entry and DrawDash draws it
    // solid.
    LoadDashTable();
}

// ---- Codes ----------------------------------------------------------------------------------------------

void GetDashData(uint8_t code, DashEntryRec* out)
{
    const DashEntryRec* entry = FindEntry(code);
    if (entry)
        *out = *entry;
    else
        std::memset(out, 0, sizeof *out);
}

int32_t GetDashLength(uint8_t code)
{
    if (code == 0)
        return 0;
    DashEntryRec entry;
    GetDashData(code, &entry);
    int32_t sum = 0;
    // All six bytes are added, whatever the count, and the double and halve flags play no part.
    // Lengths 8 and 4 followed by zeros give 12 * 256 = 3072.
    for (uint8_t length : entry.lengths)
        sum += length;
    return sum * 256;
}

void GetCGDashData(DocWindow window, uint8_t code, CGFloat lengths[6], int32_t* count)
{
    // Doubling wins here when both flags are set.
    double factor = (code & kDashDouble) ? 2.0 : (code & kDashHalve) ? 0.5 : 1.0;
    double zoom = 1.0;
    if (WStateHandle state = GetWindowState(window)) {
        int32_t scale = (**state).scale;
        // The zoom is a fraction, numerator in the high half and denominator in the low half;
        // without a window state, or with a zero in either half, it stays 1.
        int32_t num = scale >> 16, den = scale & 0xFFFF;
        if (num > 0 && den > 0)
            zoom = static_cast<float>(num) / static_cast<float>(den);
    }
    DashEntryRec entry;
    GetDashData(code, &entry);
    for (int i = 0; i < 6; ++i)
        lengths[i] = entry.lengths[i] * factor * zoom;
    *count = entry.count > 6 ? 6 : entry.count;
}

void SetCGDash(DocWindow window, CGContextRef context, uint8_t code)
{
    CGFloat lengths[6];
    int32_t count = 0;
    GetCGDashData(window, code, lengths, &count);
    CGContextSetLineCap(context, (code & kDashRoundEnds) ? kCGLineCapRound : kCGLineCapButt);
    // With no lengths the context keeps the dash it already has.
    if (count > 0)
        CGContextSetLineDash(context, 0, lengths, size_t(count));
}

void DashElemStart()
{
    // Starts a run with the pattern at its first length. Call it before the first polygon that
    // should share one continuous pattern, and DashElemEnd after the last.
    DrawingLineElem = 1;
    RemainingLength = 0;
    WhichSegment = 0;
}

void DashElemEnd() { DrawingLineElem = 0; }

int16_t GetScale(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 8;
    int32_t scale = (**state).scale;
    int32_t num = scale >> 16, den = scale & 0xFFFF;
    if (den == 0)
        return 8;
    // The scale in eighths: a 3:2 zoom gives 3 * 8 / 2 = 12.
    return static_cast<int16_t>(num * 8 / den);
}

int16_t ScalePen(DocWindow window, const ElementRec* element)
{
    int32_t width = element ? LCStoQD(window, element->attr.graphic.penWidth) : 1;
    // Held between 1 and 32767, so a thin line stays visible at small zooms and the cast cannot
    // overflow.
    return static_cast<int16_t>(width < 1 ? 1 : width > 32767 ? 32767 : width);
}

// ---- Dashed point lists ---------------------------------------------------------------------------------

namespace {

// The working state of one MakeDashedPoly call.
struct DashPolyRec {
    const uint8_t* lengths;
    int16_t count;
    int16_t scale;
    // Points into the polygon's block, which MakeDashedPoly keeps locked while this record is in
    // use.
    const Point* points;
    int16_t segment;
    int16_t pointCount;
    FillHandleRec fill;
    int16_t index;          // current length
    int32_t value;          // its scaled value
    int32_t segLength;      // current segment, eighths
    int32_t remaining;      // left of the current dash or gap
    int32_t piece;          // the piece being placed
    int32_t segRemaining;   // left of the current segment
};

int32_t Scale8ths(int32_t length, int32_t scale)
{
    // Multiplied in 64 bits and then capped. A length of 6 at scale 12 gives 72 eighths, or 9
    // pixels.
    int64_t x = static_cast<int64_t>(length) * scale;
    return static_cast<int32_t>(x > kMaxScaledDash ? kMaxScaledDash : x);
}

// A segment needs two points, so a polygon of one point or none yields an empty list.
bool NeedsMoreDash(const DashPolyRec& d) { return d.segment + 1 < d.pointCount; }

bool AddToPoly(DashPolyRec& d, Point p)
{
    // The tag is the index of the length that ends at this point; DrawDash tells dashes from gaps
    // by whether it is even or odd.
    DashPointRec item = {d.index, p};
    return FillHandle(&d.fill, &item, sizeof item) == noErr;
}

void NextLength(DashPolyRec& d)
{
    // With a single length the index never leaves 0, so no stretch is a gap; this is how
    // kSolidEntry draws solid.
    d.index = static_cast<int16_t>(d.index + 1 >= d.count ? 0 : d.index + 1);
    d.value = Scale8ths(d.lengths[d.index], d.scale);
    d.remaining = d.value;
}

// The point R - P from q towards p on the segment p-q of length L (eighths).
Point ComputeEnds(const DashPolyRec& d, Point p, Point q)
{
    if (d.segLength == 0)
        return p;
    // Measured from q over the whole segment each time, so rounding does not build up from dash to
    // dash. From h 0 to 100 (800 eighths) with a first piece of 48, back is 752 and h is 100 - 94
    // = 6.
    int64_t back = d.segRemaining - d.piece;
    Point out;
    out.h = static_cast<int16_t>(q.h + back * (p.h - q.h) / d.segLength);
    out.v = static_cast<int16_t>(q.v + back * (p.v - q.v) / d.segLength);
    return out;
}

bool AddToDashPoly(DashPolyRec& d)
{
    Point p = d.points[d.segment], q = d.points[d.segment + 1];
    int64_t dh = p.h - q.h, dv = p.v - q.v;
    // The length is cut to whole pixels before it becomes eighths.
    d.segLength = static_cast<int32_t>(std::sqrt(static_cast<double>(dh * dh + dv * dv))) * 8;
    d.segRemaining = d.segLength;
    d.value = Scale8ths(d.lengths[d.index], d.scale);
    // Later segments start from the point the previous one left at the shared corner.
    if (d.segment == 0 && !AddToPoly(d, p))
        return false;
    for (;;) {
        if (d.remaining < d.segRemaining) {
            d.piece = d.remaining;
            if (!AddToPoly(d, ComputeEnds(d, p, q)))
                return false;
            d.remaining = 0;
            d.segRemaining = d.segRemaining > d.piece ? d.segRemaining - d.piece : 0;
            NextLength(d);
        } else if (d.remaining > d.segRemaining) {
            if (DrawingLineElem)
                RemainingLength = d.remaining - d.segRemaining;
            // The length goes on round the corner. The corner is stored twice with the same tag,
            // and the next piece runs on from the second copy.
            if (!AddToPoly(d, q) || !AddToPoly(d, q))
                return false;
            d.remaining -= d.segRemaining;
            break;
        } else {
            if (!AddToPoly(d, q))
                return false;
            // Length and segment end together, so one point is enough and the next segment starts
            // with a fresh length.
            NextLength(d);
            break;
        }
    }
    d.segment += 1;
    if (DrawingLineElem)
        WhichSegment = d.index;
    return true;
}

}  // namespace

// Gives the dashed point list in *result, which the caller disposes of. The return value is 1 in
// every case; a null *result is what tells of failure.
int16_t MakeDashedPoly(Handle* result, Handle polygon, const uint8_t* lengths, int16_t count, int16_t scale)
{
    *result = nullptr;
    // Lengths that could never advance along a segment (none in use, or all zero) draw as one solid dash.
    int16_t inUse = count > 6 ? 6 : count;
    bool anyLength = false;
    for (int i = 0; i < inUse; ++i)
        anyLength = anyLength || lengths[i] != 0;
    if (!anyLength) {
        lengths = kSolidEntry.lengths;
        inUse = kSolidEntry.count;
    }
    DashPolyRec d{};
    d.lengths = lengths;
    d.count = inUse;
    // A halved scale can come down to 0, which would turn every length into 0 and keep the loop in
    // AddToDashPoly from ending.
    d.scale = scale <= 0 ? 1 : scale;
    Size size = polygon ? GetHandleSize(polygon) : 0;
    int16_t polySize = 0;
    if (size >= kPolyHeader)
        std::memcpy(&polySize, *polygon, 2);
    // The point count comes from the size word, never past the block itself.
    int32_t points = polySize >= kPolyHeader && polySize <= size ? (polySize - kPolyHeader) / 4 : 0;
    d.pointCount = static_cast<int16_t>(points);
    if (!InitFillHandle(&d.fill, kDashBlocking))
        return 1;
    if (points) {
        // Locked because d.points leads into this block while the growing list allocates memory.
        MoveHHi(polygon);
        HLock(polygon);
    }
    d.points = points ? reinterpret_cast<const Point*>(*polygon + kPolyHeader) : nullptr;
    // A carried index is used only if it fits this pattern, which may have fewer lengths than the
    // last one.
    d.index = static_cast<int16_t>(DrawingLineElem && WhichSegment >= 0 && WhichSegment < d.count ? WhichSegment : 0);
    if (DrawingLineElem && RemainingLength) {
        d.remaining = RemainingLength;
        RemainingLength = 0;
    } else {
        d.remaining = Scale8ths(d.lengths[d.index], d.scale);
    }
    bool ok = true;
    while (ok && NeedsMoreDash(d))
        ok = AddToDashPoly(d);
    if (points)
        HUnlock(polygon);
    // A list that could not be completed is thrown away rather than drawn in part.
    if (ok)
        *result = EndFillHandle(&d.fill);
    else
        DestroyFillHandle(&d.fill);
    return 1;
}

// ---- Drawing --------------------------------------------------------------------------------------------

namespace {

// One piece handed to DrawDashSegment.
struct DashSegmentRec {
    PolyHandle piece;   // 30 bytes: header and five points, reused for every piece
    DashPointRec start;
    DashPointRec end;
    int16_t penWidth;
    int16_t roundEnds;
    int16_t capStart;
    int16_t capEnd;
};

int32_t Shift8(int64_t x) { return static_cast<int32_t>(x >> 8); }   // arithmetic: towards minus infinity

void PaintCap(Point c, int32_t w)
{
    Rect r;
    // Works in 1/256 pixel. A pen of 5 gives w = 640, so around v = 10 the oval runs from 7 to 12,
    // five pixels high.
    r.top = static_cast<int16_t>(Shift8(c.v * 256 - w));
    r.left = static_cast<int16_t>(Shift8(c.h * 256 - w));
    r.bottom = static_cast<int16_t>(Shift8(c.v * 256 + w));
    r.right = static_cast<int16_t>(Shift8(c.h * 256 + w));
    PaintOval(&r);
}

void CalcPolyBound(Polygon* poly)
{
    Rect& b = poly->polyBBox;
    // Starts inside out so that the first corner replaces all four sides. The fifth point repeats
    // the first and is not looked at.
    b = {32767, 32767, -32768, -32768};
    for (int i = 0; i < 4; ++i) {
        const Point& p = poly->polyPoints[i];
        b.top = std::min(b.top, p.v);
        b.left = std::min(b.left, p.h);
        b.bottom = std::max(b.bottom, p.v);
        b.right = std::max(b.right, p.h);
    }
}

void DrawDashSegment(const DashSegmentRec& s)
{
    Point a = s.start.point, b = s.end.point;
    if (s.penWidth == 1) {
        // A piece beside the port is not drawn; the pen still ends where the line would leave it.
        if (QDDrawsNothingIn(std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v) + 1,
                             std::max(a.h, b.h) + 1)) {
            MoveTo(b.h, b.v);
            return;
        }
        MoveTo(a.h, a.v);
        LineTo(b.h, b.v);
        return;
    }
    a = {static_cast<int16_t>(a.v + 1), static_cast<int16_t>(a.h + 1)};
    b = {static_cast<int16_t>(b.v + 1), static_cast<int16_t>(b.h + 1)};
    // Half the pen width in 1/256 pixel.
    int64_t w = static_cast<int64_t>(s.penWidth) * 256 / 2;
    int64_t dx = (b.h - a.h) * 256LL, dy = (b.v - a.v) * 256LL;
    int64_t len = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // A piece with no length has no direction to widen across and would divide by zero; the
    // doubled corner points end here with a wide pen.
    if (len == 0)
        return;
    // The offset at right angles to the piece, half a pen long. A level piece with a pen of 4
    // gives nx = 0 and ny = -512, two pixels to either side.
    int64_t nx = dy * w / len, ny = -dx * w / len;
    auto corner = [](Point c, int64_t oh, int64_t ov) {
        return Point{static_cast<int16_t>(Shift8(c.v * 256LL + ov)), static_cast<int16_t>(Shift8(c.h * 256LL + oh))};
    };
    // A plain pointer into an unlocked block: nothing that can move memory may come between here
    // and the last use of poly.
    Polygon* poly = *s.piece;
    Point* pts = poly->polyPoints;
    pts[0] = corner(a, -nx, -ny);
    pts[1] = corner(b, -nx, -ny);
    pts[2] = corner(b, nx, ny);
    pts[3] = corner(a, nx, ny);
    pts[4] = pts[0];
    CalcPolyBound(poly);
    // Round ends are painted only from a pen width of 3 upwards.
    const bool caps = s.roundEnds && w > 256;
    // The piece and its caps (ovals of radius w / 256 around its ends); one beside the port is not drawn.
    Rect reach = poly->polyBBox;
    int32_t top = reach.top, left = reach.left, bottom = reach.bottom + 1, right = reach.right + 1;
    if (caps) {
        const int32_t radius = static_cast<int32_t>(w / 256) + 1;
        top = std::min<int32_t>(top, std::min(a.v, b.v) - radius);
        left = std::min<int32_t>(left, std::min(a.h, b.h) - radius);
        bottom = std::max<int32_t>(bottom, std::max(a.v, b.v) + radius + 1);
        right = std::max<int32_t>(right, std::max(a.h, b.h) + radius + 1);
    }
    if (QDDrawsNothingIn(top, left, bottom, right))
        return;
    PaintPoly(s.piece);
    if (caps) {
        if (s.capStart)
            PaintCap(a, static_cast<int32_t>(w));
        if (s.capEnd)
            PaintCap(b, static_cast<int32_t>(w));
    }
}

}  // namespace

void DrawDash(int16_t scale, Handle polygon, uint8_t code, int16_t penWidth)
{
    constexpr Size kPieceSize = 30;
    DashSegmentRec s{};
    s.piece = PolyHandle(NewHandleClear(kPieceSize));
    if (!s.piece)
        return;
    (*s.piece)->polySize = kPieceSize;
    // With both flags set the scale is doubled and then halved, so it ends where it began.
    if (code & kDashDouble)
        scale = static_cast<int16_t>(scale * 2);
    if (code & kDashHalve)
        scale = static_cast<int16_t>(scale / 2);
    const DashEntryRec* found = FindEntry(code);
    // Copied, since the table's block may move during the allocations and painting below.
    DashEntryRec entry = found ? *found : kSolidEntry;
    s.penWidth = penWidth < 1 ? 1 : penWidth;
    s.roundEnds = (code & kDashRoundEnds) ? 1 : 0;
    Handle list;
    MakeDashedPoly(&list, polygon, entry.lengths, entry.count, scale);
    if (list) {
        int32_t items = static_cast<int32_t>(GetHandleSize(list) / sizeof(DashPointRec));
        for (int32_t i = 0; i + 1 < items; ++i) {
            // Copied out each time: painting may move the list's block.
            std::memcpy(&s.start, *list + i * sizeof(DashPointRec), sizeof(DashPointRec));
            std::memcpy(&s.end, *list + (i + 1) * sizeof(DashPointRec), sizeof(DashPointRec));
            // An odd tag at the end point marks a gap.
            if (s.end.index & 1)
                continue;
            // An odd tag at the start means a gap came before, so the dash begins here and gets a
            // cap. An even one is the start of the list or a dash continuing past a corner.
            s.capStart = (s.start.index & 1) ? 1 : 0;
            s.capEnd = 1;
            DrawDashSegment(s);
        }
        DisposeHandle(list);
    }
    DisposeHandle(s.piece);
}

// Dashes a single line. A null element gives code 0 and a pen of 1, a thin solid line. Calls made
// between DashElemStart and DashElemEnd carry the pattern on from line to line.
void DashPolyLine(DocWindow window, ElementRec* element, LargePointRec from, LargePointRec to)
{
    Point a, b;
    LargeToLocal(window, from.v, from.h, &a);
    LargeToLocal(window, to.v, to.h, &b);
    OpenAPoly();
    PolyPoint(a);
    PolyPoint(b);
    Handle poly = CloseAPoly();
    if (poly)
        DrawDash(GetScale(window), poly, element ? element->attr.graphic.dashCode : 0, ScalePen(window, element));
    TossPoly();
}
