// MovieList.h - a notebook's movie list: the handle in NoteBookRec::movies holding one 32-bit entry, the
// MovieRec handle's id, for every movie open in the document, in the order they were made.
//
// The list is null until the first movie; the notebook frees it when it closes. A list read from a
// document means nothing (its ids named handles of another run): the reader sets it to null. Every walk
// reads the count from the handle's size, so the list never gets out of step with its own length, and a
// block the handle table does not know reads as no list.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

// The notebook's list (null when there is none or the notebook is null).
Handle NotebookMovieList(Handle notebook);
// Makes the notebook's empty list when it has none: noErr, or memFullErr (-108) when it cannot be made.
OSErr EnsureNotebookMovieList(Handle notebook);
// Replaces the notebook's list by list (which may be null), disposing of the old one.
void SetNotebookMovieList(Handle notebook, Handle list);
// Entries of a list (0 for null).
int32_t MovieListCount(Handle list);
// The entry at index (from 0), or null outside the list.
Handle MovieListAt(Handle list, int32_t index);
// Appends the entry: noErr or memFullErr.
OSErr AppendToMovieList(Handle list, Handle entry);
// Removes the first entry equal to entry, closing the gap; true when one was there.
bool RemoveFromMovieList(Handle list, Handle entry);
