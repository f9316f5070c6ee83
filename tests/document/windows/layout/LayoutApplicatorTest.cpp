// LayoutApplicatorTest.cpp - the layout applicator palette: made hidden and never narrower than 78 pixels;
// its pop-up's choices (none, a layout, the separator, the document's background); the selection following
// the pages shown; a layout given to one page or to all, a page without layout left alone by "None", a
// vanished layout taken off; and the preview dragged onto the document window, which gives the page shown
// the layout (with shift, from another view, on a new page), while a drop beside every window gives nothing; its checkbox, clicked, applies to all pages,
// and a change of document sets it up again; dropped on the slide view, the selected slides' pages take the
// layout and their thumbnails are made again.
#include "document/windows/layout/LayoutApplicator.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/layout/LayoutApply.h"
#include "document/windows/layout/LayoutPages.h"
#include "document/windows/layout/Masters.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PictureFills.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;

struct LayoutApplicator : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    DocWindow was = TheTemplateFloater;
    uint8_t hiddenWas = HiddenApplicator;
    DocWindow applicator = 0;
    int16_t first = -1, second = -1, page = -1, other = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        SizeWindow(doc.window, 500, 400, true);
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        first = Front().id;
        Master(first, 100, 20, 50, 80, 500);   // a title
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        second = Front().id;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        other = Front().id;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        page = Front().id;
        applicator = MakeApplicator(TempApplicClass);
        ASSERT_TRUE(applicator);
        TheTemplateFloater = applicator;
    }
    void TearDown() override
    {
        HeadlessResetInput();
        if (applicator)
            DisposeWindow(WindowRef(applicator));
        TheTemplateFloater = was;
        HiddenApplicator = hiddenWas;
        firstShow = 1;
        LayoutApplChkBox = 0;
        CloseResFile(resources);
    }
    SheetRef Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r;
    }
    DrawRec* Record(int16_t id) const
    {
        DrawRec* d = nullptr;
        return IDtoPDrawHandle(doc.Notebook(), id, &d) ? d : nullptr;
    }
    const OtherInfoRec& Info(int16_t id) const { return *reinterpret_cast<const OtherInfoRec*>(*Record(id)->drawInfo); }
    ApplicatorRec& Data() const { return *ApplicatorData(applicator); }
    void Show(int16_t id)
    {
        if (Front().id != id) {
            EXPECT_EQ(DisplaySheet(doc.window, id, -1), 1) << id;
        }
    }
    // A master of type made on layout id over the rectangle in points.
    void Master(int16_t id, int16_t type, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        Show(id);
        WStateRec& s = **GetWindowState(doc.window);
        s.currentTool = type;
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.startRect = t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        t.image.type = type;
        MasterClass(kMsgSetup, doc.window, &t);
        t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        EXPECT_GT(MasterClass(kMsgCreate, doc.window, &t), 0);
        (**GetWindowState(doc.window)).currentTool = 0;
    }
    int ProtosOn(int16_t id) const
    {
        int n = 0;
        ElementTableHandle t(Record(id)->elements);
        ForEachLinked(t, [&](int16_t i) { n += ElementAt(t, i)->type >= kDrawingTypeProto; });
        return n;
    }
    // The preview dragged from its centre to local (in window target, or global when target is 0).
    void DragPreview(DocWindow target, Point to, EventModifiers modifiers = 0)
    {
        Rect preview{};
        CalcDrawRects(applicator, &preview, nullptr, nullptr);
        Point from{int16_t((preview.top + preview.bottom) / 2), int16_t((preview.left + preview.right) / 2)};
        WindowLocalToGlobal(WindowRef(applicator), &from);
        if (target)
            WindowLocalToGlobal(WindowRef(target), &to);
        std::vector<Point> path(1, from);
        path.insert(path.end(), 4, Point{int16_t((from.v + to.v) / 2), int16_t((from.h + to.h) / 2)});
        path.insert(path.end(), 4, to);
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(0, path.data(), path.size(), modifiers);
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        ReleaseEvent(press);
        ClickRec click{};
        click.where = from;
        click.modifiers = modifiers;
        click.when = TickCount();
        click.window = applicator;
        TempApplicClass(kMsgMouseDragged, applicator, &click);
        DataDocumentFixture::Pump();
    }
};

TEST_F(LayoutApplicator, ItIsMadeHiddenAndNeverNarrowerThan78Pixels)
{
    EXPECT_FALSE(IsWindowVisible(WindowRef(applicator)));
    EXPECT_EQ(Data().documentIndex, kApplicatorMade);
    EXPECT_EQ(Data().applyToAll, 0);
    SizeWindow(WindowRef(applicator), 40, 150, false);
    TempApplicClass(kMsgJustChangedSize, applicator, nullptr);
    Rect port{};
    GetWindowPortBounds(WindowRef(applicator), &port);
    EXPECT_EQ(port.right - port.left, kApplicatorMinWidth);
    const Rect content = (**GetWindowState(applicator)).viewRect;
    EXPECT_EQ(content.top, kApplicatorHeaderHeight);
    EXPECT_EQ(content.bottom, port.bottom - 18) << "above the bottom strip";

    // The close box hides it for good: page activation shows it no more until the user does.
    TempApplicClass(kMsgShowPalette, applicator, nullptr);
    EXPECT_TRUE(IsWindowVisible(WindowRef(applicator)));
    TempApplicClass(kMsgClose, applicator, nullptr);
    EXPECT_FALSE(IsWindowVisible(WindowRef(applicator)));
    EXPECT_EQ(HiddenApplicator, 1);
}

TEST_F(LayoutApplicator, ThePopUpChoosesNoneALayoutOrTheBackgroundAndASeparatorNothing)
{
    SetPickerToID(second);
    EXPECT_EQ(Data().selectedId, second);
    EXPECT_EQ(IDToIndex(applicator, first), 3);
    EXPECT_EQ(IDToIndex(applicator, second), 4);
    EXPECT_EQ(IDToIndex(applicator, page), 1) << "a page is not listed";
    // None, separator, the two layouts, separator, the background: six items.
    const struct {
        int16_t item;
        int16_t selected;
    } choices[] = {{2, second}, {5, second}, {1, kApplicatorNone}, {3, first}, {4, second}};
    for (const auto& c : choices) {
        ChangeSelection(applicator, c.item, 6);
        EXPECT_EQ(Data().selectedId, c.selected) << c.item;
    }
    const int16_t background = NotebookHeader(doc.Notebook())->backgroundId;
    ChangeSelection(applicator, 6, 6);
    EXPECT_EQ(Data().selectedId, background);
    EXPECT_EQ(Data().documentIndex, kApplicatorAskSetup);
    TempApplicClass(kMsgSetup, applicator, nullptr);
    EXPECT_EQ(Data().selectedId, background) << "a background selected lists the backgrounds";

    // Through the header, as the user chooses: the pop-up opens on the item shown.
    SetPickerToID(first);
    HeadlessScriptPopupChoice(4);
    ClickRec click{};
    click.where = Point{5, 30};
    WindowLocalToGlobal(WindowRef(applicator), &click.where);
    click.window = applicator;
    click.clickCount = 1;
    ShowWindow(WindowRef(applicator));
    EXPECT_EQ(TempApplicClass(kMsgClick, applicator, &click), 1);
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 3);
    EXPECT_EQ(Data().selectedId, second);

    // A selection naming no drawing falls back to the first layout.
    SetPickerToID(4000);
    EXPECT_EQ(Data().selectedId, first);
}

TEST_F(LayoutApplicator, TheSelectionFollowsThePageOrLayoutShown)
{
    Show(page);
    ApplyTheTemplate(ProcedureID(DrawWindClass), second, 0);
    SetPickerToID(first);
    Show(other);
    SetTemplateFloater(doc.window);
    EXPECT_EQ(Data().selectedId, first) << "a page without layout: the first layout";
    Show(page);
    EXPECT_EQ(Data().selectedId, second) << "the page shown has the second";
    SetPickerToID(first);
    SetTemplateFloater(doc.window);
    EXPECT_EQ(Data().selectedId, second);
    Show(first);
    EXPECT_EQ(Data().selectedId, first) << "a layout shown is selected";
}

TEST_F(LayoutApplicator, ALayoutGoesToThePageOrToEveryPageAndNoneLeavesAPageWithoutOne)
{
    Show(page);
    ApplyTheTemplate(ProcedureID(DrawWindClass), first, 0);
    EXPECT_EQ(Info(page).masterId, first);
    EXPECT_EQ(Info(page).masterState, Record(first)->windowState);
    EXPECT_EQ(Info(page).backgroundId, NotebookHeader(doc.Notebook())->backgroundId);
    EXPECT_TRUE(Info(page).backgroundState);
    EXPECT_EQ(ProtosOn(page), 1) << "the title placeholder";
    EXPECT_EQ(Info(other).masterId, 0) << "the page not shown keeps none";

    // None on a page whose layout was taken off before: left alone.
    Show(other);
    OtherInfoRec& cleared = *reinterpret_cast<OtherInfoRec*>(*Record(other)->drawInfo);
    cleared.masterId = -1;
    const OtherInfoRec before = cleared;
    ApplyTheTemplate(ProcedureID(DrawWindClass), kApplicatorNone, 0);
    EXPECT_EQ(std::memcmp(&Info(other), &before, sizeof before), 0);

    // Every page: both pages, the layouts and the background not.
    ApplyTheTemplate(ProcedureID(DrawWindClass), second, 1);
    for (int16_t id : {page, other}) {
        EXPECT_EQ(Info(id).masterId, second) << id;
        EXPECT_EQ(Info(id).masterState, Record(second)->windowState) << id;
    }
    EXPECT_EQ(Info(first).masterId, 0);
    EXPECT_EQ(Front().id, other) << "the page shown stays in front";

    // A layout that is gone is taken off the page (the alert says why).
    HeadlessScriptModal(HeadlessModal().Answer(1));
    ApplyTheTemplate(ProcedureID(DrawWindClass), 4000, 0);
    ASSERT_EQ(HeadlessModalLog().size(), 1u);
    EXPECT_NE(HeadlessModalLog()[0].text.find("no longer exists"), std::string::npos);
    EXPECT_EQ(Info(other).masterId, -1);
    EXPECT_FALSE(Info(other).masterState);
    EXPECT_EQ(Info(page).masterId, second);
}

TEST_F(LayoutApplicator, ThePreviewDroppedOnTheDocumentGivesThePageShownTheLayout)
{
    ASSERT_TRUE(IsWindowVisible(WindowRef(doc.window)));
    TempApplicClass(kMsgShowPalette, applicator, nullptr);
    // Beside the document window, clear of both windows.
    Rect frame{};
    GetWindowBounds(WindowRef(doc.window), kWindowStructureRgn, &frame);
    Rect own{};
    GetWindowBounds(WindowRef(applicator), kWindowStructureRgn, &own);
    MoveWindow(WindowRef(applicator), int16_t(frame.right + 30), frame.top, false);
    SetPickerToID(first);
    Show(page);

    DragPreview(0, Point{int16_t(frame.bottom + 100), int16_t(frame.left + 10)});
    EXPECT_EQ(Info(page).masterId, 0) << "dropped on no window: nothing";

    // On the page's own window, an applied layout: the page takes it.
    DragPreview(doc.window, Point{200, 200});
    EXPECT_EQ(Info(page).masterId, first);
    EXPECT_EQ(ProtosOn(page), 1);
    EXPECT_EQ(Info(other).masterId, 0);

    // Apply to all: the other page too.
    Data().applyToAll = 1;
    SetPickerToID(second);
    DragPreview(doc.window, Point{200, 200});
    EXPECT_EQ(Info(page).masterId, second);
    EXPECT_EQ(Info(other).masterId, second);

    // With shift held, from the data sheet: a new page is made for the layout.
    Data().applyToAll = 0;
    ASSERT_EQ(DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1), 1);
    const int16_t pages = NotebookHeader(doc.Notebook())->lastDrawingId;
    DragPreview(doc.window, Point{200, 200}, shiftKey);
    const int16_t made = NotebookHeader(doc.Notebook())->lastDrawingId;
    ASSERT_GT(made, pages) << "a new page";
    EXPECT_EQ(Front().id, made);
    EXPECT_EQ(Info(made).masterId, second);
    EXPECT_EQ(ProtosOn(made), 0) << "the second layout has no masters";

    // Dropped on a layout page: refused.
    Show(first);
    SetPickerToID(second);
    const int16_t layoutMaster = Info(first).masterId;
    DragPreview(doc.window, Point{200, 200});
    EXPECT_EQ(Info(first).masterId, layoutMaster);
}

// When the preferences ask new pages for a layout, a new page shows the applicator (and a prompt in the status
// box); the layout dropped on the page is applied and the applicator goes again.
TEST_F(LayoutApplicator, ANewPageAsksForItsLayoutWhenThePreferencesSaySo)
{
    (**prefs.prefs).documentFlags |= kPrefsDocTemplatePrompt;
    Rect frame{};
    GetWindowBounds(WindowRef(doc.window), kWindowStructureRgn, &frame);
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    const int16_t made = Front().id;
    EXPECT_EQ(PromptingForTemplate, 1);
    ASSERT_TRUE(IsWindowVisible(WindowRef(applicator)));
    MoveWindow(WindowRef(applicator), int16_t(frame.right + 30), frame.top, false);
    SetPickerToID(first);
    DragPreview(doc.window, Point{200, 200});
    EXPECT_EQ(Info(made).masterId, first);
    EXPECT_EQ(PromptingForTemplate, 0);
    EXPECT_FALSE(IsWindowVisible(WindowRef(applicator))) << "closed by the drop";

    (**prefs.prefs).documentFlags &= ~kPrefsDocTemplatePrompt;
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    EXPECT_EQ(PromptingForTemplate, 0);
    EXPECT_FALSE(IsWindowVisible(WindowRef(applicator))) << "not asked";
}

TEST_F(LayoutApplicator, ItsCheckboxTogglesApplyToAllAndADocumentChangeSetsItUpAgain)
{
    TempApplicClass(kMsgShowPalette, applicator, nullptr);
    ASSERT_TRUE(LayoutApplChkBox);
    Rect box{};
    GetControlBounds(LayoutApplChkBox, &box);
    const Point inBox{int16_t((box.top + box.bottom) / 2), int16_t(box.left + 6)};
    for (int16_t want : {1, 0}) {
        HeadlessResetInput();
        HeadlessPostClick(WindowRef(applicator), inBox, 1);
        DataDocumentFixture::Pump();
        EXPECT_EQ(Data().applyToAll, want);
        EXPECT_EQ(GetControl32BitValue(LayoutApplChkBox), want);
    }

    // The document it was set up for comes back: nothing to do; another (or none) sets it up again.
    Data().documentIndex = (*GlobalDocList)->current;
    Data().selectedId = 4000;
    EXPECT_EQ(TempApplicClass(kMsgDocumentActivated, applicator, nullptr), 0);
    EXPECT_EQ(Data().selectedId, 4000);
    Data().documentIndex = kApplicatorAskSetup;
    EXPECT_EQ(TempApplicClass(kMsgDocumentActivated, applicator, nullptr), 1);
    EXPECT_EQ(Data().documentIndex, (*GlobalDocList)->current);
    EXPECT_EQ(Data().selectedId, first) << "set up again: the first layout";
}

// The ink of a slide's thumbnail, -1 for none.
int ThumbnailInk(const SorterSlideRec* slide)
{
    return test_support::PictureInk(PicHandle::FromId(slide ? slide->thumbnail : 0));
}

TEST_F(LayoutApplicator, DroppedOnTheSlideViewTheSelectedSlidesPagesTakeTheLayout)
{
    // The first layout shows a black box over most of the page: a page given it shows the box.
    ASSERT_GE(test_support::AddBlackBox(ElementTableHandle(StateClassData(Record(first)->windowState)), 150, 50, 600, 500), 0);
    for (int16_t id : {other, page}) {
        const std::string name = id == page ? "Page" : "Other";
        unsigned char title[16] = {uint8_t(name.size())};
        std::memcpy(title + 1, name.data(), name.size());
        ASSERT_TRUE(SetOutlinerPTitle(doc.window, id, title));
    }
    ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
    ASSERT_EQ(doc.State().classProc, ProcedureID(SlideClass));
    SetSorterGlobals(doc.window);
    ASSERT_EQ(SorterSlideCount(gSorterList), 2);
    const auto slideOf = [&](int16_t id) {
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
            if (SorterSlideAt(gSorterList, i)->sheetId == id)
                return SorterSlideAt(gSorterList, i);
        return static_cast<SorterSlideRec*>(nullptr);
    };
    ASSERT_TRUE(slideOf(page) && slideOf(other));
    UpdateSlideThumbNails(1);
    const int blank = ThumbnailInk(slideOf(page));
    ASSERT_GE(blank, 0);
    ASSERT_EQ(ThumbnailInk(slideOf(other)), blank);
    slideOf(page)->flags |= kSlideSelected;
    slideOf(other)->flags &= ~kSlideSelected;

    TempApplicClass(kMsgShowPalette, applicator, nullptr);
    Rect frame{};
    GetWindowBounds(WindowRef(doc.window), kWindowStructureRgn, &frame);
    MoveWindow(WindowRef(applicator), int16_t(frame.right + 30), frame.top, false);
    SetPickerToID(first);
    DragPreview(doc.window, Point{200, 200});
    EXPECT_EQ(Info(page).masterId, first) << "the selected slide's page";
    EXPECT_EQ(ProtosOn(page), 1);
    EXPECT_EQ(Info(other).masterId, 0) << "the slide not selected";
    EXPECT_EQ(doc.State().classProc, ProcedureID(SlideClass)) << "the sorter is shown again";
    EXPECT_EQ(Front().id, NotebookHeader(doc.Notebook())->sorterId);
    EXPECT_GT(ThumbnailInk(slideOf(page)), blank + 20) << "its thumbnail shows the layout's box";
    EXPECT_EQ(ThumbnailInk(slideOf(other)), blank);

    // Apply to all: every page at once, every thumbnail made again.
    Data().applyToAll = 1;
    DragPreview(doc.window, Point{200, 200});
    for (int16_t id : {page, other}) {
        EXPECT_EQ(Info(id).masterId, first) << id;
        EXPECT_GT(ThumbnailInk(slideOf(id)), blank + 20) << id;
    }
    EXPECT_EQ(Info(second).masterId, 0) << "a layout takes none";

    // With no slide selected nothing is given.
    Data().applyToAll = 0;
    slideOf(page)->flags &= ~kSlideSelected;
    SetPickerToID(second);
    DragPreview(doc.window, Point{200, 200});
    EXPECT_EQ(Info(page).masterId, first);
    EXPECT_EQ(Info(other).masterId, first);

    CommitUndo(doc.window);
    while (SorterSlideCount(gSorterList) > 0)
        DeleteSlide(0);
}

}  // namespace
