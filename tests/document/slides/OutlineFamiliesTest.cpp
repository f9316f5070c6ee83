// OutlineFamiliesTest.cpp - families and groups of the current outline: a family found by its page or by
// an item inside it, and its groups counted by the bullet, note, organisation and text-object rules.
#include "document/slides/OutlineFamilies.h"

#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/Utilities.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Families : ::testing::Test {
    // The outline gOut names: a family of page 5 with bullet lines B1, B2, an organisation item O with its
    // sub-item S, and bullet line B3; then page 6 with two organisation items, two bullet lines and a
    // bullet line that starts a group of its own, and a note.
    Families()
    {
        const std::vector<OutlineItemRec> items = {
            {1, 0, 0, kOutlineItemPage, 0, 0, 5, 0},           // 0
            {2, 1, 0, kOutlineItemBullet, 0, 0, 0, 0},         // 1 B1
            {3, 1, 0, kOutlineItemBullet, 0, 0, 0, 0},         // 2 B2
            {4, 1, 0, kOutlineItemOrgChart, 0, 0, 0, 0},       // 3 O
            {5, 2, 0, 0, 0, 0, 0, 0},                          // 4 S
            {6, 1, 0, kOutlineItemBullet, 0, 0, 0, 0},         // 5 B3
            {7, 0, 0, kOutlineItemPage | 0x400, 0, 0, 6, 0},   // 6
            {8, 1, 0, kOutlineItemOrgChart, 0, 0, 0, 0},       // 7
            {9, 1, 0, kOutlineItemOrgChart, 0, 0, 0, 0},       // 8
            {10, 1, 0, kOutlineItemBullet, 0, 0, 0, 0},        // 9
            {11, 2, 0, kOutlineItemBullet, 0, 0, 0, 0},        // 10
            {12, 1, 0, kOutlineItemBullet, 0, 0, 0, 0},        // 11
            {13, 1, 0, kOutlineItemBullet | kOutlineItemNewGroup, 0, 0, 0, 0},   // 12
            {14, 1, 0, kOutlineItemNote, 0, 0, 0, 0},          // 13
        };
        outline = NewHandleClear(kOutlineHeaderSize + kOutlineItemSize * Size(items.size()));
        const int16_t count = int16_t(items.size());
        std::memcpy(*outline + 24, &count, 2);
        std::memcpy(*outline + kOutlineHeaderSize, items.data(), kOutlineItemSize * items.size());
        gOut = outline;
    }
    ~Families() override
    {
        gOut = nullptr;
        DisposeHandle(outline);
    }
    Handle outline;
};

TEST_F(Families, GroupsOfAFamilyByPageOrByAnItemInside)
{
    struct Case {
        int16_t pageId, n, start;
        int16_t found, first, last;
        uint32_t kind;
    } const cases[] = {
        {5, 0, 0, 1, 0, 5, kOutlineItemPage},
        {0, 0, 4, 1, 0, 5, kOutlineItemPage},        // named by the sub-item S
        {5, 1, 0, 1, 1, 2, kOutlineItemBullet},       // B1..B2
        {5, 2, 0, 1, 3, 4, kOutlineItemOrgChart},     // O..S
        {5, 3, 0, 1, 5, 5, kOutlineItemBullet},       // B3, to the family's end
        {5, 4, 0, 0, -1, -1, 0},
        {6, 0, 0, 1, 6, 13, kOutlineItemPage},        // only the kind bits of the flags
        {6, 1, 0, 1, 7, 7, kOutlineItemOrgChart},     // two organisation items are two groups
        {6, 2, 0, 1, 8, 8, kOutlineItemOrgChart},
        {6, 3, 0, 1, 9, 11, kOutlineItemBullet},      // bullet lines continue one group
        {6, 4, 0, 1, 12, 12, kOutlineItemBullet},     // unless one starts a new group
        {6, 5, 0, 1, 13, 13, kOutlineItemNote},
        {9, 0, 0, 0, -1, -1, 0},                      // no item carries page 9
        {0, 0, 99, 0, -1, -1, 0},                     // an index outside the outline
    };
    for (const Case& c : cases) {
        uint32_t kind = 0xFFFF;
        int16_t start = c.start, stop = -1;
        const int16_t found = GetAbsItemInfo(c.pageId, c.n, &kind, &start, &stop);
        EXPECT_EQ(found, c.found) << c.pageId << " " << c.n;
        if (found) {
            EXPECT_EQ(start, c.first) << c.pageId << " " << c.n;
            EXPECT_EQ(stop, c.last) << c.pageId << " " << c.n;
            EXPECT_EQ(kind, c.kind) << c.pageId << " " << c.n;
        }
    }
}

TEST_F(Families, GetFamilyGivesASubtreeWithinItsBound)
{
    int16_t start = 3, stop = 13;
    GetFamily(&start, &stop);
    EXPECT_EQ(stop, 4) << "O and its sub-item";
    start = 9, stop = 9;
    GetFamily(&start, &stop);
    EXPECT_EQ(stop, 9) << "start + 1 past the bound: unchanged";
    start = 0, stop = 3;
    GetFamily(&start, &stop);
    EXPECT_EQ(stop, 3) << "cut at the bound";
}

TEST_F(Families, FamilyRangeRemembersTheFamilyForItsOrganisationBranches)
{
    struct Case {
        int16_t pageId, kind, n, start;
        int16_t found, first, last;
    } const cases[] = {
        {5, 0, 0, 0, 1, 0, 5},
        {5, kFamilyOrgBranch, 1, 0, 1, 3, 4},       // O with its sub-item, of page 5's family
        {5, kFamilyOrgBranch, 2, 0, 0, 0, 0},
        {5, kFamilyTextObject, 1, 0, 0, 0, 0},
        {0, 0, 0, 10, 1, 6, 13},                    // page 6's family, named by an item inside it
        {99, kFamilyOrgBranch, 2, 0, 1, 8, 8},      // the remembered family: the page id is not read
        {0, kFamilyOrgBranch, 3, 0, 0, 0, 0},
        {9, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 99, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int16_t start = c.start, stop = -1;
        const int16_t found = GetFamilyRange(c.pageId, c.kind, c.n, &start, &stop);
        EXPECT_EQ(found, c.found) << c.pageId << " " << c.kind << " " << c.n;
        if (found && c.found) {
            EXPECT_EQ(start, c.first) << c.pageId << " " << c.kind << " " << c.n;
            EXPECT_EQ(stop, c.last) << c.pageId << " " << c.kind << " " << c.n;
        }
    }
}

TEST_F(Families, ALineMadeANoteMovesToTheEndOfItsFamilyAtLevelOne)
{
    const auto ids = [] {
        std::vector<int16_t> out;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            out.push_back(OutlineItemPtr(gOut, i)->itemId);
        return out;
    };
    // The last line of page 5's family: it stays where it is.
    OutlineItemPtr(gOut, 5)->flags = kOutlineItemNote;
    AdjustNotes(gOut, 5);
    EXPECT_EQ(ids(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // A line in the middle of page 6's family goes after its last line that is not a note.
    OutlineItemPtr(gOut, 8)->flags = kOutlineItemNote;
    AdjustNotes(gOut, 8);
    EXPECT_EQ(ids(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 9, 14}));
    EXPECT_EQ(OutlineItemPtr(gOut, 12)->level, 1);
    // No note: nothing.
    AdjustNotes(gOut, 1);
    EXPECT_EQ(OutlineItemPtr(gOut, 1)->itemId, 2);
}

TEST_F(Families, ACommandClickOnALevelOneLineTakesItsGroup)
{
    struct Case {
        int16_t index, first, last;
    } const cases[] = {
        {2, 1, 2},    // B2: group 1, B1 .. B2
        {3, 3, 4},    // O: group 2, O and its sub-item
        {5, 5, 5},    // B3: group 3
        {11, 9, 11},  // the bullet group before it
        {12, 12, 12}, // a bullet line that starts a group of its own
    };
    const uint32_t command = 0x37;
    HeadlessHoldKeys(&command, 1);
    for (const Case& c : cases) {
        int16_t pageId = 0, depth = 0, first = -1, last = -1;
        uint32_t kind = 0;
        EXPECT_EQ(GetItemInfo(c.index, &pageId, &kind, &depth, &first, &last), 1) << c.index;
        EXPECT_EQ(first, c.first) << c.index;
        EXPECT_EQ(last, c.last) << c.index;
    }
    HeadlessHoldKeys(nullptr, 0);
    int16_t pageId = 0, depth = 0, first = -1, last = -1;
    uint32_t kind = 0;
    GetItemInfo(2, &pageId, &kind, &depth, &first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2) << "without Command: the line and its sub-items";
}

}  // namespace
