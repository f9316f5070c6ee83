// FixedAdvanceFont.h - the fixed-advance test font for tests that measure text: every glyph is half an em
// wide, the ascent 3/4 em and the descent 1/4 em, unhinted, so a 12-point "10" is 12 points wide and its
// line 12 points high.
//
// The font is generated into the build tree (tests/support/make_fixed_advance_font.py) and registered with
// fontconfig for this test process only. Registration happens when a test executable that includes this
// header starts, before any test can build the font registry (which is built on first use and kept), so the
// family is there whatever order the tests of one executable run in.
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/fonts/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace fixed_advance_font {

inline constexpr const char* kFamilyName = "Corvantine Fixed Advance";

inline bool Register()
{
#ifdef CORVANTINE_TEST_FONT
    return FcInit() && FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(CORVANTINE_TEST_FONT));
#else
    return false;
#endif
}

inline const bool kRegistered = Register();

}  // namespace fixed_advance_font

// The family number of the test font; 0 when it could not be registered (the test should fail then).
inline int16_t UseFixedAdvanceTestFont()
{
    static const int16_t family = [] {
        if (!fixed_advance_font::kRegistered)
            return int16_t(0);
        Str255 name{};
        const size_t length = std::strlen(fixed_advance_font::kFamilyName);
        name[0] = static_cast<unsigned char>(length);
        std::memcpy(name + 1, fixed_advance_font::kFamilyName, length);
        int16_t number = 0;
        GetFNum(name, &number);
        return number;
    }();
    return family;
}

// Text attributes in the test font: size in points, plain, flush left, colour 1 (black).
inline TextElement FixedAdvanceText(int8_t size)
{
    TextElement text{};
    text.font = UseFixedAdvanceTestFont();
    text.size = size;
    text.color = 1;
    return text;
}
