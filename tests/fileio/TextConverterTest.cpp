// TextConverterTest.cpp - file text to the library form (UTF-8), the converters and the sniffers.
#include "fileio/text/TextConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace QVIO;

namespace {

// "あ" in Shift-JIS and in UTF-8.
const std::string kHiraganaA_SJIS = "\x82\xA0";
const std::string kHiraganaA_UTF8 = "\xE3\x81\x82";

std::string ConvertInPlace(std::string text, long maxBytes, unsigned long* flag = nullptr)
{
    const long bytes = static_cast<long>(text.size());
    // The result is written over the source and can be longer: "caf\x8E" grows from 4 bytes to 5.
    // The buffer therefore needs room for the larger of the source and the limit. A negative limit
    // is raised to 0 first, as the cast would turn it into a huge size.
    text.resize(std::max<size_t>(text.size(), static_cast<size_t>(std::max(0L, maxBytes))));
    // A nonzero start shows up a converter that leaves the count alone: the whole buffer would
    // come back where an empty text is expected.
    unsigned long result = 12345;
    unsigned long localFlag = 0;
    TextConverter::Instance().ConvertFileFormatToFileLibFormat(text.data(), bytes, result, localFlag, maxBytes);
    if (flag)
        *flag = localFlag;
    // The reported count alone sets the length; the bytes of the buffer beyond it are ignored.
    return text.substr(0, result);
}

}  // namespace

TEST(TextConverterTest, OldFileTextBecomesUTF8WhicheverEncodingItIsIn)
{
    InstallTextConversionForOldFiles();
    EXPECT_EQ(ConvertInPlace("Plain", 510), "Plain");
    EXPECT_EQ(ConvertInPlace("caf\x8E", 510), "caf\xC3\xA9");   // Mac Roman é
    unsigned long flag = 0;
    // Four stored bytes become six in the same buffer, so the converter must not overwrite source
    // it has yet to read.
    EXPECT_EQ(ConvertInPlace(kHiraganaA_SJIS + kHiraganaA_SJIS, 510, &flag), kHiraganaA_UTF8 + kHiraganaA_UTF8);
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(ConvertInPlace("", 510), "");
}

TEST(TextConverterTest, ALongLibraryFormIsCutAfterTheLastWholeCharacterThatFits)
{
    InstallTextConversionForOldFiles();
    // 510 stored bytes: 'a', 254 two-byte characters, 'b'. As UTF-8 that needs 764 bytes; 510 keeps 'a'
    // and 169 three-byte characters (508 bytes): a 170th would end at 511.
    std::string stored = "a";
    for (int i = 0; i < 254; ++i)
        stored += kHiraganaA_SJIS;
    stored += "b";
    ASSERT_EQ(stored.size(), 510u);
    std::string expected = "a";
    for (int i = 0; i < 169; ++i)
        expected += kHiraganaA_UTF8;
    EXPECT_EQ(ConvertInPlace(stored, 510), expected);

    // A longer limit takes the heap path and keeps the whole text.
    std::string whole = "a";
    for (int i = 0; i < 254; ++i)
        whole += kHiraganaA_UTF8;
    // The full form is 1 + 254 * 3 + 1 = 764 bytes, which fits in 1000.
    EXPECT_EQ(ConvertInPlace(stored, 1000), whole + "b");
    EXPECT_EQ(ConvertInPlace(stored, 0), "");
    // A negative limit gives no text, just as zero does.
    EXPECT_EQ(ConvertInPlace(stored, -5), "");
}

TEST(TextConverterTest, CommonFileTextMustBeUTF8AndInstallingReplacesTheCallbacks)
{
    InstallTextConversionForOldFiles();
    // The same two bytes are converted before and after the switch, so the different results prove
    // that the callbacks were replaced.
    EXPECT_EQ(ConvertInPlace(kHiraganaA_SJIS, 510), kHiraganaA_UTF8);
    InstallTextConversionForCommonFiles();
    EXPECT_EQ(ConvertInPlace(kHiraganaA_SJIS, 510), "");   // not UTF-8: no text
    EXPECT_EQ(ConvertInPlace(kHiraganaA_UTF8 + "x", 510), kHiraganaA_UTF8 + "x");
    InstallTextConversionForCommonFiles();   // installing again changes nothing
    // The bytes 0xFF and 0xFE never occur in UTF-8, so an empty result shows the strict check is
    // still in force after the second install.
    EXPECT_EQ(ConvertInPlace("\xFF\xFE", 510), "");
}

TEST(TextConverterTest, MemoryTextPassesThroughTheWriteAndInternalCallbacks)
{
    // There is no fixture here, so each test that converts installs its own callbacks and does not
    // depend on test order.
    InstallTextConversionForCommonFiles();
    std::string source = "Sales " + kHiraganaA_UTF8;
    char out[16] = {};
    unsigned long produced = 99;
    TextConverter::Instance().InternalToFileLib(source.data(), source.size(), out, sizeof out, &produced);
    EXPECT_EQ(std::string(out, produced), source);
    // Capacity cuts on a character.
    TextConverter::Instance().InternalToUTF8(source.data(), source.size(), out, 8, &produced);
    // "Sales " takes 6 of the 8 bytes, and the 2 left cannot hold the 3-byte character.
    EXPECT_EQ(std::string(out, produced), "Sales ");
    TextConverter::Instance().FileLibToInternal(source.data(), source.size(), out, sizeof out, &produced);
    EXPECT_EQ(std::string(out, produced), source);
    TextConverter::Instance().InternalToUTF8(source.data(), 0, out, sizeof out, &produced);
    // The count was 9 after the call before, so an empty source must set it to 0 and not leave it.
    EXPECT_EQ(produced, 0u);

    unsigned long required = 0, second = 0;
    TextConverter::Instance().RequiredBufferBytesForTextConversion(source.data(), source.size(), &required, &second);
    // Both forms are UTF-8 here, so the text needs no more room than it already takes.
    EXPECT_EQ(required, source.size());
    EXPECT_EQ(second, 1u);
}

TEST(TextConverterTest, SniffingTellsShiftJISFromMacRoman)
{
    struct Case {
        std::string text;
        uint32_t expected;
    };
    // In "caf\x8E" the last byte could begin a Shift-JIS pair, but nothing follows it. One
    // complete pair before plain ASCII is enough for the last case.
    const Case cases[] = {
        {"", 0},
        {"Quarterly totals", 0},
        {"caf\x8E", 0},
        {"\x93\xFA\x96\x7B\x8C\xEA", 0x0A01},   // 日本語
        {kHiraganaA_SJIS + "abc", 0x0A01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MacRomanOrShiftJIS(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size()),
                  c.expected)
            << c.text;

    const std::string japanese = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD";
    // Starting at 9 makes the check below fail if the call never sets it.
    unsigned char confident = 9;
    unsigned long features = 0;
    const uint32_t best = SniffTextForBestNonMacRomanEncoding(
        reinterpret_cast<const unsigned char*>(japanese.data()), japanese.size(), &confident, &features);
    // This sniffer answers 1 where MacRomanOrShiftJIS answers 0x0A01, so the two results cannot be
    // compared directly.
    EXPECT_EQ(best, 1u);   // Mac Japanese, the Macintosh form of Shift-JIS
    EXPECT_LE(confident, 1);
}
