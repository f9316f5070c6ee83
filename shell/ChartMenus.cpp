// ChartMenus.cpp - the selected chart's block and the axis lookup.
#include "shell/ChartMenus.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

ChartStuffRec* ChartStuff = nullptr;
int16_t ChartID = 0;
int16_t OverlayType = 0;

void ChartMenuCheck()
{
    static ChartStuffRec block;   // 1,220 bytes: ChartStuff points here while a chart is selected
    ChartID = 0;
    OverlayType = 0;
    ChartStuff = nullptr;
    OtherInfoHandle info = WindowOtherInfo(GetCurrentDocumentWindow());
    if (!info || (**info).selChartId <= 0)
        return;
    const ElementTableHandle table((**info).selChartTable);
    const int16_t index = (**info).selChartElem;
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return;
    const int16_t type = ElementAt(table, index)->type;
    if (type != kDrawingTypeChart && type != kDrawingTypeChart3D)
        return;
    const int16_t chartId = (**info).selChartId;
    if (!GetChartStuff(&block, chartId))
        return;
    ChartID = chartId;
    ChartStuff = &block;
    OverlayInfoRec overlay{};
    if (SetFormatGlobals(chartId) == noErr && GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) == 0)
        OverlayType = overlay.overlayType;
}

int16_t FindAxis(int16_t kind, int16_t second)
{
    if (!ChartStuff)
        return 0;
    static constexpr int16_t kFirstAxes[] = {1, 3, 5};
    static constexpr int16_t kSecondAxes[] = {2, 4};
    const int16_t* axes = second ? kSecondAxes : kFirstAxes;
    const int count = second ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        if (int16_t(ChartStuff->axes[axes[i]].flags & (kAxisFlagValue | kAxisFlagSeries)) == kind)
            return axes[i];
    }
    return 0;
}

// Menu commands not built yet (see the header).
int16_t OverlayCheck(MenuRef, uint32_t) { return 0; }
int16_t ChartMenuShell(uint32_t) { return 0; }
int16_t AxisItemCheck(MenuRef, uint32_t) { return 0; }
int16_t SpecialLabelCheck(MenuRef, uint32_t) { return 0; }
int16_t SpecialGridCheck(MenuRef, uint32_t) { return 0; }
int16_t ChartOptionsCheck(MenuRef, uint32_t) { return 0; }
int16_t DepthItemCheck(MenuRef, uint32_t) { return 0; }
int16_t LegendItemCheck(MenuRef, uint32_t) { return 0; }
int16_t ShowValuesCheck(MenuRef, uint32_t) { return 0; }
int16_t SymbolCheck(MenuRef, uint32_t) { return 0; }
int16_t CurveFitCheck(MenuRef, uint32_t) { return 0; }
int16_t ErrorBarCheck(MenuRef, uint32_t) { return 0; }
int16_t View3DItemCheck(MenuRef, uint32_t) { return 0; }

int16_t HandleAxisSubMenu(int16_t) { return 0; }
int16_t HandleGridSubMenu(int16_t) { return 0; }
int16_t HandleLabelSubMenu(int16_t) { return 0; }
