// ChartRevision.cpp - the revision of older format lists (see the header).
#include "chart/engine/ChartRevision.h"

#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/special/TableFormats.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"
#include "UI_Sources/UIFile/Naturalize.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

// Bits of the flags ReviseChartScript gathers: the base chart and the overlay pass.
constexpr uint32_t kBaseBit = 0x1;
// One word can speak for both passes: 0x1 is on in the chart itself, 0x2 on in the overlay, 0x3 on
// in both.
constexpr uint32_t kOverlayBit = 0x2;

// Keeps a positive status as an error and turns zero or a negative one into noErr. Callers use it
// where a negative result of GetFormat or SetFormat must not stop the revision.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// Tests the global theChartType, so a repair step gives a correct answer only after ReviseChart
// has copied the type out of the general record.
bool TypeIn(std::initializer_list<int16_t> types)
{
    return std::find(types.begin(), types.end(), theChartType) != types.end();
}

// Writes whatever theGeneral holds now, so a step must change the global before calling this.
// SetFormat receives a local copy and not the address of the global.
OSErr StoreGeneralRecord()
{
    GeneralRec record = theGeneral;
    return Positive(SetFormat(kPartGeneral, 0, 0, &record, sizeof record));
}

// Sets a general flag, stores part 1 and sets the script entry of code after the new flags.
void SetFlagAndScript(uint32_t flag, int32_t code)
{
    // The flag goes in first: both the stored record and the flags handed to SaveScriptItem are
    // taken from theGeneral.
    theGeneral.flags |= flag;
    StoreGeneralRecord();
    SaveScriptItem(theGeneral.flags, flag, theChartType, 0, nullptr, code);
}

// The positive keys of a sub-list of theFormatList, taken one by one: the sub-list is looked up afresh for
// every key, since storing a record may move it.
bool NextKey(int16_t partId, int16_t* key)
{
    // key is input and output: it holds the last key visited and becomes the next larger one, so
    // the caller must leave it unchanged between calls. Starting at 0 gives the keys from 1 up;
    // ReviseOldErrorbars starts at -2 to reach -1 as well. A missing sub-list ends the walk at
    // once.
    const int32_t sub = GetItemOffset(theFormatList, 0, partId);
    return sub != 0 && GetNextOffset(theFormatList, sub, key) != 0;
}

// The first int32 (int16 with small set) of a record, 0 when it cannot be read.
int32_t LeadingWord(int16_t partId, bool small)
{
    // A part whose size is below 4 bytes counts as 0, which the callers read as an option that is
    // off.
    const int32_t size = FormatItemSize(partId);
    if (size < 4)
        return 0;
    uint8_t record[kFormatMaxRead] = {};
    if (GetFormat(partId, 0, 0, record, size) > 0)
        return 0;
    // The int16 form takes the first two bytes by themselves. Reading them as part of an int32
    // would mix in the next field.
    if (small) {
        int16_t word;
        std::memcpy(&word, record, sizeof word);
        return word;
    }
    int32_t word;
    std::memcpy(&word, record, sizeof word);
    return word;
}

// Bit 0x1 set when a show-values record's placement (byte 36) is not 1 ("no labels"); a positive read error
// is returned.
OSErr ValuesShown(int16_t partId, uint32_t bit, uint32_t* values)
{
    ShowValuesRec record{};
    OSErr status = GetFormat(partId, 0, 0, &record, sizeof record);
    if (status > 0)
        return status;
    // The caller's bit is added and the others stay, so the calls for the chart and for its
    // overlay can collect into one word.
    if (record.position != 1)
        *values |= bit;
    return noErr;
}

// Sets the eight script entries after their flags: enabled where the flag has bit.
void SetScriptFlags(Handle script, int16_t chartType, int16_t overlay, uint32_t bit, const uint32_t flags[8])
{
    // The order must match the flags array built at the end of ReviseChartScript, since the two
    // are paired by index alone. The last pair is code29 with kScriptOpNone.
    static constexpr int32_t kCodes[8] = {kScriptOpLines,   kScriptOpFilledLines, kScriptOpCurve,
                                          kScriptOpDropLines, kScriptOpSymbols,  kScriptOpErrorBars,
                                          kScriptOpValues,  kScriptOpNone};
    for (int i = 0; i < 8; ++i)
        SaveScriptItem(flags[i], bit, chartType, overlay, script, kCodes[i]);
}

}  // namespace

OSErr InitRevisionNewFormat()
{
    const int16_t revision = kCurrentChartRevision;
    return Positive(SetFormat(kPartRevision, 0, 0, &revision, sizeof revision));
}

OSErr ReviseChart(Handle formatList, int16_t naturalize)
{
    // Set before anything else because GetFormat, SetFormat and the repair steps take no list
    // argument and work on this global.
    theFormatList = formatList;
    OSErr status = GetListItem(theFormatList, 0, kPartGeneral, &theGeneral, sizeof theGeneral);
    if (status == kListNoItem)
        return noErr;
    if (status != noErr)
        return kChartErrRevision;
    // These types leave before the list is touched or stamped, so they come through here again on
    // the next call.
    if (theGeneral.chartType == kChartTypeOldSurfaceFill || theGeneral.chartType == kChartTypeOldContourFill ||
        theGeneral.chartType == kChartTypeOldTable)
        return noErr;
    // The general record is read again through GetFormat, where a negative status is accepted.
    // Positive gives nonzero just for real errors, which makes the condition true.
    if (AddDirtyItem() != noErr || Positive(GetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral)))
        return kChartErrRevision;
    // Must precede the repair steps, which choose their charts by this global through TypeIn.
    theChartType = theGeneral.chartType;

    int16_t revision = 0;
    status = GetListItem(theFormatList, 0, kPartRevision, &revision, sizeof revision);
    if (status != noErr && status != kListNoItem)
        return kChartErrRevision;
    if (status == kListNoItem || revision < 0)
        revision = 0;   // absent, or a damaged stamp: every repair applies
    if (revision == kCurrentChartRevision)
        return noErr;

    // Only an unstamped or damaged list gets these two. The plot size is wiped here, so running
    // this on a later revision would lose a valid size.
    if (revision == 0 && (FixIsScatterFlag() != noErr || UpdateFrameSize() != noErr))
        return kChartErrRevision;
    // Runs for every list not at the current revision, ahead of the later steps, which read
    // records with the sizes of the present structs.
    if (ExpandFormatItems(theFormatList, revision) != noErr)
        return kChartErrRevision;
    // The tests are cumulative: each names the last revision that still needs its step. A list at
    // revision 6 skips this step and FixConnectPoints but gets FixConnectPoints2,
    // FixShowValuesDrag and the steps after them.
    if (revision <= 4)
        FixReverseLegend();
    if (revision <= 5)
        FixConnectPoints();
    if (revision <= 6) {
        FixConnectPoints2();
        FixShowValuesDrag();
    }
    // Needs no revision test: it acts only while both flags are set and clears one of them, so a
    // second run changes nothing.
    FixStackedNegatives();
    if (revision <= 7)
        FixHasNoSymbols();
    if (revision <= 8 && FixHoleSize() != noErr)
        return kChartErrRevision;
    if (revision <= 30 && (UpdateOldTableFormats() != noErr || UpdateOldColorsNPatterns() != noErr))
        return kChartErrRevision;
    // The result is dropped on purpose of the flow: a chart without part 124 gives a list error
    // here, and that must not fail the revision.
    ReviseOldContourFill();
    if (revision <= 32) {
        const uint32_t curveMask = ReviseOldCurveFitting();
        uint32_t errorBarMask = ReviseOldErrorbars(-kPartErrorBarInfo2_115, 0);
        // The first call's mask is passed in, so the result covers the error bars of both parts.
        errorBarMask = ReviseOldErrorbars(-kPartErrorBarInfo2_110, errorBarMask);
        // The script step comes last because it needs the masks gathered above, and it is skipped
        // when the whisker or axis step fails.
        if (ReviseOldWhiskerOptions() != noErr || ReviseOldAxisRecords(naturalize) != noErr
            || ReviseChartScript(curveMask, errorBarMask) != noErr)
            return kChartErrRevision;
    }
    // The stamp is written after all the repairs. Set earlier, it would make the next call skip
    // steps that had failed.
    return InitRevisionNewFormat() != noErr ? OSErr(kChartErrRevision) : OSErr(noErr);
}

// ---- General-record steps ------------------------------------------------------------------------------

OSErr FixIsScatterFlag()
{
    if (!TypeIn({kChartTypeScatter, kChartTypeScatter1XnY, kChartTypeScatterLine, kChartTypeScatterLine1XnY}))
        return noErr;
    theGeneral.flags |= kGeneralFlagScatter;
    return StoreGeneralRecord();
}

OSErr UpdateFrameSize()
{
    theGeneral.plotSize = LargePointRec{};
    return StoreGeneralRecord();
}

void FixReverseLegend()
{
    if (!TypeIn({kChartTypeBar, kChartTypeArea, kChartTypeStackedColumn, kChartTypeBarSegmentation}))
        return;
    theGeneral.flags |= kGeneralFlagReverseLegend;
    StoreGeneralRecord();
}

void FixConnectPoints()
{
    if (TypeIn({kChartTypeRange}))
        SetFlagAndScript(kGeneralFlagConnectPoints, kScriptOpLines);
}

// Kept apart from FixConnectPoints because the revision limits differ: a list at revision 6 needs
// this step but has already passed the one for range charts.
void FixConnectPoints2()
{
    if (TypeIn({kChartTypeLine, kChartTypeStep, kChartTypeQCVariable, kChartTypeQCXBar, kChartTypeQCRS,
                kChartTypeQCP, kChartTypeQCUC}))
        SetFlagAndScript(kGeneralFlagConnectPoints, kScriptOpLines);
}

void FixShowValuesDrag()
{
    // Length a record must have to contain both offsets. The memset below clears eight bytes from
    // hOffset, which ends exactly here only while vOffset directly follows hOffset in
    // ShowValuesRec.
    constexpr int32_t kOffsetsEnd = offsetof(ShowValuesRec, vOffset) + sizeof(int32_t);
    int16_t series = 0;
    while (NextKey(-kPartShowValues45, &series)) {
        // NextKey returns the key but not the offset, so the sub-list is looked up again. The
        // pointer taken from it points into the list and is used at once, before any call that
        // could move the list.
        const int32_t sub = GetItemOffset(theFormatList, 0, -kPartShowValues45);
        // In place: the record keeps its size; a record too short to hold the offsets is left alone.
        Ptr record = GetListItemPtr(theFormatList, sub, series, kOffsetsEnd);
        if (record)
            std::memset(record + offsetof(ShowValuesRec, hOffset), 0, 2 * sizeof(int32_t));
    }
}

void FixStackedNegatives()
{
    if (!TypeIn({kChartTypeStackedBar, kChartTypeStackedColumn, kChartTypeFloatingStackedColumn,
                 kChartTypeFloatingStackedBar}))
        return;
    constexpr uint32_t kBoth = kGeneralFlagPercent | kGeneralFlagStackNonPositive;
    // Either flag alone is left as it is. With both set, 0x200400 becomes 0x400: the percent flag
    // stays and the other goes.
    if ((theGeneral.flags & kBoth) != kBoth)
        return;
    theGeneral.flags &= ~uint32_t(kGeneralFlagStackNonPositive);
    StoreGeneralRecord();
}

void FixHasNoSymbols()
{
    // The negative code asks for the opposite of FixConnectPoints: with the flag set, the script's
    // symbol entry is switched off.
    if (TypeIn({kChartTypeSpider}))
        SetFlagAndScript(kGeneralFlagNoSymbols, -kScriptOpSymbols);
}

OSErr FixHoleSize()
{
    if (!TypeIn({kChartTypePie}))
        return noErr;
    // The record is read before it is written so that the other pie options survive; just the hole
    // size is replaced. A negative read status is accepted.
    PieOptionsRec options{};
    OSErr status = GetFormat(kPartPieOptions, 0, 0, &options, sizeof options);
    if (status > 0)
        return status;
    options.holeSize.value = 50.0;
    return Positive(SetFormat(kPartPieOptions, 0, 0, &options, sizeof options));
}

OSErr UpdateOldColorsNPatterns()
{
    OSErr status = InitDefaultPatterns();
    return status != noErr ? status : InitDefaultColors();
}

// ---- Caches and series records -------------------------------------------------------------------------

OSErr ReviseOldContourFill()
{
    int16_t marker = 0;
    // Reads just the leading int16 of part 124, which is enough to tell a current cache from an
    // old one.
    OSErr status = GetListItem(theFormatList, 0, kPartContourStuff, &marker, sizeof marker);
    if (status != noErr)
        return status;
    // The three parts are removed together, so no net points or edges stay behind without the
    // record they belong to. One compaction after the loop serves all three.
    if (marker != kContourCacheMarker) {
        for (int16_t part : {kPartContourStuff, kPartNetPoint, kPartEdge})
            ClearListItem(theFormatList, 0, part);
        CompactList(theFormatList, 0, 1);
    }
    return noErr;
}

uint32_t ReviseOldCurveFitting()
{
    uint32_t mask = 0;
    int16_t series = 0;
    while (NextKey(-kPartCurveInfo, &series)) {
        CurveInfoRec curve{};
        // An error discards the bits gathered so far and returns 0, which the script step takes as
        // no curves. Records already rewritten stay rewritten.
        if (GetFormat(-kPartCurveInfo, series, 0, &curve, sizeof curve) > 0)
            return 0;
        // Sets every bit of the mask, also in records whose kind is 0 and which add nothing to the
        // result.
        curve.termMask = -1;
        if (SetFormat(-kPartCurveInfo, series, 0, &curve, sizeof curve) > 0)
            return 0;
        // Series 1 and 3 with curves give 0x5. Series 31 is the last one reported, as bit 30;
        // later series are still rewritten but leave no bit.
        if (curve.kind != 0 && series >= 1 && series < 32)
            mask |= uint32_t(1) << (series - 1);
    }
    return mask;
}

uint32_t ReviseOldErrorbars(int16_t partId, uint32_t mask)
{
    // Series keys above -2: the records of series 1 up, and the per-point sub-list under -1. Key 0 is the
    // sub-list's own heritage record, not an error-bar record.
    int16_t series = -2;
    while (NextKey(partId, &series)) {
        if (series > 0) {
            UpdateErrorBarFormat(partId, series, 0, &mask);
            continue;
        }
        if (series != -1)
            continue;
        int16_t category = 0;
        for (;;) {
            // Both offsets are fetched again for each point because UpdateErrorBarFormat stores a
            // record, which may move the list. The inner offset counts from the sub-list, hence
            // sub + points.
            const int32_t sub = GetItemOffset(theFormatList, 0, partId);
            const int32_t points = sub != 0 ? GetItemOffset(theFormatList, sub, series) : 0;
            if (points == 0 || GetNextOffset(theFormatList, sub + points, &category) == 0)
                break;
            UpdateErrorBarFormat(partId, series, category, &mask);
        }
    }
    return mask;
}

OSErr UpdateErrorBarFormat(int16_t partId, int16_t series, int16_t category, uint32_t* mask)
{
    ErrorBarSettingsRec record{};
    // Stricter than the other steps: a negative status also leaves here, so a default is not
    // written into the list as if the chart had its own record, and the mask stays unchanged.
    if (GetFormat(partId, series, category, &record, sizeof record) != noErr)
        return noErr;   // defaulted or unreadable: nothing stored to upgrade
    record.capLength = 1842;
    record.capUnits = 0;
    *mask |= 0x1;
    // A per-point record adds both bits, 0x5 in all, while a series record adds 0x1.
    if (category != 0)
        *mask |= 0x4;
    SetFormat(partId, series, category, &record, sizeof record);
    return noErr;
}

OSErr ReviseOldWhiskerOptions()
{
    if (!TypeIn({kChartTypeWhisker, kChartTypeCandle, kChartTypeBox}))
        return noErr;
    // Part 282, 68 bytes: int32, 16 bytes, four 8-byte points, a real, int32, int16.
    uint8_t options[68] = {};
    // Read first so that the bytes not overwritten below, including the points and the real, keep
    // their values.
    OSErr status = GetFormat(kPartWhiskerOptions, 0, 0, options, sizeof options);
    if (status > 0)
        return status;
    const int32_t first = 256;
    const int32_t afterReal = 3686;
    const int16_t last = 0;
    std::memcpy(options + 0, &first, sizeof first);
    // The real starts at 4 + 16 + 32 = 52 and takes 10 bytes, so the int32 lies at 62 and the
    // int16 at 66, ending at 68. Offset 62 is not a multiple of 4, hence memcpy.
    std::memcpy(options + 62, &afterReal, sizeof afterReal);
    std::memcpy(options + 66, &last, sizeof last);
    return Positive(SetFormat(kPartWhiskerOptions, 0, 0, options, sizeof options));
}

OSErr ReviseOldAxisRecords(int16_t naturalize)
{
    int16_t axis = 0;
    while (NextKey(-kPartAxis, &axis)) {
        AxisRec record{};
        OSErr status = GetFormat(-kPartAxis, axis, 0, &record, sizeof record);
        if (status > 0)
            return status;
        // The limits are compared as doubles below, so extended values have to be converted first.
        if (naturalize)
            NaturalizeAxisFormat(&record, 1);
        // The key under which the record is stored decides the number, whatever the record held
        // before.
        record.axisNumber = axis;
        const double alpha = record.alpha.value, omega = record.omega.value;
        // A reversed axis with alpha 100 and omega 0 gets unreversed limits 0 and 100; alpha and
        // omega themselves keep their order.
        record.unreversedAlpha.value = std::min(alpha, omega);
        record.unreversedOmega.value = std::max(alpha, omega);
        record.offsetUnits = IsKanjiVersion() ? 1 : 0;   // centimetres in the Japanese edition
        // Converts back after the last double is set, so the new limits are stored in the same
        // form as the rest of the list.
        if (naturalize)
            NaturalizeAxisFormat(&record, 0);
        status = SetFormat(-kPartAxis, axis, 0, &record, sizeof record);
        if (status > 0)
            return status;
    }
    return noErr;
}

// ---- Scripts -------------------------------------------------------------------------------------------

OSErr ReviseChartScript(uint32_t curveMask, uint32_t errorBarMask)
{
    uint32_t values = 0;
    // Both reads come before any change to theGeneral, so an error here leaves the flags as they
    // were.
    OSErr status = ValuesShown(kPartSymbolLabels, kBaseBit, &values);
    if (status == noErr)
        status = ValuesShown(kPartOverlaySymbolLabels, kOverlayBit, &values);
    if (status != noErr)
        return status;

    uint32_t lines = (theGeneral.flags & kGeneralFlagConnectPoints) ? kBaseBit : 0;
    uint32_t errorBars = 0;
    // Either an upgraded record or the old flag turns error bars on. The flag is then set as well,
    // so the general record agrees with the script.
    if (errorBarMask != 0 || (theGeneral.flags & kGeneralFlagErrorBars)) {
        errorBars = kBaseBit;
        theGeneral.flags |= kGeneralFlagErrorBars;
    }
    // Symbols and code 29 are stored as negative flags, so a clear flag means on.
    uint32_t symbols = (theGeneral.flags & kGeneralFlagNoSymbols) ? 0 : kBaseBit;
    uint32_t code29 = (theGeneral.flags & kGeneralFlagNoLegend) ? 0 : kBaseBit;
    if (values & kBaseBit)
        theGeneral.flags |= kGeneralFlagShowValues;
    status = StoreGeneralRecord();
    if (status != noErr)
        return status;

    // Options of parts without a stored record or default read as off.
    OverlayInfoRec overlay{};
    // A failed read is treated as no overlay: the emptied record has overlayType 0, which skips
    // both overlay blocks below.
    if (GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) > 0)
        overlay = OverlayInfoRec{};
    uint32_t curves = curveMask != 0 ? kBaseBit : 0;
    if (overlay.overlayType != 0) {
        GeneralRec overlayGeneral{};
        status = GetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral);
        if (status > 0)
            return status;
        if (overlayGeneral.flags & kGeneralFlagConnectPoints)
            lines |= kOverlayBit;
        if (overlayGeneral.flags & kGeneralFlagErrorBars)
            errorBars |= kOverlayBit;
        if (!(overlayGeneral.flags & kGeneralFlagNoSymbols))
            symbols |= kOverlayBit;
        if (!(overlayGeneral.flags & kGeneralFlagNoLegend))
            code29 |= kOverlayBit;
        // The error-bar mask does not say which series had records, so error bars found for the
        // chart are switched on for the overlay too: 0x1 becomes 0x3.
        if (errorBars != 0) {
            overlayGeneral.flags |= kGeneralFlagErrorBars;
            errorBars |= kOverlayBit;
        }
        if (values & kOverlayBit)
            overlayGeneral.flags |= kGeneralFlagShowValues;
        status = Positive(SetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral));
        if (status != noErr)
            return status;
        curves = 0;
        if (curveMask != 0) {
            // Splits the curves at the first overlay series. With 3, below is 0x3; a curveMask of
            // 0x5 then has series 1 in the chart and series 3 in the overlay, so curves becomes
            // 0x3. The clamp keeps the shift in range: 1 gives every curve to the overlay, 32
            // every reported one to the chart.
            const int first = std::clamp<int>(overlay.firstOverlaySeries, 1, 32);
            const uint32_t below = first >= 32 ? 0x7FFFFFFF : (uint32_t(1) << (first - 1)) - 1;
            if (curveMask & below)
                curves |= kBaseBit;
            if (curveMask & ~below)
                curves |= kOverlayBit;
        }
    }

    uint32_t filledLines = 0;
    uint32_t dropLines = 0;
    if (LeadingWord(kPartLineOptions, false) & 0x1)
        filledLines |= kBaseBit;
    if (LeadingWord(kPartOverlayLineOptions, false) & 0x1)
        filledLines |= kOverlayBit;
    // Either of the two low bits counts as on. A missing record reads as 0 and leaves drop lines
    // off.
    if (LeadingWord(kPartDropLinesInfo, true) & 0x3)
        dropLines |= kBaseBit;
    if (LeadingWord(kPartOverlayDropLinesInfo, true) & 0x3)
        dropLines |= kOverlayBit;

    // Same order as kCodes in SetScriptFlags; a new setting must be added at the same place in
    // both.
    const uint32_t flags[8] = {lines, filledLines, curves, dropLines, symbols, errorBars, values, code29};
    // This function disposes of the handle itself, after SetChartScriptHandle has stored the
    // edited script. A null handle skips the block without an error.
    if (Handle script = GetChartScriptHandle(theChartType, 0, 0)) {
        SetScriptFlags(script, theChartType, 0, kBaseBit, flags);
        SetChartScriptHandle(script, theChartType, 0);
        DisposeHandle(script);
    }
    if (overlay.overlayType != 0 && IsChartType(overlay.overlayType)) {
        if (Handle script = GetChartScriptHandle(overlay.overlayType, 1, 0)) {
            // Prepared before the flags are set, so that the on and off states are applied to the
            // script as the overlay will use it. The same flag words serve again, now tested with
            // the overlay bit.
            PrepOverlayScript(script);
            SetScriptFlags(script, overlay.overlayType, 1, kOverlayBit, flags);
            SetChartScriptHandle(script, overlay.overlayType, 1);
            DisposeHandle(script);
        }
    }
    return noErr;
}
