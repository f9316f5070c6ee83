// Notebook.cpp - record lookups over the notebook and drawing handles, and the front sheet of a window.
#include "document/notebook/Notebook.h"

#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

namespace {

// The sheet records the handle really holds (at most sheetCount).
int16_t SheetsHeld(Handle notebook, const NoteBookRec& nb)
{
    Size room = (GetHandleSize(notebook) - Size(sizeof(NoteBookRec))) / Size(sizeof(SheetRec));
    return nb.sheetCount < 0 ? 0 : static_cast<int16_t>(std::min<Size>(nb.sheetCount, room));
}

DrawRec* Drawings(const NoteBookRec& nb, int16_t* count)
{
    *count = 0;
    if (!IsValidHdl(nb.drawings) || nb.drawingCount <= 0)
        return nullptr;
    Size room = GetHandleSize(nb.drawings) / Size(sizeof(DrawRec));
    *count = static_cast<int16_t>(std::min<Size>(nb.drawingCount, room));
    return reinterpret_cast<DrawRec*>(*nb.drawings);
}

// The index an id-to-index table gives for id when the record there carries the id, else -1.
template <typename Rec>
int16_t TableIndex(const uint8_t* table, const Rec* records, int16_t count, int16_t id)
{
    if (id < 0 || id >= kIndexTableSize || table[id] == kNoIndex || table[id] >= count)
        return -1;
    return records[table[id]].id == id ? table[id] : -1;
}

// The sorter record's first word: bit 0x200 makes the sorter sheet show as the slide view.
constexpr uint16_t kSorterShowsSlide = 0x200;

// The index of the sheet of id (index table, then a scan); -1 when the notebook has none.
int16_t SheetIndexOf(Handle notebook, const NoteBookRec& nb, int16_t id)
{
    int16_t count = SheetsHeld(notebook, nb);
    const SheetRec* sheets = NotebookSheetAt(notebook, 0);
    int16_t index = TableIndex(nb.sheetIndex, sheets, count, id);
    for (int16_t i = 0; index < 0 && i < count; ++i)
        if (sheets[i].id == id)
            index = i;
    return index;
}

// The class procedure that shows a sheet. Split windows do not exist yet, so a data sheet always shows
// in the data-sheet window.
ProcPtr SheetClass(const SheetRec& sheet)
{
    if (sheet.flags & kSheetFlagOutliner)
        return ProcedureID(OutlinerClass);
    if (sheet.flags & kSheetFlagText)
        return ProcedureID(TXWindowClass);
    if (sheet.flags & kSheetFlagSorter) {
        bool slide = IsValidHdl(sheet.extra) && GetHandleSize(sheet.extra) >= 2
                     && (*reinterpret_cast<const uint16_t*>(*sheet.extra) & kSorterShowsSlide);
        return slide ? ProcedureID(SlideClass) : ProcedureID(SorterClass);
    }
    return ProcedureID(DataWindClass);
}

// Makes the sheet of id current in the notebook and in the window's state; false (nothing changed) when
// there is no such sheet.
bool SetCurrentSheet(DocWindow window, Handle notebook, int16_t id)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    int16_t index = nb ? SheetIndexOf(notebook, *nb, id) : int16_t(-1);
    if (index < 0)
        return false;
    nb->currentSheetId = id;
    nb->currentSheetIndex = index;
    const SheetRec& sheet = *NotebookSheetAt(notebook, index);
    if (WStateHandle state = GetWindowState(window)) {
        (**state).originV = sheet.scrollV;
        (**state).originH = sheet.scrollH;
        (**state).classProc = SheetClass(sheet);
    }
    return true;
}

}   // namespace

NoteBookRec* NotebookHeader(Handle notebook)
{
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    return reinterpret_cast<NoteBookRec*>(*notebook);
}

DrawRec* NotebookDrawingAt(Handle notebook, int16_t index)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    int16_t count = 0;
    DrawRec* drawings = nb ? Drawings(*nb, &count) : nullptr;
    return index >= 0 && index < count ? drawings + index : nullptr;
}

SheetRec* NotebookSheetAt(Handle notebook, int16_t index)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || index < 0 || index >= SheetsHeld(notebook, *nb))
        return nullptr;
    return reinterpret_cast<SheetRec*>(*notebook + sizeof(NoteBookRec)) + index;
}

int16_t KindOfSheet(const SheetRec& sheet)
{
    if (sheet.flags & kSheetFlagOutliner)
        return kSheetOutliner;
    if (sheet.flags & kSheetFlagSorter)
        return kSheetSorter;
    if (sheet.flags & kSheetFlagText)
        return kSheetText;
    return kSheetData;
}

Handle SheetToData(Handle notebook, int16_t id)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return nullptr;
    const SheetRec* sheet = NotebookSheetAt(notebook, SheetIndexOf(notebook, *nb, id));
    if (!sheet || KindOfSheet(*sheet) != kSheetData || !IsValidHdl(sheet->content))
        return nullptr;
    return sheet->content;
}

int16_t GetOutlinerIndex(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return -1;
    int16_t count = SheetsHeld(notebook, *nb);
    const SheetRec* sheets = NotebookSheetAt(notebook, 0);
    int16_t index = TableIndex(nb->sheetIndex, sheets, count, nb->outlinerId);
    if (index >= 0)
        return index;
    for (int16_t i = 0; i < count; ++i)
        if (sheets[i].flags & kSheetFlagOutliner)
            return i;
    return -1;
}

int16_t IDtoPDrawHandle(Handle notebook, int16_t id, DrawRec** out)
{
    if (out)
        *out = nullptr;
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || id < 0)
        return 0;
    int16_t count = 0;
    DrawRec* drawings = Drawings(*nb, &count);
    int16_t index = TableIndex(nb->drawIndex, drawings, count, id);
    for (int16_t i = 0; index < 0 && i < count; ++i)
        if (drawings[i].id == id)
            index = i;
    if (index < 0)
        return 0;
    if (out)
        *out = drawings + index;
    return static_cast<int16_t>(index + 1);
}

int16_t DataWindClass(int16_t, DocWindow, void*) { return 0; }

// A drawing-like window shows its state's drawing, of the kind its class or drawing record gives; any
// other window of a document shows the notebook's current sheet.
void GetFrontSheet(DocWindow window, SheetRef* out)
{
    *out = kNoSheet;
    if (!window)
        return;
    Handle notebook = GetNoteBookForQVWindow(window);
    WStateHandle state = GetWindowState(window);
    if (state) {
        const ProcPtr cls = (**state).classProc;
        const int16_t drawing = (**state).drawingID;
        if (cls && cls == ProcedureID(BackgroundWindClass)) {
            *out = {drawing, kSheetBackground};
            return;
        }
        if (cls && cls == ProcedureID(TemplateWindClass)) {
            *out = {drawing, kSheetTemplate};
            return;
        }
        if (IsDrawWindow(window)) {
            DrawRec* rec = nullptr;
            int16_t kind = IDtoPDrawHandle(notebook, drawing, &rec) ? DrawRecKind(rec->flags) : int16_t(kSheetDrawing);
            *out = {drawing, kind};
            return;
        }
    }
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || nb->currentSheetId < 0)
        return;
    const SheetRec* sheet = NotebookSheetAt(notebook, nb->currentSheetIndex);
    if (sheet && sheet->id == nb->currentSheetId)
        *out = {sheet->id, KindOfSheet(*sheet)};
}

void SetFrontSheet(DocWindow window, Handle notebook, SheetRef sheet)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !nb)
        return;
    switch (sheet.kind) {
    case kSheetData:
    case kSheetText:
    case kSheetSorter:
    case kSheetOutliner:
        // All sheets share one state; the sheet then chooses the class that shows it.
        SetWRefCon(window, nb->sheetViewState.Id());
        SetCurrentSheet(window, notebook, sheet.id);
        return;
    case kSheetDrawing:
    case kSheetBackground:
    case kSheetTemplate:
    case 7: {   // also a view of a drawing record
        DrawRec* rec = nullptr;
        if (!IDtoPDrawHandle(notebook, sheet.id, &rec) || (rec->flags & kDrawRecNotInstalled))
            return;
        WStateHandle state(rec->windowState);
        if (!IsValidHdl(state) || GetHandleSize(state) < Size(sizeof(WStateRec)))
            return;   // no window state (0 or the no-window marker): nothing to show it in
        SetWRefCon(window, state.Id());
        (**state).classData = rec->elements;
        (**state).otherInfo = rec->drawInfo;
        return;
    }
    default:
        return;
    }
}

int16_t DrawRecKind(uint16_t flags)
{
    if (flags & kDrawRecBackground)
        return kSheetBackground;
    if (flags & kDrawRecTemplate)
        return kSheetTemplate;
    return kSheetDrawing;
}

Boolean IsDrawingKind(int16_t kind)
{
    return kind == kSheetDrawing || kind == kSheetBackground || kind == kSheetTemplate;
}
