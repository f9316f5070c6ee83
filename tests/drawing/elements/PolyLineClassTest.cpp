// PolyLineClassTest.cpp - polylines: joined or segment-by-segment stroking by the preference bit and the
// dash code, subpaths at gaps, QuickDraw dashes running on or restarting, handles in chart and plain
// tables, hit tests at several pen widths on both paths, soft shadows and the class table.
#include "drawing/elements/PolyLineClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/PrefsFixture.h"

#include <memory>
#include <optional>

namespace {

using render_support::DrawPath;
using render_support::Picture;
using test_support::Painted;

struct Probe {
    int x, y;
    uint32_t rgb;
};

int Grey(const Picture& p, int x, int y) { return int(p.RGB(x, y) & 0xFF); }

// A V of three wide segments anchored at (25, 15): (25,15) (65,45) (25,75) (65,105) in points (v, h).
const std::vector<std::array<int, 4>> kZigzag = {{0, 0, 40, 30}, {40, 30, 0, 60}, {0, 60, 40, 90}};
// Pixel 3 px before the start, beyond a butt end but under a round cap of radius 4.
constexpr int kEndX = 12, kEndY = 25;
// Pixel just above the first vertex, inside both of its segments.
constexpr int kVertexX = 45, kVertexY = 62;

class PolyLineClassTest : public test_support::SceneFixture {
protected:
    // Whether the pixel whose top-left corner is (h, v) at 1:1 is painted by the hit drawing of e.
    bool HitsPixel(ElementRec* e, int h, int v)
    {
        ElementMsgRec m = test_support::ElementMessage(window.window, e);
        m.table = table;
        m.clickPoint = test_support::PixelClick(h, v);
        return HitElement(window.window, &m) == 1;
    }
    // The handles of the table's first element drawn into the erased window.
    Picture Handles()
    {
        render_support::DrawElementTable(window.window, ElementTableHandle(nullptr), DrawPath::QuickDraw);
        SetPort(window.Port());
        whatWindow = window.window;
        ElementMsgRec m = test_support::ElementMessage(window.window, table, (*table)->first);
        EXPECT_EQ(QVSendMessage(m.classProc, kMsgHilite, window.window, &m), 1);
        return render_support::ReadPort(window.window);
    }
};

TEST_F(PolyLineClassTest, StrokingFollowsThePreferenceBitAndTheDashCode)
{
    // Half transparent: where two separately stroked segments overlap (the vertex) the grey is darker
    // (a quarter of white left) than on one joined path (half). Segment-wise ends are round.
    struct Case {
        const char* name;
        std::optional<uint32_t> prefs;   // none: no preferences record
        uint8_t dashCode;
        bool segmentWise;
    };
    const Case cases[] = {
        {"no preferences", std::nullopt, 0, false},
        {"bit clear", 0, 0, true},
        {"bit set", kPrefsJoinedPolylines, 0, false},
        {"butt dashes, bit clear", 0, 4, false},
        {"round dashes, bit clear", 0, 4 | kDashRoundEnds, true},
        {"round dashes, bit set", kPrefsJoinedPolylines, 4 | kDashRoundEnds, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTable();
        std::unique_ptr<test_support::PrefsFixture> prefs;
        PrefsHandle saved = currentPrefs;
        if (c.prefs)
            prefs = std::make_unique<test_support::PrefsFixture>(*c.prefs);
        else
            currentPrefs = nullptr;
        ElementRec* e = AddPolyLine(25, 15, kZigzag, 8);
        e->attr.graphic.transparency = 50;
        e->attr.graphic.dashCode = c.dashCode;
        const Picture p = Render();
        currentPrefs = saved;
        EXPECT_NEAR(Grey(p, kVertexX, kVertexY), c.segmentWise ? 64 : 128, 24);
        EXPECT_EQ(Painted(p, kEndX, kEndY), c.segmentWise || (c.dashCode & kDashRoundEnds));
    }
}

TEST_F(PolyLineClassTest, JoinedPathBeginsAtTheOriginAndLeavesGapsOpen)
{
    test_support::PrefsFixture prefs(kPrefsJoinedPolylines);
    // Anchored at the local origin: the first segment starts there. The second segment starts 20 points
    // after the first ends: no line joins them.
    AddPolyLine(0, 0, {{0, 0, 0, 40}, {0, 60, 0, 100}}, 4);
    const Picture p = Render();
    EXPECT_TRUE(Painted(p, 1, 0));
    EXPECT_TRUE(Painted(p, 38, 1));
    EXPECT_FALSE(Painted(p, 50, 0));
    EXPECT_FALSE(Painted(p, 50, 1));
    EXPECT_TRUE(Painted(p, 70, 1));

    // The path itself: one move to each subpath's start, the first at the origin (y up: the port's top).
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGContextRef c = CGBitmapContextCreate(nullptr, 120, 90, 8, 0, rgb,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(rgb);
    ASSERT_TRUE(c);
    const Rect port{0, 0, 90, 120};
    makePath(c, &port, ElementAt(table, (*table)->first), window.window);
    const CGRect box = CGContextGetPathBoundingBox(c);
    EXPECT_NEAR(box.origin.x, 0, 0.5);
    EXPECT_NEAR(box.origin.y, 90, 0.5);
    EXPECT_NEAR(box.size.width, 100, 0.5);
    CGContextRelease(c);
}

TEST_F(PolyLineClassTest, QuickDrawDashesRunOnAcrossVerticesExceptOnGridsAndTicks)
{
    // Two 9-point segments dashed 6 on, 6 off: running on, the second starts 3 points into a gap; started
    // afresh, it starts with a dash.
    struct Case {
        int16_t partId;
        bool restarts;
    };
    for (Case c : {Case{0, false}, Case{-2, false}, Case{-3, true}, Case{-5, true}, Case{-8, true}, Case{-9, false}}) {
        SCOPED_TRACE(c.partId);
        ResetTable();
        ElementRec* e = AddPolyLine(0, 0, {{20, 10, 20, 19}, {20, 19, 20, 28}}, 2);
        e->attr.graphic.dashCode = 4;
        e->partId = c.partId;
        const Picture p = Render(DrawPath::QuickDraw);
        auto column = [&](int x) { return Painted(p, x, 19) || Painted(p, x, 20) || Painted(p, x, 21); };
        EXPECT_TRUE(column(12)) << "the first dash";
        EXPECT_FALSE(column(17)) << "the first gap";
        EXPECT_EQ(column(20), c.restarts);
        EXPECT_EQ(column(26), !c.restarts);
    }
}

TEST_F(PolyLineClassTest, ChartPolylinesShowAHandlePerSegmentOthersTheirRectangleCorners)
{
    AddPolyLine(25, 15, kZigzag, 1);
    // Segment middles (45, 30), (45, 60), (45, 90); corners of the defining rectangle (25..65, 15..105).
    const int middles[3] = {30, 60, 90};
    (*table)->listsOwned = 1;   // a chart's part table
    Picture p = Handles();
    for (int h : middles) {
        EXPECT_EQ(p.RGB(h - 4, 45), 0u) << "round handle's rim at " << h;
        EXPECT_EQ(p.RGB(h, 45), 0xFFFFFFu) << "its white centre";
    }
    EXPECT_FALSE(Painted(p, 11, 21)) << "no corner handle";
    (*table)->listsOwned = 0;
    p = Handles();
    for (int h : middles)
        EXPECT_FALSE(Painted(p, h - 4, 45));
    for (auto [x, y] : {std::pair{11, 21}, std::pair{101, 21}, std::pair{11, 61}, std::pair{101, 61}})
        EXPECT_EQ(p.RGB(x, y), 0u) << "corner handle at " << x << ", " << y;
}

TEST_F(PolyLineClassTest, HitsAlongItsSegmentsAndMissesPastTheToleranceOnBothPaths)
{
    // The hit pen is 4 points wider on the Quartz path and 8 on the QuickDraw path: 6 points past half the
    // pen misses on both; a pen of 0 still hits (the hit pen is never 0).
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (int pen : {0, 1, 4, 12}) {
            SCOPED_TRACE(::testing::Message() << "pen " << pen << " quartz " << int(quartz));
            ResetTable();
            ElementRec* e = AddPolyLine(40, 10, {{0, 0, 0, 40}, {0, 40, 30, 80}}, pen);
            const int miss = pen / 2 + 6;
            EXPECT_TRUE(HitsPixel(e, 30, 40));
            EXPECT_TRUE(HitsPixel(e, 70, 55));
            EXPECT_FALSE(HitsPixel(e, 30, 40 - miss - 1));
            EXPECT_FALSE(HitsPixel(e, 30, 40 + miss));
            EXPECT_FALSE(HitsPixel(e, 85, 40)) << "nothing joins the ends";
        }
    }
}

TEST_F(PolyLineClassTest, SoftShadowOfSoftness100IsSharp)
{
    ElementRec* e = AddPolyLine(30, 20, {{0, 0, 0, 80}}, 4);
    GraphicElement& g = e->attr.graphic;
    g.shadowKind = 3;
    g.shadowH = 5;
    g.shadowV = 5;
    g.shadowPattern = 100;   // softness: blur (100 - 100) x 10 = 0
    const Picture p = Render();
    EXPECT_EQ(p.RGB(60, 30), 0u);
    EXPECT_NEAR(Grey(p, 70, 35), 170, 24) << "the shadow, 5 points right and down";
    EXPECT_EQ(p.RGB(70, 39), 0xFFFFFFu) << "and no blur past its edge";
}

TEST_F(PolyLineClassTest, DropShadowsAndEchoesDrawInTheShadowColourOnBothPaths)
{
    // A line along v = 30 from h = 20 to 100 with a blue shadow 5 points right and down; the echo is a
    // third of the pen along the middle of the line.
    struct Case {
        const char* name;
        uint8_t kind;
        int pen;
        std::vector<Probe> probes;
    };
    constexpr uint32_t kBlue = 0x0000FF, kBlack = 0, kWhite = 0xFFFFFF;
    const Case cases[] = {
        {"drop", 1, 4, {{60, 30, kBlack}, {60, 35, kBlue}, {103, 35, kBlue}, {103, 30, kWhite}}},
        {"echo", 2, 12, {{60, 30, kBlue}, {60, 26, kBlack}, {60, 35, kBlack}, {60, 40, kWhite}}},
    };
    for (DrawPath path : {DrawPath::Quartz, DrawPath::QuickDraw}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (path == DrawPath::Quartz ? " quartz" : " quickdraw"));
            ResetTable();
            GraphicElement& g = AddPolyLine(30, 20, {{0, 0, 0, 80}}, c.pen)->attr.graphic;
            g.shadowKind = c.kind;
            g.shadowColor = 5;
            g.shadowPattern = 3;
            g.shadowH = g.shadowV = 5;
            const Picture p = Render(path);
            for (const Probe& probe : c.probes)
                EXPECT_EQ(p.RGB(probe.x, probe.y), probe.rgb) << probe.x << ", " << probe.y;
        }
    }
}

TEST_F(PolyLineClassTest, WithoutPointsNothingIsDrawnAndTheTableGivesTheClass)
{
    ElementRec* e = AddPolyLine(30, 20, {{0, 0, 0, 80}}, 4);
    DisposeHandle(e->data);
    e->data = nullptr;
    for (DrawPath path : {DrawPath::Quartz, DrawPath::QuickDraw}) {
        const Picture p = Render(path);
        EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), 0xFFFFFFFFu), long(p.pixels.size()));
    }
    ProcPtr proc = 0;
    ToolToClass(kDrawingTypePolyLine, &proc);
    EXPECT_EQ(proc, ProcedureID(PolyLineClass));
}

}  // namespace
