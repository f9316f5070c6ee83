// SlideView.cpp - the slide view's thumbnail size.
#include "document/slides/SlideView.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/Slides.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

DocWindow SlideSorterWindow = 0;

namespace {

constexpr int32_t kCellMargin = 12800;   // 25 points each side of a thumbnail in its cell

bool WholeRecord(Handle sorter)
{
    return sorter && IsValidHdl(sorter) && GetHandleSize(sorter) >= Size(sizeof(SorterRec));
}

}   // namespace

void ScaleSorterSlides(int16_t, int16_t, int32_t viewSize)
{
    Handle sorter = gSorterList;
    const int16_t newNum = int16_t(uint32_t(viewSize) & 0xFFFF), newDen = int16_t(uint32_t(viewSize) >> 16);
    if (!WholeRecord(sorter) || newNum <= 0 || newDen <= 0)
        return;
    UpdateSlideBounds();
    if (!WholeRecord(sorter))
        return;
    const int16_t oldNum = reinterpret_cast<SorterRec*>(*sorter)->scaleNumerator;
    const int16_t oldDen = reinterpret_cast<SorterRec*>(*sorter)->scaleDenominator;
    if (oldNum <= 0 || oldDen <= 0)
        return;
    const int16_t allowWas = gAllowInterrupt;
    gAllowInterrupt = 0;

    LargeRectRec cell{};
    std::memcpy(reinterpret_cast<SorterRec*>(*sorter)->cellRect, &cell, sizeof cell);
    const int16_t count = SorterSlideCount(sorter);
    for (int16_t i = 0; i < count; ++i) {
        SorterSlideRec* slide = SorterSlideAt(sorter, i);
        LargeRectRec frame{};
        std::memcpy(&frame, slide->frame, sizeof frame);
        // The thumbnail's size: the cell less 25 points a side, at the new scale (integer steps in this
        // order, as stored sizes were always computed).
        int64_t height = int64_t(frame.bottom) - frame.top - kCellMargin;
        int64_t width = int64_t(frame.right) - frame.left - kCellMargin;
        height = height * oldDen / oldNum * newNum / newDen;
        width = width * oldDen / oldNum * newNum / newDen;
        const int32_t h = int32_t(std::clamp<int64_t>(height, 0, INT32_MAX - kCellMargin));
        const int32_t w = int32_t(std::clamp<int64_t>(width, 0, INT32_MAX - kCellMargin));
        const int32_t scaled[4] = {0, 0, h, w};
        std::memcpy(slide->frame, scaled, sizeof scaled);
        const LargeRectRec grown = {0, 0, h + kCellMargin, w + kCellMargin};
        UnionLRect(&grown, &cell);
        std::memcpy(reinterpret_cast<SorterRec*>(*sorter)->cellRect, &cell, sizeof cell);

        PicHandle thumb = PicHandle::FromId(slide->thumbnail);
        if (thumb && !IsValidHdl(thumb))
            thumb = PicHandle();   // never a handle of this session: nothing to free
        MakeThumbNailPict(slide, &thumb);
        if (!WholeRecord(sorter) || !(slide = SorterSlideAt(sorter, i)))
            break;
        slide->thumbnail = thumb.Id();
    }
    gAllowInterrupt = allowWas;

    Handle notebook = GetCurrentNoteBook();
    if (const NoteBookRec* nb = NotebookHeader(notebook))
        if (SheetRec* sheet = SheetToPtr(notebook, nb->sorterId))
            sheet->rowHeight = cell.bottom;
    const DocWindow window = SlideSorterWindow ? SlideSorterWindow : GetCurrentDocumentWindow();
    if (WStateHandle state = GetWindowState(window)) {
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
        if ((state = GetWindowState(window))) {
            const Rect content = (**state).viewRect;
            InvalWindowRect(window, &content);
        }
    }
    SetDirty(1);
    Stop_Watch(0);
}
