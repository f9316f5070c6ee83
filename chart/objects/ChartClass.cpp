// ChartClass.cpp - the chart element class (see the header's status table) and the parts table of a new
// chart.
#include "chart/objects/ChartClass.h"

#include "chart/engine/ChartBuild.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "toolbox/memory/Handles.h"

int16_t MakeNewChartElementTable(ElementTableHandle* table, int16_t count)
{
    ElementTableHandle made;
    if (MakeNewElemTable(&made, 0) != 1)
        return -1;
    if (count > 0 && AddElements(made, count) != 1) {
        DisposeHandle(made);
        return -1;
    }
    Handle texts = NewListHandle(kListKindBX);
    if (!texts) {
        DisposeHandle(made);
        return -1;
    }
    Handle poly = StartPolyList();
    if (!poly) {
        DisposeHandle(texts);
        DisposeHandle(made);
        return -1;
    }
    (*made)->listsOwned = 1;
    (*made)->textList = texts;
    (*made)->polyList = poly;
    *table = made;
    return 0;
}

int16_t ChartClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgOld) {
        ChartMessageRec* m = static_cast<ChartMessageRec*>(data);
        if (!m)
            return kChartErrNoChartList;
        return MakeOldChart(m->chartId, window, &m->table);
    }
    return ElementClass(message, window, data);
}
