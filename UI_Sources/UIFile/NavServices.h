// NavServices.h - the questions and file dialogs of opening and saving documents.
//
// | function     | status                                                     | built by                    |
// |--------------|------------------------------------------------------------|-----------------------------|
// | NSAskSave    | least slice: the save-changes alert (1003) rather than the | file handling (open and     |
// |              | desktop's own save sheet                                   | save dialogs)               |
// | LoadNotebook | least slice: opens no file (answers 0)                     | file handling (opening)     |
// | OpenDefault  | least slice: there is no default document (answers 0)      | file handling (opening)     |
#pragma once

#include "UI_Sources/UIFile/File7Class.h"

#include <cstdint>

// Asks whether to save the changes of the document titled title (length-prefixed UTF-8) before it closes,
// or before the application quits (quitting non-zero): 1 save, 0 cancel, 2 do not save.
int16_t NSAskSave(const unsigned char* title, int16_t quitting);
// Opens the file of the record as a document, or brings its window to the front: non-zero when it did.
int16_t LoadNotebook(FileParamRec* record);
// Opens the default document as a new document: non-zero when it did.
int16_t OpenDefault();
