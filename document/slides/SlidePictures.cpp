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

#include "document/windows/DrawingBackground.h"
#include "drawing/core/color/PaletteOptimize.h"

#include <cstring>

namespace {

// No world for the picture is a lack of memory: the message table's "not enough memory" text (its number 72
// holds the axis dialogs' scaling message).
constexpr int16_t kNoOffscreenAlert = 7;
// Large coordinates count 256 to the point, so 25 points are 25 x 256 = 6400. Both sides together
// take 50 points off the cell's width and off its height.
constexpr int32_t kThumbnailMargin = 6400;   // 25 points each side of a thumbnail in its cell
constexpr int16_t kMaxPictureSide = 8192;     // pixels: the largest picture of a page made

// The element table of a drawing held by a window-state handle (a background or layout page); null none.
ElementTableHandle TableOfState(Handle state)
{
    // A state's class data need not be an element table, so it is tested before the handle is
    // treated as one. Callers skip a null answer.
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
    // A page without an element table of its own counts as completely drawn, because its
    // background and layout have already been done by now.
    if (!state || !IsElementTable((**state).classData))
        return 1;
    return UpdateATable(window, ElementTableHandle((**state).classData));
}

// Steps 1 to 3 of every redirected drawing: window state and globals saved, the page area mapped onto the
// frame at 1:1, the window being drawn, interrupts off, pictures being made.
void Redirect(DocWindow window, const LargeRectRec* source, const LargeRectRec* frame, WindStuffRec* stuff,
              WindGlobalsRec* globals)
{
    // Both records have to be filled before anything below is overwritten. LUpdateRect is in
    // neither of them, so each caller copies it before this call and hands the copy to Unredirect.
    SaveWindStuff(window, stuff);
    SaveTheWindGlobals(globals);
    LUpdateRect = *source;
    if (WStateHandle state = GetWindowState(window)) {
        WStateRec& s = **state;
        s.mapSource = *source;
        s.mapDest = *frame;
        s.previousScale = uint32_t(s.scale);
        // The scale packs numerator and denominator into two 16-bit halves, so this is 1 over 1.
        // Any change of size then comes from mapSource and mapDest alone.
        s.scale = 0x00010001;
        s.mapping = 1;
    }
    whatWindow = window;
    CurrentWindowDrawn = window;
    gAllowInterrupt = 0;
    MakingImage = -1;
    MakingPicture = -1;
}

// Pairs with Redirect and needs the same window with the same sheet in front, since the fields go
// back into whatever state the window has at this moment.
void Unredirect(DocWindow window, const WindStuffRec* stuff, const WindGlobalsRec* globals, LargeRectRec update)
{
    RestoreWindStuff(window, stuff);
    RestoreWindGlobals(globals);
    LUpdateRect = update;
}

// Clears the notebook's hide-backgrounds flag for as long as it lives.
class BackgroundsShown {
public:
    BackgroundsShown() : notebook_(GetCurrentNoteBook())
    {
        if (NoteBookRec* nb = NotebookHeader(notebook_)) {
            // Only the one bit is remembered. Or-ing it back later leaves the other options as
            // they are by then, and does nothing when the flag was clear to begin with.
            was_ = nb->options & kNotebookHideBackgrounds;
            nb->options &= ~kNotebookHideBackgrounds;
        }
    }
    ~BackgroundsShown()
    {
        // The header is looked up again through the handle, because drawing in between may have
        // moved the notebook's block.
        if (NoteBookRec* nb = NotebookHeader(notebook_))
            nb->options |= was_;
    }
    // A copy would run the destructor twice and could bring the flag back while another object
    // still needs it cleared.
    BackgroundsShown(const BackgroundsShown&) = delete;
    BackgroundsShown& operator=(const BackgroundsShown&) = delete;

private:
    Handle notebook_;
    uint32_t was_ = 0;
};

}   // namespace

OffWorldRec Offscreen{};
int16_t offValid = 0;

void SaveWindStuff(DocWindow window, WindStuffRec* saved)
{
    *saved = WindStuffRec{};
    // Without a window state the record stays all zero. RestoreWindStuff makes the same test, so
    // those zeros are not written into a window that has no state.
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
    // Without make there is no picture to build from the off-screen image, so the flag is dropped
    // and the tests below have three cases left instead of four.
    if (!make)
        fromOffscreen = 0;
    // The old picture goes before the new one is attempted, so when no world can be made the
    // caller is left with a null picture and not a stale handle.
    if (make && *pict) {
        KillPicture(*pict);
        *pict = PicHandle();
    }
    const LargeRectRec updateWas = LUpdateRect;
    WindStuffRec stuff;
    WindGlobalsRec globals;
    Redirect(window, source, frame, &stuff, &globals);
    Rect target{};
    // Converted after Redirect, while the mapping is in force, so the result has the frame's size.
    // The shift then brings it to the origin: top 10, left 20, bottom 310, right 420 becomes 0, 0,
    // 300, 400.
    LargeRectToRect(window, source, &target);
    OffsetRect(&target, int16_t(-target.left), int16_t(-target.top));

    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    // The size tests come first, so no world is requested for an empty target or for one with a
    // side above 8192; exactly 8192 still passes.
    const bool made = target.bottom > 0 && target.right > 0 && target.bottom <= kMaxPictureSide &&
                      target.right <= kMaxPictureSide && CreateOffWorld(off, &target, 0, CTabHandle(), 1);
    // Even a world that was made is given up when the memory reserve is not whole. This path
    // undoes the redirection itself, as it leaves before the common ending below.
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
    // The page is drawn into the world here when no picture is wanted or when the picture is to be
    // taken from the world's image. For a directly recorded picture this pass is skipped, and the
    // page is drawn once, between OpenPicture and ClosePicture.
    if (!make || fromOffscreen)
        completed = DrawPage(window);
    // Quartz drawing is ended before the world's image is turned into a picture or drawn over with
    // QuickDraw. The window's former context and port then go back into its state.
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
        // A picture passed in without make is laid over the page just drawn, scaled to fill the
        // whole target.
        DrawPicture(*pict, &target);
    }

    UnlockOffWorld(off, 0);
    // The former port and device come back before the world can be freed, so the current port is
    // never a world that no longer exists. With keep, the world stays in *off, unlocked, and
    // freeing it falls to the caller.
    SetGWorld(savedPort, savedDevice);
    if (!keep) {
        if (off->pixelDepth > 0)
            FreeOffWorld(off, 1);
        *off = OffWorldRec{};
    }
    Unredirect(window, &stuff, &globals, updateWas);
    // An interrupted pass answers -1 but does not discard the picture: *pict holds whatever had
    // been drawn until then, and it is still the caller's to dispose of.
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
    // IDtoDrawHandle is asked only whether the page's drawing still exists, hence the null result
    // pointer.
    if (!window || !GetWindowState(window) || !nb || !IDtoDrawHandle(notebook, pageId, nullptr))
        return 0;
    // The record must be at least a whole SorterRec before its cell rectangle is read.
    if (!gSorterList || !IsValidHdl(gSorterList) || GetHandleSize(gSorterList) < Size(sizeof(SorterRec)))
        return 0;

    const WStateRec& page = **WStateHandle(pageState);
    const LargeRectRec source = {0, 0, page.pageHeight, page.pageWidth};
    LargeRectRec frame{};
    std::memcpy(&frame, reinterpret_cast<const SorterRec*>(*gSorterList)->cellRect, sizeof frame);
    // A cell of 200 by 150 points, 51200 by 38400 units, leaves 38400 by 25600, or 150 by 100
    // points. Once moved to the origin, right and bottom are the width and height that the test
    // below relies on; a cell of 50 points or less fails it.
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
    // The window's reference value names the sheet in front. If the page did not get there,
    // drawing would produce a thumbnail of some other sheet, so nothing is made and the answer
    // stays 0.
    if (GetWRefCon(window) == pageState.Id()) {
        OffWorldRec off{};
        result = MakeSorterPict(window, thumb, 1, 1, &off, 0, &source, &frame);
    }
    // The former sheet and the flag are put back whether or not a picture was made. The notebook
    // header is fetched afresh, as the drawing may have moved it.
    SetWRefCon(window, front);
    if ((nb = NotebookHeader(notebook)))
        nb->options |= hideWas;
    return result;
}

void DisposeOffscreen()
{
    if (Offscreen.world) {
        if (Offscreen.pixelDepth > 0) {
            UnlockOffWorld(&Offscreen, 0);
            FreeOffWorld(&Offscreen, 1);
        }
    }
    // The global off-screen pointer is dropped if it points here, so that nobody goes on using a
    // world that has just been freed. Calling this with no world held only clears the fields
    // again.
    if (GetOffWorldGlobal() == &Offscreen)
        SetOffWorldGlobal(nullptr);
    Offscreen = OffWorldRec{};
    offValid = 0;
}

int16_t MakeShowMainPict(DocWindow window, PicHandle* pict, int16_t showFlags, OffWorldRec* off, int16_t keep,
                         const LargeRectRec* source, const LargeRectRec* frame)
{
    // Lives until MakeSorterPict has returned, so the flag comes back after the last drawing pass.
    BackgroundsShown shown;
    const int16_t make = (uint16_t(showFlags) & 0x2000) ? 0 : 1;
    return MakeSorterPict(window, pict, make, 0, off, keep, source, frame);
}

// Makes no world and sets no port, so the output goes wherever the caller has directed the current
// port. The answer is 1 even when an argument is missing and nothing is drawn.
int16_t ShowDrawDirect(DocWindow window, const LargeRectRec* source, const LargeRectRec* frame)
{
    if (!GetWindowState(window) || !source || !frame)
        return 1;
    BackgroundsShown shown;
    const LargeRectRec updateWas = LUpdateRect;
    WindStuffRec stuff;
    WindGlobalsRec globals;
    Redirect(window, source, frame, &stuff, &globals);
    DrawPage(window);
    Unredirect(window, &stuff, &globals, updateWas);
    return 1;
}

int16_t DrawHandoutPict(const SorterSlideRec* slide, const Rect* source, const Rect* destination)
{
    if (!slide || !source || !destination)
        return 0;
    const int16_t pageId = slide->sheetId;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || !GetWindowState(window) || !NotebookHeader(notebook) || !IDtoDrawHandle(notebook, pageId, nullptr))
        return 0;
    BackgroundsShown shown;
    const uint32_t front = GetWRefCon(window);
    SetFrontSheet(window, notebook, SheetRef{pageId, kSheetDrawing});
    // Points become large coordinates by a factor of 256. A right edge of 612 points gives 156672,
    // which is why 32-bit fields are needed.
    const LargeRectRec src = {int32_t(source->top) * 256, int32_t(source->left) * 256, int32_t(source->bottom) * 256,
                              int32_t(source->right) * 256};
    const LargeRectRec dst = {int32_t(destination->top) * 256, int32_t(destination->left) * 256,
                              int32_t(destination->bottom) * 256, int32_t(destination->right) * 256};
    const LargeRectRec updateWas = LUpdateRect;
    WindStuffRec stuff;
    WindGlobalsRec globals;
    Redirect(window, &src, &dst, &stuff, &globals);
    // A printed cell draws whole: no recalculation pass and no full-text request stops it, and no image or
    // picture is being made.
    Recalcing = 0;
    NeedFullText = 0;
    // These lines must follow Redirect, which has just set both flags to -1. The caller's values
    // come from the saved record, and Unredirect later restores the two flags cleared above as
    // well.
    MakingImage = globals.makingImage;
    MakingPicture = globals.makingPicture;
    DrawPage(window);
    // The page's state is restored while the page is still in front. If the former sheet came back
    // first, the saved fields would end up in that sheet's state.
    Unredirect(window, &stuff, &globals, updateWas);
    SetWRefCon(window, front);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    return 1;
}

int16_t UpdateBackground(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    ElementTableHandle background = info ? TableOfState((**info).backgroundState) : ElementTableHandle();
    return background ? UpdateATable(window, background) : int16_t(1);
}

CTabHandle CreateShowColorTable(DocWindow window)
{
    CTabHandle table;
    OptimizeColors(window, 1, &table);
    if (!table || !IsValidHdl(table))
        return CTabHandle();
    // The number of colour entries the block has room for. ctSize is the last index, one less than
    // the count, so it may reach held - 1 at most.
    const Size held = (GetHandleSize(table) - Size(offsetof(ColorTable, ctTable))) / Size(sizeof(ColorSpec));
    // With 17 colours ctSize is 16 and stays. With 18 it is 17 and is raised to 255, then cut back
    // by the next test if the block is too small, so the loop below cannot write past its end.
    if ((**table).ctSize > 16)
        (**table).ctSize = 255;
    if ((**table).ctSize >= held)
        (**table).ctSize = int16_t(held - 1);
    for (int16_t i = 0; i <= (**table).ctSize; ++i)
        (**table).ctTable[i].value = i;
    (**table).ctFlags = int16_t(uint16_t((**table).ctFlags) | 0x4000);
    return table;
}

void PositionTwoRects(Point topLeft, Point bottomRight, Rect* r, int32_t hFraction, int32_t vFraction)
{
    if (!r)
        return;
    // The sums are 64-bit because the product can outgrow 32 bits: 32768 free pixels times a
    // fraction of 65536 is already 2^31. With an outer width of 100, a width of 40 and a fraction
    // of 0x8000, r lands 60 x 32768 / 65536 = 30 pixels in. An r larger than the outer rect gives
    // a negative free space and sticks out on both sides when centred.
    const int64_t freeH = int64_t(bottomRight.h - topLeft.h) - (r->right - r->left);
    const int64_t freeV = int64_t(bottomRight.v - topLeft.v) - (r->bottom - r->top);
    const int16_t left = int16_t(topLeft.h + (freeH * hFraction) / 65536);
    const int16_t top = int16_t(topLeft.v + (freeV * vFraction) / 65536);
    OffsetRect(r, int16_t(left - r->left), int16_t(top - r->top));
}

void CenterTwoRects(Point topLeft, Point bottomRight, Rect* r)
{
    PositionTwoRects(topLeft, bottomRight, r, 0x8000, 0x8000);
}

int16_t CenterAdjust(Rect* r, const Rect* page)
{
    if (!r || !page)
        return 1;
    // Unsigned 16-bit sizes keep a span above 32767 positive: from -20000 to 20000 is 40000.
    const uint16_t pw = uint16_t(page->right - page->left), ph = uint16_t(page->bottom - page->top);
    const uint16_t rw = uint16_t(r->right - r->left), rh = uint16_t(r->bottom - r->top);
    if (pw > rw || ph > rh)
        return 1;
    Rect centred = {0, 0, int16_t(ph), int16_t(pw)};
    CenterTwoRects(Point{r->top, r->left}, Point{r->bottom, r->right}, &centred);
    *r = centred;
    return 0;
}

void ProporAdjust(Rect* r, const Rect* page)
{
    if (!r || !page)
        return;
    const uint32_t pw = uint16_t(page->right - page->left), ph = uint16_t(page->bottom - page->top);
    const uint32_t rw = uint16_t(r->right - r->left), rh = uint16_t(r->bottom - r->top);
    // A page without width or height has no proportions and would divide by zero below, so r is
    // left as it is.
    if (pw == 0 || ph == 0)
        return;
    const int32_t oldBottom = r->bottom, oldRight = r->right;
    // Full width is tried first. An r of 400 by 400 with a page of 800 by 600 gets the height 400
    // x 600 / 800 = 300 and moves down by 50.
    const int32_t bottom = r->top + int32_t(rw * ph / pw);
    if (bottom <= oldBottom) {
        r->bottom = int16_t(bottom);
        OffsetRect(r, 0, int16_t((oldBottom - bottom) / 2));
    } else {
        // The height would not fit, so it is kept and the width shrinks. An r 400 wide and 200
        // high with the same page gets the width 200 x 800 / 600 = 266 and moves right by 67.
        const int32_t right = r->left + int32_t(rh * pw / ph);
        r->right = int16_t(right);
        OffsetRect(r, int16_t((oldRight - right) / 2), 0);
    }
}
