// TypeOptionDialogs.h - the chart option dialogs the Chart menu opens: the options of each chart type,
// depth, three-dimensional view and overlay, each built in its own file.
//
// | function                                               | status                              | built by      |
// |--------------------------------------------------------|-------------------------------------|---------------|
// | BarColumnOptionsDialog                                 | built (types/BarColumnOptions.cpp)  |               |
// | LineStepAreaOptionsDialog, AreaOptionsDialog,          | built (types/LineOptions.cpp)       |               |
// | HiloOptionsDialog                                      |                                     |               |
// | PieOptionsDialog                                       | built (types/PieOptions.cpp)        |               |
// | ScatterOptionsDialog                                   | built (types/ScatterOptions.cpp)    |               |
// | PolarOptionsDialog                                     | built (types/PolarOptions.cpp)      |               |
// | BubbleOptionsDialog, MultiPieOptionsDialog,            | built (types/BubblePieSpider...)    |               |
// | SpiderOptionsDialog                                    |                                     |               |
// | OverlayDialog                                          | built (types/OverlayOptions.cpp)    |               |
// | HistogramChartOptionsDialog, ParetoOptionsDialog,      | built (types/HistogramOptions.cpp)  |               |
// | OgiveOptionsDialog                                     |                                     |               |
// | QCChartOptionsDialog                                   | built (types/QCOptions.cpp)         |               |
// | DepthDialog                                            | built (threed/Depth.cpp)            |               |
// | RotationDialog                                         | built (threed/Rotation.cpp)         |               |
// | Column3DOptionsDialog                                  | built (threed/Column3D.cpp)         |               |
// | Line3DOptionsDialog, Ribbon3DOptionsDialog             | built (threed/LineRibbon3D.cpp)     |               |
// | Scatter3DOptionsDialog, ScatterLine3DOptionsDialog     | built (threed/Scatter3D.cpp)        |               |
// | Contour3DOptionsDialog, WireFrame3DOptionsDialog       | built (threed/Surface3D.cpp)        |               |
// | FreeContourOptionsDialog, ContourFillOptionsDialog     | built (threed/ContourOptions.cpp)   |               |
// | TernaryChartOptionsDialog                              | built (types/TernaryOptions.cpp)    |               |
// | Table2OptionsDialog                                    | built (types/TableOptions.cpp)      |               |
// | VectorOptionsDialog                                    | built (types/VectorOptions.cpp)     |               |
// | WhiskerOptionsDialog                                   | built (types/WhiskerOptions.cpp)    |               |
// | TimeLineOptionsDialog                                  | built (types/TimeLineOptions.cpp)   |               |
// | OrgChartOptionsDialog                                  | built (types/OrgOptions.cpp)        |               |
//
// Each answers as the built option dialogs do (ChartOptionDialogs.h): 1 when it changed the chart, 0 when
// it did not, or the selector of a further dialog. The options dialogs take the overlay flag: 1 when they
// edit the overlay's options, 0 the base chart's.
#pragma once

#include "core/DocList.h"

#include <cstdint>
#include <string>

int16_t BarColumnOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t LineStepAreaOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t AreaOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t Column3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t Line3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t Ribbon3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t WireFrame3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t ScatterOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t HiloOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t PieOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t Scatter3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t TimeLineOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t PolarOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t ScatterLine3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t FreeContourOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t Contour3DOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t TernaryChartOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t OrgChartOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t ContourFillOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t MultiPieOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t BubbleOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t Table2OptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t SpiderOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t VectorOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t WhiskerOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t HistogramChartOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t ParetoOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t OgiveOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);
int16_t QCChartOptionsDialog(int16_t flag, DocWindow window, int16_t overlay);

int16_t DepthDialog(int16_t flag, DocWindow window);
int16_t RotationDialog(int16_t flag, DocWindow window);
// The overlay of the window's selected chart (level 0) or of the current chart (level 1): 1 when it
// changed the chart (its whole format marked for rebuilding), else 0.
int16_t OverlayDialog(int16_t level, DocWindow window);

// The last call of one of the dialogs above: its name and arguments (window left out); count counts every
// call since start-up.
// Whether the options dialog of a chart type opens (the Chart menu's options command is enabled for it).
bool TypeOptionsDialogBuilt(int16_t chartType);
