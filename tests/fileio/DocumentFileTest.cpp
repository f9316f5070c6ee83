// DocumentFileTest.cpp - whole documents through WriteFile and ReadFile: saved, read and saved again byte for
// byte with the same memory image; the counts and forms of the stored document; damaged files refused with
// everything released.
#include "DocumentCharts.h"
#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"
#include "NotebookImageText.h"

#include "core/CellBlock.h"
#include "fileio/documents/DocumentFile.h"
#include "fileio/documents/NotebookRecord.h"
#include "fileio/sheetrecords/MacSheetRecords.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/sheetrecords/WindowRecords.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/text/TextConverter.h"
#include "tests/support/SavedDocumentFixture.h"
#include "tests/support/TestPaths.h"

#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <cstring>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// The "Contents" stream of a compound file.
Bytes Contents(const std::string& path)
{
    QVStructuredStorageStream in(FileRef{path}, fileio_test::CommonParams(kStreamUsageInput), fileio_test::CommonVPR());
    in.OpenDataFork(1);
    Bytes bytes(static_cast<size_t>(in.GetLength()));
    int32_t count = static_cast<int32_t>(bytes.size());
    EXPECT_EQ(in.GetBytesNoAlignment(bytes.data(), count), 0);
    in.CloseDataFork();
    return bytes;
}

template <typename T>
T At(const Bytes& b, size_t offset)
{
    T v{};
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

class DocumentFile : public ::testing::Test {
protected:
    int32_t Save(Handle notebook, const std::string& path, bool version6 = false)
    {
        InstallTextConversionForCommonFiles();
        NoteBookRec nb;
        std::memcpy(&nb, *notebook, sizeof nb);
        return WriteFileAt(notebook, 0, FileRef{path}, nb.sheetCount, nb.drawingCount, true, version6);
    }

    // Reads path; the document read is released by ReleaseRead.
    Handle Open(const std::string& path, int32_t& status, MFileHeaderStruct* summary = nullptr)
    {
        InstallTextConversionForCommonFiles();
        MFileHeaderStruct s{};
        Handle document;
        status = ReadFileAt(&document, summary ? summary : &s, FileRef{path});
        return status == 0 ? document : Handle();
    }

    // Everything a successful read made is still recorded by the library's memory manager.
    static void ReleaseRead() { QVIOMemManager::Instance().CleanUp(); }

    // Saves, reads back and saves again: the two files' bytes and the memory images are the same.
    void ExpectRoundTrip(Handle notebook)
    {
        const std::string a = dir.Path("a.qv7"), b = dir.Path("b.qv7");
        ASSERT_EQ(Save(notebook, a), 0);
        int32_t status = 0;
        Handle back = Open(a, status);
        ASSERT_EQ(status, 0);
        const std::string difference =
            fileio_test::FirstDifference(fileio_test::NotebookImageText(notebook), fileio_test::NotebookImageText(back));
        EXPECT_EQ(difference, "") << "the memory image read back is the one saved";
        ASSERT_EQ(Save(back, b), 0);
        ReleaseRead();
        const Bytes first = fileio_test::ReadFileBytes(a), second = fileio_test::ReadFileBytes(b);
        ASSERT_EQ(first.size(), second.size());
        size_t at = 0;
        while (at < first.size() && first[at] == second[at])
            ++at;
        EXPECT_EQ(at, first.size()) << "a second save writes the bytes of the first; first difference at " << at;
    }

    void TearDown() override { fileio_test::DisposeChartLists(doc.Book().chartList); }

    test_support::WindowFixture window;
    test_support::NotebookFixture doc{window};
    test_support::ScratchFolder dir{"fileio-documents"};
};

TEST_F(DocumentFile, TheFixtureDocumentComesBackByteForByte)
{
    test_support::BuildSavedDocument(doc);
    fileio_test::AddFixtureCharts(doc);
    ASSERT_EQ(GetListCount(doc.Book().chartList, 0), 12);
    ExpectRoundTrip(doc.notebook);
}

// With CORVANTINE_FUZZ_SEEDS naming a folder, the seeds of the document fuzz target are written there: the
// "Contents" of a small fixture document and of a new empty one.
TEST_F(DocumentFile, FuzzSeeds)
{
    const char* folder = std::getenv("CORVANTINE_FUZZ_SEEDS");
    if (!folder)
        GTEST_SKIP() << "CORVANTINE_FUZZ_SEEDS is not set";
    ASSERT_EQ(Save(doc.notebook, dir.Path("empty.qv7")), 0);
    fileio_test::WriteFileBytes(std::string(folder) + "/new-document.bin", Contents(dir.Path("empty.qv7")));
    test_support::SavedDocumentOptions small;
    small.rows = 4;
    small.columns = 3;
    small.extraDataSheets = 1;
    small.farCell = false;
    test_support::BuildSavedDocument(doc, small);
    fileio_test::AddFixtureCharts(doc);
    ASSERT_EQ(Save(doc.notebook, dir.Path("small.qv7")), 0);
    fileio_test::WriteFileBytes(std::string(folder) + "/fixture-document.bin", Contents(dir.Path("small.qv7")));
}

TEST_F(DocumentFile, ANewEmptyDocumentComesBackByteForByte)
{
    ExpectRoundTrip(doc.notebook);
}

// The output of a command, or "" when it could not be run; status gets its exit status.
std::string RunCommand(const std::string& command, int& status)
{
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        status = -1;
        return output;
    }
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, p))
        output.append(buffer, n);
    status = pclose(p);
    return output;
}

TEST_F(DocumentFile, OtherReadersFindOneContentsStreamOfTheStatedLength)
{
    test_support::BuildSavedDocument(doc);
    const std::string a = dir.Path("outside.qv7");
    ASSERT_EQ(Save(doc.notebook, a), 0);
    const size_t length = Contents(a).size();
    int status = 0;
    const std::string listed = RunCommand("gsf list '" + a + "' 2>&1", status);
    if (status != 0 && listed.find("not found") != std::string::npos)
        GTEST_SKIP() << "gsf is not installed (scripts/install-deps installs libgsf-bin)";
    EXPECT_EQ(status, 0) << listed;
    EXPECT_NE(listed.find("Contents"), std::string::npos) << listed;
    const std::string script = "import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                               "print(f.listdir(), f.get_size('Contents'), len(f.openstream('Contents').read()))";
    const std::string ole = RunCommand("/usr/bin/python3 -c \"" + script + "\" '" + a + "' 2>&1", status);
    if (ole.find("No module named") != std::string::npos)
        GTEST_SKIP() << "python3-olefile is not installed (scripts/install-deps installs it)";
    EXPECT_EQ(ole, "[['Contents']] " + std::to_string(length) + " " + std::to_string(length) + "\n");
}

TEST_F(DocumentFile, TheHeaderTagsAndSummaryAgreeWithWhatWasStored)
{
    test_support::BuildSavedDocument(doc);
    const int16_t sheets = doc.Book().sheetCount;
    for (const bool version6 : {false, true}) {
        SCOPED_TRACE(version6 ? "version 6" : "version 7");
        const std::string path = dir.Path(version6 ? "six.qv6" : "seven.qv7");
        ASSERT_EQ(Save(doc.notebook, path, version6), 0);
        const Bytes c = Contents(path);
        EXPECT_EQ(At<uint32_t>(c, 8), version6 ? 600u : 700u);
        EXPECT_EQ(At<int32_t>(c, 20), sheets);
        EXPECT_EQ(At<int16_t>(c, 24), doc.Book().drawingCount);
        ASSERT_EQ(At<int32_t>(c, 44), 17);
        uint32_t expected = 256;
        for (int32_t k = 0; k < 17; ++k) {
            const size_t item = 52 + 12 * static_cast<size_t>(k);
            EXPECT_EQ(At<int32_t>(c, item), k + 1);
            EXPECT_EQ(At<uint32_t>(c, item + 4), expected) << "part " << k + 1 << " follows the one before";
            if (k >= 8 && k <= 11) {
                EXPECT_EQ(At<uint32_t>(c, item + 8), 0u) << "part " << k + 1 << " is empty";
            }
            expected += At<uint32_t>(c, item + 8);
        }
        EXPECT_EQ(expected, c.size());
        MFileHeaderStruct summary{};
        summary.creator = 0x12345678;
        int32_t status = 0;
        Handle back = Open(path, status, &summary);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(summary.fileVersion, 6u);
        EXPECT_EQ(summary.taggedFile, 1u);
        EXPECT_EQ(summary.numberOfSheets, sheets);
        EXPECT_EQ(summary.numberOfDrawings, doc.Book().drawingCount);
        EXPECT_EQ(summary.creator, 0x12345678u) << "a common file leaves the creator as it was";
        NoteBookRec nb;
        std::memcpy(&nb, *back, sizeof nb);
        EXPECT_EQ(nb.sheetCount, sheets);
        EXPECT_EQ(nb.sheetCount2, sheets);
        ReleaseRead();
    }
}

TEST_F(DocumentFile, ANotebookWithoutSheetsIsRefusedAndTheTargetKept)
{
    const std::string path = dir.Path("kept.qv7");
    fileio_test::WriteFileBytes(path, {1, 2, 3});
    Handle copy = doc.notebook;
    ASSERT_EQ(HandToHand(&copy), noErr);
    reinterpret_cast<NoteBookRec*>(*copy)->sheetCount = 0;
    EXPECT_EQ(Save(copy, path), kQVErrNoSheets);
    DisposeHandle(copy);
    EXPECT_EQ(fileio_test::ReadFileBytes(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(WriteFileAt(doc.notebook, 0, FileRef{path}, 1, 0, false, false), kQVErrUnsupported)
        << "only the compound form is written";
    size_t strays = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        strays += entry.path().filename() != "kept.qv7";
    EXPECT_EQ(strays, 0u) << "no temporary file stays behind";
}

// A file of 600 data sheets of one cell each at the grid's far corner, as another producer writes it (the
// Windows cells without this system's exact cell block): small on disk, but each sheet read costs its whole
// cell block (about 32 MB of offsets), some 19 GB in all. The read stops at its budget with memory full and
// releases everything it made.
TEST_F(DocumentFile, SixHundredSheetsOfOneFarCellFailWithMemoryFullAndLeaveNothing)
{
    constexpr double kValue = 42.5;
    while (doc.Book().sheetCount < 602)
        doc.AddSheet(kSheetFlagSeriesInColumns);
    int sheets = 0;
    for (int16_t i = 0; SheetRec* s = NotebookSheetAt(doc.notebook, i); ++i)
        if ((s->flags & kSheetFlagsNotData) == 0) {
            CellValueRec v{};
            v.flags = kCellNumber;
            v.n.number = kValue;
            Handle content = s->content;
            ASSERT_EQ(CellBufferSet(content, &v, 0, 0), noErr);
            ++sheets;
        }
    ASSERT_GE(sheets, 600);
    const std::string near = dir.Path("near.qv7");
    ASSERT_EQ(Save(doc.notebook, near), 0);

    // Each sheet's cell ends with its column and row (0, 0) and its value; the exact block (an int32 byte
    // count and the bytes) follows. The first farSheets cells move to row 31,999, column 255 and lose
    // their blocks (count 0).
    const Bytes c = Contents(near);
    auto withFarCells = [&](int farSheets) {
        const uint32_t cellsAt = At<uint32_t>(c, 52 + 12 + 4), cellsLength = At<uint32_t>(c, 52 + 12 + 8);
        const Bytes cells(c.begin() + cellsAt, c.begin() + cellsAt + cellsLength);
        Bytes moved;
        uint8_t value[8];
        std::memcpy(value, &kValue, 8);
        const uint8_t zeros[8] = {};
        int patched = 0;
        for (size_t at = 0; at < cells.size();) {
            if (patched < farSheets && at >= 8 && at + 12 <= cells.size() && std::memcmp(&cells[at], value, 8) == 0 &&
                std::memcmp(&cells[at - 8], zeros, 8) == 0) {
                const int32_t column = 255, row = 31999;
                std::memcpy(&moved[moved.size() - 8], &column, 4);
                std::memcpy(&moved[moved.size() - 4], &row, 4);
                moved.insert(moved.end(), value, value + 8);
                moved.insert(moved.end(), 4, uint8_t{0});
                at += 12 + At<uint32_t>(cells, at + 8);
                ++patched;
            } else {
                moved.push_back(cells[at++]);
            }
        }
        EXPECT_EQ(patched, farSheets);
        const uint32_t removed = cellsLength - static_cast<uint32_t>(moved.size());
        Bytes far(c.begin(), c.begin() + cellsAt);
        far.insert(far.end(), moved.begin(), moved.end());
        far.insert(far.end(), c.begin() + cellsAt + cellsLength, c.end());
        const uint32_t length = static_cast<uint32_t>(moved.size());
        std::memcpy(&far[52 + 12 + 8], &length, 4);
        for (size_t k = 2; k < 17; ++k) {
            const uint32_t offset = At<uint32_t>(far, 52 + 12 * k + 4) - removed;
            std::memcpy(&far[52 + 12 * k + 4], &offset, 4);
        }
        return far;
    };

    // Three such sheets read, each with its far cell.
    const std::string few = dir.Path("few.qv7");
    fileio_test::WriteCompoundFile(few, withFarCells(3));
    int32_t status = 0;
    Handle back = Open(few, status);
    ASSERT_EQ(status, 0);
    for (int16_t i = 0, k = 0; SheetRec* s = NotebookSheetAt(back, i); ++i)
        if ((s->flags & kSheetFlagsNotData) == 0 && k++ < 4) {
            CellValueRec v{};
            const Handle content = s->content;
            const int16_t row = k <= 3 ? 31999 : 0, column = k <= 3 ? 255 : 0;
            ASSERT_EQ(CellGet(content, &v, row, column), noErr) << "sheet " << i;
            EXPECT_EQ(+v.n.number, kValue) << "sheet " << i;
        }
    ReleaseRead();

    // With moving handles every one of the read's blocks moves at each growth: the 600 sheets' claim takes
    // minutes there and finds nothing the ordinary run does not, so that mode stops after the three sheets.
    if (MovingHandlesMode())
        GTEST_SKIP() << "the 600-sheet read runs without moving handles";
    const std::string path = dir.Path("far.qv7");
    fileio_test::WriteCompoundFile(path, withFarCells(sheets));
    EXPECT_LT(fileio_test::ReadFileBytes(path).size(), 16u << 20) << "small on disk";
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(Open(path, status));
    EXPECT_EQ(status, memFullErr);
    EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u) << "a failed read releases its handles";
    EXPECT_EQ(QVIOMemManager::Instance().RecordedPtrCount(), 0u);
    EXPECT_EQ(QVIOMemManager::Instance().ReadBudget(), -1) << "the budget ends with the read";
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 1L << 20) << "the peak stays within the budget (kilobytes)";
}

// Damaged documents: each read ends with a negative code and releases everything, or succeeds with a
// notebook that passed the read's checks.
class DamagedDocument : public DocumentFile {
protected:
    void SetUp() override
    {
        test_support::SavedDocumentOptions small;
        small.farCell = false;
        test_support::BuildSavedDocument(doc, small);
        fileio_test::AddFixtureCharts(doc);
        ASSERT_EQ(Save(doc.notebook, dir.Path("good.qv7")), 0);
        good = Contents(dir.Path("good.qv7"));
    }

    int32_t ReadContents(const Bytes& contents)
    {
        const std::string path = dir.Path("damaged.qv7");
        fileio_test::WriteCompoundFile(path, contents);
        int32_t status = 0;
        Handle back = Open(path, status);
        if (status == 0) {
            EXPECT_TRUE(back);
            EXPECT_GT(QVIOMemManager::Instance().RecordedPrintObjectCount(), 0u)
                << "the read's print objects are released with it if it fails";
            ReleaseRead();
        } else {
            EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u) << "a failed read releases its handles";
            EXPECT_EQ(QVIOMemManager::Instance().RecordedPtrCount(), 0u);
            EXPECT_EQ(QVIOMemManager::Instance().RecordedPrintObjectCount(), 0u);
        }
        return status;
    }

    void SetTag(Bytes& c, int32_t type, size_t field, uint32_t value)
    {
        std::memcpy(c.data() + 52 + 12 * static_cast<size_t>(type - 1) + field, &value, 4);
    }

    Bytes good;
};

TEST_F(DamagedDocument, PartsOutOfPlaceOrOverrunAreRefused)
{
    struct Case {
        const char* what;
        int32_t type;
        size_t field;   // 4 offset, 8 length
        int32_t change;
        int32_t status;
    };
    const Case cases[] = {
        {"a part that does not start where the one before ended", 3, 4, 2, kQVErrReadingFile},
        {"a part shorter than what its translator reads", 1, 8, -40, kQVErrReadingFile},
        {"a part longer than the document", 17, 8, 100000, kQVErrReadingFile},
        {"a notebook part with room to spare (and the parts after it moved)", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        if (c.type > 0) {
            uint32_t v = 0;
            std::memcpy(&v, bytes.data() + 52 + 12 * static_cast<size_t>(c.type - 1) + c.field, 4);
            SetTag(bytes, c.type, c.field, v + static_cast<uint32_t>(c.change));
        } else {
            // Eight bytes more in the notebook part: skipped as a newer writer's addition.
            uint32_t length = 0;
            std::memcpy(&length, bytes.data() + 52 + 8, 4);
            bytes.insert(bytes.begin() + 256 + length, 8, uint8_t{0x5A});
            SetTag(bytes, 1, 8, length + 8);
            for (int32_t t = 2; t <= 17; ++t) {
                uint32_t offset = 0;
                std::memcpy(&offset, bytes.data() + 52 + 12 * static_cast<size_t>(t - 1) + 4, 4);
                SetTag(bytes, t, 4, offset + 8);
            }
        }
        EXPECT_EQ(ReadContents(bytes), c.status);
    }
}

// A saved document whose outline's text list was damaged to a single byte: the open refuses it rather than
// looking items up in it (the outline's repair later added page items to it, reading past its end).
TEST_F(DamagedDocument, AnOutlineTextListThatIsNoListIsRefused)
{
    const std::string path = dir.Path("outline-texts.qv7");
    const std::string fixture =
        std::string(CORVANTINE_SOURCE_DIR) + "/tests/fileio/fixtures/outline-texts-not-a-list.qv7";
    std::filesystem::copy_file(fixture, path);
    int32_t status = 0;
    EXPECT_FALSE(Open(path, status));
    EXPECT_EQ(status, kQVErrDamagedList);
    EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u) << "a failed read releases its handles";
}

TEST_F(DamagedDocument, TruncatedAndFlippedContentsNeverCrash)
{
    int failed = 0;
    for (size_t end = 0; end < good.size(); end += 4096)
        failed += ReadContents(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(end))) != 0;
    EXPECT_EQ(failed, static_cast<int>((good.size() + 4095) / 4096)) << "every truncated document is refused";
    std::mt19937 random(53);
    for (int k = 0; k < 200; ++k) {
        Bytes bytes = good;
        const size_t at = random() % bytes.size();
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1u << (random() % 8)));
        ReadContents(bytes);
    }
}

// A save in a child process, killed at points spread over the save's whole duration, then one left to end:
// the target always holds the old document or the new one, and reads back.
TEST_F(DocumentFile, ASaveKilledAtAnyPointLeavesTheOldOrTheNewDocument)
{
    test_support::SavedDocumentOptions options;
    options.rows = 120;
    test_support::BuildSavedDocument(doc, options);
    const std::string target = dir.Path("target.qv7"), fresh = dir.Path("fresh.qv7");
    ASSERT_EQ(Save(doc.notebook, target), 0);
    const Bytes old = fileio_test::ReadFileBytes(target);
    NotebookHeader(doc.notebook)->docStamp[1] ^= 0x5555;   // the new document differs from the old one
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Save(doc.notebook, fresh), 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const Bytes next = fileio_test::ReadFileBytes(fresh);
    ASSERT_NE(old, next);

    constexpr int kPoints = 30;
    int sawOld = 0, sawNew = 0;
    for (int point = 0; point <= kPoints + 1; ++point) {
        fileio_test::WriteFileBytes(target, old);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(Save(doc.notebook, target) == 0 ? 0 : 1);
        // The points spread over twice the parent's own save; the last one lets the save finish.
        int status = 0;
        if (point <= kPoints) {
            std::this_thread::sleep_for(took * point * 2 / kPoints);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        } else {
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save that was not killed succeeded";
        }
        const Bytes now = fileio_test::ReadFileBytes(target);
        ASSERT_TRUE(now == old || now == next) << "kill point " << point << " left " << now.size() << " bytes";
        (now == old ? sawOld : sawNew) += 1;
        int32_t read = 0;
        Open(target, read);
        ASSERT_EQ(read, 0) << "kill point " << point;
        ReleaseRead();
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "target.qv7" || name == "fresh.qv7" || name.rfind("target.qv7.corvantine-save-", 0) == 0)
            << name;
    }
}

// A save the file system stops part way (here the file-size limit, past the first megabyte so that the
// write window has already gone out once) fails with a code, and leaves the old document and nothing beside it.
TEST_F(DocumentFile, ASaveTheFileSystemStopsPartWayFailsAndKeepsTheOldDocument)
{
    test_support::SavedDocumentOptions options;
    options.rows = 4000;
    test_support::BuildSavedDocument(doc, options);
    const std::string target = dir.Path("target.qv7"), fresh = dir.Path("fresh.qv7");
    ASSERT_EQ(Save(doc.notebook, fresh), 0);
    const auto whole = static_cast<rlim_t>(std::filesystem::file_size(fresh));
    ASSERT_GT(whole, 2u * 1048576u);
    std::filesystem::remove(fresh);
    const Bytes old = {9, 8, 7};
    fileio_test::WriteFileBytes(target, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);   // a write past the limit then fails with EFBIG
        const rlimit limit{whole / 2, whole / 2};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        const int32_t status = Save(doc.notebook, target);
        _exit(status == 0 ? 0 : status == ioErr ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the save answers an I/O error (0: it succeeded; 2: another code)";
    EXPECT_EQ(fileio_test::ReadFileBytes(target), old);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename(), "target.qv7") << "nothing stays beside the document";
}

TEST_F(DocumentFile, OldDataForksOfVersionsZeroAndOneAreRefused)
{
    struct Case {
        bool bigEndian;
        uint16_t code;
        int32_t status;
    };
    const Case cases[] = {
        {true, 0x20, kQVErrFileNotIdentified},    // version 0
        {false, 0x22, kQVErrFileNotIdentified},   // version 0 of a Windows producer
        {true, 0x21, kQVErrFileNotIdentified},    // no version this header names
    };
    for (const Case& c : cases) {
        const std::string path = dir.Path("old.doc");
        fileio_test::WriteFileBytes(path, fileio_test::OldDocumentBytes(c.bigEndian, c.code));
        MFileHeaderStruct summary{};
        summary.creator = 7;
        int32_t status = 0;
        EXPECT_FALSE(Open(path, status, &summary));
        EXPECT_EQ(status, c.status) << std::hex << c.code;
        EXPECT_EQ(summary.creator, 7u) << "a refused file sets nothing";
        EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u);
    }
    // A version-5 fork that ends after its first block is damaged, not refused as a version.
    fileio_test::WriteFileBytes(dir.Path("short.doc"), fileio_test::OldDocumentBytes(true, 0x24));
    int32_t status = 0;
    EXPECT_FALSE(Open(dir.Path("short.doc"), status));
    EXPECT_NE(status, 0);
    EXPECT_NE(status, kQVErrFileNotIdentified);
    EXPECT_EQ(QVIOMemManager::Instance().RecordedHandleCount(), 0u);
}

// An old big-endian data fork of the given header code, built with the library's own record writers: the
// 100-byte header, the first block's header, the notebook record and its sheet records (their handles
// absent), the document window's block, the fork's two placeholders, the drawing records (none), the font
// list (one font) and the extra data's placeholder, where an old fork may end.
void WriteOldFork(const std::string& path, uint16_t code, Handle notebook)
{
    fileio_test::WriteFileBytes(path, {});
    const EVersion version = code == 0x22 ? kVersion2 : kVersion5;
    const VPRInfo vpr(version, kPlatformMac, kRepresentationFile);
    QVMTypeFileStream out(FileRef{path}, fileio_test::OldBigParams(kStreamUsageOutput), vpr);
    out.OpenDataFork(2);
    const Bytes header = fileio_test::OldDocumentBytes(true, code);
    int32_t count = 100;
    ASSERT_EQ(out.PutBytesNoAlignment(header.data(), count), 0);
    FileBlockClass(kBlockDocPlaceholder, 1, 0).StreamOut(out, kEndianBig);
    TranslationData td;
    const TranslationParams memIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
    // The record and its sheets, every handle field cleared (no linked blocks follow).
    Handle copy = notebook;
    ASSERT_EQ(HandToHand(&copy), noErr);
    NoteBookRec& nb = *reinterpret_cast<NoteBookRec*>(*copy);
    for (Handle* h : {&nb.colorTable, &nb.gatherList, &nb.chartList, &nb.calcList, &nb.drawPrintRecord,
                      &nb.dataPrintRecord, &nb.legacyPrint[0], &nb.legacyPrint[1], &nb.legacyPrint[2], &nb.movies,
                      &nb.splitInfo, &nb.infoList, &nb.importLinks, &nb.customColors, &nb.spotColors, &nb.pdfData,
                      &nb.printHeader, &nb.colorList, &nb.fontList, &nb.links, &nb.drawings, &nb.sheetViewState})
        *h = Handle();
    std::memset(nb.reserved9, 0, sizeof nb.reserved9);
    nb.dataPrintSettings = nb.drawPrintSettings = nullptr;
    nb.dataPageFormat = nb.drawPageFormat = nullptr;
    nb.drawingCount = 0;
    for (int16_t i = 0; i < nb.sheetCount; ++i) {
        SheetRec* sheet = NotebookSheetAt(copy, i);
        sheet->content = sheet->extra = sheet->titles = Handle();
    }
    {
        QVHandleStream in(copy, memIn, fileio_test::MemVPR());
        V4NoteBookData().Translate(in, out, td);
        std::vector<MSheetDataClass::Private> sheets(static_cast<size_t>(nb.sheetCount));
        for (MSheetDataClass::Private& state : sheets)
            MSheetDataClass().Translate(state, in, out, td);
        in.DetachDataHandle();
    }
    DisposeHandle(copy);
    auto block = [&](int16_t type, const std::function<void()>& contents) {
        LinkInfo link;
        QVStream* sub = out.CreateWriteStreamForHandle(Handle(), link, type, td);
        contents();
        out.Finalize(sub, link, type, td);
    };
    block(kBlockWindowBlock, [&] { WindowBlockClass().WriteData(WindowBlockClass::data{}, out, td); });
    block(kBlockDocPlaceholder, [&] { out.WritePadBytes(8); });
    block(kBlockWindowBlock, [&] { out.WritePadBytes(8); });
    block(kBlockDrawingList, [] {});
    block(kBlockFontList, [&] {
        FileFontListClass::data font{};
        std::memcpy(font.name, "\x06Geneva", 7);
        font.values[0] = 3;
        out << font;
    });
    block(kBlockDummy, [] {});
    out.CloseDataFork();
}

TEST_F(DocumentFile, OldBigEndianDataForksOfVersionsFiveAndTwoRead)
{
    doc.AddSheet(kSheetFlagText);
    NotebookHeader(doc.notebook)->docStamp[0] = 0x01020304;
    const char name[] = "Old notebook";
    NotebookHeader(doc.notebook)->docName[0] = sizeof name - 1;
    std::memcpy(NotebookHeader(doc.notebook)->docName + 1, name, sizeof name - 1);
    NoteBookRec before;
    std::memcpy(&before, *doc.notebook, sizeof before);
    for (const uint16_t code : {uint16_t{0x24}, uint16_t{0x22}}) {
        SCOPED_TRACE(code == 0x24 ? "version 5" : "version 2");
        InstallTextConversionForOldFiles();
        const std::string path = dir.Path("old.doc");
        WriteOldFork(path, code, doc.notebook);
        // The fork's own layout: the record follows the header and the first block's 14 bytes, its sheet
        // count big-endian at 1840, the first sheet's id after its 32-byte name.
        const Bytes fork = fileio_test::ReadFileBytes(path);
        ASSERT_GT(fork.size(), 114u + 1868u + 40u);
        EXPECT_EQ(fork[114 + 1840] * 256 + fork[114 + 1841], before.sheetCount);
        EXPECT_EQ(fork[114 + 1868 + 32] * 256 + fork[114 + 1868 + 33], NotebookSheetAt(doc.notebook, 0)->id);
        MFileHeaderStruct summary{};
        Handle back;
        const int32_t status = ReadFileAt(&back, &summary, FileRef{path});
        ASSERT_EQ(status, 0);
        EXPECT_EQ(summary.creator, 0x54434854u);
        EXPECT_EQ(summary.fileVersion, code == 0x24 ? 5u : 2u);
        EXPECT_EQ(summary.taggedFile, 0u);
        EXPECT_EQ(summary.numberOfSheets, 1) << "as the header says";
        ASSERT_EQ(GetHandleSize(back), static_cast<Size>(sizeof(NoteBookRec) + sizeof(SheetRec) * before.sheetCount));
        NoteBookRec nb;
        std::memcpy(&nb, *back, sizeof nb);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(nb.docName + 1), nb.docName[0]), name);
        const uint32_t stamp = nb.docStamp[0];   // packed fields are compared as copies
        EXPECT_EQ(stamp, 0x01020304u);
        EXPECT_EQ(nb.sheetCount, before.sheetCount);
        EXPECT_EQ(nb.nextSheetId, before.nextSheetId);
        EXPECT_EQ(nb.outlinerId, before.outlinerId);
        EXPECT_EQ(nb.sorterId, before.sorterId);
        const Handle colors = nb.customColors;
        EXPECT_EQ(colors, Handle()) << "no colour data";
        for (int16_t i = 0; i < nb.sheetCount; ++i) {
            SheetRec a, b;
            std::memcpy(&a, *doc.notebook + sizeof(NoteBookRec) + sizeof(SheetRec) * static_cast<size_t>(i), sizeof a);
            std::memcpy(&b, *back + sizeof(NoteBookRec) + sizeof(SheetRec) * static_cast<size_t>(i), sizeof b);
            EXPECT_EQ(std::memcmp(a.name, b.name, sizeof a.name), 0) << "sheet " << i;
            EXPECT_EQ(a.id, b.id);
            const uint32_t flagsA = a.flags, flagsB = b.flags;
            const int32_t heightA = a.rowHeight, heightB = b.rowHeight;
            EXPECT_EQ(flagsA, flagsB);
            EXPECT_EQ(std::memcmp(a.colEdge, b.colEdge, sizeof a.colEdge), 0) << "edges of sheet " << i;
            EXPECT_EQ(heightA, heightB);
        }
        ASSERT_TRUE(nb.fontList);
        EXPECT_EQ(GetHandleSize(nb.fontList), 68);
        EXPECT_EQ(std::string(*nb.fontList + 1, 6), "Geneva");
        ASSERT_TRUE(nb.drawings);
        EXPECT_EQ(GetHandleSize(nb.drawings), 0);
        ReleaseRead();
    }
}

}  // namespace
