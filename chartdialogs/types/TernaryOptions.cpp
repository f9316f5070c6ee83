// TernaryOptions.cpp - the options of ternary charts: which data column goes to which corner (six pictures
// in a pop-up), the direction of the axes, corner titles, drop lines, projected labels, rotated titles,
// ticks along the sides, data only and frame.
#include "chartdialogs/types/SpecialOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/special/OrgPictureMenus.h"
#include "chart/special/TernaryFrame.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TickLines3D.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/CustomMenus.h"
#include "toolbox/menus/Menus.h"

namespace {

// Runs the ternary options dialog over two stores: the ternary options record of the format list
// and the flags of theGeneral. The entry procedure notes the window and clears the Show mark, then
// hands the init, save and dispose procedures to RunOptionDialog. Init wires the clicks before it
// reads the record and fills the boxes. OK and Show both go through the save procedure, which
// writes the ternary record first and theGeneral second; a failure in either goes to StoreFailed
// with the snapshot.
constexpr int16_t kShow = 3, kDataOnly = 5, kFrame = 6, kDropLines = 7, kProjected = 8, kRotated = 9;
constexpr int16_t kDirectionPlain = 11, kDirectionSwitched = 12, kAssignment = 14;
constexpr int16_t kCornerTitlesShown = 16, kCornerTitlesHidden = 17, kAlongSides = 18;
constexpr int16_t kTitleIndex = 76;
constexpr int16_t kAssignments = 6;

// The click procedures receive no window, so the entry procedure leaves it here for the Show
// button.
DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_assignmentShown = 1;   // the pop-up's value at opening; the stored value is kept while it stays

// A stored value outside 1 to 6 is shown as the first picture: 0 or 9 gives 1, while 4 stays 4.
// The record itself is not corrected here.
int16_t ClampedAssignment(int16_t stored) { return stored >= 1 && stored <= kAssignments ? stored : 1; }

// The partner is worked out from the item clicked, so one procedure serves both buttons of the
// pair: item 11 clears 12, and item 12 clears 11.
int16_t AxisDirectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return RadioPairClick(dialog, item, click, item == kDirectionPlain ? kDirectionSwitched : kDirectionPlain);
}

int16_t ClickCornerTitles(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return RadioPairClick(dialog, item, click, item == kCornerTitlesShown ? kCornerTitlesHidden : kCornerTitlesShown);
}

// Show runs the same save procedure as OK, with its own item number; the last argument, 0, says
// that no overlay is being edited.
int16_t TernaryChartOptionsShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus,
                           SaveTernaryChartOptionsDialog, 0);
}

void InitTernaryChartProcs(DialogDataHandle dialog)
{
    DialogItem(dialog, kAssignment)->drawProc = ProcedureID(DrawGraphicsPopup);
    DialogItem(dialog, kDataOnly)->clickProc = ProcedureID(GenericShowDataOnlyClick);
    DialogItem(dialog, kFrame)->clickProc = ProcedureID(ShowFrameClick);
    for (int16_t n : {kDirectionPlain, kDirectionSwitched})
        DialogItem(dialog, n)->clickProc = ProcedureID(AxisDirectionClick);
    for (int16_t n : {kCornerTitlesShown, kCornerTitlesHidden})
        DialogItem(dialog, n)->clickProc = ProcedureID(ClickCornerTitles);
    DialogItem(dialog, kShow)->clickProc = ProcedureID(TernaryChartOptionsShowButtonClick);
}

// The rows are pictures, so the menu gets its drawing and its size from the two procedures below
// instead of from item texts.
void InstallTernaryAssignmentPopup(MenuRef menu)
{
    MakeScrollableMenu(menu, DrawTernaryAssignmentPopup, GetTernaryAssignmentPopupSize, GeneralEnableItem);
}

}  // namespace

// Keeps exactly one button of a pair on once the click is accepted. Clicking the button that is
// already on leaves it on, and a click that is not accepted changes neither value. The answer is 1
// in both cases.
int16_t RadioPairClick(DialogDataHandle dialog, int16_t item, ClickRec* click, int16_t other)
{
    if (GenericButtonClick(dialog, item, click)) {
        SetItemValue(dialog, other, 0);
        SetItemValue(dialog, item, 1);
    }
    return 1;
}

void DrawTernaryAssignmentPopup(MenuRef, const Rect* r, int16_t item, void*)
{
    if (item < 1 || item > kAssignments)
        return;
    // Centres a 32 by 32 icon in the row. In a row 64 wide and 40 high, the size given below, the
    // icon starts 16 from the left and 4 from the top.
    const Point topLeft = {int16_t(r->top + (r->bottom - r->top - 32) / 2), int16_t(r->left + (r->right - r->left - 32) / 2)};
    Rect covered = {};
    // Items count from 1, so the icon of item 1 is kTernaryAssignmentIcons + 1.
    DrawICN(int16_t(kTernaryAssignmentIcons + item), topLeft, &covered);
}

void GetTernaryAssignmentPopupSize(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = kAssignments;
    *width = 64;
    *itemHeight = 40;
}

// Builds the picture menu and ties it to the pop-up item; 0 when the menu cannot be made, which
// makes the dialog's init fail too. The assignment must already be clamped to 1 to 6, as the
// caller does.
int16_t AssignmentMenuInit(DialogDataHandle dialog, int16_t item, int16_t assignment)
{
    // A menu still installed under this ID is taken out first, so that two menus never share it.
    RemoveUserItemMenu(kTernaryAssignmentMenu);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kTernaryAssignmentMenu, empty);
    if (!menu)
        return 0;
    InstallTernaryAssignmentPopup(menu);
    // hierMenu puts the menu in the list without giving it a title in the menu bar, as a pop-up
    // needs.
    InsertMenu(menu, hierMenu);
    FitPopupToMenu(dialog, item, menu);
    SetItemValue(dialog, item, assignment);
    return 1;
}

int16_t InitTernaryChartOptionsDialog(DialogDataHandle dialog)
{
    // Over another dialog the Show button is hidden.
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    InitTernaryChartProcs(dialog);
    TernaryOptionsRec options{};
    // A result above 0 is a failed read. The record was zeroed beforehand, so no field is left
    // undefined.
    if (GetFormat(kPartTernaryOptions, 0, 0, &options, sizeof options) > 0)
        return 0;
    // Remembered before the pop-up is filled, because the save compares the pop-up with this value
    // to tell whether the user chose something else.
    stc_assignmentShown = ClampedAssignment(options.arrangement);
    if (!AssignmentMenuInit(dialog, kAssignment, stc_assignmentShown))
        return 0;
    const int32_t flags = int32_t(options.flags);
    GenericCheckboxInit(dialog, kCornerTitlesShown, flags, int32_t(kTernaryFlagCornerTitles));
    ReverseGenericCheckboxInit(dialog, kCornerTitlesHidden, flags, int32_t(kTernaryFlagCornerTitles));
    GenericCheckboxInit(dialog, kRotated, flags, int32_t(kTernaryFlagRotatedTitles));
    InitShowOptions(dialog, kDataOnly, kFrame);
    const int32_t general = int32_t(theGeneral.flags);
    ReverseGenericCheckboxInit(dialog, kDirectionPlain, general, int32_t(kGeneralFlagAxesSwitched));
    GenericCheckboxInit(dialog, kDirectionSwitched, general, int32_t(kGeneralFlagAxesSwitched));
    GenericCheckboxInit(dialog, kDropLines, flags, int32_t(kTernaryFlagDropLines));
    GenericCheckboxInit(dialog, kProjected, flags, int32_t(kTernaryFlagProjectedLabels));
    // The box is the opposite of its flag: ticks along the sides are on when kTernaryFlagFlat is
    // clear. The save reverses it again.
    ReverseGenericCheckboxInit(dialog, kAlongSides, flags, int32_t(kTernaryFlagFlat));
    return 1;
}

// Items other than OK (1) and Show put the snapshot back and end with 1. The record is read afresh
// for a save, so fields without an item in the dialog keep their stored values.
int16_t SaveTernaryChartOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    TernaryOptionsRec options{};
    if (GetFormat(kPartTernaryOptions, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    const int16_t chosen = ItemValueOf(dialog, kAssignment);
    // An untouched pop-up leaves the stored value alone, even one that was clamped for display:
    // with 9 stored, 1 is shown, and OK keeps 9. Choosing picture 3 stores 3.
    if (chosen != stc_assignmentShown && chosen >= 1 && chosen <= kAssignments)
        options.arrangement = chosen;
    // Starting from the stored word keeps the bits that have no box here.
    uint32_t flags = options.flags;
    FlagFromBox(dialog, kDropLines, &flags, kTernaryFlagDropLines);
    FlagFromBox(dialog, kProjected, &flags, kTernaryFlagProjectedLabels);
    FlagFromBox(dialog, kCornerTitlesShown, &flags, kTernaryFlagCornerTitles);
    FlagFromBox(dialog, kRotated, &flags, kTernaryFlagRotatedTitles);
    FlagFromBox(dialog, kAlongSides, &flags, kTernaryFlagFlat, true);
    options.flags = flags;
    if (SetFormatIfChanged(kPartTernaryOptions, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // The direction mirrors the triangle: the builder reads the flag alone, the axis records stay.
    const GeneralRec before = theGeneral;
    uint32_t general = theGeneral.flags;
    FlagFromBox(dialog, kDirectionSwitched, &general, kGeneralFlagAxesSwitched);
    // theGeneral has to carry the new direction before SaveShowOptions runs. The copy in before
    // undoes that in memory if the call fails.
    theGeneral.flags = general;
    if (!SaveShowOptions(dialog, kDataOnly, kFrame, 0)) {
        theGeneral = before;
        return StoreFailed(snapshot, stc_shownStatus);
    }
    // After Show the dialog stays open, so the next save has to compare with the value just saved.
    // Going from 1 to 3, Show, then back to 1 is thus seen as a change and stored.
    stc_assignmentShown = ItemValueOf(dialog, kAssignment);
    return 1;
}

// Takes out the menu that AssignmentMenuInit inserted, so it does not outlast the dialog.
void DisposeTernaryChartOptionsDialog(DialogDataHandle)
{
    RemoveUserItemMenu(kTernaryAssignmentMenu);
}

// The window and the cleared Show mark must be set before the dialog runs, since its click and
// save procedures read them.
int16_t TernaryChartOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    return RunOptionDialog(InitTernaryChartOptionsDialog, SaveTernaryChartOptionsDialog,
                           DisposeTernaryChartOptionsDialog, kTernaryOptionsDialog, level, window, kTitleIndex,
                           &stc_shownStatus);
}
