// FontPanelTest.cpp - the font panel's bridge: what a selection tells it (and what it refuses), a choice
// in the panel sent to the receiver as the font-selection event, and showing and hiding.
#include "text/FontPanel.h"
#include "tests/support/FixedAdvanceFont.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/fonts/FontDescriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What FontEvent heard last. The count adds up over all events, while the other fields describe
// the latest one.
struct Heard {
    int count = 0;
    int16_t family = 0, style = 0, size = 0;
    bool hadDescriptor = false;   // the event has the 'ctfd' parameter
    std::string postScriptName;   // of the descriptor, empty when it was null
    double points = 0;            // the descriptor's size
};

// Null and objects that aren't strings give an empty result. The reference stays with the caller,
// who still has to release it.
std::string Utf8(CFTypeRef string)
{
    char buffer[256] = {};
    if (string && CFGetTypeID(string) == CFStringGetTypeID())
        CFStringGetCString(static_cast<CFStringRef>(string), buffer, sizeof buffer, kCFStringEncodingUTF8);
    return buffer;
}

// The PostScript name of the face a family draws style with; empty for an unknown family.
std::string FaceName(FMFontFamily family, FMFontStyle style)
{
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    std::string name;
    if (FMGetFontFromFontFamilyInstance(family, style, &font, &intrinsic) == noErr)
        FontPostScriptName(font, &name);
    return name;
}

// An installed family (the first the registry numbers) and one number no family has.
FMFontFamily InstalledFamily()
{
    // Passes over families whose plain face yields no PostScript name, since the tests recognise a
    // face by that name.
    FMFontFamilyIterator it{};
    FMCreateFontFamilyIterator(nullptr, nullptr, kFMDefaultOptions, &it);
    FMFontFamily family = kInvalidFontFamily;
    while (FMGetNextFontFamily(&it, &family) == noErr && FaceName(family, 0).empty()) {
    }
    FMDisposeFontFamilyIterator(&it);
    return family;
}
constexpr FMFontFamily kNoSuchFamily = 7;

// Unpacks the event into the Heard that was given as user data when the handler was installed, so
// that object has to live as long as the handler does.
OSStatus FontEvent(EventHandlerCallRef, EventRef event, void* data)
{
    auto* heard = static_cast<Heard*>(data);
    heard->count++;
    GetEventParameter(event, FOUR_CHAR_CODE("fmfm"), FOUR_CHAR_CODE("shor"), nullptr, 2, nullptr, &heard->family);
    GetEventParameter(event, FOUR_CHAR_CODE("fmst"), FOUR_CHAR_CODE("shor"), nullptr, 2, nullptr, &heard->style);
    GetEventParameter(event, FOUR_CHAR_CODE("fmsz"), FOUR_CHAR_CODE("shor"), nullptr, 2, nullptr, &heard->size);
    CTFontDescriptorRef descriptor = nullptr;
    // Whether the parameter is there is noted apart from its value, because a choice no installed
    // font draws still sends the parameter, with a null descriptor.
    heard->hadDescriptor = GetEventParameter(event, FOUR_CHAR_CODE("ctfd"), typeCTFontDescriptorRef, nullptr,
                                             sizeof descriptor, nullptr, &descriptor) == noErr;
    // Cleared for every event; with a null descriptor the name and size of the event before would
    // otherwise remain.
    heard->postScriptName.clear();
    heard->points = 0;
    if (descriptor) {
        // The copied attributes belong to this function and are released. The descriptor was
        // merely read from the event and is not.
        CFTypeRef name = CTFontDescriptorCopyAttribute(descriptor, kCTFontNameAttribute);
        heard->postScriptName = Utf8(name);
        if (name)
            CFRelease(name);
        if (CFTypeRef size = CTFontDescriptorCopyAttribute(descriptor, kCTFontSizeAttribute)) {
            CFNumberGetValue(static_cast<CFNumberRef>(size), kCFNumberDoubleType, &heard->points);
            CFRelease(size);
        }
    }
    // Reports the event as handled, which is the noErr the tests get back from QVFontPanelChoose.
    return noErr;
}

TEST(FontPanel, TheSelectionAndReceiverAreKeptAndAChoiceIsSentAsTheFontSelectionEvent)
{
    Heard heard;
    // Limits the handler to class 'font', kind 2, so other events sent to the application target
    // don't raise the count.
    const EventTypeSpec fontSelection{FOUR_CHAR_CODE("font"), 2};
    EventHandlerRef handler = nullptr;
    EventTargetRef target = GetApplicationEventTarget();
    ASSERT_EQ(InstallEventHandler(target, FontEvent, 1, &fontSelection, &heard, &handler), noErr);

    FontSelectionQDStyle style{};
    style.fontFamily = 4;
    style.size = 10;
    ASSERT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, target), noErr);
    FontSelectionQDStyle kept{};
    ASSERT_TRUE(QVFontPanelSelection(&kept));
    EXPECT_EQ(kept.fontFamily, 4);

    // Family 7 differs from the selected family 4, which shows that the event carries the choice
    // and not the selection. The size 13.9 is cut to 13, not rounded to 14.
    EXPECT_EQ(QVFontPanelChoose(7, 2, 13.9), noErr);
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(heard.family, 7);
    EXPECT_EQ(heard.style, 2);
    EXPECT_EQ(heard.size, 13) << "a whole number of points";
    EXPECT_TRUE(heard.hadDescriptor);
    EXPECT_EQ(heard.postScriptName, "") << "no installed font draws family 7: a null descriptor";

    // Refused descriptions still change the receiver; no receiver: nothing is sent.
    EXPECT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 2, &style, nullptr), paramErr);
    EXPECT_EQ(QVFontPanelReceiver(), nullptr);
    EXPECT_EQ(QVSetFontInfoForSelection(FOUR_CHAR_CODE("abcd"), 1, &style, target), paramErr);
    EXPECT_EQ(QVFontPanelReceiver(), target);
    // No descriptions at all is a valid call: it clears the selection, and here the receiver too,
    // so the choice below has nowhere to go and the count stays at 1.
    EXPECT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr), noErr);
    // A null pointer just asks whether there is a selection.
    EXPECT_FALSE(QVFontPanelSelection(nullptr));
    EXPECT_EQ(QVFontPanelChoose(7, 0, 12), eventNotHandledErr);
    EXPECT_EQ(heard.count, 1);
    // The application target outlives this test while heard is a local, so the handler must be
    // gone before the function returns.
    RemoveEventHandler(handler);

    // The starting state is read and not assumed, and the second toggle leaves the panel as the
    // test found it.
    const Boolean was = QVIsFontPanelVisible();
    QVShowHideFontPanel();
    EXPECT_NE(QVIsFontPanelVisible(), was);
    QVShowHideFontPanel();
    EXPECT_EQ(QVIsFontPanelVisible(), was) << "twice: back as it was";
}

// A choice names its face by a font descriptor beside the QuickDraw numbers; a selection described by a
// descriptor becomes the panel's font, at 12 points when the descriptor has no size, and one naming no
// installed font leaves the panel's font as it was.
TEST(FontPanel, AChoiceCarriesTheFacesDescriptorAndADescriptorSelectionBecomesThePanelsFont)
{
    const FMFontFamily family = InstalledFamily();
    ASSERT_NE(family, kInvalidFontFamily) << "no installed font";
    const std::string face = FaceName(family, 1);
    ASSERT_FALSE(face.empty());

    Heard heard;
    const EventTypeSpec fontSelection{FOUR_CHAR_CODE("font"), 2};
    EventHandlerRef handler = nullptr;
    EventTargetRef target = GetApplicationEventTarget();
    ASSERT_EQ(InstallEventHandler(target, FontEvent, 1, &fontSelection, &heard, &handler), noErr);
    // Sets a receiver without a selection, so what is heard next comes from the choice alone.
    ASSERT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, target), noErr);
    // The half point shows the two sizes apart: the descriptor keeps 13.5, while the QuickDraw
    // size can hold only whole points.
    EXPECT_EQ(QVFontPanelChoose(family, 1, 13.5), noErr);
    EXPECT_EQ(heard.family, family);
    EXPECT_EQ(heard.postScriptName, face) << "the bold face's own name";
    EXPECT_DOUBLE_EQ(heard.points, 13.5) << "the descriptor keeps the size the panel had";
    RemoveEventHandler(handler);

    // The size is cut to whole points, 30.75 to 30, and a size of 0 becomes 12. The last case
    // names no installed font, so points isn't looked at there.
    struct Case {
        const char* what;
        std::string name;
        double size;
        bool taken;
        uint16_t points;
    } const cases[] = {
        {"a sized descriptor", face, 30.75, true, 30},
        {"a descriptor without a size", face, 0, true, 12},
        {"a name no installed font has", "NoSuchFont-Bold", 9, false, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from family 7 at size 99, values no accepted descriptor here leads to,
        // so the selection read afterwards tells whether the descriptor was taken.
        FontSelectionQDStyle before{};
        before.fontFamily = kNoSuchFamily;
        before.size = 99;
        ASSERT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 1, &before, target), noErr);
        CFStringRef name = CFStringCreateWithCString(nullptr, c.name.c_str(), kCFStringEncodingUTF8);
        CTFontDescriptorRef descriptor = CTFontDescriptorCreateWithNameAndSize(name, c.size);
        CFRelease(name);
        ASSERT_NE(descriptor, nullptr) << c.what;
        // The status is noErr for the unknown name too, so the selection is the sole sign of
        // whether the font changed.
        EXPECT_EQ(QVSetFontInfoForSelection(kFontSelectionCoreTextType, 1, &descriptor, target), noErr) << c.what;
        // Released before the selection is read back, so the panel can't lean on the caller's
        // reference.
        CFRelease(descriptor);
        FontSelectionQDStyle now{};
        ASSERT_TRUE(QVFontPanelSelection(&now)) << c.what;
        if (c.taken) {
            // Compared by face name, because a family with few faces may draw several styles with
            // the same face, and the numbers could then differ for one font.
            EXPECT_EQ(FaceName(now.fontFamily, now.fontStyle), face) << c.what;
            EXPECT_EQ(now.size, c.points) << c.what;
        } else {
            EXPECT_EQ(now.fontFamily, kNoSuchFamily) << c.what;
            EXPECT_EQ(now.size, 99) << c.what;
        }
    }
    // The panel's state is shared by the tests, so the receiver and selection are cleared for the
    // next one.
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
}

// A window that goes away without clearing the receiver it set leaves no receiver behind: nothing is sent
// to its target, nor to a target made later in its place.
TEST(FontPanel, AReceiverWhoseWindowWentAwayIsForgotten)
{
    const Rect bounds{100, 100, 200, 300};
    WindowRef window = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window), noErr);
    Heard heard;
    const EventTypeSpec fontSelection{FOUR_CHAR_CODE("font"), 2};
    InstallWindowEventHandler(window, FontEvent, 1, &fontSelection, &heard, nullptr);
    FontSelectionQDStyle style{};
    style.fontFamily = 4;
    style.size = 10;
    ASSERT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, GetWindowEventTarget(window)), noErr);
    // Shows first that the choice does reach the window, so the silence after DisposeWindow means
    // something.
    EXPECT_EQ(QVFontPanelChoose(4, 0, 10), noErr);
    EXPECT_EQ(heard.count, 1);
    // The receiver is deliberately still set at this point; disposing of the window has to be
    // enough to drop it.
    DisposeWindow(window);

    // Targets made now may take the old one's place.
    Heard later;
    std::vector<EventTargetRef> targets;
    // Several targets are made to raise the chance that one lands at the old target's address. All
    // of them report to later, so an event sent through a stale reference would be counted.
    for (int i = 0; i < 8; i++) {
        targets.push_back(NewEventTarget(nullptr));
        InstallEventHandler(targets.back(), FontEvent, 1, &fontSelection, &later, nullptr);
    }
    EXPECT_EQ(QVFontPanelReceiver(), nullptr);
    EXPECT_EQ(QVFontPanelChoose(4, 0, 10), eventNotHandledErr);
    EXPECT_EQ(later.count, 0);
    // The handlers point at later, a local, so their targets go before it does.
    for (EventTargetRef t : targets)
        DisposeEventTarget(t);
}

// The chooser offers the installed families by name (none beginning with "."), each family's faces, and
// sends a choice made in it to the receiver; it shows the selection it was told.
TEST(FontPanel, TheChooserListsFamiliesAndFacesAndSendsAChoice)
{
    const int16_t fixed = UseFixedAdvanceTestFont();
    ASSERT_NE(fixed, 0);
    const std::vector<FontChooserFamily> families = FontChooserFamilies();
    ASSERT_FALSE(families.empty());
    bool sorted = true, dotted = false, hasFixed = false;
    for (size_t i = 0; i < families.size(); i++) {
        // The first family has no neighbour to compare with. Equal names are allowed, as only a
        // name smaller than the one before breaks the order.
        sorted = sorted && (i == 0 || !(families[i].name < families[i - 1].name));
        dotted = dotted || families[i].name[0] == '.';
        hasFixed = hasFixed || families[i].family == fixed;
    }
    EXPECT_TRUE(sorted);
    EXPECT_FALSE(dotted);
    EXPECT_TRUE(hasFixed);
    EXPECT_EQ(FontChooserFaces(fixed), (std::vector<FMFontStyle>{0})) << "one plain face";
    const std::vector<FMFontStyle> helvetica = FontChooserFaces(kFontFamilyHelvetica);
    // Style 3 is bold (1) plus italic (2).
    EXPECT_NE(std::find(helvetica.begin(), helvetica.end(), FMFontStyle(3)), helvetica.end());
    EXPECT_EQ(FontChooserFaceName(0), "Regular");
    EXPECT_EQ(FontChooserFaceName(3), "Bold Italic");
    // 0x21 is condensed (0x20) plus bold (1), and the width comes first in the name.
    EXPECT_EQ(FontChooserFaceName(0x21), "Condensed Bold");

    Heard heard;
    const EventTypeSpec fontSelection{FOUR_CHAR_CODE("font"), 2};
    EventTargetRef target = NewEventTarget(nullptr);
    InstallEventHandler(target, FontEvent, 1, &fontSelection, &heard, nullptr);
    FontSelectionQDStyle style{};
    style.fontFamily = kFontFamilyHelvetica;
    style.fontStyle = 1;
    style.size = 14;
    ASSERT_EQ(QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, target), noErr);
    // The call below is a toggle, so it shows the chooser only when the panel starts out hidden.
    ASSERT_FALSE(QVIsFontPanelVisible());
    QVShowHideFontPanel();
    const WindowRef window = QVFontChooserWindow();
    ASSERT_NE(window, 0u) << "the chooser's window";
    EXPECT_TRUE(IsWindowVisible(window));
    ControlRef size = 0, face = 0;
    const ControlID sizeID{FOUR_CHAR_CODE("fsiz"), 0}, faceID{FOUR_CHAR_CODE("ffac"), 0};
    GetControlByID(window, &sizeID, &size);
    GetControlByID(window, &faceID, &face);
    ASSERT_NE(size, 0u);
    // Changing the value alone doesn't tell the chooser of a choice. The 'fsiz' command sent to
    // the window does, as when a user picks the size, and one event follows.
    SetControl32BitValue(size, GetControl32BitValue(size) + 1);   // the next size after 14: 18
    HICommand command{};
    command.commandID = FOUR_CHAR_CODE("fsiz");
    EXPECT_EQ(ProcessHICommandToTarget(&command, GetWindowEventTarget(window)), noErr);
    EXPECT_EQ(heard.count, 1);
    // Family and style weren't touched, so they must come from the selection the chooser was told
    // before it was shown: Helvetica, style 1.
    EXPECT_EQ(heard.family, kFontFamilyHelvetica);
    EXPECT_EQ(heard.style, 1) << "the selection's face is shown";
    EXPECT_EQ(heard.size, 18);
    QVShowHideFontPanel();
    EXPECT_FALSE(IsWindowVisible(window));
    // The receiver is cleared before its target is disposed of, so the panel isn't left holding a
    // target that is gone.
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    DisposeEventTarget(target);
}

}  // namespace
