// FontPanel.h - the font panel's side of the program: which font the selection has, which event target
// hears the user's choices, and whether the panel shows.
//
// | function                                          | status                                    | built by  |
// |---------------------------------------------------|-------------------------------------------|-----------|
// | QVSetFontInfoForSelection, QVFontPanelReceiver,   | built                                     |           |
// | QVFontPanelSelection, QVFontPanelChoose           |                                           |           |
// | QVIsFontPanelVisible, QVShowHideFontPanel         | built: our font chooser window            |           |
// | (text/FontChooser.cpp)                            | (FontChooser.cpp)                         |           |
//
// A choice in the panel reaches the receiver as the font-selection event (class 'font', kind 2) with the
// chosen face's font descriptor ('ctfd', a CTFontDescriptorRef of type 'ctfy', valid while the receiver
// answers: a receiver that keeps it retains it; null when no installed font draws the family), and the
// chosen QuickDraw family ('fmfm'), style ('fmst') and whole point size ('fmsz'), 16 bits each. The
// receiver is not retained: a window clears it (count 0, no receiver) before it goes away, and a receiver
// whose target went away without doing so is forgotten (nothing is sent there, QVFontPanelReceiver answers
// null).
//
// The panel is a floating window of our own (FontChooser.cpp): the installed families (names beginning
// with "." left out), the family's typefaces and the usual sizes, showing the selection it was told.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>
#include <string>
#include <vector>

// The font-selection event and its parameters.
namespace font_event {
constexpr uint32_t kClass = FOUR_CHAR_CODE("font");
constexpr uint32_t kSelection = 2;
constexpr EventParamName kFamily = FOUR_CHAR_CODE("fmfm");
constexpr EventParamName kStyle = FOUR_CHAR_CODE("fmst");
constexpr EventParamName kSize = FOUR_CHAR_CODE("fmsz");
constexpr EventParamName kDescriptor = FOUR_CHAR_CODE("ctfd");
constexpr EventParamType kShort = FOUR_CHAR_CODE("shor");
}  // namespace font_event

constexpr OSType kFontSelectionQDType = FOUR_CHAR_CODE("qstl");      // a QuickDraw style record
constexpr OSType kFontSelectionCoreTextType = FOUR_CHAR_CODE("ctfd"); // a font descriptor

// OFFSET SIZE FIELD
//    0     4  version (0)
//    4     2  fontFamily
//    6     2  fontStyle (QuickDraw face bits)
//    8     2  size (points)
//   10     1  hasColor
//   11     1  reserved
//   12     6  color
#pragma pack(push, 2)
struct FontSelectionQDStyle {
    uint32_t version;
    int16_t fontFamily;
    int16_t fontStyle;
    uint16_t size;
    uint8_t hasColor;
    uint8_t reserved;
    RGBColor color;
};
#pragma pack(pop)
static_assert(sizeof(FontSelectionQDStyle) == 18);

// Tells the panel the selection's font: count 1 with one style of type ('qstl': a FontSelectionQDStyle;
// 'ctfd': a pointer to one CTFontDescriptorRef, whose installed font at its size, 12 points when it has
// none, becomes the selection; a name no installed font has leaves the selection as it was), count 0 for
// none. The receiver is stored first, whatever follows: paramErr (-50) for more than one style or another
// type.
OSStatus QVSetFontInfoForSelection(OSType styleType, uint32_t count, const void* styles, EventTargetRef receiver);
// The target a choice is sent to (null: none), and the QuickDraw style the panel last took (false: none
// since the selection was cleared).
EventTargetRef QVFontPanelReceiver();
bool QVFontPanelSelection(FontSelectionQDStyle* style);
// The user chose a font in the panel: it becomes the panel's selection and is sent to the receiver.
// eventNotHandledErr when there is no receiver, else what the receiver answers.
OSStatus QVFontPanelChoose(int16_t fontFamily, int16_t fontStyle, double size);

Boolean QVIsFontPanelVisible();
// Shows the panel when hidden and hides it when shown: 0.
OSStatus QVShowHideFontPanel();

// The chooser's lists: the families it offers (sorted by name), a family's faces (QuickDraw styles, in the
// family's order) and a face's name ("Regular", "Bold Italic" ...).
struct FontChooserFamily {
    FMFontFamily family;
    std::string name;
};
std::vector<FontChooserFamily> FontChooserFamilies();
std::vector<FMFontStyle> FontChooserFaces(FMFontFamily family);
std::string FontChooserFaceName(FMFontStyle style);
// The chooser's window (0 before it was first shown, or when its description is missing), showing and
// hiding it, and following a new selection while shown.
WindowRef QVFontChooserWindow();
void QVFontChooserShow(bool show);
void QVFontChooserSelectionChanged();
