// main.cpp - corvantine: answers its options, starts up, runs the application until it quits, and stops its
// services again.
#include "apps/corvantine/CommandLine.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "core/LocaleFormatter.h"
#include "chart/objects/ChartRequests.h"
#include "chart/derived/Curves.h"
#include "document/slides/ChartCommand.h"
#include "framework/AboutWindow.h"
#include "framework/Alerts.h"
#include "framework/MemoryWarnings.h"
#include "framework/OutputFiles.h"
#include "shell/update/UpdateCheck.h"
#include "shell/DocumentCommand.h"
#include "shell/EventLoop.h"
#include "shell/IdleTimers.h"
#include "shell/RecentItems.h"
#include "shell/ImportCommand.h"
#include "shell/Shell.h"
#include "shell/Startup.h"
#include "toolbox/appleevents/ExternalEvents.h"
#include "toolbox/appleevents/ScriptingBus.h"
#include "toolbox/display/Display.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/TemporaryItems.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/gstreamer/GStreamerMovieEngine.h"
#include "toolbox/printing/Printing.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <glib-unix.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A whole number from low to high in plain decimal digits; false for anything else.
bool ParseSetting(const std::string& text, int low, int high, int16_t* out)
{
    if (text.empty() || text.size() > 6)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high)
        return false;
    *out = int16_t(value);
    return true;
}

// A sheet column named by its letters as formulas name it (A is column 1, AA column 27); -1 for anything else.
int16_t ColumnLetters(const std::string& text)
{
    int column = 0;
    if (text.empty() || text.size() > 2)
        return -1;
    for (char c : text) {
        const char up = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (up < 'A' || up > 'Z')
            return -1;
        column = column * 26 + (up - 'A' + 1);
    }
    return column <= 255 ? int16_t(column) : int16_t(-1);
}

// The letters formulas name a sheet column by (column 1 is A), as ColumnLetters reads them.
std::string LettersOfColumn(size_t column)
{
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), char('A' + (column - 1) % 26));
    return letters;
}

// Why --fit-weights cannot weight the fit of these cells ("" when it can, or is not given): the column must
// be one of the cells' and hold a number below the labels, else every point would silently weigh the same.
std::string WeightsColumnProblem(const std::string& given, int16_t column, const CellGrid& grid)
{
    if (column < 0)
        return {};
    if (size_t(column) >= grid.columns)
        return "--fit-weights " + given + ": the cells have no column " + given +
               (grid.columns > 1 ? " (their columns are A to " + LettersOfColumn(grid.columns - 1) + ")" : "");
    double value = 0;
    for (size_t r = 1; r < grid.rows.size(); ++r)
        if (size_t(column) < grid.rows[r].size() && CellNumber(grid.rows[r][size_t(column)], &value))
            return {};
    return "--fit-weights " + given + ": column " + given + " holds no number";
}

// The user formula's settings into *fit: 0, else the exit status (its line written).
int ParseUserFitRequest(const ChartRequest& request, CurveFitRequest* fit)
{
    if (request.fitModel.empty() || request.fitStart.empty()) {
        std::fprintf(stderr, "corvantine: --fit user needs --fit-model and --fit-start\n");
        return 2;
    }
    fit->model = request.fitModel;
    fit->start = request.fitStart;
    fit->constants = request.fitConstants;
    if (!request.fitDataName.empty())
        fit->dataName = request.fitDataName;
    fit->reportPath = request.fitReport;
    if (!request.fitIterations.empty() && !ParseSetting(request.fitIterations, 0, 32767, &fit->iterations)) {
        std::fprintf(stderr, "corvantine: --fit-iterations takes a whole number from 0 to 32767, not '%s'\n",
                     request.fitIterations.c_str());
        return 2;
    }
    if (!request.fitStopBelow.empty()) {
        char* end = nullptr;
        const double v = std::strtod(request.fitStopBelow.c_str(), &end);
        if (end == request.fitStopBelow.c_str() || *end != '\0' || !(v >= 1e-300 && v <= 1e300)) {
            std::fprintf(stderr, "corvantine: --fit-stop-below takes a number from 1e-300 to 1e300, not '%s'\n",
                         request.fitStopBelow.c_str());
            return 2;
        }
        fit->stopBelow = v;
    }
    if (!request.fitWeights.empty() && (fit->weightsColumn = ColumnLetters(request.fitWeights)) < 0) {
        std::fprintf(stderr, "corvantine: --fit-weights takes a column's letters (A to IU), not '%s'\n",
                     request.fitWeights.c_str());
        return 2;
    }
    if (const std::string error = CheckUserDefinition(*fit); !error.empty()) {
        std::fprintf(stderr, "corvantine: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

// The fit the request asks for: 0 with *fit filled, else the exit status (its line written).
int ParseFitRequest(const ChartRequest& request, int16_t chartType, CurveFitRequest* fit)
{
    if (request.fit.empty()) {
        std::fprintf(stderr, "corvantine: the --fit-... settings go with --fit\n");
        return 2;
    }
    fit->kind = CurveFitKindNamed(request.fit, &fit->throughOrigin);
    if (fit->kind == 0) {
        std::fprintf(stderr, "corvantine: --fit '%s' names no curve; it takes %s\n", request.fit.c_str(),
                     CurveFitKindNames());
        return 2;
    }
    struct Setting {
        const char* option;
        const std::string& text;
        int low, high;
        int16_t* out;
    };
    const Setting settings[] = {{"--fit-degree", request.fitDegree, 1, 10, &fit->degree},
                                {"--fit-digits", request.fitDigits, 0, 16, &fit->digits},
                                {"--fit-nodes", request.fitNodes, 1, 32000, &fit->nodes},
                                {"--fit-series", request.fitSeries, 1, 255, &fit->series}};
    for (const Setting& s : settings)
        if (!s.text.empty() && !ParseSetting(s.text, s.low, s.high, s.out)) {
            std::fprintf(stderr, "corvantine: %s takes a whole number from %d to %d, not '%s'\n", s.option, s.low,
                         s.high, s.text.c_str());
            return 2;
        }
    if (fit->kind == kCurveFitUser) {
        if (const int status = ParseUserFitRequest(request, fit))
            return status;
    } else if (request.userSet) {
        std::fprintf(stderr, "corvantine: --fit-model and the other definition settings go with --fit user\n");
        return 2;
    }
    if (!ChartTypeDrawsCurves(chartType)) {
        std::fprintf(stderr, "corvantine: the %s chart (type %d) draws no fitted curves; --help lists the types "
                             "that do\n", ChartTypeName(chartType).c_str(), chartType);
        return 2;
    }
    return 0;
}

// Runs the chart request after the start-up; the exit status.
int RunChartRequest(const ChartRequest& request)
{
    const int16_t type = ChartTypeNamed(request.type);
    if (type == 0) {
        std::fprintf(stderr, "corvantine: '%s' names no chart type\n", request.type.c_str());
        return 2;
    }
    if (ChartTypeWithoutDrawing(type)) {
        std::fprintf(stderr, "corvantine: the %s chart (type %d) has no drawing of its own and no chart script\n",
                     ChartTypeName(type).c_str(), type);
        return 1;
    }
    if (!ChartTypeMade(type)) {
        std::fprintf(stderr, "corvantine: %s; --help lists the types made\n", ChartTypeNotMadeReason(type).c_str());
        return 2;
    }
    CurveFitRequest fit;
    if (request.FitWanted())
        if (const int status = ParseFitRequest(request, type, &fit))
            return status;
    ExportKind kind{};
    if (!request.out.empty() && !ExportKindOfPath(request.out, &kind)) {
        std::fprintf(stderr, "corvantine: %s does not end in .pdf, .eps, .pict or .png\n", request.out.c_str());
        return 2;
    }
    if (const int status = CheckCommandOutputs({{request.save, "--save", "the saved document"},
                                                {request.out, "--out", "the chart"},
                                                {fit.reportPath, "--fit-report", "the report"}},
                                               {request.cells, "the cells file"}))
        return status;
    CellGrid grid;
    std::string error;
    // An organisation chart's cells are the texts of its boxes.
    if (!ReadCellsFile(request.cells, &grid, &error, type != kChartTypeOrg)) {
        std::fprintf(stderr, "corvantine: cannot read the cells of %s: %s\n", request.cells.c_str(), error.c_str());
        return 1;
    }
    if (grid.fromWindows1252)
        std::fprintf(stderr, "corvantine: %s is not UTF-8 text; its cells were read as Windows-1252\n",
                     request.cells.c_str());
    if (const std::string refused = WeightsColumnProblem(request.fitWeights, fit.weightsColumn, grid);
        !refused.empty()) {
        std::fprintf(stderr, "corvantine: %s\n", refused.c_str());
        return 2;
    }
    if (type == kChartTypeOrg)
        if (const size_t unheld = OrgCharactersUnheld(grid))
            std::fprintf(stderr, "corvantine: %zu character%s of %s cannot be kept in an organisation chart's boxes, "
                         "whose text is in the Mac Roman character set; %s drawn as \"?\"\n", unheld,
                         unheld == 1 ? "" : "s", request.cells.c_str(), unheld == 1 ? "it is" : "they are");
    std::string formulas;
    error = ChartCellsToFiles(type, std::move(grid), request.save, request.out, kind, fit, &formulas);
    // A user formula that does not fit still shows the best values it reached.
    if (!error.empty() && fit.kind == kCurveFitUser)
        std::fputs(formulas.c_str(), stdout);
    if (!error.empty()) {
        std::fprintf(stderr, "corvantine: no chart written to %s: %s\n",
                     (request.out.empty() ? request.save : request.out).c_str(), error.c_str());
        return 1;
    }
    std::fputs(formulas.c_str(), stdout);
    return 0;
}

// The short version string of 'vers' 1: after 2 bytes of version, stage, prerelease and a 2-byte region
// comes a length-prefixed string. Empty when the resource is missing or too short to hold it.
std::string ShortVersionString()
{
    Handle vers = Get1Resource(FOUR_CHAR_CODE("vers"), 1);
    if (!vers)
        return {};
    Size size = GetHandleSize(vers);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*vers);
    if (size < 7 || 7 + bytes[6] > size)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes + 7), bytes[6]);
}

// The version line: the short version string of the application's 'vers' 1 when its resources open,
// else the version the program was built as, so --version answers even without the share folder.
void PrintVersion()
{
    std::string version;
    if (OpenApplicationResFile() >= 0)
        version = ShortVersionString();
    std::printf("Corvantine %s\n", version.empty() ? CORVANTINE_VERSION : version.c_str());
}

// --headless --serve: the loop runs only to serve scripts, until 'aevt'/'quit' or SIGTERM.
int ServeScripts()
{
    std::string reason;
    if (ScriptingBusStart(&reason) != ScriptingBusStatus::kServing) {
        std::fprintf(stderr, "corvantine: %s\n", reason.c_str());
        Stop_Watch(0);
        Cleanup();
        return 1;
    }
    DisplaySetServingExternalInput(true);
    // SIGTERM ends the service whatever the scripts left: no question is asked and nothing is saved. The loop
    // ends as soon as the request under way is answered (none waits on anyone: nobody is there to answer).
    GMainContext* signals = g_main_context_new();
    GSource* term = g_unix_signal_source_new(SIGTERM);
    g_source_set_callback(term, [](gpointer) -> gboolean {
        AEPostExternalStop();
        return G_SOURCE_CONTINUE;
    }, nullptr, nullptr);
    g_source_attach(term, signals);
    g_source_unref(term);
    std::atomic<bool> stop{false};
    std::thread watcher([&] {
        while (!stop)
            g_main_context_iteration(signals, TRUE);
    });
    std::printf("corvantine: serving scripts as %s\n", kScriptingBusName);
    std::fflush(stdout);
    RunApplicationEventLoopWithSpecialEventLoopSupport();
    DisplaySetServingExternalInput(false);
    ScriptingBusStop();
    stop = true;
    g_main_context_wakeup(signals);
    watcher.join();
    g_main_context_unref(signals);
    Stop_Watch(0);
    Cleanup();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The options come first and start nothing: --help and --version answer without the resources, and
    // a heap limit must hold for every block the start-up allocates.
    const CommandLineRec cl = ReadCommandLine(argc, argv);
    switch (cl.answer) {
    case CommandLineAnswer::kRefused: return 2;
    case CommandLineAnswer::kVersion: PrintVersion(); return 0;
    case CommandLineAnswer::kHelp: std::fputs(kUsage, stdout); return 0;
    case CommandLineAnswer::kRun: break;
    }
    if (cl.headless)
        SetDisplayBackend(&kHeadlessDisplay);
    if (cl.chartRequests)
        ChartRequestsAllowed = 1;
    if (cl.heapLimit > 0)
        SetHeapLimit(cl.heapLimit);
    // A signal that ends the program mid-save or mid-import first removes what the command made (the desktop
    // then takes the quit signals for its own orderly quit).
    RemoveTemporaryItemsOnSignals();
    // The desktop opens before anything starts: screens, windows and the menu bar need it. A program already
    // running takes the documents named, and this one ends.
    const bool desktop = !cl.headless && !cl.chart.Wanted();
    if (desktop) {
        std::string reason;
        if (!OpenDisplay(false, &reason)) {
            std::fprintf(stderr, "corvantine: %s\n", reason.c_str());
            return 1;
        }
        if (DisplayHandToRunningInstance("org.corvantine.Corvantine", cl.documents, cl.newDocument))
            return 0;
        DisplayWatchQuitSignals();
    }

    // Movies play through GStreamer, which is loaded and started when the first movie opens.
    SetMovieEngine(&kGStreamerMovieEngine);
    // The start-up, in its fixed order, on the display opened above.
    // A command that shows nothing starts without the menu bars and palettes only a desktop shows.
    const bool command = !desktop && !cl.serve;
    if (!InitThisApp(command ? StartupScope::kHeadlessCommand : StartupScope::kApplication)) {
        std::fprintf(stderr, "corvantine: %s\n", StartupFailure().c_str());
        Stop_Watch(0);
        Cleanup();
        return 1;
    }
    // A chart request runs after the start-up and before the loop: it never shows a window.
    if (cl.chart.Wanted())
        return RunChartRequest(cl.chart);
    if (!cl.import.book.empty())
        return RunImportCommand(cl.import);
    if (!cl.open.document.empty())
        return RunOpenCommand(cl.open);
    if (cl.serve)
        return ServeScripts();
    if (!desktop) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    DrawMenuBar();   // the application's bar, in its own window until a document window shows it
    PutUpSplash();
    InitQVLocaleStuff();
    ScriptCodeWatcher_Initialize();
    MemWarnings_Initialize();
    QuickTimeIdler_Initialize();
    InitRecentItemsMenu();
    ClipWindClass(kMsgNew, 0, nullptr);   // the clipboard window, hidden until shown
    AutoCheckForUpdates_Initialize();
    // The print dialog's panels for drawing pages and data sheets, from the program's library folder.
    PMLoadPrintPanelPlugIns();
    // Scripts of this user reach the program over the session bus while it runs; without a bus it runs
    // all the same.
    std::string busReason;
    if (ScriptingBusStart(&busReason) != ScriptingBusStatus::kServing)
        std::fprintf(stderr, "corvantine: scripts cannot reach this program: %s\n", busReason.c_str());
    RunApplicationEventLoopWithSpecialEventLoopSupport();
    ScriptingBusStop();
    AutoCheckForUpdates_Destroy();
    TakeDownSplash();
    QuickTimeIdler_Destroy();
    if (QuickTimeAvail)
        ExitMovies();
    MemWarnings_Destroy();
    ScriptCodeWatcher_Destroy();
    if (currentScript != kNoScript && startupScript != kNoScript && currentScript != startupScript)
        KeyScript(static_cast<int16_t>(startupScript));
    Stop_Watch(0);
    Cleanup();
    return 0;
}
