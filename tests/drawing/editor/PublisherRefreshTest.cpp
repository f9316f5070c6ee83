// PublisherRefreshTest.cpp - after a chart is rebuilt, and whenever the selection's attributes are
// gathered, the publishers of the page that lie in the area waiting to be redrawn are brought up to date,
// those inside groups too, and no others.
#include "drawing/editor/ChartEditing.h"

#include "drawing/editor/ElementChanges.h"

#include "drawing/elements/ElementClass.h"
#include "drawing/elements/GroupClass.h"
#include "drawing/elements/placed/PublisherClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kPt = kLargeUnitsPerPoint;

// The publishers told to bring themselves up to date: their table and index.
std::vector<std::pair<uint32_t, int16_t>> gUpdated;

int16_t NotedPublisher(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgUpdatePublisher) {
        const auto* rec = static_cast<const ElementTrackRec*>(data);
        gUpdated.push_back({rec->table.Id(), rec->index});
    }
    return PublisherClass(message, window, data);
}

struct PublisherRefresh : ::testing::Test {
    void SetUp() override
    {
        static drawing_test::ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&page, 0), 1);
        ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
        w.State().classData = page;
        gUpdated.clear();
    }
    void TearDown() override
    {
        w.State().classData = nullptr;
        w.State().invalPending = 0;
        DisposeHandle(members);
        DisposeHandle(page);
    }
    int16_t Add(ElementTableHandle table, int16_t type, ClassProc cls, int32_t top, int32_t left)
    {
        const int16_t i = MakeNewElement(w.window, table, type, ProcedureID(cls));
        ElementAt(table, i)->bounds = ElementAt(table, i)->defRect
            = LargeRectRec{top * kPt, left * kPt, (top + 20) * kPt, (left + 20) * kPt};
        return i;
    }
    void Pending(const LargeRectRec& r)
    {
        w.State().invalRect = r;
        w.State().invalPending = 1;
    }

    test_support::WindowFixture w;
    test_support::NotebookFixture book{w};
    ElementTableHandle page, members;
};

TEST_F(PublisherRefresh, PublishersInThePendingAreaAreUpdatedAlsoInsideGroups)
{
    const int16_t inside = Add(page, kDrawingTypePublisher, NotedPublisher, 10, 10);
    Add(page, kDrawingTypePublisher, NotedPublisher, 200, 200);   // away from the pending area
    Add(page, kDrawingTypeRect, NotedPublisher, 10, 40);   // not a publisher
    const int16_t member = Add(members, kDrawingTypePublisher, NotedPublisher, 30, 30);
    const int16_t group = Add(page, kDrawingTypeGroup, GroupClass, 30, 30);
    ElementAt(page, group)->flags |= kElemFlagGroupTable;
    ElementAt(page, group)->data = members;

    // Nothing waits for redrawing: nothing is sent.
    SetPubsAfterChartCalc(w.window, page);
    EXPECT_TRUE(gUpdated.empty());

    Pending(LargeRectRec{0, 0, 60 * kPt, 60 * kPt});
    SetPubsAfterChartCalc(w.window, page);
    ElementAt(page, group)->data = Handle();
    std::vector<std::pair<uint32_t, int16_t>> want{{page.Id(), inside}, {members.Id(), member}};
    std::sort(gUpdated.begin(), gUpdated.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(gUpdated, want);
}

// A group whose member table is the page itself (a damaged drawing) is not walked without end.
TEST_F(PublisherRefresh, AGroupHoldingItsOwnPageIsWalkedOnce)
{
    const int16_t publisher = Add(page, kDrawingTypePublisher, NotedPublisher, 10, 10);
    const int16_t group = Add(page, kDrawingTypeGroup, GroupClass, 10, 10);
    ElementAt(page, group)->flags |= kElemFlagGroupTable;
    ElementAt(page, group)->data = page;
    Pending(LargeRectRec{0, 0, 60 * kPt, 60 * kPt});
    SetPubsAfterChartCalc(w.window, page);
    ElementAt(page, group)->data = Handle();
    EXPECT_EQ(gUpdated, (std::vector<std::pair<uint32_t, int16_t>>{{page.Id(), publisher}}));
}

// Gathering the selection's attributes updates the publishers in the pending area, whether selected or
// not, and those among the members of a selected group, which the scan walks.
TEST_F(PublisherRefresh, TheSelectionScanUpdatesThePublishersInThePendingArea)
{
    const int16_t inside = Add(page, kDrawingTypePublisher, NotedPublisher, 10, 10);
    Add(page, kDrawingTypePublisher, NotedPublisher, 200, 200);   // away from the pending area
    const int16_t member = Add(members, kDrawingTypePublisher, NotedPublisher, 30, 30);
    const int16_t group = Add(page, kDrawingTypeGroup, GroupClass, 30, 30);
    ElementAt(page, group)->flags |= kElemFlagGroupTable | kElemFlagSelected;
    ElementAt(page, group)->data = members;
    const auto scan = [&] {
        GraphicElement graphic{};
        TextElement text{};
        int16_t first = -1;
        uint8_t firstType = 0;
        return ScanATable(w.window, page, 1, &graphic, &text, &first, 0, nullptr, &firstType);
    };

    EXPECT_EQ(scan(), 1) << "the group alone is selected";
    EXPECT_TRUE(gUpdated.empty()) << "nothing waits for redrawing";

    Pending(LargeRectRec{0, 0, 60 * kPt, 60 * kPt});
    EXPECT_EQ(scan(), 1);
    ElementAt(page, group)->data = Handle();
    std::vector<std::pair<uint32_t, int16_t>> want{{page.Id(), inside}, {members.Id(), member}};
    std::sort(gUpdated.begin(), gUpdated.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(gUpdated, want);
}

}  // namespace
