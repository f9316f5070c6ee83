// DocListTest.cpp - registration order, closing, switching with the stack, stale window indexes.
#include "core/DocList.h"

#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<DocWindow, int16_t> gWindowIndex;   // the document index each test window's state record keeps
std::map<uint32_t, Handle> gOutlineOf;       // notebook id -> its outline data

struct DocRegistry : ::testing::Test {
    Handle notebooks[4] = {};
    Handle outlines[4] = {};
    void SetUp() override
    {
        gWindowIndex.clear();
        gOutlineOf.clear();
        SetDocRegistryHooks({
            .WindowDocumentIndex = [](DocWindow w) -> int16_t {
                auto it = gWindowIndex.find(w);
                return it == gWindowIndex.end() ? int16_t(-1) : it->second;
            },
            .OutlineData = [](Handle nb) { return gOutlineOf[nb.Id()]; },
            .SorterHandle = [] { return GetCurrentNoteBook(); },   // stands for "the current notebook's sorter"
        });
        global_NoteBook = 0;
        gOut = gSorterList = nullptr;
        InitDocHandles();
        for (int i = 0; i < 4; ++i) {
            notebooks[i] = NewZeroHandle(8);
            outlines[i] = NewZeroHandle(2);
            gOutlineOf[notebooks[i].Id()] = outlines[i];
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 4; ++i) {
            DeleteHandle(notebooks[i]);
            DeleteHandle(outlines[i]);
        }
        DeleteHandle(GlobalDocList);
        DeleteHandle(DocStack);
        SetDocRegistryHooks({});
    }
    int16_t Add(int i)
    {
        DocWindow w = 100 + 2 * DocWindow(i);
        int16_t index = AddNewDoc(w, notebooks[i]);
        gWindowIndex[w] = index;
        return index;
    }
};

TEST_F(DocRegistry, AfterStartUpNothingIsCurrent)
{
    EXPECT_FALSE(GetCurrentNoteBook());
    EXPECT_EQ(NextDocIndex(-1), -1);
    PushDoc();
    EXPECT_EQ(DocStackTop, 0);
    EXPECT_EQ(GetHandleSize(GlobalDocList), 6);
    EXPECT_EQ((*GlobalDocList)->current, -1);
}

TEST_F(DocRegistry, IndexesAreNeverReused)
{
    EXPECT_EQ(Add(0), 0);
    EXPECT_EQ(Add(1), 1);
    EXPECT_EQ(Add(2), 2);
    EXPECT_EQ(GetHandleSize(GlobalDocList), 36);
    SwitchToDoc(1);
    TossDocument(1);
    EXPECT_EQ(global_NoteBook, kTossedDocWindow);
    EXPECT_EQ((*GlobalDocList)->current, -1);
    EXPECT_EQ(NextDocIndex(0), 2);
    EXPECT_FALSE(IsValidDocument(102));
    EXPECT_TRUE(IsValidDocument(104));
    EXPECT_FALSE(IsValidDocument(0));
    EXPECT_EQ(Add(3), 3);

    SwitchToDoc(0);
    SwitchToDoc(1);   // closed: nothing changes
    EXPECT_EQ((*GlobalDocList)->current, 0);
    EXPECT_EQ(GetCurrentNoteBook(), notebooks[0]);
    SwitchToDoc(9);
    SwitchToDoc(-1);
    EXPECT_EQ(GetCurrentDocumentWindow(), DocWindow(100));
}

TEST_F(DocRegistry, PushSwitchPopRestoresTheDocumentAndItsGlobals)
{
    Add(0);
    Add(1);
    Add(2);
    SwitchToDoc(1);
    EXPECT_EQ(gOut, outlines[1]);
    EXPECT_EQ(gSorterList, notebooks[1]);
    PushDoc();
    SwitchToDoc(2);
    EXPECT_EQ(gOut, outlines[2]);
    PopDoc();
    EXPECT_EQ((*GlobalDocList)->current, 1);
    EXPECT_EQ(gOut, outlines[1]);
    EXPECT_EQ(gSorterList, notebooks[1]);
    EXPECT_EQ(DocStackTop, 0);
    EXPECT_EQ(GetHandleSize(DocStack), 0);
    PopDoc();   // empty stack: nothing
    EXPECT_EQ((*GlobalDocList)->current, 1);
}

TEST_F(DocRegistry, StaleWindowIndexFallsBackToSearching)
{
    Add(0);
    Add(1);
    gWindowIndex[102] = 7;   // stale: beyond the count
    EXPECT_EQ(GetNoteBookForQVWindow(102), notebooks[1]);
    gWindowIndex[102] = -1;  // no state record
    EXPECT_EQ(GetNoteBookForQVWindow(102), notebooks[1]);
    EXPECT_EQ(GetDocumentIndexForQVDocWindow(0), -1);
    EXPECT_FALSE(GetNoteBookForQVWindow(999));
}

TEST_F(DocRegistry, FailedGrowthLeavesTheRegistry)
{
    Add(0);
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(AddNewDoc(300, notebooks[3]), -1);
    SwitchToDoc(0);
    PushDoc();
    SetHeapLimit(0);
    EXPECT_EQ((*GlobalDocList)->count, 1);
    EXPECT_EQ(DocStackTop, 0);
}

}  // namespace
