// CGPathTest.cpp - path construction: arcs, tangent arcs, ellipses, bounding boxes, transforms.
#include "toolbox/quartz/CGPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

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
    CGRect box = CGPathGetBoundingBox(path);
    EXPECT_TRUE(CGRectEqualToRect(box, CGRectMake(5, 5, 10, 20)));
    CGPathRelease(path);
}

TEST(CGPath, ArcsRunCounterClockwiseUnlessAsked)
{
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
    EXPECT_EQ(Elements(rect).size(), 10u);
    CGPathRef copy = CGPathCreateCopy(rect);
    EXPECT_TRUE(CGPathEqualToPath(copy, rect));
    CGPathRelease(copy);
    CGPathRelease(rect);
    CGPathRelease(path);
}

TEST(CGGeometry, TransformsConcatenateAndInvert)
{
    CGAffineTransform t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(10, 0), M_PI / 2);
    CGPoint p = CGPointApplyAffineTransform(CGPointMake(1, 0), t);   // rotate first, then translate
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 1, 1e-9);
    CGPoint back = CGPointApplyAffineTransform(p, CGAffineTransformInvert(t));
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformInvert(singular), singular));
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectMake(0, 0, 1, 1), CGRectMake(2, 2, 1, 1))));
    EXPECT_TRUE(CGRectEqualToRect(CGRectStandardize(CGRectMake(10, 10, -5, -5)), CGRectMake(5, 5, 5, 5)));
}

}  // namespace
