// ChartData.cpp - chart data records in the info list, and finding chart elements.
#include "chart/engine/ChartData.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/objects/ChartLists.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Shared by SearchChart, LinkIsSound and FindChartElement as the test of whether an element is the
// wanted chart. The free-slot test comes first, so a freed element is refused whatever its series
// field still holds; for a chart element that field is the chart id.
bool IsTheChart(const ElementRec* e, int16_t chartId)
{
    return e->type != kDrawingTypeFree && IsItAChart(e->type) && e->series == chartId;
}

// The chart in the table or in the multi-charts inside it; null when none, or when the table is damaged
// (a link outside it, a cycle, or a multi-chart table that holds itself: each table is entered once).
ElementRec* SearchChart(ElementTableHandle table, int16_t chartId, NestedTables* nest)
{
    // Leave is owed only after an Enter that succeeded, so this early return must not call it.
    if (!IsElementTable(table) || nest->Enter(table) != noErr)
        return nullptr;
    ElementRec* found = nullptr;
    // The callback's answer steers the walk: true goes on to the next linked element, false stops
    // it. Groups are not entered here, while SearchTable does enter them.
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (IsTheChart(e, chartId))
            found = e;
        else if (e->type == kDrawingTypeMultiChart || e->type == kDrawingTypeUnMultiChart)
            found = SearchChart(ElementTableHandle(e->subTable), chartId, nest);
        return found == nullptr;
    });
    nest->Leave();
    return found;
}

// Widening first keeps std::abs defined for -32768. The cast back gives -32768 again, so the "<=
// 0" tests in the callers refuse that id as they refuse 0.
int16_t Absolute(int16_t id) { return int16_t(std::abs(int32_t(id))); }

}  // namespace

Handle theInfoList = nullptr;

namespace {

// A chart's type, flags, list record and gather entry as a record takes them.
struct ChartStateRec {
    int16_t chartType;
    uint32_t generalFlags;
    ChartListRec chart;
    // Offset of the gather entry kept under minus the chart id, 0 when there is none.
    // UpdateChartData stores it for a record that exists already; CollectFrom writes 0 instead.
    int32_t gatherOffset;
};

// The chart's state: from the engine's globals when it is the current chart, else read from the chart
// list, its format list and the gather list, so that no other chart stops being current. 0, 4001 without
// a chart list, or the list error of a missing item or part 1.
OSErr ReadChartState(int16_t chartId, ChartStateRec* out)
{
    // For the current chart the engine's globals are the source and neither list is read.
    if (chartId == theChartID) {
        *out = {theGeneral.chartType, theGeneral.flags, theChart, theGatherOffset};
        return noErr;
    }
    Handle chartList = GetChartList();
    if (!chartList)
        return kChartErrNoChartList;
    // From here on a failure can leave out half filled, with the list record set but not the type
    // and flags, so callers may use out only when the result is 0.
    if (OSErr err = GetListItem(chartList, 0, chartId, &out->chart, sizeof out->chart))
        return err;
    GeneralRec general;
    // The format list is a handle stored inside the chart's record, so it is checked before the
    // list calls follow it.
    if (!IsValidHdl(out->chart.formatList))
        return kListBadHandle;
    if (OSErr err = GetListItem(out->chart.formatList, 0, kPartGeneral, &general, sizeof general))
        return err;
    out->chartType = general.chartType;
    out->generalFlags = general.flags;
    Handle gather = GetGatherList();
    // Gather entries use the negated chart id as their key: chart 7 is looked up under -7. A
    // missing gather list or entry is no error and gives 0.
    out->gatherOffset = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    return noErr;
}

// The record as stored: its offset when it counts (drawing id above 0, chart id the key), else 0.
int32_t ReadRecord(Handle info, int16_t id, ChartDataRec* out)
{
    // An item shorter than a whole record is treated as absent, so the read below never asks for
    // more bytes than the item has.
    if (!info || id <= 0 || GetItemSize(info, 0, id) < int32_t(sizeof(ChartDataRec)))
        return 0;
    if (GetListItem(info, 0, id, out, sizeof *out) != noErr)
        return 0;
    // The copy in out is already made when this test fails, so a 0 does not mean that out is
    // untouched. UpdateChartData takes such a record as missing and builds a new one.
    return out->drawingId > 0 && out->chartId == id ? GetItemOffset(info, 0, id) : 0;
}

// A link is judged without a search: the handle must be an element table, the index must lie
// inside it, and the element there must be this chart. An unset index of -1 therefore fails. The
// range test is made on the 32-bit value, before it is narrowed to 16 bits.
bool LinkIsSound(const ChartDataRec& record, int16_t id)
{
    ElementTableHandle table(record.elementTable);
    if (!IsElementTable(table) || record.elementIndex < 0 || record.elementIndex >= (*table)->capacity)
        return false;
    return IsTheChart(ElementAt(table, int16_t(record.elementIndex)), id);
}

// Repairs the record's link when a positive id finds it unsound.
void RepairLink(Handle info, int16_t chartId)
{
    ChartDataRec record;
    // The item is read directly and not through ReadRecord, so a record whose drawing id is 0 can
    // still have its link repaired. A chart with no record at all is not searched for.
    if (chartId <= 0 || GetItemSize(info, 0, chartId) < int32_t(sizeof record)
        || GetListItem(info, 0, chartId, &record, sizeof record) != noErr || LinkIsSound(record, chartId))
        return;
    // The refreshed record is written by the search itself, and the callers read it from the list
    // afterwards. When the chart is in no drawing, the record keeps the link it had.
    FindChartInfo(chartId, record.drawingId, nullptr);
}

bool HoldsTables(const ElementRec* e)
{
    // For these types subTable is another element table to walk. For a chart element the same
    // field is its parts table, which is why the walks test the type before following it.
    return e->type == kDrawingTypeGroup || e->type == kDrawingTypeMultiChart || e->type == kDrawingTypeUnMultiChart;
}

// SearchDrawLoop's walk; each table is entered once.
int16_t SearchTable(DocWindow window, ElementTableHandle table, int16_t chartId, NestedTables* nest)
{
    if (!IsElementTable(table) || nest->Enter(table) != noErr)
        return 0;
    // Three outcomes share this variable: -1 is not found, 0 or more is the index in this very
    // table, and -2 means a nested table held the chart.
    int16_t found = -1;
    Handle parts;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (e->type == kDrawingTypeFree)
            return true;
        if (IsItAChart(e->type) && e->series == chartId) {
            found = i;
            // Set together with found, so parts has a value whenever found is 0 or more.
            parts = e->subTable;
            return false;
        }
        // The nested call has already recorded the chart with its own table and index. Marking the
        // find as -2 stops the walk and keeps this level from recording it again with the wrong
        // table.
        if (HoldsTables(e) && SearchTable(window, ElementTableHandle(e->subTable), chartId, nest))
            found = -2;
        return found == -1;
    });
    nest->Leave();
    // The record is written once the walk is over and the element pointer is no longer in use.
    if (found >= 0)
        UpdateChartData(chartId, found, table, parts);
    // Compared with -1 and not with 0, because index 0 is a valid place for a chart and must count
    // as found.
    return found != -1 ? 1 : 0;
}

// Goes through the whole table where SearchTable stops at the first match. The result of each
// UpdateChartData is dropped, so a chart that cannot be read does not keep the later ones from
// being refreshed.
void VerifyTable(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    if (!IsElementTable(table) || nest->Enter(table) != noErr)
        return;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (e->type == kDrawingTypeFree)
            return;
        const int16_t type = e->type, chartId = e->series;
        Handle sub = e->subTable;
        if (IsItAChart(type) && chartId > 0)
            UpdateChartData(chartId, i, table, sub);   // writes the info list only: the table stays put
        if (type == kDrawingTypeGroup || type == kDrawingTypeMultiChart)
            VerifyTable(window, ElementTableHandle(sub), nest);
    });
    nest->Leave();
}

// The record made from a chart's state for an element (CollectChartData's steps).
OSErr CollectFrom(const ChartStateRec& state, int16_t chartId, int16_t index, ElementTableHandle table,
                  Handle partsTable)
{
    // Starting from zeros matters: SetHardChartData fills in the drawing and sheet ids only where
    // they are 0.
    ChartDataRec record{};
    record.chartType = state.chartType;
    record.generalFlags = state.generalFlags;
    SetHardChartData(&record, chartId);
    record.chartList = state.chart;
    record.elementTable = table;
    record.elementIndex = index;
    record.partsTable = partsTable;
    record.gatherOffset = 0;
    // Runs after SetHardChartData, since it looks up the gather entry by the chart id set there
    // and is needed only when no sheet was found.
    if (record.sheetId == 0)
        UpdateZeroSheetID(&record);
    // If the sheet id is still 0 here, AddChartData stores nothing and answers 1.
    return AddChartData(&record);
}

// The last sheet (in record order) stored without an id gets the notebook's next one; a column-formula
// list kept under -1 for an unnumbered sheet is copied under the new id's key, and item 1 of the formula
// list records the id. One sheet at most.
void GiveUnnumberedSheetAnId(Handle notebook)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    // Without a notebook, or with no sheets, the index starts at -1 and the loop does not run.
    for (int16_t i = nb ? int16_t(nb->sheetCount - 1) : int16_t(-1); i >= 0; --i) {
        SheetRec* sheet = NotebookSheetAt(notebook, i);
        if (!sheet || sheet->id != 0)
            continue;
        NoteBookRec* book = NotebookHeader(notebook);
        // With a next id of 4 the sheet becomes 4 and the notebook's next id 5.
        const int16_t id = book->nextSheetId;
        book->nextSheetId = int16_t(id + 1);
        sheet->id = id;
        SetIndexTable(notebook);
        Handle calc = GetCalcList();
        // The key is minus (sheet id + 1), so an unnumbered sheet, id 0, has its list under -1 and
        // sheet 4 has it under -5.
        if (calc && GetItemOffset(calc, 0, -1) != 0) {
            if (Handle formulas = GetListItemHandle(calc, 0, -1)) {
                SetListItemHandle(calc, 0, int16_t(-(id + 1)), formulas);
                DisposeHandle(formulas);
            }
            SetListItem(calc, 0, 1, &id, sizeof id);
        }
        return;
    }
}

}  // namespace

// Refreshes theInfoList, repairs the link for a positive id, then reads the record. A caller that
// must not set off a search of the drawings passes the negated id.
int32_t GetChartData(int16_t chartId, ChartDataRec* out)
{
    Handle info = theInfoList = GetInfoList();
    const int16_t id = Absolute(chartId);
    if (!info || id <= 0)
        return 0;
    if (chartId > 0)
        RepairLink(info, id);
    // The list is fetched again because the repair may have written to it.
    return ReadRecord(GetInfoList(), id, out);
}

// Goes round ReadRecord, so the chart id inside the record is not compared with the key either.
// The pointer leads into the list's block: later list changes can leave it dangling.
ChartDataRec* GetChartDataPtr(int16_t chartId)
{
    Handle info = theInfoList = GetInfoList();
    const int16_t id = Absolute(chartId);
    if (!info || id <= 0)
        return nullptr;
    if (chartId > 0)
        RepairLink(info, id);
    return reinterpret_cast<ChartDataRec*>(GetListItemPtr(GetInfoList(), 0, id, sizeof(ChartDataRec)));
}

// Tries the likely drawing first because the record usually names the right one, then the others.
// SearchDrawLoop does the recording, so a find has refreshed the record before this method reads
// it.
int32_t FindChartInfo(int16_t chartId, int16_t drawingId, ChartDataRec* out)
{
    Handle notebook = GetCurrentNoteBook();
    DrawRec* drawing = nullptr;
    int16_t found = 0;
    // The answer is a position counted from 1, with 0 for no such drawing.
    const int16_t first = IDtoPDrawHandle(notebook, drawingId, &drawing);
    if (first) {
        const DocWindow window = drawing->window;
        found = SearchDrawLoop(window, ElementTableHandle(drawing->elements), chartId);
    }
    for (int16_t i = 0; !found && (drawing = NotebookDrawingAt(notebook, i)); ++i) {
        // Skips the drawing already searched: a first of 3 skips index 2. With first at 0 nothing
        // is skipped.
        if (i == first - 1)
            continue;
        const DocWindow window = drawing->window;
        found = SearchDrawLoop(window, ElementTableHandle(drawing->elements), chartId);
    }
    if (!found)
        return 0;
    // With out, a chart that was found can still give 0, when its record could not be written or
    // does not count.
    return out ? ReadRecord(GetInfoList(), chartId, out) : 1;
}

int16_t SearchDrawLoop(DocWindow window, ElementTableHandle table, int16_t chartId)
{
    // Each search starts with an empty trail of entered tables, which the recursion then shares to
    // recognise a table it has met before.
    NestedTables nest;
    return SearchTable(window, table, chartId, &nest);
}

void VerifyChartData(DocWindow window, ElementTableHandle table)
{
    NestedTables nest;
    VerifyTable(window, table, &nest);
}

int32_t GetNextChartID(int16_t sheetId, int16_t* chartId)
{
    Handle info = theInfoList = GetInfoList();
    const int32_t sheetList = info ? GetItemOffset(info, 0, int16_t(-Absolute(sheetId))) : 0;
    if (sheetList == 0)
        return 0;
    // A negative start is raised to 0, so the walk covers chart ids only.
    int16_t id = std::max<int16_t>(*chartId, 0);
    // Advances a local copy, so *chartId keeps its value when the list ends. For a sheet feeding
    // charts 2 and 5, a start of 0 gives 2, then 5, then a result of 0 with *chartId still 5.
    const int32_t offset = GetNextOffset(info, sheetList, &id);
    if (offset == 0 || id <= 0)
        return 0;
    *chartId = id;
    return offset;
}

// Writes two entries that belong together, the chart's id in its sheet's sub-list and the record
// itself. The sub-list comes first, so if the record cannot be stored the sheet already lists the
// chart.
OSErr AddChartData(const ChartDataRec* record)
{
    const int16_t chartId = Absolute(record->chartId);
    const int16_t sheetId = Absolute(record->sheetId);
    if (chartId <= 0 || sheetId <= 0)
        return 1;
    Handle info = GetInfoList();
    if (!info)
        return kListBadHandle;
    const int16_t sheetKey = int16_t(-sheetId);
    int32_t sheetList = GetItemOffset(info, 0, sheetKey);
    if (sheetList == 0 && (sheetList = NewListItem(info, 0, kListKindBS, sheetKey)) == 0)
        return ListError;
    // A chart already listed under the sheet is left alone, so storing its record again needs no
    // change to the sub-list.
    if (GetItemOffset(info, sheetList, chartId) == 0)
        if (OSErr err = SetListItem(info, sheetList, chartId, &chartId, sizeof chartId))
            return err;
    return SetListItem(info, 0, chartId, record, sizeof *record);
}

int16_t DeleteChartData(int16_t chartId)
{
    Handle info = theInfoList = GetInfoList();
    const int16_t id = Absolute(chartId);
    ChartDataRec record;
    // Read directly, so a record that ReadRecord would not count can still be deleted.
    if (!info || id <= 0 || GetItemSize(info, 0, id) < int32_t(sizeof record)
        || GetListItem(info, 0, id, &record, sizeof record) != noErr)
        return 0;
    const int32_t sheetList = GetItemOffset(info, 0, int16_t(-Absolute(record.sheetId)));
    // The sheet's entry goes first, while the record that names the sheet still exists. If this
    // step fails the record stays in place.
    if (sheetList == 0 || ClearListItem(info, sheetList, id) != noErr)
        return 0;
    return ClearListItem(info, 0, id) == noErr ? 1 : 0;
}

OSErr CollectChartData(int16_t chartId, int16_t index, ElementTableHandle table, Handle partsTable)
{
    // Packs the current chart's globals into the form CollectFrom takes. The caller must have made
    // chartId current, or another chart's type and list record are stored under this id.
    const ChartStateRec state = {theGeneral.chartType, theGeneral.flags, theChart, 0};
    return CollectFrom(state, chartId, index, table, partsTable);
}

void SetHardChartData(ChartDataRec* record, int16_t chartId)
{
    record->chartId = chartId;
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    if (record->drawingId == 0 && nb)
        record->drawingId = nb->lastDrawingMade.id;
    // A sheet that is already set is kept. This matters when UpdateChartData passes in an existing
    // record.
    if (record->sheetId != 0)
        return;
    Handle gather = GetGatherList();
    const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    GatherRangeRec range;
    // The three sources are tried in order, and the first that names a data sheet ends the method.
    // If none does, the sheet id stays 0 and CollectFrom turns to UpdateZeroSheetID.
    if (entry != 0 && GetFirstRange(gather, &range, entry) == noErr && range.sheetId > 0) {
        record->sheetId = range.sheetId;
        return;
    }
    SheetRef front;
    GetFrontSheet(GetCurrentDocumentWindow(), &front);
    if (front.kind == kSheetData) {
        record->sheetId = front.id;
        return;
    }
    // The header is looked up again, since the calls in between may have moved the block that nb
    // points into.
    if ((nb = NotebookHeader(GetCurrentNoteBook())) && nb->chartState.kind == kSheetData)
        record->sheetId = nb->chartState.id;
}

void UpdateZeroSheetID(ChartDataRec* record)
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    Handle gather = GetGatherList();
    if (!nb || !gather || record->sheetId != 0 || GetItemOffset(gather, 0, int16_t(-record->chartId)) == 0)
        return;
    // The candidate is the most recently numbered sheet: a next id of 8 looks up sheet 7. If that
    // sheet no longer exists the record is left without a sheet.
    const SheetRec* last = SheetToPtr(notebook, int16_t(nb->nextSheetId - 1));
    if (!last)
        return;
    int16_t sheetId = last->id;
    if (last->flags & kSheetFlagsNotData) {
        sheetId = FirstSheet(notebook);
        if (sheetId < 0)
            sheetId = AddSheet(GetCurrentDocumentWindow(), notebook, kContentData);
        if (sheetId <= 0)
            return;
    }
    // Each pointer is taken afresh: adding a sheet may have moved the lists.
    const int32_t entry = GetItemOffset(gather, 0, int16_t(-record->chartId));
    // The gather entry is changed along with the record, so both name the same sheet.
    if (int16_t* first = GetFirstRangePtr(gather, entry))
        std::memcpy(first, &sheetId, sizeof sheetId);
    if (GetItemSize(gather, entry, 1) > 4)
        if (Ptr header = GetListItemPtr(gather, entry, 1, 8))
            std::memcpy(header + offsetof(GatherHeaderRec, sheetId), &sheetId, sizeof sheetId);
    record->sheetId = sheetId;
}

int16_t* GetFirstRangePtr(Handle gatherList, int32_t entryOffset)
{
    if (!gatherList || entryOffset == 0)
        return nullptr;
    // The walk asks for the item after id, so starting at 1 steps over item 1, the header. If item
    // 2 begins with 0 and item 3 does not, the result points two bytes into item 3.
    for (int16_t id = 1; GetNextOffset(gatherList, entryOffset, &id) != 0;) {
        if (GetItemSize(gatherList, entryOffset, id) < 4)
            continue;
        Ptr item = GetListItemPtr(gatherList, entryOffset, id, 4);
        int16_t first;
        std::memcpy(&first, item, sizeof first);
        if (first != 0)
            return reinterpret_cast<int16_t*>(item + 2);
    }
    return nullptr;
}

OSErr UpdateChartData(int16_t chartId, int16_t index, ElementTableHandle table, Handle partsTable)
{
    ChartStateRec state;
    // The state is read before anything is written, so a chart that cannot be read leaves its old
    // record as it was.
    if (OSErr err = ReadChartState(chartId, &state))
        return err;
    Handle info = theInfoList = GetInfoList();
    ChartDataRec record;
    const int32_t offset = ReadRecord(info, chartId, &record);
    if (offset == 0)
        return CollectFrom(state, chartId, index, table, partsTable);
    // An index of -1 marks a record whose place was never set, so its missing drawing and sheet
    // ids are settled now. Ids that are not 0 are kept.
    if (record.elementIndex == -1)
        SetHardChartData(&record, chartId);
    record.chartType = state.chartType;
    record.generalFlags = state.generalFlags;
    record.chartList = state.chart;
    record.elementTable = table;
    record.elementIndex = index;
    record.partsTable = partsTable;
    record.gatherOffset = state.gatherOffset;
    // The offset was taken before the steps above, and SetChartData checks it again before writing
    // there.
    return SetChartData(chartId, offset, &record);
}

OSErr SetChartData(int16_t chartId, int32_t offset, const ChartDataRec* record)
{
    Handle info = GetInfoList();
    if (!info)
        return kListBadHandle;
    // An offset that no longer matches the chart's item must not be written through, as it could
    // point into another item. Such a call, or one with offset 0, stores the record by key
    // instead.
    if (offset != 0 && offset == GetItemOffset(info, 0, chartId)
        && GetItemSize(info, 0, chartId) >= int32_t(sizeof *record)) {
        // Overwriting bytes of the same size leaves the list's layout alone, so offsets held by
        // others remain good.
        std::memcpy(*info + offset, record, sizeof *record);
        return noErr;
    }
    return SetListItem(info, 0, chartId, record, sizeof *record);
}

OSErr CreateChartData()
{
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook))
        return kListBadHandle;
    // The new list is made before the old one is deleted, which is how a memory failure leaves the
    // document with its old list.
    Handle info = NewListHandle(kListKindBS);
    if (!info)
        return memFullErr;
    DeleteHandle(NotebookHeader(notebook)->infoList);
    // Installed before any chart is collected, because AddChartData writes to whatever list
    // GetInfoList answers.
    NotebookHeader(notebook)->infoList = theInfoList = info;
    // Must come before the charts are recorded, since AddChartData refuses a sheet id of 0.
    GiveUnnumberedSheetAnId(notebook);

    Handle found = FindCharts(0);
    const SheetRef savedDrawing = NotebookHeader(notebook)->lastDrawingMade;
    const int32_t count = found ? int32_t(GetHandleSize(found) / int32_t(sizeof(FoundChartRec))) : 0;
    for (int32_t i = 0; i < count; ++i) {
        FoundChartRec chart;
        // The entry is copied out through the handle on each pass, because collecting a chart
        // allocates memory and may move the block.
        std::memcpy(&chart, *found + i * int32_t(sizeof chart), sizeof chart);
        ChartStateRec state;
        ElementTableHandle table(chart.table);
        if (ReadChartState(chart.chartId, &state) != noErr || !IsElementTable(table) || chart.elementIndex < 0
            || chart.elementIndex >= (*table)->capacity)
            continue;   // a chart that cannot be read is left out
        // A new record takes its drawing id from lastDrawingMade, so that is pointed at each
        // chart's own drawing. Without this the charts would all be recorded under one drawing.
        // The saved value is put back after the loop.
        NotebookHeader(notebook)->lastDrawingMade = {chart.drawingId, kSheetDrawing};
        CollectFrom(state, chart.chartId, chart.elementIndex, table, ElementAt(table, chart.elementIndex)->subTable);
    }
    NotebookHeader(notebook)->lastDrawingMade = savedDrawing;
    DeleteHandle(found);
    return noErr;
}

OSErr GetNextChartText(int16_t* partId, int16_t* axis, int16_t, Handle* text, int16_t writeBack)
{
    const bool lengthPrefixed = (theGeneral.flags & kGeneralFlag3D) != 0;
    // 0 when the chart has no axis titles; the write is then skipped and the step answers -1.
    const int32_t titles = IsValidHdl(theFormatList) ? GetItemOffset(theFormatList, 0, int16_t(-kPartAxisTitles42)) : 0;
    AxisTitlesRec record;
    // A title is replaced only where the axis already has a record. Otherwise the text is ignored
    // and the call just steps on.
    if (text && IsValidHdl(*text) && writeBack && titles
        && GetListItem(theFormatList, titles, *axis, &record, sizeof record) == noErr) {
        // Bounded by the handle's size, so text without a closing zero is not read past its block.
        const size_t length = strnlen(**text, size_t(GetHandleSize(*text)));
        if (length + 1 > sizeof record.title)
            return kChartErrTitleTooLong;
        // Clears what a longer old title would leave behind the new one.
        std::memset(record.title, 0, sizeof record.title);
        if (lengthPrefixed) {
            // "Sales" is stored as the byte 5 and five letters in this form, and as the letters
            // followed by zeros in the other.
            record.title[0] = char(length);
            std::memcpy(record.title + 1, **text, length);
        } else {
            std::memcpy(record.title, **text, length);
        }
        if (OSErr err = SetListItem(theFormatList, titles, *axis, &record, sizeof record))
            return err;
    }
    *partId = int16_t(-kPartAxisTitles42);
    // A local copy again, so *axis is unchanged when there is no further title.
    int16_t next = *axis;
    if (titles == 0 || GetNextOffset(theFormatList, titles, &next) == 0 || next <= 0
        || GetListItem(theFormatList, titles, next, &record, sizeof record) != noErr)
        return -1;
    *axis = next;
    const char* from = lengthPrefixed ? record.title + 1 : record.title;
    // The stored length byte can be as high as 255, so it is cut to the room that the title field
    // really has.
    const size_t length = lengthPrefixed ? std::min<size_t>(uint8_t(record.title[0]), sizeof record.title - 1)
                                         : strnlen(record.title, sizeof record.title);
    // Without a text pointer the call only steps to the next axis.
    if (!text)
        return noErr;
    if (IsValidHdl(*text))
        SetHandleSize(*text, Size(length + 1));
    else
        *text = NewHandle(Size(length + 1));
    // Covers both the resize and the new handle. *axis has already advanced by then.
    if (OSErr err = MemError())
        return err;
    std::memcpy(**text, from, length);
    (**text)[length] = 0;
    return noErr;
}

ElementRec* FindChartElement(ElementTableHandle table, int16_t index, int16_t chartId)
{
    // A negative index gives up the caller's table too: when the chart has a record, both come
    // from its link. Without a record the caller's table, if there is one, is walked.
    if (!table || index < 0) {
        ChartDataRec record{};
        if (GetChartData(chartId, &record)) {
            table = ElementTableHandle(record.elementTable);
            // An index outside the possible range becomes -1, which passes over the direct test
            // below and leads to the walk.
            index = record.elementIndex >= 0 && record.elementIndex <= kMaxElements ? int16_t(record.elementIndex)
                                                                                    : int16_t(-1);
        }
    }
    if (!IsElementTable(table))
        return nullptr;
    // The quick path. An index that has gone out of date fails the test and costs only the walk
    // below.
    if (index >= 0 && index < (*table)->capacity && IsTheChart(ElementAt(table, index), chartId))
        return ElementAt(table, index);
    NestedTables nest;
    return SearchChart(table, chartId, &nest);
}
