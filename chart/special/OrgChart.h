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
// | BuildOrgChart, tqrCountLevels, GetItemFormats,     | built  |          |
// | GetMgrFormats, CalcItemOffsets, tqrSetTreeText-    |        |          |
// | Handle, tqrAdjustPlotFrame, DrawOrgChart,          |        |          |
// | DrawTree, DrawMgr, DrawItem, MakeItemBoxElement,   |        |          |
// | MakeItemBulletBoxElement, MakeItemTextElement,     |        |          |
// | MakeItemBarredElement, MakeItemLineElement,        |        |          |
// | MakeMgrLineElement, SetAngle                       |        |          |
// | ReverseUserOffsets, RotateLargeVec, SetOffset,     | built  |          |
// | ChartIsRotated, NodeTempCompare, NodeTempSwap,     |        |          |
// | optLevelHdl                                        |        |          |
//
// The build (OrgBuild.cpp) takes its boxes from the outline branch that the chart's gather entry names
// (item 0x1000: the family's page id, the text flag and the branch number): one box per item of the
// branch, its level the item's indent, its text the item's text. Box sizes, texts and user offsets are read
// per node (series level + 1, category index + 1) and per group (category firstNode + 1); a box grows to
// its text unless kOrgNoAutoBoxSize is set, and a user offset that would carry a box past its parent or
// past the member before it is cut, the stored offset corrected to what was applied.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/ElementTable.h"
#include "text/TextEngine.h"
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

struct TreeLevelInfoRec;

// ---- the chart build (OrgBuild.cpp) ----------------------------------------------------------------------

struct OrgNodeRec;
struct OrgMgrRec;

// The outline index of the top item of the branch being built (set by tqrCountLevels).
extern int16_t firstSelectedIndex;

// An angle brought into -179 .. 180 (-180 becomes 180).
int16_t SetAngle(int32_t angle);
// The chart build of type 31: 0; 4004 when the chart has no outline branch (no text reference in its
// gather entry, no outliner, a branch number below 1, or no such branch); 4022 when memory is short or the
// outline is missing; 1 when a format read failed; else a callee's status. Working storage is freed
// before it returns; the elements made belong to theEHH.
OSErr BuildOrgChart();
// The levels of branch item of family familyId of the outline: its level count (firstSelectedIndex the
// branch's first index), with the item and group counts; 1 and both counts 0 when there is no such branch.
int16_t tqrCountLevels(Handle outline, int16_t familyId, int16_t item, int16_t* itemCount, int16_t* mgrCount);
// A box's size, margins, user offset and text (item textId of textList, laid out in the box with the
// node's text attributes; the box grows to it unless options say not): 0, 1 when a format read failed,
// 4022 when the text cannot be set or packed.
OSErr GetItemFormats(int16_t node, Handle textList, int16_t textId, const OrgOptionsRec& options);
// A group's user offset along its direction (part -248): 0 or 1 when a format read failed.
OSErr GetMgrFormats(int16_t node, OrgMgrRec* mgr, int16_t level, const OrgOptionsRec& options);
// Applies a box's user offset (vertical, horizontal: part -227) to its distance and sibOffset, each cut at
// 0; the stored offset is corrected to what was applied. 0 or the store's status.
OSErr CalcItemOffsets(int16_t node, int32_t offset[2]);
// Makes the unpacked text the box's: the chart window's, laid out in the box less its margins, its first run
// the text attributes. 0.
OSErr tqrSetTreeTextHandle(TXHandle text, const OrgNodeRec& node, const OrgTextRec& attributes);
// The plot frame keeps its top-left and takes the tree's size; part 230 holds the height and width.
OSErr tqrAdjustPlotFrame();
// Moves the tree to the plot frame and makes its elements (nothing when flag is 0): 0, 1, or 4022.
OSErr DrawOrgChart(int16_t flag);
OSErr DrawTree(int16_t root, int16_t flag);
OSErr DrawMgr(int16_t node, int16_t flag);
OSErr DrawItem(int16_t node, int16_t flag);
OSErr MakeItemBoxElement(int16_t node);
OSErr MakeItemBulletBoxElement(int16_t node);
OSErr MakeItemTextElement(int16_t node, const LargeRectRec* box);
// The bar along the box edge the node's angle names (0 top, -90 right, 90 left, 180 bottom), of part
// partId (141 or 251) at the given category.
OSErr MakeItemBarredElement(int16_t node, int16_t partId, int16_t category);
OSErr MakeItemLineElement(int16_t node, LargePointRec start, LargePointRec end);
OSErr MakeMgrLineElement(int16_t node, const LargeRectRec* rect);

// ---- user offsets when the chart's direction changes (OrgOffsets.cpp) -----------------------------------

// The level records the options dialog is changing: in sequence order, their manager angles already at
// the new direction.
extern std::vector<TreeLevelInfoRec> optLevelHdl;

// After a change of the chart's direction by change degrees (a multiple of 90), moves the stored user
// offsets (part -227) of the chart whose format list is current so that they stay with their boxes: a group
// whose order flips (ChartIsRotated before and after differ) passes each member's lateral offset to the
// member after it in the reversed order; a two-column group's members keep only their offsets along the
// direction, turned to the side each member now lies on. 0; 4022 when the temporary tree cannot be made
// or a chart is being built (nothing is changed). Offset updates that fail are passed over.
OSErr ReverseUserOffsets(int16_t change);
// The displacement (h, v) turned by a multiple of 90 degrees: 90 gives (v, -h), -90 (-v, h), 180 (-h, -v).
void RotateLargeVec(int32_t* h, int32_t* v, int32_t angle);
// Adds (v, h) to the user offset of node of the temporary tree: SetXOffset's status.
OSErr SetOffset(int16_t node, int32_t v, int32_t h);
// Whether a group of mgrType at angle is laid out in reversed order: types 1-3 at 90 and 180, types 4 and 5
// at 0 and 180, type 6 at 90.
bool ChartIsRotated(int16_t mgrType, int32_t angle);
// The compare (-1, 0, 1 by formatKey) and swap (1; 0 for one index) of the scratch records of a group.
int16_t NodeTempCompare(int16_t i, int16_t j);
int16_t NodeTempSwap(int16_t i, int16_t j);
