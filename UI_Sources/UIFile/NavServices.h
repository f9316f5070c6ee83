// NavServices.h - the questions and file dialogs of opening and saving documents, and opening a document
// file as a document window.
//
// | function            | status                                                     | built by                    |
// |---------------------|------------------------------------------------------------|-----------------------------|
// | NSAskSave           | built                                                      |                             |
// | LoadNotebook,       | built                                                      |                             |
// | OpenDefault,        |                                                            |                             |
// | NSDoRevert,         |                                                            |                             |
// | CopyFileName,       |                                                            |                             |
// | CopyFileRefToWindow |                                                            |                             |
// | the scripting       | not yet (no scripting suite keeps a default document yet)  | scripting                   |
// | selections          |                                                            |                             |
#pragma once

#include "UI_Sources/UIFile/File7Class.h"

#include <cstdint>

// Asks, through the file chooser's save-changes question, whether to save the changes of the document
// named name (zero-ended UTF-8) before it closes, or before the application quits (quitting non-zero):
// 1 save, -1 do not save, 0 cancel (also when the question cannot be asked). A windowless run asks nobody:
// the question is logged as an alert not shown and answers -1, as a windowless alert never confirms.
int16_t NSAskSave(const char* name, int16_t quitting);
// Opens the file of the record as a document, or brings its window to the front when it is open already
// (nothing read): 1 when the document is open, 0 when the read failed (its alert was shown).
int16_t LoadNotebook(FileParamRec* record);
// Opens the default document beside the application ('STR#' 4000 item 5) as a new untitled document: 1 when
// it did, 0 silently when there is none.
int16_t OpenDefault();
// Asks whether to revert the document titled title (length-prefixed UTF-8) to its saved file: 1 yes, 0 no.
int16_t NSDoRevert(const unsigned char* title);
// utf8Name of the record into name (256 bytes).
void CopyFileName(const FileParamRec* record, unsigned char* name);
// The document just opened in window keeps its file: the spec in the data window's state, the name as the
// notebook's title; a document read from an older format is flagged so (its Save becomes Save As).
void CopyFileRefToWindow(const FileParamRec* record, DocWindow window);
