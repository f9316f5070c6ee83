// EditItems.cpp - Undo, Select All and Formula in the data sheet's forms (see the header).
#include "shell/EditItems.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/DataMenus.h"
#include "shell/EditCommands.h"
#include "toolbox/windows/Windows.h"

// Gives the command handler the 'sall' code that a menu choice would carry, so this form and the
// menu take the same path.
int16_t SelectAllItemDo() { return SelectAllItemDo(FOUR_CHAR_CODE("sall")); }

int16_t FormulaItemDo(void*) { return FormulaItemDo(FOUR_CHAR_CODE("FRMB")); }

int16_t UndoItemCheck(MenuRef, uint32_t)
{
    // SetUndoMessage does two jobs here: it rewords the menu item and its answer decides whether
    // the item is enabled.
    if (const DocWindow window = GetCurrentDocumentWindow())
        return SetUndoMessage(window) ? 1 : 0;
    return GetFrontWindowOfClass(kDocumentWindowClass, true) ? 1 : 0;
}

Boolean UndoItemCheck(DocWindow window)
{
    return SetUndoMessage(window ? window : GetCurrentDocumentWindow());
}

Boolean UndoItemDo(DocWindow window)
{
    const DocWindow w = window ? window : GetCurrentDocumentWindow();
    const int16_t done = DoUndo(w);
    // Only an action that was really done marks the document changed. The item is then reworded,
    // because the wording set before DoUndo described the action just used up.
    if (done) {
        SetDirty(true);
        SetUndoMessage(w);
    }
    return done != 0;
}
