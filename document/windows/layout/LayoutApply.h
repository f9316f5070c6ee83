// LayoutApply.h - giving a page a layout: the masters of the layout placed on the page the first time, and
// the page's items kept in step with the masters afterwards.
//
// | function                                            | status | built by |
// |-----------------------------------------------------|--------|----------|
// | CopyTemplateTo, CopyNewTemplateItems,               | built  |          |
// | UpdateItemsFromTemplate, UpdateFromMaster,          |        |          |
// | AbsorbExtraItems, CopyExtraTemplateItems,           |        |          |
// | CopyMasterToPage, UpdateElement, CopyMasterTextInfo,|        |          |
// | ShiftIt, IsThereATitle, UpdateText, TToolMap        |        |          |
// | DeleteChartTextItemFromOutliner (OutlinePages.h)    | built  |          |
// | FixupAllPages                                       | built  |          |
//
// Every call works in the current document window, in which the caller has made the page the front sheet.
// A page item stands for a master when it has kElemFlagFromProto; the low byte of its master-origin word
// (reserved2) is the master kind, the second byte its placement code (which point of the item is brought
// onto the master's rectangle: 0, 1, 11 left/top; 2 centre/top; 3 right/top; 4 left/centre; 5
// right/centre; 6 left/bottom; 7 centre/bottom; 8 right/bottom; 9 centre/centre; 10 and 12 up: not moved).
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// The six master kinds, title to picture.
extern const int16_t TToolMap[6];

// Commits the window's pending undo, then places the layout on the page for the first time (fresh) or
// brings the page's items in step with it. 1 done, 0 failed (short memory: nothing changed).
int16_t CopyTemplateTo(Handle pageState, Handle layoutState, int16_t fresh);
int16_t CopyNewTemplateItems(Handle pageState, ElementTableHandle layout, ElementTableHandle page, int16_t pageId);
int16_t UpdateItemsFromTemplate(ElementTableHandle layout, ElementTableHandle page);
int16_t UpdateFromMaster(ElementTableHandle page, int16_t index, const ElementRec* master);
// The masters not yet matched (kinds and indexes; a matched one has kind 0 and index -1).
int16_t AbsorbExtraItems(ElementTableHandle layout, ElementTableHandle page, int16_t* indexes, uint8_t* kinds,
                         int16_t count);
int16_t CopyExtraTemplateItems(ElementTableHandle layout, ElementTableHandle page, const int16_t* indexes, int16_t count);
// A prototype of master index of the layout on the page: its index, negative when the copy failed.
int16_t CopyMasterToPage(DocWindow window, ElementTableHandle layout, int16_t index, ElementTableHandle page);
void UpdateElement(ElementTableHandle page, int16_t index, int16_t kind, const ElementRec* master, int16_t copyRects);
int16_t CopyMasterTextInfo(const ElementRec* master, ElementRec* element);
void ShiftIt(DocWindow window, ElementTableHandle page, int16_t index, const LargeRectRec* master);
int16_t IsThereATitle(DocWindow window, ElementTableHandle table);
void UpdateText(DocWindow window, int16_t ignored);

// Applies the layout held by layoutState again to every page linked to it; the front sheet is put back.
void FixupAllPages(Handle layoutState);
