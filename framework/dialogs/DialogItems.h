// DialogItems.h - installing a dialog's items on the controls of its nib, the one control handler every
// item control reports to (GenericClickHandler), the stock click procedures of the item kinds, and the
// calls through which owners read and change items.
//
// | function / global                                             | status                              |
// |---------------------------------------------------------------|-------------------------------------|
// | InstallItem, the event lists                                  | built                               |
// | GenericClickHandler, GetGenericClickUPP                       | built                               |
// | GenericButtonClick, GenericItemClick, BorderItemClick,        | built                               |
// | SPopupClick, GenericPopupClick, OKProc                        |                                     |
// | SetItemValue, ToggleItemValue, SetItemFlagEX, EnableAnItem,   | built                               |
// | EnableDisableCheckBox, GetCurrentTextItem                     |                                     |
// | InstallAMenu, RemoveAMenu, RemoveUserItemMenu                 | built                               |
// | SelectItemOfTabControl, InstallTabHandler                     | built                               |
// | GetPopupRect, InvertPopupTitle                                | built                               |
// | CurrentColor, CurrentPattern, ColorMenuTitle, PopupHValue     | built                               |
//
// An item's control is {signature of dialogID, item}; companions use item + 1000 (a counter's arrows, a
// list's scroll bar) and item + 100 (a check box beside an item). Handlers on controls carry the dialog
// data handle's id as user data.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/menus/Menus.h"

// The application's colour, pattern and line-weight menus are the menu bar's (shell/MenuBar.h).
extern int16_t CurrentColor;
extern int16_t CurrentPattern;
extern int16_t ColorMenuTitle;
extern int16_t PopupHValue;

// The event lists handlers are installed with.
extern const EventTypeSpec kItemHitEvents[1];     // (control, hit)
extern const EventTypeSpec kItemClickEvents[1];   // (control, click)
extern const EventTypeSpec kTextKeyEvents[3];     // raw key down, raw key up, set focus part

// The user data of a handler that serves dialog data, and back.
inline void* DialogUserData(DialogDataHandle data) { return reinterpret_cast<void*>(uintptr_t(data.Id())); }
inline DialogDataHandle DialogFromUserData(void* userData)
{
    return DialogDataHandle::FromId(uint32_t(uintptr_t(userData)));
}

// Binds item n of data to its nib control in window and gives it its kind's procedures; always 1.
int16_t InstallItem(WindowRef window, DialogDataHandle data, int16_t n);
// The control {signature of data's dialog, id} of data's window, or 0.
ControlRef FindItemControl(DialogDataHandle data, int32_t id);
// Releases the records that hang from items (counters) before the data goes.
void ReleaseItemRecords(DialogDataHandle data);

OSStatus GenericClickHandler(EventHandlerCallRef call, EventRef event, void* userData);
EventHandlerUPP GetGenericClickUPP();

// Gives a pop-up control's menu the strings of 'STR#' listID, one item each, and its maximum their count; a
// missing list leaves the menu empty.
void FillPopupFromStrings(ControlRef control, int16_t listID);
int16_t GenericButtonClick(DialogDataHandle data, int16_t item, ClickRec* click);   // 1
int16_t GenericItemClick(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t BorderItemClick(DialogDataHandle data, int16_t item, ClickRec* click);      // 0
int16_t SPopupClick(DialogDataHandle data, int16_t item, ClickRec* click);          // 1
int16_t GenericPopupClick(DialogDataHandle data, int16_t item, ClickRec* click);
// Ends the dialog with item when every counter is valid (1); otherwise keeps it running (0).
int16_t OKProc(DialogDataHandle data, int16_t item, ClickRec* click);

int16_t SetItemValue(DialogDataHandle data, int16_t item, int16_t value);
void ToggleItemValue(DialogDataHandle data, int16_t target, int16_t source);
// mode 1 sets the flags to bits, 2 adds them, 3 removes them; the controls follow.
void SetItemFlagEX(DialogDataHandle data, int16_t item, uint8_t bits, int16_t mode);
void EnableAnItem(DialogDataHandle data, int16_t item, int16_t enable);
OSStatus EnableDisableCheckBox(DialogDataHandle data, int16_t item, int16_t enable);
int16_t GetCurrentTextItem(DialogDataHandle data);

MenuRef InstallAMenu(int16_t menuID);
void RemoveAMenu(int16_t menuID);
void RemoveUserItemMenu(int16_t menuID);

void SelectItemOfTabControl(DialogDataHandle data, int16_t tabItem, int16_t panelIndex);
void InstallTabHandler(ControlRef tabControl, DialogDataHandle data);
void GetPopupRect(const DialogItemRec* item, Rect* out);
void InvertPopupTitle(const DialogItemRec* item);
