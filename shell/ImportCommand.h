// ImportCommand.h - menu commands of the import command.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | SetupImportBits, ImportItemCheck           | built                                    |                   |
// | NSImportItemDo                             | least slice: does nothing, 0             | application shell |
// | RunImportCommand (headless --import)       | built                                    |                   |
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
int16_t NSImportItemDo(uint32_t command);

// The headless import (corvantine --headless --import BOOK [--sheet N|NAME] [--chart TYPE --out PAGE]):
// imports the book (its first sheet, or the sheet numbered from 1 or named) through Import, then charts
// the cells as TYPE and writes the page to PAGE, or, without a chart, writes the cells to standard output
// as tab-delimited UTF-8 text, one row a line, numbers and dates as their cells show them. The exit
// status; a failure prints one line on standard error.
struct ImportCommandRec {
    std::string book, sheet, chart, out, save;   // save: the chart's document, saved (with a chart only)
};
int RunImportCommand(const ImportCommandRec& command);
