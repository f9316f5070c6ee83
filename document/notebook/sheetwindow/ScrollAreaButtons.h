// ScrollAreaButtons.h - what the scroll-area buttons of a document window do and when they are enabled:
// the data-sheet class's answers, which are also the defaults of the drawing, outline and sorter classes.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | CheckButtonProc, DefaultCheckButton, DefaultDoButton   | built  |          |
// | DoButtonProc, ReturnSheetItemType                      | built  |          |
#pragma once

#include "document/notebook/SheetMenus.h"
#include "framework/ScrollBarButtons.h"

// The data-sheet class's enable check (kMsgCheckButton): its own buttons, then DefaultCheckButton.
Boolean CheckButtonProc(DocWindow window, const ButtonRec* button);
// The enable check the document classes share; false for the data sheet's own buttons.
Boolean DefaultCheckButton(DocWindow window, const ButtonRec* button);
// Performs a button (kMsgDoButton) after committing the window's pending undo: 1 after an action, 0 for a
// button without one (the split button answers the split class's answer).
Boolean DefaultDoButton(DocWindow window, const ButtonRec* button);
inline Boolean DoButtonProc(DocWindow window, const ButtonRec* button) { return DefaultDoButton(window, button); }
// The sheet item kind of the window's front sheet: page 3, background 4, data 1, text 2, layout 5, other 0.
SheetMenuKind ReturnSheetItemType(DocWindow window);
