// ModalScriptTest.cpp - modal scripts: steps played into the window that opens, nested modals in order,
// items by number, pop-ups, the colour picker in the same queue, misfits and unscripted modals reported.
#include "toolbox/display/headless/HeadlessModalScript.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/color/ColorPicker.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Shared by all the control ids here, so that a script can name a control by signature and number
// as well as by its item number.
constexpr OSType kSig = FOUR_CHAR_CODE("test");
constexpr uint32_t kCmdOK = FOUR_CHAR_CODE("ok  ");
constexpr uint32_t kCmdNest = FOUR_CHAR_CODE("nest");
constexpr uint32_t kCmdCancel = FOUR_CHAR_CODE("not!");

// The failure proc is a lambda without captures, so its messages go to a global. SetUp empties it
// for each test.
std::vector<std::string> gFailures;

// A modal dialog: OK (item 1, default), Cancel (item 2), Nest (item 3), a field (item 4, focused) and a
// pop-up (item 5), ids {'test', n}. OK and Cancel quit its loop; Nest runs the nested dialog's loop.
struct Dialog {
    WindowRef window = 0;
    ControlRef field = 0, popup = 0;
    // Not owned, and may be null; Nest is then left unhandled.
    Dialog* nested = nullptr;
    // Shared between dialogs so that one list shows the order in which they acted. It must outlive
    // them.
    std::vector<std::string>* log = nullptr;
    std::string name;

    Dialog(const char* title, std::vector<std::string>* sharedLog) : log(sharedLog), name(title)
    {
        const Rect r = {100, 100, 300, 400};
        // The standard handler turns clicks and keys into control hits, and a button's hit into
        // the command event that Handle receives. Without it the scripted steps would have no
        // effect.
        EXPECT_EQ(CreateNewWindow(kMovableModalWindowClass, kWindowStandardHandlerAttribute, &r, &window), noErr);
        CFStringRef s = CFStringCreateWithCString(nullptr, title, kCFStringEncodingUTF8);
        SetWindowTitleWithCFString(window, s);
        CFRelease(s);
        struct Button { const char* title; uint32_t command; Rect r; } buttons[] = {
            {"OK", kCmdOK, {160, 200, 180, 280}},
            {"Cancel", kCmdCancel, {160, 100, 180, 180}},
            {"Nest", kCmdNest, {160, 10, 180, 90}},
        };
        // Ids follow creation order, which gives the buttons 1 to 3, the field 4 and the pop-up 5.
        // Scripts use these numbers directly, so a control inserted earlier would shift them.
        int32_t id = 1;
        ControlRef c = 0;
        for (const Button& b : buttons) {
            CFStringRef t = CFStringCreateWithCString(nullptr, b.title, kCFStringEncodingUTF8);
            EXPECT_EQ(CreatePushButtonControl(window, &b.r, t, &c), noErr);
            CFRelease(t);
            SetControlCommandID(c, b.command);
            const ControlID cid = {kSig, id++};
            SetControlID(c, &cid);
            // Return and Escape steps depend on these two roles: Return presses the default button
            // and Escape the cancel button.
            if (b.command == kCmdOK)
                SetWindowDefaultButton(window, c);
            if (b.command == kCmdCancel)
                SetWindowCancelButton(window, c);
        }
        const Rect fr = {10, 10, 30, 200};
        EXPECT_EQ(CreateEditUnicodeTextControl(window, &fr, CFSTR(""), false, nullptr, &field), noErr);
        const ControlID fid = {kSig, id++};
        SetControlID(field, &fid);
        const Rect pr = {50, 10, 72, 200};
        EXPECT_EQ(CreatePopupButtonControl(window, &pr, CFSTR("Size:"), &popup), noErr);
        for (const char* text : {"Small", "Medium", "Large"}) {
            CFStringRef t = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
            AppendMenuItemTextWithCFString(GetControlPopupMenuRef(popup), t, 0, 0, nullptr);
            CFRelease(t);
        }
        // The value is the number of the chosen item, counted from 1, so the maximum equals the
        // three items appended. The pop-up starts at "Small".
        SetControl32BitMaximum(popup, 3);
        SetControl32BitValue(popup, 1);
        const ControlID pid = {kSig, id++};
        SetControlID(popup, &pid);
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        // The handler keeps the address of this object, so a Dialog must not be copied or moved
        // while its window exists.
        InstallWindowEventHandler(window, Handle, 1, &spec, this, nullptr);
        ShowWindow(window);
        // With the focus already in the field, a Type step needs no click first.
        SetKeyboardFocus(window, field, kControlEditTextPart);
    }
    ~Dialog() { DisposeWindow(window); }

    // Gives the field's text as UTF-8, or an empty string when there is none. The string that
    // GetControlData hands back belongs to the caller, hence the release.
    std::string Text() const
    {
        CFStringRef s = nullptr;
        GetControlData(field, 0, kControlEditTextCFStringTag, sizeof s, &s, nullptr);
        char buf[256] = {};
        if (s) {
            CFStringGetCString(s, buf, sizeof buf, kCFStringEncodingUTF8);
            CFRelease(s);
        }
        return buf;
    }

    // Only command events are registered, so the direct object can be read as an HICommand without
    // checking the event's kind.
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* userData)
    {
        auto* d = static_cast<Dialog*>(userData);
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        if (command.commandID == kCmdOK || command.commandID == kCmdCancel) {
            // Logged before quitting, so the entry stands ahead of whatever the outer dialog does
            // once this loop returns.
            d->log->push_back(d->name + (command.commandID == kCmdOK ? " ok" : " cancel"));
            QuitAppModalLoopForWindow(d->window);
            return noErr;
        }
        if (command.commandID == kCmdNest && d->nested) {
            d->log->push_back(d->name + " nests");
            // Runs the inner loop from inside the outer loop's dispatch, so the outer script
            // cannot go on until the inner dialog has quit.
            RunAppModalLoopForWindow(d->nested->window);
            return noErr;
        }
        return eventNotHandledErr;
    }
};

class ModalScript : public ::testing::Test {
protected:
    std::vector<std::string> log;

    void SetUp() override
    {
        // Drops input and scripts left by an earlier test; a leftover script would be taken by the
        // first modal opened here.
        HeadlessResetInput();
        gFailures.clear();
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
    }
};

}   // namespace

TEST_F(ModalScript, NestedModalsPlayTheirScriptsInTheOrderTheyOpen)
{
    // Both windows are shown from the start, but neither takes a script until its modal loop runs.
    // Scripts therefore go by the order of the loops, not of creation.
    Dialog outer("Outer", &log), inner("Inner", &log);
    outer.nested = &inner;
    // The outer script's later steps (the text, OK) come after the whole inner dialog.
    HeadlessScriptModal(HeadlessModal().Type("ab").ClickItem(3).Type("c\xC3\xA9").ClickControl(kSig, 1));
    // Item 5 is the pop-up and 3 its third entry, "Large". Escape then presses Cancel, which is
    // why the log says "Inner cancel".
    HeadlessScriptModal(HeadlessModal().Type("x").ChoosePopupItem(5, 3).Escape());
    EXPECT_EQ(HeadlessPendingModalScripts(), 2u);

    EXPECT_EQ(RunAppModalLoopForWindow(outer.window), noErr);
    EXPECT_EQ(log, (std::vector<std::string>{"Outer nests", "Inner cancel", "Outer ok"}));
    EXPECT_EQ(outer.Text(), "abc\xC3\xA9");
    EXPECT_EQ(inner.Text(), "x");
    EXPECT_EQ(GetControl32BitValue(inner.popup), 3);
    // The inner choice must not leak into the other dialog: the outer pop-up still has its
    // starting value of 1.
    EXPECT_EQ(GetControl32BitValue(outer.popup), 1);
    EXPECT_TRUE(gFailures.empty());

    const std::vector<HeadlessModalOpening> opened = HeadlessModalLog();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].title, "Outer");
    EXPECT_EQ(opened[0].window, outer.window);
    EXPECT_EQ(opened[1].title, "Inner");
    EXPECT_TRUE(opened[1].scripted);
}

TEST_F(ModalScript, ReturnPressesTheDefaultButtonAndScriptsGoAheadOfQueuedInput)
{
    Dialog d("Plain", &log);
    HeadlessPostKey(d.window, 0, 'z');   // queued before the dialog opened: played after its script
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(RunAppModalLoopForWindow(d.window), noErr);
    EXPECT_EQ(log, std::vector<std::string>{"Plain ok"});
    // The script's Return ends the loop before the queued key is reached, so the field is still
    // empty at this point.
    EXPECT_EQ(d.Text(), "");
    DisplayInputRec input;
    // The window outlives its loop and the field keeps the focus, so draining the queue by hand
    // delivers the key there.
    while (DisplayWaitForInput(kEventDurationForever, &input))
        DispatchDisplayInput(input);
    EXPECT_EQ(d.Text(), "z") << "the earlier key was still queued";
}

TEST_F(ModalScript, MisfitsAndUnscriptedModalsAreReportedByName)
{
    Dialog d("Options \xC3\xA9", &log);
    // Control 99 and item 42 do not exist, and a plain dialog cannot use a file reply or a colour.
    // These four steps give four reports in step order, and Escape then closes the dialog.
    HeadlessScriptModal(
        HeadlessModal().ClickControl(kSig, 99).ClickItem(42).Reply({"/tmp/a"}).PickColor(CMColor{}).Escape());
    EXPECT_EQ(RunAppModalLoopForWindow(d.window), noErr);
    EXPECT_EQ(log, std::vector<std::string>{"Options \xC3\xA9 cancel"}) << "the steps that fit still play";
    ASSERT_EQ(gFailures.size(), 4u);
    EXPECT_EQ(gFailures[0], "the modal \"Options \xC3\xA9\" has no control {'test', 99}");
    EXPECT_EQ(gFailures[1], "the modal \"Options \xC3\xA9\" has no item 42");
    EXPECT_NE(gFailures[2].find("standard dialog's answer"), std::string::npos);

    gFailures.clear();
    // The script was used up by the first run, so the same window now opens unscripted. The result
    // differs from the noErr of a real quit, which lets a caller tell the two apart.
    EXPECT_EQ(RunAppModalLoopForWindow(d.window), eventLoopQuitErr) << "nothing scripted: the loop ends";
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("\"Options \xC3\xA9\""), std::string::npos) << gFailures[0];
    EXPECT_FALSE(HeadlessModalLog().back().scripted);
}

TEST_F(ModalScript, TheColourPickerTakesItsAnswerFromTheSameQueueInOrder)
{
    Dialog d("Before", &log);
    CMColor red{};
    red.rgb = {65535, 0, 0};
    // Three entries are queued: one for the dialog and one for each of the two picker calls. Each
    // modal takes the front entry, so the calls below must come in this order.
    HeadlessScriptModal(HeadlessModal().Return());
    HeadlessScriptColorPick(red);
    HeadlessScriptModal(HeadlessModal().Return());   // a picker with neither colour nor cancel

    NColorPickerInfo info{};
    // The prompt is a Pascal string: the length goes in byte 0 and the letters start at byte 1.
    info.prompt[0] = 4;
    std::memcpy(info.prompt + 1, "Fill", 4);
    EXPECT_EQ(RunAppModalLoopForWindow(d.window), noErr);
    EXPECT_EQ(NPickColor(&info), noErr);
    EXPECT_TRUE(info.newColorChosen);
    EXPECT_EQ(info.theColor.color.rgb.red, 65535);
    EXPECT_TRUE(gFailures.empty());

    info.newColorChosen = false;
    // Return is no answer for a picker. The script is still used up, the misfit is reported, and
    // the caller sees a cancel.
    EXPECT_EQ(NPickColor(&info), userCanceledErr);
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_NE(gFailures[0].find("neither a colour nor a cancel"), std::string::npos);

    HeadlessModal taken;
    // The queue is empty by now, so the take fails and the report names the kind and title passed
    // in.
    EXPECT_FALSE(HeadlessTakeModalScript("file chooser", "Open", &taken));
    EXPECT_EQ(gFailures.back(), "unscripted file chooser \"Open\"");
    HeadlessScriptModal(HeadlessModal().Reply({"/tmp/a", "/tmp/b"}));
    ASSERT_TRUE(HeadlessTakeModalScript("file chooser", "Open", &taken));
    ASSERT_EQ(taken.steps.size(), 1u);
    EXPECT_EQ(taken.steps[0].paths, (std::vector<std::string>{"/tmp/a", "/tmp/b"}));
    const std::vector<HeadlessModalOpening> opened = HeadlessModalLog();
    // The five openings are the dialog, two pickers and two file choosers. The chooser that found
    // no script is logged as well.
    ASSERT_EQ(opened.size(), 5u);
    EXPECT_EQ(opened[1].kind, DisplayModalKind::StandardDialog);
    EXPECT_EQ(opened[1].text, "Fill");
}

// Key steps press one key with its modifiers: Tab moves to the next field and selects it, Shift-Tab back;
// a Drag step presses on an item, moves and releases, which a slider follows.
TEST_F(ModalScript, KeysMoveTheFocusAndADragMovesASlider)
{
    Dialog d("Keys", &log);
    const Rect secondBounds = {90, 10, 110, 200};
    ControlRef second = 0;
    // Made after the dialog's own controls, so it comes after the first field in the focus order;
    // one Tab from there reaches it. The ids 6 and 7 carry on from the pop-up's 5.
    ASSERT_EQ(CreateEditUnicodeTextControl(d.window, &secondBounds, CFSTR(""), false, nullptr, &second), noErr);
    const ControlID secondID = {kSig, 6};
    SetControlID(second, &secondID);
    const Rect sliderBounds = {120, 10, 140, 210};
    ControlRef slider = 0;
    ASSERT_EQ(CreateSliderControl(d.window, &sliderBounds, 0, 0, 100, kControlSliderDoesNotPoint, 0, true, nullptr,
                                  &slider), noErr);
    const ControlID sliderID = {kSig, 7};
    SetControlID(slider, &sliderID);
    // "ab" goes into the first field and "c" into the second. Shift-Tab returns with "ab"
    // selected, so "d" replaces it. The drag's points are measured from the slider's top left: it
    // is 200 wide, so releasing at h 300 is 100 past its right end, and the value stops at the
    // maximum.
    HeadlessScriptModal(HeadlessModal().Type("ab").Key(kVK_Tab).Type("c").Key(kVK_Tab, shiftKey).Type("d")
                            .Drag(7, Point{10, 4}, Point{10, 300}).Return());
    EXPECT_EQ(RunAppModalLoopForWindow(d.window), noErr);
    EXPECT_EQ(log, std::vector<std::string>{"Keys ok"});
    EXPECT_EQ(d.Text(), "d") << "Shift-Tab came back and selected the field";
    CFStringRef text = nullptr;
    GetControlData(second, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr);
    char buffer[32] = {};
    if (text) {
        CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(text);
    }
    EXPECT_STREQ(buffer, "c");
    EXPECT_EQ(GetControl32BitValue(slider), 100) << "dragged past the slider's end";
    EXPECT_TRUE(gFailures.empty());
}
