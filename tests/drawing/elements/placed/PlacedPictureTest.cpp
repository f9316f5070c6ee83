// PlacedPictureTest.cpp - picture elements: the size a new picture is placed at (halvings, resolutions),
// where it lands, placeholders, the private copy, the one-element table; drawing on both paths (scaled,
// turned only on Quartz, transparency, hit fill), and damaged picture bytes that draw nothing.
#include "drawing/elements/placed/PlacedPicture.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using render_support::DrawPath;
using test_support::Painted;

constexpr RGBColor kRed = {0xFFFF, 0, 0};

// Both paths may shade a colour slightly, so each channel gets a margin. Red at half strength over
// white has green near 128 and fails the test, so this also tells opaque red from transparent red.
bool IsRed(const render_support::Picture& p, int x, int y)
{
    const uint32_t c = p.RGB(x, y);
    return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) < 60 && (c & 0xFF) < 60;
}

// A recorded picture of the frame; with paintLeft, its left half painted red. The resolutions (16.16)
// are written into its header.
PicHandle RecordPicture(const Rect& frame, bool paintLeft = true, Fixed hRes = 72 << 16, Fixed vRes = 72 << 16)
{
    // OpenPicture records into the current port, so a small offscreen world is made current and
    // the caller's port and device are put back afterwards. The world may be smaller than the
    // frame, because the drawing calls are kept, not pixels.
    GWorldPtr world = nullptr;
    const Rect bounds = {0, 0, 16, 16};
    EXPECT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    PicHandle pic = OpenPicture(&frame);
    if (paintLeft) {
        Rect left = frame;
        // The sum is formed as an int before the cast, so tall or wide frames don't overflow: 5
        // and 1005 give 505.
        left.right = int16_t((frame.left + frame.right) / 2);
        RGBForeColor(&kRed);
        PaintRect(&left);
    }
    ClosePicture();
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    if (pic) {
        const uint32_t h = uint32_t(hRes), v = uint32_t(vRes);
        // The bytes are spelled out high byte first, as picture data is stored, whatever the
        // machine's own order: 72 << 16 becomes 00 48 00 00.
        const uint8_t res[8] = {uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h),
                                uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        // The horizontal resolution follows the size word (2 bytes), frame (8), version opcode and
        // its operand (4), header opcode (2), and header version and reserved word (4), which
        // makes 20. The vertical one comes straight after it.
        std::memcpy(reinterpret_cast<char*>(*pic) + 20, res, sizeof res);
    }
    return pic;
}

class PlacedPictureTest : public test_support::SceneFixture {
protected:
    void TearDown() override
    {
        // The placeholder test sets this global to a slot index. It is reset here so that the
        // index can't reach the next test, even when an assertion ends that test early.
        ProtoChartToUse = -1;
        SceneFixture::TearDown();
    }

    // The only element of the table.
    ElementRec* Only()
    {
        // A wrong count is reported without stopping, since ASSERT_EQ can't be used in a function
        // that returns a value.
        EXPECT_EQ((*table)->count, 1);
        return ElementAt(table, (*table)->first);
    }

    // A picture element over (top, left, bottom, right) points, holding a copy of picture.
    ElementRec* AddPicture(PicHandle picture, int t, int l, int b, int r)
    {
        ElementRec* e = AddShape(kDrawingTypePict, t, l, b, r);
        e->attr.graphic.linePattern = 1;
        // The element gets its own handle, so a test can kill the source picture at once, or cut
        // and overwrite the element's bytes without harming the source.
        e->data = CloneHandle(picture);
        return e;
    }
};

TEST_F(PlacedPictureTest, NewPictureSizeFromFrameAndResolutions)
{
    struct Case {
        const char* name;
        int16_t height, width;
        Fixed pictureRes;   // the picture's own (both axes)
        Fixed hRes, vRes;   // asked for; 0 leaves the axis alone
        int32_t wantHeight, wantWidth;
    };
    // Both axes are halved together until the height is at most 1440: 3000 goes to 1500, then 750,
    // while 1000 goes to 250. Odd sizes round down, so 1441 by 101 gives 720 by 50. A requested
    // resolution scales its axis by own over asked: 200 * 72 / 144 = 100.
    const Case cases[] = {
        {"3000 tall halved twice", 3000, 1000, 72 << 16, 0, 0, 750, 250},
        {"1440 tall kept", 1440, 500, 72 << 16, 0, 0, 1440, 500},
        {"1441 tall halved once", 1441, 101, 72 << 16, 0, 0, 720, 50},
        {"resolutions equal to its own", 200, 300, 144 << 16, 144 << 16, 144 << 16, 200, 300},
        {"twice its own resolution: half size", 200, 300, 72 << 16, 144 << 16, 144 << 16, 100, 150},
        {"only the horizontal resolution", 200, 300, 72 << 16, 144 << 16, 0, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only() expects a single element, so the one from the previous case has to go first.
        ResetTable();
        PicHandle pic = RecordPicture(Rect{0, 0, c.height, c.width}, false, c.pictureRes, c.pictureRes);
        ASSERT_TRUE(pic);
        // A Point holds the vertical coordinate first, so this is top 10, left 20.
        const Point at = {10, 20};
        ASSERT_EQ(MakePictureObject(window.window, pic, &at, c.hRes, c.vRes), 1);
        const ElementRec* e = Only();
        // The unary plus hands EXPECT_EQ a copy of the field, which would otherwise be bound by
        // reference.
        EXPECT_EQ(+e->bounds.top, 10 * kPt);
        EXPECT_EQ(+e->bounds.left, 20 * kPt);
        EXPECT_EQ(e->bounds.bottom - e->bounds.top, c.wantHeight * kPt);
        EXPECT_EQ(e->bounds.right - e->bounds.left, c.wantWidth * kPt);
        EXPECT_EQ(std::memcmp(&e->bounds, &e->defRect, sizeof e->bounds), 0);
        KillPicture(pic);
    }
}

TEST_F(PlacedPictureTest, NewPictureIsASelectedCopyCentredWithoutAPoint)
{
    window.State().activeRect = Rect{0, 0, 80, 100};
    PicHandle pic = RecordPicture(Rect{0, 0, 20, 40});
    ASSERT_EQ(MakePictureObject(window.window, pic, nullptr, 0, 0), 1);
    KillPicture(pic);   // the element keeps its own copy
    const ElementRec* e = Only();
    LargeRectRec area;
    const Rect active = {0, 0, 80, 100};
    RectToLargeRect(window.window, &active, &area);
    // The picture is 40 wide and 20 high, so its corner lies 20 points left of the centre of the
    // active area and 10 above it.
    EXPECT_EQ(+e->bounds.left, (area.left + area.right) / 2 - 20 * kPt);
    EXPECT_EQ(+e->bounds.top, (area.top + area.bottom) / 2 - 10 * kPt);
    EXPECT_EQ(+e->type, kDrawingTypePict);
    EXPECT_EQ(+e->classProc, ProcedureID(PictClass));
    EXPECT_EQ(+e->flags, uint32_t(kElemFlagSelected));
    EXPECT_EQ(+e->attr.graphic.fillPattern, 1);
    EXPECT_EQ(+e->attr.graphic.linePattern, 1);
    EXPECT_EQ(+e->attr.graphic.penWidth, 0);
    ASSERT_TRUE(IsValidHandleId(e->data));
    EXPECT_EQ(QDValidatePicture(PicHandle(e->data)), noErr);
    EXPECT_EQ(PictClass(kMsgCanFlip, window.window, nullptr), 0);
}

TEST_F(PlacedPictureTest, PlaceholderSlotIsTakenOver)
{
    ElementRec* holder = AddShape(kDrawingTypeProto + 1, 5, 6, 50, 70);
    // The low byte is zero here, so the value that the takeover merges into it can be checked
    // apart from the 0x1200 that must survive.
    holder->origin = LargePointRec{0, 0x1200};
    const LargeRectRec kept = holder->bounds;
    ProtoChartToUse = (*table)->first;
    // The picture is 20 by 40 and the placeholder 45 by 64, so unchanged bounds show that the
    // placeholder's size wins over the picture's.
    PicHandle pic = RecordPicture(Rect{0, 0, 20, 40});
    ASSERT_EQ(MakePictureObject(window.window, pic, nullptr, 0, 0), 1);
    KillPicture(pic);
    const ElementRec* e = Only();
    EXPECT_EQ(+e->type, kDrawingTypePict);
    EXPECT_EQ(std::memcmp(&e->bounds, &kept, sizeof kept), 0);
    EXPECT_EQ(+e->origin.h, 0x1200 | (kDrawingTypeProto + 1 - 20));
    EXPECT_TRUE(e->flags & 0x20000);
}

TEST_F(PlacedPictureTest, HandlesWithoutAFrameMakeNothing)
{
    // Six bytes can't hold the size word and the frame, which together take ten.
    Handle tiny = NewHandle(6);
    std::memset(*tiny, 0, 6);
    EXPECT_EQ(MakePictureObject(window.window, PicHandle(tiny), nullptr, 0, 0), 0);
    ElementTableHandle made = nullptr;
    EXPECT_EQ(MakePicObjectTable(window.window, PicHandle(tiny), &made), 0);
    EXPECT_FALSE(made);
    EXPECT_EQ((*table)->count, 0);
    DisposeHandle(tiny);
}

TEST_F(PlacedPictureTest, OneElementTableAtFrameSize)
{
    // The frame starts at (5, 5), so the table's element must be moved to the origin: 3005 - 5 =
    // 3000 and 1005 - 5 = 1000. MakePictureObject would halve this height twice.
    PicHandle pic = RecordPicture(Rect{5, 5, 3005, 1005});
    ElementTableHandle made = nullptr;
    ASSERT_EQ(MakePicObjectTable(window.window, pic, &made), 1);
    KillPicture(pic);
    ASSERT_TRUE(made);
    EXPECT_EQ((*made)->count, 1);
    const ElementRec* e = ElementAt(made, (*made)->first);
    EXPECT_EQ(+e->bounds.bottom, 3000 * kPt) << "no size limit";
    EXPECT_EQ(+e->bounds.right, 1000 * kPt);
    EXPECT_EQ(+e->flags, 0u);
    EXPECT_EQ(+e->classProc, ProcedureID(PictClass));
    DeleteATable(window.window, made, 0);
}

// The picture's left half is red: scaled to the element's 40 x 20 points at (10, 20), the red covers
// x 20-39 on both paths; a quarter turn (Quartz only) puts it in the top half.
TEST_F(PlacedPictureTest, DrawsScaledOnBothPathsTurnedOnlyOnQuartz)
{
    PicHandle pic = RecordPicture(Rect{0, 0, 10, 20});
    ElementRec* e = AddPicture(pic, 10, 20, 30, 60);
    KillPicture(pic);
    for (DrawPath path : {DrawPath::Quartz, DrawPath::QuickDraw}) {
        SCOPED_TRACE(path == DrawPath::Quartz ? "quartz" : "quickdraw");
        // The pointer leads into the table's own block, so it is fetched again before each change
        // instead of being kept across a drawing.
        e = ElementAt(table, (*table)->first);
        e->rotation = kRotationNone;
        render_support::Picture p = Render(path);
        // The two points lie near opposite corners of the red half, so a picture drawn unscaled at
        // 20 by 10 would miss the second.
        EXPECT_TRUE(IsRed(p, 22, 12));
        EXPECT_TRUE(IsRed(p, 37, 27));
        EXPECT_FALSE(Painted(p, 45, 20));
        EXPECT_FALSE(Painted(p, 15, 20)) << "nothing outside the rectangle";

        e = ElementAt(table, (*table)->first);
        e->rotation = kRotationNone + 90;   // the left half turns to the top
        p = Render(path);
        if (path == DrawPath::Quartz) {
            // Turned about its centre (40, 20), the 40 by 20 element covers x 30-49 and y 0-39,
            // with red down to y 19. Row 2 lies above the unturned element and row 36 below it.
            EXPECT_TRUE(IsRed(p, 40, 2));
            EXPECT_FALSE(Painted(p, 40, 36));
        } else {
            EXPECT_TRUE(IsRed(p, 22, 12));
            EXPECT_FALSE(Painted(p, 45, 20));
        }
    }
}

TEST_F(PlacedPictureTest, TransparencyOnlyOnQuartzAndHitFillsTheRectangle)
{
    PicHandle pic = RecordPicture(Rect{0, 0, 10, 20});
    ElementRec* e = AddPicture(pic, 10, 20, 30, 60);
    KillPicture(pic);
    e->attr.graphic.transparency = 50;
    render_support::Picture p = Render(DrawPath::Quartz);
    // Green is the channel to read: red stays full at any strength over white, while green rises
    // from 0 to about 128 at half.
    const uint32_t half = p.RGB(25, 20);
    EXPECT_GT(half >> 8 & 0xFF, 90u) << "red at half strength";
    EXPECT_LT(half >> 8 & 0xFF, 170u);
    p = Render(DrawPath::QuickDraw);
    EXPECT_TRUE(IsRed(p, 25, 20));

    // The hit drawing fills the whole rectangle, the right half the picture leaves empty too.
    for (DrawPath path : {DrawPath::Quartz, DrawPath::QuickDraw}) {
        SCOPED_TRACE(path == DrawPath::Quartz ? "quartz" : "quickdraw");
        ElementAt(table, (*table)->first)->flags |= kElemFlagHitDrawing;
        p = Render(path);
        ElementAt(table, (*table)->first)->flags &= ~uint32_t(kElemFlagHitDrawing);
        // Transparency is still 50 here, yet the hit drawing must come out pure black.
        EXPECT_EQ(p.RGB(50, 20), 0u);
        EXPECT_FALSE(Painted(p, 65, 20));
    }
}

// Picture bytes that are not a well-formed picture draw nothing on either path: a picture cut short after
// its first paint, bytes of another kind, and an element without data. The element's own frame still shows.
TEST_F(PlacedPictureTest, DamagedPictureBytesDrawNothing)
{
    PicHandle good = RecordPicture(Rect{0, 0, 10, 20});
    const Size full = GetHandleSize(good);
    struct Case {
        const char* name;
        // A negative value means that the element loses its data handle altogether.
        Size keep;      // bytes of the good picture kept; 0: garbage bytes instead
    };
    const Case cases[] = {{"cut short", full - 4}, {"garbage", 0}, {"no data", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTable();
        ElementRec* e = AddPicture(good, 10, 20, 30, 60);
        if (c.keep > 0) {
            SetHandleSize(e->data, c.keep);
        } else if (c.keep == 0) {
            // The first ten bytes, size word and frame, stay intact, so the damage is met in the
            // opcodes and not in the frame.
            for (Size i = 10; i < GetHandleSize(e->data); ++i)
                (*e->data)[i] = char(0xEE);
        } else {
            DisposeHandle(e->data);
            e->data = nullptr;
        }
        // The frame proves that the element was reached and drawn, so a blank (25, 20), red in a
        // good picture, is down to the rejected bytes.
        ElementAt(table, (*table)->first)->attr.graphic.linePattern = 3;   // a one-point black frame
        for (DrawPath path : {DrawPath::Quartz, DrawPath::QuickDraw}) {
            SCOPED_TRACE(path == DrawPath::Quartz ? "quartz" : "quickdraw");
            render_support::Picture p = Render(path);
            EXPECT_FALSE(Painted(p, 25, 20));
            EXPECT_TRUE(Painted(p, 20, 20)) << "the frame";
        }
    }
    KillPicture(good);
}

TEST_F(PlacedPictureTest, SizeSetUpTracksAPlainRectangle)
{
    PicHandle pic = RecordPicture(Rect{0, 0, 10, 20});
    ElementRec* e = AddPicture(pic, 10, 20, 30, 60);
    KillPicture(pic);
    // With bounds 20 by 40 points and the defining rectangle 5 by 5, the comparison below shows
    // that the tracker starts from the bounds.
    SetLRect(&e->defRect, 0, 0, 5 * kPt, 5 * kPt);   // bounds and defining rectangle apart
    TrackerRec t{};
    NewTrackerObject(&t);
    ElementTrackRec rec{&t, table, (*table)->first, LargePointRec{30 * kPt, 60 * kPt}};
    EXPECT_EQ(PictClass(kMsgSizeSetup, window.window, &rec), 1);
    EXPECT_EQ(+t.image.classProc, ProcedureID(RectClass));
    EXPECT_EQ(std::memcmp(&t.image.defRect, &e->bounds, sizeof e->bounds), 0);
    EXPECT_EQ(+t.proportional, 0) << "no shift key";
    if (t.image.data)
        DisposeHandle(t.image.data);
}

TEST_F(PlacedPictureTest, ClassTableGivesBothPictureTypesThePictureClass)
{
    for (int16_t type : {int16_t(kDrawingTypePict), int16_t(kDrawingTypePict54)}) {
        // Cleared on each pass, so a lookup that sets nothing can't succeed with the previous
        // type's class.
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        EXPECT_EQ(proc, ProcedureID(PictClass));
    }
}

}  // namespace
