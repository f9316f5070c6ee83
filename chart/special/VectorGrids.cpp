// VectorGrids.cpp - square grids of vector charts (see the header).
#include "chart/special/VectorGrids.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/VectorCharts.h"

#include <cmath>

// Reshapes the plot frame so that one data unit measures the same across and down, by comparing
// the axis ratio d with the frame ratio l and shortening the longer side. It reads its records
// first, works on a copy of the frame, and stores it through SetPlotFrame.
OSErr SquareVectorGrids()
{
    AxisRec axis3{}, axis1{};
    VectorOptionsRec options{};
    for (OSErr err : {GetFormat(int16_t(-kPartAxis), 3, 0, &axis3, sizeof axis3),
                      GetFormat(int16_t(-kPartAxis), 1, 0, &axis1, sizeof axis1),
                      GetFormat(kPartVectorOptions, 0, 0, &options, sizeof options)})
        if (err > 0)
            return err;
    if (!(options.flags & kVectorFlagSquareGrids))
        return 0;
    LargeRectRec frame = theChart.plotFrame;
    const double width = double(frame.right) - frame.left, height = double(frame.bottom) - frame.top;
    const double d = std::fabs(axis1.omega.value - axis1.alpha.value) / std::fabs(axis3.omega.value - axis3.alpha.value);
    // A zero span on axis 3 makes d infinite or NaN, and a zero span on axis 1 makes it 0, so both
    // end here.
    if (!(width > 0) || !(height > 0) || !std::isfinite(d) || !(d > 0))
        return 0;
    const double l = height / width;
    // Whole large units: a frame squared before may be off by the truncation of that change, and is kept.
    if (d < l) {
        // With width 1000, height 800 and d 0.5, bottom becomes top + 500.
        const int32_t bottom = TruncLarge(frame.top + width * d);
        if (int64_t(frame.bottom) - bottom <= 1)
            return 0;
        frame.bottom = bottom;
    } else if (d > l) {
        const int32_t right = TruncLarge(frame.left + height / d);
        if (int64_t(frame.right) - right <= 1)
            return 0;
        frame.right = right;
    } else {
        return 0;
    }
    if (OSErr err = SetPlotFrame(&frame); err > 0)
        return err;
    return 1;
}
