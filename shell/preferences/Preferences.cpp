// Preferences.cpp - the current preferences record and the defaults of a new one.
#include "shell/preferences/Preferences.h"

#include "chart/objects/chooser/ChartAdvisor.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "drawing/core/FontNumbers.h"
#include "framework/Utilities.h"
#include "shell/Shell.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstring>

PrefsHandle currentPrefs;

namespace {

constexpr uint8_t kNewGridFlags = 24;
constexpr uint8_t kMetricSystem = 255;       // 'itl0' metricSys of a metric region

// Metric when the system's number format says so or the Japanese script runs.
bool SystemIsMetric()
{
    if (Features->scriptFlag)
        return true;
    Handle itl0 = GetIntlResource(0);
    if (!itl0 || GetHandleSize(itl0) < static_cast<Size>(sizeof(Intl0Rec)))
        return false;
    return reinterpret_cast<const Intl0Rec*>(*itl0)->metricSys == kMetricSystem;
}

// The text attributes of new chart and drawing text: the default font at 12 points, colour 1 and the
// first extra style byte (byte 16) 1.
TextElement DefaultTextAttributes()
{
    TextElement text{};
    text.font = DefaultFontNumber;
    text.size = 12;
    text.color = 1;
    text.dropShadow[0] = 1;
    return text;
}

// The chart engine's defaults of a new column chart's axis 0: grid/tick parts 3 to 6 and the tick lengths
// (part 62), read through a temporary empty format list. The chart that was current keeps its format
// list, type and flags.
bool ReadEngineDefaults(PrefsRec* out, bool specialColors)
{
    InitChartGlobals();
    const int16_t savedType = theChartType;
    const Handle savedList = theFormatList;
    const uint32_t savedFlags = theGeneral.flags;
    const Handle temporary = NewListHandle(kListKindBS);
    if (!temporary)
        return false;
    theChartType = kChartTypeColumn;
    theFormatList = temporary;
    if (specialColors)
        theGeneral.flags |= kGeneralFlagSpecialColors;
    else
        theGeneral.flags &= ~uint32_t(kGeneralFlagSpecialColors);
    bool ok = true;
    const int16_t gridTickParts[4] = {kPartGridTick3, kPartGridTick4, kPartGridTick5, kPartGridTick6};
    for (int i = 0; i < 4 && ok; ++i)
        ok = GetFormat(gridTickParts[i], 0, 0, out->gridTick[i], sizeof out->gridTick[i]) <= 0;
    if (ok)
        ok = GetFormat(kPartTickLength, 0, 0, out->tickLengths, sizeof out->tickLengths) <= 0;
    DisposeHandle(temporary);
    theFormatList = savedList;
    theChartType = savedType;
    theGeneral.flags = savedFlags;
    return ok;
}

}  // namespace

double GetDefaultGridSize(DrawingGridRec* grid, Boolean gridFlags)
{
    const bool metric = SystemIsMetric();
    const double spacing = metric ? 3628.5 : 4608.0;
    if (!grid)
        return spacing;
    *grid = DrawingGridRec{};
    if (gridFlags)
        grid->gridFlags = kNewGridFlags;
    grid->unit = metric ? 1 : 0;
    grid->hSpacing = metric ? 3629 : 4608;
    grid->vSpacing = metric ? 3629 : 4608;
    grid->hSpacingReal = spacing;
    grid->vSpacingReal = spacing;
    return spacing;
}

Boolean InitQV40ChartPrefs(PrefsHandle prefs)
{
    if (!prefs || GetHandleSize(prefs) < static_cast<Size>(sizeof(PrefsRec)))
        return false;
    // Read into a copy: the engine's calls may move the preferences' block.
    PrefsRec defaults{};
    if (!ReadEngineDefaults(&defaults, ((**prefs).optionFlags & kPrefsSpecialColors) != 0))
        return false;
    std::memcpy((**prefs).gridTick, defaults.gridTick, sizeof defaults.gridTick);
    std::memcpy((**prefs).tickLengths, defaults.tickLengths, sizeof defaults.tickLengths);
    // The shapes: the default symbol list's count and 21 codes, as the engine loaded them.
    if (IsValidHdl(g_hSymbols) && GetHandleSize(g_hSymbols) >= Size(2 + sizeof defaults.symbolShapes)) {
        std::memcpy(&(**prefs).symbolShapeCount, *g_hSymbols, 2);
        std::memcpy((**prefs).symbolShapes, *g_hSymbols + 2, sizeof defaults.symbolShapes);
    }
    const int16_t symbolFont = SymbolFontNumber();
    PrefsRec& p = **prefs;
    p.symbolCount = kPrefsDefaultSymbolCount;
    p.symbolSizeCount = kPrefsDefaultSymbolCount;
    for (int i = 0; i < kPrefsDefaultSymbolCount; ++i) {
        p.symbolFonts[i] = symbolFont;
        p.symbolSizes[i] = 12;
    }
    const bool gridFlags = (p.optionFlags & kPrefsPlainGridFlags) == 0;
    GetDefaultGridSize(&p.drawingGrid, gridFlags);
    p.importPlacement = 1;
    // The style bytes keep count 0 until a chart's symbols are edited; GetDefaultSymbol reads the bytes.
    p.symbolStyleCount = 0;
    std::memset(p.symbolStyles, 0, sizeof p.symbolStyles);
    return true;
}

void InitPrefs(Boolean make)
{
    currentPrefs = PrefsHandle(NewHandleClear(sizeof(PrefsRec)));
    if (!currentPrefs || !make)
        return;
    // The area windows may take: the main screen (no menu bar takes room from it here).
    Rect available{};
    GetDeviceRect(GetMainDevice(), &available);

    PrefsRec& p = **currentPrefs;
    p.version = kPrefsVersion;
    p.optionFlags = kPrefsDefaultOptionFlags;
    p.printOptions = kPrintOptionGridLabels | kPrintOptionGridLines;
    if (Features->scriptFlag)
        p.printOptions |= kPrintOptionCurrentPage;
    const int16_t answers[5] = {1, 1, 1, 1, 2};
    std::memcpy(p.advisorAnswers, answers, sizeof answers);
    p.documentFlags = 0;
    p.pagesDown = 1;
    p.pagesAcross = 1;
    p.chartText = DefaultTextAttributes();
    p.drawingText = DefaultTextAttributes();
    p.toolPalettePosition = Point{available.top, 1};
    p.applicatorPosition = Point{static_cast<int16_t>(available.top + 102),
                                 static_cast<int16_t>(available.right - 104)};
    p.templatePalettePosition = Point{static_cast<int16_t>(available.top - 20),
                                      static_cast<int16_t>(available.left + 800)};
    p.applicatorHeight = 181;
    p.applicatorWidth = 175;
    std::memcpy(p.plotSettings, &plotInfo, sizeof plotInfo);
    p.templateFonts = 1;
    InitQV40ChartPrefs(currentPrefs);
}
