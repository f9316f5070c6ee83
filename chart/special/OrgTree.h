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
// | ReadTreeLevelInfo, RetrieveTreeLevelInfo, GetTreeLevelRectInfo, | built  |          |
// | GetTreeLevelMgrInfo, TreeLevelRecordForKey, CalcDragType,       |        |          |
// | MakeTreeLevelInfo, SaveTreeLevelInfo                            |        |          |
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

// The layout of one node kept from one build to the next (40 bytes; the records of a chart are part -249,
// series 1, category 0, record n - 1 for the node whose sequence is n). sequence and key map the other way:
// record k - 1's sequence is the sequence of the node with formatKey k, and that node's record gives k
// back in key.
#pragma pack(push, 2)
struct TreeLevelInfoRec {
    int16_t level;         // 1-based level of the item below the top item
    int16_t boxShape;
    int16_t dragType;      // 0, 1 or 2
    int16_t prevSequence;  // prevSibling + 1
    int16_t angle;
    int32_t distance;
    int32_t dragReference;
    int16_t mgrType;
    int16_t mgrAngle;      // plus 90 for types above 1
    int32_t mgrDistance;
    int16_t sequence;
    int16_t key;
    uint8_t reserved[10];
};
#pragma pack(pop)
static_assert(sizeof(TreeLevelInfoRec) == 40);

constexpr int16_t kPartTreeLevelInfoSeries = 1;

struct OrgTree {
    std::vector<OrgNodeRec> nodes;
    std::vector<OrgMgrRec> mgrs;
    int16_t numOfLevels = 0;
    int16_t numOfNodes = 0;
    int16_t nodeCnt = 0;
    int16_t mgrCnt = 0;
    bool type6Flag = false;
    int32_t orgMinDist = 0;
    OrgProfile a, b;  // profiles of the sibling spacing, grown to need
    OrgRgn scratch;   // the push-off barrier
    std::vector<TreeLevelInfoRec> levelInfo;  // the stored layout the build reads, or none
    std::vector<int16_t> lastChild;           // while the tree is made: each node's last child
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
// levelInfo, when given, is the chart's stored level information (RetrieveTreeLevelInfo).
OSErr BuildTreeFromLevels(const std::vector<int16_t>& levels, const OrgTreeOptions& options,
                          const std::vector<TreeLevelInfoRec>& levelInfo = {});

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
// Clears what a layout computes, after holding every node's and group's stored lengths within the range the
// layout's sums stay inside.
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

// ---- level information -----------------------------------------------------------------------------------

// The level records held by bytes of a stored part, by their size: 40-byte records, or older records of
// 26 bytes (packed) or 28 (their fields aligned to 4) widened with identity maps; where the size fits more
// than one form, the one giving expectedCount records wins, else the widest. Counts are bounded to 32,767
// records; maps that do not name every record once, both ways, are replaced by the identity. Empty when
// the bytes hold no whole record.
std::vector<TreeLevelInfoRec> ReadTreeLevelInfo(const uint8_t* bytes, size_t size, int32_t expectedCount);
// The level records of the chart whose format list is current: part -249 (series 1), else the older part
// 249; empty when the chart has neither.
std::vector<TreeLevelInfoRec> RetrieveTreeLevelInfo(int32_t expectedCount);

// The box shape (1 to 4) and the manager type (1 to 6) of a node being added at level (0 the root), from
// the level information of the build; the options' frame and grouping when it holds nothing for the level.
int16_t GetTreeLevelRectInfo(int16_t node, int16_t level, const OrgTreeOptions& options);
int16_t GetTreeLevelMgrInfo(int16_t node, int16_t level, const OrgTreeOptions& options);
// The level record of the node with formatKey key, or null.
const TreeLevelInfoRec* TreeLevelRecordForKey(int16_t key);
// The drag type of a node (0, 1 or 2, by its group's type and its place in the list) and, in reference,
// the sibOffset a drag of it moves: its own or its previous sibling's (0 for type 0).
int16_t CalcDragType(int16_t node, int32_t* reference);
// The level information of the laid-out tree, one record per node in sequence order; levels are the
// outline levels the tree was built from (the records keep the items' own levels below the top item).
std::vector<TreeLevelInfoRec> MakeTreeLevelInfo(const std::vector<int16_t>& levels);
// Stores records as the current chart's part -249 (series 1): 0, the list error, or kOrgOutOfMemory.
OSErr SaveTreeLevelInfo(const std::vector<TreeLevelInfoRec>& records);
