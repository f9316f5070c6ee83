// CommandTable.h - the menu-command table: one row per four-character command id with the Check that
// enables its item and the Do that performs it; and the handlers that route every command event through it.
//
// Lookups take the first row with the id (and the procedure wanted), stopping at the row 'DONE'. Items of
// submenus that carry no command id are dispatched by their menu (the sheet, layout and axis submenus);
// items of the text-colour menu carry their item number minus 256 and go to TextColorItemDo.
#pragma once

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"

#include <cstddef>
#include <cstdint>

using CommandCheckProc = int16_t (*)(MenuRef menu, uint32_t command);
using CommandDoProc = int16_t (*)(uint32_t command);

struct CommandTableRec {
    uint32_t command;
    CommandCheckProc check;
    CommandDoProc doProc;
};

constexpr uint32_t kCommandTableEnd = FOUR_CHAR_CODE("DONE");
constexpr uint32_t kPreferencesCommand = FOUR_CHAR_CODE("pref");
constexpr uint32_t kAboutCommand = FOUR_CHAR_CODE("abou");

// The table, ending with the row 'DONE' (AlwaysFalse, DoNothing).
extern const CommandTableRec appCommandTable[];
extern const size_t appCommandTableCount;   // rows, 'DONE' included

// The first row of the command with a Check (wantCheck) or a Do; null when there is none before 'DONE'.
const CommandTableRec* FindCommandRow(uint32_t command, bool wantCheck);

int16_t AlwaysTrue(MenuRef menu, uint32_t command);    // 1
int16_t AlwaysFalse(MenuRef menu, uint32_t command);   // 0
int16_t DoNothing(uint32_t command);                   // 1: the Do of rows that only hold a submenu

// Performs one command: a text-colour item by its item, a command id through its row (its Check asked
// first: 0 refuses it with one beep), an item without id by its menu. noErr when handled; a command from
// the chart or object contextual menu always counts as handled; else eventNotHandledErr when the command's
// result was 0, so that the default handling runs.
OSStatus HandleCommandFromMenu(const HICommand& command);
// {'cmds', 1}: 'pref' opens the preferences; 'abou' is performed at once; any other command after the
// chart menu's state was brought up to date.
OSStatus HandleAppMenusCommandEvent(EventHandlerCallRef call, EventRef event, void* userData);
// {'cmds', 2} and {'menu', 4}: 'pref' always enabled; an item from a menu enabled by its row's Check ('abou'
// always); a command with no row is not handled. A menu opening updates the chart menu the first time.
OSStatus HandleAppMenuUpdateEvents(EventHandlerCallRef call, EventRef event, void* userData);
// {'menu', 6}: the targeted item's help text goes to the status box (none are kept: the text is empty),
// once per item.
OSStatus HandleMenuTargetEvents(EventHandlerCallRef call, EventRef event, void* userData);
// Installs the three handlers on the application target, once. noErr or the first failure.
OSStatus InstallCommandHandlers();
