// FormulaDialog.cpp - the formula dialog (1222): the formula of one column of the current data sheet,
// written with the help of the column and function lists and the operator buttons, applied, stored in the
// calc list and evaluated into the column (see the header).
#include "formula/FormulaDialog.h"

#include "chart/engine/Dirt.h"
#include "core/DocList.h"
#include "core/KeywordTables.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "formula/CalcList.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "toolbox/intl/IntlTokenize.h"
#include "framework/InterfaceUtilities.h"
#include "framework/MultiLineText.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/Lister.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Runs the dialog in which the formula of one column is edited, applied and stored. FuncDialog
// fixes the target in targetSheetID and targetColumn, builds the sheet pop-up, attaches the click
// and draw procedures and returns g_commit once the dialog ends. The lists and operator buttons
// put their text in through InsertText, while OK, Calculate and the arrows go through
// CalcFormulaText, which compiles, evaluates and stores. SetUpEditText works the other way, from a
// token stream back to text. The procedures share the window, the dialog data and the last shown
// text as file state, which FuncDialog sets up before the dialog runs and clears after it.
constexpr int16_t kFormulaDialog = 1222;
constexpr int16_t kSheetMenu = 63;
constexpr int16_t kFunctionStrings = 2092;   // pairs: the text inserted, its description
constexpr int16_t kTitleStrings = 2102;
constexpr int16_t kUndoWordings = 1000;    // 1: the Undo item while the dialog runs
// Columns are numbered from 0, so the target lies in 0 to 254, while the rows of the column list
// count from 1: row 1 is column 0 and row 255 is column 254.
constexpr int16_t kColumns = 255;
constexpr int16_t kLastColumnForward = 254;  // the next-column arrow stops here
enum : int16_t {
    kItemOK = 1,
    kItemCancel = 2,
    kItemMessage = 3,
    kItemFormula = 4,
    kItemColumns = 5,
    kItemSheets = 6,
    kItemFunctions = 9,
    kItemCalculate = 10,
    kItemPrevious = 11,
    kItemNext = 12,
    kItemTitle = 17,
    kItemFirstInsert = 21,
};

int16_t targetSheetIndex = 0;
// Set by insertions and by Calculate. Typing does not set it; CalcFormulaText finds typed changes
// by comparing the field with shownText.
bool editIsDirty = false;
// Becomes 1 when OK has applied the formula without an error; Cancel and the opening of the dialog
// set it to 0.
int16_t g_commit = 0;
WindowRef theWindow = 0;
DialogDataHandle dialogHandle;
std::string shownText;   // the formula as last shown: a text typed back to it is unchanged

ControlRef FormulaField()
{
    const DialogItemRec* item = DialogItem(dialogHandle, kItemFormula);
    return item ? item->control : ControlRef();
}

// The field's whole text as UTF-8.
std::string FieldText()
{
    std::string text;
    CFStringRef s = nullptr;
    if (mUPGetCFStringText(FormulaField(), &s) == noErr && s) {
        const CFIndex length = CFStringGetLength(s);
        // CFStringGetLength counts UTF-16 units, and one unit never needs more than 4 bytes of
        // UTF-8. Ten units get 41 bytes, the last one for the terminator.
        std::string bytes(size_t(length) * 4 + 1, '\0');
        if (CFStringGetCString(s, bytes.data(), CFIndex(bytes.size()), kCFStringEncodingUTF8))
            text = bytes.c_str();
        CFRelease(s);
    }
    return text;
}

void SetFieldText(const std::string& utf8)
{
    const ControlRef field = FormulaField();
    if (!field)
        return;
    // mUPSetCFStringText replaces the selection, so selecting everything first turns it into a
    // replacement of the whole text. InsertText uses the same call on the selection as it stands.
    mUPSelectAll(field);
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8.data()), CFIndex(utf8.size()),
                                            kCFStringEncodingUTF8, false);
    // Bytes that are not valid UTF-8 give no string, and the field then keeps the text it had.
    if (s) {
        mUPSetCFStringText(field, s);
        CFRelease(s);
    }
    Draw1Control(field);
}

// Text put at the field's selection (UTF-8).
void InsertText(const std::string& utf8)
{
    const ControlRef field = FormulaField();
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8.data()), CFIndex(utf8.size()),
                                            kCFStringEncodingUTF8, false);
    if (!field || !s)
        return;
    // The typing that follows an insertion goes on in the formula, whatever was clicked to insert.
    ControlRef focus = 0;
    if (GetKeyboardFocus(theWindow, &focus) != noErr || focus != field)
        SetKeyboardFocus(theWindow, field, kmUPFocusPart);
    mUPSetCFStringText(field, s);
    CFRelease(s);
    editIsDirty = true;
    Draw1Control(field);
}

void SetMessage(const unsigned char* text)
{
    SetNewText(dialogHandle, kItemMessage, text, 0);
    if (const DialogItemRec* item = DialogItem(dialogHandle, kItemMessage))
        InvalWindowRect(theWindow, &item->rect);
}

bool Listed(const SheetRec* sheet) { return sheet && !(sheet->flags & kSheetFlagsNotData); }

// The listed sheet at 1-based position n of the sheet pop-up; null when there is none.
const SheetRec* ListedSheet(int16_t n)
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* header = NotebookHeader(notebook);
    // i walks the notebook and k counts the sheets that pass Listed, so the two drift apart after
    // a sheet that is left out. With a data sheet, another kind and a data sheet, n = 2 returns
    // the one at i = 2. An n below 1 matches nothing and gives null.
    for (int16_t i = 0, k = 0; header && i < header->sheetCount; ++i) {
        const SheetRec* sheet = NotebookSheetAt(notebook, i);
        if (Listed(sheet) && ++k == n)
            return sheet;
    }
    return nullptr;
}

void SetTitle()
{
    Str255 title{};
    QVGetIndString(title, kTitleStrings, 2);
    char label[256] = {};
    GetColumnLabel(targetColumn, label);
    std::string text(reinterpret_cast<const char*>(title + 1), title[0]);
    text += " ";
    text += label;
    Str255 out{};
    out[0] = uint8_t(std::min<size_t>(text.size(), 127));
    std::memcpy(out + 1, text.data(), out[0]);
    SetNewText(dialogHandle, kItemTitle, out, 0);
    if (const DialogItemRec* item = DialogItem(dialogHandle, kItemTitle))
        InvalWindowRect(theWindow, &item->rect);
}

void RedrawDocument()
{
    // Invalidates the whole document window, so that the values an evaluation wrote into the
    // column appear at its next update.
    const DocWindow window = GetCurrentDocumentWindow();
    Rect all{};
    if (window && GetWindowPortBounds(WindowRef(window), &all))
        InvalWindowRect(WindowRef(window), &all);
}

int16_t FunctionCount()
{
    Handle list = GetResource(FOUR_CHAR_CODE("STR#"), kFunctionStrings);
    if (!list || GetHandleSize(list) < 2)
        return 0;
    // A STR# resource starts with the number of its strings as a big-endian 16-bit word. Two
    // strings make one row, so a count of 80 gives 40 rows.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*list);
    return int16_t(((bytes[0] << 8) | bytes[1]) / 2);
}

std::string FunctionString(int16_t index)
{
    Str255 s{};
    QVGetIndString(s, kFunctionStrings, index);
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// ---- Item procedures ----

int16_t OKClick(DialogDataHandle data, int16_t, ClickRec*)
{
    (**data).running = 1;   // the dialog stays until the formula is applied
    // A compile error (1) or a failed evaluation or store leaves running at 1, so the text stays
    // in the field for correction.
    if (CalcFormulaText(1) == 0) {
        g_commit = 1;
        (**data).endItem = kItemOK;
        (**data).running = 0;
    }
    return 1;
}

int16_t CancelClick(DialogDataHandle data, int16_t, ClickRec*)
{
    // What Calculate or an arrow has already applied is not taken back here; the 0 tells the
    // caller to restore its copies.
    g_commit = 0;
    (**data).endItem = kItemCancel;
    (**data).running = 0;
    return 1;
}

int16_t CalculateClick(DialogDataHandle, int16_t, ClickRec*)
{
    editIsDirty = true;   // applied even when unchanged
    CalcFormulaText(1);
    RedrawDocument();
    return 1;
}

int16_t StepClick(DialogDataHandle, int16_t item, ClickRec*)
{
    const bool forward = item == kItemNext;
    // Tested before anything is applied: at column 254 going forward, or 0 going back, the click
    // beeps and the formula stays unapplied.
    if (forward ? targetColumn >= kLastColumnForward : targetColumn <= 0) {
        SysBeep(5);
        return 1;
    }
    // CalcFormulaText writes to targetColumn, so the formula must be applied before the target
    // moves; otherwise it would land in the neighbouring column. A failure keeps the dialog on the
    // present column.
    if (CalcFormulaText(1) != 0)
        return 1;
    targetColumn = int16_t(targetColumn + (forward ? 1 : -1));
    // Loads the new column's stored formula and resets editIsDirty and shownText, so the next
    // comparison is made against this column's text.
    SetUpEditText(nullptr);
    SetTitle();
    RedrawDocument();
    return 1;
}

int16_t InsertClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    const DialogItemRec* rec = DialogItem(data, item);
    // The text inserted is the item's own, so one procedure serves all the operator buttons.
    if (rec)
        InsertText(ItemTextString(rec));
    return 1;
}

int16_t SheetPopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericPopupClick(data, item, click))
        return 1;
    // DrawColumnRow looks up the chosen sheet each time it draws a row, so setting the size and
    // redrawing is enough to show the other sheet's column titles.
    if (ListerHandle columns = ListerOf(data, kItemColumns)) {
        SetListerSize(columns, kColumns);
        DrawListerItems(columns);
    }
    if (const DialogItemRec* rec = DialogItem(data, item))
        InvalWindowRect(theWindow, &rec->rect);
    return 1;
}

int16_t DrawColumnRow(ListerHandle lister, int16_t row)
{
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    char label[256] = {};
    GetColumnLabel(int16_t(row - 1), label);
    std::string text = label;
    const DialogItemRec* sheets = DialogItem(dialogHandle, kItemSheets);
    const SheetRec* shown = ListedSheet(sheets ? int16_t(sheets->value) : 1);
    // The pop-up position skips sheets that are not listed, so the sheet's number in the notebook
    // is found again from its id. Without a sheet it is 0 and the row shows the bare label.
    const int16_t sheetNumber = shown ? int16_t(SheetToIndex(GetCurrentNoteBook(), shown->id) + 1) : 0;
    char title[256] = {};
    // Row 1, which is column 0, is drawn without a title.
    if (sheetNumber > 0 && row > 1 && ReturnALabel(sheetNumber, false, row - 1, title)) {
        char open[256] = {}, close[256] = {};
        CatUTF8TokenString(open, tokenLeftParen);
        CatUTF8TokenString(close, tokenRightParen);
        text = text + " " + open + " " + title + " " + close;
    }
    Str255 p{};
    p[0] = uint8_t(std::min<size_t>(text.size(), 255));
    std::memcpy(p + 1, text.data(), p[0]);
    DrawListerText(lister, p, row);
    TextFont(0);
    TextSize(0);
    return 1;
}

// A double click inserts a reference to the column: its label on the target sheet, else the sheet keyword
// and the sheet's name in quotes before it.
int16_t ClickColumnRow(ListerHandle lister, int16_t row)
{
    if (!lister || !((**lister).listFlags & kListerDoubleClick) || row < 1)
        return 1;
    char label[256] = {};
    GetColumnLabel(int16_t(row - 1), label);
    const DialogItemRec* sheets = DialogItem(dialogHandle, kItemSheets);
    const SheetRec* shown = ListedSheet(sheets ? int16_t(sheets->value) : 1);
    // A column of the target sheet needs no sheet name. The pop-up may show another sheet, and
    // then the reference has to name it.
    if (!shown || shown->id == targetSheetID) {
        InsertText(label);
        return 1;
    }
    char keyword[256] = {};
    constexpr int16_t kFormulaKeywords = 2091;   // the compiler's keyword table, read once it is needed
    if (!formulaKeyControl.strings)
        InitKeywords(&formulaKeyControl, kFormulaKeywords);
    if (KeyLoadCheck(&formulaKeyControl) == noErr)
        GetKeyString(&formulaKeyControl, keyword, 1);
    char colon[256] = {};
    CatUTF8TokenString(colon, tokenColon);
    const std::string name(reinterpret_cast<const char*>(shown->name + 1), std::min<uint8_t>(shown->name[0], 254));
    // For a sheet named Data 2 this gives the keyword, a blank, \"Data 2\" in quotes, the colon
    // token and the column label, with no blanks around the colon.
    InsertText(std::string(keyword) + " \"" + name + "\"" + colon + label);
    return 1;
}

int16_t DrawFunctionRow(ListerHandle lister, int16_t row)
{
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    Str255 s{};
    // String 2n - 1 is the text inserted by row n and string 2n its description: row 3 uses
    // strings 5 and 6.
    QVGetIndString(s, kFunctionStrings, int16_t(2 * row - 1));
    DrawListerText(lister, s, row);
    TextFont(0);
    TextSize(0);
    return 1;
}

// A click shows the function's description; a double click inserts the function, the caret between its
// parentheses.
int16_t ClickFunctionRow(ListerHandle lister, int16_t row)
{
    if (!lister || row < 1)
        return 1;
    Str255 description{};
    QVGetIndString(description, kFunctionStrings, int16_t(2 * row));
    SetMessage(description);
    if (!((**lister).listFlags & kListerDoubleClick))
        return 1;
    const std::string text = FunctionString(int16_t(2 * row - 1));
    if (text.empty() || text[0] == ' ')
        return 1;   // a heading row
    InsertText(text);
    int32_t start = 0, end = 0;
    const ControlRef field = FormulaField();
    // After an insertion the caret stands behind the new text. If sin() goes into an empty field
    // the caret is at 5 and moves to 4, in front of the closing parenthesis. A range selection or
    // a caret at 0 is left alone.
    if (mUPGetSelection(field, &start, &end) == noErr && start == end && start > 0)
        mUPSetSelection(field, start - 1, start - 1);
    return 1;
}

// The sheets of the pop-up as menu 63.
MenuRef BuildSheetMenu()
{
    RemoveAMenu(kSheetMenu);
    const MenuRef menu = NewMenu(MenuID(kSheetMenu), reinterpret_cast<ConstStr255Param>("\0"));
    if (!menu)
        return menu;
    // The items follow the order of ListedSheet, so an item's number can be handed to ListedSheet
    // to get its sheet.
    for (int16_t n = 1; const SheetRec* sheet = ListedSheet(n); ++n) {
        CFStringRef name = CFStringCreateWithBytes(nullptr, sheet->name + 1, sheet->name[0], kCFStringEncodingUTF8, false);
        // A name that is not valid UTF-8 gets a blank item instead of none; a skipped item would
        // shift the numbers of all sheets after it.
        if (!name)
            name = CFStringCreateWithCString(nullptr, " ", kCFStringEncodingUTF8);
        AppendMenuItemTextWithCFString(menu, name, 0, 0, nullptr);
        if (name)
            CFRelease(name);
    }
    // hierMenu puts the menu in the menu list for use by a pop-up without showing it in the menu
    // bar.
    InsertMenu(menu, hierMenu);
    return menu;
}

void SetUpLister(DialogDataHandle data, int16_t item, int16_t rows, ProcID draw, ProcID click)
{
    ListerHandle lister = ListerOf(data, item);
    if (!lister)
        return;
    (**lister).drawProc = draw;
    (**lister).clickProc = click;
    SetListerSize(lister, rows);
    // The first row is selected when there is one; an empty list gets no selection.
    if (rows > 0)
        SetListerHilite(lister, 1);
}

}  // namespace

int16_t SetUpEditText(Handle stream)
{
    editIsDirty = false;
    // Holds the stream when it is fetched here, and that one is disposed below. A stream passed in
    // remains the caller's.
    Handle owned;
    if (!stream) {
        owned = GetColumnFormula(targetSheetID, targetColumn);
        stream = owned;
    }
    std::string text;
    if (stream) {
        if (Handle t = ReconstructFormulaText(stream, nullptr, 0, 0)) {
            text.assign(*t, size_t(GetHandleSize(t)));
            // The text ends at the first zero byte, so a terminator counted in the handle's size
            // does not reach the field.
            const size_t end = text.find('\0');
            if (end != std::string::npos)
                text.resize(end);
            DisposeHandle(t);
        }
    }
    if (owned)
        DisposeHandle(owned);
    // The baseline for CalcFormulaText: a field that reads the same as this, with no insertion
    // since, is not compiled again.
    shownText = text;
    SetFieldText(text);
    if (hFormulaMessage) {
        const FormulaMessageRec* m = reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage);
        // The message record outlives the column it arose in, so its sheet and column must match
        // the target before the message item is touched.
        if (m->sheetID == targetSheetID && m->column == targetColumn)
            SetItemValue(dialogHandle, kItemMessage, 0);
    }
    return 0;
}

int16_t CalcFormulaText(int16_t store)
{
    const std::string text = FieldText();
    if (!editIsDirty && text == shownText)
        return 0;   // nothing changed
    // A field of blanks alone means no formula. With store the column's formula is removed;
    // without it nothing happens, and both count as success.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (store) {
            SetColumnFormula(targetSheetID, targetColumn, nullptr);
            editIsDirty = false;
            shownText.clear();
        }
        return 0;
    }
    // The text is always a formula: a modifier key held on OK changes nothing here.
    Handle stream = TokenizeFormulaText(text.data(), int32_t(text.size()), nullptr, 0);
    if (!stream) {
        if (hFormulaMessage)
            SetItemValue(dialogHandle, kItemMessage, 0);
        return 1;
    }
    OSErr status = ExecuteFormula(stream, nullptr, nullptr, targetSheetID, targetColumn);
    // Evaluation has already written the column at this point. A formula that fails there never
    // reaches the calc list, and with store 0 the stream is dropped after its values are in place.
    if (status != noErr || !store) {
        DisposeHandle(stream);
        return int16_t(status);
    }
    status = SetColumnFormula(targetSheetID, targetColumn, stream);
    DisposeHandle(stream);
    // The edit state is reset only after a successful store, so after a failure the next attempt
    // compiles the text again.
    if (status == noErr) {
        editIsDirty = false;
        shownText = text;
        NewDirt(targetSheetID, targetColumn, targetColumn);
    }
    return int16_t(status);
}

int16_t FuncDialog(int16_t, int16_t column)
{
    editIsDirty = false;
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* header = NotebookHeader(notebook);
    if (!header)
        return g_commit;
    targetSheetIndex = header->currentSheetIndex;
    targetSheetID = header->currentSheetId;
    // A column outside the sheet is moved to the nearest valid one: -1 becomes 0 and 300 becomes
    // 254.
    targetColumn = std::clamp<int16_t>(column, 0, kColumns - 1);
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    WindowRef window = 0;
    if (!GetADialog(kFormulaDialog, &window, 0) || !window) {
        SetPort(savedPort);
        return g_commit;
    }
    theWindow = window;
    dialogHandle = GetDialogData(window);
    g_commit = 0;

    const MenuRef sheets = BuildSheetMenu();
    // Stays 1, the first listed sheet, when the target sheet is not among the listed ones.
    int16_t position = 1;
    for (int16_t n = 1; const SheetRec* sheet = ListedSheet(n); ++n)
        if (sheet->id == targetSheetID)
            position = n;
    if (DialogItemRec* popup = DialogItem(dialogHandle, kItemSheets)) {
        if (popup->control && sheets)
            SetControlMaximum(popup->control, CountMenuItems(sheets));
        // SheetPopupClick calls GenericPopupClick itself and then refreshes the column list, which
        // the generic procedure alone would leave showing the former sheet.
        popup->clickProc = ProcedureID(SheetPopupClick);
    }
    SetItemValue(dialogHandle, kItemSheets, position);
    SetItemFlagEX(dialogHandle, kItemSheets, kItemFlagHidden, 3);

    const struct { int16_t item; ProcID proc; } procs[] = {
        {kItemOK, ProcedureID(OKClick)},           {kItemCancel, ProcedureID(CancelClick)},
        {kItemCalculate, ProcedureID(CalculateClick)}, {kItemPrevious, ProcedureID(StepClick)},
        {kItemNext, ProcedureID(StepClick)}};
    for (const auto& p : procs)
        if (DialogItemRec* item = DialogItem(dialogHandle, p.item))
            item->clickProc = p.proc;
    // Every item from kItemFirstInsert to the end of the dialog counts as an insert button, so an
    // item of another kind must be numbered below it.
    for (int16_t n = kItemFirstInsert; n <= (**dialogHandle).itemCount; ++n)
        if (DialogItemRec* item = DialogItem(dialogHandle, n))
            item->clickProc = ProcedureID(InsertClick);

    SetUpLister(dialogHandle, kItemColumns, kColumns, ProcedureID(DrawColumnRow), ProcedureID(ClickColumnRow));
    SetUpLister(dialogHandle, kItemFunctions, FunctionCount(), ProcedureID(DrawFunctionRow),
                ProcedureID(ClickFunctionRow));
    // String 2 describes the first function, matching the row that SetUpLister has just selected.
    Str255 first{};
    QVGetIndString(first, kFunctionStrings, 2);
    SetNewText(dialogHandle, kItemMessage, first, 0);

    if (const ControlRef field = FormulaField()) {
        mUPOpenControl(field);
        SetKeyboardFocus(window, field, kmUPFocusPart);
    }
    SetUpEditText(nullptr);
    SetTitle();
    ShowADialog(window);
    // While the dialog runs, Undo takes back typing in its formula field: the item reads plainly so.
    Str255 undo{};
    QVGetIndString(undo, kUndoWordings, 1);
    SetUndoItemText(reinterpret_cast<const char*>(undo + 1), undo[0]);
    RunDialog(window);

    // The field is looked up through dialogHandle, so it is closed while the window and its data
    // still exist.
    if (const ControlRef field = FormulaField())
        mUPCloseControl(field);
    CloseADialog(window);
    RemoveAMenu(kSheetMenu);
    theWindow = 0;
    dialogHandle = DialogDataHandle();
    SetPort(savedPort);
    return g_commit;
}
