// Globals3d.cpp - the globals of the current three-dimensional chart.
#include "chart/threed/Globals3d.h"

OSErr Init3dGlobals()
{
    return noErr;
}
