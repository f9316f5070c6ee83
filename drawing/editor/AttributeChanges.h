// AttributeChanges.h - merging graphic and text attribute changes into attribute records, by the 32-bit
// change mask that says which attributes a change carries.
//
// | function / record                                       | status  | built by                       |
// |---------------------------------------------------------|---------|--------------------------------|
// | AttribChangeMask, SetGraphicInfo, SetTextInfo,          | built   |                                |
// | CopyTextInfo, XCopyTextInfo, AttribChangeRec            |         |                                |
// | ChangeGraphicInfo, ChangeTextInfo                       | built   |                                |
// | SetAllGraphics, SetAllText                              | built   |                                |
//
// The routines touch only the bytes their mask bits name; every other byte of the target is kept. Byte
// positions of the 30-byte records (GraphicElement, TextElement) are a stored format:
//   graphic: 0 fill pattern (1 none), 1 line pattern (1 none), 2 fill colour, 3 line colour, 4 fill back
//     colour, 5 line back colour, 6-7 pen width (1/256 point), 8 blend, 9 dash, 10-13 arrow head (width,
//     length), 14-15 blend origin and steps, 16-23 shadow, 24 flags (0x20 pictograph fill), 25 pictograph,
//     26 a byte copied by 0x800000, 27 transparency (percent).
//   text: 0-1 font, 2 size (points, kept within 3-127 by size steps), 3 style, 4 alignment (0x87
//     horizontal, 0x78 vertical), 5 colour, 6-7 a field copied with 20-23, 14 box fill colour, 15 box fill
//     pattern, 16-23 drop shadow, 24 text flags, 25 box back colour, 26-28 text fill, 29 transparency.
#pragma once

#include "drawing/core/ElementTable.h"

using AttribChangeMask = uint32_t;

// Graphic changes.
enum : AttribChangeMask {
    kAttrFillPattern = 0x1,
    kAttrLinePattern = 0x2,
    kAttrFillForeColor = 0x4,      // also raises a fill pattern below 3 to 3
    kAttrLineForeColor = 0x8,      // also raises a line pattern below 3 to 3
    kAttrFillBackColor = 0x10,
    kAttrLineBackColor = 0x20,
    kAttrPenWidth = 0x40,
    kAttrShadow = 0x800,
    kAttrPictograph = 0x1000,
    kAttrArrowHead = 0x2000,
    kAttrTransparency = 0x4000,
    kAttrBlend = 0x200000,         // also raises a fill pattern below 3 to 3
    kAttrDash = 0x400000,
    kAttrGraphicByte26 = 0x800000,
};

// Text changes: a text change carries kAttrIsText, and a graphic change that carries it is ignored.
enum : AttribChangeMask {
    kAttrTextStyle = 0x1,              // the whole style byte
    kAttrTextTransparencyCopy = 0x4,   // transparency (CopyTextInfo only)
    kAttrTextSizeStep = 0x8,           // adds the source's signed size (SetTextInfo only)
    kAttrTextFlag2 = 0x20,             // text flag 0x02: toggled by SetTextInfo, copied by CopyTextInfo
    kAttrTextFont = 0x100,
    kAttrTextSize = 0x200,
    kAttrTextColor = 0x400,
    kAttrTextBold = 0x800,
    kAttrTextItalic = 0x1000,
    kAttrTextUnderline = 0x2000,
    kAttrTextOutline = 0x4000,
    kAttrTextShadowStyle = 0x8000,
    kAttrTextCondense = 0x10000,       // style 0x20, clearing 0x40
    kAttrTextExtend = 0x20000,         // style 0x40, clearing 0x20
    kAttrTextPlain = 0x40000,
    kAttrTextAlign = 0x80000,
    kAttrTextBytes6And20 = 0x100000,   // bytes 6-7 and 20-23
    kAttrTextFill = 0x200000,          // bytes 26-28 and text flags 0x0C
    kAttrTextBasic = 0x400000,         // font, size, colour, style, alignment, drop shadow
    kAttrTextDropShadow = 0x800000,
    kAttrTextBoxPattern = 0x1000000,   // byte 15
    kAttrTextBoxColor = 0x2000000,     // byte 14
    kAttrTextSuperscript = 0x4000000,  // rich text only: ignored here
    kAttrTextSubscript = 0x8000000,    // rich text only: ignored here
    kAttrTextBoxBackColor = 0x10000000,// byte 25
    kAttrTextTransparency = 0x20000000,
    kAttrIsText = 0x40000000,
};

// The data of kMsgSetAttributes and kMsgSetGraphics (in memory only).
struct AttribChangeRec {
    DocWindow window;
    int16_t invalidate;            // non-zero: invalidate the element after the change
    ElementRec* target;            // set by the window class for each selected element
    AttribChangeMask mask;
    GraphicElement graphic;        // the new graphic values
    TextElement text;              // the new text values
    const void* fontDescriptor;    // set by the font-panel path, released by the sender
};

// Merges the graphic attributes the mask names from source into target; nothing under kAttrIsText.
void SetGraphicInfo(GraphicElement* target, const GraphicElement* source, AttribChangeMask mask);

// Merges the text attributes the mask names (nothing without kAttrIsText). Single style bits toggle the
// target's bit with the source's; condense and extend also clear the other bit in the source record,
// which is why it is not const. The font descriptor is carried for the font panel and not read here.
void SetTextInfo(TextElement* target, TextElement* source, const void* fontDescriptor, AttribChangeMask mask);

// The copying twin of SetTextInfo: single style bits copy the source's bit, plain wins over them, there is
// no size step, and the source is never changed.
void CopyTextInfo(TextElement* target, const TextElement* source, AttribChangeMask mask);

// CopyTextInfo; then a size step in *mask becomes a size copy (kAttrTextSize), since the target now holds
// the source's size.
void XCopyTextInfo(TextElement* target, const TextElement* source, AttribChangeMask* mask);

// Sends the change to the table's elements that are not locked (the selected ones only, or all with
// selectedOnly 0), front of the walk first, with change->target set to each in turn: kMsgSetGraphics or
// kMsgSetAttributes. Just before each element gets it, the bucket's set-up adjusts the element and the
// change (DropperGraphicSetup, DropperTextSetup; nothing unless the bucket pours). 1 when any element was
// sent the change, else 0.
int16_t ChangeGraphicInfo(DocWindow window, ElementTableHandle table, AttribChangeRec* change, int16_t selectedOnly);
int16_t ChangeTextInfo(DocWindow window, ElementTableHandle table, AttribChangeRec* change, int16_t selectedOnly);

// Applies the change to the window's selected elements (ChangeGraphicInfo, ChangeTextInfo) with an undo
// record of kind 7; when no element took it, no undo is left and the change is merged into the window's
// attributes for new elements (OtherInfoRec's newGraphic, newText). The document is marked changed.
void SetAllGraphics(DocWindow window, AttribChangeRec* change);
void SetAllText(DocWindow window, AttribChangeRec* change);
