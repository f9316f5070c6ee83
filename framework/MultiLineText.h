// MultiLineText.h - multi-line text fields: a text object (toolbox/fonts/TextObjects) inside a user-pane
// control of a window or dialog. The pane's procedures draw the field with its edit-text frame and focus
// ring, take and give up the keyboard focus, blink the caret and set the cursor; an event handler on the
// control takes clicks, Tab, the edit commands and their menu status. Editable and read-only fields.
//
// | function / record                                                   | status |
// |---------------------------------------------------------------------|--------|
// | TPPaneRec, mUPOpenControl, mUPOpenReadOnlyControl, mUPCloseControl, | built  |
// | mUPCreateControl, mUPDisposeControl, IsmUPControl                   |        |
// | the pane procedures, MLTEControlEventHandler                        | built  |
// | mUPSetText ... mUPSetEncodedText, mUPGetText ... mUPGetEncodedText  | built  |
// | mUPSelectAll, mUPGetSelection, mUPSetSelection                      | built  |
// | mUPSetTextSize, mUPSetTextFont, mUPSetTextColor,                    | built  |
// | mUPSetBackgroundColor, mUPDoEditCommand                             |        |
// | mUPGetContents, mUPSetContents                                      | built  |
//
// The record is a handle held as the control's reference value (its id). The styled contents
// (mUPGetContents, mUPSetContents) are the text object's flattened form, made and read in memory.
#pragma once

#include "toolbox/controls/Controls.h"
#include "toolbox/fonts/TextObjects.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
struct TPPaneRec {
    TXNObject txnObject;
    TXNFrameID txnFrame;
    ControlRef userPane;
    WindowRef owner;
    CGrafPtr drawPort;
    uint8_t inFocus;
    uint8_t isActive;     // 1 when made
    uint8_t textActive;   // the activation last given to the text object
    uint8_t inDialog;     // the owner is a dialog window (kind 2)
    Rect textArea;        // the control's bounds inset by 2, where the text is laid out when made
    Rect focusRect;       // the control's bounds: the focus ring goes around it
    Rect frameRect;       // the control's bounds: the edit-text frame goes around it; the hit area
    RgnHandle frameRgn;
    EventHandlerRef handlerRef;
    uint32_t features;
    uint8_t readOnly;
};
#pragma pack(pop)

using TPPaneHandle = THandle<TPPaneRec>;

constexpr ControlPartCode kmUPTextPart = 1;
constexpr ControlFocusPart kmUPFocusPart = 100;   // asks the field to take the focus
constexpr uint32_t kmUPCreateFeatures = 1438;     // embedding, focus, idle, activate, background, click focus,
                                                  // live feedback

OSStatus mUPOpenControl(ControlRef control);
OSStatus mUPOpenReadOnlyControl(ControlRef control);
OSStatus mUPCloseControl(ControlRef control);                          // 0
OSStatus mUPCreateControl(WindowRef window, const Rect* bounds, ControlRef* out);
OSStatus mUPDisposeControl(ControlRef control);                        // 0
Boolean IsmUPControl(ControlRef control);
// The field's record, or null when the control is none.
TPPaneHandle mUPRecord(ControlRef control);

// Text replacing the current selection.
OSStatus mUPSetText(ControlRef control, const void* utf16, uint32_t bytes);
OSStatus mUPSetAsciiText(ControlRef control, const void* bytes, uint32_t length);
OSStatus mUPSetCFStringText(ControlRef control, CFStringRef text);
// encoding 0xFFFF: the application's. See the .cpp for the font rule.
OSStatus mUPSetEncodedText(ControlRef control, const void* bytes, uint32_t length, TextEncoding encoding);
// The whole text (the object's own UTF-16, or 'TEXT' in the application's encoding), or the selection; the
// caller owns the handle.
OSStatus mUPGetText(ControlRef control, Handle* out);
OSStatus mUPGetAsciiText(ControlRef control, Handle* out);
OSStatus mUPGetSelectedText(ControlRef control, Handle* out);
OSStatus mUPGetSelectedAsciiText(ControlRef control, Handle* out);
OSStatus mUPGetCFStringText(ControlRef control, CFStringRef* out);
// The whole text converted to preferred (when given and possible) or to the encoding the system finds
// fitting; *used the encoding of the bytes.
OSStatus mUPGetEncodedText(ControlRef control, Handle* out, TextEncoding* used, const TextEncoding* preferred);
OSStatus mUPSelectAll(ControlRef control);
OSStatus mUPGetSelection(ControlRef control, int32_t* start, int32_t* end);
OSStatus mUPSetSelection(ControlRef control, int32_t start, int32_t end);
OSStatus mUPSetTextSize(ControlRef control, int16_t size);
OSStatus mUPSetTextFont(ControlRef control, int16_t family);
OSStatus mUPSetTextColor(ControlRef control, const RGBColor* color);
OSStatus mUPSetBackgroundColor(ControlRef control, const RGBColor* color);
// 1 cut, 2 copy, 3 paste, 4 clear, as the command handler does them; others nothing.
OSStatus mUPDoEditCommand(ControlRef control, int16_t command);
OSStatus mUPGetContents(ControlRef control, Handle* out);
OSStatus mUPSetContents(ControlRef control, Handle contents);

// The pane procedures and the control's handler.
void TPPaneDrawProc(ControlRef control, ControlPartCode part);
ControlPartCode TPPaneHitTestProc(ControlRef control, Point where);
void TPPaneIdleProc(ControlRef control);
void TPPaneActivateProc(ControlRef control, Boolean activating);
ControlPartCode TPPaneFocusProc(ControlRef control, ControlFocusPart action);
OSStatus MLTEControlEventHandler(EventHandlerCallRef call, EventRef event, void* userData);
extern const EventTypeSpec gMLTEControlEvents[6];
