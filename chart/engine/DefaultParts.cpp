// DefaultParts.cpp - generic part defaults, the format-list fallback and the default pattern, colour and
// symbol lists.
//
// Defaults are written into a scratch copy of the request's buffer bounded to the largest read (1000
// bytes), then copied back over the request's size, so a record longer than the caller's size never
// writes past the caller's buffer.
#include "chart/engine/DefaultParts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

Handle g_hColors = nullptr;
Handle g_hPatterns = nullptr;
Handle g_hSymbols = nullptr;

namespace {

constexpr int16_t kMaxDefaultSymbols = 21;   // the preferences keep 21 default symbols
constexpr int16_t kCurrentRevision = 33;

bool SpecialColors() { return (theGeneral.flags & kGeneralFlagSpecialColors) != 0; }

// The preferences, or a record of zeros before they exist.
const PrefsRec& Prefs()
{
    static const PrefsRec zero{};
    return currentPrefs ? **currentPrefs : zero;
}

// The entry a series takes from a list of int16 count + entries held in the current format list as
// partId: entry (s - 1) mod count for series position s >= 1, entry 0 for s == 0; 0 when the part is
// missing or empty. The count is bounded by the item's size. The one entry is read in place: this runs for
// every point of a chart whose points take their defaults.
int16_t PickFromList(int16_t partId, int32_t s)
{
    if (!theFormatList)
        return 0;
    const int32_t size = GetItemSize(theFormatList, 0, partId);
    const Ptr item = size >= 2 ? GetListItemPtr(theFormatList, 0, partId, 2) : nullptr;
    if (!item)
        return 0;
    int32_t count = LoadUnaligned<int16_t>(item);
    count = std::clamp<int32_t>(count, 0, std::min<int32_t>((size - 2) / 2, 512));
    if (count == 0)
        return 0;
    const int32_t i = s == 0 ? 0 : (s - 1) % count;
    return LoadUnaligned<int16_t>(item + 2 + 2 * i);
}

// The count of a 'CLST' copy, bounded by its size; 0 without one.
int16_t ListCount(Handle list)
{
    if (!IsValidHdl(list) || GetHandleSize(list) < 2)
        return 0;
    const int32_t count = LoadUnaligned<int16_t>(*list);
    return int16_t(std::clamp<int32_t>(count, 0, (GetHandleSize(list) - 2) / 2));
}

// The number of default symbols: the default symbol list's count, within the preferences' 21.
int16_t DefaultSymbolCount()
{
    int16_t n = ListCount(g_hSymbols);
    if (n <= 0)
        n = Prefs().symbolCount;
    return int16_t(std::clamp<int16_t>(n, 1, kMaxDefaultSymbols));
}

void SetPenWidth(GraphicElement* g, int16_t width) { g->penWidth = width; }

template <typename T>
T* As(uint8_t* buffer) { return reinterpret_cast<T*>(buffer); }

void PutInt16(uint8_t* at, int16_t v) { StoreUnaligned(at, v); }

// Graphic of the series with pen colour 1 and the shown word (at 30) 1: boxes, lines and areas.
void SeriesGraphicShown(uint8_t* record, int16_t series, bool penBlack)
{
    GetDefaultGraphic(As<GraphicElement>(record), series);
    if (penBlack)
        As<GraphicElement>(record)->lineColor = 1;
    PutInt16(record + 30, 1);
}

void DefaultTextColored(uint8_t* record, uint8_t specialColor)
{
    GetDefaultText(As<TextElement>(record));
    if (SpecialColors())
        As<TextElement>(record)->color = specialColor;
}

OSStatus LoadList(Handle* out, int16_t id)
{
    if (*out)
        return noErr;
    Handle resource = GetResource(kChartListResType, id);
    if (!resource)
        return ResError() != noErr ? ResError() : OSStatus(resNotFound);
    // A declined flipper hands the resource over as stored: the size is checked again here.
    const Size size = GetHandleSize(resource);
    int16_t count = 0;
    if (size >= 2)
        std::memcpy(&count, *resource, 2);
    if (size < 2 || count < 0 || size != 2 + 2 * Size(count)) {
        ReleaseResource(resource);
        return kFlipperDeclinedErr;
    }
    *out = CloneHandle(resource);
    ReleaseResource(resource);
    return *out ? noErr : OSStatus(memFullErr);
}

}  // namespace

// ---- Attribute defaults -------------------------------------------------------------------------------

void GetDefaultGraphic(GraphicElement* graphic, int16_t series)
{
    // Per-point requests carry a negative series: its position counts as the series'.
    const int32_t s = std::abs(int32_t(series));
    const int16_t pattern = PickFromList(kPartDefaultPatterns, s);
    const int16_t color = PickFromList(kPartDefaultColors, s);
    graphic->fillPattern = uint8_t(pattern);
    graphic->linePattern = 3;
    if (s == 0) {
        graphic->fillColor = 0;
        graphic->lineColor = 1;
    } else {
        graphic->fillColor = uint8_t(color);
        graphic->lineColor = graphic->fillColor;
    }
    if (config.graphicsMode == 1)
        graphic->fillPattern = 3;
    else if (config.graphicsMode == 2)
        graphic->fillColor = graphic->lineColor = 1;
    graphic->fillBackColor = 0;
    graphic->lineBackColor = 0;
    SetPenWidth(graphic, 256);
    graphic->blendKind = 0;
    graphic->dashCode = 0;
    graphic->blendCentre = 0;
    graphic->shadeLevels = 0;
}

OSErr SetDefaultText()
{
    const TextElement& prefs = Prefs().chartText;
    TextElement text{};
    text.font = prefs.font;
    text.size = prefs.size;
    text.style = prefs.style;
    text.color = prefs.color;
    std::memcpy(text.dropShadow, prefs.dropShadow, sizeof text.dropShadow);
    if (SpecialColors())
        text.dropShadow[0] = kSpecialTextShade;
    if (!theFormatList)
        return kListBadHandle;
    const OSErr err = SetListItem(theFormatList, 0, kPartTextElement241, &text, sizeof text);
    return err > 0 ? err : OSErr(noErr);
}

void GetDefaultText(TextElement* text)
{
    TextElement stored{};
    if (GetFormat(kPartTextElement241, 0, 0, &stored, sizeof stored) == kChartDefaulted) {
        SetDefaultText();
        GetFormat(kPartTextElement241, 0, 0, &stored, sizeof stored);
    }
    text->font = stored.font;
    text->size = stored.size;
    text->style = stored.style;
    text->color = stored.color;
    std::memcpy(text->dropShadow, stored.dropShadow, sizeof text->dropShadow);
    text->alignment = 2;
    text->numberFormat = 0;
    text->option1 = 0;
    text->option2 = 1;
}

void GetDefaultSymbol(SymbolRec* symbol, int16_t series)
{
    GetDefaultText(&symbol->text);
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, series);
    symbol->text.color = graphic.lineColor;
    // Entry i (1-based) of the preferences' symbol tables. Series 0 (the chart as a whole) takes the
    // first entry: the tables' slot before entry 1 is their count, not a symbol.
    const int32_t s = std::abs(int32_t(series));
    const int16_t i = s == 0 ? 1 : int16_t((s - 1) % DefaultSymbolCount() + 1);
    const PrefsRec& prefs = Prefs();
    symbol->text.font = prefs.symbolFonts[i - 1];
    symbol->text.labelTextId = prefs.symbolShapes[i - 1];   // the symbol code
    symbol->text.size = int8_t(prefs.symbolSizes[i - 1]);
    symbol->text.textFlags |= prefs.symbolStyles[i - 1];
    if (UsePictoSymbols)
        symbol->text.textFlags |= 0x4;   // drawn as a pictograph
    symbol->options |= 0x10;
    symbol->text.dropShadow[3] = 0;
}

void GetDefaultGridTick(int16_t partId, int16_t axis, GridTickRec* gridTick)
{
    const int16_t part = int16_t(std::abs(int32_t(partId)));
    if (axis <= 0) {
        gridTick->shown = 1;
        GetDefaultGraphic(&gridTick->graphic, 0);
        if (SpecialColors())
            gridTick->graphic.lineColor = kSpecialPenColor;
        switch (part) {
        case 5:
        case 8:
            gridTick->style = 1;
            gridTick->graphic.penWidth = 128;
            break;
        case 6:
            gridTick->style = 1;
            gridTick->graphic.penWidth = 64;
            break;
        case 4:
            gridTick->style = 0;
            gridTick->graphic.linePattern = 3;
            gridTick->graphic.penWidth = 64;
            break;
        default:   // 3 and 7
            gridTick->style = 8;
            gridTick->graphic.penWidth = 128;
            break;
        }
        return;
    }
    // The preferences keep four records: parts 3 and 7, 4, 5 and 8, 6.
    const int which = part == 4 ? 1 : (part == 5 || part == 8) ? 2 : part == 6 ? 3 : 0;
    std::memcpy(gridTick, Prefs().gridTick[which], sizeof *gridTick);
    if (part == 4)
        gridTick->graphic.linePattern = 3;
    if ((part == 3 || part == 4 || part == 7) && (axis == 2 || axis == 4 || axis == 6))
        gridTick->style = 0;
}

void GetDefaultTickLength(int16_t, int16_t axis, TickLengthRec* tickLength)
{
    if (axis == 0) {
        tickLength->major = 1536;
        tickLength->minor = 768;
        tickLength->labelGap = 1024;
        return;
    }
    tickLength->major = Prefs().tickLengths[0];
    tickLength->minor = Prefs().tickLengths[1];
    tickLength->labelGap = Prefs().tickLengths[2];
}

void GetDefaultDepth(DepthRec* depth)
{
    depth->v = -2560;
    depth->h = 2560;
}

// ---- DefaultPart --------------------------------------------------------------------------------------

namespace {

// The error-bar block of a series' part -97, with bit 0x2 in its closing word, into each of a set's three.
void FillErrorBarSet(ErrorBarSettingsRec* set, const ErrorBarValueRec& bar)
{
    for (ErrorBarValueRec* b : {&set->upper, &set->lower, &set->both}) {
        *b = bar;
        b->flags |= kErrorBarFlagAllSeries;
    }
}

OSErr FillDefault(int16_t part, int16_t series, uint8_t* record, int32_t size)
{
    const bool special = SpecialColors();
    switch (part) {
    case 3: case 4: case 5: case 6: case 7: case 8:
        GetDefaultGridTick(part, series, As<GridTickRec>(record));
        return noErr;
    case 11: case 12: case 14:
    case 23: case 24: case 25: case 26: case 27: case 61:
        SeriesGraphicShown(record, series, true);
        return noErr;
    case 21: case 64: case 65:
        GetDefaultSymbol(As<SymbolRec>(record), series);
        return noErr;
    case 22: case 66: case 103: case 104: case 111: case 112: case 113: case 114: case 122: case 123: case 321:
        SeriesGraphicShown(record, series, false);
        return noErr;
    case 41: case 73: case 118: case 260: {
        GraphicElement* g = As<GraphicElement>(record);
        GetDefaultGraphic(g, 0);
        if (special) {
            g->fillColor = kSpecialBackFillColor;
            g->lineColor = kSpecialPenColor;
        } else {
            g->fillPattern = 2;
        }
        return noErr;
    }
    case 42:
        DefaultTextColored(record, kSpecialTitleColor);
        return noErr;
    case 43: case 44: case 69: case 130: case 242: case 317:
        DefaultTextColored(record, kSpecialLabelColor);
        PutInt16(record + 30, 1);
        return noErr;
    case 45: case 261:
        DefaultTextColored(record, kSpecialValueColor);
        As<TextElement>(record)->option2 = 2;   // a box in the second colour behind the value
        // The special value colour is light: its box takes the back planes' colour rather than the second
        // colour's white, which would hide the text.
        if (special)
            As<TextElement>(record)->option3 = kSpecialBackFillColor;
        return noErr;
    case 46:
        DefaultTextColored(record, kSpecialLabelColor);
        if (special)
            As<TextElement>(record)->dropShadow[0] = kSpecialTextShade;
        return noErr;
    case 62:
        GetDefaultTickLength(part, series, As<TickLengthRec>(record));
        return noErr;
    case 70: {
        ShowValuesRec* v = As<ShowValuesRec>(record);
        GetDefaultText(&v->text);
        v->shown = 1;
        v->offset = 2000;
        return noErr;
    }
    case 71:
        GetDefaultDepth(As<DepthRec>(record));
        return noErr;
    case 72: case 119:
        GetBarPlacementDefaults(As<BarPlacementRec>(record), int16_t((theGeneral.flags & kGeneralFlagStacked) != 0));
        return noErr;
    case 75: case 76: case 243: case 244: {
        ShowValuesRec* v = As<ShowValuesRec>(record);
        v->position = 1;
        v->content = 1;
        v->oldRotation = 1;
        v->flags = 1;
        v->rotation = 1;
        return noErr;
    }
    case 96: case 116:
        return kChartErrLegendDefault;
    case 97: {
        ErrorBarValueRec* e = As<ErrorBarValueRec>(record);
        for (ChartReal* v : {&e->fraction, &e->deviations, &e->constant})
            v->value = 1.0;
        e->column = 1;
        return noErr;
    }
    case 98: {
        LabelInfoRec* l = As<LabelInfoRec>(record);
        l->flags = 12;
        l->titleRotation = 5;
        l->labelRotation = 5;
        return noErr;
    }
    case 100: {
        CurveInfoRec* c = As<CurveInfoRec>(record);
        c->kind = 0;
        c->direction = 1;
        c->nodeCount = 25;
        c->degree = 3;
        c->digits = 6;
        c->flags = 0;
        c->termMask = -1;
        return noErr;
    }
    case 101: case 107: case 117: case 147: case 131: case 156:
    case 297: case 310: case 311: case 312:
        return noErr;
    case 102: {
        // The start of a new curve's formula text: at most 5 bytes of the string, as a C string.
        unsigned char text[256] = {};
        QVGetIndString(text, 3100, 1);
        int32_t n = std::min<int32_t>({text[0], 5, size - 1});
        while (n > 0 && n < text[0] && (text[1 + n] & 0xC0) == 0x80)
            --n;   // UTF-8: the cut falls on a character boundary
        if (n > 0)
            std::memcpy(record, text + 1, size_t(n));
        if (size > 0)
            record[std::max<int32_t>(n, 0)] = 0;
        return noErr;
    }
    case 105:
        GetDefaultGraphic(As<GraphicElement>(record), series);
        As<GraphicElement>(record)->fillPattern = 1;
        return noErr;
    case 108: {
        OverlayInfoRec* o = As<OverlayInfoRec>(record);
        o->flags = 0x4;   // kOverlayAutoFirst
        o->overlayType = 0;
        o->firstOverlaySeries = int16_t((theNumSeries + 1) / 2 + 1);
        return noErr;
    }
    case 109:
        PutInt16(record, kCurrentRevision);
        return noErr;
    case 110: {
        ErrorBarSettingsRec* set = As<ErrorBarSettingsRec>(record);
        const int16_t s = int16_t(std::abs(int32_t(series)));
        const OSErr err = GetFormat(-kPartErrorBarInfo2_115, s, 0, set, sizeof *set);
        if (err > 0)
            return err;
        for (ErrorBarValueRec* b : {&set->upper, &set->lower, &set->both})
            b->flags |= kErrorBarFlagAllSeries;
        return noErr;
    }
    case 115: {
        ErrorBarValueRec bar{};
        const OSErr err = GetFormat(-kPartErrorBarInfo, series, 0, &bar, sizeof bar);
        if (err > 0)
            return err;
        ErrorBarSettingsRec* set = As<ErrorBarSettingsRec>(record);
        FillErrorBarSet(set, bar);
        set->mode = 0;
        set->capLength = 1842;
        set->capUnits = 0;
        return noErr;
    }
    case 146: {
        GraphicElement* g = As<GraphicElement>(record);
        GetDefaultGraphic(g, 0);
        g->fillPattern = 1;
        g->linePattern = 1;
        return noErr;
    }
    case 150: {
        BubbleOptionsRec* b = As<BubbleOptionsRec>(record);
        b->maxBubbleSize = GetDefaultLegendAxisLength();
        GetDefaultLegendAxisPosition(&b->legendAxisLine, b->maxBubbleSize);
        b->sizeMethod = 2;
        b->legendFlags = 97;
        b->legendGap = 2048;
        return noErr;
    }
    case 181: case 182: {
        GridTickRec* g = As<GridTickRec>(record);
        g->shown = 1;
        GetDefaultGraphic(&g->graphic, 0);
        if (special)
            g->graphic.lineColor = kSpecialPenColor;
        g->style = 0;
        g->graphic.penWidth = part == 182 ? 64 : 128;
        return noErr;
    }
    case 185: case 186:
    case 189: case 190: case 191: case 192: case 193: case 194: case 195: case 196:
    case 197: case 198: case 199: case 200: case 201: case 202: case 203: case 204:
        GetDefaultGraphic(As<GraphicElement>(record), series);
        return noErr;
    case 187: case 299:
        return noErr;
    case 188:
        PutInt16(record, IsKanjiVersion() ? 1 : 0);
        return noErr;
    case 205: {
        PutInt16(record, 1);
        PutInt16(record + 2, 5);
        PutInt16(record + 4, 0);
        StoreUnaligned(record + 6, 0.1);
        return noErr;
    }
    case 241:
        if (OSErr err = SetDefaultText(); err != noErr)
            return err;
        return GetListItem(theFormatList, 0, kPartTextElement241, record, sizeof(TextElement));
    case 285:
        PutInt16(record, 0);
        PutInt16(record + 2, -1);
        return noErr;
    case 309:
        GetDefaultBinningOptions(As<BinInfoRec>(record), theChartType);
        return noErr;
    case 318: {
        // Break marks: the chart's pen, both segments keeping the axis's steps, the lower segment taking
        // half the axis, a gap of 0.1 inch (half a centimetre in the Japanese edition), diagonal marks of
        // the same size.
        AxisBreakRec* b = As<AxisBreakRec>(record);
        GetDefaultGraphic(&b->graphic, 0);
        if (special)
            b->graphic.lineColor = kSpecialPenColor;
        b->flags = 3;
        const bool kanji = IsKanjiVersion();
        StoreUnaligned(record + 70, 0.5);
        StoreUnaligned<int32_t>(record + 80, kanji ? 3629 : 1843);
        PutInt16(record + 84, kanji ? 1 : 0);
        PutInt16(record + 86, 2);
        StoreUnaligned<int32_t>(record + 88, kanji ? 3629 : 1843);
        PutInt16(record + 92, kanji ? 1 : 0);
        return noErr;
    }
    default:
        return kChartErrNoDefault;
    }
}

}  // namespace

OSErr AnswerDefault(FormatRequestRec* request, const void* record, size_t size)
{
    std::memcpy(request->buffer, record, std::min(size, size_t(std::max<int32_t>(request->size, 0))));
    return noErr;
}

OSErr DefaultGeneral(FormatRequestRec* request, int16_t chartType, uint32_t flags, bool full)
{
    GeneralRec general{};
    general.chartType = chartType;
    general.flags = flags;
    if (full) {
        general.legendH.value = 1.25;
        general.legendV.value = 0.25;
        general.legendWidth = 256;
        general.legendHeight = 256;
    }
    return AnswerDefault(request, &general, sizeof general);
}

namespace {

// A default worked out while PartDefaultsKept lives: what it was asked with and what it answered.
struct KeptDefault {
    uint32_t list;        // the format list's handle id
    int16_t chartType, part, series;
    uint32_t generalFlags;
    int32_t size;
    OSErr err;
    std::vector<uint8_t> given, answer;   // size bytes each
};

struct KeptDefaults {
    int depth = 0;
    std::vector<KeptDefault> entries;   // a pass asks for a handful
    static constexpr size_t kMost = 16;
};

KeptDefaults& Kept()
{
    static KeptDefaults kept;   // main thread only, as every chart build
    return kept;
}

KeptDefault* FindKept(int16_t part, int16_t series, const uint8_t* given, int32_t size)
{
    for (KeptDefault& k : Kept().entries)
        if (k.part == part && k.series == series && k.size == size && k.list == theFormatList.Id() &&
            k.chartType == theChartType && k.generalFlags == theGeneral.flags &&
            (size == 0 || std::memcmp(k.given.data(), given, size_t(size)) == 0))
            return &k;
    return nullptr;
}

}  // namespace

PartDefaultsKept::PartDefaultsKept()
{
    if (Kept().depth++ == 0)
        Kept().entries.clear();
}

PartDefaultsKept::~PartDefaultsKept()
{
    if (--Kept().depth == 0)
        Kept().entries.clear();
}

void ForgetPartDefaults()
{
    Kept().entries.clear();
}

OSErr DefaultPart(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    const int32_t size = std::clamp<int32_t>(request->size, 0, kFormatMaxRead);
    const bool keeping = Kept().depth > 0 && request->buffer;
    if (const KeptDefault* k = keeping ? FindKept(part, request->series, static_cast<const uint8_t*>(request->buffer), size)
                                       : nullptr) {
        if (k->err == noErr && size > 0)
            std::memcpy(request->buffer, k->answer.data(), size_t(size));
        return k->err;
    }
    // Room for the largest record whatever the caller's size; the caller gets its size's worth.
    uint8_t work[kFormatMaxRead] = {};
    if (request->buffer && size > 0)
        std::memcpy(work, request->buffer, size_t(size));
    std::vector<uint8_t> given;
    if (keeping)
        given.assign(work, work + size);
    const OSErr err = FillDefault(part, request->series, work, std::max<int32_t>(size, 1));
    if (err == noErr && request->buffer && size > 0)
        std::memcpy(request->buffer, work, size_t(size));
    if (keeping) {
        KeptDefault entry{theFormatList.Id(), theChartType, part, request->series, theGeneral.flags, size, err,
                          std::move(given), std::vector<uint8_t>(work, work + size)};
        std::vector<KeptDefault>& entries = Kept().entries;
        if (entries.size() >= KeptDefaults::kMost)
            entries.erase(entries.begin());
        entries.push_back(std::move(entry));
    }
    return err;
}

// ---- FormatItem ---------------------------------------------------------------------------------------

OSErr FormatItem(FormatRequestRec* request)
{
    if (!(request->flags & kFormatWrite)) {
        ChartDefaultProc proc = IsChartType(theChartType) ? DefaultParts[theChartType] : nullptr;
        return proc ? proc(request) : DefaultPart(request);
    }
    // Store: make the sub-lists from the request's level down, then the record.
    for (int16_t level = request->level; level <= 3; ++level) {
        int16_t key = FormatKeyAt(request, level);
        if (FormatRecordAt(request, level)) {
            OSErr err = SetListItem(theFormatList, request->position, key, request->buffer, request->size);
            if (err != noErr)
                return err;
            if (request->partId == kPartGeneral && request->series == 0 && request->size >= int32_t(sizeof(GeneralRec)))
                std::memcpy(&theGeneral, request->buffer, sizeof(GeneralRec));
            return noErr;
        }
        int32_t sub = NewListItem(theFormatList, request->position, kListKindBS, key);
        if (sub == 0)
            return ListError != noErr ? ListError : OSErr(kChartErrNoMemory);
        request->position += sub;
        request->level = int16_t(level + 1);
    }
    return kChartErrTooDeep;
}

// ---- Default lists ------------------------------------------------------------------------------------

OSStatus FlipCLST(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != kChartListResType || !data || size < 2 || (size & 1))
        return kFlipperDeclinedErr;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    uint16_t raw;
    std::memcpy(&raw, bytes, 2);
    const uint16_t native = currentlyNative ? raw : uint16_t((raw << 8) | (raw >> 8));
    const int32_t count = int16_t(native);
    if (count < 0 || size != uint32_t(2 + 2 * count))
        return kFlipperDeclinedErr;
    for (uint32_t at = 0; at < size; at += 2)
        std::swap(bytes[at], bytes[at + 1]);
    return noErr;
}

OSStatus InstallChartFlippers()
{
    // Chart lists and the chart scripts old libraries may hold are both stored big-endian.
    OSStatus status = RegisterResourceFlipper(kChartListResType, FlipCLST);
    if (status == noErr)
        status = RegisterResourceFlipper(kChartScriptResType, FlipCSCR);
    return status;
}

void InitColorTable() { LoadList(&g_hColors, kDefaultColorList); }
void InitPatternTable() { LoadList(&g_hPatterns, kDefaultPatternList); }
void InitSymbolTable() { LoadList(&g_hSymbols, DefaultSymbolList); }

OSErr InitDefaultTables(int16_t partId, Handle table)
{
    if (!theFormatList)
        return kListBadHandle;
    if (GetItemOffset(theFormatList, 0, partId) != 0)
        return noErr;
    // Without the application's list (its resource missing or damaged) there is nothing to give: the
    // defaults then read an empty list, and the chart still builds.
    if (!IsValidHdl(table))
        return noErr;
    return SetFormatHandle(table, partId, 0, 0, 0);
}

OSErr InitDefaultPatterns() { return InitDefaultTables(kPartDefaultPatterns, g_hPatterns); }

OSErr InitDefaultColors() { return InitDefaultTables(kPartDefaultColors, g_hColors); }

OSErr InitNewDefColors()
{
    Handle list = NewHandle(2 + 2 * kSpecialColorCount);
    if (!list)
        return kChartErrNoMemory;
    StoreUnaligned<int16_t>(*list, kSpecialColorCount);
    for (int16_t i = 0; i < kSpecialColorCount; ++i)
        StoreUnaligned<int16_t>(*list + 2 + 2 * i, kSpecialColors[i]);
    const OSErr err = InitDefaultTables(kPartDefaultColors, list);
    DisposeHandle(list);
    return err;
}

OSErr InitNewDefPatColors()
{
    if (OSErr err = InitDefaultPatterns(); err != noErr)
        return err;
    return SpecialColors() ? InitNewDefColors() : InitDefaultColors();
}

OSErr InitOldDefPatColors()
{
    if (OSErr err = InitDefaultColors(); err != noErr)
        return err;
    return InitDefaultPatterns();
}
