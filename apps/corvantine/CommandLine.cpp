// CommandLine.cpp - corvantine's options, their usage text and the checks of what goes with what.
#include "apps/corvantine/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

// Turns the program's arguments into a CommandLineRec whose answer says whether to run, show the
// version or help, or stop. ReadCommandLine hands a fresh record to ReadArguments, which walks the
// arguments from left to right and then checks what goes with what. While reading, --chart, --save
// and --out land in the chart request whichever command they belong to; after the loop they move
// to the open or import request. The checks therefore depend on their order, and the first to fail
// writes a message to standard error and ends the reading. This text is not generated from the
// parser, so a new option is entered in both.
const char* const kUsage =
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

namespace {

// A byte count: plain decimal digits only (no sign, space or suffix), from 1 to INT64_MAX.
bool ParseByteCount(std::string_view text, int64_t& bytes)
{
    // Without this an empty text would pass the loop unread; it would then be refused only as a
    // zero.
    if (text.empty())
        return false;
    int64_t value = 0;
    for (char c : text) {
        // Compared with the digits directly, so the result does not depend on the locale and a
        // sign, a space or a suffix such as "64M" is refused.
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a next digit 7 gives exactly INT64_MAX and passes; a next digit 8 lowers
        // the bound to 922337203685477579 and is refused.
        if (value > (INT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    // Tested on the value rather than the text, so "000" is refused as well as "0", while "007" is
    // read as 7.
    if (value == 0)
        return false;
    // Written only on success, so a refused text leaves the caller's number as it was.
    bytes = value;
    return true;
}

// Fills cl as it goes and returns the answer; on a refusal cl holds whatever was read up to then.
// Apart from --heap-limit, values are stored as text and only their presence is checked, so a bad
// chart type or fit degree is not noticed here. When an option is repeated the last value counts:
// --out a.pdf --out b.png keeps b.png.
CommandLineAnswer ReadArguments(int argc, char** argv, CommandLineRec& cl)
{
    // Starts at 1 because argv[0] is the program's name. The index is also moved inside the loop,
    // when an option takes the following argument as its value.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The plain switches only set a flag, so they may stand anywhere on the line; whether they
        // agree with the rest is judged after the loop, when everything is known.
        if (arg == "--headless") {
            cl.headless = true;
            continue;
        }
        if (arg == "--new") {
            cl.newDocument = true;
            continue;
        }
        if (arg == "--serve") {
            cl.serve = true;
            continue;
        }
        if (arg == "--chart-requests") {
            cl.chartRequests = true;
            continue;
        }
        // Whatever does not begin with a hyphen is a document. An empty argument or a lone "-" is
        // not; both fall through to the unknown-option message. A file whose name begins with a
        // hyphen can be given as "./-name".
        if (!arg.empty() && arg[0] != '-') {
            std::error_code ignored;
            // Made absolute here because a document may be handed to the program already running,
            // whose working directory can be another one. The overload with an error code reports
            // a failure through that code instead of throwing filesystem_error. Documents gather
            // in the order given.
            cl.documents.push_back(std::filesystem::absolute(std::filesystem::path(arg), ignored).string());
            continue;
        }
        // These options take their value from the next argument, not after an equals sign:
        // "--chart=bar" matches none of them and is refused as unknown. An option added here also
        // needs its own branch in the choice below, or its value lands in cl.import.sheet, the
        // final else.
        if (arg == "--chart" || arg == "--cells" || arg == "--out" || arg == "--import" || arg == "--sheet" ||
            arg == "--save" || arg == "--open" || arg == "--fit" || arg == "--fit-degree" || arg == "--fit-digits" ||
            arg == "--fit-nodes" || arg == "--fit-series" || arg == "--fit-model" || arg == "--fit-start" ||
            arg == "--fit-constants" || arg == "--fit-data-name" || arg == "--fit-iterations" ||
            arg == "--fit-stop-below" || arg == "--fit-weights" || arg == "--fit-report" || arg == "--print" ||
            arg == "--view" || arg == "--pages") {
            // An empty value is refused like a missing one, because the checks after the loop take
            // an empty string to mean that the option was not given. The next argument is taken
            // whatever it looks like: in "--chart --headless" the chart type becomes "--headless"
            // and the switch is not set.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "corvantine: %s needs a value\n%s", argv[i], kUsage);
                return CommandLineAnswer::kRefused;
            }
            // A reference to the one string the option fills. --save and --out go to the chart
            // request even for --open and --import, as the command may come later on the line; the
            // blocks after the loop move them.
            std::string& value = arg == "--chart"        ? cl.chart.type
                                 : arg == "--fit"        ? cl.chart.fit
                                 : arg == "--fit-degree" ? cl.chart.fitDegree
                                 : arg == "--fit-digits" ? cl.chart.fitDigits
                                 : arg == "--fit-nodes"  ? cl.chart.fitNodes
                                 : arg == "--fit-series" ? cl.chart.fitSeries
                                 : arg == "--fit-model"  ? cl.chart.fitModel
                                 : arg == "--fit-start"  ? cl.chart.fitStart
                                 : arg == "--fit-constants"  ? cl.chart.fitConstants
                                 : arg == "--fit-data-name"  ? cl.chart.fitDataName
                                 : arg == "--fit-iterations" ? cl.chart.fitIterations
                                 : arg == "--fit-stop-below" ? cl.chart.fitStopBelow
                                 : arg == "--fit-weights"    ? cl.chart.fitWeights
                                 : arg == "--fit-report"     ? cl.chart.fitReport
                                 : arg == "--cells"  ? cl.chart.cells
                                 : arg == "--out"    ? cl.chart.out
                                 : arg == "--save"   ? cl.chart.save
                                 : arg == "--open"   ? cl.open.document
                                 : arg == "--print"  ? cl.open.print
                                 : arg == "--view"   ? cl.open.view
                                 : arg == "--pages"  ? cl.open.pages
                                 : arg == "--import" ? cl.import.book
                                                     : cl.import.sheet;
            // Steps i onto the value, so the loop does not read it again as an option or a
            // document.
            value = argv[++i];
            // Notes that an option belonging only to a user-defined fit was seen: --fit-model or
            // --fit-weights sets it, while --fit-degree, --fit-digits, --fit-nodes and
            // --fit-series do not. Plain --fit lacks the second hyphen and does not set it either.
            // Once set it stays set. A new --fit- option for the built-in curves has to be added
            // to the exceptions.
            cl.chart.userSet = cl.chart.userSet || (arg.starts_with("--fit-") && arg != "--fit-degree" &&
                                              arg != "--fit-digits" && arg != "--fit-nodes" && arg != "--fit-series");
            continue;
        }
        // Returns at once, so later arguments are not read and the combination checks do not run:
        // "--version --sheet 2" still answers the version. An error earlier on the line is met
        // first and wins.
        if (arg == "--version") {
            return CommandLineAnswer::kVersion;
        }
        if (arg == "--help" || arg == "-h") {
            return CommandLineAnswer::kHelp;
        }
        // Here the value is part of the same argument, after the equals sign. The bare
        // "--heap-limit" does not match and ends as an unknown option.
        if (arg.starts_with("--heap-limit=")) {
            std::string_view value = arg.substr(std::strlen("--heap-limit="));
            if (!ParseByteCount(value, cl.heapLimit)) {
                // The value is a string_view, so it is printed with an explicit length, which
                // printf expects as an int.
                std::fprintf(stderr, "corvantine: --heap-limit needs a positive number of bytes in decimal digits, "
                                     "not '%.*s'\n", static_cast<int>(value.size()), value.data());
                return CommandLineAnswer::kRefused;
            }
            continue;
        }
        std::fprintf(stderr, "corvantine: unknown option '%s'\n%s", argv[i], kUsage);
        return CommandLineAnswer::kRefused;
    }
    // From here on only combinations are judged. An empty string stands for an option not given,
    // which holds because the loop refuses empty values.
    if (!cl.import.sheet.empty() && cl.import.book.empty()) {
        std::fprintf(stderr, "corvantine: --sheet goes with --import\n%s", kUsage);
        return CommandLineAnswer::kRefused;
    }
    // Tested before the next rule, so "--view page" alone is told about --open, while "--open DOC
    // --view page" passes here and is told about --print.
    if ((!cl.open.print.empty() || !cl.open.view.empty() || !cl.open.pages.empty()) && cl.open.document.empty()) {
        std::fprintf(stderr, "corvantine: --print, --view and --pages go with --open\n%s", kUsage);
        return CommandLineAnswer::kRefused;
    }
    if ((!cl.open.view.empty() || !cl.open.pages.empty()) && cl.open.print.empty()) {
        std::fprintf(stderr, "corvantine: --view and --pages go with --print\n%s", kUsage);
        return CommandLineAnswer::kRefused;
    }
    // Has to come before the --open and --import blocks: both replace cl.chart with a fresh
    // request, after which the fit options would be gone and could no longer be refused.
    if (cl.chart.FitWanted() && (cl.chart.type.empty() || cl.chart.cells.empty() || !cl.import.book.empty() ||
                              !cl.open.document.empty())) {
        std::fprintf(stderr, "corvantine: --fit goes with --chart and --cells\n%s", kUsage);
        return CommandLineAnswer::kRefused;
    }
    // An --import on the same line is refused in here, so at most one of this block and the import
    // block below gets as far as moving values.
    if (!cl.open.document.empty()) {
        // The opened document takes --save, --out and --print; it reads no cells and makes no chart.
        if (!cl.import.book.empty() || !cl.chart.type.empty() || !cl.chart.cells.empty()) {
            std::fprintf(stderr, "corvantine: --open goes with --save, --out and --print only\n%s", kUsage);
            return CommandLineAnswer::kRefused;
        }
        if (!cl.headless) {
            std::fprintf(stderr, "corvantine: --open runs with --headless\n%s", kUsage);
            return CommandLineAnswer::kRefused;
        }
        // --save and --out were read into the chart request; here they become the open request's
        // own. They must be copied before the reset below wipes them.
        cl.open.save = cl.chart.save;
        cl.open.out = cl.chart.out;
        // A fresh request keeps the values just moved from being judged by the chart rule further
        // down, which asks for a type and a cells file.
        cl.chart = ChartRequest{};
    }
    if (!cl.import.book.empty()) {
        // The import takes --chart and --out for its own chart; it reads no cells file.
        if (!cl.chart.cells.empty()) {
            // The imported file supplies the cells itself, so a second source of cells is refused
            // rather than one of them being passed over.
            std::fprintf(stderr, "corvantine: --import and --cells do not go together\n%s", kUsage);
            return CommandLineAnswer::kRefused;
        }
        if (!cl.headless) {
            std::fprintf(stderr, "corvantine: --import runs with --headless\n%s", kUsage);
            return CommandLineAnswer::kRefused;
        }
        // For an import the chart type is optional, so it is moved without a check. "--headless
        // --import BOOK --chart bar --out P.png" leaves "bar" and "P.png" in cl.import.
        cl.import.chart = cl.chart.type;
        cl.import.out = cl.chart.out;
        cl.import.save = cl.chart.save;
        // Without this reset an import with --chart would still hold a type but no cells file, a
        // pair the next rule refuses.
        cl.chart = ChartRequest{};
    }
    // By now cl.chart holds only a request of its own, as the open and import values have moved
    // out. It needs all three parts: a type, a cells file and at least one place to write to, so
    // "--chart bar --cells a.txt" alone is refused.
    if (cl.chart.Wanted() && (cl.chart.type.empty() || cl.chart.cells.empty() || (cl.chart.out.empty() && cl.chart.save.empty()))) {
        std::fprintf(stderr, "corvantine: --chart and --cells go together, with --save or --out\n%s", kUsage);
        return CommandLineAnswer::kRefused;
    }
    // Since --open and --import have already insisted on --headless, this also refuses a stray
    // document beside either of them, although their chart values are no longer in cl.chart.
    if (!cl.documents.empty() && (cl.headless || cl.chart.Wanted())) {
        // Names only the first document, which is there because the list was found not empty.
        std::fprintf(stderr, "corvantine: %s opens only on the desktop, without --headless and --chart\n",
                     cl.documents.front().c_str());
        return CommandLineAnswer::kRefused;
    }
    // Covers --open and --import in the same way as the rule above, through --headless. Together
    // with documents on the desktop --new is accepted.
    if (cl.newDocument && (cl.headless || cl.chart.Wanted())) {
        std::fprintf(stderr, "corvantine: --new opens a document only on the desktop, without --headless and "
                             "--chart\n");
        return CommandLineAnswer::kRefused;
    }
    // Documents and --new need no mention here: with --headless the two rules above have refused
    // them, and without --headless this one refuses --serve itself.
    if (cl.serve && (!cl.headless || cl.chart.Wanted() || !cl.import.book.empty() || !cl.open.document.empty())) {
        std::fprintf(stderr, "corvantine: --serve runs with --headless alone\n%s", kUsage);
        return CommandLineAnswer::kRefused;
    }
    // Reached only when the whole line was read and no rule objected; the open, import and chart
    // requests are then each either unused or complete in the parts checked above.
    return CommandLineAnswer::kRun;
}

}  // namespace

// Returns the record even when the answer is a refusal, with its fields then only partly filled,
// so a caller looks at answer before anything else. The messages for a refusal have been written
// by then; the version and the help text are left to the caller.
CommandLineRec ReadCommandLine(int argc, char** argv)
{
    CommandLineRec cl;
    // ReadArguments fills the other fields through the reference and does not touch answer, which
    // is set here from its result on each way out.
    cl.answer = ReadArguments(argc, argv, cl);
    return cl;
}
