// UserFit.h - the user-formula curve (fit kind 7): a formula the user defines, its parameters fitted to the
// series, drawn through the formula's value and derivative.
//
// | function                         | status                                                  | built by            |
// |----------------------------------|---------------------------------------------------------|---------------------|
// | UserFit                          | least slice: stores the none text and no parameters     | user-formula fitting |
// |                                  | (no curve is drawn), answers NoneFit's status           |                     |
// | UserNode, UserDerivative         | least slice: not a number, result 0 (never reached: no  | user-formula fitting |
// |                                  | parameters are stored)                                  |                     |
#pragma once

#include "chart/derived/Curves.h"

#include <cstdint>

int16_t UserFit(CurveContextRec* context);
void UserNode(CurveContextRec* context, double x, double* y, int16_t node);
int16_t UserDerivative(CurveContextRec* context, double x, double* derivative);
