// ChartClassTest.cpp - the chart element on a page: created from a built chart, drawn through its parts
// table at its place, hit and hilited, moved with its parts and frames, resized by a rebuild into the new
// frame, deleted with its records; damaged parts tables answer without crashing.
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/MultiChart.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/SelectedChart.h"
#include "core/SparseList.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "tests/chart/objects/ChartElementPage.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using render_support::DrawPath;
using render_support::Picture;
using test_support::ChartElementPage;

// Coordinates are in large units, 256 to a pixel at the scale these tests render, so a move of 20
// * kPt is 5120 units and shows as 20 pixels.
constexpr int32_t kPt = 256;

// The bounds of every part, in display order.
std::vector<LargeRectRec> PartBounds(ElementTableHandle parts)
{
    // The rectangles are copied, so a list taken before a move stays unchanged and can be compared
    // entry by entry with one taken after it; that comparison relies on both lists following the
    // same display order.
    std::vector<LargeRectRec> out;
    ForEachLinked(parts, [&](int16_t i) { out.push_back(ElementAt(parts, i)->bounds); });
    return out;
}

// The pixels that are not white.
long Inked(const Picture& p)
{
    long n = 0;
    // The mask drops the top byte of a pixel, so only its red, green and blue decide whether it is
    // white.
    for (uint32_t px : p.pixels)
        n += (px & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// Moves the element as a drag by (h, v) large units.
int16_t Drag(ChartElementPage& page, int32_t h, int32_t v)
{
    // The move is the difference between the two points. LargePointRec holds the vertical
    // coordinate first, which is why v is added in the first member although the function takes h
    // first.
    TrackerRec tracker{};
    tracker.anchor = LargePointRec{100 * kPt, 100 * kPt};
    tracker.current = LargePointRec{100 * kPt + v, 100 * kPt + h};
    ElementTrackRec rec{&tracker, page.page, page.index, {}};
    return ChartClass(kMsgOffset, page.Window(), &rec);
}

// Resizes the element as a drag of its frame would: the start rectangle is the element's present
// bounds and the current one the wanted bounds. ChartClass maps the plot frame from one to the
// other, so the start must be read before anything changes the element.
int16_t Resize(ChartElementPage& page, const LargeRectRec& to)
{
    TrackerRec tracker{};
    tracker.startRect = page.Element().bounds;
    tracker.currentRect = to;
    ElementTrackRec rec{&tracker, page.page, page.index, {}};
    return ChartClass(kMsgResize, page.Window(), &rec);
}

TEST(ChartClassTest, CreatePutsTheBuiltChartOnThePageAsOneElementOwningItsParts)
{
    ChartElementPage page;
    ASSERT_EQ(page.built, noErr);
    ASSERT_GT(page.created, 0);
    // The create message answers the new element's index plus one, so the first slot, index 0,
    // answers 1 and stays distinct from 0.
    ASSERT_EQ(page.created, page.index + 1);
    const ElementRec& e = page.Element();
    EXPECT_EQ(e.type, kDrawingTypeChart);
    EXPECT_EQ(e.classProc, ProcedureID(ChartClass));
    EXPECT_EQ(e.series, ChartElementPage::kId);
    EXPECT_EQ(e.category, kChartTypeColumn);
    EXPECT_TRUE(e.flags & kElemFlagChartLive);
    EXPECT_TRUE(e.flags & kElemFlagGroupTable);
    EXPECT_TRUE(HoldsSubTable(e.flags));
    // Creation also leaves the new element's index in this global.
    EXPECT_EQ(LastChartElemIndex, page.index);
    // The bounds hold every part and the plot frame; the defining rectangle equals them.
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    // LinL asks whether its first rectangle lies within its second, so the order of the arguments
    // matters.
    EXPECT_TRUE(LinL(&frame, &e.bounds));
    for (const LargeRectRec& b : PartBounds(page.Parts()))
        EXPECT_TRUE(LinL(&b, &e.bounds));
    EXPECT_TRUE(EqualLargeRect(&e.defRect, &e.bounds));
}

TEST(ChartClassTest, ElementDrawsItsPartsAtItsPlaceOnAPngPageAndAPdfPage)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    // The same parts are drawn twice, once straight from their own table and once through the
    // page's chart element. Nearly equal pictures show that the element neither shifts nor scales
    // its parts.
    const Picture direct = render_support::RenderTable(page.Window(), page.Parts(), DrawPath::Quartz);
    const Picture viaElement = render_support::RenderTable(page.Window(), page.page, DrawPath::Quartz);
    EXPECT_GT(Inked(viaElement), 2000) << "the bars, axes and legend show";
    EXPECT_LE(render_support::DifferentPixels(direct, viaElement, 24), 40)
        << "the element draws its parts table where the parts lie";
    EXPECT_EQ(ChartIDBeingDrawn, -1) << "no chart is being drawn afterwards";

    test_support::ScratchFolder dir;
    const std::string pdf = dir.Path("page.pdf");
    ASSERT_EQ(render_support::RenderTableToPDF(page.Window(), page.page, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    // The names are looked for in the text read back from the PDF, so labels drawn merely as
    // outlines would not be found.
    for (const char* text : {"S1", "S2", "C1", "C3"})
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in " << pages[0].text;
}

TEST(ChartClassTest, MovingTheElementMovesEveryPartItsPlotFrameAndItsLegend)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    // Parts, bounds, frames and picture are all taken as copies before the drag, because the move
    // changes the element, its parts table and the chart's records in place.
    const std::vector<LargeRectRec> before = PartBounds(page.Parts());
    const LargeRectRec bounds = page.Element().bounds;
    LargeRectRec frame{}, legend{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    // GetOneLegendFrame takes no chart id, so the chart has to be made the current one first. The
    // same call is needed again after the move.
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&legend, 1), noErr);
    const Picture was = render_support::RenderTable(page.Window(), page.page, DrawPath::Quartz);

    const int32_t h = 20 * kPt, v = 10 * kPt;
    EXPECT_EQ(Drag(page, h, v), 1);

    const std::vector<LargeRectRec> after = PartBounds(page.Parts());
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        LargeRectRec want = before[i];
        OffsetLRect(&want, h, v);
        EXPECT_TRUE(EqualLargeRect(&want, &after[i])) << "part " << i;
    }
    LargeRectRec want = bounds;
    OffsetLRect(&want, h, v);
    EXPECT_TRUE(EqualLargeRect(&want, &page.Element().bounds));
    LargeRectRec movedFrame{}, movedLegend{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &movedFrame), 1);
    OffsetLRect(&frame, h, v);
    EXPECT_TRUE(EqualLargeRect(&frame, &movedFrame));
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&movedLegend, 1), noErr);
    OffsetLRect(&legend, h, v);
    EXPECT_TRUE(EqualLargeRect(&legend, &movedLegend));

    // The page shows the same chart 20 pixels right and 10 down.
    const Picture now = render_support::RenderTable(page.Window(), page.page, DrawPath::Quartz);
    // Each old pixel is compared with the one 20 to the right and 10 below it, and the loops stop
    // that far short of the edges to keep the second lookup inside the picture. The move is a
    // whole number of pixels, so edges should be smoothed alike; up to 200 pixels may still
    // differ.
    long differing = 0;
    for (int y = 0; y + 10 < was.height; ++y)
        for (int x = 0; x + 20 < was.width; ++x)
            differing += was.RGB(x, y) != now.RGB(x + 20, y + 10);
    EXPECT_LE(differing, 200);

    // While DontOffsetPlotframe is set the frames stay.
    DontOffsetPlotframe = 1;
    // This is an expectation and not an assertion, so that a failure still reaches the next line.
    // The flag is a global and left set it would hold the frames still in later moves too.
    EXPECT_EQ(Drag(page, h, v), 1);
    DontOffsetPlotframe = 0;
    LargeRectRec kept{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &kept), 1);
    // The parts have now moved twice but the frame once, so it still equals the one read after the
    // first drag.
    EXPECT_TRUE(EqualLargeRect(&kept, &movedFrame));
}

TEST(ChartClassTest, ResizeRebuildsTheChartIntoTheMappedFrame)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    // Kept only to be compared and tested for validity after the rebuild; its contents must not be
    // read then.
    const ElementTableHandle oldParts = page.Parts();
    const LargeRectRec bounds = page.Element().bounds;
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    LargeRectRec to = bounds;
    // With bounds 400 pixels wide the right edge moves in by 400 / 4 = 100, leaving 300. The
    // height shrinks by a fixed 40 pixels, so the two directions are scaled differently.
    to.right = bounds.right - (bounds.right - bounds.left) / 4;   // three quarters as wide
    to.bottom = bounds.bottom - 40 * kPt;

    EXPECT_EQ(Resize(page, to), 1);

    LargeRectRec want = frame, got{};
    // The expected frame comes from the same mapping, old bounds to new bounds, applied to the
    // frame saved before the resize.
    MapLRect(&want, &bounds, &to);
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &got), 1);
    EXPECT_TRUE(EqualLargeRect(&want, &got));
    EXPECT_NE(page.Parts(), oldParts) << "the chart was rebuilt into a new parts table";
    EXPECT_FALSE(IsValidHdl(oldParts)) << "the old parts are freed";
    EXPECT_TRUE(LinL(&got, &page.Element().bounds));
    // The rebuilt axes span the new frame: no part reaches beyond the old plot frame's right by the width
    // taken off.
    int16_t first = -1;
    LargeRectRec axes{}, tallest{}, widest{};
    // The search gathers the rectangle covering the axis parts in axes. Its right edge must then
    // lie within one pixel of the new frame's on either side, so axes left at the old width and
    // axes drawn too short both fail.
    ASSERT_GT(FindChartElements(page.Window(), page.Parts(), &axes, kPartAxis, &tallest, &widest, &first), 0);
    EXPECT_LE(axes.right, got.right + kPt);
    EXPECT_GE(axes.right, got.right - kPt);
}

TEST(ChartClassTest, RotatedChartIsHitAsItsRectangleNotByItsParts)
{
    // The hit port is global and may already exist from an earlier test, so it is made only when
    // absent.
    if (!HitWorld) {
        ASSERT_NE(CreateHitPort(), nullptr);
    }
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    // The centre of the first column.
    LargeRectRec bar{};
    // The callback answers true to go on and false to stop, so bar becomes the first column in
    // display order. The part id is compared without its sign. If no column is found bar stays
    // empty and the assertion below ends the test.
    ForEachLinked(page.Parts(), [&](int16_t i) {
        const ElementRec* e = ElementAt(page.Parts(), i);
        if (std::abs(e->partId) != kPartBox11)
            return true;
        bar = e->bounds;
        return false;
    });
    ASSERT_LT(bar.left, bar.right);
    // Sends a click straight to the chart's class. The element is fetched again on each call, so
    // changes made to its patterns and rotation between clicks are seen.
    auto click = [&](LargePointRec at) {
        ElementMsgRec m{};
        m.window = page.Window();
        m.table = page.page;
        m.index = page.index;
        m.element = &page.Element();
        m.classProc = page.Element().classProc;
        m.clickPoint = at;
        return ChartClass(kMsgClick, page.Window(), &m);
    };
    const LargePointRec onBar{(bar.top + bar.bottom) / 2, (bar.left + bar.right) / 2};
    ElementRec& chart = page.Element();
    chart.attr.graphic.linePattern = 1;   // the chart's own rectangle: no frame, no fill
    chart.attr.graphic.fillPattern = 1;
    // The chart's own rectangle is empty here, so this hit can only come from the column under the
    // point.
    EXPECT_EQ(click(onBar), 1) << "a part under the point";
    // Turned half round the rectangle covers the same place; it answers as a rectangle, not by its parts.
    chart.rotation = 100 + 180;
    // The point and the parts table are the same as in the click before. Only the rotation
    // differs, so the changed answer shows that a turned chart does not ask its parts.
    EXPECT_EQ(click(onBar), 0) << "an empty rectangle";
    chart.attr.graphic.fillPattern = 3;
    chart.attr.graphic.fillColor = 1;
    EXPECT_EQ(click(onBar), 1) << "a filled rectangle";
}

TEST(ChartClassTest, PartsAboveOrLeftOfTheOriginMoveTheNewChartToZero)
{
    ChartElementPage page;
    ASSERT_EQ(page.built, noErr);
    // A second chart element made from a copy of the parts moved up and left beyond the origin.
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    // The plot frame's top goes to -30 pixels and its left to -50: a top at 100 pixels gives a
    // move of -130. The bounds hold the frame, so they become negative as well.
    const int32_t dv = -(frame.top + 30 * kPt), dh = -(frame.left + 50 * kPt);
    EXPECT_EQ(Drag(page, dh, dv), 1);
    // Copied by value, because the element is deleted before its old height is compared with the
    // new one.
    const LargeRectRec moved = page.Element().bounds;
    ASSERT_LT(moved.top, 0);
    // Take the element off the page (keeping its parts) and create it again.
    ElementTableHandle parts = page.Parts();
    // The element owns its parts table, so the handle is cleared before the deletion; otherwise
    // the parts would be freed with the element and the create message below would be given a dead
    // handle.
    page.Element().subTable = Handle();
    DeleteAnElement(page.page, page.index);
    ChartMessageRec create{};
    create.table = parts;
    create.chartId = ChartElementPage::kId;
    const int16_t made = ChartClass(kMsgCreate, page.Window(), &create);
    ASSERT_GT(made, 0);
    // The create message reports the new element's slot in walkIndex. The fixture finds its
    // element by index, so this must be set before page.Element() or page.Parts() is used again.
    page.index = create.walkIndex;
    const LargeRectRec b = page.Element().bounds;
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.left, 0);
    // An unchanged height shows that the chart was shifted to the origin and not cut off or
    // squeezed there.
    EXPECT_EQ(b.bottom - b.top, moved.bottom - moved.top);
    for (const LargeRectRec& part : PartBounds(page.Parts()))
        EXPECT_TRUE(LinL(&part, &b));
}

TEST(ChartClassTest, ChartOverAPrototypeTakesItsSlotMasterKindAndFrame)
{
    ChartElementPage page;
    ASSERT_EQ(page.built, noErr);
    ElementTableHandle parts = page.Parts();
    // The parts are detached before their element goes, so that they outlive it and can be given
    // to the chart made over the placeholder.
    page.Element().subTable = Handle();
    DeleteAnElement(page.page, page.index);
    const int16_t proto = NewElement(page.Window(), page.page);
    ASSERT_GE(proto, 0);
    ElementRec* p = ElementAt(page.page, proto);
    // The kind stored is 123 - 20 = 103, which is 0x67. It goes into the low byte of origin.h,
    // which is zero below, so 0x12345600 becomes 0x12345667 and the upper bytes must survive.
    p->type = 123;
    p->origin.h = int32_t(0x12345600);
    p->bounds = p->defRect = LargeRectRec{100 * kPt, 50 * kPt, 400 * kPt, 550 * kPt};
    // This global names the slot the next created chart takes over. It is put back to -1 before
    // the first assertion on the result, since a failed assertion leaves the test at once and
    // would hand the setting on to later ones.
    ProtoChartToUse = proto;
    ChartMessageRec create{};
    create.table = parts;
    create.chartId = ChartElementPage::kId;
    const int16_t made = ChartClass(kMsgCreate, page.Window(), &create);
    ProtoChartToUse = -1;
    // The answer is again index plus one, so this also proves that the placeholder's slot was
    // reused and no second element was added.
    ASSERT_EQ(made, proto + 1);
    page.index = proto;
    const ElementRec& e = page.Element();
    EXPECT_EQ(e.type, kDrawingTypeChart);
    EXPECT_EQ(uint32_t(e.origin.h), 0x12345600u | 103u) << "master kind: the placeholder's type - 20";
    EXPECT_TRUE(e.flags & kElemFlagFromProto);
    // Fitted into the placeholder's frame: the chart keeps within it.
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    // The rectangle is written out again because the chart has replaced the placeholder's bounds
    // by now.
    const LargeRectRec templateFrame{100 * kPt, 50 * kPt, 400 * kPt, 550 * kPt};
    EXPECT_TRUE(LinL(&frame, &templateFrame));
}

TEST(ChartClassTest, DeleteRemovesTheChartsRecordsAndItsParts)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    // The handle is saved because the element it hangs on is gone after the message, and its
    // validity is checked then.
    const ElementTableHandle parts = page.Parts();
    ElementMsgRec m{};
    m.window = page.Window();
    m.table = page.page;
    m.index = page.index;
    m.element = &page.Element();
    m.classProc = page.Element().classProc;
    EXPECT_EQ(ChartClass(kMsgDelete, page.Window(), &m), 1);
    LargeRectRec frame{};
    EXPECT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 0) << "no chart-list item";
    // The gather list keys a chart by its negated id, and a missing item has no positive size.
    EXPECT_LE(GetItemSize(GetGatherList(), 0, int16_t(-ChartElementPage::kId)), 0) << "no gather entry";
    EXPECT_FALSE(IsValidHdl(parts));
    // The chart was the page's only element, so a count of zero shows that the delete message
    // takes the element itself off the page too.
    EXPECT_EQ(CountTable(page.page, 0), 0);
}

TEST(ChartClassTest, DamagedPartsTablesAnswerWithoutCrashing)
{
    struct Case {
        const char* name;
        void (*damage)(ElementRec& chart);
    };
    // The first two cases break the links between parts. The third cuts the handle to the header
    // and one slot while the header still describes the full table. The last leaves the chart
    // without any table.
    const Case cases[] = {
        {"a display list in a circle",
         [](ElementRec& e) {
             ElementTableHandle parts(e.subTable);
             const int16_t first = (*parts)->first;
             // The first part now follows itself, so a walk that waits for the end of the list
             // would never finish.
             ElementAt(parts, first)->next = first;
         }},
        {"a link outside the table",
         [](ElementRec& e) {
             ElementTableHandle parts(e.subTable);
             ElementAt(parts, (*parts)->first)->next = 30000;
         }},
        {"a parts table too short for its slots",
         [](ElementRec& e) { SetHandleSize(e.subTable, kElementTableHeaderSize + kElementSlotSize); }},
        {"no parts table", [](ElementRec& e) {
             DeleteATable(DocWindow{}, ElementTableHandle(e.subTable), 0);
             // Cleared after the table is freed, so that the element is left with no parts and not
             // with a handle to freed memory.
             e.subTable = Handle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a page of its own, since the damage and the rebuild at the end of the
        // loop change the chart.
        ChartElementPage page;
        ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
        c.damage(page.Element());
        EXPECT_EQ(ChartClass(kMsgDraw, page.Window(), &page.Element()), 1);
        // The picture is not looked at; the drawing only has to come to an end.
        render_support::RenderTable(page.Window(), page.page, DrawPath::Quartz);
        ElementMsgRec click{};
        click.window = page.Window();
        click.table = page.page;
        click.index = page.index;
        click.element = &page.Element();
        click.clickPoint = LargePointRec{page.Element().bounds.top + kPt, page.Element().bounds.left + kPt};
        // The answer is left unchecked, because whether a part is hit one pixel inside the corner
        // depends on the damage.
        ChartClass(kMsgClick, page.Window(), &click);
        EXPECT_EQ(ChartClass(kMsgHilite, page.Window(), &click), 1);
        EXPECT_EQ(Drag(page, 10 * kPt, 10 * kPt), 1);
        LargeRectRec to = page.Element().bounds;
        to.right -= 50 * kPt;
        // The resize can succeed in every case because a rebuild makes the parts from the chart's
        // records and does not need the damaged table.
        EXPECT_EQ(Resize(page, to), 1);
        // The rebuild replaces the damaged table with a sound one.
        EXPECT_TRUE(IsElementTable(page.Parts()));
        // A full walk that answers noErr shows that the new table's links are sound, which a check
        // of the table alone would not tell.
        EXPECT_EQ(ForEachLinked(page.Parts(), [](int16_t) {}), noErr);
    }
}

TEST(ChartClassTest, SetChartTypeFollowsTheGeneralFlags)
{
    struct Case {
        uint32_t flags;
        int16_t message;
        int16_t type;
        ProcPtr cls;
        bool live;
    };
    const ProcPtr chart = ProcedureID(ChartClass), unchart = ProcedureID(UnChartClass);
    const ProcPtr chart3D = ProcedureID(Chart3DClass), multi = ProcedureID(MultiChartClass);
    // The third row sets both flags and shows that the multi-chart flag wins over the 3-D one. The
    // un-chart rows keep a separate type for each kind but share one class, and none of them is
    // live.
    const Case cases[] = {
        {0, kMsgCreate, kDrawingTypeChart, chart, true},
        {kGeneralFlag3D, kMsgCreate, kDrawingTypeChart3D, chart3D, true},
        {kGeneralFlagMultiChart | kGeneralFlag3D, kMsgNew, kDrawingTypeMultiChart, multi, true},
        {0, kMsgCreateUnChart, kDrawingTypeUnChart, unchart, false},
        {kGeneralFlag3D, kMsgCreateUnChart, kDrawingTypeUnChart3D, unchart, false},
        {kGeneralFlagMultiChart, kMsgCreateUnChart, kDrawingTypeUnMultiChart, unchart, false},
    };
    for (const Case& c : cases) {
        // The record starts as zeros, so the type, class and live flag found afterwards were set
        // by SetChartType.
        ElementRec e{};
        EXPECT_EQ(SetChartType(&e, c.flags, c.message), &e);
        EXPECT_EQ(e.type, c.type) << c.flags << " " << c.message;
        EXPECT_EQ(e.classProc, c.cls);
        EXPECT_EQ((e.flags & kElemFlagChartLive) != 0, c.live);
    }
}

TEST(ChartClassTest, ViewInRebuildsOnlyChartsMarkedDirty)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    const ElementTableHandle parts = page.Parts();
    // The message carries no record, as it concerns the whole window. It answers 0 whether or not
    // something was rebuilt, so the tests compare the parts handle instead.
    EXPECT_EQ(ChartClass(kMsgIn, page.Window(), nullptr), 0);
    EXPECT_EQ(page.Parts(), parts) << "a clean chart is not rebuilt";
    page.Element().flags |= kElemFlagDirty;
    EXPECT_EQ(ChartClass(kMsgIn, page.Window(), nullptr), 0);
    EXPECT_NE(page.Parts(), parts) << "a dirty chart is rebuilt";
    // The flag has to be cleared by the rebuild; left set, it would cause another one at each
    // later message of this kind.
    EXPECT_FALSE(page.Element().flags & kElemFlagDirty);
}

}  // namespace

namespace {

// Every rebuild numbers its new parts' labels from 1: a chart rebuilt more often than 32,767 label keys
// would allow in one run keeps working and keeps its labels.
TEST(ChartClassTest, RebuiltThousandsOfTimesTheChartKeepsItsLabels)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    const int32_t labels = GetListCount((*page.Parts())->textList, 0);
    // This also guards the division below against zero.
    ASSERT_GT(labels, 0);
    // Enough rebuilds to use up the 16-bit keys if numbering ran on. With 10 labels, 32767 / 10 +
    // 2 = 3278 rebuilds would need 32780 keys.
    const int rebuilds = 32767 / labels + 2;
    for (int i = 0; i < rebuilds; ++i)
        ASSERT_EQ(UpdateOne(page.Window(), ChartElementPage::kId, 1), 1) << "rebuild " << i;
    // The parts are fetched again here, because each rebuild puts a new table in place of the one
    // counted at the start.
    EXPECT_EQ(GetListCount((*page.Parts())->textList, 0), labels);
    EXPECT_EQ(rowCounter, labels) << "the last rebuild's labels have keys 1 to " << labels;
}

TEST(ChartClassTest, FailedRebuildKeepsThePartsShowsTheErrorAndResizeRestoresTheFrames)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    const ElementTableHandle parts = page.Parts();
    const LargeRectRec bounds = page.Element().bounds;
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    // A general record naming no chart type: the chart is current as before, but cannot be built.
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    // A copy of the sound record, stored again near the end so that the chart's frame can be read
    // back as usual.
    const GeneralRec general = theGeneral;
    GeneralRec broken = general;
    broken.chartType = 0;
    ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, &broken, sizeof broken), noErr);
    // Forgetting the current chart makes the next use read the stored records, so the broken one
    // takes effect instead of the globals already loaded.
    theChartID = -1;
    // The error has to appear as a dialog to be counted in the modal log. Two answers are scripted
    // below, one for the failed update and one for the failed resize.
    ShowNoWindows = 0;
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Return());
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(UpdateOne(page.Window(), ChartElementPage::kId, 1), 0);
    EXPECT_EQ(HeadlessModalLog().size(), 1u) << "the error is shown once";
    EXPECT_EQ(page.Parts(), parts) << "the old parts stay";
    EXPECT_TRUE(IsElementTable(parts));

    LargeRectRec to = bounds;
    to.right -= 100 * kPt;
    // The resize answers 1 although its rebuild fails, so the answer alone does not tell that the
    // chart kept its old size.
    EXPECT_EQ(Resize(page, to), 1);
    EXPECT_EQ(HeadlessModalLog().size(), 2u) << "the resize's rebuild failed too";
    HeadlessResetInput();
    // The failed rebuilds put the format back as it was before them: the broken general record.
    ChartListRec chart{};
    // The record is read straight from the chart list and not through the globals, so it shows
    // what is really stored.
    ASSERT_EQ(GetListItem(GetChartList(), 0, ChartElementPage::kId, &chart, sizeof chart), noErr);
    GeneralRec stored{};
    ASSERT_EQ(GetListItem(chart.formatList, 0, kPartGeneral, &stored, sizeof stored), noErr);
    // Still zero: a failed rebuild restores the state from just before it and does not repair the
    // record.
    EXPECT_EQ(stored.chartType, 0);
    ASSERT_EQ(SetListItem(chart.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    theChartID = -1;
    LargeRectRec after{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &after), 1);
    EXPECT_TRUE(EqualLargeRect(&after, &frame)) << "the saved frame is put back";
    EXPECT_EQ(page.Parts(), parts);
}

}  // namespace

namespace {

TEST(ChartClassTest, ChartMadeWithTheUsersFrameIsFittedToIt)
{
    ChartElementPage page;
    ASSERT_EQ(page.built, noErr);
    ElementTableHandle parts = page.Parts();
    // As in the tests above, the parts must be detached before the element is deleted.
    page.Element().subTable = Handle();
    DeleteAnElement(page.page, page.index);
    // Top, left, bottom, right: a frame 300 pixels high and 600 wide.
    const LargeRectRec userFrame{200 * kPt, 100 * kPt, 500 * kPt, 700 * kPt};
    // The flag and the rectangle below work as a pair and are read during creation. The flag is
    // cleared right after the message, before any assertion can end the test, so that later charts
    // are not fitted to this frame.
    UserMakePlotframe = 1;
    NewChartsPlotFrame = userFrame;
    ChartMessageRec create{};
    create.table = parts;
    create.chartId = ChartElementPage::kId;
    const int16_t made = ChartClass(kMsgCreate, page.Window(), &create);
    UserMakePlotframe = 0;
    ASSERT_GT(made, 0);
    page.index = create.walkIndex;
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    EXPECT_TRUE(LinL(&frame, &userFrame)) << "the plot frame keeps the chart's margins inside the frame";
    // The containment check alone might pass for a plot frame equal to the user's; a strictly
    // lower top shows that room was left for the margins.
    EXPECT_GT(frame.top, userFrame.top);
    // A frame drawn by the user fits the chart much as a placeholder does, but must not mark it as
    // made from one.
    EXPECT_FALSE(page.Element().flags & kElemFlagFromProto);
}

}  // namespace
