// ChartRequests.h - charts asked for by other programs through the clipboard: a keyword line naming the
// template, size, font and library, then the cells as tab-separated text; the chart made is put back on the
// clipboard as PDF and as a picture.
//
// | function / global                                   | status |
// |-----------------------------------------------------|--------|
// | ProcessExternData, ICLScanChartNames,               | built  |
// | MakeUserRequestPlotFrame, MakeUserRequest3D,        |        |
// | JustSelectAll, ChartRequestLibraryPath, XData,      |        |
// | ChartRequestsAllowed (ICLInProgress: WindowEvents.h) |       |
//
// A request runs without the user, so it is off unless the command line asks for it (--chart-requests).
// A library it names is a plain file name in the share folder's "Libraries" folder, opened before the
// template is looked for, so that the template may be one of its charts.
#pragma once

#include "UI_Sources/UIFile/ChartRequestHeader.h"
#include "chart/engine/ChartRecords.h"
#include "chart/objects/PlotRecords.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <string>

// 1 when requests are carried out (the command line's --chart-requests); 0, the default, drops them.
extern int16_t ChartRequestsAllowed;
// The header of the request being processed.
extern ExternChartRequestRec XData;

// Carries out a chart request: takes the cells (freed here); the request handle stays the caller's. 1 when
// a chart was made. Whatever happens, the preferences and the default fill mode are as they were before.
int16_t ProcessExternData(Handle cells, THandle<ExternChartRequestRec> request);
// The first collected template whose name equals name (length-prefixed; case ignored): 1 and *out.
int16_t ICLScanChartNames(ConstStr255Param name, TemplateDesc* out);
// The requested width and height (points, when given) applied to the frame's right and bottom; 1.
int16_t MakeUserRequestPlotFrame(int16_t chartType, LargeRectRec* frame);
// The requested width to both horizontal box extents and the height to the vertical one; 1.
int16_t MakeUserRequest3D(Options3dRec* options);
// Selects every element of the table: non-zero when it holds one at least.
int16_t JustSelectAll(DocWindow window, ElementTableHandle table);
// The library file a request names: false for anything but a plain file name (a '/', "..", a leading '.',
// a control character, empty) or a file that is not there; else true and *path.
bool ChartRequestLibraryPath(const char* name, std::string* path);
