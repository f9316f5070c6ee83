// Curves.cpp - fitted curves (see the header's status table).
#include "chart/derived/Curves.h"

OSErr BuildCurve()
{
    return noErr;
}
