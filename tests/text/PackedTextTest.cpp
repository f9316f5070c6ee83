// PackedTextTest.cpp - the packed form of a text record: the stored bytes of version 3, the round trip, the
// older versions and the earlier build's packing read, the utility record lent to unpacking, the rotation
// part, the formats scanned in place, and damaged packings refused.
#include "text/PackedFormats.h"
#include "text/TextEngine.h"

#include "framework/Utilities.h"
#include "text/BulletText.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/TextRecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test_support::MakeTextRecord;
using test_support::TextOf;

Bytes BytesOf(Handle h)
{
    return Bytes(reinterpret_cast<const uint8_t*>(*h), reinterpret_cast<const uint8_t*>(*h) + GetHandleSize(h));
}

Handle HandleOf(const Bytes& b)
{
    Handle h = NewHandle(Size(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

template <typename T>
void Put(Bytes& b, size_t at, T v)
{
    std::memcpy(b.data() + at, &v, sizeof v);
}

template <typename T>
T Get(const Bytes& b, size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// The test font at 12 points: each character 6 points (1536), lines of 12 points raised to the default ruler's
// 16 points, ascent 9 points.
FmtRecord TestFormat()
{
    FmtRecord f{};
    f.font = UseFixedAdvanceTestFont();
    f.size = 12;
    f.color = 1;
    f.shadow[0] = 1;
    return f;
}

// A styled record: "Hello world" with "llo" bold, two tab stops, a selection, alignment and a rotation record.
TXHandle StyledRecord()
{
    const FmtRecord f = TestFormat();
    TXHandle t = MakeTextRecord("Hello world", LargeRectRec{256, 512, 20480, 30720}, 0, &f);
    RuleRecord ruler = TXDefaultRuler();
    ruler.tabCount = 2;
    ruler.leftMargin = 512;
    std::string bytes(reinterpret_cast<const char*>(&ruler), sizeof ruler);
    const TabRecord tabs[2] = {{4608, 1, 0}, {9216, 3, 0}};
    bytes.append(reinterpret_cast<const char*>(tabs), sizeof tabs);
    EXPECT_EQ(TXSetRuler(t, bytes.data(), int32_t(bytes.size())), noErr);
    TXSetSelect(t, 2, 5);
    FmtRecord bold{};
    TXModFormat(t, &bold, kTXModBold);
    TXSetSelect(t, 6, 6);
    (**t).flags |= kTXFlagAlignRight;
    (**t).hRotation = NewHandleClear(sizeof(TxRotationInfo));
    TxRotationInfo turned{};
    turned.angle = 45;
    turned.sine = turned.cosine = 0.7071067811865476;
    std::memcpy(*(**t).hRotation, &turned, sizeof turned);
    return t;
}

Bytes Packed(TXHandle t)
{
    Handle packed = TXPack(t);
    EXPECT_TRUE(packed);
    const Bytes b = packed ? BytesOf(packed) : Bytes();
    DeleteHandle(packed);
    return b;
}

Bytes HandleBytes(Handle h)
{
    return h ? BytesOf(h) : Bytes();
}

void ExpectSameRecord(TXHandle a, TXHandle b)
{
    const TXRec& x = **a;
    const TXRec& y = **b;
    EXPECT_EQ(TextOf(a), TextOf(b));
    EXPECT_EQ(x.flags, y.flags);
    EXPECT_EQ(std::memcmp(&x.frameRect, &y.frameRect, 32), 0) << "rectangles";
    EXPECT_EQ(x.selStart, y.selStart);
    EXPECT_EQ(x.selEnd, y.selEnd);
    EXPECT_EQ(x.lineCount, y.lineCount);
    EXPECT_EQ(x.formatCount, y.formatCount);
    EXPECT_EQ(HandleBytes(x.hFormats), HandleBytes(y.hFormats)) << "runs";
    EXPECT_EQ(HandleBytes(x.hLines), HandleBytes(y.hLines)) << "lines";
    EXPECT_EQ(HandleBytes(x.hRuler), HandleBytes(y.hRuler)) << "ruler";
    EXPECT_EQ(HandleBytes(x.hRotation), HandleBytes(y.hRotation)) << "rotation";
}

}  // namespace

// The header and the parts where the layout table puts them: a one-run text "Hi" in the test font.
TEST(PackedText, VersionThreeBytesFollowTheLayout)
{
    const FmtRecord f = TestFormat();
    TXHandle t = MakeTextRecord("Hi", LargeRectRec{0, 0, 4096, 25600}, 0, &f);
    ASSERT_TRUE(t);
    const Bytes b = Packed(t);
    TXDispose(t);
    ASSERT_EQ(b.size(), 128u + 22 + 48 + 28 + 3);
    Bytes want(b.size(), 0);
    want[0] = 3;
    Put<int32_t>(want, 2, 4096);    // one line of 16 points
    Put<int32_t>(want, 6, 22);
    Put<int32_t>(want, 10, 48);
    Put<int32_t>(want, 14, 28);
    Put<int32_t>(want, 18, 0);
    Put<int32_t>(want, 22, 3);
    Put<uint16_t>(want, 26 + 4, kTXFlagEraseAtOnce);
    Put<LargeRectRec>(want, 26 + 8, LargeRectRec{0, 0, 4096, 25600});
    Put<LargeRectRec>(want, 26 + 24, LargeRectRec{0, 0, 4096, 25600});
    Put<int32_t>(want, 26 + 70, 3);
    Put<int16_t>(want, 26 + 78, 1);
    Put<int16_t>(want, 26 + 84, 2);
    Put<int32_t>(want, 128 + 16, 4096);   // the ruler's minimum line height
    FmtRecord run = f;
    Put<FmtRecord>(want, 150, run);
    run.start = 3;
    Put<FmtRecord>(want, 150 + 24, run);
    Put<LnRecord>(want, 198, LnRecord{0, 2304, 4096, 0, 0});
    Put<LnRecord>(want, 212, LnRecord{3, 0, 0, 0, 0});
    std::memcpy(want.data() + 226, "Hi ", 3);
    EXPECT_EQ(b, want);
}

TEST(PackedText, PackUnpackPackGivesTheSameBytesAndRecord)
{
    TXHandle t = StyledRecord();
    ASSERT_TRUE(t);
    ASSERT_EQ((**t).formatCount, 4) << "the bold run splits the text in three";
    const Bytes once = Packed(t);
    Handle packed = HandleOf(once);
    TXHandle back = TXUnpack(DocWindow(7), packed);
    ASSERT_TRUE(back);
    EXPECT_EQ((**back).window, DocWindow(7)) << "the window is the unpacker's";
    ExpectSameRecord(t, back);
    EXPECT_EQ(Packed(back), once);

    // Without a rotation record the part is empty and the unpacked record has no handle for it.
    DisposeHandle((**t).hRotation);
    (**t).hRotation = Handle();
    const Bytes flat = Packed(t);
    EXPECT_EQ(Get<int32_t>(flat, 18), 0);
    EXPECT_EQ(flat.size(), once.size() - sizeof(TxRotationInfo));
    Handle flatHandle = HandleOf(flat);
    TXHandle unturned = TXUnpack(0, flatHandle);
    ASSERT_TRUE(unturned);
    EXPECT_FALSE((**unturned).hRotation);
    TxRotationInfo got{};
    EXPECT_FALSE(TXGetPackedRotation(flatHandle, &got));
    EXPECT_TRUE(TXGetPackedRotation(packed, &got));
    EXPECT_EQ(got.angle, 45);
    for (TXHandle h : {t, back, unturned})
        TXDispose(h);
    DisposeHandle(packed);
    DisposeHandle(flatHandle);
}

TEST(PackedText, TheRotationPartIsReplacedAndRemovedInPlace)
{
    TXHandle t = StyledRecord();
    DisposeHandle((**t).hRotation);
    (**t).hRotation = Handle();
    Handle packed = TXPack(t);
    const Bytes before = BytesOf(packed);
    TxRotationInfo turned{};
    turned.angle = 90;
    ASSERT_EQ(TXSetPackedRotation(packed, &turned), noErr);
    TxRotationInfo got{};
    ASSERT_TRUE(TXGetPackedRotation(packed, &got));
    EXPECT_EQ(got.angle, 90);
    TXHandle back = TXUnpack(0, packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(TextOf(back), "Hello world") << "the text after the part moved with it";
    ASSERT_EQ(TXSetPackedRotation(packed, nullptr), noErr);
    EXPECT_EQ(BytesOf(packed), before);
    TXDispose(back);
    TXDispose(t);
    DisposeHandle(packed);
}

namespace {

// The packing of the text in version v (0 to 2): a 120-byte header, 98 bytes of the record, the ruler (its head
// of 14 bytes before version 2), the runs (16 bytes in version 0), the lines and the text.
Bytes OlderPacking(TXHandle t, uint8_t v)
{
    const Bytes three = Packed(t);
    const int32_t ruler = Get<int32_t>(three, 6), formats = Get<int32_t>(three, 10), lines = Get<int32_t>(three, 14),
                  rotation = Get<int32_t>(three, 18), text = Get<int32_t>(three, 22);
    Bytes rulerBytes(three.begin() + 128, three.begin() + 128 + ruler);
    if (v <= 1)   // no spaceAfter and minLineHeight: the tab count and stops follow the right margin
        rulerBytes.erase(rulerBytes.begin() + 12, rulerBytes.begin() + 20);
    Bytes runs;
    const int16_t count = Get<int16_t>(three, 26 + 84);
    for (int16_t i = 0; i < count; ++i) {
        const auto at = three.begin() + 128 + ruler + 24 * i;
        runs.insert(runs.end(), at, at + (v == 0 ? 16 : 24));
    }
    Bytes out(120, 0);
    out[0] = v;
    Put<int32_t>(out, 2, Get<int32_t>(three, 2));
    Put<int32_t>(out, 6, int32_t(rulerBytes.size()));
    Put<int32_t>(out, 10, int32_t(runs.size()));
    Put<int32_t>(out, 14, lines);
    Put<int32_t>(out, 18, text);
    std::memcpy(out.data() + 22, three.data() + 26, 98);
    out.insert(out.end(), rulerBytes.begin(), rulerBytes.end());
    out.insert(out.end(), runs.begin(), runs.end());
    const auto linesAt = three.begin() + 128 + ruler + formats;
    out.insert(out.end(), linesAt, linesAt + lines);
    const auto textAt = linesAt + lines + rotation;
    out.insert(out.end(), textAt, textAt + text);
    return out;
}

}  // namespace

TEST(PackedText, OlderVersionsAreUpgradedAsTheyAreRead)
{
    TXHandle t = StyledRecord();
    for (uint8_t v : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(v));
        Handle older = HandleOf(OlderPacking(t, v));
        TXHandle back = TXUnpack(0, older);
        ASSERT_TRUE(back);
        EXPECT_FALSE((**back).hRotation) << "no rotation part before version 3";
        EXPECT_EQ(TextOf(back), "Hello world");
        EXPECT_EQ(HandleBytes((**back).hLines), HandleBytes((**t).hLines));
        EXPECT_EQ(HandleBytes((**back).hRuler), HandleBytes((**t).hRuler))
            << "versions 0 and 1 get spaceAfter 0 and minLineHeight 4096, the stops unchanged";
        for (int16_t i = 0; i < (**t).formatCount; ++i) {
            FmtRecord want = TXFormatAt(t, i);
            if (v == 0) {
                const uint8_t noShadow[8] = {1, 0, 0, 0, 0, 0, 0, 0};
                std::memcpy(want.shadow, noShadow, 8);
            }
            const FmtRecord got = TXFormatAt(back, i);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "run " << i;
        }
        TextElement scanned;
        ASSERT_EQ(TXScanPackedFormats(older, &scanned), 1);
        EXPECT_EQ(scanned.alignment, 4) << "right-aligned";
        EXPECT_EQ(scanned.size, 12);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&scanned)[16], 1) << "the shadow's colour";
        TXDispose(back);
        DisposeHandle(older);
    }
    Bytes four = Packed(t);
    four[0] = 4;
    Handle h = HandleOf(four);
    EXPECT_FALSE(TXUnpack(0, h)) << "version 4 is the file library's, never unpacked";
    DisposeHandle(h);
    TXDispose(t);
}

TEST(PackedText, TheFormatScanReadsTheFirstRunAndTheAlignment)
{
    TXHandle t = StyledRecord();
    (**t).flags = uint16_t(((**t).flags & ~kTXFlagAlignMask) | kTXFlagJustify);
    Handle packed = TXPack(t);
    TextElement a{};
    a.numberFormat = 0x5555;
    ASSERT_EQ(TXScanPackedFormats(packed, &a), 1);
    EXPECT_EQ(a.font, UseFixedAdvanceTestFont());
    EXPECT_EQ(a.alignment, 128);
    EXPECT_EQ(a.style, 0) << "the first run is plain";
    EXPECT_EQ(a.numberFormat, 0) << "everything else cleared";
    EXPECT_EQ(TXScanPackedFormats(Handle(), &a), 0);
    DisposeHandle(packed);
    TXDispose(t);
}

TEST(PackedText, TheUtilityRecordIsLentToOneUnpackAtATime)
{
    TXHandle t = StyledRecord();
    Handle packed = TXPack(t);
    StaticTXIsOK = 1;
    TXHandle first = TXUnpack(0, packed);
    EXPECT_EQ(first, StaticTX);
    TXHandle second = TXUnpack(0, packed);
    ASSERT_TRUE(second);
    EXPECT_NE(second, StaticTX) << "the utility record is in use: a record of its own";
    const Handle text = (**StaticTX).hText;
    TXDispose(first);
    EXPECT_TRUE(IsValidHdl(text)) << "disposing the utility record keeps its handles";
    TXHandle third = TXUnpack(0, packed);
    EXPECT_EQ(third, StaticTX);
    EXPECT_EQ((**third).hText, text) << "and the next unpack reuses them";
    ExpectSameRecord(t, third);
    StaticTXIsOK = 0;
    TXDispose(third);
    TXDispose(second);
    TXDispose(t);
    DisposeHandle(packed);
}

// Packed texts come from documents, libraries and the clipboard: everything they say is checked first.
TEST(PackedText, DamagedPackingsUnpackToNull)
{
    TXHandle t = StyledRecord();
    const Bytes good = Packed(t);
    TXDispose(t);
    const int32_t ruler = Get<int32_t>(good, 6), formats = Get<int32_t>(good, 10);
    const size_t runsAt = 128 + size_t(ruler), linesAt = runsAt + size_t(formats);
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        int width;   // bytes written: 1, 2 or 4
    };
    const Case cases[] = {
        {"parts past the handle", 22, 4000, 4},
        {"a negative part size", 6, -22, 4},
        {"a format part of another count", 26 + 84, 5, 2},
        {"a line part of another count", 26 + 78, 9, 2},
        {"a text size other than the text length", 26 + 70, 11, 4},
        {"a text not ended by its closing space", good.size() - 1, 'x', 1},
        {"more tab stops than the ruler holds", 128 + 20, 3, 2},
        {"a rotation part not of 108 bytes", 18, 50, 4},
        {"a first run not at 0", runsAt, 1, 4},
        {"run starts going back", runsAt + 48, 1, 4},
        {"a run past the text", runsAt + 24, 400, 4},
        {"a line past the text", linesAt + 14, 400, 4},
        {"a selection outside the text", 26 + 44, 99, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        if (c.width == 1)
            bad[c.at] = uint8_t(c.value);
        else if (c.width == 2)
            Put<int16_t>(bad, c.at, int16_t(c.value));
        else
            Put<int32_t>(bad, c.at, c.value);
        Handle h = HandleOf(bad);
        EXPECT_FALSE(TXUnpack(0, h));
        DisposeHandle(h);
    }
    Handle cut = HandleOf(Bytes(good.begin(), good.end() - 1));
    EXPECT_FALSE(TXUnpack(0, cut)) << "a handle shorter than its parts";
    EXPECT_FALSE(TXUnpack(0, Handle()));
    DisposeHandle(cut);
}

namespace {

// The earlier build's packing: a header (16-bit version 3, record size at 4, frame-block size at 8), a
// 40-byte record (flags at 4, the text's rectangle at 8, its view at 24), the text and ruler lengths, the text
// (closing space included) and the ruler, then the frame block.
Bytes EarlierPacking(uint16_t flags, const std::string& text, const std::string& ruler, const Bytes& frame = {})
{
    const int32_t record = 40 + 8 + int32_t(text.size() + ruler.size());
    Bytes b(128 + size_t(record), 0);
    Put<int16_t>(b, 0, 3);
    Put<int32_t>(b, 4, record);
    Put<int32_t>(b, 8, int32_t(frame.size()));
    Put<uint16_t>(b, 128 + 4, flags);
    Put<LargeRectRec>(b, 128 + 8, LargeRectRec{0, 1024, 5120, 51200});
    Put<LargeRectRec>(b, 128 + 24, LargeRectRec{0, 0, 5120, 51200});
    Put<int32_t>(b, 128 + 40, int32_t(text.size()));
    Put<int32_t>(b, 128 + 44, int32_t(ruler.size()));
    std::memcpy(b.data() + 128 + 48, text.data(), text.size());
    std::memcpy(b.data() + 128 + 48 + text.size(), ruler.data(), ruler.size());
    b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

}  // namespace

// What documents saved before this engine hold (outline items, bullet texts): their text whole, their ruler and
// bullet levels, the frame block as the rotation record, laid out again in the default format.
TEST(PackedText, TheEarlierPackingIsReadWithItsTextWhole)
{
    RuleRecord head = TXDefaultRuler();
    head.leftMargin = 1234;
    const std::string plainRuler(reinterpret_cast<const char*>(&head), sizeof head);
    Bytes frame(sizeof(TxRotationInfo), 0);
    Put<int16_t>(frame, 16, 30);
    Handle item = HandleOf(EarlierPacking(kTXFlagSetUp, "An outline item ", plainRuler, frame));
    TXHandle text = TXUnpack(0, item);
    ASSERT_TRUE(text);
    EXPECT_EQ(TextOf(text), "An outline item");
    EXPECT_EQ(TXRulerOf(text).leftMargin, 1234);
    EXPECT_EQ((**text).destRect.left, 1024);
    EXPECT_EQ((**text).frameRect.left, 0);
    EXPECT_GE((**text).lineCount, 1) << "laid out again";
    EXPECT_EQ((**text).formatCount, 2);
    EXPECT_EQ(TXFormatAt(text, 0).font, DefaultFmt.font);
    TxRotationInfo turned{};
    EXPECT_TRUE(TXGetPackedRotation(item, &turned));
    EXPECT_EQ(turned.angle, 30);
    ASSERT_TRUE((**text).hRotation);
    EXPECT_EQ(Get<int16_t>(HandleBytes((**text).hRotation), 16), 30);
    TextElement scanned;
    EXPECT_EQ(TXScanPackedFormats(item, &scanned), 1);
    EXPECT_EQ(scanned.font, DefaultFmt.font);

    // A bullet text: its paragraphs keep their levels and get a run each.
    uint8_t block[kBulletDefaultBlockSize + 2 * sizeof(BulletParaRec)];
    MakeBulletDefaults(block);
    block[0] = 3;
    BulletParaRec paragraphs[3] = {{0, {}}, {2, {}}, {1, {}}};
    std::memcpy(block + sizeof(BulletBlockHead), paragraphs, sizeof paragraphs);
    const std::string bulletRuler = plainRuler + std::string(reinterpret_cast<const char*>(block), sizeof block);
    Handle bullets = HandleOf(EarlierPacking(kTXFlagSetUp | kTXFlagBullet, "One\rTwo\rThree ", bulletRuler));
    TXHandle b = TXUnpack(0, bullets);
    ASSERT_TRUE(b);
    EXPECT_EQ(TextOf(b), "One\rTwo\rThree");
    BulletBlockHead gotHead;
    BulletParaRec got[255];
    ASSERT_TRUE(GetBulletBlock(b, &gotHead, got));
    EXPECT_EQ(gotHead.count, 3);
    EXPECT_EQ(got[1].level, 2);
    EXPECT_EQ((**b).formatCount, 4) << "a run for each paragraph and the closing run";
    EXPECT_EQ(TXFormatAt(b, 1).start, 4);
    EXPECT_EQ(TXFormatAt(b, 1).size, 10) << "level 2's text size";
    // Packed again it is in the present form, and the same.
    Handle again = TXPack(b);
    EXPECT_TRUE(TXIsCurrentPacking(again));
    TXHandle twice = TXUnpack(0, again);
    ASSERT_TRUE(twice);
    ExpectSameRecord(b, twice);

    // A bullet ruler's tab count (bullet text keeps no stops: its block follows the head) is read as 0, so that
    // the text packs again in the present form and layout reads no stops out of the bullet block.
    RuleRecord tabbed = head;
    tabbed.tabCount = 64;
    const std::string tabbedRuler = std::string(reinterpret_cast<const char*>(&tabbed), sizeof tabbed)
                                    + std::string(reinterpret_cast<const char*>(block), sizeof block) + std::string(20, 0);
    Handle tabbedItem = HandleOf(EarlierPacking(kTXFlagSetUp | kTXFlagBullet, "One\tTwo\rThree ", tabbedRuler));
    TXHandle tabbedText = TXUnpack(0, tabbedItem);
    ASSERT_TRUE(tabbedText);
    EXPECT_EQ(TXRulerOf(tabbedText).tabCount, 0);
    Handle tabbedAgain = TXPack(tabbedText);
    EXPECT_TRUE(TXIsCurrentPacking(tabbedAgain));
    Bytes current = BytesOf(tabbedAgain);
    Put<int16_t>(current, 128 + offsetof(RuleRecord, tabCount), 3);
    Handle currentTabbed = HandleOf(current);
    TXHandle fromCurrent = TXUnpack(0, currentTabbed);
    ASSERT_TRUE(fromCurrent);
    EXPECT_EQ(TXRulerOf(fromCurrent).tabCount, 0);
    for (TXHandle h : {tabbedText, fromCurrent})
        TXDispose(h);
    for (Handle h : {tabbedItem, tabbedAgain, currentTabbed})
        DisposeHandle(h);

    // The earlier form's own damage: a content past its record (with a frame block, which the rotation reader
    // then refuses too), a frame block of another size.
    Bytes past = EarlierPacking(0, "Text ", plainRuler, frame);
    Put<int32_t>(past, 128 + 40, 400);
    Bytes oddFrame = EarlierPacking(0, "Text ", plainRuler, Bytes(20, 0));
    for (const Bytes* damaged : {&past, &oddFrame}) {
        Handle h = HandleOf(*damaged);
        EXPECT_FALSE(TXUnpack(0, h));
        EXPECT_FALSE(TXGetPackedRotation(h, &turned));
        DisposeHandle(h);
    }
    for (TXHandle h : {text, b, twice})
        TXDispose(h);
    for (Handle h : {item, bullets, again})
        DisposeHandle(h);
}
