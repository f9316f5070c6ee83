// DrawingPages.cpp - making drawing pages, backgrounds and layouts.
#include "document/windows/DrawingPages.h"

#include "document/notebook/DocumentState.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cstring>
#include <string>

SheetRef BeforeNewDrawingSheet = kNoSheet;

namespace {

constexpr int16_t kSheetStrings = 1299;   // items 15 page, 18 background, 24 layout: "%d" takes the number
constexpr int16_t kDocumentWindowKind = 2;
constexpr uint32_t kCreateBackground = 0x200, kCreateLayout = 0x2000;
constexpr uint32_t kDrawingShown = 0x20000;   // the window state shows a drawing page

// Item of 'STR#' 1299 with "%d" replaced by number, as a length-prefixed title.
void NumberedTitle(int16_t item, int16_t number, Str255 out)
{
    Str255 text{};
    GetIndString(text, kSheetStrings, item);
    std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
    if (size_t at = s.find("%d"); at != std::string::npos)
        s.replace(at, 2, std::to_string(number));
    const size_t n = std::min<size_t>(s.size(), 255);
    out[0] = uint8_t(n);
    std::memcpy(out + 1, s.data(), n);
}

// The zoom a new page takes: the first drawing page's when it has a window state (drawing pages only), else
// 150 % for a page and 100 % for backgrounds and layouts.
int32_t NewPageScale(Handle notebook, int16_t kind)
{
    if (kind != kPageKindDrawing)
        return 0x00010001;
    DrawRec* first = nullptr;
    if (IDtoPDrawHandle(notebook, GetFirstDrawing(0), &first))
        if (WStateHandle model = WStateHandle(first->windowState); model && GetHandleSize(model) >= Size(sizeof(WStateRec)))
            return (**model).scale;
    return 3 << 16 | 2;
}

// Gives the window state a drawing information and an empty element table and enters the page in the
// notebook; 0 when the table or the record cannot be made (what was made is freed again).
int16_t MakeNewProc(DocWindow window, int16_t kind)
{
    InitOtherInfo(window, 1);
    ElementTableHandle table;
    WStateHandle state = GetWindowState(window);
    if (!state || !(**state).otherInfo || MakeNewElemTable(&table, 0) != 1)
        return 0;
    (**state).classData = table;
    if (!InstallDrawWindow(window, kind, -1)) {
        DisposeHandle(table);
        return 0;
    }
    SetDirty(1);
    return 1;
}

}  // namespace

int16_t MakeNewDrawingWindow(Handle notebook, int16_t, int16_t kind)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || kind < kPageKindDrawing || kind > kPageKindLayout)
        return 0;
    WindowCreationRec record{};
    record.kind = kDocumentWindowKind;
    ProcPtr pageClass = ProcedureID(DrawWindClass);
    int16_t number = 0, item = 15;
    const DocWindow documentWindow = GetCurrentDocumentWindow();
    if (kind == kPageKindBackground) {
        record.flags = kCreateBackground;
        pageClass = ProcedureID(BackgroundWindClass);
        number = ++nb->backgroundCounter;
        item = 18;
    } else if (kind == kPageKindLayout) {
        record.flags = kCreateLayout;
        pageClass = ProcedureID(TemplateWindClass);
        number = ++nb->templateCounter;
        item = 24;
    } else {
        SheetRef front;
        GetFrontSheet(documentWindow, &front);
        if (front.kind != kSheetDrawing)
            BeforeNewDrawingSheet = SheetRef{nb->lastPageId, kSheetDrawing};
        number = ++nb->pageCounter;
    }
    NumberedTitle(item, number, record.title);

    const int32_t scale = NewPageScale(notebook, kind);   // before the new page counts as the first
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    if (!ScrollWindClass(kMsgNew, 0, &record) || !record.window)
        return 0;
    const DocWindow window = record.window;
    WStateHandle state = GetWindowState(window);
    (**state).classProc = pageClass;
    if (!MakeNewProc(window, kind)) {
        DeleteHandle((**state).otherInfo);
        SetWRefCon(window, 0);
        DisposeHandle(state);
        DisposeOfAWindow(window);
        SetPort(savedPort);
        return 0;
    }
    SetPageData(window, 1, 1);
    if (WStateHandle documentState = GetWindowState(documentWindow))
        (**state).docIndex = (**documentState).docIndex;
    if (kind == kPageKindDrawing)
        (**state).flags |= kDrawingShown;
    (**state).scale = scale;
    nb = NotebookHeader(notebook);
    nb->lastDrawingMade = SheetRef{(**state).drawingID, kSheetDrawing};
    // The page keeps the window state; the window that lent it goes.
    SetWRefCon(window, 0);
    DisposeOfAWindow(window);
    SetPort(savedPort);
    return 1;
}
