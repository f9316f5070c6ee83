// QualityControl.cpp - the quality-control chart types 57-60: builder, limit-line labels, format and default
// procedures, and the general-flag bracket of the line builder.
#include "chart/types2d/QualityControl.h"

#include "chart/derived/ProcessData.h"
#include "chart/derived/QCStatistics.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/TickLabels.h"
#include "chart/types2d/ChartTypes2D.h"
#include "core/NumberFormat.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Holds the general flags between SetupQCAttributes and RestoreQCAttributes. There is a single
// slot, so the pairs must not be nested: a second setup overwrites the first one's flags.
uint32_t saveCHFlags = 0;

namespace {

constexpr int16_t kHiddenLabels = 6;           // label rotation of a LabelInfoRec that hides the labels
constexpr size_t kQCLabelBytes = 127;          // a limit-line label text holds at most this many bytes
constexpr int32_t kLabelGap = 1024;            // 4 points between the plot frame and a label

int16_t PartOf(const FormatRequestRec* request)
{
    return int16_t(std::abs(int32_t(request->partId)));
}

// The line chart's default of the request, full size, into record.
template <typename Record>
OSErr LineDefault(const FormatRequestRec* request, Record* record)
{
    // The copied request points at a full-size record, so the line chart's default can be adjusted
    // field by field whatever buffer size the caller gave. The callers then answer the original
    // request from that record through AnswerDefault.
    FormatRequestRec full = *request;
    full.buffer = record;
    full.size = int32_t(sizeof *record);
    return DefaultLineParts(&full);
}

// Cuts text to at most max bytes without splitting a UTF-8 sequence.
void CutUTF8(std::string* text, size_t max)
{
    if (text->size() <= max)
        return;
    // Bytes of the form 10xxxxxx continue a character, so the cut steps back to the start of one.
    // With max 127 and a three-byte character at bytes 126 to 128, byte 127 is a continuation and
    // the text ends after 126 bytes, without that character.
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>((*text)[end]) & 0xC0) == 0x80)
        --end;
    text->resize(end);
}

// The text of series name k; empty when there is none.
std::string SeriesName(const CategoryCursorRec& cursor, int16_t k)
{
    CellValueRec cell{};
    if (GetCategory(&cursor, k, &cell) != noErr)
        return {};
    // A number is turned into text inside the cell itself, so both kinds are returned from
    // cell.text. An invalid number, or a cell that is neither number nor text, gives an empty
    // name.
    if (cell.flags & kCellNumber) {
        if (!isOKNumber(&cell))
            return {};
        FormatNumber(&cell);
    } else if (!(cell.flags & kCellText)) {
        return {};
    }
    // Ends the text within the array before it is read as a C string.
    cell.text[sizeof cell.text - 1] = 0;
    return cell.text;
}

// The label's number format on a value axis from alpha to omega: digits enough for 4 significant places.
int16_t QCLabelFormat(const AxisRec& axis)
{
    const double omega = axis.omega.value, alpha = axis.alpha.value;
    const double g = std::max(omega, alpha);
    // The negated test also catches zero, negative values and NaN, for which the logarithm is of
    // no use. A larger bound of 250 gives trunc(1.6) = 1 decimal and the format 1537; 0.02 gives 5
    // decimals; 200000 gives -1 and so the other format, 773.
    const int32_t digits = !(g >= 1e-16) ? 16 : int32_t(std::trunc(4.0 - std::log10(g)));
    return digits < 0 ? int16_t(3 * 256 + 5) : int16_t(6 * 256 + std::min<int32_t>(digits, 255));
}

// Places the new label at index beside the plot frame at value on the axis: right of the frame and centred
// on the value, or (switched) above the frame and centred on it. Only on a value axis.
void MoveTextRect(double value, const AxisRec* axis, const QCLabelsRec* label, int16_t switched, int16_t index)
{
    // On any other axis the label stays where AddChartLabel made it.
    if (!(axis->flags & kAxisFlagValue))
        return;
    int32_t at = 0;
    UserToLarge(value, &at, axis);
    const LargeRectRec frame = theChart.plotFrame;
    ElementRec* e = ElementAt(theEHH, index);
    LargeRectRec& r = e->defRect;
    // The size comes from the rectangle the label already has, so this must run after
    // AddChartLabel.
    const int64_t height = int64_t(r.bottom) - r.top;
    const int64_t width = int64_t(r.right) - r.left;
    int64_t top = 0, left = 0;
    if (switched) {
        left = int64_t(at) - width / 2 + label->offsetH;
        top = int64_t(frame.top) - kLabelGap - height + label->offsetV;
    } else {
        // With the frame's right edge at 100000, the value at 40000, a label 3000 high and no
        // offsets, left is 101024 and top is 38500.
        left = int64_t(frame.right) + kLabelGap + label->offsetH;
        top = int64_t(at) - height / 2 + label->offsetV;
    }
    auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    // All four edges come from top and left plus the measured size, so the label moves without
    // being resized unless an edge saturates.
    r.top = clamp(top);
    r.left = clamp(left);
    r.bottom = clamp(top + height);
    r.right = clamp(left + width);
}

}  // namespace

// ---- The general-flag bracket ---------------------------------------------------------------------------------

int16_t SetupQCAttributes(int16_t* counter)
{
    QCOptionsRec options{};
    // Only a zero status opens the bracket. A negative one counts as having no options here,
    // although BuildQCLabels goes on with it.
    if (GetFormat(kPartQCOptions, 0, 0, &options, kQCOptionsSize) == noErr) {
        saveCHFlags = theGeneral.flags;
        *counter = 0;
        return 1;
    }
    *counter = -30000;
    return 0;
}

// Call it only after SetupQCAttributes returned 1; otherwise saveCHFlags holds flags from an
// earlier bracket or its initial 0. The whole general record is stored, so other changes made to
// theGeneral in between are stored as well.
OSErr RestoreQCAttributes()
{
    theGeneral.flags = saveCHFlags;
    return SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral);
}

// ---- Builders -------------------------------------------------------------------------------------------------

OSErr SetQCCategoryLabelThinning(int16_t)
{
    return noErr;
}

// Makes one label for each limit line that is shown, positive and not hidden, by reading its
// records, composing the text, creating the element and moving it beside the frame. It relies on
// the current chart's globals: theEHH, theChart and theFirstTime.
OSErr BuildQCLabels(int16_t switched)
{
    QCOptionsRec options{};
    OSErr status = GetFormat(kPartQCOptions, 0, 0, &options, kQCOptionsSize);
    if (status > 0)
        return status;
    if (!(options.qcFlags & kQCLimitLabelsShown))
        return noErr;

    // The values run along axis 1, or along axis 3 when the axes are switched.
    const int16_t axisNumber = switched ? 3 : 1;
    AxisRec axis{};
    status = GetFormat(int16_t(-kPartAxis), axisNumber, 0, &axis, sizeof axis);
    // Unlike the options above, an axis record answered with -1 also ends the work. The caller
    // stops only on positive statuses, so its build goes on without limit labels.
    if (status > 0 || status == -1)
        return status;
    axis.axisNumber = axisNumber;

    QCLabelsRec axisLabels{};
    status = GetFormat(int16_t(-kPartQCLabels), axisNumber, 0, &axisLabels, sizeof axisLabels);
    // The number format is derived once from the axis range and stored under category 0, before
    // the loop asks for the records of the single lines.
    if (status == -1) {
        axisLabels.text.numberFormat = QCLabelFormat(axis);
        status = SetFormat(int16_t(-kPartQCLabels), axisNumber, 0, &axisLabels, sizeof axisLabels);
    }

    CategoryCursorRec names{};
    // Missing names are no error: the labels then start from an empty text and may still show
    // their value.
    const bool haveNames = InitGetCategory(&names, kDataKindSeriesNames, 0) == noErr;
    int16_t k = 2;   // series 1 is the data; the lines' names follow it
    for (int16_t i = 1; i <= kQCLineCount; ++i) {
        const QCLineRec line = options.lines[i - 1];
        if ((line.lineFlags & (kQCLineShown | kQCLinePositive)) != (kQCLineShown | kQCLinePositive))
            continue;
        QCLabelsRec label{};
        LabelInfoRec info{};
        if ((status = GetFormat(int16_t(-kPartQCLabels), axisNumber, i, &label, sizeof label)) > 0)
            return status;
        if ((status = GetFormat(int16_t(-kPartLabelInfo), axisNumber, i, &info, sizeof info)) > 0)
            return status;
        if (info.labelRotation == kHiddenLabels)
            continue;

        std::string text = haveNames ? SeriesName(names, k) : std::string();
        ++k;
        // The value is added in two cases: the statistics are set and the line asks for its value,
        // or the line's centre flag is set. A name "Upper" then becomes, for example,
        // "Upper=12.5".
        if (((options.qcFlags & kQCStatisticsSet) && (line.lineFlags & kQCLineValueInLabel))
            || (line.lineFlags & kQCCentreComputed)) {
            char number[256] = {};
            const double value = line.lineValue;
            NewFormatANumber(&value, number, CellFormat(label.text.numberFormat),
                             FormatExtra(label.text.formatLocale), nullptr);
            text += "=";
            text += number;
        }
        // Cutting comes after the value is appended, so with a very long name it is the value's
        // end that is lost.
        CutUTF8(&text, kQCLabelBytes);

        const int16_t index = NewChartElement(kDrawingTypeLabel);
        if (index < 0)
            return kChartErrNoMemory;
        // The text attributes go into the element before wrapping and label creation, so that both
        // work with this label's own attributes.
        ElementAt(theEHH, index)->attr.text = label.text;
        WrapMaybe(&axis, axisNumber, info.labelRotation, index);
        if (OSErr err = AddChartLabel(theEHH, text, index, theFirstTime); err > 0)
            return err;
        theFirstTime = 0;
        // The order matters: creation gives the label its size, the move uses that size, and the
        // bounds are then taken from the final rectangle.
        MoveTextRect(line.lineValue, &axis, &label, switched, index);
        SetRectBounds(theEHH, index);
        // The label is tagged with the same part, axis and line number its record was read with,
        // which ties the element to that record.
        SetChartInfo(index, int16_t(-kPartQCLabels), axisNumber, i);
        SetTickLabelTextInfo(index, &label.text, 1);
    }
    return status;
}

// Moves the matching elements to the end of the list and keeps their order among themselves: A S1
// B S2 C becomes A B C S1 S2. The sign of the part id is ignored.
void MoveSeriesToLast(int16_t partId, int16_t series)
{
    ElementTableHandle table = theEHH;
    if (!table || !IsElementTable(table))
        return;
    // The element count bounds the walk, so it ends even if the links do not lead to the last
    // element.
    const int32_t steps = (*table)->count;
    const int16_t capacity = (*table)->capacity;
    // The elements moved so far sit after the last one met at the start: stop there, or each would be met again.
    const int16_t end = (*table)->last;
    int16_t i = (*table)->first;
    for (int32_t step = 0; step < steps && i >= 0 && i < capacity; ++step) {
        const ElementRec* e = ElementAt(table, i);
        // Read before the element is relinked, since moving it changes its own next link.
        const int16_t next = e->next;
        const bool last = i == end;
        if (std::abs(int32_t(e->partId)) == std::abs(int32_t(partId)) && e->series == series
            && (*table)->last != i) {
            RemoveElement(table, i);
            InsertAfter(table, i, (*table)->last);
        }
        // Tested after the move, so the original last element is handled too. In S1 B S2, S1 goes
        // behind S2 first and S2 then behind S1, which restores their order.
        if (last)
            break;
        i = next;
    }
}

// Builds the line chart first, because the later steps add to or reorder the elements it leaves in
// theEHH. Positive statuses end the build at each step; from RotateLabels any non-zero status
// does.
OSErr BuildQCAttributeChart()
{
    const int16_t switched = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
    OSErr status = SetQCCategoryLabelThinning(switched);
    if (status > 0)
        return status;
    if ((status = BuildLineChart()) > 0)
        return status;
    // Limit labels are made only for a chart flagged as having no legend, which
    // DefaultQCAttributeParts sets by default, and not when only the data is built.
    if (!(theGeneral.flags & kGeneralFlagDataOnly) && (theGeneral.flags & kGeneralFlagNoLegend)) {
        if ((status = BuildQCLabels(switched)) > 0)
            return status;
        if ((status = RotateLabels(5, 5)) != noErr)
            return status;
    }
    // The data series' line and symbols are drawn over the limit lines.
    MoveSeriesToLast(kPartLine22, 1);
    // The symbols follow the line to the end, so they are drawn over it as well.
    MoveSeriesToLast(kPartSymbol21, 1);
    return status;
}

// The four types share one builder, and likewise one format procedure below; what tells them apart
// here is the type number their default procedures write.
OSErr BuildQCXBarChart() { return BuildQCAttributeChart(); }
OSErr BuildQCRSChart() { return BuildQCAttributeChart(); }
OSErr BuildQCPChart() { return BuildQCAttributeChart(); }
OSErr BuildQCUCChart() { return BuildQCAttributeChart(); }

// ---- Format procedures ----------------------------------------------------------------------------------------

OSErr FormatQCAttributeChart()
{
    const OSErr status = FormatLineChart();
    if (status > 0)
        return status;
    // The options record is added last, and only when the line chart's own parts could be made.
    return InitPartFormat(kPartQCOptions, 0, 0, kQCOptionsCreatedSize);
}

OSErr FormatQCXBarChart() { return FormatQCAttributeChart(); }
OSErr FormatQCRSChart() { return FormatQCAttributeChart(); }
OSErr FormatQCPChart() { return FormatQCAttributeChart(); }
OSErr FormatQCUCChart() { return FormatQCAttributeChart(); }

// ---- Default procedures ---------------------------------------------------------------------------------------

OSErr DefaultQCAttributeParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: {
        GeneralRec general{};
        OSErr status = LineDefault(request, &general);
        if (status != noErr)
            return status;
        // This flag also lets BuildQCAttributeChart write the limit-line labels.
        general.flags |= kGeneralFlagNoLegend;
        return AnswerDefault(request, &general, sizeof general);
    }
    case kPartAxis: {
        AxisRec axis{};
        OSErr status = LineDefault(request, &axis);
        if (status != noErr)
            return status;
        axis.flags &= ~uint32_t(kAxisFlagCrossAtEnd | kAxisFlagCrossAtValue);
        // For an axis request the series is the axis number, so axes 1 and 2 get the flag and axis
        // 3 does not.
        if (request->series == 1 || request->series == 2)
            axis.flags |= kAxisFlagFreeOfZero;
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case kPartGridTick3:
    case kPartGridTick4: {
        GridTickRec grid{};
        OSErr status = LineDefault(request, &grid);
        if (status != noErr)
            return status;
        grid.style = 0xFFFFFFF7u;
        return AnswerDefault(request, &grid, sizeof grid);
    }
    case kPartSymbol21: {
        SymbolRec symbol{};
        OSErr status = LineDefault(request, &symbol);
        if (status != noErr)
            return status;
        // Series 1 is the data and keeps the line chart's symbol; higher series are the limit
        // lines.
        if (request->series > 1)
            symbol.text.labelTextId = -1;   // no symbol on the limit lines
        return AnswerDefault(request, &symbol, sizeof symbol);
    }
    case kPartProcessDataFormat: {
        ProcessDataFormatRec process{};
        process.kind = kProcessQualityControl;
        process.series = -1;
        return AnswerDefault(request, &process, sizeof process);
    }
    case kPartQCOptions: {
        QCOptionsRec options{};
        options.qcFlags = 0xE00;
        options.reserved = 0x400;
        // One multiplier for each line in the order of options.lines: 3 for the first and last, 2
        // for the three between.
        const double multipliers[kQCLineCount] = {3, 2, 2, 2, 3};
        for (int16_t i = 0; i < kQCLineCount; ++i) {
            options.lines[i].lineFlags = 0xF;
            options.lines[i].lineMultiplier = multipliers[i];
        }
        return AnswerDefault(request, &options, sizeof options);
    }
    default: return DefaultLineParts(request);
    }
}

namespace {

OSErr DefaultQCTyped(FormatRequestRec* request, int16_t chartType)
{
    const OSErr status = DefaultQCAttributeParts(request);
    // The common default has already filled the buffer, so only the leading type number is
    // replaced, and only if the buffer holds its two bytes. Other parts and failed requests pass
    // through unchanged.
    if (status == noErr && PartOf(request) == kPartGeneral && request->size >= int32_t(sizeof(int16_t))) {
        std::memcpy(request->buffer, &chartType, sizeof chartType);   // chartType is the record's first field
    }
    return status;
}

}  // namespace

OSErr DefaultQCXBarParts(FormatRequestRec* request) { return DefaultQCTyped(request, kChartTypeQCXBar); }
OSErr DefaultQCRSParts(FormatRequestRec* request) { return DefaultQCTyped(request, kChartTypeQCRS); }
OSErr DefaultQCPParts(FormatRequestRec* request) { return DefaultQCTyped(request, kChartTypeQCP); }
OSErr DefaultQCUCParts(FormatRequestRec* request) { return DefaultQCTyped(request, kChartTypeQCUC); }
