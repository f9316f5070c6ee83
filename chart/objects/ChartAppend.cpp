// ChartAppend.cpp - revising a chart's data (see the header).
#include "chart/objects/ChartAppend.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Gather.h"
#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "core/SparseList.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/Alerts.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Shows a chart's recorded cells on its sheet, gathers the chart again from a changed selection,
// and writes a sheet out as text. The recorded selection is an item in the notebook's gather list
// under the negated chart id: a header with the main rectangle, then the further ones. AppendData
// puts that selection, or the cells behind the selected parts, on the sheet and sets the append
// state below; UpdateOld later replaces the item from the sheet's selection and rebuilds the
// chart, with a copy of the list to fall back on. SaveOriginalSelection and
// RestoreOriginalSelection work as a pair around a temporary swap. ExportToText is separate: it
// writes a scratch file and then gives it the final name.
int16_t AppendingData = 0;
int16_t AppendingChartID = -1;
DocWindow AppendingWP = 0;
int16_t AppendingNew = 0;
int16_t AppendingType = 0;
SheetRef AppendingSheetToken = kNoSheet;
uint8_t DataWindowDirty = 0;

namespace {

constexpr int16_t kChartErrorKind = 11;
// Size of one rectangle both in the handles and behind the gather header. Whole CellRect arrays
// are copied by this figure, so CellRect must stay exactly this large.
constexpr int32_t kRectBytes = 8;
constexpr uint32_t kElemFlagChartData = 0x10000000;   // a part element that carries chart data

bool IsTextChart(int16_t chartType) { return chartType == kChartTypeOrg || chartType == kChartTypeBullet; }

// The gather header of the chart in the list and its further rectangles (as many as the item holds).
bool ReadRecordedSelection(Handle gathers, int16_t chartId, GatherHeaderRec* header, std::vector<CellRect>* further)
{
    // Gathers are filed under the negated id, so chart 12 has item -12. An offset of 0 means the
    // list has no such item.
    const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-chartId)) : 0;
    if (!entry)
        return false;
    const int32_t size = GetItemSize(gathers, entry, kGatherHeader);
    // The header is copied whole further down, so an item shorter than it counts as no selection.
    if (size < int32_t(sizeof *header))
        return false;
    std::vector<char> bytes(size_t(size), 0);
    if (GetListItem(gathers, entry, kGatherHeader, bytes.data(), size) != noErr)
        return false;
    std::memcpy(header, bytes.data(), sizeof *header);
    // rectCount includes the main rectangle, which sits in the header, hence the -1. The count is
    // held to what the item's bytes really contain: with 20 bytes after the header and a rectCount
    // of 5, four are asked for, 20 / 8 gives 2, and two are read. A rectCount of 0 gives -1, which
    // is raised to 0.
    const int32_t held = (size - int32_t(sizeof *header)) / kRectBytes;
    const int32_t count = std::clamp<int32_t>(header->rectCount - 1, 0, held);
    further->resize(size_t(count));
    if (count)
        std::memcpy(further->data(), bytes.data() + sizeof *header, size_t(count) * kRectBytes);
    return true;
}

// The caller owns the result. An empty list still asks for a handle, of length 0, while a failed
// allocation gives null.
Handle RectsHandle(const std::vector<CellRect>& rects)
{
    Handle h = NewHandle(int32_t(rects.size()) * kRectBytes);
    if (h && !rects.empty())
        std::memcpy(*h, rects.data(), rects.size() * kRectBytes);
    return h;
}

// Puts a selection on the sheet: the main rectangle, a new further-rectangles handle and the main
// rectangle's top-left as the current cell; the handle that was there is disposed of.
void PutSelection(SheetRec* sheet, const CellRect& main, const std::vector<CellRect>& further)
{
    // When this allocation fails the sheet ends up with a null extra handle, so just the main
    // rectangle stays selected.
    Handle extra = RectsHandle(further);
    DeleteHandle(sheet->extra);
    sheet->extra = extra;
    sheet->selection = main;
    sheet->currentCell = CellPos{main.top, main.left};
}

// Go To Chart Data: the rectangles of the selected parts, reduced to one rectangle when they tile their
// bounding box exactly (one rectangle per cell), with repeats dropped once.
std::vector<CellRect> ReduceRects(std::vector<CellRect> rects)
{
    // Allows one round of dropping repeats: test, drop, test again, stop.
    bool deduplicated = false;
    while (rects.size() >= 2) {
        CellRect box = rects[0];
        for (const CellRect& r : rects) {
            box.top = std::min(box.top, r.top);
            box.left = std::min(box.left, r.left);
            box.bottom = std::max(box.bottom, r.bottom);
            box.right = std::max(box.right, r.right);
        }
        // Both edges are inclusive, hence the + 1, and the product is taken in 64 bits so that a
        // large box cannot overflow. Three cells in rows 2 to 4 of column 3 give a box of 3 x 1 =
        // 3, which equals the number of rectangles, so the box is returned. With one of them
        // repeated there are 4 against 3; the repeat is dropped and the second round matches.
        const int64_t cells = int64_t(box.bottom - box.top + 1) * int64_t(box.right - box.left + 1);
        if (int64_t(rects.size()) == cells)
            return {box};
        if (deduplicated)
            break;
        deduplicated = true;
        std::vector<CellRect> kept;
        // Of equal rectangles the last one is kept, so {A, B, A} becomes {B, A}. The order matters
        // to AppendData, which makes the first rectangle the main selection.
        for (size_t i = 0; i < rects.size(); ++i) {
            bool later = false;
            for (size_t j = i + 1; j < rects.size() && !later; ++j)
                later = std::memcmp(&rects[i], &rects[j], sizeof(CellRect)) == 0;
            if (!later)
                kept.push_back(rects[i]);
        }
        // When nothing was dropped, another round would compare the same numbers again.
        if (kept.size() == rects.size() || kept.empty())
            break;
        rects = std::move(kept);
    }
    return rects;
}

// Walks one table and calls itself for groups, adding to rects as it goes. The shared nest decides
// whether a table may be entered; Leave is called just for tables that were entered, so the two
// stay paired at each level.
void CollectFrom(ElementTableHandle parts, int16_t chartId, int16_t chartType, Handle rects, NestedTables* nest)
{
    if (nest->Enter(parts) != noErr)
        return;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec e = *ElementAt(parts, i);
        // A chart lying among the parts is passed over with everything in it, since its series and
        // categories would be looked up under the wrong chart id.
        if (IsItAChart(e.type))
            return;
        if ((e.flags & kElemFlagGroupTable) && HoldsSubTable(e.flags) && IsElementTable(e.subTable))
            CollectFrom(ElementTableHandle(e.subTable), chartId, chartType, rects, nest);
        // Both flags are needed: a selected part that carries no chart data has no cells behind
        // it. A group element is tested here as well, after its members were walked.
        if ((e.flags & kElemFlagSelected) && (e.flags & kElemFlagChartData))
            GetRangeRectForSeriesAndCategory(chartId, chartType, e.series, e.category, rects);
    });
    nest->Leave();
}

}  // namespace

void SaveOriginalSelection(Handle gatherList, int16_t chartId, SavedSelection* saved)
{
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet || !saved)
        return;
    // Filled in before the gather is looked up, so saved is valid even when the chart has no
    // recorded selection and the sheet stays as it was. RestoreOriginalSelection can then be
    // called in either case.
    saved->rect = sheet->selection;
    saved->extra = sheet->extra;
    saved->current = sheet->currentCell;
    GatherHeaderRec header{};
    std::vector<CellRect> further;
    if (!ReadRecordedSelection(gatherList, chartId, &header, &further))
        return;
    sheet = CurrentSheet(GetCurrentNoteBook());
    Handle extra = RectsHandle(further);
    sheet->extra = extra;   // the kept handle goes back with RestoreOriginalSelection
    sheet->selection = CellRect{header.top, header.left, header.bottom, header.right};
    sheet->currentCell = CellPos{header.top, header.left};
}

// Works on whatever sheet is current now, and saved does not say which sheet it came from. The
// same sheet must therefore be current as in SaveOriginalSelection, or one sheet's handle ends up
// on another.
void RestoreOriginalSelection(const SavedSelection* saved)
{
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet || !saved)
        return;
    // The two are equal when no recorded selection was put on the sheet; disposing then would free
    // the very handle that goes back on the next line.
    if (sheet->extra != saved->extra)
        DeleteHandle(sheet->extra);
    sheet->extra = saved->extra;
    sheet->selection = saved->rect;
    sheet->currentCell = saved->current;
}

void CollectDataRects(DocWindow, ElementTableHandle parts, int16_t chartId, int16_t chartType, Handle rects)
{
    if (!IsElementTable(parts) || !rects)
        return;
    NestedTables nest;
    CollectFrom(parts, chartId, chartType, rects, &nest);
}

int16_t AppendData(int16_t chartId, DocWindow window, int16_t newData, Handle rects, int16_t openWindow)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    // The sheet to show when the gather's header cannot be read.
    int16_t sheetToShow = nb->lastDataSheetId;
    auto stuff = std::make_unique<ChartStuffRec>();
    if (SetFormatGlobals(chartId) != noErr || !GetChartStuff(stuff.get(), chartId))
        return 0;
    const int16_t chartType = stuff->general.chartType;
    const bool text = IsTextChart(chartType);
    AppendingType = newData ? 2 : 1;
    Handle gathers = GetGatherList();
    const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-chartId)) : 0;
    if (!entry)
        return 0;
    AppendingData = 1;
    AppendingChartID = chartId;
    AppendingWP = window;
    AppendingNew = newData;
    // The view is noted before the sheet switch below, so that it can be brought back once the
    // selection has been set.
    GetFrontSheet(window, &AppendingSheetToken);

    GatherHeaderRec header{};
    std::vector<CellRect> further;
    bool selectionSet = false;
    // An item of 4 bytes or less is not read as a selection; the notebook's last data sheet is
    // shown then and no selection changes.
    if (GetItemSize(gathers, entry, kGatherHeader) > 4 && ReadRecordedSelection(gathers, chartId, &header, &further)) {
        sheetToShow = header.sheetId;
        // The chart's sheet has to be in front first, because the code below changes whatever
        // sheet CurrentSheet returns.
        SetFrontSheet(window, notebook, SheetRef{sheetToShow, text ? kSheetText : kSheetData});
        const SheetRec* shown = CurrentSheet(notebook);
        // Goes on only if the switch really reached the recorded sheet; otherwise the selection
        // would land on some other sheet. Text charts have no cell rectangles to select.
        if (shown && shown->id == sheetToShow && !text) {
            std::vector<CellRect> chosen;
            if (rects && !openWindow) {
                ChartDataRec data{};
                const bool known = GetChartData(chartId, &data) || FindChartInfo(chartId, data.drawingId, &data);
                const ElementRec* chart = known ? FindChartElement(ElementTableHandle(data.elementTable),
                                                                 int16_t(data.elementIndex), chartId)
                                              : nullptr;
                if (chart && HoldsSubTable(chart->flags))
                    CollectDataRects(window, ElementTableHandle(chart->subTable), chartId, chartType, rects);
                // The whole handle is read, so rectangles the caller had already put in it count
                // as chosen too.
                const int32_t n = GetHandleSize(rects) / kRectBytes;
                std::vector<CellRect> got(size_t(std::max<int32_t>(n, 0)));
                if (n > 0)
                    std::memcpy(got.data(), *rects, size_t(n) * kRectBytes);
                chosen = ReduceRects(std::move(got));
            }
            SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
            if (sheet) {
                // The parts' cells win when there are any: the first rectangle becomes the main
                // selection and the rest the further ones. Without any, the complete recorded
                // selection is shown.
                if (!chosen.empty())
                    PutSelection(sheet, chosen[0], std::vector<CellRect>(chosen.begin() + 1, chosen.end()));
                else
                    PutSelection(sheet, CellRect{header.top, header.left, header.bottom, header.right}, further);
                selectionSet = true;
                sheet = CurrentSheet(GetCurrentNoteBook());
                const CellPos at = sheet->currentCell;
                // Scrolls the current cell to the top left: row 10 with a row height of 16 gives
                // 160. The column offset is the edge stored for the column before it, so column 0
                // has none and gives 0, and the upper limit keeps the index at 255 or below.
                const int32_t v = int32_t(at.row) * sheet->rowHeight;
                const int32_t h = at.column > 0 && at.column <= 256 ? sheet->colEdge[at.column - 1] : 0;
                sheet->scrollV = v;
                sheet->scrollH = h;
                // The window state holds its own origin, which has to agree with the sheet's
                // scroll position.
                if (WStateHandle state = GetWindowState(window)) {
                    (**state).originV = v;
                    (**state).originH = h;
                }
                DataWindowDirty = 1;
            }
        }
    }
    SetFrontSheet(window, notebook, AppendingSheetToken);
    DisplaySheet(window, sheetToShow, text ? kSheetText : kSheetData);
    (void)selectionSet;
    if (openWindow)
        return AppDataWindClass(kMsgNew, window, nullptr);
    return 0;
}

// Swaps the chart's gather for one made from the current selection and then rebuilds the parts.
// Until the rebuild has succeeded, a full copy of the gather list is kept, and each failure after
// that copy was made goes through fail.
int16_t UpdateOld(int16_t chartId, int16_t wholeSheet, int16_t axisLabels)
{
    const int16_t keptAppending = AppendingChartID;
    MakeChartFormatDirty(chartId);
    if (SetFormatGlobals(chartId) != noErr)
        return 0;
    // theGeneral is a global that the calls in between may load for something else, so this
    // chart's record is kept here and written back just before the gather.
    const GeneralRec general = theGeneral;
    Handle gathers = GetGatherList();
    Handle copy = gathers;
    // HandToHand replaces the handle it is given with a duplicate, which is why copy starts out
    // equal to gathers.
    if (!gathers || HandToHand(&copy) != noErr || !copy)
        return 0;
    // Puts the entire old list back, which also undoes changes made to other charts' gathers. The
    // gathers handle is gone afterwards, so callers must return at once. AppendingData is left
    // alone, so an append in progress goes on after a failure.
    auto fail = [&] {
        if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook())) {
            DisposeHandle(nb->gatherList);
            nb->gatherList = copy;
        }
        AppendingChartID = keptAppending;
        theChartID = -1;
        return int16_t(0);
    };
    if (ClearListItem(gathers, 0, int16_t(-chartId)) != noErr)
        return fail();
    theGeneral = general;
    const int16_t status = SelectToGather(chartId, general.chartType, wholeSheet);
    if (status != kGatherOK) {
        ShowError(kChartErrorKind, status);
        return fail();
    }
    int16_t target = chartId;
    ChartDataRec data{};
    // A chart that belongs to a multi-chart is rebuilt through its owner: if chart 7 has owner 3,
    // then 3 is marked dirty and becomes the target. An owner id of 0 leaves the chart itself as
    // the target.
    if (GetChartData(chartId, &data) && (data.ownerChartId != 0 || (data.generalFlags & kGeneralFlagMultiChart))) {
        UpdateMultiGathers(data.ownerChartId, chartId);
        if (data.ownerChartId != 0) {
            target = data.ownerChartId;
            MakeChartFormatDirty(target);
        }
    }
    // Set for the length of the rebuild, since a value other than -1 allows a placeholder chart to
    // be touched; both ways out put the earlier value back.
    AppendingChartID = target;
    SetChartDirty(target);
    if (!UpdateOne(DocWindow(), target, axisLabels))
        return fail();
    DisposeHandle(copy);
    AppendingData = 0;
    AppendingChartID = keptAppending;
    return 1;
}

// ---- Text export ---------------------------------------------------------------------------------------

namespace {

constexpr int16_t kFileErrorKind = 5;   // alert context of a file that could not be written
constexpr OSType kTextFileType = FOUR_CHAR_CODE("TEXT");
constexpr OSType kTextFileCreator = FOUR_CHAR_CODE("VAZ7");

// The record's file name as length-prefixed UTF-8: its Unicode name when it has one (a long name the
// FSSpec holds only in short form), else the FSSpec's.
bool FinalName(const FileParamRec& file, Str255 name)
{
    UniCharCount length = 0;
    // The length test comes first, so a name that fills all 255 places without a terminator is not
    // read past that point.
    while (length < 255 && file.unicodeName[length] != 0)
        ++length;
    if (length == 0) {
        std::memcpy(name, file.spec.name, size_t(file.spec.name[0]) + 1);
        return name[0] != 0;
    }
    CFStringRef s = CFStringCreateWithCharacters(nullptr, file.unicodeName, CFIndex(length));
    // 255 UTF-16 units need at most 3 bytes each in UTF-8, 765 in all, so the buffer has room.
    char utf8[1024] = {};
    const bool ok = s && CFStringGetCString(s, utf8, sizeof utf8, kCFStringEncodingUTF8);
    if (s)
        CFRelease(s);
    const size_t n = std::strlen(utf8);
    // A name can fit as Unicode and still be too long here: 100 characters of 3 bytes make 300. It
    // is refused and not cut, because the length byte ends at 255.
    if (!ok || n == 0 || n > 255)
        return false;
    name[0] = uint8_t(n);
    std::memcpy(name + 1, utf8, n);
    return true;
}

void PascalName(const char* text, Str255 name)
{
    const size_t n = std::min<size_t>(std::strlen(text), 255);
    name[0] = uint8_t(n);
    std::memcpy(name + 1, text, n);
}

// A new empty file, hidden, in the folder of spec: the one the text is written into.
OSErr MakeScratchBeside(const FSSpec& target, FSSpec* scratch, Str255 scratchName)
{
    // Keeps names apart when several are made within the same tick.
    static uint32_t serial = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char text[64];
        std::snprintf(text, sizeof text, ".corvantine-export-%u-%u", unsigned(TickCount()), unsigned(++serial));
        PascalName(text, scratchName);
        // For a free name FSMakeFSSpec answers fnfErr and still fills in the spec, which is what
        // FSpCreate needs.
        OSErr err = FSMakeFSSpec(target.vRefNum, target.parID, scratchName, scratch);
        if (err == noErr)
            continue;   // taken
        if (err != fnfErr)
            return err;
        err = FSpCreate(scratch, kTextFileCreator, kTextFileType, 0);
        // dupFNErr means the name was taken between the look-up and the creation, so the next one
        // is tried. Success leaves here too.
        if (err != dupFNErr)
            return err;
    }
    return dupFNErr;
}

// The written file takes the target's name. An existing file is moved aside first and comes back when the
// rename fails, so the target is at every moment the old file or the whole new one.
OSErr ReplaceWith(const FSSpec& scratch, const FSSpec& folder, ConstStr255Param name, FSSpec* result)
{
    FSSpec existing{};
    OSErr err = FSMakeFSSpec(folder.vRefNum, folder.parID, name, &existing);
    // Three outcomes: the name is free and one rename is enough, a file is there and has to be
    // moved first, or the look-up failed and its error is returned with nothing touched.
    if (err == fnfErr) {
        err = FSpRename(&scratch, name);
    } else if (err == noErr) {
        FInfo info{};
        if (FSpGetFInfo(&existing, &info) != noErr)
            return dupFNErr;   // a folder has the name: it is never replaced
        Str255 asideName;
        FSSpec aside{};
        err = MakeScratchBeside(folder, &aside, asideName);
        if (err == noErr)
            err = FSpDelete(&aside);   // only the name was wanted
        if (err == noErr)
            err = FSpRename(&existing, asideName);
        if (err == noErr) {
            err = FSpRename(&scratch, name);
            // Renaming does not update the spec passed in, so the file moved aside is looked up
            // again under its new name. The look-up leaves err alone, which still tells whether
            // the second rename worked.
            FSSpec moved{};
            if (FSMakeFSSpec(folder.vRefNum, folder.parID, asideName, &moved) == noErr) {
                if (err == noErr)
                    FSpDelete(&moved);
                else
                    FSpRename(&moved, name);
            }
        }
    }
    if (err == noErr)
        err = FSMakeFSSpec(folder.vRefNum, folder.parID, name, result);
    return err;
}

}  // namespace

int16_t ExportToText(DocWindow window, FileParamRec* file)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!file || !sheet)
        return paramErr;
    file->fileType = kTextFileType;
    file->fileCreator = kTextFileCreator;
    // A sheet that is not a data sheet gives no cells here, and the export then writes an empty
    // file.
    const Handle cells = (sheet->flags & kSheetFlagsNotData) ? Handle() : sheet->content;
    Str255 name;
    if (!FinalName(*file, name)) {
        ShowError(kFileErrorKind, bdNamErr);
        return bdNamErr;
    }
    FileParamRec scratch{};
    Str255 scratchName;
    OSErr err = MakeScratchBeside(file->spec, &scratch.spec, scratchName);
    // True while a scratch file exists that has to be deleted at the end; cleared once the file
    // has taken its final name.
    bool made = err == noErr;
    if (err == noErr) {
        scratch.quiet = 1;   // one alert below says what went wrong
        scratch.fileFlags = kFileNoByteOrder;   // plain text, closed with FSClose below
        scratch.fileType = kTextFileType;
        scratch.fileCreator = kTextFileCreator;
        if (!FileClass(kMsgOpenFile, 0, &scratch)) {
            // The open can fail without an error having been recorded; ioErr makes sure the
            // failure is not taken for success.
            err = LastFileError ? LastFileError : OSErr(ioErr);
        } else {
            if (cells)
                err = CellToFile(cells, scratch.refNum);
            // The file is closed even after a failed write. A close error counts too, since late
            // data may fail to reach the disk then, but the first error is the one reported.
            const OSErr closed = FSClose(scratch.refNum);
            if (err == noErr)
                err = closed;
        }
    }
    if (err == noErr) {
        FSSpec written{};
        err = ReplaceWith(scratch.spec, file->spec, name, &written);
        if (err == noErr) {
            made = false;
            file->spec = written;
        }
    }
    if (made)
        FSpDelete(&scratch.spec);
    if (err != noErr) {
        ShowError(kFileErrorKind, err);
        return err;
    }
    return 1;
}
