// SorterClicks.cpp - clicks in the sorter's list view: a row selected, opened or dragged to another place,
// and the exclude box of a row's label toggled.
#include "document/slides/SorterTracking.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideUndo.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlinePages.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowEvents.h"
#include "shell/SlideCommands.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// Ticks are sixtieths of a second, so a press must last at least 21 of them, just over a third of
// a second, to count as a hold.
constexpr uint32_t kRenameHoldTicks = 20;

}  // namespace

// Answers 1 only when a double click without Shift opened the slide; a miss, a drag and a hold all
// answer 0. Every exit after the clip is narrowed to the content widens it again first.
int16_t SorterClick(DocWindow window, const ClickRec* click)
{
    if (!click)
        return 0;
    SetPortWindowPort(window);
    SetSorterClip(&gContentRect);
    LargePointRec p{};
    LocalToLarge(window, click->where, &p);
    int16_t row = -1;
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i) {
        LargeRectRec frame{};
        std::memcpy(&frame, slide->frame, sizeof frame);
        if (LPtInRect(&frame, &p)) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        ClipRect(&wideOpen);
        return 0;
    }
    SetHilites(window, row, 0);
    if (click->clickCount >= 2 && !(click->modifiers & shiftKey)) {
        ClipRect(&wideOpen);
        EditSlideDo(0);
        return 1;
    }
    ClipRect(&wideOpen);
    PenNormal();
    // The drag loop reads both switches as globals, so they are set before it starts: this one
    // keeps tiny movements from counting as a drag, the next lets the list scroll.
    allowCursorChange = 1;
    allowScroll = 1;
    const uint32_t t0 = TickCount();
    const SorterSlideRec* slide = SorterSlideAt(gSorterList, row);
    // The entry is fetched again after SetHilites. A row whose flags are not exactly the selected
    // bit, such as one the click left unselected, cannot be dragged.
    if (!slide || slide->flags != kSlideSelected)
        return 0;
    const Point offset = DragSorterList(window, row, p, SpecialDragGrayRgn, kDragVertical, GetUpdateItems, nullptr);
    if (offset.v != 0 || offset.h != 0) {
        const int32_t v = p.v + QDtoLCS(window, offset.v), h = p.h + QDtoLCS(window, offset.h);
        int16_t target = row;
        // Searches the band that DragSorterList left in LUpdateRect, so it depends on that call. A
        // drop on the dragged row itself answers 0 and moves nothing.
        if (NearestItem(v, h, 0, 0, &target)) {
            if (selectOrder > 2) {
                MoveSlides(row, target);
                InvalWindowRect(window, &gActiveRect);
            } else if (SSaveSlideUndo(GetCurrentDocumentWindow(), kSorterUndoAction)) {
                // Both ids are looked up by row index, so they are read before MoveSlide changes
                // the order.
                MoveOutlinerItems(SorterSlideAt(gSorterList, row)->slideId, SorterSlideAt(gSorterList, target)->slideId);
                MoveSlide(row, target);
                AdjustSlideHeight();
                InvalSlide(window, row, target, 1);
            }
            SetDirty(1);
        }
    } else if (TickCount() - t0 > kRenameHoldTicks) {
        ChangeSlideAttributes(window, row, gCursor);
    }
    return 0;
}

// The flag lives in the drawing record of the slide's sheet, not in the sorter entry, and is
// flipped, so a second click undoes the first. Answers 1 even when no box was hit.
int16_t SorterLabelClick(DocWindow window, const ClickRec* click)
{
    if (!click)
        return 1;
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i) {
        Rect box{};
        GetSorterExcludeRect(i, &box);
        if (!PtInRect(click->where, &box))
            continue;
        DrawRec* rec = nullptr;
        if (IDtoPDrawHandle(notebook, slide->sheetId, &rec)) {
            rec->flags ^= kDrawRecLeftOutOfShow;
            SetDirty(1);
        }
        InvalWindowRect(window, &box);
        break;
    }
    return 1;
}
