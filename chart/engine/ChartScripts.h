// ChartScripts.h - chart scripts: the recipe of a chart type, a short list of entries that says which parts a
// new chart of the type gets and, in drawing order, which builders add its elements.
//
// A script is a handle holding an int32 entry count followed by that many ChartScriptEntryRec entries
// (ChartRecords.h). A script made by PrepOverlayScript or AppendScript holds one entry more after the counted
// ones, with code -1. A negative code is the same operation disabled.
//
// Where a chart type's script comes from, in lookup order (GetChartScriptHandle):
//   1. the current format list's sub-list -319, keyed by chart type (chart type + 0x4000 for the overlay pass,
//      200 for the overlay layering script);
//   2. the 'CSCR' resource whose id is the chart type (none is shipped; old libraries may hold some);
//   3. the built-in table of the type.
// Scripts come from documents and libraries: every walk goes by ScriptEntryCount, which never reaches past
// the handle, and a stored item or resource whose count does not fit its size (4 + 20n, or 4 + 20(n + 1) with
// the end entry) is passed over as if it were absent.
//
// Procedures given a script change it in place and store nothing; given none, they fetch the chart's
// script (saving it into the format list), store it when they change it, and dispose of the copy.
//
// | function                                                  | status                       | built by |
// |-----------------------------------------------------------|------------------------------|----------|
// | built-in tables, GetScriptEntryPtr, Get/SetChartScriptHandle | built                     |          |
// | GetOverlayChartScriptHandle, InitScript, InitChartFromScript | built                     |          |
// | BuildChartFromScript, ScriptChart, BuildChartAxisType     | built                        |          |
// | BuildAllTickLabels, BuildChartFrame, RecalcPlotFrame      | built                        |          |
// | editing: ModifyScript, MoveScriptItem, ToggleScriptItem,  | built                        |          |
// | PrepOverlayScript, AppendScript, SaveScriptItem,          |                              |          |
// | SynchScriptItems, SynchOverlayMoveToLastItems, the        |                              |          |
// | on-top/behind procedures, IsADataItem, IsABackgroundItem  |                              |          |
// | InitGridOnTopOfDataCheckbox, SaveGridOnTopOfDataCheckbox  | built                        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"
#include "toolbox/Types.h"

#include <cstdint>

enum ChartScriptOp : int32_t {
    kScriptOpInitPart = 0,          // at chart creation only: InitPartFormat (part, series, category, size)
    kScriptOpBack = 1,
    kScriptOpGrids = 2,
    kScriptOpFrame = 3,
    kScriptOpAxisTitles = 4,
    kScriptOpTickLabels = 5,
    kScriptOpTicks = 6,
    kScriptOpAxes = 7,
    kScriptOpRotateLabels = 8,
    kScriptOpRecalcPlotFrame = 9,
    kScriptOpBoxes = 10,
    kScriptOpFilledLines = 11,
    kScriptOpLines = 12,
    kScriptOpCurve = 13,
    kScriptOpHighLowLines = 14,
    kScriptOpDropLines = 15,
    kScriptOpAreas = 16,
    kScriptOpBubbles = 17,
    kScriptOpWhiskers1 = 18,
    kScriptOpWhiskers2 = 19,
    kScriptOpWhiskers3 = 20,
    kScriptOpXYBoxes = 21,
    kScriptOpSymbols = 22,
    kScriptOpErrorBars = 23,
    kScriptOpValues = 24,
    kScriptOpRearrangeLines = 25,
    kScriptOpDepthCurves = 26,
    kScriptOpDepthBackPlanes = 27,
    kScriptOpMoveToLast = 28,
    kScriptOpNone = 29,             // runs nothing; its enabled state mirrors general flag 0x2000
    kScriptOpEnd = -1,              // ends a built-in table; follows the counted entries of an edited script
};

constexpr ResType kChartScriptResType = FOUR_CHAR_CODE("CSCR");
constexpr int16_t kScriptOverlayKey = 0x4000;        // added to the chart type for the overlay pass's script
constexpr int16_t kScriptOverlayLayering = 200;      // key of the overlay layering script
constexpr int32_t kScriptHeaderSize = 4;             // the int32 count
constexpr int32_t kScriptEntrySize = 20;

// The entry count of a script, checked against its size: a count below 0, or one whose entries do not fit
// the handle, gives 0 (nothing runs). 0 for no script.
int32_t ScriptEntryCount(Handle script);
// Entry i (0-based, below ScriptEntryCount) read or written by value.
ChartScriptEntryRec GetScriptEntry(Handle script, int32_t index);
void SetScriptEntry(Handle script, int32_t index, const ChartScriptEntryRec& entry);

// The built-in table of a chart type (200: the overlay layering script), ended by an entry of code -1;
// null for a type without one.
const ChartScriptEntryRec* GetScriptEntryPtr(int16_t chartType);

// A new handle the caller owns (and disposes), or null: the stored script, else the 'CSCR' resource, else a
// copy of the built-in table without its end entry. With save set and a script found, the overlay's is first
// reduced by PrepOverlayScript, then the script is stored (SetChartScriptHandle; its result is not used).
Handle GetChartScriptHandle(int16_t chartType, int16_t overlay, int16_t save);
// Stores the script's bytes under the chart type (+ 0x4000 for overlay), making sub-list -319 when missing.
// 1 for no script or when the sub-list cannot be made, else the list manager's result. The caller keeps
// its handle.
OSErr SetChartScriptHandle(Handle script, int16_t chartType, int16_t overlay);
// The overlay pass's stored script (the key above 0x4000), or null; *chartType gets the last key of the
// sub-list, less 0x4000 when it had that bit.
Handle GetOverlayChartScriptHandle(int16_t* chartType);

// Creates every part a code-0 entry names (InitPartFormat) when the format list lacks it: the first non-zero
// result, else 0. Only entries whose size is at most 1000 bytes and equals the part's fixed size (where the
// part has one) create anything.
OSErr InitScript(Handle script);
// 1 when the chart type has no script; else its parts are created (InitScript) and 0 is returned.
OSErr InitChartFromScript(int16_t chartType, int16_t overlay);
// 1 when the chart type has no script; else the result of running it (ScriptChart).
OSErr BuildChartFromScript(int16_t chartType, int16_t overlay);
// Runs a script's enabled entries in order on the current chart; the first non-zero result stops it and is
// returned. Codes 0, 29 and outside 0-29 are skipped; under kGeneralFlagNoAxes so are 1-9 and 27. 0 for no
// script.
OSErr ScriptChart(Handle script);

// procedure (axis, argument) for every axis record of the current chart (keys of sub-list -2, ascending): the
// first non-zero result, else 0 (also without axes).
using ChartAxisProc = OSErr (*)(int16_t axis, int32_t argument);
OSErr BuildChartAxisType(ChartAxisProc procedure, int32_t argument);
// BuildOneAxisTickLabels (barFlag, axis) for every axis record: the first non-zero result, else 0.
OSErr BuildAllTickLabels(int16_t barFlag);
OSErr BuildChartFrame();    // 0, does nothing
OSErr RecalcPlotFrame();    // 0, does nothing

// True when |code| is 10 to 22 (a data builder), respectively 1 to 3 (back, grids, frame).
bool IsADataItem(int32_t code);
bool IsABackgroundItem(int32_t code);

// Whether the entry with exactly this code lies after the last data entry. 0 when there is no data entry.
bool ScriptItemOnTopOfData(Handle script, int16_t chartType, int16_t overlay, int32_t code);
bool GridOnTopOfData(Handle script, int16_t chartType, int16_t overlay);
// Move the entry with this code after the data (just behind the last data entry) or before it. 0 when moved
// or already in place, 1 when the script or an entry is missing, else the storing result.
OSErr SetScriptItemOnTopOfData(Handle script, int16_t chartType, int16_t overlay, int32_t code);
OSErr SetScriptItemBehindData(Handle script, int16_t chartType, int16_t overlay, int32_t code);
// Move the grid entry (code 2) to the last data entry's place, respectively the last background entry's.
OSErr SetGridOnTopOfData(Handle script, int16_t chartType, int16_t overlay);
// The option dialogs' grid-on-top-of-data check box: set from whether the grid (code 2) is drawn after
// the data; saved by moving the grid entry on top of the data (box on) or behind it (off). Script null:
// the chart's own script is fetched and stored as the on-top procedures do.
int16_t InitGridOnTopOfDataCheckbox(DialogDataHandle dialog, int16_t item, int16_t chartType, int16_t overlay,
                                    Handle script);
OSErr SaveGridOnTopOfDataCheckbox(DialogDataHandle dialog, int16_t item, int16_t chartType, int16_t overlay,
                                  Handle script);
OSErr SetGridBehindData(Handle script, int16_t chartType, int16_t overlay);

// Enables (flags & mask non-zero: the entry gets code) or disables (-code) the last entry whose code has the
// absolute value of code. 0 also when nothing matches or there is no script; else a storing error.
OSErr SaveScriptItem(uint32_t flags, uint32_t mask, int16_t chartType, int16_t overlay, Handle script,
                     int32_t code);
// SaveScriptItem on the chart's script and, with alsoOverlay, on the overlay's, keeping the overlay's general
// flags (part 117) in step.
OSErr SynchScriptItems(uint32_t flags, uint32_t mask, int32_t code, int16_t chartType, int16_t alsoOverlay);

// Moves entry from to index to (0-based), shifting the entries between: 0, or 1 for an index outside the
// script (the script then stays as it was).
OSErr MoveScriptItem(Handle script, int16_t from, int16_t to);
// MoveScriptItem, then, when fetched is a copy the caller fetched, stores script for the chart type and
// disposes of fetched. 1 when the move fails.
OSErr ModifyScript(Handle script, Handle fetched, int16_t chartType, int16_t overlay, int16_t from, int16_t to);
// Every entry up to a code -1 whose code has the absolute value code and whose first argument is partId is
// enabled or disabled. 1 for no script, else 0.
OSErr ToggleScriptItem(Handle script, int32_t code, int32_t partId, int16_t enable);
// Turns the overlay script's move-to-last entries of the two part ids (the second when not 0) on or off and
// stores it. 1 without an overlay script, else 0.
OSErr SynchOverlayMoveToLastItems(int16_t firstPartId, int16_t secondPartId, int16_t enable);
// Keeps only the data, error-bar and value entries (|code| 10 to 24) in order, ends them with code -1 and
// appends the overlay layering script. 1 for no script or when memory runs out, else 0.
OSErr PrepOverlayScript(Handle script);
// Appends source's counted entries to destination, followed by an end entry. 1 when either is missing or the
// destination cannot grow (it is then unchanged), else 0.
OSErr AppendScript(Handle source, Handle destination);

// The byte-order flipper of 'CSCR': every field is 32-bit; a size other than 4 + 20 x count is declined.
OSStatus FlipCSCR(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
