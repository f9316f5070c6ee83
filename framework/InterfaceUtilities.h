// InterfaceUtilities.h - menu item marks and enabling, rectangle and clip helpers, placing windows on the
// screens, the pen and device state, printing comments for turned text labels, and the small interface
// font.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "text/TextEngine.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// ---- Menus (items numbered from 1) ----
// Item i is enabled when bit (i - 1) mod 32 of mask is set, else disabled; a null menu is left alone.
void SetEnable(MenuRef menu, uint32_t mask);
// Item i gets mark when bit (i - 1) mod 32 of mask is set, else no mark.
void SetCheck(MenuRef menu, uint32_t mask, int16_t mark);
// item gets mark and every other item none; an item number matching no item (callers pass -1) clears all.
void SetItemCheck(MenuRef menu, int16_t item, int16_t mark);

// ---- Rectangles, points, clipping ----
// True when the rectangles share a non-empty area; rectangles that only touch at an edge do not.
Boolean Intersect(const Rect* a, const Rect* b);
// Swaps top/bottom and left/right where they are reversed; 1.
int16_t NormalRect(Rect* r);
// Moves the point onto the rectangle's nearest edge when outside (edges count as inside); 1.
int16_t PinToRect(Point* p, const Rect* r);
void SetRectEmpty(Rect* r);   // all four 0
void SetEmptyPt(Point* p);    // both 0
// *saved becomes a new region holding the current port's clip; RestoreClip makes it the clip again and
// disposes of it.
void SaveClip(RgnHandle* saved);
void RestoreClip(RgnHandle saved);
// r becomes its intersection with the bounds of the current port's clip; true when that is not empty.
Boolean SectClip(Rect* r);

// ---- Windows on the screens ----
// Centres r across the main screen's available area; with flag, also vertically below the menu bar, and
// then never with its top more than 80 pixels down.
void CenterOnMainScreen(Rect* r, int16_t flag);
// Moves the window's content top-left to wanted when its structure would then lie wholly inside the
// available area of its screen, else to fallback (not to the front); then constrains it to the screen.
void PositionWindow(WindowRef window, Point wanted, Point fallback);
// The active screen holding pt (the main screen when none does) in *r, below the menu bar on the main
// screen; 1 for the main screen, 0 for another.
int16_t GetMenuBoundsRect(Point pt, Rect* r);
// Bits per pixel of the first active screen holding pt (edges included); 0 when none does.
int16_t getNumDeviceColors(Point pt);

// ---- Pen, device and printing ----
// Greys r as disabled: the rectangle inset by 1 on each side (r is changed) painted with the grey pattern
// in pattern bit-clear mode; the pen is reset after.
void DrawIfDisabled(Rect* r);
// Makes QuickDraw re-apply the pen: saves the pen, sets size 0 x 0, restores it.
void FlushQDState();
// Nudges the foreground red by 10000 (wrapping at 65536; exactly 65535 becomes 10000), sets it, and
// flushes the pen, so that the next drawing re-applies its colour.
void CleanupAfterPictoOrBlend();
// Saves the current port (and device, with colour QuickDraw) and makes the given ones current;
// RestoreDevice puts them back. One level: the pair does not nest.
void SetDevice(CGrafPtr port, GDHandle device);
void RestoreDevice();
// Turns the C string into a length-prefixed string in the same buffer, sizes h to its length, copies the
// bytes into h and records picture comment 192 (PostScript handle) with them.
void CstrToPrinter(char* text, Handle h);
// The watch cursor of older code: shows nothing (Show_Watch).
void SetWatch();
// For printing a quarter- or half-turned text label to a PostScript printer: records the rotated-text
// comments (152 string begin; 150 text begin with the angle, 90 for flag 0x40000, 270 for 0x80000, 180
// for both; 154 the rotation centre relative to the pen, two big-endian 16.16 numbers, vertical first)
// around the label's text, drawn once visibly and once clipped away so only the comment stream gets the
// second. The text record is moved to the element's unrotated rectangle. Answers 1 and records nothing for
// an element that is not turned, else 0; no closing comments are recorded here.
int16_t TxLabelPicCommentOn(DocWindow window, const ElementRec* element, TXHandle text);

// ---- Text measuring ----
// Set while the application measures text at the font's own size: the text-measuring procedure of zoomed
// windows then applies no zoom.
extern int16_t Recalcing;
// Set while text must be drawn without the automatic scaling of zoomed windows.
extern int16_t NeedFullText;
// The width in pixels of length bytes of text in the current font, measured unscaled.
int16_t TxLCSWidth(const void* text, int16_t length);
// The width of one character in the current font, measured unscaled, times 256 (a large-coordinate width).
int32_t ChLCSWidth(int16_t ch);

// ---- Interface font ----
// The small interface font: the system font (0) when the keyboard's default font script saved at start-up
// is Japanese, else 3; its size 9 points for Japanese, else 10.
int16_t IntlSmallFont();
int16_t IntlSmallFontSize();
