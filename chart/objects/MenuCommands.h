// MenuCommands.h - menu commands of the chart objects: the chart-format dialog (1597), which gathers the
// Chart menu's axis, grid and labels submenus as three pop-ups, each choice opening that dialog at once,
// everything done in it one undo step.
//
// | function / global                                         | status |
// |-----------------------------------------------------------|--------|
// | SpecialHCheck, MultiMenuDo, FormatChanged, BackupFormat,  | built  |
// | DirtyFlag; PopupClick and ShowClick (file-local)          |        |
//
// Built by: chart objects and chart creation.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr int16_t kChartFormatDialog = 1597;

// The chart's format list before the dialog (the data of its pending undo record); null otherwise.
extern Handle BackupFormat;
// Set when a dialog opened from the pop-ups reported a change; cleared by Show's rebuild.
extern int16_t DirtyFlag;

// 'CSTA' is enabled while a chart is selected and its axis submenu has items.
int16_t SpecialHCheck(MenuRef menu, uint32_t command);
// The chart-format dialog: 1 for OK (one pending undo step when something changed), 0 for Cancel (the chart
// back as it was, nothing left to undo) or when it could not run.
int16_t MultiMenuDo(uint32_t command);
// True when the selected chart's format list differs byte for byte from BackupFormat.
int16_t FormatChanged();
