// SorterRecordFuzz.cpp - any bytes as the sorter record a document brings: fixed up as a document read is,
// then drawn in both sorter views, raw and after each view's own entry (which brings the slides in line
// with the outline). Nothing may crash or overrun, and afterwards the record's slide count is what its
// handle holds, no thumbnail is made of more than the picture limit, and once a view was entered every
// slide's page link is a page of this document or none.
//
// Input: the record's bytes (head and slides) as they stand in memory.
#include "chart/objects/ChartObjects.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/FuzzApplication.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using test_support::FuzzCheck;

DocWindow NewDocument()
{
    const DocWindow window = test_support::NewFuzzDocument();
    for (int i = 0; i < 3; ++i)
        FuzzCheck(ChooseNewSheet(kSheetMenuDrawing) == 1);
    return window;
}

SheetRec* SorterSheet(Handle notebook)
{
    const int16_t id = GetSorterID(notebook);
    SheetRec* sheet = id > 0 ? SheetToPtr(notebook, id) : nullptr;
    return sheet && (sheet->flags & kSheetFlagSorter) ? sheet : nullptr;
}

// The sorter's own pictures freed, as closing the sorter does.
void FreePictures(Handle notebook)
{
    if (SheetRec* sheet = SorterSheet(notebook))
        SorterClass(kMsgClose, 0, sheet);
}

void DrawBothViews(DocWindow window, bool enter)
{
    for (const ProcPtr cls : {ProcedureID(SlideClass), ProcedureID(SorterClass)}) {
        if (enter) {
            QVSendMessage(cls, kMsgIn, window, nullptr);
        } else if (WStateHandle state = GetWindowState(window)) {
            (**state).classProc = cls;
            QVSendMessage(cls, kMsgSizeStructure, window, nullptr);
        }
        SetPortWindowPort(window);
        LUpdateRect = {0, 0, 1 << 24, 1 << 24};
        QVSendMessage(cls, kMsgDrawContent, window, nullptr);
        if (enter)
            QVSendMessage(cls, kMsgOut, window, nullptr);
    }
}

void CheckRecord(Handle notebook, bool linked)
{
    FuzzCheck(gSorterList == nullptr || IsValidHdl(gSorterList));
    const int16_t count = SorterSlideCount(gSorterList);
    FuzzCheck(count >= 0);
    if (count)
        FuzzCheck(Size(sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(count)) <= GetHandleSize(gSorterList));
    for (int16_t i = 0; i < count; ++i) {
        const SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        if (slide->pageWindow == 0 || slide->pageWindow == kNoWindowMarker)
            continue;
        if (!linked)
            continue;
        DrawRec rec{};
        FuzzCheck(IDtoDrawHandle(notebook, slide->sheetId, &rec) && rec.windowState.Id() == slide->pageWindow);
        if (PicHandle thumb = PicHandle::FromId(slide->thumbnail); slide->thumbnail && IsValidHdl(thumb)) {
            const Rect frame = QDGetPictureFrame(thumb);
            FuzzCheck(frame.bottom - frame.top <= 8192 && frame.right - frame.left <= 8192);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    test_support::StartFuzzApplication("sorter-record-fuzz", 480, 640);
    static DocWindow window = 0;
    if (!window || !GetWindowState(window))
        window = NewDocument();
    SwitchToDoc(GetDocumentIndexForQVDocWindow(window));
    Handle notebook = GetCurrentNoteBook();
    FreePictures(notebook);
    SheetRec* sheet = SorterSheet(notebook);
    FuzzCheck(sheet != nullptr);

    Handle record = NewHandle(Size(size));
    FuzzCheck(bool(record));
    if (size)
        std::memcpy(*record, data, size);
    if (sheet->extra && IsValidHdl(sheet->extra))
        DisposeHandle(sheet->extra);
    sheet->extra = record;

    FixUpSorters(notebook);
    if (NoteBookRec* nb = NotebookHeader(notebook)) {
        nb->sorterId = GetSorterID(notebook);
        SetFrontSheet(window, notebook, SheetRef{nb->sorterId, kSheetSorter});
    }
    gSorterList = SorterSheet(notebook) ? SorterSheet(notebook)->extra : Handle();
    if (gSorterList && GetHandleSize(gSorterList) >= Size(sizeof(SorterRec))) {
        DrawBothViews(window, false);
        CheckRecord(notebook, false);
        // The outline marked changed: each view's entry brings the slides in line with the document's pages
        // (and makes their thumbnails at the record's view size).
        SetOutlinerDirty(1);
        DrawBothViews(window, true);
        CheckRecord(notebook, true);
    }
    FreePictures(notebook);
    return 0;
}
