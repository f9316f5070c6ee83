#include "shell/CommandTable.h"

#include "shell/EditCommands.h"
#include "shell/MenuBar.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <set>

namespace {

HICommand Command(uint32_t id, MenuRef menu = 0, MenuItemIndex item = 0)
{
    HICommand command{};
    command.attributes = kHICommandFromMenu;
    command.commandID = id;
    command.menu.menuRef = menu;
    command.menu.menuItemIndex = item;
    return command;
}

TEST(CommandTable, HoldsEveryCommandOnceEndsWithDoneAndEveryRowHasBothProcedures)
{
    ASSERT_GT(appCommandTableCount, 1u);
    EXPECT_EQ(appCommandTable[appCommandTableCount - 1].command, kCommandTableEnd);
    std::set<uint32_t> ids;
    for (size_t i = 0; i + 1 < appCommandTableCount; ++i) {
        EXPECT_TRUE(appCommandTable[i].check && appCommandTable[i].doProc) << i;
        EXPECT_TRUE(ids.insert(appCommandTable[i].command).second) << "twice: row " << i;
    }
    EXPECT_EQ(ids.size(), 158u);
    EXPECT_EQ(FindCommandRow(FOUR_CHAR_CODE("zzzz"), true), nullptr);
    EXPECT_EQ(FindCommandRow(kCommandTableEnd, false), nullptr) << "'DONE' ends the search, it is no command";
}

// A command whose Check answers 0 when it is performed is refused with one beep; one without a row, and
// one whose Do answers 0, is left to the default handling; a command from a contextual menu always counts
// as handled.
TEST(CommandTable, PerformingAsksTheCheckFirstAndBeepsOnceWhenItRefuses)
{
    const uint32_t beeps = HeadlessBeepCount();
    // No document window: Close is disabled.
    EXPECT_EQ(HandleCommandFromMenu(Command(FOUR_CHAR_CODE("clos"))), eventNotHandledErr);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
    EXPECT_EQ(HandleCommandFromMenu(Command(FOUR_CHAR_CODE("zzzz"))), eventNotHandledErr);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1) << "an unknown command is not refused, only not handled";
    // Always enabled, and its Do answers 0 (the open dialog is cancelled): no beep, the default handling runs.
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(HandleCommandFromMenu(Command(FOUR_CHAR_CODE("open"))), eventNotHandledErr);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);

    MenuRef contextual = NewMenu(4321, reinterpret_cast<const unsigned char*>("\x01" "c"));
    const MenuRef saved = gChartContextualMenu;
    gChartContextualMenu = contextual;
    EXPECT_EQ(HandleCommandFromMenu(Command(FOUR_CHAR_CODE("zzzz"), contextual, 1)), noErr);
    gChartContextualMenu = saved;
    DisposeMenu(contextual);
}

// Status updates: 'pref' is always enabled, an item follows its row's Check ('abou' always enabled), and a
// command with no row keeps its item as it is.
TEST(CommandTable, StatusUpdatesEnableItemsByTheirChecks)
{
    MenuRef menu = NewMenu(4322, reinterpret_cast<const unsigned char*>("\x01" "m"));
    for (int i = 0; i < 4; ++i)
        AppendMenuItemText(menu, reinterpret_cast<const unsigned char*>("\x01" "i"));
    const struct {
        uint32_t command;
        bool enabledBefore;
        OSStatus result;
        bool enabledAfter;
    } cases[] = {
        {FOUR_CHAR_CODE("clos"), true, noErr, false},           // no document window
        {FOUR_CHAR_CODE("abou"), false, noErr, true},
        {FOUR_CHAR_CODE("new "), false, noErr, true},
        {FOUR_CHAR_CODE("zzzz"), false, eventNotHandledErr, false},
    };
    MenuItemIndex item = 1;
    for (const auto& c : cases) {
        if (c.enabledBefore)
            EnableMenuItem(menu, item);
        else
            DisableMenuItem(menu, item);
        EventRef event = nullptr;
        ASSERT_EQ(CreateEvent(nullptr, kEventClassCommand, kEventCommandUpdateStatus, 0, 0, &event), noErr);
        const HICommand command = Command(c.command, menu, item);
        SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
        EXPECT_EQ(HandleAppMenuUpdateEvents(nullptr, event, nullptr), c.result);
        EXPECT_EQ(IsMenuItemEnabled(menu, item) != 0, c.enabledAfter) << item;
        ReleaseEvent(event);
        ++item;
    }
    DisposeMenu(menu);
}

}  // namespace
