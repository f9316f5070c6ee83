// DrawingResources.h - a test whose charts are drawn as a window draws them: the drawing and chart flippers
// installed as the application installs them at start-up (so the default lists load the same whichever test
// loads them first), the application's resources open for the test (symbol font names, default lists), and
// the patterns and the dash table loaded for the run.
#pragma once

#include "chart/engine/DefaultParts.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

namespace test_support {

class DrawingResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(InstallDrawingFlippers(), noErr);
        ASSERT_EQ(InstallChartFlippers(), noErr);
        resources = OpenApplicationResFile();
        ASSERT_GE(resources, 0);
        if (!PatternList)
            InitPatterns();
        if (!dashData && LoadDashTable() == noErr)
            DetachResource(dashData);   // kept for the run whatever becomes of the file
    }
    void TearDown() override
    {
        if (resources >= 0)
            CloseResFile(resources);
    }

    int16_t resources = -1;
};

}  // namespace test_support
