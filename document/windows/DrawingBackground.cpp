// DrawingBackground.cpp - painting a page's background and layout drawings beneath its elements, and the
// linked-layer flag of each drawing window.
#include "document/windows/DrawingBackground.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>
#include <set>

namespace {

// Paints the linked drawings that lie beneath a page's own elements. UpdateAnyBackground picks the
// layer, tests it against the notebook's hide options and walks the page tiles; DrawTheBackground
// paints one tile by running the linked drawing's element table through UpdateATable. The two
// share LUpdateRect, BackgroundOrigin, the port's clip and the set below, which are changed for a
// paint and put back after it, on an interrupted paint as well.
std::set<DocWindow> gPaintingBackground;   // windows painting a linked drawing behind their page now

OtherInfoRec* InfoOfState(Handle state)
{
    if (!state || !*state)
        return nullptr;
    // The size test comes before the cast, so a block too short for an OtherInfoRec yields null.
    // The pointer leads into the handle's own block and holds only while that block is neither
    // resized nor freed.
    Handle info = (**WStateHandle(state)).otherInfo;
    return info && *info && GetHandleSize(info) >= Size(sizeof(OtherInfoRec))
               ? reinterpret_cast<OtherInfoRec*>(*info)
               : nullptr;
}

// The strict overlap of two large rectangles: edges that only touch do not overlap.
bool Overlaps(const LargeRectRec& a, const LargeRectRec& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int16_t ClampTiles(int16_t n) { return std::clamp<int16_t>(n, 1, kMaxBackgroundTiles); }

}   // namespace

uint32_t NotebookViewOptions(DocWindow window)
{
    // A null or tossed window, and a window without a notebook, fall back to the current notebook;
    // with none at all the options are 0 and nothing counts as hidden.
    Handle notebook = window && window != kTossedDocWindow ? GetNoteBookForQVWindow(window) : Handle(nullptr);
    if (!notebook)
        notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = notebook ? NotebookHeader(notebook) : nullptr;
    return nb ? nb->options : 0;
}

bool LayoutsHidden(DocWindow window) { return (NotebookViewOptions(window) & kNotebookHideLayouts) != 0; }
bool BackgroundsHidden(DocWindow window) { return (NotebookViewOptions(window) & kNotebookHideBackgrounds) != 0; }

int16_t UpdateAnyBackground(DocWindow window, int16_t which)
{
    WStateHandle state = GetWindowState(window);
    if (!state || (**state).classProc == ProcedureID(BackgroundWindClass))
        return 1;
    const OtherInfoRec* info = InfoOfState(Handle(state));
    if (!info)
        return 1;
    const uint32_t options = NotebookViewOptions(window);
    const bool backgroundsHidden = (options & kNotebookHideBackgrounds) != 0;
    Handle linked = which ? info->backgroundState : info->masterState;
    if (!linked || (which && backgroundsHidden) || (!which && (options & kNotebookHideLayouts)))
        return 1;
    if (!which && !info->backgroundState && !backgroundsHidden) {
        // A page without a background of its own shows its layout's background instead.
        const OtherInfoRec* layoutInfo = InfoOfState(linked);
        linked = layoutInfo ? layoutInfo->backgroundState : nullptr;
        if (!linked)
            return 1;
    }
    if (!*linked)
        return 1;

    RgnHandle entryClip = NewRgn();
    GetClip(entryClip);
    const LargeRectRec update = LUpdateRect;
    const int32_t pageHeight = (**state).pageHeight, pageWidth = (**state).pageWidth;
    const int16_t rows = which ? ClampTiles((**state).pagesDown) : int16_t(1);
    const int16_t columns = which ? ClampTiles((**state).pagesAcross) : int16_t(1);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    int16_t answer = 1;
    LargeRectRec tile = {0, 0, pageHeight, pageWidth};
    for (int16_t row = 0; row < rows && answer; ++row) {
        for (int16_t column = 0; column < columns; ++column) {
            if (Overlaps(update, tile) && DrawTheBackground(linked, window, &tile)) {
                answer = 0;
                break;
            }
            // The tile moves right in window coordinates while LUpdateRect moves left by as much,
            // because the linked drawing's elements are laid out from its own origin. With pages
            // 1000 wide and an update from 1200 to 1300, the second column has its tile at 1000 to
            // 2000 and LUpdateRect at 200 to 300. The overlap test uses the unmoved copy.
            OffsetLRect(&tile, pageWidth, 0);
            OffsetLRect(&LUpdateRect, -pageWidth, 0);
        }
        // Only left and right go back to the first column; the vertical offset adds up from row to
        // row.
        tile.left = 0;
        tile.right = pageWidth;
        LUpdateRect.left = update.left;
        LUpdateRect.right = update.right;
        OffsetLRect(&tile, 0, pageHeight);
        OffsetLRect(&LUpdateRect, 0, -pageHeight);
    }
    DoneWithQuartzDrawing(window, prepared);
    LUpdateRect = update;
    SetClip(entryClip);
    DisposeRgn(entryClip);
    return answer;
}

int16_t DrawTheBackground(Handle linked, DocWindow window, const LargeRectRec* tile)
{
    Handle table = StateClassData(linked);
    // Without an element table the tile counts as painted, so the caller goes on to the next one.
    if (!IsElementTable(table))
        return 0;
    Point topLeft{}, bottomRight{};
    LargeToLocal(window, tile->top, tile->left, &topLeft);
    LargeToLocal(window, tile->bottom, tile->right, &bottomRight);
    const Rect local = {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    RgnHandle entryClip = NewRgn(), tileClip = NewRgn();
    GetClip(entryClip);
    RectRgn(tileClip, &local);
    // Intersecting with the entry clip means the tile can narrow the clip but never widen it.
    SectRgn(tileClip, entryClip, tileClip);
    SetClip(tileClip);
    // The elements are drawn through the window's Quartz context, which keeps the clip it was opened with:
    // it is narrowed to the tile too, so that a drawing larger than its page stays on it.
    WStateHandle state = GetWindowState(window);
    CGContextRef context = state ? (**state).quartzContext : nullptr;
    if (context) {
        Rect port{};
        GetPortBounds((**state).quartzPort, &port);
        CGContextSaveGState(context);
        ClipCGContextToRegion(context, &port, tileClip);
    }
    BackgroundOrigin = {tile->top, tile->left};
    // The old flag is kept so that a paint nested in another for the same window does not clear
    // the outer one's mark; the set holds no count, and one erase would.
    const int16_t flagWas = DrawingBackgroundFlag(window);
    SetDrawingBackgroundFlag(window, 1);
    const int16_t drawn = UpdateATable(window, ElementTableHandle(table));
    SetDrawingBackgroundFlag(window, flagWas);
    BackgroundOrigin = LargeZero;
    if (context)
        CGContextRestoreGState(context);
    SetClip(entryClip);
    DisposeRgn(tileClip);
    DisposeRgn(entryClip);
    // UpdateATable answers non-zero when it finished, the reverse of this function's own result.
    return drawn ? 0 : 1;
}

void InvalidateLinkedWindows(DocWindow)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    SetPort(port);
}

int16_t DrawingBackgroundFlag(DocWindow window) { return gPaintingBackground.count(window) ? 1 : 0; }

void SetDrawingBackgroundFlag(DocWindow window, int16_t on)
{
    if (on)
        gPaintingBackground.insert(window);
    else
        gPaintingBackground.erase(window);
}
