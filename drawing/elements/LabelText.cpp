// LabelText.cpp - the measurement of label text.
#include "drawing/elements/LabelText.h"

#include "toolbox/intl/TextEncoding.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <string>

int16_t CalcTextSize(std::string_view text, const TextElement* attributes, int32_t* width, int32_t* height)
{
    TextFont(attributes->font);
    TextSize(attributes->size > 0 ? attributes->size : 0);
    TextFace(attributes->style);
    FontInfo info{};
    GetFontInfo(&info);

    // The port draws Mac Roman bytes: a text with a character outside it (or invalid UTF-8) is not measured.
    std::string roman;
    for (char16_t unit : toolbox_intl::UTF16FromUTF8(text)) {
        if (unit == 0xFFFD || !toolbox_intl::EncodeChar(kTextEncodingMacRoman, unit, roman))
            return info.descent;
    }
    if (roman.size() > 0x7FFF)
        return info.descent;
    *width = int32_t(TextWidth(roman.data(), 0, int16_t(roman.size()))) * 256;
    *height = (int32_t(info.ascent) + info.descent) * 256;
    return info.descent;
}
