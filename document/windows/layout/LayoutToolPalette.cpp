// LayoutToolPalette.cpp - the floating palette of layout pages: four master tools, the edit-background
// button and Done.
#include "document/windows/DocumentWindows.h"

#include "document/notebook/Notebook.h"
#include "document/windows/layout/LayoutPages.h"
#include "document/windows/MenuCommands.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowPositioning.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

namespace {

// Runs the floating tool palette: builds it hidden, draws it from one picture, and turns clicks
// into a tool choice or the start of background editing. The chosen tool lives in the palette's
// own window state, where drawing, the cursor and the get-tool message read it. A click on a tool
// updates the palette first, then the document window. TemplateToolClass receives the messages and
// passes those it does not know to the floating window's class. Moving the palette stores its
// position in the preferences, from which the next creation places it.
constexpr int16_t kToolPicture = 300, kToolCursor = 300;
constexpr int16_t kHelpStrings = 6300;
constexpr int16_t kLayoutStrings = 1776, kPaletteTitle = 11;
constexpr int16_t kPaletteWidth = 120;
constexpr int16_t kStripHeight = 22;           // one half of the tools' picture
constexpr int16_t kDrawingPageButton = 10753;  // the scroll-area button that shows the drawing pages
constexpr int16_t kBackgroundTool = 4;
// Indexed by the box clicked, 0 to 3; box 4 is the background button and has no tool number. 102
// and 104 are absent because SetToolProc folds them into 101 and 105.
constexpr int16_t kTools[4] = {100, 101, 103, 105};

int16_t TopInset()
{
    WStateHandle state = TemplateToolWindow ? GetWindowState(TemplateToolWindow) : WStateHandle();
    return state ? (**state).viewRect.top : int16_t(0);
}

// Answers 0 without a palette. Callers treat values below 100 as no master tool, so nothing is
// then drawn selected.
int16_t CurrentTool()
{
    WStateHandle state = TemplateToolWindow ? GetWindowState(TemplateToolWindow) : WStateHandle();
    return state ? (**state).currentTool : int16_t(0);
}

Rect PortRect()
{
    Rect r{};
    if (TemplateToolWindow)
        GetWindowPortBounds(TemplateToolWindow, &r);
    return r;
}

// The box is as high as one half of the picture: with an inset of 10 it spans 11 to 33, which is
// 22 rows.
Rect GetPicBox()
{
    const Rect port = PortRect();
    const int16_t top = TopInset();
    return Rect{int16_t(top + 1), 1, int16_t(top + 23), port.right};
}

// The tools' picture with its frame's top-left at (top, left).
int16_t DrawToolPic(int16_t top, int16_t left)
{
    PicHandle picture = GetPicture(kToolPicture);
    if (!picture)
        return 1;
    Rect frame = QDGetPictureFrame(picture);   // the stored frame is big-endian
    // Moves the frame without changing its size, so the picture is not scaled. A frame at top 10,
    // left 20 wanted at 1, 1 shifts by -9 and -19.
    OffsetRect(&frame, int16_t(left - frame.left), int16_t(top - frame.top));
    DrawPicture(picture, &frame);
    return 1;
}

// The picture box drawn normally, clipped to it.
void DrawPictureBox()
{
    RgnHandle saved = NewRgn();
    GetClip(saved);
    const Rect box = GetPicBox();
    // The picture holds two halves, one above the other; without the clip the selected half would
    // be painted below the box, over the Done button.
    ClipRect(&box);
    DrawToolPic(box.top, box.left);
    SetClip(saved);
    DisposeRgn(saved);
}

// Tool rectangle r drawn selected: the picture's lower (selected) half shows through it.
void DrawSelection(const Rect& r)
{
    if (PixelDepth > 2) {
        RgnHandle saved = NewRgn();
        GetClip(saved);
        ClipRect(&r);
        const Rect port = PortRect();
        // The whole picture is drawn one half higher, clipped to the tool. With a port top of 0
        // and an inset of 10 it starts at -11, so its lower half begins at 11, exactly where the
        // box does.
        DrawToolPic(int16_t(port.top + TopInset() + 1 - kStripHeight), int16_t(port.left + 1));
        SetClip(saved);
        DisposeRgn(saved);
    } else {
        const Rect inverted = {int16_t(r.top + 2), int16_t(r.left + 2), int16_t(r.top + 21), int16_t(r.right + 1)};
        // Inverting twice restores the pixels, so callers redraw the normal picture before
        // selecting again.
        InvertRect(&inverted);
    }
}

void DrawSelectedTool()
{
    const int16_t tool = CurrentTool();
    if (tool < 100)
        return;
    // Turns the tool number into its box, the reverse of kTools: 103 gives box 2. Other numbers
    // from 100 up show as box 0.
    const int16_t index = tool == 101 ? 1 : tool == 103 ? 2 : tool == 105 ? 3 : 0;
    DrawSelection(ToolBoundN(index));
}

int16_t DrawProc()
{
    if (!TemplateToolWindow)
        return 0;
    SetPortWindowPort(TemplateToolWindow);
    DrawControls(TemplateToolWindow);
    DrawPictureBox();
    DrawSelectedTool();
    return 1;
}

int16_t SetToolProc(int16_t tool)
{
    // Two tools have no box of their own and are shown and stored as a neighbour: 102 becomes 101,
    // 104 becomes 105.
    if (tool == 102)
        tool = 101;
    else if (tool == 104)
        tool = 105;
    WStateHandle state = TemplateToolWindow ? GetWindowState(TemplateToolWindow) : WStateHandle();
    if (!state)
        return 1;
    GrafPtr saved = nullptr;
    // The caller may be drawing in another window, so its port is put back once the palette is
    // redrawn.
    GetPort(&saved);
    SetPortWindowPort(TemplateToolWindow);
    (**state).currentTool = tool;
    DrawPictureBox();
    DrawSelectedTool();
    SetPort(saved);
    return 1;
}

int16_t HandleToolHelp(int16_t n)
{
    DrawStrMessage(kHelpStrings, n);
    return 1;
}

// The edit-background button: selected while the pressed mouse is over it; released inside, the
// background editing starts.
void TrackBackgroundButton(const Rect& r)
{
    bool inside = true;
    DrawSelection(r);
    while (StillDown()) {
        Point at{};
        GetMouse(&at);
        const bool now = PtInRect(at, &r);
        // Redraws only when the mouse crosses the edge, which avoids flicker and keeps an inverted
        // button from being inverted twice.
        if (now != inside) {
            if (now)
                DrawSelection(r);
            else
                DrawPictureBox();
            inside = now;
        }
    }
    // The button returns to normal before editing starts, also when the mouse was released
    // outside.
    DrawPictureBox();
    if (inside)
        EditBackgroundDo(0);
}

int16_t ClickProc(ClickRec* click)
{
    if (!click || !TemplateToolWindow)
        return 0;
    // The floating window's class sees the click first; a nonzero answer means it has dealt with
    // it.
    if (FloatWindClass(kMsgClick, TemplateToolWindow, click))
        return 1;
    SetPortWindowPort(TemplateToolWindow);
    Point at = click->where;
    // The click arrives in screen coordinates, while the boxes are in the palette's own. A copy is
    // converted, leaving the record unchanged.
    GlobalToLocal(&at);
    int16_t n = 0;
    for (; n < 5; ++n) {
        const Rect r = ToolBoundN(n);
        if (PtInRect(at, &r))
            break;
    }
    if (n == 5)
        return 1;   // between two tools
    // The help strings count from 1 and the boxes from 0, so box 0 shows string 1.
    HandleToolHelp(int16_t(n + 1));
    if (n == kBackgroundTool) {
        const Rect r = ToolBoundN(n);
        TrackBackgroundButton(r);
        return 1;
    }
    const int16_t tool = kTools[n];
    SetToolProc(tool);
    const DocWindow window = GetCurrentDocumentWindow();
    if (window && window != kTossedDocWindow) {
        SetToolPalette(window, tool);
        SetPortWindowPort(window);
        // Choosing a tool drops the document window's selection; the palette itself has been
        // updated even if there is no such window.
        UnHiliteAll(window, ElementTableHandle());
    }
    return 1;
}

int16_t DragProc(ClickRec* click)
{
    WindClass(kMsgDragWindow, TemplateToolWindow, click);
    if (currentPrefs && TemplateToolWindow) {
        const Rect port = PortRect();
        Point topLeft = {port.top, port.left};
        SetPortWindowPort(TemplateToolWindow);
        // Taken after the drag has ended and turned into screen coordinates, the form in which
        // NewProc uses it as the wanted position.
        LocalToGlobal(&topLeft);
        (**currentPrefs).templatePalettePosition = topLeft;
    }
    return 1;
}

OSStatus HandleDone(EventHandlerCallRef, EventRef, void*)
{
    ButtonRec button{};
    button.id = kDrawingPageButton;
    const DocWindow window = GetCurrentDocumentWindow();
    // Done acts as the scroll area's button for the drawing pages. The message goes through the
    // layout class, which passes it to the drawing page's class.
    if (window && window != kTossedDocWindow)
        TemplateWindClass(kMsgDoButton, window, &button);
    return noErr;
}

int16_t NewProc()
{
    WindowCreationRec rec{};
    rec.kind = kWindowKindFloat;
    if (FloatWindClass(kMsgNew, 0, &rec) != 1 || !rec.window)
        return 0;
    TemplateToolWindow = rec.window;
    (**GetWindowState(rec.window)).classProc = ProcedureID(TemplateToolClass);
    const int16_t top = TopInset();
    // The height is the inset plus 47: 23 down to the end of the picture, 20 for the button and 4
    // to spare, half of that above the button.
    SizeWindow(rec.window, kPaletteWidth, int16_t(top + 23 + 20 + 4), false);
    const Rect done = {int16_t(top + 25), 19, int16_t(top + 45), 99};
    ControlRef button = 0;
    CFStringRef title = CFStringCreateWithCString(nullptr, "Done", kCFStringEncodingUTF8);
    if (CreatePushButtonControl(rec.window, &done, title, &button) == noErr && button) {
        const EventTypeSpec hit = {kEventClassControl, kEventControlHit};
        InstallControlEventHandler(button, HandleDone, 1, &hit, nullptr, nullptr);
    }
    if (title)
        CFRelease(title);
    Rect available{};
    QVGetAvailableWindowPositioningBounds(nullptr, rec.window, &available);
    const Point fallback = {int16_t(available.top + 15), int16_t(available.left + 522)};
    // Without preferences the wanted position is the fallback itself, 15 down and 522 across from
    // the corner of the available area.
    const Point wanted = currentPrefs ? (**currentPrefs).templatePalettePosition : fallback;
    PositionWindow(rec.window, wanted, fallback);
    Str255 name{};
    GetIndString(name, kLayoutStrings, kPaletteTitle);
    QVIntlSetWTitle(rec.window, name);
    HideWindow(rec.window);   // shown with the layout pages
    return 1;
}

}   // namespace

int16_t TemplateToolClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return NewProc();
    case kMsgClose:
        // Closing only hides the window, and the flag keeps kMsgShowPalette from bringing it back.
        // kMsgHidePalette leaves the flag alone, so the palette can return with the next layout
        // page.
        HiddenTempTool = 1;
        if (TemplateToolWindow)
            HideWindow(TemplateToolWindow);
        return 1;
    case kMsgDrawContent:
        return DrawProc();
    case kMsgClick:
        return ClickProc(static_cast<ClickRec*>(data));
    case kMsgDragWindow:
        return DragProc(static_cast<ClickRec*>(data));
    case kMsgShowPalette:
        if (!HiddenTempTool && TemplateToolWindow) {
            ShowWindow(TemplateToolWindow);
            BringToFront(TemplateToolWindow);
        }
        return 1;
    case kMsgHidePalette:
        if (TemplateToolWindow)
            HideWindow(TemplateToolWindow);
        return 1;
    case kMsgSetTool:
        // The tool number is carried in the pointer value itself; data must not be dereferenced
        // here.
        return SetToolProc(int16_t(reinterpret_cast<intptr_t>(data)));
    case kMsgSetCursor:
        Stop_Watch(kThemeArrowCursor);
        // The arrow set just before remains when no tool is chosen or the cursor resource cannot
        // be found.
        if (CurrentTool() >= 100)
            if (CursHandle cursor = GetCursor(kToolCursor))
                SetCursor(*cursor);
        return 1;
    case kMsgGetTool:
        return CurrentTool();
    default:
        return FloatWindClass(message, TemplateToolWindow ? TemplateToolWindow : window, data);
    }
}
