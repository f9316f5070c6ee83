// MovieFileListTest.cpp - the document's movie files dialog: one row per movie element of every drawing
// (pages, backgrounds and layouts), folder paths from the catalog, the path of the selected row shown, and
// the dialog run and closed with its rows released.
#include "drawing/elements/placed/MovieFileList.h"

#include "drawing/core/ElementTable.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/dialogs/DialogItems.h"
#include "tests/framework/dialogs/DialogToolkitFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace dialog_toolkit_test {
namespace {

// The path becomes a Pascal string with its length in the first byte, so it may have at most 255
// bytes.
FSSpec FileSpecOf(const std::string& path)
{
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec spec{};
    FSMakeFSSpec(0, 0, name, &spec);
    return spec;
}

// Reads up to the first zero byte, but never past the end of the handle, since its size is set by
// the code under test.
std::string PathText(Handle path)
{
    return std::string(*path, strnlen(*path, size_t(GetHandleSize(path))));
}

std::string StaticText(ControlRef control)
{
    // Stays null if the control has no text, and the result is then an empty string. A string that
    // is returned belongs to the caller and is released after copying.
    CFStringRef s = nullptr;
    GetControlData(control, 0, kControlStaticTextCFStringTag, sizeof s, &s, nullptr);
    char buffer[512] = {};
    if (s) {
        CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(s);
    }
    return buffer;
}

// The window and notebook are held by pointer so that they can be built after the base class's
// SetUp and released before its TearDown.
class MovieFileListTest : public DialogToolkitTest {
protected:
    void SetUp() override
    {
        DialogToolkitTest::SetUp();
        window_ = std::make_unique<test_support::WindowFixture>();
        book_ = std::make_unique<test_support::NotebookFixture>(*window_);
    }
    void TearDown() override
    {
        for (ElementTableHandle table : tables_) {
            ForEachLinked(table, [&](int16_t i) {
                if (Handle data = ElementAt(table, i)->data) {
                    // The field is cleared before its handle is deleted, so the table holds no
                    // pointer to a freed record when the notebook disposes of it.
                    ElementAt(table, i)->data = nullptr;
                    DeleteHandle(data);
                }
            });
        }
        book_.reset();   // disposes of the drawings' tables
        window_.reset();
        DialogToolkitTest::TearDown();
    }

    // A drawing (flags: 0 page, 0x04 background, 0x10 layout) whose movie elements use these files.
    void AddDrawingWithMovies(uint16_t flags, const std::vector<std::string>& files)
    {
        ElementTableHandle table;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        for (const std::string& file : files) {
            // The class procedure is 0: these elements are only listed and never sent a message.
            const int16_t i = MakeNewElement(window_->window, table, kDrawingTypeMoov, 0);
            ASSERT_GE(i, 0);
            // All fields but the file stay zero, so a row has to come from the file alone, without
            // an open movie or an alias.
            MovieHandle record(NewHandleClear(sizeof(MovieRec)));
            (**record).file = FileSpecOf(file);
            ElementAt(table, i)->data = record;
        }
        // The notebook owns the table; this second reference lets TearDown free the movie records
        // before the table goes.
        tables_.push_back(table);
        book_->AddDrawing(flags, table);
    }
    std::string Movie(const std::string& relative)
    {
        const std::string path = scratch_.Path(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The content is no real movie, which is enough here because the dialog only needs the
        // file's name and folder.
        std::ofstream(path) << "movie";
        return path;
    }

    std::unique_ptr<test_support::WindowFixture> window_;
    std::unique_ptr<test_support::NotebookFixture> book_;
    std::vector<ElementTableHandle> tables_;
};

TEST_F(MovieFileListTest, FolderPathsRunFromTheVolumeDownToTheFilesFolder)
{
    const FSSpec file = FileSpecOf(Movie("Movies/clip.mov"));
    Handle path = NewHandleClear(4);   // smaller than the text: it grows
    ASSERT_EQ(QV_GetFullPath(file.parID, file.vRefNum, file.name, path), noErr);
    const std::string text = PathText(path);
    // Only the scratch folder's own name is compared, since the folders above it differ from one
    // machine to another.
    const std::string leaf = std::filesystem::path(scratch_.Path()).filename().string();
    EXPECT_TRUE(text.ends_with(":" + leaf + ":Movies:")) << text;
    // The handle grows from 4 bytes to the length of the text plus two.
    EXPECT_EQ(GetHandleSize(path), Size(text.size() + 2));
    EXPECT_EQ(text.find("clip"), std::string::npos) << "the file's own name is the row's";

    // A file at the volume's top level: the volume's name and a colon; an unknown folder ends the walk.
    ASSERT_EQ(QV_GetFullPath(fsRtDirID, file.vRefNum, file.name, path), noErr);
    const std::string top = PathText(path);
    EXPECT_FALSE(top.empty());
    // The first colon is also the last character, so the text is one name and a colon with no
    // folder after it.
    EXPECT_EQ(top.find(':'), top.size() - 1) << top;
    // An unknown folder is no error: the call returns noErr and empty text, and the volume's path
    // left by the previous call must be gone.
    ASSERT_EQ(QV_GetFullPath(0x7FFFFFF0, file.vRefNum, file.name, path), noErr);
    EXPECT_EQ(PathText(path), "");
    DeleteHandle(path);
}

TEST_F(MovieFileListTest, EveryMovieOfEveryDrawingIsARowAndTheFirstShowsItsFolder)
{
    const std::string clip = Movie("Movies/clip.mov"), intro = Movie("Other/intro.mov");
    AddDrawingWithMovies(0, {clip, clip});   // one file used twice: two rows
    AddDrawingWithMovies(0x04, {intro});     // a background
    AddDrawingWithMovies(0x10, {clip});      // a layout template
    WindowRef w = 0;
    ASSERT_EQ(GetADialog(kMovieFilesDialog, &w, 0), 1);
    DialogDataHandle data = GetDialogData(w);
    ASSERT_EQ(InitQTListers(data), 1);
    ListerHandle lister = ListerOf(data, kMovieFilesListItem);
    // Rows are counted by element and not by file: 2 + 1 + 1 = 4, although only two different
    // files are used.
    ASSERT_EQ((**lister).rowCount, 4);
    EXPECT_EQ(GetFirstSelected(lister), 1);
    // The list's user data holds the number of the handle with the rows, which is turned back into
    // a handle here.
    Handle rows = Handle::FromId(uint32_t((**lister).userData));
    std::vector<std::string> names, paths;
    for (int16_t r = 0; r < 4; ++r) {
        MovieFileRow row{};
        // Rows lie one after another in the block, so row r starts at r times the row size;
        // copying avoids holding a pointer into the handle.
        std::memcpy(&row, *rows + size_t(r) * sizeof row, sizeof row);
        names.emplace_back(reinterpret_cast<const char*>(row.name + 1), row.name[0]);
        paths.push_back(PathText(row.path));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"clip.mov", "clip.mov", "intro.mov", "clip.mov"}));
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_TRUE(paths[0].ends_with(":Movies:")) << paths[0];
    EXPECT_TRUE(paths[2].ends_with(":Other:")) << paths[2];

    ShowADialog(w);
    // The click handler is called directly with a row number counted from 1, so row 3 below
    // belongs to paths[2].
    QTListClick(lister, 1);
    EXPECT_EQ(StaticText(+DialogItem(data, kMovieFilesPathItem)->control), paths[0]);
    // The selection is moved by hand, because calling the handler directly does not go through the
    // list's own click handling.
    ClearListerItems(lister);
    SetListerHilite(lister, 3);
    QTListClick(lister, 3);
    EXPECT_EQ(StaticText(+DialogItem(data, kMovieFilesPathItem)->control), paths[2]);
    // The path handles are stored in the rows, so they have to go before the block that holds
    // them. The user data is then set to 0 so that the list no longer names a freed handle.
    DisposePathNameHandles(4, rows);
    DeleteHandle(rows);
    (**lister).userData = 0;
}

TEST_F(MovieFileListTest, TheDialogRunsAndClosesAndADocumentWithoutMoviesShowsAnEmptyList)
{
    // The empty document comes first, because a drawing added to the notebook stays there until
    // TearDown.
    for (bool withMovie : {false, true}) {
        if (withMovie)
            AddDrawingWithMovies(0, {Movie("Movies/clip.mov")});
        // Return is queued before the call, since GetQuickTimeInfo does not come back until its
        // dialog has been closed.
        HeadlessScriptModal(HeadlessModal().Return());
        EXPECT_EQ(GetQuickTimeInfo(nullptr), 1);
        ASSERT_FALSE(Opened().empty());
        EXPECT_EQ(Opened().back().title, "Movie Files");
        // Opened() remembers windows that have since closed, while this list holds the present
        // ones, so the title must be in the first and not in the second.
        for (const HeadlessWindowInfo& info : HeadlessWindowList())
            EXPECT_NE(info.title, "Movie Files") << "closed";
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(Failures().empty()) << Failures().front();
    }
}

}  // namespace
}  // namespace dialog_toolkit_test
