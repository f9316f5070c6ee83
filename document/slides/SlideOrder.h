// SlideOrder.h - putting the notebook's drawing list into the order of its outline.
//
// | function     | status      | built by                                                        |
// |--------------|-------------|-----------------------------------------------------------------|
// | SortOutlines | built       |                                                                 |
// | DoCompare    | built       |                                                                 |
// | SortSlides   | built       |                                                                 |
// | SSCompare,   | built       |                                                                 |
// | SSSwap       |             |                                                                 |
//
// The outline is the master order of a presentation's pages: after SortOutlines the current notebook's
// drawing records run background first, then the drawings that no page item names (in their former
// order), then the pages in outline order.
#pragma once

#include <cstdint>

// Re-orders the current notebook's drawing records to follow the current outline (gOut): every page item
// gets its drawing (UpdateDrawingList), the records are sorted by their keys and the id-to-index table is
// rebuilt. 1; 0 with nothing moved when there is no current notebook or outline.
int16_t SortOutlines();
// The drawing records and gSorterList's slides sorted by outline position: each outline item that names a
// page gives its drawing record the page order i + 1 and its slide (the entry of the item's id) the same
// outline position; drawings and slides that no item names keep their keys. The notebook's id-to-index
// table is rebuilt. 1; 0 without a current notebook.
int16_t SortSlides();
// The sort's callbacks over gSorterList's slides by index: compare by outline position; swap two entries.
int16_t SSCompare(int16_t a, int16_t b);
void SSSwap(int16_t a, int16_t b);
// 1 when a > b, -1 when a < b, 0 when they are equal.
int16_t DoCompare(int16_t a, int16_t b);
