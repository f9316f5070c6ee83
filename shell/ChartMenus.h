// ChartMenus.h - the Chart menu's commands: the state of the selected chart every chart command reads, the
// enable rules and item texts of the menu, the three axis submenus rebuilt for each chart from per-type
// tables, and the chart option dialogs the commands and submenu items open.
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | ChartMenuCheck, ChartID, ChartStuff, OverlayType,    | built  |          |
// | AddAxis1, AddAxis2, SpiderAxis, DontRecalCharts      |        |          |
// | FindAxis, GetAxisKind, SwitchAxis, MenuToAxis,       | built  |          |
// | AddAxisCheck, AxTypes, AxVector                      |        |          |
// | BuildAxisOptionsMenus, the Check procedures          | built  |          |
// | ChartMenuShell, ChartMenuDispatch, DoOptionsDialogs, | built  |          |
// | HandleAxisSubMenu, HandleGridSubMenu,                |        |          |
// | HandleLabelSubMenu                                   |        |          |
//
// A chart option dialog answers a selector: 1 when it ended with OK and changed the chart, 0 when it ended
// without a change, and a larger value names a further dialog the user asked for from inside it, which then
// opens in turn. One drawing undo covers the dialogs of one command: a chain that ends with 1 rebuilds the
// chart and keeps the undo pending; any other end drops it.
#pragma once

#include "toolbox/menus/Menus.h"

#include "chart/engine/FormatList.h"

#include <cstdint>

// The selected chart's general record and axis records (slots 1-6; slot 0 empty), as GetChartStuff fills
// them; null when no chart is selected.
extern ChartStuffRec* ChartStuff;
// The selected chart of the current document window: 0 when there is none or it is a chart no longer linked
// to its data or a multi-chart.
extern int16_t ChartID;
// The selected chart's overlay type (0: the chart has no overlay).
extern int16_t OverlayType;
// The chart has its first (AddAxis1) or second (AddAxis2) added axis, the overlay's own value axes.
extern uint8_t AddAxis1;
extern uint8_t AddAxis2;
// The spider-chart axis (category) last chosen in the axis or grid submenu.
extern int16_t SpiderAxis;
// When non-zero the submenu handlers only answer the selector of the dialog and open nothing.
extern int16_t DontRecalCharts;

// The axis codes of each chart type's axis slots in menu order (slots 1-3 the chart's own axes, 4 and 5
// the added ones; 0 none), each also the index of the axis name in 'STR#' 1002; and the direction word of
// each slot (an index in 'STR#' 1002, 0 none). Rows for chart types 1-76.
extern const uint8_t AxTypes[76][5];
extern const uint8_t AxVector[76][5];
constexpr int16_t kAxisNameStrings = 1002;   // 'STR#': axis names, direction words, the prefix of added axes
constexpr int16_t kChartMenuStrings = 1500;  // 'STR#': items 7-10, the chart options and show values texts

// Loads ChartID, ChartStuff, OverlayType and the added-axis flags for the selected chart of the current
// document window. True when a chart is selected.
int16_t ChartMenuCheck();

// The number of the first axis of ChartStuff whose kind bits (axis flags AND 0xC: 0 category, 0x4 value,
// 0x8 series) equal kind, trying axes 2 then 4 when second is set, else 1, 3, 5; 0 when none matches or
// there is no block.
int16_t FindAxis(int16_t kind, int16_t second);
// The axis code an axis record of slot stands for: 0 when the axis is not in use; a value axis 1, or on an
// XY chart 4 or 5 (4 when slot is the overlay's added X axis); a series axis 3; a category axis 2.
int16_t GetAxisKind(const AxisRec* axis, int16_t slot, int16_t xy);
// Axis 1 and 3 exchanged on scatter-like charts whose axes are switched; any other axis as it is.
int16_t SwitchAxis(int16_t axis);
// The axis code of a submenu item of the selected chart, and whether it is an added (second) axis.
void MenuToAxis(int16_t item, int16_t* code, int16_t* second);
// Sets AddAxis1 and AddAxis2 from the selected chart's axis records.
void AddAxisCheck();

// Rebuilds the axis, grid and labels submenus (any of them may be null) for the selected chart. True when
// the axis menu got at least one item; no chart leaves the menus as they are.
int16_t BuildAxisOptionsMenus(MenuRef axisMenu, MenuRef gridMenu, MenuRef labelsMenu);

// Whether the selected chart allows command by its type, overlay and flags, whether or not the command's
// dialog opens yet (the Checks below answer both).
int16_t ChartCommandAllowed(uint32_t command);

// The Chart menu's Check procedures (menu null: the check before a command; an item's text, key or submenu
// is then set in the whole menu bar).
int16_t OverlayCheck(MenuRef menu, uint32_t command);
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

// The Do of the dialog commands: the dialog of command for the selected chart. 0.
int16_t ChartMenuShell(uint32_t command);
// Opens the dialog a selector names for the selected chart: its answer (1 changed, 0 not, or the selector
// of a further dialog); 0 for an unknown selector.
int16_t ChartMenuDispatch(int16_t selector);
// The chart options dialog of the base chart (44, 45) or of the overlay (46).
int16_t DoOptionsDialogs(int16_t selector);

// Items of the axis, grid and labels submenus: the item's dialog, then 0; with DontRecalCharts set, the
// selector of that dialog, nothing opened. 0 when no chart is selected.
int16_t HandleAxisSubMenu(int16_t item);
int16_t HandleGridSubMenu(int16_t item);
int16_t HandleLabelSubMenu(int16_t item);
