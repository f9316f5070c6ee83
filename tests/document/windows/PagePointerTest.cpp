// PagePointerTest.cpp - the pointer on a drawing page. The value of a chart point under it: value labels
// found where their bar draws or where they lie, inside the charts of a page; the floating label that
// follows the mouse with their text, never taking the focus and hidden off them; raised and lowered parts of
// its text. A freehand stroke drawn with it: the curve's element and the page drawn with it.
#include "document/windows/PageValues.h"

#include "chart/objects/FloatingLabel.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/Rulers.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/HitTest.h"
#include "drawing/editor/Freehand.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/labels/LabelClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/WindowScaling.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/GestureScript.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;

LargeRectRec Pts(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    return LargeRectRec{top * kPt, left * kPt, bottom * kPt, right * kPt};
}

bool Dark(uint32_t rgb)
{
    return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 0x60;
}

// A drawing page at 100 % holding charts made of bars with their value labels, as the chart engine makes
// them: a chart element (type 10) whose parts table holds a bar and, after it, the bar's floating value
// label, whose part id names the bar.
struct PagePointer : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        SizeWindow(doc.window, 360, 260, true);
        ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
        const int16_t page = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
        ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
        ScaleWindow(doc.window, 0x00010001);
        DataDocumentFixture::Pump();
    }
    void TearDown() override
    {
        UpdateFloatingLabel(nullptr, Point{});
        CloseResFile(resources);
    }

    WStateRec& State() const { return **GetWindowState(doc.window); }
    ElementTableHandle Table() const { return ElementTableHandle(State().classData); }
    // The page point (points) of a window-local point of the page area.
    Point Local(int32_t v, int32_t h) const
    {
        Point p{};
        LargeToLocal(doc.window, v * kPt, h * kPt, &p);
        return p;
    }

    // A chart over frame; its parts table.
    ElementTableHandle AddChart(const LargeRectRec& frame)
    {
        ElementTableHandle parts;
        EXPECT_EQ(MakeNewElemTable(&parts, 0), 1);
        const int16_t chart = MakeNewElement(doc.window, Table(), kDrawingTypeChart, ProcedureID(RectClass));
        ElementRec* e = ElementAt(Table(), chart);
        e->bounds = e->defRect = frame;
        e->flags |= kElemFlagGroupTable | kElemFlagSubTable;
        e->subTable = parts;
        return parts;
    }
    int16_t AddRect(ElementTableHandle table, const LargeRectRec& r, int16_t type = kDrawingTypeRect)
    {
        const int16_t i = MakeNewElement(doc.window, table, type, ProcedureID(RectClass));
        ElementRec* e = ElementAt(table, i);
        e->bounds = e->defRect = r;
        e->rotation = 100;
        TextElement text{};
        InitDefaults(&e->attr.graphic, &text);   // filled, as a new shape is
        return i;
    }
    // A value label of text lying over r whose owner is the element at index owner (-1: none).
    ElementRec* AddLabel(ElementTableHandle parts, const char* text, const LargeRectRec& r, int16_t owner)
    {
        const int16_t i = MakeNewElement(doc.window, parts, kDrawingTypeValueLabel, ProcedureID(ValueLabelClass));
        GraphicElement graphic{};
        InitDefaults(&graphic, &ElementAt(parts, i)->attr.text);   // the page's default text
        EXPECT_EQ(AddChartLabel(parts, text, i, 0), noErr);
        ElementRec* e = ElementAt(parts, i);
        e->bounds = e->defRect = r;
        e->partId = owner;
        return e;
    }
    std::u16string TextAt(int32_t v, int32_t h)
    {
        const auto s = GetValueText(doc.window, Local(v, h));
        return s ? s->text : u"<none>";
    }
    void MoveMouse(Point local, EventModifiers keys = 0)
    {
        DisplayInputRec input{};
        input.kind = DisplayInputKind::MouseMoved;
        input.window = doc.window;
        input.where = local;
        input.modifiers = keys;
        WindowLocalToGlobal(doc.window, &input.where);
        HeadlessPostInput(input);
        DataDocumentFixture::Pump();
    }
};

TEST_F(PagePointer, AValueLabelIsFoundWhereItsBarDrawsOrElseWhereItLies)
{
    // The first chart: a bar from (60, 60) to (120, 90) with its label over (40, 60)-(55, 90); a label of
    // no bar over (40, 110)-(55, 140). A second chart after it, overlapping, with a bar and no labels.
    ElementTableHandle first = AddChart(Pts(30, 50, 130, 150));
    const int16_t bar = AddRect(first, Pts(60, 60, 120, 90));
    AddLabel(first, "12.5", Pts(40, 60, 55, 90), bar);
    AddLabel(first, "7|+2", Pts(40, 110, 55, 140), -1);
    ElementTableHandle second = AddChart(Pts(100, 140, 200, 250));
    AddRect(second, Pts(150, 160, 190, 200));

    struct Case {
        const char* name;
        int32_t v, h;
        std::u16string want;
    };
    const Case cases[] = {
        {"on the bar", 90, 75, u"12.5"},
        {"on the bar's label but off the bar", 47, 75, u"<none>"},
        {"on the label without a bar", 47, 125, u"72"},
        {"in the first chart, off its parts", 125, 100, u"<none>"},
        {"on the second chart's bar", 170, 180, u"<none>"},
        {"on no chart", 220, 20, u"<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAt(c.v, c.h), c.want) << c.name;

    // Where a shape lies in front of the chart, its value is not read through it.
    AddRect(Table(), Pts(80, 70, 100, 85));
    EXPECT_EQ(TextAt(90, 75), u"<none>");
    LargePointRec at{90 * kPt, 75 * kPt};
    ElementRec* label = nullptr;
    EXPECT_EQ(FindValueLabelAtPoint(doc.window, Table(), &at, &label), kDrawingTypeValueLabel)
        << "the label itself is still found in the page's table";
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->partId, bar);
}

TEST_F(PagePointer, TheFloatingLabelFollowsTheArrowOverValuesWithoutTakingTheFocusAndHidesOffThem)
{
    ElementTableHandle parts = AddChart(Pts(30, 50, 130, 200));
    const int16_t a = AddRect(parts, Pts(60, 60, 120, 90));
    AddLabel(parts, "12.5", Pts(40, 60, 55, 90), a);
    const int16_t b = AddRect(parts, Pts(60, 120, 120, 150));
    AddLabel(parts, "1,234,567.5", Pts(40, 120, 55, 150), b);
    State().currentTool = 0;
    const WindowRef active = ActiveNonFloatingWindow();
    ASSERT_EQ(active, doc.window);

    const Point over = Local(90, 75);
    MoveMouse(over);
    ASSERT_NE(floaterWin, WindowRef());
    ASSERT_TRUE(IsWindowVisible(floaterWin));
    Rect content{};
    ASSERT_EQ(GetWindowBounds(floaterWin, kWindowContentRgn, &content), noErr);
    Point global = over;
    WindowLocalToGlobal(doc.window, &global);
    EXPECT_EQ(content.left, global.h + 16);
    EXPECT_EQ(content.top, global.v + 16);
    int16_t w = 0, h = 0;
    MeasureFloatingLabel(floater->StringToDraw(), &w, &h);
    EXPECT_GT(w, 10);
    EXPECT_EQ(content.right - content.left, w + 5);
    EXPECT_EQ(content.bottom - content.top, h + 4);
    EXPECT_EQ(ActiveNonFloatingWindow(), active) << "the label never takes the focus";
    EXPECT_NE(FrontWindow(), floaterWin) << "nor stands in the window list";
    render_support::Picture shown = render_support::ReadPort(floaterWin);
    int dark = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            dark += Dark(shown.RGB(x, y));
    EXPECT_GT(dark, 10) << "the text is drawn";

    // Onto the other bar: the text and the size change, the window stays shown.
    MoveMouse(Local(90, 135));
    EXPECT_TRUE(IsWindowVisible(floaterWin));
    ASSERT_NE(floater->StringToDraw(), nullptr);
    EXPECT_EQ(floater->StringToDraw()->text, u"1,234,567.5");
    Rect wider{};
    GetWindowBounds(floaterWin, kWindowContentRgn, &wider);
    EXPECT_GT(wider.right - wider.left, content.right - content.left);

    // Off the bars: hidden, the last text kept; another tool hides it too.
    MoveMouse(Local(125, 110));
    EXPECT_FALSE(IsWindowVisible(floaterWin));
    EXPECT_EQ(floater->StringToDraw()->text, u"1,234,567.5");
    MoveMouse(over);
    EXPECT_TRUE(IsWindowVisible(floaterWin));
    State().currentTool = 34;
    MoveMouse(over);
    EXPECT_FALSE(IsWindowVisible(floaterWin));
}

TEST_F(PagePointer, ThePointerOverThePageTakesTheCursorOfTheToolAndTheArrowOutsideIt)
{
    struct Case {
        const char* name;
        int16_t tool;
        EventModifiers keys;
        int16_t cursor;                  // a 'CURS' resource, or 0 for the shape below
        DisplayCursorShape shape;
    };
    const Case cases[] = {
        {"arrow", 0, 0, 0, DisplayCursorShape::Arrow},
        {"rectangle", 5, 0, 0, DisplayCursorShape::Crosshair},
        {"text", 34, 0, 0, DisplayCursorShape::IBeam},
        {"polygon", 9, 0, 1003, DisplayCursorShape::Custom},
        {"magnifier", 32, 0, 272, DisplayCursorShape::Custom},
        {"magnifier with option", 32, optionKey, 273, DisplayCursorShape::Custom},
        {"eyedropper", 44, 0, 1008, DisplayCursorShape::Custom},
        {"bucket", 45, 0, 1009, DisplayCursorShape::Custom},
        {"gradient", 46, 0, 1010, DisplayCursorShape::Custom},
        {"fills", 47, 0, 1011, DisplayCursorShape::Custom},
    };
    const Point over = Local(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().currentTool = c.tool;
        MoveMouse(over, c.keys);
        const DisplayCursorRec now = CurrentCursor();
        EXPECT_EQ(now.shape, c.shape);
        if (c.cursor) {
            CursHandle want = GetCursor(c.cursor);
            ASSERT_TRUE(want);
            EXPECT_EQ(std::memcmp(now.data, (**want).data, sizeof now.data), 0);
            EXPECT_EQ(now.hotSpot.v, (**want).hotSpot.v);
            EXPECT_EQ(now.hotSpot.h, (**want).hotSpot.h);
        }
    }
    // A new chart's frame to draw: the frame cursor, whatever the tool.
    UserMakePlotframe = 1;
    MoveMouse(over);
    CursHandle frame = GetCursor(276);
    ASSERT_TRUE(frame);
    EXPECT_EQ(std::memcmp(CurrentCursor().data, (**frame).data, sizeof CurrentCursor().data), 0);
    UserMakePlotframe = 0;
    // Outside the page area, the arrow.
    State().currentTool = 32;
    MoveMouse(Point{2, 2});
    EXPECT_EQ(CurrentCursor().shape, DisplayCursorShape::Arrow);
    State().currentTool = 0;
}

// The rows holding ink in columns [from, to) of the shown label: the top and one past the bottom.
std::pair<int, int> InkRows(const render_support::Picture& p, int from, int to)
{
    int top = p.height, bottom = 0;
    for (int y = 1; y + 1 < p.height; ++y)
        for (int x = from; x < to && x < p.width - 1; ++x)
            if (Dark(p.RGB(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    return {top, bottom};
}

TEST_F(PagePointer, RaisedAndLoweredPartsOfTheTextShowAboveAndBelowTheLine)
{
    // "x    2" with its 2 plain, raised, lowered: the 2's ink ends on the x's baseline, above it, below it.
    struct Case {
        const char* name;
        int8_t script;
        int want;   // the sign of (2's bottom - x's bottom)
    };
    for (const Case& c : {Case{"plain", 0, 0}, Case{"raised", 1, -1}, Case{"lowered", -1, 1}}) {
        SCOPED_TRACE(c.name);
        AttributedLabelString s;
        s.text = u"x    2";
        if (c.script)
            s.runs.push_back({5, 1, c.script});
        UpdateFloatingLabel(&s, Point{100, 100});
        const render_support::Picture p = render_support::ReadPort(floaterWin);
        const int split = p.width / 2;
        const int x = InkRows(p, 1, split).second, two = InkRows(p, split, p.width).second;
        ASSERT_GT(x, 0);
        ASSERT_GT(two, 0);
        const int sign = two - x > 1 ? 1 : two - x < -1 ? -1 : 0;
        EXPECT_EQ(sign, c.want) << "x ends at " << x << ", 2 at " << two;
    }
}

TEST_F(PagePointer, TheFloatingLabelLooksAsItsReferencePicture)
{
    // "H2O x10" as a value label gives it: the 2 lowered, the 10 raised.
    AttributedLabelString s;
    s.text = u"H2O x10";
    s.runs = {{1, 1, -1}, {5, 2, 1}};
    UpdateFloatingLabel(&s, Point{120, 160});
    const render_support::GoldenResult r = render_support::CompareWithGolden(
        render_support::ReadPort(floaterWin), "tests/document/windows/golden/floating-label.png");
    EXPECT_TRUE(r.matches) << r.message;
}

// The pen's stroke on the page: right along the top for 120 points, then down for 90, the pointer moving
// two points a step as a hand does.
TEST_F(PagePointer, AFreehandStrokeBecomesASelectedCurveThroughItsCornerAndThePageDrawsIt)
{
    static const bool weights = (SetupBeziers(), true);
    (void)weights;
    RulerRec ruler;
    WindowRuler(doc.window, &ruler);
    ruler.flags &= uint8_t(~(kVerticalGridLines | kHorizontalGridLines));
    SetWindowRuler(doc.window, ruler);
    std::vector<test_support::GestureStep> steps;
    const Point start = Local(40, 30);
    for (int h = 0; h <= 120; h += 2)
        steps.push_back({Point{start.v, int16_t(start.h + h)}, 0, 2});
    for (int v = 2; v <= 90; v += 2)
        steps.push_back({Point{int16_t(start.v + v), int16_t(start.h + 120)}, 0, 2});
    Point origin{};
    WindowLocalToGlobal(doc.window, &origin);
    test_support::PlayGestureAt(doc.window, origin, steps);
    ClickRec click{};
    click.where = start;
    const int16_t index = DoFreehand(doc.window, &click);
    ASSERT_GE(index, 0);

    // Samples 6 points apart: (40, 30) ... (40, 150) along the top, (46, 150) ... (130, 150) down. The
    // anchors are the first and last samples and, at the corner, the sample before the turn and the one
    // halfway back to the start; every anchor is a sample, in large units exactly.
    const ElementRec* e = ElementAt(Table(), index);
    EXPECT_EQ(e->type, kDrawingTypeBezier);
    EXPECT_EQ(e->classProc, ProcedureID(BezierClass));
    EXPECT_EQ(e->flags & kElemFlagSelected, uint32_t(kElemFlagSelected));
    EXPECT_EQ(e->origin.v, 0);
    EXPECT_EQ(e->origin.h, 0);
    const int32_t n = GetHandleSize(e->data) / 8;
    ASSERT_EQ(n % 3, 0);
    std::vector<LargePointRec> anchors;
    for (int32_t i = 1; i < n; i += 3) {
        LargePointRec p;
        std::memcpy(&p, *e->data + 8 * i, 8);
        anchors.push_back(p);
    }
    ASSERT_GE(anchors.size(), 3u);
    EXPECT_EQ(anchors.front().v, 40 * kPt);
    EXPECT_EQ(anchors.front().h, 30 * kPt);
    EXPECT_EQ(anchors.back().v, 130 * kPt);
    EXPECT_EQ(anchors.back().h, 150 * kPt);
    for (const LargePointRec& p : anchors) {
        const bool onTop = p.v == 40 * kPt && (p.h - 30 * kPt) % (6 * kPt) == 0;
        const bool onSide = p.h == 150 * kPt && (p.v - 40 * kPt) % (6 * kPt) == 0;
        EXPECT_TRUE(onTop || onSide) << p.v << ", " << p.h;
    }
    LargePointRec first, firstIn, last, lastOut;
    std::memcpy(&firstIn, *e->data, 8);
    std::memcpy(&first, *e->data + 8, 8);
    std::memcpy(&last, *e->data + 8 * (n - 2), 8);
    std::memcpy(&lastOut, *e->data + 8 * (n - 1), 8);
    EXPECT_TRUE(EqualLargePoint(&first, &firstIn) && EqualLargePoint(&last, &lastOut)) << "the ends are their own controls";

    // The page drawn with the pointer resting where the stroke ended (its place in the status strip).
    MoveMouse(steps.back().at);
    Rect all{};
    GetWindowPortBounds(doc.window, &all);
    InvalWindowRect(doc.window, &all);
    UpdateWindow(doc.window, 0);
    const render_support::GoldenResult r = render_support::CompareWithGolden(
        render_support::ReadPort(doc.window), "tests/document/windows/golden/page-freehand.png");
    EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace
