// MetafileClassTest.cpp - metafile and embedded-object elements: each shows its own placeholder picture
// over the element's rectangle on both paths, unturned and opaque; attribute changes are refused, the data
// handle is never touched, a missing placeholder leaves the rectangle alone.
#include "drawing/elements/placed/MetafileClass.h"

#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using render_support::DrawPath;
using test_support::Painted;

// One row for each class under test: the class procedure is called directly and also looked up by
// its type, and the picture number names the resource the element should show.
struct Kind {
    const char* name;
    int16_t type;
    ClassProc cls;
    int16_t pict;
};
const Kind kKinds[] = {
    {"metafile", kDrawingTypeMetaFile, MetaFileClass, kMetaFilePlaceholderPict},
    {"object", kDrawingTypeOLE, OLEClass, kOLEPlaceholderPict},
};

// Expected and AddPlaceholder place their shapes with the same four numbers, so a rendered element
// and its reference picture can be compared pixel by pixel without any shift.
class MetafileClassTest : public test_support::SceneFixture {
protected:
    // The placeholder picture played straight into a port of the scene's size at the element's place.
    render_support::Picture Expected(int16_t pict)
    {
        ResetTable();
        // A rectangle with line pattern 1 draws no frame, so the render leaves a blank port for
        // DrawPicture to play into.
        ElementRec* e = AddShape(kDrawingTypeRect, 10, 20, 58, 68);
        e->attr.graphic.linePattern = 1;
        Render(DrawPath::QuickDraw);   // a white port
        PicHandle picture = GetPicture(pict);
        EXPECT_TRUE(picture);
        // The order is top, left, bottom, right: 48 by 48 points, which is 2304 pixels for the
        // comparisons below to count over.
        const Rect r = {10, 20, 58, 68};
        DrawPicture(picture, &r);
        return render_support::ReadPort(window.window);
    }
    ElementRec* AddPlaceholder(const Kind& k)
    {
        ResetTable();
        ElementRec* e = AddShape(k.type, 10, 20, 58, 68);
        e->attr.graphic.linePattern = 1;   // no frame: the picture alone
        return e;
    }
};

TEST_F(MetafileClassTest, EachShowsItsPlaceholderOnBothPaths)
{
    // Both references are made before the loop because Expected resets the table and draws into
    // the same window that the elements use later.
    render_support::Picture expected[2] = {Expected(kKinds[0].pict), Expected(kKinds[1].pict)};
    // Without this check the loop could pass with the two pictures swapped, since it only compares
    // each element with its own reference.
    EXPECT_GT(render_support::DifferentPixels(expected[0], expected[1], 24), 200) << "two different pictures";
    for (int k = 0; k < 2; ++k) {
        // Starting from 0 makes the comparison fail if the lookup assigns nothing.
        ProcPtr proc = 0;
        ToolToClass(kKinds[k].type, &proc);
        EXPECT_EQ(proc, ProcedureID(kKinds[k].cls));
        for (DrawPath path : {DrawPath::QuickDraw, DrawPath::Quartz}) {
            SCOPED_TRACE(testing::Message() << kKinds[k].name << (path == DrawPath::Quartz ? " quartz" : " quickdraw"));
            AddPlaceholder(kKinds[k]);
            render_support::Picture p = Render(path);
            EXPECT_LE(render_support::DifferentPixels(p, expected[k], 60), 60);
        }
    }
}

TEST_F(MetafileClassTest, TurnedAndTransparentElementsDrawThePlaceholderAsItIs)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        AddPlaceholder(k);
        const render_support::Picture plain = Render(DrawPath::Quartz);
        // The element is looked up again by its index rather than kept across Render: it lives in
        // a handle's block, and a pointer into such a block goes stale when the block moves.
        ElementRec* e = ElementAt(table, (*table)->first);
        // Rotation is counted from kRotationNone, so a turn is added to that value and not to 0.
        e->rotation = kRotationNone + 90;
        e->attr.graphic.transparency = 60;
        // Tolerance 0 and a count of 0 demand an identical image; the looser limits elsewhere
        // would let a slight fading through.
        EXPECT_EQ(render_support::DifferentPixels(Render(DrawPath::Quartz), plain, 0), 0);
    }
}

TEST_F(MetafileClassTest, AttributeChangesAreRefusedAndTheDataIsNotTouched)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ElementRec* e = AddPlaceholder(k);
        // Five known bytes that are no picture: a class that read or replaced the data would show
        // up in the size, the bytes or the handle itself.
        e->data = NewHandle(5);
        std::memcpy(*e->data, "\x01\x02\x03\x04\x05", 5);
        const Handle data = e->data;
        // A copy of the whole element, data handle included, so that one memcmp below covers every
        // field at once.
        ElementRec before = *e;
        AttribChangeRec change{};
        change.window = window.window;
        change.target = e;
        // Every bit of the mask is set, so the message asks for all attributes together and a
        // class that refused only some of them would fail.
        change.mask = AttribChangeMask(~0u);
        change.graphic.fillPattern = 3;
        change.graphic.fillColor = 5;
        change.graphic.penWidth = int16_t(4 * kPt);
        // The class answers 1 although it changes nothing, so the return value alone does not tell
        // a caller that an attribute was set.
        EXPECT_EQ(k.cls(kMsgSetGraphics, window.window, &change), 1);
        // Drawing on both paths before the comparison extends the check: neither the message nor a
        // render may write to the element.
        Render(DrawPath::Quartz);
        Render(DrawPath::QuickDraw);
        e = ElementAt(table, (*table)->first);
        EXPECT_EQ(std::memcmp(e, &before, sizeof before), 0);
        EXPECT_EQ(e->data, data);
        EXPECT_EQ(GetHandleSize(data), 5);
        EXPECT_EQ(std::memcmp(*data, "\x01\x02\x03\x04\x05", 5), 0);
    }
}

TEST_F(MetafileClassTest, MissingPlaceholderLeavesTheRectangle)
{
    // With the resource file closed the placeholder pictures can no longer be found, which is the
    // case this test needs.
    CloseResFile(resources);
    // The closed file's number is replaced so that the fixture does not keep a stale reference.
    resources = -1;
    for (const Kind& k : kKinds) {
        for (DrawPath path : {DrawPath::QuickDraw, DrawPath::Quartz}) {
            SCOPED_TRACE(testing::Message() << k.name << (path == DrawPath::Quartz ? " quartz" : " quickdraw"));
            ElementRec* e = AddPlaceholder(k);
            // Pattern 3 gives the rectangle a visible frame; with the helper's pattern 1 an
            // element that drew nothing at all would look the same as a correct one.
            e->attr.graphic.linePattern = 3;
            render_support::Picture p = Render(path);
            // The point is x 20, y 30, on the left edge of the rectangle, while x 40 in the next
            // check lies well inside it.
            EXPECT_TRUE(Painted(p, 20, 30)) << "the frame";
            EXPECT_FALSE(Painted(p, 40, 30)) << "no picture inside";
        }
    }
}

// QuickDraw fills the rectangle black; Quartz draws the placeholder over the rectangle's hit drawing.
TEST_F(MetafileClassTest, HitDrawing)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ElementRec* e = AddPlaceholder(k);
        e->flags |= kElemFlagHitDrawing;
        render_support::Picture p = Render(DrawPath::QuickDraw);
        // The two black points lie just inside opposite corners: 2 pixels in from left 20 and top
        // 10, then 3 short of right 68 and bottom 58. The point at x 75 is past the right edge.
        EXPECT_EQ(p.RGB(22, 12), 0u);
        EXPECT_EQ(p.RGB(65, 55), 0u);
        EXPECT_FALSE(Painted(p, 75, 30));
        const render_support::Picture hit = Render(DrawPath::Quartz);
        // The same element is drawn again without the flag, so the flag is the only difference
        // between the two Quartz renders.
        ElementAt(table, (*table)->first)->flags &= ~uint32_t(kElemFlagHitDrawing);
        EXPECT_LE(render_support::DifferentPixels(hit, Render(DrawPath::Quartz), 24), 200);
    }
}

TEST_F(MetafileClassTest, SizeSetUpTracksAPlainRectangle)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        ElementRec* e = AddPlaceholder(k);
        // The default rectangle is made 5 points square while the bounds stay 48, so the memcmp
        // below can only succeed if the tracker was given the bounds.
        SetLRect(&e->defRect, 0, 0, 5 * kPt, 5 * kPt);
        TrackerRec t{};
        NewTrackerObject(&t);
        // The tracking point is v 58, h 68, the bottom right corner of the element.
        ElementTrackRec rec{&t, table, (*table)->first, LargePointRec{58 * kPt, 68 * kPt}};
        EXPECT_EQ(k.cls(kMsgSizeSetup, window.window, &rec), 1);
        EXPECT_EQ(+t.image.classProc, ProcedureID(RectClass));
        EXPECT_EQ(std::memcmp(&t.image.defRect, &e->bounds, sizeof e->bounds), 0);
    }
}

}  // namespace
