// Labels3D.cpp - the three-dimensional labels dialog (see the header).
#include "chartdialogs/Labels3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/threed/Parts3D.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "chartdialogs/TickLines3D.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Items 11 to 14 and 16 to 19 are the same four controls (shown, automatic, rotation, twist),
// first for the labels and then for the title. One handler serves both halves and compares the
// item number with the title's to choose which records to edit.
constexpr int16_t kShowItem = 3, kTitleText = 5, kAllLines = 7, kOneLine = 8, kLinePopup = 9;
constexpr int16_t kLabelShown = 11, kLabelAuto = 12, kLabelRotation = 13, kLabelTwist = 14;
constexpr int16_t kTitleShown = 16, kTitleAuto = 17, kTitleRotation = 18, kTitleTwist = 19, kLinked = 20;
constexpr int16_t kTwistMenu = 150;   // along, across, 0, 90, 180, 270 degrees, mixed
// Both mark records that disagree: 7 is an entry of the twist popup, 253 is the value given to a
// check box.
constexpr int16_t kTwistMixed = 7, kMixed = 253;
constexpr int16_t kTextsList = 4021, kDifferentTitles = 30;
// Bits of a label record's flags. Automatic rotation has one bit for flat and one for standing
// labels, and the dialog changes just the one in force, so the other setting survives an edit.
constexpr uint32_t kShown = 0x1, kAutoFlat = 0x2, kAutoStanding = 0x4, kTwistAlong = 0x10, kTwistAcross = 0x20;
constexpr uint32_t kOptionsFlatLabels = 0x40;

// The item procedures get little more than the dialog handle, so the state they share lives in
// these variables. Labels3DDialog sets the window, status, axis and link flag before the dialog
// runs; Init3DLabelsDialog fills in the rest. A second dialog of this kind open at the same time
// would overwrite them.
DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_theAxis = 1;
// Nonzero when AreChartLabelsSet says so. Typing a title then reaches beyond the chosen line, see
// AfterTitleTextKey.
int16_t TieAllLabelsTogether = 0;
int16_t stc_hasFlatLabels = 0;
// The axis's four line numbers, indexed by popup position minus 1. They are the second half of
// every record key, so TickLinesOf must have filled them before a record is read or written.
int16_t stc_labelLineId[4] = {};
// Part numbers of the axis's labels and title, kept positive; the records are stored under their
// negatives.
int16_t stc_labelId = 0, stc_titleId = 0;

// A missing item reads as 0, which callers take as "off" or "no choice".
int16_t Value(DialogDataHandle dialog, int16_t n)
{
    const DialogItemRec* item = DialogItem(dialog, n);
    return item ? int16_t(item->value) : int16_t(0);
}

// Depends on stc_hasFlatLabels, so it is meaningful only once Init3DLabelsDialog has read the
// chart's options.
uint32_t AutoBit() { return stc_hasFlatLabels ? kAutoFlat : kAutoStanding; }

// Gives a reference into the caller's record, so assigning through it changes that copy alone; the
// record still has to be written back.
int16_t& Rotation(Label3DRec& record) { return stc_hasFlatLabels ? record.flatRotation : record.standingRotation; }

// Position must be 1 to 4, as it indexes the line table at position - 1. The record is cleared
// first, so nothing the caller had in it remains, and a GetFormat result above 0 counts as
// failure.
bool ReadLabel(int16_t position, Label3DRec* record)
{
    *record = Label3DRec{};
    return GetFormat(int16_t(-stc_labelId), stc_labelLineId[position - 1], 0, record, sizeof *record) <= 0;
}

bool WriteLabel(int16_t position, const Label3DRec& record)
{
    return SetFormat(int16_t(-stc_labelId), stc_labelLineId[position - 1], 0, &record, sizeof record) <= 0;
}

// A title record contains a complete label record in its label member, which is why flags,
// rotation and twist of titles go through the same code as those of labels.
bool ReadTitle(int16_t position, Title3DRec* record)
{
    *record = Title3DRec{};
    return GetFormat(int16_t(-stc_titleId), stc_labelLineId[position - 1], 0, record, sizeof *record) <= 0;
}

// Stores the whole record, text included. To change one field, read the record first, or the rest
// is overwritten.
bool WriteTitle(int16_t position, const Title3DRec& record)
{
    return SetFormat(int16_t(-stc_titleId), stc_labelLineId[position - 1], 0, &record, sizeof record) <= 0;
}

// The clamp keeps the index into the line table valid: a missing popup or a value of 0 gives
// position 1.
int16_t Position(DialogDataHandle dialog) { return std::clamp<int16_t>(Value(dialog, kLinePopup), 1, 4); }

// Both ends are inclusive: 1 to 4 with "all lines" on, otherwise the popup's position twice, such
// as 3 to 3.
void Range(DialogDataHandle dialog, int16_t* first, int16_t* last)
{
    if (Value(dialog, kAllLines)) {
        *first = 1;
        *last = 4;
    } else {
        *first = *last = Position(dialog);
    }
}

// Applies change to the label records (title false) or the title records of the edit's range; a record
// that cannot be read or written ends it. False when one could not be written.
template <typename Change>
bool ForRange(DialogDataHandle dialog, bool title, Change change)
{
    int16_t first = 1, last = 1;
    Range(dialog, &first, &last);
    for (int16_t p = first; p <= last; ++p) {
        if (title) {
            Title3DRec record;
            // A failed read ends the loop but still answers true, so a caller that reports errors
            // reports failed writes only. Records before this position are already changed.
            if (!ReadTitle(p, &record))
                return true;
            // The change sees just the label part of the title, so the text goes back as it was
            // read.
            change(record.label);
            if (!WriteTitle(p, record))
                return false;
        } else {
            Label3DRec record;
            if (!ReadLabel(p, &record))
                return true;
            change(record);
            if (!WriteLabel(p, record))
                return false;
        }
    }
    return true;
}

// Turns the stored twist into a menu entry. The flags win over the angle; without them 0 gives 3,
// 90 gives 4, 180 gives 5 and 270 gives 6.
int16_t TwistValue(int16_t angle, uint32_t flags)
{
    if (flags & kTwistAlong)
        return 1;
    if (flags & kTwistAcross)
        return 2;
    return int16_t(angle / 90 + 3);
}

// The reverse of TwistValue: entry 5 stores 5 * 90 - 270 = 180 and clears both flags. Entries 1
// and 2 set one flag, clear the other so the two never stand together, and leave the stored angle
// alone.
void SaveAxialTwist(int16_t value, int16_t* angle, uint32_t* flags)
{
    if (value == 1) {
        *flags = (*flags | kTwistAlong) & ~kTwistAcross;
    } else if (value == 2) {
        *flags = (*flags | kTwistAcross) & ~kTwistAlong;
    } else {
        *angle = int16_t(value * 90 - 270);
        *flags &= ~(kTwistAlong | kTwistAcross);
    }
}

// With setUp the counter is installed with its limits, 0 to 359 in steps of 5. Later refreshes
// pass false and replace just the value.
void InitTextRotationCounter(DialogDataHandle dialog, int16_t item, int16_t rotation, bool setUp)
{
    const double value = rotation;
    if (!setUp) {
        SetCounterValue(dialog, item, &value);
        return;
    }
    const double maximum = 359, minimum = 0, step = 5;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

void ShowShown(DialogDataHandle dialog, int16_t item, bool on)
{
    SetItemValue(dialog, item, on ? 1 : 0);
    EnableDisableCheckBox(dialog, item, on ? 1 : 0);
}

// The item's rectangle is invalidated as well, so the box is drawn again with the mixed value.
void ShowMixed(DialogDataHandle dialog, int16_t item)
{
    SetItemValue(dialog, item, kMixed);
    if (const DialogItemRec* rec = DialogItem(dialog, item))
        InvalWindowRect((**dialog).window, &rec->rect);
}

void ShowTitleText(DialogDataHandle dialog, const unsigned char* text)
{
    SetNewText(dialog, kTitleText, text, 0);
    if (const DialogItemRec* rec = DialogItem(dialog, kTitleText))
        InvalWindowRect((**dialog).window, &rec->rect);
}

// Steps 10 and 11 of the opening, for the current label and title.
void ShowRecords(DialogDataHandle dialog, Label3DRec& label, Title3DRec& title, bool setUp)
{
    ShowShown(dialog, kLabelShown, label.flags & kShown);
    ShowShown(dialog, kTitleShown, title.label.flags & kShown);
    SetItemValue(dialog, kLabelAuto, (label.flags & AutoBit()) ? 1 : 0);
    SetItemValue(dialog, kTitleAuto, (title.label.flags & AutoBit()) ? 1 : 0);
    // Twist applies to standing labels only. For flat ones both popups are disabled once, at
    // set-up, and their values are left alone.
    if (stc_hasFlatLabels) {
        if (setUp) {
            SetItemFlagEX(dialog, kLabelTwist, kItemFlagDisabled, 1);
            SetItemFlagEX(dialog, kTitleTwist, kItemFlagDisabled, 1);
        }
    } else {
        SetItemValue(dialog, kLabelTwist, TwistValue(label.twist, label.flags));
        SetItemValue(dialog, kTitleTwist, TwistValue(title.label.twist, title.label.flags));
    }
    InitTextRotationCounter(dialog, kLabelRotation, Rotation(label), setUp);
    InitTextRotationCounter(dialog, kTitleRotation, Rotation(title.label), setUp);
}

// Compares everything, including the rotation and automatic bit that are not in force. Two records
// that look the same in a flat chart still differ if their standing rotations do.
bool SameLabelFormat(const Label3DRec& a, const Label3DRec& b)
{
    return a.flags == b.flags && a.flatRotation == b.flatRotation && a.standingRotation == b.standingRotation &&
           a.twist == b.twist;
}

// Text is a length byte followed by characters. Lengths are compared first, then that many
// characters, at most 127, so leftover bytes behind a shorter text do not count.
bool SameText(const Title3DRec& a, const Title3DRec& b)
{
    return a.text[0] == b.text[0] && std::memcmp(a.text + 1, b.text + 1, std::min<size_t>(a.text[0], 127)) == 0;
}

// Bit k - 1 is set when record k matches record 0. If records 1 and 3 match and 2 does not, the
// mask is 1 + 4 = 5; 7 means all four are alike.
int16_t LabelMask(const Label3DRec labels[4])
{
    int16_t mask = 0;
    for (int k = 1; k < 4; ++k)
        if (SameLabelFormat(labels[k], labels[0]))
            mask = int16_t(mask + (1 << (k - 1)));
    return mask;
}

// Built like LabelMask, but one differing text makes the result 0, so 7 means that both formats
// and texts agree.
int16_t TitleMask(const Title3DRec titles[4])
{
    int16_t mask = 0;
    bool texts = true;
    for (int k = 1; k < 4; ++k) {
        if (SameLabelFormat(titles[k].label, titles[0].label))
            mask = int16_t(mask + (1 << (k - 1)));
        texts = texts && SameText(titles[k], titles[0]);
    }
    return texts ? mask : int16_t(0);
}

// The linked cell's text as the title of all four lines (in the dialog's copies).
void SetTitleToCellData(Title3DRec titles[4])
{
    ChartStuffRec block{};
    // On failure the titles stay as they were read from the records.
    if (!GetChartStuff(&block, theChartID))
        return;
    // If more than one slot belongs to the axis, the last one that yields a text wins.
    for (int16_t slot = 0; slot < 3; ++slot) {
        if (Get3DAxisIndex(&block, slot) != stc_theAxis)
            continue;
        char text[128] = {};
        if (!Get3DLabel(&block, slot, text))
            continue;
        // At most 127 characters, which leaves room for the length byte in a 128-byte text.
        const size_t length = std::min<size_t>(std::strlen(text), 127);
        for (int k = 0; k < 4; ++k) {
            titles[k].text[0] = uint8_t(length);
            std::memcpy(titles[k].text + 1, text, length);
        }
    }
}

// Refreshes the dialog for the line in the popup. Both records are read before anything is shown,
// so a failed read leaves the dialog as it was.
void Update3dLabelsDialogForOne(DialogDataHandle dialog)
{
    Label3DRec label;
    Title3DRec title;
    if (!ReadLabel(Position(dialog), &label) || !ReadTitle(Position(dialog), &title))
        return;
    ShowRecords(dialog, label, title, false);
    ShowTitleText(dialog, title.text);
}

// Item shows 1 when every record has bit, mixed when some do, else 0; shown items follow with companions.
void ShowAcross(DialogDataHandle dialog, int16_t item, const uint32_t flags[4], uint32_t bit, bool companion)
{
    int set = 0;
    for (int k = 0; k < 4; ++k)
        set += (flags[k] & bit) ? 1 : 0;
    // With 2 of 4 records set, the item first becomes 0 and its companions are switched off, then
    // ShowMixed replaces the 0. ShowMixed has to come last, or the mixed value would be lost.
    SetItemValue(dialog, item, set == 4 ? 1 : 0);
    if (companion)
        EnableDisableCheckBox(dialog, item, set == 4 ? 1 : 0);
    if (set > 0 && set < 4)
        ShowMixed(dialog, item);
}

// Refreshes the dialog for all four lines at once: a value they share is shown, a differing one
// gets its mixed or empty form. All eight records are read first, and one failure leaves the
// dialog untouched.
void Update3dLabelsDialogForAll(DialogDataHandle dialog)
{
    Label3DRec labels[4];
    Title3DRec titles[4];
    for (int16_t p = 1; p <= 4; ++p)
        if (!ReadLabel(p, &labels[p - 1]) || !ReadTitle(p, &titles[p - 1]))
            return;
    uint32_t labelFlags[4], titleFlags[4];
    for (int k = 0; k < 4; ++k) {
        labelFlags[k] = labels[k].flags;
        titleFlags[k] = titles[k].label.flags;
    }
    ShowAcross(dialog, kLabelShown, labelFlags, kShown, true);
    ShowAcross(dialog, kTitleShown, titleFlags, kShown, true);
    ShowAcross(dialog, kTitleAuto, titleFlags, AutoBit(), false);
    ShowAcross(dialog, kLabelAuto, labelFlags, AutoBit(), false);
    // Stores the shared value and answers true when the four agree; otherwise value keeps its
    // earlier content, so callers must use it on the true branch only.
    auto common = [](auto get, int16_t* value) {
        for (int k = 1; k < 4; ++k)
            if (get(k) != get(0))
                return false;
        *value = get(0);
        return true;
    };
    int16_t value = 0;
    if (!stc_hasFlatLabels) {
        SetItemValue(dialog, kLabelTwist,
                     common([&](int k) { return TwistValue(labels[k].twist, labels[k].flags); }, &value) ? value
                                                                                                        : kTwistMixed);
        SetItemValue(dialog, kTitleTwist,
                     common([&](int k) { return TwistValue(titles[k].label.twist, titles[k].label.flags); }, &value)
                         ? value
                         : kTwistMixed);
    }
    // Shown in a rotation counter when the four angles differ, since no single number would be
    // right.
    const double empty = kNoCounterValue;
    double shown = 0;
    if (common([&](int k) { return Rotation(labels[k]); }, &value)) {
        shown = value;
        SetCounterValue(dialog, kLabelRotation, &shown);
    } else {
        SetCounterValue(dialog, kLabelRotation, &empty);
    }
    if (common([&](int k) { return Rotation(titles[k].label); }, &value)) {
        shown = value;
        SetCounterValue(dialog, kTitleRotation, &shown);
    } else {
        SetCounterValue(dialog, kTitleRotation, &empty);
    }
    bool sameTexts = true;
    for (int k = 1; k < 4; ++k)
        sameTexts = sameTexts && SameText(titles[k], titles[0]);
    if (sameTexts) {
        ShowTitleText(dialog, titles[0].text);
    } else {
        Str255 different = {};
        GetIndString(different, kTextsList, kDifferentTitles);
        ShowTitleText(dialog, different);
    }
}

// The check boxes write their bit into the range's records. The toolkit has stored the box's new value.
int16_t SaveLabelDialogCheckboxClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // Must run before the value is read, because it is what stores the new state. If it answers
    // false, the records are not touched.
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    const bool on = Value(dialog, item) != 0;
    if (item == kLabelShown || item == kTitleShown)
        EnableDisableCheckBox(dialog, item, on ? 1 : 0);
    const bool title = item == kTitleShown || item == kTitleAuto;
    // For the automatic boxes this is the bit of the mode in force; the other mode's bit is kept.
    const uint32_t bit = (item == kLabelShown || item == kTitleShown) ? kShown : AutoBit();
    // Only a failed write of a title record raises the alert; a failed label write passes
    // silently.
    if (!ForRange(dialog, title, [&](Label3DRec& r) { r.flags = on ? (r.flags | bit) : (r.flags & ~bit); }) && title)
        ShowError(8, 0);
    return 1;
}

// An entered rotation: the automatic box before the counter goes off, on screen and in the records, and the
// rotation is stored, in whole degrees, in the field in force.
void SaveRotation(DialogDataHandle dialog, int16_t counter)
{
    const bool title = counter == kTitleRotation;
    SetItemValue(dialog, title ? kTitleAuto : kLabelAuto, 0);
    const uint32_t bit = AutoBit();
    // Must come before the value is fetched, so that the clamped number is stored and not the raw
    // entry.
    CheckCounter(dialog, counter);   // an entry out of range is reported and clamped
    double value = 0;
    GetCounterValue(dialog, counter, &value);
    // Fractions are cut, not rounded: 47.8 becomes 47. Limiting the number to the 16-bit range
    // first keeps the conversion defined.
    const int16_t degrees = int16_t(std::clamp(std::trunc(value), -32768.0, 32767.0));
    ForRange(dialog, title, [&](Label3DRec& r) {
        // Without clearing the bit the record would still be marked automatic beside the angle
        // just entered.
        r.flags &= ~bit;
        Rotation(r) = degrees;
    });
}

int16_t TextRotationCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // A click can arrive with 1000 added to the counter's number: 1013 stands for counter 13. The
    // plain number is needed to find the counter and to tell label from title.
    const int16_t counter = item > 1000 ? int16_t(item - 1000) : item;
    if (CounterClick(dialog, counter, click))
        SaveRotation(dialog, counter);
    return 1;
}

// Typing is stored through the same path as a click on the counter, so it also turns the automatic
// setting off.
int16_t TypeTextRotation(DialogDataHandle dialog, int16_t item)
{
    SaveRotation(dialog, item);
    return 0;
}

// The popup's new entry goes to each record in the range: choosing entry 4 stores a twist of 90
// degrees and clears the along and across flags.
int16_t SaveLabelDialogPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(dialog, item, click))
        return 1;
    const int16_t value = Value(dialog, item);
    ForRange(dialog, item == kTitleTwist, [&](Label3DRec& r) {
        // The record is packed: its fields are worked on as copies.
        int16_t twist = r.twist;
        uint32_t flags = r.flags;
        SaveAxialTwist(value, &twist, &flags);
        r.twist = twist;
        r.flags = flags;
    });
    return 1;
}

// The title typed: into the range's title records (with linked titles, the chosen line and every line
// without a title of its own) and into the linked cell.
int16_t AfterTitleTextKey(DialogDataHandle dialog, int16_t)
{
    // Brings the item's text up to date before it is copied below.
    SaveTextItem(dialog, kTitleText);
    const DialogItemRec* field = DialogItem(dialog, kTitleText);
    if (!field)
        return 0;
    unsigned char text[128] = {};
    // A longer entry is cut to 127 characters, so that it fits the 128 bytes together with its
    // length byte.
    text[0] = uint8_t(std::min<int>(field->text[0], 127));
    std::memcpy(text + 1, field->text + 1, text[0]);
    const bool all = Value(dialog, kAllLines) != 0;
    const int16_t selected = Position(dialog);
    // Linked titles make the loop visit all four lines even in one-line mode; the test inside then
    // skips those with a title of their own.
    const int16_t first = (all || TieAllLabelsTogether) ? 1 : selected, last = (all || TieAllLabelsTogether) ? 4 : selected;
    // With linked titles a line without a title of its own follows the chosen one. The text is written
    // after every key, so a line that took the text before this key (it holds the chosen line's text as
    // it was) still follows: only lines with a different title of their own keep it.
    Title3DRec chosen;
    // Read before the loop, because the loop overwrites this record and the comparison needs the
    // text from before the key.
    if (!ReadTitle(selected, &chosen))
        return 0;
    for (int16_t p = first; p <= last; ++p) {
        Title3DRec record;
        if (!ReadTitle(p, &record))
            break;
        // The length byte is part of the comparison. If the chosen title was "Year", 5 bytes are
        // compared: a line holding "Year" or nothing follows, while "Years" differs in its length
        // byte and is kept.
        if (TieAllLabelsTogether && !all && p != selected && record.text[0] != 0 &&
            std::memcmp(record.text, chosen.text, size_t(chosen.text[0]) + 1) != 0)
            continue;
        // Copies all 128 bytes, so the zeros behind the new text also wipe the rest of a longer
        // old one.
        std::memcpy(record.text, text, sizeof text);
        char plain[128] = {};
        // The array starts zeroed and takes at most 127 characters, so the C string always ends in
        // a zero.
        std::memcpy(plain, text + 1, text[0]);
        SetCellAxisTitles(stc_theAxis, plain);
        if (!WriteTitle(p, record))
            break;
    }
    return 0;
}

int16_t SaveTitleTextOnClick(DialogDataHandle dialog, int16_t item, ClickRec*)
{
    AfterTitleTextKey(dialog, item);
    return 1;
}

// Gives the shared tick line handlers this dialog's two radio items and the refresh procedure for
// each choice, so switching lines can reload the controls from the records.
constexpr TickLineChoice kLineChoice{kAllLines, kOneLine, Update3dLabelsDialogForOne, Update3dLabelsDialogForAll};

int16_t ClickTickLineSelection(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TickLineRadioClick(dialog, item, click, kLineChoice);
}

int16_t ClickTickLinePopup(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return TickLinePopupChoice(dialog, item, click, kLineChoice);
}

int16_t Show3dLabelsClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Shown whatever the redraw answers (saving the labels always succeeds).
    ShowFromOptionDialog(dialog, kShowItem, stc_currentChartWindow, &stc_shownStatus, Save3dLabelsDialog, true);
    return 1;
}

// Attaches the procedures that store edits as they are made. The results of DialogItem are used
// directly, so the items named here have to exist in the dialog.
void Init3dLabelsProcs(DialogDataHandle dialog)
{
    DialogItem(dialog, kShowItem)->clickProc = ProcedureID(Show3dLabelsClick);
    DialogItem(dialog, kTitleText)->clickProc = ProcedureID(SaveTitleTextOnClick);
    DialogItem(dialog, kTitleText)->keyProc = ProcedureID(AfterTitleTextKey);
    DialogItem(dialog, kAllLines)->clickProc = ProcedureID(ClickTickLineSelection);
    DialogItem(dialog, kOneLine)->clickProc = ProcedureID(ClickTickLineSelection);
    DialogItem(dialog, kLinePopup)->clickProc = ProcedureID(ClickTickLinePopup);
    for (int16_t n : {kLabelShown, kLabelAuto, kTitleShown, kTitleAuto})
        DialogItem(dialog, n)->clickProc = ProcedureID(SaveLabelDialogCheckboxClick);
    for (int16_t n : {kLabelRotation, kTitleRotation}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(TextRotationCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(TypeTextRotation);
    }
    DialogItem(dialog, kLabelTwist)->clickProc = ProcedureID(SaveLabelDialogPopupClick);
    DialogItem(dialog, kTitleTwist)->clickProc = ProcedureID(SaveLabelDialogPopupClick);
    if (TieAllLabelsTogether) {
        SetItemFlagEX(dialog, kAllLines, kItemFlagHidden | kItemFlagDisabled, 2);
        SetItemFlagEX(dialog, kOneLine, kItemFlagHidden | kItemFlagDisabled, 2);
        SetItemFlagEX(dialog, kLinked, kItemFlagHidden | kItemFlagDisabled, 3);
        SetItemValue(dialog, kAllLines, 0);
        SetItemValue(dialog, kOneLine, 1);
        SetItemValue(dialog, kLinked, 1);
    }
}

}  // namespace

// Answers 0 as soon as something needed cannot be read or set up, and 1 when the dialog is filled.
// The order matters: the flat or standing mode, the line table and the part numbers must be known
// before records are read and shown.
int16_t Init3DLabelsDialog(DialogDataHandle dialog)
{
    Options3dRec options{};
    if (GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) > 0)
        return 0;
    // Decides for the whole run which rotation field and which automatic bit are in force.
    stc_hasFlatLabels = (options.flags & kOptionsFlatLabels) ? 1 : 0;
    Init3dLabelsProcs(dialog);
    if (!InitTickLineSelectionDrawing(dialog, kLinePopup) || !TicklineMenuInit(dialog, kLinePopup))
        return 0;
    FitPopupToMenu(dialog, kLabelTwist, InstallAMenu(kTwistMenu));
    FitPopupToMenu(dialog, kTitleTwist, InstallAMenu(kTwistMenu));
    TickLinesOf(stc_theAxis, stc_labelLineId);
    // Axis 5 takes parts 271 and 303, axis 3 takes 269 and 301, and any other axis 270 and 302.
    stc_labelId = stc_theAxis == 5 ? kPart3dLabel271 : stc_theAxis == 3 ? kPart3dLabel269 : kPart3dLabel270;
    stc_titleId = stc_theAxis == 5 ? kPart3dTitle303 : stc_theAxis == 3 ? kPart3dTitle301 : kPart3dTitle302;

    // Clicked: the clicked line, the first when the axis does not own it. Unclicked: the last of the
    // axis's lines the last build drew, the first when it drew none of them.
    int16_t position = 1;
    const bool clicked = ClickedOnChartInfo.partId != 0;
    const int32_t visible = clicked ? 0 : GetVisibleTickLines();
    for (int16_t p = 1; p <= 4; ++p) {
        const int16_t line = stc_labelLineId[p - 1];
        if (clicked ? line == ClickedOnChartInfo.series : line >= 0 && line < 31 && (visible & (int32_t(1) << line)))
            position = p;
    }

    Label3DRec labels[4];
    Title3DRec titles[4];
    for (int16_t p = 1; p <= 4; ++p)
        if (!ReadLabel(p, &labels[p - 1]) || !ReadTitle(p, &titles[p - 1]))
            return 0;
    // Done before the comparison below, so that the linked text counts when deciding whether the
    // titles are alike.
    if (TieAllLabelsTogether)
        SetTitleToCellData(titles);
    // After a click the dialog opens on one line even if all four agree, so that the clicked line
    // stays the one being edited.
    const bool alike = !clicked && LabelMask(labels) == 7 && TitleMask(titles) == 7;
    // These replace the values Init3dLabelsProcs gave the radio items for linked titles.
    SetItemValue(dialog, kAllLines, alike ? 1 : 0);
    SetItemValue(dialog, kOneLine, alike ? 0 : 1);
    SetItemValue(dialog, kLinePopup, position);
    // When all lines are alike the first record speaks for the four; otherwise the one at the
    // popup's position is shown.
    Label3DRec& label = labels[alike ? 0 : position - 1];
    Title3DRec& title = titles[alike ? 0 : position - 1];
    ShowRecords(dialog, label, title, true);
    SetNewText(dialog, kTitleText, title.text, 0);
    return 1;
}

// The handlers have already written each edit into the chart's records, so accepting (item 1) or
// showing (item 3) stores nothing more. Any other item undoes the edits by restoring the snapshot.
int16_t Save3dLabelsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShowItem) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    // With no change outstanding in the dialog, the shown status is dropped back to 0.
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void Dispose3dLabelsDialog(DialogDataHandle dialog)
{
    // The popup lets go of its menu number before the tick line menu is removed, so the item no
    // longer refers to it.
    if (DialogItemRec* popup = DialogItem(dialog, kLinePopup))
        popup->resID = 0;
    RemoveTicklineMenu();
}

// Opens the dialog for the axis given by orientation. The shared variables are set before
// RunOptionDialog, because Init3DLabelsDialog picks the line table and part numbers from
// stc_theAxis and reads the link flag.
int16_t Labels3DDialog(DocWindow window, int16_t, int16_t orientation)
{
    gl_currentLevel = kDialogLevelChart;
    gl_thingsHaveChanged = 0;
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    stc_theAxis = orientation;
    gl_currentOrientation = orientation;
    const int16_t title = FindTitleIndex(orientation, window, kAxisDialogLabels);
    TieAllLabelsTogether = AreChartLabelsSet();
    return RunOptionDialog(Init3DLabelsDialog, Save3dLabelsDialog, Dispose3dLabelsDialog, kLabels3DDialog,
                           kDialogLevelChart, window, title, &stc_shownStatus);
}
