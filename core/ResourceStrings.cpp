// ResourceStrings.cpp - resource strings to UTF-8, the keyboard default font, encoding sniffing.
#include "core/ResourceStrings.h"

#include "framework/Utilities.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncodingConverter.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"

#include <cstring>
#include <vector>

// Converts resource strings to UTF-8, remembers a default font, guesses the encoding of raw bytes
// and computes rotated corners. Both string getters go through ToUTF8PString, which decodes with
// the edition's Mac encoding and enforces the 255-byte limit. InitKeyboardDefaultFont sets the two
// globals that the font functions read, so it has to run before them. GetBestEncodingForText takes
// the sniffer's candidate and then tests it against the text, with Mac Roman as the answer
// whenever a test fails.
int16_t gOriginalFont = 0;
int16_t gOriginalFontScript = 0;

namespace {

CFStringEncoding ResourceEncoding() {
    return IsKanjiVersion() ? kCFStringEncodingMacJapanese : kCFStringEncodingMacRoman;
}

// Bytes of a resource string -> UTF-8 length-prefixed into out; false (out empty) when it cannot be.
bool ToUTF8PString(const uint8_t* bytes, size_t length, unsigned char* out) {
    out[0] = 0;
    CFStringRef s = CFStringCreateWithBytes(nullptr, bytes, static_cast<CFIndex>(length), ResourceEncoding(), false);
    if (!s) return false;
    const std::string utf8 = CFStringToUTF8(s);
    CFRelease(s);
    // UTF-8 can be longer than the source: 130 accented Mac Roman letters of two bytes each make
    // 260 bytes, so even a valid resource string can be refused here.
    if (utf8.size() > 255) return false;
    out[0] = static_cast<unsigned char>(utf8.size());
    std::memcpy(out + 1, utf8.data(), utf8.size());
    return true;
}

}  // namespace

void QVGetIndString(unsigned char* out, int16_t listId, int16_t index) {
    Str255 local;
    local[0] = 0;
    // The raw string goes into a local buffer because the conversion writes its result to out
    // while still reading the source.
    GetIndString(local, listId, index);
    out[0] = 0;
    if (local[0] == 0) return;
    ToUTF8PString(local + 1, local[0], out);
}

Handle QVGetString(int16_t resId) {
    Handle res = GetResource(FOUR_CHAR_CODE("STR "), resId);
    if (!res || !*res) return nullptr;
    unsigned char out[256];
    // p points into the block, so the block must not move while the conversion allocates memory.
    HLock(res);
    const auto* p = reinterpret_cast<const uint8_t*>(*res);
    const Size size = GetHandleSize(res);
    // The length byte is capped by the bytes really present, and an empty resource has no length
    // byte to read.
    const size_t len = size > 0 ? std::min<size_t>(p[0], static_cast<size_t>(size - 1)) : 0;
    ToUTF8PString(p + 1, len, out);
    HUnlock(res);
    ReleaseResource(res);
    // A string that could not be converted still yields a handle, one byte long and holding the
    // empty string; null is kept for a missing resource or a failed allocation.
    Handle h = NewHandle(out[0] + 1);
    if (!h) return nullptr;
    std::memcpy(*h, out, static_cast<size_t>(out[0]) + 1);
    HLock(h);
    return h;
}

ScriptCode InitKeyboardDefaultFont(int16_t fontFamily) {
    gOriginalFont = fontFamily;
    // The script is worked out once here, so later callers of DefaultFontScript do not look it up
    // again.
    gOriginalFontScript = FontToScript(fontFamily);
    return gOriginalFontScript;
}

int16_t GetOrigFont() { return gOriginalFont; }
ScriptCode DefaultFontScript() { return gOriginalFontScript; }
void UseKeyboardDefaultFont() { TextFont(gOriginalFont); }

uint32_t CountTextChars(CFStringRef string) {
    const std::u16string s = CFStringToUTF16(string);
    uint32_t n = 0;
    // Digits, spaces and common ASCII punctuation lie below 64 and do not count; a surrogate pair
    // counts as two.
    for (char16_t c : s) n += c >= 64;
    return n;
}

TextEncoding SniffTextForBestNonMacRomanEncoding(const uint8_t* bytes, uint32_t length, bool* trusted,
                                                 uint32_t* features) {
    UInt32 n = 0, m = 0;
    // Each later step runs only if the earlier ones succeeded. After a failure the arrays are not
    // read and features keeps the caller's value, so the caller must initialise it.
    bool failed = TECCountAvailableSniffers(&n) != 0 || n == 0;
    std::vector<TextEncoding> encodings(n);
    std::vector<UInt32> errors(n), featureCounts(n);
    TECSnifferObjectRef sniffer = nullptr;
    if (!failed) failed = TECGetAvailableSniffers(encodings.data(), n, &m) != 0 || m == 0;
    if (!failed) failed = TECCreateSniffer(&sniffer, encodings.data(), m) != 0;
    if (!failed)
        failed = TECSniffTextEncoding(sniffer, bytes, length, encodings.data(), m, errors.data(), n,
                                      featureCounts.data(), n) != 0;
    TextEncoding result = kTextEncodingMacRoman;
    // Takes the first candidate that can decode the whole text. After a sniffing failure there is
    // a single round, with Mac Roman as the candidate.
    for (UInt32 index = 0;; ++index) {
        TextEncoding candidate = kTextEncodingMacRoman;
        if (!failed) {
            candidate = encodings[index];
            *features = featureCounts[index];
        }
        *trusted = !failed && featureCounts[index] != 0 && errors[index] == 0;
        // The sniffed encoding is mapped to a Mac one before the trial, so the encoding tested is
        // the one returned.
        candidate = CFStringGetMostCompatibleMacStringEncoding(candidate);
        CFStringRef s = CFStringCreateWithBytes(nullptr, bytes, length, candidate, false);
        if (s) {
            CFRelease(s);
            result = candidate;
            break;
        }
        if (failed || index + 1 >= m) {
            result = kTextEncodingMacRoman;
            break;
        }
    }
    if (sniffer) TECDisposeSniffer(sniffer);
    return result;
}

TextEncoding GetBestEncodingForText(const uint8_t* bytes, uint32_t length) {
    const ScriptCode appScript = GetApplicationScript();
    ScriptCode script = appScript;
    bool trusted = false;
    uint32_t features = 0;
    const TextEncoding encoding = SniffTextForBestNonMacRomanEncoding(bytes, length, &trusted, &features);
    ScriptCode reverted;
    // If the encoding has no script information, the application's script stands and the milder
    // thresholds below apply.
    if (RevertTextEncodingToScriptInfo(encoding, &reverted, nullptr, nullptr) == 0) script = reverted;
    if (trusted) {
        CFStringRef s = CFStringCreateWithBytes(nullptr, bytes, length, encoding, false);
        if (!s) {
            trusted = false;
        } else {
            const uint32_t factor = script == appScript ? 3 : 4;
            const uint32_t minFeatures = script == appScript ? 2 : 3;
            const uint32_t chars = CountTextChars(s);
            // Distrust needs both few features and much text. In the application's script, 1
            // feature with 4 counted characters fails (4 > 3), while 2 features pass however long
            // the text is.
            if (features < minFeatures && chars > features * factor) {
                trusted = false;
            } else {
                UInt8 buf[1024];
                UInt32 outLen = 0;
                TextEncoding outEnc = 0;
                // The text must convert back to the same encoding and the same bytes. The length
                // is compared before memcmp, so a shorter result is never read past its end.
                trusted = GetTextAndEncodingFromCFString(s, buf, sizeof buf, &outLen, &outEnc) == 0 &&
                          outLen == length && outEnc == encoding &&
                          std::memcmp(buf, bytes, length) == 0;
            }
            CFRelease(s);
        }
    }
    return trusted ? encoding : kTextEncodingMacRoman;
}

TextEncoding MacRomanOrShiftJIS(const uint8_t* bytes, uint32_t length) {
    CFStringRef sjis = CFStringCreateWithBytes(nullptr, bytes, length, kCFStringEncodingShiftJIS, false);
    if (!sjis) return kTextEncodingMacRoman;
    const CFIndex sjisChars = CFStringGetLength(sjis);
    CFRelease(sjis);
    CFStringRef roman = CFStringCreateWithBytes(nullptr, bytes, length, kCFStringEncodingMacRoman, false);
    if (!roman) return kTextEncodingShiftJIS;
    const CFIndex romanChars = CFStringGetLength(roman);
    CFRelease(roman);
    // Double-byte characters make the Shift-JIS reading shorter: two kanji in four bytes give 2
    // against 4. Plain ASCII gives equal counts, and a tie goes to Mac Roman.
    return sjisChars < romanChars ? kTextEncodingShiftJIS : kTextEncodingMacRoman;
}

int32_t SetRotate(uint32_t flags, int32_t top, int32_t left, int32_t bottom, int32_t right, RotatedCorners* out) {
    // In each case extent1 is the distance from the first point to the second and extent2 that
    // from the first to the third. Bounds 0, 0, 10, 40 give extents 40 and 10 for a half turn, 10
    // and 40 otherwise.
    switch (flags & 0xC0000) {
    case 0xC0000:
        *out = {bottom, right, bottom, left, top, right, right - left, bottom - top};
        break;
    case 0x80000:
        *out = {bottom, left, top, left, bottom, right, bottom - top, right - left};
        break;
    // Flags with neither rotation bit set also land here and get the same corners as 0x40000.
    default:
        *out = {top, right, bottom, right, top, left, bottom - top, right - left};
        break;
    }
    return out->extent2;
}
