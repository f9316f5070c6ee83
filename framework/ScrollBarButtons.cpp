// ScrollBarButtons.cpp - the strip's templates, its working lists and their layout.
//
// Owns SBarButtons and NewButtons (made once, kept for the run), the button indexes and TitleBounds. The
// layout depends only on the port's bottom and right edges: the left part of the strip has fixed x
// positions and only the split button follows the right edge.
#include "framework/ScrollBarButtons.h"

#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/StripTitles.h"
#include "framework/WindowEvents.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Entry 0 of a list is no button: its flags field carries the cell width and its kind field the
// cell height, which WrapButtons reads back, and CountButtons later stores the number of buttons
// in its rect.right.
constexpr ButtonRec Header(uint8_t width, uint8_t height)
{
    return ButtonRec{0, width, height, 0, 0, {0, 0, 0, 0}, Handle()};
}
// The rectangle stays empty until a layout pass fills it. The status texts for the button are
// found at messageIndex + 1, and ClickARowOfButtons passes over entries whose messageIndex is not
// positive.
constexpr ButtonRec Button(int16_t id, uint8_t kind, int8_t messageIndex, uint8_t flags = 0)
{
    return ButtonRec{id, flags, kind, messageIndex, 0, {0, 0, 0, 0}, Handle()};
}
constexpr ButtonRec kEnd = {-1, 0, 0, 0, 0, {0, 0, 0, 0}, Handle()};

// Strip geometry, pixels.
constexpr int16_t kStripHeight = 16;           // from port bottom - 15 to port bottom + 1
constexpr int16_t kNewSheetRight = 30;
constexpr int16_t kArrowWidth = 19;
constexpr int16_t kTitleWidth = 149;
constexpr int16_t kViewWidth = 19;
constexpr int16_t kSplitFromRight = 34;         // the split button: r - 34 to r - 15, left of the
constexpr int16_t kScrollCorner = 15;           // vertical scroll bar's 15-pixel corner

// A working copy: the template's header, buttons and end marker in a zero-filled handle with room for 23
// further entries.
ButtonHandle CopyTemplate(const ButtonRec* def)
{
    ButtonRec header = def[0];
    int16_t count = 0;
    // Counts up to the first id that is not positive. The strip's template has 8 buttons, so its
    // copy gets 1 + 8 + 1 + 23 = 33 entries.
    while (count + 1 < kButtonTemplateEntries && def[count + 1].id > 0)
        count++;
    ButtonHandle list(NewHandleClear(Size((1 + count + 1 + 23) * sizeof(ButtonRec))));
    if (!list)
        return list;
    std::memcpy(static_cast<void*>(*list), &header, sizeof header);
    std::memcpy(static_cast<void*>(*list + 1), def + 1, size_t(count + 1) * sizeof(ButtonRec));
    // Stores the count in the copy's header; the loops over the list read it from there instead of
    // searching for the end marker again.
    CountButtons(*list);
    return list;
}

bool MakeLists()
{
    if (SBarButtons && NewButtons)
        return true;
    // Both lists are made or neither is kept: when one allocation fails the other is disposed of
    // and the globals stay null, so the next call starts afresh.
    ButtonHandle bar = CopyTemplate(SBarButtonDef), sheets = CopyTemplate(NewButtonDef);
    if (!bar || !sheets) {
        if (bar)
            DisposeHandle(bar);
        if (sheets)
            DisposeHandle(sheets);
        return false;
    }
    SBarButtons = bar;
    NewButtons = sheets;
    // The indexes are looked up by id once, while the slot still holds kNewDrawingButton.
    // PrepareNewSheetSlot later overwrites that entry with another sheet kind's button, so its id
    // may change but newPageButton keeps pointing at the slot.
    goDataButton = GetButtonNumber(SBarButtons, kDataViewButton);
    goSlidesButton = GetButtonNumber(SBarButtons, kPageViewButton);
    sorterButton = GetButtonNumber(SBarButtons, kSorterViewButton);
    ArrowDownButton = GetButtonNumber(SBarButtons, kNextSheetButton);
    ArrowUpButton = GetButtonNumber(SBarButtons, kPreviousSheetButton);
    splitButton = GetButtonNumber(SBarButtons, kSplitButton);
    pagePopupButton = GetButtonNumber(SBarButtons, kTitleButton);
    newPageButton = GetButtonNumber(SBarButtons, kNewDrawingButton);
    return true;
}

void Place(ButtonRec& button, int16_t top, int16_t left, int16_t right)
{
    button.rect = Rect{top, left, int16_t(top + kStripHeight), right};
}

}   // namespace

// The order is fixed by ReturnSheetButtonID, whose answers 0 to 4 plus 1 are the indexes here: a
// text sheet answers 2 and uses entry 3. Reordering these lines means changing that switch too.
const ButtonRec NewButtonDef[kButtonTemplateEntries] = {
    Header(30, 16),
    Button(kNewDrawingButton, kButtonPush, 41),
    Button(kNewDataButton, kButtonPush, 42),
    Button(kNewTextButton, kButtonPush, 43),
    Button(kNewLayoutButton, kButtonPush, 44),
    Button(kNewBackgroundButton, kButtonPush, 56),
    kEnd,
};

// The first four entries must stay the three view buttons and the next-sheet arrow, since
// kViewEntries bounds the loops that look for the lit view. The other entries are reached through
// their looked-up indexes, or by id during layout.
const ButtonRec SBarButtonDef[kButtonTemplateEntries] = {
    Header(19, 16),
    Button(kDataViewButton, kButtonToggle, 45),
    Button(kPageViewButton, kButtonToggle, 46),
    Button(kSorterViewButton, kButtonToggle, 48),
    Button(kNextSheetButton, kButtonPush, 49),
    Button(kPreviousSheetButton, kButtonPush, 50),
    Button(kSplitButton, kButtonPush, 51),
    Button(kTitleButton, kButtonPopup, 55, kButtonTitle),
    Button(kNewDrawingButton, kButtonPush, 57),
    kEnd,
};

ButtonHandle SBarButtons;
ButtonHandle NewButtons;
// These are indexes into SBarButtons, not ids. They hold -1 until MakeLists has run, and Entry
// turns that into a null pointer.
int16_t goDataButton = -1, goSlidesButton = -1, sorterButton = -1, ArrowDownButton = -1, ArrowUpButton = -1,
        splitButton = -1, pagePopupButton = -1, newPageButton = -1;
Rect TitleBounds = {0, 0, 0, 0};

// Buttons start at index 1, and the result is also stored in the header's rect.right. After
// entries are added or removed this has to run again, or the loops use the old count.
int16_t CountButtons(ButtonRec* list)
{
    if (!list)
        return 0;
    int16_t count = 0;
    while (list[count + 1].id > 0)
        count++;
    list[0].rect.right = count;
    return count;
}

// Searches only as far as the count stored by CountButtons and returns the first match; -1 means
// no list or no such id, never the header's index 0.
int16_t GetButtonNumber(ButtonHandle list, int16_t id)
{
    if (!list)
        return -1;
    const int16_t count = (*list)[0].rect.right;
    for (int16_t i = 1; i <= count; i++)
        if ((*list)[i].id == id)
            return i;
    return -1;
}

// The control is searched for in the window of the current port, so callers set the port to the
// right window first. The answer is 0 when the button has no control there yet.
ControlRef FindAButton(const ButtonRec* button)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    const WindowRef window = port ? GetWindowFromPort(port) : 0;
    ControlRef control = 0;
    if (!button || !window)
        return 0;
    const ControlID id = {kStripControlSignature, button->id};
    return GetControlByID(window, &id, &control) == noErr ? control : 0;
}

void MoveAButton(const ButtonRec* button)
{
    const ControlRef control = FindAButton(button);
    if (!control)
        return;
    Rect now{};
    GetControlBounds(control, &now);
    // A control that is already in place is left alone, so repeated layouts do not disturb it.
    if (!EqualRect(&now, &button->rect))
        SetControlBounds(control, &button->rect);
}

// Lays out both lists and then moves the strip's existing controls to match. It does so only for
// the current document window, because the lists and TitleBounds are shared by all windows; 0
// means nothing was laid out.
int16_t SetScrollBarButtons(DocWindow window)
{
    if (!MakeLists())
        return 0;
    if (!window || window != GetCurrentDocumentWindow())
        return 0;
    Rect port{};
    GetWindowPortBounds(window, &port);
    // With a port 600 wide and 400 high, top is 385 and the buttons reach down to 401; the split
    // button then runs from 566 to 585.
    const int16_t top = int16_t(port.bottom - (kStripHeight - 1)), right = port.right;

    ButtonRec* sheets = *NewButtons;
    // All the new-sheet buttons get the same rectangle, since just the one that fits the front
    // sheet is shown at a time.
    for (int16_t i = 1; i <= sheets[0].rect.right; i++)
        Place(sheets[i], top, 0, kNewSheetRight);
    ButtonRec* bar = *SBarButtons;
    const int16_t count = bar[0].rect.right;
    // The x positions build on each other: arrows from 30, title from 68, views from 217 to 274.
    // The returned width is one more than that last edge.
    constexpr int16_t kArrowsLeft = kNewSheetRight, kTitleLeft = kArrowsLeft + 2 * kArrowWidth,
                      kViewsLeft = kTitleLeft + kTitleWidth;
    for (int16_t i = 1; i <= count; i++) {
        ButtonRec& b = bar[i];
        switch (b.id) {
        case kPreviousSheetButton: Place(b, top, kArrowsLeft, kArrowsLeft + kArrowWidth); break;
        case kNextSheetButton: Place(b, top, kArrowsLeft + kArrowWidth, kTitleLeft); break;
        case kTitleButton:
            Place(b, top, kTitleLeft, kViewsLeft);
            // Kept apart from the list because the title button is also built as a temporary
            // record, in GetTitleButton and DrawScrollBarButtons.
            TitleBounds = b.rect;
            break;
        case kDataViewButton: Place(b, top, kViewsLeft, kViewsLeft + kViewWidth); break;
        case kPageViewButton: Place(b, top, kViewsLeft + kViewWidth, kViewsLeft + 2 * kViewWidth); break;
        case kSorterViewButton: Place(b, top, kViewsLeft + 2 * kViewWidth, kViewsLeft + 3 * kViewWidth); break;
        case kSplitButton: Place(b, top, int16_t(right - kSplitFromRight), int16_t(right - kScrollCorner)); break;
        default:
            if (i == newPageButton)   // the new-sheet slot, whichever new-sheet button it holds now
                Place(b, top, 0, kNewSheetRight);
            break;
        }
    }
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // MoveAButton finds controls through the current port, so without this switch it would search
    // whichever window was being drawn in before.
    SetPortWindowPort(window);
    for (int16_t i = 1; i <= count; i++) {
        const ButtonRec button = (*SBarButtons)[i];   // by value: moving a control may move the list
        MoveAButton(&button);
    }
    SetPort(saved);
    return kViewsLeft + 3 * kViewWidth + 1;   // 275
}

namespace {

constexpr int16_t kZoomArrowsUp = 0x2C00;     // the pair of zoom arrows shares one little-arrows control
constexpr int16_t kZoomArrowsDown = 0x2C01;   // whose id is kZoomArrowsUp
constexpr int16_t kStatusWhat = 6070;         // what a button does
constexpr int16_t kStatusWhyNot = 6080;       // why it is disabled
constexpr int16_t kSheetTexts = 1299;
constexpr int16_t kSorterTitle = 27, kOutlinerTitle = 26;
constexpr int16_t kViewEntries = 4;           // the three view buttons and the next-sheet arrow
constexpr int16_t kTitleLength = 255;
constexpr ControlPartCode kUpButtonPart = 20, kDownButtonPart = 21;

// No window at all counts as a data window, so messages still have a class to go to; a window
// without state gives a null procedure.
ProcPtr ClassOf(DocWindow window)
{
    if (!window)
        return ProcedureID(DataWindClass);
    WStateHandle state = GetWindowState(window);
    return state ? (**state).classProc : ProcPtr();
}

bool IsClass(DocWindow window, int16_t (*cls)(int16_t, DocWindow, void*))
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == ProcedureID(cls);
}

// The rectangle of a button's control: the zoom arrows' one control covers both halves.
Rect ControlRect(const ButtonRec& button)
{
    // If the upper half spans 100 to 108 and the lower 108 to 116, the first is extended down and
    // the second up, and both give 100 to 116.
    Rect r = button.rect;
    const int16_t height = int16_t(r.bottom - r.top);
    if (button.id == kZoomArrowsUp)
        r.bottom = int16_t(r.bottom + height);
    else if (button.id == kZoomArrowsDown)
        r.top = int16_t(r.top - height);
    return r;
}

int16_t ControlIdOf(const ButtonRec& button) { return button.id == kZoomArrowsDown ? kZoomArrowsUp : button.id; }

void SmallSystemFont(ControlRef control)
{
    ControlFontStyleRec style{};
    style.flags = kControlUseFontMask;
    style.font = kControlFontSmallSystemFont;
    SetControlFontStyle(control, &style);
}

// Makes the control in the current port's window and shows it. Titled buttons get text, the others
// the icon suite whose resource id equals the button's id.
ControlRef CreateAButton(const ButtonRec& button)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    const WindowRef window = port ? GetWindowFromPort(port) : 0;
    if (!window)
        return 0;
    const Rect bounds = ControlRect(button);
    ControlRef control = 0;
    if (button.id == kZoomArrowsUp || button.id == kZoomArrowsDown) {
        if (CreateLittleArrowsControl(window, &bounds, 0, -255, 255, 1, &control) != noErr)
            return 0;
    } else {
        ControlButtonContentInfo content{};
        CFStringRef title = nullptr;
        if (button.title) {
            content.contentType = kControlContentTextOnly;
            title = CreateFittedTitle(button);
        } else {
            content.contentType = kControlContentIconSuiteRes;
            content.resID = button.id;
        }
        const OSStatus err = CreateBevelButtonControl(window, &bounds, title, 0 /* small bevel */,
                                                      kControlBehaviorPushbutton, &content, 0, 0, 0, &control);
        // The title reference is released on both outcomes, before the error test, so a failed
        // creation does not leak it.
        if (title)
            CFRelease(title);
        if (err != noErr)
            return 0;
        SmallSystemFont(control);
    }
    // FindAButton recognizes the control by this signature and id. Without them each later draw
    // would fail to find it and create another on top.
    const ControlID id = {kStripControlSignature, ControlIdOf(button)};
    SetControlID(control, &id);
    ShowControl(control);
    return control;
}

// The lookup runs on a copy with the mapped id, so the lower zoom arrow finds the shared control
// while the caller's record keeps its own id.
ControlRef FindControlOf(const ButtonRec& button)
{
    ButtonRec probe = button;
    probe.id = ControlIdOf(button);
    return FindAButton(&probe);
}

// A new handle holding text as a length-prefixed string.
Handle TitleHandle(const unsigned char* text)
{
    Handle h = NewHandle(Size(text[0] + 1));
    if (h)
        std::memcpy(*h, text, size_t(text[0]) + 1);
    return h;
}

void StatusString(int16_t list, int16_t index)
{
    Str255 text{};
    QVGetIndString(text, list, index);
    DrawMessageText(text, nullptr, 0);
}

void ClearStatus()
{
    const unsigned char empty[1] = {0};
    DrawMessageText(empty, nullptr, 0);
}

// After a strip click the drawing window's selection information is shown again in the status box.
void RefreshSelectionInfo()
{
    const DocWindow current = GetCurrentDocumentWindow();
    if (IsClass(current, DrawWindClass))
        GetSelectedInfo(current);
}

// Index 0 (the header) and -1 (not found) give null, but nothing checks the upper end. The pointer
// leads into a movable block, so it holds only until memory moves, unless the list is locked.
ButtonRec* Entry(int16_t index) { return SBarButtons && index > 0 ? &(*SBarButtons)[index] : nullptr; }

// The last lit entry among all of SBarButtons, or 0.
int16_t LastLit()
{
    int16_t lit = 0;
    for (int16_t i = 1; i <= (*SBarButtons)[0].rect.right; i++)
        if ((*SBarButtons)[i].flags & kButtonLit)
            lit = i;
    return lit;
}

// Looks at the view entries alone, so a lit title or split button does not count as the current
// view.
int16_t FirstLitView()
{
    for (int16_t i = 1; i <= std::min<int16_t>(kViewEntries, (*SBarButtons)[0].rect.right); i++)
        if ((*SBarButtons)[i].flags & kButtonLit)
            return i;
    return 0;
}

void DrawEntry(int16_t index)
{
    if (ButtonRec* b = Entry(index)) {
        // Drawn from a copy because DrawAButton may create or change a control, which can move the
        // list's block in memory.
        const ButtonRec copy = *b;
        DrawAButton(&copy);
    }
}

// The new-sheet button of the front sheet copied into the strip's slot and shown, the other new-sheet
// buttons hidden; the split button shown with it. Without one all five and the split button are hidden.
void PrepareNewSheetSlot(DocWindow window)
{
    // front counts from 0 and the list from 1. For a drawing, front is 0, entry 1 stays and 2 to 5
    // are hidden; with -1 no index matches and all five are hidden.
    const int16_t front = ReturnSheetButtonID(window);
    ButtonRec* sheets = *NewButtons;
    for (int16_t i = 1; i <= sheets[0].rect.right; i++)
        if (i != front + 1)
            HideAButton(&sheets[i]);
    ButtonRec* split = Entry(splitButton);
    if (front < 0) {
        if (split)
            HideAButton(split);
        return;
    }
    if (ButtonRec* slot = Entry(newPageButton)) {
        // The copy brings the sheet button's id and messageIndex into the slot, so that a click
        // there is checked and carried out as that kind of new sheet. The slot's own rectangle is
        // put back afterwards.
        const Rect place = slot->rect;
        *slot = sheets[front + 1];
        slot->rect = place;
        ShowAButton(slot);
    }
    if (split)
        ShowAButton(split);
}

}   // namespace

// Acts only on a control that already exists; a button that was never drawn stays without one
// until DrawAButton makes it.
void ShowAButton(const ButtonRec* button)
{
    if (ControlRef control = button ? FindControlOf(*button) : 0)
        ShowControl(control);
}

void HideAButton(const ButtonRec* button)
{
    if (ControlRef control = button ? FindControlOf(*button) : 0)
        HideControl(control);
}

// Moves first, so the control does not appear for a moment at its old position.
void ShowAndMoveAButton(const ButtonRec* button)
{
    MoveAButton(button);
    ShowAButton(button);
}

void HideAndMoveAButton(const ButtonRec* button)
{
    MoveAButton(button);
    HideAButton(button);
}

// Brings the control into line with the record: it is created if missing, then bounds, title and
// lit state are updated and it is drawn if visible. The record is the source, so callers change
// flags or rect first and then call this.
void DrawAButton(const ButtonRec* button)
{
    if (!button)
        return;
    ControlRef control = FindControlOf(*button);
    if (!control && !(control = CreateAButton(*button)))
        return;
    const Rect bounds = ControlRect(*button);
    Rect now{};
    GetControlBounds(control, &now);
    if (!EqualRect(&now, &bounds))
        SetControlBounds(control, &bounds);
    if (button->title) {
        if (CFStringRef title = CreateFittedTitle(*button)) {
            CFStringRef current = nullptr;
            CopyControlTitleAsCFString(control, &current);
            // The title is set only when its text differs, which spares the control an update on
            // each redraw. The comparison uses the fitted title, so a changed width can also lead
            // to a new text.
            if (!current || CFStringCompare(current, title, 0) != kCFCompareEqualTo) {
                SmallSystemFont(control);
                SetControlTitleWithCFString(control, title);
            }
            if (current)
                CFRelease(current);
            CFRelease(title);
        }
    }
    const bool lit = button->flags & kButtonLit;
    // The two arrows share one control, so a value of 1 could not tell which half is pressed; the
    // half's part code is highlighted instead, and 0 clears it.
    if (button->id == kZoomArrowsUp || button->id == kZoomArrowsDown) {
        if (IsControlVisible(control)) {
            HiliteControl(control, lit ? (button->id == kZoomArrowsUp ? kUpButtonPart : kDownButtonPart) : 0);
            Draw1Control(control);
        }
        return;
    }
    // The value is set even while the control is hidden, so that it has the right state when it is
    // shown again.
    SetControl32BitValue(control, lit ? 1 : 0);
    if (IsControlVisible(control))
        Draw1Control(control);
}

// Answers a position from 0 to 4 in the new-sheet list, not a button id. Sorter, outliner and any
// other kind give -1, meaning the slot stays empty.
int16_t ReturnSheetButtonID(DocWindow window)
{
    SheetRef front{};
    GetFrontSheet(window, &front);
    switch (front.kind) {
    case kSheetDrawing: return 0;
    case kSheetData: return 1;
    case kSheetText: return 2;
    case kSheetTemplate: return 3;
    case kSheetBackground: return 4;
    default: return -1;
    }
}

// Writes a length byte and at most maximum characters, so out needs maximum + 1 bytes. Drawings
// take the name from their own record, data and text sheets from the current sheet, sorter and
// outliner from a string list.
void GetTitleText(unsigned char* out, int16_t maximum)
{
    if (!out)
        return;
    out[0] = 0;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{};
    GetFrontSheet(window, &front);
    Str255 text{};
    switch (front.kind) {
    case kSheetDrawing:
    case kSheetBackground:
    case kSheetTemplate: {
        DrawRec* record = nullptr;
        // The stored length byte is limited to the field's size, so a damaged length cannot make
        // the copy read past the name.
        if (IDtoPDrawHandle(notebook, front.id, &record) && record)
            std::memcpy(text, record->name, std::min<size_t>(record->name[0], sizeof record->name - 1) + 1);
        break;
    }
    case kSheetData:
    case kSheetText:
        if (const SheetRec* sheet = CurrentSheet(notebook))
            std::memcpy(text, sheet->name, std::min<size_t>(sheet->name[0], sizeof sheet->name - 1) + 1);
        break;
    case kSheetSorter: QVGetIndString(text, kSheetTexts, kSorterTitle); break;
    case kSheetOutliner: QVGetIndString(text, kSheetTexts, kOutlinerTitle); break;
    default: break;
    }
    // A 40-character name with a maximum of 32 is cut to its first 32 characters; a negative
    // maximum counts as 0 and gives an empty title.
    const int16_t length = std::clamp<int16_t>(int16_t(text[0]), 0, std::max<int16_t>(maximum, 0));
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text + 1, size_t(length));
}

// Fills the caller's record and, if a handle is passed, puts up to 32 characters of title into it.
// The caller keeps ownership of the handle; when it cannot be resized the record is still filled
// and the old contents remain.
void GetTitleButton(ButtonRec* button, Handle title)
{
    if (!button)
        return;
    *button = ButtonRec{kTitleButton, kButtonTitle, kButtonPopup, 55, 0, TitleBounds, title};
    if (title) {
        Str255 text{};
        GetTitleText(text, 32);
        SetHandleSize(title, Size(text[0] + 1));
        if (MemError() == noErr)
            std::memcpy(*title, text, size_t(text[0]) + 1);
    }
}

void DrawScrollBarButtons(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !SBarButtons || !NewButtons)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    const bool splitRoom = (**state).flags & kWindowShortHScroll;
    for (int16_t i = 1; i <= (*SBarButtons)[0].rect.right; i++) {
        // The new-sheet slot and the title are drawn separately below, since they depend on the
        // front sheet. The split button is left out unless the window's scroll bar is short enough
        // to leave room for it.
        if (i == newPageButton || i == pagePopupButton || (i == splitButton && !splitRoom))
            continue;
        DrawEntry(i);
    }
    ClipRect(&wideOpen);
    const int16_t front = ReturnSheetButtonID(window);
    ButtonRec* sheets = *NewButtons;
    if (front < 0) {
        if (sheets[0].rect.right > 0) {
            // Any entry's rectangle would do, as all share the slot. The erase starts one pixel
            // lower and so spares the top row of the strip.
            Rect area = sheets[1].rect;
            area.top = int16_t(area.top + 1);
            EraseRect(&area);
        }
    } else {
        for (int16_t i = 1; i <= sheets[0].rect.right; i++) {
            // Read again through the handle and copied on each turn, because showing or drawing a
            // control may have moved the list.
            const ButtonRec copy = (*NewButtons)[i];
            if (i == front + 1) {
                ShowAButton(&copy);
                DrawAButton(&copy);
            } else {
                HideAButton(&copy);
            }
        }
    }
    Str255 text{};
    GetTitleText(text, kTitleLength);
    // The text lives in a temporary handle just for this draw: DrawAButton turns it into the
    // control's own title, so it can be disposed of at once.
    if (Handle title = TitleHandle(text)) {
        const ButtonRec titleButton{kTitleButton, kButtonTitle, kButtonPopup, 55, 0, TitleBounds, title};
        DrawAButton(&titleButton);
        DisposeHandle(title);
    }
    ClipRect(&wideOpen);
    SetPort(saved);
}

// Returns 1 when the click was used up, even on a disabled button, and 0 when it missed. *pressed
// tells whether the mouse was released inside; the disabled path leaves it untouched, so callers
// set it beforehand.
int16_t ClickAButton(DocWindow window, ButtonRec* button, Point where, int16_t* pressed)
{
    const ProcPtr cls = ClassOf(window);
    const ControlRef control = button ? FindControlOf(*button) : 0;
    if (!button || !PtInRect(where, &button->rect) || (control && !IsControlVisible(control))) {
        if (pressed)
            *pressed = 0;
        return 0;
    }
    const int16_t message = button->messageIndex;
    // The window's class decides whether the button is available. If not, the reason is shown for
    // as long as the mouse is held inside; messageIndex 45 takes string 46 of the list.
    if (!QVSendMessage(cls, kMsgCheckButton, window, button)) {
        SysBeep(1);
        StatusString(kStatusWhyNot, int16_t(message + 1));
        Point at = where;
        while (StillDown() && PtInRect(at, &button->rect))
            GetMouse(&at);
        ClearStatus();
        RefreshSelectionInfo();
        return 1;
    }
    StatusString(kStatusWhat, int16_t(message + 1));
    GrafPtr port = nullptr;
    GetPort(&port);
    // Rectangle and kind are taken now because the action message may change or replace the
    // record, while tracking and the final redraw need the values of the button that was pressed.
    const Rect rect = button->rect;
    const uint8_t kind = button->kind;
    bool in = false;
    // The press itself enters the button; then the mouse is followed until it is released or leaves.
    Point at = where;
    // The first pass uses the click point without asking StillDown, so a very short click whose
    // release has already happened still counts.
    for (bool first = true; first || StillDown(); first = false) {
        if (!first)
            GetMouse(&at);
        const bool inside = PtInRect(at, &rect);
        if (inside && !in) {
            in = true;
            button->flags |= kButtonLit;
            DrawAButton(button);
            // A popup acts on the press, not the release, and its handler may switch ports; the
            // port is set back before tracking goes on.
            if (kind == kButtonPopup) {
                QVSendMessage(cls, kMsgDoButton, window, button);
                SetPort(port);
            }
        } else if (!inside && in) {
            in = false;
            button->flags &= uint8_t(~kButtonLit);
            DrawAButton(button);
            // Leaving the button cancels the click. Coming back in is handled by
            // ClickARowOfButtons, which starts a new call for the button under the mouse.
            break;
        }
    }
    if (in) {
        // Push and popup buttons go dark on release, but a toggle stays lit to show the view it
        // chose.
        if (kind != kButtonToggle)
            button->flags &= uint8_t(~kButtonLit);
        DrawAButton(button);
        // The light is settled and drawn before the action runs. Popups are left out here because
        // theirs already ran on the press.
        if (kind == kButtonPush || kind == kButtonToggle)
            QVSendMessage(cls, kMsgDoButton, window, button);
    }
    // The action may have closed the window, so its port is made current again only if the window
    // still exists.
    if (IsValidWindowRef(GetWindowFromPort(port)))
        SetPort(port);
    DrawAButton(button);
    if (WindowRef w = GetWindowFromPort(port); w && IsValidWindowRef(w))
        InvalWindowRect(w, &rect);
    ClearStatus();
    RefreshSelectionInfo();
    if (pressed)
        *pressed = in ? 1 : 0;
    return 1;
}

// Lets the mouse slide along a row: each button left is cancelled and the next one entered is
// tracked in turn. ClickAButton holds a pointer into the list while messages run, so the caller
// should have the list locked.
int16_t ClickARowOfButtons(DocWindow window, ButtonHandle list, int16_t extra, Point where, int16_t* pressed)
{
    if (!list)
        return 0;
    // extra adds entries that lie behind the stored count, which CountButtons did not include.
    const int16_t count = int16_t((*list)[0].rect.right + extra);
    auto over = [&](Point at) {
        for (int16_t i = 1; i <= count; i++)
            if (PtInRect(at, &(*list)[i].rect))
                return true;
        return false;
    };
    // Only the press has to fall on a button; after that, crossing a gap between buttons does not
    // end the tracking.
    if (!over(where))
        return 0;
    int16_t result = 0;
    Point at = where;
    for (bool first = true; first || StillDown(); first = false) {
        if (!first)
            GetMouse(&at);
        for (int16_t i = 1; i <= count; i++) {
            ButtonRec* b = &(*list)[i];
            if (b->messageIndex > 0 && PtInRect(at, &b->rect))
                result = ClickAButton(window, b, at, pressed);
        }
    }
    return result;
}

int16_t ClickScrollBarButtons(DocWindow window, Point where)
{
    if (!SBarButtons || !NewButtons || !GetWindowState(window))
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    // Entry pointers are kept while drawing and message handlers run, and those may move memory;
    // the lock keeps the pointers good until the unlock at the end.
    HLock(SBarButtons);
    // Done before the hit test, so that a click in the slot acts on the front sheet's kind rather
    // than on what the slot held last.
    PrepareNewSheetSlot(window);

    Str255 text{};
    GetTitleText(text, kTitleLength);
    Handle title = TitleHandle(text);
    if (ButtonRec* t = Entry(pagePopupButton)) {
        t->rect = TitleBounds;
        t->title = title;
        DrawEntry(pagePopupButton);
    }

    const int16_t count = (*SBarButtons)[0].rect.right;
    int16_t hit = 0;
    for (int16_t i = 1; i <= count; i++)
        if (PtInRect(where, &(*SBarButtons)[i].rect))
            hit = i;
    const int16_t lit = LastLit();
    // The current view goes dark before another of the first four entries is tracked, so two views
    // are not lit together.
    if (hit >= 1 && hit <= kViewEntries && lit && lit != hit) {
        (*SBarButtons)[lit].flags &= uint8_t(~kButtonLit);
        DrawEntry(lit);
    }
    int16_t pressed = 0;
    const int16_t result = hit ? ClickARowOfButtons(window, SBarButtons, 0, where, &pressed) : 0;
    // Relights the old view if none ended up lit. With view 2 lit and the next-sheet arrow (4)
    // clicked, 2 goes dark, the arrow goes dark on release, and 2 is lit again; a toggle that went
    // through stays lit and prevents this.
    if (!FirstLitView() && lit && Entry(lit)) {
        (*SBarButtons)[lit].flags |= kButtonLit;
        DrawEntry(lit);
    }

    // The entry only borrowed the title handle; it is cleared before the handle is disposed of, or
    // the list would keep a dangling reference.
    if (ButtonRec* t = Entry(pagePopupButton))
        t->title = Handle();
    if (title)
        DisposeHandle(title);
    // The click may have closed the window; otherwise the slot is refreshed, since the click may
    // also have brought another kind of sheet to the front.
    if (IsValidWindowRef(window)) {
        SetPortWindowPort(window);
        PrepareNewSheetSlot(window);
    }
    HUnlock(SBarButtons);
    ClipRect(&wideOpen);
    SetPort(saved);
    return result;
}

// Sets the flags only and draws nothing, so the change shows at the next strip draw. Outliner,
// sorter and slide windows share the sorter button; any other class leaves all views dark.
void SetScrollButton(DocWindow window)
{
    if (!SBarButtons)
        return;
    for (int16_t i = 1; i <= std::min<int16_t>(kViewEntries, (*SBarButtons)[0].rect.right); i++)
        (*SBarButtons)[i].flags &= uint8_t(~kButtonLit);
    int16_t lit = -1;
    if (IsClass(window, DataWindClass))
        lit = goDataButton;
    else if (IsClass(window, DrawWindClass))
        lit = goSlidesButton;
    else if (IsClass(window, OutlinerClass) || IsClass(window, SorterClass) || IsClass(window, SlideClass))
        lit = sorterButton;
    if (ButtonRec* b = Entry(lit))
        b->flags |= kButtonLit;
}

// Turns off the first lit view and redraws it at once; 1 means one was lit. Without a window the
// current port is used as it is.
int16_t ClearScrollBarButtons(DocWindow window)
{
    if (!SBarButtons)
        return 0;
    const int16_t lit = FirstLitView();
    if (!lit)
        return 0;
    (*SBarButtons)[lit].flags &= uint8_t(~kButtonLit);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (window)
        SetPortWindowPort(window);
    DrawEntry(lit);
    SetPort(saved);
    return 1;
}

void ResetPageScrollButton(DocWindow window)
{
    if (!SBarButtons || goSlidesButton < 0)
        return;
    const int16_t lit = FirstLitView();
    // Nothing is redrawn when the page view is already lit; otherwise the old light goes out
    // before the new one comes on.
    if (lit == goSlidesButton)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (window)
        SetPortWindowPort(window);
    if (lit) {
        (*SBarButtons)[lit].flags &= uint8_t(~kButtonLit);
        DrawEntry(lit);
    }
    (*SBarButtons)[goSlidesButton].flags |= kButtonLit;
    DrawEntry(goSlidesButton);
    SetPort(saved);
}

// Places the buttons row by row from (4, 2), relative to the area's corner rather than to rect's
// own position, and then sets rect's bottom to fit. It recounts the list first, so added entries
// are included.
void WrapButtons(ButtonRec* list, Rect* rect)
{
    if (!list || !rect)
        return;
    const int16_t count = CountButtons(list);
    const int16_t width = list[0].flags, height = list[0].kind;
    const int16_t across = int16_t(rect->right - rect->left);
    const bool narrow = across < 2 * width;
    int16_t h = 4, v = 2, bottom = 0;
    for (int16_t i = 1; i <= count; i++) {
        ButtonRec& b = list[i];
        // With width 30 and 100 pixels across, buttons start at 4, 33 and 62; the next would reach
        // 121, so it goes to 4 in a row 24 lower. The test h > 4 keeps at least one button in a
        // row that is too narrow.
        if (h + width > across && h > 4) {
            h = 4;
            v = int16_t(v + 24);
        }
        b.rect = Rect{v, h, int16_t(v + height), int16_t(h + width)};
        bottom = b.rect.bottom;
        // Neighbours overlap by one pixel, so their borders fall on the same column.
        h = int16_t(h + width - 1);
        if (b.flags & kButtonWrapGap) {
            h = int16_t(h + 8);
            // In an area under two buttons wide a gap becomes a new row instead: for width 30, v
            // grows by 15 + 22 = 37.
            if (narrow) {
                h = 4;
                v = int16_t(v + width / 2 + 22);
            }
        }
    }
    rect->bottom = int16_t(rect->top + bottom + 2);
}

int16_t RealCloseTo(int32_t a, int32_t b, int32_t points)
{
    // One point is 256 units, so 16 points allow a difference of up to 4095 and 4096 is too far.
    // The 64-bit arithmetic keeps the subtraction from overflowing for values of opposite sign.
    return std::llabs(int64_t(a) - b) < int64_t(points) * 256 ? 1 : 0;
}

void AdjustForNewPageSize(DrawRec* record, LargePointRec oldPage, LargePointRec oldDoc)
{
    if (!record)
        return;
    ElementTableHandle table{record->elements};
    WStateHandle state{record->windowState};
    if (!IsElementTable(table) || !IsWindowState(record->windowState))
        return;
    // The new size is read from the window state, so the caller must have stored it there already
    // and pass the old sizes separately, as UpdatePageSizes does.
    const LargePointRec newDoc{(**state).docHeight, (**state).docWidth};
    std::vector<int16_t> order;
    // The order is collected completely before anything moves, so shifting an element cannot
    // disturb the walk; if the walk fails, no element is changed.
    if (ForEachLinked(table, [&](int16_t i) { order.push_back(i); }) != noErr)
        return;
    const LargeRectRec from{0, 0, oldDoc.v, oldDoc.h}, to{0, 0, newDoc.v, newDoc.h};
    const bool background = record->flags & kDrawRecBackground;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ElementRec* e = ElementAt(table, *it);
        const LargeRectRec b = e->bounds;
        // On a background, a rectangle that covered the old page is taken as the page fill and
        // stretched over the whole new document; shifting its centre would leave it at its old
        // size.
        if (background && e->type == kDrawingTypeRect && RealCloseTo(b.top, 0, 16) && RealCloseTo(b.left, 0, 16) &&
            RealCloseTo(b.bottom, oldPage.v, 16) && RealCloseTo(b.right, oldPage.h, 16)) {
            e->bounds = LargeRectRec{0, 0, newDoc.v, newDoc.h};
            e->defRect = e->bounds;
            continue;
        }
        // Elements keep their size and only their centre is scaled. If the document grows from
        // 1000 to 2000 units in width, a centre at 200 maps to 400 and the element moves 200 to
        // the right.
        LargePointRec centre{(b.top + b.bottom) / 2, (b.left + b.right) / 2};
        const LargePointRec was = centre;
        MapLPoint(&centre, &from, &to);
        ShiftObject(record->window, table, *it, centre.h - was.h, centre.v - was.v);
    }
}

void UpdatePageSizes()
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    const DocWindow window = GetCurrentDocumentWindow();
    if (!nb || !window)
        return;
    const int32_t pageHeight = nb->pageSetup.pageHeight, pageWidth = nb->pageSetup.pageWidth;
    SheetRef remembered{};
    GetFrontSheet(window, &remembered);
    // The header and its count are fetched again on each pass, because showing a drawing may
    // change the notebook's memory.
    for (int16_t i = 0; NotebookHeader(notebook) && i < NotebookHeader(notebook)->drawingCount; i++) {
        DrawRec* record = NotebookDrawingAt(notebook, i);
        if (!record)
            continue;
        const int16_t id = record->id;
        // Each drawing is brought to the front in turn because the sizes live in its window state,
        // which it may not have until it has been shown.
        SetFrontSheet(window, notebook, SheetRef{id, DrawRecKind(record->flags)});
        record = NotebookDrawingAt(notebook, i);   // showing it may have given it its window state
        if (!record || !IsWindowState(record->windowState))
            continue;
        WStateHandle state{record->windowState};
        WStateRec& s = **state;
        // The old sizes have to be saved before the next lines overwrite them;
        // AdjustForNewPageSize needs them as its starting scale.
        const LargePointRec oldPage{s.pageHeight, s.pageWidth}, oldDoc{s.docHeight, s.docWidth};
        s.pageHeight = pageHeight;
        s.pageWidth = pageWidth;
        // A document 3 pages down becomes 3 times the new page height; a page count of 0 or less
        // counts as one page, so the document does not shrink to nothing.
        s.docHeight = pageHeight * std::max<int16_t>(s.pagesDown, 1);
        s.docWidth = pageWidth * std::max<int16_t>(s.pagesAcross, 1);
        if (record->flags != 0) {
            // A copy is passed because shifting elements may move the record's memory; the element
            // changes still last, as they go through the table handle that the copy shares.
            DrawRec copy = *record;
            AdjustForNewPageSize(&copy, oldPage, oldDoc);
        }
        // Controls and structure are refreshed only when this state is the one the window shows
        // now.
        if (GetWindowState(window) == state) {
            QVSendMessage((**state).classProc, kMsgInvalidateControls, window, nullptr);
            QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
            Rect port{};
            GetWindowPortBounds(window, &port);
            const Rect area{0, 0, port.bottom, port.right};
            InvalWindowRect(window, &area);
        }
    }
    // Puts back the sheet that was in front before the loop showed one drawing after another.
    SetFrontSheet(window, notebook, remembered);
    if (TheTemplateFloater) {
        QVSendMessage(ClassOf(TheTemplateFloater), kMsgSetup, TheTemplateFloater, nullptr);
        int16_t one = 1;
        QVSendMessage(ClassOf(TheTemplateFloater), kMsgInvalidateWindow, TheTemplateFloater, &one);
    }
    SetDirty(1);
}
