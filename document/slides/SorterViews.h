// SorterViews.h - what the sorter's two views share: their globals, the selection (selected bit, select
// order, current slide, hilites), the list view's rows and heading, keeping a slide in view, invalidating
// slides, renaming a slide through its name, and the two view buttons.
//
// | function / global                              | status | built by |
// |------------------------------------------------|--------|----------|
// | gCursor, SetSorterClip                         | built  |          |
// | WholeSorterRecord, CurrentSorterRecord         | built  |          |
// | SetSelectOrder, ClearHilites, SetHilites,      | built  |          |
// | SelectAllSlides, HiliteSlide                   |        |          |
// | DrawListViewHeading, DrawListViewRowContents,  | built  |          |
// | DrawViewRowLabel, DrawSlideList, DrawHViewLine,|        |          |
// | BuildViewString, DrawViewString                |        |          |
// | GetSorterExcludeRect, SlideIsExcluded          | built  |          |
// | ScrollSorter, DoSorterScroll, InvalSlide       | built  |          |
// | TrackCursor, ChangeSlideAttributes,            | built  |          |
// | SetSlideName                                   |        |          |
// | DrawSorterButtons, SorterChange,               | built  |          |
// | HandlePalettesInSorter                         |        |          |
//
// Geometry of the list view (window pixels): E, gSubViewSize.v (SlideManagement.h), is the exclude column's
// width (the row height); L, gSubViewSize.h, the label column's right edge and gActiveRect's left. The heading
// band lies E above gActiveRect; row i covers i x h to (i + 1) x h in LCS, h the list style's row height.
#pragma once

#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The cursor of the sorter's mouse tracking: 0 arrow, 1012 over a slide's name, 1013 over the list, 1018
// dragging.
extern int16_t gCursor;

constexpr uint16_t kSlideSelected = 0x4;
constexpr int16_t kNameCursor = 1012;
constexpr int16_t kListCursor = 1013;
constexpr int16_t kDragCursor = 1018;
constexpr int16_t kExcludePicture = 6000;
constexpr int16_t kViewButtonsPicture = 10501;
constexpr int16_t kSorterStrings = 6022;   // 11 the label column's heading, 12 the name column's
// The column starts in units of gCharWidth: columns 12 to 17 and the end; only 12 (the name) has content.
constexpr int16_t kListColumnStarts[7] = {1, 25, 46, 54, 66, 74, 98};

// The drawing flag of a page left out of the slide show.
constexpr uint16_t kDrawExcludedFromShow = 0x100;

// Clips the current port to a copy of r.
void SetSorterClip(const Rect* r);

// Whether sorter is a valid handle large enough for a whole sorter record.
bool WholeSorterRecord(Handle sorter);
// The record of gSorterList when it is a whole one, else null.
SorterRec* CurrentSorterRecord();

// The slide's page is left out of the show (its drawing flag 0x100), or cannot be found.
bool SlideIsExcluded(Handle notebook, const SorterSlideRec* slide);

// Recounts selectOrder from the slides' selected bits.
void SetSelectOrder();
// Draws (selected) or removes one slide's hilite on rect: inset 0 an inverted 2-pixel frame (the list
// view), otherwise a page outline 3 pixels outside rect, blue when selected and white when not.
void HiliteSlide(const Rect* rect, int16_t inset, int16_t selected);
// Deselects: only the current slide when at most one is selected, else every selected slide.
void ClearHilites(DocWindow window, int16_t inset);
// Selects every slide in index order, giving them select ranks from 1; the current slide stays.
void SelectAllSlides(DocWindow window, int16_t inset);
// The click selection: slide index and the slides under it in the outline (deeper levels that follow)
// toggle, after the selection is cleared unless Shift is down; index becomes the current slide. Nothing for
// an index outside the slides.
void SetHilites(DocWindow window, int16_t index, int16_t inset);

// The list view's heading band; 1.
int16_t DrawListViewHeading(DocWindow window);
// Every row meeting LUpdateRect: 1 when anything was drawn, 0 with no slides or an empty update rect.
int16_t DrawListViewRowContents(DocWindow window);
// The label column of one row: its number flush right, the exclude mark of an excluded slide; 1.
int16_t DrawViewRowLabel(DocWindow window, const Rect* row, int16_t labelRight, int16_t number);
// The row's name and, unless printing, its hilite; 1.
int16_t DrawSlideList(DocWindow window, int16_t index, const LargeRectRec* large, const Rect* row,
                      const SorterSlideRec* slide);
// A grey line along the row's bottom; 1.
int16_t DrawHViewLine(const Rect* row);
// Column 12: the slide's name; 13 to 17: empty; any other column leaves text as it is. 1.
int16_t BuildViewString(unsigned char* text, int16_t index, int16_t column);
// The text flush left in rect (whose right edge becomes 98 character widths for column 12); 1.
int16_t DrawViewString(const unsigned char* text, int16_t column, Rect* rect);

// Where slide index's exclude mark lies in the current document window; the empty rect without the slide.
void GetSorterExcludeRect(int16_t index, Rect* out);

// Scrolls the window one step toward slide index (its frame in LCS) when it is not wholly in view; 1.
int16_t ScrollSorter(DocWindow window, const LargeRectRec* frame, int16_t index);
// Scrolls the pixels of r by distance vertically and invalidates what was uncovered, whose bounds it
// answers.
Rect DoSorterScroll(DocWindow window, const Rect* r, int16_t distance);
// Mode 1: slide a moved to b, the rows between scrolled by a's height and what is uncovered invalidated;
// mode 2: the frames from a to b (either order) invalidated. Nothing when b lies outside the slides.
void InvalSlide(DocWindow window, int16_t a, int16_t b, int16_t mode);

// With cursor 1012: follows the mouse over the slide's name while the button is down and answers whether it
// was released inside. 0 for any other cursor.
int16_t TrackCursor(DocWindow window, const SorterSlideRec* slide, int16_t cursor);
// Renames the slide when its name was clicked (cursor 1012) and the name dialog is confirmed; 1.
int16_t ChangeSlideAttributes(DocWindow window, int16_t index, int16_t cursor);
// The name dialog for slide index: true when the page's title and the slide's name (32 characters) changed.
bool SetSlideName(DocWindow window, int16_t index);

// The two view buttons above the vertical scroll bar; 1.
int16_t DrawSorterButtons(DocWindow window);
// Tracks a press on the view buttons and switches the view (or, held on the slide-view button, its size):
// whether the press ended on a button.
int16_t SorterChange(DocWindow window, Point where);
// Shows the floating palettes that fit the window's sorter view and hides the others.
void HandlePalettesInSorter(DocWindow window);

// The list view's measures of the sorter's list style in window's port: the row height (twice the ascent
// plus the leading) and the label width ('STR#' 6022 item 11 four times plus 2), in pixels; gCharWidth set.
void MeasureListView(DocWindow window, int16_t* rowHeight, int16_t* labelWidth);
// The list view's document height (LCS) for count slides of rowHeight pixels.
int32_t ListDocumentHeight(int16_t rowHeight, int16_t count);
