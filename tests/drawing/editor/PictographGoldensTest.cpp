// PictographGoldensTest.cpp - pictograph fills and built-in symbol drawings drawn through a window's table
// as a drawing update draws them, on both paths, compared with committed goldens
// (tests/drawing/editor/golden/<scene>.png) and a few pixels that say what each must show. Goldens are
// rewritten only on purpose: CORVANTINE_UPDATE_GOLDENS=1 ctest -R PictographGoldens (then look at them).
#include "drawing/editor/Pictographs.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/SymbolClass.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/render/ElementRender.h"

#include <string>

namespace {

using render_support::DrawPath;

class PictographGoldens : public test_support::SceneFixture {
protected:
    // A rectangle over (t, l, b, r) points filled with a picture of its own: a black 6-point square in the
    // top-left corner of a 10-point cell, in kind and placement code.
    void PictureFilledRect(int t, int l, int b, int r, uint8_t kind, uint8_t code)
    {
        ElementTableHandle picture = nullptr;
        ASSERT_EQ(MakeNewElemTable(&picture, 0), 1);
        for (const LargeRectRec& part : {LargeRectRec{0, 0, 10 * kPt, 10 * kPt}, LargeRectRec{0, 0, 6 * kPt, 6 * kPt}}) {
            ProcPtr proc = 0;
            ToolToClass(kDrawingTypeRect, &proc);
            const int16_t i = MakeNewElement(window.window, picture, kDrawingTypeRect, proc);
            ElementRec* e = ElementAt(picture, i);
            e->defRect = e->bounds = part;
            e->attr.graphic.fillPattern = part.right == 10 * kPt ? 1 : 3;   // the cell itself is invisible
            e->attr.graphic.linePattern = 1;
            e->attr.graphic.fillColor = 1;
        }
        ElementRec* e = AddShape(kDrawingTypeRect, t, l, b, r);
        e->flags |= kElemFlagSubTable;
        e->subTable = picture;
        e->attr.graphic.blendKind = kind;
        e->attr.graphic.shadeLevels = code;
    }
    // A symbol of size points drawn as built-in drawing code, centred on (v, h) points.
    void BuiltInSymbol(int v, int h, int size, int16_t code)
    {
        ElementRec* e = Add(kDrawingTypeNSymbol);
        e->flags |= kElemFlagText;
        e->attr.text = TextElement{};
        e->attr.text.font = kSymbolFontBuiltIn;
        e->attr.text.size = int8_t(size);
        e->attr.text.color = 1;
        e->attr.text.labelTextId = code;
        SetSymbolByte(&e->attr.text, kSymbolByteFlags, kSymbolDrawAsPicture);
        e->origin = {v * kPt, h * kPt};
        const int half = size / 2;
        e->bounds = e->defRect = {(v - half) * kPt, (h - half) * kPt, (v + half) * kPt, (h + half) * kPt};
    }
    bool Black(const render_support::Picture& p, int x, int y) const { return (p.RGB(x, y) & 0xFF) < 0x60; }
};

TEST_F(PictographGoldens, TiledAndProportionalFillsAndBuiltInSymbols)
{
    PictureFilledRect(5, 5, 45, 57, 53, 1);      // tiled from the top-left corner: 6 x 4 squares, the last cut
    PictureFilledRect(5, 65, 45, 115, 52, 0);    // one square scaled to the height, centred
    for (int16_t k = 0; k < 8; ++k)
        BuiltInSymbol(60, 8 + 14 * k, 12, int16_t(48 + k));   // the eight first filled markers
    for (int16_t k = 0; k < 8; ++k)
        BuiltInSymbol(78, 8 + 14 * k, 12, int16_t(64 + k));   // the same, open
    const LargeRectRec savedUpdate = LUpdateRect;
    LUpdateRect = BigRect;   // the whole window is being updated: every tile is drawn
    for (DrawPath path : {DrawPath::Quartz, DrawPath::QuickDraw}) {
        const bool quartz = path == DrawPath::Quartz;
        SCOPED_TRACE(quartz ? "Quartz" : "QuickDraw");
        const render_support::Picture p = render_support::RenderTable(window.window, table, path);
        EXPECT_TRUE(Black(p, 7, 7)) << "first tile";
        EXPECT_FALSE(Black(p, 13, 13)) << "the gap between tiles";
        EXPECT_TRUE(Black(p, 17, 17)) << "the second tile";
        EXPECT_TRUE(Black(p, 56, 38)) << "the last column, cut at the element's edge";
        EXPECT_FALSE(Black(p, 59, 38)) << "beyond the element";
        EXPECT_TRUE(Black(p, 90, 25)) << "the proportional copy";
        EXPECT_FALSE(Black(p, 68, 25)) << "beside the proportional copy";
        EXPECT_TRUE(Black(p, 8, 60)) << "a filled square marker";
        EXPECT_FALSE(Black(p, 8, 78)) << "the open one's middle";
        if (quartz) {
            const auto result = render_support::CompareWithGolden(p, "tests/drawing/editor/golden/pictographs.png");
            EXPECT_TRUE(result.matches) << result.message;
        }
    }
    LUpdateRect = savedUpdate;
}

}  // namespace
