// NotebookImage.cpp - the index-table fields of a notebook's header image.
#include "fileio/documents/NotebookImage.h"

#include "document/notebook/Notebook.h"

#include <cstddef>
#include <cstring>

void InitIndexTable(Handle notebook, int16_t value)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return;
    nb->indexTableSize = kIndexTableSize;
    // Byte offsets from the record's start, not pointers, so they hold wherever the block lies.
    nb->sheetIndexOffset = offsetof(NoteBookRec, sheetIndex);
    nb->drawIndexOffset = offsetof(NoteBookRec, drawIndex);
    // Fills bytes, not entries: -1 gives 0xFF throughout, but 1 would make a two-byte entry
    // 0x0101.
    std::memset(nb->sheetIndex, value & 0xFF, sizeof nb->sheetIndex);
    std::memset(nb->drawIndex, value & 0xFF, sizeof nb->drawIndex);
}
