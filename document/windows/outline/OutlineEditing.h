// OutlineEditing.h - the rules and the edits of the current outline (gOut): the current outline and its
// lock and dirty byte, items inserted with their texts, the level and kind rules that every edit ends
// with, shifting, moving and deleting families, and undo by snapshot.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | CurrentOutlineHandleV2, ConvertOutlineDataHandleV1toV2,   | built  |          |
// | LockOutliner, UnlockOutliner, GetOutlineItemIndex,        |        |          |
// | SetOutlinerDirty, GetOutlinerDirty,                       |        |          |
// | CheckForSquashSparseList                                  |        |          |
// | SetNewItem, SetDefaultFormat, NewOutlineTX,               | built  |          |
// | InsertNewOutlineItem, InitOutlineLeafFlags, ShiftItems,   |        |          |
// | SetOutlineTotalHeight, SetItemDepth, DeleteOutlineItems   |        |          |
// | GetIconIndex, SetItemFlags, CleanOrgFlags,                | built  |          |
// | GetSlideIconIndex, SetDefaultOutlineText,                 |        |          |
// | CleanOutlineLevels, CleanOutlineFlags, CleanNoteFlags     |        |          |
// | ShiftBranch, ShiftBranchItems, AdjustTxLevel, MoveFamily, | built  |          |
// | MultipleDeleteBranch, OutlineItemDo, NewOutlineItemDo     |        |          |
// | SaveOutlineUndo, SaveCurrentToUndo, DoOutlineUndo,        | built  |          |
// | MyUndoTrasher, SetTypingUndo                              |        |          |
//
// Every procedure here that takes a window repaints in it only when it shows the outliner; with a null
// window only the data changes (texts keep their indentation where a rule says so).
//
// Default texts: item n of 'STR#' 8005. Items 7 to 12 are the texts of the kinds page, text, bullet, note,
// organisation chart and chart text (7 also serves any level-0 item); item 13 is the marker a default text
// holds until the user edits it; item 5 the organisation chart's default group text.
#pragma once

#include "document/windows/outline/OutlineItems.h"

#include "document/notebook/Undo.h"

constexpr uint32_t kOutlineItemLeaf = 0x1;
constexpr uint32_t kOutlineItemText = 0x20;
constexpr uint32_t kOutlineItemOrg = kOutlineItemOrgChart;
constexpr uint32_t kOutlineItemChartText = kOutlineItemTextObject;
constexpr uint32_t kOutlineItemDeletePage = 0x800;
constexpr uint32_t kOutlineItemSavedKinds = 0x3F0000;   // the kind bits shifted left by 12 while a branch shifts
constexpr uint32_t kOutlineItemKindMask = kOutlineItemKinds;
constexpr int32_t kOutlineLevelIndent = 5632;           // 22 points a level (LCS)
constexpr int16_t kOutlineDefaultTexts = 8005;
constexpr int16_t kOutlineDefaultMarker = 13;
constexpr int16_t kOutlineDefaultFirst = 7;             // the page kind's text; the other kinds follow

enum : int8_t {
    kOutlineIconOrg = 4,
    kOutlineIconNote = 5,
    kOutlineIconText = 6,
    kOutlineIconChartText = 7,
    kOutlineIconPageBlank = 8,   // also: "compute the page's icon" when passed to SetItemFlags
    kOutlineIconPageChart = 9,
    kOutlineIconPagePlain = 10,
};

// Undo actions of the outline (names: 'STR#' 1001).
enum : int16_t { kOutlineUndoCommand = 1, kOutlineUndoTyping = 6, kOutlineUndoShift = 14 };

// The item at index of a locked (or not yet moved) outline, in place; null outside the items.
OutlineItemRec* OutlineItemPtr(Handle outline, int16_t index);

// ---- The current outline ----------------------------------------------------------------------------------
Handle CurrentOutlineHandleV2();
// The version-2 form of a version-1 handle (12-byte items): a new handle, the old one freed; null, the old
// handle kept, when memory is short. The count is cut to the items the old handle holds.
Handle ConvertOutlineDataHandleV1toV2(Handle outline);
// Locks gOut and answers its former state; UnlockOutliner puts a state back.
SignedByte LockOutliner();
void UnlockOutliner(SignedByte state);
// The index in gOut of the item whose item id is itemId; -1 none.
int16_t GetOutlineItemIndex(int16_t itemId);
// The changed byte of the current notebook's outliner sheet (nothing, or 0, without one).
void SetOutlinerDirty(uint8_t flag);
uint8_t GetOutlinerDirty();
// Keeps the text ids of outline dense: when the text list has more than 100 slots and its highest id is
// more than three times their number, or the highest id passes 9999, the ids are renumbered 1..m, the items
// and the sorter's slides follow, and the next item id becomes the count + 1.
void CheckForSquashSparseList(Handle outline);

// ---- Items and their text ---------------------------------------------------------------------------------
struct SheetRec;
// The request SetNewItem fills and InsertNewOutlineItem consumes.
struct NewOutlineItemRec {
    int16_t insertIndex;   // negative: after the last item
    const char* text;      // null: empty
    int32_t textLength;
    int32_t nextTop;       // the start the new item takes; advanced by its height after each insertion
    int16_t level;
    Handle outline;
    Handle textList;
};
// Fills the request for the current outline and the sheet's text list (no text); answers the text list.
Handle SetNewItem(NewOutlineItemRec* request, const SheetRec* sheet, int16_t insertIndex, int32_t top, int16_t level);
// New texts take the sheet's default font, size and face.
void SetDefaultFormat(const SheetRec* sheet);
// A text for rect inset by 256 on the left and the right, in the default format; null when none is made.
TXHandle NewOutlineTX(DocWindow window, const LargeRectRec* rect);
// Inserts one item as the request says (its text packed into the text list under the next item id) and
// marks the outliner dirty: 1; 0 with the outline unchanged when the text or the outline cannot grow (a
// text already stored is taken out again). The caller sets flags, icon and page id.
int16_t InsertNewOutlineItem(DocWindow window, NewOutlineItemRec* request);
// Leaf flags: an item is a leaf when it is the last or the next item is not deeper. Answers the count.
int16_t InitOutlineLeafFlags(Handle outline);
// Adds amount to the start of every item from first on.
void ShiftItems(Handle outline, int16_t first, int32_t amount);
// The total of the visible heights into the header; with a window its document height follows.
void SetOutlineTotalHeight(DocWindow window, Handle outline);
// Lays text out, makes its rectangles as tall as its lines and the item that tall plus 512: the height.
int32_t SetItemDepth(Handle outline, TXHandle text, int16_t index);
// Removes the items first..last with their texts; true when items remain.
Boolean DeleteOutlineItems(Handle outline, int16_t first, int16_t last);

// ---- Level and kind rules ---------------------------------------------------------------------------------
// The icon of an item of flags: 6 text, 5 note, 4 org head, 7 chart text, else oldIcon.
int8_t GetIconIndex(uint32_t flags, int8_t oldIcon);
// Gives the item at index a new kind and icon (8: the page's computed icon); repaints what changed.
void SetItemFlags(DocWindow window, int16_t index, int8_t icon, uint32_t kind);
// With continuing: an item deeper than the org base level becomes a bullet of the branch (1), else 0.
int16_t CleanOrgFlags(DocWindow window, int16_t index, int16_t baseLevel, int16_t continuing);
// The icon of the page item at index: 8 no drawing, not read or empty; 9 holding a chart; else 10.
int8_t GetSlideIconIndex(DocWindow window, int16_t index);
// Replaces the text of the item at index by its kind's default text while it still holds the marker.
void SetDefaultOutlineText(Handle outline, int16_t index);
void InvalOutlineIcon(DocWindow window, int16_t index);
void CleanOutlineLevels(DocWindow window, Handle outline);
void CleanOutlineFlags(DocWindow window, Handle outline, int16_t start);
void CleanNoteFlags(DocWindow window, int16_t index);

// ---- Structure ---------------------------------------------------------------------------------------------
enum : int16_t { kOutlineNewItem = 1, kOutlineShiftIn = 3, kOutlineShiftOut = 4, kOutlineMarkShift = 6 };
int16_t OutlineItemDo(int16_t type);
void NewOutlineItemDo(DocWindow window, Handle outline, int16_t ignored, int16_t index);
int16_t ShiftBranch(DocWindow window, Handle outline, int16_t index, int16_t step, int16_t last);
int32_t ShiftBranchItems(DocWindow window, Handle outline, int16_t first, int16_t last, int16_t step);
int32_t AdjustTxLevel(DocWindow window, Handle outline, int16_t index, int16_t itemId, int16_t step);
int16_t MoveFamily(DocWindow window, int16_t from, int16_t to, int16_t level);
// Deletes the families of the hilited items. Every page among them is asked about first (alert 8001 with
// its title); "No" deletes nothing at all (-1). Then the pages and the families go together: 1; 0 when a
// page could not be deleted (nothing of the outline removed) or, unforced, when one item alone is hilited.
int16_t MultipleDeleteBranch(DocWindow window, int16_t force, int16_t undoAction, int16_t deleteOption);

// ---- Undo ---------------------------------------------------------------------------------------------------
#pragma pack(push, 2)
// The outline's undo record: the common part, whose data is the outline copy, then (OFFSET SIZE FIELD)
//   22    4  textListCopy: the copy of the text list the outline copy names
//   26    2  currentItem: the current item when the record was filled
//   28    4  selStart, selEnd: that item's text selection
struct OutlineUndoRec {
    UndoRec common;
    Handle textListCopy;
    int16_t currentItem;
    int32_t selStart;
    int32_t selEnd;
};
static_assert(sizeof(OutlineUndoRec) == 36);
#pragma pack(pop)
int16_t SaveOutlineUndo(DocWindow window, int16_t action);
void SaveCurrentToUndo(Handle outline, OutlineUndoRec* record);
int16_t DoOutlineUndo(UndoHandle record);
void MyUndoTrasher(UndoHandle record);
int16_t SetTypingUndo(DocWindow window);

// ---- Commands ------------------------------------------------------------------------------------------------
// The outline commands by number (1 expand all, 2 collapse all, 3 and 4 expand and collapse the hilited
// families, 6 and 7 shift the current item out and in, 9 show or hide the notes, 11 to 15 make the current
// item a page, bullet, note, org head or chart text); each after an undo snapshot and before the rules. 1.
int16_t OutlinerDo(int16_t command);
void ExpandEntireOutline(Handle outline, int16_t current, int16_t ignored);
void CollapseEntireOutline(Handle outline, int16_t start, int16_t ignored);
void ExpandOutlineItem(Handle outline, int16_t item, int16_t animate);
void CollapseOutlineItem(Handle outline, int16_t item, int16_t animate);
// The family of an item by page flags: the nearest page item at or above it (or item 0) to the item before
// the next page item (or the last item).
void GetTitleItemSet(Handle outline, int16_t item, int16_t* first, int16_t* last);
