// SlideManagement.h - the slides of the sorter record: entries added, found, deleted and moved, the
// entries kept in step with the outline's page items, and the two layouts (the slide view's grid is
// SorterRecord.cpp's UpdateSlideBounds, the list view's rows here).
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | SetSorterGlobals, gActiveRect, gClipRect,           | built  |          |
// | gSubViewSize, selectOrder                           |        |          |
// | LockSorter, UnlockSorter                            | built  |          |
// | AddSlide, GetSlideIndex, GetSlideIndexFromWindowID, | built  |          |
// | ActiveSlide                                         |        |          |
// | DeleteSlide, DeleteCurrentSlide, DeleteInvalidSlides| built  |          |
// | MoveSlide, AdjustSlideHeight, UpdateSorterBounds    | built  |          |
// | UpdateOneSorterItem, UpdateSorterList,              | built  |          |
// | SorterLacksOutlinePages,                            |        |          |
// | DeleteSelectedItemsInOutliner                       |        |          |
//
// Every operation works on gSorterList (the current document's sorter record, Slides.h); indexes are
// 0-based. A slide's show picture and thumbnail belong to its entry: deleting the entry frees them.
#pragma once

#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The sorter window's rectangles while a sorter or slide window is current: its active rect, and its
// content rect with the left edge at 0 (where list rows and labels are drawn). gContentRect itself is
// the outline view's global (OutlineView.h), shared by the sorter.
extern Rect gActiveRect;
extern Rect gClipRect;
// The window's second view offset: in the list view the exclude-mark column's width and the right edge
// of the label column.
extern Point gSubViewSize;
// 1 + the number of selected slides (the next select order to give); 1 when none is selected.
extern int16_t selectOrder;

// What AddSlide answers when it added nothing (memory short): never an entry index.
constexpr int16_t kNoSlideAdded = -1;

// gSorterList := the window's current sheet's sorter record (when the current sheet is the sorter), the
// rect globals and gSubViewSize from the window's state. Answers the view offset as one 32-bit value
// (vertical in the high half); 0 without a window state.
int32_t SetSorterGlobals(DocWindow window);

// Locks gSorterList and answers its former state (HGetState); UnlockSorter puts that state back.
SignedByte LockSorter();
void UnlockSorter(SignedByte state);

// Appends a cleared entry and answers its index: with id 0 the entry takes the record's next slide id
// (which then grows by one); with an id it takes that id and the next id becomes max(id, next) + 1. Its
// frame is one list row high and the window's document wide. kNoSlideAdded with nothing changed when
// memory is short or there is no record.
int16_t AddSlide(DocWindow window, int16_t id);
// The index of the entry of slide id (the outline item id of its page item); -1 none.
int16_t GetSlideIndex(int16_t slideId);
// The index of the entry whose page is drawing sheetId; -1 none.
int16_t GetSlideIndexFromWindowID(int16_t sheetId);
// The first selected slide, which also becomes the current slide; -1 when none is selected.
int16_t ActiveSlide();

// Removes entry index and frees its pictures; the current slide becomes -1 and the laid-out count is
// lowered to the slide count. -1 removed; 1 with nothing changed for an index out of range.
int16_t DeleteSlide(int16_t index);
// Deletes the current slide (or, with none, the first selected one). 1 without change when fewer than two
// slides exist; otherwise -1.
int16_t DeleteCurrentSlide();
// Every entry's page window refreshed from its drawing record (0 when the page is gone); entries whose page
// or outline item is gone are deleted, and then the outline sheet and the document are marked changed.
// True when any was deleted.
Boolean DeleteInvalidSlides();
// Moves entry from to position to (the entries between shift toward from) and makes it the current
// slide. to + 1 when it moved toward the front, else to; 1 with nothing changed when either index is out
// of range or they are equal.
int16_t MoveSlide(int16_t from, int16_t to);

// The entry of outline page item slideId (added when missing) takes the page title (cut to 32 bytes), the
// level, the drawing sheetId and, when the page has a window state, it and the page's size in points. The
// entry is left unselected. 1; 0 when no entry could be added.
int16_t UpdateOneSorterItem(DocWindow window, int16_t slideId, int16_t sheetId, int8_t level);
// The entries made to follow the outline: the pages brought in line (UpdateDrawingList), every page item
// gets its entry, an entry of an item that is no longer a page item is removed; the current slide is
// selected again. 1.
int16_t UpdateSorterList();
// True when the outline holds a page item that has no entry: the sorter has not followed the outline since the
// page was made (a document saved before its sorter was ever shown keeps no entries), and its views fill the
// entries in again as they do for a changed outline.
Boolean SorterLacksOutlinePages();
// Deletes the outline families of the selected slides through the outliner (kMsgDelete), always leaving
// one slide. True when the outline deleted them; false when it refused one.
Boolean DeleteSelectedItemsInOutliner(DocWindow window);

// Restacks the entries' frames top to bottom keeping their heights; answers the total height (LCS).
int32_t AdjustSlideHeight();
// Lays the entries out as the list view's rows: row i from i x the row height, the window's document wide.
void UpdateSorterBounds();
