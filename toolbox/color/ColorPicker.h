// ColorPicker.h - the system colour picker: NPickColor and its record.
//
// The dialog belongs to the display backend (its PickColor service): the desktop backend shows its own,
// headless answers from the test's script (toolbox/display/headless). The picker is modal; while the user
// moves the colour, colorProc (when set) receives each new colour. On return newColorChosen says whether
// the user chose a colour (false: cancelled, the record's colour unchanged). A chosen colour may come back
// in a profile other than the one passed: that profile is then the caller's reference to close.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/color/ColorSync.h"

struct PMColor {
    CMProfileRef profile;
    CMColor color;
};
using NPMColor = PMColor;
using ColorChangedProcPtr = void (*)(int32_t userData, NPMColor* newColor);
using UserEventProcPtr = Boolean (*)(void* event);

enum : uint32_t {
    kColorPickerDialogIsMoveable = 1,
    kColorPickerDialogIsModal = 2,
    kColorPickerAppIsColorSyncAware = 0x10,
};
enum : int16_t { kAtSpecifiedOrigin = 0, kDeepestColorScreen = 1, kCenterOnMainScreen = 2 };

struct PickerMenuItemInfo {   // the edit-menu items the picker may use; -1 = none
    int16_t editMenuID;
    int16_t cutItem;
    int16_t copyItem;
    int16_t pasteItem;
    int16_t clearItem;
    int16_t undoItem;
};

struct NColorPickerInfo {
    PMColor theColor;          // in: the starting colour; out: the chosen colour, possibly in another profile
    CMProfileRef dstProfile;
    uint32_t flags;
    int16_t placeWhere;
    Point dialogOrigin;        // global; read with kAtSpecifiedOrigin
    OSType pickerType;         // 'CMYK', 'RGB ' or 0
    UserEventProcPtr eventProc;
    ColorChangedProcPtr colorProc;
    int32_t colorProcData;
    Str255 prompt;             // length-prefixed, shown above the colours
    PickerMenuItemInfo mInfo;
    Boolean newColorChosen;
};

// Runs the picker on info. paramErr for a null record; userCanceledErr when no picker can be shown (the
// backend offers none, or headless had no answer scripted). A cancel by the user answers noErr with
// newColorChosen false.
OSErr NPickColor(NColorPickerInfo* info);
