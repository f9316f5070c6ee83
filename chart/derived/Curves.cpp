// Curves.cpp - curve settings, the fit and build sequences and the curve elements.
#include "chart/derived/Curves.h"

#include "chart/derived/CurveFamilies.h"
#include "chart/derived/CurvePoints.h"
#include "chart/derived/ErrorBars.h"
#include "chart/derived/Matrices.h"
#include "chart/derived/UserFit.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartObjects.h"
#include "chart/types2d/Overlay.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "framework/Alerts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Fits curves to a chart's series and turns them into Bezier elements, or, for a dialog, fits one
// series and leaves its formula text. Both entry routines set up a working record, read the axes
// and then the series, collect points and call the fit procedure for the stored kind. The build
// goes on to nodes, controls and elements, and repeats for each pair of axis segments. The steps
// communicate through that record, so axes must be read before series settings, and the record
// must be released at the end.
const CurveFitProc CurveFitProcTable[kCurveFitKinds] = {NoneFit,        LinearFit, PolynomialFit, ExponentialFit,
                                                        LogarithmicFit, SplineFit, PowerFit,      UserFit};
// The three tables are indexed by CurveFitType, so their entries must stay in the order of that
// enumeration: kind 5 has to find the spline procedure in all of them.
const CurveNodeProc CurveNodeProcTable[kCurveFitKinds] = {NoneNode,        LinearNode, PolynomialNode, ExponentialNode,
                                                          LogarithmicNode, SplineNode, PowerNode,      UserNode};
const CurveDerivativeProc CurveDerivativeProcTable[kCurveFitKinds] = {
    NoneDerivative,        LinearDerivative, PolynomialDerivative, ExponentialDerivative,
    LogarithmicDerivative, SplineDerivative, PowerDerivative,      UserDerivative};

namespace {

constexpr int16_t kValueKey = kDataKindValues;   // 0x1000: a series' first value column
constexpr int16_t kSecondKey = kDataKindX;       // 0x1300: its second one

// Gives set-up, emptying and release one shared order of the record's buffers. That order must
// match kBlockings, and kBufferCount must grow with the list, or a new buffer would be neither
// initialised nor released.
FillHandleRec* Buffers(CurveContextRec* c, int i)
{
    FillHandleRec* all[] = {&c->xs, &c->ys, &c->ts, &c->nodes, &c->controls, &c->text, &c->redistNodes};
    return all[i];
}
constexpr int kBufferCount = 7;
// Paired by position with Buffers: 8 for the three lists of doubles, 48 for the two lists of
// CurveNodeRec, 16 for CurveControlRec and 256 for the text.
constexpr int32_t kBlockings[kBufferCount] = {8, 8, 8, 48, 16, 256, 48};

bool IsXYChart(const CurveContextRec* c)
{
    return (c->stuff.general.flags & kGeneralFlagScatter) != 0;
}

// A positive SetFormat status counts as failure; zero and negative answers both come back as 0, so
// callers can test for nonzero.
OSErr StoreInfo(CurveContextRec* c)
{
    const OSErr err = SetFormat(int16_t(-kPartCurveInfo), c->series, 0, &c->info, sizeof c->info);
    return err > 0 ? err : OSErr(0);
}

// Reads part -100, changes its flags and stores it again.
OSErr ChangeFlags(CurveContextRec* c, uint32_t set, uint32_t clear)
{
    // Reading the stored record first keeps its other settings, but it also overwrites any change
    // made to the context's info and not yet stored.
    const OSErr err = GetFormat(int16_t(-kPartCurveInfo), c->series, 0, &c->info, sizeof c->info);
    if (err > 0)
        return err;
    // Clearing comes last, so a bit given in both set and clear ends up off.
    c->info.flags = (c->info.flags | set) & ~clear;
    return StoreInfo(c);
}

// The axis record of an axis number (1-6) from the stuff block, with its number set; a cleared record for 0.
AxisRec StuffAxis(const CurveContextRec* c, int16_t axis)
{
    AxisRec record{};
    if (axis >= 1 && axis <= 6) {
        record = c->stuff.axes[axis];
        record.axisNumber = axis;
    }
    return record;
}

// The value-axis copies follow the drawing records of the same axis, narrowed to the same segment.
void SyncValueAxes(CurveContextRec* c)
{
    // Number 0 marks a missing value axis and is skipped, since the drawing records can be
    // numbered 0 too and would otherwise match it. An axis that matches neither drawing record
    // keeps its own copy.
    for (AxisRec* record : {&c->firstAxisRec, &c->secondAxisRec}) {
        if (record->axisNumber != 0 && record->axisNumber == c->horizAxisRec.axisNumber)
            *record = c->horizAxisRec;
        else if (record->axisNumber != 0 && record->axisNumber == c->vertAxisRec.axisNumber)
            *record = c->vertAxisRec;
    }
}

// The build over the axis segments: once per pair of segments.
OSErr BuildSegments(CurveContextRec* c)
{
    // The upper bound is inclusive because n breaks leave n + 1 segments. With one break on the
    // vertical axis and none on the horizontal, the curve is built 2 x 1 = 2 times; with no breaks
    // it is built once.
    for (int16_t i = 0; i <= AxisBreakCount(&c->vertAxisRec); ++i) {
        if (OSErr err = GetBrokenAxisRecord(&c->vertAxisRec, i))
            return err;
        for (int16_t j = 0; j <= AxisBreakCount(&c->horizAxisRec); ++j) {
            if (OSErr err = GetBrokenAxisRecord(&c->horizAxisRec, j))
                return err;
            // Must follow both narrowings and precede the build, because the value readers are set
            // up on the value-axis copies, not on the drawing records.
            SyncValueAxes(c);
            if (OSErr err = BuildBrokenCurve(c))
                return err;
        }
    }
    return 0;
}

}  // namespace

void GetCurveNoneText(char* out)
{
    unsigned char text[256] = {};
    // The string arrives with its length in byte 0. At most 255 characters are copied, so the end
    // byte still fits a 256-byte out; an empty string gives an empty C string.
    QVGetIndString(text, kCurveStrings, kCurveNoneText);
    std::memcpy(out, text + 1, text[0]);
    out[text[0]] = 0;
}

int16_t NoneFit(CurveContextRec* context)
{
    char text[256] = {};
    GetCurveNoneText(text);
    // The stored length includes the end byte, as the part holds zero-terminated text.
    const OSErr err = SetFormat(int16_t(-kPartCurveFormula), context->series, 0, text, int32_t(std::strlen(text) + 1));
    return err > 0 ? err : OSErr(0);
}

int16_t IsGatherDirty()
{
    int16_t header[2] = {};
    // A missing list, a zero offset or an unreadable header answers 0, so a stored user fit is not
    // dropped merely because the gather state is unknown.
    if (!theGatherList || theGatherOffset == 0 ||
        GetListItem(theGatherList, theGatherOffset, kGatherHeader, header, sizeof header) != noErr)
        return 0;
    return (header[1] & kGatherStateDirty) ? 1 : 0;
}

OSErr SetCurveParameters(CurveContextRec* context, const void* block, int32_t length)
{
    // The cached copy is given up before storing, so GetParametersPtr cannot hand out the old
    // block, even if the store fails.
    context->paramsCopySeries = 0;
    return SetListItem(context->params, 0, context->series, block, length);
}

const double* GetParametersPtr(CurveContextRec* context, int32_t minimumSize)
{
    CurveContextRec& c = *context;
    if (!c.params)
        return nullptr;
    // The stored size is checked before the cache is consulted, so a block that has been removed
    // or is too short gives null even when a copy of it is still held.
    const int32_t size = GetItemOffset(c.params, 0, c.series) ? GetItemSize(c.params, 0, c.series) : 0;
    if (size <= 0 || size < minimumSize)
        return nullptr;
    if (c.paramsCopySeries == c.series)
        return c.paramsCopy;
    // The copy's memory grows but does not shrink, so a smaller block reuses it. Growing frees the
    // old memory, which ends the life of pointers handed out earlier.
    if (size > c.paramsCopyBytes) {
        qv_free(c.paramsCopy);
        c.paramsCopy = static_cast<double*>(qv_malloc(size));
        c.paramsCopyBytes = c.paramsCopy ? size : 0;
        if (!c.paramsCopy)
            return nullptr;
    }
    if (GetListItem(c.params, 0, c.series, c.paramsCopy, size) != noErr)
        return nullptr;
    c.paramsCopySeries = c.series;
    return c.paramsCopy;
}

OSErr DoCurveFit(CurveContextRec* context)
{
    // An empty collection is refused first, so the fit procedures can rely on at least one point.
    if (context->count == 0)
        return kCurveErrNoData;
    const int16_t kind = context->info.kind;
    if (kind < 0 || kind >= kCurveFitKinds)
        return kCurveErrCannot;
    return CurveFitProcTable[kind](context);
}

// ---- Set-up and release ---------------------------------------------------------------------------------------

OSErr InitCurve(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    // Clearing the record first makes all handles null, which lets the failure paths below release
    // just what was created.
    c = CurveContextRec{};
    for (int i = 0; i < kBufferCount; ++i)
        if (!InitFillHandle(Buffers(&c, i), kBlockings[i])) {
            DisposeCurveHandles(&c);
            return kCurveErrCannot;
        }
    c.params = NewListHandle(kListKindBX);
    if (!c.params) {
        DisposeCurveHandles(&c);
        return ListError != noErr ? ListError : OSErr(kChartErrNoMemory);
    }
    return 0;
}

OSErr EmptyCurveHandles(CurveContextRec* context)
{
    for (int i = 0; i < kBufferCount; ++i)
        if (OSErr err = EmptyFillHandle(Buffers(context, i)))
            return err;
    return 0;
}

// Skips buffers with a null handle, so it can be called on a record whose set-up stopped halfway.
void DisposeCurveHandles(CurveContextRec* context)
{
    for (int i = 0; i < kBufferCount; ++i)
        if (Buffers(context, i)->handle)
            DestroyFillHandle(Buffers(context, i));
}

// Releases what InitCurve and GetParametersPtr obtained. Pointers from GetParametersPtr are dead
// afterwards.
void CleanCurve(CurveContextRec* context)
{
    DisposeCurveHandles(context);
    DeleteHandle(context->params);
    context->params = nullptr;
    qv_free(context->paramsCopy);
    context->paramsCopy = nullptr;
    context->paramsCopyBytes = 0;
    context->paramsCopySeries = 0;
}

OSErr InitCurveAxes(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    if (!GetChartStuff(&c.stuff, theChartID))
        return kCurveErrCannot;
    // An index of 0 means the chart lacks that value axis. AxisID is applied to nonzero indexes
    // only, so 0 keeps meaning "none" in firstAxis and secondAxis.
    const int16_t first = GetValueAxisIndex(&c.stuff, 0);
    const int16_t second = GetValueAxisIndex(&c.stuff, 1);
    c.hasFirstAxis = first != 0 ? 1 : 0;
    c.hasSecondAxis = second != 0 ? 1 : 0;
    // The drawing records and the value-axis records are separate copies, even when they describe
    // the same axis; SyncValueAxes brings them together while segments are being built.
    c.horizAxisRec = StuffAxis(&c, AxisID(3));
    c.vertAxisRec = StuffAxis(&c, AxisID(1));
    c.firstAxis = first ? AxisID(first) : 0;
    c.secondAxis = second ? AxisID(second) : 0;
    c.firstAxisRec = StuffAxis(&c, c.firstAxis);
    c.secondAxisRec = StuffAxis(&c, c.secondAxis);
    return 0;
}

// Answers 1 when the abscissa runs along the horizontal axis. It relies on InitCurveAxes for the
// axis numbers and on the series' info already being read.
int16_t IsVerticalF(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    const uint32_t flags = c.stuff.general.flags;
    if (flags & kGeneralFlagScatter) {
        if (c.info.kind == kCurveFitSpline) {
            // A scatter spline is held to direction 1, and the correction is stored with the
            // series, so asking for the orientation can change the format list.
            if (c.info.direction != 1) {
                c.info.direction = 1;
                StoreInfo(&c);
            }
            return (flags & kGeneralFlagAxesSwitched) ? 0 : 1;
        }
        const bool onHorizontal = c.firstAxis == AxisID(3);
        // With a nonzero direction the first value is the abscissa, so the curve is upright when
        // the first axis is horizontal. With direction 0 the second value is the abscissa, and a
        // horizontal first axis then gives 0.
        return (c.info.direction != 0) == onHorizontal ? 1 : 0;
    }
    return c.firstAxis == AxisID(1) ? 1 : 0;
}

OSErr InitCurveSeries(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    OSErr err = GetFormat(int16_t(-kPartCurveInfo), c.series, 0, &c.info, sizeof c.info);
    if (err > 0)
        return err;
    err = GetFormat(int16_t(-kPartGraphicElement105), c.series, 0, &c.graphic, sizeof c.graphic);
    if (err > 0)
        return err;
    // Comes after the info is read, since the answer depends on the fit kind and direction, and a
    // scatter spline may have its direction changed here.
    c.upright = IsVerticalF(&c);
    c.redistributed = 0;
    return 0;
}

OSErr ClearGC(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    const OSErr err = GetFormat(int16_t(-kPartCurveInfo), c.series, 0, &c.info, sizeof c.info);
    if (err > 0)
        return err;
    // A stored user fit loses its valid flag when the data changed since gathering, unless the
    // fresh flag says it was just fitted. SetFD protects a dialog's fit in this way until the
    // build calls ClearFD.
    if ((c.info.flags & kCurveFlagUserFitValid) && !(c.info.flags & kCurveFlagFreshFit) && IsGatherDirty()) {
        c.info.flags &= ~uint32_t(kCurveFlagUserFitValid);
        return StoreInfo(&c);
    }
    return 0;
}

OSErr SetFD(CurveContextRec* context)
{
    return ChangeFlags(context, kCurveFlagFreshFit, 0);
}

OSErr ClearFD(CurveContextRec* context)
{
    return ChangeFlags(context, 0, kCurveFlagFreshFit);
}

// ---- Data -------------------------------------------------------------------------------------------------------

void GetValueFromCategory(CurveContextRec* context, int16_t category)
{
    context->cell = CellValueRec{};
    context->cell.flags = kCellNumber;
    context->cell.n.number = category;
}

OSErr GetOrderedPair(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    CellValueRec first{}, second{};
    if (IsXYChart(&c)) {
        if (GetRawValue(&c.firstReader, c.category, &first) != 0 || GetRawValue(&c.secondReader, c.category, &second) != 0)
            return kCurveErrCannot;
        const double a = first.n.number, b = second.n.number;
        // Direction decides which column is the independent one: first value 10 and second value 2
        // give the point (10, 2) for a nonzero direction and (2, 10) for direction 0.
        c.pointX = c.info.direction != 0 ? a : b;
        c.pointY = c.info.direction != 0 ? b : a;
        return 0;
    }
    if (GetRawValue(&c.firstReader, c.category, &first) != 0)
        return kCurveErrCannot;
    // Outside scatter charts the category number serves as the abscissa, so value 12.5 in category
    // 3 becomes the point (3, 12.5).
    GetValueFromCategory(&c, c.category);
    c.pointX = c.cell.n.number;
    c.pointY = first.n.number;
    return 0;
}

OSErr CollectInput(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    if (c.hasFirstAxis) {
        if (OSErr err = InitGetValue(&c.firstReader, kValueKey, c.series, &c.firstAxisRec))
            return err;
        // The chart's gather entry is keyed by its negated id. Its first range supplies the sheet
        // id; without an entry or a range the collection fails.
        const int32_t entry = theGatherList ? GetItemOffset(theGatherList, 0, int16_t(-theChartID)) : 0;
        GatherRangeRec range{};
        if (entry == 0 || GetFirstRange(theGatherList, &range, entry) != 0)
            return kCurveErrNoGather;
        c.sheet = range.sheetId;
    }
    if (c.hasSecondAxis)
        if (OSErr err = InitGetValue(&c.secondReader, kSecondKey, c.series, &c.secondAxisRec))
            return err;
    c.count = 0;
    // The extremes start beyond ordinary data so that the first point replaces them. If no x is
    // positive, minPositiveX keeps its huge start value, and xNonPositive is set once a point has
    // been seen.
    c.minX = c.minPositiveX = 1e300;
    c.maxX = -1e300;
    c.xNonPositive = c.yNonPositive = 0;
    // Category numbers are gathered for a scatter spline alone, where they serve as the curve
    // parameter; for other curves ts stays empty.
    const bool times = IsXYChart(&c) && c.info.kind == kCurveFitSpline;
    for (int16_t category = 1; category <= theNumCategories; ++category) {
        c.category = category;
        // An unreadable category is skipped without error, so count can be below the number of
        // categories. With no first value axis nothing is collected, and DoCurveFit then reports
        // 4104.
        if (!c.hasFirstAxis || GetOrderedPair(&c) != 0)
            continue;
        const double x = c.pointX, y = c.pointY;
        if (y <= 0)
            c.yNonPositive = 1;
        if (x <= 0)
            c.xNonPositive = 1;
        c.minX = std::fmin(c.minX, x);
        c.maxX = std::fmax(c.maxX, x);
        // Kept apart from minX because a logarithm needs a positive start: abscissas -3, 10 and
        // 1000 give minX -3 but minPositiveX 10.
        if (x > 0)
            c.minPositiveX = std::fmin(c.minPositiveX, x);
        if (c.count == 0x7FFF)
            return kCurveErrCannot;   // a count the 16-bit field cannot hold
        ++c.count;
        if (OSErr err = FillHandle(&c.xs, &x, sizeof x))
            return err;
        if (OSErr err = FillHandle(&c.ys, &y, sizeof y))
            return err;
        const double t = category;
        if (times)
            if (OSErr err = FillHandle(&c.ts, &t, sizeof t))
                return err;
    }
    // The extremes are converted for the axis the abscissa runs along, once the loop is done. The
    // values in xs and ys stay as read, so the two must not be compared directly on a log axis.
    const AxisRec* abscissaAxis = c.upright ? &c.horizAxisRec : &c.vertAxisRec;
    Log10ByAxis(&c.minX, abscissaAxis);
    Log10ByAxis(&c.maxX, abscissaAxis);
    Log10ByAxis(&c.minPositiveX, abscissaAxis);
    return 0;
}

// ---- Elements ---------------------------------------------------------------------------------------------------

OSErr MakeCurveElement(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    const int16_t index = NewChartElement(kDrawingTypeCBezier);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = c.graphic;
    // The element refers to the poly item that MergeNodesControls has just left in polyRef, so
    // that call has to come before this one.
    e->polyOffset = c.polyRef;
    e->subTable = (*theEHH)->polyList;
    e->flags |= kElemFlagPolyList | kElemFlagPlotFrameBounds;
    CSetPolyBounds(theEHH, index);
    SetChartInfo(index, int16_t(-kPartGraphicElement105), c.series, 0);
    // A broken axis: the element stands for the current pair of segments only.
    const bool horizBroken = AxisBreakCount(&c.horizAxisRec) > 0, vertBroken = AxisBreakCount(&c.vertAxisRec) > 0;
    if (!horizBroken && !vertBroken)
        return 0;
    // The element is looked up again rather than reusing the earlier pointer, since the calls in
    // between work on the same table through its handle.
    e = ElementAt(theEHH, index);
    LargeRectRec r = e->bounds;
    if (horizBroken) {
        // The lower and upper axis values are sorted first, so a reversed segment works too. A
        // direction without breaks keeps the bounds taken from the curve's points.
        UserToLarge(std::fmin(c.horizAxisRec.alpha.value, c.horizAxisRec.omega.value), &r.left, &c.horizAxisRec);
        UserToLarge(std::fmax(c.horizAxisRec.alpha.value, c.horizAxisRec.omega.value), &r.right, &c.horizAxisRec);
    }
    if (vertBroken) {
        UserToLarge(std::fmin(c.vertAxisRec.alpha.value, c.vertAxisRec.omega.value), &r.bottom, &c.vertAxisRec);
        UserToLarge(std::fmax(c.vertAxisRec.alpha.value, c.vertAxisRec.omega.value), &r.top, &c.vertAxisRec);
    }
    // Puts the sides in order after conversion, before the rectangle is stored as both current and
    // default bounds.
    NormalLRect(&r);
    e->bounds = r;
    e->defRect = r;
    return 0;
}

// ---- The build ----------------------------------------------------------------------------------------------------

OSErr BuildBrokenCurve(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
        // Left in the record on failure, so BuildCurve knows which series should receive the none
        // text.
        c.series = series;
        if (OSErr err = InitCurveSeries(&c))
            return err;
        if (c.info.kind == kCurveFitNone)
            continue;
        OSErr err = ClearGC(&c);
        if (err == 0)
            err = EmptyCurveHandles(&c);
        // Parameters from an earlier segment pair must go before the new fit. Otherwise a fit that
        // stores none would seem to have succeeded, and the old curve would be drawn.
        if (err == 0 && GetItemOffset(c.params, 0, series) != 0) {
            c.paramsCopySeries = 0;
            err = ClearListItem(c.params, 0, series);
        }
        if (err == 0)
            err = CollectInput(&c);
        if (err == 0)
            err = DoCurveFit(&c);
        if (err != 0)
            return err;
        // A fit that leaves no parameters (its text says why) draws no curve.
        if (GetItemOffset(c.params, 0, series) == 0)
            continue;
        // The order matters: controls are derived from nodes, so the nodes must be made and
        // checked first.
        if ((err = DoNodes(&c)) != 0 || (err = CheckNodes(&c)) != 0 || (err = DoControls(&c)) != 0)
            return err;
        // A curve of more nodes than one poly item holds goes into several elements, each ending where the
        // next begins.
        const int32_t nodes = (c.nodes.used - c.nodes.head) / int32_t(sizeof(CurveNodeRec));
        int32_t first = 0;
        do {
            // Consecutive pieces share a node. With 30000 nodes and a limit of 21845, the pieces
            // run 0 to 21844 and 21844 to 29999; a single node gives one pass with first and last
            // both 0.
            const int32_t last = nodes <= 0 ? 0 : std::min(nodes - 1, first + kCurveMostNodesPerElement - 1);
            if ((err = MergeNodesControls(&c, first, last)) != 0 || (err = MakeCurveElement(&c)) != 0)
                return err;
            first = last;
        } while (first < nodes - 1);
        if ((err = ClearFD(&c)) != 0)
            return err;
    }
    return 0;
}

OSErr BuildCurve()
{
    // Nothing is touched when no series of the pass has a curve.
    bool any = false;
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries() && !any; ++series) {
        CurveInfoRec info{};
        const OSErr err = GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info);
        if (err > 0)
            return err;
        any = info.kind != kCurveFitNone;
    }
    if (!any)
        return 0;
    CurveContextRec c;
    if (OSErr err = InitCurve(&c))
        return err;
    OSErr err = InitCurveAxes(&c);
    if (err == 0) {
        // Clipping is switched on for the build, and its flag is cleared afterwards only if it was
        // off before, whether the build succeeded or not.
        const uint32_t clipWasSet = SaveAndSetClipFlag(&c.vertAxisRec, &c.horizAxisRec);
        err = BuildSegments(&c);
        if (clipWasSet == 0)
            theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    }
    // A user-formula fit that fails leaves its own texts, holding the best values it reached.
    if (err != 0 && c.series != 0 && c.info.kind != kCurveFitUser)
        NoneFit(&c);
    CleanCurve(&c);
    return err;
}

OSErr CalcCurveFormula(int16_t series)
{
    Show_Watch();
    CurveContextRec c;
    OSErr err = InitCurve(&c);
    if (err != 0) {
        Stop_Watch(0);
        return err;
    }
    // Set before anything else can fail, so the none text stored at the end goes to the right
    // series.
    c.series = series;
    bool switched = false;
    err = GetFormat(kPartOverlayInfo, 0, 0, &c.overlay, sizeof c.overlay);
    err = err > 0 ? err : OSErr(0);
    // A series at or past the first overlay series belongs to the overlay, which has to be
    // switched in before axes and settings are read.
    if (err == 0 && c.overlay.overlayType != 0 && series >= c.overlay.firstOverlaySeries) {
        err = SwitchInOverlay();
        // Remembers a successful switch only, so that SwitchOutOverlay is paired with it on all
        // later paths.
        switched = err == 0;
    }
    if (err == 0)
        err = InitCurveAxes(&c);
    if (err == 0)
        err = InitCurveSeries(&c);
    if (err == 0) {
        if (c.info.kind == kCurveFitNone) {
            err = NoneFit(&c);
        } else {
            // Marks the fit as fresh before fitting, so the next build's ClearGC does not discard
            // a user fit because the data is still marked dirty.
            err = SetFD(&c);
            if (err == 0)
                err = CollectInput(&c);
            if (err == 0)
                err = DoCurveFit(&c);
        }
    }
    // If an earlier step failed before the settings were read, the kind is still none from
    // InitCurve and the none text is stored. A failing user formula keeps the text it has.
    if (err != 0 && c.info.kind != kCurveFitUser)
        NoneFit(&c);
    CleanCurve(&c);
    // The overlay is switched out after the fallback text is stored, so that text is written in
    // the same chart state as the fit.
    if (switched)
        SwitchOutOverlay();
    Stop_Watch(0);
    return err;
}
