// Lines.cpp - series lines of line, step, scatter-line, range and other value charts.
//
// One BuildLines call fills one LineBuildRec, cleared when the build starts. For every pair of axis
// segments (a broken axis has two) every series of the running pass gets one poly-list item of point
// pairs, one pair per drawn segment: (start v, h), (end v, h). Segments are clipped to the pair's clip
// rectangle when kGeneralFlagClipBroken is set, so a segment clipped away leaves a gap. An item without
// points makes no element. Coordinates are large coordinates (1/256 point), v growing downwards.
//
// Each series' clip rectangle is the pair's rectangle moved by that series' own depth offsets, the same
// offsets its points are moved by.
#include "chart/types2d/Lines.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/FilledLines.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/Overlay.h"
#include "chart/types2d/PolarCharts.h"
#include "chart/types2d/QualityControl.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The working record of one BuildLines call.
struct LineBuildRec {
    int16_t series;
    int16_t category;
    CellValueRec value;             // the value of a category-based line
    CellValueRec xValue;            // the point as read (only the doubles are used)
    CellValueRec yValue;
    AxisRec hAxis;                  // AxisID(3), narrowed to the current segment
    AxisRec vAxis;                  // AxisID(1)
    double previousX, previousY;    // user values: x on the horizontal axis, y on the vertical one
    double currentX, currentY;
    int32_t item;                   // poly-list offset of the series' item
    int16_t stepFlag;
    int16_t pointCount;             // readable points since the line last started
    AxisRec valueAxis;              // the value axis the cursors read on
    DataCursorRec xCursor, yCursor, valueCursor;
    PolarBuildRec polar;
    int32_t depthV, depthH;         // the current series' depth offsets
    bool depthOffsets;              // the lines lie at their series' depth offsets
    bool depthLines;                // the lines are entered in the front-element list for depth pieces
    FillHandleRec depthIndex;
    uint32_t lineOptions;
    LargeRectRec pairClip;          // the clip rectangle of the segment pair
    LargeRectRec clip;              // the pair's rectangle moved by the series' depth offsets
    int32_t stepStyle;
    int16_t stepChart;
};

bool HasGeneralFlag(uint32_t bit)
{
    return (theGeneral.flags & bit) != 0;
}

bool ReadsValuePairs()
{
    return HasGeneralFlag(kGeneralFlagScatter) || theChartType == kChartTypePolar || theChartType == kChartTypeSurvival;
}

bool IsHistogramLike()
{
    return theChartType == kChartTypeHistogram || theChartType == kChartTypePareto;
}

// A memory failure of the poly list (AddPolyListItem's -1) is the build's 4022; other statuses pass.
OSErr MemoryStatus(int32_t status)
{
    return status < 0 ? OSErr(kChartErrNoMemory) : OSErr(status);
}

OSErr ReadLineAxis(int16_t axis, AxisRec* record)
{
    const OSErr status = GetFormat(int16_t(-kPartAxis), axis, 0, record, sizeof *record);
    if (status > 0)
        return status;
    record->axisNumber = axis;
    return noErr;
}

const AxisRec& CategoryAxis(const LineBuildRec& r, int16_t switched)
{
    return switched ? r.vAxis : r.hAxis;
}

OSErr InitLine(LineBuildRec* r, int16_t switched)
{
    indexHandle = nullptr;
    LineOptionsRec options{};
    OSErr status = GetFormat(GetLineOptionsID(), 0, 0, &options, sizeof options);
    if (status > 0)
        return status;
    r->lineOptions = options.flags;
    if ((status = ReadLineAxis(AxisID(3), &r->hAxis)) != noErr || (status = ReadLineAxis(AxisID(1), &r->vAxis)) != noErr)
        return status;
    r->valueAxis = switched ? r->hAxis : r->vAxis;
    if (IsHistogramLike())
        (switched ? r->vAxis : r->hAxis).flags |= kAxisFlagOnTicks;

    r->stepFlag = HasGeneralFlag(kGeneralFlagSteps) ? 1 : 0;
    r->stepStyle = int32_t(r->lineOptions & kLineOptionsStepMask);
    r->stepChart = (r->stepFlag || ItIsAQCChart(theChartType)) ? 1 : 0;

    if (theChartType == kChartTypePolar) {
        if ((status = InitPolarGridsTicks(&r->polar)) != noErr || (status = AdjustPolarGridsTicks(&r->polar)) != noErr)
            return status;
    }
    // Every line of a line or step chart with depth, and of a quality-control chart, lies at its series' depth
    // offsets, as its symbols and its fill do. A filled line of a line or step chart gets no depth pieces of
    // its own: its fill has them.
    r->depthOffsets = (HasGeneralFlag(kGeneralFlagDepth)
                       && (theChartType == kChartTypeLine || theChartType == kChartTypeStep))
                      || ItIsAQCChart(theChartType);
    r->depthLines = (r->depthOffsets && !(r->lineOptions & kLineOptionsFilled)) || ItIsAQCChart(theChartType);
    if (r->depthOffsets) {
        FilledLineRec filled{};
        if ((status = InitFilledLine(&filled, switched)) != noErr || (status = FillDepthHandle(&filled)) != noErr)
            return status;
    }
    if (r->depthLines && !MakeIndexHandle(&r->depthIndex))
        return kChartErrNoMemory;
    return noErr;
}

void Normalise(LargeRectRec* rect)
{
    if (rect->top > rect->bottom)
        std::swap(rect->top, rect->bottom);
    if (rect->left > rect->right)
        std::swap(rect->left, rect->right);
}

// The segment pair's rectangle (SetUpBrokenClipRect's) cut to the ends of a broken axis's segment.
void SetupLineClipRect(LineBuildRec* r)
{
    if (AxisBreakCount(&r->vAxis)) {
        r->pairClip.top = LargeOf(r->vAxis.omega.value, &r->vAxis);
        r->pairClip.bottom = LargeOf(r->vAxis.alpha.value, &r->vAxis);
    }
    if (AxisBreakCount(&r->hAxis)) {
        r->pairClip.left = LargeOf(r->hAxis.alpha.value, &r->hAxis);
        r->pairClip.right = LargeOf(r->hAxis.omega.value, &r->hAxis);
    }
    // A reversed axis maps its omega below its alpha: the clip codes want top <= bottom, left <= right.
    Normalise(&r->pairClip);
}

OSErr InitLineSeries(LineBuildRec* r, int16_t lineIndex, int16_t switched)
{
    r->item = OpenPolyListItem();
    if (r->item < 0)
        return kChartErrNoMemory;
    r->pointCount = 0;
    const int16_t series = r->series;
    OSErr status = noErr;
    if (ReadsValuePairs()) {
        const int16_t xKind = switched ? kDataKindX : kDataKindValues;
        const int16_t yKind = switched ? kDataKindValues : kDataKindX;
        if ((status = InitGetValue(&r->xCursor, xKind, series, &r->hAxis)) != noErr
            || (status = InitGetValue(&r->yCursor, yKind, series, &r->vAxis)) != noErr)
            return status;
    } else {
        int16_t kind = kDataKindValues;
        if (theChartType == kChartTypeRange)
            kind = kDataKindZ;
        else if (IsHistogramLike() || lineIndex == 1)
            kind = kDataKindX;
        if ((status = InitGetValue(&r->valueCursor, kind, series, &r->valueAxis)) != noErr)
            return status;
    }
    r->depthH = r->depthV = 0;
    if (r->depthOffsets) {
        SeriesDepthRec depth{};
        GetDepthOnSeries(series, &depth);
        r->depthH = TruncLarge(depth.frontH);
        r->depthV = TruncLarge(depth.frontV);
    }
    r->clip = r->pairClip;
    if (HasGeneralFlag(kGeneralFlagDepth)) {
        r->clip.top = SatLarge(int64_t(r->clip.top) + r->depthV);
        r->clip.bottom = SatLarge(int64_t(r->clip.bottom) + r->depthV);
        r->clip.left = SatLarge(int64_t(r->clip.left) + r->depthH);
        r->clip.right = SatLarge(int64_t(r->clip.right) + r->depthH);
    }
    return noErr;
}

// Reads category c's point: 0 when it is usable. Value pairs are in horizontal and vertical terms already,
// so *switched becomes 0 for them.
OSErr GetLineData(LineBuildRec* r, int16_t* switched)
{
    const int16_t c = r->category;
    if (ReadsValuePairs()) {
        OSErr status = GetValue(&r->xCursor, c, &r->xValue);
        if (status == noErr)
            status = GetValue(&r->yCursor, c, &r->yValue);
        *switched = 0;
        return status;
    }
    const OSErr status = GetValue(&r->valueCursor, c, &r->value);
    r->yValue.n.number = r->value.n.number;
    r->xValue.n.number = c;
    return status;
}

LargePointRec ToLarge(const LineBuildRec* r, double x, double y)
{
    LargePointRec point{};
    if (theChartType == kChartTypePolar) {
        UserToPolar(&r->polar, x, y, &point);
        return point;
    }
    point.h = LargeOf(x, &r->hAxis);
    point.v = LargeOf(y, &r->vAxis);
    return point;
}

OSErr ShiftClipAdd(const LineBuildRec* r, LargePointRec a, LargePointRec b)
{
    if (HasGeneralFlag(kGeneralFlagDepth)) {
        a.v = SatLarge(int64_t(a.v) + r->depthV);
        a.h = SatLarge(int64_t(a.h) + r->depthH);
        b.v = SatLarge(int64_t(b.v) + r->depthV);
        b.h = SatLarge(int64_t(b.h) + r->depthH);
    }
    return ClipAndAddPolyList(a.v, a.h, b.v, b.h, &r->clip, int32_t(theGeneral.flags & kGeneralFlagClipBroken));
}

OSErr ExtendStraightLine(LineBuildRec* r, int16_t switched)
{
    if (r->stepFlag)
        return noErr;
    if (r->pointCount >= 2) {
        r->previousX = r->currentX;
        r->previousY = r->currentY;
    }
    r->currentX = r->xValue.n.number;
    r->currentY = r->yValue.n.number;
    if (!HasGeneralFlag(kGeneralFlagScatter) && theChartType != kChartTypePolar) {
        r->currentX -= (CategoryAxis(*r, switched).flags & kAxisFlagOnTicks) ? 1.0 : 0.5;
        if (switched)
            std::swap(r->currentX, r->currentY);
    }
    if (r->pointCount == 1)
        return noErr;
    return ShiftClipAdd(r, ToLarge(r, r->previousX, r->previousY), ToLarge(r, r->currentX, r->currentY));
}

OSErr AddLeg(const LineBuildRec* r, int32_t va, int32_t ha, int32_t vb, int32_t hb)
{
    return ShiftClipAdd(r, LargePointRec{va, ha}, LargePointRec{vb, hb});
}

OSErr AddPreStep(int32_t pv, int32_t ph, int32_t cv, int32_t ch, const LineBuildRec* r, int16_t switched)
{
    const LargePointRec corner = switched ? LargePointRec{pv, ch} : LargePointRec{cv, ph};
    if (r->pointCount >= 2) {
        if (OSErr status = AddLeg(r, pv, ph, corner.v, corner.h))
            return status;
    }
    return AddLeg(r, corner.v, corner.h, cv, ch);
}

OSErr AddPostStep(int32_t pv, int32_t ph, int32_t cv, int32_t ch, const LineBuildRec* r, int16_t switched)
{
    const LargePointRec corner = switched ? LargePointRec{cv, ph} : LargePointRec{pv, ch};
    if (OSErr status = AddLeg(r, pv, ph, corner.v, corner.h))
        return status;
    return AddLeg(r, corner.v, corner.h, cv, ch);
}

OSErr AddMidStep(int32_t pv, int32_t ph, int32_t cv, int32_t ch, const LineBuildRec* r, int16_t switched)
{
    OSErr status = noErr;
    if (!switched) {
        // The midpoint rounded down (an arithmetic shift of the wide sum).
        const int32_t m = int32_t((int64_t(ph) + ch) >> 1);
        if ((status = AddLeg(r, pv, ph, pv, m)) == noErr && (status = AddLeg(r, pv, m, cv, m)) == noErr)
            status = AddLeg(r, cv, m, cv, ch);
        return status;
    }
    const int32_t m = int32_t((int64_t(pv) + cv) >> 1);
    if ((status = AddLeg(r, pv, ph, m, ph)) == noErr && (status = AddLeg(r, m, ph, m, ch)) == noErr)
        status = AddLeg(r, m, ch, cv, ch);
    return status;
}

OSErr ExtendedShiftClipAdd(LineBuildRec* r, int16_t switched)
{
    const LargePointRec p = ToLarge(r, r->previousX, r->previousY);
    const LargePointRec c = ToLarge(r, r->currentX, r->currentY);
    switch (r->stepStyle) {
    case kStepPre: return AddPreStep(p.v, p.h, c.v, c.h, r, switched);
    case kStepPost: return AddPostStep(p.v, p.h, c.v, c.h, r, switched);
    case kStepMiddle: return AddMidStep(p.v, p.h, c.v, c.h, r, switched);
    default: return noErr;
    }
}

OSErr ExtendStepChartLine(LineBuildRec* r, int16_t switched)
{
    if (!r->stepFlag)
        return noErr;
    if (r->pointCount == 1) {
        // The lead-in: one category earlier for the pre step, the point itself otherwise.
        r->currentX = r->xValue.n.number - (r->stepStyle == kStepPre ? 1.0 : 0.0);
        r->currentY = r->yValue.n.number;
        if (switched)
            std::swap(r->currentX, r->currentY);
    }
    r->previousX = r->currentX;
    r->previousY = r->currentY;
    double x = r->xValue.n.number;
    double y = r->yValue.n.number;
    if (r->hAxis.flags & kAxisFlagOnTicks)
        x -= 0.5;
    if (HasGeneralFlag(kGeneralFlagClipBroken)) {
        const AxisRec& category = CategoryAxis(*r, switched);
        const double far = (category.flags & kAxisFlagReversed) ? category.alpha.value : category.omega.value;
        x = std::min(x, far);
    }
    if (switched)
        std::swap(x, y);
    r->currentX = x;
    r->currentY = y;
    return ExtendedShiftClipAdd(r, switched);
}

OSErr ExtendStepLine(LineBuildRec* r, int16_t switched)
{
    if (!r->stepFlag)
        return noErr;
    double x = r->xValue.n.number;
    double y = r->yValue.n.number;
    if (switched)
        std::swap(x, y);
    if (r->pointCount > 1) {
        r->previousX = r->currentX;
        r->previousY = r->currentY;
    }
    r->currentX = x;
    r->currentY = y;
    return r->pointCount > 1 ? ExtendedShiftClipAdd(r, switched) : OSErr(noErr);
}

OSErr ExtendLine(LineBuildRec* r, int16_t switched)
{
    if (r->stepFlag)
        return r->stepChart ? ExtendStepChartLine(r, switched) : ExtendStepLine(r, switched);
    return ExtendStraightLine(r, switched);
}

// The series line's element from its closed item: 0, a format-read status, 4022, or the list's status.
OSErr MakeLineElement(LineBuildRec* r, int16_t lineNumber)
{
    LineRec line{};
    OSErr status = GetFormat(int16_t(-kPartLine22), lineNumber, 0, &line, sizeof line);
    if (status > 0)
        return status;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    if (r->depthLines && (status = FillIndexHandle(&r->depthIndex, index)) != noErr)
        return status;
    FinishPolyElement(index, r->item, line.graphic, int16_t(-kPartLine22), lineNumber);
    ElementAt(theEHH, index)->flags |= kElemFlagPolyList | kElemFlagDataPart;
    return noErr;
}

OSErr BuildSeriesLine(LineBuildRec* r, int16_t lineIndex, int16_t linesPerSeries, bool qc, int16_t* qcCounter,
                      int16_t switched)
{
    if (OSErr status = InitLineSeries(r, lineIndex, switched))
        return status;
    if (qc && ++*qcCounter >= 2) {
        // The second and later lines of a quality-control chart are steps without symbols.
        theGeneral.flags |= kGeneralFlagNoSymbols;
        r->stepFlag = 1;
    }
    for (int16_t c = 1; c <= theNumCategories; ++c) {
        if (int16_t stop = Stop()) {
            ClosePolyListItem();
            return stop;
        }
        r->category = c;
        int16_t pointSwitched = switched;
        if (GetLineData(r, &pointSwitched) != noErr) {
            if (!HasGeneralFlag(kGeneralFlagJoinGaps))
                r->pointCount = 0;
            continue;
        }
        ++r->pointCount;
        const uint32_t flagsWere = theGeneral.flags;
        if (qc && *qcCounter >= 2 && c == theNumCategories)
            theGeneral.flags |= kGeneralFlagClipBroken;
        const OSErr status = ExtendLine(r, pointSwitched);
        theGeneral.flags = flagsWere;
        // Unusable geometry only skips the segment; a poly list that cannot grow ends the build.
        if (status < 0 || status == kChartErrNoMemory) {
            ClosePolyListItem();
            return kChartErrNoMemory;
        }
    }
    if (ClosePolyListItem() == 0)
        return noErr;
    const int16_t first = GetFirstSeries();
    const int16_t lineNumber =
        linesPerSeries == 2 ? int16_t(2 * r->series + lineIndex - (first - 1) - 1) : r->series;
    return MakeLineElement(r, lineNumber);
}

OSErr BuildBrokenLines(LineBuildRec* r, int16_t switched)
{
    const int16_t linesPerSeries =
        (AmIAnOverlay() && (sOv.baseType == kChartTypeFloatingColumn || sOv.baseType == kChartTypeFloatingBar)) ? 2
                                                                                                               : 1;
    int16_t qcCounter = 0;
    const bool qc = SetupQCAttributes(&qcCounter) != 0;
    OSErr status = noErr;
    // A later segment pair starts a list of its own: the one before was consumed by its depth pieces.
    if (r->depthLines && !indexHandle && !MakeIndexHandle(&r->depthIndex))
        status = kChartErrNoMemory;
    for (int16_t s = GetFirstSeries(); status == noErr && s <= GetLastSeries(); ++s) {
        r->series = s;
        for (int16_t k = 0; status == noErr && k < linesPerSeries; ++k)
            status = BuildSeriesLine(r, k, linesPerSeries, qc, &qcCounter, switched);
    }
    if (status == noErr && r->depthLines) {
        EndIndexHandle(&r->depthIndex);
        status = BuildDepthPieces();
    }
    if (r->depthLines)
        DestroyIndexHandle(&r->depthIndex);
    if (qc) {
        const OSErr restored = RestoreQCAttributes();
        if (status == noErr)
            status = restored;
    }
    return status;
}

OSErr BuildSegmentPairs(LineBuildRec* r, int16_t switched)
{
    for (int16_t i = 0; i <= AxisBreakCount(&r->vAxis); ++i) {
        OSErr status = GetBrokenAxisRecord(&r->vAxis, i);
        if (status > 0)
            return status;
        for (int16_t j = 0; j <= AxisBreakCount(&r->hAxis); ++j) {
            if ((status = GetBrokenAxisRecord(&r->hAxis, j)) > 0)
                return status;
            SetUpBrokenClipRect(&r->pairClip, &r->vAxis, &r->hAxis);
            SetupLineClipRect(r);
            if ((status = BuildBrokenLines(r, switched)) != noErr)
                return status;
        }
    }
    return noErr;
}

}  // namespace

void GetClipCode(int32_t v, int32_t h, int16_t* code, const LargeRectRec* clip)
{
    int16_t c = 0;
    if (h < clip->left)
        c = 1;
    else if (h > clip->right)
        c = 2;
    if (v > clip->bottom)
        c += 4;
    else if (v < clip->top)
        c += 8;
    *code = c;
}

OSErr ClipAndAddPolyList(int32_t va, int32_t ha, int32_t vb, int32_t hb, const LargeRectRec* clip, int32_t clipFlag)
{
    if (clipFlag) {
        int16_t codeA = 0, codeB = 0;
        GetClipCode(va, ha, &codeA, clip);
        GetClipCode(vb, hb, &codeB, clip);
        // Each move puts one end on an edge; truncation can leave it a unit outside another edge, so the
        // moves are bounded: a segment that does not settle is dropped like one wholly outside.
        for (int moves = 0; codeA != 0 || codeB != 0; ++moves) {
            if ((codeA & codeB) != 0 || moves >= 8)
                return noErr;
            const bool moveA = codeA != 0;
            const int16_t code = moveA ? codeA : codeB;
            double v = 0, h = 0;
            if (code & (1 | 2)) {
                if (hb == ha)
                    return noErr;
                h = (code & 1) ? clip->left : clip->right;
                // In doubles: the ends of a segment from a damaged record can be a whole 32-bit range apart.
                v = va + (double(vb) - double(va)) * (h - ha) / (double(hb) - double(ha));
            } else {
                if (vb == va)
                    return noErr;
                v = (code & 4) ? clip->bottom : clip->top;
                h = ha + (double(hb) - double(ha)) * (v - va) / (double(vb) - double(va));
            }
            if (moveA) {
                va = TruncLarge(v);
                ha = TruncLarge(h);
                GetClipCode(va, ha, &codeA, clip);
            } else {
                vb = TruncLarge(v);
                hb = TruncLarge(h);
                GetClipCode(vb, hb, &codeB, clip);
            }
        }
    }
    if (AddPolyListItem(va, ha) != 0 || AddPolyListItem(vb, hb) != 0)
        return -1;
    return noErr;
}

OSErr BuildLines(int16_t switched)
{
    if (!HasGeneralFlag(kGeneralFlagLines))
        return noErr;
    if (IsHistogramLike()) {
        uint32_t ogive = 0;
        if (GetFormat(kPartOgiveOptions, 0, 0, &ogive, sizeof ogive) > 0 || !(ogive & 0x2))
            return noErr;
    }
    LineBuildRec record{};
    OSErr status = InitLine(&record, switched);
    if (status == noErr) {
        const uint32_t clipWas = SaveAndSetClipFlag(&record.vAxis, &record.hAxis);
        status = BuildSegmentPairs(&record, switched);
        if (!clipWas)
            theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    }
    if (record.depthLines)
        DestroyIndexHandle(&record.depthIndex);
    return MemoryStatus(status);
}
