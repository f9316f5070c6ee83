// Scatter3D.cpp - the options of three-dimensional scatter and scatter-line charts: for all series at once,
// the drop lines from each point to a wall and the plane the symbols lie in, and the block every 3-D
// option dialog carries.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/DialogItems.h"

#include <utility>

namespace {

// Runs the option dialogs of two chart types on the shared 3-D block. Each entry function points
// stc_open at its own record and then calls RunOptionDialog, whose init, save and dispose
// procedures work through that pointer. The scatter dialog also shows the first series' drop lines
// and symbol plane, and on saving writes the user's choice to every series. Groups the user did
// not click are not written, so differences between series survive.
constexpr int16_t kShow = 3, kDropBottom = 22, kDropY = 23, kDropX = 24, kNoDrops = 25, kFlat = 27, kUprightXZ = 28,
                  kUprightYZ = 29;
// The drop-line flags of the boxes 22 to 24.
constexpr std::pair<int16_t, int16_t> kDrops[] = {{kDropBottom, 0x4}, {kDropY, 0x1}, {kDropX, 0x2}};
// The three drop-line bits together. Saving clears these and leaves the other bits of the field as
// stored.
constexpr int16_t kDropMask = 0x7;

// The window and status are set afresh at each opening, while the two box numbers are fixed, since
// the dialogs number their corner and clip boxes differently.
struct ScatterDialog {
    DocWindow window = 0;
    int16_t shownStatus = 0;
    int16_t cornerBox, clipBox;
};
ScatterDialog stc_scatter{0, 0, 30, 31};
ScatterDialog stc_scatterLine{0, 0, 20, 21};
// Must be set before anything in the dialog runs: the init, save and Show procedures take their
// box numbers and status from it.
ScatterDialog* stc_open = &stc_scatter;
// Whether the user chose drop lines or a symbol plane: untouched, each series keeps its own.
bool stc_dropsChosen = false, stc_planeChosen = false;

// The per-series symbol record's last three fields: the two plane codes and the drop-line flags.
int16_t& FirstPlane(SymbolRec& s) { return s.field32[0]; }
int16_t& SecondPlane(SymbolRec& s) { return s.field32[1]; }
int16_t& DropFlags(SymbolRec& s) { return s.field32[2]; }

// Makes the four buttons exclusive, even where the stored flags had opened the dialog with several
// on. A click that GenericButtonClick does not accept changes nothing and does not count as a
// choice.
int16_t DropLinesRadioButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        for (int16_t n : {kDropY, kDropX, kDropBottom, kNoDrops})
            SetItemValue(dialog, n, n == item ? 1 : 0);
        stc_dropsChosen = true;
    }
    return 1;
}

int16_t SymbolRadioButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click)) {
        for (int16_t n = kFlat; n <= kUprightYZ; ++n)
            SetItemValue(dialog, n, n == item ? 1 : 0);
        // From now on saving gives all series the same plane, even if the button clicked was
        // already on.
        stc_planeChosen = true;
    }
    return 1;
}

void InitSymbolRadioButtons(DialogDataHandle dialog, SymbolRec symbol)
{
    // The pair 5, 7 selects the XZ button and 9, 7 the YZ button. A second code of 6 also shows as
    // YZ, and all other pairs show as flat.
    const int16_t first = FirstPlane(symbol), second = SecondPlane(symbol);
    int16_t on = kFlat;
    if (second == 7 && first != 9)
        on = kUprightXZ;
    else if (second == 6 || (first == 9 && second == 7))
        on = kUprightYZ;
    for (int16_t n = kFlat; n <= kUprightYZ; ++n)
        SetItemValue(dialog, n, n == on ? 1 : 0);
}

// Writes one pair per button, chosen so that InitSymbolRadioButtons turns the same button on
// again: 5, 9 for flat, 5, 7 for XZ and 9, 7 for YZ. The last case also applies when no button is
// on.
void SaveSymbolRadioButtons(DialogDataHandle dialog, SymbolRec* symbol)
{
    if (ItemValueOf(dialog, kFlat))
        FirstPlane(*symbol) = 5, SecondPlane(*symbol) = 9;
    else if (ItemValueOf(dialog, kUprightXZ))
        FirstPlane(*symbol) = 5, SecondPlane(*symbol) = 7;
    else
        FirstPlane(*symbol) = 9, SecondPlane(*symbol) = 7;
}

int16_t ScatterShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Show has to store through the save procedure of the dialog that is open, so the choice
    // follows stc_open.
    return OptionShowClick(dialog, item, click, stc_open->window, &stc_open->shownStatus,
                           stc_open == &stc_scatter ? SaveScatter3DOptionsDialog : SaveScatterLine3DOptionsDialog, 0);
}

int16_t InitScatterDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(ScatterShowButtonClick);
    Options3dRec options{};
    // Fills options, which the corner box below needs. The clip box takes its state from
    // theGeneral instead, because that flag is not in the 3-D record.
    if (!Init3DBlock(dialog, &options, true))
        return 0;
    GenericCheckboxInit(dialog, stc_open->cornerBox, int32_t(options.flags), int32_t(kOpt3dTicksOnOuterEdge));
    GenericCheckboxInit(dialog, stc_open->clipBox, int32_t(theGeneral.flags), int32_t(kGeneralFlagClipBroken));
    return 1;
}

}  // namespace

int16_t InitScatter3DOptionsDialog(DialogDataHandle dialog)
{
    stc_open = &stc_scatter;
    // Both flags outlive the dialog. Left set from an earlier run, they would make an untouched
    // group overwrite every series.
    stc_dropsChosen = stc_planeChosen = false;
    // This loop and the next rely on the item numbers of each group being consecutive: 27 to 29
    // and 22 to 25.
    for (int16_t n = kFlat; n <= kUprightYZ; ++n)
        DialogItem(dialog, n)->clickProc = ProcedureID(SymbolRadioButtonClick);
    for (int16_t n = kDropBottom; n <= kNoDrops; ++n)
        DialogItem(dialog, n)->clickProc = ProcedureID(DropLinesRadioButtonClick);
    if (!InitScatterDialog(dialog))
        return 0;
    // The first series stands for all of them in the display. A result above zero is a failure and
    // stops the dialog from opening.
    SymbolRec symbol{};
    if (GetFormat(int16_t(-kPartSymbol21), 1, 0, &symbol, sizeof symbol) > 0)
        return 0;
    bool any = false;
    for (auto [n, bit] : kDrops)   // several stored flags show several boxes on
        any |= GenericCheckboxInit(dialog, n, DropFlags(symbol), bit) != 0;
    // Stored flags of 0x5 turn on boxes 22 and 23 and leave this one off; it is on when none of
    // the three bits is set.
    SetItemValue(dialog, kNoDrops, any ? 0 : 1);
    InitSymbolRadioButtons(dialog, symbol);
    return 1;
}

int16_t SaveScatter3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // Save3DOptionDialog calls this function after it has gathered the block and before it
    // returns, so capturing the locals by reference is sound. A false result takes it down its
    // failure path with the snapshot.
    return Save3DOptionDialog(dialog, item, snapshot, &stc_open->shownStatus,
                              Save3DItems{true, stc_open->cornerBox, stc_open->clipBox, false}, [&] {
        // Every series gets the same drop lines and symbol plane.
        for (int16_t series = 1; series <= theNumSeries; ++series) {
            // Each series' own record is read first, so that fields the dialog does not show go
            // back unchanged.
            SymbolRec symbol{};
            if (GetFormat(int16_t(-kPartSymbol21), series, 0, &symbol, sizeof symbol) > 0)
                return false;
            if (stc_dropsChosen) {
                // With stored flags of 0xD and box 24 on, clearing the mask leaves 0x8 and the
                // result is 0xA. With the no-drops button on, no box adds a bit and 0x8 is stored.
                int16_t flags = int16_t(DropFlags(symbol) & ~kDropMask);
                for (auto [n, bit] : kDrops)
                    if (ItemValueOf(dialog, n))
                        flags = int16_t(flags | bit);
                DropFlags(symbol) = flags;
            }
            if (stc_planeChosen)
                SaveSymbolRadioButtons(dialog, &symbol);
            if (SetFormatIfChanged(int16_t(-kPartSymbol21), series, 0, &symbol, sizeof symbol) > 0)
                return false;
        }
        return true;
    });
}

void DisposeScatter3DOptionsDialog(DialogDataHandle) { Dispose3DBlock(); }

int16_t InitScatterLine3DOptionsDialog(DialogDataHandle dialog)
{
    stc_open = &stc_scatterLine;
    return InitScatterDialog(dialog);
}

int16_t SaveScatterLine3DOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    // There are no per-series options here. The null callback becomes an empty function, which
    // Save3DOptionDialog tests for before calling.
    return Save3DOptionDialog(dialog, item, snapshot, &stc_open->shownStatus,
                              Save3DItems{true, stc_open->cornerBox, stc_open->clipBox, false}, nullptr);
}

void DisposeScatterLine3DOptionsDialog(DialogDataHandle) { Dispose3DBlock(); }

int16_t Scatter3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    // The pointer, the window and the cleared status have to be in place before RunOptionDialog,
    // because the procedures it is given read them.
    stc_open = &stc_scatter;
    stc_scatter.window = window;
    stc_scatter.shownStatus = 0;
    gl_currentChartWindow = window;
    return RunOptionDialog(InitScatter3DOptionsDialog, SaveScatter3DOptionsDialog, DisposeScatter3DOptionsDialog,
                           kScatter3DOptionsDialog, level, window, 31, &stc_scatter.shownStatus);
}

int16_t ScatterLine3DOptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_open = &stc_scatterLine;
    stc_scatterLine.window = window;
    stc_scatterLine.shownStatus = 0;
    gl_currentChartWindow = window;
    return RunOptionDialog(InitScatterLine3DOptionsDialog, SaveScatterLine3DOptionsDialog,
                           DisposeScatterLine3DOptionsDialog, kScatterLine3DOptionsDialog, level, window, 32,
                           &stc_scatterLine.shownStatus);
}
