// ChartLabelsBench.cpp - chart labels against measuring their texts with Pango alone.
//
// 10,000 tick labels as charts make them: number texts of the realistic sheet's values in the formats
// axes use (grouped thousands, one or two decimals, signed changes, small rates) and category names
// (dates, months and quarters, place and product names, some with accents). AddChartLabel strips the
// in-text codes, lays each text out through the toolbox text layout and stores its record in a chart table;
// PangoMeasure lays the same texts out with one Pango layout each and reads their extents. Both in
// 10-point Helvetica (the classic family's installed stand-in). A label should stay within 2x of Pango.
// perChart: labels per chart build (each build starts a new text list): 200 as a chart's axes have,
// 2,000 for every category of a long daily series labelled, 10,000 in one table, where storing the records
// in the keyed list grows with the list.
#include "bench/chart/RealisticSheet.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"
#include "toolbox/fonts/Fonts.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kLabels = 10000;
constexpr int8_t kPoints = 10;

std::string Grouped(long value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::vector<std::string> TickTexts()
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const kNames[] = {"North region", "Zürich", "São Paulo", "Montréal", "Kraków",
                                         "Widgets (large)", "Spare parts", "Online store", "Head office",
                                         "Total sales", "Gross margin", "Net change"};
    std::vector<std::string> texts;
    texts.reserve(kLabels);
    const auto values = RealisticValues(4, kLabels / 8);
    char buffer[64];
    for (const auto& row : values) {
        for (int16_t s = 0; s < 4; ++s) {
            const test_support::SheetCell& cell = row[size_t(s)];
            if (cell.kind != test_support::SheetCell::kNumber) {
                texts.emplace_back(cell.kind == test_support::SheetCell::kText ? cell.text : "0");
                continue;
            }
            switch (s) {
            case 0: std::snprintf(buffer, sizeof buffer, "%.2f", cell.number); break;
            case 1: std::snprintf(buffer, sizeof buffer, "%s", Grouped(long(cell.number)).c_str()); break;
            case 2: std::snprintf(buffer, sizeof buffer, "%.1f%%", cell.number * 100); break;
            default: std::snprintf(buffer, sizeof buffer, "%+.1f", cell.number); break;
            }
            texts.emplace_back(buffer);
        }
    }
    for (int i = 0; int(texts.size()) < kLabels; ++i) {
        switch (i % 4) {
        case 0: std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", 2019 + i / 336 % 7, i / 28 % 12 + 1, i % 28 + 1); break;
        case 1: std::snprintf(buffer, sizeof buffer, "%s %d", kMonths[i % 12], 2000 + i % 25); break;
        case 2: std::snprintf(buffer, sizeof buffer, "Q%d %d", i % 4 + 1, 2010 + i % 15); break;
        default: std::snprintf(buffer, sizeof buffer, "%s", kNames[i % 12]); break;
        }
        texts.emplace_back(buffer);
    }
    return texts;
}

void AddChartLabels(benchmark::State& state)
{
    const std::vector<std::string> texts = TickTexts();
    ElementTableHandle table;
    MakeNewElemTable(&table, 0);
    std::vector<int16_t> slots;
    for (int i = 0; i < kLabels; ++i) {
        const int16_t index = NewElement(DocWindow{}, table);
        if (index < 0) {
            state.SkipWithError("no slot");
            return;
        }
        ElementRec* e = ElementAt(table, index);
        e->type = kDrawingTypeLabel;
        e->attr.text.font = kFontFamilyHelvetica;
        e->attr.text.size = kPoints;
        e->attr.text.color = 1;
        slots.push_back(index);
    }
    // Each chart build starts its keys and its text list afresh.
    const int perChart = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            if (i % perChart == 0) {
                DisposeHandle((*table)->textList);
                (*table)->textList = nullptr;
                ResetLabelCounter(0);
            }
            // A builder's fresh slot: no wrap width.
            ElementAt(table, slots[size_t(i)])->defRect = LargeRectRec{};
            if (AddChartLabel(table, texts[size_t(i)], slots[size_t(i)], 0) != noErr)
                state.SkipWithError("a label was not stored");
        }
    }
    DisposeHandle((*table)->textList);
    state.SetItemsProcessed(state.iterations() * kLabels);
    DisposeHandle(table);
}
BENCHMARK(AddChartLabels)->Arg(200)->Arg(2000)->Arg(kLabels)->ArgName("perChart")->Unit(benchmark::kMillisecond);

void PangoMeasure(benchmark::State& state)
{
    const std::vector<std::string> texts = TickTexts();
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
    PangoContext* context = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    const std::string family = FontFamilyDrawingName(kFontFamilyHelvetica);
    PangoFontDescription* font = pango_font_description_from_string(family.c_str());
    pango_font_description_set_size(font, kPoints * PANGO_SCALE);
    int64_t total = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, text.data(), int(text.size()));
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            total += logical.width;
            g_object_unref(layout);
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kLabels);
    pango_font_description_free(font);
    g_object_unref(context);
}
BENCHMARK(PangoMeasure)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
