// ContourFrame.cpp - equal axis scales for flat contour and intensity charts.
#include "chart/threed/ContourFrame.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"

#include <cmath>

namespace {

constexpr int32_t kContourEqualScale = 0x8;

}  // namespace

OSErr Square2DFrame()
{
    AxisRec x{}, y{};
    FreeContourOptionsRec options{};
    OSErr status = GetFormat(int16_t(-kPartAxis), 3, 0, &x, sizeof x);
    if (status == noErr || status == kChartDefaulted)
        status = GetFormat(int16_t(-kPartAxis), 1, 0, &y, sizeof y);
    if (status == noErr || status == kChartDefaulted)
        status = GetFormat(kPartFreeContourOptions, 0, 0, &options, sizeof options);
    if (status == kChartErrNoDefault)
        return 0;   // a chart without these records (a type without defaults): nothing to square
    if (status > 0)
        return status;
    if (!(options.contourFlags & kContourEqualScale))
        return 0;

    // Height over width, of the data in user units and of the frame in large coordinates (v grows down).
    const double data = std::fabs(y.omega.value - y.alpha.value) / std::fabs(x.omega.value - x.alpha.value);
    LargeRectRec frame = theChart.plotFrame;
    const double width = double(frame.right) - frame.left;
    const double height = double(frame.bottom) - frame.top;
    // An axis without a range or a frame without extent has no shape to match; the display scaling that
    // follows reports them.
    if (!std::isfinite(data) || data <= 0 || width <= 0 || height <= 0)
        return 0;
    // A frame reshaped before is off the data's shape only by the truncation of the edge that was moved:
    // under data + 1 units of height, or under 1 / data + 1 units of width. Such a frame is kept, so that
    // rebuilds do not shave it a unit at a time.
    const double shape = height / width;
    if (shape > data) {
        const double bottom = std::trunc(frame.top + width * data);
        if (frame.bottom - bottom < data + 1)
            return 0;
        frame.bottom = int32_t(bottom);
    } else if (shape < data) {
        const double right = std::trunc(frame.left + height / data);
        if (frame.right - right < 1 / data + 1)
            return 0;
        frame.right = int32_t(right);
    } else {
        return 0;
    }
    status = SetPlotFrame(&frame);
    return status != noErr ? status : OSErr(1);
}
