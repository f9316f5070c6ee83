// LabelOptions.cpp - the axis label options dialog (see the header).
#include "chartdialogs/LabelOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/SelectedChart.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "core/ResourceStrings.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int16_t kShowItem = 3;
constexpr int16_t kLabelStart = 5, kLabelEnd = 6, kLabelAuto = 7, kLabelRotation = 8;
constexpr int16_t kTitleStart = 10, kTitleEnd = 11, kTitleAuto = 12, kTitleRotation = 13;
constexpr int16_t kTitleText = 15, kLabelsShown = 16, kLabelAngle = 17, kTitleShown = 18, kTitleAngle = 19;
constexpr int16_t kRotationMenu = 98;
constexpr int16_t kOtherAngleChoice = 6, kAutomaticChoice = 5;
constexpr int16_t kHidden = 6;

constexpr uint32_t kTitleEndSide = 0x1, kLabelsEndSide = 0x2, kTitleAutoSide = 0x4, kLabelsAutoSide = 0x8;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

int16_t Value(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    return item ? int16_t(item->value) : int16_t(0);
}

// Pop-up and counter from a stored rotation.
void InitRotation(DialogDataHandle dialog, int16_t popup, int16_t counter, int16_t rotation)
{
    int16_t choice = rotation;
    double angle = 0;
    bool free = false;
    if (rotation == kHidden) {
        choice = kAutomaticChoice;
    } else if (rotation >= 100) {
        choice = kOtherAngleChoice;
        angle = rotation - 100;
        free = true;
    } else if (rotation != kAutomaticChoice) {
        angle = 90.0 * rotation - 90;
    }
    SetItemValue(dialog, popup, choice);
    CounterRec description{};
    description.value = angle;
    description.maximum = 359;
    description.minimum = 0;
    description.increment = 5;
    InitCounter(dialog, counter, &description);
    SetItemFlagEX(dialog, counter, kItemFlagDisabled, free ? 3 : 2);
}

// A stored rotation from the pop-up (and, for another angle, the counter: right angles stored as such).
int16_t SavedRotation(DialogDataHandle dialog, int16_t popup, int16_t counter)
{
    const int16_t choice = Value(dialog, popup);
    if (choice != kOtherAngleChoice)
        return choice;
    double angle = 0;
    GetCounterValue(dialog, counter, &angle);
    if (angle == 0)
        return 1;
    if (angle == 90)
        return 2;
    if (angle == 180)
        return 3;
    if (angle == 270)
        return 4;
    return int16_t(100 + angle);
}

int16_t SideClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    const int16_t first = item <= kLabelAuto ? kLabelStart : kTitleStart;
    for (int16_t n = first; n < first + 3; ++n)
        if (n != item)
            SetItemValue(dialog, n, 0);
    SetItemValue(dialog, item, 1);
    return 1;
}

int16_t RotationPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t counter = item == kLabelRotation ? kLabelAngle : kTitleAngle;
    const int16_t v = Value(dialog, item);
    if (v == kOtherAngleChoice) {
        SaveCurrentTextItem(dialog);
        SetItemFlagEX(dialog, counter, kItemFlagDisabled | kItemFlagHidden, 3);
        SelectTextItem(dialog, counter, 1);
        return 1;
    }
    const double angle = v == kAutomaticChoice ? 0 : 90.0 * v - 90;
    SetCounterValue(dialog, counter, &angle);
    SetItemFlagEX(dialog, counter, kItemFlagDisabled, 2);
    return 1;
}

// Check boxes 16 and 18 dim what they govern.
int16_t ShownClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    const bool on = Value(dialog, item) != 0;
    const std::initializer_list<int16_t> labels{kLabelStart, kLabelEnd, kLabelAuto, kLabelRotation};
    const std::initializer_list<int16_t> title{kTitleStart, kTitleEnd, kTitleAuto, kTitleRotation, kTitleText};
    for (int16_t n : item == kLabelsShown ? labels : title)
        EnableAnItem(dialog, n, on);
    return 1;
}

// Typing a title shows it.
int16_t TypeAxisTitleText(DialogDataHandle dialog, int16_t)
{
    if (!Value(dialog, kTitleShown)) {
        SetItemValue(dialog, kTitleShown, 1);
        ShownClick(dialog, kTitleShown, nullptr);
    }
    return 0;
}

int16_t LabelShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, SaveLabelOptionsDialog);
    return 1;
}

void InitSide(DialogDataHandle dialog, int16_t first, uint32_t flags, uint32_t endBit, uint32_t autoBit)
{
    for (int16_t n = first; n < first + 3; ++n)
        SetItemValue(dialog, n, 0);
    SetItemValue(dialog, (flags & autoBit) ? int16_t(first + 2) : (flags & endBit) ? int16_t(first + 1) : first, 1);
}

void SaveSide(DialogDataHandle dialog, int16_t first, uint32_t* flags, uint32_t endBit, uint32_t autoBit)
{
    if (Value(dialog, first)) {
        *flags &= ~(endBit | autoBit);
    } else if (Value(dialog, first + 1)) {
        *flags |= endBit;
        *flags &= ~autoBit;
    } else {
        *flags |= autoBit;
        *flags &= ~endBit;
    }
}

bool ReadTitle(AxisTitlesRec* title)
{
    *title = AxisTitlesRec{};
    return GetFormat(int16_t(-kPartAxisTitles42), gl_currentOrientation, 0, title, sizeof *title) <= 0;
}

// The title text as a length-prefixed string: flat charts keep it zero-terminated, 3-D ones length-prefixed.
void TitleText(const AxisTitlesRec& title, unsigned char* out)
{
    if (gl_is3D) {
        const size_t n = std::min<size_t>(uint8_t(title.title[0]), sizeof title.title - 1);
        out[0] = uint8_t(n);
        std::memcpy(out + 1, title.title + 1, n);
        return;
    }
    const size_t n = strnlen(title.title, sizeof title.title - 1);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, title.title, n);
}

void SetTitleText(AxisTitlesRec* title, const std::string& text)
{
    const size_t n = std::min(text.size(), sizeof title->title - 1);
    std::memset(title->title, 0, sizeof title->title);
    if (gl_is3D) {
        title->title[0] = char(n);
        std::memcpy(title->title + 1, text.data(), std::min(n, sizeof title->title - 1));
    } else {
        std::memcpy(title->title, text.data(), n);
    }
}

}  // namespace

int16_t InitLabelOptionsDialog(DialogDataHandle dialog)
{
    for (int16_t n : {kLabelStart, kLabelEnd, kLabelAuto, kTitleStart, kTitleEnd, kTitleAuto})
        DialogItem(dialog, n)->clickProc = ProcedureID(SideClick);
    DialogItem(dialog, kLabelRotation)->clickProc = ProcedureID(RotationPopupClick);
    DialogItem(dialog, kTitleRotation)->clickProc = ProcedureID(RotationPopupClick);
    DialogItem(dialog, kLabelsShown)->clickProc = ProcedureID(ShownClick);
    DialogItem(dialog, kTitleShown)->clickProc = ProcedureID(ShownClick);
    DialogItem(dialog, kTitleText)->keyProc = ProcedureID(TypeAxisTitleText);
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(LabelShowButtonClick);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShowItem, kItemFlagHidden, 2);

    // Horizontal axes (and a bubble chart's size legend laid across) name their sides otherwise.
    const int16_t type = theChartType;
    const bool segmentation = ItIsASegmentationChart(type) != 0;
    bool across = false;
    if (type == kChartTypeBubble || segmentation) {
        BubbleOptionsRec bubble{};
        if (GetFormat(kPartBubbleOptions, 0, 0, &bubble, sizeof bubble) > 0)
            return 0;
        across = (bubble.legendFlags & 0x1) != 0;
    }
    if ((gl_currentOrientation == 3 || gl_currentOrientation == 4 || across) && !segmentation) {
        ChangeRadioText(dialog, 11, kLabelStart);
        ChangeRadioText(dialog, 11, kTitleStart);
        ChangeRadioText(dialog, 12, kLabelEnd);
        ChangeRadioText(dialog, 12, kTitleEnd);
    }
    // Both rotation pop-ups share one menu: what is disabled in it is disabled for both.
    RemoveUserItemMenu(kRotationMenu);
    const MenuRef menu = InstallAMenu(kRotationMenu);
    if (!menu)
        return 0;
    DialogItem(dialog, kLabelRotation)->resID = kRotationMenu;
    DialogItem(dialog, kTitleRotation)->resID = kRotationMenu;

    AxisTitlesRec title{};
    if (!ReadTitle(&title)) {
        RemoveUserItemMenu(kRotationMenu);
        return 0;
    }
    unsigned char text[256] = {};
    TitleText(title, text);
    SetNewText(dialog, kTitleText, text, 0);
    DialogItemRec* field = DialogItem(dialog, kTitleText);
    std::memcpy(field->text, text, std::min<size_t>(size_t(text[0]) + 1, kDialogItemTextSize));

    LabelInfoRec info{};
    if (GetFormat(int16_t(-kPartLabelInfo), gl_currentOrientation, 0, &info, sizeof info) > 0) {
        RemoveUserItemMenu(kRotationMenu);
        return 0;
    }
    InitSide(dialog, kLabelStart, info.flags, kLabelsEndSide, kLabelsAutoSide);
    InitSide(dialog, kTitleStart, info.flags, kTitleEndSide, kTitleAutoSide);
    SetItemValue(dialog, kLabelsShown, info.labelRotation != kHidden);
    SetItemValue(dialog, kTitleShown, info.titleRotation != kHidden);
    InitRotation(dialog, kLabelRotation, kLabelAngle, info.labelRotation);
    InitRotation(dialog, kTitleRotation, kTitleAngle, info.titleRotation);

    if (type == kChartTypeTernary || type == kChartTypeTernary2) {
        DisableMenuItem(menu, kOtherAngleChoice);
        for (int16_t n : {kLabelStart, kLabelEnd, kTitleStart, kTitleEnd})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    } else if (type == kChartTypeTimeLine && gl_currentOrientation == 1) {
        DisableMenuItem(menu, kOtherAngleChoice);
    } else if ((type == kChartTypeBubble || segmentation) && gl_currentOrientation == 5) {
        for (int16_t n : {9, 10, 11, 12, 13, 15, 14, 19, 5, 6, 7, 18})
            SetItemFlagEX(dialog, n, kItemFlagDisabled, 2);
    }
    return 1;
}

int16_t SaveLabelOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShowItem) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;

    AxisTitlesRec title{};
    LabelInfoRec info{};
    if (!ReadTitle(&title) || GetFormat(int16_t(-kPartLabelInfo), gl_currentOrientation, 0, &info, sizeof info) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    unsigned char old[256] = {};
    TitleText(title, old);
    SaveTextItem(dialog, kTitleText);
    const std::string typed = ItemTextString(DialogItem(dialog, kTitleText));
    const bool retitled = typed != std::string(reinterpret_cast<const char*>(old + 1), old[0]);
    if (retitled) {
        if (old[0] == 0 && !typed.empty() && currentPrefs)
            title.text.font = (**currentPrefs).chartText.font;   // a new title takes the default text font
        SetTitleText(&title, typed);
        if (SetFormatIfChanged(int16_t(-kPartAxisTitles42), gl_currentOrientation, 0, &title, sizeof title) > 0)
            return StoreFailed(snapshot, stc_shownStatus);
        SetCellAxisTitles(gl_currentOrientation, typed.c_str());
    }

    uint32_t flags = info.flags;
    SaveSide(dialog, kLabelStart, &flags, kLabelsEndSide, kLabelsAutoSide);
    SaveSide(dialog, kTitleStart, &flags, kTitleEndSide, kTitleAutoSide);
    info.flags = flags;
    info.labelRotation = Value(dialog, kLabelsShown) ? SavedRotation(dialog, kLabelRotation, kLabelAngle) : kHidden;
    info.titleRotation = Value(dialog, kTitleShown) ? SavedRotation(dialog, kTitleRotation, kTitleAngle) : kHidden;
    if (SetFormatIfChanged(int16_t(-kPartLabelInfo), gl_currentOrientation, 0, &info, sizeof info) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeLabelOptionsDialog(DialogDataHandle)
{
    if (GetMenuHandle(kRotationMenu))
        RemoveUserItemMenu(kRotationMenu);
}

int16_t LabelOptionsDialog(int16_t level, int16_t axis, DocWindow window)
{
    gl_currentOrientation = axis;
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    gl_currentLevel = level;   // the title lookup reads it
    const int16_t title = FindTitleIndex(axis, window, kAxisDialogLabels);
    return RunOptionDialog(InitLabelOptionsDialog, SaveLabelOptionsDialog, DisposeLabelOptionsDialog,
                           kLabelOptionsDialog, level, window, title, &stc_shownStatus);
}
