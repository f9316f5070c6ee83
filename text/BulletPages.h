// BulletPages.h - bullet charts made into bullet-text pages: the items of a bullet chart (chart types 37
// and 31) appended from a chart library become outline items of a text sheet of the current document, and
// the item positions of such an outline are kept in step.
//
// | function                                            | status    | built by |
// |-----------------------------------------------------|-----------|----------|
// | BuildBulletTextPage                                 | built     |          |
// | UpdateItemStarts, GetItemPtr                        | built     |          |
// | GetIDNum, GetItemNum                                | built     |          |
// | GetNextElementOfType, CopyElemTxToSheetTx           | built     |          |
// | ChangeTXSelection, ShiftTXLevel, MakeNewBulletItem  | built     |          |
//
// The chart's format list holds the items:
//   part 137 (kPartBulletOptions) 50 bytes; the 16-bit value at 48 is the number of items
//   part 215 (kPartLevelInfoType) one 16-bit level per item, 1 the top level
//   part 300 (kPartLevelInfo)     6-byte entries: item number, item id, element ordinal (all 16-bit)
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "document/notebook/Notebook.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

constexpr int32_t kBulletOptionsSize = 50;
constexpr int32_t kBulletOptionsCountAt = 48;
constexpr int32_t kLevelInfoEntrySize = 6;
constexpr int16_t kBulletMaxLevel = 16;   // deeper levels of a damaged list are cut to this

// The bullet and organisation chart types: bullet charts.
inline bool IsBulletChartType(int16_t chartType) { return chartType == kChartTypeBullet || chartType == kChartTypeOrg; }

// Converts the items of the bullet chart chartId, whose format list is current (SetFormatGlobals), into
// items of a text sheet: the current sheet when it is a text sheet, else a new text sheet made current. An
// outline holding one item whose text is shorter than two characters has that item reused as the first.
// Answers 0 after a conversion (part 300 is then gone from the format list), 1 when there is nothing to
// convert (no level list, no items, or no item could be stored; nothing changed), or the positive error of
// reading the options part (nothing changed). A general record of another chart type answers 1.
int16_t BuildBulletTextPage(int16_t chartId, const GeneralRec* general);

// Item starts made a running sum: the first item keeps its start, each next starts where the one before
// ends; the header's total height becomes the last item's start plus its height (0 for no items), which is
// answered. With a sheet the outline is the sheet's (its `extra`); 0 for a handle that is not an outline.
int32_t UpdateItemStarts(SheetRec* sheet, Handle outline);

// The item of sheet's outline with itemId, in place (valid until the outline moves); null when none.
OutlineItemRec* GetItemPtr(SheetRec* sheet, int16_t itemId);

// Over a level-info table (part 300's entries): the item id, respectively the item number, of the first
// entry whose element ordinal equals ordinal; -1 when none (also for a null handle).
int16_t GetIDNum(Handle levelInfo, int16_t ordinal);
int16_t GetItemNum(Handle levelInfo, int16_t ordinal);

// ---- Page items of bullet pages -------------------------------------------------------------------------

// Text elements whose text still belongs in the outline item part 300 names for them.
constexpr uint32_t kElemFlagBulletItemText = 0x4000000;

// From start, stepping by index (+1 or -1, not by display order), the first element of type; a rectangle
// (type 5) must also have the top of the start element. -1 when stepping back from index 0, forward from
// the last slot, for another step or start, or when none is found.
int16_t GetNextElementOfType(ElementTableHandle table, int16_t start, int16_t step, int16_t type);

// Copies into the outline of text sheet sheetId the text of every text element of the table (counted in
// display order from 0) flagged kElemFlagBulletItemText whose ordinal has an item id in part 300 of the
// current chart: the flag is cleared, the item's text takes the element's characters and runs, its height
// becomes the text's plus 512 and its left edge the outline's plus 5632 a level; then the item starts are
// made again. An element or item whose text cannot be read is skipped.
void CopyElemTxToSheetTx(DocWindow window, int16_t sheetId, ElementTableHandle table);

// ---- Moving between the text items of a bullet page ------------------------------------------------------
// The selection record names the text element being edited (its window, table and index); the outline item a
// text element stands for is found through part 300 of the current chart (theChartID) by the element's
// ordinal in display order, in the outline of the sheet the chart's gather header names.

// Moves editing from the selected text element to the next (step +1) or previous (-1) text element by index:
// the old element's hilite ends; unless it holds kElemFlagBulletItemText, the selection of the rectangle after
// it (the next rectangle at its top) flips; the new element opens for editing, becomes the selection record's
// element, and the rectangle after it is selected. Answers the new element's index, -1 when there is none
// (nothing changes).
int16_t ChangeTXSelection(DocWindow window, ElementMsgRec* selection, int16_t step);

// Shifts the outline item of the selected element, with its children, by step levels (a level plus step of 0
// is left alone, as is a shift the outline's rules refuse); the outline's open item is closed first. *changed
// becomes 1 when the item's level changed (it is left as it was otherwise). 1 when the item was found, else 0.
int16_t ShiftTXLevel(int16_t step, const ElementMsgRec* selection, int16_t* changed);

// For the outline item of the selected element: mode below 1 deletes it with its children and makes the item
// before it current; otherwise an empty item follows it, at the level part 215 gives its item number less 1,
// the item before the selected one becomes current and editing moves to the next text element. *changed
// becomes 1. 1 when the item was found (and an item was inserted, in the second mode), else 0.
int16_t MakeNewBulletItem(DocWindow window, int16_t mode, ElementMsgRec* selection, int16_t* changed);
