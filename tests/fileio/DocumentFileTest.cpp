// DocumentFileTest.cpp - whole documents through WriteFile and ReadFile: saved, read and saved again byte for
// byte with the same memory image; the counts and forms of the stored document; damaged files refused with
// everything released.
#include "FileioTestSupport.h"
#include "NotebookImage.h"

#include "fileio/documents/DocumentFile.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/text/TextConverter.h"
#include "tests/support/SavedDocumentFixture.h"

#include <gtest/gtest.h>

#include <cstring>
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
        if (getenv("KEEP_DOCS")) {
            fileio_test::WriteFileBytes("/tmp/h53-a.bin", Contents(a));
            fileio_test::WriteFileBytes("/tmp/h53-b.bin", Contents(b));
        }
        const Bytes first = fileio_test::ReadFileBytes(a), second = fileio_test::ReadFileBytes(b);
        ASSERT_EQ(first.size(), second.size());
        size_t at = 0;
        while (at < first.size() && first[at] == second[at])
            ++at;
        EXPECT_EQ(at, first.size()) << "a second save writes the bytes of the first; first difference at " << at;
    }

    test_support::WindowFixture window;
    test_support::NotebookFixture doc{window};
    test_support::ScratchFolder dir{"fileio-documents"};
};

TEST_F(DocumentFile, TheFixtureDocumentComesBackByteForByte)
{
    test_support::BuildSavedDocument(doc);
    ExpectRoundTrip(doc.notebook);
}

TEST_F(DocumentFile, ANewEmptyDocumentComesBackByteForByte)
{
    ExpectRoundTrip(doc.notebook);
}

}  // namespace
