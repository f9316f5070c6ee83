// ChartStatus.h - the status codes of the chart engine, one enum for every chart-engine file.
//
// A chart build step, a format-list call or a default procedure returns a 16-bit status: 0 success, -1 from
// GetFormat/SetFormat "the record was not stored" (a read supplied the default, a write created it), a
// positive value an error. List errors of the sparse lists (core/ListErrors.h: 2000, 2003 ...) pass through
// unchanged and are not repeated here.
#pragma once

#include "toolbox/Types.h"

enum ChartStatus : OSErr {
    kChartOK = 0,
    kChartDefaulted = -1,              // GetFormat: not stored, the default was supplied; SetFormat: created
    kChartErrBadType = 4000,           // chart type outside 1-76, or no format procedure for it
    kChartErrNoChartList = 4001,       // the document has no chart list
    kChartErrNoGatherList = 4003,      // the document has no gather list
    kChartErrNoDataSheet = 4004,       // the chart's data sheet is missing
    kChartErrZeroFrame = 4006,         // plot frame of zero width or height
    kChartErrTooManyTicks = 4008,      // more than 400 time ticks, or past the tick-array cap
    kChartErrNoDefault = 4009,         // no generic default for this part id
    kChartErrCannotScale = 4013,       // an axis cannot be scaled
    kChartErrRevision = 4014,          // revising an old format list failed
    kChartErrLegendMemory = 4015,      // no memory for the legend
    kChartErrNoShape = 4017,           // a shape cannot be computed
    kChartErrNoFixedSize = 4018,       // the part has no fixed record size
    kChartErrNoGatherHeader = 4019,    // the gather entry has no item 1
    kChartErrTooDeep = 4020,           // a format request went past level 3
    kChartErrRecordTooBig = 4021,      // a format record larger than 1000 bytes
    kChartErrNoMemory = 4022,          // out of memory, or no free element
    kChartErrTooFewCategories = 4025,  // an area chart with fewer than 2 categories
    kChartErrTooManyLabels = 4026,     // a chart needs more than 32,767 labels: their text keys are 16-bit
    kChartErrTooManyEvents = 4027,     // a time line of more than 32,767 event slots (series x categories)
    kChartErrTooManyElements = 4028,   // the chart needs more elements than a table holds (32,000)
    kChartErrPolarLabelTooLong = 4040, // a polar label's text does not fit
    kChartErrTitleTooLong = 4100,      // an axis title's text does not fit
    kChartErrLegendDefault = 4101,     // legend records are defaulted by the legend code
    kChartErrSlickRange = 4103,        // a slick range lies outside the slick
    kChartErrNoLevelList = 2999,       // a tree chart has no level list
};
