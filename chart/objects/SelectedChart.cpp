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

namespace {

// The element at index of table; null for a table that is not one or an index outside it.
ElementRec* ChartElement(ElementTableHandle table, int16_t index)
{
    // IsElementTable must come first, because the capacity test dereferences the handle. With a
    // capacity of 20, indexes 0 to 19 pass.
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return nullptr;
    return ElementAt(table, index);
}

void ForgetSelectedCells(OtherInfoHandle info)
{
    // The record owns this handle. Null replaces it at once, so that the next change of selection
    // does not dispose of the same handle twice.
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
    // Sent after both fields are set, so that a class which looks at the selection while handling
    // the message finds the new table chart.
    InvalTableBorder(window, table, index, 0);
}

}  // namespace

// A window without a selection record or an index outside the table leaves the old selection as it
// was.
void SelectChart(DocWindow window, ElementTableHandle table, int16_t index)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    const ElementRec* e = ChartElement(table, index);
    if (!info || !e)
        return;
    // Taken before the click and handle calls below, so that the last test does not go back to the
    // element.
    const int16_t type = e->type, chartType = e->category;
    if ((**info).selChartId != e->series)
        ClearClicks();   // the part selection belongs to the chart that was selected
    RecordChart(info, table, index, e->series);
    ForgetSelectedCells(info);
    if (IsTableLikeChart(chartType) && type != kDrawingTypeUnChart)
        RecordTableChart(window, info, table, index);
}

// Unlike SelectChart, this keeps the selected cells of a real table chart and leaves the part
// clicks alone. It does not test the chart type, so the caller must pass a table-like chart.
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

// The border message goes out while the record still names the table chart; only then are the
// fields reset. With the order reversed there would be no index or table left to send it to.
void ClearSelectedChart(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return;
    const ElementTableHandle tableChartTable((**info).selTableChartTable);
    const int16_t tableChart = (**info).selTableChartElem;
    // The category is tested again here, so an index that now holds another kind of element gets
    // no message.
    if (tableChart >= 0)
        if (const ElementRec* e = ChartElement(tableChartTable, tableChart); e && IsTableLikeChart(e->category))
            InvalTableBorder(window, tableChartTable, tableChart, 1);
    info = WindowOtherInfo(window);   // the class may have moved memory
    if (!info)
        return;
    // Called while selChartId still names the chart whose parts are being dropped.
    ClearClicks();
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
    // The window is tested first, so WindowOtherInfo is not called with a null window.
    OtherInfoHandle info = window ? WindowOtherInfo(window) : OtherInfoHandle();
    return info ? (**info).selChartId : int16_t(-1);
}

int16_t ShowTheChart(DocWindow window)
{
    // MemOK answers 0 when there is enough memory; any other value stops the rebuild before it
    // starts.
    if (!window || MemOK() != 0)
        return 0;
    // The last argument is 0, so a held Shift key does not suppress this rebuild.
    return UShowTheChart(window, GetSelectedChart(window), 0);
}

int16_t UShowTheChart(DocWindow window, int16_t chartId, int16_t checkShift)
{
    if (checkShift && ShiftKey())
        return 0;
    if (MemOK() != 0)
        return 0;
    // Must come before UpdateOne, or the chart would be rebuilt without the recorded data changes.
    DirtUpdate(1);
    return UpdateOne(window, chartId, 1);
}

