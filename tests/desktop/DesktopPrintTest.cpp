// DesktopPrintTest.cpp - printing on the desktop through GTK's own dialogs, driven by real clicks: the page
// setup's orientation chosen from its pop-up, and a document printed through the print dialog to GTK's file
// printer (its file then read with pdfinfo and pdftotext), with an extension's panel clicked on the way.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/GtkWidgets.h"
#include "tests/desktop/XTestInput.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/printing/Printing.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace desktop_test;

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

// The value of one of pdfinfo's "Name:   value" lines.
std::string Field(const std::string& info, const std::string& name)
{
    const size_t at = info.find(name + ":");
    if (at == std::string::npos)
        return {};
    const size_t from = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(from, info.find('\n', from) - from);
}

struct DesktopPrint : DesktopTest {
    PMPrintSession session;
    PMPrintSettings settings;
    PMPageFormat format;
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        setenv("GTK_PRINT_BACKENDS", "file", 1);   // GTK's file printer only: no print server is needed
        PMCreateSession(&session);
        PMCreatePrintSettings(&settings);
        PMCreatePageFormat(&format);
    }
    void TearDown() override
    {
        for (PMObject o : {PMObject(format), PMObject(settings), PMObject(session)})
            if (o.Id())
                PMRelease(o);
        XTestFocusFollowsPointer();   // the keyboard given to a dialog that is gone would reach no window
        DesktopTest::TearDown();
    }
};

TEST_F(DesktopPrint, PageSetupTakesTheOrientationClickedAndTheScaleTyped)
{
    int stage = 0;
    Every(100, [&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
        if (!dialog || tick < 3)
            return false;
        if (tick > 100) {   // the dialog never did what the clicks asked: end it, and the test fails below
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return true;
        }
        GtkWidget* scale = FindWidget(dialog, [](GtkWidget* w) { return GTK_IS_SPIN_BUTTON(w); });
        switch (stage) {
        case 0:
            ClickWidget(Labelled(dialog, "Landscape"));
            stage = 1;
            return false;
        case 1:
            // The scale: the dialog takes the keyboard, a click puts the caret in the field, and the number is
            // typed over what it held.
            XTestFocus(TopLevelXid(dialog));
            ClickWidget(scale);
            XTestTap(0xFF57);   // End
            XTestSync();
            for (int i = 0; i < 3; ++i)
                XTestTap(0xFF08);   // BackSpace
            for (const char c : std::string("75"))
                XTestTap(uint32_t(c));
            XTestTap(0xFF09);   // Tab: the spin button takes the text
            stage = 2;
            return false;
        default:
            if (gtk_spin_button_get_value(GTK_SPIN_BUTTON(scale)) != 75)
                return false;
            ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK));
            return true;
        }
    });
    Boolean accepted = false;
    ASSERT_EQ(PMSessionPageSetupDialog(session, format, &accepted), noErr);
    EXPECT_TRUE(accepted);
    PMOrientation orientation{};
    PMGetOrientation(format, &orientation);
    EXPECT_EQ(orientation, kPMLandscape);
    double scale = 0;
    PMGetScale(format, &scale);
    EXPECT_EQ(scale, 75);
    PMRect paper{};
    PMGetUnadjustedPaperRect(format, &paper);
    EXPECT_NEAR(paper.right - paper.left, 792, 0.01) << "US Letter as it lies";
}

TEST_F(DesktopPrint, APrintGoesThroughTheDialogToTheFilePrintersFile)
{
    test_support::ScratchFolder folder("desktop-print");
    const std::string out = folder.Path("printed.pdf");
    // The file printer and its file as the stored settings name them; the user clicks the extension's check
    // box on its tab, then Print.
    PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Print to File"), false);
    CFStringRef uri = CFStringCreateWithUTF8("file://" + out);
    PMPrintSettingsSetValue(settings, CFSTR("output-uri"), uri, false);
    CFRelease(uri);
    PMPrintSettingsSetValue(settings, CFSTR("output-file-format"), CFSTR("pdf"), false);
    PMPrintSettingsSetJobName(settings, CFSTR("Desktop job"));
    PMPrintDialogExtensionRec extension;
    extension.tabLabel = "Document";
    extension.Prepare = [](void*, PMPrintSettings, std::vector<PMPrintCheckBox>* boxes) {
        boxes->push_back({"org.example.current", "Current page only", false});
        return true;
    };
    extension.Finish = [](void*, PMPrintSettings s, const std::vector<PMPrintCheckBox>& boxes, Boolean accepted) {
        if (accepted)
            PMPrintSettingsSetValue(s, CFSTR("org.example.current"), boxes[0].value ? kCFBooleanTrue : kCFBooleanFalse,
                                    false);
    };
    const uint32_t id = PMAddPrintDialogExtension(extension);
    int stage = 0;
    Every(100, [&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
        if (!dialog || tick < 5)
            return false;
        if (tick > 150) {   // the clicks did not get through: end it, and the test fails below
            std::fprintf(stderr, "print dialog stuck at stage %d\n", stage);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return true;
        }
        switch (stage) {
        case 0:
            if (GtkWidget* tab = TabLabelled(dialog, "Document")) {
                ClickWidget(tab);
                stage = 1;
            }
            return false;
        case 1:
            if (GtkWidget* box = CheckLabelled(dialog, "Current page only")) {
                ClickWidget(box);
                stage = 2;
            }
            return false;
        default: {
            GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
            if (!print || !gtk_widget_is_sensitive(print))
                return false;   // until the printer list has the file printer
            ClickWidget(print);
            return true;
        }
        }
    });
    Boolean accepted = false;
    ASSERT_EQ(PMSessionPrintDialog(session, settings, format, &accepted), noErr);
    PMRemovePrintDialogExtension(id);
    ASSERT_TRUE(accepted);
    CFTypeRef current = nullptr;
    ASSERT_EQ(PMPrintSettingsGetValue(settings, CFSTR("org.example.current"), &current), noErr);
    EXPECT_EQ(current, CFTypeRef(kCFBooleanTrue)) << "the panel's check box, as clicked";

    // Two pages, drawn through the session; GTK's file printer writes them.
    ASSERT_EQ(PMSessionBeginCGDocumentNoDialog(session, settings, format), noErr);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_EQ(PMSessionBeginPageNoDialog(session, nullptr, nullptr), noErr);
        void* port = nullptr;
        ASSERT_EQ(PMSessionGetGraphicsContext(session, kPMGraphicsContextQuickDraw, &port), noErr);
        GrafPtr saved = nullptr;
        GetPort(&saved);
        SetPort(static_cast<CGrafPtr>(port));
        const std::string text = "desktop page " + std::to_string(page);
        MoveTo(20, 40);
        DrawText(text.data(), 0, int16_t(text.size()));
        SetPort(saved);
        ASSERT_EQ(PMSessionEndPageNoDialog(session), noErr);
    }
    ASSERT_EQ(PMSessionEndDocumentNoDialog(session), noErr);
    const std::string info = RunTool("pdfinfo '" + out + "'");
    EXPECT_EQ(Field(info, "Pages"), "2") << info;
    EXPECT_EQ(Field(info, "Page size"), "612 x 792 pts (letter)") << info;
    EXPECT_EQ(Field(info, "Title"), "Desktop job") << "the job's name is the document's title";
    const std::string text = RunTool("pdftotext '" + out + "' -");
    EXPECT_NE(text.find("desktop page 2"), std::string::npos) << text;
}

}   // namespace
