// LibrarySymbolMenus.cpp - library symbols for series (see the header).
#include "shell/LibrarySymbolMenus.h"

#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/FontRefs.h"
#include "drawing/editor/ElementTables.h"
#include "fileio/library/LibraryItems.h"
#include "fileio/library/LibraryObjects.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/TemplateMenus.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

// The two blocks and their counters form one collection: CollectAllSymbols fills them together and
// ResetCollection empties them together. SymbolResult is separate and keeps the last choice after
// the menus are gone.
FillHandleRec SymFiller{};
FillHandleRec LibFiller{};
int16_t SymCounter = 0;
int16_t LibCounter = 0;
TemplateDesc SymbolResult{};

namespace {

constexpr uint8_t kSymbolTest = kLibItemHasObjects | kLibItemHasCharts;
constexpr char kSubmenuMark = 0x1B;

struct LibRange {
    int16_t first;
    int16_t count;
};

// The library windows that offer symbols, in window-table order: every library window but the standard one.
template <typename Visit>
bool ForEachSymbolLibrary(Visit visit)
{
    // The order matters: collecting and menu building both walk the windows this way and number
    // libraries by position, so the n-th submenu matches the n-th LibFiller entry. A false from
    // visit ends the walk.
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow window = DocWindow((*Windows)[i].window);
        if (!window || window == DocWindow(kFreeWindowSlot) || window == StandardLibraryWindow || !WindowLibrary(window))
            continue;
        if (!visit(window))
            return false;
    }
    return true;
}

// The window's title as a length-prefixed UTF-8 string.
void WindowTitle(DocWindow window, unsigned char* out)
{
    // Every failure below leaves this empty string as the result.
    out[0] = 0;
    CFStringRef title = nullptr;
    if (CopyWindowTitleAsCFString(window, &title) != noErr || !title)
        return;
    char buffer[256] = {};
    // The buffer holds 255 bytes and a terminator, so the length fits the prefix byte. A title
    // that needs more makes the conversion fail and stays empty.
    if (CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8)) {
        const size_t n = std::strlen(buffer);
        out[0] = uint8_t(n);
        std::memcpy(out + 1, buffer, n);
    }
    CFRelease(title);
}

// With LibCounter at 0, ReturnSymbolInfo refuses every menu id until the next collection.
void ResetCollection()
{
    DestroyFillHandle(&SymFiller);
    DestroyFillHandle(&LibFiller);
    SymCounter = LibCounter = 0;
}

}  // namespace

int16_t GrabSymsFromLib(DocWindow library)
{
    Handle items = WindowLibrary(library);
    const LibHeaderRec* header = LibHeader(items);
    // A library without a header counts as one with no symbols; only a failed append returns 0 and
    // stops the collection.
    if (!header)
        return 1;
    const int16_t count = header->count;
    for (int16_t i = 0; i < count; ++i) {
        const LibItemDescRec* desc = LibItem(items, i);
        // Both bits are masked but only one may be set: flags 0x05 give 0x04 and pass, 0x06 stays
        // 0x06 and is skipped.
        if (!desc || (desc->flags & kSymbolTest) != kLibItemHasObjects)
            continue;
        // The copy keeps the library's own item unchanged when chartClass is overwritten, and does
        // not depend on the item's block staying in place while SymFiller grows.
        LibItemDescRec copy = *desc;
        copy.chartClass = uint8_t(LibCounter);
        ++SymCounter;
        if (FillHandle(&SymFiller, &copy, int32_t(sizeof copy)) != noErr)
            return 0;
    }
    return 1;
}

int16_t CollectLibSymbols()
{
    return ForEachSymbolLibrary([](DocWindow window) {
        // Counted before the grab, because GrabSymsFromLib stamps this number into each
        // description.
        ++LibCounter;
        const LibRange range{SymCounter, 0};
        if (!GrabSymsFromLib(window))
            return false;
        // Libraries with 3, 0 and 2 symbols give {0,3}, {3,0} and {3,2}. The empty one still gets
        // its entry, or later submenus would point at the wrong range.
        const LibRange done{range.first, int16_t(SymCounter - range.first)};
        return FillHandle(&LibFiller, &done, int32_t(sizeof done)) == noErr;
    }) ? 1 : 0;
}

int16_t CollectAllSymbols()
{
    ResetCollection();
    if (!InitFillHandle(&SymFiller, 512) || !InitFillHandle(&LibFiller, 32)) {
        ResetCollection();
        return 0;
    }
    // Finding no symbols is treated like a failed append, so no menu is built for an empty
    // collection.
    if (!CollectLibSymbols() || SymCounter == 0) {
        ResetCollection();
        return 0;
    }
    EndFillHandle(&SymFiller);   // trimmed; a failed trim keeps the block as it was
    EndFillHandle(&LibFiller);
    return 1;
}

int16_t ReturnSymbolInfo(int16_t menuId, int16_t cell, TemplateDesc* desc)
{
    if (!desc)
        return 1;
    *desc = TemplateDesc{};
    // Submenu ids start one above the library menu's, so 202 gives index 1, the second library. A
    // refused id or cell leaves desc zeroed, which is how the caller tells, since the result is 1
    // either way.
    const int32_t library = int32_t(menuId) - (kLibSymMenuID + 1);
    if (library < 0 || library >= LibCounter || !LibFiller.handle || !SymFiller.handle
        || GetHandleSize(LibFiller.handle) < Size(sizeof(LibRange)) * (library + 1))
        return 1;
    LibRange range{};
    std::memcpy(&range, *LibFiller.handle + sizeof(LibRange) * size_t(library), sizeof range);
    // The cell counts from 0 within its library: cell 1 of range {3,2} is description 4.
    const int32_t index = int32_t(range.first) + cell;
    if (cell < 0 || cell >= range.count || GetHandleSize(SymFiller.handle) < Size(sizeof(TemplateDesc)) * (index + 1))
        return 1;
    // The entries were appended as LibItemDescRec and are read here as TemplateDesc, so the two
    // must keep the same size and layout.
    std::memcpy(desc, *SymFiller.handle + sizeof(TemplateDesc) * size_t(index), sizeof *desc);
    return 1;
}

int16_t MakeASymMenu(MenuID menuId)
{
    const int32_t library = int32_t(menuId) - (kLibSymMenuID + 1);
    int16_t c = 0;
    if (library >= 0 && LibFiller.handle && GetHandleSize(LibFiller.handle) >= Size(sizeof(LibRange)) * (library + 1)) {
        LibRange range{};
        std::memcpy(&range, *LibFiller.handle + sizeof(LibRange) * size_t(library), sizeof range);
        c = range.count;
    }
    // The division rounds up to whole rows: 7 symbols give 3 rows of 3, 15 give 5 rows of 3, and
    // 17 give 5 rows of 4. With no symbols the submenu is still made, but stays empty.
    int16_t rows = 1, columns = c;
    if (c == 4) {
        rows = columns = 2;
    } else if (c >= 5 && c <= 15) {
        columns = 3;
        rows = int16_t((c - 1) / 3 + 1);
    } else if (c >= 16) {
        columns = 4;
        rows = int16_t((c - 1) / 4 + 1);
    }
    MenuRef menu = NewMenu(menuId, reinterpret_cast<const unsigned char*>("\0"));
    if (!menu)
        return 1;
    if (c > 0)
        MakePlottingMenu(menu, rows, columns, c, ReturnSymbolInfo);
    InsertMenu(menu, hierMenu);
    return 1;
}

MenuRef ConstructLibSymMenu()
{
    if (!CollectAllSymbols())
        return MenuRef();
    MenuRef menu = NewMenu(kLibSymMenuID, reinterpret_cast<const unsigned char*>("\0"));
    if (!menu) {
        ResetCollection();
        return MenuRef();
    }
    int16_t n = 0;
    ForEachSymbolLibrary([&](DocWindow window) {
        ++n;
        Str255 title{};
        WindowTitle(window, title);
        // A placeholder item is appended first and then given the window's title.
        AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>("\001x"));
        const MenuItemIndex item = MenuItemIndex(CountMenuItems(menu));
        SetMenuItemText(menu, item, title);
        SetItemCmd(menu, item, CharParameter(kSubmenuMark));
        // The item finds its submenu by id, so this must be the id MakeASymMenu receives next.
        SetMenuItemHierarchicalID(menu, item, MenuID(kLibSymMenuID + n));
        MakeASymMenu(MenuID(kLibSymMenuID + n));
        return true;
    });
    InsertMenu(menu, hierMenu);
    return menu;
}

void DestroyLibSymMenu(MenuRef menu)
{
    if (menu) {
        DeleteMenu(kLibSymMenuID);
        DisposeMenu(menu);
    }
    // LibCounter says how many submenu ids to look up, so the reset has to come after this loop.
    for (int16_t n = 1; n <= LibCounter; ++n)
        if (MenuRef sub = GetMenuHandle(MenuID(kLibSymMenuID + n))) {
            DeleteMenu(MenuID(kLibSymMenuID + n));
            DisposeMenu(sub);
        }
    ResetCollection();
}

int16_t ClickLibSymMenu(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    MenuRef menu = ConstructLibSymMenu();
    if (!menu)
        return 0;
    DialogItemRec* popup = DialogItem(dialog, item);
    if (!popup) {
        DestroyLibSymMenu(menu);
        return 0;
    }
    // The item is lent the library menu's id for the pop-up; its own is put back on the way out.
    const int16_t kept = popup->resID;
    popup->resID = kLibSymMenuID;
    int16_t chosen = 0;
    if (GenericPopupClick(dialog, item, click)) {
        TemplateDesc desc{};
        // The item's value counts from 1 and cells from 0. The lookup must come before
        // DestroyLibSymMenu, which empties the collection it reads.
        ReturnSymbolInfo(PopupHValue, int16_t(DialogItem(dialog, item)->value - 1), &desc);
        if (desc.itemId != 0 || desc.name[0] != 0) {
            SymbolResult = desc;
            chosen = 1;
        }
    }
    DestroyLibSymMenu(menu);
    // The item is looked up again instead of reusing popup, whose record may have moved during the
    // click.
    if (DialogItemRec* again = DialogItem(dialog, item))
        again->resID = kept;
    return chosen;
}

Handle GetDataFromTemplate(const TemplateDesc* desc, DocWindow window, int16_t windowId)
{
    if (!desc || !(desc->flags & kLibItemHasObjects))
        return nullptr;
    // Data written on another platform has its bytes swapped by both conversions below.
    const bool swap = desc->platform != gl_Platform;
    Handle fonts = GetLibHandle(FOUR_CHAR_CODE("LFNT"), desc->libraryRef, desc->itemId);
    if (fonts) {
        Handle native = MakeANativeFontHandle(fonts, desc->version, swap);
        // When the conversion fails the original is still held here and is disposed of; otherwise
        // only the converted handle is followed from here on.
        if (!native)
            DisposeHandle(fonts);
        fonts = native ? ResolveFontReferences(native) : nullptr;
        if (fonts)
            FixupOldFonts(fonts);
    }
    Handle objects = GetLibHandle(FOUR_CHAR_CODE("OBJT"), desc->libraryRef, desc->itemId);
    if (objects) {
        Handle native = MakeANativeObjectHandle(objects, desc->version, swap, false);
        if (!native)
            DisposeHandle(objects);
        objects = native;
    }
    Handle flat = nullptr;
    if (objects) {
        ElementTableHandle table = MakeTableFromHandle(objects, window, windowId);
        DisposeHandle(objects);
        // Without fonts nothing is serialised and the result stays null, even though the table was
        // built.
        if (table && fonts) {
            FindAndFixFonts(GetCurrentDocumentWindow(), table);
            FillHandleRec fill{};
            if (InitFillHandle(&fill, 2048)) {
                if (SaveTableToHandle(table, &fill))
                    flat = EndFillHandle(&fill);
                // A null flat means the fill block was not handed over, so it is released here.
                if (!flat)
                    DestroyFillHandle(&fill);
            }
        }
        // The table is only a stepping stone; the caller gets the serialised copy.
        if (table)
            DeleteATable(0, table, 0);
    }
    if (fonts)
        DisposeHandle(fonts);
    return flat;
}
