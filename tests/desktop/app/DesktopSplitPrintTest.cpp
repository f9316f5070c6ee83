// DesktopSplitPrintTest.cpp - a document window split and its separator dragged as a person does it: the
// split button clicked, the separator pressed and dragged, the window made wider by the window manager (the
// panes keep their ratio), the separator dragged off the right edge (only the sheet is left), the screen
// showing each state as the window's dump does. And a chart's page printed by Print's key through GTK's
// Print dialog to its file printer: one page of the paper's size with the chart and its footer.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/GtkWidgets.h"

#include "document/windows/DocumentWindows.h"
#include "document/windows/SplitWindows.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowState.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/printing/Printing.h"

#include <X11/keysym.h>
#include <gtk/gtkunixprint.h>
#include <sys/stat.h>

#include <string>

namespace {

using namespace desktop_test;
using DesktopSplitPrint = DesktopApp;

long Settled(DocWindow window)
{
    RunLoopUntil([] { return !WindowsNeedUpdate(); }, 8);
    return WaitForScreenToMatch(window);
}

Rect PaneRect(DocWindow window, int16_t which)
{
    Rect r{};
    GetSplitPaneRect(window, which, &r);
    return r;
}

bool Split(DocWindow window) { return SplitWindClass(kMsgCheckForSplit, window, nullptr) != 0; }

TEST_F(DesktopSplitPrint, TheSeparatorDragsKeepsItsRatioThroughAResizeAndOffTheRightEdgeLeavesTheSheet)
{
    const DocWindow window = NewDocument(40, 60, 640, 420);
    ASSERT_NE(window, 0u);
    ClickStripButton(window, kSplitButton);
    ASSERT_TRUE(RunLoopUntil([&] { return Split(window) && IsDrawWindow(window); }, 10)) << "split, the page active";
    EXPECT_EQ(Settled(window), 0) << "both panes on the screen";
    const Rect data = PaneRect(window, 0), draw = PaneRect(window, 1);
    EXPECT_EQ(data.right + 3, draw.left);
    EXPECT_LE(std::abs((data.right - data.left) - (draw.right - draw.left)), 1) << "two halves";

    // The separator, pressed one point into it, dragged 150 points left.
    const int16_t v = int16_t((data.top + data.bottom) / 2);
    const Point from = Global(window, Point{v, int16_t(data.right + 1)});
    const Point to = Global(window, Point{v, int16_t(data.right + 1 - 150)});
    ASSERT_TRUE(HandStep([&] { DragFromTo(from, to); }, [&] { return PaneRect(window, 0).right == data.right - 150; }))
        << PaneRect(window, 0).right;
    EXPECT_EQ(PaneRect(window, 1).left, data.right - 150 + 3);
    EXPECT_EQ(Settled(window), 0);

    // 200 points wider: the sheet keeps its share of the room.
    const int32_t dw = PaneRect(window, 0).right - PaneRect(window, 0).left;
    const int32_t gw = PaneRect(window, 1).right - PaneRect(window, 1).left;
    const unsigned long xid = NativeWindowId(window);
    int width = 0, height = 0;
    ASSERT_TRUE(XTestWindowSize(xid, &width, &height));
    XTestResizeWindow(xid, width + 200, height);
    Rect port{};
    ASSERT_TRUE(RunLoopUntil([&] {
        GetWindowPortBounds(window, &port);
        return PaneRect(window, 1).right == port.right - 15;
    }, 10));
    const int32_t room = port.right - port.left - 15 - 3;
    EXPECT_EQ(PaneRect(window, 0).right, room * dw / (dw + gw));
    EXPECT_EQ(PaneRect(window, 1).left, room * dw / (dw + gw) + 3);
    EXPECT_EQ(Settled(window), 0);

    // Off the right edge: the split ends with the sheet.
    const Rect now = PaneRect(window, 0);
    const Point grip = Global(window, Point{v, int16_t(now.right + 1)});
    const Point past = Global(window, Point{v, int16_t(port.right + 40)});
    ASSERT_TRUE(HandStep([&] { DragFromTo(grip, past); }, [&] { return !Split(window); }));
    EXPECT_TRUE(IsDataWindow(window));
    EXPECT_EQ(Settled(window), 0) << "the sheet alone on the screen";
}

TEST_F(DesktopSplitPrint, AChartsPagePrintsThroughThePrintDialogToItsFilePrinter)
{
    test_support::ScopedEnv backends("GTK_PRINT_BACKENDS", "file");
    std::string cells;
    for (const auto& row : QuarterCells())
        cells += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    const DocWindow window = OpenChartDocument("column", cells);
    ASSERT_TRUE(window);
    ASSERT_TRUE(IsDrawWindow(window));

    const std::string out = folder_.Path("page.pdf");
    PMPrintSettings settings = (**GetWindowState(window)).printSettings;
    if (!settings.Id()) {
        PMCreatePrintSettings(&settings);
        (**GetWindowState(window)).printSettings = settings;
    }
    PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Print to File"), false);
    CFStringRef uri = CFStringCreateWithUTF8("file://" + out);
    PMPrintSettingsSetValue(settings, CFSTR("output-uri"), uri, false);
    CFRelease(uri);
    PMPrintSettingsSetValue(settings, CFSTR("output-file-format"), CFSTR("pdf"), false);

    XTestFocusFollowsPointer();
    const Rect active = (**GetWindowState(window)).activeRect;
    const Point over = Global(window, Point{int16_t(active.top + 40), int16_t(active.left + 40)});
    XTestMove(over.h, over.v);
    ClickPrintOnceShown();
    Chord(XK_Control_L, XK_p);
    struct stat st {};
    ASSERT_TRUE(RunLoopUntil([&] {
        return ::stat(out.c_str(), &st) == 0 && st.st_size > 0 && !Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
    }, 30)) << "the file printer wrote the job";
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(out, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612, 0.01);
    EXPECT_NEAR(pages[0].height, 792, 0.01);
    EXPECT_NE(pages[0].text.find("Page 1"), std::string::npos) << "the footer names the page: " << pages[0].text;
    // The chart's bars: the page holds far more ink than its footer alone.
    const render_support::Picture page = render_support::RenderPdfPage(out);
    long inked = 0;
    for (int y = 0; y < page.height * 3 / 4; y++)
        for (int x = 0; x < page.width; x++)
            inked += (page.RGB(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(inked, 5000) << "the chart is on the page";
    EXPECT_TRUE(IsDrawWindow(window)) << "the page is in front again";
}

}  // namespace
