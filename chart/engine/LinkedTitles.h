// LinkedTitles.h - axis titles taken from cells of a data sheet (or from the link's own text), written back
// into the cell when the user edits the title, and read for the chart-title commands.
//
// A chart's title links are the items 0x6001-0x6003 (title slots 0-2) of its gather entry (the gather
// list's sub-list keyed by minus the chart id; GatherTitleLinkRec, chart/objects/ChartObjects.h). At every
// build SetAxisTitles copies each linked text into the title records: part -42 per axis index on a flat
// chart, the four items of the axis's set of parts -301 to -303 on a three-dimensional one (Title3dRec,
// chart/threed/Parts3D.h). Title texts are UTF-8 of at most 127 bytes, always cut on a character.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | SetAxisTitles, SetFormatTextOn2DAxis, SetFormatTextOn3DAxis | built |        |
// | Get2DAxisIndex, Get3DAxisIndex, Set3DIndexes           | built  |          |
// | SetCellAxisTitles, SeriesIDToIndex, SetAxisLabel       | built; the data pane showing the cell is not invalidated until split windows exist | |
// | Get2DLabel, Get3DLabel, AreChartLabelsSet              | built  |          |
// | ClearTitleInfo, Clear2DTitleInfo, Clear3DTitleInfo     | built  |          |
//
// Links come from documents: a link whose sheet is gone is removed; a cell reference outside 0-32767 or
// outside the sheet's cells reads as an empty cell and is never written; a text is read only up to its
// first zero within its 128 bytes.
#pragma once

#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"

constexpr int16_t kTitleSlots = 3;
constexpr int32_t kTitleTextMax = 127;   // bytes of a title text, without its terminating zero

// Link kinds of GatherTitleLinkRec.
constexpr int16_t kTitleLinkFirstCell = 1;   // 1-4: the text comes from the linked cell
constexpr int16_t kTitleLinkOwnText = 5;     // 5 and above: the link's own text

// For the current chart: copies the text of each linked title into its title records. 0; the list error
// when the general record cannot be read; a gather-list error other than 2003; 1 when a title cannot be
// read or stored.
OSErr SetAxisTitles();
// Stores the value's text (a number or date formatted as its cell shows it) as the title of part -partId,
// series axisIndex. Nothing for an empty text. 0, or 1 when the record cannot be read or stored.
OSErr SetFormatTextOn2DAxis(int16_t partId, int16_t axisIndex, CellValueRec* value);
// The same for the four items of the three-dimensional title set of the slot's axis. A slot whose axis has
// no title set stores nothing. 0 or 1.
OSErr SetFormatTextOn3DAxis(const ChartStuffRec* block, int16_t slot, CellValueRec* value);

// The axis index (1, 3 or 5) whose title slot 0-2 holds on a flat chart.
int16_t Get2DAxisIndex(const ChartStuffRec* block, int16_t slot);
// The three-dimensional axis index of a slot: 1, 3 or 5; 2, 4 or 6 (twice the slot plus 2) when no axis
// of the asked kind exists, an index without a title set.
int16_t Get3DAxisIndex(const ChartStuffRec* block, int16_t slot);
// The title part, label part and the four items (items[1..4]; items[0] is set to 0) of a 3-D axis index's
// title set. 1 for the indexes 1, 3 and 5; 0 for any other, leaving the part ids as they were.
int16_t Set3DIndexes(int16_t axisIndex, int16_t* titlePart, int16_t* labelPart, int16_t items[5]);

// Writes an edited title (title id: the title's axis index) back to its link: 0 when the slot has no
// link, else SetAxisLabel's result.
int16_t SetCellAxisTitles(int16_t titleId, const char* text);
// The slot of a title id: 1 gives 1, 5 gives 2, anything else 0.
int16_t SeriesIDToIndex(int16_t titleId);
// A cell link (kind below 5) writes the text into the cell, which becomes a text cell; a link whose sheet
// is gone is removed. A link with its own text (kind 5 and above) takes the text and is stored back
// (sub-list: the chart's gather entry). 1 when the store succeeded or nothing was stored, 0 when it failed.
int16_t SetAxisLabel(GatherTitleLinkRec* item, const char* text, int32_t subList, int16_t slot);

// The current title text of a slot (text: 128 bytes, zero-terminated); 1 when a title was found, else 0.
int16_t Get2DLabel(const ChartStuffRec* block, int16_t slot, char* text);
int16_t Get3DLabel(const ChartStuffRec* block, int16_t slot, char* text);
// 1 when the current chart has at least one title link, else 0.
int16_t AreChartLabelsSet();

// Removes the current chart's title links and the title records they produced.
void ClearTitleInfo();
void Clear2DTitleInfo();   // part -42, series 1 to 6
void Clear3DTitleInfo();   // the four items of the title parts of axis indexes 1, 3 and 5
