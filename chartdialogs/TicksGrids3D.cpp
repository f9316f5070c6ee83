// TicksGrids3D.cpp - the three-dimensional ticks and grids dialog (see the header).
#include "chartdialogs/TicksGrids3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/threed/Parts3D.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

// Item numbers of the dialog's resource. Items 5 to 7 decide which tick lines a click edits: all
// four, or the one the pop-up names.
constexpr int16_t kShowItem = 3, kAllLines = 5, kOneLine = 6, kLinePopup = 7;
// Items 14 to 19 must stay consecutive, majors before minors and each trio in the same order.
// SaveClickedCheckboxItem derives the record and the bit from the item number, and
// InitTicksGrids3DProcs loops over the range.
constexpr int16_t kMajorOption1 = 14, kMajorOption2 = 15, kMajorDrawn = 16;
constexpr int16_t kMinorOption1 = 17, kMinorOption2 = 18, kMinorDrawn = 19;
// Two direction pop-ups of which opening the dialog enables one, depending on the chart's options;
// stc_tickDirectionItem remembers which.
constexpr int16_t kStandingDirection = 20, kFlatDirection = 41;
constexpr int16_t kMajorLength = 22, kMinorLength = 23;
constexpr int16_t kMajorGrid1 = 25, kMinorGrid1 = 26, kMajorGrid2 = 28, kMinorGrid2 = 29;
constexpr int16_t kMajorOnData = 31, kMinorOnData = 32, kNTicks = 35, kNthTick = 38, kAutoSpacing = 40;
// The check box value for a bit that some of the four lines have and others lack.
constexpr int16_t kMixed = 253;
constexpr int16_t kDirectionMenu = 149;   // inside, outside, across, mixed
constexpr int16_t kMinorGrid3D = 255;   // the minor grid record, laid out as the major one (part 254)
constexpr uint32_t kTickDrawn = 0x1, kTickOption1 = 0x10, kTickOption2 = 0x20;
// Two separate options: 0x20 selects which pair of direction bits is edited, 0x40 which of the two
// direction pop-ups is in use.
constexpr uint32_t kOptionsFlatTicks = 0x20, kOptionsFlatDirection = 0x40;
constexpr uint32_t kGridOnData = 0x8, kAxisFlagAutoSpacing = 0x800000;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Set on opening and then used by the code that shows a direction, so both update procedures write
// to the pop-up that is enabled.
int16_t stc_tickDirectionItem = kStandingDirection;
// Opening sets the pair to 0x40 and 0x80, or to 0x400 and 0x800 when the chart's ticks are flat.
// Reading, comparing and saving directions all go through these two, so they must be set before a
// tick record is shown or changed.
uint32_t stc_firstBit = 0x40, stc_secondBit = 0x80;   // the direction bit pair of the chart's ticks

// line is in pop-up order, so pop-up position p is found at line[p - 1]. major and minor are
// positive part numbers, negated when a record is read or written.
struct AxisParts {
    int16_t line[4];
    int16_t major, minor;
};

AxisParts PartsOf(int16_t orientation)
{
    AxisParts parts{};
    TickLinesOf(orientation, parts.line);
    parts.major = orientation == 5 ? kPart3dTick267 : orientation == 3 ? kPart3dTick263 : kPart3dTick265;
    // The minor part of each axis directly follows its major one: orientation 5 takes 267 and 268,
    // orientation 3 takes 263 and 264, any other 265 and 266.
    parts.minor = int16_t(parts.major + 1);
    return parts;
}

int16_t Value(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    return item ? int16_t(item->value) : int16_t(0);
}

bool ReadTick(int16_t part, int16_t line, Tick3DRec* record)
{
    *record = Tick3DRec{};
    // Tick records are kept per tick line, with the line number as the key, unlike the grid and
    // axis records, which are keyed by the orientation.
    return GetFormat(int16_t(-part), line, 0, record, sizeof *record) <= 0;
}

bool WriteTick(int16_t part, int16_t line, const Tick3DRec& record)
{
    // As with reading, a result above 0 from the format list is a failure, and the caller decides
    // whether to stop or to restore the snapshot.
    return SetFormat(int16_t(-part), line, 0, &record, sizeof record) <= 0;
}

// Stops at the first record it cannot read and leaves those after it unfilled, so a caller must
// not use the array when this returns false.
bool ReadFour(int16_t part, const AxisParts& parts, Tick3DRec records[4])
{
    for (int k = 0; k < 4; ++k)
        if (!ReadTick(part, parts.line[k], &records[k]))
            return false;
    return true;
}

bool ReadGrid(int16_t part, Grid3DRec* grid)
{
    *grid = Grid3DRec{};
    return GetFormat(int16_t(-part), gl_currentOrientation, 0, grid, sizeof *grid) <= 0;
}

bool ReadOnData(int16_t part, GridTickRec* record)
{
    *record = GridTickRec{};
    // One such record serves the whole axis, unlike the tick records, which exist once per line.
    return GetFormat(int16_t(-part), gl_currentOrientation, 0, record, sizeof *record) <= 0;
}

bool ReadAxis(AxisRec* axis)
{
    *axis = AxisRec{};
    return GetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, axis, sizeof *axis) <= 0;
}

// The positions a per-line click applies to: all four, or the one the pop-up shows.
void Range(DialogDataHandle dialog, int16_t* first, int16_t* last)
{
    // Positions count from 1, and the single one is held within 1 to 4 so that line[p - 1] stays
    // inside its array: a pop-up value of 0 counts as 1.
    if (Value(dialog, kAllLines)) {
        *first = 1;
        *last = 4;
    } else {
        *first = *last = std::max<int16_t>(1, std::min<int16_t>(4, Value(dialog, kLinePopup)));
    }
}

// The direction pop-up's value: 1 the first bit of the pair, 2 the second (also for neither), 3 both.
int16_t DirectionOf(const Tick3DRec& major, const Tick3DRec& minor)
{
    // The major record speaks for the line unless only the minor ticks are drawn. With the pair
    // 0x40 and 0x80, a major of 0x40 and a minor of 0x81 show the minor's direction, 2.
    const Tick3DRec& shown = (!(major.flags & kTickDrawn) && (minor.flags & kTickDrawn)) ? minor : major;
    const bool first = shown.flags & stc_firstBit, second = shown.flags & stc_secondBit;
    return first && second ? 3 : first ? 1 : 2;
}

void Save3DTickDirection(int16_t value, Tick3DRec* record)
{
    // Clearing both bits first lets a choice replace the old direction instead of adding to it.
    // The pair for the chart's other tick style is not touched and keeps its setting.
    record->flags &= ~(stc_firstBit | stc_secondBit);
    if (value == 1 || value == 3)
        record->flags |= stc_firstBit;
    if (value == 2 || value == 3)
        record->flags |= stc_secondBit;
}

// The three items are all plain numbers, and option2 comes before option1; a swapped pair would
// compile and show the wrong bits.
void Init3dTickSelectionCheckbox(DialogDataHandle dialog, const Tick3DRec& record, int16_t option2, int16_t option1,
                                 int16_t drawn)
{
    GenericCheckboxInit(dialog, option2, int32_t(record.flags), int32_t(kTickOption2));
    GenericCheckboxInit(dialog, option1, int32_t(record.flags), int32_t(kTickOption1));
    GenericCheckboxInit(dialog, drawn, int32_t(record.flags), int32_t(kTickDrawn));
}

// The lengths in whole points, those of position 1.
void Init3DTickLength(DialogDataHandle dialog, const Tick3DRec& record, int16_t item)
{
    // Lengths are kept in 1/256 point and the fraction is dropped for display, so 640 shows as 2.
    // The counter runs from 0 to 50 in steps of 1.
    const double value = std::trunc(record.length / 256.0), maximum = 50, minimum = 0, step = 1;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

void Save3DTickLength(DialogDataHandle dialog, Tick3DRec records[4], int16_t item)
{
    CheckCounter(dialog, item);   // an entry out of range is reported and clamped; the save goes on
    double value = 0;
    GetCounterValue(dialog, item, &value);
    // A whole-point entry is turned back into 1/256 point: 3 becomes 768, and the highest entry,
    // 50, becomes 12800, which still fits 16 bits.
    const int32_t length = int16_t(int32_t(std::trunc(value * 256)));
    // The dialog has one length counter for the whole axis, so the four lines end up with the same
    // length.
    for (int k = 0; k < 4; ++k)
        records[k].length = length;
}

// The wall bits a grid check box stands for: first box, second box, and the bits the dialog shows them by.
struct GridBits {
    // The three arrays run in parallel: first[k] and second[k] are the bits the two boxes set on
    // wall[k]. The shown fields name the single wall from which the boxes are filled.
    int16_t wall[4];
    uint16_t first[4], second[4];
    int16_t shownWall;
    uint16_t shownFirst, shownSecond;
};

GridBits GridBitsOf(int16_t orientation)
{
    // The shown wall is among the four listed, and its shown bits lie within that wall's masks.
    // For orientation 5 it is the north wall: 0x8 is its first mask and 0x1 belongs to its second,
    // 0x3. So the boxes read back what Save3DGrids stored.
    if (orientation == 5)
        return {{kWallEast, kWallWest, kWallNorth, kWallSouth}, {0x2, 0x1, 0x8, 0x4}, {0xC, 0xC, 0x3, 0x3},
                kWallNorth, 0x8, 0x1};
    if (orientation == 3)
        return {{kWallNorth, kWallSouth, kWallTop, kWallBottom}, {0x8, 0x4, 0x20, 0x10}, {0x30, 0x30, 0xC, 0xC},
                kWallNorth, 0x8, 0x10};
    return {{kWallEast, kWallWest, kWallTop, kWallBottom}, {0x2, 0x1, 0x20, 0x10}, {0x30, 0x30, 0x3, 0x3},
            kWallWest, 0x1, 0x10};
}

void Init3DGrids(DialogDataHandle dialog, const Grid3DRec& grid, int16_t first, int16_t second)
{
    const GridBits bits = GridBitsOf(gl_currentOrientation);
    // One wall stands for all four here: what the other three hold does not affect the boxes.
    const uint16_t word = uint16_t(grid.wall[bits.shownWall]);
    SetItemValue(dialog, first, (word & bits.shownFirst) ? 1 : 0);
    SetItemValue(dialog, second, (word & bits.shownSecond) ? 1 : 0);
}

void Save3DGrids(DialogDataHandle dialog, Grid3DRec* grid, int16_t first, int16_t second)
{
    const GridBits bits = GridBitsOf(gl_currentOrientation);
    const bool on1 = Value(dialog, first) != 0, on2 = Value(dialog, second) != 0;
    // Changes four of the six walls, and in them only the two boxes' bits. For orientation 5 with
    // the first box on and the second off, a north word of 0x3 gains 0x8 and loses 0x3, leaving
    // 0x8.
    for (int k = 0; k < 4; ++k) {
        uint16_t word = uint16_t(grid->wall[bits.wall[k]]);
        word = on1 ? (word | bits.first[k]) : (word & ~bits.first[k]);
        word = on2 ? (word | bits.second[k]) : (word & ~bits.second[k]);
        grid->wall[bits.wall[k]] = int16_t(word);
    }
}

// An item shows 1 when every record has bit, the mixed state when some do, else 0.
void ShowAcross(DialogDataHandle dialog, int16_t item, const Tick3DRec records[4], uint32_t bit)
{
    // Counts the records that have the bit: 4 shows 1, 0 shows 0, and 1 to 3 show the mixed value,
    // for which the item's rectangle is also marked for redrawing.
    int set = 0;
    for (int k = 0; k < 4; ++k)
        set += (records[k].flags & bit) ? 1 : 0;
    SetItemValue(dialog, item, set == 4 ? 1 : 0);
    if (set > 0 && set < 4) {
        SetItemValue(dialog, item, kMixed);
        if (const DialogItemRec* rec = DialogItem(dialog, item))
            InvalWindowRect((**dialog).window, &rec->rect);
    }
}

bool DirectionsAgree(const Tick3DRec records[4])
{
    // Only the pair now in use is compared, each record against the first; a difference in length
    // or in the drawn and option bits does not matter here.
    const uint32_t pair = stc_firstBit | stc_secondBit;
    for (int k = 1; k < 4; ++k)
        if ((records[k].flags & pair) != (records[0].flags & pair))
            return false;
    return true;
}

void Update3dTicksGridsDialogForOne(DialogDataHandle dialog)
{
    const AxisParts parts = PartsOf(gl_currentOrientation);
    const int16_t position = std::max<int16_t>(1, std::min<int16_t>(4, Value(dialog, kLinePopup)));
    Tick3DRec major, minor;
    // A record that cannot be read ends the update and leaves the remaining controls with what
    // they showed before.
    if (!ReadTick(parts.major, parts.line[position - 1], &major))
        return;
    Init3dTickSelectionCheckbox(dialog, major, kMajorOption2, kMajorOption1, kMajorDrawn);
    // The minor record is read for every axis kind because the direction may come from it, but its
    // check boxes are filled for a value axis only.
    if (!ReadTick(parts.minor, parts.line[position - 1], &minor))
        return;
    if (gl_axisType == kAxisKindValue)
        Init3dTickSelectionCheckbox(dialog, minor, kMinorOption2, kMinorOption1, kMinorDrawn);
    SetItemValue(dialog, stc_tickDirectionItem, DirectionOf(major, minor));
}

void Update3dTicksGridsDialogForAll(DialogDataHandle dialog)
{
    const AxisParts parts = PartsOf(gl_currentOrientation);
    Tick3DRec records[4];
    if (!ReadFour(parts.major, parts, records))
        return;
    ShowAcross(dialog, kMajorOption2, records, kTickOption2);
    ShowAcross(dialog, kMajorOption1, records, kTickOption1);
    ShowAcross(dialog, kMajorDrawn, records, kTickDrawn);
    // Worked out before the buffer is filled with the minor records below; any later and it would
    // compare the minors instead.
    const bool majorsAgree = DirectionsAgree(records);
    bool minorsAgree = false;
    if (gl_axisType == kAxisKindValue) {
        // The same buffer now takes the minor records, so the major ones are gone after this line.
        if (!ReadFour(parts.minor, parts, records))
            return;
        ShowAcross(dialog, kMinorOption2, records, kTickOption2);
        ShowAcross(dialog, kMinorOption1, records, kTickOption1);
        ShowAcross(dialog, kMinorDrawn, records, kTickDrawn);
        minorsAgree = DirectionsAgree(records);
    }
    // The mixed entry, 4, appears only when neither set agrees within itself. On an axis of
    // another kind minorsAgree stays false, so the majors alone decide.
    if (!majorsAgree && !minorsAgree) {
        SetItemValue(dialog, stc_tickDirectionItem, 4);
        return;
    }
    // The first buffer holds position 1's major record again, the second position 2's minor (value axis) or
    // major record.
    if (!ReadTick(parts.major, parts.line[0], &records[0]))
        return;
    const Tick3DRec& shown = (records[0].flags & kTickDrawn) ? records[0]
                             : (records[1].flags & kTickDrawn) ? records[1] : records[0];
    // Passing one record as both arguments takes away DirectionOf's own choice between major and
    // minor, as the record to show is already picked.
    SetItemValue(dialog, stc_tickDirectionItem, DirectionOf(shown, shown));
}

int16_t SaveClickedCheckboxItem(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // The automatic spacing belongs to the axis record and waits for the save; a click only
    // updates the box's companion control.
    if (item == kAutoSpacing) {
        EnableDisableCheckBox(dialog, kAutoSpacing, Value(dialog, kAutoSpacing) ? 0 : 1);
        return 1;
    }
    const AxisParts parts = PartsOf(gl_currentOrientation);
    // Tick clicks go into the format list at once, not at the save, so switching between lines
    // finds the edits already stored. Cancel undoes them through the snapshot.
    const int16_t part = item <= kMajorDrawn ? parts.major : parts.minor;
    // Both trios run option 1, option 2, drawn, so the remainder names the bit: item 16 gives 2,
    // the drawn bit of the major record, and item 18 gives 4 % 3 = 1, option 2 of the minor
    // record.
    const int16_t which = int16_t((item - kMajorOption1) % 3);
    const uint32_t bit = which == 0 ? kTickOption1 : which == 1 ? kTickOption2 : kTickDrawn;
    const bool on = Value(dialog, item) != 0;
    int16_t first = 1, last = 1;
    Range(dialog, &first, &last);
    // Each line's record is read, changed in the one bit and written back, so lines that differ
    // elsewhere keep their differences. The first failure ends the loop.
    for (int16_t p = first; p <= last; ++p) {
        Tick3DRec record;
        if (!ReadTick(part, parts.line[p - 1], &record))
            break;
        record.flags = on ? (record.flags | bit) : (record.flags & ~bit);
        if (!WriteTick(part, parts.line[p - 1], record))
            break;
    }
    return 1;
}

int16_t SaveClickedPopupItem(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const DialogItemRec* rec = DialogItem(dialog, item);
    // Both direction pop-ups use this procedure, and opening the dialog disables the one that does
    // not apply; its clicks are ignored here.
    if (!rec || (rec->flags & (kItemFlagHidden | kItemFlagDisabled)) || !GenericPopupClick(dialog, item, click))
        return 1;
    const AxisParts parts = PartsOf(gl_currentOrientation);
    const int16_t value = Value(dialog, item);
    int16_t first = 1, last = 1;
    Range(dialog, &first, &last);
    for (int16_t p = first; p <= last; ++p) {
        for (int16_t part : {parts.major, parts.minor}) {
            // Only a value axis has minor ticks to set. The major part comes first in the list, so
            // leaving the inner loop skips nothing but the minor one.
            if (part == parts.minor && gl_axisType != kAxisKindValue)
                break;
            Tick3DRec record;
            if (!ReadTick(part, parts.line[p - 1], &record))
                return 1;
            // Major and minor ticks of a line take the same direction, as the dialog has a single
            // live direction pop-up for both.
            Save3DTickDirection(value, &record);
            if (!WriteTick(part, parts.line[p - 1], record))
                return 1;
        }
    }
    return 1;
}

// Ties this dialog's two radio items and its two update procedures to the shared click code, which
// calls one of them after the buttons are set.
constexpr TickLineChoice kLineChoice{kAllLines, kOneLine, Update3dTicksGridsDialogForOne,
                                     Update3dTicksGridsDialogForAll};

int16_t TickLineSelectionClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TickLineRadioClick(dialog, item, click, kLineChoice);
}

int16_t TickLinePopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TickLinePopupChoice(dialog, item, click, kLineChoice);
}

int16_t Show3DTicksGridsButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // The save procedure is run with the Show item, so the grids, lengths and counters that are
    // not stored on click reach the format list before the chart is shown.
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, SaveTicksGridsDialog3D);
    return 1;
}

void InitTicksGrids3DProcs(DialogDataHandle dialog)
{
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(Show3DTicksGridsButtonClick);
    DialogItem(dialog, kAllLines)->clickProc = ProcedureID(TickLineSelectionClick);
    DialogItem(dialog, kOneLine)->clickProc = ProcedureID(TickLineSelectionClick);
    DialogItem(dialog, kLinePopup)->clickProc = ProcedureID(TickLinePopupClick);
    // Covers the six check boxes from 14 to 19 and depends on their unbroken numbering.
    for (int16_t n = kMajorOption1; n <= kMinorDrawn; ++n)
        DialogItem(dialog, n)->clickProc = ProcedureID(SaveClickedCheckboxItem);
    DialogItem(dialog, kAutoSpacing)->clickProc = ProcedureID(SaveClickedCheckboxItem);
    DialogItem(dialog, kStandingDirection)->clickProc = ProcedureID(SaveClickedPopupItem);
    DialogItem(dialog, kFlatDirection)->clickProc = ProcedureID(SaveClickedPopupItem);
}

}  // namespace

void CheckForIdenticalTickFormats(int16_t* mask, const Tick3DRec records[4])
{
    // Direction and length are left out, so lines that differ only in those still count as
    // identical and the dialog can open in all-lines mode.
    constexpr uint32_t kCompared = kTickDrawn | kTickOption1 | kTickOption2;
    *mask = 0;
    // Bit k - 1 is set when record k matches record 0, so 7 means that the four agree. If only
    // position 3 differs, k = 1 adds 1 and k = 3 adds 4, giving 5.
    for (int k = 1; k < 4; ++k)
        if ((records[k].flags & kCompared) == (records[0].flags & kCompared))
            *mask = int16_t(*mask + (1 << (k - 1)));
}

int16_t InitTicksGridsDialog3D(DialogDataHandle dialog)
{
    Options3dRec options{};
    auto axis = std::make_unique<AxisRec>();
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0 || !ReadAxis(axis.get()))
        return 0;
    gl_axisType = FindAxisType(axis->flags);
    InitTicksGrids3DProcs(dialog);
    // Exactly one direction pop-up is enabled, and the item number remembered here is the one the
    // update procedures write to.
    if (options.flags & kOptionsFlatDirection) {
        stc_tickDirectionItem = kFlatDirection;
        SetItemFlagEX(dialog, kFlatDirection, 0, 1);
        SetItemFlagEX(dialog, kStandingDirection, kItemFlagDisabled, 1);
    } else {
        stc_tickDirectionItem = kStandingDirection;
        SetItemFlagEX(dialog, kStandingDirection, 0, 1);
        SetItemFlagEX(dialog, kFlatDirection, kItemFlagDisabled, 1);
    }
    // Both pop-ups share this menu, including the disabled one, so each has a valid id and
    // maximum.
    const MenuRef directions = InstallAMenu(kDirectionMenu);
    FitPopupToMenu(dialog, kStandingDirection, directions);
    FitPopupToMenu(dialog, kFlatDirection, directions);
    // Tested apart from the pop-up choice above, since the bit pair depends on a different option
    // flag.
    const bool flat = options.flags & kOptionsFlatTicks;
    stc_firstBit = flat ? 0x400 : 0x40;
    stc_secondBit = flat ? 0x800 : 0x80;
    // The cube is projected before the menu is made, because the menu's items and the closed
    // pop-up are drawn from it.
    if (!InitTickLineSelectionDrawing(dialog, kLinePopup) || !TicklineMenuInit(dialog, kLinePopup))
        return 0;

    const AxisParts parts = PartsOf(gl_currentOrientation);
    Grid3DRec grid;
    Tick3DRec majors[4];
    if (!ReadGrid(kPart3dGrid, &grid) || !ReadFour(parts.major, parts, majors))
        return 0;
    int16_t position = 1;
    // Clicked parts are negative, so the range runs from -268 up to -263: -265 is a tick, -271 is
    // not.
    const bool clicked = ClickedOnChartInfo.partId <= -kPart3dTick263 && ClickedOnChartInfo.partId >= -kPart3dTick268;
    if (clicked) {
        // A tick of a line the axis does not own starts at the first line.
        position = std::max<int16_t>(1, TickLinePosition(gl_currentOrientation, ClickedOnChartInfo.series));
    } else {
        // Unclicked: the first of the axis's lines the last build drew.
        ClickedOnChartInfo.partId = 0;
        const int32_t visible = GetVisibleTickLines();
        for (int16_t p = 4; p >= 1; --p)
            if (parts.line[p - 1] >= 0 && parts.line[p - 1] < 31 && (visible & (int32_t(1) << parts.line[p - 1])))
                position = p;
    }
    const Tick3DRec& selected = majors[position - 1];
    Tick3DRec minor;
    if (!ReadTick(parts.minor, parts.line[position - 1], &minor))
        return 0;

    // The counter is filled from position 1 whatever line is selected, as saving gives the four
    // lines one common length.
    Init3DTickLength(dialog, majors[0], kMajorLength);
    int16_t majorMask = 0;
    CheckForIdenticalTickFormats(&majorMask, majors);
    Init3DGrids(dialog, grid, kMajorGrid1, kMajorGrid2);
    SetItemValue(dialog, stc_tickDirectionItem, DirectionOf(selected, minor));

    // Sets the two buttons as opposites and puts the pop-up on the chosen position in either mode,
    // so a switch to one line starts from there.
    auto radios = [&](bool all) {
        SetItemValue(dialog, kAllLines, all ? 1 : 0);
        SetItemValue(dialog, kOneLine, all ? 0 : 1);
        SetItemValue(dialog, kLinePopup, position);
    };
    // A value axis has minor ticks and minor grids but no interval controls; the other branch is
    // the reverse.
    if (gl_axisType == kAxisKindValue) {
        EnableDisableCheckBox(dialog, 33, 0);
        Grid3DRec minorGrid;
        Tick3DRec minors[4];
        if (!ReadGrid(kMinorGrid3D, &minorGrid) || !ReadFour(parts.minor, parts, minors))
            return 0;
        Init3DGrids(dialog, minorGrid, kMinorGrid1, kMinorGrid2);
        Init3DTickLength(dialog, minors[0], kMinorLength);
        int16_t minorMask = 0;
        CheckForIdenticalTickFormats(&minorMask, minors);
        GridTickRec majorOnData, minorOnData;
        if (!ReadOnData(kPartGridTick181, &majorOnData) || !ReadOnData(kPartGridTick182, &minorOnData))
            return 0;
        GenericCheckboxInit(dialog, kMajorOnData, int32_t(majorOnData.style), int32_t(kGridOnData));
        GenericCheckboxInit(dialog, kMinorOnData, int32_t(minorOnData.style), int32_t(kGridOnData));
        // All-lines mode is offered first only when no tick was clicked and both sets agree in
        // their drawn and option bits. A clicked tick opens its own line even if the four are
        // alike.
        radios(!clicked && majorMask == 7 && minorMask == 7);
        Init3dTickSelectionCheckbox(dialog, minor, kMinorOption2, kMinorOption1, kMinorDrawn);
    } else {
        SetItemFlagEX(dialog, kMinorGrid1, kItemFlagDisabled, 1);
        SetItemFlagEX(dialog, kMinorGrid2, kItemFlagDisabled, 1);
        for (int16_t n : {kMinorOnData, int16_t(13), kMinorLength})
            EnableDisableCheckBox(dialog, n, 0);
        InitNTicksCounter(dialog, kNTicks, axis.get());
        InitNthTickCounter(dialog, kNthTick, axis.get());
        const int16_t automatic =
            GenericCheckboxInit(dialog, kAutoSpacing, int32_t(axis->flags), int32_t(kAxisFlagAutoSpacing));
        // The companion control follows the box as in SaveClickedCheckboxItem: automatic on passes
        // 0, off passes 1.
        EnableDisableCheckBox(dialog, kAutoSpacing, automatic ? 0 : 1);
        radios(!clicked && majorMask == 7);
        // A category or series axis has no on-data grid to offer. The kinds that are left get the
        // major box alone, read from part 181.
        if (gl_axisType == kAxisKindCategory || gl_axisType == kAxisKindSeries) {
            EnableDisableCheckBox(dialog, 30, 0);
        } else {
            GridTickRec majorOnData;
            if (!ReadOnData(kPartGridTick181, &majorOnData))
                return 0;
            GenericCheckboxInit(dialog, kMajorOnData, int32_t(majorOnData.style), int32_t(kGridOnData));
        }
    }
    // Valid in both modes: all-lines mode is chosen only when the four major records share these
    // three bits, so the selected line speaks for the others.
    Init3dTickSelectionCheckbox(dialog, selected, kMajorOption2, kMajorOption1, kMajorDrawn);
    return 1;
}

int16_t SaveTicksGridsDialog3D(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Besides OK (item 1) and Show, anything else counts as a cancel, and restoring the snapshot
    // also takes back the tick edits that were stored on click.
    if (item != 1 && item != kShowItem) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    // Every counter is checked before any record is written: a refused save leaves nothing half written.
    if (!CheckAllCounters(dialog))
        return 0;
    auto axis = std::make_unique<AxisRec>();
    if (!ReadAxis(axis.get()))
        return StoreFailed(snapshot, stc_shownStatus);
    // The kind is worked out again from the axis record just read, and the branches below follow
    // it.
    gl_axisType = FindAxisType(axis->flags);
    const AxisParts parts = PartsOf(gl_currentOrientation);
    // Writes the axis's grid record and then its four tick records under their line numbers,
    // stopping at the first failure. The caller then hands the snapshot to StoreFailed, since part
    // of the set may already be stored.
    auto writeAll = [&](int16_t gridPart, const Grid3DRec& grid, int16_t tickPart, const Tick3DRec records[4]) {
        if (SetFormat(int16_t(-gridPart), gl_currentOrientation, 0, &grid, sizeof grid) > 0)
            return false;
        for (int k = 0; k < 4; ++k)
            if (!WriteTick(tickPart, parts.line[k], records[k]))
                return false;
        return true;
    };
    // Reads the record afresh and changes nothing but the on-data bit, so its other style bits are
    // kept.
    auto onData = [&](int16_t part, int16_t n) {
        GridTickRec record;
        if (!ReadOnData(part, &record))
            return false;
        uint32_t style = record.style;
        GenericCheckboxSave(dialog, n, &style, kGridOnData);
        record.style = style;
        return SetFormat(int16_t(-part), gl_currentOrientation, 0, &record, sizeof record) <= 0;
    };

    Grid3DRec grid;
    Tick3DRec records[4];
    // The tick records are read again because clicks have been writing to them while the dialog
    // was open. Only their lengths are changed below; writing back copies from the opening would
    // undo those edits.
    if (!ReadGrid(kPart3dGrid, &grid) || !ReadFour(parts.major, parts, records))
        return StoreFailed(snapshot, stc_shownStatus);
    Save3DTickLength(dialog, records, kMajorLength);
    Save3DGrids(dialog, &grid, kMajorGrid1, kMajorGrid2);
    if (!writeAll(kPart3dGrid, grid, parts.major, records))
        return StoreFailed(snapshot, stc_shownStatus);
    const int16_t kind = gl_axisType;
    // These are the kinds for which the major on-data box is filled from its record; on a category
    // or series axis that record is left alone.
    if ((kind == kAxisKindValue || kind == kAxisKindPolarAngle || kind == kAxisKindPolarRadius) &&
        !onData(kPartGridTick181, kMajorOnData))
        return StoreFailed(snapshot, stc_shownStatus);
    if (kind == kAxisKindValue) {
        // grid and records are reused for the minor set, so the major set has to be written before
        // this.
        if (!ReadGrid(kMinorGrid3D, &grid) || !ReadFour(parts.minor, parts, records))
            return StoreFailed(snapshot, stc_shownStatus);
        Save3DGrids(dialog, &grid, kMinorGrid1, kMinorGrid2);
        Save3DTickLength(dialog, records, kMinorLength);
        if (!writeAll(kMinorGrid3D, grid, parts.minor, records) || !onData(kPartGridTick182, kMinorOnData))
            return StoreFailed(snapshot, stc_shownStatus);
    } else {
        // The interval, first tick and automatic spacing go into the axis record, which is
        // therefore written for every kind but the value axis.
        SaveNTicksCounter(dialog, kNTicks, axis.get());
        SaveNthTickCounter(dialog, kNthTick, axis.get());
        uint32_t flags = axis->flags;
        GenericCheckboxSave(dialog, kAutoSpacing, &flags, kAxisFlagAutoSpacing);
        axis->flags = flags;
        if (SetFormat(int16_t(-kPartAxis), gl_currentOrientation, 0, axis.get(), sizeof *axis) > 0)
            return StoreFailed(snapshot, stc_shownStatus);
    }
    // Cleared only when the dialog's changed field is 0; otherwise RunOptionDialog, which holds
    // the address, still sees the status.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeTicksGridsDialog3D(DialogDataHandle dialog)
{
    // The pop-up's control keeps no reference to the menu once it goes.
    if (DialogItemRec* popup = DialogItem(dialog, kLinePopup))
        popup->resID = 0;
    // Takes menu 99 out so that the next dialog can make its own for another axis.
    RemoveTicklineMenu();
}

int16_t TicksGridsDialog3D(int16_t orientation, int16_t level, DocWindow window)
{
    // The opening, click and save procedures get no orientation passed to them and look it up
    // here, as does the drawing of menu 99, so it must be set before the dialog runs and hold
    // still until it closes.
    gl_currentOrientation = orientation;
    gl_currentLevel = level;
    gl_currentAxis = 1;
    gl_thingsHaveChanged = 0;
    // The status is static and would otherwise carry over from the previous time the dialog was
    // open.
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    const int16_t title = FindTitleIndex(orientation, window, kAxisDialogTicksGrids);
    return RunOptionDialog(InitTicksGridsDialog3D, SaveTicksGridsDialog3D, DisposeTicksGridsDialog3D,
                           kTicksGrids3DDialog, level, window, title, &stc_shownStatus);
}
