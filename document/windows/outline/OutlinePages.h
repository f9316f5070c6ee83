// OutlinePages.h - pages and the outline in step: a new page with its page item, page families deleted
// and duplicated, families moved when slides move in the sorter, the outline scrolled to a page, and the
// chart text item of a text element a layout replaces.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | NewOutlinePage, DeleteOutlineFamilies, DuplicateOutlinePage | built  |          |
// | MoveOutlinerItems, SetOutlinerToPage,                       | built  |          |
// | DeleteChartTextItemFromOutliner                             |        |          |
// (UpdateDrawingList, UpdateOutliner and FixupOutliner: OutlineItems.h; the titles: DocumentWindows.h.)
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

// The data of the outliner's kMsgDelete: a family by its item id, and the option of the page deletion.
// itemId 0 deletes every marked family; a positive id marks that item's branch alone and deletes it; a
// negative id adds the branch of item -itemId to the marks (a missing one clears every mark).
struct OutlineDeleteRec {
    int16_t itemId;
    int16_t option;
};

// kMsgNew: a new drawing page and its page item at the end of the outline; the insertion's answer.
int16_t NewOutlinePage(DocWindow window);
int16_t DeleteOutlineFamilies(DocWindow window, const OutlineDeleteRec* request);
// kMsgDuplicate: a copy of page pageId with its family after that family; the new page item's id, 0 on
// failure (a failed copy of the elements leaves the new, empty page without items).
int16_t DuplicateOutlinePage(DocWindow window, int16_t pageId);
// Moves the family of item itemId after the family of the target's page when it moves down, before it
// when it moves up. 1.
int16_t MoveOutlinerItems(int16_t itemId, int16_t targetId);
// Scrolls the current window to the first item of page pageId; the item count when there is none.
int16_t SetOutlinerToPage(int16_t pageId);
// Removes the chart text item standing for text element index of the page in window (the n-th text
// element of its display list stands for the n-th chart text item of the page's family). 1.
int16_t DeleteChartTextItemFromOutliner(Handle windowState, ElementTableHandle table, int16_t index);
