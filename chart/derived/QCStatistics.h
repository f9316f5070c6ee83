// QCStatistics.h - quality-control statistics: the options record of the quality-control charts (part 316)
// with the flag names the statistics and the chart builders share, and the statistics that fill the
// derived slick of process kind 4 (DoProcQC, chart/derived/DerivedData.h).
//
// | function / record                               | status  | built by                          |
// |-------------------------------------------------|---------|-----------------------------------|
// | QCOptionsRec, QCLineRec, the QC flags           | built   |                                   |
// | CalcXBarR, CalcP, CalcU, DoProcQC (in DerivedData.h) | built |                              |
//
// The derived slick (M categories; rows 1 to M are the subgroups):
//   column 0: category label, or the category number when the label is missing or empty;
//   X-bar and R/S charts: 1 subgroup size (usable values of all series at the category), 2 mean, 3 range or
//   standard deviation; p and u charts: 1 size (series 1; a missing size repeats the one before), 2 count
//   (series 2), 3 percent (p: 100 x count / size) or rate (u: count / size);
//   4, 5 upper lines 1 and 2; 6 centre line; 7, 8 lower lines 1 and 2;
//   row 0: at column 2 the plotted series' name, from column 3 the names of the shown lines.
//   Series 1 is the statistic (column 2 for X-bar, np and c charts, 3 for R/S, p and u charts), then each
//   shown line in the order of the options; the header gives their number.
// A subgroup without usable values gets a size of 0 and no mean or spread, and takes no part in the grand
// averages; a subgroup size of 0 gives no proportion. The line values written back into the options are
// those of the last subgroup.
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

constexpr int16_t kQCLineNamesList = 8007;   // 'STR#': names of the five lines, in their order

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

// X-bar (57) and R/S (58) charts: the series are the members of the subgroups. Ranges are used while the
// largest subgroup has fewer than 10 values, standard deviations from 10 on and always from 26 on;
// kQCUseFirstStatistic forces ranges (below 26), else kQCUseSecondStatistic deviations. 0 or a cell-store
// status.
OSErr CalcXBarR(SlickRec* slick, int16_t chartType, QCOptionsRec* options);
// p and np charts (59): series 1 the subgroup sizes, series 2 the defectives; constant sizes make an np
// chart (kQCUseFirstStatistic and kQCStatisticsSet set), else a p chart (both cleared). 0, the reader's
// status when series 1 or 2 is missing, 4019 when the first subgroup has no size, or a cell-store status.
OSErr CalcP(SlickRec* slick, int16_t chartType, QCOptionsRec* options);
// u and c charts (60): as p charts, with rates (count / size) and c for constant sizes.
OSErr CalcU(SlickRec* slick, int16_t chartType, QCOptionsRec* options);
