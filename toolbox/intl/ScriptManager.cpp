// ScriptManager.cpp - scripts of fonts and of the application, byte types, collation and string equality.
#include "toolbox/intl/ScriptManager.h"

#include "toolbox/cf/CFLocale.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/Locales.h"
#include "toolbox/resources/Resources.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <cstring>
#include <memory>
#include <string>

// Derives the system script from the current locale on each call, Japanese for identifiers that
// begin with "ja" and Roman for the rest, and lets the other script services follow it. The
// keyboard script, the 'itl' resource choice and the decoding of text for collation all start from
// this answer, so a locale change reaches them without a reset. CompareText and IdenticalText
// decode in the system encoding and use a cached ICU collator, while EqualString and RelString
// fold Mac Roman strings and compare them without the locale. Process-wide state is limited to the
// keyboard script, the system direction and that collator.
ScriptCode GetSystemScript()
{
    return CurrentLocaleIdentifier().rfind("ja", 0) == 0 ? smJapanese : smRoman;
}

ScriptCode GetApplicationScript()
{
    return GetSystemScript();
}

namespace {

bool gKeyScriptSet = false;   // until KeyScript first switches, the keyboard follows the system script
ScriptCode gKeyScript = smRoman;
// Meaningful only once gKeyScriptSet is true; KeyScript fills it on each accepted switch.
ScriptCode gPreviousKeyScript = smRoman;

ScriptCode CurrentKeyScript()
{
    return gKeyScriptSet ? gKeyScript : GetSystemScript();
}

bool IsInstalledScript(int32_t script)
{
    return script == smRoman || script == smJapanese;
}

}  // namespace

// Codes from zero up name a script, with the force bit masked off; the negative codes handled here
// are commands. On a Roman system, KeyScript(smJapanese) stores Roman as the previous script, a
// swap then returns to Roman and stores Japanese, and another swap goes back. A swap before any
// switch stays on the present script.
void KeyScript(int16_t code)
{
    // Read before anything is stored, so the first switch records the system script as the
    // previous one.
    const ScriptCode now = CurrentKeyScript();
    // -1 is not an installed script, so an unrecognized negative code ends at the check below and
    // changes nothing.
    int32_t to = -1;
    if (code >= 0)
        to = code & ~smKeyForceKeyScriptMask;
    else if (code == smKeyNextScript)
        to = now == smRoman ? smJapanese : smRoman;
    else if (code == smKeySysScript)
        to = GetSystemScript();
    else if (code == smKeySwapScript)
        to = gKeyScriptSet ? gPreviousKeyScript : now;
    else if (code == smKeyRoman)
        to = smRoman;
    if (!IsInstalledScript(to))
        return;
    gPreviousKeyScript = now;
    gKeyScript = ScriptCode(to);
    gKeyScriptSet = true;
}

int32_t GetScriptManagerVariable(int16_t selector)
{
    return selector == smKeyScript ? CurrentKeyScript() : 0;
}

int32_t GetScriptVariable(ScriptCode /*script*/, int16_t selector)
{
    constexpr int32_t kApplicationFont = 1, kPreferredSize = 12;
    if (selector == smScriptAppFond)
        return kApplicationFont;
    // The font number goes in the high word and the size in the low word: 1 * 65536 + 12 = 65548.
    return selector == smScriptAppFondSize ? (kApplicationFont << 16) | kPreferredSize : 0;
}

namespace {
int16_t gSysDirection = 0;
}

int16_t GetSysDirection() { return gSysDirection; }
void SetSysDirection(int16_t direction) { gSysDirection = direction; }

// Decides by the family's plain face (style 0). A family number that cannot be resolved counts as
// Roman.
ScriptCode FontToScript(int16_t fontNumber)
{
    FMFont font = kInvalidFont;
    if (FMGetFontFromFontFamilyInstance(fontNumber, 0, &font, nullptr) != noErr)
        return smRoman;
    return FontCoversJapanese(font) ? smJapanese : smRoman;
}

// Ids other than 0, 1, 2, 4 and 5 return null without a resource lookup.
Handle GetIntlResource(int16_t theID)
{
    ResType type = 0;
    switch (theID) {
    case 0: type = FOUR_CHAR_CODE("itl0"); break;
    case 1: type = FOUR_CHAR_CODE("itl1"); break;
    case 2: type = FOUR_CHAR_CODE("itl2"); break;
    case 4: type = FOUR_CHAR_CODE("itl4"); break;
    case 5: type = FOUR_CHAR_CODE("itl5"); break;
    default: return nullptr;
    }
    constexpr int16_t kJapaneseBaseID = 16384;   // the Japanese script's resource ids start here
    // A Japanese system tries id 16384 first and falls back to id 0 when that resource is absent,
    // so a partial set of Japanese resources still works.
    if (GetSystemScript() == smJapanese)
        if (Handle h = GetResource(type, kJapaneseBaseID))
            return h;
    return GetResource(type, 0);
}

namespace {

// The script a "system" or "current" script code stands for (read from the locale, so resolved once a
// call, not once a byte).
ScriptCode ResolvedScript(ScriptCode script)
{
    return script == smSystemScript || script == smCurrentScript ? GetSystemScript() : script;
}

}  // namespace

bool IsDoubleByteLeadByte(uint8_t byte, ScriptCode script)
{
    return ResolvedScript(script) == smJapanese && toolbox_intl::IsSJISLead(byte);
}

// There is no length parameter, so the caller must have at least textOffset + 1 readable bytes. In
// Japanese text 82 A0 41, offset 0 is a first byte, offset 1 a last byte and offset 2 a single
// byte.
int16_t CharacterByteType(const char* textBuf, int16_t textOffset, ScriptCode script)
{
    if (textBuf == nullptr || textOffset < 0)
        return smSingleByte;
    script = ResolvedScript(script);
    // Walk from the start: a byte after a lead byte is a trail byte whatever its value.
    int16_t i = 0;
    while (i < textOffset) {
        i += IsDoubleByteLeadByte(static_cast<uint8_t>(textBuf[i]), script) ? 2 : 1;
    }
    // The walk moves by whole characters, so stepping past the offset means it falls on the second
    // byte of a pair: for offset 1 above, i goes from 0 to 2.
    if (i > textOffset)
        return smLastByte;
    return IsDoubleByteLeadByte(static_cast<uint8_t>(textBuf[i]), script) ? smFirstByte : smSingleByte;
}

namespace {

std::u16string DecodeSystemText(const void* bytes, int16_t length)
{
    std::u16string out;
    // Null or empty input decodes to an empty string, so it collates as empty text rather than
    // failing.
    if (bytes == nullptr || length <= 0)
        return out;
    TextEncoding encoding = GetSystemScript() == smJapanese ? kTextEncodingMacJapanese : kTextEncodingMacRoman;
    auto* p = static_cast<const uint8_t*>(bytes);
    if (!toolbox_intl::DecodeText(encoding, p, static_cast<size_t>(length), out)) {
        out.clear();   // undecodable Japanese bytes: compare them as Mac Roman rather than not at all
        toolbox_intl::DecodeText(kTextEncodingMacRoman, p, static_cast<size_t>(length), out);
    }
    return out;
}

// One collator per locale identifier, made again when the current locale changes.
icu::Collator& SystemCollator()
{
    static std::string id;
    static std::unique_ptr<icu::Collator> collator;
    std::string now = CurrentLocaleIdentifier();
    // Replacing the collator destroys the old one, so a returned reference must not be held across
    // a locale change.
    if (!collator || now != id) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(LocaleFromIdentifier(now), status));
        if (U_FAILURE(status) || !collator) {
            // If the locale has no usable collator, ICU's root order is used, and it is remembered
            // under this identifier until the locale changes.
            status = U_ZERO_ERROR;
            collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        // Tertiary strength tells case and accents apart, so IdenticalText reports "a" and "A" as
        // different.
        collator->setStrength(icu::Collator::TERTIARY);
        id = now;
    }
    return *collator;
}

int16_t Collate(const void* aPtr, const void* bPtr, int16_t aLen, int16_t bLen)
{
    std::u16string a = DecodeSystemText(aPtr, aLen), b = DecodeSystemText(bPtr, bLen);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = SystemCollator().compare(ToICU(a), ToICU(b), status);
    // If ICU cannot compare, plain UTF-16 unit order still gives a consistent answer.
    if (U_FAILURE(status))
        return a == b ? 0 : (a < b ? -1 : 1);
    return static_cast<int16_t>(r);
}

// The folded form of a Mac Roman string: case folded and/or stripped of combining marks.
icu::UnicodeString Folded(ConstStr255Param s, bool caseSensitive, bool diacSensitive)
{
    // A null string stays empty here. Otherwise s[0] is the Pascal length and the characters start
    // at s + 1.
    std::u16string text;
    if (s != nullptr)
        toolbox_intl::DecodeText(kTextEncodingMacRoman, s + 1, s[0], text);
    icu::UnicodeString u = ToICU(text);
    UErrorCode status = U_ZERO_ERROR;
    if (!diacSensitive) {
        const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_SUCCESS(status)) {
            // Decomposition splits an accented letter into its base and its marks, so "é" becomes
            // "e" plus U+0301 and the loop drops the mark.
            icu::UnicodeString decomposed = nfd->normalize(u, status);
            icu::UnicodeString bare;
            for (int32_t i = 0; i < decomposed.length();) {
                UChar32 c = decomposed.char32At(i);
                // Both tests are needed because some non-spacing marks have combining class zero.
                if (u_getCombiningClass(c) == 0 && u_charType(c) != U_NON_SPACING_MARK)
                    bare.append(c);
                i += U16_LENGTH(c);
            }
            u = bare;
        }
    }
    // Full case folding can change the length: "ß" becomes "ss", so those two compare equal when
    // case is ignored.
    if (!caseSensitive)
        u.foldCase();
    return u;
}

}  // namespace

int16_t CompareText(const void* aPtr, const void* bPtr, int16_t aLen, int16_t bLen, Handle)
{
    return Collate(aPtr, bPtr, aLen, bLen);
}

// Zero means identical and 1 means different, the reverse of EqualString's result.
int16_t IdenticalText(const void* aPtr, const void* bPtr, int16_t aLen, int16_t bLen, Handle)
{
    return Collate(aPtr, bPtr, aLen, bLen) == 0 ? 0 : 1;
}

Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive)
{
    return Folded(str1, caseSensitive, diacSensitive) == Folded(str2, caseSensitive, diacSensitive);
}

// Orders by UTF-16 units, not by the locale's alphabet. With case sensitivity "Z" (5A) comes
// before "a" (61); without it "z" (7A) comes after.
int16_t RelString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive)
{
    int8_t r = Folded(str1, caseSensitive, diacSensitive).compare(Folded(str2, caseSensitive, diacSensitive));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Clears the caller's record in place; nothing is allocated, so there is nothing to release
// afterwards.
OSErr InitDateCache(DateCacheRecord* theCache)
{
    if (theCache == nullptr)
        return paramErr;
    std::memset(theCache, 0, sizeof *theCache);
    return noErr;
}
