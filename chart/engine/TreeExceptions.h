// TreeExceptions.h - per-node exceptions of tree charts (organisation charts, bullet charts): the
// per-point exception of a node, kept by the node's path from the root in a small tree inside the chart's
// format list, found, made, applied, changed and cleared.
//
// Where a tree lies: under minus the absolute part id (the key of the part's per-series records), in its
// sub-list keyed -1, two items:
//   item 1, the node array: XTreeNodeRec slots. Node 0 is the root, whose nextSibling field holds the
//     number of node slots instead; a free slot has nextSibling -1.
//   item 2, the entry array: 46-byte XFormatRec slots. Entry 0 is a header whose mask is 0xFFFFFFFF and
//     whose offsetFlags hold the number of entry slots; a free entry has offsetFlags 0xFFFFFFFF.
// Both arrays grow by five slots; nodes and entries are never given back.
//
// The level list (part 215) holds one int16 level per node in depth-first order, the root's children at
// level 1; node n (from 1) is the n-th of that order. A path is at most kTreePathMax int16 child numbers
// (1-based positions among siblings), ended by 0.
//
// The arrays come from documents: slot counts are bounded by the items' sizes, every node and entry index
// by its array, and every path walk by the node count, so a damaged tree (a cycle, an index past its
// array) reads as "no exception" and is never walked without end.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"

#include <cstdint>

#pragma pack(push, 2)
// One node of an exception tree.
struct XTreeNodeRec {
    int16_t nextSibling;   // 0 none; -1 a free slot; on node 0 the number of node slots
    int16_t firstChild;    // 0 none
    int16_t entry;         // index into the entry array; 0 none
};
static_assert(sizeof(XTreeNodeRec) == 6);
#pragma pack(pop)

constexpr int16_t kTreePathMax = 256;      // entries of a path: at most 255 levels and the ending 0
constexpr int16_t kTreeNoNode = -1;        // path[0] of a node that has no place in the tree
constexpr int16_t kTreeGrowth = 5;         // slots added when an array is full

// 1 when the part (sign ignored) keeps its per-point exceptions in a tree in charts of this type:
// type 37 parts 11 and 142; type 31 parts 145, 225-228, 240, 247, 248, 250, 251.
int16_t IsTreeID(int16_t partId, int16_t chartType);

// The path of node n of the current chart. 0; or 2999 when the chart has no level list (the path is then
// empty: the root). A node that has no place in the tree (n below 0 or past the level list, or deeper
// than 255 levels) gets path[0] = kTreeNoNode: nothing is found or made for it. The first argument is
// not used.
OSErr GetTreeXPath(int16_t ignored, int16_t n, int16_t path[kTreePathMax]);

// Byte offset from the start of theFormatList of the exception entry of the node at path; 0 when a step
// of the path, the node's entry or the tree is missing or damaged. An empty path is the root.
int32_t GetTreeXOffset(int16_t partId, const int16_t* path);
// The same, making every missing list level, node and the entry when create is non-zero; 0 when absent
// and not made, or when an allocation fails (nodes linked before the failure stay).
int32_t NewTreeXEntry(int16_t partId, const int16_t* path, int16_t create);
// The index of a node (entry) slot of the tree whose sub-list lies at byte subList of theFormatList: a
// free one, or the first of five new ones; 0 when the array cannot grow.
int16_t NewXTreeNodeIndex(int32_t subList);
int16_t NewXTreeEntryIndex(int32_t subList);

// The change mask of node n's exception: 1 with *mask set when there is one, else 0. series is not used.
int16_t GetTreeXFlags(uint32_t* mask, int16_t partId, int16_t series, int16_t n);
// Applies the exception of node n (the request's category) to a format read: the entry's attributes
// selected by its mask, then its label offset (SetOtherXInfo) when the mask has 0x80000000. 0.
OSErr GetTreeXFormat(FormatRequestRec* request);
// Records (addFlag set) or withdraws the attributes selected by mask as the exception of the element's
// node (its category), or adds a label offset (offset, vertical then horizontal; part 33 keeps only the
// last horizontal one). 0; 2000 when the entry cannot be made. Withdrawing from a node without an
// exception, or from a node with no place in the tree, does nothing and answers 0.
OSErr SetTreeXFormat(const ElementRec* element, uint32_t mask, const LargePointRec* offset, int16_t addFlag);
// Looks up the tree's arrays and changes nothing (entries stay allocated). 0.
OSErr CleanupXTree(int16_t partId);
// Runs FixAnExceptionFont (symbol flag 0) on every used entry (1 to count-1, not free) of the part's tree
// (under minus the absolute part id). 0.
OSErr TreeIDFontFixup(Handle list, int16_t partId, Handle fontMap);
// Clears the label offsets of every node at this level (an organisation chart's series are its levels).
// 0, or 2999 when list has no level list.
OSErr ZeroSeriesTreeXOffsets(Handle list, int16_t partId, int16_t level);
