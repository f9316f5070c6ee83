// ToolPaletteClass.h - the tool palette object behind the plain functions of ToolPalette.h: its window
// (from the nib "toolpalette"), its fourteen tool buttons and the four attribute controls below them, and
// the callbacks of its buttons, window and controls. One object exists, made at start-up or on first need,
// and kept until the program quits.
//
// The palette does not own a window's tool: each drawing window keeps its own currentTool, which the
// palette shows in its buttons and writes when the user clicks one. Open and visible are apart: Open and
// Close change what the user wants (mIsOpen) and the visibility, Show and Hide only the visibility, so a
// palette the user closed stays closed across window switches.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/dialogs/HelpTags.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstdint>

// Control ids of the palette window.
constexpr uint32_t kToolButtonSignature = 0x746F6F6C;    // 'tool', ids 1-14
constexpr uint32_t kColorControlSignature = 0x636F6C72;  // 'colr': 1 fills, 2 lines
constexpr uint32_t kWidthControlSignature = 0x77696474;  // 'widt', 1
constexpr uint32_t kTranControlSignature = 0x7472616E;   // 'tran', 1 (also the pop-up's slider and label)
constexpr int16_t kToolButtonCount = 14;
constexpr int16_t kRectButton = 8, kDropperButton = 12;
constexpr ControlPartCode kLivePreviewPart = 129;   // the transparency swatch drawn from the slider

class CToolPalette {
public:
    CToolPalette();
    virtual ~CToolPalette();
    CToolPalette(const CToolPalette&) = delete;
    CToolPalette& operator=(const CToolPalette&) = delete;

    static CToolPalette* stGlobalToolPalette;
    static bool stToolIsLocked;

    void Hide();
    void Show();
    bool IsVisible() const;
    void Open();
    void Close();
    bool IsOpen() const { return mIsOpen; }
    void SetWindowTool(DocWindow window, int16_t tool);
    void ResetTool(DocWindow window);
    void UpdateFor(DocWindow window);
    WindowRef ToolPaletteWindow() const { return mWindow; }
    DocWindow CurrentWindow() const { return mCurrentWindow; }

    void GetSelectedToolButton(int16_t* button, int16_t* dropper, int16_t* rect) const;
    void SetSelectedToolButton(int16_t button, int16_t dropper, int16_t rect);
    void SetRectTool(int16_t choice);
    void SetDropperTool(int16_t choice);
    static void AddICNSToButtonControl(ControlRef control, const char* iconName);

    OSStatus DoControlHit(EventHandlerCallRef call, EventRef event);
    static OSStatus HandleWindowEvent(EventHandlerCallRef call, EventRef event, void* userData);
    static OSStatus DoControlHit(EventHandlerCallRef call, EventRef event, void* userData);
    // The help tags of the four attribute controls (strings of 'STR#' 8011): over the fills and lines
    // controls the part under the mouse (pattern strip, background or foreground square) with that part as
    // the hot rectangle, nothing outside the three; the width and transparency controls anywhere.
    static OSStatus GetHelpContentForUserControls(ControlRef control, Point globalMouse, HMContentRequest request,
                                                  HMContentProvidedType* provided, HMHelpContentRec* content);

    // The attribute controls (PaletteControls.cpp).
    static void DrawFillsControl(ControlRef control, ControlPartCode part);
    static void DrawLinesControl(ControlRef control, ControlPartCode part);
    static void DrawLineWidthControl(ControlRef control, ControlPartCode part);
    static void DrawTransparencyControl(ControlRef control, ControlPartCode part);
    static ControlPartCode TrackFillsControl(ControlRef control, Point start, ControlActionUPP action);
    static ControlPartCode TrackLinesControl(ControlRef control, Point start, ControlActionUPP action);
    static ControlPartCode TrackLineWidthControl(ControlRef control, Point start, ControlActionUPP action);
    static ControlPartCode TrackTransparencyControl(ControlRef control, Point start, ControlActionUPP action);
    void DrawMyFillsControl(ControlRef control);
    void DrawMyLineWidthControl(ControlRef control);
    void DrawMyTransparencyControl(ControlRef control, ControlPartCode part);
    ControlPartCode TrackMyFillsControl(ControlRef control, Point start);
    ControlPartCode TrackMyLinesControl(ControlRef control, Point start) { return TrackMyFillsControl(control, start); }
    ControlPartCode TrackMyLineWidthControl(ControlRef control, Point start);
    ControlPartCode TrackMyTransparencyControl(ControlRef control, Point start);
    void SetPatFromMenu(DocWindow window, int16_t item, bool isFill);
    void SetColorFromMenu(DocWindow window, int16_t item, bool isFill, bool isForeground);
    void SetWeightFromMenu(int16_t item);
    void SetTransparency(int16_t sliderValue, bool updatePalette);
    // The attributes the controls show: the served window's selection, mixed values made displayable.
    GraphicElement DisplayedAttributes() const;

private:
    void ConnectToControls();
    void InstallEventHandlers();
    void InstallRectPopupMenu();
    void InstallEyeDropperPopupMenu();
    void PositionPalette();

    bool mIsOpen = true;
    WindowRef mWindow = 0;
    int16_t mRectTool = 1;
    int16_t mDropperTool = 1;
    DocWindow mCurrentWindow = 0;
    ControlRef mToolButtons[kToolButtonCount] = {};
    ControlRef mFillsControl = 0;
    ControlRef mLinesControl = 0;
    ControlRef mLineWidthControl = 0;
    ControlRef mTransparencyControl = 0;
    Handle mReference;   // the window's reference constant
};

// The geometry of the fills and lines controls (kind 1 fills, 2 lines), QuickDraw rectangles.
void CalcFillForeColorRects(const Rect* bounds, Rect* outer, Rect* inner, int16_t kind);
void CalcFillBackColorRects(const Rect* bounds, Rect* outer, Rect* inner, int16_t kind);
void CalcFillPatternRects(const Rect* bounds, Rect* outer, Rect* inner, int16_t kind);
// Whether the local point lies in that part of a control of bounds *rect; on a hit *rect becomes the part.
Boolean PointInPatPart(Point point, Rect* rect);
Boolean PointInBackPart(Point point, Rect* rect);
Boolean PointInForePart(Point point, Rect* rect);
// The pen width of a line-weight menu item (1/256 point); -1 for the pen dialog's item 9.
int16_t LineWeightOfItem(int16_t item);
// The transparency pop-up's label: "%d%%" of 100 - value, moved over the slider's thumb.
void drawSliderFeedback(ControlRef slider);
