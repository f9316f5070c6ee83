// QuickDrawBench.cpp - 100,000 short polylines filled and stroked into a 2000 x 2000 32-bit world through
// QuickDraw (PaintPoly + FramePoly), against the same drawing done with Cairo directly on a surface of
// the same size (fill + stroke, default antialiasing and without antialiasing). Target: QuickDraw at most
// 1.5 x Cairo's time.
#include "toolbox/quickdraw/QuickDraw.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <random>
#include <vector>

namespace {

// Times filling and framing one fixed set of polylines in an off-screen target, once through
// QuickDraw and twice through Cairo. Data() generates the points on first use, and the benchmarks
// fetch them before their loops. The QuickDraw benchmark turns them into polygon handles ahead of
// the timing, while CairoPolylines traces its paths inside the loop and gets the antialiasing mode
// from two thin wrappers. A target is created once per benchmark and drawn over again in each
// iteration.
constexpr int kCount = 100000;
constexpr int kPoints = 6;
constexpr int16_t kSide = 2000;

struct Polylines {
    // One flat array: polyline i takes the kPoints entries from i * kPoints, so polyline 2 starts
    // at index 12.
    std::vector<Point> points;   // kCount * kPoints
    Polylines()
    {
        std::mt19937 rng(42);
        // The largest coordinate is 1960 + 39 = 1999, so no point falls outside the 2000-pixel
        // square.
        std::uniform_int_distribution<int> origin(0, kSide - 40), step(0, 39);
        points.reserve(static_cast<size_t>(kCount) * kPoints);
        for (int i = 0; i < kCount; ++i) {
            int h = origin(rng), v = origin(rng);
            for (int k = 0; k < kPoints; ++k)
                points.push_back({static_cast<int16_t>(v + step(rng)), static_cast<int16_t>(h + step(rng))});
        }
    }
};

const Polylines& Data()
{
    static Polylines data;
    return data;
}

void BM_QuickDrawPolylines(benchmark::State& state)
{
    const Polylines& data = Data();
    Rect bounds = {0, 0, kSide, kSide};
    GWorldPtr world = nullptr;
    NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
    SetGWorld(world, nullptr);
    std::vector<PolyHandle> polys;
    for (int i = 0; i < kCount; ++i) {
        // 34 bytes here: 2 for polySize, 8 for polyBBox and 4 for each of the 6 points.
        PolyHandle p(NewHandle(10 + 4 * kPoints));
        (*p)->polySize = 10 + 4 * kPoints;
        (*p)->polyBBox = {0, 0, 0, 0};
        for (int k = 0; k < kPoints; ++k)
            (*p)->polyPoints[k] = data.points[static_cast<size_t>(i) * kPoints + k];
        polys.push_back(p);
    }
    // The same colour as in CairoPolylines on a 16-bit scale: 0x2000 / 0x10000 = 0.125, and
    // likewise 0.5 and 0.875.
    RGBColor fill = {0x2000, 0x8000, 0xE000}, stroke = {0, 0, 0};
    for (auto _ : state) {
        for (PolyHandle p : polys) {
            RGBForeColor(&fill);
            PaintPoly(p);
            RGBForeColor(&stroke);
            FramePoly(p);
        }
    }
    for (PolyHandle p : polys)
        KillPoly(p);
    SetGWorld(nullptr, nullptr);
    DisposeGWorld(world);
}

void CairoPolylines(benchmark::State& state, cairo_antialias_t antialias)
{
    const Polylines& data = Data();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, antialias);
    cairo_set_line_width(cr, 1.0);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            const Point* pts = &data.points[static_cast<size_t>(i) * kPoints];
            // The half-pixel shift centres lines on pixels: a vertical line at h = 10 covers 10 to
            // 11 instead of straddling two columns.
            cairo_move_to(cr, pts[0].h + 0.5, pts[0].v + 0.5);
            for (int k = 1; k < kPoints; ++k)
                cairo_line_to(cr, pts[k].h + 0.5, pts[k].v + 0.5);
            cairo_set_source_rgb(cr, 0.125, 0.5, 0.875);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_CairoPolylines(benchmark::State& state) { CairoPolylines(state, CAIRO_ANTIALIAS_DEFAULT); }
void BM_CairoPolylinesNoAntialias(benchmark::State& state) { CairoPolylines(state, CAIRO_ANTIALIAS_NONE); }

}  // namespace

BENCHMARK(BM_QuickDrawPolylines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CairoPolylines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CairoPolylinesNoAntialias)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
