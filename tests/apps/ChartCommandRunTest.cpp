// ChartCommandRunTest.cpp - the program's chart command run on a sheet of cells for every two-dimensional
// chart type it makes: one PDF page whose size the EPS bounding box and the PNG repeat, with the chart's axis,
// category and legend texts (and none of the symbol font's characters), and a PICT that plays back to the
// PNG's pixels; a cells file in Windows-1252 keeps its labels; the types it does not make and bad command
// lines end with one error line that names the reason and leave the output and the cells as they were.
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using test_support::ReadAll;
using test_support::RunCorvantine;
using test_support::RunResult;
using test_support::ScratchFolder;

// Three series over four years, the labels in the first row and column as a user types them.
constexpr const char* kSheet =
    "\tNorth\tSouth\tWest\n"
    "2001\t10\t12\t5\n"
    "2002\t14\t9\t6\n"
    "2003\t18\t15\t7\n"
    "2004\t11\t20\t8\n";

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

struct TypeCase {
    int type;
    const char* name;                 // as the command takes it
    std::vector<const char*> texts;   // axis, category and legend texts the PDF holds
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.type << " " << c.name;
}

std::string CaseName(const testing::TestParamInfo<TypeCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name.push_back(*p);
    return name;
}

// The scatter types pair the first series (X) with the next; the binned types label bins; the control charts
// name their limits with the values the sheet gives (the X-bar centre is the mean of the row means, 11.25).
const TypeCase kTypes[] = {
    {1, "bar", {"North", "South", "West", "2001", "2004", "20"}},
    {2, "column", {"North", "South", "West", "2001", "2004", "20"}},
    {3, "line", {"North", "South", "West", "2001", "2004", "20"}},
    {4, "area", {"North", "South", "West", "2001", "2004", "40"}},
    {9, "scatter", {"South", "18", "20"}},
    {10, "high-low", {"North", "2001", "2004", "20"}},
    {11, "pie", {"2001", "2002", "2003", "2004"}},
    {14, "step", {"North", "South", "West", "2001", "2004", "20"}},
    {17, "stacked bar", {"North", "South", "West", "2001", "2004", "40"}},
    {18, "stacked column", {"North", "South", "West", "2001", "2004", "40"}},
    {19, "stacked pie", {"North", "South", "West", "2001", "2004"}},
    {20, "range", {"North", "2001", "2004", "20"}},
    {22, "polar", {"North", "90°", "270°", "20"}},
    {26, "scatter, one x", {"South", "West", "18", "20"}},
    {27, "scatter line", {"South", "18", "20"}},
    {28, "scatter line, one x", {"South", "West", "18", "20"}},
    {38, "multiple pie", {"North", "South", "West", "2001", "2004"}},
    {39, "bubble", {"North", "18", "20"}},
    {41, "spider", {"North", "South", "West", "2001", "2004", "20"}},
    {49, "histogram", {"[0;2)", "[10;12)", "[18;20)"}},
    {54, "pareto", {"[6;8)", "[10;12)"}},
    {55, "ogive", {"North", "South", "West", "22", "4"}},
    {57, "control x-bar", {"UCL=20.97", "Centre=11.25", "LCL=1.53", "2001", "2004"}},
    {58, "control range", {"UCL=24.45", "Centre=9.50", "2001", "2004"}},
    {59, "control p", {"UCL", "LCL", "Centre=105.7", "2001"}},
    {60, "control u", {"UCL", "LCL", "Centre=1.057", "2001"}},
    {61, "survival", {"18", "20"}},
    {62, "xy column", {"North", "18", "20"}},
    {63, "segmented column", {"North", "2001", "2004"}},
    {64, "segmented bar", {"North", "2001", "2004"}},
    {65, "stacked segmented column", {"North", "2001", "2004"}},
    {66, "stacked segmented bar", {"North", "2001", "2004"}},
    {68, "cake", {"North", "South", "West", "2001", "2004", "60"}},
    {69, "stacked cake", {"North", "South", "West", "2001", "2004", "140"}},
    {70, "floating column", {"North", "2001", "2004", "20"}},
    {71, "floating bar", {"North", "2001", "2004", "20"}},
    {72, "floating stacked column", {"South", "West", "2001", "2004", "40"}},
    {73, "floating stacked bar", {"South", "West", "2001", "2004", "40"}},
    {75, "intensity scatter", {"South", "18", "20"}},
    {76, "paired intensity scatter", {"South", "18", "20"}},
};

// The RGB pixels of a PICT file (a 512-byte header, then the picture) played into a 32-bit world of its
// frame; empty when it is not a version 2 picture of width x height.
std::vector<uint32_t> PlayedPict(const std::string& bytes, int width, int height)
{
    if (bytes.size() <= 512)
        return {};
    PicHandle pic(NewHandle(Size(bytes.size() - 512)));
    std::memcpy(*Handle(pic), bytes.data() + 512, bytes.size() - 512);
    PictInfo info{};
    const Rect frame = QDGetPictureFrame(pic);
    std::vector<uint32_t> pixels;
    GWorldPtr world = nullptr;
    if (GetPictInfo(pic, &info, 0, 0, 0, 0) == noErr && info.version == 2 && frame.right - frame.left == width &&
        frame.bottom - frame.top == height && NewGWorld(&world, 32, &frame, nullptr, nullptr, 0) == noErr) {
        CGrafPtr saved;
        GDHandle device;
        GetGWorld(&saved, &device);
        SetGWorld(world, nullptr);
        DrawPicture(pic, &frame);
        for (int16_t v = frame.top; v < frame.bottom; ++v)
            for (int16_t h = frame.left; h < frame.right; ++h) {
                RGBColor c;
                GetCPixel(h, v, &c);
                pixels.push_back((uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8));
            }
        SetGWorld(saved, device);
        DisposeGWorld(world);
    }
    KillPicture(pic);
    return pixels;
}

// The pixels of picture that differ from the first page of the PDF at path rendered for printing onto
// white at one pixel a point, by more than tolerance in a channel (-1 when the PDF cannot be read or its
// page is not the picture's size).
long PixelsUnlikeThePdf(const std::string& path, const render_support::Picture& picture, int tolerance)
{
    const std::string uri = "file://" + path;
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
    PopplerPage* page = doc && poppler_document_get_n_pages(doc) > 0 ? poppler_document_get_page(doc, 0) : nullptr;
    long differ = -1;
    double width = 0, height = 0;
    if (page)
        poppler_page_get_size(page, &width, &height);
    if (page && std::lround(width) == picture.width && std::lround(height) == picture.height) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        poppler_page_render_for_printing(page, cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        differ = 0;
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                                y * cairo_image_surface_get_stride(s));
            for (int x = 0; x < picture.width; ++x) {
                const uint32_t a = row[x], b = picture.RGB(x, y);
                bool unlike = false;
                for (int shift : {0, 8, 16})
                    unlike |= std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance;
                differ += unlike;
            }
        }
        cairo_surface_destroy(s);
    }
    if (page)
        g_object_unref(page);
    if (doc)
        g_object_unref(doc);
    return differ;
}

class ChartCommandRun : public testing::TestWithParam<TypeCase> {
protected:
    void SetUp() override { WriteFile(cells, kSheet); }
    RunResult Chart(const std::string& type, const std::string& out)
    {
        return RunCorvantine({"--headless", "--chart", type, "--cells", cells, "--out", out});
    }

    ScratchFolder folder{"chart-command"};
    const std::string cells = folder.Path("sheet.txt");
};

TEST_P(ChartCommandRun, EveryKindOfFileShowsTheSameChart)
{
    const TypeCase& c = GetParam();
    for (const char* kind : {"pdf", "eps", "png", "pict"}) {
        const RunResult r = Chart(c.name, folder.Path(std::string("chart.") + kind));
        ASSERT_EQ(r.status, 0) << kind << ": " << r.err;
        EXPECT_EQ(r.err, "") << kind;
        EXPECT_EQ(r.out, "") << kind;
    }

    // The PDF: one page with the chart's texts.
    const std::string uri = "file://" + folder.Path("chart.pdf");
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
    ASSERT_TRUE(doc);
    ASSERT_EQ(poppler_document_get_n_pages(doc), 1);
    PopplerPage* page = poppler_document_get_page(doc, 0);
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    char* text = poppler_page_get_text(page);
    const std::string pageText = text ? text : "";
    g_free(text);
    // The symbols are pictures drawn with the symbol font's glyphs: none of its characters is page text.
    GList* attributes = poppler_page_get_text_attributes(page);
    for (GList* a = attributes; a; a = a->next) {
        const auto* run = static_cast<PopplerTextAttributes*>(a->data);
        EXPECT_EQ(std::string(run->font_name ? run->font_name : "").find("Symbols"), std::string::npos)
            << "text in " << run->font_name << " at " << run->start_index << ": "
            << pageText.substr(size_t(run->start_index), size_t(run->end_index - run->start_index + 1));
    }
    poppler_page_free_text_attributes(attributes);
    g_object_unref(page);
    g_object_unref(doc);
    // A chart's default frame is a few inches wide; the page is its bounds and a small margin.
    EXPECT_GT(width, 200);
    EXPECT_LT(width, 600);
    EXPECT_GT(height, 150);
    EXPECT_LT(height, 450);
    for (const char* t : c.texts)
        EXPECT_NE(pageText.find(t), std::string::npos) << "\"" << t << "\" missing from: " << pageText;

    // The EPS: the page's size as its bounding box.
    const std::string eps = ReadAll(folder.Path("chart.eps"));
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    char box[64];
    std::snprintf(box, sizeof box, "%%%%BoundingBox: 0 0 %ld %ld\n", std::lround(std::ceil(width)),
                  std::lround(std::ceil(height)));
    EXPECT_NE(eps.find(box), std::string::npos) << box;

    // The PNG at the default export resolution (one pixel a point), and the PICT played back to its pixels.
    render_support::Picture png;
    ASSERT_TRUE(render_support::ReadPNG(folder.Path("chart.png"), &png));
    EXPECT_EQ(png.width, std::lround(std::ceil(width)));
    EXPECT_EQ(png.height, std::lround(std::ceil(height)));
    const std::vector<uint32_t> pict = PlayedPict(ReadAll(folder.Path("chart.pict")), png.width, png.height);
    ASSERT_EQ(pict.size(), png.pixels.size()) << "a version 2 picture of the PNG's size";
    size_t differ = 0, inked = 0;
    for (size_t i = 0; i < pict.size(); ++i) {
        differ += pict[i] != (png.pixels[i] & 0xFFFFFF);
        inked += pict[i] != 0xFFFFFF;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(inked, pict.size() / 50) << "the chart is drawn, not a blank page";

    // The PNG is drawn straight into its pixels, and shows the chart as the PDF page does: rendered for
    // printing at one pixel a point onto white, every pixel is the same. The intensity charts' colour ramps
    // are shadings, which the page's renderer samples in steps of its own: within 2 levels a channel.
    const int tolerance = c.type == 75 || c.type == 76 ? 2 : 0;
    EXPECT_EQ(PixelsUnlikeThePdf(folder.Path("chart.pdf"), png, tolerance), 0);
}

INSTANTIATE_TEST_SUITE_P(TwoDimensionalTypes, ChartCommandRun, testing::ValuesIn(kTypes), CaseName);

// The PDF's page text, "" when it cannot be read.
std::string PdfText(const std::string& path)
{
    const std::string uri = "file://" + path;
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
    if (!doc)
        return {};
    std::string pageText;
    if (poppler_document_get_n_pages(doc) > 0) {
        PopplerPage* page = poppler_document_get_page(doc, 0);
        char* text = poppler_page_get_text(page);
        pageText = text ? text : "";
        g_free(text);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return pageText;
}

// The ternary, vector, time-line and whisker types read their columns as --help says: triples or pairs of
// shares, one direction a cell, magnitude and direction pairs, fours of x, y and the end's offsets, the time
// line's label and position pairs from the first column on, and open, high, low and close (the volume first).
TEST(ChartCommandSpecialTypes, EachReadsItsColumns)
{
    struct Case {
        const char* name;
        const char* cells;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"ternary", "\tSand\tSilt\tClay\nA\t2\t1\t1\nB\t1\t3\t2\n", {"Sand", "0.2", "0.8"}},
        {"ternary percent", "\tSand\tSilt\nA\t0.2\t0.3\n", {"Sand", "0.4"}},
        {"grid vector", "\tS1\tS2\nC1\t90\t0\nC2\t180\t270\n", {"C1", "C2", "S1", "S2"}},
        {"radius-angle vector", "\tWind\tFrom\nMon\t3\t90\nTue\t5\t180\n", {"Mon", "Tue"}},
        {"xy vector", "\tX\tY\tDX\tDY\nP\t1\t2\t3\t4\nQ\t5\t1\t-1\t2\n", {"4", "X"}},
        {"time line", "Event\tWhen\nFounded\t10\nLaunch\t40\nMerger\t75\n", {"Founded", "Launch", "Merger", "40"}},
        // Dates, written ISO or as the sheet reads typing, give a date axis: its ticks the first of each month.
        {"time line", "Event\tWhen\nLaunch\t1996-06-17\nLanding\t9/2/1996\nReview\t1997-01-10T09:30\n",
         {"Launch", "Landing", "Review", "7/1/96", "1/1/97"}},
        // A date in the names row or the label column keeps its text as written.
        {"column", "\t1996-06-17\n2001-01-05\t3\n2001-02-05\t4\n", {"1996-06-17", "2001-01-05", "2001-02-05"}},
        // The value axis reaches the highest high: 35.
        {"whisker", "\tOpen\tHigh\tLow\tClose\nMon\t22\t35\t21\t24\nTue\t24\t26\t23\t25\n", {"Mon", "Tue", "35"}},
        {"candlestick", "\tOpen\tHigh\tLow\tClose\nMon\t22\t35\t21\t24\nTue\t24\t26\t23\t25\n", {"Mon", "35"}},
        {"box", "\tA\tB\tC\nJan\t1\t2\t3\nFeb\t4\t5\t35\n", {"Jan", "Feb", "35"}},
        {"volume whisker", "\tVolume\tOpen\tHigh\tLow\tClose\nMon\t900\t22\t35\t21\t24\n", {"Mon", "35", "900"}},
        // Two charts on the page: the subgroups' means (5.075, 5.15: centre 5.1125) above their ranges (0.4,
        // 0.5: centre 0.45, its upper limit 2.282 times that).
        {"control variable", "\tA\tB\tC\tD\n1\t5.1\t5.3\t4.9\t5.0\n2\t5.2\t5.4\t4.9\t5.1\n",
         {"Centre=5.112", "Centre=0.450", "UCL=1.027"}},
        // Every cell as it stands, an empty one empty.
        {"table", "\tNorth\tSouth\nQ1\t3\t5.25\nQ2\t\t-2\n", {"North", "South", "Q1", "Q2", "5.25", "-2"}},
    };
    ScratchFolder folder("chart-command-special");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cells = folder.Path("cells.txt"), out = folder.Path("chart.pdf");
        WriteFile(cells, c.cells);
        const RunResult r = RunCorvantine({"--headless", "--chart", c.name, "--cells", cells, "--out", out});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = PdfText(out);
        for (const char* t : c.texts)
            EXPECT_NE(text.find(t), std::string::npos) << t << " in:\n" << text;
    }
}

// An organisation chart from rows of text: every row a box with its text, kept by the saved document and
// drawn again when it is opened.
TEST(ChartCommandSpecialTypes, AnOrganisationChartOfRowsSavesAndReopens)
{
    ScratchFolder folder("chart-command-org");
    const std::string cells = folder.Path("staff.txt"), doc = folder.Path("staff.qv7");
    const std::string made = folder.Path("made.pdf"), reopened = folder.Path("reopened.pdf");
    WriteFile(cells, "President\n\tSales\n\t\tNorth\n\t\tSouth\n\tFinance\n");
    const RunResult r = RunCorvantine({"--headless", "--chart", "organization", "--cells", cells, "--save", doc,
                                       "--out", made});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every box's text reads back as its characters.
    const std::string text = PdfText(made);
    for (const char* box : {"President", "Sales", "North", "South", "Finance"})
        EXPECT_NE(text.find(box), std::string::npos) << box << " in:\n" << text;
    const RunResult open = RunCorvantine({"--headless", "--open", doc, "--out", reopened});
    ASSERT_EQ(open.status, 0) << open.err;
    EXPECT_EQ(PdfText(reopened), text);
}

// The control chart of variables as the command draws it: the x-bar chart of the subgroups' means with its
// limits above the range chart of their ranges.
TEST(ChartCommandPictures, TheControlChartOfVariables)
{
    ScratchFolder folder("chart-command-control");
    const std::string cells = folder.Path("cells.txt"), png = folder.Path("chart.png");
    WriteFile(cells, "\tA\tB\tC\tD\n1\t5.1\t5.3\t4.9\t5.0\n2\t5.2\t5.0\t5.1\t4.8\n3\t4.9\t5.2\t5.3\t5.1\n"
                     "4\t5.0\t5.1\t4.7\t5.2\n5\t5.3\t4.9\t5.0\t5.1\n6\t5.6\t5.4\t5.5\t5.2\n7\t4.8\t5.0\t4.9\t5.1\n");
    const RunResult made = RunCorvantine({"--headless", "--chart", "control variable", "--cells", cells, "--out", png});
    ASSERT_EQ(made.status, 0) << made.err;
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    render_support::Tolerance tolerance;
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/control-chart-variables.png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

// What the command refuses: one line on standard error that names the reason, a non-zero status, and the
// output file and the cells file left as they were.
TEST(ChartCommandErrors, OneLineWithTheReasonAndTheFilesUntouched)
{
    ScratchFolder folder("chart-command-errors");
    const std::string cells = folder.Path("sheet.txt"), words = folder.Path("words.txt");
    const std::string huge = folder.Path("huge.txt"), cellsPdf = folder.Path("cells.pdf");
    const std::string out = folder.Path("kept.pdf");
    WriteFile(cells, kSheet);
    WriteFile(words, "a\tb\nc\td\n");
    // No axis reaches from -1e308 to 1e308: their span is past the largest double.
    WriteFile(huge, "\tNorth\n2001\t1e308\n2002\t-1e308\n");
    // Values so close together that the axis steps between them barely move.
    const std::string tiny = folder.Path("tiny.txt");
    WriteFile(tiny, "\tNorth\n2001\t1e-300\n2002\t2e-300\n");
    // 31,999 bubbles: each an element of its own, with the axes and legend past a chart's 32,000.
    const std::string bubbles = folder.Path("bubbles.txt");
    std::string many = "\tX\tY\tSize\n";
    for (int i = 1; i <= 31999; ++i)
        many += "b" + std::to_string(i) + "\t" + std::to_string(i % 97) + "\t" + std::to_string(i % 89) + "\t"
                + std::to_string(i % 5 + 1) + "\n";
    WriteFile(bubbles, many);
    // A table of 400 rows reaches past ten page heights; one of 8,000 rows of two series holds more cells
    // than a table chart can.
    const std::string tall = folder.Path("tall.txt"), huger = folder.Path("huger.txt");
    std::string rows = "\tA\n", more = "\tA\tB\n";
    for (int i = 1; i <= 8000; ++i) {
        if (i <= 400)
            rows += "r" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
        more += "r" + std::to_string(i) + "\t1\t2\n";
    }
    WriteFile(tall, rows);
    WriteFile(huger, more);
    WriteFile(cellsPdf, kSheet);   // cells under a name the output can take
    WriteFile(out, "the user's file");
    std::filesystem::create_symlink(cellsPdf, folder.Path("link.pdf"));
    std::filesystem::create_hard_link(cellsPdf, folder.Path("hard.pdf"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string start;   // of the error line
        std::string reason;  // in the error line
    };
    const std::string noDrawing = "has no drawing of its own and no chart script";
    const Case cases[] = {
        // Types with no drawing of their own and no chart script: said, never an empty page.
        {{"--chart", "48", "--cells", cells, "--out", out}, 1, "corvantine: the Multiple Matrix chart (type 48) ",
         noDrawing},
        {{"--chart", "probability", "--cells", cells, "--out", out}, 1, "corvantine: the Probability chart (type 51) ",
         noDrawing},
        // An organisation chart of a table of numbers: its rows are no outline of one top box.
        {{"--chart", "31", "--cells", cells, "--out", out}, 1, "corvantine: no chart written to ",
         "not right of the top box's column 2: an organisation chart has one top box"},
        {{"--chart", "waterfall", "--cells", cells, "--out", out}, 1, "corvantine: the Waterfall chart (type 67) ",
         noDrawing},
        {{"--chart", "47", "--cells", cells, "--out", out}, 1, "corvantine: the ", noDrawing},
        {{"--chart", "doughnut", "--cells", cells, "--out", out}, 2, "corvantine: 'doughnut' names no chart type", ""},
        {{"--chart", "77", "--cells", cells, "--out", out}, 2, "corvantine: '77' names no chart type", ""},
        {{"--chart", "99", "--cells", cells, "--out", out}, 2, "corvantine: '99' names no chart type", ""},
        {{"--chart", "12", "--cells", cells, "--out", out}, 2, "corvantine: '12' names no chart type", ""},
        {{"--chart", "column", "--cells", cells, "--out", folder.Path("chart.svg")}, 2,
         "corvantine: " + folder.Path("chart.svg") + " does not end in .pdf, .eps, .pict or .png", ""},
        // The output is the cells file: by its name, through a symbolic link, through a hard link.
        {{"--chart", "column", "--cells", cellsPdf, "--out", cellsPdf}, 2,
         "corvantine: --out names the cells file " + cellsPdf, "the chart would replace its data"},
        {{"--chart", "column", "--cells", cellsPdf, "--out", folder.Path("link.pdf")}, 2,
         "corvantine: --out names the cells file", ""},
        {{"--chart", "column", "--cells", folder.Path("hard.pdf"), "--out", cellsPdf}, 2,
         "corvantine: --out names the cells file", ""},
        {{"--chart", "column", "--cells", folder.Path("missing.txt"), "--out", out}, 1,
         "corvantine: cannot read the cells of", "No such file or directory"},
        {{"--chart", "column", "--cells", folder.Path(), "--out", out}, 1,
         "corvantine: cannot read the cells of " + folder.Path(), "it is a folder"},
        {{"--chart", "column", "--cells", words, "--out", out}, 1, "corvantine: cannot read the cells of",
         "it holds no number to chart"},
        {{"--chart", "line", "--cells", huge, "--out", out}, 1, "corvantine: no chart written to " + out,
         "the values' range (-1e+308 to 1e+308) is too large to draw"},
        {{"--chart", "column", "--cells", tiny, "--out", out}, 1, "corvantine: no chart written to " + out,
         "no axis can be ticked for the values (1e-300 to 2e-300)"},
        {{"--chart", "bubble", "--cells", bubbles, "--out", out}, 1, "corvantine: no chart written to " + out,
         "the chart needs more than the 32,000 drawing elements one chart can hold"},
        {{"--chart", "table", "--cells", tall, "--out", out}, 1, "corvantine: no chart written to " + out,
         "the table would reach past ten page widths or ten page heights"},
        {{"--chart", "table", "--cells", huger, "--out", out}, 1, "corvantine: no chart written to " + out,
         "the table has more cells than the 15968 one table chart can hold"},
        {{"--chart", "column", "--cells", cells}, 2, "corvantine: --chart and --cells go together, with --save or --out", ""},
        {{"--chart", "column", "--cells", cells, "--out"}, 2, "corvantine: --out needs a value", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunCorvantine(args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.start, 0), 0u);
        EXPECT_NE(r.err.find(c.reason), std::string::npos);
        EXPECT_EQ(r.err.find("error 40"), std::string::npos) << "the reason, not the engine's code";
        if (c.status == 1 || !c.reason.empty()) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
        }
        EXPECT_EQ(ReadAll(out), "the user's file");
        EXPECT_EQ(ReadAll(cellsPdf), kSheet);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("chart.svg")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.pdf")));
    // A folder that does not exist: nothing is made there.
    const RunResult r = RunCorvantine({"--chart", "column", "--cells", cells, "--out", folder.Path("no/chart.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("no")));
}

// The largest sheet the program holds (its label row and 31,999 rows of values) charts as columns and as a
// pie through the chart command and through an import, saves, and reopens to the same page. A chart
// holds 32,000 elements: the bars of a series, and the slices of one look, are then drawn as one. Equal
// values fill the plot with bars or the pie with slices: a page of axes alone would be nearly white.
TEST(ChartCommandLimits, TheLargestSheetChartsAsColumnsAndAsAPieAndReopens)
{
    ScratchFolder folder("chart-command-largest");
    const std::string cells = folder.Path("rows.txt");
    std::string text = "\tValue\n";
    for (int i = 1; i <= 31999; ++i)
        text += "r" + std::to_string(i) + "\t1\n";
    WriteFile(cells, text);
    const auto inked = [](const std::string& png) {
        render_support::Picture picture;
        EXPECT_TRUE(render_support::ReadPNG(png, &picture)) << png;
        size_t n = 0;
        for (uint32_t p : picture.pixels)
            n += (p & 0xFFFFFF) != 0xFFFFFF;
        return picture.pixels.empty() ? 0.0 : double(n) / double(picture.pixels.size());
    };
    struct Case {
        const char* type;
        const char* route;   // --cells or --import
    };
    for (const Case& c : {Case{"column", "--cells"}, Case{"pie", "--import"}}) {
        SCOPED_TRACE(c.type);
        const std::string doc = folder.Path(std::string(c.type) + ".qv7");
        const std::string made = folder.Path(std::string(c.type) + "-made.png");
        const std::string reopened = folder.Path(std::string(c.type) + "-reopened.png");
        const RunResult r = std::string(c.route) == "--cells"
                                ? RunCorvantine({"--headless", "--chart", c.type, "--cells", cells, "--save", doc,
                                                 "--out", made})
                                : RunCorvantine({"--headless", "--import", cells, "--chart", c.type, "--save", doc,
                                                 "--out", made});
        ASSERT_EQ(r.status, 0) << r.err;
        const RunResult open = RunCorvantine({"--headless", "--open", doc, "--out", reopened});
        ASSERT_EQ(open.status, 0) << open.err;
        EXPECT_GT(inked(made), 0.12);
        EXPECT_EQ(ReadAll(made), ReadAll(reopened)) << "the reopened document draws the same page";
    }
}

// A cells file that is not UTF-8 is read as Windows-1252 (what spreadsheet programs write as text): its
// labels keep their letters, and one line says how it was read. A UTF-8 file with a byte-order mark is
// read as UTF-8, without a word.
TEST(ChartCommandCellsText, Windows1252LabelsKeepTheirLetters)
{
    ScratchFolder folder("chart-command-text");
    struct Case {
        const char* name;
        std::string bytes;
        bool note;
    };
    const Case cases[] = {
        {"latin.txt", "\tCaf\xE9 sales\tZ\xFCrich\x80\n2001\t10\t12\n2002\t14\t9\n", true},
        {"utf8.txt", "\xEF\xBB\xBF\tCaf\xC3\xA9 sales\tZ\xC3\xBCrich\xE2\x82\xAC\n2001\t10\t12\n2002\t14\t9\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cells = folder.Path(c.name), out = folder.Path(std::string(c.name) + ".pdf");
        WriteFile(cells, c.bytes);
        const RunResult r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--out", out});
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.note) {
            EXPECT_EQ(r.err, "corvantine: " + cells + " is not UTF-8 text; its cells were read as Windows-1252\n");
        } else {
            EXPECT_EQ(r.err, "");
        }
        const std::string text = PdfText(out);
        for (const char* label : {"Café sales", "Zürich€", "2001", "2002"})
            EXPECT_NE(text.find(label), std::string::npos) << "\"" << label << "\" missing from: " << text;
    }
}

// The PostScript names of the installed faces that have the character.
std::set<std::string> FacesWith(FcChar32 code)
{
    std::set<std::string> names;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, code);
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcObjectSet* fields = FcObjectSetBuild(FC_POSTSCRIPT_NAME, nullptr);
    if (FcFontSet* faces = FcFontList(nullptr, pattern, fields)) {
        for (int i = 0; i < faces->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(faces->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch)
                names.insert(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(fields);
    FcCharSetDestroy(characters);
    FcPatternDestroy(pattern);
    return names;
}

// The faces a PDF embeds, their subset tags ("ABCDEF+") taken off.
std::set<std::string> PdfFaces(const std::string& path)
{
    std::set<std::string> names;
    const std::string uri = "file://" + path;
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, nullptr);
    if (!doc)
        return names;
    PopplerFontInfo* info = poppler_font_info_new(doc);
    PopplerFontsIter* iter = nullptr;
    while (poppler_font_info_scan(info, 1, &iter)) {
        if (!iter)
            continue;
        do {
            std::string name = poppler_fonts_iter_get_name(iter) ? poppler_fonts_iter_get_name(iter) : "";
            if (name.size() > 7 && name[6] == '+')
                name.erase(0, 7);
            names.insert(name);
        } while (poppler_fonts_iter_next(iter));
        poppler_fonts_iter_free(iter);
        iter = nullptr;
    }
    poppler_font_info_free(info);
    g_object_unref(doc);
    return names;
}

// Labels whose characters the chart's face lacks take them from the faces fontconfig sorts after it: the page
// embeds a face that has the ideographs, and the Greek and Cyrillic labels' text is on the page.
TEST(ChartCommandCellsText, CharactersTheFaceLacksComeFromAFaceThatHasThem)
{
    const std::set<std::string> ideographFaces = FacesWith(0x6771);   // 東
    if (ideographFaces.empty())
        GTEST_SKIP() << "no installed face has the ideographs";
    ScratchFolder folder("chart-command-fallback-faces");
    const std::string cells = folder.Path("cities.txt"), out = folder.Path("cities.pdf");
    WriteFile(cells, "Name\tTemperature\n\xE6\x9D\xB1\xE4\xBA\xAC\t3\n\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\t5\n"
                     "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\t1\n");
    const RunResult r = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::set<std::string> embedded = PdfFaces(out);
    EXPECT_TRUE(std::any_of(embedded.begin(), embedded.end(),
                            [&](const std::string& face) { return ideographFaces.count(face) > 0; }))
        << "faces embedded: " << testing::PrintToString(embedded);
    const std::string text = PdfText(out);
    for (const char* label : {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
                              "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"})
        EXPECT_NE(text.find(label), std::string::npos) << label << " in:\n" << text;
}

// An organisation chart's boxes read their UTF-8 once, into the outline's character set: "Zürich" stays itself
// in the page's text, the saved document and its printed outline; a character the set lacks becomes "?", and
// one line says so.
TEST(ChartCommandCellsText, AnOrganisationChartKeepsItsLetters)
{
    ScratchFolder folder("chart-command-org-text");
    const std::string cells = folder.Path("boxes.txt"), out = folder.Path("boxes.pdf"), doc = folder.Path("boxes.qv7");
    const std::string again = folder.Path("again.pdf");
    WriteFile(cells, "Z\xC3\xBCrich\n\tStra\xC3\x9F" "e \xC3\xA9t\xC3\xA9 \xCE\xA9\n\t\xD0\x96uk\n");
    const RunResult r = RunCorvantine({"--headless", "--chart", "organization", "--cells", cells, "--out", out,
                                       "--save", doc});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "corvantine: 1 character of " + cells + " cannot be kept in an organisation chart's boxes, "
                     "whose text is in the Mac Roman character set; it is drawn as \"?\"\n");
    const std::string outline = folder.Path("outline.pdf");
    const RunResult open = RunCorvantine({"--headless", "--open", doc, "--out", again, "--print", outline, "--view",
                                          "outline"});
    ASSERT_EQ(open.status, 0) << open.err;
    for (const std::string& pdf : {out, again, outline}) {
        const std::string text = PdfText(pdf);
        for (const char* box : {"Zürich", "Straße été Ω", "?uk"})
            EXPECT_NE(text.find(box), std::string::npos) << box << " in:\n" << text;
    }
}

}  // namespace
