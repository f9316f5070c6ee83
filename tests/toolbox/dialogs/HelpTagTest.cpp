// HelpTagTest.cpp - help tags: shown below their hot rectangle from a string list (pixels and text),
// hidden when the mouse leaves it, refused records, and a control's help-content callback.
#include "tests/toolbox/dialogs/DialogTestSupport.h"

#include "toolbox/dialogs/HelpTags.h"

namespace {

using namespace dialogs_test;

// The queue is emptied before returning: DisplayWaitForInput gives false once no input is left,
// even with kEventDurationForever, so a test can check the tag straight after the call. Input
// posted earlier is dispatched too.
void PostMove(Point global)
{
    DisplayInputRec in;
    in.kind = DisplayInputKind::MouseMoved;
    in.where = global;
    HeadlessPostInput(in);
    DisplayInputRec got;
    while (DisplayWaitForInput(kEventDurationForever, &got))
        DispatchDisplayInput(got);
}

// Fills every content entry with the same string, so a test that needs another text, or a bad
// entry, overwrites one afterwards. The hot rectangle is in global coordinates, in the order top,
// left, bottom, right.
HMHelpContentRec StringListTag(Rect hot, int16_t index)
{
    HMHelpContentRec c{};
    c.version = kMacHelpVersion;
    c.absHotRect = hot;
    c.tagSide = kHMDefaultSide;
    for (HMHelpContent& content : c.content) {
        content.contentType = kHMStringResContent;
        content.u.tagStringRes = {8011, index};
    }
    return c;
}

class HelpTags : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        Bytes list;
        // A 'STR#' resource is a 16-bit count followed by Pascal strings, each a length byte and
        // its bytes. The count must match the strings added below; it is also what makes index 3
        // out of range in the refusal test.
        Put16(list, 2);
        // Resource text is Mac Roman, where 0x8E is e-acute. The tag reports UTF-8, so the tests
        // expect the bytes C3 A9 in its place.
        for (const std::string& s : {std::string("Go to data"), std::string("Split \x8E")}) {
            list.push_back(uint8_t(s.size()));
            list.insert(list.end(), s.begin(), s.end());
        }
        Add(FOUR_CHAR_CODE("STR#"), 8011, list);
    }
    void TearDown() override
    {
        // Some tests end with a tag still up, so it is taken down before the base fixture goes.
        // The result is ignored because having no tag up is just as normal here.
        HMHideTag();
        DialogFixture::TearDown();
    }
};

}   // namespace

TEST_F(HelpTags, ATagShowsBelowItsHotRectangleAndHidesWhenTheMouseLeaves)
{
    const Rect hot = {200, 300, 220, 340};
    HMHelpContentRec c = StringListTag(hot, 2);
    // Entry 0 stays a string-list reference and entry 1 becomes a Pascal string, so one record
    // covers both content kinds. The five bytes copied are the length byte 4 and the four letters.
    c.content[1].contentType = kHMPascalStrContent;
    std::memcpy(c.content[1].u.tagString, "\x04" "More", 5);
    ASSERT_EQ(HMDisplayTag(&c), noErr);
    HMShownTagRec shown;
    ASSERT_TRUE(HMGetShownTag(&shown));
    EXPECT_EQ(shown.text, "Split \xC3\xA9");
    EXPECT_EQ(shown.maximum, "More");
    EXPECT_TRUE(HeadlessIsWindowShown(shown.window));
    Rect box{};
    GetWindowBounds(shown.window, kWindowContentRgn, &box);
    EXPECT_GT(box.top, hot.bottom) << "below the hot rectangle";
    EXPECT_EQ(box.left, hot.left);
    EXPECT_FALSE(GetWindowList() == shown.window) << "a popup, outside the window list";

    // The pale box with a grey edge, and dark text inside it.
    RGBColor edge{}, fill{};
    ASSERT_TRUE(HeadlessReadPixel(shown.window, 0, 0, &edge));
    ASSERT_TRUE(HeadlessReadPixel(shown.window, 2, 1, &fill));
    EXPECT_EQ(edge.red, 0x8080);
    EXPECT_EQ(fill.blue, 0xC7C7);
    int dark = 0;
    // The scan keeps clear of the border, and the edge would not count anyway: its red of 0x8080
    // is not below 0x8000. What is counted can therefore only be text.
    for (int16_t v = 3; v < box.bottom - box.top - 3; v++)
        for (int16_t h = 4; h < box.right - box.left - 4; h++) {
            RGBColor p{};
            HeadlessReadPixel(shown.window, h, v, &p);
            dark += p.red < 0x8000 && p.green < 0x8000;
        }
    EXPECT_GT(dark, 10) << "the text is drawn";

    // Points are given as v, then h. (210, 320) lies within rows 200 to 220 and columns 300 to
    // 340; the next move, to row 230, passes the bottom edge while its column still fits.
    PostMove(Point{210, 320});
    EXPECT_TRUE(HMGetShownTag(nullptr)) << "inside the hot rectangle it stays";
    PostMove(Point{230, 320});
    EXPECT_FALSE(HMGetShownTag(nullptr)) << "outside it hides";
    // Hiding disposes of the tag's window rather than keeping it for the next tag, so a saved
    // reference goes stale.
    EXPECT_FALSE(IsValidWindowRef(shown.window));
    EXPECT_EQ(HMHideTag(), hmNoBalloonUp);

    // Near the bottom of the screen it shows above instead.
    ASSERT_EQ(HMDisplayTag(&c), noErr);
    // With a tag up, hiding it by hand succeeds; the same call gave hmNoBalloonUp above, after the
    // mouse had already taken the tag down.
    EXPECT_EQ(HMHideTag(), noErr);
    // The default screen is 1080 high, so a hot rectangle ending at 1078 leaves two rows beneath
    // it. The tag has to go above, which puts its bottom edge over row 1070.
    const HMHelpContentRec low = StringListTag({1070, 10, 1078, 60}, 1);
    ASSERT_EQ(HMDisplayTag(&low), noErr);
    ASSERT_TRUE(HMGetShownTag(&shown));
    GetWindowBounds(shown.window, kWindowContentRgn, &box);
    EXPECT_LT(box.bottom, 1070);
    EXPECT_EQ(shown.text, "Go to data");
}

TEST_F(HelpTags, MalformedRecordsAreRefusedAndLeaveTheShownTag)
{
    // This tag stays up through all the cases. Each case is a copy of it with one thing spoiled,
    // so a refusal can only come from that change.
    const HMHelpContentRec good = StringListTag({10, 10, 20, 20}, 1);
    ASSERT_EQ(HMDisplayTag(&good), noErr);
    struct Case {
        HMHelpContentRec rec;
        const char* why;
    };
    Case cases[] = {
        {good, "version 2"}, {good, "an empty hot rectangle"}, {good, "an index past the list"},
        {good, "no such list"}, {good, "no content"},
    };
    cases[0].rec.version = 2;
    // Top and bottom are both 10, so the rectangle has no height although it is 10 wide.
    cases[1].rec.absHotRect = {10, 10, 10, 20};
    // The list holds two strings and indexes start at 1, so 3 is the first one past the end.
    cases[2].rec.content[0].u.tagStringRes.hmmIndex = 3;
    // Only entry 0 is spoiled here and in the cases around it. Entry 1 still names a good string,
    // which does not save the record.
    cases[3].rec.content[0].u.tagStringRes.hmmResID = 8012;
    cases[4].rec.content[0].contentType = kHMNoContent;
    for (const Case& c : cases) {
        EXPECT_EQ(HMDisplayTag(&c.rec), paramErr) << c.why;
        // A fresh record for each case, so the text compared is what the tag shows after that
        // refusal and not a value left from the case before.
        HMShownTagRec shown;
        EXPECT_TRUE(HMGetShownTag(&shown)) << c.why;
        EXPECT_EQ(shown.text, "Go to data") << c.why;
    }
    EXPECT_EQ(HMDisplayTag(nullptr), paramErr);
}

namespace {
// The callback gets no user data, so its calls are counted in globals. A test that reads them must
// zero them first.
int gSupplies = 0, gDisposes = 0;
// The callback is asked twice for one tag: once to supply the content and once to dispose of it.
// Nothing is allocated here, so the second call is only counted.
OSStatus Content(ControlRef control, Point, HMContentRequest request, HMContentProvidedType* provided,
                 HMHelpContentRec* content)
{
    if (request != kHMSupplyContent) {
        gDisposes++;
        return noErr;
    }
    gSupplies++;
    *provided = kHMContentProvided;
    // Control bounds are local to the window but a hot rectangle is global, so both corners are
    // converted. The pane at (20, 20) to (60, 120) in a window whose content starts at (100, 100)
    // gives {120, 120, 160, 220}.
    Rect r{};
    GetControlBounds(control, &r);
    Point tl = {r.top, r.left}, br = {r.bottom, r.right};
    WindowLocalToGlobal(GetControlOwner(control), &tl);
    WindowLocalToGlobal(GetControlOwner(control), &br);
    *content = StringListTag({tl.v, tl.h, br.v, br.h}, 1);
    return noErr;
}

// A shown window at (100, 100) to (400, 300) holding a pane at (20, 20) to (120, 60) whose help is Content:
// the window, 0 when either could not be made.
WindowRef WindowWithHelpPane(ControlRef* outPane)
{
    const Rect wr = {100, 100, 300, 400};
    WindowRef w = 0;
    if (CreateNewWindow(kDocumentWindowClass, 0, &wr, &w) != noErr)
        return 0;
    ShowWindow(w);
    const Rect pr = {20, 20, 60, 120};
    // If the pane or its callback fails, the window is disposed of here, so a result of 0 leaves
    // the caller nothing to clean up. On success the caller must dispose of the window.
    if (CreateUserPaneControl(w, &pr, 0, outPane) != noErr ||
        HMInstallControlContentCallback(*outPane, Content) != noErr) {
        DisposeWindow(w);
        return 0;
    }
    return w;
}
}   // namespace

TEST_F(HelpTags, AControlsCallbackSuppliesItsTagWhenTheMouseRestsOverItForTheDelay)
{
    ControlRef pane = 0;
    const WindowRef w = WindowWithHelpPane(&pane);
    ASSERT_TRUE(w);
    HMControlContentUPP got = nullptr;
    EXPECT_EQ(HMGetControlContentCallback(pane, &got), noErr);
    EXPECT_EQ(got, Content);
    // A reference that names no control is refused with paramErr.
    EXPECT_EQ(HMInstallControlContentCallback(0x7FFFFFF0, Content), paramErr);

    gSupplies = gDisposes = 0;
    Duration delay = 0;
    ASSERT_EQ(HMGetTagDelay(&delay), noErr);
    EXPECT_EQ(delay, kHMDefaultTagDelay);
    PostMove(Point{150, 150});   // over the pane (window-local 50, 30)
    // 0.3 seconds is short of the delay. The check that follows relies on that, and so does the
    // sum after the next move.
    RunCurrentEventLoop(0.3);
    EXPECT_FALSE(HMGetShownTag(nullptr)) << "the mouse has not rested long enough";
    PostMove(Point{152, 155});   // moving within the pane keeps the time already rested
    // The rest now adds up to 0.3 + 0.25 = 0.55 seconds. Had the small move restarted the count,
    // 0.25 alone would be too short, since 0.3 already was.
    RunCurrentEventLoop(0.25);
    HMShownTagRec shown;
    ASSERT_TRUE(HMGetShownTag(&shown));
    EXPECT_EQ(shown.text, "Go to data");
    EXPECT_EQ(shown.hotRect.top, 120);
    EXPECT_EQ(gSupplies, 1);
    // The dispose request has already come while the tag is still up; it does not wait for the tag
    // to hide.
    EXPECT_EQ(gDisposes, 1);
    PostMove(Point{155, 160});
    EXPECT_EQ(gSupplies, 1) << "still inside: not asked again";
    // (250, 300) is still inside the window, whose content runs from (100, 100) to (300, 400), but
    // below the pane, which ends at row 160.
    PostMove(Point{250, 300});
    EXPECT_FALSE(HMGetShownTag(nullptr));
    EXPECT_EQ(gSupplies, 1) << "no control with a callback there";

    // Leaving before the delay asks nothing; with no delay the tag shows at once.
    PostMove(Point{150, 150});
    // Again short of the delay. The move off the pane must cancel the wait, or the full second
    // that follows would bring up the tag and raise gSupplies to 2.
    RunCurrentEventLoop(0.3);
    PostMove(Point{250, 300});
    RunCurrentEventLoop(1.0);
    EXPECT_FALSE(HMGetShownTag(nullptr));
    EXPECT_EQ(gSupplies, 1);
    EXPECT_EQ(HMSetTagDelay(-1), paramErr);
    // With a delay of zero the move itself brings up the tag, so no event loop is run before the
    // check.
    ASSERT_EQ(HMSetTagDelay(0), noErr);
    PostMove(Point{150, 150});
    EXPECT_TRUE(HMGetShownTag(nullptr));
    EXPECT_EQ(gSupplies, 2);
    // The delay is not tied to the window or the fixture. Left at zero, it would fail a later
    // check of the default.
    HMSetTagDelay(kHMDefaultTagDelay);
    DisposeWindow(w);
}

// A tag goes with the window it tells of, whether that window hides or is disposed of with the mouse still
// resting where it was (a window closed from the keyboard): a control's tag with the control's window, a tag
// HMDisplayTag shows with the window under its hot rectangle; one over no window stays as windows go.
TEST_F(HelpTags, ATagGoesWithTheWindowItTellsOf)
{
    // The rectangle lies inside the window that WindowWithHelpPane makes but off its pane, so this
    // tag belongs to the window only by position.
    const HMHelpContentRec over = StringListTag({200, 300, 220, 340}, 1);   // inside the window
    ASSERT_EQ(HMSetTagDelay(0), noErr);
    for (const bool ofControl : {true, false})
        for (const bool dispose : {false, true}) {
            SCOPED_TRACE(std::string(ofControl ? "a control's tag, " : "a displayed tag, ") +
                         (dispose ? "the window disposed of" : "the window hidden"));
            ControlRef pane = 0;
            const WindowRef w = WindowWithHelpPane(&pane);
            ASSERT_TRUE(w);
            if (ofControl)
                PostMove(Point{150, 150});
            else
                ASSERT_EQ(HMDisplayTag(&over), noErr);
            HMShownTagRec shown;
            ASSERT_TRUE(HMGetShownTag(&shown));
            // The reference is saved before the window goes, because afterwards there is no shown
            // tag left to ask for it.
            const WindowRef tag = shown.window;
            if (dispose)
                DisposeWindow(w);
            else
                HideWindow(w);
            EXPECT_FALSE(HMGetShownTag(nullptr));
            EXPECT_FALSE(IsValidWindowRef(tag));
            // A hidden window still exists and has to be disposed of here. Otherwise it would lie
            // under the hot rectangle in the next round and at the end of the test.
            if (!dispose)
                DisposeWindow(w);
        }
    ASSERT_EQ(HMSetTagDelay(kHMDefaultTagDelay), noErr);

    ASSERT_EQ(HMDisplayTag(&over), noErr);   // over no window now
    ControlRef pane = 0;
    const WindowRef other = WindowWithHelpPane(&pane);
    ASSERT_TRUE(other);
    // The new window does cover the hot rectangle, but it opened after the tag was shown. What a
    // tag goes with is settled when it is displayed, so this disposal leaves it up.
    DisposeWindow(other);
    EXPECT_TRUE(HMGetShownTag(nullptr)) << "a tag over no window stays";
}
