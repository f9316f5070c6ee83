// ChartGoldens.h - a page chart drawn to its 800 x 600-pixel picture and compared with its reference picture in
// tests/chart/golden/, with the tolerance the chart goldens share, and every text checked to stand out.
#pragma once

#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"

#include <gtest/gtest.h>

#include <string>

namespace test_support {

inline void ExpectMatchesChartGolden(ResourcedPageChart& chart, const std::string& name)
{
    ASSERT_TRUE(chart.UseDocumentColors());
    OSErr status = noErr;
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz, &status);
    EXPECT_EQ(status, noErr);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    // At most 0.1 % of the pixels (480) may differ by more than 24 in a channel: enough for anti-aliasing
    // and hinting, too few for a moved, missing or recoloured bar, line or label.
    render_support::Tolerance tolerance;
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/" + name + ".png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

}  // namespace test_support
