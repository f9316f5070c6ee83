// ElementCopy.h - copying elements and whole element tables between tables.
//
// A copy shares nothing with its source: every handle an element owns is duplicated, member tables of
// groups and parts tables of charts are copied recursively, and poly-list items and label texts follow
// their elements. A copy that fails never holds a handle of its source.
//
// Clone mode bits: 1 copy charts as unlinked charts (types 41, 42, 51) with an empty parts table; 2 give
// each copied chart a new chart id with its own data; 4 copy master and prototype items and elements made
// from layout placeholders too. With neither 1 nor 2, charts are left out.
#pragma once

#include "drawing/core/ElementTable.h"

enum : int16_t {
    kCloneUnlinkCharts = 1,
    kCloneDuplicateCharts = 2,
    kCloneProtoItems = 4,
};

constexpr int16_t kMovieNotCopiedAlert = 85;

constexpr int16_t kMaxDuplicatedSubCharts = 17;

extern ElementTableHandle TheOldChart;
extern int16_t rowCounter;
extern int16_t chartIDs[kMaxDuplicatedSubCharts];   // new ids of sub-charts duplicated in this clone
extern int16_t chartCount;

// 1 with the copy in *out, or 0 with nothing made; also 0 for a damaged source (a link outside the table,
// a cyclic display list, or a member or parts table that holds itself).
int16_t CloneTable(DocWindow window, ElementTableHandle source, ElementTableHandle* out, int16_t selectedOnly,
                   int16_t mode);
int16_t CloneElement(DocWindow window, ElementTableHandle source, int16_t index, ElementTableHandle destination,
                     int16_t mode);
int16_t MakeDuplicateChart(DocWindow window, ElementTableHandle table, int16_t index, int16_t oldChartId);
int16_t AppendTable(DocWindow window, ElementTableHandle source, ElementTableHandle destination,
                    LargeRectRec* bounds);
int16_t SetupForChartCopying();
int16_t CopyChartElement(DocWindow window, int16_t index, ElementTableHandle destination);
