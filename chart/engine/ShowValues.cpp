// ShowValues.cpp - value labels: their text, their placement, the value-label pass over the points of a
// chart, and element layering by part (see the header).
#include "chart/engine/ShowValues.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/RotatedLabels.h"
#include "chart/engine/Summations.h"
#include "chart/engine/Symbols.h"
#include "chart/engine/TickLabels.h"
#include "chart/special/ProjectedLabels.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "chart/types2d/SpiderCharts.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/NumberText.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kGap = 512;          // 2 points between a label and its reference edge
constexpr int32_t kBoxSide = 1024;     // the fixed 4-point box of edge 4
constexpr double kPiOver180 = 0.017453292519943295;

// Whether the element at index is part of the table; a stored table with a link outside it is damaged.
bool InTable(ElementTableHandle table, int16_t index)
{
    return index >= 0 && index < (*table)->capacity;
}

bool IsLabelIndex(int16_t index)
{
    // The table must be verified before its capacity can be read. Passing says only that the slot
    // exists, not that it holds a text element.
    return theEHH && IsElementTable(theEHH) && InTable(theEHH, index);
}

int32_t Magnitude(int16_t partId)
{
    // Widening to 32 bits first gives part -32768 a magnitude, which 16 bits cannot hold.
    return std::abs(int32_t(partId));
}

// Large-coordinate sums and halves computed wide: rectangles from documents never overflow.
int32_t Sat(int64_t value)
{
    return SatLarge(value);
}

// ---- Bounded text -------------------------------------------------------------------------------------

// Appends n bytes of s at text + *length, as many as fit in kShowValueTextSize - 1 bytes, cut on a UTF-8
// character boundary; the text stays zero-terminated.
void Append(char* text, int16_t* length, const char* s, size_t n)
{
    // A length outside the buffer is pulled back into it, so the copy below starts at a valid
    // place whatever the caller passed.
    const int32_t at = std::clamp<int32_t>(*length, 0, kShowValueTextSize - 1);
    const size_t room = size_t(kShowValueTextSize - 1 - at);
    // The cut moves back while the first byte left out is a continuation byte. With room for 4
    // bytes and three letters followed by a three-byte character, n goes from 4 to 3 and the whole
    // character is dropped.
    if (n > room) {
        n = room;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(text + at, s, n);
    text[at + int32_t(n)] = 0;
    *length = int16_t(at + int32_t(n));
}

void AppendText(char* text, int16_t* length, const char* s)
{
    Append(text, length, s, std::strlen(s));
}

// The locale's list separator; ';' when the locale record is missing.
char ListSeparator()
{
    // The size is checked before the record is read, so a handle too short to hold the separator
    // falls back to the semicolon.
    if (Intl0Stuff && GetHandleSize(Intl0Stuff) >= int32_t(sizeof(Intl0Rec)))
        return reinterpret_cast<const Intl0Rec*>(*Intl0Stuff)->listSep;
    return ';';
}

// ---- Placement ----------------------------------------------------------------------------------------

// The corners of a turned label (vertical, horizontal).
struct Corners {
    // P1 to P2 runs along the text over the label's width, and P1 to P3 runs across it over the
    // height. The fourth corner follows from these three and is not kept. SetShowValue stores P1
    // and P2 in defRect and P3 in origin.
    int32_t y1 = 0, x1 = 0, y2 = 0, x2 = 0, y3 = 0, x3 = 0;
};

// What a placement table gives: a flat rectangle or turned corners, and the alignment.
struct Placed {
    LargeRectRec rect{};
    Corners corners;
    // Centred labels keep 2. Where a turned label's text runs along the bar, 1 goes with P1 set at
    // the edge and 4 with P2 set there.
    uint8_t alignment = 2;
    // Cleared only for an unknown position. SetShowValue then writes the alignment but leaves the
    // element's rectangle alone.
    bool placed = true;
};

// Positions 0 and 2: the coordinates across the bar (horizontal).
void AcrossVertical(Placed* p, int16_t rho, int64_t cx, int32_t w, int32_t h, int32_t d)
{
    Corners& c = p->corners;
    switch (rho) {
    // The right side is built from the left one, so an odd width survives the halving: cx 1000 and
    // w 301 give 850 and 1151.
    case 1: p->rect.left = Sat(cx - w / 2); p->rect.right = Sat(int64_t(p->rect.left) + w); break;
    // Centring uses h - d, so the text without its descent is what sits in the middle. With cx
    // 5000, h 3000 and d 600, x1 is 3800 and x3 is 6800. The descent takes the last 600, and 3800
    // to 6200 is centred on 5000.
    case 4: c.x1 = c.x2 = Sat(cx - (h - d) / 2); c.x3 = Sat(int64_t(c.x1) + h); break;
    case 3: c.x2 = Sat(cx - w / 2); c.x1 = c.x3 = Sat(int64_t(c.x2) + w); break;
    case 2: c.x1 = c.x2 = Sat(cx + (h - d) / 2); c.x3 = Sat(int64_t(c.x1) - h); break;
    }
}

// Positions 1 and 3: the coordinates across the bar (vertical).
void AcrossHorizontal(Placed* p, int16_t rho, int64_t t, int64_t b, int64_t cy, int32_t w, int32_t h, int32_t d)
{
    Corners& c = p->corners;
    switch (rho) {
    // Here the descent correction falls on the vertical, since the bar runs sideways and a flat
    // label's height lies across it.
    case 1: p->rect.top = Sat(cy - (h - d) / 2); p->rect.bottom = Sat(int64_t(p->rect.top) + h); break;
    case 4: c.y1 = c.y3 = Sat((t + b + w) / 2); c.y2 = Sat(int64_t(c.y1) - w); break;
    case 3: c.y1 = c.y2 = Sat((t + b + h - d) / 2); c.y3 = Sat(int64_t(c.y1) - h); break;
    case 2: c.y2 = Sat((t + b + w) / 2); c.y1 = c.y3 = Sat(int64_t(c.y2) - w); break;
    }
}

// Flat label: a vertical edge value e with the rectangle's other edge h below (fromTop) or above it.
void FlatTop(Placed* p, int64_t top, int32_t h)
{
    // Both sides are computed from the unclipped 64-bit value and then clipped one by one, so a
    // clipped first side does not shift the second.
    p->rect.top = Sat(top);
    p->rect.bottom = Sat(top + h);
}
void FlatBottom(Placed* p, int64_t bottom, int32_t h)
{
    p->rect.bottom = Sat(bottom);
    p->rect.top = Sat(bottom - h);
}
void FlatLeft(Placed* p, int64_t left, int32_t w)
{
    p->rect.left = Sat(left);
    p->rect.right = Sat(left + w);
}
void FlatRight(Placed* p, int64_t right, int32_t w)
{
    p->rect.right = Sat(right);
    p->rect.left = Sat(right - w);
}

// Along the bar for positions 0 (top = true: the value end at the top) and 2.
void AlongVertical(Placed* p, bool top, int16_t rho, int placement, int64_t t, int64_t b, int64_t cy, int32_t w,
                   int32_t h, int32_t d)
{
    const int32_t g = kGap;
    Corners& c = p->corners;
    // The value end of the bar, and the direction pointing out of it.
    const int64_t end = top ? t : b;
    // Vertical coordinates grow downward, so leaving the bar at its top means subtracting.
    const int64_t out = top ? -1 : 1;
    switch (rho) {
    case 1:
        if (placement == 5) {
            // With the value end at t = 10000 and h = 3000, the bottom of the label is at 9488 and
            // its top at 6488.
            if (top) FlatBottom(p, t - g, h); else FlatTop(p, b + g, h);
        } else if (placement == 4) {
            if (top) FlatTop(p, t + g, h); else FlatBottom(p, b - g, h);
        } else if (placement == 3) {
            FlatTop(p, top ? cy - (h - d) / 2 : cy - h / 2, h);
        } else {
            // Any other placement number lands here: the label stands inside the bar at its base,
            // one gap from the end opposite the value.
            if (top) FlatBottom(p, b - g, h); else FlatTop(p, t + g, h);
        }
        return;
    case 4:
        // Reads upward: P1 at the bottom.
        if (placement == 3) {
            c.y2 = Sat((t + b - w) / 2);
            c.y1 = c.y3 = Sat(int64_t(c.y2) + w);
        } else if (placement == 5 || placement == 4) {
            // Outside beyond the end, or inside from the end.
            const bool outside = placement == 5;
            // The sign of the gap flips between outside and inside. For a top end at 10000 the
            // edge is 9488 outside and 10512 inside.
            const int64_t edge = end + (outside ? out * g : -out * g);
            // Two cases grow upward: outside a top end and inside a bottom end. For the latter, b
            // = 20000 puts P1 at 19488 and P2 at w above it, which keeps the text within the bar.
            if (outside == top) {   // the label grows upward from edge
                c.y1 = c.y3 = Sat(edge);
                c.y2 = Sat(int64_t(c.y1) - w);
            } else {
                c.y2 = Sat(edge);
                c.y1 = c.y3 = Sat(int64_t(c.y2) + w);
            }
            p->alignment = outside == top ? 1 : 4;
        } else {
            if (top) {
                c.y1 = c.y3 = Sat(b - g);
                c.y2 = Sat(int64_t(c.y1) - w);
                p->alignment = 1;
            } else {
                c.y2 = Sat(t + g);
                c.y1 = c.y3 = Sat(int64_t(c.y2) + w);
                p->alignment = 4;
            }
        }
        return;
    case 3:
        // Upside down, P1 and P2 share the lower side and P3 lies h above them, so the descent is
        // at the top of the box.
        if (placement == 5) {
            if (top) { c.y1 = c.y2 = Sat(t - g); c.y3 = Sat(int64_t(c.y1) - h); }
            else { c.y3 = Sat(b + g); c.y1 = c.y2 = Sat(int64_t(c.y3) + h); }
        } else if (placement == 4) {
            if (top) { c.y3 = Sat(t + g); c.y1 = c.y2 = Sat(int64_t(c.y3) + h); }
            else { c.y1 = c.y2 = Sat(b - g); c.y3 = Sat(int64_t(c.y1) - h); }
        } else if (placement == 3) {
            // The descent is added here because it lies at the top. With cy 10000, h 3000 and d
            // 600, y3 is 8200 and y1 is 11200. Below the descent, 8800 to 11200 is centred on
            // 10000.
            c.y3 = Sat(cy - (h + d) / 2);
            c.y1 = c.y2 = Sat(int64_t(c.y3) + h);
        } else {
            if (top) { c.y1 = c.y2 = Sat(b - g); c.y3 = Sat(int64_t(c.y1) - h); }
            else { c.y3 = Sat(t + g); c.y1 = c.y2 = Sat(int64_t(c.y3) + h); }
        }
        return;
    case 2:
        // Reads downward: P1 at the top.
        if (placement == 5) {
            // Mirrors rotation 4: P2 is now the lower end, so a label standing above the bar is
            // fixed by P2 and one hanging below it by P1.
            if (top) { c.y2 = Sat(t - g); c.y1 = c.y3 = Sat(int64_t(c.y2) - w); p->alignment = 4; }
            else { c.y1 = c.y3 = Sat(b + g); c.y2 = Sat(int64_t(c.y1) + w); p->alignment = 1; }
        } else if (placement == 4) {
            if (top) { c.y1 = c.y3 = Sat(t + g); c.y2 = Sat(int64_t(c.y1) + w); p->alignment = 1; }
            else { c.y2 = Sat(b - g); c.y1 = c.y3 = Sat(int64_t(c.y2) - w); p->alignment = 4; }
        } else if (placement == 3) {
            c.y1 = c.y3 = Sat((t + b - w) / 2);
            c.y2 = Sat(int64_t(c.y1) + w);
        } else {
            if (top) { c.y2 = Sat(b - g); c.y1 = c.y3 = Sat(int64_t(c.y2) - w); p->alignment = 4; }
            else { c.y1 = c.y3 = Sat(t + g); c.y2 = Sat(int64_t(c.y1) + w); p->alignment = 1; }
        }
        return;
    }
}

// Along the bar for positions 3 (right = true: the value end at the right) and 1.
void AlongHorizontal(Placed* p, bool right, int16_t rho, int placement, int64_t l, int64_t r, int64_t cx, int32_t w,
                     int32_t h, int32_t d)
{
    const int32_t g = kGap;
    Corners& c = p->corners;
    switch (rho) {
    case 1:
        if (placement == 5) {
            // The alignment pins the text to the side facing the bar, so a label outside the right
            // end starts at its left side and one outside the left end finishes at its right side.
            if (right) { FlatLeft(p, r + g, w); p->alignment = 1; }
            else { FlatRight(p, l - g, w); p->alignment = 4; }
        } else if (placement == 4) {
            if (right) { FlatRight(p, r - g, w); p->alignment = 4; }
            else { FlatLeft(p, l + g, w); p->alignment = 1; }
        } else if (placement == 3) {
            FlatLeft(p, (l + r - w) / 2, w);
        } else {
            if (right) { FlatLeft(p, l + g, w); p->alignment = 1; }
            else { FlatRight(p, r - g, w); p->alignment = 1; }
        }
        return;
    case 4:
        // Turned a quarter, the label's height lies along the bar. The text itself runs across it,
        // which is why these branches leave the alignment at 2.
        if (placement == 5) {
            if (right) { c.x1 = c.x2 = Sat(r + g); c.x3 = Sat(int64_t(c.x1) + h); }
            else { c.x3 = Sat(l - g); c.x1 = c.x2 = Sat(int64_t(c.x3) - h); }
        } else if (placement == 4) {
            if (right) { c.x3 = Sat(r - g); c.x1 = c.x2 = Sat(int64_t(c.x3) - h); }
            else { c.x1 = c.x2 = Sat(l + g); c.x3 = Sat(int64_t(c.x1) + h); }
        } else if (placement == 3) {
            c.x1 = c.x2 = Sat(cx - (h - d) / 2);
            c.x3 = Sat(int64_t(c.x1) + h);
        } else {
            if (right) { c.x1 = c.x2 = Sat(l + g); c.x3 = Sat(int64_t(c.x1) + h); }
            else { c.x3 = Sat(r - g); c.x1 = c.x2 = Sat(int64_t(c.x3) - h); }
        }
        return;
    case 3:
        // Upside down, P2 is the left end of the text and P1 the right, so the side touching the
        // gap is P2 to the right of the bar and P1 to the left.
        if (placement == 5) {
            if (right) { c.x2 = Sat(r + g); c.x1 = c.x3 = Sat(int64_t(c.x2) + w); p->alignment = 4; }
            else { c.x1 = c.x3 = Sat(l - g); c.x2 = Sat(int64_t(c.x1) - w); p->alignment = 1; }
        } else if (placement == 4) {
            if (right) { c.x1 = c.x3 = Sat(r - g); c.x2 = Sat(int64_t(c.x1) - w); p->alignment = 1; }
            else { c.x2 = Sat(l + g); c.x1 = c.x3 = Sat(int64_t(c.x2) + w); p->alignment = 4; }
        } else if (placement == 3) {
            c.x1 = c.x3 = Sat((l + r + w) / 2);
            c.x2 = Sat(int64_t(c.x1) - w);
        } else {
            if (right) { c.x2 = Sat(l + g); c.x1 = c.x3 = Sat(int64_t(c.x2) + w); p->alignment = 4; }
            else { c.x1 = c.x3 = Sat(r - g); c.x2 = Sat(int64_t(c.x1) - w); p->alignment = 1; }
        }
        return;
    case 2:
        if (placement == 5) {
            if (right) { c.x3 = Sat(r + g); c.x1 = c.x2 = Sat(int64_t(c.x3) + h); }
            else { c.x1 = c.x2 = Sat(l - g); c.x3 = Sat(int64_t(c.x1) - h); }
        } else if (placement == 4) {
            if (right) { c.x1 = c.x2 = Sat(r - g); c.x3 = Sat(int64_t(c.x1) - h); }
            else { c.x3 = Sat(l + g); c.x1 = c.x2 = Sat(int64_t(c.x3) + h); }
        } else if (placement == 3) {
            // The text's descent is on the left in this rotation, so d is taken off the starting
            // coordinate, as the upside-down case does vertically.
            c.x3 = Sat((l + r - h - d) / 2);
            c.x1 = c.x2 = Sat(int64_t(c.x3) + h);
        } else {
            if (right) { c.x3 = Sat(l + g); c.x1 = c.x2 = Sat(int64_t(c.x3) + h); }
            else { c.x1 = c.x2 = Sat(r - g); c.x3 = Sat(int64_t(c.x1) - h); }
        }
        return;
    }
}

// The placement of a label of width w and height h (descent d) with rotation rho (1-4) at the position.
Placed PlaceLabel(const LargeRectRec& rr, int16_t position, int16_t rho, int placement, int32_t w, int32_t h,
                  int32_t d)
{
    Placed p;
    // The sides are widened to 64 bits before any sum, so midpoints and gaps cannot overflow even
    // for extreme rectangles. Each result is clipped only when stored.
    const int64_t t = rr.top, l = rr.left, b = rr.bottom, r = rr.right;
    const int64_t cx = (l + r) / 2, cy = (t + b) / 2;
    if (position == kEdgeCentred) {   // centred on the reference: the top edge's centred geometry
        // Both variables must change before the switch below, because the centred position has no
        // case of its own there.
        position = kEdgeTop;
        placement = kShowValueCentred;
    }
    switch (position) {
    case kEdgeTop:
    case kEdgeBottom:
        AcrossVertical(&p, rho, cx, w, h, d);
        AlongVertical(&p, position == kEdgeTop, rho, placement, t, b, cy, w, h, d);
        break;
    case kEdgeLeft:
    case kEdgeRight:
        AcrossHorizontal(&p, rho, t, b, cy, w, h, d);
        AlongHorizontal(&p, position == kEdgeRight, rho, placement, l, r, cx, w, h, d);
        break;
    case kEdgePoint:
        // A point label gets a fixed box of 1024 by 1024 around the middle of the reference. The
        // label's own size and rotation play no part in it.
        p.rect.top = Sat(cy - kBoxSide / 2);
        p.rect.bottom = Sat(int64_t(p.rect.top) + kBoxSide);
        p.rect.left = Sat((l + r - kBoxSide) / 2);
        p.rect.right = Sat(int64_t(p.rect.left) + kBoxSide);
        p.alignment = 1;
        break;
    default:
        p.alignment = 0;
        p.placed = false;
        break;
    }
    return p;
}

}  // namespace

// ---- Layering -----------------------------------------------------------------------------------------

// Both walks take at most as many steps as the table has elements: the elements moved go behind (or in
// front of) the walk, so every element of the list as it was is visited once, and a damaged list (a link
// outside the table, a cycle) ends the walk instead of looping.
void MoveToLast(int16_t partId)
{
    ElementTableHandle table = theEHH;
    if (!table || !IsElementTable(table))
        return;
    // The count is taken before anything moves. Moved elements go behind the walk's end, and
    // without this limit the walk would reach them again.
    const int32_t steps = (*table)->count;
    int16_t i = (*table)->first;
    for (int32_t step = 0; step < steps && InTable(table, i); ++step) {
        // The link is read before the element moves, since removing and inserting rewrites it.
        const int16_t next = ElementAt(table, i)->next;
        // Signs are ignored, so part 45 also finds -45. An element already last is skipped, as it
        // cannot be inserted after itself. Moved elements keep their order: A1 B A2 C becomes B C
        // A1 A2.
        if (Magnitude(ElementAt(table, i)->partId) == Magnitude(partId) && (*table)->last != i) {
            RemoveElement(table, i);
            InsertAfter(table, i, (*table)->last);
        }
        i = next;
    }
}

// Walks backward because each moved element becomes the new first: A1 B A2 C moves A2, then A1,
// and ends as A1 A2 B C. A forward walk would reverse the moved elements.
void MoveToFirst(int16_t partId)
{
    ElementTableHandle table = theEHH;
    if (!table || !IsElementTable(table))
        return;
    const int32_t steps = (*table)->count;
    int16_t i = (*table)->last;
    for (int32_t step = 0; step < steps && InTable(table, i); ++step) {
        const int16_t previous = ElementAt(table, i)->previous;
        if (Magnitude(ElementAt(table, i)->partId) == Magnitude(partId) && (*table)->first != i) {
            RemoveElement(table, i);
            InsertBefore(table, i, (*table)->first);
        }
        i = previous;
    }
}

// ---- Placement ----------------------------------------------------------------------------------------

OSErr GetLabelRec(int16_t index, LabelTextRec* header)
{
    *header = LabelTextRec{};
    // The record has been zeroed by now, so after this error the caller holds an empty one and not
    // stale values.
    if (!IsLabelIndex(index))
        return kListNoItem;
    return GetListItem((*theEHH)->textList, 0, ElementAt(theEHH, index)->attr.text.labelTextId, header,
                       sizeof *header);
}

// The second parameter is unused. SetShowValue reads the label's width and height from defRect
// straight after this call.
OSErr ShrinkWrap(int16_t index, int16_t)
{
    return RewrapLabel(theEHH, index, 0);
}

void RotatedTextBounds(int16_t index)
{
    if (!IsLabelIndex(index))
        return;
    // defRect holds two corners here, in no fixed order, and origin the third, hence the minimum
    // and maximum. Three corners are enough for a quarter turn, because the fourth shares its
    // vertical with one of them and its horizontal with another.
    ElementRec* e = ElementAt(theEHH, index);
    const LargeRectRec& d = e->defRect;
    e->bounds.top = std::min({d.top, d.bottom, e->origin.v});
    e->bounds.bottom = std::max({d.top, d.bottom, e->origin.v});
    e->bounds.left = std::min({d.left, d.right, e->origin.h});
    e->bounds.right = std::max({d.left, d.right, e->origin.h});
}

int16_t TooTightASqueeze(const LargeRectRec* r, const LargeRectRec* bounds)
{
    // Labels of the stacked types never count as too tight, so SetShowValue leaves them inside
    // their segment even when they stick out of it.
    switch (theChartType) {
    case kChartTypeStackedBar:
    case kChartTypeStackedColumn:
    case kChartTypeFloatingStackedColumn:
    case kChartTypeFloatingStackedBar: return 0;
    default: break;
    }
    // The reference rectangle may arrive with its sides swapped, so they are put in order before
    // the comparison.
    const int32_t top = std::min(r->top, r->bottom), bottom = std::max(r->top, r->bottom);
    const int32_t left = std::min(r->left, r->right), right = std::max(r->left, r->right);
    // Touching a side still counts as fitting.
    const bool inside = bounds->top >= top && bounds->bottom <= bottom && bounds->left >= left &&
                        bounds->right <= right;
    return inside ? 0 : 1;
}

// Picks the side opposite the value end, the bar's base. CalcTickOutside then sets the far point
// on the value end itself. Positions other than the four edges leave a and b as they were.
void CalcTickLine(const LargeRectRec* r, int16_t position, int16_t, LargePointRec* a, LargePointRec* b)
{
    switch (position) {
    case kEdgeTop: *a = {r->bottom, r->left}; *b = {r->bottom, r->right}; break;
    case kEdgeBottom: *a = {r->top, r->left}; *b = {r->top, r->right}; break;
    case kEdgeLeft: *a = {r->top, r->right}; *b = {r->bottom, r->right}; break;
    case kEdgeRight: *a = {r->top, r->left}; *b = {r->bottom, r->left}; break;
    default: break;
    }
}

void CalcTickOutside(int16_t position, LargePointRec* m, LargePointRec* o, LargePointRec a, LargePointRec b,
                     const LargeRectRec* r)
{
    m->v = Sat((int64_t(a.v) + b.v) / 2);
    m->h = Sat((int64_t(a.h) + b.h) / 2);
    *o = *m;
    // For a rectangle with top 1000, left 2000, bottom 5000 and right 4000 at the top edge, the
    // line runs along 5000. M is then (5000, 3000) and O is (1000, 3000), vertical first.
    switch (position) {
    case kEdgeTop: o->v = r->top; break;
    case kEdgeLeft: o->h = r->left; break;
    case kEdgeBottom: o->v = r->bottom; break;
    case kEdgeRight: o->h = r->right; break;
    default: break;
    }
}

void AdjustShowValues(ShowValuesRec* record)
{
    // Bit 0x1 marks a record already converted. A second call must not copy oldRotation again, or
    // it would overwrite a rotation set since then.
    if (record->flags & 0x1)
        return;
    record->flags |= 0x1;
    record->rotation = record->oldRotation;
}

// Places a label turned by a free angle. It relies on defRect still holding the plain width and
// height that ShrinkWrap left there, so it has to run before any placement is written to the
// element.
OSErr MicroRotateShowValue(int16_t index, const LargeRectRec* r, int16_t position, const ShowValuesRec* record)
{
    if (!IsLabelIndex(index))
        return kListNoItem;
    LabelTextRec header;
    if (OSErr err = GetLabelRec(index, &header))
        return err;
    // The descent counts only when option2 is 1. Otherwise the full height is used, here and in
    // SetShowValue.
    const int32_t d = record->text.option2 == 1 ? header.descent : 0;
    ElementRec* e = ElementAt(theEHH, index);
    e->flags |= kElemFlagTurned;
    const int32_t w = e->defRect.right;
    const int32_t h = e->defRect.bottom;
    // Free angles are stored as degrees plus 100, which keeps them apart from the quarter-turn
    // codes: 145 means 45 degrees.
    const double theta = double(record->rotation - 100) * kPiOver180;

    ShiftBlockRec block{};
    CalcTickLine(r, position, 0, &block.lineStart, &block.lineEnd);
    CalcTickOutside(position, &block.edgePoint, &block.farPoint, block.lineStart, block.lineEnd, r);
    block.sine = std::sin(theta);
    block.cosine = std::cos(theta);
    // The box used for the geometry is a third taller than the text above its descent: h 3000 and
    // d 600 give 3200.
    block.height = Sat((int64_t(h) - d) * 4 / 3);
    block.width = w;
    const int64_t shift = ShiftRotatedLabel(&block);
    // The packed shift runs from the far point to the label's centre, so both halves are added to
    // O.
    const LargePointRec centre{Sat(int64_t(block.farPoint.v) + ShiftVertical(shift)),
                               Sat(int64_t(block.farPoint.h) + ShiftHorizontal(shift))};
    // A second point 40 points from the centre gives the direction of the text. A positive sine
    // leads downward, because vertical coordinates grow that way.
    const LargePointRec toward{TruncLarge(centre.v + 10240.0 * block.sine),
                               TruncLarge(centre.h + 10240.0 * block.cosine)};
    // Text heading right, or straight up, gets 0 and the rest 180. Rotation 145 heads right and
    // gets 0, while rotation 280, a half turn, heads left and gets 180.
    const int16_t direction = toward.h > centre.h || (toward.h == centre.h && toward.v < centre.v) ? 0 : 180;
    return BuildProjectedLabels(index, centre, toward, -w / 2, direction);
}

// Wraps the label, places it by quarter turn or free angle, then checks that it fits. A label that
// does not fit is put back as it was after wrapping and placed once more, outside.
OSErr SetShowValue(int16_t index, const LargeRectRec* r, int16_t position, ShowValuesRec* record)
{
    LabelTextRec header;
    if (OSErr err = GetLabelRec(index, &header))
        return err;
    const int32_t d = record->text.option2 == 1 ? header.descent : 0;
    if (OSErr err = ShrinkWrap(index, 0))
        return err;
    // Copied after wrapping and before placing, while defRect's right and bottom are still the
    // width and height. The retry below depends on this state.
    const ElementRec kept = *ElementAt(theEHH, index);
    const int32_t w = kept.defRect.right;
    const int32_t h = kept.defRect.bottom;

    // Written into the caller's record, so later uses of that record see rotation 1 too.
    if (record->rotation == 5)
        record->rotation = 1;
    const int16_t rotation = record->rotation;
    if (rotation >= 101) {
        if (OSErr err = MicroRotateShowValue(index, r, position, record))
            return err;
    } else {
        // Rotations a stored record may hold outside 1-4 are placed flat.
        const int16_t rho = rotation >= 2 && rotation <= 4 ? rotation : 1;
        const Placed p = PlaceLabel(*r, position, rho, record->position, w, h, d);
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.text.alignment = p.alignment;
        if (p.placed && position == kEdgePoint) {
            e->defRect = p.rect;
            if (rho == 1)
                SetRectBounds(theEHH, index);
        } else if (p.placed && rho == 1) {
            e->defRect = p.rect;
            SetRectBounds(theEHH, index);
        } else if (p.placed) {
            // From here on defRect is no ordered rectangle but P1 and P2, with P3 in origin.
            // RotatedTextBounds reads exactly these fields and so has to come after them.
            e->defRect = {p.corners.y1, p.corners.x1, p.corners.y2, p.corners.x2};
            e->origin = {p.corners.y3, p.corners.x3};
            e->flags |= kElemFlagTurned | kElemFlagRightAngleTurn;
            RotatedTextBounds(index);
        }
    }

    // A label that does not fit inside its bar goes outside the value end; centred labels stay centred.
    const uint8_t placement = record->position;
    // Excluding the outside placement is also what ends the recursion: the second call passes that
    // placement and cannot come back here.
    if (placement != kShowValueOutside && placement != kShowValueFloating && position != kEdgeCentred &&
        TooTightASqueeze(r, &ElementAt(theEHH, index)->bounds)) {
        // The retry works on a copy, so the caller's record keeps the placement it asked for and
        // the next label starts from it again.
        ShowValuesRec outside = *record;
        outside.position = kShowValueOutside;
        *ElementAt(theEHH, index) = kept;
        return SetShowValue(index, r, position, &outside);
    }
    return noErr;
}

// ---- Label text ---------------------------------------------------------------------------------------

void TackOnChar(char* text, int16_t* length, const char* character)
{
    // Only the first byte is added, and an empty string adds nothing.
    if (character[0])
        Append(text, length, character, 1);
}

void TackOnValue(char* text, int16_t* length, const double* value, int16_t format, int32_t formatExtra)
{
    // The buffer starts zeroed and its last byte is forced to zero below, so the text has an end
    // whatever the formatter wrote.
    char number[256] = {};
    NewFormatANumber(value, number, CellFormat(format), FormatExtra(formatExtra), nullptr);
    number[255] = 0;
    AppendText(text, length, number);
    AppendText(text, length, "|=");
}

void TackOnPercent(char* text, int16_t* length, int16_t category, int16_t series, const double* value,
                   int16_t format, int16_t kind, const double* other1, const double* other2)
{
    double percent = 0;
    if (theChartType == kChartTypeTernary || theChartType == kChartTypeTernary2) {
        // The three coordinates of the point form the whole: 20, 30 and 50 give 20 percent for the
        // first.
        const double sum = *value + *other1 + *other2;
        percent = sum == 0 ? 0 : 100 * *value / sum;   // a point with three zero values shows 0 %
    } else {
        double total = 0;
        // With one series, or in a multi-pie, the whole is the sum of that series. Otherwise it is
        // the stack the point belongs to, and spider charts use the stack even for a single
        // series.
        if (theChartType != kChartTypeSpider &&
            (GetFirstSeries() == GetLastSeries() || theChartType == kChartTypeMultiPie)) {
            SumSeries(kind, series, &total);
        } else {
            Handle table = nullptr;
            GetStackedMax(&table);
            // The number of entries comes from the handle's real size. A missing table or an index
            // outside it reads as 0 and does not run past the end.
            const int32_t entries = table ? GetHandleSize(table) / int32_t(sizeof(double)) : 0;
            auto entry = [&](int32_t i) {
                double v = 0;
                if (i >= 0 && i < entries)
                    std::memcpy(&v, *table + i * int32_t(sizeof(double)), sizeof v);
                return v;
            };
            // Cake charts keep one total per series. The others use two entries per category: with
            // 4 categories, category 2 adds entries 5 and 1.
            if (ItIsACakeChart(theChartType))
                total = std::fabs(entry(series));
            else
                total = std::fabs(entry(int32_t(theNumCategories) + category - 1)) + entry(category - 1);
        }
        // A zero or non-finite total becomes 1, so the division stays defined and a zero value
        // shows 0 percent.
        if (IsClose(total, 0) || !std::isfinite(total))
            total = 1.0;
        // The magnitude is used, so -25 out of 100 shows as 25 percent.
        percent = 100 * std::fabs(*value) / total;
    }
    // The low byte of the format is read as a signed number and its sign dropped: 0xFE is -2 and
    // gives 2 decimals.
    const int16_t digits = int16_t(std::abs(int32_t(int8_t(format & 0xFF))));
    // Only the decimals carry over. The style is replaced by the fixed one, so a date or currency
    // format on the values does not reach the percentage.
    const CellFormat fixed = CellFormat((kNumStyleFixed << 8) | digits);
    char number[256] = {};
    NewFormatANumber(&percent, number, fixed, 0, nullptr);
    number[255] = 0;
    AppendText(text, length, number);
    AppendText(text, length, "%");
}

OSErr GetCategorySorted(CategoryCursorRec* cursor, int16_t category, CellValueRec* cell, int16_t series)
{
    // The cursor's own sort series is put back whether or not the call succeeds, so the cursor can
    // be used again afterwards.
    const int16_t kept = cursor->sortSeries;
    cursor->sortSeries = series;
    const OSErr err = GetCategory(cursor, category, cell);
    cursor->sortSeries = kept;
    return err;
}

void TackOnCategory(char* text, int16_t* length, int16_t category, int16_t series)
{
    if (theChartType == kChartTypeSpider) {
        Handle name = SpiderCat(category);
        if (name) {
            // The name may fill its handle without a terminating zero, so the search for one stops
            // at the handle's size. The handle is disposed here after the copy.
            const int32_t size = GetHandleSize(name);
            const char* s = *name;
            Append(text, length, s, size_t(std::find(s, s + size, '\0') - s));
            DisposeHandle(name);
        }
        return;
    }
    CategoryCursorRec cursor{};
    if (InitGetCategory(&cursor, kDataKindCategories, 0) != noErr)
        return;
    CellValueRec cell{};
    // With the sort flag set, the category order depends on the series, so the lookup must be told
    // which one the label belongs to.
    const OSErr err = (theGeneral.flags & kGeneralFlagSortX) ? GetCategorySorted(&cursor, category, &cell, series)
                                                             : GetCategory(&cursor, category, &cell);
    if (err != noErr)
        return;
    // A numeric cell has to be turned into text first, since only cell.text is appended.
    if (cell.flags & kCellNumber)
        FormatNumber(&cell);
    cell.text[255] = 0;
    AppendText(text, length, cell.text);
}

void TackOnSeries(char* text, int16_t* length, int16_t series)
{
    unsigned char name[256] = {};
    GetDataLabel(series, name);
    // The name starts with its length byte, so the text begins one byte later and needs no
    // terminating zero.
    Append(text, length, reinterpret_cast<const char*>(name + 1), name[0]);
}

void MakeShowValueString(const double* value1, const double* value2, char* text, const ShowValuesRec* valueFormat,
                         const ShowValuesRec* record, int16_t category, int16_t series, const double* value3)
{
    // An unknown content leaves the text untouched, so the caller has to clear it beforehand, as
    // CalcShowValueSymbolRect does.
    const int content = record->content;
    if (content < 1 || content > 11)
        return;
    const char separator[2] = {ListSeparator(), 0};
    // Floating labels ignore the stored number format. For percentages, the low byte of 255 reads
    // as -1, which gives one decimal.
    const int16_t format = record->position == kShowValueFloating ? int16_t(255) : valueFormat->text.numberFormat;
    const int32_t extra = valueFormat->text.formatLocale;

    int count = 1;
    // The Z flag is tested first, so a chart with both flags shows three values.
    if ((theGeneral.flags & kGeneralFlagZValues) || theChartType == kChartTypeTernary2)
        count = 3;
    else if (theGeneral.flags & kGeneralFlagXValues)
        count = 2;
    // This overrides the flags above: these two types show a single value, and its percentage is
    // summed over the Z data.
    const bool oneValueType = theChartType == kChartTypeBubble || theChartType == kChartTypeXYZContourLine;
    if (oneValueType)
        count = 1;
    const double zero = 0;
    const double* values[3] = {value1, value2, value3 ? value3 : &zero};
    const int16_t kinds[3] = {oneValueType ? kDataKindZ : kDataKindValues, kDataKindX, kDataKindZ};

    int16_t length = 0;
    text[0] = 0;
    auto val = [&](int i) { TackOnValue(text, &length, values[i], format, extra); };
    auto pct = [&](int i) {
        // The other two values follow in a circle, so a ternary sum contains each of the three
        // once: for i = 1 they are values 2 and 0.
        TackOnPercent(text, &length, category, series, values[i], format, kinds[i], values[(i + 1) % 3],
                      values[(i + 2) % 3]);
    };
    auto put = [&](const char* s) { AppendText(text, &length, s); };
    auto sep = [&] { TackOnChar(text, &length, separator); };
    // val1 sep val2 [sep val3], or with percentages, as the content asks; at most |limit| values.
    auto list = [&](auto piece, int limit) {
        // The separator goes before every piece but the first, so none is left over at the end.
        for (int i = 0; i < std::min(count, limit); ++i) {
            if (i)
                sep();
            piece(i);
        }
    };

    switch (content) {
    case 1:
    case 9:
        // A lone value stands bare. Parentheses appear only when several values are listed.
        if (count == 1) val(0); else { put(" ("); list(val, 3); put(")"); }
        break;
    case 2:
        if (count == 1) pct(0); else { put(" ("); list(pct, 3); put(")"); }
        break;
    case 3: TackOnCategory(text, &length, category, series); break;
    case 4:
    case 10: {
        auto both = [&](int i) { val(i); put(" ("); pct(i); put(")"); };
        if (count == 1) both(0); else { put(" ("); list(both, 3); put(")"); }
        break;
    }
    case 5:
        TackOnCategory(text, &length, category, series);
        // After a name the parentheses are written even around a single percentage, to set it
        // apart from the name.
        put(" (");
        list(pct, 3);
        put(")");
        break;
    case 6:
    case 11:
        TackOnCategory(text, &length, category, series);
        put(" (");
        // A category name is followed by at most two values. The other lists allow three, so the
        // third value of a three-value chart is left out here.
        list(val, 2);
        put(")");
        break;
    case 7: TackOnSeries(text, &length, series); break;
    case 8:
        TackOnSeries(text, &length, series);
        put(" (");
        list(pct, 3);
        put(")");
        break;
    }
}

// ---- The value-label pass -----------------------------------------------------------------------------

void SetShowValueEdge(ShowValuesRec* record, int16_t* edge)
{
    *edge = kEdgeTop;
    // Codes 2 to 5 combine a side with the outside placement and are split here into an edge and a
    // placement. The record is rewritten with the result, so this must run once on a freshly read
    // record: the new number is a placement and no longer one of these codes.
    switch (record->position) {
    case 2: *edge = kEdgeTop; record->position = kShowValueOutside; break;
    case 3: *edge = kEdgeBottom; record->position = kShowValueOutside; break;
    case 4: *edge = kEdgeLeft; record->position = kShowValueOutside; break;
    case 5: *edge = kEdgeRight; record->position = kShowValueOutside; break;
    case 6: *edge = kEdgeTop; record->position = kShowValueCentred; break;
    case 20: *edge = kEdgePoint; record->position = kShowValueFloating; break;
    default: break;
    }
}

OSErr InitShowValueSymbolElement(SymbolPassRec* pass)
{
    const bool floating = pass->edge == kEdgePoint;
    const int16_t index = NewChartElement(floating ? kDrawingTypeValueLabel : kDrawingTypeLabel);
    // A negative index means that no element was made, and it is refused before anything is stored
    // in the pass.
    if (index < 0)
        return kChartErrNoMemory;
    if (floating)
        ElementAt(theEHH, index)->partId = -1;
    pass->element = index;
    return noErr;
}

OSErr CalcShowValueSymbolRect(SymbolPassRec* pass)
{
    // Cleared first because MakeShowValueString leaves the text alone for a content outside 1 to
    // 11.
    pass->text[0] = 0;
    const int16_t label = pass->element;
    if (CalcSymbolRect(pass) == 1) {
        // A clipped point leaves no element behind: it is taken out of the display list before its
        // slot is freed. The result 1 tells DoSymbolShowValue to skip the tagging.
        RemoveElement(theEHH, label);
        MakeFree(theEHH, label);
        return 1;
    }

    // Local copies are scaled by the axes' powers of ten, so the pass keeps its unscaled values.
    double x = pass->x, y = pass->y, z = 0, third = pass->cells[2].n.number;
    const bool sizeTypes = theChartType == kChartTypeXYZContourLine || theChartType == kChartTypeBubble;
    if (sizeTypes) {
        Pow10ByAxis(&third, &pass->axis5);
    } else {
        Pow10ByAxis(&x, &pass->axis3);
        Pow10ByAxis(&y, &pass->axis1);
        if (theChartType == kChartTypeIntensityScatter || theChartType == kChartTypePairedIntensityScatter) {
            z = third;
            Pow10ByAxis(&z, &pass->axis5);
        }
    }
    double first = 0, second = 0;
    // Without X data the label shows the value coordinate alone, which is x when the axes are
    // switched. With X data, the size types show their third cell and the rest show x and y.
    if (!(theGeneral.flags & kGeneralFlagHasX)) {
        first = pass->switched ? x : y;
        second = z;
    } else if (sizeTypes) {
        first = third;
    } else {
        first = x;
        second = y;
    }
    MakeShowValueString(&first, &second, pass->text, &pass->pointLabels, &pass->chartLabels, pass->category,
                        pass->series, &z);

    ElementAt(theEHH, label)->defRect.right = 0;   // the wrap width: none
    SetTickLabelTextInfo(label, &pass->pointLabels.text, 0);
    if (OSErr err = AddChartLabel(theEHH, pass->text, label, theFirstTime))
        return err;
    // Cleared only after a label was added, so an early failure leaves the flag for the next
    // attempt.
    theFirstTime = 0;

    const ElementRec* e = ElementAt(theEHH, label);
    // Copied now, because the placement below may overwrite the element's origin with a label
    // corner.
    const LargePointRec point = e->origin;
    LargeRectRec reference{point.v, point.h, point.v, point.h};
    // A centred label would never fit the empty rectangle of a point and would be pushed outside.
    // The reference is therefore widened around the point by the label's full size plus 4 points
    // per side: h 1000 and w 2000 give 4048 by 6048.
    if (pass->chartLabels.position == kShowValueCentred) {
        int32_t w = e->defRect.right, h = e->defRect.bottom;
        // After a quarter turn the label covers its height across and its width down.
        if (pass->chartLabels.rotation == 2 || pass->chartLabels.rotation == 4)
            std::swap(w, h);
        reference = {Sat(int64_t(point.v) - h - kBoxSide), Sat(int64_t(point.h) - w - kBoxSide),
                     Sat(int64_t(point.v) + h + kBoxSide), Sat(int64_t(point.h) + w + kBoxSide)};
    }
    if (OSErr err = SetShowValue(label, &reference, pass->edge, &pass->chartLabels))
        return err;
    // The user's offset comes last, so the fit test sees the label where it was placed and a moved
    // label is not sent outside for having been moved.
    MoveText(label, LargePointRec{pass->pointLabels.vOffset, pass->pointLabels.hOffset});
    return noErr;
}

void DoShowValueSymbolElement(SymbolPassRec* pass)
{
    // The part number is stored negated. MoveToLast and MoveToFirst compare magnitudes, so they
    // find the label under either sign.
    SetChartInfo(pass->element, int16_t(-kPartShowValues45), pass->series, pass->category);
}

OSErr DoSymbolShowValue(SymbolPassRec* pass)
{
    if (OSErr err = InitShowValueSymbolElement(pass))
        return err;
    // Result 1 means a clipped point, not an error, and has to be sorted out before the general
    // error test.
    const OSErr err = CalcShowValueSymbolRect(pass);
    if (err == 1)
        return noErr;   // clipped: no label, nothing left behind
    if (err)
        return err;
    DoShowValueSymbolElement(pass);
    return noErr;
}

OSErr BuildBrokenValues(SymbolPassRec* pass)
{
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
        // The pass is filled from the outside in: the series, subseries and category numbers are
        // set before the calls that read them.
        pass->series = series;
        InitSymbolSeries(pass);
        if (!pass->seriesOK)
            continue;
        for (int16_t sub = 0; sub < pass->subSeriesCount; ++sub) {
            pass->subSeries = sub;
            for (int16_t category = 1; category <= theNumCategories; ++category) {
                // Asked at every point, so a long chart can be interrupted. The nonzero answer
                // travels up as the result.
                if (int16_t stop = Stop())
                    return stop;
                pass->category = category;
                InitSymbolCat(pass);
                // Position 1 means no label. It is tested again for each point, after
                // InitSymbolCat has prepared it.
                if (!pass->pointOK || pass->chartLabels.position == 1)
                    continue;
                if (OSErr err = DoSymbolShowValue(pass))
                    return err;
            }
        }
    }
    return noErr;
}

// Runs the labels over every segment pair of the chart, then clears a one-time bit in the
// chart-wide label record. That second step also happens when no labels are shown or the pass
// failed.
OSErr BuildValues(int16_t switched)
{
    SymbolPassRec pass{};
    if (OSErr err = InitSymbols(&pass))
        return err;
    OSErr status = noErr;
    if ((theGeneral.flags & kGeneralFlagShowValues) && pass.chartLabels.position != 1) {
        pass.switched = switched;
        const uint32_t clipWas = SaveAndSetClipFlag(&pass.axis1, &pass.axis3);
        status = ForEachSegmentPair(&pass, BuildBrokenValues);
        // The clip flag is cleared only when it was off before, so an outer user of the flag keeps
        // its setting. This also runs after a failed pass.
        if (!clipWas)
            theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    }
    ShowValuesRec chartWide{};
    const int16_t id = GetSymbolLabelsID();
    // Only a positive result counts as a failed read. Bit 0x4 is then dropped and stored back, so
    // the next build no longer finds it set.
    if (GetFormat(id, 0, 0, &chartWide, sizeof chartWide) <= 0 && (chartWide.flags & 0x4)) {
        chartWide.flags &= ~uint32_t(0x4);
        // An error from the label pass is kept in preference to one from this store.
        if (OSErr err = SetFormat(id, 0, 0, &chartWide, sizeof chartWide); err > 0 && status == noErr)
            status = err;
    }
    return status;
}

// ---- Wrap widths of box labels ------------------------------------------------------------------------

namespace {

constexpr int32_t kWrapMargin = 1024;   // 4 points kept free beside a wrapped label

int32_t LessMargin(int64_t width)
{
    // A width of 5000 leaves 3976. At 1024 or less the result is 0, which stands for no wrapping.
    return width <= kWrapMargin ? 0 : Sat(width - kWrapMargin);
}

}  // namespace

void GetBoxWidth(const BoxBuildRec* record, int32_t* width)
{
    BoxSidesRec sides{1, record->placement.barGap, record->placement.categoryGap, 0, 65536, 0, 0, 0};
    GetBoxSides(&sides);
    int32_t start = 0, end = 0;
    // The bar's sides come back in 1/65536 of an axis unit, so 16384 is 0.25. Both are converted
    // to drawing coordinates and only their distance is kept, since a reversed axis swaps them.
    UserToLarge(sides.barStart / 65536.0, &start, &record->categoryAxis);
    UserToLarge(sides.barEnd / 65536.0, &end, &record->categoryAxis);
    *width = Sat(std::abs(int64_t(end) - start));
}

// Measures the bar along the value axis. The margin is already taken off here, whereas GetBoxWidth
// returns the full width.
void GetBoxLength(const BoxBuildRec* record, int32_t* length)
{
    const double a = record->horizontal ? record->user.right : record->user.top;
    const double b = record->horizontal ? record->user.left : record->user.bottom;
    int32_t la = 0, lb = 0;
    UserToLarge(a, &la, &record->valueAxis);
    UserToLarge(b, &lb, &record->valueAxis);
    *length = LessMargin(std::abs(int64_t(la) - lb));
}

void SetWrapWidth(BoxBuildRec* record)
{
    const ShowValuesRec& labels = record->chartLabels;
    const bool topOrBottom = record->labelSide == kEdgeTop || record->labelSide == kEdgeBottom;
    // In rotations 1 and 3 the text runs horizontally, so on upright bars it is the bar's width
    // that limits it.
    const bool flat = labels.rotation == 1 || labels.rotation == 3;
    int32_t width = 0;
    if (labels.position == kShowValueOutside) {
        // Outside the bar a label is limited only when its text runs across the bars and could
        // reach a neighbour. Otherwise it gets 0 and is not wrapped.
        if (!(topOrBottom && flat)) {
            record->wrapWidth = 0;
            return;
        }
        GetBoxWidth(record, &width);
        // An outside label may also use the gap beside its bar: width 4000 with a gap of 50
        // percent gives 6000, and 4976 after the margin.
        width = Sat(int64_t(double(width) * (record->placement.barGap + 100) / 100));
    } else if (topOrBottom && flat) {
        GetBoxWidth(record, &width);
    } else {
        // The text runs along the bar, so the bar's length is the limit. The early return keeps
        // the margin from being taken off twice.
        GetBoxLength(record, &record->wrapWidth);
        return;
    }
    record->wrapWidth = LessMargin(width);
}
