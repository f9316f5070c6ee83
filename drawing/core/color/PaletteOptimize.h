// PaletteOptimize.h - a colour table of at most 256 entries for showing a drawing on an indexed screen or
// exporting it with indexed colours: the first 106 document colours, the standard table 'clut' 1005 and,
// in the room left below 220 entries, ramps between the two colours of each gradient or shaded fill.
//
// The colour pairs are collected from a drawing window's element tables (its own, its background
// drawing's and its master drawing's, nested groups and chart parts, and the pictographs stored in its
// charts' format lists), at most 16 of them; each pair's ramp length is its weight, shared out when the
// weights add up to more than the room.
//
// The colour table has the QuickDraw layout: int32 seed, int16 flags 0, int16 size (entries - 1), then
// 8-byte colour specs (int16 value 0, red, green, blue 0 to 65535).
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

constexpr int16_t kPaletteMaxPairs = 16;
constexpr int16_t kPaletteMaxEntries = 256;
constexpr int16_t kPaletteRampLimit = 220;      // ramps fill the table up to this many entries
constexpr int16_t kPaletteBaseColors = 106;     // document colours copied first (0 when printing)
constexpr int16_t kPictogramPart = -147;        // the format-list part holding a chart's pictographs

// The working record of one OptimizeColors call, zero-filled at its start. Memory only.
struct PaletteWorkRec {
    uint8_t pairs[kPaletteMaxPairs][2];   // fill colour, fill back colour
    uint8_t weights[kPaletteMaxPairs];    // ramp length of each pair
    int16_t pairCount;
    CTabHandle table;                     // room for 256 specs while the table is built
    int16_t tableCount;                   // specs placed so far
    DocWindow window;
    int16_t baseCount;
    int16_t fullWeight;                   // 0: gradient blends count a quarter
};

// Collects the window's blend pairs and builds the table. With out, the caller receives a new table
// (null when memory ran out) and disposes of it; without, the window's palette takes the colours and is
// activated. Always 0.
int16_t OptimizeColors(DocWindow window, int16_t fullWeight, CTabHandle* out);
// Adds the (fill colour, fill back colour) pair of a fill unless 16 pairs are held or the pair is held
// already in either order. Weight: the shade levels (64 below 2), a quarter of that unless the record's
// full-weight flag or full is set.
void AddFill(PaletteWorkRec* record, const GraphicElement* graphic, int16_t full);
// The pairs of a table's elements and of the tables nested in it; nothing for a null or empty table.
// noErr, or kElemTableDamaged with the pairs of the elements met before the damage (the palette is still
// made from them).
OSErr TablesColors(PaletteWorkRec* record, ElementTableHandle table);
// The pairs of the pictographs stored in a chart's format list (part -147), converting element tables
// stored by the other platform in copies; the stored bytes are not changed.
void ScanPictographs(PaletteWorkRec* record, int16_t chartId);
// Fills the record's table (base colours, 'clut' 1005, ramps) and hands a copy to out or loads it into
// the window's palette.
void BuildPalette(PaletteWorkRec* record, CTabHandle* out);
// Appends the steps - 1 colours strictly between the pair's two colours, in steps equal steps.
void MakeRamp(PaletteWorkRec* record, int16_t pair, int16_t steps);
