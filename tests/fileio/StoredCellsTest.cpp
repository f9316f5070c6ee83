// StoredCellsTest.cpp - a save of a document read from a file copies the cells of sheets unchanged since the
// read from that file: the file is byte for byte what translating every sheet writes, edited sheets are written
// anew whatever the edit, a save over the file read works, and a file changed since the read is not copied from.
#include "DocumentCharts.h"
#include "FileioTestSupport.h"
#include "NotebookImageText.h"

#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "fileio/documents/DocumentFile.h"
#include "fileio/formulas/FormulaConverter.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/StoredCells.h"
#include "fileio/text/TextConverter.h"
#include "tests/support/SavedDocumentFixture.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// Column formulas a save asks for, by column (the same in every sheet): the bytes given out as the
// formula's block.
std::map<int, std::string>& Formulas()
{
    static std::map<int, std::string> formulas;
    return formulas;
}

Handle FormulaFor(int column, int)
{
    const auto found = Formulas().find(column);
    if (found == Formulas().end())
        return Handle();
    Handle h = QVIONewHandle(static_cast<Size>(found->second.size()));
    std::memcpy(*h, found->second.data(), found->second.size());
    return h;
}

void IgnoreFormula(int, int, Handle) {}

class StoredCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::SavedDocumentOptions options;
        options.rows = 40;
        test_support::BuildSavedDocument(doc, options);
        fileio_test::AddFixtureCharts(doc);
        Formulas().clear();
        QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter(&FormulaFor));
        QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter(&IgnoreFormula));
        ASSERT_EQ(Save(doc.notebook, original), 0);
    }

    void TearDown() override
    {
        SetCopyingStoredCells(true);
        QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter());
        QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter());
        QVIOMemManager::Instance().CleanUp();
        fileio_test::DisposeChartLists(doc.Book().chartList);
    }

    static int32_t Save(Handle notebook, const std::string& path, bool copying = true)
    {
        InstallTextConversionForCommonFiles();
        SetCopyingStoredCells(copying);
        NoteBookRec nb;
        std::memcpy(&nb, *notebook, sizeof nb);
        const int32_t status = WriteFileAt(notebook, 0, FileRef{path}, nb.sheetCount, nb.drawingCount, true, false);
        SetCopyingStoredCells(true);
        return status;
    }

    static Handle Open(const std::string& path)
    {
        InstallTextConversionForCommonFiles();
        MFileHeaderStruct summary{};
        Handle document;
        EXPECT_EQ(ReadFileAt(&document, &summary, FileRef{path}), 0) << path;
        return document;
    }

    // The cell blocks of the notebook's data sheets, in order.
    static std::vector<Handle> DataSheetCells(Handle notebook)
    {
        std::vector<Handle> cells;
        NoteBookRec nb;
        std::memcpy(&nb, *notebook, sizeof nb);
        for (int16_t i = 0; i < nb.sheetCount; ++i) {
            SheetRec sheet;
            std::memcpy(&sheet, *notebook + sizeof(NoteBookRec) + sizeof(SheetRec) * static_cast<size_t>(i), sizeof sheet);
            if ((sheet.flags & kSheetFlagsNotData) == 0)
                cells.push_back(sheet.content);
        }
        return cells;
    }

    // Saves notebook to path by copying where it can and, beside it, by translating every sheet: the two
    // files must be the same bytes. Answers how many sheets the first save copied.
    size_t SaveBothWays(Handle notebook, const std::string& path)
    {
        const size_t before = StoredCellsCopied();
        EXPECT_EQ(Save(notebook, path), 0);
        const size_t copied = StoredCellsCopied() - before;
        const std::string translated = dir.Path("translated.qv7");
        EXPECT_EQ(Save(notebook, translated, false), 0);
        EXPECT_EQ(fileio_test::ReadFileBytes(path), fileio_test::ReadFileBytes(translated))
            << "copying unchanged cells writes what translating them writes";
        return copied;
    }

    void ExpectReadsAs(const std::string& path, Handle notebook)
    {
        Handle back = Open(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(fileio_test::FirstDifference(fileio_test::NotebookImageText(notebook),
                                               fileio_test::NotebookImageText(back)),
                  "");
    }

    test_support::WindowFixture window;
    test_support::NotebookFixture doc{window};
    test_support::ScratchFolder dir{"fileio-stored-cells"};
    const std::string original = dir.Path("original.qv7");
};

TEST_F(StoredCells, AnUnchangedDocumentIsCopiedAndSavedByteForByte)
{
    const size_t remembered = StoredCellsCount();
    Handle read = Open(original);
    const std::vector<Handle> cells = DataSheetCells(read);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(StoredCellsCount(), remembered + cells.size());
    EXPECT_EQ(SaveBothWays(read, dir.Path("again.qv7")), cells.size());
    EXPECT_EQ(fileio_test::ReadFileBytes(dir.Path("again.qv7")), fileio_test::ReadFileBytes(original));
    // The new file is the source now: a second save copies from it as well.
    EXPECT_EQ(SaveBothWays(read, dir.Path("third.qv7")), cells.size());
    // A document closed lets its files go.
    QVIOMemManager::Instance().CleanUp();
    EXPECT_EQ(StoredCellsCount(), remembered);
}

// Every way an edit reaches a sheet's cells: the edited sheet is translated, the others copied, and the file
// holds the edit.
TEST_F(StoredCells, AnEditedSheetIsWrittenAnewWhateverTheEdit)
{
    const auto setNumber = [](Handle cells, int16_t row, int16_t column, double number) {
        CellValueRec v{};
        v.n.number = number;
        const int32_t size = CellGetSize(cells);
        ASSERT_EQ(CellExpandSize(cells, std::max<int16_t>(row, static_cast<int16_t>(size & 0xFFFF)),
                                 std::max<int16_t>(column, static_cast<int16_t>(size >> 16))),
                  0);
        ASSERT_EQ(CellSet(cells, &v, row, column), 0);
    };
    const std::vector<std::pair<const char*, std::function<void(Handle)>>> edits = {
        {"typed over a number (same size)",
         [&](Handle cells) {
             CellValueRec v{};
             ASSERT_EQ(CellGet(cells, &v, 5, 1), 0);
             v.n.number += 1;
             ASSERT_EQ(CellSet(cells, &v, 5, 1), 0);
         }},
        {"a formula's result recalculated",
         [&](Handle cells) {
             CellValueRec v{};
             ASSERT_EQ(CellGet(cells, &v, 7, 2), 0);
             v.n.number = -v.n.number + 0.5;
             ASSERT_EQ(CellFFSet(cells, &v, 7, 2), 0);
         }},
        {"pasted cells",
         [&](Handle cells) {
             Handle from = CellNewHandle();
             for (int16_t r = 0; r < 6; ++r)
                 setNumber(from, r, 0, 1000 + r);
             const CellStripRec strip{0, 0, 3, 4, 6, true, true};
             ASSERT_EQ(CellCopyStrips(from, cells, &strip, 1), 0);
             DisposeHandle(from);
         }},
        {"an imported column",
         [&](Handle cells) {
             ASSERT_EQ(CellReplaceColumn(cells, 2, 0, 20, 0xFF,
                                         [](int16_t row, CellValueRec* v) {
                                             *v = CellValueRec{};
                                             v->n.number = row * 0.25;
                                             return true;
                                         }),
                       0);
         }},
        {"rows sorted",
         [&](Handle cells) {
             const int16_t order[] = {4, 3, 2, 1, 0};
             ASSERT_EQ(CellPermuteRows(cells, 1, 0, 3, order, 5), 0);
         }},
        {"cells transposed", [&](Handle cells) { ASSERT_EQ(CellSwap(cells, 2, 1, 1, 2), 0); }},
        {"a column inserted", [&](Handle cells) { ASSERT_EQ(CellColInsert(cells, 1, 1), 0); }},
        {"a column deleted", [&](Handle cells) { ASSERT_EQ(CellColDelete(cells, 2, 2), 0); }},
        {"a chart's data appended",
         [&](Handle cells) {
             const int16_t last = static_cast<int16_t>(CellGetSize(cells) & 0xFFFF);
             setNumber(cells, static_cast<int16_t>(last + 1), 0, 42);
         }},
        {"a format changed",
         [&](Handle cells) {
             CellValueRec v{};
             ASSERT_EQ(CellGet(cells, &v, 3, 0), 0);
             v.n.format = static_cast<int16_t>(v.n.format ^ 1);
             ASSERT_EQ(CellSetFormat(cells, &v, 3, 0), 0);
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        Handle read = Open(original);
        const std::vector<Handle> cells = DataSheetCells(read);
        ASSERT_EQ(cells.size(), 3u);
        const Bytes before = fileio_test::HandleBytes(cells[1]);
        edit(cells[1]);
        ASSERT_NE(fileio_test::HandleBytes(cells[1]), before) << "the edit changed the cells";
        const std::string saved = dir.Path("edited.qv7");
        EXPECT_EQ(SaveBothWays(read, saved), cells.size() - 1);
        ExpectReadsAs(saved, read);
        QVIOMemManager::Instance().CleanUp();
    }
}

TEST_F(StoredCells, AnEditUndoneLeavesTheSheetCopied)
{
    Handle read = Open(original);
    const std::vector<Handle> cells = DataSheetCells(read);
    CellValueRec v{}, kept{};
    ASSERT_EQ(CellGet(cells[0], &kept, 4, 1), 0);
    v = kept;
    v.n.number = 123456;
    ASSERT_EQ(CellSet(cells[0], &v, 4, 1), 0);
    ASSERT_EQ(CellSet(cells[0], &kept, 4, 1), 0);
    EXPECT_EQ(SaveBothWays(read, dir.Path("undone.qv7")), cells.size());
}

TEST_F(StoredCells, AChangedColumnFormulaIsWrittenAnew)
{
    Formulas()[2] = "first formula";
    ASSERT_EQ(Save(doc.notebook, original), 0);
    Handle read = Open(original);
    const size_t sheets = DataSheetCells(read).size();
    EXPECT_EQ(SaveBothWays(read, dir.Path("same.qv7")), sheets);
    const auto holds = [](const std::string& path, const std::string& text) {
        const Bytes bytes = fileio_test::ReadFileBytes(path);
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    };
    Formulas()[2] = "a second formula";
    EXPECT_EQ(SaveBothWays(read, dir.Path("changed.qv7")), 0u);
    EXPECT_TRUE(holds(dir.Path("changed.qv7"), "a second formula"));
    Formulas()[5] = "one more";
    EXPECT_EQ(SaveBothWays(read, dir.Path("added.qv7")), 0u);
    EXPECT_TRUE(holds(dir.Path("added.qv7"), "one more"));
}

TEST_F(StoredCells, ASaveOverTheFileReadCopiesBeforeReplacingIt)
{
    Handle read = Open(original);
    const std::vector<Handle> cells = DataSheetCells(read);
    CellValueRec v{};
    ASSERT_EQ(CellGet(cells[2], &v, 2, 2), 0);
    v.n.number = 77;
    ASSERT_EQ(CellSet(cells[2], &v, 2, 2), 0);
    const size_t before = StoredCellsCopied();
    ASSERT_EQ(Save(read, original), 0);
    EXPECT_EQ(StoredCellsCopied() - before, cells.size() - 1);
    ExpectReadsAs(original, read);
    const Bytes first = fileio_test::ReadFileBytes(original);
    // Saved over itself again, unchanged: copied from the file the last save made.
    ASSERT_EQ(Save(read, original), 0);
    EXPECT_EQ(fileio_test::ReadFileBytes(original), first);
    ASSERT_EQ(Save(read, dir.Path("translated.qv7"), false), 0);
    EXPECT_EQ(fileio_test::ReadFileBytes(dir.Path("translated.qv7")), first);
}

TEST_F(StoredCells, AFileChangedInPlaceSinceTheReadIsNotCopiedFrom)
{
    Handle read = Open(original);
    // Another program overwrites the file where it lies: every byte past the compound file's header.
    Bytes bytes = fileio_test::ReadFileBytes(original);
    usleep(20000);   // past the clock tick of the file's last change, which the read took note of
    const int fd = open(original.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const Bytes zeros(bytes.size() - 512, 0);
    ASSERT_EQ(pwrite(fd, zeros.data(), zeros.size(), 512), static_cast<ssize_t>(zeros.size()));
    close(fd);
    EXPECT_EQ(SaveBothWays(read, dir.Path("after.qv7")), 0u);
    EXPECT_EQ(fileio_test::ReadFileBytes(dir.Path("after.qv7")), bytes);
}

// A sheet too big to copy in one piece is copied piece by piece, each read while the one before is written;
// the file a save made serves the next save from the moment it is written, under whatever name it has since
// taken, until it is changed.
TEST_F(StoredCells, ABigSheetIsCopiedInPiecesFromTheFileTheLastSaveMade)
{
    test_support::WindowFixture bigWindow;
    test_support::NotebookFixture big{bigWindow};
    test_support::SavedDocumentOptions options;
    options.rows = 8000;
    options.columns = 12;
    options.extraDataSheets = 0;
    test_support::BuildSavedDocument(big, options);
    const std::string first = dir.Path("big.qv7");
    ASSERT_EQ(Save(big.notebook, first, false), 0);
    ASSERT_GT(fileio_test::ReadFileBytes(first).size(), size_t{6} << 20) << "pieces of 4 MB";
    Handle read = Open(first);
    const size_t sheets = DataSheetCells(read).size();
    const std::string saved = dir.Path("saved.qv7");
    const size_t before = StoredCellsCopied();
    ASSERT_EQ(Save(read, saved), 0);
    EXPECT_EQ(StoredCellsCopied() - before, sheets);
    EXPECT_EQ(fileio_test::ReadFileBytes(saved), fileio_test::ReadFileBytes(first));

    const std::string moved = dir.Path("moved.qv7");
    ASSERT_EQ(std::rename(saved.c_str(), moved.c_str()), 0);
    EXPECT_EQ(SaveBothWays(read, dir.Path("again.qv7")), sheets) << "copied from the file under its new name";
    // Another program rewrites the file the last save made (the translating one): the next save translates.
    usleep(20000);
    const int fd = open(dir.Path("translated.qv7").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const Bytes zeros(4096, 0);
    ASSERT_EQ(pwrite(fd, zeros.data(), zeros.size(), 1 << 20), static_cast<ssize_t>(zeros.size()));
    close(fd);
    EXPECT_EQ(SaveBothWays(read, dir.Path("after.qv7")), 0u);
    QVIOMemManager::Instance().CleanUp();
}

}  // namespace

// A big run is digested in pieces at once: a change anywhere in it, its length included, still changes the
// digest, and equal bytes digest alike wherever they lie.
TEST(StoredCellsDigest, EveryPieceOfABigRunCounts)
{
    Bytes run((size_t{21} << 20) + 12345);
    for (size_t i = 0; i < run.size(); ++i)
        run[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    const CellDigest whole = DigestOfBytes(run.data(), run.size());
    const Bytes copy = run;
    EXPECT_EQ(DigestOfBytes(copy.data(), copy.size()), whole);
    EXPECT_FALSE(DigestOfBytes(run.data(), run.size() - 1) == whole);
    for (size_t at : {size_t{0}, size_t{9} << 20, run.size() - 1}) {
        SCOPED_TRACE(at);
        Bytes changed = run;
        changed[at] ^= 1;
        EXPECT_FALSE(DigestOfBytes(changed.data(), changed.size()) == whole);
    }
}
