// SlideCommandsTest.cpp - the slide commands over a document of three slides: which are offered in the
// sorter and the slide view, renaming a slide (the page keeps the whole name, the slide 32 bytes), editing
// a slide's page, and exporting the selected slides one file each under names made from their titles.
#include "shell/SlideCommands.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/Export.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/WindowState.h"
#include "shell/DataMenus.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/memory/Procedures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::ScratchFolder;

// Takes the length from byte 0 instead of looking for a terminator, so a NUL inside the text is
// kept.
std::string Text(const unsigned char* pascal) { return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]); }

// Builds three titled drawing pages, which the sorter list then takes up as slides 0 to 2 in the
// same order. The tests change the window's class and the sorter's flags directly, so TearDown has
// to undo what would outlive a test.
class SlideCommands : public ::testing::Test {
protected:
    DataDocumentFixture doc;
    // Page ids in slide order: pages[1] is the page of slide 1.
    std::vector<int16_t> pages;
    // The window's own class procedure, kept because ShowAs overwrites it.
    ProcPtr dataClass = 0;

    void SetUp() override
    {
        for (const std::string& name : {std::string("Intro"), std::string("Sales/2026"), std::string("End")}) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            // Read straight after the page is made, since the next new page changes lastDrawingId.
            const int16_t page = NotebookHeader(doc.Notebook())->lastDrawingId;
            unsigned char title[64] = {uint8_t(name.size())};
            std::memcpy(title + 1, name.data(), name.size());
            ASSERT_TRUE(SetOutlinerPTitle(doc.window, page, title));
            pages.push_back(page);
        }
        // Leaves the first sheet in front after the drawings are made; the export test later
        // expects a front sheet that is not a drawing.
        DisplaySheet(doc.window, FirstSheet(doc.Notebook()), 1);
        // Set before the update, because UpdateSorterList takes no list and the helpers below read
        // through this global.
        gSorterList = GetSorterHandle();
        ASSERT_EQ(UpdateSorterList(), 1);
        ASSERT_EQ(SorterSlideCount(gSorterList), 3);
        dataClass = doc.State().classProc;
        SlideSorterWindow = doc.window;
    }
    // Runs before doc is destroyed, so the window has its own class back and is no longer the
    // sorter window by then. Scripts left over from a failed test are dropped, or the next test's
    // dialogs would take them.
    void TearDown() override
    {
        doc.State().classProc = dataClass;
        SlideSorterWindow = 0;
        HeadlessResetModalScripts();
    }

    // Goes through the handle on each call. Do not hold the reference across a call that may move
    // or resize the block; ask again instead.
    SorterRec& Sorter() const { return *reinterpret_cast<SorterRec*>(*gSorterList); }
    SorterSlideRec& Slide(int16_t i) const { return *SorterSlideAt(gSorterList, i); }
    // Bit 0x4 of a slide's flags marks it as selected. It is cleared on all three slides first, so
    // a call replaces the selection and an empty list selects nothing.
    void Select(std::vector<int16_t> slides)
    {
        for (int16_t i = 0; i < 3; ++i)
            Slide(i).flags &= uint16_t(~0x4);
        for (int16_t s : slides)
            Slide(s).flags |= 0x4;
    }
    // The window as the slide view (or the list view) of the sorter.
    void ShowAs(ProcPtr classProc, bool slideView)
    {
        // The class and the flag are changed together so that they tell of the same view; nothing
        // is redrawn or rebuilt here.
        doc.State().classProc = classProc;
        if (slideView)
            Sorter().flags |= kSorterSlideViewShown;
        else
            Sorter().flags &= uint16_t(~kSorterSlideViewShown);
    }
};

TEST_F(SlideCommands, TheCommandsAreOfferedForWhatTheViewShows)
{
    struct Case {
        const char* view;
        bool slideView, selected, locked;
        int16_t edit, rebuildOne, rebuildAll;
    };
    // The last three columns are the expected answers. Editing needs a selection in either view,
    // rebuilding one needs the slide view as well, rebuilding all needs only the slide view, and
    // the lock turns off all three.
    const Case cases[] = {
        {"slide view, a slide selected", true, true, false, 1, 1, 1},
        {"slide view, nothing selected", true, false, false, 0, 0, 1},
        {"list view, a slide selected", false, true, false, 1, 0, 0},
        {"slide commands off", true, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ShowAs(c.slideView ? ProcedureID(SlideClass) : ProcedureID(SorterClass), c.slideView);
        Select(c.selected ? std::vector<int16_t>{1} : std::vector<int16_t>{});
        // The flag is cleared as well as set, because the sorter keeps its flags from one case to
        // the next.
        Sorter().flags = uint16_t(c.locked ? Sorter().flags | kSorterSlidesLocked : Sorter().flags & ~kSorterSlidesLocked);
        EXPECT_EQ(SlideInSelected(nullptr, FOUR_CHAR_CODE("EDPG")), c.edit);
        EXPECT_EQ(RebuildChk(nullptr, FOUR_CHAR_CODE("RBPG")), c.rebuildOne);
        EXPECT_EQ(RebuildChk(nullptr, FOUR_CHAR_CODE("RBAL")), c.rebuildAll);
        // Follows the selection alone: the locked case still expects true.
        EXPECT_EQ(AlwaysSlideSorter(), c.selected);
    }
    // Slide 1 is still selected from the last case, so once the lock is off only the missing
    // sorter window can explain the 0.
    Sorter().flags &= uint16_t(~kSorterSlidesLocked);
    SlideSorterWindow = 0;
    EXPECT_EQ(SlideInSelected(nullptr, FOUR_CHAR_CODE("EDPG")), 0) << "no sorter window";
}

TEST_F(SlideCommands, RenamingKeepsTheWholeNameOnThePageAnd32BytesInTheSorter)
{
    ShowAs(ProcedureID(SorterClass), false);
    Select({2});
    // 40 characters: more than the 32 a slide keeps, yet within the 63 that the title buffer below
    // can hold.
    const std::string name(40, 'n');
    SetDirty(0);
    ASSERT_EQ(TitleSheetCheck(nullptr, FOUR_CHAR_CODE("VNPG")), 1) << "the sheet-title command renames the slide";
    // Queued before the command runs, since the dialog takes its keys from the script.
    HeadlessScriptModal(HeadlessModal().Key(0x00, cmdKey).Type(name).Return());
    EXPECT_EQ(TitleSheetDo(FOUR_CHAR_CODE("VNPG")), 1);
    unsigned char title[64] = {};
    ASSERT_TRUE(GetOutlinerPTitle(doc.window, pages[2], title));
    EXPECT_EQ(Text(title), name);
    EXPECT_EQ(Text(Slide(2).name), name.substr(0, 32));
    EXPECT_EQ(CheckIfDirty(), 1);

    HeadlessScriptModal(HeadlessModal().Escape());
    SetDirty(0);
    NameSlideDo(FOUR_CHAR_CODE("VNPG"));
    EXPECT_EQ(Text(Slide(2).name), name.substr(0, 32));
    EXPECT_EQ(CheckIfDirty(), 0) << "cancelled: nothing changes";
    // None left over means that both dialogs really opened, so the unchanged name above comes from
    // Escape and not from a dialog that was never shown.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

TEST_F(SlideCommands, EditingShowsTheSelectedSlidesPageAndAMissingPageIsMadeAgain)
{
    Select({1});
    EXPECT_EQ(EditSlideDo(FOUR_CHAR_CODE("EDPG")), 1);
    SheetRef front{};
    GetFrontSheet(doc.window, &front);
    EXPECT_EQ(front.id, pages[1]);
    EXPECT_EQ(front.kind, kSheetDrawing);
    // Holds the slide's index in the sorter, not its page id.
    EXPECT_EQ(whichSlideModified, 1);

    // An outline page item whose page is gone gets a new, empty page.
    const int16_t item = GetOutlineItemIndex(Slide(0).slideId);
    ASSERT_GE(item, 0);
    // Page id 0 marks the page as gone. The call below passes the same 0, which is how it finds
    // this item.
    OutlineItemPtr(gOut, item)->pageId = 0;
    EXPECT_TRUE(FamilyDoubleClick(gOut, 0));
    const int16_t made = OutlineItemPtr(gOut, item)->pageId;
    // The new page gets an id above the last one given out, so no earlier page's id is used again.
    EXPECT_GT(made, pages[2]);
    GetFrontSheet(doc.window, &front);
    EXPECT_EQ(front.id, made);
    EXPECT_TRUE(FamilyDoubleClick(gOut, 9999)) << "no item names the page: nothing to do";
}

TEST_F(SlideCommands, RebuildingMakesTheSelectedSlidesThumbnailAgain)
{
    ShowAs(ProcedureID(SlideClass), true);
    Select({1});
    UpdateSlideBounds();   // the slide view's grid, which sizes thumbnails
    // A plain block planted as the old thumbnail. The slide owns it from the next line on, so the
    // rebuild has to dispose of it and the test does not.
    Handle old = NewHandle(4);
    Slide(1).thumbnail = old.Id();
    EXPECT_EQ(RebuildSlideDo(FOUR_CHAR_CODE("RBPG")), 1);
    EXPECT_FALSE(IsValidHdl(old)) << "the old thumbnail is replaced";
    EXPECT_TRUE(IsValidHdl(Handle::FromId(Slide(1).thumbnail)));
    EXPECT_GT(GetHandleSize(Handle::FromId(Slide(1).thumbnail)), 10);
    EXPECT_EQ(Slide(0).thumbnail, 0u) << "only the selected slide";
    // The new picture is released here and its id cleared, so the slide does not go on naming a
    // disposed handle.
    KillPicture(PicHandle::FromId(Slide(1).thumbnail));
    Slide(1).thumbnail = 0;
}

TEST_F(SlideCommands, TheTitleMakesTheSuggestedNameWithSlashAndNulReplaced)
{
    struct Case {
        std::string title;
        std::string name;
    };
    // The NUL case gives its length, 3, because a string built from the bare literal would stop at
    // "a". Each replaced character becomes one dash, and an empty title still takes an extension,
    // giving ".pdf".
    const Case cases[] = {
        {"Sales/2026", "Sales-2026"},
        {std::string("a\0b", 3), "a-b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        unsigned char title[256] = {uint8_t(c.title.size())};
        std::memcpy(title + 1, c.title.data(), c.title.size());
        unsigned char name[256] = {};
        SlideExportName(title, 0, name);
        EXPECT_EQ(Text(name), c.name);
        // The type chooses the extension; the 0 passed above adds none.
        SlideExportName(title, FOUR_CHAR_CODE("PDF "), name);
        EXPECT_EQ(Text(name), c.name + ".pdf");
        SlideExportName(title, FOUR_CHAR_CODE("EPSF"), name);
        EXPECT_EQ(Text(name), c.name + ".eps");
    }
    unsigned char longTitle[256] = {255};
    std::memset(longTitle + 1, 'x', 255);
    unsigned char name[256] = {};
    SlideExportName(longTitle, FOUR_CHAR_CODE("PDF "), name);
    // 255 characters and ".pdf" would make 259, more than a length byte can tell. The title is cut
    // to 251 and the extension fills the last four places.
    EXPECT_EQ(name[0], 255);
    EXPECT_EQ(Text(name).substr(251), ".pdf") << "the extension survives a long title";
}

TEST_F(SlideCommands, EachSelectedSlideIsExportedToAFileOfItsOwnUntilADialogIsCancelled)
{
    ScratchFolder folder{"slide-export"};
    ShowAs(ProcedureID(SorterClass), false);
    Select({0, 1, 2});
    const std::string a = folder.Path("a.pdf"), b = folder.Path("b.pdf"), c = folder.Path("c.pdf");
    // One script for each selected slide, used in the order queued. The cancel makes the whole
    // call return 0, but the two files already written stay.
    HeadlessScriptModal(HeadlessModal().Reply({a}));
    HeadlessScriptModal(HeadlessModal().Reply({b}));
    HeadlessScriptModal(HeadlessModal().Cancel());
    FileParamRec file{};
    ExportRequest request;
    request.file = &file;
    EXPECT_EQ(DoSlideExport(FOUR_CHAR_CODE("EPDF"), &file, &request), 0) << "the third dialog was cancelled";
    for (const std::string& path : {a, b}) {
        std::ifstream in(path, std::ios::binary);
        // Starts as five NULs, so a file that is missing or too short fails the comparison below.
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-") << path;
    }
    EXPECT_FALSE(std::filesystem::exists(c));
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SheetRef front{};
    GetFrontSheet(doc.window, &front);
    EXPECT_NE(front.kind, kSheetDrawing) << "the window shows its own view again";

    Select({2});
    HeadlessScriptModal(HeadlessModal().Reply({c}));
    // The file is made under the very name the dialog gave, c.pdf, though another format is asked
    // for.
    EXPECT_EQ(DoSlideExport(FOUR_CHAR_CODE("EEPS"), &file, &request), 1);
    EXPECT_TRUE(std::filesystem::exists(c));
    // No script is queued for these two codes: they must return 0 before any dialog is opened.
    for (const uint32_t other : {FOUR_CHAR_CODE("EPCT"), FOUR_CHAR_CODE("ETXT")})
        EXPECT_EQ(DoSlideExport(other, &file, &request), 0) << "no dialog, nothing exported";
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

}  // namespace
