// StringArrayTest.cpp - the stored string forms: Pascal, C string, fixed and MFC, read and written.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/StringArrayClass.h"
#include "fileio/text/TextConverter.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// The length comes from the string itself, so no terminator is added; tests that expect a stored
// zero append it themselves with Cat.
Bytes B(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// The first argument is taken by value, so the caller's bytes stay as they were and calls can be
// nested to join a prefix, text and fill.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class StringArrayTest : public ::testing::Test {
protected:
    // Runs before each test. The converter is one shared instance, so this also undoes the
    // old-file conversion that another test in this fixture installs.
    void SetUp() override { InstallTextConversionForCommonFiles(); }

    // s written to a common-file stream, then a 16-bit 0x7777 marking where the field ends.
    static Bytes Write(const StringArrayClass& s, const VPRInfo& vpr = fileio_test::CommonVPR())
    {
        QVHandleStream out(fileio_test::CommonParams(kStreamUsageOutput), vpr);
        out << s << uint16_t{0x7777};
        Bytes bytes = fileio_test::HandleBytes(out.DetachDataHandle());
        // The two marker bytes come off again, so callers compare the field alone.
        bytes.resize(bytes.size() - 2);
        return bytes;
    }

    // Reads s from bytes followed by 0x7777, and checks the field was consumed exactly.
    static void Read(const Bytes& bytes, StringArrayClass& s, const VPRInfo& vpr = fileio_test::CommonVPR())
    {
        // Both marker bytes are 0x77, so the value reads as 0x7777 in either byte order and the
        // check does not depend on the stream's endianness.
        Bytes all = Cat(bytes, {0x77, 0x77});
        Handle h = QVIONewHandle(static_cast<int32_t>(all.size()));
        std::memcpy(*h, all.data(), all.size());
        QVHandleStream in(h, fileio_test::CommonParams(kStreamUsageInput), vpr);
        uint16_t after = 0;
        in >> s >> after;
        // A read that stops one byte early would combine a leftover field byte with one 0x77, and
        // one that goes too far would run past the marker. EXPECT lets the caller's own checks of
        // the text still run.
        EXPECT_EQ(after, 0x7777) << "the field was not consumed exactly";
    }

    static StringArrayClass WithText(const std::string& text)
    {
        StringArrayClass s;
        // With 510 or more bytes of text, strncpy writes no terminator, so the end of the longest
        // text depends on what the fresh object already holds after it.
        std::strncpy(s.GetString(), text.c_str(), 510);
        // The copy went in through a raw pointer, which the object cannot notice, so this call has
        // to follow it.
        s.ResetInputStringBytes();
        return s;
    }
};

}  // namespace

TEST_F(StringArrayTest, CommonFileStringsAreZeroTerminatedAndRoundTripUpToTheFullCapacity)
{
    std::string longest;
    // 170 characters of 3 bytes give 510, exactly the limit WithText copies.
    for (int i = 0; i < 170; ++i)
        longest += "\xE3\x81\x82";   // 510 bytes of UTF-8
    for (const std::string& text : {std::string(), std::string("Sales"), longest}) {
        StringArrayClass s = WithText(text);
        s.SetOutputParamsForCommonFile();
        const Bytes bytes = Write(s);
        EXPECT_EQ(bytes, Cat(B(text), {0}));
        // The written count includes the terminator and the read count further down does not:
        // "Sales" gives 6 here and 5 there.
        EXPECT_EQ(s.GetBytesWritten(), static_cast<long>(text.size() + 1));

        StringArrayClass back;
        back.SetInputParamsForCommonFile();
        Read(bytes, back);
        EXPECT_EQ(std::string(back.GetString()), text);
        EXPECT_EQ(back.GetInputStringBytes(), static_cast<long>(text.size()));
    }
}

TEST_F(StringArrayTest, FixedFieldsAreConsumedWholeAndCutOnACharacter)
{
    // Pascal field of 256 bytes holding "abc".
    StringArrayClass pascal = WithText("abc");
    // 256 bytes are one length byte and up to 255 of text: here the 3, "abc" and 252 zeros of
    // fill.
    pascal.SetOutputParams(true, 256, 1, kStringTypePascal);
    const Bytes pascalBytes = Write(pascal);
    EXPECT_EQ(pascalBytes, Cat(Cat({3}, B("abc")), Bytes(252, 0)));
    StringArrayClass back;
    back.SetInputParams(256, 1, kStringTypePascal);
    Read(pascalBytes, back);
    EXPECT_STREQ(back.GetString(), "abc");

    // A stated length beyond its 10-byte field keeps the field's 9 characters.
    StringArrayClass overlong;
    overlong.SetInputParams(10, 1, kStringTypePascal);
    // Nine characters are what is left of 10 bytes after the length byte. Read also proves that
    // the stated 200 did not move the stream past the field.
    Read(Cat({200}, B("123456789")), overlong);
    EXPECT_STREQ(overlong.GetString(), "123456789");

    // C-string field of 128 bytes: 127 characters and the terminator; longer text is cut to 127, and a
    // two-byte character that would straddle the cut is left out whole.
    const std::string fill(127, 'x');
    struct Case {
        std::string text;
        std::string kept;
    };
    // The texts have 127, 130 and 128 bytes. In the last one a cut at 127 would keep only the
    // first byte of the two-byte character, so 126 bytes remain.
    for (const Case& c : {Case{fill, fill}, Case{fill + "yyy", fill},
                          Case{std::string(126, 'x') + "\xC3\xA9", std::string(126, 'x')}}) {
        StringArrayClass s = WithText(c.text);
        s.SetOutputParams(true, 128, 1, kStringTypeCString);
        const Bytes bytes = Write(s);
        // ASSERT stops here on a wrong size, because the next check builds a range from the front
        // of these bytes.
        ASSERT_EQ(bytes.size(), 128u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.kept.size())), B(c.kept));
        StringArrayClass in;
        in.SetInputParams(128, 1, kStringTypeCString);
        Read(bytes, in);
        // Comparing the whole string also shows that a zero follows the kept text in the field.
        EXPECT_EQ(std::string(in.GetString()), c.kept);
    }

    // A C-string field with no terminator keeps all but its last character.
    StringArrayClass unterminated;
    unterminated.SetInputParams(4, 1, kStringTypeCString);
    // The last of the 4 places is reserved for the terminator, so 'd' is consumed but not kept.
    Read(B("abcd"), unterminated);
    EXPECT_STREQ(unterminated.GetString(), "abc");

    // Fixed form: exactly the field.
    StringArrayClass fixed = WithText("ab");
    fixed.SetOutputParams(true, 6, 1, kStringTypeFixed);
    EXPECT_EQ(Write(fixed), Cat(B("ab"), {0, 0, 0, 0}));
    StringArrayClass fixedBack;
    fixedBack.SetInputParams(6, 1, kStringTypeFixed);
    Read(Cat(B("ab"), {0, 0, 0, 0}), fixedBack);
    EXPECT_STREQ(fixedBack.GetString(), "ab");
}

TEST_F(StringArrayTest, EvenPaddedCStringsCountTheirBytesWithoutThePad)
{
    StringArrayClass s = WithText("abcd");
    // A maximum of -2 asks for even padding: "abcd" and its zero make 5 bytes, so one pad byte
    // brings the field to 6.
    s.SetOutputParams(false, -2, 1, kStringTypeCString);
    const Bytes bytes = Write(s);
    EXPECT_EQ(bytes, Cat(B("abcd"), {0, 0}));
    EXPECT_EQ(s.GetBytesWritten(), 5);
    StringArrayClass back;
    back.SetInputParams(-2, 1, kStringTypeCString);
    // The marker check in Read shows that the pad is consumed on input, although the written count
    // leaves it out.
    Read(bytes, back);
    EXPECT_STREQ(back.GetString(), "abcd");
}

TEST_F(StringArrayTest, MFCPrefixesAreReadAndWrittenInEveryWidth)
{
    // 0xFF then 300 in 16 bits: 300 one-byte characters.
    StringArrayClass wide;
    wide.SetInputParams(-1, 1, kStringTypeMFC);
    // The 16-bit length is stored low byte first: 0x2C, 0x01 is 0x012C, or 300.
    Read(Cat({0xFF, 0x2C, 0x01}, Bytes(300, 'q')), wide);
    EXPECT_EQ(wide.GetInputCharBytes(), 1u);
    EXPECT_EQ(wide.GetInputStringBytes(), 300);
    EXPECT_EQ(std::string(wide.GetString()), std::string(300, 'q'));

    // Ten 2-byte characters: 0xFF, the 0xFFFE marker, 10, 20 bytes; 24 bytes written.
    const std::string twenty = "abcdefghijklmnopqrst";
    StringArrayClass unicode = WithText(twenty);
    unicode.SetOutputParams(false, -1, 2, kStringTypeMFC);
    const Bytes bytes = Write(unicode);
    // The length counts 2-byte units, so 20 bytes are stored as 10. The text bytes themselves are
    // not widened; with the 4 prefix bytes that makes 24.
    EXPECT_EQ(bytes, Cat({0xFF, 0xFE, 0xFF, 10}, B(twenty)));
    EXPECT_EQ(unicode.GetBytesWritten(), 24);
    StringArrayClass back;
    // One-byte characters are asked for on purpose: the marker in the data must override this and
    // leave a width of 2.
    back.SetInputParams(-1, 1, kStringTypeMFC);
    Read(bytes, back);
    EXPECT_EQ(back.GetInputCharBytes(), 2u);
    EXPECT_EQ(std::string(back.GetString()), twenty);

    // One-byte characters get the plain one-byte length.
    StringArrayClass narrow = WithText("abc");
    narrow.SetOutputParams(false, -1, 1, kStringTypeMFC);
    EXPECT_EQ(Write(narrow), Cat({3}, B("abc")));
}

TEST_F(StringArrayTest, LengthsThatOverrunTheStreamAreRefusedBeforeReading)
{
    struct Case {
        const char* name;
        EStringType type;
        long max;
        unsigned long charBytes;
        Bytes bytes;
    };
    // The first entry escapes through the 1-, 2- and 4-byte lengths to 0x7FFFFFFFFFFFFFFE, where
    // adding just 2 overflows a signed 64-bit value. The second claims 0x40 units, 128 bytes, with
    // two bytes present; the third claims 200 with one present.
    const Case cases[] = {
        {"MFC 64-bit length", kStringTypeMFC, -1, 1,
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"MFC 2-byte length", kStringTypeMFC, -1, 1, {0xFF, 0xFE, 0xFF, 0x40, 'a', 'b'}},
        {"unbounded Pascal", kStringTypePascal, -1, 1, {200, 'a'}},
        {"unterminated C string", kStringTypeCString, -1, 1, Bytes(600, 'z')},
    };
    for (const Case& c : cases) {
        // Read is not used here, since its marker would add bytes after the damaged field.
        Handle h = QVIONewHandle(static_cast<int32_t>(c.bytes.size()));
        std::memcpy(*h, c.bytes.data(), c.bytes.size());
        QVHandleStream in(h, fileio_test::CommonParams(kStreamUsageInput), fileio_test::CommonVPR());
        StringArrayClass s;
        s.SetInputParams(c.max, c.charBytes, c.type);
        try {
            in >> s;
            // ADD_FAILURE does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was read";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile) << c.name;
        }
    }
}

TEST_F(StringArrayTest, OldFileTextIsConvertedAndFieldSizesFollowTheStreamKind)
{
    InstallTextConversionForOldFiles();
    StringArrayClass s;
    s.SetInputParams(8, 1, kStringTypePascal);
    // The length byte counts stored bytes: 4 for two Shift-JIS characters, which become 6 bytes of
    // UTF-8. Three zeros fill the 8-byte field.
    Read({4, 0x82, 0xA0, 0x82, 0xA2, 0, 0, 0}, s, fileio_test::OldVPR(kPlatformMac));
    EXPECT_STREQ(s.GetString(), "\xE3\x81\x82\xE3\x81\x84");   // あい

    struct Case {
        VPRInfo vpr;
        long expected;
    };
    // The four sizes passed in are all different, so each result tells which one was chosen; -1 is
    // none of them and means no fixed size, as in the MFC calls above.
    const Case cases[] = {
        {VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory), 2},
        {VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory), 1},
        {VPRInfo(kVersion5, kPlatformWin, kRepresentationFile), 3},
        {VPRInfo(kVersion5, kPlatformMac, kRepresentationFile), 4},
        {VPRInfo(kVersion7, kPlatformMac, kRepresentationFile), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringArrayClass::CalculateIOBytesForFixedArray(1, 2, 3, 4, c.vpr), c.expected);
}

TEST_F(StringArrayTest, MemoryWidthFollowsThePlatform)
{
    StringArrayClass s = WithText("ab");
    s.SetOutputParams(true, 8, 1, kStringTypeCString);
    QVHandleStream mac(fileio_test::MemParams(), fileio_test::MemVPR());
    mac << s;
    EXPECT_EQ(s.GetOutputCharBytes(), 1u);
    EXPECT_EQ(fileio_test::HandleBytes(mac.DetachDataHandle()), Cat(B("ab"), Bytes(6, 0)));

    QVHandleStream win(fileio_test::MemParams(), VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory));
    // The same object is written again with no new parameters, so the width of 2 comes from this
    // stream and replaces the 1 that was asked for.
    win << s;
    EXPECT_EQ(s.GetOutputCharBytes(), 2u);
    // The field size is in bytes: it stays 8 at a width of 2, and 'a' and 'b' stay adjacent.
    EXPECT_EQ(fileio_test::HandleBytes(win.DetachDataHandle()), (Bytes{'a', 'b', 0, 0, 0, 0, 0, 0}));
}
