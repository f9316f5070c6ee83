// SheetSelection.cpp - keys and clicks that move the current cell and change the selection of a data
// sheet, the selection's screen region, and scrolling the current cell into view.
#include "document/notebook/sheetwindow/SheetSelection.h"

#include "document/notebook/SampleData.h"

#include "core/CellBlock.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/DragHandlers.h"
#include "document/notebook/SampleData.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/EditItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

RgnHandle selectionRgn = nullptr;

namespace {

// Scratch region that exists only while MakeSelection runs, so that its AddCells calls share one
// region instead of each allocating its own. Outside that time it is null and AddCells makes a
// piece for itself.
RgnHandle tempRgn = nullptr;
// The window that AddCells and GetVisibleCells work on, as neither takes a window argument.
// MakeSelection sets it and leaves it set, so a direct call to either uses the window of the last
// MakeSelection.
DocWindow localWindow = 0;

constexpr OSStatus kNotHandled = -9874;   // eventNotHandledErr
constexpr uint32_t kShift = 0x200;
constexpr uint32_t kCommand = 0x100;
constexpr uint32_t kControl = 0x1000;
constexpr int16_t kSheetSampleData = 128;   // the 'WSTR' Control-Shift-Space pastes

enum : uint32_t {
    kKeyReturn = 0x24,
    kKeyEnter = 0x4C,
    kKeyTab = 0x30,
    kKeySpace = 0x31,
    kKeyHome = 0x73,
    kKeyPageUp = 0x74,
    kKeyEnd = 0x77,
    kKeyPageDown = 0x79,
    kKeyLeft = 0x7B,
    kKeyRight = 0x7C,
    kKeyDown = 0x7D,
    kKeyUp = 0x7E,
};

// The extent of the values a block holds: last row low 16 bits, last column high.
void UsedExtent(Handle block, int16_t* lastRow, int16_t* lastColumn)
{
    // The packed size splits into two halves: 0x00030009 gives last row 9 and last column 3. An
    // invalid block counts as size 0, which gives row 0 and column 0.
    const int32_t size = IsValidHdl(block) ? CellGetSize(block) : 0;
    *lastRow = int16_t(size & 0xFFFF);
    *lastColumn = int16_t(size >> 16);
}

// The list has no stored count; its length follows from the handle's size, so 24 bytes of 8-byte
// rectangles are 3 entries. An invalid handle counts as an empty list.
int16_t ExtraCount(Handle extra) { return IsValidHdl(extra) ? int16_t(GetHandleSize(extra) / Size(sizeof(CellRect))) : 0; }

void SendScroll(DocWindow window, int16_t direction, ControlRef bar)
{
    ScrollRec scroll = {window, Point{0, 0}, direction, bar};
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DataWindClass)), kMsgScroll, window, &scroll);
}

// The content area (cells and label strips) of the window.
Rect ContentArea(DocWindow window)
{
    Rect r{};
    GetActiveRect(window, &r, 1);
    return r;
}

// Orders the edges of a rectangle built from an anchor and a moving corner, which may lie above or
// left of the anchor: rows 7 to 3 become 3 to 7.
void NormalCellRect(CellRect* r)
{
    if (r->top > r->bottom)
        std::swap(r->top, r->bottom);
    if (r->left > r->right)
        std::swap(r->left, r->right);
}

}   // namespace

// Turns a key into an offset (dx, dy) from the selection's top-left, commits any pending edit,
// then moves. It accepts either a raw keyboard event or a text input event that carries the raw
// key. Answering noErr ends the key here; kNotHandled passes it on, so the field can insert it.
OSStatus MyKeyHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    const DocWindow window = DocWindow(reinterpret_cast<uintptr_t>(userData));
    EventRef raw = nullptr;
    if (GetEventClass(event) == kEventClassKeyboard) {
        // The raw key itself, heard on the window: only while the data view's edit field has the focus.
        WStateHandle state = GetWindowState(window);
        ControlRef focus = 0;
        GetKeyboardFocus(window, &focus);
        // Without this test the raw-key route would take arrows and Tab away from any other
        // control of the window that has the focus.
        if (!state || (**state).classProc != ProcedureID(DataWindClass) || !focus || focus != (**state).cellEditor)
            return kNotHandled;
        raw = event;
    } else if (!window || GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr,
                                            sizeof raw, nullptr, &raw) != noErr) {
        return kNotHandled;
    }
    if (!window || !raw)
        return kNotHandled;
    SheetRec* sheet = WindowSheet(window);
    if (!sheet)
        return kNotHandled;
    // A copy, so the offsets and the new rectangle are worked out from the selection as it was
    // when the key arrived, even after the pending edit has been committed.
    const CellRect sel = sheet->selection;
    uint32_t key = 0;
    uint32_t modifiers = 0;
    GetEventParameter(raw, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key);
    GetEventParameter(raw, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    bool extend = modifiers & kShift;
    int16_t dx = 0;
    int16_t dy = 0;
    OSStatus answer = kNotHandled;
    bool toLastUsed = false;
    switch (key) {
    case kKeyReturn:
    case kKeyEnter:
        extend = false;
        answer = noErr;
        // For Return, Enter and Tab, Shift reverses the direction instead of extending. The whole
        // modifier word is compared, so only Shift on its own steps backwards.
        dy = modifiers == kShift ? -1 : 1;
        break;
    case kKeyTab:
        extend = false;
        dx = modifiers == kShift ? -1 : 1;
        break;
    case kKeyHome:
        // The offset leads back to row 0 and column 0: a selection starting at row 12, column 3
        // gives dy -12 and dx -3.
        dx = int16_t(-sel.left);
        dy = int16_t(-sel.top);
        break;
    case kKeyPageUp:
    case kKeyPageDown: {
        ScrollRec scroll = {window, Point{0, 0}, int16_t(key == kKeyPageUp ? kScrollPageUp : kScrollPageDown), 0};
        // Paging only scrolls the view. It returns before the move code, so the current cell, the
        // selection and a pending edit stay as they are.
        DataWindClass(kMsgScroll, window, &scroll);
        return noErr;
    }
    case kKeyEnd: {
        int16_t lastRow = 0;
        int16_t lastColumn = 0;
        // The target is the corner of the used extent, which need not hold a value itself: the
        // last used row and the last used column may come from different cells.
        UsedExtent(sheet->content, &lastRow, &lastColumn);
        dx = int16_t(lastColumn - sel.left);
        dy = int16_t(lastRow - sel.top);
        toLastUsed = true;
        break;
    }
    case kKeySpace:
        if ((modifiers & (kControl | kShift)) != (kControl | kShift))
            return kNotHandled;   // a space typed into the edit field
        PasteSampleData(kSheetSampleData, 1);
        return noErr;
    case kKeyLeft: dx = -1; break;
    case kKeyRight: dx = 1; break;
    case kKeyDown: dy = 1; break;
    case kKeyUp: dy = -1; break;
    default: break;
    }
    if (dx || dy) {
        answer = noErr;
        // The typed text has to go into the old cell before the current cell changes. If that is
        // refused, the beep sounds and nothing moves; noErr is still returned so that the key is
        // not inserted as text.
        if (sheet->flags & kSheetFlagPendingEdit) {
            if (MoveEditToCell(window) != 0) {
                SysBeep(1);
                return noErr;
            }
            UpdateCurrentCell(window);
        }
        CellRect r = sel;
        // A negative offset moves the top or left edge and a positive one the bottom or right
        // edge. Shift-Home on rows 5-8, columns 3-4 has dy -5 and dx -3 and gives rows 0-8,
        // columns 0-4.
        if (extend) {
            if (dx < 0)
                r.left = int16_t(r.left + dx);
            else
                r.right = int16_t(r.right + dx);
            if (dy < 0)
                r.top = int16_t(r.top + dy);
            else
                r.bottom = int16_t(r.bottom + dy);
            if (toLastUsed) {
                // Shift-End reaches the last used cell, whatever the selection's size.
                int16_t lastRow = 0;
                int16_t lastColumn = 0;
                UsedExtent(sheet->content, &lastRow, &lastColumn);
                // The offset was measured from the top-left but added to the bottom-right, so it
                // overshoots for larger selections. With rows 2-4 selected and last used row 9, dy
                // is 7 and the bottom became 11; here it is set to 9.
                r.bottom = std::max(r.top, lastRow);
                r.right = std::max(r.left, lastColumn);
            }
            r.top = std::max<int16_t>(r.top, 0);
            r.left = std::max<int16_t>(r.left, 0);
            r.right = std::max(r.right, r.left);
            r.bottom = std::max(r.bottom, r.top);
        } else {
            r.left = std::max<int16_t>(int16_t(r.left + dx), 0);
            r.top = std::max<int16_t>(int16_t(r.top + dy), 0);
            r.right = r.left;
            r.bottom = r.top;
        }
        // Both edges are limited, so a rectangle that lies wholly past the limit collapses onto
        // the last column or row that keys can reach.
        for (int16_t* c : {&r.left, &r.right})
            *c = std::min(*c, kSheetLastKeyColumn);
        for (int16_t* row : {&r.top, &r.bottom})
            *row = std::min(*row, kSheetLastKeyRow);
        // A jump replaces the selection with r and then scrolls. A step of one goes to
        // MoveCellSelection, which scrolls by itself and can walk inside a multi-cell selection
        // without changing it.
        if (std::abs(dx) > 1 || std::abs(dy) > 1) {
            MoveCellSelectionTo(&r, true, true);
            if (const SheetRec* now = WindowSheet(window))
                ScrollCellIntoView(window, now->currentCell, dx, dy);
        } else {
            MoveCellSelection(window, dx, dy);
        }
        MoveCellToEdit(window);
    }
    // A key that is passed on counts as a change to the field, so the field and the document are
    // marked before the text arrives.
    if (answer == kNotHandled)
        EditSelection();
    return answer;
}

void EditSelection()
{
    MakeEditDirty();
    SetDirty(true);
}

// Tracks a press until the button is released. The selection spans from a fixed anchor to the cell
// under the pointer, and each change repaints only the cells whose state differs. A press inside a
// multi-cell selection is first offered to DragStuff; the range is tracked only if that answers 0.
int16_t CellSelection(DocWindow window, ClickRec* click)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !click || !WindowSheet(window))
        return 0;
    const Rect active = (**state).activeRect;
    Rect colStrip{};
    Rect rowStrip{};
    GetViewRect(window, &colStrip, 2);
    GetViewRect(window, &rowStrip, 1);
    const bool inColumns = PtInRect(click->where, &colStrip);
    const bool inRows = PtInRect(click->where, &rowStrip);
    // Tested before the regions are allocated, so this early return has nothing to dispose of.
    if (click->clickCount == 2 && inColumns && !(click->modifiers & (kShift | kCommand))) {
        FormulaItemDo(nullptr);
        return 0;
    }
    SetPortWindowPort(window);
    RgnHandle oldRgn = NewRgn();
    RgnHandle newRgn = NewRgn();
    // A press in the column labels stretches the range over the rows of the column and pins the
    // anchor to row 0; one in the row labels does the same across the columns. A press among the
    // cells changes nothing.
    auto widen = [&](CellRect* r, CellPos* anchor) {
        if (inColumns) {
            r->top = 0;
            r->bottom = kSheetWholeColumnBottom;
            anchor->row = 0;
        } else if (inRows) {
            r->left = 0;
            r->right = kSheetLastColumn;
            anchor->column = 0;
        }
    };
    LargePointRec at{};
    LocalToLarge(window, click->where, &at);
    SheetRec* sheet = WindowSheet(window);
    // Starts from the current cell because LPointToCell leaves the column as it was when the point
    // lies past the last edge.
    CellPos clicked = sheet->currentCell;
    LPointToCell(window, at.v, at.h, &clicked);
    clicked.row = std::max<int16_t>(clicked.row, 0);
    clicked.column = std::max<int16_t>(clicked.column, 0);
    // With Shift the current cell stays the anchor: current cell at row 2, column 1 and a click at
    // row 5, column 3 select rows 2-5, columns 1-3.
    CellPos anchor = (click->modifiers & kShift) ? sheet->currentCell : clicked;
    CellRect r = {anchor.row, anchor.column, clicked.row, clicked.column};
    NormalCellRect(&r);
    // Moves the anchor to row 0 or column 0 for a press in the labels. This must come before the
    // anchor becomes the current cell below.
    widen(&r, &anchor);

    ClipRect(&active);
    // The frame is drawn once with the old current cell and once with the new one, so the
    // assignment has to stay between the two calls.
    DrawEditCellFrame(window);
    WindowSheet(window)->currentCell = anchor;
    DrawEditCellFrame(window);

    MakeSelection(window, oldRgn);
    bool dragged = false;
    const CellRect main = WindowSheet(window)->selection;
    // A single selected cell never starts a drag, so a press on it goes on to select a range.
    if (PtInRgn(click->where, oldRgn) && MoreThanOneCellSelected(&main))
        dragged = DragStuff(window, oldRgn, 1, nullptr, nullptr, click) != 0;
    if (!dragged) {
        bool added = false;
        Point mouse = click->where;
        // The range follows each point the pointer was read at. A move and the release can come in one poll
        // (a quick drag, a busy machine): the button is then up before the last point read was taken in,
        // so one more pass takes the point the release happened at.
        for (bool last = false;;) {
            LocalToLarge(window, mouse, &at);
            CellPos corner = clicked;
            LPointToCell(window, at.v, at.h, &corner);
            CellRect next = {anchor.row, anchor.column, corner.row, corner.column};
            // The range is rebuilt from the anchor on each pass, so the pointer may cross to the
            // other side: anchor column 5 and pointer column 2 give columns 2-5.
            widen(&next, &anchor);
            next.top = anchor.row;
            next.left = anchor.column;
            NormalCellRect(&next);
            // Left of the first column LPointToCell answers column -1. After the ordering a
            // negative value sits in top or left, so these two edges are the ones to limit.
            next.top = std::max<int16_t>(next.top, 0);
            next.left = std::max<int16_t>(next.left, 0);
            sheet = WindowSheet(window);
            const CellRect current = sheet->selection;
            const bool differs = std::memcmp(&next, &current, sizeof next) != 0;
            // With Command the first pass goes in even when the range equals the main selection,
            // because the list needs its new entry. That pass appends the entry; later ones
            // overwrite it, so one drag does not leave a trail of rectangles.
            if (differs || (click->modifiers & kCommand && !added)) {
                MakeSelection(window, oldRgn);
                if (click->modifiers & kCommand) {
                    AddToSelection(sheet->extra, &next, !added);
                    added = true;
                } else {
                    WindowSheet(window)->selection = next;
                    // The list is emptied but its handle is kept, so a later Command-click can
                    // append to it.
                    if (IsValidHdl(WindowSheet(window)->extra))
                        SetHandleSize(WindowSheet(window)->extra, 0);
                }
                MakeSelection(window, newRgn);
                // The exclusive-or leaves just the cells that were added or removed. Growing from
                // columns 1-2 to 1-3 repaints column 3 and leaves the rest untouched, so no cell
                // is highlighted twice.
                XorRgn(oldRgn, newRgn, oldRgn);
                ClipRect(&active);
                if (IsWindowHilited(window))
                    HiliteSelectionChange(window, oldRgn);   // in the highlight colour
            }
            if (last)
                break;
            ClipRect(&wideOpen);
            MouseTrackRec track = {int16_t(inRows), int16_t(inColumns), Point{0, 0}};
            QVSendMessage((**state).classProc, kMsgGetMouse, window, &track);
            mouse = track.mouse;
            ClipRect(&active);
            if (!StillDown()) {
                // Only a release still queued is this drag's own; a click handed in with no button held
                // (a script, a test) has none and ends where it was.
                EventRecord release{};
                // EventAvail reads the release without taking it off the queue, so it remains
                // there for the event loop.
                if (!EventAvail(mUpMask, &release))
                    break;
                // An event record holds global coordinates and GlobalToLocal converts through the
                // current port, so the window's port has to be set first.
                SetPortWindowPort(window);
                mouse = release.where;
                GlobalToLocal(&mouse);
                last = true;
            }
        }
    }
    DisposeRgn(oldRgn);
    DisposeRgn(newRgn);
    ClipRect(&wideOpen);
    return 0;
}

Boolean MoreThanOneCellSelected(const CellRect* rect)
{
    return !(rect->left == rect->right && rect->top == rect->bottom);
}

// Cuts the requested rectangle to the used extent, then to the last text or number inside it, and
// moves only if the result differs from the current selection. With last used row 9, top 2 and
// bottom -1 are cut to rows 2-9. The move acts on the current document window, so sheet must be
// that window's sheet.
int16_t SetCellSelection(SheetRec* sheet, int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    if (!sheet)
        return -50;
    CellRect r = {std::max<int16_t>(top, 0), std::max<int16_t>(left, 0), bottom < 0 ? kSheetLastRow : bottom,
                  right < 0 ? kSheetLastRow : right};
    NormalCellRect(&r);
    int16_t lastRow = 0;
    int16_t lastColumn = 0;
    UsedExtent(sheet->content, &lastRow, &lastColumn);
    r.bottom = std::min(r.bottom, lastRow);
    r.right = std::min(r.right, lastColumn);
    // Cutting can leave the bottom above the top or the right before the left, so the edges are
    // ordered again.
    NormalCellRect(&r);
    if (std::memcmp(&r, &sheet->selection, sizeof r) != 0) {
        Rect q = {r.top, r.left, r.bottom, r.right};
        // On answer 0, q holds the corner of the last filled cell, and the selection shrinks to it
        // but never above r.top or left of r.left.
        if (IsValidHdl(sheet->content) && CellLastInRect(sheet->content, kCellText | kCellNumber, &q) == 0) {
            r.bottom = std::max(q.bottom, r.top);
            r.right = std::max(q.right, r.left);
        }
        MoveCellSelectionTo(&r, true, true);
        MoveCellToEdit(GetCurrentDocumentWindow());
    }
    ClipRect(&wideOpen);
    return 0;
}

// Converts exclusive cell edges to window coordinates and merges the result into region: rows 2 to
// 5 at a height of 18 run from 36 to 90 in large coordinates. Earlier contents of region are kept,
// so the caller empties it first.
void AddCells(RgnHandle region, const CellRect* cells)
{
    const SheetRec* sheet = WindowSheet(localWindow);
    if (!sheet || !region)
        return;
    // Columns index colEdge, which has an entry after the last column; the limit keeps an
    // exclusive right edge inside the table.
    const int16_t left = std::clamp<int16_t>(cells->left, 0, kSheetLastColumn + 1);
    const int16_t right = std::clamp<int16_t>(cells->right, 0, kSheetLastColumn + 1);
    // The product is formed in 64 bits and then saturated, so a large row number times the row
    // height cannot wrap around.
    const LargeRectRec l = {SaturateLCS(int64_t(cells->top) * sheet->rowHeight), sheet->colEdge[left],
                            SaturateLCS(int64_t(cells->bottom) * sheet->rowHeight), sheet->colEdge[right]};
    Rect r{};
    LargeRectToRect(localWindow, &l, &r);
    RgnHandle piece = tempRgn ? tempRgn : NewRgn();
    RectRgn(piece, &r);
    UnionRgn(region, piece, region);
    if (piece != tempRgn)
        DisposeRgn(piece);
}

void MakeSelection(DocWindow window, RgnHandle region)
{
    tempRgn = NewRgn();
    // Must be set before GetVisibleCells and AddCells run, as both find their window through it.
    localWindow = window;
    const SheetRec* sheet = WindowSheet(window);
    if (sheet && region) {
        CellRect visible{};
        GetVisibleCells(sheet, &visible);
        // Takes exclusive rectangles. With visible rows 10 to 40, a selection of rows 0 to 13 is
        // cut to 10 to 13; one entirely out of view ends with top not below bottom and is skipped.
        auto addCut = [&](CellRect r) {
            r.top = std::max(r.top, visible.top);
            r.left = std::max(r.left, visible.left);
            r.bottom = std::min(r.bottom, visible.bottom);
            r.right = std::min(r.right, visible.right);
            if (r.top < r.bottom && r.left < r.right)
                AddCells(region, &r);
        };
        SetEmptyRgn(region);
        CellRect main = sheet->selection;
        // The stored rectangle is inclusive and the region code is exclusive; without the added 1
        // a single cell would be empty.
        main.bottom = int16_t(main.bottom + 1);
        main.right = int16_t(main.right + 1);
        if (main.top == 0 && main.bottom == kSheetWholeColumnBottom)
            main.bottom = kSheetLastRow;   // rows 0-31998 cover the whole column
        addCut(main);
        const int16_t count = ExtraCount(sheet->extra);
        for (int16_t i = 0; i < count; ++i) {
            // The sheet and the list are dereferenced anew for each entry and the rectangle is
            // copied out, since region calls allocate memory and may move a handle's block.
            sheet = WindowSheet(window);
            CellRect r = reinterpret_cast<const CellRect*>(*sheet->extra)[i];
            r.bottom = int16_t(r.bottom + 1);
            r.right = int16_t(r.right + 1);
            addCut(r);
        }
    }
    DisposeRgn(tempRgn);
    // Cleared after disposal so that a later AddCells does not draw into a region that is gone.
    tempRgn = nullptr;
}

// With 16 bytes in the list, appending grows it to 24 and writes entry 2, while overwriting
// replaces entry 1. An empty list has nothing to overwrite, so the rectangle is added whatever
// append says.
void AddToSelection(Handle extra, const CellRect* rect, Boolean append)
{
    if (!IsValidHdl(extra))
        return;
    const Size size = GetHandleSize(extra);
    if (append || size < Size(sizeof(CellRect))) {
        SetHandleSize(extra, size + Size(sizeof(CellRect)));
        // If the list cannot grow it stays as it was. The handle is dereferenced only after the
        // resize, which may move the block.
        if (MemError() != noErr)
            return;
        reinterpret_cast<CellRect*>(*extra)[size / Size(sizeof(CellRect))] = *rect;
    } else {
        reinterpret_cast<CellRect*>(*extra)[size / Size(sizeof(CellRect)) - 1] = *rect;
    }
}

void LPointToCell(DocWindow window, int32_t v, int32_t h, CellPos* cell)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet)
        return;
    // The quotient is limited before it is narrowed to 16 bits. Division truncates towards zero,
    // so a point slightly above the first row still gives row 0.
    if (sheet->rowHeight > 0)
        cell->row = int16_t(std::clamp<int32_t>(v / sheet->rowHeight, INT16_MIN, INT16_MAX));
    // Finds the first edge greater than h; the column is the one before it. With edges 0, 40 and
    // 100, h 40 stops at edge 2 and gives column 1, so a point exactly on an edge belongs to the
    // column starting there.
    for (int16_t i = 0; i <= kSheetLastColumn; ++i)
        if (sheet->colEdge[i] > h) {
            cell->column = int16_t(i - 1);
            return;
        }
}

void GetVisibleCells(const SheetRec* sheet, CellRect* out)
{
    WindowLooksRec looks{};
    GetWindowLooks(localWindow, &looks);
    out->left = 0;
    int16_t right = kSheetLastColumn + 1;
    for (int16_t i = 0; i <= kSheetLastColumn + 1; ++i)
        if (sheet->colEdge[i] >= looks.rightH) {
            right = i;
            break;
        }
    // One column more than the view needs: with edges 0, 40, 100 and a right limit of 90, the scan
    // stops at 2 and the answer is 3. The result can exceed the last entry of colEdge, which
    // AddCells limits again.
    out->right = int16_t(right + 1);
    // With no row height the row fields are not written. MakeSelection passes a zeroed rectangle,
    // so its visible rows are then empty and nothing is added.
    if (sheet->rowHeight > 0) {
        out->top = int16_t(std::clamp<int32_t>(looks.originV / sheet->rowHeight, 0, kSheetLastRow));
        out->bottom = int16_t(std::clamp<int32_t>(looks.bottomV / sheet->rowHeight, 0, kSheetLastRow) + 1);
    }
}

void MakeCellsRect(const CellRect* cells, Rect* out)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet) {
        *out = Rect{};
        return;
    }
    // Limiting the columns here keeps the index right + 1 below inside colEdge.
    const int16_t left = std::clamp<int16_t>(cells->left, 0, kSheetLastKeyColumn);
    const int16_t right = std::clamp<int16_t>(cells->right, 0, kSheetLastKeyColumn);
    const LargeRectRec l = {SaturateLCS(int64_t(cells->top) * sheet->rowHeight), sheet->colEdge[left],
                            SaturateLCS(int64_t(cells->bottom + 1) * sheet->rowHeight), sheet->colEdge[right + 1]};
    LargeRectToRect(window, &l, out);
    out->bottom = int16_t(out->bottom - 1);
    out->right = int16_t(out->right - 1);
}

// Works on the current document window. The old highlight and frame are drawn while the sheet
// still holds the old values, the new ones after the change, so the three stages cannot be
// reordered. The further rectangles are dropped, leaving one selection.
void MoveCellSelectionTo(const CellRect* rect, Boolean showNew, Boolean hideOld)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!WindowSheet(window) || !rect)
        return;
    SetPortWindowPort(window);
    const Rect area = ContentArea(window);
    InvalWindowRect(window, &area);
    ClipRect(&area);
    if (hideOld) {
        DrawCellSelection(window);
        DrawEditCellFrame(window);
    }
    SheetRec* sheet = WindowSheet(window);
    sheet->currentCell = {rect->top, rect->left};
    sheet->selection = *rect;
    if (IsValidHdl(sheet->extra))
        SetHandleSize(sheet->extra, 0);
    if (showNew) {
        DrawCellSelection(window);
        DrawEditCellFrame(window);
    }
    ClipRect(&wideOpen);
}

// Limits the current cell of the current notebook's sheet and leaves the selection alone. Its row
// limit is looser than the one for keys, so MoveCellSelection limits the row once more.
void ClampSelection()
{
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet)
        return;
    sheet->currentCell.column = std::clamp<int16_t>(sheet->currentCell.column, 0, kSheetLastKeyColumn);
    sheet->currentCell.row = std::clamp<int16_t>(sheet->currentCell.row, 0, kSheetLastRow);
}

// With one cell selected, the selection follows the current cell. With several, the selection
// stays and the current cell walks through it, wrapping at its edges.
void MoveCellSelection(DocWindow window, int16_t dx, int16_t dy)
{
    if ((!dx && !dy) || !WindowSheet(window))
        return;
    SetPortWindowPort(window);
    const Rect area = ContentArea(window);
    ClipRect(&area);
    DrawEditCellFrame(window);
    SheetRec* sheet = WindowSheet(window);
    const CellPos old = sheet->currentCell;
    CellPos c = {int16_t(old.row + dy), int16_t(old.column + dx)};
    const CellRect sel = sheet->selection;
    if (sel.top == sel.bottom && sel.left == sel.right) {
        sheet->currentCell = c;
        ClampSelection();
        // Keys reach row 31998 and column 254 at most.
        sheet->currentCell.row = std::min(sheet->currentCell.row, kSheetLastKeyRow);
        // The current cell has already moved, but selection still names the old cell, so this call
        // draws at the old place.
        DrawCellSelection(window);   // the old highlight off
        sheet = WindowSheet(window);
        sheet->selection = {sheet->currentCell.row, sheet->currentCell.column, sheet->currentCell.row,
                            sheet->currentCell.column};
        DrawCellSelection(window);
    } else {
        // Sideways steps go row by row. In rows 2-4, columns 1-3, a step right from row 2, column
        // 3 goes to row 3, column 1; from row 4, column 3 it returns to row 2, column 1.
        if (c.column > sel.right) {
            c.column = sel.left;
            ++c.row;
            if (c.row > sel.bottom)
                c.row = sel.top;
        } else if (c.column < sel.left) {
            c.column = sel.right;
            --c.row;
            if (c.row < sel.top)
                c.row = sel.bottom;
        } else if (c.row > sel.bottom) {
            // Vertical steps go column by column: in the same selection, a step down from row 4,
            // column 1 goes to row 2, column 2.
            c.row = sel.top;
            ++c.column;
            if (c.column > sel.right)
                c.column = sel.left;
        } else if (c.row < sel.top) {
            c.row = sel.bottom;
            --c.column;
            if (c.column < sel.left)
                c.column = sel.right;
        }
        // A wrap from one edge of the sheet to the opposite one is refused. With columns 0-254
        // selected, a step right from column 254 would land on column 0, so the current cell
        // stays.
        const bool wrapsSheet = (c.column == 0 && old.column == kSheetLastKeyColumn) ||
                                (c.column >= kSheetLastKeyColumn && old.column == 0) ||
                                (c.row == 0 && old.row == kSheetLastKeyRow) ||
                                (c.row >= kSheetLastKeyRow && old.row == 0);
        sheet->currentCell = wrapsSheet ? old : c;
        ClampSelection();
    }
    DrawEditCellFrame(window);
    if (const SheetRec* now = WindowSheet(window))
        ScrollCellIntoView(window, now->currentCell, dx, dy);
    ClipRect(&wideOpen);
}

void ScrollCellIntoView(DocWindow window, CellPos cell, int16_t dx, int16_t dy)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !WindowSheet(window))
        return;
    SetPortWindowPort(window);
    ClipRect(&wideOpen);
    LargeRectRec l{};
    CellToLRect(cell, &l);
    Rect active = (**state).activeRect;
    LargeRectRec visible{};
    RectToLargeRect(window, &active, &visible);
    if (LinL(&l, &visible))
        return;
    CellPos first = {0, 0};
    CellPos last = {0, 0};
    LPointToCell(window, visible.top, visible.left, &first);
    // Gives last a defined column in case the right side of the view lies past the last edge,
    // where LPointToCell writes none.
    last = first;
    LPointToCell(window, visible.bottom, visible.right, &last);
    // Near means at most two cells outside the view: with rows 10-30 showing, row 32 is near and
    // row 33 makes both bars jump.
    const bool near = cell.row >= first.row - 2 && cell.row <= last.row + 2 && cell.column >= first.column - 2 &&
                      cell.column <= last.column + 2;
    if (near) {
        if (dy == 0 && std::abs(dx) == 1)
            SendScroll(window, dx > 0 ? kScrollRight : kScrollLeft, FindScrollBar(window, kHScrollBarRef));
        else if (dx == 0 && std::abs(dy) == 1)
            SendScroll(window, dy > 0 ? kScrollDown : kScrollUp, FindScrollBar(window, kVScrollBarRef));
        return;
    }
    ControlRef vBar = FindScrollBar(window, kVScrollBarRef);
    ControlRef hBar = FindScrollBar(window, kHScrollBarRef);
    int16_t v = 0;
    int16_t h = 0;
    Rect area = active;
    if (vBar) {
        // A cell below the bar's range (an empty part of the sheet) widens the range to reach it.
        if (cell.row > GetControl32BitMaximum(vBar)) {
            // The new maximum is the next hundred above the row: row 250 gives 300 and row 300
            // gives 400, capped one past the last row. Without it the control would hold the value
            // at its old maximum.
            const int32_t max = std::min<int32_t>(cell.row / 100 * 100 + 100, kSheetLastRow + 1);
            SetControl32BitMaximum(vBar, max);
            (**state).vScrollMax = int16_t(max);
        }
        // The vertical bar counts rows, so the row number is its value directly.
        SetControl32BitValue(vBar, cell.row);
        ScrollRec scroll = {window, Point{0, 0}, kScrollThumb, vBar};
        int16_t unused = 0;
        DScrollThumb(&scroll, &area, &unused, &v);
    }
    if (hBar) {
        // The horizontal bar is set by proportion: with a maximum of 1000, column 127 of 254 gives
        // 500. The product is taken in 64 bits so that a large maximum cannot overflow it.
        SetControl32BitValue(hBar, int32_t(int64_t(GetControl32BitMaximum(hBar)) * cell.column / kSheetLastKeyColumn));
        ScrollRec scroll = {window, Point{0, 0}, kScrollThumb, hBar};
        int16_t unused = 0;
        area = active;
        DScrollThumb(&scroll, &area, &h, &unused);
    }
    area = ContentArea(window);
    // Both distances are collected first, so the window moves once, diagonally if need be. A
    // missing bar leaves its distance at 0.
    ScrollTheWindow(window, &area, v, h, 0);
    ClipRect(&wideOpen);
}

namespace {

// The cell whose format the format command shows: the current cell, or row and column 1 instead of the
// title row and column when a single selection starts there and reaches further.
bool SampleCell(CellValueRec* value)
{
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet || !IsValidHdl(sheet->content))
        return false;
    CellPos c = sheet->currentCell;
    // Rows and columns are tested separately: with rows 0-9 of column 3 selected, the sample is
    // row 1, column 3. Once further rectangles exist, the current cell is used as it is.
    if (ExtraCount(sheet->extra) == 0) {
        const CellRect sel = sheet->selection;
        if (sel.top == 0 && sel.bottom > 0)
            c.row = 1;
        if (sel.left == 0 && sel.right > 0)
            c.column = 1;
    }
    *value = CellValueRec{};
    return CellGetIfThereIsOne(sheet->content, value, c.row, c.column) == noErr;
}

}   // namespace

CellFormat GetCurCellFormat()
{
    CellValueRec value{};
    // The format is read only from a cell flagged as number, date or formatted. An empty cell,
    // plain text and a missing sheet all give 0, so a caller cannot tell them apart.
    if (!SampleCell(&value) || !(value.flags & (kCellNumber | kCellDate | kCellFormatted)))
        return 0;
    return CellFormat(value.n.format);
}

int32_t GetCurCellLCID()
{
    CellValueRec value{};
    // The same cell and the same test as in GetCurCellFormat, so the two answers belong together.
    if (!SampleCell(&value) || !(value.flags & (kCellNumber | kCellDate | kCellFormatted)))
        return 0;
    return value.n.formatExtra;
}
