// TextObjects.h - editable multi-line text objects in a window frame (the platform's Unicode text editor,
// reached through its TXN calls): text wrapped at the frame's width over Pango, one font, size and colour
// for the whole text, a selection, a blinking caret, typing and the edit keys while focused, clicks and
// drags, a vertical scroll bar, cut, copy, paste and clear through the object's own scrap and the system
// scrap, undo and redo, and the object's styled contents as a flattened block.
//
// An object is a 32-bit id (0 none); a deleted id answers nothing. Offsets count UTF-16 units; the pair
// (kTXNUseCurrentSelection, kTXNUseCurrentSelection) names the selection, kTXNEndOffset the text's end.
// Drawing goes to the current port, which callers make the object's window's port. Keys reach an object
// through its window's event target: raw keys and text input that the focused control leaves are taken
// by the focused object of the window (unless it forbids user input). Main thread only.
//
// The flattened form ('txtn'), big-endian:
//   0  4  'TXTN'            10  6  colour (red, green, blue)
//   4  2  version (1)       16  6  background colour
//   6  2  font family       22  4  text length in UTF-16 units, n
//   8  2  size in points    26 2n  the text
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"        // EventRecord
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

using TXNObject = uint32_t;
using TXNFrameID = uint32_t;
using TXNOffset = uint32_t;
using TXNDataType = OSType;
using TXNFrameOptions = uint32_t;

constexpr TXNOffset kTXNUseCurrentSelection = 0xFFFFFFFF;
constexpr TXNOffset kTXNStartOffset = 0;
constexpr TXNOffset kTXNEndOffset = 0x7FFFFFFF;

constexpr TXNDataType kTXNTextData = FOUR_CHAR_CODE("TEXT");          // the application's encoding
constexpr TXNDataType kTXNUnicodeTextData = FOUR_CHAR_CODE("utxt");   // UTF-16, host order
constexpr OSType kTXNTextensionFile = FOUR_CHAR_CODE("txtn");

enum : TXNFrameOptions {
    kTXNWantVScrollBarMask = 0x0008,
    kTXNNoKeyboardSyncMask = 0x0100,   // accepted, no effect
    kTXNUnicodeOutputMask = 0x0200,    // text comes out as UTF-16 (the only form kept)
    kTXNAlwaysWrapAtViewEdgeMask = 0x0800,
};
constexpr uint32_t kTXNTextEditStyleFrameType = 1;
constexpr uint32_t kTXNSystemDefaultEncoding = 0;

enum : OSStatus {
    kTXNInvalidRunIndex = -6003,
    kTXNInvalidTXNObjectErr = -6004,
    kTXNDataTypeNotAllowedErr = -6021,
    kTXNIllegalToCrossDataBoundariesErr = -6026,
};

// Attributes of the whole text (TXNSetTypeAttributes).
constexpr OSType kTXNQDFontFamilyIDAttribute = FOUR_CHAR_CODE("font");   // data: 16-bit family number
constexpr OSType kTXNQDFontSizeAttribute = FOUR_CHAR_CODE("size");       // data: 16-bit points
constexpr OSType kTXNQDFontColorAttribute = FOUR_CHAR_CODE("klor");      // data: RGBColor
struct TXNTypeAttributes {
    OSType tag;
    union {
        int16_t value;
        RGBColor color;
    } data;
};

// Object controls (TXNSetTXNObjectControls).
constexpr OSType kTXNNoUserIOTag = FOUR_CHAR_CODE("nuio");   // data 1: the user cannot type, cut or paste
using TXNControlTag = OSType;
using TXNControlData = uint32_t;

OSStatus TXNNewObject(WindowRef window, const Rect* frame, TXNFrameOptions options, uint32_t frameType,
                      OSType fileType, uint32_t encoding, TXNObject* outObject, TXNFrameID* outFrame,
                      void* refcon);
void TXNDeleteObject(TXNObject object);
Boolean TXNIsObject(TXNObject object);
void* TXNGetRefcon(TXNObject object);

// Replaces start..end with the data: 'utxt' UTF-16 bytes or 'TEXT' in the application's encoding. The
// caret goes after what was inserted.
OSStatus TXNSetData(TXNObject object, TXNDataType type, const void* data, uint32_t bytes, TXNOffset start,
                    TXNOffset end);
// start..end as a new handle: UTF-16 ('utxt', TXNGetData) or encoded ('TEXT': the application's encoding;
// a character it lacks becomes '?').
OSStatus TXNGetData(TXNObject object, TXNOffset start, TXNOffset end, Handle* data);
OSStatus TXNGetDataEncoded(TXNObject object, TXNOffset start, TXNOffset end, Handle* data, TXNDataType type);
uint32_t TXNDataSize(TXNObject object);   // bytes of the UTF-16 text
void TXNGetSelection(TXNObject object, TXNOffset* start, TXNOffset* end);
OSStatus TXNSetSelection(TXNObject object, TXNOffset start, TXNOffset end);
void TXNSelectAll(TXNObject object);
Boolean TXNIsSelectionEmpty(TXNObject object);
// Scrolls so the selection's start (showEnd: its end) is in view.
void TXNShowSelection(TXNObject object, Boolean showEnd);

OSStatus TXNSetTypeAttributes(TXNObject object, uint32_t count, const TXNTypeAttributes* attributes,
                              TXNOffset start, TXNOffset end);
OSStatus TXNSetBackground(TXNObject object, const RGBColor* color);
OSStatus TXNSetTXNObjectControls(TXNObject object, Boolean clearAll, uint32_t count, const TXNControlTag* tags,
                                 const TXNControlData* data);
OSStatus TXNGetTXNObjectControls(TXNObject object, uint32_t count, const TXNControlTag* tags,
                                 TXNControlData* data);
OSStatus TXNSetFrameBounds(TXNObject object, int32_t top, int32_t left, int32_t bottom, int32_t right,
                           TXNFrameID frame);

void TXNDraw(TXNObject object);
void TXNFocus(TXNObject object, Boolean focused);
void TXNActivate(TXNObject object, TXNFrameID frame, Boolean active);
void TXNIdle(TXNObject object);
// The I-beam over the text, the arrow elsewhere (mouse: global).
void TXNAdjustCursor(TXNObject object, Point globalMouse);
// A press at the event's global point: the caret there (shift extends), dragged while held; a double
// click selects the word.
void TXNClick(TXNObject object, const EventRecord* event);

OSStatus TXNCut(TXNObject object);
OSStatus TXNCopy(TXNObject object);
OSStatus TXNPaste(TXNObject object);
OSStatus TXNClear(TXNObject object);
Boolean TXNCanUndo(TXNObject object);
Boolean TXNCanRedo(TXNObject object);
void TXNUndo(TXNObject object);
void TXNRedo(TXNObject object);
// The objects' own scrap and the system's: the scrap as 'utxt' and 'TEXT', and back.
Boolean TXNIsScrapPastable();
OSStatus TXNConvertToPublicScrap();
OSStatus TXNConvertFromPublicScrap();

// The whole object in the flattened form, as a new handle; and a flattened block read into the selection
// (its font, size and colours become the object's). -50 for a block that is not one.
OSStatus TXNFlattenObject(TXNObject object, Handle* out);
OSStatus TXNReadFlattened(TXNObject object, const void* data, uint32_t bytes);
