// ContourRamp.cpp - the colour ramp of contour, surface and intensity charts: the two colours of the main
// ramp, those of a second ramp used below a split value, and the bands above and below all levels, each
// with a live gradient preview. It runs its own loop and writes the ramp record straight into the current
// format list, so the Cancel of the options dialog it was opened from undoes it too.
#include "chartdialogs/types/TypeOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "core/DateScan.h"
#include "core/ResourceStrings.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/graphics/Blends.h"
#include "framework/Alerts.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Item 1 alone stores the ramp; any other item that ends the dialog closes it without writing.
constexpr int16_t kOK = 1, kUseSecondary = 5, kSecondaryFore = 6, kSecondaryBack = 7;
constexpr int16_t kPrimaryPreview = 8, kPrimaryFore = 9, kPrimaryBack = 10, kSecondaryPreview = 11, kSplit = 12;
constexpr int16_t kAbove = 15, kBelow = 16;
constexpr int16_t kRampTitles = 5002, kIntensityRampTitles = 5010;   // 'STR#'
constexpr int16_t kMsgBadNumber = 10;
constexpr double kSplitLimit = 1e300;
constexpr uint32_t kPrefsDrawFlag = 0x80;   // cleared while a preview draws its gradient

DialogDataHandle stc_theDialogSpec;
ContourRampRec stc_contourInfo{};   // the record being edited, the dialog's own copy

// The preferences' option word put back however the drawing ends.
struct PrefsFlagGuard {
    // Saves the whole option word but clears a single bit. The destructor puts the whole word
    // back, so any other bit changed while the guard lives is undone as well. Without preferences
    // both ends do nothing.
    PrefsFlagGuard()
    {
        if (currentPrefs) {
            saved = (**currentPrefs).optionFlags;
            (**currentPrefs).optionFlags &= ~kPrefsDrawFlag;
        }
    }
    ~PrefsFlagGuard()
    {
        if (currentPrefs)
            (**currentPrefs).optionFlags = saved;
    }
    uint32_t saved = 0;
};

// Ties each colour pop-up to its field in the edited record and gives null for other items. The
// dialog's set-up loop uses the result unchecked, so an item added to that loop needs a case here.
int16_t* FieldOf(int16_t item)
{
    switch (item) {
    case kSecondaryFore: return &stc_contourInfo.secondaryFill;
    case kSecondaryBack: return &stc_contourInfo.secondaryBack;
    case kPrimaryFore: return &stc_contourInfo.primaryFill;
    case kPrimaryBack: return &stc_contourInfo.primaryBack;
    case kAbove: return &stc_contourInfo.colourAbove;
    case kBelow: return &stc_contourInfo.colourBelow;
    default: return nullptr;
    }
}

// Shows a colour in a pop-up and asks for a redraw if there is a window. Pop-up values count from
// 1 and colours from 0, so colour 35 is shown as value 36; ColorPopupClick takes the 1 off again.
void UpdateColorPopup(DialogDataHandle dialog, int16_t item, int16_t colour)
{
    DialogItemRec* popup = DialogItem(dialog, item);
    if (!popup)
        return;
    const uint8_t index = uint8_t(colour & 0xFF);
    popup->swatch[0] = popup->swatch[1] = index;
    popup->swatch[2] = 3;   // solid
    popup->swatch[3] = 0;
    SetItemValue(dialog, item, int16_t(index + 1));
    if ((**dialog).window)
        InvalWindowRect((**dialog).window, &DialogItem(dialog, item)->rect);
}

void Invalidate(DialogDataHandle dialog, int16_t item)
{
    if (const DialogItemRec* r = DialogItem(dialog, item); r && (**dialog).window)
        InvalWindowRect((**dialog).window, &r->rect);
}

// Changes the edited copy, not the format list, so a colour picked here is dropped unless OK
// follows. The colours above and below all levels have no preview, hence no redraw for them.
int16_t ColorPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t colour = int16_t((ItemValueOf(dialog, item) - 1) & 0xFF);
    if (int16_t* field = FieldOf(item))
        *field = colour;
    UpdateColorPopup(dialog, item, colour);
    if (item == kPrimaryFore || item == kPrimaryBack)
        Invalidate(dialog, kPrimaryPreview);
    else if (item == kSecondaryFore || item == kSecondaryBack)
        Invalidate(dialog, kSecondaryPreview);
    (**dialog).changed = 1;
    return 1;
}

void SecondaryLive(DialogDataHandle dialog, bool on)
{
    EnableDisableCheckBox(dialog, kUseSecondary, on ? 1 : 0);
    SetItemLive(dialog, kSecondaryFore, on);
    SetItemLive(dialog, kSecondaryBack, on);
}

// The flag decides and the box follows: the flag is flipped and the box is then set from it, so
// the two cannot drift apart whatever value the click left behind.
int16_t UseSecondaryCheck(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    stc_contourInfo.flags ^= kRampTwoRuns;
    const bool on = (stc_contourInfo.flags & kRampTwoRuns) != 0;
    SetItemValue(dialog, item, on ? 1 : 0);
    SecondaryLive(dialog, on);
    if (on)
        SelectFirstTextItem(dialog);
    (**dialog).changed = 1;
    return 1;
}

void DrawFill(const Rect& r, int16_t fore, int16_t back)
{
    GraphicElement graphic{};
    // The colours go in crossed, back as the fill and fore as the fill's back colour. Both
    // previews come through here, so a swap would turn both of them round.
    graphic.fillColor = uint8_t(back);
    graphic.fillBackColor = uint8_t(fore);
    graphic.blendKind = 0x81;
    graphic.blendCentre = 7;
    graphic.shadeLevels = 40;
    RgnHandle region = NewRgn();
    RectRgn(region, &r);
    // Has to exist before GradClip is called; the preferences get their old value back when the
    // function returns.
    PrefsFlagGuard guard;
    GradClip(region, r, &graphic, 0, 0x10001);   // disposes of the region
}

// Draws when no area is given, and otherwise only when the preview touches the area being updated.
int16_t DrawPreview(DialogDataHandle dialog, int16_t item, const Rect* area, int16_t fore, int16_t back)
{
    const DialogItemRec* preview = DialogItem(dialog, item);
    Rect common{};
    if (!preview || (area && !SectRect(&preview->rect, area, &common)))
        return 1;
    const Rect r = preview->rect;
    EraseRect(&r);
    DrawFill(r, fore, back);
    // QuickDraw keeps its colours in the port, so they are set back to black on white to keep the
    // gradient's colours out of whatever is drawn next.
    ForeColor(blackColor);
    BackColor(whiteColor);
    return 1;
}

int16_t DrawPrimaryDisplay(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    return DrawPreview(dialog, item, area, stc_contourInfo.primaryFill, stc_contourInfo.primaryBack);
}

int16_t DrawSecondaryDisplay(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    return DrawPreview(dialog, item, area, stc_contourInfo.secondaryFill, stc_contourInfo.secondaryBack);
}

// Builds a Pascal string, with the length in the first byte: 0.5 becomes a 3 followed by the three
// characters. Fifteen digits keep 0.1 from showing as 0.10000000000000001.
void InitValueCounter(DialogDataHandle dialog, int16_t item)
{
    unsigned char text[kDialogItemTextSize] = {};
    char digits[64] = {};
    std::snprintf(digits, sizeof digits, "%.15g", stc_contourInfo.split.value);
    const size_t n = std::strlen(digits);
    text[0] = uint8_t(n);
    std::memcpy(text + 1, digits, n);
    SetNewText(dialog, item, text, 1);
}

// Runs as the user types. Text that is no number yet, such as an empty field, leaves the last good
// value in place, and OK reads the field once more.
int16_t ValueCounterSet(DialogDataHandle dialog, int16_t item)
{
    double value = 0;
    if (ReadSplitValue(dialog, item, &value)) {
        stc_contourInfo.split.value = value;
        (**dialog).changed = 1;
    }
    return 0;
}

void InitContourRampProcs(DialogDataHandle dialog)
{
    for (int16_t n : {kSecondaryFore, kSecondaryBack, kPrimaryFore, kPrimaryBack, kAbove, kBelow})
        DialogItem(dialog, n)->clickProc = ProcedureID(ColorPopupClick);
    DialogItem(dialog, kUseSecondary)->clickProc = ProcedureID(UseSecondaryCheck);
    DialogItem(dialog, kPrimaryPreview)->drawProc = ProcedureID(DrawPrimaryDisplay);
    DialogItem(dialog, kSecondaryPreview)->drawProc = ProcedureID(DrawSecondaryDisplay);
    DialogItem(dialog, kSplit)->keyProc = ProcedureID(ValueCounterSet);
}

}  // namespace

// Gives false for text that is empty or no number and leaves the caller's value alone. A number
// beyond the limit is not refused: 1e305 brings up the alert, becomes 1e300 and counts as read.
bool ReadSplitValue(DialogDataHandle dialog, int16_t item, double* value)
{
    SaveTextItem(dialog, item);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char buffer[256] = {};
    // Copies at most 239 characters into a zeroed buffer of 256, so the text keeps its ending
    // zero.
    text.copy(buffer, sizeof buffer - 17);
    // StrData converts in place. A result of 256 or more means the buffer now begins with a
    // double, which is copied out below; anything less is refused.
    if (text.empty() || StrData(buffer) < 256)
        return false;
    double typed = 0;
    std::memcpy(&typed, buffer, sizeof typed);
    // Must come before the limit test, because NaN compares false both ways and would slip through
    // it.
    if (std::isnan(typed))
        return false;
    if (typed > kSplitLimit || typed < -kSplitLimit) {
        typed = typed > 0 ? kSplitLimit : -kSplitLimit;
        ShowError(kMsgBadNumber, 0);
    }
    *value = typed;
    return true;
}

// Returns 0 when the dialog could not be shown, the record could not be read or stored, or the
// window went away. Leaving without OK returns 1, so the caller raises no alert for it.
int16_t ContourRampDialog()
{
    WindowRef window = 0;
    if (!GetADialog(kContourRampDialog, &window, 0) || !window)
        return 0;   // nothing could be shown: no success to report
    DialogDataHandle dialog = GetDialogData(window);
    unsigned char title[256] = {};
    const int16_t type = theGeneral.chartType;
    const bool intensity = type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter;
    QVGetIndString(title, intensity ? kIntensityRampTitles : kRampTitles, 1);
    if (title[0])
        QVIntlSetWTitle(window, title);
    ContourRampRec ramp{};
    if (!dialog || GetFormat(kPartContourRamp, 0, 0, &ramp, sizeof ramp) > 0) {
        CloseADialog(window);
        return 0;
    }
    stc_theDialogSpec = dialog;
    // The handlers edit this copy while ramp keeps the values as read, which is what OK compares
    // against.
    stc_contourInfo = ramp;
    for (int16_t n : {kPrimaryFore, kPrimaryBack, kSecondaryFore, kSecondaryBack, kAbove, kBelow})
        UpdateColorPopup(dialog, n, *FieldOf(n));
    const bool secondary = (ramp.flags & kRampTwoRuns) != 0;
    SetItemValue(dialog, kUseSecondary, secondary ? 1 : 0);
    SecondaryLive(dialog, secondary);
    InitValueCounter(dialog, kSplit);
    InitContourRampProcs(dialog);
    ShowADialog(window);
    // With the second ramp off the split value does not apply, so the keyboard is taken away from
    // its field.
    if (!secondary)
        ClearKeyboardFocus(window);
    int16_t answer = 1;
    for (;;) {
        RunDialog(window);
        // Checked before the dialog data is used again, because RunDialog may come back after the
        // window has gone.
        if (GetDialogData(window) != dialog)
            return 0;   // the dialog went away (input ran out): nothing stored
        const int16_t item = (**dialog).endItem;
        if (item != kOK)
            break;
        // Text that is no number is refused: the field is selected and the dialog stays open.
        double split = 0;
        // Read on OK even when the second ramp is off, so the field must hold a number in either
        // case.
        if (!ReadSplitValue(dialog, kSplit, &split)) {
            ShowError(kMsgBadNumber, 0);
            SelectTextItem(dialog, kSplit, 1);
            continue;
        }
        stc_contourInfo.split.value = split;
        ContourRampRec edited = stc_contourInfo;
        // An unchanged record is not written, so OK without an edit leaves the format list as it
        // was.
        if (std::memcmp(&edited, &ramp, sizeof ramp) != 0 &&
            SetFormat(kPartContourRamp, 0, 0, &edited, sizeof edited) > 0)
            answer = 0;
        break;
    }
    CloseADialog(window);
    stc_theDialogSpec = DialogDataHandle();
    return answer;
}

// The ramp dialog writes to the format list itself and marks only its own data as changed.
// Comparing the list with a copy taken beforehand tells the calling dialog whether anything really
// changed; without a copy that comparison is skipped.
int16_t RampClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    Handle before = SaveOldChartFormat();
    if (!ContourRampDialog())
        ShowError(kMsgStoreFailed, 0);
    if (before && CompareForChange(before, theFormatList))
        (**dialog).changed = 1;
    DisposeHandle(before);
    return 1;
}
