// TickLines3D.cpp - the tick lines of three-dimensional axes and their pop-up menu (see the header).
#include "chartdialogs/TickLines3D.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/threed/Options3D.h"
#include "framework/Alerts.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/CustomMenus.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

// The edges in pop-up order, named by the two cube faces they join.
const char* const kEdgeNames[3][4] = {
    {"\x0ANorth-west", "\x0ASouth-west", "\x0ANorth-east", "\x0ASouth-east"},           // vertical lines 3, 4, 1, 2
    {"\x0CNorth-bottom", "\x09North-top", "\x0CSouth-bottom", "\x09South-top"},        // lines 10, 9, 12, 11
    {"\x0B" "Bottom-west", "\x08Top-west", "\x0B" "Bottom-east", "\x08Top-east"},      // lines 6, 5, 8, 7
};

// The result is the row index of kEdgeNames, kLines and kFamilies alike, so the three tables must
// keep the same row order: 5 gives row 0, 3 gives row 1, and any other value, 1 included, gives
// row 2.
int Family(int16_t orientation) { return orientation == 5 ? 0 : orientation == 3 ? 1 : 2; }

// Filled by InitTickLineSelectionDrawing and read whenever a picture is drawn. Until a projection
// has succeeded it is zeroed, and the corners would fall on a single point.
Preview3dRec stc_tickLineCube{};   // the cube of the tick-line pictures of the open dialog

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
    // A result above 0 from GetFormat counts as failure here, and zero or below as a record read.
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return 0;
    // The cube of a 70 x 70 picture, inset by 5 on every side.
    Preview3dRec cube = CubeOfOptions(options, Rect{5, 5, 65, 65});
    // The projection works on the local cube, so a failure leaves the previously stored one as it
    // was.
    if (ProjectPreviewCube(&cube) != noErr) {
        OKAlert(kMsgNoProjection);
        return 0;
    }
    stc_tickLineCube = cube;
    return 1;
}

void DrawTickLineSelectionItem(const Rect* r, int16_t item, int16_t orientation)
{
    // The enumerators serve as indexes into the cube's points and follow that array's order, which
    // is not binary counting: c111 is 4 and c110 is 7. The digits tell west or east, north or
    // south, bottom or top, so c110 is the south-east bottom corner.
    enum Corner { c000, c100, c010, c001, c111, c101, c011, c110 };
    struct Pictures {
        Corner edges[4][2];
        Corner faces[2][4];
    };
    // The four edges of a family are parallel and its two faces lie across their ends, so together
    // they give the cube's twelve edges once each. Face corners are listed in walking order around
    // the outline; another order would draw diagonals.
    static const Pictures kFamilies[3] = {
        // up-down edges: lines 3, 4, 1, 2; the top and bottom faces
        {{{c000, c001}, {c010, c011}, {c100, c101}, {c110, c111}}, {{c001, c011, c111, c101}, {c000, c010, c110, c100}}},
        // east-west edges: lines 10, 9, 12, 11; the east and west faces
        {{{c000, c100}, {c001, c101}, {c010, c110}, {c011, c111}}, {{c100, c110, c111, c101}, {c000, c010, c011, c001}}},
        // north-south edges: lines 6, 5, 8, 7; the south and north faces
        {{{c000, c010}, {c001, c011}, {c100, c110}, {c101, c111}}, {{c110, c111, c011, c010}, {c100, c101, c001, c000}}},
    };
    const Pictures& family = kFamilies[Family(orientation)];
    // The frame starts at 5, 5: a corner is drawn at its projected point moved by the rectangle's corner.
    auto at = [&](Corner c) {
        const Point p = stc_tickLineCube.points[c];
        return Point{int16_t(p.v + r->top), int16_t(p.h + r->left)};
    };
    // The pen belongs to the port being drawn in, so its state is put back at the end for whatever
    // is drawn there next.
    PenState saved{};
    GetPenState(&saved);
    PenNormal();
    for (int16_t k = 0; k < 4; ++k) {
        // item counts from 1 and k from 0: item 3 thickens the edge at k = 2. An item outside 1 to
        // 4 leaves the four edges thin.
        PenSize(k + 1 == item ? 2 : 1, k + 1 == item ? 2 : 1);
        const Point a = at(family.edges[k][0]), b = at(family.edges[k][1]);
        MoveTo(a.h, a.v);
        LineTo(b.h, b.v);
    }
    // With item 4 the loop ends on the two-pixel pen, which would otherwise thicken the faces too.
    PenSize(1, 1);
    for (const auto& face : family.faces) {
        const Point first = at(face[0]);
        MoveTo(first.h, first.v);
        // Coming back to face[0] closes the outline, since LineTo draws on from where the pen last
        // stopped.
        for (Corner c : {face[1], face[2], face[3], face[0]}) {
            const Point p = at(c);
            LineTo(p.h, p.v);
        }
    }
    SetPenState(&saved);
}

void InstallTicklineMenu(MenuRef menu)
{
    MakeScrollableMenu(menu, DrawTicklineMenu, GetTicklineMenuSize, GeneralEnableItem);
}

void DrawTicklineMenu(MenuRef, const Rect* r, int16_t item, void*)
{
    // The orientation is read when the item is drawn, not when the menu is made, so
    // gl_currentOrientation must keep the dialog's axis for as long as menu 99 is in use.
    DrawTickLineSelectionItem(r, item, gl_currentOrientation);
}

// The 70-pixel cell goes with the 5 to 65 rectangle the cube is projected into, and the count with
// the four names appended in TicklineMenuInit. Change them together.
void GetTicklineMenuSize(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = 4;
    *width = 70;
    *itemHeight = 70;
}

int16_t TicklineMenuInit(DialogDataHandle dialog, int16_t item)
{
    // A menu 99 left from an earlier dialog may hold another axis's lines, so it goes before the
    // new one is made.
    RemoveTicklineMenu();
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kTickLineMenu, empty);
    if (!menu)
        return 0;
    // The names are Pascal strings whose first byte is the length, such as 0x0A for the ten
    // characters of North-west.
    for (const char* name : kEdgeNames[Family(gl_currentOrientation)])
        AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>(name));
    InstallTicklineMenu(menu);   // the items drawn as cube pictures; their names stay for the accessibility
    // hierMenu puts the menu in the list of submenus and pop-ups, where it can be found by its id
    // without showing a title in the menu bar.
    InsertMenu(menu, hierMenu);
    FitPopupToMenu(dialog, item, menu);
    if (DialogItemRec* popup = DialogItem(dialog, item))
        popup->drawProc = ProcedureID(DrawGraphicsPopup);
    return 1;
}

void FitPopupToMenu(DialogDataHandle dialog, int16_t item, MenuRef menu)
{
    DialogItemRec* popup = DialogItem(dialog, item);
    if (!popup || !menu)
        return;
    // The id is set even for an item that has no control yet; the maximum needs the control.
    popup->resID = GetMenuID(menu);
    if (popup->control)
        SetControl32BitMaximum(popup->control, CountMenuItems(menu));
}

void RemoveTicklineMenu()
{
    // Testing for the menu first lets this run when none was made, as at the start of
    // TicklineMenuInit.
    if (GetMenuHandle(kTickLineMenu))
        RemoveUserItemMenu(kTickLineMenu);
}

void InstallTicksMenu(MenuRef menu)
{
    MakeScrollableMenu(menu, DrawTicksMenu, GetTicksMenuSize, GeneralEnableItem);
}

void DrawTicksMenu(MenuRef, const Rect* r, int16_t item, void*)
{
    // Orientations 3 and 4 take the icons for a horizontal axis; any other value takes the upright
    // ones.
    const int16_t id = gl_currentOrientation == 3 || gl_currentOrientation == 4 ? kTickDirectionsAcross
                                                                                : kTickDirectionsUpright;
    // Centres a 16-pixel icon in the cell. For a cell 36 wide and 24 high at 0, 0 it starts at v =
    // (24 - 16) / 2 = 4 and h = (36 - 16) / 2 = 10.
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
    // Both buttons are cleared before the clicked one is set, so the pair ends with a single
    // button on whatever it showed before. The callback runs last and finds the buttons settled.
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
    // Choosing a line also leaves all-lines mode, so later clicks in the dialog edit that line
    // alone. A choice not accepted changes nothing.
    if (GenericPopupClick(dialog, item, click)) {
        SetItemValue(dialog, choice.allLines, 0);
        SetItemValue(dialog, choice.oneLine, 1);
        choice.showOne(dialog);
    }
    return 1;
}
