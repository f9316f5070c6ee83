// CurveFitDialog.cpp - series names (see the header's status table).
#include "chart/derived/CurveFitDialog.h"

#include "chart/derived/CurveDefineDialog.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "core/CellBlock.h"
#include "core/NumberFormat.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/OptionControls.h"
#include "chartdialogs/TickCounters.h"
#include "document/notebook/Clipboard.h"
#include "framework/Alerts.h"
#include "framework/MultiLineText.h"
#include "framework/NumberText.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Length-prefixed copy of a zero-terminated text, cut at 255 bytes on a UTF-8 character boundary.
void SetPascal(unsigned char* out, const char* text)
{
    // A text over 255 bytes is cut where a character starts. With a two-byte character at bytes
    // 254 and 255, text[255] is a continuation byte, so n steps back to 254 and the whole
    // character is dropped instead of half of it being kept.
    size_t n = std::strlen(text);
    if (n > 255) {
        n = 255;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text, n);
}

// Where the series' label lies among the series names: types that keep several columns per series
// interleave their names.
int16_t SeriesNameIndex(int16_t series)
{
    // The index is worked out in 32 bits because 2n or 3n can pass the int16_t range. Scatter
    // series 20000 gives 39999, which the return clamps to 32767 rather than letting it wrap to a
    // negative index.
    const int32_t n = series;
    int32_t index = n;
    switch (theChartType) {
    case kChartTypeScatter:
    case kChartTypeHiLo:
    case kChartTypePolar:
    case kChartTypeScatterLine:
    case kChartTypeTernary2:
    case kChartTypeXYProbability:
    case kChartTypeFloatingColumn:
    // Two names per series, the first one used: series 1, 2, 3 read names 1, 3, 5.
    case kChartTypeFloatingBar: index = 2 * n - 1; break;
    case kChartType3DScatter:
    case kChartTypeRange:
    case kChartTypeTernary:
    // Three names per series, the first one used: series 1, 2, 3 read names 1, 4, 7.
    case kChartTypePairedIntensityScatter: index = 3 * n - 2; break;
    case kChartTypeScatter1XnY:
    // One name ahead of all the series is skipped, so series 1 reads name 2.
    case kChartTypeScatterLine1XnY: index = n + 1; break;
    // Two names per series, the second one used: series 1, 2, 3 read names 2, 4, 6.
    case kChartTypeIntensityScatter: index = 2 * n; break;
    default: break;
    }
    return index > 0x7FFF ? int16_t(0x7FFF) : int16_t(index);
}

}  // namespace

// Default label of a series: the resource word followed directly by the series number, with
// nothing put between them here. text receives a length byte and at most 255 bytes, so the
// caller's buffer must hold 256.
void BuildSeriesString(int16_t series, unsigned char* text)
{
    unsigned char word[256] = {};
    QVGetIndString(word, kChartDialogStrings, kSeriesWordItem);
    char number[256] = {};
    const double value = series;
    GetGeneralString(number, &value);
    number[255] = 0;
    // Word and number bring at most 255 bytes each, 510 together, so the zero-filled 512 bytes
    // always leave a terminator for SetPascal to find.
    char joined[512] = {};
    std::memcpy(joined, word + 1, word[0]);
    std::memcpy(joined + word[0], number, std::strlen(number));
    SetPascal(text, joined);
}

// Label of a series, taken from the series-name cells or, failing that, from BuildSeriesString. A
// failed lookup, a cell that is neither text nor a usable number, and an empty text all lead to
// the default, so the result is 1 on every path and text is always filled.
int16_t GetDataLabel(int16_t series, unsigned char* text)
{
    CategoryCursorRec cursor{};
    CellValueRec cell{};
    if (InitGetCategory(&cursor, kDataKindSeriesNames, 0) == noErr &&
        GetCategory(&cursor, SeriesNameIndex(series), &cell) == noErr) {
        bool named = false;
        if (cell.flags & kCellText) {
            named = true;
        } else if ((cell.flags & kCellNumber) && isOKNumber(&cell)) {
            // FormatNumber leaves the number's text in cell.text, so text and number cells share
            // the code below.
            FormatNumber(&cell);
            named = true;
        }
        cell.text[255] = 0;
        if (named && cell.text[0]) {
            SetPascal(text, cell.text);
            return 1;
        }
    }
    BuildSeriesString(series, text);
    return 1;
}

// Records the curve kind for the chart's script as one value for the whole group the series
// belongs to, base chart or overlay. A kind other than 0 is recorded directly. With kind 0 the
// other series of the group are searched, so 0 is recorded only when none of them has a curve.
OSErr SetCurveScriptItem(int16_t kind, int16_t series, int16_t hasOverlay)
{
    // With no curve-info item in the format list there is nothing to record. GetFormat reports
    // failure by a result above 0 throughout this code, so zero and negative results go on.
    if (GetItemOffset(theFormatList, 0, int16_t(-kPartCurveInfo)) == 0)
        return 0;
    OverlayInfoRec overlay{};
    if (hasOverlay && GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) > 0)
        return 0;
    const bool inOverlay = hasOverlay && overlay.overlayType != 0 && series >= overlay.firstOverlaySeries;
    // The group's range of series. With firstOverlaySeries 4 and six series, series 2 belongs to
    // 1..3 and series 5 to 4..6; without an overlay the range is 1..6.
    const int16_t first = inOverlay ? overlay.firstOverlaySeries : int16_t(1);
    const int16_t last = hasOverlay && !inOverlay && overlay.overlayType != 0 ? int16_t(overlay.firstOverlaySeries - 1)
                                                                              : theNumSeries;
    // The step through uint16_t keeps a negative kind from spreading its sign into the upper 16
    // bits.
    uint32_t kinds = uint32_t(uint16_t(kind));
    for (int16_t s = first; s <= last && kinds == 0; ++s) {
        // The series itself is passed over because SaveCurveFitValues calls this before it writes
        // the new record: the stored kind is still the old one and would hide a change to none.
        if (s == series)
            continue;
        CurveInfoRec info{};
        if (GetFormat(int16_t(-kPartCurveInfo), s, 0, &info, sizeof info) > 0)
            return 0;
        // The loop ends at the first nonzero kind, so this holds the kind of one series and never
        // a mix of several.
        kinds |= uint32_t(uint16_t(info.kind));
    }
    const int16_t chartType = inOverlay ? overlay.overlayType : theGeneral.chartType;
    return SaveScriptItem(kinds, 7, chartType, inOverlay ? 1 : 0, nullptr, kScriptOpCurve);
}

// ---- The curve-fit dialog ----------------------------------------------------------------------------------------



namespace {

// Item numbers of the dialog. The handlers compare the item they are given with these, and
// SaveCurveFitDialog treats kCFShow, like item 1, as a request to save.
enum : int16_t {
    kCFShow = 3, kCFNone = 5, kCFLinear = 6, kCFPolynomial = 7, kCFDegree = 8, kCFExponential = 9,
    kCFLogarithmic = 10, kCFSpline = 11, kCFPower = 12, kCFNodesLabel = 14, kCFNodes = 15, kCFDigits = 17,
    kCFSeries = 18, kCFSqueeze = 19, kCFDirectionLabel = 20, kCFYOfX = 21, kCFXOfY = 22, kCFFormula = 24,
    kCFCopy = 25, kCFDefine = 26, kCFUser = 27, kCFThroughZero = 28,
};
// The kind radios in the order of CurveFitType.
constexpr int16_t kKindRadios[kCurveFitKinds] = {kCFNone,   kCFLinear, kCFPolynomial, kCFExponential,
                                                 kCFLogarithmic, kCFSpline, kCFPower,   kCFUser};
// Upper limit for the formula text put on the clipboard; a longer formula is cut there.
constexpr int32_t kCopyMostBytes = 999;

// State of the running dialog, kept here because the item procedures receive only the dialog, item
// and click. CurveFitDialog sets the window and shown status before the dialog runs.
DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Set by SaveCurveFitDialog when the calculation left a node count other than the one in the
// counter; ApplyCycle reads it to correct the counter.
int16_t stc_NodeChange = 0;

bool On(DialogDataHandle dialog, int16_t n)
{
    return ItemValueOf(dialog, n) != 0;
}

void Live(DialogDataHandle dialog, std::initializer_list<int16_t> items, bool live)
{
    for (int16_t n : items)
        SetItemLive(dialog, n, live);
}

bool ValuePairs()
{
    return (theGeneral.flags & kGeneralFlagScatter) != 0;
}

// The position in kKindRadios is the kind value, so that table must stay in the order of
// CurveFitType. The fallback is returned when no radio is on; SaveCurveFitValues passes the stored
// kind, which then stays unchanged.
int16_t CheckedKind(DialogDataHandle dialog, int16_t fallback)
{
    for (int16_t kind = 0; kind < kCurveFitKinds; ++kind)
        if (On(dialog, kKindRadios[kind]))
            return kind;
    return fallback;
}

void SetKindRadios(DialogDataHandle dialog, int16_t kind)
{
    for (int16_t k = 0; k < kCurveFitKinds; ++k)
        SetItemValue(dialog, kKindRadios[k], k == kind ? 1 : 0);
}

// The enabling that follows the kind: the node controls and squeeze (not for a spline), the direction (not
// for a spline, and only on charts of value pairs), Define (user formula), through zero (linear, polynomial).
void EnableForKind(DialogDataHandle dialog, int16_t kind)
{
    const bool spline = kind == kCurveFitSpline;
    Live(dialog, {kCFNodesLabel, kCFNodes, kCFSqueeze}, !spline);
    Live(dialog, {kCFDirectionLabel, kCFYOfX, kCFXOfY}, !spline && ValuePairs());
    Live(dialog, {kCFDefine}, kind == kCurveFitUser);
    Live(dialog, {kCFThroughZero}, kind == kCurveFitLinear || kind == kCurveFitPolynomial);
}

// Turns the popup's menu position into a series number. The divider takes up one position, so
// those after it are one too high: with the overlay starting at series 4, position 3 is series 3,
// position 4 the divider and position 5 series 4. GetCurveFitMenuString applies the same shift and
// must stay in step.
int16_t Series(DialogDataHandle dialog)
{
    const int16_t m = ItemValueOf(dialog, kCFSeries);
    return gl_baseOverlayDivision != 0 && m > gl_baseOverlayDivision ? int16_t(m - 1) : m;
}

// Takes the limits lower first, but hands them on upper first, as SetCatPlacementCounter is called
// here.
void SetCounter(DialogDataHandle dialog, int16_t item, double value, double least, double most)
{
    const double one = 1;
    SetCatPlacementCounter(dialog, &value, &most, &least, &one, item);
}

// The controls from the series' record.
bool LoadControls(DialogDataHandle dialog, int16_t series)
{
    CurveInfoRec info{};
    if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
        return false;
    // A stored kind outside the table shows as none. EnableForKind may still be given the raw
    // value, since it only tests for particular kinds and treats an unknown one like none.
    SetKindRadios(dialog, info.kind >= 0 && info.kind < kCurveFitKinds ? info.kind : int16_t(kCurveFitNone));
    SetCounter(dialog, kCFDegree, info.degree, 1, 10);
    SetCounter(dialog, kCFNodes, info.nodeCount, 1, 32000);
    SetCounter(dialog, kCFDigits, info.digits, 0, 16);
    SetItemValue(dialog, kCFYOfX, info.direction != 0 ? 1 : 0);
    SetItemValue(dialog, kCFXOfY, info.direction != 0 ? 0 : 1);
    SetItemValue(dialog, kCFSqueeze, (info.flags & kCurveFlagSqueeze) ? 1 : 0);
    // Bit 0 of termMask stands for the constant term; a clear bit holds that term at 0, so the box
    // shows the bit inverted. SaveCurveFitValues inverts it back.
    SetItemValue(dialog, kCFThroughZero, (info.termMask & 1) ? 0 : 1);
    EnableForKind(dialog, info.kind);
    return true;
}

// Builds the series popup's menu. gl_baseOverlayDivision must be set first, by
// SetUpBaseOverlayMenuLine, because the item count and the divider's place depend on it.
void CurveFitMenuInit(DialogDataHandle dialog)
{
    // A menu left under the same ID is removed before the new one is inserted.
    RemoveUserItemMenu(kCurveFitSeriesMenu);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kCurveFitSeriesMenu, empty);
    if (!menu)
        return;
    AddCurveFitMenuItems(menu);
    InsertMenu(menu, hierMenu);
    DialogItemRec* item = DialogItem(dialog, kCFSeries);
    item->resID = kCurveFitSeriesMenu;
    // The control's maximum must follow the item count, or the later series could not be chosen.
    if (item->control)
        SetControl32BitMaximum(item->control, CountMenuItems(menu));
    SetItemValue(dialog, kCFSeries, 1);
}

int16_t ApplyCycle(DialogDataHandle dialog);

int16_t CurveSelectionRadioButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    for (int16_t n : kKindRadios)
        SetItemValue(dialog, n, n == item ? 1 : 0);
    EnableForKind(dialog, CheckedKind(dialog, kCurveFitNone));
    return ApplyCycle(dialog);
}

// Working the degree counter also selects the polynomial kind, since the degree has a meaning for
// no other kind.
int16_t PolyDegreeCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!CounterClick(dialog, item, click))
        return 1;
    SetKindRadios(dialog, kCurveFitPolynomial);
    EnableForKind(dialog, kCurveFitPolynomial);
    return ApplyCycle(dialog);
}

int16_t NodesDigitsCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    double before = 0, after = 0;
    GetCounterValue(dialog, item, &before);
    if (!CounterClick(dialog, item, click))
        return 1;
    GetCounterValue(dialog, item, &after);
    if (item == kCFDigits && before != after) {
        // New digits: a user-formula fit is made again to write them.
        CurveInfoRec info{};
        const int16_t series = Series(dialog);
        if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) <= 0) {
            // The flag is cleared in the stored record before ApplyCycle runs. SaveCurveFitValues
            // reads that record again and changes only the squeeze flag in it, so the cleared flag
            // is still in place when the formula is calculated.
            info.flags &= ~uint32_t(kCurveFlagUserFitCurrent);
            SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info);
        }
    }
    return ApplyCycle(dialog);
}

// Typing into a counter has the same effects as clicking it, except that the old digits are not
// compared: a key in the digits item clears the user-fit flag even if the value stays the same.
int16_t AfterNodesAndDegreeKey(DialogDataHandle dialog, int16_t item)
{
    if (item == kCFDegree) {
        SetKindRadios(dialog, kCurveFitPolynomial);
        EnableForKind(dialog, kCurveFitPolynomial);
    } else if (item == kCFDigits) {
        CurveInfoRec info{};
        const int16_t series = Series(dialog);
        if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) <= 0) {
            info.flags &= ~uint32_t(kCurveFlagUserFitCurrent);
            SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info);
        }
    }
    return ApplyCycle(dialog);
}

int16_t ClickFunctionRadioButtons(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    SetItemValue(dialog, kCFYOfX, item == kCFYOfX ? 1 : 0);
    SetItemValue(dialog, kCFXOfY, item == kCFXOfY ? 1 : 0);
    return ApplyCycle(dialog);
}

int16_t ForceThroughZeroClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericItemClick(dialog, item, click);
    return ApplyCycle(dialog);
}

int16_t CurveFitShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        ShowFromOptionDialog(dialog, kCFShow, stc_currentChartWindow, &stc_shownStatus, SaveCurveFitDialog);
    return 1;
}

// Changes the series shown, saving the controls into the series being left before loading those of
// the chosen one.
int16_t CurveFitSeriesPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const int16_t old = ItemValueOf(dialog, item);
    GenericPopupClick(dialog, item, click);
    const int16_t chosen = ItemValueOf(dialog, item);
    if (chosen == old)
        return 1;
    // Series reads the popup, and the popup already shows the new choice. The old value is put
    // back for the save, or the old series' settings would be written into the new series' record.
    SetItemValue(dialog, item, old);
    SaveCurveFitValues(dialog);
    SetItemValue(dialog, item, chosen);
    const int16_t series = Series(dialog);
    // The calculation comes before loading because it can change the stored node count, and the
    // counter should show the result.
    CalcCurveFormula(series);
    LoadControls(dialog, series);
    DrawCurveFormulaBlock(dialog, kCFFormula, nullptr);
    return 1;
}

int16_t CopyFormulaButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    Handle text = GetFormatHandle(int16_t(-kPartCurveFormula), Series(dialog), 0, 0, 0);
    if (!text)
        return 1;
    // The copy ends at the first zero byte, at the handle's end or at kCopyMostBytes, whichever
    // comes first, so the text need not be terminated. It is taken before the handle is disposed
    // of.
    const std::string bytes(*text, strnlen(*text, size_t(std::min<Size>(GetHandleSize(text), kCopyMostBytes))));
    DisposeHandle(text);
    // The old clipboard contents are cleared first, so that no other format of an earlier copy
    // remains beside the new text.
    KillScraps();
    QVPutScrap(int32_t(bytes.size()), FOUR_CHAR_CODE("TEXT"), bytes.data());
    return 1;
}

int16_t CurveFitDefineButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    CurveDefineDialog(kDialogLevelNested, stc_currentChartWindow, Series(dialog));
    DrawCurveFormulaBlock(dialog, kCFFormula, nullptr);
    return 1;
}

// Common end of the handlers that change a setting: saves the controls, recalculates the curve and
// redraws the formula. Item 1 selects the saving branch of SaveCurveFitDialog, which does not
// touch the snapshot, so none is passed.
int16_t ApplyCycle(DialogDataHandle dialog)
{
    SaveCurveFitDialog(dialog, 1, nullptr);
    // If the calculation changed the node count, the counter is set from the record. A counter at
    // 500 with a record now at 400 goes to 400.
    if (stc_NodeChange) {
        CurveInfoRec info{};
        if (GetFormat(int16_t(-kPartCurveInfo), Series(dialog), 0, &info, sizeof info) <= 0) {
            const double nodes = info.nodeCount;
            SetCounterValue(dialog, kCFNodes, &nodes);
        }
    }
    DrawCurveFormulaBlock(dialog, kCFFormula, nullptr);
    return 1;
}

void InitCurveFitProcs(DialogDataHandle dialog)
{
    auto click = [&](int16_t n, ItemClickProc* proc) { DialogItem(dialog, n)->clickProc = ProcedureID(proc); };
    for (int16_t n : kKindRadios)
        click(n, CurveSelectionRadioButtonClick);
    click(kCFShow, CurveFitShowButtonClick);
    click(kCFDegree, PolyDegreeCounterClick);
    click(kCFNodes, NodesDigitsCounterClick);
    click(kCFDigits, NodesDigitsCounterClick);
    // These three take typed numbers as well as clicks, so they need a key procedure too.
    for (int16_t n : {kCFDegree, kCFNodes, kCFDigits})
        DialogItem(dialog, n)->keyProc = ProcedureID(AfterNodesAndDegreeKey);
    click(kCFSeries, CurveFitSeriesPopupClick);
    DialogItem(dialog, kCFSeries)->drawProc = ProcedureID(DrawCustomTextPopupToo);   // the chosen series' name
    click(kCFYOfX, ClickFunctionRadioButtons);
    click(kCFXOfY, ClickFunctionRadioButtons);
    click(kCFCopy, CopyFormulaButtonClick);
    click(kCFDefine, CurveFitDefineButtonClick);
    click(kCFThroughZero, ForceThroughZeroClick);
}

}  // namespace

// Sets the menu position of the divider between base and overlay series, or 0 for no divider.
// Series and the menu procedures all read this value, so it must be set before any of them is
// used. Returns 0 when the overlay record cannot be read.
int16_t SetUpBaseOverlayMenuLine()
{
    OverlayInfoRec overlay{};
    if (GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) > 0)
        return 0;
    gl_baseOverlayDivision = overlay.overlayType != 0 ? overlay.firstOverlaySeries : int16_t(0);
    return 1;
}

void GetCurveFitMenuString(MenuRef, int16_t, int16_t position, unsigned char* text)
{
    // A negative position stands for the same line as its positive value.
    const int16_t m = position < 0 ? int16_t(-position) : position;
    if (gl_baseOverlayDivision != 0 && m == gl_baseOverlayDivision) {
        text[0] = 1;
        text[1] = '-';
        return;
    }
    GetDataLabel(gl_baseOverlayDivision != 0 && m > gl_baseOverlayDivision ? int16_t(m - 1) : m, text);
}

void AddCurveFitMenuItems(MenuRef menu)
{
    // The divider adds one line: six series with an overlay give seven positions.
    const int16_t positions = int16_t(theNumSeries + (gl_baseOverlayDivision != 0 ? 1 : 0));
    for (int16_t m = 1; m <= positions; ++m) {
        unsigned char label[256] = {};
        GetCurveFitMenuString(menu, 0, m, label);
        const std::string text = " " + std::string(reinterpret_cast<const char*>(label + 1), label[0]);
        if (CFStringRef item = CFStringCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>(text.data()),
                                                       CFIndex(text.size()), kCFStringEncodingUTF8, false)) {
            // Text passed as a CFString is taken literally, so characters such as ; or ( in a
            // series name are not read as menu commands.
            AppendMenuItemTextWithCFString(menu, item, 0, 0, nullptr);
            CFRelease(item);
        }
    }
}

// Puts the stored formula of the chosen series into the formula item. A null update draws
// unconditionally; otherwise nothing happens unless the rectangles overlap, and merely touching
// edges do not count. Returns 1 only when the text was set.
int16_t DrawCurveFormulaBlock(DialogDataHandle dialog, int16_t item, const Rect* update)
{
    if (update) {
        const Rect& r = DialogItem(dialog, item)->rect;
        if (update->right <= r.left || update->left >= r.right || update->bottom <= r.top || update->top >= r.bottom)
            return 0;
    }
    Handle text = GetFormatHandle(int16_t(-kPartCurveFormula), Series(dialog), 0, 0, 0);
    if (!text)
        return 0;
    std::string bytes(*text, strnlen(*text, size_t(GetHandleSize(text))));
    DisposeHandle(text);
    SetNewTEText(dialog, item, bytes.data(), int32_t(bytes.size()), kTextEncodingUTF8);
    return 1;
}

// Writes the controls into the chosen series' record. The record is read first and changed in
// place, so fields and flags that have no control here keep their values. Returns 0 with nothing
// written when the record cannot be read or a counter fails its check.
int16_t SaveCurveFitValues(DialogDataHandle dialog)
{
    const int16_t series = Series(dialog);
    CurveInfoRec info{};
    if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
        return 0;
    if (!CheckAllCounters(dialog))
        return 0;
    info.kind = CheckedKind(dialog, info.kind);
    // Must come before SetFormat below, while the other series' records and this one's old record
    // are what is stored.
    SetCurveScriptItem(info.kind, series, IsThereAnOverlay());
    double value = 0;
    GetCounterValue(dialog, kCFDegree, &value);
    info.degree = int16_t(value);
    GetCounterValue(dialog, kCFNodes, &value);
    info.nodeCount = int16_t(value);
    GetCounterValue(dialog, kCFDigits, &value);
    info.digits = int16_t(value);
    info.direction = On(dialog, kCFYOfX) ? 1 : 0;
    info.flags = On(dialog, kCFSqueeze) ? (info.flags | kCurveFlagSqueeze) : (info.flags & ~uint32_t(kCurveFlagSqueeze));
    // Only the constant term's bit is changed; the bits of the other powers stay as they were.
    info.termMask = On(dialog, kCFThroughZero) ? (info.termMask & ~int32_t(1)) : (info.termMask | 1);
    if (SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
        ShowError(8, 0);
    return 1;
}

// Prepares the dialog in a fixed order: the divider before the menu that contains it, the menu
// before Series can read a choice, and the calculation before the controls and formula that show
// its results. Returns 0 if a record cannot be read.
int16_t InitCurveFitDialog(DialogDataHandle dialog)
{
    InitCurveFitProcs(dialog);
    if (!SetUpBaseOverlayMenuLine())
        return 0;
    CurveFitMenuInit(dialog);
    if (!ValuePairs())
        Live(dialog, {kCFDirectionLabel, kCFYOfX, kCFXOfY}, false);
    const int16_t series = Series(dialog);
    CalcCurveFormula(series);
    if (!LoadControls(dialog, series)) {
        // The menu was already inserted, so it is taken out again on this failure path.
        RemoveUserItemMenu(kCurveFitSeriesMenu);
        return 0;
    }
    DialogItemRec* formula = DialogItem(dialog, kCFFormula);
    formula->flags |= kItemFlagMultiLine;
    // Opened here and closed in DisposeCurveFitDialog; the two calls belong together.
    if (formula->control)
        mUPOpenReadOnlyControl(formula->control);
    DrawCurveFormulaBlock(dialog, kCFFormula, nullptr);
    return 1;
}

// Item 1 and Show save and recalculate; any other item restores the chart's format from the
// snapshot. ApplyCycle uses the saving branch after each change, so the stored format is already
// altered while the dialog is open and leaving without saving needs the snapshot.
int16_t SaveCurveFitDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kCFShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!SaveCurveFitValues(dialog))
        return 0;
    const int16_t series = Series(dialog);
    double nodes = 0;
    // The counter is read before the calculation, to be compared with the record's node count
    // after it. CalcCurveFormula receives only the series number, so the settings must already be
    // in the record.
    GetCounterValue(dialog, kCFNodes, &nodes);
    CalcCurveFormula(series);
    CurveInfoRec info{};
    if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
        return 0;
    stc_NodeChange = info.nodeCount != int16_t(nodes) ? 1 : 0;
    if (stc_shownStatus && !(**dialog).changed)
        stc_shownStatus = 0;
    return 1;
}

void DisposeCurveFitDialog(DialogDataHandle dialog)
{
    if (ControlRef control = DialogItem(dialog, kCFFormula)->control)
        mUPCloseControl(control);
    RemoveUserItemMenu(kCurveFitSeriesMenu);
}

int16_t CurveFitDialog(int16_t level, DocWindow window)
{
    stc_currentChartWindow = window;
    // File-level state outlives a dialog, so the status of an earlier run is cleared before its
    // address is handed on.
    stc_shownStatus = 0;
    return RunOptionDialog(InitCurveFitDialog, SaveCurveFitDialog, DisposeCurveFitDialog, kCurveFitDialogId, level,
                           window, kCurveFitTitle, &stc_shownStatus);
}
