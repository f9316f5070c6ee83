// Tests of the colour ramps of contour and intensity bands and of symbol centring.
#include "chart/engine/ColourRamps.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/threed/Globals3d.h"
#include "core/SparseList.h"
#include "drawing/core/ElementTable.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/engine/ExceptionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using test_support::AxisChart;
using test_support::ExceptionChart;

constexpr int16_t kColumn = 2;
constexpr int16_t kContour = 68;
constexpr int16_t kSymbols = 21;
constexpr uint32_t kFillColor = 0x4;

// The build's tick list with an axis-5 array of these levels (and the Z axis spanning them).
struct BuildLevels {
    explicit BuildLevels(std::initializer_list<double> levels)
    {
        std::vector<uint8_t> bytes(2 + sizeof(TickEntryRec) * levels.size());
        const auto n = uint16_t(levels.size());
        std::memcpy(bytes.data(), &n, 2);
        size_t at = 2;
        for (double v : levels) {
            TickEntryRec tick{};
            tick.value.value = v;
            tick.kind = 1;
            std::memcpy(bytes.data() + at, &tick, sizeof tick);
            at += sizeof tick;
        }
        theTickList = NewListHandle(kListKindBS);
        EXPECT_EQ(SetListItem(theTickList, 0, 5, bytes.data(), int32_t(bytes.size())), noErr);
        AxisZ = AxisRec{};
        AxisZ.alpha.value = *levels.begin();
        AxisZ.omega.value = *(levels.end() - 1);
    }
    ~BuildLevels()
    {
        DisposeHandle(theTickList);
        theTickList = nullptr;
        AxisZ = AxisRec{};
    }
};

TEST(ColourRamps, TickIndexIsTheLastLevelAtOrBelowTheValue)
{
    ExceptionChart chart(kColumn);
    EXPECT_EQ(GetTickIndex(5.0), 1) << "no axis-5 tick list";

    BuildLevels levels({10, 20, 30, 40});
    struct Case {
        double value;
        int16_t want;
    };
    const Case cases[] = {
        {10.0, 0},  {10.0 * (1 - 1e-10), 0}, {9.99, -1}, {-1e9, -1}, {20.0, 1}, {20.0 * (1 - 1e-10), 1},
        {29.9, 1},  {40.0, 3},               {1e9, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTickIndex(c.value), c.want) << c.value;

    // The Z axis only speeds the search: a stale or empty one gives the same answers, a NaN no crash.
    AxisZ = AxisRec{};
    for (const Case& c : cases)
        EXPECT_EQ(GetTickIndex(c.value), c.want) << c.value << " without the Z axis";
    AxisZ.alpha.value = 100;
    AxisZ.omega.value = -5;
    for (const Case& c : cases)
        EXPECT_EQ(GetTickIndex(c.value), c.want) << c.value << " with a wrong Z axis";
    GetTickIndex(std::nan(""));
}

ContourRampRec TwoRuns(double split)
{
    ContourRampRec ramp{};
    ramp.flags = kRampTwoRuns;
    ramp.primaryFill = 11;
    ramp.primaryBack = 12;
    ramp.secondaryFill = 21;
    ramp.secondaryBack = 22;
    ramp.split.value = split;
    ramp.colourBelow = 3;
    ramp.colourAbove = 0x104;   // stored as 8 bits: 4
    return ramp;
}

TEST(ColourRamps, TwoRunsMeetAtTheSplitLevelAndTheOutsideBandsTakeTheirColours)
{
    ExceptionChart chart(kColumn);
    BuildLevels levels({0, 10, 20, 30, 40});   // n = 5; the split at the third level gives s = 3
    const ContourRampRec ramp = TwoRuns(20);
    RampStateRec state;

    GraphicElement below{};
    SetupRampFormat(kContour, &below, &ramp, 1, &state, 1);
    EXPECT_EQ(state.reload, 0);
    EXPECT_EQ(state.tickCount, 5);
    EXPECT_EQ(state.split, 3);
    EXPECT_EQ(below.fillColor, 3);
    EXPECT_EQ(below.fillBackColor, 3);
    EXPECT_EQ(below.fillFlags & 0x1, 0) << "no fractional fill outside the levels";
    EXPECT_EQ(below.fillPattern, 3) << "the default ramp graphic";

    struct Band {
        int16_t band;
        uint8_t fill, back, steps, step;
    };
    const Band bands[] = {
        {2, 21, 22, 1, 0},   // step 0 of the 1-step lower run
        {3, 21, 22, 1, 1},
        {4, 11, 12, 1, 0},   // step 0 of the upper run
        {5, 11, 12, 1, 1},
    };
    for (const Band& b : bands) {
        GraphicElement g{};
        SetupRampFormat(kContour, &g, &ramp, b.band, &state, 1);
        EXPECT_EQ(g.fillColor, b.fill) << b.band;
        EXPECT_EQ(g.fillBackColor, b.back) << b.band;
        EXPECT_EQ(g.shadeLevels, b.steps) << b.band;
        EXPECT_EQ(g.shadeLevel, b.step) << b.band;
        EXPECT_EQ(g.fillFlags & 0x1, 1) << b.band;
    }

    GraphicElement above{};
    SetupRampFormat(kContour, &above, &ramp, 6, &state, 1);
    EXPECT_EQ(above.fillColor, 4);
    EXPECT_EQ(above.fillBackColor, 4);

    // One run: the primary colours over all n - 1 inner bands.
    ContourRampRec one = ramp;
    one.flags = 0;
    RampStateRec fresh;
    GraphicElement g{};
    SetupRampFormat(kContour, &g, &one, 3, &fresh, 1);
    EXPECT_EQ(fresh.split, 0);
    EXPECT_EQ(g.fillColor, 11);
    EXPECT_EQ(g.shadeLevels, 4);
    EXPECT_EQ(g.shadeLevel, 2);
}

TEST(ColourRamps, ARangeExceptionOverridesTheRampAndASymbolExceptionReloadsTheState)
{
    ExceptionChart chart(kColumn);
    chart.SetTicks({0, 10, 20, 30});
    BuildLevels levels({0, 10, 20, 30});
    const ContourRampRec ramp = TwoRuns(10);
    for (int16_t part : {kContour, kSymbols}) {
        ElementRec band = ExceptionChart::Element(part, 2, 0);
        band.attr.graphic.fillColor = 9;
        band.attr.graphic.fillPattern = 3;
        ASSERT_EQ(ModRampFormat(ExceptionChart::kChartId, &band, kFillColor, 1, 1), -1);

        RampStateRec state;
        GraphicElement g{};
        SetupRampFormat(part, &g, &ramp, 2, &state, 1);
        EXPECT_EQ(g.fillColor, 9) << part;
        EXPECT_EQ(g.fillFlags & 0x1, 0) << part;
        EXPECT_EQ(state.reload, part == kSymbols ? -1 : 0) << part;
    }
}

TEST(ColourRamps, WithoutLevelsTheGraphicIsLeftAlone)
{
    ExceptionChart chart(kColumn);
    const ContourRampRec ramp = TwoRuns(10);
    RampStateRec state;
    GraphicElement g{};
    g.fillColor = 77;
    SetupRampFormat(kContour, &g, &ramp, 2, &state, 0);
    EXPECT_EQ(g.fillColor, 77);
    EXPECT_EQ(state.reload, 1) << "read again at the next band";
}

TEST(SymbolCentring, TheInkCentreOfAOneBitImageSkipsRowPadding)
{
    // 10 pixels wide in 2-byte rows: bits past column 10 are padding.
    uint8_t pixels[6][2] = {};
    pixels[2][0] = 0x10;   // row 2, column 4 (counted from 1)
    pixels[4][1] = 0x80;   // row 4, column 9
    pixels[5][1] = 0x08;   // row 5, column 13: padding for the right extent
    BitMap map = {reinterpret_cast<Ptr>(pixels), 2, {0, 0, 6, 10}};
    LargePointRec at = {-1, -1};
    ASSERT_EQ(GetOffsetPoint(&map, &at), 0);
    EXPECT_EQ(at.v, (2 + 5) * 128 + 128);
    EXPECT_EQ(at.h, (4 + 9) * 128 - 128);

    std::memset(pixels, 0, sizeof pixels);
    at = {-1, -1};
    EXPECT_EQ(GetOffsetPoint(&map, &at), 1);
    EXPECT_EQ(at.v, -1) << "point untouched";
}

TEST(SymbolCentring, ASymbolCharacterIsCentredOnItsInkAndASpaceHasNone)
{
    AxisChart chart;
    const int16_t index = NewElement(DocWindow{}, chart.table);
    ASSERT_GE(index, 0);
    ElementRec* e = ElementAt(chart.table, index);
    e->type = kDrawingTypeSymbol;
    e->attr.text.size = 24;
    auto setCharacter = [&](char c) { std::memcpy(reinterpret_cast<uint8_t*>(&e->attr.text) + 8, &c, 1); };

    setCharacter(' ');
    LargePointRec at = {-1, -1};
    EXPECT_EQ(GetSymbolOffset(index, &at), 1);
    EXPECT_EQ(at.v, -1);

    setCharacter('I');
    ASSERT_EQ(GetSymbolOffset(index, &at), 0);
    EXPECT_GT(at.v, 0);
    EXPECT_LT(at.v, 24 * 256 * 2);
    EXPECT_GT(at.h, 0);
    EXPECT_LT(at.h, 24 * 256);

    EXPECT_EQ(GetSymbolOffset(-1, &at), 2000) << "no such element";
}

}  // namespace
