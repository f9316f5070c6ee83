// CurveFitCommand.cpp - fitted curves put on a chart made by the headless chart command.
#include "document/slides/CurveFitCommand.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/types2d/Overlay.h"
#include "framework/Alerts.h"

#include <cctype>
#include <cstring>

namespace {

struct KindName {
    const char* name;
    int16_t kind;
    bool throughOrigin;
};
constexpr KindName kKinds[] = {
    {"linear", kCurveFitLinear, false},           {"linear-origin", kCurveFitLinear, true},
    {"polynomial", kCurveFitPolynomial, false},   {"exponential", kCurveFitExponential, false},
    {"logarithmic", kCurveFitLogarithmic, false}, {"power", kCurveFitPower, false},
    {"spline", kCurveFitSpline, false},
};

std::string Lower(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        out.push_back(char(std::tolower(c)));
    return out;
}

// The formula text of a series (part -102), its carriage returns made line feeds.
std::string FormulaOf(int16_t series)
{
    Handle text = GetFormatHandle(int16_t(-kPartCurveFormula), series, 0, 0, 0);
    if (!text)
        return {};
    const Size size = GetHandleSize(text);
    std::string out(*text, size_t(size));
    DisposeHandle(text);
    out.resize(std::strlen(out.c_str()));
    for (char& c : out)
        if (c == '\r')
            c = '\n';
    return out;
}

std::string SeriesName(int16_t series)
{
    unsigned char name[256] = {};
    GetDataLabel(series, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

int16_t CurveFitKindNamed(const std::string& name, bool* throughOrigin)
{
    const std::string wanted = Lower(name);
    for (const KindName& k : kKinds)
        if (wanted == k.name) {
            *throughOrigin = k.throughOrigin;
            return k.kind;
        }
    return 0;
}

const char* CurveFitKindNames()
{
    return "linear, linear-origin, polynomial, exponential, logarithmic, power, spline";
}

bool ChartTypeDrawsCurves(int16_t chartType)
{
    const ChartScriptEntryRec* script = GetScriptEntryPtr(chartType);
    for (; script && script->op != kScriptOpEnd; ++script)
        if (script->op == kScriptOpCurve || script->op == -kScriptOpCurve)
            return true;
    return false;
}

std::string FitChartCurves(const CurveFitRequest& request, DocWindow window, std::string* formulas)
{
    const int16_t chartId = justMadeChartID;
    if (SetFormatGlobals(chartId) != noErr)
        return "the chart's records cannot be read";
    if (request.series > theNumSeries)
        return "--fit-series " + std::to_string(request.series) + ": the chart has " + std::to_string(theNumSeries) +
               " series";
    const int16_t first = request.series ? request.series : int16_t(1);
    const int16_t last = request.series ? request.series : theNumSeries;
    const int16_t overlay = IsThereAnOverlay() ? 1 : 0;
    for (int16_t series = first; series <= last; ++series) {
        CurveInfoRec info{};
        if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
            return "the curve settings of series " + std::to_string(series) + " cannot be read";
        info.kind = request.kind;
        info.termMask = request.throughOrigin ? int32_t(~int32_t(1)) : -1;
        if (request.degree >= 0)
            info.degree = request.degree;
        if (request.digits >= 0)
            info.digits = request.digits;
        if (request.nodes >= 0)
            info.nodeCount = request.nodes;
        if (SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0 ||
            SetCurveScriptItem(info.kind, series, overlay) != 0)
            return "the curve settings of series " + std::to_string(series) + " cannot be stored";
    }
    if (!UpdateOne(window, chartId, 0)) {
        const std::string alert = LastUnshownAlertText();
        return alert.empty() ? std::string("the chart with its curves could not be built") : alert;
    }
    if (SetFormatGlobals(chartId) != noErr)
        return "the chart's records cannot be read";
    for (int16_t series = first; series <= last; ++series) {
        std::string text = FormulaOf(series);
        if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
        *formulas += SeriesName(series) + "\n" + text;
    }
    return {};
}
