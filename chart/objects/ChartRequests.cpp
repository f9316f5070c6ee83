// ChartRequests.cpp - chart requests through the clipboard; see the header for what is built.
#include "chart/objects/ChartRequests.h"

int16_t ProcessExternData(Handle cells, THandle<ExternChartRequestRec>)
{
    if (cells)
        DisposeHandle(cells);
    return 0;
}
