// LibraryWindows.h - the chart-library windows: opening and closing libraries (at start-up every library of
// the share folder's and the user's Libraries folders), the window class with its grid of item cells, and
// what the File menu's library commands ask of them: the filing information of a new library file, whether
// a library of a name is open, and a new empty version-7 library file (an old-format one: MakeNewLibrary,
// LibraryOldFiles.h).
//
// | function            | status                                                  | built by          |
// |---------------------|---------------------------------------------------------|-------------------|
// | LibraryFilingInfo   | built (LibClass's kMsgGetFilingInfo)                    |                   |
// | IsLibraryOpen       | built                                                   |                   |
// | MakeNewV7Library    | built                                                   |                   |
// | LibClass,           | built (LibraryWindow.cpp)                               |                   |
// | OpenALibrary,       |                                                         |                   |
// | CloseALibrary,      |                                                         |                   |
// | LoadAnyLibraries,   |                                                         |                   |
// | HideShowLibraries,  |                                                         |                   |
// | GetLibItemRect,     |                                                         |                   |
// | FindLibItem,        |                                                         |                   |
// | SelectLibItem,      |                                                         |                   |
// | HiliteLibItem       |                                                         |                   |
// | ClickLibMenu,       | built (LibraryMenu.cpp)                                 |                   |
// | NameLibDialog,      |                                                         |                   |
// | GetTinyMenuRect,    |                                                         |                   |
// | DrawTopArea,        |                                                         |                   |
// | DrawPixMenuTitle    |                                                         |                   |
//
// A new library file is written beside the chosen place under a temporary name and takes the chosen name
// only when it is complete, so a failed write never costs the library that was there.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "core/DocList.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The data of LibClass's kMsgNew: the library to show in a new window, its file open already.
struct LibOpenRec {
    int16_t hidden = 0;        // non-zero: never shown
    int16_t standard = 0;      // non-zero: the standard library
    FSSpec spec{};             // the library file
    int16_t refNum = 0;        // its open data fork, or its open resource file (oldFormat)
    Str255 title{};            // the window's title: the file name, length-prefixed UTF-8
    uint8_t oldFormat = 0;     // 1: a resource-file library
    uint8_t readOnly = 0;      // 1: opened read-only
};

// Fills a file record for a library file: creator 'VAZ7', type 'LBR7', signature 'TCHT', the openable
// types 'LBR2', 'LBR6' and 'LBR7', and the untitled name "Untitled Library #n" (n counts from 1 and grows
// with every record filled). 1.
int16_t LibraryFilingInfo(FileParamRec* record);

// True when a chart-library window's title is name's last path component (after its last colon),
// compared without regard to case and with regard to diacritical marks; false for an empty name.
// name: length-prefixed UTF-8.
bool IsLibraryOpen(const unsigned char* name);

// Creates an empty version-7 library file where record's spec, parentRef and names say (a file there is
// replaced only once the new one is written): true on success, false with the old file untouched.
bool MakeNewV7Library(FileParamRec* record);

// The window of the standard library (opened hidden, searched first for items); 0 when none is open.
extern DocWindow StandardLibraryWindow;
// Library windows opened so far: each new one is placed a step further in.
extern int16_t LibraryOffset;
// The item under the last content click of a library window (-1 none).
extern int16_t StartLibItem;

// Opens the library file name (length-prefixed UTF-8) of folder dirID of volume vRefNum in a new library
// window; true at once when a library window of that name is open. A file whose name is the standard
// library's opens hidden as the standard library. False, with one alert for a file that is not a sound
// library, when nothing was opened.
bool OpenALibrary(const unsigned char* name, FSVolumeRefNum vRefNum, int32_t dirID);
// OpenALibrary for a POSIX path.
bool OpenALibraryAt(const char* path);
// Closes the library window with its file; false for a window that is not a library's.
bool CloseALibrary(DocWindow window);
// The rectangle of item index of library (window-local): its cell moved 6 pixels in at the top and left.
void GetLibItemRect(DocWindow window, Handle library, int16_t index, Rect* r);
// The item whose rectangle, grown by 2 pixels, holds where (window-local); -1 for none.
int16_t FindLibItem(DocWindow window, Point where);
// Toggles the selection frame of an item (nothing for -1).
void HiliteLibItem(DocWindow window, int16_t index);
// Makes index (-1 none) the selected item, moving the frame.
void SelectLibItem(DocWindow window, int16_t index);
// Marks the window's grid for redrawing.
void InvalLibraryView(DocWindow window);

// The locked library handle while a library window's tiny menu is up; null otherwise.
extern Handle LibMenuData;
// Draws title (length-prefixed UTF-8) as a pop-up menu's title in r: the label font, 6 pixels in, then a
// 7-point down arrow 2 pixels after the text. paramErr for no title.
OSStatus DrawPixMenuTitle(const unsigned char* title, const Rect* r);
// The rectangle of the library window's tiny menu title (window-local).
Rect GetTinyMenuRect(DocWindow window);
// The library window's top bar: a window header, the tiny menu's title, a separator along its bottom.
void DrawTopArea(DocWindow window);
// Runs the tiny menu (rename, delete, a separator, every item by name) and does what is chosen; the item
// chosen, 0 for none.
int16_t ClickLibMenu(DocWindow window);
// Asks (dialog dialogID) for a new name of an item now named name (length-prefixed UTF-8, 256 bytes), again
// with alert 89 while the typed name is another item's. True with name replaced; false when cancelled or
// left unchanged.
bool NameLibDialog(DocWindow window, int16_t dialogID, unsigned char* name);
