// DialogsPrivate.h - the dialog records the Dialog Manager's files share.
#pragma once

#include "toolbox/dialogs/Dialogs.h"

#include <string>
#include <vector>

struct DialogItemRec {
    DITLItemDesc desc;
    ControlRef control = 0;
    UserItemUPP proc = nullptr;   // a user item's drawing procedure
};

struct DialogRec {
    WindowRef window = 0;
    std::vector<DialogItemRec> items;   // item n at n - 1
    DialogItemIndex defaultItem = 0;
    DialogItemIndex cancelItem = 0;
    bool opened = false;                // its modal loop has started (the backend was told once)
    bool isAlert = false;
    int16_t alertIcon = -1;             // kStopIcon, kNoteIcon, kCautionIcon; -1 for none
    std::string alertText;              // an alert's static texts, substituted, UTF-8, one line each
};

DialogRec* FindDialog(DialogRef dialog);
// Makes the controls of items (positioned as given) in dialog's window and appends them; false (nothing
// kept) when a control cannot be made.
bool AddDialogItems(DialogRec* dialog, const std::vector<DITLItemDesc>& items);
// A dialog window from its fields and parsed items; 0 when the window or an item cannot be made.
DialogRef MakeDialog(const Rect* bounds, const std::string& titleUTF8, bool visible, int16_t procID, WindowRef behind,
                     bool goAway, uint32_t refCon, const std::vector<DITLItemDesc>& items, bool isAlert,
                     int16_t alertIcon);
// Mac Roman text with ParamText's ^0-^3 substituted.
std::string SubstituteParamText(const std::string& text);
// Sets every live dialog's static texts that hold ^0-^3 to their substituted text again (and an alert's
// captured text), redrawing those that show: ParamText's effect on dialogs already open.
void RefreshParamTexts();
std::string MacRomanToUTF8(const std::string& text);
// Reads the bytes of a resource handle; false when it is not one.
bool HandleBytes(Handle h, std::vector<uint8_t>* bytes);
void DrawAlertIcon(int16_t icon, const Rect* box);
