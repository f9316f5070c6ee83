// UserFit.cpp - the user-formula curve (see the header's status table).
#include "chart/derived/UserFit.h"

#include <cmath>

int16_t UserFit(CurveContextRec* context)
{
    return NoneFit(context);
}

void UserNode(CurveContextRec*, double, double* y, int16_t)
{
    *y = NAN;
}

int16_t UserDerivative(CurveContextRec*, double, double* derivative)
{
    *derivative = NAN;
    return 0;
}
