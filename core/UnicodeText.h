// UnicodeText.h - measuring and drawing interface text: widths and bounds through one-shot text boxes,
// fitting a string into a width with an ellipsis (U+2026), shortening a byte string to a byte budget,
// drawing UTF-8 in a QuickDraw rectangle with a TextEdit alignment, and UTF-16 text with a simple style.
//
// TextEdit alignments: 0 default, 1 centre, -1 flush right, -2 flush left.
#pragma once

#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/quickdraw/QuickDraw.h"

constexpr OptionBits kMeasureTextMask = 0x207;   // flushness, justification, fallback, no wrap

int16_t TXNStringWidth(CFStringRef string, TXNTextBoxOptionsData* options);   // options may be null
Rect TXNStringBounds(CFStringRef string, TXNTextBoxOptionsData* options);
int16_t UTF8StringWidth(ConstStr255Param text);   // UTF-8 length-prefixed

// mode 1 cuts at the start, 2 at the end, 3 in the middle; a new string the caller releases.
CFMutableStringRef CreateFitCFString(CFStringRef string, int16_t width, int16_t mode);
// A new string of the length-prefixed text whose form in encoding stays within maxBytes (ellipsis
// appended when shortened); empty for maxBytes <= 0.
CFStringRef CreateEllipsisCFString(ConstStr255Param text, int16_t maxBytes, TextEncoding encoding);
uint32_t UniCharStringLength(const UniChar* text, uint32_t max);

Fract FlushFactorFromTEAlignment(int16_t alignment);
void DrawStringWithTNXDrawString(const Rect* rect, ConstStr255Param text, Fract flushness, Fract justification,
                                 Fixed rotation, bool wrap, Rect* outRect);
void DrawUTF8PStringInQDRect(ConstStr255Param text, const Rect* rect, int16_t alignment, int16_t ignored, bool wrap,
                             Rect* outRect);
void DrawUTF8TextInQDRect(const char* bytes, int16_t length, const Rect* rect, int16_t alignment, int16_t ignored,
                          bool wrap, Rect* outRect);

OSStatus MakeSimpleATSUIStyle(int16_t fontFamily, int16_t size, int16_t face, const RGBColor* color, ATSUStyle* style);
OSStatus RenderCFString(CFStringRef string, ATSUStyle style, int16_t x, int16_t y, int16_t lineWidth);
OSStatus RenderUnicodeString(const UniChar* text, uint32_t length, ATSUStyle style, int16_t x, int16_t y,
                             int16_t lineWidth);
OSStatus GetTextSizeMetrics(const UniChar* text, uint32_t length, ATSUStyle style, double* width, double* ascent,
                            double* descent);
