// Binning.h - binning, the derived data of process kind 2 (histogram, Pareto and ogive charts): the
// chart's values counted into bins and laid out as a derived slick, the counts as series values and the
// bins as categories. Range bins lie between edges, the major ticks of a private value axis (axis number
// 7) scaled over the data, so automatic bins get the same steps as any axis; distinct-value bins are the
// distinct numbers of the data. DoProcBinning (chart/derived/DerivedData.h) runs the whole procedure.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | DoProcBinning, BinToAxis, GetHistoMaxMin, HistoAxisToBinInfo, | built |          |
// | CalcBins, AxisToTickHandle, AddTickHandleToSlick,          |        |          |
// | AddNumberCell, ArrangeCellsMaybe, CalcFreqLabel            |        |          |
//
// The derived slick of range bins (E edges, bins 0 to E: bin 0 below the first edge, bin E above the last):
//   column 0, rows 1 to E: the edges (numbers), or with kBinLabelBins rows 1 to E + 1: one label per bin;
//   column i, rows 1 to E + 1: the count of bin k - 1 in row k (series i: 1, or every series of an ogive);
//   column 2: running sums with kCumulativeColumn; row 0 from column 1: series names (ogives).
//   Form 0x1000 + i {down, first row, i, values}: first row 1 and E + 1 values with kBinKeepEndBins, else
//   first row 2 and E - 1 values (ogives one more: their running sums start with 0); 0x2000 the edges
//   {down, 1, 0, E} or the labels; the header 1 series (an ogive: every series).
// Distinct-value bins: column 1 rows 1 to D the count of each distinct value, ascending; with
// kBinLabelBins column 0 rows 1 to D the values as labels.
//
// Bounds: the edges come from the engine's scaling and tick list, so bins from a document's manual edges
// and width fail with the engine's status beyond its caps (4013 more intervals than an axis takes, 4008
// past the tick array) and past the rows of a slick (4008 beyond 32,766 edges); the values of all series
// pooled into one column must fit its 32,767 rows (4103 beyond).
#pragma once

#include "chart/derived/DerivedData.h"
#include "chart/engine/AxisScaling.h"
#include "chart/engine/ChartRecords.h"

#include <cstdint>

// BinInfoRec::binFlags.
enum : uint8_t {
    kBinAutoFirstEdge = 0x80,        // the first edge is chosen by the scaling
    kBinAutoLastEdge = 0x40,         // the last edge is chosen by the scaling
    kBinAutoWidth = 0x20,            // the width is chosen by the scaling
    kBinKeepEndBins = 0x10,          // keep the open-ended bins below the first and above the last edge
    kBinUpperEdgeInclusive = 0x08,   // a value on an edge counts into the bin ending there (else starting)
    kBinLabelBins = 0x04,            // a text label per bin (else the edge values label the categories)
    kBinScaleOption = 0x02,          // the binning axis need not include zero
};

constexpr int16_t kBinningAxisNumber = 7;
constexpr int16_t kBinMethodDistinct = 0;   // BinInfoRec::binMethod: one bin per distinct value

// The private binning axis of the settings: a cleared axis record, value axis, with the automatic ends
// and width the flags ask for, alpha the first edge, omega the last, major step the width. Always 0.
OSErr BinToAxis(const BinInfoRec* bins, AxisRec* axis);
// The data-range callback of the binning axis: the range of every usable value of every series (above 0
// on a logarithmic axis). 0, or the status of a value reader that cannot be started.
OSErr GetHistoMaxMin(ScaleParamRec* work);
// The scaled range back into the settings; without kBinUpperEdgeInclusive an automatic last edge moves one
// width up (in both records), so the largest value lies inside the last bin.
void HistoAxisToBinInfo(AxisRec* axis, BinInfoRec* bins);
// Edges, counts, labels and the optional columns into the derived slick (see above). 0, 4022, the tick
// list's status, a cell-store status, or the frequency routines' (2856: edges missing or not rising).
OSErr CalcBins(const AxisRec* axis, SlickRec* derived, const BinInfoRec* bins);
// The axis's tick list (the engine's MakeTickHandle): 0 and a handle the caller owns, or its status.
OSErr AxisToTickHandle(const AxisRec* axis, Handle* ticks);
// Writes the major ticks (kind not 0) as numbers into the column from row startRow + 1 down, trims the
// cells and stores the form entry id {down, startRow + 1, column, E}; binCount = E + 1. 0, 4008 past the
// rows of a slick, or a cell-store status.
OSErr AddTickHandleToSlick(Handle ticks, SlickRec* slick, int16_t column, int16_t id, int16_t* binCount,
                           int16_t startRow);
// Stores a number cell (growing the block).
OSErr AddNumberCell(Handle cells, int16_t row, int16_t column, const double* value);
// The data source of the counting: the chart's cells themselves (useChartCells 1) for one series or an
// ogive; otherwise a new block (pooled, the caller's) holding in column 1, from row 1, the values of
// every series one after the other. A read or store error frees the block and is returned; when the block
// cannot be made the chart's cells are used.
OSErr ArrangeCellsMaybe(Handle chartForm, Handle chartCells, const BinInfoRec* bins, int16_t* useChartCells,
                        Handle* pooled);
// The label style of the frequency routines: 1 without kBinLabelBins; else the settings' style 0, 1, 2
// give 0, 2, 3 and any other 1.
int16_t CalcFreqLabel(const BinInfoRec* bins);
