// SizeDialogs.h - the drawing size dialog (dialog 1007: how many pages a drawing spans, chosen by dragging
// over a grid of page squares) and the library-item name dialog (dialog 1113: the name and the template
// choice of what is added to a chart library).
//
// | function / global                  | status |
// |------------------------------------|--------|
// | SetSizeDialog, NameLibItemDialog   | built  |
// | RadioIsTemplate                    | built  |
//
// In the size dialog's grid each page is a square of 10 x 10 pixels; a drag to the square in row r and column
// c (from 1) chooses r pages down and c across.
#pragma once

#include "core/DocList.h"

#include <cstdint>

constexpr int16_t kSizeDialogID = 1007;
constexpr int16_t kNameLibItemDialogID = 1113;
constexpr int16_t kPageGridPicture = 131;
constexpr int16_t kPageSquare = 10;   // pixels a page takes in the grid

// Whether the last library item named was kept as a template; 1 at start-up. The name dialog's answer.
extern int16_t RadioIsTemplate;

// Runs the size dialog for the drawing window. pages (pages down, then across) may be null. With pages
// given and its second count not 0, the dialog starts from those counts and on OK only writes the new counts
// back (the size message is hidden, the window untouched). Otherwise it starts from the window's counts and
// on OK applies the result: to every drawing of the notebook with its check box on, else to the window when
// the counts changed (the document is then marked changed). 1 for OK.
int16_t SetSizeDialog(DocWindow window, int16_t* pages);

// Asks the name under which the document window's selection (or its whole drawing, with wholeDrawing) goes
// into the library window. name (128 bytes) receives the length-prefixed name, at most 127 characters;
// *templateFlag the template choice (also after Cancel). A name the library holds already is replaced only
// when the user agrees; declining reopens the dialog with the name typed. 1 when a name was accepted; 0 for
// Cancel, a library that takes no new items (alert 114) or a chart inside a group (alert 73).
int16_t NameLibItemDialog(DocWindow document, DocWindow library, unsigned char* name, int16_t* templateFlag,
                          int16_t wholeDrawing);
