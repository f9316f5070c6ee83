// WindowScaling.cpp - scale steps; scaling itself is still to come.
#include "framework/WindowScaling.h"

const uint32_t Scalings[9] = {0x00010004, 0x00010002, 0x00020003, 0x00030004, 0x00010001,
                              0x00030002, 0x00020001, 0x00040001, 0x00010001};

bool IsScaleStep(uint32_t scale)
{
    for (int16_t i = 0; i < sNumScaleItems; ++i)
        if (Scalings[i] == scale)
            return true;
    return false;
}

int16_t ScaleWindow(DocWindow, int32_t) { return 0; }

void ReplaceQDProcs(DocWindow) {}
