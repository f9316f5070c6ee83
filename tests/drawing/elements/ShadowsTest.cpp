// ShadowsTest.cpp - drop shadows, outline echoes and text shadows: the copies handed to the draw procedure,
// and what the rectangle and line classes paint with them on both drawing paths, including the soft shadow
// of the Quartz path at a small zoom.
#include "drawing/elements/Shadows.h"

#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/Rotation.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/LargeRects.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;
constexpr uint8_t kWhite = 0, kBlack = 1, kBlue = 5;

using test_support::R;

// The copies a draw procedure received, in order.
std::vector<ElementRec> gDrawn;
int16_t Record(DocWindow, ElementRec* e)
{
    gDrawn.push_back(*e);
    return 1;
}

ElementRec MakeElement(int16_t type)
{
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec e = *reinterpret_cast<ElementRec*>(storage);
    e.type = type;
    SetLRect(&e.defRect, 10 * kPt, 20 * kPt, 30 * kPt, 40 * kPt);
    e.bounds = e.defRect;
    e.origin = LargePointRec{10 * kPt, 20 * kPt};
    GraphicElement& g = e.attr.graphic;
    g.fillPattern = 3;
    g.linePattern = 3;
    g.fillColor = 11;
    g.fillBackColor = 12;
    g.lineColor = 13;
    g.lineBackColor = 14;
    g.penWidth = 512;
    g.blendKind = 7;
    g.shadowColor = 21;
    g.shadowBackColor = 22;
    g.shadowPattern = 9;
    g.shadowH = 5;
    g.shadowV = -3;
    g.shadowKind = kShadowDrop;
    return e;
}

struct Colours {
    uint8_t fillPattern, linePattern, fill, fillBack, line, lineBack;
};
Colours ColoursOf(const ElementRec& e)
{
    const GraphicElement g = e.attr.graphic;
    return {g.fillPattern, g.linePattern, g.fillColor, g.fillBackColor, g.lineColor, g.lineBackColor};
}
void ExpectColours(const ElementRec& e, Colours want)
{
    const Colours got = ColoursOf(e);
    EXPECT_EQ(got.fillPattern, want.fillPattern);
    EXPECT_EQ(got.linePattern, want.linePattern);
    EXPECT_EQ(got.fill, want.fill);
    EXPECT_EQ(got.fillBack, want.fillBack);
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.lineBack, want.lineBack);
}

TEST(ShadowCopies, ShapeShadowsTakeTheShadowColoursAndMoveByTheOffsets)
{
    // A shadow offset of (5, -3) points moves the copy 1280 units right and 768 up; the element is untouched.
    struct Case {
        const char* name;
        uint8_t fillPattern, linePattern, kind;
        Colours want;
    };
    const Case cases[] = {
        {"filled: a block without a line", 3, 3, kShadowDrop, {9, 1, 21, 22, 13, 14}},
        {"hollow: the outline", 1, 3, kShadowDrop, {1, 9, 21, 22, 21, 22}},
        {"hollow without a line: nothing painted", 1, 1, kShadowDrop, {1, 1, 11, 12, 13, 14}},
        {"soft, drawn as a copy: a plain block in colour 4", 1, 3, kShadowSoft, {3, 1, 4, 4, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementRec e = MakeElement(kDrawingTypeRect);
        e.attr.graphic.fillPattern = c.fillPattern;
        e.attr.graphic.linePattern = c.linePattern;
        e.attr.graphic.shadowKind = c.kind;
        const ElementRec before = e;
        gDrawn.clear();
        ShadowCall(0, &e, Record, 1);
        ASSERT_EQ(gDrawn.size(), 1u);
        const ElementRec& copy = gDrawn[0];
        ExpectColours(copy, c.want);
        EXPECT_EQ(copy.attr.graphic.blendKind, 0);
        EXPECT_EQ(copy.attr.graphic.shadowKind, kShadowInCopy);
        EXPECT_EQ(R(copy.defRect), R(LargeRectRec{7 * kPt, 25 * kPt, 27 * kPt, 45 * kPt}));
        EXPECT_EQ(R(copy.bounds), R(copy.defRect));
        EXPECT_EQ(+copy.origin.v, 7 * kPt);
        EXPECT_EQ(+copy.origin.h, 25 * kPt);
        EXPECT_EQ(std::memcmp(&e, &before, sizeof e), 0);
    }

    // An arc's defining rectangle does not carry its geometry: only its bounds and anchor (the centre) move.
    ElementRec arc = MakeElement(kDrawingTypeArc);
    gDrawn.clear();
    ShadowCall(0, &arc, Record, 1);
    ASSERT_EQ(gDrawn.size(), 1u);
    EXPECT_EQ(R(gDrawn[0].defRect), R(arc.defRect));
    EXPECT_EQ(+gDrawn[0].bounds.left, 25 * kPt);
    EXPECT_EQ(+gDrawn[0].origin.v, 7 * kPt);
}

TEST(ShadowCopies, LineShadowsAndEchoesNeedALine)
{
    ElementRec e = MakeElement(kDrawingTypeLine);
    gDrawn.clear();
    LShadowCall(0, &e, Record, 1);
    ASSERT_EQ(gDrawn.size(), 1u);
    // Arrow heads are filled with the fill colours: they follow the shadow too.
    ExpectColours(gDrawn[0], {9, 9, 21, 22, 21, 22});
    EXPECT_EQ(gDrawn[0].attr.graphic.shadowKind, kShadowNone);
    EXPECT_EQ(gDrawn[0].attr.graphic.blendKind, 0);
    EXPECT_EQ(+gDrawn[0].defRect.right, 45 * kPt);
    EXPECT_EQ(+gDrawn[0].defRect.top, 7 * kPt);

    e.attr.graphic.shadowKind = kShadowSoft;
    gDrawn.clear();
    LShadowCall(0, &e, Record, 1);
    ASSERT_EQ(gDrawn.size(), 1u);
    ExpectColours(gDrawn[0], {3, 3, 4, 4, 4, 4});

    // The echo: unfilled, the shadow's line pattern and colours, a third of the pen, not moved.
    struct Echo {
        int16_t pen, want;
    };
    for (Echo c : {Echo{512, 170}, Echo{2, 0}, Echo{3, 1}, Echo{-512, -170}}) {
        e.attr.graphic.shadowKind = kShadowEcho;
        e.attr.graphic.penWidth = c.pen;
        gDrawn.clear();
        LFillCall(0, &e, Record, 1);
        ASSERT_EQ(gDrawn.size(), 1u);
        EXPECT_EQ(+gDrawn[0].attr.graphic.penWidth, c.want) << c.pen;
        ExpectColours(gDrawn[0], {1, 9, 11, 12, 21, 22});
        EXPECT_EQ(gDrawn[0].attr.graphic.shadowKind, kShadowNone);
        EXPECT_EQ(R(gDrawn[0].defRect), R(e.defRect));
    }

    // Without a line (line pattern 1) neither a shadow nor an echo is drawn.
    e.attr.graphic.linePattern = 1;
    gDrawn.clear();
    LShadowCall(0, &e, Record, 1);
    LFillCall(0, &e, Record, 1);
    EXPECT_TRUE(gDrawn.empty());
}

TEST(ShadowCopies, TextShadowsTakeTheTextShadowColourAndOffsets)
{
    ElementRec e = MakeElement(kDrawingTypeLabel);
    e.attr.text = TextElement{};
    e.attr.text.color = 7;
    e.attr.text.dropShadow[kTextShadowColor] = 3;
    e.attr.text.dropShadow[kTextShadowH] = uint8_t(int8_t(-3));
    e.attr.text.dropShadow[kTextShadowV] = 2;
    e.attr.text.dropShadow[kTextShadowKind] = kShadowDrop;
    gDrawn.clear();
    TextShadowCall(0, &e, Record, 1);
    ASSERT_EQ(gDrawn.size(), 1u);
    const TextElement t = gDrawn[0].attr.text;
    EXPECT_EQ(t.color, 3);
    EXPECT_EQ(t.dropShadow[kTextShadowKind], kShadowNone);
    EXPECT_EQ(R(gDrawn[0].bounds), R(LargeRectRec{12 * kPt, 17 * kPt, 32 * kPt, 37 * kPt}));
    EXPECT_EQ(+gDrawn[0].origin.h, 17 * kPt);
    EXPECT_EQ(e.attr.text.color, 7);
}

// Drawing through the classes into a window: pixel (h, v) at 1:1 is the point square at (h, v).
class ShadowDrawing : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& element = *reinterpret_cast<ElementRec*>(storage);
    uint8_t quartzWas = 1;

    void SetUp() override
    {
        book.UseGreyColors();
        book.BuildColorTable();   // the QuickDraw path paints through the document's colour table
        ASSERT_TRUE(test_support::LoadPatterns());
        quartzWas = GetQuartzAvailable();
        SetPort(GetWindowPort(window.window));
    }
    void TearDown() override { SetQuartzAvailable(quartzWas); }

    void Make(int16_t type, ClassProc cls, int t, int l, int b, int r)
    {
        element = MakeElement(type);
        element.classProc = ProcedureID(cls);
        element.rotation = kRotationNone;
        SetLRect(&element.defRect, t * kPt, l * kPt, b * kPt, r * kPt);
        element.bounds = element.defRect;
        GraphicElement& g = element.attr.graphic;
        g.blendKind = 0;
        g.fillColor = g.lineColor = kBlue;
        g.fillBackColor = g.lineBackColor = kWhite;
        g.shadowColor = kBlack;
        g.shadowBackColor = kWhite;
        g.shadowPattern = 3;
        g.shadowH = g.shadowV = 5;
    }
    void Draw(ClassProc cls)
    {
        Rect all{0, 0, 400, 400};
        RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&white);
        PaintRect(&all);
        ForeColor(blackColor);
        EXPECT_EQ(cls(kMsgDraw, window.window, &element), 1);
    }
    // 'w' white, 'k' black, 'b' blue, '?' anything else.
    char At(int h, int v)
    {
        RGBColor c{};
        GetCPixel(int16_t(h), int16_t(v), &c);
        auto near = [](uint16_t x, uint16_t want) { return (x > want ? x - want : want - x) < 0x1000; };
        if (near(c.red, 0xFFFF) && near(c.green, 0xFFFF) && near(c.blue, 0xFFFF))
            return 'w';
        if (near(c.red, 0) && near(c.green, 0) && near(c.blue, 0))
            return 'k';
        if (near(c.red, 0) && near(c.green, 0) && near(c.blue, 0xFFFF))
            return 'b';
        return '?';
    }
};

TEST_F(ShadowDrawing, DropShadowsLieUnderTheShapeAndAreDrawnOnce)
{
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        SCOPED_TRACE(::testing::Message() << "quartz " << int(quartz));
        // A filled rectangle over (40, 40)-(100, 100) with its shadow 5 points down and right.
        Make(kDrawingTypeRect, RectClass, 40, 40, 100, 100);
        element.attr.graphic.linePattern = 1;
        Draw(RectClass);
        EXPECT_EQ(At(97, 97), 'b') << "the shape above its shadow";
        EXPECT_EQ(At(102, 102), 'k') << "the shadow past the corner";
        EXPECT_EQ(At(42, 102), 'w') << "nothing left of the shadow";
        EXPECT_EQ(At(107, 107), 'w') << "no second shadow through the copy";

        // A hollow framed rectangle: its shadow is an outline, the inside of the shadow stays empty.
        element.attr.graphic.fillPattern = 1;
        element.attr.graphic.linePattern = 3;
        element.attr.graphic.penWidth = 2 * kPt;
        Draw(RectClass);
        EXPECT_EQ(At(105, 70), 'k') << "the shadow's right side";
        EXPECT_EQ(At(70, 105), 'k') << "the shadow's bottom side";
        EXPECT_EQ(At(70, 70), 'w') << "hollow inside";

        // A negative offset moves the shadow up and left.
        element.attr.graphic.shadowH = element.attr.graphic.shadowV = -3;
        Draw(RectClass);
        EXPECT_EQ(At(37, 70), 'k');
        EXPECT_EQ(At(70, 37), 'k');

        // A line's shadow runs beside it; an invisible line has none.
        Make(kDrawingTypeLine, LineClass, 60, 40, 60, 200);
        element.attr.graphic.penWidth = 2 * kPt;
        Draw(LineClass);
        EXPECT_EQ(At(100, 60), 'b');
        EXPECT_EQ(At(100, 65), 'k');
        element.attr.graphic.linePattern = 1;
        Draw(LineClass);
        EXPECT_EQ(At(100, 65), 'w');
    }
}

TEST_F(ShadowDrawing, EchoesRunAlongTheMiddleOfTheOutlineAndVanishUnderThreeUnits)
{
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        SCOPED_TRACE(::testing::Message() << "quartz " << int(quartz));
        struct Case {
            int16_t type;
            ClassProc cls;
            int b, r;
        };
        // A 12-point frame has a 4-point echo on its middle; the frame's own colour shows on either side.
        for (Case c : {Case{kDrawingTypeRect, RectClass, 160, 200}, Case{kDrawingTypeLine, LineArrowClass, 40, 200},
                       Case{kDrawingTypeOval, OvalClass, 160, 200}}) {
            Make(c.type, c.cls, 40, 40, c.b, c.r);
            GraphicElement& g = element.attr.graphic;
            g.fillPattern = 1;
            g.penWidth = 12 * kPt;
            g.shadowKind = kShadowEcho;
            Draw(c.cls);
            EXPECT_EQ(At(120, 40), 'k') << c.type;
            EXPECT_EQ(At(120, 36), 'b') << c.type;
            EXPECT_EQ(At(120, 44), 'b') << c.type;

            // A pen of 2 units gives an echo of width 0: nothing in black along the (white) frame.
            g.lineColor = kWhite;
            g.penWidth = 2;
            Draw(c.cls);
            for (int h = 60; h < 180; h += 7)
                EXPECT_NE(At(h, 40), 'k') << c.type << " at " << h;
        }
    }
}

TEST_F(ShadowDrawing, SoftShadowsKeepAWholePixelAtSmallZoomsAndAreCopiesOnQuickDraw)
{
    // Offset 1 point, no blur (pattern byte 100), zoom 1:2: half a pixel would blur the shadow's edge into
    // a faint half pixel; it stays one whole pixel of one-third black right of and below the shape.
    Make(kDrawingTypeRect, RectClass, 40, 40, 100, 100);
    GraphicElement& g = element.attr.graphic;
    g.fillColor = kBlack;
    g.linePattern = 1;
    g.shadowKind = kShadowSoft;
    g.shadowPattern = 100;
    g.shadowH = g.shadowV = 1;
    for (auto [h, v] : {std::array<int, 2>{50, 35}, std::array<int, 2>{35, 50}}) {
        window.State().scaleNum = 1;
        window.State().scaleDen = 2;
        SetQuartzAvailable(1);
        Draw(RectClass);
        RGBColor c{};
        GetCPixel(int16_t(h), int16_t(v), &c);
        EXPECT_NEAR(c.red, 0xAAAA, 0x1000) << h << "," << v;
        EXPECT_EQ(At(h + (h == 50 ? 1 : 0), v + (v == 50 ? 1 : 0)), 'w');
    }

    // The QuickDraw path draws it as a drop shadow in colour 4 at 1:1.
    window.State().scale = 0x00010001;
    SetQuartzAvailable(0);
    Draw(RectClass);
    EXPECT_EQ(At(70, 70), 'k');
    EXPECT_NE(At(100, 70), 'w');
    EXPECT_EQ(At(100, 38), 'w');
}

}  // namespace
