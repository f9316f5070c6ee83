// CMYKMode.h - the CMYK drawing flag of the preferences, the generic RGB and CMYK profiles and a
// stand-alone RGB-to-CMYK conversion through them, the colour editor's run of the system colour picker,
// and the names of the document's spot colours.
//
// The drawing code asks DrawingInCMYK before it builds Quartz colour components or colour spaces; the
// flag is bit 0x4000000 of the preferences' 32-bit option flags (shell/preferences/Preferences.h) and is stored with
// them.
//
// Spot colour records (82 bytes each, one per user-definable colour, position = colour index - 90), as
// this file reads them from the document's spot colour data:
// OFFSET SIZE FIELD
//    0    64  name: length byte, up to 63 characters
//   64     6  RGB equivalent
//   70     8  CMYK equivalent
//   78     2  book number (0 = no spot colour)
//   80     2  colour number (0 = no spot colour)
// A record holds a spot colour only when both numbers are non-zero.
#pragma once

#include "shell/preferences/Preferences.h"
#include "toolbox/Types.h"
#include "toolbox/color/ColorPicker.h"
#include "toolbox/color/ColorSync.h"
#include "toolbox/memory/Handles.h"

// ---- The preferences' CMYK flag (kPrefsDrawInCMYK of currentPrefs' option flags) ------------------------
// False while there are no preferences; setting it then has nowhere to keep the bit and does nothing.
Boolean DrawingInCMYK();
void SetDrawingInCMYK(Boolean cmyk);

// ---- Generic profiles ---------------------------------------------------------------------------------
// Each opened once by path and cached for the run; every successful call adds one reference to the
// cached profile (the caller closes its own). A failure prints to standard error and caches nothing, so
// the next call tries again.
CMProfileRef OpenGenericRGBProfile();
CMProfileRef OpenGenericCMYKProfile();

// dst receives src matched from the generic RGB profile to the generic CMYK profile; on an error (of
// making the colour world or of matching) dst holds the unchanged copy of src.
CMError GenericRGBtoCMYK(const CMColor* src, CMColor* dst);

// ---- The system colour picker (toolbox/color/ColorPicker.h) ----------------------------------------------
// The colour editor's request, cleared by it before it fills it.
#pragma pack(push, 2)
struct ColorPickRequestRec {
    int32_t editorData[2];   // the colour editor's; not read here
    CMColor startColor;      // RGB or CMYK components 0 to 65535
    CMColor pickedColor;     // written when a colour was chosen
    Str255 prompt;           // length-prefixed
    OSType pickerType;       // passed to the picker
    Boolean cmyk;            // the colours are CMYK
};
#pragma pack(pop)
static_assert(offsetof(ColorPickRequestRec, pickedColor) == 16);
static_assert(offsetof(ColorPickRequestRec, pickerType) == 280);

// The picker's current colour, written by MyColorChangedProc each time the user changes it.
extern PMColor chosenColor;

Boolean PickAColorWithColorPicker(ColorPickRequestRec* request);
void MyColorChangedProc(int32_t userData, NPMColor* newColor);
ColorChangedProcPtr GetMyColorChangeUPP();

// ---- Spot colour names ---------------------------------------------------------------------------------
// Read from the current document's spot colour data (the notebook's spotColors field); without a current
// document or spot data there are none.
constexpr int32_t kSpotColorRecordSize = 82;

// True when the record at position (0-based) holds a spot colour. A position outside the data answers
// false.
Boolean HaveAPantoneColor(int16_t position);
// As HaveAPantoneColor; in the true case name (256 bytes) receives the length-prefixed name, length
// byte included (at most 63 characters).
Boolean GetPantoneStringEquivalent(int16_t position, unsigned char* name);
