// EditCommands.cpp - the Edit menu's forwarded commands, the save question and quitting.
#include "shell/EditCommands.h"

#include "UI_Sources/UIFile/AppFinder.h"
#include "UI_Sources/UIFile/NavServices.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/slides/Slides.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/dialogs/SetAllTextDialog.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/ClassMessages.h"
#include "framework/StringUtilities.h"
#include "framework/WindowEvents.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "shell/SaveCommands.h"
#include "shell/ChartMenus.h"
#include "shell/DrawMenus.h"
#include "shell/MenuBar.h"
#include "shell/WindowKinds.h"
#include "shell/ShellUtilities.h"
#include "text/FontPanel.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>

#include <cstring>
#include <string>

// Carries out the menu commands that act on the current document window. A check function answers
// whether its item is enabled and often refreshes its mark or text, and the matching Do function
// performs the command. Few of them know how a document changes: they look up the window's class
// procedure and send it a message. The text commands do this with an AttribChangeRec, whose mask
// names the values that count. Quitting walks the open documents, asks about saving each, and
// clears notDone once none of the questions has been cancelled.
Boolean notDone = true;

namespace {

constexpr uint32_t kShowFontsCommand = FOUR_CHAR_CODE("shfp");

constexpr int16_t kAnswerCancel = 0;
constexpr int16_t kAnswerSave = 1;

// Answers a null procedure when the window has no state, so callers test the result before they
// send a message through it. The helpers below that send without testing rely on their caller
// having done so.
ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).classProc : ProcPtr(0);
}

constexpr CharParameter kCheckMark = 18;

// The text style commands: the change they ask for and the style bit they stand for.
struct StyleCommand {
    uint32_t command;
    AttribChangeMask mask;
    // Zero for plain, superscript and subscript. StyleItemCheck reads zero as "no style bit set"
    // for plain and handles the two baseline commands by their mask before it looks at this field.
    uint8_t style;
};
// The style values are QuickDraw face bits, so they combine: a face of 3 is bold and italic
// together, and both items are marked.
constexpr StyleCommand kStyleCommands[] = {
    {FOUR_CHAR_CODE("TPLN"), kAttrTextPlain, 0},       {FOUR_CHAR_CODE("TBLD"), kAttrTextBold, 1},
    {FOUR_CHAR_CODE("TITC"), kAttrTextItalic, 2},      {FOUR_CHAR_CODE("TUNR"), kAttrTextUnderline, 4},
    {FOUR_CHAR_CODE("TCDN"), kAttrTextCondense, 0x20}, {FOUR_CHAR_CODE("TEXD"), kAttrTextExtend, 0x40},
    {FOUR_CHAR_CODE("TSUP"), kAttrTextSuperscript, 0}, {FOUR_CHAR_CODE("TSUB"), kAttrTextSubscript, 0},
};
const StyleCommand* FindStyle(uint32_t command)
{
    for (const StyleCommand& style : kStyleCommands)
        if (style.command == command)
            return &style;
    return nullptr;
}

// The alignment commands and the alignment bit each sets.
struct AlignCommand {
    uint32_t command;
    uint8_t alignment;
};
// AlignmentItemCheck sorts these values into groups: 0 is the default, 1, 2 and 4 are horizontal,
// 0x80 is justified, and everything else counts as vertical. A new value therefore lands in the
// vertical group unless it gets a case there. getAlignItem holds the same values by menu position.
constexpr AlignCommand kAlignCommands[] = {
    {FOUR_CHAR_CODE("TALD"), 0},    {FOUR_CHAR_CODE("TALL"), 1},    {FOUR_CHAR_CODE("TALC"), 2},
    {FOUR_CHAR_CODE("TALR"), 4},    {FOUR_CHAR_CODE("TALJ"), 0x80}, {FOUR_CHAR_CODE("TALT"), 8},
    {FOUR_CHAR_CODE("TALM"), 0x10}, {FOUR_CHAR_CODE("TALU"), 0x20}, {FOUR_CHAR_CODE("TALB"), 0x40},
};
const AlignCommand* FindAlignment(uint32_t command)
{
    for (const AlignCommand& align : kAlignCommands)
        if (align.command == command)
            return &align;
    return nullptr;
}

// The current document window's text attributes, asked of its class: false without a window or when the
// class does not answer.
bool CurrentTextAttributes(DocWindow* window, AttribChangeRec* change)
{
    *window = GetCurrentDocumentWindow();
    *change = AttribChangeRec{};
    // Both outputs are set before this test, so after a failure the record is all zeros and the
    // caller may still read it, as AlignmentItemCheck does.
    if (!*window || !ClassOf(*window))
        return false;
    change->window = *window;
    // The mask is set before the message goes out, because it tells the class that the text
    // attributes are wanted.
    change->mask = kAttrIsText;
    return QVSendMessage(ClassOf(*window), kMsgGetAttributes, *window, change) != 0;
}

// The first item with the command in menu (and its submenus), else in the whole menu bar: false when
// neither has one.
bool FindCommandItem(MenuRef menu, uint32_t command, MenuRef* found, MenuItemIndex* item)
{
    // A null menu already means the whole menu bar to the Menu Manager, so the second search runs
    // only when a particular menu was given and lacked the command.
    return GetIndMenuItemWithCommandID(menu, command, 1, found, item) == noErr ||
           (menu && GetIndMenuItemWithCommandID(0, command, 1, found, item) == noErr);
}

// Marks (or unmarks) the first item of the menu bar with the command.
void MarkCommand(MenuRef menu, uint32_t command, bool marked)
{
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (FindCommandItem(menu, command, &found, &item))
        SetItemMark(found, item, marked ? kCheckMark : CharParameter(noMark));
}

// Gives the first item of the menu bar with the command the text of string index of 'STR#' list (UTF-8);
// an empty string leaves the item as it is.
void SetCommandText(MenuRef menu, uint32_t command, int16_t list, int16_t index)
{
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (!FindCommandItem(menu, command, &found, &item))
        return;
    Str255 text{};
    QVGetIndString(text, list, index);
    // The first byte of a Pascal string is its length. A missing string leaves the cleared
    // buffer's zero there, and the item keeps its present text.
    if (text[0])
        SetMenuItemText(found, item, text);
}

// The text flag that hides a text element's or chart part's text.
constexpr uint8_t kTextFlagHidden = 0x02;

// Sends one text change to the current document window's class.
int16_t SendTextChange(DocWindow window, AttribChangeMask mask, const TextElement& values)
{
    // Expects a window with a class, which the callers have checked. The caller fills one field of
    // values and names it in mask; the other fields stay zero and must not be named. The result is
    // the class's own answer.
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    change.mask = kAttrIsText | mask;
    change.text = values;
    return QVSendMessage(ClassOf(window), kMsgSetAttributes, window, &change);
}

// Which alignments the current window takes: bit 0 horizontal, 1 justified, 2 vertical, 3 default.
enum : uint8_t { kAlignHorizontal = 1, kAlignJustified = 2, kAlignVertical = 4, kAlignDefault = 8 };
// Builds the answer as a sum of bits. The sorter, text and outline classes give 0, which disables
// every alignment item. With no chart selected, a drawing window gives 1 + 2 = 3; a table chart
// gives 1 + 2 + 4 = 7; another chart type, or a window that is not a drawing, gives 1 + 8 = 9.
uint8_t AlignmentsTaken(DocWindow window)
{
    const ProcPtr classProc = ClassOf(window);
    if (classProc == ProcPtr(ProcedureID(SorterClass)) || classProc == ProcPtr(ProcedureID(TXWindowClass)) ||
        classProc == ProcPtr(ProcedureID(OutlinerClass)))
        return 0;
    uint8_t taken = kAlignHorizontal;
    if (IsDrawWindow(window)) {
        // Runs before ChartID and ChartStuff are read, as in HideTextCheck, so keep it ahead of
        // them.
        ChartMenuCheck();
        // Both globals are tested, so a missing chart record also counts as type 0 instead of
        // being read through.
        const int16_t type = ChartID != 0 && ChartStuff ? ChartStuff->general.chartType : 0;
        if (type == 0 || type == kChartTypeOrg || type == kChartTypeBullet)   // 0: no chart selected
            return taken | kAlignJustified;
        if (type == kChartTypeTable2 || type == kChartTypeMatrixSingle)
            return taken | kAlignJustified | kAlignVertical;
    }
    return taken | kAlignDefault;
}

}  // namespace

int16_t GenericMenuDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    // The menu message takes the address of the bare command, while the check message below takes
    // a block of window and command. A class handler has to read each in its own form.
    return QVSendMessage(ClassOf(window), kMsgMenuCommand, window, &command);
}

int16_t GenericMenuCheck(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    // The order of the fields is part of the message: the class receives only the block's address
    // and must read the window first, then the command.
    struct {
        DocWindow window;
        uint32_t command;
    } block{window, command};
    return QVSendMessage(ClassOf(window), kMsgCheckMenu, window, &block);
}

// From here to DuplicateDo each pair passes its command on unchanged, and the window's class tells
// the commands apart. Without a window or a class the check gives 0, which disables the item, and
// the action does nothing.
int16_t CutItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t CutItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t CopyItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t CopyItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t PasteItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t PasteItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t PasteDelimitedItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t PasteDelimitedItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t ClearItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t ClearItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t SelectAllItemCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t SelectAllItemDo(uint32_t command) { return GenericMenuDo(command); }
int16_t DuplicateCheck(MenuRef, uint32_t command) { return GenericMenuCheck(command); }
int16_t DuplicateDo(uint32_t command) { return GenericMenuDo(command); }

// True means the caller may go on: nothing to save, saved, or the user chose not to save. False
// means cancelled, or that the save itself reported 0, so a failed save also stops a quit.
Boolean RequestSaving(Boolean quitting)
{
    if (!GetCurrentDocumentWindow() || !CheckIfDirty())
        return true;
    Str255 title{};
    // The size is tested before the copy so that a short or absent notebook leaves the title
    // empty. The title is copied into a local buffer because a handle's block can move during
    // later calls.
    if (Handle notebook = GetCurrentNoteBook(); notebook && GetHandleSize(notebook) >= Size(sizeof(NoteBookRec)))
        std::memcpy(title, reinterpret_cast<const NoteBookRec*>(*notebook)->title, sizeof title);
    FixWindowTitle(title);
    // Turns the Pascal string into a C++ string: title[0] is the length and the characters start
    // at title + 1.
    const std::string name(reinterpret_cast<const char*>(title + 1), title[0]);
    switch (NSAskSave(name.c_str(), quitting ? 1 : 0)) {
    case kAnswerCancel:
        return false;
    case kAnswerSave:
        return SaveItemDo(kSaveCommand) != 0;
    default:
        return true;
    }
}

// Asks about every document before anything is shut down. If the second of three documents is
// cancelled, the first may already be saved, but the movies, the preferences and notDone are
// untouched and the program keeps running.
Boolean QuitItemDo()
{
    ClipToScrap(1);
    // Remembers the current document, since the loop changes it. Both ways out of the loop must
    // call PopDoc, or the user is left in a different document.
    PushDoc();
    for (int16_t index = NextDocIndex(-1); index >= 0; index = NextDocIndex(index)) {
        // RequestSaving looks at the current document only, so each one has to be made current
        // before it is asked about.
        SwitchToDoc(index);
        if (!RequestSaving(true)) {
            PopDoc();
            return false;
        }
    }
    PopDoc();
    DeactivateAllMovies();
    SavePrefsFile();
    notDone = false;
    return true;
}

int16_t InsertEquationItemCheck(MenuRef, uint32_t command)
{
    return DrawOrBackwindow(GetCurrentDocumentWindow()) ? GenericMenuCheck(command) : 0;
}

// The creator code that last launched successfully, or 0 before the first success. It is tried
// first next time and is not cleared when it fails; the full list is then tried and may replace
// it.
OSType MathTypeRunning = 0;

int16_t InsertEquationDo(uint32_t)
{
    static constexpr OSType kMathTypeCreators[] = {FOUR_CHAR_CODE("MTHU"), FOUR_CHAR_CODE("QVEE"),
                                                   FOUR_CHAR_CODE("MSMT")};
    constexpr uint32_t kLaunchFlags = 0x4800;
    Str255 name{};
    // The copied string belongs to this function and is released after conversion. If there is no
    // string, name stays empty and the launch is still tried.
    if (CFStringRef text = CFCopyLocalizedString(CFSTR("Equation Editor"), nullptr)) {
        CFStringGetPascalString(text, name, sizeof name, kCFStringEncodingUTF8);
        CFRelease(text);
    }
    auto launch = [&name](OSType creator) {
        return SignatureToApp(creator, name, nullptr, nullptr, nullptr, kAppLaunch, kLaunchFlags) == noErr;
    };
    if (MathTypeRunning && launch(MathTypeRunning))
        return 1;
    for (OSType creator : kMathTypeCreators)
        if (launch(creator)) {
            MathTypeRunning = creator;
            return 1;
        }
    // Reached only when the remembered creator and each listed one have failed. The command still
    // answers 1, because the alert has dealt with it.
    DisplayAlert(CFSTR("NoEquationEditor"));
    return 1;
}

int16_t ColorItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!GetCurrentNoteBook() || !window || SlideWindow(window))
        return 0;
    return ClassOf(window) == ProcPtr(ProcedureID(SorterClass)) ? 0 : 1;
}

int16_t ApplyTemplateCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || IsDataWindow(window) || !TheTemplateFloater)
        return 0;
    return ClassOf(window) == ProcPtr(ProcedureID(BackgroundWindClass)) ? 0 : 1;
}

int16_t LayoutDo(uint32_t)
{
    const int16_t shown = ShowTemplateFloater();
    // Brings the floater to the front only when it was reported shown and its pointer is set; the
    // caller gets the result of showing it either way.
    if (shown && TheTemplateFloater)
        SelectWindow(TheTemplateFloater);
    return shown;
}

int16_t ClipboardItemCheck(MenuRef menu, uint32_t command)
{
    // The text is set even when the item ends up disabled. ClipWindow is tested first so that
    // IsWindowVisible is not asked about a null window.
    SetCommandText(menu, command, 1004, ClipWindow && IsWindowVisible(ClipWindow) ? 4 : 3);
    return ClipWindow ? 1 : 0;   // a run without windows has no clipboard window
}

int16_t ClipboardItemDo(uint32_t)
{
    if (!ClipWindow)
        return 1;
    if (IsWindowVisible(ClipWindow)) {
        HideWindow(ClipWindow);
    } else {
        ShowWindow(ClipWindow);
        SelectWindow(ClipWindow);
    }
    return 1;
}

int16_t ToolItemCheck(MenuRef menu, uint32_t command)
{
    SetCommandText(menu, command, 1004, ToolPaletteIsOpen() ? 6 : 5);
    return AlwaysDrawing(menu, command);
}

int16_t ToolItemDo(uint32_t)
{
    if (IsToolPaletteVisible())
        CloseToolPalette();
    else
        OpenToolPalette();
    return 1;
}

int16_t TextColorItemCheck(MenuRef, uint32_t)
{
    // Without the colour menu there is nothing to measure or enable. A check that fails here or
    // below leaves ColorMenuTitle and CurrentColor as the last successful check set them.
    if (!gTextColorMenu)
        return 0;
    CalcMenuSize(gTextColorMenu);
    DocWindow window = 0;
    AttribChangeRec current{};
    if (!CurrentTextAttributes(&window, &current))
        return 0;
    ColorMenuTitle = 14;
    // The menu side counts colours from 1 while the attribute counts from 0, so colour 0 becomes
    // 1.
    CurrentColor = int16_t(current.text.color + 1);
    return 1;
}

int16_t TextColorItemDo(int16_t item)
{
    const int16_t color = GetColorFromMenu(item);
    const DocWindow window = GetCurrentDocumentWindow();
    // A negative colour means that the item names none. That case and a missing window both answer
    // 1 without sending a change.
    if (color < 0 || !window || !ClassOf(window))
        return 1;
    TextElement values{};
    values.color = uint8_t(color);
    SendTextChange(window, kAttrTextColor, values);
    return 1;
}

int16_t HideTextCheck(MenuRef menu, uint32_t command)
{
    DocWindow window = 0;
    AttribChangeRec current{};
    if (!CurrentTextAttributes(&window, &current) || !IsDrawWindow(window)) {
        MarkCommand(menu, command, false);
        return 0;
    }
    // The mark is set before the enabling test, so it follows the text flag even when no chart is
    // selected and the item is disabled.
    MarkCommand(menu, command, (current.text.textFlags & kTextFlagHidden) != 0);
    ChartMenuCheck();
    return ChartID != 0 ? 1 : 0;
}

int16_t HideTextDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    TextElement values{};
    // The same flag is sent whether the text is hidden or shown now; this function does not read
    // the present state, and the window's class decides what the change does.
    values.textFlags = kTextFlagHidden;
    return SendTextChange(window, kAttrTextFlag2, values);
}

int16_t SetAllItemCheck(MenuRef, uint32_t)
{
    DocWindow window = 0;
    AttribChangeRec current{};
    return CurrentTextAttributes(&window, &current) ? 1 : 0;
}

int16_t SetAllStylesDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    change.mask = kAttrIsText | kAttrTextBasic | kAttrTextAlign;
    // The class is told to calculate its text before it is asked for attributes, so keep these two
    // in this order. The record it fills is then the dialog's starting state.
    QVSendMessage(ClassOf(window), kMsgCalcText, window, nullptr);
    QVSendMessage(ClassOf(window), kMsgGetAttributes, window, &change);

    // The dialog's alignment choices, and whether the window holds data-like text (cells, outlines), which
    // takes no graphic shadow.
    int32_t options = 135;
    Boolean dataLike = false;
    const ProcPtr classProc = ClassOf(window);
    if (IsDataWindow(window) || classProc == ProcPtr(ProcedureID(TXWindowClass)))
        dataLike = true;
    if (classProc == ProcPtr(ProcedureID(SorterClass)) || classProc == ProcPtr(ProcedureID(OutlinerClass))) {
        dataLike = true;
        options = 8192;
    }
    // A false answer ends the command before any change is sent, so the document keeps its
    // attributes.
    if (!SetAllTextDialog(window, &change, options, dataLike))
        return 1;
    if (!dataLike && (change.mask & kAttrShadow)) {
        // The dialog's shadow choice is a graphic attribute of the elements: sent on its own first.
        AttribChangeRec shadow = change;
        // The copy keeps the window and the dialog's values but names the shadow alone. The bit is
        // then taken out of the original mask, so the text change that follows does not carry the
        // shadow a second time.
        shadow.mask = kAttrShadow;
        QVSendMessage(classProc, kMsgSetGraphics, window, &shadow);
        change.mask &= ~AttribChangeMask(kAttrShadow);
    }
    return QVSendMessage(classProc, kMsgSetAttributes, window, &change);
}

int16_t SpecialCharsCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || window != GetWindowForCurrentDocument() || !IsDataWindow(window))
        return 0;
    const SheetRec* sheet = WindowSheet(window);
    // Needs the sheet of the current document's own data window with an edit pending, since the
    // characters go into the open cell editor.
    return sheet && (sheet->flags & kSheetFlagPendingEdit) ? 1 : 0;
}

int16_t SpecialCharsDo(uint32_t command)
{
    // The codes a cell's text takes for a special character; 'TEBL' has none of its own and inserts the
    // first.
    static constexpr char kSpecChars[] = "|+|-|=|r";
    int index = 0;
    switch (command) {
    case FOUR_CHAR_CODE("TISB"): index = 1; break;
    case FOUR_CHAR_CODE("TINL"): index = 2; break;
    case FOUR_CHAR_CODE("TILB"): index = 3; break;
    default: break;
    }
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    // The cell editor control exists only in some window states; without one the command answers 1
    // and inserts nothing.
    const ControlRef field = state ? (**state).cellEditor : ControlRef(0);
    if (!field)
        return 1;
    // Each code is two bytes, so index picks the pair at offset 2 * index: index 2 starts at byte
    // 4 and gives "|=". The codes must all stay two characters long.
    CFStringRef code = CFStringCreateWithBytes(kCFAllocatorDefault,
                                               reinterpret_cast<const UInt8*>(kSpecChars + 2 * index), 2,
                                               kCFStringEncodingASCII, false);
    if (code) {
        // This tag expects a pointer to the string reference, not the reference itself, and
        // inserts at the selection instead of replacing the whole text.
        SetControlData(field, kControlEditTextPart, kControlEditTextInsertCFStringRefTag, sizeof code, &code);
        CFRelease(code);
    }
    return 1;
}

// The text-size commands' check: the item of the current size is marked ('TSZ?' for a size outside the
// list); enabled when the current window has text attributes. The size button asks it with command 0.
int16_t SizeItemCheck(MenuRef menu, uint32_t command)
{
    struct SizeCommand {
        uint32_t command;
        int16_t points;
    };
    static const SizeCommand kSizes[] = {
        {FOUR_CHAR_CODE("TS09"), 9},  {FOUR_CHAR_CODE("TS10"), 10}, {FOUR_CHAR_CODE("TS12"), 12},
        {FOUR_CHAR_CODE("TS14"), 14}, {FOUR_CHAR_CODE("TS18"), 18}, {FOUR_CHAR_CODE("TS24"), 24},
        {FOUR_CHAR_CODE("TS28"), 28}, {FOUR_CHAR_CODE("TS36"), 36}, {FOUR_CHAR_CODE("TS48"), 48},
        {FOUR_CHAR_CODE("TS72"), 72},
    };
    constexpr uint32_t kOtherSize = FOUR_CHAR_CODE("TSZ?");
    DocWindow window = 0;
    AttribChangeRec current{};
    if (!CurrentTextAttributes(&window, &current))
        return 0;
    if (command) {
        // Starts as the other-size item and is replaced on a match. At 14 points 'TS14' is marked,
        // and asking about 'TS12' clears that item; at 13 points nothing matches and 'TSZ?' is
        // marked.
        uint32_t marked = kOtherSize;
        for (const SizeCommand& size : kSizes)
            if (size.points == current.text.size)
                marked = size.command;
        MarkCommand(menu, command, command == marked);
    }
    return 1;
}

// The font panel's command: its item says whether the panel shows, and is enabled when the current window
// has text attributes to show in it.
int16_t FontItemCheck(MenuRef, uint32_t)
{
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    // The item is renamed before any window test, so its text follows the panel even when the
    // command is disabled.
    if (GetIndMenuItemWithCommandID(0, kShowFontsCommand, 1, &menu, &item) == noErr) {
        const CFStringRef key = QVIsFontPanelVisible() ? CFSTR("Hide Fonts") : CFSTR("Show Fonts");
        if (CFStringRef text = CFCopyLocalizedString(key, nullptr)) {
            SetMenuItemTextWithCFString(menu, item, text);
            CFRelease(text);
        }
    }
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    QVSendMessage(ClassOf(window), kMsgCalcText, window, nullptr);
    DocWindow current = 0;
    AttribChangeRec attributes{};
    return CurrentTextAttributes(&current, &attributes) ? 1 : 0;
}

int16_t FontItemDo(uint32_t)
{
    const bool toggled = QVShowHideFontPanel() == noErr;
    DocWindow window = 0;
    AttribChangeRec attributes{};
    // The selection's font is handed over only when the toggle succeeded and the window has text
    // attributes. The window's event target goes with it, so that choices made in the panel are
    // sent back to that window.
    if (toggled && CurrentTextAttributes(&window, &attributes)) {
        FontSelectionQDStyle style{};
        style.fontFamily = attributes.text.font;
        style.fontStyle = attributes.text.style;
        style.size = uint16_t(attributes.text.size);
        QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, GetWindowEventTarget(window));
    }
    return 1;
}

// These three stay 0 until SetupSheetSubMenu first finds the submenu in question.
MenuRef gDataSheetsSubMenu = 0;
MenuRef gChartSheetsSubMenu = 0;
MenuRef gLayoutSubMenu = 0;


int16_t StyleItemCheck(MenuRef menu, uint32_t command)
{
    const StyleCommand* style = FindStyle(command);
    DocWindow window = 0;
    AttribChangeRec current{};
    if (!style || !CurrentTextAttributes(&window, &current)) {
        // A known style command loses its mark when no text attributes are available; an unknown
        // command touches no item.
        if (style)
            MarkCommand(menu, command, false);
        return 0;
    }
    const uint8_t face = current.text.style;
    const bool dataWindow = IsDataWindow(window) != 0;
    if (style->mask == kAttrTextSuperscript || style->mask == kAttrTextSubscript) {
        MarkCommand(menu, command, false);   // the window's attributes carry no baseline shift here
        // Cells and the sorter's list (one style for every row) take no baseline shift.
        return dataWindow || ClassOf(window) == ProcPtr(ProcedureID(SorterClass)) ? 0 : 1;
    }
    // Plain is marked only for an empty face, the others when their bit is set. With face 3, bold
    // (3 & 1) and italic (3 & 2) are marked, while plain and underline are not.
    MarkCommand(menu, command, style->style == 0 ? face == 0 : (face & style->style) != 0);
    return 1;
}

int16_t StyleItemDo(uint32_t command)
{
    const StyleCommand* style = FindStyle(command);
    // The check does more than enable: it proves that there is a window with a class, which
    // SendTextChange needs. It also refreshes the item's mark from the state before the change.
    if (!style || StyleItemCheck(0, command) == 0)
        return 1;
    TextElement values{};
    values.style = style->style;
    SendTextChange(GetCurrentDocumentWindow(), style->mask, values);
    return 1;
}

int16_t AlignmentItemCheck(MenuRef menu, uint32_t command)
{
    const AlignCommand* align = FindAlignment(command);
    DocWindow window = 0;
    AttribChangeRec current{};
    // Stays 0 when the attributes cannot be read, which leaves the item both unmarked and
    // disabled.
    const uint8_t taken = align && CurrentTextAttributes(&window, &current) ? AlignmentsTaken(window) : 0;
    if (!align)
        return 0;
    // The default item is never marked, as it has no bit to test. A horizontal and a vertical bit
    // can be set together: alignment 0x0A marks both 'TALC' (2) and 'TALT' (8).
    MarkCommand(menu, command, align->alignment != 0 && (current.text.alignment & align->alignment) != 0 && taken);
    switch (align->alignment) {
    case 0:
        return (taken & kAlignDefault) ? 1 : 0;
    case 1: case 2: case 4:
        return (taken & kAlignHorizontal) ? 1 : 0;
    case 0x80:
        return (taken & kAlignJustified) ? 1 : 0;
    default:
        return (taken & kAlignVertical) ? 1 : 0;
    }
}

int16_t AlignmentItemDo(uint32_t command)
{
    const AlignCommand* align = FindAlignment(command);
    const DocWindow window = GetCurrentDocumentWindow();
    if (!align || !window || !ClassOf(window))
        return 0;
    TextElement values{};
    values.alignment = align->alignment;
    SendTextChange(window, kAttrTextAlign, values);
    return 1;
}

// Maps a menu position to its alignment value: 3 gives 2 and 5 gives 0x80. Position 1 is the
// default, whose value is also 0, so a result of 0 does not tell it from a position without an
// alignment or one out of range.
uint8_t getAlignItem(int16_t position)
{
    static constexpr uint8_t kAlignMenu[12] = {0, 0, 1, 2, 4, 0x80, 0, 8, 0x10, 0x20, 0x40, 0};
    return position >= 0 && position < 12 ? kAlignMenu[position] : 0;
}

int16_t SetupSheetSubMenu(MenuRef menu, uint32_t command)
{
    MenuRef* global = nullptr;
    int16_t kind = kSheetMenuNone;
    switch (command) {
    case FOUR_CHAR_CODE("CSHS"): global = &gChartSheetsSubMenu; kind = kSheetMenuDrawing; break;
    case FOUR_CHAR_CODE("DSHS"): global = &gDataSheetsSubMenu; kind = kSheetMenuData; break;
    case FOUR_CHAR_CODE("LYOM"): global = &gLayoutSubMenu; kind = kSheetMenuLayout; break;
    default: return 0;
    }
    MenuRef holder = 0;
    MenuItemIndex item = 0;
    if (!FindCommandItem(menu, command, &holder, &item))
        return 1;
    MenuRef submenu = 0;
    if (GetMenuItemHierarchicalMenu(holder, item, &submenu) == noErr && submenu) {
        *global = submenu;
        if (GetCurrentDocumentWindow())
            BuildASheetMenu(kind, submenu, true);
    }
    return 1;
}

// Gives a bit for each listed size, counted from the lowest: 14 is at index 3 and gives 8, 72 is
// at index 9 and gives 512. Sizes of 0 or less, or no text, give 0.
int16_t getSizeMark(const TextElement* text)
{
    static constexpr int8_t kMarkedSizes[] = {9, 10, 12, 14, 18, 24, 28, 36, 48, 72};
    if (!text || text->size <= 0)
        return 0;
    // sizeof equals the number of entries only because each is one byte wide; a wider element type
    // would make the loop run past the end.
    for (int i = 0; i < int(sizeof kMarkedSizes); ++i)
        if (text->size == kMarkedSizes[i])
            return int16_t(1 << i);
    return 1024;   // the Other item
}

// Returns the first position that shares a bit with alignment, so horizontal wins over vertical:
// 0x0A gives 3, for the 2, and not 7, for the 8. An alignment of 0 gives 0.
int16_t getAlignMark(uint8_t alignment)
{
    for (int16_t position = 1; position < 12; ++position)
        if (getAlignItem(position) & alignment)
            return position;
    return 0;
}

int16_t IncDecFontSize(int16_t step)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !ClassOf(window))
        return 0;
    TextElement values{};
    // The size field carries a signed step here, not a size, and the step mask is what tells them
    // apart. The value is narrowed to int8_t, so a step must lie between -128 and 127.
    values.size = int8_t(step);
    return SendTextChange(window, kAttrTextSizeStep, values);
}

int16_t SizeItemDo(uint32_t command)
{
    static constexpr struct {
        uint32_t command;
        int8_t points;
    } kSizes[] = {
        {FOUR_CHAR_CODE("TS09"), 9},  {FOUR_CHAR_CODE("TS10"), 10}, {FOUR_CHAR_CODE("TS12"), 12},
        {FOUR_CHAR_CODE("TS14"), 14}, {FOUR_CHAR_CODE("TS18"), 18}, {FOUR_CHAR_CODE("TS24"), 24},
        {FOUR_CHAR_CODE("TS28"), 28}, {FOUR_CHAR_CODE("TS36"), 36}, {FOUR_CHAR_CODE("TS48"), 48},
        {FOUR_CHAR_CODE("TS72"), 72},
    };
    DocWindow window = 0;
    AttribChangeRec current{};
    if (!CurrentTextAttributes(&window, &current))
        return 0;
    int16_t points = 0;
    for (const auto& size : kSizes)
        if (size.command == command)
            points = size.points;
    if (command == FOUR_CHAR_CODE("TSZ?")) {
        constexpr int16_t kOtherSizeDialog = 1022;
        // The dialog starts from the current size, or from 12 when that size is below the smallest
        // one allowed.
        points = current.text.size < kMinFontSize ? int16_t(12) : int16_t(current.text.size);
        if (!OtherDialog(kOtherSizeDialog, kMinFontSize, kMaxFontSize, &points))
            return 1;   // cancelled
    }
    if (points <= 0)
        return 1;   // an unknown size command
    TextElement values{};
    // Narrowed to int8_t, so the listed sizes and kMaxFontSize must not go above 127.
    values.size = int8_t(points);
    SendTextChange(window, kAttrTextSize, values);
    return 1;
}

int16_t DropShadowCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!IsDrawWindow(window))
        return 0;
    ElementTableHandle table = WindowDrawingTable(window);
    bool found = false;
    // Looks for a selected element of one of the listed types. The callback returns false to end
    // the walk at the first match and true to go on to the next element.
    ForEachLinked(table, [&](int16_t index) {
        const ElementRec* element = ElementAt(table, index);
        if (element->flags & kElemFlagSelected)
            switch (element->type) {
            case 10: case 11: case 17: case 18: case 31: case 41: case 42: case 53:
                found = true;
                return false;
            default:
                break;
            }
        return true;
    });
    return found ? 1 : 0;
}

// The drop-shadow and spelling commands have no action of their own.
int16_t DropShadowDo(uint32_t) { return 1; }
int16_t CheckSpellingDo(uint32_t) { return 1; }

int16_t QTInfoCheck(MenuRef, uint32_t)
{
    return GetCurrentDocumentWindow() ? 1 : 0;   // the movie layer is always present
}
