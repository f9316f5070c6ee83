// DialogDescription.h - the 'DLGI' dialog description: its stored layout, the checked reader the dialog
// toolkit and the nib generator share, its byte-order flipper, and the control signature of a dialog.
//
// 'DLGI' layout (big-endian as stored, nothing aligned). Header, 8 bytes:
//   OFFSET SIZE FIELD
//      0     2  number of items minus 1 (signed; v describes v + 1 items, so at least one)
//      2     2  dialog width in pixels
//      4     2  dialog height in pixels
//      6     2  not read
// Then one item description (DialogItemDesc) after another, each 21 + L bytes:
//      0     8  rectangle: top, left, bottom, right (window coordinates, 16-bit signed each)
//      8     1  kind (DialogItemKind)
//      9     1  flags
//     10     2  resID (signed)
//     12     4  extra bytes, never swapped
//     16     4  initial value (signed)
//     20     1  text length L, 0 to 127 (a signed byte: 128 and above are refused)
//     21     L  text; the last of its bytes is an extra zero that the count includes
// A description is well formed when every item it counts lies inside the resource; bytes after the last
// item are not read.
#pragma once

#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr ResType kDialogDescResType = FOUR_CHAR_CODE("DLGI");
constexpr size_t kDialogDescHeaderSize = 8;
constexpr size_t kDialogItemDescFixedSize = 21;   // an item description without its text
constexpr uint8_t kDialogItemTextMax = 127;

// The flipper's answer for a description that does not agree with its counts: the load fails.
constexpr OSStatus kDialogDescMalformedErr = -198;

enum DialogItemKind : uint8_t {
    kItemDefaultButton = 0,
    kItemExitButton = 1,
    kItemPushButton = 2,
    kItemCheckBox = 3,
    kItemRadioButton = 4,
    kItemPopup = 5,
    kItemEditText = 6,
    kItemStaticText = 7,
    kItemIcon = 8,
    kItemSmallIcon = 9,
    kItemPicture = 10,
    kItemUserPane = 11,
    kItemPopupMenu = 12,
    kItemBorder = 13,
    kItemList = 14,
    kItemCounter = 15,
    kItemToggle = 16,
    kItemGather = 17,
    kItemStaticPopup = 18,
    kItemStringText = 19,
    kItemColorPopup = 20,
    kItemPlaceholder = 21,
    kItemTabControl = 22,
};
constexpr uint8_t kDialogItemKindCount = 23;

// The kind's name as written above ("kItemPopup"), or null for a number that is no kind.
const char* DialogItemKindName(uint8_t kind);

enum : uint8_t {
    kItemFlagHidden = 0x01,
    kItemFlagDisabled = 0x02,
    kItemFlagEnds = 0x04,
    kItemFlagHasArrows = 0x10,
    kItemFlagSmallFont = 0x20,
    kItemFlagMultiLine = 0x40,
    kItemFlagCentered = 0x80,
};

// Companion controls share the dialog's signature: a list's scroll bar and a counter's little arrows are
// item + 1000, a companion check box item + 100. The help button is {'help', 5000}.
constexpr int16_t kCompanionArrowsOffset = 1000;
constexpr int16_t kCompanionCheckBoxOffset = 100;
constexpr OSType kHelpButtonSignature = FOUR_CHAR_CODE("help");
constexpr int16_t kHelpButtonID = 5000;

// One item description, its fields in machine order.
struct DialogItemDesc {
    Rect rect = {0, 0, 0, 0};
    uint8_t kind = 0;
    uint8_t flags = 0;
    int16_t resID = 0;
    uint8_t extra[4] = {0, 0, 0, 0};
    int32_t value = 0;
    std::string text;   // the L stored bytes, the closing zero included

    // The text without its closing byte (the count L less one; empty when L is 0).
    std::string Text() const { return text.empty() ? std::string() : text.substr(0, text.size() - 1); }
};

struct DialogDescription {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<DialogItemDesc> items;   // item n is items[n - 1]
};

// Reads a description from size bytes: as stored (big-endian) when stored is true, else as the flipper
// left it in machine order. False, with *error saying what is wrong and where, when the header is short,
// the count is negative, a text length is over 127 or an item runs past the end.
bool ReadDialogDescription(const uint8_t* data, size_t size, bool stored, DialogDescription* out,
                           std::string* error);

// The stored bytes of a description (the inverse of ReadDialogDescription with stored true). The header's
// last value is written as 0.
std::vector<uint8_t> WriteDialogDescription(const DialogDescription& description);

// 'DLGI' flipper (resource domain): swaps the header's four values and each item's rectangle, resID and
// initial value, in place; kind, flags, extra bytes and text stay. kFlipperDeclinedErr for another
// domain or type; kDialogDescMalformedErr, with nothing swapped, when the items do not fit the data.
OSStatus FlipDLGI(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
// The panel list of panel dialogs ('PNEL', framework/dialogs/Panels.h holds its record): a 22-byte header
// whose first value is the number of panels, then 62 bytes per panel.
constexpr ResType kPanelListResType = FOUR_CHAR_CODE("PNEL");
constexpr size_t kPanelListHeaderSize = 22;
constexpr size_t kPanelEntrySize = 62;
// 'PNEL' flipper (resource domain): swaps the count, the two procedure slots at 2 and 6, and each entry's
// paneID (32), workData (38) and items (42); every other byte stays. kFlipperDeclinedErr for another
// domain or type; kDialogDescMalformedErr, with nothing swapped, for a negative count or a list shorter
// than 22 + 62 x count.
OSStatus FlipPNEL(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
// Registers the 'DLGI' and 'PNEL' flippers; the first failure's status.
OSStatus InstallDialogFlippers();

// The control signature of a dialog's items: the dialog number in decimal (a minus sign for negatives),
// its first four characters, the first in the most significant byte, padded with zero bytes. 123 gives
// '123' and a zero byte, 4000 '4000', 12345 '1234'.
OSType ProcIDToSignature(int16_t dialogID);
