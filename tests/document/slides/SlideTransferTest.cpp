// SlideTransferTest.cpp - selected slides copied into a second document: each a new page at the end of its
// outline with its outline lines, objects and layout, an equal layout made once and reused; a slide that
// cannot be placed leaves no page behind.
#include "document/slides/SlideTransfer.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "core/SparseList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/ViewCommands.h"
#include "tests/support/GestureScript.h"
#include "tests/support/NewLibrary.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/OutlineFixture.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/ShapeElements.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// A flag of 0 counts ordinary pages, the drawings that are neither templates nor backgrounds; a
// non-zero flag counts the drawings that carry it. The walk ends at the first index for which
// NotebookDrawingAt gives null.
int16_t CountDrawings(Handle notebook, uint16_t flag)
{
    int16_t n = 0;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if (flag == 0 ? !(d->flags & (kDrawRecTemplate | kDrawRecBackground)) : (d->flags & flag) != 0)
            ++n;
    return n;
}

// The reference points straight into the block behind drawInfo, so callers use it within one
// statement and look it up again for the next, rather than keep it while sheets are added.
OtherInfoRec& Info(Handle notebook, int16_t id)
{
    DrawRec* rec = nullptr;
    EXPECT_TRUE(IDtoPDrawHandle(notebook, id, &rec));
    return *reinterpret_cast<OtherInfoRec*>(*rec->drawInfo);
}

// The handle may be empty for a drawing, which is why the first test checks it before counting a
// page's elements.
ElementTableHandle TableOf(Handle notebook, int16_t id)
{
    DrawRec* rec = nullptr;
    EXPECT_TRUE(IDtoPDrawHandle(notebook, id, &rec));
    return ElementTableHandle(rec->elements);
}

// The globals gOut and gSorterList describe one document at a time. Helpers that visit the other
// document therefore switch back to doc and fetch gSorterList again before they return, and a test
// that switches by itself has to do the same before it touches doc's slides.
class SlideTransfer : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    // Stays 0 until SetUp has made the second window, so TearDown can tell whether there is one to
    // close.
    DocWindow other = 0;
    Handle otherBook;
    int16_t layout = 0;
    // Page ids in slide order: pages[0] is Alpha, pages[1] is Beta.
    std::vector<int16_t> pages;

    // Two slides on one layout holding a box, the first with a box of its own and a note under its page
    // item; a second document with one page of its own.
    void SetUp() override
    {
        Handle book = doc.Notebook();
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        layout = NotebookHeader(book)->lastDrawingId;
        SheetRef front{};
        GetFrontSheet(doc.window, &front);
        // MakeShape draws on the sheet the window shows, so the layout has to be in front here or
        // its box would land on another sheet.
        ASSERT_EQ(front.id, layout) << "the new layout is shown";
        ASSERT_GE(test_support::MakeShape(doc.window, RectClass, 10, 10, 60, 200), 0);
        for (const char* name : {"Alpha", "Beta"}) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            const int16_t page = NotebookHeader(book)->lastDrawingId;
            // A length-prefixed string: for "Alpha" byte 0 holds 5 and the letters take bytes 1 to
            // 5.
            unsigned char title[64] = {uint8_t(std::strlen(name))};
            std::memcpy(title + 1, name, title[0]);
            ASSERT_TRUE(SetOutlinerPTitle(doc.window, page, title));
            DrawRec* rec = nullptr;
            // The layout's record is looked up on each pass, after ChooseNewSheet has added a
            // drawing, instead of keeping a pointer from before the notebook grew.
            ASSERT_TRUE(IDtoPDrawHandle(book, layout, &rec));
            const Handle layoutState = rec->windowState;
            // Both the state handle and the id name the layout, and both slides get the same pair.
            // The later check that two copied slides bring just one layout rests on this.
            Info(book, page).masterState = layoutState;
            Info(book, page).masterId = layout;
            pages.push_back(page);
        }
        // Beta was made last and is in front, so Alpha is shown first; otherwise the page's own
        // box would go to Beta.
        ASSERT_EQ(DisplaySheet(doc.window, pages[0], -1), 1);
        ASSERT_GE(test_support::MakeShape(doc.window, RectClass, 100, 100, 150, 300), 0);
        // A note line in the first slide's family.
        NewOutlineItemRec request{};
        const SheetRec* outliner = NotebookSheetAt(book, GetOutlinerIndex(book));
        // The new line lands at index 1, right after Alpha's page item at 0, and pushes Beta's
        // page item to 2. The tests read Beta's text at index 2 for that reason.
        SetNewItem(&request, outliner, 1, 0, 1);
        const std::string note = "Say hello";
        request.text = note.data();
        request.textLength = int32_t(note.size());
        ASSERT_EQ(InsertNewOutlineItem(doc.window, &request), 1);
        // The line goes in as an ordinary item and is then turned into a note. The mask clears
        // only the kind bits, so its other flags survive, and the starts and leaf flags are worked
        // out again once the kind has changed.
        OutlineItemPtr(gOut, 1)->icon = 5;
        OutlineItemPtr(gOut, 1)->flags = (OutlineItemPtr(gOut, 1)->flags & ~kOutlineItemKinds) | kOutlineItemNote;
        FixupOutlineStarts(gOut);
        InitOutlineLeafFlags(gOut);
        // The first sheet is put in front so that no test begins with a slide showing; the library
        // test relies on this when it checks that Alpha is not in front after the copy.
        DisplaySheet(doc.window, FirstSheet(book), 1);
        gSorterList = GetSorterHandle();
        ASSERT_EQ(UpdateSorterList(), 1);
        ASSERT_EQ(SorterSlideCount(gSorterList), 2);

        WindowCreationRec rec{};
        rec.kind = kWindowKindData;
        rec.title[0] = 5;
        std::memcpy(rec.title + 1, "Other", 5);
        ASSERT_EQ(DataWindClass(kMsgNew, kDocumentVersion, &rec), 1);
        other = rec.window;
        otherBook = GetNoteBookForQVWindow(other);
        // ChooseNewSheet works on the current document, which is now the new one. This page gives
        // its outline the single row that the copied rows must follow.
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
        gSorterList = GetSorterHandle();
    }
    void TearDown() override
    {
        // SetUp may have stopped before the window existed, so both the variable and its window
        // state are checked. The window closes before doc is made current again, because the doc
        // fixture is destroyed after TearDown and should find its own document in place.
        if (other && GetWindowState(other))
            DataWindClass(kMsgClose, other, nullptr);
        SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
    }
    // doc's slide view at the left of the screen and the other document at its right, side by side.
    void SideBySide()
    {
        // Across the screen doc takes 20 to 720 and the other window 800 to 1400. The gap between
        // them is where a drop at 760 hits neither.
        MoveWindow(doc.window, 20, 60, false);
        SizeWindow(doc.window, 700, 500, true);
        MoveWindow(other, 800, 60, false);
        SizeWindow(other, 600, 500, true);
        ShowWindow(other);
        SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
        // The view command comes only after doc is current and selected, so that doc is the one
        // that changes to its slide view. The update and the pump then let the view settle before
        // DragSlideTo reads the slides' frames.
        SelectWindow(doc.window);
        ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
        ASSERT_EQ((**GetWindowState(doc.window)).classProc, ProcedureID(SlideClass));
        SetSorterGlobals(doc.window);
        UpdateWindow(doc.window, 0);
        DataDocumentFixture::Pump();
    }
    // A press on slide's thumbnail, the mouse dragged in steps to target (a global point) and released there;
    // script queues the modal scripts the drop answers.
    void DragSlideTo(int16_t slide, Point target, void (*script)() = nullptr)
    {
        LargeRectRec cell{};
        std::memcpy(&cell, SorterSlideAt(gSorterList, slide)->frame, sizeof cell);
        Rect r{};
        LargeRectToRect(doc.window, &cell, &r);
        // The press is at the centre of the thumbnail, well away from its edges.
        const Point from = {int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
        Point to = target;
        // The gesture is posted in doc's local coordinates even when it ends in another window.
        // With the windows side by side, a point 250 into the other one is 800 + 250 - 20 = 1030
        // across in doc, beyond doc's own width.
        WindowGlobalToLocal(doc.window, &to);
        std::vector<Point> path;
        // Thirteen points, with k = 0 exactly the start and k = 12 exactly the target. Multiplying
        // before dividing keeps the steps even: from 100 to 700 they go 100, 150, 200 and so on.
        for (int k = 0; k <= 12; ++k)
            path.push_back(Point{int16_t(from.v + (to.v - from.v) * k / 12), int16_t(from.h + (to.h - from.h) * k / 12)});
        // The mouse rests on the target for four more points before the release.
        for (int k = 0; k < 4; ++k)
            path.push_back(to);
        test_support::PostLocalGesture(doc.window, path, 3);
        // The script is queued before the pump, which runs the drag, so that the answer is already
        // waiting when the drop opens its dialog.
        if (script)
            script();
        DataDocumentFixture::Pump();
        // The drop may leave the other document current, so doc and its sorter list are restored
        // for the checks that follow.
        SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
        gSorterList = GetSorterHandle();
    }
    static Point Inside(DocWindow window, int16_t v, int16_t h)
    {
        Point p = {v, h};
        WindowLocalToGlobal(window, &p);
        return p;
    }
    void SelectBoth()
    {
        // Sets bit 0x4, the same bit the test of an empty selection clears, and leaves the slides'
        // other flags alone.
        for (int16_t i = 0; i < 2; ++i)
            SorterSlideAt(gSorterList, i)->flags |= 0x4;
    }
    // The other document's outline as rows (level, kind, text), made current meanwhile.
    std::vector<test_support::OutlineRow> OtherOutline()
    {
        // gOut and OutlineItemText read the current document. The texts are copied into the rows,
        // which stay valid after the switch back.
        SwitchToDoc(GetDocumentIndexForQVDocWindow(other));
        std::vector<test_support::OutlineRow> rows;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
            const OutlineItemRec* item = OutlineItemPtr(gOut, i);
            rows.push_back({item->level, item->flags & kOutlineItemKinds, test_support::OutlineItemText(i)});
        }
        SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
        gSorterList = GetSorterHandle();
        return rows;
    }
};

TEST_F(SlideTransfer, SelectedSlidesBecomePagesAtTheEndOfTheOtherDocumentSharingOneNewLayout)
{
    SelectBoth();
    const std::string alphaText = test_support::OutlineItemText(0), betaText = test_support::OutlineItemText(2);
    const int16_t layoutsBefore = CountDrawings(otherBook, kDrawRecTemplate);
    const int16_t pagesBefore = CountDrawings(otherBook, 0);
    EXPECT_EQ(CopyDocToDoc(doc.window, other), 0);

    const std::vector<test_support::OutlineRow> rows = OtherOutline();
    // The document's own page, then Alpha, its note and Beta.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (test_support::OutlineRow{0, kOutlineItemPage, alphaText}));
    EXPECT_EQ(rows[2], (test_support::OutlineRow{1, kOutlineItemNote, "Say hello"}));
    EXPECT_EQ(rows[3], (test_support::OutlineRow{0, kOutlineItemPage, betaText}));
    EXPECT_EQ(CountDrawings(otherBook, 0), pagesBefore + 2);
    EXPECT_EQ(CountDrawings(otherBook, kDrawRecTemplate), layoutsBefore + 1) << "one layout for both slides";

    SwitchToDoc(GetDocumentIndexForQVDocWindow(other));
    const int16_t alpha = OutlineItemPtr(gOut, 1)->pageId, beta = OutlineItemPtr(gOut, 3)->pageId;
    const int16_t newLayout = Info(otherBook, alpha).masterId;
    EXPECT_GT(newLayout, 0);
    EXPECT_EQ(Info(otherBook, beta).masterId, newLayout);
    EXPECT_EQ(Info(otherBook, alpha).backgroundId, NotebookHeader(otherBook)->backgroundId)
        << "the source's default background becomes the target's";
    // A page without a table counts as -1, so it fails the check instead of reaching CountTable.
    // One element means the layout's box was not copied onto the page as well.
    EXPECT_EQ(TableOf(otherBook, alpha) ? CountTable(TableOf(otherBook, alpha), 0) : -1, 1) << "the page's own box";
    EXPECT_EQ(CountTable(TableOf(otherBook, newLayout), 0), 1) << "the layout's box";
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
    gSorterList = GetSorterHandle();

    // Copied again: the layout the document has now is found equal and reused.
    SelectBoth();
    CopyDocToDoc(doc.window, other);
    EXPECT_EQ(CountDrawings(otherBook, kDrawRecTemplate), layoutsBefore + 1);
    // Only layouts are matched against what is there; the same slides copied twice make four
    // pages.
    EXPECT_EQ(CountDrawings(otherBook, 0), pagesBefore + 4);
}

TEST_F(SlideTransfer, NothingSelectedCopiesNothingAndASlideWithoutLinesLeavesNoPage)
{
    // Cleared outright, so the test does not depend on which slides the rebuilt list had selected.
    for (int16_t i = 0; i < 2; ++i)
        SorterSlideAt(gSorterList, i)->flags &= uint16_t(~0x4);
    const size_t before = OtherOutline().size();
    const int16_t pagesBefore = CountDrawings(otherBook, 0);
    CopyDocToDoc(doc.window, other);
    EXPECT_EQ(OtherOutline().size(), before);

    SwitchToDoc(GetDocumentIndexForQVDocWindow(other));
    // Starting at -1 shows that the call itself writes 0 for a list without lines.
    int16_t made = -1;
    EXPECT_EQ(PutSlideInDoc(other, NewListHandle(kListKindBS), &made), 0);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(CountDrawings(otherBook, 0), pagesBefore) << "no empty page is left";
    SheetRef sheet{0, kSheetDrawing};
    // The answer is 1 even though nothing was placed, so the sheet's id staying 0 is what tells
    // the two outcomes apart.
    EXPECT_EQ(CopyLibToDoc(other, nullptr, nullptr, nullptr, nullptr, &sheet), 1) << "nothing to place";
    EXPECT_EQ(sheet.id, 0);
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
}

TEST_F(SlideTransfer, SeveralSlidesDroppedOnALibraryStoreTheFirstUnderTheNameGiven)
{
    test_support::ScratchFolder dir{"slide-library"};
    const DocWindow library = test_support::MakeAndOpenLibrary(dir.Path(), "Slides.lb7");
    ASSERT_TRUE(library);
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
    gSorterList = GetSorterHandle();
    SelectBoth();

    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(CopyDocToLib(doc.window, library), 0) << "the name dialog cancelled";
    // Command with key 0x00, the A key in Mac key codes, selects the field's text, so the typed
    // name replaces anything already there.
    HeadlessScriptModal(HeadlessModal().Key(0x00, cmdKey).Type("Opening").Return());
    EXPECT_EQ(CopySlide(doc.window, library), 1);
    const LibHeaderRec* header = LibHeader(WindowLibrary(library));
    ASSERT_TRUE(header);
    // One item also proves that the cancelled attempt before it stored nothing.
    ASSERT_EQ(header->count, 1) << "only the first selected slide";
    const LibItemDescRec item = GetLibraryItem(library, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.name + 1), item.name[0]), "Opening");
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SheetRef front{};
    GetFrontSheet(doc.window, &front);
    EXPECT_NE(front.id, pages[0]) << "the window shows what it showed";
    CloseALibrary(library);
}

TEST_F(SlideTransfer, ASlideDraggedFromTheSlideViewOntoAnotherDocumentBecomesItsLastPage)
{
    SideBySide();
    const std::string betaText = test_support::OutlineItemText(2);
    const size_t rowsBefore = OtherOutline().size();
    const int16_t pagesBefore = CountDrawings(otherBook, 0);
    DragSlideTo(1, Inside(other, 200, 250));

    const std::vector<test_support::OutlineRow> rows = OtherOutline();
    // Beta has no note, so its page item is the only row added.
    ASSERT_EQ(rows.size(), rowsBefore + 1);
    EXPECT_EQ(rows.back(), (test_support::OutlineRow{0, kOutlineItemPage, betaText}));
    EXPECT_EQ(CountDrawings(otherBook, 0), pagesBefore + 1);
    EXPECT_EQ(SorterSlideCount(gSorterList), 2) << "the source keeps its slides";
    EXPECT_EQ(SorterSlideAt(gSorterList, 1)->sheetId, pages[1]) << "and their order";

    // Dropped beside both windows: nothing is copied.
    DragSlideTo(0, Point{int16_t(Inside(doc.window, 0, 0).v + 560), 760});
    EXPECT_EQ(OtherOutline().size(), rowsBefore + 1);
}

TEST_F(SlideTransfer, ASlideDraggedFromTheSlideViewOntoALibraryIsStoredThere)
{
    test_support::ScratchFolder dir{"slide-drag-library"};
    const DocWindow library = test_support::MakeAndOpenLibrary(dir.Path(), "Dragged.lb7");
    ASSERT_TRUE(library);
    HideWindow(other);
    MoveWindow(library, 800, 60, false);
    SizeWindow(library, 500, 400, true);
    SideBySide();
    // SideBySide shows the other document at the same corner as the library, so it is hidden
    // again; otherwise it could take the drop.
    HideWindow(other);
    ShowWindow(library);
    DataDocumentFixture::Pump();

    DragSlideTo(0, Inside(library, 120, 150),
                [] { HeadlessScriptModal(HeadlessModal().Key(0x00, cmdKey).Type("Dragged").Return()); });
    const LibHeaderRec* header = LibHeader(WindowLibrary(library));
    ASSERT_TRUE(header);
    ASSERT_EQ(header->count, 1);
    const LibItemDescRec item = GetLibraryItem(library, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.name + 1), item.name[0]), "Dragged");
    // No script left over means the drop did open the name dialog and used the answer.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    HeadlessResetModalScripts();
    CloseALibrary(library);
}

TEST_F(SlideTransfer, ASlideListKeepsItsRelativeLevelsAndTheKindsOfNotesAndTextObjects)
{
    SwitchToDoc(GetDocumentIndexForQVDocWindow(other));
    struct Line {
        int8_t level, icon;
        std::string text;
    };
    // A family that starts at level 1: the levels arrive relative to the first line's.
    const Line lines[] = {{1, 9, "Head"}, {2, 1, "Point"}, {3, 2, "Detail"}, {2, 5, "Note"}, {2, 7, "Object"}};
    Handle list = NewListHandle(kListKindBS);
    int16_t key = 1;
    for (const Line& l : lines) {
        // An entry is a level byte, an icon byte, the text and a closing zero, which the size
        // includes: "Point" gives 2 + 5 + 1 = 8 bytes. The keys run from 1 in line order.
        std::string entry;
        entry += char(l.level);
        entry += char(l.icon);
        entry += l.text;
        entry += '\0';
        ASSERT_EQ(SetListItem(list, 0, key++, entry.data(), int32_t(entry.size())), noErr);
    }
    const int16_t before = OutlineItemCount(gOut);
    int16_t page = 0;
    ASSERT_EQ(PutSlideInDoc(other, list, &page), 1);
    ASSERT_GT(page, 0);
    ASSERT_EQ(OutlineItemCount(gOut), before + 5);
    // Each level drops by the first line's 1, so Detail goes from 3 to 2. Icons 1 and 2 arrive as
    // bullets, 5 as a note and 7 as a text object, while the first line becomes the page item
    // whatever its icon. Object comes before Note although it was listed after it.
    const std::vector<test_support::OutlineRow> want = {
        {0, kOutlineItemPage, "Head"},   {1, kOutlineItemBullet, "Point"},     {2, kOutlineItemBullet, "Detail"},
        {1, kOutlineItemTextObject, "Object"}, {1, kOutlineItemNote, "Note"},   // the notes end the family
    };
    for (int16_t i = 0; i < 5; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, int16_t(before + i));
        EXPECT_EQ((test_support::OutlineRow{item->level, item->flags & kOutlineItemKinds,
                                            test_support::OutlineItemText(int16_t(before + i))}),
                  want[size_t(i)]);
    }
    EXPECT_EQ(OutlineItemPtr(gOut, before)->pageId, page) << "the first line names the new page";
    SheetRef front{};
    GetFrontSheet(other, &front);
    EXPECT_EQ(front.id, page);
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
}

}  // namespace
