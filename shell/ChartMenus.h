// ChartMenus.h - the chart-menu state of the selected chart and the axis lookup the chart code shares
// with the chart menus.
//
// | function / global | status                                            | built by                      |
// |-------------------|---------------------------------------------------|-------------------------------|
// | ChartStuff        | built (the block; nothing loads it yet but callers | application shell (chart-menu |
// |                   | that set it for the time of a call)               | commands: ChartMenuCheck)     |
// | FindAxis          | built                                             |                               |
// | ChartMenuCheck,   | least slice: loads ChartID, ChartStuff and        | application shell (chart      |
// | ChartID,          | OverlayType of the selected chart; the chart      | menus)                        |
// | OverlayType       | menu's items are not enabled or checked           |                               |
#pragma once

#include "toolbox/menus/Menus.h"

#include "chart/engine/FormatList.h"

// The selected chart's general record and axis records (slots 1-6; slot 0 empty), as GetChartStuff fills
// them; null when no chart is selected.
extern ChartStuffRec* ChartStuff;

// The number of the first axis of ChartStuff whose kind bits (axis flags AND 0xC: 0 category, 0x4 value,
// 0x8 series) equal kind, trying axes 2 then 4 when second is set, else 1, 3, 5; 0 when none matches or
// there is no block.
int16_t FindAxis(int16_t kind, int16_t second);

// The selected chart of the current document window: 0 when there is none or it is a placeholder chart or a
// multi-chart.
extern int16_t ChartID;
// The selected chart's overlay type (0: the chart has no overlay).
extern int16_t OverlayType;

// Loads ChartID, ChartStuff (the selected chart's general and axis records) and OverlayType for the selected
// chart of the current document window.
void ChartMenuCheck();

// ---- Menu commands not built yet -----------------------------------------------------------------------
// Least slices of the menu-command table's rows, until the chart-menu commands are built: each check
// answers 0, so its item is disabled (and the command refused with a beep if it comes anyway); each command
// does nothing and answers 0.
int16_t OverlayCheck(MenuRef menu, uint32_t command);
int16_t ChartMenuShell(uint32_t command);
int16_t AxisItemCheck(MenuRef menu, uint32_t command);
int16_t SpecialLabelCheck(MenuRef menu, uint32_t command);
int16_t SpecialGridCheck(MenuRef menu, uint32_t command);
int16_t ChartOptionsCheck(MenuRef menu, uint32_t command);
int16_t DepthItemCheck(MenuRef menu, uint32_t command);
int16_t LegendItemCheck(MenuRef menu, uint32_t command);
int16_t ShowValuesCheck(MenuRef menu, uint32_t command);
int16_t SymbolCheck(MenuRef menu, uint32_t command);
int16_t CurveFitCheck(MenuRef menu, uint32_t command);
int16_t ErrorBarCheck(MenuRef menu, uint32_t command);
int16_t View3DItemCheck(MenuRef menu, uint32_t command);

// Items of the axis, grid and label submenus. Least slices: nothing is done, 0.
int16_t HandleAxisSubMenu(int16_t item);
int16_t HandleGridSubMenu(int16_t item);
int16_t HandleLabelSubMenu(int16_t item);
