// DialogLifeCycle.h - a toolkit dialog from opening to closing: GetADialog makes the window, reads the
// items and places it; ShowADialog shows it; RunDialog runs its application-modal loop until an item
// procedure ends it; CloseADialog remembers where it stood and closes it. Also the remembered corners,
// the open-dialog counts and the edit-command handler of text fields.
//
// | function / global                                    | status                                      |
// |------------------------------------------------------|---------------------------------------------|
// | GetADialog, GetItems, ShowADialog, RunDialog         | built                                       |
// | CloseADialog, DisposeItems                           | built                                       |
// | DialogCorners, GetDialogCorner, SetDialogCorner,     | built                                       |
// | FindDialogCorner                                     |                                             |
// | numDialogsOpen, inOurDialog (gSavedDataCnt: Alerts)  | built                                       |
// | FakeDialogProc                                       | built                                       |
// | CutCopyPasteHandler                                  | built                                       |
// | DialogCursorHandler, EditTextCursorHandler           | built                                       |
//
// DialogCorners: a handle, made on first use, holding a 16-bit count and that many 6-byte entries
//   OFFSET SIZE FIELD   (machine order; the list lives as long as the process and is never saved)
//      0     2  dialog number
//      2     4  Point (v, h): global top-left corner of the dialog's content when it last closed
// Entries are added or overwritten, never removed.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/dialogs/Dialogs.h"   // EventRecord, DialogRef

#include <cstdint>

extern Handle DialogCorners;
extern int16_t numDialogsOpen;   // dialogs shown now; fractional glyph widths are off while above 0
extern uint8_t inOurDialog;      // 1 while a toolkit dialog's modal loop runs

#pragma pack(push, 2)
struct DialogCornerEntry {
    int16_t dialogID;
    Point corner;
};
#pragma pack(pop)
static_assert(sizeof(DialogCornerEntry) == 6);

// 1 and *out the window when the dialog was made; 0 (and *out 0) when its window cannot be made or its
// 'DLGI' is missing or unreadable (the window is then closed again). flag is not used.
int16_t GetADialog(int16_t dialogNumber, WindowRef* out, int16_t flag);
// The dialog data of window's dialog n, its items read from 'DLGI' n and installed one by one; null when
// the resource is missing or malformed or memory runs out.
DialogDataHandle GetItems(WindowRef window, int16_t dialogNumber);
int16_t ShowADialog(WindowRef window);
// Runs the dialog's application-modal loop until an item procedure ends it; the owner then reads endItem.
// The focused field's text is saved into its item when the loop returns.
void RunDialog(WindowRef window);
// Remembers the content's corner under dialogID, closes the window and its data; the class's answer (1).
int16_t CloseADialog(WindowRef window);
// The data of a toolkit dialog window (its state record's classData), or null.
DialogDataHandle GetDialogData(WindowRef window);

int16_t GetDialogCorner(int16_t dialogNumber, Point* out);
void SetDialogCorner(int16_t dialogNumber, Point corner);
// The entry for the number (a pointer into DialogCorners, valid until it grows), or null.
DialogCornerEntry* FindDialogCorner(int16_t dialogNumber);

// Disposes of the record: first its panel list when it is a panel dialog's, and its counters' records.
void DisposeItems(DialogDataHandle data);

// A classic modal-dialog filter that ends the dialog at once with Cancel (item 2).
Boolean FakeDialogProc(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);

// On the dialog window (user data: the window), for the edit commands that reach its focused field: after
// the field's own cut or paste, marks the dialog (or the panel shown) changed and saves the field into its
// item (a paste that makes the text too long is undone by that save); every other command passes on.
OSStatus CutCopyPasteHandler(EventHandlerCallRef call, EventRef event, void* userData);
extern const EventTypeSpec kDialogCommandEvents[1];

// On the dialog window (user data: the window), for its cursor change: the control under the mouse sets
// the cursor; the arrow when there is none or it sets nothing.
OSStatus DialogCursorHandler(EventHandlerCallRef call, EventRef event, void* userData);
extern const EventTypeSpec kDialogCursorEvents[1];
// On edit-text and counter fields (user data: the control): the I-beam over an active field.
OSStatus EditTextCursorHandler(EventHandlerCallRef call, EventRef event, void* userData);
extern const EventTypeSpec kFieldCursorEvents[1];
