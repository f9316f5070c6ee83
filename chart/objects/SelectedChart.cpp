// SelectedChart.cpp - a drawing window's selected chart.
#include "chart/objects/SelectedChart.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/special/TableCharts.h"
#include "core/MemReserve.h"
#include "document/notebook/DocumentState.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/PageGrowth.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"

#include <cstdint>
#include <memory>

int16_t AppendingChartID = 0;

namespace {

// The element at index of table; null for a table that is not one or an index outside it.
ElementRec* ChartElement(ElementTableHandle table, int16_t index)
{
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return nullptr;
    return ElementAt(table, index);
}

void ForgetSelectedCells(OtherInfoHandle info)
{
    DeleteHandle((**info).selectionHandle);
    (**info).selectionHandle = nullptr;
}

// Tells a table-like chart's class that its border must be drawn (0) or removed (1).
void InvalTableBorder(DocWindow window, ElementTableHandle table, int16_t index, intptr_t remove)
{
    if (ElementRec* e = ChartElement(table, index))
        QVSendMessage(e->classProc, kMsgTableBorderInval, window, reinterpret_cast<void*>(remove));
}

// Records the chart as selected, with no part: the common step of both selections.
void RecordChart(OtherInfoHandle info, ElementTableHandle table, int16_t index, int16_t chartId)
{
    (**info).selChartId = chartId;
    (**info).selChartElem = index;
    (**info).selChartTable = table;
    (**info).selPart = -1;
}

void RecordTableChart(DocWindow window, OtherInfoHandle info, ElementTableHandle table, int16_t index)
{
    (**info).selTableChartElem = index;
    (**info).selTableChartTable = table;
    InvalTableBorder(window, table, index, 0);
}

}  // namespace

void SelectChart(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = ChartElement(table, index);
    if (!info || !e)
        return;
    const int16_t type = e->type, chartType = e->category;
    RecordChart(info, table, index, e->series);
    ForgetSelectedCells(info);
    if (IsTableLikeChart(chartType) && type != kDrawingTypeUnChart)
        RecordTableChart(window, info, table, index);
}

void SelectTableChart(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = ChartElement(table, index);
    if (!info || !e)
        return;
    const int16_t type = e->type;
    RecordChart(info, table, index, e->series);
    if (type == kDrawingTypeUnChart)
        ForgetSelectedCells(info);
    else
        RecordTableChart(window, info, table, index);
}

void ClearSelectedChart(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return;
    const ElementTableHandle tableChartTable((**info).selTableChartTable);
    const int16_t tableChart = (**info).selTableChartElem;
    if (tableChart >= 0)
        if (const ElementRec* e = ChartElement(tableChartTable, tableChart); e && IsTableLikeChart(e->category))
            InvalTableBorder(window, tableChartTable, tableChart, 1);
    info = WindowOtherInfo(window);   // the class may have moved memory
    if (!info)
        return;
    (**info).selChartId = -1;
    (**info).selChartElem = -1;
    (**info).selPart = -1;
    (**info).selChartTable = Handle();
    (**info).selTableChartElem = -1;
    (**info).selTableChartTable = Handle();
    ForgetSelectedCells(info);
}

int16_t GetSelectedChart(DocWindow window)
{
    OtherInfoHandle info = window ? WindowOtherInfo(window) : OtherInfoHandle();
    return info ? (**info).selChartId : int16_t(-1);
}

namespace {

// The error alert context of a chart build or rebuild.
constexpr int16_t kChartErrorKind = 11;

// The chart element of chartId: the one its data record names, else the first of the window's drawing.
bool FindChart(DocWindow window, int16_t chartId, ElementTableHandle* table, int16_t* index)
{
    ChartDataRec data{};
    if (GetChartData(chartId, &data)) {
        const ElementTableHandle t(data.elementTable);
        const int32_t i = data.elementIndex;
        if (IsElementTable(t) && i >= 0 && i < (*t)->capacity && IsItAChart(ElementAt(t, int16_t(i))->type)
            && ElementAt(t, int16_t(i))->series == chartId) {
            *table = t;
            *index = int16_t(i);
            return true;
        }
    }
    const ElementTableHandle drawing = WindowDrawingTable(window);
    int16_t found = -1;
    ForEachLinked(drawing, [&](int16_t i) {
        const ElementRec* e = ElementAt(drawing, i);
        if (!IsItAChart(e->type) || e->series != chartId)
            return true;
        found = i;
        return false;
    });
    if (found < 0)
        return false;
    *table = drawing;
    *index = found;
    return true;
}

bool IsPlaceholder(int16_t type)
{
    return type == kDrawingTypeUnChart || type == kDrawingTypeUnChart3D || type == kDrawingTypeUnMultiChart;
}

}  // namespace

int16_t UpdateOne(DocWindow window, int16_t chartId, int16_t)
{
    ElementTableHandle table;
    int16_t index = -1;
    if (!FindChart(window, chartId, &table, &index))
        return 1;
    if (IsPlaceholder(ElementAt(table, index)->type) && AppendingChartID == 0)
        return 1;
    ElementTableHandle made;
    if (MakeNewChartElementTable(&made, 0) != 0)
        return 0;
    justMadeChartID = chartId;
    ResetLabelCounter(0);   // the new parts table's text list numbers its labels from 1
    ChartMessageRec message{};
    message.table = made;
    message.chartId = chartId;
    const int16_t status = ChartClass(kMsgOld, window, &message);
    made = message.table;
    (*made)->polyList = EndPolyList();
    if (status != 0) {
        DeleteATable(window, made, 0);
        ShowError(kChartErrorKind, status);
        return 0;
    }
    auto stuff = std::make_unique<ChartStuffRec>();
    const bool known = GetChartStuff(stuff.get(), chartId) != 0;
    LargeRectRec bounds{};
    if (TableLRect(window, made, &bounds, 0, nullptr) < 0)
        GetAPlotFrame(chartId, &bounds);
    else if (!(known && (stuff->general.flags & kGeneralFlag3D))) {
        LargeRectRec frame{};
        if (GetAPlotFrame(chartId, &frame))
            UnionLRect(&frame, &bounds);
    }
    ElementRec* e = ElementAt(table, index);
    const LargeRectRec old = e->bounds;
    const Handle oldParts = HoldsSubTable(e->flags) ? e->subTable : Handle();
    e->subTable = made;
    e->flags = (e->flags | kElemFlagSubTable | kElemFlagGroupTable) & ~uint32_t(kElemFlagPlainValue);
    if (known) {
        if (!IsPlaceholder(e->type))
            SetChartType(e, stuff->general.flags, 0);
        e->category = stuff->general.chartType;
    }
    e->bounds = bounds;
    e->defRect = bounds;
    if (oldParts && oldParts != made)
        DeleteATable(window, ElementTableHandle(oldParts), 0);
    LargeRectRec both = old;
    UnionLRect(&bounds, &both);
    InvalLRect(window, &both);
    AutoExpandPages(window, &both);
    SetDirty(1);
    return 1;
}

int16_t ShowTheChart(DocWindow window)
{
    if (!window || MemOK() != 0)
        return 0;
    return UShowTheChart(window, GetSelectedChart(window), 0);
}

int16_t UShowTheChart(DocWindow window, int16_t chartId, int16_t checkShift)
{
    if (checkShift && ShiftKey())
        return 0;
    if (MemOK() != 0)
        return 0;
    DirtUpdate(1);
    return UpdateOne(window, chartId, 1);
}

void ReselectPieces(DocWindow) {}
