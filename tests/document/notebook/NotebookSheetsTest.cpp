// NotebookSheetsTest.cpp - a new notebook's sheets, adding and removing sheets and drawing records, and the
// id lookups over them, including notebooks whose counts and tables were damaged.
#include "document/notebook/Notebook.h"

#include "core/CellBlock.h"
#include "document/notebook/PageSetup.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "shell/MenuBar.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "drawing/core/ElementTable.h"
#include "tests/support/DamagedRecords.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// Turns a string kept as a length byte and characters into a std::string. The length is taken from
// the first byte, as no closing zero is needed.
std::string Name(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The application's resources hold the names of new documents and sheets.
struct AppResources {
    // The file is opened once for the run but made current again for each fixture.
    AppResources()
    {
        static const int16_t file = OpenApplicationResFile();
        EXPECT_GE(file, 0);
        UseResFile(file);
    }
};

// Members are built in the order declared, so the resources are current before the notebook
// fixture asks for sheet names, and the window exists before the notebook that uses it.
struct NotebookSheetsTest : ::testing::Test {
    AppResources resources;
    WindowFixture window;
    NotebookFixture doc{window};

    std::vector<int16_t> Ids() const
    {
        std::vector<int16_t> ids;
        // Lists ids in record order. NotebookSheetAt answers null past the last record, and that
        // ends the loop.
        for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(doc.notebook, i); ++i)
            ids.push_back(sheet->id);
        return ids;
    }
};

TEST_F(NotebookSheetsTest, ANewNotebookHoldsADataSheetTheOutlinerAndTheSorter)
{
    const NoteBookRec& nb = doc.Book();
    EXPECT_EQ(Ids(), (std::vector<int16_t>{1, 2, 3}));
    // The unary + yields a plain value, so the macro binds no reference to the record's own field,
    // and a byte is printed as a number.
    EXPECT_EQ(+nb.sheetCount, 3);
    EXPECT_EQ(+nb.sheetCount2, 3);
    EXPECT_EQ(+nb.nextSheetId, 4);
    EXPECT_EQ(+nb.currentSheetId, 1);
    EXPECT_EQ(+nb.currentSheetIndex, 0);
    EXPECT_EQ(+nb.outlinerId, 2);
    EXPECT_EQ(+nb.sorterId, 3);
    EXPECT_EQ(+nb.backgroundId, -1);
    EXPECT_EQ(+nb.indexTableSize, 592);
    // The two tables of 592 bytes lie back to back: 618 + 592 = 1210, where the drawing table
    // starts.
    EXPECT_EQ(+nb.sheetIndexOffset, 618);
    EXPECT_EQ(+nb.drawIndexOffset, 1210);
    for (int16_t id = 0; id < kIndexTableSize; ++id) {
        // Each table is indexed by id and holds a record index in one byte, with 0xFF for none.
        // Ids 1, 2 and 3 therefore hold 0, 1 and 2.
        EXPECT_EQ(+nb.sheetIndex[id], id >= 1 && id <= 3 ? id - 1 : 0xFF) << id;
        EXPECT_EQ(+nb.drawIndex[id], 0xFF) << id;
    }
    // rfind with position 0 tests for a prefix only, so the number after "Untitled " is left open.
    EXPECT_EQ(Name(nb.docName).rfind("Untitled ", 0), 0u);
    EXPECT_EQ(Name(nb.title), Name(nb.docName));
    EXPECT_EQ(+nb.pageSetup.pageScale, 0x00030002u);
    EXPECT_EQ(+nb.pageSetup.pageOptions, 1 | 0x4) << "no orientation question; the footer shown";
    EXPECT_EQ(GetHandleSize(nb.printHeader), kPrintHeaderSize);
    for (Handle list : {nb.gatherList, nb.chartList, nb.calcList, nb.links, nb.importLinks, nb.drawings})
        EXPECT_TRUE(IsValidHdl(list));

    const SheetRec& data = doc.Sheet(0);
    EXPECT_EQ(Name(data.name), "Data 1");
    EXPECT_EQ(+data.flags, kSheetFlagSeriesInColumns);
    EXPECT_EQ(+data.textColor, 1);
    // These are running edges, not widths: column i lies between edge i and edge i + 1, so 256
    // columns need 257 edges. At 256 units to a point, 20480 is 80 points.
    for (int i : {0, 1, 255, 256})
        EXPECT_EQ(+data.colEdge[i], i * 20480) << i;
    EXPECT_GT(+data.rowHeight, 0);
    // The row height is a whole number of points.
    EXPECT_EQ(+data.rowHeight % 256, 0);
    // The last row, 2, is in the low half and the last column, 2, in the high half.
    EXPECT_EQ(CellGetSize(data.content), 2 | (2 << 16)) << "a 3 x 3 cell block";
    EXPECT_EQ(GetHandleSize(data.extra), 0);
    EXPECT_EQ(Name(doc.Sheet(1).name), "Outline");
    EXPECT_EQ(+doc.Sheet(1).flags, kSheetFlagOutliner);
    EXPECT_EQ(GetHandleSize(doc.Sheet(1).extra), 26);
    EXPECT_EQ(Name(doc.Sheet(2).name), "Slide Sorter");
    EXPECT_EQ(+doc.Sheet(2).flags, kSheetFlagSorter);
    EXPECT_EQ(GetHandleSize(doc.Sheet(2).content), 4 + 100) << "the transition list's head and its default transition";
    EXPECT_EQ(GetHandleSize(doc.Sheet(2).extra), 374);

    LargePointRec size{};
    CalcPadSize(&doc.Sheet(0), &size);
    EXPECT_EQ(+size.h, 255 * 20480);
    EXPECT_EQ(+size.v, doc.Sheet(0).rowHeight * 32000);
    // Works on a copy of the record, so the notebook's own sheet keeps its row height.
    SheetRec tall = doc.Sheet(0);
    tall.rowHeight = 293 * 256;   // rows of 293 points: 32,000 of them are deeper than a coordinate holds
    CalcPadSize(&tall, &size);
    // 293 * 256 * 32000 is 2,400,256,000, above the 32-bit limit of 2,147,483,647. The size has to
    // stop at that limit, as a wrapped product would be negative.
    EXPECT_EQ(+size.v, INT32_MAX);
}

TEST_F(NotebookSheetsTest, SheetsAreNumberedAndNamedInTheirFamilyAndIdsAreNeverReused)
{
    struct Case { int16_t kind; uint32_t flags; const char* name; };
    const Case cases[] = {
        {kContentData, kSheetFlagSeriesInColumns, "Data 2"},
        {kContentText, kSheetFlagText, "Text 1"},
        {5, kSheetFlagText, "Text 2"},   // any other kind: a text sheet
        {kContentData, kSheetFlagSeriesInColumns, "Data 3"},
    };
    // The new notebook's sheets hold ids 1 to 3, so the four cases receive 4 to 7.
    int16_t expected = 4;
    for (const Case& c : cases) {
        int16_t id = AddSheet(window.window, doc.notebook, c.kind);
        ASSERT_EQ(id, expected++);
        const SheetRec* sheet = SheetToPtr(doc.notebook, id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(+sheet->flags, c.flags) << c.name;
        EXPECT_EQ(Name(sheet->name), c.name);
        // A new sheet must be entered in the id table at once, not only be found by scanning.
        EXPECT_EQ(doc.Book().sheetIndex[id], SheetToIndex(doc.notebook, id));
    }
    // Id 7 is "Data 3", the newest sheet. Removing the highest id is the case where a number based
    // on the remaining sheets would be issued again.
    EXPECT_EQ(DeleteTextOrData(7), 1);
    EXPECT_EQ(SheetToPtr(doc.notebook, 7), nullptr);
    EXPECT_EQ(doc.Book().sheetIndex[7], 0xFF);
    EXPECT_EQ(AddSheet(window.window, doc.notebook, kContentData), 8) << "never the deleted id";
    // The family number is not reused either: only two data sheets remained, yet the next is 4 and
    // not 3.
    EXPECT_EQ(Name(SheetToPtr(doc.notebook, 8)->name), "Data 4");
}

TEST_F(NotebookSheetsTest, ANewSheetTakesTheFontOfTheNewestSheetOfItsFamily)
{
    // The only data sheet so far is given values unlike the defaults, so a copied font can be told
    // from a default one.
    doc.Sheet(0).font = 22;
    doc.Sheet(0).size = 14;
    doc.Sheet(0).face = 1;
    doc.Sheet(0).textColor = 5;
    int16_t data = AddSheet(window.window, doc.notebook, kContentData);
    const SheetRec* sheet = SheetToPtr(doc.notebook, data);
    EXPECT_EQ(+sheet->font, 22);
    EXPECT_EQ(+sheet->size, 14);
    EXPECT_EQ(+sheet->face, 1);
    EXPECT_EQ(+sheet->textColor, 5);
    int16_t text = AddSheet(window.window, doc.notebook, kContentText);
    // The outliner counts as the text family's newest sheet here, so the 14 set on the data sheet
    // must not carry over.
    EXPECT_EQ(+SheetToPtr(doc.notebook, text)->size, 12) << "text sheets: the outliner's size, 12";
}

TEST_F(NotebookSheetsTest, DeletingASheetKeepsTheCurrentSheetAndRefusesTheLastTwo)
{
    int16_t second = AddSheet(window.window, doc.notebook, kContentData);
    ASSERT_EQ(SetCurrentSheet(window.window, doc.notebook, second), 1);
    // The new sheet's record follows the three first ones, so its index is 3.
    EXPECT_EQ(doc.Book().currentSheetIndex, 3);
    EXPECT_EQ(DeleteTextOrData(1), 1);
    // Id 1 was record 0, so each later record moved down by one. Without the change from 3 to 2
    // the index would point past the last record.
    EXPECT_EQ(doc.Book().currentSheetIndex, 2) << "lowered with the records that moved down";
    EXPECT_EQ(+CurrentSheet(doc.notebook)->id, second);
    EXPECT_EQ(Ids(), (std::vector<int16_t>{2, 3, second}));
    EXPECT_EQ(DeleteTextOrData(99), 0);
    EXPECT_EQ(DeleteTextOrData(-1), 0);
    // The sorter can be deleted while three sheets are there; the refusal below depends on the
    // number of sheets left, not on their kind.
    EXPECT_EQ(DeleteTextOrData(3), 1);
    EXPECT_EQ(DeleteTextOrData(2), 0) << "two sheets left";
    EXPECT_EQ(Ids(), (std::vector<int16_t>{2, second}));
    EXPECT_EQ(doc.Book().sheetCount2, 2);
    // Id 1 was deleted above, so it names no sheet any more.
    EXPECT_EQ(SetCurrentSheet(window.window, doc.notebook, 1), 0);
    EXPECT_EQ(doc.Book().currentSheetId, second) << "an unknown id changes nothing";
}

TEST_F(NotebookSheetsTest, AFailedGrowthLeavesTheNotebookAsItWas)
{
    // A byte copy of the whole notebook shows any partial change, such as a raised count or an id
    // used up.
    std::vector<char> before(*doc.notebook, *doc.notebook + GetHandleSize(doc.notebook));
    // Leaves 1,024 bytes of room, too little for another sheet. The limit is lifted with 0 right
    // after the call, before the test does anything else.
    SetHeapLimit(HeapBytesInUse() + 1024);
    int16_t id = AddSheet(window.window, doc.notebook, kContentData);
    SetHeapLimit(0);
    EXPECT_EQ(id, -1);
    ASSERT_EQ(GetHandleSize(doc.notebook), Size(before.size()));
    EXPECT_EQ(std::memcmp(*doc.notebook, before.data(), before.size()), 0);

    // The count has to be checked against the block's size, or the new record would be placed
    // after 40 records that are not there.
    doc.Book().sheetCount = 40;   // damaged: three records held
    EXPECT_EQ(AddSheet(window.window, doc.notebook, kContentData), -1);
    EXPECT_EQ(GetHandleSize(doc.notebook), Size(before.size()));
    // Puts the true count back, so that whatever uses the notebook after the test body does not
    // walk past its three records.
    doc.Book().sheetCount = 3;
}

TEST_F(NotebookSheetsTest, SheetLookupsFollowTheTableThenScan)
{
    int16_t text = AddSheet(window.window, doc.notebook, kContentText);   // id 4, index 3
    int16_t data = AddSheet(window.window, doc.notebook, kContentData);   // id 5, index 4
    // The table covers ids 0 to 591, so 600 has no slot.
    doc.Sheet(4).id = 600;   // beyond the table: found by scanning only
    int16_t index = -1;
    // GetSheetIndex goes by the table alone and on failure sets the index to 0, so callers must
    // look at the result and not at the index. SheetToIndex falls back to scanning the records.
    EXPECT_EQ(GetSheetIndex(doc.notebook, 600, &index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(SheetToIndex(doc.notebook, 600), 4);
    EXPECT_EQ(GetSheetIndex(doc.notebook, text, &index), 1);
    EXPECT_EQ(index, 3);
    // Slot 4 now points at record 0, whose id is 1. The table's answer counts only if the record
    // found carries the id asked for.
    doc.Book().sheetIndex[text] = 0;   // stale: the record there has another id
    EXPECT_EQ(GetSheetIndex(doc.notebook, text, &index), 0);
    EXPECT_EQ(SheetToIndex(doc.notebook, text), 3);
    // Rebuilds the table from the records: the stale slot for id 4 is corrected, and slot 5 is
    // emptied because its sheet is now numbered 600.
    SetIndexTable(doc.notebook);
    EXPECT_EQ(doc.Book().sheetIndex[text], 3);
    EXPECT_EQ(doc.Book().sheetIndex[data], 0xFF) << "no record carries id 5 now";

    EXPECT_EQ(SheetToData(doc.notebook, 1), doc.Sheet(0).content);
    EXPECT_EQ(SheetToData(doc.notebook, text), nullptr) << "not a data sheet";
    EXPECT_EQ(FirstSheet(doc.notebook), 1);
    EXPECT_EQ(GetOutlinerID(doc.notebook), 2);
    EXPECT_EQ(GetSorterID(doc.notebook), 3);
    // With its flags gone, sheet 3 also counts as a data sheet, which the cases below rely on.
    doc.Sheet(2).flags = 0;
    EXPECT_EQ(GetSorterID(doc.notebook), 0) << "no sorter: 0, not -1";

    // Data sheets in record order: 1, 3 (the sorter made a data sheet above), 600.
    struct Case { int16_t id; int16_t wrap; int16_t want; const char* why; };
    // The records now run 1 (data), 2 (outliner), 3 (data), 4 (text), 600 (data). Wrapping from
    // 600 goes back to 3, the nearest, and not to 1.
    const Case cases[] = {
        {1, 0, 3, "the next data sheet"},
        {600, 0, -1, "the last data sheet, no wrap"},
        {600, 1, 3, "wrapping: the nearest before it"},
        {text, 0, 600, "from a text sheet"},
        {2, 1, 3, "from the outliner"},
        {99, 1, -1, "no such sheet"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextDataOrTextSheet(doc.notebook, c.id, c.wrap), c.want) << c.why;

    unsigned char name[64];
    std::memcpy(name, doc.Sheet(4).name, sizeof name);
    EXPECT_EQ(FindDataSheetByName(doc.notebook, name), 600);
    // Byte 0 is the length, so this changes the case of the first letter: "Data" becomes "data"
    // and must no longer match.
    name[1] ^= 0x20;
    EXPECT_EQ(FindDataSheetByName(doc.notebook, name), -1) << "compared byte for byte";
    EXPECT_EQ(FindDataSheetByName(doc.notebook, doc.Sheet(3).name), -1) << "a text sheet";

    // NextSheet has no sheet argument and starts from the current sheet, so each check sets that
    // first.
    ASSERT_EQ(SetCurrentSheet(window.window, doc.notebook, 600), 1);
    EXPECT_EQ(NextSheet(), 1) << "after the last, the first";
    ASSERT_EQ(SetCurrentSheet(window.window, doc.notebook, 2), 1);
    EXPECT_EQ(NextSheet(), 3);

    // Tries a null handle and a block too short for a notebook header. Both must give each
    // lookup's own answer for none: null, -1, or 0 for the sorter and GetSheetIndex.
    for (Handle none : {Handle(), NewHandleClear(100)}) {
        EXPECT_EQ(SheetToPtr(none, 1), nullptr);
        EXPECT_EQ(CurrentSheet(none), nullptr);
        EXPECT_EQ(FirstSheet(none), -1);
        EXPECT_EQ(FindDataSheetByName(none, name), -1);
        EXPECT_EQ(GetSorterID(none), 0);
        EXPECT_EQ(GetSheetIndex(none, 1, &index), 0);
        DeleteHandle(none);
    }
}

TEST_F(NotebookSheetsTest, SavingTheCurrentSheetKeepsTheWindowsScrollOrigin)
{
    window.State().originV = 2560;
    window.State().originH = 512;
    SaveCurrentSheet(window.window);
    // The origin is stored in the sheet's record, so each sheet can keep its own scroll position.
    EXPECT_EQ(+doc.Sheet(0).scrollV, 2560);
    EXPECT_EQ(+doc.Sheet(0).scrollH, 512);
    SaveCurrentSheet(0);   // no window: nothing
}

TEST_F(NotebookSheetsTest, AnEmptyDataSheetIsReusedElseOneIsAdded)
{
    EXPECT_EQ(NewOrEmptySheet(window.window, 0, 0), 1);
    // A single number in one cell is enough for sheet 1 to stop counting as empty, so the next
    // call has to add sheet 4.
    CellValueRec value{};
    value.flags = kCellNumber;
    value.n.number = 4;
    ASSERT_EQ(CellSet(doc.Sheet(0).content, &value, 1, 1), noErr);
    EXPECT_EQ(NewOrEmptySheet(window.window, 0, 0), 4);
    EXPECT_EQ(NewOrEmptySheet(window.window, 0, 0), 4) << "the new sheet is empty";
}

// ---- Drawing records ------------------------------------------------------------------------------------

struct DrawingRecordsTest : NotebookSheetsTest {
    // A drawing window's state for the current document: its own element table and information record.
    WStateHandle NewDrawState(WindowFixture& w)
    {
        // Each drawing window gets an element table and an information record of its own, so the
        // test can tell whose handles a drawing record holds.
        w.State().classData = NewHandle(0);
        w.State().otherInfo = NewHandleClear(sizeof(OtherInfoRec));
        // InstallDrawWindow is passed only a window, so this index ties the window to the document
        // under test.
        w.State().docIndex = doc.docIndex;
        return w.state;
    }
    // Frees what NewDrawState made. Call it last, since the drawing records and the window's state
    // still name these handles.
    void Dispose(WindowFixture& w)
    {
        DisposeHandle(w.State().classData);
        DisposeHandle(w.State().otherInfo);
    }
};

TEST_F(DrawingRecordsTest, InstallingADrawingWindowRecordsItUnderANewId)
{
    WindowFixture pageWindow, backWindow;
    // The literal is split because B, a and c are hex digits and would be read as part of the \x0a
    // escape. 0x0a is the length, 10.
    QVIntlSetWTitle(backWindow.window, reinterpret_cast<const unsigned char*>("\x0a" "Background"));
    std::string longTitle(70, 'p');
    // The first of the 70 characters becomes the length byte, leaving a title of 69, which is
    // longer than a record's name can hold.
    longTitle[0] = 69;
    QVIntlSetWTitle(pageWindow.window, reinterpret_cast<const unsigned char*>(longTitle.c_str()));
    NewDrawState(pageWindow);
    NewDrawState(backWindow);
    backWindow.State().pageHeight = 792 * 256;

    // The background is installed before the page, so that the page has something to link to. An
    // id of -1 asks for a new one.
    ASSERT_EQ(InstallDrawWindow(backWindow.window, kCategoryBackground, -1), 1);
    // The page installed next takes its background link from this field, so it must be set between
    // the two calls.
    doc.Book().backgroundId = 1;
    ASSERT_EQ(InstallDrawWindow(pageWindow.window, kCategoryPage, -1), 1);
    EXPECT_EQ(doc.Book().lastDrawingId, 2);
    EXPECT_EQ(doc.Book().drawingCount, 2);

    DrawRec rec{};
    // The result is the record's position counted from 1, with 0 for none, and the record is
    // copied to rec. It is not the id, though both are 2 here.
    ASSERT_EQ(IDtoDrawHandle(doc.notebook, 2, &rec), 2);
    EXPECT_EQ(+rec.flags, 0);
    EXPECT_EQ(+rec.window, window.window) << "the document's window";
    EXPECT_EQ(rec.elements, pageWindow.State().classData);
    EXPECT_EQ(rec.drawInfo, pageWindow.State().otherInfo);
    EXPECT_EQ(rec.windowState, Handle(pageWindow.state));
    // The title's 69 characters are cut to 63, which with the length byte make 64 bytes.
    EXPECT_EQ(Name(rec.name), std::string(63, 'p')) << "cut to 63 bytes";
    EXPECT_EQ(pageWindow.State().drawingID, 2);
    OtherInfoHandle info(pageWindow.State().otherInfo);
    EXPECT_EQ((**info).backgroundId, 1) << "linked to the document's background";
    EXPECT_EQ((**info).backgroundState, Handle(backWindow.state));
    ASSERT_EQ(IDtoDrawHandle(doc.notebook, 1, &rec), 1);
    EXPECT_EQ(+rec.flags, kDrawRecBackground);
    EXPECT_EQ(Name(rec.name), "Background");

    // The argument is the kind of drawing wanted: 0 passes over the background, though its record
    // comes first, and finds the page.
    EXPECT_EQ(GetFirstDrawing(0), 2);
    EXPECT_EQ(GetFirstDrawing(kDrawRecBackground), 1);
    EXPECT_EQ(GetFirstDrawing(kDrawRecTemplate), -1);
    // Both records name the document's window, so the first of them answers. No record holds the
    // drawing's own window, hence -1 for it.
    EXPECT_EQ(WindowToWindowID(window.window), 1);
    EXPECT_EQ(WindowToWindowID(pageWindow.window), -1);
    EXPECT_EQ(WindowIDToWindow(doc.notebook, 2), Handle(pageWindow.state));
    int16_t index = -1;
    EXPECT_EQ(GetPageIndex(doc.notebook, 2, &index), 1);
    // This index counts from 0, while IDtoDrawHandle gives the same record as 2.
    EXPECT_EQ(index, 1);

    // Removing the background moves the page down; ids stay issued.
    EXPECT_EQ(RemoveDrawWindow(doc.notebook, 1), 1);
    EXPECT_EQ(RemoveDrawWindow(doc.notebook, 1), 0);
    EXPECT_EQ(doc.Book().drawingCount, 1);
    // The page keeps id 2 but is now the first record, so an id must be looked up again after a
    // removal.
    EXPECT_EQ(IDtoDrawHandle(doc.notebook, 2, nullptr), 1);
    EXPECT_EQ(IDtoDrawHandle(doc.notebook, 1, nullptr), 0);
    WindowFixture third;
    NewDrawState(third);
    ASSERT_EQ(InstallDrawWindow(third.window, kCategoryTemplate, -1), 1);
    // Only one drawing is left, yet the next id is 3: ids follow lastDrawingId and not the count.
    EXPECT_EQ(third.State().drawingID, 3);
    for (WindowFixture* w : {&pageWindow, &backWindow, &third})
        Dispose(*w);
}

TEST_F(DrawingRecordsTest, ADrawingWithoutWindowStateIsNotFirstNorAWindow)
{
    // A drawing can lack window state in two ways, the marker value or null. The marker is not
    // null, so a null check alone would take it for a handle.
    int16_t marker = doc.AddDrawing(0, nullptr, WStateHandle::FromId(kNoWindowMarker));
    int16_t none = doc.AddDrawing(0);
    EXPECT_EQ(WindowIDToWindow(doc.notebook, marker), nullptr);
    EXPECT_EQ(WindowIDToWindow(doc.notebook, none), nullptr);
    EXPECT_EQ(WindowIDToWindow(doc.notebook, 77), nullptr);
    EXPECT_EQ(GetFirstDrawing(0), -1);
    // Only -1 asks for a new record; another id must already belong to one.
    EXPECT_EQ(InstallDrawWindow(window.window, kCategoryPage, 77), 0) << "no record of that id";
}

TEST_F(DrawingRecordsTest, AFailedGrowthAddsNoDrawing)
{
    WindowFixture page;
    NewDrawState(page);
    // 16 bytes of room are too few for a drawing record.
    SetHeapLimit(HeapBytesInUse() + 16);
    EXPECT_EQ(InstallDrawWindow(page.window, kCategoryPage, -1), 0);
    SetHeapLimit(0);
    EXPECT_EQ(doc.Book().drawingCount, 0);
    // The failed call must not use up an id either.
    EXPECT_EQ(doc.Book().lastDrawingId, 0);
    Dispose(page);
}

// Damaged notebooks: random counts, ids and table bytes never lead a lookup past the records held.
TEST_F(NotebookSheetsTest, LookupsOverDamagedRecordsAnswerNone)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(8101);
    int16_t index = 0;
    for (int round = 0; round < 200; ++round) {
        Handle book = NewHandle(0);
        std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 0, int(sizeof(NoteBookRec) + 3 * sizeof(SheetRec)));
        ASSERT_EQ(PtrToXHand(bytes.data(), book, Size(bytes.size())), noErr);
        // A block too short for a header gives null here; the lookups below are still run on it.
        if (NoteBookRec* nb = NotebookHeader(book)) {
            nb->drawings = nullptr;   // no handle ids from random bytes: they may name live handles
            for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(book, i); ++i)
                sheet->content = sheet->extra = sheet->titles = nullptr;
        }
        // 591 and 592 are the last id inside the table and the first beyond it; the random id
        // reaches places the fixed ones miss.
        for (int16_t id : {int16_t(-1), int16_t(0), int16_t(1), int16_t(591), int16_t(592), int16_t(rng())}) {
            if (const SheetRec* sheet = SheetToPtr(book, id)) {
                // A random table byte may point at any record, so a sheet that is returned must
                // really carry the id.
                EXPECT_EQ(+sheet->id, id);
            }
            // What these calls answer depends on the random bytes, so the results are not checked;
            // the calls must only stay within the block.
            SheetToIndex(book, id);
            GetSheetIndex(book, id, &index);
            NextDataOrTextSheet(book, id, 1);
            // The drawing list was set to null above, or the block has no header, so no id can be
            // found.
            EXPECT_EQ(IDtoPDrawHandle(book, id, nullptr), 0);
            EXPECT_EQ(WindowIDToWindow(book, id), nullptr);
        }
        FirstSheet(book);
        GetOutlinerIndex(book);
        GetSorterID(book);
        CurrentSheet(book);
        // Comes last because it rewrites the random table that the lookups are meant to meet.
        SetIndexTable(book);
        DisposeHandle(book);
    }
}

TEST_F(NotebookSheetsTest, RecordsBeyondByteIndexesAreFoundByScanningNotByAWrappedEntry)
{
    // 300 sheets: records from index 255 on cannot be named by a byte beside 0xFF (none).
    int16_t last = 0;
    // Three sheets exist, so 297 more make 300. The assignment inside the macro keeps the newest
    // id for the check below.
    for (int i = 3; i < 300; ++i)
        ASSERT_GT(last = AddSheet(window.window, doc.notebook, kContentText), 0) << i;
    const int16_t far = NotebookSheetAt(doc.notebook, 260)->id;
    // Index 260 cut to a byte would be 4 and name another sheet's record, so the slot has to say
    // none.
    EXPECT_EQ(doc.Book().sheetIndex[far], 0xFF);
    EXPECT_EQ(SheetToIndex(doc.notebook, far), 260);
    EXPECT_EQ(+SheetToPtr(doc.notebook, last)->id, last);
    // 254 is the highest index that a table byte can give, because 255 is the mark for none.
    const int16_t near = NotebookSheetAt(doc.notebook, 254)->id;
    EXPECT_EQ(doc.Book().sheetIndex[near], 254);
}

TEST_F(NotebookSheetsTest, PrintObjectsOlderDocumentsLeftEmptyAreMadeAgain)
{
    NoteBookRec& nb = doc.Book();
    // The fields are overwritten below, so the objects they hold are released first or nothing
    // could reach them again.
    for (PMObject o : {PMObject(nb.dataPrintSettings), PMObject(nb.dataPageFormat), PMObject(nb.drawPrintSettings),
                       PMObject(nb.drawPageFormat)})
        PMRelease(o);
    nb.dataPrintSettings = PMPrintSettings::FromId(1);            // the markers of no object
    nb.dataPageFormat = PMPageFormat::FromId(0xBBBBBBBB);
    nb.drawPrintSettings = PMPrintSettings::FromId(7);            // names nothing; its format is missing
    nb.drawPageFormat = nullptr;
    Handle legacy = NewHandleClear(120);
    // This is a live handle, so the call has to dispose of it as well as clear the field. The
    // record in the next line names nothing and may only be cleared.
    nb.legacyPrint[1] = legacy;
    nb.dataPrintRecord = Handle::FromId(0x1234);   // not a handle: cleared, not disposed
    nb.pageSetup.pageHeight = 100 * 256;           // a page set-up of its own stays
    DisposeHandle(nb.printHeader);
    nb.printHeader = nullptr;
    InitDefaultPageStuff(window.window, doc.notebook);
    // Fetched again after the call, because nb refers into the notebook's block, which may have
    // moved while memory was allocated.
    const NoteBookRec& after = doc.Book();
    uint32_t copies = 0;
    double scale = 0;
    // The queries succeed only on real objects, so they show that all four were made again and not
    // merely set to some value.
    EXPECT_EQ(PMGetCopies(after.dataPrintSettings, &copies), noErr);
    EXPECT_EQ(PMGetScale(after.dataPageFormat, &scale), noErr);
    EXPECT_EQ(PMGetCopies(after.drawPrintSettings, &copies), noErr);
    EXPECT_EQ(PMGetScale(after.drawPageFormat, &scale), noErr);
    EXPECT_FALSE(IsValidHdl(legacy));
    EXPECT_EQ(after.legacyPrint[1], nullptr);
    EXPECT_EQ(after.dataPrintRecord, nullptr);
    EXPECT_EQ(+after.pageSetup.pageHeight, 100 * 256);
    EXPECT_EQ(GetHandleSize(after.printHeader), kPrintHeaderSize);
}

TEST(NewNoteBook, ANotebookThatCannotBeMadeLeavesNothingBehind)
{
    WindowFixture window;
    // A first document, made and closed, loads the names it reads from the application's resources: they
    // stay loaded, and are no handle a failed notebook left.
    { NotebookFixture first{window}; }
    // Counted after the first document is closed, so the names that stay loaded are part of the
    // starting number.
    const int32_t handles = LiveHandleCount();
    int failures = 0;
    // Raising the room by 1,000 bytes a round lets the making of a notebook fail at a later step
    // each time, so the clean-up is tried from several half-made states.
    for (int64_t room = 0; room < 40000; room += 1000) {
        // The limit is set from the bytes in use now, so each round gets exactly this much room.
        SetHeapLimit(HeapBytesInUse() + room);
        const int16_t made = NewNoteBook(window.window);
        SetHeapLimit(0);
        if (made)
            break;
        ++failures;
        // The window must not keep the handle of a notebook that was given up.
        EXPECT_EQ(window.State().classData, nullptr) << room;
        EXPECT_EQ(LiveHandleCount(), handles) << room << " bytes: a handle was left";
    }
    // At least four rounds, with 0 to 3,000 bytes of room, have to fail; with fewer, the later
    // steps would go untested.
    EXPECT_GT(failures, 3) << "the header alone, and the header with some of its lists and sheets";
    Handle notebook = window.State().classData;
    ASSERT_NE(notebook, nullptr) << "made once there is room";
    EXPECT_EQ(+NotebookHeader(notebook)->sheetCount, 3);
    // There is no notebook fixture here, so the test frees the parts itself. Those held by the
    // sheets and the header go before the notebook, which has their only handles.
    for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
        DeleteHandle(sheet->content);
        DeleteHandle(sheet->extra);
    }
    const NoteBookRec& nb = *NotebookHeader(notebook);
    for (Handle h : {nb.gatherList, nb.chartList, nb.calcList, nb.links, nb.importLinks, nb.drawings, nb.printHeader})
        DeleteHandle(h);
    DisposeHandle(notebook);
}

}  // namespace
