// NumericRoutines.cpp - the classification of special doubles.
#include "formula/NumericRoutines.h"

#include <cmath>

int16_t NaNCheck(double value)
{
    if (std::isnan(value))
        return kNaNCheckNaN;
    if (std::isinf(value))
        return value > 0 ? kNaNCheckPlusInfinity : kNaNCheckMinusInfinity;
    return kNaNCheckFinite;
}

int16_t PNaNCheck(const double* value)
{
    return NaNCheck(*value);
}
