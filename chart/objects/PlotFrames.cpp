// PlotFrames.cpp - plot frames and legend frames of charts (see the header's status table).
#include "chart/objects/PlotFrames.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/engine/TickLabels.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/TableCharts.h"
#include "chart/types2d/BubbleLegend.h"
#include "chart/types2d/MultiPies.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Moves, resizes, saves and restores a chart's plot frame and keeps its three legend frames in
// step with it. Most functions first make a chart current with SetFormatGlobals, then work on the
// shared theChart and theGeneral; helpers without a chart id rely on that call. Legends follow a
// new plot frame either by a plain shift (FixupLegends) or by being placed afresh at their old
// size (ResetLegends). ResizeChartForTemplate joins the pieces: it works out a new plot frame,
// corrects it for labels, legends and round charts, then saves, stores, shows and, on failure,
// restores. The last functions search or shift elements of a parts table.
LargeRectRec SavePlot{}, SaveLegend{}, SaveLegend2{}, SaveLegend3{};
// Bit which - 1 is set for a legend that SaveFrames could read, so legend 3 is 0x4. RestoreFrames
// writes back only flagged legends, which keeps rectangles left from another chart out of this
// one. There is a single set of saved frames: a second SaveFrames overwrites the first.
int16_t LegendFlags = 0;

namespace {

constexpr int32_t kPoint = 256;
constexpr int32_t kReflowGap = 18 * kPoint;    // between the plot area and a re-flowed legend, and between legends
constexpr int32_t kLegendRoom = 36 * kPoint;   // added to a legend's width for the room it takes beside the plot
// The box parts that SetLegendRect is given for the two standard legends; MoveALegend tests the
// same two numbers as literals.
constexpr int16_t kBoxPart96 = 41, kBoxPart116 = 118;

// Frame sums are done in 64 bits and pass through here when stored, so a coordinate that runs out
// of range stops at the 32-bit limit instead of wrapping to the other side of the page.
int32_t Clamp(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
// The 64-bit result matters because two 32-bit edges can lie further apart than 32 bits hold. An
// inverted rectangle gives a negative width.
int64_t Width(const LargeRectRec& r) { return int64_t(r.right) - r.left; }
int64_t Height(const LargeRectRec& r) { return int64_t(r.bottom) - r.top; }

LargeRectRec* SavedLegend(int16_t which)
{
    return which == 1 ? &SaveLegend : which == 2 ? &SaveLegend2 : &SaveLegend3;
}


// |a| x |b| / |c| in double precision, truncated; 0 for an empty c.
int32_t Scaled(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return 0;
    // Signs carry through: a = -512, b = 200, c = 100 gives -1024, so a legend that starts above
    // its frame's top still does after scaling. The product is formed in double because it can
    // exceed 64 bits.
    return Clamp(int64_t(double(a) * double(b) / double(c)));
}

// A format record of the current chart read as "found": the read neither failed nor only supplied the
// default.
template <typename T>
bool FoundFormat(int16_t part, T* record)
{
    // GetFormat results fall into three groups here: noErr for a stored record, below zero for a
    // default only, above zero for an error. Tests against noErr reject defaults; tests with > 0
    // let them pass.
    return GetFormat(part, 0, 0, record, sizeof *record) == noErr;
}

}  // namespace

// Counts the linked elements whose part matches partId with either sign, so 43 also finds -43. The
// output pointers may be null, and they are written only when something matched; on a count of 0
// the caller's variables keep their values.
int16_t FindChartElements(DocWindow, ElementTableHandle table, LargeRectRec* united, int16_t partId,
                          LargeRectRec* tallest, LargeRectRec* widest, int16_t* firstIndex)
{
    if (!table || !IsElementTable(table))
        return 0;
    // Widened before the sign change, since the negative of -32768 does not fit in 16 bits.
    const int32_t wanted = partId < 0 ? -int32_t(partId) : int32_t(partId);
    const int16_t capacity = (*table)->capacity;
    int16_t count = 0;
    LargeRectRec all{}, tall{}, wide{};
    int64_t tallHeight = 0, wideWidth = 0;
    int16_t first = -1;
    // The walk follows the next links from the table's first element, so slots that are not linked
    // in are not counted.
    int16_t i = (*table)->first;
    // At most one step per slot: a damaged list with a cycle ends the walk.
    for (int32_t step = 0; step < capacity && i >= 0 && i < capacity; ++step) {
        const ElementRec* e = ElementAt(table, i);
        const int32_t id = e->partId < 0 ? -int32_t(e->partId) : int32_t(e->partId);
        if (id == wanted) {
            const LargeRectRec& b = e->bounds;
            const int64_t height = int64_t(b.bottom) - b.top;
            const int64_t width = int64_t(b.right) - b.left;
            // The first match seeds the union. Starting from the empty rectangle would pull the
            // point 0,0 into it.
            if (count == 0) {
                all = tall = wide = b;
                tallHeight = height;
                wideWidth = width;
                first = i;
            } else {
                all.top = std::min(all.top, b.top);
                all.left = std::min(all.left, b.left);
                all.bottom = std::max(all.bottom, b.bottom);
                all.right = std::max(all.right, b.right);
                // tall and wide are each the whole bounds of one element, so a caller may use both
                // dimensions of the same label. Of equals, the first in list order stays.
                if (height > tallHeight) {
                    tall = b;
                    tallHeight = height;
                }
                if (width > wideWidth) {
                    wide = b;
                    wideWidth = width;
                }
            }
            ++count;
        }
        i = e->next;
    }
    if (count > 0) {
        if (united)
            *united = all;
        if (tallest)
            *tallest = tall;
        if (widest)
            *widest = wide;
        if (firstIndex)
            *firstIndex = first;
    }
    return count;
}

// ---- Saving and restoring ---------------------------------------------------------------------------------

int16_t SaveFrames(int16_t chartId)
{
    // Cleared before anything can fail: if the chart cannot be made current, a later RestoreFrames
    // puts back the plot frame alone.
    LegendFlags = 0;
    GetAPlotFrame(chartId, &SavePlot);
    if (SetFormatGlobals(chartId) != noErr)
        return 1;
    for (int16_t which = 1; which <= 3; ++which) {
        LargeRectRec frame{};
        if (GetOneLegendFrame(&frame, which) == noErr) {
            *SavedLegend(which) = frame;
            LegendFlags |= int16_t(1 << (which - 1));
        }
    }
    return 1;
}

int16_t RestoreFrames(int16_t chartId)
{
    // The plot frame goes back first. The legends follow only when that worked and the chart is
    // current, since SetOneLegendFrame takes no chart id.
    if (SetAPlotFrame(chartId, &SavePlot) && SetFormatGlobals(chartId) == noErr) {
        for (int16_t which = 1; which <= 3; ++which)
            if (LegendFlags & (1 << (which - 1)))
                SetOneLegendFrame(SavedLegend(which), which);
    }
    // The saved legends are used up: a second RestoreFrames without a new SaveFrames would store
    // only the plot frame.
    LegendFlags = 0;
    return 1;
}

// ---- Mapping ------------------------------------------------------------------------------------------------

void MapPlotFrame(int16_t chartId, const LargeRectRec* from, const LargeRectRec* to, int16_t flag,
                  LargeRectRec* plotFrame, LargeRectRec* oldPlotFrame)
{
    // On this return neither output frame is written, so callers must preset them.
    if (SetFormatGlobals(chartId) != noErr)
        return;
    LargeRectRec frame = theChart.plotFrame;
    if (oldPlotFrame)
        *oldPlotFrame = frame;
    MapLRect(&frame, from, to);
    SetPlotFrame(&frame);
    MakeChartFormatDirty(chartId);
    // flag matters only for multi-pie charts: 1 clears the automatic super frame, 0 resizes the
    // bound, and other values do neither.
    if (theGeneral.chartType == kChartTypeMultiPie) {
        if (flag == 1)
            MultiPieClearAutoSuperFrame();
        else if (flag == 0)
            MultiPieResizeBound(from, to);
    } else if (IsTableLikeChart(theGeneral.chartType)) {
        MapTableSizes(from, to);   // the stored row heights and column widths follow the frame
    }
    if (plotFrame)
        *plotFrame = frame;
}

int16_t MapChartFrame(int16_t chartId, const LargeRectRec* from, const LargeRectRec* to, int16_t flag)
{
    LargeRectRec frame{}, old{};
    if (!GetAPlotFrame(chartId, &old))
        return 1;
    // Preset so that, if MapPlotFrame returns early, old and new frame are equal and FixupLegends
    // shifts the legends by 0.
    frame = old;
    MapPlotFrame(chartId, from, to, flag, &frame, &old);
    FixupLegends(chartId, &old, &frame);
    return 1;
}

// Shifts a legend, at unchanged size, by as much as the plot edge it lies beyond has moved. With
// an old right edge at 1000, a new one at 1400 and a legend starting at 1100, the legend moves to
// 1500 and keeps its gap of 100. Along a direction in which it touches or overlaps the old frame
// it does not move. Both directions are judged separately, so a legend off a corner follows both
// edges.
void AdjustOne(LargeRectRec* legend, const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    int64_t h = 0, v = 0;
    if (legend->left > oldFrame->right)
        h = int64_t(newFrame->right) - oldFrame->right;
    else if (legend->right < oldFrame->left)
        h = int64_t(newFrame->left) - oldFrame->left;
    if (legend->top > oldFrame->bottom)
        v = int64_t(newFrame->bottom) - oldFrame->bottom;
    else if (legend->bottom < oldFrame->top)
        v = int64_t(newFrame->top) - oldFrame->top;
    legend->top = Clamp(legend->top + v);
    legend->bottom = Clamp(legend->bottom + v);
    legend->left = Clamp(legend->left + h);
    legend->right = Clamp(legend->right + h);
}

void FixupLegends(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    if (SetFormatGlobals(chartId) != noErr)
        return;
    for (int16_t which = 1; which <= 3; ++which) {
        LargeRectRec legend{};
        // A legend that the current chart does not have, or has only as a default, is left alone;
        // nothing is stored for it.
        if (GetOneLegendFrame(&legend, which) != noErr)
            continue;
        AdjustOne(&legend, oldFrame, newFrame);
        SetOneLegendFrame(&legend, which);
    }
}

// ---- Re-placing legends for a new plot frame ------------------------------------------------------------

void ResetALegendRect(LargeRectRec* legend, const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    // Places a legend for the new frame without changing its size. Beside the plot it keeps its
    // distance from that edge and its relative position along it; overlapping the plot, its centre
    // is mapped. The sides are tried in the order right, left, below, above, so a legend off a
    // corner counts as beside the plot. Unlike AdjustOne, a legend that just touches an edge
    // counts as outside.
    LargeRectRec L = *legend;
    const LargeRectRec& O = *oldFrame;
    const LargeRectRec& N = *newFrame;
    const int64_t w = Width(L), h = Height(L);
    // Scales the distance from the frame's top. For an old frame from 0 to 1000, a legend top at
    // 250 and a new frame from 2000 to 4000, the new top is 2000 + 250 x 2000 / 1000 = 2500. An
    // old frame of no height gives the new frame's top.
    auto relativeTop = [&] {
        L.top = Clamp(N.top + int64_t(Scaled(int64_t(L.top) - O.top, Height(N), Height(O))));
        L.bottom = Clamp(L.top + h);
    };
    // Scales the centre rather than the left edge, so a legend centred under the plot stays
    // centred. A legend from 400 to 600 under a frame from 0 to 1000 lands at 900 to 1100 when the
    // frame becomes 0 to 2000.
    auto relativeCentre = [&] {
        const int64_t c = (int64_t(L.left) + L.right) / 2 - O.left;
        L.left = Clamp(N.left + int64_t(Scaled(c, Width(N), Width(O))) - w / 2);
        L.right = Clamp(L.left + w);
    };
    if (L.left >= O.right) {
        L.left = Clamp(int64_t(N.right) + (int64_t(L.left) - O.right));
        L.right = Clamp(L.left + w);
        relativeTop();
    } else if (L.right <= O.left) {
        L.right = Clamp(int64_t(N.left) + (int64_t(L.right) - O.left));
        L.left = Clamp(L.right - w);
        relativeTop();
    } else if (L.top >= O.bottom) {
        L.top = Clamp(int64_t(N.bottom) + (int64_t(L.top) - O.bottom));
        L.bottom = Clamp(L.top + h);
        relativeCentre();
    } else if (L.bottom <= O.top) {
        L.bottom = Clamp(int64_t(N.top) + (int64_t(L.bottom) - O.top));
        L.top = Clamp(L.bottom - h);
        relativeCentre();
    } else {
        LargePointRec centre{Clamp((int64_t(L.top) + L.bottom) / 2), Clamp((int64_t(L.left) + L.right) / 2)};
        MapLPoint(&centre, &O, &N);
        L.top = Clamp(centre.v - h / 2);
        L.bottom = Clamp(L.top + h);
        L.left = Clamp(centre.h - w / 2);
        L.right = Clamp(L.left + w);
    }
    *legend = L;
}

OSErr ResetStandardLegend(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame,
                          int16_t part)
{
    // The record holds the legend's offset from the plot frame, so its old place must be worked
    // out from oldFrame: by now the chart already has the new frame. With oldFrame's top at 1000,
    // offset.v 300 and size.v 200, the legend spans 1300 to 1500.
    LegendInfoRec info{};
    const OSErr status = GetFormat(part, 0, 0, &info, sizeof info);
    if (status != noErr)
        return status;
    LargeRectRec frame{};
    frame.top = Clamp(int64_t(oldFrame->top) + info.offset.v);
    frame.left = Clamp(int64_t(oldFrame->left) + info.offset.h);
    frame.bottom = Clamp(int64_t(frame.top) + info.size.v);
    frame.right = Clamp(int64_t(frame.left) + info.size.h);
    // Copied before ResetALegendRect changes frame, because SetLegendRect is given both the new
    // and the previous rectangle.
    const LargeRectRec previous = frame;
    ResetALegendRect(&frame, oldFrame, newFrame);
    const int16_t box = part == kPartLegendInfo96 ? kBoxPart96 : kBoxPart116;
    return SetLegendRect(chartId, &frame, box, (info.flags & kLegendAutoPlace) ? 0 : 1, &previous);
}

OSErr ResetLegends(int16_t chartId, const LargeRectRec* oldFrame, const LargeRectRec* newFrame)
{
    // One failed store does not stop the others; the last error above zero is returned. The chart
    // must already be current, as ResetPlotFrame sees to.
    OSErr status = noErr;
    LargeRectRec special{};
    if (GetOneLegendFrame(&special, 3) == noErr) {
        ResetALegendRect(&special, oldFrame, newFrame);
        const OSErr stored = SetOneLegendFrame(&special, 3);
        if (stored > 0)
            status = stored;
    }
    // A legend the chart does not have (its record absent or left to the legend code) is skipped: only a
    // failed store counts.
    for (int16_t part : {kPartLegendInfo96, kPartLegendInfo116}) {
        LegendInfoRec info{};
        if (GetFormat(part, 0, 0, &info, sizeof info) != noErr)
            continue;
        const OSErr one = ResetStandardLegend(chartId, oldFrame, newFrame, part);
        if (one > 0)
            status = one;
    }
    return status;
}

OSErr ResetPlotFrame(int16_t chartId, const LargeRectRec* frame)
{
    OSErr status = SetFormatGlobals(chartId);
    if (status == noErr)
        status = SetGeneral();
    if (status != noErr)
        return status;
    // A copy taken before SetPlotFrame, because the multi-pie bound, the table sizes and the
    // legends all need the old frame as well as the new one.
    const LargeRectRec old = theChart.plotFrame;
    status = SetPlotFrame(frame);
    if (status != noErr)
        return status;
    if (theGeneral.chartType == kChartTypeMultiPie)
        MultiPieResizeBound(&old, frame);
    else if (IsTableLikeChart(theGeneral.chartType))
        MapTableSizes(&old, frame);
    return ResetLegends(chartId, &old, frame);
}

// ---- Tick-label room and chart kinds --------------------------------------------------------------------

void SetAxisInfo(int16_t chartType, int16_t* labelPart, int16_t* axis, int16_t* square)
{
    *labelPart = 0;
    *axis = 0;
    *square = 0;
    // Leaves either an axis and its label part, or square = 1 for round charts, and never both.
    // Types in neither group, such as multi-pies, leave all three outputs at 0, and the caller
    // then skips both corrections.
    const int16_t t = chartType;
    const bool axisTypes = (t >= kChartTypeBar && t <= kChartTypeArea) || t == kChartTypeScatter ||
                           t == kChartTypeHiLo || t == kChartTypeOldContourFill || t == kChartTypeStep || t == kChartTypeStackedBar ||
                           t == kChartTypeStackedColumn || t == kChartTypeRange || t == kChartTypeXYZContourLine ||
                           (t >= kChartTypeScatter1XnY && t <= kChartTypeScatterLine1XnY) ||
                           t == kChartTypeXYZContourFill || t == kChartTypeContourLine || t == kChartTypeContourFill ||
                           t == kChartTypeBubble || (t >= kChartTypeVector && t <= kChartTypePairedIntensityScatter);
    if (axisTypes) {
        AxisRec record{};
        const OSErr status = GetFormat(int16_t(-kPartAxis), 3, 0, &record, sizeof record);
        // An unreadable axis record counts as having no flags and so selects label part 43. The
        // value flag is tested before the series flag, so it wins when both are set.
        const uint32_t flags = status > 0 ? 0 : record.flags;
        *axis = 3;
        *labelPart = (flags & kAxisFlagValue) ? kPartTickLabel44 : (flags & kAxisFlagSeries) ? kPartTickLabel69
                                                                                         : kPartTickLabel43;
        return;
    }
    const bool round = t == kChartTypePie || t == kChartTypeStackedPie || t == kChartTypePolar ||
                       t == kChartTypeTernary || t == kChartTypeSpider || t == kChartTypeTernary2;
    *square = round ? 1 : 0;
}

int16_t IsLinkBarDirection()
{
    const int16_t t = theGeneral.chartType;
    const bool horizontal = t == kChartTypeBar || t == kChartTypeStackedBar || t == kChartTypeFloatingStackedBar;
    // The conditional operator binds last, so the whole "or" is its condition: a bar type, the
    // switched-axes flag, or both together give 1.
    return horizontal || (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
}

int16_t SpecialLegendOn()
{
    // Tells whether the current chart's third legend is switched on, by a test that differs per
    // type: for bubbles a set bit 0x10 turns it off, while for the others a set bit is needed. An
    // options record that is only a default counts as off.
    switch (theGeneral.chartType) {
    case kChartTypeBubble: {
        BubbleOptionsRec options{};
        return FoundFormat(kPartBubbleOptions, &options) && !(options.legendFlags & 0x10) ? 1 : 0;
    }
    case kChartTypeXYVector: case kChartTypeRTVector: {
        VectorOptionsRec options{};
        return FoundFormat(kPartVectorOptions, &options) && options.form == 3 && (options.flags & 0x1) ? 1 : 0;
    }
    case kChartTypeWhisker: case kChartTypeCandle: case kChartTypeVolumeWhisker: {
        uint8_t options[68] = {};
        if (GetFormat(kPartWhiskerOptions, 0, 0, options, sizeof options) != noErr)
            return 0;
        uint32_t flags;
        // Copied out rather than read through a cast pointer, since a byte array need not be
        // aligned for a 32-bit read.
        std::memcpy(&flags, options, sizeof flags);
        return (flags & 0x4) ? 1 : 0;
    }
    default:
        return 0;
    }
}

// ---- Fitting to a template frame ------------------------------------------------------------------------

void AdjustLegendFrames(int16_t chartId, const LargeRectRec* oldBounds, const LargeRectRec*,
                        const LargeRectRec* oldPlotFrame, LargeRectRec* newPlotFrame, int32_t startHeight)
{
    LargeRectRec& NP = *newPlotFrame;
    const LargeRectRec& P = *oldPlotFrame;
    // Acts only on a new plot frame that is taller than wide. Legends at the side are then laid
    // out below the chart, and the plot gains their width and gives up the height they need.
    if (!(Width(NP) < Height(NP)))
        return;
    if (SetFormatGlobals(chartId) != noErr)
        return;
    struct Legend {
        bool present = false;
        // 1 means the legend stays where it is, 2 that it may be re-flowed.
        int16_t state = 0;
        LegendInfoRec info{};
        LargeRectRec frame{};
    } legends[3];
    for (int16_t n = 0; n < 2; ++n) {
        Legend& l = legends[n];
        const OSErr status = GetFormat(n == 0 ? kPartLegendInfo96 : kPartLegendInfo116, 0, 0, &l.info, sizeof l.info);
        if (status > 0)
            continue;   // a legend that reads with an error stays out of the re-flow
        l.present = true;
        l.frame = l.info.frame;
        l.state = (l.info.flags & kLegendAutoPlace) ? 2 : 1;
    }
    if (SpecialLegendOn() && GetOneLegendFrame(&legends[2].frame, 3) == noErr) {
        legends[2].present = true;
        legends[2].state = legends[2].frame.left > P.right ? 2 : 1;
    }
    bool any = false;
    int64_t W = 0;
    for (const Legend& l : legends) {
        if (!l.present)
            continue;
        // A single legend that must stay cancels the whole re-flow. This is decided before
        // anything is stored, so no legend is moved without the others.
        if (l.state == 1)
            return;
        any = true;
        // The widest legend counts, not the sum. Legends 100 and 80 pt wide give W = 136 pt with
        // the 36 pt of room.
        W = std::max<int64_t>(W, Width(l.frame) + kLegendRoom);
    }
    if (!any)
        return;
    const int64_t A = Width(NP) + W;
    int64_t used = startHeight;
    for (int16_t n = 0; n < 2; ++n) {
        Legend& l = legends[n];
        if (!l.present)
            continue;
        // Recasts the entries into as many columns as fit in A. Ten entries in a legend 100 pt
        // wide and 150 pt high are 15 pt each; A = 336 pt gives 3 columns and (10 + 2) / 3 = 4
        // rows, so 60 pt of height. The lower limits of 1 avoid a division by zero.
        const int64_t entries = std::max<int64_t>(int64_t(l.info.last) - l.info.first + 1, 1);
        const int64_t entryHeight = int64_t(l.info.size.v) / entries;
        const int64_t columns = l.info.size.h > 0 ? std::max<int64_t>(A / l.info.size.h, 1) : 1;
        const int64_t rows = (entries + columns - 1) / columns;
        LargeRectRec frame{};
        // Centred on the old plot frame; when A is wider than that frame, the legend sticks out
        // equally on both sides.
        frame.left = Clamp(P.left + (Width(P) - A) / 2);
        frame.right = Clamp(frame.left + A);
        // The standard legend goes first, just below; the overlay legend below what is used so far.
        frame.top = Clamp(int64_t(oldBounds->bottom) + kReflowGap + (n == 0 ? 0 : used));
        frame.bottom = Clamp(frame.top + rows * entryHeight);
        SetLegendRect(chartId, &frame, n == 0 ? kBoxPart96 : kBoxPart116, 1, &l.frame);
        used += rows * entryHeight + kReflowGap;
    }
    if (legends[2].present) {
        LargeRectRec frame = legends[2].frame;
        // The third legend is not recast: it keeps its size, lines up with the plot's left edge
        // and goes below the space used so far.
        const int64_t w = Width(frame), h = Height(frame);
        frame.left = NP.left;
        frame.right = Clamp(frame.left + w);
        frame.top = Clamp(int64_t(oldBounds->bottom) + kReflowGap + used);
        frame.bottom = Clamp(frame.top + h);
        SetOneLegendFrame(&frame, 3);
        used += h + kReflowGap;
    }
    // In the example above the plot becomes 136 pt wider and, with the 18 pt gap, 78 pt shorter.
    NP.right = Clamp(NP.right + W);
    NP.bottom = Clamp(NP.bottom - used);
}

int16_t ResizeChartForTemplate(DocWindow window, ElementTableHandle table, int16_t index, const LargeRectRec* newRect)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 0;
    // A copy, because its flags, class and part id are still read after the chart has been shown
    // again.
    ElementRec element = *ElementAt(table, index);
    const int16_t chartId = element.series;
    if (SetFormatGlobals(chartId) != noErr || SetGeneral() != noErr)
        return 0;
    const int16_t chartType = theGeneral.chartType;
    const LargeRectRec N = *newRect;
    LargeRectRec O = element.bounds;
    // In a linked element partId holds the partner's chart id. The partner's bounds are joined in
    // because newRect is compared with the pair as a whole.
    if (element.flags & kElemFlagLinked) {
        ElementTableHandle partnerTable = WindowDrawingTable(window);
        if (const ElementRec* partner = FindChartElement(partnerTable, -1, element.partId))
            UnionLRect(&partner->bounds, &O);
    }
    if (EqualLargeRect(&N, &O))
        return 1;
    LargeRectRec P = N;
    if (element.type == kDrawingTypeChart)
        GetAPlotFrame(chartId, &P);
    // Each plot edge moves by the same distance as the matching outer edge, so margins for titles
    // and labels keep their size instead of scaling. If the bounds go from 0..1000 to 100..900, a
    // plot from 200 to 800 becomes 300 to 700.
    LargeRectRec NP{};
    NP.top = Clamp(int64_t(P.top) + (int64_t(N.top) - O.top));
    NP.left = Clamp(int64_t(P.left) + (int64_t(N.left) - O.left));
    NP.bottom = Clamp(int64_t(P.bottom) + (int64_t(N.bottom) - O.bottom));
    NP.right = Clamp(int64_t(P.right) + (int64_t(N.right) - O.right));
    // Happens when the margins alone no longer fit in the new rectangle. Nothing has been stored
    // yet, so the chart stays as it was.
    if (NP.right < NP.left || NP.top > NP.bottom) {
        OKAlert(kTemplateFrameTooSmallAlert);
        return 0;
    }
    int16_t labelPart = 0, axis = 0, square = 0;
    SetAxisInfo(chartType, &labelPart, &axis, &square);
    const ElementTableHandle parts(HoldsSubTable(element.flags) ? element.subTable : Handle());
    if ((element.type == kDrawingTypeChart || element.type == kDrawingTypeMultiChart) && axis && labelPart
        && IsElementTable(parts)) {
        LargeRectRec all{}, tallest{}, widest{};
        int16_t first = -1;
        const int16_t n = FindChartElements(window, parts, &all, labelPart, &tallest, &widest, &first);
        LabelInfoRec info{};
        const OSErr read = GetFormat(int16_t(-kPartLabelInfo), axis, 0, &info, sizeof info);
        // Only with labelRotation 5 can the labels turn with the space they get. n > 0 is tested
        // first, as the next line divides by it.
        if (n > 0 && first >= 0 && read <= 0 && info.labelRotation == 5) {
            const int64_t per = Width(NP) / n;
            bool omega;
            // Finds the side of the plot the labels are on: with flag 0x4 IsLabelOmega decides,
            // otherwise bit 0x1 does. It settles whether the plot's top or its bottom gives way
            // below.
            if (info.flags & 0x4) {
                AxisRec axisRecord{};
                GetFormat(int16_t(-kPartAxis), axis, 0, &axisRecord, sizeof axisRecord);
                axisRecord.axisNumber = axis;
                omega = IsLabelOmega(&axisRecord, &info, axis) != 0;
            } else {
                omega = (info.flags & 0x1) != 0;
            }
            const bool turned = (ElementAt(parts, first)->flags & kElemFlagLabelTurned) != 0;
            if (!turned && per < Height(tallest)) {
                // A label that turns needs its width as height. If the widest is 60 pt by 12 pt,
                // the plot gives up 48 pt on the label side; the branch for turned labels gives
                // such room back.
                const int64_t d = Width(widest) - Height(widest);
                if (omega) {
                    NP.top = Clamp(NP.top + d);
                } else {
                    NP.bottom = Clamp(NP.bottom - d);
                    // AdjustLegendFrames starts the legends from the bottom of O, so they move
                    // down by the same d.
                    O.bottom = Clamp(O.bottom + d);
                }
            } else if (turned && per > Width(widest)) {
                const int64_t d = Height(tallest) - Width(tallest);
                if (omega) {
                    NP.top = Clamp(NP.top - d);
                } else {
                    NP.bottom = Clamp(NP.bottom + d);
                    O.bottom = Clamp(O.bottom - d);
                }
            }
        }
    }
    // IsLinkBarDirection and the legend calls read the current chart's globals, so this chart is
    // made current again after the label work.
    if (SetFormatGlobals(chartId) != noErr)
        return 0;
    if (!(element.flags & kElemFlagLinked) || IsLinkBarDirection())
        AdjustLegendFrames(chartId, &O, &N, &P, &NP, 0);
    // Round charts need equal sides: the longer one is trimmed by half the difference at each end,
    // so 400 by 300 loses 50 left and right. It has to come after the legend step, which changes
    // both width and height.
    if (square) {
        const int64_t w = Width(NP), h = Height(NP);
        if (w > h) {
            NP.left = Clamp(NP.left + (w - h) / 2);
            NP.right = Clamp(NP.right - (w - h) / 2);
        } else if (h > w) {
            NP.top = Clamp(NP.top + (h - w) / 2);
            NP.bottom = Clamp(NP.bottom - (h - w) / 2);
        }
    }
    if (element.type == kDrawingTypeChart || element.type == kDrawingTypeMultiChart) {
        theChartID = -1;
        // Must come before ResetPlotFrame, which overwrites the plot frame and legends;
        // RestoreFrames below puts them back when the chart cannot be shown.
        SaveFrames(chartId);
        ResetPlotFrame(chartId, &NP);
        const int16_t shown = UShowTheChart(window, chartId, 0);
        if (!shown) {
            RestoreFrames(chartId);
        } else if ((element.flags & kElemFlagLinked) && chartType != kChartTypeTable2) {
            // The partner's chart id travels as a number inside the pointer argument, so the
            // receiver must not dereference it.
            QVSendMessage(element.classProc, kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(element.partId)));
        }
        return shown;
    }
    // A three-dimensional chart: its options are rescaled to the new frame, and it is rebuilt there.
    New3DResize(window, &element, &O, &N);
    UShowTheChart(window, chartId, 0);
    return 1;
}

// ---- Legends and special parts in the parts table ---------------------------------------------------------

int16_t MoveALegend(DocWindow window, ElementTableHandle parts, int32_t h, int32_t v, int16_t firstSeries,
                    int16_t lastSeries, int16_t boxPart)
{
    if (!IsElementTable(parts))
        return 1;
    // Read from the globals, so the chart that owns parts must be current.
    const int16_t chartType = theGeneral.chartType;
    const int16_t L = boxPart;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        // Locked elements stay put even when the rest of their legend moves.
        if (e->flags & kElemFlagLocked)
            return;
        const int32_t p = std::abs(int32_t(e->partId));
        const int16_t s = e->series, t = e->category;
        bool belongs = false;
        switch (p) {
        case 2: case 5: case 6: case 44:
            belongs = (L == 118 || L == 237 || L == 238) && s == 5 && t == 0;
            break;
        case 38: case 39: case 40: case 46:
            // Parts of single series go by the series range, both ends included, whatever boxPart
            // is.
            belongs = firstSeries <= s && s <= lastSeries;
            break;
        case 41: belongs = L == 41; break;
        case 88: case 106: belongs = true; break;
        case 118: belongs = L == 118; break;
        case 236: case 238: case 242: belongs = L == 237 || L == 238; break;
        case 237: belongs = L == 237; break;
        case 286: case 288: case 292: belongs = L == 286; break;
        case 287: case 289: case 290: case 291: belongs = L == 287; break;
        default: break;
        }
        // For these two types the element's second-legend flag replaces the choice made above:
        // flagged elements move with box 118 and the others with box 41. It can only narrow the
        // choice, since elements already ruled out stay out.
        if (belongs && (chartType == kChartTypeIntensityScatter || chartType == kChartTypePairedIntensityScatter))
            belongs = (e->flags & kElemFlagSecondLegend) ? L == 118 : L == 41;
        if (belongs)
            ShiftObject(window, parts, i, h, v);
    });
    return 1;
}

int16_t FindTargetFrame(DocWindow, ElementTableHandle parts)
{
    int16_t found = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        // The sign counts here, unlike in FindChartElements: only the negative part number
        // matches. Returning false ends the walk at the first hit.
        if (e->partId == -kPartTargetFrame && e->series == 1 && e->category == 1) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

int16_t FindBigBubble(DocWindow, ElementTableHandle parts)
{
    const int16_t s = GetBigBubSeries();
    if (s == 0)
        return -1;
    int16_t found = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        // A negative series number looks for the axis element of series 5 instead of a part 236 of
        // that series; 0 has already returned -1.
        const bool hit = s < 0 ? (e->partId == -kPartAxis && e->series == 5) : (e->partId == -236 && e->series == s);
        if (hit) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

int16_t AfterFrameUndo(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return 0;
    const int16_t chartId = (**info).selChartId;
    const ElementTableHandle table((**info).selChartTable);
    const int16_t index = (**info).selChartElem;
    // Shows the selected chart first. The element is looked up only afterwards, so its flags and
    // ids are those the table holds after the redraw.
    if (!UShowTheChart(window, chartId, 0))
        return 0;
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 0;
    const ElementRec* e = ElementAt(table, index);
    // For a linked element category is read as a chart type and partId as the partner's chart id.
    // The result is non-zero only when a table-like partner was shown too.
    if (!(e->flags & kElemFlagLinked) || !IsTableLikeChart(e->category))
        return 0;
    return UShowTheChart(window, e->partId, 0);
}
