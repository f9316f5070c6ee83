// BitmapClassTest.cpp - bitmap elements: header checks (offsets, counts and row lengths against the
// handle), the kinds drawn by pixels on both paths (one-bit in the fill colours, indexed through the
// bitmap's own table, direct), the frame drawn over the image on QuickDraw only, hit fills, the new
// element at the scroll origin and the bitmap world.
#include "drawing/elements/placed/BitmapClass.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using render_support::DrawPath;
using test_support::Painted;

// Builds small bitmap handles in memory, passes them to the header check, to element drawing, to
// size tracking and to element creation, and compares the results with fixed values. A plain
// description of a bitmap is turned into handle bytes by MakeBitmap, and AddBitmap hangs that
// handle on an element in the fixture's table. Drawing tests change the handle, flags or
// attributes after adding the element and before calling Render, so the renderer sees the changed
// state. Tests that need several bitmaps or paths reset the table between passes. The bitmap world
// test uses no bitmap handle or element.
constexpr uint32_t kRedRGB = 0xFF0000, kGreenRGB = 0x00FF00, kBlueRGB = 0x0000FF;

// A bitmap handle: the header, then (kinds 2 and 3) a colour table of the given colours, then the rows.
struct BitmapBytes {
    int16_t kind;
    int16_t width, height;
    // Goes into the header as given and is not checked against pixels, so a case can describe more
    // rows than it supplies.
    int16_t rowBytes;
    std::vector<uint8_t> pixels;        // rowBytes x height bytes
    std::vector<uint32_t> colors;       // 0xRRGGBB, entry i has value i
};

// Packs header, table and rows back to back. Both header offsets count from the end of the header,
// not from the start of the handle: two colours need 8 + 8 x 2 = 24 table bytes, so the table
// offset is 0 and the pixel offset 24. Without colours both offsets are 0.
Handle MakeBitmap(const BitmapBytes& s)
{
    const size_t tableSize = s.colors.empty() ? 0 : 8 + 8 * s.colors.size();
    Handle h = NewHandleClear(Size(kBitmapHeaderSize + tableSize + s.pixels.size()));
    BitmapHeaderRec header{};
    header.bounds = Rect{0, 0, s.height, s.width};
    header.kind = s.kind;
    header.rowBytes = s.rowBytes;
    header.colorTableOffset = 0;
    header.pixelOffset = int32_t(tableSize);
    std::memcpy(*h, &header, sizeof header);
    if (tableSize) {
        char* t = *h + kBitmapHeaderSize;
        // A QuickDraw colour table stores the index of its last entry rather than a count, so two
        // colours store 1.
        const int16_t last = int16_t(s.colors.size() - 1);
        std::memcpy(t + 6, &last, 2);
        for (size_t i = 0; i < s.colors.size(); ++i) {
            // Multiplying by 0x101 repeats the 8-bit channel in both halves of the 16-bit one:
            // 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
            const ColorSpec cs{int16_t(i), RGBColor{uint16_t((s.colors[i] >> 16 & 0xFF) * 0x101),
                                                    uint16_t((s.colors[i] >> 8 & 0xFF) * 0x101),
                                                    uint16_t((s.colors[i] & 0xFF) * 0x101)}};
            std::memcpy(t + 8 + 8 * i, &cs, sizeof cs);
        }
    }
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!s.pixels.empty())
        std::memcpy(*h + kBitmapHeaderSize + tableSize, s.pixels.data(), s.pixels.size());
    return h;
}

// Two pixels side by side, left first: kind 1 set then clear; kind 2 entries 1 then 0 (green, red); kind 4
// red then blue.
BitmapBytes TwoPixels(int16_t kind)
{
    switch (kind) {
    // The leftmost pixel is the highest bit, so 0x80 sets the left pixel and leaves the right one
    // clear.
    case kBitmapOneBit: return {kind, 2, 1, 2, {0x80, 0x00}, {}};
    // Only the first two bytes are pixels, one table index each; the other two pad the row to four
    // bytes.
    case kBitmapIndexed: return {kind, 2, 1, 4, {1, 0, 0, 0}, {kRedRGB, kGreenRGB}};
    // Each pixel takes four bytes: an unused one, then red, green and blue.
    case kBitmapDirect: return {kind, 2, 1, 8, {0, 0xFF, 0, 0, 0, 0, 0, 0xFF}, {}};
    default: return {kind, 2, 1, 8, std::vector<uint8_t>(8, 0x55), {}};
    }
}

// Compares channel by channel, ignoring the top byte. A difference of 40 in a channel still passes
// and 41 fails, so the pure colours used here cannot be mistaken for one another or for black.
bool Near(uint32_t rgb, uint32_t want)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(rgb >> shift & 0xFF) - int(want >> shift & 0xFF)) > 40)
            return false;
    return true;
}

class BitmapClassTest : public test_support::SceneFixture {
protected:
    void TearDown() override
    {
        // This global outlives the fixture. Resetting it here also covers a placeholder test that
        // stops early at a failed ASSERT, so its slot number does not reach the next test.
        ProtoChartToUse = -1;
        SceneFixture::TearDown();
    }

    // A bitmap element over 40 x 20 points at (10, 20) with a one-point black frame; fill colour blue,
    // second fill colour black.
    ElementRec* AddBitmap(const BitmapBytes& s)
    {
        // The edges run top, left, bottom, right. The image therefore spans 20 to 60 across, and
        // its two pixels meet at 40, which is why the drawing tests sample at 30 and 50.
        ElementRec* e = AddShape(kDrawingTypeTIFF, 10, 20, 30, 60);
        e->attr.graphic.fillColor = 5;
        e->attr.graphic.fillBackColor = 1;
        e->data = MakeBitmap(s);
        return e;
    }
};

// Each case starts from a fresh sound bitmap and spoils one thing. A spoiler edits either the
// header copy or, for the table count, the bytes in the handle behind the header.
TEST_F(BitmapClassTest, HeaderChecksMeasureEveryPartAgainstTheHandle)
{
    struct Case {
        const char* name;
        void (*spoil)(BitmapHeaderRec* h, Handle bitmap);
        bool ok;
    };
    // The sound bitmap has 24 table bytes and 4 pixel bytes after its header. Moving the pixels by
    // 1 ends them at 29 of 28, and a table at 40 starts beyond the data. A last index of 200 would
    // need 8 + 8 x 201 = 1616 bytes. The huge offset would overflow a signed 32-bit sum once the
    // header size is added, so the check must not depend on such a sum.
    const Case cases[] = {
        {"sound", [](BitmapHeaderRec*, Handle) {}, true},
        {"empty width", [](BitmapHeaderRec* h, Handle) { h->bounds.right = h->bounds.left; }, false},
        {"upside down", [](BitmapHeaderRec* h, Handle) { h->bounds.bottom = -5; }, false},
        {"kind 5", [](BitmapHeaderRec* h, Handle) { h->kind = 5; }, false},
        {"row shorter than its pixels", [](BitmapHeaderRec* h, Handle) { h->rowBytes = 1; }, false},
        {"negative row bytes", [](BitmapHeaderRec* h, Handle) { h->rowBytes = -4; }, false},
        {"negative pixel offset", [](BitmapHeaderRec* h, Handle) { h->pixelOffset = -8; }, false},
        {"pixels past the end", [](BitmapHeaderRec* h, Handle) { h->pixelOffset += 1; }, false},
        {"huge pixel offset", [](BitmapHeaderRec* h, Handle) { h->pixelOffset = 0x7FFFFFF0; }, false},
        {"table past the end", [](BitmapHeaderRec* h, Handle) { h->colorTableOffset = 40; }, false},
        {"table count beyond the handle",
         [](BitmapHeaderRec*, Handle b) { const int16_t n = 200; std::memcpy(*b + kBitmapHeaderSize + 6, &n, 2); },
         false},
        {"table count negative",
         [](BitmapHeaderRec*, Handle b) { const int16_t n = -2; std::memcpy(*b + kBitmapHeaderSize + 6, &n, 2); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle b = MakeBitmap(TwoPixels(kBitmapIndexed));
        BitmapHeaderRec h;
        std::memcpy(&h, *b, sizeof h);
        c.spoil(&h, b);
        // Writes back the header bytes alone, so a count spoiled in the table stays spoiled.
        std::memcpy(*b, &h, sizeof h);
        BitmapLayout l;
        EXPECT_EQ(CheckBitmapHeader(b, &l), c.ok);
        if (c.ok) {
            EXPECT_EQ(l.width, 2);
            // The layout's offsets count from the start of the handle, so the header size is added
            // to the header's own 0 and 24.
            EXPECT_EQ(l.colorTable, kBitmapHeaderSize);
            EXPECT_EQ(l.colorTableSize, 24);
            EXPECT_EQ(l.pixels, kBitmapHeaderSize + 24);
        }
        DisposeHandle(b);
    }
    Handle shortHandle = NewHandleClear(100);
    // The layout pointer is null in both of these refusals, so a failing check must not write
    // through it.
    EXPECT_FALSE(CheckBitmapHeader(shortHandle, nullptr));
    DisposeHandle(shortHandle);
    EXPECT_FALSE(CheckBitmapHeader(nullptr, nullptr));
}

// Kinds 1, 2 and 4 on both paths: the left half of the element shows the left pixel, the right half the
// right one. The QuickDraw path draws the element's frame over the image; Quartz draws the image alone.
TEST_F(BitmapClassTest, KindsDrawByPixelsOnBothPaths)
{
    struct Case {
        int16_t kind;
        uint32_t left, right;
    };
    // For the one-bit kind a set bit takes the fill colour, blue, and a clear bit the second fill
    // colour, black.
    const Case cases[] = {
        {kBitmapOneBit, kBlueRGB, 0x000000},
        {kBitmapIndexed, kGreenRGB, kRedRGB},
        {kBitmapDirect, kRedRGB, kBlueRGB},
    };
    for (const Case& c : cases) {
        for (DrawPath path : {DrawPath::QuickDraw, DrawPath::Quartz}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (path == DrawPath::Quartz ? " quartz" : " quickdraw"));
            // Starts the pass with a fresh table, so the samples show this pass's element and not
            // one added earlier.
            ResetTable();
            AddBitmap(TwoPixels(c.kind));
            render_support::Picture p = Render(path);
            EXPECT_TRUE(Near(p.RGB(30, 20), c.left)) << std::hex << p.RGB(30, 20);
            EXPECT_TRUE(Near(p.RGB(50, 20), c.right)) << std::hex << p.RGB(50, 20);
            // The element ends at 60 across, so paint at 65 would mean the image spilled over its
            // bounds.
            EXPECT_FALSE(Painted(p, 65, 20));
            // None of the left colours is near black, so black at this point has to come from the
            // frame.
            const uint32_t top = p.RGB(30, 10);   // on the frame's top edge
            if (path == DrawPath::QuickDraw)
                EXPECT_EQ(top, 0u) << "the frame is drawn over the image";
            else
                EXPECT_FALSE(Near(top, 0)) << "no frame on Quartz";
        }
    }
}

TEST_F(BitmapClassTest, ChangingTheTableChangesTheNextDraw)
{
    ElementRec* e = AddBitmap(TwoPixels(kBitmapIndexed));
    const ColorSpec blue{1, RGBColor{0, 0, 0xFFFF}};
    // Skips the header, the table's 8-byte head and entry 0 to reach entry 1, the one the left
    // pixel uses. The element already holds the handle, so drawing must take its colours from the
    // handle's current bytes.
    std::memcpy(*e->data + kBitmapHeaderSize + 8 + 8, &blue, sizeof blue);
    for (DrawPath path : {DrawPath::QuickDraw, DrawPath::Quartz}) {
        render_support::Picture p = Render(path);
        EXPECT_TRUE(Near(p.RGB(30, 20), kBlueRGB));
    }
}

// Kind 5 and damaged headers draw no image; QuickDraw still frames the element, Quartz draws nothing.
TEST_F(BitmapClassTest, KindsWithoutAnImageAndDamagedHeaders)
{
    struct Case {
        const char* name;
        BitmapBytes bits;
        int32_t pixelOffset;   // written over the header's
    };
    // The second case moves 8 bytes of pixels by 4, so they would end at 12 of 8. The third claims
    // 4 rows of 2 bytes, 8 in all, but supplies 2.
    const Case cases[] = {
        {"kind 5", TwoPixels(5), 0},
        {"pixels past the end", TwoPixels(kBitmapDirect), 4},
        {"one-bit rows longer than the data", {kBitmapOneBit, 2, 4, 2, {0xFF, 0xFF}, {}}, 0},
    };
    for (const Case& c : cases) {
        for (DrawPath path : {DrawPath::QuickDraw, DrawPath::Quartz}) {
            SCOPED_TRACE(testing::Message() << c.name << (path == DrawPath::Quartz ? " quartz" : " quickdraw"));
            ResetTable();
            ElementRec* e = AddBitmap(c.bits);
            // Byte 36 is the header's pixel offset. These bitmaps have no colour table, so 0 is
            // the value MakeBitmap had already stored.
            std::memcpy(*e->data + 36, &c.pixelOffset, 4);
            render_support::Picture p = Render(path);
            EXPECT_FALSE(Painted(p, 30, 20));
            EXPECT_FALSE(Painted(p, 50, 20));
            // The frame does not depend on the image: QuickDraw must still draw it after the
            // bitmap is refused.
            EXPECT_EQ(Painted(p, 30, 10), path == DrawPath::QuickDraw) << "the frame";
        }
    }
}

TEST_F(BitmapClassTest, QuickDrawHitFillsTheBoundsWithoutFrameOrImage)
{
    ElementRec* e = AddBitmap(TwoPixels(kBitmapDirect));
    // With this flag the bounds are filled in solid black, so both samples lose the red and blue
    // that the image would show there.
    e->flags |= kElemFlagHitDrawing;
    render_support::Picture p = Render(DrawPath::QuickDraw);
    EXPECT_EQ(p.RGB(30, 20), 0u);
    EXPECT_EQ(p.RGB(50, 20), 0u);
    EXPECT_FALSE(Painted(p, 65, 20));
}

TEST_F(BitmapClassTest, FrameFollowsTheLineAttributes)
{
    ElementRec* e = AddBitmap(TwoPixels(kBitmapDirect));
    // A three-point pen centred on the top edge at 10 covers rows 9 to 11, so row 13 shows the
    // image again.
    e->attr.graphic.penWidth = int16_t(3 * kPt);
    e->attr.graphic.lineColor = 5;
    render_support::Picture p = Render(DrawPath::QuickDraw);
    EXPECT_TRUE(Near(p.RGB(30, 11), kBlueRGB)) << "the three-point blue frame over the red pixel";
    EXPECT_TRUE(Near(p.RGB(30, 9), kBlueRGB));
    EXPECT_TRUE(Near(p.RGB(30, 13), kRedRGB));
}

TEST_F(BitmapClassTest, NewElementAtTheScrollOrigin)
{
    window.State().originV = 1000 * kPt;
    window.State().originH = 50 * kPt;
    // The size is in whole points while the scroll origin is in drawing units. The new bounds are
    // the origin plus the scaled size: 1000 + 100 = 1100 down and 50 + 200 = 250 across.
    const Rect size = {0, 0, 100, 200};
    Handle bitmap = MakeBitmap(TwoPixels(kBitmapDirect));
    ASSERT_EQ(MakeTIFFObject(window.window, bitmap, &size), 1);
    ASSERT_EQ((*table)->count, 1);
    const ElementRec* e = ElementAt(table, (*table)->first);
    // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the record's
    // field, which a packed field would not allow.
    EXPECT_EQ(+e->bounds.top, 1000 * kPt);
    EXPECT_EQ(+e->bounds.left, 50 * kPt);
    EXPECT_EQ(+e->bounds.bottom, 1100 * kPt);
    EXPECT_EQ(+e->bounds.right, 250 * kPt);
    EXPECT_EQ(std::memcmp(&e->bounds, &e->defRect, sizeof e->bounds), 0);
    EXPECT_EQ(+e->type, kDrawingTypeTIFF);
    EXPECT_EQ(+e->classProc, ProcedureID(TIFFClass));
    EXPECT_EQ(e->data, bitmap) << "the element takes the handle";
    EXPECT_EQ(+e->flags, 0u);
    EXPECT_EQ(+e->attr.graphic.fillPattern, 1);
    EXPECT_EQ(+e->attr.graphic.linePattern, 1);
    EXPECT_EQ(+e->attr.graphic.penWidth, 0);
    ProcPtr proc = 0;
    // Looking the type up must give the same procedure that creation stored in the element, or the
    // two routes would dispatch differently.
    ToolToClass(kDrawingTypeTIFF, &proc);
    EXPECT_EQ(proc, ProcedureID(TIFFClass));
}

TEST_F(BitmapClassTest, PlaceholderSlotIsTakenOver)
{
    ElementRec* holder = AddShape(kDrawingTypeMaster + 2, 5, 6, 50, 70);
    // Copied by value before the call, because the slot that holds these bounds is about to be
    // rewritten.
    const LargeRectRec kept = holder->bounds;
    // Naming a slot here makes creation reuse it: the count stays 1 and the placeholder's bounds
    // win over the 100 x 200 size passed in.
    ProtoChartToUse = (*table)->first;
    const Rect size = {0, 0, 100, 200};
    ASSERT_EQ(MakeTIFFObject(window.window, MakeBitmap(TwoPixels(kBitmapOneBit)), &size), 1);
    const ElementRec* e = ElementAt(table, (*table)->first);
    EXPECT_EQ((*table)->count, 1);
    EXPECT_EQ(+e->type, kDrawingTypeTIFF);
    EXPECT_EQ(std::memcmp(&e->bounds, &kept, sizeof kept), 0);
    // The low byte of origin.h keeps the placeholder's type less 20, so the type it had is still
    // known after the takeover.
    EXPECT_EQ(e->origin.h & 0xFF, kDrawingTypeMaster + 2 - 20);
    EXPECT_TRUE(e->flags & 0x20000);
}

TEST_F(BitmapClassTest, SizeSetUpTracksAPlainRectangle)
{
    ElementRec* e = AddBitmap(TwoPixels(kBitmapDirect));
    // Makes defRect differ from the bounds, so the comparison below can only pass if tracking
    // takes the bounds.
    SetLRect(&e->defRect, 0, 0, 5 * kPt, 5 * kPt);
    TrackerRec t{};
    NewTrackerObject(&t);
    // The point is the element's own bottom right corner, 30 down and 60 across.
    ElementTrackRec rec{&t, table, (*table)->first, LargePointRec{30 * kPt, 60 * kPt}};
    EXPECT_EQ(TIFFClass(kMsgSizeSetup, window.window, &rec), 1);
    EXPECT_EQ(+t.image.classProc, ProcedureID(RectClass));
    EXPECT_EQ(std::memcmp(&t.image.defRect, &e->bounds, sizeof e->bounds), 0);
    EXPECT_EQ(t.image.data, e->data) << "the bitmap is not copied for tracking";
}

TEST_F(BitmapClassTest, BitsWorldDescribesThePixelMap)
{
    struct Case {
        int16_t depth;
        int16_t pixelType, cmpSize, cmpCount;
    };
    // Depth 8 is indexed, with one 8-bit component. The direct depths have three components: 3 x 5
    // = 15 of 16 bits and 3 x 8 = 24 of 32, so the component size is not the depth divided by the
    // count.
    const Case cases[] = {{8, 0, 8, 1}, {16, 16, 5, 3}, {32, 16, 8, 3}};
    CTabHandle colors = GetCTable(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        GrafPtr before = nullptr;
        GetPort(&before);
        OffWorldRec world;
        // Fills the record with a nonzero pattern first, so the zero pixelDepth checked later
        // proves that the call cleared it.
        std::memset(static_cast<void*>(&world), 0xAB, sizeof world);
        const Rect bounds = {10, 20, 40, 60};
        EXPECT_EQ(TIFFBitsWorld(&world, &bounds, colors, 0x12345678, c.depth, 160), 1);
        GrafPtr after = nullptr;
        GetPort(&after);
        EXPECT_EQ(after, before) << "the current port is put back";
        EXPECT_EQ(world.value, 0x12345678);
        EXPECT_EQ(world.pixelDepth, 0) << "the record was cleared";
        ASSERT_TRUE(world.world);
        PixMapHandle pm = GetPortPixMap(world.world);
        ASSERT_TRUE(pm);
        const PixMap& p = **pm;
        // The map is moved to a zero origin: 40 - 10 = 30 rows and 60 - 20 = 40 columns.
        EXPECT_EQ(p.bounds.top, 0);
        EXPECT_EQ(p.bounds.bottom, 30);
        EXPECT_EQ(p.bounds.right, 40);
        // The top bits of rowBytes are flags, and the highest one marks a pixel map, so they are
        // masked off before the length is compared.
        EXPECT_EQ(p.rowBytes & 0x3FFF, 160);
        EXPECT_TRUE(p.rowBytes & 0x8000);
        EXPECT_EQ(p.pixelType, c.pixelType);
        EXPECT_EQ(p.pixelSize, c.depth);
        EXPECT_EQ(p.cmpSize, c.cmpSize);
        EXPECT_EQ(p.cmpCount, c.cmpCount);
        if (c.depth == 8) {
            // The world uses the caller's table handle itself. That handle is passed in again for
            // the next depths and disposed of after the loop, so disposing of the world must leave
            // it intact.
            EXPECT_EQ(p.pmTable, colors);
        }
        DisposePort(world.world);
    }
    DisposeCTable(colors);
}

}  // namespace
