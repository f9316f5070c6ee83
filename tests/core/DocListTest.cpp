// DocListTest.cpp - registration order, closing, switching with the stack, stale window indexes.
#include "core/DocList.h"

#include "framework/Utilities.h"
#include "tests/support/NotebookFixture.h"

#include <gtest/gtest.h>

#include <memory>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// Up to four documents, each a notebook shown in its own window; the first makes the registry.
struct DocRegistry : ::testing::Test {
    // The windows are declared before the documents, so they are destroyed after them and outlive
    // the notebooks shown in them.
    WindowFixture windows[4];
    std::unique_ptr<NotebookFixture> docs[4];

    // Add(0) has to come first, because only slot 0 asks for a fresh registry and the others join
    // it. The result is the index the registry gave, which need not equal i.
    int16_t Add(int i)
    {
        docs[i] = std::make_unique<NotebookFixture>(windows[i], i == 0 ? NotebookFixture::kFreshRegistry
                                                                       : NotebookFixture::kJoinRegistry);
        return docs[i]->docIndex;
    }
    Handle Notebook(int i) const { return docs[i]->notebook; }
    Handle Outline(int i) const { return docs[i]->Sheet(1).extra; }   // the outliner is sheet 2
    Handle Sorter(int i) const { return docs[i]->Sheet(2).extra; }
};

TEST(DocRegistryStart, AfterStartUpNothingIsCurrent)
{
    // The globals outlive a single test, so the notebook is cleared before start-up is checked.
    global_NoteBook = 0;
    InitDocHandles();
    EXPECT_FALSE(GetCurrentNoteBook());
    EXPECT_EQ(NextDocIndex(-1), -1);
    // With no current document there is nothing to save, so the stack stays empty.
    PushDoc();
    EXPECT_EQ(DocStackTop, 0);
    // Six bytes are the header alone, without any document record.
    EXPECT_EQ(GetHandleSize(GlobalDocList), 6);
    EXPECT_EQ((*GlobalDocList)->current, -1);
    DeleteHandle(GlobalDocList);
    DeleteHandle(DocStack);
}

TEST_F(DocRegistry, IndexesAreNeverReused)
{
    EXPECT_EQ(Add(0), 0);
    EXPECT_EQ(Add(1), 1);
    EXPECT_EQ(Add(2), 2);
    // The 6-byte header and three records of 10 bytes each.
    EXPECT_EQ(GetHandleSize(GlobalDocList), 36);
    SwitchToDoc(1);
    TossDocument(1);
    // Closing the current document leaves a marker in the global and -1 as current; no other
    // document is chosen in its place.
    EXPECT_EQ(global_NoteBook, kTossedDocWindow);
    EXPECT_EQ((*GlobalDocList)->current, -1);
    // The search for the next document steps over the closed index 1.
    EXPECT_EQ(NextDocIndex(0), 2);
    EXPECT_FALSE(IsValidDocument(windows[1].window));
    EXPECT_TRUE(IsValidDocument(windows[2].window));
    EXPECT_FALSE(IsValidDocument(0));
    // Index 1 is free but is not given out again, so an index kept from before the closing cannot
    // come to mean another document.
    EXPECT_EQ(Add(3), 3);

    SwitchToDoc(0);
    SwitchToDoc(1);   // closed: nothing changes
    EXPECT_EQ((*GlobalDocList)->current, 0);
    EXPECT_EQ(GetCurrentNoteBook(), Notebook(0));
    // Indexes outside the list are ignored just as closed ones are, and document 0 stays current.
    SwitchToDoc(9);
    SwitchToDoc(-1);
    EXPECT_EQ(GetCurrentDocumentWindow(), windows[0].window);
}

TEST_F(DocRegistry, PushSwitchPopRestoresTheDocumentAndItsGlobals)
{
    Add(0);
    Add(1);
    Add(2);
    SwitchToDoc(1);
    EXPECT_EQ(gOut, Outline(1));
    EXPECT_EQ(gSorterList, Sorter(1));
    // Only the document is pushed here; popping switches back to it, and that has to set the
    // outline and sorter globals again.
    PushDoc();
    SwitchToDoc(2);
    EXPECT_EQ(gOut, Outline(2));
    EXPECT_EQ(gSorterList, Sorter(2));
    PopDoc();
    EXPECT_EQ((*GlobalDocList)->current, 1);
    EXPECT_EQ(gOut, Outline(1));
    EXPECT_EQ(gSorterList, Sorter(1));
    EXPECT_EQ(DocStackTop, 0);
    // The stack block shrinks with each pop, down to zero bytes.
    EXPECT_EQ(GetHandleSize(DocStack), 0);
    PopDoc();   // empty stack: nothing
    EXPECT_EQ((*GlobalDocList)->current, 1);
}

TEST_F(DocRegistry, ADocumentWithoutOutlinerHasNoOutlineAndFindsItsUnrecordedSorterAgain)
{
    Add(0);
    Add(1);
    docs[1]->Sheet(1).flags = 0;   // the outliner becomes a data sheet
    docs[1]->Book().outlinerId = 0;
    docs[1]->Book().sorterId = 0;  // the sorter sheet not recorded
    SwitchToDoc(1);
    // The global has to be cleared, or it would still point into the outline of another document.
    EXPECT_EQ(gOut, nullptr);
    EXPECT_EQ(gSorterList, Sorter(1));
    // The sorter found by searching is written back to the notebook, so its ID is on record from
    // then on.
    EXPECT_EQ(docs[1]->Book().sorterId, docs[1]->Sheet(2).id);
    SwitchToDoc(0);
    EXPECT_EQ(gOut, Outline(0));
}

TEST_F(DocRegistry, AWindowLeadsToItsDocumentByTheIndexInItsStateElseBySearching)
{
    Add(0);
    Add(1);
    EXPECT_EQ(GetDocumentIndexForQVDocWindow(windows[1].window), 1);
    // Only indexes 0 and 1 exist, so 7 is refused and the search by window finds the right
    // notebook.
    windows[1].State().docIndex = 7;   // stale: beyond the count
    EXPECT_EQ(GetNoteBookForQVWindow(windows[1].window), Notebook(1));
    // Index 0 is in range and is not compared with the window, so whoever changes the registry
    // must keep docIndex right.
    windows[1].State().docIndex = 0;   // stale: another document's
    EXPECT_EQ(GetNoteBookForQVWindow(windows[1].window), Notebook(0)) << "the index is believed";
    windows[1].State().docIndex = -1;
    EXPECT_EQ(GetNoteBookForQVWindow(windows[1].window), Notebook(1));

    SetWRefCon(windows[1].window, 0);   // no state record
    // The index lookup depends on the state record and gives up without it, while the notebook
    // lookup still searches by window.
    EXPECT_EQ(GetDocumentIndexForQVDocWindow(windows[1].window), -1);
    EXPECT_EQ(GetNoteBookForQVWindow(windows[1].window), Notebook(1));
    SetWRefCon(windows[1].window, windows[1].state.Id());

    EXPECT_EQ(GetDocumentIndexForQVDocWindow(0), -1);
    EXPECT_FALSE(GetNoteBookForQVWindow(999));
}

TEST_F(DocRegistry, FailedGrowthLeavesTheRegistry)
{
    Add(0);
    // With the limit at the bytes now in use, whatever needs a larger block fails, both the list
    // and the stack.
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(AddNewDoc(windows[3].window, Notebook(0)), -1);
    SwitchToDoc(0);
    PushDoc();
    // A limit of 0 lifts the restriction again; it comes before the checks so that later tests can
    // allocate.
    SetHeapLimit(0);
    EXPECT_EQ((*GlobalDocList)->count, 1);
    EXPECT_EQ(DocStackTop, 0);
}

}  // namespace
