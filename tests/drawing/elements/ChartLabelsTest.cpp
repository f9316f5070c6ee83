// ChartLabelsTest.cpp - chart label records measured in the fixed-advance test font: sizes, wrapping,
// keys, re-wrapping, in-text codes and damaged text.
#include "drawing/elements/ChartLabels.h"

#include "chart/engine/ChartStatus.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/elements/LabelText.h"
#include "shell/Shell.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/PrefsFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t P = 256;   // one point in large coordinates

// An element table with label slots in the test font.
class ChartLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(UseFixedAdvanceTestFont(), 0) << "the fixed-advance test font is not registered";
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        ResetLabelCounter(0);
    }
    void TearDown() override
    {
        ResetLabelCounter(0);   // as the next chart build finds it
        if (table && (*table)->textList)
            DisposeHandle((*table)->textList);
        DisposeHandle(table);
    }

    int16_t NewLabel(int8_t size = 12, int32_t wrapWidth = 0)
    {
        const int16_t index = NewElement(DocWindow{}, table);
        EXPECT_GE(index, 0);
        ElementRec* e = ElementAt(table, index);
        e->type = kDrawingTypeLabel;
        e->attr.text = FixedAdvanceText(size);
        e->defRect.right = wrapWidth;
        return index;
    }
    ElementRec& Element(int16_t index) { return *ElementAt(table, index); }
    LabelTextRec Record(int16_t index)
    {
        LabelTextRec header{};
        Handle record = GetLabelRecord(&Element(index));
        EXPECT_TRUE(record);
        if (record) {
            std::memcpy(&header, *record, sizeof header);
            DisposeHandle(record);
        }
        return header;
    }
    // The stored text up to its zero byte; "<none>" without a record or a zero byte.
    std::string StoredText(int16_t index)
    {
        Handle record = GetLabelRecord(&Element(index));
        if (!record)
            return "<none>";
        std::string text(*record + kLabelTextHeaderSize, size_t(GetHandleSize(record) - kLabelTextHeaderSize));
        DisposeHandle(record);
        const size_t end = text.find('\0');
        return end == std::string::npos ? "<none>" : text.substr(0, end);
    }

    ElementTableHandle table;
};

TEST_F(ChartLabels, LaysTextOutInTheFixedAdvanceFont)
{
    // Every glyph is half an em; ascent 3/4 em, descent 1/4 em; each measure gets one unit.
    struct Case {
        const char* text;
        int8_t size;
        int32_t wrapPoints;
        int32_t width, ascent, descent;
        int16_t lines, textLength;
    };
    const Case cases[] = {
        {"10", 12, 0, 12 * P + 1, 9 * P + 1, 3 * P + 1, 1, 2},
        {"10", 24, 0, 24 * P + 1, 18 * P + 1, 6 * P + 1, 1, 2},
        // Empty text: no width, ascent and descent each the size.
        {"", 12, 0, 0, 12 * P, 12 * P, 1, 0},
        // A break code is a line of its own whatever the width; the widest line counts.
        {"one|rthree", 12, 0, 5 * 6 * P + 1, 9 * P + 1, 3 * P + 1, 2, 10},
        {"a|rb|rc", 12, 0, 6 * P + 1, 9 * P + 1, 3 * P + 1, 3, 7},
        // Subscript in 50 percent: 6 + 3 + 6 points.
        {"|5H|-2|=O", 12, 0, 15 * P + 1, 9 * P + 1, 3 * P + 1, 1, 9},
        // Wrapped between words at 66 points (11 characters); the blank at the break takes no room.
        {"alpha beta gamma", 12, 66, 10 * 6 * P + 1, 9 * P + 1, 3 * P + 1, 2, 16},
        // A word longer than the line is cut inside: 4 characters a line.
        {"abcdefghij", 12, 24, 24 * P + 1, 9 * P + 1, 3 * P + 1, 3, 10},
        // Two bytes a character, still one advance each.
        {"\xC3\xA9t\xC3\xA9", 12, 0, 18 * P + 1, 9 * P + 1, 3 * P + 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int16_t index = NewLabel(c.size, c.wrapPoints * P);
        ASSERT_EQ(AddChartLabel(table, c.text, index, 0), noErr);
        const LabelTextRec r = Record(index);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.ascent, c.ascent);
        EXPECT_EQ(r.descent, c.descent);
        EXPECT_EQ(r.lineCount, c.lines);
        EXPECT_EQ(r.height, (r.ascent + r.descent) * c.lines);
        EXPECT_EQ(r.textLength, c.textLength);
        EXPECT_EQ(StoredText(index), c.text) << "stored with its codes and a zero byte";
    }
}

TEST_F(ChartLabels, FitsTheElementAndCountsKeysFromTheReset)
{
    const int16_t first = NewLabel();
    const int16_t second = NewLabel();
    ASSERT_EQ(AddChartLabel(table, "10", first, 0), noErr);
    ASSERT_EQ(AddChartLabel(table, "20", second, 0), noErr);

    const ElementRec& e = Element(first);
    EXPECT_EQ(e.attr.text.labelTextId, 1);
    EXPECT_EQ(Element(second).attr.text.labelTextId, 2);
    EXPECT_EQ(e.attr.text.labelTable, table);
    EXPECT_EQ(e.bounds.top, 0);
    EXPECT_EQ(e.bounds.left, 0);
    EXPECT_EQ(e.bounds.bottom, 3074);
    EXPECT_EQ(e.bounds.right, 3073);
    EXPECT_EQ(std::memcmp(&e.bounds, &e.defRect, sizeof e.bounds), 0);
    EXPECT_EQ(e.polyOffset, 3 * P + 1) << "the descent";
    EXPECT_TRUE(e.flags & kElemFlagChartLabel);
    // Header, text and zero byte (list items take even sizes).
    EXPECT_EQ(GetItemSize((*table)->textList, 0, 1), 24);

    // One less than a label's key: the next label replaces that label's record.
    ResetLabelCounter(0);
    const int16_t third = NewLabel();
    ASSERT_EQ(AddChartLabel(table, "30", third, 0), noErr);
    EXPECT_EQ(Element(third).attr.text.labelTextId, 1);
    EXPECT_EQ(StoredText(third), "30");
    EXPECT_EQ(GetListCount((*table)->textList, 0), 2);
}

// Labels made through a batch: each element is fitted and keyed at once, the records reach the text list
// when the batch stores them (as the bytes AddChartLabel one by one makes), a key set back to replace a
// label stores what waits first, and what still waits is stored when the batch goes.
TEST_F(ChartLabels, ABatchStoresItsLabelsAsOneByOneAndAReplacementAfterWhatWaits)
{
    const char* texts[] = {"10", "20", "alpha beta", "", "\xC3\xA9t\xC3\xA9"};
    std::vector<int16_t> made;
    for (const char* text : texts) {
        made.push_back(NewLabel());
        ASSERT_EQ(AddChartLabel(table, text, made.back(), 0), noErr);
    }
    const std::vector<uint8_t> oneByOne(*(*table)->textList, *(*table)->textList + GetHandleSize((*table)->textList));
    DisposeHandle((*table)->textList);
    (*table)->textList = nullptr;

    ResetLabelCounter(0);
    {
        ChartLabelBatch batch(table);
        std::vector<int16_t> batched;
        for (const char* text : texts) {
            batched.push_back(NewLabel());
            ASSERT_EQ(AddChartLabel(&batch, text, batched.back(), 0), noErr);
            EXPECT_EQ(Element(batched.back()).attr.text.labelTextId, int16_t(batched.size()));
            EXPECT_EQ(std::memcmp(&Element(batched.back()).bounds, &Element(made[batched.size() - 1]).bounds,
                                  sizeof(LargeRectRec)), 0);
        }
        EXPECT_EQ(batch.Waiting(), 5u);
        EXPECT_FALSE((*table)->textList) << "nothing stored yet";
        ASSERT_EQ(batch.Store(), noErr);
        EXPECT_EQ(batch.Waiting(), 0u);
        ASSERT_TRUE((*table)->textList);
        EXPECT_EQ(std::vector<uint8_t>(*(*table)->textList, *(*table)->textList + GetHandleSize((*table)->textList)),
                  oneByOne);

        const int16_t sixth = NewLabel();
        ASSERT_EQ(AddChartLabel(&batch, "60", sixth, 0), noErr);
        ResetLabelCounter(1);   // the next label replaces key 2
        const int16_t replacing = NewLabel();
        ASSERT_EQ(AddChartLabel(&batch, "twenty", replacing, 0), noErr);
        EXPECT_EQ(batch.Waiting(), 0u);
        EXPECT_EQ(StoredText(sixth), "60") << "stored before the replacement";
        EXPECT_EQ(StoredText(replacing), "twenty");
        ResetLabelCounter(6);
        ASSERT_EQ(AddChartLabel(&batch, "70", NewLabel(), 0), noErr);
        EXPECT_EQ(batch.Waiting(), 1u);
    }
    EXPECT_EQ(GetListCount((*table)->textList, 0), 7) << "the last label stored as the batch went";
    EXPECT_EQ(GetLastID((*table)->textList, 0), 7);
}

// Keys are 16-bit: the label that would take key 32768 is refused with its own status, nothing is stored
// and the counter stays at the last key (it never wraps to a negative key).
TEST_F(ChartLabels, TheLabelPastKey32767IsRefusedWithoutWrapping)
{
    ResetLabelCounter(32766);
    const int16_t last = NewLabel();
    ASSERT_EQ(AddChartLabel(table, "last", last, 0), noErr);
    EXPECT_EQ(Element(last).attr.text.labelTextId, 32767);
    EXPECT_EQ(StoredText(last), "last");

    const int16_t over = NewLabel();
    EXPECT_EQ(AddChartLabel(table, "over", over, 0), kChartErrTooManyLabels);
    EXPECT_EQ(rowCounter, 32767);
    EXPECT_EQ(Element(over).attr.text.labelTextId, 0) << "the refused label names no record";
    EXPECT_EQ(GetListCount((*table)->textList, 0), 1);
    EXPECT_EQ(StoredText(last), "last") << "the last record is not replaced";
}

TEST_F(ChartLabels, NewBaselineFromTheChartGoesIntoTheFlags)
{
    const test_support::PrefsFixture fullSizeScripts(0x8);   // scripts at 100% of the label's size
    RecalcBaseline = kElemFlagNewBaseline;
    const int16_t index = NewLabel();
    const OSErr status = AddChartLabel(table, "10", index, 0);
    RecalcBaseline = 0;
    ASSERT_EQ(status, noErr);
    EXPECT_TRUE(Element(index).flags & kElemFlagNewBaseline);
    // Room for a half-size superscript raised and a subscript lowered by half the ascent.
    const LabelTextRec r = Record(index);
    EXPECT_EQ(r.ascent, int32_t(256 * (9 + 4.5) + 1));
    EXPECT_EQ(r.descent, int32_t(256 * (3 + 4.5) + 1));
    newBaselineCalc = 0;
}

TEST_F(ChartLabels, InvalidUtf8GivesAnEmptyValidRecord)
{
    for (const char* bad : {"ab\xC3", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "x\xF4\x90\x80\x80"}) {
        const int16_t index = NewLabel();
        ASSERT_EQ(AddChartLabel(table, bad, index, 0), noErr);
        Handle record = GetLabelRecord(&Element(index));
        ASSERT_TRUE(record);
        EXPECT_EQ(GetHandleSize(record), 22) << "21 bytes, even in the list";
        LabelTextRec r;
        std::memcpy(&r, *record, sizeof r);
        EXPECT_EQ(r.width, 0);
        EXPECT_EQ(r.textLength, 0);
        EXPECT_EQ(r.lineCount, 1);
        EXPECT_EQ(r.height, 2 * 12 * P);
        EXPECT_EQ((*record)[20], 0);
        DisposeHandle(record);
        EXPECT_EQ(Element(index).bounds.bottom, 2 * 12 * P);
    }
}

TEST_F(ChartLabels, RewrapKeepsTheKeyAndAtLeastTheLaidOutWidth)
{
    const int16_t index = NewLabel();
    ASSERT_EQ(AddChartLabel(table, "alpha beta", index, 0), noErr);
    const int16_t counter = rowCounter;

    // Wider than the widest word: two lines, the element as wide as asked.
    ASSERT_EQ(RewrapLabel(table, index, 40 * P), noErr);
    EXPECT_EQ(Record(index).lineCount, 2);
    EXPECT_EQ(Element(index).bounds.right, 40 * P);
    EXPECT_EQ(Element(index).bounds.bottom, 2 * 3074);

    // Narrower than one character: a character a line, and the laid-out width stays.
    ASSERT_EQ(RewrapLabel(table, index, 4 * P), noErr);
    EXPECT_EQ(Element(index).bounds.right, 6 * P + 1);
    EXPECT_EQ(Record(index).width, 6 * P + 1);

    EXPECT_EQ(Element(index).attr.text.labelTextId, 1);
    EXPECT_EQ(rowCounter, counter);
    EXPECT_EQ(StoredText(index), "alpha beta");

    ElementRec& unlabelled = Element(NewLabel());
    unlabelled.attr.text.labelTable = table;
    unlabelled.attr.text.labelTextId = 99;
    EXPECT_EQ(RewrapLabel(table, int16_t(&unlabelled - ElementAt(table, 0)), 10 * P), kListNoItem);
}

TEST_F(ChartLabels, ALabelLaidOutAgainUnderOtherInputsGetsTheirAnswer)
{
    // The same texts under other widths, baselines and script sizes, twice over: the second round finds
    // every layout kept from the first and must still answer each row as the first round did.
    struct Row {
        const char* text;
        int32_t wrapPoints;
        bool newBaseline;
        bool fullSizeScripts;   // the preference, else the configured 50 percent
        int32_t width, ascent;
        int16_t lines;
    };
    const Row rows[] = {
        // Broken at 40 points, then with no width and at a width it fits: a break found at one width is
        // never the answer at another.
        {"alpha beta", 40, false, true, 5 * 6 * P + 1, 9 * P + 1, 2},
        {"alpha beta", 0, false, true, 10 * 6 * P + 1, 9 * P + 1, 1},
        {"alpha beta", 100, false, true, 10 * 6 * P + 1, 9 * P + 1, 1},
        {"alpha beta", 30, false, true, 5 * 6 * P + 1, 9 * P + 1, 2},
        // The new baseline makes room for a raised script; the script size comes from the preferences.
        {"10", 0, false, true, 12 * P + 1, 9 * P + 1, 1},
        {"10", 0, true, true, 12 * P + 1, int32_t(256 * (9 + 4.5) + 1), 1},
        {"H|-2", 0, false, true, 12 * P + 1, 9 * P + 1, 1},
        {"H|-2", 0, false, false, 9 * P + 1, 9 * P + 1, 1},
    };
    const uint8_t savedPercent = config.scriptSizePercent;
    config.scriptSizePercent = 50;
    const TextElement attributes = FixedAdvanceText(12);
    for (int round = 0; round < 2; ++round)
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " \"" << row.text << "\" at "
                                              << row.wrapPoints << (row.newBaseline ? ", new baseline" : "")
                                              << (row.fullSizeScripts ? "" : ", half-size scripts"));
            const test_support::PrefsFixture prefs(row.fullSizeScripts ? 0x8 : 0);
            newBaselineCalc = row.newBaseline ? kElemFlagNewBaseline : 0;
            LabelTextRec header{};
            int16_t breaks[kMaxLabelBreaks] = {};
            ASSERT_TRUE(WrapUnicodeText(&header, breaks, row.wrapPoints * P, row.text, &attributes));
            EXPECT_EQ(header.width, row.width);
            EXPECT_EQ(header.ascent, row.ascent);
            EXPECT_EQ(header.lineCount, row.lines);
            if (row.lines == 2) {
                EXPECT_EQ(breaks[0], 6) << "after \"alpha \"";
            }
        }
    newBaselineCalc = 0;
    config.scriptSizePercent = savedPercent;
}

TEST_F(ChartLabels, LabelsLaidOutThroughoutKeepTheirOwnLayoutsWhileOthersAreLetGo)
{
    // Labels of distinct lengths laid out again and again among tens of thousands of others: they stay kept
    // while the others are let go around them and the kept ones are moved, and each must still get its own
    // width, not a neighbour's; so must the others asked for again.
    const TextElement attributes = FixedAdvanceText(12);
    auto width = [&](const std::string& text) {
        LabelTextRec header{};
        EXPECT_TRUE(WrapUnicodeText(&header, nullptr, 0, text, &attributes));
        return header.width;
    };
    for (int i = 0; i < 40000; ++i) {
        if (i % 1000 == 500) {   // first after some others, so that letting them go moves these down
            for (int k = 1; k <= 12; ++k)
                ASSERT_EQ(width(std::string(size_t(k), 'x')), k * 6 * P + 1) << k << " after " << i << " others";
        }
        if (i % 1000 == 500)   // and others, likely let go by now, asked for again
            for (int n : {i / 500, i / 2}) {
                const std::string other = "n" + std::to_string(n);
                ASSERT_EQ(width(other), int32_t(other.size()) * 6 * P + 1) << other << " after " << i << " others";
            }
        width("n" + std::to_string(i));
    }
}

TEST_F(ChartLabels, RecoverTextCutsOnACharacterBoundary)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xC3\xA9";   // 400 bytes
    const int16_t index = NewLabel();
    ASSERT_EQ(AddChartLabel(table, text, index, 0), noErr);
    Handle record = GetLabelRecord(&Element(index));
    ASSERT_TRUE(record);
    char buffer[300];
    RecoverText(record, buffer, sizeof buffer);
    EXPECT_EQ(std::strlen(buffer), 254u) << "255 bytes would split a character";
    char small[4];
    RecoverText(record, small, sizeof small);
    EXPECT_STREQ(small, "\xC3\xA9");
    DisposeHandle(record);
}

TEST_F(ChartLabels, CalcTextSizeMeasuresOneLine)
{
    const TextElement text = FixedAdvanceText(12);
    int32_t width = -1, height = -1;
    CalcTextSize("10", &text, &width, &height);
    EXPECT_EQ(width, 3073);
    EXPECT_EQ(height, 3074);

    width = height = -1;
    CalcTextSize("\xFF", &text, &width, &height);
    EXPECT_EQ(width, -1) << "invalid UTF-8 is not measured";
    EXPECT_EQ(height, -1);
}

TEST_F(ChartLabels, SymbolRecordIsOneCharacterOnOneLine)
{
    const int16_t index = NewLabel();
    ElementRec& e = Element(index);
    e.type = kDrawingTypeSymbol;
    reinterpret_cast<uint8_t*>(&e.attr.text)[8] = 'o';
    e.polyOffset = 3 * P;
    Handle record = GetLabelRecord(&e);
    ASSERT_TRUE(record);
    EXPECT_EQ(GetHandleSize(record), 22);
    LabelTextRec r;
    std::memcpy(&r, *record, sizeof r);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(r.textLength, 1);
    EXPECT_EQ(r.width, 6 * P + 1);
    EXPECT_EQ(r.descent, 3 * P);
    EXPECT_EQ(r.ascent, r.height - r.descent);
    EXPECT_EQ((*record)[20], 'o');
    DisposeHandle(record);

    // A damaged drawing's descent at either end of 32 bits: the ascent is held at the end it passes.
    for (const auto& [descent, ascent] : {std::pair{INT32_MAX, INT32_MIN + r.height + 1}, std::pair{INT32_MIN, INT32_MAX}}) {
        e.polyOffset = descent;
        Handle damaged = GetLabelRecord(&e);
        ASSERT_TRUE(damaged);
        LabelTextRec d;
        std::memcpy(&d, *damaged, sizeof d);
        EXPECT_EQ(d.descent, descent);
        EXPECT_EQ(d.ascent, ascent) << descent;
        DisposeHandle(damaged);
    }
}

TEST(LabelText, OffsetLabelMovesRectanglesAndAnchor)
{
    ElementRec e{};
    e.bounds = {10, 20, 30, 40};
    e.defRect = {10, 20, 30, 40};
    e.origin = {5, 6};
    OffsetLabel(&e, 100, -7);
    EXPECT_EQ(e.bounds.top, 3);
    EXPECT_EQ(e.bounds.left, 120);
    EXPECT_EQ(e.defRect.bottom, 23);
    EXPECT_EQ(e.defRect.right, 140);
    EXPECT_EQ(e.origin.v, -2);
    EXPECT_EQ(e.origin.h, 106);
}

}  // namespace
