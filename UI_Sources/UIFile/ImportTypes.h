// ImportTypes.h - the masks of the formats the import and export dialogs offer, and those dialogs: the
// import dialog, an open dialog whose show pop-up lists the allowed formats and hides the files the chosen
// format cannot read, and the export dialog, the save dialog with the allowed format's extension added.
//
// | function / global                          | status |
// |--------------------------------------------|--------|
// | ImBits, ExBits, SetImportTypes,            | built  |
// | SetExportTypes                             |        |
// | NSImportFile, NSExportFile, GetQVFileService, | built |
// | ImportEventProc, ImportFileFilter,         |        |
// | SetImportMenu, SetExportMenu, GetImportFilters, |   |
// | FindMenuItemNumber, CheckExtension,        |        |
// | AddExtension, GetFileNameExtFromMenuItemNumber |    |
//
// Import mask: 0x1 tab-delimited, 0x2 comma-delimited, 0x4 WKS, 0x8 SYLK, 0x10 the older binary
// workbooks, 0x20 space-delimited, 0x40 custom-delimited, 0x80 multi-space-delimited text, 0x400 XML
// workbooks; any of bits 11 to 31 the whole picture list, 0x2000 the movies with it. Export mask: 0x1 PICT,
// 0x2 JPEG, 0x4 Windows bitmap, 0x8 Photoshop, 0x10 image file, 0x20 EPS, 0x80 data as text (the data-export
// list), 0x1000 the clipboard item, 0x2000 PDF. The commands' checks install the mask of the window in front
// before the dialogs run.
//
// Main thread only: the format items, the chosen item and the chosen format's extension belong to the one
// dialog that runs.
#pragma once

#include "toolbox/files/Navigation.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

struct FileParamRec;

extern uint32_t ImBits;   // the import mask
extern uint32_t ExBits;   // the export mask

void SetImportTypes(uint32_t mask);
void SetExportTypes(uint32_t mask);

// The format items of the dialog being built or run (NavMenuItemSpec entries; creator codes tell the text
// formats apart, types drive the filter), null otherwise; the chosen one, counted from 1.
extern Handle NavMenuHandle;
extern int16_t SelectedMenuItem;
// The remembered choices, offered first the next time (a value outside the items stands for the first):
// imports [0] pictures, [1] text formats, [2] pictures with movies; exports [0] pictures, [1] data.
extern int16_t ImportSelections[3];
extern int16_t ExportSelections[2];
// The chosen import format's name extension, zero-padded, no full stop: empty accepts every file by
// extension, a first byte of 255 none.
extern char ImportExtension[8];

// The items of the import pop-up for mask into NavMenuHandle (text formats, then pictures: a mask with both
// ends with the pictures), and SelectedMenuItem from the remembered choice.
void SetImportMenu(uint32_t mask);
// The items of the export pop-up for mask, and SelectedMenuItem (1 when the remembered one is outside).
void SetExportMenu(uint32_t mask);
// The number of items in NavMenuHandle.
int16_t CountMenuItems();
// The item (1-based) whose name is item's; else the first whose name has its length and first three
// characters; else 1.
int16_t FindMenuItemNumber(const NavMenuItemSpec* item);
// For a chosen import item: clears bLinkImportFile, puts the types it opens into the record's typeList and
// typeCount, and its extension into ImportExtension.
void GetImportFilters(const NavMenuItemSpec* item, FileParamRec* pb);
// The service number of item: with mask ImBits an import item's (a picture's entry, the movie after them,
// else 12); with another mask an export item's (13 beyond the list), its type in *type (may be null).
int32_t GetQVFileService(int16_t item, uint32_t mask, OSType* type);

// The import dialog: the record cleared, with fileType 'Grph' (a drawing), 'TEXT' (a data sheet) or 'Tabs'
// (the outline) and the prompt; *service is left alone unless a file is chosen, then it is the chosen
// format's service (a 'TEXT' or 'EPSF' file chosen among pictures 13, a movie 14, a PDF 30 when the mask
// admits PDF). Answers good.
int16_t NSImportFile(FileParamRec* pb, int16_t* service);
// The export dialog: proposes the name in the record's spec with the allowed format's extension (".jpg"
// unless the format names one; not added twice) and saves as NSPutFile does. Answers good.
int16_t NSExportFile(FileParamRec* pb, void* unused);
// Appends the selected export item's extension to the length-prefixed name (at most 255 bytes), unless the
// name already ends with it (any case).
void AddExtension(unsigned char* name);
// The extension (length-prefixed, with its full stop) of export item: replaced when its name is an
// export-list entry's (the data-export list's when ExBits has 0x80); left alone otherwise.
void GetFileNameExtFromMenuItemNumber(int16_t item, unsigned char* extension);

// The import dialog's event procedure and filter (user data the FileParamRec).
void ImportEventProc(NavEventCallbackMessage selector, NavCBRec* parms, void* userData);
Boolean ImportFileFilter(AEDesc* item, void* info, void* userData, NavFilterModes mode);
// Whether the chosen import format's extension shows the file.
bool CheckExtension(const FileParamRec* pb, const FSSpec* file);
