// NewPageLayoutTest.cpp - a new drawing page taking the layout of the page in front: with the Option key held
// (or, when the preference to copy layouts is on, without it) the new page links the layout and carries its
// placeholders; otherwise, or when the page in front has no layout, it has none.
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/LayoutApply.h"
#include "document/windows/layout/Masters.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;
constexpr uint32_t kOptionKeyCode = 0x3A;

// SetUp builds the starting point: a layout with one placeholder and, in front of it, a drawing
// page linked to that layout by hand. The tests use page as the source and layout as the expected
// link. Members are initialised in declaration order, so the resource file is open before prefs
// and doc are built.
struct NewPageLayout : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    int16_t layout = -1, page = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        SizeWindow(doc.window, 500, 400, true);
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        layout = Front();
        // s refers into the state's block, so the state is fetched again after the MasterClass
        // calls instead of being used through s.
        WStateRec& s = **GetWindowState(doc.window);
        s.currentTool = 100;
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.startRect = t.currentRect = {20 * kPt, 50 * kPt, 80 * kPt, 500 * kPt};
        t.image.type = 100;
        MasterClass(kMsgSetup, doc.window, &t);
        // The setup message gets the tracker by pointer, so the rectangle is put back before the
        // create message, which then works from the full size whatever setup left there.
        t.currentRect = t.startRect;
        ASSERT_GT(MasterClass(kMsgCreate, doc.window, &t), 0);
        (**GetWindowState(doc.window)).currentTool = 0;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        page = Front();
        // Linking takes three parts: the layout's id, the handle of its window state, and the
        // placeholders that CopyTemplateTo puts on the page. The test looks for the same three on
        // each new page.
        OtherInfoRec& info = Info(page);
        info.masterId = layout;
        info.masterState = Record(layout)->windowState;
        ASSERT_EQ(CopyTemplateTo(Record(page)->windowState, Record(layout)->windowState, 1), 1);
    }
    void TearDown() override
    {
        // Releases the keys even when a failed assertion ended the test early.
        HeadlessHoldKeys(nullptr, 0);
        CloseResFile(resources);
    }
    int16_t Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r.id;
    }
    // Gives null for an id the notebook does not know. Info and Protos use the result unchecked,
    // so they need the id of an existing drawing.
    DrawRec* Record(int16_t id) const
    {
        DrawRec* d = nullptr;
        return IDtoPDrawHandle(doc.Notebook(), id, &d) ? d : nullptr;
    }
    OtherInfoRec& Info(int16_t id) const { return *reinterpret_cast<OtherInfoRec*>(*Record(id)->drawInfo); }
    // Walks the page's linked elements and adds 1 for each type from kDrawingTypeProto upwards.
    int Protos(int16_t id) const
    {
        int n = 0;
        ElementTableHandle t(Record(id)->elements);
        ForEachLinked(t, [&](int16_t i) { n += ElementAt(t, i)->type >= kDrawingTypeProto; });
        return n;
    }
    // A new page made from the page shown, with the Option key held or not.
    int16_t NewPage(bool option)
    {
        // The key is held just while the menu choice runs, so it cannot affect later calls.
        if (option)
            HeadlessHoldKeys(&kOptionKeyCode, 1);
        EXPECT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        HeadlessHoldKeys(nullptr, 0);
        return Front();
    }
};

TEST_F(NewPageLayout, TheOptionKeyOrThePreferenceGivesTheNewPageTheLayoutOfThePageShown)
{
    // The source must have exactly one placeholder, or the counts of 1 and 0 below would not tell
    // a copy from none.
    ASSERT_EQ(Protos(page), 1);
    const struct {
        // The key reverses the preference, so copied is true when exactly one of the two is set:
        // preference on with the key held gives no layout.
        bool preference, option, copied;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "preference " << c.preference << ", option " << c.option);
        if (c.preference)
            (**currentPrefs).documentFlags |= kPrefsDocCopyLayout;
        else
            (**currentPrefs).documentFlags &= ~kPrefsDocCopyLayout;
        // Each round leaves its new page in front. Without showing page again, the next round
        // would take its layout from that one.
        if (Front() != page) {
            ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
        }
        const int16_t made = NewPage(c.option);
        ASSERT_NE(made, page);
        EXPECT_EQ(Front(), made) << "the new page is shown";
        EXPECT_EQ(Info(made).masterId, c.copied ? layout : 0);
        EXPECT_EQ(Info(made).masterState, c.copied ? Record(layout)->windowState : Handle());
        EXPECT_EQ(Protos(made), c.copied ? 1 : 0);
    }
    // From a page without layout nothing is copied.
    const int16_t bare = NewPage(false);
    const int16_t fromBare = NewPage(true);
    // The last case left the preference on and a page without layout in front, so bare comes from
    // a call that asks for a layout and finds none.
    EXPECT_EQ(Info(bare).masterId, 0);
    EXPECT_EQ(Info(fromBare).masterId, 0);
}

}  // namespace
