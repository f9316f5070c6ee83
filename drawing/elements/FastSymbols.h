// FastSymbols.h - fast symbols: all the font-character symbols of one chart series in a single element
// (kDrawingTypeFSymbol) whose data handle lists each point's centre and format keys; and the size and
// bounds of a symbol element.
//
// | function                                                   | status    | built by                 |
// |------------------------------------------------------------|-----------|--------------------------|
// | InitFastSymbol, DoFastSymbol, CleanupFastSymbol,           | built     |                          |
// | DisposeFastSymbol, GetNumberOfFastSymbols, CalcSymbolSize, |           |                          |
// | SetSymbolBounds                                            |           |                          |
// | FSymbolClass, SwapFastSymbolData, DoCharSymbol,            | built     |                          |
// | CalcSymbolBounds, HiliteFastSymbol, UnHiliteFastSymbol     |           |                          |
//
// The list (the element's data handle, native byte order): a 32-bit header of kFastSymbol* flags, then one
// FastSymbolRec per symbol; the count is (handle size - 4) / 16. Lists come from documents: every reader
// takes the count from the handle's size, never reads a header from a handle shorter than 4 bytes, checks
// the stored hit index against the count and computes symbol boxes without overflowing.
//
// The element (kDrawingTypeFSymbol, class FSymbolClass) draws, hit-tests, hilites and moves its symbols one
// by one through the symbol element class (SymbolClass.h), with an element image per symbol. Its
// polyOffset field holds the 1-based index of the symbol last hit (0 none); kElemFlagSingleSymbol says that
// the chart's point selection chose that symbol alone.
//
// Building, one element open at a time in the chart's table (theEHH): InitFastSymbol, DoFastSymbol for
// every point, CleanupFastSymbol. The three take the chart engine's symbol pass record (series, category,
// sub-series, symbol attributes, current element) and place each point with the engine's CalcSymbolRect,
// found for the pass record's type; the work is done by the FastSymbol* procedures below them.
#pragma once

#include "core/FillHandle.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

#pragma pack(push, 2)
struct FastSymbolRec {
    int16_t flags;        //  0 kFastSymbolSelected
    int16_t partId;       //  2 chart part id of the symbol format
    int16_t series;       //  4
    int16_t point;        //  6
    LargePointRec centre; //  8 vertical, horizontal
};
#pragma pack(pop)
static_assert(sizeof(FastSymbolRec) == 16);

constexpr int32_t kFastSymbolHeaderSize = 4;

enum : uint32_t {
    kFastSymbolsShadowed = 0x1,   // header: some symbol has a shadow kind (hit boxes grow)
    kFastSymbolsDiffer = 0x2,     // header: the symbols do not share one set of attributes
};
enum : int16_t { kFastSymbolSelected = 0x1 };

constexpr uint32_t kElemFlagFastSymbol = 0x10000000;   // set with kElemFlagText on every fast-symbol element
constexpr uint32_t kElemFlagSingleSymbol = 0x4;        // one symbol selected (the hit index), not all
constexpr uint8_t kSymbolDrawAsPicture = 0x04;         // TextElement byte 24 of a symbol

// The chart engine's symbol part ids of the sub-series (chart/engine/Symbols.h).
extern int16_t formatIDTable[3];

// The fast-symbol element being built.
extern int16_t FastEleNum;

// ---- Building, by the pass record's fields --------------------------------------------------------------

// A new fast-symbol element in theEHH for one series: attributes, chart part (partId, series), a fill handle
// of (categories x 16 + 20)-byte steps holding the 4-byte header. 0, or 4022 (no slot or no memory; no
// element is left).
OSErr StartFastSymbols(const TextElement* symbol, int16_t partId, int16_t series, FillHandleRec* fill,
                       int16_t* index);
// Before the point is placed: the point's attributes become the element's; the first point of the series
// remembers its colours.
void BeginFastSymbolPoint(const TextElement* symbol);
// After the point was placed in the element's anchor point: appends the point's record (part id of the
// element, series, point, centre); marks the header when the point's attributes differ from the first
// point's. 0 or the fill handle's status. The element's bounds wait for FinishFastSymbols.
OSErr AddFastSymbolPoint(FillHandleRec* fill, int16_t series, int16_t point);
// Hands the trimmed list to the element, with bounds around every centre grown by half the symbol size plus
// one point; disposes of an element without symbols. 0.
OSErr FinishFastSymbols(FillHandleRec* fill);

// ---- Building, with the chart engine's symbol pass record --------------------------------------------------

template <typename Pass>
OSErr InitFastSymbol(Pass* pass, FillHandleRec* fill, int16_t* index)
{
    return StartFastSymbols(&pass->symbol.text, formatIDTable[pass->subSeries], pass->series, fill, index);
}

// 0, or the fill handle's status (2000 when out of memory); a clipped point adds nothing.
template <typename Pass>
OSErr DoFastSymbol(Pass* pass, FillHandleRec* fill)
{
    BeginFastSymbolPoint(&pass->symbol.text);
    if (CalcSymbolRect(pass) == 1)
        return noErr;
    return AddFastSymbolPoint(fill, pass->series, pass->category);
}

template <typename Pass>
OSErr CleanupFastSymbol(Pass* /*pass*/, FillHandleRec* fill)
{
    return FinishFastSymbols(fill);
}

// Frees the buffer, unlinks the element from theEHH's display list and frees its slot. 0.
OSErr DisposeFastSymbol(FillHandleRec* fill, int16_t index);

// (handle size - 4) / 16; 0 for a null or short handle.
int32_t GetNumberOfFastSymbols(Handle list);

// ---- The class ---------------------------------------------------------------------------------------------

struct ElementMsgRec;

int16_t FSymbolClass(int16_t message, DocWindow window, void* data);

// Converts the list between byte orders in place: the header as a 32-bit value, then per symbol its four
// 16-bit and two 32-bit fields. The number of symbols, 0 when there are none (a null handle or one
// shorter than the header is left alone).
int32_t SwapFastSymbolData(Handle list);

// Draws (kMsgDraw) or reports the fonts of (kMsgCollect, with the walk record) every symbol through the
// symbol class. Each symbol's attributes come from the chart's symbol format of its part and series (with
// the header's kFastSymbolsDiffer, the point's own format, keeping the series' font, size, face, alignment
// and flags); when no chart format can be read the element's own attributes stand. 1, or 0 when a point's
// own format cannot be read.
int16_t DoCharSymbol(DocWindow window, const ElementRec* element, Handle list, int16_t message, void* data = nullptr);

// The symbol size of the element's attributes in large coordinates (scaled by the window's picture
// mapping while it is on) and in window pixels.
void CalcSymbolBounds(DocWindow window, const ElementRec* element, int32_t* vSize, int32_t* hSize, int16_t* vPixels,
                      int16_t* hPixels);

// The two square handles of one symbol, 3 pixels beyond the sides of its box at its vertical middle: drawn,
// or erased (invalidated).
void HiliteFastSymbol(DocWindow window, LargePointRec centre, int32_t vSize, int32_t hSize);
void UnHiliteFastSymbol(DocWindow window, LargePointRec centre, int32_t vSize, int32_t hSize);

// ---- Symbol size and bounds --------------------------------------------------------------------------------

// The symbol's width and height in large coordinates: size x 256 both ways for a symbol drawn as a picture
// (kSymbolDrawAsPicture, or every symbol while UsePictoSymbols is set); else the advance and the ascent plus
// descent of its character (the low byte of the symbol code, converted through the font's encoding as it is
// drawn) in its font, size and face, each truncated to whole points.
void CalcSymbolSize(const ElementRec* element, int32_t* width, int32_t* height);

// Sets the bounds of the symbol at index around its anchor point from its size; nothing else changes.
void SetSymbolBounds(ElementTableHandle table, int16_t index);
