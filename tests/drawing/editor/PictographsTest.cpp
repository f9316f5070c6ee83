// PictographsTest.cpp - pictograph placement and proportional scaling; where the copies of each kind go
// (single, tiled, per grid cell, stretchy); the cache; built-in drawings drawn as symbols, with and without
// the symbol font; damaged built-in drawings; rectangles clipped to a chart's plot frame.
#include "drawing/editor/Pictographs.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Pictograms.h"
#include "chart/objects/ChartObjects.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "fileio/library/LibraryObjects.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/SymbolClass.h"
#include "framework/ClassMessages.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks pictograph drawing in three ways. The placement and scaling arithmetic is called directly
// with small integer rectangles. Where copies go is checked by passing RecordCopy in place of a
// drawing procedure, so that ImagePicto and DrawPictoTypes append each copy's mapping to the
// shared vector copies, which a test clears before it counts. What reaches the screen is checked
// by drawing into a fixture window wiped to white and reading single pixels back. The drawing code
// works through globals such as LUpdateRect, ChartIDBeingDrawn, SomeChartStuff and BreakLoop, so a
// test that sets one has to put it back before the next test runs.
constexpr int32_t P = kLargeUnitsPerPoint;

// Codes 0 to 8 pick the middle, a corner or the middle of an edge. Code 0 takes half the picture
// from the target's middle: 125 - 5 = 120 and 250 - 10 = 240. Code 8 takes the whole picture from
// the far corner: 151 - 10 = 141 and 301 - 20 = 281. Code 9 is past the last placement and gives
// the same corner as code 1.
TEST(Pictographs, PlacementCodesPutThePictureInTheTarget)
{
    const LargeRectRec picture{0, 0, 10, 20};   // 10 high, 20 wide
    // The extents are odd, 51 by 101, so the middle also shows the rounding: 251 / 2 gives 125 and
    // 501 / 2 gives 250.
    const LargeRectRec target{100, 200, 151, 301};   // middle (125, 250)
    struct Case {
        uint8_t code;
        LargePointRec corner;
    };
    for (const Case& c : {Case{0, {120, 240}}, Case{1, {100, 200}}, Case{2, {100, 240}}, Case{3, {100, 281}},
                          Case{4, {120, 200}}, Case{5, {120, 281}}, Case{6, {141, 200}}, Case{7, {141, 240}},
                          Case{8, {141, 281}}, Case{9, {100, 200}}}) {
        const LargePointRec p = CalcFirstPoint(&picture, &target, c.code);
        // The unary plus hands the macro a plain value, where the bare member would be bound by
        // reference.
        EXPECT_EQ(+p.v, +c.corner.v) << int(c.code);
        EXPECT_EQ(+p.h, +c.corner.h) << int(c.code);
    }
}

// The picture grows until the tighter direction is full and is centred in the other. In the third
// case a fit by width would need 300 / 20 * 10 = 150 of height where only 100 is there, so height
// decides: 200 wide, with 50 left over on each side.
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
        // MakePropScale changes the rectangle in place, so it works on a copy of the constant
        // case.
        LargeRectRec t = c.target;
        MakePropScale(&t, &c.picture);
        EXPECT_TRUE(EqualLargeRect(&t, &c.out)) << t.top << " " << t.left << " " << t.bottom << " " << t.right;
    }
}

// A damaged picture can span more than the 32-bit range: its extent is held at the range's end, so it is
// placed and scaled as the largest picture there can be, never as a wrapped negative size.
TEST(Pictographs, AnExtentPastTheCoordinateRangeIsHeldAtItsEnd)
{
    const LargeRectRec target{100, 200, 151, 301};
    const LargeRectRec wide{0, INT32_MIN, 10, INT32_MAX};
    // The true width is 2^32 - 1, which wrapped to 32 bits would be -1 and put the corner at 302.
    // Held at INT32_MAX it is taken from the right edge, 301, and still fits the range.
    EXPECT_EQ(+CalcFirstPoint(&wide, &target, 3).h, 301 - INT32_MAX);
    EXPECT_EQ(+CalcFirstPoint(&wide, &target, 0).h, 250 - INT32_MAX / 2);
    const LargeRectRec tall{INT32_MIN, 0, INT32_MAX, 10};
    EXPECT_EQ(+CalcFirstPoint(&tall, &target, 8).v, 151 - INT32_MAX);

    LargeRectRec t{0, 0, 100, 100};
    MakePropScale(&t, &tall);   // as tall as there is, 10 wide: a line down the middle
    // Scaled to 100 high, a width of 10 against INT32_MAX rounds to nothing, so both sides meet at
    // 50.
    const LargeRectRec line{0, 50, 100, 50};
    EXPECT_TRUE(EqualLargeRect(&t, &line)) << t.top << " " << t.left << " " << t.bottom << " " << t.right;
}

TEST(Pictographs, PictureTableSymbolDrawsItsPictureScaledIntoItsSquare)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    book.UseGreyColors();
    book.BuildColorTable();
    // The pattern list is a global that outlives a test, so it is loaded only if no earlier test
    // did. Its patterns come from the application's resource file, which need be open only while
    // InitPatterns runs.
    if (!PatternList) {
        const int16_t ref = OpenApplicationResFile();
        ASSERT_GE(ref, 0);
        InitPatterns();
        CloseResFile(ref);
    }
    // The colour, erase and pixel calls below act on the current port, so the window's port has to
    // be set before them.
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
    // Pattern 3 in colour 1 paints solid black, while line pattern 1 leaves the outline undrawn,
    // so a dark pixel can only come from the fill.
    rect->attr.graphic.fillPattern = 3;
    rect->attr.graphic.linePattern = 1;
    rect->attr.graphic.fillColor = 1;

    // The storage starts zeroed, so each field not set below reads as zero.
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

    // Drawing here is black on white, so the red component alone, compared with half its 16-bit
    // range, tells the two apart. The arguments are horizontal first, unlike the rectangles, which
    // put top first.
    auto dark = [](int h, int v) {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return c.red < 0x8000;
    };
    // The probes at 82 and 117 lie just within the 81-119 square, and those at 79 and 121 just
    // beyond the symbol's own bounds. A copy that missed the scaling or the centring fails at
    // least one of them.
    EXPECT_TRUE(dark(100, 100));
    EXPECT_TRUE(dark(82, 82));
    EXPECT_TRUE(dark(117, 117));
    EXPECT_FALSE(dark(79, 100));
    EXPECT_FALSE(dark(100, 121));
    EXPECT_EQ((**window.state).mapping, 0) << "the mapping is put back";
    // The symbol only borrowed the table through subTable, so the test frees it, and does so after
    // the last drawing.
    DeleteATable(window.window, picture, 0);
}

// ---- Where the copies go ---------------------------------------------------------------------------------

// A table of black rectangles (points: top, left, bottom, right), drawn back to front in the order given.
ElementTableHandle Picture(DocWindow window, std::initializer_list<LargeRectRec> rects)
{
    // The caller owns the table and frees it with DeleteATable, unless it hands it to the
    // pictograph cache.
    ElementTableHandle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
    for (const LargeRectRec& r : rects) {
        const int16_t index = MakeNewElement(window, table, kDrawingTypeRect, 0);
        EXPECT_GE(index, 0);
        // The pointer is fetched anew for each element, because a table that grows may move its
        // block and leave an older pointer stale.
        ElementRec* e = ElementAt(table, index);
        ToolToClass(kDrawingTypeRect, &e->classProc);
        // SetLRect takes top, left, bottom, right, unlike QuickDraw's SetRect, which takes left
        // first.
        SetLRect(&e->defRect, r.top * P, r.left * P, r.bottom * P, r.right * P);
        e->bounds = e->defRect;
        e->attr.graphic.fillPattern = 3;
        e->attr.graphic.linePattern = 1;
        e->attr.graphic.fillColor = 1;
    }
    return table;
}

// Keeps the expected rectangles readable in points; the drawing code works in large units, P to
// the point.
LargeRectRec Pts(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    return {top * P, left * P, bottom * P, right * P};
}

// What each copy was drawn with: the window's mapping destination and source, the record's kind and the
// picture's front element.
struct Copy {
    LargeRectRec dest, source;
    uint8_t kind;
    // The index of the front element at the moment of the call. Stretchy pictures narrow the
    // display list to one piece at a time, so this tells which piece a copy shows.
    int16_t first;
};
// Shared by all the tests that record. It grows across calls until cleared, which one test uses on
// purpose to count two drawings together.
std::vector<Copy> copies;

void RecordCopy(DocWindow window, ElementTableHandle picture, void*, PictoDrawRec* record)
{
    // The mapping has to be read here, inside the callback: once the drawing returns it has been
    // put back to none and the destination can no longer be relied on.
    WStateHandle s = GetWindowState(window);
    copies.push_back({(**s).mapDest, (**s).mapSource, record->kind, (*picture)->first});
}

// An element filled with the picture as its own (kElemFlagSubTable).
ElementRec FilledElement(ElementTableHandle picture, uint8_t kind, uint8_t options, LargeRectRec bounds)
{
    // The record is zeroed, so fillFlags stays 0 and the picture is the element's own table, not
    // one looked up by number. The element borrows the table and does not free it.
    ElementRec e{};
    e.type = kDrawingTypeRect;
    e.flags = kElemFlagSubTable;
    e.subTable = picture;
    e.bounds = e.defRect = bounds;
    e.attr.graphic.blendKind = kind;
    e.attr.graphic.shadeLevels = options;
    return e;
}

std::string Show(const LargeRectRec& r)
{
    // Divides down to whole points, so two rectangles that differ by less than a point print the
    // same in a failure message.
    return std::to_string(r.top / P) + "," + std::to_string(r.left / P) + "," + std::to_string(r.bottom / P) +
           "," + std::to_string(r.right / P);
}

TEST(Pictographs, SingleCopyKindsPlaceOneCopyInTheTarget)
{
    test_support::WindowFixture window;
    ElementTableHandle picture = Picture(window.window, {{0, 0, 10, 20}});   // 10 high, 20 wide
    const LargeRectRec target = Pts(100, 200, 160, 300);
    struct Case {
        uint8_t kind, code;
        LargeRectRec dest;
        const char* why;
    };
    // The target is 60 high and 100 wide. Natural size at code 8 starts at 160 - 10 = 150 and 300
    // - 20 = 280. The proportional kind scales by 100 / 20 = 5, since filling the height would
    // need 120 of width; that makes it 50 high, with 5 spare above and below when centred and all
    // 10 below when placed at the top.
    const Case cases[] = {
        {50, 1, Pts(100, 200, 110, 220), "natural size, top left"},
        {50, 8, Pts(150, 280, 160, 300), "natural size, bottom right"},
        {50 | 0x80, 0, Pts(125, 240, 135, 260), "the paste default's top bit is ignored"},
        {51, 5, Pts(100, 200, 160, 300), "stretched over the target whatever the code"},
        {52, 0, Pts(105, 200, 155, 300), "proportional: full width, centred"},
        {52, 1, Pts(100, 200, 150, 300), "proportional, placed at the top"},
    };
    for (const Case& c : cases) {
        copies.clear();
        ElementRec e = FilledElement(picture, c.kind, c.code, target);
        ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
        ASSERT_EQ(copies.size(), 1u) << c.why;
        EXPECT_TRUE(EqualLargeRect(&copies[0].dest, &c.dest)) << c.why << ": " << Show(copies[0].dest);
        // The source is the whole picture for each of these kinds, so the scale comes from the
        // destination alone.
        const LargeRectRec source = Pts(0, 0, 10, 20);
        EXPECT_TRUE(EqualLargeRect(&copies[0].source, &source)) << c.why;
    }
    EXPECT_EQ(window.State().mapping, 0);
    DeleteATable(window.window, picture, 0);
}

TEST(Pictographs, TilesAnchoredAtTheCornerCoverTheWholeElementWhereTheUpdateAreaIs)
{
    test_support::WindowFixture window;
    ElementTableHandle picture = Picture(window.window, {{0, 0, 10, 20}});
    // Anchored bottom right at (153, 290): the tiling steps back to (93, 190) and runs 6 columns by 7 rows.
    ElementRec e = FilledElement(picture, 53, 8, Pts(100, 205, 163, 310));
    // Tiles outside the global update area are skipped, so it is widened to count the full tiling,
    // and saved because later drawing depends on it.
    const LargeRectRec savedUpdate = LUpdateRect;
    LUpdateRect = BigRect;
    copies.clear();
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    // From 93 to 163 is 7 rows of 10, and from 190 to 310 is 6 columns of 20, which makes 42. The
    // first row and column start outside the element, so that the anchored copy can sit flush in
    // the opposite corner.
    EXPECT_EQ(copies.size(), 42u);
    LargeRectRec covered = copies.front().dest;
    bool corner = false;
    for (const Copy& c : copies) {
        UnionLRect(&c.dest, &covered);
        EXPECT_EQ(c.dest.bottom - c.dest.top, 10 * P);
        EXPECT_EQ(c.dest.right - c.dest.left, 20 * P);
        corner = corner || (c.dest.bottom == 163 * P && c.dest.right == 310 * P);
    }
    EXPECT_TRUE(corner) << "one copy sits in the bottom-right corner";
    EXPECT_TRUE(LinL(&e.bounds, &covered)) << "the copies cover the element: " << Show(covered);

    // Only the copies that meet the update area are drawn.
    LUpdateRect = Pts(120, 220, 125, 225);
    copies.clear();
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    EXPECT_FALSE(copies.empty());
    // The rows 113-123 and 123-133 and the single column 210-230 meet this area, which gives two
    // copies. The limit of four leaves room for neighbours, yet still fails if the whole grid is
    // drawn.
    EXPECT_LE(copies.size(), 4u);
    for (const Copy& c : copies)
        EXPECT_TRUE(Lintersect(&c.dest, &LUpdateRect)) << Show(c.dest);

    // An interruption of an earlier drawing, not yet cleared, neither stops this one nor is lost.
    LUpdateRect = BigRect;
    // The flag is a global that asks a running drawing to stop. The full count of 42 shows that
    // this drawing begins as if it were clear, and the check after it that the earlier request is
    // still there.
    BreakLoop = 1;
    copies.clear();
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    EXPECT_EQ(copies.size(), 42u);
    EXPECT_EQ(BreakLoop, 1);
    // Cleared by hand, since the drawing leaves it set and a later test would inherit it.
    BreakLoop = 0;
    LUpdateRect = savedUpdate;
    DeleteATable(window.window, picture, 0);
}

TEST(Pictographs, GridKindsDrawOneCopyPerTickCellAndFallBackWithoutTicks)
{
    test_support::WindowFixture window;
    ElementTableHandle picture = Picture(window.window, {{0, 0, 10, 20}});
    PictoSettingsRec settings;
    SaveSettings(window.window, &settings);
    // Packs the values as consecutive 32-bit integers, so the handle's size gives their number.
    // They are offsets in large units from the plot frame's top or left edge: 0, 20 and 60 from a
    // top of 100 bound the rows 100-120 and 120-160.
    auto ticks = [](std::initializer_list<int32_t> values) {
        Handle h = NewHandle(Size(4 * values.size()));
        int32_t i = 0;
        for (int32_t v : values)
            std::memcpy(*h + 4 * i++, &v, 4);
        return h;
    };
    SomeChartStuff = new ChartStuffRec{};
    // Axis 1 governs the rows and axis 3 the columns. With this flag an axis divides the element
    // by its tick list; further down, clearing it on axis 1 leaves one undivided row.
    SomeChartStuff->axes[1].flags = 0x4;
    SomeChartStuff->axes[3].flags = 0x4;
    const LargeRectRec savedUpdate = LUpdateRect;
    LUpdateRect = BigRect;

    // The record is filled by hand so that the tick lists can be chosen freely; the other tests go
    // through ImagePicto with an element.
    PictoDrawRec rec{};
    rec.window = window.window;
    rec.kind = 54;
    rec.picture = picture;
    rec.bounds = Pts(100, 200, 160, 300);
    rec.plotFrame = Pts(100, 200, 160, 300);
    rec.proc = RecordCopy;
    rec.settings = &settings;
    rec.ticks1 = ticks({0, 20 * P, 60 * P});    // rows 100-120 and 120-160
    rec.ticks3 = ticks({0, 50 * P, 100 * P});   // columns 200-250 and 250-300
    copies.clear();
    DrawPictoTypes(&rec);
    // Cells run down the first column and then down the second, and the comparison by index relies
    // on that order.
    const LargeRectRec cells[] = {Pts(100, 200, 120, 250), Pts(120, 200, 160, 250), Pts(100, 250, 120, 300),
                                  Pts(120, 250, 160, 300)};
    ASSERT_EQ(copies.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(EqualLargeRect(&copies[i].dest, &cells[i])) << i << ": " << Show(copies[i].dest);

    rec.kind = 55;   // proportional copies, centred in each cell
    copies.clear();
    DrawPictoTypes(&rec);
    ASSERT_EQ(copies.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const LargeRectRec& d = copies[i].dest;
        // A cell 20 high and 50 wide is limited by its height and holds a copy of 20 by 40. One 40
        // high and 50 wide is limited by its width and holds 25 by 50.
        EXPECT_TRUE(LinL(&d, &cells[i])) << Show(d);
        EXPECT_EQ(d.right - d.left, 2 * (d.bottom - d.top)) << "the picture's proportions: " << Show(d);
    }

    SomeChartStuff->axes[1].flags = 0;   // rows not divided: one row spanning the element
    copies.clear();
    DrawPictoTypes(&rec);
    // One row across the two columns still divided by axis 3.
    EXPECT_EQ(copies.size(), 2u);

    DisposeHandle(rec.ticks3);
    // Nulled as well as disposed, because a null list is what selects the fallback; the old handle
    // would be read as ticks.
    rec.ticks3 = nullptr;   // without both lists kind 55 draws as 52 and says so
    copies.clear();
    DrawPictoTypes(&rec);
    ASSERT_EQ(copies.size(), 1u);
    // DrawPictoTypes rewrites the kind in the caller's record, so a record used again after the
    // fallback has to have its kind set afresh.
    EXPECT_EQ(rec.kind, 52);
    const LargeRectRec single = Pts(105, 200, 155, 300);
    EXPECT_TRUE(EqualLargeRect(&copies[0].dest, &single)) << Show(copies[0].dest);

    DisposeHandle(rec.ticks1);
    delete SomeChartStuff;
    // Null stands for no chart being drawn, and the cache test below expects to find it so after
    // its own clearing.
    SomeChartStuff = nullptr;
    LUpdateRect = savedUpdate;
    RestoreSettings(window.window, &settings, 0);
    DeleteATable(window.window, picture, 0);
}

TEST(Pictographs, StretchyPicturesKeepTheirEndPiecesWhileTheMiddleStretches)
{
    test_support::WindowFixture window;
    // Middle, right end, left end (display order); the picture is 40 high and 100 wide: horizontal.
    ElementTableHandle picture = Picture(window.window, {{30, 20, 70, 80}, {30, 80, 70, 100}, {30, 0, 70, 20}});
    struct Case {
        LargeRectRec bounds;
        LargeRectRec middle, right, left;
    };
    // The end pieces keep their 20 points of width and the middle takes the rest, 300 - 20 - 20 =
    // 260, from 20 to 280. Doubling the height stretches the three pieces crosswise but leaves the
    // ends 20 wide, so they do not grow in proportion.
    const Case cases[] = {
        {Pts(0, 0, 40, 300), Pts(0, 20, 40, 280), Pts(0, 280, 40, 300), Pts(0, 0, 40, 20)},
        {Pts(0, 0, 80, 300), Pts(0, 20, 80, 280), Pts(0, 280, 80, 300), Pts(0, 0, 80, 20)},   // twice as high
    };
    for (const Case& c : cases) {
        copies.clear();
        ElementRec e = FilledElement(picture, 56, 0, c.bounds);
        ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
        ASSERT_EQ(copies.size(), 3u);
        const LargeRectRec* want[] = {&c.middle, &c.right, &c.left};
        for (int16_t i = 0; i < 3; ++i) {
            EXPECT_EQ(copies[size_t(i)].first, i) << "each piece drawn alone";
            EXPECT_EQ(copies[size_t(i)].kind, 51);
            EXPECT_TRUE(EqualLargeRect(&copies[size_t(i)].dest, want[i])) << i << ": " << Show(copies[size_t(i)].dest);
        }
        // To draw one piece alone, the table's first and last and the links between elements are
        // changed for a while. They belong to the picture, so if they were left changed the next
        // drawing would show only part of it.
        EXPECT_EQ((*picture)->first, 0) << "the display list is put back";
        EXPECT_EQ((*picture)->last, 2);
        EXPECT_EQ(ElementAt(picture, 0)->next, 1);
        EXPECT_EQ(ElementAt(picture, 2)->previous, 1);
    }
    ElementTableHandle one = Picture(window.window, {{0, 0, 10, 20}});
    ElementRec e = FilledElement(one, 56, 0, Pts(0, 0, 40, 300));
    copies.clear();
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    EXPECT_TRUE(copies.empty()) << "a stretchy picture needs two or three elements";
    DeleteATable(window.window, one, 0);
    DeleteATable(window.window, picture, 0);
}

TEST(Pictographs, TheCacheKeepsOneTableUnderItsNumber)
{
    test_support::WindowFixture window;
    ElementTableHandle a = Picture(window.window, {{0, 0, 10, 10}});
    ElementTableHandle b = Picture(window.window, {{0, 0, 20, 20}});
    // The cache is a global, so this also relies on earlier tests having left it empty.
    EXPECT_EQ(ReadPictoCache(3), nullptr);
    // The cache owns the table from here on. It holds a single entry, so storing another frees
    // this one, and clearing frees the last. That is why this test has no DeleteATable: it would
    // free the tables twice.
    CachePicto(window.window, a, 3);
    EXPECT_EQ(ReadPictoCache(3), a) << "hit";
    EXPECT_EQ(ReadPictoCache(4), nullptr) << "miss";
    CachePicto(window.window, b, 4);   // frees a
    EXPECT_FALSE(IsValidHdl(a));
    EXPECT_EQ(ReadPictoCache(3), nullptr);
    EXPECT_EQ(ReadPictoCache(4), b);
    ClearPictoCache();
    EXPECT_EQ(ReadPictoCache(4), nullptr);
    EXPECT_FALSE(IsValidHdl(b));
    EXPECT_EQ(PictoCacheID, 0);
}

// ---- Built-in drawings ---------------------------------------------------------------------------------

class BuiltInDrawings : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.UseGreyColors();
        book.BuildColorTable();
        // The file stays open for the whole test, because built-in drawings are fetched from it as
        // named resources when they are first drawn.
        resources = OpenApplicationResFile();
        ASSERT_GE(resources, 0);
        if (!PatternList)
            InitPatterns();
        SetPort(GetWindowPort(window.window));
        Rect all{0, 0, 300, 400};
        ForeColor(blackColor);
        BackColor(whiteColor);
        EraseRect(&all);
    }
    void TearDown() override
    {
        // gtest runs TearDown even when an assertion stopped SetUp, so the file is closed only if
        // it was opened.
        if (resources >= 0)
            CloseResFile(resources);
    }
    bool Dark(int h, int v) const
    {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return c.red < 0x8000;
    }
    // A symbol element of font, size 40, on (100, 100), with the given flags and code.
    ElementRec Symbol(int16_t font, uint8_t flags, int16_t code)
    {
        // The symbol's code travels in labelTextId, and the flags byte decides whether it is drawn
        // as a picture or as a character of the font.
        ElementRec e{};
        e.type = kDrawingTypeNSymbol;
        ToolToClass(kDrawingTypeNSymbol, &e.classProc);
        e.flags = kElemFlagText;
        e.attr.text.font = font;
        e.attr.text.size = 40;
        e.attr.text.color = 1;
        e.attr.text.labelTextId = code;
        SetSymbolByte(&e.attr.text, kSymbolByteFlags, flags);
        SetLRect(&e.bounds, 80 * P, 80 * P, 120 * P, 120 * P);
        e.origin = {100 * P, 100 * P};
        return e;
    }

    test_support::WindowFixture window;
    // Built from window, so it has to be declared after it; members are destroyed in reverse,
    // which lets the notebook go first.
    test_support::NotebookFixture book{window};
    int16_t resources = -1;
};

TEST_F(BuiltInDrawings, BuiltInSymbolsDrawTheirStoredShapes)
{
    // A 40-point symbol: squared, inset by a seventh, then a point: the drawing's 100-point grid maps onto
    // about 86.7-113.3. The filled square (code 48) spans 21-79 of it, the circle (49) has radius 34.
    Rect r{80, 80, 120, 120};
    // The box is about 26.6 points wide, so 21 and 79 on the grid fall near 92.3 and 107.7. That
    // puts 93 just inside the square, and 89 and 110 outside it.
    EXPECT_EQ(DrawBuiltInSymbol(window.window, &r, 48, 40, 1), 1);
    EXPECT_TRUE(Dark(100, 100));
    EXPECT_TRUE(Dark(93, 93));
    EXPECT_FALSE(Dark(89, 89)) << "the square is smaller than its box";
    EXPECT_FALSE(Dark(100, 110));

    Rect wipe{0, 0, 300, 400};
    // Wiped first, or the square's pixels would pass for the circle's.
    EraseRect(&wipe);
    EXPECT_EQ(DrawBuiltInSymbol(window.window, &r, 49, 40, 1), 1);
    EXPECT_TRUE(Dark(100, 100));
    EXPECT_TRUE(Dark(100, 93));
    // The radius of 34 comes to about 9 points. (100, 93) is 7 from the centre and inside, while
    // (93, 93) is about 9.9 away and outside, though the square covered it.
    EXPECT_FALSE(Dark(93, 93)) << "a circle leaves its corners";
    EXPECT_EQ(ChartIDBeingDrawn, -1);
    EXPECT_EQ(window.State().mapping, 0);
}

TEST_F(BuiltInDrawings, WithoutTheSymbolFontFontSymbolsDrawTheirBuiltInDrawing)
{
    const int16_t saved = UsePictoSymbols;
    // Lets a font character fall back to the built-in drawing. It is put back before the second
    // half, where the symbol's own flag asks for the drawing.
    UsePictoSymbols = 1;
    ElementRec e = Symbol(32000, 0, 49);   // a font character, its font not installed
    EXPECT_EQ(NSymbolClass(kMsgDraw, window.window, &e), 1);
    EXPECT_TRUE(Dark(100, 100)) << "drawn as the circle of code 49";
    EXPECT_TRUE(Dark(100, 93));
    EXPECT_FALSE(Dark(93, 93));
    UsePictoSymbols = saved;
    Rect wipe{0, 0, 300, 400};
    EraseRect(&wipe);
    ElementRec flagged = Symbol(kSymbolFontBuiltIn, kSymbolDrawAsPicture, 49);   // the chart engine's form
    EXPECT_EQ(NSymbolClass(kMsgDraw, window.window, &flagged), 1);
    EXPECT_TRUE(Dark(100, 100));
    EXPECT_FALSE(Dark(93, 93));
}

TEST_F(BuiltInDrawings, PictureSymbolSamplesDrawTheTableGiven)
{
    ElementTableHandle picture = Picture(window.window, {{0, 0, 10, 10}});
    Rect r{80, 80, 120, 120};
    // Set to a chart number so that the check after the call can tell a restored value from one
    // merely reset to -1.
    ChartIDBeingDrawn = 4;
    EXPECT_EQ(DrawPicSymbol(window.window, &r, picture, 40, 1), 1);
    EXPECT_EQ(ChartIDBeingDrawn, 4) << "drawn as no chart's, then put back";
    ChartIDBeingDrawn = -1;
    EXPECT_TRUE(Dark(100, 100));
    EXPECT_TRUE(Dark(82, 82)) << "the square fills the sample's rectangle, one point inside";
    EXPECT_FALSE(Dark(79, 100));
    EXPECT_TRUE(IsElementTable(picture)) << "the table stays the caller's";
    DeleteATable(window.window, picture, 0);
}

TEST_F(BuiltInDrawings, AMissingOrDamagedDrawingDrawsNothing)
{
    Rect r{80, 80, 120, 120};
    // The result is 1 here too, so it does not tell whether anything was drawn; only the pixel
    // does.
    EXPECT_EQ(DrawBuiltInSymbol(window.window, &r, 250, 40, 1), 1) << "no 'OBJT' named 250";
    EXPECT_FALSE(Dark(100, 100));

    // A Pascal string: the length byte, 2, and then the characters. The drawings are named by
    // their symbol code written in digits, here 49 for the circle.
    Str255 name{2, '4', '9'};
    Handle resource = GetNamedResource(FOUR_CHAR_CODE("OBJT"), name);
    ASSERT_TRUE(IsValidHdl(resource));
    // Works on a copy, so the damage below never reaches the resource's own handle, which the
    // drawing code may use again.
    const std::vector<uint8_t> bytes(*resource, *resource + GetHandleSize(resource));
    // Runs the two steps that turn a stored drawing into a table and answers whether both
    // succeeded. Whatever is made on the way is freed, so it can be called several times for each
    // byte of the resource.
    auto convert = [&](const std::vector<uint8_t>& b) {
        Handle stored = NewHandle(Size(b.size()));
        if (!b.empty())
            std::memcpy(*stored, b.data(), b.size());
        Handle native = MakeANativeObjectHandle(stored, 36, false, false);
        if (!native) {
            // When the conversion gives nothing, the input handle still belongs to the caller and
            // is released here.
            DisposeHandle(stored);
            return false;
        }
        ElementTableHandle table = MakeTableFromHandle(native, window.window, 0);
        // The table does not depend on this handle, so it is released whether or not a table was
        // made.
        DisposeHandle(native);
        if (!table)
            return false;
        EXPECT_TRUE(IsElementTable(table));
        DeleteATable(window.window, table, 0);
        return true;
    };
    // The whole drawing has to convert first; otherwise the refusals below would prove nothing
    // about the cuts.
    ASSERT_TRUE(convert(bytes)) << "the stored drawing as compiled";
    // Each shorter length has to be refused, from no bytes at all to one byte short.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(convert(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)))) << "cut to " << n;
    for (size_t at = 0; at < bytes.size(); ++at) {   // every byte damaged: a clean answer, no overrun
        for (uint8_t value : {uint8_t(0xFF), uint8_t(0x7F), uint8_t(bytes[at] ^ 0x01)}) {
            std::vector<uint8_t> damaged = bytes;
            damaged[at] = value;
            // The answer is dropped because some damage, such as a changed coordinate, can still
            // leave a usable drawing. What counts is that the call returns and that a table it
            // makes passes the check inside convert.
            convert(damaged);
        }
    }
}

TEST_F(BuiltInDrawings, BuiltInPictographsFillAShape)
{
    // Pictograph 4, a bar with rounded ends, stretched over a rectangle as a chart pictograph fill.
    ElementRec e{};
    e.type = kDrawingTypeRect;
    ToolToClass(kDrawingTypeRect, &e.classProc);
    e.bounds = e.defRect = Pts(50, 50, 90, 250);
    // Neither a plain fill nor an outline is drawn, so dark pixels can only come from the
    // pictograph.
    e.attr.graphic.fillPattern = 1;
    e.attr.graphic.linePattern = 1;
    e.attr.graphic.blendKind = 56;
    e.attr.graphic.fillFlags = 0x20 | 0x04;
    // The picture is named by number here, not carried in subTable.
    e.attr.graphic.shadeLevel = 4;
    // The same element is drawn on both paths, with a wipe between, so one path's pixels cannot
    // satisfy the other's checks.
    for (uint8_t quartz : {1, 0}) {
        SCOPED_TRACE(quartz ? "Quartz" : "QuickDraw");
        SetQuartzAvailable(quartz);
        Rect wipe{0, 0, 300, 400};
        EraseRect(&wipe);
        EXPECT_EQ(RectClass(kMsgDraw, window.window, &e), 1);
        EXPECT_TRUE(Dark(150, 70)) << "the shaft";
        EXPECT_TRUE(Dark(245, 70)) << "the right end, at its own width";
        EXPECT_FALSE(Dark(249, 52)) << "its rounded corner";
        EXPECT_FALSE(Dark(150, 95)) << "outside the element";
    }
    SetQuartzAvailable(1);
}

TEST_F(BuiltInDrawings, AChartPictographIsBuiltOnceAndKeptUntilTheChartIsDrawn)
{
    test_support::ChartFixture charts{book};
    Handle formats = NewListHandle(kListKindBS);
    GeneralRec general{};
    general.chartType = 1;
    DirtyRec dirty{};
    ASSERT_EQ(SetListItem(formats, 0, kPartGeneral, &general, sizeof general), noErr);
    ASSERT_EQ(SetListItem(formats, 0, kPartDirty, &dirty, sizeof dirty), noErr);
    charts.AddChart(5, Pts(20, 20, 120, 220), formats);
    // Passed on as raw bytes. The view is given its length explicitly, because the zero values
    // would otherwise end it early.
    const int16_t header[9] = {1, 0, 3, book.Sheet(0).id, 1, 0, 0, 0, 0};
    charts.AddGather(5, {{1, std::string_view(reinterpret_cast<const char*>(header), sizeof header)}});
    theChartID = -1;
    // InstallPicto takes no chart number, so the chart has to be made current before the call.
    ASSERT_EQ(SetFormatGlobals(5), noErr);
    // The chart's pictograph 1: a 10 x 20 point picture, stored in its serialised form.
    ElementTableHandle picture = Picture(window.window, {{0, 0, 10, 20}});
    FillHandleRec fill{};
    ASSERT_TRUE(InitFillHandle(&fill, 256));
    ASSERT_TRUE(SaveTableToHandle(picture, &fill));
    Handle record = EndFillHandle(&fill);
    // The result is the number the pictograph was stored under, and the fill below names it in
    // shadeLevel.
    ASSERT_EQ(InstallPicto(record), 1);
    DisposeHandle(record);
    // The record and its table are both gone before anything is drawn, so the fill can only be
    // built from what the chart stored.
    DeleteATable(window.window, picture, 0);

    ElementRec e{};
    e.type = kDrawingTypeRect;
    e.bounds = e.defRect = Pts(50, 50, 90, 150);
    e.attr.graphic.blendKind = 52;
    e.attr.graphic.shadeLevels = 0x10;   // fit to the plot frame
    e.attr.graphic.fillFlags = 0x20;
    e.attr.graphic.shadeLevel = 1;
    ChartIDBeingDrawn = 5;
    theChartID = -1;   // another chart current before the drawing
    // Opens the span in which a chart's pictographs may be built and kept. ClearPictoCache closes
    // it: it frees the cached table and the chart records and puts the engine's current chart
    // back.
    InitPictoCache();
    ASSERT_NE(SomeChartStuff, nullptr) << "the chart's general and axis records are read";
    EXPECT_EQ(SomeChartStuff->general.chartType, 1);
    copies.clear();
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    const ElementTableHandle built = ReadPictoCache(1);
    ASSERT_TRUE(built) << "built and cached";
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    EXPECT_EQ(SavedPicto, built) << "the second fill takes the cached table";
    // The vector was not cleared between the two drawings, so it holds one copy from each.
    ASSERT_EQ(copies.size(), 2u);
    // The frame is 100 by 200, the picture's own 1 to 2 shape, so the copy fills it exactly.
    // Fitted to the element, 40 by 100, it would have been only 40 by 80.
    const LargeRectRec inFrame = Pts(20, 20, 120, 220);   // the plot frame, the picture's proportions
    EXPECT_TRUE(EqualLargeRect(&copies[0].dest, &inFrame)) << Show(copies[0].dest);

    e.attr.graphic.shadeLevel = 2;   // no such pictograph: nothing
    copies.clear();
    ImagePicto(window.window, &e, RecordCopy, nullptr, 0);
    EXPECT_TRUE(copies.empty());
    ClearPictoCache();
    EXPECT_EQ(ReadPictoCache(1), nullptr);
    EXPECT_FALSE(IsValidHdl(built));
    EXPECT_EQ(SomeChartStuff, nullptr);
    EXPECT_EQ(theChartID, -1) << "the engine's current chart is put back";
    ChartIDBeingDrawn = -1;
}

// ---- Plot frames ---------------------------------------------------------------------------------------

TEST_F(BuiltInDrawings, RectanglesOfAPlotAreaStayInsideThePlotFrame)
{
    ChartListRec chart{};
    chart.plotFrame = Pts(50, 50, 100, 100);
    // Files the record under chart 3. Chart 9 in the cases below has no entry, which makes it the
    // chart without a frame.
    ASSERT_EQ(SetListItem(book.Book().chartList, 0, 3, &chart, sizeof chart), noErr);
    ElementRec e{};
    e.type = kDrawingTypeRect;
    ToolToClass(kDrawingTypeRect, &e.classProc);
    // Marks the rectangle as part of a plot area; the frame is then looked up by
    // ChartIDBeingDrawn.
    e.flags = kElemFlagPlotFrameBounds;
    e.bounds = e.defRect = Pts(20, 20, 150, 150);
    e.attr.graphic.fillPattern = 3;
    e.attr.graphic.linePattern = 1;
    e.attr.graphic.fillColor = 1;
    struct Case {
        int16_t chart;
        LargeRectRec defRect;
        bool inside, outside;
        const char* why;
    };
    const Case cases[] = {
        {3, Pts(20, 20, 150, 150), true, false, "cut to the frame"},
        {3, Pts(120, 120, 150, 150), false, false, "no overlap: nothing"},
        {-1, Pts(20, 20, 150, 150), true, true, "no chart being drawn: the whole rectangle"},
        {9, Pts(20, 20, 150, 150), true, true, "a chart without a frame: the whole rectangle"},
    };
    for (uint8_t quartz : {1, 0}) {
        SetQuartzAvailable(quartz);
        for (const Case& c : cases) {
            Rect wipe{0, 0, 300, 400};
            EraseRect(&wipe);
            ChartIDBeingDrawn = c.chart;
            // Only the defining rectangle varies; bounds stays at 20 to 150 throughout.
            e.defRect = c.defRect;
            EXPECT_EQ(RectClass(kMsgDraw, window.window, &e), 1);
            // The point at 75 lies in the frame. The one at 130 lies beyond it but within the
            // second case's rectangle, so it shows whether that one was drawn uncut.
            EXPECT_EQ(Dark(75, 75) || Dark(130, 130), c.inside) << c.why << (quartz ? " (Quartz)" : "");
            // Both points lie outside the frame, one on each side of it, so a cut that misses
            // either side is noticed.
            EXPECT_EQ(Dark(30, 30) || Dark(110, 110), c.outside) << c.why << (quartz ? " (Quartz)" : "");
            EXPECT_TRUE(EqualLargeRect(&e.defRect, &c.defRect)) << "the defining rectangle is put back";
        }
    }
    ChartIDBeingDrawn = -1;
    SetQuartzAvailable(1);
}

}  // namespace
