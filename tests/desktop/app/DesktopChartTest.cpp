// DesktopChartTest.cpp - a chart made on the desktop as a person makes it: cells typed with their labels,
// Select All and New Chart by their keys. The drawing window shows the chart whole, as the page's export at
// the window's zoom draws it, in a window larger than any the program made before; and the legend names the
// series as the chart command names them for the same cells.
#include "tests/desktop/app/AppFixture.h"

#include "document/slides/ChartCommand.h"
#include "tests/support/TestPaths.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "tests/support/render/ElementRender.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace desktop_test;
using DesktopChart = DesktopApp;

// Pixels of the export that differ (by more than a channel's tolerance) from the window's port where the
// export lies on it, at the alignment (within a few pixels of where its bounds put it) that fits best;
// only the part of the export inside the window's view counts. Answers the count and the pixels compared.
std::pair<long, long> DifferenceFromExport(DocWindow window, const render_support::Picture& exported, double factor)
{
    ElementTableHandle page((**GetWindowState(window)).classData);
    LargeRectRec bounds{};
    TableLRect(window, page, &bounds, 0, nullptr);
    Point at{};
    LargeToLocal(window, bounds.top, bounds.left, &at);
    const Rect view = (**GetWindowState(window)).viewRect;
    const render_support::Picture port = render_support::ReadPort(window);
    std::pair<long, long> best = {-1, 0};
    const int reach = int(4 * factor);
    for (int dy = -reach; dy <= reach; dy++)
        for (int dx = -reach; dx <= reach; dx++) {
            long differing = 0, compared = 0;
            for (int y = 0; y < exported.height; y++)
                for (int x = 0; x < exported.width; x++) {
                    const int px = at.h + dx + x, py = at.v + dy + y;
                    if (px < view.left || py < view.top || px >= view.right || py >= view.bottom)
                        continue;
                    const uint32_t a = port.RGB(px, py), b = exported.RGB(x, y);
                    int d = 0;
                    for (int k = 0; k < 24; k += 8)
                        d = std::max(d, std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)));
                    compared++;
                    differing += d > 48;
                }
            if (best.first < 0 || differing < best.first)
                best = {differing, compared};
        }
    return best;
}

// The text of a PDF file's first page.
std::string PdfText(const std::string& path)
{
    std::vector<render_support::PdfPage> pages;
    return render_support::ReadPdf(path, &pages) && !pages.empty() ? pages[0].text : std::string("(no PDF)");
}

TEST_F(DesktopChart, TheChartIsDrawnWholeAsItsExportAtTheWindowsZoomAndItsLegendNamesTheSeries)
{
    const DocWindow window = NewDocument(40, 60, 1000, 700);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));
    Chord(XK_Control_L, XK_a);
    ASSERT_TRUE(RunLoopUntil([&] {
        const CellRect s = WindowSheet(window)->selection;
        return s.top == 0 && s.left == 0 && s.bottom == 3 && s.right == 3;
    })) << "Select All by its key selects the cells, labels and all";
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a drawing page in front";

    // At 200 %, the chart reaches far below the middle of the window; the export drawn at 144 dots per inch
    // is the page at the same zoom.
    DoScaleView(FOUR_CHAR_CODE("SCL2"));
    // A drawing that input interrupted is finished when the window is left alone: waited for.
    ASSERT_TRUE(RunLoopUntil([&] { return !(**GetWindowState(window)).updateInterrupted && !WindowsNeedUpdate(); }, 8));
    ASSERT_EQ(WaitForScreenToMatch(window), 0) << "the screen shows the window's own drawing";
    (**currentPrefs).exportResolution = 1;
    const std::string png = folder_.Path("chart.png");
    ASSERT_EQ(ExportWindowToFile(window, png, ExportKind::kPNG), "");
    render_support::Picture exported;
    ASSERT_TRUE(render_support::ReadPNG(png, &exported));
    const auto [differing, compared] = DifferenceFromExport(window, exported, 2);
    EXPECT_GT(compared, long(exported.width) * exported.height / 2) << "most of the chart lies in the view";
    EXPECT_LT(differing, compared / 50) << differing << " of " << compared << " pixels differ from the export";

    // The legend's names, as the chart command gives them for the same cells.
    const std::string pdf = folder_.Path("chart.pdf"), command = folder_.Path("command.pdf");
    ASSERT_EQ(ExportWindowToFile(window, pdf, ExportKind::kPDF), "");
    const std::string cells = folder_.Path("quarters.txt");
    {
        std::ofstream out(cells);
        for (const auto& row : QuarterCells())
            out << row[0] << '\t' << row[1] << '\t' << row[2] << '\t' << row[3] << '\n';
    }
    const std::string run = std::string(CORVANTINE_BINARY_DIR) + "/bin/corvantine --headless --chart column --cells '" +
                            cells + "' --out '" + command + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    const std::string shown = PdfText(pdf);
    for (const char* name : {"North", "South", "West"})
        EXPECT_NE(shown.find(name), std::string::npos) << name << " in the legend: " << shown;
    EXPECT_EQ(shown, PdfText(command)) << "the same texts as the chart command's";
}

// Dates typed into the label column, the international way and the locale's short way, label the
// categories as the cells show them: the short date, never the seconds a date is counted in.
TEST_F(DesktopChart, TypedDatesLabelTheCategoriesAsTheCellsShowThem)
{
    const DocWindow window = NewDocument(40, 60, 800, 600);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 0, 0, {{"", "Sales"}, {"2024-01-01", "3"}, {"1/2/24", "5"}, {"2024-01-03", "4"}}));
    Chord(XK_Control_L, XK_a);
    ASSERT_TRUE(RunLoopUntil([&] { return WindowSheet(window)->selection.bottom == 3; }));
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window); }, 10)) << "a drawing page in front";
    const std::string pdf = folder_.Path("dates.pdf");
    ASSERT_EQ(ExportWindowToFile(window, pdf, ExportKind::kPDF), "");
    const std::string shown = PdfText(pdf);
    for (const char* date : {"1/1/24", "1/2/24", "1/3/24"})
        EXPECT_NE(shown.find(date), std::string::npos) << date << " on the category axis: " << shown;
    EXPECT_EQ(shown.find("3786"), std::string::npos) << "no seconds for a date: " << shown;
}

}  // namespace
