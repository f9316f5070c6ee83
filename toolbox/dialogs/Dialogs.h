// Dialogs.h - the Dialog Manager: dialogs and alerts built from 'DLOG', 'ALRT' and 'DITL' resources,
// whose items are toolbox controls in the dialog's window; the modal dialog loop, item access, ParamText
// and the four alert calls.
//
// A dialog is a window with an item list: a DialogRef is the window's own 32-bit id (GetDialogWindow and
// GetDialogFromWindow convert, and answer 0 for a window that is no dialog). Every item is a control
// embedded in the window's root control, with ControlID {kDialogItemSignature, item number}:
//   button, check box, radio button -> push button, check box, radio button with the item's text
//   resource control                -> the 'CNTL' named by the item (GetNewControl)
//   static text                     -> static text (ParamText's ^0-^3 substituted when drawn)
//   edit text                       -> Unicode edit text; the first one takes the keyboard focus
//   icon, picture, user item        -> user pane, drawing the 'ICN#' family or 'PICT', or the user's proc
//   help item                       -> a hidden user pane: it only names the 'hdlg' resource of the
//                                      dialog's help texts (resID); it is never drawn, found or hit
// Item numbers start at 1; disabled items (itemDisable) never end ModalDialog.
//
// Byte layouts (big-endian):
//   'DLOG': bounds (top, left, bottom, right: 8), proc id (2), visible (1) + fill (1), go-away (1) +
//           fill (1), refCon (4), 'DITL' id (2), title (length-prefixed, Mac Roman), [fill to even],
//           [position (2)].
//   'ALRT': bounds (8), 'DITL' id (2), stages (2: four nibbles, stage 4 highest; bit 3 of each says
//           whether item 2 (set) or item 1 is the default button, bits 0-1 the beeps), [position (2)].
//   'DITL': item count - 1 (2), then per item: a placeholder (4), the rectangle (8), the kind (1: bit 7
//           disabled), the data length L (1), L bytes of data (text, or a 2-byte resource id for
//           resource controls, icons and pictures; for a help item a 2-byte kind, the 2-byte 'hdlg' id
//           and, for some kinds, a 2-byte item offset), a fill byte when L is odd.
// A malformed resource (short, a length or count running past the end, an inverted rectangle, a
// resource control, icon, picture or help item without its id) is refused whole: nothing is made.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <string>
#include <vector>

using DialogRef = WindowRef;
using DialogPtr = DialogRef;
using DialogItemIndex = int16_t;
using DialogItemType = int16_t;

constexpr OSType kDialogItemSignature = FOUR_CHAR_CODE("ditm");

enum : DialogItemType {
    userItem = 0,
    ctrlItem = 4,
    btnCtrl = 0,
    chkCtrl = 1,
    radCtrl = 2,
    resCtrl = 3,
    helpItem = 1,
    statText = 8,
    editText = 16,
    iconItem = 32,
    picItem = 64,
    itemDisable = 128,
};
enum : DialogItemIndex { kStdOkItemIndex = 1, kStdCancelItemIndex = 2 };
enum : int16_t { kStopIcon = 0, kNoteIcon = 1, kCautionIcon = 2 };
enum : int16_t { overlayDITL = 0, appendDITLRight = 1, appendDITLBottom = 2 };
using DITLMethod = int16_t;
enum : OSErr { dialogNoTimeoutErr = -1, resNotFoundErr = -192 };

// A filter sees each event first (a classic record: mouse, key, null); answering true ends ModalDialog
// with *itemHit as it set it.
using ModalFilterProcPtr = Boolean (*)(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
using ModalFilterUPP = ModalFilterProcPtr;
inline ModalFilterUPP NewModalFilterUPP(ModalFilterProcPtr p) { return p; }
inline void DisposeModalFilterUPP(ModalFilterUPP) {}
// A user item's drawing procedure, given to SetDialogItem as the item's handle (through UserItemHandle).
using UserItemProcPtr = void (*)(DialogRef dialog, DialogItemIndex item);
using UserItemUPP = UserItemProcPtr;

// ---- Item lists ----
struct DITLItemDesc {
    Rect bounds{};
    DialogItemType type = 0;        // with itemDisable when disabled
    std::string text;               // button, check box, radio, static and edit text: Mac Roman bytes
    int16_t resID = 0;              // resource control, icon, picture; a help item's 'hdlg'
    std::vector<uint8_t> data;      // the item's data as stored
};
// Reads a 'DITL' image of size bytes into *items: false (items empty) for a malformed one.
bool ParseDITL(const uint8_t* bytes, size_t size, std::vector<DITLItemDesc>* items);

// ---- Dialogs ----
// A dialog from 'DLOG' dialogID and its 'DITL'; shown when the 'DLOG' says visible. Null (0) for a
// missing or malformed 'DLOG' or 'DITL' (ResError: resNotFound or paramErr), nothing left made.
DialogRef GetNewDialog(int16_t dialogID, void* storage, WindowRef behind);
// A dialog from fields and an item list handle (a 'DITL' image, which stays the caller's).
DialogRef NewDialog(void* storage, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t procID,
                    WindowRef behind, Boolean goAwayFlag, uint32_t refCon, Handle items);
DialogRef NewColorDialog(void* storage, const Rect* bounds, ConstStr255Param title, Boolean visible,
                         int16_t procID, WindowRef behind, Boolean goAwayFlag, uint32_t refCon, Handle items);
void DisposeDialog(DialogRef dialog);
WindowRef GetDialogWindow(DialogRef dialog);
DialogRef GetDialogFromWindow(WindowRef window);
void DrawDialog(DialogRef dialog);

// Runs the front dialog (the frontmost visible dialog window) until an enabled item is hit or the filter
// ends it: a click in a control that reports a hit, Return or Enter (the default item), Escape or
// command-period (the cancel item), a click in an enabled text, icon, picture or user item, a key typed
// into an edit text (its item). Presses and keys for other windows beep and are dropped; other input is
// dispatched as usual and timers fire. With no input left (headless: an unscripted dialog) the loop is
// reported and *itemHit is the cancel item (the default item when there is none).
void ModalDialog(ModalFilterUPP filterProc, DialogItemIndex* itemHit);

OSErr SetDialogDefaultItem(DialogRef dialog, DialogItemIndex item);
OSErr SetDialogCancelItem(DialogRef dialog, DialogItemIndex item);
DialogItemIndex GetDialogDefaultItem(DialogRef dialog);
DialogItemIndex GetDialogCancelItem(DialogRef dialog);

DialogItemIndex CountDITL(DialogRef dialog);
// The item's type, handle (for a control item and every other item: its ControlRef as a handle id; for a
// user item with a procedure: the procedure, see SetDialogItem) and rectangle; each out argument may be
// null. Zeros for an item that does not exist.
void GetDialogItem(DialogRef dialog, DialogItemIndex item, DialogItemType* itemType, Handle* itemHandle, Rect* box);
// Sets a user item's drawing procedure (itemHandle made with UserItemHandle), its rectangle and its
// enabled bit; for other items only the rectangle and the enabled bit change.
void SetDialogItem(DialogRef dialog, DialogItemIndex item, DialogItemType itemType, Handle itemHandle, const Rect* box);
Handle UserItemHandle(UserItemUPP proc);
OSErr GetDialogItemAsControl(DialogRef dialog, int16_t item, ControlRef* control);   // errItemNotControl, -1
// The item (0-based, as the classic call answers) whose rectangle holds the local point, -1 for none.
DialogItemIndex FindDialogItem(DialogRef dialog, Point local);
// Adds the items of a 'DITL' image: overlayDITL at their own places, appendDITLRight / Bottom moved to the
// right of or below the dialog's items (the window grows to hold them), a negative method -n placed
// relative to item n. Nothing is added for a malformed list.
void AppendDITL(DialogRef dialog, Handle ditl, DITLMethod method);
void ShortenDITL(DialogRef dialog, DialogItemIndex numberItems);   // removes the last numberItems items

// Text of a static or edit text item (the handle from GetDialogItem), Mac Roman, length-prefixed.
void GetDialogItemText(Handle item, Str255 text);
void SetDialogItemText(Handle item, ConstStr255Param text);
void SelectDialogItemText(DialogRef dialog, DialogItemIndex item, int16_t strtSel, int16_t endSel);
void HideDialogItem(DialogRef dialog, DialogItemIndex item);
void ShowDialogItem(DialogRef dialog, DialogItemIndex item);

// ---- Alerts ----
// The texts ^0 to ^3 of static text items (null: that one unchanged), until the next ParamText.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3);
// Runs alert alertID ('ALRT' and its 'DITL', the bounds read from the loaded 'ALRT' resource, as a caller
// that centred it left it) modally and answers the item hit; -1 when the 'ALRT' or its 'DITL' is missing
// or malformed. The stop, note and caution forms draw their icon (0, 1, 2) at (10, 20) in a 32 x 32 box.
// Return answers the default button (the stage's, item 1 unless the stage says item 2), Escape the cancel
// item (the other of items 1 and 2, when it is a button).
DialogItemIndex Alert(int16_t alertID, ModalFilterUPP filterProc);
DialogItemIndex StopAlert(int16_t alertID, ModalFilterUPP filterProc);
DialogItemIndex NoteAlert(int16_t alertID, ModalFilterUPP filterProc);
DialogItemIndex CautionAlert(int16_t alertID, ModalFilterUPP filterProc);
// The alert stage: 0 to 3, raised at each Alert of the same id, back to 0 for another id.
int16_t GetAlertStage();
void ResetAlertStage();
