// FastSymbols.cpp - building fast-symbol elements, and the size and bounds of symbol elements.
#include "drawing/elements/FastSymbols.h"

#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/UnicodeText.h"
#include "drawing/core/LargeCoords.h"

#include <cstring>

int16_t FastEleNum = -1;

namespace {

// Set by StartFastSymbols, cleared by the first point: the first point's colours are remembered.
bool StartSymbolScan = false;
uint8_t startColour = 0;   // byte 5 of the first symbol
uint8_t startShade = 0;    // byte 14 of the first symbol (intensity charts)

uint8_t AttributeByte(const TextElement& text, int offset)
{
    uint8_t b;
    std::memcpy(&b, reinterpret_cast<const uint8_t*>(&text) + offset, 1);
    return b;
}

bool OpenElement()
{
    return theEHH && *theEHH && FastEleNum >= 0 && FastEleNum < (*theEHH)->capacity;
}

// The last symbol measured: character, font, size and face, and its size in large coordinates.
struct SymbolSizeCache {
    bool valid = false;
    uint8_t character = 0;
    int16_t font = 0;
    int8_t size = 0;
    uint8_t style = 0;
    int32_t width = 0, height = 0;
};
SymbolSizeCache sizeCache;

}  // namespace

OSErr StartFastSymbols(const TextElement* symbol, int16_t partId, int16_t series, FillHandleRec* fill,
                       int16_t* index)
{
    *index = -1;
    if (!theEHH)
        return kChartErrNoMemory;
    const int16_t element = MakeNewElement(theChartWindow, theEHH, kDrawingTypeFSymbol, ProcPtr{});
    if (element < 0)
        return kChartErrNoMemory;
    *fill = FillHandleRec{};
    const int32_t step = int32_t(theNumCategories > 0 ? theNumCategories : 0) * int32_t(sizeof(FastSymbolRec)) + 20;
    const uint32_t header = 0;
    if (!InitFillHandle(fill, step) || FillHandle(fill, &header, sizeof header) != noErr) {
        DestroyFillHandle(fill);
        RemoveElement(theEHH, element);
        MakeFree(theEHH, element);
        return kChartErrNoMemory;
    }
    FastEleNum = element;
    ElementRec* e = ElementAt(theEHH, element);
    e->flags |= kElemFlagText | kElemFlagFastSymbol;
    e->data = fill->handle;
    e->attr.text = *symbol;
    SetChartInfo(element, partId, series, 0);
    StartSymbolScan = true;
    *index = element;
    return noErr;
}

void BeginFastSymbolPoint(const TextElement* symbol)
{
    if (!OpenElement())
        return;
    ElementAt(theEHH, FastEleNum)->attr.text = *symbol;
    if (StartSymbolScan) {
        startColour = AttributeByte(*symbol, 5);
        startShade = AttributeByte(*symbol, 14);
        StartSymbolScan = false;
    }
}

OSErr AddFastSymbolPoint(FillHandleRec* fill, int16_t series, int16_t point)
{
    if (!OpenElement() || !fill->handle)
        return kChartErrNoMemory;
    SetSymbolBounds(theEHH, FastEleNum);
    const ElementRec* e = ElementAt(theEHH, FastEleNum);
    FastSymbolRec record{};
    record.partId = e->partId;
    record.series = series;
    record.point = point;
    record.centre = e->origin;

    // A point whose colour or shade differs from the first point's makes every symbol read its own
    // attributes when drawn; a shadow grows the hit boxes.
    const uint8_t shadowKind = AttributeByte(e->attr.text, 19);
    uint32_t flags = 0;
    if (AttributeByte(e->attr.text, 5) != startColour || AttributeByte(e->attr.text, 14) != startShade)
        flags |= kFastSymbolsDiffer;
    if (shadowKind != 0)
        flags |= kFastSymbolsShadowed;
    if (flags) {
        uint32_t header;
        std::memcpy(&header, *fill->handle, sizeof header);
        header |= flags;
        std::memcpy(*fill->handle, &header, sizeof header);
    }
    return FillHandle(fill, &record, sizeof record);
}

OSErr FinishFastSymbols(FillHandleRec* fill)
{
    if (!OpenElement())
        return noErr;
    const int16_t index = FastEleNum;
    Handle list = nullptr;
    if (fill->handle && fill->used > kFastSymbolHeaderSize)
        list = EndFillHandle(fill);
    if (!list || GetNumberOfFastSymbols(list) < 1) {
        if (list)
            DisposeHandle(list);
        ElementAt(theEHH, index)->data = nullptr;
        return DisposeFastSymbol(fill, index);
    }
    const auto* symbols = reinterpret_cast<const FastSymbolRec*>(*list + kFastSymbolHeaderSize);
    const int32_t count = GetNumberOfFastSymbols(list);
    LargeRectRec bounds{symbols[0].centre.v, symbols[0].centre.h, symbols[0].centre.v, symbols[0].centre.h};
    for (int32_t i = 1; i < count; ++i)
        UnionPtLRect(symbols[i].centre.v, symbols[i].centre.h, &bounds);
    ElementRec* e = ElementAt(theEHH, index);
    // Half the symbol size plus one point on every side.
    const int32_t grow = int32_t(e->attr.text.size) * 128 + 256;
    bounds.top -= grow;
    bounds.left -= grow;
    bounds.bottom += grow;
    bounds.right += grow;
    e->bounds = bounds;
    e->defRect = bounds;
    e->data = list;
    FastEleNum = -1;
    return noErr;
}

OSErr DisposeFastSymbol(FillHandleRec* fill, int16_t index)
{
    if (fill)
        DestroyFillHandle(fill);
    if (theEHH && *theEHH && index >= 0 && index < (*theEHH)->capacity) {
        ElementAt(theEHH, index)->data = nullptr;
        RemoveElement(theEHH, index);
        MakeFree(theEHH, index);
    }
    if (index == FastEleNum)
        FastEleNum = -1;
    return noErr;
}

int32_t GetNumberOfFastSymbols(Handle list)
{
    if (!list)
        return 0;
    const int32_t size = GetHandleSize(list);
    return size > kFastSymbolHeaderSize ? (size - kFastSymbolHeaderSize) / int32_t(sizeof(FastSymbolRec)) : 0;
}

void CalcSymbolSize(const ElementRec* element, int32_t* width, int32_t* height)
{
    const TextElement& text = element->attr.text;
    if ((AttributeByte(text, 24) & kSymbolDrawAsPicture) || UsePictoSymbols) {
        *width = *height = int32_t(text.size) * 256;
        return;
    }
    const uint8_t character = AttributeByte(text, 8);
    if (sizeCache.valid && sizeCache.character == character && sizeCache.font == text.font
        && sizeCache.size == text.size && sizeCache.style == text.style) {
        *width = sizeCache.width;
        *height = sizeCache.height;
        return;
    }
    // The byte itself is the UTF-16 unit: symbol fonts map their glyphs at those code points.
    const UniChar unit = character;
    double advance = 0, ascent = 0, descent = 0;
    ATSUStyle style = nullptr;
    if (MakeSimpleATSUIStyle(text.font, text.size, text.style, nullptr, &style) == noErr) {
        GetTextSizeMetrics(&unit, 1, style, &advance, &ascent, &descent);
        ATSUDisposeStyle(style);
    }
    const double extent = ascent + descent;
    sizeCache = {true, character, text.font, text.size, text.style, DoubleToLCS(&advance), DoubleToLCS(&extent)};
    *width = sizeCache.width;
    *height = sizeCache.height;
}

void SetSymbolBounds(ElementTableHandle table, int16_t index)
{
    if (!table || !*table || index < 0 || index >= (*table)->capacity)
        return;
    int32_t width = 0, height = 0;
    CalcSymbolSize(ElementAt(table, index), &width, &height);
    ElementRec* e = ElementAt(table, index);
    e->bounds.top = e->origin.v - height / 2;
    e->bounds.left = e->origin.h - width / 2;
    e->bounds.bottom = e->origin.v + height / 2;
    e->bounds.right = e->origin.h + width / 2;
}
