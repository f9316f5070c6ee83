// ChartRevision.h - bringing the format list of a chart written by an older version up to the current
// revision before it is built.
//
// Every format list carries its revision in part 109 (one int16; absent counts as 0). ReviseChart runs the
// repair steps each list older than the step's revision needs, in a fixed order, then stamps the current
// revision so the work is done once. A failed step leaves the earlier repairs and no stamp: the next build
// repeats the revision.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | ReviseChart, InitRevisionNewFormat and the repair steps | built  |          |
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int16_t kCurrentChartRevision = 33;
constexpr int16_t kContourCacheMarker = 1009;   // first int16 of part 124 in current lists

// Revises formatList (which becomes theFormatList). naturalize: the list's reals are still in the 10-byte
// extended form, so axis records are converted to doubles for their repair and back. 0 (also for a list
// without part 1, left untouched), or 4014 when a step fails.
OSErr ReviseChart(Handle formatList, int16_t naturalize);
// Stamps the current revision into theFormatList: 0 or a positive store error.
OSErr InitRevisionNewFormat();

// The repair steps, on theFormatList and theGeneral. Results 0 or a positive error unless said otherwise.
OSErr FixIsScatterFlag();          // types 9, 26-28: kGeneralFlagScatter
OSErr UpdateFrameSize();           // the general record's plot size becomes 0, 0
void FixReverseLegend();           // types 1, 4, 18, 64: kGeneralFlagReverseLegend
void FixConnectPoints();           // type 20: lines on, and the script's line entry enabled
void FixConnectPoints2();          // types 3, 14, 56-60: the same
void FixShowValuesDrag();          // clears the label offsets of every per-series record of part -45
void FixStackedNegatives();        // types 17, 18, 72, 73: with 0x400 and 0x200000 both set, clears 0x200000
void FixHasNoSymbols();            // type 41: kGeneralFlagNoSymbols, and the script's symbol entry disabled
OSErr FixHoleSize();               // type 11: pie hole 50 %
OSErr UpdateOldColorsNPatterns();  // the list's own pattern (293) and colour (294) tables when missing
// Removes the contour cache (parts 124-126) unless its marker is current: 0 when part 124 is there, else
// the list error.
OSErr ReviseOldContourFill();
// Marks every curve record (part -100) and answers bit (series - 1) for each series below 32 with a curve.
// 0 on a read or write error.
uint32_t ReviseOldCurveFitting();
// Upgrades the error-bar records of part (-115 or -110) and answers mask with bit 0x1 (a record was
// stored) and 0x4 (a per-point one) added.
uint32_t ReviseOldErrorbars(int16_t partId, uint32_t mask);
OSErr UpdateErrorBarFormat(int16_t partId, int16_t series, int16_t category, uint32_t* mask);
OSErr ReviseOldWhiskerOptions();   // types 45, 46, 53
OSErr ReviseOldAxisRecords(int16_t naturalize);
// Moves the old on/off settings of lines, filled lines, curves, drop lines, symbols, error bars, values and
// code 29 into the chart's script (and the overlay pass's).
OSErr ReviseChartScript(uint32_t curveMask, uint32_t errorBarMask);
