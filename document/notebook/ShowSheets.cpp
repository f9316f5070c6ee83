// ShowSheets.cpp - switching the view a document window shows, and deleting sheets and drawings.
//
// The window shows a view through its reference constant: the notebook's shared sheet state for sheets, a
// drawing's own state for drawings. The view being left may refuse with kMsgOut; the view entered answers
// kMsgIn. A view that does not exist is refused before the leaving view is asked, so a refused switch
// never leaves the window half-switched.
#include "document/notebook/ShowSheets.h"

#include "chart/engine/Dirt.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "shell/WindowKinds.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A drawing with neither of these flags is an ordinary page, so masking with both and comparing
// tells page, background and template apart whatever other flags are set.
constexpr uint16_t kDrawRecCategoryMask = kDrawRecBackground | kDrawRecTemplate;

// Any non-zero answer of the split class counts as split; the pane it may report is dropped.
bool IsSplit(DocWindow window)
{
    ProcPtr pane = 0;
    return QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, &pane) != 0;
}

// Gives 0 for a null window and for a window with no state, so callers can compare the answer with
// a class without testing the window first.
ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr(0);
}

// A handle field of a drawing record can hold a marker id in place of a real handle. The marker is
// not null, so a plain null test would let it through; the element table and information record
// fields are tested the same way.
bool HasWindowState(Handle state) { return state && state.Id() != kNoWindowMarker; }

// Sends a message to the class of another window (a floating palette).
void SendToWindow(DocWindow window, int16_t message)
{
    if (ProcPtr cls = ClassOf(window))
        QVSendMessage(cls, message, window, nullptr);
}

bool IsSheetKind(int16_t kind)
{
    return kind == kSheetData || kind == kSheetText || kind == kSheetSorter || kind == kSheetOutliner;
}

// Shows the drawing of id: its window state becomes the window's, holding the drawing's element table and
// information record. A drawing read lazily gets its window state first. False (the window unchanged) when
// there is no such drawing or no window state to show it in.
bool ShowDrawing(DocWindow window, Handle notebook, int16_t id)
{
    DrawRec copy{};
    // The work is done on a copy of the record, which also receives what the installation below
    // fills in.
    if (!IDtoDrawHandle(notebook, id, &copy))
        return false;
    if (copy.flags & kDrawRecNotInstalled) {
        InstallNewDrawWindow(&copy);
        // The flag is read again from the same copy: still set, it means the installation failed,
        // and the window has not been touched yet.
        if (copy.flags & kDrawRecNotInstalled)
            return false;
    }
    WStateHandle state(copy.windowState);
    // The marker, the validity and the size are tested in that order before the handle is used as
    // a window state, because two of its fields are written below.
    if (!HasWindowState(copy.windowState) || !IsValidHdl(state) || GetHandleSize(state) < Size(sizeof(WStateRec)))
        return false;
    // Everything that can fail lies above this line. From here on GetWindowState and the class
    // tests speak of the new drawing.
    SetWRefCon(window, state.Id());
    (**state).classData = copy.elements;
    (**state).otherInfo = copy.drawInfo;
    return true;
}

// Hides the palettes that do not belong to the view the window shows now.
void HidePalettes(DocWindow window)
{
    // The class is read after the reference constant was switched, so the tests concern the view
    // being entered, or the old one when the switch did not succeed.
    const ProcPtr cls = ClassOf(window);
    const bool template_ = cls == ProcedureID(TemplateWindClass);
    if (!template_)
        QVSendMessage(ProcedureID(TemplateToolClass), kMsgHidePalette, window, nullptr);
    if (!DrawOrBackwindow(window))
        HideToolPalette();
    // The floater stays up over drawings, layouts and slides, unless HiddenApplicator keeps it
    // hidden everywhere.
    if (TheTemplateFloater && (HiddenApplicator || !(IsDrawWindow(window) || template_ || SlideWindow(window))))
        SendToWindow(TheTemplateFloater, kMsgHidePalette);
    if (!DrawOrBackwindow(window) && cls != ProcedureID(SlideClass))
        HideShowLibraries(false);
}

// Shows the palettes that belong to the view the window shows now.
void ShowPalettes(DocWindow window)
{
    const ProcPtr cls = ClassOf(window);
    const bool template_ = cls == ProcedureID(TemplateWindClass);
    if (template_)
        QVSendMessage(ProcedureID(TemplateToolClass), kMsgShowPalette, window, nullptr);
    // The tool palette comes back only when it counts as open; entering a drawing does not open it
    // by itself.
    if (DrawOrBackwindow(window) && ToolPaletteIsOpen())
        ShowToolPalette();
    if (TheTemplateFloater && !HiddenApplicator && (IsDrawWindow(window) || template_ || SlideWindow(window)))
        SendToWindow(TheTemplateFloater, kMsgShowPalette);
    if (DrawOrBackwindow(window) || SlideWindow(window))
        HideShowLibraries(true);
}

void InvalidateWindow(DocWindow window)
{
    // The rectangle spans nearly the whole 16-bit coordinate range, so all of the content is
    // redrawn whatever the window's size.
    Rect all = {-32767, -32767, 32767, 32767};
    InvalWindowRect(window, &all);
}

}   // namespace

int16_t ShowTemplateFloater()
{
    if (!TheTemplateFloater)
        return 0;
    const ProcPtr cls = ClassOf(TheTemplateFloater);
    return cls ? QVSendMessage(cls, kMsgShowPalette, TheTemplateFloater, nullptr) : int16_t(0);
}

// The order is fixed: refuse impossible requests, ask the leaving view, save its sheet, switch the
// reference constant, hide palettes, tell the arriving view, show palettes. Anything that reads
// the leaving view has to stay above the SetWRefCon step, and anything about the new view below
// it.
int16_t DisplaySheet(DocWindow window, int16_t id, int16_t kind)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !GetWindowState(window))
        return 0;
    // Asked now because the answer is needed for the leaving view; it is asked again after the
    // switch and the two are compared.
    const bool wasSplit = IsSplit(window);
    if (id < 0)
        return 0;
    const ProcPtr leaving = ClassOf(window);
    // A request for the view already in front ends here without any message: 0 for a drawing or
    // the outliner, 1 for the sorter. A data or text sheet already shown is not caught here and
    // goes through the whole switch again.
    if (kind < 0) {
        if (DrawOrBackwindow(window) && (**GetWindowState(window)).drawingID == id)
            return 0;
    } else {
        if ((leaving == ProcedureID(SorterClass) || leaving == ProcedureID(SlideClass)) && id == nb->sorterId)
            return 1;
        if (leaving == ProcedureID(OutlinerClass) && id == nb->outlinerId)
            return 0;
    }
    if (kind < 0 ? !IDtoDrawHandle(notebook, id, nullptr) : SheetToIndex(notebook, id) < 0)
        return 0;   // nothing to show: the leaving view is not even asked
    if (kind >= 0 && !IsValidHdl(nb->sheetViewState))
        return 0;   // no sheet state to show a sheet in

    ViewSwitchRec change = {id, kind};
    // A split window gets the message through the split class instead of the view's own class. An
    // answer of 0 is a refusal, and up to this point nothing was changed.
    if (!QVSendMessage(wasSplit ? ProcedureID(SplitWindClass) : leaving, kMsgOut, window, &change))
        return 0;
    // Sheets share one view state, which the next sheet takes over, so the current sheet's view
    // has to be saved while the window still shows it. Drawings have a state of their own and skip
    // this.
    if (!DrawOrBackwindow(window))
        SaveCurrentSheet(window);

    int16_t result = 0;
    if (kind >= 0) {
        // The header is looked up again instead of using nb, since a pointer taken before the
        // messages were sent may no longer be good.
        SetWRefCon(window, NotebookHeader(notebook)->sheetViewState.Id());
        result = SetCurrentSheet(window, notebook, id);
        // The window's class is tested after SetCurrentSheet, so it is the new sheet's. Text
        // sheets, the sorter and the outliner leave the last data sheet as it was.
        if (IsDataWindow(window))
            NotebookHeader(notebook)->lastDataSheetId = id;
    } else if (ShowDrawing(window, notebook, id)) {
        result = 1;
        if (IsDrawWindow(window)) {
            DrawRec* rec = nullptr;
            IDtoPDrawHandle(notebook, id, &rec);
            // A template and a page are remembered separately; a background is remembered as
            // neither, so going back to the last page never lands on one.
            if (rec->flags & kDrawRecTemplate)
                NotebookHeader(notebook)->lastTemplateId = id;
            else if (!(rec->flags & kDrawRecBackground))
                NotebookHeader(notebook)->lastPageId = id;
        }
    }

    HidePalettes(window);
    const bool split = IsSplit(window);
    // The split class is told only when the window stopped being split through this switch, and
    // not on the way into a slide show.
    if (wasSplit && !split && !switchingToSlideShow)
        QVSendMessage(ProcedureID(SplitWindClass), kMsgOld, window, nullptr);
    if (result) {
        ProcPtr from = leaving;
        // The arriving view receives the class that was left, and its answer becomes the result: a
        // 0 here also keeps its palettes from being shown.
        result = QVSendMessage(split ? ProcedureID(SplitWindClass) : ClassOf(window), kMsgIn, window, &from);
    }
    // With or without panes the content is laid out differently, so a change of split redraws the
    // whole window.
    if (split != wasSplit)
        InvalidateWindow(window);
    if (result)
        ShowPalettes(window);
    return result;
}

int16_t TokenToType(int32_t token)
{
    return IsDrawingKind(TokenToSheetRef(token).kind) ? int16_t(-1) : int16_t(0);
}

// For example token 131077 is 2 x 65536 + 5, kind 2 and id 5, and ends as DisplaySheet(window, 5,
// 1). Only the sign of the last argument matters there.
void DisplayToken(int32_t token)
{
    const SheetRef ref = TokenToSheetRef(token);
    if (IsDrawingKind(ref.kind))
        DisplaySheet(GetCurrentDocumentWindow(), ref.id, -1);
    else if (IsSheetKind(ref.kind))
        DisplaySheet(GetCurrentDocumentWindow(), ref.id, 1);
}

// Only looks the view up and shows nothing; drawings and sheets are searched separately, so the
// same id can be good for one kind and not for the other.
Boolean ValidToken(int32_t token)
{
    const SheetRef ref = TokenToSheetRef(token);
    Handle notebook = GetCurrentNoteBook();
    if (IsDrawingKind(ref.kind))
        return IDtoDrawHandle(notebook, ref.id, nullptr) != 0;
    if (IsSheetKind(ref.kind))
        return SheetToIndex(notebook, ref.id) >= 0;
    return false;
}

int16_t UseTheTestToken(int16_t id, const SheetRef* ref, int16_t kind)
{
    if (kind == kSheetSorter || kind == kSheetOutliner || !ref)
        return 0;
    // The sign of id is ignored: -12 matches a ref with id 12 of the same kind.
    return ref->id == std::abs(id) && ref->kind == kind ? 1 : 0;
}

// Searches forward from ref's drawing, then backward. With pages at positions 0, 1 and 3 and a
// background at 2, page 1 gives page 3 (2 is the wrong category), and page 3 gives page 1.
int16_t FindAnotherDrawSheet(const SheetRef* ref)
{
    Handle notebook = GetCurrentNoteBook();
    int16_t count = 0;
    while (NotebookDrawingAt(notebook, count))
        ++count;
    if (count < 2)
        return -1;
    // The lookup answers a position counted from 1, 0 for none. An unknown id thus gives -1 and is
    // moved to count: the forward loop then does nothing and the backward one tries every drawing
    // from the last.
    int16_t k = static_cast<int16_t>(IDtoPDrawHandle(notebook, ref->id, nullptr) - 1);
    if (k < 0)
        k = count;
    const uint16_t mask = ref->kind == kSheetBackground ? kDrawRecBackground
                          : ref->kind == kSheetTemplate ? kDrawRecTemplate
                                                        : 0;
    // Drawings without a window state are passed over along with those of another category.
    auto fits = [&](int16_t i) {
        const DrawRec* rec = NotebookDrawingAt(notebook, i);
        return HasWindowState(rec->windowState) && (rec->flags & kDrawRecCategoryMask) == mask;
    };
    for (int16_t i = int16_t(k + 1); i < count; ++i)
        if (fits(i))
            return NotebookDrawingAt(notebook, i)->id;
    for (int16_t i = int16_t(std::min<int16_t>(k, count) - 1); i >= 0; --i)
        if (fits(i))
            return NotebookDrawingAt(notebook, i)->id;
    return -1;
}

void UnlinkABackOrTemp(Handle notebook, int16_t id)
{
    SheetRef front;
    GetFrontSheet(GetCurrentDocumentWindow(), &front);
    bool frontChanged = false;
    for (int16_t i = 0; const DrawRec* rec = NotebookDrawingAt(notebook, i); ++i) {
        OtherInfoHandle info(rec->drawInfo);
        if (!HasWindowState(rec->drawInfo) || !IsValidHdl(info) || GetHandleSize(info) < Size(sizeof(OtherInfoRec)))
            continue;
        bool changed = false;
        // The id and the state handle are cleared together, so no drawing keeps a handle to a
        // state that is about to be deleted. An id names either a background or a template, so one
        // match per drawing is enough.
        if ((**info).backgroundId == id) {
            (**info).backgroundId = -1;
            (**info).backgroundState = nullptr;
            changed = true;
        } else if ((**info).masterId == id) {
            (**info).masterId = -1;
            (**info).masterState = nullptr;
            changed = true;
        }
        // Only the drawing in front needs redrawing, and that is done once, after the loop.
        if (changed && rec->id == front.id)
            frontChanged = true;
    }
    if (frontChanged)
        InvalidateWindow(GetCurrentDocumentWindow());
}

int16_t DeleteDrawingSheetID(Handle notebook, int16_t id)
{
    DrawRec copy{};
    // The copy keeps the handles reachable after RemoveDrawWindow has taken the record out of the
    // notebook.
    if (!IDtoDrawHandle(notebook, id, &copy))
        return 0;
    const int16_t kind = DrawRecKind(copy.flags);
    const SheetRef ref = {id, kind};
    // Has to be found while the drawing is still in the list, because the search starts from its
    // position. It is -1 when no other drawing of the category is left, and that is then stored as
    // the last one shown.
    const int16_t replacement = FindAnotherDrawSheet(&ref);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (kind == kSheetDrawing)
        nb->lastPageId = replacement;
    else if (kind == kSheetTemplate)
        nb->lastTemplateId = replacement;
    // Ids from kIndexTableSize up have no entry in the table to clear.
    if (id < kIndexTableSize)
        nb->drawIndex[id] = kNoIndex;
    // Pages are not linked to by other drawings, so only a background or template needs this, and
    // it comes before their states are freed.
    if (kind != kSheetDrawing)
        UnlinkABackOrTemp(notebook, id);

    if (HasWindowState(copy.elements) && IsValidHdl(copy.elements))
        DeleteATable(GetCurrentDocumentWindow(), ElementTableHandle(copy.elements), 0);
    if (HasWindowState(copy.drawInfo))
        DeleteHandle(copy.drawInfo);
    RemoveDrawWindow(notebook, id);
    WStateHandle state(copy.windowState);
    // The state goes last, since the handle it keeps has to be read out of it first.
    if (HasWindowState(copy.windowState) && IsValidHdl(state) && GetHandleSize(state) >= Size(sizeof(WStateRec))) {
        DeleteHandle(Handle::FromId((**state).reserved152));   // the handle a drawing window may keep
        DeleteHandle(state);
    }
    drawWindDeleted = 1;
    if (kind != kSheetDrawing && TheTemplateFloater)
        SendToWindow(TheTemplateFloater, kMsgSetup);
    return 1;
}

// A view in front is replaced before it is deleted, so it still exists when it receives its
// leaving message. The caller's token comes first, then a neighbour of the same sort, then a
// fallback of the other sort, and the outliner last.
int16_t DeleteAnySheetID(int16_t id, const int32_t* show, int16_t kind)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    const int16_t target = static_cast<int16_t>(std::abs(id));
    SheetRef front;
    GetFrontSheet(window, &front);
    // Both id and kind have to agree, because a sheet and a drawing can carry the same id.
    bool inFront = front.id == target && front.kind == kind;
    if (id <= 0 && (kind == kSheetSorter || kind == kSheetOutliner))
        inFront = false;

    int16_t result = 0;
    if (IsDrawingKind(kind)) {
        if (inFront) {
            const int16_t replacement = FindAnotherDrawSheet(&front);
            if (show) {
                DisplayToken(*show);
            } else if (replacement > 0) {
                DisplaySheet(window, replacement, -1);
            } else {
                // No drawing of the category is left to show, so the last page is forgotten and
                // the first sheet is shown, or the outliner when there is none.
                NotebookHeader(notebook)->lastPageId = -1;
                int16_t first = FirstSheet(notebook);
                DisplaySheet(window, first >= 0 ? first : GetOutlinerID(notebook), 1);
            }
        }
        result = DeleteDrawingSheetID(notebook, target);
    } else if (kind == kSheetData || kind == kSheetText) {
        if (ChartColumnCheck(id, 0, 255) != 0)
            return 0;   // charts take data from it
        // Like the return above, this one comes before any view is switched and before the
        // document is marked changed.
        if (NotebookHeader(notebook)->sheetCount < 2)
            return 0;
        if (inFront) {
            const int16_t replacement = NextDataOrTextSheet(notebook, front.id, 1);
            if (show) {
                DisplayToken(*show);
            } else if (replacement >= 0) {
                DisplaySheet(window, replacement, 1);
            } else {
                NoteBookRec* nb = NotebookHeader(notebook);
                nb->lastDataSheetId = -1;
                // The last page is used only when one is remembered; a negative id means there is
                // none.
                if (nb->lastPageId >= 0)
                    DisplaySheet(window, nb->lastPageId, -1);
                else
                    DisplaySheet(window, GetOutlinerID(notebook), 1);
            }
        }
        result = DeleteTextOrData(id);
    }
    SetDirty(1);
    return result;
}

void CalcSheetLooks(DocWindow window)
{
    constexpr int16_t kSheetTexts = 1299;
    constexpr int16_t kWidestRowLabel = 6;
    // 1440 x 256: document sizes use the same 256ths as the row height below.
    constexpr int32_t kTextDocumentSize = 368640;   // 1440 points
    WStateHandle state = GetWindowState(window);
    Handle notebook = GetNoteBookForQVWindow(window);
    // A window whose notebook cannot be found through the window falls back on the one its state
    // holds.
    if (!NotebookHeader(notebook) && state)
        notebook = (**state).classData;
    if (!state || !CurrentSheet(notebook))
        return;
    const SignedByte lock = HGetState(notebook);
    // The sheet pointer points into the notebook's block and is used across font and string calls,
    // so the block must not move. The pointer is taken after the lock for the same reason.
    HLock(notebook);
    SheetRec* sheet = CurrentSheet(notebook);
    SetPortWindowPort(window);
    TextFont(sheet->font);
    TextSize(sheet->size);
    TextFace(Style(sheet->face));
    FontInfo info{};
    GetFontInfo(&info);
    sheet->ascent = info.ascent;
    sheet->descent = info.descent;
    sheet->widMax = info.widMax;
    sheet->leading = info.leading;
    // With ascent 9, descent 2 and leading 1 the row is 9 + 2 + 1 + 2 = 14 pixels, stored as 14 x
    // 256 = 3584.
    const int16_t h = int16_t(info.ascent + info.descent + info.leading + 2);
    sheet->rowHeight = int32_t(h) * 256;
    Rect port{};
    GetWindowPortBounds(window, &port);
    WStateRec& s = **state;
    if (!(sheet->flags & (kSheetFlagText | kSheetFlagOutliner))) {
        s.classProc = ProcedureID(DataWindClass);
        unsigned char widest[256] = {};
        QVGetIndString(widest, kSheetTexts, kWidestRowLabel);
        // An empty string has no first character to measure and adds nothing.
        const int16_t first = widest[0] ? CharWidth(widest[1]) : 0;
        // A label 40 pixels wide whose first character takes 8 gives 40 + 7 + 8 + 7 = 62.
        const int16_t w = int16_t(StringWidth(widest) + 7 + first + 7);
        if (sheet->rowLabelWidth < w)
            sheet->rowLabelWidth = w;   // a wider label column chosen before stays
        const int16_t labelWidth = sheet->rowLabelWidth;
        Rect view = port;
        // The cells start below the column labels and right of the row labels: with a top inset of
        // 20 and a row of 14 the view begins at 34.
        view.top = int16_t(s.topInset + h);
        view.left = int16_t(s.leftInset + labelWidth);
        s.viewRect = view;
        s.activeRect = view;
        s.labelHeight = h;
        s.labelWidth = labelWidth;
        LargePointRec size{};
        CalcPadSize(sheet, &size);
        s.docHeight = size.v;
        s.docWidth = size.h;
    } else {
        s.classProc = ProcedureID(TXWindowClass);
        s.viewRect = {s.topInset, s.leftInset, port.bottom, port.right};
        s.labelHeight = 0;
        s.labelWidth = 0;
        s.docHeight = kTextDocumentSize;
        s.docWidth = kTextDocumentSize;
    }
    // Puts back the state found on entry rather than unlocking, so a lock the caller holds
    // survives.
    HSetState(notebook, lock);
}
