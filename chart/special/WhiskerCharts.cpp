// WhiskerCharts.cpp - the fallback builders, format procedures and default records of whisker, candle, box
// and volume-whisker charts (see Whiskers.h); the glyphs are Whiskers.cpp's.
#include "chart/special/Whiskers.h"

#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/SpecialElements.h"

#include <cstdlib>
#include <cstring>

namespace {

// Answers format requests with default records and runs the builds for four related chart types.
// Each default entry passes its chart type and general flags down a chain: candle and box requests
// try their own parts first, then the common ones, and what is left goes to DefaultPart. The build
// entries choose the glyph through the globals candle and box, then share one routine that makes
// the frame, axes and labels before the glyphs. Those two globals must hold their values until
// BuildWhiskers returns, and a guard object clears them afterwards.
constexpr uint8_t kSpecialFrameFill = 106;
constexpr uint8_t kSpecialLegendText = 110;
constexpr uint8_t kSpecialLegendTextBack = 111;
constexpr uint8_t kDecreasingFill = 14;
constexpr int32_t kCandleSample = 4608;    // 18 pt
constexpr int32_t kWhiskerSample = 0x3000; // 48 pt
constexpr int32_t kBoxCapLength = 3686;    // 0.2 inch

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

// Treats a status as an error when it is above zero. Negative values become noErr, so a negative
// GetFormat result does not stop a build.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Clears the glyph kind on every way out of a fallback build.
struct GlyphKindOff {
    ~GlyphKindOff() { candle = box = 0; }
};

OSErr AnswerGraphic(FormatRequestRec* request, const GraphicElement& graphic)
{
    return AnswerDefault(request, &graphic, sizeof graphic);
}

// A penWidth of 0 means "keep the width from GetDefaultGraphic", so this helper cannot be used to
// ask for a pen of width 0.
GraphicElement SeriesGraphic(int16_t series, int16_t penWidth = 0)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, series);
    if (penWidth)
        graphic.penWidth = penWidth;
    return graphic;
}

// Axes 1 and 2 are value axes unless the axes are switched (then 3 and 4 are).
OSErr DefaultWhiskerAxis(FormatRequestRec* request)
{
    const int16_t axis = request->series;
    const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    // With unswitched axes, a request for axis 1 or 2 gets the value record and axis 3 gets the
    // category record; switching reverses this.
    const bool value = switched ? (axis == 3 || axis == 4) : (axis == 1 || axis == 2);
    AxisRec record{};
    if (value) {
        record.flags = 0x3C04;
        record.omega.value = 10;
        // The value scale starts as 0 to 10 in steps of 2, and breakStart and breakEnd repeat
        // those limits so the one stretch covers the whole axis.
        record.alpha.value = 0;
        record.majorStep.value = 2;
        record.minorCount = 4;
        record.breakStart.value = 0;
        record.breakEnd.value = 10;
        record.axisNumber = axis;
    } else {
        record.flags = 0x40040;
        // Category c takes up the stretch from c - 1 to c on this scale, so the axis ends at the
        // category count. CalcWhiskerRect places its glyphs in the same units.
        record.omega.value = theNumCategories;
        record.alpha.value = 0;
        record.majorStep.value = 1;
        record.minorCount = 2;
        record.breakStart.value = 0;
        record.breakEnd.value = theNumCategories;
        record.labelInterval = 1;
    }
    record.majorTimeUnit = 0;
    record.minorTimeUnit = 0;
    record.axisOn = 1;
    record.graphic = SeriesGraphic(0);
    if (SpecialColours())
        record.graphic.lineColor = kSpecialPenColor;
    // Applied after both branches, so axes 2 and 4 get the flag whether they carry values or
    // categories.
    if (axis == 2 || axis == 4)
        record.flags |= kAxisFlagCrossAtEnd;
    return AnswerDefault(request, &record, sizeof record);
}

OSErr DefaultWhiskerOptions(FormatRequestRec* request)
{
    WhiskerOptionsRec options{};
    options.candleSample = {kCandleSample, kCandleSample};
    options.whiskerSample = {kWhiskerSample, kWhiskerSample};
    options.tickRatio.value = 0.25;
    // Outlier caps start switched on for box charts alone; the other types keep zero flags and a
    // zero cap length from the initialiser.
    if (theChartType == kChartTypeBox) {
        options.flags = kWhiskerOptOutlierCaps;
        options.capLength = kBoxCapLength;
    }
    return AnswerDefault(request, &options, sizeof options);
}

OSErr DefaultLegendTexts(FormatRequestRec* request)
{
    TickLabelRec label{};
    GetDefaultText(&label.text);
    label.shown = 1;
    if (SpecialColours()) {
        // These two entries are written by byte offset, so bytes 5 and 16 of the text record must
        // keep their places if its layout changes.
        auto* bytes = reinterpret_cast<uint8_t*>(&label.text);
        bytes[5] = kSpecialLegendText;
        bytes[16] = kSpecialLegendTextBack;
    }
    return AnswerDefault(request, &label, sizeof label);
}

// The records every one of the four types shares; anything else the engine's.
OSErr DefaultCommonParts(FormatRequestRec* request, int16_t type, uint32_t generalFlags)
{
    // Requests may carry the part id with either sign, and both signs get the same default. The
    // switch below therefore lists positive ids.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: return DefaultGeneral(request, type, generalFlags);
    case kPartAxis: return DefaultWhiskerAxis(request);
    case kPartGridTick3: {
        GridTickRec grid{};
        grid.graphic = SeriesGraphic(0, 128);
        if (SpecialColours())
            grid.graphic.lineColor = kSpecialPenColor;
        grid.style = 0;
        grid.shown = 1;
        return AnswerDefault(request, &grid, sizeof grid);
    }
    case kPartBarPlacement72: {
        WhiskerOptionsRec options{};
        // The bar gap depends on the whisker options, so they are read while answering this
        // request. A positive status counts as not overlaid.
        const int16_t overlaid =
            GetFormat(kPartWhiskerOptions, 0, 0, &options, sizeof options) <= 0 && (options.flags & kWhiskerOptOverlaid);
        BarPlacementRec placement{};
        if (type == kChartTypeVolumeWhisker)
            VolumeWhiskerPlacementDefaults(&placement, overlaid);
        else
            WhiskerPlacementDefaults(&placement, overlaid);
        return AnswerDefault(request, &placement, sizeof placement);
    }
    // The requested series is passed on here, so the default graphic can differ from series to
    // series; the whisker part below uses series 0 for all.
    case kPartGraphicElement273: return AnswerGraphic(request, SeriesGraphic(request->series, 128));
    case kPartWhiskerOptions: return DefaultWhiskerOptions(request);
    case kPartGraphicElement286: {
        GraphicElement graphic = SeriesGraphic(0);
        if (SpecialColours()) {
            graphic.fillPattern = 3;
            graphic.fillColor = kSpecialFrameFill;
            graphic.lineColor = kSpecialPenColor;
        } else {
            graphic.fillPattern = 2;
            graphic.fillColor = 0;
        }
        return AnswerGraphic(request, graphic);
    }
    case kPartWhisker: return AnswerGraphic(request, SeriesGraphic(0, 128));
    case kPartTickLabel292: return DefaultLegendTexts(request);
    default: break;
    }
    // Volume-whisker charts skip this answer and take the engine's own default for the part.
    if (part == kPartBubble236 && type != kChartTypeVolumeWhisker)
        return AnswerGraphic(request, SeriesGraphic(1));
    return DefaultPart(request);
}

// Candles' records (types 46 and 53), then the shared ones.
OSErr DefaultCandleRecords(FormatRequestRec* request, int16_t type, uint32_t generalFlags)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartCandleInc274:
    case kPartCandleDec275: {
        BoxRec candleBox{};
        candleBox.graphic = SeriesGraphic(0);
        candleBox.graphic.fillPattern = 3;
        // The two boxes differ in fill colour alone: 0 for the increasing one, kDecreasingFill for
        // the decreasing one. The legend samples below repeat the same pair, so change them
        // together.
        candleBox.graphic.fillColor = part == kPartCandleInc274 ? 0 : kDecreasingFill;
        candleBox.graphic.lineColor = 1;
        candleBox.shown = 1;
        return AnswerDefault(request, &candleBox, sizeof candleBox);
    }
    case kPartCandleOptions: {
        const uint8_t zero[4] = {};
        return AnswerDefault(request, zero, sizeof zero);
    }
    case kPartGraphicElement287: {
        // The candle legend's frame borrows the default of part 286. The part id is changed in a
        // copy, which leaves the caller's request as it was.
        FormatRequestRec frame = *request;
        frame.partId = kPartGraphicElement286;
        return DefaultCommonParts(&frame, type, generalFlags);
    }
    case kPartCandleIncLeg:
    case kPartCandleDecLeg: {
        GraphicElement graphic = SeriesGraphic(request->series);
        graphic.fillPattern = 3;
        graphic.fillColor = part == kPartCandleIncLeg ? 0 : kDecreasingFill;
        graphic.lineColor = 1;
        return AnswerGraphic(request, graphic);
    }
    case kPartTickLabel291: return DefaultLegendTexts(request);
    default: return DefaultCommonParts(request, type, generalFlags);
    }
}

// The frame, axes and labels of a fallback build, then the glyphs; the glyph kind is the globals'.
OSErr BuildWhiskerFrameAndGlyphs()
{
    // Declared first so that it is destroyed last: candle and box stay set throughout
    // BuildWhiskers and are cleared on the error returns too.
    GlyphKindOff off;
    WhiskerOptionsRec options{};
    // This read acts as a check: a positive status ends the build before any frame or axis is
    // made.
    if (OSErr err = Positive(GetFormat(kPartWhiskerOptions, 0, 0, &options, sizeof options)))
        return err;
    const int16_t switched = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
    // Unlike the read above, any nonzero status stops the build here, negative ones included.
    if (OSErr err = BuildFrameAxesAndLabels((theGeneral.flags & kGeneralFlagShowBack) != 0, switched))
        return err;
    WhiskerBuildRec request{};
    // BuildWhiskers writes these two fields back into the same globals, so the request has to
    // carry them; left at zero they would turn a candle or box build into plain whiskers.
    request.candle = candle;
    request.box = box;
    return BuildWhiskers(&request);
}

OSErr FormatParts(bool volume)
{
    struct Part {
        int16_t id, series;
        int32_t size;
    };
    static constexpr Part kParts[] = {
        {kPartGeneral, 0, 58},    {-kPartAxis, 3, 166},     {-kPartAxis, 1, 166},     {-kPartAxis, 2, 166},
        {-kPartGridTick3, 3, 36}, {-kPartGridTick3, 1, 36}, {-kPartGridTick5, 3, 36}, {-kPartGridTick5, 1, 36},
        {-kPartGridTick6, 1, 36},
    };
    for (const Part& p : kParts) {
        // Axis 2 gets a record for volume-whisker charts alone, where it is the value axis of the
        // whiskers. The other types set up eight of the nine rows.
        if (p.id == -kPartAxis && p.series == 2 && !volume)
            continue;
        // The first nonzero status ends the loop, so the rows after it are left without
        // initialisation.
        if (OSErr err = InitPartFormat(p.id, p.series, 0, p.size))
            return err;
    }
    return noErr;
}

}  // namespace

// Sets no glyph kind itself and so relies on candle and box being 0 on entry, which is how the
// guard leaves them after every build.
OSErr BuildWhiskerChart()
{
    return BuildWhiskerFrameAndGlyphs();
}

OSErr BuildCandleChart()
{
    // Only candle is set, so box must already be 0; otherwise the glyphs would also get the box
    // chart's median, mean and single position.
    candle = 1;
    return BuildWhiskerFrameAndGlyphs();
}

OSErr BuildBoxChart()
{
    box = 1;
    return BuildWhiskerFrameAndGlyphs();
}

OSErr BuildVolumeWhiskerChart()
{
    // Clears both kinds explicitly, so this build does not depend on what ran before it.
    candle = box = 0;
    return BuildWhiskerFrameAndGlyphs();
}

OSErr FormatWhiskerChart()
{
    return FormatParts(false);
}

OSErr FormatCandleChart()
{
    return FormatWhiskerChart();
}

OSErr FormatBoxChart()
{
    return FormatWhiskerChart();
}

OSErr FormatVolumeWhiskerChart()
{
    return FormatParts(true);
}

OSErr DefaultWhiskerParts(FormatRequestRec* request)
{
    // The flags value is used only when the general part is requested; the type also steers the
    // placement and bubble defaults.
    return DefaultCommonParts(request, kChartTypeWhisker, 0x802188);
}

OSErr DefaultVolumeWhiskerParts(FormatRequestRec* request)
{
    return DefaultCommonParts(request, kChartTypeVolumeWhisker, 0x80802188);
}

OSErr DefaultCandleParts(FormatRequestRec* request)
{
    return DefaultCandleRecords(request, kChartTypeCandle, 0x802188);
}

OSErr DefaultBoxParts(FormatRequestRec* request)
{
    // Box charts ask for box statistics in their data processing. This is tested before the shared
    // candle records because those would pass the part on to the engine's default.
    if (std::abs(int32_t(request->partId)) == kPartProcessDataFormat) {
        ProcessDataFormatRec settings{};
        settings.kind = kProcessBoxStatistics;
        return AnswerDefault(request, &settings, sizeof settings);
    }
    return DefaultCandleRecords(request, kChartTypeBox, 0x102008);
}

void WhiskerPlacementDefaults(BarPlacementRec* placement, int16_t overlaid)
{
    // Overlaid charts get a bar gap of -100 and others 50. The volume version below uses the same
    // gaps but a category gap of 50 in place of 150.
    placement->barGap = overlaid ? -100 : 50;
    placement->categoryGap = 150;
}

void VolumeWhiskerPlacementDefaults(BarPlacementRec* placement, int16_t overlaid)
{
    placement->barGap = overlaid ? -100 : 50;
    placement->categoryGap = 50;
}
