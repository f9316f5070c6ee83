// OutlineRulesTest.cpp - the level and kind rules over a window-less outline: levels pulled back to one
// below the item before, notes and chart texts at level 1, org heads turned bullets, icons by depth under
// pages and org heads, notes moved to the end of their family, default texts replaced only while they hold
// the marker, and page icons from the page's elements.
#include "document/windows/outline/OutlineEditing.h"

#include "core/ResourceStrings.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "tests/support/OutlineFixture.h"

#include <gtest/gtest.h>

namespace {

using test_support::OutlineFixture;
using test_support::OutlineRow;

constexpr uint32_t P = kOutlineItemPage, B = kOutlineItemBullet, N = kOutlineItemNote, O = kOutlineItemOrg,
                   C = kOutlineItemChartText;

// The buffer receives a Pascal string: byte 0 is the length and the characters follow, so 256
// bytes hold the longest one, 255 characters.
std::string DefaultText(int16_t index)
{
    unsigned char s[256];
    QVGetIndString(s, kOutlineDefaultTexts, index);
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

TEST(OutlineRules, LevelsFollowKindAndTheItemBefore)
{
    struct Case {
        const char* what;
        std::vector<OutlineRow> in, out;
    };
    const Case cases[] = {
        {"a bullet three levels under a page comes up to level 1",
         {{0, P, "p"}, {3, B, "b"}}, {{0, P, "p"}, {1, B, "b"}}},
        {"a page item deeper than 0 goes to level 0",
         {{0, P, "p"}, {1, B, "b"}, {2, P, "q"}}, {{0, P, "p"}, {1, B, "b"}, {0, P, "q"}}},
        {"notes and chart texts go to level 1",
         {{0, P, "p"}, {1, B, "b"}, {2, N, "n"}, {2, C, "c"}}, {{0, P, "p"}, {1, B, "b"}, {1, N, "n"}, {1, C, "c"}}},
        {"an org head under a level-1 bullet becomes a bullet and keeps its level",
         {{0, P, "p"}, {1, B, "b"}, {2, O, "o"}}, {{0, P, "p"}, {1, B, "b"}, {2, B, "o"}}},
        {"an org head under a note goes to level 1",
         {{0, P, "p"}, {1, N, "n"}, {2, O, "o"}}, {{0, P, "p"}, {1, N, "n"}, {1, O, "o"}}},
        {"no item hangs more than one below the item before",
         {{0, P, "p"}, {1, B, "a"}, {4, B, "b"}, {3, B, "c"}}, {{0, P, "p"}, {1, B, "a"}, {2, B, "b"}, {3, B, "c"}}},
    };
    // In the last case levels 0, 1, 4, 3 become 0, 1, 2, 3: b may hang at most one below a, and c
    // at 3 is just one below b's new level, so it stays.
    for (const Case& c : cases) {
        OutlineFixture outline;
        outline.Fill(c.in);
        CleanOutlineLevels(0, gOut);
        EXPECT_EQ(outline.Rows(), c.out) << c.what;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
            TXHandle text = GetTxItem(0, OutlineItemPtr(gOut, i)->itemId, OutlineTextList(gOut));
            ASSERT_TRUE(text);
            // The expected position uses the level from the input, not the cleaned one: b of the
            // last case goes from level 4 to 2, yet its text stays indented by four levels.
            EXPECT_EQ((**text).destRect.left, OutlineGet<int32_t>(gOut, kOutlineLeftAt) + c.in[size_t(i)].level * kOutlineLevelIndent + 256)
                << c.what << ": without a window the texts keep their indentation";
            TXDispose(text);
        }
    }
}

// Icons run 1, 2, 3 and start again, counted from the page item or, inside an org branch, from its
// head. Under the page, level 4 gives 1 again; under the head at level 1, level 2 gives 1 and so
// does level 5, four below the head. An org item inside another head's branch loses its kind: b
// comes out as a bullet with icon 2.
TEST(OutlineRules, IconsCycleWithDepthUnderPagesAndOrgHeads)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "page"}, {1, B, "1"}, {2, B, "2"}, {3, B, "3"}, {4, B, "4"},
                  {1, O, "head"}, {2, B, "a"}, {3, O, "b"}, {4, B, "c"}, {5, B, "d"}, {1, 0, "kindless"}});
    CleanOutlineFlags(0, gOut, 0);
    EXPECT_EQ(outline.Rows(), (std::vector<OutlineRow>{
                                  {0, P, "page", kOutlineIconPageBlank},
                                  {1, B, "1", 1}, {2, B, "2", 2}, {3, B, "3", 3}, {4, B, "4", 1},
                                  {1, O, "head", kOutlineIconOrg},
                                  {2, B, "a", 1}, {3, B, "b", 2}, {4, B, "c", 3}, {5, B, "d", 1},
                                  {1, B, "kindless", 1},
                              }))
        << "the branch ends at the next level-1 item, which had no kind and becomes a bullet";
}

// Start index 3 is n2, in the middle of the first family, yet the whole family is cleaned and not
// just what follows: n1 at index 1 moves too. In q's family m stays before d.
TEST(OutlineRules, NotesEndTheirFamilyInTheOrderTheyHad)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "p"}, {1, N, "n1"}, {1, B, "a"}, {1, N, "n2"}, {1, B, "b"}, {1, N, "n3"}, {1, B, "c"},
                  {0, P, "q"}, {1, N, "m"}, {1, B, "d"}});
    CleanOutlineFlags(0, gOut, 3);
    std::vector<std::string> texts;
    for (const OutlineRow& r : outline.Rows())
        texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"p", "a", "b", "c", "n1", "n2", "n3", "q", "m", "d"}))
        << "only the family of the start index is cleaned";
}

// Both bullets carry kOutlineItemDefaultText, so the flag alone does not decide. The text must
// still hold the marker, which is why "my own words" survives the change to a note while the
// default bullet text is exchanged.
TEST(OutlineRules, DefaultTextsFollowTheKindOnlyWhileTheyHoldTheMarker)
{
    OutlineFixture outline;
    const std::string bullet = DefaultText(9), note = DefaultText(10);
    ASSERT_NE(bullet.find(DefaultText(kOutlineDefaultMarker)), std::string::npos) << "default texts hold the marker";
    outline.Add(0, P, "p");
    outline.Add(1, B, bullet, kOutlineItemDefaultText);
    outline.Add(1, B, "my own words", kOutlineItemDefaultText);
    SetItemFlags(0, 1, GetIconIndex(N, 1), N);
    SetItemFlags(0, 2, GetIconIndex(N, 1), N);
    EXPECT_EQ(outline.Text(1), note);
    EXPECT_EQ(outline.Text(2), "my own words");
    EXPECT_EQ(OutlineItemPtr(gOut, 1)->icon, kOutlineIconNote);

    // The open item's edit text is the one replaced.
    SelectOutlineItem(gOut, 1, 0);
    // The way back works because the default note text put in before holds the marker as well.
    SetItemFlags(0, 1, 1, B);
    EXPECT_EQ(outline.Text(1), bullet);
}

TEST(OutlineRules, PageIconsComeFromThePagesElements)
{
    OutlineFixture outline;
    // Builds a drawing whose table has one element of each given type and returns the drawing id,
    // which page items carry in pageId. The table check is an EXPECT because a gtest ASSERT
    // returns without a value and cannot stand in a lambda that returns one.
    const auto page = [&](std::initializer_list<int16_t> types) {
        ElementTableHandle table;
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        for (int16_t type : types)
            ElementAt(table, NewElement(0, table))->type = type;
        return outline.book.AddDrawing(0, Handle(table));
    };
    // The chart page has a text element in front of its chart, so its icon shows that the chart
    // decides and not the first element. No drawing is made for 999.
    const int16_t empty = page({}), text = page({kDrawingTypeTX, kDrawingTypeTX}),
                  chart = page({kDrawingTypeTX, kDrawingTypeChart}), missing = 999;
    for (int16_t id : {empty, text, chart, missing}) {
        outline.Add(0, P, "page");
        OutlineItemPtr(gOut, int16_t(OutlineItemCount(gOut) - 1))->pageId = id;
    }
    EXPECT_EQ(GetSlideIconIndex(0, 0), kOutlineIconPageBlank);
    EXPECT_EQ(GetSlideIconIndex(0, 1), kOutlineIconPagePlain);
    EXPECT_EQ(GetSlideIconIndex(0, 2), kOutlineIconPageChart);
    EXPECT_EQ(GetSlideIconIndex(0, 3), kOutlineIconPageBlank) << "no such drawing";
    for (int16_t id : {empty, text, chart}) {
        DrawRec rec{};
        IDtoDrawHandle(outline.book.notebook, id, &rec);
        DeleteHandle(rec.elements);
    }
}

}  // namespace
