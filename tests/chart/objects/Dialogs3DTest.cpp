// The tick and label dialogs of three-dimensional charts, driven with scripted input on a column chart made a
// three-dimensional one.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/Labels3D.h"
#include "chartdialogs/TicksGrids3D.h"
#include "tests/chart/objects/ChartDocument.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr int16_t kOK = 1, kCancel = 2;

struct Chart3D : test_support::UpdatedChart {
    Chart3D()
    {
        HeadlessResetInput();
        HeadlessResetModalScripts();
        ClickedOnChartInfo = ChartInfoRec{};
        if (index < 0)
            return;
        SelectChart(window.window, Page(), index);
        EXPECT_EQ(ChangeChartType(chartId, kChartType3DColumn), noErr);
        SetFormatGlobals(chartId);
        theGeneral.flags |= kGeneralFlag3D;
        EXPECT_LE(SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
        Options3dRec box{};   // a 4-inch cube
        box.boxExtent[0] = box.boxExtent[1] = box.boxExtent[2] = 4 * 18432;
        EXPECT_LE(SetFormat(kPartOptions3d, 0, 0, &box, sizeof box), 0);
        for (int16_t n = 1; n <= 3; n += 2) {
            // The wall grids and the grids across the data, as a three-dimensional chart keeps them per axis.
            const uint8_t empty[46] = {};
            for (int16_t part : {int16_t(kPart3dGrid), int16_t(255), int16_t(kPartGridTick181), int16_t(kPartGridTick182)})
                EXPECT_LE(SetFormat(int16_t(-part), n, 0, empty, FormatItemSize(part)), 0);
            AxisRec record{};
            EXPECT_LE(GetFormat(-kPartAxis, n, 0, &record, sizeof record), 0);
            if (FindAxisType(record.flags) == kAxisKindValue)
                valueAxis = n;
            if (FindAxisType(record.flags) == kAxisKindCategory)
                categoryAxis = n;
        }
    }
    ~Chart3D()
    {
        ClickedOnChartInfo = ChartInfoRec{};
        HeadlessResetModalScripts();
        HeadlessResetInput();
    }
    int16_t valueAxis = 0, categoryAxis = 0;
};

int16_t MajorTickPart(int16_t orientation)
{
    return orientation == 5 ? kPart3dTick267 : orientation == 3 ? kPart3dTick263 : kPart3dTick265;
}

struct TickLines {
    Tick3DRec major[4], minor[4];
};

TickLines StoredTicks(int16_t chartId, int16_t orientation)
{
    SetFormatGlobals(chartId);
    int16_t lines[4];
    TickLinesOf(orientation, lines);
    TickLines stored{};
    const int16_t part = MajorTickPart(orientation);
    for (int k = 0; k < 4; ++k) {
        EXPECT_LE(GetFormat(int16_t(-part), lines[k], 0, &stored.major[k], sizeof(Tick3DRec)), 0);
        EXPECT_LE(GetFormat(int16_t(-(part + 1)), lines[k], 0, &stored.minor[k], sizeof(Tick3DRec)), 0);
    }
    return stored;
}

void StoreTicks(int16_t chartId, int16_t orientation, uint32_t majorFlags, uint32_t minorFlags)
{
    SetFormatGlobals(chartId);
    int16_t lines[4];
    TickLinesOf(orientation, lines);
    const int16_t part = MajorTickPart(orientation);
    for (int k = 0; k < 4; ++k) {
        Tick3DRec record{};
        record.flags = majorFlags;
        record.length = 6 * 256 + 100;
        ASSERT_LE(SetFormat(int16_t(-part), lines[k], 0, &record, sizeof record), 0);
        record.flags = minorFlags;
        record.length = 3 * 256;
        ASSERT_LE(SetFormat(int16_t(-(part + 1)), lines[k], 0, &record, sizeof record), 0);
    }
}

// On a value axis whose four lines are alike the dialog works on all four: an option ticked and a direction
// chosen are written into every line (minor ticks too), the lengths typed are stored in 1/256 point for all
// four lines, the first grid box sets the grid bits of the walls the axis runs along. Cancel puts every
// per-line change back although the clicks wrote them at once; a double-clicked tick starts on its own line
// alone.
TEST(Dialogs3D, TheTicksAndGridsDialogEditsAllFourTickLinesOrTheClickedOne)
{
    Chart3D doc;
    ASSERT_GE(doc.index, 0);
    ASSERT_NE(doc.valueAxis, 0);
    const DocWindow w = doc.window.window;
    const int16_t axis = doc.valueAxis;
    StoreTicks(doc.chartId, axis, 0x1, 0x0);

    HeadlessScriptModal(HeadlessModal().ClickItem(15).ChoosePopupItem(20, 1).ClickItem(kCancel));
    EXPECT_EQ(TicksGridsDialog3D(axis, 0, w), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    for (const Tick3DRec& line : StoredTicks(doc.chartId, axis).major)
        EXPECT_EQ(+line.flags, 0x1u) << "cancelled";

    HeadlessScriptModal(HeadlessModal().ClickItem(15).ChoosePopupItem(20, 3).ClickItem(25).ClickItem(kOK));
    EXPECT_EQ(TicksGridsDialog3D(axis, 0, w), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_NE(HeadlessModalLog().back().title.find("Ticks and Grids"), std::string::npos);
    TickLines after = StoredTicks(doc.chartId, axis);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(+after.major[k].flags, 0x1u | 0x20 | 0x40 | 0x80) << "line at position " << k + 1;
        EXPECT_EQ(+after.minor[k].flags, 0x40u | 0x80) << "the minor ticks take the direction";
        EXPECT_EQ(+after.major[k].length, 6 * 256) << "6.4 points shown as 6 and stored so";
        EXPECT_EQ(+after.minor[k].length, 3 * 256);
    }
    SetFormatGlobals(doc.chartId);
    Grid3DRec grid{};
    ASSERT_LE(GetFormat(-kPart3dGrid, axis, 0, &grid, sizeof grid), 0);
    if (axis == 5)
        EXPECT_EQ(grid.wall[kWallNorth] & 0x8, 0x8);
    else if (axis == 3)
        EXPECT_EQ(grid.wall[kWallTop] & 0x20, 0x20);
    else
        EXPECT_EQ(grid.wall[kWallWest] & 0x1, 0x1);

    // A tick of the line at position 2 double-clicked: turning the ticks off takes them off that line alone.
    int16_t lines[4];
    TickLinesOf(axis, lines);
    ClickedOnChartInfo = ChartInfoRec{int16_t(-MajorTickPart(axis)), lines[1], 0};
    HeadlessScriptModal(HeadlessModal().ClickItem(16).ClickItem(kOK));
    EXPECT_EQ(TicksGridsDialog3D(axis, 0, w), 1);
    after = StoredTicks(doc.chartId, axis);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(after.major[k].flags & 0x1, k == 1 ? 0u : 0x1u) << "line at position " << k + 1;
}

// Lines that differ only in the second tick option are not alike: the dialog opens on one line, and a click
// changes that line alone, as one does on the line chosen from the tick-line pop-up next. A category axis edits its tick spacing and writes its directions into the major
// records only.
TEST(Dialogs3D, TheTicksAndGridsDialogOfUnlikeLinesAndOfACategoryAxis)
{
    Chart3D doc;
    ASSERT_GE(doc.index, 0);
    ASSERT_NE(doc.categoryAxis, 0);
    const DocWindow w = doc.window.window;
    const int16_t axis = doc.categoryAxis;
    StoreTicks(doc.chartId, axis, 0x1, 0x1);
    int16_t lines[4];
    TickLinesOf(axis, lines);
    SetFormatGlobals(doc.chartId);
    Tick3DRec differing{};
    differing.flags = 0x1 | 0x20;
    ASSERT_LE(SetFormat(int16_t(-MajorTickPart(axis)), lines[3], 0, &differing, sizeof differing), 0);

    AxisRec before{};
    ASSERT_LE(GetFormat(-kPartAxis, axis, 0, &before, sizeof before), 0);

    HeadlessScriptModal(HeadlessModal()
                            .ClickItem(14)
                            .ChoosePopupItem(20, 1)
                            .ClickItem(40)
                            .ChoosePopupItem(7, 3)
                            .ClickItem(16)
                            .ClickItem(kOK));
    EXPECT_EQ(TicksGridsDialog3D(axis, 0, w), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    const TickLines after = StoredTicks(doc.chartId, axis);
    EXPECT_EQ(+after.major[0].flags, 0x1u | 0x10 | 0x40) << "the first line, the one shown";
    for (int k = 1; k < 4; ++k) {
        EXPECT_FALSE(after.major[k].flags & 0x10) << "line at position " << k + 1;
        EXPECT_EQ(after.major[k].flags & 0x1, k == 2 ? 0u : 0x1u) << "the third line chosen in the pop-up";
    }
    for (const Tick3DRec& minor : after.minor)
        EXPECT_EQ(+minor.flags, 0x1u) << "a category axis has no minor directions";
    SetFormatGlobals(doc.chartId);
    AxisRec record{};
    ASSERT_LE(GetFormat(-kPartAxis, axis, 0, &record, sizeof record), 0);
    EXPECT_EQ(record.flags & 0x800000, ~before.flags & 0x800000) << "automatic spacing turned over";
}

struct LabelLines {
    Label3DRec label[4];
    Title3DRec title[4];
};

int16_t LabelPart(int16_t orientation)
{
    return orientation == 5 ? kPart3dLabel271 : orientation == 3 ? kPart3dLabel269 : kPart3dLabel270;
}

int16_t TitlePart(int16_t orientation)
{
    return orientation == 5 ? kPart3dTitle303 : orientation == 3 ? kPart3dTitle301 : kPart3dTitle302;
}

LabelLines StoredLabels(int16_t chartId, int16_t orientation)
{
    SetFormatGlobals(chartId);
    int16_t lines[4];
    TickLinesOf(orientation, lines);
    LabelLines stored{};
    for (int k = 0; k < 4; ++k) {
        EXPECT_LE(GetFormat(int16_t(-LabelPart(orientation)), lines[k], 0, &stored.label[k], sizeof(Label3DRec)), 0);
        EXPECT_LE(GetFormat(int16_t(-TitlePart(orientation)), lines[k], 0, &stored.title[k], sizeof(Title3DRec)), 0);
    }
    return stored;
}

std::string TitleText(const Title3DRec& title) { return std::string(reinterpret_cast<const char*>(title.text + 1), title.text[0]); }

// Four alike lines open in all-lines mode: a twist chosen, the labels turned off, a title and a title
// rotation typed reach all four lines at once, and OK keeps them; Cancel after the same clicks puts every line back. A title
// double-clicked on one line starts on that line alone.
TEST(Dialogs3D, TheLabelsDialogEditsAllFourLinesOrTheClickedOne)
{
    Chart3D doc;
    ASSERT_GE(doc.index, 0);
    ASSERT_NE(doc.categoryAxis, 0);
    const DocWindow w = doc.window.window;
    const int16_t axis = doc.categoryAxis;
    int16_t lines[4];
    TickLinesOf(axis, lines);
    SetFormatGlobals(doc.chartId);
    for (int k = 0; k < 4; ++k) {
        Title3DRec title{};
        title.label.flags = 0x1 | 0x4;   // shown, turned automatically while standing
        ASSERT_LE(SetFormat(int16_t(-TitlePart(axis)), lines[k], 0, &title, sizeof title), 0);
        ASSERT_LE(SetFormat(int16_t(-LabelPart(axis)), lines[k], 0, &title.label, sizeof title.label), 0);
    }

    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(14, 4).ClickItem(11).ClickItem(kCancel));
    EXPECT_EQ(Labels3DDialog(w, doc.chartId, axis), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    for (const Label3DRec& label : StoredLabels(doc.chartId, axis).label) {
        EXPECT_EQ(+label.flags, 0x5u) << "cancelled";
        EXPECT_EQ(+label.twist, 0);
    }

    HeadlessScriptModal(
        HeadlessModal().ChoosePopupItem(14, 4).ClickItem(11).Type("Units").ClickItem(18).Type("45").ClickItem(kOK));
    EXPECT_EQ(Labels3DDialog(w, doc.chartId, axis), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_NE(HeadlessModalLog().back().title.find("Labels"), std::string::npos);
    LabelLines after = StoredLabels(doc.chartId, axis);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(+after.label[k].twist, 90) << "line at position " << k + 1;
        EXPECT_EQ(+after.label[k].flags, 0x4u) << "labels off, the twist not a mode";
        EXPECT_EQ(TitleText(after.title[k]), "Units") << "line at position " << k + 1;
        EXPECT_EQ(+after.title[k].label.standingRotation, 45) << "a rotation typed";
        EXPECT_EQ(+after.title[k].label.flags, 0x1u) << "is no longer automatic";
    }

    // The twist pop-up's last entry stands for lines that differ: chosen, it turns them straight again (an
    // angle of 360 degrees) and clears both twist modes. Only the clicked title's line changes.
    ClickedOnChartInfo = ChartInfoRec{int16_t(-TitlePart(axis)), lines[1], 0};
    HeadlessScriptModal(HeadlessModal().ClickItem(16).ChoosePopupItem(19, 7).ClickItem(kOK));
    EXPECT_EQ(Labels3DDialog(w, doc.chartId, axis), 1);
    after = StoredLabels(doc.chartId, axis);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(after.title[k].label.flags & 0x1, k == 1 ? 0u : 0x1u) << "line at position " << k + 1;
        EXPECT_EQ(+after.title[k].label.twist, k == 1 ? 360 : 0) << "line at position " << k + 1;
    }
}

// A chart made three-dimensional from the start: its frame records come from its defaults.
struct Made3D : test_support::UpdatedChart {
    Made3D()
        : UpdatedChart(kChartType3DColumn)
    {
        HeadlessResetInput();
        HeadlessResetModalScripts();
        ClickedOnChartInfo = ChartInfoRec{};
        if (index >= 0)
            SelectChart(window.window, Page(), index);
    }
    ~Made3D()
    {
        ClickedOnChartInfo = ChartInfoRec{};
        HeadlessResetModalScripts();
        HeadlessResetInput();
    }
    // Records that the last build drew these tick lines.
    void Drawn(std::initializer_list<int16_t> lines)
    {
        int32_t mask = 0;
        for (int16_t line : lines)
            mask |= int32_t(1) << line;
        SetFormatGlobals(chartId);
        ASSERT_LE(SetFormat(kPartDrawnTicks3DInfo, 0, 0, &mask, sizeof mask), 0);
    }
};

// Made as a 3-D column chart, the chart reads as three-dimensional with wall grids on every face (major) and
// none (minor), grids across the columns off, and ticks on the vertical and bottom edges; the ticks dialog
// opens on it and OK keeps those records.
TEST(Dialogs3D, AChartMadeThreeDimensionalHasTheRecordsTheTicksDialogEdits)
{
    Made3D doc;
    ASSERT_GE(doc.index, 0);
    SetFormatGlobals(doc.chartId);
    EXPECT_TRUE(theGeneral.flags & kGeneralFlag3D);
    Grid3DRec major{}, minor{};
    ASSERT_LE(GetFormat(-kPart3dGrid, 5, 0, &major, sizeof major), 0);
    ASSERT_LE(GetFormat(-255, 5, 0, &minor, sizeof minor), 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(+major.wall[k], 0x3F) << "wall " << k + 1;
        EXPECT_EQ(+minor.wall[k], 0) << "wall " << k + 1;
    }
    GridTickRec across{};
    ASSERT_LE(GetFormat(-kPartGridTick181, 5, 0, &across, sizeof across), 0);
    EXPECT_EQ(+across.style & 0x8, 0u);
    const TickLines vertical = StoredTicks(doc.chartId, 5);
    for (const Tick3DRec& line : vertical.major) {
        EXPECT_EQ(+line.flags, 0xCC1u);
        EXPECT_EQ(+line.length, 2000);
    }
    EXPECT_EQ(+StoredTicks(doc.chartId, 1).major[3].flags, 0xCC0u) << "line 7, top-east: no marks";

    HeadlessScriptModal(HeadlessModal().ClickItem(25).ClickItem(kOK));
    EXPECT_EQ(TicksGridsDialog3D(5, 0, doc.window.window), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(-kPart3dGrid, 5, 0, &major, sizeof major), 0);
    EXPECT_NE(+major.wall[kWallNorth], 0x3F) << "the grid box turned off a wall the axis runs along";
}

// Unclicked, the ticks dialog starts on the first of the axis's lines the last build drew and the labels
// dialog on the last: the drawn-line check box and the labels check box then change that line alone. With
// no record of drawn lines both start on the first line.
TEST(Dialogs3D, UnclickedTheDialogsStartOnALineTheBuildDrew)
{
    int16_t lines[4];
    TickLinesOf(3, lines);   // 10, 9, 12, 11: the bottom edges 10 and 12 have ticks, the others not
    struct Case {
        std::initializer_list<int16_t> drawn;
        int ticksAt, labelsAt;
    };
    const Case cases[] = {{{}, 0, 0}, {{lines[2]}, 2, 2}, {{lines[1], lines[3]}, 1, 3}};
    for (const Case& c : cases) {
        Made3D doc;
        ASSERT_GE(doc.index, 0);
        const DocWindow w = doc.window.window;
        doc.Drawn(c.drawn);   // the build records the lines it drew: none here stands for no record
        const TickLines ticks = StoredTicks(doc.chartId, 3);
        HeadlessScriptModal(HeadlessModal().ClickItem(16).ClickItem(kOK));
        EXPECT_EQ(TicksGridsDialog3D(3, 0, w), 1);
        const TickLines after = StoredTicks(doc.chartId, 3);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(after.major[k].flags != ticks.major[k].flags, k == c.ticksAt)
                << "ticks, line at position " << k + 1 << " of " << c.drawn.size() << " drawn";

        const LabelLines labels = StoredLabels(doc.chartId, 3);
        HeadlessScriptModal(HeadlessModal().ClickItem(11).ClickItem(kOK));
        EXPECT_EQ(Labels3DDialog(w, doc.chartId, 3), 1);
        const LabelLines shown = StoredLabels(doc.chartId, 3);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(shown.label[k].flags != labels.label[k].flags, k == c.labelsAt)
                << "labels, line at position " << k + 1 << " of " << c.drawn.size() << " drawn";
    }
}

// A title linked to a cell: the labels dialog shows the cell's text without storing it, and a title typed
// goes into the cell and into the title of every line that has none of its own (or took the text as it was
// typed: the text is written after every key).
TEST(Dialogs3D, ALinkedTitleComesFromItsCellAndGoesBackToIt)
{
    Made3D doc;
    ASSERT_GE(doc.index, 0);
    doc.Drawn({});   // no record of drawn lines: the dialog opens on the axis's first line
    SetFormatGlobals(doc.chartId);
    ChartStuffRec block{};
    ASSERT_EQ(GetChartStuff(&block, doc.chartId), 1);
    int16_t slot = -1;
    for (int16_t s = 0; s < kTitleSlots; ++s)
        if (Get3DAxisIndex(&block, s) == 3)
            slot = s;
    ASSERT_GE(slot, 0);
    GatherTitleLinkRec link{};
    link.sheetId = doc.SheetId();
    link.one = 1;
    link.kind = kTitleLinkFirstCell;
    link.row = 1;
    link.column = 1;
    Handle gather = doc.Book().gatherList;
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, int16_t(-doc.chartId)), int16_t(kGatherTitleLink + slot),
                          &link, sizeof link),
              noErr);
    int16_t lines[4];
    TickLinesOf(3, lines);
    Title3DRec old{};
    old.text[0] = 3;
    std::memcpy(old.text + 1, "Old", 3);
    ASSERT_LE(SetFormat(int16_t(-TitlePart(3)), lines[0], 0, &old, sizeof old), 0);

    // OK without an edit: the cell's text was only shown.
    HeadlessScriptModal(HeadlessModal().ClickItem(kOK));
    EXPECT_EQ(Labels3DDialog(doc.window.window, doc.chartId, 3), 0) << "nothing changed";
    EXPECT_EQ(TitleText(StoredLabels(doc.chartId, 3).title[0]), "Old");

    HeadlessScriptModal(HeadlessModal().Type("Depth").ClickItem(kOK));
    EXPECT_EQ(Labels3DDialog(doc.window.window, doc.chartId, 3), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SetFormatGlobals(doc.chartId);
    ASSERT_EQ(GetChartStuff(&block, doc.chartId), 1);
    char text[128] = {};
    ASSERT_EQ(Get3DLabel(&block, slot, text), 1);
    const std::string typed = text;
    EXPECT_EQ(typed, "Depth");
    const LabelLines after = StoredLabels(doc.chartId, 3);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(TitleText(after.title[k]), typed) << "line at position " << k + 1;
}

}  // namespace
