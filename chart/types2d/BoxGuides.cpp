// BoxGuides.cpp - guide lines between boxes (see the header).
#include "chart/types2d/BoxGuides.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Lines.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/PolyList.h"
#include "formula/Sorting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Collects one entry per box while boxes are being built, then turns the entries into polylines
// that join boxes of neighbouring categories. The list lives in the build record: it is started,
// appended to, turned into elements and disposed in that order. Making the elements locks the
// list, sorts it by category and series, and gathers pointers to the entries to be joined. Those
// pointers go to a polygon procedure, which picks the pairs, and a point procedure, which picks
// the two corners of each pair. BoxArray exposes the list to the sort callbacks, which receive
// nothing but indexes.
constexpr int32_t kGuideBlocking = 2000;

// The entries of the guide list being sorted (its handle is locked meanwhile).
BoxGuideRec* BoxArray = nullptr;

int32_t GuideCount(const BoxBuildRec* record)
{
    // The used size is in bytes, so 120 used bytes at 40 per entry give 3 guides. A list without a
    // handle counts as empty.
    return record->guides.handle ? record->guides.used / int32_t(sizeof(BoxGuideRec)) : 0;
}

// Categories or series of the build in ascending order.
void Ascending(int16_t first, int16_t last, int16_t step, int16_t* from, int16_t* to, int16_t* by)
{
    *from = std::min(first, last);
    *to = std::max(first, last);
    *by = int16_t(std::max(1, std::abs(int(step))));
}

// The entry with series s and category c at or after *position of the sorted list; *position moves past it.
const BoxGuideRec* FindEntry(const BoxGuideRec* entries, int32_t count, int32_t* position, int32_t s, int32_t c)
{
    // A miss leaves the position alone, so a category without a box doesn't spoil the search for
    // the next one. A negative series accepts the first entry of the category.
    for (int32_t i = *position; i < count; ++i)
        if (entries[i].category == c && (s < 0 || entries[i].series == s)) {
            *position = i + 1;
            return entries + i;
        }
    return nullptr;
}

void SortGuides(BoxBuildRec* record)
{
    BoxArray = reinterpret_cast<BoxGuideRec*>(*record->guides.handle);
    const int32_t count = GuideCount(record);
    // The count is capped at 32767 because the callbacks take 16-bit indexes.
    DoShellSort(int16_t(std::min<int32_t>(count, 32767)), NormalBoxGuideCompare,
                [](int16_t i, int16_t j) { BoxGuideSwap(i, j); });
}

}  // namespace

OSErr InitBoxGuides(BoxBuildRec* record)
{
    return InitFillHandle(&record->guides, kGuideBlocking) ? OSErr(noErr) : OSErr(kChartErrNoMemory);
}

OSErr DisposeBoxGuides(BoxBuildRec* record)
{
    if (record->guides.handle)
        DestroyFillHandle(&record->guides);
    // Clearing the record makes a second dispose do nothing and a later guide count return 0.
    record->guides = FillHandleRec{};
    return noErr;
}

OSErr AddGuideBox(BoxBuildRec* record)
{
    const BoxGuideRec entry{record->series, record->category, record->labelRect.top, record->labelRect.left,
                            record->labelRect.bottom, record->labelRect.right};
    return FillHandle(&record->guides, &entry, sizeof entry);
}

int16_t NormalBoxGuideCompare(int16_t i, int16_t j)
{
    const BoxGuideRec& a = BoxArray[i];
    const BoxGuideRec& b = BoxArray[j];
    // Category is the major key, so one forward pass over the list meets a series' boxes in
    // category order.
    if (a.category != b.category)
        return a.category < b.category ? -1 : 1;
    if (a.series != b.series)
        return a.series < b.series ? -1 : 1;
    return 0;
}

int16_t BoxGuideSwap(int16_t i, int16_t j)
{
    std::swap(BoxArray[i], BoxArray[j]);
    return 1;
}

OSErr MakeGuideBoxElements(BoxBuildRec* record)
{
    if (!record->guides.handle || GuideCount(record) == 0)
        return noErr;
    // The list must stay locked from the sort until the last element is made, since BoxArray and
    // the gathered items are raw pointers into its block. The earlier lock state is put back
    // afterwards.
    const SInt8 state = HGetState(record->guides.handle);
    HLock(record->guides.handle);
    const OSErr status = theChartType == kChartTypeStackedCake ? CalcStackedBuildBoxGuides(record)
                                                               : CalcNormalBoxGuides(record);
    HSetState(record->guides.handle, state);
    BoxArray = nullptr;
    return status;
}

OSErr CalcNormalBoxGuides(BoxBuildRec* record)
{
    const uint32_t clipFlag = theGeneral.flags & kGeneralFlagClipBroken;
    LargeRectRec clip{};
    SetUpBrokenClipRect(&clip, BoxVerticalAxis(record), BoxHorizontalAxis(record));
    int16_t c0, c1, cStep, s0, s1, sStep;
    // The build may run backwards. Ascending swaps the limits and makes the step at least 1, so 5
    // down to 1 by -1 becomes 1 up to 5 by 1, and a zero step can't stall the loops.
    Ascending(record->firstCategory, record->lastCategory, record->categoryStep, &c0, &c1, &cStep);
    Ascending(record->firstSeries, record->lastSeries, record->seriesStep, &s0, &s1, &sStep);
    SortGuides(record);
    const int32_t count = GuideCount(record);
    std::vector<const BoxGuideRec*> items;
    items.reserve(size_t(std::max<int16_t>(theNumCategories, 0)));
    const GuidePointProc point = record->cake ? CalcCakeMoveToLineTo : CalcNormalMoveToLineTo;
    for (int16_t s = s0; s <= s1; s = int16_t(s + sStep)) {
        BoxRec format{};
        if (GetFormat(int16_t(-kPartBox321), s, 0, &format, sizeof format) > 0)
            break;
        if (format.shown == 0)
            continue;
        items.clear();
        // Each series searches from the start again. With two series and three categories, series
        // 2 finds its entries at indexes 1, 3 and 5.
        int32_t position = 0;
        for (int16_t c = c0; c <= c1; c = int16_t(c + cStep))
            if (const BoxGuideRec* entry = FindEntry(BoxArray, count, &position, s, c))
                items.push_back(entry);
        // A category without a box is bridged: boxes in categories 1, 2 and 4 give segments 1-2
        // and 2-4. A single box has nothing to join.
        if (items.size() < 2)
            continue;
        if (MakeGuideBoxElement(record, int16_t(items.size()), s, &record->valueAxis, &record->categoryAxis, &clip,
                                items.data(), clipFlag, &format, MakeNormalPolyGuides, point) != noErr)
            break;
    }
    return noErr;
}

OSErr CalcStackedBuildBoxGuides(BoxBuildRec* record)
{
    BoxRec format{};
    // One polyline serves the whole chart, so the format of series 1 decides for all series.
    if (OSErr err = GetFormat(int16_t(-kPartBox321), 1, 0, &format, sizeof format); err > 0)
        return err;
    if (format.shown == 0)
        return noErr;
    const uint32_t clipFlag = theGeneral.flags & kGeneralFlagClipBroken;
    LargeRectRec clip{};
    SetUpBrokenClipRect(&clip, BoxVerticalAxis(record), BoxHorizontalAxis(record));
    int16_t c0, c1, cStep, s0, s1, sStep;
    Ascending(record->firstCategory, record->lastCategory, record->categoryStep, &c0, &c1, &cStep);
    Ascending(record->firstSeries, record->lastSeries, record->seriesStep, &s0, &s1, &sStep);
    SortGuides(record);
    const int32_t count = GuideCount(record);
    // Two slots per category: its lowest box, then its highest.
    std::vector<const BoxGuideRec*> items(size_t(2 * std::max<int16_t>(theNumCategories, 0) + 1), nullptr);
    int16_t n = 0;
    int32_t position = 0;
    // A category can fill two slots, so the loop goes on only while slots n and n + 1 both exist.
    for (int16_t c = c0; c <= c1 && size_t(n) + 1 < items.size(); c = int16_t(c + cStep)) {
        for (int16_t s = s0; s <= s1; s = int16_t(s + sStep)) {
            if (s == s0) {
                // The list is sorted, so this takes the lowest series that has a box in the
                // category, even when the first series has none.
                if (const BoxGuideRec* entry = FindEntry(BoxArray, count, &position, -1, c))
                    items[size_t(n++)] = entry;
            } else if (const BoxGuideRec* entry = FindEntry(BoxArray, count, &position, s, c)) {
                // Higher series overwrite the same slot, leaving the highest one there. The slot
                // is counted only after the series loop.
                items[size_t(n)] = entry;
            }
        }
        if (items[size_t(n)] && items[size_t(n)]->category == c)
            ++n;
    }
    if (n < 2)
        return noErr;
    return MakeGuideBoxElement(record, n, 1, &record->valueAxis, &record->categoryAxis, &clip, items.data(), clipFlag,
                               &format, MakeStackedPolyGuides, CalcCakeMoveToLineTo);
}

OSErr MakeGuideBoxElement(const BoxBuildRec* record, int16_t count, int16_t series, const AxisRec* valueAxis,
                          const AxisRec* categoryAxis, const LargeRectRec* clip, const BoxGuideRec* const* items,
                          uint32_t clipFlag, const BoxRec* format, GuidePolyProc poly, GuidePointProc point)
{
    // The item must be open before the polygon procedure runs, because the clipped segments are
    // added to it.
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    poly(record, count, valueAxis, categoryAxis, clip, items, clipFlag, point);
    // If clipping leaves no points, no element is created and the result is still success.
    if (ClosePolyListItem() == 0)
        return noErr;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    FinishPolyElement(index, item, format->graphic, int16_t(-kPartBox321), series);
    return noErr;
}

OSErr MakeNormalPolyGuides(const BoxBuildRec* record, int16_t count, const AxisRec* valueAxis,
                           const AxisRec* categoryAxis, const LargeRectRec* clip, const BoxGuideRec* const* items,
                           uint32_t clipFlag, GuidePointProc point)
{
    for (int16_t i = 0; i + 1 < count; ++i) {
        LargePointRec p1{}, p2{};
        point(record, items[i], items[i + 1], valueAxis, categoryAxis, &p1, &p2);
        ClipAndAddPolyList(p1.v, p1.h, p2.v, p2.h, clip, clipFlag != 0);
    }
    return noErr;
}

OSErr MakeStackedPolyGuides(const BoxBuildRec* record, int16_t count, const AxisRec* valueAxis,
                            const AxisRec* categoryAxis, const LargeRectRec* clip, const BoxGuideRec* const* items,
                            uint32_t clipFlag, GuidePointProc point)
{
    const bool oneSeries = record->firstSeries == record->lastSeries;
    // With several series the items run low, high, low, high, so segments join item 1 to 2 and 3
    // to 4: the top of one stack to the bottom of the next. With one series each category has one
    // item, and every neighbouring pair is joined.
    for (int16_t i = oneSeries ? 0 : 1; i + 1 < count; i = int16_t(i + (oneSeries ? 1 : 2))) {
        LargePointRec p1{}, p2{};
        point(record, items[i], items[i + 1], valueAxis, categoryAxis, &p1, &p2);
        ClipAndAddPolyList(p1.v, p1.h, p2.v, p2.h, clip, clipFlag != 0);
    }
    return noErr;
}

void CalcNormalMoveToLineTo(const BoxBuildRec* record, const BoxGuideRec* a, const BoxGuideRec* b,
                            const AxisRec* valueAxis, const AxisRec* categoryAxis, LargePointRec* p1,
                            LargePointRec* p2)
{
    const AxisRec* vertical = record->horizontal ? categoryAxis : valueAxis;
    const AxisRec* horizontal = record->horizontal ? valueAxis : categoryAxis;
    UserToLarge(a->top, &p1->v, vertical);
    // Columns are joined from the right edge of the first to the left edge of the second, at their
    // tops. Bars run their categories vertically, so the line goes from the first bar's top to the
    // second's bottom, at their right ends.
    UserToLarge(a->right, &p1->h, horizontal);
    if (record->horizontal) {
        UserToLarge(b->bottom, &p2->v, vertical);
        UserToLarge(b->right, &p2->h, horizontal);
    } else {
        UserToLarge(b->top, &p2->v, vertical);
        UserToLarge(b->left, &p2->h, horizontal);
    }
}

void CalcCakeMoveToLineTo(const BoxBuildRec* record, const BoxGuideRec* a, const BoxGuideRec* b,
                          const AxisRec* valueAxis, const AxisRec* categoryAxis, LargePointRec* p1,
                          LargePointRec* p2)
{
    // The second point takes over the first one's value coordinate, which makes the connector
    // parallel to the category axis. Columns with tops at 30 and 50 are joined by a level line at
    // 30. Copying after the conversion keeps both ends exactly equal.
    CalcNormalMoveToLineTo(record, a, b, valueAxis, categoryAxis, p1, p2);
    if (record->horizontal)
        p2->h = p1->h;
    else
        p2->v = p1->v;
}
