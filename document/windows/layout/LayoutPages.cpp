// LayoutPages.cpp - the classes of layout and background pages, the layout commands and submenu.
#include "document/windows/layout/LayoutPages.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/BackgroundEditing.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingWindow.h"
#include "document/windows/layout/LayoutApplicator.h"
#include "document/windows/layout/LayoutApply.h"
#include "document/windows/layout/LayoutFiles.h"
#include "document/windows/MenuCommands.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "shell/MenuBar.h"
#include "shell/WindowKinds.h"
#include "text/FontPanel.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <string>

// Handles a document window that shows a layout or a background, and carries out the menu commands
// around them. Each of the two class procedures deals with a few messages itself and hands the
// rest to the drawing page's class. Coming to the front clears TempDirtyFlag, a redraw after a
// change sets it, and leaving the layout reads it to decide whether the pages must be brought up
// to date. HiddenTempTool is shared with the tool palette, which stays away while it is set. The
// remaining functions walk the notebook's drawing records to count layouts, find one, or choose
// the one the applicator shows.
int16_t TempDirtyFlag = 0;
int16_t HiddenTempTool = 0;

namespace {

constexpr uint32_t kNewLayoutCommand = 0x444c5954;    // 'DLYT'
constexpr uint32_t kShowLayoutTools = 0x53484c54;     // 'SHLT'
constexpr int16_t kMenuStrings = 1004, kShowToolsTitle = 16, kHideToolsTitle = 17;
constexpr OSType kFontSelectionNone = 0x63746664;     // 'ctfd'

// What the layout or background page does not handle itself: the drawing page's class, or the split
// window's while the window is split.
int16_t ToDrawing(int16_t message, DocWindow window, void* data)
{
    return QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), message, window, data);
}

void RefreshMode() { DrawMessageText(nullptr, nullptr, 1); }

// Brings a layout page to the front without passing the message on to the drawing page's class, so
// the set-up needed is done here. TemplateOut is the counterpart: the key handler installed here
// is removed there.
int16_t TemplateIn(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    // Only changes made from now on may count; a flag left set would make TemplateOut update the
    // pages for a layout that was not touched.
    TempDirtyFlag = 0;
    Rect bounds{};
    GetWindowPortBounds(window, &bounds);
    // The strip of leftInset at the left edge is kept out of the redraw: with an inset of 20 and a
    // port starting at 0, invalidation begins at 20.
    bounds.left = int16_t(bounds.left + (**state).leftInset);
    SetPortWindowPort(window);
    InvalWindowRect(window, &bounds);
    ClearScrollBarButtons(window);
    OptimizeColors(window, 0, nullptr);
    QVSendMessage(ProcedureID(TemplateWindClass), kMsgSizeStructure, window, nullptr);
    // The state is fetched again and tested after calls that run other code, instead of relying on
    // the handle taken at the start.
    if ((state = GetWindowState(window)))
        (**state).updateInterrupted = 0;
    QVSetMenuBar(window);
    if ((state = GetWindowState(window)))
        SetPickerToID((**state).drawingID);
    InstallTemplateKeyHandler(window);
    SetNotebookTitle(GetNoteBookForQVWindow(window));
    QVSetFontInfoForSelection(kFontSelectionNone, 0, nullptr, nullptr);
    RefreshMode();
    return 1;
}

// Finishes work on the layout before the window shows something else. The undo is committed and
// the selection dropped first, so FixupAllPages works from the settled layout; the flag is cleared
// only after it has been read.
int16_t TemplateOut(DocWindow window)
{
    SetPortWindowPort(window);
    CommitUndo(window);
    UnHiliteAll(window, ElementTableHandle());
    // An edited layout goes to every page that uses it.
    if (TempDirtyFlag)
        if (WStateHandle state = GetWindowState(window))
            FixupAllPages(Handle(state));
    TempDirtyFlag = 0;
    QVSetFontInfoForSelection(kFontSelectionNone, 0, nullptr, nullptr);
    RefreshMode();
    RemoveTemplateKeyHandler(window);
    return 1;
}

// Activation goes straight to the scrolling window's class, not through ToDrawing. The two
// floating windows come back only if they exist and the user has not hidden them.
int16_t TemplateActivate(DocWindow window)
{
    SetPortWindowPort(window);
    ScrollWindClass(kMsgActivate, window, nullptr);
    OptimizeColors(window, 0, nullptr);
    if (ToolPaletteIsOpen())
        ShowToolPalette();
    if (!HiddenTempTool && TemplateToolWindow)
        QVSendMessage(ProcedureID(TemplateToolClass), kMsgShowPalette, TemplateToolWindow, nullptr);
    if (!HiddenApplicator && TheTemplateFloater)
        QVSendMessage(ProcedureID(TempApplicClass), kMsgShowPalette, TheTemplateFloater, nullptr);
    return 1;
}

int16_t TemplateDeactivate(DocWindow window)
{
    SetPortWindowPort(window);
    ScrollWindClass(kMsgDeactivate, window, nullptr);
    return 1;
}

// True only for a real window whose class procedure is the layout one. The kTossedDocWindow marker
// is ruled out before its state is asked for.
bool ShowsLayout(DocWindow window)
{
    WStateHandle state = window && window != kTossedDocWindow ? GetWindowState(window) : WStateHandle();
    return state && (**state).classProc == ProcedureID(TemplateWindClass);
}

// 'DLYT': a new layout holding a copy of the page's elements (charts, movies and editions left out).
int16_t NewLayoutFromPage(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    // The copy belongs to this function until the new layout takes it over, so each early return
    // after a successful clone deletes it.
    ElementTableHandle copy;
    if (!IsElementTable(table) || !CloneTable(window, table, &copy, 0, 4))
        return 0;
    // The elements must be cloned before this call, because it puts a new sheet in the window and
    // the window's table is then no longer that of the page being copied.
    if (!ChooseNewSheet(kSheetMenuLayout)) {
        DeleteATable(0, copy, 0);
        return 0;
    }
    // Read again: the state now describes the new sheet, and its drawingID leads to the new
    // layout's record.
    state = GetWindowState(window);
    Handle notebook = GetNoteBookForQVWindow(window);
    DrawRec* layout = nullptr;
    if (!state || !IDtoPDrawHandle(notebook, (**state).drawingID, &layout)) {
        DeleteATable(0, copy, 0);
        return 0;
    }
    // The new sheet's own table gives way to the copy. The window state and the drawing record
    // must hold the same handle; setting just one would leave the other pointing at the deleted
    // table.
    DeleteATable(0, ElementTableHandle((**state).classData), 0);
    (**state).classData = Handle(copy);
    layout->elements = Handle(copy);
    const Rect active = (**state).activeRect;
    InvalWindowRect(window, &active);
    return 1;
}

}   // namespace

int16_t TemplateWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        // The drawing class's answer is dropped and 1 is returned regardless. The floater, if
        // there is one, is set up again afterwards so that it follows the new page.
        ToDrawing(message, window, data);
        if (TheTemplateFloater)
            QVSendMessage(ProcedureID(TempApplicClass), kMsgSetup, TheTemplateFloater, nullptr);
        return 1;
    case kMsgActivate:
        return TemplateActivate(window);
    case kMsgDeactivate:
        return TemplateDeactivate(window);
    case kMsgIn:
        return TemplateIn(window);
    case kMsgOut:
        return TemplateOut(window);
    case kMsgDrawContent: {
        // A layout redrawn after a change is applied to its pages again when it is left.
        const int16_t answer = ToDrawing(message, window, data);
        // Checked after the drawing is done, and only ever raises the flag: a later redraw without
        // changes does not cancel an earlier edit.
        if (CheckIfDirty())
            TempDirtyFlag = 1;
        return answer;
    }
    default:
        return ToDrawing(message, window, data);
    }
}

int16_t BackgroundWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        ToDrawing(message, window, data);
        return 1;
    case kMsgIn: {
        ClearScrollBarButtons(window);
        // Unlike a layout, a background lets the drawing class do the work of coming to the front,
        // with null in place of the caller's data.
        const int16_t answer = ToDrawing(kMsgIn, window, nullptr);
        RefreshMode();
        return answer;
    }
    case kMsgOut: {
        // Leaving the background while it is edited settles which background the pages use; the user may
        // decline, and then the background stays in front.
        if (EditingBackground && data) {
            // The data of this message describes the view about to be shown. Without it the
            // question cannot be asked, and leaving goes ahead.
            const auto* next = static_cast<const ViewSwitchRec*>(data);
            if (CheckBackgroundLink(int16_t(next->id), int16_t(next->kind), 0))
                return 0;
        }
        // Runs on each departure that was not declined, whether or not the background was being
        // edited, and before the drawing class lets go of the page.
        FixupBackgroundLinks();
        const int16_t answer = ToDrawing(kMsgOut, window, nullptr);
        RefreshMode();
        return answer;
    }
    default:
        return ToDrawing(message, window, data);
    }
}

void InstallTemplateKeyHandler(DocWindow window) { InstallDrawKeyHandler(window); }
void RemoveTemplateKeyHandler(DocWindow window) { RemoveDrawKeyHandler(window); }

// Answers 1 when the command may be chosen and 0 otherwise. For the tool palette's command it also
// sets the item's title; failing to set it does not disable the item.
int16_t TemplateMenuCheck(MenuRef menu, uint32_t command)
{
    // A new layout is made from the page in front: there must be one.
    if (command == kNewLayoutCommand)
        return DrawOrBackwindow(GetCurrentDocumentWindow()) ? 1 : 0;
    if (command != kShowLayoutTools || !ShowsLayout(GetCurrentDocumentWindow()))
        return 0;
    Str255 title{};
    GetIndString(title, kMenuStrings, HiddenTempTool ? kHideToolsTitle : kShowToolsTitle);
    MenuRef owner = nullptr;
    MenuItemIndex item = 0;
    if (menu && GetIndMenuItemWithCommandID(menu, command, 1, &owner, &item) == noErr && owner && title[0]) {
        // The resource string starts with its length byte, so the text begins at title + 1 and
        // runs for title[0] bytes.
        const std::string text(reinterpret_cast<const char*>(title + 1), title[0]);
        CFStringRef cf = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
        if (cf) {
            SetMenuItemTextWithCFString(owner, item, cf);
            CFRelease(cf);
        }
    }
    return 1;
}

int16_t TemplateMenuDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (command == kNewLayoutCommand)
        return window && window != kTossedDocWindow ? NewLayoutFromPage(window) : int16_t(0);
    if (command == kShowLayoutTools) {
        if (TemplateToolWindow)
            QVSendMessage(ProcedureID(TemplateToolClass), kMsgShowHide, TemplateToolWindow, nullptr);
        // The flag is taken from what the window really shows after the toggle, not flipped
        // blindly. A missing palette counts as hidden.
        HiddenTempTool = TemplateToolWindow && IsWindowVisible(TemplateToolWindow) ? 0 : 1;
        return 1;
    }
    return 0;
}

// Maps an item of the layout or background submenu to its action; count is the number of the last
// item. The sheets lie strictly between first and count. With layouts and a count of 8, items 5, 6
// and 7 pick sheets 1, 2 and 3, item 8 opens the default background, and item 4 does nothing.
int16_t TemplateMenuGoTo(int16_t kind, int16_t item, int16_t count)
{
    const int16_t first = kind == kSheetMenuLayout ? 4 : 3;
    if (item == 1)
        return ChooseNewSheet(kind);
    if (item == 2 && kind == kSheetMenuLayout)
        return DoTemplates(1);
    if (item == 3 && kind == kSheetMenuLayout)
        return DoTemplates(2);
    if (item > first && item < count) {
        PickSheet(kind, int16_t(item - first));
        return 1;
    }
    if (item == count) {
        const DocWindow window = GetCurrentDocumentWindow();
        const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        if (!window || window == kTossedDocWindow || !nb)
            return 0;
        SheetRef front{};
        GetFrontSheet(window, &front);
        // The sheet in front is noted before DisplaySheet replaces it; afterwards it could no
        // longer be read from the window.
        fromSheet = SheetToken(front);
        EditingBackground = 3;
        BackgroundID = nb->backgroundId;
        return DisplaySheet(window, BackgroundID, -1);
    }
    return 0;
}

void CountTemplatesBackgrounds(int16_t* layouts, int16_t* backgrounds)
{
    *layouts = *backgrounds = 0;
    Handle notebook = GetCurrentNoteBook();
    // The walk ends at the first index without a record. Records marked as not installed are left
    // out, and one carrying both flags would add to both counts.
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        if (d->flags & kDrawRecNotInstalled)
            continue;
        if (d->flags & kDrawRecTemplate)
            ++*layouts;
        if (d->flags & kDrawRecBackground)
            ++*backgrounds;
    }
}

int16_t AnyTemplatesToSave()
{
    int16_t layouts = 0, backgrounds = 0;
    CountTemplatesBackgrounds(&layouts, &backgrounds);
    return int16_t(layouts + backgrounds);
}

int16_t getTitleLayoutID(DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    // A window without a notebook falls back to the current one. If that has no header either, the
    // answer is -1.
    if (!notebook)
        notebook = GetCurrentNoteBook();
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if (d->flags & kDrawRecTemplate)
            return d->id;
    const NoteBookRec* nb = NotebookHeader(notebook);
    return nb ? nb->backgroundId : int16_t(-1);
}

void SetTemplateFloater(DocWindow window)
{
    Handle notebook = GetCurrentNoteBook();
    // -1 means that no layout has been found yet, and it sends the search on to the notebook's
    // first layout further down.
    int16_t id = -1;
    if (window && DrawOrBackwindow(window))
        if (WStateHandle state = GetWindowState(window))
            if (DrawRec d{}; IDtoDrawHandle(notebook, (**state).drawingID, &d)) {
                if ((d.flags & (kDrawRecBackground | kDrawRecTemplate)) == 0) {
                    const OtherInfoHandle info(d.drawInfo);
                    // An ordinary page names its layout in its extra information. The size is
                    // tested before the fields are read, since the handle may be missing or
                    // shorter than the record. The id alone is not enough: the layout found must
                    // also have the window state the page remembers, otherwise the link is
                    // ignored.
                    if (IsValidHdl(info) && GetHandleSize(info) >= Size(sizeof(OtherInfoRec)) && (**info).masterState)
                        if (DrawRec* layout = nullptr; IDtoPDrawHandle(notebook, (**info).masterId, &layout) && layout &&
                                                       layout->windowState == (**info).masterState)
                            id = layout->id;
                } else if ((d.flags & (kDrawRecBackground | kDrawRecTemplate)) == kDrawRecTemplate) {
                    id = d.id;
                }
            }
    if (id < 0)
        for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
            if (d->flags & kDrawRecTemplate) {
                id = d->id;
                break;
            }
    if (id > 0)
        SetPickerToID(id);
}
