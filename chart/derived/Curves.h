// Curves.h - fitted curves drawn over a chart's series: the per-series curve settings, the working record of
// one fit, the three tables of fit, node and derivative procedures by fit kind, and the build and fit
// sequences.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | BuildCurve, CalcCurveFormula, DoCurveFit, NoneFit         | built  |          |
// | IsGatherDirty, SetCurveParameters, GetParametersPtr       | built  |          |
// | InitCurve, InitCurveAxes, InitCurveSeries, BuildBrokenCurve, | built |         |
// | CollectInput, GetOrderedPair, GetValueFromCategory,       |        |          |
// | IsVerticalF, ClearGC, SetFD, ClearFD, MakeCurveElement,   |        |          |
// | EmptyCurveHandles, DisposeCurveHandles, CleanCurve        |        |          |
// | the procedure tables                                      | built; kind 7 is UserFit.h's | |
//
// Where the curve of series s lives in the chart's format list:
//   -100, s  CurveInfoRec (chart/engine/ChartRecords.h): the fit kind and its settings;
//   -102, s  the formula text of the last fit, zero-terminated UTF-8, lines ended by a carriage return;
//   -105, s  the curve's line attributes (GraphicElement), copied into its element.
// A fit's parameters live only in the working record (its params list, one block keyed by series): a curve
// is fitted again whenever its chart is built. A fit that stores no parameter block (kind none, the
// impossible exponential, logarithmic and power fits, a spline of one point, a user formula that did not
// fit) leaves its text and draws no curve.
//
// Each curve is one chart Bezier element (type 26, part -105) per series and per pair of axis segments, its
// anchors and control points in the parts table's poly list. A poly item counts its points in 16 bits, so a
// curve of more than kCurveMostNodesPerElement evaluation points is drawn as several elements, each ending
// where the next begins.
#pragma once

#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/FillHandle.h"

#include <cstdint>

enum CurveFitType : int16_t {
    kCurveFitNone = 0,
    kCurveFitLinear = 1,
    kCurveFitPolynomial = 2,
    kCurveFitExponential = 3,
    kCurveFitLogarithmic = 4,
    kCurveFitSpline = 5,
    kCurveFitPower = 6,
    kCurveFitUser = 7,
};
constexpr int16_t kCurveFitKinds = 8;

// The flags of CurveInfoRec.
enum CurveFlag : uint32_t {
    kCurveFlagSqueeze = 0x1,          // the curve spans the collected abscissas only, not the whole axis
    kCurveFlagUserFitCurrent = 0x2,   // the stored user-formula fit matches the current curve definition
    kCurveFlagUserFitValid = 0x4,     // a user-formula fit is stored and still matches the data
    kCurveFlagFreshFit = 0x8,         // just fitted from a dialog; cleared once its element is built
};

// Statuses of the curve code.
enum : OSErr {
    kCurveErrNoData = 4104,       // a series with a fit kind has no usable data point
    kCurveErrCannot = 4024,       // a curve cannot be computed or built
    kCurveErrNoGather = 4019,     // the chart has no gather entry or no gathered range
};

// 'STR#' 3100: the words of the formula texts (FormulaText.h); item 1 is the none text.
constexpr int16_t kCurveStrings = 3100;
constexpr int16_t kCurveNoneText = 1;

// A poly item counts its points in 16 bits and a node takes three (incoming control, anchor, outgoing).
constexpr int32_t kCurveMostNodesPerElement = 65535 / 3;

#pragma pack(push, 2)
// One evaluation point of a curve (a working record).
struct CurveNodeRec {
    LargePointRec point;   //  0 position (vertical, horizontal)
    double slope;          //  8 d dependent / d independent, large units; not set on a parametric spline
    double dXdt;           // 16 parametric spline: d (large coordinate of the data's X) / d parameter
    double dYdt;           // 24 the same for the data's Y
    double horizValue;     // 32 the node on the horizontal axis, in its units (log10 on a log axis)
    double vertValue;      // 40 the same on the vertical axis
};
static_assert(sizeof(CurveNodeRec) == 48);

// The two control points of the segment between consecutive nodes.
struct CurveControlRec {
    LargePointRec first;    // next to the segment's first node
    LargePointRec second;   // next to its last node
};
static_assert(sizeof(CurveControlRec) == 16);
#pragma pack(pop)

// The working record of one build or one dialog fit (native layout, on the caller's stack). The readers
// point at the axis record copies of the record they live in.
struct CurveContextRec {
    int16_t series;
    int16_t category;              // category cursor while collecting (1-based)
    int16_t count;                 // collected data points
    CurveInfoRec info;             // copy of the series' part -100
    CellValueRec cell;             // scratch cell of the value readers
    double pointX, pointY;         // the ordered pair read last
    int16_t hasFirstAxis, hasSecondAxis;
    ChartStuffRec stuff;           // general record and axis records 1-6
    int16_t firstAxis, secondAxis; // the value axes (AxisID applied); 0 none
    AxisRec firstAxisRec, secondAxisRec;
    AxisRec horizAxisRec;          // AxisID(3)
    AxisRec vertAxisRec;           // AxisID(1)
    DataCursorRec firstReader;     // values of key 0x1000 + series
    DataCursorRec secondReader;    // values of key 0x1300 + series
    FillHandleRec xs, ys;          // collected abscissas and ordinates (doubles)
    FillHandleRec ts;              // their category numbers (parametric spline only)
    FillHandleRec nodes;           // CurveNodeRec
    FillHandleRec controls;        // CurveControlRec
    FillHandleRec text;            // the formula text being built
    int16_t upright;               // 1: the abscissa runs along the horizontal axis
    GraphicElement graphic;        // part -105 of the series
    int32_t polyRef;               // poly-list item of the curve's points
    Handle params;                 // the fits' parameter blocks, keyed by series
    int16_t yNonPositive, xNonPositive;
    int16_t splinePart;            // parametric spline: 1 the X half, 0 the Y half
    double minX, maxX, minPositiveX;
    OverlayInfoRec overlay;        // part 108 (CalcCurveFormula)
    int16_t sheet;                 // sheet id of the chart's first gathered range
    int16_t redistributed;         // the nodes were respaced along the curve
    FillHandleRec redistNodes;     // CurveNodeRec
    // GetParametersPtr's aligned copy of one series' block (list items lie at even offsets only): qv_malloc,
    // released by CleanCurve; stale once the series' block is stored or cleared.
    double* paramsCopy;
    int32_t paramsCopyBytes;       // bytes allocated
    int16_t paramsCopySeries;      // 0: none copied
};

using CurveFitProc = int16_t (*)(CurveContextRec* context);
using CurveNodeProc = void (*)(CurveContextRec* context, double x, double* y, int16_t node);
using CurveDerivativeProc = int16_t (*)(CurveContextRec* context, double x, double* derivative);

extern const CurveFitProc CurveFitProcTable[kCurveFitKinds];
extern const CurveNodeProc CurveNodeProcTable[kCurveFitKinds];
extern const CurveDerivativeProc CurveDerivativeProcTable[kCurveFitKinds];

// The fitted-curve elements of the series of the running pass (GetFirstSeries .. GetLastSeries) that have a
// fit kind, once per pair of axis segments. 0 when none has one (nothing is read then), else the first
// status: the chart build fails with it.
OSErr BuildCurve();
// Fits one series of the current chart and leaves its formula text (part -102); no elements. A failure
// leaves the none text. The status.
OSErr CalcCurveFormula(int16_t series);
// 4104 when no point was collected, else the fit procedure of the context's kind (4024 for a kind outside
// 0-7, as a damaged record may hold).
OSErr DoCurveFit(CurveContextRec* context);
// Stores 'STR#' 3100 item 1 as the series' formula text: 0, or the positive SetFormat error.
int16_t NoneFit(CurveContextRec* context);
// Bit 0 of the second int16 of the current chart's gather header: the data changed since it was gathered.
int16_t IsGatherDirty();
// The parameter block of the context's series: stored (SetListItem's status), and found (null when the fit
// stored none or it is shorter than minimumSize). The block found is an aligned copy of the stored one, valid
// until the next block is stored or the context is released.
OSErr SetCurveParameters(CurveContextRec* context, const void* block, int32_t length);
const double* GetParametersPtr(CurveContextRec* context, int32_t minimumSize = 1);

// The steps of the build, each answering 0 or a status.
OSErr InitCurve(CurveContextRec* context);
OSErr InitCurveAxes(CurveContextRec* context);
OSErr InitCurveSeries(CurveContextRec* context);
OSErr BuildBrokenCurve(CurveContextRec* context);
OSErr CollectInput(CurveContextRec* context);
// The pair of the context's category into pointX, pointY: 0, or 4024 when it cannot be read (skipped).
OSErr GetOrderedPair(CurveContextRec* context);
// A category number as the scratch cell's value.
void GetValueFromCategory(CurveContextRec* context, int16_t category);
int16_t IsVerticalF(CurveContextRec* context);
OSErr ClearGC(CurveContextRec* context);
OSErr SetFD(CurveContextRec* context);
OSErr ClearFD(CurveContextRec* context);
// The curve element of the poly item at polyRef: 0, or 4022 when no element can be had.
OSErr MakeCurveElement(CurveContextRec* context);
OSErr EmptyCurveHandles(CurveContextRec* context);
void DisposeCurveHandles(CurveContextRec* context);
void CleanCurve(CurveContextRec* context);

// The none text ('STR#' 3100 item 1) as a C string into out (256 bytes).
void GetCurveNoneText(char* out);
