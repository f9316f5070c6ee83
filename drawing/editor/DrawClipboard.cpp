// DrawClipboard.cpp - Copy, Cut, Paste, Clear and Duplicate on a drawing page's selection.
#include "drawing/editor/DrawClipboard.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/SelectedChart.h"
#include "core/MemReserve.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/slides/Export.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingWindow.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/Rulers.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/PageGrowth.h"
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "toolbox/windows/Windows.h"

#include <cmath>
#include <cstring>
#include <vector>

// Runs the Edit commands on a drawing page's selection and tidies up text elements left empty.
// Copying collects the selection into one record of handle ids on the internal clipboard and then
// puts PDF and PICT flavours on the system scrap; pasting works through text, cells, the internal
// record and the scrap flavours, and stops at the first kind present. Duplicating bypasses both
// clipboards: it clones the selected elements, appends them to the same page table and shifts them
// by the offset kept here. That offset is shared with the selection code, which resets it, so it
// must be saved across a deselect. Element pointers are fetched again by index after calls that
// can change the table or its data.
LargePointRec DuplicateOffset = {0, 0};
Handle gClipboardFrom;

namespace {

constexpr int32_t kPadInset = 2560;   // 10 points

// Answers null when the window has no state or its class data is not an element table, so each
// caller tests the result before walking it.
ElementTableHandle PageTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !IsElementTable((**state).classData))
        return ElementTableHandle();
    return ElementTableHandle((**state).classData);
}

constexpr int16_t kTextTool = 34;
// Where a paste with no text element in edit starts one: this far below and right of the page area's
// top-left corner (pixels).
constexpr int16_t kTextPasteDown = 51, kTextPasteRight = 10;
// The collection a copy makes: no thumbnail, layout items included, charts as unlinked placeholders.
constexpr int16_t kCopyCollectFlags =
    int16_t(kCollectNoPicture) | int16_t(kCloneProtoItems) | int16_t(kCloneUnlinkCharts);

// The single selected element, or -1 (none, or several).
int16_t LoneSelected(ElementTableHandle table)
{
    // The index is overwritten at each selected element, so it means something only when the count
    // ends at exactly 1. Two selected elements, say 3 and 7, leave only at 7 and count at 2, and
    // the answer is -1.
    int16_t only = -1, count = 0;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagSelected) {
            only = i;
            ++count;
        }
    });
    return count == 1 ? only : -1;
}

// The text element being edited (in the editor, or in place on the page) whose class is a text class; -1
// none.
int16_t EditedText(DocWindow window, ElementTableHandle table)
{
    // The text code is asked first. Its index counts only when it belongs to this very table,
    // because an index into another table would name an unrelated element here.
    ElementTableHandle inPlace;
    if (const int16_t index = TXEditedElement(window, &inPlace); index >= 0 && inPlace == table)
        return index;
    // Otherwise the elements are searched for one that carries the editing flag and also has a
    // text class; the flag alone is not enough, since the caller sends the element a text command.
    int16_t found = -1;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if ((e->flags & kElemFlagEditing) && IsClassTX(e->classProc)) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

// Places a copy of the internal drawing: 1 when placed, 0 when the record is damaged or placing failed.
int16_t PasteDeepCopy(DocWindow window)
{
    Handle record = ourClipBoard.data;
    // The size is checked before any part is read, because DeepCopyPart reads its four bytes
    // without a range check of its own.
    if (!IsValidHdl(record) || GetHandleSize(record) < kDeepCopyRecordSize)
        return 0;
    Handle clones[kDeepCopyCount] = {};
    for (int32_t k = 0; k < kDeepCopyCount; ++k) {
        const Handle part = DeepCopyPart(record, k);
        if (part && !IsValidHdl(part))
            continue;   // a part that is gone is left out; the placing checks what it is given
        // A null clone is a failure only when there was a part to clone. An absent part stays null
        // and is passed on as null, while a failed clone frees the clones made so far and ends the
        // paste.
        clones[k] = CloneHandle(part);
        if (part && !clones[k]) {
            for (Handle h : clones)
                DeleteHandle(h);
            return 0;
        }
    }
    if (!clones[kDeepCopyObjects]) {
        for (Handle h : clones)
            DeleteHandle(h);
        return 0;   // no elements: nothing to place
    }
    // The window's document is made the current one before placing, because GetCurrentNoteBook
    // below and the placing would otherwise work with whichever document was current.
    WStateHandle state = GetWindowState(window);
    const int16_t doc = GetDocumentIndexForQVDocWindow(window);
    if (state && doc >= 0 && GlobalDocList && doc != (**GlobalDocList).current) {
        SwitchToDoc(doc);
        SelectWindow(window);
    }
    // Only a notebook with no last drawing yet (an id below 1) is given the window's front sheet;
    // one already recorded stays.
    if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()); nb && nb->lastDrawingMade.id < 1)
        GetFrontSheet(window, &nb->lastDrawingMade);
    int16_t selected = -1, firstChart = 0;
    if (!PutTemplateIntoWindow(window, -1, -1, &selected, &firstChart, 0, clones[kDeepCopyFonts],
                               clones[kDeepCopyObjects], clones[kDeepCopyCharts], clones[kDeepCopyData],
                               clones[kDeepCopyGather]))
        return 0;
    // A chart placed without data of its own (the placing leaves it selected only then) is offered to the
    // append road, as a placed library chart is; AppendData starts nothing for a chart without ranges.
    if (selected >= 0 && firstChart > 0)
        AppendData(firstChart, window, 1, nullptr, 1);
    return 1;
}

// A PDF element from the scrap's PDF in data (its length bytes): 1 when made. *taken: the element code took
// data (it does once it is asked to make the element, whatever its answer).
int16_t PastePDF(DocWindow window, Handle data, int32_t length, bool* taken)
{
    *taken = false;
    // The PDF is parsed from a copy in a fixed block, which leaves the handle itself free to be
    // handed to the new element as its data.
    void* block = NewPtr(length);
    if (!block)
        return 0;
    std::memcpy(block, *data, size_t(length));
    CGPDFDocumentRef document = CreatePDFDocument(block, size_t(length));
    CGPDFPageRef page = document ? CGPDFDocumentGetPage(document, 1) : nullptr;
    // This catches both an unreadable document and one without a first page. taken is still false
    // here, so the caller keeps the handle and frees it.
    if (!page) {
        CGPDFDocumentRelease(document);
        return 0;
    }
    // The box is read before the document is released, because the page belongs to the document
    // and goes with it.
    const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
    CGPDFDocumentRelease(document);
    PDFPlaceRec place{};
    place.pdf = data;
    place.dataSize = length;
    const int32_t height = int32_t(std::lround(box.size.height)), width = int32_t(std::lround(box.size.width));
    // The rectangle runs top, left, bottom, right in large units, 256 to the point. A page 612
    // points wide and 792 high gives 0, 0, 202752, 156672.
    place.pageRect = {0, 0, height * kLargeUnitsPerPoint, width * kLargeUnitsPerPoint};
    *taken = true;
    return MakePDFObject(window, &place, PicHandle(), nullptr) ? 1 : 0;
}

}  // namespace

Handle DeepCopyPart(Handle record, int32_t which)
{
    uint32_t id = 0;
    // The ids lie one after another, four bytes each, so part 3 (the sheet data) starts at byte
    // 12. The caller must already have checked the record's size and keep which within 0 to 4.
    std::memcpy(&id, *record + 4 * which, 4);
    return Handle::FromId(id);
}

void TrashDeepCopyClip(ClipBoardRec* clip)
{
    if (!clip)
        return;
    Handle record = clip->data;
    // The parts go before the record, since their ids can be read only while it exists. A record
    // that is too short is freed without reading ids from it.
    if (IsValidHdl(record) && GetHandleSize(record) >= kDeepCopyRecordSize)
        for (int32_t k = 0; k < kDeepCopyCount; ++k)
            DeleteHandle(DeepCopyPart(record, k));
    DeleteHandle(record);
    clip->data = nullptr;
}

int16_t TrashElementClip(ClipBoardRec* clip)
{
    if (!clip)
        return 1;
    const ElementTableHandle table(clip->data);
    // The clip lets go of the handle before the table is freed, so it never holds a dead one. A
    // handle that is not an element table is freed as a plain handle, with the answer 1.
    clip->data = nullptr;
    return IsElementTable(table) ? DeleteATable(0, table, 0) : (DeleteHandle(Handle(table)), int16_t(1));
}

int16_t MakePicture(DocWindow window)
{
    ExportRequest request{};
    request.selectedOnly = 1;
    ExportAPICT(window, &request);
    // The request starts zeroed, so the result handle is valid only when the export filled it in.
    // It is this function's to free once its bytes are on the scrap.
    if (IsValidHdl(request.pictResult)) {
        QVPutScrap(GetHandleSize(request.pictResult), FOUR_CHAR_CODE("PICT"), *request.pictResult);
        DisposeHandle(request.pictResult);
    }
    ClipRect(&wideOpen);
    return 1;
}

int16_t CopyDraw(DocWindow window)
{
    Show_Watch();
    // Both clipboards are emptied before anything is collected, so a copy that fails further down
    // cannot leave an older selection to be pasted as if it were the new one.
    KillScraps();
    ElementTableHandle table = PageTable(window);
    if (table) {
        const int16_t only = LoneSelected(table);
        // A movie takes this road only when it is the single selected element and QuickTime is
        // available. It returns early, so no internal record is made and gClipboardFrom keeps its
        // value.
        if (only >= 0 && ElementAt(table, only)->type == kDrawingTypeMoov && QuickTimeAvail) {
            CopyMovieToScrap(window);
            Stop_Watch(kThemeArrowCursor);
            return 1;
        }
    }
    gClipboardFrom = GetCurrentNoteBook();
    // With the control key held the internal clipboard stays empty, so a later paste finds no
    // drawing record and falls through to the flavours on the scrap.
    if (!(GetCurrentKeyModifiers() & controlKey)) {
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        Boolean elaborate = false;
        if (!CollectDrawingData(window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                kCopyCollectFlags)) {
            Stop_Watch(kThemeArrowCursor);
            return 0;
        }
        // The collection is asked for no thumbnail, but a picture that comes back all the same is
        // freed here, as the record has no place for one.
        if (picture)
            KillPicture(picture);
        // Until the record exists the five collected handles belong to this function, so failing
        // to get it means deleting each of them.
        Handle record = NewHandleClear(kDeepCopyRecordSize);
        if (!record) {
            for (Handle h : {fonts, objects, charts, data, gather})
                DeleteHandle(h);
            Stop_Watch(kThemeArrowCursor);
            return 0;
        }
        // The order must match the kDeepCopy constants, because DeepCopyPart finds a part by its
        // position alone. From SetOurClip on, the handles are freed through TrashDeepCopyClip.
        const uint32_t ids[kDeepCopyCount] = {fonts.Id(), objects.Id(), charts.Id(), data.Id(), gather.Id()};
        std::memcpy(*record, ids, sizeof ids);
        SetOurClip(kClipDrawing, record, TrashDeepCopyClip);
    }
    // The scrap is cleared once, ahead of both flavours; clearing it between them would throw the
    // PDF away.
    QVClearScrap();
    PutPDFScrap(window);
    MakePicture(window);
    Stop_Watch(kThemeArrowCursor);
    return 1;
}

int16_t CutDraw(DocWindow window)
{
    // What could not be copied is not deleted: a cut never loses the selection.
    if (!CopyDraw(window))
        return 0;
    // CopyDraw also answers 1 for a lone movie and for a control-key copy, so the deletion follows
    // those as well.
    DeleteDraw(window);
    return 1;
}

int16_t PasteDrawText(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    WStateHandle state = GetWindowState(window);
    if (!table || !state)
        return 0;
    int16_t edited = EditedText(window, table);
    if (edited < 0) {
        // Once: the text tool's click near the view's top-left starts a text element.
        SetToolPalette(window, kTextTool);
        ClickRec click{};
        click.window = window;
        // The point is window-local: past the window's inset and its ruler label strip, then 51
        // pixels down and, below, 10 to the right.
        click.where.v = int16_t((**state).topInset + (**state).labelHeight + kTextPasteDown);
        click.where.h = int16_t((**state).leftInset + (**state).labelWidth + kTextPasteRight);
        if ((**state).originH < 0)
            click.where.h = int16_t(click.where.h - LCStoQD(window, (**state).originH));
        click.clickCount = 1;
        click.when = TickCount();
        click.noTrack = 1;
        QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), kMsgContentClick, window, &click);
        // The table and the edited element are looked up afresh, since handling the click may have
        // added an element. If still no text is being edited, the paste gives up rather than
        // clicking again.
        if (!(table = PageTable(window)) || (edited = EditedText(window, table)) < 0)
            return 0;
    }
    // The text class gets the same menu command message that a Paste from the menu would send, so
    // the insertion itself is left to it.
    uint32_t command = FOUR_CHAR_CODE("past");
    return QVSendMessage(ElementAt(table, edited)->classProc, kMsgMenuCommand, window, &command);
}

int16_t PasteElements(DocWindow window, ElementTableHandle table)
{
    ElementTableHandle page = PageTable(window);
    WStateHandle state = GetWindowState(window);
    // A window without a page, or a handle that is not an element table, also answers 1, with
    // nothing appended.
    if (!page || !state || !IsElementTable(table))
        return 1;
    LargeRectRec bounds{};
    AppendTable(window, table, page, &bounds);
    // A negative answer means there are no selected elements to measure, and then nothing is moved
    // or redrawn.
    if (TableLRect(window, page, &bounds, 1, nullptr) >= 0) {
        LargeRectRec area{};
        const Rect active = (**state).activeRect;
        RectToLargeRect(window, &active, &area);
        // The selection is centred as one block. With an area from 0 to 1000 and a block 200 high,
        // the top becomes 500 - 100 = 400. Halving each sum separately can put it one unit off,
        // which does not show at 256 units to the point.
        const int32_t top = (area.top + area.bottom) / 2 - (bounds.bottom - bounds.top) / 2;
        const int32_t left = (area.left + area.right) / 2 - (bounds.right - bounds.left) / 2;
        TableTo(window, page, 1, top, left);
        // The bounds are measured again after the move, so that the area redrawn is where the
        // elements now lie.
        TableLRect(window, page, &bounds, 1, nullptr);
        InvalXRect(window, &bounds);
    }
    VerifyChartData(window, page);
    return 1;
}

int16_t PasteDraw(DocWindow window)
{
    // The pending undo is committed before any road is chosen, so the paste does not mix with an
    // earlier change.
    CommitUndo(window);
    if (CheckScrap(kClipText)) {
        PasteDrawText(window);
        return 1;
    }
    if (CheckScrap(kClipCells)) {
        ClipToScrap(1);
        PasteDrawText(window);
        return 1;
    }
    ElementTableHandle table = PageTable(window);
    // The old selection is dropped so that only what is pasted ends up selected. The text roads
    // have returned by now, because dropping the selection could end the edit they paste into.
    if (table && CountTable(table, 1) > 0)
        UnHiliteAll(window, ElementTableHandle());
    // An internal drawing record settles the paste: if placing it fails, the scrap's picture of
    // the same drawing is not tried instead.
    if (ourClipBoard.kind == kClipDrawing && ourClipBoard.data)
        return PasteDeepCopy(window);

    Handle scrap = NewHandle(0);
    if (!scrap)
        return 0;
    int16_t pasted = 0;
    int32_t offset = 0;
    // The flavours are tried by what is on the scrap, not by what succeeds. A movie that cannot be
    // made falls back to the picture, but a scrap with a movie never tries its PDF, and one with a
    // PDF never tries its picture.
    if (QVHasScrapFlavor(FOUR_CHAR_CODE("moov"))) {
        Movie movie = 0;
        if (QVGetScrap(scrap, FOUR_CHAR_CODE("moov"), &offset) > 0 && NewMovieFromHandle(&movie, scrap, 0, nullptr) == noErr
            && movie)
            pasted = MakeMovieObjectFromScrap(window, movie, Point{});
        if (!pasted && QVGetScrap(scrap, FOUR_CHAR_CODE("PICT"), &offset) > 0)
            pasted = MakePictureObject(window, PicHandle(scrap), nullptr, 0, 0);
    } else if (QVHasScrapFlavor(FOUR_CHAR_CODE("PDF "))) {
        const int32_t length = QVGetScrap(scrap, FOUR_CHAR_CODE("PDF "), &offset);
        bool taken = false;
        if (length > 0)
            pasted = PastePDF(window, scrap, length, &taken);
        // Once the element code has been asked to make the PDF element, the handle is no longer
        // this function's, even if the answer was 0; disposing it below would free it twice.
        if (taken)
            return pasted;
    } else if (QVHasScrapFlavor(FOUR_CHAR_CODE("PICT"))) {
        if (QVGetScrap(scrap, FOUR_CHAR_CODE("PICT"), &offset) > 0)
            pasted = MakePictureObject(window, PicHandle(scrap), nullptr, 0, 0);
    }
    DisposeHandle(scrap);
    return pasted ? 1 : 0;
}

int16_t DeleteDraw(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    if (!table)
        return 1;
    if (OtherInfoHandle info = WindowOtherInfo(window); info && (**info).selChartId > 0)
        ClearSelectedChart(window);
    // The undo record is opened before the elements are taken out, and what PseudoDelete hands
    // back is then stored with it, so the deletion can be undone.
    SaveDrawUndo(window, kUndoDelete);
    SaveDeleteUndo(window, PseudoDelete(window, table));
    // What stays selected (locked elements) is read from the elements again.
    if (OtherInfoHandle info = WindowOtherInfo(window)) {
        (**info).oneSelected = 0;
        (**info).severalSelected = 0;
    }
    return 1;
}

void KeepEmOnPad(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle table = PageTable(window);
    if (!state || !table)
        return;
    // The pad runs top, left, bottom, right. On a page 153600 units wide its right edge is at
    // 151040.
    const LargeRectRec pad = {kPadInset, kPadInset, (**state).docHeight - kPadInset, (**state).docWidth - kPadInset};
    // The moves go through the classes, which may grow the table: the indexes are taken first.
    std::vector<int16_t> selected;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagSelected)
            selected.push_back(i);
        return true;
    });
    for (int16_t i : selected) {
        const LargeRectRec b = ElementAt(table, i)->bounds;
        // Touching an edge counts as meeting the pad, as the comparisons include equality. Only an
        // element wholly beyond one side goes on to be moved.
        if (b.right >= pad.left && b.left <= pad.right && b.bottom >= pad.top && b.top <= pad.bottom)
            continue;   // meets the pad
        // Each axis is settled by itself, and one that already overlaps keeps a shift of 0. With
        // the pad's right edge at 151040, an element from 153600 to 163840 gets h = 151040 -
        // 163840 = -12800 and ends flush with that edge.
        int32_t h = 0, v = 0;
        if (b.right < pad.left)
            h = pad.left - b.left;
        else if (b.left > pad.right)
            h = pad.right - b.right;
        if (b.bottom < pad.top)
            v = pad.top - b.top;
        else if (b.top > pad.bottom)
            v = pad.bottom - b.bottom;
        if (h || v)
            ShiftObject(window, table, i, h, v);
    }
}

int16_t DupDraw(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    WStateHandle state = GetWindowState(window);
    if (!table || !state)
        return 0;
    // In a template window the layout items are ordinary content to be duplicated, so they are
    // cloned too; elsewhere they are left out.
    const int16_t mode = (**state).classProc == ProcedureID(TemplateWindClass)
                             ? int16_t(kCloneDuplicateCharts | kCloneProtoItems)
                             : int16_t(kCloneDuplicateCharts);
    Show_Watch();
    CommitUndo(window);
    // Memory is checked before the clone and the deselect, so that a refusal leaves the page and
    // its selection as they were.
    if (MemOK() != 0) {
        Stop_Watch(kThemeArrowCursor);
        return 0;
    }
    ElementTableHandle clone;
    // The clone must be taken while the originals are still selected, since the selection decides
    // what is copied.
    if (!CloneTable(window, table, &clone, 1, mode)) {
        Stop_Watch(kThemeArrowCursor);
        return 0;
    }
    // UnHiliteAll sets the shared offset back to 0, 0, so it is kept across the call. Without
    // this, each duplicate would be taken for the first of a fresh selection.
    const LargePointRec offset = DuplicateOffset;
    UnHiliteAll(window, ElementTableHandle());
    DuplicateOffset = offset;
    LargeRectRec bounds{};
    const int16_t appended = AppendTable(window, clone, table, &bounds);
    if (appended) {
        // With a grid step of 2304, the first duplicate lands 2304 from the original. The offset
        // stays, so duplicating that copy lands 2304 further on, at 4608.
        if (DuplicateOffset.v == 0 && DuplicateOffset.h == 0) {
            // A fresh selection: one grid step each way.
            RulerRec ruler{};
            WindowRuler(window, &ruler);
            DuplicateOffset = ruler.spacing;
        }
        OffsetATable(window, table, 1, DuplicateOffset.v, DuplicateOffset.h);
        KeepEmOnPad(window);
    }
    theChartID = -1;
    LargeRectRec moved{};
    // The new area is measured after the shift and after KeepEmOnPad, which may have moved copies
    // once more.
    if (TableLRect(window, table, &moved, 1, nullptr) >= 0)
        InvalXRect(window, &moved);
    // The page has its own elements by now, and the temporary table is freed whether or not the
    // append worked.
    DeleteATable(window, clone, 0);
    VerifyChartData(window, table);
    Stop_Watch(kThemeArrowCursor);
    return appended ? 1 : 0;
}

namespace {

constexpr int16_t kPromptStrings = 1776;

int16_t MasterKindOf(const ElementRec* e)
{
    // Only the low byte holds the kind; the higher bits carry other data. A reserved2 of 0x0367
    // gives 0x67 = 103, a master kind, while a low byte outside 100 to 105 answers 0.
    const int16_t kind = int16_t(uint32_t(e->reserved2) & 0xFF);
    return kind >= kDrawingTypeMaster && kind <= kDrawingTypeMaster + 5 ? kind : int16_t(0);
}

bool EmptyText(TXHandle text)
{
    // Rich text that cannot be turned into a string counts as not empty, so its element is kept
    // rather than deleted on a guess.
    if ((**text).flags & kTXFlagRichText) {
        AttributedText rich;
        return !CreateRTFString(text, &rich) || rich.text.empty();
    }
    // A length of 1 is the closing space alone; a single typed character already makes it 2.
    return (**text).textLength < 2;
}

}  // namespace

int16_t TossEmptyTX(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    if (!table)
        return 1;
    int16_t found = -1;
    ForEachLinked(table, [&](int16_t i) {
        if (IsClassTX(ElementAt(table, i)->classProc)) {
            found = i;
            return false;
        }
        return true;
    });
    if (found < 0)
        return 1;
    ElementRec* e = ElementAt(table, found);
    // A live record belongs to the edit and is used as it is. Otherwise one is extracted just for
    // looking, and that one has to be disposed here.
    const TXHandle live = TXLiveRecord(e);
    const TXHandle text = live ? live : ExtractTX(window, e, 1);
    if (!text)
        return 1;
    // All three answers are taken before the extracted record is disposed, because the flags and
    // the text go with it.
    const bool marked = (**text).flags & kTXFlagEdited;
    const bool rich = (**text).flags & kTXFlagRichText;
    const bool empty = marked && EmptyText(text);
    if (!live)
        TXDispose(text);
    if (!marked)
        return 1;
    // The mark is cleared in the stored copy.
    TXSetPackedFlags(window, &ElementAt(table, found)->data, 0, kTXFlagEdited);
    if (!empty)
        return 1;
    ElementMsgRec message{};
    message.window = window;
    message.table = table;
    message.index = found;
    // The element pointer is taken only now, after the packed data has been rewritten, and not
    // reused from the start of the function.
    message.element = ElementAt(table, found);
    message.classProc = message.element->classProc;
    if (!rich)
        QVSendMessage(message.classProc, kMsgTableBorderInval, window, nullptr);
    if (live) {
        // The live record is released before the element is deleted or rebuilt, and the element's
        // reference to it is zeroed so that later code does not reach a freed record.
        TXDispose(live);
        message.element->polyOffset = 0;
    }
    if (MasterKindOf(message.element)) {
        RestoreProtoToMaster(window, &message);
        InvalXRect(window, &ElementAt(table, found)->bounds);
        return 1;
    }
    return ElementClass(kMsgDelete, window, &message);
}

void RestoreProtoToMaster(DocWindow window, ElementMsgRec* message)
{
    if (!message || !IsElementTable(message->table) || message->index < 0
        || message->index >= (**message->table).capacity)
        return;
    ElementRec* e = ElementAt(message->table, message->index);
    const int16_t kind = MasterKindOf(e);
    if (!kind)
        return;
    // The string number is picked by kind: 103 takes the fourth entry, string 9, while 104 takes
    // 13 and 105 takes 10. The table must keep one entry for each of the six kinds.
    static constexpr int16_t kItems[6] = {6, 7, 8, 9, 13, 10};
    Str255 prompt{};
    GetIndString(prompt, kPromptStrings, kItems[kind - kDrawingTypeMaster]);
    // The prompt is a Pascal string: its first byte is the length and the characters start at the
    // second.
    const std::string chars(reinterpret_cast<const char*>(prompt + 1), prompt[0]);
    // The flag is up only during the text work below. The early returns come before it is set, so
    // it cannot be left standing.
    StaticTXIsOK = 1;
    if (TXHandle text = ExtractTX(window, e, 1)) {
        if (!((**text).flags & kTXFlagRichText) && MakeRTFFromTXHandle(text))
            TXSettleRichText(text);
        // The rotation is taken out of a copy of the bounds, so the text is packed for its upright
        // frame while the element's own bounds stay put.
        LargeRectRec u = e->bounds;
        UnrotateLR(e, &u);
        if (SetTextContents(text, chars.c_str()))
            if (Handle packed = StuffNDisposeTX(text, &u, e->origin.v)) {
                // The old data is freed only once the new packed text exists. Packing has also
                // disposed the text record, so the variable is cleared to keep TXDispose below
                // from freeing it again.
                e = ElementAt(message->table, message->index);
                DisposeHandle(e->data);
                e->data = packed;
                text = TXHandle();
            }
        if (text)
            TXDispose(text);
    }
    StaticTXIsOK = 0;
    e = ElementAt(message->table, message->index);
    // Kind 103 becomes type 123. This happens even when the prompt could not be put in, and the
    // element then keeps its former data.
    e->type = int16_t(kind + 20);
    e->classProc = ProcedureID(ProtoClass);
    // Clearing only the low byte leaves the other bits of reserved2 alone. MasterKindOf then
    // answers 0, so a second call on the same element returns without doing anything.
    e->reserved2 = int32_t(uint32_t(e->reserved2) & ~0xFFu);
}
