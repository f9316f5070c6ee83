// SlideView.h - the slide view: every slide a thumbnail in a grid with its number, its exclude-from-show box,
// its name and a page-shaped border; its class (SlideClass, in Slides.h), layout, drawing, thumbnail size and
// refresh, keys and clicks; the window showing a sorter view.
//
// | function / global                             | status                                  | built by |
// |-----------------------------------------------|-----------------------------------------|----------|
// | ScaleSorterSlides, SlideSorterWindow          | built                                   |          |
// | SlideClass, DrawSlides, DrawOneSlide, the     | built                                   |          |
// | slide boxes, UpdateSlideThumbNails,           |                                         |          |
// | FindTheSlide, HandleSlideKeys                 |                                         |          |
// | SlideClick, NearestSlide, SlideGetUpdateItems | built                                   |          |
// | SlideScrollMgr, SCAreWeInAnotherWindow,       | built                                   |          |
// | SlideDropper, SlideDropMgr, FixUpDragRgn      |                                         |          |
#pragma once

#include "core/DocList.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterTracking.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The document window that shows a sorter view (the list or the slide view); 0 none.
extern DocWindow SlideSorterWindow;

// Rescales gSorterList's slides from its view size to viewSize (numerator in the low 16 bits, denominator
// in the high 16 bits): the grid laid out again (UpdateSlideBounds), every slide's thumbnail size scaled by
// new / old and its thumbnail made again, the cell the largest thumbnail plus 25 points a side, the sorter
// sheet's row height the cell's height; the sorter window is sized again and redrawn and the document
// marked changed. The caller stores viewSize in the record afterwards. The first two arguments are not
// used. Nothing happens without a sorter record or with a scale that is not positive.
void ScaleSorterSlides(int16_t, int16_t, int32_t viewSize);

// The slides meeting LUpdateRect drawn in their cells: 1, or 0 with no slides or an empty update rect.
int16_t DrawSlides(DocWindow window);
// One slide (index) in cell (LCS): thumbnail (made when missing), border, number, exclude box, name and
// selection frame; colour set draws in dark grey and black.
void DrawOneSlide(DocWindow window, int16_t index, const LargeRectRec* cell, int16_t number, int16_t colour);
// The slide's boxes in window coordinates: the number box, the name box of hit tests, both from its
// undisplaced cell; the exclude box from frame (the cell inset 1).
Rect GetNumRect(DocWindow window, int16_t index, int16_t number);
Rect GetNameRect(DocWindow window, int16_t index, int16_t number);
void GetExcludedRect(Rect* out, const Rect* frame, int16_t number);
// The number box for text inside q by the window scale: 1 for the compact box (scale 16/1), else 0.
int16_t MakeNumRect(const unsigned char* text, Rect* q, int32_t scale);
// The name box below thumbnail area t inside q (the frame).
void MakeNameRect(const Rect* t, Rect* q, int32_t scale);

// Rebuilds the thumbnails that are missing or whose page changed (all with force) of the slides whose page
// has a window state; a rebuild that is stopped drops the thumbnails from there on. 1.
int16_t UpdateSlideThumbNails(int16_t force);
// Makes the first selected slide at or after start the window's front sheet and answers its index; -1 none.
int16_t FindTheSlide(DocWindow window, int16_t start);

// The slide view's keys: Delete deletes the selected slides, the arrows select the slide before or after
// the active one. noErr when handled, eventNotHandledErr otherwise.
OSStatus HandleSlideKeys(EventHandlerCallRef call, EventRef event, void* window);
void InstallSlideKeyHandler(DocWindow window);

// A click in the slide view (point window-local): selects a slide, toggles its exclude box, opens it on a
// double click or renames it through its name. 1 when fully handled, else 0.
int16_t SlideClick(DocWindow window, const ClickRec* click);
// 1 when a slide other than *target lies under the point (LCS): *target becomes it. 0 otherwise.
int16_t NearestSlide(int32_t v, int32_t h, int16_t, int16_t, int16_t* target);
// The first and last slide whose cell meets band (both -1 when none does).
void SlideGetUpdateItems(const LargeRectRec* band, int16_t* first, int16_t* last);

// The hook after every move of a slide-view drag: over another slide view, sorter, library or drawing
// window of the program the drag goes on inside that window (SlideDropper), which takes the slides when the
// button is released there; held still past the content's top or bottom for 15 ticks it scrolls a step.
void SlideScrollMgr();
// 1 when local (window's coordinates) lies over a visible window of the program other than window, which
// *other (when given) receives.
int16_t SCAreWeInAnotherWindow(DocWindow window, Point local, DocWindow* other);
// The drag continued inside target with tracker and hook; released inside it (or, for a library, where the
// library's tracking said), the current document's selected slides are copied there (CopySlide). The
// tracker's answer.
Point SlideDropper(DocWindow target, SorterTrackerProc tracker, int16_t axis, SorterDragHook hook);
// The hook of the drag inside another window: leaving the window ends it (the drag goes on in the source
// window); over a library the library tracks the insertion point.
void SlideDropMgr();
// Moves the dragged outline so that the grab point lies at q; frames it when frame is set.
void FixUpDragRgn(Point q, int16_t frame);
