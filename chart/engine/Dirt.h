// Dirt.h - the data dirt of the chart engine: the sheets and column ranges whose cells changed since the
// charts were last matched against them.
//
// | function / global | status                                         | built by     |
// |-------------------|------------------------------------------------|--------------|
// | DirtControl       | built                                          |              |
// | InitDirt          | built                                          |              |
// | DoDirtyWork       | least slice: marks nothing, answers 0          | chart engine (dirty parts) |
#pragma once

#include "core/FillHandle.h"

#pragma pack(push, 2)
// One data-dirt entry: a sheet and the columns of it that changed.
struct DirtRec {
    int16_t sheetId;
    int16_t firstColumn;   // 0 to 255
    int16_t lastColumn;
};
static_assert(sizeof(DirtRec) == 6);
#pragma pack(pop)

// The pending data-dirt entries (DirtRec), grown in blocks of 60 bytes.
extern FillHandleRec DirtControl;

// Sets DirtControl up and empties it: 0, or 2000 when there is no memory. Called once at start-up by the
// calculation core (GutsInit).
OSErr InitDirt();

// Called by every format-list write before the record is stored: records what the write changes in the
// chart's dirty record (part 131). oldRecord is null when the record is being created. 0 or the list error.
OSErr DoDirtyWork(const void* newRecord, int16_t partId, const void* oldRecord);
