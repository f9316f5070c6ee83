// OutputDriversTest.cpp - the base output driver's page walk over a drawing window's page grid, which pages
// are needed, and what imaging a page sends to which elements.
#include "document/slides/OutputDrivers.h"

#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "tests/support/ScratchFiles.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kRecordMessage = 200;   // a message other than kMsgDraw: the data is the walk's index

// What the recording class was sent: (message, index of the element in its table).
std::vector<std::pair<int16_t, int16_t>>& Sent()
{
    // One log for the whole test program, so it outlives each test; SetUp empties it, and a test
    // that checks several runs clears it between them.
    static std::vector<std::pair<int16_t, int16_t>> sent;
    return sent;
}

// Stands in for an element's class and notes what it is sent. For kMsgDraw the data is not read as
// an index, so -1 is logged. Any message besides the two is answered 1 but not logged, so what an
// element may be sent while being made does not disturb the expected lists.
int16_t RecordingClass(int16_t message, DocWindow, void* data)
{
    if (message == kMsgDraw)
        Sent().push_back({message, -1});
    else if (message == kRecordMessage)
        Sent().push_back({message, *static_cast<int16_t*>(data)});
    return 1;
}

// Fixture for a drawing window with a grid of 2 pages down and 3 across, each 100 points high and
// 200 wide. Its helpers add recording elements and run the driver's opening and closing messages.
class OutputDrivers : public test_support::SceneFixture {
protected:
    static constexpr int32_t kPt = kLargeUnitsPerPoint;
    static constexpr int32_t kPageH = 100 * kPt, kPageW = 200 * kPt;

    void SetUp() override
    {
        SceneFixture::SetUp();
        WStateRec& s = window.State();
        s.classProc = ProcedureID(DrawWindClass);
        s.pageHeight = kPageH;
        s.pageWidth = kPageW;
        s.pagesDown = 2;
        s.pagesAcross = 3;
        Sent().clear();
    }
    // The printing globals outlive a test. An ASSERT that leaves a test between kOutInitDoc and
    // kOutDisposeDoc would otherwise hand the next one a printing state that is still on.
    void TearDown() override
    {
        IAmPrinting = 0;
        PrintingOrigin = LargeZero;
        SceneFixture::TearDown();
    }
    // An element of the recording class over (top, left, bottom, right) points; its index.
    int16_t Element(int t, int l, int b, int r, int16_t type = kDrawingTypeRect)
    {
        const int16_t i = MakeNewElement(window.window, table, type, ProcedureID(RecordingClass));
        EXPECT_GE(i, 0);
        SetLRect(&ElementAt(table, i)->bounds, t * kPt, l * kPt, b * kPt, r * kPt);
        // Both rectangles are set alike, so the tests do not depend on which of them the page walk
        // reads.
        ElementAt(table, i)->defRect = ElementAt(table, i)->bounds;
        return i;
    }
    // Init has to come before open, and fields such as lastPage or firstPage are set by the tests
    // after this call, because kOutInitDoc resets the record.
    void Start(OutputRec& out)
    {
        EXPECT_EQ(OutputClass(kOutInitDoc, window.window, &out), 1);
        EXPECT_EQ(OutputClass(kOutOpenDoc, 0, &out), 1);
    }
    // The counterpart of Start. The last check holds the driver to turning IAmPrinting off again,
    // whichever pages were walked.
    void Finish(OutputRec& out)
    {
        EXPECT_EQ(OutputClass(kOutCloseDoc, 0, &out), 1);
        EXPECT_EQ(OutputClass(kOutDisposeDoc, 0, &out), 1);
        EXPECT_EQ(IAmPrinting, 0);
    }
};

TEST_F(OutputDrivers, PagesAreVisitedRowByRowAndTheLastCloseAnswersZero)
{
    // One element in the middle of each page of the 2 x 3 grid.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            Element(row * 100 + 40, col * 200 + 90, row * 100 + 60, col * 200 + 110);
    OutputRec out;
    Start(out);
    EXPECT_EQ(IAmPrinting, 1);
    EXPECT_EQ(out.pageGrid.row, 2);
    EXPECT_EQ(out.pageGrid.column, 3);
    std::vector<std::pair<int, int>> visited;
    std::vector<int16_t> closes;
    int16_t more = 1;
    // The walk should end after 6 pages; the limit of 10 keeps a driver that never answers 0 from
    // looping forever.
    while (more && visited.size() < 10) {
        visited.push_back({out.currentPage.row, out.currentPage.column});
        ASSERT_EQ(OutputClass(kOutOpenPage, 0, &out), 1) << "every page holds an element";
        // Pages are numbered from 1, hence the minus one. Page (2, 3) runs from 100 to 200 points
        // down and from 400 to 600 points across.
        const LargeRectRec want = {(out.currentPage.row - 1) * kPageH, (out.currentPage.column - 1) * kPageW,
                                   out.currentPage.row * kPageH, out.currentPage.column * kPageW};
        EXPECT_TRUE(EqualLargeRect(&out.pageFrame, &want));
        // The frame is published twice, in the record and in the global pageRect, and the two have
        // to agree while the page is open.
        EXPECT_TRUE(EqualLargeRect(&pageRect, &want));
        EXPECT_EQ(PrintingOrigin.v, want.top);
        EXPECT_EQ(PrintingOrigin.h, want.left);
        // Closing is what moves currentPage on: the loop never sets it. The answer is 1 while a
        // page remains and 0 after the sixth.
        more = OutputClass(kOutClosePage, 0, &out);
        closes.push_back(more);
    }
    const std::vector<std::pair<int, int>> rowByRow = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    EXPECT_EQ(visited, rowByRow);
    EXPECT_EQ(closes, (std::vector<int16_t>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(out.pagesDone, 6);
    Finish(out);
}

// The limits count pages from 0 in walk order, unlike the row and column numbers, which start at
// 1.
TEST_F(OutputDrivers, PageRangeLimitsTheWalk)
{
    for (int col = 0; col < 3; ++col)
        Element(40, col * 200 + 90, 60, col * 200 + 110);
    {
        SCOPED_TRACE("lastPage 0: only the first page");
        OutputRec out;
        Start(out);
        // Set after Start, since init would reset it. Page 0 is then also the last, so its close
        // answers 0 although five more pages are in the grid.
        out.lastPage = 0;
        EXPECT_EQ(OutputClass(kOutOpenPage, 0, &out), 1);
        EXPECT_EQ(OutputClass(kOutClosePage, 0, &out), 0);
        Finish(out);
    }
    {
        SCOPED_TRACE("firstPage 2: pages 0 and 1 skipped but counted");
        OutputRec out;
        Start(out);
        out.firstPage = 2;
        std::vector<int16_t> opens;
        for (int page = 0; page < 3; ++page) {
            // A page before firstPage answers 0 to open but still has to be closed, because the
            // close advances the walk and the count. Pages 0 and 1 give 0, page 2 gives 1.
            opens.push_back(OutputClass(kOutOpenPage, 0, &out));
            // The close answers 1 even for the third page, as the second row of the grid is still
            // to come.
            EXPECT_EQ(OutputClass(kOutClosePage, 0, &out), 1);
        }
        EXPECT_EQ(opens, (std::vector<int16_t>{0, 0, 1}));
        EXPECT_EQ(out.pagesDone, 3);
        Finish(out);
    }
}

TEST_F(OutputDrivers, APageIsNeededOnlyWhenACountingElementOverlapsIt)
{
    const LargeRectRec page11 = {0, 0, kPageH, kPageW};
    const LargeRectRec page12 = {0, kPageW, kPageH, 2 * kPageW};
    EXPECT_EQ(PageNeeded(window.window, &page11, table, 0), 0) << "empty table";
    EXPECT_EQ(PrintTable(window.window, const_cast<LargeRectRec*>(&page11), table, kMsgDraw, 0, 0), 0);

    // Wholly on page (1, 2), 20 points from its left edge: imaged with page (1, 1) (within 37 points) but
    // not making it needed.
    const int16_t near = Element(40, 220, 60, 260);
    EXPECT_EQ(PageNeeded(window.window, &page12, table, 0), 1);
    EXPECT_EQ(PageNeeded(window.window, &page11, table, 0), 0);
    // PrintTable takes a rectangle that is not const, so it gets a copy and the page constants
    // stay as they are for later checks.
    LargeRectRec rect = page11;
    EXPECT_EQ(PrintTable(window.window, &rect, table, kRecordMessage, 0, 0), 1);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, int16_t>>{{kRecordMessage, near}}));

    // Selected-only with nothing selected: no page is needed, nothing is imaged.
    Sent().clear();
    EXPECT_EQ(PageNeeded(window.window, &page12, table, 1), 0);
    rect = page12;
    EXPECT_EQ(PrintTable(window.window, &rect, table, kMsgDraw, 1, 0), 0);
    EXPECT_TRUE(Sent().empty());
    // The selected bit is the one change between the two pairs of calls, so it alone turns both
    // answers from 0 to 1.
    ElementAt(table, near)->flags |= kElemFlagSelected;
    EXPECT_EQ(PageNeeded(window.window, &page12, table, 1), 1);
    EXPECT_EQ(PrintTable(window.window, &rect, table, kMsgDraw, 1, 0), 1);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, int16_t>>{{kMsgDraw, -1}}));
}

TEST_F(OutputDrivers, LayoutItemsAreImagedOnlyOnALayoutTemplate)
{
    const int16_t plain = Element(10, 10, 20, 20);
    // Type 100 is the layout item: it gets the message under TemplateWindClass and is passed over
    // under DrawWindClass.
    const int16_t master = Element(30, 10, 40, 20, 100);
    const int16_t classless = Element(50, 10, 60, 20);
    // An element without a class procedure has nothing to call. It must be skipped in both windows
    // without ending the walk or changing the answer of 1.
    ElementAt(table, classless)->classProc = 0;
    struct Case {
        ProcPtr windowClass;
        std::vector<std::pair<int16_t, int16_t>> sent;
    };
    const Case cases[] = {
        {ProcedureID(DrawWindClass), {{kRecordMessage, plain}}},
        {ProcedureID(TemplateWindClass), {{kRecordMessage, plain}, {kRecordMessage, master}}},
    };
    for (const Case& c : cases) {
        Sent().clear();
        window.State().classProc = c.windowClass;
        LargeRectRec rect = {0, 0, kPageH, kPageW};
        EXPECT_EQ(PrintTable(window.window, &rect, table, kRecordMessage, 0, 0), 1);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(OutputDrivers, InitClearsTheRecordAndDisposeFreesItsBuffers)
{
    OutputRec out;
    // Values other than the expected ones go in first, so the checks below show that kOutInitDoc
    // itself wrote the fields.
    out.withLayers = 1;
    out.selectedOnly = 1;
    out.drawMessage = 77;
    out.lastError = -36;
    EXPECT_EQ(OutputClass(kOutInitDoc, window.window, &out), 1);
    EXPECT_EQ(out.window, window.window);
    EXPECT_EQ(out.withLayers, 0);
    EXPECT_EQ(out.selectedOnly, 0);
    EXPECT_EQ(out.drawMessage, 0);
    EXPECT_EQ(out.lastError, 0);
    // The one field checked here that starts at -1 rather than 0.
    EXPECT_EQ(out.scanRange, -1);
    EXPECT_TRUE(out.dataBuffer.handle);
    EXPECT_TRUE(out.auxBuffer.handle);
    EXPECT_EQ(OutputClass(kOutScanDoc, 0, &out), 1);
    EXPECT_EQ(OutputClass(99, 0, &out), 0) << "not a driver message";
    // Dispose is accepted straight after init, with no document opened, and has to leave the
    // handles null and not merely freed.
    EXPECT_EQ(OutputClass(kOutDisposeDoc, 0, &out), 1);
    EXPECT_FALSE(out.dataBuffer.handle);
    EXPECT_FALSE(out.auxBuffer.handle);
    EXPECT_FALSE(out.fontList);
    EXPECT_EQ(IAmPrinting, 0);
}

TEST_F(OutputDrivers, SaveDocWritesTheDataBuffer)
{
    const test_support::ScratchFolder folder("output-save");
    const std::string path = folder.Path("saved.bin");
    OutputRec out;
    ASSERT_EQ(OutputClass(kOutInitDoc, window.window, &out), 1);
    ASSERT_EQ(FillHandle(&out.dataBuffer, "page data", 9), noErr);
    ASSERT_EQ(OutputClass(kOutCloseDoc, 0, &out), 1);
    FileParamRec file;
    Str255 name;
    // A Pascal string: the length goes in the first byte and the characters follow, so the path
    // may not exceed 255 bytes.
    name[0] = uint8_t(path.size());
    std::copy(path.begin(), path.end(), name + 1);
    // fnfErr is the wanted answer: the folder was found and the file does not exist yet, which
    // still leaves a spec that can be used to create it.
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &file.spec), fnfErr);
    out.destFile = &file;
    EXPECT_EQ(OutputClass(kOutSaveDoc, 0, &out), 1);
    EXPECT_EQ(out.lastError, 0);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "page data");

    // With no destination the save has to answer 0 and leave an error in lastError, where the
    // successful save left 0.
    out.destFile = nullptr;
    EXPECT_EQ(OutputClass(kOutSaveDoc, 0, &out), 0);
    EXPECT_NE(out.lastError, 0);
    OutputClass(kOutDisposeDoc, 0, &out);
}

}  // namespace
