// LegendCells.cpp - legend keys and names: the key kind of each chart type and the elements of one cell.
#include "chart/engine/LegendCells.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/types2d/Overlay.h"
#include "core/CellBlock.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/FastSymbols.h"
#include "framework/InterfaceUtilities.h"
#include "framework/NumberText.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Legend entries are made here, each from a key (box, line, symbol or a line with a symbol) and a
// name. InitLegendFlags turns the chart type into key bits, ClampLegendRange bounds the entry
// numbers, and BuildLegendCells runs BuildALegendCell over them, switching to the overlay chart
// where its series begin. With the measuring bit set in the legend's kind, the builders create no
// elements and only raise widestKey; the building run relies on that width, so measuring comes
// first. Entries are built around vertical position 0, and their heights and widths are gathered
// in hCellSizes.
Handle hCellSizes;
// The number of records in hCellSizes that may be used; LegendCellSize refuses cells beyond it,
// and a thinned legend lowers it.
int16_t CellSizeCount;
// The type of the base chart. It stays put while theGeneral.chartType changes to the overlay's
// type, so tests on the base chart read this variable.
int16_t gLegendBaseType;

namespace {

bool IsIntensityScatter(int16_t type)
{
    return type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter;
}

bool Measuring(const LegendInfoRec* legend)
{
    return (legend->kind & kLegendKindMeasuring) != 0;
}

bool InOverlaySection(const LegendInfoRec* legend)
{
    return (legend->kind & kLegendKindOverlaySection) != 0;
}

// A line overlay on a floating column or bar chart.
bool FloatingLineOverlay(const LegendInfoRec* legend)
{
    return (gLegendBaseType == kChartTypeFloatingColumn || gLegendBaseType == kChartTypeFloatingBar) &&
           legend->overlayType == kChartTypeLine;
}

// Turns the negative "absent, default supplied" status into 0, so that the steps of a build can be
// chained on noErr while real errors pass through.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// The most elements one legend entry makes (a key, a symbol, a name), and the elements kept free for what
// follows the legend (a second legend's frame, a size legend).
constexpr int32_t kElementsPerEntry = 3;
constexpr int32_t kLegendReserve = 64;

int32_t FreeElements()
{
    // Goes negative once fewer than 64 places are left, and then even a legend of one entry counts
    // as too large.
    return int32_t(kMaxElements) - (theEHH ? (*theEHH)->count : 0) - kLegendReserve;
}

// The height a thinned legend's entries fill: its own when the user sized it, else the plot frame's.
int32_t ThinnedHeight(const LegendInfoRec* legend)
{
    if (!(legend->flags & kLegendAutoSize))
        return std::max<int32_t>(legend->size.v, 1);
    // The subtraction is made in 64 bits before the clamp, so extreme frame edges cannot overflow;
    // a flat or inverted frame gives 1.
    return int32_t(std::clamp<int64_t>(int64_t(theChart.plotFrame.bottom) - theChart.plotFrame.top, 1, INT32_MAX));
}

// The key bits of one chart type (general flags as the running pass has them).
OSErr KeyBitsOf(int16_t type, uint32_t generalFlags, uint32_t* bits)
{
    const bool noSymbols = (generalFlags & kGeneralFlagNoSymbols) != 0;
    const uint32_t symbols = noSymbols ? 0 : uint32_t(kLegendKeySymbol);
    const uint32_t lines = (generalFlags & kGeneralFlagLines) ? uint32_t(kLegendKeyLine) : 0;
    switch (type) {
    case kChartTypeBar: case kChartTypeColumn: case kChartType3DColumn: case kChartTypeStackedBar:
    case kChartTypeStackedColumn: case kChartTypeColumnSegmentation: case kChartTypeBarSegmentation:
    case kChartTypeStackedColumnSegmentation: case kChartTypeStackedBarSegmentation: case kChartTypeCake:
    case kChartTypeStackedCake: case kChartTypeFloatingColumn: case kChartTypeFloatingBar:
    case kChartTypeFloatingStackedColumn: case kChartTypeFloatingStackedBar:
        *bits = kLegendKeyBox;
        return noErr;
    case kChartTypeLine: case kChartTypeStep: case kChartTypeQCVariable: case kChartTypeQCXBar: case kChartTypeQCRS:
    case kChartTypeQCP: case kChartTypeQCUC: {
        uint32_t options = 0;
        // Bit 0 of the line options decides between a filled box, outlined in the line's style,
        // and a line with an optional symbol.
        const OSErr status = GetFormat(kPartLineOptions, 0, 0, &options, sizeof options);
        if (status > 0)
            return status;
        *bits = (options & 0x1) ? uint32_t(kLegendKeyBox | kLegendKeyArea | kLegendKeyLineStyle)
                                : uint32_t(symbols | kLegendKeyLine);
        return noErr;
    }
    case kChartTypeArea: case kChartType3DLine: case kChartType3DRibbon:
        *bits = kLegendKeyBox | kLegendKeyArea;
        return noErr;
    case kChartTypeHiLo:
        *bits = kLegendKeyLine | kLegendKeyHiLo;
        return noErr;
    case kChartTypePie: case kChartTypeStackedPie: case kChartTypeMultiPie:
        *bits = kLegendKeyBox | kLegendKeyPie | kLegendCategories;
        return noErr;
    case 12: case 13:
        *bits = kLegendKeyPlain;
        return noErr;
    case kChartType3DScatter:
        *bits = kLegendKeySymbol;
        return noErr;
    case kChartTypeRange:
        *bits = symbols | kLegendKeyLine;
        return noErr;
    case kChartTypeTimeLine:
        *bits = kLegendKeyLine | kLegendKeyTimeLine;
        return noErr;
    case kChartTypePolar: case kChartTypeScatter: case kChartTypeScatter1XnY: case kChartTypeScatterLine:
    case kChartTypeScatterLine1XnY: case kChartTypeSurvival:
        *bits = symbols | lines;
        return noErr;
    case kChartType3DScatterLine:
        *bits = kLegendKeyLine | kLegendKey3DScatterLine;
        return noErr;
    case kChartTypeTernary: case kChartTypeTernary2:
        *bits = symbols;
        return noErr;
    case kChartTypeBubble:
        *bits = kLegendKeyBox | kLegendKeyBubble;
        return noErr;
    case kChartTypeSpider: {
        SpiderOptionsRec options{};
        const OSErr status = GetFormat(kPartSpiderOptions, 0, 0, &options, sizeof options);
        if (status > 0)
            return status;
        // With 0x40 set the key is a symbol, joined by a line unless 0x80 is set too; with 0x40
        // clear it is a filled box, whatever 0x80 says.
        if (options.flags & 0x40) {
            *bits = symbols;
            if (!(options.flags & 0x80))
                *bits |= kLegendKeyLine | kLegendKeySpider | kLegendKeySpiderArea;
        } else {
            *bits = kLegendKeyBox | kLegendKeyArea;
        }
        return noErr;
    }
    case kChartTypeXYVector:
        *bits = kLegendKeyLine | kLegendKeyVector;
        return noErr;
    case kChartTypeWhisker: case kChartTypeCandle:
        *bits = kLegendKeyLine | kLegendKeyWhisker;
        return noErr;
    case kChartTypeOgive:
        *bits = kLegendKeyLine;
        return noErr;
    // Without symbols this type falls back to a box, so its entries still have a key.
    case kChartTypeXYColumn:
        *bits = noSymbols ? uint32_t(kLegendKeyBox) : uint32_t(kLegendKeySymbol);
        return noErr;
    case kChartTypeVolumeWhisker:
        *bits = kLegendKeyBox | kLegendKeyWhisker;
        return noErr;
    case kChartTypeIntensityScatter: case kChartTypePairedIntensityScatter:
        *bits = kLegendKeyPlain | symbols | lines;
        return noErr;
    // With no key bits BuildALegendCell makes the name alone.
    default:
        *bits = 0;
        return noErr;
    }
}

// Which part a key reads.
int16_t BoxPartOf(uint32_t flags)
{
    if (flags & kLegendKeyArea)
        return -kPartArea24;
    if (flags & kLegendKeyPie)
        return -kPartPieTopFace33;
    if (flags & kLegendKeyBubble)
        return -kPartBubble152;
    return -kPartBox11;
}

int16_t LinePartOf(uint32_t flags)
{
    if (flags & kLegendKeyHiLo)
        return -kPartLine66;
    if (flags & kLegendKeyTimeLine)
        return -kPartGridTick129;
    if (flags & kLegendKeyWhisker)
        return -kPartGraphicElement273;
    if (flags & kLegendKeyVector)
        return -kPartGraphicElement272;
    if (flags & kLegendKey3DScatterLine)
        return -kPartLine60;
    // Spider lines take their pen from the area record, not from the line record used as the
    // fallback below.
    if (flags & kLegendKeySpiderArea)
        return -kPartArea24;
    return -kPartLine22;
}

// The element flags of a cell's own elements.
uint32_t CellElementFlags()
{
    return IsIntensityScatter(gLegendBaseType) ? kLegendCellElementFlag : 0;
}

// The cell (from 1) of the series or category name of number n.
int16_t NameCellOf(const LegendInfoRec* legend, int16_t n)
{
    // The first test that matches fixes how many cells lie between names. For n = 3 volume data
    // gives cell 11, whisker data 9, z data 7 or 8 and x data 5 or 6; time lines give 6 and plain
    // data 3.
    int32_t c;
    const uint32_t general = theGeneral.flags;
    if (legend->flags & kLegendKeyTimeLine)
        c = 2 * n;
    else if (general & 0x20000)
        c = n + 1;
    else if (general & kGeneralFlagVolume)
        c = 5 * (n - 1) + 1;
    else if (general & kGeneralFlagWhiskerData)
        c = 4 * (n - 1) + 1;
    else if (general & kGeneralFlagHasZ)
        c = 3 * (n - 1) + (gLegendBaseType == kChartTypePairedIntensityScatter ? 2 : 1);
    else if (general & kGeneralFlagHasX)
        c = 2 * (n - 1) + ((gLegendBaseType == kChartTypeScatter || gLegendBaseType == kChartTypeScatterLine) ? 2 : 1);
    else
        c = n;
    // Line overlay entries lie further on: with the first overlay series at 4, the cell moves by
    // 3.
    if ((legend->flags & kLegendKeyLine) && FloatingLineOverlay(legend))
        c += legend->firstOverlaySeries - 1;
    // Comes last because it replaces whatever was worked out above.
    if (gLegendBaseType == kChartTypeIntensityScatter)
        c = 2 * n;
    // Doubling a large number can leave the 16-bit range: n = 20000 would give 40000 and is held
    // at 32767.
    return int16_t(std::clamp<int32_t>(c, -32768, 32767));
}

}  // namespace

void ClampLegendRange(LegendInfoRec* legend)
{
    int32_t limit = std::max<int16_t>(theNumSeries, 0);
    if (legend->flags & kLegendCategories) {
        // A legend of categories lists up to the last category, whatever end was stored.
        legend->last = theNumCategories;
        limit = theNumCategories;
    } else if (gLegendBaseType == kChartTypeFloatingColumn || gLegendBaseType == kChartTypeFloatingBar) {
        // Three series allow entries up to 6.
        limit *= 2;   // a line overlay on floating bars lists two entries per overlay series
    } else if (gLegendBaseType == kChartTypeFloatingStackedColumn || gLegendBaseType == kChartTypeFloatingStackedBar) {
        ++limit;      // the floating stacked types list series 2 .. count + 1
    }
    legend->first = std::max<int16_t>(legend->first, 1);
    // The last entry may end up below the first, for instance 0 against 1 in a plain chart without
    // series; the building loop then makes nothing.
    legend->last = int16_t(std::min<int32_t>(legend->last, limit));
}

int16_t LegendCellOf(const LegendInfoRec* legend, int16_t n)
{
    // Entries are counted from the legend's own first one: with first 3, series 5 has cell 3.
    return int16_t(n - legend->first + 1);
}

int16_t LegendCellSize(int16_t cell, int32_t height, int32_t width)
{
    // Answers 1 when nothing was stored, because there is no size list or the cell lies outside
    // it, and 0 otherwise.
    if (!hCellSizes || cell < 1 || cell > CellSizeCount)
        return 1;
    LegendCellSizeRec* entry = reinterpret_cast<LegendCellSizeRec*>(*hCellSizes) + (cell - 1);
    // Sizes only grow, so box, symbol and name can report in turn and the tallest remains. Passing
    // 0 leaves a measure as it was.
    entry->height = std::max(entry->height, height);
    entry->width = std::max(entry->width, width);
    return 0;
}

OSErr InitLegendFlags(LegendInfoRec* legend)
{
    const int16_t type = theGeneral.chartType;
    uint32_t reverseFrom = theGeneral.flags;
    // Intensity scatter charts take the reversed order from the overlay's general record instead
    // of their own.
    if (IsIntensityScatter(type)) {
        GeneralRec overlay{};
        const OSErr status = GetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay);
        if (status > 0)
            return status;
        reverseFrom = overlay.flags;
    }
    uint32_t bits = 0;
    const OSErr status = KeyBitsOf(type, theGeneral.flags, &bits);
    if (status > 0)
        return status;
    if (reverseFrom & kGeneralFlagReverseLegend)
        bits |= kLegendReverse;
    // Only the bits within kLegendKeyBits are cleared first, so the function can be run again on
    // entering and leaving an overlay without losing the other flags.
    legend->flags = (legend->flags & ~uint32_t(kLegendKeyBits)) | bits;
    return noErr;
}

OSErr BuildLegendCells(LegendInfoRec* legend, OSErr readStatus)
{
    // Must precede ClampLegendRange, which looks at the categories bit set here.
    OSErr status = InitLegendFlags(legend);
    if (status > 0)
        return status;
    const LargeRectRec cell = {0, kLegendCellPad, 0, legend->size.h - kLegendCellPad};
    ClampLegendRange(legend);
    const int16_t first = legend->first, last = legend->last;
    const bool intensity = IsIntensityScatter(gLegendBaseType);
    // A legend whose entries would not fit the element table lists the entries from its first that fill
    // its height (at least one), as many as the table holds.
    const bool thin = !Measuring(legend) && int64_t(last - first + 1) * kElementsPerEntry > FreeElements();
    const int32_t height = thin ? ThinnedHeight(legend) : 0;
    int64_t filled = 0;
    bool entered = false;
    // A 32-bit counter, since a last entry of 32767 would make a 16-bit one wrap and the loop
    // never end.
    for (int32_t n = first; n <= last && status == noErr; ++n) {
        // The test on n lets the first entry through even when there is no room or height left.
        // After that the list stops as soon as either runs out.
        if (thin && n > first && (filled >= height || FreeElements() < kElementsPerEntry)) {
            legend->last = int16_t(n - 1);
            // The size list is cut to the entries really built: stopping at n = 8 with first 1
            // leaves 7.
            CellSizeCount = int16_t(std::min<int32_t>(CellSizeCount, n - first));
            break;
        }
        // The overlay is entered once, at its first series, and the key bits are worked out again
        // because its chart type may use other keys.
        if (n == legend->firstOverlaySeries && (legend->kind & kLegendKindOverlay) && !intensity && !entered) {
            legend->kind |= kLegendKindOverlaySection;
            if ((status = Positive(SwitchInOverlay())) != noErr)
                break;
            // Set only after the switch succeeded, so that the overlay is switched out below
            // exactly when it was switched in.
            entered = true;
            if ((status = Positive(InitLegendFlags(legend))) != noErr)
                break;
        }
        status = BuildALegendCell(legend, int16_t(n), &cell, readStatus);
        const int16_t at = LegendCellOf(legend, int16_t(n));
        // Reads back the height that the builders have just recorded for this entry.
        if (thin && hCellSizes && at >= 1 && at <= CellSizeCount)
            filled += reinterpret_cast<const LegendCellSizeRec*>(*hCellSizes)[at - 1].height + kLegendCellPad;
    }
    // Runs after a failed entry too, so an error does not leave the overlay switched in.
    if (entered) {
        SwitchOutOverlay();
        // A legend that goes on to serve as the second one keeps the overlay bit and key bits;
        // otherwise those of the base chart are restored. An earlier error wins over one from this
        // step.
        if (!(legend->kind & kLegendKindSecond)) {
            legend->kind = int16_t(legend->kind & ~kLegendKindOverlaySection);
            const OSErr again = Positive(InitLegendFlags(legend));
            if (status == noErr)
                status = again;
        }
    }
    return status;
}

OSErr BuildALegendCell(LegendInfoRec* legend, int16_t n, const LargeRectRec* cellRect, OSErr readStatus)
{
    LegendLabelRec name;
    OSErr status = GetFormat(-kPartLegendLabel, n, 0, &name, sizeof name);
    if (status > 0)
        return status;
    LargeRectRec cell = *cellRect;
    // Saved because an overlay entry is built under the overlay's chart type. From here on every
    // path must reach the restoring line at the end, so failures are carried in status instead of
    // returned.
    const int16_t savedType = theGeneral.chartType;
    if (InOverlaySection(legend))
        theGeneral.chartType = legend->overlayType;
    const uint32_t flags = legend->flags;
    status = noErr;

    if (flags & kLegendKeyBox) {
        BoxRec box{};
        status = Positive(GetFormat(BoxPartOf(flags), n, 0, &box, sizeof box));
        // A filled line chart keeps its fill in the area record and its outline in the line
        // record, so the pen fields are merged into the box.
        if (status == noErr && (flags & kLegendKeyLineStyle)) {
            LineRec line{};
            status = Positive(GetFormat(-kPartLine22, n, 0, &line, sizeof line));
            if (status == noErr) {
                box.graphic.linePattern = line.graphic.linePattern;
                box.graphic.lineColor = line.graphic.lineColor;
                box.graphic.fillBackColor = line.graphic.fillBackColor;   // the byte after the pen colour
                box.graphic.penWidth = line.graphic.penWidth;
                box.graphic.dashCode = line.graphic.dashCode;
            }
        }
        if (status == noErr)
            status = Positive(BuildLegendBox(legend, &box, &name, &cell, n, readStatus));
    }
    SymbolRec symbol{};
    bool hasSymbol = false;
    if (status == noErr && (flags & kLegendKeySymbol)) {
        status = Positive(GetFormat(-kPartSymbol21, n, 0, &symbol, sizeof symbol));
        if (IsIntensityScatter(gLegendBaseType))
            symbol.text.color = 1;
        // A text id of -1 stands for a series without a symbol.
        hasSymbol = symbol.text.labelTextId != -1;
    }
    if (status == noErr && (flags & kLegendKeyLine)) {
        LineRec line{};
        status = Positive(GetFormat(LinePartOf(flags), n, 0, &line, sizeof line));
        if (status == noErr) {
            // Called before the line is built, so that a fitted curve shows its own pen in the
            // key.
            FixLegendForCurve(n, reinterpret_cast<uint8_t*>(&line.graphic));   // its answer is the item kind
            // The symbol goes along with the line, which centres it and moves the cell on once;
            // the branch below serves keys without a line.
            status = Positive(BuildLegendLine(legend, &line, hasSymbol ? &symbol : nullptr, &name, &cell, n,
                                              readStatus));
        }
    } else if (status == noErr && hasSymbol) {
        status = Positive(BuildLegendSymbol(legend, &symbol, &name, &cell, n, readStatus));
    }
    if (status == noErr) {
        status = Positive(BuildLegendText(legend, &name, &cell, n, readStatus));
        // The builders have moved cell.left to the right end of what they made, so the difference
        // is the entry's used width.
        if (status == noErr && !Measuring(legend))
            LegendCellSize(LegendCellOf(legend, n), 0, cell.left - cellRect->left);
    }
    theGeneral.chartType = savedType;
    return status;
}

OSErr BuildLegendBox(LegendInfoRec* legend, const BoxRec* box, const LegendLabelRec*, LargeRectRec* cell,
                     int16_t n, OSErr)
{
    if (Measuring(legend)) {
        // The unary plus hands std::max plain values instead of references to the record's fields.
        legend->widestKey = std::max(+legend->widestKey, +legend->keyWidth);
        return noErr;
    }
    LargeRectRec key;
    key.left = cell->left;
    key.right = cell->left + legend->keyWidth;
    // An odd height is split without loss: 5 gives top -2 and bottom 3.
    key.top = -legend->keyHeight / 2;
    key.bottom = (legend->keyHeight + 1) / 2;
    // Centres the key in the widest key's column: width 3000 in a column of 5000 moves right by
    // 1000.
    OffsetLRect(&key, (legend->widestKey - legend->keyWidth) / 2, 0);
    cell->left += legend->keyWidth + kLegendCellPad + legend->spacing;
    const bool oval = (legend->flags & kLegendKeyBubble) != 0;
    const int16_t index = NewChartElement(oval ? kDrawingTypeOval : kDrawingTypeRect);
    if (index < 0)
        return kChartErrLegendMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = box->graphic;
    if (GetFillBits(&e->attr.graphic, false) & kFillBlendHigh)
        e->attr.graphic.shadeLevels &= uint8_t(~0x10);
    e->flags |= CellElementFlags();
    // The rectangle has to be in place before SetRectBounds derives the bounds from it.
    e->defRect = key;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, -kPartLegendBoxes, n, 0);
    LegendCellSize(LegendCellOf(legend, n), key.bottom - key.top, 0);
    return noErr;
}

OSErr BuildLegendLine(LegendInfoRec* legend, const LineRec* line, const SymbolRec* symbol,
                      const LegendLabelRec* name, LargeRectRec* cell, int16_t n, OSErr readStatus)
{
    // The width grows to take in the dash pattern's length and 512 units per unit of symbol size:
    // a symbol of size 10 asks for at least 5120.
    int32_t width = legend->keyWidth;
    if (line->graphic.dashCode != 0)
        width = std::max(width, GetDashLength(line->graphic.dashCode));
    if (symbol && symbol->text.labelTextId != -1)
        width = std::max(width, int32_t(symbol->text.size) * 512);
    if (Measuring(legend)) {
        legend->widestKey = std::max(+legend->widestKey, width);
        return noErr;
    }
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return kChartErrLegendMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = line->graphic;
    e->flags |= CellElementFlags();
    // Lines span the widest key, so they come out equally long whatever width each asked for.
    e->defRect = {0, cell->left, 0, cell->left + legend->widestKey};
    SetLineBounds(theEHH, index);
    SetChartInfo(index, -kPartLegendLines, n, 0);
    // Copied out before the symbol is added, as the height is needed after another element has
    // been made.
    const LargeRectRec bounds = ElementAt(theEHH, index)->bounds;
    const LargePointRec middle = {0, cell->left + legend->widestKey / 2};
    // Passing the middle point keeps BuildLegendSymbol from moving the cell; that is done once, on
    // the next line. A null symbol adds nothing and gives 0.
    const OSErr status = BuildLegendSymbol(legend, symbol, name, cell, n, readStatus, &middle);
    cell->left += legend->widestKey + kLegendCellPad + legend->spacing;
    LegendCellSize(LegendCellOf(legend, n), bounds.bottom - bounds.top, 0);
    return status;
}

OSErr BuildLegendSymbol(LegendInfoRec* legend, const SymbolRec* symbol, const LegendLabelRec*, LargeRectRec* cell,
                        int16_t n, OSErr, const LargePointRec* at)
{
    if (!symbol || symbol->text.labelTextId == -1)
        return noErr;
    // The symbol's character code is the low byte of the text id.
    const uint8_t ch = uint8_t(symbol->text.labelTextId & 0xFF);
    if (Measuring(legend)) {
        // ChLCSWidth measures in the current font, so font, size and face are set first.
        TextFont(symbol->text.font);
        TextSize(symbol->text.size);
        TextFace(0);
        legend->widestKey = std::max(+legend->widestKey, ChLCSWidth(ch));
        return noErr;
    }
    const int16_t index = NewChartElement(kDrawingTypeNSymbol);
    if (index < 0)
        return kChartErrLegendMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = symbol->text;
    e->flags |= kElemFlagText | CellElementFlags();
    if (at) {
        e->origin = *at;
    } else {
        e->origin = {0, cell->left + legend->widestKey / 2};
        // Moves the cell only for a symbol that stands alone; on a line the caller does it.
        cell->left += legend->widestKey + kLegendCellPad + legend->spacing;
    }
    SetSymbolBounds(theEHH, index);
    SetChartInfo(index, -kPartLegendSymbols, n, 0);
    const LargeRectRec bounds = ElementAt(theEHH, index)->bounds;
    LegendCellSize(LegendCellOf(legend, n), bounds.bottom - bounds.top, 0);
    return noErr;
}

// Gives a length byte followed by the characters, so the caller's buffer needs room for 256 bytes.
// Any failure leaves an empty string and returns false.
bool LegendSeriesName(int16_t n, unsigned char* text)
{
    text[0] = 0;
    LegendInfoRec legend{};
    const int16_t baseWas = gLegendBaseType;
    // NameCellOf picks the cell by this variable, so it is borrowed for the lookup and put back
    // before the first return that follows.
    gLegendBaseType = theGeneral.chartType;
    CategoryCursorRec cursor;
    CellValueRec value{};
    // The order matters: InitLegendFlags supplies the key bits that NameCellOf tests, and the
    // cursor must be set up before it is read.
    const bool read = InitLegendFlags(&legend) <= 0 && InitGetCategory(&cursor, kDataKindSeriesNames, 0) == noErr &&
                      GetCategory(&cursor, NameCellOf(&legend, n), &value) == noErr;
    gLegendBaseType = baseWas;
    if (!read)
        return false;
    if (value.flags & kCellNumber)
        FormatNumber(&value);
    else if (!(value.flags & kCellText))
        return false;
    // Guarantees an end for strlen even when the text fills the buffer.
    value.text[sizeof value.text - 1] = 0;
    // The length must fit in one byte, so a name of 300 characters would be cut to 255.
    const size_t length = std::min<size_t>(std::strlen(reinterpret_cast<const char*>(value.text)), 255);
    text[0] = uint8_t(length);
    std::memcpy(text + 1, value.text, length);
    return length > 0;
}

OSErr BuildLegendText(LegendInfoRec* legend, const LegendLabelRec* name, LargeRectRec* cell, int16_t n,
                      OSErr readStatus)
{
    if (Measuring(legend))
        return noErr;
    CategoryCursorRec cursor;
    const int16_t kind = (legend->flags & kLegendCategories) ? int16_t(kDataKindCategories)
                                                             : int16_t(kDataKindSeriesNames);
    // A name that cannot be read is no error: the entry keeps its key and goes without text.
    if (InitGetCategory(&cursor, kind, 0) != noErr)
        return noErr;
    CellValueRec value{};
    if (GetCategory(&cursor, NameCellOf(legend, n), &value) != noErr)
        return noErr;
    if (value.flags & kCellNumber)
        FormatNumber(&value);
    else if (!(value.flags & kCellText))
        return noErr;   // neither number nor text: no name
    value.text[sizeof value.text - 1] = 0;

    const int16_t index = NewChartElement(kDrawingTypeLabel);
    if (index < 0)
        return kChartErrLegendMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = name->text;
    StripTextTable(&e->attr.text);
    e->attr.text.alignment = 1;
    e->flags |= kElemFlagText | CellElementFlags();
    OSErr status = AddChartLabel(theEHH, value.text, index, theFirstTime);
    if (status != noErr)
        return status;
    // Cleared once a label has been added successfully, so later labels are added with 0.
    theFirstTime = 0;

    // Looked up again, since the label's rectangle is read only after AddChartLabel has worked on
    // the table.
    e = ElementAt(theEHH, index);
    const int32_t room = cell->right - cell->left;
    const int32_t width = e->defRect.right - e->defRect.left;
    if (room < width && readStatus != kChartDefaulted && !(legend->flags & kLegendNoWrap)) {
        // The room can be tiny or even negative after a wide key, so the wrap width never falls
        // below 512 units per unit of text size: 6144 for size 12.
        const int32_t least = 2 * int32_t(e->attr.text.size) * 256;
        if ((status = RewrapLabel(theEHH, index, std::max(room, least))) != noErr)
            return status;
        legend->flags |= kLegendWrapped;
        // Rewrapping changes the rectangle, so the element is fetched anew before its height is
        // taken.
        e = ElementAt(theEHH, index);
    }
    SetChartInfo(index, -kPartLegendLabel, n, 0);
    const int32_t height = e->defRect.bottom - e->defRect.top;
    // Puts the name's left edge at one place for the whole legend, whatever its key's width:
    // widestKey 4000 and spacing 500 give 10120.
    const int32_t dh = legend->widestKey + 2 * legend->spacing + 5120 - e->defRect.left;
    // Centres the name on position 0, level with the keys: height 2000 and top 300 give a shift of
    // -1300 and a new top of -1000.
    const int32_t dv = -height / 2 - e->defRect.top;
    OffsetLRect(&e->defRect, dh, dv);
    OffsetLRect(&e->bounds, dh, dv);
    // The caller takes the entry's width from this edge, so it must be set after the shift.
    cell->left = e->defRect.right;
    LegendCellSize(LegendCellOf(legend, n), height, 0);
    return noErr;
}
