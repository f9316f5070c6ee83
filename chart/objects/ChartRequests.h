// ChartRequests.h - charts asked for by other programs through the clipboard: cells and a keyword header
// that name the chart to make and hand back as PDF and PICT.
//
// | function          | status                                                       | built by                  |
// |-------------------|--------------------------------------------------------------|---------------------------|
// | ProcessExternData | least slice: requests are not carried out (the feature is    | chart objects (templates, |
// |                   | off until it is built): the cells are freed, 0 is answered   | chart requests)           |
#pragma once

#include "UI_Sources/UIFile/ChartRequestHeader.h"

// Carries out a chart request: takes the cells (freed here); the request handle stays the caller's. 1 when
// a chart was made.
int16_t ProcessExternData(Handle cells, THandle<ExternChartRequestRec> request);
