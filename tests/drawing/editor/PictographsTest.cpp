// PictographsTest.cpp - pictograph placement and proportional scaling, and a picture table drawn through
// the window's picture mapping as the picture of a symbol.
#include "drawing/editor/Pictographs.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/SymbolClass.h"
#include "framework/ClassMessages.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t P = kLargeUnitsPerPoint;

TEST(Pictographs, PlacementCodesPutThePictureInTheTarget)
{
    const LargeRectRec picture{0, 0, 10, 20};   // 10 high, 20 wide
    const LargeRectRec target{100, 200, 151, 301};   // middle (125, 250)
    struct Case {
        uint8_t code;
        LargePointRec corner;
    };
    for (const Case& c : {Case{0, {120, 240}}, Case{1, {100, 200}}, Case{2, {100, 240}}, Case{3, {100, 281}},
                          Case{4, {120, 200}}, Case{5, {120, 281}}, Case{6, {141, 200}}, Case{7, {141, 240}},
                          Case{8, {141, 281}}, Case{9, {100, 200}}}) {
        const LargePointRec p = CalcFirstPoint(&picture, &target, c.code);
        EXPECT_EQ(+p.v, +c.corner.v) << int(c.code);
        EXPECT_EQ(+p.h, +c.corner.h) << int(c.code);
    }
}

TEST(Pictographs, ProportionalScaleKeepsThePictureShapeInTheMiddle)
{
    struct Case {
        LargeRectRec target, picture, out;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {0, 0, 10, 20}, {25, 0, 75, 100}},     // wide picture: fit by width
        {{0, 0, 100, 100}, {0, 0, 20, 10}, {0, 25, 100, 75}},     // tall picture: fit by height
        {{0, 0, 100, 300}, {0, 0, 10, 20}, {0, 50, 100, 250}},    // too high by width: fit by height
        {{0, 0, 100, 100}, {0, 0, 0, 20}, {0, 0, 100, 100}},      // no extent: unchanged
    };
    for (const Case& c : cases) {
        LargeRectRec t = c.target;
        MakePropScale(&t, &c.picture);
        EXPECT_TRUE(EqualLargeRect(&t, &c.out)) << t.top << " " << t.left << " " << t.bottom << " " << t.right;
    }
}

TEST(Pictographs, PictureTableSymbolDrawsItsPictureScaledIntoItsSquare)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    book.UseGreyColors();
    book.BuildColorTable();
    if (!PatternList) {
        const int16_t ref = OpenApplicationResFile();
        ASSERT_GE(ref, 0);
        InitPatterns();
        CloseResFile(ref);
    }
    SetPort(GetWindowPort(window.window));
    Rect all{0, 0, 300, 400};
    ForeColor(blackColor);
    BackColor(whiteColor);
    EraseRect(&all);

    // The picture: a black 10 x 10 rectangle in a table. Drawn as a 40-point symbol centred on (100, 100):
    // the copy fills the symbol's bounds inset by one point, 81-119 both ways.
    ElementTableHandle picture = nullptr;
    ASSERT_EQ(MakeNewElemTable(&picture, 0), 1);
    const int16_t index = MakeNewElement(window.window, picture, kDrawingTypeRect, 0);
    ASSERT_GE(index, 0);
    ElementRec* rect = ElementAt(picture, index);
    ToolToClass(kDrawingTypeRect, &rect->classProc);
    SetLRect(&rect->defRect, 0, 0, 10 * P, 10 * P);
    rect->bounds = rect->defRect;
    rect->attr.graphic.fillPattern = 3;
    rect->attr.graphic.linePattern = 1;
    rect->attr.graphic.fillColor = 1;

    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& symbol = *reinterpret_cast<ElementRec*>(storage);
    symbol.type = kDrawingTypeNSymbol;
    ToolToClass(kDrawingTypeNSymbol, &symbol.classProc);
    symbol.flags = kElemFlagText;
    symbol.attr.text.size = 40;
    symbol.attr.text.color = 1;
    SetSymbolByte(&symbol.attr.text, kSymbolByteFlags, kSymbolDrawAsPicture | kSymbolPictureTable);
    symbol.subTable = picture;
    SetLRect(&symbol.bounds, 80 * P, 80 * P, 120 * P, 120 * P);
    symbol.origin = {100 * P, 100 * P};
    NSymbolClass(kMsgDraw, window.window, &symbol);

    auto dark = [](int h, int v) {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return c.red < 0x8000;
    };
    EXPECT_TRUE(dark(100, 100));
    EXPECT_TRUE(dark(82, 82));
    EXPECT_TRUE(dark(117, 117));
    EXPECT_FALSE(dark(79, 100));
    EXPECT_FALSE(dark(100, 121));
    EXPECT_EQ((**window.state).mapping, 0) << "the mapping is put back";
    DeleteATable(window.window, picture, 0);
}

}  // namespace
