// FontChooser.cpp - the font chooser window: a floating window with the installed families (names beginning
// with "." left out), the chosen family's typefaces and the usual sizes. It shows the selection the panel
// was told, and every choice goes to the panel's receiver as the font-selection event.
#include "text/FontPanel.h"

#include "text/richtext/RichText.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Each of these three codes serves twice: MakeChooser looks a popup up by it as a control
// signature, and ChooserCommands receives it as the popup's command. The nib has to carry the same
// code in both places.
constexpr uint32_t kFamilyCommand = FOUR_CHAR_CODE("ffam");
constexpr uint32_t kFaceCommand = FOUR_CHAR_CODE("ffac");
constexpr uint32_t kSizeCommand = FOUR_CHAR_CODE("fsiz");
// Popup item n stands for kSizes[n - 1], and MakeChooser starts on item 4, so inserting a size
// before 12 changes the starting size.
constexpr int16_t kSizes[] = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144};

// State shared by all functions of the window. The popups count from 1 and the vectors from 0, so
// popup value v means element v - 1; families and faces therefore have to be refilled together
// with their menus.
struct Chooser {
    WindowRef window = 0;
    ControlRef family = 0, face = 0, size = 0;
    std::vector<FontChooserFamily> families;
    std::vector<FMFontStyle> faces;   // of the shown family
};

Chooser& TheChooser()
{
    static Chooser chooser;
    return chooser;
}

// Replaces a popup's items. The control's maximum has to follow the number of items, since the
// Control Manager limits a value to it and a later entry could not be selected.
void Fill(ControlRef popup, const std::vector<std::string>& items)
{
    MenuRef menu = GetControlPopupMenuHandle(popup);
    if (!menu)
        return;
    DeleteMenuItems(menu, 1, CountMenuItems(menu));
    for (const std::string& item : items) {
        CFStringRef text = CFStringCreateWithCString(nullptr, item.c_str(), kCFStringEncodingUTF8);
        // A name that cannot be converted still gets an item, because skipping it would shift
        // every later item away from its vector element.
        AppendMenuItemTextWithCFString(menu, text ? text : CFSTR("?"), 0, 0, nullptr);
        if (text)
            CFRelease(text);
    }
    SetControl32BitMaximum(popup, int32_t(items.size()));
}

// The answer is -1 for a family the list leaves out, in which case ShowSelection keeps the popups
// as they are.
int FamilyIndex(const Chooser& c, FMFontFamily family)
{
    for (size_t i = 0; i < c.families.size(); i++)
        if (c.families[i].family == family)
            return int(i);
    return -1;
}

// Shows the family's faces, the one closest to style chosen.
void ShowFaces(Chooser& c, FMFontFamily family, FMFontStyle style)
{
    c.faces = FontChooserFaces(family);
    std::vector<std::string> names;
    for (FMFontStyle s : c.faces)
        names.push_back(FontChooserFaceName(s));
    Fill(c.face, names);
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    // The Font Manager finds the closest font and reports in intrinsic the style that font has by
    // itself. Asking for bold (1) in a family with only a plain face gives 0, so the plain face is
    // selected. If the call fails, intrinsic stays 0 as well.
    FMGetFontFromFontFamilyInstance(family, style, &font, &intrinsic);
    auto it = std::find(c.faces.begin(), c.faces.end(), intrinsic);
    // With faces {0, 1, 2} and intrinsic 2 the position is 2 and the popup value 3; a style not in
    // the list falls back to the first item.
    SetControl32BitValue(c.face, it == c.faces.end() ? 1 : int32_t(it - c.faces.begin()) + 1);
}

// Carries the panel's selection into the popups. It does not call Choose, so showing a selection
// does not send it back to the receiver.
void ShowSelection(Chooser& c)
{
    FontSelectionQDStyle style{};
    if (!c.window || !QVFontPanelSelection(&style))
        return;
    int index = FamilyIndex(c, style.fontFamily);
    if (index < 0)
        return;
    SetControl32BitValue(c.family, index + 1);
    ShowFaces(c, style.fontFamily, style.fontStyle);
    // Sizes outside the list show as the nearest one. The strict comparison keeps the smaller on a
    // tie: 16 lies 2 from both 14 and 18 and shows as 14.
    int nearest = 0;
    for (int i = 0; i < int(std::size(kSizes)); i++)
        if (std::abs(kSizes[i] - int(style.size)) < std::abs(kSizes[nearest] - int(style.size)))
            nearest = i;
    SetControl32BitValue(c.size, nearest + 1);
}

// Reads all three popups and sends them as one choice, whichever of them changed. A value outside
// its list, as with a family that has no faces, sends nothing.
void Choose(const Chooser& c)
{
    const int32_t f = GetControl32BitValue(c.family), s = GetControl32BitValue(c.face),
                  z = GetControl32BitValue(c.size);
    if (f < 1 || size_t(f) > c.families.size() || s < 1 || size_t(s) > c.faces.size() || z < 1 ||
        size_t(z) > std::size(kSizes))
        return;
    QVFontPanelChoose(c.families[size_t(f - 1)].family, c.faces[size_t(s - 1)], kSizes[z - 1]);
}

OSStatus ChooserCommands(EventHandlerCallRef, EventRef event, void*)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    Chooser& c = TheChooser();
    switch (command.commandID) {
    case kFamilyCommand: {
        const int32_t f = GetControl32BitValue(c.family);
        const int32_t s = GetControl32BitValue(c.face);
        // The face has to be read before ShowFaces replaces c.faces, as the popup value indexes
        // the old family's list. Passing it on keeps an italic choice italic when the new family
        // has such a face.
        const FMFontStyle previous = s >= 1 && size_t(s) <= c.faces.size() ? c.faces[size_t(s - 1)] : 0;
        if (f >= 1 && size_t(f) <= c.families.size())
            ShowFaces(c, c.families[size_t(f - 1)].family, previous);
        // Comes after ShowFaces so that the new family goes out with a face of its own.
        Choose(c);
        return noErr;
    }
    case kFaceCommand:
    case kSizeCommand:
        Choose(c);
        return noErr;
    default:
        return eventNotHandledErr;
    }
}

// Builds the window on first use and returns at once afterwards. The families are read only here,
// so the list stays the same for as long as the window exists.
bool MakeChooser(Chooser& c)
{
    if (c.window)
        return true;
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("FontChooser"), &nib) != noErr)
        return false;
    OSStatus err = CreateWindowFromNib(nib, CFSTR("FontChooser"), &c.window);
    DisposeNibReference(nib);
    if (err != noErr) {
        // A zero window makes the next show try again and keeps the other functions from using it.
        c.window = 0;
        return false;
    }
    const ControlID family{kFamilyCommand, 0}, face{kFaceCommand, 0}, size{kSizeCommand, 0};
    GetControlByID(c.window, &family, &c.family);
    GetControlByID(c.window, &face, &c.face);
    GetControlByID(c.window, &size, &c.size);
    c.families = FontChooserFamilies();
    std::vector<std::string> names;
    for (const FontChooserFamily& f : c.families)
        names.push_back(f.name);
    Fill(c.family, names);
    std::vector<std::string> sizes;
    for (int16_t s : kSizes)
        sizes.push_back(std::to_string(s));
    Fill(c.size, sizes);
    SetControl32BitValue(c.size, 4);   // 12 points
    if (!c.families.empty())
        ShowFaces(c, c.families.front().family, 0);
    // Commands from the popups travel up to their window, so one handler there serves all three.
    static const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
    InstallWindowEventHandler(c.window, ChooserCommands, 1, &commands, nullptr, nullptr);
    return true;
}

}  // namespace

std::vector<FontChooserFamily> FontChooserFamilies()
{
    std::vector<FontChooserFamily> out;
    FMFontFamilyIterator it{};
    if (FMCreateFontFamilyIterator(nullptr, nullptr, kFMDefaultOptions, &it) != noErr)
        return out;
    FMFontFamily family = kInvalidFontFamily;
    while (FMGetNextFontFamily(&it, &family) == noErr) {
        std::string name = RichFontFamilyName(family);
        if (name.empty() || name[0] == '.')
            continue;
        out.push_back({family, name});
    }
    FMDisposeFontFamilyIterator(&it);
    // Names compare byte by byte, so capitals sort before small letters; the family number settles
    // equal names and keeps the order definite.
    std::sort(out.begin(), out.end(), [](const FontChooserFamily& a, const FontChooserFamily& b) {
        return a.name < b.name || (a.name == b.name && a.family < b.family);
    });
    return out;
}

std::vector<FMFontStyle> FontChooserFaces(FMFontFamily family)
{
    std::vector<FMFontStyle> faces;
    FMFontFamilyInstanceIterator it{};
    if (FMCreateFontFamilyInstanceIterator(family, &it) != noErr)
        return faces;
    FMFont font = kInvalidFont;
    FMFontStyle style = 0;
    FMFontSize size = 0;
    // A family can list the same style several times, for instance once for each bitmap size; only
    // its first appearance is kept.
    while (FMGetNextFontFamilyInstance(&it, &font, &style, &size) == noErr)
        if (std::find(faces.begin(), faces.end(), style) == faces.end())
            faces.push_back(style);
    FMDisposeFontFamilyInstanceIterator(&it);
    return faces;
}

// Width words come before weight and slant: 0x21 gives "Condensed Bold". Bits without a word here
// are ignored, so underline (0x04) alone gives "Regular".
std::string FontChooserFaceName(FMFontStyle style)
{
    std::string name;
    auto add = [&](const char* word) {
        if (!name.empty())
            name += ' ';
        name += word;
    };
    if (style & 0x20)
        add("Condensed");
    if (style & 0x40)
        add("Expanded");
    if (style & 0x01)
        add("Bold");
    if (style & 0x02)
        add("Italic");
    return name.empty() ? "Regular" : name;
}

// Zero until a first show has succeeded; hiding the window does not reset it.
WindowRef QVFontChooserWindow() { return TheChooser().window; }

void QVFontChooserShow(bool show)
{
    Chooser& c = TheChooser();
    if (!show) {
        if (c.window)
            HideWindow(c.window);
        return;
    }
    if (!MakeChooser(c))
        return;
    // The popups are set while the window is still hidden, so it appears with the current
    // selection.
    ShowSelection(c);
    ShowWindow(c.window);
}

// A hidden window is not updated; QVFontChooserShow catches up when it is shown again.
void QVFontChooserSelectionChanged()
{
    Chooser& c = TheChooser();
    if (c.window && IsWindowVisible(c.window))
        ShowSelection(c);
}
