// Rulers.h - the rulers along the top and left of a drawing page, its two sets of grid lines, the ruler
// units and grid snapping.
//
// | function / record                                   | status      | built by                       |
// |-----------------------------------------------------|-------------|--------------------------------|
// | RulerRec, WindowRuler, SetWindowRuler               | built       |                                |
// | LCSToRuler, RulerToLCS, SetRuler, LargeToGrid       | built       |                                |
// | UpdateRulers, UpdateGrids                           | built       |                                |
// | RulerDo (the Rulers command, MenuCommands.h)        | built       |                                |
//
// Lengths are large units (1/256 point). Each ruler is 17 pixels thick: the window state's labelHeight
// (the top ruler) and labelWidth (the left ruler) are 17 while the rulers are shown, else 0, and the page
// area (activeRect) starts below and right of them. Drawing goes through the page's Quartz context, whose
// y runs up from the bottom of the port.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// The 30 ruler bytes of a drawing page's window state (offset 98), and of the preferences' default grid.
// OFFSET SIZE FIELD
//    0     1  units: 0 inch, 1 centimetre, 2 point, 3 pica, 4 cicero
//    1     1  flags (kRuler...)
//    2     8  grid spacing: vertical, then horizontal, int32 large units
//   10    10  horizontal spacing as a double (the 2 bytes after it are carried untouched)
//   20    10  vertical spacing as a double
#pragma pack(push, 2)
struct RulerRec {
    uint8_t units;
    uint8_t flags;
    LargePointRec spacing;
    double hSpacing;
    uint8_t hSpare[2];
    double vSpacing;
    uint8_t vSpare[2];
};
#pragma pack(pop)
static_assert(sizeof(RulerRec) == 30);

enum : uint8_t {
    kRulersShown = 0x01,
    kVerticalGridLines = 0x02,     // one per horizontal grid step
    kHorizontalGridLines = 0x04,
    kSnapHorizontal = 0x08,
    kSnapVertical = 0x10,
};
enum : uint8_t { kRulerInch = 0, kRulerCentimetre = 1, kRulerPoint = 2, kRulerPica = 3, kRulerCicero = 4 };

constexpr int16_t kRulerThickness = 17;

// Ascent + descent + leading - 1 of the rulers' 9-point font, refreshed by each ruler drawing.
extern int16_t textHeight;

// The window's ruler record; false (and a zeroed record) when the window has no state.
bool WindowRuler(DocWindow window, RulerRec* out);
// Stores the record into the window's state.
void SetWindowRuler(DocWindow window, const RulerRec& ruler);

// A length in the units (clamped to the five); RulerToLCS truncates toward zero.
double LCSToRuler(int32_t length, int16_t units);
int32_t RulerToLCS(double value, int16_t units);

// Shows (17-pixel rulers) or hides them; with redraw the part of the port below the top inset is erased and
// invalidated and the window laid out again. The flags byte is the caller's.
void SetRuler(DocWindow window, int16_t show, int16_t redraw);

// Snaps the point in place to the window's grid, each direction only when its snap flag is set: to the
// nearest multiple of the spacing, halves away from zero.
void LargeToGrid(DocWindow window, LargePointRec* p);

// The grid lines of the area being updated (light grey), between the background and the elements.
void UpdateGrids(DocWindow window);
// Draws the top ruler (top non-zero) and the left ruler (left non-zero); nothing while they are hidden.
void UpdateRulers(DocWindow window, uint8_t top, uint8_t left);
