// OrgRegionsTest.cpp - regions of the organisation-chart layout: unions against a brute-force coverage of
// random rectangles, the stored forms, the four faces, profile distances, and the quarter turns.
#include "chart/special/OrgRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct RegionPool : ::testing::Test {
    void SetUp() override { ASSERT_EQ(AllocateOrgRgnStorage(4), noErr); }
    void TearDown() override
    {
        for (OrgRgn r : made)
            DisposeOrgRgn(r);
        DisposeOrgRgnStorage();
    }
    OrgRgn Rect(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        OrgRgn r = NewOrgRgn();
        RectOrgRgn(r, {top, left, bottom, right});
        made.push_back(r);
        return r;
    }
    std::vector<int32_t> WordsOf(OrgRgn r)
    {
        const int32_t* w = *r;
        return std::vector<int32_t>(w, w + w[0] / 4);
    }
    std::vector<OrgRgn> made;
};

// Whether the point (v, h) lies in the region, read straight from its words.
bool Covers(OrgRgn rgn, int32_t v, int32_t h)
{
    const int32_t* w = *rgn;
    if (w[0] <= kOrgRectRgnSize)
        return v >= w[1] && v < w[3] && h >= w[2] && h < w[4];
    std::vector<int32_t> state;
    for (const int32_t* p = w + 5; *p != kOrgRgnEnd;) {
        if (*p > v)
            break;
        for (++p; *p != kOrgRgnEnd; ++p) {
            auto at = std::find(state.begin(), state.end(), *p);
            if (at != state.end())
                state.erase(at);
            else
                state.insert(std::upper_bound(state.begin(), state.end(), *p), *p);
        }
        ++p;
    }
    for (size_t i = 0; i + 1 < state.size(); i += 2)
        if (h >= state[i] && h < state[i + 1])
            return true;
    return false;
}

TEST_F(RegionPool, UnionsOfRandomRectanglesCoverExactlyTheirCells)
{
    std::mt19937 random(85);
    std::uniform_int_distribution<int32_t> coord(0, 24);
    for (int trial = 0; trial < 60; ++trial) {
        OrgRgn acc = Rect(0, 0, 0, 0);
        std::vector<LargeRectRec> rects;
        int pieces = 1 + trial % 7;
        for (int k = 0; k < pieces; ++k) {
            int32_t a = coord(random), b = coord(random), c = coord(random), d = coord(random);
            LargeRectRec r{std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
            rects.push_back(r);
            if (k == 0)
                RectOrgRgn(acc, r);
            else
                UnionOrgRgn(acc, Rect(r.top, r.left, r.bottom, r.right), acc);
        }
        for (int32_t v = -1; v < 27; ++v)
            for (int32_t h = -1; h < 27; ++h) {
                bool want = false;
                for (const LargeRectRec& r : rects)
                    want |= v >= r.top && v < r.bottom && h >= r.left && h < r.right;
                ASSERT_EQ(Covers(acc, v, h), want) << "trial " << trial << " at " << v << "," << h;
            }
        // Unions give every working list back to the pool.
        EXPECT_EQ(OrgRgnSlotsInUse(), 0);
    }
}

TEST_F(RegionPool, StoredForms)
{
    OrgRgn out = Rect(0, 0, 0, 0);
    // Two touching rectangles of equal height are one rectangle: the 20-byte form.
    UnionOrgRgn(Rect(0, 0, 10, 5), Rect(0, 5, 10, 9), out);
    EXPECT_EQ(WordsOf(out), (std::vector<int32_t>{20, 0, 0, 10, 9}));
    // Side by side with a gap: scan lines.
    UnionOrgRgn(Rect(0, 0, 10, 5), Rect(0, 6, 10, 9), out);
    EXPECT_EQ(WordsOf(out), (std::vector<int32_t>{72, 0, 0, 10, 9, 0, 0, 5, 6, 9, kOrgRgnEnd, 10, 0, 5, 6, 9,
                                                  kOrgRgnEnd, kOrgRgnEnd}));
    // [0, 4) + [6, 12) against [3, 8): the bridge makes one interval [0, 12).
    OrgRgn two = Rect(0, 0, 0, 0);
    UnionOrgRgn(Rect(0, 0, 2, 4), Rect(0, 6, 2, 12), two);
    UnionOrgRgn(two, Rect(0, 3, 2, 8), out);
    EXPECT_EQ(WordsOf(out), (std::vector<int32_t>{20, 0, 0, 2, 12}));

    // Offsetting: a rectangle moves only its box; scan lines move with the box.
    OrgRgn r = Rect(1, 2, 3, 4);
    OffsetOrgRgn(r, 10, 100);
    EXPECT_EQ(WordsOf(r), (std::vector<int32_t>{20, 101, 12, 103, 14}));
    UnionOrgRgn(Rect(0, 0, 10, 5), Rect(0, 6, 10, 9), out);
    OffsetOrgRgn(out, 1, 2);
    EXPECT_TRUE(Covers(out, 2, 1));
    EXPECT_FALSE(Covers(out, 2, 6));
    EXPECT_TRUE(Covers(out, 11, 9));
    EXPECT_FALSE(Covers(out, 12, 9));

    // MakeOrgRgn grows both rectangles first.
    OrgRgn made2 = MakeOrgRgn({10, 10, 20, 20}, 2, {20, 14, 30, 16}, 1);
    made.push_back(made2);
    EXPECT_TRUE(Covers(made2, 8, 8));
    EXPECT_TRUE(Covers(made2, 30, 13));
    EXPECT_FALSE(Covers(made2, 30, 12));
}

TEST_F(RegionPool, FacesAndDistances)
{
    // An L: a wide bar on top, a narrow foot below it on the left, then an empty band, then a block.
    OrgRgn l = Rect(0, 0, 0, 0);
    UnionOrgRgn(Rect(0, 0, 10, 30), Rect(10, 0, 20, 10), l);
    UnionOrgRgn(l, Rect(25, 5, 30, 15), l);
    OrgProfile f;
    CalcRgnFace1(l, f);
    EXPECT_EQ(f, (OrgProfile{{0, 0}, {30, 10}, {10, 20}, {0, 25}, {15, 30}, {0, 0}}));
    CalcRgnFace3(l, f);
    EXPECT_EQ(f, (OrgProfile{{0, 0}, {0, 25}, {5, 30}, {0, 0}}));
    CalcRgnFace2(l, f);
    EXPECT_EQ(f, (OrgProfile{{0, 0}, {0, 30}, {0, 0}}));
    CalcRgnFace4(l, f);
    EXPECT_EQ(f, (OrgProfile{{0, 0}, {20, 5}, {30, 15}, {10, 30}, {0, 0}}));
    // A rectangle's faces.
    OrgRgn r = Rect(1, 2, 3, 4);
    CalcRgnFace1(r, f);
    EXPECT_EQ(f, (OrgProfile{{0, 1}, {4, 3}, {0, 0}}));
    CalcRgnFace4(r, f);
    EXPECT_EQ(f, (OrgProfile{{0, 2}, {3, 4}, {0, 0}}));
    EXPECT_EQ(OrgRgnSlotsInUse(), 0);

    // Distances: the right face of the L against the left face of a box beside it.
    OrgProfile p, q;
    CalcRgnFace1(l, p);
    CalcRgnFace3(Rect(12, 20, 18, 25), q);
    EXPECT_EQ(CalcSibDistance(p, q), 0);  // the foot reaches only 10, the box starts at 20
    CalcRgnFace3(Rect(5, 20, 18, 25), q);
    EXPECT_EQ(CalcSibDistance(p, q), 10);  // the bar reaches 30
    EXPECT_EQ(CalcSibDistance(p, p), 0);
    CalcRgnFace3(Rect(40, 0, 50, 5), q);
    EXPECT_EQ(CalcSibDistance(p, q), 0);  // never beside each other
}

TEST(OrgLargeRects, InsetNormalizeAndQuarterTurns)
{
    LargeRectRec r;
    SetLargeRect(r, 1, 2, 3, 4);
    EXPECT_EQ((std::vector<int32_t>{r.top, r.left, r.bottom, r.right}), (std::vector<int32_t>{2, 1, 4, 3}));
    InsetLargeRect(r, 5, 0);
    EXPECT_EQ(r.right, r.left);
    r = {10, 8, 0, 2};
    NormalizeRect(r);
    EXPECT_EQ((std::vector<int32_t>{r.top, r.left, r.bottom, r.right}), (std::vector<int32_t>{0, 2, 10, 8}));
    r = {0, -5, 0, 5};  // a horizontal segment through the origin
    RotateRect90(r, 90);
    EXPECT_EQ((std::vector<int32_t>{r.top, r.left, r.bottom, r.right}), (std::vector<int32_t>{-5, 0, 5, 0}));
    RotateRect90(r, 180);
    EXPECT_EQ(r.top, -5);

    struct Case { int16_t angle; int32_t dx, dy; };
    for (Case c : {Case{0, 3, 4}, Case{90, 4, -3}, Case{-90, -4, 3}, Case{180, -3, -4}, Case{-180, -3, -4},
                   Case{270, -4, 3}, Case{-270, 4, -3}, Case{45, 0, 0}}) {
        int32_t dx = 3, dy = 4;
        RotateVec(&dx, &dy, c.angle);
        EXPECT_EQ(dx, c.dx) << c.angle;
        EXPECT_EQ(dy, c.dy) << c.angle;
    }
}

TEST_F(RegionPool, PoolGrowsPastItsFirstSizeAndReusesGivenBackSlots)
{
    // 4 nodes start the pool at 33 slots; a region of 40 separate pieces needs more.
    OrgRgn acc = Rect(0, 0, 2, 1);
    for (int32_t k = 1; k < 40; ++k)
        UnionOrgRgn(acc, Rect(0, 3 * k, 2, 3 * k + 1), acc);
    EXPECT_EQ((*acc)[0], 4 * (5 + 2 * (1 + 80 + 1) + 1));
    for (int32_t k = 0; k < 40; ++k) {
        EXPECT_TRUE(Covers(acc, 1, 3 * k));
        EXPECT_FALSE(Covers(acc, 1, 3 * k + 1));
    }
    RgnList list = NewList(5, 0, 0);
    list = AddRgnItem(list, 1, 0, 0);
    list = AddRgnItem(list, 9, 0, 0);
    EXPECT_EQ(FindLastItem(list), 9);
    uint8_t found = 0;
    list = DeleteRgnItem(list, 5, &found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(CountItems(list), 2);
    RgnItemRec* gone = list->next;
    DeleteList(list);
    EXPECT_EQ(NextFree(), gone);  // the last slot given back comes out first
}

}  // namespace
