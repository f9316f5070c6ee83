// SceneFixture.h - a small drawing for element-class tests: a 120 x 90 pixel window at 1:1 over a notebook
// with the grey colours (0 white, 1 black, 5 blue) and their table, the application's resources open, the
// patterns and dash table loaded, and one element
// table built element by element in display order.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace test_support {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr int32_t kPt = kLargeUnitsPerPoint;
    static constexpr Rect kSceneContent = {40, 40, 130, 160};   // 120 x 90 pixels

    WindowFixture window{0, kSceneContent};
    NotebookFixture book{window};
    ElementTableHandle table = nullptr;
    uint8_t quartzWas = 1;
    int16_t resources = -1;

    void SetUp() override
    {
        book.UseGreyColors();
        book.BuildColorTable();
        // The application's resources stay open: symbols read the symbol font's name and font lists there.
        ASSERT_EQ(InstallDrawingFlippers(), noErr);
        resources = OpenApplicationResFile();
        ASSERT_GE(resources, 0);
        if (!PatternList)
            InitPatterns();
        if (!dashData && LoadDashTable() == noErr)
            DetachResource(dashData);   // kept for the run whatever becomes of the file
        ASSERT_TRUE(dashData);
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        window.State().classData = table;
        quartzWas = GetQuartzAvailable();
        SetPort(window.Port());
    }
    void TearDown() override
    {
        if (resources >= 0)
            CloseResFile(resources);
        SetQuartzAvailable(quartzWas);
        window.State().classData = nullptr;
        DeleteATable(window.window, table, 0);
    }

    // An empty table in place of the one built so far.
    void ResetTable()
    {
        DeleteATable(window.window, table, 0);
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        window.State().classData = table;
    }

    // A new element of type at the front, with its class from the class table; its graphic attributes a
    // solid black line of penPoints and no fill.
    ElementRec* Add(int16_t type, int penPoints = 1)
    {
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        const int16_t i = MakeNewElement(window.window, table, type, proc);
        EXPECT_GE(i, 0);
        ElementRec* e = ElementAt(table, i);
        GraphicElement& g = e->attr.graphic;
        g.fillPattern = 1;
        g.linePattern = 3;
        g.fillColor = g.lineColor = 1;
        g.fillBackColor = g.lineBackColor = 0;
        g.penWidth = int16_t(penPoints * kPt);
        g.dashCode = 0;
        g.shadowKind = 0;
        g.transparency = 0;
        e->rotation = kRotationNone;
        return e;
    }
    // A shape (rectangle, rounded rectangle, oval) over (top, left, bottom, right) in points.
    ElementRec* AddShape(int16_t type, int t, int l, int b, int r, int penPoints = 1)
    {
        ElementRec* e = Add(type, penPoints);
        SetLRect(&e->defRect, t * kPt, l * kPt, b * kPt, r * kPt);
        e->bounds = e->defRect;
        return e;
    }
    // A line from (v1, h1) to (v2, h2) in points.
    ElementRec* AddLine(int16_t type, int v1, int h1, int v2, int h2, int penPoints = 1)
    {
        ElementRec* e = Add(type, penPoints);
        SetLRect(&e->defRect, v1 * kPt, h1 * kPt, v2 * kPt, h2 * kPt);
        e->bounds = e->defRect;
        NormalLRect(&e->bounds);
        return e;
    }
    // A polyline anchored at (v, h) points whose segments are (v1, h1, v2, h2) in points from the anchor;
    // its defining rectangle encloses them.
    ElementRec* AddPolyLine(int v, int h, const std::vector<std::array<int, 4>>& segments, int penPoints = 1)
    {
        Handle points = NewHandle(Size(segments.size() * 16));
        EXPECT_TRUE(points);
        LargeRectRec box{};
        for (size_t i = 0; i < segments.size(); ++i) {
            const auto& s = segments[i];
            const int32_t rec[4] = {s[0] * kPt, s[1] * kPt, s[2] * kPt, s[3] * kPt};
            std::memcpy(*points + i * 16, rec, 16);
            const LargeRectRec r{(v + std::min(s[0], s[2])) * kPt, (h + std::min(s[1], s[3])) * kPt,
                                 (v + std::max(s[0], s[2])) * kPt, (h + std::max(s[1], s[3])) * kPt};
            if (i == 0)
                box = r;
            else
                UnionLRect(&r, &box);
        }
        ElementRec* e = Add(kDrawingTypePolyLine, penPoints);
        e->data = points;
        e->origin = LargePointRec{v * kPt, h * kPt};
        e->defRect = e->bounds = box;
        return e;
    }

    render_support::Picture Render(render_support::DrawPath path = render_support::DrawPath::Quartz)
    {
        OSErr status = noErr;
        render_support::Picture p = render_support::RenderTable(window.window, table, path, &status);
        EXPECT_EQ(status, noErr);
        return p;
    }
};

// Whether the pixel is darker than a light grey in any channel (painted over the white page).
inline bool Painted(const render_support::Picture& p, int x, int y)
{
    const uint32_t c = p.RGB(x, y);
    return (c >> 16 & 0xFF) < 200 || (c >> 8 & 0xFF) < 200 || (c & 0xFF) < 200;
}

}  // namespace test_support
