// DialogClass.h - the class procedure of every toolkit dialog window, the walk that offers a click to the
// items under it, and the key handler of edit-text fields.
//
// | function / global       | status |
// |-------------------------|--------|
// | DialogWindClass         | built  |
// | ClickDialogItems        | built  |
// | GenericKeyHandler       | built  |
// | DialogMouseHandler      | built  |
// | dialogTrashed           | built  |
//
// Keys: the toolkit has no key table of its own. Return and Enter press the window's default button,
// Escape and command-period its cancel button, Tab and shift-Tab move the focus between the fields, and a
// button pressed from the keyboard reaches the toolkit as a control hit; counters filter their own keys.
#pragma once

#include "framework/dialogs/DialogData.h"

// Set by the panel routines when they leave a panel during an item's click procedure: the walk then no
// longer touches the dialog data it was given.
extern int16_t dialogTrashed;

int16_t DialogWindClass(int16_t message, DocWindow window, void* data);
// Offers the click (where window-local) to items 1 to itemCount whose rectangle holds it, in order, until
// one accepts. flag is not used.
void ClickDialogItems(WindowRef window, DialogDataHandle data, ClickRec* click, int16_t flag);
// On edit-text fields (user data: the dialog data): marks typing, saves the field when a key is released
// (and tells the item's key procedure) or the focus leaves it; always lets the field handle the event.
// Keys that edit nothing (Return, Enter, Tab, Escape, the arrows, Home, End, Page Up and Page Down) are
// no typing: they neither mark the dialog edited nor reach the key procedure.
OSStatus GenericKeyHandler(EventHandlerCallRef call, EventRef event, void* userData);
// On the dialog window: a press that no control takes (on no control, or on an item's control that
// reports no clicks of its own: static texts, icons, pictures, borders, toggles, data ranges) goes to the
// dialog class as a click on the items under it.
OSStatus DialogMouseHandler(EventHandlerCallRef call, EventRef event, void* userData);
extern const EventTypeSpec kDialogMouseEvents[2];
