// PublisherClassTest.cpp - edition frames: drawn on screen around publishers and subscribers with their
// pens, never when printing, into a picture or behind a page, removed by a second exclusive-or drawing, and
// a subscriber's picture under its frame.
#include "drawing/elements/placed/PublisherClass.h"

#include "document/windows/DrawingBackground.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace drawing_test;
using test_support::WindowFixture;

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

bool Dark(int h, int v)
{
    RGBColor c;
    GetCPixel(int16_t(h), int16_t(v), &c);
    return c.red < 0x8000;
}

// How many of the pixels on row v from h0 to h1 are dark.
int DarkRun(int v, int h0, int h1)
{
    int n = 0;
    for (int h = h0; h <= h1; ++h)
        n += Dark(h, v);
    return n;
}

class EditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ReserveSetUp reserve;
        SetPort(w.Port());
        SetQuartzAvailable(0);
        Erase();
        // An element at (50, 50)-(100, 150) points with a 1-point pen.
        e = ElementRec{};
        SetLRect(&e.defRect, 50 * kPt, 50 * kPt, 100 * kPt, 150 * kPt);
        e.bounds = e.defRect;
        e.attr.graphic.penWidth = int16_t(kPt);
        e.attr.graphic.fillPattern = 1;
        e.attr.graphic.linePattern = 1;
    }
    void TearDown() override
    {
        IAmPrinting = 0;
        MakingPicture = 0;
        SetDrawingBackgroundFlag(w.window, 0);
    }
    void Erase()
    {
        Rect all = {0, 0, 300, 400};
        EraseRect(&all);
    }
    // Whether the frame shows on the row just above the element's top, 4 pixels out plus the pen.
    bool FrameShows() { return DarkRun(47, 60, 140) > 20; }

    WindowFixture w;
    ElementRec e{};
};

TEST_F(EditionTest, APublisherDrawsOnlyItsFrameAndASecondDrawingTakesItAway)
{
    e.type = kDrawingTypePublisher;
    e.attr.graphic.fillPattern = 3;   // a fill it never draws
    EXPECT_EQ(PublisherClass(kMsgDraw, w.window, &e), 1);
    EXPECT_TRUE(FrameShows());
    EXPECT_FALSE(Dark(100, 75)) << "the rectangle itself is not drawn";
    EXPECT_LT(DarkRun(47, 60, 140), 81) << "a grey pattern: not every pixel";
    EXPECT_EQ(PublisherClass(kMsgDraw, w.window, &e), 1);
    EXPECT_EQ(DarkRun(47, 60, 140), 0) << "exclusive-or: drawn twice, gone";
    EXPECT_EQ(PublisherClass(kMsgDrawInContext, w.window, &e), 1);
}

TEST_F(EditionTest, NoFrameWhenPrintingMakingAPictureOrPaintingABackground)
{
    struct Case {
        int16_t printing, picture, background;
        const char* why;
    };
    const Case cases[] = {
        {1, 0, 0, "printing"},
        {0, 1, 0, "making a picture"},
        {0, 0, 1, "painting a background behind a page"},
    };
    for (const Case& c : cases) {
        IAmPrinting = c.printing;
        MakingPicture = c.picture;
        SetDrawingBackgroundFlag(w.window, c.background);
        Erase();
        e.type = kDrawingTypePublisher;
        EXPECT_EQ(PublisherClass(kMsgDraw, w.window, &e), 1) << c.why;
        EXPECT_FALSE(FrameShows()) << c.why;
        TearDown();
    }
}

TEST_F(EditionTest, AHitTestFrameIsSolidAndWider)
{
    e.type = kDrawingTypePublisher;
    e.flags = kElemFlagHitDrawing;
    EXPECT_EQ(PublisherClass(kMsgDraw, w.window, &e), 1);
    // The hit pen is 8 pixels wider, so the frame lies 4 pixels further out: rows 42 to 46.
    EXPECT_EQ(DarkRun(44, 60, 140), 81) << "solid black";
    EXPECT_EQ(PublisherClass(kMsgDraw, w.window, &e), 1);
    EXPECT_EQ(DarkRun(44, 60, 140), 81) << "copy mode: drawn twice, still there";
}

TEST_F(EditionTest, ASubscriberShowsItsPictureUnderItsFrame)
{
    // A picture of a black square stretched over the element.
    const Rect frame = {0, 0, 10, 10};
    PicHandle picture = OpenPicture(&frame);
    PaintRect(&frame);
    ClosePicture();
    Erase();
    e.type = kDrawingTypeSubscriber;
    e.data = picture;
    EXPECT_EQ(SubscriberClass(kMsgDraw, w.window, &e), 1);
    EXPECT_TRUE(Dark(100, 75)) << "the picture";
    EXPECT_TRUE(FrameShows());

    Erase();
    SetDrawingBackgroundFlag(w.window, 1);
    EXPECT_EQ(SubscriberClass(kMsgDraw, w.window, &e), 1);
    EXPECT_TRUE(Dark(100, 75)) << "the picture behind a page too";
    EXPECT_FALSE(FrameShows());
    DisposeHandle(picture);
}


// A subscriber is deleted as a placed picture is: its slot is freed with its picture.
TEST_F(EditionTest, DeletingASubscriberFreesItsSlotAndItsPicture)
{
    ElementTableHandle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t i = MakeNewElement(w.window, table, kDrawingTypeSubscriber, ProcedureID(&SubscriberClass));
    ASSERT_GE(i, 0);
    const Rect frame = {0, 0, 10, 10};
    PicHandle picture = OpenPicture(&frame);
    PaintRect(&frame);
    ClosePicture();
    ElementAt(table, i)->data = picture;
    ElementMsgRec m{};
    m.window = w.window;
    m.table = table;
    m.index = i;
    m.element = ElementAt(table, i);
    m.classProc = m.element->classProc;
    EXPECT_EQ(SubscriberClass(kMsgDelete, w.window, &m), 1);
    EXPECT_EQ(CountTable(table, 0), 0);
    EXPECT_FALSE(IsValidHdl(picture)) << "the picture went with it";
    DisposeHandle(table);
}

}  // namespace
