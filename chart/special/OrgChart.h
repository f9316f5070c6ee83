// OrgChart.h - the chart-wide records of an organisation chart (type 31) and its procedures in the chart
// engine's type tables: the options record (part 224), the older options (part 133), and the defaults of
// every part an organisation chart reads. Older charts kept a box and a box graphic per level (parts 140,
// 157 and 184, keyed by the negated level and the node's count on its level); while a tree is being built
// (gOrgTree) the defaults of a node's parts come from those records when the chart still carries its older
// tree structure (list item 139).
//
// | function / record                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | OrgOptionsRec, OldOrgOptionsRec, OrgBoxRec,        | built  |          |
// | OldOrgBoxRec, OrgLineRec, OrgTextRec               |        |          |
// | FormatOrgChart, DefaultOrgParts                    | built  |          |
// | FindOldLevelAndCount                               | built  |          |
// | CountOrgLevels, SaveOrgLevels                      | built  |          |
// | BuildOrgChart (the chart build and its elements)   | not built: slot 31 of BuildFunctions is empty |  |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <vector>

struct FormatRequestRec;

#pragma pack(push, 2)
// Part 224, series 0, category 0.
struct OrgOptionsRec {
    uint32_t flags;        // kOrgNoAutoBoxSize, kOrgRotateBox; 0x20 by default
    int32_t spacing;       // between boxes
    int16_t frame;         // boxShape of nodes no level information matches
    int16_t grouping;      // manager type of such groups (an older grouping code in older charts)
    int16_t nodeCount;     // written by every build
    int16_t structure;     // 1 top-down, 2 bottom-up, 3 (90), 4 (-90)
    int16_t levelCount;    // written by every build
    int32_t vMargin;
    int32_t hMargin;
    ChartReal spacingShown;
    ChartReal hMarginShown;
    ChartReal vMarginShown;
    int16_t firstIndex;    // outline index of the top item, written by every build
};
static_assert(sizeof(OrgOptionsRec) == 58);

// Part 133 of older charts: the options up to hMargin, then 8 bytes of the older box, the text
// attributes and the connector line record.
struct OldOrgOptionsRec {
    uint8_t head[26];      // as OrgOptionsRec up to hMargin
    uint8_t box[8];
    uint8_t text[34];
    uint8_t line[36];
};
static_assert(sizeof(OldOrgOptionsRec) == 104);

// Parts 226, 240, 247 and 250: a box graphic and its size.
struct OrgBoxRec {
    GraphicElement graphic;
    int32_t height;
    int32_t width;
};
static_assert(sizeof(OrgBoxRec) == 38);

// Parts 140 and 157 of older charts.
struct OldOrgBoxRec {
    int32_t kind;
    int32_t spacing;
    int32_t height;
    int32_t width;
    int32_t offsetV;
    int32_t offsetH;
};
static_assert(sizeof(OldOrgBoxRec) == 24);

// Parts 141 and 251: a connector or bar line.
struct OrgLineRec {
    GraphicElement graphic;
    int32_t reserved;
    int16_t weight;
};
static_assert(sizeof(OrgLineRec) == 36);

// Part 145: the text attributes of a box.
struct OrgTextRec {
    TextElement text;
    int32_t reserved;
};
static_assert(sizeof(OrgTextRec) == 34);
#pragma pack(pop)

// Makes sure the chart has its general record (part 1): 0 or the store's error.
OSErr FormatOrgChart();
// The default record of an organisation chart's part (ids of other parts go to DefaultPart): 0, the
// positive status of a read that failed, or DefaultPart's result.
OSErr DefaultOrgParts(FormatRequestRec* request);
// The level and per-level count of the older records of node target: the walk that follows the first
// child where there is one and the next sibling otherwise. Both -1 when the walk does not reach it.
void FindOldLevelAndCount(int16_t target, int16_t* level, int16_t* count);

// The levels of a chart's range of outline items (levels[0] the top item's indent): the number of levels
// the tree has, the item count and the number of groups to make room for. An item deeper than one level
// below the item before it counts one level deeper only, as the tree places it. An empty range: 1 level,
// no items, no groups.
int16_t CountOrgLevels(const std::vector<int16_t>& levels, int16_t* itemCount, int16_t* mgrCount);
// Stores every item's level below the top item, plus 1, as part 215 (16-bit each): 0 or the store's
// error (kOrgOutOfMemory when the record cannot be made).
OSErr SaveOrgLevels(const std::vector<int16_t>& levels);
