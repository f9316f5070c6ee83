// Boxes.cpp - bars and columns: set-up, drawing orders, stacks, placement, clipping and the box elements
// (see the header).
#include "chart/types2d/Boxes.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Summations.h"
#include "chart/engine/TickLabels.h"
#include "chart/types2d/BoxGuides.h"
#include "chart/types2d/BoxLabels.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/PackedPolygons.h"
#include "chart/types2d/Overlay.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int32_t kCategoryUnit = 65536;          // one category slot in placement units
constexpr uint32_t kBoxAxisDirt = 0x03493FCD;     // axis flag bits that move or reshape boxes
// General flag bits that change boxes: those of the box layout plus guide lines.
constexpr uint32_t kBoxGeneralDirt = 0x0234CC21 | kGeneralFlagGuideLines;
// One-time request: GetBoxFormat zeroes the stored offsets of the points it reads while this is
// set, and RunBoxBuild clears it after the build.
constexpr uint32_t kLabelResetOffsets = 0x4;
constexpr uint32_t kLabelSummation = 0x2;

// A truncated int32 from a double, saturated; NaN gives 0.
int32_t TruncSat(double value)
{
    // NaN is handled first because clamp would let it through, and casting NaN or an out-of-range
    // double to int32_t is undefined. So 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// Elements kept free for what follows the bars in a build: per series a legend key and name, and room for
// the legend frame, overlay lines and the like.
int32_t BoxReserve()
{
    // With 10 series this is 532 elements.
    return 2 * int32_t(theNumSeries) + 512;
}

}  // namespace

// Exists when BoxesOverflow says that single elements would not fit. Bars and depth faces are then
// gathered as polygons while labels stay elements. The build record owns it and DisposeBoxes
// deletes it.
struct BoxPackRec {
    PolygonGroups groups;
    int16_t firstLabel = -1;   // the build's first label element: the packed bars go behind it
};

namespace {

// True when the build's bars, depth faces and labels, one element each, would not fit the table.
bool BoxesOverflow(const BoxBuildRec* record, int32_t segments)
{
    // Guide parts are left out, since SetBoxElement hands them to AddGuideBox and makes no element
    // per bar.
    int32_t perBar = 0;
    for (int16_t i = 0; i < record->partCount; ++i)
        perBar += record->parts[i] != -kPartBox321;
    // The product is formed in 64 bits so that large counts cannot overflow the comparison.
    const int64_t series = std::abs(int32_t(GetLastSeries()) - GetFirstSeries()) + 1;
    const int64_t needed = series * std::max<int64_t>(theNumCategories, 0) * perBar * segments;
    const int64_t room = int64_t(kMaxElements) - (theEHH ? (*theEHH)->count : 0) - BoxReserve();
    return needed > room;
}

// Adds one polygon of |n| points to the element of the current part, series and look.
OSErr PackPolygon(BoxBuildRec* record, const LargePointRec* points, uint16_t n)
{
    return record->pack->groups.Add(record->partId, record->series, record->series, 0, record->boxFormat.graphic,
                                    points, n);
}

bool FloatingStacked()
{
    return theChartType == kChartTypeFloatingStackedColumn || theChartType == kChartTypeFloatingStackedBar;
}

bool Stacked()
{
    return (theGeneral.flags & kGeneralFlagStacked) != 0;
}

// Inclusive loop test for both directions: from 5 down to 1 with step -1, s = 1 still passes and s
// = 0 ends the loop.
bool Between(int16_t s, int16_t first, int16_t last, int16_t step)
{
    return step >= 0 ? (s >= first && s <= last) : (s <= first && s >= last);
}

// Index of a point's value in the cake table; -1 when outside the table.
int32_t CakeIndex(int16_t category, int16_t series)
{
    const int32_t c = category, s = series, S = theNumSeries, C = theNumCategories;
    if (c < 1 || c > C || s < 1 || s > S)
        return -1;
    // Stacked, the run goes through the series and then on to the next category. With 3 series,
    // category 2 series 2 is at 9 with totals at 8 and 10, and series 3 is at 11.
    if (Stacked())
        return 2 * (c - 1) * S + 2 * (s - 1) + 1;
    // Not stacked, each series has its own run of 2C + 1 slots along the categories. With 4
    // categories, series 2 starts at slot 9, and its category 3 is at 14 with totals at 13 and 15.
    return 2 * (c - 1) + 2 * (s - 1) * C + (s - 1) + 1;
}

// Returns a pointer into the handle's block, to be used at once because the block can move. A
// missing table or an index outside it gives null.
double* CakeAt(const BoxBuildRec* record, int32_t index)
{
    if (!record->cakeTable || index < 0)
        return nullptr;
    const int32_t count = GetHandleSize(record->cakeTable) / int32_t(sizeof(double));
    return index < count ? reinterpret_cast<double*>(*record->cakeTable) + index : nullptr;
}

// Reads zero where there is no slot, so an index of -1 from CakeIndex needs no check by the
// caller.
double CakeValue(const BoxBuildRec* record, int32_t index)
{
    const double* slot = CakeAt(record, index);
    return slot ? *slot : 0;
}

// A write outside the table is dropped.
void SetCake(const BoxBuildRec* record, int32_t index, double value)
{
    if (double* slot = CakeAt(record, index))
        *slot = value;
}

// InitGetValue(cursor, kind, series, axis), with the series' form entry looked up on its first use in the
// build only (runs holds one kind of run).
void StartRun(DataCursorRec* cursor, BoxRunsRec* runs, int16_t kind, int16_t series, const AxisRec* axis)
{
    // Series numbers beyond the cache arrays are looked up anew for each read.
    if (series < 0 || series >= kMaxBoxOrder) {
        InitGetValue(cursor, kind, series, axis);
        return;
    }
    if (!runs->read[series]) {
        InitGetCategory(&runs->runs[series], kind, series);
        runs->read[series] = 1;
    }
    // The stored run is copied into the cursor, so reading starts from the series' own entry
    // whatever the cursor was last used for. The axis is set here because the cache does not hold
    // it.
    cursor->axis = axis;
    cursor->category = runs->runs[series];
}

// Reads category |category| of |series|'s values on the value axis into *value: the reader's status.
OSErr ReadBoxValue(BoxBuildRec* record, int16_t series, int16_t category, double* value, double* raw = nullptr)
{
    CellValueRec cell{};
    StartRun(&record->valueCursor, &record->valueRuns, kDataKindValues, series, &record->valueAxis);
    const OSErr status = GetValue(&record->valueCursor, category, &cell);
    if (status == noErr) {
        *value = cell.n.number;
        if (raw)
            *raw = record->valueCursor.raw;
    }
    return status;
}

// The value and base ends of a box into the user rectangle.
void SetValueEnds(BoxBuildRec* record, double valueEnd, double baseEnd, double side1, double side2)
{
    if (record->horizontal) {
        record->user.right = valueEnd;
        record->user.left = baseEnd;
        record->user.bottom = side1;
        record->user.top = side2;
    } else {
        record->user.top = valueEnd;
        record->user.bottom = baseEnd;
        record->user.left = side1;
        record->user.right = side2;
    }
}

OSErr BuildPairOfBoxes(BoxBuildRec* record, int16_t horizontal)
{
    return BuildBrokenBoxes(record, horizontal);
}

}  // namespace

// ---- Build ----------------------------------------------------------------------------------------------

OSErr RunBoxBuild(int16_t horizontal, OSErr (*pair)(BoxBuildRec*, int16_t))
{
    // Clean boxes are copied from the chart's previous table; without one they are built.
    if (TheOldChart && BoxesAreClean()) {
        // Part numbers are negative, and the zero ends the list.
        static constexpr int16_t kBoxParts[] = {-11, -10, -12, -13, -15, -14, -45, -321, 0};
        return CopyList(kBoxParts);
    }
    // From here on each way out must call DisposeBoxes and then delete the record.
    BoxBuildRec* record = new (std::nothrow) BoxBuildRec{};
    if (!record)
        return kChartErrNoMemory;
    // A failed set-up may already have allocated the cake table, so it is torn down like a
    // finished one.
    OSErr status = InitBoxes(record, horizontal);
    if (status != noErr) {
        DisposeBoxes(record);
        delete record;
        return status;
    }

    // An axis with 2 breaks has 3 segments. The pair function runs once for each combination of a
    // value segment and a category segment.
    const int16_t valueSegments = int16_t(AxisBreakCount(&record->valueAxis) + 1);
    const int16_t categorySegments = int16_t(AxisBreakCount(&record->categoryAxis) + 1);
    // Decided before the first element is made, because a build is either packed from its start or
    // not at all.
    if (BoxesOverflow(record, int32_t(valueSegments) * categorySegments)) {
        record->pack = new (std::nothrow) BoxPackRec;
        if (!record->pack) {
            DisposeBoxes(record);
            delete record;
            return kChartErrNoMemory;
        }
    }
    const uint32_t clipWas = SaveAndSetClipFlag(&record->valueAxis, &record->categoryAxis);
    bool ended = false;
    for (int16_t i = 0; i < valueSegments && !ended; ++i) {
        // Sets the record's axis to segment i. The drawing functions take their ranges from these
        // two axis records, so both must be set before the pair runs.
        if (OSErr err = GetBrokenAxisRecord(&record->valueAxis, i); err > 0) {
            status = err;
            break;
        }
        for (int16_t j = 0; j < categorySegments; ++j) {
            if (OSErr err = GetBrokenAxisRecord(&record->categoryAxis, j); err > 0) {
                status = err;
                ended = true;
                break;
            }
            record->categorySegment = j;
            record->valueSegment = i;
            // A nonzero status ends both loops, but the clip flag, the label flag and the record
            // are still tidied up below.
            if ((status = pair(record, horizontal)) != noErr) {
                ended = true;
                break;
            }
        }
    }
    // The flag is cleared if it was off before the build, so the change does not outlast it.
    if (!clipWas)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    // Polygons become elements after the last segment, when the groups are complete. They go
    // behind the first label so that bars do not cover labels.
    if (record->pack && status == noErr)
        status = record->pack->groups.MakeElements(record->pack->firstLabel);

    // Read again from the list instead of taken from the record, since AdjustShowValues worked on
    // the record's copy. The reset flag is cleared here, after the points have seen it, and an
    // earlier error status is kept.
    ShowValuesRec chartWide{};
    const int16_t labelsId = GetBarLabelsID();
    if (GetFormat(labelsId, 0, 0, &chartWide, sizeof chartWide) <= 0 && (chartWide.flags & kLabelResetOffsets)) {
        chartWide.flags &= ~kLabelResetOffsets;
        if (OSErr err = SetFormat(labelsId, 0, 0, &chartWide, sizeof chartWide); err > 0 && status == noErr)
            status = err;
    }
    DisposeBoxes(record);
    delete record;
    return status;
}

OSErr BuildBoxes(int16_t horizontal)
{
    return RunBoxBuild(horizontal, BuildPairOfBoxes);
}

// Answers 1 if none of the parts, formats or flag bits tested here has changed. A format that
// newly affects boxes must be added here, or old boxes will be copied in place of new ones.
int16_t BoxesAreClean()
{
    if (theDirty.state & kDirtyRebuildAll)
        return 0;
    // These are the parts the box build itself makes; the second list holds other parts whose
    // changes also force new boxes.
    for (int16_t part : {11, 10, 12, 13, 14, 15, 321})
        if (GetDirt(part))
            return 0;
    if (theDirty.axisDirt & kBoxAxisDirt)
        return 0;
    if (theDirty.generalDirt & kBoxGeneralDirt)
        return 0;
    for (int16_t part : {2, 71, 117, 72, 75, 244, 45, 309, 311, 284})
        if (GetDirt(part))
            return 0;
    return 1;
}

// ---- Set-up and tear-down -------------------------------------------------------------------------------

OSErr InitBoxes(BoxBuildRec* record, int16_t horizontal)
{
    *record = BoxBuildRec{};
    // Set after the record is cleared, since the clearing above would wipe it.
    record->horizontal = horizontal;
    record->element = -1;

    int16_t n = 0;
    // The box itself must stay at index 0: CalcStackedBoxRect moves the stack at that index, and
    // GetBoxFormat falls back on its format. Labels come last and so lie over the faces of their
    // own box.
    record->parts[n++] = int16_t(-kPartBox11);
    if (theGeneral.flags & kGeneralFlagDepth) {
        if (OSErr err = GetFormat(kPartDepth, 0, 0, &record->depth, sizeof record->depth); err > 0)
            return err;
        record->parts[n++] = int16_t(-kPartBox12);
        record->parts[n++] = int16_t(-kPartBox14);
    }
    if (theGeneral.flags & kGeneralFlagGuideLines)
        record->parts[n++] = int16_t(-kPartBox321);
    if (OSErr err = GetFormat(GetBarLabelsID(), 0, 0, &record->chartLabels, sizeof record->chartLabels); err > 0)
        return err;
    // The position is tested after this call, which may change the label settings.
    AdjustShowValues(&record->chartLabels);
    if (record->chartLabels.position != 1)
        record->parts[n++] = int16_t(-kPartShowValues45);
    record->partCount = n;

    // Unlike the other format reads here, a negative status also ends the set-up, so the build
    // does not go on with a default value axis.
    const int16_t valueId = AxisID(horizontal ? 3 : 1);
    if (OSErr err = GetFormat(int16_t(-kPartAxis), valueId, 0, &record->valueAxis, sizeof record->valueAxis))
        return err;
    record->valueAxis.axisNumber = valueId;
    int16_t categoryId = 0;
    // The category axis is found through the value axis, so the value axis must be read first.
    if (OSErr err = GetNextAxisAndID(valueId, 1, &record->categoryAxis, &categoryId))
        return err;
    record->categoryAxis.axisNumber = categoryId;

    if (OSErr err = GetFormat(kPartBarPlacement72, 0, 0, &record->placement, sizeof record->placement); err > 0)
        return err;

    // Stacks start at zero or where the other axis crosses. Charts that are not stacked leave this
    // at 0 and use the crossing in CalcNormalBoxRect.
    if (Stacked())
        record->stackBase = (theGeneral.flags & kGeneralFlagStackFromZero)
                                ? 0
                                : GetIntersectValue(AxisID(horizontal ? 1 : 3), 1);

    record->segmentation = ItIsASegmentationChart(theChartType);
    if (record->segmentation)
        GetSegmentationMaximum(&record->segmentationMax);
    record->floating = ItIsAFloatingChart(theChartType);
    record->cake = ItIsACakeChart(theChartType);
    if (record->cake) {
        // 3 doubles per point; at most 32,767 categories by 255 series, well inside int32.
        const int64_t bytes = int64_t(std::max<int16_t>(theNumCategories, 0)) * 24 * std::max<int16_t>(theNumSeries, 0);
        // A chart without categories or series comes out as 0 bytes and ends with the same status
        // as a failed allocation.
        if (bytes <= 0 || bytes > std::numeric_limits<int32_t>::max())
            return kChartErrNoMemory;
        record->cakeTable = NewHandleClear(Size(bytes));
        if (!record->cakeTable)
            return kChartErrNoMemory;
    }
    if (theGeneral.flags & kGeneralFlagGuideLines)
        if (OSErr err = InitBoxGuides(record))
            return err;
    record->summation = (record->chartLabels.flags & kLabelSummation) ? 1 : 0;
    return noErr;
}

// Works on a partly set-up record too. The table and pack pointers are cleared, so a second call
// does not free them twice. The record itself is left to the caller.
void DisposeBoxes(BoxBuildRec* record)
{
    if (record->cakeTable) {
        DisposeHandle(record->cakeTable);
        record->cakeTable = nullptr;
    }
    record->orderCount = 0;
    DisposeBoxGuides(record);
    delete record->pack;
    record->pack = nullptr;
}

// ---- Drawing orders -------------------------------------------------------------------------------------

void CategoryForDepth(int32_t y, int32_t x, uint32_t, uint32_t categoryFlags, int16_t horizontal, int16_t* first,
                      int16_t* step, int16_t* last)
{
    *first = 1;
    // With depth, later elements cover earlier ones, so drawing must run in the direction the
    // depth points. Columns with depth to the right (x > 0) go from category 1 up, with depth to
    // the left from the last one down, and a reversed axis turns this round.
    if (theGeneral.flags & kGeneralFlagDepth) {
        const bool reversed = (categoryFlags & kAxisFlagReversed) != 0;
        const bool forward = horizontal ? ((y < 0) != reversed) : ((x > 0) != reversed);
        *first = forward ? int16_t(1) : theNumCategories;
    }
    // A single category also ends up here with step 1, whichever direction was chosen.
    if (*first == 1) {
        *step = 1;
        *last = theNumCategories;
    } else {
        *step = -1;
        *last = 1;
    }
}

void SeriesForDepth(int32_t y, int32_t x, uint32_t valueFlags, uint32_t categoryFlags, int16_t horizontal,
                    int16_t* first, int16_t* step, int16_t* last)
{
    *first = GetFirstSeries();
    if (theGeneral.flags & kGeneralFlagDepth) {
        bool forward;
        // Stacked boxes lie behind one another along the value axis, so its direction decides.
        // Unstacked ones stand side by side and follow the category axis, as in CategoryForDepth.
        if (theGeneral.flags & kGeneralFlagStacked) {
            const bool reversed = (valueFlags & kAxisFlagReversed) != 0;
            forward = horizontal ? ((x > 0) != reversed) : ((y < 0) != reversed);
        } else {
            const bool reversed = (categoryFlags & kAxisFlagReversed) != 0;
            forward = horizontal ? ((y < 0) != reversed) : ((x > 0) != reversed);
        }
        *first = forward ? GetFirstSeries() : GetLastSeries();
    }
    // The step derived here also tells the stacking code whether to build from the base outwards
    // or from the top down.
    if (*first == GetFirstSeries()) {
        *step = 1;
        *last = GetLastSeries();
    } else {
        *step = -1;
        *last = GetFirstSeries();
    }
}

void InitBoxCategory(BoxBuildRec* record)
{
    CategoryForDepth(record->depth.v, record->depth.h, record->valueAxis.flags, record->categoryAxis.flags,
                     record->horizontal, &record->firstCategory, &record->categoryStep, &record->lastCategory);
    // Runs once for each pair of segments, so totals left from the pair before are wiped before
    // InitBuildupCategory sums again.
    if (record->cakeTable) {
        // Locked while a raw pointer into the block is in use.
        HLock(record->cakeTable);
        std::fill_n(reinterpret_cast<double*>(*record->cakeTable),
                    GetHandleSize(record->cakeTable) / int32_t(sizeof(double)), 0.0);
        HUnlock(record->cakeTable);
    }
}

void InitBoxSeries(BoxBuildRec* record)
{
    SeriesForDepth(record->depth.v, record->depth.h, record->valueAxis.flags, record->categoryAxis.flags,
                   record->horizontal, &record->firstSeries, &record->seriesStep, &record->lastSeries);
}

// Fills the running totals that CalcCakeBoxRect draws between. Unstacked values 10, 5 and -3 of
// series 1 give the slots 0, 10, 10, 5, 15, -3, 12.
OSErr InitBuildupCategory(BoxBuildRec* record)
{
    if (!record->cake)
        return noErr;
    // Cake totals are summed from the values as stored: no logarithm while they are read.
    const uint32_t savedFlags = record->valueAxis.flags;
    record->valueAxis.flags &= ~uint32_t(kAxisFlagLog);
    OSErr status = noErr;
    const bool stacked = Stacked();
    double last = 0;
    // Categories must be the outer loop: a point needs the total of the category before it, for
    // its own series or, when stacked, for the whole stack.
    for (int16_t c = 1; c <= theNumCategories; ++c) {
        for (int16_t s = 1; s <= theNumSeries; ++s) {
            double value = 0, raw = 0;
            status = ReadBoxValue(record, s, c, &value, &raw);
            if (status != noErr)
                continue;
            const int32_t i = CakeIndex(c, s);
            SetCake(record, i, raw);
            // The slot before holds the total so far, or the cleared zero at the start of a run.
            last = CakeValue(record, i - 1) + raw;
            SetCake(record, i + 1, last);
        }
        // Slot 2cS is the start of the next category. Writing it here carries the total on even
        // when the last series had no readable number.
        if (stacked)
            SetCake(record, 2 * int32_t(c) * theNumSeries, last);
    }
    record->valueAxis.flags = savedFlags;
    return status;
}

// Lists the series with a readable value in drawing order. In stacks, boxes of one sign must
// follow each other as InitBoxesCategory sets the two stack ends. Values +, -, +, - give 4, 2, 1,
// 3 going forward and 3, 1, 2, 4 going backward.
OSErr MakeBoxOrder(BoxBuildRec* record)
{
    record->orderCount = 0;
    const int16_t step = record->seriesStep;
    const bool stacked = Stacked();
    const bool floatingStacked = FloatingStacked();
    int16_t s = record->firstSeries;
    // The first series is the floating base, which has no box of its own.
    if (floatingStacked && step > 0)
        s = int16_t(record->firstSeries + 1);
    int16_t insertion = 0;
    while (Between(s, record->firstSeries, record->lastSeries, step)) {
        if (floatingStacked && step < 0 && s == record->lastSeries)
            break;   // the floating base has no box
        double value = 0;
        if (ReadBoxValue(record, s, record->category, &value) == noErr && record->orderCount < kMaxBoxOrder) {
            int16_t at = record->orderCount;
            // Going forward, a negative goes to the front, so the negatives run from the far end
            // back to the base before the positives build up.
            if (stacked && value < 0 && step > 0) {
                at = 0;
            } else if (stacked && step < 0) {
                // Going backward, positives stay ahead of the negatives. The insertion point
                // counts the positives placed so far, and a negative put there comes before the
                // negatives already listed.
                at = insertion;
                if (value >= 0)
                    ++insertion;
            }
            // Opens a gap of one place. The ranges overlap, so the copy runs from the back; when
            // appending there is nothing to move.
            std::copy_backward(record->order + at, record->order + record->orderCount,
                               record->order + record->orderCount + 1);
            record->order[at] = s;
            ++record->orderCount;
        }
        s = int16_t(s + step);
    }
    return noErr;
}

int16_t NeedBoxCategory(const BoxBuildRec* record)
{
    return Between(record->category, record->firstCategory, record->lastCategory, record->categoryStep) ? 1 : 0;
}

void NextBoxCategory(BoxBuildRec* record)
{
    record->category = int16_t(record->category + record->categoryStep);
}

// Sets where the positive and negative stacks of this category begin. Must run before
// StartFloatingStack, which replaces both ends for its types.
void InitBoxesCategory(BoxBuildRec* record)
{
    if (Stacked()) {
        Handle table = nullptr;
        GetStackedMax(&table);
        double positive = 0, negative = 0;
        if (table) {
            const int32_t count = GetHandleSize(table) / int32_t(sizeof(double));
            // The table holds the positive totals of the categories followed by the negative ones.
            // With 5 categories, category 2 is at 1 and 6. A missing or short table gives zero.
            const int32_t p = record->category - 1, q = theNumCategories + record->category - 1;
            const double* totals = reinterpret_cast<const double*>(*table);
            if (p >= 0 && p < count)
                positive = totals[p];
            if (q >= 0 && q < count)
                negative = totals[q];
        }
        // Forward, positives grow up from the base while negatives start at their total and come
        // back to it. With -3 and -5 the negative stack starts at -8.
        if (record->seriesStep >= 0) {
            record->positiveTop = record->stackBase;
            Log10ByAxis(&negative, &record->valueAxis);
            record->negativeTop = negative;
        } else {
            // In percent charts the positive stack runs down from the whole, 1.0, instead of from
            // its total.
            if (theGeneral.flags & kGeneralFlagPercent) {
                record->positiveTop = 1.0;
            } else {
                Log10ByAxis(&positive, &record->valueAxis);
                record->positiveTop = positive;
            }
            // Reverse order: the negative stack runs down from the base in series order.
            record->negativeTop = record->stackBase;
        }
    }
    record->orderIndex = 0;
}

int16_t NeedBoxSeries(const BoxBuildRec* record)
{
    return record->orderIndex < record->orderCount ? 1 : 0;
}

void NextBoxSeries(BoxBuildRec* record)
{
    // After the last entry the series number is left as it was.
    ++record->orderIndex;
    if (record->orderIndex < record->orderCount)
        record->series = record->order[record->orderIndex];
}

// The two signs have separate ends, so a negative value does not shift the positive boxes above
// it.
void SetStackedPrevCell(BoxBuildRec* record, int16_t positive, const double* value)
{
    (positive ? record->positiveTop : record->negativeTop) = *value;
}

double GetStackedPrevCell(const BoxBuildRec* record, int16_t positive)
{
    return positive ? record->positiveTop : record->negativeTop;
}

// ---- One pair of axis segments --------------------------------------------------------------------------

namespace {

// Floating stacked types: the stack of a category starts on the floating base series. 0, 1 when the
// category has no usable base, or a read error.
OSErr StartFloatingStack(BoxBuildRec* record)
{
    const int16_t base = GetFirstSeries();
    double sum = 0;
    record->floatingBase = 0;
    // Going forward, the base value alone is where the first positive box starts.
    if (record->seriesStep >= 0) {
        OSErr status = ReadBoxValue(record, base, record->category, &sum);
        if (status != noErr)
            return status;
        record->floatingBase = sum;
    } else {
        // Going backward, the stack starts at its top: the base plus the positive values. Base 10
        // with 5, -2 and 3 gives 18. An unreadable base ends the category, while other unreadable
        // series are passed over.
        for (int16_t i = base; i <= GetLastSeries(); ++i) {
            double value = 0;
            const OSErr status = ReadBoxValue(record, i, record->category, &value);
            if (status != noErr) {
                if (i == base)
                    return status;
                continue;
            }
            if (i == base)
                record->floatingBase = value;
            if (i == base || value > 0)
                sum += value;
        }
    }
    double negative = 0;
    Handle table = nullptr;
    GetStackedMax(&table);
    if (table) {
        const int32_t q = theNumCategories + record->category - 1;
        if (q >= 0 && q < GetHandleSize(table) / int32_t(sizeof(double)))
            negative = reinterpret_cast<const double*>(*table)[q];
    }
    // The negative stack starts at its far end going forward (base 10 and negative total -2 give
    // 8) and at the base going backward.
    record->negativeTop = record->seriesStep == 1 ? sum + negative : record->floatingBase;
    record->positiveTop = sum;
    return noErr;
}

// Unusable values (1) and reads past a short series (-1) skip; anything else is an error.
bool Unusable(OSErr status)
{
    return status == 1 || status == -1;
}

}  // namespace

// Draws one pair of segments: per category the stack ends and series order, per series its values,
// per part the format, rectangle, clipping and element. The steps share the record, so their order
// matters.
OSErr BuildBrokenBoxes(BoxBuildRec* record, int16_t)
{
    // This clears the cake table and must come before InitBuildupCategory, which fills it.
    InitBoxCategory(record);
    InitBoxSeries(record);
    InitBuildupCategory(record);
    record->orderCount = 0;
    const bool floatingStacked = FloatingStacked();
    for (record->category = record->firstCategory; NeedBoxCategory(record); NextBoxCategory(record)) {
        record->floatingBase = 0;
        InitBoxesCategory(record);
        if (OSErr err = MakeBoxOrder(record))
            return err;
        if (record->orderCount == 0)
            continue;
        if (floatingStacked) {
            const OSErr err = StartFloatingStack(record);
            if (Unusable(err))
                continue;
            if (err)
                return err;
        }
        for (record->orderIndex = 0; NeedBoxSeries(record); ++record->orderIndex) {
            // A nonzero result from Stop ends the build and becomes its status.
            if (int16_t stop = Stop())
                return stop;
            record->series = record->order[record->orderIndex];
            if (ReadBoxValue(record, record->series, record->category, &record->value) != noErr)
                continue;
            // CalcStackedBoxRect replaces value with the stack end. The number kept here still has
            // the point's own sign, which selects the stack.
            record->rawValue = record->value;
            if (floatingStacked) {
                if (record->series == GetFirstSeries())
                    continue;
                if (record->seriesStep < 0 && record->value < 0)
                    record->negativeTop = std::min(record->negativeTop, record->floatingBase);
            }
            if (record->segmentation || record->floating) {
                record->previousSecond = record->secondValue;
                // The second value of a segmentation chart is a width, so it is read with the
                // percent flag off. Just that one bit is restored, so other flags changed by the
                // read are kept.
                const uint32_t savedFlags = theGeneral.flags;
                if (record->segmentation)
                    theGeneral.flags &= ~uint32_t(kGeneralFlagPercent);
                CellValueRec cell{};
                StartRun(&record->secondCursor, &record->secondRuns, kDataKindX, record->series,
                         record->segmentation ? &record->categoryAxis : &record->valueAxis);
                const OSErr status = GetValue(&record->secondCursor, record->category, &cell);
                theGeneral.flags = (theGeneral.flags & ~uint32_t(kGeneralFlagPercent))
                                   | (savedFlags & kGeneralFlagPercent);
                // Without a second value there is no box, and the stack end does not move.
                if (status != noErr)
                    continue;
                record->secondValue = cell.n.number;
            }
            record->drawIt = 1;
            for (record->partIndex = 0; record->partIndex < record->partCount; ++record->partIndex) {
                if (OSErr err = GetBoxFormat(record); err > 0)
                    return err;
                // Recomputed for each part because clipping and turning change the user rectangle
                // of the part before.
                CalcBoxRect(record);
                ClipAndSetDoIt(record);
                if (record->drawIt)
                    if (OSErr err = SetBoxElement(record))
                        return err;
            }
            // Moved on after the last part, since CalcStackedBoxRect reads the old end as the base
            // for the box, its faces and its label.
            if (Stacked())
                SetStackedPrevCell(record, record->rawValue >= 0 ? 1 : 0, &record->value);
            // Cake charts get a summation label for each series, the other types one for each
            // category below. Both use the rectangles left by the last box.
            if (theChartType == kChartTypeCake && record->drawIt && record->summation)
                if (OSErr err = SetSummationLabel(record))
                    return err;
        }
        if (theChartType != kChartTypeCake && record->drawIt && record->summation)
            if (OSErr err = SetSummationLabel(record))
                return err;
    }
    // Made at the end of the segment pair, when its boxes have been through AddGuideBox.
    if (theGeneral.flags & kGeneralFlagGuideLines)
        if (OSErr err = MakeGuideBoxElements(record))
            return err;
    return noErr;
}

// ---- Formats and rectangles -----------------------------------------------------------------------------

OSErr GetBoxFormat(BoxBuildRec* record)
{
    record->partId = record->parts[record->partIndex];
    // Labels have a record of their own, so boxFormat keeps the look of the part before.
    if (record->partId == -kPartShowValues45) {
        OSErr status = GetFormat(record->partId, record->series, record->category, &record->pointLabels,
                                 sizeof record->pointLabels);
        if (status > 0)
            return status;
        // The zeroed offsets are stored as well as used. The chart-wide flag stays set during the
        // build so that later points are reset too.
        if (record->chartLabels.flags & kLabelResetOffsets) {
            record->pointLabels.hOffset = 0;
            record->pointLabels.vOffset = 0;
            status = SetFormat(record->partId, record->series, record->category, &record->pointLabels,
                               sizeof record->pointLabels);
            if (status > 0)
                return status;
        }
        return noErr;
    }
    OSErr status = GetFormat(record->partId, record->series, record->category, &record->boxFormat,
                             sizeof record->boxFormat);
    // A depth face or guide without settings of its own takes those of the box itself.
    if (status == kChartDefaulted && record->partIndex > 0)
        status = GetFormat(record->parts[0], record->series, record->category, &record->boxFormat,
                           sizeof record->boxFormat);
    // Negative statuses mean usable settings here, so callers see zero or a real error.
    return status > 0 ? status : OSErr(noErr);
}

void GetBoxSides(BoxSidesRec* sides)
{
    // In these three types a category has a single bar place, however many series there are.
    int16_t n = 1;
    if (theChartType != kChartTypeBox && theChartType != kChartTypeHistogram && theChartType != kChartTypePareto)
        n = GetBoxSeries();
    const double g = sides->barGap / 100.0;
    const double k = sides->categoryGap / 100.0;
    // The slot measured in bar widths: the bars, the gaps between them and the category gap, half
    // of it on either side. Two bars with gaps of 50 and 100 give 2 + 0.5 + 1 = 3.5.
    const double denominator = n + (n - 1) * g + k;
    // The zero width makes CalcBoxRect set noBox, and ClipAndSetDoIt then leaves the box out.
    if (!(denominator > 0)) {
        // Gaps that leave no room (from a damaged document): no box.
        sides->barWidth = 0;
        sides->barStart = sides->barEnd = sides->slotStart;
        return;
    }
    const double w = (double(sides->slotEnd) - double(sides->slotStart)) / denominator;
    sides->barWidth = w;
    // In the example above, a slot from 0 to 65536 gives a width of about 18724.6. Bar 1 runs from
    // 9362 to 28086 and bar 2 starts at 37449.
    sides->barStart = TruncSat(sides->slotStart + (k / 2 + (sides->position - 1) * (1 + g)) * w);
    sides->barEnd = TruncSat(sides->barStart + w);
}

// Finds the bar place of a series within the slot when an overlay chart is drawn. With 3 base
// series, which sit at 1 to 3, the overlay starts at series 4.
void SetupOverlayBoxsides(const BoxBuildRec* record, int16_t* position)
{
    const int16_t B = sOv.baseType, O = sOv.overlayType, nB = sOv.baseCount, s = record->series;
    auto pairIs = [](int16_t a, int16_t b) {
        return (a == 2 && b == 18) || (a == 1 && b == 17) || (a == 63 && b == 65) || (a == 64 && b == 66);
    };
    // Two charts of the same one of these types use two places, one per chart: with 3 base series,
    // series 5 gets place 2.
    if (O == B && (O == 17 || O == 18 || O == 65 || O == 66 || O == 72 || O == 73))
        *position = s <= nB ? 1 : 2;
    else if (pairIs(B, O))
        *position = s <= nB ? s : int16_t(nB + 1);
    else if (pairIs(O, B))
        *position = s <= nB ? 1 : int16_t(s - nB + 1);
    else if (O == B)
        *position = s;
    else
        *position = int16_t(s - nB);
}

void CalcBoxRect(BoxBuildRec* record)
{
    int16_t position;
    if (IsThereAnOverlay() && AmIAnOverlay())
        SetupOverlayBoxsides(record, &position);
    else
        position = int16_t(record->series - GetFirstSeries() + 1);

    // The slot in placement units: category 3 runs from 131072 to 196608, which becomes 2.0 to 3.0
    // on the category axis after the division below.
    BoxSidesRec sides{position, record->placement.barGap, record->placement.categoryGap,
                      (record->category - 1) * kCategoryUnit, record->category * kCategoryUnit, 0, 0, 0};
    GetBoxSides(&sides);
    int32_t start = sides.barStart, end = sides.barEnd;
    record->noBox = !(sides.barWidth > 0);

    // Scales the bar about its middle by second value over maximum. From 10000 to 30000 with 5 of
    // 20, half is 10000 and h is 2500, so the bar runs from 17500 to 22500. A zero maximum keeps
    // the full width.
    if (record->segmentation) {
        const int32_t m = int32_t((int64_t(start) + end) / 2);
        const double half = std::trunc(std::fabs(double(start) - double(end)) / 2);
        const double h = record->segmentationMax != 0 ? half * record->secondValue / record->segmentationMax : half;
        start = start < end ? TruncSat(m - h) : TruncSat(m + h);
        end = start < end ? TruncSat(m + h) : TruncSat(m - h);
    } else if (theChartType == kChartTypeVolumeWhisker) {
        // At least 1, since the slot is divided by it. Each series gets an equal share of the
        // slot, and the bar is half as wide as GetBoxSides made it.
        const int16_t k = std::max<int16_t>(GetNumSeries(), 1);
        const double g = std::fabs(double(sides.slotStart) - double(sides.slotEnd)) / k;
        const double centre = sides.slotStart + g * (record->series - 1) + g / 4 + g / 30;
        const double w = std::trunc(std::fabs(double(start) - double(end)) / 2);
        start = TruncSat(centre - w / 2);
        end = TruncSat(centre + w / 2);
    }
    const double side1 = start / double(kCategoryUnit);
    const double side2 = end / double(kCategoryUnit);

    if (record->floating)
        CalcFloatingBoxRect(record, side1, side2);
    else if (record->cake)
        CalcCakeBoxRect(record, side1, side2);
    else if (Stacked())
        CalcStackedBoxRect(record, side1, side2);
    else
        CalcNormalBoxRect(record, side1, side2);
    // Three copies of the whole box: clipping shortens user and clipped, while unclipped and
    // labelRect keep the full value end for the labels.
    record->unclipped = record->user;
    record->clipped = record->user;
    record->labelRect = record->user;
}

void CalcNormalBoxRect(BoxBuildRec* record, double side1, double side2)
{
    // The crossing is the same for the whole build, so it is looked up once and kept in the
    // record.
    if (!record->crossingRead) {
        record->crossing = GetIntersectValue(AxisID(record->horizontal ? 1 : 3), 1);
        record->crossingRead = 1;
    }
    SetValueEnds(record, record->value, record->crossing, side1, side2);
}

void CalcStackedBoxRect(BoxBuildRec* record, double side1, double side2)
{
    // The stack is chosen by the point's own sign, because value may already hold the stack end.
    const double previous = GetStackedPrevCell(record, record->rawValue >= 0 ? 1 : 0);
    // Done for the first part alone. A second addition for a face or label would move the box
    // again.
    if (record->partIndex == 0) {
        // Subtracts when the box runs back towards the base: going forward, -8 with value -3 ends
        // at -5; going backward, 10 with value 4 ends at 6. Otherwise the value is added.
        if ((record->seriesStep < 0) != (record->value < 0)) {
            record->value = previous - record->value;
            record->runningSum -= record->secondValue;
        } else {
            record->value = previous + record->value;
            record->runningSum += record->secondValue;
        }
    }
    SetValueEnds(record, record->value, previous, side1, side2);
}

void CalcFloatingBoxRect(BoxBuildRec* record, double side1, double side2)
{
    // The box runs from the first value to the second, so the second value's end carries the
    // label.
    SetValueEnds(record, record->secondValue, record->value, side1, side2);
}

// Draws from the total before the point to the total after it: 15 and 5 give a box from 15 to 20.
// It lends these ends to CalcFloatingBoxRect through value and secondValue.
void CalcCakeBoxRect(BoxBuildRec* record, double side1, double side2)
{
    const int32_t i = CakeIndex(record->category, record->series);
    const double before = CakeValue(record, i - 1);
    const double value = CakeValue(record, i);
    if (record->valueAxis.flags & kAxisFlagLog) {
        // Copied out: the axis record is packed, and std::min would bind references to its unaligned values.
        const double omega = record->valueAxis.omega.value, alpha = record->valueAxis.alpha.value;
        // A total of zero or less has no logarithm, so the box starts at the lower end of the
        // axis. The minimum is used because a reversed axis has alpha above omega.
        const double lower = std::min(omega, alpha);
        record->value = before > 0 ? std::log10(before) : lower;
        record->secondValue = before + value > 0 ? std::log10(before + value) : lower;
    } else {
        record->value = before;
        record->secondValue = before + value;
    }
    CalcFloatingBoxRect(record, side1, side2);
    // Puts the point's own number back. The second value keeps the end total.
    record->value = value;
}

// ---- Clipping -------------------------------------------------------------------------------------------

const AxisRec* BoxVerticalAxis(const BoxBuildRec* record)
{
    return record->horizontal ? &record->categoryAxis : &record->valueAxis;
}

const AxisRec* BoxHorizontalAxis(const BoxBuildRec* record)
{
    return record->horizontal ? &record->valueAxis : &record->categoryAxis;
}

// Finds which edge of the user rectangle lies on which side of the screen. The pointers lead into
// record->user, so clipping through them changes the box itself, and they hold until its edges are
// swapped.
void InitIsUserBox(BoxBuildRec* record, BoxClipRec* clip)
{
    clip->vertical = BoxVerticalAxis(record);
    clip->horizontal = BoxHorizontalAxis(record);
    clip->horizontalReversed = clip->horizontal->alpha.value > clip->horizontal->omega.value ? 1 : 0;
    clip->verticalReversed = clip->vertical->alpha.value > clip->vertical->omega.value ? 1 : 0;
    UserRectRec& u = record->user;
    const bool leftSmaller = u.left <= u.right;
    // Normally the smaller value is on the left. On a reversed axis with left 1 and right 2, the
    // screen's left side is the right field.
    clip->screenLeft = (leftSmaller != bool(clip->horizontalReversed)) ? &u.left : &u.right;
    clip->screenRight = clip->screenLeft == &u.left ? &u.right : &u.left;
    const bool topSmaller = u.top <= u.bottom;
    // The same for the vertical axis, where the smaller value is at the bottom unless the axis is
    // reversed.
    clip->screenLower = (topSmaller != bool(clip->verticalReversed)) ? &u.top : &u.bottom;
    clip->screenUpper = clip->screenLower == &u.top ? &u.bottom : &u.top;
}

namespace {

double* ClipSide(const BoxClipRec* clip, int16_t side)
{
    switch (side) {
    case 0: return clip->screenLeft;
    case 1: return clip->screenRight;
    case 2: return clip->screenUpper;
    default: return clip->screenLower;
    }
}

// Numbered like the sides in ClipSide: limit n is the axis end on the same side of the screen as
// side n.
double ClipLimit(const BoxClipRec* clip, int16_t limit)
{
    switch (limit) {
    case 0: return clip->horizontal->alpha.value;
    case 1: return clip->horizontal->omega.value;
    case 2: return clip->vertical->omega.value;
    default: return clip->vertical->alpha.value;
    }
}

}  // namespace

// Tests a side against a limit in screen terms: 0 above, 1 below, 2 left of, 3 right of. The flips
// turn one comparison into all four and allow for reversed axes, where larger values lie left or
// down.
int16_t IsUserBox(int16_t side, int16_t test, int16_t limit, const BoxClipRec* clip)
{
    bool r = *ClipSide(clip, side) < ClipLimit(clip, limit);
    if (test == 0 || test == 3)
        r = !r;
    if ((test == 2 || test == 3) && clip->horizontalReversed)
        r = !r;
    if ((test == 0 || test == 1) && clip->verticalReversed)
        r = !r;
    return r ? 1 : 0;
}

void ClipAndSetDoIt(BoxBuildRec* record)
{
    if (record->noBox) {
        record->drawIt = 0;
        return;
    }
    // Without value breaks or the clip flag the box is kept whole, even at zero height.
    if (AxisBreakCount(&record->valueAxis) == 0 && !(theGeneral.flags & kGeneralFlagClipBroken)) {
        record->drawIt = 1;
        return;
    }
    BoxClipRec clip{};
    InitIsUserBox(record, &clip);
    // Drops a box that lies wholly beyond one end: its lower side above the top, its upper side
    // below the bottom, and so on. On an unreversed axis, a box starting exactly at the top limit
    // is dropped as well.
    if (IsUserBox(3, 0, 2, &clip) || IsUserBox(2, 1, 3, &clip) || IsUserBox(0, 3, 1, &clip)
        || IsUserBox(1, 2, 0, &clip)) {
        record->drawIt = 0;
        return;
    }
    // Side, test and limit: a side that lies past its own limit is moved onto it. In a segment
    // from 0 to 50, a column from 0 to 80 is cut at 50.
    static constexpr int16_t kClips[4][3] = {{0, 2, 0}, {1, 3, 1}, {2, 0, 2}, {3, 1, 3}};
    for (const auto& c : kClips)
        if (IsUserBox(c[0], c[1], c[2], &clip))
            *ClipSide(&clip, c[0]) = ClipLimit(&clip, c[2]);
    // Now differs from unclipped where something was cut, which is how the label code knows that
    // the value end is hidden.
    record->clipped = record->user;
    // A box cut down to a line is not drawn.
    record->drawIt = (record->user.top != record->user.bottom && record->user.left != record->user.right) ? 1 : 0;
}

// ---- Elements -------------------------------------------------------------------------------------------

void NormalUserBox(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal)
{
    UserRectRec& u = record->user;
    LargeRectRec& r = record->boxRect;
    // Converts the user rectangle into drawing coordinates. boxRect itself is left unturned, and
    // callers that need it in order call NormalLRect.
    UserToLarge(u.top, &r.top, vertical);
    UserToLarge(u.bottom, &r.bottom, vertical);
    UserToLarge(u.left, &r.left, horizontal);
    UserToLarge(u.right, &r.right, horizontal);
    // The value end as SetValueEnds placed it, before any turning.
    record->labelSide = record->horizontal ? kEdgeRight : kEdgeTop;
    // The label, clipped and unclipped rectangles mirror the user rectangle, so they turn with it.
    if (r.right < r.left) {
        std::swap(u.left, u.right);
        std::swap(record->labelRect.left, record->labelRect.right);
        std::swap(record->clipped.left, record->clipped.right);
        std::swap(record->unclipped.left, record->unclipped.right);
        if (record->horizontal)
            record->labelSide = kEdgeLeft;
    }
    // A column of -5 on base 0 has its top edge lower on the screen. The edges are swapped and its
    // label goes to the bottom.
    if (r.bottom < r.top) {
        std::swap(u.top, u.bottom);
        std::swap(record->labelRect.top, record->labelRect.bottom);
        std::swap(record->clipped.top, record->clipped.bottom);
        std::swap(record->unclipped.top, record->unclipped.bottom);
        if (!record->horizontal)
            record->labelSide = kEdgeBottom;
    }
}

OSErr SetRectBoxElement(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal)
{
    NormalUserBox(record, vertical, horizontal);
    NormalLRect(&record->boxRect);
    ElementRec* e = ElementAt(theEHH, record->element);
    e->attr.graphic = record->boxFormat.graphic;
    e->defRect = record->boxRect;
    SetRectBounds(theEHH, record->element);
    // Looked up again instead of using e, because the table's memory can move during the call
    // before.
    ElementAt(theEHH, record->element)->flags |= kElemFlagDataPart;
    return noErr;
}

namespace {

// The five points (the last closing it) of the current depth face (part -12 or -14).
void DepthFacePoints(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal,
                     LargePointRec points[5])
{
    const int32_t y = record->depth.v, x = record->depth.h;
    LargePointRec a{}, b{};
    // Takes the edge on the side the depth goes to. With depth v -10, h 10, a top edge at v 100
    // from h 20 to 60 gives (100,20), (100,60), (90,70), (90,30), (100,20).
    if (record->partId == -kPartBox14) {
        const double edge = y < 0 ? record->user.top : record->user.bottom;
        UserToLarge(edge, &a.v, vertical);
        b.v = a.v;
        UserToLarge(record->user.left, &a.h, horizontal);
        UserToLarge(record->user.right, &b.h, horizontal);
    } else {
        // The side face works the same way with the right or left edge.
        const double edge = x > 0 ? record->user.right : record->user.left;
        UserToLarge(edge, &a.h, horizontal);
        b.h = a.h;
        UserToLarge(record->user.top, &a.v, vertical);
        UserToLarge(record->user.bottom, &b.v, vertical);
    }
    points[0] = a;
    points[1] = b;
    // Added in 64 bits and then saturated, so coordinates near the limits do not wrap.
    points[2] = {SatLarge(int64_t(b.v) + y), SatLarge(int64_t(b.h) + x)};
    points[3] = {SatLarge(int64_t(a.v) + y), SatLarge(int64_t(a.h) + x)};
    points[4] = a;
}

// A bar or depth face of a packed build: its polygon joins its group; no element is made.
OSErr PackBoxPart(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal)
{
    NormalUserBox(record, vertical, horizontal);
    LargePointRec points[5];
    // A bar is four corners without a closing point, taken from the ordered rectangle. Depth faces
    // pass their closing fifth point too.
    if (record->partId == -kPartBox11) {
        NormalLRect(&record->boxRect);
        const LargeRectRec& r = record->boxRect;
        points[0] = {r.top, r.left};
        points[1] = {r.top, r.right};
        points[2] = {r.bottom, r.right};
        points[3] = {r.bottom, r.left};
        return PackPolygon(record, points, 4);
    }
    DepthFacePoints(record, vertical, horizontal, points);
    return PackPolygon(record, points, 5);
}

}  // namespace

OSErr SetDepthBoxElement(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal)
{
    NormalUserBox(record, vertical, horizontal);
    // The item opened here is closed on both the good and the failing path before the function
    // returns.
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    record->polyItem = item;
    LargePointRec points[5];
    DepthFacePoints(record, vertical, horizontal, points);
    OSErr status = noErr;
    for (const LargePointRec& p : points)
        if (AddPolyListItem(p.v, p.h) != 0) {
            status = -1;
            break;
        }
    ClosePolyListItem();
    if (status != noErr)
        return status;
    ElementRec* e = ElementAt(theEHH, record->element);
    e->attr.graphic = record->boxFormat.graphic;
    e->polyOffset = item;
    e->subTable = (*theEHH)->polyList;
    e->flags |= kElemFlagPolyList | kElemFlagDataPart;
    // The bounds are worked out from the polygon, so its offset and table must be set first. The
    // element is then fetched again and its bounds copied to defRect.
    CSetPolyBounds(theEHH, record->element);
    e = ElementAt(theEHH, record->element);
    e->defRect = e->bounds;
    return noErr;
}

OSErr SetBoxElement(BoxBuildRec* record)
{
    const AxisRec* vertical = BoxVerticalAxis(record);
    const AxisRec* horizontal = BoxHorizontalAxis(record);
    // Handled before an element is requested, since guides are made later by MakeGuideBoxElements.
    if (record->partId == -kPartBox321)
        return AddGuideBox(record);

    int16_t type = kDrawingTypeRect;
    if (record->partId == -kPartBox12 || record->partId == -kPartBox14)
        type = kDrawingTypeCPoly;
    else if (record->partId == -kPartShowValues45)
        type = record->chartLabels.position == kShowValueFloating ? kDrawingTypeValueLabel : kDrawingTypeLabel;
    // In a packed build bars and faces leave here without an element number or chart info, while
    // labels go on as single elements.
    if (record->pack && (type == kDrawingTypeRect || type == kDrawingTypeCPoly))
        return PackBoxPart(record, vertical, horizontal);
    record->element = NewChartElement(type);
    if (record->element < 0)
        return kChartErrNoMemory;

    OSErr status;
    if (type == kDrawingTypeRect)
        status = SetRectBoxElement(record, vertical, horizontal);
    else if (type == kDrawingTypeCPoly)
        status = SetDepthBoxElement(record, vertical, horizontal);
    else
        status = SetBoxLabelElement(record, vertical, horizontal, 0);
    // The element is given back if the filling function has not already done so, so a failure
    // leaves no half-filled element in the table.
    if (status != noErr) {
        if (record->element >= 0)
            DeleteAnElement(theEHH, record->element);
        record->element = -1;
        return status;
    }
    if (record->element < 0)
        return noErr;   // a label that is not shown
    if (record->partId == -kPartShowValues45) {
        // The stored offset of the point is applied after the label has found its normal place.
        MoveText(record->element, LargePointRec{record->pointLabels.vOffset, record->pointLabels.hOffset});
        // Remembers the first label so that the packed bars can later be put behind it.
        if (record->pack && record->pack->firstLabel < 0)
            record->pack->firstLabel = record->element;
    }
    SetChartInfo(record->element, record->partId, record->series, record->category);
    return noErr;
}

// ---- Segmentation maximum -------------------------------------------------------------------------------

int16_t GetSegmentationMaximum(double* maximum)
{
    *maximum = -1e300;
    // Returned as 1 once an entry of this kind has been read. With none, the maximum stays at
    // -1e300.
    int16_t seen = 0;
    if (!theDataTypeList)
        return 0;
    // Starts at the lowest 16-bit value so that the walk takes in negative ids as well.
    int16_t id = -32768;
    while (GetNextOffset(theDataTypeList, 0, &id) != 0) {
        // The mask leaves out the sign bit and the low byte, so ids differing just there count as
        // the same kind.
        if ((id & 0x7F00) != kDataKindX)
            continue;
        // The unary plus below makes a temporary copy, so std::max does not bind a reference to
        // the field itself.
        DataTypeEntryRec entry{};
        if (GetListItem(theDataTypeList, 0, id, &entry, sizeof entry) != noErr)
            return 0;
        *maximum = std::max(*maximum, +entry.baseMax.value);
        *maximum = std::max(*maximum, +entry.overlayMax.value);
        seen = 1;
    }
    return seen;
}
