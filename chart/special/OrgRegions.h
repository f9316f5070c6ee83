// OrgRegions.h - the regions of the organisation-chart layout: areas in large coordinates kept in scan-line
// form, their union by a sweep, their four outline profiles (faces), the distance that keeps two profiles
// apart, and the large-rectangle and quarter-turn operations the layout moves boxes with.
//
// A region (OrgRgn) is a handle to int32 words: word 0 the block's size in bytes, words 1-4 the bounding box
// (top, left, bottom, right), then - only when the size exceeds 20 - the scan lines and an end mark. A scan
// line is a vertical coordinate followed by the horizontal coordinates where coverage flips there, in
// increasing order, ended by kOrgRgnEnd. Between two scan lines a horizontal line is covered over [x0, x1),
// [x2, x3), ... of the points flipped an odd number of times so far. A 20-byte region is the rectangle of
// its bounding box; a result that would be one rectangle in scan-line form (56 bytes) is stored as 20.
//
// The union and the faces sweep the scan lines with their state in sorted vectors (a subtree's region
// may hold thousands of points a line). The working lists of the list operations come from a pool of
// RgnItemRec slots owned by the layout's working storage (AllocateOrgRgnStorage .. DisposeOrgRgnStorage);
// a slot given back goes on a deletion stack and is handed out again first. The pool starts at max(8 x nodes, 10) slots and grows by whole chunks when a region
// needs more (a fixed pool that ran out dropped flip points, and the coarser regions let boxes overlap);
// only when memory itself runs out does NextFree answer null and the lists stay as they are.
//
// A profile (OrgProfile) is a list of (extent, end) entries: the first (0, start) says where the profile
// begins; each later entry says that from the previous end up to its own end the region reaches extent; an
// entry (0, 0) ends it. Face 1 is the right edge along the vertical, face 2 the top edge along the
// horizontal, face 3 the left edge along the vertical, face 4 the bottom edge along the horizontal.
// Profiles grow to what the region needs (a region of many separate pieces has many bands).
//
// | function                                                      | status | built by |
// |---------------------------------------------------------------|--------|----------|
// | AllocateOrgRgnStorage, DisposeOrgRgnStorage, ClearOrgRgnLists | built  |          |
// | NextFree, NewList, AddRgnItem, DeleteRgnItem, DeleteList,     | built  |          |
// | FindLastItem, FindLastValuePair, FindItem, CountItems,        |        |          |
// | SpansSpace, AddSegments, AddNewSegments, UnionList2, XorList  |        |          |
// | NewOrgRgn, DisposeOrgRgn, RectOrgRgn, OffsetOrgRgn,           | built  |          |
// | ExpandRectRgn, UnionOrgRgn, MakeOrgRgn, CopyOrgRgn            |        |          |
// | CalcRgnFace1 .. CalcRgnFace4, CalcSibDistance                 | built  |          |
// | SetLargeRect, OffsetLargeRect, InsetLargeRect, NormalizeRect, | built  |          |
// | RotateRect90, RotateVec                                       |        |          |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <vector>

using OrgRgn = THandle<int32_t>;

constexpr int32_t kOrgRgnEnd = 0x7FFFFFFF;
constexpr int32_t kOrgRectRgnSize = 20;

// One slot of the list pool: a point (length 0) or a segment [start, start + length), with a tag carried
// along (for segments, the vertical coordinate at which the segment was first covered).
struct RgnItemRec {
    int32_t start;
    int32_t length;
    int32_t tag;
    RgnItemRec* next;
};
using RgnList = RgnItemRec*;

struct OrgProfileEntry {
    int32_t extent;
    int32_t end;
    friend bool operator==(const OrgProfileEntry&, const OrgProfileEntry&) = default;
};
using OrgProfile = std::vector<OrgProfileEntry>;

// ---- working storage -------------------------------------------------------------------------------------

// Makes the list pool for a tree of nodeCount nodes and the union's output buffer; 0, or memFullErr.
// Storage made before is released first.
OSErr AllocateOrgRgnStorage(int32_t nodeCount);
void DisposeOrgRgnStorage();
// Empties the pool and the deletion stack (before each layout).
void ClearOrgRgnLists();
// Slots handed out and not given back (what a test checks to see that every working list went back).
int32_t OrgRgnSlotsInUse();

// ---- lists -----------------------------------------------------------------------------------------------

RgnItemRec* NextFree();
RgnList NewList(int32_t start, int32_t length, int32_t tag);
// Inserts before the first item whose start is at least start; unchanged when no slot is left.
RgnList AddRgnItem(RgnList list, int32_t start, int32_t length, int32_t tag);
// Unlinks the first item whose start is value; found 1 when one was removed.
RgnList DeleteRgnItem(RgnList list, int32_t value, uint8_t* found);
RgnList DeleteList(RgnList list);
int32_t FindLastItem(RgnList list);
int32_t FindLastValuePair(RgnList list);
bool FindItem(RgnList list, int32_t value);
int16_t CountItems(RgnList list);
// True when the segments run from from to to without a gap.
bool SpansSpace(RgnList segments, int32_t from, int32_t to);
// Adds each interval of the point list (pairs) with AddNewSegments.
RgnList AddSegments(RgnList segments, RgnList points, int32_t tag);
// Adds, tagged, only the parts of [start, start + length) that no segment covers yet.
RgnList AddNewSegments(RgnList segments, int32_t start, int32_t length, int32_t tag);
// The union of two interval sets (point lists read as pairs), as a new point list; touching intervals merge.
RgnList UnionList2(RgnList a, RgnList b);
// Appends to out the scan line v with the points in exactly one of q and r (nothing when there are none).
void XorList(std::vector<int32_t>& out, int32_t v, RgnList q, RgnList r);

// ---- regions ---------------------------------------------------------------------------------------------

OrgRgn NewOrgRgn();
void DisposeOrgRgn(OrgRgn rgn);
void RectOrgRgn(OrgRgn rgn, const LargeRectRec& rect);
void OffsetOrgRgn(OrgRgn rgn, int32_t dx, int32_t dy);
// The rectangle of a 20-byte region in scan-line form: top, left, right, end, bottom, left, right, end, end.
void ExpandRectRgn(OrgRgn rgn, int32_t words[9]);
// out = a u b; out may be a or b. Leaves out unchanged when memory runs out.
void UnionOrgRgn(OrgRgn a, OrgRgn b, OrgRgn out);
// rect1 grown by inflate1 on every side united with rect2 grown by inflate2, as a new region (null when
// memory runs out).
OrgRgn MakeOrgRgn(const LargeRectRec& rect1, int32_t inflate1, const LargeRectRec& rect2, int32_t inflate2);
// A new region with the same words (null when memory runs out).
OrgRgn CopyOrgRgn(OrgRgn rgn);
// The bounding box of a region.
LargeRectRec OrgRgnBox(OrgRgn rgn);

void CalcRgnFace1(OrgRgn rgn, OrgProfile& profile);
void CalcRgnFace2(OrgRgn rgn, OrgProfile& profile);
void CalcRgnFace3(OrgRgn rgn, OrgProfile& profile);
void CalcRgnFace4(OrgRgn rgn, OrgProfile& profile);
// How far q must move in the direction of increasing extent to clear p: the largest amount by which p's
// extent exceeds q's over the positions both cover, never below 0.
int32_t CalcSibDistance(const OrgProfile& p, const OrgProfile& q);

// ---- large rectangles and quarter turns ------------------------------------------------------------------

void SetLargeRect(LargeRectRec& rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
void OffsetLargeRect(LargeRectRec& rect, int32_t dx, int32_t dy);
void InsetLargeRect(LargeRectRec& rect, int32_t dx, int32_t dy);
void NormalizeRect(LargeRectRec& rect);
// A quarter turn about the origin when angle / 90 is odd; otherwise unchanged.
void RotateRect90(LargeRectRec& rect, int16_t angle);
// Turns the displacement by a multiple of 90 degrees (0: unchanged, 90: (dy, -dx), -90: (-dy, dx),
// 180: (-dx, -dy)); any other angle gives (0, 0).
void RotateVec(int32_t* dx, int32_t* dy, int16_t angle);
