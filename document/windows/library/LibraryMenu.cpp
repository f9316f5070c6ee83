// LibraryMenu.cpp - the library window's top bar and its tiny menu: rename, delete, and every item by name
// for quick selection; the item name dialog (see LibraryWindows.h).
#include "document/windows/library/LibraryWindows.h"

#include "core/ResourceStrings.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryRecords.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/CustomMenus.h"
#include "shell/TemplateMenus.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

// Paints the library window's top bar and runs the pop-up menu behind its title. ClickLibMenu
// opens the menu, three callbacks measure, enable and draw its rows, and the choice ends in a
// rename, a delete or a scroll to an item. The callbacks are given no window, so this handle
// carries the library to them: ClickLibMenu sets it before installing them and clears it once the
// menu has closed. The rename path asks for its text through NameLibDialog, which insists on a
// name no other item uses.
Handle LibMenuData = nullptr;

namespace {

constexpr int16_t kLibMenuStrings = 1205;
// Positions in the string list, not menu rows: 3 is the bar's title here but the separator among
// the rows below.
constexpr int16_t kRenameText = 1, kDeleteText = 2, kTitleText = 3;
constexpr MenuID kLibMenuID = 82;
// Rows count from 1 and items from 0, so row n from 4 on stands for item n - 4: row 4 is item 0,
// row 6 is item 2.
constexpr int16_t kRenameItem = 1, kDeleteItem = 2, kSeparatorItem = 3, kFirstItemItem = 4;
constexpr int16_t kNameDialogID = 1027;
constexpr int16_t kTopBar = 18;

std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

std::string MenuText(int16_t item)
{
    Str255 s{};
    QVGetIndString(s, kLibMenuStrings, item);
    return Text(s);
}

// The text of menu item (1 rename, 2 delete, 4 on the items' names).
std::string ItemText(int16_t item)
{
    if (item == kRenameItem || item == kDeleteItem)
        return MenuText(item == kRenameItem ? kRenameText : kDeleteText);
    if (const LibItemDescRec* desc = LibItem(LibMenuData, int16_t(item - kFirstItemItem)))
        return Text(desc->name);
    return {};
}

// The caller releases the result. It is null when the bytes are not valid UTF-8, so each use tests
// it; such a row measures as zero and is drawn without text.
CFStringRef CF(const std::string& text)
{
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()), CFIndex(text.size()),
                                   kCFStringEncodingUTF8, false);
}

Point Measure(const std::string& text)
{
    Point size{0, 0};
    if (CFStringRef s = CF(text)) {
        GetThemeTextDimensions(s, kThemeSmallSystemFont, kThemeStateActive, false, &size, nullptr);
        CFRelease(s);
    }
    return size;
}

// Five items give 8 rows: two commands, the separator and rows 4 to 8. All rows share the height
// of the tallest text, and the separator is skipped because it has no text to measure.
void LibMenuCalc(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    const LibHeaderRec* header = LibHeader(LibMenuData);
    const int16_t items = header ? header->count : 0;
    *count = int16_t(items + 3);
    // Starting at 12 keeps rows at least 14 high, even with no measurable text. Of the 25 added to
    // the width, 12 are the left margin LibMenuDraw leaves, so 13 remain on the right.
    int16_t widest = 0, tallest = 12;
    for (int16_t item = 1; item <= *count; ++item) {
        if (item == kSeparatorItem)
            continue;
        const Point size = Measure(ItemText(item));
        widest = std::max(widest, size.h);
        tallest = std::max(tallest, size.v);
    }
    *width = int16_t(widest + 25);
    *itemHeight = int16_t(tallest + 2);
}

int16_t LibMenuEnable(MenuRef, int16_t item)
{
    const LibHeaderRec* header = LibHeader(LibMenuData);
    if (!header || item == kSeparatorItem)
        return 0;
    // Only the two commands need a selection and a writable library; picking an item by name
    // changes nothing in the file.
    if (item == kRenameItem || item == kDeleteItem)
        return header->selected >= 0 && !header->readOnly ? 1 : 0;
    return 1;
}

void LibMenuDraw(MenuRef, const Rect* r, int16_t item, void*)
{
    if (item == kSeparatorItem) {
        const int16_t rowHeight = int16_t(r->bottom - r->top);
        // The line lies about a quarter of the row above its bottom, with both halvings rounded
        // down: a row 14 high puts it 3 above the bottom.
        const int16_t v = int16_t(r->bottom - (rowHeight / 2) / 2);
        MoveTo(int16_t(r->left + 2), v);
        LineTo(int16_t(r->right - 2), v);
        return;
    }
    Rect box = *r;
    box.left = int16_t(box.left + 12);
    if (CFStringRef s = CF(ItemText(item))) {
        DrawThemeTextBox(s, kThemeSmallSystemFont, kThemeStateActive, false, &box, teFlushLeft, nullptr);
        CFRelease(s);
    }
}

// Selects item index and scrolls its row to the top of the view.
void ScrollToItem(DocWindow window, int16_t index)
{
    Handle library = WindowLibrary(window);
    WStateHandle state = GetWindowState(window);
    if (!library || !state)
        return;
    SelectLibItem(window, index);
    // At least 1, as the index is divided by it. With 3 columns, item 7 is in row 2, and originV
    // becomes two cell heights times 256. It is written before kMsgSetScroll goes out, so the
    // message is handled with the new origin in place.
    const int16_t columns = std::max<int16_t>(LibHeader(library)->columns, 1);
    (**state).originV = int32_t(index / columns) * kTemplateCellHeight * 256;
    LibClass(kMsgSetScroll, window, nullptr);
    InvalLibraryView(window);
}

void RenameSelected(DocWindow window)
{
    Handle library = WindowLibrary(window);
    const LibItemDescRec* item = LibItem(library, LibHeader(library)->selected);
    if (!item)
        return;
    // A copy, since the dialog runs before the library is touched and a pointer into its block
    // might not last. The copy keeps the item's id, by which RenameLibItem finds the descriptor to
    // change.
    LibItemDescRec desc = *item;
    if (!NameLibDialog(window, kNameDialogID, desc.name))
        return;
    const int16_t index = LibHeader(library)->selected;
    // The result is not needed: after a failed write the new name still stands in memory, so the
    // cell is repainted either way. The negative insets below widen that area by 4 on each side.
    RenameLibItem(window, desc);
    Rect r{};
    GetLibItemRect(window, library, index, &r);
    InsetRect(&r, -4, -4);
    InvalWindowRect(window, &r);
}

void DeleteSelected(DocWindow window)
{
    Handle library = WindowLibrary(window);
    const int16_t index = LibHeader(library)->selected;
    const LibItemDescRec* item = LibItem(library, index);
    if (!item)
        return;
    const std::string name = Text(item->name);
    // Holding Option skips the question.
    if (!(GetCurrentKeyModifiers() & optionKey) && !YesNoAlert(kLibDeleteAlert, name.c_str()))
        return;
    const int16_t left = DeleteLibItem(window, index);
    LibHeader(library)->selected = -1;
    if (left <= 0) {
        InvalLibraryView(window);
        return;
    }
    // Selects the item before the deleted one: after deleting 3 that is 2. After deleting 0 it is
    // 0 again, the item that moved up. An emptied library has nothing to select and was only
    // repainted above.
    ScrollToItem(window, std::max<int16_t>(int16_t(index - 1), 0));
}

}  // namespace

OSStatus DrawPixMenuTitle(const unsigned char* title, const Rect* r)
{
    if (!title || !r)
        return paramErr;
    Rect box = *r;
    OffsetRect(&box, 6, 0);
    CFStringRef s = CF(Text(title));
    if (!s)
        return paramErr;
    Point size{0, 0};
    GetThemeTextDimensions(s, kThemeLabelFont, kThemeStateActive, false, &size, nullptr);
    box.right = int16_t(std::min<int>(box.right, box.left + size.h + 1));
    const OSStatus err = DrawThemeTextBox(s, kThemeLabelFont, kThemeStateActive, false, &box, teFlushLeft, nullptr);
    CFRelease(s);
    // An arrow 8 wide and 5 high, starting 2 past the text and centred on the text's height: a
    // title 40 wide and 13 high puts it 42 right of box.left and 4 below box.top.
    Rect arrow{int16_t(box.top + (size.v - 5) / 2), int16_t(box.left + size.h + 2),
               int16_t(box.top + (size.v - 5) / 2 + 5), int16_t(box.left + size.h + 10)};
    DrawThemePopupArrow(&arrow, kThemeArrowDown, kThemeArrow7pt, kThemeStateActive, nullptr, 0);
    return err;
}

// Both DrawTopArea and ClickLibMenu take the title's place from here, so the menu opens directly
// under the drawn title. It leaves 1 pixel free above and below within the 18 of the bar.
Rect GetTinyMenuRect(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    const int16_t t = state ? (**state).topInset : int16_t(0);
    const int16_t width = Measure(MenuText(kTitleText)).h;
    Rect port{};
    GetWindowPortBounds(window, &port);
    return Rect{int16_t(port.top + t + 1), port.left, int16_t(port.top + t + kTopBar - 1),
                int16_t(port.left + 6 + width + 10 + 8)};
}

void DrawTopArea(DocWindow window)
{
    Rect port{};
    GetWindowPortBounds(window, &port);
    WStateHandle state = GetWindowState(window);
    const int16_t t = state ? (**state).topInset : int16_t(0);
    Rect bar{int16_t(port.top + t), port.left, int16_t(port.top + t + kTopBar), port.right};
    // The header background goes first, as it would cover the title and the separator, which takes
    // the bar's last 2 pixels.
    DrawThemeWindowHeader(&bar, kThemeStateActive);
    Str255 title{};
    QVGetIndString(title, kLibMenuStrings, kTitleText);
    const Rect tiny = GetTinyMenuRect(window);
    DrawPixMenuTitle(title, &tiny);
    Rect line{int16_t(bar.bottom - 2), bar.left, bar.bottom, bar.right};
    DrawThemeSeparator(&line, kThemeStateActive);
}

int16_t ClickLibMenu(DocWindow window)
{
    Handle library = WindowLibrary(window);
    if (!library)
        return 0;
    MenuRef menu = NewMenu(kLibMenuID, reinterpret_cast<const unsigned char*>("\0"));
    if (!menu)
        return 0;
    // PopUpMenuSelect needs the menu in the menu list; -1 puts it there without showing a title in
    // the menu bar.
    InsertMenu(menu, -1);
    // Locked while the menu is up, so pointers the callbacks take into the block stay good.
    HLock(library);
    LibMenuData = library;
    MakeScrollableMenu(menu, LibMenuDraw, LibMenuCalc, LibMenuEnable);
    const Rect r = GetTinyMenuRect(window);
    Point at{r.bottom, r.left};
    WindowLocalToGlobal(window, &at);
    const int16_t selected = LibHeader(library)->selected;
    const SInt32 choice = PopUpMenuSelect(menu, at.v, at.h, MenuItemIndex(selected >= 0 ? selected + 5 : 5));
    DeleteMenu(kLibMenuID);
    DisposeMenu(menu);
    // Cleared and unlocked before the choice is carried out, because renaming and deleting change
    // the library and reach it through the window instead.
    LibMenuData = nullptr;
    HUnlock(library);
    const int16_t item = int16_t(choice & 0xFFFF);
    // The high word is the menu's ID and the low word the row; a menu closed without a choice
    // gives 0 and ends here.
    if ((choice >> 16) != kLibMenuID || item <= 0)
        return 0;
    if (item == kRenameItem)
        RenameSelected(window);
    else if (item == kDeleteItem)
        DeleteSelected(window);
    else if (item >= kFirstItemItem)
        ScrollToItem(window, int16_t(item - kFirstItemItem));
    return item;
}

// name supplies the starting text and receives the result, and is written only when true is
// returned. A cancel and an unchanged name both give false, so the caller stores nothing. After a
// refused name the loop shows the typed text again for editing.
bool NameLibDialog(DocWindow window, int16_t dialogID, unsigned char* name)
{
    if (!name)
        return false;
    // The field shows at most 128 bytes of the current name.
    Str255 typed{};
    const size_t shown = std::min<size_t>(name[0], 128);
    typed[0] = uint8_t(shown);
    std::memcpy(typed + 1, name + 1, shown);
    for (;;) {
        if (!NameDialog(dialogID, typed, int16_t(sizeof typed)))
            return false;
        // Tested before the duplicate check, which could otherwise find the item's own name in the
        // library. The lengths are compared first, so the bytes are compared only over a length
        // both names share.
        if (typed[0] == name[0] && std::memcmp(typed + 1, name + 1, name[0]) == 0)
            return false;   // unchanged: nothing to rename
        int16_t other = -1;
        if (!CheckForDupLibName(window, typed, &other)) {
            std::memcpy(name, typed, size_t(typed[0]) + 1);
            return true;
        }
        OK3Alert(kLibNameUsedAlert, typed, nullptr, nullptr);
    }
}
