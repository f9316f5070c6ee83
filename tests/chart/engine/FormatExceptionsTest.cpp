// FormatExceptionsTest.cpp - by-value entries from the axis-5 tick list, per-point exceptions with their
// label offsets as format reads apply them, and the 3-D options comparison; damaged records from documents
// stay inside their items.
#include "chart/engine/FormatExceptions.h"

#include "core/SparseList.h"
#include "tests/chart/engine/ExceptionFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using test_support::ExceptionChart;

constexpr int16_t kColumn = 2;
constexpr int16_t kContour = 68;            // range entries, fill changes only
constexpr int16_t kByValueGraphic = 122;    // value entries
constexpr uint32_t kFillColor = 0x4;        // kAttrFillForeColor
constexpr uint32_t kPenWidth = 0x40;        // kAttrPenWidth
constexpr int16_t kChart = ExceptionChart::kChartId;

// The element's series carries the tick index. The default pattern 3 is one that gets applied,
// unlike pattern 1, which means no fill.
ElementRec Band(int16_t part, int16_t tick, uint8_t fillColor, uint8_t fillPattern = 3)
{
    ElementRec e = ExceptionChart::Element(part, tick, 0);
    e.attr.graphic.fillColor = fillColor;
    e.attr.graphic.fillPattern = fillPattern;
    return e;
}

// Entry i of the part's by-value array as stored.
ByValueFormatRec EntryOf(int16_t part, int i)
{
    // Entry 0 is the head and the others follow at 56-byte steps. The array must exist and hold
    // more than i records, since nothing is checked here.
    ByValueFormatRec e{};
    int32_t off = GetItemOffset(theFormatList, 0, part);
    std::memcpy(&e, *theFormatList + off + 56 * i, sizeof e);
    return e;
}

// Gives 0 when the part has no array, 56 for the head alone and 56 more for each entry, free ones
// included.
int32_t ArrayBytes(int16_t part) { return ExceptionChart::ItemSize({part}); }

TEST(ByValueExceptions, RangeEntriesComeFromTheTickListAndTheLaterWins)
{
    ExceptionChart chart(kColumn);
    // Band t runs from tick t-1 to tick t, counting from 1: index 2 is 0 to 10 and index 3 is 10
    // to 20. Index 1 has no lower tick.
    chart.SetTicks({0, 10, 20, 30});
    ElementRec first = Band(kContour, 1, 9);
    // The result -1 says the change was dealt with here, even though no entry came of it; 0 would
    // send the caller on to the normal format write.
    EXPECT_EQ(ModRampFormat(kChart, &first, kFillColor, 1, 1), -1);
    EXPECT_EQ(ArrayBytes(kContour), 56) << "tick 1 has no band below it: only the head";

    ElementRec red = Band(kContour, 2, 5), blue = Band(kContour, 2, 6);
    EXPECT_EQ(ModRampFormat(kChart, &red, kFillColor, 1, 1), -1);
    EXPECT_EQ(ModRampFormat(kChart, &blue, kFillColor, 1, 1), -1);
    EXPECT_EQ(ArrayBytes(kContour), 3 * 56) << "range entries are appended";
    // The head's high value counts the records including the head itself: two entries make 3.
    EXPECT_EQ(+EntryOf(kContour, 0).high.value, 3.0);
    EXPECT_EQ(EntryOf(kContour, 0).flags, kByValueFree | kByValueAppended);
    EXPECT_EQ(+EntryOf(kContour, 2).low.value, 0.0);
    EXPECT_EQ(+EntryOf(kContour, 2).high.value, 10.0);

    ElementAttributes out{};
    // Set beforehand to show that applying an entry clears this bit.
    out.graphic.fillFlags = 0x1;
    // Both entries run from 0 to 10 and cover band 2 completely, so their order in the array
    // decides and blue (6) beats red (5).
    EXPECT_EQ(SetValueRangeException(&out, 2, kContour), 1);
    EXPECT_EQ(out.graphic.fillColor, 6) << "equal shares: the later entry";
    EXPECT_EQ(out.graphic.fillFlags & 0x1, 0) << "no fractional fill";
    EXPECT_EQ(SetValueRangeException(&out, 3, kContour), 0) << "band 10-20 has no entry";
    ElementRec tooFar = Band(kContour, 5, 1);
    EXPECT_EQ(ModRampFormat(kChart, &tooFar, kFillColor, 1, 1), -1);
    EXPECT_EQ(ArrayBytes(kContour), 3 * 56) << "tick 5 is past the 4 ticks";
}

TEST(ByValueExceptions, ARangeEntryMustCoverMoreThanHalfItsBandAndHaveAFill)
{
    ExceptionChart chart(kColumn);
    chart.SetTicks({0, 10});
    ElementRec green = Band(kContour, 2, 7);
    // The entry stores the values 0 and 10, not tick numbers, so it keeps its range when the tick
    // list is replaced below.
    ASSERT_EQ(ModRampFormat(kChart, &green, kFillColor, 1, 1), -1);   // entry 0..10

    ElementAttributes out{};
    chart.SetTicks({0, 20});   // the band is now 0..20: the entry covers exactly half
    EXPECT_EQ(SetValueRangeException(&out, 2, kContour), 0);
    EXPECT_EQ(out.graphic.fillColor, 0) << "out untouched";
    // The entry covers 10 of 19.9, about 50.3 percent, which is just over the half it needs.
    chart.SetTicks({0, 19.9});
    EXPECT_EQ(SetValueRangeException(&out, 2, kContour), 1);
    EXPECT_EQ(out.graphic.fillColor, 7);

    ElementRec hollow = Band(kContour, 2, 8, /*fillPattern*/ 1);
    // This entry covers the whole band 0 to 19.9 and so outranks the green one. The read still
    // answers 0: it does not fall back to the weaker green entry.
    ASSERT_EQ(ModRampFormat(kChart, &hollow, kFillColor, 1, 1), -1);
    out = {};
    EXPECT_EQ(SetValueRangeException(&out, 2, kContour), 0) << "fill pattern 1 (no fill) is never applied";
}

TEST(ByValueExceptions, ModRampFormatDispatchesByPart)
{
    ExceptionChart chart(kColumn);
    chart.SetTicks({0, 10});
    // Here bytes is the expected size of the part's array after the call. The rows share one
    // chart, so the pen-width row of part -21 must come before its fill row, which leaves an array
    // behind.
    struct Case { int16_t part; uint32_t mask; OSErr want; int32_t bytes; const char* why; };
    constexpr Case kCases[] = {
        {-21, kPenWidth, 0, 0, "a symbol's non-fill change goes the normal way"},
        {68, kPenWidth, -1, 0, "a contour's non-fill change is dropped"},
        {245, kPenWidth, -1, 0, "part 245 likewise"},
        {-21, kFillColor, -1, 2 * 56, "a symbol's fill change makes a range entry"},
        {10, kFillColor, 0, 0, "other parts go the normal way"},
    };
    for (const Case& c : kCases) {
        ElementRec e = Band(c.part, 2, 4);
        EXPECT_EQ(ModRampFormat(kChart, &e, c.mask, 1, 1), c.want) << c.why;
        // Arrays are filed under the positive part number, so the entries of part -21 are found
        // under 21.
        EXPECT_EQ(ArrayBytes(int16_t(std::abs(c.part))), c.bytes) << c.why;
    }
    ElementRec e = Band(122, 2, 4);
    // An error is positive, which keeps it apart from both 0 and -1.
    EXPECT_GT(ModRampFormat(99, &e, kFillColor, 1, 1), 0) << "no such chart: an error";
    EXPECT_EQ(ArrayBytes(122), 0) << "and nothing written into the list that was current";
}

TEST(ByValueExceptions, ValueEntriesMatchTicksAndWithdrawnOnesAreSkipped)
{
    ExceptionChart chart(kColumn);
    chart.SetTicks({0, 10, 20});
    // For value entries index t stands for tick t-1, so valid indexes run from 2 to the tick count
    // plus 1. With three ticks, index 4 is the third one, 20.
    ElementRec last = Band(kByValueGraphic, 4, 12);   // tick count + 1: the last tick's value
    last.attr.graphic.penWidth = 512;
    ASSERT_EQ(ModRampFormat(kChart, &last, kFillColor | kPenWidth, 1, 1), -1);
    EXPECT_EQ(+EntryOf(kByValueGraphic, 1).low.value, 20.0);
    ElementRec beyond = Band(kByValueGraphic, 5, 13);
    ASSERT_EQ(ModRampFormat(kChart, &beyond, kFillColor, 1, 1), -1);
    EXPECT_EQ(ArrayBytes(kByValueGraphic), 2 * 56) << "tick 5 is past count + 1";

    ElementAttributes out{};
    EXPECT_EQ(SetValueException(&out, 4, kByValueGraphic), 1);
    EXPECT_EQ(out.graphic.fillColor, 12);
    EXPECT_EQ(out.graphic.penWidth, 512);

    ElementRec plain = Band(kByValueGraphic, 4, 30);   // withdraw both overrides: the head takes all
    // A fourth argument of 0 withdraws the masked overrides from the entries and gives the
    // attributes to the head. Entry 1 loses both of its overrides and is marked free, but its 56
    // bytes stay in the array.
    ASSERT_EQ(ModRampFormat(kChart, &plain, kFillColor | kPenWidth, 0, 1), -1);
    EXPECT_EQ(EntryOf(kByValueGraphic, 1).flags & kByValueFree, kByValueFree);
    out = {};
    // The free entry still holds value 20 but no longer matches, so the read falls through to the
    // head.
    EXPECT_EQ(SetValueException(&out, 4, kByValueGraphic), 1);
    EXPECT_EQ(out.graphic.fillColor, 30) << "the head's attributes, the free entry skipped";
    EXPECT_EQ(SetValueException(&out, 1, kByValueGraphic), 0) << "tick index 1 is not valid";
}

TEST(ByValueExceptions, StoredTextAttributesLoseTheElementsTable)
{
    ExceptionChart chart(kColumn);
    chart.SetTicks({0, 10});
    Handle table = NewHandle(4);
    ElementRec label = ExceptionChart::Element(136, 2, 0);   // shown values: a text part
    label.flags = kElemFlagText;
    label.attr.text.color = 7;
    // The handle belongs to the element. A copy of it in the format list would dangle once the
    // table is disposed of, so the stored attributes must hold null.
    label.attr.text.labelTable = table;
    ASSERT_EQ(ModRampFormat(kChart, &label, kXMaskText | 0x400, 0, 1), -1);   // the head takes all 30 bytes
    ByValueFormatRec head = EntryOf(136, 0);
    EXPECT_EQ(head.attr.text.color, 7);
    EXPECT_EQ(head.attr.text.labelTable, nullptr);
    DisposeHandle(table);
}

TEST(ByValueExceptions, DamagedArraysAndTickListsStayInsideTheirItems)
{
    ExceptionChart chart(kColumn);
    struct Case { double count; const char* why; };
    const Case kCases[] = {
        {1e9, "a head count far past the item"},
        {std::numeric_limits<double>::quiet_NaN(), "a NaN count"},
        {-4, "a negative count"},
    };
    // Every pass writes a new two-record array of 112 bytes, so an entry appended by one case does
    // not reach the next. The walk has to be bounded by the item's size, as the head's count is
    // useless here.
    for (const Case& c : kCases) {
        ByValueFormatRec two[2] = {};
        two[0].high.value = c.count;
        two[1].low.value = 10;
        two[1].attr.graphic.fillColor = 3;
        two[1].mask = kFillColor;
        ASSERT_EQ(SetListItem(theFormatList, 0, kByValueGraphic, two, sizeof two), noErr);
        chart.SetTicks({0, 10});
        ElementAttributes out{};
        // With ticks 0 and 10, index 3 asks for the second tick, 10, which is the value in entry
        // 1. The bad count must not hide that entry.
        EXPECT_EQ(SetValueException(&out, 3, kByValueGraphic), 1) << c.why;
        // Changing an entry also has to get past the damaged head, so the write path is run on the
        // same array.
        ElementRec more = Band(kByValueGraphic, 2, 4);
        EXPECT_EQ(ModRampFormat(kChart, &more, kFillColor, 1, 1), -1) << c.why;
    }
    // Both count bytes are equal, so the count reads as 32639 in either byte order. That many
    // 12-byte entries would need 391670 bytes with the count, and the item has 4.
    uint8_t bad[4] = {0x7F, 0x7F, 0, 0};   // a tick count of 32639 with no entries behind it
    chart.StoreAt(-kPartTickListItem, 5, bad, sizeof bad);
    ElementAttributes out{};
    EXPECT_EQ(SetValueException(&out, 3, kByValueGraphic), 0);
    ElementRec band = Band(kContour, 3, 1);
    EXPECT_EQ(ModRampFormat(kChart, &band, kFillColor, 1, 1), -1);
    // No tick value can be read, so the array gets its head and no entry.
    EXPECT_EQ(ArrayBytes(kContour), 56);
}

// ---- Per-point exceptions ----

constexpr int16_t kBoxPart = -10;          // a per-series box part (32-byte records)
// Both offsets are int32 values at byte positions within the 58-byte record that ReadOffsets
// reads.
constexpr int16_t kShowValues = -45;       // shown values: offsets at 48 (vertical) and 44 (horizontal)

ElementRec Point(int16_t part, int16_t series, int16_t category, uint8_t fillColor = 0)
{
    ElementRec e = ExceptionChart::Element(part, series, category);
    e.attr.graphic.fillColor = fillColor;
    return e;
}

int32_t ExceptionBytes(int16_t part, int16_t series, int16_t category)
{
    // An exception lies under three keys: the part, the negated series and the category. The size
    // is 0 if any step of that path is missing.
    return ExceptionChart::ItemSize({part, int16_t(-series), category});
}

TEST(PointExceptions, AReadAppliesThePointsAttributesAndWithdrawingRemovesTheRecord)
{
    ExceptionChart chart(kColumn);
    uint8_t box[32] = {};
    // A new record gives kChartDefaulted rather than noErr, and neither is above 0, so this check
    // stops the test on real errors alone.
    ASSERT_LE(SetFormat(kBoxPart, 2, 0, box, sizeof box), 0);
    ElementRec e = Point(kBoxPart, 2, 3, 17);
    ASSERT_EQ(SetXFormat(&e, kFillColor, 1), noErr);
    EXPECT_EQ(ExceptionBytes(kBoxPart, 2, 3), 46);
    uint32_t mask = 0;
    EXPECT_EQ(GetXFlags(&mask, kBoxPart, 2, 3), 1);
    EXPECT_EQ(mask, kFillColor);

    // A read with a category other than 0 lays that point's overrides over the series record,
    // which itself stays unchanged.
    GraphicElement read{};
    ASSERT_EQ(GetFormat(kBoxPart, 2, 3, &read, sizeof read), 0);
    EXPECT_EQ(read.fillColor, 17);
    ASSERT_EQ(GetFormat(kBoxPart, 2, 0, &read, sizeof read), 0);
    EXPECT_EQ(read.fillColor, 0) << "category 0: the plain series record";
    ASSERT_EQ(GetFormat(kBoxPart, 2, 4, &read, sizeof read), 0);
    EXPECT_EQ(read.fillColor, 0) << "another point";

    // Withdrawing the last override leaves the mask empty, so the record is deleted rather than
    // kept with nothing in it.
    ASSERT_EQ(SetXFormat(&e, kFillColor, 0), noErr);
    EXPECT_EQ(ExceptionBytes(kBoxPart, 2, 3), 0);
    EXPECT_EQ(ExceptionChart::ItemSize({kBoxPart, -2}), 0) << "the emptied series sub-list goes too";
    EXPECT_EQ(GetXFlags(&mask, kBoxPart, 2, 3), 0);
}

TEST(PointExceptions, ADragAndItsReverseLeaveA34ByteRecordOrNone)
{
    ExceptionChart chart(kColumn);
    // The second drag is the exact negative of the first, so the two add up to (0, 0).
    LargePointRec there = {2560, -1280}, back = {-2560, 1280};
    ElementRec bare = Point(kShowValues, 1, 2);
    ASSERT_EQ(SetXOffset(&bare, there, 1), noErr);
    EXPECT_EQ(ExceptionBytes(kShowValues, 1, 2), 46);
    ASSERT_EQ(SetXOffset(&bare, back, 1), noErr);
    EXPECT_EQ(ExceptionBytes(kShowValues, 1, 2), 0) << "no overrides left: removed";

    ElementRec coloured = Point(kShowValues, 1, 5, 9);
    ASSERT_EQ(SetXFormat(&coloured, kFillColor, 1), noErr);
    ASSERT_EQ(SetXOffset(&coloured, there, 1), noErr);
    ASSERT_EQ(SetXOffset(&coloured, back, 1), noErr);
    // The 46-byte form has room for an offset and the 34-byte form has none. Once the drags cancel
    // out, the fill override alone keeps the record alive.
    EXPECT_EQ(ExceptionBytes(kShowValues, 1, 5), 34) << "overrides kept in the short form";
    uint32_t mask = 0;
    EXPECT_EQ(GetXFlags(&mask, kShowValues, 1, 5), 1);
    EXPECT_EQ(mask, kFillColor);
    EXPECT_EQ(SetXOffset(&coloured, there, 0), noErr) << "flag 0 does nothing";
    EXPECT_EQ(ExceptionBytes(kShowValues, 1, 5), 34);
}

// The offset a read of (part, series 1, category 1) carries, at the record's vertical/horizontal bytes.
std::pair<int32_t, int32_t> ReadOffsets(int16_t part, int32_t size, int16_t vAt, int16_t hAt)
{
    // The series record is stored as zeros, so any offset in the read comes from the point's
    // exception.
    uint8_t record[200] = {};
    EXPECT_LE(SetFormat(part, 1, 0, record, size), 0);
    EXPECT_EQ(GetFormat(part, 1, 1, record, size), 0);
    int32_t v = 0, h = 0;
    // A vAt of -1 means the record has no vertical offset; v then stays 0.
    if (vAt >= 0)
        std::memcpy(&v, record + vAt, 4);
    std::memcpy(&h, record + hAt, 4);
    return {v, h};
}

TEST(PointExceptions, Part33KeepsTheLastDragAndOthersAddThem)
{
    ExceptionChart chart(kColumn);
    struct Case { int16_t part; int32_t size; int16_t vAt, hAt; int32_t wantV, wantH; const char* why; };
    constexpr Case kCases[] = {
        {-33, 40, -1, 36, 0, 5 * 256, "a pie slice's distance is the last drag"},
        {-45, 58, 48, 44, 2 * 256, 15 * 256, "shown values add both drags"},
        {-261, 58, 48, 44, 2 * 256, 15 * 256, "a pie's total label is a shown value too"},
        {-43, 40, 32, 36, 2 * 256, 15 * 256, "tick labels"},
    };
    for (const Case& c : kCases) {
        ElementRec e = Point(c.part, 1, 1);
        ASSERT_EQ(SetXOffset(&e, {256, 10 * 256}, 1), noErr) << c.why;
        // The vertical distance comes first in the pair. Adding gives 256 + 256 = 512 and 2560 +
        // 1280 = 3840, which is 15 * 256; part -33 replaces instead and ends with the second
        // drag's 1280.
        ASSERT_EQ(SetXOffset(&e, {256, 5 * 256}, 1), noErr) << c.why;
        auto [v, h] = ReadOffsets(c.part, c.size, c.vAt, c.hAt);
        EXPECT_EQ(v, c.wantV) << c.why;
        EXPECT_EQ(h, c.wantH) << c.why;
    }
}

TEST(PointExceptions, ZeroingOffsetsClearsOnlyWhatHasAnOffset)
{
    ExceptionChart chart(kColumn);
    ElementRec dragged = Point(kShowValues, 2, 1), coloured = Point(kShowValues, 2, 2, 4);
    ASSERT_EQ(SetXOffset(&dragged, {512, 512}, 1), noErr);
    ASSERT_EQ(SetXFormat(&coloured, kFillColor, 1), noErr);
    ASSERT_EQ(ZeroSeriesXOffsets(theFormatList, kShowValues, 2), noErr);
    uint32_t mask = 0xFF;
    // Unlike a reversing drag, zeroing edits the record in place: it remains present with an empty
    // mask, so GetXFlags still answers 1.
    EXPECT_EQ(GetXFlags(&mask, kShowValues, 2, 1), 1) << "the record keeps its 46 bytes";
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(GetXFlags(&mask, kShowValues, 2, 2), 1);
    EXPECT_EQ(mask, kFillColor);

    // A short record whose mask claims an offset (a damaged document) is not written past its 34 bytes.
    XShortFormatRec claims{};
    claims.mask = kXMaskOffset;
    int32_t series = GetItemOffset(theFormatList, 0, kShowValues);
    // GetItemOffset answers relative to the enclosing list, so the offsets are added up to give
    // the position of the series sub-list. The series key is negated, here -2.
    series += GetItemOffset(theFormatList, series, -2);
    ASSERT_EQ(SetListItem(theFormatList, series, 3, &claims, sizeof claims), noErr);
    uint32_t next = 0xA5A5A5A5;
    // A marker in the next category's item: a write running past the 34 bytes of category 3 would
    // show up as a changed pattern.
    ASSERT_EQ(SetListItem(theFormatList, series, 4, &next, sizeof next), noErr);
    ASSERT_EQ(ZeroSeriesXOffsets(theFormatList, kShowValues, 2), noErr);
    uint32_t after = 0;
    ASSERT_EQ(GetListItem(theFormatList, series, 4, &after, sizeof after), noErr);
    EXPECT_EQ(after, 0xA5A5A5A5u);
    // Ten bytes before the end of the handle there is no room for a record, so the call must
    // return without reading or writing past the end.
    EXPECT_EQ(ZeroExceptionOffset(theFormatList, int32_t(GetHandleSize(theFormatList)) - 10), noErr);
}

TEST(PointExceptions, ThreeDLabelOffsetsAreCleared)
{
    ExceptionChart chart(kColumn);
    uint8_t label[48] = {};
    int32_t v = 100, h = 200;
    // The series record of part -270 keeps its own offsets at 34 and 38. Those positions need not
    // be aligned for an int32, hence memcpy.
    std::memcpy(label + 34, &v, 4);
    std::memcpy(label + 38, &h, 4);
    ASSERT_LE(SetFormat(-270, 1, 0, label, sizeof label), 0);
    ElementRec point = Point(-270, 1, 4);
    ASSERT_EQ(SetXOffset(&point, {256, 256}, 1), noErr);
    // One call clears both places an offset can be kept: the series record, read below with
    // category 0, and the point's exception, which stays with an empty mask.
    ASSERT_EQ(Zero3dLabelOffsets(theFormatList), noErr);
    uint8_t read[48] = {};
    ASSERT_EQ(GetFormat(-270, 1, 0, read, sizeof read), 0);
    std::memcpy(&v, read + 34, 4);
    std::memcpy(&h, read + 38, 4);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(h, 0);
    uint32_t mask = 0xFF;
    EXPECT_EQ(GetXFlags(&mask, -270, 1, 4), 1);
    EXPECT_EQ(mask, 0u);
}

TEST(Options3d, PervertedWhenAGeometryFieldDiffers)
{
    Options3dRec a{}, b{};
    DirtyRec dirty{};
    EXPECT_EQ(IsOptions3dPerverted(&dirty, &a, &b), 0) << "identical";
    double nan = std::numeric_limits<double>::quiet_NaN();
    // The double at byte 70 is not 8-byte aligned, so its bytes are copied in rather than assigned
    // through a double pointer.
    std::memcpy(reinterpret_cast<uint8_t*>(&a) + 70, &nan, 8);
    std::memcpy(reinterpret_cast<uint8_t*>(&b) + 70, &nan, 8);
    EXPECT_EQ(IsOptions3dPerverted(&dirty, &a, &b), 1) << "a NaN in both counts as a difference";
    // A geometry difference is reported through the return value and leaves the dirty word alone;
    // the view words in the table below do the opposite.
    EXPECT_EQ(+dirty.options3dDirt, 0u);

    // The expected return value and dirty bits after changing width bytes at byte position at.
    struct Case { int16_t at; int16_t width; int16_t want; uint32_t dirt; };
    constexpr Case kCases[] = {
        {2, 2, 1, 0}, {16, 4, 1, 0}, {28, 2, 1, 0}, {110, 8, 1, 0},
        {4, 4, 0, 0},           // the flag word is the dirty word's business
        {136, 4, 0, 0x380E},    // view words: dirt, no rebuild
    };
    for (const Case& c : kCases) {
        Options3dRec x{}, y{};
        dirty = {};
        // One field of x is filled with 0x11 while y stays zero, so the result depends on that
        // field alone.
        std::memset(reinterpret_cast<uint8_t*>(&x) + c.at, 0x11, size_t(c.width));
        EXPECT_EQ(IsOptions3dPerverted(&dirty, &x, &y), c.want) << c.at;
        EXPECT_EQ(+dirty.options3dDirt, c.dirt) << c.at;
    }
}

}  // namespace
