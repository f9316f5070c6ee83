// LinkFile.h - re-linking a document just read: the references a file cannot hold (owner tables, poly
// lists, class procedures, window states, background links) rebuilt, the windows placed where they were
// saved, the legacy chart types converted.
//
// | function                                    | status      | built by                                 |
// |---------------------------------------------|-------------|------------------------------------------|
// | HookupRefValues, FixupTable, FixupOutline,  | built       |                                          |
// | FixupOutlineIndents,                        |             |                                          |
// | LinkFile, UpdateWindRecord, UpdateWindPage, |             |                                          |
// | SetWindowPosition, LinkDrawWindow,          |             |                                          |
// | ReattachBackgrounds, checkForGoodPrintRecord|             |                                          |
// | GrowPagesForElements                        | built       |                                          |
// | ConvertOldChartTypes, SeekOldCharts,        | built       |                                          |
// | MakeWindRecord, FixupSorterData, LinkSlides,|             |                                          |
// | ConvertTXSheets, LoadLetter                 |             |                                          |
// | ConvertOldPrintRecords                      | built       |                                          |
//
// One document window shows every sheet and page of a document: a page's "window" is its window state,
// entered in its drawing record and shown in the document window (SetFrontSheet).
//
// Window block (126 bytes, memory form): 0 creation flags (bit 0: zoomed), 4 custom page (22: a byte, the
// set flag, width and height as doubles with 2 spare bytes each, in inches), 26 page-layout value (two
// int16), 30 ruler and grid settings (30), 60 page size (two int32, 1/256 point), 68 bounds (Rect), 76
// scale (numerator << 16 | denominator), 80 header and footer signature (46).
#pragma once

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"

#include <cstdint>
#include <vector>

constexpr Size kWindowBlockSize = 126;
// The largest grid spacing a stored ruler may hold (720 points in 1/256 point); past it the preferences'
// defaults are taken.
constexpr double kLargestGridValue = 184320.0;

// The outliner sheet's outline header made current: no item open for editing, no edit text, the sheet's
// text list, the base indent of one level. An outline of the old form (12-byte items) is converted and its
// items re-indented. *outline receives the sheet's outline handle as it then is.
void FixupOutline(Handle notebook, int16_t index, Handle* outline, Handle textList);
// The sheet's outline converted to the current form (*outline receives it; nothing when that fails), the
// base indent raised to one level when smaller, and each item's text moved to the base indent plus its
// level's indent.
void FixupOutlineIndents(Handle notebook, int16_t index, Handle* outline, Handle textList);
// One outline level's indent, and the smallest base indent (22 points, 1/256 point).
constexpr int32_t kOutlineLevelIndent = 5632;
// Every element of the table and its group tables: a chart label's owner table, a poly-list element's
// poly list, the selection mark cleared.
void HookupRefValues(ElementTableHandle table);
// Every element of the table and its sub-tables: legacy types mapped (30 to 1, 55 to a placed metafile on
// Windows version 5, else a placed PDF) and the class procedure set from the type. 1.
int16_t FixupTable(ElementTableHandle table, bool windows5);

// Links the document LoadedNoteBook holds to its new data window: header repairs, the data window placed
// and titled, every page given its window state, backgrounds re-attached, selections emptied, fonts
// restored, the window blocks released. 1.
int16_t LinkFile(DocWindow window);
// Whether an old print record's page and paper rectangles are upright.
Boolean checkForGoodPrintRecord(Handle printRecord);
// The notebook's old print records converted into its print objects (the data sheets' from its data record,
// the drawings' from its drawing record when that one is good, with message 6003, else validated
// defaults), then every old record disposed of.
constexpr int16_t kConvertedPageSetupMessage = 6003;
void ConvertOldPrintRecords(Handle notebook);
// The notebook's page view from a window block's custom page, when the block sets one.
void UpdateWindPage(NoteBookRec* nb, Handle block);
// The window state's stored settings from a window block.
void UpdateWindRecord(WStateHandle state, Handle block);
// Moves and sizes the window to the stored structure rectangle r, kept on the available screen area and
// at least 100 by 100 pixels.
void SetWindowPosition(DocWindow window, Rect r);
// Gives the page at index its window state, its settings from block (may be null). 1, or 0 when the page
// has no element table and drawing information or its state cannot be made.
int16_t LinkDrawWindow(DocWindow dataWindow, int16_t index, Handle block);
// The page's selection as no selection: its drawing information's selection fields (the selection handles
// and the kept part stay) and its elements' selection marks, or, with saved given, copies of them kept there
// for RestorePageSelection.
struct PageSelection {
    uint8_t info[14];
    std::vector<int16_t> selected;
};
void ClearPageSelection(DrawRec* page, PageSelection* saved);
void RestorePageSelection(DrawRec* page, const PageSelection& saved);
// The page's grid (in its window state) grown, as a drawn element grows it, so that every element of its
// table lies on it: at most 10 pages each way. Nothing for a page without a table or window state.
void GrowPagesForElements(const DrawRec& page);
// Every page's background and layout links point at the window states of the pages they name.
void ReattachBackgrounds(Handle notebook);
// Charts of the legacy types 12, 13 and 15 on every page of the current document become types 35, 36 and
// 40. 1.
int16_t ConvertOldChartTypes();
// The same for one table (groups searched); 1 when a chart was converted.
int16_t SeekOldCharts(DocWindow window, ElementTableHandle table);

// A new window block (126 bytes) of the live window: the document window for a negative drawing id (its
// frame, scale 3:2), else the page's window state (its frame and scale). Null when memory is short or the
// page has no window state. The inverse of UpdateWindRecord; nothing calls it yet.
Handle MakeWindRecord(int16_t drawingId);
// An old slide-sorter record (item count at 36, byte-swapped first with swap) in the current layout: a new
// zero-filled handle of count x 90 + 464 bytes; the old handle is disposed. Null (the old handle kept) when
// memory is short or the old record is too short for its items.
Handle FixupSorterData(Handle old, bool swap);
// Kept for the callers of older readers; they do nothing (1, 1 and 0).
int16_t LinkSlides();
int16_t ConvertTXSheets();
int16_t LoadLetter();
