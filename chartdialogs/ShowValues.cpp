// ShowValues.cpp - the show values dialog (see the header).
#include "chartdialogs/ShowValues.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/objects/SelectedChart.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <initializer_list>

namespace {

// Runs the dialog that edits where a chart's value labels stand, how they are turned and what they
// say. The entry point stores the window and the overlay choice in file-level variables, and setup
// then derives the record's part and the location menu from the chart type, so the entry point
// must run first. Setup turns stored codes into menu item numbers and saving turns them back.
// Saving serves both the final accept and the Show button, and each time it reads the record
// afresh and changes only what the dialog controls.
constexpr int16_t kShowItem = 3, kLocationItem = 5, kRotationItem = 6, kTextItem = 7, kStackedItem = 8;
constexpr int16_t kTitleIndex = 19;            // 'STR#' 4023
constexpr int16_t kRotationMenu = 96;
constexpr int16_t kTextMenu = 97, kSpiderTextMenu = 127;
constexpr uint8_t kFloatingLocation = 20;      // the location menu's last choice, as stored
constexpr uint32_t kStackSums = 0x2, kLocationChanged = 0x4;   // flag 0x1 (upgraded) is AdjustShowValues'

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isOverlay = 0;
int16_t stc_overlayChartType = 0;
// This is also the item number of the menu's last choice, so it doubles as the on-screen form of
// the stored code 20.
int16_t stc_numLocationChoices = 0;
int16_t stc_listId = 0;
int16_t stc_locationMenuId = 0;
uint8_t stc_storedText = 0;    // the text code the record held at opening
int16_t stc_textShown = 0;     // the text pop-up as it opened

bool InList(int16_t type, std::initializer_list<int16_t> types)
{
    for (int16_t t : types)
        if (t == type)
            return true;
    return false;
}

// The part, the number of location choices and the location menu for the chart (or its overlay). 0 when
// the chart type takes no value labels here.
int16_t DefineTypeSpecificItems()
{
    // Sets the three values that the rest of the dialog depends on. Histogram, Pareto and the two
    // intensity scatter types are accepted only as the main chart; as an overlay type they fall
    // through to the 0 result. Bars and symbols use a different part for an overlay, while pies
    // and spiders have a single part.
    const int16_t type = stc_isOverlay ? stc_overlayChartType : theChartType;
    const bool self = !stc_isOverlay;
    if (InList(type,
               {kChartTypeBar, kChartTypeColumn, kChartTypeStackedBar, kChartTypeStackedColumn, kChartTypeTimeLine,
                kChartTypeColumnSegmentation, kChartTypeBarSegmentation, kChartTypeStackedColumnSegmentation,
                kChartTypeStackedBarSegmentation, kChartTypeCake, kChartTypeStackedCake, kChartTypeFloatingColumn,
                kChartTypeFloatingBar, kChartTypeFloatingStackedColumn, kChartTypeFloatingStackedBar}) ||
        (self && (type == kChartTypeHistogram || type == kChartTypePareto))) {
        stc_numLocationChoices = 6;
        stc_listId = self ? kPartBarLabels : kPartOverlayBarLabels;
        stc_locationMenuId = 92;
    } else if (InList(type,
                      {kChartTypeLine, kChartTypeScatter, kChartTypeStep, kChartTypePolar, kChartTypeXYZContourLine,
                       kChartTypeScatter1XnY, kChartTypeScatterLine, kChartTypeScatterLine1XnY, kChartTypeTernary,
                       kChartTypeBubble, kChartTypeTernary2, kChartTypeQCXBar, kChartTypeQCRS, kChartTypeQCP,
                       kChartTypeQCUC, kChartTypeSurvival, kChartTypeXYColumn}) ||
               (self && (type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter))) {
        stc_numLocationChoices = 7;
        stc_listId = self ? kPartSymbolLabels : kPartOverlaySymbolLabels;
        stc_locationMenuId = 93;
    } else if (InList(type, {kChartTypePie, kChartTypeStackedPie, kChartTypeMultiPie})) {
        stc_numLocationChoices = 4;
        stc_listId = kPartShowValues77;
        stc_locationMenuId = 94;
    } else if (type == kChartTypeSpider) {
        stc_numLocationChoices = 3;
        stc_listId = kPartShowValues222;
        stc_locationMenuId = 101;
    } else {
        return 0;
    }
    return 1;
}

bool StackedOrCake()
{
    const int16_t type = stc_isOverlay ? stc_overlayChartType : theChartType;
    return ItIsAStackedTypeChart(type) || ItIsACakeChart(type);
}

// Clears the record before the read, so fields the read does not fill are zero. Only a positive
// result counts as failure; zero and negative results go on to the adjustment and are reported as
// 0.
OSErr ReadRecord(ShowValuesRec* record)
{
    *record = ShowValuesRec{};
    const OSErr err = GetFormat(stc_listId, 0, 0, record, sizeof *record);
    if (err > 0)
        return err;
    AdjustShowValues(record);
    return 0;
}

int16_t ItemValue(DialogDataHandle dialog, int16_t n)
{
    // An item that does not exist reads as 0, the same as an item whose value is 0.
    const DialogItemRec* item = DialogItem(dialog, n);
    return item ? int16_t(item->value) : int16_t(0);
}

// The rotation does not apply to movable labels.
void EnableRotationFor(DialogDataHandle dialog, int16_t location)
{
    // Accepts the location either as a menu item number or as the stored code. On a bar chart with
    // 6 choices, both 6 and 20 turn the rotation pop-up off.
    EnableAnItem(dialog, kRotationItem, location != stc_numLocationChoices && location != kFloatingLocation);
}

// Attaches menu id to pop-up item n (loaded and inserted); false when it cannot be loaded.
bool AttachMenu(DialogDataHandle dialog, int16_t n, int16_t menuId)
{
    DialogItemRec* item = DialogItem(dialog, n);
    if (!item)
        return false;
    // A menu left in the list by an earlier dialog may have lost items: each dialog starts from the resource.
    RemoveUserItemMenu(menuId);
    // The id is recorded before the menu is installed because CleanupMenus finds the menus to
    // remove through this field.
    item->resID = menuId;
    return InstallAMenu(menuId) != MenuRef();
}

void CleanupMenus(DialogDataHandle dialog)
{
    // Looks each menu up before removing it, so this also works after a setup that stopped with
    // only some of the menus loaded.
    for (int16_t n : {kLocationItem, kRotationItem, kTextItem})
        if (const DialogItemRec* item = DialogItem(dialog, n); item && item->resID && GetMenuHandle(item->resID))
            RemoveUserItemMenu(item->resID);
}

}  // namespace

int16_t InitShowValuesDialog(DialogDataHandle dialog)
{
    // The overlay's type has to be fetched before DefineTypeSpecificItems, which picks the part
    // and menu from it. Both early exits come before any menu is attached and so need no cleanup.
    if (stc_isOverlay) {
        stc_overlayChartType = CurrentChartOverlay();
        if (stc_overlayChartType == 0)
            return 0;
    }
    if (!DefineTypeSpecificItems())
        return 0;
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(ShowValuesShowButtonClick);
    DialogItem(dialog, kLocationItem)->clickProc = ProcedureID(ShowValuesPopupClick);
    DialogItem(dialog, kTextItem)->clickProc = ProcedureID(ShowValuesPopupClick);
    // A nested dialog offers no Show button.
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShowItem, kItemFlagHidden, 2);

    const int16_t textMenu = theChartType == kChartTypeSpider ? kSpiderTextMenu : kTextMenu;
    if (!AttachMenu(dialog, kTextItem, textMenu)) {
        CleanupMenus(dialog);
        return 0;
    }
    // Deletes three items starting at item 7, leaving 1 to 6. The spider text menu is not trimmed.
    if (textMenu == kTextMenu && !(theGeneral.flags & kGeneralFlagStacked))
        DeleteMenuItems(GetMenuHandle(kTextMenu), 7, 3);   // the sums of stacks: codes 9 to 11
    // From here on, a failure must take out the menus already attached before it returns 0.
    if (!AttachMenu(dialog, kRotationItem, kRotationMenu) || !AttachMenu(dialog, kLocationItem, stc_locationMenuId)) {
        CleanupMenus(dialog);
        return 0;
    }
    ShowValuesRec record{};
    if (ReadRecord(&record) != 0) {
        CleanupMenus(dialog);
        return 0;
    }
    // Code 20 is no menu item, so it is mapped to the last one: on a pie chart, with 4 choices, 20
    // shows as item 4. Other codes are the item number itself.
    const int16_t location = record.position == kFloatingLocation ? stc_numLocationChoices : record.position;
    SetItemValue(dialog, kLocationItem, location);
    EnableRotationFor(dialog, location);
    SetItemValue(dialog, kRotationItem, record.rotation);
    // Codes 7 and 8 have no entry of their own: the nearest one below shows, and the code is kept while the
    // pop-up is left alone.
    stc_storedText = record.content;
    // Worked through: code 5 shows item 5, codes 7 and 8 both show item 6, code 9 shows item 7 and
    // code 11 shows item 9. Saving must stay the inverse of this mapping.
    stc_textShown = record.content <= 6 ? record.content : record.content <= 8 ? int16_t(6) : int16_t(record.content - 2);
    SetItemValue(dialog, kTextItem, stc_textShown);
    // The check box mirrors bit 0x2 of the record's flags. For other chart types the item is
    // disabled, and saving skips the bit.
    if (StackedOrCake())
        GenericCheckboxInit(dialog, kStackedItem, int32_t(record.flags), int32_t(kStackSums));
    else
        SetItemFlagEX(dialog, kStackedItem, kItemFlagDisabled, 2);
    return 1;
}

int16_t ShowValuesPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // A click that does not go through GenericPopupClick leaves the dependent items alone and
    // returns 0.
    if (!GenericPopupClick(dialog, item, click))
        return 0;
    if (item == kLocationItem)
        EnableRotationFor(dialog, ItemValue(dialog, kLocationItem));
    // The sum check box is available only with text items 1 to 6 and a location other than 5. Both
    // pop-ups share this handler, so a change in either one updates the box.
    if (StackedOrCake())
        EnableAnItem(dialog, kStackedItem, !(ItemValue(dialog, kTextItem) > 6 || ItemValue(dialog, kLocationItem) == 5));
    return 1;
}

int16_t ShowValuesShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Passes the save routine along, which is why that routine treats item 3 like an accept. The
    // status goes by address so that it can be updated while the dialog is open.
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, SaveShowValuesDialog);
    return 1;
}

int16_t SaveShowValuesDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Only items 1 and 3 apply the settings. Anything else puts the chart back from the snapshot
    // and still returns 1.
    if (item != 1 && item != kShowItem) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    // The record is read again instead of being kept from setup, because the Show button may have
    // stored a newer one in the meantime.
    ShowValuesRec record{};
    if (ReadRecord(&record) != 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // Keeps the record as read. The tests below need the old position and the old contents after
    // the working record has been changed.
    const ShowValuesRec read = record;
    int16_t location = ItemValue(dialog, kLocationItem);
    if (location == stc_numLocationChoices)
        location = kFloatingLocation;
    if (location != record.position) {
        record.flags |= kLocationChanged;
        record.position = uint8_t(location);
    }
    record.rotation = ItemValue(dialog, kRotationItem);
    const int16_t text = ItemValue(dialog, kTextItem);
    // The second test covers a return to the first choice after a Show. Opened with code 8, the
    // pop-up shows 6; if item 1 is shown and then 6 is picked again, the pop-up matches its
    // opening state but the record holds 1, so 6 must be written. Without any change, code 8
    // survives.
    if (text != stc_textShown || record.content != stc_storedText)
        record.content = uint8_t(text >= 7 ? text + 2 : text);

    uint32_t flags = theGeneral.flags;
    const uint32_t was = flags;
    // Compares with the position as read, since the working record already holds the new one. The
    // movable code 20 masked with 0xF7 is still 20 and turns the flag on, while location 0 turns
    // it off.
    if (location == read.position)
        ;   // the place left alone leaves the chart's flag as it is
    else if (location & 0xF7)
        flags |= kGeneralFlagShowValues;
    else
        flags &= ~uint32_t(kGeneralFlagShowValues);
    theGeneral.flags = flags;
    // The script's values entry follows the flag when it changed; an untouched dialog leaves the script.
    if ((was ^ flags) & kGeneralFlagShowValues)
        SynchScriptItems(flags, kGeneralFlagShowValues, kScriptOpValues, theGeneral.chartType, IsThereAnOverlay());
    GeneralRec general = theGeneral;
    if (SetFormatIfChanged(kPartGeneral, 0, 0, &general, sizeof general) > 0)
        return StoreFailed(snapshot, stc_shownStatus);

    // Location 5 clears the sum bit even when the box is checked. Chart types without the box keep
    // whatever the bit held.
    if (StackedOrCake()) {
        if (ItemValue(dialog, kStackedItem) && location != 5)
            record.flags |= kStackSums;
        else
            record.flags &= ~kStackSums;
    }
    // A record the dialog left as it read it stays as it is stored (not even upgraded).
    if (std::memcmp(&record, &read, sizeof record) != 0 &&
        SetFormatIfChanged(stc_listId, 0, 0, &record, sizeof record) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeShowValuesDialog(DialogDataHandle dialog)
{
    CleanupMenus(dialog);
}

int16_t ShowValuesDialog(int16_t level, DocWindow window, int16_t overlay)
{
    // These must be set before RunOptionDialog, because setup reads the overlay choice and the
    // Show button uses the window and the status.
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    stc_isOverlay = overlay;
    return RunOptionDialog(InitShowValuesDialog, SaveShowValuesDialog, DisposeShowValuesDialog,
                           kShowValuesDialog, level, window, kTitleIndex, &stc_shownStatus);
}
