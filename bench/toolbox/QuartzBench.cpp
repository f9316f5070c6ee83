// QuartzBench.cpp - 100,000 short polylines, each filled and stroked, through the 2D context into a
// 2000 x 2000 bitmap and into a PDF, beside the same drawing done with Cairo directly (an image surface
// and Cairo's PDF surface). The 2D context should stay within 1.5 times Cairo's time.
#include "toolbox/quartz/CGContext.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Times one picture through two libraries and two kinds of output, one benchmark per pairing.
// Polylines() builds the shapes once; DrawQuartz and DrawCairo send the same path, fill and stroke
// for each of them, and each benchmark gives them a fresh target per iteration. The PDF pair keeps
// no output but counts its bytes and reports them beside the time. Polylines() is called before
// each loop so that building the shapes stays out of the measured time.
constexpr int kPolylines = 100000;
constexpr int kPoints = 5;          // points per polyline
constexpr double kSide = 2000;      // pixels (bitmap) or points (PDF page)
constexpr double kStep = 20;        // largest step between points

struct Polyline {
    CGPoint p[kPoints];
    double r, g, b;
};

// The static is filled on the first call and then returned by reference, so both libraries draw
// identical shapes in the same order.
const std::vector<Polyline>& Polylines()
{
    static const std::vector<Polyline> lines = [] {
        // The fixed seed gives the same shapes on each run of one build, which keeps timings
        // comparable.
        std::mt19937 rng(20261216);
        std::uniform_real_distribution<double> pos(kStep, kSide - kStep), step(-kStep, kStep), unit(0, 1);
        std::vector<Polyline> v(kPolylines);
        for (Polyline& l : v) {
            // The margin covers one step only: a start at 1980 may reach 2060 after four steps of
            // up to 20.
            l.p[0] = {pos(rng), pos(rng)};
            for (int i = 1; i < kPoints; ++i)
                l.p[i] = {l.p[i - 1].x + step(rng), l.p[i - 1].y + step(rng)};
            l.r = unit(rng);
            l.g = unit(rng);
            l.b = unit(rng);
        }
        return v;
    }();
    return lines;
}

void DrawQuartz(CGContextRef c)
{
    // Quartz keeps separate stroke and fill colours, so black is set once here; Cairo has a single
    // source and has to switch it twice per shape.
    CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
    CGContextSetLineWidth(c, 1);
    for (const Polyline& l : Polylines()) {
        CGContextSetRGBFillColor(c, l.r, l.g, l.b, 1);
        CGContextMoveToPoint(c, l.p[0].x, l.p[0].y);
        for (int i = 1; i < kPoints; ++i)
            CGContextAddLineToPoint(c, l.p[i].x, l.p[i].y);
        CGContextClosePath(c);
        CGContextDrawPath(c, kCGPathFillStroke);
    }
}

void DrawCairo(cairo_t* cr)
{
    cairo_set_line_width(cr, 1);
    for (const Polyline& l : Polylines()) {
        cairo_move_to(cr, l.p[0].x, kSide - l.p[0].y);   // same picture: Quartz space is y up
        for (int i = 1; i < kPoints; ++i)
            cairo_line_to(cr, l.p[i].x, kSide - l.p[i].y);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, l.r, l.g, l.b);
        // Keeps the path for the stroke below, which then clears it; a plain fill would leave
        // nothing to stroke.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
    }
}

size_t CountBytes(void* info, const void*, size_t count)
{
    *static_cast<size_t*>(info) += count;
    return count;
}

cairo_status_t CountCairoBytes(void* closure, const unsigned char*, unsigned int length)
{
    *static_cast<size_t*>(closure) += length;
    return CAIRO_STATUS_SUCCESS;
}

void BM_QuartzBitmap(benchmark::State& state)
{
    Polylines();
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    for (auto _ : state) {
        CGContextRef c = CGBitmapContextCreate(nullptr, size_t(kSide), size_t(kSide), 8, 0, rgb,
                                               kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        DrawQuartz(c);
        CGContextFlush(c);
        CGContextRelease(c);
    }
    CGColorSpaceRelease(rgb);
}

void BM_CairoBitmap(benchmark::State& state)
{
    Polylines();
    for (auto _ : state) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kSide), int(kSide));
        cairo_t* cr = cairo_create(s);
        DrawCairo(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        cairo_surface_destroy(s);
    }
}

void BM_QuartzPDF(benchmark::State& state)
{
    Polylines();
    size_t bytes = 0;
    for (auto _ : state) {
        CGDataConsumerCallbacks cb = {CountBytes, nullptr};
        CGDataConsumerRef consumer = CGDataConsumerCreate(&bytes, &cb);
        CGRect box = CGRectMake(0, 0, kSide, kSide);
        CGContextRef c = CGPDFContextCreate(consumer, &box);
        // The context holds its own reference to the consumer, so this one can go now.
        CGDataConsumerRelease(consumer);
        CGContextBeginPage(c, nullptr);
        DrawQuartz(c);
        CGContextEndPage(c);
        CGContextRelease(c);
    }
    // bytes adds up over the whole run: 3 passes of 1000 bytes leave 3000, reported as 1000.
    state.counters["bytes"] = double(bytes) / double(state.iterations());
}

void BM_CairoPDF(benchmark::State& state)
{
    Polylines();
    size_t bytes = 0;
    for (auto _ : state) {
        cairo_surface_t* s = cairo_pdf_surface_create_for_stream(CountCairoBytes, &bytes, kSide, kSide);
        cairo_t* cr = cairo_create(s);
        DrawCairo(cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
        // Finishing writes the rest of the PDF through CountCairoBytes, so bytes is complete
        // before the counter is worked out.
        cairo_surface_finish(s);
        cairo_surface_destroy(s);
    }
    state.counters["bytes"] = double(bytes) / double(state.iterations());
}

BENCHMARK(BM_QuartzBitmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CairoBitmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QuartzPDF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CairoPDF)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
