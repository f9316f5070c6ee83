// TernaryFrame.cpp - the frame of ternary charts.
#include "chart/special/TernaryFrame.h"

OSErr GetTriAxisFormats()
{
    return 0;
}
