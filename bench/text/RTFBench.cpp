// RTFBench.cpp - RTF written and read, the reference text (10,000 words in 200 runs of bold, italic, sizes,
// super- and subscripts, colours and tabs) as a user's text box holds it. Each figure is RTF bytes per second
// (the "bytes_per_second" counter); the floor is 20 MB/s each way.
//
// WriteFromRecordRuns: the RTF a styled text record becomes before it is first edited (every character a
// "\u" escape). ReadRecordRTF: that RTF read into attributed text. WriteAttributed and ReadAttributed: our
// writer over the attributed text read, and its output read again (the editor's way round).
//
// PDFOfRTF and its peer PangoPDFOfSameAttributes: the text element's PDF of that RTF in a box one column
// wide (RTF read, laid out paragraph by paragraph, drawn to a Cairo PDF surface), beside one Pango layout of
// the same attributes, made beforehand, drawn to a PDF surface of the same size (the ceiling is 1.3 times
// the peer).
#include "text/richtext/AttributedText.h"
#include "text/richtext/RichText.h"
#include "toolbox/fonts/TextPango.h"
#include "toolbox/memory/Handles.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>

#include "drawing/core/color/ColorEntries.h"
#include "tests/support/ReferenceText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Fixture {
    reference_text::ReferenceText text = reference_text::Make();
    std::vector<FmtRecord> runs;
    std::vector<ColorEntryRec> colors;
    RTFDocumentInfo info;
    std::string recordRTF;
    AttributedText attributed;
    std::string attributedRTF;

    Fixture()
    {
        runs = text.runs;
        FmtRecord closing = runs.back();
        closing.start = int32_t(text.bytes.size());
        runs.push_back(closing);
        for (int i = 0; i < 122; i++)
            colors.push_back(ColorEntryRec{int16_t(i * 80), int16_t(10000 - i * 80), int16_t(i * 37 % 10000), 0,
                                           0, 0, 0, 0});
        info = {colors.data(), int16_t(colors.size()), [](int16_t) { return std::string("Helvetica"); }};
        recordRTF = Write();
        std::string error;
        ReadRTF(reinterpret_cast<const uint8_t*>(recordRTF.data()), recordRTF.size(), &attributed, &error);
        attributedRTF = WriteRTF(attributed);
    }

    std::string Write() const
    {
        return RTFFromRuns(text.bytes.data(), int32_t(text.bytes.size()), runs.data(), int(runs.size()), info);
    }
};

const Fixture& F()
{
    static const Fixture f;
    return f;
}

void Read(benchmark::State& state, const std::string& rtf)
{
    for (auto _ : state) {
        AttributedText t;
        std::string error;
        benchmark::DoNotOptimize(ReadRTF(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size(), &t, &error));
        benchmark::DoNotOptimize(t.text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
}

void WriteFromRecordRuns(benchmark::State& state)
{
    for (auto _ : state) {
        std::string rtf = F().Write();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(F().recordRTF.size()));
    state.counters["runs"] = double(F().runs.size() - 1);
    state.counters["rtf_bytes"] = double(F().recordRTF.size());
}
BENCHMARK(WriteFromRecordRuns)->Unit(benchmark::kMillisecond);

void ReadRecordRTF(benchmark::State& state) { Read(state, F().recordRTF); }
BENCHMARK(ReadRecordRTF)->Unit(benchmark::kMillisecond);

void WriteAttributed(benchmark::State& state)
{
    for (auto _ : state) {
        std::string rtf = WriteRTF(F().attributed);
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(F().attributedRTF.size()));
    state.counters["rtf_bytes"] = double(F().attributedRTF.size());
}
BENCHMARK(WriteAttributed)->Unit(benchmark::kMillisecond);

void ReadAttributed(benchmark::State& state) { Read(state, F().attributedRTF); }
BENCHMARK(ReadAttributed)->Unit(benchmark::kMillisecond);

constexpr double kColumnWidth = 470;

double ColumnHeight()
{
    static const double height = std::min(RichTextLayout(F().attributed, kColumnWidth).Height() + 2, 32000.0);
    return height;
}

void PDFOfRTF(benchmark::State& state)
{
    Handle rtf = NewHandle(Size(F().attributedRTF.size() + 1));
    std::memcpy(*rtf, F().attributedRTF.data(), F().attributedRTF.size());
    (*rtf)[F().attributedRTF.size()] = 0;
    const Point size{int16_t(ColumnHeight()), int16_t(kColumnWidth)};
    size_t pdfBytes = 0;
    for (auto _ : state) {
        Handle pdf = GetPDFDataForRTF(rtf, size);
        pdfBytes = pdf ? size_t(GetHandleSize(pdf)) : 0;
        DisposeHandle(pdf);
    }
    DisposeHandle(rtf);
    state.counters["pdf_bytes"] = double(pdfBytes);
    state.counters["height"] = ColumnHeight();
}
BENCHMARK(PDFOfRTF)->Unit(benchmark::kMillisecond);

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void PangoPDFOfSameAttributes(benchmark::State& state)
{
    const AttributedText& t = F().attributed;
    Utf8Text utf8 = ToUtf8(reinterpret_cast<const UniChar*>(t.text.data()), t.text.size());
    PangoAttrList* attributes = NewRichAttributes(t, 0, uint32_t(t.text.size()), utf8.offsets);
    size_t pdfBytes = 0;
    for (auto _ : state) {
        std::string bytes;
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &bytes, kColumnWidth - 1,
                                                                       ColumnHeight() - 1);
        cairo_t* cr = cairo_create(surface);
        PangoLayout* layout = pango_layout_new(SharedPangoContext());
        pango_layout_set_text(layout, utf8.bytes.data(), int(utf8.bytes.size()));
        pango_layout_set_attributes(layout, attributes);
        pango_layout_set_width(layout, int(kColumnWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        cairo_translate(cr, -1, -1);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        pdfBytes = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    pango_attr_list_unref(attributes);
    state.counters["pdf_bytes"] = double(pdfBytes);
}
BENCHMARK(PangoPDFOfSameAttributes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
