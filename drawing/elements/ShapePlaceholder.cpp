// ShapePlaceholder.cpp - the text of an empty page background's placeholder.
#include "drawing/elements/ShapePlaceholder.h"

#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "framework/InterfaceUtilities.h"
#include "toolbox/cf/CFString.h"

namespace {

constexpr int16_t kPlaceholderStrings = 6060;
constexpr int16_t kPlaceholderTextIndex = 13;
constexpr int16_t kPlaceholderTextSize = 18;
constexpr double kPlaceholderBaseline = 22;   // points above the rectangle's bottom

}  // namespace

void DrawPlaceholderText(const Rect* rect)
{
    Str255 text{};
    QVGetIndString(text, kPlaceholderStrings, kPlaceholderTextIndex);
    TextFont(IntlSmallFont());
    TextSize(kPlaceholderTextSize);
    DrawStringWithTNXDrawString(rect, text, FlushFactorFromTEAlignment(1), 0, 0, false, nullptr);
    // Puts the port's font and size back to 0, the defaults, so later text does not inherit the
    // placeholder's settings.
    TextFont(0);
    TextSize(0);
}

void CGDrawPlaceholderText(CGContextRef c, CGRect rect)
{
    Str255 text{};
    QVGetIndString(text, kPlaceholderStrings, kPlaceholderTextIndex);
    CFStringRef string = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
    if (!string)
        return;   // the cross alone
    const RGBColor red{0xFFFF, 0, 0};
    ATSUStyle style = nullptr;
    // The style is disposed of only when it was made; the string is released on either path.
    if (MakeSimpleATSUIStyle(0, kPlaceholderTextSize, bold, &red, &style) == noErr) {
        const double width = UTF8StringWidth(text);
        // The left edge centres the measured width: a rectangle from 50, 300 wide, with text 100
        // wide starts it at 50 + (300 - 100) / 2 = 150. The 10 extra points widen the box on the
        // right only and do not shift the text.
        const CGRect at = CGRectMake(CGRectGetMinX(rect) + (CGRectGetWidth(rect) - width) / 2,
                                     CGRectGetMinY(rect) + kPlaceholderBaseline, width + 10, kPlaceholderTextSize);
        CGContextRenderCFString(c, string, style, at);
        ATSUDisposeStyle(style);
    }
    CFRelease(string);
}
