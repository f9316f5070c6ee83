// LibraryCollect.cpp - collecting a drawing's charts, elements, data, ranges and fonts.
#include "document/windows/library/LibraryCollect.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "core/FillHandle.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/graphics/OffWorld.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <cstring>
#include <vector>

namespace {

// Handed to InitFillHandle when SaveTable2 opens its output handle; the table is then written
// through that fill record.
constexpr int32_t kSerialBlocking = 2048;
constexpr int16_t kThumbnailSize = 72;

bool IsCollectedChart(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

// Walks one table and calls itself for groups. The answer is the number of charts directly in this
// table, or -1 once a group turns out to hold one. Two levels down the same rule applies: a chart
// in an inner group makes the inner call return 1, the middle one -1 and the outer one -1.
int16_t ScanTable(DocWindow window, ElementTableHandle table, bool topLevel, ChartScanRec* scan, bool onlySelected,
                  int depth)
{
    // Nesting beyond the limit gives the same -1 as a grouped chart, so the caller refuses the
    // table instead of collecting something that was not fully searched.
    if (depth > kMaxTableNesting)
        return -1;
    int16_t charts = 0;
    bool inGroup = false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        // Selection counts at the top level only; once a group is entered, its members are
        // searched whatever their flags. Elements skipped here are not added to considered, which
        // is how CollectDrawingData notices that nothing was selected.
        if (topLevel && onlySelected && !(e->flags & kElemFlagSelected))
            return true;
        // The count stops at INT16_MAX instead of wrapping to a negative number.
        if (scan && scan->considered < INT16_MAX)
            ++scan->considered;
        if (IsCollectedChart(e->type)) {
            // The arrays hold 15 charts, but charts goes on counting. With 17 charts, recorded
            // stays at 15 and the answer is 17, and the caller detects the excess by comparing the
            // two.
            if (scan && scan->recorded < kMaxCollectedCharts) {
                scan->index[scan->recorded] = i;
                scan->table[scan->recorded] = table;
                ++scan->recorded;
            }
            ++charts;
        } else if ((e->flags & kElemFlagGroupTable) && e->type == kDrawingTypeGroup && IsElementTable(e->data)) {
            // A chart inside a group cannot be collected: its parts would be separated from its element.
            ChartScanRec inner;
            // The group's members go into a record of their own, so the caller's scan counts the
            // group as one element. Any non-zero answer, a count as well as -1, ends the walk.
            if (ScanTable(window, ElementTableHandle(e->data), false, &inner, false, depth + 1) != 0) {
                inGroup = true;
                return false;
            }
        }
        return true;
    });
    return inGroup ? -1 : charts;
}

// The two flags are shared by the whole recursion and are only ever set, never cleared, so the
// caller must start them at false. What a nested call finds reaches the outer walk through them,
// and its return value can be ignored.
bool ElaborateTable(ElementTableHandle table, bool topLevel, bool onlySelected, bool* blend, bool* shadow, int depth)
{
    if (depth > kMaxTableNesting)
        return false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (topLevel && onlySelected && !(e->flags & kElemFlagSelected))
            return true;
        if (e->type == kDrawingTypeGroup && (e->flags & kElemFlagGroupTable) && IsElementTable(e->data))
            ElaborateTable(ElementTableHandle(e->data), false, false, blend, shadow, depth + 1);
        else if (!(e->flags & kElemFlagText)) {
            const GraphicElement& g = e->attr.graphic;
            if (g.blendKind != 0 || g.blendCentre != 0)
                *blend = true;
            if (g.shadowKind != 0)
                *shadow = true;
        }
        // Returning false ends the walk: once both effects have been seen, further elements cannot
        // change the answer.
        return !(*blend && *shadow);
    });
    return *blend && *shadow;
}

// The first range's sheet of the chart's gather entry (in the current document's gather list); 0 none.
int16_t DataSheetOf(int16_t chartId)
{
    Handle gather = GetGatherList();
    // Gather entries are keyed by the negated chart id, so chart 7 is looked up as item -7. An
    // offset of 0 means that there is no such entry.
    const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    if (!entry)
        return 0;
    const int16_t* sheet = GetFirstRangePtr(gather, entry);
    return sheet ? *sheet : 0;
}

// Clears the caller's variable along with the handle, so that a failed collection leaves no output
// pointing at a disposed block.
void Free(Handle* h)
{
    DeleteHandle(*h);
    *h = nullptr;
}

}  // namespace

// Serialises a clone, not the live table, so the drawing's own elements are not touched. The clone
// lives only inside this call and is deleted whether or not the serialising worked; the caller
// owns the handle that comes back.
Handle SaveTable2(DocWindow window, ElementTableHandle table, int16_t onlySelected, int16_t flags)
{
    ElementTableHandle copy;
    if (!CloneTable(window, table, &copy, onlySelected, flags))
        return nullptr;
    FillHandleRec fill{};
    Handle out = nullptr;
    if (InitFillHandle(&fill, kSerialBlocking)) {
        // A fill record has to be closed one way or the other: EndFillHandle yields the finished
        // handle, DestroyFillHandle drops a partly written one.
        if (SaveTableToHandle(copy, &fill))
            out = EndFillHandle(&fill);
        else
            DestroyFillHandle(&fill);
    }
    DeleteATable(window, copy, 0);
    return out;
}

// Checks the table and starts ScanTable at depth 0. Something that is not an element table answers
// 0, the same as a table without charts, so callers that must tell them apart test the table
// first.
int16_t ScanForCharts(DocWindow window, ElementTableHandle table, int16_t topLevel, ChartScanRec* scan,
                      int16_t onlySelected)
{
    if (!IsElementTable(table))
        return 0;
    return ScanTable(window, table, topLevel != 0, scan, onlySelected != 0, 0);
}

// Works in two passes over different parts of copy: the walk stores each sub-chart's format list
// and gathers the frames, then the frames are written as a single block. A failure midway leaves
// copy partly filled, so the caller must discard it after a 0.
int16_t AddSubChartFormats(DocWindow, ElementTableHandle table, int16_t index, Handle copy)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity || !IsValidHdl(copy))
        return 0;
    const int16_t chartId = ElementAt(table, index)->series;
    const ElementTableHandle subs(HoldsSubTable(ElementAt(table, index)->flags) ? ElementAt(table, index)->subTable
                                                                                : Handle());
    if (!IsElementTable(subs))
        return 0;
    const int16_t selected = SubsSelected(subs);
    // With four sub-charts, a selection of none or of four takes them all; a selection of one
    // takes that one and marks the other three as skipped.
    const bool takeAll = selected == 0 || selected == CountTable(subs, 0);
    Handle chartList = GetChartList();
    ChartListRec multi{};
    if (!chartList || GetListItem(chartList, 0, chartId, &multi, sizeof multi) != noErr)
        return 0;
    // Part 315: a 16-bit count, then the frames (the multi-chart's first, then each taken sub-chart's).
    std::vector<LargeRectRec> frames{multi.plotFrame};
    bool ok = true;
    ForEachLinked(subs, [&](int16_t i) {
        const ElementRec* e = ElementAt(subs, i);
        if (!IsItAChart(e->type))
            return true;
        const int16_t key = e->category;
        const bool taken = takeAll || (e->flags & kElemFlagSelected);
        // The sub-list is looked up afresh for each sub-chart, not held across the writes that
        // enlarge copy, and it is made when the first one needs it.
        int32_t part = GetItemOffset(copy, 0, int16_t(-kPartMultipleChart));
        if (!part)
            part = NewListItem(copy, 0, kListKindBS, int16_t(-kPartMultipleChart));
        if (!part)
            return ok = false;
        // A skipped sub-chart still gets an entry under its own key, but it adds no frame. The
        // rectangles therefore follow the order of the taken sub-charts and cannot be matched by
        // position with the keys.
        if (!taken) {
            const int16_t skipped = -1;
            ok = SetListItem(copy, part, key, &skipped, sizeof skipped) == noErr;
            return ok;
        }
        ChartListRec sub{};
        // A taken sub-chart without a valid format list fails the whole multi-chart, so that no
        // incomplete one is stored.
        if (GetListItem(chartList, 0, e->series, &sub, sizeof sub) != noErr || !IsValidHdl(sub.formatList))
            return ok = false;
        ok = SetListItemHandle(copy, part, key, sub.formatList) == noErr;
        frames.push_back(sub.plotFrame);
        return ok;
    });
    if (!ok)
        return 0;
    const int16_t count = int16_t(frames.size());
    // With two sub-charts taken there are three frames, hence 2 + 3 * 16 = 50 bytes. The frames
    // begin at offset 2, right behind the count and without padding, which is why they are copied
    // as bytes.
    std::vector<uint8_t> rects(2 + sizeof(LargeRectRec) * frames.size());
    std::memcpy(rects.data(), &count, 2);
    std::memcpy(rects.data() + 2, frames.data(), sizeof(LargeRectRec) * frames.size());
    return SetListItem(copy, 0, kPartMultiChartRects, rects.data(), int32_t(rects.size())) == noErr ? 1 : 0;
}

// Counts up to three features: series depth, a blend and a shadow. Without a charts list the depth
// cannot count, so both a blend and a shadow are then needed for a true answer.
Boolean ScanForElaborate(DocWindow, ElementTableHandle table, int16_t topLevel, int16_t onlySelected, Handle charts)
{
    if (!IsElementTable(table))
        return false;
    int present = 0;
    // The first chart of the list (the formats are keyed by chart id, above 0).
    int16_t first = 0;
    if (charts && IsValidHdl(charts) && GetNextOffset(charts, 0, &first) != 0) {
        ChartDataRec data{};
        GetChartData(first, &data);
        // The record starts zeroed, and its id is compared with the one asked for, so the depth
        // flag is trusted only if GetChartData really filled in this chart.
        if (data.chartId == first && (data.generalFlags & kGeneralFlagDepth))
            ++present;
    }
    bool blend = false, shadow = false;
    ElaborateTable(table, topLevel != 0, onlySelected != 0, &blend, &shadow, 0);
    present += (blend ? 1 : 0) + (shadow ? 1 : 0);
    return present >= 2;
}

// Clears the outputs, scans before building anything, then makes the chart lists, the serialised
// elements, the picture and the fonts in that order. A drawing without charts can still succeed,
// with charts, data and gather left null. Refusals before the chart lists are built need no
// cleanup because nothing has been made yet.
Boolean CollectDrawingData(DocWindow window, Handle* charts, PicHandle* picture, Handle* objects, Handle* data,
                           Handle* gather, Handle* fonts, int16_t chartsOnly, Boolean* elaborate, int16_t flags)
{
    *charts = *objects = *data = *gather = *fonts = nullptr;
    *picture = PicHandle();
    if (elaborate)
        *elaborate = false;
    if (MemOK() > 0)
        return false;
    const ElementTableHandle table = WindowDrawingTable(window);
    if (!IsElementTable(table))
        return false;
    const int16_t onlySelected = (flags & kCollectWholeDrawing) ? 0 : 1;
    ChartScanRec scan;
    const int16_t chartCount = ScanForCharts(window, table, 1, &scan, onlySelected);
    if (chartCount < 0) {
        OKAlert(kChartInGroupAlert);
        return false;
    }
    // Charts past the fifteenth would be kept as elements without their formats: nothing is collected.
    if (chartCount > scan.recorded) {
        OKAlert(kTooManyChartsAlert);
        return false;
    }
    // Reached without an alert: an empty drawing or an empty selection is refused silently.
    if (scan.considered == 0)
        return false;

    if (scan.recorded > 0) {
        // Both lists stay in local variables until all charts have succeeded, so the outputs never
        // show a half-built list.
        Handle chartList = NewListHandle(kListKindBS);
        Handle dataList = chartsOnly ? Handle() : NewListHandle(kListKindBS);
        bool ok = chartList && (chartsOnly || dataList);
        for (int16_t k = 0; ok && k < scan.recorded; ++k) {
            const ElementRec* e = ElementAt(scan.table[k], scan.index[k]);
            const int16_t chartId = e->series;
            const int16_t elementType = e->type;
            // A copy is needed because AddSubChartFormats writes into it; the document's own
            // format list must stay as it is.
            Handle copy = CloneHandle(GetTheFormat(chartId));
            if (!copy) {
                ok = false;
                break;
            }
            // A failure is only noted here. Control goes on to the disposal of copy below, and the
            // loop condition then ends the loop.
            if (elementType == kDrawingTypeMultiChart && !AddSubChartFormats(window, scan.table[k], scan.index[k], copy))
                ok = false;
            LargeRectRec frame{};
            GetAPlotFrame(chartId, &frame);
            if (ok) {
                // The sub-list of frames is made with the first chart. The frame is stored
                // straight after the lookup, before the format list is added to the same chart
                // list.
                int32_t frames = GetItemOffset(chartList, 0, kCollectedFrames);
                if (!frames)
                    frames = NewListItem(chartList, 0, kListKindBS, kCollectedFrames);
                ok = frames && SetListItem(chartList, frames, chartId, &frame, sizeof frame) == noErr
                     && SetListItemHandle(chartList, 0, chartId, copy) == noErr;
            }
            DisposeHandle(copy);
            if (!ok || chartsOnly)
                continue;
            ChartDataRec record{};
            GetChartData(chartId, &record);
            if (record.chartType == kChartTypeOrg)
                continue;   // an organisation chart's text page comes with the outline, not with cells
            const int16_t sheetId = DataSheetOf(chartId);
            // A chart with no sheet, or a sheet with no cells, simply gets no entry in the data
            // list; that is not a failure.
            if (sheetId > 0)
                if (Handle cells = SheetToData(GetCurrentNoteBook(), sheetId)) {
                    Handle cellCopy = CloneHandle(cells);
                    ok = cellCopy && SetListItemHandle(dataList, 0, chartId, cellCopy) == noErr;
                    DeleteHandle(cellCopy);
                }
        }
        if (ok && !chartsOnly) {
            *gather = CloneHandle(GetGatherList());
            ok = *gather != nullptr;
        }
        // The two lists have not been handed out yet and are deleted through the local variables,
        // whereas gather may already be in the caller's variable and is cleared there.
        if (!ok) {
            DeleteHandle(chartList);
            DeleteHandle(dataList);
            Free(gather);
            return false;
        }
        *charts = chartList;
        *data = dataList;
    }
    // Must follow the assignment of *charts, since the depth test reads the first chart's id from
    // that list.
    if (!(flags & kCollectNoElaborate) && elaborate)
        *elaborate = ScanForElaborate(window, table, 1, onlySelected, *charts);
    *objects = SaveTable2(window, table, onlySelected, flags);
    if (!(flags & kCollectNoPicture))
        *picture = ConstructObjectImage(window, onlySelected, kThumbnailSize);
    // The elements are required, and so is the picture unless the caller declined it. The fonts
    // are made last and are not tested, so a null font list does not turn the collection into a
    // failure.
    if (*objects && ((flags & kCollectNoPicture) || *picture)) {
        *fonts = SaveTemplateFonts(window, scan.recorded > 0 ? 1 : 0);
        return true;
    }
    OKAlert(kCollectFailedAlert);
    Free(charts);
    Free(objects);
    Free(data);
    Free(gather);
    if (*picture)
        KillPicture(*picture);
    *picture = PicHandle();
    return false;
}

// Brings the requested page to the front, reads its outline and its layout and background tables,
// and puts the former sheet back. After the switch each way out must restore that sheet, through
// fail or through the last lines.
Boolean CollectSlideData(DocWindow window, int16_t drawingId, Handle* outline, Handle* layout, Handle* background)
{
    *outline = *layout = *background = nullptr;
    Handle notebook = GetCurrentNoteBook();
    if (!notebook || !window || !gOut)
        return false;
    // The id of -1 marks that no front sheet was found; restoring is then skipped.
    SheetRef front{-1, -1};
    GetFrontSheet(window, &front);
    SetFrontSheet(window, notebook, SheetRef{drawingId, kSheetDrawing});
    const auto fail = [&] {
        for (Handle* h : {outline, layout, background}) {
            if (*h)
                DisposeHandle(*h);
            *h = nullptr;
        }
        if (front.id >= 0)
            SetFrontSheet(window, notebook, front);
        return false;
    };
    int16_t first = 0, last = 0;
    if (!GetFamilyRange(drawingId, 0, 0, &first, &last))
        return fail();
    *outline = NewListHandle(kListKindBS);
    if (!*outline)
        return fail();
    // The range is inclusive and the keys restart at 1: outline items 12 to 14 are stored under 1,
    // 2 and 3.
    for (int16_t i = first; i <= last; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (!item)
            return fail();
        const char* chars = nullptr;
        int32_t length = 0;
        JustGetText(gOut, item->itemId, &chars, &length);
        // An entry is three bytes longer than its text: "Sales" takes 8, and an item without text
        // is stored as its two lead bytes and the zero.
        std::vector<char> entry;
        entry.push_back(char(item->level));
        entry.push_back(char(item->icon));
        if (chars && length > 0)
            entry.insert(entry.end(), chars, chars + length);
        entry.push_back('\0');
        if (SetListItem(*outline, 0, int16_t(i - first + 1), entry.data(), int32_t(entry.size())) != noErr)
            return fail();
    }
    DrawRec* page = nullptr;
    // A page whose info block is absent or too short for the record still succeeds, with the
    // outline alone.
    if (IDtoPDrawHandle(notebook, drawingId, &page) && IsValidHdl(page->drawInfo) &&
        GetHandleSize(page->drawInfo) >= Size(sizeof(OtherInfoRec))) {
        // Taken by value, so that the ids and states used below do not depend on the block staying
        // in place while SaveTable2 allocates memory.
        const OtherInfoRec info = *reinterpret_cast<const OtherInfoRec*>(*page->drawInfo);
        const NoteBookRec* nb = NotebookHeader(notebook);
        // Reads the class data only from a real window state; a null state, the no-window marker
        // or anything else gives a null table.
        const auto tableOf = [](Handle state) {
            return state && state.Id() != kNoWindowMarker && IsWindowState(state)
                       ? ElementTableHandle(StateClassData(state)) : ElementTableHandle();
        };
        // The value lies within the low three bits, so it acts as a copy mode and sets none of the
        // kCollect flags.
        constexpr int16_t kSlideCopyFlags = 5;
        if (ElementTableHandle table = tableOf(info.masterState); IsElementTable(table) && info.masterId > 0)
            if (!(*layout = SaveTable2(window, table, 0, kSlideCopyFlags)))
                return fail();
        // The default background is left out, and so is any background when the notebook header
        // cannot be read, because the comparison is then impossible.
        if (ElementTableHandle table = tableOf(info.backgroundState);
            IsElementTable(table) && nb && info.backgroundId != nb->backgroundId && info.backgroundId > 0)
            if (!(*background = SaveTable2(window, table, 0, kSlideCopyFlags)))
                return fail();
    }
    if (front.id >= 0)
        SetFrontSheet(window, notebook, front);
    return true;
}
