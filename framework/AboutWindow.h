// AboutWindow.h - the about and splash windows: one picture-framed window (PictureWindow.h, frame 'PICT'
// 450, shape 'PICT' 451) with up to five lines of white text over the frame, the first the version. The
// splash window shows at start-up and closes by itself two seconds after the loop runs; the about window
// of the About command stays until a click into it (keys leave it up).
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

enum : int16_t { kAboutFramePicture = 450, kAboutMaskPicture = 451 };
// The window, 667 x 424, and the text lines: 338 x 16 at left 300, the first at top 154, each further one
// 16 pixels lower.
constexpr Rect kAboutWindowRect = {100, 100, 524, 767};
constexpr Rect kAboutFirstLine = {154, 300, 170, 638};

class CQVCustomWindow {
public:
    // Makes the hidden window centred on the main screen, with a line for each of t1 to t4 and for t5 when
    // it is not empty (length-prefixed: t1 to t3 UTF-8, t4 Mac Roman, t5 UTF-8, bytes that are not UTF-8
    // taken as Mac Roman). Throws std::runtime_error when the window cannot be made.
    CQVCustomWindow(const unsigned char* t1, const unsigned char* t2, const unsigned char* t3,
                    const unsigned char* t4, const unsigned char* t5);
    virtual ~CQVCustomWindow();
    CQVCustomWindow(const CQVCustomWindow&) = delete;
    CQVCustomWindow& operator=(const CQVCustomWindow&) = delete;

    // Shows the window and arms the splash timer, which deletes this object after 2 seconds.
    void ShowSplash();
    // Shows the window and runs an application-modal loop until a click into it.
    void ShowAbout();
    static OSStatus DialogWindowEventHandler(EventHandlerCallRef call, EventRef event, void* userData);
    // A mouse-down ends the window's modal loop (handled); any other event is not handled.
    OSStatus HandleDialogEvent(EventHandlerCallRef call, EventRef event);
    WindowRef Window() const { return window; }

private:
    EventHandlerUPP handlerUPP = nullptr;
    CFStringRef line1 = nullptr, line2 = nullptr, line3 = nullptr, line4 = nullptr, line5 = nullptr;
    WindowRef window = 0;
};

// Shows the splash window with the version; answers 1.
int16_t PutUpSplash();
// Shows the about window with the version and returns when the user clicked into it.
void TheAboutBox();
// The two ways of showing the window with these texts; a window that cannot be made is not shown.
void DoCustomSplash(const unsigned char* t1, const unsigned char* t2, const unsigned char* t3,
                    const unsigned char* t4, const unsigned char* t5);
void DoCustomAbout(const unsigned char* t1, const unsigned char* t2, const unsigned char* t3,
                   const unsigned char* t4, const unsigned char* t5);
// Draws a text line: the control's string (its reference) in white, small system font, wrapped to its
// bounds and flush right.
void DrawMyStaticText(ControlRef control, ControlPartCode part);
// The splash timer: deletes the splash window's object and clears the timer.
void SplashTimerProc(EventLoopTimerRef timer, void* userData);
// Closes the splash window at once when its timer has not fired yet (the application quitting within its
// two seconds), as the timer would; nothing when no splash is up.
void TakeDownSplash();

// The splash window's timer, null when none is armed.
extern EventLoopTimerUPP splashTimerUPP;
extern EventLoopTimerRef splashTimerRef;
