// Notebook.cpp - the notebook hooks and their "nothing there" answers.
#include "document/notebook/Notebook.h"

namespace {

NotebookServicesRec gServices{};

}   // namespace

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

void GetFrontSheet(DocWindow window, SheetRef* out)
{
    *out = kNoSheet;
    if (window && gServices.GetFrontSheet)
        gServices.GetFrontSheet(window, out);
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
