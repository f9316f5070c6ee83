// PaletteOptimize.cpp - blend pairs of a drawing collected into a colour table of at most 256 entries.
//
// Element tables in memory are walked through their display lists (ForEachLinked), each nested table
// entered once (NestedTables), so a damaged link cannot make a walk loop or read outside the handle. A
// stored pictograph is walked the same way: every index checked against its slots, at most one step per
// slot. Pictographs are stored element tables inside a chart's format list
// (outside input): each is read only within its list item, through copies.
//
// Pictogram record (an item of part -147, keyed by pictogram number):
// OFFSET SIZE FIELD
//    0     4  a 32-bit value of the pictogram store
//    4    20  ElementTableRec header, in the byte order of its platform byte (offset 8 of the record)
//   24 128*n  ElementRec slots
#include "drawing/core/color/PaletteOptimize.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/EditorState.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/Palettes.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kPictogramHeader = 4;  // the 32-bit value before the stored table
constexpr uint8_t kBlendKindMask = 0x7F;

bool IsBlend(const GraphicElement& g)
{
    int kind = g.blendKind & kBlendKindMask;
    return kind >= 1 && kind <= 49;
}

OSErr WalkTable(PaletteWorkRec* record, ElementTableHandle table, NestedTables* nest);

OSErr WalkNested(PaletteWorkRec* record, Handle table, NestedTables* nest)
{
    if (!table)
        return noErr;
    if (OSErr err = nest->Enter(table))
        return err;
    OSErr err = WalkTable(record, ElementTableHandle(table), nest);
    nest->Leave();
    return err;
}

OSErr VisitElement(PaletteWorkRec* record, ElementTableHandle table, int16_t index, NestedTables* nest)
{
    ElementRec e = *ElementAt(table, index);   // a copy: the slot is not read again after nested walks
    if (HoldsSubTable(e.flags)) {
        return WalkNested(record, e.subTable, nest);
    } else if (e.flags & kElemFlagGroupTable) {
        OSErr err = WalkNested(record, e.data, nest);
        if (err == noErr && (e.flags & kElemFlagLiveChart))
            ScanPictographs(record, e.series);   // a chart element keeps its chart id in series
        return err;
    } else if (!(e.flags & kElemFlagText)) {
        if (e.attr.graphic.fillFlags & 0x1)
            AddFill(record, &e.attr.graphic, 1);
        else if (IsBlend(e.attr.graphic))
            AddFill(record, &e.attr.graphic, 0);
    }
    return noErr;
}

OSErr WalkTable(PaletteWorkRec* record, ElementTableHandle table, NestedTables* nest)
{
    if (IsValidHdl(table) && GetHandleSize(table) >= kElementTableHeaderSize && (*table)->count == 0)
        return noErr;
    OSErr nestedErr = noErr;
    OSErr err = ForEachLinked(table, [&](int16_t i) {
        return (nestedErr = VisitElement(record, table, i, nest)) == noErr;
    });
    return nestedErr ? nestedErr : err;
}

// Reads one pictogram record at byte `at` (size bytes) of the format list. False when the byte-order
// conversion was needed and could not be prepared: the scan then stops.
bool ScanPictogram(PaletteWorkRec* record, Handle formats, int32_t at, int32_t size, bool* prepared)
{
    if (size < kPictogramHeader + kElementTableHeaderSize || at + size > GetHandleSize(formats))
        return true;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(*formats) + at + kPictogramHeader;
    ElementTableRec header;
    std::memcpy(&header, base, sizeof header);
    bool foreign = header.platform != gl_Platform;
    if (foreign && !*prepared) {
        if (!SwapIt(kSwapQuery, nullptr, nullptr, 0, kSwapVersionStored)
            || !SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored)
            || !SwapIt(kSwapRectPoints, nullptr, nullptr, 0, kSwapVersionStored))
            return false;
        *prepared = true;
    }
    if (foreign)
        SwapBytes(&header.first, 2, 1);
    int32_t slots = (size - kPictogramHeader - kElementTableHeaderSize) / kElementSlotSize;
    int16_t i = header.first;
    for (int32_t steps = 0; i >= 0 && i < slots && steps < slots; ++steps) {
        // The block does not move while it is read: AddFill allocates nothing.
        const uint8_t* slot = reinterpret_cast<const uint8_t*>(*formats) + at + kPictogramHeader
                              + kElementTableHeaderSize + kElementSlotSize * i;
        uint32_t flags;
        int16_t next;
        GraphicElement graphic;
        std::memcpy(&flags, slot + offsetof(ElementRec, flags), 4);
        std::memcpy(&next, slot + offsetof(ElementRec, next), 2);
        std::memcpy(&graphic, slot + offsetof(ElementRec, attr), sizeof graphic);
        if (foreign) {
            SwapBytes(&flags, 4, 1);
            SwapBytes(&next, 2, 1);
        }
        if (!(flags & kElemFlagText)) {
            if (foreign)
                SwapStructType(&graphic, sizeof graphic, kSwapTemplateGraphicElement, kSwapVersionStored);
            if (IsBlend(graphic))
                AddFill(record, &graphic, 0);
        }
        i = next;
    }
    return true;
}

// Places one colour; false once the table holds 256.
bool Append(PaletteWorkRec* record, const RGBColor& rgb)
{
    if (record->tableCount >= kPaletteMaxEntries)
        return false;
    (**record->table).ctTable[record->tableCount++] = {0, rgb};
    return true;
}

// Appends the entries of the standard colour table.
void AppendStandardTable(PaletteWorkRec* record)
{
    for (const ColorSpec& spec : StandardColorTable())
        if (!Append(record, spec.rgb))
            return;
}

}  // namespace

void AddFill(PaletteWorkRec* record, const GraphicElement* graphic, int16_t full)
{
    if (record->pairCount >= kPaletteMaxPairs)
        return;
    uint8_t a = graphic->fillColor, b = graphic->fillBackColor;
    for (int16_t i = 0; i < record->pairCount; ++i) {
        const uint8_t* p = record->pairs[i];
        if ((p[0] == a && p[1] == b) || (p[0] == b && p[1] == a))
            return;
    }
    int weight = graphic->shadeLevels < 2 ? 64 : graphic->shadeLevels;
    if (!record->fullWeight && !full)
        weight /= 4;
    record->pairs[record->pairCount][0] = a;
    record->pairs[record->pairCount][1] = b;
    record->weights[record->pairCount] = uint8_t(weight);
    ++record->pairCount;
}

OSErr TablesColors(PaletteWorkRec* record, ElementTableHandle table)
{
    if (!table)
        return noErr;
    NestedTables nest;
    nest.Enter(table);
    return WalkTable(record, table, &nest);
}

void ScanPictographs(PaletteWorkRec* record, int16_t chartId)
{
    Handle chartList = GetChartList();
    ChartListRec chart;
    if (!IsValidHdl(chartList) || GetListItem(chartList, 0, chartId, &chart, sizeof chart) != noErr)
        return;
    Handle formats = chart.formatList;
    if (!IsValidHdl(formats))
        return;
    int32_t position = GetItemOffset(formats, 0, kPictogramPart);
    if (position == 0)
        return;
    bool prepared = false;
    int16_t id = 0;
    for (int32_t offset; (offset = GetNextOffset(formats, position, &id)) != 0;) {
        int32_t at = position + offset;
        if (at & 1)
            break;
        if (!ScanPictogram(record, formats, at, GetItemSize(formats, position, id), &prepared))
            break;
    }
    if (prepared)
        SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored);
}

void MakeRamp(PaletteWorkRec* record, int16_t pair, int16_t steps)
{
    RGBColor start, end;
    if (pair < 0 || pair >= record->pairCount || steps < 1 || !DocumentTableRGB(record->pairs[pair][0], &start)
        || !DocumentTableRGB(record->pairs[pair][1], &end))
        return;
    int32_t stepR = (int32_t(end.red) - start.red) / steps;
    int32_t stepG = (int32_t(end.green) - start.green) / steps;
    int32_t stepB = (int32_t(end.blue) - start.blue) / steps;
    for (int32_t k = 1; k < steps; ++k) {
        RGBColor c = {uint16_t(start.red + k * stepR), uint16_t(start.green + k * stepG),
                      uint16_t(start.blue + k * stepB)};
        if (!Append(record, c))
            return;
    }
}

void BuildPalette(PaletteWorkRec* record, CTabHandle* out)
{
    (**record->table).ctSeed = GetCTSeed();
    for (int16_t i = 0; i < record->baseCount; ++i) {
        RGBColor rgb;
        if (!DocumentTableRGB(i, &rgb) || !Append(record, rgb))
            break;
    }
    AppendStandardTable(record);
    if (record->pairCount > 0) {
        int32_t room = kPaletteRampLimit - record->tableCount;
        int32_t sum = 0;
        for (int16_t i = 0; i < record->pairCount; ++i)
            sum += record->weights[i];
        for (int16_t i = 0; i < record->pairCount; ++i) {
            int32_t steps = record->weights[i];
            if (sum > room)
                steps = steps * room / sum;
            MakeRamp(record, i, int16_t(std::max<int32_t>(steps, 1)));
        }
    }
    (**record->table).ctSize = int16_t(record->tableCount - 1);
    if (out) {
        Handle copy = record->table;
        *out = nullptr;
        if (HandToHand(&copy) == noErr) {
            SetHandleSize(copy, 8 + 8 * std::max<Size>(record->tableCount, 1));
            *out = CTabHandle(copy);
        }
        return;
    }
    PaletteHandle palette = GetPalette(record->window);
    if (palette) {
        CTab2Palette(record->table, palette, pmTolerant, kPaletteTolerance);
        ActivatePalette(record->window);
    }
}

int16_t OptimizeColors(DocWindow window, int16_t fullWeight, CTabHandle* out)
{
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    if (CGrafPtr port = GetWindowPort(window))
        SetPort(port);
    PaletteWorkRec record{};
    record.window = window;
    record.fullWeight = fullWeight;
    record.baseCount = IAmPrinting ? 0 : kPaletteBaseColors;
    if (AddDialogBlend)
        AddFill(&record, &DialogGraphic, 0);
    if (WStateHandle state = GetWindowState(window)) {
        if (OtherInfoHandle info = WindowOtherInfo(window)) {
            OtherInfoRec other = **info;
            if (other.backgroundId != -1 && other.backgroundState)
                TablesColors(&record, ElementTableHandle(StateClassData(other.backgroundState)));
            if (other.masterId != -1 && other.masterState)
                TablesColors(&record, ElementTableHandle(StateClassData(other.masterState)));
        }
        TablesColors(&record, ElementTableHandle((**state).classData));
    }
    record.table = CTabHandle(NewHandleClear(8 + 8 * kPaletteMaxEntries));
    if (record.table) {
        (**record.table).ctSize = kPaletteMaxEntries - 1;
        BuildPalette(&record, out);
        DisposeHandle(record.table);
    } else if (out) {
        *out = nullptr;
    }
    SetPort(savedPort);
    return 0;
}
