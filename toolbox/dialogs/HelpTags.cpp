// HelpTags.cpp - the one help tag that shows, its popup window, and the mouse watch that hides it and asks
// controls' help-content callbacks, or shows their own help content.
#include "toolbox/dialogs/HelpTags.h"

#include "toolbox/appearance/Appearance.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

struct ShownTag {
    WindowRef window = 0;
    Rect hot{};
    std::string text, maximum;
    ControlRef control = 0;   // the control whose callback gave it; 0 for HMDisplayTag's own
    WindowRef over = 0;       // the window it tells of: the control's, else the one under its hot rectangle
};

ShownTag gTag;
std::map<ControlRef, HMControlContentUPP> gCallbacks;
std::map<ControlRef, HMHelpContentRec> gContents;   // the controls' own help content
bool gWatching = false;

// The hover: the control with help (a callback or content of its own) the mouse rests over, and the timer that asks it when the
// delay has passed. Moving within the control keeps the timer; leaving it drops both.
struct HoverRec {
    ControlRef control = 0;
    Point where{};              // global, the latest position over it
    EventLoopTimerRef timer = nullptr;
};
HoverRec gHover;
Duration gDelay = kHMDefaultTagDelay;   // milliseconds

constexpr RGBColor kTagFill = {0xFFFF, 0xFFFF, 0xC7C7};   // pale yellow
constexpr RGBColor kTagEdge = {0x8080, 0x8080, 0x8080};
constexpr RGBColor kTagText = {0, 0, 0};
constexpr int16_t kPadH = 4, kPadV = 3, kGap = 4;

std::string FromCF(CFStringRef s)
{
    if (!s)
        return {};
    std::string out(size_t(CFStringGetLength(s)) * 3 + 1, '\0');
    CFStringGetCString(s, out.data(), CFIndex(out.size()), kCFStringEncodingUTF8);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string FromMacRoman(const unsigned char* pstr)
{
    CFStringRef s = CFStringCreateWithBytes(nullptr, pstr + 1, pstr[0], kCFStringEncodingMacRoman, false);
    std::string out = FromCF(s);
    if (s)
        CFRelease(s);
    return out;
}

// The text of one content entry; false when it gives none.
bool ContentText(const HMHelpContent& c, std::string* text)
{
    switch (c.contentType) {
    case kHMCFStringContent:
        if (!c.u.tagCFString)
            return false;
        *text = FromCF(c.u.tagCFString);
        return true;
    case kHMPascalStrContent:
        *text = FromMacRoman(c.u.tagString);
        return true;
    case kHMStringResContent: {
        Str255 s = {};
        GetIndString(s, c.u.tagStringRes.hmmResID, c.u.tagStringRes.hmmIndex);
        if (s[0] == 0)
            return false;   // no such list or index
        *text = FromMacRoman(s);
        return true;
    }
    case kHMStrResContent: {
        Handle h = GetResource(FOUR_CHAR_CODE("STR "), c.u.tagStrRes);
        if (!h || !*h || GetHandleSize(h) < 1)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(*h);
        if (Size(p[0]) + 1 > GetHandleSize(h))
            return false;
        *text = FromMacRoman(p);
        return true;
    }
    default:
        return false;
    }
}

void Hide()
{
    if (gTag.window)
        DisposeWindow(gTag.window);
    gTag = ShownTag{};
}

// Draws the tag's box and text into its window's port.
void Paint(const Rect& box, CFStringRef text)
{
    CGrafPtr port = GetWindowPort(gTag.window);
    if (!port)
        return;
    WindowPortSwitch use(port);
    Rect r = {0, 0, int16_t(box.bottom - box.top), int16_t(box.right - box.left)};
    RGBForeColor(&kTagFill);
    PaintRect(&r);
    RGBForeColor(&kTagEdge);
    FrameRect(&r);
    RGBForeColor(&kTagText);
    Rect inner = r;
    InsetRect(&inner, kPadH, kPadV);
    DrawThemeTextBox(text, kThemeSmallSystemFont, kThemeStateActive, false, &inner, teFlushLeft, nullptr);
    PresentWindowRect(gTag.window, nullptr);
}

OSStatus Show(const HMHelpContentRec& content, ControlRef control);

// Forgets what was kept for controls disposed of since.
void ForgetDisposedControls()
{
    for (auto it = gCallbacks.begin(); it != gCallbacks.end();)
        it = IsValidControlHandle(it->first) ? std::next(it) : gCallbacks.erase(it);
    for (auto it = gContents.begin(); it != gContents.end();)
        it = IsValidControlHandle(it->first) ? std::next(it) : gContents.erase(it);
}

bool HasHelp(ControlRef c)
{
    return (gCallbacks.count(c) || gContents.count(c)) && IsValidControlHandle(c);
}

// The innermost control under the global point that has help (it or one it is embedded in), 0 for none.
ControlRef CallbackControlAt(Point where)
{
    WindowRef window = 0;
    if ((gCallbacks.empty() && gContents.empty()) || FindWindow(where, &window) != inContent || !window)
        return 0;
    Point local = where;
    WindowGlobalToLocal(window, &local);
    ControlPartCode part = 0;
    for (ControlRef c = FindControlUnderMouse(local, window, &part); c;) {
        if (HasHelp(c))
            return c;
        ControlRef parent = 0;
        if (GetSuperControl(c, &parent) != noErr || parent == c)
            break;
        c = parent;
    }
    return 0;
}

// Shows the control's own content, over its bounds when the content names no hot rectangle: false when it
// has none.
bool ShowOwnContent(ControlRef c)
{
    const auto it = gContents.find(c);
    if (it == gContents.end())
        return false;
    HMHelpContentRec content = it->second;
    if (EmptyRect(&content.absHotRect)) {
        Rect bounds{};
        GetControlBounds(c, &bounds);
        Point topLeft{bounds.top, bounds.left}, bottomRight{bounds.bottom, bounds.right};
        WindowLocalToGlobal(GetControlOwner(c), &topLeft);
        WindowLocalToGlobal(GetControlOwner(c), &bottomRight);
        content.absHotRect = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    }
    return Show(content, c) == noErr;
}

// Asks the help of control and then of those it is embedded in for content at where, and shows the first
// given: a callback's, else the control's own.
void AskCallbacks(ControlRef control, Point where)
{
    for (ControlRef c = control; c && IsValidControlHandle(c);) {
        auto it = gCallbacks.find(c);
        HMContentProvidedType provided = kHMContentNotProvided;
        if (it != gCallbacks.end()) {
            HMHelpContentRec content{};
            content.version = kMacHelpVersion;
            content.content[0].contentType = content.content[1].contentType = kHMNoContent;
            const HMControlContentUPP proc = it->second;
            if (proc(c, where, kHMSupplyContent, &provided, &content) == noErr && provided == kHMContentProvided)
                Show(content, c);
            proc(c, where, kHMDisposeContent, &provided, &content);
            if (provided != kHMContentNotProvided)
                break;
        }
        if (ShowOwnContent(c))
            break;
        ControlRef parent = 0;
        if (GetSuperControl(c, &parent) != noErr || parent == c)
            break;
        c = parent;
    }
}

void DropHover()
{
    if (gHover.timer)
        RemoveEventLoopTimer(gHover.timer);
    gHover = HoverRec{};
}

void HoverEnded(EventLoopTimerRef, void*)
{
    const HoverRec hover = gHover;
    gHover.timer = nullptr;   // a one-shot timer: gone once it fired
    DropHover();
    if (hover.control && IsValidControlHandle(hover.control) && CallbackControlAt(hover.where) == hover.control)
        AskCallbacks(hover.control, hover.where);
}

// A moved mouse: leaving the shown tag's hot rectangle hides it; resting over a control with a callback
// for the tag delay asks it for content.
OSStatus WatchMouse(EventHandlerCallRef, EventRef event, void*)
{
    Point where{};
    if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where) != noErr)
        return eventNotHandledErr;
    if (gTag.window) {
        if (PtInRect(where, &gTag.hot))
            return eventNotHandledErr;
        Hide();
    }
    const ControlRef over = CallbackControlAt(where);
    if (over != gHover.control)
        DropHover();
    if (!over)
        return eventNotHandledErr;
    gHover.control = over;
    gHover.where = where;
    if (gDelay == 0) {
        DropHover();
        AskCallbacks(over, where);
    } else if (!gHover.timer &&
               InstallEventLoopTimer(GetMainEventLoop(), gDelay / 1000.0, 0, HoverEnded, nullptr, &gHover.timer) != noErr) {
        gHover.timer = nullptr;
    }
    return eventNotHandledErr;   // the tag only watches: the event goes on as before
}

void Watch()
{
    if (gWatching)
        return;
    static const EventTypeSpec kMoves[] = {{kEventClassMouse, kEventMouseMoved}, {kEventClassMouse, kEventMouseDragged}};
    gWatching = InstallEventHandler(GetEventDispatcherTarget(), WatchMouse, 2, kMoves, nullptr, nullptr) == noErr;
}

OSStatus Show(const HMHelpContentRec& content, ControlRef control)
{
    std::string text, maximum;
    const Rect& hot = content.absHotRect;
    if (content.version != kMacHelpVersion || hot.bottom <= hot.top || hot.right <= hot.left ||
        !ContentText(content.content[kHMMinimumContentIndex], &text))
        return paramErr;
    ContentText(content.content[kHMMaximumContentIndex], &maximum);
    Watch();
    Hide();

    CFStringRef s = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    Point size = {0, 0};
    GetThemeTextDimensions(s, kThemeSmallSystemFont, kThemeStateActive, false, &size, nullptr);
    const int16_t width = int16_t(size.h + 2 * kPadH), height = int16_t(size.v + 2 * kPadV);
    Rect screen{};
    GetDeviceRect(GetMainDevice(), &screen);
    const bool below = content.tagSide != kHMOutsideTopSide && hot.bottom + kGap + height <= screen.bottom;
    Rect box;
    box.top = below ? int16_t(hot.bottom + kGap) : int16_t(std::max<int>(screen.top, hot.top - kGap - height));
    box.left = int16_t(std::clamp<int>(hot.left, screen.left, std::max<int>(screen.left, screen.right - width)));
    box.bottom = int16_t(box.top + height);
    box.right = int16_t(box.left + width);
    if (CreateNewWindow(kMenuWindowClass, kWindowNoActivatesAttribute, &box, &gTag.window) != noErr) {
        CFRelease(s);
        gTag = ShownTag{};
        return paramErr;
    }
    gTag.hot = hot;
    gTag.text = text;
    gTag.maximum = maximum;
    gTag.control = control;
    if (control) {
        gTag.over = GetControlOwner(control);
    } else {
        const Point centre = {int16_t((hot.top + hot.bottom) / 2), int16_t((hot.left + hot.right) / 2)};
        FindWindow(centre, &gTag.over);
    }
    Paint(box, s);
    CFRelease(s);
    ShowWindow(gTag.window);
    return noErr;
}

}   // namespace

OSStatus HMDisplayTag(const HMHelpContentRec* inContent)
{
    if (!inContent)
        return paramErr;
    return Show(*inContent, 0);
}

OSStatus HMHideTag()
{
    if (!gTag.window)
        return hmNoBalloonUp;
    Hide();
    return noErr;
}

OSStatus HMInstallControlContentCallback(ControlRef inControl, HMControlContentUPP inContentUPP)
{
    if (!IsValidControlHandle(inControl))
        return paramErr;
    ForgetDisposedControls();
    if (inContentUPP)
        gCallbacks[inControl] = inContentUPP;
    else
        gCallbacks.erase(inControl);
    Watch();
    return noErr;
}

OSStatus HMGetControlContentCallback(ControlRef inControl, HMControlContentUPP* outContentUPP)
{
    if (!outContentUPP || !IsValidControlHandle(inControl))
        return paramErr;
    const auto it = gCallbacks.find(inControl);
    *outContentUPP = it == gCallbacks.end() ? nullptr : it->second;
    return noErr;
}

OSStatus HMSetControlHelpContent(ControlRef inControl, const HMHelpContentRec* inContent)
{
    if (!IsValidControlHandle(inControl) || (inContent && inContent->version != kMacHelpVersion))
        return paramErr;
    ForgetDisposedControls();
    if (inContent && inContent->content[kHMMinimumContentIndex].contentType != kHMNoContent)
        gContents[inControl] = *inContent;
    else
        gContents.erase(inControl);
    Watch();
    return noErr;
}

OSStatus HMGetControlHelpContent(ControlRef inControl, HMHelpContentRec* outContent)
{
    if (!outContent || !IsValidControlHandle(inControl))
        return paramErr;
    const auto it = gContents.find(inControl);
    if (it != gContents.end()) {
        *outContent = it->second;
        return noErr;
    }
    *outContent = HMHelpContentRec{};
    outContent->version = kMacHelpVersion;
    outContent->content[0].contentType = outContent->content[1].contentType = kHMNoContent;
    return noErr;
}

OSStatus HMSetTagDelay(Duration inDelay)
{
    if (inDelay < 0)
        return paramErr;
    gDelay = inDelay;
    return noErr;
}

OSStatus HMGetTagDelay(Duration* outDelay)
{
    if (!outDelay)
        return paramErr;
    *outDelay = gDelay;
    return noErr;
}

void HMWindowHidden(WindowRef window)
{
    // A hover over one of its controls needs nothing: when its time comes, the hidden window is under no point.
    if (gTag.window && gTag.over == window)
        Hide();
}

bool HMGetShownTag(HMShownTagRec* shown)
{
    if (!gTag.window || !IsValidWindowRef(gTag.window)) {
        gTag = ShownTag{};
        return false;
    }
    if (shown) {
        shown->window = gTag.window;
        shown->hotRect = gTag.hot;
        shown->text = gTag.text;
        shown->maximum = gTag.maximum;
    }
    return true;
}
