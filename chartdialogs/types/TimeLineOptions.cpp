// TimeLineOptions.cpp - the options of time lines: data only, switched axes, and whether the event labels
// move by themselves. The automatic movement is remembered apart for each direction of the axes: switching
// the axes shows the choice made for the other direction.
#include "chartdialogs/types/SpecialOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/special/TimeLine.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/DialogItems.h"

namespace {

// Runs the time line options dialog, whose movement box depends on its switch box. The time line
// record holds the movement in force and one remembered bit for each direction; data only and the
// direction itself are flags of theGeneral. A click on the switch box reloads the movement box
// from the bit of the direction now shown. The save writes the time line record first and
// theGeneral afterwards, and a failure in either goes to StoreFailed with the snapshot.
constexpr int16_t kShow = 3, kDataOnly = 5, kSwitch = 6, kAutoMove = 7;
constexpr int16_t kTitleIndex = 74;

DocWindow gl_timeLineWindow = 0;
int16_t gl_shownStatus = 0;

// True when the record was read: results of 0 and below count as success. Clearing it first leaves
// no field undefined.
bool ReadTimeLine(TimeLineOptionsRec* options)
{
    *options = TimeLineOptionsRec{};
    return GetFormat(kPartTimeLineOptions, 0, 0, options, sizeof *options) <= 0;
}

// The remembered movement of the direction the switch box shows.
uint32_t RememberedBit(DialogDataHandle dialog)
{
    return ItemValueOf(dialog, kSwitch) ? kTimeLineAutoMoveSwitched : kTimeLineAutoMoveUnswitched;
}

// The click is handled first, because RememberedBit looks at the switch box as it stands
// afterwards. The movement box is then set from the stored record, so a choice not yet saved gives
// way to the remembered one. If the record cannot be read, the box stays as it is.
int16_t SwitchDirectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    TimeLineOptionsRec options;
    if (ReadTimeLine(&options))
        SetItemValue(dialog, kAutoMove, (options.flags & RememberedBit(dialog)) ? 1 : 0);
    return 1;
}

int16_t TimeLineShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, gl_timeLineWindow, &gl_shownStatus, SaveTimeLineOptionsDialog, 0);
}

}  // namespace

int16_t InitTimeLineOptionsDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(TimeLineShowButtonClick);
    GenericCheckboxInit(dialog, kDataOnly, int32_t(theGeneral.flags), kGeneralFlagDataOnly);
    TimeLineOptionsRec options;
    if (!ReadTimeLine(&options))
        return 0;
    // At opening the box shows the movement in force, not a remembered bit; those come in when the
    // switch box is clicked.
    GenericCheckboxInit(dialog, kAutoMove, int32_t(options.flags), int32_t(kTimeLineLabelsMove));
    GenericCheckboxInit(dialog, kSwitch, int32_t(theGeneral.flags), kGeneralFlagAxesSwitched);
    DialogItem(dialog, kSwitch)->clickProc = ProcedureID(SwitchDirectionClick);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

// OK (1) and Show save; any other item puts the snapshot back and answers 1.
int16_t SaveTimeLineOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, gl_shownStatus);
        return 1;
    }
    // The movement and the remembered bit of the direction shown change together, only when the box
    // differs from the movement stored.
    TimeLineOptionsRec options;
    if (!ReadTimeLine(&options))
        return StoreFailed(snapshot, gl_shownStatus);
    const bool moves = ItemValueOf(dialog, kAutoMove) != 0;
    if (moves != ((options.flags & kTimeLineLabelsMove) != 0)) {
        // The direction is taken from the switch box, since theGeneral still holds the old one at
        // this point.
        const uint32_t bits = kTimeLineLabelsMove | RememberedBit(dialog);
        // With the switch box on, ticking the movement box sets kTimeLineLabelsMove and
        // kTimeLineAutoMoveSwitched; clearing it removes the same two. The bit of the other
        // direction is untouched, so its choice survives.
        options.flags = moves ? options.flags | bits : options.flags & ~bits;
        if (SetFormatIfChanged(kPartTimeLineOptions, 0, 0, &options, sizeof options) > 0)
            return StoreFailed(snapshot, gl_shownStatus);
    }
    const GeneralRec before = theGeneral;
    uint32_t general = theGeneral.flags;
    FlagFromBox(dialog, kDataOnly, &general, kGeneralFlagDataOnly);
    // Data only goes into theGeneral before SaveAxesSwitch is called; if that call fails, the copy
    // in before takes both flags back.
    theGeneral.flags = general;
    if (!SaveAxesSwitch(dialog, kSwitch, 0)) {
        theGeneral = before;
        return StoreFailed(snapshot, gl_shownStatus);
    }
    // With no edit since the last Show, the mark is dropped.
    if (gl_shownStatus && (**dialog).changed == 0)
        gl_shownStatus = 0;
    return 1;
}

void DisposeTimeLineOptionsDialog(DialogDataHandle) {}

// Both window variables and the cleared mark are set before the dialog runs, because the Show
// button and the save use them.
int16_t TimeLineOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    gl_timeLineWindow = window;
    gl_currentChartWindow = window;
    gl_shownStatus = 0;
    return RunOptionDialog(InitTimeLineOptionsDialog, SaveTimeLineOptionsDialog, DisposeTimeLineOptionsDialog,
                           kTimeLineOptionsDialog, level, window, kTitleIndex, &gl_shownStatus);
}
