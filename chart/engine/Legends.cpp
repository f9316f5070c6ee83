// Legends.cpp - legend records, frames, the two-pass build of a legend and its column and row layout.
#include "chart/engine/Legends.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourLegends.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LegendCells.h"
#include "chart/special/Whiskers.h"
#include "chart/types2d/BubbleLegend.h"
#include "chart/types2d/Overlay.h"
#include "core/DocList.h"
#include "core/ListErrors.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Builds the legends of the current chart into the element table theEHH and stores their records.
// BuildLegend picks colour legends, cell legends or none by chart type; BuildCellLegends then
// prepares up to two records and passes them to BuildOneLegend, which measures the cells, builds
// them at a common origin, lays out columns and rows, and moves the elements into place. The steps
// share hCellSizes, CellSizeCount, gLegendBaseType and theNumSeries, so their order matters and
// one legend must be finished before the next begins. The remaining functions read, default,
// repair and store legend frames, which are kept as an offset from LegendOrigin plus a size.
constexpr int16_t kFramePart96 = kPartGraphicElement41;
constexpr int16_t kFramePart116 = kPartGraphicElement118;

bool IsIntensityScatter(int16_t type)
{
    return type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter;
}

int16_t FramePartOf(const LegendInfoRec* legend)
{
    return (legend->kind & kLegendKindSecond) ? kFramePart116 : kFramePart96;
}

// Reads legend record |part|: 0 stored, -1 just defaulted (GetLegendDefaults on 4101), or a positive status.
// The record is repaired (RepairLegendRecord); the frame-init hook runs when asked.
OSErr ReadLegend(int16_t part, LegendInfoRec* legend)
{
    // A positive status is an error, except kChartErrLegendDefault, which becomes kChartDefaulted.
    // Callers keep that value because a defaulted record is placed and sized differently from a
    // stored one.
    OSErr status = GetFormat(part, 0, 0, legend, sizeof *legend);
    if (status == kChartErrLegendDefault) {
        GetLegendDefaults(legend, part);
        status = kChartDefaulted;
    } else if (status > 0) {
        return status;
    }
    // Runs on defaulted records too, so the code that follows can do its 32-bit sums on bounded
    // lengths and offsets.
    RepairLegendRecord(legend);
    if (legend->flags & kLegendFrameInit)
        DoLegendFrameInit(legend);
    return status;
}

OSErr StoreLegend(int16_t part, const LegendInfoRec* legend)
{
    const OSErr status = SetFormat(part, 0, 0, legend, sizeof *legend);
    // Zero and negative statuses collapse to noErr, so callers can test the result against noErr.
    return status > 0 ? status : OSErr(noErr);
}

void ShrinkToPoint(LegendInfoRec* legend)
{
    // A 1 by 1 size makes the layout fit the cells: GetLegendColumns finds no room for a second
    // column, and GetLegendLocations replaces both lengths with the measured sums. The offset
    // stays, so the legend grows from its top left corner.
    legend->size = {1, 1};
    legend->frame.bottom = legend->frame.top + 1;
    legend->frame.right = legend->frame.left + 1;
}

// theNumSeries as the legend build changes it, restored on every way out.
struct SeriesCountGuard {
    // The count is captured on construction, so the guard has to exist before the first change to
    // theNumSeries.
    int16_t saved = theNumSeries;
    ~SeriesCountGuard() { theNumSeries = saved; }
};

// The chart types whose extra legend lies below the cell legends.
bool HasSizeLegend(int16_t type)
{
    // The segmentation test is a range, so it depends on the numeric order of those type
    // constants.
    return type == kChartTypeBubble || type == kChartTypeXYVector || type == kChartTypeRTVector ||
           (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation);
}
bool HasWhiskerLegend(int16_t type)
{
    return type == kChartTypeWhisker || type == kChartTypeCandle || type == kChartTypeVolumeWhisker;
}

// Handles the legends made of cells, then the size or whisker legend below them. Expects
// theNumSeries as BuildLegend left it (already one less for floating stacked types) and may change
// it again; the guard in BuildLegend undoes both.
OSErr BuildCellLegends(int16_t type)
{
    int16_t kind = 0;
    GeneralRec overlayGeneral{};
    OSErr status = GetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral);
    if (status > 0)
        return status;
    OverlayInfoRec overlay{};
    const bool hasOverlay = IsThereAnOverlay() != 0;
    if (hasOverlay) {
        if ((status = GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay)) > 0)
            return status;
        kind |= kLegendKindOverlay;
        // The separate bit can be set only when there is an overlay, so a chart without one gets a
        // single cell legend unless it is an intensity scatter.
        if (overlay.flags & kOverlaySeparateLegend)
            kind |= kLegendKindSeparate;
    }

    // Both records are read before either is changed: the placement of the second depends on how
    // both were stored.
    LegendInfoRec legend96, legend116;
    const OSErr read96 = ReadLegend(kPartLegendInfo96, &legend96);
    if (read96 > 0)
        return read96;
    const OSErr read116 = ReadLegend(kPartLegendInfo116, &legend116);
    if (read116 > 0)
        return read116;

    const bool separate = (kind & kLegendKindSeparate) != 0;
    const bool floating = type == kChartTypeFloatingColumn || type == kChartTypeFloatingBar;
    legend96.kind = kind;
    legend96.first = 1;
    if (floating && legend96.overlayType == kChartTypeLine && !separate)
        theNumSeries = int16_t(theNumSeries * 2 - (legend96.firstOverlaySeries - 1));
    if (hasOverlay) {
        legend96.firstOverlaySeries = overlay.firstOverlaySeries;
        legend96.overlayType = overlay.overlayType;
    }
    // With separate legends the first stops just before the overlay: if the overlay starts at
    // series 4, legend 96 lists 1 to 3 and legend 116 starts at 4.
    legend96.last = separate ? int16_t(legend96.firstOverlaySeries - 1) : theNumSeries;
    if (type == kChartTypeFloatingStackedColumn || type == kChartTypeFloatingStackedBar) {
        // BuildLegend has already taken one off theNumSeries for these types. With 5 series the
        // count is 4, and the range becomes 2 to 5, which is again four cells. The first series
        // gets no cell. When the legends are separate, the last index is raised on legend 116
        // instead.
        legend96.first = 2;
        if (!separate)
            ++legend96.last;
    }

    const bool intensity = IsIntensityScatter(type);
    bool built = false;
    LargeRectRec united = legend96.frame;
    if (intensity) {
        // The cells become the second legend only, beside the colour bar that legend 96 now describes.
        kind = kLegendKindOverlay | kLegendKindSeparate;
        legend116.flags = 6;
        legend116.kind = 5;
        legend116.first = 1;
        legend116.last = theNumSeries;
        legend116.firstOverlaySeries = 1;
        legend116.overlayType = type;
    } else {
        if (legend96.flags & kLegendAutoSize) {
            ShrinkToPoint(&legend96);
        } else if (read116 == kChartDefaulted && separate && theNumSeries > 0) {
            // A new separate overlay legend takes the overlay series' share of a fixed legend.
            const int32_t share = (legend96.frame.bottom - legend96.frame.top) / theNumSeries;
            const int32_t g = share * (legend96.firstOverlaySeries - 1);
            legend96.frame.bottom -= g;
            legend96.size.v -= g;
        }
        // The flag suppresses the drawing, but the record is stored below in either case, so its
        // range and kind stay current.
        if (!(theGeneral.flags & kGeneralFlagNoLegend)) {
            if ((status = BuildOneLegend(&legend96, read96)) != noErr)
                return status;
            built = true;
            united = legend96.frame;
        }
        if ((status = StoreLegend(kPartLegendInfo96, &legend96)) != noErr)
            return status;
    }

    // The second legend has its own switch: the no-legend flag comes from the overlay's general
    // record, not from the base chart's.
    if (!(overlayGeneral.flags & kGeneralFlagNoLegend) && (kind & kLegendKindSeparate)) {
        // The second legend is put next to the first when it is new or when both are still placed
        // automatically. Once either has lost kLegendAutoPlace, a stored legend 116 keeps its own
        // position.
        if (read116 == kChartDefaulted
            || ((legend96.flags & kLegendAutoPlace) && (legend116.flags & kLegendAutoPlace))) {
            legend116.offset = legend96.offset;
            legend116.frame = legend96.frame;
            if (intensity) {
                // This reads the size of legend 96, as does the branch for the other types.
                // BuildOneLegend has by then set it to the laid out size, so the first legend has
                // to be built before this point.
                const int32_t d = legend96.size.h + kLegendGap;
                legend116.frame.left += d;
                legend116.frame.right += d;
                legend116.offset.h += d;
            } else {
                const int32_t d = legend96.size.v + kLegendGap;
                legend116.frame.top += d;
                legend116.frame.bottom += d;
                legend116.offset.v += d;
            }
        }
        if (legend116.flags & kLegendAutoSize)
            ShrinkToPoint(&legend116);
        // The second bit selects frame part 116 in FramePartOf, and the overlay bit makes
        // InitSetCellSize count cells from first to last.
        legend116.kind = int16_t(kind | kLegendKindSecond | kLegendKindOverlaySection);
        if (hasOverlay) {
            legend116.first = overlay.firstOverlaySeries;
            legend116.last = theNumSeries;
            legend116.firstOverlaySeries = overlay.firstOverlaySeries;
            legend116.overlayType = overlay.overlayType;
            if (floating && overlay.overlayType == kChartTypeLine) {
                const int16_t f = legend116.firstOverlaySeries;
                // Each overlay line series takes two entries here. With 5 series and the overlay
                // starting at 4, first becomes 8 - 3 - 1 = 4 and last becomes 10 - 3 = 7: four
                // entries for two series, numbered straight after the three base series.
                legend116.first = int16_t(2 * legend116.first - (f - 1) - 1);
                legend116.last = int16_t(2 * legend116.last - (f - 1));
                legend116.firstOverlaySeries = int16_t(2 * f - (f - 1) - 1);
            }
        }
        // Makes up for the series BuildLegend took off theNumSeries, so the last real series is
        // listed.
        if (type == kChartTypeFloatingStackedColumn || type == kChartTypeFloatingStackedBar)
            ++legend116.last;
        if ((status = BuildOneLegend(&legend116, read116)) != noErr)
            return status;
        if ((status = StoreLegend(kPartLegendInfo116, &legend116)) != noErr)
            return status;
        // The union spans both legends, so the size or whisker legend clears whichever reaches
        // lower.
        if (built)
            UnionLRect(&legend116.frame, &united);
        else
            united = legend116.frame;
        built = true;
    }

    // The size or whisker legend goes below the cell legends (or at legend 96's top when there are none).
    LargePointRec at;
    at.v = built ? united.bottom + kLegendGap : legend96.frame.top;
    at.h = legend96.frame.left;
    // Despite its name the value is 0 while legend 96 is placed automatically and 1 once it is
    // not.
    const int16_t autoPlace = (legend96.flags & kLegendAutoPlace) ? 0 : 1;
    if (HasSizeLegend(type))
        return BuildSizeLegend(&at, autoPlace);
    if (HasWhiskerLegend(type))
        return BuildWhiskerLegend(&at, autoPlace);
    return noErr;
}

// Frees the layout's handles and the cell sizes.
void FreeLegendBuild(LegendLayoutRec* layout)
{
    DeleteHandle(layout->columnLefts);
    DeleteHandle(layout->rowCentres);
    layout->columnLefts = layout->rowCentres = nullptr;
    DeleteHandle(hCellSizes);
    hCellSizes = nullptr;
    CellSizeCount = 0;
}

// The handle is dereferenced anew at every call, so no pointer into the block is held while memory
// may move. Valid between InitSetCellSize and FreeLegendBuild.
LegendCellSizeRec* Cells()
{
    return reinterpret_cast<LegendCellSizeRec*>(*hCellSizes);
}

// The number of cells of column c.
int16_t CellsInColumn(const LegendLayoutRec* layout, int16_t c)
{
    // Columns are filled as evenly as possible, with the longer ones first. Seven cells in three
    // columns give rowCount 3 and fullColumns 1, so the columns hold 3, 2 and 2 cells.
    return c < layout->fullColumns ? layout->rowCount : int16_t(layout->rowCount - 1);
}

// An origin within +-2^29: with a bounded offset and size every legend coordinate stays below 2^30, so
// the layout adds its margins and label sizes without overflow.
LargePointRec BoundedOrigin(LargePointRec p)
{
    constexpr int32_t kMax = 1 << 29;
    return {std::clamp(p.v, -kMax, kMax), std::clamp(p.h, -kMax, kMax)};
}

}  // namespace

// Brings a record read from storage into ranges the layout can add up. It changes the caller's
// copy; nothing is stored here.
void RepairLegendRecord(LegendInfoRec* legend)
{
    // One impossible bit discredits the whole word, so all flags are replaced and not just the bad
    // bit.
    if (legend->flags & kLegendImpossibleFlags)
        legend->flags = kLegendRepairedFlags;
    // Only negative lengths count as unset; a key width of 0 is kept.
    if (legend->keyWidth < 0)
        legend->keyWidth = kLegendKeySize;
    if (legend->keyHeight < 0)
        legend->keyHeight = kLegendKeySize;
    // Lengths far beyond any page keep the layout's sums within 32 bits. The record is packed: its fields
    // go to std::min/std::clamp as values (unary +), never as references to misaligned ints.
    legend->keyWidth = std::min(+legend->keyWidth, kLegendMaxLength);
    legend->keyHeight = std::min(+legend->keyHeight, kLegendMaxLength);
    legend->spacing = std::clamp(+legend->spacing, -kLegendMaxLength, kLegendMaxLength);
    legend->size.v = std::clamp(+legend->size.v, 0, kLegendMaxLength);
    legend->size.h = std::clamp(+legend->size.h, 0, kLegendMaxLength);
    legend->offset.v = std::clamp(+legend->offset.v, -kLegendMaxOffset, kLegendMaxOffset);
    legend->offset.h = std::clamp(+legend->offset.h, -kLegendMaxOffset, kLegendMaxOffset);
    // The stored frame is read before it is placed again: shrunk to a point, split between two legends,
    // moved below the first one.
    legend->frame.top = std::clamp(+legend->frame.top, -kLegendMaxFrame, kLegendMaxFrame);
    legend->frame.left = std::clamp(+legend->frame.left, -kLegendMaxFrame, kLegendMaxFrame);
    legend->frame.bottom = std::clamp(+legend->frame.bottom, -kLegendMaxFrame, kLegendMaxFrame);
    legend->frame.right = std::clamp(+legend->frame.right, -kLegendMaxFrame, kLegendMaxFrame);
}

// The point legend offsets are measured from, so a legend follows its chart when the chart moves.
// It reads theGeneral and theChart, so the format globals must belong to the chart in question.
LargePointRec LegendOrigin()
{
    if (theGeneral.flags & kGeneralFlag3D) {
        // The 3-D origin: the large point at which the projected cube is centred (part 55, offset 20).
        Options3dRec options{};
        GetFormat(kPartOptions3d, 0, 0, &options, sizeof options);
        LargePointRec origin;
        // The point is copied out by its byte position, which needs no aligned access.
        std::memcpy(&origin, reinterpret_cast<const char*>(&options) + 20, sizeof origin);
        return BoundedOrigin(origin);
    }
    return BoundedOrigin({theChart.plotFrame.top, theChart.plotFrame.left});
}

// The frame is derived from offset and size and has to be recomputed after either changes. With an
// origin top of 1000, an offset of 200 and a height of 300, the frame runs from 1200 to 1500. Sums
// are made in 64 bits and saturated, so extreme values stop at the 32-bit limits instead of
// wrapping.
void SetLegendFrameFromOffset(LegendInfoRec* legend)
{
    const LargePointRec origin = LegendOrigin();
    auto sat = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    legend->frame.top = sat(int64_t(origin.v) + legend->offset.v);
    legend->frame.left = sat(int64_t(origin.h) + legend->offset.h);
    legend->frame.bottom = sat(int64_t(legend->frame.top) + legend->size.v);
    legend->frame.right = sat(int64_t(legend->frame.left) + legend->size.h);
}

// Entry point of a build, run with the format globals set for the chart. A chart without series or
// categories gets no legend, and that counts as success.
OSErr BuildLegend()
{
    if (theNumSeries <= 0 || theNumCategories <= 0)
        return noErr;
    SeriesCountGuard guard;
    const int16_t type = theGeneral.chartType;
    // Set before any builder runs: BuildLegendFrame and MoveLegendElements read it to recognise
    // intensity scatters.
    gLegendBaseType = type;
    switch (type) {
    case kChartType3DWireFrame: {
        uint16_t wireFrame = 0;
        const OSErr status = GetFormat(kPartOptions3dWireFrame, 0, 0, &wireFrame, sizeof wireFrame);
        if (status > 0)
            return status;
        // A wire frame gets a colour legend only when this option bit is set; otherwise it has no
        // legend at all.
        return (wireFrame & 0x2000) ? BuildCLegend() : OSErr(noErr);
    }
    case 12:
    case 13:
    case kChartTypeXYZSurfaceFill: case kChartTypeXYZContourFill: case kChartTypeSurfaceFill:
    case kChartTypeContourFill:
        return BuildCLegend();
    // These line variants end here without a legend, unlike their filled counterparts above.
    case kChartTypeXYZContourLine: case kChartTypeXYZSurfaceLine: case kChartTypeContourLine:
    case kChartTypeSurfaceLine:
        return noErr;
    case kChartTypeFloatingStackedColumn: case kChartTypeFloatingStackedBar:
        // Pairs with the range starting at 2 in BuildCellLegends: the count then equals the number
        // of cells.
        --theNumSeries;
        break;
    case kChartTypeIntensityScatter: case kChartTypePairedIntensityScatter:
        BuildCLegend();   // its status does not stop the cell legend
        break;
    default:
        break;
    }
    return BuildCellLegends(type);
}

// Builds one legend from a prepared record and leaves the final size and frame in it for the
// caller to store. Failures after the cell sizes are allocated fall through to the common end,
// which restores the range and frees the layout.
OSErr BuildOneLegend(LegendInfoRec* legend, OSErr readStatus)
{
    OSErr status = InitLegendFlags(legend);
    if (status > 0)
        return status;
    ClampLegendRange(legend);
    const int16_t listed = legend->last;   // a thinned build lists fewer; the record keeps its range
    // On failure there is nothing to free yet, so this early return may skip FreeLegendBuild.
    if ((status = InitSetCellSize(legend)) != noErr)
        return status;
    LegendLayoutRec layout{};
    SetLegendFrameFromOffset(legend);
    // The frame element is made with a provisional rectangle; its final one is known only after
    // the layout and is set by MoveLegendElements.
    status = BuildLegendFrame(&legend->frame, FramePartOf(legend));
    if (status == noErr) {
        // The widest key has to be known before names are placed beside the keys, so the maximum
        // starts at 0 and the measuring pass runs first.
        legend->widestKey = 0;
        legend->kind |= kLegendKindMeasuring;
        status = BuildLegendCells(legend, readStatus);
    }
    // An auto-sized legend whose wrapped bit is clear after measuring is built with kLegendNoWrap;
    // any other legend drops that bit. The wrapped bit is then cleared so that the building pass
    // starts without it.
    if (status == noErr) {
        if ((legend->flags & kLegendAutoSize) && !(legend->flags & kLegendWrapped))
            legend->flags |= kLegendNoWrap;
        else
            legend->flags &= ~uint32_t(kLegendNoWrap);
        legend->flags &= ~uint32_t(kLegendWrapped);
        legend->kind = int16_t(legend->kind & ~kLegendKindMeasuring);
        status = BuildLegendCells(legend, readStatus);
    }
    if (status == noErr) {
        // The sizes must be in display order before columns are chosen, because a column's width
        // depends on which cells fall into it.
        OrderCellSize(legend);
        GetLegendColumns(legend, &layout);
        status = GetLegendLocations(legend, &layout, readStatus);
    }
    if (status == noErr) {
        // GetLegendLocations may have changed the size, so the frame is recomputed before it is
        // given to the frame element.
        SetLegendFrameFromOffset(legend);
        MoveLegendElements(&layout, legend);
    }
    legend->last = listed;
    FreeLegendBuild(&layout);
    return status;
}

// Fills a complete record for a legend that has none stored. The left edge goes kLegendGap to the
// right of the rectangle TableLRect returns for theEHH, so the result depends on what that table
// holds at the time.
OSErr GetLegendDefaults(LegendInfoRec* legend, int16_t)
{
    *legend = LegendInfoRec{};
    LargeRectRec all;
    int16_t backMost = 0;
    TableLRect(theChartWindow, theEHH, &all, 0, &backMost);
    const LargePointRec origin = LegendOrigin();
    const int64_t left = int64_t(all.right) + kLegendGap;
    const int64_t top = (theGeneral.flags & kGeneralFlag3D) ? all.top : theChart.plotFrame.top;
    // The position is turned into an offset from the origin. The difference is taken in 64 bits
    // and limited to the same range RepairLegendRecord enforces.
    legend->offset.v = int32_t(std::clamp<int64_t>(top - origin.v, -kLegendMaxOffset, kLegendMaxOffset));
    legend->offset.h = int32_t(std::clamp<int64_t>(left - origin.h, -kLegendMaxOffset, kLegendMaxOffset));
    // A placeholder: with kLegendAutoSize set below, the first build replaces it by the size of
    // the cells.
    legend->size = {1, 1};
    SetLegendFrameFromOffset(legend);
    legend->spacing = 0;
    legend->keyWidth = kLegendKeySize;
    legend->keyHeight = kLegendKeySize;
    legend->flags = kLegendAutoSize | kLegendAutoPlace;
    return noErr;
}

// Reports the range the last build stored. Both results stay -1 for a frame part that is not a
// cell legend, where the status is still noErr, and also on an error. The format globals are
// switched to chartId and not switched back.
OSErr GetLegendSeriesRange(int16_t chartId, int16_t framePart, int16_t* first, int16_t* last)
{
    *first = *last = -1;
    int16_t part;
    if (framePart == kFramePart96)
        part = kPartLegendInfo96;
    else if (framePart == kFramePart116)
        part = kPartLegendInfo116;
    else
        return noErr;
    OSErr status = SetFormatGlobals(chartId);
    if (status != noErr)
        return status;
    LegendInfoRec legend;
    status = GetFormat(part, 0, 0, &legend, sizeof legend);
    if (status == kChartErrLegendDefault)
        GetLegendDefaults(&legend, part);
    else if (status > 0)
        return status;
    *first = legend.first;
    *last = legend.last;
    return noErr;
}

int16_t BadLegendOffset(const LargeRectRec* reference, const LegendInfoRec* legend)
{
    // The allowed area is the reference grown on all sides by three times its longer side. A
    // reference from 0, 0 that is 100 high and 200 wide gives m = 200, so points may lie from -600
    // up to 700 vertically and 800 horizontally. The 64-bit sums keep stored extremes from
    // overflowing.
    const int64_t m = std::max<int64_t>(int64_t(reference->right) - reference->left,
                                        int64_t(reference->bottom) - reference->top);
    const int64_t top = reference->top - 3 * m, left = reference->left - 3 * m;
    const int64_t bottom = reference->bottom + 3 * m, right = reference->right + 3 * m;
    auto inside = [&](int64_t v, int64_t h) { return v >= top && v < bottom && h >= left && h < right; };
    if (!inside(legend->offset.v, legend->offset.h) || !inside(legend->frame.top, legend->frame.left)
        || !inside(legend->frame.bottom, legend->frame.right))
        return 1;
    return 0;
}

// Recovers offset, size and frame from the rectangle of the frame element in the current
// document's drawing. The record is left as it was when there is no window, no chart element or no
// matching part, and the caller has to store the result if it is to last.
int16_t FixBadLegendOffsets(LegendInfoRec* legend, int16_t framePart)
{
    DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return 1;
    ElementTableHandle drawing((*state)->classData);
    const ElementRec* chart = FindChartElement(drawing, -1, theChartID);
    if (!chart || !HoldsSubTable(chart->flags))
        return 1;
    ElementTableHandle parts(chart->subTable);
    ForEachLinked(parts, [&](int16_t j) {
        const ElementRec* e = ElementAt(parts, j);
        if (e->partId != framePart)
            return true;
        // The offset is taken from the current origin, so SetLegendFrameFromOffset gives back the
        // drawn rectangle.
        const LargePointRec origin = LegendOrigin();
        legend->frame = e->defRect;
        legend->offset = {e->defRect.top - origin.v, e->defRect.left - origin.h};
        legend->size = {e->defRect.bottom - e->defRect.top, e->defRect.right - e->defRect.left};
        return false;
    });
    return 1;
}

void DoLegendFrameInit(LegendInfoRec*)
{
}

// Applies a new frame to whichever legend owns framePart. With trackUser set, what the user
// changed also stops being automatic.
OSErr SetLegendRect(int16_t chartId, const LargeRectRec* newRect, int16_t framePart, int16_t trackUser,
                    const LargeRectRec* oldRect)
{
    // Comes first because LegendOrigin and the format calls below work on the chart whose globals
    // are set.
    OSErr status = SetFormatGlobals(chartId);
    if (status != noErr)
        return status;
    int16_t part;
    switch (framePart) {
    case kFramePart96: part = kPartLegendInfo96; break;
    case kFramePart116: part = kPartLegendInfo116; break;
    case 237: case 238: return SetBubbleLegendFrame(oldRect, newRect, trackUser);
    case 286: case 287: return SetWhiskerLegendFrame(oldRect, newRect, trackUser);
    default: return noErr;
    }
    LegendInfoRec legend;
    status = GetFormat(part, 0, 0, &legend, sizeof legend);
    // A legend without a stored record is left that way: nothing is written and the call succeeds.
    if (status == kChartErrLegendDefault || status == kChartDefaulted)
        return noErr;
    if (status > 0)
        return status;
    // The record is repaired before oldSize is taken, so the comparison below sees the size of the
    // drawn legend and not a bad stored one.
    if (oldRect && BadLegendOffset(oldRect, &legend))
        FixBadLegendOffsets(&legend, framePart);
    const LargePointRec origin = LegendOrigin();
    const LargePointRec oldSize = legend.size;
    legend.offset = {newRect->top - origin.v, newRect->left - origin.h};
    legend.size = {newRect->bottom - newRect->top, newRect->right - newRect->left};
    SetLegendFrameFromOffset(&legend);
    // Moving without resizing clears only kLegendAutoPlace, dragging the bottom right corner
    // clears only kLegendAutoSize, and dragging the top left corner clears both. Without oldRect a
    // move cannot be detected, so the placement flag stays.
    if (trackUser) {
        if (legend.size.v != oldSize.v || legend.size.h != oldSize.h)
            legend.flags &= ~uint32_t(kLegendAutoSize);
        if (oldRect && (newRect->top != oldRect->top || newRect->left != oldRect->left))
            legend.flags &= ~uint32_t(kLegendAutoPlace);
    }
    return StoreLegend(part, &legend);
}

// Legends 1 and 2 are the cell legends; 3 is the extra legend of bubble, vector, whisker and
// candle charts. A result of 1 means there is no such legend, and the frame is then not written.
OSErr GetOneLegendFrame(LargeRectRec* frame, int16_t which)
{
    if (which == 1 || which == 2) {
        LegendInfoRec legend;
        const int16_t part = which == 1 ? kPartLegendInfo96 : kPartLegendInfo116;
        const OSErr status = GetFormat(part, 0, 0, &legend, sizeof legend);
        // Here a defaulted record also ends the call, since any status but noErr is returned and
        // no frame is given.
        if (status != noErr)
            return status;
        if (which == 1 && BadLegendOffset(&theChart.plotFrame, &legend))
            FixBadLegendOffsets(&legend, kFramePart96);
        *frame = legend.frame;
        return noErr;
    }
    if (which != 3)
        return 1;
    const int16_t type = theGeneral.chartType;
    if (type == kChartTypeBubble || type == kChartTypeXYVector || type == kChartTypeRTVector) {
        BubbleOptionsRec options;
        const OSErr status = GetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options);
        if (status > 0)
            return status;
        *frame = options.legendFrame;
        return noErr;
    }
    if (type == kChartTypeWhisker || type == kChartTypeCandle) {
        // The whisker options: a 32-bit field, then the legend's rectangle.
        struct {
            uint32_t flags;
            LargeRectRec frame;
        } head{};
        // Four bytes of flags and four 32-bit coordinates make 20. The check guards against
        // padding, which would shift the rectangle away from its place in the stored record.
        static_assert(sizeof head == 20);
        const OSErr status = GetFormat(kPartWhiskerOptions, 0, 0, &head, sizeof head);
        if (status > 0)
            return status;
        *frame = head.frame;
        return noErr;
    }
    return 1;
}

// Uses the numbering of GetOneLegendFrame. The change counts as made by the program: trackUser is
// 0 and there is no old rectangle, so a cell legend keeps its automatic flags and skips the
// bad-offset repair.
OSErr SetOneLegendFrame(const LargeRectRec* frame, int16_t which)
{
    if (which == 1 || which == 2)
        return SetLegendRect(theChartID, frame, which == 1 ? kFramePart96 : kFramePart116, 0, nullptr);
    if (which != 3)
        return 1;
    const int16_t type = theGeneral.chartType;
    if (type == kChartTypeBubble || type == kChartTypeXYVector || type == kChartTypeRTVector)
        return SetBubbleLegendFrame(nullptr, frame, 0);
    if (type == kChartTypeWhisker || type == kChartTypeCandle)
        return SetWhiskerLegendFrame(frame, frame, 0);
    return 1;
}

// Allocates the size entries for one legend, which FreeLegendBuild releases. It overwrites
// hCellSizes without freeing an earlier block, so the previous build must have ended.
OSErr InitSetCellSize(const LegendInfoRec* legend)
{
    int32_t count;
    if (legend->flags & kLegendCategories)
        count = theNumCategories;
    else if (legend->kind & kLegendKindOverlay)
        count = int32_t(legend->last) - legend->first + 1;
    else
        count = theNumSeries;
    // The count is kept in an int16_t, hence the upper limit. An empty legend still gets a block
    // of one entry, so a null handle means that memory ran out. Entries start at zero because
    // LegendCellSize only raises them.
    count = std::clamp<int32_t>(count, 0, 32767);
    hCellSizes = NewHandleClear(std::max<int32_t>(count, 1) * int32_t(sizeof(LegendCellSizeRec)));
    if (!hCellSizes) {
        CellSizeCount = 0;
        return kListNoMemory;
    }
    CellSizeCount = int16_t(count);
    return noErr;
}

OSErr BuildLegendFrame(const LargeRectRec* frame, int16_t framePart)
{
    GraphicElement graphic;
    const OSErr status = GetFormat(framePart, 0, 0, &graphic, sizeof graphic);
    if (status > 0)
        return status;
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return kChartErrLegendMemory;
    // The pointer is taken after NewChartElement, since adding an element may move the table.
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    e->defRect = *frame;
    // Without this flag the frame of an intensity scatter could not be told apart from the colour
    // bar's own elements.
    if (IsIntensityScatter(gLegendBaseType))
        e->flags |= kLegendCellElementFlag;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, framePart, 0, 0);
    return noErr;
}

// Turns series order into display order. Sizes A, B, C become C, B, A; MoveLegendElements then
// maps the first series to cell 3 - (0 + 1) = 2, where A now lies.
void OrderCellSize(const LegendInfoRec* legend)
{
    if ((legend->flags & kLegendReverse) && CellSizeCount > 1)
        std::reverse(Cells(), Cells() + CellSizeCount);
}

// Chooses the largest number of columns reached before one is too wide for size.h. Changes the
// recorded sizes by adding the cell padding, so it may run only once per build.
OSErr GetLegendColumns(const LegendInfoRec* legend, LegendLayoutRec* layout)
{
    const int16_t count = CellSizeCount;
    for (int16_t i = 0; i < count; ++i) {
        Cells()[i].height += kLegendCellPad;
        Cells()[i].width += kLegendCellPad;
    }
    // For k columns, rows is count / k rounded up, and full is the number of columns with that
    // many cells. With 7 cells and k = 3, rows is 3 and full is 3 - (9 - 7) = 1.
    auto shape = [&](int16_t k, int16_t* rows, int16_t* full) {
        *rows = int16_t((count - 1) / k + 1);
        *full = int16_t(k - (*rows * k - count));
    };
    int16_t columns = 1;
    for (int16_t k = 2; k <= count; ++k) {
        int16_t rows, full;
        shape(k, &rows, &full);
        int64_t width = 0;
        int16_t cell = 0;
        for (int16_t c = 0; c < k; ++c) {
            const int16_t inColumn = c < full ? rows : int16_t(rows - 1);
            int32_t widest = 0;
            // Cells run down one column before the next begins, so every k groups them differently
            // and the widest cell of each column has to be found again.
            for (int16_t r = 0; r < inColumn && cell < count; ++r, ++cell)
                widest = std::max(widest, Cells()[cell].width);
            width += widest;
        }
        // The search ends at the first count that does not fit. Seven cells 100 wide in a legend
        // 350 wide need 200, 300 and then 400, so three columns are kept. One column is accepted
        // without a test; GetLegendLocations widens the legend if needed.
        if (width > legend->size.h)
            break;
        columns = k;
    }
    layout->columnCount = count > 0 ? columns : 0;
    if (count > 0)
        shape(columns, &layout->rowCount, &layout->fullColumns);
    else
        layout->rowCount = layout->fullColumns = 0;
    return noErr;
}

// Turns cell sizes into column lefts and row centres, and adjusts the legend's size to what the
// cells need. Needs the columns from GetLegendColumns and a current frame top left.
OSErr GetLegendLocations(LegendInfoRec* legend, LegendLayoutRec* layout, OSErr readStatus)
{
    const int16_t columns = layout->columnCount, rows = layout->rowCount;
    layout->columnLefts = NewHandleClear(std::max<int32_t>(columns, 1) * 4);
    layout->rowCentres = layout->columnLefts ? NewHandleClear(std::max<int32_t>(rows, 1) * 4) : Handle();
    if (!layout->columnLefts || !layout->rowCentres) {
        DeleteHandle(layout->columnLefts);
        // Cleared so that FreeLegendBuild does not free the same handle again.
        layout->columnLefts = nullptr;
        return kChartErrLegendMemory;
    }
    std::vector<int32_t> widths(size_t(std::max<int16_t>(columns, 0)), 0);
    std::vector<int32_t> heights(size_t(std::max<int16_t>(rows, 0)), 0);
    int16_t cell = 0;
    for (int16_t c = 0; c < columns; ++c)
        for (int16_t r = 0; r < CellsInColumn(layout, c) && cell < CellSizeCount; ++r, ++cell) {
            widths[c] = std::max(widths[c], Cells()[cell].width);
            heights[r] = std::max(heights[r], Cells()[cell].height);
        }

    int64_t sumHeights = 0;
    for (int32_t h : heights)
        sumHeights += h;
    // A legend too low for its rows, or one just defaulted, takes exactly the height of its rows.
    // Otherwise the surplus is shared: 100 for three rows of 30 gives each 10 / 3 = 3 more, and
    // the last unit stays free at the bottom.
    if (sumHeights > legend->size.v || rows == 0 || readStatus == kChartDefaulted) {
        legend->size.v = int32_t(std::min<int64_t>(sumHeights, kLegendMaxLength));
    } else {
        const int32_t extra = int32_t((legend->size.v - sumHeights) / rows);
        for (int32_t& h : heights)
            h += extra;
    }
    auto sat = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    int32_t* centres = reinterpret_cast<int32_t*>(*layout->rowCentres);
    int64_t top = legend->frame.top;
    for (int16_t r = 0; r < rows; ++r) {
        // Centres are recorded, not tops, because cells are built centred vertically on 0. Rows of
        // 33 from top 0 have their centres at 16, 49 and 82.
        centres[r] = sat(top + heights[r] / 2);
        top += heights[r];
    }

    int64_t sumWidths = 0;
    for (int32_t w : widths)
        sumWidths += w;
    // The width works like the height, except that one more cell pad is reserved and a defaulted
    // record gets no special treatment. A spare width of 20 over two columns widens each by 10.
    int64_t spare = int64_t(legend->size.h) - sumWidths - kLegendCellPad;
    int32_t share = 0;
    if (spare < 0 || columns == 0) {
        legend->size.h = int32_t(std::min<int64_t>(sumWidths + kLegendCellPad, kLegendMaxLength));
    } else {
        share = int32_t(spare / columns);
        for (int32_t& w : widths)
            w += share;
    }
    int32_t* lefts = reinterpret_cast<int32_t*>(*layout->columnLefts);
    // Half of one column's share goes to the left of the first column, so the added space falls on
    // both sides of the cells.
    int64_t left = int64_t(legend->frame.left) + share / 2;
    for (int16_t c = 0; c < columns; ++c) {
        lefts[c] = sat(left);
        left += widths[c];
    }

    cell = 0;
    for (int16_t c = 0; c < columns; ++c)
        for (int16_t r = 0; r < CellsInColumn(layout, c) && cell < CellSizeCount; ++r, ++cell)
            Cells()[cell] = {r, c};
    return noErr;
}

// Shifts the cell elements from the build origin to their places. The offsets are added to what is
// there, so a second call for the same legend would move them twice.
OSErr MoveLegendElements(const LegendLayoutRec* layout, const LegendInfoRec* legend)
{
    const bool intensity = IsIntensityScatter(gLegendBaseType);
    const int16_t framePart = FramePartOf(legend);
    ForEachLinked(theEHH, [&](int16_t i) {
        ElementRec* e = ElementAt(theEHH, i);
        if (e->partId == framePart) {
            e->defRect = legend->frame;
            SetRectBounds(theEHH, i);
            return;
        }
        const int16_t part = e->partId;
        if (part != -kPartLegendBoxes && part != -kPartLegendLines && part != -kPartLegendLabel
            && part != -kPartLegendSymbols)
            return;
        const int16_t n = e->series;
        // Two legends in the same table use the same cell parts, so the series range is what keeps
        // this call away from the other legend's elements.
        if (n < legend->first || n > legend->last)
            return;
        if (intensity && !(e->flags & kLegendCellElementFlag))
            return;   // a colour-bar name of part -46
        int32_t cell = int32_t(n) - legend->first;
        if (legend->flags & kLegendReverse)
            cell = CellSizeCount - (cell + 1);
        // An element without a valid cell, or whose cell lies outside the column and row tables,
        // is left where it is. The checks keep the reads below within their blocks.
        if (cell < 0 || cell >= CellSizeCount)
            return;
        const LegendCellSizeRec place = Cells()[cell];
        if (place.width < 0 || place.width >= layout->columnCount || place.height < 0
            || place.height >= layout->rowCount)
            return;
        const int32_t dx = reinterpret_cast<const int32_t*>(*layout->columnLefts)[place.width];
        const int32_t dy = reinterpret_cast<const int32_t*>(*layout->rowCentres)[place.height];
        // A symbol is positioned by its origin point, the other parts by their rectangle; the
        // bounds move by the same amount in both cases.
        if (part == -kPartLegendSymbols) {
            e->origin.v += dy;
            e->origin.h += dx;
        } else {
            OffsetLRect(&e->defRect, dx, dy);
        }
        OffsetLRect(&e->bounds, dx, dy);
    });
    return noErr;
}
