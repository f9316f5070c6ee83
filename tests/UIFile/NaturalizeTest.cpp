/*
 * Plants 80-bit extended reals in byte buffers, converts them in place to 8-byte doubles (flag 1)
 * or back (flag 0), and checks both the values and the bytes around them. The tests climb from a
 * single field, through fixed structures and counted or tagged records, to whole library items and
 * file sections. NaturalizeData works only while a process-wide index is set up and locked, so the
 * order is set up, lock, convert, unlock, clean up. The library and section tests only set the
 * index up and leave the locking to the entry points.
 */
#include "UI_Sources/UIFile/Naturalize.h"

#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/Alerts.h"
#include "toolbox/Types.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The index set up and locked for one test, as the section entry points hold it.
class Naturalized : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set-up comes first because a lock without an index answers 0. ASSERT stops a test here,
        // before its conversions could fail for want of the index.
        ASSERT_EQ(Naturalization(true), 1);
        ASSERT_EQ(LockNaturalization(true), 1);
    }
    void TearDown() override
    {
        // Undone in reverse order. The index outlives the fixture object, so a lock or user left
        // behind would make the next test's lock answer 0 or its "no index" checks fail.
        LockNaturalization(false);
        Naturalization(false);
    }
};

void PutExtended(uint8_t* at, double value)
{
    // Exactly 10 bytes are copied, so a neighbouring field or fill byte is never touched. A byte
    // copy also lets a field sit at any offset, such as 2 or 14 in the tick list.
    const QVIO::PdFloat x = QVIO_dtox80(&value);
    std::memcpy(at, x.bytes, 10);
}

double DoubleAt(const uint8_t* at)
{
    // A converted real lies in the first 8 bytes of its 10-byte field. It is copied out because
    // those fields are often not aligned for a double.
    double d;
    std::memcpy(&d, at, sizeof d);
    return d;
}

TEST(NaturalizeField, ConversionIsExactAndKeepsNaNAndTheInfinities)
{
    // Edge cases for exactness: 0.1 has no finite binary form, -0.0 differs from 0.0 in its sign
    // bit alone, and denorm_min is the smallest positive double.
    const double values[] = {0.1, 1e-301, 2.5e-3, 123456789.01234567, -0.0, 1e308,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::denorm_min()};
    for (double value : values) {
        uint8_t field[10];
        PutExtended(field, value);
        field[8] ^= 0;   // the field's last two bytes stay as they were
        const uint8_t top[2] = {field[8], field[9]};
        ASSERT_EQ(NaturalizeDouble(field, 1), 1);
        // Bytes are compared, not values, since == would accept 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(field, &value, 8), 0) << value;
        EXPECT_EQ(field[8], top[0]);
        EXPECT_EQ(field[9], top[1]);
        // The field now holds a double, so it goes back to extended before flag 1 is applied
        // again. A loss in either direction would show in the last comparison.
        ASSERT_EQ(NaturalizeDouble(field, 0), 1);
        ASSERT_EQ(NaturalizeDouble(field, 1), 1);
        EXPECT_EQ(std::memcmp(field, &value, 8), 0) << "there and back: " << value;
    }
    uint8_t field[10];
    PutExtended(field, std::numeric_limits<double>::quiet_NaN());
    NaturalizeDouble(field, 1);
    // Only being a NaN is asked for, not particular payload bits, and == could not be used because
    // a NaN is unequal to itself.
    EXPECT_TRUE(std::isnan(DoubleAt(field)));
}

TEST(NaturalizeField, AnAxisRecordConvertsItsNineFieldsAndNothingElse)
{
    // Each byte starts as its own offset, so a write outside the nine fields leaves a visible
    // difference.
    uint8_t record[166];
    for (int i = 0; i < 166; ++i)
        record[i] = uint8_t(i);
    // Offsets of the 10-byte fields. Some adjoin (38, 48, 58) and some leave gaps (68 and 69
    // before 70); the last one, at 156, ends exactly at the record's 166 bytes.
    const int fields[] = {38, 48, 58, 70, 96, 106, 120, 146, 156};
    for (int k = 0; k < 9; ++k)
        PutExtended(record + fields[k], 0.1 * (k + 1));
    uint8_t before[166];
    std::memcpy(before, record, sizeof record);
    NaturalizeAxisFormat(record, 1);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(DoubleAt(record + fields[k]), 0.1 * (k + 1)) << fields[k];
    NaturalizeAxisFormat(record, 0);
    EXPECT_EQ(std::memcmp(record, before, sizeof record), 0);
}

TEST(NaturalizePrefs, OnlyRecordsOfVersion22AndLaterConvert)
{
    for (int16_t version : {int16_t(21), int16_t(22)}) {
        // The version is the record's first 16-bit word. The rest is a non-zero pattern, so that a
        // conversion changes some bytes.
        std::vector<uint8_t> record(1814, 0xA5);
        std::memcpy(record.data(), &version, 2);
        const std::vector<uint8_t> before = record;
        NaturalizePreferences(record.data(), 0);
        // One check serves both versions: 21 must leave the record equal to its copy, 22 must not.
        EXPECT_EQ(record == before, version == 21) << version;
    }
}

TEST(NaturalizeIndex, ConversionsNeedTheIndexLockedAndUsersAreCounted)
{
    uint8_t record[60] = {};
    // Without an index the size is -1, which keeps that case apart from the 0 given below for an
    // id that is not listed.
    EXPECT_EQ(NaturalDataSize(-101), -1);
    EXPECT_EQ(NaturalizeData(record, 60, -101, 1), 0) << "no index";
    EXPECT_EQ(Naturalization(false), 0) << "a clean-up without a set-up";
    ASSERT_EQ(Naturalization(true), 1);
    EXPECT_EQ(NaturalizeData(record, 60, -101, 1), 0) << "not locked";
    // A second user: the one clean-up that follows must leave the index in place, as the
    // successful lock after it shows.
    ASSERT_EQ(Naturalization(true), 1);
    EXPECT_EQ(Naturalization(false), 1);
    ASSERT_EQ(LockNaturalization(true), 1);
    // Unlike users, locks are not counted: a second lock is refused, and a single unlock is
    // enough.
    EXPECT_EQ(LockNaturalization(true), 0);
    EXPECT_EQ(NaturalDataSize(-101), 60);
    EXPECT_EQ(NaturalDataSize(-1), 10);
    EXPECT_EQ(NaturalDataSize(-142), 0);
    // A positive id is answered as a size in itself, while negative ids are looked up.
    EXPECT_EQ(NaturalDataSize(7), 7);
    EXPECT_EQ(NaturalizeData(record, 60, -101, 1), 1);
    ASSERT_EQ(LockNaturalization(false), 1);
    ASSERT_EQ(Naturalization(false), 1);
    EXPECT_EQ(LockNaturalization(true), 0) << "the index went with the last user";
}

TEST_F(Naturalized, EveryListedStructuresMembersFillItsSize)
{
    // A walk succeeds at its end mark only when its members reach the length it was given.
    std::vector<uint8_t> zeros(1220, 0);
    int listed = 0;
    for (int16_t id = -101; id >= -141; --id) {
        const int32_t size = NaturalDataSize(id);
        // Ids in the range that have no structure answer 0 and are passed over.
        if (size == 0)
            continue;
        ++listed;
        EXPECT_EQ(NaturalizeStructure(zeros.data(), size, id, 1), 1) << id;
    }
    // Without this floor the test would pass even if each id were skipped.
    EXPECT_GE(listed, 15);
}

TEST_F(Naturalized, IdentityEntriesAndMatrixMapsConvertTheirReals)
{
    // A function identity entry (92 bytes, its real at 18), two of them, and a matrix map (reals at 32, 42);
    // the bytes around each real stay.
    struct Case {
        int16_t id;
        int32_t length;
        std::vector<int32_t> reals;
    } const cases[] = {{-133, 92, {18}}, {-133, 184, {18, 92 + 18}}, {-118, 120, {32, 42}}};
    // The second case is two entries of 92 bytes, 184 in all, so its second real lies at 92 + 18 =
    // 110.
    for (const Case& c : cases) {
        std::vector<uint8_t> item(size_t(c.length), 0x5A);
        for (size_t k = 0; k < c.reals.size(); ++k)
            PutExtended(item.data() + c.reals[k], 1.25 + double(k));
        ASSERT_EQ(NaturalizeData(item.data(), c.length, c.id, 1), 1) << c.id;
        for (size_t k = 0; k < c.reals.size(); ++k)
            EXPECT_EQ(DoubleAt(item.data() + c.reals[k]), 1.25 + double(k)) << c.id << " " << k;
        EXPECT_EQ(item[size_t(c.reals[0] - 1)], 0x5A);
        EXPECT_EQ(item[size_t(c.length - 1)], 0x5A);
    }
    // 200 is 2 * 92 + 16, so 16 bytes would be left over after two entries.
    std::vector<uint8_t> odd(200, 0);
    EXPECT_EQ(NaturalizeData(odd.data(), 200, -133, 1), 0) << "more than one entry, not a whole number";
}

TEST_F(Naturalized, AChartDataItemOf120BytesIsTwoRecordsOfSixFields)
{
    uint8_t item[120];
    for (int k = 0; k < 12; ++k)
        PutExtended(item + 10 * k, k + 0.5);
    ASSERT_EQ(NaturalizeData(item, 120, -101, 1), 1);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(DoubleAt(item + 10 * k), k + 0.5);
    EXPECT_EQ(NaturalizeData(item, 110, -101, 1), 1) << "one record, the rest left";
    // 170 is two records of 60 and 50 over, whereas 110 above is one and 50 over. The array holds
    // only 120 bytes, so the refusal must come before a third record is touched.
    EXPECT_EQ(NaturalizeData(item, 170, -101, 1), 0) << "not a whole number of records";
}

TEST_F(Naturalized, CountedRecordsAreCheckedAgainstTheirLength)
{
    // A tick list: count, then 12-byte entries of a field and a 16-bit value.
    std::vector<uint8_t> ticks(2 + 24);
    const uint16_t two = 2;
    std::memcpy(ticks.data(), &two, 2);
    PutExtended(ticks.data() + 2, 1.25);
    PutExtended(ticks.data() + 14, -7.5);
    ASSERT_EQ(NaturalizeData(ticks.data(), 26, kNaturalTickList, 1), 1);
    EXPECT_EQ(DoubleAt(ticks.data() + 2), 1.25);
    EXPECT_EQ(DoubleAt(ticks.data() + 14), -7.5);
    // A count of 2 needs 2 + 2 * 12 = 26 bytes, so 25 is one too few.
    EXPECT_EQ(NaturalizeData(ticks.data(), 25, kNaturalTickList, 1), 0);
    // 60,000 entries would need 720,002 bytes. Read as a signed 16-bit number the count would be
    // -5,536, and that must not pass either.
    const uint16_t many = 60000;
    std::memcpy(ticks.data(), &many, 2);
    EXPECT_EQ(NaturalizeData(ticks.data(), 26, kNaturalTickList, 1), 0);

    const int16_t contours = 3;
    uint8_t contour[8] = {};
    std::memcpy(contour, &contours, 2);
    EXPECT_EQ(NaturalizeData(contour, 8, kNaturalContourTable, 1), 1);
    EXPECT_EQ(NaturalizeData(contour, 7, kNaturalContourTable, 1), 0);
    // The array has 8 bytes, not 300, so the length alone must decide the refusal.
    EXPECT_EQ(NaturalizeData(contour, 300, kNaturalCurveParams, 1), 0) << "curve parameters are 2,858 bytes";
}

TEST_F(Naturalized, FormulaStreamsConvertTheirConstantsAndStayInsideTheirBytes)
{
    // head 0xFFFF, a constant (class 5, sub-code 1) of 10 bytes, a reference (class 7) of 4, the end (class 0).
    std::vector<uint8_t> stream = {0xFF, 0xFF, 1, 5, 10, 0};
    // The constant's 10 bytes start at 6, after the 2-byte head and the sub-code, class and length
    // word.
    stream.resize(stream.size() + 10);
    PutExtended(stream.data() + 6, 0.1);
    const uint8_t tail[] = {0, 7, 4, 0, 1, 2, 3, 4, 0, 0};
    stream.insert(stream.end(), std::begin(tail), std::end(tail));
    ASSERT_EQ(NaturalizeData(stream.data(), int32_t(stream.size()), kNaturalFormula, 1), 1);
    EXPECT_EQ(DoubleAt(stream.data() + 6), 0.1);

    // A length word reaching past the stream fails it.
    std::vector<uint8_t> overrun = {0xFF, 0xFF, 1, 5, 200, 0, 1, 2};
    EXPECT_EQ(NaturalizeData(overrun.data(), int32_t(overrun.size()), kNaturalFormula, 1), 0);
}

TEST_F(Naturalized, PackedTextsBeforeVersion3AreLeftAlone)
{
    std::vector<uint8_t> text(200, 0x3C);
    text[0] = 2;
    const std::vector<uint8_t> before = text;
    // Success here means there was nothing to do, so callers need not treat an old text as a
    // failure.
    EXPECT_EQ(NaturalizeData(text.data(), 200, kNaturalPackedText, 1), 1);
    EXPECT_EQ(text, before);
}

// A BX list (first id 1) whose items are one-cell blocks holding a number.
std::vector<uint8_t> ChartDataList(const std::vector<int16_t>& ids, double value)
{
    constexpr int kCell = 42;   // H 4, header 18, one table entry, 2 reserved bytes, a 14-byte record
    // The table has a slot for each id up to the last one given, so ids must be non-empty and
    // ascending. Slots of ids not given stay 0.
    const int slots = ids.back();
    std::vector<uint8_t> list(16 + 4 * slots, 0);
    std::vector<uint8_t> cell(kCell, 0);
    // The block's offsets count from byte 4, after the leading value: the data begin at 4 + 22 =
    // 26 and end at 4 + 38 = 42. The table entry counts from the data, so the record starts at 26
    // + 2 = 28 and its real at 32.
    const int32_t h = 4, dataOffset = 22, usedEnd = 22 + 2 + 14, entry = 2;
    const int16_t zero = 0, mark = -1;
    std::memcpy(&cell[0], &h, 4);
    std::memcpy(&cell[4], &zero, 2);
    std::memcpy(&cell[6], &zero, 2);
    std::memcpy(&cell[8], &mark, 2);
    std::memcpy(&cell[10], &dataOffset, 4);
    std::memcpy(&cell[14], &usedEnd, 4);
    std::memcpy(&cell[22], &entry, 4);
    cell[28 + 3] = 0x40;   // a number record
    PutExtended(&cell[32], value);
    for (int16_t id : ids) {
        const int32_t offset = int32_t(list.size());
        std::memcpy(&list[16 + 4 * (id - 1)], &offset, 4);
        list.insert(list.end(), cell.begin(), cell.end());
    }
    // Written last because it carries the finished list's length.
    ListHeaderRec header{int32_t(list.size()), kListKindBX, 0, 2, uint16_t(slots), 1, 0};
    std::memcpy(list.data(), &header, sizeof header);
    return list;
}

TEST(NaturalizeLibrary, ChartDataConvertsItsCellBlocksUntilAnIdAbove10000)
{
    std::vector<uint8_t> bytes = ChartDataList({1, 2, 10001}, 3.75);
    Handle item = NewHandle(Size(bytes.size()));
    std::memcpy(*item, bytes.data(), bytes.size());
    ASSERT_EQ(Naturalization(true), 1);
    EXPECT_EQ(NaturalizeLibraryType(FOUR_CHAR_CODE("CHDA"), item, 1), 1);
    // The header (16), 10,001 table slots of 4 bytes and the two cell blocks before it: byte
    // 40,104.
    const int32_t third = 16 + 4 * 10001 + 2 * 42;
    EXPECT_EQ(DoubleAt(reinterpret_cast<uint8_t*>(*item) + 16 + 4 * 10001 + 32), 3.75);
    EXPECT_EQ(DoubleAt(reinterpret_cast<uint8_t*>(*item) + 16 + 4 * 10001 + 42 + 32), 3.75);
    EXPECT_EQ(std::memcmp(*item + third, bytes.data() + third, 42), 0) << "the third item is not reached";
    EXPECT_EQ(NaturalizeLibraryType(FOUR_CHAR_CODE("OBJT"), item, 1), 1);
    EXPECT_EQ(NaturalizeLibraryType(FOUR_CHAR_CODE("ZZZZ"), item, 1), 0);
    // The call just before failed, so this shows the index is released on that path as well.
    EXPECT_EQ(LockNaturalization(true), 1) << "the entry point unlocked the index";
    LockNaturalization(false);
    Naturalization(false);
    DisposeHandle(item);
}

TEST(NaturalizeSections, DamagedSectionsFailWithTheirErrorShown)
{
    ASSERT_GE(OpenApplicationResFile(), 0);   // the alert texts
    ASSERT_EQ(Naturalization(true), 1);
    // A cell block whose table reaches past its bytes, and a list whose item offset lies past its end.
    std::vector<uint8_t> cells = ChartDataList({1}, 1.0);
    // Drops the list's 16-byte header and single 4-byte slot, leaving the bare 42-byte cell block.
    std::vector<uint8_t> block(cells.begin() + 20, cells.end());
    const int16_t rows = 3000;
    std::memcpy(&block[4], &rows, 2);
    Handle h = NewHandle(Size(block.size()));
    std::memcpy(*h, block.data(), block.size());
    const std::string before = LastUnshownAlertText();
    gWriteUnshownAlerts = false;
    const int16_t windows = ShowNoWindows;
    ShowNoWindows = 1;
    EXPECT_EQ(NaturalizeFileSection(2, h, 0, 1), 0);
    EXPECT_EQ(NaturalizeFileHandle(2, h, 0, 0), nullptr);
    // Both failed calls must leave the caller's handle byte for byte as it was.
    EXPECT_EQ(std::memcmp(*h, block.data(), block.size()), 0);

    std::vector<uint8_t> list = ChartDataList({1}, 1.0);
    // The whole list is 16 + 4 + 42 = 62 bytes, so offset 5000 is far outside it.
    const int32_t past = 5000;
    std::memcpy(&list[16], &past, 4);
    SetHandleSize(h, Size(list.size()));
    // The handle is dereferenced only after the resize, which may move its block.
    std::memcpy(*h, list.data(), list.size());
    EXPECT_EQ(NaturalizeFileSection(5, h, 0, 1), 0);
    gWriteUnshownAlerts = true;
    ShowNoWindows = windows;
    EXPECT_FALSE(LastUnshownAlertText().empty());
    EXPECT_NE(LastUnshownAlertText().find("older format could not be converted"), std::string::npos);

    // Sections without reals pass through untouched, and element data of bulleted text (49) too.
    EXPECT_EQ(NaturalizeFileHandle(3, h, 0, 0), h);
    EXPECT_EQ(NaturalizeFileSection(10, h, 49, 1), 1);
    EXPECT_EQ(std::memcmp(*h, list.data(), list.size()), 0);
    Naturalization(false);
    DisposeHandle(h);
}

TEST(NaturalizeSections, ABitmapRecordConvertsItsTwoResolutions)
{
    ASSERT_EQ(Naturalization(true), 1);
    Handle h = NewHandleClear(130);
    PutExtended(reinterpret_cast<uint8_t*>(*h) + 16, 72.0);
    PutExtended(reinterpret_cast<uint8_t*>(*h) + 26, 144.0);
    Handle copy = NaturalizeFileHandle(10, h, 15, 1);
    ASSERT_NE(copy, nullptr);
    // A converted section comes back in a new handle, while one without reals came back as the
    // same handle in the test above. Here both must be disposed of; there a second disposal would
    // free the same handle twice.
    ASSERT_NE(copy, h);
    EXPECT_EQ(DoubleAt(reinterpret_cast<uint8_t*>(*copy) + 16), 72.0);
    EXPECT_EQ(DoubleAt(reinterpret_cast<uint8_t*>(*copy) + 26), 144.0);
    Naturalization(false);
    DisposeHandle(copy);
    DisposeHandle(h);
}

}  // namespace
