// ChartUpdate.cpp - rebuilding charts from changed data (see the header).
#include "chart/objects/ChartUpdate.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartLists.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "chart/objects/MultiChart.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/TableCharts.h"
#include "core/CellBlock.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingWindow.h"
#include "document/windows/SplitWindows.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/PageGrowth.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Rebuilds charts whose cells have changed. UpdateOne and UpdateAll find a chart's data record,
// bring its drawing to the front and call RebuildChart, which re-gathers the cell ranges, builds a
// new parts table and swaps it in only when the build succeeded. The automatic route marks stale
// chart elements dirty and passes a message to ChartClass instead. Globals carry state between the
// steps: TableChartLink tells UpdateOne of a partner to rebuild, and TheOldChart is set for the
// length of a build. DirtUpdate has to run before the dirty bits in the gather headers are read.
ElementTableHandle LastBuiltChart;
// Non-zero makes RebuildChart flip the element's baseline flag before it passes that flag on in
// RecalcBaseline.
int16_t ToggleBaseline = 0;
SheetRef BackupFrontSheet = kNoSheet;
// At 0 or above, UpdateAll hands this and fixUpRect to ResizeChartForTemplate after a rebuild,
// then sets it back to -1 so that the next chart is not resized too.
int16_t fixedUpProto = -1;
LargeRectRec fixUpRect{};

namespace {

constexpr int16_t kChartErrorKind = 11;          // alert context of a chart build or rebuild
constexpr uint32_t kPrefAutoChartRecalc = 0x20000;   // preferences option: rebuild charts of a split window

bool IsPlaceholderType(int16_t type)
{
    return type == kDrawingTypeUnChart || type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart;
}

// The element the record names, when that slot holds a chart element of the record's chart.
ElementRec* RecordElement(const ChartDataRec& data)
{
    // The record's link may be out of date: the table can be gone, the index out of range, or the
    // slot taken by another element. Type and chart id must both match before the element is used.
    const ElementTableHandle table(data.elementTable);
    const int32_t index = data.elementIndex;
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return nullptr;
    ElementRec* e = ElementAt(table, int16_t(index));
    return IsItAChart(e->type) && e->series == data.chartId ? e : nullptr;
}

// The chart's data record, found (and its element link repaired) through the info list, the document's
// drawings, or last the window's own drawing, where a chart not yet recorded is recorded now.
bool LookUpChart(DocWindow window, int16_t chartId, ChartDataRec* out)
{
    if (chartId <= 0)
        return false;
    if (GetChartData(chartId, out) && RecordElement(*out))
        return true;
    if (FindChartInfo(chartId, out->drawingId, out) && RecordElement(*out))
        return true;
    const ElementTableHandle drawing = WindowDrawingTable(window);
    int16_t found = -1;
    // Returning true goes on to the next element and false ends the walk, so the first element
    // that carries this chart id is taken.
    ForEachLinked(drawing, [&](int16_t i) {
        const ElementRec* e = ElementAt(drawing, i);
        if (!IsItAChart(e->type) || e->series != chartId)
            return true;
        found = i;
        return false;
    });
    if (found < 0)
        return false;
    const ElementRec* e = ElementAt(drawing, found);
    const Handle parts = HoldsSubTable(e->flags) ? e->subTable : Handle();
    if (UpdateChartData(chartId, found, drawing, parts) == noErr && GetChartData(int16_t(-chartId), out)
        && RecordElement(*out))
        return true;
    // A chart the info list cannot record (a page of no drawing of the document): described from its element.
    ChartDataRec record{};
    // Fields not set here stay zero. With ownerChartId 0, the chart counts as a member of no
    // multi-chart.
    record.chartId = chartId;
    record.chartType = e->category;
    record.elementTable = drawing;
    record.elementIndex = found;
    record.partsTable = parts;
    auto stuff = std::make_unique<ChartStuffRec>();
    if (GetChartStuff(stuff.get(), chartId))
        record.generalFlags = stuff->general.flags;
    *out = record;
    return true;
}

SheetRef DrawingRef(Handle notebook, int16_t drawingId)
{
    DrawRec* drawing = nullptr;
    if (!IDtoPDrawHandle(notebook, drawingId, &drawing))
        return kNoSheet;
    return SheetRef{drawingId, DrawRecKind(drawing->flags)};
}

bool SameSheet(SheetRef a, SheetRef b) { return a.id == b.id && a.kind == b.kind; }

// Brings the chart's drawing to the front of the window for the duration; the old front view comes back.
class ChartDrawingInFront {
public:
    ChartDrawingInFront(DocWindow window, int16_t drawingId) : window_(window), notebook_(GetCurrentNoteBook())
    {
        GetFrontSheet(window, &front_);
        const SheetRef chart = DrawingRef(notebook_, drawingId);
        // Nothing is switched when the drawing is unknown or already in front, and the destructor
        // then leaves the view alone as well.
        if (chart.id >= 0 && !SameSheet(chart, front_)) {
            SetFrontSheet(window, notebook_, chart);
            changed_ = true;
        }
    }
    ~ChartDrawingInFront()
    {
        if (changed_)
            SetFrontSheet(window_, notebook_, front_);
    }
    // A copy would put the old front view back a second time, so copying is ruled out.
    ChartDrawingInFront(const ChartDrawingInFront&) = delete;
    ChartDrawingInFront& operator=(const ChartDrawingInFront&) = delete;

private:
    DocWindow window_;
    Handle notebook_;
    SheetRef front_{};
    bool changed_ = false;
};

// The title links of a gather entry (items 0x6001-0x6003), kept across a re-gather.
struct KeptTitleLinks {
    GatherTitleLinkRec link[3];
    bool present[3] = {false, false, false};
};

KeptTitleLinks KeepTitleLinks(Handle gathers, int16_t chartId)
{
    KeptTitleLinks kept{};
    const int32_t entry = GetItemOffset(gathers, 0, int16_t(-chartId));
    if (!entry)
        return kept;
    for (int i = 0; i < 3; ++i) {
        const int16_t id = int16_t(kGatherTitleLink + i);
        // The exact size tells a title link from a range list: ranges take 2 + 12 x count bytes,
        // which gives 134 for 11 and 146 for 12 but never 144.
        if (GetItemSize(gathers, entry, id) == int32_t(sizeof(GatherTitleLinkRec))
            && GetListItem(gathers, entry, id, &kept.link[i], sizeof(GatherTitleLinkRec)) == noErr)
            kept.present[i] = true;
    }
    return kept;
}

void StoreTitleLinks(Handle gathers, int16_t chartId, const KeptTitleLinks& kept)
{
    const int32_t entry = GetItemOffset(gathers, 0, int16_t(-chartId));
    if (!entry)
        return;
    // A write may move entries within the list, so the entry's offset is looked up again for each
    // link; the one found above serves only as a test that the entry exists.
    for (int i = 0; i < 3; ++i)
        if (kept.present[i])
            SetListItem(gathers, GetItemOffset(gathers, 0, int16_t(-chartId)), int16_t(kGatherTitleLink + i),
                        &kept.link[i], sizeof(GatherTitleLinkRec));
}

bool ReadGatherHeader(Handle gathers, int16_t chartId, GatherHeaderRec* header)
{
    const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-chartId)) : 0;
    // The item may be longer than 18 bytes because further rectangles follow the header; only the
    // header is copied here.
    return entry && GetItemSize(gathers, entry, kGatherHeader) >= int32_t(sizeof *header)
           && GetListItem(gathers, entry, kGatherHeader, header, sizeof *header) == noErr;
}

void SetGatherList(Handle list)
{
    // Swaps the handle and frees nothing: the caller disposes of the list it replaces.
    if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
        nb->gatherList = list;
}

// Whether no number is left in the cells the chart's gather records (its selection's rectangles, or the
// whole sheet): the cells the chart was made from were deleted.
bool NoDataLeft(int16_t chartId)
{
    Handle gathers = GetGatherList();
    const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-chartId)) : 0;
    // A missing or short header answers false, as do the failures below. The chart is thus given
    // up only when its cells were really looked at and hold no number.
    const int32_t size = entry ? GetItemSize(gathers, entry, kGatherHeader) : 0;
    if (size < int32_t(sizeof(GatherHeaderRec)))
        return false;
    std::vector<char> bytes(static_cast<size_t>(size), 0);
    if (GetListItem(gathers, entry, kGatherHeader, bytes.data(), size) != noErr)
        return false;
    GatherHeaderRec header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    Handle cells = SheetToData(GetCurrentNoteBook(), header.sheetId);
    if (!cells)
        return false;
    std::vector<CellRect> rects;
    if (header.flags & kGatherFlagWholeSheet) {
        rects.push_back(CellRect{0, 0, 32000, 255});
    } else {
        rects.push_back(CellRect{header.top, header.left, header.bottom, header.right});
        // The header's count is held to what the item has room for. With rectCount 4 and an item
        // of 34 bytes, the smaller of 3 and (34 - 18) / 8 = 2 rectangles are read.
        const int32_t further = std::min<int32_t>(header.rectCount - 1, (size - int32_t(sizeof header)) / 8);
        for (int32_t i = 0; i < further; ++i) {
            CellRect r{};
            std::memcpy(&r, bytes.data() + sizeof header + size_t(i) * 8, sizeof r);
            rects.push_back(r);
        }
    }
    // Columns are clipped to 0-255 and a negative top starts at row 0. One number anywhere settles
    // the answer, so the search stops there.
    for (const CellRect& r : rects)
        for (int16_t column = std::max<int16_t>(r.left, 0); column <= std::min<int16_t>(r.right, 255); ++column)
            if (r.bottom >= 0 && CellLastInColumn(cells, column, kCellNumber, std::max<int16_t>(r.top, 0), r.bottom) >= 0)
                return false;
    return true;
}

// A chart whose cells hold no data any more becomes a placeholder: the crossed box at the chart's place,
// an empty parts table, the chart's format, gather and records kept, so that appending data to it builds
// it again.
void MakePlaceholder(DocWindow window, ElementTableHandle table, int16_t index, uint32_t generalFlags)
{
    ElementTableHandle empty;
    // The empty table is made before anything is changed, so running out of memory leaves the
    // chart as it was.
    if (MakeNewElemTable(&empty, 0) != 1)
        return;
    ElementRec* e = ElementAt(table, index);
    const int16_t type = e->type;
    // The old parts are noted before subTable is overwritten; they are trashed further down, once
    // the element no longer points to them.
    const ElementTableHandle oldParts(HoldsSubTable(e->flags) ? e->subTable : Handle());
    e->subTable = empty;
    e->flags = (e->flags | kElemFlagSubTable | kElemFlagGroupTable) & ~uint32_t(kElemFlagPlainValue | kElemFlagChartLive);
    SetChartType(e, generalFlags, kMsgCreateUnChart);
    if (oldParts && oldParts != empty) {
        ChartMessageRec trash{};
        trash.table = oldParts;
        trash.element = ElementAt(table, index);
        // In a trash message chartId carries the element type, here the type from before
        // SetChartType, and not a chart id.
        trash.chartId = type;
        MultiChartClass(kMsgTrash, window, &trash);
    }
    // Messages may move the table's memory, so the element pointer is taken again after them.
    e = ElementAt(table, index);
    UpdateChartData(e->series, index, table, empty);
    const LargeRectRec bounds = ElementAt(table, index)->bounds;
    InvalXRect(window, &bounds);
}

}  // namespace

// ---- Re-gathering --------------------------------------------------------------------------------------

int16_t MaybeUpdateGather(int16_t chartId)
{
    // The early exits answer kGatherOK although nothing was re-gathered: the chart is then rebuilt
    // from the entry it has.
    if (MemOK() != 0)
        return kGatherOK;
    if (SetFormatGlobals(chartId) != noErr || theGeneral.chartType == kChartTypeOrg)
        return kGatherOK;
    // The selection work below may load another chart into theGeneral, so this chart's record is
    // kept here and put back just before the gather.
    const GeneralRec general = theGeneral;
    Handle gathers = GetGatherList();
    GatherHeaderRec header{};
    if (!ReadGatherHeader(gathers, chartId, &header))
        return kGatherOK;
    // HandToHand replaces the handle with a duplicate. The whole list is copied so that a failed
    // gather can be undone by putting the copy in its place.
    Handle copy = gathers;
    if (HandToHand(&copy) != noErr || !copy)
        return kGatherOK;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{};
    GetFrontSheet(window, &front);
    const SheetRef data{header.sheetId, kSheetData};
    if (!SheetToPtr(notebook, header.sheetId)) {
        DisposeHandle(copy);
        return kGatherOK;
    }
    // The ranges are gathered from a selection, so the data sheet has to be in front while it is
    // made and read.
    if (!SameSheet(front, data))
        SetFrontSheet(window, notebook, data);
    // The new entry is built from cells alone, so the title links are read out before the old
    // entry is cleared.
    const KeptTitleLinks titles = KeepTitleLinks(gathers, chartId);
    ClearListItem(gathers, 0, int16_t(-chartId));
    const bool wholeSheet = (header.flags & kGatherFlagWholeSheet) != 0;
    SavedSelection saved{};
    // The former selection is read from the copy, since the live list has just lost this chart's
    // entry.
    if (!wholeSheet)
        SaveOriginalSelection(copy, chartId, &saved);
    theGeneral = general;   // the builder groups series by the chart's own general flags
    const int16_t status = SelectToGather(chartId, general.chartType, wholeSheet ? 1 : 0);
    if (status != kGatherOK) {
        SysBeep(1);
        // The list is fetched again because gathering may have replaced it. The copy still holds
        // the old entry with its title links, so the chart goes back to its former ranges.
        DisposeHandle(GetGatherList());
        SetGatherList(copy);
    } else {
        gathers = GetGatherList();
        StoreTitleLinks(gathers, chartId, titles);
        // The header was read before the entry was cleared, and its dirty mark is carried over to
        // the new one. Without this the chart would count as up to date before it is rebuilt.
        if (header.state & kGatherStateDirty)
            SetChartDirty(chartId);
        DisposeHandle(copy);
        MakeChartFormatDirty(chartId);
    }
    if (!wholeSheet)
        RestoreOriginalSelection(&saved);
    if (!SameSheet(front, data))
        SetFrontSheet(window, notebook, front);
    theChartID = -1;   // the chart lists may have moved: the next user loads the chart afresh
    return status;
}

void UpdateAxisLabels(const ChartDataRec* data)
{
    if (!data || data->chartType == kChartTypeOrg)
        return;
    Handle gathers = GetGatherList();
    const int16_t chartId = data->chartId;
    const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-chartId)) : 0;
    if (!entry)
        return;
    auto stuff = std::make_unique<ChartStuffRec>();
    if (!GetChartStuff(stuff.get(), chartId))
        return;
    const bool threeD = (stuff->general.flags & kGeneralFlag3D) != 0;
    for (int16_t i = 0; i < 3; ++i) {
        const int16_t id = int16_t(kGatherTitleLink + i);
        GatherTitleLinkRec link{};
        // SetAxisLabel may have moved the list in the pass before, so the entry is located again
        // for each of the three titles.
        const int32_t at = GetItemOffset(gathers, 0, int16_t(-chartId));
        if (GetItemSize(gathers, at, id) != int32_t(sizeof link) || GetListItem(gathers, at, id, &link, sizeof link) != noErr)
            continue;
        char text[128] = {};
        const int16_t found = threeD ? Get3DLabel(stuff.get(), i, text) : Get2DLabel(stuff.get(), i, text);
        // A title for which no label is found keeps the link it has.
        if (found)
            SetAxisLabel(&link, text, GetItemOffset(GetGatherList(), 0, int16_t(-chartId)), i);
    }
}

OSErr UpdateMultiGathers(int16_t multi, int16_t chartId)
{
    // Owner 0 means that the chart belongs to no other, so it is taken as the multi-chart itself.
    if (multi == 0)
        multi = chartId;
    if (multi != chartId)
        CopyMultiGather(chartId, multi);
    ChartListRec chart{};
    Handle list = GetChartList();
    OSErr status = list ? GetListItem(list, 0, multi, &chart, sizeof chart) : OSErr(kChartErrNoChartList);
    if (status != noErr || !chart.formatList)
        return status;
    const int32_t members = GetItemOffset(chart.formatList, 0, int16_t(-kPartMultipleChart));
    if (!members)
        return noErr;
    // The lowest int16, so that the walk starts before any key, negative ones included.
    int16_t key = -32768;
    int32_t at = 0;
    while ((at = GetNextOffset(chart.formatList, members, &key)) != 0) {
        if (GetItemSize(chart.formatList, members, key) != 2)
            continue;
        int16_t member = 0;
        status = GetListItem(chart.formatList, members, key, &member, sizeof member);
        if (status != noErr)
            return status;
        // The changed chart is the source and is left out. With multi-chart 5, members 6, 7 and 8
        // and a change in 7, the copies are made for 5, 6 and 8.
        if (member > 0 && member != chartId)
            CopyMultiGather(chartId, member);
    }
    return status;
}

void SetChartsInfo(DocWindow window, FoundChartRec* out, ChartDataRec* data)
{
    // A negative index means that the element is not located yet. UpdateOneOnly passes a null out
    // just to have the record completed this way.
    if (data->elementIndex < 0)
        FindChartInfo(data->chartId, data->drawingId, data);
    if (!out)
        return;
    out->drawingId = data->drawingId;
    out->chartId = data->chartId;
    out->window = window;
    out->elementIndex = int16_t(data->elementIndex);
    out->table = data->elementTable;
    out->flags = 0;
}

void MoveAChartTo(DocWindow window, ElementTableHandle table, int16_t index, int32_t newTop, int32_t newLeft,
                  int32_t oldTop, int32_t oldLeft)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return;
    TrackerRec tracker{};
    NewTrackerObject(&tracker);
    tracker.anchor = LargePointRec{0, 0};
    // The tracker describes a drag from the new place to the old one: with newTop 1000 and oldTop
    // 1500 the chart is moved by 500 downwards.
    tracker.current = LargePointRec{oldTop - newTop, oldLeft - newLeft};
    ElementTrackRec rec{&tracker, table, index, {}};
    QVSendMessage(ElementAt(table, index)->classProc, kMsgOffset, window, &rec);
}

// ---- Rebuilding ----------------------------------------------------------------------------------------

int16_t RebuildChart(DocWindow window, ChartDataRec* data)
{
    if (MemOK() != 0)
        return -1;
    if (!window)
        window = GetCurrentDocumentWindow();
    // Cleared first, so that after a failure it does not still name the chart built before.
    LastBuiltChart = ElementTableHandle();
    ElementRec* e = RecordElement(*data);
    if (!e)
        return -1;
    const ElementTableHandle table(data->elementTable);
    const int16_t index = int16_t(data->elementIndex);
    const int16_t chartId = data->chartId;
    if (ToggleBaseline)
        e->flags ^= kElemFlagRecalcBaseline;
    RecalcBaseline = e->flags & kElemFlagRecalcBaseline;
    const int16_t elementType = e->type;
    const bool placeholder = IsPlaceholderType(elementType);
    // A placeholder has no data to build from unless some is being appended. It answers 0, so
    // callers count it as done, and leaves before port and pane are touched.
    if (placeholder && AppendingChartID == -1)
        return 0;

    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    // Each exit from here on has to undo the pane first and then put the port back.
    const ProcPtr drawClass = ProcedureID(DrawWindClass);
    Handle pane = PreparePane(drawClass, window);
    if (pane)
        if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
            GetFrontSheet(window, &nb->chartState);
    const LargeRectRec oldBounds = e->bounds;
    const LargeRectRec oldPlace = e->defRect;   // a placeholder's bounds include its pen

    // Cleared on entry and not on exit: UpdateOne reads it after this function returns.
    TableChartLink = 0;
    TheOldChart = ElementTableHandle(HoldsSubTable(e->flags) ? e->subTable : Handle());
    // A failed gather alone is not the end of the chart, because MaybeUpdateGather has put the old
    // ranges back. It becomes a placeholder only when those ranges hold no number either.
    if (MaybeUpdateGather(chartId) != kGatherOK && NoDataLeft(chartId)) {
        // MakePlaceholder trashes the old parts, so the global must not go on pointing to them.
        TheOldChart = ElementTableHandle();
        MakePlaceholder(window, table, index, data->generalFlags);
        if (IsElementTable(table) && index < (*table)->capacity)
            UpdateLBounds(window, ElementAt(table, index));
        UnpreparePane(drawClass, window, pane);
        SetPort(savedPort);
        return 0;
    }

    // Gathering may have moved the table, so the pointer taken at the start is not used again.
    e = ElementAt(table, index);
    if (e->flags & kElemFlagLinked) {
        const int16_t partner = e->partId;
        Handle gathers = GetGatherList();
        // The link holds only while the partner still has a gather entry. Otherwise the flag and
        // the partner id are dropped below and the chart is built on its own.
        if (gathers && partner > 0 && GetItemOffset(gathers, 0, int16_t(-partner))) {
            // The table chart takes over its partner's ranges before it is built. From the other
            // side the partner is only noted in TableChartLink, and UpdateOne rebuilds it
            // afterwards.
            if (e->category == kChartTypeTable2) {
                CopyGather(partner, chartId);
                LinkForTableChart = partner;
                TheOldChart = ElementTableHandle();
            } else {
                TableChartLink = partner;
            }
        } else {
            e->flags &= ~kElemFlagLinked;
            e->partId = 0;
        }
    }
    OtherInfoHandle info = WindowOtherInfo(window);
    // Worked out before the build, which replaces the parts; the selection is renewed at the end
    // from this answer. Index and table must both match, as another table can use the same index.
    const bool selectedTable = info && (**info).selTableChartElem == index
                               && (**info).selTableChartTable == Handle(table);
    if (selectedTable && IsTableLikeChart(e->category))
        QVSendMessage(e->classProc, kMsgTableBorderInval, window, reinterpret_cast<void*>(intptr_t(1)));

    int16_t result = 0;
    ElementTableHandle made;
    if (MakeNewChartElementTable(&made, 0) != 0) {
        result = -1;
    } else {
        justMadeChartID = chartId;
        ResetLabelCounter(0);   // the new parts table numbers its labels from 1, whatever came before
        // The build may alter the chart's format, so a backup is taken: a failure restores it and
        // a success deletes it.
        SaveBackupFormat(chartId);
        ChartMessageRec m{};
        m.table = made;
        m.chartId = chartId;
        result = MultiChartClass(kMsgOld, window, &m);
        // The build may put another table into the message, so the handle is read back before
        // anything is done with it.
        made = m.table;
        // A multi-chart's build finishes its own poly list: nothing is under construction then.
        if (Handle poly = EndPolyList(); poly && IsElementTable(made))
            (*made)->polyList = poly;
        // The element has not been changed yet, so throwing away the new table and restoring the
        // format leaves the old chart standing.
        if (result != 0) {
            ChartMessageRec trash{};
            trash.table = made;
            trash.chartId = elementType;
            MultiChartClass(kMsgTrash, window, &trash);
            RestoreFormat(chartId);
        } else {
            DeleteFormatBackup();
            auto stuff = std::make_unique<ChartStuffRec>();
            const bool known = GetChartStuff(stuff.get(), chartId) != 0;
            // Noted before subTable is overwritten, since the old parts are reachable only through
            // the element.
            const ElementTableHandle oldParts(HoldsSubTable(ElementAt(table, index)->flags)
                                                  ? ElementAt(table, index)->subTable
                                                  : Handle());
            e = ElementAt(table, index);
            e->subTable = made;
            e->flags = (e->flags | kElemFlagSubTable | kElemFlagGroupTable) & ~uint32_t(kElemFlagPlainValue);
            // If the build gave back the same table, trashing it would destroy the new chart.
            if (oldParts && oldParts != made) {
                ChartMessageRec trash{};
                trash.table = oldParts;
                trash.element = ElementAt(table, index);
                trash.chartId = elementType;
                MultiChartClass(kMsgTrash, window, &trash);
            }
            LastBuiltChart = made;
            e = ElementAt(table, index);
            if (known)
                SetChartType(e, stuff->general.flags, 0);
            UpdateChartData(chartId, index, table, made);
            LargeRectRec bounds{};
            const bool threeD = known && (stuff->general.flags & kGeneralFlag3D);
            // With no bounds from the parts, the plot frame serves as the chart's bounds. A 2D
            // chart gets the union of parts and frame; a 3D chart keeps the bounds of its parts
            // alone.
            if (TableLRect(window, made, &bounds, 0, nullptr) < 0)
                GetAPlotFrame(chartId, &bounds);
            else if (!threeD) {
                LargeRectRec frame{};
                if (GetAPlotFrame(chartId, &frame))
                    UnionLRect(&frame, &bounds);
            }
            e = ElementAt(table, index);
            // Compared before category is overwritten on the next lines, or a change of type would
            // never show.
            const bool typeChanged = known && e->category != stuff->general.chartType;
            if (known)
                e->category = stuff->general.chartType;
            // A multi-chart's bounds are not those of this one build; they are left to
            // UpdateMultiChartBounds below.
            if (ElementAt(table, index)->type != kDrawingTypeMultiChart) {
                e->bounds = bounds;
                e->defRect = bounds;
            }
            // The chart was built at the place its format gives, so it is moved back to where the
            // crossed box stood. That place comes from defRect, which leaves out the pen.
            if (placeholder)
                MoveAChartTo(window, table, index, ElementAt(table, index)->bounds.top,
                             ElementAt(table, index)->bounds.left, oldPlace.top, oldPlace.left);
            UpdateMultiChartBounds(window, table, index);
            // The area repainted covers both places: if the right edge shrinks from 5000 to 4000,
            // the strip between them still has to be cleared.
            LargeRectRec both = oldBounds;
            const LargeRectRec now = ElementAt(table, index)->bounds;
            UnionLRect(&now, &both);
            InvalXRect(window, &both);
            AutoExpandPages(window, &both);
            SetPubsAfterChartCalc(window, table);
            if (selectedTable) {
                if (IsTableLikeChart(ElementAt(table, index)->category))
                    SelectTableChart(window, table, index);
                else
                    SelectChart(window, table, index);
            }
            // The status strip names a selected chart by its type: a new type shows there at once.
            if (typeChanged && (ElementAt(table, index)->flags & kElemFlagSelected) && IsDrawWindow(window))
                UpdateStatusBox(window, kStatusObject);
            DeleteFormatBackup();
        }
    }
    // The table is checked again because the messages sent above may have changed or removed it.
    if (IsElementTable(table) && index < (*table)->capacity)
        UpdateLBounds(window, ElementAt(table, index));
    UnpreparePane(drawClass, window, pane);
    SetPort(savedPort);
    TheOldChart = ElementTableHandle();
    LinkForTableChart = 0;
    return result;
}

int16_t UpdateOneOnly(DocWindow window, int16_t chartId, int16_t axisLabels)
{
    if (!window)
        window = GetCurrentDocumentWindow();
    ChartDataRec data{};
    if (!LookUpChart(window, chartId, &data)) {
        // A chart that cannot be found answers 1: there is nothing to rebuild, and that is not
        // reported as an error.
        ClearUpdateInterrupted(window, 0);
        return 1;
    }
    // The members of a multi-chart share their data, so the others get this chart's gather before
    // it is rebuilt.
    if (data.ownerChartId != 0 || (data.generalFlags & kGeneralFlagMultiChart))
        UpdateMultiGathers(data.ownerChartId, chartId);
    Show_Watch();
    int16_t status = 0;
    {
        // Lives to the end of this block, so the old view is back before the document is marked
        // dirty and the interrupted paint is finished.
        ChartDrawingInFront front(window, data.drawingId);
        SetChartsInfo(window, nullptr, &data);
        // Linked titles are read from their cells before the build, so that the new parts show the
        // current text.
        if (axisLabels)
            UpdateAxisLabels(&data);
        status = RebuildChart(window, &data);
        if (status != 0)
            ShowError(kChartErrorKind, status);
    }
    if (status == 0)
        SetDirty(1);
    // A paint the rebuild interrupted is finished once the chart stands again.
    ClearUpdateInterrupted(window, 0);
    return status == 0 ? 1 : 0;
}

int16_t UpdateOne(DocWindow window, int16_t chartId, int16_t axisLabels)
{
    const int16_t answer = UpdateOneOnly(window, chartId, axisLabels);
    if (answer && TableChartLink) {
        // Copied and cleared first, because rebuilding the partner resets the global. Only one
        // step of the link is followed, so two charts that name each other do not rebuild in turn
        // without end.
        const int16_t linked = TableChartLink;
        TableChartLink = 0;
        UpdateOneOnly(window, linked, axisLabels);
    }
    TableChartLink = 0;
    return answer;
}

Handle MyCalcUpdate()
{
    DirtUpdate(0);
    Handle found = FindCharts(0);
    Handle gathers = GetGatherList();
    if (!found || !gathers) {
        DisposeHandle(found);
        return nullptr;
    }
    // The handle has no count of its own, so the number of records comes from its size. The caller
    // owns the handle when one is returned.
    const int32_t count = GetHandleSize(found) / int32_t(sizeof(FoundChartRec));
    if (count == 0) {
        DisposeHandle(found);
        return nullptr;
    }
    for (int32_t i = 0; i < count; ++i) {
        FoundChartRec* f = reinterpret_cast<FoundChartRec*>(*found) + i;
        GatherHeaderRec header{};
        // The flag is only ever cleared here: a chart FindCharts already reports as stale stays
        // so, whatever its gather header says.
        if (ReadGatherHeader(gathers, f->chartId, &header) && (header.state & kGatherStateDirty))
            f->flags &= uint16_t(~kFoundChartUpToDate);
    }
    return found;
}

int16_t UpdateAll(int16_t rebuild, int16_t axisLabels)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (const SheetRec* sheet = CurrentSheet(notebook); sheet && (sheet->flags & kSheetFlagPendingEdit))
        if (MoveEditToCell(window) == 0)   // the typing not yet in its cell goes in first
            UpdateCurrentCell(window);
    // Comes after the pending typing has gone into its cell, so that this edit is settled too
    // before the charts are rebuilt.
    CommitUndo(window);
    Handle found = MyCalcUpdate();
    SetDirty(1);
    int16_t answer = 1;
    if (found) {
        // Rebuilding brings each chart's drawing to the front for a moment, which moves the window's scroll
        // origin and clip: both come back as they were once every chart is done.
        const CGrafPtr port = window ? GetWindowPort(window) : nullptr;
        RgnHandle visible = port ? NewRgn() : RgnHandle();
        if (visible)
            GetPortVisibleRegion(port, visible);
        WStateHandle state = window ? GetWindowState(window) : WStateHandle();
        const int32_t originV = state ? (**state).originV : 0;
        const int32_t originH = state ? (**state).originH : 0;
        GetFrontSheet(window, &BackupFrontSheet);
        Show_Watch();
        const int32_t count = GetHandleSize(found) / int32_t(sizeof(FoundChartRec));
        bool stale = false;
        // One stale chart is enough to start the rebuilding loop. With rebuild 0 the loop is
        // skipped and the answer stays 1.
        for (int32_t i = 0; i < count; ++i)
            stale = stale || !(reinterpret_cast<FoundChartRec*>(*found)[i].flags & kFoundChartUpToDate);
        if (rebuild && stale) {
            for (int32_t i = count - 1; i >= 0; --i) {
                // Copied by value: the rebuild allocates memory, and a pointer into the list might
                // not survive that.
                const FoundChartRec f = reinterpret_cast<FoundChartRec*>(*found)[i];
                if (f.flags & kFoundChartUpToDate)
                    continue;
                ChartDataRec data{};
                if (!GetChartData(f.chartId, &data) && !FindChartInfo(f.chartId, f.drawingId, &data))
                    continue;
                if (data.ownerChartId != 0)
                    continue;   // a member is rebuilt with its multi-chart
                ChartDrawingInFront front(window, data.drawingId);
                if (axisLabels)
                    UpdateAxisLabels(&data);
                const int16_t status = RebuildChart(window, &data);
                // Done for this chart alone and before the status is looked at, so a failure does
                // not leave the request pending for a later chart.
                if (fixedUpProto >= 0) {
                    ResizeChartForTemplate(window, ElementTableHandle(data.elementTable), fixedUpProto, &fixUpRect);
                    fixedUpProto = -1;
                }
                // The first failure ends the run with answer 0; the charts not yet reached keep
                // their dirty marks, and the view is still restored below.
                if (status != 0) {
                    ShowError(kChartErrorKind, status);
                    answer = 0;
                    break;
                }
            }
            ClearUpdateInterrupted(window, 0);
        }
        DisposeHandle(found);
        SetFrontSheet(window, notebook, BackupFrontSheet);
        // The origins are written back only while the window still has the state they were read
        // from.
        if (state && GetWindowState(window) == state) {
            (**state).originV = originV;
            (**state).originH = originH;
        }
        if (visible) {
            SetPortVisibleRegion(port, visible);
            DisposeRgn(visible);
        }
        // The whole content is repainted, since drawings and data sheets have been switched to the
        // front in between.
        if (window) {
            Rect content{};
            GetWindowPortBounds(window, &content);
            InvalWindowRect(window, &content);
        }
    }
    return answer;
}

// ---- Automatic recalculation ---------------------------------------------------------------------------

void CalcAutoUpdate(int16_t sheetId)
{
    DirtUpdate(0);
    Handle gathers = GetGatherList();
    Handle infos = GetInfoList();
    if (!gathers || !infos)
        return;
    auto visit = [&](int16_t sheet) {
        int16_t chartId = 0;
        while (GetNextChartID(sheet, &chartId)) {
            ChartDataRec data{};
            GatherHeaderRec header{};
            if (!GetChartData(chartId, &data) || !ReadGatherHeader(gathers, chartId, &header)
                || !(header.state & kGatherStateDirty))
                continue;
            // Marks the element and builds nothing; an element that cannot be found is passed
            // over.
            if (ElementRec* e = FindChartElement(ElementTableHandle(data.elementTable), int16_t(data.elementIndex), chartId))
                e->flags |= kElemFlagDirty;
        }
    };
    if (sheetId != 0) {
        visit(sheetId);
        return;
    }
    int16_t key = -32768;
    // Negative keys of the info list stand for sheets: key -3 visits the charts of sheet 3, and
    // positive keys are skipped. Sheet id 0 leads here and so covers the whole document.
    while (GetNextOffset(infos, 0, &key) != 0)
        if (key < 0)
            visit(int16_t(-key));
}

int16_t DoAutoChartRecalc()
{
    const DocWindow window = GetCurrentDocumentWindow();
    const PrefsRec* prefs = currentPrefs ? *currentPrefs : nullptr;
    if (!prefs || !(prefs->optionFlags & kPrefAutoChartRecalc))
        return 1;
    // Automatic recalculation goes on only in a split window. The answer 1 means that nothing was
    // done, 0 that the charts were handled here.
    if (QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, nullptr) != 1)
        return 1;
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    // Marking comes before the message to ChartClass, so that the stale charts already carry their
    // dirty flag when it arrives. Without a current sheet, 0 marks those of the whole document.
    CalcAutoUpdate(sheet ? sheet->id : int16_t(0));
    SheetRef front{};
    GetFrontSheet(window, &front);
    const ProcPtr drawClass = ProcedureID(DrawWindClass);
    Handle pane = PreparePane(drawClass, window);
    ChartClass(kMsgIn, window, reinterpret_cast<void*>(ProcedureID(DataWindClass)));
    // The pane is undone before the front sheet is put back, the reverse of the order in which
    // they were taken.
    UnpreparePane(drawClass, window, pane);
    SetFrontSheet(window, GetCurrentNoteBook(), front);
    return 0;
}
