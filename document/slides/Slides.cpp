// Slides.cpp - slide window classes by identity, and the current notebook's sorter record.
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"

Handle gSorterList = nullptr;

int16_t SorterClass(int16_t, DocWindow, void*) { return 0; }
int16_t SlideClass(int16_t, DocWindow, void*) { return 0; }

Handle GetSorterHandle()
{
    Handle notebook = GetCurrentNoteBook();
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    const int16_t id = reinterpret_cast<NoteBookRec*>(*notebook)->sorterId;
    if (id < 1)
        return nullptr;
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (sheet->id == id && (sheet->flags & kSheetFlagSorter))
            return IsValidHdl(sheet->extra) ? sheet->extra : nullptr;
    return nullptr;
}

// The record arrives zero-filled from the sheet's creation; a zero first word shows the sorter itself.
void InitNewSorter(DocWindow, Handle, int16_t, int16_t) {}
