// DoubleClicks.cpp - which option dialog a double-clicked chart part opens (see the header).
#include "chart/objects/parts/DoubleClicks.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "document/notebook/Undo.h"
#include "drawing/elements/DrawUndo.h"
#include "shell/ChartMenus.h"
#include "shell/preferences/Preferences.h"

#include <cstdlib>

namespace {

// Turns a double click on a chart part into the option dialog for that part. DoubleClickedPiece
// checks the preference, the chart and the index, publishes the clicked part in
// ClickedOnChartInfo, and lets HasDialog decide whether the part is handled at all. RunDialog then
// picks the dialog from the part number and, for axes, from the axis kind and chart type. An undo
// is recorded before the dialog opens, and the dialog's answer decides between redrawing the chart
// and closing that undo. The part id in ClickedOnChartInfo goes back to 0 on each way out once it
// has been set.
constexpr int16_t kChartArrowPart = 272;

// The axes are numbered 1 to 6, so a series number outside that range, or no loaded chart, gives
// 0. RunDialog treats 0 like a category axis.
int16_t AxisKind(int16_t axis)
{
    if (!ChartStuff || axis < 1 || axis > 6)
        return 0;
    return int16_t(ChartStuff->axes[axis].flags & (kAxisFlagValue | kAxisFlagSeries));
}

// 1 when the series number is odd (a negative odd number counts as even).
int16_t Odd(int16_t series) { return series % 2 == 1 ? 1 : 0; }

// The dialog of part p (positive, one that HasDialog lists) for the clicked element: its answer.
int16_t RunDialog(DocWindow window, int16_t p, int16_t series, int16_t chartId, int16_t chartType, bool threeD,
                  int16_t overlay)
{
    // A 0 returned here without opening a dialog looks to the caller like a dialog that changed
    // nothing: the undo is closed, yet the double click still counts as taken.
    switch (p) {
    case kPartAxis: {
        if (chartType == kChartTypeSpider)
            return ValueAxisDialog(series, 1, window, 0);
        const int16_t kind = AxisKind(series);
        if (kind == kAxisFlagValue)   // an RT vector chart's value axes have no dialog
            return chartType == kChartTypeRTVector ? 0 : ValueAxisDialog(series, Odd(series), window, 0);
        if (threeD)
            return CategorySeriesAxis3DDialog(series, kind == kAxisFlagSeries ? 3 : 2, window);
        return CategoryAxisDialog(series, Odd(series), window);
    }
    case 3: case 4: case 5: case 6:
        return chartType == kChartTypeRTVector ? 0 : ValueTicksGridsDialog(series, 0, window);
    case 21: case 39: case 64: case 65:
        return SymbolDialog(window, series, p, 0);
    case 38: case 40: case 46:
        return LegendOptionsDialog(0, window, 0);
    case 42:
        return threeD ? Labels3DDialog(window, chartId, series) : LabelOptionsDialog(0, series, window);
    case 43: case 44: case 69: case 130: case 242:
        return LabelOptionsDialog(0, series, window);
    case 45: case 70: case 222:
        return ShowValuesDialog(0, window, overlay);
    case 48: case 49: case 50: case 51: case 254: case 255:
        // Cleared before the dialog opens, whereas the other dialogs run while the clicked part id
        // is still set.
        ClickedOnChartInfo.partId = 0;
        return TicksGridsDialog3D(series, 0, window);
    case 58: case 59: case 120: case 121:
        return Labels3DDialog(window, chartId, series);
    case 103: case 104: case 111: case 112: case 113: case 114:
        return ErrorBarsDialog(0, window);
    case 129:
        return EventTickDialog(0, window);
    case 216: case 217: case 221:
        return SpiderLabelOptions(0, window);
    case 263: case 264:
        return TicksGridsDialog3D(3, 0, window);
    case 265: case 266:
        return TicksGridsDialog3D(1, 0, window);
    case 267: case 268:
        return TicksGridsDialog3D(5, 0, window);
    case 269: case 301:
        return Labels3DDialog(window, chartId, 3);
    case 270: case 302:
        return Labels3DDialog(window, chartId, 1);
    case 271: case 303:
        return Labels3DDialog(window, chartId, 5);
    case 318:
        return AxisBreakDialog(series, 0, 0, window);
    default:
        return 0;
    }
}

// This list has to agree with the cases of RunDialog. A part missing here never reaches its case;
// a part listed here without a case would take the double click and open nothing.
bool HasDialog(int16_t p)
{
    static constexpr int16_t kParts[] = {2,   3,   4,   5,   6,   21,  39,  64,  65,  38,  40,  46,  42,  43,
                                         44,  69,  130, 242, 45,  70,  222, 48,  49,  50,  51,  254, 255, 58,
                                         59,  120, 121, 103, 104, 111, 112, 113, 114, 129, 216, 217, 221, 263,
                                         264, 265, 266, 267, 268, 269, 301, 270, 302, 271, 303, 318};
    for (int16_t part : kParts)
        if (part == p)
            return true;
    return false;
}

}  // namespace

int16_t DoubleClickedPiece(DocWindow window, ElementTableHandle parts, int16_t index)
{
    const PrefsRec* prefs = currentPrefs ? *currentPrefs : nullptr;
    if (!prefs || !(prefs->optionFlags & kPrefsDoubleClickDialog))
        return 0;
    ChartMenuCheck();
    if (ChartID == 0 || !IsElementTable(parts) || index < 0 || index >= (*parts)->capacity)
        return 0;
    const ElementRec* e = ElementAt(parts, index);
    // Keeps the signed part id, while the dispatch below works on the absolute value in p.
    ClickedOnChartInfo = ChartInfoRec{e->partId, e->series, e->category};
    const int16_t series = e->series;
    const int16_t chartId = GetSelectedChart(window);
    const int16_t p = int16_t(std::abs(e->partId));
    const bool threeD = ChartStuff && (ChartStuff->general.flags & kGeneralFlag3D);
    const int16_t chartType = ChartStuff ? ChartStuff->general.chartType : int16_t(0);
    int16_t overlay = 0;
    OverlayInfoRec info{};
    // SetFormatGlobals comes first because GetFormat is given no chart id. With firstOverlaySeries
    // 3, series 2 leaves overlay 0 and series 3 makes it 1.
    if (SetFormatGlobals(chartId) == noErr && GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info) == 0
        && OverlayType != 0 && series >= info.firstOverlaySeries)
        overlay = 1;
    // Handled ahead of HasDialog, which does not list this part; no undo is recorded here.
    if (p == kChartArrowPart) {
        EditChartArrow(window, parts, index);
        ClickedOnChartInfo.partId = 0;
        return 1;
    }
    if (!HasDialog(p)) {
        ClickedOnChartInfo.partId = 0;
        return 0;
    }
    SaveDrawUndo(window, kUndoChartFormat);
    const int16_t answer = RunDialog(window, p, series, chartId, chartType, threeD, overlay);
    // Only an answer of exactly 1 redraws the chart.
    if (answer == 1)
        UShowTheChart(window, chartId, 1);
    else
        CommitUndo(window);
    ClickedOnChartInfo.partId = 0;
    return 1;
}
