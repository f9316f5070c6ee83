// SlideShow.h - the slide show: the current document's slides, in sorter order and without the ones
// excluded from the show, each page fitted to the main screen keeping its proportions on black, in a
// window that covers the screen.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | StartSlideShow, EndSlideShow, SlideShowStep| built  |          |
// | SlideShowDrawAhead, the show's queries      | built  |          |
//
// Keys: Right, Down, Space, Page Down, Return, Enter and a click go on; Left, Up, Page Up and Delete go back;
// Home and End jump to the first and the last slide; Escape ends. After the last slide a black screen says
// the show is over; going on from it ends the show. The next slide is drawn ahead while one shows.
#pragma once

#include "core/DocList.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// Starts the show of window's document (its sorter's slides, the sorter made current): 1 when the show
// window opened, 0 when the document has no slide to show or no window could be made (nothing changes). A
// show already running ends first.
int16_t StartSlideShow(DocWindow window);
// Ends the running show: its window goes and the document window comes to the front again.
void EndSlideShow();
// Ends the running show when it shows notebook's slides: a document closing takes its show with it, whoever
// closes it.
void EndSlideShowOf(Handle notebook);

enum class ShowStep : int16_t { Next, Previous, First, Last };
// Moves the show one step (or to its first or last slide) and draws the slide now. Going on from the end
// screen ends the show.
void SlideShowStep(ShowStep step);
// Draws the slide after the one showing into its image now, unless it is drawn already.
void SlideShowDrawAhead();

// The show's window; 0 when no show runs.
WindowRef SlideShowWindow();
// The position of the slide showing among the shown slides, from 0; SlideShowLength() is the end screen;
// -1 when no show runs.
int16_t SlideShowPosition();
// How many slides the show holds; 0 when no show runs.
int16_t SlideShowLength();
// The page (drawing id) of the show's slide at position; 0 past the slides.
int16_t SlideShowPage(int16_t position);
// Where the slide showing lies in the show window (window-local): its page fitted to the screen.
Rect SlideShowFrame();

// The slide-show command: enabled when the current document has a sorter with a slide to show.
int16_t SlideShowCheck(MenuRef menu, uint32_t command);
