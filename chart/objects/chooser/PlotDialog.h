// PlotDialog.h - the New Chart dialog: a panels dialog (8006) with the gallery of chart templates (panel
// 8008) and the chart advisor (panel 8001) behind two tabs. The gallery is filtered by nine chart
// categories, by flat or 3-D charts and by where the templates come from, and shown as a grid of example
// pictures (icon view) or as a list grouped under category headers (list view). On OK the chosen template
// and the new-chart options go back to NewChart, the chart's page is chosen (a new page or an existing one),
// a chart placeholder on it is found, and sample data is pasted when asked for.
//
// | function / global                                         | status |
// |-----------------------------------------------------------|--------|
// | PlotPanelDialog, PlotPanels, EnterPlotPanels,              | built  |
// | RevertPlotPanels, SavePlotPanels, ExitPlotPanels,          |        |
// | SavePlotPanelSettings, SetChartWindow, GetNthDrawing,      |        |
// | InitChartFontRadios, SaveChartFontRadios,                  |        |
// | FindUnusedChartProto, PlotDialogIsOpen, plotInfoRec        |        |
// | InitPlotDialog, SetShellButtons, ConstructChartTemplates,  | built  |
// | SetPlotDialogSettings, ReadPlotDialogSettings,             |        |
// | CheckSettings, SetChartAdvisorData, ClickAfterProc,        |        |
// | SavePlotDialog, DeletePlotDialog,                          |        |
// | LocalBuildChartWindowMenu, CellToTemplatePtr,              |        |
// | IndexToTemplatePtr, PltDlgSettings, PltDlgRadioData, Cas   |        |
// | InstallIconList, SetPlotIconList, ShowIconList,            | built  |
// | PlotDrawIconLDEF, DrawIconTemplate, NicePicture,           |        |
// | PlotTemplateDraw, PlotTemplateClick,                       |        |
// | PlotTemplateClickLoop, IconMouseMovedProc, ListScrollProc  |        |
//
// plotInfo (ChartAdvisor.h) holds the remembered settings: plotFlags bits below, the gallery cell chosen
// last (vertical, horizontal; -1, -1 none), the template chosen last, the options of check boxes 22 and 23,
// and the chart-page pop-up's item. It reaches the preferences (offset 1060) only when the gallery panel
// saves, that is on OK or when the user turns to the advisor's tab.
//
// Gallery positions run 0 .. ChartCount - 1 in the order of the advisor's gallery sort (by category, then
// chart type). In the icon view position p stands in cell (p mod 3, p / 3): three rows, filled column by
// column.
#pragma once

#include "chart/objects/PlotRecords.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementLoop.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/Panels.h"
#include "toolbox/lists/Lists.h"

#include <cstdint>

constexpr int16_t kPlotPanelsDialog = 8006;   // 'PNEL' and 'DLGI' of the panels dialog
constexpr int16_t kPlotDialog = 8008;         // 'DLGI' of the gallery panel
constexpr int16_t kPlotAdvisorPanel = 8001;   // 'DLGI' of the advisor panel
constexpr int16_t kChartWindowMenu = 71;
constexpr int16_t kPlotListDef = 8001;        // 'LDEF' marker of the gallery's list definition
constexpr int16_t kCategoryNames = 8008;      // 'STR#': names of the nine categories
constexpr int16_t kPlotHelpTexts = 1625;      // 'STR#': the help tags of the chart types

// Items of the gallery panel.
enum : int16_t {
    kPlotItemIcons = 5,
    kPlotItemList = 6,
    kPlotItemFirstCategory = 7,
    kPlotItemLastCategory = 15,
    kPlotItemFlat = 17,
    kPlotItem3D = 18,
    kPlotItemPreview = 19,
    kPlotItemChartWindow = 21,
    kPlotItemAtOnce = 22,
    kPlotItemWholeSheet = 23,
    kPlotItemSampleData = 24,
    kPlotItemBuiltIn = 26,
    kPlotItemLibraries = 27,
    kPlotItemAllCategories = 28,
    kPlotItemGallery = 29,
    kPlotItemName = 30,
    kPlotItemOpenLibrary = 33,
    kPlotUncheckAll = 40,   // not an item: ClickAfterProc's number for unchecking the nine categories
};
// Items of the panels dialog itself.
enum : int16_t { kPanelsItemTabs = 3, kPanelsItemTemplateFonts = 4, kPanelsItemChartTextFonts = 5 };

// plotFlags bits.
constexpr uint32_t kPlotFlagFirstCategory = 0x80000000;   // item 7; item 7 + k is this >> k
constexpr uint32_t kPlotFlagCategories = 0xFF800000;
constexpr uint32_t kPlotFlagIconView = 0x200000;
constexpr uint32_t kPlotFlagFlat = 0x100000;
constexpr uint32_t kPlotFlagAtOnce = 0x40000;
constexpr uint32_t kPlotFlagWholeSheet = 0x20000;
constexpr uint32_t kPlotFlagSampleData = 0x10000;
constexpr uint32_t kPlotFlagBuiltIn = 0x8000;
constexpr uint32_t kPlotFlagLibraries = 0x4000;
// Every category, the icon view, flat charts, made at once, built-in and library templates.
constexpr uint32_t kInitialPlotFlags = kPlotFlagCategories | kPlotFlagIconView | kPlotFlagFlat | kPlotFlagAtOnce |
                                       kPlotFlagBuiltIn | kPlotFlagLibraries;

// ---- The panels dialog ----

extern uint8_t PlotDialogIsOpen;      // 1 while the dialog runs
extern PlotInfoRec plotInfoRec;       // the snapshot of the settings (SavePlotPanelSettings)

// The New Chart dialog: 1 when the user confirmed and a chart is to be made (*chosen and *options set, the
// chart's page is the notebook's lastDrawingMade), 0 otherwise (nothing made; ChartProtoSheetID -1 on a
// cancel). request and the two int16 arguments are not read.
int16_t PlotPanelDialog(int32_t request, TemplateDesc* chosen, int16_t, int16_t, int16_t* options);
int16_t PlotPanels(WindowRef window, int16_t message, PanelEntry* panel);
int16_t EnterPlotPanels(WindowRef window, PanelEntry* panel);
int16_t RevertPlotPanels(WindowRef window, PanelEntry* panel);
int16_t SavePlotPanels(WindowRef window, PanelEntry* panel);
int16_t ExitPlotPanels(WindowRef window, PanelEntry* panel);
void SavePlotPanelSettings();
// Makes the page of pop-up item the chart's page: item 1 a new page with its outline item; any other item
// the existing page it lists (noTrashPlotWindow 1). An item that lists no page keeps the target as it was.
// 1.
int16_t SetChartWindow(int16_t item);
// The drawing record of pop-up item (3 and up: the pages, neither backgrounds nor layout templates, in
// record order), its window installed: 1 with *out, else 0 with *out cleared.
int16_t GetNthDrawing(int16_t item, DrawRec* out);
void InitChartFontRadios(DialogDataHandle shell);
void SaveChartFontRadios(DialogDataHandle shell);
// Element callback: the element's index + 1 for a chart placeholder (element type 123), else 0.
int16_t FindUnusedChartProto(DocWindow window, ElementLoopRec* loop);

// The remembered settings of the preferences record (offset 1060) into plotInfo at start-up. A record of
// zeros, as files written before the dialog existed hold, leaves the settings New Chart starts with.
void TakePlotSettings(const uint8_t* stored);

// ---- The gallery panel ----

extern int16_t PltDlgSettings[33];    // item values last read or set, by item number
extern int16_t MenuStartItem;         // the chart-page pop-up's item on opening
extern int16_t PltDlgRadioData[32];   // the panel's radio table (RadioGroups.h), items 5/6 and 17/18
extern ChartAdvisorSettings Cas;      // the gallery request handed to SortPlotGallery
extern DialogDataHandle PlotDialogData;
extern WindowRef DialogWindow;
extern int16_t FrontToken;            // the kind of the front sheet when the dialog opened
extern ListHandle PlotList;           // the list of the view installed: PlotIconList or PlotScrollList
extern ListHandle PlotIconList;
extern ListHandle PlotScrollList;
extern int16_t st_currentValue;       // 5 icon view installed, 6 list view
extern Cell LastCell;                 // the chosen cell; -1, -1 none
extern Cell OldCell;                  // the cell last touched by the mouse; -1, -1 none
extern const TemplateDesc* LastSelection;   // the chosen template in the collection, or null
extern int16_t FirstTime;
extern int16_t ResetTime;
extern uint32_t LastTempClick;        // ticks
extern uint32_t LastPopInfoTick;

// 1 ready, 0 when it cannot be shown (no data, no collection, no advisor tables).
int16_t InitPlotDialog(DialogDataHandle data, WindowRef window, int16_t asPanel);
int16_t SetShellButtons(int16_t enable);
int16_t ConstructChartTemplates(TemplateFilterProc filter, int16_t argument);
int16_t SetPlotDialogSettings(DialogDataHandle data);
// Items into PltDlgSettings and plotInfo; nonzero when a filter of the gallery changed.
int16_t ReadPlotDialogSettings(DialogDataHandle data);
int16_t CheckSettings(DialogDataHandle data, int16_t first, int16_t end, int16_t changed);
void SetChartAdvisorData();
// The click procedure of the panel's settings; also called without a click by the gallery (item 28 checks
// every category, 40 unchecks them; a negative item never rebuilds). Nonzero when the gallery was rebuilt.
int16_t ClickAfterProc(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t SavePlotDialog(DialogDataHandle data, PanelEntry* panel);
int16_t DeletePlotDialog(DialogDataHandle data, int16_t full);
MenuRef LocalBuildChartWindowMenu(int16_t menuID);
const TemplateDesc* CellToTemplatePtr(Cell cell);
const TemplateDesc* IndexToTemplatePtr(int16_t index);
// The gallery filled again after a change of filter, view or collection; nothing selected, OK disabled.
void RefreshPlotGallery();

// ---- The icon view ----

void InstallIconList();
void SetPlotIconList(ListHandle list, int16_t n);
void ShowIconList();
void PlotDrawIconLDEF(int16_t selected, Rect* cellRect, int16_t dataOffset, int16_t dataLength, ListHandle list);
void DrawIconTemplate(const TemplateDesc* desc, const Rect* rect);
void NicePicture(PicHandle picture, Point topLeft);
int16_t PlotTemplateDraw(DialogDataHandle data, int16_t item, const Rect* update);
int16_t PlotTemplateClick(DialogDataHandle data, int16_t item, ClickRec* click);
Boolean PlotTemplateClickLoop();
int16_t IconMouseMovedProc(WindowRef window, Point* globalMouse);
int16_t ListScrollProc(WindowRef window, ScrollRec* scroll);
// The help-tag string (of list 1625) of chart type t; 0 for none.
int16_t HelpID(int16_t chartType);
