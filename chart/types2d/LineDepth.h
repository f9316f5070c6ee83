// LineDepth.h - the depth bands of line and step charts drawn with depth: each series' place in the depth
// offset (read by the line builder, the data-point symbols and the curve and error-bar depth step), the list
// of front elements that get depth pieces, and the pieces themselves.
//
// | function / record                          | status                                              | built by |
// |--------------------------------------------|-----------------------------------------------------|----------|
// | SeriesDepthRec, GetDepthOnSeries,          | built                                               |          |
// | FillDepthHandle, GetCorrectSeries,         |                                                     |          |
// | FindDepth, DeleteDepthHandle               |                                                     |          |
// | MakeIndexHandle, FillIndexHandle,          | built: the front-element list (16-bit element       |          |
// | EndIndexHandle, DestroyIndexHandle,        | indexes in a fill handle of blocking 64)            |          |
// | DeleteIndexHandle                          |                                                     |          |
// | BuildDepthPieces and its edge verdicts,    | built                                               |          |
// | splits and piece elements                  |                                                     |          |
//
// A depth piece is the four-cornered face between one edge of a front element's outline and its copy at the
// back of the series' depth band: a kDrawingTypeCPoly element (CPolyClass, kElemFlagClosed,
// kElemFlagPolyList) over front start, front end, back end, back start, tagged (-part, series, 0) with the
// attributes of that part's area record for the series (25 end pieces, 27 top and upper base pieces, 26
// bottom and lower base pieces), linked into the display list directly before its front element. Only the
// faces that can be seen from the depth direction are made. An edge crossing the base line is cut there and
// each half judged on its own.
//
// Large coordinates throughout (1/256 point, v growing downwards); "value coordinate" is v when not
// switched, h when switched.
#pragma once

#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>
#include <vector>

struct AxisRec;
struct FilledLineRec;

// One series' depth offsets, large coordinates (32 bytes). Front nearer the plot, back farther along the
// chart's depth offset.
struct SeriesDepthRec {
    double frontH;
    double backH;
    double frontV;
    double backV;
};
static_assert(sizeof(SeriesDepthRec) == 32);

// The verdict for one edge: which pieces it gets (non-zero: yes), and its slope class.
struct DepthConditionRec {
    int16_t noPiece;
    int16_t top;
    int16_t bottom;
    int16_t end;
    int16_t split;
    int16_t upperBase;
    int16_t lowerBase;
    int16_t slope;              // 1 along the value direction, 2 edge steeper, 3 depth steeper, 4 parallel
};

// The facts about one edge.
struct DepthEdgeInfoRec {
    int16_t firstEdge;
    int16_t lastEdge;
    int16_t above;
    int16_t below;
    int16_t crossing;
    int16_t onBase;
    int16_t rising;
    int16_t falling;
    int16_t flat;
};

// One piece; its polygon is front start, front end, back end, back start.
struct DepthQuadRec {
    LargePointRec frontStart;
    LargePointRec frontEnd;
    LargePointRec backStart;
    LargePointRec backEnd;
};
static_assert(sizeof(DepthQuadRec) == 32);

// Edge directions (from the front start to the front end).
enum : int16_t {
    kEdgeDirRightUp = 0, kEdgeDirUp = 8, kEdgeDirLeftUp = 16, kEdgeDirLeft = 24,
    kEdgeDirLeftDown = 32, kEdgeDirDown = 40, kEdgeDirRightDown = 48, kEdgeDirRight = 56,
};

// ---- Series depth bands ----------------------------------------------------------------------------------
// Copies the series' depth record into *depth: zeros when there is no table or the series is not in it.
void GetDepthOnSeries(int16_t series, SeriesDepthRec* depth);
// Computes every series' depth band of the current pass from the record's depth offset and bar placement
// into a new table (an older one is released): 0, or 4022 when the table cannot be made.
OSErr FillDepthHandle(FilledLineRec* record);
// The series drawn at place |index| of the loop from GetFirstSeries to GetLastSeries: theNumSeries - index + 1
// when the series axis is reversed, else index. The loop runs from the back band to the front one.
int16_t GetCorrectSeries(const AxisRec* seriesAxis, int16_t index);
// Places loop index record->series in the depth offset as a bar in a category slot, into record->band
// (front and back horizontally, then vertically): 0.
OSErr FindDepth(FilledLineRec* record);
// Releases the depth bands (none: nothing).
void DeleteDepthHandle();

// ---- Front-element list ----------------------------------------------------------------------------------
// The current front-element list (a fill handle of 16-bit element indexes); null when none.
extern Handle indexHandle;
// Starts a new list in *fill and makes it current: its handle, null when memory runs out.
Handle MakeIndexHandle(FillHandleRec* fill);
// Appends one element index: 0 or the fill error.
OSErr FillIndexHandle(FillHandleRec* fill, int16_t element);
// Trims the list to its contents: its handle.
Handle EndIndexHandle(FillHandleRec* fill);
// Disposes the fill record's handle when a current list exists, and forgets it.
void DestroyIndexHandle(FillHandleRec* fill);
// Disposes the current list and clears indexHandle.
void DeleteIndexHandle();

// ---- Depth pieces ----------------------------------------------------------------------------------------
// Gives the front elements of the current list their depth pieces and disposes the list (on every path):
// 0, a positive format-list status, or 4022 (no element or poly-list point).
OSErr BuildDepthPieces();

// Sets record->edgeOrder: 1 walks a polygon from its first vertex, 0 from its last.
void GetCorrectDrawingOrder(FilledLineRec* record, int16_t switched);
// The next edge number: one on with the fill bit, two on without (a polyline of point pairs).
int32_t GetIncrement(int32_t edge, const FilledLineRec* record);
// The depth direction of the series (from the signs of its back offsets): 0 right and up, 1 up, 2 left and
// up, 3 left, 4 left and down, 5 down, 6 right and down, 7 right or none. The signs are -1, 0 or 1.
void GetHV(int16_t series, int16_t* horizontal, int16_t* vertical, int16_t* direction);
// The edge direction (kEdgeDir...) and the slope class into verdict->slope.
void FindPointHV(const FilledLineRec* record, LargePointRec start, LargePointRec end, DepthConditionRec* verdict,
                 int16_t* edgeDirection, int16_t switched);
// Judges edge |edge| (start to end) of the polygon: verdict out. |base| is the value coordinate of the base
// line for this polygon (the first vertex's with the fill bit).
void FindCondition(const FilledLineRec* record, int32_t edge, LargePointRec start, LargePointRec end,
                   const std::vector<LargePointRec>& polygon, int16_t series, DepthConditionRec* verdict);
void InitConditionParam(DepthConditionRec* verdict);
void InitSegInfoParam(DepthEdgeInfoRec* facts);
// The value coordinate of the base line that edges of the polygon are judged against.
int32_t DepthBaseLine(const FilledLineRec* record, const std::vector<LargePointRec>& polygon, int16_t series,
                      int16_t switched);
void GetAboveBelow(int16_t switched, LargePointRec start, LargePointRec end, int32_t base, DepthEdgeInfoRec* facts);
void GetIncDec(int16_t switched, LargePointRec start, LargePointRec end, DepthEdgeInfoRec* facts);
// True when the edge was an end of the run (then nothing else is judged); may set an end piece.
bool CheckStartEndSides(const DepthEdgeInfoRec* facts, int16_t direction, DepthConditionRec* verdict,
                        int16_t switched, const FilledLineRec* record);
int16_t CheckOnAxisPieces(const DepthEdgeInfoRec* facts, int16_t direction, DepthConditionRec* verdict,
                          int16_t switched);
int16_t DepthSteeperThanEdge(const DepthEdgeInfoRec* facts, int16_t direction, int16_t edgeDirection,
                             DepthConditionRec* verdict, int16_t switched);
int16_t EdgeSteeperThanDepth(const DepthEdgeInfoRec* facts, int16_t direction, int16_t edgeDirection,
                             DepthConditionRec* verdict, int16_t switched);
void EdgeIsVertical(const DepthEdgeInfoRec* facts, int16_t direction, DepthConditionRec* verdict, int32_t edge,
                    const std::vector<LargePointRec>& polygon, int16_t edgeOrder, LargePointRec end, int16_t switched);
// Cuts the edge where it crosses the base line (value coordinate |base|): the first half from the start to
// the crossing, the second from the crossing to the end.
void GetSplitPoints(int32_t base, LargePointRec start, LargePointRec end, LargePointRec first[2],
                    LargePointRec second[2], int16_t switched);
// *out = b0 + (a - a0) / (a1 - a0) x (b1 - b0).
void FindIntercept(double a0, double a1, double b0, double b1, double a, double* out);
// The pieces the verdict asks for, each its own element before |front|: 0 or a status.
OSErr BuildDifferentPieces(const FilledLineRec* record, int16_t series, LargePointRec start, LargePointRec end,
                           int16_t front, const DepthConditionRec* verdict, int32_t base, double extentH,
                           double extentV, int16_t switched);
// The edge's piece: its ends, and its ends moved by the depth extents (truncated to whole units).
void GetSideTopBottomPoints(LargePointRec start, LargePointRec end, DepthQuadRec* quad, double extentH,
                            double extentV);
// The strip of the base line under the edge: its ends moved along the value direction onto the base line.
void GetOnAxisPoints(int32_t base, LargePointRec start, LargePointRec end, DepthQuadRec* quad, double extentH,
                     double extentV, int16_t switched);
// A closed poly-list item of the quad's four corners: 0 or 4022; its offset in *item.
OSErr MakePolyList(const DepthQuadRec* quad, int32_t* item);
// A closed CPoly element over the item, linked directly before |front|: 0 or 4022.
OSErr BuildDepthElement(const GraphicElement& graphic, int32_t item, int16_t front, int16_t* element);
