// MenuCommands.cpp - menu commands of the drawing editor (see the header's status table).
#include "drawing/editor/MenuCommands.h"

#include "core/DocList.h"
#include "document/notebook/Clipboard.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Pictographs.h"
#include "shell/WindowKinds.h"

namespace {

// The front document window when it shows a drawing page, a layout or a background with exactly one
// element selected; 0 otherwise.
DocWindow PageWithOneSelected()
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !DrawOrBackwindow(window))
        return 0;
    const ElementTableHandle table = WindowDrawingTable(window);
    return IsElementTable(table) && CountTable(table, 1) == 1 ? window : DocWindow(0);
}

}  // namespace

int16_t PastePictoCheck(MenuRef, uint32_t)
{
    const DocWindow window = PageWithOneSelected();
    if (!window)
        return 0;
    GraphicElement attributes{};
    int16_t options = 0, direct = 0;
    if (!CanAcceptPicto(window, &attributes, &options, &direct))
        return 0;
    return CheckScrap(kClipDrawing) || CheckScrap(kClipPicture) ? 1 : 0;
}

int16_t PastePictoDo(uint32_t)
{
    if (const DocWindow window = GetCurrentDocumentWindow())
        PastePicto(window, ElementTableHandle());
    return 1;
}

int16_t PictoCheck(MenuRef, uint32_t)
{
    const DocWindow window = PageWithOneSelected();
    return window && SelectionPicto(window) ? 1 : 0;
}

int16_t PictoDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    return window ? EditSelectionPicto(window) : 0;
}

