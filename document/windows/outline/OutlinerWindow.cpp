// OutlinerWindow.cpp - the outliner view of a document window: entering and leaving it (the pages follow
// the outline when it is left), scrolling, erasing and drawing, the enabled commands, the page-info click,
// printing the outline page by page, and the page families the sorter and the sheet commands ask it for.
#include "document/windows/outline/OutlineView.h"

#include "document/notebook/Clipboard.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "document/slides/SlideOrder.h"
#include "document/windows/DocumentWindows.h"
#include "chart/objects/ChartObjects.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "document/windows/outline/OutlinePages.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Alerts.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "shell/MenuBar.h"
#include "shell/printing/Printing.h"
#include "text/FontPanel.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Runs the outliner view through one class procedure, OutlinerClass, which hands entering,
// leaving, scrolling, erasing and printing to the helpers above it and passes messages it has no
// case for to TXWindowClass. The helpers share the outline in gOut and the window's state record,
// which Enter sets up and points at OutlinerClass. Leave stores the pending edits first, because
// it then brings the pages in line with the outline. Print uses the same drawing routines as the
// window, steered by globals that it sets before the first page and puts back or resets after the
// last.
RGBColor GlobalHiliteColor = {0, 0, 0};

namespace {

constexpr uint32_t kFlagNoGrowBox = 0x20000;
constexpr int16_t kPrintErrorMessage = 13;

// Picks the button ids that kMsgCheckButton answers with 0 on its own: 10250, 10267 to 10273, and
// 10278. An id such as 10274 is not among them and goes on to DefaultCheckButton.
bool HasButton(int16_t id)
{
    return id == 10250 || (id >= 10267 && id <= 10273) || id == 10278;
}

// The strip, the content and the legal pad: what an update of the view paints after it was erased.
void DrawView(DocWindow window)
{
    if (!gOut)
        return;
    TXWSetupDrawing(window, 0);
    DrawOutlineItems(window);
    CleanupDrawing();
    // The view passes -1 for both ends where Print passes the first and last item of a page.
    DrawLegalPadLines(window, -1, -1);
    DrawOutlineNumbers(window, -1, -1);
}

// Without an outline, a window state or a notebook the setup is skipped, but the menu bar, scroll
// button and key handler are still installed and the answer is still 1.
int16_t Enter(DocWindow window)
{
    RGBColor hilite;
    LMGetHiliteRGB(&hilite);
    GlobalHiliteColor = hilite;
    WStateHandle state = GetWindowState(window);
    Handle notebook = GetCurrentNoteBook();
    if (gOut && state && notebook) {
        WStateRec& s = **state;
        s.classProc = ProcedureID(OutlinerClass);
        s.labelHeight = 0;
        s.labelWidth = kOutlineStripWidth;
        // The content starts right of the number strip, and activeRect begins as a copy of it. The
        // size message sent further down may change activeRect again.
        s.viewRect.left = int16_t(s.leftInset + kOutlineStripWidth);
        s.activeRect = s.viewRect;
        Rect port{};
        GetWindowPortBounds(window, &port);
        InvalWindowRect(window, &port);
        if (SheetRec* sheet = CurrentSheet(notebook)) {
            // GetFontInfo measures the font of the current port, so the port and the sheet's font,
            // size and face have to be set before it.
            SetPortWindowPort(window);
            TextFont(sheet->font);
            TextSize(sheet->size);
            TextFace(Style(sheet->face));
            FontInfo info{};
            GetFontInfo(&info);
            sheet->ascent = info.ascent;
            sheet->descent = info.descent;
            sheet->leading = info.leading;
            // Row heights are kept in 256ths of a pixel, while ascent, descent and leading stay in
            // whole pixels. Ascent 12, descent 3 and leading 1 give (12 + 3 + 1 + 2) * 256 = 4608,
            // which is 18 pixels.
            sheet->rowHeight = (info.ascent + info.descent + info.leading + 2) * 256;
        }
        // An empty outline gets a first page and an item for it. The header is read only after the
        // page was made, so lastDrawingId is taken from the notebook as that call left it.
        if (OutlineItemCount(gOut) == 0 && MakeNewDrawingWindow(notebook, 0, 0))
            if (const NoteBookRec* nb = NotebookHeader(notebook))
                AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingId);
        // Looked up again after the calls above. If there is no state now, only the total height
        // and width are skipped.
        if ((state = GetWindowState(window))) {
            SetOutlineTotalHeight(window, gOut);
            (**state).docWidth = OutlineGet<int32_t>(gOut, kOutlineRightAt);
        }
        // Read before the item is deselected and the flags are set up anew, so that the same item
        // can be selected again afterwards.
        const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
        DeSelectOutlineItem();
        InitFlags(gOut);
        SelectOutlineItem(gOut, current, 1);
        CleanOutlineFlags(window, gOut, 0);
        // Comes back through OutlinerClass, which adjusts activeRect; the scroll bars are set
        // after that.
        QVSendMessage(ProcedureID(OutlinerClass), kMsgSizeStructure, window, nullptr);
        SetAScrollBar(window, true, true);
    }
    QVSetMenuBar(window);
    SetScrollButton(window);
    const unsigned char none[1] = {0};
    DrawMessageText(none, nullptr, 0);
    InstallOutlineKeyHandler(window);
    return 1;
}

// Saves the sheet and the item being edited before anything else, since the page update below
// works from the outline. The key handler removed here is the one Enter installed.
int16_t Leave(DocWindow window)
{
    SaveCurrentSheet(window);
    SaveOutlineItem();
    Handle notebook = GetCurrentNoteBook();
    // Pages are brought up to date only when the outline was changed, and the mark is cleared once
    // that is done. Sorting below does not depend on it.
    if (notebook && gOut && GetOutlinerDirty()) {
        UpdateDrawingList(notebook);
        MarkOrgChartsChanged(notebook);   // their boxes follow the text when their pages are shown
        SetOutlinerDirty(0);
    }
    if (notebook && gOut)
        SortOutlines();
    CommitUndo(window);
    RemoveOutlineKeyHandler(window);
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    return 1;
}

int16_t Scroll(DocWindow window, ScrollRec* scroll)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !scroll)
        return 1;
    Rect area = (**state).activeRect;
    // Both distances start at 0 because a vertical or horizontal scroll fills in just one of them;
    // a thumb drag may fill both.
    int16_t v = 0, h = 0;
    switch (scroll->direction) {
    case kScrollUp: case kScrollDown: case kScrollPageUp: case kScrollPageDown:
        DScrollUpDown(scroll, &area, &v);
        break;
    case kScrollLeft: case kScrollRight: case kScrollPageLeft: case kScrollPageRight:
        DScrollRightLeft(scroll, &area, &h);
        break;
    case kScrollThumb:
        DScrollThumb(scroll, &area, &h, &v);
        break;
    default:
        // An unknown direction counts as handled and moves nothing.
        return 1;
    }
    ScrollTheWindow(window, &area, v, h, 0);
    ClipRect(&wideOpen);
    return 1;
}

void EraseUpdate(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const Rect content = (**state).viewRect;
    RgnHandle visible = NewRgn(), area = NewRgn(), piece = NewRgn();
    GetPortVisibleRegion(GetWindowPort(window), visible);
    // The strip but its one pixel column at 49, then the content.
    SetRectRgn(area, 0, content.top, 49, content.bottom);
    SetRectRgn(piece, 50, content.top, kOutlineStripWidth - 1, content.bottom);
    UnionRgn(area, piece, area);
    SectRgn(area, visible, area);
    // EraseRgn fills with the port's background colour, so this choice colours both the strip and
    // the content below. At a depth of 2 or less the port's own colours are used.
    if (PixelDepth > 2)
        SetOutlineColors();
    EraseRgn(area);
    RectRgn(piece, &content);
    SectRgn(piece, visible, piece);
    EraseRgn(piece);
    // Later drawing in this port expects black on white, not the outline's colours.
    ForeColor(blackColor);
    BackColor(whiteColor);
    for (const RgnHandle& r : {visible, area, piece})
        DisposeRgn(r);
}

// Answers 1 for a command that can be used now. Duplicating needs a current item, and pasting
// needs text on the clipboard. The command sits behind the window in this message's block, whereas
// kMsgMenuCommand gets a pointer straight to it.
int16_t CheckMenu(const void* data)
{
    struct Block {
        DocWindow window;
        uint32_t command;
    };
    const uint32_t command = data ? static_cast<const Block*>(data)->command : 0;
    switch (command) {
    case FOUR_CHAR_CODE("DUPL"):
        return OutlineItemCount(gOut) > 0 && OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt) >= 0 ? 1 : 0;
    case FOUR_CHAR_CODE("clea"): case FOUR_CHAR_CODE("copy"): case FOUR_CHAR_CODE("cut "):
        return 1;
    case FOUR_CHAR_CODE("past"):
        return QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")) ? 1 : 0;
    default:
        return 0;
    }
}

// Prints the outline a page at a time: each page's items, its numbers and its lines.
int16_t Print(DocWindow window, QVPrintInfo* record)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !record || !gOut)
        return 0;
    const Rect activeWas = (**state).activeRect;
    GrafPtr portWas = nullptr;
    GetPort(&portWas);
    PMRect adjusted{};
    PMGetAdjustedPageRect(record->pageFormat, &adjusted);
    // Rect holds 16-bit sides, so the page size is clamped before the cast. Subtracting the edges
    // drops the page's own origin: a page 612 wide and 792 high becomes {0, 0, 792, 612}.
    const auto side = [](double v) { return int16_t(std::clamp(v, -32768.0, 32767.0)); };
    const Rect page = {0, 0, side(adjusted.bottom - adjusted.top), side(adjusted.right - adjusted.left)};
    if (!ShowNoWindows)
        Show_Pr_Dlg(1, nullptr);
    IAmPrinting = 1;
    // The items print right of a number strip as wide as the window's.
    const LargePointRec offsetWas = PrintOffset;
    PrintOffset = LargePointRec{0, kOutlineStripWidth * 256};
    uint32_t firstWanted = 1, lastWanted = kPMPrintAllPages;
    PMGetFirstPage(record->printSettings, &firstWanted);
    PMGetLastPage(record->printSettings, &lastWanted);
    const int32_t first = int32_t(std::clamp<uint32_t>(firstWanted, 1, INT16_MAX));
    // GetOutlineItems takes a 16-bit page number, so the range ends at 32767 even when all pages
    // are wanted. The loop counter is 32 bits wide and can step past that limit without wrapping.
    const int32_t last = int32_t(std::min<uint32_t>(lastWanted, INT16_MAX));
    ValidatePrintRecord(record);
    OSStatus error = POpenDocument(record);
    for (int32_t p = first; error == noErr && p <= last && PMSessionError(record->session) == noErr; ++p) {
        int16_t from = -1, to = -1;
        Rect pageRect = page;
        // No more items is the normal end of the job, not an error. Asking before the page is
        // opened avoids printing an empty last page.
        if (GetOutlineItems(window, int16_t(p), &pageRect, &from, &to))
            break;
        if (const OSStatus opened = POpenPage(record); opened != noErr) {
            error = opened;
            break;
        }
        GrafPtr pagePort = nullptr;
        GetPort(&pagePort);
        void* context = nullptr;
        if (PMSessionGetGraphicsContext(record->session, kPMGraphicsContextQuickDraw, &context) == noErr) {
            SetPort(static_cast<CGrafPtr>(context));
            updateRect = page;
            ClipRect(&page);
            // Items, numbers and lines each start from this same update area, whatever the part
            // drawn before did to it.
            const LargeRectRec pageArea = LUpdateRect;
            for (int16_t i = from; i >= 0 && i <= to; ++i)
                if (!(OutlineItemPtr(gOut, i)->flags & kOutlineItemHidden))
                    DrawOneOutlineItem(window, gOut, i, 1);
            LUpdateRect = pageArea;
            DrawOutlineNumbers(window, from, to);
            LUpdateRect = pageArea;
            DrawLegalPadLines(window, from, to);
            LUpdateRect = pageArea;
            SetPort(pagePort);
        }
        // A failed close is recorded as 1, not as its own code, and only if nothing failed
        // earlier. The page is closed even when no drawing context could be had.
        if (PClosePage(record) != noErr && error == noErr)
            error = 1;
    }
    // A session error ends the page loop without setting error, so it is picked up here. The first
    // error found is the one kept. A cancelled job thus returns 0 but shows no alert.
    if (const OSStatus session = PMSessionError(record->session); error == noErr && session != noErr)
        error = session;
    if (const OSStatus closed = PCloseDocument(record); closed != noErr && error == noErr)
        error = closed;
    // Printing state is put back before the alert, so windows redrawn from here on no longer draw
    // as if for the printer.
    IAmPrinting = 0;
    PrintingOrigin = LargePointRec{0, 0};
    PrintOffset = offsetWas;
    if ((state = GetWindowState(window)))
        (**state).activeRect = activeWas;
    SetPort(portWas);
    if (error != noErr && error != kPMCancel)
        ErrorNumAlert(kPrintErrorMessage, int32_t(error));
    Hide_Pr_Dlg();
    SetPort(portWas);
    ClipRect(&wideOpen);
    return error == noErr ? 1 : 0;
}

}  // namespace

int16_t OutlineInfoPopUp(const ClickRec*, const Rect*, Handle)
{
    SysBeep(1);
    return 0;
}

int16_t OutlineTypePopUp()
{
    SysBeep(1);
    return 0;
}

// Takes option-clicks in the number strip and looks for the visible item whose band holds the
// click. Such a click is answered with 1 even when no item is under it, so the content click goes
// no further.
int16_t OutlinerInfo(DocWindow window, const ClickRec* click)
{
    if (!click || click->where.h > kOutlineStripWidth || !(click->modifiers & optionKey) || !gOut)
        return 0;
    // The item pointers below point into the outline, so it stays locked for the whole search. The
    // loop is left with break, not return, so that the unlock is reached.
    const SignedByte lock = LockOutliner();
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        Point a{}, b{};
        LargeToLocal(window, item->start, 0, &a);
        LargeToLocal(window, item->start + item->height, 0, &b);
        // PtInRect leaves out the bottom edge, so where one item ends and the next begins the
        // click belongs to the lower one.
        const Rect band{a.v, 0, b.v, kOutlineStripWidth};
        if (!PtInRect(click->where, &band))
            continue;
        DrawRec drawing{};
        if (IDtoDrawHandle(GetCurrentNoteBook(), item->pageId, &drawing))
            OutlineInfoPopUp(click, &band, drawing.elements);
        break;
    }
    UnlockOutliner(lock);
    return 1;
}

// What data points to depends on the message, so each case casts it for itself.
int16_t OutlinerClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return NewOutlinePage(window);
    case kMsgDrawContent:
        DrawView(window);
        return 1;
    case kMsgSizeStructure: {
        if (WStateHandle state = GetWindowState(window))
            (**state).flags &= ~kFlagNoGrowBox;
        const int16_t answer = TXWindowClass(message, window, data);
        // Widens activeRect to reach at least the right edge of the content after the general
        // class has set its sizes.
        if (WStateHandle state = GetWindowState(window))
            (**state).activeRect.right = std::max((**state).activeRect.right, (**state).viewRect.right);
        return answer;
    }
    case kMsgContentClick: {
        auto* click = static_cast<ClickRec*>(data);
        if (OutlinerInfo(window, click))
            return 1;
        // The general click handling runs in the outline's colours; black on white is put back
        // afterwards.
        SetOutlineColors();
        const int16_t answer = TXWindowClass(message, window, data);
        ForeColor(blackColor);
        BackColor(whiteColor);
        return answer;
    }
    case kMsgScroll:
        return Scroll(window, static_cast<ScrollRec*>(data));
    case kMsgCheckMenu:
        return CheckMenu(data);
    case kMsgMenuCommand: {
        const uint32_t command = data ? *static_cast<const uint32_t*>(data) : 0;
        if (command == FOUR_CHAR_CODE("DUPL")) {
            // The current item's page family, copied after itself.
            int16_t head = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
            // Walks back to the level 0 item that heads the family. With item 7 at level 2, item 6
            // at level 1 and item 5 at level 0, a current item of 7 gives head 5.
            while (head > 0 && OutlineItemPtr(gOut, head)->level > 0)
                --head;
            // A page item whose page is not made yet gets it first; the copy makes a page, so it is no
            // outline edit to undo.
            if (OutlineItemPtr(gOut, head) && OutlineItemPtr(gOut, head)->pageId == 0)
                UpdateDrawingList(GetCurrentNoteBook());
            // Fetched again, since UpdateDrawingList may have given the item its page id.
            const OutlineItemRec* page = OutlineItemPtr(gOut, head);
            if (page && page->pageId != 0) {
                CommitUndo(window);
                DuplicateOutlinePage(window, page->pageId);
                InvalWindowRect(window, &(**GetWindowState(window)).viewRect);
                // Numbers are redrawn from the head to the end because the inserted copy shifts
                // the items after it.
                InvalOutlineNumbers(window, head, kOutlineToEnd);
            }
            return 1;
        }
        return OutlineEditCommand(window, command);
    }
    case kMsgDelete:
        return DeleteOutlineFamilies(window, static_cast<const OutlineDeleteRec*>(data));
    case kMsgPrint:
        return Print(window, static_cast<QVPrintInfo*>(data));
    case kMsgDuplicate:
        // Here data is the page id itself, carried in the pointer's value, and must not be
        // dereferenced.
        return DuplicateOutlinePage(window, int16_t(reinterpret_cast<intptr_t>(data)));
    case kMsgIn:
        return Enter(window);
    case kMsgOut:
        return Leave(window);
    case kMsgCheckButton: {
        const auto* button = static_cast<const ButtonRec*>(data);
        if (button && HasButton(button->id))
            return 0;
        return button ? DefaultCheckButton(window, button) : 0;
    }
    case kMsgEraseUpdate:
        EraseUpdate(window);
        return 1;
    case kMsgSetTextColors:
        return SetOutlineColors();
    default:
        return TXWindowClass(message, window, data);
    }
}
