// FormatList.h - the chart format list: one sparse list per chart holding a record per chart part, the
// fixed record size of each part id, the three-level lookup every reader and writer goes through
// (GetFormat, SetFormat, DoFormat), handle access to variable-sized parts, the write-back of an edited
// element's attributes (ModFormat) and the part-id classes.
//
// Layout of a format list (a BS list, NewListHandle(1)):
//   level 1: keyed by part id. A positive id keys one record (1 the general record, 55 the 3-D options ...);
//            a negated id (65534 for -2) keys a BS sub-list.
//   level 2: in the sub-list of -p, one record per series (per axis number for axis parts, per chart type
//            for the scripts -319, per pictogram for -147, per axis for the tick lists -262).
//   level 3: a level-2 item keyed by a negative series is itself a BS sub-list keyed by category.
// Callers address (p > 0, 0, 0), (-p, s, 0), (-p, s, c) for a per-point exception of series s >= 0
// applied on reading, and (-p, -s, c) for a three-level record.
//
// Results: 0 the record was found (or overwritten), -1 absent (a read supplies the default and stores
// nothing; a write creates it), a positive value an error (ChartStatus.h, or a list error passed through).
//
// Format lists come from documents: the lookup reads only what the sparse-list calls return (each checks
// its offsets against the block), so a damaged list gives a list error, never an overrun.
//
// | function                                            | status                                | built by |
// |-----------------------------------------------------|---------------------------------------|----------|
// | GetFormat, SetFormat, DoFormat, InitPartFormat      | built                                 |          |
// | ClearFormatItem, GetFormatHandle, SetFormatHandle   | built                                 |          |
// | SetChartInfo, NotReallyX, ModFormat                 | built                                 |          |
// | per-point exceptions on reading (GetXFormat)        | built                                 |          |
// | GetChartStuff, GetChartFormat, GetChartMemory       | built                                 |          |
// | FixLegendForCurve, IsSquareGrids                    | built                                 |          |
// | FormatItemSize, InitFormatSizeTable, Is...ID        | built                                 |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "drawing/core/ElementTable.h"

// The request record of DoFormat, handed on to FormatItem and the default procedures. A work record
// (native layout), never stored.
struct FormatRequestRec {
    int16_t partId;       // ChartPartId, negated for a sub-list part
    int16_t series;       // 0 ends the lookup at level 1; negative selects the three-level form
    int16_t category;     // level-3 key; with series >= 0 a non-zero category asks for the per-point exception
    void* buffer;         // the caller's record buffer
    int32_t size;         // record size in bytes (at most 1000 for reads)
    int32_t position;     // out: list position of the sub-list in which the last key was searched (0 = top)
    int16_t level;        // 1 part id, 2 series, 3 category
    int16_t flags;        // kFormatWrite set: store
};
constexpr int16_t kFormatWrite = 0x1;

// The key a request searches at a level: the part id (1), the series (2), the category (3).
inline int16_t FormatKeyAt(const FormatRequestRec* request, int16_t level)
{
    return level == 1 ? request->partId : level == 2 ? request->series : request->category;
}
// Whether the request's record is the item keyed at this level rather than a sub-list to descend into:
// level 1 for series 0, level 2 for another series of 0 or above, level 3 for a negative series.
inline bool FormatRecordAt(const FormatRequestRec* request, int16_t level)
{
    if (request->series >= 0)
        return level == 2 || (level == 1 && request->series == 0);
    return level == 3;
}
constexpr int32_t kFormatMaxRead = 1000;   // GetFormat's local buffer; larger reads give 4021

// Fixed record sizes in bytes, by part id 1-321 (0: no fixed size). Filled at start-up.
extern int32_t theFormatSizeTable[kPartIdLastSized + 1];
// 1 while ModFormat writes with its dirty flag 0: format-list writes then skip the dirty bookkeeping.
extern int16_t gSuppressDirty;

OSErr GetFormat(int16_t partId, int16_t series, int16_t category, void* buffer, int32_t size);
OSErr SetFormat(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size);
OSErr DoFormat(FormatRequestRec* request);
// Makes sure the record exists, storing its default when it does not: 0, or the error.
OSErr InitPartFormat(int16_t partId, int16_t series, int16_t category, int32_t size);
// Removes a record: a positive id at the top level; for an id of 0 or below the item |series| of its
// sub-list (no sub-list: 0, nothing done). The result of ClearListItem.
OSErr ClearFormatItem(int16_t partId, int16_t series);

// A new handle with a copy of the item at the key path k1, k2, ... up to the first zero key (at most four
// keys); the caller owns it. Null when k1 is 0, a key is missing, or five keys are given.
Handle GetFormatHandle(int16_t k1, int16_t k2, int16_t k3, int16_t k4, int16_t k5);
// Stores the handle's bytes at the key path (up to the first zero key, at most four), making missing BS
// sub-lists; an odd size is padded with one zero byte; an empty handle removes the item (absent: 0).
// 0, the list error, or 4022 (k1 is 0, no memory, a sub-list cannot be made). The caller keeps its handle.
OSErr SetFormatHandle(Handle source, int16_t k1, int16_t k2, int16_t k3, int16_t k4);

// Tags element |index| of theEHH with its chart part. A value label (type 78) whose part id is set (not -1)
// keeps it.
void SetChartInfo(int16_t index, int16_t partId, int16_t series, int16_t category);

// Writes an edited chart element's attributes back into the record of its part (and series): all 30 bytes
// into a defaulted record, the attributes the mask selects into a stored one; then records or withdraws the
// element's per-point exception. mask: AttribChangeMask; exceptionFlag asks for a per-point exception instead
// of a change of the whole series; dirtyFlag 0 skips the dirty bookkeeping of the writes. 0, 4018 (the
// part has no fixed record size) or an error; gSuppressDirty is 0 afterwards whatever the result.
OSErr ModFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t exceptionFlag,
                int16_t dirtyFlag);
// Clears *flag when category is 0, or when series is negative and pass is above 1.
void NotReallyX(int16_t* flag, int16_t partId, int16_t category, int16_t series, int16_t pass);

// Makes the chart current and fills block with its general record followed by the axis records of axes 0-6
// (1-6 read; an absent axis gets the default with axisOn 0; axis 0 left alone). 1 on success, else 0.
struct ChartStuffRec {
    GeneralRec general;
    AxisRec axes[7];
};
static_assert(sizeof(ChartStuffRec) == 58 + 7 * 166);
int16_t GetChartStuff(ChartStuffRec* block, int16_t chartId);
// Reads the chart's list record into theChart and gives its format list; the current chart is not changed.
// 0, 4001 or the list error.
OSErr GetChartFormat(int16_t chartId, Handle* formatList);
// Makes the chart current: the bytes of its list item, format list and data-type list.
int32_t GetChartMemory(int16_t chartId);
// For a fitted-curve legend item (kind byte 1): the curve's line attributes replace the item's first 30
// bytes. -1 no curve record, 0 curve kind 0, else GetFormat's result; other items: their kind byte.
OSErr FixLegendForCurve(int16_t series, uint8_t* legendItem);
// Whether the current chart asks for square grids (3-D, contour and vector types).
int16_t IsSquareGrids();

void InitFormatSizeTable();
int32_t FormatItemSize(int16_t partId);   // 0 for no fixed size and for ids outside 1-321

// Part-id classes; each takes the absolute value of the id.
int16_t IsSymbolID(int16_t partId);
int16_t IsTextID(int16_t partId);
int16_t IsGraphicID(int16_t partId);
int16_t IsFlipID(int16_t partId);
int16_t IsLevel3Exception(int16_t partId);
