// ReferenceText.h - the styled text the text engine's reference picture, its independent layout check and its
// benchmarks use: words of English prose in paragraphs, every tenth paragraph a small table set with four tab
// stops (left, centred, right, decimal), and runs in three families at sizes 9 to 36 points, bold, italic,
// underlined, raised and lowered, in several colours. Deterministic: the same text on every run.
#pragma once

#include "text/TextEngine.h"
#include "toolbox/fonts/Fonts.h"

#include <pango/pangocairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace reference_text {

struct ReferenceText {
    std::string bytes;            // Mac Roman (ASCII), paragraphs ended by returns; no closing space
    std::vector<FmtRecord> runs;  // the runs, starts ascending from 0; the closing run not included
    std::string ruler;            // a RuleRecord and its four TabRecords
};

// The stops, from the left margin, in 1/256 point: left, centred, right, decimal.
inline constexpr int32_t kStops[4] = {60 * 256, 140 * 256, 215 * 256, 265 * 256};

// A Pango context in points (72 per inch) with unhinted metrics and outlines, for measuring and drawing the text
// apart from the engine; the caller unrefs it.
inline PangoContext* NewUnhintedContext()
{
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
    PangoContext* context = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

inline ReferenceText Make(int words = 10000, int runCount = 200)
{
    static const char* const kWords[] = {
        "the", "chart", "shows", "values", "of", "each", "series", "over", "time", "and", "a", "line", "joins",
        "them", "while", "labels", "name", "every", "axis", "with", "its", "units", "data", "from", "sheets",
        "measured", "in", "months", "quarters", "years", "growth", "rate", "per", "cent", "mean", "median",
        "standard", "deviation", "fitted", "curve", "points", "scatter", "bars", "columns", "stacked", "pie",
        "slices", "legend", "title", "page", "slide", "outline", "notes", "presentation", "audience", "results",
        "summary", "increase", "decrease", "forecast", "budget", "sales", "region", "north", "south", "east",
        "west", "total", "average", "sample",
    };
    constexpr int kWordCount = int(sizeof kWords / sizeof kWords[0]);
    uint32_t seed = 75;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    ReferenceText t;
    int paragraph = 0;
    for (int w = 0; w < words;) {
        if (paragraph % 10 == 9) {
            // A table: a name at the margin, a word on the left stop, a centred word, a right-aligned word and a
            // decimal number.
            for (int row = 0; row < 4; ++row, w += 5) {
                t.bytes += kWords[next(kWordCount)];
                t.bytes += '\t';
                t.bytes += kWords[next(kWordCount)];
                t.bytes += '\t';
                t.bytes += kWords[next(kWordCount)];
                t.bytes += '\t';
                t.bytes += kWords[next(kWordCount)];
                t.bytes += '\t';
                t.bytes += std::to_string(next(900) + 10) + "." + std::to_string(next(90) + 10);
                t.bytes += '\r';
            }
            ++paragraph;
            continue;
        }
        const int length = 40 + int(next(80));
        for (int i = 0; i < length && w < words; ++i, ++w) {
            std::string word = kWords[next(kWordCount)];
            if (i == 0)
                word[0] = char(word[0] - 32);
            t.bytes += word;
            const uint32_t mark = next(20);
            t.bytes += i + 1 == length ? "." : mark == 0 ? ", " : mark == 1 ? "-" : " ";
        }
        t.bytes += '\r';
        ++paragraph;
    }

    static const int16_t kFamilies[] = {kFontFamilyTimes, kFontFamilyHelvetica, kFontFamilyCourier};
    static const int16_t kSizes[] = {9, 10, 11, 12, 12, 12, 14, 18, 24, 36};
    static const uint8_t kFaces[] = {0, 0, 0x01, 0x02, 0x03, 0x04, 0};
    static const int16_t kColors[] = {1, 1, 1, 4, 5, 6, 7};
    const int32_t step = int32_t(t.bytes.size()) / runCount;
    for (int r = 0; r < runCount; ++r) {
        FmtRecord run{};
        run.start = r * step;
        run.font = kFamilies[next(3)];
        run.size = kSizes[next(10)];
        run.face = kFaces[next(7)];
        run.color = kColors[next(7)];
        run.shadow[0] = 1;
        if (r % 17 == 5) {
            run.scriptStyle = 1;
            run.baseline = int16_t(run.size * 128);
        } else if (r % 17 == 11) {
            run.scriptStyle = 2;
            run.baseline = int16_t(-run.size * 128);
        }
        t.runs.push_back(run);
    }

    RuleRecord head = TXDefaultRuler();
    head.tabCount = 4;
    t.ruler.assign(reinterpret_cast<const char*>(&head), sizeof head);
    for (int k = 0; k < 4; ++k) {
        const TabRecord stop{kStops[k], uint8_t(k), 0};
        t.ruler.append(reinterpret_cast<const char*>(&stop), sizeof stop);
    }
    return t;
}

// A record in window holding the reference text at width (1/256 point), its runs and its ruler, laid out.
inline TXHandle MakeRecord(const ReferenceText& t, int32_t width, DocWindow window = 0)
{
    const LargeRectRec r{0, 0, 0x7FFF0000, width};
    const LargeRectRec rects[2] = {r, r};
    TXHandle record = TXNew(window, rects, &t.runs.front(), reinterpret_cast<const RuleRecord*>(t.ruler.data()));
    if (!record)
        return record;
    // The runs first (TXSet with a negative length keeps them), then the text.
    Handle runs = (**record).hFormats;
    std::vector<FmtRecord> all = t.runs;
    FmtRecord closing = all.back();
    closing.start = int32_t(t.bytes.size()) + 1;
    all.push_back(closing);
    SetHandleSize(runs, Size(sizeof(FmtRecord) * all.size()));
    std::memcpy(*runs, all.data(), sizeof(FmtRecord) * all.size());
    (**record).formatCount = int16_t(all.size());
    if (!TXSet(record, t.bytes.data(), -int32_t(t.bytes.size()))) {
        TXDispose(record);
        return TXHandle();
    }
    return record;
}

}  // namespace reference_text
