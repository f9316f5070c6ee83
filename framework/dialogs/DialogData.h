// DialogData.h - the dialog toolkit's in-memory records: the dialog data handle (DialogDataRec) with one
// DialogItemRec per item, the procedure types of items, and reading a 'DLGI' description into the record.
//
// | function / record                        | status |
// |------------------------------------------|--------|
// | DialogDataRec, DialogItemRec             | built  |
// | ItemDrawProc, ItemClickProc, ItemKeyProc | built  |
// | NewDialogData, DialogItem, DialogItemText| built  |
//
// The data handle holds the header fields below followed by itemCount item records; item n is the n-th
// record (DialogItem). The handle is a window's classData (the dialog's or, for a panel dialog, the main
// record; a panel's own record hangs from its PanelEntry). Procedures are stored as ProcedureIDs so the
// records keep 32-bit fields; ItemDrawProcOf and its companions answer null for 0 or a wrong type.
// Calls that can move the handle: SetHandleSize on it (nothing in the toolkit grows it after creation).
#pragma once

#include "framework/DialogDescription.h"
#include "framework/WindowEvents.h"   // ClickRec, ScrollRec
#include "toolbox/controls/Controls.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/memory/Procedures.h"

#include <cstdint>
#include <string>

constexpr size_t kDialogItemTextSize = 128;   // length byte + at most 127 bytes of UTF-8

#pragma pack(push, 2)
struct DialogItemRec {
    Rect rect;                  // window-local; the bound control's bounds once bound (a default button's
                                // grown by 4 on every side)
    uint8_t kind;               // DialogItemKind
    uint8_t flags;              // kItemFlag...
    int16_t resID;
    ControlRef control;         // before binding: the description's four extra bytes
    Handle counter;             // a counter's CounterRec; before installation the extra bytes
    uint8_t swatch[4];          // the extra bytes; a colour pop-up: fore, back, pattern (1 none), weight
    Handle textScroll;          // legacy multi-line text's scroll bar holder; 0 otherwise
    int32_t auxValue;           // arrows control, units procedure, menu, lister ...; before: extra bytes
    int32_t value;
    unsigned char text[kDialogItemTextSize];   // length-prefixed UTF-8, at most 127 bytes
    uint8_t itemNumber;
    uint8_t titleWidth;         // pop-up title width in pixels; 0 measures the text
    ProcID drawProc;            // ItemDrawProc
    ProcID clickProc;           // ItemClickProc
    ProcID filterProc;          // DialogFilterProc: the owner's; the toolkit neither sets nor calls it
    ProcID keyProc;             // ItemKeyProc
    EventHandlerRef paneHandler;   // a user pane's click handler; for a counter 0 = number keys only
};

struct DialogDataRec {
    int16_t running;            // 1 while the modal loop runs; an item procedure sets 0 to end it
    int16_t dialogWidth;
    int16_t dialogHeight;
    int16_t dialogID;
    int16_t endItem;            // 1 OK, 2 Cancel throughout the application
    int16_t changed;
    ProcID mouseMovedProc;      // DialogMouseMovedProc
    ProcID scrollProc;          // DialogScrollProc
    int16_t windowHeight;       // dialogHeight + 1
    int16_t windowWidth;        // dialogWidth + 1
    uint8_t isPanelDialog;
    uint8_t fill1;
    Handle panels;              // PanelList of a panel dialog; disposed with the record
    uint8_t currentPanel;       // 254 before the first enter, 255 none shown
    uint8_t fill2;
    WindowRef window;
    int16_t itemCount;
    DialogItemRec items[1];     // itemCount records (DialogItem)
};
#pragma pack(pop)

using DialogDataHandle = THandle<DialogDataRec>;

constexpr uint8_t kPanelNotEntered = 254;
constexpr uint8_t kNoPanelShown = 255;

// Draws item n; r is the area being redrawn. The answer is not used.
using ItemDrawProc = int16_t(DialogDataHandle data, int16_t item, const Rect* r);
// Offered a click (click->where window-local); non-zero accepts it.
using ItemClickProc = int16_t(DialogDataHandle data, int16_t item, ClickRec* click);
// Told that a key was taken by an edit-text or counter item; the answer is not used.
using ItemKeyProc = int16_t(DialogDataHandle data, int16_t item);
using DialogFilterProc = int16_t(DialogDataHandle data, int16_t item, int16_t character);
using DialogMouseMovedProc = int16_t(WindowRef window, Point* globalMouse);
using DialogScrollProc = int16_t(WindowRef window, ScrollRec* scroll);

// Bytes of a data handle for count items.
constexpr Size DialogDataSize(int16_t count)
{
    return Size(offsetof(DialogDataRec, items) + size_t(count > 0 ? count : 0) * sizeof(DialogItemRec));
}

// A zero-filled record for count items (at least 1), or null when memory runs out.
DialogDataHandle NewDialogData(int16_t count);

// Item n (1 to itemCount) of the record, or null for a null handle or a number outside the range. The
// pointer lasts until the handle moves.
DialogItemRec* DialogItem(DialogDataHandle data, int16_t n);

// Fills item record *item from a description as the reader leaves it: rectangle, kind, flags, resID, the
// extra bytes in control, counter, swatch and auxValue, textScroll 0, the initial value, and the text: the
// stored count L with the first L - 1 bytes and a zero in place of the last (which every description
// ends its text with).
void FillItemFromDescription(DialogItemRec* item, const DialogItemDesc& desc);

// The item's text bytes (its count's worth, as stored: a description's closing zero is one of them).
std::string ItemTextBytes(const DialogItemRec* item);
// The text up to its first zero byte: what static texts, titles and fields show.
std::string ItemTextString(const DialogItemRec* item);

inline ItemDrawProc* ItemDrawProcOf(ProcID id) { return ProcedureOf<ItemDrawProc>(id); }
inline ItemClickProc* ItemClickProcOf(ProcID id) { return ProcedureOf<ItemClickProc>(id); }
inline ItemKeyProc* ItemKeyProcOf(ProcID id) { return ProcedureOf<ItemKeyProc>(id); }
