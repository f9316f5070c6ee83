// TextEncodingConverter.cpp - sniffers and converters over the codecs of TextEncoding.cpp.
#include "toolbox/intl/TextEncodingConverter.h"

#include "toolbox/cf/CFString.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

using namespace toolbox_intl;

// Guesses the encoding of raw bytes and converts text between two encodings, one character at a
// time with UTF-16 as the middle form. The converter and the multi-byte sniffers share
// NextCharLength to cut the input and leave it to DecodeText to judge each piece. Scores are
// worked out afresh on each sniffing call, while a converter carries the bytes of a cut character
// from one call to the next. A stream therefore runs through TECConvertText chunk by chunk and
// ends with TECFlushText, which reports a character that was never completed.
struct OpaqueTECSnifferObjectRef {
    std::vector<TextEncoding> encodings;
};

// One conversion in progress. The two encodings are set at creation; pending is empty except
// between a chunk that ended inside a character and the call that follows it.
struct OpaqueTECObjectRef {
    TextEncoding from;
    TextEncoding to;
    std::string pending;   // the start of a character cut at the end of the last input
};

namespace {

// TECGetAvailableSniffers copies a prefix of this table, so the order decides what a short array
// receives: room for two gives UTF-8 and Mac Japanese.
constexpr TextEncoding kSniffers[] = {kTextEncodingUTF8, kTextEncodingMacJapanese, kTextEncodingMacRoman};

bool IsAsciiLetter(uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Bytes of the character at p (n bytes available); 0 when the character is cut off by the end.
size_t NextCharLength(TextEncoding e, const uint8_t* p, size_t n)
{
    // p[0] is read without a check, so n must be at least 1. The trail byte is not looked at here;
    // a bad pair fails later in DecodeText.
    if (e == kTextEncodingMacJapanese || e == kTextEncodingShiftJIS)
        return IsSJISLead(p[0]) ? (n >= 2 ? 2 : 0) : 1;
    if (e == kTextEncodingUTF8) {
        const size_t len = UTF8SequenceLength(p[0]);
        // Continuation bytes are checked before the length, so a sequence already broken is not
        // taken for one that is merely cut. E3 41 returns 1: the E3 fails to decode, and the 41 is
        // left to start the next character.
        for (size_t k = 1; k < std::min(len, n); ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return k;   // broken sequence: decoding these bytes fails
        }
        return n >= len ? len : 0;
    }
    // The remaining Unicode formats are walked in two-byte units. Reading the unit through
    // DecodeText leaves the byte order to the encoding, and a lead surrogate such as D83D asks for
    // four bytes so that its pair is never split.
    if ((e & 0xFFFF) == kTextEncodingUnicodeDefault && GetTextEncodingFormat(e) != kUnicodeUTF8Format) {
        if (n < 2)
            return 0;
        std::u16string unit;
        DecodeText(e, p, 2, unit);
        if (!unit.empty() && unit[0] >= 0xD800 && unit[0] <= 0xDBFF)
            return n >= 4 ? 4 : 0;
        return 2;
    }
    return 1;
}

// UTF-8 and Mac Japanese: a character that decodes counts its bytes as features when it has more than
// one; a byte that starts no decodable character (a sequence broken or cut by the end) is one error.
SniffScore SniffMultiByte(TextEncoding e, const uint8_t* p, size_t n)
{
    SniffScore s;
    for (size_t i = 0; i < n;) {
        // A cut character (length 0) is tried as one byte, which keeps the loop moving. E3 81 at
        // the end of UTF-8 input thus counts as two errors, one for each byte.
        const size_t len = std::max<size_t>(NextCharLength(e, p + i, n - i), 1);
        std::u16string ch;
        if (DecodeText(e, p + i, len, ch)) {
            // Single-byte characters add nothing, so plain ASCII is no evidence for either
            // encoding.
            if (len > 1)
                s.features += static_cast<UInt32>(len);
            i += len;
        } else {
            ++s.errors;
            // Only one byte is skipped after a failure, whatever length was tried, so a good
            // character right behind a bad byte is still found.
            ++i;
        }
    }
    return s;
}

// Errors stay 0 here, so Mac Roman competes on features alone. Plain ASCII scores 0 and 0 for all
// three sniffers, and the caller's order then decides.
SniffScore SniffMacRoman(const uint8_t* p, size_t n)
{
    SniffScore s;
    for (size_t i = 0; i < n; ++i) {
        // Symbols above 0x7F, such as the bullet, are dropped by testing the mapped Unicode
        // character for being a letter.
        if (p[i] < 0x80 || !u_isalpha(MacRomanToUnicode(p[i])))
            continue;
        if ((i > 0 && IsAsciiLetter(p[i - 1])) || (i + 1 < n && IsAsciiLetter(p[i + 1])))
            ++s.features;
    }
    return s;
}

}  // namespace

namespace toolbox_intl {

// Shift-JIS is scored by the Mac Japanese rules. In the default case the length is capped to fit
// the 32-bit count; empty input gives 0 errors there too, and so ties with the others.
SniffScore SniffEncoding(TextEncoding encoding, const uint8_t* bytes, size_t length)
{
    switch (encoding) {
    case kTextEncodingUTF8: return SniffMultiByte(encoding, bytes, length);
    case kTextEncodingMacJapanese:
    case kTextEncodingShiftJIS: return SniffMultiByte(kTextEncodingMacJapanese, bytes, length);
    case kTextEncodingMacRoman: return SniffMacRoman(bytes, length);
    default: return SniffScore{static_cast<UInt32>(std::min<size_t>(length, UINT32_MAX)), 0};
    }
}

}  // namespace toolbox_intl

OSStatus TECCountAvailableSniffers(UInt32* numberOfEncodings)
{
    if (numberOfEncodings == nullptr)
        return paramErr;
    *numberOfEncodings = static_cast<UInt32>(std::size(kSniffers));
    return noErr;
}

OSStatus TECGetAvailableSniffers(TextEncoding* availableSniffers, UInt32 maxAvailableSniffers,
                                 UInt32* actualAvailableSniffers)
{
    if (availableSniffers == nullptr && maxAvailableSniffers > 0)
        return paramErr;
    // The count returned is the number copied, not the number that exist;
    // TECCountAvailableSniffers gives the latter.
    const UInt32 n = std::min<UInt32>(maxAvailableSniffers, static_cast<UInt32>(std::size(kSniffers)));
    std::copy(kSniffers, kSniffers + n, availableSniffers);
    if (actualAvailableSniffers)
        *actualAvailableSniffers = n;
    return noErr;
}

OSStatus TECCreateSniffer(TECSnifferObjectRef* sniffer, const TextEncoding* encodings, UInt32 numberOfEncodings)
{
    // A null array is accepted with a count of 0 and makes an empty list. The caller owns the new
    // object until TECDisposeSniffer.
    if (sniffer == nullptr || (encodings == nullptr && numberOfEncodings > 0))
        return paramErr;
    *sniffer = new OpaqueTECSnifferObjectRef{std::vector<TextEncoding>(encodings, encodings + numberOfEncodings)};
    return noErr;
}

OSStatus TECSniffTextEncoding(TECSnifferObjectRef sniffer, const UInt8* inputBuffer, UInt32 inputLength,
                              TextEncoding* encodings, UInt32 numEncodings, UInt32* maxErrors, UInt32 maxErrorCount,
                              UInt32* maxFeatures, UInt32 maxFeatureCount)
{
    if (sniffer == nullptr || encodings == nullptr || (inputBuffer == nullptr && inputLength > 0))
        return paramErr;
    std::vector<SniffScore> scores(numEncodings);
    for (UInt32 i = 0; i < numEncodings; ++i)
        scores[i] = SniffEncoding(encodings[i], inputBuffer, inputLength);
    // Indices are sorted instead of the encodings, so each score stays with its encoding, and the
    // stable sort keeps the given order on ties. For "caf" followed by C3 A9, UTF-8 has 2 features
    // while Mac Japanese and Mac Roman have none; none has errors, so UTF-8 comes first.
    std::vector<UInt32> order(numEncodings);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](UInt32 a, UInt32 b) {
        if (scores[a].errors != scores[b].errors)
            return scores[a].errors < scores[b].errors;
        return scores[a].features > scores[b].features;
    });
    // The result overwrites the caller's array in place, so the original order has to be read from
    // a copy.
    const std::vector<TextEncoding> given(encodings, encodings + numEncodings);
    for (UInt32 i = 0; i < numEncodings; ++i) {
        encodings[i] = given[order[i]];
        if (maxErrors != nullptr && i < maxErrorCount)
            maxErrors[i] = scores[order[i]].errors;
        if (maxFeatures != nullptr && i < maxFeatureCount)
            maxFeatures[i] = scores[order[i]].features;
    }
    return noErr;
}

// No context is kept between sniffing calls, so there is nothing to reset.
OSStatus TECClearSnifferContextInfo(TECSnifferObjectRef sniffer) { return sniffer != nullptr ? noErr : paramErr; }

OSStatus TECDisposeSniffer(TECSnifferObjectRef sniffer)
{
    if (sniffer == nullptr)
        return paramErr;
    delete sniffer;
    return noErr;
}

OSStatus TECCreateConverter(TECObjectRef* converter, TextEncoding inputEncoding, TextEncoding outputEncoding)
{
    if (converter == nullptr)
        return paramErr;
    *converter = nullptr;
    // The result is already null at this point, so a refused pair of encodings leaves no stale
    // reference with the caller.
    if (!IsEncodingSupported(inputEncoding) || !IsEncodingSupported(outputEncoding))
        return kTextUnsupportedEncodingErr;
    *converter = new OpaqueTECObjectRef{inputEncoding, outputEncoding, {}};
    return noErr;
}

OSStatus TECConvertText(TECObjectRef converter, const UInt8* inputBuffer, UInt32 inputLength,
                        UInt32* actualInputLength, UInt8* outputBuffer, UInt32 outputBufferLength,
                        UInt32* actualOutputLength)
{
    // Both counts are zeroed before the arguments are checked, so they are defined even when
    // paramErr comes back.
    if (actualInputLength)
        *actualInputLength = 0;
    if (actualOutputLength)
        *actualOutputLength = 0;
    if (converter == nullptr || (inputBuffer == nullptr && inputLength > 0) || (outputBuffer == nullptr && outputBufferLength > 0))
        return paramErr;
    // The bytes kept from the last call go in front of the new ones, so a character split between
    // two chunks is decoded whole.
    std::string data = converter->pending;
    const size_t carried = data.size();
    data.append(reinterpret_cast<const char*>(inputBuffer), inputLength);
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    size_t in = 0;
    size_t out = 0;
    OSStatus result = noErr;
    while (in < data.size()) {
        const size_t len = NextCharLength(converter->from, p + in, data.size() - in);
        if (len == 0)
            break;   // cut off: kept for the next call
        std::u16string ch;
        std::string bytes;
        if (!DecodeText(converter->from, p + in, len, ch)) {
            result = kTextMalformedInputErr;
            break;
        }
        if (!EncodeText(converter->to, ch, bytes)) {
            result = kTextUndefinedElementErr;
            break;
        }
        // Room is checked for the whole character before anything is written. When it does not
        // fit, neither position moves, so the output never ends in part of a character.
        if (out + bytes.size() > outputBufferLength) {
            result = kTECOutputBufferFullStatus;
            break;
        }
        std::memcpy(outputBuffer + out, bytes.data(), bytes.size());
        out += bytes.size();
        in += len;
    }
    size_t consumed = in;
    // UTF-8 input 41 C3 writes "A", keeps C3 and reports 2 bytes read. If A9 comes next, the
    // joined C3 A9 is decoded, and 1 byte is reported.
    if (result == noErr) {
        converter->pending = data.substr(in);   // the cut character, counted as read
        consumed = data.size();
    } else
        converter->pending.clear();
    // Carried bytes were already counted by the call that received them, so they are taken off
    // here.
    if (actualInputLength)
        *actualInputLength = static_cast<UInt32>(consumed > carried ? consumed - carried : 0);
    if (actualOutputLength)
        *actualOutputLength = static_cast<UInt32>(out);
    return result;
}

// Writes no text, since a converter holds nothing but undecoded bytes. Pending is cleared even
// when the result is an error, so the converter can start on a new text.
OSStatus TECFlushText(TECObjectRef converter, UInt8*, UInt32, UInt32* actualOutputLength)
{
    if (actualOutputLength)
        *actualOutputLength = 0;
    if (converter == nullptr)
        return paramErr;
    const bool cut = !converter->pending.empty();
    converter->pending.clear();
    return cut ? kTextMalformedInputErr : OSStatus{noErr};
}

// Drops a half-read character without reporting it, unlike TECFlushText.
OSStatus TECClearConverterContextInfo(TECObjectRef converter)
{
    if (converter == nullptr)
        return paramErr;
    converter->pending.clear();
    return noErr;
}

OSStatus TECDisposeConverter(TECObjectRef converter)
{
    if (converter == nullptr)
        return paramErr;
    delete converter;
    return noErr;
}

OSStatus GetTextAndEncodingFromCFString(CFStringRef inString, UInt8* outText, UInt32 inTextMaxLength,
                                        UInt32* outTextLength, TextEncoding* outEncoding)
{
    if (CFGetTypeID(inString) != CFStringGetTypeID() || (outText == nullptr && inTextMaxLength > 0))
        return paramErr;
    const std::u16string text = CFStringToUTF16(inString);
    // Each try encodes the whole string, so one character that Mac Roman lacks sends all of the
    // text to Mac Japanese. A result too long for the buffer ends the search instead of trying the
    // next encoding.
    for (TextEncoding e : {kTextEncodingMacRoman, kTextEncodingMacJapanese}) {
        std::string bytes;
        if (!EncodeText(e, text, bytes))
            continue;
        if (bytes.size() > inTextMaxLength)
            return kTECOutputBufferFullStatus;
        std::memcpy(outText, bytes.data(), bytes.size());
        if (outTextLength)
            *outTextLength = static_cast<UInt32>(bytes.size());
        if (outEncoding)
            *outEncoding = e;
        return noErr;
    }
    return kTextUnsupportedEncodingErr;
}
