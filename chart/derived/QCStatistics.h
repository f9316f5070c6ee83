// QCStatistics.h - quality-control statistics: the options record of the quality-control charts (part 316)
// with the flag names the statistics and the chart builders share, and the statistics that fill the
// derived slick of process kind 4 (DoProcQC, chart/derived/DerivedData.h).
//
// | function / record                               | status  | built by                          |
// |-------------------------------------------------|---------|-----------------------------------|
// | QCOptionsRec, QCLineRec, the QC flags           | built   |                                   |
// | CalcXBarR, CalcP, CalcU                          | not yet | derived data (quality control)    |
#pragma once

#include "chart/derived/Slick.h"

#include <cstdint>

#pragma pack(push, 2)
// One of the five lines: upper line 1, upper line 2, centre line, lower line 1, lower line 2. Reals are
// doubles in 10-byte slots.
struct QCLineRec {
    uint32_t lineFlags;       //  0 kQCLine... below
    double lineMultiplier;    //  4 distance from the centre in thirds of the control half-width (3: 3 sigma)
    int16_t multiplierSpare;  // 12
    double lineValue;         // 14 written when computed, read when not
    int16_t valueSpare;       // 22
};
static_assert(sizeof(QCLineRec) == 24);
using QCLimitLineRec = QCLineRec;

// Part 316, read and written as 128 bytes (the chart types create it with 144; the rest stays zero).
struct QCOptionsRec {
    uint32_t qcFlags;         //  0 kQC... below; default 0xE00
    int32_t reserved;         //  4 default 1024
    QCLineRec lines[5];       //  8
};
static_assert(sizeof(QCOptionsRec) == 128);
#pragma pack(pop)

constexpr int32_t kQCOptionsSize = 128;
constexpr int32_t kQCOptionsCreatedSize = 144;

// The lines, in the order of QCOptionsRec::lines; also items 1 to 5 of 'STR#' 8007 (their names).
enum : int16_t {
    kQCUpperLine1 = 0,
    kQCUpperLine2 = 1,
    kQCCentreLine = 2,
    kQCLowerLine1 = 3,
    kQCLowerLine2 = 4,
    kQCLineCount = 5,
};

// qcFlags.
enum : uint32_t {
    kQCUseFirstStatistic = 0x80,    // X-bar, R/S: subgroup ranges; p, u: plot counts (np, c chart)
    kQCUseSecondStatistic = 0x100,  // X-bar, R/S: subgroup standard deviations
    kQCLimitLabelsShown = 0x400,    // the lines carry labels
    kQCStatisticsSet = 0x2000,      // set by the computation; labels of lines asking for it show values
    kQCRangesPossible = 0x4000,     // the largest subgroup has fewer than 26 values
    kQCAllowNonPositive = 0x8000,   // lines may be 0 or negative
};

// QCLineRec::lineFlags.
enum : uint32_t {
    kQCLineShown = 0x1,
    kQCLineComputed = 0x2,          // the value comes from the data, else lineValue is used
    kQCLinePositive = 0x4,          // with kQCLineShown: the line gets a label; cleared for a line at or below 0
    kQCLineValueInLabel = 0x8,      // the label shows the value when kQCStatisticsSet is set
    kQCCentreComputed = 0x10,       // the centre line was computed: its label always shows the value
};
