// StatusBox.h - the document window's status strip: six static-text fields ('stus' controls) that show,
// while a drawing page is current, the selection, the mouse position, the ruler units, the editing mode,
// the selection's size and the zoom; the first field is also the window's message line.
//
// | function                                              | status      | built by                     |
// |-------------------------------------------------------|-------------|------------------------------|
// | SetBox, UpdateStatusBox, DrawDrawInfo, ClearStatusBar | built       |                              |
// | DrawMessageText, DrawStrMessage                       | built       |                              |
// | GetWindowZoom, GetObject, GetLocation, GetObjectSize, | built       |                              |
// | GetObjectOffset, GetTrackedSize, DrawModeStatus,      |             |                              |
// | ShowSizeProc, ShowOffsetProc                          |             |                              |
//
// Field texts are UTF-8, length-prefixed, at most 255 bytes. A window without the field's control shows
// nothing and loses nothing.
#pragma once

#include "core/DocList.h"

#include <cstdint>

// Field numbers; the low four bits of an UpdateStatusBox code, the variant bits choose field 8's text.
enum : int16_t {
    kStatusObject = 4,     // the selected element's kind; also the message line
    kStatusLocation = 5,   // the mouse on the page
    kStatusUnits = 6,      // the ruler units
    kStatusMode = 7,       // layout or background editing
    kStatusSize = 8,       // the selection's size, or what is being tracked
    kStatusZoom = 9,       // the page's zoom
    kStatusOffset = 0x10,  // field 8: the offset of a move
    kStatusTracked = 0x20, // field 8: the size being tracked
};
constexpr uint32_t kStatusControlSignature = 0x73747573;   // 'stus'

// Writes one field of window: emphasis shows it red and bold; redraw shows it at once.
void SetBox(DocWindow window, int16_t field, const unsigned char* text, uint8_t emphasis, uint8_t redraw);
// Recomputes the field of code (its low four bits; 4 to 9, anything else changes nothing).
void UpdateStatusBox(DocWindow window, int16_t code);
// Fields 4 to 9 recomputed in turn (a drawing page became current). 1.
int16_t DrawDrawInfo(DocWindow window);
// Fields 4 to 9 emptied (a data sheet became current).
void ClearStatusBar(DocWindow window);
// A message in field 4 of the current document window (a length byte of 255 writes nothing); flag non-null
// shows it red and bold. With restoreMode the mode field is refreshed instead and text is not read.
void DrawMessageText(const unsigned char* text, const void* flag, int16_t restoreMode);
// Item of 'STR#' list as a plain message.
void DrawStrMessage(int16_t list, int16_t item);
// Field texts, each length-prefixed into out (empty when there is nothing to say):
// the selected element's kind (a chart's type name, a master or placeholder name), or the several-selected
// text;
void GetObject(DocWindow window, unsigned char* out);
// the mouse's position on the page under it, in the ruler units ("X:1.25 Y:3.00");
void GetLocation(DocWindow window, unsigned char* out);
// the single selected element's width and height ("2.54 X 1.27");
void GetObjectSize(DocWindow window, unsigned char* out);
// while tracking: the offset moved so far, and the tracked rectangle's size.
void GetObjectOffset(DocWindow window, unsigned char* out);
void GetTrackedSize(DocWindow window, unsigned char* out);
// The mode field of the current document window: layout or background editing, red and bold.
void DrawModeStatus();
// Tracking callbacks: the tracked size (or offset) and the location.
void ShowSizeProc(DocWindow window, void* unused);
void ShowOffsetProc(DocWindow window, void* unused);
// The zoom text of window: "Fit to Window" for a fitted page (both halves -1), else the percent ("150%").
void GetWindowZoom(DocWindow window, unsigned char* out);
