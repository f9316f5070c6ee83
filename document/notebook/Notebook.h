// Notebook.h - a document's notebook: the notebook, sheet and drawing records, the lookups of the drawing
// core and the registry, and the front sheet of a document window.
//
// | function / record                                  | status      | built by                          |
// |----------------------------------------------------|-------------|-----------------------------------|
// | NoteBookRec, SheetRec, DrawRec, SheetRef, kinds     | built       |                                   |
// | NotebookHeader, NotebookSheetAt, NotebookDrawingAt  | built       |                                   |
// | GetOutlinerIndex, IDtoPDrawHandle                   | built       |                                   |
// | SheetToData                                         | built       |                                   |
// | DataWindClass                                       | least slice | documents, data-sheet window,     |
// |                                                     |             | clipboard and undo (the data-sheet|
// |                                                     |             | window class)                     |
// | GetFrontSheet                                       | least slice | the same (showing sheets)         |
// | SetFrontSheet                                       | least slice | the same (showing sheets; a lazily|
// |                                                     |             | read drawing gets no window state)|
//
// A notebook is one handle: the 1908-byte NoteBookRec header, then sheetCount SheetRecs; its drawing
// records are a second handle (`drawings`). Every lookup here reads only what the handles hold: a count
// larger than its handle is cut to the records that fit, so a damaged notebook answers "none" rather than
// reading past its end. Sheets and drawing records are addressed by their index (from 0); a pointer into
// either handle is valid until the handle moves.
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"
#include "toolbox/quickdraw/QuickDraw.h"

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
    uint32_t dataPrintSettings;
    uint32_t dataPageFormat;
    uint32_t drawPrintSettings;
    uint32_t drawPageFormat;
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
    uint8_t runtime[8];
    int16_t reserved2;
    Handle titles;
    uint8_t outlineDirty;
    uint8_t reserved3;
    int16_t rowLabelWidth;
};
static_assert(sizeof(SheetRec) == 1164);
static_assert(offsetof(SheetRec, flags) == 66);
static_assert(offsetof(SheetRec, content) == 1102);
static_assert(offsetof(SheetRec, font) == 1114);
static_assert(offsetof(SheetRec, extra) == 1142);

struct DrawRec {
    uint16_t flags;
    DocWindow window;
    Rect bounds;
    Handle elements;              // the element table, or kNoWindowMarker
    Handle drawInfo;              // OtherInfoRec, or kNoWindowMarker
    Str63 name;                   // UTF-8
    uint32_t reserved1;
    int16_t order;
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

// The class procedure of the data-sheet window: answers 0 to every message.
int16_t DataWindClass(int16_t message, DocWindow window, void* data);

// DrawRec flags read by the drawing core.
constexpr uint16_t kDrawRecBackground = 0x04;
constexpr uint16_t kDrawRecTemplate = 0x10;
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
// A drawing read lazily (kDrawRecNotInstalled) has no window state yet, so the window stays as it was;
// so do a null window, a null notebook and any other kind.
void SetFrontSheet(DocWindow window, Handle notebook, SheetRef sheet);

// The kind of view a drawing record is shown as: background, layout template or drawing page.
int16_t DrawRecKind(uint16_t flags);
Boolean IsDrawingKind(int16_t kind);   // kinds 0, 1 and 5
