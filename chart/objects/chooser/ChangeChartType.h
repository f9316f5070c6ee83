// ChangeChartType.h - the change-chart-type dialog (1498): a class pop-up whose menus offer the templates a
// chart can become, an example of the current choice, the keep-rotation box and the chart advisor button.
// ChangeChartTypeDialog itself is declared with the other new-chart entry points (NewChart.h).
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | ChangeChartTypeDialog (NewChart.h), Switchit,         | built  |
// | FilterChanges, DoRotateCheck, APopupClick,            |        |
// | HPopupClick, DrawTypePopup, DrawExample               |        |
//
// A chart can become the templates whose chart type has its change group; group 128 admits only its own
// chart type. Bit 0x20 of a group marks the three-dimensional types, which may keep their rotation.
#pragma once

#include "chart/objects/PlotRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kChangeChartDialog = 1498;
constexpr int16_t kChangeExampleItem = 4;
constexpr int16_t kChangeClassPopup = 6;
constexpr int16_t kChangeKeepRotation = 9;
constexpr int16_t kChangeAdvisorButton = 10;

// The change group of chart type t (1 to 76; 0 for any other).
int16_t Switchit(int16_t chartType);
// The template filter of the dialog: non-zero keeps candidate for a chart of chartType.
int16_t FilterChanges(const TemplateDesc* candidate, int16_t chartType);
// Enables item 9 of the open dialog when the chart is three-dimensional and the choice is its own built-in
// type or a library chart (source kind 3 or 4); disables it otherwise.
void DoRotateCheck();
// The class pop-up's click: a template chosen from one of its menus becomes CurrentClass/CurrentItem
// (HPopupClick answers non-zero then); APopupClick then checks item 9 again and answers 1.
int16_t APopupClick(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t HPopupClick(DialogDataHandle data, int16_t item, ClickRec* click);
// The pop-up's title: the name of its current class; 0 when its menu does not exist.
int16_t DrawTypePopup(DialogDataHandle data, int16_t item, const Rect* update);
// The example of the current template (nothing while CurrentClass is 0); 1. The overlay settings of the
// chart option dialogs use it for their own example item.
int16_t DrawExample(DialogDataHandle data, int16_t item, const Rect* update);
