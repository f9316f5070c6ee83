// NewDocument.cpp - a new document's notebook and the colour set-up of new and opened documents.
#include "document/notebook/NewDocument.h"

#include "chart/engine/ChartData.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/WindowState.h"
#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr Size kCustomColorsBytes = 256;    // 32 extended colour values of 8 bytes
constexpr Size kSpotColorsBytes = 2624;     // 32 spot colour records of 82 bytes
constexpr int16_t kFirstFixedEntry = 82;    // entries 82 to 89 always come from the defaults
constexpr int16_t kFixedEntryCount = 8;
constexpr int16_t kFirstLateEntry = 106;    // entries 106 to 121, added to lists of older documents
constexpr uint32_t kWindowFlagDocument = 0x20000;

Size ListBytes(int16_t count)
{
    return Size(2 + sizeof(ColorEntryRec) * size_t(std::max<int16_t>(count, 1)));
}

// Whether the list handle really holds its count of entries (a damaged list is treated as too short).
int16_t HeldEntries(Handle list)
{
    const Size size = GetHandleSize(list);
    if (size < 2)
        return 0;
    const int16_t count = reinterpret_cast<ColorListRec*>(*list)->count;
    return int16_t(std::clamp<Size>(count, 0, (size - 2) / Size(sizeof(ColorEntryRec))));
}

void CopyEntries(Handle to, THandle<ColorListRec> from, int16_t first, int16_t count)
{
    if (HeldEntries(from) < first + count || HeldEntries(to) < first + count)
        return;
    std::memcpy(&reinterpret_cast<ColorListRec*>(*to)->entries[first], &(**from).entries[first],
                sizeof(ColorEntryRec) * size_t(count));
}

}  // namespace

bool SetupColorTable()
{
    NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    if (!nb)
        return false;
    if (!nb->customColors)
        nb->customColors = NewHandleClear(kCustomColorsBytes);
    if (!nb->spotColors)
        nb->spotColors = NewHandleClear(kSpotColorsBytes);
    THandle<ColorListRec> defaults = DefaultColorList();
    if (!nb->customColors || !nb->spotColors || !defaults) {
        DeleteHandle(defaults);
        return false;
    }
    Handle list = nb->colorList;
    if (!list) {
        list = NewHandle(GetHandleSize(defaults));
        if (!list) {
            DeleteHandle(defaults);
            return false;
        }
        std::memcpy(*list, *defaults, size_t(GetHandleSize(defaults)));
    } else {
        if (GetHandleSize(list) != GetHandleSize(defaults))
            SysBeep(1);
        CopyEntries(list, defaults, kFirstFixedEntry, kFixedEntryCount);
    }
    if (HeldEntries(list) < kDocumentColorCount) {
        // An older document's list: grown to the full count, the added entries from the defaults.
        const int16_t held = HeldEntries(list);
        SetHandleSize(list, ListBytes(kDocumentColorCount));
        if (MemError() != noErr) {
            if (list != nb->colorList)
                DeleteHandle(list);
            DeleteHandle(defaults);
            return false;
        }
        std::memset(*list + ListBytes(held), 0, size_t(ListBytes(kDocumentColorCount) - ListBytes(held)));
        reinterpret_cast<ColorListRec*>(*list)->count = kDocumentColorCount;
        CopyEntries(list, defaults, kFirstLateEntry, kDocumentColorCount - kFirstLateEntry);
    }
    DeleteHandle(defaults);
    nb = NotebookHeader(GetCurrentNoteBook());
    nb->colorList = list;
    CTabHandle table = ColorListToColorTable(THandle<ColorListRec>(list));
    if (!table)
        return false;
    DeleteHandle(nb->colorTable);
    nb->colorTable = table;
    return true;
}

int16_t NewDocumentNotebook(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || NewNoteBook(window) != 1)
        return 0;
    Handle notebook = (**state).classData;
    if (!GlobalDocList)
        InitDocHandles();
    const int16_t index = GlobalDocList ? AddNewDoc(window, notebook) : int16_t(-1);
    if (index < 0) {
        DisposeNotebookParts(notebook);
        DisposeHandle(notebook);
        (**state).classData = nullptr;
        return 0;
    }
    (**state).docIndex = index;
    SwitchToDoc(index);
    (*GlobalDocList)->entries[index].flags |= kDocFlagNew;
    NoteBookRec* nb = NotebookHeader(notebook);
    nb->colorList = nullptr;
    nb->options |= kNotebookOptionNewDocument;
    // Without colours or chart data the document would draw everything black and lose its charts' links:
    // it is taken back whole.
    if (!SetupColorTable() || CreateChartData() != noErr) {
        nb = NotebookHeader(notebook);
        for (Handle h : {nb->colorList, nb->colorTable, nb->customColors, nb->spotColors, nb->infoList})
            DeleteHandle(h);
        DisposeNotebookParts(notebook);
        DisposeHandle(notebook);
        (**state).classData = nullptr;
        (**state).docIndex = -1;
        TossDocument(index);
        gOut = nullptr;
        return 0;
    }
    nb = NotebookHeader(notebook);
    nb->lastPageId = nb->lastDataSheetId = nb->lastTemplateId = -1;
    nb->lastChartId = 0;
    nb->outlinerId = GetOutlinerID(notebook);
    nb->sheetViewState = state;
    (**state).flags |= kWindowFlagDocument;
    gOut = GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook));
    return 1;
}
