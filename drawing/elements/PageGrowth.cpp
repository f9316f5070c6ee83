// PageGrowth.cpp - the page grid of a drawing window grown to hold a rectangle.
#include "drawing/elements/PageGrowth.h"

#include "document/notebook/Clipboard.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

namespace {

constexpr int32_t kMostPages = 10;

// Pages needed for an edge at `edge` (LCS) with pages of `page`: a page size of 0 needs what there is.
int32_t PagesFor(int32_t edge, int32_t page, int16_t present)
{
    if (page <= 0)
        return present;
    return edge / page + 1;
}

int16_t Bounded(int32_t needed, int16_t present)
{
    const int32_t n = std::max<int32_t>(needed, present);
    return int16_t(n > kMostPages || n < 1 ? kMostPages : n);
}

}  // namespace

int32_t AutoExpandPages(DocWindow window, const LargeRectRec* r)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !r)
        return 0;
    const WStateRec s = **state;
    if (r->right <= s.docWidth && r->bottom <= s.docHeight)
        return 0;
    const int32_t across = PagesFor(r->right, s.pageWidth, s.pagesAcross);
    const int32_t down = PagesFor(r->bottom, s.pageHeight, s.pagesDown);
    if (across <= s.pagesAcross && down <= s.pagesDown)
        return 0;
    SetPort(GetWindowPort(window));
    SetPageData(window, Bounded(across, s.pagesAcross), Bounded(down, s.pagesDown));
    QVSendMessage(ChangeClassIfSplit(window, s.classProc), kMsgSizeStructure, window, nullptr);
    InvalWindowRect(window, &s.viewRect);
    return 1;
}

int16_t PutPDFScrap(DocWindow window)
{
    Handle pdf = MakePDFData(window, 1);
    if (!pdf)
        return 0;
    HLock(pdf);
    QVPutScrap(GetHandleSize(pdf), FOUR_CHAR_CODE("PDF "), *pdf);
    HUnlock(pdf);
    DisposeHandle(pdf);
    return 1;
}
