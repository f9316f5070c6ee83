// TickLines3D.cpp - the tick lines of a 3-D chart (see the header's status table).
#include "chart/threed/TickLines3D.h"

#include "chart/threed/Frame3D.h"

OSErr BuildTickLabelLines(const WallSetRec*)
{
    LabelMoveToBackFlags = 0;
    return noErr;
}
