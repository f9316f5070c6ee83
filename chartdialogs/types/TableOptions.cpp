// TableOptions.cpp - the options of table charts: which label zones show and group, the border rules, the
// cell sizes and the gutters around them (applied to every row or column by their boxes), whether row
// heights and column widths stay when gutters change, the orientation, and a one-time automatic sizing.
#include "chartdialogs/types/SpecialOptions.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/Table2Chart.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/cursors/Cursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Runs the table chart's options dialog, turning stored row and column size records into counters
// and back. Init reads the options, builds the row and column map, finds the label lines and only
// then collects the sizes all lines share, because the size record keys depend on the labels.
// Clicks and typing keep the counters, apply boxes and keep boxes consistent. Save reads the
// options afresh, writes sizes only for checked apply boxes, then stores the options. Auto size is
// different: it writes its resets to the format list at the click itself.
constexpr int16_t kShow = 3, kCellWidth = 5, kCellHeight = 6;
constexpr int16_t kTopGutter = 8, kLeftGutter = 9, kBottomGutter = 10, kRightGutter = 11;
constexpr int16_t kGroupColumns = 12, kGroupRows = 13, kVerticalRules = 14, kHorizontalRules = 15;
constexpr int16_t kLabelsFirst = 16, kLabelsSecond = 17;
constexpr int16_t kApplyTop = 18, kApplyLeft = 19, kApplyBottom = 20, kApplyRight = 21;
constexpr int16_t kApplyWidth = 22, kApplyHeight = 23, kAutoSizeButton = 24;
constexpr int16_t kKeepHeights = 25, kKeepWidths = 26;
constexpr int16_t kReverseRows = 28, kReverseColumns = 29, kTranspose = 30, kAutoOrientation = 31, kSpare = 33;
constexpr int16_t kTitleIndex = 90;
// In points. Stored lengths are 256ths of a point, so the largest cell, 32767 * 256 = 8388352,
// still fits an int32_t.
constexpr double kMaxCell = 32767, kMaxGutter = 16383;
constexpr int32_t kDefaultGutter = 1536;   // 6 points

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// All three are set in init before the counters are prepared, because CheckForCounterActivate
// decides from them. Linked means the table has a linked chart, transposed comes from the built
// map, and forced is the transpose bit in the stored options.
int16_t stc_isTableLinked = 0, stc_isTableTransposed = 0, stc_isTableForced = 0;
// Non-zero when the table has a label row or label column. SizeKeys reads them, so they must be
// filled before any size record is read.
int16_t labelRow = 0, labelCol = 0;
// Filled by init; its row and column counts also drive the later collection of common sizes when
// Auto size is clicked.
TableBuildRec tableData;

// A field of the size records shared by every row or every column: its value, -1 when they differ.
struct CommonSizes {
    // In 256ths of a point. The length includes both gutters, and content is taken from the
    // record's reserved field, which Auto size shows as the new cell size.
    int32_t length = -1, before = -1, after = -1, content = -1;
};
CommonSizes stc_columns, stc_rows;

// The size record of table row (or column) n, 1-based, as the table chart keeps them.
void SizeKeys(bool rows, int16_t n, int16_t* part, int16_t* series)
{
    // A label line has its own part with series 0, and the data lines after it are numbered from
    // 1. With a label row, table row 1 is kPartTable2Row306 series 0 and table row 3 is
    // -kPartTable2Row304 series 2; without one, row 3 is series 3.
    const bool label = rows ? labelRow != 0 : labelCol != 0;
    if (label && n == 1) {
        *part = rows ? kPartTable2Row306 : kPartTable2Col307;
        *series = 0;
    } else {
        *part = int16_t(rows ? -kPartTable2Row304 : -kPartTable2Col305);
        *series = int16_t(label ? n - 1 : n);
    }
}

// Returns 1 on success and 0 on failure, the reverse of the sense of the GetFormat result it
// tests.
int16_t GetRightFormat(bool rows, int16_t n, Table2SizeRec* size)
{
    int16_t part = 0, series = 0;
    SizeKeys(rows, n, &part, &series);
    *size = Table2SizeRec{};
    return GetFormat(part, series, 0, size, sizeof *size) > 0 ? 0 : 1;
}

int16_t SetRightFormat(bool rows, int16_t n, const Table2SizeRec* size)
{
    int16_t part = 0, series = 0;
    SizeKeys(rows, n, &part, &series);
    return SetFormatIfChanged(part, series, 0, size, sizeof *size) > 0 ? 0 : 1;
}

bool CommonOf(bool rows, int16_t count, CommonSizes* out)
{
    *out = CommonSizes{};
    int32_t* fields[4] = {&out->length, &out->before, &out->after, &out->content};
    bool differs[4] = {false, false, false, false};
    for (int16_t n = 1; n <= count; ++n) {
        Table2SizeRec size{};
        if (!GetRightFormat(rows, n, &size))
            return false;
        const int32_t values[4] = {size.size, size.leading, size.trailing, size.reserved};
        for (int k = 0; k < 4; ++k) {
            if (n == 1)
                *fields[k] = values[k];
            else if (!differs[k] && values[k] != *fields[k])
                differs[k] = true;
        }
    }
    // With no lines there is nothing in common, so a count below 1 also gives -1 everywhere.
    for (int k = 0; k < 4; ++k)
        if (differs[k] || count < 1)
            *fields[k] = -1;
    return true;
}

// Refreshes both shared records, columns first; if the columns cannot be read, the rows are not
// tried.
bool GetLikeValuesForCounterItems()
{
    return CommonOf(false, tableData.columns, &stc_columns) && CommonOf(true, tableData.rows, &stc_rows);
}

// A counter showing a common length in points; empty when the lines differ.
void SetSizeCounter(DialogDataHandle dialog, int16_t item, int32_t common, double maximum, double step)
{
    // A common value of 1536 shows as 6 points. Differing lines start the counter at 0 to set up
    // its range and step, and the value is then replaced by the empty one.
    InitCounterItem(dialog, item, common < 0 ? 0 : common / 256.0, 0, maximum, step);
    if (common < 0) {
        const double none = kNoCounterValue;
        SetCounterValue(dialog, item, &none);
    }
}

// Whether a size item takes part on a linked table: the linked chart fixes the widths or the heights (and
// the gutters across them) by its own layout.
int16_t CheckForCounterActivate(DialogDataHandle, int16_t item)
{
    // A table without a linked chart keeps every size item in play.
    if (!stc_isTableLinked)
        return 1;
    const bool widths = item == kCellWidth || item == kApplyWidth;
    const bool heights = item == kCellHeight || item == kApplyHeight;
    // Not transposed, the widths take part unless the transpose bit is set and the heights only
    // when it is; the top and bottom gutters never do. A linked table with the bit clear therefore
    // offers cell width and the left and right gutters.
    if (!stc_isTableTransposed) {
        if (widths)
            return stc_isTableForced ? 0 : 1;
        if (heights)
            return stc_isTableForced ? 1 : 0;
        return item == kTopGutter || item == kBottomGutter ? 0 : 1;
    }
    // On a transposed map the roles swap: widths need the transpose bit, heights need it clear,
    // and it is the left and right gutters that drop out.
    if (widths)
        return stc_isTableForced ? 1 : 0;
    if (heights)
        return stc_isTableForced ? 0 : 1;
    return item == kLeftGutter || item == kRightGutter ? 0 : 1;
}

// Unchecks every apply box, both at opening and after Auto size. An unchecked box makes
// SaveGutters leave its sizes alone, so the counters' displayed values are not written over the
// records unless the user asks for it.
void InitCounterChecks(DialogDataHandle dialog)
{
    for (int16_t n = kApplyTop; n <= kApplyHeight; ++n) {
        SetItemValue(dialog, n, 0);
        EnableDisableCheckBox(dialog, n, 0);
        // Only the cell size boxes are tested here; the gutter boxes are not dimmed by this loop.
        if ((n == kApplyWidth || n == kApplyHeight) && !CheckForCounterActivate(dialog, n))
            SetItemLive(dialog, n, false);
    }
}

int16_t ApplyBoxOf(int16_t counter)
{
    switch (counter) {
    case kCellWidth: return kApplyWidth;
    case kCellHeight: return kApplyHeight;
    default: return int16_t(counter + 10);   // 8-11 -> 18-21
    }
}

// Top and bottom gutters add to a row's height, left and right ones to a column's width, so each
// gutter belongs to one keep box.
int16_t KeepBoxOf(int16_t gutter)
{
    return gutter == kTopGutter || gutter == kBottomGutter ? kKeepHeights : kKeepWidths;
}

int16_t GutterCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // A click on a dimmed counter only unchecks its apply box, so its value will not be applied.
    if (!ItemIsLive(dialog, item)) {
        SetItemValue(dialog, ApplyBoxOf(item), 0);
        return 1;
    }
    if (!CounterClick(dialog, item, click))
        return 1;
    // Changing a gutter raises the question whether the line keeps its total length, so the
    // matching keep box goes live. The cell size counters share this procedure but have no keep
    // box, hence the range test.
    if (item >= kTopGutter && item <= kRightGutter && CheckForCounterActivate(dialog, item))
        SetItemLive(dialog, KeepBoxOf(item), true);
    return 1;
}

// Typed text that reads as a number becomes the counter's value, held within its range at once (the text
// stays as typed until the counter is validated).
bool TakeTypedValue(DialogDataHandle dialog, int16_t item, double maximum)
{
    SaveTextItem(dialog, item);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
    // The whole text has to be a finite number: "12" is taken, while an empty text, "12 pt" and
    // "1e999" are refused and leave the counter's value as it was.
    if (text.empty() || end == text.c_str() || *end != 0 || !std::isfinite(typed))
        return false;
    // The clamp runs from 0 to the caller's maximum, so -3 becomes 0 and 20000 typed in a gutter
    // becomes 16383.
    if (CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = std::clamp(typed, 0.0, maximum);
    return true;
}

// The typed counterpart of GutterCounterClick: a readable number makes the keep box live,
// unreadable text changes nothing.
int16_t GutterTextAdjust(DialogDataHandle dialog, int16_t item)
{
    if (TakeTypedValue(dialog, item, kMaxGutter))
        SetItemLive(dialog, KeepBoxOf(item), true);
    return 0;
}

int16_t CellSpaceAdjust(DialogDataHandle dialog, int16_t item)
{
    TakeTypedValue(dialog, item, kMaxCell);
    return 0;
}

// The button click comes first, so the value passed on is the box's new state.
int16_t CheckWithCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    EnableDisableCheckBox(dialog, item, ItemValueOf(dialog, item) ? 1 : 0);
    return 1;
}

int16_t OrientationClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericButtonClick(dialog, item, click);
    // Switching transpose on drops the grouping of row labels; switching it off does not bring the
    // grouping back.
    if (item == kTranspose && ItemValueOf(dialog, item))
        SetItemValue(dialog, kGroupRows, 0);
    // Automatic and the three explicit choices exclude each other: automatic clears all three, and
    // a click on any of those clears automatic.
    if (item == kAutoOrientation) {
        for (int16_t n : {kReverseRows, kReverseColumns, kTranspose})
            SetItemValue(dialog, n, 0);
    } else {
        SetItemValue(dialog, kAutoOrientation, 0);
    }
    return 1;
}

// The counters with the common values of the rows and columns; the width and height counters dim where a
// linked chart fixes them.
void InitSizeCounters(DialogDataHandle dialog)
{
    SetSizeCounter(dialog, kCellWidth, stc_columns.length, kMaxCell, 6);
    SetSizeCounter(dialog, kLeftGutter, stc_columns.before, kMaxGutter, 1);
    SetSizeCounter(dialog, kRightGutter, stc_columns.after, kMaxGutter, 1);
    SetSizeCounter(dialog, kCellHeight, stc_rows.length, kMaxCell, 6);
    SetSizeCounter(dialog, kTopGutter, stc_rows.before, kMaxGutter, 1);
    SetSizeCounter(dialog, kBottomGutter, stc_rows.after, kMaxGutter, 1);
    for (int16_t n : {kCellWidth, kCellHeight, kTopGutter, kLeftGutter, kBottomGutter, kRightGutter})
        if (!CheckForCounterActivate(dialog, n))
            SetItemLive(dialog, n, false);
}

// Shows the content sizes and 6-point gutters in the counters, then resets the stored line records
// and sets the flag for automatic sizing. The apply boxes are cleared on the way, so a following
// OK does not overwrite the reset records with the counters' values.
int16_t Table2AutoSizeButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    SetCursor(*GetCursor(watchCursor));
    if (GetLikeValuesForCounterItems()) {
        InitCounterChecks(dialog);
        SetSizeCounter(dialog, kCellWidth, stc_columns.content, kMaxCell, 6);
        SetSizeCounter(dialog, kCellHeight, stc_rows.content, kMaxCell, 6);
        for (int16_t n : {kRightGutter, kLeftGutter, kTopGutter, kBottomGutter})
            SetSizeCounter(dialog, n, kDefaultGutter, kMaxGutter, 1);
        Table2OptionsRec options{};
        if (GetFormat(kPartTable2Options, 0, 0, &options, sizeof options) <= 0) {
            // The lines the table draws from (by table row and column) and the older lists that older
            // files read (by data position, so swapped while transposed), all reset: their lengths come
            // from the contents at the next build, their gutters are 6 points.
            const bool transposed = (options.secondFlags & kTable2Transpose) != 0;
            auto reset = [](Table2SizeRec* size) {
                size->size = 0;
                size->leading = size->trailing = kDefaultGutter;
            };
            bool readable = true;
            // Passes 0 and 1 reset the current column and row records, passes 2 and 3 the older
            // column and row lists. Odd passes go by rows. A record that cannot be read ends all
            // passes.
            for (int pass = 0; pass < 4 && readable; ++pass) {
                const bool byRows = pass % 2 == 1, older = pass >= 2;
                // Only the older lists swap their counts. For 3 rows and 5 columns while
                // transposed, pass 2 covers 3 entries of the older column list and pass 3 covers 5
                // of the older row list.
                const int16_t count = older && transposed ? (byRows ? options.columns : options.rows)
                                                          : (byRows ? options.rows : options.columns);
                const int16_t olderPart = int16_t(byRows ? -kPartTable2Row158 : -kPartTable2Col159);
                for (int16_t n = 1; n <= count; ++n) {
                    Table2SizeRec size{};
                    // Each record is read before it is reset so that its other fields, among them
                    // the content size, survive the write.
                    if (older ? GetFormat(olderPart, n, 0, &size, sizeof size) > 0 : !GetRightFormat(byRows, n, &size)) {
                        readable = false;
                        break;
                    }
                    reset(&size);
                    if (older ? SetFormatIfChanged(olderPart, n, 0, &size, sizeof size) > 0
                              : !SetRightFormat(byRows, n, &size))
                        ShowError(kMsgStoreFailed, 0);
                }
            }
            // The automatic sizing flag is added only when every pass could read its records, and
            // to options read again just before the write.
            if (readable && GetFormat(kPartTable2Options, 0, 0, &options, sizeof options) <= 0) {
                options.flags |= kTable2AutoSize;
                if (SetFormat(kPartTable2Options, 0, 0, &options, sizeof options) > 0)
                    ShowError(kMsgStoreFailed, 0);
            }
        }
    }
    InitCursor();
    return 1;
}

int16_t Table2ShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveTable2OptionsDialog, 0);
}

// Most items are used here without a null check, so the dialog must contain every item named
// below. Typing is routed separately from clicks: cell sizes only take the value, gutters also
// wake their keep box.
void InitTable2Procs(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(Table2ShowButtonClick);
    for (int16_t n : {kCellWidth, kCellHeight, kTopGutter, kLeftGutter, kBottomGutter, kRightGutter})
        DialogItem(dialog, n)->clickProc = ProcedureID(GutterCounterClick);
    DialogItem(dialog, kCellWidth)->keyProc = ProcedureID(CellSpaceAdjust);
    DialogItem(dialog, kCellHeight)->keyProc = ProcedureID(CellSpaceAdjust);
    for (int16_t n = kTopGutter; n <= kRightGutter; ++n)
        DialogItem(dialog, n)->keyProc = ProcedureID(GutterTextAdjust);
    for (int16_t n = kApplyTop; n <= kApplyHeight; ++n)
        DialogItem(dialog, n)->clickProc = ProcedureID(CheckWithCounterClick);
    DialogItem(dialog, kAutoSizeButton)->clickProc = ProcedureID(Table2AutoSizeButtonClick);
    for (int16_t n : {kReverseRows, kReverseColumns, kTranspose, kAutoOrientation})
        DialogItem(dialog, n)->clickProc = ProcedureID(OrientationClick);
}

// An orientation box from its bit: checked when set; otherwise left as the description has it.
void InitOrientationBox(DialogDataHandle dialog, int16_t item, bool on)
{
    if (on)
        SetItemValue(dialog, item, 1);
    SetItemLive(dialog, item, true);
}

// A label box into its bit and the bit chosen with it; a bit already as wanted keeps its companion.
void SaveLabelBox(DialogDataHandle dialog, int16_t item, uint16_t* flags, uint16_t bit, uint16_t chosen)
{
    const bool on = ItemValueOf(dialog, item) != 0;
    if (on && !(*flags & bit))
        *flags = uint16_t(*flags | bit | chosen);
    else if (!on && (*flags & bit))
        *flags = uint16_t(*flags & ~(bit | chosen));
}

// The gutter of every row or column from its counter when its box is checked: a gutter length is whole
// units of the counter's points; the line's length follows the gutter unless it is kept. false on a
// read error.
bool SaveGutters(DialogDataHandle dialog, bool rows, int16_t count, bool keep)
{
    // One routine serves both directions: rows use the top and bottom gutters with the cell
    // height, columns the left and right ones with the cell width.
    const int16_t beforeBox = rows ? kApplyTop : kApplyLeft, afterBox = rows ? kApplyBottom : kApplyRight;
    const int16_t beforeCounter = rows ? kTopGutter : kLeftGutter, afterCounter = rows ? kBottomGutter : kRightGutter;
    const int16_t lengthBox = rows ? kApplyHeight : kApplyWidth, lengthCounter = rows ? kCellHeight : kCellWidth;
    const bool before = ItemValueOf(dialog, beforeBox) != 0, after = ItemValueOf(dialog, afterBox) != 0;
    // The cell size is applied only if its box is also live, so a size fixed by a linked chart is
    // left alone.
    const bool length = ItemValueOf(dialog, lengthBox) != 0 && ItemIsLive(dialog, lengthBox);
    if (!before && !after && !length)
        return true;
    auto points = [&](int16_t counter) {
        double value = 0;
        GetCounterValue(dialog, counter, &value);
        // Fractions below a 256th of a point are cut off: 6.3 points is 1612.8 units and is stored
        // as 1612.
        return int32_t(std::trunc(std::clamp(value, 0.0, kMaxCell) * 256));
    };
    const int32_t newBefore = points(beforeCounter), newAfter = points(afterCounter), newLength = points(lengthCounter);
    for (int16_t n = 1; n <= count; ++n) {
        Table2SizeRec size{};
        if (!GetRightFormat(rows, n, &size))
            return false;
        // Without keep, the old gutter is taken out of the length and the new one put in. A length
        // of 5120 with a leading gutter of 1536 changed to 2560 becomes 6144, so the space inside
        // stays the same; with keep, the length stays 5120 and the inside shrinks.
        if (before) {
            if (!keep)
                size.size = size.size - size.leading + newBefore;
            size.leading = newBefore;
        }
        if (after) {
            if (!keep)
                size.size = size.size - size.trailing + newAfter;
            size.trailing = newAfter;
        }
        // Comes last so that an applied cell size replaces whatever the gutter changes made of the
        // length.
        if (length)
            size.size = newLength;
        if (!SetRightFormat(rows, n, &size))
            ShowError(kMsgStoreFailed, 0);
    }
    return true;
}

}  // namespace

int16_t InitTable2OptionsDialog(DialogDataHandle dialog)
{
    SetItemFlagEX(dialog, kSpare, kItemFlagDisabled, 2);
    SetItemFlagEX(dialog, kSpare, kItemFlagHidden, 1);
    tableData = TableBuildRec{};
    if (GetFormat(kPartTable2Options, 0, 0, &tableData.options, sizeof tableData.options) > 0)
        return 0;
    // Works on the options just read into tableData and has to precede the search for labels.
    const OSErr mapped = InitRowColMap(&tableData);
    if (mapped != noErr)
        return 0;
    // Fills labelRow and labelCol, without which SizeKeys would pick the wrong records when the
    // common sizes are read below.
    if (AreThereLabels(&tableData, &labelRow, &labelCol) != noErr)
        return 0;
    // A zero in either saved count means the largest counts have yet to be worked out, so they are
    // determined here first.
    if ((tableData.options.savedMostRows == 0 || tableData.options.savedMostColumns == 0) &&
        SetMostRowsCols(&tableData, labelRow, labelCol) != noErr)
        return 0;
    Table2OptionsRec options{};
    if (GetFormat(kPartTable2Options, 0, 0, &options, sizeof options) > 0)
        return 0;
    options.savedMostRows = options.mostRows;
    options.savedMostColumns = options.mostColumns;
    if (SetFormatIfChanged(kPartTable2Options, 0, 0, &options, sizeof options) > 0)
        return 0;
    // Keeps the shared copy in step with the record just stored.
    tableData.options = options;
    if (!GetLikeValuesForCounterItems())
        return 0;
    InitTable2Procs(dialog);
    const int32_t flags = options.flags;
    GenericCheckboxInit(dialog, kGroupColumns, flags, kTable2GroupColLabels);
    GenericCheckboxInit(dialog, kGroupRows, flags, kTable2GroupRowLabels);
    GenericCheckboxInit(dialog, kHorizontalRules, flags, kTable2HorizontalBorders);
    GenericCheckboxInit(dialog, kVerticalRules, flags, kTable2VerticalBorders);
    // These must be set before InitCounterChecks and InitSizeCounters, which dim items according
    // to them.
    stc_isTableTransposed = tableData.transposed ? 1 : 0;
    stc_isTableLinked = tableData.linkedChart >= 1 ? 1 : 0;
    stc_isTableForced = (options.secondFlags & kTable2Transpose) ? 1 : 0;
    // The two label boxes trade places when the table is transposed: legend labels use the first
    // box normally and the second one when transposed. Save uses the same test, so each box
    // returns to the flag it was loaded from.
    GenericCheckboxInit(dialog, stc_isTableTransposed ? kLabelsSecond : kLabelsFirst, flags, kTable2LegendLabelsOn);
    GenericCheckboxInit(dialog, stc_isTableTransposed ? kLabelsFirst : kLabelsSecond, flags, kTable2CatLabelsOn);
    InitCounterChecks(dialog);
    InitSizeCounters(dialog);
    // A keep box starts live only if its bit is set; otherwise it stays dimmed until a gutter is
    // changed.
    for (auto [item, bit] : {std::pair<int16_t, uint16_t>{kKeepHeights, kTable2KeepHeight}, {kKeepWidths, kTable2KeepWidth}}) {
        const bool on = (options.flags & bit) != 0;
        SetItemValue(dialog, item, on ? 1 : 0);
        SetItemLive(dialog, item, on);
    }
    const uint16_t second = options.secondFlags;
    InitOrientationBox(dialog, kReverseRows, second & kTable2ReverseRows);
    InitOrientationBox(dialog, kReverseColumns, second & kTable2ReverseCols);
    InitOrientationBox(dialog, kTranspose, second & kTable2Transpose);
    // Automatic has no bit of its own; it is checked when none of the three orientation bits is
    // set.
    InitOrientationBox(dialog, kAutoOrientation, !(second & (kTable2ReverseRows | kTable2ReverseCols | kTable2Transpose)));
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

int16_t SaveTable2OptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    // Read again rather than taken from init's copy, because Auto size may have set its flag in
    // the stored record since the dialog opened.
    Table2OptionsRec options{};
    if (GetFormat(kPartTable2Options, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    stc_isTableForced = (options.secondFlags & kTable2Transpose) ? 1 : 0;
    // Runs before anything is written, so a rejected counter returns 0 with the format list
    // untouched.
    if (!CheckAllCounters(dialog))
        return 0;
    uint32_t flags = options.flags;
    FlagFromBox(dialog, kGroupColumns, &flags, kTable2GroupColLabels);
    FlagFromBox(dialog, kGroupRows, &flags, kTable2GroupRowLabels);
    FlagFromBox(dialog, kVerticalRules, &flags, kTable2VerticalBorders);
    FlagFromBox(dialog, kHorizontalRules, &flags, kTable2HorizontalBorders);
    // SaveLabelBox works on a 16-bit word, so the flags pass through one and are widened again for
    // the keep boxes.
    uint16_t word = uint16_t(flags);
    SaveLabelBox(dialog, stc_isTableTransposed ? kLabelsSecond : kLabelsFirst, &word, kTable2LegendLabelsOn,
                 kTable2LegendLabelsChosen);
    SaveLabelBox(dialog, stc_isTableTransposed ? kLabelsFirst : kLabelsSecond, &word, kTable2CatLabelsOn,
                 kTable2CatLabelsChosen);
    flags = word;
    FlagFromBox(dialog, kKeepHeights, &flags, kTable2KeepHeight);
    FlagFromBox(dialog, kKeepWidths, &flags, kTable2KeepWidth);
    options.flags = uint16_t(flags);
    // Follows the keep boxes because it needs their new bits: they decide whether a gutter change
    // alters the line's length.
    if (!SaveGutters(dialog, true, options.rows, (options.flags & kTable2KeepHeight) != 0) ||
        !SaveGutters(dialog, false, options.columns, (options.flags & kTable2KeepWidth) != 0))
        return StoreFailed(snapshot, stc_shownStatus);
    uint32_t second = options.secondFlags;
    FlagFromBox(dialog, kReverseRows, &second, kTable2ReverseRows);
    FlagFromBox(dialog, kReverseColumns, &second, kTable2ReverseCols);
    // Noted before the box is read, so the just-transposed bit is added only on the change from
    // off to on. A second save with the box still checked does not add it again.
    const bool wasTransposed = (second & kTable2Transpose) != 0;
    FlagFromBox(dialog, kTranspose, &second, kTable2Transpose);
    if (!wasTransposed && (second & kTable2Transpose))
        second |= kTable2JustTransposed;
    // Automatic is stored as the absence of all three orientation bits, which is how init
    // recognises it.
    if (ItemValueOf(dialog, kAutoOrientation))
        second &= ~uint32_t(kTable2Transpose | kTable2ReverseRows | kTable2ReverseCols);
    options.secondFlags = uint16_t(second);
    if (SetFormatIfChanged(kPartTable2Options, 0, 0, &options, sizeof options) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeTable2OptionsDialog(DialogDataHandle) {}

// The overlay argument is ignored, and the window is kept in a static for the Show button. The
// caching setting is switched off for the length of the dialog and put back whatever the answer.
int16_t Table2OptionsDialog(int16_t level, DocWindow window, int16_t)
{
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    stc_shownStatus = 0;
    // The dialog's Show builds read the format list itself, not the build's cache.
    const int16_t caching = doCaching;
    doCaching = 0;
    const int16_t answer = RunOptionDialog(InitTable2OptionsDialog, SaveTable2OptionsDialog, DisposeTable2OptionsDialog,
                                           kTable2OptionsDialog, level, window, kTitleIndex, &stc_shownStatus);
    doCaching = caching;
    return answer;
}
