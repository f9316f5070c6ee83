// OrgClicksTest.cpp - clicks on an organisation chart: the first click on a box selects its whole level,
// a second click on that level the box alone, a click on another level that level; the selection is
// shown again on the rebuilt chart.
#include "chart/special/OrgGestures.h"

#include "chart/objects/parts/PartSelection.h"
#include "chart/special/TableCharts.h"
#include "tests/chart/special/OrgCharts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using test_support::OrgChartDocument;

// Clicks are aimed at the built boxes' own bounds, and the outcome is read twice: from the record
// OrgSelection returns and from the kElemFlagSelected flags on the chart's parts. SetUp builds
// four boxes and selects the chart before a test clicks. The selection lasts from click to click,
// so the order of clicks within a test decides what each one selects.
struct OrgClicks : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(doc.Make({{1, "Top"}, {2, "Alpha"}, {2, "Beta"}, {3, "Gamma"}}), 1);
        SelectChart(doc.window.window, doc.page, doc.index);
    }
    // A click in the middle of the box kept at category.
    int16_t ClickBox(int16_t category)
    {
        EXPECT_EQ(SetFormatGlobals(doc.chartId), noErr);
        const LargeRectRec b = doc.BoxOf(category);
        ClickRec click{};
        // The vertical place comes first. A category without a box gives BoxOf's zero rectangle,
        // so the click would go to 0, 0.
        return ClickOrg(doc.window.window, doc.page, doc.index, b.top + (b.bottom - b.top) / 2,
                        b.left + (b.right - b.left) / 2, &click);
    }
    // (series, category) of every selected part.
    std::set<std::pair<int16_t, int16_t>> Selected() const
    {
        std::set<std::pair<int16_t, int16_t>> out;
        doc.ForEachPart([&](const ElementRec& e) {
            if (e.flags & kElemFlagSelected)
                out.insert({e.series, e.category});
        });
        return out;
    }
    // Counts parts, not places: a box and its text share series and category, so Selected() merges
    // them and cannot show that both are selected.
    int SelectedOfPart(int16_t partId) const
    {
        int n = 0;
        doc.ForEachPart([&](const ElementRec& e) { n += (e.flags & kElemFlagSelected) && e.partId == partId; });
        return n;
    }
    OrgChartDocument doc;
};

TEST_F(OrgClicks, AFirstClickSelectsTheLevelASecondTheBoxAnotherLevelThatLevel)
{
    using Set = std::set<std::pair<int16_t, int16_t>>;
    // Series is the level and category the place in the outline: Alpha is (2, 2), Beta (2, 3),
    // Gamma (3, 4).
    ASSERT_EQ(ClickBox(2), 1);
    const OrgSelectionRec* s = OrgSelection(doc.window.window);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mode, 1);
    EXPECT_EQ(s->series, 2);
    EXPECT_EQ(s->partId, -kPartTreeBoxGraphic226);
    EXPECT_EQ(Selected(), (Set{{2, 2}, {2, 3}}));
    EXPECT_EQ(SelectedOfPart(-kPartTreeBoxGraphic226), 2);
    EXPECT_EQ(SelectedOfPart(-kPartTreeText), 2) << "a box's text is selected with it";
    EXPECT_EQ(ExceptionFlag, 0);

    // Beta was not clicked before, but its level is the selected one, so this counts as the second
    // click and narrows the selection.
    ASSERT_EQ(ClickBox(3), 1);
    s = OrgSelection(doc.window.window);
    EXPECT_EQ(s->mode, 2);
    EXPECT_EQ(s->category, 3);
    EXPECT_EQ(Selected(), (Set{{2, 3}}));
    EXPECT_EQ(ExceptionFlag, 1);

    // The rebuilt chart shows the same box selected.
    ASSERT_EQ(doc.Remake(), 1);
    ReselectOrg(doc.window.window);
    EXPECT_EQ(Selected(), (Set{{2, 3}}));
    EXPECT_EQ(ExceptionFlag, 1);

    ASSERT_EQ(ClickBox(4), 1);
    s = OrgSelection(doc.window.window);
    EXPECT_EQ(s->mode, 1);
    EXPECT_EQ(s->series, 3);
    // Gamma is alone on level 3, so this set would be the same for a single box; mode 1 and
    // ExceptionFlag 0 show that the level is selected.
    EXPECT_EQ(Selected(), (Set{{3, 4}}));
    EXPECT_EQ(ExceptionFlag, 0);
}

TEST_F(OrgClicks, APieceLeadsToItsBoxAndAClickOutsideTheBoxesDoesNothing)
{
    const ElementTableHandle parts = doc.Parts();
    int16_t text = -1, connector = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if (e->partId == -kPartTreeText && e->category == 3)
            text = i;
        if (e->partId == -kPartTreeLine141 && connector < 0)
            connector = i;
    });
    ASSERT_GE(text, 0);
    const int16_t box = FindOrgBox(doc.window.window, parts, text);
    ASSERT_GE(box, 0);
    EXPECT_EQ(ElementAt(parts, box)->partId, -kPartTreeBoxGraphic226);
    EXPECT_EQ(ElementAt(parts, box)->category, 3);
    // A connector part and a frame for it are both optional here; only a frame that is found has
    // its part checked.
    if (connector >= 0) {
        const int16_t frame = FindOrgBox(doc.window.window, parts, connector);
        if (frame >= 0) {
            EXPECT_EQ(ElementAt(parts, frame)->partId, -kPartTreeBoxGraphic247);
        }
    }
    EXPECT_EQ(FindOrgBox(doc.window.window, parts, -1), -1);

    // Far from every box: nothing is selected.
    EXPECT_EQ(SetFormatGlobals(doc.chartId), noErr);
    const LargeRectRec chart = ElementAt(doc.page, doc.index)->bounds;
    ClickRec click{};
    // Coordinates are in 1/256 point, so this is 100 points below and to the right of the chart's
    // corner.
    EXPECT_EQ(ClickOrg(doc.window.window, doc.page, doc.index, chart.bottom + 256 * 100, chart.right + 256 * 100, &click), 0);
    EXPECT_TRUE(Selected().empty());
}

}  // namespace
