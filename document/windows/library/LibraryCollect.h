// LibraryCollect.h - collecting a drawing page's elements (all, or the selected ones) into separate
// handles for a chart library, the clipboard or another document: the chart formats, a thumbnail picture,
// the serialised elements (LibraryItems.h), the charts' sheet data and data ranges, and the fonts.
//
// | function                                | status                                                    |
// |-----------------------------------------|-----------------------------------------------------------|
// | SaveTable2, CollectDrawingData,         | built                                                     |
// | ScanForCharts, ScanForElaborate,        |                                                           |
// | AddSubChartFormats                      |                                                           |
// | CollectSlideData                        | built                                                     |
//
// What the collection hands out (each output a handle the caller owns, or null):
// - charts: a BS sparse list; under each chart id (positive) a copy of the chart's format list, and in its
//   sub-list -1 (kCollectedFrames) the charts' plot frames (16-byte LargeRectRecs) keyed by chart id, so a
//   chart placed elsewhere is built in a frame of the same size and place as its element;
// - objects: the elements serialised (SaveTableToHandle), charts as unlinked placeholders with empty parts
//   tables (they are rebuilt from their formats and data when placed);
// - data: a BS sparse list of cell blocks keyed by chart id: a copy of the data sheet each chart reads (the
//   sheet of the first range of its gather entry); none for a chart without ranges;
// - gather: a copy of the document's whole gather list (the placing takes the copied charts' entries);
// - fonts: the font list of the document's drawings (and charts), as SaveTemplateFonts makes it;
// - picture: a thumbnail of the elements (ConstructObjectImage, 72 pixels).
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// CollectDrawingData's flags (also handed to CloneTable, whose copy modes are the low three bits).
constexpr int16_t kCollectNoPicture = 0x08;
constexpr int16_t kCollectWholeDrawing = 0x10;   // else only the selected elements
constexpr int16_t kCollectNoElaborate = 0x20;

constexpr int16_t kMaxCollectedCharts = 15;
constexpr int16_t kCollectedFrames = -1;       // the charts list's sub-list of plot frames
constexpr int16_t kChartInGroupAlert = 73;     // a chart inside a group cannot be collected
constexpr int16_t kCollectFailedAlert = 7;     // the drawing could not be serialised or pictured
constexpr int16_t kTooManyChartsAlert = 90;    // more than 15 charts: nothing is collected

// What ScanForCharts finds: the elements considered, the charts recorded (at most 15) and, for each, its
// element index and the table that holds it.
struct ChartScanRec {
    int16_t considered = 0;
    int16_t recorded = 0;
    int16_t index[kMaxCollectedCharts] = {};
    ElementTableHandle table[kMaxCollectedCharts] = {};
};

// Copies the table (every element, or the selected ones) with CloneTable (flags as its mode) and serialises
// the copy into a new handle; null on failure.
Handle SaveTable2(DocWindow window, ElementTableHandle table, int16_t onlySelected, int16_t flags);

// Counts the chart elements (types 10, 18 and 50) of the table: at the top level with onlySelected, the
// selected elements only. Every chart counts in the answer; the first 15 are recorded in scan (when given).
// -1 when a group holds a chart (the scan stops there); groups are searched whole.
int16_t ScanForCharts(DocWindow window, ElementTableHandle table, int16_t topLevel, ChartScanRec* scan,
                      int16_t onlySelected);

// Completes copy, the copied format list of the multi-chart at index, with its sub-charts: part 315 holds
// the multi-chart's plot frame and then each taken sub-chart's (a 16-bit count, 16-byte rectangles), and
// sub-list -314 holds, under each sub-chart's index, its format list, or the 16-bit value -1 for a sub-chart
// not taken (all are taken when none or all are selected). 1, or 0 on a failure.
int16_t AddSubChartFormats(DocWindow window, ElementTableHandle table, int16_t index, Handle copy);

// True when at least two of these are present: the first chart of charts draws its series with depth, an
// element has a blend fill, an element has a drop shadow. Groups are searched; at the top level with
// onlySelected, the selected elements only.
Boolean ScanForElaborate(DocWindow window, ElementTableHandle table, int16_t topLevel, int16_t onlySelected,
                         Handle charts);

// Collects the drawing of a drawing window (see above for the outputs; all cleared first, and all null
// again after a failure). chartsOnly non-zero: no data and no gather. flags: the kCollect bits and the
// copy modes. True when something was collected; false when memory is short, nothing is selected, a chart
// lies in a group (alert 73), more than 15 charts are taken (alert 90), or a part could not be made
// (alert 7).
Boolean CollectDrawingData(DocWindow window, Handle* charts, PicHandle* picture, Handle* objects, Handle* data,
                           Handle* gather, Handle* fonts, int16_t chartsOnly, Boolean* elaborate, int16_t flags);

// The slide parts of page drawingId, shown in window meanwhile (its front sheet is put back): *outline a BS
// sparse list keyed 1, 2 ... of the page's outline family in order, each the item's level byte, icon byte,
// plain text and a zero byte; *layout the serialised element table of the page's layout page when it has
// one; *background that of its background page when it is not the notebook's default background. True
// when collected; false with all three null when the page has no family or a part cannot be made.
Boolean CollectSlideData(DocWindow window, int16_t drawingId, Handle* outline, Handle* layout, Handle* background);
