// LineDepth.h - the depth bands of line and step charts drawn with depth: each series' place in the depth
// offset (read by the line builder, the data-point symbols and the curve and error-bar depth step), the list
// of front elements that get depth pieces, and the pieces themselves.
//
// | function / record                          | status                                              | built by                            |
// |--------------------------------------------|-----------------------------------------------------|-------------------------------------|
// | SeriesDepthRec                             | built                                               |                                     |
// | GetDepthOnSeries                           | stand-in: every offset 0 (no depth table)           | two-dimensional charts (line depth) |
// | FillDepthHandle                            | stand-in: makes no depth table, answers 0           | two-dimensional charts (line depth) |
// | DeleteDepthHandle                          | stand-in: there is no table to release              | two-dimensional charts (line depth) |
// | MakeIndexHandle, FillIndexHandle,          | built: the front-element list (16-bit element       |                                     |
// | EndIndexHandle, DestroyIndexHandle,        | indexes in a fill handle of blocking 64)            |                                     |
// | DeleteIndexHandle                          |                                                     |                                     |
// | BuildDepthPieces                           | stand-in: builds no piece, disposes the list, 0     | two-dimensional charts (line depth) |
#pragma once

#include "core/FillHandle.h"
#include "toolbox/Types.h"

#include <cstdint>

struct FilledLineRec;

// One series' depth offsets, large coordinates (32 bytes).
struct SeriesDepthRec {
    double frontH;              // horizontal offset of the series' front
    double backH;
    double frontV;              // vertical offset of its front
    double backV;
};
static_assert(sizeof(SeriesDepthRec) == 32);

// Copies the series' depth record into *depth.
void GetDepthOnSeries(int16_t series, SeriesDepthRec* depth);
// Computes every series' depth band of the current pass from the record's depth offset and bar placement:
// 0, or 4022 when the table cannot be made.
OSErr FillDepthHandle(FilledLineRec* record);
// Releases the depth bands (none: nothing).
void DeleteDepthHandle();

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

// Gives the front elements of the current list their depth pieces and disposes the list: a status.
OSErr BuildDepthPieces();
