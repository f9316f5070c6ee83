// Slides.cpp - slide window classes by identity, and the current notebook's sorter record.
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

Handle gSorterList = nullptr;

namespace {

constexpr int16_t kMaxViewSizeDenominator = 64;
constexpr int32_t kMaxCellSide = 4096 * 256;   // LCS: a grid cell of at most 4096 points a side
constexpr int32_t kMaxListRowHeight = 255 * 256;   // LCS: a list row of a 255-point font; 32,767 of them still fit

}   // namespace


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
    // (A slide's page window is kept as read, so that the file saves as it came; it counts only while it is
    // its page's drawing record's, which the views look up again before using it.)
    Handle record = sheet->extra;
    const int16_t count = SorterSlideCount(record);
    for (int16_t i = 0; i < count; ++i) {
        SorterSlideRec* slide = SorterSlideAt(record, i);
        slide->showPicture = 0;
        slide->thumbnail = 0;
    }
    // A head whose view size or grid no sorter makes is given the default size and a grid to lay out again.
    if (GetHandleSize(record) >= Size(sizeof(SorterRec))) {
        SorterRec* rec = reinterpret_cast<SorterRec*>(*record);
        if (rec->scaleNumerator < 1 || rec->scaleDenominator < 1 || rec->scaleNumerator > rec->scaleDenominator ||
            rec->scaleDenominator > kMaxViewSizeDenominator) {
            rec->scaleNumerator = 1;
            rec->scaleDenominator = 8;
        }
        const int32_t* cell = rec->cellRect;
        if (cell[0] != 0 || cell[1] != 0 || cell[2] < 0 || cell[3] < 0 || cell[2] > kMaxCellSide || cell[3] > kMaxCellSide)
            std::memset(rec->cellRect, 0, sizeof rec->cellRect);
        if (rec->slidesPerRow < 1)
            rec->slidesPerRow = 1;
        // A list row no font makes (past 255 points, or negative) is measured again when the list shows; until
        // then the rows take the default height, so no row's place can pass the coordinate range.
        if (rec->listStyle.rowHeight < 0 || rec->listStyle.rowHeight > kMaxListRowHeight)
            rec->listStyle.rowHeight = 0;
    }
    // The transition list counts no more records than it holds.
    if (Handle transitions = sheet->content; transitions && IsValidHdl(transitions) && GetHandleSize(transitions) >= 4) {
        int16_t* held = reinterpret_cast<int16_t*>(*transitions) + 1;
        const Size fits = (GetHandleSize(transitions) - 4) / kTransitionRecordSize;
        if (*held < 0 || *held > fits)
            *held = int16_t(std::min<Size>(fits, INT16_MAX));
    }
    return count;
}

Handle SlidePageState(Handle notebook, const SorterSlideRec* slide)
{
    if (!slide || slide->pageWindow == 0 || slide->pageWindow == kNoWindowMarker || slide->sheetId == 0)
        return Handle();
    DrawRec* draw = nullptr;
    if (!IDtoPDrawHandle(notebook, slide->sheetId, &draw) || !draw || (draw->flags & kDrawRecNotInstalled))
        return Handle();
    const Handle state = draw->windowState;
    return state.Id() == slide->pageWindow && IsWindowState(state) ? state : Handle();
}
