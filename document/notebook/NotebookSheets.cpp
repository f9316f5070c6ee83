// NotebookSheets.cpp - making a notebook, adding, filling and removing its sheets.
//
// Growing the notebook for a sheet is the only step that moves it; AddSheet locks it while the new record
// is filled (filling allocates the record's own handles). A sheet whose handles cannot all be made is
// taken back: the notebook ends as it was, counters included.
#include "document/notebook/Notebook.h"

#include "chart/engine/ChartGlobals.h"
#include "core/CellBlock.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "document/notebook/PageSetup.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "fileio/documents/NotebookImage.h"
#include "fileio/sheetrecords/StoredCells.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/MenuBar.h"
#include "shell/Shell.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// 'STR#' 997 item 1: the untitled document name; 'STR#' 1299: sheet names (5 data sheet, 25 text sheet,
// 26 outliner, 27 slide sorter). "%d" in a name stands for its number.
constexpr int16_t kUntitledStrings = 997;
constexpr int16_t kSheetStrings = 1299;
constexpr int16_t kDataSheetName = 5;
constexpr int16_t kTextSheetName = 25;
constexpr int16_t kOutlinerName = 26;
constexpr int16_t kSorterName = 27;

constexpr int32_t kColumnWidth = 80 * 256;   // 80 points, LCS
constexpr Size kOutlineHeaderSize = 26;
constexpr Size kSorterRecordSize = 374;
constexpr Size kSorterContentSize = 4;
constexpr int16_t kJapaneseFont = 0;
constexpr uint8_t kJapaneseSize = 9;
constexpr uint8_t kTextSheetSize = 12;

// The string of a list with its "%d" replaced by number, cut to maxBytes (UTF-8, at a character boundary),
// as a length-prefixed string in out (maxBytes + 1 bytes).
void FormatName(unsigned char* out, int16_t listId, int16_t index, int32_t number, size_t maxBytes)
{
    unsigned char text[256];
    QVGetIndString(text, listId, index);
    std::string name(reinterpret_cast<const char*>(text + 1), text[0]);
    if (size_t at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(number));
    size_t length = std::min(name.size(), maxBytes);
    while (length > 0 && length < name.size() && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80)
        --length;   // never cut a character in two
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, name.data(), length);
}

int16_t RowHeight(SheetRec* sheet) { return GetFontHeight(sheet); }

// The handles of a sheet record, each disposed of when valid.
void DisposeSheetHandles(const SheetRec& sheet)
{
    // An outline's item open for editing holds its unpacked text apart from the sheet's handles.
    if (sheet.flags & (kSheetFlagText | kSheetFlagOutliner))
        DisposeOutlineEditText(sheet.extra);
    // Cells remembered as stored in the file read let that file go with them.
    QVIO::ForgetStoredCells(sheet.content);
    DeleteHandle(sheet.content);
    DeleteHandle(sheet.extra);
    DeleteHandle(sheet.titles);
}

// Fills a zeroed record of a new sheet; false when one of its handles could not be made (the handles that
// were made stay in the record for the caller to dispose of).
bool FillSheet(DocWindow window, Handle notebook, SheetRec* sheet, int16_t contentKind)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    *sheet = SheetRec{};
    sheet->id = nb->nextSheetId;
    nb->nextSheetId = static_cast<int16_t>(nb->nextSheetId + 1);
    sheet->font = IntlSmallFont();
    sheet->size = static_cast<uint8_t>(IntlSmallFontSize());
    if (Features->scriptFlag) {
        sheet->font = kJapaneseFont;
        sheet->size = kJapaneseSize;
    }
    sheet->textColor = 1;

    if (contentKind == kContentData) {
        sheet->flags = kSheetFlagSeriesInColumns;
        GetLastSheetFontStuff(notebook, 0, sheet);
        for (int32_t i = 0; i <= 256; ++i)
            sheet->colEdge[i] = i * kColumnWidth;
        sheet->rowHeight = RowHeight(sheet) * 256;
        sheet->content = NewListHandle(kListKindBX);
        if (!sheet->content || CellInit(sheet->content) != noErr || CellSetSize(sheet->content, 2, 2) != noErr)
            return false;
        sheet->extra = NewHandle(0);
        nb = NotebookHeader(notebook);
        nb->dataSheetCounter = static_cast<int16_t>(nb->dataSheetCounter + 1);
        FormatName(sheet->name, kSheetStrings, kDataSheetName, nb->dataSheetCounter, 63);
        return sheet->extra != nullptr;
    }
    if (contentKind == kContentSorter) {
        sheet->flags = kSheetFlagSorter;
        sheet->content = NewZeroHandle(kSorterContentSize);
        sheet->extra = NewZeroHandle(kSorterRecordSize);
        if (!sheet->content || !sheet->extra)
            return false;
        InitNewSorter(window, notebook, sheet->id, 1);
        FormatName(sheet->name, kSheetStrings, kSorterName, 0, 63);
        sheet->rowHeight = RowHeight(sheet) * 256;
        return true;
    }
    const bool outliner = contentKind == kContentOutliner;
    sheet->size = kTextSheetSize;
    if (!outliner)
        GetLastSheetFontStuff(notebook, 1, sheet);
    sheet->content = NewListHandle(kListKindBS);
    sheet->extra = NewZeroHandle(kOutlineHeaderSize);
    if (!sheet->content || !sheet->extra)
        return false;
    sheet->rowHeight = RowHeight(sheet) * 256;
    if (outliner) {
        sheet->flags = kSheetFlagOutliner;
        FormatName(sheet->name, kSheetStrings, kOutlinerName, 0, 63);
    } else {
        sheet->flags = kSheetFlagText;
        nb = NotebookHeader(notebook);
        nb->textSheetCounter = static_cast<int16_t>(nb->textSheetCounter + 1);
        FormatName(sheet->name, kSheetStrings, kTextSheetName, nb->textSheetCounter, 63);
    }
    InitOutline(window, notebook, sheet);
    return true;
}

}   // namespace

void DisposeNotebookParts(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    for (Handle h : {nb->importLinks, nb->gatherList, nb->chartList, nb->calcList, nb->links, nb->drawings,
                     nb->printHeader})
        DeleteHandle(h);
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        DisposeSheetHandles(*sheet);
}

void InitSheet(DocWindow window, Handle notebook, SheetRec* sheet, int16_t contentKind)
{
    FillSheet(window, notebook, sheet, contentKind);
}

int16_t AddSheet(DocWindow window, Handle notebook, int16_t contentKind)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || nb->sheetCount < 0 || nb->sheetCount == INT16_MAX || nb->nextSheetId == INT16_MAX)
        return -1;
    const int16_t index = nb->sheetCount;
    const Size oldSize = GetHandleSize(notebook);
    if (oldSize != Size(sizeof(NoteBookRec) + sizeof(SheetRec) * index))
        return -1;   // a count that does not match the records held: never write beyond them
    // What a taken-back sheet restores.
    const int16_t nextSheetId = nb->nextSheetId;
    const int16_t dataCounter = nb->dataSheetCounter;
    const int16_t textCounter = nb->textSheetCounter;

    SetHandleSize(notebook, oldSize + Size(sizeof(SheetRec)));
    if (MemError() != noErr)
        return -1;
    SignedByte lock = HGetState(notebook);
    HLock(notebook);
    nb = NotebookHeader(notebook);
    nb->sheetCount = nb->sheetCount2 = static_cast<int16_t>(index + 1);
    SheetRec* sheet = NotebookSheetAt(notebook, index);
    const bool filled = FillSheet(window, notebook, sheet, contentKind);
    const int16_t id = sheet->id;
    if (!filled) {
        DisposeSheetHandles(*sheet);
        nb = NotebookHeader(notebook);
        nb->sheetCount = nb->sheetCount2 = index;
        nb->nextSheetId = nextSheetId;
        nb->dataSheetCounter = dataCounter;
        nb->textSheetCounter = textCounter;
        HSetState(notebook, lock);
        SetHandleSize(notebook, oldSize);
        return -1;
    }
    SetIndexTable(notebook);
    HSetState(notebook, lock);
    return id;
}

int16_t NewNoteBook(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    Handle notebook = NewHandleClear(sizeof(NoteBookRec));
    if (!notebook)
        return 0;
    if (state)
        (**state).classData = notebook;
    HLock(notebook);

    unsigned char name[sizeof(Str255)] = {};
    int16_t untitled = 1;
    if (GlobalDocList) {
        untitled = static_cast<int16_t>((*GlobalDocList)->untitledCount + 1);
        (*GlobalDocList)->untitledCount = untitled;
    }
    FormatName(name, kUntitledStrings, 1, untitled, 31);
    NoteBookRec* nb = NotebookHeader(notebook);
    std::memcpy(nb->docName, name, name[0] + 1u);
    std::memcpy(nb->title, name, name[0] + 1u);
    if (window)
        QVIntlSetWTitle(window, nb->title);

    Handle lists[] = {NewListHandle(kListKindBS), NewListHandle(kListKindBS), InitChList(),
                      NewListHandle(kListKindBS), NewListHandle(kListKindBS), NewHandle(0)};
    nb = NotebookHeader(notebook);
    nb->options = 0;
    nb->sheetCount2 = nb->sheetCount = 0;
    nb->nextSheetId = 1;
    nb->currentSheetId = -1;
    nb->currentSheetIndex = 0;
    nb->importLinks = lists[0];
    nb->gatherList = lists[1];
    nb->chartList = lists[2];
    nb->calcList = lists[3];
    nb->links = lists[4];
    nb->drawings = lists[5];
    InitIndexTable(notebook, -1);
    InitDefaultPageStuff(window, notebook);
    nb = NotebookHeader(notebook);
    if (state) {
        (**state).printSettings = nb->dataPrintSettings;
        (**state).pageFormat = nb->dataPageFormat;
    }
    HUnlock(notebook);

    bool made = std::all_of(std::begin(lists), std::end(lists), [](Handle h) { return h != nullptr; })
                && nb->printHeader != nullptr;
    int16_t data = made ? AddSheet(window, notebook, kContentData) : int16_t(-1);
    made = data > 0 && GetAnOutliner(window, notebook) > 0;
    int16_t sorter = made ? AddSheet(window, notebook, kContentSorter) : int16_t(-1);
    if (sorter <= 0) {
        DisposeNotebookParts(notebook);
        DisposeHandle(notebook);
        if (state)
            (**state).classData = nullptr;
        return 0;
    }
    nb = NotebookHeader(notebook);
    nb->sorterId = sorter;
    nb->backgroundId = -1;
    nb->customColors = nullptr;
    nb->spotColors = nullptr;
    nb->pdfData = nullptr;
    SetCurrentSheet(window, notebook, data);
    return 1;
}

void CalcPadSize(const SheetRec* sheet, LargePointRec* size)
{
    size->h = sheet->colEdge[255];
    // Rows taller than about 260 points make a pad deeper than a coordinate holds: it stops at the largest.
    size->v = int32_t(std::min<int64_t>(int64_t(sheet->rowHeight) * 32000, INT32_MAX));
}

int16_t DeleteTextOrData(int16_t id)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || nb->sheetCount <= 2)
        return 0;
    const int16_t index = SheetToIndex(notebook, id);
    if (index < 0)
        return 0;
    const int16_t held = static_cast<int16_t>((GetHandleSize(notebook) - Size(sizeof(NoteBookRec))) / Size(sizeof(SheetRec)));
    const int16_t count = std::min(nb->sheetCount, held);
    if (id < kIndexTableSize)
        nb->sheetIndex[id] = kNoIndex;
    DisposeSheetHandles(*NotebookSheetAt(notebook, index));
    nb = NotebookHeader(notebook);
    if (nb->currentSheetIndex > index)
        nb->currentSheetIndex = static_cast<int16_t>(nb->currentSheetIndex - 1);
    SheetRec* sheets = NotebookSheetAt(notebook, 0);
    std::memmove(sheets + index, sheets + index + 1, sizeof(SheetRec) * size_t(count - index - 1));
    nb->sheetCount = nb->sheetCount2 = static_cast<int16_t>(count - 1);
    SetHandleSize(notebook, Size(sizeof(NoteBookRec) + sizeof(SheetRec) * (count - 1)));   // shrinks: cannot fail
    SetIndexTable(notebook);
    return 1;
}

int16_t NewOrEmptySheet(DocWindow window, int32_t, int32_t)
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
        if (sheet->flags & kSheetFlagsNotData || !IsValidHdl(sheet->content))
            continue;
        Rect all = {0, 0, 32000, 32000};
        if (CellLastInRect(sheet->content, 0xF8, &all) != 0)
            return sheet->id;
    }
    return AddSheet(window, notebook, kContentData);
}
