// ChartCommands.h - menu commands of the new chart, change chart type, linked table chart.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | PlotItemCheck, PlotItemFromMenu,           | built                                    |                   |
// | PlotItemDo                                 |                                          |                   |
// | ChartItemCheck, LinkTableCheck, LinkTableDo,| built                                    |                    |
// | ChangeChartDo, ApplyChartTemplate,          |                                          |                    |
// | Copy3dOptions, FixTimeLineAxisFormat        |                                          |                    |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/objects/PlotRecords.h"
#include "core/DocList.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

// 'CHTN', 'CHTG' and 'CHTA' are possible with a data sheet, a drawing page or a text sheet in front, no
// data append running and no chart being made from the menu; 'CHTA' (through the chart advisor) also needs
// a front sheet that is not a drawing page. Also the new-chart button's and toolbar item's check.
int16_t PlotItemCheck(MenuRef menu, uint32_t command);
// 'CHTA' makes the chart through the advisor, 'CHTG' through the gallery, each with the preference set for
// the call only; 'CHTN' as the preference says.
int16_t PlotItemFromMenu(uint32_t command);
// Makes a new chart of the selection (NewChart with the command); with a drawing page in front the chart
// lands on it; from a text sheet, the typing of the outline item being edited is stored first. 1.
int16_t PlotItemDo(uint32_t command);
// 'CHTP' and 'GTCD': a chart is selected that is neither an organisation chart nor a control x-bar or
// range chart.
int16_t ChartItemCheck(MenuRef menu, uint32_t command);
// 'CHTP': asks the chart-type chooser for another type or template and applies it (ApplyChartTemplate). 1.
int16_t ChangeChartDo(uint32_t command);
// Gives the window's selected chart the chosen type or template, with one undo step: a built-in type other
// than the chart's converts its format list; a template (or the chart's own type) replaces the format list
// by the template's, keeping the three-dimensional box's place (and, with keep, the rest of its view) and
// a time line's date axis. When a step fails the chart is put back as it was. 1.
int16_t ApplyChartTemplate(DocWindow window, const TemplateDesc* chosen, int16_t keep);
// The three-dimensional options when a template replaces a chart's format: the box's centre always comes
// from old; without viewOnly the whole old record does, except the first three of its six trailing values
// (offsets 120-131), which stay new's.
void Copy3dOptions(const Options3dRec* old, Options3dRec* fresh, int16_t viewOnly);
// A time line (old type 21) whose date axis (axis record 3) has flag 0x10000 gives the flag to the new
// list's axis record 3. The current format list is the same afterwards.
void FixTimeLineAxisFormat(int16_t oldType, Handle oldList, Handle newList);
// 'CRTT': the selected chart is of a type a table can show (bar, column, line, area, step, stacked, cake and
// floating stacked charts) and not linked to a table chart yet.
int16_t LinkTableCheck(MenuRef menu, uint32_t command);
// Makes a table chart of the selected chart's data beside it on the page; the two are linked (each
// element carries the link flag and the other's chart id), so that a rebuild of either rebuilds both. A
// failed build is shown (alert context 11) and leaves nothing behind; a build that gives an empty table
// makes nothing and says nothing. 1 unless an error was shown.
int16_t LinkTableDo(uint32_t command);
