// DialogNibTest.cpp - the dialog nib generator: the nib the build made for fixture dialog 9999 (one item of
// every kind, a panel in its tab control, companions and the help button) loads through
// CreateWindowFromNib with each item's control at the item's rectangle and id; dialogs 123, 4000 and
// 12345 give their signatures; malformed descriptions and overlays are refused naming what is wrong, and a
// refused run of the tool writes no nib.
#include "tools/dlgnib/DialogNib.h"

#include "framework/DialogDescription.h"
#include "tests/support/ScratchFiles.h"
#include "tests/toolbox/cf/BundleTestSupport.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using bundle_test::EnvGuard;
using bundle_test::WriteFile;

// The build must have put dialogs.rsrc and 9999.nib here before the tests run; nothing in the
// tests makes them.
const fs::path kFixtureDir = fs::path(CORVANTINE_BINARY_DIR) / "tests" / "dlgnib";

// Gives the file's bytes unchanged. A file that cannot be opened gives "" with no failure of its
// own, so a missing fixture shows up in the caller's next check.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
// in a function that returns one. After a failure the image still goes back, and the caller has to
// notice that the dialog it wants is absent.
toolbox_resources::ResourceFileImage FixtureResources()
{
    const std::string bytes = ReadAll(kFixtureDir / "dialogs.rsrc");
    toolbox_resources::ResourceFileImage image;
    EXPECT_EQ(toolbox_resources::ReadResourceFileImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                       &image),
              noErr);
    return image;
}

// Every control of a nib's (only) window: {signature, id} -> kind, and the id of the control holding it.
struct NibControl {
    std::string kind;
    // {0, 0} stands for a control that lies directly in the window, with no control around it.
    std::pair<OSType, int> parent{0, 0};
};
using NibControls = std::map<std::pair<OSType, int>, NibControl>;

// The result is borrowed from the dictionary, as with any CF "Get" call: callers must not release
// it, and it lives no longer than the dictionary does. A key that is not there gives null.
CFTypeRef Value(CFDictionaryRef dict, const char* key)
{
    CFStringRef name = CFStringCreateWithUTF8(key);
    CFTypeRef value = CFDictionaryGetValue(dict, name);
    CFRelease(name);
    return value;
}

// Walks the tree from the top down, handing each control's own key to the controls below it as
// their parent. A control with no "controls" entry passes null to the next call, where the loop
// condition ends the recursion. Signature, id and kind are expected in each dictionary. Two
// controls with the same key would leave one entry, the later one.
void Collect(CFArrayRef controls, std::pair<OSType, int> parent, NibControls* out)
{
    for (CFIndex i = 0; controls && i < CFArrayGetCount(controls); ++i) {
        auto c = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(controls, i));
        CFTypeRef sig = Value(c, "signature");
        OSType signature = 0;
        // A signature may be stored as a number or as text. Text is packed with its first
        // character in the highest byte, so "9999" becomes 0x39393939, equal to
        // FOUR_CHAR_CODE("9999"). Three characters would give 0x00313233 for "123" and not
        // 0x31323300, so a signature ending in a zero byte cannot be had from three-character
        // text.
        if (CFGetTypeID(sig) == kCFTypeIDNumber) {
            int64_t v = 0;
            CFNumberGetValue(static_cast<CFNumberRef>(sig), kCFNumberSInt64Type, &v);
            signature = OSType(v);
        } else {
            // The cast to uint8_t keeps a byte above 0x7F from being sign-extended where char is
            // signed, which would set all the higher bits of the signature.
            for (char ch : CFStringToUTF8(static_cast<CFStringRef>(sig)))
                signature = (signature << 8) | uint8_t(ch);
        }
        int32_t id = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(Value(c, "id")), kCFNumberSInt32Type, &id);
        const std::pair<OSType, int> key{signature, id};
        (*out)[key] = {CFStringToUTF8(static_cast<CFStringRef>(Value(c, "kind"))), parent};
        Collect(static_cast<CFArrayRef>(Value(c, "controls")), key, out);
    }
}

// Reads the nib's text and not the live window, since the tests take the kind names and the
// nesting from there. Text that does not parse, or a window name that is not in it, gives an empty
// map.
NibControls ControlsOf(const std::string& nib, const std::string& window)
{
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(nib.data()), CFIndex(nib.size()));
    auto root = static_cast<CFDictionaryRef>(CFPropertyListCreateFromXMLData(nullptr, data, 0, nullptr));
    CFRelease(data);
    NibControls out;
    if (!root)
        return out;
    auto windows = static_cast<CFDictionaryRef>(Value(root, "windows"));
    auto w = static_cast<CFDictionaryRef>(Value(windows, window.c_str()));
    if (w)
        Collect(static_cast<CFArrayRef>(Value(w, "controls")), {0, 0}, &out);
    // The window and control dictionaries are borrowed from root, so it can go only after Collect
    // is done. The map holds its own copies of the strings and stays good afterwards.
    CFRelease(root);
    return out;
}

// A share folder holding nibs, made the main bundle's for the test's scope.
class DialogNibs : public ::testing::Test {
protected:
    // Turns the scratch folder into a bundle with an identifier and a development region, then
    // points the environment at it, so that the nibs Load writes there are found by name. The
    // guards are members so that the settings last as long as the test object.
    void SetUp() override
    {
        HeadlessResetInput();
        WriteFile(root / "Info.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                  "<string>org.example.dialogs</string><key>CFBundleDevelopmentRegion</key><string>en</string>"
                  "</dict></plist>");
        share = std::make_unique<EnvGuard>("CORVANTINE_SHARE", root.string());
        language = std::make_unique<EnvGuard>("LANGUAGE", "en");
    }

    // Writes the text as <name>.nib and opens the window of that same name in it, so the nib's
    // window must be called what its file is called. The caller owns the window and disposes of
    // it. Failures here do not stop the test, because the function returns a value; callers must
    // check for 0 before using the window.
    WindowRef Load(const std::string& name, const std::string& nibText)
    {
        WriteFile(root / (name + ".nib"), nibText);
        IBNibRef nib = nullptr;
        CFStringRef cfName = CFStringCreateWithUTF8(name.c_str());
        EXPECT_EQ(CreateNibReference(cfName, &nib), noErr);
        WindowRef window = 0;
        EXPECT_EQ(CreateWindowFromNib(nib, cfName, &window), noErr) << NibLastError();
        CFRelease(cfName);
        // The window does not need the nib reference once it has been created, so the reference is
        // given up here.
        DisposeNibReference(nib);
        return window;
    }

    // The order of these members matters: root is initialised from scratch, so scratch comes
    // first. Destruction runs the other way, so the environment guards go before the folder they
    // point to.
    test_support::ScratchFolder scratch{"dlgnib"};
    fs::path root = scratch.Path();
    std::unique_ptr<EnvGuard> share;
    std::unique_ptr<EnvGuard> language;
};

// The status is dropped on purpose of the 0 set beforehand: tests read 0 as "no such control",
// both to require a control and, for item 22, to require that there is none.
ControlRef ByID(WindowRef window, OSType signature, int id)
{
    const ControlID want = {signature, id};
    ControlRef control = 0;
    GetControlByID(window, &want, &control);
    return control;
}

// The copied string belongs to the caller and is released here. A failed call and a control
// without a title both read as "".
std::string Title(ControlRef control)
{
    CFStringRef title = nullptr;
    if (CopyControlTitleAsCFString(control, &title) != noErr || !title)
        return "";
    std::string text = CFStringToUTF8(title);
    CFRelease(title);
    return text;
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST_F(DialogNibs, FixtureDialogLoadsWithEveryItemAtItsRectangleAndID)
{
    const toolbox_resources::ResourceFileImage resources = FixtureResources();
    DialogDescription description;
    std::string error;
    const auto& dlgi = resources.resources;
    auto it = std::find_if(dlgi.begin(), dlgi.end(), [](auto& r) { return r.type == kDialogDescResType && r.id == 9999; });
    ASSERT_NE(it, dlgi.end());
    ASSERT_TRUE(ReadDialogDescription(it->data.data(), it->data.size(), true, &description, &error)) << error;
    // The kinds table below has 25 entries and is indexed by these items, so an item added to the
    // fixture needs an entry there as well, at the same position.
    ASSERT_EQ(description.items.size(), size_t(kDialogItemKindCount) + 2) << "one item of every kind, and two more";

    const std::string nibText = ReadAll(kFixtureDir / "9999.nib");
    WindowRef window = Load("9999", nibText);
    ASSERT_NE(window, 0u);
    ShowWindow(window);
    const OSType sig = FOUR_CHAR_CODE("9999");

    // The kind table: item n's control kind, "" for none.
    const char* const kinds[] = {
        "push-button", "push-button", "push-button", "check-box", "radio-button", "popup-button", "edit-text",
        "static-text", "user-pane", "user-pane", "user-pane", "user-pane", "user-pane", "separator", "user-pane",
        "edit-text", "user-pane", "user-pane", "popup-button", "static-text", "user-pane", "", "tabs",
        "user-pane" /* multi-line edit text */, "group-box" /* a border more than 4 pixels high */,
    };
    // Two views of one nib are compared from here on: this map gives kinds and nesting as written,
    // and the live window gives bounds, visibility and activity as loaded.
    const NibControls nibControls = ControlsOf(nibText, "9999");
    for (size_t i = 0; i < description.items.size(); ++i) {
        // Item numbers start at 1 while the vector starts at 0, and the number is also the
        // control's id.
        const int n = int(i + 1);
        const DialogItemDesc& item = description.items[i];
        ControlRef control = ByID(window, sig, n);
        const auto found = nibControls.find({sig, n});
        // Item 22 is the one with an empty kind. It must be missing from the window and from the
        // nib's text alike.
        if (!*kinds[i]) {
            EXPECT_EQ(control, 0u) << "item " << n;
            EXPECT_EQ(found, nibControls.end()) << "item " << n;
            continue;
        }
        ASSERT_NE(control, 0u) << "item " << n;
        ASSERT_NE(found, nibControls.end()) << "item " << n;
        EXPECT_EQ(found->second.kind, kinds[i]) << "item " << n;
        Rect want = item.rect, bounds{};
        // The 16 pixels match the list's scroll bar, companion 1015, which runs from 134 to 150;
        // the pane has to end where the bar begins. The subtraction is done in int, hence the cast
        // back to the field's type.
        if (item.kind == kItemList)
            want.right = int16_t(want.right - 16);   // the scroll bar takes the right edge
        GetControlBounds(control, &bounds);
        EXPECT_TRUE(SameRect(bounds, want)) << "item " << n;
        // The calls give an integer truth value, so != 0 turns it into a bool that can be compared
        // with the negated flag test.
        EXPECT_EQ(IsControlVisible(control) != 0, !(item.flags & kItemFlagHidden)) << "item " << n;
        EXPECT_EQ(IsControlActive(control) != 0, !(item.flags & kItemFlagDisabled)) << "item " << n;
    }

    // Companions: the list's scroll bar and the counter's arrows (+1000), the check box of item 7 (+100),
    // the help button, and the panel's pane inside the tab control holding dialog 9998's items.
    const struct {
        // A panel's items keep the signature of their own dialog, so items 1 to 3 of dialog 9998
        // do not clash with items 1 to 3 of dialog 9999 in the same window.
        OSType signature;
        int id;
        const char* kind;
        Rect bounds;
        // {0, 0} means the nib must show the control directly in the window. For those rows just
        // the nib's nesting is compared, and the live super control is left unchecked.
        std::pair<OSType, int> parent;
    } companions[] = {
        {sig, 1015, "scroll-bar", {130, 134, 200, 150}, {0, 0}},
        {sig, 1016, "little-arrows", {210, 62, 226, 75}, {0, 0}},
        {sig, 107, "check-box", {80, 130, 96, 200}, {0, 0}},
        {kHelpButtonSignature, kHelpButtonID, "push-button", {262, 100, 282, 120}, {0, 0}},
        {sig, 9998, "user-pane", {160, 165, 245, 385}, {sig, 23}},
        {FOUR_CHAR_CODE("9998"), 1, "check-box", {170, 170, 188, 300}, {sig, 9998}},
        {FOUR_CHAR_CODE("9998"), 2, "static-text", {190, 170, 206, 300}, {sig, 9998}},
        {FOUR_CHAR_CODE("9998"), 3, "push-button", {215, 170, 235, 250}, {sig, 9998}},
    };
    for (const auto& c : companions) {
        ControlRef control = ByID(window, c.signature, c.id);
        ASSERT_NE(control, 0u) << c.id;
        Rect bounds{};
        GetControlBounds(control, &bounds);
        EXPECT_TRUE(SameRect(bounds, c.bounds)) << c.id;
        const auto found = nibControls.find({c.signature, c.id});
        ASSERT_NE(found, nibControls.end()) << c.id;
        EXPECT_EQ(found->second.kind, c.kind) << c.id;
        EXPECT_EQ(found->second.parent, c.parent) << c.id;
        ControlRef parent = 0;
        GetSuperControl(control, &parent);
        if (c.parent.first) {
            EXPECT_EQ(parent, ByID(window, c.parent.first, c.parent.second)) << c.id;
        }
    }
    // 25 items, less item 22 which has no control, plus the 8 companions make 32. A control nobody
    // asked for would raise the count, and two controls sharing a key would lower it.
    EXPECT_EQ(nibControls.size(), description.items.size() - 1 + 8) << "nothing but the items and companions";

    // The window is the description's size (the toolkit adds the pixel); default and cancel; texts, menus
    // and string lists.
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    EXPECT_EQ(content.right - content.left, 400);
    EXPECT_EQ(content.bottom - content.top, 300);
    EXPECT_EQ(GetWindowClassOf(window), kMovableModalWindowClass);
    ControlRef button = 0;
    GetWindowDefaultButton(window, &button);
    EXPECT_EQ(button, ByID(window, sig, 1));
    GetWindowCancelButton(window, &button);
    EXPECT_EQ(button, ByID(window, sig, 2));
    // The accented letter is two bytes in UTF-8, and &, < and > have a meaning of their own in
    // XML, so this title shows that both the text conversion and the escaping survive the way
    // through the nib.
    EXPECT_EQ(Title(ByID(window, sig, 8)), "Caf\xC3\xA9 & <more>");
    EXPECT_EQ(Title(ByID(window, sig, 20)), "Second") << "string 2 of 'STR#' 302";
    EXPECT_EQ(CountMenuItems(GetControlPopupMenuRef(ByID(window, sig, 6))), 2) << "'MENU' 300";
    EXPECT_EQ(CountMenuItems(GetControlPopupMenuRef(ByID(window, sig, 19))), 3) << "'STR#' 302";
    DisposeWindow(window);
}

// A resource image with one 'DLGI' per (id, bytes).
toolbox_resources::ResourceFileImage Resources(const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& dlgis)
{
    // The bytes are stored without being looked at, which lets the refusal cases pass truncated or
    // altered descriptions on to the generator.
    toolbox_resources::ResourceFileImage image;
    for (const auto& [id, bytes] : dlgis) {
        toolbox_resources::StoredResource r;
        r.type = kDialogDescResType;
        r.id = id;
        r.data = bytes;
        image.resources.push_back(r);
    }
    return image;
}

// Rectangles are top, left, bottom, right: the default is 20 high and 80 wide. A test with several
// items gives the others their own rectangles.
DialogItemDesc Item(uint8_t kind, Rect rect = {10, 10, 30, 90}, uint8_t flags = 0)
{
    DialogItemDesc item;
    item.kind = kind;
    item.rect = rect;
    item.flags = flags;
    return item;
}

// An item's place in the list is its number, counted from 1, and overlay statements such as
// 'slider 2' refer to that number.
std::vector<uint8_t> Dlgi(std::vector<DialogItemDesc> items, int16_t width = 200, int16_t height = 100)
{
    DialogDescription d;
    d.width = width;
    d.height = height;
    d.items = std::move(items);
    return WriteDialogDescription(d);
}

TEST_F(DialogNibs, ControlsCarryTheSignatureOfTheDialogNumber)
{
    // The signature is the first four characters of the number in decimal, filled up with zero
    // bytes on the right: 123 gives '1', '2', '3', 0, which is 0x31323300, and 12345 loses its
    // last digit. Dialogs 12345 and 12346 would thus share one signature.
    const struct {
        int16_t dialog;
        OSType signature;
    } cases[] = {{123, 0x31323300}, {4000, FOUR_CHAR_CODE("4000")}, {12345, FOUR_CHAR_CODE("1234")}};
    for (const auto& c : cases) {
        dlgnib::DialogOverlay overlay;
        std::string error, nib;
        ASSERT_TRUE(dlgnib::ParseDialogOverlay("dialog " + std::to_string(c.dialog), &overlay, &error)) << error;
        ASSERT_TRUE(dlgnib::MakeDialogNib(
            overlay, Resources({{c.dialog, Dlgi({Item(kItemDefaultButton), Item(kItemCheckBox, {40, 10, 60, 90})})}}),
            &nib, &error))
            << error;
        // The generated window carries the dialog's number as its name, so the same text serves
        // Load as file name and window name.
        const std::string name = std::to_string(c.dialog);
        WindowRef window = Load(name, nib);
        ASSERT_NE(window, 0u) << c.dialog;
        EXPECT_NE(ByID(window, c.signature, 1), 0u) << c.dialog;
        EXPECT_NE(ByID(window, c.signature, 2), 0u) << c.dialog;
        DisposeWindow(window);
    }
}

TEST_F(DialogNibs, MalformedDescriptionsAndOverlaysAreRefusedNamingTheFault)
{
    // Item 3 is a tab control, which is refused without tab names. Cases that use this description
    // to reach a later check therefore include the tabs statement.
    const std::vector<uint8_t> good = Dlgi({Item(kItemDefaultButton), Item(kItemStaticText, {40, 10, 60, 90}),
                                            Item(kItemTabControl, {70, 10, 95, 190})});
    std::vector<uint8_t> truncated = good;
    // Three bytes off the end fall in the last item, so the message must name item 3 of 3.
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> badKind = good;
    // The offset is fixed and must follow any change in the layout WriteDialogDescription
    // produces.
    badKind[8 + 8] = 30;   // item 1's kind
    const std::string tabs = "tabs 3 \"A\"\n";
    // Several rows sit right on a limit. The list from 10 to 26 is 16 pixels wide, one short of
    // the 17 required; the push button with top and bottom both 10 has no height; a width of 32767
    // is one above the 32766 allowed. In the row with 'pane 1', the pane takes the id that item 1
    // already has.
    const struct {
        std::string overlay;
        std::vector<uint8_t> dlgi;   // as 'DLGI' 1
        // Compared as a whole, so rewording a message in the generator means changing it here too.
        const char* error;           // the whole message
    } cases[] = {
        {"class modal", good, "the overlay names no dialog ('dialog N')"},
        {"dialog 1\ndialog 1", good, "line 2: 'dialog' is given twice"},
        {"dialog 1\nshow 3", good,
         "line 2: unknown statement 'show' (dialog, class, title, default, cancel, tabs, pane, check, help, slider, group)"},
        {"dialog 1\n" + tabs + "slider 2 0 360", good, "'slider 2': 'DLGI' 1 item 2 is not a user pane"},
        {"dialog 1\nslider 2 10 0", good, "line 2: the slider of item 2 has its minimum above its maximum"},
        {"dialog 1\ntitle \"open", good, "line 2: unterminated quoted text"},
        {"dialog 1\nhelp bounds 10 10 5 20", good,
         "line 2: bounds are top left bottom right, with bottom below top and right of left"},
        {"dialog 1\ncancel 0", good, "line 2: an item must be a number from 1 to 32768, not '0'"},
        {"dialog 1\ntabs 3", good, "line 2: 'tabs' needs at least one name"},
        {"dialog 2\n" + tabs, good, "there is no 'DLGI' 2"},
        {"dialog 1\n" + tabs, truncated, "'DLGI' 1 is malformed: item 3 of 3 runs past the end"},
        {"dialog 1\n" + tabs, badKind, "'DLGI' 1 item 1 has the unknown kind 30"},
        {"dialog 1", Dlgi({Item(kItemPushButton, {10, 10, 10, 90})}),
         "'DLGI' 1 item 1 (kItemPushButton) has an empty rectangle (10 10 10 90)"},
        {"dialog 1", good,
         "'DLGI' 1 item 3 (kItemTabControl) has no tab names: give them with 'tabs 3 \"name\" ...' in the overlay"},
        {"dialog 1\n" + tabs + "cancel 2", good, "'cancel 2': 'DLGI' 1 item 2 is not a push button"},
        {"dialog 1\n" + tabs + "default 5", good, "'default 5': 'DLGI' 1 has 3 items"},
        {"dialog 1\ntabs 2 \"A\"", good, "'tabs 2': 'DLGI' 1 item 2 is not a tab control"},
        {"dialog 1\nclass sheet\n" + tabs, good,
         "unknown window class 'sheet' (document, modal, movable-modal, alert, movable-alert, floating)"},
        {"dialog 1\n", Dlgi({Item(kItemDefaultButton), Item(kItemDefaultButton, {40, 10, 60, 90})}),
         "'DLGI' 1 has 2 default buttons (kItemDefaultButton items and 'default'): a window has one"},
        {"dialog 1\ndefault 2\n", Dlgi({Item(kItemDefaultButton), Item(kItemPushButton, {40, 10, 60, 90})}),
         "'DLGI' 1 has 2 default buttons (kItemDefaultButton items and 'default'): a window has one"},
        {"dialog 1\n" + tabs + "pane 2 bounds 75 15 90 180 in 3", good, "there is no 'DLGI' 2"},
        {"dialog 1\npane 1 bounds 75 15 90 180", Dlgi({Item(kItemCheckBox), Item(kItemCheckBox, {40, 10, 60, 90})}),
         "two controls of dialog 1 have the id 1 with one signature"},
        {"dialog 1", Dlgi({Item(kItemList, {10, 10, 100, 26})}),
         "'DLGI' 1 item 1 (kItemList) is too narrow for its scroll bar (17 pixels at least)"},
        {"dialog 1", Dlgi({Item(kItemPushButton)}, 32767, 10), "'DLGI' 1 is 32767 by 10 pixels (0 to 32766 each)"},
    };
    // A fault may be found by either step. The parser sees just the overlay's text, so whatever
    // depends on a 'DLGI' has to come from MakeDialogNib. If parsing succeeds, making the nib must
    // fail; if parsing fails, the message is already there to compare. Overlay and error are new
    // for each case, so no message carries over from the one before.
    for (const auto& c : cases) {
        dlgnib::DialogOverlay overlay;
        std::string error, nib;
        if (dlgnib::ParseDialogOverlay(c.overlay, &overlay, &error)) {
            EXPECT_FALSE(dlgnib::MakeDialogNib(overlay, Resources({{1, c.dlgi}}), &nib, &error)) << c.overlay;
        }
        EXPECT_EQ(error, c.error) << c.overlay;
    }
}

// A user pane named by a slider statement becomes a live slider of that range, at its minimum.
TEST_F(DialogNibs, ASliderStatementMakesTheUserPaneASlider)
{
    dlgnib::DialogOverlay overlay;
    std::string error, nib;
    // The numbers are the item, the minimum and the maximum.
    ASSERT_TRUE(dlgnib::ParseDialogOverlay("dialog 1\nslider 2 -90 90", &overlay, &error)) << error;
    ASSERT_TRUE(dlgnib::MakeDialogNib(overlay, Resources({{1, Dlgi({Item(kItemDefaultButton),
                                                                   Item(kItemUserPane, {40, 10, 200, 30})})}}),
                                      &nib, &error))
        << error;
    WindowRef window = Load("1", nib);
    ASSERT_NE(window, 0u);
    // The slider replaces the pane under the same signature and item number, so code that looks up
    // item 2 finds it unchanged.
    ControlRef slider = ByID(window, ProcIDToSignature(1), 2);
    ASSERT_NE(slider, 0u);
    // A range on both sides of zero shows that the sign is kept, and that the starting value is
    // the minimum and not 0.
    EXPECT_EQ(GetControl32BitMinimum(slider), -90);
    EXPECT_EQ(GetControl32BitMaximum(slider), 90);
    EXPECT_EQ(GetControl32BitValue(slider), -90);
    DisposeWindow(window);
}

// Groups hold what lies inside them, the smaller group inside the larger one; a free slider is a control
// of its own; deactivating a group reaches what it holds.
TEST_F(DialogNibs, GroupsHoldTheControlsInsideThemAndAFreeSliderStandsAlone)
{
    dlgnib::DialogOverlay overlay;
    std::string error, nib;
    // In the slider statement 80 is the id and 100 to 200 the range; that 100 has nothing to do
    // with group 100.
    ASSERT_TRUE(dlgnib::ParseDialogOverlay("dialog 1\ngroup 100 bounds 0 0 100 200\ngroup 50 bounds 40 0 100 200\n"
                                           "slider 80 100 200 bounds 60 10 80 190",
                                           &overlay, &error))
        << error;
    // By their rectangles, item 1 starts at 120, below both groups. Item 2, from 10 to 30, is
    // inside group 100 but above group 50, which starts at 40. Item 3, from 45 to 58, and the
    // slider, from 60 to 80, fit in both groups and must go to the smaller one, 50.
    ASSERT_TRUE(dlgnib::MakeDialogNib(overlay, Resources({{1, Dlgi({Item(kItemDefaultButton, {120, 10, 140, 80}),
                                                                   Item(kItemCheckBox, {10, 10, 30, 150}),
                                                                   Item(kItemCheckBox, {45, 10, 58, 150})})}}),
                                      &nib, &error))
        << error;
    WindowRef window = Load("1", nib);
    ASSERT_NE(window, 0u);
    const OSType sig = ProcIDToSignature(1);
    // A parent of 0 means outside both groups. For that case the test asks just that the super
    // control is neither group, and leaves open what it is.
    const struct {
        int id, parent;
    } nesting[] = {{1, 0}, {100, 0}, {2, 100}, {50, 100}, {3, 50}, {80, 50}};
    for (const auto& n : nesting) {
        ControlRef c = ByID(window, sig, n.id), parent = 0;
        ASSERT_NE(c, 0u) << n.id;
        GetSuperControl(c, &parent);
        if (n.parent)
            EXPECT_EQ(parent, ByID(window, sig, n.parent)) << n.id;
        else
            EXPECT_TRUE(parent != ByID(window, sig, 100) && parent != ByID(window, sig, 50)) << n.id << " stands alone";
    }
    ControlRef slider = ByID(window, sig, 80);
    EXPECT_EQ(GetControl32BitMinimum(slider), 100);
    EXPECT_EQ(GetControl32BitMaximum(slider), 200);
    // Item 3 is in group 50 and goes inactive with it. Item 2 is in the outer group 100 and must
    // stay active, so the effect runs inward and not outward.
    DeactivateControl(ByID(window, sig, 50));
    EXPECT_FALSE(IsControlActive(ByID(window, sig, 3)));
    EXPECT_TRUE(IsControlActive(ByID(window, sig, 2)));
    DisposeWindow(window);

    // The button covers 10 to 30 by 10 to 90, far from a group that starts at 200, 200. The parser
    // has no items to compare with and accepts the statement; the empty group comes to light when
    // the nib is made.
    ASSERT_TRUE(dlgnib::ParseDialogOverlay("dialog 1\ngroup 7 bounds 200 200 210 210", &overlay, &error)) << error;
    EXPECT_FALSE(dlgnib::MakeDialogNib(overlay, Resources({{1, Dlgi({Item(kItemDefaultButton)})}}), &nib, &error));
    EXPECT_NE(error.find("group 7 holds no control"), std::string::npos) << error;
    // The same group id twice is already refused by the parser, although the bounds differ.
    EXPECT_FALSE(dlgnib::ParseDialogOverlay("dialog 1\ngroup 7 bounds 0 0 9 9\ngroup 7 bounds 0 0 8 8", &overlay,
                                            &error));
}

TEST_F(DialogNibs, ToolWritesTheNibOnlyForAGoodDialog)
{
    const fs::path dir = root;
    const std::string tool = std::string(CORVANTINE_BINARY_DIR) + "/bin/dlgnib";
    const std::string rsrc = (kFixtureDir / "dialogs.rsrc").string();
    // Runs the built tool through the shell and gives its status, 0 for success. Each call
    // overwrites in.dlg and err.txt, so the error text must be read before the next run.
    auto run = [&](const std::string& overlay, const std::string& output) {
        WriteFile(dir / "in.dlg", overlay);
        const std::string command = tool + " -r '" + rsrc + "' -o '" + (dir / output).string() + "' '" +
                                    (dir / "in.dlg").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        return std::system(command.c_str());
    };
    // Dialog 9999 without its tab names is refused, naming the dialog; no nib is left.
    EXPECT_NE(run("dialog 9999\n", "9999.nib"), 0);
    // Part of the text is matched, as the tool puts the overlay's path in front of the message.
    EXPECT_NE(ReadAll(dir / "err.txt").find("in.dlg: dialog 9999: 'DLGI' 9999 item 23 (kItemTabControl) has no tab"),
              std::string::npos)
        << ReadAll(dir / "err.txt");
    // The scratch folder starts without nibs, so a file of this name could have come only from the
    // refused run.
    EXPECT_FALSE(fs::exists(dir / "9999.nib"));
    // A nib is named by its dialog.
    EXPECT_NE(run("dialog 9998\n", "9999.nib"), 0);
    EXPECT_NE(ReadAll(dir / "err.txt").find("the nib of dialog 9998 is named 9998.nib"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "9999.nib"));
    // The panel on its own is a good dialog.
    EXPECT_EQ(run("dialog 9998\nclass modal\n", "9998.nib"), 0) << ReadAll(dir / "err.txt");
    // Load writes to this same path, since dir is root. The argument is read in full before Load
    // starts, so the file is replaced by its own contents.
    WindowRef window = Load("9998", ReadAll(dir / "9998.nib"));
    ASSERT_NE(window, 0u);
    // Loaded alone, the panel's items have the same signature and ids as they have inside dialog
    // 9999's tab control.
    EXPECT_NE(ByID(window, FOUR_CHAR_CODE("9998"), 2), 0u);
    DisposeWindow(window);
}

}  // namespace
