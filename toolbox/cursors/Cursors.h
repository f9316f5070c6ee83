// Cursors.h - the cursor: classic 16 x 16 cursors ('CURS' resources and the four the system has),
// theme cursors by number, and hiding and showing; the display backend shows what is set.
//
// Two numberings meet here and both hold: theme cursor 4 (SetThemeCursor) is the I-beam, while cursor
// id 4 (GetCursor, 'CURS' 4) is the watch. Ids 1-4 are the system's I-beam, crosshair, plus and watch
// unless a resource file gives a 'CURS' of that id.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
// In memory, host order. A 'CURS' resource is the same 68 bytes big-endian.
// OFFSET SIZE FIELD
//    0    32  data: 16 rows of 16 pixels, bit 15 the leftmost; set bits are black
//   32    32  mask: which pixels are drawn
//   64     4  hotSpot: v, h of the pixel that points
struct Cursor {
    uint16_t data[16];
    uint16_t mask[16];
    Point hotSpot;
};
#pragma pack(pop)
static_assert(sizeof(Cursor) == 68);
using CursPtr = Cursor*;
using CursHandle = THandle<Cursor>;

enum : int16_t { iBeamCursor = 1, crossCursor = 2, plusCursor = 3, watchCursor = 4 };
enum : OSStatus { themeBadCursorIndexErr = -30565 };

using ThemeCursor = uint32_t;
enum : ThemeCursor {
    kThemeArrowCursor = 0,
    kThemeCopyArrowCursor = 1,
    kThemeAliasArrowCursor = 2,
    kThemeContextualMenuArrowCursor = 3,
    kThemeIBeamCursor = 4,
    kThemeCrossCursor = 5,
    kThemePlusCursor = 6,
    kThemeWatchCursor = 7,
    kThemeClosedHandCursor = 8,
    kThemeOpenHandCursor = 9,
    kThemePointingHandCursor = 10,
    kThemeSpinningCursor = 14,
};

// The cursor of id: the 'CURS' resource from the resource chain, else for ids 1-4 the system's. The
// handle belongs to the toolbox (the caller never disposes of it); the same id gives the same handle.
// Null for an id with neither, or a resource shorter than 68 bytes.
CursHandle GetCursor(int16_t cursorID);
void SetCursor(const Cursor* crsr);   // null: nothing changes
void InitCursor();                    // the arrow, shown (the hiding level back to 0)
OSStatus SetThemeCursor(ThemeCursor inCursor);   // themeBadCursorIndexErr for a number not listed
// Hiding nests: each HideCursor needs a ShowCursor before the cursor shows again; ShowCursor never
// makes the level positive.
void HideCursor();
void ShowCursor();
// Hides the cursor until the mouse next moves (typing hides it from the text): the event system shows
// it again at the first moved or dragged mouse event it makes. The hiding level is untouched.
void ObscureCursor();
// For the event system: the mouse moved, so an obscured cursor shows again.
void CursorMouseMoved();
// What the display was last told.
DisplayCursorRec CurrentCursor();
