// SlidePictures.cpp - a slide's page drawn through its document window redirected onto a picture or an
// off-screen world, and the slide view's thumbnails made that way.
//
// Redirection: the page's window state is drawn at 1:1 with its mapping on (the page area mapSource mapped
// onto the frame mapDest) while MakingPicture is set, so every element lands in target pixels from (0, 0)
// whatever the window's zoom, scroll position and insets; the state and the globals are put back before the
// call returns, on every path.
#include "document/slides/SlidePictures.h"

#include "core/MemReserve.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

constexpr uint32_t kNotebookHideBackgrounds = 0x4;
// No world for the picture is a lack of memory: the message table's "not enough memory" text (its number 72
// holds the axis dialogs' scaling message).
constexpr int16_t kNoOffscreenAlert = 7;
constexpr int32_t kThumbnailMargin = 6400;   // 25 points each side of a thumbnail in its cell

// The element table of a drawing held by a window-state handle (a background or layout page); null none.
ElementTableHandle TableOfState(Handle state)
{
    Handle table = state ? StateClassData(state) : Handle(nullptr);
    return IsElementTable(table) ? ElementTableHandle(table) : ElementTableHandle(nullptr);
}

// The page's drawing pass: its background drawing, its layout template, then its own elements, each back
// to front; it stops at the first that is interrupted (0).
int16_t DrawPage(DocWindow window)
{
    ElementTableHandle background, layout;
    if (OtherInfoHandle info = WindowOtherInfo(window)) {
        background = TableOfState((**info).backgroundState);
        layout = TableOfState((**info).masterState);
    }
    if (background && !UpdateATable(window, background))
        return 0;
    if (layout && !UpdateATable(window, layout))
        return 0;
    WStateHandle state = GetWindowState(window);
    if (!state || !IsElementTable((**state).classData))
        return 1;
    return UpdateATable(window, ElementTableHandle((**state).classData));
}

// Steps 1 to 3 of every redirected drawing: window state and globals saved, the page area mapped onto the
// frame at 1:1, the window being drawn, interrupts off, pictures being made.
void Redirect(DocWindow window, const LargeRectRec* source, const LargeRectRec* frame, WindStuffRec* stuff,
              WindGlobalsRec* globals)
{
    SaveWindStuff(window, stuff);
    SaveTheWindGlobals(globals);
    LUpdateRect = *source;
    if (WStateHandle state = GetWindowState(window)) {
        WStateRec& s = **state;
        s.mapSource = *source;
        s.mapDest = *frame;
        s.previousScale = uint32_t(s.scale);
        s.scale = 0x00010001;
        s.mapping = 1;
    }
    whatWindow = window;
    CurrentWindowDrawn = window;
    gAllowInterrupt = 0;
    MakingImage = -1;
    MakingPicture = -1;
}

void Unredirect(DocWindow window, const WindStuffRec* stuff, const WindGlobalsRec* globals, LargeRectRec update)
{
    RestoreWindStuff(window, stuff);
    RestoreWindGlobals(globals);
    LUpdateRect = update;
}

}   // namespace

void SaveWindStuff(DocWindow window, WindStuffRec* saved)
{
    *saved = WindStuffRec{};
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const WStateRec& s = **state;
    saved->topInset = s.topInset;
    saved->leftInset = s.leftInset;
    saved->labelHeight = s.labelHeight;
    saved->labelWidth = s.labelWidth;
    saved->originV = s.originV;
    saved->originH = s.originH;
    saved->scale = s.scale;
    saved->frame = s.mapDest;
    saved->update = s.mapSource;
    saved->frameFlag = s.mapping;
    saved->savedScale = s.previousScale;
}

void RestoreWindStuff(DocWindow window, const WindStuffRec* saved)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    WStateRec& s = **state;
    s.topInset = saved->topInset;
    s.leftInset = saved->leftInset;
    s.labelHeight = saved->labelHeight;
    s.labelWidth = saved->labelWidth;
    s.originV = saved->originV;
    s.originH = saved->originH;
    s.scale = saved->scale;
    s.mapDest = saved->frame;
    s.mapSource = saved->update;
    s.mapping = saved->frameFlag;
    s.previousScale = saved->savedScale;
}

void SaveTheWindGlobals(WindGlobalsRec* saved)
{
    *saved = {whatWindow, CurrentWindowDrawn, gAllowInterrupt, Recalcing, NeedFullText, MakingPicture, MakingImage};
}

void RestoreWindGlobals(const WindGlobalsRec* saved)
{
    whatWindow = saved->whatWindow;
    CurrentWindowDrawn = saved->currentWindowDrawn;
    gAllowInterrupt = saved->allowInterrupt;
    Recalcing = saved->recalcing;
    NeedFullText = saved->needFullText;
    MakingPicture = saved->makingPicture;
    MakingImage = saved->makingImage;
}

int16_t MakeSorterPict(DocWindow window, PicHandle* pict, int16_t make, int16_t fromOffscreen, OffWorldRec* off,
                       int16_t keep, const LargeRectRec* source, const LargeRectRec* frame)
{
    if (!GetWindowState(window) || !pict || !off || !source || !frame)
        return -2;
    if (!make)
        fromOffscreen = 0;
    if (make && *pict) {
        KillPicture(*pict);
        *pict = PicHandle();
    }
    const LargeRectRec updateWas = LUpdateRect;
    WindStuffRec stuff;
    WindGlobalsRec globals;
    Redirect(window, source, frame, &stuff, &globals);
    Rect target{};
    LargeRectToRect(window, source, &target);
    OffsetRect(&target, int16_t(-target.left), int16_t(-target.top));

    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    const bool made = target.bottom > 0 && target.right > 0 && CreateOffWorld(off, &target, 0, CTabHandle(), 1);
    if (!made || MemOK() != 0) {
        OKAlert(kNoOffscreenAlert);
        if (made && off->pixelDepth > 0)
            FreeOffWorld(off, 1);
        *off = OffWorldRec{};
        Unredirect(window, &stuff, &globals, updateWas);
        return -2;
    }
    LockOffWorld(off, 0);
    ClipRect(&target);

    // A Quartz context of its own on the off-screen world; the window's own one (if any) comes back after.
    WStateHandle state = GetWindowState(window);
    const CGContextRef contextWas = (**state).quartzContext;
    const CGrafPtr contextPortWas = (**state).quartzPort;
    (**state).quartzContext = nullptr;
    (**state).quartzPort = nullptr;
    const Boolean quartz = PrepareForQuartzDrawing(window);

    int16_t completed = 1;
    if (!make || fromOffscreen)
        completed = DrawPage(window);
    DoneWithQuartzDrawing(window, quartz);
    if ((state = GetWindowState(window))) {
        (**state).quartzContext = contextWas;
        (**state).quartzPort = contextPortWas;
    }

    if (make) {
        if (fromOffscreen) {
            *pict = OffWorldToPICT(off, 1);
        } else {
            PicHandle picture = OpenPicture(&target);
            if (picture) {
                completed = DrawPage(window);
                ClosePicture();
            }
            *pict = picture;
        }
    } else if (*pict) {
        DrawPicture(*pict, &target);
    }

    UnlockOffWorld(off, 0);
    SetGWorld(savedPort, savedDevice);
    if (!keep) {
        if (off->pixelDepth > 0)
            FreeOffWorld(off, 1);
        *off = OffWorldRec{};
    }
    Unredirect(window, &stuff, &globals, updateWas);
    return completed ? int16_t(1) : int16_t(-1);
}

int16_t MakeThumbNailPict(SorterSlideRec* slide, PicHandle* thumb)
{
    if (!slide || !thumb)
        return 0;
    // The entry lies in the sorter record, which may move: what is needed of it is read now.
    const Handle pageState = Handle::FromId(slide->pageWindow);
    const int16_t pageId = slide->sheetId;
    if (!pageState || pageState.Id() == kNoWindowMarker || !IsWindowState(pageState))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !GetWindowState(window) || !nb || !IDtoDrawHandle(notebook, pageId, nullptr))
        return 0;
    if (!gSorterList || !IsValidHdl(gSorterList) || GetHandleSize(gSorterList) < Size(sizeof(SorterRec)))
        return 0;

    const WStateRec& page = **WStateHandle(pageState);
    const LargeRectRec source = {0, 0, page.pageHeight, page.pageWidth};
    LargeRectRec frame{};
    std::memcpy(&frame, reinterpret_cast<const SorterRec*>(*gSorterList)->cellRect, sizeof frame);
    InsetLRect(&frame, kThumbnailMargin, kThumbnailMargin);
    OffsetLRect(&frame, -frame.left, -frame.top);
    if (frame.bottom <= 0 || frame.right <= 0 || source.bottom <= 0 || source.right <= 0)
        return 0;   // no slide grid laid out yet, or a page without size: nothing to make

    nb = NotebookHeader(notebook);
    const uint32_t hideWas = nb->options & kNotebookHideBackgrounds;
    nb->options &= ~kNotebookHideBackgrounds;
    const uint32_t front = GetWRefCon(window);
    SetFrontSheet(window, notebook, SheetRef{pageId, kSheetDrawing});
    int16_t result = 0;
    if (GetWRefCon(window) == pageState.Id()) {
        OffWorldRec off{};
        result = MakeSorterPict(window, thumb, 1, 1, &off, 0, &source, &frame);
    }
    SetWRefCon(window, front);
    if ((nb = NotebookHeader(notebook)))
        nb->options |= hideWas;
    return result;
}
