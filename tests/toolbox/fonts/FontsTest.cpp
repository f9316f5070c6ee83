// FontsTest.cpp - the font registry: classic numbers, stable numbering, names, fonts of a family and
// style, PostScript names and the iterators.
#include "toolbox/fonts/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// A Str255 keeps its length in byte 0 and its text from byte 1 with no terminator, so the length
// has to be read from p[0]: for "Geneva" p[0] is 6 and the six bytes after it are copied.
std::string Name(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The reverse of Name. The length must fit in one byte, so s may hold at most 255 characters,
// which also just fills the 256 bytes of a Str255. Nothing after the text is cleared.
void P(const char* s, Str255 out)
{
    out[0] = static_cast<unsigned char>(std::strlen(s));
    std::memcpy(out + 1, s, out[0]);
}

int16_t Find(const char* name)
{
    Str255 p;
    P(name, p);
    // The narrowing keeps the number intact because family numbers end at 32767. An unknown name
    // comes back as 0.
    return static_cast<int16_t>(ATSFontFamilyFindFromQuickDrawName(p));
}

TEST(FontRegistry, ClassicFamiliesHaveTheirNumbersAndDrawWithInstalledFonts)
{
    // The third column is the family that does the drawing, which differs from the classic name,
    // so the test needs the Liberation and DejaVu fonts installed.
    struct { const char* name; FMFontFamily number; const char* draws; } cases[] = {
        {"Helvetica", kFontFamilyHelvetica, "Liberation Sans"},
        {"Times", kFontFamilyTimes, "Liberation Serif"},
        {"Courier", kFontFamilyCourier, "Liberation Mono"},
        {"Geneva", kFontFamilyGeneva, "DejaVu Sans"},
        {"Monaco", kFontFamilyMonaco, "DejaVu Sans Mono"},
        {"helvetica", kFontFamilyHelvetica, "Liberation Sans"},   // names match without case
        {"Lucida Grande", kFontFamilySystem, "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find(c.name), c.number) << c.name;
        EXPECT_EQ(FontFamilyDrawingName(c.number), c.draws) << c.name;
    }
    Str255 name;
    GetFontName(kFontFamilyHelvetica, name);
    EXPECT_EQ(Name(name), "Helvetica");
    GetFontName(kFontFamilyApplication, name);
    EXPECT_EQ(Name(name), "Geneva");
    // The buffer still holds "Geneva" from the call before, so the length of 0 checked next shows
    // that a failed lookup empties the name.
    EXPECT_EQ(FMGetFontFamilyName(12345, name), kFMInvalidFontFamilyErr);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(Find("No Such Family"), 0);
    // 99 is none of the expected results, so the check below passes only if GetFNum really writes
    // n.
    int16_t n = 99;
    Str255 p;
    P("Helvetica", p);
    GetFNum(p, &n);
    EXPECT_EQ(n, kFontFamilyHelvetica);
}

TEST(FontRegistry, InstalledFamiliesGetHashedNumbersStableAndDistinct)
{
    int16_t liberation = Find("Liberation Sans");
    int16_t dejavu = Find("DejaVu Sans");
    EXPECT_GE(liberation, 1024);
    EXPECT_GE(dejavu, 1024);
    EXPECT_NE(liberation, dejavu);
    // The number comes from the name alone (FNV-1a into 1024..32767) unless it collided.
    EXPECT_EQ(liberation, 20723);
    EXPECT_EQ(dejavu, 2497);

    FMFontFamilyIterator it;
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, kFMDefaultOptions, &it), noErr);
    std::set<FMFontFamily> seen;
    // The iterator must return numbers in strictly rising order, which also rules out duplicates.
    // Starting at -1 lets a first family numbered 0 pass.
    FMFontFamily family = 0, previous = -1;
    while (FMGetNextFontFamily(&it, &family) == noErr) {
        EXPECT_GT(family, previous);
        previous = family;
        seen.insert(family);
    }
    // The loop has already met the end once; asking again must report the end again and not start
    // over.
    EXPECT_EQ(FMGetNextFontFamily(&it, &family), kFMIterationCompleted);
    EXPECT_EQ(FMDisposeFontFamilyIterator(&it), noErr);
    EXPECT_TRUE(seen.count(kFontFamilySystem) && seen.count(kFontFamilyHelvetica) && seen.count(liberation));
}

TEST(FontRegistry, FontOfFamilyAndStyle)
{
    FMFont plain = 0, boldFont = 0, boldItalic = 0, underlined = 0;
    // The returned style is that of the face itself, not the one asked for. Bits add up: 1 is
    // bold, 2 italic, 4 underline, so 3 is bold italic. Whatever was asked for but is missing from
    // the result is left for the caller to add: asking Symbol for 1 gives 0, so bold remains to be
    // done.
    FMFontStyle own = -1;
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, 0, &plain, &own), noErr);
    EXPECT_EQ(own, 0);
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, 1, &boldFont, &own), noErr);
    EXPECT_EQ(own, 1);
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, 3, &boldItalic, &own), noErr);
    EXPECT_EQ(own, 3);
    // Underline has no face: the plain font, and the caller draws the underline.
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, 4, &underlined, &own), noErr);
    EXPECT_EQ(underlined, plain);
    EXPECT_EQ(own, 0);
    // Symbol has only a plain face: bold is synthesized.
    FMFont symbol = 0;
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilySymbol, 1, &symbol, &own), noErr);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(FMGetFontFromFontFamilyInstance(777, 0, &symbol, &own), kFMInvalidFontFamilyErr);

    FMFontFamily family = 0;
    FMFontStyle style = 0;
    // A font remembers the family it was asked from: this one leads back to Helvetica with style
    // 3, although Liberation Sans does the drawing.
    ASSERT_EQ(FMGetFontFamilyInstanceFromFont(boldItalic, &family, &style), noErr);
    EXPECT_EQ(family, kFontFamilyHelvetica);
    EXPECT_EQ(style, 3);
    EXPECT_EQ(FMGetFontFamilyInstanceFromFont(0, &family, &style), kFMInvalidFontErr);
    // A font and its ATS reference are the same number; a number that names no font becomes 0.
    EXPECT_EQ(FMGetATSFontRefFromFont(boldFont), boldFont);
    EXPECT_EQ(FMGetATSFontRefFromFont(999999), 0u);
}

TEST(FontRegistry, PostScriptNamesAndInstances)
{
    FMFont font = 0;
    std::string ps;
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, 1, &font, nullptr), noErr);
    ASSERT_TRUE(FontPostScriptName(font, &ps));
    EXPECT_EQ(ps, "Helvetica-Bold");
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyTimes, 0, &font, nullptr), noErr);
    ASSERT_TRUE(FontPostScriptName(font, &ps));
    EXPECT_EQ(ps, "Times-Roman");
    // Asked for by its installed name, the family reports its face's own PostScript name, while
    // the classic families above report classic ones. This font stays in use down to the
    // description check.
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(Find("Liberation Sans"), 2, &font, nullptr), noErr);
    ASSERT_TRUE(FontPostScriptName(font, &ps));
    EXPECT_EQ(ps, "LiberationSans-Italic");
    EXPECT_FALSE(FontPostScriptName(0, &ps));
    CFStringRef cfName = nullptr;
    ASSERT_EQ(ATSFontGetPostScriptName(FMGetATSFontRefFromFont(font), kATSOptionFlagsDefault, &cfName), noErr);
    EXPECT_EQ(CFStringToUTF8(cfName), "LiberationSans-Italic");
    // The caller owns the returned string. After the release cfName dangles, so the failing call
    // that follows must set it to null.
    CFRelease(cfName);
    EXPECT_EQ(ATSFontGetPostScriptName(0, kATSOptionFlagsDefault, &cfName), paramErr);
    EXPECT_EQ(cfName, nullptr);
    EXPECT_EQ(FontDescriptionString(font, 12), "Liberation Sans Italic 12");

    FMFontFamilyInstanceIterator it;
    ASSERT_EQ(FMCreateFontFamilyInstanceIterator(kFontFamilyCourier, &it), noErr);
    std::set<FMFontStyle> styles;
    FMFontStyle style = 0;
    FMFontSize size = -1;
    while (FMGetNextFontFamilyInstance(&it, &font, &style, &size) == noErr) {
        styles.insert(style);
        EXPECT_EQ(size, 0);
    }
    // Comparing sets ignores the order of the instances but demands exactly these four styles.
    EXPECT_EQ(styles, (std::set<FMFontStyle>{0, 1, 2, 3}));
    EXPECT_EQ(FMDisposeFontFamilyInstanceIterator(&it), noErr);
    EXPECT_EQ(FMCreateFontFamilyInstanceIterator(777, &it), kFMInvalidFontFamilyErr);
}

}  // namespace

// The line metrics read from the faces are Pango's context metrics to the unit: every installed family, in
// the application's faces (the symbol font among them), upright, bold and italic (synthesised where a family
// has no italic: a slanted matrix), at small, odd and large sizes, with metrics hinted and not. A sample text
// of a language whose letters the family lacks (Japanese in a Latin face) takes faces of their own.
TEST(ContextLineMetrics, AreThoseOfPangosContextMetrics)
{
    std::set<std::string> families;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* familyOnly = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* faces = FcFontList(nullptr, any, familyOnly)) {
        for (int i = 0; i < faces->nfont; ++i) {
            FcChar8* family = nullptr;
            // The string belongs to the pattern, so it is copied into the set before the font set
            // is destroyed. The set also folds the many faces of one family into one entry.
            if (FcPatternGetString(faces->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                families.insert(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(familyOnly);
    FcPatternDestroy(any);
    UseApplicationFonts();
    // These cover names the installed list may lack: the application's symbol font, two classic
    // names and one that forces a fallback.
    families.insert({"CorvantineSymbols", "Helvetica", "Geneva", "no such family"});
    int compared = 0;
    for (bool hinted : {true, false}) {
        for (const char* language : {"en", "ja"}) {
            PangoContext* context = NewApplicationContext(hinted);
            pango_context_set_language(context, pango_language_from_string(language));
            for (const std::string& family : families)
                for (double size : {7.0, 9.0, 12.0, 13.5, 40.0})
                    for (int style = 0; style < 3; ++style) {
                        PangoFontDescription* desc = pango_font_description_new();
                        pango_font_description_set_family(desc, family.c_str());
                        // Absolute sizes are in Pango units, 1024 to a device unit: 13.5 becomes
                        // 13824.
                        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
                        pango_font_description_set_weight(desc, style == 1 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
                        pango_font_description_set_style(desc, style == 2 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
                        // A null language means the context's own, so the language set above
                        // decides which sample text is measured.
                        PangoFontMetrics* pango = pango_context_get_metrics(context, desc, nullptr);
                        LineMetrics ours;
                        ASSERT_TRUE(ContextLineMetrics(context, desc, &ours)) << family;
                        SCOPED_TRACE(family + " " + std::to_string(size) + " style " + std::to_string(style) +
                                     (hinted ? " hinted " : " unhinted ") + language);
                        // Both sides are whole numbers of Pango units, so they are compared
                        // exactly, with no tolerance.
                        EXPECT_EQ(ours.ascent, pango_font_metrics_get_ascent(pango));
                        EXPECT_EQ(ours.descent, pango_font_metrics_get_descent(pango));
                        EXPECT_EQ(ours.height, pango_font_metrics_get_height(pango));
                        pango_font_metrics_unref(pango);
                        pango_font_description_free(desc);
                        ++compared;
                    }
            g_object_unref(context);
        }
    }
    // Each family adds 2 x 2 x 5 x 3 = 60 comparisons; the count shows that the loops really ran.
    EXPECT_GT(compared, 100);
}
