// HandoutDialog.cpp - the handout set-up dialog (1611): the layout picker of ten cells, the title and page
// number options, the slide labels and the three text styles, edited in the working copy handOutInfo and
// stored into the sorter record only when OK ends the dialog.
#include "document/slides/SlidePrinting.h"

#include "document/notebook/DocumentState.h"
#include "drawing/dialogs/SetAllTextDialog.h"
#include "framework/Utilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/RadioGroups.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

// Runs the handout set-up dialog and turns its items into the handout record of the sorter.
// HandoutSetupDlg opens the dialog, HandoutDlgSetup fills it from the sorter's record or from
// defaults, and the click procedures answer while RunDialog is running. Layout and text style
// choices go straight into this shared working copy, while the check boxes, the page radio buttons
// and the title stay in the dialog items until OK. The data must therefore be read back before the
// dialog is closed. GetLayRect supplies the cell geometry for drawing, highlighting and hit
// testing, so the three agree.
HandoutInfoRec handOutInfo{};

namespace {

enum : int16_t {
    kPickerItem = 4,
    kTitleItem = 6,
    kFirstPageOnly = 7,
    kEveryPage = 8,
    kTitleText = 9,
    kPageNumbersItem = 11,
    kNumberFirstItem = 12,
    kNamesItem = 13,
    kNumbersItem = 14,
    kLabelStyleItem = 16,
    kTitleStyleItem = 17,
    kPageStyleItem = 18,
    kTextStyleButton = 19,
    kItemCount = 19,
};
constexpr int16_t kPickerPicture = 143;
// Cells are 23 wide at a pitch of 41, which leaves gaps of 18 across; the second row starts 40
// down, 7 below the end of the 33 high first row.
constexpr int16_t kCellPitch = 41, kCellWidth = 23, kCellHeight = 33, kSecondRow = 40;
constexpr int32_t kStyleAlignments = 0x602F;

// The radio groups of the dialog: 7-8 and 16-18 (entry i - 1 for item i).
int16_t hoRadios[kItemCount + 1];

// A missing item reads as 0, so callers treat it as switched off.
int32_t Value(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* rec = DialogItem(data, item);
    return rec ? rec->value : 0;
}

Point PickerTopLeft(DialogDataHandle data)
{
    const DialogItemRec* rec = DialogItem(data, kPickerItem);
    return rec ? Point{rec->rect.top, rec->rect.left} : Point{0, 0};
}

// Inverts the chosen cell, grown by one pixel on each side. Inverting is its own undo, so a second
// call with the same layout removes the highlight.
void HiliteLayout(DialogDataHandle data)
{
    Rect cell{};
    GetLayRect(PickerTopLeft(data), handOutInfo.layout, &cell);
    InsetRect(&cell, -1, -1);
    InvertRect(&cell);
}

// A layout's icon where the dialog's picture is missing: the page, its slides and its note lines.
void DrawLayoutIcon(const Rect& cell, int16_t layout)
{
    // Layouts count from 1 and the table from 0; the caller must pass 1 to 10, as there is no
    // check here.
    const HOPageInfoRec& row = HOPageInfo[layout - 1];
    EraseRect(&cell);
    FrameRect(&cell);
    Rect inner = cell;
    InsetRect(&inner, 2, 2);
    // Whole-number division leaves any remainder blank at the right and bottom. A 23 by 33 cell
    // has 19 by 29 inside the inset, so layout 5 with 3 columns and 5 rows gets slots of 6 by 5.
    const int16_t w = int16_t((inner.right - inner.left) / row.columns), h = int16_t((inner.bottom - inner.top) / row.rows);
    for (int16_t r = 0; r < row.rows; ++r)
        for (int16_t c = 0; c < row.columns; ++c) {
            Rect slot = {int16_t(inner.top + r * h), int16_t(inner.left + c * w), int16_t(inner.top + (r + 1) * h),
                         int16_t(inner.left + (c + 1) * w)};
            Rect slide = slot;
            // Bit 0x01 keeps the slide to the left third of its slot and bit 0x08 to the upper
            // half, which leaves room for the note lines drawn below.
            if (row.layoutBits & 0x01)
                slide.right = int16_t(slide.left + w / 3);
            if (row.layoutBits & 0x08)
                slide.bottom = int16_t(slide.top + h / 2);
            InsetRect(&slide, 1, 1);
            PaintRect(&slide);
            if (row.notesBeside)
                for (int16_t y = int16_t(slide.top + 2); y < slide.bottom; y = int16_t(y + 3)) {
                    MoveTo(int16_t(slide.right + 2), y);
                    LineTo(int16_t(slot.right - 2), y);
                }
            if (row.notesBelow)
                for (int16_t y = int16_t(slide.bottom + 2); y < slot.bottom - 1; y = int16_t(y + 3)) {
                    MoveTo(slide.left, y);
                    // With notes on both sides the lower lines run on under the side notes to the
                    // slot's edge; otherwise they end with the slide.
                    LineTo(int16_t(row.notesBeside ? slot.right - 2 : slide.right), y);
                }
        }
}

int16_t HOSpclDraw(DialogDataHandle data, int16_t item, const Rect* update)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (!rec)
        return 1;
    Rect box = rec->rect, meet{};
    // A null update rectangle means draw without testing; otherwise a picker outside the update
    // area is skipped.
    if (update && !SectRect(&box, update, &meet))
        return 1;
    PenNormal();
    ForeColor(blackColor);
    if (PicHandle picture = PicHandle(GetResource(FOUR_CHAR_CODE("PICT"), kPickerPicture))) {
        DrawPicture(picture, &box);
    } else {
        for (int16_t n = 1; n <= 10; ++n) {
            Rect cell{};
            GetLayRect(PickerTopLeft(data), n, &cell);
            DrawLayoutIcon(cell, n);
        }
    }
    // The highlight comes last because it inverts what is already drawn; the picture or icons
    // would paint over it.
    HiliteLayout(data);
    return 1;
}

int16_t HOSpclClick(DialogDataHandle data, int16_t, ClickRec* click)
{
    if (!click)
        return 1;
    const int16_t n = InWhichLayout(PickerTopLeft(data), click->where);
    // Zero means the click fell in a gap between cells, and the current layout stays.
    if (n == 0)
        return 1;
    // The old cell must be inverted back before the layout changes, since HiliteLayout finds its
    // cell from handOutInfo.layout.
    HiliteLayout(data);
    handOutInfo.layout = uint8_t(n);
    HiliteLayout(data);
    if (const DialogItemRec* rec = DialogItem(data, kPickerItem); rec && (**data).window) {
        Rect box = rec->rect;
        // Two pixels of growth take in the highlight, which reaches one pixel outside a cell at
        // the picker's edge.
        InsetRect(&box, -2, -2);
        InvalWindowRect((**data).window, &box);
    }
    return 1;
}

// One text style through the set-all-text dialog: the labels', the title's or the page numbers'.
int16_t SetHOTxtInfo(DialogDataHandle data)
{
    // The three radio buttons decide which style is edited; the page number style is the fallback
    // when neither of the first two is on.
    HOTxInfoRec* style = Value(data, kLabelStyleItem) ? &handOutInfo.label
                         : Value(data, kTitleStyleItem) ? &handOutInfo.titleStyle
                                                        : &handOutInfo.pageNumber;
    AttribChangeRec change{};
    // The style is copied as raw bytes over the start of change.text and later back again, so both
    // records must have the same layout for the length of HOTxInfoRec.
    std::memcpy(static_cast<void*>(&change.text), style, sizeof *style);
    change.mask = kAttrIsText | kAttrTextBasic;
    // A zero result skips the copy back and leaves the style as it was.
    if (SetAllTextDialog(0, &change, kStyleAlignments, 1))
        std::memcpy(style, static_cast<const void*>(&change.text), sizeof *style);
    return 1;
}

int16_t HOChkClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    // The generic handler goes first, so the tests below read the value the item has after the
    // click.
    GenericButtonClick(data, item, click);
    switch (item) {
    case kTitleItem:
        EnableAnItem(data, kFirstPageOnly, Value(data, kTitleItem) ? 1 : 0);
        EnableAnItem(data, kEveryPage, Value(data, kTitleItem) ? 1 : 0);
        break;
    case kPageNumbersItem: EnableAnItem(data, kNumberFirstItem, Value(data, kPageNumbersItem) ? 1 : 0); break;
    case kTextStyleButton: SetHOTxtInfo(data); break;
    default: break;
    }
    return 1;
}

int16_t HORadioClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    RadioButtonClick(data, item, click);
    return 1;
}

// Entries are one below their item number: 2 marks the button that is on, 1 the others of the
// group. SetRadios(7, 2, 8) puts 1 in entry 6 and 2 in entry 7.
void SetRadios(int16_t first, int16_t count, int16_t on)
{
    for (int16_t i = 0; i < count; ++i)
        hoRadios[first - 1 + i] = int16_t(first + i == on ? 2 : 1);
}

}   // namespace

// Layouts 1 to 5 fill the first row and 6 to 10 the second; other values are clamped. Layout 7
// lies 41 right and 40 down from topLeft, and ends at 64 and 73.
void GetLayRect(Point topLeft, int16_t layout, Rect* rect)
{
    const int16_t n = std::clamp<int16_t>(layout, 1, 10);
    const int16_t left = int16_t(topLeft.h + (n <= 5 ? n - 1 : n - 6) * kCellPitch);
    const int16_t top = int16_t(topLeft.v + (n <= 5 ? 0 : kSecondRow));
    *rect = {top, left, int16_t(top + kCellHeight), int16_t(left + kCellWidth)};
}

// Tests the cells in turn and returns the layout number, or 0 when the point is in none.
int16_t InWhichLayout(Point topLeft, Point where)
{
    for (int16_t n = 1; n <= 10; ++n) {
        Rect cell{};
        GetLayRect(topLeft, n, &cell);
        if (PtInRect(where, &cell))
            return n;
    }
    return 0;
}

void HandoutDlgSetup(DialogDataHandle data)
{
    Handle sorter = GetSorterHandle();
    if (sorter)
        handOutInfo = reinterpret_cast<const SorterRec*>(*sorter)->handout;
    else
        InitDefaultHandoutInfo(&handOutInfo);
    // Both sources pass through the check, so the layout and title length are in range before the
    // dialog uses them.
    CheckHandoutInfo(&handOutInfo);
    for (int16_t item : {kTitleItem, kPageNumbersItem, kNumberFirstItem, kNamesItem, kNumbersItem, kTextStyleButton})
        DialogItem(data, item)->clickProc = ProcedureID(HOChkClick);
    for (int16_t item : {kFirstPageOnly, kEveryPage, kLabelStyleItem, kTitleStyleItem, kPageStyleItem})
        DialogItem(data, item)->clickProc = ProcedureID(HORadioClick);
    DialogItem(data, kPickerItem)->drawProc = ProcedureID(HOSpclDraw);
    DialogItem(data, kPickerItem)->clickProc = ProcedureID(HOSpclClick);
    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);

    const uint8_t o = handOutInfo.options;
    // The table outlives the dialog, so entries from an earlier run are cleared; the -1 goes into
    // the extra entry after the last item.
    std::fill(std::begin(hoRadios), std::end(hoRadios), int16_t(0));
    hoRadios[kItemCount] = -1;
    SetRadios(kFirstPageOnly, 2, (o & 0x20) ? kEveryPage : kFirstPageOnly);
    // The style choice is not part of the record, so each opening starts at the labels.
    SetRadios(kLabelStyleItem, 3, kLabelStyleItem);
    InitRadioButtons(data, hoRadios);
    SetItemValue(data, kTitleItem, (o & 0x08) ? 1 : 0);
    EnableAnItem(data, kFirstPageOnly, (o & 0x08) ? 1 : 0);
    EnableAnItem(data, kEveryPage, (o & 0x08) ? 1 : 0);
    SetItemValue(data, kPageNumbersItem, (o & 0x01) ? 1 : 0);
    SetItemValue(data, kNumberFirstItem, (o & 0x10) ? 1 : 0);
    EnableAnItem(data, kNumberFirstItem, (o & 0x01) ? 1 : 0);
    SetItemValue(data, kNamesItem, (o & 0x02) ? 1 : 0);
    SetItemValue(data, kNumbersItem, (o & 0x04) ? 1 : 0);
    unsigned char title[kDialogItemTextSize] = {};
    title[0] = std::min<uint8_t>(handOutInfo.title[0], 31);
    std::memcpy(title + 1, handOutInfo.title + 1, title[0]);
    SetNewText(data, kTitleText, title, 0);
    SaveTextItem(data, kTitleText);
}

// Builds the byte from zero, so bits outside these six do not survive. Values count even for
// disabled items, which keeps a dependent choice while its parent is off. Title, every page and
// names give 0x08 + 0x20 + 0x02 = 0x2A.
void SetHandoutFlags(DialogDataHandle data, uint8_t* options)
{
    uint8_t o = Value(data, kTitleItem) ? 0x08 : 0;
    if (Value(data, kPageNumbersItem))
        o |= 0x01;
    if (Value(data, kNumberFirstItem))
        o |= 0x10;
    if (Value(data, kNamesItem))
        o |= 0x02;
    if (Value(data, kNumbersItem))
        o |= 0x04;
    if (Value(data, kEveryPage))
        o |= 0x20;
    *options = o;
}

Boolean HandoutSetupDlg()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kHandoutDialogID, &dialog, 0) || !dialog) {
        SetPort(saved);
        return false;
    }
    DialogDataHandle data = GetDialogData(dialog);
    HandoutDlgSetup(data);
    ShowADialog(dialog);
    RunDialog(dialog);
    // The end item is taken while the dialog and its data still exist; any item but 1 discards the
    // edits.
    const bool confirmed = (**data).endItem == 1;
    if (confirmed) {
        SetHandoutFlags(data, &handOutInfo.options);
        SaveTextItem(data, kTitleText);
        const std::string typed = ItemTextString(DialogItem(data, kTitleText));
        // Clearing the whole field first leaves no bytes of a longer old title behind the new one.
        std::memset(handOutInfo.title, 0, sizeof handOutInfo.title);
        size_t n = std::min<size_t>(typed.size(), 31);
        // If byte 31 continues a two-byte character begun at byte 30, n drops from 31 to 30 and
        // that character is left out whole.
        while (n > 0 && n < typed.size() && (uint8_t(typed[n]) & 0xC0) == 0x80)
            --n;   // never half a character
        handOutInfo.title[0] = uint8_t(n);
        std::memcpy(handOutInfo.title + 1, typed.data(), n);
        // The sorter is fetched again after the dialog has run; the whole handout record is
        // replaced and the document marked as changed.
        if (Handle sorter = GetSorterHandle()) {
            reinterpret_cast<SorterRec*>(*sorter)->handout = handOutInfo;
            SetDirty(1);
        }
    }
    CloseADialog(dialog);
    SetPort(saved);
    return confirmed;
}
