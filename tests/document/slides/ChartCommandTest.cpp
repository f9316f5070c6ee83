// ChartCommandTest.cpp - the chart command's cells files, output kinds, chart type names, and a drawing
// page exported to each kind of file.
#include "document/slides/ChartCommand.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "tests/support/render/ElementRender.h"
#include "text/TextElementClass.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/Alerts.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;

TEST(ChartCommandCells, FieldsRowsAndNumbers)
{
    struct Case {
        const char* text;
        size_t rows, columns;
        const char* error;   // null: accepted
    };
    const Case cases[] = {
        {"\tA\tB\nx\t1\t2\ny\t3\t4\n", 3, 3, nullptr},
        {"\tA\r\nx\t1.5e3\r\n", 2, 2, nullptr},        // CR LF
        {"\tA\rx\t-2\r", 2, 2, nullptr},               // CR alone
        {"\tA\nx\n", 0, 0, "no number"},                // labels only
        {"", 0, 0, "empty"},
        {"\tA\nx\t1\0\n", 0, 0, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CellGrid grid;
        std::string error;
        const std::string text(c.text, std::strlen(c.text) + (std::string(c.error ? c.error : "") == "NUL" ? 2 : 0));
        const bool ok = ParseCells(text, &grid, &error);
        EXPECT_EQ(ok, c.error == nullptr) << error;
        if (ok) {
            EXPECT_EQ(grid.rows.size(), c.rows);
            EXPECT_EQ(grid.columns, c.columns);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // The fields are views of the text the grid holds: they outlive the text given, and every copy or move
    // of the grid, the short text held inside its string object included.
    for (const char* text : {"\tA\nx\t1.5\n", "\tA long label, past a short string's own room\nx\t1.5\n"}) {
        CellGrid copy, moved;
        {
            CellGrid grid;
            std::string error;
            ASSERT_TRUE(ParseCells(std::string(text), &grid, &error)) << error;
            copy = grid;
            moved = std::move(grid);
        }
        for (const CellGrid* g : {&copy, &moved}) {
            ASSERT_EQ(g->rows.size(), 2u);
            EXPECT_EQ(g->rows[0][1], std::string_view(text + 1, std::strchr(text, '\n') - text - 1));
            EXPECT_EQ(g->rows[1][1], "1.5");
        }
    }
    std::string many;
    for (size_t r = 0; r <= kMostCellRows; ++r)
        many += "1\n";
    CellGrid grid;
    std::string error;
    EXPECT_FALSE(ParseCells(many, &grid, &error));
    EXPECT_NE(error.find("rows"), std::string::npos);
    EXPECT_FALSE(ParseCells(std::string(kMostCellColumns, '\t') + "1\n", &grid, &error));
    EXPECT_NE(error.find("columns"), std::string::npos);

    double v = 0;
    for (const char* number : {"1", "-2.5", "+3", "1e3", ".5"})
        EXPECT_TRUE(CellNumber(number, &v)) << number;
    for (const char* text : {"", "1x", "0x10", "inf", "nan", " 1", "1,5", "1e999"})
        EXPECT_FALSE(CellNumber(text, &v)) << text;
}

// A cell's number is strtod's in the C locale, bit for bit, and refused where strtod finds it out of range
// (underflow to a subnormal or to zero included): the edges of the range and 20,000 random decimals.
TEST(ChartCommandCells, NumbersAreStrtodsBitForBit)
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    auto reference = [](const std::string& text, double* v) {
        char* end = nullptr;
        errno = 0;
        *v = strtod_l(text.c_str(), &end, c);
        return end && *end == '\0' && end != text.c_str() && errno != ERANGE;
    };
    auto same = [&](const std::string& text) {
        double ours = 0, theirs = 0;
        const bool read = CellNumber(text, &ours), expected = reference(text, &theirs);
        EXPECT_EQ(read, expected) << text;
        if (read && expected) {
            EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text << ": " << ours << " " << theirs;
        }
    };
    for (const char* text : {"0", "-0", "0.000", "0e999", "-0.0e-5", "+0.5", "+12", "5.", ".5", "-.5", "00012.50",
                             "2.2250738585072014e-308", "2.2250738585072011e-308", "1e-308", "4.9e-324", "1e-400",
                             "1.7976931348623157e308", "1.7976931348623159e308", "1.8e308", "1e+5", "1E-5", "1e",
                             "e5", "-", ".", "1.2.3", "1-2", "--1", "0.1000000000000000055511151231257827",
                             "9007199254740993", "123456789012345678901234567890", "9007199254740992", "-90071992547409.92",
                             "90071992547409.93", "0.0000000000000000000001", "0.00000000000000000000001",
                             "1234567890123456789", "12345678901234567890", "0.027", "-56.36", "007", "1.-5"})
        same(text);
    std::mt19937 random(2024);
    const char digits[] = "0123456789";
    for (int k = 0; k < 20000; ++k) {
        std::string text = random() % 5 == 0 ? "-" : "";
        for (int n = 1 + int(random() % 19); n > 0; --n)
            text += digits[random() % 10];
        if (random() % 2)
            text.insert(text.size() - random() % text.size(), ".");
        if (random() % 3 == 0)
            text += (random() % 2 ? "e" : "e-") + std::to_string(random() % 330);
        same(text);
    }
}

// Cells text is UTF-8 when it is valid UTF-8 (a byte-order mark dropped), else Windows-1252 made UTF-8.
TEST(ChartCommandCells, TextThatIsNotUTF8IsReadAsWindows1252)
{
    struct Case {
        std::string in, out;
        bool converted;
        const char* why;
    };
    const Case cases[] = {
        {"\tZ\xC3\xBCrich\n", "\tZ\xC3\xBCrich\n", false, "UTF-8 as it stands"},
        {"\xEF\xBB\xBF\tA\n", "\tA\n", false, "the byte-order mark dropped"},
        {"\tZ\xFCrich\n", "\tZ\xC3\xBCrich\n", true, "Latin-1 letters"},
        {"\x80\x8A\x9F\xA0\xFF", "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xBF", true, "the code page's own 0x80-0x9F"},
        {"\x81\x8D\x8F\x90\x9D", std::string(5, ' '), true, "unassigned bytes: replacement characters"},
        {"Z\xC3\xBCrich \xE9", "Z\xC3\x83\xC2\xBCrich \xC3\xA9", true, "one bad byte makes the whole file 1252"},
        {"\xC0\x80", "\xC3\x80\xE2\x82\xAC", true, "an overlong form is not UTF-8"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", true, "nor is a surrogate"},
        {"ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A", true, "nor a sequence cut at the end"},
        {"\xF0\x9F\x93\x88", "\xF0\x9F\x93\x88", false, "four-byte UTF-8"},
        {"0123456789abcdef" "\xE9", "0123456789abcdef" "\xC3\xA9", true, "a bad byte after long ASCII runs"},
        {"01234567\xC3\xBC" "89abcdefg\xE2\x82", "01234567\xC3\x83\xC2\xBC" "89abcdefg\xC3\xA2\xE2\x80\x9A", true,
         "a sequence cut at the end of a long run"},
        {"0123456789abcdef" "\xC3\xBC", "0123456789abcdef" "\xC3\xBC", false, "UTF-8 after long ASCII runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string text = c.in;
        EXPECT_EQ(DecodeCellsText(&text), c.converted);
        if (std::string(c.why).starts_with("unassigned")) {
            std::string replacements;
            for (int i = 0; i < 5; ++i)
                replacements += "\xEF\xBF\xBD";
            EXPECT_EQ(text, replacements);
        } else {
            EXPECT_EQ(text, c.out);
        }
    }
}

TEST(ChartCommandCells, OutputKindsFollowTheExtension)
{
    struct Case {
        const char* path;
        bool known;
        ExportKind kind;
    };
    const Case cases[] = {{"a.pdf", true, ExportKind::kPDF},   {"/x/b.EPS", true, ExportKind::kEPS},
                          {"c.Pict", true, ExportKind::kPICT}, {"d.png", true, ExportKind::kPNG},
                          {"e.jpg", false, {}},                {"pdf", false, {}},
                          {"dir.pdf/f", false, {}}};
    for (const Case& c : cases) {
        ExportKind kind{};
        EXPECT_EQ(ExportKindOfPath(c.path, &kind), c.known) << c.path;
        if (c.known) {
            EXPECT_EQ(kind, c.kind) << c.path;
        }
    }
}

class ChartCommandExport : public test_support::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        window.State().classProc = ProcedureID(DrawWindClass);
    }
    test_support::ScratchFolder out{"chart-command"};
    test_support::PrefsFixture prefs;
};

TEST_F(ChartCommandExport, ChartTypesByNameOrNumber)
{
    struct Case {
        const char* name;
        int16_t type;
    };
    // Numbers are those of the named types: 12, 13 and 15 have no name, and the list ends at 76.
    for (const Case& c : {Case{"scatter", 9}, Case{"Stacked Column", 18}, Case{"stacked-column", 18},
                          Case{"3-D Column", 5}, Case{"9", 9}, Case{"76", 76}, Case{"0", 0}, Case{"12", 0},
                          Case{"77", 0}, Case{"99", 0}, Case{"100", 0}, Case{"nosuch", 0}, Case{"", 0}})
        EXPECT_EQ(ChartTypeNamed(c.name), c.type) << c.name;
    EXPECT_EQ(ChartTypeName(67), "Waterfall");
    EXPECT_EQ(ChartTypeName(77), "");
}

// The types the engine builds; the legacy bullet chart and those with nothing to build them (no builder of
// their own and no script) are not made, each saying why.
TEST(ChartCommandCells, TypesMadeAreTheTypesTheEngineBuilds)
{
    for (int16_t type : {1, 2, 5, 6, 7, 8, 9, 11, 16, 21, 22, 23, 24, 25, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40, 41,
                         42, 43, 44, 45, 46, 49, 50, 53, 56, 57, 61, 62, 68, 70, 72, 74, 75, 76})
        EXPECT_TRUE(ChartTypeMade(type)) << type;
    for (int16_t type : {0, 12, 37, 48, 51, 52, 67, 77})
        EXPECT_FALSE(ChartTypeMade(type)) << type;
    // Without a chart script these have nothing to draw them; every other type draws, or is the bullet chart.
    for (int16_t type = 0; type <= 77; ++type) {
        const bool none = type == 47 || type == 48 || type == 51 || type == 52 || type == 67;
        EXPECT_EQ(ChartTypeWithoutDrawing(type), none) << type;
    }
    EXPECT_NE(ChartTypeNotMadeReason(37).find("legacy type that documents turn into bullet text"), std::string::npos);
    EXPECT_NE(ChartTypeNotMadeReason(48).find("no drawing of its own"), std::string::npos);
}

TEST_F(ChartCommandExport, ThePageGoesToEachKindOfFile)
{
    ElementRec* e = AddShape(kDrawingTypeRect, 10, 20, 40, 60);
    e->attr.graphic.fillPattern = 3;
    struct Case {
        const char* name;
        ExportKind kind;
        std::string head;
    };
    const Case cases[] = {{"page.pdf", ExportKind::kPDF, "%PDF-"},
                          {"page.eps", ExportKind::kEPS, "%!PS-Adobe-3.0 EPSF"},
                          {"page.png", ExportKind::kPNG, "\x89PNG"},
                          {"page.pict", ExportKind::kPICT, std::string(512, '\0')}};
    for (const Case& c : cases) {
        const std::string path = out.Path(c.name);
        EXPECT_EQ(ExportWindowToFile(window.window, path, c.kind), "") << c.name;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.rfind(c.head, 0), 0u) << c.name;
    }
    EXPECT_NE(ExportWindowToFile(window.window, out.Path("missing/page.pdf"), ExportKind::kPDF), "");
    EXPECT_FALSE(fs::exists(out.Path("missing")));
}

TEST_F(ChartCommandExport, ShadedFillsAreDrawnForTheWindowsScreen)
{
    // Step 2 of 3 between white (0) and blue (5): half-way, the colour of an intensity band. The window was
    // never shown, so no update has set the colour depth up: the export does, as the update would.
    ElementRec* e = AddShape(kDrawingTypeRect, 10, 20, 40, 60);
    GraphicElement& g = e->attr.graphic;
    g.fillPattern = 3;
    g.linePattern = 1;
    g.fillColor = 0;
    g.fillBackColor = 5;
    g.fillFlags = 0x1;
    g.shadeLevels = 3;
    g.shadeLevel = 2;
    const int16_t depthWas = PixelDepth;
    PixelDepth = 1;   // as the application starts, before any window update
    const std::string path = out.Path("shaded.png");
    EXPECT_EQ(ExportWindowToFile(window.window, path, ExportKind::kPNG), "");
    PixelDepth = depthWas;
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(path, &picture));
    ASSERT_GT(picture.width, 40);
    ASSERT_GT(picture.height, 25);
    const uint32_t rgb = picture.RGB(40, 25);
    EXPECT_NEAR(int(rgb >> 16 & 0xFF), 128, 4) << std::hex << rgb;
    EXPECT_NEAR(int(rgb >> 8 & 0xFF), 128, 4) << std::hex << rgb;
    EXPECT_NEAR(int(rgb & 0xFF), 255, 4) << std::hex << rgb;
}

}  // namespace

namespace {

// A grid handed over to the chart command is freed row by row as its cells are stored, its pages returned
// every few thousand rows; the chart is the one a kept grid makes, to the last row.
TEST_F(ChartCommandExport, AReleasedGridChartsAsAKeptOne)
{
    std::string text = "Sample\tTime s\tReadings\n";
    for (int row = 1; row <= 4100; ++row)
        text += "S" + std::to_string(row) + "\t" + std::to_string(row) + "\t" + std::to_string((row * 37) % 1000 - 500) + "\n";
    text += "S4101\t4101\t987654\n";   // the last row alone sets the axis' top
    CellGrid kept, released;
    std::string error;
    ASSERT_TRUE(ParseCells(text, &kept, &error)) << error;
    ASSERT_TRUE(ParseCells(text, &released, &error)) << error;
    const std::string keptPath = out.Path("kept.pdf"), releasedPath = out.Path("released.pdf");
    // The command runs as the program does, with no window shown and alerts not written, and leaves its
    // chart's general record behind: all as it found them afterwards, for the tests that follow.
    const int16_t showNoWindowsWas = ShowNoWindows;
    const bool writeAlertsWas = gWriteUnshownAlerts;
    const GeneralRec generalWas = theGeneral;
    const std::string keptError = ChartCellsToFile(9, kept, keptPath, ExportKind::kPDF);
    const std::string releasedError = ChartCellsToFile(9, std::move(released), releasedPath, ExportKind::kPDF);
    ShowNoWindows = showNoWindowsWas;
    gWriteUnshownAlerts = writeAlertsWas;
    theGeneral = generalWas;
    ASSERT_EQ(keptError, "");
    ASSERT_EQ(releasedError, "");
    EXPECT_TRUE(released.rows.empty());
    EXPECT_EQ(kept.rows.size(), 4102u);
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string keptBytes = bytes(keptPath);
    EXPECT_GT(keptBytes.size(), 1000u);
    EXPECT_EQ(keptBytes, bytes(releasedPath));
}

// A chart past the 32,000 elements one chart holds: the alert the desktop shows says so, not that memory
// ran out (the build itself reports the element it could not have as a memory error).
TEST_F(ChartCommandExport, AChartPastTheElementTableSaysSoInItsAlert)
{
    std::string text = "\tX\tY\tSize\n";
    for (int row = 1; row <= 31999; ++row)
        text += "b" + std::to_string(row) + "\t" + std::to_string(row % 97) + "\t" + std::to_string(row % 89) + "\t1\n";
    CellGrid grid;
    std::string error;
    ASSERT_TRUE(ParseCells(text, &grid, &error)) << error;
    const int16_t showNoWindowsWas = ShowNoWindows;
    const bool writeAlertsWas = gWriteUnshownAlerts;
    const GeneralRec generalWas = theGeneral;
    error = ChartCellsToFile(39, grid, out.Path("bubbles.pdf"), ExportKind::kPDF);
    ShowNoWindows = showNoWindowsWas;
    gWriteUnshownAlerts = writeAlertsWas;
    theGeneral = generalWas;
    EXPECT_NE(error.find("32,000 drawing elements"), std::string::npos) << error;
    const std::string alert = LastUnshownAlertText();
    EXPECT_NE(alert.find("more than the 32,000 drawing elements one chart can hold"), std::string::npos) << alert;
    EXPECT_EQ(alert.find("memory"), std::string::npos) << alert;
}

// An organisation chart of text rows: the rows' columns give the boxes' levels; rows that would make a
// second top box, or lie deeper than an outline holds, are refused with the row named.
TEST_F(ChartCommandExport, AnOrganisationChartTakesItsBoxesFromTextRows)
{
    const int16_t showNoWindowsWas = ShowNoWindows;
    const bool writeAlertsWas = gWriteUnshownAlerts;
    const GeneralRec generalWas = theGeneral;
    struct Case {
        std::string text;
        std::string error;   // empty: the page is written
    } const cases[] = {
        {"Board\n\tChair\n\t\tNorth\n\n\t\tSouth\n\tTreasurer\n", ""},
        {"\t\tTop\n\t\t\tOne\n\t\t\t\t\t\tJumps three levels\n", ""},   // the top box need not be in column 1
        {"Top\n\tA\nSecond top\n", "row 3 starts in column 1, not right of the top box's column 1"},
        {"\tTop\n\tAgain\n", "row 2 starts in column 2"},
        {"Top\n" + std::string(127, '\t') + "Deep\n", "an outline item lies at most 126 levels below it"},
        {"\t\n\n", "it holds no text for a box"},
        {"Top\n" + [] {
             std::string rows;
             for (int i = 0; i < 16000; ++i)
                 rows += "\tMember\n";
             return rows;
         }(),
         "16001 boxes need more than the 32,000 drawing elements one chart can hold"},
    };
    for (const Case& c : cases) {
        CellGrid grid;
        std::string error;
        ASSERT_TRUE(ParseCells(c.text, &grid, &error, false)) << error;
        const std::string path = out.Path("org.pdf");
        error = ChartCellsToFile(31, grid, path, ExportKind::kPDF);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.text;
            EXPECT_TRUE(fs::exists(path)) << c.text;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_FALSE(fs::exists(path)) << c.text;
        }
        fs::remove(path);
    }
    // A workbook's cells have no levels to give.
    EXPECT_NE(ChartBlockToFiles(31, CellNewHandle(), "", out.Path("org.pdf"), ExportKind::kPDF), "");
    ShowNoWindows = showNoWindowsWas;
    gWriteUnshownAlerts = writeAlertsWas;
    theGeneral = generalWas;
}

}  // namespace
namespace {

// A text element's text is drawn in its own colour on every kind of page: a picture's paper is white, and
// the text takes no colour left by what was drawn before it.
TEST_F(ChartCommandExport, ATextElementsTextIsDrawnOnAnExportedPicture)
{
    ElementRec* e = AddShape(kDrawingTypeTX, 10, 20, 60, 200);
    const int16_t index = int16_t((reinterpret_cast<char*>(e) - reinterpret_cast<char*>(*table) - 20) / 128);
    ASSERT_TRUE(InitATXClassObject(window.window, table, index, "Hello text"));
    const std::string path = out.Path("text.png");
    ASSERT_EQ(ExportWindowToFile(window.window, path, ExportKind::kPNG), "");
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(path, &picture));
    // Inside the box, clear of its frame: the text's dark pixels.
    int dark = 0;
    for (int y = 3; y < picture.height - 3; ++y)
        for (int x = 3; x < picture.width - 3; ++x)
            dark += (picture.RGB(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 40);
}

}  // namespace
