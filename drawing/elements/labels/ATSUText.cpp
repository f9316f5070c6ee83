// ATSUText.cpp - the one-value setters and getters and the text procedures over the toolbox ATSUI layer.
#include "drawing/elements/labels/ATSUText.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quartz/CGColor.h"
#include "toolbox/quickdraw/FixMath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Read as a signed 16.16 value, the high half 0xFFA6 is -90. atsuTextBox sets this rotation and
// atsuDrawTextInBox recognises it by exact equality, so both must keep using this one constant.
constexpr Fixed kMinus90 = static_cast<Fixed>(0xFFA60000);   // -90.0 degrees

// The value is taken by copy so that its address can stand in the one-entry array ATSUI wants. The
// size passed on is that of T, so the argument must already have the exact type the tag expects: a
// Boolean sends one byte, a Fixed four.
template <typename T>
OSStatus SetAttribute(ATSUStyle style, ATSUAttributeTag tag, T value, ByteCount size = sizeof(T))
{
    ATSUAttributeValuePtr values[] = {&value};
    return ATSUSetAttributes(style, 1, &tag, &size, values);
}

template <typename T>
OSStatus SetLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, T value, ByteCount size = sizeof(T))
{
    ATSUAttributeValuePtr values[] = {&value};
    return ATSUSetLayoutControls(layout, 1, &tag, &size, values);
}

// Acts on one line, named by the offset of its first character. A value set here wins over the
// layout-wide one, which is the order atsuGetOneLineControl follows when reading.
template <typename T>
OSStatus SetLineControl(ATSUTextLayout layout, UniCharArrayOffset line, ATSUAttributeTag tag, T value,
                        ByteCount size = sizeof(T))
{
    ATSUAttributeValuePtr values[] = {&value};
    return ATSUSetLineControls(layout, line, 1, &tag, &size, values);
}

// kATSUNotSetErr only says that nobody set the tag; ATSUI has still written the tag's default into
// the caller's buffer. Callers can therefore use the value whenever the status is noErr.
OSStatus NotSetIsDefault(OSStatus status) { return status == kATSUNotSetErr ? OSStatus{noErr} : status; }

Fixed FixedAttribute(ATSUStyle style, ATSUAttributeTag tag)
{
    Fixed value = 0;   // stays 0 when the attribute cannot be read; unset gives its default
    ATSUGetAttribute(style, tag, sizeof value, &value, nullptr);
    return value;
}

// The status is dropped, so a control that cannot be read counts as 0, which is upright text.
Fixed LayoutRotation(ATSUTextLayout layout)
{
    Fixed rotation = 0;
    atsuGetOneLayoutControl(layout, kATSULineRotationTag, sizeof rotation, &rotation);
    return rotation;
}

// Whole units, halves up.
int16_t RoundFixed(Fixed v) { return static_cast<int16_t>((v + 0x8000) >> 16); }

}  // namespace

// ---- Setters -----------------------------------------------------------------------------------------------

OSStatus atsuSetBooleanAttribute(ATSUStyle style, Boolean value, ATSUAttributeTag tag)
{
    return SetAttribute(style, tag, value);
}
OSStatus atsuSetFixedAttribute(ATSUStyle style, Fixed value, ATSUAttributeTag tag)
{
    return SetAttribute(style, tag, value);
}
OSStatus atsuSetFractAttribute(ATSUStyle style, Fract value, ATSUAttributeTag tag)
{
    return SetAttribute(style, tag, value);
}
OSStatus atsuSetIntAttribute(ATSUStyle style, int32_t value, ATSUAttributeTag tag)
{
    return SetAttribute(style, tag, value);
}
OSStatus atsuSetShortAttribute(ATSUStyle style, int16_t value, ATSUAttributeTag tag)
{
    return SetAttribute(style, tag, value);
}
OSStatus atsuSetPtrAttribute(ATSUStyle style, void* value, ATSUAttributeTag tag)
{
    return SetAttribute(style, tag, value);
}
OSStatus atsuSetColor(ATSUStyle style, RGBColor color)
{
    // An RGBColor is three 16-bit components, hence the 6 bytes given explicitly.
    return SetAttribute(style, kATSUColorTag, color, 6);
}
OSStatus atsuSetBaselineClass(ATSUStyle style, uint32_t baselineClass)
{
    return SetAttribute(style, kATSUBaselineClassTag, baselineClass);
}
OSStatus atsuSetPriorityJustOverride(ATSUStyle style, const void* record)
{
    // The caller's record is passed by address rather than copied through SetAttribute, so it must
    // hold at least 80 readable bytes. The const_cast is there because ATSUI's value array takes
    // non-const pointers, although setting only reads them.
    ATSUAttributeTag tag = kATSUPriorityJustOverrideTag;
    ByteCount size = 80;
    ATSUAttributeValuePtr values[] = {const_cast<void*>(record)};
    return ATSUSetAttributes(style, 1, &tag, &size, values);
}

OSStatus atsuSetBooleanLayoutControl(ATSUTextLayout layout, Boolean value, ATSUAttributeTag tag)
{
    return SetLayoutControl(layout, tag, value);
}
OSStatus atsuSetFixedLayoutControl(ATSUTextLayout layout, Fixed value, ATSUAttributeTag tag)
{
    return SetLayoutControl(layout, tag, value);
}
OSStatus atsuSetFractLayoutControl(ATSUTextLayout layout, Fract value, ATSUAttributeTag tag)
{
    return SetLayoutControl(layout, tag, value);
}
OSStatus atsuSetShortLayoutControl(ATSUTextLayout layout, int16_t value, ATSUAttributeTag tag)
{
    return SetLayoutControl(layout, tag, value);
}
OSStatus atsuSetPtrLayoutControl(ATSUTextLayout layout, void* value, ATSUAttributeTag tag)
{
    return SetLayoutControl(layout, tag, value);
}
OSStatus atsuSetLayoutBaselineValues(ATSUTextLayout layout, const Fixed* baselines)
{
    // The size covers the whole table, 128 bytes or 32 Fixed values, so the caller must supply all
    // 32 entries and not just the baselines it cares about.
    ATSUAttributeTag tag = kATSULineBaselineValuesTag;
    ByteCount size = 128;
    ATSUAttributeValuePtr values[] = {const_cast<Fixed*>(baselines)};
    return ATSUSetLayoutControls(layout, 1, &tag, &size, values);
}
OSStatus atsuSetLayoutOptions(ATSUTextLayout layout, uint32_t options)
{
    return SetLayoutControl(layout, kATSULineLayoutOptionsTag, options);
}
OSStatus atsuSetLayoutLineSpan(ATSUTextLayout layout, Fixed ascent, Fixed descent)
{
    // Both controls go in with one call; the three arrays are parallel, so entry 0 is the ascent
    // and entry 1 the descent in each.
    ATSUAttributeTag tags[] = {kATSULineAscentTag, kATSULineDescentTag};
    ByteCount sizes[] = {4, 4};
    ATSUAttributeValuePtr values[] = {&ascent, &descent};
    return ATSUSetLayoutControls(layout, 2, tags, sizes, values);
}

OSStatus atsuSetFixedLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed value,
                                 ATSUAttributeTag tag)
{
    return SetLineControl(layout, lineStart, tag, value);
}
OSStatus atsuSetFractLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fract value,
                                 ATSUAttributeTag tag)
{
    return SetLineControl(layout, lineStart, tag, value);
}
OSStatus atsuSetLineBaselineValues(ATSUTextLayout layout, UniCharArrayOffset lineStart, const Fixed* baselines)
{
    ATSUAttributeTag tag = kATSULineBaselineValuesTag;
    ByteCount size = 128;
    ATSUAttributeValuePtr values[] = {const_cast<Fixed*>(baselines)};
    return ATSUSetLineControls(layout, lineStart, 1, &tag, &size, values);
}
OSStatus atsuSetLineOptions(ATSUTextLayout layout, UniCharArrayOffset lineStart, uint32_t options)
{
    return SetLineControl(layout, lineStart, kATSULineLayoutOptionsTag, options);
}
OSStatus atsuSetLineSpan(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed ascent, Fixed descent)
{
    ATSUAttributeTag tags[] = {kATSULineAscentTag, kATSULineDescentTag};
    ByteCount sizes[] = {4, 4};
    ATSUAttributeValuePtr values[] = {&ascent, &descent};
    return ATSUSetLineControls(layout, lineStart, 2, tags, sizes, values);
}

// ---- Getters -----------------------------------------------------------------------------------------------

OSStatus atsuGetOneAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, void* value)
{
    return NotSetIsDefault(ATSUGetAttribute(style, tag, size, value, nullptr));
}

OSStatus atsuGetOneLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, ByteCount size, void* value)
{
    return NotSetIsDefault(ATSUGetLayoutControl(layout, tag, size, value, nullptr));
}

OSStatus atsuGetOneLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag,
                               ByteCount size, void* value)
{
    // The lookup goes from the line to the layout and then to ATSUI's default. A line with no
    // ascent of its own reports the layout's, and if that is unset too the default comes back with
    // noErr. Errors other than "not set" are passed on without trying the layout.
    OSStatus status = ATSUGetLineControl(layout, lineStart, tag, size, value, nullptr);
    if (status == kATSUNotSetErr)
        status = ATSUGetLayoutControl(layout, tag, size, value, nullptr);
    return NotSetIsDefault(status);
}

OSStatus atsuGetLayoutLineSpan(ATSUTextLayout layout, Fixed* ascent, Fixed* descent)
{
    // The descent is read only after the ascent succeeded, so on an error *descent may be left
    // untouched.
    OSStatus status = atsuGetOneLayoutControl(layout, kATSULineAscentTag, sizeof(Fixed), ascent);
    if (status == noErr)
        status = atsuGetOneLayoutControl(layout, kATSULineDescentTag, sizeof(Fixed), descent);
    return status;
}

OSStatus atsuGetLineSpan(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed* ascent, Fixed* descent)
{
    // Each value falls back on its own: a line that overrides only its ascent gives that ascent
    // together with the layout's descent.
    OSStatus status = atsuGetOneLineControl(layout, lineStart, kATSULineAscentTag, sizeof(Fixed), ascent);
    if (status == noErr)
        status = atsuGetOneLineControl(layout, lineStart, kATSULineDescentTag, sizeof(Fixed), descent);
    return status;
}

Fixed GetATSUFontAscent(ATSUStyle style) { return FixedAttribute(style, kATSUAscentTag); }
Fixed GetATSUFontDescent(ATSUStyle style) { return FixedAttribute(style, kATSUDescentTag); }
Fixed GetATSUFontLeading(ATSUStyle style) { return FixedAttribute(style, kATSULeadingTag); }
Fixed GetATSUShift(ATSUStyle style) { return FixedAttribute(style, kATSUCrossStreamShiftTag); }

// ---- Procedures that decide --------------------------------------------------------------------------------

OSStatus atsuSetStyleFromGrafPtr(ATSUStyle style, GrafPtr port, Boolean clearFirst)
{
    // Reading the attributes may switch the current port, so the old one is remembered here and
    // put back just before the return. There is no early return in between; adding one would leave
    // the caller drawing into the wrong port.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // A null port means the current one, which is how atsuDrawText and atsuTextBox call this.
    if (port != nullptr)
        SetPort(port);
    GrafPtr current = nullptr;
    GetPort(&current);
    int16_t family = GetPortTextFont(current);
    int16_t points = GetPortTextSize(current);
    auto face = static_cast<uint8_t>(GetPortTextFace(current) & 0xFF);
    RGBColor color{};
    GetPortForeColor(current, &color);

    OSStatus status = noErr;
    ATSUFontID font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    // Finds the actual font for the family and face, and reports in intrinsic which style bits
    // that font already has by design.
    status = FMGetFontFromFontFamilyInstance(family, face, &font, &intrinsic);
    if (status == noErr) {
        // Only the bits the font lacks are left to be synthesised. With face 0x03 (bold italic)
        // and a font that is itself bold (intrinsic 0x01), 0x02 remains, so italic is added but
        // the bold is not applied twice.
        face = static_cast<uint8_t>(face & ~intrinsic);
        Boolean bold = (face & 0x01) != 0, italic = (face & 0x02) != 0, underline = (face & 0x04) != 0;
        Boolean condensed = (face & 0x20) != 0, extended = (face & 0x40) != 0;
        // Size 0 in a port means the default size. The script variable packs font and size into
        // one long, with the size in the low word, hence the mask.
        if (points == 0)
            points = static_cast<int16_t>(GetScriptVariable(FontToScript(family), smScriptAppFondSize) & 0xFFFF);
        Fixed size = Long2Fix(points);
        // Clearing has to come before setting, or it would wipe the new values. Without it,
        // attributes of the style that are not among the eight below keep what they had.
        if (clearFirst)
            status = ATSUClearStyle(style);
        if (status == noErr) {
            // The tags, sizes and values arrays match by position and the count 8 must equal their
            // length; a new attribute needs an entry in all three.
            ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
                                       kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUColorTag};
            ByteCount sizes[] = {4, 4, 1, 1, 1, 1, 1, 6};
            ATSUAttributeValuePtr values[] = {&font, &size, &bold, &italic, &underline, &condensed, &extended, &color};
            status = ATSUSetAttributes(style, 8, tags, sizes, values);
        }
    }
    SetPort(saved);
    return status;
}

Fract atsuFlushFactorFromTEAlignment(int16_t alignment)
{
    // The flush factor is a fraction of the free space on the line: 0 puts the text at the left, a
    // half centres it and 1 (fract1) puts it at the right. Alignments not listed follow the
    // system's writing direction, so they give the right edge on a right-to-left system.
    switch (alignment) {
    case -2: return 0;
    case 1: return fract1 / 2;
    case -1: return fract1;
    default: return GetSysDirection() != 0 ? fract1 : 0;
    }
}

void RotateAndTranslate(Fixed x, Fixed y, Fixed cosine, Fixed sine, Fixed dx, Fixed dy, FixedPoint* out)
{
    // Turns the point about the origin and then shifts it. With y growing downward, a positive
    // angle turns counterclockwise: (10, 0) at 90 degrees has cosine 0 and sine 1 and becomes (0,
    // -10), ten units up, before dx and dy are added.
    out->x = FixMul(x, cosine) + FixMul(y, sine) + dx;
    out->y = FixMul(y, cosine) - FixMul(x, sine) + dy;
}

OSStatus atsuMeasureRotatedTextImage(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                                     Fixed x, Fixed y, FixedPoint* upperLeft, FixedPoint* upperRight,
                                     FixedPoint* lowerRight, FixedPoint* lowerLeft)
{
    Fixed rotation = 0;
    OSStatus status = atsuGetOneLayoutControl(layout, kATSULineRotationTag, sizeof rotation, &rotation);
    if (status != noErr)
        return status;
    Rect r{};
    Fixed magnitude = rotation < 0 ? -rotation : rotation;
    // At these angles the text's box is still parallel to the axes, so ATSUI's own rectangle is
    // exact and its corners are handed out directly. At other angles the rectangle would only
    // enclose the slanted text, so the corners are worked out below.
    if (rotation == 0 || magnitude == Long2Fix(90) || magnitude == Long2Fix(180)) {
        status = ATSUMeasureTextImage(layout, lineStart, lineLength, x, y, &r);
        if (status == noErr) {
            *upperLeft = {Long2Fix(r.left), Long2Fix(r.top)};
            *upperRight = {Long2Fix(r.right), Long2Fix(r.top)};
            *lowerRight = {Long2Fix(r.right), Long2Fix(r.bottom)};
            *lowerLeft = {Long2Fix(r.left), Long2Fix(r.bottom)};
        }
        return status;
    }
    // The rotation is taken off the layout for a moment so that the upright box can be measured at
    // the origin. The corners are then relative to the text origin, which is the point they must
    // be turned about.
    status = atsuSetFixedLayoutControl(layout, 0, kATSULineRotationTag);
    if (status != noErr)
        return status;
    status = ATSUMeasureTextImage(layout, lineStart, lineLength, 0, 0, &r);
    if (status == noErr) {
        // FracCos and FracSin take radians as a Fixed. For 45 degrees the product is 45 * 1144 /
        // 65536, about 0.7855, close to pi / 4.
        Fixed radians = FixMul(rotation, 1144);   // 1144 / 65536 stands for pi / 180
        Fixed cosine = Frac2Fix(FracCos(radians)), sine = Frac2Fix(FracSin(radians));
        RotateAndTranslate(Long2Fix(r.left), Long2Fix(r.top), cosine, sine, x, y, upperLeft);
        RotateAndTranslate(Long2Fix(r.right), Long2Fix(r.top), cosine, sine, x, y, upperRight);
        RotateAndTranslate(Long2Fix(r.right), Long2Fix(r.bottom), cosine, sine, x, y, lowerRight);
        RotateAndTranslate(Long2Fix(r.left), Long2Fix(r.bottom), cosine, sine, x, y, lowerLeft);
    }
    // Put back even when the measuring failed, so the caller's layout keeps its angle. The status
    // returned is the one from measuring.
    atsuSetFixedLayoutControl(layout, rotation, kATSULineRotationTag);
    return status;
}

// Copies the range with its style runs, soft line breaks, line controls and layout controls. A
// partial clone is built over the same text pointer and the original's offsets, so the text must
// outlive it. On success the caller owns the clone; on failure *clone stays null.
OSStatus atsuCloneTextLayout(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                             Boolean wholeLines, ATSUTextLayout* clone)
{
    *clone = nullptr;
    void* text = nullptr;
    Boolean isHandle = false;
    UniCharArrayOffset textOffset = 0;
    UniCharCount textLength = 0, totalLength = 0;
    OSStatus status = ATSUGetTextLocation(layout, &text, &isHandle, &textOffset, &textLength, &totalLength);
    if (status != noErr)
        return status;
    if (start == kATSUFromTextBeginning)
        start = textOffset;
    if (length == kATSUToTextEnd)
        length = textLength;
    // A range that begins before the layout's text loses the part in front. With the text at 10, a
    // start of 4 and a length of 20, cut is 6 and the range becomes 14 characters from 10; a
    // length of 6 or less leaves nothing. The comparison avoids wrapping the unsigned length below
    // zero.
    if (start < textOffset) {
        UniCharCount cut = textOffset - start;
        length = length > cut ? length - cut : 0;
        start = textOffset;
    }
    UniCharArrayOffset textEnd = textOffset + textLength;
    // The start is clamped first, because the subtraction in the next line would wrap if start lay
    // past textEnd.
    start = std::min(start, textEnd);
    length = std::min(length, textEnd - start);   // never past the text
    UniCharArrayOffset end = start + length;

    if (wholeLines) {
        // The search for the end of the line begins at the last character of the range, not behind
        // it. A range 10 to 20 with a break at 20 therefore looks from 19, finds 20 and does not
        // take in the following line.
        UniCharArrayOffset from = length > 0 ? end - 1 : start, found = 0;
        ItemCount count = 0;
        status = ATSUGetSoftLineBreaks(layout, from, textEnd - from, 1, &found, &count);
        if (status != noErr)
            return status;
        end = count > 0 ? found : textEnd;
        // Walks over the breaks ahead of start and keeps the last one. With breaks at 10 and 20
        // and a start of 25, lineStart goes from the text's beginning to 10, then 20, and the next
        // search finds none, so the range is widened back to 20.
        UniCharArrayOffset lineStart = textOffset;
        for (UniCharArrayOffset at = textOffset; at <= start;) {
            status = ATSUGetSoftLineBreaks(layout, at, start - at, 1, &found, &count);
            if (status != noErr)
                return status;
            if (count == 0)
                break;
            lineStart = found;
            at = found + 1;
        }
        start = lineStart;
    }

    // The whole text needs no piecewise rebuilding, so ATSUI copies the layout in one call.
    if (start == textOffset && end == textEnd)
        return ATSUCreateAndCopyTextLayout(layout, clone);

    ATSUTextLayout made = nullptr;
    // Created without style runs, which the loop below fills in. Passing the original total length
    // and text pointer keeps the offsets equal in both layouts, so one offset serves for reading
    // from layout and writing to made.
    status = ATSUCreateTextLayoutWithTextPtr(static_cast<const UniChar*>(text), start, end - start, totalLength, 0,
                                             nullptr, nullptr, &made);
    for (UniCharArrayOffset at = start; status == noErr && at < end;) {
        ATSUStyle style = nullptr;
        UniCharArrayOffset runStart = 0;
        UniCharCount runLength = 0;
        status = ATSUGetRunStyle(layout, at, &style, &runStart, &runLength);
        if (status != noErr)
            break;
        // A run may reach beyond the range on both sides. For a run 0 to 12 and a range 5 to 9, at
        // is 5 and runEnd 9, so just those four characters get the style.
        UniCharArrayOffset runEnd = std::min<UniCharArrayOffset>(runStart + runLength, end);
        if (runEnd <= at)
            break;   // a run of nothing: the rest keeps the default style
        status = ATSUSetRunStyle(made, style, at, runEnd - at);
        at = runEnd;
    }
    // Soft breaks inside the range, each with the controls of the line it begins.
    if (status == noErr)
        status = ATSUCopyLineControls(layout, start, made, start);
    for (UniCharArrayOffset at = start; status == noErr && at < end;) {
        UniCharArrayOffset found = 0;
        ItemCount count = 0;
        status = ATSUGetSoftLineBreaks(layout, at, end - at, 1, &found, &count);
        if (status != noErr || count == 0 || found >= end)
            break;
        // A break exactly at start is not set, since the clone's first line begins there anyway;
        // its line controls were already copied before the loop.
        if (found > start) {
            status = ATSUSetSoftLineBreak(made, found);
            if (status == noErr)
                status = ATSUCopyLineControls(layout, found, made, found);
        }
        at = found + 1;
    }
    if (status == noErr)
        status = ATSUCopyLayoutControls(layout, made);
    if (status != noErr) {
        // A half-built layout is disposed of here, because *clone has not received it and the
        // caller could not free it.
        if (made != nullptr)
            ATSUDisposeTextLayout(made);
        return status;
    }
    *clone = made;
    return noErr;
}

OSStatus atsuDrawText(const UniChar* text, UniCharArrayOffset offset, UniCharCount length)
{
    ATSUStyle style = nullptr;
    ATSUTextLayout layout = nullptr;
    OSStatus status = ATSUCreateStyle(&style);
    if (status == noErr)
        status = atsuSetStyleFromGrafPtr(style, nullptr, false);
    // Caret angling is switched off so that the caret position used below to move the pen does not
    // depend on a slanted face.
    if (status == noErr)
        status = atsuSetBooleanAttribute(style, true, kATSUNoCaretAngleTag);
    if (status == noErr) {
        UniCharCount run = length;
        status = ATSUCreateTextLayoutWithTextPtr(text, offset, length, offset + length, 1, &run, &style, &layout);
    }
    if (status == noErr)
        status = ATSUSetTransientFontMatching(layout, true);
    if (status == noErr) {
        // The pen is read before drawing, because the final MoveTo is counted from this starting
        // point.
        Point pen{};
        GetPen(&pen);
        Boolean rightToLeft = 0;
        status = atsuGetOneLayoutControl(layout, kATSULineDirectionTag, 1, &rightToLeft);
        ATSUCaret caret{}, second{};
        Boolean split = false;
        // The text's right edge is wanted, in either direction: it lies after the last character
        // in left-to-right text and before the first one in right-to-left text.
        if (status == noErr)
            status = ATSUOffsetToPosition(layout, rightToLeft ? offset : offset + length, true, &caret, &second, &split);
        if (status == noErr)
            status = ATSUDrawText(layout, kATSUFromTextBeginning, kATSUToTextEnd, kATSUUseGrafPortPenLoc,
                                  kATSUUseGrafPortPenLoc);
        // Only the horizontal position moves, by a whole number of units: a pen at 100 and a caret
        // at 35.25 give 135. The next call then continues right of this text.
        if (status == noErr)
            MoveTo(static_cast<int16_t>(pen.h + Fix2Long(caret.fX)), pen.v);
    }
    if (layout != nullptr)
        ATSUDisposeTextLayout(layout);
    if (style != nullptr)
        ATSUDisposeStyle(style);
    return status;
}

OSStatus atsuDrawTextInBox(ATSUTextLayout layout, const Rect* rect, Boolean wrap)
{
    if (rect == nullptr)
        return noErr;
    CGContextRef context = nullptr;
    OSStatus status = atsuGetOneLayoutControl(layout, kATSUCGContextTag, sizeof context, &context);
    if (status != noErr)
        return status;
    bool quartz = context != nullptr;
    // Text that is not wrapped is cut at its end when it exceeds the line width. The control is
    // set on the caller's layout and stays there after the return.
    if (!wrap && (status = SetLayoutControl(layout, kATSULineTruncationTag, uint32_t{kATSUTruncateEnd})) != noErr)
        return status;
    Rect r = *rect;
    if (quartz) {
        r.top = rect->bottom;
        r.bottom = static_cast<int16_t>(std::abs(rect->top));
    }
    Fixed rotation = LayoutRotation(layout);
    bool turned = rotation == kMinus90;
    if (rotation != 0 && !turned)
        return noErr;   // only upright and quarter-turned boxes are laid out
    Fixed penX = Long2Fix(turned ? r.right : r.left), penY = Long2Fix(r.top);
    int32_t extent = turned ? r.bottom - r.top : r.right - r.left;
    Fixed width = 0;
    if ((status = atsuGetOneLayoutControl(layout, kATSULineWidthTag, sizeof width, &width)) != noErr)
        return status;
    // A line width already set on the layout takes precedence, as atsuTextBox does for aligned or
    // justified text; otherwise the box's extent along the line is used.
    if (width == 0)
        width = Long2Fix(extent);

    UniCharArrayOffset textOffset = 0;
    UniCharCount textLength = 0;
    if ((status = ATSUGetTextLocation(layout, nullptr, nullptr, &textOffset, &textLength, nullptr)) != noErr)
        return status;
    UniCharArrayOffset textEnd = textOffset + textLength;

    // First pass: the lines, and the largest ascent and descent among them.
    Fixed maxAscent = 0, maxDescent = 0;
    ItemCount lines = 0;
    for (UniCharArrayOffset at = textOffset; at < textEnd;) {
        UniCharArrayOffset lineEnd = textEnd;
        if (wrap) {
            // The true argument makes ATSUI record each break in the layout, where the second pass
            // reads it back. kATSULineBreakInWord is no failure here: a word was too long for the
            // width and was split, and lineEnd is still usable.
            status = ATSUBreakLine(layout, at, width, true, &lineEnd);
            if (status != noErr && status != kATSULineBreakInWord)
                return status;
        }
        ATSTrapezoid bounds{};
        ItemCount count = 0;
        status = ATSUGetGlyphBounds(layout, 0, 0, at, lineEnd - at, kATSUseFractionalOrigins, 1, &bounds, &count);
        if (status != noErr)
            return status;
        // Measured at the origin, an upright line's top lies at a negative y, so -12 gives an
        // ascent of 12. In a line turned by -90 degrees the letters' tops point to the right, so x
        // takes the place of y.
        Fixed ascent = turned ? bounds.upperLeft.x : -bounds.upperLeft.y;
        Fixed descent = turned ? -bounds.lowerLeft.x : bounds.lowerLeft.y;
        maxAscent = std::max(maxAscent, ascent);
        maxDescent = std::max(maxDescent, descent);
        ++lines;
        if (lineEnd <= at)
            break;   // an empty line
        at = lineEnd;
    }
    if (lines == 0)
        return status;

    // One entry for each line: the soft breaks, which are one fewer than the lines, and the end of
    // the text in the last slot. The memory is released by DisposePtr below, which every path from
    // here on reaches unless the allocation itself failed.
    auto* breaks = reinterpret_cast<UniCharArrayOffset*>(NewPtr(static_cast<Size>(lines * sizeof(UniCharArrayOffset))));
    if (breaks == nullptr)
        return MemError();
    ItemCount found = 0;
    status = ATSUGetSoftLineBreaks(layout, textOffset, textLength, lines, breaks, &found);
    // Drawing goes ahead only when the breaks read back agree with the lines counted in the first
    // pass, since the largest ascent and descent were taken from those lines.
    if (status == noErr && found + 1 == lines) {
        breaks[lines - 1] = textEnd;
        // The distance from the first baseline to the foot of the last line. Three lines with
        // ascent 12 and descent 4 give 2 * 16 + 4 = 36; in an upright Quartz box the baselines
        // then lie 36, 20 and 4 above the starting edge.
        Fixed block = static_cast<Fixed>(lines - 1) * (maxAscent + maxDescent) + maxDescent;
        if (turned)
            penX -= block;
        else if (quartz)
            penY += block;
        else
            penY -= block;
        auto advance = [&](Fixed by) {
            if (turned)
                penX -= by;
            else if (quartz)
                penY -= by;
            else
                penY += by;
        };
        const void* textPtr = nullptr;
        ATSUGetTextLocation(layout, const_cast<void**>(&textPtr), nullptr, nullptr, nullptr, nullptr);
        const auto* chars = static_cast<const UniChar*>(textPtr);
        UniCharArrayOffset lineStart = textOffset;
        for (ItemCount i = 0; i < lines && status == noErr; ++i) {
            // breaks[i] is where line i ends and the next one begins. The length test comes before
            // the look at the last character, so an empty line does not read the character in
            // front of it.
            UniCharCount lineLength = breaks[i] > lineStart ? breaks[i] - lineStart : 0;
            if (lineLength > 0 && chars[lineStart + lineLength - 1] == 13)
                --lineLength;   // a carriage return ends the line without being drawn
            // The first line skips this step because the pen already stands on its baseline. Later
            // lines move by the previous descent and then this ascent, so all lines are evenly
            // spaced by the largest values found.
            if (i > 0)
                advance(maxAscent);
            status = ATSUDrawText(layout, lineStart, lineLength, penX, penY);
            advance(maxDescent);
            lineStart = breaks[i];
        }
    }
    DisposePtr(reinterpret_cast<Ptr>(breaks));
    return status;
}

OSStatus atsuTextBox(const UniChar* text, UniCharCount length, const Rect* rect, int16_t alignment,
                     Fract justification, int16_t orientation, Boolean fontFallback, Boolean wrap, Rect* out)
{
    ATSUStyle style = nullptr;
    ATSUTextLayout layout = nullptr;
    OSStatus status = ATSUCreateStyle(&style);
    if (status == noErr)
        status = atsuSetStyleFromGrafPtr(style, nullptr, false);
    if (status == noErr)
        status = atsuSetFractAttribute(style, 1, kATSUHangingInhibitFactorTag);   // the raw value 1, not 1.0
    // Vertical forms go on the style before the layout takes its copy of it.
    if (status == noErr && orientation == 1)
        status = atsuSetShortAttribute(style, 1, kATSUVerticalCharacterTag);
    if (status == noErr) {
        UniCharCount run = length;
        status = ATSUCreateTextLayoutWithTextPtr(text, 0, length, length, 1, &run, &style, &layout);
    }
    // This holds only for text without flush or justification; the block below replaces the option
    // value when it sets a line width.
    if (status == noErr)
        status = atsuSetLayoutOptions(layout, 1);
    Fract flush = atsuFlushFactorFromTEAlignment(alignment);
    if (status == noErr && (flush != 0 || justification != 0)) {
        // Vertical text runs along the height of the box, so that is its line width.
        int32_t lineWidth = orientation == 1 ? rect->bottom - rect->top : rect->right - rect->left;
        status = atsuSetFixedLayoutControl(layout, Long2Fix(lineWidth), kATSULineWidthTag);
        if (status == noErr)
            status = atsuSetFractLayoutControl(layout, flush, kATSULineFlushFactorTag);
        if (status == noErr)
            status = atsuSetFractLayoutControl(layout, justification, kATSULineJustificationFactorTag);
        if (status == noErr)
            status = atsuSetLayoutOptions(layout, kATSLineLastNoJustification);
    }
    // Turned by exactly the angle atsuDrawTextInBox accepts; with any other nonzero rotation it
    // would return noErr without drawing.
    if (status == noErr && orientation == 1)
        status = atsuSetFixedLayoutControl(layout, kMinus90, kATSULineRotationTag);
    if (status == noErr)
        status = ATSUSetTransientFontMatching(layout, fontFallback);
    // The bounds are optional and are taken before drawing, with the text origin at the box's top
    // left corner. If measuring fails, the text is not drawn either.
    if (status == noErr && out != nullptr) {
        ATSTrapezoid bounds{};
        ItemCount count = 0;
        status = ATSUGetGlyphBounds(layout, Long2Fix(rect->left), Long2Fix(rect->top), kATSUFromTextBeginning,
                                    kATSUToTextEnd, kATSUseFractionalOrigins, 1, &bounds, &count);
        if (status == noErr) {
            const FixedPoint corners[] = {bounds.upperLeft, bounds.upperRight, bounds.lowerRight, bounds.lowerLeft};
            Fixed left = corners[0].x, right = corners[0].x;
            // The left and right edges are sought among all four corners, because slanted or
            // turned text can have its extreme at any of them.
            for (const FixedPoint& p : corners) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
            // The upper-left and lower-right corners give the vertical extent, whichever lies higher.
            Fixed top = std::min(bounds.upperLeft.y, bounds.lowerRight.y);
            Fixed bottom = std::max(bounds.upperLeft.y, bounds.lowerRight.y);
            // RoundFixed takes halves upward: 10.5 becomes 11 and -10.5 becomes -10.
            out->left = RoundFixed(left);
            out->right = RoundFixed(right);
            out->top = RoundFixed(top);
            out->bottom = RoundFixed(bottom);
        }
    }
    if (status == noErr)
        status = atsuDrawTextInBox(layout, rect, wrap);
    // The layout refers to the style, so it is disposed of first. Both pointers start out null,
    // which lets a failure at any earlier step end up here and free just what was made.
    if (layout != nullptr)
        ATSUDisposeTextLayout(layout);
    if (style != nullptr)
        ATSUDisposeStyle(style);
    return status;
}
