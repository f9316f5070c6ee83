// PageGrowth.h - growing a drawing window's page grid so that a rectangle fits on it (charts created,
// rebuilt or converted from older documents call it), and a window's drawing put on the clipboard as PDF
// (copy, chart requests through the clipboard, scripts).
//
// | function        | status |
// |-----------------|--------|
// | AutoExpandPages | built  |
// | PutPDFScrap     | built  |
//
// The memory an element table occupies is GetTableMemory (drawing/editor/ElementTables.h).
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"

// Grows the window's pages across and down until r (LCS) lies within the document: the pages needed are
// the edge / page size + 1, never fewer than there are; a count above 10 (or below 1) becomes 10. A page
// size of 0 keeps the present count in its direction. When the grid changes, the window's class hears
// kMsgSizeStructure and the view is invalidated. Answers 1 when the grid changed, else 0.
int32_t AutoExpandPages(DocWindow window, const LargeRectRec* r);

// Puts the window's selection on the current scrap as PDF ('PDF '): 1 when a PDF was put there, 0 when
// none could be made (the scrap is then left as it was).
int16_t PutPDFScrap(DocWindow window);
