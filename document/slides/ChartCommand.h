// ChartCommand.h - the pieces of the headless chart command (a chart of a sheet of tab-separated cells made
// on a new document's drawing page, that page exported to a file whose kind the name's extension gives).
//
// | function                                     | status                                     | built by |
// |----------------------------------------------|--------------------------------------------|----------|
// | ExportKindOfPath, ReadCellsFile, ParseCells, | built                                      |          |
// | DecodeCellsText, CellNumber, ChartTypeNamed, |                                            |          |
// | ChartTypeMade, ExportWindowToFile,           |                                            |          |
// | ChartCellsToFile, ChartBlockToFiles,         |                                            |          |
// | MakeHiddenDocument, CloseHiddenDocument      |                                            |          |
//
// Cells file: text, one row a line (line feeds, carriage returns or both end a line), cells separated by
// tabs; the first row holds the series labels and the first column the category labels. The bytes are
// UTF-8 (a leading byte-order mark is dropped); a file that is not valid UTF-8 is read as Windows-1252, the
// code page spreadsheet programs write plain text in, so that its accented labels survive. A field that
// reads whole as a decimal number (C locale: sign, digits, point, exponent) is a number, an empty field an
// empty cell, anything else text (cut to 255 bytes at a character boundary). Limits: 64 MB, 32,000 rows and
// 256 columns; a folder, a file with a NUL byte or with no number at all is refused.
//
// Every failure is one line of text for the caller to show; nothing is written to the output then.
#pragma once

#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/CurveFitCommand.h"

#include <cstdint>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

enum class ExportKind { kPDF, kEPS, kPICT, kPNG };

// The kind the file name's extension names (pdf, eps, pict, png, in any case); false for any other.
bool ExportKindOfPath(const std::string& path, ExportKind* kind);

// The cells of a cells file, as text fields per row (rows may differ in length). The fields are views of the
// file's text, which the grid and its copies hold: a large file's fields take no copy of their bytes.
struct CellGrid {
    std::vector<std::vector<std::string_view>> rows;
    size_t columns = 0;            // the longest row
    bool fromWindows1252 = false;  // the file was not UTF-8 and was read as Windows-1252
    std::shared_ptr<const std::string> text;   // the bytes the fields view
};
constexpr size_t kMostCellsFileBytes = 64u << 20;
constexpr size_t kMostCellRows = 32000;
constexpr size_t kMostCellColumns = 256;

// Reads and checks a cells file (a plain file, or a pipe read to its end); false with the reason in *error.
// Without needNumbers a file of text alone is taken (an organisation chart's boxes).
bool ReadCellsFile(const std::string& path, CellGrid* grid, std::string* error, bool needNumbers = true);
// Makes the bytes of a cells file UTF-8: drops a leading UTF-8 byte-order mark; text that is not valid
// UTF-8 is taken as Windows-1252 and converted (its five unassigned bytes become U+FFFD). True when the
// text was converted.
bool DecodeCellsText(std::string* text);
// Splits cells text into rows and fields; false with the reason in *error (no line, too many rows or
// columns, a NUL byte, no number when needNumbers).
bool ParseCells(std::string text, CellGrid* grid, std::string* error, bool needNumbers = true);
// Whether the field is a number, and its value.
bool CellNumber(std::string_view field, double* value);
// A cells file's field in a value column as a date (the caller keeps it from the label column and the names
// row): a date or time written as ISO 8601 (1996-06-17, 1996-06-17T14:30) or in one of the locale's date
// formats the sheet reads typing in (6/17/1996), as the date cell typing it into the sheet makes. False, the
// cell untouched, for anything else; a text without digits is never a date.
bool CellDate(std::string_view field, CellValueRec* cell);

// The chart type a name or number names: the number or the name ('STR#' 1600, in any case, with spaces,
// hyphens and commas left out or as they stand: "scatter", "stacked-column", "3-D Column") of a type that
// list names; 0 for none (numbers past the list and the unnamed 12, 13 and 15 among them).
int16_t ChartTypeNamed(const std::string& name);
// Whether the chart engine builds the type: it has a format procedure, a default procedure and a builder,
// and a type whose builder leaves the work to its chart script has a script. False for the legacy bullet
// chart (37), which has no entry in the chart-type tables (documents turn its charts into bullet text as they
// are read), and for the types with nothing to build them (ChartTypeWithoutDrawing), which would give an
// empty chart or an engine error.
bool ChartTypeMade(int16_t chartType);
// Why a type that ChartTypeMade refuses makes no chart, in words ("the Bullet chart (type 37) is a legacy
// type ...").
std::string ChartTypeNotMadeReason(int16_t chartType);
// Whether the type is one of those with no drawing of their own (matrix single and multiple, probability,
// XY probability and waterfall: 47, 48, 51, 52, 67) and there is no chart script for it either, in the
// application's resources or the engine's built-in table: the chart command says so rather than write an
// empty page.
bool ChartTypeWithoutDrawing(int16_t chartType);
// The name of a chart type ('STR#' 1600), "" for none.
std::string ChartTypeName(int16_t chartType);

// An organisation chart's outline item lies at most this many levels deep (the outline keeps levels in a
// signed byte); its top box is level 1.
constexpr size_t kMostOrgLevel = 127;

// One box of an organisation chart's outline branch: its level (1 the top box) and text (UTF-8).
struct OrgBox {
    int16_t level;
    std::string_view text;
};
// A box's UTF-8 text as the outline keeps it: in the Mac Roman character set, as typing or pasting into the
// outline gives it, a character the set lacks becoming "?".
std::string OrgBoxOutlineText(std::string_view utf8);
// The characters of a cells file's texts that OrgBoxOutlineText has no place for.
size_t OrgCharactersUnheld(const CellGrid& grid);
// A new drawing page of the document in window and, after the page's outline item, the branch of an
// organisation chart: one outline item a box (its level at most one below the box before it, an empty
// text one space), its text converted by OrgBoxOutlineText; the page becomes the window's front sheet. ""
// or the reason.
std::string MakeOrgChartPage(DocWindow window, Handle notebook, const std::vector<OrgBox>& boxes, SheetRef* page);

// Makes a chart of chartType of the cells and exports its page to path as kind: a new untitled document in
// a window never shown, the cells in its data sheet and all of them selected, the chart made as the new-chart
// command makes it (a new drawing page, the type's default frame), then ExportWindowToFile; the document is
// closed again either way. Alerts are not shown and not written out: the reason of a failure is the answer.
// Needs what the program's start sets up (resources, drawing core, calculation core, window table). "" when
// the file was written, else the reason.
// An organisation chart (type 31) takes its boxes from the rows instead: each non-empty row one box, its
// level below the top box the column of its first non-empty cell less the top row's, its text that cell;
// the rows become the outline branch of the chart's new page (a row not right of the top row's column, or
// more than kMostOrgLevel - 1 columns right of it, is refused).
std::string ChartCellsToFile(int16_t chartType, const CellGrid& grid, const std::string& path, ExportKind kind);
// The same for a grid the caller is done with: its rows are released once the cells are in the sheet, and it
// is left empty.
std::string ChartCellsToFile(int16_t chartType, CellGrid&& grid, const std::string& path, ExportKind kind);

// The same, the document first saved to save (through Save As, the place given; "" saves nothing), then the
// page exported to path ("" exports nothing).
std::string ChartCellsToFiles(int16_t chartType, CellGrid&& grid, const std::string& save, const std::string& path,
                              ExportKind kind);
// The same with fitted curves put on the chart before it is saved and exported (FitChartCurves); formulas
// receives their texts.
std::string ChartCellsToFiles(int16_t chartType, CellGrid&& grid, const std::string& save, const std::string& path,
                              ExportKind kind, const CurveFitRequest& fit, std::string* formulas);

// The same for cells already in a sheet's cell block (an import's, each keeping its kind and format: dates
// stay dates), the first row and column the labels. The block is the call's: it becomes the sheet's.
std::string ChartBlockToFiles(int16_t chartType, Handle cells, const std::string& save, const std::string& path,
                              ExportKind kind);

// A new untitled document in a window that is never made visible, made the current document; false with
// the reason when it cannot be made (what was made is then left for CloseHiddenDocument).
bool MakeHiddenDocument(DocWindow* window, Handle* notebook, std::string* error);
// Closes a hidden document: its registry entry, the windows that showed its sheet and pages, and the
// notebook's lists and colours. The chart records' own lists stay with the memory of the run.
void CloseHiddenDocument(DocWindow window, Handle notebook);

// Exports every element of the drawing window's page to path: PDF and EPS through the output driver, PICT
// and PNG converted from a private temporary PDF. "" when the file was written, else the reason.
std::string ExportWindowToFile(DocWindow window, const std::string& path, ExportKind kind);
