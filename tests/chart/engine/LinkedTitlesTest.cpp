// LinkedTitlesTest.cpp - axis titles taken from cells or from their link's own text, edited titles written
// back, and the axis a title slot names.
#include "chart/engine/LinkedTitles.h"

#include "chart/engine/FormatList.h"
#include "chart/threed/Parts3D.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::CurrentChart;
using test_support::SheetCell;

// A column chart (axis 1 the value axis, axis 3 the category axis) over a small data sheet, with helpers
// to link its title slots and read its titles.
struct TitleChart : CurrentChart {
    // Parts go in under the negated part number with the axis as item id, and SetFormatGlobals is
    // called only once the general record, the sheet and both axes are in place.
    explicit TitleChart(int16_t type = kChartTypeColumn, uint32_t flags = 0)
        : CurrentChart(type)
    {
        general.flags = flags;
        EXPECT_EQ(SetListItem(formatList, 0, kPartGeneral, &general, sizeof general), noErr);
        // Rows and columns count from 0: (0, 1) is "Sales", (1, 1) is 3.5 and (2, 1) is 4. Row 3
        // lies below the data, which is how a test gets an empty cell.
        charts.SetDataSheet({{"", "Sales"}, {"Q1", 3.5}, {"Q2", 4}});
        AxisRec value{};
        value.flags = kAxisFlagValue;
        value.axisOn = 1;
        charts.StorePart(kId, -kPartAxis, 1, &value, sizeof value);
        AxisRec category{};
        category.axisOn = 1;
        charts.StorePart(kId, -kPartAxis, 3, &category, sizeof category);
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
    }

    Handle Cells() const { return book.Sheet(0).content; }
    // An offset into a list that Link and the title code change, so it is looked up at each use
    // and not kept across calls.
    int32_t Entry() const { return GetItemOffset(book.Book().gatherList, 0, -kId); }

    // The kind decides where the title comes from: the tests use 1 and 2 for the cell at row and
    // column, 5 and 7 for the link's own text, and 0 for no text. Sheet 0 means the book's first
    // sheet; another value is stored as the id unchecked, so 99 makes a link to a sheet that does
    // not exist. Linking a slot again replaces its earlier link.
    void Link(int16_t slot, int16_t kind, int32_t row, int32_t column, const char* text = "",
              int16_t sheet = 0)
    {
        GatherTitleLinkRec link{};
        link.sheetId = sheet ? sheet : book.Sheet(0).id;
        link.one = 1;
        link.kind = kind;
        link.row = row;
        link.column = column;
        // The record starts zeroed and the copy stops one byte short of the field, so the text
        // stays terminated however long it is.
        std::strncpy(link.text, text, sizeof link.text - 1);
        ASSERT_EQ(SetListItem(book.Book().gatherList, Entry(), int16_t(kGatherTitleLink + slot), &link,
                              sizeof link), noErr);
    }
    bool HasLink(int16_t slot) const
    {
        return GetItemOffset(book.Book().gatherList, Entry(), int16_t(kGatherTitleLink + slot)) != 0;
    }

    void StoreTitle(int16_t axis, const char* text)
    {
        AxisTitlesRec title{};
        std::strncpy(title.title, text, sizeof title.title - 1);
        // A negative answer from SetFormat is accepted along with noErr; only a positive one fails
        // the test.
        ASSERT_LE(SetFormat(-kPartAxisTitles42, axis, 0, &title, sizeof title), 0);
    }
    // The stored title text of an axis; "<none>" when no record is stored.
    std::string Title(int16_t axis) const
    {
        int32_t sub = GetItemOffset(formatList, 0, -kPartAxisTitles42);
        AxisTitlesRec title{};
        if (sub == 0 || GetListItem(formatList, sub, axis, &title, sizeof title) != noErr)
            return "<none>";
        // Bounded by the field, because a title that fills it completely would have no terminator
        // to stop at.
        return std::string(title.title, strnlen(title.title, sizeof title.title));
    }

    void SetCell(int16_t row, int16_t column, const CellValueRec& value)
    {
        ASSERT_EQ(CellSet(Cells(), &value, row, column), noErr);
    }
    CellValueRec Cell(int16_t row, int16_t column) const
    {
        CellValueRec value{};
        EXPECT_EQ(CellGet(Cells(), &value, row, column), noErr);
        return value;
    }
};

CellValueRec TextCell(const std::string& text)
{
    CellValueRec value{};
    value.flags = kCellText;
    std::strncpy(value.text, text.c_str(), sizeof value.text - 1);
    return value;
}

TEST(LinkedTitles, CellsAndOwnTextsBecomeTheTitlesOfTheirAxes)
{
    TitleChart chart;
    CellValueRec price{};
    // The formatted flag makes n.format count, so the title is expected as "3.50" and not as the
    // bare number 3.5.
    price.flags = kCellNumber | kCellFormatted;
    price.n.number = 3.5;
    price.n.format = 0x0602;   // fixed, two decimals
    chart.SetCell(1, 1, price);
    chart.StoreTitle(3, "Quarter");
    chart.Link(0, 1, 3, 1);              // slot 0, the category axis: an empty cell
    chart.Link(1, 1, 1, 1);              // slot 1, the value axis: 3.5 as the cell shows it
    chart.Link(2, 5, 0, 0, "Size");      // slot 2, axis 5: the link's own text

    EXPECT_EQ(SetAxisTitles(), 0);
    EXPECT_EQ(chart.Title(1), "3.50");
    EXPECT_EQ(chart.Title(3), "Quarter") << "an empty cell leaves the title";
    EXPECT_EQ(chart.Title(5), "Size");

    // Both links replace the ones stored above. Axis 5 must still read "Size" afterwards, which
    // shows that a link without text leaves the title from the earlier pass alone.
    chart.Link(0, 1, 0, 1);              // now the text cell "Sales"
    chart.Link(2, 0, 0, 0, "Ignored");   // kind 0: no text
    EXPECT_EQ(SetAxisTitles(), 0);
    EXPECT_EQ(chart.Title(3), "Sales");
    EXPECT_EQ(chart.Title(5), "Size");
}

TEST(LinkedTitles, LongTextsKeepAtMost127BytesCutOnACharacter)
{
    std::string twoByte;
    for (int i = 0; i < 100; ++i)
        twoByte += "\xC3\xA9";   // 200 bytes of U+00E9: 127 would split the 64th character
    struct Case {
        std::string text;
        // 127 bytes hold 63 whole two-byte characters, 126 bytes, plus half of the next, so the
        // expected cut falls back to 126. The 127-byte case fits exactly and must lose nothing.
        size_t kept;
    } cases[] = {{std::string(200, 'a'), 127}, {std::string(127, 'b'), 127}, {twoByte, 126}};

    for (const Case& c : cases) {
        TitleChart chart;
        // First path: the long text sits in a cell and is cut on its way into the stored axis
        // title.
        chart.SetCell(2, 0, TextCell(c.text));
        chart.Link(1, 2, 2, 0);
        ASSERT_EQ(SetAxisTitles(), 0);
        EXPECT_EQ(chart.Title(1), c.text.substr(0, c.kept)) << c.text.size();

        // An edited title written back into a link of its own text is cut the same way.
        chart.Link(0, 5, 0, 0, "old");
        GatherTitleLinkRec link{};
        ASSERT_EQ(GetListItem(chart.book.Book().gatherList, chart.Entry(), kGatherTitleLink, &link, sizeof link),
                  noErr);
        // The link is passed as a copy, together with the entry offset and the slot it belongs to.
        // It is read again from the gather list afterwards, so the check is on what was stored and
        // not on the caller's copy.
        EXPECT_EQ(SetAxisLabel(&link, c.text.c_str(), chart.Entry(), 0), 1);
        ASSERT_EQ(GetListItem(chart.book.Book().gatherList, chart.Entry(), kGatherTitleLink, &link, sizeof link),
                  noErr);
        EXPECT_EQ(std::string(link.text), c.text.substr(0, c.kept));
    }
}

TEST(LinkedTitles, BadLinksChangeNoTitle)
{
    TitleChart chart;
    chart.StoreTitle(1, "Value");
    chart.StoreTitle(3, "Category");

    chart.Link(1, 1, 1, 1, "", 99);   // a sheet that is gone: the link goes, the title stays
    EXPECT_EQ(SetAxisTitles(), 0);
    EXPECT_FALSE(chart.HasLink(1));
    EXPECT_EQ(chart.Title(1), "Value");

    // The large values catch narrowing to 16 bits: column 1 << 20 would become 0 and hit the cell
    // "Q1", and row 70000 would become 4464. The pair 40, 40 is a valid position that this small
    // sheet has no cells for. Unlike a link to a missing sheet, these links stay.
    for (auto [row, column] : {std::pair<int32_t, int32_t>{-1, 1}, {70000, 1}, {1, 1 << 20}, {40, 40}}) {
        chart.Link(0, 1, row, column);   // outside what a sheet holds, or outside its cells
        EXPECT_EQ(SetAxisTitles(), 0) << row << ", " << column;
        EXPECT_TRUE(chart.HasLink(0));
        EXPECT_EQ(chart.Title(3), "Category");
    }

    // A short item reads as zeros beyond its end: kind 0, no text.
    const int16_t shortItem[3] = {0, chart.book.Sheet(0).id, 1};
    // Six bytes take the place of the link the loop left in slot 0, so the fields after them have
    // to be treated as zero and not read from beyond the item.
    ASSERT_EQ(SetListItem(chart.book.Book().gatherList, chart.Entry(), kGatherTitleLink, shortItem, sizeof shortItem),
              noErr);
    EXPECT_EQ(SetAxisTitles(), 0);
    EXPECT_EQ(chart.Title(3), "Category");
}

TEST(LinkedTitles, SlotsNameTheirAxes)
{
    struct Case {
        int16_t type;
        int16_t arrangement;   // ternary part 132; 0: not stored
        int16_t axes[3];       // slots 0, 1, 2
    } cases[] = {
        {kChartTypeColumn, 0, {3, 1, 5}},
        {kChartTypeVector, 0, {1, 3, 5}},   // slots 0 and 1 exchange their roles
        {kChartTypeTernary, 1, {1, 3, 5}},
        {kChartTypeTernary, 4, {5, 3, 1}},
        {kChartTypeTernary2, 6, {1, 5, 3}},
        {kChartTypeTernary, 7, {5, 5, 5}},
        {kChartTypeTernary, 0, {1, 3, 5}},   // not stored: the default, arrangement 1
    };
    for (const Case& c : cases) {
        TitleChart chart(c.type);
        // Arrangement 0 skips the store, so the last case exercises a ternary chart with no
        // options record at all.
        if (c.arrangement) {
            const int16_t options[3] = {c.arrangement, 0, 0};
            ASSERT_LE(SetFormat(kPartTernaryOptions, 0, 0, options, sizeof options), 0);
        }
        ChartStuffRec block{};
        ASSERT_EQ(GetChartStuff(&block, CurrentChart::kId), 1);
        for (int16_t slot = 0; slot < 3; ++slot)
            EXPECT_EQ(Get2DAxisIndex(&block, slot), c.axes[slot]) << c.type << " " << c.arrangement << " " << slot;
    }

    // Without any category or value axis: slot 0 falls back to 3, slot 1 to 1.
    ChartStuffRec bare{};
    bare.general.chartType = kChartTypeColumn;
    // The series flag keeps all three axes from counting as the category axis, which forces the
    // fallback for slot 0. With the flags at zero below, none is marked as the value axis, which
    // forces the one for slot 1.
    bare.axes[1].flags = bare.axes[3].flags = bare.axes[5].flags = kAxisFlagSeries;
    EXPECT_EQ(Get2DAxisIndex(&bare, 0), 3);
    bare.axes[1].flags = bare.axes[3].flags = bare.axes[5].flags = 0;
    EXPECT_EQ(Get2DAxisIndex(&bare, 1), 1);

    // Three-dimensional slots: the fixed types, FindAxis on the others, twice the slot plus 2 for none.
    ChartStuffRec threeD{};
    // All axis flags are still zero here, so the answers 1 and 5 come from the chart type alone.
    threeD.general.chartType = kChartType3DWireFrame;
    EXPECT_EQ(Get3DAxisIndex(&threeD, 0), 1);
    EXPECT_EQ(Get3DAxisIndex(&threeD, 2), 5);
    threeD.general.chartType = kChartType3DColumn;
    threeD.axes[1].flags = kAxisFlagValue;
    threeD.axes[3].flags = kAxisFlagSeries;
    // Axes 1 and 5 are both marked as value axes, and slot 2 is expected to name the first of
    // them, 1. Slot 0 finds no category axis and gets 2 * 0 + 2 = 2, an even number that no real
    // axis has.
    threeD.axes[5].flags = kAxisFlagValue;
    EXPECT_EQ(Get3DAxisIndex(&threeD, 0), 2) << "no category axis";
    EXPECT_EQ(Get3DAxisIndex(&threeD, 1), 3);
    EXPECT_EQ(Get3DAxisIndex(&threeD, 2), 1);
    // The value 7 is a marker: for index 2, which names no axis, title must still be 7 after the
    // call. The items array starts uninitialised, so items[0] == 0 shows that the refused call
    // writes that entry.
    int16_t title = 7, label = 7, items[5];
    EXPECT_EQ(Set3DIndexes(2, &title, &label, items), 0);
    EXPECT_EQ(title, 7);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(Set3DIndexes(5, &title, &label, items), 1);
    EXPECT_EQ(title, -kPart3dTitle303);
    EXPECT_EQ(label, -kPart3dLabel271);
    EXPECT_EQ(items[1], 3);
    EXPECT_EQ(items[4], 2);
}

TEST(LinkedTitles, ThreeDimensionalTitlesFillTheFourPlacesOfTheirSet)
{
    TitleChart chart(kChartType3DWireFrame, kGeneralFlag3D);
    // Slot 2 is axis 5 on a wire frame: title part -303, items 3, 4, 1, 2; item 1 shown.
    for (int16_t item : {3, 4, 1, 2}) {
        // These titles carry their length in the first byte and have no terminator, so "old" is
        // stored as 3 followed by three characters.
        Title3dRec title{};
        title.title[0] = 3;
        std::memcpy(title.title + 1, "old", 3);
        ASSERT_LE(SetFormat(-kPart3dTitle303, item, 0, &title, sizeof title), 0);
        Label3dRec label{};
        label.flags = item == 1 ? k3dLabelShown : 0;
        ASSERT_LE(SetFormat(-kPart3dLabel271, item, 0, &label, sizeof label), 0);
    }
    chart.Link(2, 5, 0, 0, "Depth");
    EXPECT_EQ(SetAxisTitles(), 0);
    // Every place must take the new text, although only item 1 has its label shown; a hidden place
    // left at "old" would fail here.
    for (int16_t item : {3, 4, 1, 2}) {
        Title3dRec title{};
        ASSERT_EQ(GetFormat(-kPart3dTitle303, item, 0, &title, sizeof title), 0);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(title.title + 1), title.title[0]), "Depth") << item;
    }
    ChartStuffRec block{};
    ASSERT_EQ(GetChartStuff(&block, CurrentChart::kId), 1);
    // Room for the longest title, 127 bytes, and its terminator.
    char text[128];
    EXPECT_EQ(Get3DLabel(&block, 2, text), 1);
    EXPECT_STREQ(text, "Depth");
    EXPECT_EQ(Get3DLabel(&block, 1, text), 1) << "axis 3's labels are shown from the start";
    EXPECT_STREQ(text, "") << "and its title empty";
    int16_t titlePart = 0, labelPart = 0, items[5];
    ASSERT_EQ(Set3DIndexes(Get3DAxisIndex(&block, 1), &titlePart, &labelPart, items), 1);
    // The item numbers sit in items[1] to items[4], so the loop starts at 1. All four labels have
    // to be hidden, since one shown label is enough for a title to be found.
    for (int i = 1; i <= 4; ++i) {
        Label3dRec hidden{};
        ASSERT_LE(SetFormat(labelPart, items[i], 0, &hidden, sizeof hidden), 0);
    }
    // The block was fetched before the labels were hidden, yet the answer changes from 1 to 0, so
    // the shown flags are read from the stored records and not from the block.
    EXPECT_EQ(Get3DLabel(&block, 1, text), 0) << "no label of axis 3 is shown";

    // Clearing removes the link as well as the title records; a link left behind would bring
    // "Depth" back at the next SetAxisTitles.
    ClearTitleInfo();
    EXPECT_FALSE(chart.HasLink(2));
    Title3dRec title{};
    EXPECT_NE(GetFormat(-kPart3dTitle303, 3, 0, &title, sizeof title), 0);
}

TEST(LinkedTitles, EditedTitlesGoBackToTheirLinks)
{
    TitleChart chart;
    CellValueRec number{};
    number.flags = kCellNumber;
    number.n.number = 42;
    chart.SetCell(2, 1, number);
    chart.Link(1, 1, 2, 1);              // title id 1 -> slot 1
    chart.Link(2, 7, 0, 0, "Own");       // title id 5 -> slot 2

    // A result of 1 means that the slot has a link, not that text was written: the two failing
    // targets further down also answer 1, and only the slot without a link answers 0.
    EXPECT_EQ(SetCellAxisTitles(1, "Revenue"), 1);
    const CellValueRec cell = chart.Cell(2, 1);
    EXPECT_EQ(cell.flags & (kCellText | kCellNumber), kCellText) << "the number cell becomes text";
    EXPECT_STREQ(cell.text, "Revenue");

    EXPECT_EQ(SetCellAxisTitles(5, "Volume"), 1);
    GatherTitleLinkRec link{};
    ASSERT_EQ(GetListItem(chart.book.Book().gatherList, chart.Entry(), kGatherTitleLink + 2, &link, sizeof link),
              noErr);
    EXPECT_STREQ(link.text, "Volume");

    EXPECT_EQ(SetCellAxisTitles(3, "Nothing"), 0) << "slot 0 has no link";
    EXPECT_EQ(SeriesIDToIndex(3), 0);

    chart.Link(0, 1, 40, 40);   // outside the sheet's cells: nothing written, nothing grown
    // The size is taken before the call, so a sheet enlarged to reach row 40, column 40 would show
    // up as a difference.
    const int32_t size = GetHandleSize(chart.Cells());
    EXPECT_EQ(SetCellAxisTitles(3, "Nothing"), 1);
    EXPECT_EQ(GetHandleSize(chart.Cells()), size);

    chart.Link(0, 1, 1, 1, "", 99);   // the sheet is gone: the link goes
    EXPECT_EQ(SetCellAxisTitles(3, "Nothing"), 1);
    EXPECT_FALSE(chart.HasLink(0));
}

TEST(LinkedTitles, LabelsAreReadAndCleared)
{
    TitleChart chart;
    // The fixture stores axes but neither titles nor links, so a new chart must count as
    // unlabelled.
    EXPECT_EQ(AreChartLabelsSet(), 0);
    chart.StoreTitle(1, "Amount");
    chart.StoreTitle(3, "Month");
    chart.Link(1, 5, 0, 0, "Amount");
    EXPECT_EQ(AreChartLabelsSet(), 1);

    ChartStuffRec block{};
    ASSERT_EQ(GetChartStuff(&block, CurrentChart::kId), 1);
    char text[128];
    EXPECT_EQ(Get2DLabel(&block, 1, text), 1);
    EXPECT_STREQ(text, "Amount");
    // Slot 2 names axis 5, for which no title was stored, so a caller has to look at the text and
    // not only at the result to learn whether there is a title.
    EXPECT_EQ(Get2DLabel(&block, 2, text), 1) << "a defaulted title counts as found";
    EXPECT_STREQ(text, "");

    // Axis 3 has a title but no link, so the checks below show that clearing does not depend on
    // links.
    ClearTitleInfo();
    EXPECT_EQ(AreChartLabelsSet(), 0);
    EXPECT_EQ(chart.Title(1), "<none>");
    EXPECT_EQ(chart.Title(3), "<none>");
}

}  // namespace
