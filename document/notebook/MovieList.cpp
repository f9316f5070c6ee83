// MovieList.cpp - the notebook's movie list: a handle of 32-bit handle ids.
#include "document/notebook/MovieList.h"

#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"
#include "toolbox/memory/Handles.h"

#include <cstring>

namespace {

// MovieListCount, MovieListAt and RemoveFromMovieList work out byte positions from this size, so
// it must equal the width of a stored Handle.
constexpr int32_t kEntrySize = 4;   // bytes: one handle id

NoteBookRec* Book(Handle notebook)
{
    if (!notebook || !IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    return reinterpret_cast<NoteBookRec*>(*notebook);
}

}  // namespace

Handle NotebookMovieList(Handle notebook)
{
    const NoteBookRec* nb = Book(notebook);
    return nb && nb->movies && IsValidHdl(nb->movies) ? nb->movies : nullptr;
}

OSErr EnsureNotebookMovieList(Handle notebook)
{
    if (!Book(notebook))
        return paramErr;
    if (NotebookMovieList(notebook))
        return noErr;
    Handle list = NewHandle(0);
    if (!list)
        return memFullErr;
    // The header is looked up again because NewHandle can move the notebook's block, which would
    // leave an earlier pointer stale.
    Book(notebook)->movies = list;
    return noErr;
}

void SetNotebookMovieList(Handle notebook, Handle list)
{
    NoteBookRec* nb = Book(notebook);
    if (!nb)
        return;
    // The new list is stored before the old one is disposed of, and setting the same list again
    // disposes of nothing.
    Handle old = nb->movies;
    nb->movies = list;
    if (old && old != list)
        DeleteHandle(old);
}

int32_t MovieListCount(Handle list)
{
    // The division drops a partial last entry: a 10-byte block counts as 2.
    return list && IsValidHdl(list) ? int32_t(GetHandleSize(list) / kEntrySize) : 0;
}

Handle MovieListAt(Handle list, int32_t index)
{
    if (index < 0 || index >= MovieListCount(list))
        return nullptr;
    Handle entry;
    std::memcpy(&entry, *list + index * kEntrySize, kEntrySize);
    return entry;
}

OSErr AppendToMovieList(Handle list, Handle entry)
{
    if (!list || !IsValidHdl(list))
        return paramErr;
    return PtrAndHand(&entry, list, kEntrySize) == noErr ? OSErr(noErr) : OSErr(memFullErr);
}

bool RemoveFromMovieList(Handle list, Handle entry)
{
    const int32_t count = MovieListCount(list);
    for (int32_t i = 0; i < count; ++i) {
        if (MovieListAt(list, i) != entry)
            continue;
        // The ranges overlap, hence memmove. With 4 entries and a match at index 1, the 8 bytes at
        // offset 8 move to offset 4, and the block then shrinks to 12 bytes.
        std::memmove(*list + i * kEntrySize, *list + (i + 1) * kEntrySize, size_t(count - i - 1) * kEntrySize);
        SetHandleSize(list, Size((count - 1) * kEntrySize));
        return true;
    }
    return false;
}
