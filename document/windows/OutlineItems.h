// OutlineItems.h - page items of a notebook's outline: appending the item of a new drawing page, finding an
// item by its page, and deleting an item with its family.
//
// | function             | status                                                         | built by         |
// |----------------------|----------------------------------------------------------------|------------------|
// | AppendNewOutlineItem | least slice: the page item is appended without text (no text   | document windows |
// |                      | engine yet: its height is the 2-point margin alone) and no     | (outline items)  |
// |                      | layout is copied from the page that was in front               |                  |
// | GetAnIndex           | built                                                          |                  |
// | DeleteBranch         | least slice: the item and its deeper followers are removed and | document windows |
// |                      | their texts cleared; no window is redrawn or scrolled           | (outline edits)  |
// | GetTxItem, SetTxItem | built                                                          |                  |
// | UpdateDrawingList    | built                                                          |                  |
// | JustGetText          | built                                                          |                  |
// | OutlineItemCount,    | built                                                          |                  |
// | GetOutlineItem       |                                                                |                  |
// | ImportIntoOutline    | least slice: the file is read whole (alert 7 when it does not   | document windows |
// |                      | fit in memory) but no items are made of it: the outline has no  | (outline text)   |
// |                      | text engine to paste into yet                                  |                  |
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
// The outline's text list (its header's), null when it has none.
Handle OutlineTextList(Handle outline);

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
// Reads the text file of the record into the outline of window as items (see the status table). Always 1,
// also when the file cannot be opened.
struct FileParamRec;
int16_t ImportIntoOutline(DocWindow window, FileParamRec* record);
