// Table2Map.cpp - the table's row and column map: which zone, data cell and format records every cell has.
#include "chart/special/Table2Chart.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"

namespace {

// Negative and zero statuses both count as success here, so the callers stop only on a positive
// status.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Tests the unswitched type alone; callers combine it with the axes-switched flag, which turns the
// direction round.
bool HorizontalBarType(int16_t type)
{
    return type == kChartTypeBar || type == kChartTypeStackedBar || type == kChartTypeBarSegmentation ||
           type == kChartTypeStackedBarSegmentation || type == kChartTypeFloatingStackedBar;
}

// The linked chart's records, read with the linked chart current; the table chart is current again after.
OSErr CopyLinkedRecords(TableBuildRec* build)
{
    // SetFormatGlobals replaces the current chart and its globals, so the table's ID is kept here
    // for the way back.
    const int16_t table = theChartID;
    OSErr err = Positive(SetFormatGlobals(build->linkedChart));
    if (err == noErr) {
        build->linkedGeneral = theGeneral;
        build->linkedChartRec = theChart;
        build->linkedCategories = theNumCategories;
        err = Positive(GetFormat(-kPartAxis, 3, 0, &build->linkedAxis, sizeof build->linkedAxis));
        // Flag 0x4 in the record of axis 3 means axis 1 is read over it, and the tick labels then
        // come from that same axis, so the two linked records always match.
        bool first = err == noErr && (build->linkedAxis.flags & 0x4);
        if (first)
            err = Positive(GetFormat(-kPartAxis, 1, 0, &build->linkedAxis, sizeof build->linkedAxis));
        if (err == noErr)
            err = Positive(GetFormat(-kPartTickLabel43, first ? 1 : 3, 0, &build->linkedTickLabel,
                                     sizeof build->linkedTickLabel));
    }
    // Making the table current again reads its counts; its cells are read again too, for the build.
    OSErr back = Positive(SetFormatGlobals(table));
    // Runs even after a failed read, so that an error in the linked chart does not leave that
    // chart current. The first error is the one returned.
    if (back == noErr)
        back = Positive(InitSlick(table, 1));
    return err != noErr ? err : back;
}

// Ranges are 1-based and include both ends. A zone never passed here keeps shown at 0 and holds no
// cell.
void SetZone(TableZoneRec* z, int16_t firstRow, int16_t lastRow, int16_t firstColumn, int16_t lastColumn)
{
    z->firstRow = firstRow;
    z->lastRow = lastRow;
    z->firstColumn = firstColumn;
    z->lastColumn = lastColumn;
    z->shown = 1;
}

// selector = base + row * rowFactor + column * columnFactor, for the category selector with its reversal.
void CategorySelector(TableZoneRec* z, bool alongRows, int16_t offset, int16_t count, bool reversed)
{
    // With offset 1 and 4 categories, the forward base is -1, so position 2 gives category 1 and
    // position 5 gives 4. Reversed, the base is 6 and the factor -1, so position 2 gives 4 and
    // position 5 gives 1.
    const int16_t sign = reversed ? -1 : 1;
    z->base2 = reversed ? int16_t(1 + offset + count) : int16_t(-offset);
    if (alongRows)
        z->rowFactor2 = sign;
    else
        z->columnFactor2 = sign;
}

// Series are never reversed by the map; only categories follow the linked chart's order.
void SeriesSelector(TableZoneRec* z, bool alongRows, int16_t offset)
{
    z->base1 = int16_t(-offset);
    if (alongRows)
        z->rowFactor1 = 1;
    else
        z->columnFactor1 = 1;
}

bool Holds(const TableZoneRec& z, int16_t row, int16_t column)
{
    return z.shown && row >= z.firstRow && row <= z.lastRow && column >= z.firstColumn && column <= z.lastColumn;
}

}  // namespace

int16_t IsBarDirection(const TableBuildRec* build)
{
    if (build->linkedChart <= 0)
        return 0;
    const bool horizontal = HorizontalBarType(build->linkedGeneral.chartType);
    const bool switched = (build->linkedGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    // Switched axes turn a horizontal type vertical and a vertical one horizontal, so exactly one
    // of the two must hold.
    return horizontal != switched ? 1 : 0;
}

// The options must already be in the build record, since their flags decide which zones exist.
// Rows, columns and zones are filled in only when the linked records could be read.
OSErr InitRowColMap(TableBuildRec* build)
{
    build->linkedChart = LinkForTableChart;
    const uint16_t flags = build->options.flags;
    const uint16_t second = build->options.secondFlags;
    if (build->linkedChart > 0) {
        if (OSErr err = CopyLinkedRecords(build))
            return err;
        const int16_t type = build->linkedGeneral.chartType;
        const bool switched = (build->linkedGeneral.flags & kGeneralFlagAxesSwitched) != 0;
        // A linked chart that is not a horizontal bar starts with categories across the columns.
        // Switched axes and the transpose option each flip this, so both together cancel out.
        bool transposed = !HorizontalBarType(type);
        if (switched)
            transposed = !transposed;
        if (second & kTable2Transpose)
            transposed = !transposed;
        build->transposed = transposed ? 1 : 0;
        bool reversed =
            switched || type == kChartTypeBar || type == kChartTypeStackedBar || type == kChartTypeFloatingStackedBar;
        // This is the axis CopyLinkedRecords settled on, either 3 or 1. Its flag flips the order
        // derived from the type, so a switched chart with the flag set runs forward.
        if (build->linkedAxis.flags & 0x80000)
            reversed = !reversed;
        build->catReversed = reversed ? 1 : 0;
    } else {
        build->catReversed = 0;
        build->transposed = (second & kTable2Transpose) ? 1 : 0;
    }

    // These are the table's own counts, because CopyLinkedRecords has made the table current again
    // by now.
    const int16_t nC = theNumCategories, nS = theNumSeries;
    CategoryCursorRec cursor{};
    // Only the status matters in these three probes, telling whether the data holds such labels,
    // so one cursor serves them all.
    const bool catLabels = InitGetCategory(&cursor, kDataKindCategories, 0) == noErr;
    const bool seriesLabels = InitGetCategory(&cursor, kDataKindSeriesNames, 0) == noErr;
    const bool corner = InitGetCategory(&cursor, int16_t(0x6000), 0) == noErr;

    bool catShown, catUsed;
    // Labels chosen explicitly take up their line even when the data has none; used is then 0
    // while shown is 1. Without that choice, they appear only if the data holds them.
    if ((flags & kTable2CatLabelsOn) && (flags & kTable2CatLabelsChosen)) {
        catShown = true;
        catUsed = catLabels;
    } else {
        catUsed = catLabels;
        catShown = catLabels && (flags & kTable2CatLabelsOn);
    }
    // A linked table drops its category labels unless they were chosen explicitly, whatever the
    // data holds.
    if (build->linkedChart > 0 && !(flags & kTable2CatLabelsChosen))
        catShown = false;
    bool seriesShown, seriesUsed;
    if ((flags & kTable2LegendLabelsOn) && (flags & kTable2LegendLabelsChosen)) {
        seriesShown = true;
        seriesUsed = seriesLabels;
    } else {
        seriesUsed = seriesLabels;
        seriesShown = seriesLabels && (flags & kTable2LegendLabelsOn);
    }
    build->catLabelsShown = catShown ? 1 : 0;
    build->seriesLabelsShown = seriesShown ? 1 : 0;
    build->cornerShown = catShown && seriesShown ? 1 : 0;
    // Each is 0 or 1 and doubles as the offset of the first value line past the labels.
    const int16_t Lc = build->catLabelsShown, Ls = build->seriesLabelsShown;

    // Rows follow the order of TableZone, since the loop below indexes them by zone number.
    static constexpr int16_t kParts[4][4] = {{-164, -165, -163, kDataKindCategories},
                                            {-167, -168, -166, kDataKindSeriesNames},
                                            {-234, -235, -233, kDataKindValues},
                                            {170, 171, 169, 0x6000}};
    for (int zone = 0; zone < 4; ++zone) {
        build->zones[zone] = TableZoneRec{};
        build->zones[zone].backPart = kParts[zone][0];
        build->zones[zone].sparePart = kParts[zone][1];
        build->zones[zone].textPart = kParts[zone][2];
        build->zones[zone].dataKind = kParts[zone][3];
    }
    TableZoneRec* cats = &build->zones[kTableZoneCatLabels];
    TableZoneRec* names = &build->zones[kTableZoneSeriesLabels];
    TableZoneRec* values = &build->zones[kTableZoneValues];
    TableZoneRec* cornerZone = &build->zones[kTableZoneCorner];
    const bool reversed = build->catReversed != 0;
    // With 3 series, 4 categories and both labels shown, the categories fill row 1, columns 2 to
    // 5, the series names column 1, rows 2 to 4, and the values the rest: 4 rows by 5 columns. The
    // other branch gives 5 rows by 4 columns.
    if (build->transposed) {
        if (catShown) {
            SetZone(cats, 1, 1, int16_t(1 + Ls), int16_t(nC + Ls));
            CategorySelector(cats, false, Ls, nC, reversed);
        }
        if (seriesShown) {
            SetZone(names, int16_t(1 + Lc), int16_t(nS + Lc), 1, 1);
            SeriesSelector(names, true, Lc);
        }
        SetZone(values, int16_t(1 + Lc), int16_t(nS + Lc), int16_t(1 + Ls), int16_t(nC + Ls));
        SeriesSelector(values, true, Lc);
        CategorySelector(values, false, Ls, nC, reversed);
        build->rows = int16_t(nS + Lc);
        build->columns = int16_t(nC + Ls);
    } else {
        if (catShown) {
            SetZone(cats, int16_t(1 + Ls), int16_t(nC + Ls), 1, 1);
            CategorySelector(cats, true, Ls, nC, reversed);
        }
        if (seriesShown) {
            SetZone(names, 1, 1, int16_t(1 + Lc), int16_t(nS + Lc));
            SeriesSelector(names, false, Lc);
        }
        SetZone(values, int16_t(1 + Ls), int16_t(nC + Ls), int16_t(1 + Lc), int16_t(nS + Lc));
        SeriesSelector(values, false, Lc);
        CategorySelector(values, true, Ls, nC, reversed);
        build->rows = int16_t(nC + Ls);
        build->columns = int16_t(nS + Lc);
    }
    cats->used = catUsed ? 1 : 0;
    names->used = seriesUsed ? 1 : 0;
    values->used = 1;
    // The corner gets no selectors, so both come out as 0 and RowColMap gives it data category 1
    // itself.
    if (build->cornerShown)
        SetZone(cornerZone, 1, 1, 1, 1);
    cornerZone->used = corner ? 1 : 0;
    return noErr;
}

// Takes data positions, so a display position must go through GetCorrectRowCount and
// GetCorrectColumnCount first. The shown zones do not overlap, so the first match is the only one.
// On a miss, out is left untouched.
OSErr RowColMap(int16_t row, int16_t column, const TableBuildRec* build, TableCellRec* out)
{
    for (int16_t zone = 0; zone < 4; ++zone) {
        const TableZoneRec& z = build->zones[zone];
        if (!Holds(z, row, column))
            continue;
        const int16_t s1 = int16_t(z.base1 + row * z.rowFactor1 + column * z.columnFactor1);
        const int16_t s2 = int16_t(z.base2 + row * z.rowFactor2 + column * z.columnFactor2);
        *out = TableCellRec{};
        out->zone = zone;
        out->dataKind = z.dataKind;
        out->backPart = z.backPart;
        out->sparePart = z.sparePart;
        out->textPart = z.textPart;
        out->used = z.used;
        switch (zone) {
        case kTableZoneCatLabels:
            // Label cells keep their number in the format series, with format category 0.
            out->formatSeries = s2;
            out->dataCategory = s2;
            break;
        case kTableZoneSeriesLabels:
            out->formatSeries = s1;
            out->dataCategory = s1;
            break;
        case kTableZoneValues:
            // Value cells store their series negated. In an unreversed transposed table with both
            // labels, row 3, column 4 is series 2, category 3, with its format under series -2,
            // category 3.
            out->formatSeries = int16_t(-s1);
            out->formatCategory = s2;
            out->dataSeries = s1;
            out->dataCategory = s2;
            break;
        default:
            out->dataCategory = 1;
            break;
        }
        return noErr;
    }
    return 1;
}

OSErr AreThereLabels(const TableBuildRec* build, int16_t* labelRow, int16_t* labelColumn)
{
    // Each test looks at the far end of the first row or column, because cell (1, 1) may belong to
    // the other label line or the corner.
    TableCellRec cell{};
    *labelRow = build->columns > 0 && RowColMap(1, build->columns, build, &cell) == noErr
                        && cell.zone != kTableZoneValues ? 1 : 0;
    *labelColumn = build->rows > 0 && RowColMap(build->rows, 1, build, &cell) == noErr
                           && cell.zone != kTableZoneValues ? 1 : 0;
    return noErr;
}

int16_t GetCorrectColumnCount(const TableBuildRec* build, int16_t c)
{
    if (!(build->options.secondFlags & kTable2ReverseCols))
        return c;
    // The label column holds series names when transposed and categories otherwise.
    const bool labelColumn = build->transposed ? build->seriesLabelsShown : build->catLabelsShown;
    // The label column stays first and the others mirror behind it: of 5 columns, 2 becomes 5 and
    // 5 becomes 2. Applying the mapping twice gives the original position, so it serves both
    // directions.
    if (labelColumn)
        return c == 1 ? int16_t(1) : int16_t(build->columns + 2 - c);
    return int16_t(build->columns + 1 - c);
}

int16_t GetCorrectRowCount(const TableBuildRec* build, int16_t r)
{
    if (!(build->options.secondFlags & kTable2ReverseRows))
        return r;
    // Here the roles swap: the label row holds categories when transposed, otherwise series names.
    const bool labelRow = build->transposed ? build->catLabelsShown : build->seriesLabelsShown;
    if (labelRow)
        return r == 1 ? int16_t(1) : int16_t(build->rows + 2 - r);
    return int16_t(build->rows + 1 - r);
}
