// ElementGoldensTest.cpp - small scenes of each element class drawn on the Quartz path and compared with
// committed goldens (tests/drawing/elements/golden/<scene>.png), with a few pixels that say what each golden
// must show; the same scene written as a PDF page and read back through poppler. Goldens are rewritten only
// on purpose: CORVANTINE_UPDATE_GOLDENS=1 ctest -R ElementGoldens (then look at every changed picture).
#include "chart/engine/ChartGlobals.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/ArcClass.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/GroupClass.h"
#include "drawing/elements/LabelText.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/PolyLineClass.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/SymbolClass.h"
#include "framework/ClassMessages.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"

#include <functional>
#include <memory>

namespace {

using render_support::DrawPath;
using render_support::Picture;

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;
// Pixels of a PDF page rendered by poppler that may differ from the bitmap by more than a quarter of a
// channel: anti-aliased edges, 2 % of the picture.
constexpr long kPdfPixelSlack = 120 * 90 / 50;

struct Probe {
    int x, y;         // pixel, from the top-left
    uint32_t rgb;     // expected colour, each channel within 40
};

struct Scene {
    const char* name;
    std::function<void(test_support::SceneFixture&)> build;
    std::vector<Probe> probes;
    uint32_t prefsFlags = 0;   // option flags of the preferences in force while drawing
    std::vector<std::string> pdfTexts = {};   // texts poppler finds on the PDF page
};

bool Near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 40)
            return false;
    return true;
}

class ElementGoldens : public test_support::SceneFixture {
public:
    // Each builder uses the fixture's helpers, reached through this class.
    ElementRec* Shape(int16_t type, int t, int l, int b, int r, int pen = 1) { return AddShape(type, t, l, b, r, pen); }
    ElementRec* Line(int16_t type, int v1, int h1, int v2, int h2, int pen = 1)
    {
        return AddLine(type, v1, h1, v2, h2, pen);
    }
    ElementRec* Poly(int v, int h, const std::vector<std::array<int, 4>>& s, int pen) { return AddPolyLine(v, h, s, pen); }
    // A polygon (its vertices) or a Bezier curve (incoming control, anchor, outgoing control per anchor)
    // through the (v, h) points, with the origin at (0, 0) and the bounds of its class.
    ElementRec* Points(int16_t type, const std::vector<std::array<int, 2>>& points, int pen)
    {
        Handle data = NewHandle(Size(points.size() * sizeof(LargePointRec)));
        for (size_t i = 0; i < points.size(); ++i) {
            const LargePointRec p{points[i][0] * kPt, points[i][1] * kPt};
            std::memcpy(*data + i * sizeof p, &p, sizeof p);
        }
        ElementRec* e = Add(type, pen);
        e->data = data;
        const int16_t index = (*table)->last;
        if (type == kDrawingTypeBezier)
            SetBezierBounds(window.window, table, index);
        else
            SetPolyBounds(table, index);
        return ElementAt(table, index);
    }
    // A label of text (in-text codes allowed) without a box, its top-left corner at (top, left) points.
    ElementRec* Label(const char* text, int top, int left, int16_t font, int8_t size, uint8_t color)
    {
        const int16_t index = int16_t(MakeNewElement(window.window, table, kDrawingTypeLabel, [] {
            ProcPtr proc = 0;
            ToolToClass(kDrawingTypeLabel, &proc);
            return proc;
        }()));
        ElementRec* e = ElementAt(table, index);
        e->attr.text = TextElement{};
        e->attr.text.font = font;
        e->attr.text.size = size;
        e->attr.text.color = color;
        e->attr.text.option2 = 1;   // no box
        EXPECT_EQ(AddChartLabel(table, text, index, 0), noErr);
        e = ElementAt(table, index);
        OffsetLabel(e, left * kPt, top * kPt);
        return e;
    }
    // An elliptical arc about (v, h) points with radii (rh, rv) from start to end degrees clockwise from
    // twelve o'clock: a wedge (both radii drawn) or an open arc.
    ElementRec* Arc(int v, int h, int rh, int rv, int start, int end, bool wedge, int pen)
    {
        ElementRec* e = Add(kDrawingTypeArc, pen);
        e->origin = {v * kPt, h * kPt};
        e->typeData[kArcHRadius] = rh * kPt;
        e->typeData[kArcVRadius] = rv * kPt;
        e->typeData[kArcStartAngle] = start * 256;
        e->typeData[kArcEndAngle] = end * 256;
        if (!wedge)
            e->flags |= kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
        const int16_t index = (*table)->last;
        SetArcBounds(table, index);
        return ElementAt(table, index);
    }
    int16_t Count() const { return (*table)->count; }
    // Groups the selected elements; the group is the front-most element.
    ElementRec* Group()
    {
        EXPECT_EQ(GroupClass(kMsgCreate, window.window, nullptr), 1);
        return ElementAt(table, (*table)->last);
    }
    // A symbol element: the character of the text attributes centred on (v, h) points, its bounds its box.
    ElementRec* Symbol(int v, int h, const TextElement& text, uint8_t character)
    {
        ElementRec* e = Add(kDrawingTypeNSymbol);
        e->flags |= kElemFlagText;
        e->attr.text = text;
        e->attr.text.labelTextId = character;
        e->origin = {v * kPt, h * kPt};
        int32_t width = 0, height = 0;
        CalcSymbolSize(e, &width, &height);
        e->bounds = {e->origin.v - height / 2, e->origin.h - width / 2, e->origin.v + height / 2, e->origin.h + width / 2};
        e->defRect = e->bounds;
        return e;
    }
};

void Shadow(ElementRec* e, uint8_t kind, uint8_t pattern, int offset)
{
    GraphicElement& g = e->attr.graphic;
    g.shadowKind = kind;
    g.shadowColor = 5;
    g.shadowPattern = pattern;
    g.shadowH = g.shadowV = int8_t(offset);
}

void Fill(ElementRec* e, uint8_t color)
{
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillColor = color;
}

const std::vector<std::array<int, 4>> kZigzag = {{0, 0, 40, 30}, {40, 30, 0, 60}, {0, 60, 40, 90}};

const Scene kScenes[] = {
    {"rect-rotated-30",
     [](auto& f) {
         ElementRec* e = static_cast<ElementGoldens&>(f).Shape(kDrawingTypeRect, 20, 35, 70, 85, 2);
         Fill(e, 5);
         e->rotation = kRotationNone + 30;
     },
     {{60, 45, kBlue}, {37, 22, kWhite}, {83, 68, kWhite}, {5, 5, kWhite}}},
    {"oval-half-transparent",
     [](auto& f) {
         auto& g = static_cast<ElementGoldens&>(f);
         Fill(g.Shape(kDrawingTypeRect, 30, 10, 60, 60), 1);
         ElementRec* oval = g.Shape(kDrawingTypeOval, 15, 40, 75, 110);
         Fill(oval, 5);
         oval->attr.graphic.linePattern = 1;
         oval->attr.graphic.transparency = 50;
     },
     {{50, 45, 0x000080}, {90, 45, 0x8080FF}, {20, 45, kBlack}}},
    {"line-dashed",
     [](auto& f) { static_cast<ElementGoldens&>(f).Line(kDrawingTypeLine, 45, 10, 45, 110, 2)->attr.graphic.dashCode = 4; },
     {{13, 44, kBlack}, {19, 44, kWhite}, {25, 44, kBlack}, {13, 40, kWhite}}},
    {"arrow-both-ends",
     [](auto& f) {
         ElementRec* e = static_cast<ElementGoldens&>(f).Line(kDrawingTypeLineArrow, 45, 20, 45, 100, 2);
         e->flags |= kElemFlagArrowAtStart | kElemFlagArrowAtEnd;
         e->attr.graphic.firstShapeSize = 4;
         e->attr.graphic.secondShapeSize = 8;
         e->attr.graphic.fillPattern = 3;
     },
     {{25, 43, kBlack}, {95, 43, kBlack}, {60, 41, kWhite}, {60, 44, kBlack}}},
    {"round-rect",
     [](auto& f) {
         ElementRec* e = static_cast<ElementGoldens&>(f).Shape(kDrawingTypeRRect, 20, 20, 70, 100, 2);
         Fill(e, 5);
         e->attr.graphic.secondShapeSize = int16_t(30 * kLargeUnitsPerPoint);
     },
     {{21, 21, kWhite}, {60, 45, kBlue}, {60, 20, kBlack}}},
    // The same zigzag of three wide segments: joined it has butt ends and round joins; segment by segment
    // every end is round.
    {"polyline-joined",
     [](auto& f) { static_cast<ElementGoldens&>(f).Poly(25, 15, kZigzag, 8); },
     {{12, 25, kWhite}, {30, 45, kBlack}},
     kPrefsJoinedPolylines},
    {"polyline-per-segment",
     [](auto& f) { static_cast<ElementGoldens&>(f).Poly(25, 15, kZigzag, 8); },
     {{12, 25, kBlack}, {30, 45, kBlack}},
     0},
    // A soft shadow of blur 20 (softness 102) 6 points right and down (grey whatever its colour), and a blue
    // drop shadow of a polyline 4 points right and down.
    {"shadow-soft",
     [](auto& f) {
         ElementRec* e = static_cast<ElementGoldens&>(f).Shape(kDrawingTypeRect, 15, 20, 60, 80, 2);
         Fill(e, 5);
         Shadow(e, kShadowSoft, 102, 6);
     },
     {{50, 37, kBlue}, {10, 10, kWhite}, {84, 63, 0xC0C0C0}}},
    {"shadow-drop-polyline",
     [](auto& f) { Shadow(static_cast<ElementGoldens&>(f).Poly(25, 15, kZigzag, 4), kShadowDrop, 3, 4); },
     {{30, 45, kBlack}, {60, 45, kBlack}, {64, 49, kBlue}, {60, 78, kWhite}}},
    // A closed pentagon filled blue, and an open S curve of two anchors whose controls pull it sideways.
    {"polygon-filled",
     [](auto& f) {
         ElementRec* e = static_cast<ElementGoldens&>(f).Points(
             kDrawingTypePoly, {{10, 60}, {40, 105}, {80, 85}, {80, 35}, {40, 15}, {10, 60}}, 2);
         Fill(e, 5);
         e->flags |= kElemFlagClosed;
     },
     {{60, 45, kBlue}, {15, 40, kBlack}, {60, 80, kBlack}, {5, 5, kWhite}, {105, 80, kWhite}}},
    {"bezier-curve",
     [](auto& f) {
         static_cast<ElementGoldens&>(f).Points(
             kDrawingTypeBezier, {{70, 15}, {70, 15}, {0, 50}, {90, 70}, {20, 105}, {20, 105}}, 3);
     },
     {{16, 68, kBlack}, {104, 21, kBlack}, {60, 45, kBlack}, {15, 20, kWhite}, {105, 70, kWhite}}},
    // A blue wedge of a quarter from three o'clock to six, and an open arc from nine o'clock to twelve.
    {"arcs",
     [](auto& f) {
         auto& g = static_cast<ElementGoldens&>(f);
         Fill(g.Arc(45, 60, 40, 30, 90, 180, true, 2), 5);
         g.Arc(45, 60, 40, 30, 270, 360, false, 3);
     },
     {{75, 55, kBlue}, {20, 40, kBlack}, {55, 15, kBlack}, {45, 35, kWhite}, {75, 35, kWhite}}},
    // A group of a blue rectangle and a line, in front of an oval outside it: the group draws its members.
    {"group",
     [](auto& f) {
         auto& g = static_cast<ElementGoldens&>(f);
         g.Shape(kDrawingTypeOval, 50, 70, 80, 110, 2);
         ElementRec* rect = g.Shape(kDrawingTypeRect, 10, 10, 50, 60, 2);
         Fill(rect, 5);
         rect->flags |= kElemFlagSelected;
         g.Line(kDrawingTypeLine, 70, 10, 20, 100, 3)->flags |= kElemFlagSelected;
         EXPECT_EQ(+g.Group()->type, kDrawingTypeGroup);
         EXPECT_EQ(+g.Count(), 2);
     },
     {{35, 30, kBlue}, {70, 65, kBlack}, {55, 45, kBlack}, {90, 65, kWhite}, {10, 80, kWhite}}},
    // An 18-point label in the system's sans-serif family with a subscript and a superscript, at full size
    // (the preference 0x8; the configuration's default is smaller scripts).
    {"label-scripts",
     [](auto& f) { static_cast<ElementGoldens&>(f).Label("H|-2|=O E=mc|+2", 30, 10, kFontFamilyGeneva, 18, 1); },
     // The H's stem, the subscript below the baseline (row 46), the superscript above the capitals (row 33).
     {{12, 40, kBlack}, {29, 50, kBlack}, {117, 28, kBlack}, {60, 50, kWhite}, {60, 28, kWhite}},
     0x8,
     {"H", "O", "E=mc"}},
    // Symbols 49 (a circle) and 50 of the program's symbol font, 30 points, side by side.
    {"symbol-font",
     [](auto& f) {
         TextElement text{};
         text.font = SymbolFontNumber();
         text.size = 30;
         text.color = 1;
         static_cast<ElementGoldens&>(f).Symbol(45, 35, text, 49);
         static_cast<ElementGoldens&>(f).Symbol(45, 85, text, 50);
     },
     {{35, 45, kBlack}, {85, 45, kBlack}, {60, 45, kWhite}}},
    // A 36-point symbol of the fixed-advance test font: "o" is a filled box of 2/3 x 1/2 em from the
    // baseline up, centred on the anchor (45, 60) by its 18 x 36 point box.
    {"symbol",
     [](auto& f) {
         TextElement text = FixedAdvanceText(36);
         static_cast<ElementGoldens&>(f).Symbol(45, 60, text, 'o');
     },
     {{60, 50, kBlack}, {60, 20, kWhite}, {20, 45, kWhite}}},
};

TEST_F(ElementGoldens, EachSceneMatchesItsGoldenAndItsPdfPage)
{
    SetupBeziers();
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        ResetTable();
        test_support::PrefsFixture prefs(scene.prefsFlags);
        scene.build(*this);
        const Picture picture = Render(DrawPath::Quartz);
        ASSERT_EQ(picture.width, 120);
        ASSERT_EQ(picture.height, 90);
        for (const Probe& p : scene.probes)
            EXPECT_TRUE(Near(picture.RGB(p.x, p.y), p.rgb))
                << "pixel (" << p.x << ", " << p.y << ") is " << std::hex << picture.RGB(p.x, p.y) << ", wanted "
                << p.rgb;
        // The PNG file holds the same picture.
        test_support::ScratchFile png(scene.name, ".png");
        ASSERT_TRUE(render_support::RenderTableToPNG(window.window, table, DrawPath::Quartz, png.Path()));
        Picture read;
        ASSERT_TRUE(render_support::ReadPNG(png.Path(), &read));
        EXPECT_EQ(render_support::DifferentPixels(read, picture, 0), 0);
        const render_support::GoldenResult golden =
            render_support::CompareWithGolden(picture, std::string("tests/drawing/elements/golden/") + scene.name + ".png");
        EXPECT_TRUE(golden.matches) << golden.message;

        // The PDF page: one page of the window's size in points, showing the same picture (poppler's
        // anti-aliasing differs from the bitmap's along edges).
        test_support::ScratchFile pdf(scene.name, ".pdf");
        ASSERT_EQ(render_support::RenderTableToPDF(window.window, table, pdf.Path()), noErr);
        std::vector<render_support::PdfPage> pages;
        ASSERT_TRUE(render_support::ReadPdf(pdf.Path(), &pages));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_DOUBLE_EQ(pages[0].width, 120);
        EXPECT_DOUBLE_EQ(pages[0].height, 90);
        for (const std::string& text : scene.pdfTexts)
            EXPECT_NE(pages[0].text.find(text), std::string::npos) << "no \"" << text << "\" in \"" << pages[0].text << '"';
        const Picture page = render_support::RenderPdfPage(pdf.Path());
        const long differing = render_support::DifferentPixels(page, picture, 64);
        if (differing < 0 || differing > kPdfPixelSlack) {
            const std::string review = std::string(CORVANTINE_BINARY_DIR) + "/golden-actual/" + scene.name + "-pdf.png";
            render_support::WritePNG(page, review);
            ADD_FAILURE() << differing << " pixels of the PDF page differ from the bitmap; the page is " << review;
        }
        for (const Probe& p : scene.probes)
            EXPECT_TRUE(Near(page.RGB(p.x, p.y), p.rgb)) << "PDF pixel (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace

namespace {

TEST(ElementGoldenCompare, AMissingGoldenOrTooManyDifferentPixelsFail)
{
    ::unsetenv("CORVANTINE_UPDATE_GOLDENS");   // never write into the source tree from this test
    Picture golden;
    ASSERT_TRUE(render_support::ReadPNG(std::string(CORVANTINE_SOURCE_DIR) + "/tests/drawing/elements/golden/round-rect.png",
                                        &golden));
    const std::string path = "tests/drawing/elements/golden/round-rect.png";
    EXPECT_TRUE(render_support::CompareWithGolden(golden, path).matches);

    // 40 pixels off by more than the channel tolerance pass, 41 fail; a change within it passes.
    Picture changed = golden;
    for (int i = 0; i < 40; ++i)
        changed.pixels[size_t(i)] ^= 0x00FFFFFF;
    EXPECT_TRUE(render_support::CompareWithGolden(changed, path).matches);
    changed.pixels[40] ^= 0x00FFFFFF;
    const render_support::GoldenResult over = render_support::CompareWithGolden(changed, path);
    EXPECT_FALSE(over.matches);
    EXPECT_EQ(over.differing, 41);
    Picture close = golden;
    for (uint32_t& px : close.pixels) {
        uint32_t out = px & 0xFF000000;
        for (int shift : {0, 8, 16}) {
            const uint32_t c = px >> shift & 0xFF;
            out |= (c >= 20 ? c - 20 : c + 20) << shift;
        }
        px = out;
    }
    EXPECT_TRUE(render_support::CompareWithGolden(close, path).matches);

    const render_support::GoldenResult missing =
        render_support::CompareWithGolden(golden, "tests/drawing/elements/golden/no-such-golden.png");
    EXPECT_FALSE(missing.matches);
    EXPECT_EQ(missing.differing, -1);
    EXPECT_NE(missing.message.find("no readable golden"), std::string::npos);
    Picture smaller = golden;
    smaller.width = 60;
    smaller.pixels.resize(60 * 90);
    EXPECT_FALSE(render_support::CompareWithGolden(smaller, path).matches);
}

}  // namespace
