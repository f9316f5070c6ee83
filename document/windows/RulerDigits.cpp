// RulerDigits.cpp - a ruler's label text. On its own: the text engine's declarations and the file manager's
// name one byte-count type differently.
#include "core/UnicodeText.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/ATSUI.h"

// Text at (x, baseline y) of the current port in the rulers' 9-point fixed-width black, broken into lines
// lineWidth pixels wide.
void DrawRulerText(const char* text, int16_t x, int16_t y, int16_t lineWidth)
{
    ATSUStyle style = nullptr;
    const RGBColor black = {0, 0, 0};
    if (MakeSimpleATSUIStyle(4, 9, 0, &black, &style) != noErr || !style)
        return;
    if (CFStringRef s = CFStringCreateWithCString(nullptr, text, kCFStringEncodingASCII)) {
        RenderCFString(s, style, x, y, lineWidth);
        CFRelease(s);
    }
    ATSUDisposeStyle(style);
}
