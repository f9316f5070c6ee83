// SpiderLabels.cpp - the spider label options dialog (see the header).
#include "chartdialogs/SpiderLabels.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// Runs the dialog that sets the rotation of a spider chart's three label sets. One table pairs
// each pop-up with the part that holds its record, and setup and saving both walk it, so the two
// cannot disagree about which pop-up belongs to which part. The window and the shown status are
// kept in file-level variables that the entry point sets before the dialog runs.
constexpr int16_t kShowItem = 3;
constexpr int16_t kTitleIndex = 96;      // 'STR#' 4023
constexpr int16_t kRotationMenu = 128;
struct LabelSet {
    int16_t item, part;
};
constexpr LabelSet kSets[3] = {{5, 216}, {6, 217}, {7, 221}};

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

// The record is cleared first and brought up to date afterwards. Only a positive result from the
// read counts as failure.
bool ReadSet(int16_t part, ShowValuesRec* record)
{
    *record = ShowValuesRec{};
    if (GetFormat(int16_t(-part), 1, 0, record, sizeof *record) > 0)
        return false;
    AdjustShowValues(record);
    return true;
}

int16_t SpiderLabelShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, SaveSpiderLabels);
    return 1;
}

}  // namespace

int16_t InitSpiderLabels(DialogDataHandle dialog)
{
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(SpiderLabelShowButtonClick);
    // One menu serves all three pop-ups, so it is installed once, before the loop. Any copy
    // already in the list is removed first.
    RemoveUserItemMenu(kRotationMenu);
    if (!InstallAMenu(kRotationMenu))
        return 0;
    for (const LabelSet& set : kSets) {
        DialogItem(dialog, set.item)->resID = kRotationMenu;
        ShowValuesRec record{};
        if (!ReadSet(set.part, &record)) {
            RemoveUserItemMenu(kRotationMenu);
            return 0;
        }
        SetItemValue(dialog, set.item, record.rotation);
    }
    return 1;
}

int16_t SaveSpiderLabels(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Only items 1 and 3 store the rotations; any other item restores the chart from the snapshot.
    if (item != 1 && item != kShowItem) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    for (const LabelSet& set : kSets) {
        ShowValuesRec record{};
        // Reads the whole record before writing it back, so that everything except the rotation
        // keeps its stored value.
        if (!ReadSet(set.part, &record))
            return 0;
        record.rotation = int16_t(DialogItem(dialog, set.item)->value);
        if (SetFormat(int16_t(-set.part), 1, 0, &record, sizeof record) > 0)
            return 0;
    }
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeSpiderLabels(DialogDataHandle)
{
    // Setup may already have removed the menu after a failure, so it is looked up first.
    if (GetMenuHandle(kRotationMenu))
        RemoveUserItemMenu(kRotationMenu);
}

int16_t SpiderLabelOptions(int16_t level, DocWindow window)
{
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    return RunOptionDialog(InitSpiderLabels, SaveSpiderLabels, DisposeSpiderLabels, kSpiderLabelsDialog, level, window,
                           kTitleIndex, &stc_shownStatus);
}
