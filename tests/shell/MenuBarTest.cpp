// MenuBarTest.cpp - the five menu bars composed from the nib "menubars": their menus, the bar each kind of
// window installs, and a drift check that walks every item of every bar and contextual menu against the
// menu-command table.
#include "shell/MenuBar.h"

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowClasses.h"
#include "shell/CommandTable.h"
#include "shell/EditCommands.h"
#include "shell/HelpMenu.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using test_support::WindowFixture;

std::string CommandText(uint32_t command)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>((command >> (24 - 8 * i)) & 0xFF);
    return text;
}

std::string Title(MenuRef menu)
{
    CFStringRef title = nullptr;
    if (CopyMenuTitleAsCFString(menu, &title) != noErr || !title)
        return "?";
    char buffer[256] = {};
    CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(title);
    return buffer;
}

std::string ItemText(MenuRef menu, MenuItemIndex item)
{
    CFStringRef text = nullptr;
    if (CopyMenuItemTextAsCFString(menu, item, &text) != noErr || !text)
        return "?";
    char buffer[256] = {};
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(text);
    return Title(menu) + " > " + buffer;
}

// The menus of a list as GetMenuBar gives it: a 16-bit count, then each menu's 32-bit reference.
std::vector<MenuRef> MenusOf(Handle list)
{
    std::vector<MenuRef> menus;
    if (!list)
        return menus;
    uint16_t count = 0;
    std::memcpy(&count, *list, 2);
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, *list + 2 + 4 * i, 4);
        menus.push_back(MenuRef::FromId(id));
    }
    return menus;
}

std::vector<std::string> TitlesOf(Handle list)
{
    std::vector<std::string> titles;
    for (MenuRef menu : MenusOf(list))
        titles.push_back(Title(menu));
    return titles;
}

// The menus installed now.
std::vector<MenuRef> InstalledMenus()
{
    Handle list = GetMenuBar();
    std::vector<MenuRef> menus = MenusOf(list);
    DisposeHandle(list);
    return menus;
}

bool Installed(const char* name) { return InstalledMenus() == MenusOf(StoredMenuBar(name)); }

class MenuBars : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(InstallMenuBars(), noErr) << MenuBarFailure(); }
    void TearDown() override { ClearMenuBar(); }
};

TEST_F(MenuBars, EachBarIsTheBaseBarWithItsMenusBeforeHelpAndTheBackgroundBarIsLeftInstalled)
{
    const std::vector<std::string> base = {"File", "Edit", "Text", "View"};
    const std::map<std::string, std::vector<std::string>> added = {
        {"Chart MenuBar", {"Page", "Chart", "Draw"}},   {"Data MenuBar", {"Data"}},
        {"Slide MenuBar", {"Page", "Sorter"}},         {"Template MenuBar", {"Layout", "Draw"}},
        {"Background MenuBar", {"Draw"}},
    };
    for (const auto& [name, menus] : added) {
        std::vector<std::string> expected = base;
        expected.insert(expected.end(), menus.begin(), menus.end());
        expected.push_back("Help");
        EXPECT_EQ(TitlesOf(StoredMenuBar(name.c_str())), expected) << name;
    }
    EXPECT_TRUE(Installed("Background MenuBar")) << "the bar of the start-up, before any document window";
    EXPECT_EQ(StoredMenuBar("Base MenuBar"), nullptr) << "the base bar itself is not one of the five";
    EXPECT_EQ(Title(gChartMenu), "Chart");
    EXPECT_TRUE(IsMenuCommandEnabled(0, kPreferencesCommand));
}

// Menu-bar drift: every item of every bar and contextual menu, submenus included, either carries a command
// the table serves (with a Check and a Do), or is one of the commands the application handles before the
// table ('pref', 'quit', the Help menu's), or holds a submenu, or belongs to a submenu whose items the dispatcher tells
// apart by their menu. Every command of the table has an item, and no two items of a bar share a key.
TEST_F(MenuBars, EveryItemOfEveryBarReachesTheCommandTable)
{
    // The Help menu's own commands reach the Help menu's handler (HandleHelpMenu) before the table.
    const std::set<uint32_t> beforeTheTable = {kPreferencesCommand, FOUR_CHAR_CODE("quit"), kHelpCommand,
                                               kReadMeCommand, kCheckUpdatesCommand};
    // Holders whose submenu items carry no command: sheets, layouts and recent documents.
    const std::set<uint32_t> byMenu = {FOUR_CHAR_CODE("DSHS"), FOUR_CHAR_CODE("CSHS"), FOUR_CHAR_CODE("LYOM"),
                                       FOUR_CHAR_CODE("OPNR")};
    // The Chart menu's axis items: their Check attaches the axis submenus built for the selected chart.
    const std::set<uint32_t> attachedByTheirCheck = {FOUR_CHAR_CODE("CAXS"), FOUR_CHAR_CODE("CTGD"),
                                                     FOUR_CHAR_CODE("CLBL")};
    std::set<uint32_t> seen;
    std::set<uint32_t> walked;   // menus by id
    // Walks a menu and its submenus; keys gathers "key+modifiers" per bar.
    std::function<void(MenuRef, bool, std::map<std::string, std::string>*)> walk =
        [&](MenuRef menu, bool dispatchedByMenu, std::map<std::string, std::string>* keys) {
            walked.insert(menu.Id());
            for (MenuItemIndex item = 1; item <= CountMenuItems(menu); ++item) {
                MenuItemAttributes attributes = 0;
                GetMenuItemAttributes(menu, item, &attributes);
                if (attributes & kMenuItemAttrSeparator)
                    continue;
                const std::string where = ItemText(menu, item);
                MenuCommand command = 0;
                GetMenuItemCommandID(menu, item, &command);
                MenuRef submenu = 0;
                GetMenuItemHierarchicalMenu(menu, item, &submenu);
                // The text colour menu's items carry their item number less 256, taken by the dispatcher.
                const bool textColor = gTextColorMenu && menu == gTextColorMenu;
                if (command != 0 && !textColor && !beforeTheTable.count(command) && !byMenu.count(command) && !submenu) {
                    EXPECT_TRUE(FindCommandRow(command, true) && FindCommandRow(command, false))
                        << where << " '" << CommandText(command) << "' has no row";
                }
                if (command == 0) {
                    EXPECT_TRUE(submenu || dispatchedByMenu) << where << " carries no command";
                }
                if (byMenu.count(command)) {
                    EXPECT_TRUE(submenu) << where << " holds no submenu";
                }
                seen.insert(command);
                CharParameter key = 0;
                GetItemCmd(menu, item, &key);
                if (key > 0x20 && keys) {   // below: the marks of submenu holders
                    UInt8 modifiers = 0;
                    GetMenuItemModifiers(menu, item, &modifiers);
                    const std::string chord = std::string(1, char(key)) + "+" + std::to_string(modifiers);
                    auto [at, added] = keys->emplace(chord, where);
                    EXPECT_TRUE(added) << where << " and " << at->second << " share the key " << chord;
                }
                if (submenu && !walked.count(submenu.Id()))
                    walk(submenu, byMenu.count(command) != 0 || attachedByTheirCheck.count(command) != 0, keys);
            }
        };
    for (const char* bar : {"Chart MenuBar", "Data MenuBar", "Slide MenuBar", "Template MenuBar", "Background MenuBar"}) {
        SCOPED_TRACE(bar);
        ASSERT_TRUE(StoredMenuBar(bar));
        std::map<std::string, std::string> keys;
        walked.clear();
        for (MenuRef menu : MenusOf(StoredMenuBar(bar)))
            walk(menu, false, &keys);
        // The chart menu's checks attach its option submenus to their items.
        if (std::string(bar) == "Chart MenuBar") {
            for (MenuRef menu : {gChartOptionsSubMenu, gChartShowValuesSubMenu})
                walk(menu, false, &keys);
            // The axis submenus' items (the selected chart's axes) are told apart by their menu.
            for (MenuRef menu : {gAxisSubMenu, gLabelsSubMenu, gGridSubMenu})
                walk(menu, true, &keys);
        }
    }
    for (MenuRef contextual : {gChartContextualMenu, gObjectContextualMenu}) {
        ASSERT_TRUE(contextual);
        walk(contextual, false, nullptr);
    }
    for (size_t row = 0; row + 1 < appCommandTableCount; ++row)
        EXPECT_TRUE(seen.count(appCommandTable[row].command))
            << "'" << CommandText(appCommandTable[row].command) << "' is in no menu";
    // The text colour items hang from the 'TEXC' item.
    MenuRef holder = 0;
    MenuItemIndex item = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(0, FOUR_CHAR_CODE("TEXC"), 1, &holder, &item), noErr);
    MenuRef submenu = 0;
    GetMenuItemHierarchicalMenu(holder, item, &submenu);
    EXPECT_EQ(submenu, gTextColorMenu);
    EXPECT_EQ(GetMenuID(gTextColorMenu), kTextColorMenuID);
}

// The keys a user of a Linux desktop program expects, with Ctrl standing for the command key.
TEST_F(MenuBars, TheCommonKeysChooseTheirCommands)
{
    const struct {
        char key;
        UInt16 modifiers;
        uint32_t command;
    } cases[] = {
        {'N', cmdKey, FOUR_CHAR_CODE("new ")}, {'O', cmdKey, FOUR_CHAR_CODE("open")},
        {'W', cmdKey, FOUR_CHAR_CODE("clos")}, {'S', cmdKey, FOUR_CHAR_CODE("save")},
        {'S', cmdKey | shiftKey, FOUR_CHAR_CODE("svas")}, {'P', cmdKey, FOUR_CHAR_CODE("prnt")},
        {'Q', cmdKey, FOUR_CHAR_CODE("quit")}, {'Z', cmdKey, FOUR_CHAR_CODE("undo")},
        {'X', cmdKey, FOUR_CHAR_CODE("cut ")}, {'C', cmdKey, FOUR_CHAR_CODE("copy")},
        {'V', cmdKey, FOUR_CHAR_CODE("past")}, {'A', cmdKey, FOUR_CHAR_CODE("sall")},
        {',', cmdKey, kPreferencesCommand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + " " + CommandText(c.command));
        const SInt32 choice = MenuKeyWithModifiers(c.key, c.modifiers);
        ASSERT_NE(choice, 0);
        MenuCommand command = 0;
        GetMenuItemCommandID(GetMenuHandle(MenuID(choice >> 16)), MenuItemIndex(choice & 0xFFFF), &command);
        EXPECT_EQ(command, c.command);
    }
}

TEST_F(MenuBars, TheFrontWindowsClassChoosesTheBarAndOtherWindowsLeaveIt)
{
    const struct {
        ProcPtr classProc;
        const char* bar;   // null: the bar stays as it was
    } cases[] = {
        {ProcedureID(DataWindClass), "Data MenuBar"},
        {ProcedureID(TXWindowClass), "Data MenuBar"},
        {ProcedureID(DrawWindClass), "Chart MenuBar"},
        {ProcedureID(SorterClass), "Slide MenuBar"},
        {ProcedureID(SlideClass), "Slide MenuBar"},
        {ProcedureID(BackgroundWindClass), "Background MenuBar"},
        {ProcedureID(TemplateWindClass), "Template MenuBar"},
        {ProcedureID(FloatWindClass), nullptr},   // a floating palette
        {0, nullptr},
    };
    for (const char* before : {"Chart MenuBar", "Data MenuBar"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(before) + " then " + (c.bar ? c.bar : "unchanged"));
            SetQVMenuBar(before);
            WindowFixture window(c.classProc);
            QVSetMenuBar(window.window);
            EXPECT_TRUE(Installed(c.bar ? c.bar : before));
        }
    }
    SetQVMenuBar("Data MenuBar");
    QVSetMenuBar(0);
    EXPECT_TRUE(Installed("Data MenuBar"));
}

TEST_F(MenuBars, AnUnknownBarChangesNothingAndTheOptionSubmenusAreMadeOnce)
{
    SetQVMenuBar("Chart MenuBar");
    EXPECT_EQ(SetQVMenuBar("Outline MenuBar"), 0);
    EXPECT_EQ(SetQVMenuBar(nullptr), 0);
    EXPECT_TRUE(Installed("Chart MenuBar"));

    const std::vector<MenuRef> submenus = {gChartOptionsSubMenu, gChartShowValuesSubMenu, gAxisSubMenu, gLabelsSubMenu,
                                           gGridSubMenu};
    for (MenuRef menu : submenus)
        ASSERT_TRUE(menu);
    EXPECT_EQ(Title(gAxisSubMenu), "Axis");
    ASSERT_EQ(InstallMenuBars(), noErr);
    EXPECT_EQ((std::vector<MenuRef>{gChartOptionsSubMenu, gChartShowValuesSubMenu, gAxisSubMenu, gLabelsSubMenu,
                                    gGridSubMenu}),
              submenus);
    EXPECT_TRUE(Installed("Background MenuBar"));
}

// The View menu's sheet submenus: the Data Sheets item's check takes its submenu and lists the document's
// data sheets in it; item 1 makes a new sheet, item n from 3 on shows sheet n - 2.
TEST_F(MenuBars, TheDataSheetsSubmenuListsTheSheetsAndItsItemsMakeAndPickThem)
{
    test_support::DataDocumentFixture doc;
    ASSERT_EQ(SetupSheetSubMenu(0, FOUR_CHAR_CODE("DSHS")), 1);
    ASSERT_TRUE(gDataSheetsSubMenu);
    EXPECT_EQ(Title(gDataSheetsSubMenu), "Data Sheets");
    ASSERT_EQ(CountMenuItems(gDataSheetsSubMenu), 3) << "the title, a separator, the one sheet";
    const int16_t firstSheet = doc.Sheet().id;
    HICommand command{};
    command.attributes = kHICommandFromMenu;
    command.menu.menuRef = gDataSheetsSubMenu;
    command.menu.menuItemIndex = 1;
    EXPECT_EQ(HandleCommandFromMenu(command), noErr);
    EXPECT_NE(+doc.Sheet().id, firstSheet) << "a new data sheet is shown";
    SetupSheetSubMenu(0, FOUR_CHAR_CODE("DSHS"));
    EXPECT_EQ(CountMenuItems(gDataSheetsSubMenu), 4);
    command.menu.menuItemIndex = 3;   // the first sheet
    EXPECT_EQ(HandleCommandFromMenu(command), noErr);
    EXPECT_EQ(+doc.Sheet().id, firstSheet);
    EXPECT_EQ(SetupSheetSubMenu(0, FOUR_CHAR_CODE("zzzz")), 0);
}

}  // namespace
