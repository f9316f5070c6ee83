// TableFormats.cpp - table-chart records.
#include "chart/special/TableFormats.h"

OSErr UpdateOldTableFormats()
{
    return 0;
}
