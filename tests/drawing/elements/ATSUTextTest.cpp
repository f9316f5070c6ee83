// ATSUTextTest.cpp - the label text procedures: defaults of unset values, line controls read from the
// layout, the port's style, flush factors, rotated measurement, copying part of a layout, and drawing in a
// box checked by the pixels it leaves.
#include "drawing/elements/labels/ATSUText.h"

#include "toolbox/intl/ScriptManager.h"
#include "toolbox/quickdraw/FixMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Checks the label text procedures by setting values on real styles and layouts and reading them
// back, and by looking at the pixels that drawing leaves. Layout supplies the text, style and
// layout object for a string, and TestPort supplies an offscreen world that is the current port
// while it lives. Drawing goes to the current port, so a TestPort has to be built before the call
// whose ink it inspects. Sizes, widths and angles are passed as Fixed, which is why whole numbers
// go through Long2Fix.
std::u16string U(const char* ascii) { return std::u16string(ascii, ascii + std::strlen(ascii)); }
// The pointer reaches into the string's own storage, so the string must stay alive and unchanged
// while the pointer is in use.
const UniChar* P(const std::u16string& s) { return reinterpret_cast<const UniChar*>(s.data()); }

// Ports may nest: each one remembers the port and device that were current when it was built and
// puts them back. Locals are destroyed in reverse order, so the outermost port restores the
// original state last.
struct TestPort {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    int16_t width, height;
    // SetGWorld comes before the erase and the font calls because those act on the current port.
    // Rect lists top, left, bottom, right, hence h before w.
    TestPort(int16_t w, int16_t h) : width(w), height(h)
    {
        GetGWorld(&savedPort, &savedDevice);
        Rect r{0, 0, h, w};
        EXPECT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
        EraseRect(&r);
        TextFont(kFontFamilyHelvetica);
        TextSize(12);
    }
    // The saved port is made current first, so the world being disposed of is no longer the one
    // drawn into.
    ~TestPort()
    {
        SetGWorld(savedPort, savedDevice);
        if (world)
            DisposeGWorld(world);
    }
    // Components run to 65535 and 257 scales an 8-bit level to that range, so the limit is a sum
    // of 123360, an average level of 160 out of 255. White sums to 196605 and isn't dark; faint
    // antialiased edges don't count either.
    bool Dark(int x, int y)
    {
        RGBColor c;
        GetCPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), &c);
        return c.red + c.green + c.blue < 3 * 160 * 257;
    }
    // The bounds start inside out so that the first dark pixel sets all four sides. Bottom and
    // right lie one past the ink: a single pixel at x 5, y 7 gives top 7, left 5, bottom 8, right
    // 6. A bottom still at -1 means no pixel was found.
    Rect Ink()   // the dark pixels' bounds (all zero when none)
    {
        Rect r{32767, 32767, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Dark(x, y)) {
                    r.top = std::min<int16_t>(r.top, y);
                    r.left = std::min<int16_t>(r.left, x);
                    r.bottom = std::max<int16_t>(r.bottom, y + 1);
                    r.right = std::max<int16_t>(r.right, x + 1);
                }
        return r.bottom < 0 ? Rect{0, 0, 0, 0} : r;
    }
    // A run is counted only on the row where ink begins. Rows blank, ink, ink, blank, ink give 2;
    // lines of text with no blank row between them would count as one.
    int InkRuns()   // separate bands of rows with ink: the lines drawn
    {
        int runs = 0;
        bool inRun = false;
        for (int y = 0; y < height; ++y) {
            bool any = false;
            for (int x = 0; x < width && !any; ++x)
                any = Dark(x, y);
            runs += any && !inRun;
            inRun = any;
        }
        return runs;
    }
};

// The caller owns the style and must dispose of it. Attributes are handed over as parallel arrays
// of tags, sizes and pointers, so the three must keep the same order.
ATSUStyle NewStyle(int16_t size = 12)
{
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    FMFont font = 0;
    EXPECT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, 0, &font, nullptr), noErr);
    Fixed points = Long2Fix(size);
    ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
    ByteCount sizes[] = {sizeof font, sizeof points};
    ATSUAttributeValuePtr values[] = {&font, &points};
    EXPECT_EQ(ATSUSetAttributes(style, 2, tags, sizes, values), noErr);
    return style;
}

// The layout refers to the characters held in text rather than to a copy, so text has to live as
// long as the layout. The destructor body runs before the members are destroyed, which keeps that
// order.
struct Layout {
    std::u16string text;
    ATSUStyle style = NewStyle();
    ATSUTextLayout layout = nullptr;
    // Initializing style here replaces its default initializer, so only one style is created. It
    // is built before the body runs, where the layout call needs it.
    explicit Layout(const char* ascii, int16_t size = 12) : text(U(ascii)), style(NewStyle(size))
    {
        // One run reaching to the end of the text gives the whole string the same style.
        UniCharCount run = kATSUToTextEnd;
        EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(P(text), 0, text.size(), text.size(), 1, &run, &style, &layout),
                  noErr);
    }
    ~Layout() { ATSUDisposeTextLayout(layout); ATSUDisposeStyle(style); }
};

// ATSUGetAttribute reports an unset attribute as kATSUNotSetErr, while atsuGetOneAttribute is
// expected to deliver the default with noErr. Both are called on the same fresh style to show the
// difference.
TEST(ATSUText, UnsetValuesReadTheirDefaultsWithStatusZero)
{
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    struct Case { ATSUAttributeTag tag; ByteCount size; int64_t expected; };   // -1: positive
    const Case attributes[] = {
        {kATSUQDBoldfaceTag, 1, 0}, {kATSUSizeTag, 4, Long2Fix(12)}, {kATSUCrossStreamShiftTag, 4, 0},
        {kATSUHangingInhibitFactorTag, 4, 0}, {kATSUBaselineClassTag, 4, 0}, {kATSUNoCaretAngleTag, 1, 0},
        {kATSUAscentTag, 4, -1}, {kATSUDescentTag, 4, -1},
    };
    for (const Case& c : attributes) {
        SCOPED_TRACE(c.tag);
        int32_t value = 0x5A5A5A5A;
        EXPECT_EQ(ATSUGetAttribute(style, c.tag, c.size, &value, nullptr), kATSUNotSetErr);
        // A one-byte attribute fills only part of the four-byte value, so the rest must be zero
        // for the comparison below to hold.
        value = 0;
        EXPECT_EQ(atsuGetOneAttribute(style, c.tag, c.size, &value), noErr);
        if (c.expected < 0)
            EXPECT_GT(value, 0);
        else
            EXPECT_EQ(value, c.expected);
    }
    EXPECT_EQ(GetATSUFontAscent(style) + GetATSUFontDescent(style) > Long2Fix(10), true);
    EXPECT_EQ(GetATSUShift(style), 0);
    EXPECT_EQ(atsuSetFixedAttribute(style, Long2Fix(3), kATSUCrossStreamShiftTag), noErr);
    EXPECT_EQ(GetATSUShift(style), Long2Fix(3));
    EXPECT_EQ(atsuSetFixedAttribute(style, Long2Fix(9), kATSUAscentTag), noErr);
    EXPECT_EQ(GetATSUFontAscent(style), Long2Fix(9));
    // Other failures pass through unchanged; the read-with-zero getters answer 0.
    int32_t value = 0;
    // The first call fails on an unknown tag, the second on the value 2 for a known tag; the two
    // errors must stay distinct.
    EXPECT_EQ(atsuGetOneAttribute(style, 9999, 4, &value), kATSUInvalidAttributeTagErr);
    EXPECT_EQ(atsuSetShortAttribute(style, 2, kATSUVerticalCharacterTag), kATSUInvalidAttributeValueErr);
    EXPECT_EQ(GetATSUFontLeading(nullptr), 0);
    ATSUDisposeStyle(style);

    Layout l("abc");
    for (ATSUAttributeTag tag : {kATSULineWidthTag, kATSULineRotationTag, kATSULineJustificationFactorTag,
                                 kATSULineFlushFactorTag, kATSULineLayoutOptionsTag, kATSULineTruncationTag}) {
        SCOPED_TRACE(tag);
        // A nonzero pattern goes in first, so reading 0 afterwards proves that the default was
        // written.
        int32_t control = 0x5A5A5A5A;
        EXPECT_EQ(atsuGetOneLayoutControl(l.layout, tag, 4, &control), noErr);
        EXPECT_EQ(control, 0);
    }
    // The context is pointer-sized and so can't join the four-byte loop above. It starts as a
    // non-null address for the same reason as the pattern there.
    void* context = &value;
    EXPECT_EQ(atsuGetOneLayoutControl(l.layout, kATSUCGContextTag, sizeof context, &context), noErr);
    EXPECT_EQ(context, nullptr);
}

TEST(ATSUText, LineControlsMissingOnALineAreReadFromTheLayout)
{
    Layout l("first line second line");
    ASSERT_EQ(atsuSetFixedLayoutControl(l.layout, Long2Fix(100), kATSULineWidthTag), noErr);
    ASSERT_EQ(atsuSetFixedLineControl(l.layout, 11, Long2Fix(40), kATSULineWidthTag), noErr);
    ASSERT_EQ(atsuSetLayoutLineSpan(l.layout, Long2Fix(9), Long2Fix(3)), noErr);
    ASSERT_EQ(atsuSetLineSpan(l.layout, 11, Long2Fix(14), Long2Fix(4)), noErr);
    struct Case { UniCharArrayOffset line; Fixed width, ascent, descent; };
    for (const Case& c : {Case{0, Long2Fix(100), Long2Fix(9), Long2Fix(3)},
                          Case{11, Long2Fix(40), Long2Fix(14), Long2Fix(4)}}) {
        SCOPED_TRACE(c.line);
        Fixed width = 0, ascent = 0, descent = 0;
        EXPECT_EQ(atsuGetOneLineControl(l.layout, c.line, kATSULineWidthTag, 4, &width), noErr);
        EXPECT_EQ(atsuGetLineSpan(l.layout, c.line, &ascent, &descent), noErr);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(ascent, c.ascent);
        EXPECT_EQ(descent, c.descent);
    }
    Fixed ascent = 0, descent = 0;
    EXPECT_EQ(atsuGetLayoutLineSpan(l.layout, &ascent, &descent), noErr);
    EXPECT_EQ(descent, Long2Fix(3));
    // The rotation belongs to the layout alone.
    EXPECT_EQ(atsuSetFixedLineControl(l.layout, 11, Long2Fix(45), kATSULineRotationTag), kATSUInvalidAttributeTagErr);
}

// A flush factor of 0 is the left edge, fract1 the right edge and half of it the centre. Alignment
// 0 follows the system direction, giving 0 for direction 0 and fract1 for -1; the unknown value 5
// follows it too. The explicit values -2 and 1 give the same factor in both directions.
TEST(ATSUText, FlushFactorsFromTextEditAlignments)
{
    struct Case { int16_t alignment, direction; Fract expected; };
    const Case cases[] = {
        {-2, 0, 0}, {1, 0, fract1 / 2}, {-1, 0, fract1}, {0, 0, 0},
        {0, -1, fract1}, {5, -1, fract1}, {-2, -1, 0}, {1, -1, fract1 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << " / " << c.direction);
        SetSysDirection(c.direction);
        EXPECT_EQ(atsuFlushFactorFromTEAlignment(c.alignment), c.expected);
    }
    // The direction is global state, so it is set back for the tests that run later. The checks in
    // the loop are EXPECTs, which don't leave the function early.
    SetSysDirection(0);
}

TEST(ATSUText, StyleFromAPortLeavesOutTheFacesOwnBitsOutlineAndShadow)
{
    TestPort port(20, 20);
    TextFace(bold | underline | outline | shadow);
    TextSize(0);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    GrafPtr before = nullptr;
    GetPort(&before);

    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    // With a null port the style is taken from the current one, here the TestPort set up above,
    // and that port must still be current afterwards.
    ASSERT_EQ(atsuSetStyleFromGrafPtr(style, nullptr, true), noErr);
    GrafPtr after = nullptr;
    GetPort(&after);
    EXPECT_EQ(after, before);

    FMFont boldFace = 0;
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(kFontFamilyHelvetica, bold, &boldFace, nullptr), noErr);
    ATSUFontID font = 0;
    Fixed size = 0;
    // Both flags start opposite to the expected result, so a getter that wrote nothing would fail
    // the checks.
    Boolean isBold = 1, isUnderline = 0;
    uint16_t rgb[3] = {};
    EXPECT_EQ(atsuGetOneAttribute(style, kATSUFontTag, sizeof font, &font), noErr);
    EXPECT_EQ(atsuGetOneAttribute(style, kATSUSizeTag, sizeof size, &size), noErr);
    EXPECT_EQ(atsuGetOneAttribute(style, kATSUQDBoldfaceTag, 1, &isBold), noErr);
    EXPECT_EQ(atsuGetOneAttribute(style, kATSUQDUnderlineTag, 1, &isUnderline), noErr);
    EXPECT_EQ(atsuGetOneAttribute(style, kATSUColorTag, sizeof rgb, rgb), noErr);
    EXPECT_EQ(font, boldFace);
    EXPECT_EQ(isBold, 0);   // the bold face is bold by itself
    EXPECT_EQ(isUnderline, 1);
    EXPECT_EQ(size, Long2Fix(12));   // the script's preferred size
    EXPECT_EQ(rgb[0], 0xFFFF);
    ATSUDisposeStyle(style);
}

// At multiples of 90 degrees the corners must match the rectangle ATSUMeasureTextImage gives for
// the turned text. At 45 degrees the expected corner is worked out from the upright rectangle
// instead.
TEST(ATSUText, RotatedImagesTurnAboutTheMeasuringPointAndKeepTheRotation)
{
    Layout l("Rotated", 20);
    const Fixed x = Long2Fix(50), y = Long2Fix(60);
    for (int degrees : {90, -90, 180, -180, 0}) {
        SCOPED_TRACE(degrees);
        ASSERT_EQ(atsuSetFixedLayoutControl(l.layout, Long2Fix(degrees), kATSULineRotationTag), noErr);
        Rect r{};
        ASSERT_EQ(ATSUMeasureTextImage(l.layout, 0, kATSUToTextEnd, x, y, &r), noErr);
        FixedPoint ul{}, ur{}, lr{}, ll{};
        ASSERT_EQ(atsuMeasureRotatedTextImage(l.layout, 0, kATSUToTextEnd, x, y, &ul, &ur, &lr, &ll), noErr);
        EXPECT_EQ(ul.x, Long2Fix(r.left));
        EXPECT_EQ(ul.y, Long2Fix(r.top));
        EXPECT_EQ(lr.x, Long2Fix(r.right));
        EXPECT_EQ(lr.y, Long2Fix(r.bottom));
        EXPECT_EQ(ll.x, Long2Fix(r.left));
        EXPECT_EQ(ur.y, Long2Fix(r.top));
    }
    // A quarter turn measured by the layer itself stands the text up.
    Rect upright{}, turned{};
    atsuSetFixedLayoutControl(l.layout, 0, kATSULineRotationTag);
    ATSUMeasureTextImage(l.layout, 0, kATSUToTextEnd, x, y, &upright);
    atsuSetFixedLayoutControl(l.layout, Long2Fix(90), kATSULineRotationTag);
    ATSUMeasureTextImage(l.layout, 0, kATSUToTextEnd, x, y, &turned);
    // The turned height should equal the upright width; 2 pixels are allowed for rounding and
    // glyph edges.
    EXPECT_NEAR(turned.bottom - turned.top, upright.right - upright.left, 2);
    EXPECT_LE(turned.bottom, 61);   // counter-clockwise: the text runs up from the point

    ASSERT_EQ(atsuSetFixedLayoutControl(l.layout, Long2Fix(45), kATSULineRotationTag), noErr);
    FixedPoint ul{}, ur{}, lr{}, ll{};
    ASSERT_EQ(atsuMeasureRotatedTextImage(l.layout, 0, kATSUToTextEnd, x, y, &ul, &ur, &lr, &ll), noErr);
    // Measuring must leave the layout's rotation as it was set, even if it is changed on the way.
    Fixed rotation = 0;
    EXPECT_EQ(atsuGetOneLayoutControl(l.layout, kATSULineRotationTag, 4, &rotation), noErr);
    EXPECT_EQ(rotation, Long2Fix(45));
    // FracCos and FracSin take radians, so the degrees are scaled first: 45 * 1144 = 51480 as a
    // Fixed, about 0.7855. The corner is compared exactly below, so a differently rounded factor
    // could fail the test.
    Fixed c = Frac2Fix(FracCos(FixMul(Long2Fix(45), 1144))), s = Frac2Fix(FracSin(FixMul(Long2Fix(45), 1144)));
    FixedPoint expected{};
    // The corner is passed as an offset from the measuring point, turned, and then moved back by x
    // and y. upright was measured at that same point, which makes the subtraction valid.
    RotateAndTranslate(Long2Fix(upright.right) - x, Long2Fix(upright.top) - y, c, s, x, y, &expected);
    EXPECT_EQ(ur.x, expected.x);
    EXPECT_EQ(ur.y, expected.y);
    EXPECT_LT(ur.y, ul.y);   // the far end of the top edge rises

    FixedPoint p{};
    // Cosine 0 and sine 1 are a quarter turn: (10, 0) becomes (0, -10), and adding (1, 2) gives
    // (1, -8). Y grows downwards, so this is counter-clockwise on screen.
    RotateAndTranslate(Long2Fix(10), 0, 0, fixed1, Long2Fix(1), Long2Fix(2), &p);
    EXPECT_EQ(p.x, Long2Fix(1));
    EXPECT_EQ(p.y, Long2Fix(-8));
}

// The 16 characters fall into lines at 0, 6 and 11, and the 30-point run covers offsets 8 to 15. A
// clone keeps the offsets of the original text, so a range from 6 is still addressed from 6 and
// not from 0.
TEST(ATSUText, ClonesWholeLayoutsAndRangesWithTheirRunsBreaksAndControls)
{
    Layout l("alpha beta gamma");
    ATSUStyle big = NewStyle(30);
    ASSERT_EQ(ATSUSetRunStyle(l.layout, big, 8, 8), noErr);
    ASSERT_EQ(ATSUSetSoftLineBreak(l.layout, 6), noErr);
    ASSERT_EQ(ATSUSetSoftLineBreak(l.layout, 11), noErr);
    ASSERT_EQ(atsuSetFixedLayoutControl(l.layout, Long2Fix(77), kATSULineWidthTag), noErr);
    ASSERT_EQ(atsuSetLineOptions(l.layout, 6, 5), noErr);

    struct Case { UniCharArrayOffset start; UniCharCount length; Boolean whole;
                  UniCharArrayOffset from; UniCharCount count; ItemCount breaks; };
    // A break counts only inside the range: 2 to 8 contains the one at 6, while the line from 6 to
    // 10 merely starts there and has none. From 12, a length of 1000 is cut to 16 - 12 = 4.
    const Case cases[] = {
        {kATSUFromTextBeginning, kATSUToTextEnd, false, 0, 16, 2},
        {7, 2, true, 6, 5, 0},      // grows to the line "beta "
        {2, 7, false, 2, 7, 1},     // the break at 6 comes along
        {12, 1000, false, 12, 4, 0},   // cut to the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ATSUTextLayout clone = reinterpret_cast<ATSUTextLayout>(&l);   // must be replaced
        ASSERT_EQ(atsuCloneTextLayout(l.layout, c.start, c.length, c.whole, &clone), noErr);
        UniCharArrayOffset offset = 99;
        UniCharCount length = 99;
        ASSERT_EQ(ATSUGetTextLocation(clone, nullptr, nullptr, &offset, &length, nullptr), noErr);
        EXPECT_EQ(offset, c.from);
        EXPECT_EQ(length, c.count);
        ItemCount breaks = 99;
        EXPECT_EQ(ATSUGetSoftLineBreaks(clone, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &breaks), noErr);
        EXPECT_EQ(breaks, c.breaks);
        Fixed width = 0;
        EXPECT_EQ(atsuGetOneLayoutControl(clone, kATSULineWidthTag, 4, &width), noErr);
        EXPECT_EQ(width, Long2Fix(77));
        // Text from 8 on keeps the large style.
        ATSUStyle style = nullptr;
        Fixed size = 0;
        ASSERT_EQ(ATSUGetRunStyle(clone, c.from + c.count - 1, &style, nullptr, nullptr), noErr);
        ATSUGetAttribute(style, kATSUSizeTag, 4, &size, nullptr);
        EXPECT_EQ(size, Long2Fix(c.from + c.count - 1 >= 8 ? 30 : 12));
        // The options were set on the line at 6, so they are looked up only in clones that contain
        // that offset; the range from 12 doesn't.
        if (c.from <= 6 && c.from + c.count > 6) {
            uint32_t options = 0;
            EXPECT_EQ(atsuGetOneLineControl(clone, 6, kATSULineLayoutOptionsTag, 4, &options), noErr);
            EXPECT_EQ(options, 5u);
        }
        ATSUDisposeTextLayout(clone);
    }
    ATSUDisposeStyle(big);
}

// An angle that isn't drawn still returns noErr, so only the pixels tell the cases apart. Of the
// quarter turns, -90 draws and 90 leaves the port blank.
TEST(ATSUText, BoxesDrawUprightOrQuarterTurnedAndNothingAtOtherAngles)
{
    struct Case { int degrees; bool draws; bool tall; };
    for (const Case& c : {Case{0, true, false}, Case{-90, true, true}, Case{45, false, false},
                          Case{90, false, false}}) {
        SCOPED_TRACE(c.degrees);
        // A fresh port for each angle keeps the ink of one case from being measured in the next.
        TestPort port(200, 200);
        Layout l("Boxed words", 14);
        ASSERT_EQ(atsuSetFixedLayoutControl(l.layout, Long2Fix(c.degrees), kATSULineRotationTag), noErr);
        Rect box{20, 20, 180, 180};
        EXPECT_EQ(atsuDrawTextInBox(l.layout, &box, true), noErr);
        Rect ink = port.Ink();
        EXPECT_EQ(ink.bottom > 0, c.draws);
        if (c.draws) {
            EXPECT_EQ(ink.bottom - ink.top > ink.right - ink.left, c.tall);
        }
    }
}

TEST(ATSUText, BoxesWrapAndLeaveOutALinesCarriageReturn)
{
    TestPort port(200, 120);
    Layout l("first\rsecond", 14);
    // The box is 180 wide and 50 high, and the text breaks at its return: two bands of ink, one
    // soft break.
    Rect box{60, 10, 110, 190};
    ASSERT_EQ(atsuDrawTextInBox(l.layout, &box, true), noErr);
    EXPECT_EQ(port.InkRuns(), 2);
    ItemCount breaks = 0;
    ATSUGetSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &breaks);
    EXPECT_EQ(breaks, 1u);
    // The first line alone, drawn without its return, leaves the same ink as "first".
    TestPort alone(200, 120);
    Layout plain("first", 14);
    ASSERT_EQ(atsuDrawTextInBox(plain.layout, &box, true), noErr);
    Rect firstInk = alone.Ink();
    EXPECT_GT(firstInk.right, 0);
    TestPort again(200, 120);
    // Length 5 stops just before the return at offset 5. Only the widths are compared, because
    // this text is placed at its own point and not by the box.
    ASSERT_EQ(ATSUDrawText(l.layout, 0, 5, Long2Fix(10), Long2Fix(50)), noErr);
    Rect cut = again.Ink();
    EXPECT_EQ(cut.right - cut.left, firstInk.right - firstInk.left);
}

// Orientation 0 must give bounds wider than tall and orientation 1 the reverse, with the edges in
// order both times.
TEST(ATSUText, TextBoxesGiveTheirBoundsTopAboveBottom)
{
    TestPort port(300, 300);
    TextSize(14);
    std::u16string text = U("Bounded text");
    Rect box{100, 40, 260, 280};
    struct Case { int16_t orientation; bool tall; };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.orientation);
        Rect out{};
        ASSERT_EQ(atsuTextBox(P(text), text.size(), &box, -2, 0, c.orientation, true, true, &out), noErr);
        EXPECT_LT(out.top, out.bottom);
        EXPECT_LT(out.left, out.right);
        EXPECT_EQ(out.bottom - out.top > out.right - out.left, c.tall);
    }
    Rect out{};
    ASSERT_EQ(atsuTextBox(P(text), text.size(), &box, -2, 0, 0, true, true, &out), noErr);
    // With alignment -2 the text starts at the box's left edge, 40. The box's top, 100, falls
    // between the top and bottom of the bounds.
    EXPECT_EQ(out.left, 40);
    EXPECT_LT(out.top, 100);      // the ascent above the placing point
    EXPECT_GT(out.bottom, 100);   // the descent below it
    EXPECT_GT(port.Ink().right, 0);
}

TEST(ATSUText, DrawingAtThePenMovesItPastTheText)
{
    TestPort port(200, 40);
    std::u16string text = U("xxPen textxx");
    MoveTo(10, 30);
    // Offset 2 and length 8 pick "Pen text" out of the longer string, so the x's on either side
    // must be neither drawn nor measured.
    ASSERT_EQ(atsuDrawText(P(text), 2, 8), noErr);
    Point pen{};
    GetPen(&pen);
    // This layout uses 12-point Helvetica, the same font and size TestPort sets, so its width can
    // stand for the distance the pen should move.
    Layout l("Pen text");
    ATSUTextMeasurement before = 0, after = 0;
    ATSUMeasureText(l.layout, 0, kATSUToTextEnd, &before, &after, nullptr, nullptr);
    EXPECT_NEAR(pen.h, 10 + Fix2X(after - before), 1);
    EXPECT_EQ(pen.v, 30);
    Rect ink = port.Ink();
    EXPECT_NEAR(ink.left, 11, 2);
    // Ink beyond the pen would mean that characters after the chosen range were drawn.
    EXPECT_LE(ink.right, pen.h + 1);
}

}  // namespace
