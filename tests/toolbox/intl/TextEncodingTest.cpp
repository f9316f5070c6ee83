// TextEncodingTest.cpp - codecs (Mac Roman, Mac Japanese, Shift-JIS, the Windows and DOS code pages, UTF-8),
// sniffers and converters.
#include "toolbox/intl/TextEncoding.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/intl/TextEncodingConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace toolbox_intl;

namespace {

// The values are taken as int so that bytes above 0x7F can stand in a brace list without a
// narrowing error; the cast keeps their low eight bits. Appending one byte at a time also lets a
// zero byte stay in the string.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The pointer looks into the string's own storage, so it holds only while that string lives
// unchanged. A temporary, as in U8(Bytes({0x81})), lasts to the end of the full expression, long
// enough for the call it is passed to.
const uint8_t* U8(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Japanese sample: kanji, hiragana, full-width punctuation, half-width katakana, ASCII, yen and backslash.
const std::u16string kJapanese = u"日本語のテキスト、ｶﾀｶﾅ ABC ¥100 \\ ①";

// Runs one whole sniffer life: count, list, create, sniff, dispose. The returned encodings are in
// the order the sniff left them, which the tests read as best match first, and errors and features
// go by the same index: errors[0] belongs to the encoding in slot 0.
std::vector<TextEncoding> Sniff(const std::string& bytes, std::vector<UInt32>* errors = nullptr,
                                std::vector<UInt32>* features = nullptr)
{
    UInt32 n = 0;
    EXPECT_EQ(TECCountAvailableSniffers(&n), noErr);
    // One count sizes all three arrays, so the error and feature arrays have room for as many
    // entries as there are encodings.
    std::vector<TextEncoding> encodings(n);
    std::vector<UInt32> errs(n), feats(n);
    UInt32 actual = 0;
    EXPECT_EQ(TECGetAvailableSniffers(encodings.data(), n, &actual), noErr);
    TECSnifferObjectRef sniffer = nullptr;
    EXPECT_EQ(TECCreateSniffer(&sniffer, encodings.data(), actual), noErr);
    // The array that named the encodings to try is passed again and is reordered in place, which
    // is why the function can return it as the ranking.
    EXPECT_EQ(TECSniffTextEncoding(sniffer, U8(bytes), static_cast<UInt32>(bytes.size()), encodings.data(), actual,
                                   errs.data(), n, feats.data(), n),
              noErr);
    EXPECT_EQ(TECDisposeSniffer(sniffer), noErr);
    // Both result pointers are optional; a test that only wants the winner passes neither.
    if (errors)
        *errors = errs;
    if (features)
        *features = feats;
    return encodings;
}

}  // namespace

TEST(TextEncoding, AllMacRomanBytesRoundTripThroughUTF16AndUTF8)
{
    std::string all;
    // Bytes go in by rising value, so after decoding the index into the text is the byte itself:
    // text[0xDB] is what byte 0xDB reads as.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::u16string text;
    ASSERT_TRUE(DecodeText(kTextEncodingMacRoman, U8(all), all.size(), text));
    // One UTF-16 unit for one byte. The indexed checks below depend on it, so a wrong size ends
    // the test here.
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text[0xDB], u'€');
    EXPECT_EQ(text[0xF0], u'\uF8FF');
    EXPECT_EQ(text[0xBD], u'Ω');
    EXPECT_EQ(text[0xCA], u'\u00A0');

    std::string back, utf8, back2;
    ASSERT_TRUE(EncodeText(kTextEncodingMacRoman, text, back));
    EXPECT_EQ(back, all);
    // The second trip goes through UTF-8. It shows that characters outside ordinary text, such as
    // the private-use U+F8FF of byte 0xF0, survive as three UTF-8 bytes and still find their Mac
    // Roman byte.
    ASSERT_TRUE(EncodeText(kTextEncodingUTF8, text, utf8));
    std::u16string fromUtf8;
    ASSERT_TRUE(DecodeText(kTextEncodingUTF8, U8(utf8), utf8.size(), fromUtf8));
    ASSERT_TRUE(EncodeText(kTextEncodingMacRoman, fromUtf8, back2));
    EXPECT_EQ(back2, all);
}

TEST(TextEncoding, AllWindowsLatin1BytesRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::u16string text;
    ASSERT_TRUE(DecodeText(kTextEncodingWindowsLatin1, U8(all), all.size(), text));
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text[0x80], u'€');
    EXPECT_EQ(text[0x81], u'\u0081');   // unassigned in the code page: the C1 control
    EXPECT_EQ(text[0x9F], u'Ÿ');
    EXPECT_EQ(text[0xE9], u'é');
    std::string back;
    ASSERT_TRUE(EncodeText(kTextEncodingWindowsLatin1, text, back));
    EXPECT_EQ(back, all);
    // A C1 control has a byte only where the code page leaves that byte unassigned. U+0081 went
    // out as 0x81 in the round trip above, but U+0080 must fail: written as 0x80 it would read
    // back as a euro sign.
    EXPECT_FALSE(EncodeText(kTextEncodingWindowsLatin1, u"\u0080", back));   // € has 0x80
    EXPECT_FALSE(EncodeText(kTextEncodingWindowsLatin1, u"Ω", back));
}

// One byte of each Windows and DOS code page against the code page's published table, read back to that byte.
TEST(TextEncoding, TheOneByteCodePagesReadAndWriteTheirCharacters)
{
    struct Case {
        UInt32 codePage;
        TextEncoding encoding;
        uint8_t byte;
        char16_t character;
    };
    // A new row needs a byte above 0x7F whose character tells its page from its neighbours; below
    // that the pages agree on ASCII and a mixed-up table would pass.
    constexpr Case kCases[] = {
        {437, kTextEncodingDOSLatinUS, 0x81, u'\u00FC'},            // ü
        {850, kTextEncodingDOSLatin1, 0x9B, u'\u00F8'},             // ø (437 has ¢ there)
        {1250, kTextEncodingWindowsLatin2, 0x8A, u'\u0160'},        // Š
        {1251, kTextEncodingWindowsCyrillic, 0xC6, u'\u0416'},      // Ж
        {1253, kTextEncodingWindowsGreek, 0xD9, u'\u03A9'},         // Ω
        {1254, kTextEncodingWindowsLatin5, 0xF0, u'\u011F'},        // ğ
        {1255, kTextEncodingWindowsHebrew, 0xF9, u'\u05E9'},        // ש
        {1256, kTextEncodingWindowsArabic, 0xE3, u'\u0645'},        // م
        {1257, kTextEncodingWindowsBalticRim, 0xE8, u'\u010D'},     // č
        {1258, kTextEncodingWindowsVietnamese, 0xD0, u'\u0110'},    // Đ
    };
    for (const Case& c : kCases) {
        // Names the code page in a failure message, since the checks in the loop are the same for
        // all rows.
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(CFStringConvertWindowsCodepageToEncoding(c.codePage), c.encoding);
        // The leading 'a' checks that ASCII passes through the same table and that the byte under
        // test is read in second place, not just at the start.
        const std::string bytes = Bytes({'a', c.byte});
        std::u16string text;
        ASSERT_TRUE(DecodeText(c.encoding, U8(bytes), bytes.size(), text));
        EXPECT_EQ(text, std::u16string(u"a") + c.character);
        std::string back;
        ASSERT_TRUE(EncodeText(c.encoding, text, back));
        EXPECT_EQ(back, bytes);
    }
    std::u16string text;
    ASSERT_TRUE(DecodeText(kTextEncodingWindowsLatin2, U8(Bytes({0x81})), 1, text));
    EXPECT_EQ(text, u"\u0081") << "a byte the code page leaves unassigned: its C1 control, as in 1252";
    std::string back;
    EXPECT_FALSE(EncodeText(kTextEncodingWindowsCyrillic, u"\u00E9", back)) << "é has no byte in 1251";
    EXPECT_EQ(CFStringConvertWindowsCodepageToEncoding(1252), kTextEncodingWindowsLatin1);
    // The lookup also takes Mac code pages: 10000 is Mac Roman. A number it does not know gives
    // the invalid id, not a default encoding.
    EXPECT_EQ(CFStringConvertWindowsCodepageToEncoding(10000), kTextEncodingMacRoman);
    EXPECT_EQ(CFStringConvertWindowsCodepageToEncoding(12345), kCFStringEncodingInvalidId);
}

TEST(TextEncoding, MacJapaneseSampleRoundTripsAndUsesMacSingleBytes)
{
    std::string bytes;
    // No substitute character is given, so success here means that the whole sample, ① included,
    // has a Mac Japanese form.
    ASSERT_TRUE(EncodeText(kTextEncodingMacJapanese, kJapanese, bytes));
    EXPECT_EQ(bytes.substr(0, 4), Bytes({0x93, 0xFA, 0x96, 0x7B}));   // 日本
    // Mac Japanese gives 0x5C to the yen sign and 0x80 to the backslash. The sample holds both
    // characters, so a table that merged them would lose one of them on the way back.
    EXPECT_NE(bytes.find('\x5C'), std::string::npos);                   // yen sign
    EXPECT_NE(bytes.find('\x80'), std::string::npos);                   // backslash
    EXPECT_NE(bytes.find('\xB6'), std::string::npos);                   // half-width ka
    std::u16string text;
    ASSERT_TRUE(DecodeText(kTextEncodingMacJapanese, U8(bytes), bytes.size(), text));
    EXPECT_EQ(text, kJapanese);

    std::string utf8;
    // Takes the decoded text through UTF-8 and back to Mac Japanese; the bytes must equal the
    // first encoding, so the detour may not change any character of the sample.
    ASSERT_TRUE(EncodeText(kTextEncodingUTF8, text, utf8));
    std::u16string again;
    std::string back;
    ASSERT_TRUE(DecodeText(kTextEncodingUTF8, U8(utf8), utf8.size(), again));
    ASSERT_TRUE(EncodeText(kTextEncodingMacJapanese, again, back));
    EXPECT_EQ(back, bytes);

    // Every single byte Mac Japanese defines decodes; those but U+2026 encode back to themselves.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        std::u16string ch;
        // A lead byte alone is half a character, so decoding must fail for 0x81 to 0x9F and 0xE0
        // to 0xFC and succeed for the rest. For example 0xB6 is a whole half-width ka, while 0x93
        // waits for a trail byte.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        ASSERT_EQ(DecodeText(kTextEncodingMacJapanese, U8(one), 1, ch), !lead) << b;
        std::string enc;
        // 0xFF is the byte that reads as U+2026, so it is checked for decoding only. Lead bytes
        // are skipped because they left nothing in ch to encode.
        if (!lead && b != 0xFF) {
            ASSERT_TRUE(EncodeText(kTextEncodingMacJapanese, ch, enc)) << b;
            EXPECT_EQ(enc, one) << b;
        }
    }
}

TEST(TextEncoding, ShiftJISKeepsAsciiBackslashAndRejectsMacBytes)
{
    std::u16string text;
    const std::string yen = "\x5C";
    // The same byte 0x5C is a yen sign in Mac Japanese and a backslash here, so the two encodings
    // cannot share their single-byte table.
    ASSERT_TRUE(DecodeText(kTextEncodingShiftJIS, U8(yen), 1, text));
    EXPECT_EQ(text, u"\\");
    // These five bytes are the single bytes Mac Japanese adds. Shift-JIS defines none of them, and
    // they lie outside its lead ranges too, so they are errors and not the start of a character.
    for (int b : {0x80, 0xA0, 0xFD, 0xFE, 0xFF}) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_FALSE(DecodeText(kTextEncodingShiftJIS, U8(one), 1, text)) << b;
    }
    std::string out;
    ASSERT_TRUE(EncodeText(kTextEncodingShiftJIS, u"表", out));
    EXPECT_EQ(out, Bytes({0x95, 0x5C}));   // trail byte 0x5C inside a double-byte character
    // The pair 0x95 0x5C must be taken as one character. A decoder that looked at 0x5C on its own
    // would give a yen sign here and a backslash in Shift-JIS.
    ASSERT_TRUE(DecodeText(kTextEncodingMacJapanese, U8(out), out.size(), text));
    EXPECT_EQ(text, u"表");
}

TEST(TextEncoding, InvalidBytesFailAndLeaveTheOutput)
{
    struct Case {
        TextEncoding encoding;
        std::string bytes;
    } cases[] = {
        {kTextEncodingShiftJIS, Bytes({0x81, 0x20})},         // bad trail byte
        {kTextEncodingMacJapanese, Bytes({0x41, 0x93})},      // lead byte cut off at the end
        {kTextEncodingUTF8, Bytes({0xC0, 0x80})},             // overlong
        {kTextEncodingUTF8, Bytes({0xED, 0xA0, 0x80})},       // surrogate
        {kTextEncodingUTF8, Bytes({0xE3, 0x81})},             // truncated
        {kTextEncodingUS_ASCII, Bytes({0x41, 0xC3})},
        {kTextEncodingUnicodeDefault, Bytes({0x41})},         // odd length
        {0x7777, Bytes({0x41})},                              // unknown encoding
    };
    for (const Case& c : cases) {
        // The text put in beforehand shows whether a failed call wrote anything. Two rows begin
        // with a good 0x41, so a decoder that appended to the output as it went would leave an "A"
        // behind before it met the bad byte.
        std::u16string out = u"keep";
        EXPECT_FALSE(DecodeText(c.encoding, U8(c.bytes), c.bytes.size(), out)) << c.encoding;
        EXPECT_EQ(out, u"keep");
    }
}

TEST(TextEncoding, EncodingComposesAndReportsLoss)
{
    std::string out;
    // Each e and its combining acute become é before the table lookup, as Mac Roman has no
    // combining accent: five UTF-16 units give the three bytes 0x8E, 't', 0x8E.
    ASSERT_TRUE(EncodeText(kTextEncodingMacRoman, u"e\u0301te\u0301", out));
    EXPECT_EQ(out, Bytes({0x8E, 't', 0x8E}));
    EXPECT_FALSE(EncodeText(kTextEncodingMacRoman, u"a日", out));
    // With a substitute given, a character the encoding lacks costs one substitute byte and the
    // call succeeds; without it, as in the line above, the call fails.
    ASSERT_TRUE(EncodeText(kTextEncodingMacRoman, u"a日b", out, '?'));
    EXPECT_EQ(out, "a?b");
    EXPECT_FALSE(EncodeText(kTextEncodingUS_ASCII, u"é", out));
    // An unpaired surrogate makes EncodeText fail, unlike AppendUTF8FromUTF16, which writes U+FFFD
    // for it.
    EXPECT_FALSE(EncodeText(kTextEncodingUTF8, std::u16string(1, u'\xD800'), out));
    ASSERT_TRUE(EncodeText(kTextEncodingUTF8, u"😀", out));
    EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

TEST(TextEncoding, SnifferTellsMacRomanFromMacJapaneseAndUTF8)
{
    std::string roman;
    for (int b = 0; b < 256; ++b)
        roman.push_back(static_cast<char>(b));
    std::vector<UInt32> errors, features;
    // Mac Roman defines all 256 byte values, so it alone reads this string without error. The
    // check on errors[1] makes sure the winner was not picked from a tie.
    EXPECT_EQ(Sniff(roman, &errors)[0], kTextEncodingMacRoman);
    EXPECT_EQ(errors[0], 0u);
    EXPECT_GT(errors[1], 0u);

    std::string japanese;
    ASSERT_TRUE(EncodeText(kTextEncodingMacJapanese, kJapanese, japanese));
    EXPECT_EQ(Sniff(japanese, &errors, &features)[0], kTextEncodingMacJapanese);
    EXPECT_EQ(errors[0], 0u);
    // Zero errors alone would not separate the encodings, as plain ASCII below shows; features
    // count the signs that speak for an encoding, and the sample has many.
    EXPECT_GT(features[0], 10u);

    // The last literal is split because a hex escape takes all hex digits that follow: written
    // together, the final e would be read as part of the escape \x8E.
    const std::string french = "Le caf\x8E et la cr\x8Fme br\x9Bl\x8E" "e";   // Mac Roman accents in words
    EXPECT_EQ(Sniff(french, &errors, &features)[0], kTextEncodingMacRoman);
    EXPECT_GT(features[0], 0u);

    std::string utf8;
    ASSERT_TRUE(EncodeText(kTextEncodingUTF8, kJapanese, utf8));
    EXPECT_EQ(Sniff(utf8)[0], kTextEncodingUTF8);

    // ASCII is valid in all the encodings tried and speaks for none, so errors and features are
    // zero throughout. The ranking then means nothing, and the result is ignored.
    Sniff("plain text", &errors, &features);
    EXPECT_EQ(errors, std::vector<UInt32>(errors.size(), 0));
    EXPECT_EQ(features, std::vector<UInt32>(features.size(), 0));
}

TEST(TextEncoding, ConverterCarriesCutCharactersAndStopsWhenFull)
{
    std::string input;
    // The three characters take two bytes each, six in all: 日 is bytes 0 and 1, 本 is 2 and 3, 語 is
    // 4 and 5.
    ASSERT_TRUE(EncodeText(kTextEncodingMacJapanese, u"日本語", input));
    TECObjectRef tec = nullptr;
    ASSERT_EQ(TECCreateConverter(&tec, kTextEncodingMacJapanese, kTextEncodingUTF8), noErr);
    UInt8 out[32];
    UInt32 read = 0, written = 0;
    // First call ends inside 本: the lead byte is kept for the next call.
    ASSERT_EQ(TECConvertText(tec, U8(input), 3, &read, out, sizeof out, &written), noErr);
    // The lead byte that was kept counts as read though it has produced no output. The caller
    // therefore goes on at offset 3; passing it again would double it.
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), written), "日");
    ASSERT_EQ(TECConvertText(tec, U8(input) + 3, 3, &read, out, sizeof out, &written), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), written), "本語");
    // Nothing is pending after a whole character, so the flush succeeds, and the converter can
    // start on a new text.
    EXPECT_EQ(TECFlushText(tec, out, sizeof out, &written), noErr);

    // Output room for one character only.
    EXPECT_EQ(TECConvertText(tec, U8(input), 6, &read, out, 4, &written), kTECOutputBufferFullStatus);
    // Four bytes hold 日 (three in UTF-8) but not a second character. The converter stops before
    // taking 本, so read points at the first byte to pass again once there is room.
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(written, 3u);
    // A cut character left at the end is malformed when flushed.
    TECConvertText(tec, U8(input), 1, &read, out, sizeof out, &written);
    // The single lead byte was accepted by the call above; only the flush can tell that no trail
    // byte is coming.
    EXPECT_EQ(TECFlushText(tec, out, sizeof out, &written), kTextMalformedInputErr);
    EXPECT_EQ(TECDisposeConverter(tec), noErr);

    ASSERT_EQ(TECCreateConverter(&tec, kTextEncodingUTF8, kTextEncodingMacRoman), noErr);
    const std::string text = "ab日";
    EXPECT_EQ(TECConvertText(tec, U8(text), static_cast<UInt32>(text.size()), &read, out, sizeof out, &written),
              kTextUndefinedElementErr);
    // On an unmappable character the counts cover what was done before it: a and b are read and
    // written, and 日 is left as the next input.
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(written, 2u);
    TECDisposeConverter(tec);
    EXPECT_EQ(TECCreateConverter(&tec, 0x7777, kTextEncodingUTF8), kTextUnsupportedEncodingErr);
}

TEST(TextEncoding, ScriptInfoAndEncodingFields)
{
    // 99 is none of the values expected below, so a passing check shows that the call stored its
    // result.
    TextEncoding e = 99;
    EXPECT_EQ(UpgradeScriptInfoToTextEncoding(1, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &e), noErr);
    EXPECT_EQ(e, kTextEncodingMacJapanese);
    EXPECT_EQ(UpgradeScriptInfoToTextEncoding(5, 0, 0, nullptr, &e), paramErr);
    // The refused script leaves the output alone: it still holds the answer of the first call.
    EXPECT_EQ(e, kTextEncodingMacJapanese);
    ScriptCode script = -1;
    // The language and region pointers may be null when only the script is wanted.
    EXPECT_EQ(RevertTextEncodingToScriptInfo(kTextEncodingShiftJIS, &script, nullptr, nullptr), noErr);
    EXPECT_EQ(script, 1);
    EXPECT_EQ(RevertTextEncodingToScriptInfo(kTextEncodingUS_ASCII, &script, nullptr, nullptr), noErr);
    EXPECT_EQ(script, 0);
    EXPECT_EQ(RevertTextEncodingToScriptInfo(0x7777, &script, nullptr, nullptr), paramErr);
    // UTF-8 is the Unicode base with a format packed into the same number. Building it from its
    // fields and reading the fields back must agree, and its base is that of Unicode, 0x0100.
    EXPECT_EQ(CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format), kTextEncodingUTF8);
    EXPECT_EQ(GetTextEncodingFormat(kTextEncodingUTF8), static_cast<UInt32>(kUnicodeUTF8Format));
    EXPECT_EQ(GetTextEncodingBase(kTextEncodingUTF8), 0x0100u);
}

TEST(TextEncoding, TextAndEncodingOfAString)
{
    UInt8 buf[16];
    UInt32 length = 0;
    TextEncoding e = 99;
    ASSERT_EQ(GetTextAndEncodingFromCFString(CFSTR("plain"), buf, sizeof buf, &length, &e), noErr);
    EXPECT_EQ(e, kTextEncodingMacRoman);
    EXPECT_EQ(length, 5u);
    ASSERT_EQ(GetTextAndEncodingFromCFString(CFSTR("café"), buf, sizeof buf, &length, &e), noErr);
    EXPECT_EQ(e, kTextEncodingMacRoman);
    // The three ASCII letters take one byte each, so é is at index 3, in its Mac Roman form.
    EXPECT_EQ(buf[3], 0x8E);
    ASSERT_EQ(GetTextAndEncodingFromCFString(CFSTR("日本"), buf, sizeof buf, &length, &e), noErr);
    // Mac Roman has no kanji, so the whole string goes to the next encoding that can hold it;
    // plain and accented Latin text above stayed with Mac Roman.
    EXPECT_EQ(e, kTextEncodingMacJapanese);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), length), Bytes({0x93, 0xFA, 0x96, 0x7B}));
    // The string is not split into runs: é and 日 have no single encoding in common among those
    // tried, so the call fails.
    EXPECT_EQ(GetTextAndEncodingFromCFString(CFSTR("é日"), buf, sizeof buf, &length, &e), kTextUnsupportedEncodingErr);
    EXPECT_EQ(GetTextAndEncodingFromCFString(CFSTR("日本語"), buf, 4, &length, &e), kTECOutputBufferFullStatus);
    // The 4 comes from the 日本 call. It has outlasted two failed calls, the second of which needed
    // six bytes and had room for four.
    EXPECT_EQ(length, 4u);   // unchanged
}
