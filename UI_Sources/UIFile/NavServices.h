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
// | SelectDefault...    | built                                                      |                             |
#pragma once

#include "UI_Sources/UIFile/File7Class.h"

#include <cstdint>

// Asks, through the file chooser's save-changes question, whether to save the changes of the document
// named name (zero-ended UTF-8) before it closes, or before the application quits (quitting non-zero):
// 1 save, -1 do not save, 0 cancel (also when the question cannot be asked). A windowless run asks nobody:
// the question is logged as an alert not shown and answers -1, as a windowless alert never confirms. With
// no one at a display (a program serving scripts) it is logged the same way and answers 0: nothing is
// saved or closed.
int16_t NSAskSave(const char* name, int16_t quitting);
// Opens the file of the record as a document, or brings its window to the front when it is open already
// (nothing read): 1 when the document is open, 0 when the read failed (its alert was shown). A document
// opened reads again the linked files changed since it was saved (CheckAllLinks) and updates its charts.
int16_t LoadNotebook(FileParamRec* record);
// Opens the default document beside the application ('STR#' 4000 item 5) as a new untitled document: 1 when
// it did, 0 silently when there is none.
int16_t OpenDefault();
// Asks whether to revert the document titled title (length-prefixed UTF-8) to its saved file: 1 yes, 0 no.
int16_t NSDoRevert(const unsigned char* title);
// utf8Name of the record into name (256 bytes).
void CopyFileName(const FileParamRec* record, unsigned char* name);
// The document just opened in window keeps its file: the file reference in the data window's state, the name as the
// notebook's title; a document read from an older format is flagged so (its Save becomes Save As).
void CopyFileRefToWindow(const FileParamRec* record, DocWindow window);

// The scripting defaults' document brought to the front (its notebook in *notebook): the window, or 0 when
// the default document is set but not open. Without a default document a new document is made first.
DocWindow SelectDefaultDocument(Handle* notebook);
// The default document's default data sheet shown: its id, the window and notebook filled; without a
// default sheet name the current sheet. -1, window and notebook null, when there is no document or no
// data sheet of that name.
int16_t SelectDefaultDataSheet(DocWindow* window, Handle* notebook);
// The same for the default page (a drawing page).
int16_t SelectDefaultChartPage(DocWindow* window, Handle* notebook);
// SelectDefaultChartPage into the three out-parameters (each may be null); 0.
int16_t SelectDefaultChart(DocWindow* window, Handle* notebook, int16_t* page);
// Selects the cells (rows top to bottom, columns left to right, as a scripting event gives them) on the
// default data sheet, else the current sheet: SetCellSelection's answer, or 1105 when there is no sheet.
int16_t SelectDefaultCells(int32_t top, int32_t left, int32_t bottom, int32_t right);
