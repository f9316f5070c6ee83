// SelectionInfoTest.cpp - what a page's selection looks like to the palette and the menus: the attributes
// its elements share, mixed markers where they differ, the count and the first selected element.
#include "drawing/editor/ElementChanges.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/elements/ShapeClasses.h"
#include "shell/Shell.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A drawing window whose page is table_. The tests add elements, let GetSelectedInfo gather them
// into the window's otherInfo record and read the outcome through Info(). A test that points
// classData at another table has to put table_ back before it ends.
class SelectionInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.State().activeRect = Rect{0, 0, 300, 400};
        InitOtherInfo(window_.window, 1);
        ASSERT_EQ(MakeNewElemTable(&table_, 0), 1);
        window_.State().classData = table_;
    }
    void TearDown() override
    {
        DeleteATable(window_.window, table_, 0);
        DisposeHandle(window_.State().otherInfo);
    }
    // Elements start out selected unless the caller passes false. They all get RectClass whatever
    // their type, so the type matters only to code that reads it from the record.
    int16_t Add(ElementTableHandle table, int16_t type, bool selected = true)
    {
        const int16_t i = MakeNewElement(window_.window, table, type, ProcedureID(RectClass));
        ElementRec* e = ElementAt(table, i);
        SetLRect(&e->bounds, 0, 0, 2560, 2560);
        if (selected)
            e->flags |= kElemFlagSelected;
        return i;
    }
    // Follows the window's handle on each call and so shows what the last GetSelectedInfo stored.
    // InitOtherInfo must have run first, as SetUp does.
    OtherInfoRec& Info() { return **WindowOtherInfo(window_.window); }

    test_support::WindowFixture window_{ProcedureID(DrawWindClass)};
    ElementTableHandle table_;
};

TEST_F(SelectionInfo, NothingSelectedGivesTheWindowsDefaults)
{
    // An unselected element is on the page, so the zero count comes from the missing selection and
    // not from an empty table.
    Add(table_, kDrawingTypeRect, false);
    Info().newGraphic.fillColor = 17;
    Info().newText.size = 33;
    EXPECT_EQ(GetSelectedInfo(window_.window), 0);
    EXPECT_EQ(Info().selElement, -1);
    EXPECT_EQ(Info().oneSelected, 0);
    EXPECT_EQ(Info().severalSelected, 0);
    EXPECT_EQ(Info().singleType, 0);
    EXPECT_EQ(Info().graphicDefaults.fillColor, 17);
    EXPECT_EQ(Info().textDefaults.size, 33);
    EXPECT_EQ(GetSelectedInfo(0), 0) << "no window, no drawing information";
}

TEST_F(SelectionInfo, TwoRectanglesMarkWhatDiffersMixed)
{
    // One attribute per case: change alters it in the second rectangle only, and mixed recognises
    // the marker that must then stand in the gathered defaults.
    struct Case {
        const char* field;
        std::function<void(GraphicElement&)> change;
        std::function<bool(const GraphicElement&)> mixed;
    };
    // The marker depends on the field: -1 for pen width and arrow length, 255 for the colour,
    // pattern and dash codes. The shadow case is different: kind 3 with pattern 120 against the
    // default shadow must come out as kind 1 with pattern 3.
    const Case cases[] = {
        {"pen width", [](GraphicElement& g) { g.penWidth = 512; }, [](const GraphicElement& g) { return g.penWidth == -1; }},
        {"fill colour", [](GraphicElement& g) { g.fillColor = 9; }, [](const GraphicElement& g) { return g.fillColor == 255; }},
        {"line pattern", [](GraphicElement& g) { g.linePattern = 9; }, [](const GraphicElement& g) { return g.linePattern == 255; }},
        {"dash", [](GraphicElement& g) { g.dashCode = 4; }, [](const GraphicElement& g) { return g.dashCode == 255; }},
        {"arrow length", [](GraphicElement& g) { g.secondShapeSize = 5; }, [](const GraphicElement& g) { return g.secondShapeSize == -1; }},
        {"soft shadow blur", [](GraphicElement& g) { g.shadowKind = 3; g.shadowPattern = 120; },
         [](const GraphicElement& g) { return g.shadowPattern == 3 && g.shadowKind == 1; }},
    };
    for (const Case& c : cases) {
        // Each case gets its own table, so a change made for one attribute can't mix another.
        // GetSelectedInfo takes only the window, which is why classData must point at the new
        // table.
        ElementTableHandle table;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        window_.State().classData = table;
        const int16_t a = Add(table, kDrawingTypeRect);
        const int16_t b = Add(table, kDrawingTypeRect);
        // This first scan is the control: with two equal rectangles the marker must not appear, so
        // its presence after the change is due to the change alone.
        EXPECT_EQ(GetSelectedInfo(window_.window), 2);
        EXPECT_FALSE(c.mixed(Info().graphicDefaults)) << c.field << ": equal values stay";
        EXPECT_EQ(Info().selElement, a);
        EXPECT_EQ(Info().severalSelected, 1);
        c.change(ElementAt(table, b)->attr.graphic);
        EXPECT_EQ(GetSelectedInfo(window_.window), 2);
        EXPECT_TRUE(c.mixed(Info().graphicDefaults)) << c.field;
        DeleteATable(window_.window, table, 0);
    }
    window_.State().classData = table_;
}

TEST_F(SelectionInfo, ShadowsAreComparedOnlyAgainstAnElementWithOne)
{
    const int16_t a = Add(table_, kDrawingTypeRect);
    const int16_t b = Add(table_, kDrawingTypeRect);
    ElementAt(table_, a)->attr.graphic.shadowKind = 1;
    ElementAt(table_, a)->attr.graphic.shadowH = 7;
    // If this shadow were compared, 7 against 2 would count as a difference and the 7 could not
    // stand.
    ElementAt(table_, b)->attr.graphic.shadowKind = 0;
    ElementAt(table_, b)->attr.graphic.shadowH = 2;
    GetSelectedInfo(window_.window);
    EXPECT_EQ(Info().graphicDefaults.shadowH, 7) << "the second has no shadow: the first's stands";
    EXPECT_EQ(Info().graphicDefaults.shadowKind, 1);
}

TEST_F(SelectionInfo, ATextRecordAndARectangle)
{
    const int16_t label = Add(table_, kDrawingTypeRect);
    ElementRec* e = ElementAt(table_, label);
    // The flag, not the type, makes this a text record: the type stays a rectangle while the
    // attributes are read as text.
    e->flags |= kElemFlagText;
    std::memset(static_cast<void*>(&e->attr.text), 0, sizeof e->attr.text);
    e->attr.text.font = 3;
    e->attr.text.size = 18;
    e->attr.text.option1 = 6;   // box fill colour
    e->attr.text.option2 = 3;   // box pattern
    e->attr.text.option3 = 0;   // box back colour
    const int16_t rect = Add(table_, kDrawingTypeRect);
    GraphicElement& r = ElementAt(table_, rect)->attr.graphic;
    r.fillColor = 6;
    r.fillPattern = 8;
    r.fillBackColor = 0;
    EXPECT_EQ(GetSelectedInfo(window_.window), 2);
    EXPECT_EQ(Info().textDefaults.font, 3);
    EXPECT_EQ(Info().textDefaults.size, 18);
    EXPECT_EQ(Info().graphicDefaults.fillColor, 6) << "the box fill and the rectangle agree";
    // The text's box pattern 3 meets the rectangle's 8, so the pattern is mixed, while the fill
    // colours are both 6 and stay.
    EXPECT_EQ(Info().graphicDefaults.fillPattern, 255);
}

TEST_F(SelectionInfo, TextsCompareFieldByField)
{
    TextElement a{};
    a.font = 4;
    a.size = 20;
    a.style = 0x1;
    a.alignment = 2;
    a.color = 5;
    a.dropShadow[0] = 2;
    a.dropShadow[1] = 3;
    TextElement b = a;
    b.font = 9;
    b.size = 10;
    b.style = 0x4;
    b.alignment = 1;
    b.color = 7;
    b.dropShadow[1] = 4;
    b.dropShadow[3] = 0;   // b's shadow is off: not compared
    TextElement s = a;
    // DSCompareText changes its first argument in place, so the comparison works on a copy and a
    // remains intact for the second run.
    DSCompareText(&s, &b);
    EXPECT_EQ(s.font, DefaultFontNumber);
    // A differing field falls back to a neutral value of its own: size 20 against 10 gives 12,
    // alignment 2 against 1 gives 0, colour 5 against 7 gives 1. Style bits are joined instead,
    // 0x1 and 0x4 giving 0x5.
    EXPECT_EQ(s.size, 12);
    EXPECT_EQ(s.style, 0x5) << "styles unite";
    EXPECT_EQ(s.alignment, 0);
    EXPECT_EQ(s.color, 1);
    EXPECT_EQ(s.dropShadow[1], 3);
    // With entry 3 set, b's shadow takes part: entry 0 is 2 in both and stays, entry 1 is 3
    // against 4 and becomes 0, and the result's own entry 3 turns to 1.
    b.dropShadow[3] = 1;
    s = a;
    DSCompareText(&s, &b);
    EXPECT_EQ(s.dropShadow[0], 2);
    EXPECT_EQ(s.dropShadow[1], 0);
    EXPECT_EQ(s.dropShadow[3], 1);
}

TEST_F(SelectionInfo, GroupsGiveTheirMembersAndAMultiChartCountsItsSubCharts)
{
    ElementTableHandle members;
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    // The members are not selected themselves; their attributes count because the group is. The
    // second one's fill colour 40 differs from the first one's default, hence the 255 below.
    Add(members, kDrawingTypeRect, false);
    const int16_t second = Add(members, kDrawingTypeOval, false);
    ElementAt(members, second)->attr.graphic.fillColor = 40;
    const int16_t group = Add(table_, kDrawingTypeGroup);
    ElementAt(table_, group)->data = members;
    ElementAt(table_, group)->flags |= kElemFlagGroupTable;
    EXPECT_EQ(GetSelectedInfo(window_.window), 1) << "a group counts one";
    EXPECT_EQ(Info().graphicDefaults.fillColor, 255);
    EXPECT_EQ(Info().singleType, kDrawingTypeGroup);
    EXPECT_EQ(Info().oneSelected, 1);

    ElementAt(table_, group)->flags &= ~uint32_t(kElemFlagSelected);
    ElementTableHandle charts;
    ASSERT_EQ(MakeNewElemTable(&charts, 0), 1);
    // Three selected sub-charts and one unselected give a count of 3: the multi-chart itself adds
    // nothing, or the result would be 4.
    for (int k = 0; k < 3; ++k)
        Add(charts, kDrawingTypeChart);
    Add(charts, kDrawingTypeChart, false);
    const int16_t multi = Add(table_, kDrawingTypeMultiChart);
    ElementAt(table_, multi)->subTable = charts;
    ElementAt(table_, multi)->flags |= kElemFlagGroupTable | kElemFlagSubTable;
    EXPECT_EQ(GetSelectedInfo(window_.window), 3);
    // The sub-charts keep their own selected flags, yet without the multi-chart's flag they are
    // not counted.
    ElementAt(table_, multi)->flags &= ~uint32_t(kElemFlagSelected);
    EXPECT_EQ(GetSelectedInfo(window_.window), 0) << "an unselected multi-chart does not count";
}

TEST_F(SelectionInfo, SpecialKindsAreNoted)
{
    uint8_t special = 0;
    GraphicElement g{};
    TextElement t{};
    int16_t first = -1;
    uint8_t type = 0;
    Add(table_, kDrawingTypeRect);
    EXPECT_EQ(ScanATable(window_.window, table_, 1, &g, &t, &first, 0, &special, &type), 1);
    EXPECT_EQ(special, 0);
    // The same output variables are passed again, but the returned count starts afresh: 2 for the
    // two elements, not 3.
    Add(table_, kDrawingTypeTIFF);
    EXPECT_EQ(ScanATable(window_.window, table_, 1, &g, &t, &first, 0, &special, &type), 2);
    EXPECT_EQ(special, 1);
    EXPECT_EQ(ScanATable(window_.window, ElementTableHandle(), 1, &g, &t, &first, 0, nullptr, &type), 0);
}

}  // namespace
