// TextRuler.h - the text ruler: a strip of tool wells (the four tab kinds, the four alignments, two pairs of
// buttons for the line height and the space after paragraphs, with their values) above a measuring ruler
// with markers for the indents and tab stops, and the mouse handling that edits a text record's ruler
// through it. The strip shows above a text edited in place on a page (TextRulerWindow.h).
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | DrawRulerTools, MakeToolRect, DrawSpacingNumber,      | built  |
// | DrawRulerGrid, DrawRuleControls, DrawRulerControl,    |        |
// | DrawRuleLevels, ClickAlignBoxes, ClickLineParaBoxes,  |        |
// | ClickTabBoxes, ClickToolControls, UpdateNumbers,      |        |
// | SetAlignFromTool, DragRulerControl,                   |        |
// | GetRulerControlBound, LocalRuler, LocalRulerBound     |        |
//
// Geometry (window pixels): the tool strip is kRulerToolsHeight high; its wells are 10 x 10 pixels, 3 below
// its top, well i at its left + 2 + kToolWells[i]; a line runs 17 pixels below its top. The measuring ruler
// below it (kRulerGridHeight high) has lines 11 and 22 pixels below its top, and its markers stand 12 pixels
// below its top; a marker is hit within 8 pixels centred on it, from 12 to 23 pixels below the ruler's top.
// A ruler's lengths are large units (1/256 point) from the text's left edge; at 100 % a point is a pixel.
#pragma once

#include "core/DocList.h"
#include "text/TextEngine.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kRulerToolsHeight = 18;
constexpr int16_t kRulerGridHeight = 24;
constexpr int16_t kRulerPicture = 133;         // 'PICT' of the strip over plain text
constexpr int16_t kBulletRulerPicture = 600;   // over bullet text
constexpr int16_t kRulerMarkerIcons = 1003;    // 'SICN': the markers, 8 x 8 in the top-left of each icon

// Offsets of the twelve wells from the strip's left + 2: the tab kinds left, centred, right, decimal; the
// alignments left, centred, right, justified; the line height down and up; the space after down and up.
// A well is also named by its offset (the codes the clicks answer).
constexpr int16_t kToolWells[12] = {8, 24, 40, 56, 80, 96, 112, 128, 152, 182, 206, 236};
constexpr uint8_t kTabTypes[4] = {0, 1, 2, 3};
constexpr int16_t kAlignLeftCode = 80, kAlignCentreCode = 96, kAlignRightCode = 112, kAlignJustifyCode = 128;

// Marker kinds: 0-3 the tab kinds, 4 the right indent, 5 the left indent, 6 the first-line indent.
enum : int16_t { kMarkerRightIndent = 4, kMarkerLeftIndent = 5, kMarkerFirstIndent = 6 };

// The ruler and strip the spacing buttons' repeat procedure works on.
extern Handle LocalRuler;
extern Rect LocalRulerBound;

// ---- Drawing ----

// Well i's rectangle.
void MakeToolRect(const Rect* strip, int16_t well, Rect* out);
// The strip: picture 600 for bullet text, else 133, the alignment's well inverted (not for bullet text),
// both spacing values and the line 17 pixels down.
void DrawRulerTools(const Rect* strip, TXHandle text);
// which 1: the line height (minLineHeight), beside well 8; 0: the space after (spaceAfter), beside well 10;
// whole points in the 18 pixels 11 right of the well.
void DrawSpacingNumber(const Rect* strip, int16_t which, Handle ruler);
// The measuring ruler in rect with its zero at pixel hOrigin: inches (a long tick each inch, labelled) or
// centimetres. 1.
int16_t DrawRulerGrid(DocWindow window, const Rect* rect, int16_t hOrigin, Boolean inches);
// The indent and tab markers of ruler over textRect (window pixels) in the measuring ruler rect.
void DrawRuleControls(DocWindow window, const Rect* rect, Handle ruler, const Rect* textRect);
// One marker of kind at (v, h) when the point lies in rect.
void DrawRulerControl(DocWindow window, int16_t v, int16_t h, const Rect* rect, int16_t kind);
// Where the markers of each bullet level would stand (bullet indent, first line, following lines), for
// each of the five levels: out[level][0..2] pixels; draws nothing. Levels of a ruler that is no bullet
// ruler are all textRect's left.
void DrawRuleLevels(DocWindow window, const Rect* rect, Handle ruler, const Rect* textRect, int16_t out[5][3]);

// ---- The mouse ----

// A press at where in wells 4 to 7, tracked: the well's code when released inside it, else 0.
int16_t ClickAlignBoxes(Point where, const Rect* strip);
// Clears the alignment bits of *align and sets those of code (96 centred, 112 right, 128 justified, any
// other left).
void SetAlignFromTool(int16_t code, uint16_t* align);
// A press in wells 8 to 11 steps the line height or the space after (UpdateNumbers) while it is held
// inside: the well's code when released inside, else 0.
int16_t ClickLineParaBoxes(Point where, const Rect* strip, Handle ruler);
// Well 8 or 9 lowers (only while at least a point) or raises LocalRuler's line height by a point, 10 or 11
// its space after; the value is drawn again.
void UpdateNumbers(int16_t well);
// A press in a tab well drags a new stop of that kind onto the ruler below: its kind, with *tabPosition the
// pixel where it was let go, or -1 when no stop was made.
int16_t ClickTabBoxes(DocWindow window, Point where, const Rect* strip, int16_t* tabPosition);

// A marker dragged along the ruler: the press, where it may go and whether it may leave the ruler.
struct RulerDragRec {
    DocWindow window;
    Rect ruler;            // the measuring ruler (its markers are drawn again while it moves)
    int16_t kind;          // the marker's kind
    Point start;           // the press
    int16_t h;             // in: the marker's place; out: where it was let go
    Rect limit;            // the marker's point stays within
    Boolean vertical;      // the marker may move off its line
    Boolean pulledOff;     // out: let go more than 8 points above or below the marker line
};
// Follows the mouse while the button is held, the feedback procedure (when set) shown the marker at each
// new place. True when the place changed.
Boolean DragRulerControl(RulerDragRec* drag);
using RulerDragFeedbackProc = void (*)(const RulerDragRec* drag, Point at);
extern RulerDragFeedbackProc RulerDragFeedback;   // set by the window showing the ruler
// A stop of kind at position (large units from the text's left) added in order to a plain ruler; false for a
// bullet ruler, a ruler of 100 stops or when it cannot grow.
Boolean TXRulerAddTab(Handle ruler, int32_t position, uint8_t kind);
// A marker's hit rectangle at pixel h.
void GetRulerControlBound(DocWindow window, int16_t h, const Rect* rect, Rect* out);
// A press at where on the measuring ruler rect: the left indent (the first line stays where it was), the
// first-line indent, the right indent or a tab stop (between its neighbours; pulled off, it goes) follows
// the mouse. True when the ruler changed.
Boolean ClickToolControls(DocWindow window, Point where, const Rect* rect, Handle ruler, const Rect* textRect);
