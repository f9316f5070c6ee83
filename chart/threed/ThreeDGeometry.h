// ThreeDGeometry.h - geometry shared by the three-dimensional element builders and the depth pieces of the
// two-dimensional chart types.
//
// | function      | status | built by |
// |---------------|--------|----------|
// | CalcIntercept | built  |          |
#pragma once

// The position at which the straight line through (c, b) and (c + 1, a) reaches the value d:
// c + (d - b) / (a - b). With a = b the result is an IEEE infinity or NaN; callers pass a != b.
double CalcIntercept(double a, double b, double c, double d);
