// DesktopPrintSheetTest.cpp - a data sheet printed as a person prints it: cells typed, Page Setup by its
// key with Landscape clicked in GTK's dialog, Print by its key with GTK's Print clicked, the file printer
// writing the job. The PDF holds one landscape page with the typed cells, and the page shows the cells as
// the window's own dump shows them.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/GtkWidgets.h"

#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/WindowState.h"
#include "shell/printing/Printing.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/printing/Printing.h"

#include <X11/keysym.h>
#include <gtk/gtkunixprint.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopPrintSheet = DesktopApp;

// The pixels of b that differ (a channel off by more than 48) from a, with b's top-left at (x, y) of a;
// counting stops once past limit.
long Differing(const render_support::Picture& a, const render_support::Picture& b, int x, int y, long limit)
{
    long differing = 0;
    for (int j = 0; j < b.height; j++)
        for (int i = 0; i < b.width; i++) {
            const uint32_t p = a.RGB(x + i, y + j), q = b.RGB(i, j);
            int d = 0;
            for (int k = 0; k < 24; k += 8)
                d = std::max(d, std::abs(int((p >> k) & 0xFF) - int((q >> k) & 0xFF)));
            if (d > 48 && ++differing > limit)
                return differing;
        }
    return differing;
}

// The fewest pixels of b that differ from a at any place of b's top-left within (0..across, 0..down) of a,
// and the pixels compared.
std::pair<long, long> BestMatch(const render_support::Picture& a, const render_support::Picture& b, int across, int down)
{
    long best = long(b.width) * b.height;
    for (int y = 0; y <= down && y + b.height <= a.height; y++)
        for (int x = 0; x <= across && x + b.width <= a.width; x++)
            best = std::min(best, Differing(a, b, x, y, best));
    return {best, long(b.width) * b.height};
}

// The pixels of picture darker than light grey.
long Inked(const render_support::Picture& picture)
{
    long inked = 0;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++)
            inked += (picture.RGB(x, y) & 0xFF) < 0xA0;
    return inked;
}

bool FileWritten(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

TEST_F(DesktopPrintSheet, PageSetupAndPrintByTheirKeysPrintTheCellsAsTheWindowShowsThem)
{
    test_support::ScopedEnv backends("GTK_PRINT_BACKENDS", "file");   // GTK's file printer only
    const DocWindow window = NewDocument(60, 80, 480, 360);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(TypeCells(window, 0, 0, QuarterCells()));

    // Page Setup by its key: Landscape, then OK, clicked.
    int stage = 0;
    EveryTick([&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
        if (!dialog || tick < 4)
            return tick > 200;
        if (stage == 0) {
            ClickWidget(Labelled(dialog, "Landscape"));
            stage = 1;
            return false;
        }
        ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK));
        return true;
    });
    XTestKey(XK_Control_L, true);
    Chord(XK_Shift_L, XK_p);
    XTestKey(XK_Control_L, false);
    XTestSync();
    const auto format = [&] { return (**GetWindowState(window)).pageFormat; };
    ASSERT_TRUE(RunLoopUntil(
        [&] {
            PMOrientation orientation{};
            return format().Id() && PMGetOrientation(format(), &orientation) == noErr && orientation == kPMLandscape &&
                   !Shown(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
        },
        15))
        << "the page set-up took the click on Landscape";

    // The window's print settings name the file printer and its file, and ask for labels and grid lines (the
    // keys the print panel sets).
    const std::string out = folder_.Path("printed.pdf");
    PMPrintSettings settings = (**GetWindowState(window)).printSettings;
    ASSERT_TRUE(settings.Id());
    PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Print to File"), false);
    CFStringRef uri = CFStringCreateWithUTF8("file://" + out);
    PMPrintSettingsSetValue(settings, CFSTR("output-uri"), uri, false);
    CFRelease(uri);
    PMPrintSettingsSetValue(settings, CFSTR("output-file-format"), CFSTR("pdf"), false);
    for (const char* key : {kPrintGridLabelsKey, kPrintGridLinesKey}) {
        CFStringRef k = CFStringCreateWithUTF8(key);
        PMPrintSettingsSetValue(settings, k, kCFBooleanTrue, false);
        CFRelease(k);
    }

    // Print by its key (the keyboard back with the window, as a window manager gives it back when a dialog
    // closes); Print clicked once the printer list has the file printer.
    XTestFocusFollowsPointer();
    const Point over = Global(window, CellCentre(window, 6, 2));
    XTestMove(over.h, over.v);
    ClickPrintOnceShown();
    Chord(XK_Control_L, XK_p);
    ASSERT_TRUE(RunLoopUntil([&] { return FileWritten(out) && !Shown(GTK_TYPE_PRINT_UNIX_DIALOG); }, 30))
        << "the file printer wrote the job";
    RunLoopUntil([] { return !WindowsNeedUpdate(); }, 3);

    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(out, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 792, 0.01);
    EXPECT_NEAR(pages[0].height, 612, 0.01);
    for (const char* text : {"North", "South", "West", "Q1", "Q3", "15", "14"})
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " on the page: " << pages[0].text;

    // The typed cells as the window shows them, found on the page where they match best (the page puts them
    // below its margin and the label strips): the same drawing, so nearly every pixel agrees.
    Rect cells{}, last{};
    CellToRect(window, CellPos{0, 0}, &cells);
    CellToRect(window, CellPos{3, 3}, &last);
    UnionRect(&cells, &last, &cells);
    const render_support::Picture shown = render_support::Cropped(render_support::ReadPort(window), cells.left,
                                                                  cells.top, cells.right - cells.left + 1,
                                                                  cells.bottom - cells.top + 1);
    const render_support::Picture page = render_support::RenderPdfPage(out);
    ASSERT_EQ(page.width, 792);
    const auto [differing, compared] = BestMatch(page, shown, 200, 150);
    EXPECT_GT(Inked(shown), shown.width * shown.height / 50) << "the cells' text and frames are in the window";
    EXPECT_LT(differing, compared / 50) << differing << " of " << compared << " pixels differ from the window";
}

}  // namespace
