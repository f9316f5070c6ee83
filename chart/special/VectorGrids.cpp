// VectorGrids.cpp - square grids of vector charts (least slice: the frame is kept).
#include "chart/special/VectorGrids.h"

OSErr SquareVectorGrids()
{
    return 0;
}
