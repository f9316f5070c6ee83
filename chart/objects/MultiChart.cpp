// MultiChart.cpp - the multi-chart element class: the build dispatch and the multi-chart's margin.
#include "chart/objects/MultiChart.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "core/SparseList.h"
#include "drawing/elements/GroupClass.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"

namespace {

constexpr int32_t kMultiChartMargin = 10 * 256;   // around the union of the sub-charts

// The chart's general flags for the build message: 0 and the flags, or the code that ends the build.
int16_t BuildFlags(int16_t message, const ChartMessageRec* m, uint32_t* flags)
{
    if (message == kMsgNew) {
        const ChartListRec* chart = static_cast<const ChartListRec*>(m->element);
        GeneralRec general{};
        if (!chart || !IsValidHdl(chart->formatList))
            return kListBadHandle;
        if (GetListItem(chart->formatList, 0, kPartGeneral, &general, sizeof general) != noErr)
            return ListError;
        *flags = general.flags;
        return 0;
    }
    ChartDataRec record{};
    if (GetChartData(m->chartId, &record)) {
        *flags = record.generalFlags;
        return 0;
    }
    static ChartStuffRec stuff;   // 1,220 bytes: kept off the stack of deep rebuild paths
    if (!GetChartStuff(&stuff, m->chartId))
        return 1;
    *flags = stuff.general.flags;
    return 0;
}

// kMsgNew and kMsgOld: the chart's own class builds it. Three-dimensional charts are built by ChartClass
// too until they have a class of their own.
int16_t MakeProc(int16_t message, DocWindow window, void* data)
{
    ChartMessageRec* m = static_cast<ChartMessageRec*>(data);
    if (!m)
        return kListBadHandle;
    uint32_t flags = 0;
    if (int16_t err = BuildFlags(message, m, &flags))
        return err;
    if (flags & kGeneralFlagMultiChart)
        return 1;   // a multi-chart's own build (its sub-charts) is not there yet
    return ChartClass(message, window, data);
}

}  // namespace

int16_t MultiChartClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
    case kMsgOld:
        return MakeProc(message, window, data);
    case kMsgDraw:
    case kMsgDelete:
    case kMsgDrawInContext:
    case kMsgOffset:
    case kMsgSizeSetup:
    case kMsgResize:
    case kMsgRotate:
    case kMsgAlignToGrid:
        return GroupClass(message, window, data);
    case kMsgDuplicate:
        return 0;
    default:
        return ChartClass(message, window, data);
    }
}

void SetMultiChartBound(ElementRec* element)
{
    LargeRectRec r = element->defRect;
    InsetLRect(&r, -kMultiChartMargin, -kMultiChartMargin);
    element->defRect = r;
    element->bounds = r;
}
