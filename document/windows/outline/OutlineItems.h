// OutlineItems.h - page items of a notebook's outline: appending the item of a new drawing page, finding an
// item by its page, deleting an item with its family, and tabbed text made items (import and paste).
//
// | function             | status                                                         | built by         |
// |----------------------|----------------------------------------------------------------|------------------|
// | AppendNewOutlineItem,| built                                                          |                  |
// | DuplicateLayoutOnNew |                                                                |                  |
// | GetAnIndex           | built                                                          |                  |
// | SheetIDToOutlineData | built                                                          |                  |
// | DeleteBranch         | built (OutlineStructure.cpp)                                   |                  |
// | GetTxItem, SetTxItem | built                                                          |                  |
// | UpdateDrawingList    | built                                                          |                  |
// | JustGetText          | built                                                          |                  |
// | OutlineItemCount,    | built                                                          |                  |
// | GetOutlineItem       |                                                                |                  |
// | ImportIntoOutline    | built                                                          |                  |
// | InitFlags,           | built                                                          |                  |
// | FixupOutlineStarts,  |                                                                |                  |
// | UpdateOutliner,      |                                                                |                  |
// | FixupOutliner,       |                                                                |                  |
// | GetNextUnusedID,     |                                                                |                  |
// | DisposeOutlineEdit-  |                                                                |                  |
// | Text                 |                                                                |                  |
// | SelectOutlineItem,   | built                                                          |                  |
// | DeSelectOutlineItem, |                                                                |                  |
// | SaveOutlineItem,     |                                                                |                  |
// | DrawSelectionFrame   |                                                                |                  |
// | FixSquashSparseList- | built                                                          |                  |
// | Bug                  |                                                                |                  |
// | CountTabs, FindCR,   | built                                                          |                  |
// | GetNextPasteString,  |                                                                |                  |
// | MakeAnotherItem      | built                                                          |                  |
// | PasteSomeText,       | built                                                          |                  |
// | UpdateWindowAfter-   |                                                                |                  |
// | Paste, PasteInsert-  |                                                                |                  |
// | After                |                                                                |                  |
// | CopyPageToText,      | built (OutlineClipboard.cpp)                                   |                  |
// | CopyTextPage,        |                                                                |                  |
// | GetSelectedFamily,   |                                                                |                  |
// | CopyFamilyToScrap,   |                                                                |                  |
// | GetPageItemFlags,    |                                                                |                  |
// | PasteClip,           |                                                                |                  |
// | OutlineEditCommand   |                                                                |                  |
//
// The outline data is one handle: a 26-byte header (text left and right edges, total height, current item,
// edit text, text list, next item id, item count), then count 22-byte items:
// OFFSET SIZE FIELD
//    0     2  item id: key of the item's text in the text list; 1 or more
//    2     1  level: 0 the page level
//    3     1  icon
//    4     4  flags: kOutlineItemPage, kOutlineItemDefaultText, kOutlineItemHidden ...
//    8     4  start: top of the item from the top of the outline (LCS)
//   12     4  height (LCS)
//   16     2  page id: the drawing the item stands for; 0 none
//   18     4  window-state handle of that drawing (kNoWindowMarker when it has none yet)
// Item starts are the running sum of the heights of the visible items before them; the header's total
// height is the sum over the visible items.
//
// An item's text is stored in the text list under its item id as one packed text. Read in place
// (JustGetText), the packed form is: byte 0 the packing version; from version 3 a 128-byte header whose
// 32-bit values at 6, 10, 14, 18 and 22 size the ruler, format, line, optional and text parts that follow it
// in that order; versions 0 to 2 an 18-byte header and a 102-byte record (the parts from byte 120), values at
// 6, 10, 14 and 18 sizing the ruler, format, line and text parts. The text part ends with one byte that is
// no part of the item's text.
#pragma once

#include "core/DocList.h"
#include "text/TextEngine.h"

#include <cstring>

constexpr uint32_t kOutlineItemHilited = 0x2;
constexpr uint32_t kOutlineItemSelected = 0x4;   // open for editing: the header's current item
constexpr uint32_t kOutlineItemHidden = 0x8;
constexpr uint32_t kOutlineItemPage = 0x10;
constexpr uint32_t kOutlineItemBullet = 0x40;
constexpr uint32_t kOutlineItemNote = 0x80;
constexpr uint32_t kOutlineItemOrgChart = 0x100;
constexpr uint32_t kOutlineItemTextObject = 0x200;
constexpr uint32_t kOutlineItemDefaultText = 0x400;
constexpr uint32_t kOutlineItemNewGroup = 0x2000;
constexpr uint32_t kOutlineItemKinds = 0x3F0;
constexpr int16_t kOutlineHeaderSize = 26;
constexpr int16_t kOutlineItemSize = 22;
// The header's fields: byte offsets into the outline handle.
constexpr int32_t kOutlineLeftAt = 0, kOutlineRightAt = 4, kOutlineTotalHeightAt = 8, kOutlineCurrentItemAt = 12,
                  kOutlineEditTextAt = 14, kOutlineTextListAt = 18, kOutlineNextIdAt = 22, kOutlineCountAt = 24;

// A header field or an item of the outline handle at a byte offset, read or written as a copy: the handle
// is packed, so the fields are not aligned.
template <typename T>
T OutlineGet(Handle outline, int32_t at)
{
    T v;
    std::memcpy(&v, *outline + at, sizeof v);
    return v;
}
template <typename T>
void OutlineSet(Handle outline, int32_t at, T v)
{
    std::memcpy(*outline + at, &v, sizeof v);
}

#pragma pack(push, 2)
struct OutlineItemRec {
    int16_t itemId;
    int8_t level;
    int8_t icon;
    uint32_t flags;
    int32_t start;
    int32_t height;
    int16_t pageId;
    uint32_t windowState;
};
static_assert(sizeof(OutlineItemRec) == kOutlineItemSize);
#pragma pack(pop)

// The outline's item count, cut to the items its handle holds; -1 for a handle that is not an outline.
int16_t OutlineItemCount(Handle outline);
// A copy of item index; false when the outline has no such item.
bool GetOutlineItem(Handle outline, int16_t index, OutlineItemRec* out);
// Every item's start becomes the running sum of the heights of the visible items before it (a hidden item
// takes the running start and adds nothing); the total goes into the header and is answered (0 for a handle
// that is not an outline).
int32_t FixupOutlineStarts(Handle outline);
// The outline's text list (its header's), null when it has none.
Handle OutlineTextList(Handle outline);
// The text list (the sheet's content) and outline data (GetOutlineHandleV2) of the notebook's text or
// outliner sheet sheetId: 1; 0 with both null when the notebook has no such sheet or it has no outline.
int16_t SheetIDToOutlineData(Handle notebook, int16_t sheetId, Handle* textList, Handle* outline);

// The plain text of item id in the outline's text list, read in place: a pointer into the list's block and
// its length, valid while the list is neither moved nor changed. A null pointer and 0 for an id of 0 or
// less, an id not in the list, or a packed text whose parts do not lie within its item.
void JustGetText(Handle outline, int16_t itemId, const char** text, int32_t* length);
constexpr int32_t kOutlineItemMargin = 512;   // an item is its text's height plus 2 points

// Appends a level-0 page item for drawing drawingId of the notebook to the outline: 1 when the drawing was
// taken (also when the outline could not grow), 0 for no outline, an unknown drawing, a background or a
// layout template.
int16_t AppendNewOutlineItem(Handle notebook, DocWindow window, Handle outline, int16_t outlinerId,
                             int16_t drawingId);
// Gives the new page drawingId the layout of page previous (its layout id and items) when the preference to
// copy layouts and the Option key say so (the key reverses the preference); 1 when it was copied, 0 when not
// (previous negative or without a layout, a drawing missing).
int16_t DuplicateLayoutOnNew(Handle notebook, int16_t drawingId, int16_t previous);
// The index of the first of count 16-bit values, stride bytes apart from first, that equals value; -1 none.
int16_t GetAnIndex(const void* first, int16_t stride, int16_t count, int16_t value);
// Deletes the item at index and the items after it that are deeper than it (its family): their texts go
// from the text list, the starts and the total height are recomputed; 1. Nothing for an index outside
// the outline.
int16_t DeleteBranch(DocWindow window, Handle outline, int16_t index, int16_t scroll);

// Each item's text is one packed text in the outline's text list, keyed by the item id.
// The text of item id unpacked for window (the caller disposes of it); null when the list holds no such
// item or its packed form is damaged.
TXHandle GetTxItem(DocWindow window, int16_t id, Handle textList);
// Packs text and stores it as item id's text: 1, or 0 when packing or storing failed.
int16_t SetTxItem(int16_t id, TXHandle text, Handle textList);
// Gives every drawing record of the notebook its place in the outline's order (DrawRec::order): the
// background -5001, a drawing no page item names its index - 5000, the page of the item at index i the key
// i + 1. A page item without a page gets a new empty drawing page, whose id it takes. 1; 0 when there is no
// current outline (gOut) or notebook.
int16_t UpdateDrawingList(Handle notebook);
// Tabbed outline text: one item a line, ended by a carriage return (13), after as many tabs (9) as the
// item's level. On reading, the first line's tabs are the reference: a line's level is the base level
// plus its tabs minus the first line's (never below the base), at most 16, and at most one deeper than the
// item it follows.
//
// Paste modes: from the clipboard a line without a leading tab continues the item before it (its carriage
// return stays in that item's text); from a file every line is an item; the third is the clipboard's with
// base level 1 and no update when the caller asks for none.
enum : int16_t { kPasteFromClipboard = 0, kPasteFromFile = 1, kPasteFromClipboardToTop = 2 };
// The tabs from start on, not past end.
int32_t CountTabs(const char* text, int32_t start, int32_t end);
// The first carriage return in start..end, else end + 1.
int32_t FindCR(const char* text, int32_t start, int32_t end);
// The carriage return ending the item that starts at start, else end + 1: from a file the next one, in
// the other modes the first one followed by a tab.
int32_t GetNextPasteString(const char* text, int32_t start, int32_t end, int16_t mode);
// Inserts one item of length bytes of text (an empty text becomes one space) after the item at after
// (clamped to the last; -1 or an empty outline: first), at level, at most one deeper than that item; it
// takes that item's kind bits and icon (the first item of an outline is a page). 1; 0 with nothing
// inserted when the memory reserve is incomplete or the item or its text cannot be stored.
int16_t MakeAnotherItem(DocWindow window, Handle outline, int16_t after, const char* text, int32_t length,
                        int16_t level);
// Pastes tabbed text into the current outline (gOut) in mode (see the status table): every item deeper
// than level 0 is a bullet line, every item at level 0 a page. An item that cannot be inserted stops the paste with alert 7; the items
// before it stay. 1.
int16_t PasteSomeText(DocWindow window, Handle text, int16_t noRedraw, int16_t mode);
// Where pasted items go: after the open item and the hilited items that follow it, directly after the open
// item when its text is one character, after the last item when none is open.
int16_t PasteInsertAfter(Handle outline);
// The outline and the view brought up to date after a paste: rules, the item first opened (or the pasted-
// into item grown, from oldHeight), the changed bands redrawn and, with inserted items, first..last
// hilited. Without a window (noRedraw) only the data.
int16_t UpdateWindowAfterPaste(DocWindow window, int16_t noRedraw, int16_t inserted, TXHandle oldText,
                               int32_t oldHeight, int16_t zero, int16_t first, int16_t last, int16_t mode);
// Reads the text file of the record whole and pastes it into the current outline from a file, every line
// an item (a line feed, or a carriage return and line feed, ends a line as a carriage return does), and
// records the outliner sheet as changed. Alert 7 when the file does not fit in memory; a file
// that cannot be opened or read imports nothing. Always 1.
struct FileParamRec;
int16_t ImportIntoOutline(DocWindow window, FileParamRec* record);

// ---- The item open for editing ----------------------------------------------------------------------------
// The header's current item (offset 12, -1 none) and its unpacked text (edit text, offset 14; a handle of this
// session, never stored: files hold 0 there).
constexpr uint32_t kTXFlagQuickDraw = kTXFlagActive;   // the open item's text: its caret and highlight are drawn
constexpr int16_t kOutlineTextInset = 256;   // an item's text lies 1 point below its top
// Clears the hilite and open-for-editing flags of every item.
void InitFlags(Handle outline);
// Opens item index (clamped to the items) for editing: it gets kOutlineItemSelected and becomes the
// header's current item; its text, unpacked for the current document window, becomes the edit text, moved
// down to the item (its start + 256). An item already open is closed first (DeSelectOutlineItem), so that
// one edit text at most exists. 0 (also when the text cannot be unpacked: the index stays recorded, and for
// an empty outline, where nothing is recorded).
int16_t SelectOutlineItem(Handle outline, int16_t index, int16_t draw);
// Stores the current outline's edit text as its current item's text (its rectangles moved to top 0 for
// storing, then back): 0 without a current outline, 1 when no item is open, else SetTxItem's answer.
int16_t SaveOutlineItem();
// Frames the text's destination rectangle grown by 256 in a text window (TXWindowClass): 1; 0, drawing
// nothing, in any other window.
int16_t DrawSelectionFrame(DocWindow window, TXHandle text);
// A window creation flag: no selection frame is drawn around the open item.
constexpr uint32_t kWindowNoSelectionFrame = 0x800;
// Closes the current outline's open item: its text is stored, the item loses kOutlineItemSelected, the edit
// text is disposed of, and the header records no current item and no edit text.
void DeSelectOutlineItem();
// Disposes of the outline's edit text, without storing it, and records none (the outline itself is about
// to go). Nothing for a handle that is not an outline.
void DisposeOutlineEditText(Handle outline);

// ---- Pages and the outline after a document is read ------------------------------------------------------
// The first item of the current outline (gOut) whose page id is pageId becomes a page item showing
// windowState (the drawing record's window-state handle, or kNoWindowMarker); 1.
int16_t UpdateOutliner(int16_t pageId, Handle windowState);
// The first index i from start, below n, whose text exists (existing[i] non-zero) and is not used
// (used[i] 0): i is recorded as used and answered; -1 when none is left.
int16_t GetNextUnusedID(const int16_t* existing, int16_t* used, int16_t start, int16_t n);
// Makes the outline of the notebook's sheet at index current (gOut) and repairs its item ids: when an item
// has an id below 1 (a damaged document) alert 8006 is shown, an id a second item shares is taken from
// that item, and every item without a valid id or text gets the next text no item uses (none left: it keeps
// its id); the sorter's slides take the page items' ids in outline order, every text is put back at its
// level and the starts recomputed. Always 1.
int16_t FixSquashSparseListBug(Handle notebook, int16_t index);
// Brings the outline of a document just read in step with its pages: makes it current (adding the outliner
// sheet when the notebook has none), repairs item ids, gives every drawing page no item names its page item
// (as documents of the first form stored none: Process20Page), and lets every page item show its drawing's
// window state. 1; 0 when the notebook has no outline and none can be made.
int16_t FixupOutliner(Handle notebook);

// ---- Tabbed text out, and the clipboard ------------------------------------------------------------------
// The tabbed text of a range of the current outline (one line an item: at most 31 tabs, the text, a
// carriage return): the whole outline with whole set or nothing hilited, else the first hilited item and
// what follows it deeper or hilited; on a drawing page with a family in the outline, the page's branch-th
// organisation-chart branch. The range into first and last; null when memory runs out.
Handle CopyPageToText(DocWindow window, int16_t whole, int16_t branch, int16_t* first, int16_t* last);
// The tabbed text of the branch-th organisation-chart branch of page sheetId.
Handle CopyTextPage(DocWindow window, int16_t sheetId, int16_t branch);
// The first hilited item of the current outline, -1 none.
int16_t GetSelectedFamily();
// The selected family onto the emptied clipboard: its tabbed text as 'TEXT' and its items' kinds as 'FLAG'
// (16-bit words, machine order).
void CopyFamilyToScrap(DocWindow window);
// A new handle of the kind words (flags & 0x3F0) of the items first..last; null when memory runs out.
Handle GetPageItemFlags(DocWindow window, int16_t first, int16_t last);
// Pastes the clipboard's 'TEXT' as from the clipboard, then gives the pasted items the clipboard's 'FLAG'
// kinds (a word an item; words past the pasted items and an odd byte are ignored). PasteSomeText's answer;
// 0, pasting nothing, when the clipboard holds at most one byte of text.
int16_t PasteClip(DocWindow window);
// The text window's edit commands ('cut ', 'copy', 'past', 'clea'): a hilited family as a whole, else the
// open item's text. 1 when the command was taken.
int16_t OutlineEditCommand(DocWindow window, uint32_t command);
