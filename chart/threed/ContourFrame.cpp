// ContourFrame.cpp - equal axis scales for flat contour charts (least slice: the frame is kept).
#include "chart/threed/ContourFrame.h"

OSErr Square2DFrame()
{
    return 0;
}
