// SymbolClassTest.cpp - symbol elements: font characters drawn centred on their anchor on both drawing
// paths, transparency, hit tests, handles, attribute changes, the character measured as it is drawn, and
// the square a built-in picture symbol is drawn into; fast-symbol elements drawn, hit, hilited and moved
// through their class.
#include "drawing/elements/SymbolClass.h"

#include "chart/engine/ChartGlobals.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/FastSymbols.h"
#include "framework/ClassMessages.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/toolbox/quartz/PopplerRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t P = kLargeUnitsPerPoint;

// A 12-point symbol "o" of colour 1 (black) in the fixed-advance test font: its box is 6 x 12 points, its
// glyph a filled square of 4 x 6 points from the baseline up.
TextElement Symbol12()
{
    TextElement text = FixedAdvanceText(12);
    text.labelTextId = 'o';
    return text;
}

class SymbolClassTest : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& element = *reinterpret_cast<ElementRec*>(storage);
    uint8_t quartzWas = 1;

    void SetUp() override
    {
        ASSERT_NE(UseFixedAdvanceTestFont(), 0);
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        book.UseGreyColors();
        book.BuildColorTable();
        quartzWas = GetQuartzAvailable();
        resources = OpenApplicationResFile();   // the symbol font's name and the ASCII font list
        ASSERT_GE(resources, 0);
        SetPort(GetWindowPort(window.window));
        Erase();
    }
    void TearDown() override
    {
        SetQuartzAvailable(quartzWas);
        if (resources >= 0)
            CloseResFile(resources);
    }
    int16_t resources = -1;

    void Erase()
    {
        Rect all{0, 0, 300, 400};
        ForeColor(blackColor);
        BackColor(whiteColor);
        EraseRect(&all);
    }
    // A symbol element centred on (v, h) points.
    void Symbol(int v, int h, const TextElement& text = Symbol12())
    {
        std::memset(storage, 0, sizeof storage);
        element.type = kDrawingTypeNSymbol;
        ToolToClass(kDrawingTypeNSymbol, &element.classProc);
        element.flags = kElemFlagText;
        element.attr.text = text;
        element.origin = {v * P, h * P};
        int32_t width = 0, height = 0;
        CalcSymbolSize(&element, &width, &height);
        element.bounds = {element.origin.v - height / 2, element.origin.h - width / 2, element.origin.v + height / 2,
                          element.origin.h + width / 2};
        element.defRect = element.bounds;
    }
    bool Dark(int h, int v)
    {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000;
    }
    bool Hits(ElementRec* e, int hPoints, int vPoints)
    {
        ElementMsgRec m = test_support::ElementMessage(window.window, e);
        m.clickPoint = LargePointRec{vPoints * P, hPoints * P};
        return HitElement(window.window, &m) == 1;
    }
};

TEST_F(SymbolClassTest, CharacterIsDrawnCentredOnItsAnchorOnBothPaths)
{
    // The glyph box of "o" is 6 points wide and 12 high (ascent 9, descent 3): centred on (100, 50) its
    // baseline lies at 103, and the ink square (4.5 x 6 points above the baseline) spans 47.75-52.25
    // across and 97-103 down.
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        Erase();
        Symbol(100, 50);
        EXPECT_EQ(NSymbolClass(kMsgDraw, window.window, &element), 1);
        EXPECT_TRUE(Dark(50, 98));
        EXPECT_TRUE(Dark(48, 97));
        EXPECT_TRUE(Dark(51, 102));
        EXPECT_FALSE(Dark(50, 104)) << "below the baseline";
        EXPECT_FALSE(Dark(50, 95)) << "above the ink";
        EXPECT_FALSE(Dark(46, 98));
        EXPECT_FALSE(Dark(54, 98));
    }
}

TEST_F(SymbolClassTest, CharacterIsPaintedInTheSymbolsColourOnBothPaths)
{
    // Colour 5 of the grey list is pure blue: the glyph's style has no colour of its own, so the ink takes
    // the fill the class set from the symbol record.
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        Erase();
        TextElement text = Symbol12();
        text.color = 5;
        Symbol(100, 50, text);
        ASSERT_EQ(NSymbolClass(kMsgDraw, window.window, &element), 1);
        RGBColor ink;
        GetCPixel(50, 98, &ink);
        EXPECT_LT(ink.red, 0x4000);
        EXPECT_LT(ink.green, 0x4000);
        EXPECT_GT(ink.blue, 0xC000);
    }
}

TEST_F(SymbolClassTest, TransparencyAbove100IsStoredAs100AndDrawsNothing)
{
    struct Case {
        uint8_t transparency, stored;
        bool drawn;
    };
    for (const Case& c : {Case{150, 100, false}, Case{100, 100, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(int(c.transparency));
        Erase();
        TextElement text = Symbol12();
        SetSymbolByte(&text, kSymbolByteTransparency, c.transparency);
        Symbol(100, 50, text);
        NSymbolClass(kMsgDraw, window.window, &element);
        EXPECT_EQ(SymbolByte(element.attr.text, kSymbolByteTransparency), c.stored);
        EXPECT_EQ(Dark(50, 98), c.drawn);
    }
}

TEST_F(SymbolClassTest, HitTestsFillTheBoundsOnBothPaths)
{
    // Bounds 6 x 12 points around (100, 50): 47-53 across, 94-106 down. A click tests the pixel one left
    // of and above it.
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        Symbol(100, 50);
        EXPECT_TRUE(Hits(&element, 50, 100));
        EXPECT_TRUE(Hits(&element, 49, 96)) << "inside the box, above the ink";
        EXPECT_TRUE(Hits(&element, 53, 106));
        EXPECT_FALSE(Hits(&element, 56, 100));
        EXPECT_FALSE(Hits(&element, 50, 109));
    }
}

TEST_F(SymbolClassTest, HandlesSitThreePixelsBesideTheBoxAtItsMiddle)
{
    Symbol(100, 50);
    window.Validate();
    ElementMsgRec m = test_support::ElementMessage(window.window, &element);
    m.unhilite = 1;   // erasing invalidates the 24 x 24 squares the handles are erased in
    EXPECT_EQ(NSymbolClass(kMsgHilite, window.window, &m), 1);
    const Rect r = window.UpdateBounds();
    EXPECT_EQ(+r.left, 47 - 3 - 12);
    EXPECT_EQ(+r.right, 53 + 3 + 12);
    EXPECT_EQ(+r.top, 100 - 12);
    EXPECT_EQ(+r.bottom, 100 + 12);
}

TEST_F(SymbolClassTest, AttributeChangesTakeColourAndTransparencyButNeverTheFont)
{
    Symbol(100, 50);
    AttribChangeRec change{};
    change.target = &element;
    change.text = Symbol12();
    change.text.font = 3;
    change.text.size = 40;
    change.text.color = 7;
    SetSymbolByte(&change.text, kSymbolByteTransparency, 30);
    change.mask = kAttrIsText | kAttrTextBasic | kAttrTextFont | kAttrTextSize | kAttrTextColor | kAttrTextTransparency;
    EXPECT_EQ(NSymbolClass(kMsgSetAttributes, window.window, &change), 1);
    EXPECT_EQ(element.attr.text.font, UseFixedAdvanceTestFont());
    EXPECT_EQ(element.attr.text.size, 12);
    EXPECT_EQ(+element.attr.text.color, 7);
    EXPECT_EQ(SymbolByte(element.attr.text, kSymbolByteTransparency), 30);
}

TEST_F(SymbolClassTest, CharacterSymbolsTakeTextShadowAndColourChangesOnly)
{
    // The older character symbol (a one-character label): no transparency, no graphics.
    Symbol(100, 50);
    element.type = kDrawingTypeSymbol;
    ToolToClass(kDrawingTypeSymbol, &element.classProc);
    EXPECT_EQ(element.classProc, ProcedureID(SymbolClass));
    AttribChangeRec change{};
    change.target = &element;
    change.text = Symbol12();
    change.text.color = 7;
    change.text.dropShadow[3] = 1;
    SetSymbolByte(&change.text, kSymbolByteTransparency, 30);
    change.mask = kAttrIsText | kAttrTextColor | kAttrTextDropShadow | kAttrTextTransparency;
    EXPECT_EQ(SymbolClass(kMsgSetAttributes, window.window, &change), 1);
    EXPECT_EQ(+element.attr.text.color, 7);
    EXPECT_EQ(+element.attr.text.dropShadow[3], 1);
    EXPECT_EQ(SymbolByte(element.attr.text, kSymbolByteTransparency), 0);

    const TextElement before = element.attr.text;
    change.mask = kAttrFillPattern | kAttrFillForeColor;
    EXPECT_EQ(SymbolClass(kMsgSetGraphics, window.window, &change), 1);
    EXPECT_EQ(std::memcmp(&before, &element.attr.text, sizeof before), 0);
}

TEST_F(SymbolClassTest, CharacterIsMeasuredAsDrawingConvertsIt)
{
    // Byte 0xA5 of a Roman font is the bullet U+2022, which the test font lacks (another font draws it);
    // taken as the unit U+00A5 it would measure the test font's yen sign, 6 points wide.
    Symbol(100, 50);
    int32_t width = 0, height = 0;
    CalcSymbolSize(&element, &width, &height);
    EXPECT_EQ(width, 6 * P);
    element.attr.text.labelTextId = 0xA5;
    CalcSymbolSize(&element, &width, &height);
    EXPECT_NE(width, 6 * P);
    UniChar unit = 0;
    ASSERT_TRUE(SymbolCharacterUnit(element.attr.text.font, 0xA5, &unit));
    EXPECT_EQ(unit, 0x2022);
}

TEST_F(SymbolClassTest, SymbolFontIsInstalledWithItsMarkersCentredOnTheAnchor)
{
    // The font 'STR#' 12345 names is the application's own; its markers fill the middle of a square glyph
    // box (one em both ways), so a symbol's ink is centred on its anchor. It is one of the fonts whose bytes
    // are plain ASCII codes: a byte above 127 draws nothing.
    const int16_t font = SymbolFontNumber();
    ASSERT_NE(font, 0);
    TextElement text = Symbol12();
    text.font = font;
    text.size = 24;
    text.labelTextId = 49;   // the circle
    Symbol(100, 100, text);
    EXPECT_EQ(element.bounds.right - element.bounds.left, 24 * P);
    EXPECT_EQ(element.bounds.bottom - element.bounds.top, 24 * P);
    NSymbolClass(kMsgDraw, window.window, &element);
    // Radius 0.34 em: 8.2 points.
    for (auto [h, v] : {std::pair{100, 100}, {93, 100}, {106, 100}, {100, 93}, {100, 106}})
        EXPECT_TRUE(Dark(h, v)) << h << "," << v;
    for (auto [h, v] : {std::pair{90, 100}, {109, 100}, {100, 90}, {100, 109}, {92, 92}})
        EXPECT_FALSE(Dark(h, v)) << h << "," << v;
    UniChar unit = 0;
    EXPECT_TRUE(SymbolCharacterUnit(font, 49, &unit));
    EXPECT_FALSE(SymbolCharacterUnit(font, 0xA5, &unit));
}

TEST_F(SymbolClassTest, BuiltInSymbolIsSquaredAndInsetInItsBounds)
{
    // 20 x 10 points: squared to 20 x 20 about its middle, then inset by an eighth (2.5 points).
    struct Case {
        int widthPoints, heightPoints;
        uint8_t flags;
        LargeRectRec image;   // relative to the centre
    };
    const Case cases[] = {
        {20, 10, kSymbolDrawAsPicture, {-10 * P + 640, -10 * P + 640, 10 * P - 640, 10 * P - 640}},
        {12, 12, kSymbolDrawAsPicture, {-6 * P + 341, -6 * P + 341, 6 * P - 341, 6 * P - 341}},   // a ninth
        {30, 30, kSymbolDrawAsPicture, {-15 * P + 1097, -15 * P + 1097, 15 * P - 1097, 15 * P - 1097}},   // a seventh
        {20, 10, kSymbolDrawAsPicture | kSymbolKeepRect, {-5 * P, -10 * P, 5 * P, 10 * P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthPoints);
        TextElement text = Symbol12();
        text.font = kSymbolFontBuiltIn;
        text.labelTextId = 7;
        SetSymbolByte(&text, kSymbolByteFlags, c.flags);
        Symbol(0, 0, text);
        SetLRect(&element.bounds, -c.heightPoints * P / 2, -c.widthPoints * P / 2, c.heightPoints * P / 2,
                 c.widthPoints * P / 2);
        alignas(8) char imageStorage[sizeof(ElementRec)];
        ElementRec& image = *reinterpret_cast<ElementRec*>(imageStorage);
        PictoSymbolImage(&element, &image);
        EXPECT_EQ(+image.bounds.top, +c.image.top);
        EXPECT_EQ(+image.bounds.left, +c.image.left);
        EXPECT_EQ(+image.bounds.bottom, +c.image.bottom);
        EXPECT_EQ(+image.bounds.right, +c.image.right);
        const GraphicElement g = image.attr.graphic;
        EXPECT_EQ(+g.fillPattern, 1);
        EXPECT_EQ(+g.linePattern, 1);
        EXPECT_EQ(+g.fillFlags, 0x24) << "a stored built-in drawing as pictograph fill";
        EXPECT_EQ(+g.blendKind, 180) << "kind 52 with the top bit";
        EXPECT_EQ(+g.shadeLevel, 7) << "the symbol number";
    }

    // Bounds as wide as the coordinate range (a damaged symbol): squared within the range, never wrapped.
    SetSymbolByte(&element.attr.text, kSymbolByteFlags, kSymbolDrawAsPicture);
    SetLRect(&element.bounds, 0, INT32_MIN, 10, INT32_MAX);
    alignas(8) char imageStorage[sizeof(ElementRec)];
    ElementRec& image = *reinterpret_cast<ElementRec*>(imageStorage);
    PictoSymbolImage(&element, &image);
    const LargeRectRec& b = image.bounds;
    EXPECT_LT(b.top, 0);
    EXPECT_GT(b.bottom, 10);
    EXPECT_LT(b.left, b.right);
    EXPECT_NEAR(double(int64_t(b.bottom) - b.top), double(int64_t(b.right) - b.left), 16.0) << "square";
}

TEST_F(SymbolClassTest, PictographAndPictureTableSymbolsNameTheirPictures)
{
    TextElement text = Symbol12();
    SetSymbolByte(&text, kSymbolByteFlags, kSymbolDrawAsPicture | kSymbolPictograph);
    SetSymbolByte(&text, kSymbolBytePictoKind, 51);
    SetSymbolByte(&text, kSymbolBytePictoNumber, 9);
    SetSymbolByte(&text, kSymbolBytePictoFlags, 3);
    Symbol(0, 0, text);
    alignas(8) char imageStorage[sizeof(ElementRec)];
    ElementRec& image = *reinterpret_cast<ElementRec*>(imageStorage);
    PictoSymbolImage(&element, &image);
    EXPECT_EQ(+image.attr.graphic.blendKind, 51 + 128);
    EXPECT_EQ(+image.attr.graphic.shadeLevel, 9);
    EXPECT_EQ(+image.attr.graphic.shadeLevels, 3);
    EXPECT_EQ(+image.bounds.left, +element.bounds.left) << "pictographs keep their bounds";

    SetSymbolByte(&element.attr.text, kSymbolByteFlags, kSymbolDrawAsPicture | kSymbolPictureTable);
    Handle picture = NewHandle(4);
    element.subTable = picture;
    PictoSymbolImage(&element, &image);
    EXPECT_EQ(+image.attr.graphic.blendKind, 180);
    EXPECT_TRUE(image.flags & kElemFlagSubTable);
    EXPECT_EQ(image.subTable, picture);
    DisposeHandle(picture);
}

// ---- Fast symbols through their class --------------------------------------------------------------------

class FastSymbolClassTest : public SymbolClassTest {
protected:
    // A fast-symbol element of 12-point "o" symbols centred on the given points (v, h in points).
    void FastSymbols(const std::vector<std::pair<int, int>>& centres, uint32_t header = 0)
    {
        Symbol(0, 0);
        element.type = kDrawingTypeFSymbol;
        ToolToClass(kDrawingTypeFSymbol, &element.classProc);
        element.flags = kElemFlagText | kElemFlagFastSymbol;
        element.partId = -21;
        element.series = 1;
        list = NewHandleClear(kFastSymbolHeaderSize + int32_t(centres.size() * sizeof(FastSymbolRec)));
        std::memcpy(*list, &header, sizeof header);
        for (size_t i = 0; i < centres.size(); ++i) {
            FastSymbolRec r{0, -21, 1, int16_t(i + 1), {centres[i].first * P, centres[i].second * P}};
            std::memcpy(*list + kFastSymbolHeaderSize + i * sizeof r, &r, sizeof r);
        }
        element.data = list;
        SetLRect(&element.bounds, 0, 0, 300 * P, 400 * P);
        element.defRect = element.bounds;
    }
    FastSymbolRec Record(int i)
    {
        FastSymbolRec r;
        std::memcpy(&r, *list + kFastSymbolHeaderSize + i * sizeof r, sizeof r);
        return r;
    }
    ElementMsgRec Message(int hPoints = 0, int vPoints = 0)
    {
        ElementMsgRec m = test_support::ElementMessage(window.window, &element);
        m.clickPoint = {vPoints * P, hPoints * P};
        return m;
    }
    void TearDown() override
    {
        if (list)
            DisposeHandle(list);
        SymbolClassTest::TearDown();
    }
    Handle list = nullptr;
};

TEST_F(FastSymbolClassTest, EverySymbolIsDrawnAtItsCentreOnBothPaths)
{
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        Erase();
        FastSymbols({{100, 50}, {60, 200}, {200, 300}});
        EXPECT_EQ(FSymbolClass(kMsgDraw, window.window, &element), 1);
        EXPECT_TRUE(Dark(50, 98));
        EXPECT_TRUE(Dark(200, 58));
        EXPECT_TRUE(Dark(300, 198));
        EXPECT_FALSE(Dark(125, 80));
        EXPECT_FALSE(Dark(50, 103));
    }
}

TEST_F(FastSymbolClassTest, SharedAttributesDrawAsOneRunLikeSymbolsDrawnOneByOne)
{
    // With kFastSymbolsDiffer each symbol is drawn through the symbol class on its own; without, all of
    // them in one glyph run. Both paint the same pixels (antialiased edges aside).
    const std::vector<std::pair<int, int>> centres = {{100, 50}, {60, 200}, {200, 300}, {150, 120}};
    std::vector<bool> pixels[2];
    for (uint32_t header : {0u, uint32_t(kFastSymbolsDiffer)}) {
        Erase();
        FastSymbols(centres, header);
        element.attr.text.font = SymbolFontNumber();
        element.attr.text.labelTextId = 50;   // the triangle
        element.attr.text.size = 20;
        FSymbolClass(kMsgDraw, window.window, &element);
        for (int v = 0; v < 300; ++v)
            for (int h = 0; h < 400; ++h)
                pixels[header ? 1 : 0].push_back(Dark(h, v));
        DisposeHandle(list);
        list = nullptr;
    }
    int painted = 0, differ = 0;
    for (size_t i = 0; i < pixels[0].size(); ++i) {
        painted += pixels[0][i];
        differ += pixels[0][i] != pixels[1][i];
    }
    EXPECT_GT(painted, 4 * 60);
    EXPECT_LE(differ, painted / 20);
}

size_t AppendTo(void* info, const void* data, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(data), count);
    return count;
}

TEST_F(FastSymbolClassTest, SymbolsReachAPdfPageWhereTheyStand)
{
    // The window's Quartz drawing block is a PDF page of the window's size; poppler draws it back.
    std::string pdf;
    CGDataConsumerCallbacks callbacks = {AppendTo, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &callbacks);
    const CGRect box = CGRectMake(0, 0, 400, 300);
    CGContextRef page = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(page, nullptr);
    FastSymbols({{100, 50}, {60, 200}, {200, 300}});
    element.attr.text.font = SymbolFontNumber();
    element.attr.text.labelTextId = 48;   // the square
    element.attr.text.size = 20;
    window.State().quartzContext = page;
    window.State().quartzPort = window.Port();
    EXPECT_EQ(FSymbolClass(kMsgDraw, window.window, &element), 1);
    window.State().quartzContext = nullptr;
    window.State().quartzPort = nullptr;
    CGContextEndPage(page);
    CGPDFContextClose(page);
    CGContextRelease(page);

    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    ASSERT_NE(doc, nullptr);
    PopplerPage* p = poppler_document_get_page(doc, 0);
    cairo_surface_t* s = poppler_test::RenderOnWhite(p, 400, 300);
    auto dark = [&](int h, int v) { return (poppler_test::PixelOf(s, h, v) & 0xFF) < 0x80; };
    // Squares of 0.58 em (11.7 points) centred on (v, h).
    EXPECT_TRUE(dark(50, 100));
    EXPECT_TRUE(dark(45, 95));
    EXPECT_TRUE(dark(200, 60));
    EXPECT_TRUE(dark(300, 200));
    EXPECT_FALSE(dark(50, 110));
    EXPECT_FALSE(dark(125, 80));
    cairo_surface_destroy(s);
    g_object_unref(p);
    g_object_unref(doc);
}

TEST_F(FastSymbolClassTest, HitFindsTheSymbolWhoseBoxHoldsTheClick)
{
    FastSymbols({{100, 50}, {60, 200}});
    struct Case {
        int h, v;
        bool hit;
        int32_t index;
    };
    // Boxes 6 x 12 points: (94-106, 47-53) and (54-66, 197-203).
    for (const Case& c : {Case{50, 100, true, 1}, Case{202, 65, true, 2}, Case{56, 100, false, 0},
                          Case{125, 80, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.h << "," << c.v);
        EXPECT_EQ(Hits(&element, c.h, c.v), c.hit);
        EXPECT_EQ(element.polyOffset, c.index);
    }
    // A shadow grows every box by 15 points across and down (7.5 on each side).
    FastSymbols({{100, 50}, {60, 200}}, kFastSymbolsShadowed);
    EXPECT_TRUE(Hits(&element, 56, 100));
    EXPECT_TRUE(Hits(&element, 50, 112));
    EXPECT_FALSE(Hits(&element, 62, 100));
}

TEST_F(FastSymbolClassTest, ExceptionTestAnswersWhetherTheHitSymbolIsSelected)
{
    FastSymbols({{100, 50}, {60, 200}});
    element.flags |= kElemFlagSingleSymbol;
    element.polyOffset = 2;
    ElementMsgRec m = Message();
    FSymbolClass(kMsgHilite, window.window, &m);
    EXPECT_EQ(Record(0).flags & kFastSymbolSelected, 0) << "only the symbol of the hit index";
    EXPECT_EQ(Record(1).flags & kFastSymbolSelected, kFastSymbolSelected);

    m = Message(200, 60);
    EXPECT_EQ(FSymbolClass(kMsgException, window.window, &m), 1);
    EXPECT_EQ(m.rotateCommand, 1);
    m = Message(50, 100);
    FSymbolClass(kMsgException, window.window, &m);
    EXPECT_EQ(m.rotateCommand, 0);
    EXPECT_EQ(element.polyOffset, 1);

    m = Message();
    EXPECT_EQ(FSymbolClass(kMsgUnhilite, window.window, &m), 1);
    EXPECT_EQ(Record(1).flags & kFastSymbolSelected, 0);

    element.flags &= ~kElemFlagSingleSymbol;
    FSymbolClass(kMsgHilite, window.window, &m);
    EXPECT_EQ(Record(0).flags & Record(1).flags & kFastSymbolSelected, kFastSymbolSelected) << "all symbols";
}

TEST_F(FastSymbolClassTest, OffsetMovesTheElementAndEveryCentre)
{
    ElementTableHandle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t index = NewElement(window.window, table);
    FastSymbols({{100, 50}, {60, 200}});
    *ElementAt(table, index) = element;
    TrackerRec tracker{};
    tracker.anchor = {10 * P, 10 * P};
    tracker.current = {13 * P, 30 * P};
    ElementTrackRec rec{&tracker, table, index, {}};
    EXPECT_EQ(FSymbolClass(kMsgOffset, window.window, &rec), 1);
    EXPECT_EQ(+Record(0).centre.v, 103 * P);
    EXPECT_EQ(+Record(0).centre.h, 70 * P);
    EXPECT_EQ(+Record(1).centre.v, 63 * P);
    EXPECT_EQ(+Record(1).centre.h, 220 * P);
    EXPECT_EQ(ElementAt(table, index)->bounds.left, 20 * P);
    ElementAt(table, index)->data = nullptr;
    DisposeHandle(table);
}

TEST_F(FastSymbolClassTest, DamagedListsAreReadWithinTheirHandle)
{
    // A stale hit index, centres at the ends of the coordinate range, a list cut inside its header.
    FastSymbols({{0, 0}});
    FastSymbolRec far{0, -21, 1, 1, {INT32_MAX, INT32_MIN}};
    std::memcpy(*list + kFastSymbolHeaderSize, &far, sizeof far);
    element.flags |= kElemFlagSingleSymbol;
    element.polyOffset = 40;
    ElementMsgRec m = Message();
    EXPECT_EQ(FSymbolClass(kMsgHilite, window.window, &m), 1);
    EXPECT_EQ(Record(0).flags, 0) << "the index names no symbol";
    FSymbolClass(kMsgException, window.window, &m);
    EXPECT_EQ(m.rotateCommand, 0);
    EXPECT_FALSE(Hits(&element, 50, 100));
    EXPECT_EQ(FSymbolClass(kMsgDraw, window.window, &element), 1);

    SetHandleSize(list, 2);
    EXPECT_EQ(GetNumberOfFastSymbols(list), 0);
    EXPECT_EQ(SwapFastSymbolData(list), 0);
    EXPECT_FALSE(Hits(&element, 50, 100));
    EXPECT_EQ(FSymbolClass(kMsgDraw, window.window, &element), 1);
}

}  // namespace
