// ProcessData.h - the process-data state: for a chart that plots numbers derived from its data (bins,
// box statistics, quality-control statistics; part 285), the chart build computes the derived slick once
// per build, keeps a copy in the chart's format list (part -285) and makes it current in place of the
// chart's own slick, so the rest of the build reads derived data as gathered data.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | InitProcessStatics, StartProcessData, ProcessDataNeedsStart, | built |          |
// | ProcessDataStarted, ProcessDataRequested, MakeChartNeedsRefresh, |    |          |
// | DoProcessData, SaveProcessData, SwitchInProcessData,       |        |          |
// | SwitchOutProcessData, CleanProcess                         |        |          |
//
// The build's contract: InitSlick (chart id, 1); StartProcessData when ProcessDataNeedsStart; the per-pass
// set-up; the first pass and scaling unless ProcessDataRequested and not ProcessDataStarted;
// DoProcessData (a non-zero status ends the build); again from the set-up while MakeChartNeedsRefresh;
// at the end DeleteSlick and CleanProcess. A chart with derived data so passes twice, the second time on
// the derived slick; a chart without passes once.
//
// The state is one record for the chart being built (main thread only):
//   state bits: kPdsRequested (the chart asks for derived data), kPdsSwitchedIn (the derived slick is
//   current), kPdsRefreshed (the second pass reached DoProcessData), kPdsStarted (DoProcessData ran);
//   the chart's own slick, set aside at the start; the derived slick; the part 285 settings read at the
//   start, with their flags updated during the build.
// Part 285 comes from documents: a stored kProcessComputed is cleared when it is read (every build
// computes its derived data, so no build switches in a slick it did not make), and a kind other than 2,
// 3 or 4 asks for nothing (the chart plots its own data).
#pragma once

#include "chart/derived/Slick.h"

#include <cstdint>

// Process kinds of part 285.
enum : int16_t {
    kProcessNone = 0,
    kProcessBinning = 2,
    kProcessBoxStatistics = 3,
    kProcessQualityControl = 4,
};

// Flags of part 285 (processFlags).
enum : uint32_t {
    kProcessComputed = 0x1,    // computed in this build (never stored)
    kProcessKeepCells = 0x2,   // store the derived cells with the chart
    kProcessCellsSaved = 0x4,  // the derived cells were stored
};

// State bits.
enum : uint32_t {
    kPdsRequested = 0x1,
    kPdsSwitchedIn = 0x2,
    kPdsRefreshed = 0x4,
    kPdsStarted = 0x8,
};

constexpr int16_t kProcessFormId = 1;    // item of part -285 holding a copy of the derived form
constexpr int16_t PROC_CELLS_ID = 2;     // item of part -285 holding a copy of the derived cells

// Clears the whole state. Run once by the engine's start-up.
void InitProcessStatics();
// Sets the current slick aside as the chart's, reads part 285 and asks for derived data when its kind is
// not 0. Always 0.
OSErr StartProcessData();
int16_t ProcessDataNeedsStart();   // 1 while kPdsStarted is clear
int16_t ProcessDataStarted();      // 1 when kPdsStarted is set
int16_t ProcessDataRequested();    // 1 when kPdsRequested is set
// 1 when derived data is asked for and the second pass has not come back yet; otherwise clears the state
// word and answers 0.
int16_t MakeChartNeedsRefresh();
// Computes the derived slick (once per build) and switches it in; on the second pass marks the state
// refreshed. 0, or the status of the procedure, of storing the copies or of writing part 285.
OSErr DoProcessData();
// Stores a copy of the derived cells as item 2 of part -285.
OSErr SaveProcessData();
void SwitchInProcessData();    // when requested: the derived slick becomes current
void SwitchOutProcessData();   // when requested: the chart's own slick becomes current again
// Clears the state word. Run after DeleteSlick at the end of every build: when a derived slick was made,
// the chart's own slick that was set aside (DeleteSlick freed the current, derived, one) is freed too, and
// the state forgets both pairs.
void CleanProcess();
