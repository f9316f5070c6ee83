// BackgroundEditing.cpp - settling the links when background editing ends.
#include "document/windows/BackgroundEditing.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/MenuCommands.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "drawing/core/ElementTable.h"
#include "framework/Alerts.h"
#include "framework/ScrollBarButtons.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The questions, by editing level: make the shown background the default, use it for the layout's pages,
// use it for the page.
constexpr int16_t kMakeDefaultQuestion = 1003, kLayoutQuestion = 1004, kPageQuestion = 1005;
constexpr int16_t kSheetStrings = 1299;     // item 18: a new background's name, "%d" its number
constexpr int16_t kBackgroundName = 18;
constexpr uint16_t kDrawingKindFlag = 0x8000;   // DisplaySheet's kind argument for drawings (-1)
// The questions before editing a shared background: the notebook's default, or the layout's.
constexpr int16_t kSharedDefaultQuestion = 1001, kSharedLayoutQuestion = 1002;
constexpr int16_t kNoMemoryAlert = 7;

OtherInfoRec* Info(const DrawRec* d)
{
    if (!d || !IsValidHdl(d->drawInfo) || GetHandleSize(d->drawInfo) < Size(sizeof(OtherInfoRec)))
        return nullptr;
    return reinterpret_cast<OtherInfoRec*>(*d->drawInfo);
}

bool HasWindowState(const DrawRec& d)
{
    return !(d.flags & kDrawRecNotInstalled) && d.windowState.Id() != 0 && d.windowState.Id() != kNoWindowMarker;
}

// The shown background becomes the notebook's default: it takes the old default's place in the list and
// its name, the old default takes the shown one's place under a new name, and every page that used the old
// default uses the shown one.
void MakeDefault(Handle notebook, int16_t shown)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    const int16_t old = nb->backgroundId;
    DrawRec* p = nullptr;
    DrawRec* q = nullptr;
    if (IDtoPDrawHandle(notebook, shown, &p) && old >= 0 && IDtoPDrawHandle(notebook, old, &q)) {
        std::swap(*p, *q);
        std::swap(p->name, q->name);
        Str255 title{};
        GetIndString(title, kSheetStrings, kBackgroundName);
        std::string name(reinterpret_cast<const char*>(title + 1), title[0]);
        if (const size_t at = name.find("%d"); at != std::string::npos)
            name.replace(at, 2, std::to_string(++nb->backgroundCounter));
        const size_t n = std::min<size_t>(name.size(), 63);
        p->name[0] = uint8_t(n);
        std::memcpy(p->name + 1, name.data(), n);
        SetIndexTable(notebook);
        DrawRec* now = nullptr;
        IDtoPDrawHandle(notebook, shown, &now);
        const Handle state = now ? now->windowState : Handle();
        for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
            OtherInfoRec* info = Info(d);
            if (!(d->flags & kDrawRecBackground) && HasWindowState(*d) && info && info->backgroundId == old) {
                info->backgroundId = shown;
                info->backgroundState = state;
            }
        }
    }
    NotebookHeader(notebook)->backgroundId = shown;
}

// The window state of a drawing record, or null when it has none.
Handle StateOf(const DrawRec* d) { return d && HasWindowState(*d) ? d->windowState : Handle(); }

// A new background drawing for the page, holding a copy of its present background's elements (when it has
// one): the new drawing's id, or -1 after the out-of-memory alert.
int16_t CopyOfBackground(DocWindow window, Handle notebook, Handle background)
{
    ElementTableHandle copy;
    if (background) {
        // Charts, movies, editions and layout items stay with the old background.
        Handle table = StateClassData(background);
        if (!IsElementTable(table) || !CloneTable(window, ElementTableHandle(table), &copy, 0, 0)) {
            OKAlert(kNoMemoryAlert);
            return -1;
        }
    }
    if (!MakeNewDrawingWindow(notebook, 0, kPageKindBackground)) {
        if (copy)
            DeleteATable(0, copy, 0);
        OKAlert(kNoMemoryAlert);
        return -1;
    }
    const int16_t id = NotebookHeader(notebook)->lastDrawingId;
    DrawRec* made = nullptr;
    if (copy && IDtoPDrawHandle(notebook, id, &made)) {
        DeleteATable(0, ElementTableHandle(made->elements), 0);
        made->elements = Handle(copy);
        if (Handle state = StateOf(made))
            (**WStateHandle(state)).classData = Handle(copy);
    }
    return id;
}

}   // namespace

int16_t EditBackgroundCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || window == kTossedDocWindow)
        return 0;
    WStateHandle state = GetWindowState(window);
    return IsDrawWindow(window) || (state && (**state).classProc == ProcedureID(TemplateWindClass)) ? 1 : 0;
}

int16_t EditBackgroundDo(uint32_t fromMenu)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    WStateHandle state = window && window != kTossedDocWindow ? GetWindowState(window) : WStateHandle();
    NoteBookRec* nb = NotebookHeader(notebook);
    OtherInfoHandle infoHandle = state ? OtherInfoHandle((**state).otherInfo) : OtherInfoHandle();
    if (!nb || !state || !IsValidHdl(Handle(infoHandle)) || GetHandleSize(Handle(infoHandle)) < Size(sizeof(OtherInfoRec)))
        return 0;
    SheetRef front{};
    GetFrontSheet(window, &front);
    fromSheet = SheetToken(front);
    const int16_t pageId = (**state).drawingID;
    const int16_t backgroundId = (**infoHandle).backgroundId;
    const Handle background = (**infoHandle).backgroundState;
    const int16_t layoutId = (**infoHandle).masterId;

    int16_t mode = 0;
    DrawRec* page = nullptr;
    if (background && IDtoPDrawHandle(notebook, pageId, &page))
        mode = (page->flags & kDrawRecTemplate) ? 2 : 1;
    bool shared = backgroundId == nb->backgroundId;
    bool viaLayout = false;
    if (shared)
        BackgroundID = backgroundId;
    DrawRec* layout = nullptr;
    if (!shared && fromMenu && layoutId >= 0 && IDtoPDrawHandle(notebook, layoutId, &layout)) {
        const OtherInfoRec* layoutInfo = Info(layout);
        viaLayout = shared = layoutInfo && background && background == layoutInfo->backgroundState;
        mode = viaLayout ? 2 : 1;
        BackgroundID = layoutId;
    }
    if (!shared) {
        if (background) {
            BackgroundID = backgroundId;
            DisplaySheet(window, backgroundId, -1);
        }
        EditingBackground = mode;
        return 1;
    }
    if (!YesNoAlert(viaLayout ? kSharedLayoutQuestion : kSharedDefaultQuestion, nullptr))
        return 1;
    const int16_t made = CopyOfBackground(window, notebook, background);
    if (made < 0)
        return 0;
    DrawRec* record = nullptr;
    IDtoPDrawHandle(notebook, made, &record);
    const Handle madeState = StateOf(record);
    if ((state = GetWindowState(window)) && (infoHandle = OtherInfoHandle((**state).otherInfo))) {
        (**infoHandle).backgroundId = made;
        (**infoHandle).backgroundState = madeState;
    }
    BackgroundID = made;
    if (mode == 2)
        UpdateBackLinks(pageId, backgroundId, made, madeState);
    DisplaySheet(window, made, -1);
    EditingBackground = mode;
    return 1;
}

void UpdateBackLinks(int16_t layoutId, int16_t oldId, int16_t newId, Handle newState)
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        OtherInfoRec* info = Info(d);
        if ((d->flags & (kDrawRecBackground | kDrawRecTemplate)) || !HasWindowState(*d) || !info)
            continue;
        if (info->masterId == layoutId && info->backgroundId == oldId) {
            info->backgroundId = newId;
            info->backgroundState = newState;
        }
    }
}

int16_t CheckBackgroundLink(int16_t id, int16_t kindFlag, int16_t show)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    DrawRec* target = nullptr;
    const bool toDrawing = (uint16_t(kindFlag) & kDrawingKindFlag) != 0;
    if (toDrawing && IDtoPDrawHandle(notebook, id, &target) && (target->flags & kDrawRecBackground))
        return 0;   // from one background to another: the editing goes on
    const DocWindow window = GetCurrentDocumentWindow();
    SheetRef front{};
    GetFrontSheet(window, &front);
    const int16_t current = front.kind == kSheetBackground ? front.id : int16_t(-1);
    int16_t question = 0;
    if (nb && current >= 0) {
        if (EditingBackground == 3 && current != nb->backgroundId)
            question = kMakeDefaultQuestion;
        else if (EditingBackground == 2 && current != BackgroundID)
            question = kLayoutQuestion;
        else if (EditingBackground == 1 && current != BackgroundID)
            question = kPageQuestion;
    }
    if (question) {
        if (!YesNoAlert(question, nullptr)) {
            ResetPageScrollButton(window);
            return 1;
        }
        if (question == kMakeDefaultQuestion) {
            MakeDefault(notebook, current);
        } else {
            // The page the links are for: the drawing about to be shown, or (when a sheet is) the one the
            // editing started from; a sheet id never names a page here.
            const SheetRef start = TokenToSheetRef(fromSheet);
            const int16_t page = toDrawing ? id : IsDrawingKind(start.kind) ? start.id : int16_t(-1);
            DrawRec* shown = nullptr;
            IDtoPDrawHandle(notebook, current, &shown);
            const Handle state = shown ? shown->windowState : Handle();
            DrawRec* d = nullptr;
            if (page >= 0 && IDtoPDrawHandle(notebook, page, &d))
                if (OtherInfoRec* info = Info(d)) {
                    info->backgroundId = current;
                    info->backgroundState = state;
                }
            if (question == kLayoutQuestion && page >= 0)
                UpdateBackLinks(page, BackgroundID, current, state);
        }
    }
    EditingBackground = 0;
    if (show)
        DisplayToken(fromSheet);
    BackgroundID = 0;
    return 0;
}
