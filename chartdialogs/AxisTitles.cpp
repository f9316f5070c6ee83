// AxisTitles.cpp - the kind of an axis and the title of an axis dialog.
#include "chartdialogs/AxisTitles.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/DialogDriver.h"

#include <memory>

namespace {

// Turns an axis into a number that picks the title of its dialog. FindTitleIndex reads the axis's
// record, lets FindAxisType reduce the flags to one kind, then tests the chart type from the
// special cases down to the plain value and category axes. Each case yields a Triple, from which
// Pick takes the member for the dialog kind. The tests return at the first match, so their order
// is part of the result.
struct Triple {
    int16_t ticks, labels, axis;   // the index for dialog kinds 1, 2 and 3
};

int16_t Pick(const Triple& t, int16_t kind)
{
    return kind == kAxisDialogTicksGrids ? t.ticks : kind == kAxisDialogLabels ? t.labels : kind == kAxisDialogAxis ? t.axis : 0;
}

bool Among(int16_t type, std::initializer_list<int16_t> types)
{
    for (int16_t t : types)
        if (t == type)
            return true;
    return false;
}

constexpr Triple kTernarySides[3] = {{102, 99, 10}, {103, 100, 10}, {104, 101, 10}};
// Per ternary arrangement 1-6: the side (index into kTernarySides) of axis 1, of axis 3, of any other axis.
constexpr int8_t kTernaryArrangement[6][3] = {{1, 2, 0}, {2, 0, 1}, {0, 1, 2}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};

// Switching the axes trades the titles of axis 1 with 3 and of axis 2 with 4: switched axis 1 gets
// 42, 48, 52, which is what axis 3 has unswitched. Axis 5 and the default are the same either way.
Triple XYTriple(int16_t axis, bool switched)
{
    switch (axis) {
    case 1: return switched ? Triple{42, 48, 52} : Triple{43, 49, 53};
    case 2: return switched ? Triple{61, 65, 9} : Triple{62, 66, 15};
    case 3: return switched ? Triple{43, 49, 53} : Triple{42, 48, 52};
    case 4: return switched ? Triple{62, 66, 15} : Triple{61, 65, 9};
    case 5: return Triple{56, 57, 58};
    default: return Triple{88, 89, 87};
    }
}

}  // namespace

int16_t FindAxisType(uint32_t flags)
{
    // The first flag found wins, so a record with both the series and the value flag is a series
    // axis. With none of the four flags it is a category axis.
    if (flags & kAxisFlagSeries)
        return kAxisKindSeries;
    if (flags & kAxisFlagRadial)
        return kAxisKindPolarRadius;
    if (flags & kAxisFlagAngular)
        return kAxisKindPolarAngle;
    if (flags & kAxisFlagValue)
        return kAxisKindValue;
    return kAxisKindCategory;
}

int16_t FindTitleIndex(int16_t axis, DocWindow window, int16_t kind)
{
    // Must come before the reads below, which take no chart argument and so work on whichever
    // chart is current.
    if (gl_currentLevel == kDialogLevelChart) {
        const int16_t chartId = GetSelectedChart(window);
        if (chartId == -1 || SetFormatGlobals(chartId) != noErr)
            return 0;
    }
    auto record = std::make_unique<AxisRec>();
    if (GetFormat(int16_t(-kPartAxis), axis, 0, record.get(), sizeof *record) > 0)
        return 0;
    const int16_t axisKind = FindAxisType(record->flags);
    const int16_t type = theChartType;
    const bool firstSide = axis == 1 || axis == 3 || axis == 5;

    if (type == kChartTypeSpider)
        return Pick(Triple{6, 0, 10}, kind);
    if (type == kChartTypeTernary || type == kChartTypeTernary2) {
        int16_t arrangement = 0;
        if (GetFormat(kPartTernaryOptions, 0, 0, &arrangement, sizeof arrangement) > 0)
            return 0;
        // Keeps arrangement - 1 inside the six rows of kTernaryArrangement; the initial 0 is
        // refused too.
        if (arrangement < 1 || arrangement > 6)
            return 0;
        // Arrangement 1 with axis 1 gives slot 0, side 1 and the triple 103, 100, 10, so the
        // labels dialog gets 100.
        const int slot = axis == 1 ? 0 : axis == 3 ? 1 : 2;
        return Pick(kTernarySides[kTernaryArrangement[arrangement - 1][slot]], kind);
    }
    if (Among(type, {33, 34, 35, 36})) {
        switch (axisKind) {
        case kAxisKindValue: return Pick(Triple{56, 57, 58}, kind);
        case kAxisKindSeries: return Pick(Triple{41, 47, 11}, kind);
        case kAxisKindCategory: return Pick(Triple{40, 46, 12}, kind);
        default: return 0;
        }
    }
    if (type == kChartTypeXYZContourLine || type == kChartTypeXYZContourFill)
        return Pick(axis == 1 ? Triple{43, 49, 53} : axis == 3 ? Triple{42, 48, 52} : Triple{56, 57, 58}, kind);
    if (Among(type, {16, 23, 25, 29}))
        return Pick(axis == 1 ? Triple{42, 48, 52} : axis == 3 ? Triple{43, 49, 53} : Triple{56, 57, 58}, kind);
    // Tested before the axis kind, so on a scatter chart the axis number and the switched flag
    // alone choose the triple.
    if (theGeneral.flags & kGeneralFlagScatter)
        return Pick(XYTriple(axis, (theGeneral.flags & kGeneralFlagAxesSwitched) != 0), kind);
    if (type == kChartTypePolar)
        return Pick(axisKind == kAxisKindPolarAngle ? Triple{45, 51, 54} : Triple{44, 50, 55}, kind);
    if (axisKind == kAxisKindSeries)
        return Pick(Triple{41, 47, 11}, kind);
    if (axisKind == kAxisKindValue) {
        if (axis == 5 && type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation)
            return Pick(Triple{143, 144, 142}, kind);
        return Pick(firstSide ? Triple{6, 37, 10} : Triple{38, 63, 7}, kind);
    }
    return Pick(firstSide ? Triple{40, 46, 12} : Triple{39, 64, 8}, kind);
}
