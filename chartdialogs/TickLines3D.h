// TickLines3D.h - what the tick and label dialogs of three-dimensional charts share: the records they edit
// per tick line, the four tick lines of each axis, and the tick-line pop-up menu (menu 99) from which the
// dialogs pick the line they edit.
//
// | function                                               | status                                       |
// |--------------------------------------------------------|----------------------------------------------|
// | TickLinesOf, InitTickLineSelectionDrawing,             | built: the menu's items and the closed       |
// | TicklineMenuInit, RemoveTicklineMenu,                  | pop-up draw the chart's cube with the item's |
// | InstallTicklineMenu, DrawTicklineMenu,                 | edge thick                                   |
// | GetTicklineMenuSize, DrawTickLineSelectionItem         |                                              |
// | InstallTicksMenu, DrawTicksMenu, GetTicksMenuSize      | built: the tick-direction samples of the flat |
// |                                                        | ticks and grids dialog                       |
//
// Tick lines are the twelve cube edges ticks and labels are drawn along, numbered 1 to 12; a line number is
// the series under which the per-line tick, label and title parts keep their records. Along the cube's
// first axis (orientation 3) run lines 9-12, along the second (orientation 1) lines 5-8, along the vertical
// third (orientation 5) lines 1-4. The dialogs list an axis's four lines in a fixed order, their pop-up
// positions 1 to 4.
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr int16_t kTickLineMenu = 99;

#pragma pack(push, 2)
// Parts 263-268: the ticks of one tick line.
struct Tick3DRec {
    GraphicElement graphic;     //  0 carried unchanged
    uint32_t flags;             // 30 0x1 ticks drawn; 0x10, 0x20 tick options; 0x40/0x80 direction of standing
                                //    ticks, 0x400/0x800 of flat ones
    int32_t length;             // 34 1/256 point
};
static_assert(sizeof(Tick3DRec) == 38);

// Parts 254 and 255: the grids an axis lays on the cube's walls.
struct Grid3DRec {
    GraphicElement graphic;     //  0 carried unchanged
    uint32_t word;              // 30 carried unchanged
    int16_t wall[6];            // 34 east, west, north, south, top, bottom: the grid lines drawn on each
};
static_assert(sizeof(Grid3DRec) == 46);

// Parts 269-271: the tick labels of one tick line.
struct Label3DRec {
    TextElement text;           //  0 carried unchanged
    uint32_t flags;             // 30 0x1 shown; 0x2 automatic rotation while flat, 0x4 while standing;
                                //    0x10, 0x20 the two twist modes
    uint8_t spare[8];           // 34 carried unchanged
    int16_t flatRotation;       // 42 degrees
    int16_t standingRotation;   // 44 degrees
    int16_t twist;              // 46 degrees, a multiple of 90
};
static_assert(sizeof(Label3DRec) == 48);

// Parts 301-303: the axis title drawn along one tick line.
struct Title3DRec {
    Label3DRec label;           //   0 the same fields for the title
    unsigned char text[128];    //  48 length-prefixed, at most 127 bytes
};
static_assert(sizeof(Title3DRec) == 176);
#pragma pack(pop)

enum Wall3D : int16_t { kWallEast, kWallWest, kWallNorth, kWallSouth, kWallTop, kWallBottom };

// The four tick lines of orientation (1, 3 or 5; any other counts as 1) in pop-up order.
void TickLinesOf(int16_t orientation, int16_t lines[4]);
// The pop-up position (1-4) of line among orientation's lines; 0 when it is not one of them.
int16_t TickLinePosition(int16_t orientation, int16_t line);
// Prepares the tick-line pictures, the chart's cube seen as the chart is: 1, or 0 when the chart's
// three-dimensional options cannot be read or give no view (alerted).
int16_t InitTickLineSelectionDrawing(DialogDataHandle dialog, int16_t item);
// Makes menu 99 for gl_currentOrientation's four lines, its items cube pictures 70 pixels square, and gives
// it to pop-up item, which then draws the picture of its line: 1, or 0 when it cannot be made.
int16_t TicklineMenuInit(DialogDataHandle dialog, int16_t item);
// Makes pop-up item show menu: its menu id and as many values as the menu has items.
void FitPopupToMenu(DialogDataHandle dialog, int16_t item, MenuRef menu);
// The picture of item (1-4) of the tick-line menu of orientation in r: the cube's outline faces with the
// item's edge two pixels wide.
void DrawTickLineSelectionItem(const Rect* r, int16_t item, int16_t orientation);
void InstallTicklineMenu(MenuRef menu);
void DrawTicklineMenu(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
void GetTicklineMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);
// Takes menu 99 away again when a dialog that made it closes.
void RemoveTicklineMenu();

// The tick-direction menu of the flat ticks and grids dialog: four cells 36 pixels wide and 24 high, each
// the icon of its direction (1 one side, 2 the other side, 3 across, 4 none), from 'SICN' 4003 for a
// horizontal axis (gl_currentOrientation 3 or 4) and 'SICN' 4011 for an upright one, centred in the cell.
constexpr int16_t kTickDirectionsAcross = 4003, kTickDirectionsUpright = 4011;
void InstallTicksMenu(MenuRef menu);
void DrawTicksMenu(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
void GetTicksMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);

// The one-line-or-all choice of a 3-D dialog: its two radio buttons and how it shows one line's records
// (the pop-up's) or all four.
struct TickLineChoice {
    int16_t allLines, oneLine;
    void (*showOne)(DialogDataHandle dialog);
    void (*showAll)(DialogDataHandle dialog);
};
// A click on either radio button: when the toolkit accepts it, the clicked one alone is on and the dialog
// shows the records it stands for. 1.
int16_t TickLineRadioClick(DialogDataHandle dialog, int16_t item, ClickRec* click, const TickLineChoice& choice);
// A line chosen from the tick-line pop-up: one-line mode, showing that line's records. 1.
int16_t TickLinePopupChoice(DialogDataHandle dialog, int16_t item, ClickRec* click, const TickLineChoice& choice);
