// AboutWindow.cpp - the about and splash windows (see the header).
#include "framework/AboutWindow.h"

#include "framework/InterfaceUtilities.h"
#include "framework/PictureWindow.h"
#include "framework/StringUtilities.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"

#include <stdexcept>

// These two globals hold the one armed splash timer, so they have room for a single splash at a
// time. ShowSplash fills them and SplashTimerProc clears them, whether the event loop calls it or
// TakeDownSplash does. The about window never touches them: it lives only as long as its modal
// loop.
EventLoopTimerUPP splashTimerUPP = nullptr;
EventLoopTimerRef splashTimerRef = nullptr;

namespace {

// The splash window's object while its timer is armed: the timer's user data, which a quit that comes
// before the timer fires must still free.
CQVCustomWindow* shownSplash = nullptr;

constexpr EventTimerInterval kSplashSeconds = 2.0;
// Equal to the height of kAboutFirstLine (170 - 154), so successive lines touch without
// overlapping.
constexpr int16_t kLineHeight = 16;
constexpr WindowAttributes kAboutAttributes = kWindowCloseBoxAttribute | kWindowFullZoomAttribute |
                                              kWindowCollapseBoxAttribute | kWindowResizableAttribute |
                                              kWindowStandardHandlerAttribute;

// A length-prefixed text as a string in the encoding; bytes the encoding refuses are read as Mac Roman.
CFStringRef MakeLine(const unsigned char* text, CFStringEncoding encoding)
{
    // A null text becomes a zero length byte, so the result is an empty string and text[0] can be
    // read below.
    static const unsigned char kEmpty[1] = {0};
    if (!text)
        text = kEmpty;
    CFStringRef line = CFStringCreateWithBytes(nullptr, text + 1, text[0], encoding, false);
    if (!line && encoding != kCFStringEncodingMacRoman)
        line = CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingMacRoman, false);
    return line;
}

// The content: the frame picture, and the text lines over it (the standard drawing would erase the port
// to white first).
OSStatus DrawContent(EventHandlerCallRef, EventRef event, void*)
{
    WindowRef window = 0;
    GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    // The picture goes first; drawn after the controls, it would cover the text lines.
    DrawPictureWindowContent(window);
    DrawControls(window);
    return noErr;
}

// Sets the reference to null as well, so a second call on the same member does nothing.
void Release(CFStringRef& s)
{
    if (s)
        CFRelease(s);
    s = nullptr;
}

}  // namespace

CQVCustomWindow::CQVCustomWindow(const unsigned char* t1, const unsigned char* t2, const unsigned char* t3,
                                 const unsigned char* t4, const unsigned char* t5)
{
    SetPictureID(kAboutFramePicture);
    SetMaskPictureID(kAboutMaskPicture);
    Rect bounds = kAboutWindowRect;
    CenterOnMainScreen(&bounds, 1);
    const WindowDefSpec definition = {kWindowDefProcPtr, NewWindowDefUPP(myWindowDef), 0};
    // Not a document window: on the desktop every document window carries the menu bar's strip above it.
    // A palette-like window without a title bar floats above the documents, outside their activation.
    if (CreateCustomWindow(&definition, kToolbarWindowClass, kAboutAttributes, &bounds, &window) != noErr)
        throw std::runtime_error("cannot make the about window");
    const EventTypeSpec drawContent = {kEventClassWindow, kEventWindowDrawContent};
    InstallWindowEventHandler(window, DrawContent, 1, &drawContent, nullptr, nullptr);
    CFStringRef* lines[] = {&line1, &line2, &line3, &line4, &line5};
    const unsigned char* texts[] = {t1, t2, t3, t4, t5};
    const CFStringEncoding encodings[] = {kCFStringEncodingUTF8, kCFStringEncodingUTF8, kCFStringEncodingUTF8,
                                          kCFStringEncodingMacRoman, kCFStringEncodingUTF8};
    Rect place = kAboutFirstLine;
    const ControlUserPaneDrawUPP draw = DrawMyStaticText;
    // The offset is applied on continue too, so a line that fails leaves its place blank and the
    // later ones keep theirs. The fifth line has its top at 154 + 4 * 16 = 218.
    for (int i = 0; i < 5; ++i, OffsetRect(&place, 0, kLineHeight)) {
        if (i == 4 && (!t5 || t5[0] == 0))
            break;
        *lines[i] = MakeLine(texts[i], encodings[i]);
        ControlRef control = 0;
        if (!*lines[i] || CreateUserPaneControl(window, &place, 0, &control) != noErr)
            continue;
        SetControlData(control, kControlNoPart, kControlUserPaneDrawProcTag, sizeof draw, &draw);
        // The control gets the bare pointer without a retain; the line member stays the owner and
        // must outlive the control.
        SetControlReference(control, const_cast<void*>(static_cast<const void*>(*lines[i])));
    }
}

CQVCustomWindow::~CQVCustomWindow()
{
    // The window goes before the strings, because its controls still refer to them and a redraw
    // would read them.
    if (window) {
        HideWindow(window);
        DisposeWindow(window);
    }
    for (CFStringRef* line : {&line1, &line2, &line3, &line4, &line5})
        Release(*line);
}

void CQVCustomWindow::ShowSplash()
{
    ShowWindow(window);
    splashTimerUPP = NewEventLoopTimerUPP(SplashTimerProc);
    // An interval of 0 makes the timer fire once. The object is its user data, so it must have
    // been created with new.
    if (InstallEventLoopTimer(GetMainEventLoop(), kSplashSeconds, 0, splashTimerUPP, this, &splashTimerRef) != noErr) {
        splashTimerRef = nullptr;
        splashTimerUPP = nullptr;
        // After this no member may be touched, and the caller must not use its pointer again.
        delete this;   // nothing would ever close it
        return;
    }
    shownSplash = this;
}

void CQVCustomWindow::ShowAbout()
{
    handlerUPP = NewEventHandlerUPP(DialogWindowEventHandler);
    const EventTypeSpec click = {kEventClassMouse, kEventMouseDown};
    EventHandlerRef handler = nullptr;
    InstallWindowEventHandler(window, handlerUPP, 1, &click, this, &handler);
    ShowWindow(window);
    SelectWindow(window);
    // Blocks here until HandleDialogEvent quits the loop; the handler and its UPP must stay alive
    // until then, so both are released below, handler first.
    RunAppModalLoopForWindow(window);
    if (handler)
        RemoveEventHandler(handler);
    DisposeEventHandlerUPP(handlerUPP);
    handlerUPP = nullptr;
}

OSStatus CQVCustomWindow::DialogWindowEventHandler(EventHandlerCallRef call, EventRef event, void* userData)
{
    return static_cast<CQVCustomWindow*>(userData)->HandleDialogEvent(call, event);
}

OSStatus CQVCustomWindow::HandleDialogEvent(EventHandlerCallRef, EventRef event)
{
    // Other events are passed on to the handlers installed beneath this one.
    if (GetEventClass(event) != kEventClassMouse || GetEventKind(event) != kEventMouseDown)
        return eventNotHandledErr;
    QuitAppModalLoopForWindow(window);
    return noErr;
}

void DrawMyStaticText(ControlRef control, ControlPartCode)
{
    const auto text = static_cast<CFStringRef>(GetControlReference(control));
    if (!text)
        return;
    Rect bounds{};
    GetControlBounds(control, &bounds);
    ForeColor(whiteColor);
    DrawThemeTextBox(text, kThemeSmallSystemFont, kThemeStateActive, true, &bounds, teFlushRight, nullptr);
    // The colour belongs to the port, so black is put back to keep later drawing there from coming
    // out white.
    ForeColor(blackColor);
}

void SplashTimerProc(EventLoopTimerRef, void* userData)
{
    // When TakeDownSplash calls this early the timer is still pending; removing it keeps it from
    // firing later with a deleted object.
    if (splashTimerRef)
        RemoveEventLoopTimer(splashTimerRef);
    splashTimerRef = nullptr;
    DisposeEventLoopTimerUPP(splashTimerUPP);
    splashTimerUPP = nullptr;
    // Cleared before the delete, so a later TakeDownSplash finds null and does not free the object
    // twice.
    if (userData == shownSplash)
        shownSplash = nullptr;
    delete static_cast<CQVCustomWindow*>(userData);
}

void TakeDownSplash()
{
    if (shownSplash)
        SplashTimerProc(splashTimerRef, shownSplash);
}

void DoCustomSplash(const unsigned char* t1, const unsigned char* t2, const unsigned char* t3,
                    const unsigned char* t4, const unsigned char* t5)
{
    try {
        (new CQVCustomWindow(t1, t2, t3, t4, t5))->ShowSplash();
    } catch (...) {
        // Start-up goes on without a splash.
    }
}

void DoCustomAbout(const unsigned char* t1, const unsigned char* t2, const unsigned char* t3,
                   const unsigned char* t4, const unsigned char* t5)
{
    try {
        // A local object suffices because ShowAbout returns only after the modal loop; the splash
        // outlives its call and is allocated instead.
        CQVCustomWindow about(t1, t2, t3, t4, t5);
        about.ShowAbout();
    } catch (const std::exception&) {
        // No window: nothing to show.
    }
}

int16_t PutUpSplash()
{
    // This buffer may go out of scope while the splash is still up, as CFStringCreateWithBytes
    // copies the bytes.
    Str255 version{};
    CopyVersion(version);
    const unsigned char empty[1] = {0};
    DoCustomSplash(version, empty, empty, empty, empty);
    // The answer is 1 even when no window could be made, since DoCustomSplash swallows the
    // exception.
    return 1;
}

void TheAboutBox()
{
    Str255 version{};
    CopyVersion(version);
    // The empty second to fourth texts still get controls, which draw nothing visible; the empty
    // fifth gets none.
    const unsigned char empty[1] = {0};
    DoCustomAbout(version, empty, empty, empty, empty);
}
