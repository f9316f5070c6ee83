// Off-screen worlds: creation and locking, pixels that survive a trip through a picture, element images
// scaled and centred, the published world, pixel maps and picture imaging.
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/graphics/OffWorld.h"

#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads from the current port, so the world to be checked must be locked first. Each 16-bit
// component keeps its high byte: {65535, 0, 0} becomes 0xFF0000.
uint32_t Pixel(int16_t h, int16_t v)
{
    RGBColor c;
    GetCPixel(h, v, &c);
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

// Every pixel of the current port over r.
std::vector<uint32_t> Pixels(const Rect& r)
{
    // The pixels go row by row without coordinates, so the same image read at two places compares
    // equal: 40 x 64 gives 2560 values wherever it lies.
    std::vector<uint32_t> out;
    for (int16_t v = r.top; v < r.bottom; ++v)
        for (int16_t h = r.left; h < r.right; ++h)
            out.push_back(Pixel(h, v));
    return out;
}

// Draws a few shapes in colours into the current port.
void DrawSample()
{
    Rect r{5, 5, 30, 40};
    RGBColor red{65535, 0, 0}, blue{0, 0, 65535};
    RGBForeColor(&red);
    PaintRect(&r);
    Rect o{12, 20, 38, 60};
    RGBForeColor(&blue);
    PaintOval(&o);
    ForeColor(blackColor);
    PenSize(3, 2);
    MoveTo(0, 39);
    LineTo(63, 0);
    PenNormal();
}

// Puts the starting port and device back after each test. An ASSERT that ends a test between lock
// and unlock would otherwise leave later tests drawing into its world.
class OffWorldTest : public ::testing::Test {
protected:
    void SetUp() override { GetGWorld(&startPort, &startDevice); }
    void TearDown() override
    {
        SetGWorld(startPort, startDevice);
    }
    CGrafPtr startPort = nullptr;
    GDHandle startDevice = nullptr;
};

TEST_F(OffWorldTest, CreateGivesAnErasedWorldAtTheOrigin)
{
    OffWorldRec w;
    Rect r{100, 200, 110, 216};
    ASSERT_EQ(CreateOffWorld(&w, &r, 0, CTabHandle(), 1), 1);
    EXPECT_EQ(w.bounds.top, 0);
    EXPECT_EQ(w.bounds.left, 0);
    EXPECT_EQ(w.bounds.bottom, 10);
    EXPECT_EQ(w.bounds.right, 16);
    EXPECT_EQ(w.pixelDepth, 32);
    EXPECT_EQ(w.scale, 0x00010001);
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    EXPECT_EQ(port, startPort);

    LockOffWorld(&w, 0);
    GetGWorld(&port, &device);
    EXPECT_EQ(port, w.world);
    EXPECT_EQ(Pixels(w.bounds), std::vector<uint32_t>(160, 0xFFFFFF));
    LockOffWorld(&w, 1);   // keepPort: nothing saved, nothing switched
    UnlockOffWorld(&w, 1);
    // The inner pair, given 1, changed nothing, so the world is still current; the outer unlock
    // brings the starting port back.
    GetGWorld(&port, &device);
    EXPECT_EQ(port, w.world);
    UnlockOffWorld(&w, 0);
    GetGWorld(&port, &device);
    EXPECT_EQ(port, startPort);
    FreeOffWorld(&w, 1);
    EXPECT_EQ(w.world, nullptr);
}

TEST_F(OffWorldTest, PictureOfAWorldGivesTheSamePixelsBack)
{
    OffWorldRec w;
    Rect r{0, 0, 40, 64};
    ASSERT_EQ(CreateOffWorld(&w, &r, 32, CTabHandle(), 1), 1);
    LockOffWorld(&w, 0);
    DrawSample();
    std::vector<uint32_t> drawn = Pixels(w.bounds);
    UnlockOffWorld(&w, 0);
    PicHandle pic = OffWorldToPICT(&w, 1);
    ASSERT_TRUE(pic);
    Rect frame = QDGetPictureFrame(pic);
    EXPECT_TRUE(EqualRect(&frame, &w.bounds));

    OffWorldRec back;
    ASSERT_EQ(CreateOffWorld(&back, &r, 32, CTabHandle(), 1), 1);
    LockOffWorld(&back, 0);
    DrawPicture(pic, &back.bounds);
    EXPECT_EQ(Pixels(back.bounds), drawn);
    UnlockOffWorld(&back, 0);

    // Copying the world to an offset in another port moves the same pixels there.
    Rect big{0, 0, 50, 80};
    OffWorldRec target;
    ASSERT_EQ(CreateOffWorld(&target, &big, 32, CTabHandle(), 1), 1);
    LockOffWorld(&target, 0);
    // Point gives v before h: the 40 x 64 image lands on rows 10 to 49 and columns 16 to 79, which
    // just fits the 50 x 80 target.
    CopyFromOffWorld(&w, Point{10, 16}, srcCopy);
    Rect moved{10, 16, 50, 80};
    EXPECT_EQ(Pixels(moved), drawn);
    EXPECT_EQ(Pixel(15, 9), 0xFFFFFFu);
    // After the copy thePixMapHDL names the source world's pixel map, although the target is the
    // current port.
    EXPECT_EQ(thePixMapHDL, GetGWorldPixMap(w.world));
    UnlockOffWorld(&target, 0);
    PixMap* pm = nullptr;
    // EXPECT_EQ takes pm by reference, so the comparison sees the pointer that GetBitMap has just
    // stored, not the null it started with.
    EXPECT_EQ(GetBitMap(&w, &pm), pm);
    EXPECT_EQ(pm->pixelSize, 32);

    KillPicture(pic);
    FreeOffWorld(&w, 1);
    FreeOffWorld(&back, 1);
    FreeOffWorld(&target, 1);
}

// Publishing b keeps a behind it, and passing null steps back: b, then a, then nothing. Only the
// addresses matter here.
TEST_F(OffWorldTest, PublishedWorldNestsOneLevel)
{
    OffWorldRec a{}, b{};
    EXPECT_EQ(GetOffWorldGlobal(), nullptr);
    SetOffWorldGlobal(&a);
    SetOffWorldGlobal(&b);
    EXPECT_EQ(GetOffWorldGlobal(), &b);
    SetOffWorldGlobal(nullptr);
    EXPECT_EQ(GetOffWorldGlobal(), &a);
    SetOffWorldGlobal(nullptr);
    EXPECT_EQ(GetOffWorldGlobal(), nullptr);
}

// Rows are rounded up to a multiple of 4 bytes: 10 pixels at 1 bit need 2 bytes and get 4, at 8
// bits they need 10 and get 12, while the 20 and 40 bytes of the deeper maps already fit.
TEST_F(OffWorldTest, AllocatePixMapRowBytes)
{
    Rect r{0, 0, 3, 10};
    struct Case { int16_t depth; int16_t rowBytes; int16_t stored; int16_t type; };
    for (Case c : {Case{1, 4, 4, 0}, Case{8, 12, int16_t(12 | 0x8000), 0}, Case{16, 20, int16_t(20 | 0x8000), 16},
                   Case{32, 40, int16_t(40 | 0x8000), 16}}) {
        PixMapHandle pm;
        int16_t rowBytes = 0;
        ASSERT_EQ(AllocatePixMap(&pm, &r, c.depth, CTabHandle(), &rowBytes, nullptr), 1);
        EXPECT_EQ(rowBytes, c.rowBytes) << c.depth;
        // Depths above 1 are stored with the high bit set, which is how QuickDraw tells a pixel
        // map from a plain bitmap; the value answered through rowBytes lacks it.
        EXPECT_EQ((*pm)->rowBytes, c.stored) << c.depth;
        EXPECT_EQ((*pm)->pixelType, c.type);
        EXPECT_EQ((*pm)->pixelSize, c.depth);
        EXPECT_EQ((*pm)->cmpSize, c.depth <= 8 ? c.depth : c.depth == 16 ? 5 : 8);
        EXPECT_TRUE(EqualRect(&(*pm)->bounds, &r));
        // With null passed for the pixels the call allocated them itself, so they are freed
        // separately, while the map can still be read.
        DisposePtr((*pm)->baseAddr);
        DisposePixMap(pm);
    }
    // Given pixels are used as they are; a colour table is duplicated.
    char buffer[120];
    CTabHandle table = GetCTable(8);
    PixMapHandle pm;
    int16_t rowBytes;
    ASSERT_EQ(AllocatePixMap(&pm, &r, 8, table, &rowBytes, buffer), 1);
    EXPECT_EQ((*pm)->baseAddr, buffer);
    EXPECT_NE(Handle((*pm)->pmTable), Handle(table));
    EXPECT_EQ(GetHandleSize((*pm)->pmTable), GetHandleSize(table));
    DisposeHandle((*pm)->pmTable);
    DisposePixMap(pm);
}

TEST_F(OffWorldTest, AllocatePixMapFailureLeavesNothing)
{
    Rect r{0, 0, 2000, 2000};   // 16 MB of 32-bit pixels
    int64_t limit = GetHeapLimit();
    CTabHandle table = GetCTable(8);
    int64_t used = HeapBytesInUse();
    int32_t handles = LiveHandleCount();
    // The limit leaves 1 MB free, enough for small blocks such as a map or a table copy but not
    // for 2000 x 2000 x 4 = 16,000,000 bytes of pixels.
    SetHeapLimit(used + 1024 * 1024);
    // pm starts as a live handle, so the null found afterwards must have been written by the
    // failing call. keep holds the same handle for disposal below.
    PixMapHandle pm(NewHandle(4));
    Handle keep = pm;
    int16_t rowBytes = 0;
    EXPECT_EQ(AllocatePixMap(&pm, &r, 32, table, &rowBytes, nullptr), 0);
    SetHeapLimit(limit);
    EXPECT_FALSE(pm);
    EXPECT_EQ(rowBytes, 8000);
    DisposeHandle(keep);
    // Both figures were taken after the colour table was loaded and before pm was made, so once
    // keep is gone they must match exactly; a forgotten map or table copy would show here.
    EXPECT_EQ(HeapBytesInUse(), used);
    EXPECT_EQ(LiveHandleCount(), handles);
}

// ---- Element images ------------------------------------------------------------------------------------

std::vector<int16_t> gDrawnTypes;

// Class procedure that answers only the draw message. It notes the element's type, so that the
// choice and order of drawn elements can be checked.
int16_t PaintBoundsClass(int16_t message, DocWindow window, void* data)
{
    if (message != kMsgDraw)
        return 0;
    auto* e = static_cast<ElementRec*>(data);
    gDrawnTypes.push_back(e->type);
    Rect r;
    LargeRectToRect(window, &e->bounds, &r);
    ForeColor(blackColor);
    PaintRect(&r);
    return 1;
}

// Gives the fixture window its own element table, so that the images contain just what Add puts
// there. gDrawnTypes is shared by the tests and is emptied before each one.
class ObjectImageTest : public OffWorldTest {
protected:
    test_support::WindowFixture window;
    void SetUp() override
    {
        OffWorldTest::SetUp();
        ASSERT_EQ(MakeNewElemTable(&table, 1), 1);
        state = window.state;
        (*state)->classData = table;
        gDrawnTypes.clear();
    }
    void TearDown() override
    {
        DisposeHandle(table);
        OffWorldTest::TearDown();
    }
    // Bounds are in 1/256 of a point, in the order top, left, bottom, right: 2560 is 10 points.
    // Type and procedure are stored again whatever MakeNewElement filled in.
    int16_t Add(int16_t type, int32_t top, int32_t left, int32_t bottom, int32_t right, bool selected = false)
    {
        int16_t i = MakeNewElement(window.window, table, type, ProcedureID(&PaintBoundsClass));
        ElementRec* e = ElementAt(table, i);
        e->type = type;
        e->classProc = ProcedureID(&PaintBoundsClass);
        SetLRect(&e->bounds, top, left, bottom, right);
        if (selected)
            e->flags |= kElemFlagSelected;
        return i;
    }
    // Plays pic into a size x size world and answers its pixels, black = 1.
    std::vector<std::vector<int>> Play(PicHandle pic, int16_t size)
    {
        OffWorldRec w;
        Rect r{0, 0, size, size};
        EXPECT_EQ(CreateOffWorld(&w, &r, 32, CTabHandle(), 1), 1);
        LockOffWorld(&w, 0);
        DrawPicture(pic, &r);
        std::vector<std::vector<int>> rows(size, std::vector<int>(size));
        for (int16_t v = 0; v < size; ++v)
            for (int16_t h = 0; h < size; ++h)
                rows[v][h] = Pixel(h, v) == 0 ? 1 : 0;
        UnlockOffWorld(&w, 0);
        FreeOffWorld(&w, 1);
        return rows;
    }
    ElementTableHandle table;
    WStateHandle state;
};

TEST_F(ObjectImageTest, ThumbnailIsScaledToFitAndCentred)
{
    (*state)->scale = 0x00030002;
    (*state)->originV = 1234;
    (*state)->topInset = 5;
    (*state)->leftInset = 6;
    // 720 by 360 points, away from the origin.
    Add(kDrawingTypeRect, 100 * 256, 50 * 256, 460 * 256, 770 * 256);
    const LargeRectRec update{1, 2, 3, 4};
    LUpdateRect = update;
    PicHandle pic = ConstructObjectImage(window.window, 0, 72);
    ASSERT_TRUE(pic);
    EXPECT_EQ(std::memcmp(&LUpdateRect, &update, sizeof update), 0);   // the window's next draw culls as before
    EXPECT_EQ((*state)->scale, 0x00030002);   // scale 3:32 while drawing, then restored
    EXPECT_EQ((*state)->originV, 1234);
    EXPECT_EQ((*state)->leftInset, 6);
    EXPECT_EQ(MakingImage, 0);
    EXPECT_EQ(GetOffWorldGlobal(), nullptr);
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    EXPECT_EQ(port, startPort);

    auto rows = Play(pic, 72);
    // Row 36 and column 36 run through the middle of the image. Their black pixels give its width
    // and height, and the first one on each gives the margin.
    int wide = 0, tall = 0, firstCol = -1, firstRow = -1;
    for (int h = 0; h < 72; ++h)
        if (rows[36][h]) {
            ++wide;
            if (firstCol < 0)
                firstCol = h;
        }
    for (int v = 0; v < 72; ++v)
        if (rows[v][36]) {
            ++tall;
            if (firstRow < 0)
                firstRow = v;
        }
    // 720 points span 67.5 of the 72 pixels, 360 points 33.75, centred both ways.
    EXPECT_NEAR(wide, 67.5, 1.0);
    // At 3:32, 720 x 3 / 32 = 67.5 and 360 x 3 / 32 = 33.75; half of what remains of 72 gives
    // margins of 2.25 and 19.125. The tolerance covers rounding to whole pixels.
    EXPECT_NEAR(tall, 33.75, 1.0);
    EXPECT_NEAR(firstCol, 2.25, 1.0);
    EXPECT_NEAR(firstRow, 19.1, 1.0);
    KillPicture(pic);
}

// Four of the five elements are selected, so the first image shows which types are left out and
// the second that being selected does not bring them back.
TEST_F(ObjectImageTest, SubscribersPublishersAndMoviesNeverAppear)
{
    Add(kDrawingTypeSubscriber, 0, 0, 2560, 2560, true);
    Add(kDrawingTypeRect, 0, 0, 2560, 2560, true);
    Add(kDrawingTypePublisher, 0, 0, 2560, 2560, true);
    Add(kDrawingTypeMoov, 0, 0, 2560, 2560, true);
    Add(kDrawingTypeOval, 0, 0, 2560, 2560, false);
    PicHandle pic = ConstructObjectImage(window.window, 0, 32);
    ASSERT_TRUE(pic);
    EXPECT_EQ(gDrawnTypes, (std::vector<int16_t>{kDrawingTypeRect, kDrawingTypeOval}));
    KillPicture(pic);
    gDrawnTypes.clear();
    pic = ConstructObjectImage(window.window, 1, 32);   // selected only
    ASSERT_TRUE(pic);
    EXPECT_EQ(gDrawnTypes, (std::vector<int16_t>{kDrawingTypeRect}));
    KillPicture(pic);
}

// An empty picture handle is the answer when no element qualifies, and the window's scale is left
// as it was.
TEST_F(ObjectImageTest, NothingToShowOrNoExtent)
{
    (*state)->scale = 0x00010001;
    EXPECT_FALSE(ConstructObjectImage(window.window, 0, 72));   // no elements
    Add(kDrawingTypeRect, 0, 0, 2560, 2560, false);
    EXPECT_FALSE(ConstructObjectImage(window.window, 1, 72));   // none selected
    EXPECT_EQ((*state)->scale, 0x00010001);
    EXPECT_EQ(gDrawnTypes.size(), 0u);

    // A point-sized element: the largest zoom, no division by zero.
    DeleteAnElement(table, (*table)->first);
    Add(kDrawingTypeRect, 256, 256, 256, 256, false);
    PicHandle pic = ConstructObjectImage(window.window, 0, 16);
    ASSERT_TRUE(pic);
    // Zero width and height still count as something to show: the element is drawn once.
    EXPECT_EQ(gDrawnTypes.size(), 1u);
    KillPicture(pic);
}

TEST_F(OffWorldTest, ImagePictDrawsThroughAnEightBitWorld)
{
    OffWorldRec w;
    Rect r{0, 0, 40, 64};
    ASSERT_EQ(CreateOffWorld(&w, &r, 32, CTabHandle(), 1), 1);
    LockOffWorld(&w, 0);
    DrawSample();
    std::vector<uint32_t> drawn = Pixels(w.bounds);
    UnlockOffWorld(&w, 0);
    PicHandle pic = OffWorldToPICT(&w, 1);

    OffWorldRec target;
    Rect big{0, 0, 60, 90};
    ASSERT_EQ(CreateOffWorld(&target, &big, 32, CTabHandle(), 1), 1);
    LockOffWorld(&target, 0);
    Rect at{10, 20, 50, 84};
    EXPECT_EQ(ImagePICT(0, pic, &at), 1);
    EXPECT_EQ(Pixels(at), drawn);   // black, white and the pure colours survive 8 bits
    EXPECT_EQ(ImagePICT(0, pic, nullptr), 0);
    EXPECT_EQ(ImagePICT(0, PicHandle(), &at), 0);
    EXPECT_EQ(ImagePICT(32123, PicHandle(), nullptr), 0);   // no such resource
    UnlockOffWorld(&target, 0);

    PicHandle copy;
    ASSERT_EQ(ImagePICTAsPICT(pic, &copy, nullptr), 1);
    Rect frame = QDGetPictureFrame(copy);
    EXPECT_TRUE(EqualRect(&frame, &w.bounds));
    LockOffWorld(&target, 0);
    // The target still holds the first image from row 10 and column 20 on, so equality here also
    // shows that the copy paints its white background.
    DrawPicture(copy, &w.bounds);
    EXPECT_EQ(Pixels(w.bounds), drawn);
    UnlockOffWorld(&target, 0);

    KillPicture(copy);
    KillPicture(pic);
    FreeOffWorld(&w, 1);
    FreeOffWorld(&target, 1);
}

// The record keeps a state, not a count: locking twice answers 1 both times, and a single unlock
// undoes both.
TEST_F(OffWorldTest, SetPixLockLocksOnlyOnChange)
{
    PixBufferRec rec{NewHandle(64), nullptr, 0};
    EXPECT_EQ(SetPixLock(&rec, 1), 1);
    EXPECT_NE(HGetState(rec.pixels) & kHandleLockedMask, 0);
    EXPECT_EQ(rec.baseAddr, *rec.pixels);
    EXPECT_EQ(SetPixLock(&rec, 1), 1);
    EXPECT_EQ(SetPixLock(&rec, 0), 0);
    EXPECT_EQ(HGetState(rec.pixels) & kHandleLockedMask, 0);
    DisposeHandle(rec.pixels);
}

}  // namespace
