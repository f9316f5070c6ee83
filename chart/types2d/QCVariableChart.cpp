// QCVariableChart.cpp - the variable-control chart (type 56): defaults, format list and the layout of its
// two sub-charts.
#include "chart/types2d/QCVariableChart.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/TickLabels.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/PlotFrames.h"
#include "chart/types2d/QualityControl.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/ClassMessages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kSubChartGap = 2560;            // 10 points between the two sub-charts' plot frames
constexpr uint32_t kGeneralFlagSubCharts = 0x4000000;   // the chart is made of sub-charts
constexpr int16_t kAutomaticLabels = 5;           // label rotation: turned when they do not fit
constexpr uint32_t kElemFlagTurnedLabel = 0x40;   // on a tick label: drawn turned a quarter

// Edge sums are made in 64 bits and saturated here, so an edge near the end of the coordinate
// range stops at the limit instead of wrapping to the opposite side.
int32_t Clamp(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The subtraction is widened first: edges at -2000000000 and 2000000000 give 4000000000, which a
// 32-bit difference could not hold.
int64_t Height(const LargeRectRec& r) { return int64_t(r.bottom) - r.top; }
int64_t Width(const LargeRectRec& r) { return int64_t(r.right) - r.left; }

// The part id of the current chart's axis-3 tick labels: 44 on a value axis, 69 on a series axis, else 43.
void SetAxisInfo(int16_t* labelPart)
{
    AxisRec axis{};
    const OSErr status = GetFormat(int16_t(-kPartAxis), 3, 0, &axis, sizeof axis);
    // Only a positive status discards the record and leaves the flags 0, which ends in part 43; a
    // negative status still uses what GetFormat filled in. The value flag is tested first, so it
    // wins when both are set.
    const uint32_t flags = status > 0 ? 0 : axis.flags;
    *labelPart = (flags & kAxisFlagValue) ? kPartTickLabel44 : (flags & kAxisFlagSeries) ? kPartTickLabel69
                                                                                         : kPartTickLabel43;
}

// One sub-chart: its id, its element in the variable chart's table, the element's rectangle and parts
// table, and its plot frame.
struct SubChart {
    int16_t id = 0;
    int16_t index = -1;
    LargeRectRec element{};
    ElementTableHandle table;
    LargeRectRec frame{};
};

// Fills sub step by step, so its contents count only when the result is true. It changes nothing
// in the table or the document.
bool ReadSubChart(ElementTableHandle table, int16_t index, int16_t owner, SubChart* sub)
{
    if (index < 0 || index >= (*table)->capacity)
        return false;
    const ElementRec* e = ElementAt(table, index);
    if (!IsItAChart(e->type))
        return false;
    // The series field of a chart element holds the id of the chart it stands for.
    sub->id = e->series;
    sub->index = index;
    sub->element = e->defRect;
    sub->table = ElementTableHandle(e->subTable);
    // A sub-chart is another chart of the document: never the chart itself, never one without a chart-list
    // item or data record.
    if (sub->id < 1 || sub->id == owner)
        return false;
    // This rectangle only proves that the id has a chart-list item; the frame the layout works
    // with comes from the data record below.
    LargeRectRec listed{};
    if (!GetAPlotFrame(sub->id, &listed))
        return false;
    ChartDataRec data{};
    if (!GetChartData(sub->id, &data))
        return false;
    sub->frame = data.chartList.plotFrame;
    return true;
}

// ResizeChartFrame of the sub-chart, read against its own records.
void FitFrame(const SubChart& sub, const LargeRectRec& to, LargeRectRec* frame)
{
    // ResizeChartFrame reads axis and label records without naming a chart, so the sub-chart has
    // to be current first. It stays current afterwards, and ResizeQCVariableParts brings the owner
    // back at its end. On failure the frame is left untouched.
    if (SetFormatGlobals(sub.id) != noErr)
        return;
    ResizeChartFrame(sub.table, &sub.element, &to, frame);
}

}  // namespace

OSErr BuildQCVariableChart()
{
    return noErr;
}

OSErr FormatQCVariableChart()
{
    OSErr status = InitPartFormat(kPartGeneral, 0, 0, 58);
    if (status == noErr)
        status = InitPartFormat(int16_t(-kPartMultipleChart), kChartTypeQCXBar, 0, 2);
    if (status == noErr)
        status = InitPartFormat(int16_t(-kPartMultipleChart), kChartTypeQCRS, 0, 2);
    return status;
}

OSErr DefaultQCVariableParts(FormatRequestRec* request)
{
    // The sign is dropped because the sub-chart list is requested under its negative part number.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    if (part == kPartMultipleChart) {
        const int16_t chartId = 0;
        // Copies at most the two bytes of the id; a smaller buffer gets only what it holds, and a
        // negative size counts as zero.
        std::memcpy(request->buffer, &chartId, std::min<size_t>(sizeof chartId, size_t(std::max(request->size, 0))));
        return noErr;
    }
    const OSErr status = DefaultQCXBarParts(request);
    // The X-bar procedure has already written its own type into the buffer, so type and flag are
    // patched afterwards. The size test keeps the copies of a whole GeneralRec inside the buffer.
    if (status == noErr && part == kPartGeneral && request->size >= int32_t(sizeof(GeneralRec))) {
        GeneralRec general{};
        std::memcpy(&general, request->buffer, sizeof general);
        general.chartType = kChartTypeQCVariable;
        general.flags |= kGeneralFlagSubCharts;
        std::memcpy(request->buffer, &general, sizeof general);
    }
    return status;
}

void ResizeChartFrame(ElementTableHandle subTable, const LargeRectRec* oldRect, const LargeRectRec* newRect,
                      LargeRectRec* frame)
{
    LargeRectRec f = *frame;
    // Each edge moves by as much as its element edge did. With the element's top going from 200 to
    // 5200, a frame top of 1000 becomes 6000 and the margin stays 800. The result is stored before
    // the labels are looked at, so the early returns below still deliver it.
    f.top = Clamp(int64_t(f.top) + newRect->top - oldRect->top);
    f.left = Clamp(int64_t(f.left) + newRect->left - oldRect->left);
    f.bottom = Clamp(int64_t(f.bottom) + newRect->bottom - oldRect->bottom);
    f.right = Clamp(int64_t(f.right) + newRect->right - oldRect->right);
    *frame = f;

    int16_t labelPart = kPartTickLabel43;
    SetAxisInfo(&labelPart);
    LargeRectRec all{}, tallest{}, widest{};
    int16_t first = -1;
    const int16_t n = FindChartElements(theChartWindow, subTable, &all, labelPart, &tallest, &widest, &first);
    if (n <= 0 || first < 0)
        return;
    // The width one label may take: a frame 60000 wide with 12 labels leaves 5000 each. The test
    // above keeps n from being zero.
    const int64_t room = Width(f) / n;
    LabelInfoRec info{};
    const OSErr status = GetFormat(int16_t(-kPartLabelInfo), 3, 0, &info, sizeof info);
    if (status > 0 || info.labelRotation != kAutomaticLabels)
        return;
    // Tells which edge gives way to the labels: the top when set, the bottom otherwise. With flag
    // 0x4 the side is worked out from the axis, else flag 0x1 states it directly.
    bool far = false;
    if (info.flags & 0x4) {
        AxisRec axis{};
        GetFormat(int16_t(-kPartAxis), 3, 0, &axis, sizeof axis);
        axis.axisNumber = 3;
        far = IsLabelOmega(&axis, &info, 3) != 0;
    } else {
        far = (info.flags & 0x1) != 0;
    }
    // The first label found speaks for the whole axis.
    const bool turned = (ElementAt(subTable, first)->flags & kElemFlagTurnedLabel) != 0;
    if (!turned && room < Height(tallest)) {
        // The extra depth a label needs once turned: 6000 wide and 1500 high gives 4500, taken
        // from the frame on the label side.
        const int64_t d = Width(widest) - Height(widest);
        if (far)
            f.top = Clamp(f.top + d);
        else
            f.bottom = Clamp(f.bottom - d);
    } else if (turned && room > Width(widest)) {
        // The reverse step: turned labels 6000 high and 1500 wide hand 4500 back, so the edge
        // moves outward again.
        const int64_t d = Height(tallest) - Width(tallest);
        if (far)
            f.top = Clamp(f.top - d);
        else
            f.bottom = Clamp(f.bottom + d);
    }
    *frame = f;
}

void ResizeQCChart(int16_t ownerId, int16_t subId, const LargeRectRec* frame, ElementTableHandle table,
                   int16_t elementIndex)
{
    const DocWindow window = theChartWindow;
    // The new frame has to be set before the rebuild below, which is to lay the sub-chart out in
    // it.
    if (ResetPlotFrame(subId, frame) != noErr)
        return;
    ElementTableHandle made;
    if (MakeNewChartElementTable(&made, 0) != 0)
        return;
    ChartMessageRec message{};
    message.table = made;
    message.chartId = subId;
    // The sub-chart's labels are numbered from 1 in its new table's own text list; the owner's build, which
    // runs this layout, goes on numbering its labels where it was.
    const int16_t ownerLabels = rowCounter;
    ResetLabelCounter(0);
    const int16_t rebuilt = ChartClass(kMsgOld, window, &message);
    // Restored before the result is tested, so the owner's numbering resumes after a failed
    // rebuild too.
    ResetLabelCounter(ownerLabels);
    // The table is read back from the message, so whatever table the handler left there is the one
    // that gets installed or deleted.
    made = message.table;
    (*made)->polyList = EndPolyList();
    if (rebuilt != 0) {
        // The sub-chart keeps its old table; the new one is not left behind.
        DeleteATable(window, made, 0);
        return;
    }
    LargeRectRec united{};
    // Without usable bounds the element takes the plot frame alone; otherwise it covers both the
    // frame and the parts around it.
    if (TableLRect(window, made, &united, 0, nullptr) < 0)
        united = *frame;
    else
        UnionLRect(frame, &united);
    // Fetched only now, so no element pointer is held across the rebuild.
    ElementRec* e = ElementAt(table, elementIndex);
    // The new table goes into the element before the old one is deleted, so the element never
    // refers to a deleted table.
    const ElementTableHandle old(e->subTable);
    e->subTable = made;
    e->defRect = united;
    e->bounds = united;
    if (old && IsElementTable(old))
        DeleteATable(window, old, 0);

    // The rebuild left the sub-chart current: its record takes the new table and names its owner.
    ChartDataRec data{};
    GetChartData(subId, &data);
    // theGeneral and theChart describe the sub-chart at this point, not the owner; the record must
    // be filled before the owner is made current again.
    data.chartType = theGeneral.chartType;
    data.generalFlags = theGeneral.flags;
    data.chartId = subId;
    data.ownerChartId = ownerId;
    data.chartList = theChart;
    // Two different tables: elementTable is the owner's, holding the sub-chart's element, while
    // partsTable is the sub-chart's own.
    data.elementTable = table;
    data.elementIndex = elementIndex;
    data.partsTable = made;
    AddChartData(&data);
}

int16_t ResizeQCVariableParts(int16_t index)
{
    const ElementTableHandle table = theEHH;
    if (!table || !IsElementTable(table))
        return 0;
    // The owner's id, like its plot frame below, is copied now because fitting and rebuilding make
    // the sub-charts current and replace the globals.
    const int16_t owner = theChartID;
    SubChart s1, s2;
    if (!ReadSubChart(table, (*table)->first, owner, &s1))
        return 0;
    // The sub-charts are the first two elements in list order. Both are checked before anything is
    // changed, so a return of 0 leaves the chart untouched.
    if (!ReadSubChart(table, ElementAt(table, s1.index)->next, owner, &s2) || s2.id == s1.id)
        return 0;
    const LargeRectRec p = theChart.plotFrame;
    const int64_t midV = (int64_t(p.top) + p.bottom) / 2;
    const int64_t midH = (int64_t(p.left) + p.right) / 2;
    LargeRectRec f1 = s1.frame, f2 = s2.frame;

    if (Height(p) >= Width(p)) {
        if (index >= 0) {
            LargeRectRec upper = p, lower = p;
            upper.bottom = Clamp(midV);
            lower.top = Clamp(midV);
            FitFrame(s1, upper, &f1);
            const int64_t h1 = Height(f1), w1 = Width(f1);
            FitFrame(s2, lower, &f2);
            const int64_t h2 = Height(f2), w2 = Width(f2);
            // Both frames get the average height, less the gap. Heights 30000 and 26000 give
            // 28000, so each becomes 25440 high; the first keeps its top and the second its
            // bottom.
            const int64_t half = (h1 + h2) / 2;
            f1.bottom = Clamp(f1.top + half - kSubChartGap);
            f2.top = Clamp(f2.bottom - half + kSubChartGap);
            // The larger left edge and the smaller width are used for both, so the two plot frames
            // line up vertically.
            const int64_t left = std::max(f1.left, f2.left);
            f1.left = f2.left = Clamp(left);
            f1.right = f2.right = Clamp(left + std::min(w1, w2));
        } else {
            // Only the margins facing each other take room from the frame. With a height of 100000
            // and margins of 4000 and 6000, half is 45000 and each plot frame is 42440 high.
            const int64_t below1 = int64_t(s1.element.bottom) - s1.frame.bottom;
            const int64_t above2 = int64_t(s2.frame.top) - s2.element.top;
            const int64_t half = (Height(p) - below1 - above2) / 2;
            f1.top = p.top;
            f1.bottom = Clamp(p.top + half - kSubChartGap);
            f2.top = Clamp(p.bottom - half + kSubChartGap);
            f2.bottom = p.bottom;
        }
        ResizeQCChart(owner, s1.id, &f1, table, s1.index);
        ResizeQCChart(owner, s2.id, &f2, table, s2.index);
    } else if (index >= 0) {
        LargeRectRec leftHalf = p, rightHalf = p;
        leftHalf.right = Clamp(midH - kSubChartGap);
        rightHalf.left = Clamp(midH + kSubChartGap);
        // The second sub-chart's rectangles were copied at the start, so rebuilding the first does
        // not disturb its fit.
        FitFrame(s1, leftHalf, &f1);
        ResizeQCChart(owner, s1.id, &f1, table, s1.index);
        FitFrame(s2, rightHalf, &f2);
        ResizeQCChart(owner, s2.id, &f2, table, s2.index);
    } else {
        // The same sharing as in the stacked case, across the width: the right margin of the first
        // and the left margin of the second are taken off before halving.
        const int64_t right1 = int64_t(s1.element.right) - s1.frame.right;
        const int64_t left2 = int64_t(s2.frame.left) - s2.element.left;
        const int64_t half = (Width(p) - right1 - left2) / 2;
        f1 = p;
        f1.right = Clamp(p.left + half - kSubChartGap);
        f2 = p;
        f2.left = Clamp(p.right - half + kSubChartGap);
        ResizeQCChart(owner, s1.id, &f1, table, s1.index);
        ResizeQCChart(owner, s2.id, &f2, table, s2.index);
    }

    // The variable chart is the current chart again, with its own table.
    SetFormatGlobals(owner);
    // Set after the call above, so the owner's table is current whatever that call left in theEHH.
    theEHH = table;
    return 1;
}
