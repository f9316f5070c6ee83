// Gather.cpp - the gather builder: a chart's label and series ranges from the current sheet's selection,
// text gathers, stubs, copies of entries and the dirty bit.
//
// Invariants of an entry built here:
//  (1) Item 1 is written last: an entry without a header was not finished.
//  (2) Series numbers stay within 1..255 (the low byte of an item id): a wider selection gathers its first
//      255 groups, never an id that would land on another kind of item.
//  (3) Every store is checked; a failed one ends the build with code 1.
// The gather list may move on every store: the builder keeps the entry's position, never a pointer.
#include "chart/objects/Gather.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/CellCommands.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Turns a sheet selection into a chart's entry in the gather list, keyed by the negated chart id.
// A connected selection is read as one rectangle: label rows and columns come off its edge, and
// the rest is cut into one range per row or column. A disconnected one is first sorted into
// pieces, one range list per row or column, and the series are made from those. Both paths carry
// their state in a GatherBuildRec and end with the header; the pieces pass through file-wide
// handles on the way. Text charts store a link to a drawing in place of ranges.
const int16_t SeriesRangeOffsets[5] = {0, 0x300, 0x600, 0x100, 0x200};

// Numbering state of the org chart pass. MakeTextGather sets OrgCount to 0 and OrgCurrent to the
// number to keep free before ProcessLoop runs CountOrgs, since the callback is handed just a
// window and a loop record.
int16_t OrgCount = 0;
int16_t OrgCurrent = 0;
// The series being collected, a range list owned here until StoreSeries has put it into TempList.
// Null means that no series is open, which MakeTempRanges tests.
Handle CurrentRange = nullptr;
// The finished pieces, with item ids from 1. SelectToGather moves the handle into its build record
// and clears this one, so that a single owner disposes of it.
Handle TempList = nullptr;
// The id the next finished piece gets. MakeTempRanges sets it back to 1, so the ids run without
// gaps and the last id is also the number of pieces.
int16_t SeriesID = 1;
// The sheet id FillRange writes into its ranges; it has to be set before MakeTempRanges is called.
int16_t SheetID = 0;

namespace {

constexpr int16_t kMaxGatherSeries = 255;   // series numbers live in the low byte of an item id
// Top, left, bottom, right. SelectToGather clips it to the used cells before anything is gathered
// from it.
constexpr CellRect kWholeSheet = {0, 0, 10000, 256};
constexpr int16_t kChartTypeWithoutLabels = 15;   // the engine's type 15 takes its selection as data only
constexpr uint8_t kCellTextOrNumber = kCellText | kCellNumber;

bool SeriesInColumns(uint32_t sheetFlags) { return (sheetFlags & kSheetFlagSeriesInColumns) != 0; }

// The further rectangles a sheet's `extra` handle holds (8 bytes each); 0 for none.
int32_t ExtraCount(Handle extra)
{
    // The division drops an incomplete rectangle at the end: 20 bytes count as 2.
    return IsValidHdl(extra) ? int32_t(GetHandleSize(extra) / int32_t(sizeof(CellRect))) : 0;
}

CellRect ExtraAt(Handle extra, int32_t i)
{
    CellRect r;
    std::memcpy(&r, *extra + i * int32_t(sizeof r), sizeof r);
    return r;
}

// A cell block whose layout holds together; a damaged one is not read.
bool IsCellBlock(Handle cells)
{
    return IsValidHdl(cells) && GetHandleSize(cells) >= 4 + Size(sizeof(CellBlockHeaderRec)) && CellSanity(cells) == noErr;
}

// The flags of one cell. A cell that cannot be read gives 0, the same answer as a cell without
// flags, so callers need no error path.
uint8_t CellFlags(Handle cells, int16_t row, int16_t column)
{
    CellValueRec value;
    return CellGet(cells, &value, row, column) == noErr ? value.flags : uint8_t(0);
}

// The selection clipped to the used cells; false when it holds no value. A stored selection may start
// above or left of the sheet: it starts at row and column 0 then.
Boolean ClipToUsed(Handle cells, CellRect* rect)
{
    rect->top = std::max<int16_t>(rect->top, 0);
    rect->left = std::max<int16_t>(rect->left, 0);
    return ClipCellRect(cells, rect) && rect->top <= rect->bottom && rect->left <= rect->right;
}

// Bounds are inclusive: top equal to bottom is one row, and a rectangle is empty once its start
// has passed its end, as after a label row is taken off a one-row selection.
bool IsEmptyRect(const CellRect& r) { return r.top > r.bottom || r.left > r.right; }

// Stores one rectangle of the build's sheet as a one-entry range list; an empty rectangle stores nothing.
bool StoreOneRange(GatherBuildRec* build, int16_t itemId, const CellRect& r, uint16_t flags = 0)
{
    // An empty rectangle counts as success, so that a label range with no cells left does not end
    // the build. A one-column selection with both kinds of labels has such a range to the right of
    // its corner.
    if (flags == 0 && IsEmptyRect(r))
        return true;
    GatherRangeList list{1, {{build->sheetId, flags, r.top, r.left, r.bottom, r.right}}};
    return AddItemToList(build->gatherList, &list, sizeof list, build->entryOffset, itemId) != 0;
}

bool StoreHandle(GatherBuildRec* build, int16_t itemId, Handle h)
{
    // The block is locked because the store may allocate memory and move it while *h is still
    // being read.
    HLock(h);
    const bool ok = AddItemToList(build->gatherList, *h, GetHandleSize(h), build->entryOffset, itemId) != 0;
    HUnlock(h);
    return ok;
}

// The number of ranges that can really be read: the stored count, held between 0 and what fits
// behind the two count bytes. A missing or too short handle gives 0, so loops and RangeAt stay
// inside the block.
int32_t RangeCount(Handle rangeList)
{
    if (!IsValidHdl(rangeList) || GetHandleSize(rangeList) < 2)
        return 0;
    int16_t count;
    std::memcpy(&count, *rangeList, sizeof count);
    const int32_t fits = (GetHandleSize(rangeList) - 2) / int32_t(sizeof(GatherRangeRec));
    return std::clamp<int32_t>(count, 0, fits);
}

// Copies range i out. The caller must have checked i against RangeCount; nothing is checked here.
GatherRangeRec RangeAt(Handle rangeList, int32_t i)
{
    GatherRangeRec r;
    std::memcpy(&r, *rangeList + 2 + i * int32_t(sizeof r), sizeof r);
    return r;
}

// Grows the list by one range. The count is raised last, so a failed resize leaves the list as it
// was.
bool AppendRange(Handle rangeList, const GatherRangeRec& range)
{
    const int32_t count = RangeCount(rangeList);
    SetHandleSize(rangeList, Size(2 + (count + 1) * int32_t(sizeof range)));
    if (MemError() != noErr)
        return false;
    // The handle is dereferenced again here because SetHandleSize may have moved the block.
    std::memcpy(*rangeList + 2 + count * int32_t(sizeof range), &range, sizeof range);
    const int16_t newCount = int16_t(count + 1);
    std::memcpy(*rangeList, &newCount, sizeof newCount);
    return true;
}

// A copy of piece id of the build's pieces (the caller disposes of it); null when there is none.
Handle PieceCopy(const GatherBuildRec* build, int16_t id)
{
    // A piece shorter than its two count bytes is treated as missing.
    if (!build->pieces || GetItemSize(build->pieces, 0, id) < 2)
        return nullptr;
    return GetListItemHandle(build->pieces, 0, id);
}

// Takes the highest item id as the count, which holds because StoreSeries numbers the pieces from
// 1 without gaps. A negative answer for an empty list becomes 0.
int16_t PieceCount(const GatherBuildRec* build)
{
    return build->pieces ? std::max<int16_t>(GetLastID(build->pieces, 0), 0) : int16_t(0);
}

void DisposePieces()
{
    if (CurrentRange)
        DisposeHandle(CurrentRange);
    if (TempList)
        DisposeHandle(TempList);
    // Cleared so that a second call, or the one at the start of MakeTempRanges, does not dispose
    // of the same handles twice.
    CurrentRange = TempList = nullptr;
}

// Copies the sheet's title entries into the entry's title links; the sheet's entries are consumed (gone
// afterwards) once every present one was stored. False when a store failed: the entries stay.
bool TakeTitleLinks(GatherBuildRec* build, Handle notebook)
{
    SheetRec* sheet = CurrentSheet(notebook);
    Handle titles = sheet ? sheet->titles : Handle();
    if (!titles)
        return true;
    if (IsValidHdl(titles)) {
        // The slot count follows the size of the handle, up to kSheetTitleSlots, so a short block
        // is not read past its end. The clamp also turns a size below the head into 0.
        const int32_t slots = std::clamp<int32_t>((GetHandleSize(titles) - kSheetTitlesHead) / int32_t(sizeof(SheetTitleEntryRec)),
                                                  0, kSheetTitleSlots);
        for (int32_t i = 0; i < slots; ++i) {
            SheetTitleEntryRec entry;
            std::memcpy(&entry, *titles + kSheetTitlesHead + i * int32_t(sizeof entry), sizeof entry);
            // A kind of 0 or less marks a slot without a title; it is passed over, and the slots
            // after it keep their own item ids.
            if (entry.kind <= 0)
                continue;
            GatherTitleLinkRec link{};
            link.sheetId = build->sheetId;
            link.one = 1;
            link.kind = entry.kind;
            link.row = entry.first.row;
            link.column = entry.first.column;
            std::memcpy(link.text, entry.text, sizeof link.text);
            if (!AddItemToList(build->gatherList, &link, sizeof link, build->entryOffset, int16_t(kGatherTitleLink + i)))
                return false;
        }
        DisposeHandle(titles);
    }
    // The sheet is looked up afresh because the stores above may have moved memory under the
    // earlier pointer. The field is cleared so that the disposed handle is not used again.
    if ((sheet = CurrentSheet(notebook)))
        sheet->titles = nullptr;
    return true;
}

// Room for a whole copy of the gather list: proved by making (and dropping) a block of its size.
bool HasRoomForACopy(Handle gather)
{
    // Testing for room before anything is changed lets the copy functions give up while the target
    // entry is still whole.
    if (!IsValidHdl(gather))
        return false;
    Handle probe = NewHandle(GetHandleSize(gather));
    if (!probe)
        return false;
    DisposeHandle(probe);
    return true;
}

// Copies the items of one entry into another (made already), the title links too unless skipTitles.
// Offsets are looked up afresh for every item: storing into the target may move the source's entry.
bool CopyEntryItems(Handle gather, int16_t sourceKey, int16_t targetKey, bool skipTitles)
{
    std::vector<char> bytes;
    for (int16_t id = 0;;) {
        // A source entry that is not there ends the loop at once and counts as success, with
        // nothing copied. Otherwise id moves on to the next item until none is left.
        const int32_t source = GetItemOffset(gather, 0, sourceKey);
        if (source == 0 || GetNextOffset(gather, source, &id) == 0)
            return true;
        if (skipTitles && id >= kGatherTitleLink && id <= kGatherTitleLink + 2)
            continue;
        // The item goes through a buffer of its own, because a pointer into the source would not
        // survive the store into the same list.
        bytes.resize(size_t(std::max<int32_t>(GetItemSize(gather, source, id), 0)));
        if (GetListItem(gather, source, id, bytes.data(), int32_t(bytes.size())) != noErr)
            return false;
        const int32_t target = GetItemOffset(gather, 0, targetKey);
        if (target == 0 || SetListItem(gather, target, id, bytes.data(), int32_t(bytes.size())) != noErr)
            return false;
    }
}

// Makes the chart's sub-list; false when it cannot be made.
bool MakeEntry(GatherBuildRec* build)
{
    if (!NewGatherItem(build->gatherList, build->key))
        return false;
    // The position is looked up after the entry was made, since making it changes the list. A
    // position of 0 means not found, and as a parent it would address the top level of the list.
    build->entryOffset = GetItemOffset(build->gatherList, 0, build->key);
    return build->entryOffset != 0;
}

// The rectangular selection: labels, series ranges and the header.
int16_t GatherRectangle(GatherBuildRec* build, int16_t wholeSheet)
{
    const CellRect& r = build->rect;
    // A single cell has no neighbours inside the selection to judge labels by, so it skips the
    // analysis and is gathered as data.
    const bool oneCell = r.top == r.bottom && r.left == r.right;
    if (!oneCell && theGeneral.chartType != kChartTypeWithoutLabels) {
        // The two cells next to the corner decide, not the corner itself. For rows 1 to 4 and
        // columns 1 to 3 these are (1, 2) for labels in the first row and (2, 1) for labels in the
        // first column.
        build->labelFlags = AnalyzeSelection(build->cells, {r.top, int16_t(r.left + 1)}, {int16_t(r.top + 1), r.left});
        if (!CheckOutRange(r))
            return kGatherOnlyLabels;
    }
    // Taken before CreateLabelRanges, which moves the rectangle's top and left past the labels; r
    // refers to that same rectangle.
    const int32_t estimate = SeriesInColumns(build->sheetFlags) ? r.right - r.left + 1 : r.bottom - r.top + 1;
    if (build->labelFlags && !CreateLabelRanges(build))
        return kGatherFailed;
    if (estimate > 0 && !CreateSeriesRanges(build, build->rangesPerSeries, 0))
        return kGatherFailed;
    return CreateHeader(build, wholeSheet) ? kGatherOK : kGatherFailed;
}

}  // namespace

// ---- Entry points --------------------------------------------------------------------------------------

int16_t SelectToGather(int16_t chartId, int16_t chartType, int16_t wholeSheet)
{
    Handle notebook = GetCurrentNoteBook();
    const SheetRec* sheet = CurrentSheet(notebook);
    Handle gather = GetGatherList();
    if (!sheet || !gather)
        return kGatherFailed;
    // A text sheet has no cells to gather: the chart is linked to the outline instead, with 0 as
    // its org number.
    if (sheet->flags & kSheetFlagText)
        return MakeTextGather(chartId, chartType, 0);

    // What the build needs from the sheet is copied here, so that the later steps do not depend on
    // the sheet pointer while memory moves.
    GatherBuildRec build{};
    build.gatherList = gather;
    build.cells = sheet->content;
    build.sheetId = sheet->id;
    build.sheetFlags = sheet->flags;
    build.selection = sheet->selection;
    build.extra = IsValidHdl(sheet->extra) ? sheet->extra : Handle();
    build.chartType = chartType;
    build.generalFlags = theGeneral.flags;
    build.key = int16_t(-chartId);
    build.rangesPerSeries = RangesPerSeries(chartType, theGeneral.flags);
    if (!IsCellBlock(build.cells))
        return kGatherFailed;

    const CellRect& sel = build.selection;
    const bool disconnected = !wholeSheet && ExtraCount(build.extra) > 0;
    // This case is answered before an entry is made, so an empty single cell leaves the gather
    // list untouched.
    if (!wholeSheet && !disconnected && sel.top == sel.bottom && sel.left == sel.right
        && CheckForNoRange(build.cells, sel.top, sel.left))
        return kGatherNothingSelected;

    if (disconnected) {
        // FillRange reads this global, so it is set before the pieces are made.
        SheetID = build.sheetId;
        if (!MakeTempRanges(build.cells, sel, build.extra, build.sheetFlags)) {
            DisposePieces();
            return kGatherFailed;
        }
        // Ownership moves to the build record, which disposes of the pieces below whatever the
        // result. TempList is cleared so that DisposePieces does not reach them too.
        build.pieces = TempList;
        TempList = nullptr;
    }
    build.rect = wholeSheet ? kWholeSheet : sel;
    int16_t result = kGatherOK;
    // Clipping comes before MakeEntry: a selection without values adds no entry to the gather
    // list.
    if (!ClipToUsed(build.cells, &build.rect))
        result = kGatherFailed;
    else if (!MakeEntry(&build))
        result = kGatherNoEntry;
    else if (disconnected)
        result = DisconToGather(&build, wholeSheet) ? kGatherOK : kGatherFailed;
    else
        result = GatherRectangle(&build, wholeSheet);
    if (build.pieces)
        DisposeHandle(build.pieces);
    if (result != kGatherOK)
        return result;

    // Checked once the series have been counted. The entry with its header is already in the list
    // at this point, and the sheet keeps its titles when the count is too small.
    if (!CheckData(chartType, build.seriesCount))
        return kGatherOnlyLabels;
    return TakeTitleLinks(&build, notebook) ? kGatherOK : kGatherFailed;
}

// Makes a text chart's entry. The org charts already in the drawing are renumbered around orgIndex
// first, and then the new entry gets its link with that number. Without a document window state
// the link holds drawing id -1 and no chart is renumbered.
int16_t MakeTextGather(int16_t chartId, int16_t chartType, int16_t orgIndex)
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    Handle gather = GetGatherList();
    if (!nb || !gather)
        return kGatherFailed;
    GatherBuildRec build{};
    build.gatherList = gather;
    build.isText = 1;
    build.rangesPerSeries = 1;
    build.chartType = chartType;
    build.key = int16_t(-chartId);
    build.sheetId = nb->outlinerId;
    if (const SheetRec* outliner = NotebookSheetAt(notebook, GetOutlinerIndex(notebook))) {
        build.cells = outliner->content;
        build.sheetFlags = outliner->flags;
    }
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    build.orgDrawingId = state ? (**state).drawingID : int16_t(-1);
    if (!MakeEntry(&build))
        return kGatherNoEntry;

    // Both globals must be set before ProcessLoop, because CountOrgs counts on from whatever they
    // hold.
    OrgCount = 0;
    OrgCurrent = orgIndex;
    DrawRec* drawing = nullptr;
    if (state && IDtoPDrawHandle(notebook, build.orgDrawingId, &drawing)) {
        ElementTableHandle table(drawing->elements);
        if (IsElementTable(table))
            ProcessLoop(window, CountOrgs, table);
    }
    // Set by hand, because for a text build CreateSeriesRanges writes the link and returns before
    // it counts anything.
    build.seriesCount = 1;
    if (!CreateSeriesRanges(&build, 1, orgIndex))
        return kGatherFailed;
    return CreateHeader(&build, 0) ? kGatherOK : kGatherFailed;
}

// Makes an entry with a header and no ranges. A suitable sheet is made current just long enough to
// take its id and flags; afterwards the front sheet and the notebook's current sheet are put back,
// also when the stub could not be made.
int16_t MakeGatherStub(int16_t chartId, int16_t chartType)
{
    Handle notebook = GetCurrentNoteBook();
    Handle gather = GetGatherList();
    if (!NotebookHeader(notebook) || !gather)
        return 0;
    const bool dataChart = chartType != kChartTypeOrg && chartType != kChartTypeBullet;
    const DocWindow window = GetCurrentDocumentWindow();
    // Saved before SetStubSheet, which changes the current sheet and may add a new one.
    const int16_t savedId = NotebookHeader(notebook)->currentSheetId;
    const int16_t savedIndex = NotebookHeader(notebook)->currentSheetIndex;
    SheetRef front;
    GetFrontSheet(window, &front);

    int16_t result = 0;
    if (SetStubSheet(dataChart)) {
        GatherBuildRec build{};
        build.gatherList = gather;
        build.isText = dataChart ? 0 : 1;
        build.isStub = 1;
        build.rangesPerSeries = 1;
        build.chartType = chartType;
        build.key = int16_t(-chartId);
        build.sheetId = NotebookHeader(notebook)->currentSheetId;
        if (const SheetRec* sheet = CurrentSheet(notebook))
            build.sheetFlags = sheet->flags;
        if (MakeEntry(&build))
            result = CreateHeader(&build, 0) ? 1 : 0;
    }
    if (front.kind != kNoSheet.kind)
        SetFrontSheet(window, notebook, front);
    // Written after SetFrontSheet, so that the saved values are the ones that stand. The header is
    // fetched again because the calls in between may have moved it.
    if (NoteBookRec* nb = NotebookHeader(notebook)) {
        nb->currentSheetId = savedId;
        nb->currentSheetIndex = savedIndex;
    }
    return result;
}

// Picks the first sheet that suits the chart, adds one when there is none, and makes it both the
// front and the current sheet. Gives 0 when there is no notebook or no sheet could be added.
int16_t SetStubSheet(int16_t dataChart)
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    SheetRef chosen = kNoSheet;
    // The loop ends when NotebookSheetAt gives null past the last sheet.
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
        if (sheet->flags & kSheetFlagText)
            continue;
        // A data chart takes a data sheet: neither the outliner nor the slide sorter.
        if (dataChart && !(sheet->flags & kSheetFlagsNotData)) {
            chosen = {sheet->id, kSheetData};
            break;
        }
        if (!dataChart && (sheet->flags & kSheetFlagOutliner)) {
            chosen = {nb->outlinerId, kSheetOutliner};
            break;
        }
    }
    if (chosen.kind == kNoSheet.kind) {
        const int16_t id = AddSheet(window, notebook, dataChart ? kContentData : kContentText);
        if (id < 0)
            return 0;
        chosen = {id, dataChart ? kSheetData : kSheetText};
    }
    SetFrontSheet(window, notebook, chosen);
    SetCurrentSheet(window, notebook, chosen.id);   // the notebook follows even when no window shows it
    return 1;
}

// Replaces the target's entry with a copy of the source's. An existing target is cleared first, as
// otherwise items the source does not have would stay in it.
int16_t CopyGather(int16_t sourceId, int16_t targetId)
{
    Handle gather = GetGatherList();
    if (!HasRoomForACopy(gather))
        return 0;
    const int16_t targetKey = int16_t(-targetId);
    if (GetItemOffset(gather, 0, targetKey) != 0 && ClearListItem(gather, 0, targetKey) != noErr)
        return 0;
    if (!NewGatherItem(gather, targetKey))
        return 0;
    return CopyEntryItems(gather, int16_t(-sourceId), targetKey, false) ? 1 : 0;
}

// Copies the source's items over an existing target without clearing it: items with the same id
// are replaced, others stay, and the target keeps its own title links.
int16_t CopyMultiGather(int16_t sourceId, int16_t targetId)
{
    Handle gather = GetGatherList();
    if (!HasRoomForACopy(gather))
        return 0;
    const int16_t targetKey = int16_t(-targetId);
    if (GetItemOffset(gather, 0, targetKey) == 0 && !NewGatherItem(gather, targetKey))
        return 0;
    return CopyEntryItems(gather, int16_t(-sourceId), targetKey, true) ? 1 : 0;
}

int16_t SetChartDirty(int16_t chartId)
{
    Handle gather = GetGatherList();
    const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    if (entry == 0)
        return 0;
    // Asks for at least 4 bytes, so that the two state bytes at offset 2 are sure to be there.
    Ptr header = GetListItemPtr(gather, entry, kGatherHeader, 4);
    if (!header)
        return 0;
    uint16_t state;
    std::memcpy(&state, header + 2, sizeof state);
    state |= kGatherStateDirty;
    // The bit is changed in place. The item keeps its size, so no store is needed and the list
    // does not move.
    std::memcpy(header + 2, &state, sizeof state);
    return 1;
}

// Turns the list's error code into 1 for stored and 0 for failed. An entryOffset of 0 would store
// at the top level instead of inside an entry.
int16_t AddItemToList(Handle list, const void* data, int32_t size, int32_t entryOffset, int16_t itemId)
{
    return SetListItem(list, entryOffset, itemId, data, size) == noErr ? 1 : 0;
}

// Gives a pointer straight into the list, valid until the next store or anything else that may
// move the list. Null when the item is missing or its count does not fit its size; a count of 0 is
// accepted.
GatherRangeList* GetRangeList(Handle list, int32_t entryOffset, int16_t itemId)
{
    const int32_t size = GetItemSize(list, entryOffset, itemId);
    Ptr p = size >= 2 ? GetListItemPtr(list, entryOffset, itemId, 2) : nullptr;
    if (!p)
        return nullptr;
    int16_t count;
    std::memcpy(&count, p, sizeof count);
    if (count < 0 || 2 + int32_t(count) * int32_t(sizeof(GatherRangeRec)) > size)
        return nullptr;
    return reinterpret_cast<GatherRangeList*>(p);
}

// ---- The builder's steps -------------------------------------------------------------------------------

int16_t RangesPerSeries(int16_t chartType, uint32_t f)
{
    // The flags build on one another: X gives 2 ranges, X and Z 3, whisker data 4, and volume on
    // top of these 5. Volume without the others changes nothing. With a shared first range the X
    // is not part of each group, so the count falls through to the last line.
    if ((f & kGeneralFlagHasX) && !(f & kGatherSharedFirstRange)) {
        if (!(f & kGeneralFlagHasZ))
            return 2;
        if (!(f & kGeneralFlagWhiskerData))
            return 3;
        return (f & kGeneralFlagVolume) ? 5 : 4;
    }
    return chartType == kChartTypeIntensityScatter ? 2 : 1;
}

Boolean CheckForNoRange(Handle cells, int16_t row, int16_t column)
{
    return CellFlags(cells, row, column) == 0;
}

// Decides from two cells whether the first row and the first column hold labels. Text in the cell
// does it, and so does lying in the sheet's row 0 or column 0, whatever the cell holds.
int16_t AnalyzeSelection(Handle cells, CellPos columnHead, CellPos rowHead)
{
    int16_t flags = 0;
    if (columnHead.row == 0 || (CellFlags(cells, columnHead.row, columnHead.column) & kCellText))
        flags |= kLabelsInFirstRow;
    if (rowHead.column == 0 || (CellFlags(cells, rowHead.row, rowHead.column) & kCellText))
        flags |= kLabelsInFirstColumn;
    return flags;
}

// False when the selection lies wholly in column 0 or wholly in row 0, which leaves no data once
// the labels are taken out.
Boolean CheckOutRange(const CellRect& r)
{
    return !((r.left == 0 && r.right == 0) || (r.top == 0 && r.bottom == 0));
}

// Tells whether there are enough series for the chart type: one will do, except for the types
// listed, which need two.
Boolean CheckData(int16_t chartType, int16_t seriesCount)
{
    if (seriesCount <= 0)
        return false;
    switch (chartType) {
    case kChartType3DWireFrame:
    case kChartTypeBox:
    case kChartTypeQCVariable:
    case kChartTypeQCP:
    case kChartTypeQCUC:
        return seriesCount >= 2;
    default:
        return true;
    }
}

// Called for the drawing's elements in turn. It numbers the org charts and leaves OrgCurrent free:
// with OrgCurrent 2, three charts count as 1, 3 and 4, and the links of the last two are
// rewritten. With OrgCurrent 0 they become 1, 2 and 3.
int16_t CountOrgs(DocWindow, ElementLoopRec* loop)
{
    const ElementRec* e = loop->element;
    if (!IsItAChart(e->type) || e->category != kChartTypeOrg)
        return 1;
    if (++OrgCount == OrgCurrent)
        ++OrgCount;
    // Charts in front of the free number keep the link they have.
    if (OrgCount <= OrgCurrent)
        return 1;
    Handle gather = GetGatherList();
    const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-e->series)) : 0;
    if (entry && GetItemSize(gather, entry, kGatherOrgLink) >= int32_t(sizeof(OrgLinkRec))) {
        OrgLinkRec link{};
        GetListItem(gather, entry, kGatherOrgLink, &link, sizeof link);
        WriteOrgLink(gather, entry, link.pageId, OrgCount);
    }
    return 1;
}

bool ReadOrgLink(Handle list, int32_t entryOffset, OrgLinkRec* link)
{
    *link = OrgLinkRec{};
    // An offset of 0 is refused because it would read an item at the top level of the list. The
    // result was cleared above, so a false answer comes with an empty link.
    if (!list || entryOffset <= 0 || GetItemSize(list, entryOffset, kGatherOrgLink) < int32_t(sizeof(OrgLinkRec)))
        return false;
    OrgLinkRec read{};
    if (GetListItem(list, entryOffset, kGatherOrgLink, &read, sizeof read) != noErr
        || !(read.flags & kOrgLinkFromOutline))
        return false;
    *link = read;
    return true;
}

int16_t WriteOrgLink(Handle list, int32_t entryOffset, int16_t pageId, int16_t orgIndex)
{
    OrgLinkRec link{};
    // An existing link of the right size is read first, so that fields and flags not set below
    // survive the rewrite.
    if (GetItemSize(list, entryOffset, kGatherOrgLink) == int32_t(sizeof link))
        GetListItem(list, entryOffset, kGatherOrgLink, &link, sizeof link);
    link.pageId = pageId;
    link.flags |= kOrgLinkFromOutline;
    link.orgIndex = orgIndex;
    return AddItemToList(list, &link, sizeof link, entryOffset, kGatherOrgLink);
}

// Stores the label ranges and moves the build's rectangle past them, so that CreateSeriesRanges
// sees data alone. The rectangle moves after its stores have succeeded.
Boolean CreateLabelRanges(GatherBuildRec* build)
{
    const bool columns = SeriesInColumns(build->sheetFlags);
    // A time line keeps its category line as data: the first column when series run in columns,
    // the first row otherwise.
    if (build->chartType == kChartTypeTimeLine)
        build->labelFlags &= ~(columns ? kLabelsInFirstColumn : kLabelsInFirstRow);
    CellRect& r = build->rect;
    // With a single column, taking it for labels would leave no data.
    if (build->chartType == kChartTypeTable2 && r.left == r.right)
        build->labelFlags &= ~kLabelsInFirstColumn;
    const int16_t rowLabels = columns ? kGatherSeriesNames : kGatherCategoryLabels;
    const int16_t columnLabels = columns ? kGatherCategoryLabels : kGatherSeriesNames;
    switch (build->labelFlags & (kLabelsInFirstColumn | kLabelsInFirstRow)) {
    case kLabelsInFirstColumn | kLabelsInFirstRow:
        // For rows 1 to 4 and columns 1 to 3 the corner is (1, 1), the row labels are (1, 2) to
        // (1, 3) and the column labels are (2, 1) to (4, 1). Data then starts at (2, 2).
        if (!StoreOneRange(build, kGatherCorner, {r.top, r.left, r.top, r.left})
            || !StoreOneRange(build, rowLabels, {r.top, int16_t(r.left + 1), r.top, r.right})
            || !StoreOneRange(build, columnLabels, {int16_t(r.top + 1), r.left, r.bottom, r.left}))
            return false;
        ++r.top;
        ++r.left;
        return true;
    case kLabelsInFirstRow:
        if (!StoreOneRange(build, rowLabels, {r.top, r.left, r.top, r.right}))
            return false;
        ++r.top;
        return true;
    case kLabelsInFirstColumn:
        if (!StoreOneRange(build, columnLabels, {r.top, r.left, r.bottom, r.left}))
            return false;
        ++r.left;
        return true;
    default:
        return true;
    }
}

// Cuts the rectangle into one-line slices and deals them out to series, n being the series number
// and k the place within its group. For a text build it writes the link to the drawing instead.
Boolean CreateSeriesRanges(GatherBuildRec* build, int16_t rangesPerSeries, int16_t orgIndex)
{
    if (build->isText)
        return WriteOrgLink(build->gatherList, build->entryOffset, build->orgDrawingId, orgIndex) != 0;
    const bool columns = SeriesInColumns(build->sheetFlags);
    const CellRect r = build->rect;
    const int16_t first = columns ? r.left : r.top, last = columns ? r.right : r.bottom;
    const int32_t lines = std::max(last - first + 1, 0);
    const bool intensity = build->chartType == kChartTypeIntensityScatter;
    const int16_t perSeries = std::max<int16_t>(rangesPerSeries, 1);
    // Lines that do not fill a whole group are left out: 7 lines at 3 ranges each give 2 series.
    // For intensity scatter one line is set aside before dividing.
    int32_t count = intensity ? std::max(lines - 1, 0) / perSeries : lines / perSeries;
    count = std::min<int32_t>(count, kMaxGatherSeries);

    const bool shared = (build->generalFlags & kGatherSharedFirstRange) != 0;
    bool haveShared = false;
    CellRect sharedRect{};
    int16_t n = 1, k = 0;
    for (int32_t line = first; line <= last && n <= count; ++line) {
        const CellRect slice = columns ? CellRect{r.top, int16_t(line), r.bottom, int16_t(line)}
                                       : CellRect{int16_t(line), r.left, int16_t(line), r.right};
        bool ok = true;
        if (shared && !haveShared) {
            // The first line is kept back as the shared X and stored again with each series that
            // uses it.
            sharedRect = slice;
            haveShared = true;
            if (intensity)
                continue;   // the shared X takes no place in a group of its own
        } else if (shared && intensity) {
            ok = k + 1 < 5 && StoreOneRange(build, int16_t(kGatherSeriesValues + n), sharedRect)
                 && StoreOneRange(build, int16_t(kGatherSeriesValues + n + SeriesRangeOffsets[k + 1]), slice);
        } else if (shared) {
            // The shared line has already moved n on to 2, hence n - 1: the second line becomes
            // series 1.
            ok = StoreOneRange(build, int16_t(kGatherSeriesValues + n - 1), sharedRect)
                 && StoreOneRange(build, int16_t(0x1300 + n - 1), slice);
        } else {
            ok = StoreOneRange(build, int16_t(kGatherSeriesValues + n + SeriesRangeOffsets[k]), slice);
        }
        if (!ok)
            return false;
        if (++k >= perSeries) {
            k = 0;
            ++n;
        }
    }
    // The shared line was counted as a series of its own and is taken off again: 4 lines give 3
    // series.
    if (shared && !intensity && count > 0)
        --count;
    build->seriesCount = int16_t(count);
    return true;
}

// Writes item 1: the header record, followed directly by the selection's further rectangles. Text
// entries and stubs have no selection, so their bounds stay zero and no rectangles follow.
Boolean CreateHeader(GatherBuildRec* build, int16_t wholeSheet)
{
    const bool bare = build->isText || build->isStub;
    // The limit keeps rectCount, which also counts the main rectangle, within 16 bits.
    const int32_t extras = bare ? 0 : std::min<int32_t>(ExtraCount(build->extra), 4000);
    std::vector<char> bytes(sizeof(GatherHeaderRec) + size_t(extras) * sizeof(CellRect));
    GatherHeaderRec header{};
    header.seriesCount = build->seriesCount;
    header.flags = uint16_t(kGatherFlagAlways
                            | (SeriesInColumns(build->sheetFlags) ? kGatherFlagSeriesInColumns : kGatherFlagSeriesInRows)
                            | (wholeSheet ? kGatherFlagWholeSheet : 0) | (build->isText ? kGatherFlagText : 0));
    header.sheetId = build->sheetId;
    header.rectCount = int16_t(1 + extras);
    if (!bare) {
        // These are the bounds as selected, before clipping and before the labels were taken off;
        // the ranges hold the reduced ones.
        header.top = build->selection.top;
        header.left = build->selection.left;
        header.bottom = build->selection.bottom;
        header.right = build->selection.right;
    }
    std::memcpy(bytes.data(), &header, sizeof header);
    if (extras > 0)
        std::memcpy(bytes.data() + sizeof header, *build->extra, size_t(extras) * sizeof(CellRect));
    return AddItemToList(build->gatherList, bytes.data(), int32_t(bytes.size()), build->entryOffset, kGatherHeader) != 0;
}

// Sorts the main rectangle and the further ones into pieces in TempList, one per row or column.
// Single lines that follow each other on the same column (or row) join into one piece: column A
// rows 1 to 5, column A rows 8 to 9, then columns C to D give three pieces, the first with two
// ranges. On failure the handles are left for DisposePieces.
Boolean MakeTempRanges(Handle cells, const CellRect& main, Handle extra, uint32_t sheetFlags)
{
    DisposePieces();
    TempList = NewListHandle(kListKindBS);
    if (!TempList)
        return false;
    SeriesID = 1;
    const bool columns = SeriesInColumns(sheetFlags);
    int16_t openLine = -1;
    const int32_t extras = ExtraCount(extra);
    // Index -1 stands for the main rectangle, so that it goes through the same steps as the others
    // and comes first.
    for (int32_t i = -1; i < extras; ++i) {
        CellRect c = i < 0 ? main : ExtraAt(extra, i);
        c.top = std::max<int16_t>(c.top, 0);
        c.left = std::max<int16_t>(c.left, 0);
        Rect q = {c.top, c.left, c.bottom, c.right};
        if (IsEmptyRect(c) || CellLastInRect(cells, kCellTextOrNumber, &q) != 0)
            continue;
        c = {q.top, q.left, q.bottom, q.right};
        const int16_t line = columns ? c.left : c.top;
        const int32_t wide = columns ? c.right - c.left + 1 : c.bottom - c.top + 1;
        // Just the piece still open is compared. Column A, then C, then A again therefore makes
        // three pieces.
        if (wide == 1 && CurrentRange && openLine == line) {
            if (!FillRange(c))
                return false;
            continue;
        }
        if (CurrentRange && !StoreSeries())
            return false;
        if (wide == 1) {
            if (!FillRange(c))
                return false;
            // The piece stays open, because the next rectangle may continue the same line.
            openLine = line;
            continue;
        }
        openLine = -1;
        for (int32_t at = line; at < line + wide; ++at) {
            const CellRect slice = columns ? CellRect{c.top, int16_t(at), c.bottom, int16_t(at)}
                                           : CellRect{int16_t(at), c.left, int16_t(at), c.right};
            if (!FillRange(slice) || !StoreSeries())
                return false;
        }
    }
    // A single line at the end of the selection is still open here and has to be stored as the
    // last piece.
    return !CurrentRange || StoreSeries();
}

// Adds one rectangle to the open series, opening one when there is none; the two cleared bytes are
// a range list with count 0.
Boolean FillRange(const CellRect& rect)
{
    if (!CurrentRange && !(CurrentRange = NewHandleClear(2)))
        return false;
    return AppendRange(CurrentRange, {SheetID, 0, rect.top, rect.left, rect.bottom, rect.right});
}

Boolean StoreSeries()
{
    if (!CurrentRange)
        return true;
    const OSErr err = SetListItemHandle(TempList, 0, SeriesID, CurrentRange);
    // The handle is disposed of whether or not the store succeeded, so a failure leaves no open
    // series behind.
    DisposeHandle(CurrentRange);
    CurrentRange = nullptr;
    ++SeriesID;
    return err == noErr;
}

// Builds the entry from the pieces. The order matters: DisconLabels sets firstPiece, DisconData
// reads it and replaces the provisional series count, and CreateHeader writes that count.
Boolean DisconToGather(GatherBuildRec* build, int16_t wholeSheet)
{
    build->labelFlags = 0;
    if (build->chartType != kChartTypeWithoutLabels) {
        Handle first = PieceCopy(build, 1), second = PieceCopy(build, 2);
        // Row and column -1 stand for a missing piece. They are not 0, so AnalyzeSelection does
        // not take them for the sheet's first row or column.
        CellPos firstOfSecond = {-1, -1}, secondOfFirst = {-1, -1};
        if (second)
            GetCellN(second, 1, &firstOfSecond);
        if (first)
            GetCellN(first, 2, &secondOfFirst);
        // With series in columns, the second piece starts to the right of the corner and the first
        // piece goes on below it. With series in rows the two swap places, hence the swapped
        // arguments.
        if (SeriesInColumns(build->sheetFlags))
            build->labelFlags = AnalyzeSelection(build->cells, firstOfSecond, secondOfFirst);
        else
            build->labelFlags = AnalyzeSelection(build->cells, secondOfFirst, firstOfSecond);
        DeleteHandle(first);
        DeleteHandle(second);
    }
    build->seriesCount = PieceCount(build);
    build->firstPiece = 1;
    if (build->labelFlags && !DisconLabels(build))
        return false;
    if (build->seriesCount > 0 && !DisconData(build))
        return false;
    return CreateHeader(build, wholeSheet);
}

// Stores the first piece as the category labels when the labels run along it, and has the data
// start at piece 2. Labels across the pieces, which name the series, are left to DisconData.
Boolean DisconLabels(GatherBuildRec* build)
{
    const bool columns = SeriesInColumns(build->sheetFlags);
    if (build->chartType == kChartTypeTimeLine)
        build->labelFlags &= ~(columns ? kLabelsInFirstColumn : kLabelsInFirstRow);
    const int16_t across = columns ? kLabelsInFirstColumn : kLabelsInFirstRow;
    if (!(build->labelFlags & across))
        return true;
    if ((build->labelFlags & (kLabelsInFirstColumn | kLabelsInFirstRow)) == (kLabelsInFirstColumn | kLabelsInFirstRow)) {
        Handle piece = PieceCopy(build, 1);
        CellPos corner;
        if (!piece)
            return false;
        // The corner cell belongs to neither kind of label, so it comes off the piece before the
        // piece is copied as categories.
        StripCell(piece, &corner);
        const bool ok = SetListItemHandle(build->pieces, 0, 1, piece) == noErr;
        DisposeHandle(piece);
        if (!ok)
            return false;
    }
    if (!CopyRange(build, 1, kGatherCategoryLabels))
        return false;
    build->firstPiece = 2;
    return true;
}

// Deals the pieces out to series. With series names, the first cell of each piece is moved into a
// names list, which is stored after the data.
Boolean DisconData(GatherBuildRec* build)
{
    const int16_t nameFlag = SeriesInColumns(build->sheetFlags) ? kLabelsInFirstRow : kLabelsInFirstColumn;
    Handle names = (build->labelFlags & nameFlag) ? NewHandleClear(2) : Handle();
    if ((build->labelFlags & nameFlag) && !names)
        return false;
    const bool shared = (build->generalFlags & kGatherSharedFirstRange) != 0;
    const int16_t perSeries = std::max<int16_t>(build->rangesPerSeries, 1);
    const int16_t pieces = PieceCount(build);
    Handle sharedPiece = nullptr;
    int16_t n = 1, k = 0, lastN = 0;
    bool ok = true;
    for (int16_t j = build->firstPiece; ok && j <= pieces && n <= kMaxGatherSeries; ++j) {
        Handle piece = PieceCopy(build, j);
        if (!piece)
            continue;
        CellPos cell;
        // The name comes off before the shared piece is set aside, so the shared piece gives up
        // its first cell as well.
        if (names && StripCell(piece, &cell))
            ok = AppendRange(names, {build->sheetId, 0, cell.row, cell.column, cell.row, cell.column});
        if (ok && shared && !sharedPiece) {
            sharedPiece = piece;
            // Skips the disposal at the end of the loop: this piece is stored with each later
            // series and is released after the loop.
            continue;
        }
        if (ok && shared) {
            ok = StoreHandle(build, int16_t(0x1300 + n), piece) && StoreHandle(build, int16_t(kGatherSeriesValues + n), sharedPiece);
            lastN = n++;
        } else if (ok) {
            ok = StoreHandle(build, int16_t(kGatherSeriesValues + n + SeriesRangeOffsets[k]), piece);
            // Noted before n moves on, so the count includes a last group that is not full: 4
            // pieces at 3 ranges each give 2 series.
            lastN = n;
            if (++k >= perSeries) {
                k = 0;
                ++n;
            }
        }
        DisposeHandle(piece);
    }
    DeleteHandle(sharedPiece);
    if (ok && names)
        ok = StoreHandle(build, kGatherSeriesNames, names);
    DeleteHandle(names);
    build->seriesCount = lastN;
    return ok;
}

Boolean CopyRange(GatherBuildRec* build, int16_t pieceId, int16_t itemId)
{
    Handle piece = PieceCopy(build, pieceId);
    if (!piece)
        return false;
    const bool ok = StoreHandle(build, itemId, piece);
    DisposeHandle(piece);
    return ok;
}

// Finds the first or second cell of a piece; other values of n give false and leave *cell alone.
Boolean GetCellN(Handle rangeList, int16_t n, CellPos* cell)
{
    const int32_t count = RangeCount(rangeList);
    if (count == 0 || n < 1 || n > 2)
        return false;
    const GatherRangeRec r = RangeAt(rangeList, 0);
    if (n == 1) {
        *cell = {r.top, r.left};
        return true;
    }
    const bool single = r.top == r.bottom && r.left == r.right;
    // A piece may begin with a one-cell range, in which case its second cell is the start of the
    // next range. Otherwise it is the neighbour to the right in a wide range, or the one below.
    if (single && count > 1) {
        const GatherRangeRec next = RangeAt(rangeList, 1);
        *cell = {next.top, next.left};
    } else if (r.right > r.left) {
        *cell = {r.top, int16_t(r.left + 1)};
    } else {
        *cell = {int16_t(r.top + 1), r.left};
    }
    return true;
}

// Removes the first cell of a piece and reports where it was. Pieces are one line wide, so moving
// one edge by 1 takes off exactly one cell: rows 2 to 6 become 3 to 6.
Boolean StripCell(Handle rangeList, CellPos* cell)
{
    const int32_t count = RangeCount(rangeList);
    if (count == 0)
        return false;
    GatherRangeRec r = RangeAt(rangeList, 0);
    *cell = {r.top, r.left};
    if (r.top == r.bottom && r.left == r.right) {
        char* base = *rangeList + 2;
        // A one-cell range goes entirely. The later ranges are moved down before the handle
        // shrinks, as the resize cuts off the end. The list may end up with count 0.
        std::memmove(base, base + sizeof r, size_t(count - 1) * sizeof r);
        const int16_t newCount = int16_t(count - 1);
        std::memcpy(*rangeList, &newCount, sizeof newCount);
        SetHandleSize(rangeList, Size(2 + newCount * int32_t(sizeof r)));
        return true;
    }
    if (r.right > r.left)
        ++r.left;
    else
        ++r.top;
    std::memcpy(*rangeList + 2, &r, sizeof r);
    return true;
}
