// PieDepth.cpp - the shared angle routines of pie slices and arcs.
#include "chart/types2d/PieDepth.h"

namespace {

constexpr int64_t kTurn = 92160;

}  // namespace

int16_t IsCWBetween(int32_t a, int32_t b, int32_t c)
{
    // Only the offsets from a matter: everything is moved by whole turns together. 64-bit offsets keep
    // angles a whole 32-bit range apart from overflowing.
    int64_t toC = int64_t(c) - a;
    if (toC < 0) {
        const int64_t turns = (-toC + kTurn - 1) / kTurn;
        toC += turns * kTurn;
        if (toC == 0)
            toC = kTurn;   // a whole number of turns below a: the whole circle
    }
    int64_t toB = (int64_t(b) - a) % kTurn;
    if (toB < 0)
        toB += kTurn;
    if (toB == 0 || toB == toC)
        return 1;
    if (toC == 0)
        return 0;
    return toB < toC ? 1 : 0;
}
