// DerivedData.h - the derived-data procedures of the process kinds: each fills a fresh slick (form and
// cells) with numbers derived from the chart's own slick, and the binning record they share.
//
// | function / record                  | status                                  | built by             |
// |------------------------------------|-----------------------------------------|----------------------|
// | BinInfoRec, InitFormAndCells,      | built                                   |                      |
// | FreeDerivedSlick, PutDerivedNumber |                                         |                      |
// | DoProcBinning (kind 2)             | built, in Binning.cpp                   |                      |
// | DoProcBox (kind 3)                 | built, in BoxStatistics.cpp             |                      |
// | DoProcQC (kind 4)                  | built, in QCStatistics.cpp              |                      |
//
// Every procedure sets both handles of its slick to none, makes the cells and then the form
// (InitFormAndCells), computes into them, and on any non-zero status frees both, sets them to none and
// answers the status.
#pragma once

#include "chart/derived/Slick.h"

#pragma pack(push, 2)
// Part 309: the binning settings. Reals are doubles in 10-byte slots.
struct BinInfoRec {
    int16_t binMethod;
    int16_t binCount;
    double lowEdge;            //  4
    int16_t lowEdgeSpare;
    double highEdge;           // 14
    int16_t highEdgeSpare;
    double binWidth;           // 24
    int16_t binWidthSpare;
    uint8_t binFlags;          // 34: 0x80, 0x40, 0x20 low edge, high edge, width automatic; 0x10 ends;
                               //     0x8 between bins; 0x4 label position; 0x2 scaling
    uint8_t labelSelection;    // 35
};
static_assert(sizeof(BinInfoRec) == 36);
#pragma pack(pop)

// Makes a new cell block, then a new form (a BS sparse list); 4022 when either cannot be made, with both
// handles then freed and none.
OSErr InitFormAndCells(SlickRec* slick);
// Frees both handles of a derived slick and sets them to none.
void FreeDerivedSlick(SlickRec* slick);
// Stores number at (row, column) of derived cells, marked as a number: 0 or the cell error.
OSErr PutDerivedNumber(Handle cells, double number, int16_t row, int16_t column);

OSErr DoProcBinning(SlickRec* slick);   // kind 2: histogram, Pareto and ogive bins
OSErr DoProcBox(SlickRec* slick);       // kind 3: box statistics
OSErr DoProcQC(SlickRec* slick);        // kind 4: quality-control statistics
