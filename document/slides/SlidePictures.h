// SlidePictures.h - pictures of a slide's page: the page drawn through its document window redirected onto
// a target rectangle (scale 1:1, the page's area mapped onto the frame wanted), the thumbnails of the slide
// view made that way, and the window state and drawing globals the redirection saves and puts back.
//
// | function                                   | status                                    | built by         |
// |--------------------------------------------|-------------------------------------------|------------------|
// | SaveWindStuff, RestoreWindStuff            | built                                     |                  |
// | SaveTheWindGlobals, RestoreWindGlobals     | built                                     |                  |
// | MakeSorterPict, MakeThumbNailPict          | built; no picture-rendering flag is set   | drawing core     |
// |                                            | (the drawing defaults have none yet)      |                  |
// | MakeShowMainPict, ShowDrawDirect,          | built                                     |                  |
// | DrawHandoutPict, CreateShowColorTable,     |                                           |                  |
// | UpdateBackground, rectangle fitting,       |                                           |                  |
// | Offscreen, offValid, DisposeOffscreen      |                                           |                  |
#pragma once

#include "document/slides/Slides.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/OffWorld.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The window-state fields a redirected drawing changes, in the order they are saved. The view offsets are
// the window's insets and label strips (two 32-bit words of two 16-bit values each).
struct WindStuffRec {
    int16_t topInset, leftInset, labelHeight, labelWidth;
    int32_t originV, originH;
    int32_t scale;              // numerator << 16 | denominator
    LargeRectRec frame;         // the destination frame (mapDest)
    LargeRectRec update;        // the large update rect (mapSource)
    int16_t frameFlag;          // non-zero: the page is drawn mapped (mapping)
    uint32_t savedScale;        // the window's saved-scale field (previousScale)
};

// The drawing globals a redirected drawing changes.
struct WindGlobalsRec {
    DocWindow whatWindow;
    DocWindow currentWindowDrawn;
    int16_t allowInterrupt;
    int16_t recalcing;
    int16_t needFullText;
    int16_t makingPicture;
    int16_t makingImage;
};

void SaveWindStuff(DocWindow window, WindStuffRec* saved);
void RestoreWindStuff(DocWindow window, const WindStuffRec* saved);
void SaveTheWindGlobals(WindGlobalsRec* saved);
void RestoreWindGlobals(const WindGlobalsRec* saved);

// Renders the page window shows (its background drawing, layout template and elements) with the page area source (LCS) mapped onto a target
// of frame's size at (0, 0). With make, the picture in *pict is replaced by a new one (recorded from the
// off-screen image with fromOffscreen, else drawn straight into the picture); without make the page is
// drawn into the off-screen world off and, when *pict holds a picture, that picture over it. off is freed
// afterwards unless keep. The window's state and the drawing globals are put back on every path. 1 done,
// -1 the drawing pass was interrupted, -2 no off-screen world could be made (also for a target over 8192
// pixels a side) or the memory reserve is incomplete (alert 72; nothing drawn).
int16_t MakeSorterPict(DocWindow window, PicHandle* pict, int16_t make, int16_t fromOffscreen, OffWorldRec* off,
                       int16_t keep, const LargeRectRec* source, const LargeRectRec* frame);

// The slide's thumbnail in *thumb (a previous one replaced): its page drawn in the current document window
// onto the sorter's cell less 25 points a side; the window's front view, the page's state and the
// notebook's hide-backgrounds flag are put back. MakeSorterPict's answer; 0 when the slide's page has no
// window state (nothing made).
int16_t MakeThumbNailPict(SorterSlideRec* slide, PicHandle* thumb);

// An off-screen world that can hold a slide image between calls, and whether it holds one.
extern OffWorldRec Offscreen;
extern int16_t offValid;
// Unlocks and frees Offscreen, makes no off-screen world current, clears it and offValid.
void DisposeOffscreen();

// MakeSorterPict with make-picture set when showFlags' bit 0x2000 is clear, never from an off-screen image,
// the notebook's hide-backgrounds flag cleared meanwhile (a slide always shows its background).
int16_t MakeShowMainPict(DocWindow window, PicHandle* pict, int16_t showFlags, OffWorldRec* off, int16_t keep,
                         const LargeRectRec* source, const LargeRectRec* frame);
// Draws the page window shows into the current port with source (page area, LCS) mapped onto frame, the
// page's background shown whatever the notebook says. 1.
int16_t ShowDrawDirect(DocWindow window, const LargeRectRec* source, const LargeRectRec* frame);
// Draws the slide's page (made the current document window's front sheet meanwhile) into destination of the
// current port, source being the page area in points: a printed handout cell. 1; 0 when the slide's page or
// the window is missing (nothing drawn).
int16_t DrawHandoutPict(const SorterSlideRec* slide, const Rect* source, const Rect* destination);
// The window's background drawing drawn as the page shows it: the drawing pass's answer, 1 with none.
int16_t UpdateBackground(DocWindow window);
// The colours the window's page uses as a table whose values are the indices and whose flags carry 0x4000;
// more than 17 colours give all 256 entries. Null when no table could be made; the caller disposes of it.
CTabHandle CreateShowColorTable(DocWindow window);

// Moves r, its size kept, so that its left lies at the outer rect's left plus (outer width - r's width) x
// hFraction, its top likewise with vFraction (16.16 fixed, products truncated).
void PositionTwoRects(Point topLeft, Point bottomRight, Rect* r, int32_t hFraction, int32_t vFraction);
// PositionTwoRects with both fractions one half.
void CenterTwoRects(Point topLeft, Point bottomRight, Rect* r);
// A page wider or taller than r (sizes compared unsigned) answers 1 and leaves r; otherwise r becomes the
// page rect centred in r and the answer is 0.
int16_t CenterAdjust(Rect* r, const Rect* page);
// Shrinks r to the page's proportions, centred in the r it was.
void ProporAdjust(Rect* r, const Rect* page);
