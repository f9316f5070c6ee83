// QualityControl.cpp - quality-control attributes of a line build (see the header's status table).
#include "chart/types2d/QualityControl.h"

int16_t SetupQCAttributes(int16_t* counter)
{
    *counter = -30000;
    return 0;
}

OSErr RestoreQCAttributes()
{
    return noErr;
}
