// CellEntry.cpp - typing into a data sheet: storing the edit field's text in the current cell and showing
// the current cell in the field; justification and formats of the selected cells.
#include "document/notebook/CellEntry.h"

#include "chart/engine/Dirt.h"
#include "chart/objects/ChartUpdate.h"
#include "core/DateScan.h"
#include "core/LocaleFormatter.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/Alerts.h"
#include "framework/NumberText.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"

#include <cstring>

namespace {

constexpr int16_t kNoMemoryMessage = 7;     // alert message: not enough memory
constexpr CFIndex kEditBufferSize = 2048;   // bytes and characters the field's text is cut to

struct KindFormat {
    int16_t kind;
    CellFormat initial;   // SetInitialFormat
    CellFormat display;   // GetDisplayFormat
    bool date;
};

// The two formats differ on purpose. Scientific and percent start a cell off with a format of
// their own but display with 0, like a plain number, while the date and time kinds use the same
// code for both. Kind 0, which stands for text, has no row.
constexpr KindFormat kKinds[] = {
    {kScanNumber, 0x0000, 0x0000, false},   {kScanDecimal, 0x0000, 0x0000, false},
    {kScanScientific, 0x0302, 0x0000, false}, {kScanPercent, 0x0200, 0x0000, false},
    {kScanDate, 0x8100, 0x8100, true},       {kScanTime, 0xA000, 0xA000, true},
    {kScanDateTime, 0xA100, 0xA100, true},
};

const KindFormat* FindKind(int16_t kind)
{
    for (const KindFormat& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// 0 when the window is null, has no state or holds no field; the callers take that as nothing to
// do.
ControlRef EditField(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? (**state).cellEditor : 0;
}

// The field's text with NUL characters, then white space, trimmed from both ends; null when it has none.
CFMutableStringRef TrimmedFieldText(ControlRef field)
{
    CFStringRef text = nullptr;
    // A field that can't be read counts as empty. Either way text is now a reference owned here,
    // so the one CFRelease below fits both paths.
    if (GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text, nullptr) != noErr ||
        !text)
        text = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    CFMutableStringRef trimmed = CFStringCreateMutableCopy(nullptr, kEditBufferSize, text);
    CFRelease(text);
    // An empty field has already become an empty string, so null here means the copy failed;
    // MoveEditToCell reports it as out of memory.
    if (!trimmed)
        return nullptr;
    const UniChar nul = 0;
    // Built from a counted character because a C string would end at the NUL and give an empty
    // string. NULs go before white space so that a blank in front of a trailing NUL is exposed to
    // the second trim.
    CFStringRef nulString = CFStringCreateWithCharacters(nullptr, &nul, 1);
    CFStringTrim(trimmed, nulString);
    CFRelease(nulString);
    CFStringTrimWhitespace(trimmed);
    return trimmed;
}

}   // namespace

// Chooses between the format the value already carries and the kind's initial one. On entry the
// flags must still be those of the old cell, since they tell whether it was a date. A kind without
// a table row leaves the value untouched.
void SetInitialFormat(CellValueRec* value, int16_t kind)
{
    const KindFormat* k = FindKind(kind);
    if (!k)
        return;
    const uint8_t flags = uint8_t(kCellNumber | (k->date ? kCellDate : 0));
    // Read before the flags are replaced at the end.
    const bool wasDate = value->flags & kCellDate;
    CellFormat format = CellFormat(value->n.format);
    // A format survives a new value of the same sort: 5 typed over a cell with format 0x0200 keeps
    // 0x0200. Typed over a date cell it gets 0x0000, the initial format of kScanNumber.
    if (format == 0 || wasDate != k->date) {
        // A date typed into a cell that was not a date still keeps the cell's format if that is a
        // date format, as when an empty cell was formatted for dates beforehand.
        if (!k->date || !(format & kFormatDateBit))
            format = k->initial;
    }
    value->n.format = int16_t(format);
    // Assigned, not merged, so a number typed over a date loses kCellDate.
    value->flags = uint8_t(flags | kCellFormatted);
}

CellFormat GetDisplayFormat(int16_t kind)
{
    const KindFormat* k = FindKind(kind);
    return k ? k->display : 0;
}

// Works in three stages: the field's text is read and classified, a value is built that takes over
// the old cell's format where it fits, and the value is stored with an undo record. The pending
// flag is cleared only after a successful store, so refused text still counts as unsaved typing.
int16_t MoveEditToCell(DocWindow window)
{
    ControlRef field = EditField(window);
    if (!field)
        return 0;
    CFMutableStringRef text = TrimmedFieldText(field);
    if (!text) {
        OKAlert(kNoMemoryMessage);
        return kEntryStoreFailed;
    }
    double scanned = 0;
    int16_t kind = 0;
    CellFormat scannedFormat = 0;
    CFLocaleRef locale = CFLocaleCopyCurrent();
    // The date scan goes first, so text that both scanners accept becomes a date. When both refuse
    // it, kind is forced to 0, which means text below.
    if (!FindDateInString(text, locale, &scanned, &kind, &scannedFormat) &&
        !FindNumberInString(text, locale, &scanned, &kind, &scannedFormat))
        kind = 0;
    CFRelease(locale);
    // The label column names its rows: a word there ("Jan", "Monday") stays the text typed, while a date
    // written with digits is still a date (a column of dates labels a chart's categories as dates).
    if (kind >= kScanDate && kind <= kScanDateTime) {
        const SheetRec* sheet = WindowSheet(window);
        if (sheet && sheet->currentCell.column == 0 && !SomeDigits(text))
            kind = 0;
    }
    UInt8 bytes[kEditBufferSize];
    CFIndex length = 0;
    CFStringGetBytes(text, CFRangeMake(0, CFStringGetLength(text)), kCFStringEncodingUTF8, '?', false, bytes,
                     kEditBufferSize, &length);
    CFRelease(text);
    // The limit counts UTF-8 bytes and applies to numbers as well as text: 128 two-byte letters
    // make 256 bytes and are refused. It also bounds the memcpy into value.text below.
    if (length > kCellTextMax)
        return kEntryTooLong;

    SheetRec* sheet = WindowSheet(window);
    if (!sheet || !IsValidHdl(sheet->content))
        return 0;
    // Position, id and block are copied out here and the sheet is looked up again at the end, so
    // its pointer need not stay valid across the calls between.
    const CellPos cell = sheet->currentCell;
    const int16_t sheetId = sheet->id;
    Handle block = sheet->content;

    CellValueRec value{};
    // An empty field skips this block and stores a value without flags, which empties the cell.
    if (length > 0) {
        CellValueRec old{};
        CellFormat keptFormat = 0;
        int32_t keptExtra = 0;
        // The format fields are taken only when the flags say they mean something; a plain text
        // cell passes on no format.
        if (CellGet(block, &old, cell.row, cell.column) == noErr &&
            (old.flags & (kCellNumber | kCellDate | kCellFormatted))) {
            keptFormat = CellFormat(old.n.format);
            keptExtra = old.n.formatExtra;
        }
        if (kind >= kScanNumber) {
            // The old flags are only input for SetInitialFormat, which compares them with the new
            // kind and then replaces them.
            value.flags = old.flags & (kCellNumber | kCellDate | kCellFormatted);
            value.n.number = scanned;
            value.n.format = int16_t(keptFormat);
            value.n.formatExtra = keptExtra;
            SetInitialFormat(&value, kind);
        } else {
            std::memcpy(value.text, bytes, size_t(length));
            value.flags = kCellText;
        }
    }
    const CellRect one = {cell.row, cell.column, cell.row, cell.column};
    bool undoSaved = false;
    // The block grows before the undo record is made, so failing to grow leaves no record behind.
    // The record in turn must come before CellFFSet, while the old cell can still be read. If no
    // record can be made, the typing is stored all the same, without undo.
    OSErr err = CellExpandSize(block, cell.row, cell.column);
    if (err == noErr) {
        undoSaved = SaveRectUndo(window, &one, kUndoTyping);
        err = CellFFSet(block, &value, cell.row, cell.column);
    }
    if (err != noErr) {
        // Nothing changed: the record saved for the change is dropped, so Undo cannot "undo" it.
        if (undoSaved)
            CommitUndo(window);
        OKAlert(kNoMemoryMessage);
        return kEntryStoreFailed;
    }
    if (SheetRec* again = WindowSheet(window))
        again->flags &= ~kSheetFlagPendingEdit;
    // Only the typed column is reported, and it must be reported before the recalculation that
    // follows.
    NewDirt(sheetId, cell.column, cell.column);
    DoAutoChartRecalc();
    return 0;
}

void MoveCellToEdit(DocWindow window)
{
    SheetRec* sheet = WindowSheet(window);
    if (!sheet)
        return;
    // Cleared even when the window has no edit field: whatever was typed and not stored is given
    // up here.
    sheet->flags &= ~kSheetFlagPendingEdit;
    CellValueRec value{};
    if (!IsValidHdl(sheet->content) ||
        CellGet(sheet->content, &value, sheet->currentCell.row, sheet->currentCell.column) != noErr)
        value = CellValueRec{};
    ControlRef field = EditField(window);
    if (!field)
        return;
    CFStringRef text = nullptr;
    if (value.flags & (kCellNumber | kCellDate)) {
        // FormatNumber works on a copy, and the kind of the text it produces selects the editing
        // format. The field's text is then made from the untouched number in value, not from the
        // formatted text, so rounding in the cell's format does not reach the field.
        CellValueRec shown = value;
        FormatNumber(&shown);
        const CellFormat display = GetDisplayFormat(StrData(shown.text));
        CFLocaleRef locale = CFLocaleCopyCurrent();
        // Either sign of a date is enough: the cell's own flag, or a display format with the date
        // bit.
        text = (value.flags & kCellDate) || (display & kFormatDateBit)
                   ? CreateStringForDateTime(value.n.number, locale, display)
                   : CreateStringForNumber(value.n.number, locale, display, FormatExtra(value.n.formatExtra));
        CFRelease(locale);
    } else if (value.flags & kCellText) {
        text = CFStringCreateWithCString(nullptr, value.text, kCFStringEncodingUTF8);
    }
    if (text) {
        SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof text, &text);
        // The end only has to lie beyond any cell text, which is at most 255 bytes.
        const ControlEditTextSelectionRec all = {0, 10000};
        SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof all, &all);
        CFRelease(text);
    } else {
        // Reached for an empty cell, and also when no string could be made; the field must not go
        // on showing the previous cell's text.
        SetControlData(field, kControlEditTextPart, kControlEditTextTextTag, 0, "");
    }
}

int16_t ChangeCellJust(DocWindow window, int16_t justification)
{
    SheetRec* sheet = WindowSheet(window);
    if (!sheet || !IsValidHdl(sheet->content))
        return 1;
    const CellRect sel = sheet->selection;
    Handle block = sheet->content;
    CellValueRec value{};
    value.flags = kCellJustSet;
    // Bits outside the mask are dropped: with the low three bits kept, 9 is stored as 1.
    value.justification = uint8_t(justification & kCellJustMask);
    for (int16_t row = sel.top; row <= sel.bottom; ++row)
        for (int16_t column = sel.left; column <= sel.right; ++column)
            CellSet(block, &value, row, column);
    return 1;
}

int16_t ChangeCellFormat(DocWindow window, CellFormat format, int32_t extra)
{
    SheetRec* sheet = WindowSheet(window);
    if (!sheet || !IsValidHdl(sheet->content))
        return 1;
    const CellRect sel = sheet->selection;
    Handle block = sheet->content;
    const int32_t size = CellGetSize(block);
    // The size packs the rows in the low word and the columns in the high one. With 0x00050014, a
    // selection reaching row 20 and column 5 fits, while row 21 makes the block grow. Growing
    // comes first, so an error returns before any cell is changed.
    if (sel.bottom > int16_t(size & 0xFFFF) || sel.right > int16_t(size >> 16)) {
        const OSErr err = CellExpandSize(block, sel.bottom, sel.right);
        if (err != noErr)
            return err;
    }
    CellValueRec value{};
    value.flags = kCellFormatted;
    value.n.format = int16_t(format);
    value.n.formatExtra = extra;
    for (int16_t row = sel.top; row <= sel.bottom; ++row)
        for (int16_t column = sel.left; column <= sel.right; ++column)
            CellSetFormat(block, &value, row, column);
    return 1;
}

// Sets the flag that MoveEditToCell and MoveCellToEdit clear. The commit happens even without a
// sheet, and from then on the earlier cell change can no longer be undone.
void MakeEditDirty()
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (SheetRec* sheet = WindowSheet(window))
        sheet->flags |= kSheetFlagPendingEdit;
    CommitUndo(window);
}
