// WindowClasses.cpp - the framework's window and dialog class procedures.
#include "framework/WindowClasses.h"

#include "document/windows/DocumentWindows.h"
#include "document/notebook/Undo.h"
#include "document/slides/Slides.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/MenuBar.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/Toolbars.h"
#include "toolbox/windows/Windows.h"

#include <new>

namespace {

constexpr int16_t kWindDefault = 128;
constexpr int16_t kWindFloating = 129;
constexpr int16_t kWindSmallFloating = 139;

// Answers 0 for a window without a state record, which callers take as having no class.
ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).classProc : 0;
}

// Sends to the class stored in the window's state, not straight to WindClass, so a class built on
// this one gets its own messages first even when the root class starts them.
int16_t SendToClass(DocWindow window, int16_t message, void* data = nullptr)
{
    return QVSendMessage(ClassOf(window), message, window, data);
}

int16_t New(WindowCreationRec* rec)
{
    if (!rec)
        return 0;
    int16_t resID = kWindDefault;
    // The small palette differs in its window resource alone. Its kind is rewritten in the
    // caller's record, so the window and its state are then made as those of an ordinary floating
    // window.
    if (rec->kind == kWindowKindFloatSmall) {
        resID = kWindSmallFloating;
        rec->kind = kWindowKindFloat;
    } else if (rec->kind == kWindowKindToolPalette || rec->kind == kWindowKindFloat) {
        resID = kWindFloating;
    }
    // With kWindowExists the caller's window is adopted: it is not created here, and a failure
    // below leaves it for the caller to dispose of.
    const bool exists = rec->flags & kWindowExists;
    DocWindow window = exists ? rec->window : 0;
    if (!exists) {
        if (!GetANewWindow(resID, rec->kind, &window) || !window)
            return 0;
        ReplaceQDProcs(window);
    }
    QVIntlSetWTitle(window, rec->title);

    WStateHandle state(NewHandleClear(sizeof(WStateRec)));
    if (!state) {
        // A window without its state record would be a table window no class can serve.
        if (!exists)
            DisposeOfAWindow(window);
        return 0;
    }
    // The handle holds raw zero bytes; the record is constructed in place before InitWStateData
    // fills it from the creation record.
    new (*state) WStateRec();
    InitWStateData(state, rec);
    (**state).topInset = int16_t((**state).topInset + GetWindowToolbarHeight(window));   // below a shown toolbar
    (**state).classProc = ProcedureID(WindClass);
    // The window carries the id of its state handle as its reference value; Close sets it to 0
    // before the window goes.
    SetWRefCon(window, state.Id());
    rec->window = window;
    return 1;
}

int16_t Close(DocWindow window)
{
    if (!window || !IsMyWindow(window, nullptr))
        return 0;
    // The reference value is cleared before the record is freed, so that disposing of the window
    // cannot lead back to a freed record.
    if (WStateHandle state = GetWindowState(window)) {
        SetWRefCon(window, 0);
        DisposeHandle(state);
    }
    DisposeOfAWindow(window);
    return 1;
}

bool ShowsLibraries(DocWindow front)
{
    const ProcPtr cls = ClassOf(front);
    return cls && (cls == ProcedureID(DrawWindClass) || cls == ProcedureID(BackgroundWindClass) ||
                   cls == ProcedureID(SlideClass));
}

int16_t Click(DocWindow window)
{
    // The document window already in front needs no reordering; 0 tells the caller that the click
    // was not used up here.
    if (window == GetFrontWindowOfClass(kDocumentWindowClass, true))
        return 0;
    // While LockOut is set, a click brings no window forward except AppDataWindow.
    if (LockOut && window != AppDataWindow)
        return 0;
    SelectWindow(window);
    // The front window is asked for again because SelectWindow has just changed the order; its
    // class decides whether the libraries show.
    HideShowLibraries(ShowsLibraries(GetFrontWindowOfClass(kDocumentWindowClass, true)));
    WStateHandle state = GetWindowState(window);
    // An update that was cut short left part of the window undrawn: its active rectangle is marked
    // for redrawing and the flag is dropped, so this happens once.
    if (state && (**state).updateInterrupted) {
        const Rect active = (**state).activeRect;
        InvalWindowRect(window, &active);
        (**state).updateInterrupted = 0;
    }
    return 1;
}

int16_t Activate(DocWindow window)
{
    ActivateControls(window, true);
    WStateHandle state = GetWindowState(window);
    // A window with a horizontal strip is laid out before its controls are invalidated, so they
    // are redrawn at their final places.
    if (state && (**state).hStripSize)
        SendToClass(window, kMsgSizeStructure);
    SendToClass(window, kMsgInvalidateControls);
    // A dialog leaves the menu bar as it was.
    if (ClassOf(window) != ProcedureID(DialogWindClass))
        QVSetMenuBar(window);
    return 1;
}

int16_t Deactivate(DocWindow window)
{
    DrawMessageText(nullptr, nullptr, 1);
    ActivateControls(window, false);
    SendToClass(window, kMsgInvalidateControls);
    return 1;
}

int16_t JustChangedSize(DocWindow window)
{
    SetPortWindowPort(window);
    // The controls are invalidated at their old places first, then the layout moves them, and then
    // both strips are invalidated where they now lie.
    SendToClass(window, kMsgInvalidateControls);
    SendToClass(window, kMsgSizeStructure);
    for (int16_t strip : {1, 2}) {
        Rect r{};
        GetViewRect(window, &r, strip);
        InvalWindowRect(window, &r);
    }
    WStateHandle state = GetWindowState(window);
    // A scale that is not one of the fixed steps is worked out again for the new size.
    if (state && !IsScaleStep(uint32_t((**state).scale)))
        ScaleWindow(window, -1);
    return 1;
}

// Undo: the record's undo procedure while its action is zero or positive, else its redo procedure; 1 for
// a null record or a missing procedure.
int16_t UndoOrRedo(UndoHandle record)
{
    if (!record || !IsValidHdl(record))
        return 1;
    const ProcPtr proc = (**record).action >= 0 ? (**record).undoProc : (**record).redoProc;
    // The record stores a registry id, which is turned into a callable procedure here. An action
    // of 0 takes undoProc, one of -1 takes redoProc.
    UndoActionProc* action = ProcedureOf<UndoActionProc>(proc);
    return action ? action(record) : 1;
}

// Commit: the record is freed and the window forgets it; the current port stays as it was.
int16_t Commit(DocWindow window, UndoHandle record)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    DisposeComObject(record);
    // The record is already freed, so its handle is compared but not followed. A window that holds
    // a different undo record keeps it.
    if (WStateHandle state = GetWindowState(window); state && (**state).undo == Handle(record))
        (**state).undo = Handle();
    SetPort(port);
    return 1;
}

}  // namespace

// The message decides what data is: a WindowCreationRec pointer for kMsgNew, but for undo and
// commit the id of the record's handle carried in the pointer's value, which must not be
// dereferenced.
int16_t WindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return New(static_cast<WindowCreationRec*>(data));
    case kMsgClose:
        return Close(window);
    case kMsgClick:
        return window ? Click(window) : 0;
    case kMsgActivate:
        return Activate(window);
    case kMsgDeactivate:
        return Deactivate(window);
    case kMsgShowHide:
        if (window) {
            if (IsWindowVisible(window))
                HideWindow(window);
            else
                ShowWindow(window);
        }
        return 1;
    case kMsgUndo:
        return UndoOrRedo(UndoHandle::FromId(uint32_t(reinterpret_cast<uintptr_t>(data))));
    case kMsgCommit:
        return Commit(window, UndoHandle::FromId(uint32_t(reinterpret_cast<uintptr_t>(data))));
    case kMsgJustChangedSize:
        return JustChangedSize(window);
    case kMsgAboutToChangeSize:
        return SendToClass(window, kMsgInvalidateControls);
    default:
        return 0;
    }
}

int16_t FloatWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew: {
        auto* rec = static_cast<WindowCreationRec*>(data);
        if (!rec)
            return 0;
        // Both fields are cleared in the caller's record before WindClass reads them, since the
        // window and its state are built from it.
        rec->topInset = 0;
        rec->title[0] = 0;
        // WindClass enters itself as the class. The next step replaces that with this procedure,
        // so later messages come here first; a subclass has to do the same after its own creation.
        if (!WindClass(kMsgNew, window, rec))
            return 0;
        (**GetWindowState(rec->window)).classProc = ProcedureID(FloatWindClass);
        const WindowAttributes add = (rec->flags & kFloatZoomBox) ? WindowAttributes(kWindowFullZoomAttribute) : 0;
        const WindowAttributes remove =
            (rec->flags & kFloatNoCloseBox) ? WindowAttributes(kWindowCloseBoxAttribute) : 0;
        // The two flags are independent: with both set, the zoom boxes are added and the close box
        // removed in one call.
        ChangeWindowAttributes(rec->window, add, remove);
        return 1;
    }
    case kMsgDrawFrame: {
        SetPortWindowPort(window);
        Rect all{};
        GetWindowPortBounds(window, &all);
        EraseRect(&all);
        return 1;
    }
    case kMsgClick:
        if (window != GetFrontWindowOfClass(kFloatingWindowClass, true))
            BringToFront(window);
        // The port is set even when the palette was already in front, so a subclass can go on to
        // track the click in local coordinates.
        SetPortWindowPort(window);
        return 0;
    default:
        return WindClass(message, window, data);
    }
}
