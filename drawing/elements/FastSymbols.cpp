// FastSymbols.cpp - building fast-symbol elements, and the size and bounds of symbol elements.
#include "drawing/elements/FastSymbols.h"

#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/SymbolClass.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Builds one element that stands for a chart series of symbols, then answers that element's
// messages. A build runs start, then attributes, placement and append for each point, then finish;
// FastEleNum names the open element, so two builds cannot overlap. From then on the element owns
// the list, and drawing, hit tests, hiliting and moving read the symbols from it. The hit test
// leaves an index in polyOffset, which hiliting uses to pick a single symbol. Drawing hands a
// temporary element per symbol to the symbol class unless one glyph run can draw them all.
int16_t FastEleNum = -1;

namespace {

// Set by StartFastSymbols, cleared by the first point: the first point's colours are remembered.
bool StartSymbolScan = false;
uint8_t startColour = 0;   // byte 5 of the first symbol
uint8_t startShade = 0;    // byte 14 of the first symbol (intensity charts)

// Reads the record by raw byte position, so the offsets used here (5, 14 and 19) depend on the
// layout of TextElement and must follow any change to it.
uint8_t AttributeByte(const TextElement& text, int offset)
{
    uint8_t b;
    std::memcpy(&b, reinterpret_cast<const uint8_t*>(&text) + offset, 1);
    return b;
}

// Gate for the build steps: it fails before a start and after a finish or disposal, when
// FastEleNum is -1, and also when the index no longer fits the table.
bool OpenElement()
{
    return theEHH && *theEHH && FastEleNum >= 0 && FastEleNum < (*theEHH)->capacity;
}


}  // namespace

OSErr StartFastSymbols(const TextElement* symbol, int16_t partId, int16_t series, FillHandleRec* fill,
                       int16_t* index)
{
    *index = -1;
    if (!theEHH)
        return kChartErrNoMemory;
    // A new slot is taken before the list is allocated, so each later failure has to give the slot
    // back.
    const int16_t element = MakeNewElement(theChartWindow, theEHH, kDrawingTypeFSymbol, ProcedureID(FSymbolClass));
    if (element < 0)
        return kChartErrNoMemory;
    *fill = FillHandleRec{};
    // With 10 categories the step is 10 x 16 + 20 = 180 bytes, which holds the 4-byte header and
    // ten records (164 bytes) without growing again. A negative category count is treated as zero
    // and leaves a step of 20.
    const int32_t step = int32_t(theNumCategories > 0 ? theNumCategories : 0) * int32_t(sizeof(FastSymbolRec)) + 20;
    const uint32_t header = 0;
    if (!InitFillHandle(fill, step) || FillHandle(fill, &header, sizeof header) != noErr) {
        DestroyFillHandle(fill);
        // The element is unlinked from the display list before its slot is freed; the other order
        // would leave the list naming a free slot.
        RemoveElement(theEHH, element);
        MakeFree(theEHH, element);
        return kChartErrNoMemory;
    }
    // Set only once the list holds its header, so a failed start does not open an element.
    FastEleNum = element;
    ElementRec* e = ElementAt(theEHH, element);
    e->flags |= kElemFlagText | kElemFlagFastSymbol;
    // During the build the element and the fill handle refer to the same block. Whichever path
    // ends the build must leave just one owner.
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
    // Each point overwrites the element's attributes, so after the last point the element keeps
    // that point's attributes, and FinishFastSymbols takes the symbol size from them.
    ElementAt(theEHH, FastEleNum)->attr.text = *symbol;
    // DoFastSymbol calls this before it knows whether the point is clipped, so a clipped first
    // point still supplies the colour and shade that later points are compared with.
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
    // The element's bounds are set once, around every centre, when it is finished.
    const ElementRec* e = ElementAt(theEHH, FastEleNum);
    // Zeroed first, so a new symbol starts unselected. The centre is the element's origin, which
    // placing the point must have set since BeginFastSymbolPoint.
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
    // Flags are only ever added: if the third point alone has another colour, the header gains
    // kFastSymbolsDiffer and keeps it however many matching points follow. The header is changed
    // in the block itself, before the append below can resize it.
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
    // A buffer holding nothing beyond its header is not turned into a list; it goes down the
    // disposal path below, as a series whose points were all clipped does.
    if (fill->handle && fill->used > kFastSymbolHeaderSize)
        list = EndFillHandle(fill);
    if (!list || GetNumberOfFastSymbols(list) < 1) {
        if (list)
            DisposeHandle(list);
        // The element lets go of the block first, so that removing it cannot reach a list that has
        // already been disposed of.
        ElementAt(theEHH, index)->data = nullptr;
        return DisposeFastSymbol(fill, index);
    }
    const auto* symbols = reinterpret_cast<const FastSymbolRec*>(*list + kFastSymbolHeaderSize);
    const int32_t count = GetNumberOfFastSymbols(list);
    // Starts from the first centre, not from an empty rectangle, which would pull the point (0, 0)
    // into the bounds.
    LargeRectRec bounds{symbols[0].centre.v, symbols[0].centre.h, symbols[0].centre.v, symbols[0].centre.h};
    for (int32_t i = 1; i < count; ++i)
        UnionPtLRect(symbols[i].centre.v, symbols[i].centre.h, &bounds);
    ElementRec* e = ElementAt(theEHH, index);
    // Half the symbol size plus one point on every side.
    const int32_t grow = int32_t(e->attr.text.size) * 128 + 256;
    bounds.top = SubLCS(bounds.top, grow);   // centres can lie at the ends of the range
    bounds.left = SubLCS(bounds.left, grow);
    bounds.bottom = AddLCS(bounds.bottom, grow);
    bounds.right = AddLCS(bounds.right, grow);
    e->bounds = bounds;
    e->defRect = bounds;
    // Ownership of the list passes to the element here, and clearing FastEleNum closes the build:
    // a further append is refused until the next start.
    e->data = list;
    FastEleNum = -1;
    return noErr;
}

// Accepts a null fill handle or an index outside the table and skips that half of the work. The
// element's data is cleared because its block was the fill handle's buffer, freed just before.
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
    // A list of 36 bytes holds (36 - 4) / 16 = 2 symbols; one of 35 bytes holds 1, as an
    // incomplete last record is not counted.
    const int32_t size = GetHandleSize(list);
    return size > kFastSymbolHeaderSize ? (size - kFastSymbolHeaderSize) / int32_t(sizeof(FastSymbolRec)) : 0;
}

void SetSymbolBounds(ElementTableHandle table, int16_t index)
{
    if (!table || !*table || index < 0 || index >= (*table)->capacity)
        return;
    int32_t width = 0, height = 0;
    CalcSymbolSize(ElementAt(table, index), &width, &height);
    // The element's address is looked up again after the size is measured, so a table block that
    // moved in between does not leave a stale pointer.
    ElementRec* e = ElementAt(table, index);
    e->bounds.top = SubLCS(e->origin.v, height / 2);
    e->bounds.left = SubLCS(e->origin.h, width / 2);
    e->bounds.bottom = AddLCS(e->origin.v, height / 2);
    e->bounds.right = AddLCS(e->origin.h, width / 2);
}

// ---- The class ---------------------------------------------------------------------------------------------

namespace {

constexpr int32_t kShadowHitGrowth = 3840;   // 15 points: the hit boxes of symbols with shadows

// A large coordinate plus a signed amount, held within 32 bits (centres come from documents).
int32_t Add(int32_t a, int64_t b)
{
    // The sum is made in 64 bits and then clamped: 2147483600 plus 100 stays at 2147483647 instead
    // of wrapping to a negative coordinate.
    return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

// The box of a symbol: its centre grown by half the sizes.
LargeRectRec SymbolBox(LargePointRec centre, int32_t vSize, int32_t hSize)
{
    return LargeRectRec{Add(centre.v, -(vSize / 2)), Add(centre.h, -(hSize / 2)), Add(centre.v, vSize / 2),
                        Add(centre.h, hSize / 2)};
}

// A null or short handle reads as a header without flags, so callers need no check of their own.
uint32_t ListHeader(Handle list)
{
    uint32_t header = 0;
    if (list && GetHandleSize(list) >= kFastSymbolHeaderSize)
        std::memcpy(&header, *list, sizeof header);
    return header;
}

// Does no checking: callers first establish that the handle is there and holds at least its
// header. The pointer is good only while the block stays where it is.
FastSymbolRec* Symbols(Handle list)
{
    return reinterpret_cast<FastSymbolRec*>(*list + kFastSymbolHeaderSize);
}

// Drawing and erasing share this calculation so that both land on the same pixels; the erasing
// call must pass the sizes used for drawing. A box with left 50, right 60, top 100 and bottom 110
// has its handles at h 47 and 63, v 105.
void SymbolHandles(DocWindow window, LargePointRec centre, int32_t vSize, int32_t hSize, bool erase)
{
    LargeRectRec box = SymbolBox(centre, vSize, hSize);
    Rect r;
    LargeRectToRect(window, &box, &r);
    const int16_t middle = int16_t((int32_t(r.top) + r.bottom) / 2);
    const Point handles[] = {{middle, int16_t(r.left - 3)}, {middle, int16_t(r.right + 3)}};
    for (Point p : handles) {
        if (erase)
            EraseHandle(p, kHandleSquare);
        else
            DrawHandle(p, kHandleSquare);
    }
}

// The first symbol whose box holds the click: its 1-based index in the element's hit index (0 for none).
// Unless the message is a hilite test, a hit paints the element's bounds black for the hit world.
int16_t HitProc(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    // Cleared before anything can return, so a miss or an empty list leaves 0 and not the index of
    // an earlier hit.
    e->polyOffset = 0;
    const int32_t count = GetNumberOfFastSymbols(e->data);
    if (count < 1)
        return 1;
    int32_t vSize = 0, hSize = 0;
    int16_t vPixels = 0, hPixels = 0;
    CalcSymbolBounds(window, e, &vSize, &hSize, &vPixels, &hPixels);
    if (ListHeader(e->data) & kFastSymbolsShadowed) {
        // The growth is added to the full size, so each side of the box moves out by half of it,
        // 1920 units or 7.5 points.
        vSize = Add(vSize, kShadowHitGrowth);
        hSize = Add(hSize, kShadowHitGrowth);
    }
    const FastSymbolRec* symbols = Symbols(e->data);
    // The search stops at the first match, so where boxes overlap the symbol with the lowest index
    // is reported.
    for (int32_t i = 0; i < count; ++i) {
        const LargeRectRec box = SymbolBox(symbols[i].centre, vSize, hSize);
        if (!LPtInRect(&box, &m->clickPoint))
            continue;
        if (!m->rotateCommand) {
            // Works on a copy, since putting the corners in order must not alter the element's
            // stored bounds.
            LargeRectRec b = e->bounds;
            NormalLRect(&b);
            Rect r;
            LargeRectToRect(window, &b, &r);
            ForeColor(blackColor);
            BackColor(whiteColor);
            PaintRect(&r);
        }
        e->polyOffset = i + 1;
        break;
    }
    return 1;
}

int16_t ExceptionProc(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    if (!e->data)
        return 1;
    // The field serves as request and reply: 1 here tells HitProc to find the symbol without
    // painting, then the result overwrites it, 1 when the symbol under the click is already
    // selected and 0 otherwise.
    m->rotateCommand = 1;
    HitProc(window, m);
    const int32_t index = e->polyOffset;
    m->rotateCommand = index >= 1 && index <= GetNumberOfFastSymbols(e->data)
                               && (Symbols(e->data)[index - 1].flags & kFastSymbolSelected)
                           ? 1 : 0;
    return 1;
}

// Hilite marks and hilites the symbol of the hit index (kElemFlagSingleSymbol) or every symbol; unhilite
// erases the handles of every marked symbol and clears its mark.
int16_t Hilite(DocWindow window, ElementMsgRec* m, bool hilite)
{
    ElementRec* e = m->element;
    const int32_t count = GetNumberOfFastSymbols(e->data);
    if (count < 1)
        return 1;
    int32_t vSize = 0, hSize = 0;
    int16_t vPixels = 0, hPixels = 0;
    CalcSymbolBounds(window, e, &vSize, &hSize, &vPixels, &hPixels);
    int32_t first = 0, last = count - 1;
    // The single-symbol flag narrows hiliting only; unhiliting runs over the whole list, so marks
    // set under an earlier hit index are cleared too. A hit index of 3 makes first and last both
    // 2.
    if (hilite && (e->flags & kElemFlagSingleSymbol)) {
        if (e->polyOffset < 1 || e->polyOffset > count)
            return 1;   // no symbol (or a stale index) named: nothing selected
        first = last = e->polyOffset - 1;
    }
    FastSymbolRec* symbols = Symbols(e->data);
    for (int32_t i = first; i <= last; ++i) {
        if (hilite) {
            symbols[i].flags |= kFastSymbolSelected;
            HiliteFastSymbol(window, symbols[i].centre, vSize, hSize);
        } else if (symbols[i].flags & kFastSymbolSelected) {
            // Clearing the mark along with the handles keeps a second unhilite from erasing them
            // again.
            symbols[i].flags &= ~kFastSymbolSelected;
            UnHiliteFastSymbol(window, symbols[i].centre, vSize, hSize);
        }
    }
    return 1;
}

int16_t Offset(DocWindow window, ElementTrackRec* rec)
{
    ElementClass(kMsgOffset, window, rec);
    const TrackerRec* t = rec->tracker;
    // The differences are taken in 64 bits because two valid coordinates can lie further apart
    // than 32 bits can hold: 2000000000 less -2000000000 is 4000000000. Add then holds each moved
    // centre in range.
    const int64_t dh = int64_t(t->current.h) - t->anchor.h, dv = int64_t(t->current.v) - t->anchor.v;
    // Fetched after the parent has handled the message. The centres are absolute, so they must
    // move by the same distance as the element.
    Handle list = ElementAt(rec->table, rec->index)->data;
    const int32_t count = GetNumberOfFastSymbols(list);
    FastSymbolRec* symbols = count > 0 ? Symbols(list) : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        symbols[i].centre.h = Add(symbols[i].centre.h, dh);
        symbols[i].centre.v = Add(symbols[i].centre.v, dv);
    }
    return 1;
}

// Swaps by bytes whatever the width of the field: 0x0102 becomes 0x0201. Applying it twice
// restores the value.
template <typename T>
void Reverse(T* field)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, field, sizeof bytes);
    std::reverse(bytes, bytes + sizeof bytes);
    std::memcpy(field, bytes, sizeof bytes);
}

// Symbols that share one symbol record (one part and series, no point of its own) are one glyph run when
// the record is a plain character; false when they cannot be drawn so (nothing is drawn then).
bool DrawSharedSymbols(DocWindow window, const ElementRec* element, Handle list, int32_t count)
{
    std::vector<LargePointRec> centres(static_cast<size_t>(count));
    FastSymbolRec first;
    std::memcpy(&first, *list + kFastSymbolHeaderSize, sizeof first);
    for (int32_t i = 0; i < count; ++i) {
        FastSymbolRec s;
        std::memcpy(&s, *list + kFastSymbolHeaderSize + i * int32_t(sizeof s), sizeof s);
        // One run has a single set of attributes, so a symbol of another part or series rules it
        // out, and DoCharSymbol goes on to draw symbol by symbol.
        if (s.partId != first.partId || s.series != first.series)
            return false;
        centres[size_t(i)] = s.centre;
    }
    SymbolRec series{};
    // Point 0 asks for the format of the series as a whole. A result of 0 or below counts as read,
    // here as in DoCharSymbol; otherwise the element's own attributes are used.
    TextElement text = GetFormat(first.partId, first.series, 0, &series, sizeof series) <= 0 ? series.text
                                                                                            : element->attr.text;
    return DrawSymbolRun(window, &text, centres.data(), count);
}

}  // namespace

int32_t SwapFastSymbolData(Handle list)
{
    if (!list || GetHandleSize(list) < kFastSymbolHeaderSize)
        return 0;
    Reverse(reinterpret_cast<uint32_t*>(*list));
    // The count comes from the block's size and not from stored data, so it is right in either
    // byte order.
    const int32_t count = GetNumberOfFastSymbols(list);
    FastSymbolRec* symbols = Symbols(list);
    for (int32_t i = 0; i < count; ++i) {
        FastSymbolRec r;
        std::memcpy(&r, symbols + i, sizeof r);
        // The record is packed to 2 bytes, so its 32-bit fields may be misaligned; the fields are
        // reversed in local variables and the record is rebuilt from them.
        int16_t flags = r.flags, part = r.partId, series = r.series, point = r.point;
        int32_t v = r.centre.v, h = r.centre.h;
        Reverse(&flags);
        Reverse(&part);
        Reverse(&series);
        Reverse(&point);
        Reverse(&v);
        Reverse(&h);
        r = FastSymbolRec{flags, part, series, point, LargePointRec{v, h}};
        std::memcpy(symbols + i, &r, sizeof r);
    }
    return count;
}

void CalcSymbolBounds(DocWindow window, const ElementRec* element, int32_t* vSize, int32_t* hSize, int16_t* vPixels,
                      int16_t* hPixels)
{
    int32_t width = 0, height = 0;
    CalcSymbolSize(element, &width, &height);
    WStateHandle state = GetWindowState(window);
    if (state && (**state).mapping) {
        const WStateRec& s = **state;
        // Each direction scales by its own ratio: a source 200 wide shown 100 wide turns a width
        // of 3072 into 1536. An empty source side leaves that size unscaled, which avoids a
        // division by zero.
        const int64_t destW = int64_t(s.mapDest.right) - s.mapDest.left, sourceW = int64_t(s.mapSource.right) - s.mapSource.left;
        const int64_t destH = int64_t(s.mapDest.bottom) - s.mapDest.top, sourceH = int64_t(s.mapSource.bottom) - s.mapSource.top;
        if (sourceW != 0)
            width = TruncToInt32(double(width) * double(destW) / double(sourceW));
        if (sourceH != 0)
            height = TruncToInt32(double(height) * double(destH) / double(sourceH));
    }
    *vSize = height;
    *hSize = width;
    *vPixels = int16_t(std::clamp<int32_t>(LCStoQD(window, height), INT16_MIN, INT16_MAX));
    *hPixels = int16_t(std::clamp<int32_t>(LCStoQD(window, width), INT16_MIN, INT16_MAX));
}

int16_t DoCharSymbol(DocWindow window, const ElementRec* element, Handle list, int16_t message, void* data)
{
    // Each symbol is presented to the symbol class through this local copy, so the real element's
    // origin, bounds and attributes stay as they are.
    ElementRec image = *element;
    int32_t vSize = 0, hSize = 0;
    int16_t vPixels = 0, hPixels = 0;
    CalcSymbolBounds(window, element, &vSize, &hSize, &vPixels, &hPixels);
    const bool differ = ListHeader(list) & kFastSymbolsDiffer;
    const int32_t count = GetNumberOfFastSymbols(list);
    // The single run is tried only for drawing symbols that share their attributes. Collecting
    // needs a call per symbol, and differing symbols need their own colours.
    if (message == kMsgDraw && !differ && count > 0 && DrawSharedSymbols(window, element, list, count))
        return 1;
    // One series format read serves every symbol of the series as long as the key stays the same.
    bool haveSeries = false;
    int16_t seriesPart = 0, seriesNumber = 0;
    SymbolRec series{};
    bool seriesRead = false;
    for (int32_t i = 0; i < count; ++i) {
        FastSymbolRec s;
        // The list is dereferenced afresh for each symbol, because the calls made in this loop can
        // move a relocatable block.
        std::memcpy(&s, *list + kFastSymbolHeaderSize + i * int32_t(sizeof s), sizeof s);
        image.origin = s.centre;
        image.partId = s.partId;
        image.series = s.series;
        image.category = s.point;
        // The symbol's flags replace those copied from the element, so the image does not pass for
        // a fast-symbol element itself.
        image.flags = uint32_t(int32_t(s.flags));
        image.bounds = SymbolBox(s.centre, vSize, hSize);
        image.defRect = image.bounds;

        // Fifty symbols of one series cost one read. A failed read is remembered as well and is
        // not tried again until the part or series changes.
        if (!haveSeries || seriesPart != s.partId || seriesNumber != s.series) {
            haveSeries = true;
            seriesPart = s.partId;
            seriesNumber = s.series;
            seriesRead = GetFormat(s.partId, s.series, 0, &series, sizeof series) <= 0;
        }
        if (!seriesRead) {
            image.attr.text = element->attr.text;   // no chart format to read: the element's own attributes
        } else if (differ) {
            SymbolRec point{};
            // Stopping here leaves the symbols before this one already drawn or collected.
            if (GetFormat(s.partId, s.series, s.point, &point, sizeof point) > 0)
                return 0;
            TextElement text = point.text;
            // The point keeps its own remaining attributes, colour among them, while the fields
            // that shape the glyph come from the series, so the symbols of a series match in size
            // and face.
            text.font = series.text.font;
            text.size = series.text.size;
            text.style = series.text.style;
            text.alignment = series.text.alignment;
            text.textFlags = series.text.textFlags;
            image.attr.text = text;
        } else {
            image.attr.text = series.text;
        }

        if (message == kMsgDraw) {
            NSymbolClass(kMsgDraw, window, &image);
        } else if (message == kMsgCollect) {
            ElementLoopRec loop{};
            // The walk record is copied so that the caller's own record goes on naming the real
            // element; the image exists only during this call.
            if (data)
                loop = *static_cast<ElementLoopRec*>(data);
            loop.element = &image;
            NSymbolClass(kMsgCollect, window, &loop);
        }
    }
    return 1;
}

void HiliteFastSymbol(DocWindow window, LargePointRec centre, int32_t vSize, int32_t hSize)
{
    SymbolHandles(window, centre, vSize, hSize, false);
}

void UnHiliteFastSymbol(DocWindow window, LargePointRec centre, int32_t vSize, int32_t hSize)
{
    SymbolHandles(window, centre, vSize, hSize, true);
}

// Messages about single symbols are answered here, attribute and font changes go to the symbol
// class with the element itself, and the rest, along with any message without data, go to
// ElementClass.
int16_t FSymbolClass(int16_t message, DocWindow window, void* data)
{
    if (data) {
        switch (message) {
        case kMsgSetAttributes:
            return NSymbolClass(message, window, data);
        case kMsgDraw: {
            const ElementRec* e = static_cast<const ElementRec*>(data);
            if (e->data)
                DoCharSymbol(window, e, e->data, kMsgDraw);
            return 1;
        }
        case kMsgHilite:
            return Hilite(window, static_cast<ElementMsgRec*>(data), true);
        case kMsgUnhilite:
            return Hilite(window, static_cast<ElementMsgRec*>(data), false);
        case kMsgCollect: {
            auto* loop = static_cast<ElementLoopRec*>(data);
            // An element without a list has no fonts to report and answers 0, whereas drawing one
            // does nothing and answers 1.
            return loop->element->data ? DoCharSymbol(window, loop->element, loop->element->data, kMsgCollect, loop) : 0;
        }
        case kMsgOffset:
            return Offset(window, static_cast<ElementTrackRec*>(data));
        case kMsgSetFont: {
            auto* loop = static_cast<ElementLoopRec*>(data);
            return loop->element->data ? NSymbolClass(message, window, data) : 0;
        }
        case kMsgHit:
            return HitProc(window, static_cast<ElementMsgRec*>(data));
        case kMsgException:
            return ExceptionProc(window, static_cast<ElementMsgRec*>(data));
        default:
            break;
        }
    }
    return ElementClass(message, window, data);
}
