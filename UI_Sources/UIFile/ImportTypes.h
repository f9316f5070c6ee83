// ImportTypes.h - the masks of the formats the import and export dialogs offer.
//
// | function / global                          | status                                         | built by     |
// |--------------------------------------------|------------------------------------------------|--------------|
// | ImBits, ExBits, SetImportTypes,            | built                                          |              |
// | SetExportTypes                             |                                                |              |
// | NSImportFile, NSExportFile, GetQVFileService | not yet                                      | the import   |
// |                                            |                                                | and export   |
// |                                            |                                                | dialogs      |
//
// Bit n of a mask admits service n + 1 of the file-type lists (0x1 tab-delimited text, 0x2 comma-delimited
// text, 0x10 the older spreadsheet workbooks ...). The commands' checks install the mask of the window in
// front before the dialogs run.
#pragma once

#include <cstdint>

extern uint32_t ImBits;   // the import mask
extern uint32_t ExBits;   // the export mask

void SetImportTypes(uint32_t mask);
void SetExportTypes(uint32_t mask);
