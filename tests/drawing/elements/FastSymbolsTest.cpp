// FastSymbolsTest.cpp - fast-symbol lists built point by point, and symbol sizes and bounds, in the
// fixed-advance test font.
#include "drawing/elements/FastSymbols.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "framework/ClassMessages.h"
#include "tests/support/FixedAdvanceFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One point in table units, so a 12-point symbol is 12 * 256 = 3072 units high.
constexpr int32_t P = 256;

// Reaches an attribute by its byte offset, which must lie below sizeof(TextElement) because
// nothing checks it. Reading through uint8_t is allowed for an object of another type.
uint8_t& Byte(TextElement& text, int offset) { return reinterpret_cast<uint8_t*>(&text)[offset]; }

// A 12-point symbol "o" in the test font.
TextElement Symbol12()
{
    TextElement text = FixedAdvanceText(12);
    // Byte 8 holds the character and byte 5 the colour. HeaderMarksDifferingAttributesAndShadows
    // relies on this colour being 3 when it writes 4 there.
    Byte(text, 8) = 'o';
    Byte(text, 5) = 3;
    return text;
}

// theEHH for the test, restored afterwards.
class FastSymbols : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(UseFixedAdvanceTestFont(), 0) << "the fixed-advance test font is not registered";
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        savedTable = theEHH;
        savedCategories = theNumCategories;
        savedPicto = UsePictoSymbols;
        theEHH = table;
        // Matches the longest series that the tests build, 20 points.
        theNumCategories = 20;
        // Makes the size come from the font. With 1, CalcSymbolSize answers a square, as
        // SymbolSizeFromTheFontOrThePictureSize shows.
        UsePictoSymbols = 0;
    }
    void TearDown() override
    {
        // The globals go back first, so theEHH no longer names the table when it is disposed of.
        theEHH = savedTable;
        theNumCategories = savedCategories;
        UsePictoSymbols = savedPicto;
        // Walks the slots by index rather than the display list. The lists are separate handles
        // and have to be freed while the table still names them; a slot that has become free is
        // skipped by its type.
        for (int16_t i = 0; i < (*table)->capacity; ++i)
            if (ElementAt(table, i)->type == kDrawingTypeFSymbol && ElementAt(table, i)->data)
                DisposeHandle(ElementAt(table, i)->data);
        DisposeHandle(table);
    }

    // Builds one series: a point at (10 c, 5 c) points per category; clipped categories add nothing.
    int16_t BuildSeries(int16_t points, const std::vector<int16_t>& clipped, TextElement symbol = Symbol12())
    {
        FillHandleRec fill{};
        int16_t index = -1;
        // The element exists from here on, before a point is placed. index names it for the rest
        // of the series, and fill carries the list under construction between the calls.
        EXPECT_EQ(StartFastSymbols(&symbol, -21, 2, &fill, &index), noErr);
        for (int16_t c = 1; c <= points; ++c) {
            // Called for clipped categories too, before they are skipped.
            BeginFastSymbolPoint(&symbol);
            if (std::find(clipped.begin(), clipped.end(), c) != clipped.end())
                continue;
            // The centre is handed over through the element's origin, v first: category 5 gives v
            // = 50 and h = 25 points. It must be set before AddFastSymbolPoint.
            ElementAt(table, index)->origin = {10 * c * P, 5 * c * P};
            EXPECT_EQ(AddFastSymbolPoint(&fill, 2, c), noErr);
        }
        // Needed even when no point was added, since finishing is what removes the element of an
        // empty series.
        EXPECT_EQ(FinishFastSymbols(&fill), noErr);
        return index;
    }

    ElementTableHandle table;
    ElementTableHandle savedTable;
    int16_t savedCategories = 0;
    int16_t savedPicto = 0;
};

TEST_F(FastSymbols, ListHoldsOneRecordPerPlacedPoint)
{
    const int16_t index = BuildSeries(20, {4, 11});
    const ElementRec& e = *ElementAt(table, index);
    ASSERT_TRUE(e.data);
    // A 4-byte header and 16 bytes a record: 20 points less 2 clipped leave 18, so 4 + 288 = 292
    // bytes.
    EXPECT_EQ(GetHandleSize(e.data), 4 + 18 * 16);
    EXPECT_EQ(GetNumberOfFastSymbols(e.data), 18);
    EXPECT_EQ(e.type, kDrawingTypeFSymbol);
    EXPECT_EQ(e.classProc, ProcedureID(FSymbolClass));
    EXPECT_TRUE(e.flags & kElemFlagText);
    EXPECT_TRUE(e.flags & kElemFlagFastSymbol);
    EXPECT_EQ(e.partId, -21);
    EXPECT_EQ(e.series, 2);

    const auto* symbols = reinterpret_cast<const FastSymbolRec*>(*e.data + 4);
    // The records are packed without gaps for clipped points: indexes 0 to 3 hold points 1, 2, 3
    // and 5.
    EXPECT_EQ(symbols[3].point, 5) << "point 4 was clipped";
    EXPECT_EQ(symbols[3].partId, -21);
    EXPECT_EQ(symbols[3].series, 2);
    // The unary plus passes a copy of the value, so the macro binds no reference to the field
    // itself.
    EXPECT_EQ(+symbols[3].centre.v, 50 * P);
    EXPECT_EQ(+symbols[3].centre.h, 25 * P);
    uint32_t header;
    std::memcpy(&header, *e.data, 4);
    EXPECT_EQ(header, 0u) << "all alike, no shadow";

    // 12-point symbols: 7 points beyond the outermost centres.
    EXPECT_EQ(+e.bounds.top, 10 * P - 7 * P);
    // The first point's h is 5, so the left edge is 5 - 7 = -2 points: bounds may go below zero.
    EXPECT_EQ(+e.bounds.left, 5 * P - 7 * P);
    EXPECT_EQ(+e.bounds.bottom, 200 * P + 7 * P);
    EXPECT_EQ(+e.bounds.right, 100 * P + 7 * P);
    EXPECT_EQ(std::memcmp(&e.bounds, &e.defRect, sizeof e.bounds), 0);
}

TEST_F(FastSymbols, ByteOrderConversionReversesEveryFieldAndTwiceRestoresTheList)
{
    const int16_t index = BuildSeries(20, {4, 11});
    Handle list = ElementAt(table, index)->data;
    ASSERT_EQ(GetHandleSize(list), 292);
    // The conversion works in place, so the comparison needs a copy taken beforehand.
    const std::vector<uint8_t> before(*list, *list + 292);
    EXPECT_EQ(SwapFastSymbolData(list), 18);
    const uint8_t* swapped = reinterpret_cast<const uint8_t*>(*list);
    // Symbol 4 (point 5): flags, part id, series and point as 16-bit fields, the centre as 32-bit ones.
    const uint8_t* r = swapped + 4 + 3 * 16;
    // Both pointers stand at byte 4 + 3 * 16 = 52, the start of the fourth record.
    const uint8_t* o = before.data() + 4 + 3 * 16;
    for (int field : {0, 2, 4, 6})
        EXPECT_TRUE(r[field] == o[field + 1] && r[field + 1] == o[field]) << field;
    for (int field : {8, 12})
        EXPECT_TRUE(r[field] == o[field + 3] && r[field + 3] == o[field] && r[field + 1] == o[field + 2]) << field;
    EXPECT_EQ(SwapFastSymbolData(list), 18);
    EXPECT_EQ(std::memcmp(*list, before.data(), 292), 0);

    // A list of only its header converts the header and answers 0; no list answers 0.
    Handle header = NewHandleClear(4);
    (*header)[0] = 0x02;
    EXPECT_EQ(SwapFastSymbolData(header), 0);
    EXPECT_EQ(+uint8_t((*header)[3]), 0x02);
    DisposeHandle(header);
    EXPECT_EQ(SwapFastSymbolData(nullptr), 0);
}

TEST_F(FastSymbols, SeriesWithEveryPointClippedLeavesNoElement)
{
    const int16_t count = (*table)->count;
    // The returned index still names the slot although the element is gone, which lets the test
    // see it marked free.
    const int16_t index = BuildSeries(3, {1, 2, 3});
    EXPECT_EQ((*table)->count, count);
    EXPECT_EQ(ElementAt(table, index)->type, kDrawingTypeFree);
    EXPECT_EQ((*table)->first, -1) << "unlinked from the display list";
}

TEST_F(FastSymbols, HeaderMarksDifferingAttributesAndShadows)
{
    // One byte of the second symbol's attributes to change, its new value, and the header expected
    // for the finished list.
    struct Case {
        int offset;
        uint8_t value;
        uint32_t header;
    };
    const Case cases[] = {
        {5, 4, kFastSymbolsDiffer},       // another colour
        {14, 2, kFastSymbolsDiffer},      // another shade
        {19, 1, kFastSymbolsShadowed},    // a drop shadow
        {2, 12, 0},                       // the same size
    };
    for (const Case& c : cases) {
        TextElement first = Symbol12();
        TextElement other = first;
        // The last case writes 12 over the 12 already there, so it is the control: two equal
        // symbols leave the header 0.
        Byte(other, c.offset) = c.value;
        FillHandleRec fill{};
        int16_t index = -1;
        ASSERT_EQ(StartFastSymbols(&first, -21, 1, &fill, &index), noErr);
        BeginFastSymbolPoint(&first);
        ElementAt(table, index)->origin = {P, P};
        ASSERT_EQ(AddFastSymbolPoint(&fill, 1, 1), noErr);
        // The list was started with first, so this is the point at which a differing symbol enters
        // it.
        BeginFastSymbolPoint(&other);
        ASSERT_EQ(AddFastSymbolPoint(&fill, 1, 2), noErr);
        ASSERT_EQ(FinishFastSymbols(&fill), noErr);
        uint32_t header;
        std::memcpy(&header, *ElementAt(table, index)->data, 4);
        EXPECT_EQ(header, c.header) << "byte " << c.offset;
    }
}

TEST_F(FastSymbols, SymbolSizeFromTheFontOrThePictureSize)
{
    ElementRec e{};
    e.attr.text = Symbol12();
    int32_t width = 0, height = 0;
    CalcSymbolSize(&e, &width, &height);
    // The test font's advance is half the size: 12 points give a width of 6 and a height of 12.
    EXPECT_EQ(width, 6 * P);
    EXPECT_EQ(height, 12 * P);

    e.attr.text.size = 24;   // a new key measures again
    CalcSymbolSize(&e, &width, &height);
    EXPECT_EQ(width, 12 * P);
    EXPECT_EQ(height, 24 * P);

    Byte(e.attr.text, 24) = kSymbolDrawAsPicture;
    CalcSymbolSize(&e, &width, &height);
    EXPECT_EQ(width, 24 * P);
    EXPECT_EQ(height, 24 * P);

    // Cleared so that the square size below can come from UsePictoSymbols alone.
    Byte(e.attr.text, 24) = 0;
    UsePictoSymbols = 1;
    CalcSymbolSize(&e, &width, &height);
    EXPECT_EQ(width, 24 * P) << "pictures stand in for a missing symbol font";
    EXPECT_EQ(height, 24 * P);
}

TEST_F(FastSymbols, SymbolBoundsAreCentredOnTheAnchor)
{
    const int16_t index = NewElement(DocWindow{}, table);
    ASSERT_GE(index, 0);
    ElementRec* e = ElementAt(table, index);
    e->attr.text = Symbol12();
    Byte(e->attr.text, 8) = 'x';
    e->origin = {100 * P, 50 * P};
    // Four different marker values show whether SetSymbolBounds writes to the defining rectangle.
    e->defRect = {1, 2, 3, 4};
    SetSymbolBounds(table, index);
    e = ElementAt(table, index);
    // The 6 x 12 point box reaches 6 points above and below v = 100 and 3 points either side of h
    // = 50.
    EXPECT_EQ(+e->bounds.top, 94 * P);
    EXPECT_EQ(+e->bounds.left, 47 * P);
    EXPECT_EQ(+e->bounds.bottom, 106 * P);
    EXPECT_EQ(+e->bounds.right, 53 * P);
    EXPECT_EQ(+e->defRect.right, 4) << "only the bounds change";
}

}  // namespace
