// OrgPlaceholderTest.cpp - a double click on an organisation-chart placeholder of a page, as the user gives
// it: the placeholder becomes an organisation chart in its place, and the page's organisation group in the
// outline becomes the default group of text; on a page whose outline has no group nothing changes.
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/Masters.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "text/TextElementClass.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;
constexpr int16_t kOrgProto = kDrawingTypeProto + 4;

// Each test puts a placeholder on the page, posts a double click at its middle and lets the event
// loop handle it, then counts elements and outline items. The click goes through the window's
// normal input path instead of calling the conversion directly.
struct OrgPlaceholder : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    int16_t page = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        SizeWindow(doc.window, 500, 400, true);
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        SheetRef front{};
        GetFrontSheet(doc.window, &front);
        page = front.id;
        ScaleWindow(doc.window, 0x00010001);
        // These globals outlive a test, so they are set to their idle values here and again in
        // TearDown; a value left by one test would otherwise reach the next.
        ProtoChartToUse = -1;
        DoubleClickChartProto = 0;
    }
    void TearDown() override
    {
        HeadlessResetInput();
        ProtoChartToUse = -1;
        DoubleClickChartProto = 0;
        ChartProtoSheetID = -1;
        CloseResFile(resources);
    }
    // Reads the table from the window state on each call, so the helpers work on what the window
    // holds now and not on a handle kept from before the click.
    ElementTableHandle Table() const { return ElementTableHandle((**GetWindowState(doc.window)).classData); }
    // The outline item of the page.
    int16_t PageItem() const
    {
        // Compares each outline item's pageId with the page and takes the first match; -1 means
        // the page has no item.
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (OutlineItemPtr(gOut, i)->pageId == page)
                return i;
        return -1;
    }
    // An organisation placeholder on the page at (top, left, bottom, right) points.
    int16_t Placeholder(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        const int16_t i = MakeNewElement(doc.window, Table(), kOrgProto, ProcedureID(ProtoClass));
        EXPECT_GE(i, 0);
        ElementRec* e = ElementAt(Table(), i);
        e->bounds = e->defRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        EXPECT_TRUE(InitATXClassObject(doc.window, Table(), i, "Double-click to add an organisation chart"));
        // The element is looked up again because adding the text may move the table's storage.
        // Type and class procedure are written again so that it ends as a placeholder whatever
        // InitATXClassObject set.
        e = ElementAt(Table(), i);
        e->type = kOrgProto;
        e->classProc = ProcedureID(ProtoClass);
        e->flags |= kElemFlagFromProto;
        return i;
    }
    void DoubleClickAt(int32_t v, int32_t h)
    {
        Point local{};
        // Takes the vertical position first, in points, and turns it into window coordinates,
        // since clicks are posted in those.
        LargeToLocal(doc.window, v * kPt, h * kPt, &local);
        HeadlessResetInput();
        // Both clicks are queued before the pump runs, with click counts 1 and 2, so they arrive
        // as one double click. The reset before them drops input left from earlier.
        HeadlessPostClick(WindowRef(doc.window), local, 1);
        HeadlessPostClick(WindowRef(doc.window), local, 2);
        DataDocumentFixture::Pump();
    }
    // Counts charts when charts is true, otherwise the organisation placeholders still on the
    // page.
    int CountOf(bool charts) const
    {
        int n = 0;
        ElementTableHandle t = Table();
        ForEachLinked(t, [&](int16_t i) {
            const int16_t type = ElementAt(t, i)->type;
            n += charts ? IsItAChart(type) != 0 : type == kOrgProto;
        });
        return n;
    }
};

TEST_F(OrgPlaceholder, ADoubleClickTurnsItIntoAnOrganisationChartOfThePagesGroup)
{
    const int16_t item = PageItem();
    ASSERT_GE(item, 0);
    // The page's item is the last one, so the outline has item + 1 entries before this call. The
    // group adds three, giving item + 4.
    InsertDefaultOrgGroup(Handle(), item);
    // The group the user typed: its head and one box.
    ASSERT_EQ(OutlineItemCount(gOut), item + 4);
    Placeholder(100, 100, 300, 400);
    ASSERT_EQ(CountOf(false), 1);

    // The point (200, 250) is the middle of the placeholder, which spans 100 to 300 down and 100
    // to 400 across.
    DoubleClickAt(200, 250);
    EXPECT_EQ(CountOf(false), 0) << "the placeholder is gone";
    EXPECT_EQ(CountOf(true), 1) << "an organisation chart in its place";
    // Starts at zero, so if no chart is found the check of the top against 100 * 256 = 25600 fails
    // too.
    LargeRectRec placed{};
    ForEachLinked(Table(), [&](int16_t i) {
        if (IsItAChart(ElementAt(Table(), i)->type))
            placed = ElementAt(Table(), i)->bounds;
    });
    EXPECT_GE(placed.top, 100 * kPt);
    EXPECT_LE(placed.bottom, 300 * kPt);
    // The page's group is the default group of three items.
    ASSERT_EQ(OutlineItemCount(gOut), item + 4);
    // The page's item is followed by the three group items. A second group added beside the first
    // would have brought the count to item + 7.
    for (int16_t i = int16_t(item + 1); i <= item + 3; ++i)
        EXPECT_TRUE(OutlineItemPtr(gOut, i)->flags & kOutlineItemDefaultText) << i;
    // Both globals must be idle again once the chart is made, or the next chart could be taken for
    // one started from a placeholder.
    EXPECT_EQ(ProtoChartToUse, -1);
    EXPECT_EQ(DoubleClickChartProto, 0);
}

TEST_F(OrgPlaceholder, OnAPageWithoutAGroupTheDoubleClickChangesNothing)
{
    // InsertDefaultOrgGroup is not called here, so the page's item has no group below it. The
    // placeholder must survive and the outline must keep its length.
    const int16_t items = OutlineItemCount(gOut);
    Placeholder(100, 100, 300, 400);
    DoubleClickAt(200, 250);
    EXPECT_EQ(CountOf(false), 1);
    EXPECT_EQ(CountOf(true), 0);
    EXPECT_EQ(OutlineItemCount(gOut), items);
}

}  // namespace
