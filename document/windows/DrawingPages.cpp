// DrawingPages.cpp - making drawing pages, backgrounds and layouts.
#include "document/windows/DrawingPages.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/LayoutApplicator.h"
#include "framework/WindowEvents.h"
#include "toolbox/windows/Windows.h"
#include "document/windows/Rulers.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowKinds.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Makes drawing pages, backgrounds and layouts, and removes the backgrounds and layouts nothing
// links to. A window lends each installed page its window state: ScrollWindClass creates it,
// MakeNewProc adds drawing information and an element table and enters the page in the notebook,
// and DisposeLender drops the window while the state stays behind. MakeNewDrawingWindow starts
// this with a creation record whose flags carry the kind; MakeNewEmptyDrawingWindow only reserves
// a record, which InstallNewDrawWindow later completes. Calls that add or delete drawings can move
// the notebook's records, so header and record pointers are not kept across them.
SheetRef BeforeNewDrawingSheet = kNoSheet;

namespace {

constexpr int16_t kSheetStrings = 1299;   // items 15 page, 18 background, 24 layout: "%d" takes the number
constexpr int16_t kDocumentWindowKind = 2;
constexpr uint32_t kCreateBackground = 0x200, kCreateLayout = 0x2000;
constexpr uint32_t kDrawingShown = 0x20000;   // the window state shows a drawing page
constexpr uint32_t kElemFlagBackgroundRect = 0x1000000;
constexpr int16_t kPageTopInset = 36;         // the status strip above the rulers

// Item of 'STR#' 1299 with "%d" replaced by number, as a length-prefixed title.
void NumberedTitle(int16_t item, int16_t number, Str255 out)
{
    Str255 text{};
    GetIndString(text, kSheetStrings, item);
    std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
    // Only the first %d is replaced, and text without one is used as it stands. With "Item %d" and
    // 12 the result is a length byte of 7 followed by "Item 12"; a longer text is cut at 255, the
    // most that byte can hold.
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
    // Scales are packed fractions, numerator in the high 16 bits and denominator in the low:
    // 0x00010001 is 1/1, and 3 << 16 | 2 is 3/2, or 150 %.
    if (kind != kPageKindDrawing)
        return 0x00010001;
    DrawRec* first = nullptr;
    // A page made by MakeNewEmptyDrawingWindow has a marker here instead of a state, so the
    // handle's size is tested before the scale is read.
    if (IDtoPDrawHandle(notebook, GetFirstDrawing(0), &first))
        if (WStateHandle model = WStateHandle(first->windowState); model && GetHandleSize(model) >= Size(sizeof(WStateRec)))
            return (**model).scale;
    return 3 << 16 | 2;
}

// Gives the window state a drawing information and an empty element table and enters the page in the
// notebook under id (-1 a new one); 0 when the table or the record cannot be made (what was made is freed
// again).
int16_t MakeNewProc(DocWindow window, int16_t kind, int16_t id)
{
    InitOtherInfo(window, 1);
    ElementTableHandle table;
    WStateHandle state = GetWindowState(window);
    if (!state || !(**state).otherInfo || MakeNewElemTable(&table, 0) != 1)
        return 0;
    (**state).classData = table;
    // By now the state holds both the drawing information and the table. On failure the table is
    // disposed of and the state's reference to it cleared, but the drawing information stays for
    // AbandonLender to delete.
    if (!InstallDrawWindow(window, kind, id)) {
        DisposeHandle(table);
        (**state).classData = Handle();
        return 0;
    }
    SetDirty(1);
    return 1;
}

// The window that lent a page its state goes; the state stays with the page's record.
void DisposeLender(DocWindow window, uint32_t flags)
{
    // The state is unhooked from the window before the window goes, since the notebook's record
    // still uses it.
    SetWRefCon(window, 0);
    if (flags & kWindowExists) {
        if (window != gSharedDrawingWindow && IsValidWindowRef(window))
            DisposeWindow(window);
    } else {
        DisposeOfAWindow(window);
    }
}

// A lender whose page could not be entered: its state and drawing information go with it.
void AbandonLender(DocWindow window, uint32_t flags)
{
    if (WStateHandle state = GetWindowState(window)) {
        // The drawing information is reached through the state, so it goes first. The element
        // table needs nothing here: MakeNewProc has disposed of any it made before it failed.
        DeleteHandle((**state).otherInfo);
        SetWRefCon(window, 0);
        DisposeHandle(state);
    }
    DisposeLender(window, flags);
}

// The page kind of a creation record's flags, and its class.
int16_t KindOfFlags(uint32_t flags, ProcPtr* cls)
{
    // The background bit wins if both are set; with neither, the page is an ordinary drawing page.
    if (flags & kCreateBackground) {
        *cls = ProcedureID(BackgroundWindClass);
        return kPageKindBackground;
    }
    if (flags & kCreateLayout) {
        *cls = ProcedureID(TemplateWindClass);
        return kPageKindLayout;
    }
    *cls = ProcedureID(DrawWindClass);
    return kPageKindDrawing;
}

// What every page takes from the current document window's state.
void TakeFromDocumentWindow(WStateHandle state)
{
    if (WStateHandle documentState = GetWindowState(GetCurrentDocumentWindow())) {
        (**state).docIndex = (**documentState).docIndex;
        (**state).dragRegion = (**documentState).dragRegion;
    }
}

}  // namespace

int16_t whichSlideModified = 0;

void PutRectInBackground(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    if (!state || !IsElementTable(table))
        return;
    TrackerRec t{};
    // The rectangle is made by sending RectClass the messages of a drag, setup, size and create,
    // with the start at the page's top left and the current point at its bottom right.
    NewTrackerObject(&t);
    t.creating = 1;
    t.corner = 3;
    t.noGrid = 1;
    t.startRect = LargeRectRec{0, 0, 0, 0};
    t.currentRect = t.startRect;
    t.anchor = LargePointRec{0, 0};
    if (RectClass(kMsgSetup, window, &t) != 1)
        return;
    t.current = LargePointRec{(**state).pageHeight, (**state).pageWidth};
    RectClass(kMsgSize, window, &t);
    const int16_t answer = RectClass(kMsgCreate, window, &t);
    // The create message answers a one-based element number, so 1 means element 0, and zero or
    // less means nothing was made. The table is read from the state again rather than through the
    // handle taken before the messages.
    if (answer <= 0 || !IsElementTable((**state).classData))
        return;
    table = ElementTableHandle((**state).classData);
    ElementRec* e = ElementAt(table, int16_t(answer - 1));
    e->flags &= ~uint32_t(kElemFlagSelected);
    const bool option = currentPrefs && ((**currentPrefs).optionFlags & kPrefsSpecialColors);
    e->attr.graphic.fillPattern = option ? 3 : 1;
    e->attr.graphic.linePattern = 1;
    e->attr.graphic.fillColor = 106;
    e->attr.graphic.fillBackColor = 0;
    e->flags |= kElemFlagBackgroundRect;
}

int16_t NewDrawingPageProc(int16_t message, WindowCreationRec* record)
{
    if (!record)
        return 0;
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    Handle notebook = GetCurrentNoteBook();
    // Read the zoom a new page takes before the page counts among the notebook's drawings.
    ProcPtr pageClass = 0;
    const int16_t kind = KindOfFlags(record->flags, &pageClass);
    const int32_t scale = NewPageScale(notebook, kind);
    if (!ScrollWindClass(kMsgNew, 0, record) || !record->window)
        return 0;
    const DocWindow window = record->window;
    if (!(record->flags & kWindowExists))
        SetPortWindowPort(window);
    WStateHandle state = GetWindowState(window);
    (**state).classProc = pageClass;
    (**state).keyHandler = nullptr;
    whichSlideModified = -1;
    // Any other message skips the notebook entry and leaves, further down, with the window still
    // alive; only kMsgNew enters a page and then gives the window up.
    if (message == kMsgNew && !MakeNewProc(window, kind, -1)) {
        AbandonLender(window, record->flags);
        SetPort(savedPort);
        return 0;
    }
    // A page made here starts as one page across and one down, whereas InstallNewDrawWindow takes
    // its counts from the preferences.
    SetPageData(window, 1, 1);
    TakeFromDocumentWindow(state);
    if (kind == kPageKindDrawing)
        (**state).flags |= kDrawingShown;
    if (!(record->flags & kWindowExists))
        QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), kMsgSizeStructure, window, nullptr);
    record->dialogNumber = (**state).drawingID;   // the field after the kind answers the new drawing's id
    if (NoteBookRec* nb = NotebookHeader(notebook))
        nb->lastDrawingMade = SheetRef{(**state).drawingID, kSheetDrawing};
    if (currentPrefs) {
        RulerRec ruler;
        std::memcpy(&ruler, &(**currentPrefs).drawingGrid, sizeof ruler);
        SetWindowRuler(window, ruler);
        SetRuler(window, ruler.flags & kRulersShown, 0);
    }
    if (message != kMsgNew)
        return 1;
    // The rectangle needs the element table from MakeNewProc and the page size in the state, and
    // it is made through the window, so it has to come before DisposeLender.
    if (kind == kPageKindBackground)
        PutRectInBackground(window);
    (**state).scale = scale;
    const DocWindow documentWindow = GetCurrentDocumentWindow();
    if (DrawOrBackwindow(documentWindow))
        if (WStateHandle documentState = GetWindowState(documentWindow)) {
            SetToolPalette(documentWindow, (**documentState).currentTool);
            (**state).currentTool = (**documentState).currentTool;
        }
    DisposeLender(window, record->flags);
    SetPort(savedPort);
    if (kind != kPageKindDrawing && TheTemplateFloater)   // the applicator's thumbnails take the new one in
        BackClass(kMsgSetup, TheTemplateFloater, nullptr);
    return 1;
}

DrawRec* MakeNewEmptyDrawingWindow(Handle notebook, int16_t, int16_t kind)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    // An id of 32767 is the last one given: raising lastDrawingId beyond INT16_MAX would overflow,
    // so the request is refused.
    if (!nb || kind != kPageKindDrawing || nb->lastDrawingId == INT16_MAX)
        return nullptr;
    const int16_t index = GetOpenDrawing(notebook);
    if (index < 0)
        return nullptr;
    // Adding a record can move the notebook's data, so the header is fetched again. The counters
    // are raised only after GetOpenDrawing succeeded, so a refused page uses up neither id nor
    // number.
    nb = NotebookHeader(notebook);
    const int16_t id = ++nb->lastDrawingId;
    const int16_t number = ++nb->pageCounter;
    DrawRec* rec = NotebookDrawingAt(notebook, index);
    rec->flags = kDrawRecNotInstalled;
    rec->id = id;
    rec->window = GetCurrentDocumentWindow();
    rec->windowState = Handle::FromId(kNoWindowMarker);
    Str255 title{};
    NumberedTitle(15, number, title);
    // The record's name is a length byte and at most 63 characters, so a title of 80 is cut to 63.
    const uint8_t length = std::min<uint8_t>(title[0], 63);
    rec->name[0] = length;
    std::memcpy(rec->name + 1, title + 1, length);
    SetIndexTable(notebook);
    return NotebookDrawingAt(notebook, index);
}

int16_t InstallNewDrawWindow(DrawRec* record)
{
    if (!record)
        return 0;
    WindowCreationRec creation{};
    creation.kind = kDocumentWindowKind;
    creation.topInset = kPageTopInset;
    const int16_t id = record->id;
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    if (!ScrollWindClass(kMsgNew, 0, &creation) || !creation.window)
        return 0;
    const DocWindow window = creation.window;
    SetPortWindowPort(window);
    WStateHandle state = GetWindowState(window);
    // What the stored page already holds stays its own: entering the page gives it a fresh table, drawing
    // information, the lender's (empty) title and the flags of its kind only, which would lose its
    // elements, name and the flags a document stores with it. A background or layout read from a document
    // keeps its kind and class.
    Handle notebook = GetCurrentNoteBook();
    DrawRec stored{};
    IDtoDrawHandle(notebook, id, &stored);
    const int16_t kind = DrawRecKind(stored.flags) == kSheetBackground ? kPageKindBackground
                         : DrawRecKind(stored.flags) == kSheetTemplate ? kPageKindLayout
                                                                       : kPageKindDrawing;
    (**state).classProc = kind == kPageKindBackground ? ProcedureID(BackgroundWindClass)
                          : kind == kPageKindLayout   ? ProcedureID(TemplateWindClass)
                                                      : ProcedureID(DrawWindClass);
    if (!MakeNewProc(window, kind, id)) {
        AbandonLender(window, creation.flags);
        SetPort(savedPort);
        return 0;
    }
    if (DrawRec* rec = nullptr; IDtoPDrawHandle(notebook, id, &rec)) {
        std::memcpy(rec->name, stored.name, sizeof rec->name);
        rec->flags = uint16_t(stored.flags & ~kDrawRecNotInstalled);
        // The stored table replaces the fresh one in both the record and the state, which must
        // name the same table. The comparison keeps the table from being deleted when the record
        // already holds it.
        if (IsElementTable(stored.elements) && stored.elements != rec->elements) {
            DeleteATable(window, ElementTableHandle(rec->elements), 0);
            rec->elements = stored.elements;
            (**state).classData = stored.elements;
        }
        // Stored drawing information is taken over only when it is large enough for an
        // OtherInfoRec; otherwise the fresh one from MakeNewProc stays.
        if (IsValidHdl(stored.drawInfo) && GetHandleSize(stored.drawInfo) >= Size(sizeof(OtherInfoRec))
            && stored.drawInfo != rec->drawInfo) {
            DeleteHandle(rec->drawInfo);
            rec->drawInfo = stored.drawInfo;
            (**state).otherInfo = stored.drawInfo;
        }
    }
    int16_t down = 1, across = 1;
    if (currentPrefs) {
        // A preference of 0 gives 1 page and 15 gives 10; without preferences the drawing is a
        // single page.
        down = std::clamp<int16_t>((**currentPrefs).pagesDown, 1, 10);
        across = std::clamp<int16_t>((**currentPrefs).pagesAcross, 1, 10);
    }
    SetPageData(window, across, down);
    TakeFromDocumentWindow(state);
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), kMsgSizeStructure, window, nullptr);
    if (NoteBookRec* nb = NotebookHeader(notebook))
        nb->lastDrawingMade = SheetRef{id, kSheetDrawing};
    DisposeLender(window, creation.flags);
    SetPort(savedPort);
    // The caller's record is refilled from the notebook, because the installation changed the
    // entry there. The flag is then cleared in both places, so neither copy asks for a second
    // installation.
    IDtoDrawHandle(notebook, id, record);
    if (DrawRec* stored = nullptr; IDtoPDrawHandle(notebook, id, &stored))
        stored->flags &= uint16_t(~kDrawRecNotInstalled);
    record->flags &= uint16_t(~kDrawRecNotInstalled);
    return 1;
}

int16_t MakeNewDrawingWindow(Handle notebook, int16_t showApplicator, int16_t kind)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || kind < kPageKindDrawing || kind > kPageKindLayout)
        return 0;
    WindowCreationRec record{};
    record.kind = kDocumentWindowKind;
    ProcPtr pageClass = ProcedureID(DrawWindClass);
    int16_t number = 0, item = 15;
    const DocWindow documentWindow = GetCurrentDocumentWindow();
    record.topInset = kPageTopInset;
    if (kind == kPageKindBackground) {
        record.flags = kCreateBackground;
        pageClass = ProcedureID(BackgroundWindClass);
        // The counter goes up before the page is made and is not lowered on failure: from 2, the
        // title gets 3, and after a failed attempt the next one gets 4.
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

    const int16_t made = QVSendMessage(pageClass, kMsgNew, 0, &record);
    if (made && kind == kPageKindLayout) {
        // NewDrawingPageProc has left the new id in lastDrawingMade; the header is fetched anew
        // since creating the page added a record.
        SetPickerToID(NotebookHeader(notebook)->lastDrawingMade.id);
        if (showApplicator && TheTemplateFloater) {
            TempApplicClass(kMsgShowPalette, TheTemplateFloater, nullptr);
            SelectWindow(WindowRef(TheTemplateFloater));
        }
    }
    return made ? 1 : 0;
}

namespace {

constexpr int16_t kRemoveBackgroundsQuestion = 8013;
constexpr int16_t kRemoveLayoutsQuestion = 8014;

const OtherInfoRec* LinkInfo(const DrawRec* d)
{
    if (!d || !IsValidHdl(d->drawInfo) || GetHandleSize(d->drawInfo) < Size(sizeof(OtherInfoRec)))
        return nullptr;
    return reinterpret_cast<const OtherInfoRec*>(*d->drawInfo);
}

bool IsLinked(Handle notebook, int16_t id, bool layout)
{
    // The walk ends at the first index without a record. Backgrounds and layouts count as linking
    // drawings too, so a background used only by an unused layout is still linked.
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if (const OtherInfoRec* info = LinkInfo(d))
            if ((layout ? info->masterId : info->backgroundId) == id)
                return true;
    return false;
}

int16_t RemoveUnused(Handle notebook, int16_t ask, bool layouts)
{
    // Only the low byte decides: 1 asks, 0x100 does not. Declining leaves before the notebook is
    // read.
    if (ask & 0xFF) {
        SysBeep(1);
        if (!YesNoAlert(layouts ? kRemoveLayoutsQuestion : kRemoveBackgroundsQuestion, nullptr))
            return 0;
    }
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    const int16_t current = nb->backgroundId;
    const uint16_t flag = layouts ? kDrawRecTemplate : kDrawRecBackground;
    // The ids first: each deletion moves the drawing records.
    std::vector<int16_t> unused;
    // Links are judged while all drawings are still present. If layout 7 is unused and alone links
    // to background 9, removing backgrounds first keeps 9; removing layouts and then backgrounds
    // deletes both, unless 9 is the current background.
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        if (!(d->flags & flag) || IsLinked(notebook, d->id, layouts))
            continue;
        if (!layouts && d->id == current)
            continue;
        unused.push_back(d->id);
    }
    for (int16_t id : unused)
        DeleteDrawingSheetID(notebook, id);
    return 1;
}

}  // namespace

bool IsBackgroundLinked(Handle notebook, int16_t id) { return IsLinked(notebook, id, false); }
bool IsLayoutLinked(Handle notebook, int16_t id) { return IsLinked(notebook, id, true); }
int16_t RemoveUnusedBackgrounds(Handle notebook, int16_t ask) { return RemoveUnused(notebook, ask, false); }
int16_t RemoveUnusedLayouts(Handle notebook, int16_t ask) { return RemoveUnused(notebook, ask, true); }
