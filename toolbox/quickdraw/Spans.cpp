// Spans.cpp - shapes turned into spans: rectangles, ovals, rounded rectangles, arcs, polygons, regions and
// lines drawn with a rectangular pen.
//
// A pixel belongs to an oval, arc or polygon when its centre (x + 0.5, y + 0.5) lies inside; rectangles
// and regions cover exactly their pixels. Polygons are filled even-odd. A line covers the pen rectangle
// (width pnSize.h, height pnSize.v, hanging right of and below the point) at every point of the line
// from its start to its end, both included. Each builder appends spans sorted by row, then column,
// never overlapping.
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Lists past this many spans (12 bytes each) go back to the allocator rather than the pool.
constexpr size_t kKeptSpanCapacity = size_t{1} << 18;

thread_local std::vector<std::unique_ptr<SpanList>> tSpanPool;

}  // namespace

ScratchSpans::ScratchSpans()
{
    if (tSpanPool.empty()) {
        list_ = new SpanList;
    } else {
        list_ = tSpanPool.back().release();
        tSpanPool.pop_back();
    }
}

ScratchSpans::~ScratchSpans()
{
    if (list_->capacity() > kKeptSpanCapacity) {
        delete list_;
        return;
    }
    list_->clear();
    tSpanPool.emplace_back(list_);
}

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Columns [x1, x2) of row y of the oval inscribed in r (false when the row misses it).
bool OvalRow(const Rect& r, int32_t y, int32_t* x1, int32_t* x2)
{
    double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
    if (a <= 0 || b <= 0)
        return false;
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double dy = (y + 0.5 - cy) / b;
    if (dy <= -1.0 || dy >= 1.0)
        return false;
    double hw = a * std::sqrt(1.0 - dy * dy);
    *x1 = std::max<int32_t>(r.left, static_cast<int32_t>(std::ceil(cx - hw - 0.5)));
    *x2 = std::min<int32_t>(r.right, static_cast<int32_t>(std::floor(cx + hw - 0.5)) + 1);
    return *x1 < *x2;
}

RowLimit Clamp(RowLimit lim, int32_t top, int32_t bottom)
{
    return {std::max(lim.top, top), std::min(lim.bottom, bottom)};
}

}  // namespace

void RectSpans(const Rect& r, RowLimit lim, SpanList* out)
{
    if (r.right <= r.left)
        return;
    RowLimit rows = Clamp(lim, r.top, r.bottom);
    for (int32_t y = rows.top; y < rows.bottom; ++y)
        out->push_back({y, r.left, r.right});
}

void OvalSpans(const Rect& r, RowLimit lim, SpanList* out)
{
    RowLimit rows = Clamp(lim, r.top, r.bottom);
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        int32_t x1, x2;
        if (OvalRow(r, y, &x1, &x2))
            out->push_back({y, x1, x2});
    }
}

void RoundRectSpans(const Rect& r, int16_t ovalWidth, int16_t ovalHeight, RowLimit lim, SpanList* out)
{
    int32_t w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    int32_t ow = std::clamp<int32_t>(ovalWidth, 0, w), oh = std::clamp<int32_t>(ovalHeight, 0, h);
    if (ow < 2 || oh < 2) {
        RectSpans(r, lim, out);
        return;
    }
    Rect corner = {0, 0, static_cast<int16_t>(oh), static_cast<int16_t>(ow)};
    RowLimit rows = Clamp(lim, r.top, r.bottom);
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        int32_t fromTop = y - r.top, fromBottom = r.bottom - 1 - y;
        int32_t k = -1;
        if (fromTop * 2 < oh)
            k = fromTop;
        else if (fromBottom * 2 < oh)
            k = oh - 1 - fromBottom;
        if (k < 0) {
            out->push_back({y, r.left, r.right});
            continue;
        }
        int32_t x1, x2;
        if (!OvalRow(corner, k, &x1, &x2))
            continue;
        int32_t inset = std::min(x1, ow - x2);
        if (r.left + inset < r.right - inset)
            out->push_back({y, r.left + inset, r.right - inset});
    }
}

// The wedge of the oval (or of the band between `r` and `inner`) from startAngle through arcAngle.
static void ArcBandSpans(const Rect& r, const Rect* inner, int16_t startAngle, int16_t arcAngle, RowLimit lim,
                         SpanList* out)
{
    if (arcAngle == 0)
        return;
    int32_t start = startAngle, arc = arcAngle;
    if (arc < 0) {
        start += arc;
        arc = -arc;
    }
    bool full = arc >= 360;
    start = ((start % 360) + 360) % 360;
    double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    RowLimit rows = Clamp(lim, r.top, r.bottom);
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        int32_t x1, x2;
        if (!OvalRow(r, y, &x1, &x2))
            continue;
        int32_t ix1 = 0, ix2 = 0;
        bool hole = inner && OvalRow(*inner, y, &ix1, &ix2);
        // Only the limit's columns are walked: each pixel costs an angle, and a wide arc crossing a small
        // port would otherwise cost tens of thousands per row.
        x1 = std::max(x1, lim.left);
        x2 = std::min(x2, lim.right);
        int32_t runStart = -1;
        for (int32_t x = x1; x <= x2; ++x) {
            bool in = x < x2 && !(hole && x >= ix1 && x < ix2);
            if (in && !full) {
                // Angles are measured against the rect: 45 degrees passes through its corner.
                double nx = (x + 0.5 - cx) / a, ny = (y + 0.5 - cy) / b;
                double deg = std::atan2(nx, -ny) * kDegreesPerRadian;
                if (deg < 0)
                    deg += 360.0;
                double rel = deg - start;
                if (rel < 0)
                    rel += 360.0;
                in = rel < arc;
            }
            if (in && runStart < 0)
                runStart = x;
            if (!in && runStart >= 0) {
                out->push_back({y, runStart, x});
                runStart = -1;
            }
        }
    }
}

void ArcSpans(const Rect& r, int16_t startAngle, int16_t arcAngle, RowLimit lim, SpanList* out)
{
    ArcBandSpans(r, nullptr, startAngle, arcAngle, lim, out);
}

void ArcFrameSpans(const Rect& r, Point pen, int16_t startAngle, int16_t arcAngle, RowLimit lim, SpanList* out)
{
    Rect inner = r;
    InsetRect(&inner, pen.h, pen.v);
    ArcBandSpans(r, EmptyRect(&inner) ? nullptr : &inner, startAngle, arcAngle, lim, out);
}

namespace {

// Even-odd fill of the closed outline made of `count` edges; edge(i) gives the i-th as a pair of points.
template <typename EdgeAt>
void EvenOddSpans(int32_t count, EdgeAt edge, RowLimit lim, SpanList* out)
{
    int32_t top = INT32_MAX, bottom = INT32_MIN;
    for (int32_t i = 0; i < count; ++i) {
        auto [p, q] = edge(i);
        top = std::min<int32_t>({top, p.v, q.v});
        bottom = std::max<int32_t>({bottom, p.v, q.v});
    }
    RowLimit rows = Clamp(lim, top, bottom);
    std::vector<double> xs;
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (int32_t i = 0; i < count; ++i) {
            auto [p, q] = edge(i);
            if ((p.v <= yc && yc < q.v) || (q.v <= yc && yc < p.v))
                xs.push_back(p.h + (yc - p.v) * (q.h - p.h) / static_cast<double>(q.v - p.v));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int32_t x1 = static_cast<int32_t>(std::ceil(xs[k] - 0.5));
            int32_t x2 = static_cast<int32_t>(std::ceil(xs[k + 1] - 0.5));
            if (x1 < x2) {
                if (!out->empty() && out->back().y == y && out->back().x2 >= x1)
                    out->back().x2 = std::max(out->back().x2, x2);   // touching pairs merge
                else
                    out->push_back({y, x1, x2});
            }
        }
    }
}

}  // namespace

void PolygonSpans(const Point* pts, int32_t count, RowLimit lim, SpanList* out)
{
    if (count < 3)
        return;
    EvenOddSpans(
        count, [&](int32_t i) { return std::pair<Point, Point>(pts[i], pts[(i + 1) % count]); }, lim, out);
}

void EdgeSpans(const std::vector<std::pair<Point, Point>>& edges, RowLimit lim, SpanList* out)
{
    EvenOddSpans(
        static_cast<int32_t>(edges.size()), [&](int32_t i) { return edges[static_cast<size_t>(i)]; }, lim, out);
}

void RegionSpans(const pixman_region32_t* rgn, RowLimit lim, SpanList* out)
{
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(rgn), &n);
    for (int i = 0; i < n;) {
        int j = i;
        while (j < n && boxes[j].y1 == boxes[i].y1)
            ++j;
        RowLimit rows = Clamp(lim, boxes[i].y1, boxes[i].y2);
        for (int32_t y = rows.top; y < rows.bottom; ++y)
            for (int k = i; k < j; ++k)
                out->push_back({y, boxes[k].x1, boxes[k].x2});
        i = j;
    }
}

void LineSpans(Point from, Point to, Point penSize, RowLimit lim, SpanList* out)
{
    int32_t pw = penSize.h, ph = penSize.v;
    if (pw <= 0 || ph <= 0)
        return;
    int32_t x0 = from.h, y0 = from.v, x1 = to.h, y1 = to.v;
    // A line whose pen never reaches a row in the limit paints nothing: it is not walked (a dashed outline
    // far off the port is thousands of such segments).
    if (std::max(y0, y1) + ph <= lim.top || std::min(y0, y1) >= lim.bottom)
        return;
    // A level or upright line (a sheet's grid, drawn to the port's far edge) is the pen's rectangle swept
    // along it: the rows the walk below would give, made without walking its length.
    if (y0 == y1 || x0 == x1) {
        const int32_t left = std::min(x0, x1), right = std::max(x0, x1) + pw;
        const int32_t from = std::max(std::min(y0, y1), lim.top), to = std::min(std::max(y0, y1) + ph, lim.bottom);
        for (int32_t y = from; y < to; ++y)
            out->push_back({y, left, right});
        return;
    }
    // First the leftmost and rightmost line point of each row the line passes through...
    int32_t top = std::min(y0, y1), lineRows = std::abs(y1 - y0) + 1;
    std::vector<int32_t> lo(lineRows, INT32_MAX), hi(lineRows, INT32_MIN);
    int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    while (true) {
        int32_t row = y0 - top;
        lo[row] = std::min(lo[row], x0);
        hi[row] = std::max(hi[row], x0);
        if (x0 == x1 && y0 == y1)
            break;
        int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    // ...then each output row takes the extremes over the line rows whose pen rectangles reach it: the
    // window of the ph line rows ending at it (sliding minimum and maximum, linear in the rows).
    int32_t outRows = lineRows + ph - 1;
    std::vector<int32_t> minQ, maxQ;   // line-row indexes, as monotonic deques
    size_t minHead = 0, maxHead = 0;
    for (int32_t r = 0; r < outRows; ++r) {
        if (r < lineRows) {
            while (minQ.size() > minHead && lo[minQ.back()] >= lo[r])
                minQ.pop_back();
            minQ.push_back(r);
            while (maxQ.size() > maxHead && hi[maxQ.back()] <= hi[r])
                maxQ.pop_back();
            maxQ.push_back(r);
        }
        while (minHead < minQ.size() && minQ[minHead] <= r - ph)
            ++minHead;
        while (maxHead < maxQ.size() && maxQ[maxHead] <= r - ph)
            ++maxHead;
        int32_t y = top + r;
        if (y < lim.top || y >= lim.bottom || minHead >= minQ.size())
            continue;
        out->push_back({y, lo[minQ[minHead]], hi[maxQ[maxHead]] + pw});
    }
}

void SubtractSpans(const SpanList& a, const SpanList& b, SpanList* out)
{
    size_t j = 0;
    for (const Span& s : a) {
        while (j < b.size() && (b[j].y < s.y || (b[j].y == s.y && b[j].x2 <= s.x1)))
            ++j;
        int32_t x = s.x1;
        for (size_t k = j; k < b.size() && b[k].y == s.y && b[k].x1 < s.x2; ++k) {
            if (b[k].x1 > x)
                out->push_back({s.y, x, b[k].x1});
            x = std::max(x, b[k].x2);
        }
        if (x < s.x2)
            out->push_back({s.y, x, s.x2});
    }
}

void SpansToRegion(const SpanList& spans, pixman_region32_t* out)
{
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(spans.size());
    for (const Span& s : spans)
        if (s.x1 < s.x2)
            boxes.push_back({s.x1, s.y, s.x2, s.y + 1});
    pixman_region32_init_rects(out, boxes.data(), static_cast<int>(boxes.size()));
}
