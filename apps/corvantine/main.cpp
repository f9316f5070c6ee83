// main.cpp - corvantine: answers its options, starts up, runs the application until it quits, and stops its
// services again.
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
#include "shell/UpdateCheck.h"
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

constexpr const char* kUsage =
    "Usage: corvantine [options] [DOCUMENT...]\n"
    "  --version            print the version and exit\n"
    "  --help               print this text and exit\n"
    "  --heap-limit=BYTES   fail allocations past BYTES of live blocks (testing low memory)\n"
    "  --headless           run without a display (without it, the program opens its windows on the X\n"
    "                       display; documents named go to the program already running, if one is)\n"
    "  --new                open a new document, in the program already running if one is\n"
    "  --headless --serve   serve scripts of this user on the session bus, with no display, until a script\n"
    "                       sends 'aevt' 'quit' or the program gets SIGTERM (the desktop program serves\n"
    "                       them too): name org.corvantine.Corvantine.Scripting, object\n"
    "                       /org/corvantine/Corvantine/Scripting, method Send(s class, s id, a{s(sv)}\n"
    "                       parameters) -> a{s(sv)} reply; exits 1 with one line when another program\n"
    "                       serves the name or there is no session bus\n"
    "  --chart-requests     carry out chart requests that other programs put on the clipboard (a first\n"
    "                       line \"chart; template=NAME; width=N; ...\" then tab-separated cells); off unless given\n"
    "  --chart TYPE --cells FILE [--save DOC.qv7] [--out OUT]\n"
    "                       chart the tab-separated cells of FILE as chart TYPE (a name below, in any case,\n"
    "                       with or without spaces and hyphens, or its number); save the document to DOC\n"
    "                       and/or write its page to OUT, a .pdf, .eps, .pict or .png file other than FILE\n"
    "  --chart TYPE --cells FILE --fit KIND [--fit-degree N] [--fit-digits N] [--fit-nodes N]\n"
    "        [--fit-series N] [--save DOC.qv7] [--out OUT]\n"
    "                       the same chart with a fitted curve on every series (or series N, from 1), its\n"
    "                       formula text written to standard output after a line with the series' name;\n"
    "                       KIND is linear, linear-origin (a line through the origin), polynomial,\n"
    "                       exponential, logarithmic, power or spline; --fit-degree the polynomial's\n"
    "                       degree (1 to 10, 3 unless given), --fit-digits the digits after the point of\n"
    "                       the numbers (0 to 16, 0 the general format, 6 unless given; 16 shows every\n"
    "                       digit a double holds), --fit-nodes the points the curve is drawn through\n"
    "                       (1 to 32000, 25 unless given; a spline goes through its data points).\n"
    "                       Curves are drawn on line, step, scatter and scatter line (one x too),\n"
    "                       bubble, ogive, survival and intensity scatter charts\n"
    "  --fit user --fit-model TEXT --fit-start TEXT [--fit-constants TEXT] [--fit-data-name NAME]\n"
    "        [--fit-iterations N] [--fit-stop-below V] [--fit-weights COLUMN] [--fit-report FILE]\n"
    "                       a curve of the user's own formula, its parameters fitted by Levenberg-Marquardt\n"
    "                       iteration; each TEXT holds statements \"name = expression\" separated by \";\":\n"
    "                       the model assigns the result (y = b1*(1-exp(-b2*x))), the start values the\n"
    "                       parameters, the constants other names; NAME is what they call the series' x\n"
    "                       values (x unless given), and a name that is no identifier is a column of the\n"
    "                       sheet (A, B ...). --fit-iterations caps the trial steps (0: the start values\n"
    "                       only; 5 unless given), --fit-stop-below stops once chi-square is below V (0.1\n"
    "                       unless given; a fit also stops when no step changes a parameter any more),\n"
    "                       --fit-weights names the column of each point's standard deviation (letters),\n"
    "                       --fit-report writes the iteration report to FILE. A definition that does not\n"
    "                       compile, or that no fit can start from (constants in a circle, a model that uses\n"
    "                       its own result, more than 5,000 nodes), exits with status 2; a fit that fails\n"
    "                       prints its best values and why, and exits with status 1\n"
    "  --headless --open DOC [--save OUT.qv7] [--out PAGE] [--print OUT.pdf [--view VIEW] [--pages A-B]]\n"
    "                       open the document DOC, save it again to OUT, write its first drawing page to\n"
    "                       PAGE and/or print it as Print does to the PDF file OUT.pdf: the view it opens\n"
    "                       in front, or VIEW (sheet, page, outline or sorter), on the paper and orientation\n"
    "                       the document keeps, its pages A to B (from 1; \"A\" alone, or \"A-\" to the end);\n"
    "                       a view that cannot print yet exits with status 2\n"
    "  --import BOOK [--sheet N|NAME] [--chart TYPE [--save DOC.qv7] [--out PAGE]]\n"
    "                       import a workbook, a Cricket Graph III file or delimited text (its first sheet,\n"
    "                       or the sheet numbered from 1 or named), chart it as TYPE, save that document to\n"
    "                       DOC and/or write its page to PAGE; without --chart, write its cells to standard\n"
    "                       output as tab-separated text\n"    "  --import PICTURE [--save DOC.qv7] [--out PAGE]\n"
    "                       place a picture (PNG, JPEG, TIFF, GIF, bitmap, icon, XPM, XBM, Targa, WebP,\n"
    "                       JPEG 2000, layered image, PICT), a PDF or EPS file or a movie, told by its bytes,\n"
    "                       on the drawing page of a new document as Import does, at its resolution's size;\n"
    "                       save the document to DOC and/or write the page to PAGE (one of them is needed)\n"
    "  A document saved as NAME.qv6 is written in the version-6 format, any other name in version 7. Each\n"
    "  command prints one line and exits with a non-zero status when it fails; a file it would have\n"
    "  replaced is then left as it was. No output may be one of the command's inputs under any name\n"
    "  (status 2; --open DOC --save DOC saves the document over itself), a folder, a FIFO or a device.\n"
    "\n"
    "The cells file: the first row holds the series names and the first column the category labels; the\n"
    "other cells hold numbers (12, -0.5, 1e3), dates (1996-06-17, or as the sheet reads typing: 6/17/1996)\n"
    "or are left empty. UTF-8 text (a file that is not is read as Windows-1252, and a line says so); at most\n"
    "64 MB, 32,000 rows and 256 columns.\n"
    "\n"
    "The chart types made, and the columns after the first that each reads:\n"
    "  one series a column:   1 bar, 2 column, 3 line, 4 area, 5 3-D column, 6 3-D line,\n"
    "                         7 3-D ribbon, 8 3-D wire frame, 11 pie, 14 step, 17 stacked bar,\n"
    "                         18 stacked column, 19 stacked pie, 38 multiple pie, 41 spider, 68 cake,\n"
    "                         69 stacked cake\n"
    "                         43 grid vector: the direction of each cell's arrow (degrees)\n"
    "  the first column the hidden base of the stacks, one series a column after it:\n"
    "                         72 floating stacked column, 73 floating stacked bar\n"
    "  every value pooled into bins:  49 histogram, 54 pareto, 55 ogive\n"
    "  a row is a subgroup, its values in the columns:  57 control x-bar, 58 control range,\n"
    "                         56 control variable: the x-bar chart above the range chart\n"
    "  the subgroup size, then the count (defectives, defects):  59 control p, 60 control u\n"
    "  pairs, a series each:  9 scatter, 27 scatter line, 61 survival, 62 xy column: x then y\n"
    "                         22 polar: radius then angle (degrees)\n"
    "                         10 high-low: high then low\n"
    "                         70 floating column, 71 floating bar: the two ends of each bar\n"
    "                         63 segmented column, 64 segmented bar, 65 stacked segmented column,\n"
    "                         66 stacked segmented bar: the value, then the bar's width\n"
    "                         42 ternary percent: two fractions of 1 (the third is what they leave)\n"
    "                         50 radius-angle vector: the arrow's magnitude, then its direction\n"
    "  triples, a series each: 20 range: high, low, then the value its line joins\n"
    "                         39 bubble: x, y, then the bubble's size\n"
    "                         76 paired intensity scatter: x, y, then the intensity\n"
    "                         30 ternary: the three components (shares of their sum)\n"
    "                         16 3-D scatter, 23 3-D scatter line: x, y, then z\n"
    "  fours, a series each:   44 xy vector: x, y, then the end's x and y offsets\n"
    "                         45 whisker, 46 candlestick: open, high, low, close\n"
    "  fives, a series each:   74 volume whisker: the volume, then open, high, low, close\n"
    "  one series a column, a box a row:  53 box, of the row's values in all series\n"
    "  pairs from the first column on (no category column), a series each:\n"
    "                         21 time line: the event's label, then its date or position\n"
    "  one x column, then a column a series:  26 scatter one x, 28 scatter line one x\n"
    "  one x column, then pairs of y and intensity:  75 intensity scatter\n"
    "  a grid, z a cell (series across, categories down):  33 contour line, 36 contour fill,\n"
    "                         34 surface line, 35 surface fill\n"
    "  triples, a series each: 24 xyz contour line, 32 xyz contour fill, 25 xyz surface line,\n"
    "                         29 xyz surface fill: x, y, then z (at most 32,767 points, points at one\n"
    "                         x and y merged into their mean z)\n"
    "  the cells as they stand, a series a column:  40 table: at most 15,968 cells\n"
    "  a box a row, no numbers:  31 organization: the column of a row's first non-empty cell is\n"
    "                         its level (the first row's box on top, each box under the nearest row\n"
    "                         above it that starts further left), that cell the box's text\n"
    "Matrix, probability and waterfall charts (47, 48, 51, 52, 67) have no drawing of their own: they\n"
    "draw through a chart script for the type; without one the command says so and exits 1.\n";

// What --chart asks for; empty when it was not given.
struct ChartRequest {
    std::string type, cells, out, save;
    std::string fit, fitDegree, fitDigits, fitNodes, fitSeries;   // --fit and its settings, as given
    // --fit user's definition and options, as given; userSet: one of them was given
    std::string fitModel, fitStart, fitConstants, fitDataName, fitIterations, fitStopBelow, fitWeights, fitReport;
    bool userSet = false;
    bool Wanted() const { return !type.empty() || !cells.empty() || !out.empty() || !save.empty(); }
    bool FitWanted() const
    {
        return !fit.empty() || !fitDegree.empty() || !fitDigits.empty() || !fitNodes.empty() || !fitSeries.empty() ||
               userSet;
    }
};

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

// A byte count: plain decimal digits only (no sign, space or suffix), from 1 to INT64_MAX.
bool ParseByteCount(std::string_view text, int64_t& bytes)
{
    if (text.empty())
        return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        if (value > (INT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (value == 0)
        return false;
    bytes = value;
    return true;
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
    int64_t heapLimit = 0;
    ChartRequest chart;
    ImportCommandRec import;
    OpenCommandRec open;
    bool headless = false;
    bool newDocument = false;
    bool serve = false;
    std::vector<std::string> documents;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            SetDisplayBackend(&kHeadlessDisplay);
            headless = true;
            continue;
        }
        if (arg == "--new") {
            newDocument = true;
            continue;
        }
        if (arg == "--serve") {
            serve = true;
            continue;
        }
        if (arg == "--chart-requests") {
            ChartRequestsAllowed = 1;
            continue;
        }
        if (!arg.empty() && arg[0] != '-') {
            std::error_code ignored;
            documents.push_back(std::filesystem::absolute(std::filesystem::path(arg), ignored).string());
            continue;
        }
        if (arg == "--chart" || arg == "--cells" || arg == "--out" || arg == "--import" || arg == "--sheet" ||
            arg == "--save" || arg == "--open" || arg == "--fit" || arg == "--fit-degree" || arg == "--fit-digits" ||
            arg == "--fit-nodes" || arg == "--fit-series" || arg == "--fit-model" || arg == "--fit-start" ||
            arg == "--fit-constants" || arg == "--fit-data-name" || arg == "--fit-iterations" ||
            arg == "--fit-stop-below" || arg == "--fit-weights" || arg == "--fit-report" || arg == "--print" ||
            arg == "--view" || arg == "--pages") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "corvantine: %s needs a value\n%s", argv[i], kUsage);
                return 2;
            }
            std::string& value = arg == "--chart"        ? chart.type
                                 : arg == "--fit"        ? chart.fit
                                 : arg == "--fit-degree" ? chart.fitDegree
                                 : arg == "--fit-digits" ? chart.fitDigits
                                 : arg == "--fit-nodes"  ? chart.fitNodes
                                 : arg == "--fit-series" ? chart.fitSeries
                                 : arg == "--fit-model"  ? chart.fitModel
                                 : arg == "--fit-start"  ? chart.fitStart
                                 : arg == "--fit-constants"  ? chart.fitConstants
                                 : arg == "--fit-data-name"  ? chart.fitDataName
                                 : arg == "--fit-iterations" ? chart.fitIterations
                                 : arg == "--fit-stop-below" ? chart.fitStopBelow
                                 : arg == "--fit-weights"    ? chart.fitWeights
                                 : arg == "--fit-report"     ? chart.fitReport
                                 : arg == "--cells"  ? chart.cells
                                 : arg == "--out"    ? chart.out
                                 : arg == "--save"   ? chart.save
                                 : arg == "--open"   ? open.document
                                 : arg == "--print"  ? open.print
                                 : arg == "--view"   ? open.view
                                 : arg == "--pages"  ? open.pages
                                 : arg == "--import" ? import.book
                                                     : import.sheet;
            value = argv[++i];
            chart.userSet = chart.userSet || (arg.starts_with("--fit-") && arg != "--fit-degree" &&
                                              arg != "--fit-digits" && arg != "--fit-nodes" && arg != "--fit-series");
            continue;
        }
        if (arg == "--version") {
            PrintVersion();
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg.starts_with("--heap-limit=")) {
            std::string_view value = arg.substr(std::strlen("--heap-limit="));
            if (!ParseByteCount(value, heapLimit)) {
                std::fprintf(stderr, "corvantine: --heap-limit needs a positive number of bytes in decimal digits, "
                                     "not '%.*s'\n", static_cast<int>(value.size()), value.data());
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "corvantine: unknown option '%s'\n%s", argv[i], kUsage);
        return 2;
    }
    if (!import.sheet.empty() && import.book.empty()) {
        std::fprintf(stderr, "corvantine: --sheet goes with --import\n%s", kUsage);
        return 2;
    }
    if ((!open.print.empty() || !open.view.empty() || !open.pages.empty()) && open.document.empty()) {
        std::fprintf(stderr, "corvantine: --print, --view and --pages go with --open\n%s", kUsage);
        return 2;
    }
    if ((!open.view.empty() || !open.pages.empty()) && open.print.empty()) {
        std::fprintf(stderr, "corvantine: --view and --pages go with --print\n%s", kUsage);
        return 2;
    }
    if (chart.FitWanted() && (chart.type.empty() || chart.cells.empty() || !import.book.empty() ||
                              !open.document.empty())) {
        std::fprintf(stderr, "corvantine: --fit goes with --chart and --cells\n%s", kUsage);
        return 2;
    }
    if (!open.document.empty()) {
        // The opened document takes --save, --out and --print; it reads no cells and makes no chart.
        if (!import.book.empty() || !chart.type.empty() || !chart.cells.empty()) {
            std::fprintf(stderr, "corvantine: --open goes with --save, --out and --print only\n%s", kUsage);
            return 2;
        }
        if (!headless) {
            std::fprintf(stderr, "corvantine: --open runs with --headless\n%s", kUsage);
            return 2;
        }
        open.save = chart.save;
        open.out = chart.out;
        chart = ChartRequest{};
    }
    if (!import.book.empty()) {
        // The import takes --chart and --out for its own chart; it reads no cells file.
        if (!chart.cells.empty()) {
            std::fprintf(stderr, "corvantine: --import and --cells do not go together\n%s", kUsage);
            return 2;
        }
        if (!headless) {
            std::fprintf(stderr, "corvantine: --import runs with --headless\n%s", kUsage);
            return 2;
        }
        import.chart = chart.type;
        import.out = chart.out;
        import.save = chart.save;
        chart = ChartRequest{};
    }
    if (chart.Wanted() && (chart.type.empty() || chart.cells.empty() || (chart.out.empty() && chart.save.empty()))) {
        std::fprintf(stderr, "corvantine: --chart and --cells go together, with --save or --out\n%s", kUsage);
        return 2;
    }
    if (!documents.empty() && (headless || chart.Wanted())) {
        std::fprintf(stderr, "corvantine: %s opens only on the desktop, without --headless and --chart\n",
                     documents.front().c_str());
        return 2;
    }
    if (newDocument && (headless || chart.Wanted())) {
        std::fprintf(stderr, "corvantine: --new opens a document only on the desktop, without --headless and "
                             "--chart\n");
        return 2;
    }
    if (serve && (!headless || chart.Wanted() || !import.book.empty() || !open.document.empty())) {
        std::fprintf(stderr, "corvantine: --serve runs with --headless alone\n%s", kUsage);
        return 2;
    }
    if (heapLimit > 0)
        SetHeapLimit(heapLimit);
    // A signal that ends the program mid-save or mid-import first removes what the command made (the desktop
    // then takes the quit signals for its own orderly quit).
    RemoveTemporaryItemsOnSignals();
    // The desktop opens before anything starts: screens, windows and the menu bar need it. A program already
    // running takes the documents named, and this one ends.
    const bool desktop = !headless && !chart.Wanted();
    if (desktop) {
        std::string reason;
        if (!OpenDisplay(false, &reason)) {
            std::fprintf(stderr, "corvantine: %s\n", reason.c_str());
            return 1;
        }
        if (DisplayHandToRunningInstance("org.corvantine.Corvantine", documents, newDocument))
            return 0;
        DisplayWatchQuitSignals();
    }

    // Movies play through GStreamer, which is loaded and started when the first movie opens.
    SetMovieEngine(&kGStreamerMovieEngine);
    // The start-up, in its fixed order, on the display opened above.
    // A command that shows nothing starts without the menu bars and palettes only a desktop shows.
    const bool command = !desktop && !serve;
    if (!InitThisApp(command ? StartupScope::kHeadlessCommand : StartupScope::kApplication)) {
        std::fprintf(stderr, "corvantine: %s\n", StartupFailure().c_str());
        Stop_Watch(0);
        Cleanup();
        return 1;
    }
    // A chart request runs after the start-up and before the loop: it never shows a window.
    if (chart.Wanted())
        return RunChartRequest(chart);
    if (!import.book.empty())
        return RunImportCommand(import);
    if (!open.document.empty())
        return RunOpenCommand(open);
    if (serve)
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
