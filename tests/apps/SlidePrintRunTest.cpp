// SlidePrintRunTest.cpp - corvantine --headless --open DOC --print OUT.pdf --view sorter as a user runs it:
// what the document's print choice asks, on the document's paper: the slides one a page with their titles,
// handouts of six a page, speaker notes with each slide's notes, every kind asked for a file of its own; a
// document saved before its sorter was shown prints its pages; a presentation without slides says so.
#include "tests/apps/RunProgram.h"
#include "tests/document/slides/SlideDeck.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/ScratchFiles.h"

#include "document/slides/SlidePrinting.h"
#include "shell/DocumentCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

namespace {

using test_support::ReadPdf;
using test_support::RunCorvantine;
using test_support::RunResult;

class SlidePrintRun : public ::testing::Test {
protected:
    test_support::ScratchFolder folder{"slide-print-run"};
    // A document of n slides with notes on the first, printing what choice says, saved.
    std::string Presentation(int n, int16_t choice, uint8_t layout = 8)
    {
        test_support::DataDocumentFixture doc;
        test_support::SlideDeck deck(doc.window);
        deck.Add(n);
        deck.Outline({{1, "Welcome everyone"}});
        deck.Record().printChoice = choice;
        deck.Record().handout.layout = layout;
        const std::string path = folder.Path("deck-" + std::to_string(n) + "-" + std::to_string(choice) + ".qv7");
        EXPECT_EQ(SaveFrontDocumentTo(path), "");
        gOut = Handle();
        return path;
    }
    test_support::PdfFacts Print(const std::string& document, const std::string& name)
    {
        const std::string out = folder.Path(name);
        const RunResult r = RunCorvantine({"--headless", "--open", document, "--print", out, "--view", "sorter"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return ReadPdf(out);
    }
};

TEST_F(SlidePrintRun, TheSlidesPrintOneAPageWithTheirTitles)
{
    const test_support::PdfFacts facts = Print(Presentation(3, kPrintChoiceSlides), "slides.pdf");
    ASSERT_TRUE(facts.opened) << facts.error;
    ASSERT_EQ(facts.pages.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(facts.pages[i].width, 612);
        EXPECT_EQ(facts.pages[i].height, 792);
        EXPECT_NE(facts.pages[i].text.find("Title of slide " + std::to_string(i + 1)), std::string::npos)
            << facts.pages[i].text;
    }
}

TEST_F(SlidePrintRun, HandoutsAndSpeakerNotesPrintAsTheDocumentAsks)
{
    const test_support::PdfFacts handouts = Print(Presentation(7, kPrintChoiceHandouts, 4), "handouts.pdf");
    ASSERT_EQ(handouts.pages.size(), 2u) << "six a page, then one";
    EXPECT_NE(handouts.pages[0].text.find("Title of slide 6"), std::string::npos) << handouts.pages[0].text;
    EXPECT_NE(handouts.pages[1].text.find("Title of slide 7"), std::string::npos) << handouts.pages[1].text;

    const test_support::PdfFacts notes = Print(Presentation(3, kPrintChoiceNotes), "notes.pdf");
    ASSERT_EQ(notes.pages.size(), 1u) << "layout 8: three a page";
    EXPECT_NE(notes.pages[0].text.find("Welcome everyone"), std::string::npos) << notes.pages[0].text;
    EXPECT_NE(notes.pages[0].text.find("No speaker notes"), std::string::npos) << "slides 2 and 3";
}

// Every kind the print choice asks for is printed: to a file, the first to the file named, each other to a file
// of its own, the kind's name before the extension.
TEST_F(SlidePrintRun, EveryKindChosenPrintsToAFileOfItsOwn)
{
    const std::string deck =
        Presentation(3, kPrintChoiceSlides | kPrintChoiceHandouts | kPrintChoiceNotes | kPrintChoiceList, 4);
    const test_support::PdfFacts slides = Print(deck, "talk.pdf");
    ASSERT_EQ(slides.pages.size(), 3u) << "the slides, one a page, in the file named";
    EXPECT_NE(slides.pages[2].text.find("Title of slide 3"), std::string::npos) << slides.pages[2].text;
    struct Other {
        const char* file;
        size_t pages;
        const char* text;
    } const others[] = {
        {"talk Handouts.pdf", 1, "Title of slide 3"},
        {"talk Speaker notes.pdf", 1, "Welcome"},
        {"talk Slide list.pdf", 1, "Slide 3"},
    };
    for (const Other& o : others) {
        SCOPED_TRACE(o.file);
        const test_support::PdfFacts facts = ReadPdf(folder.Path(o.file));
        ASSERT_TRUE(facts.opened) << facts.error;
        ASSERT_EQ(facts.pages.size(), o.pages);
        EXPECT_NE(facts.pages[0].text.find(o.text), std::string::npos) << facts.pages[0].text;
    }
}

// A document saved before its sorter was ever shown, a chart's page its one slide: its sorter prints it.
TEST_F(SlidePrintRun, ASorterNeverShownPrintsTheOutlinesPages)
{
    const std::string cells = folder.Path("cells.txt"), document = folder.Path("columns.qv7");
    std::ofstream(cells) << "\tNorth\tSouth\nQ1\t3\t5\nQ2\t4\t2\n";
    const RunResult made = RunCorvantine({"--headless", "--chart", "column", "--cells", cells, "--save", document});
    ASSERT_EQ(made.status, 0) << made.err;
    const test_support::PdfFacts facts = Print(document, "columns.pdf");
    ASSERT_EQ(facts.pages.size(), 1u);
    for (const char* text : {"North", "South", "Q1", "Q2"})
        EXPECT_NE(facts.pages[0].text.find(text), std::string::npos) << facts.pages[0].text;
}

TEST_F(SlidePrintRun, SlidesLyingOtherwiseThanThePaperAreNotPrintedUnasked)
{
    std::string path;
    {
        test_support::DataDocumentFixture doc;
        PageSetupRec& setup = NotebookHeader(doc.Notebook())->pageSetup;
        // Landscape slides, the paper upright (the fields are packed: swapped through a copy).
        const int32_t height = setup.pageHeight;
        setup.pageHeight = setup.pageWidth;
        setup.pageWidth = height;
        setup.pageOptions = uint16_t(setup.pageOptions & ~0x1);
        test_support::SlideDeck deck(doc.window);
        deck.Add(2);
        deck.Record().printChoice = kPrintChoiceSlides;
        path = folder.Path("landscape.qv7");
        EXPECT_EQ(SaveFrontDocumentTo(path), "");
    }
    const std::string out = folder.Path("landscape.pdf");
    const RunResult r = RunCorvantine({"--headless", "--open", path, "--print", out, "--view", "sorter"});
    EXPECT_EQ(r.status, 1) << "no one answered the question: " << r.err;
    EXPECT_NE(r.err.find("nothing printed"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(SlidePrintRun, APresentationWithoutSlidesPrintsNothingAndSaysSo)
{
    std::string path;
    {
        test_support::DataDocumentFixture doc;
        EXPECT_GT(GetASorter(1), 0);
        path = folder.Path("empty.qv7");
        EXPECT_EQ(SaveFrontDocumentTo(path), "");
    }
    const std::string out = folder.Path("empty.pdf");
    const RunResult r = RunCorvantine({"--headless", "--open", path, "--print", out, "--view", "sorter"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("nothing printed"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}   // namespace
