// ReferenceTextTest.cpp - the reference text (10,000 words, 200 runs in three families at 9 to 36 points, tables
// on the four kinds of tab stop) laid out at 300 points and checked against a second measuring path: Pango's own
// advances of each character in the installed faces, and the faces' own metrics. Every line fits its width and
// would not have fitted its next word, every height is its tallest byte's, the tables' columns stand on their
// stops; its first page is drawn and compared with the reference picture.
#include "text/TextEngine.h"

#include "drawing/core/DrawingSetup.h"
#include "tests/support/ReferenceText.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"

#include <pango/pangocairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr int32_t kWidth = 300 * 256;

// Character advances and line heights measured apart from the engine: one Pango layout per character, in the
// face the family numbers stand for (the metric-compatible Liberation families).
class IndependentMeasure {
public:
    IndependentMeasure()
    {
        context_ = reference_text::NewUnhintedContext();
        pango_context_set_round_glyph_positions(context_, FALSE);   // advances as the faces give them
        layout_ = pango_layout_new(context_);
    }
    ~IndependentMeasure()
    {
        g_object_unref(layout_);
        g_object_unref(context_);
    }

    // The advance of byte c (printable ASCII) in 1/256 point.
    int32_t Advance(const FmtRecord& run, uint8_t c)
    {
        const auto key = std::make_tuple(run.font, run.size, run.face & 3, c);
        if (auto it = advances_.find(key); it != advances_.end())
            return it->second;
        SetFont(run);
        const char s[2] = {char(c), 0};
        pango_layout_set_text(layout_, s, 1);
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        return advances_[key] = logical.width / 4;
    }
    // Ascent and full height (ascent + descent + leading, each rounded as QuickDraw rounds) in 1/256 point.
    std::pair<int32_t, int32_t> Heights(const FmtRecord& run)
    {
        const auto key = std::make_tuple(run.font, run.size, run.face & 3, uint8_t(0));
        if (auto it = heights_.find(key); it != heights_.end())
            return it->second;
        PangoFontDescription* desc = Description(run);
        PangoFontMetrics* m = pango_context_get_metrics(context_, desc, nullptr);
        pango_font_description_free(desc);
        const int ascent = (pango_font_metrics_get_ascent(m) + PANGO_SCALE - 1) / PANGO_SCALE;
        const int descent = (pango_font_metrics_get_descent(m) + PANGO_SCALE - 1) / PANGO_SCALE;
        const int height = pango_font_metrics_get_height(m) / PANGO_SCALE;
        pango_font_metrics_unref(m);
        return heights_[key] = {ascent * 256, std::max(height, ascent + descent) * 256};
    }

private:
    static PangoFontDescription* Description(const FmtRecord& run)
    {
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, run.font == kFontFamilyTimes       ? "Liberation Serif"
                                                : run.font == kFontFamilyHelvetica ? "Liberation Sans"
                                                                                   : "Liberation Mono");
        pango_font_description_set_size(desc, run.size * PANGO_SCALE);
        pango_font_description_set_weight(desc, (run.face & 1) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(desc, (run.face & 2) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        return desc;
    }
    void SetFont(const FmtRecord& run)
    {
        PangoFontDescription* desc = Description(run);
        pango_layout_set_font_description(layout_, desc);
        pango_font_description_free(desc);
    }

    PangoContext* context_;
    PangoLayout* layout_;
    std::map<std::tuple<int16_t, int16_t, int, uint8_t>, int32_t> advances_;
    std::map<std::tuple<int16_t, int16_t, int, uint8_t>, std::pair<int32_t, int32_t>> heights_;
};

struct Reference : ::testing::Test {
    // Made once for the suite: the text, its record laid out at 300 points and the second measure.
    static inline reference_text::ReferenceText text;
    static inline TXHandle record;
    static inline IndependentMeasure* measurePtr = nullptr;
    IndependentMeasure& measure = *measurePtr;

    static void SetUpTestSuite()
    {
        text = reference_text::Make();
        record = reference_text::MakeRecord(text, kWidth);
        measurePtr = new IndependentMeasure;
    }
    static void TearDownTestSuite()
    {
        TXDispose(record);
        delete measurePtr;
    }

    const FmtRecord& RunAt(int32_t offset) const
    {
        auto it = std::upper_bound(text.runs.begin(), text.runs.end(), offset,
                                   [](int32_t o, const FmtRecord& r) { return o < r.start; });
        return *(it - 1);
    }
    int32_t Advance(int32_t offset)
    {
        const uint8_t c = uint8_t(text.bytes[size_t(offset)]);
        return c == 13 ? 0 : measure.Advance(RunAt(offset), c);
    }
    int32_t LeftOf(int32_t offset) const
    {
        TXWorkRec* work = TXNewWork();
        work->tx = **record;
        TXCharPosRec at;
        TXCharToScreen(work, offset, &at);
        TXDisposeWork(work);
        return at.charRect.left;
    }
};

bool IsBreak(char c)
{
    return c == ' ' || c == '\r' || c == '-';
}

}  // namespace

TEST_F(Reference, EveryLineFitsItsWidthAndWouldNotHaveTakenTheNextWord)
{
    ASSERT_TRUE(record);
    const TXRec& r = **record;
    ASSERT_GT(r.lineCount, 800) << "the text makes a long document";
    const int32_t end = int32_t(text.bytes.size());   // the closing space, measured 0
    int checked = 0;
    for (int32_t i = 0; i < r.lineCount; ++i) {
        const int32_t s = TXLineAt(record, i).start, e = std::min(TXLineAt(record, i + 1).start, end);
        if (text.bytes.find('\t', size_t(s)) < size_t(e))
            continue;   // a table row: its columns are checked below
        int64_t x = 0;
        for (int32_t k = s; k < e; ++k) {
            x += Advance(k);
            if (k > s) {
                ASSERT_LT(x, kWidth) << "line " << i << " byte " << k;
            }
        }
        if (e >= end || text.bytes[size_t(e - 1)] == '\r')
            continue;
        ASSERT_TRUE(IsBreak(text.bytes[size_t(e - 1)])) << "line " << i << " ends after a break";
        // The next word and the break after it would have reached the width.
        bool reached = false;
        for (int32_t k = e; k < end && !reached; ++k) {
            x += Advance(k);
            reached = x >= kWidth;
            if (IsBreak(text.bytes[size_t(k)]))
                break;
        }
        EXPECT_TRUE(reached) << "line " << i << " could have taken the next word";
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

TEST_F(Reference, EveryLineIsAsHighAsItsTallestByteAndTheTotalAddsUp)
{
    const TXRec& r = **record;
    const int32_t end = int32_t(text.bytes.size());
    int64_t total = 0;
    for (int32_t i = 0; i < r.lineCount; ++i) {
        const int32_t s = TXLineAt(record, i).start, e = TXLineAt(record, i + 1).start;
        int32_t ascent = 0, height = 0, extra = 0;
        for (int32_t k = s; k < e; ++k) {
            if (k == end && k != s)
                continue;   // the closing space gives a line no height but its own
            const FmtRecord& run = RunAt(std::min(k, end - 1));
            auto [a, h] = measure.Heights(run);
            if (run.baseline > 0) {
                a += run.baseline;
                h += run.baseline;
            } else {
                extra = std::max<int32_t>(extra, -run.baseline);
            }
            ascent = std::max(ascent, a);
            height = std::max(height, h);
        }
        const int32_t want = std::max(height + extra, kTXDefaultMinLineHeight);
        ASSERT_EQ(TXLineAt(record, i).height, want) << "line " << i;
        ASSERT_EQ(TXLineAt(record, i).ascent, ascent) << "line " << i;
        total += want;
    }
    EXPECT_EQ(CalcTotalHeight(record), total);
}

TEST_F(Reference, TheTablesColumnsStandOnTheirStops)
{
    const TXRec& r = **record;
    int rows = 0;
    for (int32_t i = 0; i < r.lineCount; ++i) {
        const int32_t s = TXLineAt(record, i).start, e = TXLineAt(record, i + 1).start;
        const std::string line = text.bytes.substr(size_t(s), size_t(e - s));
        if (std::count(line.begin(), line.end(), '\t') != 4 || line.back() != '\r')
            continue;
        // Fields: a name at the margin, a word on the left stop, one centred on stop 1, one ending at stop 2, a
        // number whose point is on stop 3; checked where every column fits before the next stop.
        const size_t t0 = line.find('\t'), t1 = line.find('\t', t0 + 1), t2 = line.find('\t', t1 + 1),
                     t3 = line.find('\t', t2 + 1);
        auto width = [&](size_t from, size_t to) {
            int64_t w = 0;
            for (size_t k = from; k < to; ++k)
                w += Advance(s + int32_t(k));
            return w;
        };
        const int64_t name = width(0, t0), left = width(t0 + 1, t1), centred = width(t1 + 1, t2),
                      right = width(t2 + 1, t3);
        const size_t point = line.find('.', t3);
        const int64_t beforePoint = width(t3 + 1, point);
        const int32_t* stop = reference_text::kStops;
        if (name >= stop[0] || stop[0] + left >= stop[1] - centred / 2 || stop[1] + centred / 2 >= stop[2] - right
            || stop[2] >= stop[3] - beforePoint)
            continue;
        EXPECT_EQ(LeftOf(s), 0) << "line " << i;
        EXPECT_EQ(LeftOf(s + int32_t(t0) + 1), stop[0]) << "line " << i;
        EXPECT_EQ(LeftOf(s + int32_t(t1) + 1), stop[1] - centred / 2) << "line " << i;
        EXPECT_EQ(LeftOf(s + int32_t(t2) + 1), stop[2] - right) << "line " << i;
        EXPECT_EQ(LeftOf(s + int32_t(point)), stop[3]) << "line " << i;
        ++rows;
    }
    EXPECT_GT(rows, 30) << "a good share of the rows fit on their line";
}

// The first 420 points of the text, drawn as a window draws it, against the reference picture.
TEST_F(Reference, TheFirstPageDrawsAsTheReferencePicture)
{
    test_support::WindowFixture window(0, Rect{40, 40, 40 + 420, 40 + 310});
    TXHandle drawn = reference_text::MakeRecord(text, kWidth, window.window);
    ASSERT_TRUE(drawn);
    OffsetLRect(&(**drawn).destRect, 5 * 256, 0);
    OffsetLRect(&(**drawn).frameRect, 5 * 256, 0);
    (**drawn).flags |= kTXFlagSetUp;
    SetPort(window.Port());
    const Rect all = {0, 0, 420, 310};
    EraseRect(&all);
    const LargeRectRec updateWas = LUpdateRect;
    LUpdateRect = LargeRectRec{0, 0, 420 * 256, 310 * 256};
    TXDraw(drawn, &LUpdateRect);
    LUpdateRect = updateWas;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(render_support::ReadPort(window.window), "tests/text/golden/reference-text.png");
    EXPECT_TRUE(result.matches) << result.message;
    TXDispose(drawn);
}
