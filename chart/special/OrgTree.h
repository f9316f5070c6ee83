// OrgTree.h - the tree of an organisation chart (type 31) while it is built and laid out: one node per
// outline item of the chart's range, one manager record per group of siblings (the children of one parent)
// giving the group's layout type and direction, and the layout that places every box so that the areas of
// whole subtrees never overlap.
//
// Nodes are indexed by their place in the node array; 0 in a link field means none (node 0, the root, is
// never a child or a sibling). Coordinates are large coordinates (1/256 point, vertical downwards);
// displacements are given (dx, dy), horizontal first. Angles: 0 down, 90 right, 180 up, -90 left.
//
// Manager types: 1 side by side along a bar centred on the stem; 2 and 3 one column, boxes on opposite
// sides of the line; 4 and 5 two columns of twins (positions 1 .. (n + 1) / 2 on one side), 5 with the
// second side half-way between the first side's members; 6 a stacked list of equally wide boxes. A
// grouping code outside 1 to 6 makes type 1.
//
// One chart is built at a time: the tree lives in the working storage made by AllocateOrgStorage and freed
// by DisposeOrgStorage.
//
// | function                                                        | status | built by |
// |-----------------------------------------------------------------|--------|----------|
// | AllocateOrgStorage, DisposeOrgStorage, BuildTreeFromLevels,     | built  |          |
// | AddOrgChild, AddOrgSibling, AddOrgMgrItem,                      |        |          |
// | ConvertOldGroupingToManager, CountTree, CalcTreeCounts,         |        |          |
// | AdjustTree, RotateThisManager, ReverseTreeList, ExchangeTwins,  |        |          |
// | ExchangeHalfTwins, CleanList, ClearTreeSettings, AdjustType6Rects |      |          |
// | CalcSibAngle, GetOrgItemRect, GetBoundaryRects, GetBoundaryRgn, | built  |          |
// | AddMgrRgn, GetMgrOffsets, GetMgrAddOffset, GetSibOffset,        |        |          |
// | GetMgrRects, GetSibAddOffset, CalcSibSpacing,                   |        |          |
// | CalcMgrType1Spacing, CalcMgrType2Spacing, ShiftedUnionRgn,      |        |          |
// | ReaddRgns, AddChildRgns, AdjustType4Sibs, AdjustType5Sibs,      |        |          |
// | AdjustAllRects, AdjustAllChildRectAndRgn, CalcTreeSpacing       |        |          |
#pragma once

#include "chart/special/OrgRegions.h"

#include <cstdint>
#include <vector>

constexpr uint32_t kOrgNoAutoBoxSize = 0x200;
constexpr uint32_t kOrgRotateBox = 0x400;
constexpr int32_t kOrgSmallestBox = 2560;  // 10 points: no box side is shorter
constexpr int32_t kOrgFarReach = 5120000;  // beyond any chart: the length of barriers and extended stems
constexpr OSErr kOrgOutOfMemory = 4022;

struct OrgNodeRec {
    int16_t index;
    int16_t item;
    int16_t firstChild;
    int16_t nextSibling;
    int16_t prevSibling;
    int16_t level;
    int16_t parent;
    int16_t mgr;
    int16_t firstSibling;
    int16_t position;
    int16_t siblingCount;
    int16_t sequence;
    int16_t formatKey;
    int16_t angle;
    int32_t distance;
    int32_t minDistance;
    int32_t sibOffset;
    int32_t sibAddOffset;
    int32_t sibPosition;
    OrgRgn region;
    LargeRectRec box;
    LargeRectRec connector;
    int16_t boxShape;
    int32_t height;
    int32_t width;
    int32_t vMargin;
    int32_t hMargin;
    LargeRectRec localBox;
    Handle text;
};

struct OrgMgrRec {
    int16_t type;
    int16_t firstNode;
    int32_t distance;
    int32_t minDistance;
    int32_t spacingWork;
    int16_t angle;
    LargeRectRec frame1;
    LargeRectRec frame2;
};

// The choices a tree build reads from the chart's options (the rest of the options record stays with the
// chart build).
struct OrgTreeOptions {
    uint32_t flags = 0x420;
    int32_t spacing = 4608;
    int16_t frame = 1;
    int16_t grouping = 1;
    int16_t structure = 1;
};

struct OrgTree {
    std::vector<OrgNodeRec> nodes;
    std::vector<OrgMgrRec> mgrs;
    int16_t numOfLevels = 0;
    int16_t nodeCnt = 0;
    int16_t mgrCnt = 0;
    bool type6Flag = false;
    int32_t orgMinDist = 0;
    OrgProfile a, b;  // profiles of the sibling spacing, grown to need
    OrgRgn scratch;   // the push-off barrier
};

// The tree being built, or null.
extern OrgTree* gOrgTree;

// Makes the working storage for nodeCount nodes and mgrCount groups (and the region pool); false when
// memory runs out (nothing is left made).
bool AllocateOrgStorage(int16_t nodeCount, int16_t mgrCount);
// Frees every region and, with freeTexts, every node's text, then the storage.
void DisposeOrgStorage(int16_t freeTexts);

// Builds the tree of a range of outline items given by their indent levels (levels[0] the top item) with
// the layout choices of options; spacing sets the margin between boxes. 0, or kOrgOutOfMemory.
// Boxes start 0 x 0 (the layout makes them at least kOrgSmallestBox).
OSErr BuildTreeFromLevels(const std::vector<int16_t>& levels, const OrgTreeOptions& options);

int16_t ConvertOldGroupingToManager(int16_t grouping);
// Counts, in pre-order from start, up to the node target; 1 when it was reached.
int16_t CountTree(int16_t start, int16_t target, int16_t* counter);
void CalcTreeCounts();
void AdjustTree(int16_t node);
bool RotateThisManager(int16_t node);
int16_t ReverseTreeList(int16_t head);
void ExchangeTwins(int16_t head);
void ExchangeHalfTwins(int16_t head);
int16_t CleanList(int16_t head);
void ClearTreeSettings();
void AdjustType6Rects();

// ---- layout ----------------------------------------------------------------------------------------------

int16_t CalcSibAngle(int16_t node);
void GetOrgItemRect(int16_t node);
void GetBoundaryRects(int16_t node, LargeRectRec& connector);
void GetBoundaryRgn(int16_t node);
void AddMgrRgn(int16_t node);
void GetSibOffset(int16_t node, int16_t angle, int32_t length, int32_t* dx, int32_t* dy);
void CalcSibSpacing(int16_t p, int16_t q);
// Lays out the subtree of node and its following siblings; 0, or kOrgOutOfMemory.
OSErr CalcTreeSpacing(int16_t node);
void AdjustAllRects(int16_t root, int32_t dx, int32_t dy);
void AdjustAllChildRectAndRgn(int16_t node, int32_t dx, int32_t dy);
// ClearTreeSettings and the whole layout; then moves the tree so that its area starts at (left, top).
OSErr LayOutOrgTree(int32_t left, int32_t top);
