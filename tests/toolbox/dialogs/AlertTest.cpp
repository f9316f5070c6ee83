// AlertTest.cpp - alerts: each kind's icon, ParamText's substitution captured, Return and Escape, the
// stage's default button, bounds from the loaded 'ALRT', refused clicks elsewhere, unscripted alerts.
#include "tests/toolbox/dialogs/DialogTestSupport.h"

namespace {

using namespace dialogs_test;

constexpr int16_t kAlertID = 200;
// In the order top, left, bottom, right: 120 high and 320 wide.
constexpr Rect kBounds = {100, 100, 220, 420};

// The first filter call of an alert: its window and the colour at the icon's centre, window-local.
struct Seen {
    WindowRef window = 0;
    RGBColor iconCentre{}, iconCorner{};
    Rect bounds{};
    // Counts every call of the filter, though only the call that finds 0 here takes samples.
    int calls = 0;
    // Makes the first filter call post a Return to the alert's own window, which the test cannot
    // name before the alert exists.
    bool postReturn = false;
};
// Global because the filter receives no user data. A test that wants fresh samples from a further
// alert must reset it first, or calls is no longer 0.
Seen gSeen;

// Samples the alert while it is open, then returns false so that the event gets its normal
// handling.
Boolean Watch(DialogRef dialog, EventRecord*, DialogItemIndex*)
{
    if (gSeen.calls++ == 0) {
        gSeen.window = dialog;
        // The coordinates are h, then v. With the corner sample 6, 4 from the icon's top-left,
        // that corner is at 20, 10, and 36, 26 lies 16 further each way, the centre of a 32 by 32
        // icon.
        HeadlessReadPixel(dialog, 36, 26, &gSeen.iconCentre);
        HeadlessReadPixel(dialog, 26, 14, &gSeen.iconCorner);
        GetWindowBounds(dialog, kWindowContentRgn, &gSeen.bounds);
        if (gSeen.postReturn)
            HeadlessPostKey(dialog, kVK_Return, '\r');
    }
    return false;
}

class Alerts : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        gSeen = {};
        // The stage word holds one hex digit per stage. 4 means drawn, item 1 the default and no
        // beep, so 0x4444 behaves alike at all four stages.
        Add(FOUR_CHAR_CODE("ALRT"), kAlertID, ALRT(kBounds, kAlertID, 0x4444));
        // Items are numbered from 1 by position, so OK is 1 and Cancel is 2, the answers the tests
        // expect. The text includes ^4 to show that it is left as written.
        Add(FOUR_CHAR_CODE("DITL"), kAlertID,
            DITL({{{80, 230, 100, 300}, ctrlItem + btnCtrl, "OK"},
                  {{80, 140, 100, 210}, ctrlItem + btnCtrl, "Cancel"},
                  {{10, 70, 60, 310}, statText | itemDisable, "Can't open ^0: ^1 (^3) ^4"}}));
    }
};

}   // namespace

TEST_F(Alerts, EachKindShowsItsIconSubstitutesAndAnswersReturnAndEscape)
{
    using AlertProc = DialogItemIndex (*)(int16_t, ModalFilterUPP);
    struct Case {
        AlertProc proc;
        const char* name;
        RGBColor centre, corner;   // at the icon's centre and 6, 4 from its top-left
    };
    constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
    const Case cases[] = {
        {StopAlert, "stop", kWhite, {0xD0D0, 0x1010, 0x1010}},     // a white bar across a red octagon
        {NoteAlert, "note", kWhite, {0x2020, 0x5050, 0xD0D0}},     // a white bar in a blue square
        {CautionAlert, "caution", {0, 0, 0}, kWhite},              // a black bar in a yellow triangle
        {Alert, "plain", kWhite, kWhite},                          // no icon: the background
    };
    // Each literal is split after its length byte because a hex escape takes in every hex digit
    // that follows: "\x05Chart" would read the C as part of the number.
    ParamText(reinterpret_cast<ConstStr255Param>("\x05" "Chart"), reinterpret_cast<ConstStr255Param>("\x09" "disk full"),
              nullptr, reinterpret_cast<ConstStr255Param>("\x03" "-34"));
    for (const Case& c : cases) {
        gSeen = {};
        HeadlessResetInput();
        ResetAlertStage();
        // The script has to be in place before the alert is called, since the call does not return
        // until the alert is answered.
        HeadlessScriptModal(HeadlessModal().Return());
        EXPECT_EQ(c.proc(kAlertID, Watch), 1) << c.name;
        for (auto [seen, want] : {std::pair{gSeen.iconCentre, c.centre}, std::pair{gSeen.iconCorner, c.corner}}) {
            EXPECT_EQ(seen.red, want.red) << c.name;
            EXPECT_EQ(seen.green, want.green) << c.name;
            EXPECT_EQ(seen.blue, want.blue) << c.name;
        }
        EXPECT_FALSE(IsValidWindowRef(gSeen.window)) << "the alert is gone";
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        // One entry is expected in every round, although the round before opened two alerts. The
        // assertion also guards the indexing below.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, DisplayModalKind::Alert);
        EXPECT_EQ(log[0].text, "Can't open Chart: disk full (-34) ^4") << "only ^0 to ^3 are parameters";

        // This second run is at stage 2, as the stage was not reset. With 0x4444 the default is
        // still item 1, so Escape still means item 2.
        HeadlessScriptModal(HeadlessModal().Escape());
        EXPECT_EQ(c.proc(kAlertID, nullptr), 2) << c.name << ": Escape answers the cancel item";
    }
    // A null parameter leaves that one as it was.
    ParamText(reinterpret_cast<ConstStr255Param>("\x01" "X"), nullptr, nullptr, nullptr);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(NoteAlert(kAlertID, nullptr), 1);
    // Only ^0 changed to X; "disk full" and "-34" remain from the ParamText call before the loop.
    EXPECT_EQ(HeadlessModalLog().back().text, "Can't open X: disk full (-34) ^4");
    EXPECT_TRUE(Failures().empty());
}

// No stage reset comes between the calls on alert 201, so each moves one stage on. The digits of
// 0x11C4 are used from the low end: 4, then C, then 1.
TEST_F(Alerts, TheStageChoosesTheDefaultButtonAndBoundsComeFromTheLoadedResource)
{
    // Stage 1 (low nibble): drawn, default item 1; stage 2: drawn, default item 2 (so Escape is item 1);
    // stage 3: not drawn, one beep.
    Add(FOUR_CHAR_CODE("ALRT"), 201, ALRT(kBounds, kAlertID, 0x11C4));
    Handle alrt = GetResource(FOUR_CHAR_CODE("ALRT"), 201);
    ASSERT_TRUE(alrt);
    // A caller centring the alert writes the new bounds into the loaded resource.
    uint8_t* b = reinterpret_cast<uint8_t*>(*alrt);
    const Rect moved = {300, 500, 420, 820};
    const int16_t v[4] = {moved.top, moved.left, moved.bottom, moved.right};
    // The bounds are the first eight bytes, each number high byte first: 300 is 0x012C, stored as
    // 01 2C. The loaded copy is changed in place, so the alert has to read that same copy.
    for (int i = 0; i < 4; i++) {
        b[2 * i] = uint8_t(uint16_t(v[i]) >> 8);
        b[2 * i + 1] = uint8_t(v[i]);
    }
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(Alert(201, Watch), 1);
    // The reported stage counts from 0, so the first alert leaves 0 and the second leaves 1.
    EXPECT_EQ(GetAlertStage(), 0);
    EXPECT_EQ(gSeen.bounds.top, moved.top);
    EXPECT_EQ(gSeen.bounds.left, moved.left);
    EXPECT_EQ(gSeen.bounds.right - gSeen.bounds.left, moved.right - moved.left);

    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(Alert(201, nullptr), 2) << "stage 2's default is item 2";
    EXPECT_EQ(GetAlertStage(), 1);
    // The beep count runs on through the test, so the difference is compared. No script is needed
    // for stage 3 because no box opens.
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(Alert(201, nullptr), -1) << "stage 3 is not drawn";
    EXPECT_EQ(HeadlessBeepCount() - beeps, 1u);
    HeadlessScriptModal(HeadlessModal().Escape());
    EXPECT_EQ(Alert(kAlertID, nullptr), 2) << "another alert starts at stage 1 again";
    EXPECT_TRUE(Failures().empty());
}

TEST_F(Alerts, ClicksAndKeysInOtherWindowsBeepAndAnUnscriptedAlertIsReportedByItsText)
{
    const Rect r = {300, 300, 400, 500};
    WindowRef doc = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &r, &doc), noErr);
    ShowWindow(doc);
    // The handler below holds this local's address, so the window must be disposed before the test
    // returns.
    int docPresses = 0;
    const EventTypeSpec spec = {kEventClassMouse, kEventMouseDown};
    InstallWindowEventHandler(
        doc, [](EventHandlerCallRef, EventRef, void* n) -> OSStatus { ++*static_cast<int*>(n); return noErr; }, 1,
        &spec, &docPresses, nullptr);

    ParamText(reinterpret_cast<ConstStr255Param>("\x01" "A"), reinterpret_cast<ConstStr255Param>("\x01" "B"),
              nullptr, reinterpret_cast<ConstStr255Param>("\x01" "D"));
    // Posted before the alert opens, so its event loop meets the click and the key first, while
    // the document window is shut out.
    HeadlessPostClick(doc, Point{10, 10});
    HeadlessPostKey(doc, 0, 'x');
    gSeen.postReturn = true;   // the alert's own Return comes after the refused input
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(CautionAlert(kAlertID, Watch), 1);
    // The 0x4444 stages add no beep of their own, so both beeps come from the refused input.
    EXPECT_EQ(HeadlessBeepCount() - beeps, 2u) << "the press and the key";
    EXPECT_EQ(docPresses, 0);

    // With neither script nor input left, the alert does not wait: it reports a failure carrying
    // its substituted text and answers the cancel item.
    EXPECT_EQ(StopAlert(kAlertID, nullptr), 2) << "unscripted: the cancel item";
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_NE(Failures()[0].find("Can't open A: B (D) ^4"), std::string::npos) << Failures()[0];
    DisposeWindow(doc);

    // Taken after the document window is gone, so the final comparison concerns just the three
    // alerts that fail to open.
    const size_t windows = HeadlessWindowList().size();
    EXPECT_EQ(NoteAlert(999, nullptr), -1) << "no such 'ALRT'";
    Add(FOUR_CHAR_CODE("ALRT"), 202, ALRT(kBounds, 777, 0x4444));
    EXPECT_EQ(NoteAlert(202, nullptr), -1) << "no such 'DITL'";
    // Four bytes, where ALRT() builds twelve: eight of bounds, two of item list id and two of
    // stages.
    Add(FOUR_CHAR_CODE("ALRT"), 203, {0, 1, 0, 2});
    EXPECT_EQ(NoteAlert(203, nullptr), -1) << "a short 'ALRT'";
    EXPECT_EQ(HeadlessWindowList().size(), windows) << "nothing was left made";
}
