// CGPathTest.cpp - path construction: arcs, tangent arcs, ellipses, bounding boxes, transforms.
#include "toolbox/quartz/CGPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Flattens a path to its element types and, if points is given, the end point of each element that
// has one. The returned elements carry null instead of coordinates, so callers compare positions
// through the second vector.
std::vector<CGPathElement> Elements(CGPathRef path, std::vector<CGPoint>* points = nullptr)
{
    struct Collect {
        std::vector<CGPathElement> elements;
        std::vector<CGPoint>* points;
    } c{{}, points};
    CGPathApply(path, &c, [](void* info, const CGPathElement* e) {
        auto* c = static_cast<Collect*>(info);
        c->elements.push_back({e->type, nullptr});
        static constexpr int kCounts[] = {1, 1, 2, 3, 0};
        if (c->points && kCounts[e->type])
            c->points->push_back(e->points[kCounts[e->type] - 1]);   // the element's end point
    });
    return c.elements;
}

void ExpectPoint(CGPoint p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(CGPath, EmptyPathsHaveANullBoundingBox)
{
    CGMutablePathRef path = CGPathCreateMutable();
    EXPECT_TRUE(CGPathIsEmpty(path));
    EXPECT_TRUE(CGRectIsNull(CGPathGetBoundingBox(path)));
    CGPathAddLineToPoint(path, nullptr, 5, 5);   // without a current point a line starts the subpath
    CGPathAddLineToPoint(path, nullptr, 15, 25);
    // The box runs from (5, 5) to (15, 25). Had the first line been dropped, it would not reach
    // back to (5, 5).
    CGRect box = CGPathGetBoundingBox(path);
    EXPECT_TRUE(CGRectEqualToRect(box, CGRectMake(5, 5, 10, 20)));
    CGPathRelease(path);
}

TEST(CGPath, ArcsRunCounterClockwiseUnlessAsked)
{
    // Both directions start at (10, 0) and end at (-10, 0), so only the joint between the two
    // curves, at (0, 10) or (0, -10), tells them apart.
    struct Case { bool clockwise; double midY; const char* why; };
    for (Case c : {Case{false, 10, "counter-clockwise from 0 to pi passes the top"},
                   Case{true, -10, "clockwise from 0 to pi passes the bottom"}}) {
        CGMutablePathRef path = CGPathCreateMutable();
        CGPathAddArc(path, nullptr, 0, 0, 10, 0, M_PI, c.clockwise);
        std::vector<CGPoint> ends;
        std::vector<CGPathElement> e = Elements(path, &ends);
        ASSERT_EQ(e.size(), 3u) << "a move and two quarter-turn curves";
        ExpectPoint(ends[0], 10, 0);
        EXPECT_NEAR(ends[1].y, c.midY, 1e-9) << c.why;
        ExpectPoint(ends[2], -10, 0);
        CGPathRelease(path);
    }
}

TEST(CGPath, ArcToPointIsTangentToBothLegs)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, 0, 0);
    // At a right angle the tangent points lie one radius from the corner (10, 0): 10 - 4 = 6 along
    // the first leg and 4 up the second.
    CGPathAddArcToPoint(path, nullptr, 10, 0, 10, 10, 4);
    std::vector<CGPoint> ends;
    Elements(path, &ends);
    ASSERT_EQ(ends.size(), 3u);
    ExpectPoint(ends[1], 6, 0);     // the line stops where the arc starts
    ExpectPoint(ends[2], 10, 4);    // and the arc ends on the second leg
    ExpectPoint(CGPathGetCurrentPoint(path), 10, 4);

    CGPathAddArcToPoint(path, nullptr, 10, 20, 10, 30, 4);   // collinear: a straight line to (10, 20)
    ExpectPoint(CGPathGetCurrentPoint(path), 10, 20);
    CGPathRelease(path);
}

TEST(CGPath, EllipsesRectsAndTransforms)
{
    CGMutablePathRef path = CGPathCreateMutable();
    CGAffineTransform shift = CGAffineTransformMakeTranslation(100, 0);
    // The shift moves the points as they are added, so the box starts at x = 0 + 100 while its
    // size stays 40 x 20.
    CGPathAddEllipseInRect(path, &shift, CGRectMake(0, 0, 40, 20));
    CGRect box = CGPathGetBoundingBox(path);
    EXPECT_NEAR(box.origin.x, 100, 1e-9);
    EXPECT_NEAR(box.size.width, 40, 1e-9);
    EXPECT_NEAR(box.size.height, 20, 1e-9);
    EXPECT_FALSE(CGPathIsRect(path, nullptr));

    CGMutablePathRef rect = CGPathCreateMutable();
    CGPathAddRect(rect, nullptr, CGRectMake(1, 2, 3, 4));
    CGRect r;
    EXPECT_TRUE(CGPathIsRect(rect, &r));
    EXPECT_TRUE(CGRectEqualToRect(r, CGRectMake(1, 2, 3, 4)));
    CGPathAddPath(rect, nullptr, rect);   // adding a path to itself doubles it
    // A rect is a move, three lines and a close, so 5 elements become 10; the walk must stop at
    // the old end although the path grows under it.
    EXPECT_EQ(Elements(rect).size(), 10u);
    CGPathRef copy = CGPathCreateCopy(rect);
    EXPECT_TRUE(CGPathEqualToPath(copy, rect));
    CGPathRelease(copy);
    CGPathRelease(rect);
    CGPathRelease(path);
}

// Paths small enough to keep their elements in themselves and paths past that room: growing, copying, adding
// to another and to themselves keep every element and point in order.
TEST(CGPath, PathsOfEverySizeKeepTheirElements)
{
    // Each path has lines + 1 points, here 2, 8, 9, 16, 17 and 41, and one element more for the
    // close, so the point counts step across 8 and 16.
    for (int lines : {1, 7, 8, 15, 16, 40}) {
        CGMutablePathRef path = CGPathCreateMutable();
        std::vector<CGPoint> want;
        CGPathMoveToPoint(path, nullptr, -1, -2);
        want.push_back({-1, -2});
        for (int i = 0; i < lines; ++i) {
            CGPathAddLineToPoint(path, nullptr, i, i * 0.5);
            want.push_back({double(i), i * 0.5});
        }
        CGPathCloseSubpath(path);   // an element without points
        const size_t elements = want.size() + 1;
        // Taken before the path is added to itself, so a copy that shared its storage would show
        // the later growth. In the same way other receives the elements before they double.
        CGPathRef copy = CGPathCreateCopy(path);
        CGMutablePathRef other = CGPathCreateMutable();
        CGPathAddRect(other, nullptr, CGRectMake(0, 0, 1, 1));
        CGAffineTransform shift = CGAffineTransformMakeTranslation(10, 0);
        CGPathAddPath(other, &shift, path);
        CGPathAddPath(path, nullptr, path);
        std::vector<CGPoint> got, copied, added;
        ASSERT_EQ(Elements(path, &got).size(), 2 * elements) << lines;
        ASSERT_EQ(Elements(copy, &copied).size(), elements) << lines;
        ASSERT_EQ(Elements(other, &added).size(), 5 + elements) << lines;
        ASSERT_EQ(got.size(), 2 * want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            ExpectPoint(copied[i], want[i].x, want[i].y);
            ExpectPoint(got[i], want[i].x, want[i].y);
            ExpectPoint(got[i + want.size()], want[i].x, want[i].y);
            // For i = 0 this reads index 4, where the path's first point (-1, -2) has become (9,
            // -2).
            ExpectPoint(added[i + 4], want[i].x + 10, want[i].y);   // after the rect's four points
        }
        CGPathRelease(other);
        CGPathRelease(copy);
        CGPathRelease(path);
    }
}

TEST(CGGeometry, TransformsConcatenateAndInvert)
{
    CGAffineTransform t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(10, 0), M_PI / 2);
    // The point (1, 0) turns by a quarter to (0, 1), then moves to (10, 1). The opposite order
    // would give (0, 11).
    CGPoint p = CGPointApplyAffineTransform(CGPointMake(1, 0), t);   // rotate first, then translate
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 1, 1e-9);
    CGPoint back = CGPointApplyAffineTransform(p, CGAffineTransformInvert(t));
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // A scale of 0 in x makes the determinant 0, so no inverse exists and the matrix comes back
    // unchanged.
    CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformInvert(singular), singular));
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectMake(0, 0, 1, 1), CGRectMake(2, 2, 1, 1))));
    // An origin of 10 with a size of -5 covers 5 to 10, hence origin 5 and size 5.
    EXPECT_TRUE(CGRectEqualToRect(CGRectStandardize(CGRectMake(10, 10, -5, -5)), CGRectMake(5, 5, 5, 5)));
}

}  // namespace
