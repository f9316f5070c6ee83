// DrawingBackground.h - the linked layers of a page: the background drawing and the layout drawing painted
// beneath the page's own elements, tiled once per page of the drawing; and the linked-layer flag, set while
// such a drawing is painted into a page, so that what marks elements on screen only (edition frames) stays
// off it.
//
// | function                                         | status | built by |
// |--------------------------------------------------|--------|----------|
// | UpdateAnyBackground, DrawTheBackground           | built  |          |
// | DrawingBackgroundFlag, SetDrawingBackgroundFlag  | built  |          |
// | InvalidateLinkedWindows                          | built  |          |
// | NotebookViewOptions, LayoutsHidden,              | built  |          |
// | BackgroundsHidden                                |        |          |
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// Notebook option bits that hide the linked layers of every page: backgrounds, and layout items (both the
// layout layer's masters and the layout-made items of the pages).
constexpr uint32_t kNotebookHideBackgrounds = 0x4;
constexpr uint32_t kNotebookHideLayouts = 0x20;

// The view options of the window's notebook (the current notebook's when the window has none).
uint32_t NotebookViewOptions(DocWindow window);
// Whether the notebook of the window hides layout items, or backgrounds.
bool LayoutsHidden(DocWindow window);
bool BackgroundsHidden(DocWindow window);

// The most pages of a drawing in either direction that its background is painted under; counts are taken
// within 1 to kMaxBackgroundTiles, as page creation keeps them.
constexpr int16_t kMaxBackgroundTiles = 10;

// Paints a linked layer of the window's page into the drawing update in progress (LUpdateRect): the
// background (which non-zero), once under each page of the drawing (at most 10 x 10), or the layout layer
// (which 0), under the first page only. The layout layer is the layout's own background when the page has no
// background of its own and backgrounds are shown; otherwise the layout drawing. Only pages that strictly
// overlap the update are painted (touching edges do not count). 1 when done or when there is nothing to
// paint (a background page, no link, the layer hidden by the notebook), 0 when the painting was
// interrupted; the clip, LUpdateRect and BackgroundOrigin are as they were on entry either way.
int16_t UpdateAnyBackground(DocWindow window, int16_t which);
// Paints the elements of the drawing held by the window state `linked` into one tile (a page-sized large
// rectangle of the window's drawing), clipped to the tile. Non-zero when interrupted.
int16_t DrawTheBackground(Handle linked, DocWindow window, const LargeRectRec* tile);

// Saves and restores the current port; linked windows are repainted by their own updates.
void InvalidateLinkedWindows(DocWindow window);

// Non-zero while the window paints a linked drawing behind its page; 0 for any other window.
int16_t DrawingBackgroundFlag(DocWindow window);
void SetDrawingBackgroundFlag(DocWindow window, int16_t on);
