// NewChart.h - making a new chart: the description of the chart to make, where it goes (the chart target
// page and its default plot frame and three-dimensional box), and the generation that takes a chart id,
// sets up the format list, gathers the data, has the engine build the parts and installs the chart element.
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | the generation globals (TemplateDesc: PlotRecords.h) | built (chartFromNewChart is the engine's, ChartFonts.h) | |
// | NewChart                                            | built ('CHTN' through PlotPanelDialog, chooser/PlotDialog.h), one chart per request | |
// | GenerateChart                                       | built (custom charts through NewPlotFromCustom, QuickCharts.h) |  |
// | GenerateOrgChart                                    | built  |          |
// | QuickPlot, InitQuickChart                           | built  |          |
// | ChangeChartTypeDialog                               | built (chooser/ChangeChartType.cpp) |   |
// | InitChartAdvisorSettings                            | built (chooser/AdvisorDialog.cpp) |     |
// | MakeDefPlotFrame, ScanForChartProto                 | built  |          |
// | MakeDef3DOptions, Make3DFromRect, CopyChartSize     | built  |          |
// | SetupChartRec                                       | built (a library chart's item through document/windows/library/LibraryRecords.h) | |
// | MakePlotFrame, GetTheFormat                         | built  |          |
// | InstallTheChart, SpecialMove                        | built  |          |
//
// Large coordinates throughout (256 per point). The chart target is the notebook's lastDrawingMade: the
// drawing page that receives new charts. A chart id once taken is never given again: a failed generation
// removes the chart's gather and chart record but the document's counter stays where it went.
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartRecords.h"
#include "chart/objects/PlotRecords.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/Types.h"

constexpr uint8_t kTemplateFromLibrary = 0x2;   // the chart comes from a chart library
constexpr uint8_t kTemplateCustomData = 0x10;   // a custom chart that may bring its own data
constexpr uint8_t kSourceBuiltIn = 1;
constexpr uint8_t kSourceCustom = 4;            // a predefined library chart dropped whole into the window

// NewChartToPlotOptions bits.
constexpr int16_t kPlotAtDefaultFrame = 0x1;    // clear: the user draws the frame by hand
constexpr int16_t kPlotWholeSheet = 0x2;        // gather the sheet's whole used area, not the selection
constexpr int16_t kPlotCustomFlag = 0x8;        // handed to custom charts

// NewChart's requests besides 0 ("the current sheet's selection, placed at once").
constexpr int32_t kNewChartPrepared = -1;       // no dialog: the caller prepared everything
constexpr int32_t kNewChartDialog = 0x4348544E; // 'CHTN': run the plot dialog first

// The chart the next NewChart or GenerateChart makes, and how.
extern TemplateDesc NewChartToPlot;
extern int16_t NewChartToPlotOptions;
// Where the next chart is placed.
extern LargeRectRec NewChartsPlotFrame;
// A 144-byte Options3dRec: the default box of the next chart; made by MakeDef3DOptions, disposed of when
// NewChart ends. Null otherwise.
extern Handle NewCharts3dOptions;
// How many charts one request makes; NewChart sets it to 1.
extern int16_t NewChartsToPlot;
// The index (from 0) of the chart being made by a request for several charts; 0 otherwise.
extern int16_t NumChartToPlot;
// The result code of the last generation.
extern int16_t LastChartError;
// When set, a failed chart does not take its chart target page with it.
extern int16_t noTrashPlotWindow;
// Set when the user is to draw the next chart's frame.
extern int16_t UserMakePlotframe;
// The sheet id of a drawing on which a quick chart or an append was started.
extern int16_t ChartProtoSheetID;

// Makes the chart NewChartToPlot describes. request: kNewChartPrepared; 0 the current sheet's selection,
// placed at once (a data sheet in front gets a new drawing page as the chart target, an existing page is
// kept whatever happens); kNewChartDialog the plot dialog first; any other value as kNewChartPrepared but
// a failed chart may take its target page with it. Answers 0 when nothing was made (a failed chart's new
// page and outline item are removed again), 1 when the user is to draw the frame, non-zero when the chart
// was made, or the error of the default three-dimensional options.
int16_t NewChart(int32_t request);
// Makes chart NewChartToPlot on the window's front drawing: 1 made, 0 not made (the reason in
// LastChartError, shown through ShowError kind 11 unless silent; the chart's gather and record are gone).
int16_t GenerateChart();
// Makes an organisation chart of branch index (from 1) of the outline family of the window's front page
// on that page, at frame (its top-left: the chart takes the tree's size), as GenerateChart makes a chart;
// the page becomes the chart target. The second argument is not read. 1 made, 0 not (LastChartError).
int16_t GenerateOrgChart(DocWindow window, int16_t unused, const LargeRectRec* frame, int16_t index);

// The default plot frame of a chart of chartType on window: a chart prototype's bounds when the page has a
// layout attached and a prototype lies on it, else the frame of the type's table from the window's active
// area origin, shrunk on a screen at most 600 pixels wide; 1.
int16_t MakeDefPlotFrame(DocWindow window, int16_t chartType, LargeRectRec* frame);
// The bounds of the chart prototype (element type 123) of the window's table: element ProtoChartToUse when
// set, else the first prototype, whose index then becomes ProtoChartToUse. 0 when none was found.
int16_t ScanForChartProto(DocWindow window, LargeRectRec* frame);
// Makes NewCharts3dOptions: the three-dimensional options of a new chart of chartType, the box centred on
// frame and, on a narrow screen, its extents cut to 3/4. 0, or InitChFormat's error.
OSErr MakeDef3DOptions(DocWindow window, int16_t chartType, const LargeRectRec* frame);
// Fits the box of options to frame: centre at the frame's centre, vertical extent half the height, both
// horizontal extents 2/3 of the width.
void Make3DFromRect(const LargeRectRec* frame, Options3dRec* options);
// A new format list for the description's chart type in record; a library chart's stored format list in
// place of the default one. 0, InitChFormat's error, or 17 (after alert 82) when the library item is missing
// or not a usable list.
OSErr SetupChartRec(const TemplateDesc* desc, ChartListRec* record);
// Gives the current chart the chosen frame (record's plot frame) or, three-dimensional, the chosen box
// (part 55; fitted to NewChartsPlotFrame when a prototype gave the frame); 1.
int16_t CopyChartSize(int16_t chartType, ChartListRec* record);
// Lays out the current chart's plot frame (or box) in record for window: the default frame, moved to
// position when given; see MakeDefPlotFrame. 0, or the format list's error.
OSErr MakePlotFrame(DocWindow window, int16_t chartType, ChartListRec* record, int16_t newChart, int16_t keepSize,
                    int16_t noShrink, const LargePointRec* position);
// The chart's format list; null when the chart has none.
Handle GetTheFormat(int16_t chartId);
// Puts the chart with its parts table on the current document window's page through the chart class
// (kMsgCreate, or kMsgCreateUnChart for a placeholder) and selects it alone. The new element's index + 1,
// or 0 or less when it was not installed. The document is marked changed either way.
int16_t InstallTheChart(int16_t chartId, ElementTableHandle table, int16_t chartType, int16_t placeholder);
// Places an inserted table of chart elements on the page grid: the page is cut into cells of the window's
// page size and chart n = NumChartToPlot goes to row n / 10, column n mod 10: one chart (NewChartsToPlot 1)
// 72 pt right and down of the cell's corner, several centred in the cell where they are smaller than it; 1.
int16_t SpecialMove(DocWindow window, ElementTableHandle table);

// The quick-chart list: the ten charts made last, most recent first; an entry with an empty name is free.
extern TemplateDesc QuickPlot[10];
// Empties the quick-chart list (start-up).
void InitQuickChart();
// Sets the chart advisor's five answers from the settings (start-up: the preferences' answers).
void InitChartAdvisorSettings(const ChartAdvisorSettings* settings);

// The chart-type chooser for a chart of type currentType: 1 when a type or template was chosen (*chosen
// filled: its source kind and chart type, flag 0x2 for a library item; *keep 1 when the keep-settings box
// was checked), 0 when cancelled. The caller sets *keep to 0 first.
int16_t ChangeChartTypeDialog(int16_t currentType, TemplateDesc* chosen, int16_t* keep);
