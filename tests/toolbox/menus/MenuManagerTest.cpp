// MenuManagerTest.cpp - command keys, command ids, item data, sizes, menu definitions and their messages,
// pop-up, contextual and submenu selection on the headless backend's scripted choices, commands after
// update status, their way to the user focus, menu events while tracking, commands inside a modal loop,
// and the menu bar.
#include "toolbox/menus/Menus.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Menu handlers compare an event's kind with this to tell the question "can this command act now?"
// from the order to carry it out, which arrives as kEventCommandProcess.
constexpr uint32_t kUpdateStatus = kEventCommandUpdateStatus;

// Builds a menu by appending one item per text, so item numbers follow the list from 1. The menu
// is in no bar or submenu list yet, and the caller must dispose of it, directly or by way of the
// fixture.
MenuRef MenuWith(MenuID id, std::initializer_list<const char*> texts) {
    // A Pascal string: the first byte is the length, 4 for "Test". The escape ends at the T only
    // because T is no hex digit; a title starting with A to F or a digit would be swallowed by it
    // and would need a split literal.
    MenuRef m = NewMenu(id, reinterpret_cast<const unsigned char*>("\x04Test"));
    for (const char* t : texts) {
        CFStringRef s = CFStringCreateWithUTF8(t);
        EXPECT_EQ(AppendMenuItemTextWithCFString(m, s, 0, 0, nullptr), noErr);
        // The create call gave this function a reference, which it drops once the item is
        // appended. The item's text has to outlive that, as the later reads of "Paste" show.
        CFRelease(s);
    }
    return m;
}

// A menu bar for the test's duration: the menus given, in order; the bar is emptied after.
class MenuBarTest : public ::testing::Test {
protected:
    // The bar is emptied before its menus are disposed, so that no menu is destroyed while the bar
    // still lists it. The input reset comes last and also runs when an assertion ended the test
    // early.
    void TearDown() override {
        ClearMenuBar();
        for (MenuRef m : made_) DisposeMenu(m);
        HeadlessResetInput();
    }
    // Creates a menu, inserts it and leaves its disposal to TearDown. With beforeID 0 the menu
    // goes after those already in the bar, another menu's id puts it in front of that one, and
    // hierMenu puts it in the submenu list, where it can be found but has no title of its own.
    MenuRef Make(MenuID id, std::initializer_list<const char*> texts, MenuID beforeID = 0) {
        MenuRef m = MenuWith(id, texts);
        InsertMenu(m, beforeID);
        made_.push_back(m);
        return m;
    }
    // Each menu in here is disposed by TearDown, so a test must not dispose one made with Make
    // itself, or it would be disposed twice.
    std::vector<MenuRef> made_;
};

// Answers pack the menu id in the high 16 bits and the item in the low 16: item 1 of menu 500 is
// 500 * 65536 + 1 = 32768001, and 0 means no match.
TEST_F(MenuBarTest, CommandKeysFindEnabledItemsWithTheirModifiers) {
    MenuRef file = Make(500, {"New", "Open", "Save As", "More"});
    MenuRef more = Make(501, {"Keep"}, hierMenu);
    SetItemCmd(file, 1, 'N');
    SetItemCmd(file, 2, 'o');
    DisableMenuItem(file, 2);
    SetItemCmd(file, 3, 'S');
    // The item's modifiers are those wanted besides command. Item 1 sets none and matches cmdKey
    // alone, while this one needs cmdKey and shiftKey together.
    SetMenuItemModifiers(file, 3, kMenuShiftModifier);
    SetMenuItemHierarchicalMenu(file, 4, more);
    SetItemCmd(more, 1, 'K');
    struct Case {
        char key;
        UInt16 modifiers;
        SInt32 want;
        const char* why;
    } cases[] = {
        {'n', cmdKey, (500 << 16) | 1, "letters compare without case"},
        {'N', cmdKey | shiftKey, 0, "an extra modifier is another key"},
        {'o', cmdKey, (500 << 16) | 2, "a disabled item answers: its update status decides"},
        {'s', cmdKey | shiftKey, (500 << 16) | 3, "shift-command"},
        {'s', cmdKey, 0, "command alone is not shift-command"},
        {'k', cmdKey, (501 << 16) | 1, "an item of a submenu reached from the bar"},
        {'z', cmdKey, 0, "no such key"},
    };
    // The whole table runs while menu 500 is still enabled. Disabling it further down changes what
    // its keys answer, so new cases belong above that step.
    for (const Case& c : cases) EXPECT_EQ(MenuKeyWithModifiers(c.key, c.modifiers), c.want) << c.why;
    EXPECT_EQ(MenuKey('n'), (500 << 16) | 1);
    // The two lookups differ on purpose for item 2: MenuKeyWithModifiers gave (500 << 16) | 2 for
    // the same disabled item. The event loop needs that answer, since an update status may enable
    // the item before its command is processed.
    EXPECT_EQ(MenuKey('o'), 0) << "MenuKey answers enabled items only";
    // Item number 0 stands for the menu as a whole. Item 1 keeps its own enabled state, yet its
    // key stops answering.
    DisableMenuItem(file, 0);
    EXPECT_EQ(MenuKey('n'), 0) << "a disabled menu answers no key";
    CharParameter ch = 0;
    // Item 4 was never given a command character. The answer comes from the submenu attached to
    // it.
    GetItemCmd(file, 4, &ch);
    EXPECT_EQ(ch, hMenuCmd) << "a submenu holder reads as the classic submenu character";
}

TEST_F(MenuBarTest, CommandIdsAreFoundThroughSubmenusAndItemDataIsCopied) {
    MenuRef edit = Make(510, {"Copy", "Paste", "Special"});
    MenuRef special = Make(511, {"Paste Twice"}, hierMenu);
    SetMenuItemCommandID(edit, 1, FOUR_CHAR_CODE("copy"));
    SetMenuItemCommandID(edit, 2, FOUR_CHAR_CODE("past"));
    SetMenuItemCommandID(special, 1, FOUR_CHAR_CODE("past"));
    // Only the id is stored through this call, so menu 511 must be in the submenu list for
    // searches and for the submenu handle read below to reach it.
    SetMenuItemHierarchicalID(edit, 3, 511);   // by id, looked up in the submenu list
    MenuRef found;
    MenuItemIndex item = 0;
    // A null menu searches from the bar down, and the index counts matches from 1. The first
    // "past" is item 2 of edit and the second is item 1 of special, reached through item 3, so
    // index 3 finds nothing.
    ASSERT_EQ(GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("past"), 2, &found, &item), noErr);
    EXPECT_TRUE(found == special);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("past"), 3, &found, &item), menuItemNotFoundErr);
    DisableMenuCommand(nullptr, FOUR_CHAR_CODE("copy"));
    EXPECT_FALSE(IsMenuItemEnabled(edit, 1));
    EXPECT_FALSE(IsMenuCommandEnabled(edit, FOUR_CHAR_CODE("copy")));
    // Disabled through the bar and enabled through the menu, then read the other way round: both
    // routes have to act on the same item.
    EnableMenuCommand(edit, FOUR_CHAR_CODE("copy"));
    EXPECT_TRUE(IsMenuCommandEnabled(nullptr, FOUR_CHAR_CODE("copy")));

    SetItemMark(edit, 2, checkMark);
    SetItemStyle(edit, 2, bold);
    MenuItemDataRec data;
    // whatToGet is the caller's request and has to be set before the call. Fields whose bits are
    // not in it are not to be relied on after the call.
    data.whatToGet = kMenuItemDataMark | kMenuItemDataStyle | kMenuItemDataSubmenuID | kMenuItemDataCFString |
                     kMenuItemDataEnabled | kMenuItemDataCommandID;
    // With true as the third argument the second is a command id, with false an item number. Two
    // items carry "past", and the one in the menu itself answers: the text is "Paste", not "Paste
    // Twice".
    ASSERT_EQ(CopyMenuItemData(edit, FOUR_CHAR_CODE("past"), true, &data), noErr) << "item given by command id";
    EXPECT_EQ(data.mark, checkMark);
    EXPECT_EQ(data.style, bold);
    EXPECT_EQ(data.commandID, FOUR_CHAR_CODE("past"));
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(CFStringToUTF8(data.cfText), "Paste");
    // The text comes back as a reference the caller owns, so every request with
    // kMenuItemDataCFString needs a matching release.
    CFRelease(data.cfText);
    // The record is reused with a new mask that leaves out the text, because the cfText still in
    // it has just been released.
    data.whatToGet = kMenuItemDataSubmenuID | kMenuItemDataSubmenuHandle;
    ASSERT_EQ(CopyMenuItemData(edit, 3, false, &data), noErr);
    EXPECT_EQ(data.submenuID, 511);
    // The submenu was attached by id alone, yet the handle is answered too, by looking 511 up.
    EXPECT_TRUE(data.submenuHandle == special);
}

// A property is found by item, creator and tag together. The test stores four bytes, reads them
// whole and cut short, and then tells the two failures apart: an unknown tag on an existing item,
// and an item that does not exist.
TEST(Menus, ItemPropertiesKeepBytesByCreatorAndTag) {
    MenuRef m = MenuWith(520, {"a"});
    const uint32_t count = 7;
    ASSERT_EQ(SetMenuItemProperty(m, 1, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("MaxI"), sizeof count, &count), noErr);
    uint32_t read = 0, size = 0;
    ASSERT_EQ(GetMenuItemProperty(m, 1, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("MaxI"), sizeof read, &size, &read), noErr);
    EXPECT_EQ(read, 7u);
    EXPECT_EQ(size, 4u);
    uint8_t small = 0;
    // The buffer holds one byte of the four stored. That counts as success, so a caller that needs
    // the whole value has to compare sizes itself.
    ASSERT_EQ(GetMenuItemProperty(m, 1, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("MaxI"), 1, &size, &small), noErr) << "a short buffer is cut";
    EXPECT_EQ(GetMenuItemProperty(m, 1, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("File"), 4, &size, &read), menuPropertyNotFoundErr);
    EXPECT_EQ(RemoveMenuItemProperty(m, 1, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("MaxI")), noErr);
    EXPECT_EQ(GetMenuItemPropertySize(m, 1, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("MaxI"), &size), menuPropertyNotFoundErr);
    // The menu has one item, so item 2 fails as a missing item and not as a missing property.
    EXPECT_EQ(SetMenuItemProperty(m, 2, FOUR_CHAR_CODE("RecM"), FOUR_CHAR_CODE("MaxI"), 4, &count), menuItemNotFoundErr);
    DisposeMenu(m);
}

// Sizes are read again after each change without any explicit recalculation, so a change to an
// item has to make the menu's earlier size stale.
TEST(Menus, StandardSizesFollowItemsKeysAndStyles) {
    MenuRef m = MenuWith(530, {"Alpha", "-", "Hidden", "Beta"});
    ChangeMenuItemAttributes(m, 2, kMenuItemAttrSeparator, 0);
    ChangeMenuItemAttributes(m, 3, kMenuItemAttrHidden, 0);
    // Four items were made: Alpha and Beta take a full row each, the separator has its own height,
    // and Hidden adds nothing.
    EXPECT_EQ(GetMenuHeight(m), 2 * kMenuItemHeight + kMenuSeparatorHeight) << "a hidden item takes no room";
    const SInt16 plain = GetMenuWidth(m);
    EXPECT_GE(plain, 40);
    SetItemCmd(m, 1, 'A');
    const SInt16 withKey = GetMenuWidth(m);
    EXPECT_GT(withKey, plain) << "a command key widens the menu";
    CFStringRef wide = CFStringCreateWithUTF8("A much longer item text than the others");
    SetMenuItemTextWithCFString(m, 4, wide);
    CFRelease(wide);
    const SInt16 longText = GetMenuWidth(m);
    // Bold goes on item 4 because its text is now the widest. The same change on a narrower item
    // could leave the menu's width as it was.
    SetItemStyle(m, 4, bold);
    EXPECT_GT(GetMenuWidth(m), longText) << "bold text is wider";
    SetMenuWidth(m, 300);
    SetMenuHeight(m, 50);
    EXPECT_EQ(GetMenuWidth(m), 300) << "a size set holds until the items change";
    EXPECT_EQ(GetMenuHeight(m), 50);
    AppendMenuItemText(m, reinterpret_cast<const unsigned char*>("\x01x"));
    // Appending an item throws the set height of 50 away and goes back to the measured one: Alpha,
    // Beta and x make three rows, plus the separator.
    EXPECT_EQ(GetMenuHeight(m), 3 * kMenuItemHeight + kMenuSeparatorHeight);
    EXPECT_EQ(GetMenuWidth(nullptr), 0);
    DisposeMenu(m);
}

// A custom definition that logs every message and lays out items as a column of 20-pixel cells.
std::vector<SInt16> gLog;
// The same parameters mean different things by message. whichItem is an item number coming in, an
// answer going out, or the address of a MenuTrackingData, so each case must read it in the form
// its message uses.
void LoggingMenuDef(SInt16 message, MenuRef menu, Rect* menuRect, Point hitPt, SInt16* whichItem) {
    gLog.push_back(message);
    const SInt16 count = static_cast<SInt16>(CountMenuItems(menu));
    switch (message) {
    case kMenuSizeMsg:
        SetMenuWidth(menu, 60);
        SetMenuHeight(menu, static_cast<SInt16>(20 * count));
        break;
    // The point arrives with its fields exchanged for this message: h holds the wanted top and v
    // the wanted left. The height read here was set by the size message, which therefore has to
    // come first. The top also goes out through whichItem.
    case kMenuPopUpMsg:
        *menuRect = Rect{hitPt.h, hitPt.v, static_cast<int16_t>(hitPt.h + GetMenuHeight(menu)),
                         static_cast<int16_t>(hitPt.v + 60)};
        *whichItem = menuRect->top;
        break;
    // menuRect comes in as the whole menu and goes out as one item's bounds. With the menu's top
    // at 100, item 3 gets 100 + 20 * 2 = 140 to 160. The new Rect is built completely before it is
    // assigned, so the old top is still there for both sums.
    case kMenuCalcItemMsg: {
        const SInt16 item = *whichItem;
        *menuRect = Rect{static_cast<int16_t>(menuRect->top + 20 * (item - 1)), menuRect->left,
                         static_cast<int16_t>(menuRect->top + 20 * item), menuRect->right};
        break;
    }
    case kMenuThemeSavvyMsg:
        *whichItem = kThemeSavvyMenuResponse;
        break;
    case kMenuFindItemMsg: {
        // For this message the pointer passed as an item number really addresses a tracking
        // record, as the callers' cast in the other direction shows.
        auto* data = reinterpret_cast<MenuTrackingData*>(whichItem);
        // Both fields are cleared first, so a point outside the menu reports no item instead of
        // the one found before.
        data->itemSelected = data->itemUnderMouse = 0;
        if (PtInRect(hitPt, menuRect)) {
            // Cells are 20 pixels high and items count from 1: a point 45 pixels below the top
            // gives 45 / 20 + 1 = 3.
            const SInt16 item = static_cast<SInt16>((hitPt.v - menuRect->top) / 20 + 1);
            data->itemUnderMouse = static_cast<MenuItemIndex>(item);
            // A disabled item is still reported as under the mouse, but the selection stays 0, so
            // releasing there picks nothing.
            data->itemSelected = IsMenuItemEnabled(menu, static_cast<MenuItemIndex>(item)) ? data->itemUnderMouse : 0;
        }
        break;
    }
    case kMenuHiliteItemMsg: {
        // The tracking record has to exist while hilite messages arrive; the test that uses this
        // definition checks that it is gone once the menu closes.
        MenuTrackingData tracking;
        EXPECT_EQ(GetMenuTrackingData(menu, &tracking), noErr) << "hilite comes while the menu is tracked";
        break;
    }
    default:
        break;
    }
}

TEST(MenuDefinitions, CustomDefinitionHearsOpenTrackAndCloseInOrder) {
    gLog.clear();
    MenuDefSpec spec;
    spec.defProc = LoggingMenuDef;
    MenuRef m;
    ASSERT_EQ(CreateCustomMenu(&spec, 540, 0, &m), noErr);
    for (int i = 0; i < 4; ++i) AppendMenuItemText(m, reinterpret_cast<const unsigned char*>("\x01x"));
    // Creating the menu sends the init message once. The four appends after it send nothing;
    // sizing waits until the menu opens.
    EXPECT_EQ(gLog, (std::vector<SInt16>{kMenuInitMsg}));
    gLog.clear();

    // The choice has to be queued before the call, since PopUpMenuSelect runs the whole tracking
    // and returns only when it is over.
    HeadlessScriptPopupChoice(3);
    EXPECT_EQ(PopUpMenuSelect(m, 100, 200, 1), (540 << 16) | 3);
    // The comparison is exact in content and order. Size precedes placement because placement uses
    // the height, and drawing precedes the item lookup. The second find, at the release, brings no
    // second hilite because the item under the pointer has not changed.
    EXPECT_EQ(gLog, (std::vector<SInt16>{kMenuSizeMsg, kMenuPopUpMsg,          // open: size, place
                                         kMenuThemeSavvyMsg, kMenuDrawMsg,     // draw
                                         kMenuCalcItemMsg,                     // where item 3 is
                                         kMenuFindItemMsg, kMenuHiliteItemMsg,  // pointer onto item 3
                                         kMenuFindItemMsg}));                   // released there
    MenuTrackingData tracking;
    EXPECT_EQ(GetMenuTrackingData(m, &tracking), menuNotFoundErr) << "closed after the pick";

    gLog.clear();
    DisposeMenu(m);
    EXPECT_EQ(gLog, (std::vector<SInt16>{kMenuDisposeMsg}));
    HeadlessResetInput();
}

TEST(MenuDefinitions, StandardDefinitionAnswersTheProtocol) {
    MenuRef m = MenuWith(550, {"One", "Two", "Three"});
    SInt16 answer = 0;
    Rect r = {0, 0, 0, 0};
    ASSERT_TRUE(SendMenuDefMessage(m, kMenuThemeSavvyMsg, &r, Point{0, 0}, &answer));
    EXPECT_EQ(answer, 0x7473);

    // Pop-up placement: the current item lies at the requested top; the menu stays below the bar.
    SInt16 which = 3;
    // As with the custom definition, the first field of the point is the left and the second is
    // the top. With item 3 current, the menu starts two rows above 400, so that item 3 itself lies
    // at 400.
    ASSERT_TRUE(SendMenuDefMessage(m, kMenuPopUpMsg, &r, Point{300, 400}, &which));   // left 300, top 400
    EXPECT_EQ(r.top, 400 - 2 * kMenuItemHeight);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.bottom - r.top, GetMenuHeight(m));
    EXPECT_EQ(which, r.top);
    // The previous message overwrote which with the menu's top, so the current item has to be set
    // again before the next placement.
    which = 3;
    // Left 1915 leaves only 5 pixels before the right edge at 1920, and two rows above top 10
    // would be off the screen. Both edges are corrected in one answer.
    ASSERT_TRUE(SendMenuDefMessage(m, kMenuPopUpMsg, &r, Point{1915, 10}, &which));
    EXPECT_EQ(r.top, 22) << "moved down below the menu bar";
    EXPECT_EQ(r.right, 1920) << "moved left onto the screen";

    // Item bounds and finding: item 2 of a menu at (100, 50).
    Rect menuRect = {100, 50, static_cast<int16_t>(100 + GetMenuHeight(m)), static_cast<int16_t>(50 + GetMenuWidth(m))};
    // The calc message replaces the rectangle it is given by the item's, so a copy is passed and
    // menuRect keeps the whole menu for the find messages.
    r = menuRect;
    which = 2;
    SendMenuDefMessage(m, kMenuCalcItemMsg, &r, Point{0, 0}, &which);
    EXPECT_EQ(r.top, 100 + kMenuItemHeight);
    EXPECT_EQ(r.bottom, 100 + 2 * kMenuItemHeight);
    DisableMenuItem(m, 2);
    MenuTrackingData data;
    r = menuRect;
    // The point is three pixels into the second row, which is the item just disabled.
    SendMenuDefMessage(m, kMenuFindItemMsg, &r, Point{static_cast<int16_t>(100 + kMenuItemHeight + 3), 60},
                       reinterpret_cast<SInt16*>(&data));
    EXPECT_EQ(data.itemUnderMouse, 2);
    EXPECT_EQ(data.itemSelected, 0) << "a disabled item is under the mouse but cannot be chosen";
    // (5, 5) lies outside a menu whose top left is (100, 50). The same record is reused, so the 2
    // left from the last message has to be cleared by the definition.
    SendMenuDefMessage(m, kMenuFindItemMsg, &r, Point{5, 5}, reinterpret_cast<SInt16*>(&data));
    EXPECT_EQ(data.itemUnderMouse, 0);
    DisposeMenu(m);
}

TEST_F(MenuBarTest, PopUpMenuSelectAnswersPicksAndDismissals) {
    MenuRef m = Make(560, {"Red", "-", "Green", "Blue"}, hierMenu);
    ChangeMenuItemAttributes(m, 2, kMenuItemAttrSeparator, 0);
    DisableMenuItem(m, 4);
    struct Case {
        MenuItemIndex scripted;
        SInt32 want;
        const char* why;
    } cases[] = {
        {3, (560 << 16) | 3, "a pick: (menu id << 16) | item"},
        {0, 0, "dismissed"},
        {2, 0, "released on a separator"},
        {4, 0, "released on a disabled item"},
        {9, 0, "an item past the end"},
    };
    for (const Case& c : cases) {
        // Each selection takes one scripted choice, so every case queues its own. The choice says
        // where the pointer is released, and whether that counts as a pick is still decided by the
        // item's state.
        HeadlessScriptPopupChoice(c.scripted);
        EXPECT_EQ(PopUpMenuSelect(m, 200, 200, 1), c.want) << c.why;
        // The current item passed as the last argument reaches the display backend unchanged, also
        // when nothing is picked.
        EXPECT_EQ(HeadlessLastPopupCurrentItem(), 1) << c.why;
    }
    MenuID id = 0;
    MenuItemIndex item = 0;
    // Starts at a value that neither check below expects, so a call that leaves it untouched is
    // noticed.
    UInt32 selection = 99;
    HeadlessScriptPopupChoice(1);
    EXPECT_EQ(ContextualMenuSelect(m, Point{300, 300}, false, kCMHelpItemNoHelp, nullptr, nullptr, &selection, &id,
                                   &item),
              noErr);
    EXPECT_EQ(selection, kCMMenuItemSelected);
    EXPECT_EQ(id, 560);
    EXPECT_EQ(item, 1);
    HeadlessScriptPopupChoice(0);
    // A dismissal shows twice here, as an error code and as the selection type. PopUpMenuSelect
    // has only its 0 for the same outcome.
    EXPECT_EQ(ContextualMenuSelect(m, Point{300, 300}, false, kCMHelpItemNoHelp, nullptr, nullptr, &selection, &id,
                                   &item),
              userCanceledErr);
    EXPECT_EQ(selection, kCMNothingSelected);
}

// Records the command kinds the application hears, and disables FOUR_CHAR_CODE("nope") when asked for its status.
std::vector<std::pair<uint32_t, MenuCommand>> gHeard;
bool gNopeAllowed = false;   // what the update status of 'nope' finds: the state that enables it
// Answers noErr for every event, so each command that reaches it counts as handled. Only "fine"
// and "nope" have their item's state set; other commands are recorded and their items left alone.
OSStatus CommandRecorder(EventHandlerCallRef, EventRef event, void*) {
    // Zeroed first, so that an event without a command parameter is recorded with id 0 and not
    // with leftover stack contents.
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    gHeard.push_back({GetEventKind(event), command.commandID});
    if (GetEventKind(event) == kUpdateStatus && command.commandID == FOUR_CHAR_CODE("nope")) {
        if (gNopeAllowed)
            EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        else
            DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
    }
    if (GetEventKind(event) == kUpdateStatus && command.commandID == FOUR_CHAR_CODE("fine"))
        EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
    return noErr;
}

TEST_F(MenuBarTest, SubmenuPicksAndCommandKeysReachHandlersAfterUpdateStatus) {
    MenuRef top = Make(570, {"Plain", "Sub"}, hierMenu);
    MenuRef sub = Make(571, {"Fine", "Nope"}, hierMenu);
    SetMenuItemHierarchicalMenu(top, 2, sub);
    SetMenuItemCommandID(sub, 1, FOUR_CHAR_CODE("fine"));
    SetMenuItemCommandID(sub, 2, FOUR_CHAR_CODE("nope"));
    const EventTypeSpec types[] = {{kEventClassCommand, kEventCommandProcess}, {kEventClassCommand, kUpdateStatus}};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(CommandRecorder, 2, types, nullptr, &handler), noErr);

    // One scripted choice is used per open menu, in the order queued: the first belongs to the top
    // menu and the second to the submenu it opens.
    HeadlessScriptPopupChoice(2);   // onto "Sub": its submenu opens
    HeadlessScriptPopupChoice(1);   // then "Fine" in it
    const SInt32 picked = PopUpMenuSelect(top, 100, 100, 0);
    EXPECT_EQ(picked, (571 << 16) | 1) << "a submenu's item answers with the submenu's id";
    // Opening the submenu has already asked for the status of its items. Without this clear those
    // records would stand in front of the ones the direct call makes.
    gHeard.clear();
    // Update status goes out first, and the command is processed only if the item is enabled
    // afterwards. For "nope" the recorder disables the item, so just the status is heard and the
    // call answers eventNotHandledErr.
    EXPECT_EQ(SendMenuItemCommand(picked), noErr);
    EXPECT_EQ(gHeard, (std::vector<std::pair<uint32_t, MenuCommand>>{{kUpdateStatus, FOUR_CHAR_CODE("fine")},
                                                                     {kEventCommandProcess, FOUR_CHAR_CODE("fine")}}));
    gHeard.clear();
    EXPECT_EQ(SendMenuItemCommand((571 << 16) | 2), eventNotHandledErr) << "disabled by its update status";
    EXPECT_EQ(gHeard, (std::vector<std::pair<uint32_t, MenuCommand>>{{kUpdateStatus, FOUR_CHAR_CODE("nope")}}));

    HeadlessScriptPopupChoice(2);   // onto "Sub", then dismissed in the submenu
    // Dismissing the submenu ends the whole selection with 0; it does not go back to the top menu
    // for another choice.
    HeadlessScriptPopupChoice(0);
    EXPECT_EQ(PopUpMenuSelect(top, 100, 100, 0), 0);
    RemoveEventHandler(handler);
}

// A submenu's items are set by their handlers as it opens, from the bar and from a pop-up alike: an item whose
// command cannot act now shows disabled, as a bar menu's own items do (they stayed as they were made).
TEST_F(MenuBarTest, ASubmenusItemsAreSetAsItOpens) {
    MenuRef bar = Make(575, {"Plain", "Sub"});
    MenuRef sub = Make(576, {"Fine", "Nope"}, hierMenu);
    SetMenuItemHierarchicalMenu(bar, 2, sub);
    SetMenuItemCommandID(sub, 1, FOUR_CHAR_CODE("fine"));
    SetMenuItemCommandID(sub, 2, FOUR_CHAR_CODE("nope"));
    // Fine starts disabled and Nope enabled, the reverse of what the handler sets in the first
    // pass, so both checks can only succeed if the opening submenu really asked.
    DisableMenuItem(sub, 1);
    const EventTypeSpec types[] = {{kEventClassCommand, kUpdateStatus}};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(CommandRecorder, 1, types, nullptr, &handler), noErr);
    Rect title;
    ASSERT_TRUE(GetMenuTitleRect(575, &title));
    const Point onTitle = {5, static_cast<int16_t>(title.left + 4)};
    // False comes first to turn the enabled item off, and true then turns it on again, so each
    // pass needs a real change of state.
    for (const bool allowed : {false, true}) {
        gNopeAllowed = allowed;
        gHeard.clear();
        HeadlessScriptPopupChoice(2);   // onto "Sub": its submenu opens; then dismissed in it
        HeadlessScriptPopupChoice(0);
        EXPECT_EQ(MenuSelect(onTitle), 0);
        // The two items of the submenu are asked in item order. Plain and Sub have no command id
        // and bring no event, and no process event follows because nothing was picked.
        EXPECT_EQ(gHeard, (std::vector<std::pair<uint32_t, MenuCommand>>{{kUpdateStatus, FOUR_CHAR_CODE("fine")},
                                                                         {kUpdateStatus, FOUR_CHAR_CODE("nope")}}));
        EXPECT_TRUE(IsMenuItemEnabled(sub, 1));
        EXPECT_EQ(IsMenuItemEnabled(sub, 2), allowed);
    }
    // The flag is shared by the tests in this file, so it goes back to false. The item is then
    // enabled by hand so that the pop-up's own update has something to change.
    gNopeAllowed = false;
    EnableMenuItem(sub, 2);
    HeadlessScriptPopupChoice(2);
    HeadlessScriptPopupChoice(0);
    EXPECT_EQ(PopUpMenuSelect(bar, 100, 100, 0), 0);
    EXPECT_FALSE(IsMenuItemEnabled(sub, 2)) << "a pop-up's submenu is set as it opens too";
    RemoveEventHandler(handler);
}

// Dispatches every input queued so far, as a loop would.
void DispatchQueuedInput() {
    EventRef event = nullptr;
    // Taking the event off the queue makes this function its owner, hence the release after
    // dispatch. The call does not wait, so the loop ends as soon as the queue gives nothing more.
    // Tracking started by a click runs inside the dispatch call.
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr) {
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
    }
}

TEST_F(MenuBarTest, KeysClicksAndCommandsReachTheBarsItemsThroughTheLoop) {
    MenuRef file = Make(590, {"Fine", "Nope"});
    SetMenuItemCommandID(file, 1, FOUR_CHAR_CODE("fine"));
    SetMenuItemCommandID(file, 2, FOUR_CHAR_CODE("nope"));
    SetItemCmd(file, 1, 'F');
    SetItemCmd(file, 2, 'P');
    const EventTypeSpec types[] = {{kEventClassCommand, kEventCommandProcess}, {kEventClassCommand, kUpdateStatus}};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(CommandRecorder, 2, types, nullptr, &handler), noErr);
    using Heard = std::vector<std::pair<uint32_t, MenuCommand>>;
    const Heard fine = {{kUpdateStatus, FOUR_CHAR_CODE("fine")}, {kEventCommandProcess, FOUR_CHAR_CODE("fine")}};
    const Heard nope = {{kUpdateStatus, FOUR_CHAR_CODE("nope")}};

    gHeard.clear();
    HeadlessPostKey(0, 0x03, 'f', cmdKey);   // command-F
    DispatchQueuedInput();
    // The key takes the same two steps as a direct SendMenuItemCommand: status, then process.
    EXPECT_EQ(gHeard, fine) << "a command key";
    gNopeAllowed = false;
    gHeard.clear();
    HeadlessPostKey(0, 0x23, 'p', cmdKey);
    DispatchQueuedInput();
    EXPECT_EQ(gHeard, nope) << "disabled by update status: not processed";
    ASSERT_FALSE(IsMenuItemEnabled(file, 2));
    gNopeAllowed = true;   // the state changes; the item stays disabled until its next update status
    gHeard.clear();
    // This works only because the key lookup also answers disabled items. If it skipped them, the
    // update status that enables the item would never be sent and the key would stay dead.
    HeadlessPostKey(0, 0x23, 'p', cmdKey);
    DispatchQueuedInput();
    EXPECT_EQ(gHeard, (Heard{{kUpdateStatus, FOUR_CHAR_CODE("nope")}, {kEventCommandProcess, FOUR_CHAR_CODE("nope")}}))
        << "the key of an item an earlier pass disabled: its update status enables it, and it is processed";
    gNopeAllowed = false;

    gHeard.clear();
    // Only a command id is posted, with no menu or item. The loop finds the bar's item that
    // carries it, which is how the status handler can disable an item for "nope" below.
    HeadlessPostCommand(0, FOUR_CHAR_CODE("fine"));   // a menu pick by command id
    DispatchQueuedInput();
    EXPECT_EQ(gHeard, fine);
    gHeard.clear();
    HeadlessPostCommand(0, FOUR_CHAR_CODE("nope"));
    DispatchQueuedInput();
    EXPECT_EQ(gHeard, nope) << "the bar's item with the id was disabled by update status";

    Rect title;
    ASSERT_TRUE(GetMenuTitleRect(590, &title));
    gHeard.clear();
    // The pick is queued before the click is dispatched, because the press on the title starts the
    // tracking that uses it.
    HeadlessScriptPopupChoice(1);   // the pull-down's pick
    HeadlessPostClick(0, Point{5, static_cast<int16_t>(title.left + 4)});
    DispatchQueuedInput();
    EXPECT_EQ(gHeard.back(), (std::pair<uint32_t, MenuCommand>{kEventCommandProcess, FOUR_CHAR_CODE("fine")}))
        << "a press on the title tracks the bar; update status comes first";
    // Only the ends of the record are checked: status is first because the menu's items are asked
    // as it opens, and the processed command is last.
    EXPECT_EQ(gHeard.front().first, kUpdateStatus);
    RemoveEventHandler(handler);
}

TEST_F(MenuBarTest, MenuBarListsTitlesAndHilitesOne) {
    Make(580, {"a"});
    Make(581, {"b"});
    // Inserted in front of 581, so the bar reads 580, 582, 581 although the menus were made in
    // another order.
    Make(582, {"c"}, 581);
    Handle bar = GetMenuBar();
    ASSERT_TRUE(bar);
    // Two bytes, plus four for each of the three menus in the bar: 14.
    EXPECT_EQ(GetHandleSize(bar), 2 + 3 * 4);
    // Clearing takes the menus out of the bar without destroying them, so SetMenuBar can put the
    // same ones back from the saved list.
    ClearMenuBar();
    EXPECT_FALSE(GetMenuHandle(580));
    SetMenuBar(bar);
    // The list belongs to the test and is disposed before any title is read, so the bar must not
    // depend on it after SetMenuBar.
    DisposeHandle(bar);
    Rect first, second, third;
    ASSERT_TRUE(GetMenuTitleRect(580, &first));
    ASSERT_TRUE(GetMenuTitleRect(582, &second));
    ASSERT_TRUE(GetMenuTitleRect(581, &third));
    EXPECT_EQ(first.right, second.left) << "582 was inserted before 581";
    EXPECT_EQ(second.right, third.left);
    EXPECT_EQ(first.bottom, 22);
    // Titles count from 1 at the left, and 582 is the second. A point in the bar to the right of
    // the last title gives 0.
    EXPECT_EQ(MenuBarIndexAt(Point{5, static_cast<int16_t>((second.left + second.right) / 2)}), 2);
    EXPECT_EQ(MenuBarIndexAt(Point{5, 1900}), 0);

    // Reads one pixel of the bar's image. The current port and device are saved and put back, or
    // later drawing would go into the image. The image is asked for on each call, so every read
    // sees the hilite set last.
    auto pixelAt = [](Point p) {
        CGrafPtr port;
        GDHandle device;
        GetGWorld(&port, &device);
        SetGWorld(MenuBarImage(), nullptr);
        RGBColor c;
        GetCPixel(p.h, p.v, &c);
        SetGWorld(port, device);
        return c;
    };
    // Two pixels in from the title's edge shows the background there and not the text.
    const Point corner = {2, static_cast<int16_t>(second.left + 2)};
    const RGBColor plain = pixelAt(corner);
    EXPECT_EQ(plain.red, 0xFFFF);
    HiliteMenu(582);
    const RGBColor hilited = pixelAt(corner);
    EXPECT_NE(hilited.red, plain.red) << "the hilited title is on the selected brush";
    HiliteMenu(0);
    EXPECT_EQ(pixelAt(corner).red, 0xFFFF);
}


// The desktop shows the bar as it is drawn; headless, nothing is drawn until asked for, and what is then
// drawn is the bar as it stands (the hilite set meanwhile included).
int gBarsShown = 0;
TEST_F(MenuBarTest, ABackendThatShowsTheBarGetsEveryDrawAndHeadlessDrawsOnlyWhenAsked) {
    Make(650, {"a"});
    // A copy of the current backend with one entry replaced, so all its other calls work as
    // before. The replacement is a plain function pointer and cannot capture, which is why the
    // counter is a global.
    DisplayBackendRec shows = *CurrentDisplayBackend();
    shows.PresentMenuBar = [](const Rect*) { ++gBarsShown; };
    SetDisplayBackend(&shows);
    gBarsShown = 0;
    DrawMenuBar();
    HiliteMenu(650);
    HiliteMenu(0);
    // One from DrawMenuBar and one from each HiliteMenu; taking the hilite off is a draw too.
    EXPECT_EQ(gBarsShown, 3);
    // The default backend returns before the local record goes out of scope. Only EXPECT checks
    // stand in between, since a failing ASSERT would leave the test early and skip this.
    SetDisplayBackend(nullptr);
    Rect title;
    ASSERT_TRUE(GetMenuTitleRect(650, &title));
    // Nothing presents the bar now. The hilite is only noted and appears when MenuBarImage is
    // called below, while the count stays at 3.
    HiliteMenu(650);
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    SetGWorld(MenuBarImage(), nullptr);
    RGBColor c;
    GetCPixel(static_cast<int16_t>(title.left + 2), 2, &c);
    SetGWorld(port, device);
    HiliteMenu(0);
    EXPECT_NE(c.red, 0xFFFF) << "the image asked for after HiliteMenu shows the hilite";
    EXPECT_EQ(gBarsShown, 3);
}

// Records what a target hears as "<who> <kind> <command>", and takes the commands in takes (both kinds).
struct Listener {
    const char* who;
    std::vector<MenuCommand> takes;
    std::vector<std::string>* log;
};
OSStatus ListenCommands(EventHandlerCallRef, EventRef event, void* userData) {
    const Listener& l = *static_cast<Listener*>(userData);
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    // Unpacks the command id from its highest byte down, so FOUR_CHAR_CODE("winc") reads "winc"
    // whatever the machine's byte order. The last element ends the string.
    const char code[5] = {char(command.commandID >> 24), char(command.commandID >> 16), char(command.commandID >> 8),
                          char(command.commandID), 0};
    l.log->push_back(std::string(l.who) + (GetEventKind(event) == kUpdateStatus ? " status " : " process ") + code);
    for (MenuCommand c : l.takes)
        if (c == command.commandID) return noErr;
    // Not handled is what lets the event go on from the window to the application. Answering noErr
    // here would hide every command from the second listener.
    return eventNotHandledErr;
}

TEST_F(MenuBarTest, CommandsGoToTheFocusWindowAndPassUpToTheApplication) {
    MenuRef edit = Make(600, {"Window's", "Application's"});
    SetMenuItemCommandID(edit, 1, FOUR_CHAR_CODE("winc"));
    SetMenuItemCommandID(edit, 2, FOUR_CHAR_CODE("appc"));
    SetItemCmd(edit, 1, 'W');
    SetItemCmd(edit, 2, 'A');
    std::vector<std::string> log;
    Listener app{"app", {FOUR_CHAR_CODE("winc"), FOUR_CHAR_CODE("appc")}, &log};
    Listener win{"win", {FOUR_CHAR_CODE("winc")}, &log};
    const EventTypeSpec types[] = {{kEventClassCommand, kEventCommandProcess}, {kEventClassCommand, kUpdateStatus}};
    EventHandlerRef appHandler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(ListenCommands, 2, types, &app, &appHandler), noErr);
    const Rect bounds = {100, 100, 300, 400};
    WindowRef window = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window), noErr);
    ShowWindow(window);
    SelectWindow(window);
    // The routing depends on this: without a focus window the commands go straight to the
    // application, as the end of the test shows.
    ASSERT_EQ(GetUserFocusWindow(), window);
    InstallWindowEventHandler(window, ListenCommands, 2, types, &win, nullptr);

    using Log = std::vector<std::string>;
    const Log windows = {"win status winc", "win process winc"};
    // Each event makes the whole way up before the next is sent, so both listeners hear the status
    // before either hears the process event.
    const Log passedUp = {"win status appc", "app status appc", "win process appc", "app process appc"};
    struct Case {
        void (*post)();
        Log want;
        const char* why;
    } cases[] = {
        {[] { HeadlessPostKey(0, 0x0D, 'w', cmdKey); }, windows, "a command key: the focus window takes it"},
        {[] { HeadlessPostKey(0, 0x00, 'a', cmdKey); }, passedUp, "what the window leaves passes up"},
        {[] { HeadlessPostCommand(0, FOUR_CHAR_CODE("winc")); }, windows, "a pick by command id"},
        {[] { HeadlessPostCommand(0, FOUR_CHAR_CODE("appc")); }, passedUp, "a pick by command id"},
    };
    for (const Case& c : cases) {
        log.clear();
        c.post();
        DispatchQueuedInput();
        EXPECT_EQ(log, c.want) << c.why;
    }
    Rect title;
    ASSERT_TRUE(GetMenuTitleRect(600, &title));
    log.clear();
    HeadlessScriptPopupChoice(1);
    HeadlessPostClick(0, Point{5, static_cast<int16_t>(title.left + 4)});
    DispatchQueuedInput();
    // Opening the menu asks for both items: the window takes winc, and appc passes up to the
    // application. The pick of item 1 then sends its own status and process, which stop at the
    // window.
    EXPECT_EQ(log, (Log{"win status winc", "win status appc", "app status appc", "win status winc", "win process winc"}))
        << "a bar pick: the bar's update status, then the item's, all at the focus window first";

    DisposeWindow(window);
    log.clear();
    EXPECT_EQ(SendMenuItemCommand((600 << 16) | 1), noErr);
    EXPECT_EQ(log, (Log{"app status winc", "app process winc"})) << "no focus window: the application";
    RemoveEventHandler(appHandler);
}

// Records the menu events the application hears.
OSStatus ListenMenuEvents(EventHandlerCallRef, EventRef event, void* userData) {
    auto* log = static_cast<std::vector<std::string>*>(userData);
    MenuRef menu;
    GetEventParameter(event, kEventParamDirectObject, typeMenuRef, nullptr, sizeof menu, nullptr, &menu);
    std::string line = std::to_string(GetMenuID(menu));
    if (GetEventKind(event) == kEventMenuOpening) {
        Boolean first = false;
        GetEventParameter(event, kEventParamMenuFirstOpen, typeBoolean, nullptr, sizeof first, nullptr, &first);
        line = "opening " + line + (first ? " first" : " again");
    } else {
        MenuItemIndex item = 0;
        MenuCommand command = 0;
        GetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof item, nullptr, &item);
        GetEventParameter(event, kEventParamMenuCommand, typeMenuCommand, nullptr, sizeof command, nullptr, &command);
        // A command id of 0 means the item has none, so the suffix appears for Fine and not for
        // Plain, Sub or the items of menu 622.
        line = "target " + line + " item " + std::to_string(item) + (command ? " with command" : "");
    }
    log->push_back(line);
    return eventNotHandledErr;
}

TEST_F(MenuBarTest, TrackingSendsMenuOpeningAndTargetedItems) {
    MenuRef top = Make(620, {"Plain", "Sub"}, hierMenu);
    MenuRef sub = Make(621, {"Fine", "Nope"}, hierMenu);
    SetMenuItemHierarchicalMenu(top, 2, sub);
    SetMenuItemCommandID(sub, 1, FOUR_CHAR_CODE("fine"));
    MenuRef bar = Make(622, {"One", "Two"});
    std::vector<std::string> log;
    const EventTypeSpec types[] = {{kEventClassMenu, kEventMenuOpening}, {kEventClassMenu, kEventMenuTargetItem}};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(ListenMenuEvents, 2, types, &log, &handler), noErr);

    HeadlessScriptPopupChoice(2);   // onto "Sub", then "Fine" in its submenu
    HeadlessScriptPopupChoice(1);
    EXPECT_EQ(PopUpMenuSelect(top, 100, 100, 0), (621 << 16) | 1);
    EXPECT_EQ(log, (std::vector<std::string>{"opening 620 first", "target 620 item 2", "opening 621 first",
                                             "target 621 item 1 with command"}));
    log.clear();
    HeadlessScriptPopupChoice(0);
    EXPECT_EQ(PopUpMenuSelect(top, 100, 100, 0), 0);
    // Whether an opening is the first is counted per tracking, not per menu, so menu 620 is
    // "first" once more. A dismissal without reaching an item sends no target event.
    EXPECT_EQ(log, (std::vector<std::string>{"opening 620 first"})) << "a new tracking: first again; no item";

    log.clear();
    Rect title;
    ASSERT_TRUE(GetMenuTitleRect(622, &title));
    HeadlessScriptPopupChoice(2);
    EXPECT_EQ(MenuSelect(Point{5, static_cast<int16_t>(title.left + 4)}), (622 << 16) | 2);
    EXPECT_EQ(log, (std::vector<std::string>{"opening 622 first", "target 622 item 2"}));
    (void)bar;
    RemoveEventHandler(handler);
}

// A desktop backend's way through a menu: no scripted answers, the toolbox follows the live pointer. The
// pointer moves down two pixels a poll with the button held, from above the menu, until tracking targets
// gLiveReleaseOn, and is then released where it is.
DisplayBackendRec gLiveDisplay;
Point gLivePoint = {0, 0};
MenuItemIndex gLiveReleaseOn = 0, gLiveTargeted = 0;
// Closes a loop with the tracking: each poll moves the pointer, the tracking reports the item it
// reaches through NoteTargeted, and the next poll sees that and lets go. The limit at 600 ends a
// run that never reaches its item: from 90 that is 256 moves, up to 602.
void LivePointer(DisplayLiveInputRec* live) {
    const bool release = gLiveTargeted == gLiveReleaseOn || gLivePoint.v > 600;
    if (!release) gLivePoint.v = static_cast<int16_t>(gLivePoint.v + 2);
    live->where = gLivePoint;
    live->buttons = release ? 0 : 1;
}
OSStatus NoteTargeted(EventHandlerCallRef, EventRef event, void*) {
    GetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof gLiveTargeted, nullptr,
                      &gLiveTargeted);
    return eventNotHandledErr;
}

TEST_F(MenuBarTest, ALivePointerReleasedOnAnItemPicksItAndOnASubmenusHolderPicksNothing) {
    MenuRef top = Make(630, {"Plain", "Sub", "Last"}, hierMenu);
    MenuRef sub = Make(631, {"Inner"}, hierMenu);
    SetMenuItemHierarchicalMenu(top, 2, sub);
    gLiveDisplay = *CurrentDisplayBackend();   // headless, but tracking the live pointer
    // Without this entry the toolbox tracks the menu itself and polls ReadLiveInput, so scripted
    // choices play no part in this test.
    gLiveDisplay.TrackPopupMenu = nullptr;
    gLiveDisplay.ReadLiveInput = LivePointer;
    const EventTypeSpec spec = {kEventClassMenu, kEventMenuTargetItem};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(NoteTargeted, 1, &spec, nullptr, &handler), noErr);
    SetDisplayBackend(&gLiveDisplay);
    struct Case {
        MenuItemIndex releaseOn;
        SInt32 want;
        const char* why;
    } cases[] = {
        {1, (630 << 16) | 1, "released on a plain item: that item"},
        {2, 0, "released on the holder of an open submenu: nothing"},
        {3, (630 << 16) | 3, "the submenu closes as the pointer goes on: the next item"},
    };
    for (const Case& c : cases) {
        // Ten pixels above the menu's top at 100 and inside its width, so the pointer comes in
        // over item 1 and passes every item on the way down.
        gLivePoint = {90, 120};
        gLiveReleaseOn = c.releaseOn;
        // Cleared for each case, so that an item targeted in the last one cannot decide when the
        // button is released.
        gLiveTargeted = 0;
        EXPECT_EQ(PopUpMenuSelect(top, 100, 100, 0), c.want) << c.why;
        // Checked apart from the result, because a 0 for the submenu's holder would also come from
        // a pointer that ran past the menu.
        EXPECT_EQ(gLiveTargeted, c.releaseOn) << c.why;
    }
    SetDisplayBackend(nullptr);
    RemoveEventHandler(handler);
}

struct ModalMenus {
    WindowRef window = 0;
    std::vector<std::string> windowHeard;
};
// Takes only "okay", for both kinds of event. Its process event ends the modal loop, so
// RunAppModalLoopForWindow returns only once that command gets through.
OSStatus ModalWindowCommands(EventHandlerCallRef, EventRef event, void* userData) {
    auto* m = static_cast<ModalMenus*>(userData);
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    if (command.commandID != FOUR_CHAR_CODE("okay")) return eventNotHandledErr;
    m->windowHeard.push_back(GetEventKind(event) == kUpdateStatus ? "status" : "process");
    if (GetEventKind(event) == kEventCommandProcess) QuitAppModalLoopForWindow(m->window);
    return noErr;
}

TEST_F(MenuBarTest, AModalLoopsMenusOfferOnlyWhatItsWindowHandles) {
    MenuRef file = Make(640, {"Okay", "Application's"});
    SetMenuItemCommandID(file, 1, FOUR_CHAR_CODE("okay"));
    SetMenuItemCommandID(file, 2, FOUR_CHAR_CODE("appc"));
    SetItemCmd(file, 1, 'O');
    SetItemCmd(file, 2, 'A');
    const EventTypeSpec types[] = {{kEventClassCommand, kEventCommandProcess}, {kEventClassCommand, kUpdateStatus}};
    EventHandlerRef appHandler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(CommandRecorder, 2, types, nullptr, &appHandler), noErr);
    ModalMenus m;
    const Rect bounds = {100, 100, 200, 300};
    ASSERT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &bounds, &m.window), noErr);
    InstallWindowEventHandler(m.window, ModalWindowCommands, 2, types, &m, nullptr);
    Rect title;
    ASSERT_TRUE(GetMenuTitleRect(640, &title));

    // All input is queued before the loop starts, since the call does not return until the
    // window's command ends it. That command therefore has to be posted last; anything after it
    // would not be handled in the loop.
    HeadlessPostKey(m.window, 0x00, 'a', cmdKey);    // the application's command: refused
    HeadlessPostCommand(0, FOUR_CHAR_CODE("appc"));  // so is a pick of it by id
    // Neither the key nor the posted command uses a scripted choice, so this one waits for the
    // click on the title.
    HeadlessScriptPopupChoice(2);                    // and from the bar
    HeadlessPostClick(0, Point{5, static_cast<int16_t>(title.left + 4)});
    HeadlessPostCommand(0, FOUR_CHAR_CODE("xtra"));  // in no menu: not the menus' to refuse
    HeadlessPostKey(0, 0x1F, 'o', cmdKey);           // the window's own command: processed, ends the loop
    gHeard.clear();
    // The counter runs on across tests, so the difference is taken: one beep each for the key, the
    // posted command and the bar pick of item 2. The command "xtra" brings none.
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(RunAppModalLoopForWindow(m.window), noErr);
    EXPECT_EQ(HeadlessBeepCount() - beeps, 3u);
    EXPECT_EQ(gHeard, (std::vector<std::pair<uint32_t, MenuCommand>>{{kUpdateStatus, FOUR_CHAR_CODE("xtra")},
                                                                     {kEventCommandProcess, FOUR_CHAR_CODE("xtra")}}))
        << "the application hears none of the menus' commands while the modal loop runs";
    // The first status comes from the menu opening under the click, the second from command-O, and
    // the process event follows it. The refused commands add nothing, because the handler records
    // only "okay".
    EXPECT_EQ(m.windowHeard, (std::vector<std::string>{"status", "status", "process"}))
        << "the bar's update status and the key's reach the modal window";
    // The window's handler holds the address of m, so the window goes before m does.
    DisposeWindow(m.window);

    gHeard.clear();
    // The recorder never enables the item for "appc", so this succeeds only if the refusals inside
    // the loop left it usable. The two records are its status and its process event.
    EXPECT_EQ(SendMenuItemCommand((640 << 16) | 2), noErr) << "after the loop the application has its commands back";
    EXPECT_EQ(gHeard.size(), 2u);
    RemoveEventHandler(appHandler);
}

}  // namespace
