// PolyList.h - the poly list of a chart's parts table and the polygon builder.
//
// Poly list item (stored; offsets within the item, numbers in the table's byte order):
//   single form (types 24, 25, 26):  0 uint16 point count n, 2 n LargePointRec (v, h)
//   multi form (type 35):            0 int32 byte size (header included), 4 int32 polygon count,
//                                    8 the polygons, each in the single form, each clockwise
// Items follow each other without gaps; an element keeps its item's byte offset, which stays valid while
// the list grows. Only one list is under construction at a time (the globals below).
//
// The polygon builder makes QuickDraw polygons (int16 byte size, bounding box, then v/h points) in one
// shared buffer of at most 8,189 points.
#pragma once

#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"

extern FillHandleRec controlBlock;
extern Handle currentList;
extern int32_t startItemOffset;
extern FillHandleRec PolyBlock;
extern Rect polyBound;
extern int32_t polyCount;

constexpr int32_t kPolyListBlocking = 2048;
constexpr int32_t kPolyBlockBlocking = 256;
constexpr int32_t kMaxPolyCount = 8192;      // polyCount limit: the builder's 3 + 8,189 points
constexpr int32_t kPolyClampLimit = 8192000;  // +-32,000 points

Handle StartPolyList();
int32_t OpenPolyListItem();
int32_t AddPolyListItem(int32_t v, int32_t h);
int32_t ClosePolyListItem();
int32_t StartMultiPoly();
int32_t AddOnePoly(void* polygon, int32_t itemOffset);
int32_t CopyPolyListItem(int16_t elementType, Handle sourceList, int32_t sourceOffset);
Handle EndPolyList();
int16_t MakePolyClockwise(void* polygon);
void CSetPolyBounds(ElementTableHandle table, int16_t index);
void ClampAPoint(LargePointRec* point);

// Size in bytes of the item at offset of a list (by element type); -1 for a type without items or an
// item that does not fit the list.
int32_t PolyListItemSize(int16_t elementType, Handle list, int32_t offset);

void InitPolyBuilder();   // start-up: InitFillHandle (PolyBlock, 256)
int16_t OpenAPoly();
int16_t PolyPoint(Point point);
Handle CloseAPoly();
void TossPoly();
