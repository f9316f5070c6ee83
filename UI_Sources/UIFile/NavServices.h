// NavServices.h - the questions and file dialogs of opening and saving documents.
//
// | function     | status                                                     | built by                    |
// |--------------|------------------------------------------------------------|-----------------------------|
// | NSAskSave    | built                                                      |                             |
// | LoadNotebook | least slice: opens no file (answers 0)                     | file handling (opening)     |
// | OpenDefault  | least slice: there is no default document (answers 0)      | file handling (opening)     |
#pragma once

#include "UI_Sources/UIFile/File7Class.h"

#include <cstdint>

// Asks, through the file chooser's save-changes question, whether to save the changes of the document
// named name (zero-ended UTF-8) before it closes, or before the application quits (quitting non-zero):
// 1 save, -1 do not save, 0 cancel (also when the question cannot be asked). A windowless run asks nobody:
// the question is logged as an alert not shown and answers -1, as a windowless alert never confirms.
int16_t NSAskSave(const char* name, int16_t quitting);
// Opens the file of the record as a document, or brings its window to the front: non-zero when it did.
int16_t LoadNotebook(FileParamRec* record);
// Opens the default document as a new document: non-zero when it did.
int16_t OpenDefault();
