// Sorting.cpp - the Shell sort under every item sort of the system.
#include "formula/Sorting.h"

int16_t DoShellSort(int16_t n, ShellCompareProc compare, ShellSwapProc swap)
{
    // The gap is computed wide: the first gap not below 32767 (88573) is past int16.
    int32_t gap = 4;
    while (gap < n)
        gap = 3 * gap + 1;
    do {
        gap /= 3;
        for (int32_t i = gap; i < n; ++i) {
            for (int32_t j = i; j >= gap; j -= gap) {
                const auto earlier = static_cast<int16_t>(j - gap);
                const auto later = static_cast<int16_t>(j);
                if (compare(earlier, later) <= 0)
                    break;
                swap(earlier, later);
            }
        }
    } while (gap > 1);
    return 0;
}
