// CurveFitDialog.cpp - series names (see the header's status table).
#include "chart/derived/CurveFitDialog.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "core/CellBlock.h"
#include "core/NumberFormat.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "framework/NumberText.h"

#include <cstring>

namespace {

// Length-prefixed copy of a zero-terminated text, cut at 255 bytes on a UTF-8 character boundary.
void SetPascal(unsigned char* out, const char* text)
{
    size_t n = std::strlen(text);
    if (n > 255) {
        n = 255;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text, n);
}

// Where the series' label lies among the series names: types that keep several columns per series
// interleave their names.
int16_t SeriesNameIndex(int16_t series)
{
    const int32_t n = series;
    int32_t index = n;
    switch (theChartType) {
    case kChartTypeScatter:
    case kChartTypeHiLo:
    case kChartTypePolar:
    case kChartTypeScatterLine:
    case kChartTypeTernary2:
    case kChartTypeXYProbability:
    case kChartTypeFloatingColumn:
    case kChartTypeFloatingBar: index = 2 * n - 1; break;
    case kChartType3DScatter:
    case kChartTypeRange:
    case kChartTypeTernary:
    case kChartTypePairedIntensityScatter: index = 3 * n - 2; break;
    case kChartTypeScatter1XnY:
    case kChartTypeScatterLine1XnY: index = n + 1; break;
    case kChartTypeIntensityScatter: index = 2 * n; break;
    default: break;
    }
    return index > 0x7FFF ? int16_t(0x7FFF) : int16_t(index);
}

}  // namespace

void BuildSeriesString(int16_t series, unsigned char* text)
{
    unsigned char word[256] = {};
    QVGetIndString(word, kChartDialogStrings, kSeriesWordItem);
    char number[256] = {};
    const double value = series;
    GetGeneralString(number, &value);
    number[255] = 0;
    char joined[512] = {};
    std::memcpy(joined, word + 1, word[0]);
    std::memcpy(joined + word[0], number, std::strlen(number));
    SetPascal(text, joined);
}

int16_t GetDataLabel(int16_t series, unsigned char* text)
{
    CategoryCursorRec cursor{};
    CellValueRec cell{};
    if (InitGetCategory(&cursor, kDataKindSeriesNames, 0) == noErr &&
        GetCategory(&cursor, SeriesNameIndex(series), &cell) == noErr) {
        bool named = false;
        if (cell.flags & kCellText) {
            named = true;
        } else if ((cell.flags & kCellNumber) && isOKNumber(&cell)) {
            FormatNumber(&cell);
            named = true;
        }
        cell.text[255] = 0;
        if (named && cell.text[0]) {
            SetPascal(text, cell.text);
            return 1;
        }
    }
    BuildSeriesString(series, text);
    return 1;
}

OSErr SetCurveScriptItem(int16_t kind, int16_t series, int16_t hasOverlay)
{
    if (GetItemOffset(theFormatList, 0, int16_t(-kPartCurveInfo)) == 0)
        return 0;
    OverlayInfoRec overlay{};
    if (hasOverlay && GetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay) > 0)
        return 0;
    const bool inOverlay = hasOverlay && overlay.overlayType != 0 && series >= overlay.firstOverlaySeries;
    const int16_t first = inOverlay ? overlay.firstOverlaySeries : int16_t(1);
    const int16_t last = hasOverlay && !inOverlay && overlay.overlayType != 0 ? int16_t(overlay.firstOverlaySeries - 1)
                                                                              : theNumSeries;
    uint32_t kinds = uint32_t(uint16_t(kind));
    for (int16_t s = first; s <= last && kinds == 0; ++s) {
        if (s == series)
            continue;
        CurveInfoRec info{};
        if (GetFormat(int16_t(-kPartCurveInfo), s, 0, &info, sizeof info) > 0)
            return 0;
        kinds |= uint32_t(uint16_t(info.kind));
    }
    const int16_t chartType = inOverlay ? overlay.overlayType : theGeneral.chartType;
    return SaveScriptItem(kinds, 7, chartType, inOverlay ? 1 : 0, nullptr, kScriptOpCurve);
}
