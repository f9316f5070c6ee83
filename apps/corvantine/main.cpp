// main.cpp - corvantine: starts the toolbox, opens the application's resources and answers its options.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "core/MemReserve.h"
#include "document/slides/ChartCommand.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "framework/DialogDescription.h"
#include "framework/WindowTable.h"
#include "shell/Shell.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/ShareFolder.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: corvantine [options]\n"
    "  --version            print the version and exit\n"
    "  --help               print this text and exit\n"
    "  --heap-limit=BYTES   fail allocations past BYTES of live blocks (testing low memory)\n"
    "  --headless           run without a display\n"
    "  --chart TYPE --cells FILE --out OUT\n"
    "                       chart the tab-separated cells of FILE (labels in the first row and column) as\n"
    "                       chart TYPE (a name such as scatter or stacked-column, or a number) and write its\n"
    "                       page to OUT, a .pdf, .eps, .pict or .png file\n";

// What --chart asks for; empty when it was not given.
struct ChartRequest {
    std::string type, cells, out;
    bool Wanted() const { return !type.empty() || !cells.empty() || !out.empty(); }
};

// Runs the chart request after the start-up; the exit status.
int RunChartRequest(const ChartRequest& request)
{
    const int16_t type = ChartTypeNamed(request.type);
    if (type == 0) {
        std::fprintf(stderr, "corvantine: '%s' names no chart type\n", request.type.c_str());
        return 2;
    }
    ExportKind kind{};
    if (!ExportKindOfPath(request.out, &kind)) {
        std::fprintf(stderr, "corvantine: %s does not end in .pdf, .eps, .pict or .png\n", request.out.c_str());
        return 2;
    }
    CellGrid grid;
    std::string error;
    if (!ReadCellsFile(request.cells, &grid, &error)) {
        std::fprintf(stderr, "corvantine: cannot read the cells of %s: %s\n", request.cells.c_str(), error.c_str());
        return 1;
    }
    error = ChartCellsToFile(type, grid, request.out, kind);
    if (!error.empty()) {
        std::fprintf(stderr, "corvantine: no chart written to %s: %s\n", request.out.c_str(), error.c_str());
        return 1;
    }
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

}  // namespace

int main(int argc, char** argv)
{
    // The options come first and start nothing: --help and --version answer without the resources, and
    // a heap limit must hold for every block the start-up allocates.
    int64_t heapLimit = 0;
    ChartRequest chart;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            SetDisplayBackend(&kHeadlessDisplay);
            continue;
        }
        if (arg == "--chart" || arg == "--cells" || arg == "--out") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "corvantine: %s needs a value\n%s", argv[i], kUsage);
                return 2;
            }
            std::string& value = arg == "--chart" ? chart.type : arg == "--cells" ? chart.cells : chart.out;
            value = argv[++i];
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
    if (chart.Wanted() && (chart.type.empty() || chart.cells.empty() || chart.out.empty())) {
        std::fprintf(stderr, "corvantine: --chart, --cells and --out go together\n%s", kUsage);
        return 2;
    }
    if (heapLimit > 0)
        SetHeapLimit(heapLimit);

    if (OpenApplicationResFile() < 0) {
        std::fprintf(stderr, "corvantine: cannot open the application's resources in %s (error %d)\n",
                     ShareFolderPath().c_str(), ResError());
        return 1;
    }
    // The drawing core, in the order its parts depend on each other: the byte-order flippers (the chart
    // engine's for its default lists and the dialog descriptions' among them) before the dash table and
    // configuration are read.
    initQuartzCFMDrawing();
    OSStatus flippers = InstallDrawingFlippers();
    if (flippers == noErr)
        flippers = InstallChartFlippers();
    if (flippers == noErr)
        flippers = InstallDialogFlippers();
    if (OSStatus err = flippers; err != noErr) {
        std::fprintf(stderr, "corvantine: cannot install the resource flippers (error %d)\n", static_cast<int>(err));
        return 1;
    }
    SetupBeziers();
    if (!CreateHitPort()) {
        std::fprintf(stderr, "corvantine: cannot make the hit-testing world\n");
        return 1;
    }
    if (OSErr err = LoadConfig(); err != noErr) {
        std::fprintf(stderr, "corvantine: cannot read the configuration resource 'CNFG' 128 (error %d)\n", err);
        return 1;
    }
    InitDashes();
    InitPatterns();
    InitTheColors();
    // The calculation core: number formats, the memory reserve, scanners, token strings, the dirt list and
    // the canonical formats. A failing step ends the start-up with its code.
    if (OSErr err = GutsInit(); err != noErr) {
        std::fprintf(stderr, "corvantine: the calculation core could not start (error %d)\n", err);
        return 1;
    }
    InitPolyBuilder();
    InitChartGlobals();
    if (!InitWindowStorage()) {
        std::fputs("corvantine: cannot make the window table\n", stderr);
        return 1;
    }
    if (chart.Wanted())
        return RunChartRequest(chart);
    std::fputs(kUsage, stdout);
    return 0;
}
