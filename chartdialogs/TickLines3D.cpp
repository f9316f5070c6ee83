// TickLines3D.cpp - the tick lines of three-dimensional axes and their pop-up menu (see the header).
#include "chartdialogs/TickLines3D.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/OptionControls.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/CustomMenus.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"

namespace {

// The edges in pop-up order, named by the two cube faces they join.
const char* const kEdgeNames[3][4] = {
    {"\x0ANorth-west", "\x0ASouth-west", "\x0ANorth-east", "\x0ASouth-east"},           // vertical lines 3, 4, 1, 2
    {"\x0CNorth-bottom", "\x09North-top", "\x0CSouth-bottom", "\x09South-top"},        // lines 10, 9, 12, 11
    {"\x0B" "Bottom-west", "\x08Top-west", "\x0B" "Bottom-east", "\x08Top-east"},      // lines 6, 5, 8, 7
};

int Family(int16_t orientation) { return orientation == 5 ? 0 : orientation == 3 ? 1 : 2; }

}  // namespace

void TickLinesOf(int16_t orientation, int16_t lines[4])
{
    static const int16_t kLines[3][4] = {{3, 4, 1, 2}, {10, 9, 12, 11}, {6, 5, 8, 7}};
    for (int k = 0; k < 4; ++k)
        lines[k] = kLines[Family(orientation)][k];
}

int16_t TickLinePosition(int16_t orientation, int16_t line)
{
    int16_t lines[4];
    TickLinesOf(orientation, lines);
    for (int16_t k = 0; k < 4; ++k)
        if (lines[k] == line)
            return int16_t(k + 1);
    return 0;
}

int16_t InitTickLineSelectionDrawing(DialogDataHandle, int16_t)
{
    Options3dRec options{};
    return GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0 ? 0 : 1;
}

int16_t TicklineMenuInit(DialogDataHandle dialog, int16_t item)
{
    RemoveTicklineMenu();
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kTickLineMenu, empty);
    if (!menu)
        return 0;
    for (const char* name : kEdgeNames[Family(gl_currentOrientation)])
        AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>(name));
    InsertMenu(menu, hierMenu);
    FitPopupToMenu(dialog, item, menu);
    return 1;
}

void FitPopupToMenu(DialogDataHandle dialog, int16_t item, MenuRef menu)
{
    DialogItemRec* popup = DialogItem(dialog, item);
    if (!popup || !menu)
        return;
    popup->resID = GetMenuID(menu);
    if (popup->control)
        SetControl32BitMaximum(popup->control, CountMenuItems(menu));
}

void RemoveTicklineMenu()
{
    if (GetMenuHandle(kTickLineMenu))
        RemoveUserItemMenu(kTickLineMenu);
}

void InstallTicksMenu(MenuRef menu)
{
    MakeScrollableMenu(menu, DrawTicksMenu, GetTicksMenuSize, GeneralEnableItem);
}

void DrawTicksMenu(MenuRef, const Rect* r, int16_t item, void*)
{
    const int16_t id = gl_currentOrientation == 3 || gl_currentOrientation == 4 ? kTickDirectionsAcross
                                                                                : kTickDirectionsUpright;
    const Point where = {int16_t((r->top + r->bottom - 16) / 2), int16_t((r->left + r->right - 16) / 2)};
    DrawIndSICNForMDEFs(id, where, item);
}

void GetTicksMenuSize(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = 4;
    *width = 36;
    *itemHeight = 24;
}

int16_t TickLineRadioClick(DialogDataHandle dialog, int16_t item, ClickRec* click, const TickLineChoice& choice)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    SetItemValue(dialog, choice.allLines, 0);
    SetItemValue(dialog, choice.oneLine, 0);
    SetItemValue(dialog, item, 1);
    if (item == choice.oneLine)
        choice.showOne(dialog);
    else
        choice.showAll(dialog);
    return 1;
}

int16_t TickLinePopupChoice(DialogDataHandle dialog, int16_t item, ClickRec* click, const TickLineChoice& choice)
{
    if (GenericPopupClick(dialog, item, click)) {
        SetItemValue(dialog, choice.allLines, 0);
        SetItemValue(dialog, choice.oneLine, 1);
        choice.showOne(dialog);
    }
    return 1;
}
