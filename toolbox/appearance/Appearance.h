// Appearance.h - the theme: metrics, the standard drawing of buttons, frames, groups, arrows, menus and
// text, theme brushes, text colours and fonts, and the saved drawing state.
//
// Everything draws into the current port with QuickDraw, so a control, a menu or a dialog owner's user
// pane looks the same whoever draws it. One theme exists; metrics are pixels. Drawing states: active (1)
// draws in full colour, inactive (0) and unavailable (7) dimmed, pressed (2) darkened.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

enum : OSStatus {
    themeInvalidBrushErr = -30560,   // no such brush, text colour or font
    themeUnknownMetricErr = -30561,  // no such metric
};

// ---- Metrics (pixels) -----------------------------------------------------------------------------------
using ThemeMetric = uint32_t;
enum : ThemeMetric {
    kThemeMetricScrollBarWidth = 0,            // 16
    kThemeMetricSmallScrollBarWidth = 1,       // 11
    kThemeMetricCheckBoxHeight = 2,            // 14
    kThemeMetricRadioButtonHeight = 3,         // 14
    kThemeMetricEditTextWhitespace = 4,        // 2: the text's inset inside the frame
    kThemeMetricEditTextFrameOutset = 5,       // 1
    kThemeMetricListBoxFrameOutset = 6,        // 1
    kThemeMetricFocusRectOutset = 7,           // 3
    kThemeMetricLargeTabHeight = 10,           // 21
    kThemeMetricSmallTabHeight = 15,           // 16
    kThemeMetricPushButtonHeight = 19,         // 20
    kThemeMetricSmallCheckBoxHeight = 21,      // 12
    kThemeMetricLittleArrowsHeight = 27,       // 22
    kThemeMetricLittleArrowsWidth = 28,        // 13
    kThemeMetricPopupButtonHeight = 30,        // 20
    kThemeMetricSmallPopupButtonHeight = 31,   // 17
    kThemeMetricScrollBarMinThumbHeight = 45,  // 18
    kThemeMetricProgressBarThickness = 46,     // 14
    kThemeMetricSeparatorSize = 47,            // 2
    // The menu metrics, 63 + i: mark column width, excluded mark column width, mark indent, text leading
    // and trailing edge margins, indent width, icon trailing edge margin.
    kThemeMetricMenuMarkColumnWidth = 63,
    kThemeMetricMenuExcludedMarkColumnWidth = 64,
    kThemeMetricMenuMarkIndent = 65,
    kThemeMetricMenuTextLeadingEdgeMargin = 66,
    kThemeMetricMenuTextTrailingEdgeMargin = 67,
    kThemeMetricMenuIndentWidth = 68,
    kThemeMetricMenuIconTrailingEdgeMargin = 69,
};
// themeUnknownMetricErr and *outMetric 0 for a metric not listed; paramErr for a null place.
OSStatus GetThemeMetric(ThemeMetric inMetric, int32_t* outMetric);

// ---- Drawing states, brushes, text colours and fonts ---------------------------------------------------
using ThemeDrawState = uint32_t;
enum : ThemeDrawState {
    kThemeStateInactive = 0,
    kThemeStateActive = 1,
    kThemeStatePressed = 2,
    kThemeStateUnavailable = 7,
    kThemeStateUnavailableInactive = 8,
};

using ThemeBrush = int16_t;
enum : ThemeBrush {
    kThemeBrushDialogBackgroundActive = 1,
    kThemeBrushDialogBackgroundInactive = 2,
    kThemeBrushUtilityWindowBackgroundActive = 7,   // palettes and floating windows
    kThemeBrushListViewBackground = 10,
    kThemeBrushDocumentWindowBackground = 15,
    kThemeBrushFocusHighlight = 19,
    kThemeBrushButtonFrameActive = 27,
    kThemeBrushButtonFaceActive = 29,
    kThemeBrushButtonFacePressed = 31,
    kThemeBrushPrimaryHighlightColor = 35,   // selections; drawn twice by inversion to remove it
    kThemeBrushMenuBackground = 41,
    kThemeBrushMenuBackgroundSelected = 42,
    kThemeBrushWhite = -3,
    kThemeBrushBlack = -4,
};
// The brush's colour (depth and colour-device flag do not change it: every device is 32 bits).
OSStatus GetThemeBrushAsColor(ThemeBrush inBrush, int16_t inDepth, Boolean inColorDev, RGBColor* outColor);
OSStatus SetThemePen(ThemeBrush inBrush, int16_t inDepth, Boolean inIsColorDevice);          // fore colour
OSStatus SetThemeBackground(ThemeBrush inBrush, int16_t inDepth, Boolean inIsColorDevice);   // back colour

using ThemeTextColor = int16_t;
enum : ThemeTextColor {
    kThemeTextColorDialogActive = 1,
    kThemeTextColorDialogInactive = 2,
    kThemeTextColorPushButtonActive = 7,
    kThemeTextColorPushButtonInactive = 8,
    kThemeTextColorPushButtonPressed = 9,
    kThemeTextColorPlacardActive = 12,
    kThemeTextColorPlacardInactive = 13,
    kThemeTextColorMenuItemActive = 23,
    kThemeTextColorMenuItemSelected = 24,
    kThemeTextColorMenuItemDisabled = 25,
    kThemeTextColorWhite = -2,
    kThemeTextColorBlack = -1,
};
OSStatus GetThemeTextColor(ThemeTextColor inColor, int16_t inDepth, Boolean inColorDev, RGBColor* outColor);
OSStatus SetThemeTextColor(ThemeTextColor inColor, int16_t inDepth, Boolean inIsColorDevice);

using ThemeFontID = uint16_t;
enum : ThemeFontID {
    kThemeSystemFont = 0,             // 12 pt
    kThemeSmallSystemFont = 1,        // 10 pt
    kThemeSmallEmphasizedSystemFont = 2,
    kThemeViewsFont = 3,              // 12 pt
    kThemeEmphasizedSystemFont = 4,
    kThemeApplicationFont = 5,
    kThemeLabelFont = 6,              // 10 pt
    kThemeMenuTitleFont = 100,
    kThemeMenuItemFont = 101,
    kThemeMenuItemMarkFont = 102,
    kThemeMenuItemCmdKeyFont = 103,
    kThemeWindowTitleFont = 104,
    kThemeCurrentPortFont = 200,      // DrawThemeTextBox: the port's own font
};
// The font's family name (length-prefixed, at most 255 bytes), size (points) and style.
// themeInvalidBrushErr for an unknown font.
OSStatus GetThemeFont(ThemeFontID inFontID, int16_t inScript, Str255 outFontName, int16_t* outFontSize,
                      Style* outStyle);
// Sets the current port's font, size and face to the theme font.
OSStatus UseThemeFont(ThemeFontID inFontID, int16_t inScript);

// The theme settings of the current port (pen, colours, text, pattern), saved for later restoring.
struct OpaqueThemeDrawingState;
using ThemeDrawingState = OpaqueThemeDrawingState*;
OSStatus GetThemeDrawingState(ThemeDrawingState* outState);
// Puts the saved settings back into the current port; inDisposeNow also disposes of the state.
OSStatus SetThemeDrawingState(ThemeDrawingState inState, Boolean inDisposeNow);
OSStatus DisposeThemeDrawingState(ThemeDrawingState inState);
// Sets the current port's pen, colours and text to the theme's normal ones (black on the dialog's
// background, system font).
OSStatus NormalizeThemeDrawingState();

// ---- Buttons --------------------------------------------------------------------------------------------
using ThemeButtonKind = uint16_t;
enum : ThemeButtonKind {
    kThemePushButton = 0,
    kThemeCheckBox = 1,
    kThemeRadioButton = 2,
    kThemeBevelButton = 3,
    kThemeArrowButton = 4,
    kThemePopupButton = 5,
    kThemeIncDecButton = 7,       // little arrows
    kThemeSmallBevelButton = 8,
    kThemeLargeBevelButton = 9,
    kThemeSmallCheckBox = 21,
    kThemeSmallRadioButton = 22,
};
using ThemeButtonValue = uint16_t;
enum : ThemeButtonValue { kThemeButtonOff = 0, kThemeButtonOn = 1, kThemeButtonMixed = 2 };
using ThemeButtonAdornment = uint16_t;
enum : ThemeButtonAdornment {
    kThemeAdornmentNone = 0,
    kThemeAdornmentDefault = 1 << 0,   // a push button drawn as the default (a thicker ring)
    kThemeAdornmentFocus = 1 << 2,
    kThemeAdornmentArrowDown = 1 << 6, // little arrows: the down half is pressed (the up half otherwise)
};
struct ThemeButtonDrawInfo {
    ThemeDrawState state;
    ThemeButtonValue value;
    ThemeButtonAdornment adornment;
};
using ThemeEraseUPP = void (*)(const Rect* bounds, uint32_t eraseData, int16_t depth, Boolean isColorDev);
using ThemeButtonDrawUPP = void (*)(const Rect* bounds, ThemeButtonKind kind, const ThemeButtonDrawInfo* info,
                                    uint32_t userData, int16_t depth, Boolean isColorDev);
// Draws a button of kind in inBounds. The label procedure (may be null) draws the title inside, with the
// port's colours set for the state; the erase procedure (may be null) paints what lies behind a button
// that does not fill its bounds. prevInfo (for animation elsewhere) is not needed here.
OSStatus DrawThemeButton(const Rect* inBounds, ThemeButtonKind inKind, const ThemeButtonDrawInfo* inNewInfo,
                         const ThemeButtonDrawInfo* inPrevInfo, ThemeEraseUPP inEraseProc,
                         ThemeButtonDrawUPP inLabelProc, uint32_t inUserData);
// The part of inBounds a button's content (title or icon) goes in.
OSStatus GetThemeButtonContentBounds(const Rect* inBounds, ThemeButtonKind inKind,
                                     const ThemeButtonDrawInfo* inDrawInfo, Rect* outBounds);

// ---- Frames, groups, separators, arrows -----------------------------------------------------------------
OSStatus DrawThemeEditTextFrame(const Rect* inRect, ThemeDrawState inState);   // outside inRect by 1
OSStatus DrawThemeListBoxFrame(const Rect* inRect, ThemeDrawState inState);    // outside inRect by 1
OSStatus DrawThemeFocusRect(const Rect* inRect, Boolean inHasFocus);           // a ring outside inRect
OSStatus DrawThemePrimaryGroup(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeSecondaryGroup(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemeGenericWell(const Rect* inRect, ThemeDrawState inState, Boolean inFillCenter);
OSStatus DrawThemeWindowHeader(const Rect* inRect, ThemeDrawState inState);
OSStatus DrawThemePlacard(const Rect* inRect, ThemeDrawState inState);
// A line across the longer side of inRect (horizontal when it is wider than high).
OSStatus DrawThemeSeparator(const Rect* inRect, ThemeDrawState inState);

using ThemeArrowOrientation = uint16_t;
enum : ThemeArrowOrientation { kThemeArrowLeft = 0, kThemeArrowDown = 1, kThemeArrowRight = 2, kThemeArrowUp = 3 };
using ThemePopupArrowSize = uint16_t;
enum : ThemePopupArrowSize {
    kThemeArrow3pt = 0, kThemeArrow5pt = 1, kThemeArrow7pt = 2, kThemeArrow9pt = 3,
};
// A solid triangle pointing inOrientation, centred in inBounds: 7 pt is 7 pixels wide and 4 high.
OSStatus DrawThemePopupArrow(const Rect* inBounds, ThemeArrowOrientation inOrientation, ThemePopupArrowSize inSize,
                             ThemeDrawState inState, ThemeEraseUPP inEraseProc, uint32_t inEraseData);

// ---- Tabs -----------------------------------------------------------------------------------------------
using ThemeTabStyle = uint16_t;
enum : ThemeTabStyle {
    kThemeTabNonFront = 0, kThemeTabNonFrontPressed = 1, kThemeTabNonFrontInactive = 2,
    kThemeTabFront = 3, kThemeTabFrontInactive = 4, kThemeTabNonFrontUnavailable = 5, kThemeTabFrontUnavailable = 6,
};
// One tab on top of the pane (direction north only).
OSStatus DrawThemeTab(const Rect* inRect, ThemeTabStyle inStyle);
OSStatus DrawThemeTabPane(const Rect* inRect, ThemeDrawState inState);

// ---- Text -----------------------------------------------------------------------------------------------
// Draws inString in the theme font, in the port's colour, inside inBox: wrapped at its width when
// inWrapToWidth (from its top), else on one line centred vertically; inJust 0 flush left, 1 centred,
// -1 flush right. Dimmed for an inactive or unavailable state.
OSStatus DrawThemeTextBox(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState, Boolean inWrapToWidth,
                          const Rect* inBox, int16_t inJust, void* inContext);
enum : int16_t { teFlushDefault = 0, teCenter = 1, teFlushRight = -1, teFlushLeft = -2 };
// The width (ioBounds->h, with ioBounds->h 0 on entry: no wrapping) and height (ioBounds->v) the text
// takes; outBaseline the ascent, negative (pixels above the baseline).
OSStatus GetThemeTextDimensions(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState,
                                Boolean inWrapToWidth, Point* ioBounds, int16_t* outBaseline);

// ---- Menus ----------------------------------------------------------------------------------------------
using ThemeMenuType = uint16_t;
enum : ThemeMenuType { kThemeMenuTypePullDown = 0, kThemeMenuTypePopUp = 1, kThemeMenuTypeHierarchical = 2 };
using ThemeMenuState = uint16_t;
enum : ThemeMenuState { kThemeMenuActive = 0, kThemeMenuSelected = 1, kThemeMenuDisabled = 3 };
using ThemeMenuItemType = uint16_t;
// The low byte is the item's kind; the bits above it say where it sits and what the theme paints: at the top
// or bottom of the menu, in a submenu's or a pop-up's background (drawn alike here), and with no
// background (the item's cell is not painted first: the caller's drawing lies on what is there).
enum : ThemeMenuItemType { kThemeMenuItemPlain = 0, kThemeMenuItemHierarchical = 1, kThemeMenuItemScrollUpArrow = 2,
                           kThemeMenuItemScrollDownArrow = 3, kThemeMenuItemAtTop = 0x0100,
                           kThemeMenuItemAtBottom = 0x0200, kThemeMenuItemHierBackground = 0x0400,
                           kThemeMenuItemPopUpBackground = 0x0800, kThemeMenuItemNoBackground = 0x4000 };
using MenuItemDrawingUPP = void (*)(const Rect* inBounds, int16_t inDepth, Boolean inIsColorDevice,
                                    uint32_t inUserData);
OSStatus DrawThemeMenuBackground(const Rect* inMenuRect, ThemeMenuType inMenuType);
// Paints the item's background for its state (selected: the highlight), sets the text colour, then calls
// inDrawProc (may be null) with the item's content rectangle to draw the text or picture; a hierarchical
// item gets its arrow at the right.
OSStatus DrawThemeMenuItem(const Rect* inMenuRect, const Rect* inItemRect, int16_t inVirtualMenuTop,
                           int16_t inVirtualMenuBottom, ThemeMenuState inState, ThemeMenuItemType inItemType,
                           MenuItemDrawingUPP inDrawProc, uint32_t inUserData);
OSStatus DrawThemeMenuSeparator(const Rect* inItemRect);

// ---- Window frames --------------------------------------------------------------------------------------
// The parts of a standard window frame, in any coordinates of the current port (the Window Manager draws
// frames in global coordinates). Active (1) frames are drawn in full colour, inactive (0) pale with a
// dimmed title; pressed (2) darkens a widget.
using ThemeWindowType = uint16_t;
enum : ThemeWindowType {
    kThemeDocumentWindow = 0,
    kThemeMovableDialogWindow = 2,
    kThemeMovableAlertWindow = 4,
    kThemeUtilityWindow = 8,   // floating windows: a narrow title bar with a small title
};
using ThemeTitleBarWidget = uint16_t;
enum : ThemeTitleBarWidget {
    kThemeWidgetCloseBox = 0,
    kThemeWidgetZoomBox = 1,
    kThemeWidgetCollapseBox = 2,
    kThemeWidgetDirtyCloseBox = 6,   // the close box of a window with unsaved changes: a dot inside
};
// The title bar inTitleBar, its title (may be null or empty) centred in inTitleText and clipped to it.
OSStatus DrawThemeWindowFrame(ThemeWindowType inFlavor, const Rect* inTitleBar, ThemeDrawState inState,
                              CFStringRef inTitle, const Rect* inTitleText);
// A box of the title bar in inBox.
OSStatus DrawThemeTitleBarWidget(ThemeWindowType inFlavor, const Rect* inBox, ThemeDrawState inState,
                                 ThemeTitleBarWidget inWidget);
using ThemeGrowDirection = uint16_t;
enum : ThemeGrowDirection { kThemeGrowRight = 1 << 2, kThemeGrowDown = 1 << 3 };
// The grow box whose top-left is inOrigin: 15 x 15 pixels (11 x 11 when small), ridges toward the
// bottom-right corner.
OSStatus DrawThemeStandaloneGrowBox(Point inOrigin, ThemeGrowDirection inGrowDirection, Boolean inIsSmall,
                                    ThemeDrawState inState);
