// SlideView.h - the slide view's thumbnail size: the slides rescaled to a new view size and their
// thumbnails made again; the window showing a sorter view.
//
// | function / global   | status                                                     | built by          |
// |---------------------|------------------------------------------------------------|-------------------|
// | ScaleSorterSlides   | built; the size message goes to the window's class, which  | slides and sorter |
// |                     | lays nothing out until the slide view's class is built     | (the slide view)  |
// | SlideSorterWindow   | built; nothing sets it until the sorter views' classes do  | the same          |
// | the slide view's    | not built                                                  | the same          |
// | class, drawing, keys|                                                            |                   |
#pragma once

#include "core/DocList.h"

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
