// TextBox.h - one-shot text boxes: draw or measure UTF-16 text in a rectangle of the current port, with
// flushness, justification, rotation, wrapping or not, and font fallback, through Pango.
//
// The text is laid out from the top of the box; with wrapping, lines are broken at the box's width (its
// height when the text is turned by a quarter turn). Drawing is clipped to the box. The box is updated to
// the bounds of the text as laid out (with no box width, from the box's top-left corner), so a call with
// kTXNDontDrawTextMask on an empty box measures the text.
#pragma once

#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/ATSUI.h"

using OptionBits = uint32_t;

enum : OptionBits {
    kTXNSetFlushnessMask = 0x1,
    kTXNSetJustificationMask = 0x2,
    kTXNUseFontFallBackMask = 0x4,
    kTXNRotateTextMask = 0x8,
    kTXNDontDrawTextMask = 0x40,
    kTXNDontWrapTextMask = 0x200,
};

struct TXNTextBoxOptionsData {
    OptionBits optionTags = 0;
    Fract flushness = 0;        // 0 left, 0.5 centre, 1 right (2.30)
    Fract justification = 0;    // above 0: lines but the last of a paragraph fill the width
    Fixed rotation = 0;         // degrees, counter-clockwise, about the box's centre
    void* options = nullptr;
};

constexpr Fract kATSUStartAlignment = 0;
constexpr Fract kATSUCenterAlignment = 0x20000000;
constexpr Fract kATSUEndAlignment = 0x40000000;
constexpr Fract kATSUFullJustification = 0x40000000;

// style null: the port's font, size, face and colour. options null: flush left, wrapped, no fallback.
// paramErr for a missing box or text.
OSStatus TXNDrawUnicodeTextBox(const UniChar* text, UniCharCount length, Rect* box, ATSUStyle style,
                               const TXNTextBoxOptionsData* options);
// The same for a CFString; a null string draws nothing and leaves the box empty at its top-left corner.
OSStatus TXNDrawCFStringTextBox(CFStringRef text, Rect* box, ATSUStyle style, const TXNTextBoxOptionsData* options);
