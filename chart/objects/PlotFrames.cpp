// PlotFrames.cpp - plot frames of charts (see the header's status table).
#include "chart/objects/PlotFrames.h"

#include "chart/engine/ChartGlobals.h"

#include <algorithm>
#include <cstdint>

int16_t FindChartElements(DocWindow, ElementTableHandle table, LargeRectRec* united, int16_t partId,
                          LargeRectRec* tallest, LargeRectRec* widest, int16_t* firstIndex)
{
    if (!table || !IsElementTable(table))
        return 0;
    const int32_t wanted = partId < 0 ? -int32_t(partId) : int32_t(partId);
    const int16_t capacity = (*table)->capacity;
    int16_t count = 0;
    LargeRectRec all{}, tall{}, wide{};
    int64_t tallHeight = 0, wideWidth = 0;
    int16_t first = -1;
    int16_t i = (*table)->first;
    // At most one step per slot: a damaged list with a cycle ends the walk.
    for (int32_t step = 0; step < capacity && i >= 0 && i < capacity; ++step) {
        const ElementRec* e = ElementAt(table, i);
        const int32_t id = e->partId < 0 ? -int32_t(e->partId) : int32_t(e->partId);
        if (id == wanted) {
            const LargeRectRec& b = e->bounds;
            const int64_t height = int64_t(b.bottom) - b.top;
            const int64_t width = int64_t(b.right) - b.left;
            if (count == 0) {
                all = tall = wide = b;
                tallHeight = height;
                wideWidth = width;
                first = i;
            } else {
                all.top = std::min(all.top, b.top);
                all.left = std::min(all.left, b.left);
                all.bottom = std::max(all.bottom, b.bottom);
                all.right = std::max(all.right, b.right);
                if (height > tallHeight) {
                    tall = b;
                    tallHeight = height;
                }
                if (width > wideWidth) {
                    wide = b;
                    wideWidth = width;
                }
            }
            ++count;
        }
        i = e->next;
    }
    if (count > 0) {
        if (united)
            *united = all;
        if (tallest)
            *tallest = tall;
        if (widest)
            *widest = wide;
        if (firstIndex)
            *firstIndex = first;
    }
    return count;
}

OSErr ResetPlotFrame(int16_t chartId, const LargeRectRec* frame)
{
    OSErr status = SetFormatGlobals(chartId);
    if (status != noErr)
        return status;
    return SetPlotFrame(frame);
}
