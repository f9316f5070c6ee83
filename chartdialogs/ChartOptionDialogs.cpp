// ChartOptionDialogs.cpp - the chart option dialogs (see the header's status table).
#include "chartdialogs/ChartOptionDialogs.h"

int16_t EditChartArrow(DocWindow, ElementTableHandle, int16_t) { return 0; }
