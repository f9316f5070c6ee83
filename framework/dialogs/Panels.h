// Panels.h - the panel list of panel dialogs ('PNEL'), its byte-order flipper, and the panel shown.
//
// | function / record                                   | status                                   |
// |-----------------------------------------------------|------------------------------------------|
// | PanelListRec, PanelEntry (FlipPNEL: DialogDescription) | built                                 |
// | GetCurrentPanelData, PanelCount, PanelEntryOf       | built                                    |
// | GetAPanelDialog, DefClickItemProc, EnterPanel,      | built                                    |
// | ExitPanel, SavePanel, RevertPanel, DefPanelProc,    |                                          |
// | CloseAPanelDialog, PanelOK, PanelCancel, DoPanelOK, |                                          |
// | SetPanelMenu, SetPaneltem, KillPanel, mainDialogData|                                          |
//
// A panel's items are built anew each time it is entered. The items of a panel left behind stay alive
// (their handlers are still installed on the pane's controls) until the dialog closes: CloseAPanelDialog
// closes the window first, which removes every handler, and then disposes of them.
//
// 'PNEL' layout (big-endian as stored; the flipper turns the counted fields to machine order):
//   OFFSET SIZE FIELD
//      0     2  number of panels (signed, at least 0)
//      2     4  PanelProc of the dialog (a ProcedureID, set by the owner; 0 as stored)
//      6     4  ItemClickProc given to the main items (a ProcedureID; 0 means DefClickItemProc)
//     10    12  not read by the toolkit
//     22  62*n  PanelEntry of panel i (from 0):
//                 32  2  paneID: the 'DLGI' of the panel's items and the control id of its nib pane
//                 38  4  workData: a handle the panel procedure owns; disposed when the dialog closes
//                 42  4  items: the panel's DialogDataRec, made when the panel is entered
//               every other byte of an entry is the owner's and is not swapped
// A list whose size is below 22 + 62 x count is refused whole.
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>


#pragma pack(push, 2)
struct PanelEntry {
    uint8_t owner1[32];
    int16_t paneID;
    uint8_t owner2[4];
    Handle workData;
    Handle items;              // DialogDataHandle of the panel while it exists
    uint8_t owner3[16];
};
struct PanelListRec {
    int16_t count;
    ProcID panelProc;          // PanelProc
    ProcID clickProc;          // ItemClickProc of the main items
    uint8_t reserved[12];
    PanelEntry entries[1];     // count entries
};
#pragma pack(pop)
static_assert(sizeof(PanelEntry) == kPanelEntrySize);
static_assert(offsetof(PanelEntry, paneID) == 32 && offsetof(PanelEntry, workData) == 38 &&
              offsetof(PanelEntry, items) == 42);
static_assert(offsetof(PanelListRec, entries) == kPanelListHeaderSize);

using PanelListHandle = THandle<PanelListRec>;

// The panel procedure's messages.
enum : int16_t { kPanelEnter = 0, kPanelRevert = 1, kPanelSave = 2, kPanelExit = 3 };
using PanelProc = int16_t(WindowRef window, int16_t message, PanelEntry* entry);

// The number of panels a list holds, 0 for null or a handle too small for its count.
int16_t PanelCount(PanelListHandle panels);
// Entry i (from 0) of the list, or null outside 0 to count - 1. Valid until the handle moves.
PanelEntry* PanelEntryOf(PanelListHandle panels, int16_t index);

// The items of the panel shown in a panel dialog's window; null for a plain dialog or none shown.
DialogDataHandle GetCurrentPanelData(WindowRef window);

// The main data of the panel dialog opened last (kept after it closes).
extern DialogDataHandle mainDialogData;

// Makes the panel dialog and enters panel first; 1 when it was entered. 0 when the dialog cannot be made
// (*out 0) or the panel refuses (the dialog exists: the caller closes it).
int16_t GetAPanelDialog(int16_t dialogNumber, PanelListHandle panels, int16_t first, int16_t flag, WindowRef* out);
int16_t DefClickItemProc(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t EnterPanel(WindowRef window, int16_t index);
int16_t ExitPanel(WindowRef window);
int16_t SavePanel(WindowRef window);
int16_t RevertPanel(WindowRef window);
int16_t DefPanelProc(WindowRef window, int16_t message, PanelEntry* entry);
// Disposes of what the entries hold (items, work data) and closes the dialog; the main data's endItem.
int16_t CloseAPanelDialog(WindowRef window);
int16_t PanelOK(WindowRef window);
int16_t PanelCancel(WindowRef window);
int16_t DoPanelOK(WindowRef window, DialogDataHandle data);
void SetPanelMenu(int16_t index);
int16_t SetPaneltem(int16_t item, int16_t enable);
int16_t KillPanel();
