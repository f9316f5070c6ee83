// SymbolGlyphs.cpp - the text side of symbols: the character a symbol byte stands for in its font, its
// measured size, and the one cached layout symbols are drawn with.
#include "drawing/elements/SymbolGlyphs.h"

#include "chart/engine/ChartGlobals.h"
#include "core/UnicodeText.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/SymbolClass.h"
#include "framework/InterfaceUtilities.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// The last symbol measured: character, font, size and face, and its size in large coordinates.
struct SymbolSizeCache {
    bool valid = false;
    uint8_t character = 0;
    int16_t font = 0;
    int8_t size = 0;
    uint8_t style = 0;
    int32_t width = 0, height = 0;
};
SymbolSizeCache sizeCache;

// The last symbol laid out for drawing: its key, its layout over a one-unit buffer and the centre of
// its glyph box relative to the text origin (large coordinates, y down).
struct DrawCache {
    bool valid = false;
    uint8_t character = 0;
    CGContextRef context = nullptr;
    double scale = 0;
    int8_t size = 0;
    uint8_t style = 0;
    int16_t font = 0;
    UniChar text[1] = {0};
    ATSUStyle atsuStyle = nullptr;
    ATSUTextLayout layout = nullptr;
    int32_t centreV = 0, centreH = 0;

    void Release()
    {
        if (layout)
            ATSUDisposeTextLayout(layout);
        if (atsuStyle)
            ATSUDisposeStyle(atsuStyle);
        layout = nullptr;
        atsuStyle = nullptr;
        valid = false;
    }
};
DrawCache drawCache;

// Lays the character out for the context; false (cache left empty) when it cannot be.
bool BuildLayout(uint8_t character, const TextElement& symbol, CGContextRef context)
{
    drawCache.Release();
    UniChar unit = 0;
    if (!SymbolCharacterUnit(symbol.font, character, &unit))
        return false;
    drawCache.text[0] = unit;
    if (MakeSimpleATSUIStyle(symbol.font, symbol.size, symbol.style, nullptr, &drawCache.atsuStyle) != noErr)
        return false;
    const UniCharCount run = 1;
    if (ATSUCreateTextLayoutWithTextPtr(drawCache.text, 0, 1, 1, 1, &run, &drawCache.atsuStyle,
                                        &drawCache.layout) != noErr) {
        drawCache.Release();
        return false;
    }
    const ATSUAttributeTag tag = kATSUCGContextTag;
    const ByteCount size = sizeof(CGContextRef);
    CGContextRef value = context;
    const ATSUAttributeValuePtr values[] = {&value};
    if (ATSUSetLayoutControls(drawCache.layout, 1, &tag, &size, values) != noErr) {
        drawCache.Release();
        return false;
    }
    // The middle of the glyph's box (fractional origins), relative to the text origin.
    Rect image{};
    ATSUMeasureTextImage(drawCache.layout, 0, 1, 0, 0, &image);
    drawCache.centreV = (image.top + image.bottom) * 256 / 2;
    drawCache.centreH = (image.left + image.right) * 256 / 2;
    ATSTrapezoid box{};
    ItemCount count = 0;
    if (ATSUGetGlyphBounds(drawCache.layout, 0, 0, 0, 1, kATSUseFractionalOrigins, 1, &box, &count) == noErr
        && count == 1) {
        const double top = FixedToDouble(box.upperLeft.y), bottom = FixedToDouble(box.lowerRight.y);
        const double xs[] = {FixedToDouble(box.upperLeft.x), FixedToDouble(box.upperRight.x),
                             FixedToDouble(box.lowerRight.x), FixedToDouble(box.lowerLeft.x)};
        const double left = *std::min_element(xs, xs + 4), right = *std::max_element(xs, xs + 4);
        drawCache.centreV = int32_t((top + bottom) / 2 * 256);
        drawCache.centreH = int32_t((left + right) / 2 * 256);
    }
    drawCache.valid = true;
    return true;
}

}  // namespace

bool SymbolCharacterUnit(int16_t font, uint8_t character, UniChar* unit)
{
    Str255 name{};
    GetFontName(font, name);
    TextEncoding encoding = kTextEncodingMacRoman;
    UpgradeScriptInfoToTextEncoding(FontToScript(font), kTextLanguageDontCare, kTextRegionDontCare, name,
                                    &encoding);
    CheckForSpecialCaseFonts(name, &encoding);
    CFStringRef s = CFStringCreateWithBytes(nullptr, &character, 1, encoding, false);
    if (!s)
        return false;
    const bool ok = CFStringGetLength(s) >= 1;
    if (ok)
        CFStringGetCharacters(s, CFRangeMake(0, 1), unit);
    CFRelease(s);
    return ok;
}

bool PrepareSymbolGlyph(uint8_t character, const TextElement& symbol, CGContextRef context, double scale,
                        int32_t* centreV, int32_t* centreH)
{
    if (!drawCache.valid || drawCache.character != character || drawCache.context != context
        || drawCache.scale != scale || drawCache.size != symbol.size || drawCache.style != symbol.style
        || drawCache.font != symbol.font) {
        drawCache.character = character;
        drawCache.context = context;
        drawCache.scale = scale;
        drawCache.size = symbol.size;
        drawCache.style = symbol.style;
        drawCache.font = symbol.font;
        if (!BuildLayout(character, symbol, context))
            return false;
    }
    *centreV = drawCache.centreV;
    *centreH = drawCache.centreH;
    return true;
}

void ShowSymbolGlyph()
{
    if (drawCache.valid)
        ATSUDrawText(drawCache.layout, 0, 1, 0, 0);
}

void CalcSymbolSize(const ElementRec* element, int32_t* width, int32_t* height)
{
    const TextElement& text = element->attr.text;
    if ((SymbolByte(text, kSymbolByteFlags) & kSymbolDrawAsPicture) || UsePictoSymbols) {
        *width = *height = int32_t(text.size) * 256;
        return;
    }
    const uint8_t character = SymbolByte(text, kSymbolByteCode);
    if (sizeCache.valid && sizeCache.character == character && sizeCache.font == text.font
        && sizeCache.size == text.size && sizeCache.style == text.style) {
        *width = sizeCache.width;
        *height = sizeCache.height;
        return;
    }
    // The character as drawing converts it: through the font's encoding. One that does not convert is
    // not drawn and measures nothing.
    UniChar unit = 0;
    const bool converts = SymbolCharacterUnit(text.font, character, &unit);
    double advance = 0, ascent = 0, descent = 0;
    ATSUStyle style = nullptr;
    if (converts && MakeSimpleATSUIStyle(text.font, text.size, text.style, nullptr, &style) == noErr) {
        GetTextSizeMetrics(&unit, 1, style, &advance, &ascent, &descent);
        ATSUDisposeStyle(style);
    }
    const double extent = ascent + descent;
    sizeCache = {true, character, text.font, text.size, text.style, DoubleToLCS(&advance), DoubleToLCS(&extent)};
    *width = sizeCache.width;
    *height = sizeCache.height;
}

