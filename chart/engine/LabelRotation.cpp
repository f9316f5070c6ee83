// LabelRotation.cpp - axis-label rotation (see the header's status table).
#include "chart/engine/LabelRotation.h"

OSErr RotateLabels(int16_t, int16_t)
{
    return noErr;
}
