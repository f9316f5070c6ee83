// Notebook.cpp - record lookups over the notebook and drawing handles, and the notebook hooks.
#include "document/notebook/Notebook.h"

#include "document/windows/DocumentWindows.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <algorithm>

namespace {

NotebookServicesRec gServices{};

NoteBookRec* Header(Handle notebook)
{
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    return reinterpret_cast<NoteBookRec*>(*notebook);
}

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

}   // namespace

SheetRec* NotebookSheetAt(Handle notebook, int16_t index)
{
    NoteBookRec* nb = Header(notebook);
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

int16_t GetOutlinerIndex(Handle notebook)
{
    NoteBookRec* nb = Header(notebook);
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
    NoteBookRec* nb = Header(notebook);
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

void SetNotebookServices(const NotebookServicesRec& services) { gServices = services; }

int16_t NotebookSheetCount(Handle notebook)
{
    return notebook && gServices.SheetCount ? gServices.SheetCount(notebook) : 0;
}

int16_t GetSheetFont(Handle notebook, int16_t index)
{
    return notebook && gServices.GetSheetFont ? gServices.GetSheetFont(notebook, index) : 0;
}

void SetSheetFont(Handle notebook, int16_t index, int16_t font)
{
    if (notebook && gServices.SetSheetFont)
        gServices.SetSheetFont(notebook, index, font);
}

int16_t NotebookDrawingCount(Handle notebook)
{
    return notebook && gServices.DrawingCount ? gServices.DrawingCount(notebook) : 0;
}

Boolean GetDrawRecFields(Handle notebook, int16_t index, DrawRecFields* out)
{
    *out = DrawRecFields{};
    return notebook && gServices.GetDrawRec && gServices.GetDrawRec(notebook, index, out);
}

// A drawing-like window shows its state's drawing, of the kind its class or drawing record gives; any
// other window of a document shows the notebook's current sheet.
void GetFrontSheet(DocWindow window, SheetRef* out)
{
    *out = kNoSheet;
    if (!window)
        return;
    if (gServices.GetFrontSheet) {
        gServices.GetFrontSheet(window, out);
        return;
    }
    Handle notebook = GetNoteBookForQVWindow(window);
    WStateHandle state = GetWindowState(window);
    if (state) {
        const ProcPtr cls = (**state).classProc;
        const int16_t drawing = (**state).drawingId;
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
    NoteBookRec* nb = Header(notebook);
    if (!nb || nb->currentSheetId < 0)
        return;
    const SheetRec* sheet = NotebookSheetAt(notebook, nb->currentSheetIndex);
    if (sheet && sheet->id == nb->currentSheetId)
        *out = {sheet->id, KindOfSheet(*sheet)};
}

void SetFrontSheet(DocWindow window, Handle notebook, SheetRef sheet)
{
    if (window && gServices.SetFrontSheet)
        gServices.SetFrontSheet(window, notebook, sheet);
}

Handle GetNotebookFontList(Handle notebook)
{
    return notebook && gServices.GetFontList ? gServices.GetFontList(notebook) : nullptr;
}

void SetNotebookFontList(Handle notebook, Handle list)
{
    if (notebook && gServices.SetFontList)
        gServices.SetFontList(notebook, list);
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
