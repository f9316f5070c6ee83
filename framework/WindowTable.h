// WindowTable.h - the application's table of the windows it made, window creation by kind and 'WIND'
// resource, the state record's initial values and the small window utilities.
//
// | function / record                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | Windows, WindowsAllocated, windowCount              | built  |          |
// | InitWindowStorage, ExpandWindowStorage, WindowsAvail| built  |          |
// | GetANewWindow, TGetNewWindow, DisposeOfAWindow      | built  |          |
// | IsMyWindow, NameToWindow, FindAControl              | built  |          |
// | ActivateControls, InitWStateData, GetWindowLooks    | built  |          |
// | SetWindowRect, FindActiveWindowAtPoint              | built  |          |
// | InvalidateAllWindows, WindowExists                  | built  |          |
// | TInitWindows, ClearTWindows                         | built  |          |
//
// The table: an array of WindowTableEntry in the handle `Windows`, WindowsAllocated entries, windowCount
// of them in use. A free entry holds the window value 1 (window references are even, so it is no
// window). Slots 0-5 are fixed: a window there keeps its slot until it closes and closing only frees the
// slot. Slots from 6 on stay packed: closing a window there moves the later entries down one place.
// Drawing-page windows (kind 2) never take slots 0-5. A full table grows by 5 entries.
#pragma once

#include "core/DocList.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

// Window kinds, as the table records them.
enum : int16_t {
    kWindowKindData = 1,          // document (data-sheet) window
    kWindowKindDrawing = 2,       // drawing-page window: one window, shared
    kWindowKindDialog = 3,
    kWindowKindFloat = 4,         // floating palette
    kWindowKindPlain = 6,         // plain document-class window (the clipboard window)
    kWindowKindData2 = 7,         // as kind 1
    kWindowKindFloatSmall = 8,    // the root class makes it kind 4 from 'WIND' 139
    kWindowKindBullet = 9,        // bullet-text window
    kWindowKindToolPalette = 10,  // drawing tool palette
    kWindowKindPlain2 = 11,
};

// Creation styles; each is also the toolbox window kind the window then carries.
enum : int16_t {
    kStyleDrawing = 2,
    kStylePlain = 6,
    kStyleDocument = 8,
    kStylePlain2 = 11,
    kStyleDialog = 14000,
    kStyleFloat = 30000,
    kStyleBullet = 30006,
    kStyleToolPalette = 30009,
};

constexpr WindowRef kFreeWindowSlot = 1;
constexpr int16_t kFixedWindowSlots = 6;

#pragma pack(push, 2)
struct WindowTableEntry {
    WindowRef window;             // kFreeWindowSlot when free
    uint8_t kind;
    uint8_t reserved;
};
static_assert(sizeof(WindowTableEntry) == 6);

// What GetWindowLooks gives callers that lay out cells and page breaks.
struct WindowLooksRec {
    int32_t docHeight, docWidth;  // LCS
    int32_t originV, originH;
    int32_t bottomV, rightH;      // the view's bottom and right edges in document coordinates
    int32_t pageHeight, pageWidth;
    int16_t pagesDown, pagesAcross;
    Rect viewRect;
    Rect activeRect;
};
#pragma pack(pop)

extern THandle<WindowTableEntry> Windows;
extern int16_t WindowsAllocated;
extern int16_t windowCount;

// Makes the empty table (forgetting any earlier one) and grows it by 10; answers that growth's result.
int16_t InitWindowStorage();
// Adds count free entries; 1, or 0 when the handle cannot grow (the table is unchanged).
int16_t ExpandWindowStorage(int16_t count);
int16_t WindowsAvail();

// Makes a window of the kind from 'WIND' resID (for dialogs: the dialog number) and enters it; 1, or 0
// with *out null when the kind is refused, the resource or the window cannot be made or the table is
// full and cannot grow.
int16_t GetANewWindow(int16_t resID, int16_t kind, WindowRef* out);
// The creation step behind GetANewWindow: the window, or 0.
WindowRef TGetNewWindow(int16_t style, int16_t resID, WindowRef behind);
// Takes the window out of the table and disposes of it (never the shared drawing window); 0 when it is
// not in the table.
int16_t DisposeOfAWindow(WindowRef window);
// The window's kind, 0 when it is not in the table; its slot in *index when index is given.
int16_t IsMyWindow(WindowRef window, int16_t* index);
// A table window whose title equals title (length-prefixed) byte for byte.
int16_t NameToWindow(const unsigned char* title, WindowRef* out);
// The window's sub-control, last first, whose reference constant is value; 0 when none.
ControlRef FindAControl(WindowRef window, uint32_t value);
// For a table window, hilites every sub-control of the root control: 0 when active, 255 otherwise.
void ActivateControls(WindowRef window, Boolean active);
// Fills a new, zero-filled state record from the creation record with the initial values.
void InitWStateData(WStateHandle state, const WindowCreationRec* rec);
void GetWindowLooks(WindowRef window, WindowLooksRec* out);
// Places the window in the main screen's available area less the four margins, then keeps it on screen.
void SetWindowRect(WindowRef window, int16_t top, int16_t left, int16_t bottom, int16_t right);
// The frontmost visible table window whose visible region holds the global point; 1 and *out, else 0.
int16_t FindActiveWindowAtPoint(Point global, WindowRef* out);
// Invalidates the whole port of every visible table window.
void InvalidateAllWindows();
// Whether the window is in the system's window list.
Boolean WindowExists(WindowRef window);
void TInitWindows();
void ClearTWindows();

// The shared drawing-page window, 0 until made.
extern WindowRef gSharedDrawingWindow;
