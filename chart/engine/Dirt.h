// Dirt.h - the chart engine's two kinds of rebuild bookkeeping.
//
// Data dirt: the sheets and column ranges whose cells changed since the charts were last matched against
// them. Editing records them (NewDirt); the list is matched against every chart's gathered ranges and the
// charts that read a changed column get the dirty bit of their gather header, so they re-read their data.
//
// Dirty parts: every write of a part record through the format list marks that part in the chart's dirty
// record (part 131, DirtyRec); a build reads the record into theDirty, rebuilds the parts whose bits are set
// and copies the previous build's elements of the others (CopyList).
//
// | function / global                                   | status | built by |
// |-----------------------------------------------------|--------|----------|
// | DirtControl, InitDirt, NewDirt, DirtRedundant        | built  |          |
// | ChartDirt, ChartColumnCheck, DirtUpdate, ClearDirtItem | built |         |
// | GatherSheetCheck, GatherDirt                         | built  |          |
// | theDirty, AddDirtyItem, DoDirtyWork, SetDirtyItem    | built  |          |
// | GetDirt, FilthifyFormat, SetDirtyFlags               | built  |          |
// | IsAxesPerverted, SetTheDirty, CleanDirtyItem, CopyList | built |         |
//
// The gather entries read here are the document's (chart/objects: GetGatherList, GatherHeaderRec and
// GatherRangeRec): item 1 the header, whose state bit 0x1 marks the chart's data dirty and whose flag 0x10 a
// gather of the whole sheet; every other item a range list. Counts from documents are bounded by the item
// size, and a gather list is walked only when it passes ListSanity.
#pragma once

#include "chart/engine/ChartRecords.h"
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
// Records that columns first to last of a sheet changed, merged into an entry of the same sheet whose range
// overlaps or touches it (DirtRedundant). 0, or 2000 when the list cannot grow (or was never set up).
OSErr NewDirt(int16_t sheetId, int16_t firstColumn, int16_t lastColumn);
// 1 when an entry of entry's sheet overlaps or touches entry's columns (last + 1 >= new first and new last
// >= first - 1): that entry is widened to the union of both. Else 0 and nothing changes.
int16_t DirtRedundant(const DirtRec* entry);
// Matches the pending dirt against every chart's gather entry in ascending key order. With apply set: a
// matching chart (whose header is not dirty already) gets the header's dirty bit and its whole format list
// marked dirty (FilthifyFormat); the result is 0. With apply 0: the key of the first matching item (1 for a
// whole-sheet gather) of the first matching chart, nothing marked; 0 when nothing matches. 0 without a
// gather list.
int16_t ChartDirt(int16_t apply);
// Whether any chart reads columns first to last of a sheet: applies and empties the pending dirt, then
// tests the range alone (ChartDirt (0)) and empties the list again. Non-zero when used.
int16_t ChartColumnCheck(int16_t sheetId, int16_t firstColumn, int16_t lastColumn);
// Applies all pending dirt (ChartDirt (1)) and empties the list. 1.
int16_t DirtUpdate(int16_t ignored);
// Removes the first entry of a sheet, the later entries moving down. 1 when one was removed, else 0.
int16_t ClearDirtItem(int16_t sheetId);
// 1 when any entry of dirt names the sheet of the gather header (size bytes at header), else 0.
int16_t GatherSheetCheck(const void* header, int32_t size, const FillHandleRec* dirt);
// 1 when a range of the range list (size bytes at rangeList) lies on the sheet of a dirt entry and spans a
// column of it (range last >= entry first and range first <= entry last), else 0. The list's count is
// bounded by its size.
int16_t GatherDirt(const void* rangeList, int32_t size, const FillHandleRec* dirt);

// ---- Dirty parts ----

// The dirty record of the chart being built (part 131 as SetTheDirty read it).
extern DirtyRec theDirty;

// Gives the current format list a dirty record when it has none (zeroed, rebuild-all set); an existing
// record is rewritten unchanged. 0, the read error, or 4022 when the record cannot be stored.
OSErr AddDirtyItem();
// Called by every format-list write before the record is stored: marks in the current list's dirty record
// what the write changes (the part's bit; the changed general, axis and 3-D flag bits; the whole chart for
// a new general record or chart type). partId is taken as its absolute value; oldRecord null means the
// record is being created. 0, or the list error when the list has no dirty record.
OSErr DoDirtyWork(const void* newRecord, int16_t partId, const void* oldRecord);
// Sets the bit of the part id (its absolute value) in a dirty record; ids past the bit set are ignored.
void SetDirtyItem(DirtyRec* record, int16_t partId);
// 1 when the bit of the part id (its absolute value) is set in theDirty, else 0.
int16_t GetDirt(int16_t partId);
// Marks a whole chart dirty: rebuild-all in the dirty record of formatList (added when missing). The
// current format list is the same before and after. 0 or the error of AddDirtyItem.
OSErr FilthifyFormat(Handle formatList);
// Replaces the rebuild-all word of a chart's dirty record with value. 0, or the list error when the chart
// or its dirty record is missing (nothing is then written).
OSErr SetDirtyFlags(int16_t chartId, uint32_t value);
// 1 when the two axis records differ in a field that moves the axis or its ticks (ends, steps, scale,
// breaks, offset ...); reals that are not numbers count as different. Graphics and flags are not compared.
// The dirty record is not used.
int16_t IsAxesPerverted(const DirtyRec* dirty, const AxisRec* oldAxis, const AxisRec* newAxis);
// At the start of a build: reads part 131 into theDirty, sets rebuild-all when this is no rebuild (flag 0)
// or the chart's data changed, readies the previous elements for copying and writes theDirty back. 0.
OSErr SetTheDirty(int16_t rebuild);
// At the end of a successful build: zeroes the current chart's stored dirty record. 0 or the list error.
OSErr CleanDirtyItem();
// Copies every element of TheOldChart's display list whose part id (sign included) is in the
// zero-terminated list into theEHH, in display order. 0.
OSErr CopyList(const int16_t* partIds);
