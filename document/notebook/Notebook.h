// Notebook.h - a document's notebook: the notebook, sheet and drawing records, making and removing sheets
// and drawing records, the id-to-record lookups, and the front sheet of a document window.
//
// | function / record                                  | status      | built by                          |
// |----------------------------------------------------|-------------|-----------------------------------|
// | NoteBookRec, SheetRec, DrawRec, SheetRef, kinds     | built       |                                   |
// | NotebookHeader, NotebookSheetAt, NotebookDrawingAt  | built       |                                   |
// | NewNoteBook, AddSheet, InitSheet, CalcPadSize       | built       |                                   |
// | DeleteTextOrData, NewOrEmptySheet, SetCurrentSheet  | built       |                                   |
// | GetSheetIndex, SheetToIndex, SheetToPtr, SheetToData| built       |                                   |
// | CurrentSheet, SaveCurrentSheet, FirstSheet          | built       |                                   |
// | NextDataOrTextSheet, NextSheet, FindDataSheetByName | built       |                                   |
// | GetOutlinerIndex, GetOutlinerID, GetSorterID        | built       |                                   |
// | SetIndexTable, GetFirstDrawing, GetOpenDrawing      | built       |                                   |
// | InstallDrawWindow, IDtoDrawHandle, IDtoPDrawHandle  | built       |                                   |
// | GetPageIndex, RemoveDrawWindow                      | built       |                                   |
// | WindowToWindowID, WindowIDToWindow                  | built       |                                   |
// | GetFrontSheet, SetFrontSheet                        | built       |                                   |
// | DataWindClass                                       | built (sheetwindow/DataWindow.cpp)|                                   |
//
// A notebook is one handle: the 1908-byte NoteBookRec header, then sheetCount SheetRecs; its drawing
// records are a second handle (`drawings`). Every lookup here reads only what the handles hold: a count
// larger than its handle is cut to the records that fit, so a damaged notebook answers "none" rather than
// reading past its end, and an id is looked up in a 592-entry index table only when it lies inside it.
// Sheets and drawing records are addressed by their index (from 0); a pointer into either handle is valid
// until the handle moves. Sheet ids (nextSheetId) and drawing ids (lastDrawingId) only grow while the
// notebook is open; a failed growth leaves the notebook as it was.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/printing/Printing.h"

#include <cstddef>

// The kind of view a SheetRef names. Kinds 0, 1 and 5 are drawings (identified by drawing id), the
// others sheets (identified by sheet id).
enum : int16_t {
    kSheetDrawing = 0,
    kSheetBackground = 1,
    kSheetData = 2,
    kSheetText = 3,
    kSheetSorter = 4,
    kSheetTemplate = 5,
    kSheetOutliner = 6,
};

#pragma pack(push, 2)
// A view of a document window: 16-bit id, then 16-bit kind; (-1, -1) names none.
struct SheetRef {
    int16_t id;
    int16_t kind;
};
static_assert(sizeof(SheetRef) == 4);
#pragma pack(pop)

constexpr SheetRef kNoSheet = {-1, -1};

// The value a drawing record holds in its handle fields for a drawing that has no window (odd: no window
// and no handle has it).
constexpr uint32_t kNoWindowMarker = 0x50FF8001;

// SheetRec flags.
constexpr uint32_t kSheetFlagPendingEdit = 0x01;       // the edit field holds typing not yet in the cell
constexpr uint32_t kSheetFlagText = 0x02;
constexpr uint32_t kSheetFlagOutlinerUse = 0x08;
constexpr uint32_t kSheetFlagSorter = 0x10;
constexpr uint32_t kSheetFlagOutliner = 0x20;
constexpr uint32_t kSheetFlagSeriesInColumns = 0x40;
constexpr uint32_t kSheetFlagsNotData = kSheetFlagText | kSheetFlagSorter | kSheetFlagOutliner;   // none of these: data

constexpr int16_t kIndexTableSize = 592;   // entries of each id-to-index table; 0xFF: none
constexpr uint8_t kNoIndex = 0xFF;

#pragma pack(push, 2)
struct CellPos {
    int16_t row;
    int16_t column;
};

struct CellRect {
    int16_t top, left, bottom, right;
};

// The drawing page set-up of a notebook (20 bytes).
struct PageSetupRec {
    uint8_t reserved1[2];
    uint16_t pageOptions;    // 0x4: print header and footer
    int16_t reserved2[2];
    int32_t pageHeight;      // LCS
    int32_t pageWidth;
    uint32_t pageScale;      // numerator << 16 | denominator
};
static_assert(sizeof(PageSetupRec) == 20);

struct NoteBookRec {
    Str31 docName;
    uint32_t options;
    Rect reservedRect;
    SheetRef lastDrawingMade;     // the chart target
    Handle colorTable;            // built at run time from colorList
    Handle gatherList;
    Handle chartList;
    uint32_t reservedWord;
    Handle calcList;
    int16_t lastDrawingId;        // last drawing id issued
    int16_t drawingCount;         // DrawRecs in `drawings`
    uint8_t reserved1[58];
    uint32_t docStamp[2];         // creation date-time, tick count then
    int16_t dataSheetCounter;
    int16_t textSheetCounter;
    int16_t pageCounter;
    int16_t templateCounter;
    int16_t backgroundCounter;
    int16_t lastPageId;
    int16_t outlinerId;
    int16_t sorterId;             // 0 or less: none yet
    Handle drawPrintRecord;
    Handle dataPrintRecord;
    Handle legacyPrint[3];
    int16_t lastDataSheetId;
    int16_t lastTemplateId;
    PageSetupRec pageSetup;
    int16_t backgroundId;         // -1 none
    int16_t lastChartId;
    Handle movies;
    Handle splitInfo;
    int16_t indexTableSize;       // 592
    int16_t sheetIndexOffset;     // 618
    int16_t drawIndexOffset;      // 1210
    SheetRef chartState;          // the front view recorded while a chart is built in a prepared pane
    Handle infoList;
    uint8_t reserved2[20];
    int16_t reserved3;
    uint8_t reserved4[72];
    uint32_t reserved5[2];
    Str255 title;
    Handle importLinks;
    Handle customColors;          // extended colour data, 32 values of 8 bytes
    Handle spotColors;            // 32 spot colour records of 82 bytes
    Handle pdfData;
    Handle printHeader;
    PMPrintSettings dataPrintSettings;   // the notebook's references (stored in common files)
    PMPageFormat dataPageFormat;
    PMPrintSettings drawPrintSettings;
    PMPageFormat drawPageFormat;
    uint8_t sheetIndex[kIndexTableSize];   // sheet id -> SheetRec index
    uint8_t drawIndex[kIndexTableSize];    // drawing id -> DrawRec index
    uint8_t reserved6[10];
    int16_t chartIdCounter;       // last chart id issued
    uint32_t drawState;
    uint32_t reserved7;
    Handle colorList;
    uint32_t reserved8[2];
    Handle fontList;
    int16_t sheetCount2;          // kept equal to sheetCount
    int16_t sheetCount;           // SheetRecs after the header
    int16_t nextSheetId;
    int16_t currentSheetId;       // -1 before the first is chosen
    int16_t currentSheetIndex;
    Handle links;
    uint32_t reserved9[2];
    Handle drawings;              // drawingCount DrawRecs
    Handle sheetViewState;        // the WStateRec all sheets share
    uint8_t winDrawPageFormat[20];
    uint8_t winDataPageFormat[20];
};
static_assert(sizeof(NoteBookRec) == 1908);
static_assert(offsetof(NoteBookRec, lastDrawingMade) == 44);
static_assert(offsetof(NoteBookRec, calcList) == 64);
static_assert(offsetof(NoteBookRec, drawingCount) == 70);
static_assert(offsetof(NoteBookRec, chartState) == 216);
static_assert(offsetof(NoteBookRec, sheetIndex) == 618);
static_assert(offsetof(NoteBookRec, drawIndex) == 1210);
static_assert(offsetof(NoteBookRec, chartIdCounter) == 1812);
static_assert(offsetof(NoteBookRec, colorList) == 1822);
static_assert(offsetof(NoteBookRec, fontList) == 1834);
static_assert(offsetof(NoteBookRec, sheetCount2) == 1838);
static_assert(offsetof(NoteBookRec, links) == 1848);
static_assert(offsetof(NoteBookRec, drawings) == 1860);
static_assert(offsetof(NoteBookRec, winDrawPageFormat) == 1868);

struct SheetRec {
    Str63 name;
    int16_t id;
    uint32_t flags;
    int32_t colEdge[257];         // LCS; column c spans entries c - 1 to c
    int32_t rowHeight;            // LCS
    Handle content;               // cell block; text and outliner: text list; sorter: 4 zero bytes
    int32_t scrollV;
    int32_t scrollH;
    int16_t font;
    uint8_t size;
    uint8_t face;
    uint8_t reserved1;
    uint8_t textColor;
    int16_t ascent, descent, widMax, leading;
    int16_t selectionState;
    CellPos currentCell;
    CellRect selection;
    Handle extra;                 // data: further selection; sorter: sorter record; text, outliner: outline
    uint8_t runtime[8];           // stored: the second rectangle of the sheet's stored form
    int16_t reserved2;            // stored setting
    int16_t reserved4;            // stored setting
    Handle titles;                // never stored
    uint8_t outlineDirty;
    uint8_t reserved3;
    int16_t rowLabelWidth;
};
static_assert(sizeof(SheetRec) == 1166);
static_assert(offsetof(SheetRec, flags) == 66);
static_assert(offsetof(SheetRec, content) == 1102);
static_assert(offsetof(SheetRec, font) == 1114);
static_assert(offsetof(SheetRec, extra) == 1142);
static_assert(offsetof(SheetRec, titles) == 1158 && offsetof(SheetRec, rowLabelWidth) == 1164);

struct DrawRec {
    uint16_t flags;
    DocWindow window;
    Rect bounds;
    Handle elements;              // the element table, or kNoWindowMarker
    Handle drawInfo;              // OtherInfoRec, or kNoWindowMarker
    Str63 name;                   // UTF-8
    uint32_t reserved1;
    int16_t order;                // sort key: a page's 1-based outline position (UpdateDrawingList)
    int16_t id;
    int16_t reserved2[2];
    Handle windowState;           // WStateRec; 0 or kNoWindowMarker: none (never stored)
    uint8_t reserved3[6];
};
static_assert(sizeof(DrawRec) == 108);
static_assert(offsetof(DrawRec, elements) == 14);
static_assert(offsetof(DrawRec, id) == 92);
static_assert(offsetof(DrawRec, windowState) == 98);
#pragma pack(pop)

using NoteBookHandle = THandle<NoteBookRec>;

// The notebook's header; null for a null or stale handle and one too small to hold a header.
NoteBookRec* NotebookHeader(Handle notebook);
// The SheetRecs follow the header; null when the notebook holds no record at index.
SheetRec* NotebookSheetAt(Handle notebook, int16_t index);
// The drawing record at index of `drawings`; null when the handle holds none there.
DrawRec* NotebookDrawingAt(Handle notebook, int16_t index);
// The kind of view a sheet is shown as, from its flags.
int16_t KindOfSheet(const SheetRec& sheet);

// The index of the notebook's outliner sheet: the sheet of `outlinerId` when the index table resolves it,
// else the first sheet flagged as the outliner; -1 for a null notebook or when there is none.
int16_t GetOutlinerIndex(Handle notebook);
// The drawing record of id: its index + 1, and through out (when given; cleared first) a pointer into
// `drawings`; 0 when there is none.
int16_t IDtoPDrawHandle(Handle notebook, int16_t id, DrawRec** out);

// The cell block of the data sheet of id; null when the notebook has no such sheet, the sheet is not a
// data sheet, or its content is not a valid handle.
Handle SheetToData(Handle notebook, int16_t id);

// ---- Making notebooks and sheets -----------------------------------------------------------------------

// What AddSheet makes (any other value: a text sheet).
enum : int16_t {
    kContentData = 0,
    kContentText = 1,
    kContentSorter = 8,
    kContentOutliner = 16,
};

// Makes the notebook of a new document window: the window state's class data, named from the next untitled
// number (window title too), with its lists, index tables and page set-up, and three sheets: data sheet,
// outliner, slide sorter, the data sheet current. 1 on success; 0 when memory runs out, and then nothing is
// left allocated and the window state holds no notebook.
int16_t NewNoteBook(DocWindow window);
// Disposes of the lists NewNoteBook makes (import links, gathers, charts, calculations, links, drawings, the
// print header) and every sheet's handles; the notebook handle itself stays.
void DisposeNotebookParts(Handle notebook);
// Appends a sheet of contentKind; its new id, or -1 when the notebook cannot grow (nothing changed).
int16_t AddSheet(DocWindow window, Handle notebook, int16_t contentKind);
// Fills a new sheet record in place (the notebook must be locked: the record's handles are allocated).
void InitSheet(DocWindow window, Handle notebook, SheetRec* sheet, int16_t contentKind);
// The document size of a sheet for scrolling, LCS: h = column edge 255, v = row height x 32000.
void CalcPadSize(const SheetRec* sheet, LargePointRec* size);
// Removes the sheet of id from the current notebook with its handles: 1 when removed; 0 when the notebook
// holds two sheets or fewer or none has the id. The caller first shows another sheet when it is in front.
int16_t DeleteTextOrData(int16_t id);
// The first data sheet of the current notebook that holds no cell, else a new data sheet (-1 when none can
// be added). The two further arguments are not used.
int16_t NewOrEmptySheet(DocWindow window, int32_t, int32_t);
// Makes the sheet of id current: the notebook's current id and index, the window state's scroll origin and
// class procedure from the sheet. 1 when the sheet exists, else 0 and nothing changes.
int16_t SetCurrentSheet(DocWindow window, Handle notebook, int16_t id);

// ---- Finding sheets (every id tolerated; ids below 0 are never found) -------------------------------

// 1 and the index when the sheet index table resolves id; else 0 with index 0 (the caller scans).
int16_t GetSheetIndex(Handle notebook, int16_t id, int16_t* index);
// The index of the sheet of id (table, then a scan); -1 none.
int16_t SheetToIndex(Handle notebook, int16_t id);
// The sheet record of id, inside the notebook handle; null none.
SheetRec* SheetToPtr(Handle notebook, int16_t id);
// The record at currentSheetIndex; null for a null notebook or an index outside the records held.
SheetRec* CurrentSheet(Handle notebook);
// Copies the window state's scroll origin into the current sheet of the window's notebook.
void SaveCurrentSheet(DocWindow window);
// The id of the first data sheet (record order) with an id above 0; -1 none.
int16_t FirstSheet(Handle notebook);
// The next data sheet after the sheet of id in record order; with wrap, else the nearest data sheet before
// it; -1 none or when id names no sheet.
int16_t NextDataOrTextSheet(Handle notebook, int16_t id, int16_t wrap);
// The id of the sheet after the current one in the current notebook, the first after the last; -1 none.
int16_t NextSheet();
// The first data sheet whose name equals name (length-prefixed, bytes compared); -1 none.
int16_t FindDataSheetByName(Handle notebook, const unsigned char* name);
// The outliner's id; -1 none.
int16_t GetOutlinerID(Handle notebook);
// The id of the first sheet flagged as the slide sorter; 0 (not -1) when there is none.
int16_t GetSorterID(Handle notebook);
// Rebuilds the index tables from the records (the drawing table is not cleared first: every lookup checks
// the id of the record an entry leads to).
void SetIndexTable(Handle notebook);

// ---- Drawing records ----------------------------------------------------------------------------------

// Drawing categories of GetFirstDrawing (flags & 0x14) and of InstallDrawWindow.
enum : int16_t {
    kCategoryPage = 0,
    kCategoryBackground = 1,
    kCategoryTemplate = 2,
};

// The first drawing of the current notebook with a real window state whose flags & 0x14 equal category
// (0 pages, 4 backgrounds, 0x10 templates); -1 none.
int16_t GetFirstDrawing(int16_t category);
// Appends a zero-filled drawing record: its index, or -1 when `drawings` cannot grow (nothing changed).
int16_t GetOpenDrawing(Handle notebook);
// Records the drawing window's state in the current notebook's drawing list: a new record with a new id
// when id is below 0, else the record of id. 1 when recorded; 0 when the record cannot be made or found.
int16_t InstallDrawWindow(DocWindow window, int16_t category, int16_t id);
// The drawing record of id copied into buffer (when given): index + 1, 0 none.
int16_t IDtoDrawHandle(Handle notebook, int16_t id, DrawRec* buffer);
// The drawing twin of GetSheetIndex.
int16_t GetPageIndex(Handle notebook, int16_t id, int16_t* index);
// Removes the drawing record of id (the handles it names are the caller's): 1 removed, 0 none.
int16_t RemoveDrawWindow(Handle notebook, int16_t id);
// The id of the first drawing of the current notebook that belongs to window; -1 none.
int16_t WindowToWindowID(DocWindow window);
// The drawing's window state; null when there is no such drawing or it has none (kNoWindowMarker).
Handle WindowIDToWindow(Handle notebook, int16_t id);

// The class procedure of the data-sheet window (sheetwindow/DataWindow.h).
int16_t DataWindClass(int16_t message, DocWindow window, void* data);

// DrawRec flags read by the drawing core.
constexpr uint16_t kDrawRecBackground = 0x04;
constexpr uint16_t kDrawRecTemplate = 0x10;
constexpr uint16_t kDrawRecLeftOutOfShow = 0x100;    // the page is left out of the slide show
constexpr uint16_t kDrawRecNotInstalled = 0x20;      // loaded lazily: no window state yet
constexpr uint16_t kDrawRecMarkedForOutput = 0x200;  // in the current output range

// The view the window shows: for a drawing-like window the drawing of its state, for any other window of
// a document the notebook's current sheet; (-1, -1) for a null window.
void GetFrontSheet(DocWindow window, SheetRef* out);
// Makes the window show the view silently (no leaving or arriving messages). A sheet kind (data, text,
// sorter, outliner): the window's reference constant becomes the notebook's `sheetViewState` and the
// sheet, when the notebook has it, becomes the current sheet, its scroll origin and class procedure
// copied into that state. A drawing kind: when the notebook has the drawing and its window state, that
// state becomes the reference constant and takes the drawing's element table and drawing information.
// A drawing read lazily (kDrawRecNotInstalled) first gets its window state; when it cannot, the window
// stays as it was, as it does for a null window, a null notebook and any other kind.
void SetFrontSheet(DocWindow window, Handle notebook, SheetRef sheet);

// The kind of view a drawing record is shown as: background, layout template or drawing page.
int16_t DrawRecKind(uint16_t flags);
Boolean IsDrawingKind(int16_t kind);   // kinds 0, 1 and 5
