// MultiPies.cpp - the multi-pie chart: grid, pie frames, chaining, super frame and option services (see the
// header).
#include "chart/types2d/MultiPies.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ShowValues.h"
#include "chart/types2d/MultiPieTitles.h"
#include "chart/types2d/PieCharts.h"
#include "chart/types2d/PieDepth.h"
#include "chart/types2d/PieLabels.h"
#include "chart/types2d/PieSlices.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/editor/ElementTables.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kLinkBlocking = 48;      // bytes: eight runs per growth step
constexpr int16_t kSuperFrameSeries = 5;   // part -73's record for the grid area
constexpr int16_t kTargetFrameSeries = 1;  // part -146's record for the target frames
constexpr double kGridMargin = 1.1;        // a fitted cell is this much larger than the largest pie

// The grid length is used as a divisor, so a stored zero or negative length counts as 1.
int16_t GridLength(const MultiPieOptionsRec& options)
{
    return std::max<int16_t>(options.gridLength, 1);
}

// Pies are numbered from 1 while the records start at 0. There is no range check here: call
// HasFrame first, and don't keep the pointer across anything that could resize or free the frames
// handle.
MultiPieFrameRec* FrameAt(const MultiPieRec* multi, int16_t pie)
{
    return reinterpret_cast<MultiPieFrameRec*>(*multi->frames) + (pie - 1);
}

// Compares the end of the pie's record with the real size of the handle, so a series count that
// differs from the one used at allocation can't lead past the block.
bool HasFrame(const MultiPieRec* multi, int16_t pie)
{
    return multi->frames && pie >= 1
           && int64_t(pie) * int64_t(sizeof(MultiPieFrameRec)) <= GetHandleSize(multi->frames);
}

LargePointRec FrameCentre(const LargeRectRec& frame)
{
    return LargePointRec{int32_t((int64_t(frame.top) + frame.bottom) / 2),
                         int32_t((int64_t(frame.left) + frame.right) / 2)};
}

// Writes the plot frame into theChart and the chart's list item (the rest of the item as stored).
OSErr StorePlotFrame(const LargeRectRec& frame)
{
    // The global copy changes before the list item is read, so a failure here leaves theChart with
    // the new frame and the stored item with the old one.
    theChart.plotFrame = frame;
    ChartListRec item{};
    if (OSErr err = GetListItem(theChartList, 0, theChartID, &item, sizeof item))
        return err;
    item.plotFrame = frame;
    return SetListItem(theChartList, 0, theChartID, &item, sizeof item);
}

OSErr ReadOptions(MultiPieOptionsRec* options)
{
    // Only a positive status counts as a failure here; negative ones are passed over, as in
    // StoreOptions.
    const OSErr err = GetFormat(kPartMultiPieOptions, 0, 0, options, sizeof *options);
    return err > 0 ? err : OSErr(noErr);
}

OSErr StoreOptions(const MultiPieOptionsRec& options)
{
    const OSErr err = SetFormat(kPartMultiPieOptions, 0, 0, &options, sizeof options);
    return err > 0 ? err : OSErr(noErr);
}

OSErr ClearOptionFlag(uint32_t flag)
{
    MultiPieOptionsRec options{};
    if (OSErr err = ReadOptions(&options))
        return err;
    options.flags &= ~flag;
    return StoreOptions(options);
}

// The absolute difference makes the order of the two edges irrelevant, and the 64-bit subtraction
// cannot overflow before SatLarge limits it.
int32_t Extent(int32_t a, int32_t b)
{
    return SatLarge(std::llabs(int64_t(b) - a));
}

// How much of the target size pie |total| gets under the size mode.
double PieScale(int16_t sizeMode, double total, double largestTotal, double largestRoot)
{
    // Mode 2 scales the width and height by the total itself, mode 3 by its square root. For
    // totals 25 and 100 the smaller pie gets 0.25 of the target size in mode 2 and 5 / 10 = 0.5 in
    // mode 3. If the largest value is zero, the pies get the full size, which also avoids a
    // division by zero.
    if (sizeMode == 2 && largestTotal > 0)
        return total / largestTotal;
    if (sizeMode == 3 && largestRoot > 0)
        return std::sqrt(total) / largestRoot;
    return 1;
}

}  // namespace

// ---- Option services ----------------------------------------------------------------------------------------

void MultiPieSetAutoLength(MultiPieOptionsRec* options)
{
    // A square root makes the grid roughly square. A negative series count is raised to zero
    // before the unsigned conversion, which would otherwise turn it into a huge number.
    options->gridLength = int16_t(LongSqrt(uint32_t(std::max<int16_t>(theNumSeries, 0))));
}

void MultiPieSetAutoTargetFrames(MultiPieOptionsRec* options)
{
    options->targetWidth = kMultiPieTargetSize;
    options->targetHeight = kMultiPieTargetSize;
}

OSErr MultiPieClearAutoSuperFrame()
{
    return ClearOptionFlag(kMultiPieAutoSuperFrame);
}

OSErr MultiPieClearAutoTargetFrames()
{
    return ClearOptionFlag(kMultiPieAutoTargetFrames);
}

// Takes over just the size of the frame, not its position, as the target size shared by the pies.
OSErr MultiPieNewTargetFrame(const LargeRectRec* frame)
{
    MultiPieOptionsRec options{};
    if (OSErr err = ReadOptions(&options))
        return err;
    options.targetWidth = Extent(frame->left, frame->right);
    options.targetHeight = Extent(frame->top, frame->bottom);
    // With the flag still set, InitMultiPie would replace the new size with the default at the
    // next build.
    options.flags &= ~uint32_t(kMultiPieAutoTargetFrames);
    return StoreOptions(options);
}

// Scales the target size by the ratio of the new frame to the old one: a target width of 1000
// becomes 1500 when the frame goes from 2000 to 3000 wide. An old extent of zero leaves that
// dimension alone, since no ratio exists.
OSErr MultiPieResizeBound(const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    MultiPieOptionsRec options{};
    if (OSErr err = ReadOptions(&options))
        return err;
    const double oldWidth = double(oldFrame->right) - oldFrame->left;
    const double oldHeight = double(oldFrame->bottom) - oldFrame->top;
    if (oldWidth != 0)
        options.targetWidth = TruncLarge(options.targetWidth * ((double(newFrame->right) - newFrame->left) / oldWidth));
    if (oldHeight != 0)
        options.targetHeight =
            TruncLarge(options.targetHeight * ((double(newFrame->bottom) - newFrame->top) / oldHeight));
    // The scaled size is the user's from now on: left automatic, the next build would put 100 points back.
    options.flags &= ~uint32_t(kMultiPieAutoSuperFrame | kMultiPieAutoTargetFrames);
    return StoreOptions(options);
}

// ---- Build steps ----------------------------------------------------------------------------------------

OSErr InitMultiPie(MultiPieRec* multi)
{
    *multi = MultiPieRec{};
    // Taken before SetMultiPiePlotFrame starts overwriting the global frame for single pies; the
    // grid position and the restore after a failure both depend on it.
    multi->savedFrame = theChart.plotFrame;
    if (OSErr err = ReadOptions(&multi->options))
        return err;
    // Automatic values are worked out afresh at each build and override what was stored, so a
    // changed series count gives a new grid.
    if (multi->options.flags & kMultiPieAutoLength)
        MultiPieSetAutoLength(&multi->options);
    if (multi->options.flags & kMultiPieAutoTargetFrames)
        MultiPieSetAutoTargetFrames(&multi->options);
    multi->currentPie = 1;
    // A failure from here on may leave one of the handles allocated. The caller must still run
    // CleanMultiPie, as BuildMultiPieChart does.
    if (!InitFillHandle(&multi->linkBuffer, kLinkBlocking))
        return kChartErrNoMemory;
    // One cleared record per series. With no series the handle holds no record, HasFrame refuses
    // pie 1 and the pie loops do nothing.
    multi->frames = NewHandleClear(Size(sizeof(MultiPieFrameRec)) * std::max<int16_t>(theNumSeries, 0));
    if (!multi->frames)
        return kChartErrNoMemory;
    return ReadChartDepth(&multi->depth);
}

// The grid length is the number of pies in one line, and the other dimension is rounded up: 7
// series with length 3 give (7 - 1) / 3 + 1 = 3 lines. Without series the result is still one
// line, so GetCenter never divides by zero.
void MultiPieGrid(const MultiPieRec* multi, int16_t* rows, int16_t* columns)
{
    const int16_t length = GridLength(multi->options);
    const int16_t across = int16_t(std::max(0, theNumSeries - 1) / length + 1);
    if (multi->options.flags & kMultiPieByColumns) {
        *rows = length;
        *columns = across;
    } else {
        *columns = length;
        *rows = across;
    }
}

void GetCenter(const MultiPieRec* multi, int16_t pie, LargePointRec* centre)
{
    *centre = LargePointRec{0, 0};
    // In the first pass of a fitted grid the cell size isn't known yet, so the pies are built
    // around the origin and MovePies shifts them later. The depth correction below is skipped too
    // and enters with the second pass.
    if (multi->originPass)
        return;
    const int16_t length = GridLength(multi->options);
    int16_t rows = 1, columns = 1;
    MultiPieGrid(multi, &rows, &columns);
    // Filled by columns with length 3, pie 6 has index 5 and lands in column 5 / 3 = 1, row 5 % 3
    // = 2, counted from zero. Filled by rows, the two swap.
    const int32_t index = std::max(pie - 1, 0);
    const bool byColumns = (multi->options.flags & kMultiPieByColumns) != 0;
    const int32_t column = byColumns ? index / length : index % length;
    const int32_t row = byColumns ? index % length : index / length;
    const int64_t cellWidth = int64_t(multi->options.superWidth) / columns;
    const int64_t cellHeight = int64_t(multi->options.superHeight) / rows;
    // The centre is half a cell in from the saved frame plus whole cells: with left 0, three
    // columns and a width of 9000, column 1 is centred at 1500 + 3000 = 4500.
    int64_t h = int64_t(multi->savedFrame.left) + cellWidth / 2 + cellWidth * column;
    int64_t v = int64_t(multi->savedFrame.top) + cellHeight / 2 + cellHeight * row;
    // Half the depth offset is taken off, so that the pie together with its depth, not the face
    // alone, sits in the middle of the cell.
    if (theGeneral.flags & kGeneralFlagDepth) {
        h -= multi->depth.h / 2;
        v -= multi->depth.v / 2;
    }
    *centre = LargePointRec{SatLarge(v), SatLarge(h)};
}

// Two loops are needed: the first finds the largest total and root, and the second scales each pie
// against them. BuildPies calls this again for a fitted grid once the cells are known; the target
// size hasn't changed by then, so only the centres differ.
OSErr FillPlotFrameList(MultiPieRec* multi)
{
    double largestTotal = 0, largestRoot = 0;
    for (int16_t pie = 1; pie <= theNumSeries && HasFrame(multi, pie); ++pie) {
        if (int16_t stop = Stop())
            return stop;
        double total = 0;
        const OSErr err = SumSeries(kDataKindValues, pie, &total);
        if (err > 0)
            return err;   // -1: a short series, counted with what it has
        // A NaN or infinite total counts as zero; an infinite one would otherwise become the
        // largest total and spoil the scale of the other pies.
        if (!std::isfinite(total))
            total = 0;
        FrameAt(multi, pie)->total = total;
        largestTotal = std::max(largestTotal, total);
        largestRoot = std::max(largestRoot, std::sqrt(total));
    }
    for (int16_t pie = 1; pie <= theNumSeries && HasFrame(multi, pie); ++pie) {
        if (int16_t stop = Stop())
            return stop;
        const double scale = PieScale(multi->options.sizeMode, FrameAt(multi, pie)->total, largestTotal, largestRoot);
        LargePointRec centre{};
        GetCenter(multi, pie, &centre);
        const int32_t width = TruncLarge(scale * multi->options.targetWidth);
        const int32_t height = TruncLarge(scale * multi->options.targetHeight);
        LargeRectRec& frame = FrameAt(multi, pie)->frame;
        // Right and bottom are derived from left and top, which keeps odd sizes exact: centre 10
        // and width 5 give 8 to 13, and FrameCentre returns 10 again.
        frame.left = SatLarge(int64_t(centre.h) - width / 2);
        frame.right = SatLarge(int64_t(frame.left) + width);
        frame.top = SatLarge(int64_t(centre.v) - height / 2);
        frame.bottom = SatLarge(int64_t(frame.top) + height);
    }
    return noErr;
}

// The loop condition of BuildPies: it ends after the last series or at the first pie without a
// frame record.
int16_t CheckMultiPie(const MultiPieRec* multi)
{
    return multi->currentPie >= 1 && multi->currentPie <= theNumSeries && HasFrame(multi, multi->currentPie) ? 1 : 0;
}

// Changes theChart alone, not the chart's list item, so the per-pie frames stay temporary until
// StorePlotFrame writes the final one.
void SetMultiPiePlotFrame(const MultiPieRec* multi)
{
    if (HasFrame(multi, multi->currentPie))
        theChart.plotFrame = FrameAt(multi, multi->currentPie)->frame;
}

// Returns a copy, zeroed for a pie out of range, so the caller holds no pointer into the handle.
MultiPieFrameRec GetMultiPieFrame(const MultiPieRec* multi, int16_t pie)
{
    return HasFrame(multi, pie) ? *FrameAt(multi, pie) : MultiPieFrameRec{};
}

// Measures the whole display list, which is right only while the list holds this one pie, that is,
// before MultiPieUpdateLink empties it.
void CalcBoundFrame(MultiPieRec* multi)
{
    if (!HasFrame(multi, multi->currentPie))
        return;
    LargeRectRec bounds{};
    const bool any = TableLRect(theChartWindow, theEHH, &bounds, 0, nullptr) >= 0;
    MultiPieFrameRec* pie = FrameAt(multi, multi->currentPie);
    if (!any) {
        // Zero extents keep a pie without elements from raising the maximum in CalcMaxBoundFrame.
        pie->boundWidth = pie->boundHeight = 0;
        return;
    }
    const LargePointRec centre = FrameCentre(pie->frame);
    // Doubles the larger distance from the centre, so a cell of this size holds the pie when
    // centred on it: bounds from -300 to 500 around 0 give 1000, not 800, leaving room for a label
    // that sticks out on one side.
    const int64_t h = std::max(std::llabs(int64_t(centre.h) - bounds.left), std::llabs(int64_t(bounds.right) - centre.h));
    const int64_t v = std::max(std::llabs(int64_t(centre.v) - bounds.top), std::llabs(int64_t(bounds.bottom) - centre.v));
    pie->boundWidth = SatLarge(2 * h);
    pie->boundHeight = SatLarge(2 * v);
}

OSErr BuildMultiPieTargetFrame(MultiPieRec* multi)
{
    if (!HasFrame(multi, multi->currentPie))
        return noErr;
    GraphicElement graphic{};
    if (OSErr err = GetFormat(-kPartTargetFrame, kTargetFrameSeries, 0, &graphic, sizeof graphic); err > 0)
        return err;
    const LargePointRec c = FrameCentre(FrameAt(multi, multi->currentPie)->frame);
    // The unscaled target size is used, so the frame shows the full target even around a pie that
    // the size mode has made smaller.
    const int64_t width = multi->options.targetWidth, height = multi->options.targetHeight;
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    e->defRect.top = SatLarge(c.v - height / 2);
    e->defRect.left = SatLarge(c.h - width / 2);
    e->defRect.bottom = SatLarge(c.v + height - height / 2);
    e->defRect.right = SatLarge(c.h + width - width / 2);
    SetRectBounds(theEHH, index);
    // The pie number is stored as the category, by which MovePies picks up the frame together with
    // its pie.
    SetChartInfo(index, -kPartTargetFrame, kTargetFrameSeries, multi->currentPie);
    return noErr;
}

// Saves the ends and the length of the current list as one run and then empties the list, so the
// next pie is built alone. The elements stay in their slots with their links inside the run
// intact; MultiPieReLink needs the saved ends to reach them again.
OSErr MultiPieUpdateLink(MultiPieRec* multi)
{
    ElementTableRec* table = *theEHH;
    const MultiPieLinkRec link{table->first, table->last, table->count};
    // If the run can't be recorded the list is left as it is, and MultiPieReLink still picks the
    // pie up as its last run.
    if (OSErr err = FillHandle(&multi->linkBuffer, &link, sizeof link))
        return err;
    table = *theEHH;
    table->first = table->last = -1;
    table->count = 0;
    return noErr;
}

void NextMultiPie(MultiPieRec* multi)
{
    ++multi->currentPie;
}

// Joins the recorded runs in build order into one list. Runs 0 to 4, an empty one and 5 to 9 give
// a list from 0 to 9, where only the links between 4 and 5 had to be written. It must also run
// after a failed pie, or the earlier pies would stay out of the list.
OSErr MultiPieReLink(MultiPieRec* multi)
{
    // The runs come from this build's own bookkeeping, so their indexes name slots of theEHH.
    // The display list as it stands is the last run: empty after a whole pie, the part of a pie made
    // before a failure otherwise.
    FillHandleRec& buffer = multi->linkBuffer;
    const int32_t runs = GetFillHandleCount(&buffer);
    ElementTableRec* table = *theEHH;
    const MultiPieLinkRec tail{table->first, table->last, table->count};
    int16_t first = -1, last = -1;
    int32_t count = 0;
    // One turn more than there are recorded runs: the extra one handles the tail.
    for (int32_t i = 0; i <= runs; ++i) {
        MultiPieLinkRec link = tail;
        if (i < runs)
            std::memcpy(&link, *buffer.handle + buffer.head + i * int32_t(sizeof link), sizeof link);
        count += link.count;
        if (link.first < 0 || link.last < 0)
            continue;   // a pie that made no elements
        if (last < 0) {
            first = link.first;
        } else {
            ElementAt(table, last)->next = link.first;
            ElementAt(table, link.first)->previous = last;
        }
        last = link.last;
    }
    // Both ends are still -1 if no run had elements, which is the empty list.
    table->first = first;
    table->last = last;
    // The sum is kept in 32 bits and limited before it is narrowed to the 16-bit field.
    table->count = int16_t(std::clamp<int32_t>(count, 0, kMaxElements));
    // The runs are kept with the build record until CleanMultiPie; a shrink that fails keeps the buffer.
    if (buffer.handle && (multi->links = EndFillHandle(&buffer)))
        buffer.handle = nullptr;
    return noErr;
}

// The grid has equal cells, so the largest width and the largest height decide, even when they
// come from different pies.
void CalcMaxBoundFrame(MultiPieRec* multi)
{
    multi->maxBoundWidth = multi->maxBoundHeight = 0;
    for (int16_t pie = 1; pie <= theNumSeries && HasFrame(multi, pie); ++pie) {
        multi->maxBoundWidth = std::max(multi->maxBoundWidth, FrameAt(multi, pie)->boundWidth);
        multi->maxBoundHeight = std::max(multi->maxBoundHeight, FrameAt(multi, pie)->boundHeight);
    }
}

// Grows the grid from the saved top left corner, which stays in place. Three columns with a
// largest width of 1000 give 3 * 1000 * 1.1 = 3300. The new super size must be set before the
// second FillPlotFrameList, which divides it into cells.
OSErr CalcSuperFrame(MultiPieRec* multi)
{
    int16_t rows = 1, columns = 1;
    MultiPieGrid(multi, &rows, &columns);
    multi->options.superWidth = TruncLarge(columns * double(multi->maxBoundWidth) * kGridMargin);
    multi->options.superHeight = TruncLarge(rows * double(multi->maxBoundHeight) * kGridMargin);
    LargeRectRec frame = multi->savedFrame;
    frame.bottom = SatLarge(int64_t(frame.top) + multi->options.superHeight);
    frame.right = SatLarge(int64_t(frame.left) + multi->options.superWidth);
    return StorePlotFrame(frame);
}

// Shifts each pie of a fitted grid from the origin to its cell. It needs the frames of the second
// pass and the joined list, since it walks the elements of all pies together.
void MovePies(MultiPieRec* multi)
{
    for (int16_t pie = 1; pie <= theNumSeries && HasFrame(multi, pie); ++pie) {
        std::vector<int16_t> marked;
        ForEachLinked(theEHH, [&](int16_t i) {
            ElementRec* e = ElementAt(theEHH, i);
            // A value label keeps its linked element in the part-id field: never a title.
            const bool title = e->partId == -kPartAxisTitles42 && e->type != kDrawingTypeValueLabel;
            // Titles carry the pie number as series and have category 0; other elements are
            // matched by their category.
            if ((title ? e->series : e->category) == pie) {
                e->flags |= kElemFlagSelected;
                marked.push_back(i);
            }
        });
        if (marked.empty())
            continue;
        const LargePointRec c = FrameCentre(FrameAt(multi, pie)->frame);
        // The pie was built around the origin, so its new centre is itself the distance to move.
        // The selection flag marks the elements meant.
        OffsetATable(theChartWindow, theEHH, 1, c.v, c.h);
        // The flag is cleared before the next pie is marked; otherwise this pie would be shifted a
        // second time.
        for (int16_t i : marked)
            ElementAt(theEHH, i)->flags &= ~uint32_t(kElemFlagSelected);
    }
}

OSErr BuildSuperFrame(MultiPieRec*)
{
    BoxRec back{};
    if (OSErr err = GetFormat(-kPartBackPlane2, kSuperFrameSeries, 0, &back, sizeof back); err > 0)
        return err;
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = back.graphic;
    // Uses the plot frame as it stands, so it has to follow StorePlotFrame; earlier it would get
    // the frame of the last pie.
    e->defRect = theChart.plotFrame;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, -kPartBackPlane2, kSuperFrameSeries, 0);
    MoveToFirst(kPartBackPlane2);   // behind every pie
    return noErr;
}

// Frees both forms the run list can have: links after MultiPieReLink has taken the handle over, or
// the growing buffer if the build stopped sooner or the handover failed.
void CleanMultiPie(MultiPieRec* multi)
{
    DeleteHandle(multi->links);
    multi->links = nullptr;
    DestroyFillHandle(&multi->linkBuffer);
    DeleteHandle(multi->frames);
    multi->frames = nullptr;
}

// ---- The chart type's procedures ------------------------------------------------------------------------------

namespace {

bool DataOnly()
{
    return (theGeneral.flags & kGeneralFlagDataOnly) != 0;
}

bool MakesTitles(const MultiPieRec* multi)
{
    const int16_t position = multi->options.titlePosition;
    return !DataOnly() && (position == kMultiPieTitleAbove || position == kMultiPieTitleBelow);
}

// One pie: its frame is the plot frame while its slices, labels, depth and title are built alone in the
// display list; its bounds are measured when a frame is fitted, its target frame added, its run recorded.
OSErr BuildOnePie(MultiPieRec* multi)
{
    SetMultiPiePlotFrame(multi);
    SliceBuildRec build{};
    build.step = 1;
    // First and last series are the same, so the shared pie code makes a single ring from this
    // pie's series.
    build.firstSeries = build.lastSeries = multi->currentPie;
    build.ringCount = 1;
    if (OSErr err = BuildPieSlices(&build))
        return err;
    if (!DataOnly()) {
        if (OSErr err = BuildPieLabels(&build))
            return err;
    }
    if (OSErr err = MoveAllTopFaces())
        return err;
    if (OSErr err = BuildPieDepth(&build))
        return err;
    if (!DataOnly())
        MoveToLast(kPartShowValues70);
    if (MakesTitles(multi)) {
        if (OSErr err = BuildMultiPieTitle(multi))
            return err;
    }
    // Measured after the title and before the target frame is added, so the first counts towards
    // the cell size and the second doesn't.
    if (multi->options.flags & (kMultiPieAutoSuperFrame | kMultiPieAutoTargetFrames))
        CalcBoundFrame(multi);
    if (OSErr err = BuildMultiPieTargetFrame(multi))
        return err;
    return MultiPieUpdateLink(multi);
}

// Runs in one or two passes. With a given super frame the cells are known at once and the pies are
// built in place. With a fitted one they are built at the origin, measured, laid out by
// CalcSuperFrame and then moved.
OSErr BuildPies(MultiPieRec* multi)
{
    if (OSErr err = InitMultiPie(multi))
        return err;
    // Without fitting, the grid fills the chart's current plot frame, and this size must be set
    // before FillPlotFrameList calls GetCenter.
    if (!(multi->options.flags & kMultiPieAutoSuperFrame)) {
        multi->options.superWidth = SatLarge(int64_t(multi->savedFrame.right) - multi->savedFrame.left);
        multi->options.superHeight = SatLarge(int64_t(multi->savedFrame.bottom) - multi->savedFrame.top);
    }
    multi->originPass = (multi->options.flags & kMultiPieAutoSuperFrame) ? 1 : 0;
    multi->pass = 1;
    if (OSErr err = FillPlotFrameList(multi))
        return err;
    for (; CheckMultiPie(multi); NextMultiPie(multi)) {
        if (OSErr err = BuildOnePie(multi)) {
            MultiPieReLink(multi);   // what was made stays in one display list
            // theChart still holds the frame of the pie that failed, so the chart's own frame is
            // put back.
            theChart.plotFrame = multi->savedFrame;
            return err;
        }
    }
    MultiPieReLink(multi);
    if (multi->options.flags & kMultiPieAutoSuperFrame) {
        CalcMaxBoundFrame(multi);
        if (OSErr err = CalcSuperFrame(multi))
            return err;
        // From here GetCenter returns real cell centres instead of the origin.
        multi->originPass = 0;
        multi->pass = 2;
        if (OSErr err = FillPlotFrameList(multi))
            return err;
        MovePies(multi);
    } else if (OSErr err = StorePlotFrame(multi->savedFrame)) {
        return err;
    }
    BuildSuperFrame(multi);   // the grid area is decoration: a failure leaves it out
    // Stores the values worked out in this build, automatic ones included, with their flags
    // unchanged, so the next build still recalculates them.
    if (OSErr err = StoreOptions(multi->options))
        return err;
    // Saves the final frame of each pie under its number; DefaultMultiPieParts has no default for
    // this part.
    for (int16_t pie = 1; pie <= theNumSeries && HasFrame(multi, pie); ++pie) {
        const LargeRectRec frame = FrameAt(multi, pie)->frame;
        if (OSErr err = SetFormat(-kPartLargeRect, pie, 0, &frame, sizeof frame); err > 0)
            return err;
    }
    return noErr;
}

}  // namespace

OSErr BuildMultiPieChart()
{
    MultiPieRec multi{};
    // The status is held back so that CleanMultiPie runs after a failed build as well as a
    // complete one.
    const OSErr status = BuildPies(&multi);
    CleanMultiPie(&multi);
    return status;
}

OSErr FormatMultiPieChart()
{
    if (OSErr err = InitPartFormat(kPartGeneral, 0, 0, sizeof(GeneralRec)))
        return err;
    return InitPartFormat(-kPartAxis, 1, 0, sizeof(AxisRec));
}

OSErr DefaultMultiPieParts(FormatRequestRec* request)
{
    // Parts are requested with either sign, so the absolute id is compared.
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral: {
        return DefaultGeneral(request, kChartTypeMultiPie, 0);
    }
    case kPartLargeRect: return noErr;   // a pie's frame: none until a build stores it
    case kPartPieOptions: {
        PieOptionsRec options{};
        options.referenceAngle.value = 0;
        return AnswerDefault(request, &options, sizeof options);
    }
    case kPartMultiPieOptions: {
        MultiPieOptionsRec options{};
        // By default everything is automatic; the sizes set here are starting values that
        // InitMultiPie works out again while the flags stay set.
        options.flags = kMultiPieByColumns | kMultiPieAutoTargetFrames | kMultiPieAutoSuperFrame | kMultiPieAutoLength;
        MultiPieSetAutoLength(&options);
        options.sizeMode = 1;
        MultiPieSetAutoTargetFrames(&options);
        options.titlePosition = 1;
        return AnswerDefault(request, &options, sizeof options);
    }
    // Parts without a case here get the defaults of the stacked pie chart.
    default: return DefaultStackedPieParts(request);
    }
}
