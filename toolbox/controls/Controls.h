// Controls.h - the Control Manager: controls inside toolbox windows, drawn by the toolbox into their
// window's port through the theme (toolbox/appearance), as a tree under each window's root control.
//
// A control reference is a 32-bit id (ControlRef, CarbonEvents.h); a disposed id is never reissued and
// answers nothing (0, null, errUnknownControl... as each call says). Every control belongs to one window,
// lies at bounds (window-local), is embedded in one parent (the window's root control unless EmbedControl
// moved it) and has:
//  - an id (signature and number) for GetControlByID, a command id, a reference constant;
//  - a 32-bit value, minimum and maximum (the value is always kept inside them);
//  - a hilite (0 none, a part code lit, 255 inactive), active, enabled and visible states: a control takes
//    clicks only when active, enabled and visible; a hidden or deactivated embedder hides or deactivates
//    what it holds;
//  - an event target whose parent is the window's target.
// What a kind does (drawing, the parts it has, tracking, keys, focus, tagged data) is its control
// definition, found by the procID the control was made with: every Create... call below names one.
// Changing what a control shows redraws it at once when its window is visible.
//
// Clicks (HandleControlClick, TrackControl): the part pressed is lit while the mouse stays on it and
// acts when released on it: a push button sends its command (kHICommandFromControl) to its target, a
// check box toggles its value, a radio button sets it to 1; arrows and page parts of scroll bars call the
// action procedure at the press and at every poll of the mouse (a tick) while held on them, the little
// arrows at the press, after the key-repeat delay and then at the key-repeat rate; a pop-up button
// tracks its menu at once. The mouse is followed live: the part is lit while the pointer is on it and
// unlit while it is off, and a press already released when tracking starts counts as released where it
// was made. Before tracking, the window's standard handler sends kEventControlClick to
// the control's target (a handler that takes it tracks the control itself); after a part was hit it
// sends kEventControlHit, then the command (command id other than 0).
// Keys: Tab and shift-Tab move the keyboard focus through the window's controls that take it, in tree
// order; other keys go to the focused control.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

using ControlPartCode = int16_t;
enum : ControlPartCode {
    kControlNoPart = 0,
    kControlIndicatorPart = 129,   // a scroll bar's or slider's thumb
    kControlLabelPart = 1,
    kControlMenuPart = 2,
    kControlTrianglePart = 4,
    kControlEditTextPart = 5,
    kControlPicturePart = 6,
    kControlIconPart = 7,
    kControlClockPart = 8,
    kControlButtonPart = 10,
    kControlCheckBoxPart = 11,
    kControlRadioButtonPart = 12,
    kControlUpButtonPart = 20,     // scroll bar and little arrows
    kControlDownButtonPart = 21,
    kControlPageUpPart = 22,
    kControlPageDownPart = 23,
    kControlListBoxPart = 24,
    kControlTabPart = 25,          // reserved for tabs; a tab control answers the tab's number instead
    kControlContentMetaPart = -2,
    kControlStructureMetaPart = -1,
    kControlDisabledPart = 254,
    kControlInactivePart = 255,
};
using ControlFocusPart = ControlPartCode;
enum : ControlFocusPart {
    kControlFocusNoPart = 0,
    kControlFocusNextPart = -1,
    kControlFocusPrevPart = -2,
};
enum : OSStatus {
    errUnknownControl = -30584,        // no control with that id, or an invalid control reference
    errDataNotSupported = -30583,      // the kind has no such tagged data
    errCouldntSetFocus = -30585,       // the control takes no focus
    errNoRootControl = -30586,
    errRootAlreadyExists = -30587,
    errInvalidPartCode = -30588,
    errControlsAlreadyExist = -30589,
    errControlIsNotEmbedder = -30590,
    errDataSizeMismatch = -30591,      // tagged data of the wrong size
    errControlHiddenOrDisabled = -30592,
};

// The control definitions by procID: the kinds this toolbox draws. A procID of a variant (the low 4
// bits) is the kind's base id plus the variant.
enum : int16_t {
    pushButProc = 0,
    checkBoxProc = 1,
    radioButProc = 2,
    scrollBarProc = 16,
    popupMenuProc = 1008,
    kControlBevelButtonSmallBevelProc = 32,
    kControlBevelButtonNormalBevelProc = 33,
    kControlBevelButtonLargeBevelProc = 34,
    kControlSliderProc = 48,
    kControlTriangleProc = 64,
    kControlProgressBarProc = 80,
    kControlLittleArrowsProc = 96,
    kControlTabLargeProc = 128,
    kControlTabSmallProc = 129,
    kControlSeparatorLineProc = 144,
    kControlGroupBoxTextTitleProc = 160,
    kControlGroupBoxSecondaryTextTitleProc = 164,
    kControlRootProc = 176,
    kControlPlacardProc = 224,
    kControlScrollBarLiveProc = 386,
    kControlUserPaneProc = 256,
    kControlEditUnicodeTextProc = 912,
    kControlStaticTextProc = 288,
    kControlPopupButtonProc = 400,
    kControlDataBrowserProc = 1536,
};

struct ControlID {
    OSType signature;
    int32_t id;
};
using SRefCon = void*;
using ControlActionProcPtr = void (*)(ControlRef control, ControlPartCode partCode);
using ControlActionUPP = ControlActionProcPtr;
inline ControlActionUPP NewControlActionUPP(ControlActionProcPtr p) { return p; }
inline void DisposeControlActionUPP(ControlActionUPP) {}
// TrackControl / HandleControlClick: use the control's own action procedure (SetControlAction).
inline const ControlActionUPP kControlUseOwnAction = reinterpret_cast<ControlActionUPP>(-1);

// The control's font: flags say which fields count (the rest come from the system font).
struct ControlFontStyleRec {
    int16_t flags;
    int16_t font;       // a font number, or kControlFontSmallSystemFont ...
    int16_t size;
    int16_t style;
    int16_t mode;
    int16_t just;       // teFlushDefault 0, teCenter 1, teFlushRight -1
    RGBColor foreColor;
    RGBColor backColor;
};
enum : int16_t {
    kControlUseFontMask = 0x0001,
    kControlUseFaceMask = 0x0002,
    kControlUseSizeMask = 0x0004,
    kControlUseForeColorMask = 0x0008,
    kControlUseBackColorMask = 0x0010,
    kControlUseModeMask = 0x0020,
    kControlUseJustMask = 0x0040,
    kControlUseAllMask = 0x00FF,
    kControlAddFontSizeMask = 0x0100,
    kControlUseThemeFontIDMask = 0x0080,   // font is a ThemeFontID
    kControlFontBigSystemFont = -1,
    kControlFontSmallSystemFont = -2,
    kControlFontSmallBoldSystemFont = -3,
    kControlFontViewSystemFont = -4,
};

// Tagged data (SetControlData / GetControlData).
enum : ResType {
    kControlFontStyleTag = FOUR_CHAR_CODE("font"),            // ControlFontStyleRec, every kind
    kControlEditTextCFStringTag = FOUR_CHAR_CODE("cfst"),     // CFStringRef (get: a new reference)
    kControlEditTextTextTag = FOUR_CHAR_CODE("text"),         // bytes in Mac Roman
    kControlEditTextSelectionTag = FOUR_CHAR_CODE("sele"),    // ControlEditTextSelectionRec
    kControlEditTextSingleLineTag = FOUR_CHAR_CODE("sglc"),   // Boolean: Return is not typed
    kControlEditTextKeyFilterTag = FOUR_CHAR_CODE("fltr"),    // ControlKeyFilterUPP
    kControlEditTextInsertCFStringRefTag = FOUR_CHAR_CODE("incf"),   // CFStringRef (set only): replaces the
                                                                      // selection, as typing would
    kControlEditTextTEHandleTag = FOUR_CHAR_CODE("than"),     // not supported: no TextEdit record exists
    kControlStaticTextCFStringTag = FOUR_CHAR_CODE("cfst"),
    kControlStaticTextStyleTag = FOUR_CHAR_CODE("font"),
    kControlStaticTextIsMultilineTag = FOUR_CHAR_CODE("stim"),   // Boolean
    kControlUserPaneDrawProcTag = FOUR_CHAR_CODE("draw"),     // ControlUserPaneDrawUPP
    kControlUserPaneHitTestProcTag = FOUR_CHAR_CODE("hitt"),
    kControlUserPaneTrackingProcTag = FOUR_CHAR_CODE("trak"),
    kControlUserPaneIdleProcTag = FOUR_CHAR_CODE("idle"),
    kControlUserPaneKeyDownProcTag = FOUR_CHAR_CODE("keyd"),
    kControlUserPaneActivateProcTag = FOUR_CHAR_CODE("acti"),
    kControlUserPaneFocusProcTag = FOUR_CHAR_CODE("foci"),
    kControlBevelButtonMenuHandleTag = FOUR_CHAR_CODE("mhnd"),   // MenuRef attached to a bevel button
    kControlBevelButtonMenuDelayTag = FOUR_CHAR_CODE("mdly"),    // int32_t ticks before the menu opens
    kControlBevelButtonMenuValueTag = FOUR_CHAR_CODE("mval"),    // int32_t the item last chosen from its menu
    kControlBevelButtonContentTag = FOUR_CHAR_CODE("cont"),      // ControlButtonContentInfo
    kControlTabEnabledFlagTag = FOUR_CHAR_CODE("enab"),          // Boolean, part = the tab's number
    kControlTabInfoTag = FOUR_CHAR_CODE("tabi"),                 // ControlTabInfoRecV1, part = the tab
    kControlPopupButtonMenuRefTag = FOUR_CHAR_CODE("mhan"),
    kControlProgressBarIndeterminateTag = FOUR_CHAR_CODE("inde"),   // Boolean
};
struct ControlEditTextSelectionRec {
    int16_t selStart;   // UTF-16 offsets; values past the text's end count as the end
    int16_t selEnd;
};
enum : int16_t { kControlKeyFilterBlockKey = 0, kControlKeyFilterPassKey = 1 };
using ControlKeyFilterUPP = int16_t (*)(ControlRef control, int16_t* keyCode, int16_t* charCode,
                                        EventModifiers* modifiers);
using ControlUserPaneDrawUPP = void (*)(ControlRef control, ControlPartCode part);
using ControlUserPaneHitTestUPP = ControlPartCode (*)(ControlRef control, Point where);
using ControlUserPaneTrackingUPP = ControlPartCode (*)(ControlRef control, Point startPt, ControlActionUPP actionProc);
using ControlUserPaneIdleUPP = void (*)(ControlRef control);
using ControlUserPaneKeyDownUPP = ControlPartCode (*)(ControlRef control, int16_t keyCode, int16_t charCode,
                                                     int16_t modifiers);
using ControlUserPaneActivateUPP = void (*)(ControlRef control, Boolean activating);
using ControlUserPaneFocusUPP = ControlPartCode (*)(ControlRef control, ControlFocusPart action);
// A bevel button's content: text only, an icon suite (PlotIconID) with its resource id, or an icon
// reference (PlotIconRef), which the button holds (AcquireIconRef) until its content changes or it goes.
enum : int16_t { kControlContentTextOnly = 0, kControlContentIconSuiteRes = 1, kControlContentIconRef = 4 };
struct ControlButtonContentInfo {
    int16_t contentType;
    int16_t resID;
    uint32_t iconRef;   // kControlContentIconRef: an IconRef
};
struct ControlTabInfoRecV1 {
    int16_t version;     // 1
    int16_t iconSuiteID;
    CFStringRef name;
};
enum : uint32_t {
    kControlBehaviorPushbutton = 0,
    kControlBehaviorToggles = 0x0100,
    kControlBehaviorSticky = 0x0200,
};
// A bevel button's menu placement.
enum : uint16_t { kControlBevelButtonMenuOnBottom = 0, kControlBevelButtonMenuOnRight = 1 << 2 };
// Features of a user pane (CreateUserPaneControl): which procedures it uses.
enum : uint32_t {
    kControlSupportsEmbedding = 1 << 1,
    kControlSupportsFocus = 1 << 2,
    kControlWantsIdle = 1 << 3,
    kControlWantsActivate = 1 << 4,
    kControlHandlesTracking = 1 << 0,
    kControlGetsFocusOnClick = 1 << 8,
};

// Control events (class kEventClassControl) and their parameters.
enum : uint32_t {
    kEventClassControl = FOUR_CHAR_CODE("cntl"),
    kEventControlHit = 1,                 // after a part was hit: direct object, part, modifiers
    kEventControlSetCursor = 11,
    kEventControlClick = 13,              // before tracking: direct object, mouse location, modifiers, count
    kEventControlDraw = 4,
    kEventControlSetFocusPart = 7,        // direct object, part (the new focus part; 0 leaving)
    kEventControlValueFieldChanged = 151,
    kEventControlGetSizeConstraints = 105,
    kEventParamControlPart = FOUR_CHAR_CODE("cprt"),   // typeControlPartCode
    kEventParamControlRef = FOUR_CHAR_CODE("ctrl"),
    typeControlRef = FOUR_CHAR_CODE("ctrl"),
    typeControlPartCode = FOUR_CHAR_CODE("cprt"),
};

// ---- Creation -------------------------------------------------------------------------------------------
// Each makes a visible, active, enabled control in window at bounds (window-local), embedded in the
// window's root control (made when missing); value 0, minimum 0, maximum 1 unless said. paramErr for an
// invalid window or a null place, memFullErr when the registry is full.
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl);
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, int32_t initialValue,
                               Boolean autoToggle, ControlRef* outControl);   // value 0, 1 or 2 (mixed)
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, int32_t initialValue,
                                  Boolean autoToggle, ControlRef* outControl);
// A bevel (small, normal or large by procID's variant: 0, 1, 2) with text or an icon suite; behavior
// pushbutton, toggles (each press flips the value) or sticky (a press sets it to 1); menuID (0: none)
// attaches a menu from the menu list, opened below or to the right (menuPlacement).
OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, uint16_t thickness,
                                  uint32_t behavior, const ControlButtonContentInfo* content, int16_t menuID,
                                  uint32_t menuBehavior, uint16_t menuPlacement, ControlRef* outControl);
// A pop-up button showing title (may be null or empty) then the chosen item's text. It owns a new empty
// menu (menuID -12345: the menu is the control's and goes with it); value 0 and maximum 0 until items
// are added and SetControl32BitMaximum/Value are called.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl);
// A list-view data browser with no columns and no items (DataBrowser.h).
OSStatus CreateDataBrowserControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// Text (in the system font, flush left, wrapped inside bounds); takes no clicks.
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text, ControlRef* outControl);
// A one-line or several-line field of Unicode text with its own selection, caret, typing and
// cut/copy/paste/clear/select-all commands while focused; isPassword is not supported (paramErr).
OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                                      const ControlFontStyleRec* style, ControlRef* outControl);
// features: kControlSupports... bits; procedures are set with SetControlData (the user-pane tags).
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, uint32_t features, ControlRef* outControl);
// A control's feature bits (a user pane's as made or set; 0 for other kinds). A user pane read from a
// nib has kControlSupportsEmbedding only; SetUserPaneFeatures gives it others (errDataNotSupported for a
// control that is no user pane).
OSStatus GetControlFeatures(ControlRef control, uint32_t* outFeatures);
OSStatus SetUserPaneFeatures(ControlRef control, uint32_t features);
// Scroll bar (vertical when taller than wide): value in minimum..maximum, viewSize for the thumb's
// length; liveTracking moves the value with the thumb. action: the action procedure for arrows and pages.
OSStatus CreateScrollBarControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum,
                                int32_t maximum, int32_t viewSize, Boolean liveTracking, ControlActionUPP action,
                                ControlRef* outControl);
// A slider (vertical when taller than wide) whose thumb points down or right, up or left, or not at all
// (orientation: kControlSliderPoints...); numTickMarks (2 or more) marks are drawn evenly along the track
// on the side the thumb points to (below or right when it does not point).
enum : uint16_t {
    kControlSliderPointsDownOrRight = 0,
    kControlSliderPointsUpOrLeft = 1,
    kControlSliderDoesNotPoint = 2,
};
OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum, int32_t maximum,
                             uint16_t orientation, uint16_t numTickMarks, Boolean liveTracking,
                             ControlActionUPP action, ControlRef* outControl);
// Up and down arrows in bounds (13 x 22 in the theme); each press calls the action procedure, which
// steps the value (the control does not change it by itself).
OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum,
                                   int32_t maximum, int32_t increment, ControlRef* outControl);
OSStatus CreateProgressBarControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum,
                                  int32_t maximum, Boolean indeterminate, ControlRef* outControl);
// Tabs across the top of bounds (large or small: size 0 or 1) naming the panes; the value is the front
// tab (1..count); a click on another enabled tab makes it the front one.
OSStatus CreateTabsControl(WindowRef window, const Rect* bounds, uint16_t size, uint16_t direction,
                           uint16_t numTabs, const ControlTabInfoRecV1* tabArray, ControlRef* outControl);
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, Boolean primary,
                               ControlRef* outControl);
OSStatus CreatePlacardControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* outControl);
// The classic call: a control of procID (a kind above), embedded in the root; refCon becomes the
// reference constant. Null (0) for an unknown procID or an invalid window.
ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, int16_t value,
                      int16_t minimum, int16_t maximum, int16_t procID, int32_t refCon);
// A control from the 'CNTL' resource resourceID (bounds 8, value 2, visible 1, fill 1, maximum 2,
// minimum 2, procID 2, reference 4, title as a length-prefixed string, big-endian). Null for a missing
// or short resource or an unknown procID.
ControlRef GetNewControl(int16_t resourceID, WindowRef window);

void DisposeControl(ControlRef control);   // and every control embedded in it
Boolean IsValidControlHandle(ControlRef control);
// Disposes of every control of window (DisposeWindow calls it).
void DisposeWindowControls(WindowRef window);   // through WindowControlProcs

// ---- The tree -------------------------------------------------------------------------------------------
// The window's root control (an embedder that draws nothing); errRootAlreadyExists when it has one.
OSStatus CreateRootControl(WindowRef window, ControlRef* outControl);
OSStatus GetRootControl(WindowRef window, ControlRef* outControl);   // errNoRootControl when none
// Moves control into container (not into itself or one of its own sub-controls: paramErr);
// errControlIsNotEmbedder when container holds no controls. The control goes on top of its new siblings.
OSStatus EmbedControl(ControlRef control, ControlRef container);
// Like EmbedControl, but container may lie in another window: control and everything embedded in it
// then belong to container's window, keeping their window-local bounds (move them with MoveControl). The
// old window loses its keyboard focus and its default or cancel button when they were among them. Both
// windows redraw.
OSStatus HIViewAddSubview(ControlRef container, ControlRef control);
OSStatus GetSuperControl(ControlRef control, ControlRef* outParent);
OSStatus CountSubControls(ControlRef control, uint16_t* outNumChildren);
OSStatus GetIndexedSubControl(ControlRef control, uint16_t index, ControlRef* outSubControl);   // 1-based

// ---- Identity -------------------------------------------------------------------------------------------
OSStatus SetControlID(ControlRef control, const ControlID* id);
OSStatus GetControlID(ControlRef control, ControlID* id);
// The first control of window (tree order) with that signature and number; errUnknownControl and
// *outControl 0 when none.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl);
OSStatus SetControlCommandID(ControlRef control, uint32_t commandID);
OSStatus GetControlCommandID(ControlRef control, uint32_t* commandID);
void SetControlReference(ControlRef control, SRefCon data);
SRefCon GetControlReference(ControlRef control);   // null for an invalid control
WindowRef GetControlOwner(ControlRef control);     // 0 for an invalid control
int16_t GetControlProcID(ControlRef control);      // the procID it was made with; 0 for an invalid control
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
void MoveControl(ControlRef control, int16_t h, int16_t v);   // and its sub-controls with it
void SizeControl(ControlRef control, int16_t w, int16_t h);
// The bounds at which the control's title shows whole in the font it draws with: a push button, check box or
// radio button as wide as its title needs (the box or the button's ends included), the same top-left and
// height; any other control its bounds. outBaseLineOffset (may be null) gets 0. paramErr for a null rectangle,
// errUnknownControl for an invalid control.
OSStatus GetBestControlRect(ControlRef control, Rect* outRect, int16_t* outBaseLineOffset);
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* title);   // the caller releases it
EventTargetRef GetControlEventTarget(ControlRef control);
inline OSStatus InstallControlEventHandler(ControlRef control, EventHandlerUPP h, uint32_t n,
                                           const EventTypeSpec* list, void* userData, EventHandlerRef* outRef)
{
    return InstallEventHandler(GetControlEventTarget(control), h, n, list, userData, outRef);
}
// The control's font and justification ('font' data): flags 0 goes back to the system font.
OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* inStyle);
// Tagged data of the kind: errDataNotSupported for a tag the kind does not have, errDataSizeMismatch
// for a size it does not take, errUnknownControl for an invalid control.
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size size, const void* data);
OSStatus GetControlData(ControlRef control, ControlPartCode part, ResType tagName, Size bufferSize, void* buffer,
                        Size* actualSize);
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tagName, Size* outMaxSize);

// ---- Value ----------------------------------------------------------------------------------------------
int32_t GetControl32BitValue(ControlRef control);
void SetControl32BitValue(ControlRef control, int32_t value);   // pinned to minimum..maximum
int32_t GetControl32BitMinimum(ControlRef control);
void SetControl32BitMinimum(ControlRef control, int32_t minimum);   // the value follows into range
int32_t GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, int32_t maximum);   // the value follows into range
int32_t GetControlViewSize(ControlRef control);
void SetControlViewSize(ControlRef control, int32_t viewSize);
inline int16_t GetControlValue(ControlRef control) { return static_cast<int16_t>(GetControl32BitValue(control)); }
inline void SetControlValue(ControlRef control, int16_t v) { SetControl32BitValue(control, v); }
inline void SetControlMinimum(ControlRef control, int16_t v) { SetControl32BitMinimum(control, v); }
inline void SetControlMaximum(ControlRef control, int16_t v) { SetControl32BitMaximum(control, v); }
// The menu of a pop-up button (null for other controls). Items added or removed are shown after the
// next SetControl32BitMaximum or SetControl32BitValue.
MenuRef GetControlPopupMenuHandle(ControlRef control);
inline MenuRef GetControlPopupMenuRef(ControlRef control) { return GetControlPopupMenuHandle(control); }
void SetControlAction(ControlRef control, ControlActionUPP actionProc);
ControlActionUPP GetControlAction(ControlRef control);

// ---- State ----------------------------------------------------------------------------------------------
// 0 unlights, 1-253 lights that part, 254 disables, 255 makes the control inactive (drawn dimmed, takes no
// clicks); the value then read by GetControlHilite.
void HiliteControl(ControlRef control, ControlPartCode hiliteState);
ControlPartCode GetControlHilite(ControlRef control);
// Activation and visibility reach the embedded controls: IsControlActive / IsControlVisible answer the
// control's own state and its embedders'.
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlEnabled(ControlRef control);
// Showing a control (with inDoDraw) draws it at once; hiding one erases its pixels to the window's
// background and marks the area it covered for the window's next update, which draws what lay under it.
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
Boolean IsControlVisible(ControlRef control);
OSStatus SetControlVisibility(ControlRef control, Boolean inIsVisible, Boolean inDoDraw);
// Tabs: whether tab number (1-based) takes clicks.
OSStatus SetTabEnabled(ControlRef inTabControl, int16_t inTabToHilite, Boolean inEnabled);

// ---- Drawing ---------------------------------------------------------------------------------------------
// Draws the control and what it holds into its window's port (when it and the window are visible) and
// presents it.
void Draw1Control(ControlRef control);
// Draws every visible control of window into its port (the standard window handler calls it).
void DrawControls(WindowRef window);
// The region the control covers (window-local).
OSStatus GetControlRegion(ControlRef control, ControlPartCode inPart, RgnHandle outRegion);
// Idles the window's controls (edit text caret, progress animation). The event loop idles the front
// window's controls while it has nothing else to do, every kControlIdleTicks.
void IdleControls(WindowRef window);
constexpr uint32_t kControlIdleTicks = 4;
// Whether IdleControls has anything to animate in window now (a focused field's caret, an indeterminate
// progress bar, a user pane's idle procedure), so that the event loop wakes to idle it.
Boolean ControlsWantIdle(WindowRef window);

// ---- Clicks ---------------------------------------------------------------------------------------------
// The topmost visible control of window under local, with the part hit: kControlNoPart when none, 255
// (kControlInactivePart) for an inactive or disabled control.
ControlRef FindControlUnderMouse(Point local, WindowRef window, ControlPartCode* outPart);
// The classic form: the part, and *outControl the control (0 when none).
ControlPartCode FindControl(Point local, WindowRef window, ControlRef* outControl);
// The part of control at local (0 outside it, 255 when it takes no clicks).
ControlPartCode TestControl(ControlRef control, Point local);
// Tracks a press at local (window-local) in control until the mouse is released (see the header
// comment) and answers the part released on (0: nothing happened); actionProc null: none,
// kControlUseOwnAction: the control's own. The click's effect on the value (a check box's toggle) is
// done; no command or event is sent.
ControlPartCode TrackControl(ControlRef control, Point local, ControlActionUPP actionProc);
// Tracks as TrackControl with the control's own action procedure; then, when a part was hit, sends
// kEventControlHit and the command. Answers the part, kControlNoPart when the control is inactive,
// disabled or invisible, or the press missed it.
ControlPartCode HandleControlClick(ControlRef control, Point local, EventModifiers modifiers, uint32_t clickCount);

// ---- Cursors ----------------------------------------------------------------------------------------------
// Asks control to set the cursor for the mouse at local (window-local): kEventControlSetCursor to its
// target with the location and modifiers; *cursorWasSet true when a handler took it. errUnknownControl
// for an invalid control.
OSStatus HandleControlSetCursor(ControlRef control, Point local, EventModifiers modifiers, Boolean* cursorWasSet);

// ---- Keyboard focus ---------------------------------------------------------------------------------------
// part kControlFocusNextPart / PrevPart: into the control's first / last focusable part; kControlFocusNoPart
// (or control 0): the window's focus is cleared. errCouldntSetFocus when the control takes no focus.
// The control losing the focus and the one gaining it hear kEventControlSetFocusPart.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl);   // 0 when none
OSStatus ClearKeyboardFocus(WindowRef window);
// The next (previous) control of window in tree order that takes the focus, wrapping round.
OSStatus AdvanceKeyboardFocus(WindowRef window);
OSStatus ReverseKeyboardFocus(WindowRef window);
// Gives a key to the focused control of window: Tab moves the focus; answers the part that took it (0: not
// handled). The standard window handler calls it for keys it does not take itself.
ControlPartCode HandleControlKey(ControlRef control, int16_t keyCode, int16_t charCode, EventModifiers modifiers);
