// TextEncoding.cpp - the codecs: table-driven Mac Roman, Windows Latin 1 and Shift-JIS family, UTF-8/UTF-16
// by hand. The Shift-JIS double-byte table is read once from ICU's Windows-31J
// converter into two flat tables, so decoding is a lookup and never depends on converter state; the other
// one-byte code pages are read once from ICU's converters into a table each the same way.
#include "toolbox/intl/TextEncoding.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/intl/UTF8.h"

#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace toolbox_intl {
namespace {

// Bytes 0x80-0xFF of Mac Roman, the standard public mapping.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Bytes 0x80-0x9F of Windows Latin 1; the other bytes are ISO Latin 1. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value, so every byte
// round-trips.
constexpr char16_t kWindowsLatin1Row[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t WindowsLatin1ToUnicode(uint8_t b)
{
    // Only 0x80-0x9F goes through the table, for example 0x80 gives U+20AC. Bytes outside that row
    // are their own code point, so 0xE9 gives U+00E9.
    return b >= 0x80 && b < 0xA0 ? kWindowsLatin1Row[b - 0x80] : b;
}

// Appends one byte and returns true, or leaves out untouched and returns false. The identity
// ranges are tested first. What remains is searched for in the 32-entry row, where the index found
// plus 0x80 is the byte: U+2122 sits at index 25 and gives 0x99. U+0080 is not in the row and has
// no form, since byte 0x80 is the euro sign.
bool EncodeWindowsLatin1(char32_t c, std::string& out)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kWindowsLatin1Row[i] == c) {
            out.push_back(static_cast<char>(0x80 + i));
            return true;
        }
    }
    return false;
}

// A one-byte code page read from ICU: each byte's character (U+FFFD unassigned) and the way back.
struct OneBytePage {
    // Indexed by the byte itself. An entry of U+FFFD does not fail a decode: DecodeText passes it
    // on as the character.
    std::array<char16_t, 256> chars{};
    // Holds no entry for U+FFFD, so encoding that character fails rather than picking some
    // unassigned byte.
    std::unordered_map<char16_t, uint8_t> bytes;
};

// ICU's name of the one-byte code pages read through it; null for any other encoding.
const char* OneByteConverterName(TextEncoding e)
{
    switch (e) {
    case kTextEncodingDOSLatinUS: return "ibm-437";
    case kTextEncodingDOSLatin1: return "ibm-850";
    case kTextEncodingWindowsLatin2: return "windows-1250";
    case kTextEncodingWindowsCyrillic: return "windows-1251";
    case kTextEncodingWindowsGreek: return "windows-1253";
    case kTextEncodingWindowsLatin5: return "windows-1254";
    case kTextEncodingWindowsHebrew: return "windows-1255";
    case kTextEncodingWindowsArabic: return "windows-1256";
    case kTextEncodingWindowsBalticRim: return "windows-1257";
    case kTextEncodingWindowsVietnamese: return "windows-1258";
    default: return nullptr;
    }
}

// The page of a one-byte encoding read through ICU, made on first use; null when it is not one, or ICU lacks it.
const OneBytePage* OneByteCodePage(TextEncoding e)
{
    const char* name = OneByteConverterName(e);
    if (!name)
        return nullptr;
    static std::mutex lock;
    static std::unordered_map<TextEncoding, std::unique_ptr<OneBytePage>> pages;
    // Held through the lookup and the building, so two threads cannot both fill a page. Callers
    // read the page after the lock is released. That works because a page is not changed once
    // stored and no entry is ever erased, so the pointer stays good for the life of the program.
    const std::lock_guard<std::mutex> hold(lock);
    // The entry is made before the converter is opened and starts as null. If the opening fails,
    // the null stays in the map and later calls return it without asking ICU again.
    auto [it, added] = pages.try_emplace(e);
    if (!added)
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(name, &status);
    if (U_FAILURE(status) || !cnv)
        return nullptr;   // stays null: the encoding is not supported
    // ICU substitutes a character for a bad byte by default. With the stop callback the conversion
    // reports an error instead, which the loop below turns into U+FFFD.
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    auto page = std::make_unique<OneBytePage>();
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        UChar out[2] = {};
        // ICU functions do nothing when entered with a failing status, so one unassigned byte
        // would spoil every later one if the status were not cleared here.
        status = U_ZERO_ERROR;
        ucnv_reset(cnv);
        const int32_t n = ucnv_toUChars(cnv, out, 2, &in, 1, &status);
        // Exactly one UTF-16 unit is accepted, because a page entry has room for one.
        const char16_t c = U_SUCCESS(status) && n == 1 ? char16_t(out[0]) : char16_t(0xFFFD);
        page->chars[size_t(b)] = c;
        if (c != 0xFFFD)
            page->bytes.try_emplace(c, uint8_t(b));   // the first byte of a character given twice
    }
    ucnv_close(cnv);
    it->second = std::move(page);
    return it->second.get();
}

// Built once, on the first call, from the upper half of the table. ASCII is not in it, so callers
// must handle characters below 0x80 before looking here.
const std::unordered_map<char16_t, uint8_t>& MacRomanReverse()
{
    static const auto table = [] {
        std::unordered_map<char16_t, uint8_t> m;
        for (int i = 0; i < 128; ++i)
            m.emplace(kMacRomanHigh[i], static_cast<uint8_t>(0x80 + i));
        return m;
    }();
    return table;
}

// Shift-JIS double-byte codes: lead 0x81-0x9F or 0xE0-0xFC, trail 0x40-0x7E or 0x80-0xFC.
bool IsSJISTrail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
// Packs the two lead ranges into 0-59 with no gap: 0x81 gives 0, 0x9F gives 30, 0xE0 gives 31 and
// 0xFC gives 59. The argument must satisfy IsSJISLead, since another byte could index outside the
// decode table.
int LeadIndex(uint8_t b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }

// Both directions of the double-byte codes, shared by Mac Japanese and Shift-JIS. Single bytes are
// not in it; DecodeSJIS and EncodeSJISChar handle those in code.
struct SJISTables {
    // A row is a full 256 entries wide so that the trail byte can index it directly; the positions
    // of invalid trails stay 0. The 60 rows match the range of LeadIndex.
    std::array<char16_t, 60 * 256> decode{};           // [lead index][trail], 0 = unmapped
    std::unordered_map<char16_t, uint16_t> encode;     // Unicode -> lead << 8 | trail
};

// The tables are filled by the first call and only read afterwards. The language runs the
// initializer of a local static once even when several threads arrive together, so no lock is
// needed here.
const SJISTables& SJIS()
{
    static const SJISTables tables = [] {
        SJISTables t;
        UErrorCode status = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open("ibm-943_P15A-2003", &status);
        if (U_FAILURE(status))
            return t;   // no table: every double-byte code then fails to decode
        ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        // The stop callback makes a character with no code an error, where ICU would otherwise
        // write its substitution bytes, which could be mistaken for a real code in the way back
        // below.
        ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsSJISLead(static_cast<uint8_t>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsSJISTrail(static_cast<uint8_t>(trail)))
                    continue;
                const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                UChar out[4];
                status = U_ZERO_ERROR;
                // Each code is converted on its own; the reset drops any state a failed conversion
                // left behind.
                ucnv_reset(cnv);
                int32_t n = ucnv_toUChars(cnv, out, 4, in, 2, &status);
                // A code that fails, gives more than one unit, or gives a substitution character
                // keeps its 0 in decode, which DecodeSJIS treats as invalid.
                if (U_FAILURE(status) || n != 1 || out[0] == 0xFFFD || out[0] == 0x1A)
                    continue;
                t.decode[LeadIndex(static_cast<uint8_t>(lead)) * 256 + trail] = out[0];
                // The converter's own choice wins for characters that have several codes.
                char back[4];
                // Converts the character back to see which code ICU prefers for it. If that is the
                // code at hand, it overwrites whatever is stored. Otherwise emplace stores the
                // code only when the character has none yet. The preferred code therefore wins in
                // whichever order the codes are met, and a character without one keeps its lowest
                // code.
                status = U_ZERO_ERROR;
                ucnv_reset(cnv);
                int32_t m = ucnv_fromUChars(cnv, back, 4, out, 1, &status);
                const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
                if (U_SUCCESS(status) && m == 2 && static_cast<uint8_t>(back[0]) == lead
                    && static_cast<uint8_t>(back[1]) == trail)
                    t.encode[out[0]] = code;
                else
                    t.encode.emplace(out[0], code);
            }
        }
        ucnv_close(cnv);
        return t;
    }();
    return tables;
}

bool IsShiftJISFamily(TextEncoding e)
{
    return e == kTextEncodingMacJapanese || e == kTextEncodingShiftJIS;
}

// Mac Japanese single bytes that differ from Shift-JIS.
char16_t MacJapaneseSingle(uint8_t b)
{
    // The 0 of the default case means "no special meaning". It cannot be confused with a result,
    // because no byte here maps to U+0000.
    switch (b) {
    case 0x5C: return 0x00A5;
    case 0x80: return 0x005C;
    case 0xA0: return 0x00A0;
    case 0xFD: return 0x00A9;
    case 0xFE: return 0x2122;
    case 0xFF: return 0x2026;
    default: return 0;
    }
}

// Appends to out as it goes and may leave part of the text there on failure, so the caller must
// pass a string it can throw away, as DecodeText does.
bool DecodeSJIS(bool mac, const uint8_t* p, size_t n, std::u16string& out)
{
    const SJISTables& t = SJIS();
    for (size_t i = 0; i < n; ++i) {
        // The order of the tests matters. The Mac bytes come first because 0x5C would otherwise be
        // taken as ASCII. A byte in trail position never reaches these tests, as the pair branch
        // steps over it: in 0x83 0x5C the 0x5C is half of one katakana character, not a yen sign.
        const uint8_t b = p[i];
        if (mac && MacJapaneseSingle(b) != 0)
            out.push_back(MacJapaneseSingle(b));
        else if (b < 0x80)
            out.push_back(b);
        else if (b >= 0xA1 && b <= 0xDF)
            out.push_back(static_cast<char16_t>(0xFF61 + (b - 0xA1)));   // half-width katakana
        else if (IsSJISLead(b) && i + 1 < n && IsSJISTrail(p[i + 1])) {
            // A lead byte at the very end of the input, or one before an invalid trail, has
            // already fallen through to the failing branch, so both indexes are in range here.
            const char16_t c = t.decode[LeadIndex(b) * 256 + p[i + 1]];
            if (c == 0)
                return false;
            out.push_back(c);
            ++i;
        } else
            return false;
    }
    return true;
}

bool EncodeSJISChar(bool mac, char32_t c, std::string& out)
{
    // Must come before the ASCII test: U+005C is below 0x80, and writing it as 0x5C would make it
    // read back as a yen sign.
    if (mac) {
        switch (c) {
        case 0x00A5: out.push_back('\x5C'); return true;
        case 0x005C: out.push_back('\x80'); return true;
        case 0x00A0: out.push_back('\xA0'); return true;
        case 0x00A9: out.push_back('\xFD'); return true;
        case 0x2122: out.push_back('\xFE'); return true;
        default: break;
        }
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    // The inverse of the offset in DecodeSJIS: U+FF71 is 0x10 past U+FF61 and gives byte 0xB1.
    if (c >= 0xFF61 && c <= 0xFF9F) {
        out.push_back(static_cast<char>(0xA1 + (c - 0xFF61)));
        return true;
    }
    // The table is keyed by 16-bit units. Without this test the cast below would cut U+13042 down
    // to U+3042 and encode the wrong character.
    if (c > 0xFFFF)
        return false;
    const auto& enc = SJIS().encode;
    auto it = enc.find(static_cast<char16_t>(c));
    if (it == enc.end())
        return false;
    // The lead byte goes out first: a stored 0x82A0 becomes 0x82, 0xA0.
    out.push_back(static_cast<char>(it->second >> 8));
    out.push_back(static_cast<char>(it->second & 0xFF));
    return true;
}

// Strict decoder: one bad sequence fails the whole run, and out then keeps what was decoded before
// it. Callers discard that part or pass a fresh string.
bool DecodeUTF8(const uint8_t* p, size_t n, std::u16string& out)
{
    size_t i = 0;
    while (i < n) {
        const uint8_t b = p[i];
        const size_t len = UTF8SequenceLength(b);
        // UTF8SequenceLength answers 1 both for ASCII and for bytes that cannot start a sequence.
        // The second kind, such as 0x80, 0xC0 or 0xFF, is turned away here.
        if (len == 1 && b >= 0x80)
            return false;
        // For length 3 the mask is 0x7F >> 3 = 0x0F. The bytes E2 82 AC then give 0x2, 0x82 and
        // finally 0x20AC, the euro sign.
        char32_t c = b & (0x7F >> (len == 1 ? 0 : len));   // the lead byte's payload bits
        // Checked before the loop reads the following bytes, so a sequence cut off by the end of
        // the input fails without reading past it.
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid.
        if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        // Characters past U+FFFF take two UTF-16 units: U+1F600 becomes D83D DE00.
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else
            out.push_back(static_cast<char16_t>(c));
        i += len;
    }
    return true;
}

enum class UTF16Order { Host, Big, Little };

// The two literal values are the Unicode base 0x0100 with format 4 and format 5 in bits 26-31. Any
// other value gives Host, so this is meaningful only once IsUTF16 holds.
UTF16Order OrderOf(TextEncoding e)
{
    if (e == 0x10000100)
        return UTF16Order::Big;
    if (e == 0x14000100)
        return UTF16Order::Little;
    return UTF16Order::Host;
}

// Compares whole values, so a UTF-16 value with a nonzero variant is not recognized.
bool IsUTF16(TextEncoding e) { return e == kTextEncodingUnicodeDefault || e == 0x10000100 || e == 0x14000100; }

// Writes one 16-bit unit, not one character; a surrogate pair takes two calls, lead first. U+20AC
// goes out as 20 AC in big order and AC 20 in little order.
void PushUnit(UTF16Order order, char16_t u, std::string& out)
{
    if (order == UTF16Order::Big) {
        out.push_back(static_cast<char>(u >> 8));
        out.push_back(static_cast<char>(u & 0xFF));
    } else if (order == UTF16Order::Little) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    } else
        out.append(reinterpret_cast<const char*>(&u), 2);
}

// Surrogates are not checked for pairing: units pass through as they are, which lets EncodeText
// write an unpaired one back unchanged.
bool DecodeUTF16(TextEncoding e, const uint8_t* p, size_t n, std::u16string& out, bool stripBOM)
{
    if (n % 2 != 0)
        return false;
    UTF16Order order = OrderOf(e);
    size_t i = 0;
    // A byte-order mark is looked for only when the encoding names no order. With an explicit
    // order, a leading U+FEFF is decoded as text. The length test keeps empty input from being
    // read.
    if (n >= 2 && order == UTF16Order::Host) {
        if (p[0] == 0xFE && p[1] == 0xFF)
            order = UTF16Order::Big;
        else if (p[0] == 0xFF && p[1] == 0xFE)
            order = UTF16Order::Little;
        // The mark sets the order whether or not it is removed. When kept, it is read in its own
        // order and so comes out as U+FEFF.
        if (order != UTF16Order::Host && stripBOM)
            i = 2;
    }
    for (; i < n; i += 2) {
        char16_t c;
        if (order == UTF16Order::Big)
            c = static_cast<char16_t>(ReadBEU16(p + i));
        else if (order == UTF16Order::Little)
            c = static_cast<char16_t>(ReadLEU16(p + i));
        else
            std::memcpy(&c, p + i, 2);
        out.push_back(c);
    }
    return true;
}

// Returns the NFC form of the text, or an unchanged copy when ICU reports an error, so EncodeText
// still has something to encode.
std::u16string Composed(std::u16string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        return std::u16string(text);
    const UChar* src = reinterpret_cast<const UChar*>(text.data());
    // Text that is already composed, such as plain ASCII, is returned without a second buffer or a
    // conversion.
    if (unorm2_isNormalized(nfc, src, static_cast<int32_t>(text.size()), &status) && U_SUCCESS(status))
        return std::u16string(text);
    status = U_ZERO_ERROR;
    // A UTF-16 string grows to at most three times its length under NFC, so one call is enough and
    // no retry with a larger buffer is needed. The resize below trims the rest.
    std::u16string out(text.size() * 3 + 1, u'\0');
    int32_t len = unorm2_normalize(nfc, src, static_cast<int32_t>(text.size()), reinterpret_cast<UChar*>(out.data()),
                                   static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status))
        return std::u16string(text);
    out.resize(static_cast<size_t>(len));
    return out;
}

}  // namespace

bool IsEncodingSupported(TextEncoding e)
{
    // The page lookup comes last because it takes a lock and, on first use, builds the table. It
    // also means the answer for those encodings depends on the converters ICU has.
    return e == kTextEncodingMacRoman || IsShiftJISFamily(e) || e == kTextEncodingUS_ASCII
        || e == kTextEncodingISOLatin1 || e == kTextEncodingWindowsLatin1 || e == kTextEncodingUTF8 || IsUTF16(e)
        || OneByteCodePage(e);
}

char16_t MacRomanToUnicode(uint8_t byte)
{
    return byte < 0x80 ? byte : kMacRomanHigh[byte - 0x80];
}

bool IsSJISLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Looks at the lead byte alone. 0xC0, 0xC1 and 0xF5-0xFF could only start overlong or too large
// values, so they give 1 like a stray continuation byte. The result is never 0, so loops that
// advance by it always move on.
size_t UTF8SequenceLength(uint8_t b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 1;
}

bool DecodeText(TextEncoding e, const uint8_t* p, size_t n, std::u16string& out, bool stripBOM)
{
    // Decoding goes into a local string that is moved to out only on success. This is what keeps
    // out unchanged on failure, although the helpers write partial text. On success the old
    // content of out is replaced, not appended to.
    std::u16string text;
    text.reserve(n);
    bool ok = true;
    if (e == kTextEncodingMacRoman) {
        for (size_t i = 0; i < n; ++i)
            text.push_back(MacRomanToUnicode(p[i]));
    } else if (IsShiftJISFamily(e)) {
        ok = DecodeSJIS(e == kTextEncodingMacJapanese, p, n, text);
    } else if (e == kTextEncodingUS_ASCII) {
        for (size_t i = 0; i < n && ok; ++i) {
            ok = p[i] < 0x80;
            text.push_back(p[i]);
        }
    } else if (e == kTextEncodingISOLatin1) {
        for (size_t i = 0; i < n; ++i)
            text.push_back(p[i]);
    } else if (e == kTextEncodingWindowsLatin1) {
        for (size_t i = 0; i < n; ++i)
            text.push_back(WindowsLatin1ToUnicode(p[i]));
    } else if (e == kTextEncodingUTF8) {
        // The mark is skipped before decoding, as DecodeUTF8 would treat it as an ordinary U+FEFF.
        if (stripBOM && n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
            p += 3;
            n -= 3;
        }
        ok = DecodeUTF8(p, n, text);
    } else if (IsUTF16(e)) {
        ok = DecodeUTF16(e, p, n, text, stripBOM);
    } else if (const OneBytePage* page = OneByteCodePage(e)) {
        for (size_t i = 0; i < n; ++i)
            text.push_back(page->chars[p[i]]);
    } else {
        ok = false;
    }
    if (ok)
        out = std::move(text);
    return ok;
}

// Appends to out and touches it only when the character can be encoded, so EncodeText can put its
// loss byte in the same place after a failure.
bool EncodeChar(TextEncoding e, char32_t c, std::string& out)
{
    if (e == kTextEncodingMacRoman) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            return true;
        }
        // Characters past U+FFFF go straight to the not-found case, because narrowing them to a
        // 16-bit key could match an unrelated entry.
        auto it = c <= 0xFFFF ? MacRomanReverse().find(static_cast<char16_t>(c)) : MacRomanReverse().end();
        if (it == MacRomanReverse().end())
            return false;
        out.push_back(static_cast<char>(it->second));
        return true;
    }
    if (IsShiftJISFamily(e))
        return EncodeSJISChar(e == kTextEncodingMacJapanese, c, out);
    if (e == kTextEncodingUS_ASCII || e == kTextEncodingISOLatin1) {
        if (c >= (e == kTextEncodingUS_ASCII ? 0x80u : 0x100u))
            return false;
        out.push_back(static_cast<char>(c));
        return true;
    }
    if (e == kTextEncodingWindowsLatin1)
        return EncodeWindowsLatin1(c, out);
    if (const OneBytePage* page = OneByteCodePage(e)) {
        const auto it = c <= 0xFFFF ? page->bytes.find(static_cast<char16_t>(c)) : page->bytes.end();
        if (it == page->bytes.end())
            return false;
        out.push_back(static_cast<char>(it->second));
        return true;
    }
    if (e == kTextEncodingUTF8) {
        // UTF-8 has no form for a surrogate, so one that arrives alone is refused here, while the
        // UTF-16 branch below writes it.
        if (IsSurrogate(c) || c > 0x10FFFF)
            return false;
        AppendUTF8(c, out);
        return true;
    }
    if (IsUTF16(e)) {
        char16_t units[2];
        int count = 0;
        if (c > 0xFFFF) {
            units[count++] = static_cast<char16_t>(U16_LEAD(c));
            units[count++] = static_cast<char16_t>(U16_TRAIL(c));
        } else
            units[count++] = static_cast<char16_t>(c);
        for (int i = 0; i < count; ++i)
            PushUnit(OrderOf(e), units[i], out);
        return true;
    }
    return false;
}

bool EncodeText(TextEncoding e, std::u16string_view text, std::string& out, uint8_t lossByte, bool withBOM)
{
    // Tested up front so that an unsupported encoding fails the call even with empty text or a
    // loss byte. Otherwise each character would fail in EncodeChar and the result would be a row
    // of loss bytes.
    if (!IsEncodingSupported(e))
        return false;
    const bool legacy = !IsUTF16(e) && e != kTextEncodingUTF8;
    std::u16string composed;
    // EncodeChar sees one character at a time and cannot join a base letter and its accent.
    // Composing first turns "e" and U+0301 into U+00E9, which is byte 0x8E in Mac Roman. The
    // Unicode encodings keep the text as given.
    if (legacy)
        composed = Composed(text);
    std::u16string_view src = legacy ? std::u16string_view(composed) : text;
    std::string result;
    // Only a starting size. Three bytes per unit covers UTF-8 and UTF-16 without growth;
    // double-byte Japanese text may still grow the string.
    result.reserve(src.size() * (legacy ? 1 : 3));
    if (withBOM && (IsUTF16(e) || e == kTextEncodingUTF8))
        EncodeChar(e, 0xFEFF, result);
    for (size_t i = 0; i < src.size();) {
        char32_t c = src[i];
        size_t len = 1;
        // Joins a pair into one code point, so a character outside the 16-bit range that cannot be
        // encoded costs one loss byte, not two.
        if (U16_IS_LEAD(c) && i + 1 < src.size() && U16_IS_TRAIL(src[i + 1])) {
            c = U16_GET_SUPPLEMENTARY(c, src[i + 1]);
            len = 2;
        }
        // An unpaired surrogate is kept as is in UTF-16 and is otherwise unencodable.
        const bool unpaired = len == 1 && U16_IS_SURROGATE(c);
        if (unpaired && IsUTF16(e)) {
            PushUnit(OrderOf(e), static_cast<char16_t>(c), result);
        } else if (unpaired || !EncodeChar(e, c, result)) {
            if (lossByte == 0)
                return false;
            // The loss byte is written raw, without passing through the encoding, so the caller
            // must choose one that makes sense there, such as an ASCII "?".
            result.push_back(static_cast<char>(lossByte));
        }
        i += len;
    }
    out = std::move(result);
    return true;
}

std::u16string UTF16FromUTF8(std::string_view text)
{
    std::u16string out;
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    // Valid text is handled by this one pass. On failure the partial result is cleared and
    // decoding starts again from the beginning.
    if (DecodeUTF8(p, text.size(), out))
        return out;
    out.clear();
    // Slow path: decode what is valid, one U+FFFD per bad byte.
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = UTF8SequenceLength(p[i]);
        std::u16string one;
        // The length is tested first so that a cut-off sequence is not read past the end. After a
        // failure only one byte is skipped, so valid text right after it is still found: 61 FF 62
        // gives "a", U+FFFD, "b", and a lone E2 82 at the end gives two U+FFFD.
        if (i + len <= text.size() && DecodeUTF8(p + i, len, one)) {
            out += one;
            i += len;
        } else {
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

std::string UTF8FromUTF16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendUTF8FromUTF16(text, out);
    return out;
}

}  // namespace toolbox_intl

TextEncoding CreateTextEncoding(TextEncodingBase base, TextEncodingVariant variant, TextEncodingFormat format)
{
    // Each part is masked to its width, so an oversized value loses its high bits instead of
    // spilling into its neighbour. Base 0x0100 with format 2 gives 0x100 | 2 << 26 = 0x08000100.
    return (base & 0xFFFF) | ((variant & 0x3FF) << 16) | ((format & 0x3F) << 26);
}

TextEncodingBase GetTextEncodingBase(TextEncoding e) { return e & 0xFFFF; }
TextEncodingVariant GetTextEncodingVariant(TextEncoding e) { return (e >> 16) & 0x3FF; }
TextEncodingFormat GetTextEncodingFormat(TextEncoding e) { return (e >> 26) & 0x3F; }

OSStatus UpgradeScriptInfoToTextEncoding(ScriptCode script, LangCode, RegionCode, ConstStr255Param,
                                         TextEncoding* encoding)
{
    if (encoding == nullptr)
        return paramErr;
    // The cast works because the two script codes equal the values of Mac Roman and Mac Japanese.
    // Negative codes such as smSystemScript are not resolved and fail with paramErr.
    if (script == 0 || script == 1) {   // Roman, Japanese
        *encoding = static_cast<TextEncoding>(script);
        return noErr;
    }
    return paramErr;
}

OSStatus RevertTextEncodingToScriptInfo(TextEncoding encoding, ScriptCode* script, LangCode* language,
                                        Str255 fontName)
{
    ScriptCode s;
    LangCode l;
    // Several encodings share a script, so the way back is not exact: Shift-JIS gives script 1,
    // which UpgradeScriptInfoToTextEncoding turns into Mac Japanese. Script 0x7E is refused there.
    switch (encoding) {
    case kTextEncodingMacRoman:
    case kTextEncodingUS_ASCII:
    case kTextEncodingISOLatin1:
    case kTextEncodingWindowsLatin1:
        s = 0;
        l = 0;
        break;
    case kTextEncodingMacJapanese:
    case kTextEncodingShiftJIS:
        s = 1;
        l = 11;
        break;
    case kTextEncodingUnicodeDefault:
    case kTextEncodingUTF8:
        s = 0x7E;
        l = kTextLanguageDontCare;
        break;
    default:
        // Returned before any output is written, so the caller's variables keep their values. The
        // DOS pages, the Windows pages other than Latin 1 and UTF-16 with an explicit order end
        // here.
        return paramErr;
    }
    if (script)
        *script = s;
    if (language)
        *language = l;
    if (fontName)
        fontName[0] = 0;
    return noErr;
}
