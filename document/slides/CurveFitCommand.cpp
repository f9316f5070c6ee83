// CurveFitCommand.cpp - fitted curves put on a chart made by the headless chart command.
#include "document/slides/CurveFitCommand.h"

#include "chart/derived/CurveDefine.h"
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LegendCells.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/types2d/Overlay.h"
#include "formula/FormulaCompiler.h"
#include "framework/Alerts.h"
#include "framework/FileErrors.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/files/Files.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace {

// One accepted fit name and what it selects. Two names may share a kind and differ only in
// throughOrigin, as "linear" and "linear-origin" do.
struct KindName {
    const char* name;
    int16_t kind;
    bool throughOrigin;
};
// The names must stay in lower case, because CurveFitKindNamed lowers the wanted name and not
// these. CurveFitKindNames repeats the list by hand, so a new entry has to be added there too.
constexpr KindName kKinds[] = {
    {"linear", kCurveFitLinear, false},           {"linear-origin", kCurveFitLinear, true},
    {"polynomial", kCurveFitPolynomial, false},   {"exponential", kCurveFitExponential, false},
    {"logarithmic", kCurveFitLogarithmic, false}, {"power", kCurveFitPower, false},
    {"spline", kCurveFitSpline, false},           {"user", kCurveFitUser, false},
};

// Goes through unsigned char because tolower is undefined for the negative values a plain char may
// hold.
std::string Lower(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        out.push_back(char(std::tolower(c)));
    return out;
}

// The formula text of a series (part -102), its carriage returns made line feeds.
std::string FormulaOf(int16_t series);

// Carriage returns made line feeds, the text cut at its zero.
std::string LinesOf(std::string text)
{
    // c_str ends in a zero even when the text holds none, so the length found never exceeds the
    // text and the resize only shortens it.
    text.resize(std::strlen(text.c_str()));
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

// Reads a text part of a series, given by its positive number and negated for the call. The handle
// that comes back is disposed of here once its bytes are copied; a null one gives an empty text.
std::string PartText(int16_t part, int16_t series)
{
    Handle text = GetFormatHandle(int16_t(-part), series, 0, 0, 0);
    if (!text)
        return {};
    // The length comes from the handle, so the bytes need no zero at their end; LinesOf cuts at
    // one if there is.
    std::string out(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    return LinesOf(out);
}

// Carries over the four texts alone. The numeric settings of the request (iterations, stop value,
// weights column) go into the options record in DefineUserCurve.
CurveDefinitionTexts TextsOf(const CurveFitRequest& request)
{
    CurveDefinitionTexts texts;
    texts.dataName = request.dataName;
    texts.constants = request.constants;
    texts.start = request.start;
    texts.model = request.model;
    return texts;
}

// Joins the general compile error and the detail in hFormulaMessage as "general: detail", or gives
// whichever of them is not empty. The detail is shared state, so this has to be called straight
// after the compile that failed, before another one can replace it.
std::string CompileMessage()
{
    char message[256];
    GetCurveErrorText(kCurveDefErrCompile, message);
    std::string out = message;
    if (hFormulaMessage) {
        const auto* m = reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage);
        // The length is bounded by the field, so a message that fills it without a closing zero is
        // not read past its end.
        std::string why(m->text, strnlen(m->text, sizeof m->text));
        if (!why.empty())
            out += (out.empty() ? "" : ": ") + why;
    }
    return out;
}

// Stores the definition and the options of a user formula for the series.
std::string DefineUserCurve(const CurveFitRequest& request, int16_t series)
{
    std::string problem;
    // The reason is picked in order: the compiler's message for a compile error, then the text the
    // call left in problem, then the bare error number.
    if (OSErr err = SaveCurveDefinition(series, TextsOf(request), true, false, false, &problem))
        return err == kCurveDefErrCompile ? CompileMessage()
               : !problem.empty()         ? problem
                                          : "the curve definition cannot be stored (" + std::to_string(err) + ")";
    // The stored options are read, changed and written back, so settings the request leaves out
    // keep their values.
    CurveDefineOptionsRec options{};
    if (GetFormat(int16_t(-kPartCurveDefineOptions), series, 0, &options, sizeof options) > 0)
        return "the curve definition's options cannot be read";
    if (request.iterations >= 0)
        options.maxIterations = request.iterations;
    // NaN stands for "not given" here, whereas the integer settings use a negative number; zero is
    // therefore a real value for each of them.
    if (!std::isnan(request.stopBelow))
        options.stopBelow = request.stopBelow;
    if (request.weightsColumn >= 0) {
        options.flags |= kCurveDefineUseWeights;
        options.weightsColumn = request.weightsColumn;
    }
    if (SetFormat(int16_t(-kPartCurveDefineOptions), series, 0, &options, sizeof options) > 0)
        return "the curve definition's options cannot be stored";
    return {};
}

std::string FormulaOf(int16_t series)
{
    return PartText(kPartCurveFormula, series);
}

// The series' name as its legend shows it, else as the curve dialogs name it ("Series 2").
std::string SeriesName(int16_t series)
{
    // A Pascal string: byte 0 holds the length, at most 255, and the characters follow, which is
    // why 256 bytes are enough.
    unsigned char name[256] = {};
    if (!LegendSeriesName(series, name))
        GetDataLabel(series, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

// Compiles the definition's texts without touching a chart, so a mistake can be reported before
// one is made. The answer is empty when nothing is wrong, and at once for any kind but the user
// formula.
std::string CheckUserDefinition(const CurveFitRequest& request)
{
    if (request.kind != kCurveFitUser)
        return {};
    FillHandleRec table{};
    if (!InitFillHandle(&table, 256))
        return "no memory for the curve definition";
    std::string error;
    // The data name is declared before any text is compiled, so that the texts can refer to it. A
    // negative result is the error code negated.
    const int16_t data = IdentDeclare(&table, request.dataName.c_str(), kIdentData);
    if (data < 0) {
        char message[256];
        FErrorMessage(OSErr(-data), message, request.dataName.c_str(), false);
        error = message;
    }
    Handle constants = nullptr, start = nullptr, model = nullptr;
    // The order matters: the texts share one identifier table, so names entered by the constants
    // and start values are there when the model is compiled.
    const std::tuple<const std::string*, int16_t, Handle*> texts[] = {{&request.constants, kIdentConstant, &constants},
                                                                      {&request.start, kIdentParameter, &start},
                                                                      {&request.model, kIdentResult, &model}};
    for (const auto& [text, kind, tokens] : texts) {
        // After the first error the remaining texts are passed over, which keeps that error's
        // message. A blank text is no error and leaves its handle null.
        if (!error.empty() || text->find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        *tokens = TokenizeFormulaText(text->data(), int32_t(text->size()), &table, kind, false);
        if (!*tokens)
            error = CompileMessage();
    }
    // A definition that compiles may still be one no fit can start from, or too long to differentiate.
    if (error.empty() && model) {
        OSErr code = 0;
        error = CompiledDefinitionProblem(constants, model, &table, &code);
    }
    // Reached on success and failure alike; handles that were never made are still null and are
    // skipped.
    for (Handle h : {constants, start, model})
        if (h)
            DisposeHandle(h);
    DestroyFillHandle(&table);
    return error;
}

// Gives 0 for an unknown name and then leaves *throughOrigin as it was. "Linear-Origin" is
// lowered, matches the second entry and gives kCurveFitLinear with the flag true.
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
    return "linear, linear-origin, polynomial, exponential, logarithmic, power, spline, user";
}

// Walks the type's chart script up to its end mark, looking for the curve step; the step counts
// with its operation negated too. A type without a script gives false.
bool ChartTypeDrawsCurves(int16_t chartType)
{
    const ChartScriptEntryRec* script = GetScriptEntryPtr(chartType);
    for (; script && script->op != kScriptOpEnd; ++script)
        if (script->op == kScriptOpCurve || script->op == -kScriptOpCurve)
            return true;
    return false;
}

// Works on the chart in justMadeChartID, so it must run before another chart is made. It stores
// the curve settings for each wanted series, rebuilds the chart once, then collects the formulas
// and, for a user formula, the report. A failed user fit still fills formulas and writes the
// report, so the caller must judge success by the returned text.
std::string FitChartCurves(const CurveFitRequest& request, DocWindow window, std::string* formulas)
{
    const int16_t chartId = justMadeChartID;
    if (SetFormatGlobals(chartId) != noErr)
        return "the chart's records cannot be read";
    if (request.series > theNumSeries)
        return "--fit-series " + std::to_string(request.series) + ": the chart has " + std::to_string(theNumSeries) +
               " series";
    // Series 0 means all of them: in a chart of three, 0 gives 1 to 3 and 2 gives 2 to 2, while 5
    // was refused above.
    const int16_t first = request.series ? request.series : int16_t(1);
    const int16_t last = request.series ? request.series : theNumSeries;
    const int16_t overlay = IsThereAnOverlay() ? 1 : 0;
    for (int16_t series = first; series <= last; ++series) {
        // Starts from the stored record, so fields the request does not set survive the write
        // below.
        CurveInfoRec info{};
        if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
            return "the curve settings of series " + std::to_string(series) + " cannot be read";
        info.kind = request.kind;
        // Through the origin, bit 0 alone is cleared (...11111110); otherwise all bits are set.
        info.termMask = request.throughOrigin ? int32_t(~int32_t(1)) : -1;
        if (request.degree >= 0)
            info.degree = request.degree;
        if (request.digits >= 0)
            info.digits = request.digits;
        if (request.nodes >= 0)
            info.nodeCount = request.nodes;
        if (info.kind == kCurveFitUser) {
            if (std::string error = DefineUserCurve(request, series); !error.empty())
                return error;
            // A new definition: fitted again whatever was stored.
            info.flags &= ~uint32_t(kCurveFlagUserFitCurrent | kCurveFlagUserFitValid);
        }
        // The script item is set only once the record is stored. A failure here returns at once,
        // leaving the series before it already changed.
        if (SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0 ||
            SetCurveScriptItem(info.kind, series, overlay) != 0)
            return "the curve settings of series " + std::to_string(series) + " cannot be stored";
    }
    std::string failure;
    // Cleared first, so that a nonzero value after the update belongs to this build.
    gLastCurveError = 0;
    if (!UpdateOne(window, chartId, 0)) {
        const std::string alert = LastUnshownAlertText();
        failure = alert.empty() ? std::string("the chart with its curves could not be built") : alert;
        if (gLastCurveError != 0) {
            // The fit's own reason rather than the chart's.
            char reason[256];
            GetCurveErrorText(gLastCurveError, reason);
            failure = std::string(reason) + " (" + std::to_string(gLastCurveError) + ")";
        }
        // Only a user formula keeps texts worth showing after a failed build.
        if (request.kind != kCurveFitUser)
            return failure;
    }
    // Selects the chart's records again after the rebuild, before the parts are read. If this
    // fails, an earlier build failure is still the reason given.
    if (SetFormatGlobals(chartId) != noErr)
        return failure.empty() ? std::string("the chart's records cannot be read") : failure;
    // A user fit that could not even start (its constants gave no value on these cells) leaves its curve
    // unfitted and writes "None": a failure, never a result.
    for (int16_t series = first; failure.empty() && request.kind == kCurveFitUser && series <= last; ++series) {
        // The loop above cleared kCurveFlagUserFitCurrent, so finding it set here means that this
        // build made the fit. The first series without it ends the check.
        CurveInfoRec info{};
        if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) <= 0 &&
            !(info.flags & kCurveFlagUserFitCurrent))
            failure = "the curve definition could not be set up for series " + std::to_string(series) +
                      ": its constants give no value on these cells";
    }
    // A build that fails takes back what it stored: the fits are made again, without elements, for their
    // texts (the alerts they show again are not kept).
    if (!failure.empty())
        for (int16_t series = first; series <= last; ++series)
            CalcCurveFormula(series);
    std::string report;
    for (int16_t series = first; series <= last; ++series) {
        // Each text ends in a line feed before the next series name is added; formulas is appended
        // to, not replaced.
        std::string text = FormulaOf(series);
        if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
        *formulas += SeriesName(series) + "\n" + text;
        // With one series the report is its output alone; with several, each output follows a line
        // with its series' name.
        if (request.kind == kCurveFitUser)
            report += (first == last ? std::string() : SeriesName(series) + "\n") +
                      PartText(kPartCurveDefineOutput, series);
    }
    // Cleared so that the reason given for a failed write is not left over from an earlier call. A
    // fit failure takes precedence over a write failure.
    errno = 0;
    if (!request.reportPath.empty() && !WriteFileAtomically(request.reportPath, report.data(), report.size()))
        return failure.empty() ? "the report cannot be written to " + request.reportPath + ": " +
                                     FileErrorReason(FSNoteWriteErrno(errno), request.reportPath)
                               : failure;
    return failure;
}
