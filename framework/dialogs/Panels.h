// Panels.h - the panel list of panel dialogs ('PNEL'), its byte-order flipper, and the panel shown.
//
// | function / record                                   | status                                   |
// |-----------------------------------------------------|------------------------------------------|
// | PanelListRec, PanelEntry (FlipPNEL: DialogDescription) | built                                 |
// | GetCurrentPanelData, PanelCount, PanelEntryOf       | built                                    |
// | GetAPanelDialog, EnterPanel, ExitPanel, ...         | not yet                                  |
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
