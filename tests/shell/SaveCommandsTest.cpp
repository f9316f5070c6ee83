// SaveCommandsTest.cpp - Save, Save As and Revert on a document of the data-sheet window: the saved file
// opens as the same document, Save replaces the file in one step and leaves nothing beside it, opening a
// file that is open already brings its window forward and reads nothing, and Revert goes back to the file
// after asking (a "no" changes nothing).
#include "shell/SaveCommands.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "document/notebook/DocumentState.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "shell/DocumentCommand.h"
#include "shell/FileCommands.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::ScratchFolder;

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int OpenDocuments()
{
    int n = 0;
    for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i))
        ++n;
    return n;
}

std::string Title()
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return nb ? std::string(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]) : std::string();
}

class SaveCommands : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The documents opened again by a test are closed with it.
        while (GetCurrentDocumentWindow() && GetCurrentDocumentWindow() != doc.window)
            DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
    }
    ScratchFolder folder{"save-commands"};
    DataDocumentFixture doc;
};

TEST_F(SaveCommands, SaveReplacesTheFileInOneStepAndTheDocumentComesBackAsSaved)
{
    doc.SetCells(0, 0, {{"", "North"}, {"2001", 10.0}});
    const std::string path = folder.Path("report.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    EXPECT_EQ(Title(), "report.qv7") << "the document is named after its file";
    EXPECT_FALSE(CheckIfDirty());
    EXPECT_FALSE(IsNotebookNew(doc.window));
    EXPECT_EQ(SaveItemCheck(nullptr, kSaveCommand), 0) << "nothing to save";

    doc.SetCells(1, 1, {{42.0}});
    SetDirty(1);
    EXPECT_EQ(SaveItemCheck(nullptr, kSaveCommand), 1);
    ASSERT_EQ(SaveItemDo(kSaveCommand), 1);
    EXPECT_FALSE(CheckIfDirty());
    EXPECT_EQ(Names(folder.Path("")), std::vector<std::string>{"report.qv7"}) << "no temporary file stays";

    // Opening the file that is open brings its window forward and reads nothing.
    FileParamRec again{};
    again.spec = (**GetWindowState(doc.window)).fileSpec;
    ASSERT_EQ(LoadNotebook(&again), 1);
    EXPECT_EQ(OpenDocuments(), 1);
    EXPECT_EQ(GetCurrentDocumentWindow(), doc.window);

    // Closed and opened again: the cells saved last.
    DataWindClass(kMsgClose, doc.window, nullptr);
    doc.window = 0;
    FileParamRec record{};
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
    ASSERT_EQ(LoadNotebook(&record), 1);
    Handle cells = SheetToData(GetCurrentNoteBook(), FirstSheet(GetCurrentNoteBook()));
    CellValueRec v{};
    ASSERT_EQ(CellGet(cells, &v, 1, 1), noErr);
    EXPECT_EQ(+v.n.number, 42.0);
    EXPECT_EQ(Title(), "report.qv7");
    EXPECT_FALSE(CheckIfDirty()) << "a document just opened is unchanged";
    EXPECT_FALSE(IsNotebookNew(GetCurrentDocumentWindow()));
}

TEST_F(SaveCommands, RevertAsksThenGoesBackToTheSavedFile)
{
    doc.SetCells(0, 0, {{"", "North"}, {"2001", 10.0}});
    ASSERT_EQ(SaveFrontDocumentTo(folder.Path("kept.qv7")), "");
    EXPECT_EQ(RevertItemCheck(nullptr, 0), 0) << "nothing changed since the save";
    doc.SetCells(1, 1, {{99.0}});
    SetDirty(1);
    ASSERT_EQ(RevertItemCheck(nullptr, 0), 1);

    // "No": nothing changes.
    HeadlessScriptModal(HeadlessModal().Answer(2));
    EXPECT_EQ(RevertItemDo(0), 0);
    EXPECT_EQ(+doc.Cell(1, 1).n.number, 99.0);
    EXPECT_TRUE(CheckIfDirty());

    HeadlessScriptModal(HeadlessModal().Answer(1));
    ASSERT_EQ(RevertItemDo(0), 1);
    doc.window = 0;   // closed by the revert
    EXPECT_EQ(OpenDocuments(), 1);
    Handle cells = SheetToData(GetCurrentNoteBook(), FirstSheet(GetCurrentNoteBook()));
    CellValueRec v{};
    ASSERT_EQ(CellGet(cells, &v, 1, 1), noErr);
    EXPECT_EQ(+v.n.number, 10.0) << "the saved value is back";
    EXPECT_FALSE(CheckIfDirty());
    EXPECT_EQ(Title(), "kept.qv7");
}

// Pages saved without a name are named when the document opens: the plain pages counted in order (a
// background between them is not counted); every page opens with its kind and its elements.
TEST_F(SaveCommands, UnnamedPlainPagesAreNumberedWhenTheDocumentOpens)
{
    Handle notebook = GetCurrentNoteBook();
    ASSERT_EQ(MakeNewDrawingWindow(notebook, 0, kPageKindDrawing), 1);
    ASSERT_EQ(MakeNewDrawingWindow(notebook, 0, kPageKindDrawing), 1);
    std::vector<uint16_t> flags;
    for (int16_t i = 0; DrawRec* page = NotebookDrawingAt(notebook, i); ++i) {
        if (i >= NotebookHeader(notebook)->drawingCount)
            break;
        flags.push_back(page->flags);
        if (!(page->flags & kDrawRecBackground))
            page->name[0] = 0;
    }
    ASSERT_EQ(flags.size(), 3u) << "the master background and two pages";
    const std::string path = folder.Path("pages.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    DataWindClass(kMsgClose, doc.window, nullptr);
    doc.window = 0;

    FileParamRec record{};
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
    ASSERT_EQ(LoadNotebook(&record), 1);
    notebook = GetCurrentNoteBook();
    std::vector<std::string> names;
    std::vector<uint16_t> opened;
    for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i) {
        const DrawRec* page = NotebookDrawingAt(notebook, i);
        opened.push_back(page->flags);
        if (!(page->flags & kDrawRecBackground))
            names.emplace_back(reinterpret_cast<const char*>(page->name + 1), page->name[0]);
        EXPECT_TRUE(IsElementTable(ElementTableHandle(page->elements)));
        WStateHandle state(page->windowState);
        ASSERT_TRUE(IsWindowState(state)) << "each page has its window state";
        EXPECT_EQ((**state).classProc, (page->flags & kDrawRecBackground) ? ProcedureID(BackgroundWindClass)
                                                                          : ProcedureID(DrawWindClass));
    }
    EXPECT_EQ(opened, flags) << "the pages keep their kinds and flags";
    EXPECT_EQ(names, (std::vector<std::string>{"Page 1", "Page 2"}));
}

// The save first replaces each sheet's cells by their sparse copy; where memory is short for the copy, the
// sheet keeps the cells it has (and the save goes on or fails as memory allows), never a disposed block.
TEST_F(SaveCommands, ASaveShortOfMemoryForTheSparseCopyKeepsTheCells)
{
    doc.SetCells(0, 0, {{"", "North"}, {"2001", 10.0}, {"2002", 12.0}});
    Handle cells = SheetToData(GetCurrentNoteBook(), FirstSheet(GetCurrentNoteBook()));
    CellValueRec justified{};
    justified.flags = kCellJustSet | 2;   // a cell holding only its justification: the copy leaves it out
    ASSERT_EQ(CellSet(cells, &justified, 0, 0), noErr);
    SetHeapLimit(HeapBytesInUse() + 64);
    SaveFrontDocumentTo(folder.Path("short.qv7"));
    SetHeapLimit(0);
    cells = SheetToData(GetCurrentNoteBook(), FirstSheet(GetCurrentNoteBook()));
    ASSERT_TRUE(IsValidHdl(cells));
    EXPECT_EQ(CellSanity(cells), noErr);
    CellValueRec v{};
    ASSERT_EQ(CellGet(cells, &v, 2, 1), noErr);
    EXPECT_EQ(+v.n.number, 12.0);
}

// The save cuts each sheet to its last row and column holding a value; a sheet already reaching to both is kept
// as it is. A cell holding only its justification is no value.
TEST_F(SaveCommands, ASaveCutsEachSheetToItsLastRowAndColumnHoldingAValue)
{
    struct Extra {
        int16_t row, column;
        bool value;   // else only a justification
    };
    struct Case {
        const char* what;
        std::vector<Extra> extras;
        int16_t lastRow, lastColumn;
    };
    const Case cases[] = {
        {"values to the last row and column", {}, 1, 1},
        {"an empty last row", {{4, 1, false}}, 1, 1},
        {"an empty last column", {{1, 4, false}}, 1, 1},
        {"a value in the last row, none in the last column", {{4, 0, true}, {0, 4, false}}, 4, 1},
        {"a value in the last column, none in the last row", {{0, 4, true}, {4, 0, false}}, 1, 4},
        {"values in the far corner", {{4, 4, true}}, 4, 4},
    };
    Handle notebook = GetCurrentNoteBook();
    const int16_t sheet = FirstSheet(notebook);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CellNewSize(SheetToData(notebook, sheet), 0, 0), noErr);
        doc.SetCells(0, 0, {{"", "North"}, {"2001", 10.0}});
        int16_t rows = 1, columns = 1;
        for (const Extra& e : c.extras)
            rows = std::max(rows, e.row), columns = std::max(columns, e.column);
        ASSERT_EQ(CellNewSize(SheetToData(notebook, sheet), rows, columns), noErr);
        for (const Extra& e : c.extras) {
            CellValueRec v{};
            v.flags = e.value ? uint8_t(kCellNumber) : uint8_t(kCellJustSet | 2);
            v.n.number = 3.0;
            ASSERT_EQ(CellSet(SheetToData(notebook, sheet), &v, e.row, e.column), noErr);
        }
        ASSERT_EQ(SaveFrontDocumentTo(folder.Path("cut.qv7")), "");
        const int32_t extent = CellGetSize(SheetToData(notebook, sheet));
        EXPECT_EQ(int16_t(extent & 0xFFFF), c.lastRow);
        EXPECT_EQ(int16_t(extent >> 16), c.lastColumn);
    }
}

// Temporary files are made, not just named: each save's own, exclusively, beside the document and named after
// it, whatever its name holds; ending the save removes them and nothing else, a leftover of the same form
// included.
TEST_F(SaveCommands, TemporaryFilesAreTheSavesOwnAndGoWithIt)
{
    const std::string leftover = folder.Path("report.qv7.corvantine-save-AbCd1234");
    std::FILE* other = std::fopen(leftover.c_str(), "w");
    ASSERT_NE(other, nullptr);
    std::fputs("a killed save's leftover", other);
    std::fclose(other);
    const std::string longName = std::string(240, 'x') + " \n\xC3\xA9.qv7";   // 246 bytes, an accent last but one
    for (const std::string& document : {std::string("report.qv7"), std::string("two words\nand a line.qv7"), longName}) {
        SCOPED_TRACE(document);
        FileParamRec a{}, b{};
        for (FileParamRec* record : {&a, &b}) {
            UInt8 path[1024];
            std::snprintf(reinterpret_cast<char*>(path), sizeof path, "%s", folder.Path("").c_str());
            ASSERT_EQ(FSPathMakeRef(path, &record->parentRef, nullptr), noErr);
            record->utf8Name[0] = uint8_t(document.size());
            std::memcpy(record->utf8Name + 1, document.data(), document.size());
            MakeTempFileStuff(record, false);
            ASSERT_TRUE(record->fileFlags & kFileSaveTemporary);
        }
        const std::string first(reinterpret_cast<const char*>(a.utf8Name + 1), a.utf8Name[0]);
        const std::string second(reinterpret_cast<const char*>(b.utf8Name + 1), b.utf8Name[0]);
        EXPECT_NE(first, second);
        for (const std::string& made : {first, second}) {
            EXPECT_LE(made.size(), 255u);
            EXPECT_EQ(made.find(".corvantine-save-"), made.size() - 25) << made;
            EXPECT_EQ(made.compare(0, std::min<size_t>(document.size(), 200), document, 0,
                                   std::min<size_t>(document.size(), 200)), 0)
                << "named after the document";
            struct stat info {};
            ASSERT_EQ(stat(folder.Path(made).c_str(), &info), 0) << "made, not just named";
            EXPECT_EQ(info.st_size, 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        }
        EndTempFiles();
        EXPECT_EQ(Names(folder.Path("")), std::vector<std::string>{"report.qv7.corvantine-save-AbCd1234"});
    }
    std::ifstream kept(leftover);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a killed save's leftover");
}

}  // namespace
