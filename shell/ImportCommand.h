// ImportCommand.h - menu commands of the import command.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | SetupImportBits, ImportItemCheck           | built                                    |                   |
// | NSImportItemDo                             | least slice: does nothing, 0             | application shell |
//
// Built by: application shell (import command).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

// Installs the import mask of the current document window (SetImportTypes): a data sheet's text and
// spreadsheets, a drawing's or background's pictures (movies only on pages, PDF from system 0x1010 on),
// the outline's tab-delimited text. 1 when that window takes imports; 0, the mask unchanged, otherwise.
int16_t SetupImportBits();
// The Import command's check: SetupImportBits.
int16_t ImportItemCheck(MenuRef menu, uint32_t command);
int16_t NSImportItemDo(uint32_t command);
