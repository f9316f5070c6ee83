// TypeOptionDialogs.cpp - which chart types' option dialogs the Chart menu opens.
#include "chartdialogs/TypeOptionDialogs.h"

#include "chartdialogs/threed/Options3D.h"

// Decides whether a chart type has an options dialog: a linear search through the listed type
// numbers answers true at once, and a type not found there gets the answer of
// Options3DDialogBuilt.
bool TypeOptionsDialogBuilt(int16_t chartType)
{
    static const int16_t kBuilt[] = {1,  2,  3,  4,  9,  10, 11, 14, 17, 18, 19, 20, 22, 26, 27, 28, 38,
                                     39, 41, 49, 54, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,
                                     72, 73, 75, 76, 30, 42, 40, 47, 43, 44, 50, 45, 46, 53, 74, 21, 31};
    for (int16_t type : kBuilt)
        if (type == chartType)
            return true;
    return Options3DDialogBuilt(chartType);
}

