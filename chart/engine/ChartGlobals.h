// ChartGlobals.h - the current chart: the globals that describe the one chart the engine works on, how a
// chart is made current, the document's chart list entries, and the plot and legend frames.
//
// The engine works on one chart at a time (main thread only). SetFormatGlobals loads the globals when the
// chart id changes; the chart build sets the build-time ones (theEHH, theChartWindow, theTickList,
// theFirstTime) itself.
//
// | function / global                                   | status                           | built by     |
// |-----------------------------------------------------|----------------------------------|--------------|
// | the globals, SetGeneral, InitChList, AddChartItem   | built                            |              |
// | SetPlotFrame, SetNewPlotFrame, SetLegendFrame       | built                            |              |
// | SetUsesSpecialColors                                | built                            |              |
// | SetFormatGlobals                                    | built                            |              |
// | InitChartGlobals                                    | built; the default colour, pattern and symbol tables join with the part defaults | |
// | InitChFormat                                        | built                            |              |
// | MakeOldChart, MakeNewChart                          | built, in ChartBuild.h (they run the chart build) | |
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartRecords.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

constexpr LargeRectRec DefaultPlotFrame = {12800, 12800, 76800, 76800};   // 50, 50, 300, 300 points

extern int16_t theChartID;             // id of the current chart; -1 none (a failed load forgets it)
extern Handle theChartList;            // the front document's chart list
extern ChartListRec theChart;          // copy of the current chart's list record
extern Handle theFormatList;           // its format list
extern GeneralRec theGeneral;          // copy of its part 1
extern int16_t theChartType;           // its chart type (the overlay's during an overlay pass)
extern Handle theDataTypeList;         // its data-type list
extern Handle theGatherList;           // the document's gather list
extern int32_t theGatherOffset;        // the chart's entry (key: minus the chart id) in theGatherList
extern int16_t theNumSeries;
extern int16_t theNumCategories;
extern DocWindow theChartWindow;       // the window of the chart being built
extern ElementTableHandle theEHH;      // the element table being filled
extern Handle theTickList;             // the tick list of the build
extern int16_t theFirstTime;           // 1 when the build passes start; the first label clears it
extern int16_t UsePictoSymbols;        // 1 when the symbol font is missing: symbols drawn as pictures

// Start-up of the chart engine, once: the format size table, the default colour, pattern and symbol lists
// (each loaded once), the slick and process-data statics, whether the symbol font (string 1 of 'STR#'
// 12345) is installed; clears gSuppressDirty.
void InitChartGlobals();
// The installed family number of the symbol font (named by string 1 of 'STR#' 12345); 0 when it is not
// installed.
int16_t SymbolFontNumber();

// Makes chart chartId current: 0, 4001 (no chart list), 4003 (no gather list) or the error of a step.
// Loads nothing when the chart is current already. A failed load sets theChartID to -1, so the next call
// for the same chart loads again.
OSErr SetFormatGlobals(int16_t chartId);

// Reads part 1 of theFormatList straight into theGeneral (no default): 0 or the list error (2003 when
// part 1 is missing).
OSErr SetGeneral();

// Creates the format list of a new chart of chartType as theFormatList: its dirty record, special-colour
// flag, default text and colour lists, the parts its script (else its format procedure) lists, and the
// current revision. On success record's format list is the new list and its data-type list none; its plot
// frame is not touched. 0, 4000 for a type outside 1-76 or without a script or format procedure, or the
// error of a step; on failure no list is left behind (theFormatList and theDataTypeList are none).
OSErr InitChFormat(int16_t chartType, ChartListRec* record);

// Sets or clears kGeneralFlagSpecialColors in part 1 after the preferences' option flag 0x800 and writes
// part 1 back: 0 or a positive error.
OSErr SetUsesSpecialColors();

// A new empty chart list (a BS sparse list) for a new document; null when memory runs out.
Handle InitChList();

// Adds a chart-list item for chartId to the front document's chart list: the default plot frame, no
// format list, no data-type list. 0, 4001 (no chart list) or the list error. The first argument is not read.
OSErr AddChartItem(int16_t ignored, int16_t chartId);

// Gives the current chart (theChartID in theChartList) a new plot frame, in its list record and in
// theChart, and keeps the plot size (height, width) in part 1. 0 or the first list error.
OSErr SetPlotFrame(const LargeRectRec* frame);

// Moves chart |chartId|'s plot frame (absolute value of the id) with its drawing: both corners are mapped
// from |from| to |to|. theChart holds the record afterwards. 0, 4001 or the list error.
OSErr SetNewPlotFrame(int16_t chartId, const LargeRectRec* from, const LargeRectRec* to);

// Recomputes theGeneral's legend frame from theChart's plot frame and writes part 1: 0 or the list error.
OSErr SetLegendFrame();
