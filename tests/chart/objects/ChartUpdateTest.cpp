// ChartUpdateTest.cpp - charts that follow their data: a value typed into a cell the chart reads shows after
// the Update command, data appended to the chart's cells extends it, a chart whose cells are gone becomes a
// placeholder, and a chart rebuilt many thousands of times in one run keeps working.
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Gather.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LinkedTitles.h"
#include "core/CellBlock.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/ShowSheets.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/ElementDump.h"
#include "tests/support/render/ElementRender.h"
#include "framework/AppendWindow.h"
#include "tests/support/DataDocumentFixture.h"
#include "toolbox/controls/Controls.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "framework/Alerts.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::UpdatedChart;
// Part code carried by the bars among a chart's elements. The tests count it as series times
// categories, so the starting data, two series by three categories, gives 6.
constexpr int16_t kBarPart = test_support::kBarPart;

TEST(ChartUpdate, AValueTypedIntoACellTheChartReadsShowsAfterTheUpdateDumpAndPictureGolden)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    test_support::ExpectMatchesGolden(test_support::DumpElements(doc.Parts()), "update-typed-before");
    const auto before = doc.Picture();
    const auto golden = render_support::CompareWithGolden(before, "tests/chart/golden/update-typed-before.png");
    EXPECT_TRUE(golden.matches) << golden.message;
    // Height of the bar for the 3 in row 2, column 1, taken now because the rebuild replaces the
    // elements it is measured from.
    const int32_t small = doc.BarHeight(1, 2);

    // The user's selection is elsewhere on the sheet; 3 (series 1, category 2) becomes 9.
    doc.SelectCells(CellRect{10, 5, 12, 6});
    // Type takes row then column, BarHeight takes series then category, so the cell at (2, 1) is
    // the bar at (1, 2).
    doc.Type(2, 1, 9);
    // Rebuilding gives the chart a new parts table, so comparing handles tells a rebuild from a
    // chart left alone. Other tests here use the same check in both directions.
    const ElementTableHandle old = doc.Parts();
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_NE(doc.Parts(), old) << "the chart was rebuilt";
    EXPECT_GT(doc.BarHeight(1, 2), small) << "the bar follows the cell";
    // Series 2, category 3 holds 6, the largest value before the edit. Comparing two bars of the
    // same picture holds whatever scale the value axis takes.
    EXPECT_GT(doc.BarHeight(1, 2), doc.BarHeight(2, 3)) << "9 is now the largest value";
    test_support::ExpectMatchesGolden(test_support::DumpElements(doc.Parts()), "update-typed-after");
    const auto after = doc.Picture();
    const auto changed = render_support::CompareWithGolden(after, "tests/chart/golden/update-typed-after.png");
    EXPECT_TRUE(changed.matches) << changed.message;
    // Two goldens could both match while showing the same image; this check makes sure the edit
    // changed what is drawn.
    EXPECT_GT(render_support::DifferentPixels(before, after, 24), 100);

    // The update reads the chart's cells from their recorded rectangle, and must leave the user's
    // own selection of rows 10-12, columns 5-6 in place.
    const CellRect selection = doc.book.Sheet(0).selection;
    EXPECT_EQ(selection.top, 10);
    EXPECT_EQ(selection.left, 5);
    EXPECT_EQ(selection.bottom, 12);
    EXPECT_EQ(selection.right, 6);
    GatherHeaderRec header{};
    // A chart's gather is filed in the list under its negated id. Its offset is found first, and
    // then item 1 inside it, the header, is read.
    ASSERT_EQ(GetListItem(GetGatherList(), GetItemOffset(GetGatherList(), 0, int16_t(-doc.chartId)), 1, &header,
                          sizeof header),
              noErr);
    EXPECT_EQ(header.state & kGatherStateDirty, 0) << "the chart read its data again";
}

// The two charts of a linked pair: updating one rebuilds the other after it.
TEST(ChartUpdate, UpdatingALinkedChartRebuildsItsPartnerToo)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    ASSERT_EQ(NewChart(0), 1);
    const ElementTableHandle otherPage = WindowDrawingTable(doc.window.window);
    int16_t other = -1;
    // A chart element keeps its chart's id in the series field, so skipping doc.chartId leaves the
    // chart just made.
    ForEachLinked(otherPage, [&](int16_t i) {
        if (IsItAChart(ElementAt(otherPage, i)->type) && ElementAt(otherPage, i)->series != doc.chartId)
            other = i;
    });
    ASSERT_GE(other, 0);
    const int16_t partner = ElementAt(otherPage, other)->series;
    // A link has two halves on both elements: the flag, and in partId the id of the other chart.
    // The test sets all four by hand.
    doc.Chart().flags |= kElemFlagLinked;
    doc.Chart().partId = partner;
    ElementAt(otherPage, other)->flags |= kElemFlagLinked;
    ElementAt(otherPage, other)->partId = doc.chartId;
    const ElementTableHandle mine = doc.Parts();
    const ElementTableHandle theirs(ElementAt(otherPage, other)->subTable);

    EXPECT_EQ(UpdateOne(doc.window.window, doc.chartId, 0), 1);
    EXPECT_NE(doc.Parts(), mine);
    EXPECT_NE(ElementTableHandle(ElementAt(otherPage, other)->subTable), theirs) << "the partner was rebuilt";
    EXPECT_EQ(TableChartLink, 0) << "the note is cleared";

    // Without the partner's gather the link is cut and nothing else is rebuilt.
    ClearListItem(GetGatherList(), 0, int16_t(-partner));
    // Taken afresh, since the first update already replaced the partner's table and the handle
    // saved before it is out of date.
    const ElementTableHandle before(ElementAt(otherPage, other)->subTable);
    // A partner that can no longer be gathered is not an error: the update still returns 1 for the
    // chart that was asked for.
    EXPECT_EQ(UpdateOne(doc.window.window, doc.chartId, 0), 1);
    EXPECT_FALSE(doc.Chart().flags & kElemFlagLinked);
    EXPECT_EQ(doc.Chart().partId, 0);
    EXPECT_EQ(ElementTableHandle(ElementAt(otherPage, other)->subTable), before);
}

// An axis title linked to a cell: updating with the axis labels kept in step writes the title shown into
// the cell.
TEST(ChartUpdate, AnUpdateWithAxisLabelsWritesTheTitleShownIntoItsLinkedCell)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    auto stuff = std::make_unique<ChartStuffRec>();
    ASSERT_TRUE(GetChartStuff(stuff.get(), doc.chartId));
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    // Title slot 0 is turned into the axis index its format records are kept under. The link
    // stored below at kGatherTitleLink itself belongs to the same slot.
    const int16_t axis = Get2DAxisIndex(stuff.get(), 0);
    AxisTitlesRec title{};
    // The whole record is read before its text is replaced, so writing it back changes nothing but
    // the title. These calls take no chart id; they act on the chart last given to
    // SetFormatGlobals.
    ASSERT_LE(GetFormat(-kPartAxisTitles42, axis, 0, &title, sizeof title), 0);
    std::strcpy(title.title, "Sales");
    ASSERT_LE(SetFormat(-kPartAxisTitles42, axis, 0, &title, sizeof title), 0);
    GatherTitleLinkRec link{};
    link.sheetId = doc.SheetId();
    link.one = 1;
    link.kind = 1;   // the text of a cell
    // The cell starts out empty, so a text found in it later can only have been put there by the
    // update.
    link.row = 0;   // the sheet's empty corner cell
    link.column = 0;
    Handle gathers = GetGatherList();
    // The link lives in the chart's gather, beside the header, and not among its format records.
    ASSERT_EQ(SetListItem(gathers, GetItemOffset(gathers, 0, int16_t(-doc.chartId)), kGatherTitleLink, &link,
                          sizeof link),
              noErr);

    CellValueRec cell{};
    // The last argument is what differs from the second update below: 1 writes the title back to
    // its cell, 0 leaves the cell alone.
    EXPECT_EQ(UpdateOne(doc.window.window, doc.chartId, 1), 1);
    ASSERT_EQ(CellGet(doc.book.Sheet(0).content, &cell, 0, 0), noErr);
    // Asserted before the text is compared, because the text field has a meaning only for a cell
    // that holds text.
    ASSERT_TRUE(cell.flags & kCellText);
    EXPECT_STREQ(cell.text, "Sales");

    // Without the axis labels the cell is not written.
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    ASSERT_LE(GetFormat(-kPartAxisTitles42, axis, 0, &title, sizeof title), 0);
    // Title and cell now disagree, so the last check can tell a cell left alone from one written
    // again.
    std::strcpy(title.title, "Costs");
    ASSERT_LE(SetFormat(-kPartAxisTitles42, axis, 0, &title, sizeof title), 0);
    EXPECT_EQ(UpdateOne(doc.window.window, doc.chartId, 0), 1);
    ASSERT_EQ(CellGet(doc.book.Sheet(0).content, &cell, 0, 0), noErr);
    // The record was filled by a new CellGet, so this is the cell's present text and not what the
    // first read left behind.
    EXPECT_STREQ(cell.text, "Sales");
}

TEST(ChartUpdate, AChangeOutsideTheChartsColumnsRebuildsNothing)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    const ElementTableHandle parts = doc.Parts();
    doc.Type(1, 7, 100);   // column 7: no chart reads it
    // The result says that the command succeeded, not how many charts it rebuilt: it is 1 here
    // although the chart keeps its table.
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_EQ(doc.Parts(), parts);
    EXPECT_EQ(UpdateAll(0, 0), 1);
    EXPECT_EQ(doc.Parts(), parts);
}

TEST(ChartUpdate, AValueAddedInsideTheGatheredRectangleJoinsTheChart)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    // The chart was made from rows 0-3, columns 0-2; a category typed into an empty row inside a wider
    // recorded rectangle is picked up by the re-gather.
    doc.SelectCells(CellRect{0, 0, 4, 2});
    // UpdateOld gathers from the current selection and records it, so the chart's rectangle now
    // reaches row 4 although that row has no values.
    ASSERT_EQ(UpdateOld(doc.chartId, 0, 0), 1);
    EXPECT_EQ(doc.Count(kBarPart), 6) << "row 4 is still empty";
    // Moves the selection away, so that the update can find row 4 only through the rectangle
    // recorded with the chart.
    doc.SelectCells(CellRect{20, 20, 20, 20});
    doc.Type(4, 1, 7);
    doc.Type(4, 2, 8);
    EXPECT_EQ(UpdateAll(1, 0), 1);
    // Row 4 adds one category to both series: 2 series by 4 categories make 8 bars.
    EXPECT_EQ(doc.Count(kBarPart), 8);
    EXPECT_GT(doc.BarHeight(2, 4), 0);
}

TEST(ChartUpdate, AChartGatheredFromTheWholeSheetPicksUpValuesAddedAnywhere)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    // With 1 as its second argument UpdateOld gathers the whole sheet instead of the selection,
    // and the header's flag below records that for later updates.
    ASSERT_EQ(UpdateOld(doc.chartId, 1, 0), 1);
    GatherHeaderRec header{};
    ASSERT_EQ(GetListItem(GetGatherList(), GetItemOffset(GetGatherList(), 0, int16_t(-doc.chartId)), 1, &header,
                          sizeof header),
              noErr);
    ASSERT_TRUE(header.flags & kGatherFlagWholeSheet);
    EXPECT_EQ(doc.Count(kBarPart), 6);
    doc.SelectCells(CellRect{0, 0, 0, 0});
    doc.Type(6, 1, 7);   // two rows below the data, in both series
    doc.Type(6, 2, 8);
    EXPECT_EQ(UpdateAll(1, 0), 1);
    // Asks for more than six without fixing the number, which leaves open how many bars the empty
    // rows 4 and 5 add.
    EXPECT_GT(doc.Count(kBarPart), 6) << "the new row is in the chart";
    // Categories are numbered by sheet row, so the values typed in row 6 are category 6 even with
    // rows 4 and 5 empty. Its 8 must stand higher than the 6 of category 3.
    EXPECT_GT(doc.BarHeight(2, 6), doc.BarHeight(2, 3));
}

TEST(ChartUpdate, AppendedRowsExtendTheChartAndGoToChartDataSelectsItsCells)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    doc.Type(4, 0, 0);
    doc.Type(4, 1, 7);
    doc.Type(4, 2, 8);
    DirtUpdate(0);

    // Go To Chart Data with nothing selected in the chart: the chart's recorded selection.
    Handle rects = NewHandle(0);
    // Returns 0 here, where the last argument is 0, and 1 in the window tests below, where it is 1
    // and the append window opens.
    EXPECT_EQ(AppendData(doc.chartId, doc.window.window, 0, rects, 0), 0);
    const CellRect shown = doc.book.Sheet(0).selection;
    EXPECT_EQ(shown.top, 0);
    // The selection shown is the one recorded at the last gather, rows 0 to 3; the new row 4 is
    // not in it until the user extends it.
    EXPECT_EQ(shown.bottom, 3);
    EXPECT_EQ(shown.right, 2);
    EXPECT_EQ(AppendingChartID, doc.chartId);
    EXPECT_EQ(AppendingType, 1);
    // The handle stays the caller's: AppendData is lent it and the test frees it.
    DisposeHandle(rects);

    // The user takes in the new row and confirms: the chart is re-gathered and rebuilt with it.
    doc.SelectCells(CellRect{0, 0, 4, 2});
    ASSERT_EQ(UpdateOld(doc.chartId, 0, 0), 1);
    EXPECT_EQ(doc.Count(kBarPart), 8);
    EXPECT_EQ(AppendingData, 0);
    // The request is a global that outlives the test. It is put back to -1, the value it has after
    // a finished or cancelled request, so that a later test does not start with this chart
    // pending.
    AppendingChartID = -1;
}

TEST(ChartUpdate, AFailedReGatherKeepsTheChartAsItWas)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    const ElementTableHandle parts = doc.Parts();
    // Kept as text too, because an unchanged handle alone would not show elements altered inside
    // the table.
    const std::string dump = test_support::DumpElements(parts);
    doc.SelectCells(CellRect{30, 30, 30, 30});   // one empty cell: nothing to gather
    EXPECT_EQ(UpdateOld(doc.chartId, 0, 0), 0);
    EXPECT_EQ(doc.Parts(), parts);
    EXPECT_EQ(test_support::DumpElements(doc.Parts()), dump);
    GatherHeaderRec header{};
    ASSERT_EQ(GetListItem(GetGatherList(), GetItemOffset(GetGatherList(), 0, int16_t(-doc.chartId)), 1, &header,
                          sizeof header),
              noErr);
    // The recorded rectangle must still end at row 3 and not at the 30 of the failed selection, or
    // the next update would look for the chart's data in an empty cell.
    EXPECT_EQ(header.bottom, 3) << "the old gather is kept";
}

TEST(ChartUpdate, TenThousandUpdatesOfOneChartAllSucceed)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    const int32_t labels = GetListCount((*doc.Parts())->textList, 0);
    ASSERT_GT(labels, 0);
    // The assertion ends the test at the first failing pass, so its message gives the number of
    // updates that worked before it.
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(UpdateOne(doc.window.window, doc.chartId, 0), 1) << "update " << i;
    // Read through doc.Parts() again, since the table the first count came from has been replaced.
    // An equal count shows that labels do not pile up from one rebuild to the next.
    EXPECT_EQ(GetListCount((*doc.Parts())->textList, 0), labels);
    // The counter must start over at each rebuild. With 8 labels, one that kept running would
    // stand near 80,000 after this loop.
    EXPECT_EQ(rowCounter, labels) << "every rebuild numbers its labels from 1";
    EXPECT_EQ(doc.Count(kBarPart), 6);
}

// A paint the user interrupted long ago is finished (the window invalidated) by the rebuild of a chart, and
// by the Update command's walk; a fresh one is left to run out its time.
TEST(ChartUpdate, ARebuildEndsAnUpdateInterruptedMoreThanTwoSecondsAgo)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    HeadlessAdvanceClock(20);   // a clock far enough from 0 to mark a paint 500 ticks back
    // The state is reached through a handle and dereferenced anew at each use, so it can be kept
    // across the updates.
    WStateHandle state = GetWindowState(doc.window.window);
    doc.window.Validate();
    (**state).updateInterrupted = TickCount();
    ASSERT_EQ(UpdateOne(doc.window.window, doc.chartId, 0), 1);
    // Zero in this field means no interrupted paint, so a time still in it shows that the rebuild
    // left the paint alone.
    EXPECT_NE((**state).updateInterrupted, 0u) << "interrupted a moment ago: the paint carries on";

    (**state).updateInterrupted = TickCount() - 500;
    // At about 60 ticks a second, 500 ticks are over eight seconds, well past the two-second limit
    // of about 120 ticks.
    ASSERT_EQ(UpdateOne(doc.window.window, doc.chartId, 0), 1);
    EXPECT_EQ((**state).updateInterrupted, 0u);

    (**state).updateInterrupted = TickCount() - 500;
    // Changes a cell the chart reads, so that the Update command has a chart to rebuild; an
    // unchanged chart would be passed over.
    doc.Type(1, 1, 9);
    ASSERT_EQ(UpdateAll(1, 0), 1);
    EXPECT_EQ((**state).updateInterrupted, 0u);
}

}  // namespace

namespace {

TEST(ChartUpdate, AChartWhoseCellsAreDeletedBecomesAPlaceholder)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    for (int16_t column = 0; column <= 2; ++column)
        for (int16_t row = 0; row <= 3; ++row)
            doc.Clear(row, column);
    // Marks columns 0 to 2 of the sheet as changed, the columns the chart reads, so that the
    // update looks at it.
    ASSERT_EQ(NewDirt(doc.SheetId(), 0, 2), noErr);
    // Copied by value, because the element itself is changed when the chart becomes a placeholder
    // and again when it comes back.
    const LargeRectRec bounds = doc.Chart().bounds;
    EXPECT_EQ(UpdateAll(1, 0), 1) << "no error: the chart has nothing left to show";
    EXPECT_EQ(doc.Chart().type, kDrawingTypeUnChart);
    // Type and class procedure have to change together: the procedure is the code that handles the
    // element, and one left from the chart would be run on a placeholder.
    EXPECT_EQ(doc.Chart().classProc, ProcedureID(UnChartClass));
    EXPECT_FALSE(doc.Chart().flags & kElemFlagChartLive);
    // The placeholder keeps a valid table with no elements in it, so code that dereferences the
    // handle goes on working.
    EXPECT_EQ((*doc.Parts())->count, 0) << "an empty parts table";
    EXPECT_TRUE(EqualLargeRect(&doc.Chart().defRect, &bounds)) << "at the chart's place and size";
    const auto box = render_support::CompareWithGolden(doc.Picture(), "tests/chart/golden/update-cells-deleted.png");
    EXPECT_TRUE(box.matches) << box.message;
    const ElementTableHandle parts = doc.Parts();
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_EQ(doc.Parts(), parts) << "a placeholder is not rebuilt by the Update command";

    // New data appended to it builds the chart again, where it was.
    doc.Type(1, 1, 4);
    doc.Type(2, 1, 5);
    doc.SelectCells(CellRect{1, 1, 2, 1});
    // The placeholder still answers to the old chart id, so an append can turn it back into a
    // chart.
    ASSERT_EQ(UpdateOld(doc.chartId, 0, 0), 1);
    EXPECT_EQ(doc.Chart().type, kDrawingTypeChart);
    // The selection is one column of two values with no header cells, which makes one series of
    // two categories.
    EXPECT_EQ(doc.Count(kBarPart), 2);
    EXPECT_EQ(doc.Chart().defRect.top, bounds.top) << "the chart comes back where the placeholder was";
    EXPECT_EQ(doc.Chart().defRect.left, bounds.left);
}

}  // namespace

namespace {

TEST(ChartUpdate, ChartsFedByAChangedSheetAreMarkedAndRebuiltWhenTheirDrawingComesBack)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    doc.Type(1, 7, 100);   // a column no chart reads
    // This call marks the charts that read the changed cells but does not rebuild them; the
    // rebuild comes with the later walk over the page.
    CalcAutoUpdate(doc.SheetId());
    EXPECT_FALSE(doc.Chart().flags & kElemFlagDirty);
    doc.Type(2, 1, 9);
    CalcAutoUpdate(doc.SheetId());
    EXPECT_TRUE(doc.Chart().flags & kElemFlagDirty);
    const ElementTableHandle parts = doc.Parts();
    // Runs UpdateChartFromData over the page's elements. It rebuilds the marked chart and clears
    // the mark, without which the chart would be rebuilt again on the next walk.
    ProcessLoop(doc.window.window, UpdateChartFromData, doc.Page());
    EXPECT_NE(doc.Parts(), parts);
    EXPECT_FALSE(doc.Chart().flags & kElemFlagDirty);
    EXPECT_GT(doc.BarHeight(1, 2), doc.BarHeight(2, 3));
    // Without the preference, or without a split window, nothing is redrawn at once.
    EXPECT_EQ(DoAutoChartRecalc(), 1);
    (**currentPrefs).optionFlags |= 0x20000;
    EXPECT_EQ(DoAutoChartRecalc(), 1) << "the window is not split";
}

}  // namespace

// ---- The sheet exported as text ----------------------------------------------------------------------------

namespace {

// Opened in binary so that carriage returns and tabs arrive unchanged. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FileParamRec FileNamed(const std::string& path)
{
    FileParamRec file{};
    Str255 name;
    // A Str255 is a length byte followed by the characters, with no terminator, so the path may be
    // at most 255 bytes long.
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    const OSErr err = FSMakeFSSpec(0, 0, name, &file.spec);
    // fnfErr is expected for a file not yet written: the folder was found and the spec is filled
    // in, ready for creating the file.
    EXPECT_TRUE(err == noErr || err == fnfErr) << err;
    return file;
}

std::vector<std::string> FolderNames(const test_support::ScratchFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the result be compared with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ChartExport, TheSheetIsWrittenAsTextAndReplacesAnOlderFileWhole)
{
    test_support::ChartDocument doc;
    test_support::ScratchFolder folder;
    const std::string path = folder.Path("export.txt");
    {
        std::ofstream older(path, std::ios::binary);
        // The new text is 27 characters, so a file merely overwritten from its start would keep
        // most of these.
        older << std::string(4000, 'x');   // longer than the new text: none of it may stay
    }
    FileParamRec file = FileNamed(path);
    ASSERT_EQ(ExportToText(doc.window.window, &file), 1);
    // Tabs part the columns and carriage returns the rows, with none after the last row. The
    // leading tab comes from the empty corner cell.
    EXPECT_EQ(FileText(path), "\tS1\tS2\rC1\t1\t2\rC2\t3\t4\rC3\t5\t6");
    FInfo info{};
    ASSERT_EQ(FSpGetFInfo(&file.spec, &info), noErr) << "the record names the written file";
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("TEXT"));
    EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("VAZ7"));
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"export.txt"}) << "nothing is left beside it";

    // A name the FSSpec holds only in short form is written under its whole name.
    const std::string longName = std::string(90, 'n') + ".txt";
    FileParamRec named = FileNamed(folder.Path(longName));
    // The record was zeroed when it was made, so the units after the copied name stay 0 and mark
    // its end.
    for (size_t i = 0; i < longName.size(); ++i)
        named.unicodeName[i] = UniChar(longName[i]);
    ASSERT_EQ(ExportToText(doc.window.window, &named), 1);
    EXPECT_EQ(FileText(folder.Path(longName)), FileText(path));
}

TEST(ChartExport, AFileThatCannotBeWrittenIsReportedAndNothingIsReplaced)
{
    test_support::ChartDocument doc;
    test_support::ScratchFolder folder;

    // A folder holds the name: it is left as it was.
    std::filesystem::create_directory(folder.Path("taken"));
    // With a file inside it, a folder wrongly removed or replaced would show in the last check.
    std::ofstream(folder.Path("taken/inside.txt")) << "kept";
    FileParamRec onFolder = FileNamed(folder.Path("taken"));
    const int16_t taken = ExportToText(doc.window.window, &onFolder);
    EXPECT_LT(taken, 0);
    // The alert has to contain the same code that was returned, in decimal with its minus sign.
    EXPECT_NE(LastUnshownAlertText().find(std::to_string(taken)), std::string::npos) << LastUnshownAlertText();
    EXPECT_EQ(FileText(folder.Path("taken/inside.txt")), "kept");

    // The folder the file was to go in is gone.
    std::filesystem::create_directory(folder.Path("gone"));
    // The spec must be made while the folder exists. Made after the removal, the lookup would fail
    // for the folder itself and not with the fnfErr that FileNamed accepts.
    FileParamRec inGone = FileNamed(folder.Path("gone/export.txt"));
    std::filesystem::remove(folder.Path("gone"));
    const int16_t gone = ExportToText(doc.window.window, &inGone);
    EXPECT_LT(gone, 0);
    // The two failures must give different codes. This also keeps the alert left by the first from
    // passing for the second in the next check.
    EXPECT_NE(gone, taken);
    EXPECT_NE(LastUnshownAlertText().find(std::to_string(gone)), std::string::npos) << LastUnshownAlertText();

    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"taken"}) << "no written text is left behind";
}

}  // namespace

// ---- Typing in the data sheet's edit field -----------------------------------------------------------------

namespace {

TEST(ChartTyping, TheUpdateCommandEntersTheTypingNotYetInItsCellAndTheChartFollows)
{
    test_support::ApplicationResources resources;
    test_support::PrefsFixture prefs;
    // Sets the global for the length of the test and resets it on any exit, a failed assertion
    // included. Being declared before the document, it is destroyed after it, so the setting still
    // holds while the document closes.
    struct NoWindows {
        NoWindows() { ShowNoWindows = 1; }
        ~NoWindows() { ShowNoWindows = 0; }
    } quiet;
    test_support::DataDocumentFixture doc;
    using V = test_support::DataDocumentFixture::Value;
    doc.SetCells(0, 0, {{V(), V("S1"), V("S2")}, {V("C1"), V(1.0), V(2.0)}, {V("C2"), V(3.0), V(4.0)},
                        {V("C3"), V(5.0), V(6.0)}});
    doc.Select(0, 0, 3, 2);
    // NewChart takes no description of the chart, so the kind of chart wanted is left for it in
    // these globals first.
    NewChartToPlot = TemplateDesc{};
    NewChartToPlot.sourceKind = kSourceBuiltIn;
    NewChartToPlot.chartType = kChartTypeColumn;
    NewChartToPlot.itemId = 1000 + kChartTypeColumn;
    NewChartToPlotOptions = kPlotAtDefaultFrame;
    ProtoChartToUse = -1;
    ASSERT_EQ(NewChart(0), 1);
    const ElementTableHandle page = WindowDrawingTable(doc.window);
    int16_t index = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (IsItAChart(ElementAt(page, i)->type))
            index = i;
    });
    ASSERT_GE(index, 0);
    // Looks up the parts table on each call, since a rebuild replaces it. A bar that is not found
    // gives -1, which the check for more than 0 below would catch.
    auto barHeight = [&](int16_t series, int16_t category) {
        const ElementTableHandle parts(ElementAt(page, index)->subTable);
        int32_t height = -1;
        ForEachLinked(parts, [&](int16_t i) {
            const ElementRec* e = ElementAt(parts, i);
            if (e->partId == kBarPart && e->series == series && e->category == category)
                height = e->bounds.bottom - e->bounds.top;
        });
        return height;
    };
    const int32_t small = barHeight(1, 2);
    ASSERT_GT(small, 0);

    // Back on the data sheet the user types 9 over the 3 of series 1, category 2, and leaves it in the field.
    DisplaySheet(doc.window, doc.Sheet().id, kSheetData);
    doc.Pump();
    doc.Select(2, 1, 2, 1);
    MoveCellToEdit(doc.window);
    doc.Type("9", false);
    ASSERT_TRUE(doc.Sheet().flags & kSheetFlagPendingEdit);
    // The unary plus passes a copy of the number, where EXPECT_EQ would otherwise bind a reference
    // to the field inside the record.
    EXPECT_EQ(+doc.Cell(2, 1).n.number, 3.0) << "not in the cell yet";
    // Both origins are given values other than zero, so that a scroll position reset by the update
    // would be noticed.
    doc.State().originV = 7 * 256;   // scrolled down a little
    doc.State().originH = 3 * 256;

    // The typing has to be entered before the chart gathers its data, or the chart would be
    // rebuilt from the old 3.
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_FALSE(doc.Sheet().flags & kSheetFlagPendingEdit);
    EXPECT_EQ(+doc.Cell(2, 1).n.number, 9.0);
    EXPECT_GT(barHeight(1, 2), small);
    EXPECT_GT(barHeight(1, 2), barHeight(2, 3)) << "9 is now the largest value";
    EXPECT_EQ(doc.State().originV, 7 * 256) << "the sheet stays scrolled where it was";
    EXPECT_EQ(doc.State().originH, 3 * 256);

    // Typing no chart reads: the Update command still enters it, and rebuilds nothing.
    const Handle parts = ElementAt(page, index)->subTable;
    doc.Select(1, 7, 1, 7);
    MoveCellToEdit(doc.window);
    doc.Type("42", false);
    ASSERT_TRUE(doc.Sheet().flags & kSheetFlagPendingEdit);
    EXPECT_EQ(UpdateAll(1, 0), 1);
    EXPECT_EQ(+doc.Cell(1, 7).n.number, 42.0);
    EXPECT_EQ(ElementAt(page, index)->subTable, parts) << "no chart was rebuilt";
}

}  // namespace

// ---- The append-data window ----------------------------------------------------------------------------

namespace {

// A press and release on one of the append-data window's buttons, as the window's class is sent it.
void ClickAppendButton(int16_t reference)
{
    // A failed assertion in this helper returns from the helper and not from the calling test,
    // which goes on with its own checks.
    ASSERT_TRUE(AppDataWindow);
    ControlRef root = 0, button = 0;
    uint16_t count = 0;
    ASSERT_EQ(GetRootControl(AppDataWindow, &root), noErr);
    CountSubControls(root, &count);
    for (uint16_t i = 1; i <= count; ++i) {
        ControlRef c = 0;
        // Buttons are told apart by the reference number stored in the control, so neither their
        // order nor their titles matter. Subcontrol indexes start at 1.
        if (GetIndexedSubControl(root, i, &c) == noErr && reinterpret_cast<intptr_t>(GetControlReference(c)) == reference)
            button = c;
    }
    ASSERT_TRUE(button);
    Rect r{};
    GetControlBounds(button, &r);
    Point at{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    // Copied because the click can close the window and change the global, as a failed Perform
    // does when it opens a new one.
    const DocWindow window = AppDataWindow;
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    DisplayInputRec up;
    up.kind = DisplayInputKind::MouseUp;
    up.window = window;
    up.where = at;
    WindowLocalToGlobal(window, &up.where);
    // The release is queued before the press is sent, so that code following the button finds the
    // mouse already up and need not wait for input that will not come.
    HeadlessPostInput(up);
    ClickRec click{};
    click.where = up.where;
    click.window = window;
    click.clickCount = 1;
    AppDataWindClass(kMsgClick, window, &click);
    HeadlessResetInput();
}

TEST(ChartAppendWindow, PerformRebuildsTheChartFromTheNewSelectionAndAFailedOneAsksAgain)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    doc.Type(4, 0, 0);
    doc.Type(4, 1, 7);
    doc.Type(4, 2, 8);
    DirtUpdate(0);
    ASSERT_EQ(AppendData(doc.chartId, doc.window.window, 0, nullptr, 1), 1) << "the window opens";
    ASSERT_TRUE(AppDataWindow);
    EXPECT_EQ(AppendingType, 1);

    // Nothing to gather in the cells chosen: the chart stays and the window asks again.
    doc.SelectCells(CellRect{30, 30, 30, 30});
    const DocWindow asked = AppDataWindow;
    ClickAppendButton(kAppendPerform);
    EXPECT_TRUE(AppDataWindow) << "open again for another selection";
    EXPECT_NE(AppDataWindow, asked) << "closed, then made anew";
    EXPECT_EQ(doc.Count(kBarPart), 6);
    // A failed Perform keeps the request, so the second click below works on this chart without
    // another AppendData.
    EXPECT_EQ(AppendingChartID, doc.chartId) << "the same request";

    doc.SelectCells(CellRect{0, 0, 4, 2});
    ClickAppendButton(kAppendPerform);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_EQ(doc.Count(kBarPart), 8) << "the new row is in the chart";
    EXPECT_EQ(AppendingType, 0);
    EXPECT_EQ(AppendingChartID, -1);
    EXPECT_EQ(AppendingData, 0);
    // Checked first because the next line dereferences this handle twice.
    ASSERT_TRUE(WindowOtherInfo(doc.window.window));
    EXPECT_EQ((**WindowOtherInfo(doc.window.window)).selChartId, doc.chartId) << "the chart is selected";
}

TEST(ChartAppendWindow, CancelLeavesTheChartAsItWas)
{
    UpdatedChart doc;
    ASSERT_GE(doc.index, 0);
    const ElementTableHandle parts = doc.Parts();
    ASSERT_EQ(AppendData(doc.chartId, doc.window.window, 0, nullptr, 1), 1);
    // The selection is changed before the cancel, so that a chart gathered from it by mistake
    // would get a new table.
    doc.SelectCells(CellRect{0, 0, 1, 1});
    ClickAppendButton(kAppendCancel);
    EXPECT_FALSE(AppDataWindow);
    EXPECT_EQ(doc.Parts(), parts) << "not rebuilt";
    EXPECT_EQ(AppendingChartID, -1);
    CancelAppendWind();
    // Set back by hand along with the call above, so that the next test finds no append type left
    // over.
    AppendingType = 0;
}

}  // namespace
