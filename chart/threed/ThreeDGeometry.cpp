// ThreeDGeometry.cpp - geometry shared by the 3-D builders and the 2-D depth pieces.
#include "chart/threed/ThreeDGeometry.h"

double CalcIntercept(double a, double b, double c, double d)
{
    return (d - (b - (a - b) * c)) / (a - b);
}
