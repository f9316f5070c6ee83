// SplitWindows.cpp - the split document window: its record and panes, routing a message to a pane with the
// pane's window state put into the window and narrowed to the pane, preparing panes for direct work,
// turning the split on and off, following the sheet in front, the pane layout, the separator and its drag,
// clicks, mouse moves, size changes and the pane borders.
//
//  (1) While split, the window's reference constant is the active pane's window state and its class is
//      SplitWindClass; only during a routed message is it the messaged pane's state with the pane's class.
//  (2) A pane's window state keeps the layout of the whole window; its pane's rectangles are worked out
//      while a message is routed to it (AdjustWinData) and what the pane's class changed is carried back
//      (RestoreWinData).
//  (3) splitEntryLevel counts nested SplitWindClass calls; the clean-ups run at the outermost one only.
#include "document/windows/SplitWindows.h"

#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowEvents.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Runs a document window that shows a data sheet and a drawing page side by side. SplitWindClass
// receives the window's messages, handles the split's own business (separator, pane switching,
// sizes) and passes the rest to one or both panes through SendMessageToPanes. That routing
// brackets each pane message with AdjustWinData and RestoreWinData, which lend the pane's state to
// the window and take it back. Pane 0 is the active pane, so becoming active reorders the record,
// and code that wants a certain view looks it up by class. The split record hangs off the notebook
// and can vanish during a message, so it is fetched again afterwards.
int32_t splitEntryLevel = 0;
// Scratch regions that NewProc allocates on first use and keeps. SendMessageToPanes builds the
// visible area of a pane in rRgn and the rectangle of the other pane in sRgn, and skips the
// clipping when either is still null.
RgnHandle rRgn = nullptr;
RgnHandle sRgn = nullptr;
RgnHandle tRgn = nullptr;

namespace {

constexpr int16_t kSeparatorWidth = 3;
constexpr int16_t kScrollBarRoom = 15;
constexpr int16_t kSeparatorCursor = 1001;
constexpr uint32_t kPaneLayingOut = 0x20000;   // creation flag of a pane's state while it lays out

ProcPtr DataClass() { return ProcedureID(DataWindClass); }
ProcPtr DrawClass() { return ProcedureID(DrawWindClass); }
ProcPtr SplitClass() { return ProcedureID(SplitWindClass); }

WStateHandle StateOf(DocWindow window) { return window ? GetWindowState(window) : WStateHandle(); }

ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = StateOf(window);
    return state ? (**state).classProc : ProcPtr(0);
}

// The split record remembers states that may since have been freed with their page, so a
// remembered state goes through this test before it is dereferenced.
bool ValidState(WStateHandle state) { return state && IsWindowState(state); }

// The index must be 0 or 1; nothing checks it here. The reference points into the relocatable
// block of the handle, so code that keeps it across calls that can move memory holds a HandleLock
// first.
SplitPaneRec& Pane(SplitInfoHandle info, int16_t n) { return (**info).panes[n]; }

// The window's port bounds with the top at 0 and the scroll bars' room taken off the right and the bottom.
Rect SplitBounds(DocWindow window)
{
    Rect bounds{};
    GetWindowPortBounds(window, &bounds);
    bounds.top = 0;
    bounds.right = int16_t(bounds.right - kScrollBarRoom);
    bounds.bottom = int16_t(bounds.bottom - kScrollBarRoom);
    return bounds;
}

// Puts a pane's state into the window, lets its class lay out the whole window, and puts the window's own
// state back.
int16_t LayOutPane(DocWindow window, const SplitPaneRec& pane)
{
    // A pane without a valid state answers 0 and gets no message. SizeStructure takes that 0 as
    // the signal to stop its loop.
    if (!ValidState(pane.state))
        return 0;
    const uint32_t record = GetWRefCon(window);
    SetWRefCon(window, pane.state.Id());
    (**pane.state).flags |= kPaneLayingOut;
    // The message goes straight to the pane's class, not to the class named in the state, so it
    // works whether or not the state is marked with SplitWindClass at the moment.
    const int16_t result = QVSendMessage(pane.classProc, kMsgSizeStructure, window, nullptr);
    SetWRefCon(window, record);
    return result;
}

// kMsgOut carries the view being switched to.
ViewSwitchRec SwitchTo(SheetRef sheet) { return {sheet.id, sheet.kind == kSheetDrawing ? -1 : 1}; }

// Locks a handle for a scope and then restores the lock state it found instead of plainly
// unlocking, so an inner lock doesn't release an outer one. The validity test on the way out
// matters because a message sent under the lock may dispose the handle.
struct HandleLock {
    Handle h;
    SignedByte state;
    explicit HandleLock(Handle handle) : h(handle), state(HGetState(handle)) { HLock(h); }
    ~HandleLock()
    {
        if (IsValidHdl(h))
            HSetState(h, state);
    }
};

// ---- Routing -------------------------------------------------------------------------------------------

int16_t SendMessageToPanes(SplitInfoHandle info, int16_t message, DocWindow window, void* data, int16_t which,
                           bool clip, bool geometry, bool origin, bool border)
{
    // Sends one message to the panes and returns the answer of the last pane that got it, or 1 if
    // none could take it. The argument which selects the target: 0 means the active pane alone,
    // while 1 means both panes, not pane 1. The four flags choose clipping, pane rectangles, the
    // shifted origin and border drawing.
    CGrafPtr port = GetWindowPort(window);
    RgnHandle keptVisible = NewRgn();
    if (keptVisible)
        GetPortVisibleRegion(port, keptVisible);
    const Rect bounds = SplitBounds(window);
    HandleLock lock(info);
    const bool pushed = GetCurrentNoteBook() != nullptr;
    if (pushed)
        PushDoc();
    // The pane classes may work on the current document, so the document of this window is made
    // current for the routing. PushDoc is balanced by PopDoc on both ways out, and only when there
    // was a current notebook to keep.
    if (WStateHandle state = StateOf(window); state && (**state).docIndex >= 0)
        SwitchToDoc((**state).docIndex);
    int16_t result = 1;
    const int16_t order[2] = {1, 0};
    // For both panes the order is 1, then 0. RestoreWinData leaves the window holding the state of
    // the pane it restored, so the active pane must come last for the window to end up on its
    // state.
    for (int16_t k = which == 1 ? 0 : 1; k < 2; ++k) {
        int16_t n = which == 1 ? order[k] : which;
        const SplitPaneRec pane = Pane(info, n);
        if (pane.sheet.id >= 0 && pane.sheet.kind >= 0 && ValidState(pane.state)) {
            // The data sheet is saved while the window still holds the data state; once the front
            // sheet is changed for the other pane that moment has passed.
            if (ClassOf(window) == DataClass())
                SaveCurrentSheet(window);
            SetFrontSheet(window, GetNoteBookForQVWindow(window), pane.sheet);
            if (clip && keptVisible && rRgn && sRgn) {
                Rect area = pane.paneRect;
                if (border)
                    AddBorderToPane(&area, &bounds, 1, 1);
                // The visible region becomes the pane's area cut with what was visible before, so
                // a pane's drawing can't spill over its neighbour or over a part of the window
                // that is covered. With a single target the other pane's rectangle is taken out as
                // well.
                RectRgn(rRgn, &area);
                SectRgn(rRgn, keptVisible, rRgn);
                if (which != 1) {
                    RectRgn(sRgn, &Pane(info, int16_t(1 - n)).paneRect);
                    DiffRgn(rRgn, sRgn, rRgn);
                }
                SetPortVisibleRegion(port, rRgn);
            }
            AdjustWinData(window, info, n, true, geometry, origin);
            // The class is read before sending because the message may reorder or change the
            // panes; it is the key by which the pane is found again afterwards.
            const ProcPtr cls = Pane(info, n).classProc;
            result = QVSendMessage(cls, message, window, data);
            // A message that closed the document took the split record and the window with it.
            if (!IsValidHdl(info) || GetSplitInfo(window) != info) {
                if (pushed)
                    PopDoc();
                if (keptVisible)
                    DisposeRgn(keptVisible);
                return result;
            }
            // A class that changed the pane's class during the message is found again by its old class.
            if (Pane(info, n).classProc != cls) {
                const int16_t again = PaneForClass(info, cls);
                n = again >= 0 ? again : n;
            }
            // Only the nesting level that prepared a pane restores it. A nested call finds the
            // pane already prepared, AdjustWinData then does nothing, and entryLevel still names
            // the outer call, which does the restoring. Panes prepared through PreparePane wait
            // for UnpreparePane.
            if (Pane(info, n).prepared && Pane(info, n).entryLevel == splitEntryLevel &&
                !Pane(info, n).preparedByPreparePane)
                RestoreWinData(window, info, n);
        }
        // The full visible region returns before the border is drawn and before the next pane is
        // clipped, since each pass starts from the window's own region and not from that of the
        // pane before.
        if (clip && keptVisible)
            SetPortVisibleRegion(port, keptVisible);
        if (border)
            DrawPaneBorder(window, &Pane(info, n).paneRect, &bounds, 1, 1);
    }
    if (pushed)
        PopDoc();
    if (keptVisible)
        DisposeRgn(keptVisible);
    return result;
}

// ---- Turning the split on and off ------------------------------------------------------------------------

bool FindData(Handle notebook, SplitPaneRec* pane)
{
    // Picks the data sheet for a pane in falling preference: the notebook's current sheet if it is
    // a data sheet with a valid token, then the last data sheet used, then the first sheet, and
    // finally a newly added one.
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return false;
    pane->sheet = {nb->currentSheetId, kSheetData};
    const SheetRec* sheet = SheetToPtr(notebook, pane->sheet.id);
    if (!sheet || KindOfSheet(*sheet) != kSheetData || !ValidToken(SheetToken(pane->sheet))) {
        pane->sheet.id = nb->lastDataSheetId >= 0 && SheetToPtr(notebook, nb->lastDataSheetId) &&
                                 KindOfSheet(*SheetToPtr(notebook, nb->lastDataSheetId)) == kSheetData
                             ? nb->lastDataSheetId
                             : FirstSheet(notebook);
        if (pane->sheet.id < 0)
            pane->sheet.id = AddSheet(GetCurrentDocumentWindow(), notebook, kContentData);
        // The header pointer is fetched again because adding a sheet can move the notebook's block
        // in memory.
        nb = NotebookHeader(notebook);
    }
    // The data view's state comes from the notebook header and not from the sheet, so switching
    // between data sheets keeps the same state. Drawing pages differ: each page record carries a
    // state of its own.
    pane->state = WStateHandle(nb->sheetViewState);
    return pane->sheet.id >= 0 && ValidToken(SheetToken(pane->sheet));
}

// Picks the drawing page for a pane: the last page used, unless it is missing or is a background
// or template page, then the first page of the page category, and finally a new page that also
// gets an outline item. Returns false unless the page ends up with a valid window state.
bool FindChart(Handle notebook, SplitPaneRec* pane)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return false;
    int16_t id = nb->lastPageId;
    DrawRec page{};
    if (id < 0 || !IDtoDrawHandle(notebook, id, &page) || (page.flags & (kDrawRecBackground | kDrawRecTemplate)))
        id = GetFirstDrawing(kCategoryPage);
    if (id < 0 || !ValidToken(SheetToken(SheetRef{id, kSheetDrawing}))) {
        if (!MakeNewDrawingWindow(notebook, 0, kPageKindDrawing))
            return false;
        nb = NotebookHeader(notebook);
        id = nb->lastDrawingId;
        AppendNewOutlineItem(notebook, GetCurrentDocumentWindow(), gOut, nb->outlinerId, id);
    }
    pane->sheet = {id, kSheetDrawing};
    if (!IDtoDrawHandle(notebook, id, &page))
        return false;
    // A page that is not installed is installed first, and its record is then read again, because
    // page is a local copy and the state to use is taken from the record as it stands after
    // installing.
    if (page.flags & kDrawRecNotInstalled) {
        InstallNewDrawWindow(&page);
        IDtoDrawHandle(notebook, id, &page);
    }
    pane->state = WStateHandle(page.windowState);
    return ValidState(pane->state);
}

// Finds a sheet and a state for both panes. Each pane is looked up on a copy and stored only on
// success, so a failed lookup leaves that pane's entry as it was; pane 0 may already be updated
// when pane 1 fails.
int16_t CheckForValidPanes(SplitInfoHandle info, DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    int16_t result = 0;
    for (int16_t n = 0; n < 2; ++n) {
        SplitPaneRec pane = Pane(info, n);
        const bool ok = pane.classProc == DataClass() ? FindData(notebook, &pane) : FindChart(notebook, &pane);
        if (WStateHandle record = StateOf(window))
            (**record).flags |= kPaneLayingOut;
        if (!ok)
            return 0;
        Pane(info, n).sheet = pane.sheet;
        Pane(info, n).state = pane.state;
        result = 1;
    }
    return result;
}

int16_t ActivateSplit(SplitInfoHandle info, DocWindow window)
{
    (**info).splitOn = 1;
    CalcPaneRects(info, window);
    // The view that was not shown becomes the active pane.
    if (ClassOf(window) == Pane(info, 0).classProc)
        MakePaneActive(info, 1);
    // The sheets are looked up only after the panes have their final order, because the steps
    // below display pane 0 and hand its state to the window.
    if (!CheckForValidPanes(info, window))
        return 0;
    DisplayToken(SheetToken(Pane(info, 0).sheet));
    const SplitPaneRec& active = Pane(info, 0);
    // From here on the window's state names SplitWindClass, which is what brings later messages to
    // the split instead of to a single view.
    SetWRefCon(window, active.state.Id());
    (**active.state).classProc = SplitClass();
    return 1;
}

int16_t DeactivateSplit(SplitInfoHandle info, DocWindow window)
{
    (**info).splitOn = 0;
    (**info).needsScrollUpdate = 1;
    // A pane still prepared gets its whole-window layout and origin back before the split's class
    // is taken off the states.
    RestoreWinData(window, info, 0);
    for (int16_t n = 0; n < 2; ++n) {
        const SplitPaneRec& pane = Pane(info, n);
        // Each state still marked with SplitWindClass gets the class of its own view again.
        // Callers then send messages through ClassOf(window), which would otherwise lead back into
        // the split.
        if (ValidState(pane.state) && (**pane.state).classProc == SplitClass())
            (**pane.state).classProc = pane.classProc;
    }
    return 1;
}

// Toggles the split: the first call builds the record from the view on show and a matching
// partner, and later calls reuse the stored record. Returns 1 when the window has changed over and
// 0 when it could not. Both outcomes put the caller's port back.
int16_t NewProc(int16_t message, DocWindow window)
{
    GrafPtr keptPort = nullptr;
    GetPort(&keptPort);
    SetPortWindowPort(window);
    for (RgnHandle* r : {&rRgn, &sRgn, &tRgn})
        if (!*r && !(*r = NewRgn())) {
            SetPort(keptPort);
            return 0;
        }
    Handle notebook = GetNoteBookForQVWindow(window);
    NoteBookRec* nb = NotebookHeader(notebook);
    SplitInfoHandle info = GetSplitInfo(window);
    const bool stored = bool(info);
    auto fail = [&] {
        if (info && !stored)
            DisposeHandle(info);
        SysBeep(10);
        SetPort(keptPort);
        return int16_t(0);
    };
    if (!nb)
        return fail();
    if (!info) {
        info = SplitInfoHandle(NewHandleClear(sizeof(SplitInfoRec)));
        if (!info)
            return fail();
        SplitPaneRec data{}, drawing{};
        data.classProc = DataClass();
        drawing.classProc = DrawClass();
        // The view on show supplies its own pane from the front sheet and the window's state, and
        // only the partner has to be searched for or made. A window that shows neither a data
        // sheet nor a drawing can't be split.
        const ProcPtr shows = ClassOf(window);
        SheetRef front{};
        GetFrontSheet(window, &front);
        if (shows == DrawClass()) {
            drawing.sheet = front;
            drawing.state = StateOf(window);
            if (!FindData(notebook, &data))
                return fail();
        } else if (shows == DataClass()) {
            data.sheet = front;
            data.state = StateOf(window);
            if (!FindChart(notebook, &drawing))
                return fail();
            SetFrontSheet(window, notebook, front);   // making a page may have shown it
        } else {
            return fail();
        }
        if (data.sheet.id < 0 || drawing.sheet.id < 0)
            return fail();
        if (!(nb = NotebookHeader(notebook)))
            return fail();
        nb->splitInfo = info;
        Pane(info, 0) = data;
        Pane(info, 1) = drawing;
        CalcPaneRects(info, window);
    }
    if ((**info).splitOn) {
        // Turning the split off expects the window to hold the active pane's state. If it holds
        // another one the request is refused with a beep; kMsgOld skips this test.
        if (message != kMsgOld && GetWRefCon(window) != Pane(info, 0).state.Id()) {
            SysBeep(10);
            SetPort(keptPort);
            return 0;
        }
        DeactivateSplit(info, window);
    } else if (!ActivateSplit(info, window)) {
        (**info).splitOn = 0;
        return fail();
    }
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    QVSendMessage(ClassOf(window), kMsgSizeStructure, window, nullptr);
    SetPort(keptPort);
    return 1;
}

// ---- Following the sheet in front -------------------------------------------------------------------------

int16_t CheckForSwitch(SplitInfoHandle info, DocWindow window)
{
    // Brings the record in line with the sheet now in front. A sheet that is neither data nor
    // drawing ends the split, a sheet of the other pane's kind makes that pane active, and another
    // sheet of the active kind replaces the one in pane 0.
    SheetRef front{};
    GetFrontSheet(window, &front);
    if (front.kind != kSheetDrawing && front.kind != kSheetData) {
        DeactivateSplit(info, window);
        return 1;
    }
    HandleLock lock(info);
    bool changed = false;
    const SplitPaneRec& active = Pane(info, 0);
    if (active.sheet.kind == front.kind && active.sheet.id != front.id) {
        changed = true;
        // The pane is restored while the record still points at the old state; once pane.state is
        // overwritten below, the saved layout could no longer be put back where it came from.
        UnpreparePane(active.classProc, window, info);
    }
    if (Pane(info, 1).sheet.kind == front.kind) {
        changed = changed || Pane(info, 1).sheet.id != front.id;
        MakePaneActive(info, 1);
    }
    if (changed)
        InvalWindowRect(window, &Pane(info, 0).paneRect);
    SplitPaneRec& pane = Pane(info, 0);
    // Each drawing page has its own state, so the page being left must lose the SplitWindClass
    // mark and get its view class back. The page record is compared first, so that a state the
    // page no longer uses is left alone.
    if (pane.classProc == DrawClass()) {
        DrawRec page{};
        if (IDtoDrawHandle(GetNoteBookForQVWindow(window), pane.sheet.id, &page) &&
            page.windowState.Id() == pane.state.Id() && ValidState(pane.state) &&
            (**pane.state).classProc == SplitClass())
            (**pane.state).classProc = pane.classProc;
    }
    pane.sheet = front;
    pane.state = StateOf(window);
    if (pane.state) {
        (**pane.state).classProc = SplitClass();
        (**pane.state).flags |= kPaneLayingOut;
    }
    (**info).needsScrollUpdate = 1;
    return 1;
}

// ---- Pane messages --------------------------------------------------------------------------------------

int16_t InProc(SplitInfoHandle info, DocWindow window, void* data)
{
    // A window that takes no part in the split gets the message through its own class. The same
    // happens after CheckForSwitch if the new front sheet has just ended the split.
    if (!CheckForSplitProc(info, window, nullptr))
        return QVSendMessage(ClassOf(window), kMsgIn, window, data);
    CheckForSwitch(info, window);
    if (!(**info).splitOn)
        return QVSendMessage(ClassOf(window), kMsgIn, window, data);
    const int16_t result = SendMessageToPanes(info, kMsgIn, window, data, 0, true, true, true, false);
    if (WStateHandle state = StateOf(window))
        (**state).classProc = SplitClass();
    return result;
}

// While the window carries SplitWindClass, leaving is routed to the active pane. Otherwise the
// window already has a view class: its pane is restored, that class gets the message, and the
// whole window is repainted if it no longer belongs to a pane afterwards.
int16_t OutProc(SplitInfoHandle info, DocWindow window, void* data)
{
    if (ClassOf(window) == SplitClass())
        return SendMessageToPanes(info, kMsgOut, window, data, 0, false, true, true, false);
    const int16_t pane = PaneForWindow(info, window);
    if (pane >= 0)
        RestoreWinData(window, info, pane);
    const int16_t result = QVSendMessage(ClassOf(window), kMsgOut, window, data);
    if (PaneForWindow(info, window) < 0) {
        Rect all{};
        GetWindowPortBounds(window, &all);
        InvalWindowRect(window, &all);
    }
    return result;
}

int16_t DoButtonProc(SplitInfoHandle info, DocWindow window, void* data)
{
    if (ClassOf(window) != SplitClass())
        return QVSendMessage(ClassOf(window), kMsgDoButton, window, data);
    const int16_t result = SendMessageToPanes(info, kMsgDoButton, window, data, 0, true, true, true, false);
    // The button may have closed the document or brought another sheet to the front, so the record
    // is fetched again before the panes are matched to the front sheet.
    if ((info = GetSplitInfo(window)) && (**info).splitOn)
        CheckForSwitch(info, window);
    return result;
}

// The buffer is used both ways: it comes in holding a class and goes out holding that pane's
// rectangle, so it must have room for either. A class of no pane leaves it unchanged. The result
// is 0 in each case and says nothing about success.
int16_t GetPaneRect(SplitInfoHandle info, void* data)
{
    if (!data)
        return 0;
    ProcPtr cls;
    std::memcpy(&cls, data, sizeof cls);
    const int16_t n = PaneForClass(info, cls);
    if (n >= 0)
        std::memcpy(data, &Pane(info, n).paneRect, sizeof(Rect));
    return 0;
}

// ---- Clicks, the separator, mouse moves, size changes -------------------------------------------------------

Point LocalMouse(DocWindow window)
{
    SetPortWindowPort(window);
    Point mouse{};
    GetMouse(&mouse);
    return mouse;
}

// The pane whose right-edge separator holds the local point, with the separator in *out; -1 none.
int16_t SeparatorAt(SplitInfoHandle info, DocWindow window, Point mouse, Rect* out)
{
    const Rect bounds = SplitBounds(window);
    for (int16_t n = 0; n < 2; ++n) {
        // The separator starts at the pane's right edge: a pane ending at 248 owns the columns 248
        // to 250. The right-hand pane ends at the bounds, so its separator would not fit inside
        // them and the last test rules it out.
        const int16_t a = Pane(info, n).paneRect.right;
        if (a <= mouse.h && mouse.h < a + kSeparatorWidth && 0 < mouse.v && mouse.v < bounds.bottom &&
            a + kSeparatorWidth <= bounds.right) {
            if (out)
                *out = {0, a, bounds.bottom, int16_t(a + kSeparatorWidth)};
            return n;
        }
    }
    return -1;
}

// Moves the origin for the location shown in the status box and leaves it moved. The caller must
// keep the true origin and write it back, as both the drag and the mouse move do.
void ShiftForLocation(SplitInfoHandle info, DocWindow window, int32_t keptV, int32_t keptH, int16_t h)
{
    WStateHandle state = StateOf(window);
    if (!state)
        return;
    const Rect& pane = Pane(info, 0).paneRect;
    (**state).originV = keptV - QDtoLCS(window, pane.top);
    (**state).originH = keptH - QDtoLCS(window, h);
    UpdateStatusBox(window, kStatusLocation);
}

// The separator dragged from start (local): 1.
int16_t DragSeparator(SplitInfoHandle info, DocWindow window, Point start, Rect separator)
{
    // Follows the mouse with an outline and changes the panes only after release. Dropped inside
    // the window, the separator sets a new division; pushed to either edge, it ends the split and
    // keeps the view that was growing.
    WStateHandle state = StateOf(window);
    const int32_t keptV = state ? (**state).originV : 0, keptH = state ? (**state).originH : 0;
    const bool drawing = Pane(info, 0).classProc == DrawClass();
    const int16_t grip = int16_t(start.h - separator.right);
    auto location = [&](int16_t h) {
        if (drawing)
            ShiftForLocation(info, window, keptV, keptH, int16_t(Pane(info, 0).paneRect.left + h - separator.right + grip));
    };
    location(start.h);
    // In XOR mode a second FrameRect at the same place removes the first. Each move therefore
    // draws the old outline again, shifts it and draws the new one, and one last FrameRect after
    // the loop clears it.
    PenMode(patXor);
    Pattern gray{};
    PenPat(GetQDGlobalsGray(&gray));
    FrameRect(&separator);
    DisplaySetPointerGrab(true);
    Point last = start;
    while (StillDown()) {
        const Point now = LocalMouse(window);
        if (now.h == last.h)
            continue;
        FrameRect(&separator);
        OffsetRect(&separator, int16_t(now.h - last.h), 0);
        FrameRect(&separator);
        last = now;
        location(now.h);
    }
    DisplaySetPointerGrab(false);
    if ((state = StateOf(window))) {
        (**state).originV = keptV;
        (**state).originH = keptH;
    }
    FrameRect(&separator);
    PenNormal();

    const Point release = LocalMouse(window);
    const Rect bounds = SplitBounds(window);
    // Letting go above or below the content, or at the column where the drag began, cancels it and
    // leaves the panes as they were.
    if (!(release.v > bounds.top && release.v < bounds.bottom) || release.h == start.h)
        return 1;
    const int16_t data = PaneForClass(info, DataClass()), draw = PaneForClass(info, DrawClass());
    if (data < 0 || draw < 0)
        return 1;
    const int16_t oldRight = Pane(info, data).paneRect.right;
    int16_t repaint = bounds.left;
    // A separator at 200 to 203 dragged 100 pixels to the right ends at 300 to 303: the data pane
    // now ends at 300 and the drawing pane starts at 303. Repainting starts at 200, the smaller of
    // the old and new edges, so the strip that changed hands is included.
    if (separator.left > bounds.left && separator.right < bounds.right) {
        Pane(info, data).paneRect.right = separator.left;
        Pane(info, draw).paneRect.left = separator.right;
        (**info).needsScrollUpdate = 1;
        for (int16_t n = 0; n < 2; ++n) {
            const SplitPaneRec& pane = Pane(info, n);
            if (!ValidState(pane.state))
                continue;
            (**pane.state).activeRect.right = bounds.right;
            (**pane.state).viewRect.right = bounds.right;
            LayOutPane(window, pane);
        }
        repaint = std::min(separator.left, oldRight);
    } else {
        // A separator still clear of the left edge must have reached the right one, so the data
        // pane stays; otherwise the drawing pane does. The kept pane has to be made active before
        // DeactivateSplit, because pane 0 is the one the window goes on showing.
        const int16_t keep = separator.left > bounds.left ? data : draw;
        if (keep != 0) {
            MakePaneActive(info, keep);
            DisplayToken(SheetToken(Pane(info, 0).sheet));
        }
        DeactivateSplit(info, window);
        // The pane kept takes the whole window.
        QVSendMessage(ClassOf(window), kMsgSizeStructure, window, nullptr);
        repaint = Pane(info, 0).classProc == DataClass() ? oldRight : bounds.left;
    }
    const Rect area = {bounds.top, repaint, bounds.bottom, bounds.right};
    InvalWindowRect(window, &area);
    return 1;
}

// Tests the separator first, then the panes. A click in the inactive pane makes that pane active
// and is then delivered to it, so one click both switches and acts. A null record returns 0.
int16_t ClickProc(SplitInfoHandle info, int16_t message, DocWindow window, ClickRec* click)
{
    if (!click)
        return 0;
    Point local = click->where;
    // kMsgContentClick already carries a local point, while the other click message carries a
    // global one.
    if (message != kMsgContentClick)
        WindowGlobalToLocal(window, &local);
    HandleLock lock(info);
    // The press decides, not where the pointer has gone since.
    Rect separator{};
    if (SeparatorAt(info, window, local, &separator) >= 0)
        return DragSeparator(info, window, local, separator);
    int16_t hit = -1;
    for (int16_t n = 0; n < 2; ++n)
        if (PtInRect(local, &Pane(info, n).paneRect))
            hit = n;
    // The click is in neither pane, for example in the scroll bar strip. The active pane handles
    // it, and since that may have changed the front sheet, the panes are matched to it afterwards.
    if (hit < 0) {
        const int16_t result = SendMessageToPanes(info, message, window, click, 0, true, true, true, false);
        if ((info = GetSplitInfo(window)) && (**info).splitOn)
            CheckForSwitch(info, window);
        return result;
    }
    if (hit != 0) {
        ViewSwitchRec change = SwitchTo(Pane(info, 0).sheet);
        QVSendMessage(ClassOf(window), kMsgOut, window, &change);
        MakePaneActive(info, hit);
        const SplitPaneRec& pane = Pane(info, 0);
        if (ValidState(pane.state))
            (**pane.state).classProc = pane.classProc;
        DisplayToken(SheetToken(pane.sheet));
        // Leaving one view and displaying another runs other classes, which may end the split or
        // close the document, so the record is fetched and tested again before the click goes on.
        if (!(info = GetSplitInfo(window)) || !(**info).splitOn)
            return 1;
    }
    SetPortWindowPort(window);
    // A zero bottom marks a layout whose scroll bars are not set yet; it is completed first so
    // that the click meets finished rectangles.
    if (ValidState(Pane(info, 0).state) && (**Pane(info, 0).state).activeRect.bottom == 0)
        SendMessageToPanes(info, kMsgSetScroll, window, nullptr, 0, false, true, true, false);
    return SendMessageToPanes(info, message, window, click, 0, true, true, true, false);
}

Point MouseMovedLast = {-32768, -32768};   // the last mouse point seen over a pane (local)

int16_t MouseMovedProc(SplitInfoHandle info, DocWindow window, void* data)
{
    const Point mouse = LocalMouse(window);
    // Away from the separator the move belongs to the active pane, and the point is remembered.
    // Points over the separator are not, so the comparison below is made with the last point over
    // a pane.
    if (WhichHSeparator(info, window, nullptr) < 0) {
        MouseMovedLast = mouse;
        return SendMessageToPanes(info, kMsgMouseMoved, window, data, 0, false, true, true, false);
    }
    SetThemeCursor(kThemeArrowCursor);
    if (CursHandle cursor = GetCursor(kSeparatorCursor))
        SetCursor(*cursor);
    if (Pane(info, 0).classProc == DrawClass() && (mouse.h != MouseMovedLast.h || mouse.v != MouseMovedLast.v)) {
        WStateHandle state = StateOf(window);
        if (state) {
            // The origin is shifted just long enough for the status box to be updated, and then
            // gets its kept values back.
            const int32_t keptV = (**state).originV, keptH = (**state).originH;
            ShiftForLocation(info, window, keptV, keptH, Pane(info, 0).paneRect.left);
            (**state).originV = keptV;
            (**state).originH = keptH;
        }
    }
    return 1;
}

// The active pane's class handles the resize under its own class, the other pane is laid out for
// the new size, and the division is recomputed. The state is left with the view's class; the
// outermost SplitWindClass call marks it as split again.
int16_t GrowProc(SplitInfoHandle info, int16_t message, DocWindow window, void* data)
{
    int16_t result = 0;
    if (WStateHandle state = StateOf(window)) {
        (**state).classProc = Pane(info, 0).classProc;
        result = QVSendMessage(Pane(info, 0).classProc, message, window, data);
    }
    LayOutPane(window, Pane(info, 1));
    CalcPaneRects(info, window);
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    return result;
}

// Lays out pane 1 and then pane 0, stopping at the first 0, and recomputes the pane rectangles in
// either case.
int16_t SizeStructure(SplitInfoHandle info, DocWindow window)
{
    int16_t result = 1;
    for (int16_t n = 1; n >= 0 && result != 0; --n)
        result = LayOutPane(window, Pane(info, n));
    CalcPaneRects(info, window);
    return result;
}

}  // namespace

// ---- Queries and pane work ------------------------------------------------------------------------------------

SplitInfoHandle GetSplitInfo(DocWindow window)
{
    // Goes from the window through the document list to its notebook and the record stored there.
    // An empty handle means there is no record; a record alone doesn't mean the split is on, which
    // splitOn tells.
    if (!window || window == kTossedDocWindow || window == kNoWindowMarker)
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

// Looks for the pane whose state the window holds, and only then for one whose state has the
// window's class. The second pass can still find the pane when the window has moved to a state not
// yet in the record. A zero reference constant never matches in the first pass.
int16_t PaneForWindow(SplitInfoHandle info, DocWindow window)
{
    if (!info || !window)
        return -1;
    const uint32_t record = GetWRefCon(window);
    for (int16_t i = 0; i < 2; ++i)
        if ((**info).panes[i].state.Id() == record && record != 0)
            return i;
    const ProcPtr cls = ClassOf(window);
    for (int16_t i = 0; i < 2; ++i) {
        WStateHandle state = (**info).panes[i].state;
        if (ValidState(state) && (**state).classProc == cls)
            return i;
    }
    return -1;
}

// With two panes this is a swap. The entries move whole, with their rectangles, so nothing moves
// on the screen; only the order changes. Indices found earlier are stale afterwards.
void MakePaneActive(SplitInfoHandle info, int16_t n)
{
    if (!info || n <= 0 || n > 1)
        return;
    const SplitPaneRec moved = (**info).panes[n];
    for (int16_t i = n; i > 0; --i)
        (**info).panes[i] = (**info).panes[i - 1];
    (**info).panes[0] = moved;
    (**info).activePane = 0;
}

int16_t GetSplitPaneRect(DocWindow window, int16_t which, Rect* out)
{
    SplitInfoHandle info = GetSplitInfo(window);
    if (!info || !(**info).splitOn)
        return 0;
    const int16_t pane = PaneForClass(info, which == 0 ? DataClass() : DrawClass());
    if (pane < 0)
        return 0;
    if (out)
        *out = (**info).panes[pane].paneRect;
    return 1;
}

// Tells whether the window takes part in a split and which view class really answers for it. With
// SplitWindClass in the state that is the active pane's class; a view class that has a pane stands
// for itself. Otherwise the result is 0 and the window's own class is handed out.
int16_t CheckForSplitProc(SplitInfoHandle info, DocWindow window, ProcPtr* out)
{
    const ProcPtr cls = ClassOf(window);
    if (info && (**info).splitOn) {
        if (cls == SplitClass()) {
            if (out)
                *out = (**info).panes[0].classProc;
            return 1;
        }
        const int16_t n = PaneForClass(info, cls);
        if (n >= 0) {
            if (out)
                *out = (**info).panes[n].classProc;
            return 1;
        }
    }
    if (out && window)
        *out = cls;
    return 0;
}

ProcPtr SuperClass(DocWindow window)
{
    SplitInfoHandle info = GetSplitInfo(window);
    const int16_t n = PaneForWindow(info, window);
    return n >= 0 ? (**info).panes[n].classProc : ProcPtr(0);
}

void ShrinkRect(Rect* rect, const Rect* pane)
{
    // The pane is a window of its own at its top-left corner: the rectangle is moved there and kept inside
    // it. Each side is clamped on its own, so a rectangle the layout left with a zero bottom (its scroll
    // bars not set yet) keeps that bottom.
    rect->top = std::max<int16_t>(int16_t(rect->top + pane->top), pane->top);
    rect->left = std::max<int16_t>(int16_t(rect->left + pane->left), pane->left);
    rect->bottom = std::min<int16_t>(int16_t(rect->bottom + pane->top), pane->bottom);
    rect->right = std::min<int16_t>(int16_t(rect->right + pane->left), pane->right);
}

// Lends a pane to the window: its state goes into the window, and the class, rectangles and origin
// are replaced as the flags ask, with the means to undo it kept in the pane. RestoreWinData is the
// counterpart.
void AdjustWinData(DocWindow window, SplitInfoHandle info, int16_t n, bool classToo, bool geometry, bool origin)
{
    if (!info || n < 0 || n > 1)
        return;
    SplitPaneRec& pane = Pane(info, n);
    // A prepared pane is left alone. Preparing it twice would save the adjusted values as the
    // originals and subtract the origin shift a second time.
    if (pane.prepared || !ValidState(pane.state))
        return;
    pane.prepared = 1;
    pane.classSwapped = classToo;
    pane.geometrySwapped = geometry;
    pane.originSwapped = origin;
    pane.preparedByPreparePane = 0;
    pane.entryLevel = int16_t(splitEntryLevel);
    (**info).preparedWindow = window;
    SetWRefCon(window, pane.state.Id());
    WStateRec& s = **pane.state;
    if (classToo) {
        pane.savedClass = s.classProc;
        s.classProc = pane.classProc;
        pane.adjustedClass = s.classProc;
    }
    if (geometry) {
        pane.savedContent = s.viewRect;
        pane.savedActive = s.activeRect;
        Rect area = pane.paneRect;
        area.top = 0;
        ShrinkRect(&s.viewRect, &area);
        ShrinkRect(&s.activeRect, &area);
        // The adjusted rectangles are kept next to the originals so that RestoreWinData can tell
        // whether the pane's class changed them.
        pane.adjustedContent = s.viewRect;
        pane.adjustedActive = s.activeRect;
        if (ControlRef field = s.cellEditor) {
            Rect b{};
            GetControlBounds(field, &b);
            b.right = int16_t(pane.paneRect.right - 6);
            SetControlBounds(field, &b);
        }
    }
    if (origin) {
        // The shift itself is stored, not the old origin, so that scrolling done during the
        // message survives the restore. An origin of 1000 with a shift of 600 is lent as 400;
        // scrolled to 450, it comes back as 1050.
        pane.shiftV = QDtoLCS(window, pane.paneRect.top);
        pane.shiftH = QDtoLCS(window, pane.paneRect.left);
        s.originV -= pane.shiftV;
        s.originH -= pane.shiftH;
        pane.adjustedOriginV = s.originV;
        pane.adjustedOriginH = s.originH;
    }
}

// Undoes what AdjustWinData did, guided by the swapped flags, and leaves the window holding this
// pane's state. Does nothing for a pane that isn't prepared or was prepared for a different
// window.
void RestoreWinData(DocWindow window, SplitInfoHandle info, int16_t n)
{
    if (!info || n < 0 || n > 1)
        return;
    SplitPaneRec& pane = Pane(info, n);
    if (!pane.prepared || (**info).preparedWindow != window)
        return;
    if (GetWRefCon(window) != pane.state.Id() && ClassOf(window) != pane.adjustedClass)
        return;   // something else has taken the window
    if (ValidState(pane.state)) {
        WStateRec& s = **pane.state;
        if (pane.classSwapped)
            s.classProc = pane.savedClass;
        // The test uses the class after it was put back, so the sheet is saved here only when the
        // state returns to the data class and the window still holds it.
        if (s.classProc == DataClass() && GetWRefCon(window) == pane.state.Id())
            SaveCurrentSheet(window);
        if (pane.geometrySwapped) {
            if (!EqualRect(&s.viewRect, &pane.adjustedContent) || !EqualRect(&s.activeRect, &pane.adjustedActive)) {
                // The pane's class changed them: the change is carried over to the whole window's layout.
                (**info).needsScrollUpdate = 1;
                // Only the size is carried over; the saved rectangle keeps its own top left
                // corner. With a saved top of 17 and a new height of 300 the bottom becomes 317.
                auto carry = [](Rect* kept, const Rect& now) {
                    kept->bottom = int16_t(kept->top + (now.bottom - now.top));
                    kept->right = int16_t(kept->left + (now.right - now.left));
                };
                carry(&pane.savedContent, s.viewRect);
                carry(&pane.savedActive, s.activeRect);
            }
            s.viewRect = pane.savedContent;
            s.activeRect = pane.savedActive;
        }
        if (pane.originSwapped) {
            s.originV += pane.shiftV;
            s.originH += pane.shiftH;
        }
    }
    SetWRefCon(window, pane.state.Id());
    pane.prepared = pane.classSwapped = pane.geometrySwapped = pane.originSwapped = 0;
    pane.preparedByPreparePane = 0;
}

// Lets code work in a pane directly, without a message. The result is handed to UnpreparePane
// later; null means there is no split, no such pane, or a pane that was already prepared, and
// UnpreparePane then does nothing, so nested pairs don't undo the outer one.
Handle PreparePane(ProcPtr classProc, DocWindow window)
{
    SplitInfoHandle info = GetSplitInfo(window);
    if (!info || !(**info).splitOn)
        return nullptr;
    const int16_t n = PaneForClass(info, classProc);
    if (n < 0 || Pane(info, n).prepared)
        return nullptr;
    AdjustWinData(window, info, n, true, true, true);
    // This mark keeps message routing and the final sweep in SplitWindClass from ending a
    // preparation that its caller still relies on. It is set after AdjustWinData, which clears it.
    Pane(info, n).preparedByPreparePane = 1;
    return info;
}

void UnpreparePane(ProcPtr classProc, DocWindow window, Handle given)
{
    // A handle with the ID -1 asks for the window's current record to be looked up. Any other
    // handle is checked for validity and size, because the document may have closed since
    // PreparePane returned it.
    SplitInfoHandle info = given.Id() == uint32_t(-1) ? GetSplitInfo(window) : SplitInfoHandle(given);
    if (!window || !info || !IsValidHdl(info) || GetHandleSize(info) < Size(sizeof(SplitInfoRec)))
        return;
    if (!(**info).splitOn)
        return;
    const int16_t n = PaneForClass(info, classProc);
    if (n >= 0)
        RestoreWinData(window, info, n);
}

// ---- Geometry ----------------------------------------------------------------------------------------------

void CalcPaneRects(SplitInfoHandle info, DocWindow window)
{
    if (!info)
        return;
    // The data pane goes on the left whichever pane is active. An unknown class gives -1, which is
    // raised to 0 to keep both indices in range.
    const int16_t data = std::max<int16_t>(PaneForClass(info, DataClass()), 0);
    const int16_t draw = int16_t(1 - data);
    const int32_t dw = Pane(info, data).paneRect.right - Pane(info, data).paneRect.left;
    const int32_t gw = Pane(info, draw).paneRect.right - Pane(info, draw).paneRect.left;
    Rect port{};
    GetWindowPortBounds(window, &port);
    port.right = int16_t(port.right - kScrollBarRoom);
    port.bottom = int16_t(port.bottom - kScrollBarRoom);
    const int32_t room = port.right - port.left - kSeparatorWidth;
    // The old widths keep their proportion. A port 515 wide leaves 497 after scroll bar and
    // separator; without earlier widths the data pane gets 0 to 248 and the drawing pane 251 to
    // 500. Widened to 615, the room is 597 and the data pane gets 597 * 248 / 497 = 297. The
    // product is taken in 32 bits before dividing.
    const int32_t f = dw > 0 && gw > 0 ? room * dw / (dw + gw) : room / 2;
    Pane(info, data).paneRect = port;
    Pane(info, draw).paneRect = port;
    Pane(info, data).paneRect.right = int16_t(port.left + f);
    Pane(info, draw).paneRect.left = int16_t(port.left + f + kSeparatorWidth);
}

int16_t WhichHSeparator(SplitInfoHandle info, DocWindow window, Rect* out)
{
    return info ? SeparatorAt(info, window, LocalMouse(window), out) : int16_t(-1);
}

// Widens the rectangle on the sides that don't touch the bounds, so the clip of a pane lets its
// border lines through. With both widths 1 and bounds from 0 to 500, a pane from 0 to 248 grows to
// 250 on the right and stays put on the left.
void AddBorderToPane(Rect* rect, const Rect* bounds, int16_t a, int16_t b)
{
    const int16_t grow = int16_t(a + b);
    if (bounds->top < rect->top)
        rect->top = std::max<int16_t>(bounds->top, int16_t(rect->top - grow));
    if (bounds->left < rect->left)
        rect->left = std::max<int16_t>(bounds->left, int16_t(rect->left - grow));
    if (rect->bottom < bounds->bottom)
        rect->bottom = std::min<int16_t>(int16_t(rect->bottom + grow), bounds->bottom);
    if (rect->right < bounds->right)
        rect->right = std::min<int16_t>(int16_t(rect->right + grow), bounds->right);
}

void LineInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const Rect* clip, int16_t size, int16_t mode)
{
    // The QuickDraw pen hangs below and to the right of its point, so the largest coordinate is
    // the edge less the pen size: 499 for a right edge of 500 and size 1. The inner max keeps the
    // upper limit from falling under the lower one, which std::clamp does not allow.
    auto h = [&](int16_t x) { return std::clamp<int16_t>(x, clip->left, int16_t(std::max<int16_t>(clip->left, int16_t(clip->right - size)))); };
    auto v = [&](int16_t y) { return std::clamp<int16_t>(y, clip->top, int16_t(std::max<int16_t>(clip->top, int16_t(clip->bottom - size)))); };
    // The clip is opened because the lines lie outside the pane. The port's clip and pen stay
    // changed; DrawPaneBorder saves and restores them around its calls.
    ClipRect(&wideOpen);
    PenSize(size, size);
    PenMode(mode);
    MoveTo(h(x1), v(y1));
    LineTo(h(x2), v(y2));
}

// Draws an inner line in patCopy and an outer one in patBic on each side that lies within the
// bounds. For panes 0 to 248 and 251 to 500 this gives lines at 248 and 250, and both panes clear
// the shared column 249, which fills the 3-pixel separator exactly.
void DrawPaneBorder(DocWindow window, const Rect* paneRect, const Rect* bounds, int16_t w, int16_t)
{
    GrafPtr keptPort = nullptr;
    GetPort(&keptPort);
    SetPortWindowPort(window);
    PenState pen{};
    GetPenState(&pen);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    const Rect& p = *paneRect;
    const int16_t l = p.left, t = p.top, r = p.right, b = p.bottom;
    if (bounds->top < t) {
        LineInRect(int16_t(l - w), int16_t(t - w), r, int16_t(t - w), bounds, w, patCopy);
        LineInRect(int16_t(l - w - 1), int16_t(t - w - 1), int16_t(r + w), int16_t(t - w - 1), bounds, 1, patBic);
    }
    if (bounds->left < l) {
        LineInRect(int16_t(l - w), int16_t(t - w), int16_t(l - w), b, bounds, w, patCopy);
        LineInRect(int16_t(l - w - 1), int16_t(t - w - 1), int16_t(l - w - 1), int16_t(b + w), bounds, 1, patBic);
    }
    if (b < bounds->bottom) {
        LineInRect(int16_t(l - w), b, r, b, bounds, w, patCopy);
        LineInRect(int16_t(l - w - 1), int16_t(b + w), int16_t(r + w), int16_t(b + w), bounds, 1, patBic);
    }
    if (r < bounds->right) {
        LineInRect(r, int16_t(t - w), r, b, bounds, w, patCopy);
        LineInRect(int16_t(r + w), int16_t(t - w - 1), int16_t(r + w), b, bounds, 1, patBic);
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    SetPenState(&pen);
    SetPort(keptPort);
}

// ---- The class ------------------------------------------------------------------------------------------------

int16_t SplitWindClass(int16_t message, DocWindow window, void* data)
{
    // Counts nested calls by scope, so the many return statements below can't leave the level too
    // high.
    struct Level {
        Level() { ++splitEntryLevel; }
        ~Level() { --splitEntryLevel; }
    } level;
    switch (message) {
    // These are served before the record is looked up, because NewProc is what creates it.
    case kMsgNew:
    case kMsgOld:
        return window ? NewProc(message, window) : int16_t(0);
    case kMsgCheckForSplit:
        return CheckForSplitProc(GetSplitInfo(window), window, static_cast<ProcPtr*>(data));
    default:
        break;
    }
    SplitInfoHandle info = GetSplitInfo(window);
    if (!info)
        return 0;
    // Kept so that the clean-up can tell whether the window was marked as split on entry; the
    // handlers below may leave a view's class in the state.
    const ProcPtr classBefore = ClassOf(window);
    int16_t result = 0;
    if (!(**info).splitOn) {
        // The class of the pane the window's state belongs to takes the message and stays the window's;
        // a state of no pane (a text sheet in front, say) keeps its own class.
        ProcPtr cls = SuperClass(window);
        if (cls) {
            if (WStateHandle state = StateOf(window))
                (**state).classProc = cls;
        } else if (classBefore != SplitClass()) {
            cls = classBefore;
        }
        result = cls ? QVSendMessage(cls, message, window, data) : int16_t(0);
    } else {
        switch (message) {
        case kMsgClose:
            // Closing frees the panes' states and the split record: the split ends first and the view in
            // front closes as it does unsplit.
            DeactivateSplit(info, window);
            return QVSendMessage(ClassOf(window), message, window, data);
        case kMsgDrawContent:
            result = SendMessageToPanes(info, message, window, data, 1, true, true, true, true);
            break;
        case kMsgClick:
        case kMsgContentClick:
            result = ClickProc(info, message, window, static_cast<ClickRec*>(data));
            break;
        case kMsgGrow:
            result = GrowProc(info, message, window, data);
            if ((info = GetSplitInfo(window)))
                (**info).needsScrollUpdate = 1;
            break;
        case kMsgActivate:
        case kMsgDeactivate:
            result = SendMessageToPanes(info, message, window, data, 0, false, true, true, false);
            break;
        case kMsgSizeStructure:
            result = SizeStructure(info, window);
            break;
        case kMsgIn:
            result = InProc(info, window, data);
            break;
        case kMsgOut:
            result = OutProc(info, window, data);
            break;
        case kMsgDoButton:
            result = DoButtonProc(info, window, data);
            break;
        case kMsgCheckForSwitch:
            result = CheckForSwitch(info, window);
            break;
        case kMsgGetPaneRect:
            result = GetPaneRect(info, data);
            break;
        case kMsgJustChangedSize:
            // The active view resizes first, then both panes are laid out for the new size, and
            // only then do both get the message itself, with clipping and borders.
            GrowProc(info, kMsgGrow, window, nullptr);
            SizeStructure(info, window);
            result = SendMessageToPanes(info, message, window, data, 1, true, true, true, true);
            break;
        case kMsgAboutToChangeSize:
            result = 1;
            break;
        case kMsgMouseMoved:
            result = MouseMovedProc(info, window, data);
            break;
        default:
            result = SendMessageToPanes(info, message, window, data, 0, false, true, true, false);
            break;
        }
    }
    // The message may have closed the document, and the record would then be gone.
    if (!(info = GetSplitInfo(window)))
        return result;
    for (int16_t n = 0; n < 2; ++n) {
        WStateHandle state = Pane(info, n).state;
        if (ValidState(state) && (**state).activeRect.bottom == 0)
            (**info).needsScrollUpdate = 1;
    }
    if (splitEntryLevel == 1 && (**info).splitOn) {
        auto back = [&] {
            if (classBefore == SplitClass())
                if (WStateHandle state = StateOf(window))
                    (**state).classProc = SplitClass();
        };
        back();
        // Both panes set their scroll bars once, after all nested work is done. The flag is
        // cleared only after the message, because restoring a pane whose rectangles have just
        // changed sets it again.
        if ((**info).needsScrollUpdate) {
            SendMessageToPanes(info, kMsgSetScroll, window, nullptr, 1, false, true, true, false);
            if ((info = GetSplitInfo(window)))
                (**info).needsScrollUpdate = 0;
            back();
        }
    }
    // A restore that was refused, for instance because another state took over the window, leaves
    // a pane marked as prepared. AdjustWinData would then pass it over from now on, so the
    // outermost call clears the mark.
    if (splitEntryLevel == 1 && (info = GetSplitInfo(window)))
        for (int16_t n = 0; n < 2; ++n)
            if (!Pane(info, n).preparedByPreparePane)
                Pane(info, n).prepared = 0;
    return result;
}

// Answers for the view a user works in: in a split window that is the class of the pane whose
// state the window holds. IsDataWindow follows the same path for the data class.
uint8_t IsDrawWindow(DocWindow window)
{
    if (!window || window == kNoWindowMarker || window == kTossedDocWindow || !IsValidWindowRef(window))
        return 0;
    const ProcPtr cls = ClassOf(window);
    return cls == DrawClass() || (cls == SplitClass() && SuperClass(window) == DrawClass()) ? 1 : 0;
}

uint8_t IsDataWindow(DocWindow window)
{
    if (!window || window == kNoWindowMarker || window == kTossedDocWindow || !IsValidWindowRef(window))
        return 0;
    const ProcPtr cls = ClassOf(window);
    return cls == DataClass() || (cls == SplitClass() && SuperClass(window) == DataClass()) ? 1 : 0;
}
