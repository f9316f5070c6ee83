// WindowFrames.cpp - window definitions and the regions, bounds and hit testing that come from them.
//
//  (1) Every window has a definition procedure. The standard one serves every class: the content is the
//      port's rectangle, a title bar sits above it (22 pixels for documents and movable dialogs, 16 for
//      floating windows, none for modal dialogs, alerts and toolbars) holding, from the left, the close,
//      collapse and zoom boxes the attributes ask for; a resizable window's grow box is the content's
//      bottom-right 15 x 15 pixels. A backend whose window manager draws frames gives their extents,
//      and those replace the title bar and boxes.
//  (2) A definition that reports kWindowCanGetWindowRegion is asked for every region but the update (34)
//      and port (40) regions, which the window manager keeps; one that does not has its structure and
//      content at the port's rectangle and knows no other region.
//  (3) Bounds given for the structure or the content are turned into a port rectangle by the offsets the
//      definition shows at the window's current size.
//  (4) Registered definitions are looked up by resource id (proc id / 16) when a window is made; the
//      window keeps the procedure, so a later registration changes only windows made afterwards.
#include "toolbox/windows/Windows.h"

#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/WindowsPrivate.h"

#include <map>

using namespace windows_internal;

namespace {

// Heights are in pixels, and BoxRect derives the box size and margins from them, so changing one
// also moves and resizes the close, collapse and zoom boxes.
constexpr int16_t kDocumentTitleBar = 22;
constexpr int16_t kFloatingTitleBar = 16;
constexpr int16_t kGrowBoxSize = 15;
// With 16 variations to a resource id, this range claims proc ids 1024 to 1087.
// RegisterWindowDefinition refuses these ids and RegisteredDefinition answers them before looking
// in the map.
constexpr int16_t kStandardDefinitionFirstID = 64;   // 64 documents, 65 dialogs, 66 and 67 floating windows
constexpr int16_t kStandardDefinitionLastID = 67;

// Keyed by resource id, not by proc id. Registering an id again replaces its procedure, and an id
// without an entry makes RegisteredDefinition answer null.
std::map<int16_t, WindowDefUPP> gRegistered;

// Zero doubles as the answer "no title bar": BoxRect, the drawing code and the feature bits all
// test for it, so a class that gains a bar here gets boxes, a frame and kWindowHasTitleBar
// together.
int16_t TitleBarHeight(WindowClass windowClass)
{
    switch (windowClass) {
    case kDocumentWindowClass:
    case kMovableModalWindowClass:
    case kMovableAlertWindowClass:
        return kDocumentTitleBar;
    case kFloatingWindowClass:
        return kFloatingTitleBar;
    default:
        return 0;
    }
}

// The order is meaningful: it is the left-to-right order of the boxes, and BoxRect uses the values
// as indexes into its has array.
enum class Box { Close, Collapse, Zoom };

// The box's rectangle in the title bar (global), empty when the window has none.
Rect BoxRect(const WindowRec& w, Box box)
{
    const int16_t bar = TitleBarHeight(w.windowClass);
    if (bar == 0)
        return Rect{};
    // Must stay in the order of Box. The tests are for nonzero, so one bit of the zoom mask is
    // enough to give a zoom box.
    const bool has[] = {(w.attributes & kWindowCloseBoxAttribute) != 0,
                        (w.attributes & kWindowCollapseBoxAttribute) != 0,
                        (w.attributes & kWindowFullZoomAttribute) != 0};
    // Four pixels stay free above and below the box: a 22-pixel bar gives 14-pixel boxes, a
    // 16-pixel bar gives 8-pixel ones.
    const int16_t size = int16_t(bar - 8);
    int16_t left = int16_t(w.port.left + 8);
    // Steps over the boxes to the left of the wanted one. A box the window lacks takes no room: in
    // a document window with all three, they start 8, 28 and 48 pixels from the port's left edge;
    // without a collapse box, zoom moves up to 28.
    for (int i = 0; i <= int(box); ++i) {
        if (i == int(box))
            break;
        if (has[i])
            left = int16_t(left + size + 6);
    }
    if (!has[int(box)])
        return Rect{};
    const int16_t top = int16_t(w.port.top - bar + 4);
    return Rect{top, left, int16_t(top + size), int16_t(left + size)};
}

// Rectangles that enclose nothing, such as that of an absent box or a title bar of no height,
// become a true empty region, which callers can test with EmptyRgn or subtract without effect.
void RectRgnOrEmpty(RgnHandle rgn, const Rect& r)
{
    if (EmptyRect(&r))
        SetEmptyRgn(rgn);
    else
        RectRgn(rgn, &r);
}

// Answers in global coordinates, worked out afresh from the window record on each call, so there
// is no stored region to update after a move or an attribute change. On an error rgn keeps its
// earlier contents.
OSStatus StandardRegion(WindowRef window, WindowRegionCode code, RgnHandle rgn)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    Rect extents{};
    // Popup windows skip the backend's frame and use the standard geometry below. For the others,
    // extents are the frame's widths outward from the port: with the port's top at 100 and a top
    // extent of 30, the title bar runs from 70 to 100.
    if (LayerOf(w->windowClass) != Layer::Popup && DisplayGetFrameExtents(window, &extents)) {
        // The desktop's window manager draws this frame: the structure is the content with its extents,
        // the top extent is the title bar, and the boxes are the window manager's own.
        const Rect structure = {int16_t(w->port.top - extents.top), int16_t(w->port.left - extents.left),
                                int16_t(w->port.bottom + extents.bottom), int16_t(w->port.right + extents.right)};
        const Rect titleBar = {structure.top, structure.left, w->port.top, structure.right};
        switch (code) {
        case kWindowTitleBarRgn:
        case kWindowTitleTextRgn:
        case kWindowDragRgn: RectRgnOrEmpty(rgn, titleBar); return noErr;
        case kWindowStructureRgn:
        case kWindowOpaqueRgn: RectRgn(rgn, &structure); return noErr;
        case kWindowContentRgn: RectRgnOrEmpty(rgn, w->collapsed ? Rect{} : w->port); return noErr;
        // Success with an empty region, not an error: a hit test then falls through to the drag or
        // content region, and GetWindowBounds gives an empty rectangle.
        case kWindowCloseBoxRgn:
        case kWindowZoomBoxRgn:
        case kWindowCollapseBoxRgn:
        case kWindowGrowRgn: SetEmptyRgn(rgn); return noErr;
        default: return errWindowRegionCodeInvalid;
        }
    }
    const int16_t bar = TitleBarHeight(w->windowClass);
    const Rect titleBar = bar ? Rect{int16_t(w->port.top - bar), w->port.left, w->port.top, w->port.right} : Rect{};
    // Without a title bar bar is 0, and the structure is exactly the port's rectangle.
    const Rect structure = {int16_t(w->port.top - bar), w->port.left, w->port.bottom, w->port.right};
    switch (code) {
    case kWindowTitleBarRgn:
        RectRgnOrEmpty(rgn, titleBar);
        return noErr;
    case kWindowTitleTextRgn: {
        Rect text = titleBar;
        // Going from left to right, each box present pushes the text's left edge 6 pixels past it,
        // so the rightmost box decides where the title starts.
        for (Box box : {Box::Close, Box::Collapse, Box::Zoom}) {
            Rect r = BoxRect(*w, box);
            if (!EmptyRect(&r))
                text.left = int16_t(r.right + 6);
        }
        // Takes as much from the right as the boxes took from the left, which keeps the title
        // centred on the whole bar. For a bar from 0 to 300 with three boxes the text runs from 68
        // to 232, centred at 150. A bar 100 wide would give 68 to 32, which becomes an empty
        // region.
        text.right = int16_t(text.right - (text.left - titleBar.left));
        RectRgnOrEmpty(rgn, text.left < text.right ? text : Rect{});
        return noErr;
    }
    case kWindowCloseBoxRgn:
        RectRgnOrEmpty(rgn, BoxRect(*w, Box::Close));
        return noErr;
    case kWindowZoomBoxRgn:
        RectRgnOrEmpty(rgn, BoxRect(*w, Box::Zoom));
        return noErr;
    case kWindowCollapseBoxRgn:
        RectRgnOrEmpty(rgn, BoxRect(*w, Box::Collapse));
        return noErr;
    case kWindowDragRgn: {
        RectRgnOrEmpty(rgn, titleBar);
        RgnHandle box = NewRgn();
        // Cuts the boxes out of the bar so that a press on one is not taken for a drag. The one
        // scratch region serves all three, and an absent box subtracts nothing.
        for (Box b : {Box::Close, Box::Collapse, Box::Zoom}) {
            RectRgnOrEmpty(box, BoxRect(*w, b));
            DiffRgn(rgn, box, rgn);
        }
        DisposeRgn(box);
        return noErr;
    }
    case kWindowGrowRgn:
        if (w->attributes & kWindowResizableAttribute)
            RectRgnOrEmpty(rgn, Rect{int16_t(w->port.bottom - kGrowBoxSize), int16_t(w->port.right - kGrowBoxSize),
                                     w->port.bottom, w->port.right});
        else
            SetEmptyRgn(rgn);
        return noErr;
    case kWindowStructureRgn:
    case kWindowOpaqueRgn:
        RectRgn(rgn, &structure);
        return noErr;
    // A collapsed window shows no content, so the region is empty although the port keeps its
    // rectangle.
    case kWindowContentRgn:
        RectRgnOrEmpty(rgn, w->collapsed ? Rect{} : w->port);
        return noErr;
    default:
        return errWindowRegionCodeInvalid;
    }
}

// Tests the regions from the most specific to the most general and answers the first that holds
// the point. The order matters because they overlap: the grow box lies inside the content, and the
// boxes lie inside the title bar.
int16_t StandardHitTest(WindowRef window, Point pt)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return wNoHit;
    RgnHandle rgn = NewRgn();
    // The regions share one handle. A failed request leaves the previous region in it, so the
    // status must be checked before the point is.
    auto in = [&](WindowRegionCode code) {
        return StandardRegion(window, code, rgn) == noErr && PtInRgn(pt, rgn);
    };
    int16_t hit = wNoHit;
    // The boxes and the grow box respond in a highlighted window alone. In an inactive one a point
    // in the grow corner counts as content, so the click can go to the window as a whole.
    if (w->hilited && in(kWindowCloseBoxRgn))
        hit = wInGoAway;
    else if (w->hilited && in(kWindowZoomBoxRgn))
        hit = IsWindowInStandardState(window, nullptr, nullptr) ? wInZoomIn : wInZoomOut;
    else if (w->hilited && in(kWindowCollapseBoxRgn))
        hit = wInCollapseBox;
    else if (w->hilited && in(kWindowGrowRgn))
        hit = wInGrow;
    else if (in(kWindowContentRgn))
        hit = wInContent;
    else if (in(kWindowDragRgn) || in(kWindowTitleBarRgn))
        hit = wInDrag;   // an inactive window's boxes are part of its title bar
    else if (in(kWindowStructureRgn))
        hit = wInStructure;
    DisposeRgn(rgn);
    return hit;
}

// Of the classes with a title bar, the document class is the one that reaches the last case.
// Classes without a bar would reach it too, but the drawing code returns before asking for them.
ThemeWindowType Flavor(const WindowRec& w)
{
    return w.windowClass == kFloatingWindowClass          ? kThemeUtilityWindow
        : w.windowClass == kMovableModalWindowClass       ? kThemeMovableDialogWindow
        : w.windowClass == kMovableAlertWindowClass       ? kThemeMovableAlertWindow
                                                          : kThemeDocumentWindow;
}

// The box a hit-test answer names, and whether the window has it.
bool BoxOfHit(int16_t hit, Box* box)
{
    // Both zoom answers name the same box, since they differ in what the zoom will do and not in
    // where it is. When the answer is false, *box is left as it was.
    switch (hit) {
    case wInGoAway: *box = Box::Close; return true;
    case wInZoomIn:
    case wInZoomOut: *box = Box::Zoom; return true;
    case wInCollapseBox: *box = Box::Collapse; return true;
    default: return false;
    }
}

// One title-bar box, pressed while the window manager tracks it, in global coordinates of the current port.
void StandardDrawBox(const WindowRec& w, Box box)
{
    Box pressed{};
    // BoxOfHit has to succeed before pressed is compared: pressed starts out as Box::Close, so
    // with no box held down the comparison alone would show the close box as pressed.
    const bool isPressed = BoxOfHit(w.pressedBox, &pressed) && pressed == box;
    // Inactive wins over pressed, so a box in a window that is not highlighted does not light up.
    const ThemeDrawState state = !w.hilited ? kThemeStateInactive : isPressed ? kThemeStatePressed : kThemeStateActive;
    const Rect r = BoxRect(w, box);
    switch (box) {
    case Box::Close:
        DrawThemeTitleBarWidget(Flavor(w), &r, state, w.modified ? kThemeWidgetDirtyCloseBox : kThemeWidgetCloseBox);
        break;
    case Box::Collapse: DrawThemeTitleBarWidget(Flavor(w), &r, state, kThemeWidgetCollapseBox); break;
    case Box::Zoom: DrawThemeTitleBarWidget(Flavor(w), &r, state, kThemeWidgetZoomBox); break;
    }
}

// The standard frame: the title bar with its title and boxes, in global coordinates of the current port.
void StandardDrawFrame(WindowRef window)
{
    // The record is used without a check because StandardWindowDef, which calls this, has already
    // looked the window up.
    const WindowRec* w = Lookup(window);
    const int16_t bar = TitleBarHeight(w->windowClass);
    if (bar == 0)
        return;
    const ThemeDrawState state = w->hilited ? kThemeStateActive : kThemeStateInactive;
    const Rect titleBar = {int16_t(w->port.top - bar), w->port.left, w->port.top, w->port.right};
    RgnHandle rgn = NewRgn();
    // Stays an empty rectangle when the bar has no room for a title between its boxes.
    Rect text{};
    if (StandardRegion(window, kWindowTitleTextRgn, rgn) == noErr)
        GetRegionBounds(rgn, &text);
    DisposeRgn(rgn);
    // The frame goes first and the boxes after it, since they lie on the bar and would be painted
    // over in the other order.
    DrawThemeWindowFrame(Flavor(*w), &titleBar, state, w->title, &text);
    for (Box box : {Box::Close, Box::Collapse, Box::Zoom})
        StandardDrawBox(*w, box);
}

// The grow box, window-local in the window's port.
void StandardDrawGrowBox(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    if (!(w->attributes & kWindowResizableAttribute) || w->collapsed)
        return;
    // Subtracting the port's own corner turns global into local coordinates: in a port 300 wide
    // and 200 high the box starts at h 285, v 185, wherever the window is on the screen.
    const Point origin = {int16_t(w->port.bottom - w->port.top - kGrowBoxSize),
                          int16_t(w->port.right - w->port.left - kGrowBoxSize)};
    DrawThemeStandaloneGrowBox(origin, kThemeGrowRight | kThemeGrowDown, false,
                               w->hilited ? kThemeStateActive : kThemeStateInactive);
}

// The variation code is ignored because the class and attributes in the window record already say
// what it would. The meaning of param depends on the message: a packed point, a pointer to fill in
// or a part code.
int32_t StandardWindowDef(int16_t, WindowRef window, int16_t message, intptr_t param)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return 0;
    switch (message) {
    case kWindowMsgHitTest:
        // Unpacks what FindWindow packed: v in the low 16 bits, h in the next 16. The casts to
        // int16_t bring back the sign, so 65526 becomes -10 for points left of or above the main
        // screen's origin.
        return StandardHitTest(window, Point{int16_t(param & 0xFFFF), int16_t((param >> 16) & 0xFFFF)});
    case kWindowMsgGetFeatures: {
        // The other bits depend on the window, but this one is set for all: without it
        // DefinitionRegion would not ask for regions and would take the port's rectangle for the
        // structure.
        uint32_t features = kWindowCanGetWindowRegion;
        if (w->attributes & kWindowResizableAttribute)
            features |= kWindowCanGrow;
        if (w->attributes & kWindowFullZoomAttribute)
            features |= kWindowCanZoom;
        if (w->attributes & kWindowCollapseBoxAttribute)
            features |= kWindowCanCollapse;
        if (LayerOf(w->windowClass) == Layer::Modal)
            features |= kWindowIsModal;
        if (TitleBarHeight(w->windowClass))
            features |= kWindowHasTitleBar;
        *reinterpret_cast<uint32_t*>(param) = features;
        return 1;
    }
    case kWindowMsgGetRegion: {
        auto* rec = reinterpret_cast<GetWindowRegionRec*>(param);
        // The region's status travels back as the message result, which DefinitionRegion casts to
        // OSStatus again.
        return StandardRegion(window, rec->regionCode, rec->winRgn);
    }
    case kWindowMsgDraw: {
        Box box{};
        // When the backend supplies the frame there is nothing to paint here, neither the bar nor
        // a single box.
        if (DisplayGetFrameExtents(window, nullptr))
            return 0;
        // param is the part DrawFrame was given. Zero, or a part that is no box, means the whole
        // frame.
        if (param != 0 && BoxOfHit(int16_t(param), &box) && TitleBarHeight(w->windowClass) != 0)
            StandardDrawBox(*w, box);   // only the box whose pressed look changed
        else
            StandardDrawFrame(window);
        return 0;
    }
    case kWindowMsgDrawGrowBox:
        if (!DisplayGetFrameExtents(window, nullptr))
            StandardDrawGrowBox(window);
        return 0;
    default:
        return 0;   // nothing to set up or clean up
    }
}

}  // namespace

// ---- Definitions ----------------------------------------------------------------------------------------

WindowDefUPP windows_internal::StandardDefinition()
{
    return StandardWindowDef;
}

// Splits a proc id into resource id and variation: 1029 is resource 64, variation 5. *varCode is
// written for every id that is not negative, even when no definition is found; a negative id
// leaves it alone.
WindowDefUPP windows_internal::RegisteredDefinition(int16_t procID, int16_t* varCode)
{
    if (procID < 0)
        return nullptr;
    const int16_t resID = int16_t(procID / 16);
    *varCode = int16_t(procID % 16);
    if (resID >= kStandardDefinitionFirstID && resID <= kStandardDefinitionLastID)
        return StandardWindowDef;
    auto it = gRegistered.find(resID);
    return it == gRegistered.end() ? nullptr : it->second;
}

OSStatus RegisterWindowDefinition(int16_t resID, WindowDefUPP defProc)
{
    // 2047 is the highest resource id a 16-bit proc id can reach (32767 / 16), so a larger one
    // could not be looked up. The standard ids are refused because RegisteredDefinition would not
    // consult the map for them.
    if (!defProc || resID < 0 || resID > 2047
        || (resID >= kStandardDefinitionFirstID && resID <= kStandardDefinitionLastID))
        return paramErr;
    gRegistered[resID] = defProc;
    return noErr;
}

namespace {

// The class and attributes a standard proc id stands for; false for any other id.
bool StandardProcID(int16_t procID, Boolean goAway, WindowClass* windowClass, WindowAttributes* attributes)
{
    // The outputs can be written even when the answer is false, so a caller must use them after
    // true alone.
    const int16_t resID = int16_t(procID / 16), variation = int16_t(procID % 16);
    const WindowAttributes close = goAway ? WindowAttributes(kWindowCloseBoxAttribute) : 0u;
    // Variation bits of documents: 1 grow box, 2 vertical zoom, 4 horizontal zoom; of floating windows the
    // same one bit higher (their lowest bit is always set).
    auto boxes = [](int16_t bits) {
        return ((bits & 1) ? WindowAttributes(kWindowResizableAttribute) : 0u)
            | ((bits & 2) ? WindowAttributes(kWindowVerticalZoomAttribute) : 0u)
            | ((bits & 4) ? WindowAttributes(kWindowHorizontalZoomAttribute) : 0u);
    };
    switch (resID) {
    // Proc id 1029 has variation 5, bits 1 and 4: a resizable window with horizontal zoom. A
    // collapse box comes with every document variation, a close box with goAway. Variations 8 to
    // 15 are not standard documents.
    case 64:
        *windowClass = kDocumentWindowClass;
        *attributes = close | boxes(variation) | kWindowCollapseBoxAttribute;
        return variation < 8;
    // Variations 0 to 6, proc ids 1040 to 1046, index the table, and the test below keeps larger
    // ones from reading past its end. Dialogs take no close box, whatever goAway says; variation 6
    // is variation 3 made resizable.
    case 65: {
        static const WindowClass kDialogs[] = {kModalWindowClass, kModalWindowClass, kModalWindowClass,
                                               kMovableModalWindowClass, kAlertWindowClass, kMovableAlertWindowClass,
                                               kMovableModalWindowClass};
        if (variation > 6)
            return false;
        *windowClass = kDialogs[variation];
        *attributes = variation == 6 ? WindowAttributes(kWindowResizableAttribute) : 0u;
        return true;
    }
    // Both resource ids are treated alike. Proc id 1059 is resource 66, variation 3: the lowest
    // bit marks it as valid, and the rest shifted down is 1, a grow box. Even variations are
    // refused.
    case 66:
    case 67:
        *windowClass = kFloatingWindowClass;
        *attributes = close | boxes(int16_t(variation >> 1));
        return (variation & 1) != 0;
    default:
        return false;
    }
}

}  // namespace

WindowRef NewCWindow(const Rect* boundsRect, const char* titleUTF8, Boolean visible, int16_t procID,
                     WindowRef behind, Boolean goAwayFlag, uint32_t refCon)
{
    WindowRef window = 0;
    WindowClass windowClass = kDocumentWindowClass;
    WindowAttributes attributes = 0;
    OSStatus err;
    // Standard ids become a class with attributes; any other id goes through a definition spec
    // that carries the proc id along.
    if (StandardProcID(procID, goAwayFlag, &windowClass, &attributes)) {
        err = CreateNewWindow(windowClass, attributes, boundsRect, &window);
    } else {
        WindowDefSpec spec;
        spec.defType = kWindowDefProcID;
        spec.procID = procID;
        err = CreateCustomWindow(&spec, kDocumentWindowClass, goAwayFlag ? WindowAttributes(kWindowCloseBoxAttribute) : 0u, boundsRect,
                                 &window);
    }
    if (err != noErr)
        return 0;
    // The reference constant, title and place in the order are set before ShowWindow, so the
    // window is complete when it first appears.
    SetWRefCon(window, refCon);
    if (titleUTF8) {
        CFStringRef title = CFStringCreateWithCString(kCFAllocatorDefault, titleUTF8, kCFStringEncodingUTF8);
        // The conversion gives null for bytes that are not valid UTF-8. The window is still made,
        // without this title.
        if (title) {
            SetWindowTitleWithCFString(window, title);
            CFRelease(title);
        }
    }
    // kFirstWindowOfClass asks for no particular place, so the window stays where creation put it.
    if (behind != kFirstWindowOfClass)
        SendBehind(window, behind);
    if (visible) {
        ShowWindow(window);
        SelectWindow(window);
    }
    return window;
}

// ---- Drawing --------------------------------------------------------------------------------------------

void windows_internal::DrawFrame(WindowRef window, int16_t part)
{
    // Frames are drawn off-screen in a world the window owns and then presented. part names one
    // box to redraw, or 0 for the whole frame.
    WindowRec* w = Lookup(window);
    if (!w || !w->visible || LayerOf(w->windowClass) == Layer::Popup || !WindowsDrawn())   // popups have no frame
        return;
    Rect structure{};
    // With the backend drawing the frame, or no structure to draw, a world left from earlier is
    // disposed of, and the null pointer tells GetWindowFramePort's callers that there is none.
    if (DisplayGetFrameExtents(window, nullptr) || GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr
        || EmptyRect(&structure)) {
        if (w->frame)
            DisposeGWorld(w->frame);
        w->frame = nullptr;
        return;
    }
    Rect old{};
    if (w->frame)
        GetPortBounds(w->frame, &old);
    // Sizes are compared, not positions: a window that moved keeps its world and its pixels, while
    // a resized one needs a new world.
    if (w->frame && (old.right - old.left != structure.right - structure.left
                     || old.bottom - old.top != structure.bottom - structure.top)) {
        DisposeGWorld(w->frame);
        w->frame = nullptr;
    }
    if (!w->frame) {
        if (NewGWorld(&w->frame, 32, &structure, nullptr, nullptr, 0) != noErr) {
            w->frame = nullptr;
            return;   // no pixels for the frame: the window works without it
        }
        part = 0;     // a new world holds nothing yet: the whole frame
    }
    // What changed, global: the box's bounds for one box, else the whole structure.
    Rect damaged = structure;
    const WindowRegionCode boxRegion = part == wInGoAway                            ? kWindowCloseBoxRgn
        : part == wInZoomIn || part == wInZoomOut                                   ? kWindowZoomBoxRgn
        : part == wInCollapseBox                                                    ? kWindowCollapseBoxRgn
                                                                                    : kWindowStructureRgn;
    // A definition may not know the box's region, or may give an empty one. Then damaged remains
    // the whole structure, which presents more than needed but misses nothing.
    Rect box{};
    if (boxRegion != kWindowStructureRgn && GetWindowBounds(window, boxRegion, &box) == noErr && !EmptyRect(&box))
        SectRect(&box, &structure, &damaged);
    {
        WindowPortSwitch use(w->frame);
        // Repeated on each draw because a kept world may belong to a window that has moved since.
        // With the structure's corner at (40, 78), that global point lands on the world's first
        // pixel.
        SetOrigin(structure.left, structure.top);   // the frame world's coordinates are global
        // From this call on the record may be gone, so the lines after it use the window reference
        // and the local rectangles, not w.
        w->defProc(w->varCode, window, kWindowMsgDraw, part);
    }
    if (IsValidWindowRef(window) && !EmptyRect(&damaged))   // the definition may have disposed of it
        DisplayPresentWindowFrame(window, &damaged);
}

// Null until DrawFrame has made a world, and again after it drops one. The window keeps ownership,
// so callers must not dispose of it.
CGrafPtr GetWindowFramePort(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    return w ? w->frame : nullptr;
}

void DrawGrowIcon(WindowRef window)
{
    const WindowRec* w = Lookup(window);
    if (!w || !w->visible)
        return;
    // Draws into the content's world and not the frame's, because the grow box lies inside the
    // content.
    WindowPortSwitch use(w->world);
    w->defProc(w->varCode, window, kWindowMsgDrawGrowBox, 0);
}

// ---- Regions --------------------------------------------------------------------------------------------

OSStatus windows_internal::DefinitionRegion(WindowRef window, WindowRegionCode code, RgnHandle rgn)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!(w->features & kWindowCanGetWindowRegion)) {
        if (code != kWindowStructureRgn && code != kWindowContentRgn)
            return errWindowRegionCodeInvalid;
        RectRgn(rgn, &w->port);
        return noErr;
    }
    // A definition that ignores the message and returns 0 counts as successful; emptying the
    // region first makes its answer "empty" instead of whatever the caller's region held.
    SetEmptyRgn(rgn);
    GetWindowRegionRec rec = {rgn, code};
    return OSStatus(w->defProc(w->varCode, window, kWindowMsgGetRegion, reinterpret_cast<intptr_t>(&rec)));
}

// Two errors tell cases apart: paramErr for a code that names no region,
// errWindowRegionCodeInvalid for a real region the window's definition does not provide.
OSStatus GetWindowRegion(WindowRef window, WindowRegionCode region, RgnHandle rgn)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!rgn)
        return paramErr;
    switch (region) {
    case kWindowUpdateRgn:
        // Copied into the caller's region, so that changing the result does not touch the window's
        // own update region.
        CopyRgn(w->updateRgn, rgn);
        return noErr;
    case kWindowGlobalPortRgn:
        RectRgn(rgn, &w->port);
        return noErr;
    case kWindowTitleBarRgn:
    case kWindowTitleTextRgn:
    case kWindowCloseBoxRgn:
    case kWindowZoomBoxRgn:
    case kWindowDragRgn:
    case kWindowGrowRgn:
    case kWindowCollapseBoxRgn:
    case kWindowStructureRgn:
    case kWindowContentRgn:
    case kWindowOpaqueRgn:
        return DefinitionRegion(window, region, rgn);
    default:
        return paramErr;   // no region has that code
    }
}

// An empty region succeeds with an empty rectangle, so callers that need an area must test for it
// as well as for the error. On failure *globalBounds is not written.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* globalBounds)
{
    if (!Lookup(window))
        return errInvalidWindowRef;
    if (!globalBounds)
        return paramErr;
    RgnHandle rgn = NewRgn();
    OSStatus err = GetWindowRegion(window, region, rgn);
    if (err == noErr)
        GetRegionBounds(rgn, globalBounds);
    DisposeRgn(rgn);
    return err;
}

namespace {

// The offsets of a region's bounds from the port rectangle: top, left, bottom, right.
Rect RegionInsets(WindowRef window, WindowRegionCode code)
{
    const WindowRec* w = Lookup(window);
    // Starting from the port makes all offsets zero when the definition fails or gives an empty
    // region. A document window with its port's top at 100 has its structure's top at 78, so its
    // structure insets are -22, 0, 0, 0.
    Rect r = w->port;
    if (code != kWindowGlobalPortRgn) {
        RgnHandle rgn = NewRgn();
        if (DefinitionRegion(window, code, rgn) == noErr && !EmptyRgn(rgn))
            GetRegionBounds(rgn, &r);
        DisposeRgn(rgn);
    }
    return Rect{int16_t(r.top - w->port.top), int16_t(r.left - w->port.left), int16_t(r.bottom - w->port.bottom),
                int16_t(r.right - w->port.right)};
}

// Sign 1 subtracts the insets and -1 adds them, so the two undo each other. With a content inset
// of 4 at the top, a port at 100 gives content at 104, and content at 104 gives a port at 100.
Rect Outset(const Rect& r, const Rect& insets, int sign)
{
    return Rect{int16_t(r.top - sign * insets.top), int16_t(r.left - sign * insets.left),
                int16_t(r.bottom - sign * insets.bottom), int16_t(r.right - sign * insets.right)};
}

}  // namespace

void windows_internal::ContentFromPort(WindowRef window, const Rect& port, Rect* content)
{
    *content = Outset(port, RegionInsets(window, kWindowContentRgn), -1);
}

void windows_internal::PortFromContent(WindowRef window, const Rect& content, Rect* port)
{
    *port = Outset(content, RegionInsets(window, kWindowContentRgn), 1);
}

// ---- Bounds ---------------------------------------------------------------------------------------------

namespace {

// Refuses empty and inverted rectangles as well as oversized ones. The sides are computed in 32
// bits because two 16-bit edges can be up to 65535 apart.
bool IsAcceptablePort(const Rect& r)
{
    const int32_t width = int32_t(r.right) - r.left, height = int32_t(r.bottom) - r.top;
    return width > 0 && height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// current goes both ways: handlers see it in the event and may replace it there, and the
// replacement is written back. The result is the handlers' status, which ChangeWindowBounds does
// not consult.
OSStatus SendBoundsEvent(WindowRef window, uint32_t kind, uint32_t attributes, const Rect& original,
                         const Rect& previous, Rect* current)
{
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassWindow, kind, 0, 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof(window), &window);
    SetEventParameter(event, kEventParamAttributes, typeUInt32, sizeof(attributes), &attributes);
    SetEventParameter(event, kEventParamOriginalBounds, typeQDRectangle, sizeof(Rect), &original);
    SetEventParameter(event, kEventParamPreviousBounds, typeQDRectangle, sizeof(Rect), &previous);
    SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, sizeof(Rect), current);
    OSStatus result = SendEventToEventTarget(event, GetWindowEventTarget(window));
    // Read back before the release, while the event still exists. If the parameter cannot be read,
    // the caller's rectangle stands.
    Rect rewritten{};
    if (GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof(rewritten), nullptr,
                          &rewritten) == noErr)
        *current = rewritten;
    ReleaseEvent(event);
    return result;
}

}  // namespace

// The common path of SetWindowBounds, MoveWindow and SizeWindow: announce the change, let handlers
// adjust it, place the port, then report it. content is global, and original defaults to the
// bounds before this change.
OSStatus windows_internal::ChangeWindowBounds(WindowRef window, const Rect& content, uint32_t attributes,
                                              const Rect* original)
{
    Rect previous{};
    if (OSStatus err = GetWindowBounds(window, kWindowContentRgn, &previous))
        return err;
    Rect current = content;
    // Adds to the flags the caller passed. A window moved from left 50 to 60 at the same size gets
    // the origin flag but not the size flag.
    if (current.right - current.left != previous.right - previous.left
        || current.bottom - current.top != previous.bottom - previous.top)
        attributes |= kWindowBoundsChangeSizeChanged;
    if (current.top != previous.top || current.left != previous.left)
        attributes |= kWindowBoundsChangeOriginChanged;
    const Rect start = original ? *original : previous;
    SendBoundsEvent(window, kEventWindowBoundsChanging, attributes, start, previous, &current);
    // A handler of the changing event may have disposed of the window, and the lookups below need
    // it to exist.
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    Rect port{};
    PortFromContent(window, current, &port);
    // Checked after the event, not before it, so that a rectangle rewritten by a handler is held
    // to the same limits.
    if (!IsAcceptablePort(port))
        return paramErr;
    // Copied before PlacePort changes the record, as the comparison below needs the old size.
    const Rect oldPort = Lookup(window)->port;
    if (OSStatus err = PlacePort(window, port))
        return err;
    // Judged by the ports and not by the size flag, since a handler may have changed the size
    // after the flag was set.
    const bool resized = port.right - port.left != oldPort.right - oldPort.left
        || port.bottom - port.top != oldPort.bottom - oldPort.top;
    if (resized)
        InvalidateContent(window);   // the new port is blank until the idle pass draws it
    // A throwaway copy: the change is done, so whatever a handler writes into this event has no
    // effect.
    Rect after = current;
    SendBoundsEvent(window, kEventWindowBoundsChanged, attributes, start, previous, &after);
    return noErr;
}

// For bounds that come from the display. Unlike ChangeWindowBounds it sends no bounds events, so
// handlers cannot adjust the result; the size limits and the redraw after a resize are the same.
OSStatus PlaceWindowFromDisplay(WindowRef window, const Rect* contentBounds)
{
    if (!Lookup(window))
        return errInvalidWindowRef;
    if (!contentBounds)
        return paramErr;
    Rect port{};
    PortFromContent(window, *contentBounds, &port);
    if (!IsAcceptablePort(port))
        return paramErr;
    const Rect oldPort = Lookup(window)->port;
    if (OSStatus err = PlacePort(window, port, false))
        return err;
    if (port.right - port.left != oldPort.right - oldPort.left || port.bottom - port.top != oldPort.bottom - oldPort.top)
        InvalidateContent(window);
    return noErr;
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* globalBounds)
{
    if (!Lookup(window))
        return errInvalidWindowRef;
    // This first check covers the rectangle as given, structure or content; ChangeWindowBounds
    // checks the port that results from it.
    if (!globalBounds || !IsAcceptablePort(*globalBounds) || (region != kWindowStructureRgn && region != kWindowContentRgn))
        return paramErr;
    Rect content = *globalBounds;
    if (region == kWindowStructureRgn) {
        // For a document window the structure's top inset is -22 and the content's 0, so a
        // structure top of 78 gives 78 + 0 + 22 = 100 for the content. A structure too short for
        // its title bar gives an inverted content, which ChangeWindowBounds refuses.
        const Rect structure = RegionInsets(window, kWindowStructureRgn);
        const Rect inner = RegionInsets(window, kWindowContentRgn);
        // content = structure less the frame: the frame's widths are the differences of the two insets.
        content = Rect{int16_t(globalBounds->top + inner.top - structure.top),
                       int16_t(globalBounds->left + inner.left - structure.left),
                       int16_t(globalBounds->bottom + inner.bottom - structure.bottom),
                       int16_t(globalBounds->right + inner.right - structure.right)};
    }
    return ChangeWindowBounds(window, content, 0);
}

// h and v place the content's top-left corner, not the frame's: a title bar ends up above v.
void MoveWindow(WindowRef window, int16_t h, int16_t v, Boolean front)
{
    Rect content{};
    if (GetWindowBounds(window, kWindowContentRgn, &content))
        return;
    // Shifts by the difference, which keeps the size: content at left 50 with h 80 moves 30 to the
    // right.
    OffsetRect(&content, int16_t(h - content.left), int16_t(v - content.top));
    ChangeWindowBounds(window, content, 0);
    if (front)
        SelectWindow(window);
}

// The content's top-left corner stays put while the right and bottom edges move. The last argument
// is ignored, because ChangeWindowBounds invalidates the content after any change of size.
void SizeWindow(WindowRef window, int16_t w, int16_t h, Boolean)
{
    Rect content{};
    if (w <= 0 || h <= 0 || GetWindowBounds(window, kWindowContentRgn, &content))
        return;
    content.right = int16_t(content.left + w);
    content.bottom = int16_t(content.top + h);
    ChangeWindowBounds(window, content, 0);
}

// ---- Hit testing ----------------------------------------------------------------------------------------

WindowPartCode FindWindow(Point globalPoint, WindowRef* outWindow)
{
    // Cleared first, so that the menu bar and desktop answers come with no window.
    if (outWindow)
        *outWindow = 0;
    Rect main{};
    GetDeviceRect(GetMainDevice(), &main);
    // The device's rectangle is cut down to the menu bar's strip and tested before the windows, so
    // a window lying under the bar cannot take its clicks.
    main.bottom = int16_t(main.top + GetMBarHeight());
    if (PtInRect(globalPoint, &main))
        return inMenuBar;
    // The casts to uint16_t keep a negative v from spreading its sign bits over h: -10 is packed
    // as 65526 in the low half.
    const intptr_t packed = intptr_t(uint16_t(globalPoint.v)) | (intptr_t(uint16_t(globalPoint.h)) << 16);
    const std::vector<WindowRef> order = Order();   // a definition may change the list
    for (WindowRef window : order) {
        // Looked up anew for each window, since a definition called earlier in the loop may have
        // disposed of one that is still in the copied list.
        const WindowRec* w = Lookup(window);
        if (!w || !w->visible)
            continue;
        const int32_t hit = w->defProc(w->varCode, window, kWindowMsgHitTest, packed);
        WindowPartCode part = inNoWindow;
        // Translates the definition's answers into the part codes callers expect. The first window
        // that claims the point ends the search.
        switch (hit) {
        case wInContent: part = inContent; break;
        case wInDrag: part = inDrag; break;
        case wInGrow: part = inGrow; break;
        case wInGoAway: part = inGoAway; break;
        case wInZoomIn: part = inZoomIn; break;
        case wInZoomOut: part = inZoomOut; break;
        case wInCollapseBox: part = inCollapseBox; break;
        case wInStructure: part = inStructure; break;
        default: continue;   // the definition's shape has a hole there: windows behind may be hit
        }
        if (outWindow)
            *outWindow = window;
        return part;
    }
    return inDesk;
}
