// Slides.cpp - slide window classes by identity, and the current notebook's sorter record.
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"

#include <cstddef>

Handle gSorterList = nullptr;


Boolean HandoutSetupDlg() { return false; }

namespace {

Handle SorterOfSheet(Handle notebook, int16_t id)
{
    if (id < 1)
        return nullptr;
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (sheet->id == id && (sheet->flags & kSheetFlagSorter))
            return IsValidHdl(sheet->extra) ? sheet->extra : nullptr;
    return nullptr;
}

}   // namespace

Handle GetSorterHandle()
{
    Handle notebook = GetCurrentNoteBook();
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    const int16_t id = reinterpret_cast<NoteBookRec*>(*notebook)->sorterId;
    if (id >= 1)
        return SorterOfSheet(notebook, id);
    // No sorter sheet recorded yet: find or add one, once.
    return SorterOfSheet(notebook, GetASorter(1));
}

int16_t SorterSlideCount(Handle sorter)
{
    if (!sorter || !IsValidHdl(sorter) || GetHandleSize(sorter) < Size(sizeof(SorterRec)))
        return 0;
    const int16_t count = reinterpret_cast<const SorterRec*>(*sorter)->slideCount;
    const Size held = (GetHandleSize(sorter) - Size(sizeof(SorterRec))) / Size(sizeof(SorterSlideRec));
    return count <= 0 ? int16_t(0) : count > held ? int16_t(held) : count;
}

SorterSlideRec* SorterSlideAt(Handle sorter, int16_t index)
{
    if (index < 0 || index >= SorterSlideCount(sorter))
        return nullptr;
    return reinterpret_cast<SorterSlideRec*>(*sorter + sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(index));
}

int16_t FixUpSorters(Handle notebook)
{
    const int16_t id = GetSorterID(notebook);
    if (id < 1)
        return 0;
    SheetRec* sheet = nullptr;
    for (int16_t i = 0; SheetRec* s = NotebookSheetAt(notebook, i); ++i)
        if (s->id == id && (s->flags & kSheetFlagSorter)) {
            sheet = s;
            break;
        }
    if (!sheet || !sheet->extra)
        return 0;
    if (!IsValidHdl(sheet->extra)) {
        sheet->extra = Handle();
        return 0;
    }
    // The ids in these fields name handles of the session that wrote the file, or nothing: never free them.
    const int16_t count = SorterSlideCount(sheet->extra);
    for (int16_t i = 0; i < count; ++i) {
        SorterSlideRec* slide = SorterSlideAt(sheet->extra, i);
        slide->showPicture = 0;
        slide->thumbnail = 0;
    }
    return count;
}
