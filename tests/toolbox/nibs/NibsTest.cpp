// NibsTest.cpp - window, menu and menu-bar descriptions read from a made-up share folder: a good window
// with every kind of control, menus with submenus and a bar, missing files, windows and menus, and tables
// of malformed descriptions each refused whole.
#include "toolbox/windows/Nibs.h"

#include "tests/toolbox/cf/BundleTestSupport.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bounds run top, left, bottom, right, so this window is 300 high and 400 wide. The text has a few
// deliberate oddities: a key the reader does not know, a negative id, a control with no id, and a
// command and title that differ. The first test checks these numbers one by one, so a change here
// needs one there.
constexpr const char* kGoodWindow = R"(
    <key>chooser</key><dict>
      <key>class</key><string>movable-modal</string>
      <key>title</key><string>Choose</string>
      <key>bounds</key><array><integer>100</integer><integer>120</integer><integer>400</integer><integer>520</integer></array>
      <key>unknown-key</key><string>ignored</string>
      <key>controls</key><array>
        <dict><key>kind</key><string>push-button</string>
          <key>bounds</key><array><integer>260</integer><integer>300</integer><integer>280</integer><integer>380</integer></array>
          <key>signature</key><string>btns</string><key>id</key><integer>1</integer>
          <key>command</key><string>ok  </string><key>title</key><string>OK</string><key>default</key><true/></dict>
        <dict><key>kind</key><string>push-button</string>
          <key>bounds</key><array><integer>260</integer><integer>200</integer><integer>280</integer><integer>280</integer></array>
          <key>signature</key><string>btns</string><key>id</key><integer>2</integer>
          <key>command</key><string>not!</string><key>title</key><string>Cancel</string><key>cancel</key><true/>
          <key>enabled</key><false/></dict>
        <dict><key>kind</key><string>popup-button</string>
          <key>bounds</key><array><integer>10</integer><integer>10</integer><integer>30</integer><integer>200</integer></array>
          <key>signature</key><string>pops</string><key>id</key><integer>-3</integer>
          <key>title</key><string>Size:</string><key>active</key><false/></dict>
        <dict><key>kind</key><string>static-text</string>
          <key>bounds</key><array><integer>40</integer><integer>10</integer><integer>60</integer><integer>390</integer></array>
          <key>signature</key><string>text</string><key>title</key><string>Pick one</string></dict>
        <dict><key>kind</key><string>data-browser</string>
          <key>bounds</key><array><integer>70</integer><integer>10</integer><integer>250</integer><integer>390</integer></array>
          <key>signature</key><string>list</string><key>id</key><integer>9</integer>
          <key>row-height</key><integer>22</integer><key>header-height</key><integer>0</integer>
          <key>selection</key><array><string>only-one</string><string>cmd-toggles</string></array>
          <key>columns</key><array>
            <dict><key>property</key><string>name</string><key>type</key><string>text</string>
              <key>width</key><integer>150</integer><key>title</key><string>Name</string></dict>
            <dict><key>property</key><string>swch</string><key>type</key><string>custom</string>
              <key>width</key><integer>40</integer></dict>
          </array></dict>
      </array>
    </dict>)";

using bundle_test::EnvGuard;
using bundle_test::WriteFile;

// Wraps ready-made key and dictionary pairs in a property list with a single "windows" part. The
// argument is pasted in as it stands, so it may be malformed on purpose inside its own elements.
std::string NibText(const std::string& windows)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>windows</key><dict>" + windows +
           "</dict></dict></plist>";
}

// Gives a test its own bundle folder and points the environment at it, so that nibs and translated
// strings come from files the test wrote. SetUp lays down the common files first and sets the
// variables last; TearDown takes the variables back.
class Nibs : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        // The development region, the LANGUAGE variable set below and the en.lproj folder agree on
        // one language, so the strings file written next is the one that applies.
        WriteFile(root / "Info.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                  "<string>org.example.nibs</string><key>CFBundleDevelopmentRegion</key><string>en</string>"
                  "</dict></plist>");
        // The translations differ from the nib's own words, which is how a test can see that a
        // title was looked up. "Cancel" has no entry here.
        WriteFile(root / "en.lproj" / "Localizable.strings", "\"Choose\" = \"Choose a Colour\";\n\"OK\" = \"Go\";\n");
        WriteFile(root / "good.nib", NibText(kGoodWindow));
        // The process takes the application's fonts from the share folder the first time it measures text;
        // that must be the real one, not this bundle, or every later test draws the symbol font with
        // another face.
        UseApplicationFonts();
        share = std::make_unique<EnvGuard>("CORVANTINE_SHARE", root.string());
        language = std::make_unique<EnvGuard>("LANGUAGE", "en");
    }
    void TearDown() override
    {
        // The variables are restored before the members are destroyed, so the environment does not
        // go on naming this test's folder.
        share.reset();
        language.reset();
    }

    // Makes a window from text (one window named "w"); answers the status.
    OSStatus Make(const std::string& window, WindowRef* out)
    {
        // The same file is written again on each call and opened through a new reference, so a
        // test can try many descriptions in turn.
        WriteFile(root / "case.nib", NibText("<key>w</key>" + window));
        IBNibRef nib = nullptr;
        // This has to succeed even for a malformed window: the file as a whole is a proper
        // property list, and faults inside a window come out when that window is made.
        EXPECT_EQ(CreateNibReference(CFSTR("case"), &nib), noErr);
        const OSStatus status = CreateWindowFromNib(nib, CFSTR("w"), out);
        // The reference goes before the caller looks at the result. Both a made window and the
        // text of NibLastError have to stay usable without it.
        DisposeNibReference(nib);
        return status;
    }

    // Must stay above root, which is initialised from it: members are set up in the order they are
    // declared.
    test_support::ScratchFolder scratch{"nibs"};
    fs::path root = scratch.Path();
    // Held by pointer so that the variables can be set late in SetUp, after the fonts are in use,
    // and dropped early in TearDown.
    std::unique_ptr<EnvGuard> share;
    std::unique_ptr<EnvGuard> language;
};

// Appends the command's ID to the vector handed in as user data, which therefore has to live as
// long as the handler may be called. Answering noErr marks the command as handled, so it goes no
// further.
OSStatus RecordCommand(EventHandlerCallRef, EventRef event, void* userData)
{
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    static_cast<std::vector<uint32_t>*>(userData)->push_back(command.commandID);
    return noErr;
}

// The parameter type takes a literal of exactly four characters and its closing zero; another
// length does not compile. The control stays 0 when the window has none with this signature and
// id, so callers assert the result before using it.
ControlRef ByID(WindowRef window, const char (&signature)[5], int32_t id)
{
    const ControlID want = {FOUR_CHAR_CODE(signature), id};
    ControlRef control = 0;
    GetControlByID(window, &want, &control);
    return control;
}

TEST_F(Nibs, AGoodNibMakesTheHiddenWindowWithItsControls)
{
    IBNibRef nib = nullptr;
    ASSERT_EQ(CreateNibReference(CFSTR("good"), &nib), noErr);
    WindowRef window = 0;
    ASSERT_EQ(CreateWindowFromNib(nib, CFSTR("chooser"), &window), noErr) << NibLastError();
    // Disposed before the window is examined: the checks below also show that the window does not
    // depend on the nib it came from.
    DisposeNibReference(nib);

    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowClassOf(window), kMovableModalWindowClass);
    CFStringRef title = nullptr;
    CopyWindowTitleAsCFString(window, &title);
    // The nib says "Choose"; the longer text comes from Localizable.strings.
    EXPECT_EQ(CFStringToUTF8(title), "Choose a Colour");
    CFRelease(title);
    Rect bounds{};
    GetWindowBounds(window, kWindowContentRgn, &bounds);
    EXPECT_EQ(bounds.top, 100);
    EXPECT_EQ(bounds.right, 520);

    const ControlRef ok = ByID(window, "btns", 1);
    const ControlRef cancel = ByID(window, "btns", 2);
    const ControlRef popup = ByID(window, "pops", -3);
    // The description gives this control no id, so it is looked up under 0.
    const ControlRef text = ByID(window, "text", 0);
    const ControlRef list = ByID(window, "list", 9);
    // Stops here if a control is missing, since the calls below would otherwise be made on a null
    // control.
    ASSERT_TRUE(ok && cancel && popup && text && list);
    uint32_t command = 0;
    GetControlCommandID(ok, &command);
    EXPECT_EQ(command, FOUR_CHAR_CODE("ok  "));
    GetControlCommandID(cancel, &command);
    EXPECT_EQ(command, FOUR_CHAR_CODE("not!"));
    CFStringRef okTitle = nullptr;
    CopyControlTitleAsCFString(ok, &okTitle);
    // The title is translated while the command keeps the nib's four characters, trailing spaces
    // included.
    EXPECT_EQ(CFStringToUTF8(okTitle), "Go");
    CFRelease(okTitle);
    Rect okBounds{};
    GetControlBounds(ok, &okBounds);
    // Control bounds count from the window's content and not from the screen: the left edge stays
    // at 300 although the window itself starts at 120.
    EXPECT_EQ(okBounds.left, 300);
    EXPECT_EQ(okBounds.bottom, 280);

    ControlRef button = 0;
    GetWindowDefaultButton(window, &button);
    EXPECT_EQ(button, ok);
    GetWindowCancelButton(window, &button);
    EXPECT_EQ(button, cancel);
    // Enabled and active are two separate states. Cancel is disabled but still active; the popup
    // is the reverse case, made inactive by its own key.
    EXPECT_FALSE(IsControlEnabled(cancel));
    EXPECT_TRUE(IsControlActive(cancel));
    EXPECT_FALSE(IsControlActive(popup));
    // The popup lists no items in the nib and still has to own a menu.
    EXPECT_TRUE(GetControlPopupMenuRef(popup));

    uint16_t rowHeight = 0;
    EXPECT_EQ(GetDataBrowserTableViewRowHeight(list, &rowHeight), noErr);
    EXPECT_EQ(rowHeight, 22);
    DataBrowserSelectionFlags flags = 0;
    GetDataBrowserSelectionFlags(list, &flags);
    // The array of names in the nib becomes one set of flags, and the exact comparison also shows
    // that no other flag was set.
    EXPECT_EQ(flags, kDataBrowserSelectOnlyOne | kDataBrowserCmdTogglesSelection);
    // With no list of IDs given, the new items are numbered from 1, so the second row is item 2.
    AddDataBrowserItems(list, kDataBrowserNoItem, 2, nullptr, 0);
    Rect cell{};
    ASSERT_EQ(GetDataBrowserItemPartBounds(list, 2, FOUR_CHAR_CODE("swch"), kDataBrowserPropertyEnclosingPart, &cell),
              noErr);
    // With a header height of 0 the first row starts at the list's top, 70, and fills 22 pixels,
    // so the second begins at 92. The custom column follows the 150 pixels of the name column: it
    // runs from 160 to 200.
    EXPECT_EQ(cell.top, 70 + 22);   // no header
    EXPECT_EQ(cell.left, 10 + 150);
    EXPECT_EQ(cell.right, 10 + 150 + 40);

    // Return presses the default button; Escape finds the cancel button disabled.
    std::vector<uint32_t> commands;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    // The handler goes in before the window is shown and the keys are posted, so that no command
    // can be missed.
    InstallWindowEventHandler(window, RecordCommand, 1, &spec, &commands, nullptr);
    ShowWindow(window);
    HeadlessPostKey(window, kVK_Return, '\r');
    HeadlessPostKey(window, kVK_Escape, 27);
    DisplayInputRec input;
    // Handles input until the wait answers false. With an endless timeout, this relies on the
    // headless display answering false once the posted keys are used up.
    while (DisplayWaitForInput(kEventDurationForever, &input))
        DispatchDisplayInput(input);
    // Comparing the whole list checks two things at once: Return sent its command exactly once,
    // and Escape sent none.
    EXPECT_EQ(commands, std::vector<uint32_t>{FOUR_CHAR_CODE("ok  ")});

    DisposeWindow(window);
    // Disposing of the window must take its controls along, and the list stands for them here.
    EXPECT_FALSE(IsValidControlHandle(list));
}

TEST_F(Nibs, MissingFilesAndWindowsAreReported)
{
    // Starts as a non-null value so that the check below proves the failed call cleared it.
    IBNibRef nib = reinterpret_cast<IBNibRef>(1);
    EXPECT_EQ(CreateNibReference(CFSTR("absent"), &nib), kIBCarbonRuntimeCantFindNibFile);
    EXPECT_EQ(nib, nullptr);
    EXPECT_NE(NibLastError().find("absent.nib"), std::string::npos);
    // A name that steps out of the folder is answered like a missing file.
    EXPECT_EQ(CreateNibReference(CFSTR("../good"), &nib), kIBCarbonRuntimeCantFindNibFile);

    // Two ways for a file to be unusable: no property list at all, and a proper one whose
    // "windows" is an array where a dictionary is needed. They share an answer, and the text for
    // the second names the part at fault.
    WriteFile(root / "junk.nib", "this is no property list");
    EXPECT_EQ(CreateNibReference(CFSTR("junk"), &nib), coreFoundationUnknownErr);
    WriteFile(root / "bare.nib", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>windows</key>"
                                 "<array/></dict></plist>");
    EXPECT_EQ(CreateNibReference(CFSTR("bare"), &nib), coreFoundationUnknownErr);
    EXPECT_NE(NibLastError().find("windows"), std::string::npos);

    ASSERT_EQ(CreateNibReference(CFSTR("good"), &nib), noErr);
    // Set to a non-zero value first, so that the 0 expected below must have been written by the
    // call.
    WindowRef window = 7;
    EXPECT_EQ(CreateWindowFromNib(nib, CFSTR("other"), &window), kIBCarbonRuntimeCantFindObject);
    EXPECT_EQ(window, 0u);
    EXPECT_NE(NibLastError().find("other"), std::string::npos);
    DisposeNibReference(nib);
}

// Builds the bounds array from numbers parted by single spaces. A number with a point becomes a
// real, the others integers, so "1 1 9.5 9" yields three integers and one real. Neither the count
// nor the values are checked here, because some cases need wrong ones.
std::string Bounds(const char* values)
{
    std::string out = "<key>bounds</key><array>";
    std::string v = values;
    size_t start = 0;
    while (start < v.size()) {
        size_t end = v.find(' ', start);
        if (end == std::string::npos)
            end = v.size();
        const std::string item = v.substr(start, end - start);
        out += item.find('.') != std::string::npos ? "<real>" + item + "</real>" : "<integer>" + item + "</integer>";
        // Steps over the space. After the last number, end is the length of the text, so start
        // passes it and the loop ends.
        start = end + 1;
    }
    return out + "</array>";
}

// A valid window, 200 high and 300 wide, around the given controls. The extra keys go in before
// the controls, which is where a case puts a faulty title.
std::string Window(const std::string& controls, const std::string& extra = "")
{
    return "<dict><key>class</key><string>modal</string>" + Bounds("50 50 250 350") + extra +
           "<key>controls</key><array>" + controls + "</array></dict>";
}

// A good first control, so that a window made control by control would already hold something.
const std::string kFirst = "<dict><key>kind</key><string>push-button</string>" + Bounds("10 10 30 90") +
                           "<key>default</key><true/></dict>";

// One control description. The default bounds lie below those of kFirst, and the extra keys are
// pasted in after the bounds, so a case adds just the key it is about.
std::string Control(const std::string& kind, const std::string& keys, const char* bounds = "40 10 60 90")
{
    return "<dict><key>kind</key><string>" + kind + "</string>" + Bounds(bounds) + keys + "</dict>";
}

// Returns a whole data browser, not a lone column; the argument is the content of its columns
// array and may hold several dictionaries or something that is none.
std::string Column(const std::string& keys)
{
    return Control("data-browser", "<key>columns</key><array>" + keys + "</array>", "70 10 200 300");
}

// Refuses each description in turn and then looks for leftovers. A probe window and control are
// made before and after the attempt, and whatever was numbered between them must be gone again.
TEST_F(Nibs, MalformedDescriptionsAreRefusedWithNothingLeft)
{
    // A good column; the case that uses it twice is refused for the repeated property alone.
    const std::string kText = "<key>property</key><string>name</string><key>type</key><string>text</string>"
                              "<key>width</key><integer>50</integer>";
    struct Case {
        const char* name;
        std::string window;
        const char* error;   // a part of the error text
    };
    // The control cases mostly begin with kFirst, so the fault sits in control 2 and turns up
    // after a good control has been read. "control 2.1" is the first control inside the second.
    // The slider case leaves kFirst out, because its second default would otherwise be refused for
    // another reason. In "too big" the sides fit 16 bits, but the height is 40,000, above 16,384.
    const Case cases[] = {
        {"window not a dict", "<string>w</string>", "must be a dictionary"},
        {"unknown class", "<dict><key>class</key><string>sheet</string>" + Bounds("1 1 9 9") + "</dict>", "class"},
        {"missing class", "<dict>" + Bounds("1 1 9 9") + "</dict>", "\"class\" is missing"},
        {"missing bounds", "<dict><key>class</key><string>alert</string></dict>", "\"bounds\" is missing"},
        {"three numbers", "<dict><key>class</key><string>alert</string>" + Bounds("1 1 9") + "</dict>", "4 integers"},
        {"empty window", "<dict><key>class</key><string>alert</string>" + Bounds("10 10 10 50") + "</dict>", "empty"},
        {"real number", "<dict><key>class</key><string>alert</string>" + Bounds("1 1 9.5 9") + "</dict>", "4 integers"},
        {"above 16 bits", "<dict><key>class</key><string>alert</string>" + Bounds("1 1 40000 9") + "</dict>",
         "4 integers"},
        {"too big", "<dict><key>class</key><string>alert</string>" + Bounds("-20000 0 20000 10") + "</dict>",
         "16384"},
        {"title not text", Window(kFirst, "<key>title</key><integer>4</integer>"), "\"title\" must be a string"},
        {"controls not array", "<dict><key>class</key><string>alert</string>" + Bounds("1 1 9 9") +
                                   "<key>controls</key><dict/></dict>", "\"controls\" must be an array"},
        {"control not dict", Window(kFirst + "<string>x</string>"), "control 2: must be a dictionary"},
        {"unknown kind", Window(kFirst + Control("dial", "")), "unknown \"kind\" \"dial\""},
        {"missing kind", Window(kFirst + "<dict>" + Bounds("1 1 9 9") + "</dict>"), "\"kind\" is missing"},
        {"empty control", Window(kFirst + Control("push-button", "", "40 90 60 10")), "control 2 (push-button)"},
        {"short signature", Window(kFirst + Control("push-button", "<key>signature</key><string>abc</string>")),
         "4 ASCII"},
        {"wide signature", Window(kFirst + Control("push-button", "<key>signature</key><string>ab\xC3\xA9\x64</string>")),
         "4 ASCII"},
        {"negative signature", Window(kFirst + Control("push-button", "<key>signature</key><integer>-1</integer>")),
         "\"signature\" must be 4 ASCII characters or an integer from 0 to 4294967295"},
        {"signature over 32 bits",
         Window(kFirst + Control("push-button", "<key>signature</key><integer>4294967296</integer>")), "4294967295"},
        {"real signature", Window(kFirst + Control("push-button", "<key>signature</key><real>1.5</real>")),
         "4294967295"},
        {"visible as text", Window(kFirst + Control("push-button", "<key>visible</key><string>no</string>")),
         "\"visible\" must be a boolean"},
        {"numeric command", Window(kFirst + Control("push-button", "<key>command</key><integer>1</integer>")),
         "\"command\" must be a string"},
        {"big id", Window(kFirst + Control("push-button", "<key>id</key><integer>70000</integer>")), "\"id\""},
        {"enabled as text", Window(kFirst + Control("push-button", "<key>enabled</key><string>yes</string>")),
         "\"enabled\" must be a boolean"},
        {"two defaults", Window(kFirst + Control("push-button", "<key>default</key><true/>")),
         "more than one default"},
        {"zero row height", Window(kFirst + Control("data-browser", "<key>row-height</key><integer>0</integer>")),
         "\"row-height\""},
        {"unknown selection",
         Window(kFirst + Control("data-browser", "<key>selection</key><array><string>many</string></array>")),
         "\"selection\""},
        {"column not dict", Window(kFirst + Column("<string>c</string>")), "column 1 must be a dictionary"},
        {"image column", Window(kFirst + Column("<dict><key>property</key><string>icon</string><key>type</key>"
                                                "<string>image</string><key>width</key><integer>9</integer></dict>")),
         "\"type\""},
        {"repeated column", Window(kFirst + Column("<dict>" + kText + "</dict><dict>" + kText + "</dict>")),
         "repeated"},
        {"no width", Window(kFirst + Column("<dict><key>property</key><string>name</string><key>type</key>"
                                            "<string>text</string></dict>")),
         "\"width\" is missing"},
        {"negative width", Window(kFirst + Column("<dict><key>property</key><string>name</string><key>type</key>"
                                                  "<string>text</string><key>width</key><integer>-1</integer></dict>")),
         "\"width\""},
        // The kinds' own keys.
        {"check value 3", Window(kFirst + Control("check-box", "<key>value</key><integer>3</integer>")),
         "0, 1 or 2"},
        {"minimum above maximum",
         Window(kFirst + Control("slider", "<key>minimum</key><integer>5</integer><key>maximum</key><integer>4</integer>")),
         "\"minimum\" is above"},
        {"value outside range",
         Window(kFirst + Control("scroll-bar", "<key>value</key><integer>101</integer>")), "\"value\" is outside"},
        {"negative view size", Window(kFirst + Control("scroll-bar", "<key>view-size</key><integer>-1</integer>")),
         "\"view-size\""},
        {"zero increment", Window(kFirst + Control("little-arrows", "<key>increment</key><integer>0</integer>")),
         "\"increment\""},
        {"unknown behavior", Window(kFirst + Control("bevel-button", "<key>behavior</key><string>spring</string>")),
         "\"behavior\" must be one of"},
        {"delay without menu", Window(kFirst + Control("bevel-button", "<key>menu-delay</key><integer>30</integer>")),
         "without a \"menu-id\""},
        {"no tabs", Window(kFirst + Control("tabs", "")), "\"tabs\" is missing"},
        {"empty tabs", Window(kFirst + Control("tabs", "<key>tabs</key><array/>")), "\"tabs\" is empty"},
        {"tab not text", Window(kFirst + Control("tabs", "<key>tabs</key><array><integer>1</integer></array>")),
         "array of strings"},
        {"front tab past the last",
         Window(kFirst + Control("tabs", "<key>tabs</key><array><string>A</string></array>"
                                         "<key>value</key><integer>2</integer>")),
         "past the last tab"},
        {"popup value past items",
         Window(kFirst + Control("popup-button", "<key>items</key><array><string>A</string></array>"
                                                 "<key>value</key><integer>2</integer>")),
         "past the last item"},
        {"controls in a button", Window(kFirst + Control("push-button", "<key>controls</key><array/>")),
         "holds none"},
        {"bad nested control",
         Window(kFirst + Control("group-box", "<key>controls</key><array>" + Control("dial", "") + "</array>")),
         "control 2.1"},
        {"nested second default",
         Window(kFirst + Control("user-pane", "<key>controls</key><array>" +
                                                  Control("push-button", "<key>default</key><true/>") + "</array>")),
         "more than one default"},
        {"default on a slider", Window(Control("slider", "<key>default</key><true/>")), "needs a button"},
    };
    const Rect probeBounds = {10, 10, 20, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRef before = 0, after = 0;
        ControlRef controlBefore = 0, controlAfter = 0;
        // The lower probe. Its window and control mark where numbering stood before the attempt.
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &probeBounds, &before), noErr);
        CreatePushButtonControl(before, &probeBounds, nullptr, &controlBefore);

        // Starts non-zero, so the 0 expected after the failure must have been written by the call.
        WindowRef window = 5;
        EXPECT_EQ(Make(c.window, &window), kIBCarbonRuntimeObjectNotOfRequestedType);
        EXPECT_EQ(window, 0u);
        EXPECT_NE(NibLastError().find(c.error), std::string::npos) << NibLastError();
        // Besides the fault, the text has to name the window, so that a reader of a long nib can
        // find the place.
        EXPECT_NE(NibLastError().find("window \"w\""), std::string::npos) << NibLastError();

        // Nothing made in between is still alive.
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &probeBounds, &after), noErr);
        CreatePushButtonControl(after, &probeBounds, nullptr, &controlAfter);
        // Relies on window references being given out in rising order: what lies strictly between
        // the two probes was made by the refused call. When nothing was made, the range is empty.
        for (WindowRef w = before + 1; w < after; ++w)
            EXPECT_FALSE(IsValidWindowRef(w));
        // Creating the first control in a window also creates its root control, which takes a
        // number below controlAfter. It is alive for a good reason and has to be let through.
        ControlRef afterRoot = 0;   // made with the probe's first control
        GetRootControl(after, &afterRoot);
        for (ControlRef k = controlBefore + 1; k < controlAfter; ++k)
            EXPECT_TRUE(k == afterRoot || !IsValidControlHandle(k));
        // Both probes go at the end of the round, so the next one starts with nothing left from
        // this one.
        DisposeWindow(before);
        DisposeWindow(after);
    }
}

// A signature may be given as a number, read as four bytes with the highest first: 825373440 is
// 0x31323300 and 892350512 is 0x35303030, the text "5000". The second and third control thus share
// a signature and are told apart by their ids. A string of digits stays text and is not read as a
// number.
TEST_F(Nibs, SignaturesAreTextOrNumbersAndControlsMayStartHidden)
{
    // '123' and a zero byte can only be written as a number; a number and its text name one signature.
    const std::string window =
        Window(Control("push-button", "<key>signature</key><integer>825373440</integer><key>id</key><integer>1</integer>") +
               Control("check-box", "<key>signature</key><integer>892350512</integer><key>id</key><integer>2</integer>"
                                    "<key>visible</key><false/>", "40 10 60 90") +
               Control("static-text", "<key>signature</key><string>5000</string><key>id</key><integer>3</integer>",
                       "70 10 90 90"));
    WindowRef w = 0;
    ASSERT_EQ(Make(window, &w), noErr) << NibLastError();
    const struct {
        OSType signature;
        int32_t id;
        bool visible;
    } want[] = {{0x31323300, 1, true}, {FOUR_CHAR_CODE("5000"), 2, false}, {FOUR_CHAR_CODE("5000"), 3, true}};
    for (const auto& c : want) {
        const ControlID id = {c.signature, c.id};
        ControlRef control = 0;
        ASSERT_EQ(GetControlByID(w, &id, &control), noErr) << c.id;
        // The window is shown before the check, so that a hidden window cannot be the reason a
        // control counts as invisible; what remains is the control's own "visible" key.
        ShowWindow(w);
        EXPECT_EQ(IsControlVisible(control) != 0, c.visible) << c.id;
    }
    DisposeWindow(w);
}

// The signature is the same throughout the test, so the number alone tells the controls apart, and
// the tables below refer to controls by it.
std::string Id(int n) { return "<key>signature</key><string>kind</string><key>id</key><integer>" + std::to_string(n) + "</integer>"; }

// Puts the different kinds of control into one window and compares the result with a table:
// procedure, value, range and parent. The keys that belong to a single kind are checked one by one
// afterwards.
TEST_F(Nibs, EveryKindIsDescribedWithItsOwnKeysAndEmbedders)
{
    // The edit text is described inside the tabs, so its parent must become the tabs control and
    // not the window's root.
    const std::string tabs =
        Control("tabs", Id(13) + "<key>size</key><string>small</string><key>value</key><integer>2</integer>"
                        "<key>tabs</key><array><string>One</string><string>Two</string></array>"
                        "<key>controls</key><array>" +
                            Control("edit-text", Id(8) + "<key>title</key><string>typed</string>"
                                                         "<key>single-line</key><true/>", "40 20 60 200") +
                        "</array>", "10 10 190 290");
    // Many of these share the default bounds and lie on top of one another. That does no harm,
    // since the checks go through ids and not through positions.
    const std::string controls =
        tabs +
        Control("check-box", Id(5) + "<key>value</key><integer>2</integer><key>auto-toggle</key><false/>") +
        Control("radio-button", Id(6) + "<key>value</key><integer>1</integer>") +
        Control("bevel-button", Id(7) + "<key>size</key><string>large</string><key>behavior</key><string>sticky"
                                        "</string><key>icon</key><integer>1000</integer><key>menu-id</key>"
                                        "<integer>77</integer><key>menu-delay</key><integer>30</integer>"
                                        "<key>menu-placement</key><string>right</string><key>default</key><true/>") +
        Control("scroll-bar", Id(10) + "<key>minimum</key><integer>-5</integer><key>maximum</key><integer>50"
                                       "</integer><key>value</key><integer>7</integer><key>view-size</key>"
                                       "<integer>12</integer><key>live</key><true/>", "10 300 190 316") +
        Control("slider", Id(11) + "<key>minimum</key><integer>-90</integer><key>maximum</key><integer>90</integer>"
                                   "<key>tick-marks</key><integer>5</integer>") +
        Control("little-arrows", Id(12) + "<key>minimum</key><integer>-255</integer><key>maximum</key>"
                                          "<integer>255</integer><key>increment</key><integer>3</integer>") +
        Control("progress-bar", Id(14) + "<key>value</key><integer>40</integer><key>indeterminate</key><true/>") +
        Control("popup-button", Id(15) + "<key>items</key><array><string>A</string><string>B</string></array>"
                                         "<key>value</key><integer>2</integer>") +
        Control("group-box", Id(16) + "<key>title</key><string>Group</string><key>primary</key><false/>"
                                      "<key>controls</key><array>" +
                                          Control("placard", Id(17) + "<key>controls</key><array>" +
                                                                 Control("separator", Id(18)) + "</array>") +
                                      "</array>") +
        Control("user-pane", Id(19));
    // Menu 77 has to exist and be inserted before the window is made, because the bevel button
    // names it by its ID. Inserting with -1 puts it in the submenu list and not in the bar.
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(77, 0, &menu), noErr);
    InsertMenu(menu, -1);
    WindowRef window = 0;
    ASSERT_EQ(Make(Window(controls), &window), noErr) << NibLastError();
    auto byId = [&](int32_t id) { return ByID(window, "kind", id); };

    struct KindCase {
        int32_t id;
        int16_t procID;
        int32_t value, minimum, maximum;
        int32_t parentID;   // 0: the root
    };
    // Where no value is given, the slider and the little arrows are expected at their minimum, -90
    // and -255. The maximum of the tabs and of the popup follows their entries, two in both cases.
    // The separator sits in the placard and the placard in the group box, which tests nesting two
    // levels deep.
    const KindCase kinds[] = {
        {13, kControlTabSmallProc, 2, 1, 2, 0},
        {8, kControlEditUnicodeTextProc, 0, 0, 0, 13},
        {5, checkBoxProc, 2, 0, 2, 0},
        {6, radioButProc, 1, 0, 2, 0},
        {7, kControlBevelButtonLargeBevelProc, 0, 0, 1, 0},
        {10, kControlScrollBarLiveProc, 7, -5, 50, 0},
        {11, kControlSliderProc, -90, -90, 90, 0},
        {12, kControlLittleArrowsProc, -255, -255, 255, 0},
        {14, kControlProgressBarProc, 40, 0, 100, 0},
        {15, kControlPopupButtonProc, 2, 0, 2, 0},
        {16, kControlGroupBoxSecondaryTextTitleProc, 0, 0, 0, 0},
        {17, kControlPlacardProc, 0, 0, 0, 16},
        {18, kControlSeparatorLineProc, 0, 0, 0, 17},
        {19, kControlUserPaneProc, 0, 0, 0, 0},
    };
    ControlRef root = 0;
    GetRootControl(window, &root);
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(k.id);
        const ControlRef control = byId(k.id);
        // Stops at a missing control; the getters below would otherwise be called on a null one.
        ASSERT_TRUE(control);
        EXPECT_EQ(GetControlProcID(control), k.procID);
        EXPECT_EQ(GetControl32BitValue(control), k.value);
        EXPECT_EQ(GetControl32BitMinimum(control), k.minimum);
        EXPECT_EQ(GetControl32BitMaximum(control), k.maximum);
        ControlRef parent = 0;
        GetSuperControl(control, &parent);
        // A control described at the top level hangs from the window's root control; a nested one
        // hangs from the control that lists it.
        EXPECT_EQ(parent, k.parentID ? byId(k.parentID) : root);
    }
    EXPECT_EQ(GetControlViewSize(byId(10)), 12);
    ControlRef button = 0;
    GetWindowDefaultButton(window, &button);
    // A bevel button can be the default as well, not just a push button.
    EXPECT_EQ(button, byId(7));
    MenuRef attached = nullptr;
    int32_t delay = 0;
    ControlButtonContentInfo content{};
    GetControlData(byId(7), 0, kControlBevelButtonMenuHandleTag, sizeof attached, &attached, nullptr);
    GetControlData(byId(7), 0, kControlBevelButtonMenuDelayTag, sizeof delay, &delay, nullptr);
    GetControlData(byId(7), 0, kControlBevelButtonContentTag, sizeof content, &content, nullptr);
    // The same menu reference has to come back, which shows that the button took the inserted menu
    // and did not make one of its own.
    EXPECT_EQ(attached, menu);
    EXPECT_EQ(delay, 30);
    // The "icon" number is kept as the ID of an icon suite resource.
    EXPECT_EQ(content.contentType, kControlContentIconSuiteRes);
    EXPECT_EQ(content.resID, 1000);
    Boolean flag = false;
    GetControlData(byId(8), 0, kControlEditTextSingleLineTag, sizeof flag, &flag, nullptr);
    EXPECT_TRUE(flag);
    CFStringRef text = nullptr;
    GetControlData(byId(8), 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr);
    EXPECT_EQ(CFStringToUTF8(text), "typed");
    // The text was handed over by the control, and the test releases it once it has been compared.
    CFRelease(text);
    GetControlData(byId(14), 0, kControlProgressBarIndeterminateTag, sizeof flag, &flag, nullptr);
    EXPECT_TRUE(flag);
    CFStringRef item = nullptr;
    CopyMenuItemTextAsCFString(GetControlPopupMenuRef(byId(15)), 2, &item);
    EXPECT_EQ(CFStringToUTF8(item), "B");
    CFRelease(item);
    ControlTabInfoRecV1 tab{};
    // The part number chooses the tab, counted from 1, so 2 asks for the second name.
    GetControlData(byId(13), 2, kControlTabInfoTag, sizeof tab, &tab, nullptr);
    EXPECT_EQ(CFStringToUTF8(tab.name), "Two");
    if (tab.name)
        CFRelease(tab.name);

    // The check box made without automatic toggling keeps its value when clicked.
    ShowWindow(window);
    const ControlRef check = byId(5);
    Rect r{};
    GetControlBounds(check, &r);
    // The click is handed straight to the check box, 5 pixels inside its corner, since other
    // controls share its bounds. The part code shows that the click was tracked; the value 2 in
    // the next check shows that it changed nothing.
    EXPECT_EQ(HandleControlClick(check, Point{int16_t(r.top + 5), int16_t(r.left + 5)}, 0, 1), kControlCheckBoxPart);
    EXPECT_EQ(GetControl32BitValue(check), 2);
    // The window goes before the menu, because its bevel button still refers to that menu. The
    // menu is then taken out of the list by its ID and disposed of.
    DisposeWindow(window);
    DeleteMenu(77);
    DisposeMenu(menu);
}

// ---- Menus and menu bars ----

std::string MenuNib(const std::string& menus, const std::string& bars = "")
{
    // Writes both parts even when no bar is given, so "menu-bars" is then an empty dictionary.
    // There is no "windows" part, which the menu test uses to ask for a window in vain.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>menus</key><dict>" + menus +
           "</dict><key>menu-bars</key><dict>" + bars + "</dict></dict></plist>";
}

// A bare item with just the given keys. The separator uses it, and so do the cases that need an
// item without a title.
std::string Item(const std::string& keys) { return "<dict>" + keys + "</dict>"; }
// An item with a title and, after it, whatever further keys a case wants to try.
std::string Titled(const char* title, const std::string& keys = "")
{
    return Item("<key>title</key><string>" + std::string(title) + "</string>" + keys);
}
// One named menu. The name is the key by which bars and submenus refer to it, while the id is the
// menu's number once it is made; the two are independent.
std::string MenuDict(const char* name, int id, const std::string& items, const std::string& extra = "")
{
    return "<key>" + std::string(name) + "</key><dict><key>id</key><integer>" + std::to_string(id) +
           "</integer>" + extra + "<key>items</key><array>" + items + "</array></dict>";
}

// Five items, which the test addresses by position: New is 1, the separator 2, Open Recent 3,
// Print 4 and Ruler 5. The third names its submenu by the key "Recent", which must be in the same
// nib.
const std::string kFileMenu = MenuDict(
    "File Menu", 128,
    Titled("New", "<key>command</key><string>new </string><key>key</key><string>n</string>") +
        Item("<key>separator</key><true/>") + Titled("Open Recent", "<key>submenu</key><string>Recent</string>") +
        Titled("Print", "<key>key</key><string>p</string><key>modifiers</key><array><string>shift</string>"
                        "<string>option</string></array><key>enabled</key><false/>") +
        Titled("Ruler", "<key>mark</key><string>check</string>"),
    "<key>title</key><string>File</string>");
// This menu has no title key, and none is required: the test makes it without an error.
const std::string kRecentMenu = MenuDict("Recent", 129, Titled("One", "<key>command</key><string>one </string>"));
const std::string kEditMenu = MenuDict("Edit Menu", 130, Titled("Copy", "<key>key</key><string>c</string>"
                                                                         "<key>command</key><string>copy</string>"),
                                       "<key>title</key><string>Edit</string>");

// Makes a single menu, then a bar, then a bar installed in one call, all from the same nib, and
// disposes of the menus in between so that the IDs 128 to 130 can be used again.
TEST_F(Nibs, MenusAndMenuBarsAreMadeWithTheirItemsAndSubmenus)
{
    // Replaces the strings file from SetUp before the nib is opened. Both a menu title and an item
    // text are translated here.
    WriteFile(root / "en.lproj" / "Localizable.strings", "\"File\" = \"Fichier\";\n\"New\" = \"Nouveau\";\n");
    WriteFile(root / "menubars.nib",
              MenuNib(kFileMenu + kRecentMenu + kEditMenu,
                      "<key>Base MenuBar</key><array><string>File Menu</string><string>Edit Menu</string></array>"));
    IBNibRef nib = nullptr;
    ASSERT_EQ(CreateNibReference(CFSTR("menubars"), &nib), noErr) << NibLastError();

    MenuRef file;
    ASSERT_EQ(CreateMenuFromNib(nib, CFSTR("File Menu"), &file), noErr) << NibLastError();
    EXPECT_EQ(GetMenuID(file), 128);
    CFStringRef text = nullptr;
    CopyMenuTitleAsCFString(file, &text);
    EXPECT_EQ(CFStringToUTF8(text), "Fichier");
    CFRelease(text);
    // The separator counts as an item, so the positions used below include it.
    ASSERT_EQ(CountMenuItems(file), 5);
    CopyMenuItemTextAsCFString(file, 1, &text);
    EXPECT_EQ(CFStringToUTF8(text), "Nouveau");
    CFRelease(text);
    MenuCommand command = 0;
    GetMenuItemCommandID(file, 1, &command);
    EXPECT_EQ(command, FOUR_CHAR_CODE("new "));
    CharParameter ch = 0;
    GetItemCmd(file, 1, &ch);
    EXPECT_EQ(ch, 'n');
    MenuItemAttributes attributes = 0;
    GetMenuItemAttributes(file, 2, &attributes);
    EXPECT_TRUE(attributes & kMenuItemAttrSeparator);
    UInt8 modifiers = 0;
    GetMenuItemModifiers(file, 4, &modifiers);
    // Print asks for shift and option; the exact comparison shows that no other modifier bit was
    // set.
    EXPECT_EQ(modifiers, kMenuShiftModifier | kMenuOptionModifier);
    EXPECT_FALSE(IsMenuItemEnabled(file, 4));
    GetItemMark(file, 5, &ch);
    EXPECT_EQ(ch, checkMark);
    MenuRef recent;
    ASSERT_EQ(GetMenuItemHierarchicalMenu(file, 3, &recent), noErr);
    EXPECT_EQ(GetMenuID(recent), 129);
    EXPECT_EQ(GetMenuHandle(129), recent) << "submenus go into the submenu list, so their picks are found";
    EXPECT_EQ(GetMenuHandle(128), nullptr) << "the menu asked for is in no list";
    // The submenu is a menu of its own and is disposed of separately from the one that shows it.
    DisposeMenu(recent);
    DisposeMenu(file);

    // The bar: its menus left to right, as SetMenuBar takes them, and their command keys live.
    Handle bar = nullptr;
    ASSERT_EQ(CreateMenuBarFromNib(nib, CFSTR("Base MenuBar"), &bar), noErr) << NibLastError();
    // The handle holds a two-byte count followed by four bytes for each menu, so two menus take 10
    // bytes. The submenu is not counted.
    ASSERT_EQ(GetHandleSize(bar), 2 + 2 * 4);
    SetMenuBar(bar);
    // Can go once the bar is set: the checks below still find the menus, which belong to the bar's
    // list and not to this handle.
    DisposeHandle(bar);
    Handle installed = GetMenuBar();
    uint16_t count = 0;
    uint32_t ids[2] = {};
    // Copied with memcpy because the references start at offset 2, which is not aligned for a
    // four-byte read.
    std::memcpy(&count, *installed, 2);
    std::memcpy(ids, *installed + 2, 8);
    DisposeHandle(installed);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(GetMenuID(MenuRef::FromId(ids[0])), 128);
    EXPECT_EQ(GetMenuID(MenuRef::FromId(ids[1])), 130);
    // The answer carries the menu ID in its upper 16 bits and the item in the lower ones: 130 <<
    // 16 | 1 is item 1, Copy, of the Edit menu.
    EXPECT_EQ(MenuKey('c'), (130 << 16) | 1);
    EXPECT_NE(GetMenuHandle(129), nullptr);
    // Clearing the bar takes the menus out of it but does not end them, so they are disposed of
    // one by one.
    ClearMenuBar();
    for (uint32_t id : ids)
        DisposeMenu(MenuRef::FromId(id));
    DisposeMenu(GetMenuHandle(129));

    // Does the making and the installing in one call. The menus from before were disposed of
    // first, so a key press can find the new File menu alone.
    ASSERT_EQ(SetMenuBarFromNib(nib, CFSTR("Base MenuBar")), noErr);
    EXPECT_EQ(MenuKey('n'), (128 << 16) | 1);
    // The references are fetched while the bar still holds the menus; after it is cleared they
    // could no longer be looked up there by ID.
    const MenuRef made[] = {GetMenuHandle(128), GetMenuHandle(129), GetMenuHandle(130)};
    ClearMenuBar();
    for (MenuRef m : made)
        DisposeMenu(m);

    // What the nib does not hold.
    MenuRef none = MenuRef::FromId(9);
    EXPECT_EQ(CreateMenuFromNib(nib, CFSTR("Help Menu"), &none), kIBCarbonRuntimeCantFindObject);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(CreateMenuBarFromNib(nib, CFSTR("Other MenuBar"), &bar), kIBCarbonRuntimeCantFindObject);
    EXPECT_EQ(bar, nullptr);
    WindowRef window = 3;
    EXPECT_EQ(CreateWindowFromNib(nib, CFSTR("w"), &window), kIBCarbonRuntimeCantFindObject) << "no windows part";
    DisposeNibReference(nib);

    // A part of the wrong type is refused when the nib is opened, before a menu is asked for.
    WriteFile(root / "badmenus.nib", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>menus</key>"
                                     "<array/></dict></plist>");
    EXPECT_EQ(CreateNibReference(CFSTR("badmenus"), &nib), coreFoundationUnknownErr);
    EXPECT_NE(NibLastError().find("\"menus\" must be a dictionary"), std::string::npos) << NibLastError();
}

// Refuses malformed menus and bars and checks that nothing made on the way survives, neither as a
// live menu nor as an entry in the submenu list.
TEST_F(Nibs, MalformedMenusAndBarsAreRefusedWithNothingLeft)
{
    // This item comes first in many cases and brings in the submenu "Sub", with ID 301. The fault
    // sits in a later item, so the refused call has something to undo.
    const std::string kGood = Titled("Good", "<key>submenu</key><string>Sub</string>");
    const std::string kSub = MenuDict("Sub", 301, Titled("Inner"));
    struct Case {
        const char* name;
        std::string menus;
        const char* bar;     // null: CreateMenuFromNib of "m"; else CreateMenuBarFromNib of "b"
        const char* error;   // a part of the error text
    };
    // Names two menus, m and n, for the cases where the bar is in order and the fault lies in the
    // menus. The table keeps a pointer into this string, so it must outlive the table.
    const std::string kBarEntries = "<key>b</key><array><string>m</string><string>n</string></array>";
    // The message shows where a fault was met: a submenu's fault is reported under the submenu's
    // own name, and a bar's under the bar, the menu and the item. The cycle case goes from m to a
    // and back to m, so the check has to follow more than one step.
    const Case cases[] = {
        {"menu not a dict", "<key>m</key><string>x</string>", nullptr, "must be a dictionary"},
        {"missing id", "<key>m</key><dict><key>title</key><string>T</string></dict>", nullptr, "\"id\" is missing"},
        {"id 0", MenuDict("m", 0, ""), nullptr, "\"id\" must not be 0"},
        {"id above 16 bits", MenuDict("m", 70000, ""), nullptr, "\"id\""},
        {"title not text", MenuDict("m", 300, "", "<key>title</key><integer>1</integer>"), nullptr,
         "\"title\" must be a string"},
        {"items not array", "<key>m</key><dict><key>id</key><integer>300</integer><key>items</key><dict/></dict>",
         nullptr, "\"items\" must be an array"},
        {"item not dict", MenuDict("m", 300, kGood + "<string>x</string>") + kSub, nullptr,
         "item 2: must be a dictionary"},
        {"item without title", MenuDict("m", 300, kGood + Item("")) + kSub, nullptr, "\"title\" is missing"},
        {"titled separator", MenuDict("m", 300, kGood + Item("<key>separator</key><true/>"
                                                             "<key>title</key><string>x</string>")) + kSub,
         nullptr, "a separator has no"},
        {"two-character key", MenuDict("m", 300, kGood + Titled("K", "<key>key</key><string>ab</string>")) + kSub,
         nullptr, "\"key\" must be one printable character"},
        {"empty key", MenuDict("m", 300, kGood + Titled("K", "<key>key</key><string></string>")) + kSub, nullptr,
         "\"key\""},
        {"unknown modifier",
         MenuDict("m", 300, kGood + Titled("K", "<key>key</key><string>k</string><key>modifiers</key>"
                                                "<array><string>hyper</string></array>")) + kSub,
         nullptr, "\"modifiers\" entries"},
        {"modifiers without key",
         MenuDict("m", 300, kGood + Titled("K", "<key>modifiers</key><array><string>shift</string></array>")) + kSub,
         nullptr, "without a \"key\""},
        {"long mark", MenuDict("m", 300, kGood + Titled("K", "<key>mark</key><string>xx</string>")) + kSub, nullptr,
         "\"mark\""},
        {"short command", MenuDict("m", 300, kGood + Titled("K", "<key>command</key><string>abc</string>")) + kSub,
         nullptr, "4 ASCII"},
        {"enabled as text", MenuDict("m", 300, kGood + Titled("K", "<key>enabled</key><string>no</string>")) + kSub,
         nullptr, "\"enabled\" must be a boolean"},
        {"absent submenu", MenuDict("m", 300, Titled("K", "<key>submenu</key><string>Gone</string>")), nullptr,
         "menu \"Gone\": the nib has no such menu"},
        {"own submenu", MenuDict("m", 300, kGood + Titled("K", "<key>submenu</key><string>m</string>")) + kSub,
         nullptr, "its own submenu"},
        {"submenu cycle",
         MenuDict("m", 300, Titled("K", "<key>submenu</key><string>a</string>")) +
             MenuDict("a", 302, Titled("L", "<key>submenu</key><string>m</string>")),
         nullptr, "its own submenu"},
        {"malformed submenu", MenuDict("m", 300, kGood) + "<key>Sub</key><dict/>", nullptr,
         "menu \"Sub\": \"id\" is missing"},
        // Bars.
        {"bar not array", MenuDict("m", 300, kGood) + kSub, "<key>b</key><string>m</string>", "array of menu names"},
        {"bar entry not text", MenuDict("m", 300, kGood) + kSub, "<key>b</key><array><integer>1</integer></array>",
         "array of menu names"},
        {"bar menu absent", MenuDict("m", 300, kGood) + kSub, "<key>b</key><array><string>m</string>"
                                                               "<string>x</string></array>",
         "menu \"x\": the nib has no such menu"},
        {"bar lists a menu twice", MenuDict("m", 300, kGood) + kSub,
         "<key>b</key><array><string>m</string><string>m</string></array>", "listed twice"},
        {"bar menus share an id", MenuDict("m", 300, kGood) + kSub + MenuDict("n", 300, ""), kBarEntries.c_str(),
         "have the same id"},
        {"bar's second menu malformed", MenuDict("m", 300, kGood) + kSub + MenuDict("n", 303, Item("")),
         kBarEntries.c_str(), "menu bar \"b\": menu \"n\": item 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lower probe: menus made by the refused call get numbers above this one.
        MenuRef before, after;
        ASSERT_EQ(CreateNewMenu(1, 0, &before), noErr);
        WriteFile(root / "case.nib", MenuNib(c.menus, c.bar ? c.bar : ""));
        IBNibRef nib = nullptr;
        // Opening the nib has to succeed, because both parts are dictionaries; the fault is met
        // when a menu or a bar is made from them.
        ASSERT_EQ(CreateNibReference(CFSTR("case"), &nib), noErr) << NibLastError();
        OSStatus status = noErr;
        // A case with bar text goes through the bar call, the others through the menu call. Both
        // start from a non-null result to show that failure clears it.
        if (c.bar) {
            Handle bar = Handle::FromId(8);
            status = CreateMenuBarFromNib(nib, CFSTR("b"), &bar);
            EXPECT_EQ(bar, nullptr);
        } else {
            MenuRef menu = MenuRef::FromId(8);
            status = CreateMenuFromNib(nib, CFSTR("m"), &menu);
            EXPECT_EQ(menu, nullptr);
        }
        // The nib goes before the error text is read, so the text has to outlive it.
        DisposeNibReference(nib);
        EXPECT_EQ(status, kIBCarbonRuntimeObjectNotOfRequestedType);
        EXPECT_NE(NibLastError().find(c.error), std::string::npos) << NibLastError();

        // Nothing made in between is still alive, and no submenu was left in the list.
        ASSERT_EQ(CreateNewMenu(2, 0, &after), noErr);
        // Relies on menu numbers rising as menus are made. The range leaves out both probes, and
        // it is empty when the call failed before making a menu.
        for (uint32_t id = before.Id() + 1; id < after.Id(); ++id)
            EXPECT_FALSE(IsValidMenu(MenuRef::FromId(id)));
        // ID 301 is the submenu of the good item. If it were still listed, later lookups by ID
        // would find a menu from a refused description.
        EXPECT_EQ(GetMenuHandle(301), nullptr);
        DisposeMenu(before);
        DisposeMenu(after);
    }
}

}  // namespace
