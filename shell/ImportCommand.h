// ImportCommand.h - menu commands of the import command.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | SetupImportBits, ImportItemCheck           | built                                    |                   |
// | NSImportItemDo                             | built                                    |                   |
// | DoImports                                  | built; text into an outline becomes its  |                   |
// |                                            | items (ImportIntoOutline)                |                   |
// | GetFileTypes, GetAdditionalImportInfo,     | built                                    |                   |
// | SetupImportData, PasteImportData,          |                                          |                   |
// | SpecialConvert, setTotalRead               |                                          |                   |
//
// The link check box of the open dialog for text files, bLinkImportFile, is the file dialogs'
// (UI_Sources/UIFile/NavDialogs.h).
// | RunImportCommand (headless --import: cells, | built                                   |                   |
// | or a picture or movie placed on a page)    |                                          |                   |
//
// Built by: application shell (import command).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>
#include <string>

// Installs the import mask of the current document window (SetImportTypes): a data sheet's text and
// spreadsheets, a drawing's or background's pictures (movies only on pages, PDF from system 0x1010 on),
// the outline's tab-delimited text. 1 when that window takes imports; 0, the mask unchanged, otherwise.
int16_t SetupImportBits();
// The Import command's check: SetupImportBits.
int16_t ImportItemCheck(MenuRef menu, uint32_t command);
// The Import command: the import dialog (NSImportFile) over the front window's mask, then DoImports of the
// chosen file as the chosen format. Always 0.
int16_t NSImportItemDo(uint32_t command);

struct FileParamRec;
struct ImportRec;

// Before the import dialog: clears bLinkImportFile; for a data window (not a text window) asks whether to
// go on when charts use the current sheet's columns (0: stop) and sets the record's file type 'TEXT';
// 'Grph' for a drawing or background window, 'Tabs' for the outliner. 1 to go on.
int16_t GetFileTypes(FileParamRec* record);
// Imports the record's file into window as service (the import service numbers of the type lists): a
// picture or movie the graphics importers read as its element (PictureImport.h); else PICT, EPS and PDF files
// as their elements (PlacedImports.h), text into the outline as its items, and cells into the current data
// sheet for the text and workbook services, after the link dialog (not for the
// workbook services, whose sheet dialog asks); service 7 first asks for its delimiter (dialog 1025, escapes
// as SpecialConvert reads them; a cancel imports nothing and changes nothing). The document is marked
// changed. 1 when the last status was 0.
int16_t DoImports(uint32_t window, int16_t service, FileParamRec* record);
// The link dialog (nib "choosetolink"): the placement {'loca', 0} (the preferences' choice), the link
// check box {'link', 0}, where the data go {'wkst', 0} (2: a new sheet), OK {'okok', 0} and Cancel
// {'cncl', 0}. OK stores the answers into the request and the preferences and answers 0; Cancel -128.
int32_t GetAdditionalImportInfo(ImportRec* request);
// Gives the request a new empty cell block.
void SetupImportData(ImportRec* request);
// With status 0 pastes the request's cells into the current sheet of the front document (a new sheet first
// when the request asks for one), as a new import or the refresh of a linked workbook; frees the cells in
// every case.
void PasteImportData(OSErr status, ImportRec* request);
// Copies the C text source to destination, a backslash and three decimal digits becoming the byte of that
// value (all but 13, which stays as written). destination holds at least strlen(source) + 1 bytes.
void SpecialConvert(const char* source, char* destination);
// Adds count to the running total read and answers it.
int32_t setTotalRead(int32_t count);

// The headless import (corvantine --headless --import BOOK [--sheet N|NAME] [--chart TYPE --out PAGE]):
// imports the book (its first sheet, or the sheet numbered from 1 or named) through Import, then charts
// the cells as TYPE and writes the page to PAGE, or, without a chart, writes the cells to standard output
// as tab-delimited UTF-8 text, one row a line, numbers and dates as their cells show them. A file whose
// bytes make it a picture, a PDF or EPS file or a movie (PlacedServiceOfContent) is placed instead on the
// drawing page of a new document as DoImports places it, that document saved to save and its page written
// to out (one of them is needed: status 2 without; neither may be the file imported, the other, a folder, a
// FIFO or a device; --chart and --sheet do not go with it). The exit status; a failure prints one line on
// standard error.
struct ImportCommandRec {
    std::string book, sheet, chart, out, save;   // save: the chart's document, saved (with a chart only)
};
int RunImportCommand(const ImportCommandRec& command);
