// PrintPanelTest.cpp - the print dialog's panels of drawing pages and data sheets: the plug-in taken from the
// program's library folder and plug-ins of another ABI or with parts missing refused, the panels' job names,
// their keys read and written through the headless print dialog (a value that is not a boolean reads as off,
// other keys kept), the data sheet's grid options coming back from its panel, and a two-page drawing printed
// through the Print command with its current page only.
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "shell/printing/Printing.h"
#include "tests/document/windows/ChartPageFixture.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/display/headless/HeadlessPrint.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/printing/PrintPanelPlugIn.h"
#include "toolbox/printing/Printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const char kOnlyCurrent[] = "com.fenholtsw.corvantine.printsettingticket.printonlycurrent";
const char kGridLabels[] = "com.fenholtsw.corvantine.printsettingticket.printgridlabels";
const char kGridLines[] = "com.fenholtsw.corvantine.printsettingticket.printgridlines";

// A session with settings and a page format, released at the end.
struct Job {
    PMPrintSession session;
    PMPrintSettings settings;
    PMPageFormat format;
    Job()
    {
        PMCreateSession(&session);
        PMCreatePrintSettings(&settings);
        PMCreatePageFormat(&format);
    }
    ~Job()
    {
        for (PMObject o : {PMObject(format), PMObject(settings), PMObject(session)})
            PMRelease(o);
    }
    void Set(const char* key, CFTypeRef value)
    {
        CFStringRef k = CFStringCreateWithUTF8(key);
        PMPrintSettingsSetValue(settings, k, value, false);
        CFRelease(k);
    }
    CFTypeRef Get(const char* key)
    {
        CFStringRef k = CFStringCreateWithUTF8(key);
        CFTypeRef value = nullptr;
        PMPrintSettingsGetValue(settings, k, &value);
        CFRelease(k);
        return value;
    }
    void Name(const std::string& name)
    {
        CFStringRef n = CFStringCreateWithUTF8(name);
        PMPrintSettingsSetJobName(settings, n);
        CFRelease(n);
    }
    std::string Name()
    {
        CFStringRef name = nullptr;
        PMPrintSettingsGetJobName(settings, &name);
        return CFStringToUTF8(name);
    }
    // The print dialog run with script: whether it was confirmed.
    bool Dialog(const HeadlessModal& script)
    {
        HeadlessScriptModal(script);
        Boolean accepted = false;
        EXPECT_EQ(PMSessionPrintDialog(session, settings, format, &accepted), noErr);
        return accepted;
    }
};

// The program's plug-in loaded for the test and taken out again after it.
struct ProgramPlugIn : ::testing::Test {
    void SetUp() override
    {
        HeadlessResetInput();
        HeadlessResetPrinting();
        ASSERT_TRUE(PMLoadPrintPanelPlugIns());
    }
    void TearDown() override
    {
        PMUnloadPrintPanelPlugIns();
        HeadlessResetModalScripts();
    }
    static const PrintPanelClass* Panel(const std::string& kind)
    {
        for (const PrintPanelClass* c : PMPrintPanelClasses())
            if (kind == c->kind)
                return c;
        return nullptr;
    }
};

const char kDrawingKind[] = "com.fenholtsw.corvantine.pde.drawcustompdekind";
const char kDataKind[] = "com.fenholtsw.corvantine.pde.datacustompdekind";

TEST_F(ProgramPlugIn, ComesFromTheProgramsLibraryFolderWhateverTheWorkingFolderHolds)
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::filesystem::path(PMPrintPanelPlugInPath()),
              (program.parent_path().parent_path() / "lib" / "corvantine" / "libprintpanel.so"));
    ASSERT_NE(Panel(kDrawingKind), nullptr);
    ASSERT_NE(Panel(kDataKind), nullptr);
    EXPECT_STREQ(Panel(kDrawingKind)->name, "Corvantine Drawing Pages");
    EXPECT_EQ(PMPrintPanelClasses().size(), 2u);

    // Loaded again, from a working folder holding a plug-in of the same name that must not load: the
    // program's panels, once.
    PMUnloadPrintPanelPlugIns();
    test_support::ScratchFolder folder("printpanel-cwd");
    std::filesystem::copy_file(REFUSED_PLUGIN_MISSING_CALL, folder.Path("libprintpanel.so"));
    const std::filesystem::path kept = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path(""));
    const bool loaded = PMLoadPrintPanelPlugIns() && PMLoadPrintPanelPlugIns();
    std::string reason;
    const bool again = PMLoadPrintPanelPlugInFile(PMPrintPanelPlugInPath(), &reason);
    std::filesystem::current_path(kept);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(again) << reason;
    EXPECT_EQ(PMPrintPanelClasses().size(), 2u) << "each panel shows once";
    EXPECT_NE(Panel(kDrawingKind), nullptr);
    std::filesystem::remove(folder.Path("libprintpanel.so"));
}

TEST(PrintPanelLoader, RefusesPlugInsOfAnotherVersionOrWithPartsMissing)
{
    HeadlessResetInput();
    HeadlessResetPrinting();
    PMUnloadPrintPanelPlugIns();
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {REFUSED_PLUGIN_OTHER_ABI, "version 2, not 1"},
        {REFUSED_PLUGIN_NO_ENTRY, "no entry PrintPanelPlugInEntry"},
        {REFUSED_PLUGIN_MISSING_CALL, "panel 1 lacks part"},
        {"libprintpanel.so", "not named by a full path"},
        {"/nonexistent/libprintpanel.so", "No such file"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(PMLoadPrintPanelPlugInFile(c.path, &reason)) << c.path;
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.path), std::string::npos) << "the reason names the file: " << reason;
    }
    EXPECT_TRUE(PMPrintPanelClasses().empty());
    // The dialog shows, without any panel.
    Job job;
    job.Name("anything");
    EXPECT_TRUE(job.Dialog(HeadlessModal().Return()));
    EXPECT_TRUE(HeadlessLastPrintDialog().tabs.empty());
    EXPECT_EQ(HeadlessLastPrintDialog().jobName, "anything");
}

TEST_F(ProgramPlugIn, EachPanelTakesTheJobsOfItsPrefixAndShowsThemWithoutIt)
{
    struct Case {
        const char* kind;
        std::string job;
        bool taken;
        const char* shown;
    };
    const Case cases[] = {
        {kDrawingKind, "fenholtsw.DrawingContext::Page 1", true, "Page 1"},
        {kDrawingKind, "fenholtsw.DrawingContext::", true, ""},
        {kDrawingKind, "fenholtsw.DataContext::Sheet 1", false, ""},
        {kDrawingKind, "Page 1", false, ""},
        {kDrawingKind, "xfenholtsw.DrawingContext::Page 1", false, ""},
        {kDataKind, "fenholtsw.DataContext::Sheet 1", true, "Sheet 1"},
        {kDataKind, "fenholtsw.DrawingContext::Page 1", false, ""},
    };
    for (const Case& c : cases) {
        char shown[64] = "unchanged";
        EXPECT_EQ(Panel(c.kind)->AcceptJob(c.job.c_str(), shown, sizeof shown), c.taken ? 1 : 0) << c.job;
        if (c.taken) {
            EXPECT_STREQ(shown, c.shown) << c.job;
        }
    }
    char small[4];
    EXPECT_EQ(Panel(kDrawingKind)->AcceptJob("fenholtsw.DrawingContext::Page 1", small, sizeof small), 0)
        << "a name that does not fit is refused, not cut";

    // Through the dialog: the drawing job shows the drawing tab only, under its name without the prefix,
    // which is the job's name from then on; a job of neither prefix shows no tab and keeps its name.
    Job job;
    job.Name("fenholtsw.DrawingContext::Page 1");
    EXPECT_TRUE(job.Dialog(HeadlessModal().Return()));
    DisplayPrintDialogRec shown = HeadlessLastPrintDialog();
    EXPECT_EQ(shown.jobName, "Page 1");
    ASSERT_EQ(shown.tabs.size(), 1u);
    EXPECT_EQ(shown.tabs[0].label, "Corvantine Drawing Pages");
    ASSERT_EQ(shown.tabs[0].checks.size(), 1u);
    EXPECT_EQ(shown.tabs[0].checks[0].key, kOnlyCurrent);
    EXPECT_EQ(job.Name(), "Page 1");
    job.Name("Sorter: Slides");
    EXPECT_TRUE(job.Dialog(HeadlessModal().Return()));
    EXPECT_TRUE(HeadlessLastPrintDialog().tabs.empty());
    EXPECT_EQ(job.Name(), "Sorter: Slides");
}

TEST_F(ProgramPlugIn, TheDrawingPanelReadsOnlyABooleanAndWritesItsBoxWhenConfirmed)
{
    const int32_t one = 1;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &one);
    struct Case {
        const char* name;
        CFTypeRef stored;          // the key's value before the dialog (null: none)
        bool shownChecked;
        const char* clicked;       // the box as the user leaves it ("true", "false"), or null: untouched
        bool confirm;
        CFTypeRef after;           // the key's value after
    };
    const Case cases[] = {
        {"a number reads as off", number, false, nullptr, true, kCFBooleanFalse},
        {"the string true reads as off", CFSTR("true"), false, nullptr, true, kCFBooleanFalse},
        {"no key reads as off", nullptr, false, "true", true, kCFBooleanTrue},
        {"true shows checked", kCFBooleanTrue, true, nullptr, true, kCFBooleanTrue},
        {"unchecked", kCFBooleanTrue, true, "false", true, kCFBooleanFalse},
        {"cancelled: nothing written", kCFBooleanFalse, false, "true", false, kCFBooleanFalse},
    };
    for (const Case& c : cases) {
        Job job;
        job.Name("fenholtsw.DrawingContext::Page 1");
        job.Set("org.example.unknown", CFSTR("kept"));
        if (c.stored)
            job.Set(kOnlyCurrent, c.stored);
        HeadlessModal script;
        if (c.clicked)
            script.SetValue(kOnlyCurrent, c.clicked);
        EXPECT_EQ(job.Dialog(c.confirm ? script.Return() : script.Cancel()), c.confirm) << c.name;
        ASSERT_EQ(HeadlessLastPrintDialog().tabs.size(), 1u) << c.name;
        EXPECT_EQ(HeadlessLastPrintDialog().tabs[0].checks[0].value, c.shownChecked) << c.name;
        EXPECT_EQ(job.Get(kOnlyCurrent), c.after) << c.name;
        EXPECT_TRUE(CFEqual(job.Get("org.example.unknown"), CFSTR("kept"))) << c.name;
    }
    CFRelease(number);
}

// A host of the test's own over a map of booleans, for the panels' calls one by one.
struct MapHost {
    std::string name;
    bool hasName = true;
    std::map<std::string, int32_t> values;
    PrintPanelHost host{this, GetName, SetName, GetBool, SetBool};

    static MapHost* Of(void* refcon) { return static_cast<MapHost*>(refcon); }
    static int32_t GetName(void* refcon, char* out, uint32_t size)
    {
        MapHost* h = Of(refcon);
        if (!h->hasName)
            return -1;
        std::snprintf(out, size, "%s", h->name.c_str());
        return int32_t(h->name.size());
    }
    static int32_t SetName(void* refcon, const char* name)
    {
        Of(refcon)->name = name;
        return 0;
    }
    static int32_t GetBool(void* refcon, const char* key)
    {
        auto at = Of(refcon)->values.find(key);
        return at == Of(refcon)->values.end() ? -1 : at->second;
    }
    static int32_t SetBool(void* refcon, const char* key, int32_t value)
    {
        Of(refcon)->values[key] = value;
        return 0;
    }
};

TEST_F(ProgramPlugIn, PanelsSummariseTheirBoxesAndRefuseAJobWithoutAName)
{
    const PrintPanelClass& drawing = *Panel(kDrawingKind);
    MapHost host;
    // A long name, past the first buffer the panel reads it into, comes back whole without the prefix.
    host.name = "fenholtsw.DrawingContext::" + std::string(300, 'x');
    host.values[kOnlyCurrent] = 1;
    void* panel = drawing.Open(&host.host);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(host.name, std::string(300, 'x'));
    drawing.Restore(panel);
    PrintPanelSummaryLine line{};
    ASSERT_EQ(drawing.Summary(panel, 0, &line), 1);
    EXPECT_STREQ(line.key, "Print only current page");
    EXPECT_STREQ(line.value, "Yes");
    EXPECT_EQ(drawing.Summary(panel, 1, &line), 0);
    drawing.SetItem(panel, 0, 0);
    drawing.Summary(panel, 0, &line);
    EXPECT_STREQ(line.value, "No");
    drawing.Save(panel);
    EXPECT_EQ(host.values[kOnlyCurrent], 0);
    drawing.Close(panel);

    const PrintPanelClass& data = *Panel(kDataKind);
    host.name = "fenholtsw.DataContext::Sheet";
    host.values = {{kGridLabels, 1}};
    panel = data.Open(&host.host);
    ASSERT_NE(panel, nullptr);
    data.Restore(panel);
    std::vector<std::string> summary;
    for (uint32_t i = 0; data.Summary(panel, i, &line); ++i)
        summary.push_back(std::string(line.key) + ": " + line.value);
    EXPECT_EQ(summary, (std::vector<std::string>{"Print row and column labels: Yes", "Print grid lines: No"}));
    data.Close(panel);

    host.hasName = false;
    EXPECT_EQ(data.Open(&host.host), nullptr) << "a job whose name cannot be read gets no panel";
}

// The data sheet's tab: both grid options come back to the print options, and the job prints under the
// window's title.
TEST_F(ProgramPlugIn, ADataSheetsPanelSetsTheGridOptionsThePrintDialogReadsBack)
{
    const int32_t kept = printOptions;
    struct Case {
        const char* labels;   // the boxes as the user leaves them
        const char* lines;
        int32_t before, after;
    };
    const Case cases[] = {
        {"true", "true", 0x40, 0x4C},
        {"false", "true", 0x0C, 0x08},
        {"false", "false", 0x0C, 0x00},
    };
    for (const Case& c : cases) {
        QVPrintInfo info;
        ASSERT_EQ(OpenPrinter(&info), noErr);
        info.jobTitle = CFSTR("Sheet:1");
        printOptions = c.before;
        HeadlessScriptModal(HeadlessModal().SetValue(kGridLabels, c.labels).SetValue(kGridLines, c.lines).Return());
        EXPECT_TRUE(PrintJobDialog(&info, ProcedureID(DataWindClass)));
        EXPECT_EQ(HeadlessLastPrintDialog().jobName, "Sheet-1");
        ASSERT_EQ(HeadlessLastPrintDialog().tabs.size(), 1u);
        EXPECT_EQ(HeadlessLastPrintDialog().tabs[0].label, "Corvantine Data Sheets");
        EXPECT_EQ(printOptions, c.after) << c.labels << " " << c.lines;
        ReleasePrintInfo(&info);
    }
    printOptions = kept;
}

// A document with two drawing pages, the second in front, printed with the Print command: with the box
// checked only the page in front prints, and the window's print settings keep the key.
struct CurrentPagePrint : ProgramPlugIn {
    test_support::PrefsFixture prefs;
    test_support::DataDocumentFixture doc;
    test_support::ScratchFolder folder{"printpanel-print"};
    int32_t keptOptions = printOptions;
    std::vector<int16_t> pages;

    void SetUp() override
    {
        ProgramPlugIn::SetUp();
        printOptions = 0;
        (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
        PageSetupRec& setup = NotebookHeader(doc.Notebook())->pageSetup;
        setup.pageOptions |= 0x4;   // the footer names each page
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
            pages.push_back(NotebookHeader(doc.Notebook())->lastDrawingMade.id);
            ASSERT_EQ(DisplaySheet(doc.window, pages.back(), -1), 1);
            test_support::chart_page::ChartPage::AddRect(doc.window, 40, 40, 120, 200);
        }
    }
    void TearDown() override
    {
        printOptions = keptOptions;
        ProgramPlugIn::TearDown();
    }
    // Print with the box as given, into a new file: the file's pages' texts.
    std::vector<std::string> Print(const char* box, const std::string& name)
    {
        const std::string out = folder.Path(name);
        HeadlessScriptModal(HeadlessModal()
                                .SetValue("printer", "Print to File")
                                .SetValue("output-uri", "file://" + out)
                                .SetValue(kOnlyCurrent, box)
                                .Return());
        EXPECT_EQ(PrintItemDo(FOUR_CHAR_CODE("prnt")), 0);
        std::vector<std::string> texts;
        for (const test_support::PdfPageFacts& page : test_support::ReadPdf(out).pages)
            texts.push_back(page.text);
        std::filesystem::remove(out);
        return texts;
    }
    CFTypeRef StoredKey()
    {
        CFStringRef key = CFStringCreateWithUTF8(kOnlyCurrent);
        CFTypeRef value = nullptr;
        PMPrintSettingsGetValue((**GetWindowState(doc.window)).printSettings, key, &value);
        CFRelease(key);
        return value;
    }
};

TEST_F(CurrentPagePrint, WithTheBoxCheckedATwoPageDrawingPrintsExactlyThePageInFront)
{
    const std::vector<std::string> all = Print("false", "all.pdf");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].find("Page 1"), std::string::npos) << all[0];
    EXPECT_EQ(StoredKey(), CFTypeRef(kCFBooleanFalse));

    const std::vector<std::string> front = Print("true", "front.pdf");
    ASSERT_EQ(front.size(), 1u);
    EXPECT_NE(front[0].find("Page 2"), std::string::npos) << front[0];
    EXPECT_EQ(front[0].find("Page 1"), std::string::npos) << front[0];
    EXPECT_EQ(StoredKey(), CFTypeRef(kCFBooleanTrue)) << "the window's print settings keep the choice";
    EXPECT_EQ(printOptions & 0x40, 0x40);
    ASSERT_FALSE(HeadlessPrintJobs().empty());
    std::string title = WindowTitleUTF8(WindowRef(doc.window));
    std::replace(title.begin(), title.end(), ':', '-');
    EXPECT_EQ(HeadlessPrintJobs().back().title, title) << "the job prints under the window's title";
}

}   // namespace
