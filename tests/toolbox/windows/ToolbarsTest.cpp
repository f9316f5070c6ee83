// ToolbarsTest.cpp - a toolbar's strip in a window (items from the delegate, their places, clicks that send
// the item's command), the stored arrangement read back from the preferences, and the customize dialog
// reached by a secondary click in the strip.
#include "toolbox/windows/Toolbars.h"

#include "tests/toolbox/controls/ControlsTestSupport.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <string>
#include <unistd.h>
#include <vector>

namespace {

using controls_test::RunQueuedInput;

const char* const kA = "test.item.a";
const char* const kB = "test.item.b";
const char* const kC = "test.item.c";

// Defaults: a, space, b (which cannot be removed) and an identifier nobody makes; allowed: c, the separator
// and print.
OSStatus Delegate(EventHandlerCallRef, EventRef event, void*)
{
    switch (GetEventKind(event)) {
    case kEventToolbarGetDefaultIdentifiers:
    case kEventToolbarGetAllowedIdentifiers: {
        // The toolbar supplies the array, and the delegate fills it in place. The event carries
        // the reference, so nothing has to be set in the event afterwards.
        CFMutableArrayRef array = nullptr;
        GetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, nullptr, sizeof array, nullptr, &array);
        const bool defaults = GetEventKind(event) == kEventToolbarGetDefaultIdentifiers;
        std::vector<CFStringRef> list;
        if (defaults)
            list = {CFStringCreateWithUTF8(kA), CFStringCreateCopy(nullptr, kHIToolbarSpaceIdentifier),
                    CFStringCreateWithUTF8(kB), CFStringCreateWithUTF8("test.item.nobody")};
        else
            list = {CFStringCreateWithUTF8(kC), CFStringCreateCopy(nullptr, kHIToolbarSeparatorIdentifier),
                    CFStringCreateCopy(nullptr, kHIToolbarPrintItemIdentifier)};
        // The strings in the list were created or copied above, so this handler owns them and
        // releases each once it is in the array.
        for (CFStringRef s : list) {
            CFArrayAppendValue(array, s);
            CFRelease(s);
        }
        return noErr;
    }
    case kEventToolbarCreateItemWithIdentifier: {
        CFStringRef id = nullptr;
        GetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr, sizeof id, nullptr, &id);
        const std::string name = CFStringToUTF8(id);
        // For test.item.nobody no item is made. The event goes back unhandled, which is how the
        // toolbar learns that the identifier has no item.
        if (name != kA && name != kB && name != kC)
            return eventNotHandledErr;
        HIToolbarItemRef item = 0;
        HIToolbarItemCreate(id, name == kB ? OptionBits(kHIToolbarItemCantBeRemoved) : OptionBits(0), &item);
        HIToolbarItemSetLabel(item, id);
        HIToolbarItemSetCommandID(item, name == kA ? FOUR_CHAR_CODE("aaaa") : name == kB ? FOUR_CHAR_CODE("bbbb")
                                                                                          : FOUR_CHAR_CODE("cccc"));
        // The new item is handed over through the event, and the delegate keeps no reference to
        // it.
        SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, &item);
        return noErr;
    }
    default:
        return eventNotHandledErr;
    }
}

// Runs each test with a toolbar of its own in the window that WindowFixture provides. The
// identifier is also the preferences key of the stored arrangement, so it is cleared before and
// after each test.
class Toolbars : public controls_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The process id and the test's name keep the key apart from those of other tests and of
        // other runs going on at the same time.
        identifier = "test.toolbar." + std::to_string(getpid()) + "." +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        idCF = CFStringCreateWithUTF8(identifier);
        // Setting a null value removes the key, so the test starts without a stored arrangement.
        CFPreferencesSetAppValue(idCF, nullptr, kCFPreferencesCurrentApplication);
    }
    void TearDown() override
    {
        // Zero when the test never made a toolbar or has disposed of it already. It goes before
        // the window does, which WindowFixture takes down last.
        if (toolbar)
            HIToolbarDispose(toolbar);
        CFPreferencesSetAppValue(idCF, nullptr, kCFPreferencesCurrentApplication);
        CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
        CFRelease(idCF);
        WindowFixture::TearDown();
    }

    // Creates the toolbar and installs the delegate. This must come before the toolbar is shown,
    // since its items are asked for through these events.
    void Make(OptionBits attributes)
    {
        ASSERT_EQ(HIToolbarCreate(idCF, attributes, &toolbar), noErr);
        static const EventTypeSpec kEvents[] = {{kEventClassToolbar, kEventToolbarGetDefaultIdentifiers},
                                                {kEventClassToolbar, kEventToolbarGetAllowedIdentifiers},
                                                {kEventClassToolbar, kEventToolbarCreateItemWithIdentifier}};
        InstallEventHandler(HIToolbarGetEventTarget(toolbar), Delegate, 3, kEvents, nullptr, nullptr);
    }

    // Asks twice: the first call, with no room, gives the number of items, and the second fills a
    // vector of that size. Identifiers for which no item was made are not in the result.
    std::vector<std::string> Shown() const
    {
        std::vector<HIToolbarItemRef> items(GetWindowToolbarItems(window, nullptr, 0));
        GetWindowToolbarItems(window, items.data(), items.size());
        std::vector<std::string> names;
        for (HIToolbarItemRef item : items)
            names.push_back(CFStringToUTF8(HIToolbarItemGetIdentifier(item)));
        return names;
    }

    // Takes over the array and releases it, so a copied preference can be passed straight in. Null
    // gives an empty list.
    static std::vector<std::string> Names(CFArrayRef array)
    {
        std::vector<std::string> names;
        for (CFIndex i = 0; array && i < CFArrayGetCount(array); ++i)
            names.push_back(CFStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
        if (array)
            CFRelease(array);
        return names;
    }

    // The preferences of this test only.
    test_support::ScratchFolder scratch_{"toolbars"};
    // Declared after scratch_, whose path it needs. Members are destroyed in reverse order, so the
    // variable is dealt with before the folder.
    test_support::ScopedEnv configHome_{"XDG_CONFIG_HOME", scratch_.Path()};
    std::string identifier;
    CFStringRef idCF = nullptr;
    HIToolbarRef toolbar = 0;
};

// The text of the space's identifier, as Shown returns it.
const std::string kSpace = "org.corvantine.toolbar.space";

// Puts the sides in a vector as top, left, bottom, right, so that a failed comparison prints the
// numbers.
std::vector<int> Box(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

TEST_F(Toolbars, TheStripShowsTheDelegatesItemsInPlaceAndSendsTheirCommands)
{
    Make(kHIToolbarNoAttributes);
    ASSERT_EQ(SetWindowToolbar(window, toolbar), noErr);
    EXPECT_EQ(GetWindowToolbarHeight(window), 0) << "a toolbar given to a window starts hidden";
    ASSERT_EQ(ShowHideWindowToolbar(window, true, false), noErr);
    EXPECT_EQ(GetWindowToolbarHeight(window), kToolbarStripHeight);
    EXPECT_EQ(Shown(), (std::vector<std::string>{kA, kSpace, kB})) << "an identifier without an item leaves no place";

    // Room for exactly the three items shown: a, the space and b.
    HIToolbarItemRef items[3] = {};
    GetWindowToolbarItems(window, items, 3);
    Rect a{}, b{}, pane{};
    GetControlBounds(HIToolbarItemGetView(items[0]), &a);
    GetControlBounds(HIToolbarItemGetView(items[2]), &b);
    GetControlBounds(GetWindowToolbarPane(window), &pane);
    EXPECT_EQ(Box(a), (std::vector<int>{4, 8, 44, 48}));
    // From the left edge: 8 of margin, 44 for a (40 wide, then 4 of gap) and 8 for the space put b
    // at 60, and its 40 pixels end at 100.
    EXPECT_EQ(Box(b), (std::vector<int>{4, 8 + 44 + 8, 44, 8 + 44 + 8 + 40})) << "a space is 8 pixels";
    EXPECT_EQ(Box(pane), (std::vector<int>{0, 0, kToolbarStripHeight, 400})) << "the strip spans the window";
    EXPECT_EQ(HIToolbarItemGetView(items[1]), 0u) << "a space has no view of its own";

    // The click is only queued here. RunQueuedInput delivers it, and the item's command reaches
    // the commands list.
    HeadlessPostClick(window, Centre(HIToolbarItemGetView(items[2])));
    RunQueuedInput();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].commandID, FOUR_CHAR_CODE("bbbb"));
    EXPECT_TRUE(commands[0].attributes & kHICommandFromControl);

    // The strip follows the window's width; hiding it gives its items back.
    SizeWindow(window, 300, 300, true);
    GetControlBounds(GetWindowToolbarPane(window), &pane);
    EXPECT_EQ(pane.right, 300);
    // Kept to show that hiding ends the item itself: the reference is no longer valid afterwards.
    const HIToolbarItemRef first = items[0];
    ShowHideWindowToolbar(window, false, false);
    EXPECT_EQ(GetWindowToolbarHeight(window), 0);
    EXPECT_EQ(GetWindowToolbarPane(window), 0u);
    EXPECT_FALSE(HIToolbarItemIsValid(first));
}

// Counts the window's content draws.
OSStatus CountDraw(EventHandlerCallRef, EventRef, void* data)
{
    // Counts and then leaves the event unhandled, so the window goes on to draw as it would
    // without the counter.
    ++*static_cast<int*>(data);
    return eventNotHandledErr;
}

TEST_F(Toolbars, ShowingTheStripDrawsTheWindowOnceWithEveryItemInPlace)
{
    Make(kHIToolbarNoAttributes);
    ASSERT_EQ(SetWindowToolbar(window, toolbar), noErr);
    // Updates still waiting from the window's setup are drawn now, before the counter goes in, so
    // the count covers the showing of the strip alone.
    SendWindowUpdates();
    int draws = 0;
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowDrawContent};
    EventHandlerRef counter = nullptr;
    ASSERT_EQ(InstallWindowEventHandler(window, CountDraw, 1, &spec, &draws, &counter), noErr);
    ASSERT_EQ(ShowHideWindowToolbar(window, true, false), noErr);
    EXPECT_EQ(draws, 0) << "not once for every item placed";
    SendWindowUpdates();
    EXPECT_EQ(draws, 1) << "the window's next update draws it whole";
    HIToolbarItemRef items[3] = {};
    ASSERT_EQ(GetWindowToolbarItems(window, items, 3), 3u);
    const Point b = Centre(HIToolbarItemGetView(items[2]));
    // The background is taken at the window's right edge, 200 pixels down, far below the item,
    // whose bottom is at 44. A different colour at the centre of b means that its face was drawn.
    const RGBColor face = PixelAt(b.h, b.v), background = PixelAt(399, 200);
    EXPECT_FALSE(face.red == background.red && face.green == background.green && face.blue == background.blue)
        << "the last item is drawn in its place";
    // The handler writes to a local variable, so it must be gone before the function ends.
    RemoveEventHandler(counter);
}

TEST_F(Toolbars, AStoredArrangementIsCheckedAndAnythingButAnArrayGivesTheDefaults)
{
    struct Case {
        const char* name;
        std::vector<std::string> stored;   // empty with notArray: a string is stored
        bool notArray;
        // The identifiers the strip must show. Spaces may repeat, as the second case expects,
        // while a second b is dropped.
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"known items in the user's order", {kC, kB, kA}, false, {kC, kB, kA}},
        {"unknown and repeated identifiers skipped", {"no.such", kB, kB, kSpace, kSpace}, false, {kB, kSpace, kSpace}},
        {"an empty array is an empty toolbar", {}, false, {}},
        {"a string is no arrangement", {}, true, {kA, kSpace, kB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.notArray) {
            CFPreferencesSetAppValue(idCF, CFSTR("test.item.a"), kCFPreferencesCurrentApplication);
        } else {
            CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
            for (const std::string& s : c.stored) {
                CFStringRef v = CFStringCreateWithUTF8(s);
                CFArrayAppendValue(array, v);
                CFRelease(v);
            }
            // Goes to the front of every stored array, the empty one included. It must be skipped
            // without ending the reading of the strings that follow.
            const int32_t seven = 7;   // an entry that is no string
            CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &seven);
            CFArrayInsertValueAtIndex(array, 0, number);
            CFRelease(number);
            CFPreferencesSetAppValue(idCF, array, kCFPreferencesCurrentApplication);
            CFRelease(array);
        }
        // The preference is stored before the toolbar is made, so each round reads its own
        // arrangement and not what the round before has left in memory.
        Make(kHIToolbarAutoSavesConfig | kHIToolbarIsConfigurable);
        SetWindowToolbar(window, toolbar);
        ShowHideWindowToolbar(window, true, false);
        EXPECT_EQ(Shown(), c.shown);
        HIToolbarDispose(toolbar);
        // Cleared so that TearDown does not dispose of the last round's toolbar again.
        toolbar = 0;
    }
}

TEST_F(Toolbars, CustomizingFromTheStripsMenuChangesAndStoresTheArrangement)
{
    Make(kHIToolbarAutoSavesConfig | kHIToolbarIsConfigurable);
    SetWindowToolbar(window, toolbar);
    ShowHideWindowToolbar(window, true, false);

    // A secondary click on the strip's empty end, "Customize Toolbar…" chosen; in the dialog c is added after
    // the toolbar's first item (a, c, space, b), the space is removed (a, c, b) and b moved left (a, b, c).
    HeadlessScriptPopupChoice(1);
    HeadlessScriptModal(HeadlessModal()
                            .ChoosePopup(kToolbarCustomizeSignature, 1, 1)
                            .ClickControl(kToolbarCustomizeSignature, 2)
                            .ChoosePopup(kToolbarCustomizeSignature, 3, 3)
                            .ClickControl(kToolbarCustomizeSignature, 4)
                            .ChoosePopup(kToolbarCustomizeSignature, 3, 3)
                            .ClickControl(kToolbarCustomizeSignature, 5)
                            .Return());
    // A Point gives the vertical place first: 20 down and 390 across, inside the strip and well to
    // the right of b, which ends at 100.
    HeadlessPostClick(window, Point{20, 390}, 1, 0, kMouseButtonSecondary);
    RunQueuedInput();
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_EQ(HeadlessModalLog()[0].title, "Customize Toolbar");
    const std::vector<std::string> expected = {kA, kB, kC};
    EXPECT_EQ(Shown(), expected) << "every change shows in the strip at once";
    // The copy belongs to the caller; Names releases it below.
    CFPropertyListRef stored = CFPreferencesCopyAppValue(idCF, kCFPreferencesCurrentApplication);
    ASSERT_TRUE(stored && CFGetTypeID(stored) == CFArrayGetTypeID());
    EXPECT_EQ(Names(static_cast<CFArrayRef>(stored)), (std::vector<std::string>{kA, kB, kC, "test.item.nobody"}))
        << "an identifier without an item keeps its place, unseen";

    // Default Set puts the defaults back; an item the toolbar holds already is not added twice, and one that
    // cannot be removed stays (a beep each).
    const uint32_t beeps = HeadlessBeepCount();
    // After Default Set, the third allowed item, print, is added after a. The second click on the
    // same button is the first beep. The fourth item in the strip is then b, and trying to remove
    // it is the second.
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(kToolbarCustomizeSignature, 6)
                            .ChoosePopup(kToolbarCustomizeSignature, 1, 3)
                            .ClickControl(kToolbarCustomizeSignature, 2)
                            .ClickControl(kToolbarCustomizeSignature, 2)
                            .ChoosePopup(kToolbarCustomizeSignature, 3, 4)
                            .ClickControl(kToolbarCustomizeSignature, 4)
                            .Return());
    // Opens the dialog directly, without the strip's menu, and returns when the script has closed
    // it.
    EXPECT_EQ(HIToolbarRunCustomizeSheet(window), noErr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{kA, "org.corvantine.toolbar.print", kSpace, kB}));
    EXPECT_EQ(HeadlessBeepCount(), beeps + 2);
}

TEST_F(Toolbars, AToolbarThatIsNotConfigurableOffersNoCustomizing)
{
    Make(kHIToolbarNoAttributes);
    SetWindowToolbar(window, toolbar);
    ShowHideWindowToolbar(window, true, false);
    // The refusal comes before any dialog opens, so the log of dialogs stays empty.
    EXPECT_EQ(HIToolbarRunCustomizeSheet(window), paramErr);
    EXPECT_TRUE(HeadlessModalLog().empty());
}

}  // namespace
