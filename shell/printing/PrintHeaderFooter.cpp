// PrintHeaderFooter.cpp - the header or footer of printed pages, from the notebook's print-header record,
// and the dialog that sets it.
//
// Print-header record (356 bytes, host order as held in memory; the document file library converts it):
// OFFSET SIZE FIELD
//    0     4  flags: 0x01-0x08 page number shown, 0x20 number after the text, 0x40 drawn on the first page
//             too, 0x100/0x200 sheet name and document title shown, 0x1000-0x80000 the position (one bit
//             each for 1, 2, 3, 4, 6, 7, 8, 9; none while off), 0x100000/0x400000/0x200000/0x800000 date
//             choice 0/1/2/3 (0: the moment of printing, else the stored date)
//    4   258  a cell value: the stored date (a real, seconds since 1904, at offset 6), its format at 16
//  262    30  text attributes: 262 font, 264 size, 265 style, 266 alignment, 267 colour index
//  292    64  text field, not used here
// Positions are the cells of a 3 x 3 grid over the page, row by row; 5, the centre, is never used. The
// notebook's page set-up flag 0x4 says whether its pages carry the header or footer at all.
#include "shell/printing/Printing.h"

#include "core/CellBlock.h"
#include "core/UnicodeText.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/PageSetup.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/dialogs/SetAllTextDialog.h"
#include "framework/NumberText.h"
#include "framework/Utilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/RadioGroups.h"
#include "shell/WindowKinds.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr uint16_t kNotebookShowsHeaderFooter = 0x4;   // of the page set-up's flag word
// Any one of these four bits shows the number. The record's writer sets 0x01 for shown and 0x10,
// outside this mask, for hidden.
constexpr uint32_t kPageNumberShown = 0x0F;
constexpr uint32_t kPageNumberAfter = 0x20;
constexpr uint32_t kOnFirstPage = 0x40;
// Either bit is enough to show both the sheet name and the title, and the date along with them.
constexpr uint32_t kNamesShown = 0x300;
// The bit for choice 0, 0x100000, is left out: with none of these three set, the text takes the
// present moment.
constexpr uint32_t kDateChoiceStored = 0x400000 | 0x200000 | 0x800000;
// Bit k stands for entry k: 0x10000 is k = 4 and means position 6, because 5 is skipped.
constexpr int16_t kPositions[8] = {1, 2, 3, 4, 6, 7, 8, 9};   // of the flag bits 0x1000 << k
constexpr int32_t kDateOffset = 6, kFormatOffset = 16, kTextOffset = 262;

// The record as the drawing reads it.
struct HeaderFooter {
    uint32_t flags = 0;
    double storedDate = 0;
    uint16_t format = 0;
    int16_t font = 0;
    int16_t size = 12;
    uint8_t style = 0;
    uint8_t color = 0;
    int16_t position = 0;   // 0: none
};

Handle NotebookOf(DocWindow window) { return window ? WindowNotebook(window) : Handle(); }

// Returns false and leaves out untouched when the notebook has no valid record of full size.
bool ReadRecord(Handle notebook, HeaderFooter* out)
{
    const NoteBookRec* nb = notebook ? NotebookHeader(notebook) : nullptr;
    if (!nb || !IsValidHdl(nb->printHeader) || GetHandleSize(nb->printHeader) < kPrintHeaderSize)
        return false;
    const char* p = *nb->printHeader;
    // The fields are copied byte by byte because the record is packed: the date, a double, starts
    // at offset 6 and is not aligned.
    std::memcpy(&out->flags, p, 4);
    std::memcpy(&out->storedDate, p + kDateOffset, 8);
    std::memcpy(&out->format, p + kFormatOffset, 2);
    std::memcpy(&out->font, p + kTextOffset, 2);
    // Read as a signed byte, so a stored 200 becomes -56 and falls back to 12 below, as 0 does.
    out->size = int8_t(p[kTextOffset + 2]);
    out->style = uint8_t(p[kTextOffset + 3]);
    out->color = uint8_t(p[kTextOffset + 5]);
    if (out->size <= 0)
        out->size = 12;
    out->position = 0;
    // If several position bits are set, the lowest wins. Flags of 0x00180141 have 0x80000 set, k =
    // 7, which gives position 9; 0x100000 lies beyond the eight bits tested.
    for (int k = 0; k < 8; ++k)
        if (out->flags & (0x1000u << k)) {
            out->position = kPositions[k];
            break;
        }
    return true;
}

// The header or footer the window's pages carry: false when the notebook shows none or has no position.
bool Shown(DocWindow window, HeaderFooter* out)
{
    const Handle notebook = NotebookOf(window);
    if (!notebook || !(NotebookHeader(notebook)->pageSetup.pageOptions & kNotebookShowsHeaderFooter))
        return false;
    // Both are needed: the notebook's flag to turn the header on, and a position bit in the record
    // to say where it goes.
    return ReadRecord(notebook, out) && out->position != 0;
}

// The date text: the moment of printing, or the stored date, in the record's date and time styles; empty
// when it names neither style.
std::string DateText(const HeaderFooter& h)
{
    // The high byte of the format holds the styles: the date in the low four bits, the time in
    // 0x70, and 0x80 as a mark. 0xEE00 gives 0xEE, which is date style 14 and time style 0x60.
    const uint8_t styles = uint8_t(h.format >> 8);
    // The mark 0x80 is masked off, so a byte with nothing but the mark names no style.
    if (!(styles & 0x7F))
        return {};
    CellValueRec value{};
    value.flags = kCellNumber | kCellDate | kCellFormatted;
    if (h.flags & kDateChoiceStored) {
        value.n.number = h.storedDate;
    } else {
        uint32_t now = 0;
        // The clock counts seconds since 1904, as the stored date does, so both go through the
        // same formatting.
        GetDateTime(&now);
        value.n.number = double(now);
    }
    value.n.format = int16_t(uint16_t(styles) << 8);
    FormatNumber(&value);
    return value.text;
}

// Cuts text to 255 bytes on a character.
void CutTo255(std::string* text)
{
    // The callers put the result in a Str255, whose length is a single byte; longer text would
    // wrap that length.
    if (text->size() <= 255)
        return;
    size_t cut = 255;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character fills
    // offsets 254 to 256, the cut moves from 255 back to 254 and the whole character goes.
    while (cut > 0 && (uint8_t((*text)[cut]) & 0xC0) == 0x80)
        --cut;
    text->resize(cut);
}

// Puts "name:title" and three blanks before the text. A null or empty name drops the colon too;
// with an empty text the three blanks remain at the end.
void PrefixNameAndTitle(Handle notebook, std::string* text, const unsigned char* name)
{
    std::string prefix;
    if (name && name[0])
        prefix.append(reinterpret_cast<const char*>(name + 1), name[0]).push_back(':');
    if (const NoteBookRec* nb = NotebookHeader(notebook))
        prefix.append(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]);
    *text = prefix + "   " + *text;
    CutTo255(text);
}

// The composed text: with names, "name:title   date"; with the page number, the number and three blanks
// before it (or three blanks and the number after it). At most 255 bytes, cut on a character.
std::string ComposedText(Handle notebook, const HeaderFooter& h, int16_t pageNumber, const unsigned char* name)
{
    std::string text;
    // The date is composed only together with the names; a record that hides them shows the page
    // number alone.
    if (h.flags & kNamesShown) {
        text = DateText(h);
        PrefixNameAndTitle(notebook, &text, name);
    }
    // Added last, so the number stands at the outer end: page 3 gives "3   Sheet:Title   date", or
    // the same with the number at the far right. With no names the text is the number and its
    // blanks.
    if (h.flags & kPageNumberShown)
        ConcatPageNum(pageNumber, &text, (h.flags & kPageNumberAfter) != 0);
    return text;
}

}  // namespace

// ---- The header and footer dialog (8004) ----------------------------------------------------------------

int16_t lastLocation = 9;

namespace {

constexpr int16_t kHeaderDialog = 8004;
constexpr int16_t kDateMenu = 66, kTimeMenu = 67;
constexpr int16_t kShowItem = 4, kPlaceItem = 5, kDateNow = 8, kDateStored = 9, kDateKept = 10;
constexpr int16_t kDateStyleItem = 12, kTimeStyleItem = 13, kPreviewItem = 15, kTextItem = 16;
constexpr int16_t kNamesItem = 17, kNumberItem = 18, kNumberBefore = 19, kNumberAfter = 20, kAllPagesItem = 22;
// The pop-up's order differs from the style numbers: item 3 of the date menu is index 1, style 4.
// Item 1 of either menu stands for no style.
constexpr int16_t kDateStyles[] = {1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14};   // items 2 on of menu 66
constexpr int16_t kTimeStyles[] = {0x50, 0x10, 0x20, 0x30, 0x40, 0x60};               // items 2 on of menu 67
// Indexed by the date choice, and not in bit order: choice 1 is 0x400000 and choice 2 is 0x200000.
// The reader and the writer of the record share this table.
constexpr uint32_t kDateChoiceBits[4] = {0x100000, 0x400000, 0x200000, 0x800000};

// Because it survives from one dialog to the next, a field that loading does not set keeps its
// earlier value.
UserSignatureRec usRecord;         // the working record, kept between dialogs
TextElement usTE{};                // the text attributes being edited
// Set when the dialog is filled in and cleared when it is taken down; the preview and the text
// dialog depend on it in between.
DocWindow frontSheet = 0;          // the window whose document is edited
// Entry n - 1 belongs to item n: 0 for an item that is no radio button, 1 for off, 2 for on. The
// extra entry at the end holds -1.
int16_t usRadios[kAllPagesItem + 1];   // the radio groups: 8-10, 19-20

// A missing item reads as 0, the same as an item that is off.
int16_t ItemValue(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    return item ? int16_t(item->value) : int16_t(0);
}

// The style byte the two pop-ups make.
uint8_t StyleByte(DialogDataHandle data)
{
    const int16_t date = ItemValue(data, kDateStyleItem), time = ItemValue(data, kTimeStyleItem);
    // Date item 3 adds style 4 and time item 2 adds 0x50, giving 0xD4. Date styles stay below 16
    // and time styles use 0x70, so the sums cannot run into each other.
    uint8_t styles = 0x80;
    if (date >= 2 && date - 2 < int16_t(std::size(kDateStyles)))
        styles = uint8_t(styles + kDateStyles[date - 2]);
    if (time >= 2 && time - 2 < int16_t(std::size(kTimeStyles)))
        styles = uint8_t(styles + kTimeStyles[time - 2]);
    return styles;
}

template <size_t N>
int16_t MenuItemOf(const int16_t (&styles)[N], int16_t style)
{
    // The reverse of the lookup in StyleByte: date style 4 is found at index 1 and gives item 3. A
    // style not in the table, 0 among them, gives item 1.
    for (size_t i = 0; i < N; ++i)
        if (styles[i] == style)
            return int16_t(i + 2);
    return 1;
}

// The column, 0 for left to 2 for right, is also the text's alignment: position 4 gives 0,
// position 8 gives 1.
int16_t ColumnAlignment(int16_t position) { return int16_t((position - 1) % 3); }

// The working form as a print-header record's fields, for composing the preview.
HeaderFooter PreviewRecord(DialogDataHandle data)
{
    HeaderFooter h;
    h.flags = 0;
    if (ItemValue(data, kNamesItem))
        h.flags |= 0x100;
    if (ItemValue(data, kNumberItem))
        h.flags |= 0x01;
    if (ItemValue(data, kNumberAfter))
        h.flags |= kPageNumberAfter;
    // Taken from the pop-ups as they stand now, not from usRecord, which gets the choices only on
    // OK.
    h.format = uint16_t(StyleByte(data) << 8);
    h.storedDate = double(usRecord.date);
    if (!ItemValue(data, kDateNow))
        h.flags |= kDateChoiceBits[1];
    return h;
}

int16_t DrawUserLocation(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (!rec)
        return 0;
    Rect box = rec->rect;
    InsetRect(&box, 3, 3);
    EraseRect(&box);
    FrameRect(&box);
    const int16_t position = lastLocation;
    // Positions run row by row from 1, so 6 gives column 2 and row 1, the right end of the middle
    // row.
    const int16_t column = int16_t((position - 1) % 3), row = int16_t((position - 1) / 3);
    const int16_t width = int16_t((box.right - box.left) / 3), height = int16_t(box.bottom - box.top);
    const int16_t top = row == 0 ? box.top : row == 1 ? int16_t(box.top + height / 2 - 1) : int16_t(box.bottom - 4);
    // Rect's order is top, left, bottom, right. The bar is 2 pixels high and a third of the box
    // wide, and is painted after the frame so that it stays visible.
    Rect bar = {top, int16_t(box.left + column * width), int16_t(top + 2), int16_t(box.left + (column + 1) * width)};
    static constexpr RGBColor kRed = {0xFFFF, 0, 0}, kBlack = {0, 0, 0};
    RGBForeColor(&kRed);
    PaintRect(&bar);
    // The red belongs to the port, so it must be undone or the next item would be drawn in it.
    RGBForeColor(&kBlack);
    return 1;
}

int16_t DrawUserDate(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* rec = DialogItem(data, item);
    // A disabled preview, when no header is to be shown, is not drawn here, and the result is 0.
    if (!rec || (rec->flags & kItemFlagDisabled))
        return 0;
    Rect box = rec->rect;
    OffsetRect(&box, 0, 2);
    EraseRect(&box);
    InsetRect(&box, 3, 4);
    const Handle notebook = NotebookOf(frontSheet);
    if (!notebook)
        return 0;
    const SheetRec* sheet = CurrentSheet(notebook);
    // The preview is composed by the same function as the printed text, with page 1 and the
    // current sheet's name standing for the real ones.
    const std::string text = ComposedText(notebook, PreviewRecord(data), 1, sheet ? sheet->name : nullptr);
    Str255 pascal{};
    // Fits the length byte, because both steps that lengthen the text cut it to 255 bytes.
    pascal[0] = uint8_t(text.size());
    std::memcpy(pascal + 1, text.data(), text.size());
    TextFont(usTE.font);
    TextSize(usTE.size > 0 ? usTE.size : 12);
    TextFace(usTE.style);
    DrawUTF8PStringInQDRect(pascal, &box, 0, 0, false, nullptr);
    // The port is shared with the dialog's other items, so its font, size and style go back to 0.
    TextFont(0);
    TextSize(0);
    TextFace(0);
    return 1;
}

void RedrawPreview(DialogDataHandle data)
{
    // Only marks the area; DrawUserDate does the drawing when the window is next updated. Several
    // changes in a row thus cost one redraw.
    if (const DialogItemRec* rec = DialogItem(data, kPreviewItem); rec && (**data).window) {
        Rect box = rec->rect;
        InvalWindowRect((**data).window, &box);
    }
}

void EnableShownItems(DialogDataHandle data, bool on)
{
    // Item 4, the switch itself, is outside the range, so the user can always turn the header on
    // again.
    for (int16_t n = kPlaceItem; n <= kAllPagesItem; ++n)
        EnableAnItem(data, n, on ? 1 : 0);
}

int16_t ShowClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    EnableShownItems(data, ItemValue(data, item) != 0);
    RedrawPreview(data);
    return 1;
}

// A click in the picker: the cell under it, 1 to 9 row by row; the centre changes nothing.
int16_t PlaceClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (!rec || !click || (rec->flags & kItemFlagDisabled))
        return 0;
    const Rect r = rec->rect;
    // At least 1, so an empty rectangle cannot cause a division by zero.
    const int16_t width = int16_t(std::max(1, r.right - r.left)), height = int16_t(std::max(1, r.bottom - r.top));
    // The clamp catches a click on the far edge, which would give a fourth cell. In a box 90 wide
    // a click 65 from the left gives 195 / 90 = 2, so column 3; in the middle row that is position
    // 6.
    const int16_t column = int16_t(std::clamp((click->where.h - r.left) * 3 / width, 0, 2) + 1);
    const int16_t row = int16_t(std::clamp((click->where.v - r.top) * 3 / height, 0, 2));
    const int16_t position = int16_t(row * 3 + column);
    if (position == 5 || position == lastLocation)
        return 1;
    lastLocation = position;
    // The alignment follows the column, so text on the right is aligned right; SetTxtInfo depends
    // on the same rule.
    usTE.alignment = uint8_t(ColumnAlignment(position));
    Rect box = r;
    InvalWindowRect((**data).window, &box);
    return 1;
}

int16_t PreviewChangeClick(DialogDataHandle data, int16_t, ClickRec*)
{
    RedrawPreview(data);
    return 1;
}

int16_t StylePopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (GenericPopupClick(data, item, click))
        RedrawPreview(data);
    return 1;
}

int16_t NumberPlaceClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    RadioButtonClick(data, item, click);
    RedrawPreview(data);
    return 1;
}

// The text attributes, through the set-all-text dialog on a copy without alignment: the column of the
// place sets the alignment again.
int16_t SetTxtInfo(DialogDataHandle data, int16_t, ClickRec*)
{
    AttribChangeRec change{};
    change.window = frontSheet;
    change.text = usTE;
    change.text.alignment = 0;
    change.mask = kAttrIsText | kAttrTextBasic;
    // The dialog works on a copy, so cancelling leaves usTE and the preview as they were.
    if (SetAllTextDialog(frontSheet, &change, 0x2000, true)) {
        usTE = change.text;
        usTE.alignment = uint8_t(ColumnAlignment(lastLocation));
        RedrawPreview(data);
    }
    return 1;
}

void InitUserSignatureDialog(DialogDataHandle data, DocWindow window)
{
    frontSheet = window;
    const Handle notebook = NotebookOf(window);
    // Has to come first: the position, text, radio buttons and item values below are all taken
    // from usRecord. The notebook header is used unchecked here; UserSignatureDialog has tested it
    // and its record before.
    CopyPrintHeaderInfoToUserSignature(NotebookHeader(notebook)->printHeader, &usRecord);
    // Whether the header shows comes from the notebook's flag, not from the position bits in the
    // record.
    usRecord.show = ShouldShowHeaderFooter(window) ? 1 : 0;
    lastLocation = usRecord.position;
    std::memcpy(&usTE, usRecord.text, sizeof usTE);
    usTE.alignment = uint8_t(ColumnAlignment(lastLocation));
    // Both menus stay installed while the dialog is up; DeleteUserSignatureDialog must remove
    // them.
    InstallAMenu(kDateMenu);
    InstallAMenu(kTimeMenu);

    std::fill(std::begin(usRadios), std::end(usRadios), int16_t(0));
    usRadios[kAllPagesItem] = -1;
    // The dialog has three date buttons but a record can hold choices 0 to 3, so choice 3 is
    // clamped and shows as the third button.
    for (int16_t n = kDateNow; n <= kDateKept; ++n)
        usRadios[n - 1] = int16_t(n - kDateNow == std::clamp<int16_t>(usRecord.dateChoice, 0, 2) ? 2 : 1);
    usRadios[kNumberBefore - 1] = usRecord.numberAfter ? 1 : 2;
    usRadios[kNumberAfter - 1] = usRecord.numberAfter ? 2 : 1;
    InitRadioButtons(data, usRadios);

    SetItemValue(data, kShowItem, usRecord.show);
    const uint8_t styles = uint8_t(uint16_t(usRecord.dateFormat) >> 8);
    SetItemValue(data, kDateStyleItem, MenuItemOf(kDateStyles, int16_t(styles & 0x0F)));
    SetItemValue(data, kTimeStyleItem, MenuItemOf(kTimeStyles, int16_t(styles & 0x70)));
    SetItemValue(data, kNamesItem, usRecord.showNames);
    SetItemValue(data, kNumberItem, usRecord.showNumber);
    SetItemValue(data, kAllPagesItem, usRecord.allPages);

    DialogItem(data, 1)->clickProc = ProcedureID(OKProc);
    DialogItem(data, kShowItem)->clickProc = ProcedureID(ShowClick);
    DialogItem(data, kPlaceItem)->drawProc = ProcedureID(DrawUserLocation);
    DialogItem(data, kPlaceItem)->clickProc = ProcedureID(PlaceClick);
    DialogItem(data, kPreviewItem)->drawProc = ProcedureID(DrawUserDate);
    DialogItem(data, kDateStyleItem)->clickProc = ProcedureID(StylePopupClick);
    DialogItem(data, kTimeStyleItem)->clickProc = ProcedureID(StylePopupClick);
    DialogItem(data, kTextItem)->clickProc = ProcedureID(SetTxtInfo);
    DialogItem(data, kNamesItem)->clickProc = ProcedureID(PreviewChangeClick);
    DialogItem(data, kNumberItem)->clickProc = ProcedureID(PreviewChangeClick);
    DialogItem(data, kNumberBefore)->clickProc = ProcedureID(NumberPlaceClick);
    DialogItem(data, kNumberAfter)->clickProc = ProcedureID(NumberPlaceClick);
    // Comes after the values are set, so the items start out enabled or disabled to match the
    // switch.
    EnableShownItems(data, usRecord.show != 0);
}

// On OK: the dialog's choices into the working record, then into the document.
void ReadUserSignatureData(DialogDataHandle data, DocWindow window)
{
    usRecord.show = ItemValue(data, kShowItem) ? 1 : 0;
    usRecord.position = lastLocation;
    // Gives 0, 1 or 2; choice 3 has no button and is not written from here.
    usRecord.dateChoice = ItemValue(data, kDateStored) ? 1 : ItemValue(data, kDateKept) ? 2 : 0;
    uint32_t now = 0;
    GetDateTime(&now);
    // The stored date becomes the moment of OK, whichever date choice was made.
    usRecord.date = int32_t(now);
    usRecord.dateFormat = int16_t(uint16_t(StyleByte(data)) << 8);
    usRecord.showNames = ItemValue(data, kNamesItem) ? 1 : 0;
    usRecord.allPages = ItemValue(data, kAllPagesItem) ? 1 : 0;
    usRecord.showNumber = ItemValue(data, kNumberItem) ? 1 : 0;
    usRecord.numberAfter = ItemValue(data, kNumberAfter) ? 1 : 0;
    std::memcpy(usRecord.text, &usTE, sizeof usRecord.text);
    // Windows of other kinds leave the document alone, though usRecord keeps the choices.
    if (!IsDataWindow(window) && !DrawOrBackwindow(window))
        return;
    Handle notebook = NotebookOf(window);
    CopyUserSignatureToPrintHeader(&usRecord, NotebookHeader(notebook)->printHeader);
    // The switch is kept in two places: the record has a position bit only while the header shows,
    // and the notebook's flag must agree, because Shown tests both.
    SetShouldShowHeaderFooter(window, usRecord.show != 0);
}

void DeleteUserSignatureDialog()
{
    RemoveUserItemMenu(kDateMenu);
    RemoveUserItemMenu(kTimeMenu);
    frontSheet = 0;
}

}  // namespace

// Unpacks the record into the dialog's working form. An invalid or short record leaves out as it
// was.
void CopyPrintHeaderInfoToUserSignature(Handle header, UserSignatureRec* out)
{
    if (!out || !header || !IsValidHdl(header) || GetHandleSize(header) < kPrintHeaderSize)
        return;
    const char* p = *header;
    uint32_t flags = 0;
    std::memcpy(&flags, p, 4);
    // A record written with the header off has no position bit. The position already in out then
    // stays, and the test below replaces it with 9 if it is not a usable place.
    for (int k = 0; k < 8; ++k)
        if (flags & (0x1000u << k)) {
            out->position = kPositions[k];
            break;
        }
    if (out->position < 1 || out->position > 9 || out->position == 5)
        out->position = 9;
    out->dateChoice = 0;
    // No break here, so with several bits set the highest choice wins.
    for (int16_t choice = 0; choice < 4; ++choice)
        if (flags & kDateChoiceBits[choice])
            out->dateChoice = choice;
    out->showNames = (flags & kNamesShown) ? 1 : 0;
    out->allPages = (flags & kOnFirstPage) ? 1 : 0;
    out->showNumber = (flags & kPageNumberShown) ? 1 : 0;
    out->numberAfter = (flags & kPageNumberAfter) ? 1 : 0;
    double date = 0;
    std::memcpy(&date, p + kDateOffset, 8);
    // The range is tested before the conversion, since converting a double outside it is
    // undefined; NaN fails the test and gives 0. A date of 3000000000 is held as -1294967296, and
    // the writer's cast to unsigned brings it back.
    out->date = date >= 0 && date <= 4294967295.0 ? int32_t(uint32_t(date)) : 0;
    std::memcpy(out->text, p + kTextOffset, sizeof out->text);
    uint16_t format = 0;
    std::memcpy(&format, p + kFormatOffset, 2);
    out->dateFormat = int16_t(format);
}

void CopyUserSignatureToPrintHeader(const UserSignatureRec* in, Handle header)
{
    if (!in || !header || !IsValidHdl(header) || GetHandleSize(header) < kPrintHeaderSize)
        return;
    char* p = *header;
    // The flags are built from zero, so bits not set below are dropped. Shown at 9, number before
    // the text, first page, names and date choice 0 give 0x00180141, the same as the default
    // record.
    uint32_t flags = 0;
    // While the header is off no position is written. Position 5 is not in the table and would set
    // no bit either.
    if (in->show)
        for (int k = 0; k < 8; ++k)
            if (kPositions[k] == in->position)
                flags |= 0x1000u << k;
    // Hidden has bits of its own, 0x10 for the number and 0x400 for the names; the reading masks
    // do not cover them, so they read as off.
    flags |= in->showNumber ? 0x01u : 0x10u;
    flags |= in->numberAfter ? kPageNumberAfter : 0u;
    flags |= in->allPages ? kOnFirstPage : 0u;
    flags |= in->showNames ? 0x100u : 0x400u;
    // Exactly one date bit is set; the clamp keeps the index inside the table.
    flags |= kDateChoiceBits[std::clamp<int16_t>(in->dateChoice, 0, 3)];
    std::memcpy(p, &flags, 4);
    p[4] = char(0x40);   // the date value: a number, justified 0x24
    p[5] = char(0x24);
    // Goes through unsigned first: the field is signed, and a date above 2147483647 would
    // otherwise be stored as a negative number.
    const double date = double(uint32_t(in->date));
    std::memcpy(p + kDateOffset, &date, 8);
    const uint16_t format = uint16_t(in->dateFormat);
    std::memcpy(p + kFormatOffset, &format, 2);
    std::memcpy(p + kTextOffset, in->text, sizeof in->text);
}

// Changes just this one bit of the notebook's page options, which hold other flags too. Without a
// notebook nothing happens.
void SetShouldShowHeaderFooter(DocWindow window, Boolean on)
{
    const Handle notebook = NotebookOf(window);
    if (NoteBookRec* nb = notebook ? NotebookHeader(notebook) : nullptr) {
        if (on)
            nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions | kNotebookShowsHeaderFooter);
        else
            nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions & ~kNotebookShowsHeaderFooter);
    }
}

Boolean UserSignatureDialog(DocWindow window)
{
    const Handle notebook = NotebookOf(window);
    NoteBookRec* nb = notebook ? NotebookHeader(notebook) : nullptr;
    if (!nb)
        return false;
    // Tested before anything is opened, because filling in the dialog and storing its choices both
    // use this record.
    if (!IsValidHdl(nb->printHeader) || GetHandleSize(nb->printHeader) < kPrintHeaderSize)
        return false;
    GrafPtr saved = nullptr;
    // The current port is saved before the dialog is made and set again on both ways out, so the
    // caller goes on drawing where it was.
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kHeaderDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return false;
    }
    DialogDataHandle data = GetDialogData(dialog);
    // Filled in before it is shown, so the items have their values and draw procedures at the
    // first update.
    InitUserSignatureDialog(data, window);
    ShowADialog(dialog);
    RunDialog(dialog);
    // Read while the dialog still exists, since the item values are needed too; CloseADialog comes
    // last. Any end item but 1 leaves the document unchanged.
    const bool confirmed = (**data).endItem == 1;
    if (confirmed) {
        ReadUserSignatureData(data, window);
        SetDirty(1);
    }
    DeleteUserSignatureDialog();
    CloseADialog(dialog);
    SetPort(saved);
    return confirmed;
}

// Answers from the notebook's flag alone; unlike Shown, it does not ask whether the record has a
// position.
Boolean ShouldShowHeaderFooter(DocWindow window)
{
    const Handle notebook = NotebookOf(window);
    return notebook && (NotebookHeader(notebook)->pageSetup.pageOptions & kNotebookShowsHeaderFooter) ? true : false;
}

// Returns 1 to 9, never 5, or -1 when the pages carry nothing.
int16_t GetHeaderFooterLocation(DocWindow window)
{
    HeaderFooter h;
    return Shown(window, &h) ? h.position : int16_t(-1);
}

// The text size plus 5, the gap that DrawUserSignature leaves at the top: 12 point text needs 17.
// It is 0 when nothing is shown.
int16_t GetHeaderFooterHeight(DocWindow window)
{
    HeaderFooter h;
    return Shown(window, &h) ? int16_t(h.size + 5) : int16_t(0);
}

void DrawUserSignature(DocWindow window, const Rect* page, int16_t, int16_t pageNumber, Boolean firstPage,
                       const void* sheet)
{
    HeaderFooter h;
    // The first page is skipped unless the record has its 0x40 bit; nothing in the port has been
    // changed by then.
    if (!page || !Shown(window, &h) || (firstPage && !(h.flags & kOnFirstPage)))
        return;
    // A null sheet gives a text with the document title but no sheet name.
    const auto* name = sheet ? static_cast<const SheetRec*>(sheet)->name : nullptr;
    const std::string text = ComposedText(NotebookOf(window), h, pageNumber, name);
    Str255 pascal{};
    pascal[0] = uint8_t(text.size());
    std::memcpy(pascal + 1, text.data(), text.size());

    TextFont(h.font);
    TextSize(h.size);
    TextFace(h.style);
    SetForeColor(h.color, 1.0f, 1.0f, nullptr);
    FontInfo info{};
    // The font, size and style must be set before this, as the metrics and the width below are
    // those of the port's current font.
    GetFontInfo(&info);
    const int16_t lineHeight = int16_t(info.ascent + info.descent + info.leading);
    const int16_t width = UTF8StringWidth(pascal);
    // Position 8, for example, gives row 2 and column 1: the bottom edge, in the middle.
    const int16_t row = int16_t((h.position - 1) / 3), column = int16_t((h.position - 1) % 3);
    Rect box{};
    if (row == 0) {
        box.top = int16_t(page->top + 5);
    } else if (row == 1) {
        box.top = int16_t(page->top + (page->bottom - page->top - lineHeight) / 2);
    } else {
        box.top = int16_t(page->bottom - lineHeight);
    }
    box.bottom = int16_t(box.top + lineHeight);
    // On a page from 0 to 576, text 100 wide starts at 238 in the middle column. In the right
    // column it starts at 466 and ends at 566, since a tenth of its width is kept free at the
    // edge.
    if (column == 0)
        box.left = page->left;
    else if (column == 1)
        box.left = int16_t((page->left + page->right) / 2 - width / 2);
    else
        box.left = int16_t(page->right - width - width / 10);
    box.right = int16_t(box.left + width);
    // One pixel more on each side gives the text a little room when it is drawn.
    InsetRect(&box, -1, 0);
    DrawUTF8PStringInQDRect(pascal, &box, 0, 0, false, nullptr);

    static constexpr RGBColor kBlack = {0, 0, 0};
    // The port goes back to its plain state, so the page content drawn next does not take on the
    // header's font or colour.
    TextMode(srcOr);
    TextFont(0);
    TextSize(0);
    TextFace(0);
    RGBForeColor(&kBlack);
}

int16_t InitDefaultPrintHeader(Handle header)
{
    if (!IsValidHdl(header) || GetHandleSize(header) < kPrintHeaderSize)
        return 0;
    // Made of 0x100000 for the date of printing, 0x80000 for position 9, 0x100 for the names, 0x40
    // for the first page and 0x01 for the number.
    constexpr uint32_t kDefaultFlags = 0x00180141;   // number before the text, first page too, names, at 9
    constexpr uint16_t kDefaultDateFormat = 0xEE00;  // date style 14, time style 0x60
    uint32_t now = 0;
    GetDateTime(&now);
    const double date = double(now);
    GraphicElement graphic{};
    TextElement text{};
    // Fills both records, though only the text is used; its size and alignment are then replaced.
    // Alignment 2 must agree with position 9 in the flags.
    InitDefaults(&graphic, &text);
    text.size = 12;
    text.alignment = 2;   // the right column
    // Taken after the calls above, because a handle's block can move during them and leave an
    // earlier pointer stale.
    char* p = *header;
    std::memcpy(p, &kDefaultFlags, 4);
    p[4] = char(0x40);    // the value's flag byte: a number
    p[5] = char(0x24);    // its justification
    std::memcpy(p + kDateOffset, &date, 8);
    std::memcpy(p + kFormatOffset, &kDefaultDateFormat, 2);
    std::memcpy(p + kTextOffset, &text, sizeof text);
    return 0;
}

void ConcatFileNDate(DocWindow window, std::string* text, ConstStr255Param name)
{
    // For callers that have a window and not its notebook. The name and title go in front of
    // whatever the text already holds.
    if (text)
        PrefixNameAndTitle(NotebookOf(window), text, name);
}

void ConcatPageNum(int16_t pageNumber, std::string* text, Boolean after)
{
    if (!text)
        return;
    const std::string number = std::to_string(pageNumber);
    *text = after ? *text + "   " + number : number + "   " + *text;
    // The cut is made at the end of the text, so with a long text a number placed after it can be
    // lost, while one placed before it stays.
    CutTo255(text);
}
