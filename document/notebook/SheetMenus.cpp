// SheetMenus.cpp - the sheet pop-ups and sheet navigation of a document window.
#include "document/notebook/SheetMenus.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideOrder.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/layout/LayoutApplicator.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/StatusBox.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowEvents.h"
#include "shell/CommandTable.h"
#include "shell/DataMenus.h"
#include "shell/ImportCommand.h"
#include "shell/preferences/Preferences.h"
#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "shell/ViewCommands.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t kCategoryMask = kDrawRecBackground | kDrawRecTemplate;
constexpr int16_t kPromptMessages = 6060;     // 'STR#' of the status box's prompts
constexpr int16_t kChooseLayoutMessage = 3;   // "choose the new page's layout in the applicator"

bool IsData(const SheetRec& s) { return !(s.flags & kSheetFlagsNotData); }
bool IsText(const SheetRec& s) { return (s.flags & kSheetFlagText) && !(s.flags & kSheetFlagSorter); }

// The drawing-record flags of a drawing view kind (flags & 0x14); -1 for a kind that is no drawing.
int32_t DrawingCategory(int16_t kind)
{
    switch (kind) {
    case kSheetDrawing: return 0;
    case kSheetBackground: return kDrawRecBackground;
    case kSheetTemplate: return kDrawRecTemplate;
    default: return -1;
    }
}

// Among the records that pass `candidate`, the one before (direction < 0) or after the record whose id is
// front; -1 when front is first or last, or not among the records.
template <typename Record, typename At, typename Candidate>
int16_t Neighbour(Handle notebook, At at, Candidate candidate, int16_t front, int16_t direction)
{
    int16_t previous = -1;
    bool passed = false;
    for (int16_t i = 0; const Record* r = at(notebook, i); ++i) {
        if (passed && candidate(*r))
            return r->id;
        if (r->id == front) {
            if (direction < 0)
                return previous;
            passed = true;
        } else if (candidate(*r)) {
            previous = r->id;
        }
    }
    return -1;
}

constexpr MenuID kSheetPopupMenu = 68;
constexpr int16_t kDrawingNames = 1300;    // 'STR#': the kinds' titles, the layout menus' items
constexpr int16_t kTemplateTrailer = 8;    // its item after a layout list
constexpr int16_t kLayoutExtraFirst = 11;  // its items after a layout menu's title (kind 5: 11 and 12)
constexpr int16_t kNameBytes = 31;         // a name is cut to this many bytes with an ellipsis
constexpr uint32_t kClickTicks = 15;       // a press held longer than this pops the menu up
constexpr MenuItemIndex kNoItemUnderMouse = 999;
constexpr uint32_t kGoToCommand = FOUR_CHAR_CODE("GOPG");

MenuRef sheetPopup = nullptr;

// The listed sheets or drawings of a pop-up kind, in record order.
bool ListsSheet(int16_t kind, const SheetRec& s)
{
    switch (kind) {
    case kSheetMenuData: return IsData(s);
    case kSheetMenuText: return (s.flags & kSheetFlagText) != 0;
    case kSheetMenuSorter: return (s.flags & kSheetFlagSorter) != 0;
    default: return true;
    }
}

int32_t KindCategory(int16_t kind)
{
    switch (kind) {
    case kSheetMenuDrawing: return 0;
    case kSheetMenuBackground: return kDrawRecBackground;
    case kSheetMenuLayout:
    case kSheetMenuLayoutList: return kDrawRecTemplate;
    default: return -1;
    }
}

// Appends an item whose text is set after it exists, so that characters in a name are never read as menu
// directions.
void AppendNamed(MenuRef menu, const unsigned char* text, int16_t maxBytes)
{
    static const unsigned char kPlaceholder[] = "\x01x";
    AppendMenuItemText(menu, kPlaceholder);
    unsigned char shown[256] = {};
    std::memcpy(shown, text, size_t(text[0]) + 1);
    if (shown[0] == 0) {
        shown[0] = 1;
        shown[1] = ' ';
    }
    CFStringRef name = CreateEllipsisCFString(shown, maxBytes, kCFStringEncodingUTF8);
    if (name) {
        SetMenuItemTextWithCFString(menu, CountMenuItems(menu), name);
        CFRelease(name);
    }
}

void AppendListItem(MenuRef menu, int16_t listId, int16_t index)
{
    unsigned char text[256] = {};
    QVGetIndString(text, listId, index);
    AppendNamed(menu, text, 255);
    EnableMenuItem(menu, CountMenuItems(menu));
}

void AppendSeparator(MenuRef menu)
{
    static const unsigned char kSeparator[] = "\x01-";
    AppendMenuItemText(menu, kSeparator);
}

// While a background is edited the background and layout menus start with the way back to the view the
// editing started from, and a separator: their listed views count from item 3. No other menu carries those
// items, so no other menu's items are offset.
bool HasReturnItems(int16_t kind)
{
    return EditingBackground != 0 && (kind == kSheetMenuBackground || kind == kSheetMenuLayout);
}
constexpr int16_t kReturnItems = 2;

// Starts editing the notebook's default background from a layout menu's last item: the background's id,
// or 0 when the notebook has none (nothing changes). An editing already under way keeps the view and
// page it started from, so that its way back still leads out of the backgrounds.
int16_t StartEditingDefaultBackground(Handle notebook)
{
    const int16_t background = NotebookHeader(notebook)->backgroundId;
    DrawRec* record = nullptr;
    if (background < 0 || !IDtoPDrawHandle(notebook, background, &record) || !(record->flags & kDrawRecBackground))
        return 0;
    if (EditingBackground == 0) {
        SheetRef front{};
        GetFrontSheet(GetCurrentDocumentWindow(), &front);
        fromSheet = SheetToken(front);
        PageID = IsDrawingKind(front.kind) ? front.id : int16_t(0);   // the drawing its window state shows
    }
    EditingBackground = 3;
    BackgroundID = background;
    return background;
}

}   // namespace

MenuRef GetSheetPopupMenuHandle()
{
    if (!sheetPopup) {
        if (CreateNewMenu(kSheetPopupMenu, 0, &sheetPopup) != noErr)
            return sheetPopup = nullptr;
        InsertMenu(sheetPopup, hierMenu);   // a pop-up, outside the menu bar
    }
    if (const UInt16 count = CountMenuItems(sheetPopup))
        DeleteMenuItems(sheetPopup, 1, count);
    return sheetPopup;
}

int16_t BuildASheetMenu(int16_t kind, MenuRef menu, Boolean header)
{
    Handle notebook = GetCurrentNoteBook();
    if (!menu || !NotebookHeader(notebook))
        return 0;
    if (header) {
        if (const UInt16 count = CountMenuItems(menu))
            DeleteMenuItems(menu, 1, count);
        AppendListItem(menu, kDrawingNames, kind);
        if (kind == kSheetMenuLayout || kind == kSheetMenuLayoutList)
            AppendListItem(menu, kDrawingNames, kLayoutExtraFirst);
        if (kind == kSheetMenuLayout)
            AppendListItem(menu, kDrawingNames, int16_t(kLayoutExtraFirst + 1));
        AppendSeparator(menu);
    }
    if (kind == kSheetMenuDrawing)
        SortOutlines();   // pages are listed in the outline's order
    if (HasReturnItems(kind))
        BuildReturnMenu(menu, fromSheet);
    int16_t listed = 0;
    const SignedByte lock = HGetState(notebook);
    HLock(notebook);
    if (kind == kSheetMenuData || kind == kSheetMenuText) {
        const int16_t current = CurrentSheet(notebook) ? CurrentSheet(notebook)->id : int16_t(-1);
        for (int16_t i = 0; const SheetRec* s = NotebookSheetAt(notebook, i); ++i) {
            if (!ListsSheet(kind, *s))
                continue;
            AppendNamed(menu, s->name, kNameBytes);
            ++listed;
            if (s->id == current)
                CheckMenuItem(menu, CountMenuItems(menu), true);
        }
    } else if (const int32_t category = KindCategory(kind); category >= 0) {
        SheetRef front{};
        GetFrontSheet(GetCurrentDocumentWindow(), &front);
        const int16_t shown = DrawingCategory(front.kind) >= 0 ? front.id : int16_t(-1);
        for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
            if ((d->flags & kCategoryMask) != category)
                continue;
            ++listed;
            char number[16];
            const int prefix = std::snprintf(number, sizeof number, "%d - ", int(listed));
            unsigned char text[256] = {};
            const size_t nameBytes = std::min<size_t>(d->name[0], size_t(255 - prefix));
            text[0] = uint8_t(prefix + int(nameBytes));
            std::memcpy(text + 1, number, size_t(prefix));
            std::memcpy(text + 1 + prefix, d->name + 1, nameBytes);
            AppendNamed(menu, text, int16_t(kNameBytes + prefix));
            if (d->id == shown)
                CheckMenuItem(menu, CountMenuItems(menu), true);
        }
    }
    HSetState(notebook, lock);
    if (kind == kSheetMenuLayout || kind == kSheetMenuLayoutList) {
        AppendSeparator(menu);
        AppendListItem(menu, kDrawingNames, kTemplateTrailer);
    }
    return header ? int16_t(1) : listed;
}

int16_t PopupItemToSheetID(int16_t kind, int16_t item)
{
    Handle notebook = GetCurrentNoteBook();
    int16_t n = 0;
    for (int16_t i = 0; const SheetRec* s = NotebookSheetAt(notebook, i); ++i)
        if (ListsSheet(kind, *s) && ++n == item)
            return s->id;
    return 0;
}

int16_t PopupItemToDrawID(int16_t kind, int16_t item)
{
    Handle notebook = GetCurrentNoteBook();
    const int32_t category = KindCategory(kind);
    if (!NotebookHeader(notebook) || category < 0 || item <= 0)
        return 0;
    if (HasReturnItems(kind)) {
        if (item == 1)
            return TokenToSheetRef(fromSheet).id;
        if ((item -= kReturnItems) <= 0)
            return 0;   // the separator
    }
    int16_t n = 0;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if ((d->flags & kCategoryMask) == category && ++n == item)
            return d->id;
    // Past the layouts: the item after them edits the notebook's background.
    if (kind == kSheetMenuLayout || kind == kSheetMenuLayoutList)
        return StartEditingDefaultBackground(notebook);
    return 0;
}

int16_t BuildReturnMenu(MenuRef menu, int32_t token)
{
    Handle notebook = GetCurrentNoteBook();
    const SheetRef ref = TokenToSheetRef(token);
    unsigned char name[256] = {};
    DrawRec* d = nullptr;
    if (IsDrawingKind(ref.kind) || ref.kind == 7) {   // 7: a drawing too, as tokens of layout lists read
        if (IDtoPDrawHandle(notebook, ref.id, &d))
            std::memcpy(name, d->name, size_t(std::min<uint8_t>(d->name[0], 63)) + 1);
    } else if (const SheetRec* s = SheetToPtr(notebook, ref.id)) {
        std::memcpy(name, s->name, size_t(std::min<uint8_t>(s->name[0], 63)) + 1);
    }
    AppendNamed(menu, name, 255);
    AppendSeparator(menu);
    return kReturnItems;
}

void PickSheet(int16_t kind, int16_t item)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (item <= 0 || !window || !NotebookHeader(notebook))
        return;
    switch (kind) {
    case kSheetMenuData:
    case kSheetMenuText:
    case kSheetMenuSorter: {
        const int16_t id = PopupItemToSheetID(kind, item);
        if (kind == kSheetMenuData && id > 0)
            NotebookHeader(notebook)->lastDataSheetId = id;
        DisplaySheet(window, id, 1);
        break;
    }
    case kSheetMenuDrawing:
    case kSheetMenuBackground:
    case kSheetMenuLayout:
    case kSheetMenuLayoutList: {
        if (HasReturnItems(kind) && item == 1) {
            DisplayToken(fromSheet);
            break;
        }
        const int16_t editing = EditingBackground, background = BackgroundID, page = PageID;
        const int32_t from = fromSheet;
        const int16_t id = PopupItemToDrawID(kind, item);
        if (id > 0 && kind == kSheetMenuDrawing)
            NotebookHeader(notebook)->lastPageId = id;
        // The item past the layouts gives the background it edits, which is no layout to go back to.
        DrawRec* d = nullptr;
        if (id > 0 && kind == kSheetMenuLayout && IDtoPDrawHandle(notebook, id, &d) && (d->flags & kDrawRecTemplate))
            NotebookHeader(notebook)->lastTemplateId = id;
        if (!DisplaySheet(window, id, -1) && EditingBackground != editing) {
            // The background could not be shown (the view in front would not be left): no editing began.
            EditingBackground = editing;
            BackgroundID = background;
            PageID = page;
            fromSheet = from;
        }
        break;
    }
    default:
        break;
    }
}

int16_t DoPickSheetMenus(int16_t kind, Point)
{
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !window)
        return 0;
    switch (kind) {
    case kSheetMenuData:
        if (nb->lastDataSheetId < 0)
            nb->lastDataSheetId = FirstSheet(notebook);
        return DisplaySheet(window, NotebookHeader(notebook)->lastDataSheetId, 1);
    case kSheetMenuDrawing:
        if (nb->lastPageId < 0)
            nb->lastPageId = GetFirstDrawing(0);
        return DisplaySheet(window, NotebookHeader(notebook)->lastPageId, -1);
    case kSheetMenuLayout:
        return ShowTemplateFloater();
    case kSheetMenuBackground: {
        // Back to the view the editing started from; leaving the background settles the editing.
        if (!EditingBackground)
            return 0;
        const SheetRef from = TokenToSheetRef(fromSheet);
        DisplayToken(fromSheet);
        SheetRef front{};
        GetFrontSheet(window, &front);
        return front.id == from.id && front.kind == from.kind ? int16_t(1) : int16_t(0);
    }
    default:
        return 0;
    }
}

int16_t AdjustPickPopUp(MenuRef menu, Point point)
{
    ButtonRec title{};
    GetTitleButton(&title, nullptr);
    CalcMenuSize(menu);
    const int16_t width = GetMenuWidth(menu);
    Point mouse{};
    GetMouse(&mouse);
    int32_t h = point.h;
    // Near the strip's right end the menu is drawn back to the left, short of the pointer.
    if (mouse.h + 30 > title.rect.left + width)
        h = std::min<int32_t>(mouse.h - 10, title.rect.right - width);
    h = std::min<int32_t>(h, title.rect.right - width);
    return int16_t(std::max<int32_t>(h, title.rect.left));   // the left edge wins when the menu is wider
}

int16_t DoPickSheetByName(int16_t kind, const unsigned char* name)
{
    MenuRef menu = kind != kSheetMenuNone && name ? GetSheetPopupMenuHandle() : nullptr;
    if (!menu)
        return 0;
    BuildASheetMenu(kind, menu, false);
    CFStringRef wanted = CFStringCreateWithPascalString(nullptr, name, kCFStringEncodingUTF8);
    if (!wanted)
        return 0;
    int16_t found = 0;
    for (MenuItemIndex item = 1; item <= CountMenuItems(menu) && !found; ++item) {
        CFStringRef text = nullptr;
        if (CopyMenuItemTextAsCFString(menu, item, &text) == noErr && text) {
            if (CFStringCompare(text, wanted, 0) == kCFCompareEqualTo)
                found = int16_t(item);
            CFRelease(text);
        }
    }
    CFRelease(wanted);
    if (found)
        PickSheet(kind, found);
    return found;
}

int16_t DoImportPopUp(DocWindow window, Point)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (window)
        SetPortWindowPort(window);
    const int16_t result = NSImportItemDo(0);
    SetPort(saved);
    return result;
}

void MoveToAnotherSheet(int16_t family, int16_t direction)
{
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    const SheetRec* current = CurrentSheet(notebook);
    if (!current || !window)
        return;
    const int16_t from = current->id;
    int16_t best = -1;
    for (int16_t i = 0; const SheetRec* s = NotebookSheetAt(notebook, i); ++i) {
        if (family ? !IsData(*s) : !IsText(*s))
            continue;   // family non-zero: data sheets; 0: text sheets (never the outline or the sorter)
        const bool beyond = direction > 0 ? s->id > from : s->id < from;
        if (beyond && (best < 0 || (direction > 0 ? s->id < best : s->id > best)))
            best = s->id;
    }
    if (best >= 0)
        DisplaySheet(window, best, 1);
}

void MoveToAnotherChart(int16_t, int16_t direction)
{
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !NotebookHeader(notebook) || direction == 0)
        return;
    SheetRef front{};
    GetFrontSheet(window, &front);
    int16_t at = -1, count = 0;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i, ++count)
        if (DrawingCategory(front.kind) >= 0 && d->id == front.id)
            at = i;
    const int32_t target = at >= 0 ? at + direction : (direction > 0 ? 0 : -1);
    if (target < 0 || target >= count)
        return;
    if (const DrawRec* d = NotebookDrawingAt(notebook, int16_t(target)))
        DisplaySheet(window, d->id, -1);
}

void MoveToAnotherSorter() {}

int16_t DoPickSheetMenusUp(int16_t kind, Point point)
{
    const uint32_t start = TickCount();
    bool held = true;
    while (TickCount() - start < kClickTicks) {
        if (!StillDown()) {
            held = false;
            break;
        }
    }
    if (!held) {
        if (ViewMenuGoToCheck(nullptr, kGoToCommand))
            ViewMenuGoTo(kGoToCommand);
        return 0;
    }
    if (kind == kSheetMenuNone)
        return 0;
    MenuRef menu = GetSheetPopupMenuHandle();
    if (!menu)
        return 0;
    BuildASheetMenu(kind, menu, false);
    point.h = AdjustPickPopUp(menu, point);
    if (const DocWindow window = GetCurrentDocumentWindow())
        WindowLocalToGlobal(window, &point);
    const SInt32 chosen = PopUpMenuSelect(menu, point.v, point.h, kNoItemUnderMouse);
    const int16_t item = int16_t(chosen & 0xFFFF);
    PickSheet(kind, item);
    return item;
}

int16_t ChooseNewSheet(int16_t kind)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || !NotebookHeader(notebook))
        return 0;
    int16_t made = 0;
    switch (kind) {
    case kSheetMenuData: {
        const int16_t id = AddSheet(window, notebook, kContentData);
        if (id >= 0) {
            DisplaySheet(window, id, 1);
            made = 1;
        }
        break;
    }
    case kSheetMenuText:
        return AddTXSheetDo();   // marks the document changed itself
    case kSheetMenuDrawing:
    case kSheetMenuBackground:
    case kSheetMenuLayout: {
        const int16_t pageKind = kind == kSheetMenuDrawing     ? kPageKindDrawing
                                 : kind == kSheetMenuBackground ? kPageKindBackground
                                                                : kPageKindLayout;
        if (MakeNewDrawingWindow(notebook, 0, pageKind) != 1)
            break;
        const NoteBookRec* nb = NotebookHeader(notebook);
        if (kind == kSheetMenuDrawing)
            AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingId);
        DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1);
        // The preferences may ask for the new page's layout: the applicator is shown, and its next drop on the
        // page closes it again.
        if (kind == kSheetMenuDrawing && currentPrefs && ((**currentPrefs).documentFlags & kPrefsDocTemplatePrompt)
            && TheTemplateFloater) {
            PromptingForTemplate = 1;
            TempApplicClass(kMsgShowPalette, TheTemplateFloater, nullptr);
            DrawStrMessage(kPromptMessages, kChooseLayoutMessage);
        }
        made = 1;
        break;
    }
    default:
        break;
    }
    if (made)
        SetDirty(true);
    return made;
}

int16_t PreviousOrNextSheet(int16_t direction)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || !NotebookHeader(notebook) || direction == 0)
        return 1;
    SheetRef front{};
    GetFrontSheet(window, &front);
    int16_t id = -1;
    if (front.kind == kSheetData || front.kind == kSheetText) {
        const bool data = front.kind == kSheetData;
        id = Neighbour<SheetRec>(notebook, NotebookSheetAt,
                                 [&](const SheetRec& s) { return data ? IsData(s) : IsText(s); }, front.id, direction);
        if (id >= 0)
            DisplaySheet(window, id, 1);
    } else if (const int32_t category = DrawingCategory(front.kind); category >= 0) {
        id = Neighbour<DrawRec>(notebook, NotebookDrawingAt,
                                [&](const DrawRec& d) { return (d.flags & kCategoryMask) == category; }, front.id,
                                direction);
        if (id >= 0)
            DisplaySheet(window, id, -1);
    }
    return 1;
}

void BuildChartPopupMenu(MenuRef menu)
{
    for (MenuItemIndex item = 1; item <= CountMenuItems(menu); ++item) {
        MenuCommand command = 0;
        if (GetMenuItemCommandID(menu, item, &command) != noErr || command == 0)
            continue;
        const CommandTableRec* row = FindCommandRow(command, true);
        if (row && row->check(0, command) != 0)
            EnableMenuItem(menu, item);
        else
            DisableMenuItem(menu, item);
    }
}
