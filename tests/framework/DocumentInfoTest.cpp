// DocumentInfoTest.cpp - the document information dialog over a real document: a new one shows its title
// and "Not Applicable"; a saved one its path, size, dates and counts; removing unused layouts asks, changes
// the counts in the open dialog and marks the document; declining changes nothing.
#include "framework/DocumentInfo.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/ElementTable.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/DocumentCommand.h"
#include "shell/SaveCommands.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

class DocumentInfo : public ::testing::Test {
protected:
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override { HeadlessResetInput(); }

    Handle Notebook() const { return GetCurrentNoteBook(); }
    // Pages, backgrounds and layouts made as the program makes them; answers the new drawing's id.
    int16_t Make(int16_t kind)
    {
        EXPECT_EQ(MakeNewDrawingWindow(Notebook(), 0, kind), 1);
        return NotebookHeader(Notebook())->lastDrawingId;
    }
    OtherInfoRec* InfoOf(int16_t id)
    {
        for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(Notebook(), i); ++i)
            if (d->id == id)
                return reinterpret_cast<OtherInfoRec*>(*d->drawInfo);
        return nullptr;
    }
    // Three pages using one layout and the current background, and two layouts no page uses.
    void ThreePagesTwoUnusedLayouts()
    {
        const int16_t background = NotebookHeader(Notebook())->backgroundId;   // a new document's own
        const int16_t used = Make(kPageKindLayout);
        Make(kPageKindLayout);
        Make(kPageKindLayout);
        for (int i = 0; i < 3; ++i) {
            const int16_t page = Make(kPageKindDrawing);
            InfoOf(page)->masterId = used;
            InfoOf(page)->backgroundId = background;
        }
    }

    test_support::ScratchFolder folder{"document-info"};
    test_support::DataDocumentFixture doc;
};

TEST_F(DocumentInfo, ANewDocumentShowsItsTitleAndNoFileFacts)
{
    ExtendedDocumentInfoRec info{};
    ASSERT_EQ(GetExtendedDocumentInfo(Notebook(), &info), 1);
    EXPECT_EQ(info.sizeKnown, 0);
    EXPECT_EQ(info.backgroundCount, 1);
    EXPECT_EQ(info.unusedBackgrounds, 0) << "its only background is the current one";
    EXPECT_EQ(GetExtendedDocumentInfo(nullptr, &info), 0);
    EXPECT_EQ(GetExtendedDocumentInfo(Notebook(), nullptr), 0);

    DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(1));
    EXPECT_EQ(DocumentInfoDo(0), 1);
    ASSERT_EQ(snaps.size(), 1u);
    const NoteBookRec* nb = NotebookHeader(Notebook());
    EXPECT_EQ(snaps[0].Text(kDocInfoTitle), std::string(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]));
    EXPECT_EQ(snaps[0].Text(kDocInfoPath), "");
    EXPECT_EQ(snaps[0].Text(kDocInfoSize), "Not Applicable");
    EXPECT_EQ(snaps[0].Text(kDocInfoCreated), "—") << "the dates keep the description's text";
    EXPECT_EQ(snaps[0].Text(kDocInfoModified), "—");
    EXPECT_EQ(snaps[0].Text(kDocInfoBackgrounds), "1");
    EXPECT_EQ(snaps[0].Text(kDocInfoUnusedBackgrounds), "0");
    EXPECT_TRUE(snaps[0].Disabled(kDocInfoRemoveBackgrounds));
}

TEST_F(DocumentInfo, ASavedDocumentShowsItsFileAndRemovingUnusedLayoutsUpdatesTheDialog)
{
    ThreePagesTwoUnusedLayouts();
    const std::string path = folder.Path("facts.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    ASSERT_FALSE(CheckIfDirty());

    DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(kDocInfoRemoveLayouts).Command(kSnapCommand)
                            .ClickItem(1));
    HeadlessScriptModal(HeadlessModal().Answer(1));   // alert 8014: yes
    EXPECT_EQ(DocumentInfoDo(0), 1);
    ASSERT_EQ(snaps.size(), 2u);
    const test_support::DialogState& before = snaps[0];
    EXPECT_EQ(before.Text(kDocInfoTitle), "facts.qv7");
    EXPECT_NE(before.Text(kDocInfoPath).find("facts.qv7"), std::string::npos) << before.Text(kDocInfoPath);
    EXPECT_EQ(before.Text(kDocInfoSize), std::to_string(std::filesystem::file_size(path)));
    EXPECT_FALSE(before.Text(kDocInfoModified).empty());
    EXPECT_NE(before.Text(kDocInfoModified), "—");
    EXPECT_NE(before.Text(kDocInfoCreated), "—") << "a birth time, or \"Not Applicable\" where none is kept";
    const std::vector<std::pair<int16_t, std::string>> counts = {
        {kDocInfoPages, "3"}, {kDocInfoBackgrounds, "1"}, {kDocInfoUnusedBackgrounds, "0"},
        {kDocInfoLayouts, "3"}, {kDocInfoUnusedLayouts, "2"}, {kDocInfoSheets, "1"}};
    for (const auto& [item, text] : counts)
        EXPECT_EQ(before.Text(item), text) << "item " << item;
    EXPECT_FALSE(before.Disabled(kDocInfoRemoveLayouts));
    EXPECT_TRUE(before.Disabled(kDocInfoRemoveBackgrounds));

    const test_support::DialogState& after = snaps[1];
    EXPECT_EQ(after.Text(kDocInfoLayouts), "1");
    EXPECT_EQ(after.Text(kDocInfoUnusedLayouts), "0");
    EXPECT_EQ(after.Text(kDocInfoPages), "3");
    EXPECT_TRUE(after.Disabled(kDocInfoRemoveLayouts));
    EXPECT_TRUE(CheckIfDirty()) << "the removal marks the document changed";
    ExtendedDocumentInfoRec info{};
    GetExtendedDocumentInfo(Notebook(), &info);
    EXPECT_EQ(info.layoutCount, 1);
}

TEST_F(DocumentInfo, DecliningTheQuestionChangesNothingAndAGoneFileStillShowsTheDialog)
{
    ThreePagesTwoUnusedLayouts();
    const int16_t drawings = NotebookHeader(Notebook())->drawingCount;
    const std::string path = folder.Path("gone.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    std::filesystem::remove(path);

    DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().ClickItem(kDocInfoRemoveLayouts).Command(kSnapCommand).ClickItem(1));
    HeadlessScriptModal(HeadlessModal().Answer(2));   // no
    EXPECT_EQ(DocumentInfoDo(0), 1);
    ASSERT_EQ(snaps.size(), 1u) << "the dialog is shown although its file is gone";
    EXPECT_EQ(snaps[0].Text(kDocInfoSize), "Not Applicable");
    EXPECT_EQ(snaps[0].Text(kDocInfoModified), "Not Applicable");
    EXPECT_EQ(snaps[0].Text(kDocInfoUnusedLayouts), "2");
    EXPECT_EQ(NotebookHeader(Notebook())->drawingCount, drawings);
    EXPECT_FALSE(CheckIfDirty());
}

TEST_F(DocumentInfo, UnusedBackgroundsExceptTheCurrentOneAreRemovedWithoutAsking)
{
    const int16_t current = NotebookHeader(Notebook())->backgroundId;
    const int16_t linked = Make(kPageKindBackground);
    const int16_t unused = Make(kPageKindBackground);
    InfoOf(Make(kPageKindDrawing))->backgroundId = linked;
    EXPECT_TRUE(IsBackgroundLinked(Notebook(), linked));
    EXPECT_FALSE(IsBackgroundLinked(Notebook(), unused));
    EXPECT_EQ(RemoveUnusedBackgrounds(Notebook(), 0x100), 1) << "only the low byte asks";
    std::vector<int16_t> left;
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(Notebook(), i); ++i)
        if (d->flags & kDrawRecBackground)
            left.push_back(d->id);
    EXPECT_EQ(left, (std::vector<int16_t>{current, linked}));
}

}  // namespace
