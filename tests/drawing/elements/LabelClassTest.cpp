// LabelClassTest.cpp - label elements in the fixed-advance test font: lines, scripts, alignment and
// transparency seen in the pixels they draw; hits on both paths; hidden and value labels; the outline and
// its handles; the width of label text; the floating label's string.
#include "drawing/elements/labels/LabelClass.h"

#include "chart/objects/FloatingLabel.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/quickdraw/FixMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t P = 256;   // one point in large coordinates

// A window whose element table holds labels, drawn into a 32-bit world of the window's size.
class LabelClassTest : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    ElementTableHandle table;
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    uint8_t quartzWas = 1;

    static constexpr int16_t kWidth = 300, kHeight = 200;

    void SetUp() override
    {
        ASSERT_NE(UseFixedAdvanceTestFont(), 0) << "the fixed-advance test font is not registered";
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        book.UseGreyColors();   // colour 1 black, 0 white
        quartzWas = GetQuartzAvailable();
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        window.State().classData = table;
        ResetLabelCounter(0);
        GetGWorld(&savedPort, &savedDevice);
        Rect r{0, 0, kHeight, kWidth};
        ASSERT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
        Erase();
    }
    // White again (drawing a label leaves the port's colours in its text colour).
    void Erase()
    {
        Rect r{0, 0, kHeight, kWidth};
        ForeColor(blackColor);
        BackColor(whiteColor);
        EraseRect(&r);
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        SetQuartzAvailable(quartzWas);
        window.State().classData = nullptr;
        if ((*table)->textList)
            DisposeHandle((*table)->textList);
        DisposeHandle(table);
    }

    // A label of text in the test font placed with its top-left corner at (top, left) points.
    int16_t Label(const char* text, int top, int left, int8_t size = 12, int16_t type = kDrawingTypeLabel)
    {
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        const int16_t index = MakeNewElement(window.window, table, type, proc);
        EXPECT_GE(index, 0);
        ElementAt(table, index)->attr.text = FixedAdvanceText(size);
        ElementAt(table, index)->attr.text.option2 = 1;   // no box
        EXPECT_EQ(AddChartLabel(table, text, index, 0), noErr);
        OffsetLabel(ElementAt(table, index), left * P, top * P);
        return index;
    }
    ElementRec* E(int16_t index) { return ElementAt(table, index); }
    int16_t Draw(int16_t index)
    {
        return QVSendMessage(E(index)->classProc, kMsgDraw, window.window, E(index));
    }
    bool Hits(int16_t index, double v, double h)
    {
        ElementMsgRec m = test_support::ElementMessage(window.window, table, index);
        m.clickPoint = {int32_t(v * P) + P, int32_t(h * P) + P};
        return HitElement(window.window, &m) == 1;
    }
    bool Dark(int x, int y)
    {
        RGBColor c;
        GetCPixel(int16_t(x), int16_t(y), &c);
        return c.red + c.green + c.blue < 3 * 160 * 257;
    }
    // Rows (from the top) holding dark pixels in columns [left, right).
    std::vector<int> InkRows(int left = 0, int right = kWidth)
    {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            for (int x = left; x < right; ++x)
                if (Dark(x, y)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
    std::vector<int> InkColumns()
    {
        std::vector<int> columns;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (Dark(x, y)) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }
    // The bottom ink row of each band of consecutive rows: the baselines of box glyphs.
    static std::vector<int> BandBottoms(const std::vector<int>& rows)
    {
        std::vector<int> bottoms;
        for (size_t i = 0; i < rows.size(); ++i)
            if (i + 1 == rows.size() || rows[i + 1] != rows[i] + 1)
                bottoms.push_back(rows[i]);
        return bottoms;
    }
};

TEST_F(LabelClassTest, TheClassTableGivesLabelsTheirClasses)
{
    ProcPtr label = 0, value = 0;
    ToolToClass(kDrawingTypeLabel, &label);
    ToolToClass(kDrawingTypeValueLabel, &value);
    EXPECT_EQ(label, ProcedureID(LabelClass));
    EXPECT_EQ(value, ProcedureID(ValueLabelClass));
}

// Ascent 9 and descent 3 points: the first baseline 15 points above the bottom, the second 3; a box glyph's
// ink ends on its baseline.
TEST_F(LabelClassTest, TwoLinesSitOnBaselines15And3PointsAboveTheBottom)
{
    SetQuartzAvailable(1);
    const int16_t i = Label("ab|rcd", 20, 30);
    const int bottom = E(i)->bounds.bottom / P;
    ASSERT_EQ(bottom, 20 + 24) << "two lines of 12 points";
    EXPECT_EQ(Draw(i), 1);
    const std::vector<int> baselines = BandBottoms(InkRows());
    ASSERT_EQ(baselines.size(), 2u);
    EXPECT_NEAR(baselines[0] + 1, bottom - 15, 1);
    EXPECT_NEAR(baselines[1] + 1, bottom - 3, 1);
    const std::vector<int> columns = InkColumns();
    ASSERT_FALSE(columns.empty());
    EXPECT_NEAR(columns.front(), 30 + 1, 1) << "starts at the label's left edge";
    EXPECT_NEAR(columns.back(), 30 + 12 - 1, 1) << "two 6-point characters";
}

// Alignment bits outside 0x87 do not count: 0x11 is left; 4 is right within the label's width.
TEST_F(LabelClassTest, AlignmentIsMaskedAndFlushesWithinTheLabelWidth)
{
    SetQuartzAvailable(1);
    struct Case {
        uint8_t alignment;
        int firstColumn;
    };
    for (const Case& c : {Case{0x11, 40}, Case{1, 40}, Case{2, 40 + 18}, Case{4, 40 + 36}}) {
        SCOPED_TRACE(int(c.alignment));
        Erase();
        const int16_t i = Label("ab|rabcdefgh", 20, 40);   // lines of 12 and 48 points
        E(i)->attr.text.alignment = c.alignment;
        Draw(i);
        const std::vector<int> columns = [&] {
            std::vector<int> cols;
            for (int x = 0; x < kWidth; ++x)
                for (int y = 20; y < 20 + 12; ++y)   // the first line only
                    if (Dark(x, y)) {
                        cols.push_back(x);
                        break;
                    }
            return cols;
        }();
        ASSERT_FALSE(columns.empty());
        EXPECT_NEAR(columns.front(), c.firstColumn + 1, 1);
        DeleteAnElement(table, i);
    }
}

// "|5" sets the script size to 50 percent: a superscript box glyph is half as high (3 points) and raised by
// half the normal ascent (4.5 points); a subscript is lowered as much.
TEST_F(LabelClassTest, ScriptsAreSmallerAndRaisedOrLowered)
{
    SetQuartzAvailable(1);
    const int16_t i = Label("|5a|+b|=c|-d", 20, 20);
    Draw(i);
    const int baseline = E(i)->bounds.bottom / P - 3;   // one line: descent 3
    auto bandOf = [&](int column) {   // rows of ink in the character cell of column
        const std::vector<int> rows = InkRows(20 + column * 6, 20 + column * 6 + 3);
        return rows.empty() ? std::pair<int, int>{-1, -1} : std::pair<int, int>{rows.front(), rows.back() + 1};
    };
    const auto normal = bandOf(0);
    EXPECT_NEAR(normal.second, baseline, 1);
    EXPECT_NEAR(normal.second - normal.first, 6, 1);
    const auto superscript = bandOf(1);   // 3 points wide from x = 26
    EXPECT_NEAR(superscript.second, baseline - 4.5, 1);
    EXPECT_NEAR(superscript.second - superscript.first, 3, 1);
    const std::vector<int> sub = InkRows(20 + 6 + 3 + 6, 20 + 6 + 3 + 6 + 2);
    ASSERT_FALSE(sub.empty());
    EXPECT_NEAR(sub.back() + 1, baseline + 4.5, 1);
}

TEST_F(LabelClassTest, TransparencyAbove100IsStoredAsOpaque)
{
    SetQuartzAvailable(1);
    const int16_t i = Label("ab", 20, 20);
    E(i)->attr.text.option7 = 150;
    Draw(i);
    EXPECT_EQ(+E(i)->attr.text.option7, 0);
    RGBColor c;
    GetCPixel(20 + 2, 20 + 9 - 2, &c);
    EXPECT_LT(c.red, 0x1000) << "drawn opaque";

    E(i)->attr.text.option7 = 100;   // invisible
    Erase();
    Draw(i);
    EXPECT_TRUE(InkRows().empty());
}

TEST_F(LabelClassTest, BoxFillsTheOutlineUnlessTheLabelHasAShadow)
{
    SetQuartzAvailable(1);
    const int16_t i = Label("ab", 20, 20);
    E(i)->attr.text.option2 = 0;   // solid in the box colour
    E(i)->attr.text.option1 = 1;
    Draw(i);
    EXPECT_TRUE(Dark(20 + 11, 20 + 1)) << "the box beside the glyphs";
    Erase();
    E(i)->attr.text.dropShadow[3] = 3;   // soft shadow: no box
    E(i)->attr.text.dropShadow[1] = 0;
    E(i)->attr.text.dropShadow[2] = 0;
    Draw(i);
    EXPECT_FALSE(Dark(20 + 11, 20 + 1));
    EXPECT_EQ(+E(i)->attr.text.option2, 0) << "the fill is put back";
}

// The hit world paints the label's outline: hit inside the box, missed outside, on both paths. A hidden
// label draws nothing on the page and is still hit; a value label is never hit and draws nothing.
TEST_F(LabelClassTest, HitsOnTheBoxOnBothPathsHiddenAndValueLabels)
{
    const int16_t i = Label("abcd", 50, 40);   // 24 x 12 points at (50, 40)
    const int16_t hidden = Label("abcd", 100, 40);
    E(hidden)->attr.text.textFlags |= 0x02;
    const int16_t value = Label("abcd", 150, 40, 12, kDrawingTypeValueLabel);
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        SCOPED_TRACE(int(quartz));
        for (int16_t k : {i, hidden}) {
            const double top = E(k)->bounds.top / double(P);
            EXPECT_TRUE(Hits(k, top + 6, 52));
            EXPECT_TRUE(Hits(k, top + 1, 41)) << "near the corner";
            EXPECT_FALSE(Hits(k, top + 6, 40 + 24 + 5));
            EXPECT_FALSE(Hits(k, top - 5, 52));
        }
        EXPECT_FALSE(Hits(value, 156, 52));
    }
    SetQuartzAvailable(1);
    Draw(hidden);
    EXPECT_EQ(Draw(value), 1);
    EXPECT_TRUE(InkRows().empty());
    EXPECT_EQ(+E(hidden)->attr.text.option2, 1);
}

// The outline runs from the top-right corner clockwise (upright); the handles sit 3 pixels out at the
// middles of its first and third edges: the right and left sides.
TEST_F(LabelClassTest, OutlineAndHandlesOfAnUprightLabel)
{
    const int16_t i = Label("abcd", 50, 40);
    Handle polygon = GetBoundPoly(window.window, E(i));
    ASSERT_TRUE(polygon);
    ASSERT_EQ(GetHandleSize(polygon), 10 + 5 * 4);
    std::vector<Point> points(5);
    std::memcpy(points.data(), *polygon + 10, 5 * sizeof(Point));
    TossPoly();
    const std::vector<std::pair<int, int>> expected = {{50, 64}, {62, 64}, {62, 40}, {50, 40}, {50, 64}};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ((std::pair<int, int>{points[k].v, points[k].h}), expected[k]) << k;

    Handle large = GetBoundLPoly(window.window, E(i), nullptr, 0);
    ASSERT_TRUE(large);
    LargePointRec corners[5];
    std::memcpy(corners, *large, sizeof corners);
    DisposeHandle(large);
    EXPECT_EQ(+corners[0].h, E(i)->bounds.right + 512) << "widened by 2 points";
    EXPECT_EQ(+corners[2].h, E(i)->bounds.left - 512);
    EXPECT_EQ(+corners[1].v, +E(i)->bounds.bottom);
}

TEST_F(LabelClassTest, CalcWidthScalesScriptsAndRestoresRecalcing)
{
    TextFont(UseFixedAdvanceTestFont());
    TextSize(12);
    Recalcing = 0;
    const uint8_t codes[4] = {0, kCodeSuperscript, kCodeSubscript, 0};
    EXPECT_EQ(CalcWidth("abcd", 4, 100, codes), 24 * 256);
    EXPECT_EQ(CalcWidth("abcd", 4, 50, codes), 18 * 256) << "1/256 pixel units";
    EXPECT_EQ(CalcWidth("abcd", 4, 50, nullptr), 24 * 256);
    EXPECT_EQ(CalcWidth("abcd", 0, 50, codes), 0);
    EXPECT_EQ(Recalcing, 0);
}

TEST_F(LabelClassTest, AlignOffsetIgnoresTrailingBlanks)
{
    TextFont(UseFixedAdvanceTestFont());
    TextSize(12);
    LabelWorkRec work{};
    std::strcpy(work.text, "ab  ");
    work.width = 30 * 256;
    work.percent = 100;
    struct Case {
        int16_t alignment;
        int32_t offset;
    };
    for (const Case& c : {Case{4, 18 * 256}, Case{2, 9 * 256}, Case{1, 0}, Case{0, 0}}) {
        work.alignment = c.alignment;
        EXPECT_EQ(CalcAlignOffset(&work), c.offset) << c.alignment;
    }
    work.width = 6 * 256;   // narrower than the text
    work.alignment = 4;
    EXPECT_EQ(CalcAlignOffset(&work), 0);
    // A stored width at the ends of 32 bits: no overflow, the offset stays within them.
    for (int16_t alignment : {2, 4}) {
        work.alignment = alignment;
        work.width = INT32_MIN + 1000;   // less than the text's width above the end
        EXPECT_EQ(CalcAlignOffset(&work), 0) << alignment;
        work.width = INT32_MAX;
        EXPECT_EQ(CalcAlignOffset(&work), (int64_t(INT32_MAX) - 12 * 256) / (alignment == 2 ? 2 : 1)) << alignment;
    }
}

TEST_F(LabelClassTest, FloatingLabelStringHasTheScriptRuns)
{
    const int16_t i = Label("H|-2|=O x|+10", 20, 20, 12, kDrawingTypeValueLabel);
    AttributedStringRec rec{E(i), nullptr};
    EXPECT_EQ(QVSendMessage(E(i)->classProc, kMsgGetAttributedString, window.window, &rec), 1);
    ASSERT_TRUE(rec.string);
    EXPECT_EQ(rec.string->text, u"H2O x10");
    EXPECT_EQ(rec.string->size, 11.0);
    EXPECT_EQ(rec.string->font, 0);
    ASSERT_EQ(rec.string->runs.size(), 2u);
    EXPECT_EQ(rec.string->runs[0].start, 1u);
    EXPECT_EQ(rec.string->runs[0].length, 1u);
    EXPECT_EQ(rec.string->runs[0].superscript, -1);
    EXPECT_EQ(rec.string->runs[1].start, 5u);
    EXPECT_EQ(rec.string->runs[1].length, 2u);
    EXPECT_EQ(rec.string->runs[1].superscript, 1);

    const int16_t empty = Label("", 40, 20, 12, kDrawingTypeValueLabel);
    EXPECT_FALSE(LabelToAttributedString(E(empty)));
    const int16_t damaged = Label("\xFF\xFE", 60, 20, 12, kDrawingTypeValueLabel);
    EXPECT_FALSE(LabelToAttributedString(E(damaged)));
}

// A record whose stored length runs past its block, or that is shorter than its header, reads as empty.
// A label layout's styles are those of its font, face, size, script percent and the port's colour, whether
// they are made for it or shared with layouts made before: a layout held while many others come and go keeps
// its styles, another colour gets styles of that colour, and an unknown family fails each time.
TEST_F(LabelClassTest, LayoutStylesFollowWhatTheyAreMadeFromWhileHeld)
{
    LabelWorkRec work{};
    std::strcpy(work.text, "Ab");
    work.percent = 60;
    const int16_t family = FixedAdvanceText(12).font;
    auto make = [&](LabelLayoutRec* rec, int16_t font, int size) {
        ASSERT_EQ(InitLayoutStuff(rec, Long2Fix(size), 0, font), noErr);
        ASSERT_EQ(MakeLabelLayout(&work, rec), noErr);
        ASSERT_NE(rec->layout, nullptr);
    };
    auto size = [](ATSUStyle style) {
        Fixed points = 0;
        EXPECT_EQ(ATSUGetAttribute(style, kATSUSizeTag, sizeof points, &points, nullptr), noErr);
        return points;
    };
    auto red = [](ATSUStyle style) {
        uint16_t rgb[3] = {};
        EXPECT_EQ(ATSUGetAttribute(style, kATSUColorTag, sizeof rgb, rgb, nullptr), noErr);
        return rgb[0];
    };
    auto width = [](const LabelLayoutRec& rec) {
        ATSUTextMeasurement before = 0, after = 0;
        EXPECT_EQ(ATSUMeasureText(rec.layout, kATSUFromTextBeginning, kATSUToTextEnd, &before, &after, nullptr,
                                  nullptr), noErr);
        return after - before;
    };

    ForeColor(blackColor);
    LabelLayoutRec held;
    make(&held, family, 12);
    const Fixed heldWidth = width(held), heldAscent = held.lineAscent, heldDescent = held.lineDescent;
    EXPECT_EQ(size(held.normal), Long2Fix(12));
    EXPECT_EQ(size(held.superscript), FixMul(Long2Fix(12), FixRatio(60, 100)));
    EXPECT_GT(heldAscent, 0);
    for (int points = 6; points < 40; ++points) {   // more sets than are kept
        LabelLayoutRec other;
        make(&other, family, points);
        EXPECT_EQ(size(other.normal), Long2Fix(points));
        DoneWithLayoutStuff(&other);
    }
    EXPECT_EQ(size(held.normal), Long2Fix(12));
    EXPECT_EQ(width(held), heldWidth);
    LabelLayoutRec again;
    make(&again, family, 12);
    EXPECT_EQ(width(again), heldWidth);
    EXPECT_EQ(again.lineAscent, heldAscent);
    EXPECT_EQ(again.lineDescent, heldDescent);
    EXPECT_EQ(red(again.normal), 0);
    DoneWithLayoutStuff(&again);
    DoneWithLayoutStuff(&held);

    ForeColor(redColor);
    RGBColor fore{};
    GetForeColor(&fore);
    ASSERT_NE(fore.red, 0);
    LabelLayoutRec coloured;
    make(&coloured, family, 12);
    EXPECT_EQ(red(coloured.normal), fore.red);
    EXPECT_EQ(red(coloured.subscript), fore.red);
    DoneWithLayoutStuff(&coloured);
    ForeColor(blackColor);

    for (int i = 0; i < 2; ++i) {   // an unknown family fails alike each time, with no layout
        LabelLayoutRec unknown;
        ASSERT_EQ(InitLayoutStuff(&unknown, Long2Fix(12), 0, 32000), noErr);
        EXPECT_EQ(MakeLabelLayout(&work, &unknown), kFMInvalidFontFamilyErr) << i;
        EXPECT_EQ(unknown.layout, nullptr);
        DoneWithLayoutStuff(&unknown);
    }
}

TEST_F(LabelClassTest, SetupLabelReadsNothingPastTheRecord)
{
    alignas(4) char bytes[kLabelTextHeaderSize + 4] = {};
    LabelTextRec header{};
    header.textLength = 2000;
    header.lineCount = 1;
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + kLabelTextHeaderSize, "ab|", 4);
    LabelWorkRec work{};
    SetupLabel(&work, reinterpret_cast<const LabelTextRec*>(bytes), sizeof bytes);
    EXPECT_STREQ(work.text, "ab") << "the length is cut to the record; the text ends at its zero byte";
    LabelWorkRec shortRecord{};
    SetupLabel(&shortRecord, reinterpret_cast<const LabelTextRec*>(bytes), kLabelTextHeaderSize - 1);
    EXPECT_STREQ(shortRecord.text, "");
}

// A label text of more than 256 UTF-16 units: the plain text is cut to 255 UTF-8 bytes, and no code byte
// is written past the 256-entry array.
TEST_F(LabelClassTest, LongTextsKeepTheCodeArrayBounded)
{
    std::string text(300, 'a');
    text += "|+b";
    const int16_t i = Label(text.c_str(), 20, 20);
    Handle record = GetLabelRecord(E(i));
    ASSERT_TRUE(record);
    struct Guarded {
        LabelWorkRec work;
        uint8_t canary[64];
    } g;
    std::memset(&g, 0, sizeof g);
    std::memset(g.canary, 0x5A, sizeof g.canary);
    SetupLabel(&g.work, reinterpret_cast<const LabelTextRec*>(*record), GetHandleSize(record));
    DisposeHandle(record);
    EXPECT_EQ(std::strlen(g.work.text), 255u);
    EXPECT_EQ(g.work.unitCount, 255);
    EXPECT_TRUE(std::all_of(std::begin(g.canary), std::end(g.canary), [](uint8_t b) { return b == 0x5A; }));
    EXPECT_TRUE(std::all_of(std::begin(g.work.codes), std::end(g.work.codes), [](uint8_t b) { return b == 0; }))
        << "the superscript past the array stays plain";
}

// A drop shadow (kind 1) is the label again in the shadow colour, offset by the shadow offsets.
TEST_F(LabelClassTest, DropShadowIsAnOffsetCopyWithoutTheBox)
{
    SetQuartzAvailable(1);
    const int16_t i = Label("ab", 20, 20);
    Draw(i);
    const std::vector<int> plainRows = InkRows(), plainColumns = InkColumns();
    ASSERT_FALSE(plainRows.empty());
    Erase();
    E(i)->attr.text.dropShadow[3] = 1;
    E(i)->attr.text.dropShadow[1] = 4;   // right
    E(i)->attr.text.dropShadow[2] = 5;   // down
    E(i)->attr.text.dropShadow[0] = 1;   // black
    E(i)->attr.text.option2 = 0;         // a box, not drawn under a shadow
    Draw(i);
    const std::vector<int> rows = InkRows(), columns = InkColumns();
    EXPECT_EQ(rows.front(), plainRows.front());
    EXPECT_EQ(rows.back(), plainRows.back() + 5);
    EXPECT_EQ(columns.front(), plainColumns.front());
    EXPECT_EQ(columns.back(), plainColumns.back() + 4);
    EXPECT_FALSE(Dark(20 + 12, 20)) << "no box";
}

// A label turned a quarter turn anticlockwise: A (the text box's top-left) at (100, 20) points, B its
// width (12 points) up from it, C its height (12 points) right. Its glyphs run upwards from A, their baseline 3 points inside the C edge.
TEST_F(LabelClassTest, TurnedLabelRunsAlongItsFrame)
{
    SetQuartzAvailable(1);
    const int16_t i = Label("ab", 0, 0);
    ElementRec* e = E(i);
    e->flags |= kElemFlagTurned;
    SetLRect(&e->defRect, 100 * P, 20 * P, 88 * P, 20 * P);   // A = (100, 20), B = (88, 20)
    e->origin = {100 * P, 32 * P};                             // C
    SetLRect(&e->bounds, 88 * P, 20 * P, 100 * P, 32 * P);
    Draw(i);
    const std::vector<int> rows = InkRows(), columns = InkColumns();
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front(), 100 - 12 + 1, 1.5);
    EXPECT_NEAR(rows.back(), 100 - 1, 1.5);
    EXPECT_NEAR(columns.front(), 32 - 3 - 6, 1.5) << "the glyphs' tops point left";
    EXPECT_NEAR(columns.back(), 32 - 3 - 1, 1.5) << "their baseline 3 points inside C's edge";
}

TEST_F(LabelClassTest, UnhiliteErasesRoundHandlesBesideTheMiddleOfEachSide)
{
    const int16_t i = Label("abcd", 50, 40);   // 24 x 12 points
    SetPort(window.Port());
    window.Validate();
    ElementMsgRec m = test_support::ElementMessage(window.window, table, i);
    EXPECT_EQ(QVSendMessage(m.classProc, kMsgUnhilite, window.window, &m), 1);
    EXPECT_EQ(+m.unhilite, 0) << "the flag is put back";
    const Rect r = window.UpdateBounds();
    EXPECT_EQ(+r.left, 40 - 3 - 12);
    EXPECT_EQ(+r.right, 64 + 3 + 12);
    EXPECT_EQ(+r.top, 56 - 12);
    EXPECT_EQ(+r.bottom, 56 + 12);
}

TEST_F(LabelClassTest, FontsFollowTheDocumentListAndAttributeChanges)
{
    const int16_t i = Label("ab", 20, 20);
    E(i)->attr.text.font = 5;
    FontRefRec entry{};
    entry.storedNumber = 5;
    entry.installedNumber = 9;
    Handle list = NewHandle(sizeof entry);
    std::memcpy(*list, &entry, sizeof entry);
    textFontHandle = list;
    ElementLoopRec loop{};
    loop.window = window.window;
    loop.element = E(i);
    EXPECT_EQ(QVSendMessage(E(i)->classProc, kMsgSetFont, window.window, &loop), 1);
    EXPECT_EQ(E(i)->attr.text.font, 9);
    E(i)->attr.text.font = 4;   // not in the list: kept
    QVSendMessage(E(i)->classProc, kMsgSetFont, window.window, &loop);
    EXPECT_EQ(E(i)->attr.text.font, 4);
    textFontHandle = nullptr;
    DisposeHandle(list);

    AttribChangeRec change{};
    change.target = E(i);
    change.mask = kAttrIsText | kAttrTextColor;
    change.text.color = 7;
    EXPECT_EQ(QVSendMessage(E(i)->classProc, kMsgSetAttributes, window.window, &change), 1);
    EXPECT_EQ(+E(i)->attr.text.color, 7);
}

}  // namespace
