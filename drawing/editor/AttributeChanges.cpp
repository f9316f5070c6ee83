// AttributeChanges.cpp - merging attribute changes into graphic and text attribute records, and sending them to
// the elements of a table.
#include "drawing/editor/AttributeChanges.h"

#include "drawing/editor/ToolData.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/elements/DrawUndo.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte positions in the 30-byte records (the header's tables).
enum : size_t {
    kGFillPattern = 0, kGLinePattern = 1, kGFillFore = 2, kGLineFore = 3, kGFillBack = 4, kGLineBack = 5,
    kGPenWidth = 6, kGBlend = 8, kGDash = 9, kGArrowHead = 10, kGBlendOrigin = 14, kGBlendSteps = 15,
    kGShadow = 16, kGFlags = 24, kGPictograph = 25, kGByte26 = 26, kGTransparency = 27,
};
enum : size_t {
    kTFont = 0, kTSize = 2, kTStyle = 3, kTAlign = 4, kTColor = 5, kTBytes6 = 6, kTBoxColor = 14,
    kTBoxPattern = 15, kTDropShadow = 16, kTBytes20 = 20, kTFlags = 24, kTBoxBack = 25, kTFill = 26,
    kTTransparency = 29,
};
constexpr uint8_t kPictographFill = 0x20;
constexpr uint8_t kTextFlag2 = 0x02;
constexpr uint8_t kTextFillFlags = 0x0C;
constexpr uint8_t kAlignHorizontal = 0x87;
constexpr uint8_t kAlignVertical = 0x78;
constexpr uint8_t kStyleShadow = 0x10, kStyleCondense = 0x20, kStyleExtend = 0x40;

// The single style bits and the style bit each copies or toggles.
constexpr struct { AttribChangeMask mask; uint8_t bit; } kStyleBits[] = {
    {kAttrTextBold, 0x01}, {kAttrTextItalic, 0x02}, {kAttrTextUnderline, 0x04}, {kAttrTextOutline, 0x08},
};

uint8_t* Bytes(void* record) { return static_cast<uint8_t*>(record); }
const uint8_t* Bytes(const void* record) { return static_cast<const uint8_t*>(record); }

void Copy(uint8_t* target, const uint8_t* source, size_t at, size_t count)
{
    std::memcpy(target + at, source + at, count);
}

void RaiseToPattern3(uint8_t& pattern)
{
    if (pattern < 3)
        pattern = 3;
}

void CopyBits(uint8_t& target, uint8_t source, uint8_t bits)
{
    target = static_cast<uint8_t>((target & ~bits) | (source & bits));
}

// Alignment by parts: 0 clears it; else the horizontal and the vertical part each when the source has one.
void MergeAlignment(uint8_t& target, uint8_t source)
{
    if (source == 0) {
        target = 0;
        return;
    }
    if (source & kAlignHorizontal)
        CopyBits(target, source, kAlignHorizontal);
    if (source & kAlignVertical)
        CopyBits(target, source, kAlignVertical);
}

// The steps after the style that SetTextInfo and CopyTextInfo share (bytes, alignment, drop shadow).
void MergeTextBytes(uint8_t* t, const uint8_t* s, AttribChangeMask mask)
{
    if (mask & kAttrTextBytes6And20) {
        Copy(t, s, kTBytes6, 2);
        Copy(t, s, kTBytes20, 4);
    }
    if (mask & kAttrTextBoxPattern)
        t[kTBoxPattern] = s[kTBoxPattern];
    if (mask & kAttrTextBoxColor)
        t[kTBoxColor] = s[kTBoxColor];
    if (mask & kAttrTextBoxBackColor)
        t[kTBoxBack] = s[kTBoxBack];
    if (mask & kAttrTextAlign)
        MergeAlignment(t[kTAlign], s[kTAlign]);
    if (mask & kAttrTextDropShadow)
        Copy(t, s, kTDropShadow, 8);
}

void MergeTextFill(uint8_t* t, const uint8_t* s, AttribChangeMask mask)
{
    if (!(mask & kAttrTextFill))
        return;
    Copy(t, s, kTFill, 3);
    CopyBits(t[kTFlags], s[kTFlags], kTextFillFlags);
}

// Font, size, colour and the whole-record basics, the first steps of both text merges.
void MergeTextBasics(uint8_t* t, const uint8_t* s, AttribChangeMask mask)
{
    if (mask & kAttrTextBasic) {
        Copy(t, s, kTFont, 2);
        t[kTSize] = s[kTSize];
        t[kTColor] = s[kTColor];
        t[kTStyle] = s[kTStyle];
        t[kTAlign] = s[kTAlign];
        Copy(t, s, kTDropShadow, 8);
    }
    if (mask & kAttrTextFont)
        Copy(t, s, kTFont, 2);
    if (mask & kAttrTextSize)
        t[kTSize] = s[kTSize];
    if (mask & kAttrTextColor)
        t[kTColor] = s[kTColor];
}

}  // namespace

void SetGraphicInfo(GraphicElement* target, const GraphicElement* source, AttribChangeMask mask)
{
    if (mask & kAttrIsText)
        return;
    uint8_t* t = Bytes(target);
    const uint8_t* s = Bytes(source);
    if (mask & kAttrPictograph) {
        t[kGBlend] = s[kGBlend];
        t[kGBlendSteps] = s[kGBlendSteps];
        t[kGPictograph] = s[kGPictograph];
        CopyBits(t[kGFlags], s[kGFlags], kPictographFill);
    }
    if (mask & kAttrBlend) {
        t[kGBlend] = s[kGBlend];
        t[kGBlendOrigin] = s[kGBlendOrigin];
        t[kGBlendSteps] = s[kGBlendSteps];
        RaiseToPattern3(t[kGFillPattern]);
    }
    if (mask & kAttrDash)
        t[kGDash] = s[kGDash];
    if (mask & kAttrShadow)
        Copy(t, s, kGShadow, 8);
    if (mask & kAttrFillForeColor) {
        RaiseToPattern3(t[kGFillPattern]);
        t[kGFillFore] = s[kGFillFore];
    }
    if (mask & kAttrFillPattern)   // after the colour: the source's pattern wins, even 1 (no fill)
        t[kGFillPattern] = s[kGFillPattern];
    if (mask & kAttrLineForeColor) {
        RaiseToPattern3(t[kGLinePattern]);
        t[kGLineFore] = s[kGLineFore];
    }
    if (mask & kAttrLinePattern)
        t[kGLinePattern] = s[kGLinePattern];
    if (mask & kAttrFillBackColor)
        t[kGFillBack] = s[kGFillBack];
    if (mask & kAttrLineBackColor)
        t[kGLineBack] = s[kGLineBack];
    if (mask & kAttrPenWidth)
        Copy(t, s, kGPenWidth, 2);
    if (mask & kAttrGraphicByte26)
        t[kGByte26] = s[kGByte26];
    if (mask & kAttrArrowHead)
        Copy(t, s, kGArrowHead, 4);
    if (mask & kAttrTransparency)
        t[kGTransparency] = s[kGTransparency];
}

void SetTextInfo(TextElement* target, TextElement* source, const void*, AttribChangeMask mask)
{
    if (!(mask & kAttrIsText))
        return;
    uint8_t* t = Bytes(target);
    uint8_t* s = Bytes(source);
    MergeTextBasics(t, s, mask);
    uint8_t& style = t[kTStyle];
    uint8_t& sourceStyle = s[kTStyle];
    if (mask & kAttrTextStyle) {
        style = sourceStyle;
    } else {
        if (mask & kAttrTextPlain)
            style = 0;
        for (const auto& single : kStyleBits)
            if (mask & single.mask)
                style ^= sourceStyle & single.bit;
        if (mask & kAttrTextCondense) {
            style ^= sourceStyle & kStyleCondense;
            style &= ~kStyleExtend;
            sourceStyle &= ~kStyleExtend;
        } else if (mask & kAttrTextExtend) {
            style ^= sourceStyle & kStyleExtend;
            style &= ~kStyleCondense;
            sourceStyle &= ~kStyleCondense;
        }
    }
    if (mask & kAttrTextShadowStyle)
        style ^= sourceStyle & kStyleShadow;
    MergeTextBytes(t, s, mask);
    if (mask & kAttrTextFlag2)
        t[kTFlags] ^= s[kTFlags] & kTextFlag2;
    MergeTextFill(t, s, mask);
    if (mask & kAttrTextSizeStep) {
        const int32_t size = static_cast<int8_t>(t[kTSize]) + static_cast<int8_t>(s[kTSize]);
        t[kTSize] = static_cast<uint8_t>(std::clamp(size, 3, 127));
    }
    if (mask & kAttrTextTransparency)
        t[kTTransparency] = s[kTTransparency];
}

void CopyTextInfo(TextElement* target, const TextElement* source, AttribChangeMask mask)
{
    if (!(mask & kAttrIsText))
        return;
    uint8_t* t = Bytes(target);
    const uint8_t* s = Bytes(source);
    MergeTextBasics(t, s, mask);
    uint8_t& style = t[kTStyle];
    const uint8_t sourceStyle = s[kTStyle];
    if (mask & kAttrTextStyle) {
        style = sourceStyle;
    } else {
        for (const auto& single : kStyleBits)
            if (mask & single.mask)
                CopyBits(style, sourceStyle, single.bit);
        if (mask & kAttrTextShadowStyle)
            CopyBits(style, sourceStyle, kStyleShadow);
        if (mask & kAttrTextCondense) {
            style &= ~(kStyleCondense | kStyleExtend);
            style |= sourceStyle & kStyleCondense;
        } else if (mask & kAttrTextExtend) {
            style &= ~(kStyleCondense | kStyleExtend);
            style |= sourceStyle & kStyleExtend;
        }
        if (mask & kAttrTextPlain)   // last: plain wins over the single bits
            style = 0;
    }
    MergeTextBytes(t, s, mask);
    if (mask & kAttrTextFlag2)
        CopyBits(t[kTFlags], s[kTFlags], kTextFlag2);
    MergeTextFill(t, s, mask);
    if (mask & (kAttrTextTransparencyCopy | kAttrTextTransparency))
        t[kTTransparency] = s[kTTransparency];
}

void XCopyTextInfo(TextElement* target, const TextElement* source, AttribChangeMask* mask)
{
    CopyTextInfo(target, source, *mask);
    if (*mask & kAttrTextSizeStep)
        *mask = (*mask & ~kAttrTextSizeStep) | kAttrTextSize;
}

namespace {

int16_t SendChange(DocWindow window, ElementTableHandle table, AttribChangeRec* change, int16_t selectedOnly,
                   int16_t message)
{
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, kElemFlagLocked))
        return 0;
    int16_t sent = 0;
    do {
        ElementRec* e = loop.element;
        if (selectedOnly && !(e->flags & kElemFlagSelected))
            continue;
        change->target = e;
        if (message == kMsgSetGraphics)
            DropperGraphicSetup(change);
        else
            DropperTextSetup(change);
        QVSendMessage(e->classProc, message, window, change);
        sent = 1;
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return sent;
}

}  // namespace

int16_t ChangeGraphicInfo(DocWindow window, ElementTableHandle table, AttribChangeRec* change, int16_t selectedOnly)
{
    return SendChange(window, table, change, selectedOnly, kMsgSetGraphics);
}

int16_t ChangeTextInfo(DocWindow window, ElementTableHandle table, AttribChangeRec* change, int16_t selectedOnly)
{
    return SendChange(window, table, change, selectedOnly, kMsgSetAttributes);
}

namespace {

constexpr int16_t kUndoAttributes = 7;

ElementTableHandle PageTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !IsElementTable((**state).classData))
        return ElementTableHandle();
    return ElementTableHandle((**state).classData);
}

// The change sent to the window's selection with an undo record of the attributes; when it reached no
// element the undo record goes and the change becomes the window's attributes for new elements. The
// document is marked changed either way.
void SetAll(DocWindow window, AttribChangeRec* change, bool text)
{
    if (!change)
        return;
    SaveDrawUndo(window, kUndoAttributes);
    const ElementTableHandle table = PageTable(window);
    const int16_t changed = text ? ChangeTextInfo(window, table, change, 1) : ChangeGraphicInfo(window, table, change, 1);
    if (!changed) {
        CommitUndo(window);
        if (OtherInfoHandle info = WindowOtherInfo(window)) {
            if (text) {
                TextElement defaults = (**info).newText;
                SetTextInfo(&defaults, &change->text, change->fontDescriptor, change->mask);
                (**info).newText = defaults;
            } else {
                GraphicElement defaults = (**info).newGraphic;
                SetGraphicInfo(&defaults, &change->graphic, change->mask);
                (**info).newGraphic = defaults;
            }
        }
    }
    SetDirty(1);
}

}  // namespace

void SetAllGraphics(DocWindow window, AttribChangeRec* change) { SetAll(window, change, false); }

void SetAllText(DocWindow window, AttribChangeRec* change) { SetAll(window, change, true); }
