// SheetMenus.cpp - the sheet pop-ups and sheet navigation of a document window.
#include "document/notebook/SheetMenus.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"

int16_t DoPickSheetMenus(int16_t, Point) { return 0; }

int16_t DoPickSheetMenusUp(int16_t, Point) { return 0; }

int16_t ChooseNewSheet(int16_t kind)
{
    if (kind != kSheetMenuData)
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t id = AddSheet(window, GetCurrentNoteBook(), kContentData);
    if (id < 0)
        return 0;
    DisplaySheet(window, id, 1);
    return 1;
}

int16_t PreviousOrNextSheet(int16_t) { return 0; }
