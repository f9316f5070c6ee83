// NewDocument.h - a new document's notebook as the data-sheet window makes it: the notebook registered and
// made current, its colours and chart data set up, its view memory reset; and the colour set-up that new and
// opened documents share.
//
// | function            | status      | built by                                                        |
// |---------------------|-------------|-----------------------------------------------------------------|
// | SetupColorTable     | built       |                                                                 |
// | NewDocumentNotebook | built       |                                                                 |
//
// NewDocumentNotebook does the notebook's steps of a new document; the data-sheet window's NewProc does the
// window's own.
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"

// Notebook options bit every new document sets.
constexpr uint32_t kNotebookOptionNewDocument = 0x10000000;
// Registry flag of a document never saved.
constexpr int16_t kDocFlagNew = 0x2;

// The current notebook's colour list and table: the extended and spot colour records made when missing
// (256 and 2,624 bytes, zeroed); the list a copy of the default list 'COLL' 1003 when the notebook has none,
// else its entries 82 to 89 taken from the defaults (one beep first when the two lists differ in size); a list
// of fewer than 122 entries grown to 122 with entries 106 to 121 from the defaults; then the colour table
// rebuilt from the list. False when memory ran out or the defaults are missing; the notebook keeps what it
// had then.
bool SetupColorTable();

// Makes a new untitled notebook for window (whose state the notebook's data sheet is shown through),
// registers it as a new document, makes it current and gives it colours and chart data. 1, or 0 with
// nothing left registered or held when the notebook cannot be made.
int16_t NewDocumentNotebook(DocWindow window);
