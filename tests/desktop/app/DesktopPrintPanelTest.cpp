// DesktopPrintPanelTest.cpp - a two-page drawing printed through GTK's print dialog with the program's print
// panel loaded: Print by its key, the drawing tab clicked, its "Print only the current page" box ticked and
// Print clicked, the file printer writing one page (pdfinfo), the page in front, and the window's print
// settings keeping the choice.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/GtkWidgets.h"

#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DrawingPages.h"
#include "framework/WindowState.h"
#include "shell/printing/Printing.h"
#include "tests/document/windows/ChartPageFixture.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/printing/Printing.h"

#include <X11/keysym.h>
#include <gtk/gtkunixprint.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

struct DesktopPrintPanel : DesktopApp {
    void TearDown() override
    {
        PMUnloadPrintPanelPlugIns();
        DesktopApp::TearDown();
    }
};

std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

bool FileWritten(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

TEST_F(DesktopPrintPanel, TheDrawingTabsBoxTickedPrintsOnlyThePageInFront)
{
    test_support::ScopedEnv backends("GTK_PRINT_BACKENDS", "file");   // GTK's file printer only
    ASSERT_TRUE(PMLoadPrintPanelPlugIns());
    const DocWindow window = NewDocument(60, 80, 480, 360);
    ASSERT_NE(window, 0u);
    // Two drawing pages with a rectangle each and the page's name in the printed footer; the second in front.
    const Handle notebook = WindowNotebook(window);
    NotebookHeader(notebook)->pageSetup.pageOptions |= 0x4;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(MakeNewDrawingWindow(notebook, 0, kPageKindDrawing), 1);
        ASSERT_EQ(DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1), 1);
        test_support::chart_page::ChartPage::AddRect(window, 40, 40, 120, 200);
    }
    RunLoopUntil([] { return !WindowsNeedUpdate(); }, 3);

    // The page's print settings name the file printer and its file.
    const std::string out = folder_.Path("front-page.pdf");
    PMPrintSettings settings = (**GetWindowState(window)).printSettings;
    ASSERT_TRUE(settings.Id());
    PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Print to File"), false);
    CFStringRef uri = CFStringCreateWithUTF8("file://" + out);
    PMPrintSettingsSetValue(settings, CFSTR("output-uri"), uri, false);
    CFRelease(uri);
    PMPrintSettingsSetValue(settings, CFSTR("output-file-format"), CFSTR("pdf"), false);

    // In the dialog: the drawing tab, its box, then Print once the printer list has the file printer.
    int stage = 0;
    bool onlyDrawingTab = false;
    EveryTick([&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
        if (!dialog || tick < 4)
            return tick > 300;
        if (tick > 300) {
            std::fprintf(stderr, "print dialog stuck at stage %d\n", stage);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return true;
        }
        switch (stage) {
        case 0:
            if (GtkWidget* tab = TabLabelled(dialog, "Corvantine Drawing Pages")) {
                ClickWidget(tab);
                stage = 1;
            }
            return false;
        case 1:
            if (GtkWidget* box = CheckLabelled(dialog, "Print only the current page")) {
                ClickWidget(box);
                stage = 2;
            }
            return false;
        case 2:
            if (GtkWidget* box = CheckLabelled(dialog, "Print only the current page");
                box && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box))) {
                onlyDrawingTab = TabLabelled(dialog, "Corvantine Data Sheets") == nullptr;
                stage = 3;
            }
            return false;
        default: {
            GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
            if (!print || !gtk_widget_is_sensitive(print))
                return false;
            ClickWidget(print);
            return true;
        }
        }
    });
    XTestFocusFollowsPointer();
    const Point over = Global(WindowRef(window), Point{200, 200});
    XTestMove(over.h, over.v);
    Chord(XK_Control_L, XK_p);
    ASSERT_TRUE(RunLoopUntil([&] { return FileWritten(out) && !Shown(GTK_TYPE_PRINT_UNIX_DIALOG); }, 30))
        << "the file printer wrote the job (dialog stage " << stage << ")";
    EXPECT_TRUE(onlyDrawingTab) << "a drawing's job shows the drawing tab only";

    const std::string info = RunTool("pdfinfo '" + out + "'");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    EXPECT_EQ(info.find("fenholtsw."), std::string::npos) << "the job's title without its prefix: " << info;
    const std::string text = RunTool("pdftotext '" + out + "' -");
    EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Page 1"), std::string::npos) << text;
    CFStringRef key = CFStringCreateWithUTF8(kPrintOnlyCurrentKey);
    CFTypeRef value = nullptr;
    PMPrintSettingsGetValue((**GetWindowState(window)).printSettings, key, &value);
    CFRelease(key);
    EXPECT_EQ(value, CFTypeRef(kCFBooleanTrue)) << "the window's print settings keep the choice";
}

}   // namespace
