// TableFormats.cpp - table-chart records.
#include "chart/special/TableFormats.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"

#include <algorithm>
#include <cstdlib>

namespace {

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Copies the old size records of one direction: old series n (1 to count) goes to the current part of line n
// when the old table had no label line there, else line 1 goes to the label line's part and line n from 2 on
// to the current part's series n - 1. A line without a stored old record is left to the current part's
// default, which is the old one's (size 0, gutters of 6 points).
OSErr CopyOldSizes(int16_t oldPart, int16_t newPart, int16_t labelPart, int32_t count, bool noLabelLine)
{
    if (!GetItemOffset(theFormatList, 0, int16_t(-oldPart)))
        return noErr;
    for (int32_t n = 1; n <= count; ++n) {
        // Looked up again for every line: each write may move the old sub-list within the format list.
        const int32_t stored = GetItemOffset(theFormatList, 0, int16_t(-oldPart));
        if (!stored || !GetItemOffset(theFormatList, stored, int16_t(n)))
            continue;
        Table2SizeRec size{};
        if (OSErr err = Positive(GetFormat(int16_t(-oldPart), int16_t(n), 0, &size, sizeof size)))
            return err;
        OSErr err = noErr;
        if (noLabelLine)
            err = SetFormat(int16_t(-newPart), int16_t(n), 0, &size, sizeof size);
        else if (n == 1)
            err = SetFormat(labelPart, 0, 0, &size, sizeof size);
        else
            err = SetFormat(int16_t(-newPart), int16_t(n - 1), 0, &size, sizeof size);
        if ((err = Positive(err)) != noErr)
            return err;
    }
    return noErr;
}

bool NewColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

GraphicElement SeriesGraphic(int16_t series)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, series);
    return graphic;
}

// The records of cell backs (fillPattern, fillColor and lineColor of 1) and of the zones' spare parts.
OSErr DefaultCellBack(FormatRequestRec* request, bool spare)
{
    BoxRec back{};
    back.graphic = SeriesGraphic(0);
    back.graphic.fillPattern = 1;
    back.graphic.linePattern = 1;
    if (!spare) {
        back.graphic.fillColor = 1;
        back.graphic.lineColor = 1;
    }
    back.shown = 0;
    return AnswerDefault(request, &back, sizeof back);
}

OSErr DefaultCellText(FormatRequestRec* request, uint8_t newColour)
{
    TextElement text{};
    GetDefaultText(&text);
    if (NewColours())
        text.color = newColour;
    return AnswerDefault(request, &text, sizeof text);
}

OSErr DefaultTableAxis(FormatRequestRec* request)
{
    AxisRec axis{};
    axis.graphic = SeriesGraphic(0);
    axis.flags = 0x3C04;
    if (request->series == 2 || request->series == 4)
        axis.flags |= 0x100;
    axis.omega.value = 10.0;
    axis.alpha.value = 0.0;
    axis.majorStep.value = 2.0;
    axis.minorCount = 4;
    axis.breakStart.value = 0.0;
    axis.majorTimeUnit = 0;
    axis.minorTimeUnit = 0;
    axis.axisOn = 1;
    if (NewColours())
        axis.graphic.lineColor = 0x70;
    return AnswerDefault(request, &axis, sizeof axis);
}

OSErr DefaultTableParts(FormatRequestRec* request, int16_t chartType)
{
    switch (std::abs(int32_t(request->partId))) {
    case kPartGeneral:
        return DefaultGeneral(request, chartType, 0x2008);
    case kPartAxis:
        return DefaultTableAxis(request);
    case kPartBox11: {
        GraphicElement frame = SeriesGraphic(0);
        frame.fillPattern = 1;
        frame.linePattern = 3;
        frame.lineColor = 1;
        return AnswerDefault(request, &frame, sizeof frame);
    }
    case kPartGraphicElement78:
    case kPartGraphicElement79: {
        BoxRec rule{};
        rule.graphic = SeriesGraphic(request->series);
        rule.graphic.lineColor = NewColours() ? 0x70 : 1;
        rule.shown = 1;
        return AnswerDefault(request, &rule, sizeof rule);
    }
    case kPartTable2Options: {
        Table2OptionsRec options{};
        options.flags = kTable2NewOptions;
        options.secondFlags = kTable2NewSecondOptions;
        return AnswerDefault(request, &options, sizeof options);
    }
    case kPartGraphicElement81: {
        GraphicElement back = SeriesGraphic(0);
        back.linePattern = 3;
        back.fillPattern = NewColours() ? 3 : 2;
        back.fillColor = NewColours() ? 106 : 1;
        return AnswerDefault(request, &back, sizeof back);
    }
    case kPartTable2Row158:
    case kPartTable2Col159:
    case kPartTable2Row304:
    case kPartTable2Col305:
    case kPartTable2Row306:
    case kPartTable2Col307: {
        const Table2SizeRec size{0, 1536, 1536, 0};
        return AnswerDefault(request, &size, sizeof size);
    }
    case kPartTable2GenericText163:
    case kPartTable2GenericText166:
    case kPartTable2GenericText169:
        return DefaultCellText(request, 110);
    case kPartTable2GenericText233:
        return DefaultCellText(request, 109);
    case kPartTable2GenericCell164:
    case kPartTable2GenericCell167:
    case kPartTable2GenericCell170:
    case kPartTable2GenericCell234:
        return DefaultCellBack(request, false);
    case kPartBox165:
    case kPartBox168:
    case kPartBox171:
    case kPartBox235:
        return DefaultCellBack(request, true);
    default:
        return DefaultPart(request);
    }
}

} // namespace

OSErr FormatTable2Chart()
{
    return InitPartFormat(kPartGeneral, 0, 0, sizeof(GeneralRec));
}

OSErr FormatMatrixSingleChart()
{
    return FormatTable2Chart();
}

OSErr DefaultTable2Parts(FormatRequestRec* request)
{
    return DefaultTableParts(request, kChartTypeTable2);
}

OSErr DefaultMatrixSingleParts(FormatRequestRec* request)
{
    return DefaultTableParts(request, kChartTypeMatrixSingle);
}

OSErr BuildMatrixSingleChart()
{
    return kChartErrBadType;
}

OSErr UpdateOldTableFormats()
{
    if (theChartType != kChartTypeTable2)
        return noErr;
    // A table without options has no sizes to move: a new table's options count no rows or columns.
    if (!GetItemOffset(theFormatList, 0, kPartTable2Options))
        return noErr;
    Table2OptionsRec options{};
    if (OSErr err = Positive(GetFormat(kPartTable2Options, 0, 0, &options, sizeof options)))
        return err;
    // The old tables said "no label column" with bit 0x1 and "no label row" with 0x2: the reverse of the
    // bits' meaning in current tables.
    const bool noLabelColumn = (options.secondFlags & kTable2NoLabelRow) != 0;
    const bool noLabelRow = (options.secondFlags & kTable2NoLabelCol) != 0;
    if (OSErr err = CopyOldSizes(kPartTable2Col159, kPartTable2Col305, kPartTable2Col307,
                                 std::max<int32_t>(options.mostColumns, options.columns), noLabelColumn))
        return err;
    return CopyOldSizes(kPartTable2Row158, kPartTable2Row304, kPartTable2Row306,
                        std::max<int32_t>(options.mostRows, options.rows), noLabelRow);
}
