// MenuCommands.cpp - menu commands of the documents and the data-sheet window.
#include "document/notebook/MenuCommands.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "shell/DataMenus.h"
#include "toolbox/windows/Windows.h"

namespace {

// Shows and toggles the sheet-label option, and passes sheet-choosing commands to functions that
// take plain numbers.
constexpr uint32_t kShowsCellLabels = 0x10;   // NoteBookRec options: labels from row 0 and column 0

}   // namespace

int16_t ShowSheetLabelsCheck(MenuRef menu, uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!AlwaysNotebook(nullptr, 0) || !window || !IsDataWindow(window))
        return 0;
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    MenuRef holder = nullptr;
    MenuItemIndex item = 0;
    // The search can find the item in a submenu, so the mark is set on holder, the menu that
    // contains it, and not on menu.
    if (menu && GetIndMenuItemWithCommandID(menu, command, 1, &holder, &item) == noErr)
        CheckMenuItem(holder, item, nb && (nb->options & kShowsCellLabels));
    return 1;
}

int16_t ToggleShowSheetLabels(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    if (!window || !nb)
        return 1;
    // Flips this one bit: options of 0x13 become 0x03, and the next call restores 0x10. The looks
    // are then recalculated before the window is resized and redrawn.
    nb->options ^= kShowsCellLabels;
    CalcSheetLooks(window);
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DataWindClass)), kMsgSizeStructure, window, nullptr);
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    return 1;
}

// The cast picks the int16_t overload; without it this function would call itself endlessly.
int16_t ChooseNewSheet(NewSheetKind kind) { return ChooseNewSheet(int16_t(kind)); }

int16_t PickSheet(NewSheetKind kind, int16_t position)
{
    // Positions count from 1, so zero or less means no choice.
    if (position <= 0)
        return 0;
    PickSheet(int16_t(kind), position);
    return 1;
}
