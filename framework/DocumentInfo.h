// DocumentInfo.h - the document information dialog (1614): the current document's title, file path, size
// and dates, its counts of sheets, pages, backgrounds and layouts, and buttons that list its movies and
// fonts and remove the backgrounds and layouts no page uses.
//
// | function                                          | status |
// |---------------------------------------------------|--------|
// | DocumentInfoDo, ExtendedDocumentInfoRec           | built  |
// | GetExtendedDocumentInfo, UpdateExtendedDocument-  | built  |
// | Info, FillDocumentInfo                            |        |
// | QTClickHandler, FontClickHandler,                 | built  |
// | RemoveBackgroundsHandler, RemoveLayoutsHandler    |        |
//
// The file is the one the document's data window keeps. Its size is the file's bytes and those of an
// AppleDouble companion ("._name" beside it) when there is one; the creation date is the file system's
// birth time, and is left out where the file system keeps none.
#pragma once

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/menus/Menus.h"

#include <cstdint>

constexpr int16_t kDocumentInfoDialog = 1614;

// Items of dialog 1614.
enum : int16_t {
    kDocInfoMovies = 2,
    kDocInfoFonts = 3,
    kDocInfoTitle = 9,
    kDocInfoPath = 10,
    kDocInfoSize = 11,
    kDocInfoCreated = 12,
    kDocInfoModified = 13,
    kDocInfoPages = 14,
    kDocInfoBackgrounds = 15,
    kDocInfoUnusedBackgrounds = 16,
    kDocInfoLayouts = 17,
    kDocInfoUnusedLayouts = 18,
    kDocInfoSheets = 19,
    kDocInfoRemoveBackgrounds = 20,
    kDocInfoRemoveLayouts = 21,
};

#pragma pack(push, 2)
struct ExtendedDocumentInfoRec {
    int32_t sheetCount;          // the notebook's sheets less the outliner and the sorter
    int32_t pageCount;           // drawings that are neither backgrounds nor layouts
    int32_t backgroundCount;
    int32_t layoutCount;
    int32_t unusedBackgrounds;   // linked by no drawing and not the notebook's current background
    int32_t unusedLayouts;       // linked by no drawing
    uint8_t sizeKnown;
    int32_t fileSize;            // bytes; 0 when not known
};
#pragma pack(pop)

// Shows the dialog for the current document and runs it until it is closed; 1.
int16_t DocumentInfoDo(uint32_t command);
// The record for notebook (the current document's file sized): 1, or 0 for a null record or an invalid
// notebook.
int16_t GetExtendedDocumentInfo(Handle notebook, ExtendedDocumentInfoRec* info);
// Items 11 and 14 to 21 of the dialog in window from notebook's counts, then its controls drawn.
void UpdateExtendedDocumentInfo(Handle notebook, WindowRef window);
// Items 9, 10, 12 and 13 of the dialog in window for the current document (a never-saved one: its title
// only) and the counts. False when the saved document's file cannot be found any more: its dates and size
// then read "Not Applicable".
bool FillDocumentInfo(WindowRef window);

// Control-hit handlers of items 2, 3, 20 and 21; each answers noErr (handled). The removal handlers' user
// data is the place of the notebook (a Handle*).
OSStatus QTClickHandler(EventHandlerCallRef call, EventRef event, void* userData);
OSStatus FontClickHandler(EventHandlerCallRef call, EventRef event, void* userData);
OSStatus RemoveBackgroundsHandler(EventHandlerCallRef call, EventRef event, void* userData);
OSStatus RemoveLayoutsHandler(EventHandlerCallRef call, EventRef event, void* userData);
