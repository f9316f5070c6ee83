// DesktopSlidePrintTest.cpp - a presentation printed from its sorter by Print's key through GTK's Print
// dialog to its file printer, with the dialog's Slides tab clicked as a person does: the slides one a page
// with their titles, then handouts, then speaker notes, each file read back page by page.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/GtkWidgets.h"

#include "document/notebook/Notebook.h"
#include "document/slides/SlidePrinting.h"
#include "framework/WindowState.h"
#include "tests/document/slides/SlideDeck.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/printing/Printing.h"

#include <X11/keysym.h>
#include <gtk/gtkunixprint.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopSlidePrint = DesktopApp;

TEST_F(DesktopSlidePrint, TheSorterPrintsWhatTheSlidesTabChooses)
{
    // GTK reads this variable when it loads its print backends, so it must be set before the first
    // dialog opens. With the file backend alone, the dialog offers no system printers.
    test_support::ScopedEnv backends("GTK_PRINT_BACKENDS", "file");
    const DocWindow window = NewDocument(40, 60, 640, 480);
    ASSERT_NE(window, 0u);
    test_support::SlideDeck deck(window);
    deck.Add(3);
    deck.Outline({{2, "Show the chart"}});
    deck.Record().handout.layout = 4;
    SetFrontSheet(window, WindowNotebook(window), SheetRef{NotebookHeader(WindowNotebook(window))->sorterId, kSheetSorter});
    ASSERT_EQ((**GetWindowState(window)).classProc, ProcedureID(SorterClass));

    // An empty click list prints with the tab as it opens. The other cases click Slides first and
    // then their own kind; a total of one page shows that the three slide pages are no longer
    // printed.
    struct Case {
        const char* what;
        std::vector<const char*> clicks;   // the tab's check boxes clicked, in order
        size_t pages;
        std::vector<std::string> onFirstPage;
    } const cases[] = {
        {"slides", {}, 3, {"Title of slide 1"}},
        {"handouts", {"Slides", "Handouts"}, 1, {"Title of slide 1", "Title of slide 3", "Slide 2"}},
        {"notes", {"Slides", "Speaker notes"}, 1, {"Show the chart", "No speaker notes"}},
    };
    XTestFocusFollowsPointer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = folder_.Path(std::string(c.what) + ".pdf");
        PMPrintSettings settings = (**GetWindowState(window)).printSettings;
        // The window gets a settings object only if it has none, so later cases reuse the first
        // one and overwrite its output file.
        if (!settings.Id()) {
            PMCreatePrintSettings(&settings);
            (**GetWindowState(window)).printSettings = settings;
        }
        // The keys and the printer name are GTK's own, so the dialog opens with its file printer
        // chosen and the path filled in. The last argument, false, leaves each value unlocked.
        PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Print to File"), false);
        CFStringRef uri = CFStringCreateWithUTF8("file://" + out);
        PMPrintSettingsSetValue(settings, CFSTR("output-uri"), uri, false);
        CFRelease(uri);
        PMPrintSettingsSetValue(settings, CFSTR("output-file-format"), CFSTR("pdf"), false);

        size_t stage = 0;
        bool tabShown = false;
        // Installed before the key is pressed, because the dialog appears only afterwards. The
        // callback returns false to be called again and true when finished; without a dialog it
        // gives up after tick 400. It makes at most one click per tick, so the dialog can react
        // before the next widget is looked up.
        EveryTick([&](int tick) {
            GtkWidget* dialog = Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
            if (!dialog || tick < 4)
                return tick > 400;
            if (!c.clicks.empty() && !tabShown) {
                if (GtkWidget* tab = TabLabelled(dialog, "Slides")) {
                    ClickWidget(tab);
                    tabShown = true;
                }
                return false;
            }
            if (stage < c.clicks.size()) {
                // The stage advances only when the box was found and clicked, so a box not yet
                // there is tried again on the next tick and the order of clicks is kept.
                if (GtkWidget* box = CheckLabelled(dialog, c.clicks[stage])) {
                    ClickWidget(box);
                    ++stage;
                }
                return false;
            }
            GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
            if (!print || !gtk_widget_is_sensitive(print))
                return false;
            ClickWidget(print);
            return true;
        });
        const Rect active = (**GetWindowState(window)).activeRect;
        const Point over = Global(window, Point{int16_t(active.top + 40), int16_t(active.left + 40)});
        // Focus follows the pointer, so the pointer has to be over the window before Ctrl-P is
        // sent.
        XTestMove(over.h, over.v);
        Chord(XK_Control_L, XK_p);
        struct stat st {};
        ASSERT_TRUE(RunLoopUntil([&] {
            return ::stat(out.c_str(), &st) == 0 && st.st_size > 0 && !Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
        }, 30)) << "the file printer wrote the job";
        std::vector<render_support::PdfPage> pages;
        ASSERT_TRUE(render_support::ReadPdf(out, &pages));
        ASSERT_EQ(pages.size(), c.pages);
        // PDF sizes are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches.
        EXPECT_NEAR(pages[0].width, 612, 0.01);
        EXPECT_NEAR(pages[0].height, 792, 0.01);
        for (const std::string& text : c.onFirstPage)
            EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in: " << pages[0].text;
        // Only the slides case has three pages. The first was checked above, so the loop starts at
        // index 1 and looks for "Title of slide 2".
        if (c.pages == 3) {
            for (size_t i = 1; i < 3; ++i)
                EXPECT_NE(pages[i].text.find("Title of slide " + std::to_string(i + 1)), std::string::npos)
                    << pages[i].text;
        }
    }
    // Empties the global outline handle, so that code running after this test does not reach this
    // document's outline through it.
    gOut = Handle();
}

}  // namespace
