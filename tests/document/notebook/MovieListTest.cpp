// MovieListTest.cpp - the notebook's movie list: made once, appended in order, an entry removed closing the
// gap (and nothing removed for an entry not there), and no list for a missing or damaged notebook.
#include "document/notebook/MovieList.h"

#include "document/notebook/Notebook.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> Ids(Handle list)
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < MovieListCount(list); ++i)
        ids.push_back(MovieListAt(list, i).Id());
    return ids;
}

TEST(MovieList, EntriesAppendInOrderAndARemovalClosesTheGap)
{
    Handle notebook = NewHandleClear(sizeof(NoteBookRec));
    EXPECT_FALSE(NotebookMovieList(notebook)) << "null until the first movie";
    ASSERT_EQ(EnsureNotebookMovieList(notebook), noErr);
    Handle list = NotebookMovieList(notebook);
    ASSERT_TRUE(list);
    ASSERT_EQ(EnsureNotebookMovieList(notebook), noErr);
    EXPECT_EQ(NotebookMovieList(notebook), list) << "made once";

    Handle a = NewHandle(1), b = NewHandle(1), c = NewHandle(1), stranger = NewHandle(1);
    for (Handle h : {a, b, c})
        ASSERT_EQ(AppendToMovieList(list, h), noErr);
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{a.Id(), b.Id(), c.Id()}));
    EXPECT_FALSE(RemoveFromMovieList(list, stranger));
    EXPECT_EQ(MovieListCount(list), 3) << "nothing removed for an entry not there";
    EXPECT_TRUE(RemoveFromMovieList(list, b));
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{a.Id(), c.Id()}));
    EXPECT_TRUE(RemoveFromMovieList(list, c));
    EXPECT_TRUE(RemoveFromMovieList(list, a));
    EXPECT_EQ(MovieListCount(list), 0);
    EXPECT_FALSE(MovieListAt(list, 0));
    EXPECT_FALSE(MovieListAt(list, -1));

    SetNotebookMovieList(notebook, nullptr);
    EXPECT_FALSE(NotebookMovieList(notebook));
    for (Handle h : {a, b, c, stranger})
        DisposeHandle(h);
    DisposeHandle(notebook);
}

TEST(MovieList, AMissingOrShortNotebookHasNoList)
{
    EXPECT_FALSE(NotebookMovieList(nullptr));
    EXPECT_EQ(EnsureNotebookMovieList(nullptr), paramErr);
    Handle shortBook = NewHandleClear(100);
    EXPECT_EQ(EnsureNotebookMovieList(shortBook), paramErr);
    DisposeHandle(shortBook);
    // A list id read from a document names no handle of this run.
    Handle notebook = NewHandleClear(sizeof(NoteBookRec));
    reinterpret_cast<NoteBookRec*>(*notebook)->movies = Handle::FromId(0x3FFFFF);
    EXPECT_FALSE(NotebookMovieList(notebook));
    EXPECT_EQ(MovieListCount(Handle::FromId(0x3FFFFF)), 0);
    DisposeHandle(notebook);
}

}  // namespace
