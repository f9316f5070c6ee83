// SlideOrder.h - putting the notebook's drawing list into the order of its outline.
//
// | function     | status      | built by                                                        |
// |--------------|-------------|-----------------------------------------------------------------|
// | SortOutlines | built       |                                                                 |
// | DoCompare    | built       |                                                                 |
// | SortSlides   | not yet     | slides, sorter and export (the sorter's slide entries)          |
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
// 1 when a > b, -1 when a < b, 0 when they are equal.
int16_t DoCompare(int16_t a, int16_t b);
