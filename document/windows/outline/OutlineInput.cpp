// OutlineInput.cpp - the outline view's input: the text window class that routes keys, clicks and drags
// to the outline, the key map, moving the editing between items, clicks into items, hiliting families and
// dragging a family by its symbol box to another place or level.
//
// The view is a text sheet's (TXWindowClass) or the outliner's (OutlinerClass, whose parent this class
// is). Keys reach it through a keyboard handler installed while the view is in front; typing that the key
// map leaves alone goes to the open item's text, as one undoable step per run of typing.
#include "document/windows/outline/OutlineView.h"

#include "chart/engine/Dirt.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "text/TextElementClass.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// State of the one drag in progress, shared at file level because DragGrayRgn calls TXScrollMgr
// without arguments. DragFamily sets dragHead to the grabbed item before the drag and puts it back
// to -1 only after NearestItem has used it; GetHiliteItem and DrawInsertBar also measure against
// it.
int16_t dragHead = -1;
// Together with lastLevel, the target DrawInsertBar handled last. While both stay the same the bar
// is left alone; -1 forces a fresh look once the pointer is over an item again.
int16_t lastItem = -1;
// The insertion bar now on screen, in the drag window's local coordinates. An empty rectangle
// means no bar is showing, so whoever erases the bar must also empty this, or the next inversion
// would draw it back.
Rect lastHiliteRect = {0, 0, 0, 0};
RgnHandle txDragRgn = nullptr;
Rect txDragRect = {0, 0, 0, 0};
Rect txSlopRect = {0, 0, 0, 0};

namespace {

constexpr int16_t kDragCursor = 1007;
constexpr uint16_t kShiftModifier = 0x200;
constexpr int16_t kLevelPixels = 22;
// What DragGrayRgn answers when the button is released outside the slop rectangle: -32768 in both
// halves. It is not a distance, so it has to be ruled out before the halves are read as dv and dh.
constexpr int32_t kMovedOutside = int32_t(0x80008000);
// Nonzero only while DragTXRgn is tracking; TXScrollMgr and DrawInsertBar do nothing without it.
DocWindow dragWindow = 0;
int16_t lastLevel = -1;

// Looks the open item's text up again from the id kept in the outline, and answers an empty handle
// when there is no outline or the id no longer names a valid handle. Callers ask again after
// opening another item, because the text then belongs to that item.
TXHandle EditText()
{
    if (!gOut)
        return TXHandle();
    const Handle h = Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt));
    return IsValidHdl(h) ? TXHandle(h) : TXHandle();
}

int16_t Current() { return gOut ? OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt) : int16_t(-1); }

// The view's area in outline coordinates, from x 0.
LargeRectRec ViewArea(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    LargeRectRec area{0, 0, 0, 0};
    if (!state)
        return area;
    Rect view = (**state).viewRect;
    RectToLargeRect(window, &view, &area);
    // Starting at x 0 keeps everything left of the visible part in the area, so a horizontally
    // scrolled view does not drop items by their left edge.
    area.left = 0;
    return area;
}

LargePointRec ToLarge(DocWindow window, Point where)
{
    LargePointRec p{};
    LocalToLarge(window, where, &p);
    return p;
}

// The visible item whose symbol box holds p; -1 none.
int16_t SymbolAt(const LargePointRec& p)
{
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
        if (OutlineItemPtr(gOut, i)->flags & kOutlineItemHidden)
            continue;
        LargeRectRec box{};
        GetSymbolBox(i, &box);
        if (LPtInRect(&box, &p))
            return i;
    }
    return -1;
}

void InvalItem(DocWindow window, int16_t index)
{
    // Marks the item's band for redrawing across the width of the view, with two pixels to spare
    // above and below: an item drawn from 100 to 120 invalidates 98 to 122. A missing item, such
    // as Current() answering -1, is passed over quietly.
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    WStateHandle state = GetWindowState(window);
    if (!item || !state)
        return;
    Point a{}, b{};
    LargeToLocal(window, item->start, 0, &a);
    LargeToLocal(window, item->start + item->height, 0, &b);
    Rect band{int16_t(a.v - 2), 0, int16_t(b.v + 2), (**state).viewRect.right};
    InvalWindowRect(window, &band);
}

// Typing into the open item: one undo for the run, a default text replaced whole by the first key, and the
// item grown or shrunk to its text.
void TypeKey(DocWindow window, uint8_t character)
{
    TXHandle edit = EditText();
    const int16_t current = Current();
    OutlineItemRec* item = OutlineItemPtr(gOut, current);
    if (!edit || !item)
        return;
    // The undo state is taken before the text or the flags change, so that undo returns to what
    // stood before the run. Text and item are then looked up again rather than trusting pointers
    // from before the call.
    SetTypingUndo(window);
    edit = EditText();
    item = OutlineItemPtr(gOut, current);
    // Selecting the whole placeholder makes TXKey replace it with the typed character. The flag
    // goes off first, so the second key is added normally instead of wiping out the first.
    if (item->flags & kOutlineItemDefaultText) {
        item->flags &= ~kOutlineItemDefaultText;
        TXSetSelect(edit, 0, (**edit).textLength);
    }
    // The height has to be read before TXKey changes the text, as MassageOutline is given the old
    // value to work from.
    const int32_t oldHeight = item->height;
    TXWSetupDrawing(window, 0);
    TXKey(edit, character);
    CleanupDrawing();
    MassageOutline(window, oldHeight);
    InvalItem(window, current);
    SetOutlinerDirty(1);
    SetDirty(1);
}

// Mac virtual key codes of the keys the map reads when the key gives no character code of its own.
uint8_t CharacterOf(uint32_t keyCode, uint8_t character)
{
    // The key code wins over the character for these keys. Keypad Enter (76) therefore becomes 13
    // and acts like Return, and Tab with Shift held still arrives as 9, which KeyFilter needs to
    // tell indenting from outdenting. Escape has no entry and passes through as its own 27.
    switch (keyCode) {
    case 36: case 76: return 13;
    case 48: return 9;
    case 51: return 8;
    case 123: return 28;
    case 124: return 29;
    case 125: return 31;
    case 126: return 30;
    default: return character;
    }
}

OSStatus HandleOutlineKeys(EventHandlerCallRef, EventRef event, void* userData)
{
    // The window travels as the handler's user data, packed into a pointer by
    // InstallOutlineKeyHandler.
    const DocWindow window = DocWindow(reinterpret_cast<uintptr_t>(userData));
    if (!window || !gOut || !event)
        return eventNotHandledErr;
    uint32_t key = 0, modifiers = 0;
    char character = 0;
    // A parameter the event lacks leaves its variable at the zero set above, so a key without a
    // character ends up unhandled below rather than typed.
    GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key);
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, sizeof character, nullptr, &character);
    TXKeyRec rec{CharacterOf(key, uint8_t(character)), key, modifiers};
    // KeyFilter sees Command keys first, since some of them shift the item. Those it declines are
    // reported as not handled so that they travel on and are not typed into the text.
    const bool command = modifiers & cmdKey;
    if (KeyFilter(window, &rec, command ? 1 : 0) != 0)
        return noErr;
    if (command)
        return eventNotHandledErr;   // the menus' shortcuts
    if (rec.character == 0)
        return eventNotHandledErr;
    TypeKey(window, rec.character);
    return noErr;
}

// The items an insertion bar may stand at for a vertical position v (outline coordinates).
void ItemBand(int16_t i, int32_t* top, int32_t* bottom)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, i);
    *top = item->start;
    *bottom = item->start + item->height;
}

int16_t LastVisible()
{
    // Searches from the end. With no items the loop starts at -1 and does not run, so the answer
    // is -1, the same as when every item is hidden.
    for (int16_t i = int16_t(OutlineItemCount(gOut) - 1); i >= 0; --i)
        if (!(OutlineItemPtr(gOut, i)->flags & kOutlineItemHidden))
            return i;
    return -1;
}

}  // namespace

void InstallOutlineKeyHandler(DocWindow window)
{
    // Removing first keeps it to one handler per window; with two, the second could overwrite the
    // stored reference and the first could no longer be removed.
    RemoveOutlineKeyHandler(window);
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const EventTypeSpec rawKey = {kEventClassKeyboard, kEventRawKeyDown};
    EventHandlerRef handler = nullptr;
    // The state is fetched again after the installation before the reference is stored.
    // RemoveOutlineKeyHandler depends on that reference to take the handler out.
    if (InstallWindowEventHandler(window, HandleOutlineKeys, 1, &rawKey, reinterpret_cast<void*>(uintptr_t(window)),
                                  &handler) == noErr)
        if ((state = GetWindowState(window)))
            (**state).keyHandler = handler;
}

void RemoveOutlineKeyHandler(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !(**state).keyHandler)
        return;
    // Clearing the field makes a second removal do nothing, which matters because leaving the view
    // and closing it both come here.
    RemoveEventHandler((**state).keyHandler);
    (**state).keyHandler = nullptr;
}

// Carries out the outline's own keys. A nonzero answer means the key is used up; 0 hands it back
// to HandleOutlineKeys, which types it or, with Command held, lets it pass on. The flag is 1 when
// Command is down.
int16_t KeyFilter(DocWindow window, const TXKeyRec* key, int16_t flag)
{
    if (!key)
        return 0;
    const bool shift = key->modifiers & kShiftModifier;
    switch (key->character) {
    case 8: case 27:
        // Backspace and Escape go to the branch deletion first. Its answer is passed on, so 0 lets
        // the key reach the item's text as an ordinary character.
        return MultipleDeleteBranch(window, flag, 6, 6);
    case 9:
        OutlineItemDo(shift ? kOutlineShiftOut : kOutlineShiftIn);
        return 1;
    case 13:
        // Shift-Return is declined here and so reaches the open item's text as character 13, while
        // plain Return makes a new item.
        if (shift)
            return 0;
        OutlineItemDo(kOutlineNewItem);
        return 1;
    case 3:
        return 1;
    case 28: case 29:
        HorizontalArrowKeyProc(window, key->character == 28 ? int16_t(-1) : int16_t(1));
        return 1;
    case 30: case 31:
        // Moving to another item ends the typing run, so later typing gets an undo step of its
        // own.
        CommitUndo(window);
        VerticalArrowKeyProc(window, key->character == 30 ? int16_t(-1) : int16_t(1));
        return 1;
    case '.': case '>':
        // Without Command these are plain punctuation and must go on to the text; with it they
        // shift the item in, as the comma and < below shift it out.
        if (!flag)
            return 0;
        OutlineItemDo(kOutlineShiftIn);
        return 1;
    case ',': case '<':
        if (!flag)
            return 0;
        OutlineItemDo(kOutlineShiftOut);
        return 1;
    default:
        return 0;
    }
}

// Opens the next visible item in the direction of step. Only the sign gives the direction; the
// size says where the caret lands: 1 or -1 keeps the offset, 2 goes to the start of the text and
// -2 to its end. At either end of the outline nothing changes, yet the answer is still 1, so the
// key is not typed.
int16_t VerticalArrowKeyProc(DocWindow window, int16_t step)
{
    const int16_t current = Current();
    int16_t target = current;
    const int16_t count = OutlineItemCount(gOut);
    // Steps over hidden items and stops on the first visible one or just outside the list; the
    // range test must stay ahead of the item access.
    do {
        target = int16_t(target + (step < 0 ? -1 : 1));
    } while (target >= 0 && target < count && (OutlineItemPtr(gOut, target)->flags & kOutlineItemHidden));
    if (current < 0 || target < 0 || target >= count)
        return 1;
    UnHiliteAllItems(window);
    TXWSetupDrawing(window, 0);
    // The offset is read while the old item is still open, because closing it takes its text and
    // selection away.
    const TXHandle was = EditText();
    const int32_t offset = was ? (**was).selStart : 0;
    InvalItem(window, current);
    DeSelectOutlineItem();
    SelectOutlineItem(gOut, target, 1);
    TXHandle edit = EditText();
    CheckForScroll(window, edit, 0);
    if (edit) {
        const int32_t end = (**edit).textLength;
        // The offset is cut to the new text's length: from offset 12 into a text of 5 characters
        // the caret lands at 5.
        const int32_t at = step == 2 ? 0 : step == -2 ? end : std::min(offset, end);
        TXSetSelect(edit, at, at);
    }
    InvalItem(window, target);
    CleanupDrawing();
    return 1;
}

int16_t HorizontalArrowKeyProc(DocWindow window, int16_t step)
{
    TXHandle edit = EditText();
    if (!edit)
        return 1;
    // An unchanged selection after the move is how the end of the text is recognized. Pressing
    // right at the end of an item then opens the next one with the caret at 0, and pressing left
    // at the start opens the previous one with the caret at its end.
    const int32_t before = (**edit).selStart, beforeEnd = (**edit).selEnd;
    TXWSetupDrawing(window, 0);
    TXMoveSelect(edit, step, 0);
    // Drawing is closed before the possible call below, since VerticalArrowKeyProc sets up and
    // cleans up its own.
    CleanupDrawing();
    if ((**edit).selStart == before && (**edit).selEnd == beforeEnd)
        VerticalArrowKeyProc(window, step > 0 ? int16_t(2) : int16_t(-2));
    return 1;
}

// Handles a click in the text already open. It answers 0 when no text is open or the click is
// outside its frame, which tells TXWindowClass to try the other items.
int16_t DoCurrentItemClick(DocWindow window, ClickRec* click)
{
    TXHandle edit = EditText();
    if (!edit || !click)
        return 0;
    const LargePointRec p = ToLarge(window, click->where);
    if (!LPtInRect(&(**edit).frameRect, &p))
        return 0;
    CommitUndo(window);
    UnHiliteAllItems(window);
    TXWSetupDrawing(window, 0);
    CheckForScroll(window, edit, 0);
    const int16_t answer = TXClick(edit, p.v, p.h, click);
    CleanupDrawing();
    InvalItem(window, Current());
    return answer;
}

int16_t DoOtherItemClick(DocWindow window, ClickRec* click)
{
    if (!click || !gOut)
        return 0;
    const LargePointRec p = ToLarge(window, click->where);
    const LargeRectRec area = ViewArea(window);
    int16_t first = -1, last = -1;
    // Only items in view are tested. With none there, first stays -1 and the loop below does not
    // run.
    GetUpdateItems(gOut, &area, &first, &last);
    const int32_t left = OutlineGet<int32_t>(gOut, kOutlineLeftAt), right = OutlineGet<int32_t>(gOut, kOutlineRightAt);
    for (int16_t i = first; i >= 0 && i <= last; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        // The band starts at the item's own indent, so a click in the blank space to its left does
        // not open it. At level 2 it begins two indents right of the outline's left edge.
        const LargeRectRec band{item->start, left + item->level * kOutlineLevelIndent, item->start + item->height, right};
        if (!LPtInRect(&band, &p))
            continue;
        UnHiliteAllItems(window);
        // The old item must be invalidated before it is closed, while Current() still names it.
        InvalItem(window, Current());
        DeSelectOutlineItem();
        SelectOutlineItem(gOut, i, 1);
        InvalItem(window, i);
        // The same click is played again on the newly opened text, so one click both opens the
        // item and places the caret. The answer is 1 whatever this call returns, as the item has
        // been opened anyway.
        DoCurrentItemClick(window, click);
        return 1;
    }
    return 0;
}

// Hilites an item with everything under it. Command adds the family to what is already hilited;
// otherwise the old hilite is cleared first. Window 0 sets the flags without drawing, which is how
// AnyTextToPlot uses it.
void HiliteFamily(DocWindow window, int16_t index)
{
    if (!OutlineItemPtr(gOut, index))
        return;
    if (!(GetCurrentKeyModifiers() & cmdKey))
        UnHiliteAllItems(window);
    int16_t first = index, last = index;
    GetOutlinerRange(gOut, index, &first, &last);
    if (window) {
        TXWSetupDrawing(window, 0);
        if (WStateHandle state = GetWindowState(window))
            gContentRect = (**state).viewRect;
    }
    for (int16_t i = first; i <= last; ++i) {
        OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & (kOutlineItemHidden | kOutlineItemHilited))
            continue;
        item->flags |= kOutlineItemHilited;
        if (window)
            InvalItem(window, i);
    }
    if (window)
        CleanupDrawing();
    // This flag tells AnyTextToPlot that a hilite was chosen and that the hilited pages are to be
    // counted.
    if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()))
        sheet->flags |= kSheetFlagOutlinerUse;
}

void HiliteAllItems(DocWindow window)
{
    if (window) {
        TXWSetupDrawing(window, 0);
        if (WStateHandle state = GetWindowState(window))
            gContentRect = (**state).viewRect;
    }
    int16_t first = -1, last = -1;
    // Every visible item gets the flag, but only those within the update area are drawn now.
    GetUpdateItems(gOut, &LUpdateRect, &first, &last);
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
        OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & (kOutlineItemHidden | kOutlineItemHilited))
            continue;
        item->flags |= kOutlineItemHilited;
        if (window && i >= first && i <= last)
            HiliteSymbolBox(window, i, 1, item);
    }
    SelectOutlineItem(gOut, 0, 1);
    if (window)
        CleanupDrawing();
    if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()))
        sheet->flags |= kSheetFlagOutlinerUse;
}

// Builds the outline dragged with the pointer: the one-pixel frames of the family's visible symbol
// boxes joined into one region. The caller owns the region and must dispose of it.
RgnHandle FamilyToRgn(DocWindow window, Handle outline, int16_t index)
{
    RgnHandle region = NewRgn();
    int16_t first = index, last = index;
    GetOutlinerRange(outline, index, &first, &last);
    RgnHandle box = NewRgn();
    for (int16_t i = first; i <= last; ++i) {
        if (!OutlineItemPtr(outline, i) || (OutlineItemPtr(outline, i)->flags & kOutlineItemHidden))
            continue;
        LargeRectRec large{};
        GetSymbolBox(i, &large);
        Rect r{};
        LargeRectToRect(window, &large, &r);
        RgnHandle inner = NewRgn();
        RectRgn(box, &r);
        // Taking the inset rectangle from the full one leaves a ring: a box 12 pixels wide loses
        // its inner 10 and keeps one pixel on each side.
        InsetRect(&r, 1, 1);
        RectRgn(inner, &r);
        DiffRgn(box, inner, box);   // the box's frame
        UnionRgn(region, box, region);
        DisposeRgn(inner);
    }
    DisposeRgn(box);
    return region;
}

// Answers how many pages the outline gives. With a hilite in use it counts the hilited items at
// level 0, which can come to 0. Otherwise it chooses a family itself, hilites it and answers 1, so
// the call changes flags as well as counting.
int16_t AnyTextToPlot()
{
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (sheet && (sheet->flags & kSheetFlagOutlinerUse)) {
        int16_t pages = 0;
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (OutlineItemPtr(gOut, i)->level == 0 && (OutlineItemPtr(gOut, i)->flags & kOutlineItemHilited))
                ++pages;
        return pages;
    }
    int16_t head = Current();
    if (head < 0 || (OutlineItemPtr(gOut, 0) && (OutlineItemPtr(gOut, 0)->flags & kOutlineItemHilited)))
        head = 0;
    // Walks back to the level 0 item that heads the open item's family; from an item at level 2 it
    // passes its parents and siblings until level 0 or the first item is reached.
    while (head > 0 && OutlineItemPtr(gOut, head)->level > 0)
        --head;
    HiliteFamily(0, head);
    return 1;
}

int16_t GetDragTail(Handle outline, int16_t* head, int16_t* tail)
{
    int16_t pageId = 0, depth = 0, first = *head, last = *head;
    uint32_t kind = 0;
    // When no range is to be had, the family is taken to be the single item, so head and tail are
    // set in either case.
    if (outline == gOut && GetItemInfo(*head, &pageId, &kind, &depth, &first, &last)) {
        *head = first;
        *tail = last;
    } else {
        *tail = *head;
    }
    return 1;
}

// Turns a vertical position into the item the bar belongs to. Before the dragged item the index
// means "in front of this item", after it "behind this item". The answer is 0 above the first item
// or when nothing is visible.
int16_t GetHiliteItem(DocWindow window, int16_t v, int16_t h, int16_t* index, int16_t* level)
{
    (void)h;
    const LargePointRec p = ToLarge(window, Point{v, 0});
    const int16_t head = dragHead;
    const int16_t count = OutlineItemCount(gOut);
    for (int16_t i = 0; i < count; ++i) {
        if (OutlineItemPtr(gOut, i)->flags & kOutlineItemHidden)
            continue;
        int32_t top = 0, bottom = 0;
        ItemBand(i, &top, &bottom);
        if (p.v < top || p.v >= bottom)
            continue;
        const bool upper = p.v < (top + bottom) / 2;
        if (i < head)
            *index = upper ? i : i;
        else if (i == head)
            *index = head;
        else
            *index = upper ? int16_t(i - 1) : i;
        *level = OutlineItemPtr(gOut, *index)->level;
        return 1;
    }
    const int16_t last = LastVisible();
    if (last < 0)
        return 0;
    int32_t top = 0, bottom = 0;
    ItemBand(last, &top, &bottom);
    // Below every item the last visible one is the target, so a family can be dropped in the empty
    // space at the bottom.
    if (p.v < (top + bottom) / 2)
        return 0;
    *index = last;
    *level = OutlineItemPtr(gOut, last)->level;
    return 1;
}

// Inverting is its own opposite: one call draws the bar in lastHiliteRect and a second with the
// same rectangle removes it. Calls must therefore come in pairs, with the rectangle unchanged
// between them.
void InvertHiliteRect(int16_t setColors)
{
    if (lastHiliteRect.bottom <= lastHiliteRect.top)
        return;
    if (setColors && dragWindow)
        if (WStateHandle state = GetWindowState(dragWindow))
            QVSendMessage((**state).classProc, kMsgSetTextColors, dragWindow, nullptr);
    RGBColor hilite;
    LMGetHiliteRGB(&hilite);
    HiliteColor(&hilite);
    // QuickDraw inverts with the hilite color only while this bit is clear and sets it again after
    // use, so it has to be cleared before each inversion.
    LMSetHiliteMode(uint8_t(LMGetHiliteMode() & ~(1 << pHiliteBit)));
    InvertRoundRect(&lastHiliteRect, 3, 3);
}

// Moves the insertion bar to suit the pointer, called over and over during the drag. The old bar
// is erased from the stored rectangle before a new one is worked out.
void DrawInsertBar(Point mouse)
{
    WStateHandle state = dragWindow ? GetWindowState(dragWindow) : WStateHandle();
    if (!state || !gOut)
        return;
    int16_t head = dragHead, tail = dragHead;
    GetDragTail(gOut, &head, &tail);
    int16_t target = -1, level = 0;
    if (!GetHiliteItem(dragWindow, mouse.v, mouse.h, &target, &level))
        target = -1;
    const int16_t margin = (**state).viewRect.left;
    // Rounds the pointer's distance from the margin down to whole levels: 60 pixels gives 60 / 22
    // = 2 levels, so 44. Left of the margin it is 0.
    const int16_t pixelLevel = int16_t(std::max(0, (mouse.h - margin) / kLevelPixels) * kLevelPixels);
    // Without this test the bar would be erased and redrawn on each call and flicker under a
    // resting pointer.
    if (target == lastItem && pixelLevel == lastLevel)
        return;
    InvertHiliteRect(1);   // the old bar goes
    lastHiliteRect = Rect{0, 0, 0, 0};
    lastItem = target;
    lastLevel = pixelLevel;
    if (target < 0 || (target >= head && target <= tail))
        return;   // inside the dragged family no bar is shown
    target = std::min<int16_t>(target, int16_t(OutlineItemCount(gOut) - 1));
    const OutlineItemRec* item = OutlineItemPtr(gOut, target);
    const bool below = target > tail;
    Point edge{};
    LargeToLocal(dragWindow, below ? item->start + item->height : item->start, 0, &edge);
    // Limits the indent to one level deeper than the item above the gap. Below a level 2 item the
    // most is (2 + 1) * 22 = 66 pixels, even if the pointer asks for 88. In front of an item, one
    // less than its level is used, so the bar goes no deeper than that item, or one level in at
    // level 0.
    const int16_t itemLevel = int16_t(below ? item->level : std::max(item->level - 1, 0));
    const int16_t left = int16_t(margin + std::min<int16_t>(pixelLevel, int16_t((itemLevel + 1) * kLevelPixels)));
    lastHiliteRect = Rect{int16_t(edge.v - 2), int16_t(left - 2), int16_t(edge.v + 3), int16_t(left + 20 + 2)};
    InvertHiliteRect(1);
}

// Called by DragGrayRgn while the button is down. It relies on DragTXRgn having made the window's
// port current, so that the mouse and txDragRect are in the same local coordinates.
void TXScrollMgr()
{
    if (!dragWindow)
        return;
    Point mouse{};
    GetMouse(&mouse);
    DrawInsertBar(mouse);
    if (!PtInRect(mouse, &txDragRect)) {
        // The bar is removed before the window hears of the mouse outside the view: if the
        // contents scrolled under an inverted bar, inverting the old place again would leave
        // marks.
        InvertHiliteRect(1);
        lastHiliteRect = Rect{0, 0, 0, 0};
        lastItem = -1;
        MouseTrackRec track{};
        track.mouse = mouse;
        if (WStateHandle state = GetWindowState(dragWindow))
            QVSendMessage((**state).classProc, kMsgGetMouse, dragWindow, &track);
    }
}

// Tracks the drag and answers the distance moved, dv in the high half and dh in the low, 0 for no
// drag or kMovedOutside. The region stays the caller's; only the global copy is disposed of here.
int32_t DragTXRgn(DocWindow window, RgnHandle region, LargePointRec* start)
{
    uint32_t ticks = 0;
    // A sixth of a second separates a click from a drag: if the button is up by then the answer is
    // 0. Both early returns come before the port is changed, so they have nothing to restore.
    Delay(10, &ticks);
    if (!StillDown())
        return 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    Point startLocal{};
    LargeToLocal(window, start->v, start->h, &startLocal);
    txDragRgn = region;
    txDragRect = (**state).viewRect;
    if (IsOutlinerWindow(window))
        txDragRect.left = 0;
    dragWindow = window;
    lastItem = -1;
    lastLevel = -1;
    lastHiliteRect = Rect{0, 0, 0, 0};
    Rect bounds{};
    GetRegionBounds(region, &bounds);
    // The pointer's left limit allows for where the region was grabbed. Held 6 pixels in from its
    // left edge in a view starting at 10, the pointer stops at 16 and the region at 10.
    Rect limit{-32768, int16_t((**state).viewRect.left + (startLocal.h - bounds.left)), 32767, 400};
    txSlopRect = txDragRect;
    // The drag follows the pointer in global coordinates.
    Point origin{0, 0};
    LocalToGlobal(&origin);
    RgnHandle global = NewRgn();
    CopyRgn(region, global);
    OffsetRgn(global, origin.h, origin.v);
    Point startGlobal = startLocal;
    LocalToGlobal(&startGlobal);
    OffsetRect(&limit, origin.h, origin.v);
    Rect slop = txSlopRect;
    OffsetRect(&slop, origin.h, origin.v);
    if (CursHandle cursor = GetCursor(kDragCursor))
        SetCursor(*cursor);
    if (TXHandle edit = EditText())
        (**edit).caretOn = 0;
    const int32_t moved = DragGrayRgn(global, startGlobal, &limit, &slop, noConstraint, TXScrollMgr);
    DisposeRgn(global);
    // The last bar has to be erased while dragWindow is still set, because InvertHiliteRect uses
    // it to set the colors.
    InvertHiliteRect(1);
    lastHiliteRect = Rect{0, 0, 0, 0};
    dragWindow = 0;
    if (moved != 0 && moved != kMovedOutside) {
        // The cast to 16 bits restores the sign: 0xFFEC0008 means 20 up and 8 to the right.
        const int16_t dv = int16_t(uint32_t(moved) >> 16);
        Point end{int16_t(startLocal.v + dv), startLocal.h};
        int16_t first = -1, last = -1;
        // The span runs from the upper to the lower of the two ends, whichever way the drag went,
        // and the added 1 keeps it from being empty.
        const LargeRectRec span{std::min(start->v, ToLarge(window, end).v), 0, std::max(start->v, ToLarge(window, end).v) + 1, 0};
        GetUpdateItems(gOut, &span, &first, &last);
        if (first >= 0)
            UpdateLUpdateRect(gOut, first, last, &LUpdateRect);
    }
    SetPort(saved);
    return moved;
}

// Finds the drop target for an outline position, with the level taken from h in whole indents and
// held to 0 through 127. It answers 0 when the point is on no item and not below the last visible
// one.
int16_t NearestItem(DocWindow, int32_t v, int32_t h, int16_t dv, int16_t, int16_t* index, int16_t* level)
{
    const int16_t count = OutlineItemCount(gOut);
    const int32_t right = OutlineGet<int32_t>(gOut, kOutlineRightAt);
    const int16_t last = LastVisible();
    *level = int16_t(std::clamp<int32_t>(h / kOutlineLevelIndent, 0, 127));
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        if (v < item->start || v >= item->start + item->height || h < 0 || h > right)
            continue;
        // The direction of the drag settles which neighbor is meant. Dragging down onto the upper
        // half of item 6 gives 5, and dragging up onto the lower half of item 3 gives 4; otherwise
        // the item itself is the target.
        const bool upper = v < item->start + item->height / 2;
        if (i != dragHead && upper && dv > 0)
            *index = std::max<int16_t>(int16_t(i - 1), 0);
        else if (i != dragHead && !upper && dv < 0)
            *index = std::min<int16_t>(int16_t(i + 1), last);
        else
            *index = i;
        return 1;
    }
    if (last >= 0 && v >= OutlineItemPtr(gOut, last)->start + OutlineItemPtr(gOut, last)->height) {
        *index = last;
        return 1;
    }
    return 0;
}

// Opens the page of a double-clicked item. The item must already be hilited, which the first click
// does through HiliteFamily, and must be a page item. A nonzero answer means the page is shown and
// no drag should follow.
int16_t FamilyDoubleClick(Handle outline, int16_t index, const ClickRec* click)
{
    OutlineItemRec* item = OutlineItemPtr(outline, index);
    if (!click || click->clickCount < 2 || !item || !(item->flags & kOutlineItemHilited) || !(item->flags & kOutlineItemPage))
        return 0;
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    // At most two tries: an item whose page cannot be shown loses its page id, and the second try
    // then makes a new page. Items are looked up by index again after each call that may change
    // the outline.
    for (int attempt = 0; attempt < 2 && notebook; ++attempt) {
        item = OutlineItemPtr(outline, index);
        if (item->pageId == 0) {
            DrawRec* page = MakeNewEmptyDrawingWindow(notebook, 0, kPageKindDrawing);
            if (!page)
                return 0;
            OutlineItemPtr(outline, index)->pageId = page->id;
        }
        if (DisplaySheet(window, OutlineItemPtr(outline, index)->pageId, -1))
            return 1;
        OutlineItemPtr(outline, index)->pageId = 0;   // the page cannot be shown: a new one once more
    }
    return 0;
}

// Handles a press on a symbol box: opens and hilites the item, then follows a drag and moves the
// family or changes its level. A plain click ends after the hilite with answer 0.
int16_t DragFamily(DocWindow window, int16_t index, int16_t v, int16_t h, ClickRec* click)
{
    if (!click || (click->modifiers & kShiftModifier) || !OutlineItemPtr(gOut, index))
        return 0;
    RgnHandle region = FamilyToRgn(window, gOut, index);
    if (Current() != index) {
        InvalItem(window, Current());
        DeSelectOutlineItem();
        SelectOutlineItem(gOut, index, 1);
        UnHiliteAllItems(window);
    }
    if (TXHandle edit = EditText())
        TXSetSelect(edit, 0, 0);
    if (FamilyDoubleClick(gOut, index, click)) {
        DisposeRgn(region);
        return 0;
    }
    HiliteFamily(window, index);
    dragHead = index;
    LargePointRec start = ToLarge(window, Point{v, h});
    const int32_t moved = DragTXRgn(window, region, &start);
    DisposeRgn(region);
    int16_t answer = 0;
    if (moved != 0 && moved != kMovedOutside) {
        const int16_t dv = int16_t(uint32_t(moved) >> 16), dh = int16_t(uint32_t(moved) & 0xFFFF);
        // The distance is in pixels and is converted to outline units before it is added to the
        // start, which is already in outline coordinates.
        const int32_t mv = start.v + QDtoLCS(window, dv), mh = start.h + QDtoLCS(window, dh);
        int16_t target = -1, level = 0;
        if (NearestItem(window, mv, mh, dv, dh, &target, &level)) {
            SetDirty(1);
            if (const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()))
                NewDirt(sheet->id, 0, 0);
            SetOutlinerDirty(1);
            // The typing run is closed and the outline saved before anything moves, so the drag
            // becomes an undo step separate from the typing.
            CommitUndo(window);
            SaveOutlineUndo(window, kOutlineUndoShift);
            const OutlineItemRec* item = OutlineItemPtr(gOut, index);
            // A family dropped on its own place with a new level only needs shifting: from level 1
            // to 3 the shift is 2, from 3 to 1 it is -2. Any other drop goes through MoveFamily.
            if (target != index || level == item->level)
                answer = MoveFamily(window, index, target, level);
            else
                answer = ShiftBranch(window, gOut, index, int16_t(level - item->level), 0);
            if ((GetCurrentKeyModifiers() & cmdKey) && (OutlineItemPtr(gOut, Current()) != nullptr) &&
                (OutlineItemPtr(gOut, Current())->flags & kOutlineItemBullet))
                HiliteFamily(window, Current());
            if (WStateHandle state = GetWindowState(window)) {
                Rect content = (**state).viewRect;
                content.left = 0;
                InvalWindowRect(window, &content);
            }
        }
    }
    // Cleared last, since NearestItem above still treats the dragged item differently from the
    // others.
    dragHead = -1;
    return answer;
}

int16_t TXWindowClass(int16_t message, DocWindow window, void* data)
{
    // A text sheet's own outline is not the current one: its view takes no outline input yet, and its
    // pending undo is undone, redone and committed as every document window's is.
    const SheetRec* sheet = CurrentSheet(GetNoteBookForQVWindow(window));
    if (!gOut || !sheet || sheet->extra != gOut) {
        if (message == kMsgUndo || message == kMsgCommit)
            return WindClass(message, window, data);
        if (message == kMsgClose)
            return DataWindClass(message, window, data);   // the document closes whatever view it shows
        return message == kMsgIn || message == kMsgOut ? 1 : 0;
    }
    switch (message) {
    case kMsgBeforeSave:
        SaveOutlineItem();   // the open item's typing goes into the document
        return 1;
    case kMsgClose:
        // The open item's text must be saved before DisposeOutlineEditText discards it, and the
        // key handler goes before the window's data is closed.
        SaveOutlineItem();
        RemoveOutlineKeyHandler(window);
        DisposeOutlineEditText(gOut);
        return DataWindClass(message, window, data);
    case kMsgIn:
        InstallOutlineKeyHandler(window);
        return 1;
    case kMsgOut:
        SaveOutlineItem();
        CommitUndo(window);
        RemoveOutlineKeyHandler(window);
        return 1;
    case kMsgContentClick: {
        auto* click = static_cast<ClickRec*>(data);
        if (!click || !gOut)
            return 0;
        const LargePointRec p = ToLarge(window, click->where);
        // Clicks are tried in order: symbol box, open text, other items. A symbol hit ends the
        // search even when DragFamily answers 0, so the same click does not also place a caret.
        const int16_t symbol = SymbolAt(p);
        if (symbol >= 0)
            return DragFamily(window, symbol, click->where.v, click->where.h, click);
        if (DoCurrentItemClick(window, click))
            return 1;
        return DoOtherItemClick(window, click);
    }
    case kMsgIdle:
        if (TXHandle edit = EditText()) {
            // TXIdle may draw in the text, so it needs the view's drawing setup around it just as
            // typing does.
            TXWSetupDrawing(window, 0);
            TXIdle(edit);
            CleanupDrawing();
        }
        return 1;
    case kMsgDrawContent:
        if (gOut) {
            TXWSetupDrawing(window, 0);
            DrawOutlineItems(window);
            CleanupDrawing();
        }
        return 1;
    default:
        return ScrollWindClass(message, window, data);
    }
}
