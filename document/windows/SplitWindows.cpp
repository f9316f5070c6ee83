// SplitWindows.cpp - the split record of a document window: finding it, its panes and their rectangles;
// preparing a pane.
#include "document/windows/SplitWindows.h"

#include "document/windows/DocumentWindows.h"

SplitInfoHandle GetSplitInfo(DocWindow window)
{
    if (!window || window == kTossedDocWindow)
        return SplitInfoHandle();
    const int16_t index = GetDocumentIndexForQVDocWindow(window);
    if (index < 0 || !GlobalDocList || index >= (**GlobalDocList).count)
        return SplitInfoHandle();
    Handle notebook = (**GlobalDocList).entries[index].notebook;
    if (!notebook || !*notebook)
        return SplitInfoHandle();
    Handle split = reinterpret_cast<NoteBookRec*>(*notebook)->splitInfo;
    // A record too short for its two panes is no split record (an old or damaged notebook field).
    if (!split || GetHandleSize(split) < int32_t(sizeof(SplitInfoRec)))
        return SplitInfoHandle();
    return SplitInfoHandle(split);
}

int16_t PaneForClass(SplitInfoHandle info, ProcPtr classProc)
{
    if (!info)
        return -1;
    for (int16_t i = 0; i < 2; ++i)
        if ((**info).panes[i].classProc == classProc)
            return i;
    return -1;
}

int16_t GetSplitPaneRect(DocWindow window, int16_t which, Rect* out)
{
    SplitInfoHandle info = GetSplitInfo(window);
    if (!info || !(**info).splitOn)
        return 0;
    const int16_t pane = PaneForClass(info, which == 0 ? ProcedureID(DataWindClass) : ProcedureID(DrawWindClass));
    if (pane < 0)
        return 0;
    if (out)
        *out = (**info).panes[pane].paneRect;
    return 1;
}

Handle PreparePane(ProcPtr, DocWindow)
{
    return nullptr;   // no window is split: there is no pane to prepare
}

void UnpreparePane(ProcPtr, DocWindow, Handle) {}
