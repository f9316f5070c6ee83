// SlidePrintingTest.cpp - a presentation on paper: handouts of several slides a page (pages filled in show
// order, left-out slides taking no cell), their title and page-number bands, speaker notes with a slide's
// note items or the text for none, the slides through the drawing page's printing (printable pages only,
// the orientation question asked once), the slide list paginated with its footer, and handout settings
// from a document made fit for use.
#include "document/slides/SlidePrinting.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/printing/Printing.h"
#include "drawing/editor/Tracking.h"
#include "text/TextElementClass.h"
#include "tests/document/slides/SlideDeck.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PackedFields.h"
#include "tests/support/PaperPrintRecord.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::PdfFacts;

constexpr int16_t kPaperWidth = 612, kPaperHeight = 792;

struct SlidePrinting : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    test_support::ScratchFolder folder{"slide-print"};
    QVPrintInfo info;
    std::string pdf;
    int printed = 0;
    test_support::SlideDeck deck{doc.window};
    const std::vector<int16_t>& pages = deck.Pages();

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        HeadlessResetModalScripts();
        PageSetupRec& setup = NotebookHeader(doc.Notebook())->pageSetup;
        setup.pageHeight = kPaperHeight * 256;
        setup.pageWidth = kPaperWidth * 256;
    }
    void TearDown() override
    {
        ReleasePrintInfo(&info);
        gOut = Handle();
        HeadlessResetModalScripts();
        CloseResFile(resources);
    }
    Handle Sorter() const { return GetSorterHandle(); }
    SorterRec& Record() const { return deck.Record(); }
    void AddSlides(int n) { deck.Add(n); }
    void LeaveOut(int k) { deck.LeaveOut(k); }
    QVPrintInfo* Paper(int16_t width = kPaperWidth, int16_t height = kPaperHeight)
    {
        pdf = folder.Path("print-" + std::to_string(++printed) + ".pdf");
        test_support::OpenPaperRecord(&info, width, height, 1, kPMPrintAllPages, pdf);
        return &info;
    }
    PdfFacts Handouts(uint8_t layout, uint8_t options, bool notes = false)
    {
        Record().handout.layout = layout;
        Record().handout.options = options;
        int16_t first = -1, last = -1, progress = 0;
        const Boolean done = notes ? PrintSpeakers(doc.window, &first, &last, &progress, Paper())
                                   : PrintHandouts(doc.window, &first, &last, &progress, Paper());
        EXPECT_TRUE(done);
        EXPECT_EQ(progress, 1);
        Hide_Pr_Dlg();   // the job's caller closes the progress dialog
        return test_support::ReadPdf(pdf);
    }
    // The slide labels ("k-Slide k") each printed page holds, in order.
    std::vector<std::vector<int>> LabelsByPage(const PdfFacts& facts) const
    {
        std::vector<std::vector<int>> out;
        for (const test_support::PdfPageFacts& page : facts.pages) {
            std::vector<int> found;
            for (size_t k = 1; k <= pages.size(); ++k)
                if (page.text.find(std::to_string(k) + "-Slide " + std::to_string(k)) != std::string::npos)
                    found.push_back(int(k));
            out.push_back(found);
        }
        return out;
    }
};

using Pages = std::vector<std::vector<int>>;

TEST_F(SlidePrinting, HandoutPagesFillInShowOrderAndLeftOutSlidesTakeNoCell)
{
    AddSlides(7);
    const PdfFacts four = Handouts(4, 0x06);   // names and numbers
    ASSERT_TRUE(four.opened) << four.error;
    EXPECT_NE(four.pages[0].text.find("Title of slide 6"), std::string::npos) << "slides print as text";
    EXPECT_NE(four.pages[1].text.find("Title of slide 7"), std::string::npos) << four.pages[1].text;
    EXPECT_EQ(LabelsByPage(four), (Pages{{1, 2, 3, 4, 5, 6}, {7}})) << "6 a page, then 1";
    EXPECT_EQ(four.pages[0].width, kPaperWidth);
    EXPECT_EQ(four.pages[0].height, kPaperHeight);

    LeaveOut(2);
    LeaveOut(3);
    EXPECT_EQ(LabelsByPage(Handouts(1, 0x06)), (Pages{{1}, {4}, {5}, {6}, {7}}));
    EXPECT_EQ(LabelsByPage(Handouts(5, 0x06)), (Pages{{1, 4, 5, 6, 7}})) << "15 a page";
    EXPECT_FALSE(IAmPrinting);
    EXPECT_FALSE(Slide_Pict);
}

TEST_F(SlidePrinting, TitleAndPageNumberBandsFollowTheOptions)
{
    AddSlides(3);
    const char title[] = "Quarterly review";
    Record().handout.title[0] = uint8_t(std::strlen(title));
    std::memcpy(Record().handout.title + 1, title, std::strlen(title));
    // Each band's text is a line of its own on the page.
    auto hasLine = [](const std::string& text, const std::string& line) {
        return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
    };
    struct Case {
        uint8_t options;
        const char *page1, *notOn1, *page2, *notOn2;
    } const cases[] = {
        // title on the first page only, numbers without the first page
        {0x08 | 0x01, "Quarterly review", "1", "2", "Quarterly review"},
        // the title on every page: number, hyphen, title in the page-number style
        {0x08 | 0x20 | 0x01, "Quarterly review", "1-Quarterly review", "2-Quarterly review", "Quarterly review"},
        // the first page numbered too
        {0x01 | 0x10, "1", "Quarterly review", "2", "Quarterly review"},
    };
    for (const Case& c : cases) {
        const PdfFacts facts = Handouts(1, c.options);
        ASSERT_GE(facts.pages.size(), 2u);
        const std::string& one = facts.pages[0].text;
        const std::string& two = facts.pages[1].text;
        EXPECT_TRUE(hasLine(one, c.page1)) << int(c.options) << ": " << one;
        EXPECT_FALSE(hasLine(one, c.notOn1)) << int(c.options) << ": " << one;
        EXPECT_TRUE(hasLine(two, c.page2)) << int(c.options) << ": " << two;
        EXPECT_FALSE(hasLine(two, c.notOn2)) << int(c.options) << ": " << two;
    }
}

// The height of the first character of word on the first page of the PDF at path, in points; 0 when not found.
double CharHeight(const std::string& path, const std::string& word)
{
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, nullptr);
    PopplerDocument* doc = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
    g_free(uri);
    if (!doc)
        return 0;
    double height = 0;
    if (PopplerPage* page = poppler_document_get_page(doc, 0)) {
        gchar* text = poppler_page_get_text(page);
        PopplerRectangle* rects = nullptr;
        guint count = 0;
        const std::string all = text ? text : "";
        const size_t at = all.find(word);
        if (at != std::string::npos && poppler_page_get_text_layout(page, &rects, &count)) {
            const glong index = g_utf8_pointer_to_offset(all.c_str(), all.c_str() + at);
            if (index >= 0 && guint(index) < count)
                height = rects[index].y2 - rects[index].y1;
        }
        g_free(rects);
        g_free(text);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return height;
}

// A slide's text box is drawn at the slide's scale wherever the slide is: in a handout's cell a third of the
// page wide its letters are a third of their height on the slide printed whole.
TEST_F(SlidePrinting, TextBoxesShrinkWithTheirSlides)
{
    AddSlides(1);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    t.anchor = {400 * 256, 72 * 256};
    t.startRect = {400 * 256, 72 * 256, 400 * 256, 72 * 256};
    ASSERT_EQ(TXClass(kMsgSetup, doc.window, &t), 1);
    t.currentRect = {400 * 256, 72 * 256, 520 * 256, 540 * 256};
    t.image.defRect = t.currentRect;
    const int16_t answer = TXClass(kMsgCreate, doc.window, &t);
    ASSERT_GT(answer, 0);
    ASSERT_TRUE(InitATXClassObject(doc.window, WindowDrawingTable(doc.window), int16_t(answer - 1), "Wide words"));

    ASSERT_TRUE(PrintSlides(-1, -1, 0, Paper()));
    const double whole = CharHeight(pdf, "Wide");
    ASSERT_GT(whole, 0) << "the slide printed whole";
    ASSERT_EQ(Handouts(8, 0).pages.size(), 1u);   // three a page, a third of the page's width
    const double inCell = CharHeight(pdf, "Wide");
    ASSERT_GT(inCell, 0);
    EXPECT_LT(inCell, whole * 0.45) << whole << " whole, " << inCell << " in the handout";
    EXPECT_GT(inCell, whole * 0.2) << whole << " whole, " << inCell << " in the handout";
}

TEST_F(SlidePrinting, SlideLabelsReadAsNumberHyphenNameOrTheNumberAlone)
{
    AddSlides(2);
    EXPECT_NE(Handouts(3, 0x06).pages.at(0).text.find("2-Slide 2"), std::string::npos);
    const std::string numbers = Handouts(3, 0x04).pages.at(0).text;
    EXPECT_EQ(numbers.find("Slide"), std::string::npos) << numbers;
    EXPECT_NE(numbers.find("2"), std::string::npos) << numbers;
}

TEST_F(SlidePrinting, SpeakerNotesPrintTheNoteItemsOrSayThereAreNone)
{
    AddSlides(2);
    deck.Outline({{1, "Greet the room"}});
    const PdfFacts notes = Handouts(1, 0x06, true);   // speaker notes use layout 6
    ASSERT_EQ(notes.pages.size(), 2u);
    EXPECT_NE(notes.pages[0].text.find("Greet the room"), std::string::npos) << notes.pages[0].text;
    EXPECT_NE(notes.pages[1].text.find("No speaker notes"), std::string::npos) << notes.pages[1].text;

    const PdfFacts fifteen = Handouts(5, 0x06, true);
    ASSERT_EQ(fifteen.pages.size(), 1u) << "layout 5 is its own, 15 a page";
    EXPECT_EQ(fifteen.pages[0].text.find("Greet the room"), std::string::npos) << "no notes area";
    EXPECT_EQ(fifteen.pages[0].text.find("No speaker notes"), std::string::npos);
}

// Speaker notes take layout + 5 for handout layouts 1 to 4: layout 4 gives layout 9, four slides a page with
// notes below each; layout 6 is its own, one slide a page.
TEST_F(SlidePrinting, SpeakerNotesOfLayoutFourPrintFourAPageAndOfLayoutSixOne)
{
    AddSlides(5);
    EXPECT_EQ(LabelsByPage(Handouts(4, 0x06, true)), (Pages{{1, 2, 3, 4}, {5}}));
    EXPECT_EQ(LabelsByPage(Handouts(6, 0x06, true)), (Pages{{1}, {2}, {3}, {4}, {5}}));
}

TEST_F(SlidePrinting, SlideCellsAndNoteAreasFollowTheLayout)
{
    AddSlides(1);
    HandoutInfoRec info = Record().handout;
    info.options = 0;   // no labels: no room kept for them
    const SorterSlideRec slide = *SorterSlideAt(Sorter(), 0);
    const Rect page = {0, 0, 720, 540};
    Rect cell{}, below{}, beside{};
    // Layout 8: a third of the width, notes beside to the page's right edge.
    MakeRectForSlide(&slide, &info, &HOPageInfo[7], 0, 1, &page, &cell, &below, &beside);
    EXPECT_LE(cell.right, 180);
    EXPECT_GE(cell.top, 240);
    EXPECT_LE(cell.bottom, 480);
    EXPECT_EQ(beside.left, cell.right);
    EXPECT_EQ(beside.right, 540);
    EXPECT_EQ(below.bottom - below.top, 0);
    // Layout 6: the slide in the top half, notes below it to the cell's end.
    MakeRectForSlide(&slide, &info, &HOPageInfo[5], 0, 0, &page, &cell, &below, &beside);
    EXPECT_LE(cell.bottom, 360);
    EXPECT_EQ(below.top, cell.bottom);
    EXPECT_EQ(below.bottom, 720);
    // A page smaller than its cell keeps its size, centred; a larger one shrinks to its proportions.
    SorterSlideRec small = slide;
    const int16_t smallRect[4] = {0, 0, 100, 80};
    std::memcpy(small.pageRect, smallRect, sizeof smallRect);
    MakeRectForSlide(&small, &info, &HOPageInfo[0], 0, 0, &page, &cell, &below, &beside);
    EXPECT_EQ(cell.bottom - cell.top, 100);
    EXPECT_EQ(cell.right - cell.left, 80);
    EXPECT_EQ(cell.left, 230);
    MakeRectForSlide(&slide, &info, &HOPageInfo[0], 0, 0, &page, &cell, &below, &beside);
    EXPECT_EQ(cell.right - cell.left, 540);
    EXPECT_EQ(cell.bottom - cell.top, 540 * 792 / 612);

    // Labels below the slide take their line from the cell's bottom; above it, from its top.
    info.options = 0x06;
    EXPECT_LT(adjForTitle(&info), 0);
    info.label.placement = 0x08 | 0x02;
    EXPECT_GT(adjForTitle(&info), 0);
}

TEST_F(SlidePrinting, FirstSlideOfAPageSkipsLeftOutSlides)
{
    AddSlides(7);
    LeaveOut(2);
    LeaveOut(3);
    struct Case {
        int16_t page, perPage, slide;
    } const cases[] = {{0, 1, 0}, {1, 1, 3}, {4, 1, 6}, {5, 1, -1}, {0, 6, 0}, {1, 6, -1}, {1, 2, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(FindFirstSlide(Sorter(), c.page, c.perPage), c.slide) << c.page << " at " << c.perPage;
    EXPECT_EQ(FindNextSlide(Sorter(), 1), 3);
    EXPECT_EQ(FindNextSlide(Sorter(), 7), -1);
}

TEST_F(SlidePrinting, SlidesPrintEveryPrintablePageAndNothingElse)
{
    AddSlides(4);
    LeaveOut(2);
    test_support::chart_page::ChartPage::NewPage(doc.window, doc.Notebook());   // a page that is no slide prints too
    test_support::chart_page::ChartPage::AddRect(doc.window, 100, 100, 300, 400);
    ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindBackground), 1);
    NotebookHeader(doc.Notebook())->pageSetup.pageOptions |= 0x4;   // footers name the pages
    ASSERT_TRUE(PrintSlides(-1, -1, 0, Paper()));
    const PdfFacts facts = test_support::ReadPdf(pdf);
    ASSERT_TRUE(facts.opened) << facts.error;
    std::string all;
    for (const auto& p : facts.pages)
        all += "[" + p.text + "]";
    ASSERT_EQ(facts.pages.size(), 4u) << "slides 1, 3, 4 and the last page; not slide 2 nor the background" << all;
    for (int i : {0, 1, 2})
        EXPECT_NE(facts.pages[size_t(i)].text.find("Title of slide " + std::to_string(i ? i + 2 : 1)), std::string::npos)
            << facts.pages[size_t(i)].text;
    EXPECT_NE(facts.pages[1].text.find("Slide 3"), std::string::npos) << "with its footer: " << facts.pages[1].text;
    for (int16_t i = 0; i < NotebookHeader(doc.Notebook())->drawingCount; ++i)
        EXPECT_FALSE(NotebookDrawingAt(doc.Notebook(), i)->flags & kDrawRecMarkedForOutput);
    EXPECT_EQ(test_support::Unpacked(NotebookHeader(doc.Notebook())->pageSetup.pageHeight), kPaperHeight * 256)
        << "put back";
}

TEST_F(SlidePrinting, ALandscapePaperForUprightSlidesAsksOnce)
{
    AddSlides(2);
    // A document whose page size came from its paper is never asked about it: this one's did not.
    NotebookHeader(doc.Notebook())->pageSetup.pageOptions &= uint16_t(~0x1);
    HeadlessScriptModal(HeadlessModal().Answer(2));   // no
    ASSERT_TRUE(PrintSlides(-1, -1, 0, Paper(kPaperHeight, kPaperWidth)));
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "declined: nothing printed";
    EXPECT_EQ(PMSessionError(info.session), kPMCancel) << "a declined job is a cancelled one, not a success";
    HeadlessScriptModal(HeadlessModal().Answer(1));   // yes
    ASSERT_TRUE(PrintSlides(-1, -1, 0, Paper(kPaperHeight, kPaperWidth)));
    EXPECT_EQ(test_support::ReadPdf(pdf).pages.size(), 2u);
    ASSERT_TRUE(PrintSlides(-1, -1, 0, Paper(kPaperHeight, kPaperWidth)));
    EXPECT_EQ(test_support::ReadPdf(pdf).pages.size(), 2u);
    size_t asked = 0;
    for (const HeadlessModalOpening& opening : HeadlessModalLog())
        asked += opening.kind == DisplayModalKind::Alert ? 1 : 0;
    EXPECT_EQ(asked, 2u) << "not asked again after yes";
}

TEST_F(SlidePrinting, TheSlideListLeavesARowForItsFooter)
{
    AddSlides(10);
    deck.Outline({});   // the sorter follows the outline when its view is entered
    SetFrontSheet(doc.window, doc.Notebook(), SheetRef{NotebookHeader(doc.Notebook())->sorterId, kSheetSorter});
    ASSERT_EQ(SorterClass(kMsgIn, doc.window, nullptr), 1) << "the list view shown";
    ASSERT_EQ(Record().slideCount, 10);
    WStateRec& state = **GetWindowState(doc.window);
    const int32_t heading = int32_t(state.labelHeight) * 256;
    Record().listStyle.rowHeight = (kPaperHeight * 256 - heading) / 6;   // 6 rows fit a page
    const char title[] = "Board deck";
    Record().handout.title[0] = uint8_t(std::strlen(title));
    std::memcpy(Record().handout.title + 1, title, std::strlen(title));
    int16_t rows = 0;
    const Rect page = {0, 0, kPaperHeight, kPaperWidth};
    EXPECT_EQ(SetPageBreaks(doc.window, &page, &rows), 2);
    EXPECT_EQ(rows, 6);
    int16_t first = -1, last = -1, progress = 0;
    ASSERT_TRUE(PrintSlideList(doc.window, &first, &last, &progress, Paper()));
    Hide_Pr_Dlg();
    const PdfFacts facts = test_support::ReadPdf(pdf);
    ASSERT_EQ(facts.pages.size(), 2u) << "5 rows a page";
    for (size_t p = 0; p < facts.pages.size(); ++p) {
        EXPECT_NE(facts.pages[p].text.find("Board deck"), std::string::npos) << facts.pages[p].text;
        EXPECT_NE(facts.pages[p].text.find(std::to_string(p + 1)), std::string::npos);
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(facts.pages[p].text.find("Slide " + std::to_string(k) + "\n") != std::string::npos,
                      (k - 1) / 5 == int(p))
                << "row " << k << " on page " << p + 1 << ": " << facts.pages[p].text;
    }
    LargeRectRec shown{};
    SetUpdateRect(doc.window, &shown, 2, 5, kPaperWidth);
    EXPECT_EQ(shown.top, 5 * Record().listStyle.rowHeight) << "page 2 starts at row 5";
    EXPECT_EQ(PrintingOrigin.v, shown.top);
    PrintingOrigin = LargeZero;
}

TEST_F(SlidePrinting, HandoutSettingsFromADocumentAreMadeFitForUse)
{
    HandoutInfoRec sound{};
    InitDefaultHandoutInfo(&sound);
    EXPECT_TRUE(CheckHandoutInfo(&sound));
    struct Case {
        uint8_t layout, titleLength, labelSize;
        uint8_t wantLayout, wantLength, wantSize;
    } const cases[] = {
        {0, 10, 9, 8, 10, 9}, {11, 10, 9, 8, 10, 9}, {255, 31, 9, 8, 31, 9}, {3, 32, 9, 3, 31, 9},
        {3, 255, 9, 3, 31, 9}, {10, 0, 0, 10, 0, 9},
    };
    for (const Case& c : cases) {
        HandoutInfoRec info = sound;
        info.layout = c.layout;
        info.title[0] = c.titleLength;
        std::memset(info.title + 1, 'x', sizeof info.title - 1);
        info.label.size = c.labelSize;
        EXPECT_FALSE(CheckHandoutInfo(&info));
        EXPECT_EQ(info.layout, c.wantLayout);
        EXPECT_EQ(info.title[0], c.wantLength);
        EXPECT_EQ(info.label.size, c.wantSize);
    }
    HandoutInfoRec utf8 = sound;
    const std::string title = std::string(30, 'x') + "\xC3\xA4yz";   // a two-byte letter at bytes 31 and 32
    utf8.title[0] = uint8_t(title.size());
    std::memcpy(utf8.title + 1, title.data(), title.size());
    CheckHandoutInfo(&utf8);
    EXPECT_EQ(utf8.title[0], 30) << "never half a character";
}

// Print from the sorter: the Print dialog's Slides tab chooses what the job prints (the slides at first), and
// the choice is kept with the presentation.
TEST_F(SlidePrinting, ThePrintDialogsSlidesTabChoosesWhatPrints)
{
    AddSlides(7);
    Record().handout.layout = 4;
    NoteBookRec* nb = NotebookHeader(doc.Notebook());
    SetFrontSheet(doc.window, doc.Notebook(), SheetRef{nb->sorterId, kSheetSorter});
    ASSERT_EQ((**GetWindowState(doc.window)).classProc, ProcedureID(SorterClass));
    EXPECT_EQ(PrintItemCheck(nullptr, FOUR_CHAR_CODE("prnt")), 1);
    struct Case {
        std::vector<std::pair<std::string, std::string>> values;
        int16_t choice;
        size_t pages;
    } const cases[] = {
        {{}, kPrintChoiceSlides, 7},
        {{{kPrintSlidesKey, "false"}, {kPrintHandoutsKey, "true"}}, kPrintChoiceHandouts, 2},
        {{{kPrintSlidesKey, "false"}, {kPrintSpeakerNotesKey, "true"}}, kPrintChoiceNotes, 2},   // four a page
    };
    for (const Case& c : cases) {
        const std::string out = folder.Path("dialog-" + std::to_string(++printed) + ".pdf");
        HeadlessModal script;
        script.SetValue("printer", "Print to File").SetValue("output-uri", "file://" + out);
        for (const auto& [key, value] : c.values)
            script.SetValue(key, value);
        HeadlessScriptModal(script.Return());
        EXPECT_EQ(PrintItemDo(FOUR_CHAR_CODE("prnt")), 0);
        EXPECT_EQ(Record().printChoice, c.choice);
        EXPECT_EQ(test_support::ReadPdf(out).pages.size(), c.pages) << c.choice;
    }
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

}   // namespace
