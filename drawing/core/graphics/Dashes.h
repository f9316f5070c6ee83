// Dashes.h - the dash table, dash codes and the QuickDraw dasher.
//
// A line's dash code (8 bits): bits 0-3 pattern number 1-15 (entry n of the dash table; 0 = solid),
// 0x10 every length doubled, 0x20 every length halved, 0x40 round ends.
//
// The dasher cuts a QuickDraw polygon (window pixels) into dash pieces and paints each piece as a filled
// four-sided polygon, with optional round ends. It works in eighths of a pixel: a length of n points is
// n x scale eighths (capped at 65,536), scale = window zoom x 8; a segment of Euclidean length d pixels
// counts trunc(d) x 8 eighths. Quartz drawing only takes the lengths (GetCGDashData).
//
// Element dashing (DashElemStart .. DashElemEnd) lets the pattern of one element run on from one
// primitive to the next; one element is dashed at a time (main thread only).
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGGeometry.h"
#include "toolbox/resources/ResourceFlippers.h"

#pragma pack(push, 1)
// One dash table entry (7 bytes, all single bytes): 0 number of lengths in use (1-6); 1-6 lengths in
// points, dash, gap, dash ... repeating after the last in use; lengths past those in use are zero.
struct DashEntryRec {
    uint8_t count;
    uint8_t lengths[6];
};
static_assert(sizeof(DashEntryRec) == 7);

// One item of a dashed point list (6 bytes): 0 int16 index of the length current when the point was
// emitted (odd: the point ends a gap; even: it ends or continues a dash); 2 the point (v, h).
struct DashPointRec {
    int16_t index;
    Point point;
};
static_assert(sizeof(DashPointRec) == 6);
#pragma pack(pop)

enum : uint8_t {
    kDashPatternMask = 0x0F,
    kDashDouble = 0x10,
    kDashHalve = 0x20,
    kDashRoundEnds = 0x40,
};

constexpr ResType kDashResType = FOUR_CHAR_CODE("DASH");
constexpr ResType kConfigResType = FOUR_CHAR_CODE("CNFG");
constexpr int16_t kDashResId = 128;
constexpr int32_t kMaxScaledDash = 65536;   // eighths of a pixel (8,192 pixels)

// 'DASH' 128 in machine order: 0 int16 count, 2 count DashEntryRec, entry 1 first. Null when the
// resource is missing or damaged (every dashed code then draws solid).
extern Handle dashData;

// Element-dashing state.
extern uint8_t DrawingLineElem;    // 1 while the pattern runs on across primitives
extern int32_t RemainingLength;    // scaled length still owed to the current dash or gap; 0 = none
extern int32_t WhichSegment;       // index (from 0) of the current length within the entry

// Byte-order flippers of the 'rsrc' domain. 'DASH': 0 int16 count N, then N 7-byte entries (bytes);
// only the count is converted, and a size other than 7N + 2 is declined. 'CNFG': 8 bytes whose 16-bit
// values at 0 and 6 are converted (bytes 2-5 stay); a size other than 8 is declined.
OSStatus FlipDASH(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
OSStatus FlipCNFG(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
// Registers FlipCNFG and FlipDASH (in that order) for the Resource Manager; the first failing status, or 0.
// The application calls it during start-up before it reads 'CNFG' 128 and the dash table.
OSStatus InstallDrawingFlippers();

// Reads 'DASH' 128 into dashData (kept for the run). noErr, or resNotFound / the Resource Manager's
// error, or kDashTableDamaged; the table is then empty and every dashed code draws solid.
constexpr OSErr kDashTableDamaged = -1856;
OSErr LoadDashTable();
// Start-up (after InstallDrawingFlippers): loads the dash table.
void InitDashes();

void GetDashData(uint8_t code, DashEntryRec* out);   // all zero when the code names no entry
int32_t GetDashLength(uint8_t code);                 // one cycle in large coordinates; 0 for none
// Quartz lengths (the window's drawing units) and their count (0: solid) for CGContextSetLineDash with
// phase 0; callers pick a round cap when kDashRoundEnds is set, else a butt cap.
void GetCGDashData(DocWindow window, uint8_t code, CGFloat lengths[6], int32_t* count);
// Sets the dash of code on context: a round cap when kDashRoundEnds is set, else a butt cap, and the
// lengths of GetCGDashData (phase 0) when there are any; a solid code leaves the context's dash alone.
void SetCGDash(DocWindow window, CGContextRef context, uint8_t code);

void DashElemStart();
void DashElemEnd();

// Builds the dashed point list of polygon; *result gets the list handle, or null when memory ran out.
// Always answers 1.
int16_t MakeDashedPoly(Handle* result, Handle polygon, const uint8_t* lengths, int16_t count, int16_t scale);
// Draws polygon (local pixels, left the caller's) dashed with the current pen pattern and colours.
void DrawDash(int16_t scale, Handle polygon, uint8_t code, int16_t penWidth);
// Draws the line between two large points of window dashed with the element's dash code and pen width.
void DashPolyLine(DocWindow window, ElementRec* element, LargePointRec from, LargePointRec to);

int16_t GetScale(DocWindow window);                      // zoom numerator x 8 / denominator
int16_t ScalePen(DocWindow window, const ElementRec* element);   // pen width in pixels, at least 1
