// UnicodeText.cpp - text boxes, fitting with an ellipsis, and simple ATSUI drawing.
#include "core/UnicodeText.h"

#include "core/ResourceStrings.h"
#include "toolbox/fonts/Fonts.h"

#include <algorithm>
#include <vector>

namespace {

// Measures, shortens and draws interface text along two routes. The text-box route turns bytes
// into a CFString and passes it to one drawing call, which also does the measuring when told not
// to draw; the fitting code calls that measurement repeatedly as it deletes characters. The ATSUI
// route takes UTF-16 and a caller-supplied style, builds a temporary layout and disposes of it
// before returning. The two routes share no state; the one long-lived object is the cached
// ellipsis string, which its users must not release.
CFStringRef Ellipsis() {
    static CFStringRef ellipsis = [] {
        const UniChar c = 0x2026;
        return CFStringCreateWithCharacters(nullptr, &c, 1);
    }();
    return ellipsis;
}

// The first byte is the length, so at most 255 bytes follow. Bytes that are not valid UTF-8 give
// null, which callers must check; otherwise the caller releases the result.
CFStringRef FromUTF8P(ConstStr255Param text) {
    return CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingUTF8, false);
}

}  // namespace

Rect TXNStringBounds(CFStringRef string, TXNTextBoxOptionsData* options) {
    Rect box{0, 0, 0, 0};
    if (!string) return box;
    TXNTextBoxOptionsData local{kMeasureTextMask, 0, 0, 0, nullptr};
    TXNTextBoxOptionsData* o = options ? options : &local;
    // This flag turns the drawing call into a pure measurement that only fills in box. When the
    // caller passes options, the flag is set in the caller's own record and stays there after the
    // return.
    o->optionTags |= kTXNDontDrawTextMask;
    TXNDrawCFStringTextBox(string, &box, nullptr, o);
    return box;
}

int16_t TXNStringWidth(CFStringRef string, TXNTextBoxOptionsData* options) {
    if (!string) return 0;
    const Rect r = TXNStringBounds(string, options);
    return static_cast<int16_t>(r.right - r.left);
}

int16_t UTF8StringWidth(ConstStr255Param text) {
    CFStringRef s = FromUTF8P(text);
    // Text that does not decode as UTF-8 is still measured, as raw bytes in the current QuickDraw
    // font.
    if (!s) return StringWidth(text);
    TXNTextBoxOptionsData o{0x247, 0, 0, 0, nullptr};
    const int16_t w = TXNStringWidth(s, &o);
    CFRelease(s);
    return w;
}

// Deletes an estimated number of characters, measures again and repeats until text plus ellipsis
// fits. The copy comes back unshortened when the width is not positive, the mode is 0, or the
// ellipsis alone would not fit.
CFMutableStringRef CreateFitCFString(CFStringRef string, int16_t width, int16_t mode) {
    CFMutableStringRef copy = CFStringCreateMutableCopy(nullptr, 0, string);
    if (width <= 0 || mode == 0) return copy;
    int w = TXNStringWidth(copy, nullptr);
    if (w <= width) return copy;   // most texts fit: the ellipsis is measured only for one that does not
    const int ew = TXNStringWidth(Ellipsis(), nullptr);
    if (ew > width || ew == 0) return copy;
    CFIndex cut = 0;
    // The width of the ellipsis is reserved on every pass. The loop also stops at one remaining
    // character, so a very narrow width can still be exceeded.
    while (w + ew > width && CFStringGetLength(copy) > 1) {
        const CFIndex len = CFStringGetLength(copy);
        if (mode == 1) cut = 0;
        else if (mode == 2) cut = len - 1;   // adjusted below once n is known
        else if (mode == 3) cut = len / 2;
        cut = std::min(cut, len - 1);
        // Estimates the excess in ellipsis widths, but takes at least one character so that each
        // pass makes progress. With w = 130, ew = 10 and width = 100, it removes (130 + 10 - 100)
        // / 10 = 4 characters before measuring again.
        CFIndex n = std::max<CFIndex>(1, (w + ew - width) / ew);
        const CFIndex room = mode == 2 ? len - 1 : std::min(len - cut, len - 1);   // keep one character
        n = std::min(n, std::max<CFIndex>(room, 1));
        // Cutting at the end needs n first: with 20 characters and n = 4, deletion starts at 16,
        // which is also where the ellipsis is later inserted.
        if (mode == 2) cut = len - n;
        CFStringDelete(copy, CFRange{cut, n});
        w = TXNStringWidth(copy, nullptr);
    }
    CFStringInsert(copy, std::min(cut, CFStringGetLength(copy)), Ellipsis());
    return copy;
}

CFStringRef CreateEllipsisCFString(ConstStr255Param text, int16_t maxBytes, TextEncoding encoding) {
    if (maxBytes <= 0) return CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    CFStringRef s = CFStringCreateWithPascalString(nullptr, text, encoding);
    if (!s) {
        // The guessed encoding replaces the caller's, so the byte counts below are taken in the
        // encoding that actually decoded the text.
        encoding = GetBestEncodingForText(text + 1, text[0]);
        s = CFStringCreateWithPascalString(nullptr, text, encoding);
    }
    if (!s) return CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    // Compares the original byte length, so text already within the budget is returned without an
    // ellipsis.
    if (text[0] <= maxBytes) return s;
    CFMutableStringRef m = CFStringCreateMutableCopy(nullptr, 0, s);
    CFRelease(s);
    // The ellipsis counts against the budget too (three bytes in UTF-8), so the result never exceeds it.
    Str255 ell;
    const int ellipsisBytes = CFStringGetPascalString(Ellipsis(), ell, sizeof ell, encoding) ? ell[0] : 3;
    for (;;) {
        const CFIndex len = CFStringGetLength(m);
        if (len == 0) break;
        Str255 buf;
        // A failed conversion counts as not fitting, so another character is dropped. With a
        // three-byte ellipsis and maxBytes 10, the text may keep 7 bytes, since 7 < 9 and 7 + 3 =
        // 10.
        const bool fits = CFStringGetPascalString(m, buf, sizeof buf, encoding) && buf[0] < maxBytes - 1 &&
                          buf[0] + ellipsisBytes <= maxBytes;
        if (fits) break;
        CFStringDelete(m, CFRange{len - 1, 1});
    }
    CFStringAppend(m, Ellipsis());
    return m;
}

uint32_t UniCharStringLength(const UniChar* text, uint32_t max) {
    uint32_t n = 0;
    while (n < max && text[n] != 0) ++n;
    return n;
}

// Alignments 0 and -2 both take the default branch.
Fract FlushFactorFromTEAlignment(int16_t alignment) {
    switch (alignment) {
    case 1: return kATSUCenterAlignment;
    case -1: return kATSUEndAlignment;
    default: return kATSUStartAlignment;   // flush left, and the default on a left-to-right system
    }
}

void DrawStringWithTNXDrawString(const Rect* rect, ConstStr255Param text, Fract flushness, Fract justification,
                                 Fixed rotation, bool wrap, Rect* outRect) {
    // Erasing comes before decoding, so undecodable text leaves a blank rectangle and outRect
    // unchanged.
    EraseRect(rect);
    CFStringRef s = FromUTF8P(text);
    if (!s) return;
    TXNTextBoxOptionsData o{0x7u | (wrap ? 0u : 0x200u) | (rotation ? 0x8u : 0u), flushness, justification, rotation,
                            nullptr};
    // The text box call writes the resulting bounds into its rectangle, so it gets a copy and the
    // caller's rect stays intact.
    Rect box = *rect;
    TXNDrawCFStringTextBox(s, &box, nullptr, &o);
    if (outRect) *outRect = box;
    CFRelease(s);
}

void DrawUTF8PStringInQDRect(ConstStr255Param text, const Rect* rect, int16_t alignment, int16_t, bool wrap,
                             Rect* outRect) {
    DrawStringWithTNXDrawString(rect, text, FlushFactorFromTEAlignment(alignment), 0, 0, wrap, outRect);
}

void DrawUTF8TextInQDRect(const char* bytes, int16_t length, const Rect* rect, int16_t alignment, int16_t, bool wrap,
                          Rect* outRect) {
    if (!bytes || length < 0) return;
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(bytes), length,
                                            kCFStringEncodingUTF8, false);
    if (!s) return;
    // The text is shortened at its end to the rectangle's width before drawing, whether or not
    // wrap is set. Unlike the length-prefixed variant, this routine does not erase the rectangle.
    CFMutableStringRef fit = CreateFitCFString(s, static_cast<int16_t>(rect->right - rect->left), 2);
    CFRelease(s);
    TXNTextBoxOptionsData o{0x7u | (wrap ? 0u : 0x200u), FlushFactorFromTEAlignment(alignment), 0, 0, nullptr};
    Rect box = *rect;
    TXNDrawCFStringTextBox(fit, &box, nullptr, &o);
    if (outRect) *outRect = box;
    CFRelease(fit);
}

// On success the caller owns the new style and must dispose of it; on failure *style is not
// written.
OSStatus MakeSimpleATSUIStyle(int16_t fontFamily, int16_t size, int16_t face, const RGBColor* color, ATSUStyle* style) {
    FMFont font = 0;
    FMFontStyle intrinsic = 0;
    // If the family has no font for the requested face, its plain instance is used instead.
    if (FMGetFontFromFontFamilyInstance(fontFamily, face, &font, &intrinsic) != 0)
        FMGetFontFromFontFamilyInstance(fontFamily, 0, &font, &intrinsic);
    ATSUStyle s = nullptr;
    OSStatus err = ATSUCreateStyle(&s);
    if (err) return err;
    ATSUFontID fontID = font;
    int16_t vertical = 0;
    Boolean bold = (face & 0x1) != 0, italic = (face & 0x2) != 0, underline = (face & 0x4) != 0;
    Boolean condensed = (face & 0x20) != 0, extended = (face & 0x40) != 0;
    Fixed fsize = IntToFixed(size);
    ATSUAttributeTag tags[] = {kATSUFontTag, kATSUVerticalCharacterTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
                               kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUSizeTag};
    ByteCount sizes[] = {sizeof fontID, sizeof vertical, 1, 1, 1, 1, 1, sizeof fsize};
    ATSUAttributeValuePtr values[] = {&fontID, &vertical, &bold, &italic, &underline, &condensed, &extended, &fsize};
    // The order of the three arrays matters: font comes first and size last, so either can be left
    // out by moving an end of the range. With no font and size 0, count - first = 7 - 1 = 6
    // attributes are set, from vertical to extended.
    const ItemCount count = size != 0 ? 8 : 7;
    const ItemCount first = font != 0 ? 0 : 1;   // no font found: keep the style's default font
    err = ATSUSetAttributes(s, count - first, tags + first, sizes + first, values + first);
    if (err) {
        ATSUDisposeStyle(s);
        return err;
    }
    if (color) {
        RGBColor c = *color;
        ATSUAttributeTag ct[] = {kATSUColorTag};
        ByteCount cs[] = {sizeof c};
        ATSUAttributeValuePtr cv[] = {&c};
        ATSUSetAttributes(s, 1, ct, cs, cv);
    }
    *style = s;
    return 0;
}

// Here y is the baseline of the first line. A lineWidth of zero or less draws everything on one
// line. The layout refers to the caller's text rather than copying it, so the buffer must stay
// valid until the layout is disposed of.
OSStatus RenderUnicodeString(const UniChar* text, uint32_t length, ATSUStyle style, int16_t x, int16_t y,
                             int16_t lineWidth) {
    if (!text || !style) return -50;
    if (length == 0) return 0;
    ATSUTextLayout layout = nullptr;
    UniCharCount run = length;
    OSStatus err = ATSUCreateTextLayoutWithTextPtr(text, 0, length, length, 1, &run, &style, &layout);
    if (err) return err;
    if (lineWidth <= 0) {
        err = ATSUDrawText(layout, 0, length, IntToFixed(x), IntToFixed(y));
    } else {
        ATSUTextMeasurement before, after, ascent, descent;
        err = ATSUMeasureText(layout, 0, length, &before, &after, &ascent, &descent);
        // The height comes from the whole text, so lines are evenly spaced: with ascent 12 and
        // descent 3, baselines fall at y, y + 15 and y + 30.
        const double lineHeight = FixedToDouble(ascent) + FixedToDouble(descent);
        UniCharArrayOffset start = 0;
        for (uint32_t line = 0; !err && start < length && line < length; ++line) {
            UniCharArrayOffset end = start;
            OSStatus b = ATSUBreakLine(layout, start, IntToFixed(lineWidth), true, &end);
            // A break inside a word is reported as a status but still gives a usable end offset,
            // so it does not stop the drawing.
            if (b != 0 && b != kATSULineBreakInWord) {
                err = b;
                break;
            }
            if (end <= start) end = start + 1;   // always advance
            err = ATSUDrawText(layout, start, end - start, IntToFixed(x), DoubleToFixed(y + line * lineHeight));
            start = end;
        }
    }
    ATSUDisposeTextLayout(layout);
    return err;
}

OSStatus RenderCFString(CFStringRef string, ATSUStyle style, int16_t x, int16_t y, int16_t lineWidth) {
    if (!string || !style) return -50;
    // This local string owns the UTF-16 buffer and outlives the drawing call that points into it.
    const std::u16string u = CFStringToUTF16(string);
    if (u.empty()) return 0;
    return RenderUnicodeString(reinterpret_cast<const UniChar*>(u.data()), static_cast<uint32_t>(u.size()), style, x,
                               y, lineWidth);
}

// The three outputs are zeroed before any check, so they must not be null, and they read as zero
// for empty text or after an error.
OSStatus GetTextSizeMetrics(const UniChar* text, uint32_t length, ATSUStyle style, double* width, double* ascent,
                            double* descent) {
    *width = *ascent = *descent = 0;
    if (!text || !style) return -50;
    if (length == 0) return 0;
    ATSUTextLayout layout = nullptr;
    UniCharCount run = length;
    OSStatus err = ATSUCreateTextLayoutWithTextPtr(text, 0, length, length, 1, &run, &style, &layout);
    if (err) return err;
    ATSUTextMeasurement before, after, a, d;
    err = ATSUGetUnjustifiedBounds(layout, 0, length, &before, &after, &a, &d);
    if (!err) {
        *width = FixedToDouble(after) - FixedToDouble(before);
        *ascent = FixedToDouble(a);
        *descent = FixedToDouble(d);
    }
    ATSUDisposeTextLayout(layout);
    return err;
}
