// SlideShow.cpp - the slide show window (see the header).
//
// Each slide is drawn once into an off-screen image of its fitted size through the document window
// redirected onto it (the show pictures of SlidePictures), so a step is one copy onto the black screen; the
// slide after the one showing is drawn ahead by a timer while the current one shows.
#include "document/slides/SlideShow.h"

#include "document/notebook/Notebook.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr uint16_t kDrawExcludedFromShow = 0x100;
constexpr int16_t kShowPictureOnly = 0x2000;   // the show picture into the off-screen image, no picture

// Mac virtual key codes of the show's keys.
enum : uint32_t {
    kKeyReturn = 0x24, kKeySpace = 0x31, kKeyDelete = 0x33, kKeyEscape = 0x35, kKeyEnter = 0x4C,
    kKeyHome = 0x73, kKeyPageUp = 0x74, kKeyEnd = 0x77, kKeyPageDown = 0x79, kKeyLeft = 0x7B,
    kKeyRight = 0x7C, kKeyDown = 0x7D, kKeyUp = 0x7E,
};

// One slide's picture at its place on the screen.
struct SlideImage {
    int16_t position = -1;   // the show position it shows; -1 none
    OffWorldRec world{};
    Rect frame = {0, 0, 0, 0};

    void Free()
    {
        if (world.world && world.pixelDepth > 0)
            FreeOffWorld(&world, 1);
        world = OffWorldRec{};
        position = -1;
    }
};

struct Show {
    WindowRef window = 0;
    DocWindow document = 0;
    Handle notebook;
    std::vector<int16_t> pages;   // drawing ids, in show order
    int16_t position = 0;
    Rect screen = {0, 0, 0, 0};
    SlideImage shown, ahead;
    EventHandlerRef handler = nullptr;
    EventLoopTimerRef aheadTimer = nullptr;

    ~Show()
    {
        shown.Free();
        ahead.Free();
    }
};

std::unique_ptr<Show> gShow;

// The show's slides: the sorter's, in its order, whose page exists and is not excluded.
std::vector<int16_t> ShownPages(Handle notebook, Handle sorter)
{
    std::vector<int16_t> pages;
    const int16_t count = SorterSlideCount(sorter);
    for (int16_t i = 0; i < count; ++i) {
        const int16_t id = SorterSlideAt(sorter, i)->sheetId;
        DrawRec* draw = nullptr;
        if (id > 0 && IDtoPDrawHandle(notebook, id, &draw) && draw && !(draw->flags & kDrawExcludedFromShow))
            pages.push_back(id);
    }
    return pages;
}

// The page's window state, the page read now when it was read lazily; null none.
WStateHandle PageState(Handle notebook, int16_t page)
{
    DrawRec copy{};
    if (!IDtoDrawHandle(notebook, page, &copy))
        return WStateHandle();
    if (copy.flags & kDrawRecNotInstalled) {
        InstallNewDrawWindow(&copy);
        if (!IDtoDrawHandle(notebook, page, &copy))
            return WStateHandle();
    }
    return copy.windowState && copy.windowState.Id() != kNoWindowMarker && IsWindowState(copy.windowState)
               ? WStateHandle(copy.windowState)
               : WStateHandle();
}

// Draws the slide at position into image: its page fitted to the screen, keeping its proportions, centred.
// False when the page cannot be drawn (the image then stays empty and the slide shows black).
bool Render(Show& show, int16_t position, SlideImage* image)
{
    image->Free();
    image->position = position;
    if (position < 0 || position >= int16_t(show.pages.size()) || !GetWindowState(show.document))
        return false;
    const int16_t page = show.pages[size_t(position)];
    WStateHandle state = PageState(show.notebook, page);
    if (!state || (**state).pageHeight <= 0 || (**state).pageWidth <= 0)
        return false;
    const LargeRectRec source = {0, 0, (**state).pageHeight, (**state).pageWidth};
    // The page in points against the screen in pixels (1:1); sides past 16-bit are scaled down alike.
    const int32_t ph = std::max<int32_t>(1, (**state).pageHeight / 256), pw = std::max<int32_t>(1, (**state).pageWidth / 256);
    const int32_t big = std::max(ph, pw), shift = big > 16000 ? big / 16000 + 1 : 1;
    const Rect pageRect = {0, 0, int16_t(std::max<int32_t>(1, ph / shift)), int16_t(std::max<int32_t>(1, pw / shift))};
    Rect fit = {0, 0, int16_t(show.screen.bottom - show.screen.top), int16_t(show.screen.right - show.screen.left)};
    ProporAdjust(&fit, &pageRect);
    if (fit.bottom <= fit.top || fit.right <= fit.left)
        return false;
    image->frame = fit;
    const LargeRectRec frame = {0, 0, int32_t(fit.bottom - fit.top) * 256, int32_t(fit.right - fit.left) * 256};

    const uint32_t front = GetWRefCon(show.document);
    SetFrontSheet(show.document, show.notebook, SheetRef{page, kSheetDrawing});
    int16_t result = 0;
    if (GetWRefCon(show.document) == state.Id()) {
        PicHandle none;
        result = MakeShowMainPict(show.document, &none, kShowPictureOnly, &image->world, 1, &source, &frame);
    }
    SetWRefCon(show.document, front);
    if (result == -2)
        image->world = OffWorldRec{};   // nothing was kept
    return result != 0 && result != -2;
}

void DrawShow(Show& show)
{
    const Rect all = {0, 0, int16_t(show.screen.bottom - show.screen.top), int16_t(show.screen.right - show.screen.left)};
    const RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    PaintRect(&all);
    ForeColor(blackColor);
    if (show.shown.position == show.position && show.shown.world.world)
        CopyFromOffWorld(&show.shown.world, Point{show.shown.frame.top, show.shown.frame.left}, srcCopy);
}

void AheadTimer(EventLoopTimerRef, void*)
{
    if (gShow)
        gShow->aheadTimer = nullptr;
    SlideShowDrawAhead();
}

// Shows the slide at the show's position: its image taken from the one drawn ahead when that is it, then
// the window drawn and presented, and the next slide's drawing asked for.
void ShowCurrent(Show& show)
{
    if (show.shown.position != show.position) {
        if (show.ahead.position == show.position) {
            std::swap(show.shown, show.ahead);
        } else {
            Render(show, show.position, &show.shown);
        }
    }
    DrawWindowContent(show.window);
    if (!show.aheadTimer)
        InstallEventLoopTimer(GetMainEventLoop(), 0, 0, NewEventLoopTimerUPP(AheadTimer), nullptr, &show.aheadTimer);
}

OSStatus HandleShowEvent(EventHandlerCallRef, EventRef event, void*)
{
    if (!gShow)
        return eventNotHandledErr;
    const uint32_t eventClass = GetEventClass(event), kind = GetEventKind(event);
    if (eventClass == kEventClassWindow && kind == kEventWindowDrawContent) {
        DrawShow(*gShow);
        return noErr;
    }
    if (eventClass == kEventClassMouse && kind == kEventMouseDown) {
        SlideShowStep(ShowStep::Next);
        return noErr;
    }
    if (eventClass != kEventClassKeyboard)
        return eventNotHandledErr;
    uint32_t key = 0;
    if (GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key) != noErr)
        return eventNotHandledErr;
    switch (key) {
    case kKeyRight: case kKeyDown: case kKeySpace: case kKeyPageDown: case kKeyReturn: case kKeyEnter:
        SlideShowStep(ShowStep::Next);
        return noErr;
    case kKeyLeft: case kKeyUp: case kKeyPageUp: case kKeyDelete:
        SlideShowStep(ShowStep::Previous);
        return noErr;
    case kKeyHome:
        SlideShowStep(ShowStep::First);
        return noErr;
    case kKeyEnd:
        SlideShowStep(ShowStep::Last);
        return noErr;
    case kKeyEscape:
        EndSlideShow();
        return noErr;
    default:
        return noErr;   // the show takes every key: nothing behind it acts while it runs
    }
}

}   // namespace

int16_t StartSlideShow(DocWindow window)
{
    EndSlideShow();
    Handle notebook = GetNoteBookForQVWindow(window);
    if (!window || !GetWindowState(window) || !NotebookHeader(notebook))
        return 0;
    Handle sorter = GetSorterHandle();
    if (!sorter)
        return 0;
    auto show = std::make_unique<Show>();
    show->document = window;
    show->notebook = notebook;
    show->pages = ShownPages(notebook, sorter);
    if (show->pages.empty())
        return 0;
    GetDeviceRect(GetMainDevice(), &show->screen);
    if (show->screen.bottom <= show->screen.top || show->screen.right <= show->screen.left)
        return 0;
    if (CreateNewWindow(kModalWindowClass, kWindowNoAttributes, &show->screen, &show->window) != noErr)
        return 0;
    const EventTypeSpec events[] = {
        {kEventClassWindow, kEventWindowDrawContent},
        {kEventClassMouse, kEventMouseDown},
        {kEventClassKeyboard, kEventRawKeyDown},
        {kEventClassKeyboard, kEventRawKeyRepeat},
    };
    InstallWindowEventHandler(show->window, NewEventHandlerUPP(HandleShowEvent), uint32_t(std::size(events)), events,
                              nullptr, &show->handler);
    gShow = std::move(show);
    ShowWindow(gShow->window);
    SelectWindow(gShow->window);
    DisplaySetWindowFullScreen(gShow->window, true);
    ShowCurrent(*gShow);
    return 1;
}

void EndSlideShowOf(Handle notebook)
{
    if (gShow && notebook && gShow->notebook == notebook)
        EndSlideShow();
}

void EndSlideShow()
{
    if (!gShow)
        return;
    std::unique_ptr<Show> show = std::move(gShow);
    if (show->aheadTimer)
        RemoveEventLoopTimer(show->aheadTimer);
    if (show->handler)
        RemoveEventHandler(show->handler);
    if (IsValidWindowRef(show->window)) {
        DisplaySetWindowFullScreen(show->window, false);
        DisposeWindow(show->window);
    }
    if (show->document && IsValidWindowRef(show->document))
        SelectWindow(show->document);
}

void SlideShowStep(ShowStep step)
{
    if (!gShow)
        return;
    Show& show = *gShow;
    const int16_t end = int16_t(show.pages.size());
    switch (step) {
    case ShowStep::Next:
        if (show.position >= end) {
            EndSlideShow();
            return;
        }
        ++show.position;
        break;
    case ShowStep::Previous:
        if (show.position == 0)
            return;
        --show.position;
        break;
    case ShowStep::First:
        show.position = 0;
        break;
    case ShowStep::Last:
        show.position = int16_t(end - 1);
        break;
    }
    ShowCurrent(show);
}

void SlideShowDrawAhead()
{
    if (!gShow)
        return;
    Show& show = *gShow;
    const int16_t next = int16_t(show.position + 1);
    if (next >= int16_t(show.pages.size()) || show.ahead.position == next || show.shown.position == next)
        return;
    Render(show, next, &show.ahead);
}

WindowRef SlideShowWindow() { return gShow ? gShow->window : WindowRef(0); }
int16_t SlideShowPosition() { return gShow ? gShow->position : int16_t(-1); }
int16_t SlideShowLength() { return gShow ? int16_t(gShow->pages.size()) : int16_t(0); }

int16_t SlideShowPage(int16_t position)
{
    if (!gShow || position < 0 || position >= int16_t(gShow->pages.size()))
        return 0;
    return gShow->pages[size_t(position)];
}

Rect SlideShowFrame()
{
    if (!gShow || gShow->shown.position != gShow->position)
        return Rect{0, 0, 0, 0};
    return gShow->shown.frame;
}

int16_t SlideShowCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetNoteBookForQVWindow(window);
    Handle sorter = window ? GetSorterHandle() : Handle();
    return sorter && !ShownPages(notebook, sorter).empty() ? 1 : 0;
}
