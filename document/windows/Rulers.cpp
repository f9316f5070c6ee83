// Rulers.cpp - ruler and grid drawing, ruler units, snapping.
#include "document/windows/Rulers.h"

#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/MenuCommands.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/dialogs/RulersDialog.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

int16_t textHeight = 0;

// In RulerDigits.cpp (the text engine's header and this one's cannot meet in one file).
void DrawRulerText(const char* text, int16_t x, int16_t y, int16_t lineWidth);

namespace {

// One tick of a ruler's table: the tick is thickness / divisor pixels long; a major tick is drawn also while
// the page is zoomed out; step is the distance to the next tick. A divisor of 0 ends the table.
struct RulerTick {
    uint8_t divisor;
    uint8_t major;
    int16_t step;
};
constexpr RulerTick kInches[] = {{1, 1, 2304}, {4, 0, 2304}, {3, 1, 2304}, {4, 0, 2304}, {2, 1, 2304},
                                 {4, 0, 2304}, {3, 1, 2304}, {4, 0, 2304}, {0, 0, 0}};
constexpr RulerTick kCms[] = {{1, 1, 1451}, {3, 0, 1452}, {3, 0, 1451}, {3, 0, 1452}, {3, 0, 1451}, {0, 0, 0}};
constexpr RulerTick kPts[] = {{1, 1, 3072}, {3, 0, 3072}, {3, 0, 3072}, {2, 1, 3072},
                              {3, 0, 3072}, {3, 0, 3072}, {0, 0, 0}};
constexpr RulerTick kCiceros[] = {{1, 1, 3273}, {3, 0, 3274}, {3, 0, 3273}, {2, 1, 3274},
                                  {3, 0, 3273}, {3, 0, 3274}, {0, 0, 0}};

struct UnitsRow {
    int32_t interval;   // between two labels
    const RulerTick* ticks;
    int16_t multiplier; // the n-th label reads n x multiplier
};
// The cicero interval is 3 units longer than its table: every interval starts its ticks afresh.
constexpr UnitsRow kUnits[] = {
    {18432, kInches, 1}, {7257, kCms, 1}, {18432, kPts, 72}, {18432, kPts, 6}, {19644, kCiceros, 6}};
constexpr double kDivisors[] = {18432, 7257, 256, 3072, 3273.5};

const UnitsRow& Row(int16_t units) { return kUnits[std::clamp<int16_t>(units, 0, 4)]; }

// The state of one ruler drawing.
struct RulerDrawRec {
    int32_t v, h;            // the current labelled position
    int32_t interval;
    int16_t label;           // position / interval
    int16_t multiplier;
    Rect rect;               // the ruler, window coordinates
    const RulerTick* ticks;
    int16_t thickness;
    int16_t top;             // 1 the top ruler, 0 the left one
    int16_t skipMinor;       // zoomed out: major ticks only
    int16_t skipOddLabels;
    int32_t offset;          // added to h
};

int32_t Truncate(double d)
{
    if (std::isnan(d))
        return 0;
    return int32_t(std::clamp(std::trunc(d), -2147483648.0, 2147483647.0));
}

// The window coordinates of a pixel's centre in the default space of a context on a port with bounds port.
CGPoint PixelCentre(const Rect& port, int32_t x, int32_t y)
{
    return CGPointMake(x - port.left + 0.5, port.bottom - y - 0.5);
}

void Stroke(CGContextRef c, const Rect& port, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    CGContextBeginPath(c);
    const CGPoint a = PixelCentre(port, x0, y0), b = PixelCentre(port, x1, y1);
    CGContextMoveToPoint(c, a.x, a.y);
    CGContextAddLineToPoint(c, b.x, b.y);
    CGContextStrokePath(c);
}

void DrawTable(DocWindow window, CGContextRef c, const Rect& port, RulerDrawRec& r)
{
    int32_t v = r.v, h = r.h + r.offset;
    for (const RulerTick* t = r.ticks; t->divisor; ++t) {
        if (!r.skipMinor || t->major) {
            Point at{};
            LargeToLocal(window, v, h, &at);
            const int16_t length = int16_t(r.thickness / t->divisor);
            if (r.top)
                Stroke(c, port, at.h, r.rect.bottom - 1, at.h, r.rect.bottom - length);
            else
                Stroke(c, port, r.rect.right - 1, at.v, r.rect.right - length, at.v);
        }
        if (r.top)
            h += t->step;
        else
            v += t->step;
    }
}

void DrawDigit(DocWindow window, const RulerDrawRec& r)
{
    if (r.skipOddLabels && (r.label & 1))
        return;
    char text[25];
    std::snprintf(text, sizeof text, "%ld", long(r.label) * r.multiplier);
    Point at{};
    LargeToLocal(window, r.v, r.h + r.offset, &at);
    if (r.top)
        DrawRulerText(text, int16_t(at.h + 2), int16_t(r.rect.bottom - 4), 1000);
    else
        DrawRulerText(text, int16_t(r.rect.left + 1), int16_t(at.v + 9), 7);   // one digit a line
}

// One ruler: white, its ticks and labels interval by interval to the end of the update, a base line.
void DrawRuler(DocWindow window, RulerDrawRec& r)
{
    ClipRect(&r.rect);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    WStateHandle state = GetWindowState(window);
    CGContextRef c = state ? (**state).quartzContext : nullptr;
    if (c) {
        const Rect port = ShapePortBounds();
        CGContextSaveGState(c);
        const CGRect box = CGRectMake(r.rect.left - port.left, port.bottom - r.rect.bottom,
                                      r.rect.right - r.rect.left, r.rect.bottom - r.rect.top);
        CGContextClipToRect(c, box);
        CGContextSetRGBFillColor(c, 1, 1, 1, 1);
        CGContextFillRect(c, box);
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
        CGContextSetShouldAntialias(c, false);
        CGContextSetLineWidth(c, 0.3);
        if (r.top) {
            for (; r.h + r.offset <= LUpdateRect.right; r.h += r.interval) {
                r.label = int16_t(r.h / r.interval);
                DrawTable(window, c, port, r);
                DrawDigit(window, r);
            }
            Stroke(c, port, r.rect.left, r.rect.bottom - 1, r.rect.right, r.rect.bottom - 1);
        } else {
            for (; r.v <= LUpdateRect.bottom; r.v += r.interval) {
                r.label = int16_t(r.v / r.interval);
                DrawTable(window, c, port, r);
                DrawDigit(window, r);
            }
            Stroke(c, port, r.rect.right - 1, r.rect.top, r.rect.right - 1, r.rect.bottom);
        }
        CGContextSetShouldAntialias(c, true);
        CGContextRestoreGState(c);
    }
    DoneWithQuartzDrawing(window, prepared);
}

// A coordinate truncated down to a multiple of the interval.
int32_t ToInterval(int32_t x, int32_t interval) { return int32_t(x / interval) * interval; }

// One snapped coordinate: rounded with the integer half, divided by the double and multiplied back.
int32_t Snap(int32_t x, int32_t spacing, double real)
{
    if (!(real > 0) || spacing <= 0)
        return x;
    const int32_t half = spacing / 2;
    const int64_t t = x < 0 ? int64_t(x) - half : int64_t(x) + half;
    const double q = std::trunc(double(t) / real);
    return Truncate(q * double(Truncate(real)));
}

}   // namespace

bool WindowRuler(DocWindow window, RulerRec* out)
{
    *out = RulerRec{};
    WStateHandle state = GetWindowState(window);
    if (!state)
        return false;
    std::memcpy(out, &(**state).metric, sizeof *out);
    return true;
}

void SetWindowRuler(DocWindow window, const RulerRec& ruler)
{
    if (WStateHandle state = GetWindowState(window))
        std::memcpy(&(**state).metric, &ruler, sizeof ruler);
}

double LCSToRuler(int32_t length, int16_t units) { return length / kDivisors[std::clamp<int16_t>(units, 0, 4)]; }

int32_t RulerToLCS(double value, int16_t units)
{
    return Truncate(value * kDivisors[std::clamp<int16_t>(units, 0, 4)]);
}

void SetRuler(DocWindow window, int16_t show, int16_t redraw)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    (**state).labelHeight = show ? kRulerThickness : 0;
    (**state).labelWidth = show ? kRulerThickness : 0;
    if (!redraw)
        return;
    SetPortWindowPort(window);
    Rect r{};
    GetWindowPortBounds(window, &r);
    r.top = int16_t(r.top + (**state).topInset);
    EraseRect(&r);
    InvalWindowRect(window, &r);
    QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
}

void LargeToGrid(DocWindow window, LargePointRec* p)
{
    RulerRec ruler;
    if (!p || !WindowRuler(window, &ruler))
        return;
    if (ruler.flags & kSnapHorizontal)
        p->h = Snap(p->h, ruler.spacing.h, ruler.hSpacing);
    if (ruler.flags & kSnapVertical)
        p->v = Snap(p->v, ruler.spacing.v, ruler.vSpacing);
}

void UpdateGrids(DocWindow window)
{
    RulerRec ruler;
    if (!WindowRuler(window, &ruler) || !(ruler.flags & (kVerticalGridLines | kHorizontalGridLines)))
        return;
    SetupDrawing(window, 1);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    WStateHandle state = GetWindowState(window);
    CGContextRef c = state ? (**state).quartzContext : nullptr;
    const int32_t interval = Row(ruler.units).interval;
    const LargePointRec start = {ToInterval(LUpdateRect.top, interval), ToInterval(LUpdateRect.left, interval)};
    if (c) {
        Rect active{};
        GetActiveRect(window, &active, 0);
        const Rect port = ShapePortBounds();
        CGContextSaveGState(c);
        CGContextClipToRect(c, CGRectMake(active.left - port.left, port.bottom - active.bottom,
                                          active.right - active.left, active.bottom - active.top));
        CGContextSetRGBStrokeColor(c, 0.8, 0.8, 0.8, 1);
        CGContextSetShouldAntialias(c, false);
        CGContextSetLineWidth(c, 0.3);
        // Lines start at multiples of the double spacing and step by the integer one; a spacing under a
        // pixel's worth of large units would never end, so such a grid draws nothing.
        if ((ruler.flags & kVerticalGridLines) && ruler.spacing.h > 0 && ruler.hSpacing >= 1) {
            int64_t x = Truncate(std::trunc(start.h / ruler.hSpacing) * ruler.hSpacing);
            while (x < LUpdateRect.left)
                x += ruler.spacing.h;
            for (; x <= LUpdateRect.right; x += ruler.spacing.h) {
                Point at{};
                LargeToLocal(window, 0, int32_t(x), &at);
                Stroke(c, port, at.h, active.top, at.h, active.bottom);
            }
        }
        if ((ruler.flags & kHorizontalGridLines) && ruler.spacing.v > 0 && ruler.vSpacing >= 1) {
            int64_t y = Truncate(std::trunc(start.v / ruler.vSpacing) * ruler.vSpacing);
            while (y < LUpdateRect.top)
                y += ruler.spacing.v;
            for (; y <= LUpdateRect.bottom; y += ruler.spacing.v) {
                Point at{};
                LargeToLocal(window, int32_t(y), 0, &at);
                Stroke(c, port, active.left, at.v, active.right - 1, at.v);
            }
        }
        CGContextSetShouldAntialias(c, true);
        CGContextRestoreGState(c);
    }
    DoneWithQuartzDrawing(window, prepared);
    CleanupDrawing();
}

void UpdateRulers(DocWindow window, uint8_t top, uint8_t left)
{
    RulerRec ruler;
    if (!WindowRuler(window, &ruler) || !(ruler.flags & kRulersShown) || (!top && !left))
        return;
    SetupDrawing(window, 1);
    WStateHandle state = GetWindowState(window);
    const WStateRec s = **state;
    const bool split = QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, nullptr) != 0;
    const Rect a = s.activeRect;
    const Rect topRect = {s.topInset, int16_t(a.left - 1), int16_t(s.topInset + 16), a.right};
    // Unsplit, the left ruler starts level with the top ruler (its white also covers the corner where the two
    // meet), below the status strip; split, at the top ruler's bottom row.
    const Rect leftRect = split ? Rect{int16_t(a.top - 1), int16_t(a.left - s.labelWidth - s.leftInset), a.bottom,
                                       int16_t(a.left - s.labelWidth - s.leftInset + 16)}
                                : Rect{s.topInset, s.leftInset, a.bottom, int16_t(s.leftInset + s.labelWidth - 1)};
    const UnitsRow& row = Row(ruler.units);
    RulerDrawRec r{};
    r.v = ToInterval(LUpdateRect.top, row.interval);
    r.h = ToInterval(LUpdateRect.left, row.interval);
    r.interval = row.interval;
    r.multiplier = row.multiplier;
    r.ticks = row.ticks;
    r.skipMinor = r.skipOddLabels = s.scaleNum < s.scaleDen;

    TextFont(4);
    TextSize(9);
    FontInfo info{};
    GetFontInfo(&info);
    textHeight = int16_t(info.ascent + info.descent + info.leading - 1);
    NeedFullText = Recalcing = 1;
    ClipRect(&wideOpen);
    if (top) {
        RulerDrawRec t = r;
        t.rect = topRect;
        t.thickness = int16_t(topRect.bottom - topRect.top);
        t.top = 1;
        DrawRuler(window, t);
    }
    if (left) {
        RulerDrawRec l = r;
        l.rect = leftRect;
        l.thickness = int16_t(leftRect.right - leftRect.left);
        l.top = 0;
        DrawRuler(window, l);
    }
    AdjustOrigin(window, &a);
    CleanupDrawing();
    NeedFullText = Recalcing = 0;
}

int16_t RulerDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    RulerRec ruler{};
    if (!window || !WindowRuler(window, &ruler))
        return 0;
    if (!RulersGridsDialog(0, &ruler))
        return 0;
    SetWindowRuler(window, ruler);
    SetRuler(window, ruler.flags & kRulersShown, 1);
    UpdateStatusBox(window, kStatusUnits);
    return 1;
}
