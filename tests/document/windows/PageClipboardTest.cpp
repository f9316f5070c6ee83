// PageClipboardTest.cpp - Copy, Cut and Paste on a page with a chart and a rectangle: pasted into another
// page of the same document and into another document (the pasted chart a live chart of its own, on a sheet
// of its own), cut with undo, pasted twice, copied with the control key held (only PDF and PICT), the order
// in which a paste prefers what the clipboards hold, and damaged clipboard records.
#include "tests/document/windows/ChartPageFixture.h"
#include "core/FillHandle.h"
#include "document/windows/library/LibraryItems.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/ChartAppend.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "document/slides/Export.h"
#include "document/windows/library/LibraryCollect.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/elements/PageGrowth.h"
#include "framework/WindowEvents.h"
#include "shell/EditCommands.h"
#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace test_support::chart_page;
using PageClipboard = ChartPage;

// ---- Copy and paste -----------------------------------------------------------------------------------

// Pasted onto another page of the same document, the chart is a chart of its own: a new id, a new data
// sheet holding a copy of the cells, its ranges on that sheet; typing there changes it and not the original.
TEST_F(PageClipboard, APasteIntoAnotherPageMakesALiveChartOfItsOwn)
{
    // Nothing is selected here, so the test relies on the fixture handing over a page whose chart
    // and rectangle are already selected; the two elements expected after the paste depend on
    // that.
    ASSERT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("copy")), 1);
    GenericMenuDo(FOUR_CHAR_CODE("copy"));
    EXPECT_EQ(ourClipBoard.kind, kClipDrawing);
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("PDF ")));
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("PICT")));
    const int16_t originalSheet = GatherSheet(chartId);
    // The sheet and the bounds are read now because Page() follows the page in front: after
    // NewPage it answers the new, empty table, where the indexes chart and rect no longer apply.
    const LargeRectRec rectBounds = ElementAt(Page(), rect)->bounds;

    NewPage(doc.window, doc.Notebook());
    ASSERT_EQ(CountTable(Page(), 0), 0);
    ASSERT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("past")), 1);
    GenericMenuDo(FOUR_CHAR_CODE("past"));
    ASSERT_EQ(CountTable(Page(), 0), 2);
    EXPECT_EQ(CountTable(Page(), 1), 2) << "the pasted elements are the selection";
    // The pasted chart is found by its id differing from chartId. A negative answer is no index,
    // so the test stops before using it.
    const int16_t pasted = OtherChart(Page(), chartId);
    ASSERT_GE(pasted, 0);
    const int16_t pastedId = ElementAt(Page(), pasted)->series;
    EXPECT_GT(pastedId, chartId);
    EXPECT_EQ(ElementAt(Page(), pasted)->type, kDrawingTypeChart) << "built as a live chart";
    EXPECT_EQ(Count(Page(), kDrawingTypeRect), 1);
    ForEachLinked(Page(), [&](int16_t i) {
        if (ElementAt(Page(), i)->type == kDrawingTypeRect) {
            EXPECT_EQ(std::memcmp(&ElementAt(Page(), i)->bounds, &rectBounds, sizeof rectBounds), 0)
                << "pasted where it was copied from";
        }
    });
    // This height, taken while the cell still holds 3, is what the later height is measured
    // against. It must be positive, or almost any bar would pass as taller.
    const int32_t small = BarHeight(Page(), pasted, 1, 2);
    ASSERT_GT(small, 0);

    const int16_t sheet = GatherSheet(pastedId);
    EXPECT_GT(sheet, 0);
    EXPECT_NE(sheet, originalSheet);
    EXPECT_EQ(GatherSheet(chartId), originalSheet) << "the original keeps its ranges";
    EXPECT_EQ(Number(doc.Notebook(), sheet, 2, 1), 3.0);
    ChartDataRec record{};
    // The chart's sheet is recorded both in its ranges and in its data record, and the two must
    // name the same sheet.
    ASSERT_NE(GetChartData(pastedId, &record), 0);
    EXPECT_EQ(record.sheetId, sheet);

    // The value at (2, 1) goes from 3 to 9, so the bar must grow once UpdateAll has run. The chart
    // is looked up again afterwards, so the check does not need its index to survive the update.
    Type(doc.Notebook(), sheet, 2, 1, 9);
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_GT(BarHeight(Page(), OtherChart(Page(), chartId), 1, 2), small) << "the pasted chart follows its cells";
    EXPECT_EQ(Number(doc.Notebook(), originalSheet, 2, 1), 3.0) << "the original's cells are not the copy's";
}

TEST_F(PageClipboard, OneCopyPastedTwiceGivesTwoChartsOnTwoSheets)
{
    ASSERT_EQ(CopyDraw(doc.window), 1);
    NewPage(doc.window, doc.Notebook());
    ASSERT_EQ(PasteDraw(doc.window), 1);
    ASSERT_EQ(PasteDraw(doc.window), 1);
    const auto charts = ChartsOf(Page());
    ASSERT_EQ(charts.size(), 2u);
    const int16_t a = ElementAt(Page(), charts[0])->series, b = ElementAt(Page(), charts[1])->series;
    EXPECT_NE(a, b);
    EXPECT_NE(a, chartId);
    EXPECT_NE(b, chartId);
    EXPECT_NE(GatherSheet(a), GatherSheet(b));
    // Each paste adds a chart and a rectangle, so four elements are on the page by now. Two
    // selected means that the second paste dropped the selection left by the first.
    EXPECT_EQ(CountTable(Page(), 1), 2) << "only the second paste is selected";
    EXPECT_EQ(ourClipBoard.kind, kClipDrawing) << "the clipboard keeps its copy";
}

TEST_F(PageClipboard, CutRemovesTheSelectionUndoBringsItBackAndTheCutPastes)
{
    // The document is marked unchanged first, so that the dirty flag checked below can only come
    // from the cut.
    SetDirty(0);
    ASSERT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("cut ")), 1);
    GenericMenuDo(FOUR_CHAR_CODE("cut "));
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(CountTable(Page(), 0), 0);
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("cut ")), 0) << "nothing left to cut";
    EXPECT_EQ(ourClipBoard.kind, kClipDrawing);
    DoUndo(doc.window);
    ASSERT_EQ(CountTable(Page(), 0), 2);
    ASSERT_EQ(ChartsOf(Page()).size(), 1u);
    // A paste would have given the chart a new id; the undo has to bring back the old one, since
    // the chart's records are kept under it.
    EXPECT_EQ(ElementAt(Page(), ChartsOf(Page())[0])->series, chartId) << "the undone cut is the original chart";

    // Undoing the cut restores the page but must leave the clipboard alone: the elements cut can
    // still be pasted afterwards.
    NewPage(doc.window, doc.Notebook());
    ASSERT_EQ(PasteDraw(doc.window), 1);
    const int16_t pasted = OtherChart(Page(), chartId);
    ASSERT_GE(pasted, 0);
    EXPECT_GT(BarHeight(Page(), pasted, 1, 2), 0);
}

// A selection that cannot be copied (a chart inside a group) is neither put on the clipboards nor cut away.
TEST_F(PageClipboard, ACutThatCannotCopyDeletesNothing)
{
    // With a good copy in place first, finding the clipboards empty later shows that the refused
    // cut cleared them, not that they had been empty from the start.
    ASSERT_EQ(CopyDraw(doc.window), 1);   // something on the clipboards before
    ElementTableHandle members;
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    const int16_t inner = NewElement(doc.window, members);
    ASSERT_GE(inner, 0);
    ElementAt(members, inner)->type = kDrawingTypeChart;
    const int16_t group = NewElement(doc.window, Page());
    ASSERT_GE(group, 0);
    ElementAt(Page(), group)->type = kDrawingTypeGroup;
    // The group joins the chart and the rectangle in the selection. Those two were copied without
    // trouble a moment ago, so the group is what makes the cut fail.
    ElementAt(Page(), group)->flags |= kElemFlagGroupTable | kElemFlagSelected;
    ElementAt(Page(), group)->data = members;
    // Counted once the group is in place: chart, rectangle and group make three, and all three
    // must still be there after the refused cut.
    const int16_t before = CountTable(Page(), 0);

    EXPECT_EQ(CutDraw(doc.window), 0);
    EXPECT_EQ(CountTable(Page(), 0), before) << "nothing was cut";
    EXPECT_EQ(ourClipBoard.kind, kClipNone) << "and nothing copied";
    EXPECT_FALSE(QVHasScrapFlavor(FOUR_CHAR_CODE("PDF ")));
    // A plain copy is refused as well, so the refusal lies in the copying, which a cut has to
    // finish before it deletes anything.
    EXPECT_EQ(CopyDraw(doc.window), 0);
}

// Pasted into another document the chart is that document's: its id from that document's counter, its
// cells on a sheet of that document; the first document is as it was.
TEST_F(PageClipboard, APasteIntoAnotherDocumentMakesTheChartThatDocuments)
{
    ASSERT_EQ(CopyDraw(doc.window), 1);
    const int16_t firstDoc = GetDocumentIndexForQVDocWindow(doc.window);
    const int16_t sheetsBefore = NotebookHeader(doc.Notebook())->sheetCount;

    WindowCreationRec rec{};
    rec.kind = kWindowKindData;
    // The title is a Pascal string: the length byte 5, then the five letters, without a
    // terminating zero.
    rec.title[0] = 5;
    std::memcpy(rec.title + 1, "Other", 5);
    ASSERT_EQ(DataWindClass(kMsgNew, kDocumentVersion, &rec), 1);
    const DocWindow other = rec.window;
    Handle otherBook = WindowNotebook(other);
    // The second document is made current only while it gets its page. Switching back means the
    // paste starts with the first document current and has to change that itself.
    SwitchToDoc(GetDocumentIndexForQVDocWindow(other));
    NewPage(other, otherBook);
    SwitchToDoc(firstDoc);

    uint32_t paste = FOUR_CHAR_CODE("past");
    QVSendMessage(ProcedureID(DrawWindClass), kMsgMenuCommand, other, &paste);
    EXPECT_EQ(GetCurrentNoteBook(), otherBook) << "the paste made its document current";
    ElementTableHandle page = WindowDrawingTable(other);
    const auto charts = ChartsOf(page);
    ASSERT_EQ(charts.size(), 1u);
    const int16_t pasted = charts[0];
    const int16_t pastedId = ElementAt(page, pasted)->series;
    // The id is compared with zero and not with chartId: it comes from the other document's own
    // counter, so both documents may use the same number.
    EXPECT_GT(pastedId, 0);
    const int16_t sheet = GatherSheet(pastedId);
    ASSERT_GT(sheet, 0);
    EXPECT_EQ(Number(otherBook, sheet, 3, 2), 6.0);
    const int32_t small = BarHeight(page, pasted, 1, 2);
    ASSERT_GT(small, 0);
    Type(otherBook, sheet, 2, 1, 9);
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_GT(BarHeight(page, ChartsOf(page)[0], 1, 2), small);

    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheetsBefore) << "the first document got no sheet";
    // GetChartData is given an id and no document, so the first document must be current again
    // before its chart is asked for.
    SwitchToDoc(firstDoc);
    ChartDataRec original{};
    EXPECT_NE(GetChartData(chartId, &original), 0) << "the original chart is still recorded";
    DataWindClass(kMsgClose, other, nullptr);
    SwitchToDoc(firstDoc);
}

TEST_F(PageClipboard, ACopyWithTheControlKeyHeldPutsOnlyPDFAndPICTAndPastesAsAPDF)
{
    const uint32_t control = kControlKeyCode;
    HeadlessHoldKeys(&control, 1);
    ASSERT_EQ(CopyDraw(doc.window), 1);
    // The key is released before the paste, so that control affects the copy alone.
    HeadlessHoldKeys(nullptr, 0);
    EXPECT_EQ(ourClipBoard.kind, kClipNone);
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("PDF ")));
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("PICT")));
    EXPECT_FALSE(QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")));

    NewPage(doc.window, doc.Notebook());
    // Paste is offered although the internal clipboard is empty; the flavors on the scrap are
    // enough.
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("past")), 1);
    ASSERT_EQ(PasteDraw(doc.window), 1);
    EXPECT_EQ(CountTable(Page(), 0), 1);
    EXPECT_EQ(Count(Page(), kDrawingTypePDF), 1) << "a PDF element, not live charts";
}

// What a paste takes when the clipboards hold several things: text, then cells, then the internal drawing,
// then a movie, a PDF and a picture on the scrap.
TEST_F(PageClipboard, APastePrefersTextThenCellsThenTheDrawingThenPDFThenPicture)
{
    const Handle pict = MakePICTData(doc.window, 1);
    ASSERT_TRUE(pict);
    struct Case {
        const char* what;
        std::function<void()> fill;
        int16_t madeType;   // the one element made, 0 for none
    };
    auto putPicture = [&] { QVPutScrap(GetHandleSize(pict), FOUR_CHAR_CODE("PICT"), *pict); };
    // Each case but the last puts a preferred kind beside others that would also paste, so the
    // result shows which one won. The last case shows that the picture does paste when it is
    // alone.
    const Case cases[] = {
        {"text beats the picture", [&] { putPicture(); QVPutScrap(5, FOUR_CHAR_CODE("TEXT"), "hello"); }, 0},
        {"cells beat the picture", [&] {
             Handle cells = CellNewHandle();
             SetOurClip(kClipCells, cells, nullptr);
             putPicture();
         }, 0},
        {"the drawing beats its PDF and picture", [&] { CopyDraw(doc.window); }, kDrawingTypeChart},
        {"a PDF beats the picture", [&] { PutPDFScrap(doc.window); putPicture(); }, kDrawingTypePDF},
        {"a picture alone", [&] { putPicture(); }, kDrawingTypePict},
    };
    for (const Case& c : cases) {
        // The case before left its new page in front. The chart page is shown and selected again
        // because some fills copy from the selection, and the scraps are emptied so that nothing
        // from an earlier case can win. For the same reason fill runs before NewPage.
        DisplaySheet(doc.window, chartPage, -1);
        SelectAll();
        KillScraps();
        c.fill();
        NewPage(doc.window, doc.Notebook());
        PasteDraw(doc.window);
        if (c.madeType == 0) {
            EXPECT_EQ(CountTable(Page(), 0), 0) << c.what;
        } else {
            EXPECT_EQ(Count(Page(), c.madeType), 1) << c.what;
            // The sum rules out a second kind beside the expected one: a drawing gives 0 + 0 + 1,
            // and a PDF pasted along with it would make 2. The rectangle that comes with the
            // drawing is not counted.
            EXPECT_EQ(Count(Page(), kDrawingTypePict) + Count(Page(), kDrawingTypePDF) + int(ChartsOf(Page()).size()),
                      1)
                << c.what << ": that kind only";
        }
    }
    DisposeHandle(pict);
}

// A damaged drawing record pastes nothing and leaves the page as it was.
TEST_F(PageClipboard, ADamagedClipboardRecordPastesNothing)
{
    NewPage(doc.window, doc.Notebook());
    // Builds a clipboard record: the handle ids packed four bytes apart, at 0, 4, 8 and so on. An
    // id that would run past size is left out, and slots not filled stay zero.
    auto record = [](std::initializer_list<Handle> parts, int32_t size) {
        Handle h = NewHandleClear(size);
        int32_t at = 0;
        for (Handle part : parts) {
            const uint32_t id = part.Id();
            if (at + 4 <= size)
                std::memcpy(*h + at, &id, 4);
            at += 4;
        }
        return h;
    };
    // A block of one repeated byte, so that counts and offsets read from it make no sense; a fill
    // of 0xFF, for example, reads as -1 in a signed field.
    auto garbage = [](int32_t size, uint8_t fill) {
        Handle h = NewHandle(size);
        std::memset(*h, fill, size_t(size));
        return h;
    };
    // The block is gone but the variable keeps its id, which a record can then carry in every
    // slot.
    Handle stale = NewHandle(64);
    DisposeHandle(stale);
    struct Case {
        const char* what;
        std::function<Handle()> make;
    };
    const Case cases[] = {
        {"a record too short", [&] { return record({garbage(64, 1)}, 8); }},
        {"garbage objects and lists",
         [&] { return record({garbage(68 * 2 + 3, 7), garbage(300, 0x5A), garbage(40, 0xFF), garbage(12, 3),
                              garbage(2, 9)}, kDeepCopyRecordSize); }},
        {"handles that are gone", [&] { return record({stale, stale, stale, stale, stale}, kDeepCopyRecordSize); }},
        {"a table cut short", [&] {
             Handle charts, objects, data, gather, fonts;
             PicHandle picture;
             DisplaySheet(doc.window, chartPage, -1);
             SelectAll();
             EXPECT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0,
                                            nullptr, kCollectNoPicture | kCloneUnlinkCharts));
             // Only the element table is halved; the other four parts stay whole, so the paste
             // must notice that this one ends too early.
             SetHandleSize(objects, GetHandleSize(objects) / 2);
             // The collecting needed the chart page in front. The paste and the checks after it
             // need an empty page, so another one is made.
             NewPage(doc.window, doc.Notebook());
             return record({fonts, objects, charts, data, gather}, kDeepCopyRecordSize);
         }},
    };
    for (const Case& c : cases) {
        SetOurClip(kClipDrawing, c.make(), TrashDeepCopyClip);
        // Read after make has run, since the last case adds a page of its own. From here on, only
        // a data sheet left behind by the failed paste could change the count.
        const int16_t sheets = NotebookHeader(doc.Notebook())->sheetCount;
        EXPECT_EQ(PasteDraw(doc.window), 0) << c.what;
        EXPECT_EQ(CountTable(Page(), 0), 0) << c.what;
        EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheets) << c.what;
    }
    KillScraps();
}

// A copy whose chart carries neither data nor ranges (a record without its sheet data) still places the
// chart, and leaves no append half begun: there is nothing to show the user.
TEST_F(PageClipboard, AChartPastedWithoutDataIsPlacedAndStartsNoAppend)
{
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    SelectAll();
    ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                   kCollectNoPicture | kCloneUnlinkCharts));
    DisposeHandle(data);
    Handle record = NewHandleClear(kDeepCopyRecordSize);
    // The record has its own order, fonts, objects, charts, data, gather, which differs from the
    // order of CollectDrawingData's arguments. The data slot gets a null handle and not the id of
    // the block just disposed: this is a part left out, not a stale one.
    const Handle parts[kDeepCopyCount] = {fonts, objects, charts, nullptr, gather};
    for (int32_t k = 0; k < kDeepCopyCount; ++k) {
        const uint32_t id = parts[k].Id();
        std::memcpy(*record + 4 * k, &id, 4);
    }
    SetOurClip(kClipDrawing, record, TrashDeepCopyClip);

    NewPage(doc.window, doc.Notebook());
    ASSERT_EQ(PasteDraw(doc.window), 1);
    const int16_t pasted = OtherChart(Page(), chartId);
    ASSERT_GE(pasted, 0);
    EXPECT_GT(ElementAt(Page(), pasted)->series, chartId) << "a chart of its own";
    EXPECT_EQ(AppendingData, 0);
    EXPECT_EQ(AppendingChartID, -1);
    EXPECT_FALSE(AppDataWindow);
    KillScraps();
}

// A record whose elements are live charts of this very document (not the placeholders a copy makes): the
// paste gives those elements no chart of their own, and the document's charts keep their records.
TEST_F(PageClipboard, ARecordNamingTheDocumentsOwnChartsLeavesThemAsTheyWere)
{
    FillHandleRec fill{};
    ASSERT_TRUE(InitFillHandle(&fill, 2048));
    // The page's table is written out directly, without the copying code, so the chart element
    // keeps its live type and the id of the document's own chart.
    ASSERT_TRUE(SaveTableToHandle(Page(), &fill));
    Handle objects = EndFillHandle(&fill);
    Handle record = NewHandleClear(kDeepCopyRecordSize);
    const uint32_t id = objects.Id();
    // Only the objects slot is filled. The others stay zero, so the record brings no chart data,
    // ranges or fonts.
    std::memcpy(*record + 4 * kDeepCopyObjects, &id, 4);
    SetOurClip(kClipDrawing, record, TrashDeepCopyClip);
    const Handle format = GetTheFormat(chartId);
    const int16_t sheet = GatherSheet(chartId);

    NewPage(doc.window, doc.Notebook());
    // The paste's answer is left open, and so is whether a chart element arrives. If one does, its
    // series must be 0, so that it cannot act on the original chart's records.
    PasteDraw(doc.window);
    for (int16_t i : ChartsOf(Page()))
        EXPECT_EQ(ElementAt(Page(), i)->series, 0) << "no chart of its own";
    EXPECT_EQ(GetTheFormat(chartId), format);
    EXPECT_EQ(GatherSheet(chartId), sheet);
    ChartDataRec data{};
    EXPECT_NE(GetChartData(chartId, &data), 0);
    KillScraps();
}

// A multi-chart pasted is a multi-chart of its own: new sub-charts, owned by the new multi-chart; the copied
// one keeps its own.
TEST(PageClipboardMultiChart, APastedMultiChartGetsSubChartsOfItsOwn)
{
    test_support::PrefsFixture prefs;
    NoWindows quiet;
    DataDocumentFixture doc;
    doc.SetCells(0, 0, {{V("a"), V("b"), V("c"), V("d"), V("e")}, {V(1.0), V(2.0), V(3.0), V(4.0), V(5.0)},
                        {V(2.0), V(3.0), V(4.0), V(5.0), V(6.0)}, {V(3.0), V(1.0), V(4.0), V(1.0), V(5.0)},
                        {V(2.0), V(7.0), V(1.0), V(8.0), V(2.0)}});
    doc.Select(0, 0, 4, 4);
    ChooseColumnChart();
    // The choice made for a column chart is turned into the multi-chart type before NewChart reads
    // it. The item id is 1000 plus the type, so both fields change together.
    NewChartToPlot.chartType = kChartTypeQCVariable;
    NewChartToPlot.itemId = 1000 + kChartTypeQCVariable;
    ASSERT_EQ(NewChart(0), 1);
    // Answers the ids of the charts inside the page's multi-chart and puts the multi-chart's own
    // id in multiId. Without a multi-chart the list is empty and multiId keeps its value, which is
    // why callers start it at 0.
    auto subCharts = [](ElementTableHandle page, int16_t* multiId) {
        std::vector<int16_t> ids;
        ForEachLinked(page, [&](int16_t i) {
            const ElementRec* e = ElementAt(page, i);
            // The type alone is not enough: the flags must say that the element holds a sub-table
            // before subTable is used as one.
            if (e->type != kDrawingTypeMultiChart || !HoldsSubTable(e->flags))
                return;
            *multiId = e->series;
            const ElementTableHandle subs(e->subTable);
            ForEachLinked(subs, [&](int16_t j) {
                if (IsItAChart(ElementAt(subs, j)->type))
                    ids.push_back(ElementAt(subs, j)->series);
            });
        });
        return ids;
    };
    int16_t original = 0;
    const std::vector<int16_t> originalSubs = subCharts(WindowDrawingTable(doc.window), &original);
    ASSERT_EQ(originalSubs.size(), 2u);
    ForEachLinked(WindowDrawingTable(doc.window),
                  [&](int16_t i) { ElementAt(WindowDrawingTable(doc.window), i)->flags |= kElemFlagSelected; });
    ASSERT_EQ(CopyDraw(doc.window), 1);
    // Read before NewPage makes another drawing and takes over lastDrawingMade; the id is needed
    // to show the first page again at the end.
    const int16_t firstPage = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
    ChartPage::NewPage(doc.window, doc.Notebook());
    ASSERT_EQ(PasteDraw(doc.window), 1);

    int16_t pasted = 0;
    const std::vector<int16_t> pastedSubs = subCharts(WindowDrawingTable(doc.window), &pasted);
    ASSERT_EQ(pastedSubs.size(), 2u);
    EXPECT_NE(pasted, original);
    for (int16_t id : pastedSubs) {
        EXPECT_TRUE(id != originalSubs[0] && id != originalSubs[1]) << id;
        ChartDataRec record{};
        ASSERT_NE(GetChartData(id, &record), 0);
        // New ids alone would not do: each sub-chart's record must also name the new multi-chart
        // as its owner, not the one it was copied from.
        EXPECT_EQ(record.ownerChartId, pasted);
    }
    DisplaySheet(doc.window, firstPage, -1);
    int16_t still = 0;
    // The lists are compared whole, so the original's sub-charts must keep their order as well as
    // their ids.
    EXPECT_EQ(subCharts(WindowDrawingTable(doc.window), &still), originalSubs);
    EXPECT_EQ(still, original);
    KillScraps();
}

}  // namespace
