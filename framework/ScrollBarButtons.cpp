// ScrollBarButtons.cpp - the strip's templates, its working lists and their layout.
//
// Owns SBarButtons and NewButtons (made once, kept for the run), the button indexes and TitleBounds. The
// layout depends only on the port's bottom and right edges: the left part of the strip has fixed x
// positions and only the split button follows the right edge.
#include "framework/ScrollBarButtons.h"

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

constexpr ButtonRec Header(uint8_t width, uint8_t height)
{
    return ButtonRec{0, width, height, 0, 0, {0, 0, 0, 0}, Handle()};
}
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
    while (count + 1 < kButtonTemplateEntries && def[count + 1].id > 0)
        count++;
    ButtonHandle list(NewHandleClear(Size((1 + count + 1 + 23) * sizeof(ButtonRec))));
    if (!list)
        return list;
    std::memcpy(static_cast<void*>(*list), &header, sizeof header);
    std::memcpy(static_cast<void*>(*list + 1), def + 1, size_t(count + 1) * sizeof(ButtonRec));
    CountButtons(*list);
    return list;
}

bool MakeLists()
{
    if (SBarButtons && NewButtons)
        return true;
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

const ButtonRec NewButtonDef[kButtonTemplateEntries] = {
    Header(30, 16),
    Button(kNewDrawingButton, kButtonPush, 41),
    Button(kNewDataButton, kButtonPush, 42),
    Button(kNewTextButton, kButtonPush, 43),
    Button(kNewLayoutButton, kButtonPush, 44),
    Button(kNewBackgroundButton, kButtonPush, 56),
    kEnd,
};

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
int16_t goDataButton = -1, goSlidesButton = -1, sorterButton = -1, ArrowDownButton = -1, ArrowUpButton = -1,
        splitButton = -1, pagePopupButton = -1, newPageButton = -1;
Rect TitleBounds = {0, 0, 0, 0};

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
    if (!EqualRect(&now, &button->rect))
        SetControlBounds(control, &button->rect);
}

int16_t SetScrollBarButtons(DocWindow window)
{
    if (!MakeLists())
        return 0;
    if (!window || window != GetCurrentDocumentWindow())
        return 0;
    Rect port{};
    GetWindowPortBounds(window, &port);
    const int16_t top = int16_t(port.bottom - (kStripHeight - 1)), right = port.right;

    ButtonRec* sheets = *NewButtons;
    for (int16_t i = 1; i <= sheets[0].rect.right; i++)
        Place(sheets[i], top, 0, kNewSheetRight);
    ButtonRec* bar = *SBarButtons;
    const int16_t count = bar[0].rect.right;
    constexpr int16_t kArrowsLeft = kNewSheetRight, kTitleLeft = kArrowsLeft + 2 * kArrowWidth,
                      kViewsLeft = kTitleLeft + kTitleWidth;
    for (int16_t i = 1; i <= count; i++) {
        ButtonRec& b = bar[i];
        switch (b.id) {
        case kPreviousSheetButton: Place(b, top, kArrowsLeft, kArrowsLeft + kArrowWidth); break;
        case kNextSheetButton: Place(b, top, kArrowsLeft + kArrowWidth, kTitleLeft); break;
        case kTitleButton:
            Place(b, top, kTitleLeft, kViewsLeft);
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
    SetPortWindowPort(window);
    for (int16_t i = 1; i <= count; i++) {
        const ButtonRec button = (*SBarButtons)[i];   // by value: moving a control may move the list
        MoveAButton(&button);
    }
    SetPort(saved);
    return kViewsLeft + 3 * kViewWidth + 1;   // 275
}

void DrawScrollBarButtons(DocWindow) {}

int16_t ClickScrollBarButtons(DocWindow, Point) { return 0; }

void SetScrollButton(DocWindow) {}
