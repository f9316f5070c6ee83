// RegionsTest.cpp - region algebra against a brute-force pixel model, on random rectangles and framed
// shapes; the stored region form round-trips.
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace {

constexpr int kSize = 48;   // the model covers [-8, 40) in both directions
constexpr int kMin = -8;
using Bits = std::bitset<kSize * kSize>;

// Row by row from the window's top-left corner: (-8, -8) is 0, (0, 0) is 8 * 48 + 8 = 392 and (39,
// 39) is 2303, the last bit. Nothing is checked here, and h = 40 would land on column -8 of the
// next row, so callers must stay inside the window.
int Index(int h, int v) { return (v - kMin) * kSize + (h - kMin); }

// Asks PtInRgn about each pixel of the window, so two regions of the same shape give equal bits
// however they were built. Point takes v before h.
Bits Model(RgnHandle rgn)
{
    Bits b;
    for (int v = kMin; v < kMin + kSize; ++v)
        for (int h = kMin; h < kMin + kSize; ++h)
            if (PtInRgn(Point{static_cast<int16_t>(v), static_cast<int16_t>(h)}, rgn))
                b.set(Index(h, v));
    return b;
}

// Right and bottom edges are excluded, as in QuickDraw, so an empty rectangle sets no bits. The
// rectangle must lie inside the window.
Bits RectModel(const Rect& r)
{
    Bits b;
    for (int v = r.top; v < r.bottom; ++v)
        for (int h = r.left; h < r.right; ++h)
            b.set(Index(h, v));
    return b;
}

Rect RandomRect(std::mt19937& rng)
{
    // Edges stay within 0 to 32, which leaves eight pixels of margin on each side for the insets
    // and the offset below. Adding one to the larger value keeps rectangles from being empty: a =
    // b = 5 gives the single row 5.
    std::uniform_int_distribution<int> c(0, 31);
    int a = c(rng), b = c(rng), d = c(rng), e = c(rng);
    return {static_cast<int16_t>(std::min(a, b)), static_cast<int16_t>(std::min(d, e)),
            static_cast<int16_t>(std::max(a, b) + 1), static_cast<int16_t>(std::max(d, e) + 1)};
}

// The pixels PaintOval covers, read from a one-bit world.
Bits OvalPixels(const Rect& r)
{
    GWorldPtr world = nullptr;
    // The bounds start at -8 in both directions, so the world's local coordinates are the model's
    // and need no translation.
    Rect bounds = {kMin, kMin, kMin + kSize, kMin + kSize};
    EXPECT_EQ(NewGWorld(&world, 1, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    PaintOval(&r);
    Bits b;
    for (int v = kMin; v < kMin + kSize; ++v)
        for (int h = kMin; h < kMin + kSize; ++h) {
            RGBColor c;
            GetCPixel(static_cast<int16_t>(h), static_cast<int16_t>(v), &c);
            if (c.red == 0)
                b.set(Index(h, v));
        }
    // The caller's port is restored before the world is disposed, so that a disposed world is
    // never the current one.
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return b;
}

// A random operand: a rectangle, or framed rectangles and ovals recorded with OpenRgn.
RgnHandle RandomRegion(std::mt19937& rng, Bits* model)
{
    // The caller receives the new region and must dispose it; its expected pixels go to *model.
    RgnHandle rgn = NewRgn();
    model->reset();
    if (rng() % 2) {
        Rect r = RandomRect(rng);
        RectRgn(rgn, &r);
        *model = RectModel(r);
        return rgn;
    }
    // One to three shapes are drawn up first, since both the model and the recording need the same
    // list. The braces evaluate left to right, which keeps the random sequence the same from run
    // to run.
    std::vector<std::pair<bool, Rect>> shapes;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 3); i < n; ++i)
        shapes.push_back({rng() % 2 == 0, RandomRect(rng)});
    // The model is finished before OpenRgn, so OvalPixels, which switches worlds and paints, does
    // not run while a region is being recorded.
    for (auto& [oval, r] : shapes)
        *model ^= oval ? OvalPixels(r) : RectModel(r);   // enclosed twice is outside
    OpenRgn();
    for (auto& [oval, r] : shapes)
        oval ? FrameOval(&r) : FrameRect(&r);
    CloseRgn(rgn);
    return rgn;
}

// A positive inset keeps a pixel only if its whole neighbourhood is inside; a negative one adds a
// pixel if any neighbour is. With dh = 1, dv = 0, a run of columns 4-9 shrinks to 5-8, because
// column 4 also needs column 3. One positive and one negative amount are not modelled.
Bits InsetModel(const Bits& m, int dh, int dv)
{
    Bits out;
    auto inside = [&](int h, int v) {
        // Pixels off the window count as outside. The range tests must come before m.test, since
        // Index would wrap them to another row.
        return h >= kMin && v >= kMin && h < kMin + kSize && v < kMin + kSize && m.test(Index(h, v));
    };
    for (int v = kMin; v < kMin + kSize; ++v)
        for (int h = kMin; h < kMin + kSize; ++h) {
            bool all = true, any = false;
            for (int y = v - std::abs(dv); y <= v + std::abs(dv); ++y)
                for (int x = h - std::abs(dh); x <= h + std::abs(dh); ++x) {
                    bool in = inside(x, y);
                    all = all && in;
                    any = any || in;
                }
            if (dh >= 0 && dv >= 0 ? all : any)
                out.set(Index(h, v));
        }
    return out;
}

}  // namespace

TEST(Regions, AlgebraAgreesWithPixelModel)
{
    // The fixed seed makes each run draw the same shapes, so a reported round number can be
    // reproduced.
    std::mt19937 rng(1234);
    RgnHandle dst = NewRgn();
    for (int round = 0; round < 120; ++round) {
        Bits ma, mb;
        RgnHandle a = RandomRegion(rng, &ma);
        RgnHandle b = RandomRegion(rng, &mb);
        // The checks below trust ma to describe a, so a mismatch here ends the test instead of
        // producing misleading failures.
        ASSERT_EQ(Model(a), ma) << "round " << round << ": recorded shape";
        SectRgn(a, b, dst);
        EXPECT_EQ(Model(dst), ma & mb) << "round " << round;
        UnionRgn(a, b, dst);
        EXPECT_EQ(Model(dst), ma | mb) << "round " << round;
        DiffRgn(a, b, dst);
        EXPECT_EQ(Model(dst), ma & ~mb) << "round " << round;
        XorRgn(a, b, dst);
        EXPECT_EQ(Model(dst), ma ^ mb) << "round " << round;
        EXPECT_EQ(EmptyRgn(dst), (ma ^ mb).none());
        EXPECT_EQ(EqualRgn(a, b), ma == mb);
        // The destination may be a source.
        UnionRgn(a, b, a);
        EXPECT_EQ(Model(a), ma | mb);
        // The inset works on a copy because b is needed unchanged for the offset.
        CopyRgn(b, dst);
        // Amounts run from -2 to 2. Where the signs differ, dv is flipped so that both shrink or
        // both grow, as InsetModel requires: -1 and 2 become -1 and -2.
        int dh = static_cast<int>(rng() % 5) - 2, dv = static_cast<int>(rng() % 5) - 2;
        if ((dh < 0) != (dv < 0)) dv = -dv;
        InsetRgn(dst, static_cast<int16_t>(dh), static_cast<int16_t>(dv));
        EXPECT_EQ(Model(dst), InsetModel(mb, dh, dv)) << "inset " << dh << "," << dv << " round " << round;
        OffsetRgn(b, 3, -2);
        Bits shifted;
        // The model is moved three right and two up by hand. The edge tests keep Index from
        // wrapping a pixel into a neighbouring row.
        for (int v = kMin; v < kMin + kSize; ++v)
            for (int h = kMin; h < kMin + kSize; ++h)
                if (mb.test(Index(h, v)) && h + 3 < kMin + kSize && v - 2 >= kMin)
                    shifted.set(Index(h + 3, v - 2));
        EXPECT_EQ(Model(b), shifted);
        DisposeRgn(a);
        DisposeRgn(b);
    }
    DisposeRgn(dst);
}

TEST(Regions, BoundsRectangularityAndRectQueries)
{
    RgnHandle r = NewRgn();
    // SetRectRgn takes left, top, right, bottom, while a Rect starts with top; the expected
    // rectangle is therefore {20, 10, 40, 30}.
    SetRectRgn(r, 10, 20, 30, 40);
    Rect bounds;
    GetRegionBounds(r, &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &(const Rect&)Rect{20, 10, 40, 30}));
    EXPECT_TRUE(IsRegionRectangular(r));
    // A rectangular region's stored form is two bytes of size and eight of bounds. Any other shape
    // must report more, as the region with a hole does below.
    EXPECT_EQ((*r)->rgnSize, 10);
    RgnHandle hole = NewRgn();
    // The hole takes rows 25-29 and columns 15-19, clear of the outer edges, so the bounds alone
    // could not reveal it.
    SetRectRgn(hole, 15, 25, 20, 30);
    DiffRgn(r, hole, r);
    EXPECT_FALSE(IsRegionRectangular(r));
    EXPECT_GT((*r)->rgnSize, 10);
    // The first rectangle lies wholly in the hole although it is within the region's bounds. The
    // second ends at right edge 21 and so takes in column 20, the first one past the hole.
    Rect inHole = {26, 16, 29, 19}, touching = {26, 16, 29, 21}, outside = {0, 0, 5, 5};
    EXPECT_FALSE(RectInRgn(&inHole, r));
    EXPECT_TRUE(RectInRgn(&touching, r));
    EXPECT_FALSE(RectInRgn(&outside, r));
    EXPECT_FALSE(PtInRgn(Point{40, 10}, r)) << "bottom edge lies outside";
    SetEmptyRgn(r);
    GetRegionBounds(r, &bounds);
    EXPECT_TRUE(EmptyRgn(r));
    EXPECT_EQ(bounds.right, 0);
    DisposeRgn(r);
    DisposeRgn(hole);
}

TEST(Regions, CopiedBlockDoesNotShareTheShape)
{
    RgnHandle r = NewRgn();
    SetRectRgn(r, 0, 0, 10, 10);
    // HandToHand replaces the handle it is given with one to a duplicate block. The ASSERT
    // matters: if copy still named r's block, the two DisposeRgn calls below would release the
    // same handle twice.
    Handle copy = r;
    ASSERT_EQ(HandToHand(&copy), noErr);
    RgnHandle alias(copy);
    EXPECT_TRUE(EmptyRgn(alias)) << "a copied block is not a region";
    DisposeRgn(alias);   // must not free r's shape
    // The original must still have its shape after the copy has been disposed.
    EXPECT_FALSE(EmptyRgn(r));
    DisposeRgn(r);
}
