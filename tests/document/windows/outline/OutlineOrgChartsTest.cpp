// OutlineOrgChartsTest.cpp - organisation charts tied to the outline: a page's group makes its chart and the
// chart's link names the page and the group; the chart follows the group's text when the page is shown
// again after the outline changed, but a chart linked to another page does not; the link survives a save
// and an open in its stored form; links of older documents (a one-range list) still build.
#include "UI_Sources/UIFile/NavServices.h"
#include "UI_Sources/UIFile/NotebookFile.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Gather.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/DocumentCommand.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;

struct OrgOutline : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    int16_t page = -1;
    int16_t chartId = 0;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        SheetRef front{};
        GetFrontSheet(doc.window, &front);
        page = front.id;
        ProtoChartToUse = -1;
    }
    void TearDown() override
    {
        while (GetCurrentDocumentWindow() && GetCurrentDocumentWindow() != doc.window)
            DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
        ProtoChartToUse = -1;
        CloseResFile(resources);
    }
    DocWindow Window() const { return GetCurrentDocumentWindow(); }
    ElementTableHandle Page() const { return WindowDrawingTable(Window()); }
    int16_t PageItem() const
    {
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (OutlineItemPtr(gOut, i)->pageId == page)
                return i;
        return -1;
    }
    // The page's family gets the default group (a head and two boxes) and its chart is made of it.
    void MakeChart()
    {
        const int16_t item = PageItem();
        ASSERT_GE(item, 0);
        InsertDefaultOrgGroup(Handle(), item);
        const LargeRectRec frame{36 * kPt, 36 * kPt, 288 * kPt, 288 * kPt};
        ASSERT_EQ(GenerateOrgChart(Window(), 0, &frame, 1), 1) << LastChartError;
        chartId = ElementAt(Page(), ChartIndex())->series;
    }
    int16_t ChartIndex() const
    {
        int16_t found = -1;
        ForEachLinked(Page(), [&](int16_t i) {
            if (IsItAChart(ElementAt(Page(), i)->type))
                found = i;
        });
        return found;
    }
    // The chart's boxes with text.
    int Boxes() const
    {
        const int16_t i = ChartIndex();
        if (i < 0 || !HoldsSubTable(ElementAt(Page(), i)->flags))
            return -1;
        const ElementTableHandle parts(ElementAt(Page(), i)->subTable);
        int n = 0;
        ForEachLinked(parts, [&](int16_t k) { n += ElementAt(parts, k)->partId == -kPartTreeText ? 1 : 0; });
        return n;
    }
    static std::vector<uint8_t> LinkBytes(int16_t chart)
    {
        Handle gather = GetGatherList();
        const int32_t entry = GetItemOffset(gather, 0, int16_t(-chart));
        std::vector<uint8_t> bytes(size_t(std::max(GetItemSize(gather, entry, kGatherOrgLink), 0)));
        if (!bytes.empty())
            GetListItem(gather, entry, kGatherOrgLink, bytes.data(), int32_t(bytes.size()));
        return bytes;
    }
    std::vector<uint8_t> MemoryLink(int16_t index) const
    {
        const OrgLinkRec link{0, page, kOrgLinkFromOutline, index, {0, 0, 0}};
        const auto* p = reinterpret_cast<const uint8_t*>(&link);
        return std::vector<uint8_t>(p, p + sizeof link);
    }
    // A box added at the end of the page's group, as typing one in the outliner leaves it.
    void AddBox(const char* text)
    {
        const int16_t at = int16_t(PageItem() + 4);
        ASSERT_EQ(SetNewOutlinerText(at, 2, kOutlineItemBullet, 1, text, int32_t(std::strlen(text))), 1);
        SetOutlinerDirty(1);
    }
};

TEST_F(OrgOutline, TheGroupMakesTheChartAndTheLinkNamesThePageAndTheGroup)
{
    MakeChart();
    EXPECT_EQ(Boxes(), 3) << "the head and two boxes";
    EXPECT_EQ(LinkBytes(chartId), MemoryLink(1));
    GatherHeaderRec header{};
    Handle gather = GetGatherList();
    ASSERT_EQ(GetListItem(gather, GetItemOffset(gather, 0, int16_t(-chartId)), kGatherHeader, &header, sizeof header),
              noErr);
    EXPECT_TRUE(header.flags & kGatherFlagText);
}

// The outline is changed and the page shown again: while the outline is marked as changed, and after the
// outliner was left (which marks the charts), the chart takes the new box.
TEST_F(OrgOutline, ShowingThePageAfterTheGroupChangedRebuildsTheChart)
{
    for (const bool leftTheOutliner : {false, true}) {
        SCOPED_TRACE(leftTheOutliner);
        MakeChart();
        const int before = Boxes();
        AddBox(leftTheOutliner ? "Left" : "Dirty");
        if (leftTheOutliner) {
            MarkOrgChartsChanged(GetCurrentNoteBook());
            SetOutlinerDirty(0);
        }
        ChartClass(kMsgIn, Window(), nullptr);
        EXPECT_EQ(Boxes(), before + 1);
        EXPECT_FALSE(ElementAt(Page(), ChartIndex())->flags & kElemFlagDirty) << "the mark goes with the rebuild";
        SetOutlinerDirty(0);
        ChartClass(kMsgIn, Window(), nullptr);
        EXPECT_EQ(Boxes(), before + 1) << "nothing changed: nothing to do";
        DeleteAnElement(Page(), ChartIndex());
    }
}

// As the user does it: in the outliner a box is typed after the group's last one, and the page is shown
// again.
TEST_F(OrgOutline, ABoxTypedInTheOutlinerIsOnTheChartWhenThePageIsShownAgain)
{
    MakeChart();
    ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(GetCurrentNoteBook())->outlinerId, 1), 1);
    DataDocumentFixture::Pump();
    ASSERT_TRUE(IsOutlinerWindow(doc.window));
    const int16_t items = OutlineItemCount(gOut);
    SelectOutlineItem(gOut, int16_t(PageItem() + 3), 1);   // the group's last box, open for typing
    doc.Press(DataDocumentFixture::kEnd, 0, 4);
    doc.Press(DataDocumentFixture::kReturn, 0, '\r');
    for (char c : std::string("Dana"))
        HeadlessPostKey(doc.window, 0, c);
    DataDocumentFixture::Pump();
    ASSERT_EQ(OutlineItemCount(gOut), items + 1);
    ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
    DataDocumentFixture::Pump();
    EXPECT_EQ(Boxes(), 4);
}

TEST_F(OrgOutline, AChartLinkedToAnotherPageIsNotRebuiltByThisOne)
{
    MakeChart();
    Handle gather = GetGatherList();
    ASSERT_EQ(WriteOrgLink(gather, GetItemOffset(gather, 0, int16_t(-chartId)), int16_t(page + 50), 1), 1);
    AddBox("Elsewhere");
    ElementLoopRec loop{};
    loop.table = Page();
    loop.index = ChartIndex();
    loop.element = ElementAt(Page(), loop.index);
    EXPECT_EQ(UpdateOneOrgChart(Window(), &loop, 1), 0);
    EXPECT_EQ(Boxes(), 3);
}

// A link written before it had a record of its own is a one-range list (a count of 1 first): it builds as
// one of now, and renumbering keeps its form.
TEST_F(OrgOutline, AnOlderOneRangeLinkStillBuildsTheChart)
{
    MakeChart();
    Handle gather = GetGatherList();
    const int16_t older[7] = {1, page, int16_t(kOrgLinkFromOutline), 1, 0, 0, 0};
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, int16_t(-chartId)), kGatherOrgLink, older, sizeof older),
              noErr);
    AddBox("Older");
    EXPECT_EQ(UpdateOne(DocWindow(), chartId, 1), 1);
    EXPECT_EQ(Boxes(), 4);
    OrgLinkRec link{};
    ASSERT_TRUE(ReadOrgLink(gather, GetItemOffset(gather, 0, int16_t(-chartId)), &link));
    EXPECT_EQ(link.zero, 1);
    EXPECT_EQ(link.pageId, page);
}

// Saved and opened again: the file holds the link as its record's fields, and it comes back as it was.
TEST_F(OrgOutline, TheLinkIsStoredAsItsRecordAndComesBackWithTheDocument)
{
    MakeChart();
    test_support::ScratchFolder folder{"org-outline-reopen"};
    const std::string path = folder.Path("org.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The document file is a common file: its records are little-endian.
    const std::vector<uint8_t> stored = {0, 0, uint8_t(page & 0xFF), uint8_t(page >> 8), 0, 0x80, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_NE(std::search(file.begin(), file.end(), stored.begin(), stored.end()), file.end());

    const int16_t chart = chartId;
    DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
    if (!GetCurrentDocumentWindow() || !GetWindowState(doc.window))
        doc.window = 0;
    FileParamRec record{};
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
    ASSERT_EQ(LoadNotebook(&record), 1);
    EXPECT_EQ(LinkBytes(chart), MemoryLink(1));
}

// A chart placed on a page (as from a library) brings a default group at the end of the page's family,
// and its link names that group; a second chart brings the group after it.
TEST_F(OrgOutline, APlacedChartGetsADefaultGroupThatItsLinkNames)
{
    MakeChart();
    const int16_t items = OutlineItemCount(gOut);
    for (int16_t second = 0; second < 2; ++second) {
        SCOPED_TRACE(second);
        ASSERT_EQ(InsertDefaultOrgText(Window(), chartId, second, 0), 1);
        EXPECT_EQ(OutlineItemCount(gOut), items + 3 * (second + 1)) << "a group like the chart's: three boxes";
        EXPECT_EQ(LinkBytes(chartId), MemoryLink(int16_t(2 + second)));
        const int16_t head = int16_t(PageItem() + 4 + 3 * second);
        EXPECT_EQ(OutlineItemPtr(gOut, head)->flags & (kOutlineItemOrg | kOutlineItemDefaultText),
                  kOutlineItemOrg | kOutlineItemDefaultText);
        EXPECT_EQ(OutlineItemPtr(gOut, head)->level, 1);
    }
}

// The chart as a library item carries it, placed on a page of its own: the page's family gets the
// default group, the chart's link names the new page and that group and the chart shows its boxes, and no
// data sheet is made for it.
TEST_F(OrgOutline, AnOrganisationChartItemPlacedOnAPageBringsItsGroup)
{
    MakeChart();
    ElementAt(Page(), ChartIndex())->flags |= kElemFlagSelected;
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    ASSERT_TRUE(CollectDrawingData(Window(), &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                   kCollectNoPicture | kCloneUnlinkCharts));
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    SheetRef front{};
    GetFrontSheet(Window(), &front);
    page = front.id;
    const int16_t item = PageItem(), items = OutlineItemCount(gOut);
    ASSERT_GE(item, 0);
    const int16_t sheets = NotebookHeader(GetCurrentNoteBook())->sheetCount;
    int16_t selected = -2, first = 0;
    ASSERT_TRUE(PutTemplateIntoWindow(Window(), 100 * kPt, 100 * kPt, &selected, &first, 0, fonts, objects, charts,
                                      data, gather));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(OutlineItemCount(gOut), items + 3);
    ASSERT_GT(OutlineItemCount(gOut), item + 1);
    EXPECT_TRUE(OutlineItemPtr(gOut, int16_t(item + 1))->flags & kOutlineItemOrg);
    EXPECT_EQ(LinkBytes(first), MemoryLink(1));
    EXPECT_EQ(Boxes(), 3);
    EXPECT_EQ(NotebookHeader(GetCurrentNoteBook())->sheetCount, sheets) << "no data sheet";
}

}  // namespace
