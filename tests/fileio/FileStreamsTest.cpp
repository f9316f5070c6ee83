// FileStreamsTest.cpp - the data-fork stream: pad bytes, positioning, linked blocks, cancelling.
#include "fileio/streams/FileStreams.h"

#include "FileioTestSupport.h"
#include "core/DataFork.h"
#include "fileio/streams/ForkPermission.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace QVIO;
using namespace fileio_test;

namespace {

// Checks the stream that reads and writes a file's data fork: padding, marker moves, linked
// blocks, open errors and taking over an open fork. Each test gets its own scratch folder and an
// empty file. Written opens the fork for writing, runs the body, closes the fork and returns the
// file's bytes, which are compared directly or read again through a second stream. Only SetUp
// empties the file, so two Written calls in one test write to the same path.
class DataForkTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFileBytes(path_, {}); }

    std::vector<uint8_t> Written(const std::function<void(QVMTypeFileStream&)>& body,
                                 const TranslationParams& params = OldBigParams(kStreamUsageOutput))
    {
        QVMTypeFileStream s(FileRef{path_}, params, OldVPR(kPlatformMac));
        s.OpenDataFork(2);
        body(s);
        // The fork is closed before the file is read, so that the result shows what reached the
        // disk.
        s.CloseDataFork();
        return ReadFileBytes(path_);
    }

    ScratchDir dir_;
    // Must stay declared after dir_: members are initialised in order of declaration, and this one
    // calls dir_.
    std::string path_ = dir_.Path("fork");
};

}  // namespace

TEST_F(DataForkTest, PadBytesInFrontOfValues)
{
    // The int16 needs an even offset, so one 0xFB goes in at 1 and the value lands at 2, high byte
    // first.
    EXPECT_EQ(Written([](QVMTypeFileStream& s) {
                  s.BeginStructIO(2);
                  s << uint8_t{1} << int16_t{2};
                  s.EndStructIO();
              }),
              (std::vector<uint8_t>{1, 0xFB, 0, 2}));
    EXPECT_EQ(Written([](QVMTypeFileStream& s) {
                  s.BeginStructIO(8);
                  // Three bytes are followed by five of padding, which puts the double at offset
                  // 8. It is stored in 8 bytes even though the stream's float format is the 80-bit
                  // one.
                  s << uint8_t{1} << uint8_t{2} << uint8_t{3} << 1.0;
                  s.EndStructIO();
              }, CommonParams(kStreamUsageOutput)),
              (std::vector<uint8_t>{1, 2, 3, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST_F(DataForkTest, ReadingSkipsThePadAndPositionsFromTheEnd)
{
    Written([](QVMTypeFileStream& s) {
        s.BeginStructIO(2);
        s << uint8_t{1} << int16_t{0x0203} << int32_t{-1};
        s.EndStructIO();
    });
    QVMTypeFileStream r(FileRef{path_}, OldBigParams(kStreamUsageInput), OldVPR(kPlatformMac));
    r.OpenDataFork(1);
    uint8_t a = 0;
    int16_t b = 0;
    int32_t c = 0;
    r.BeginStructIO(2);
    r >> a >> b >> c;
    r.EndStructIO();
    EXPECT_EQ(b, 0x0203);
    EXPECT_EQ(c, -1);
    // The file has 8 bytes: one value byte, one pad, two for b and four for c. Counting from the
    // end ignores the sign of the distance, so 5 and -5 both give 8 - 5 = 3.
    EXPECT_EQ(r.SetMarker(5, kStreamFromEnd), 3);
    EXPECT_EQ(r.SetMarker(-5, kStreamFromEnd), 3);
    r.SetMarker(0, kStreamFromEnd);
    EXPECT_THROW(r >> c, LException) << "reading at the end";
    // The end itself, 8, is a legal position; one step further is not.
    EXPECT_THROW(r.SetMarker(1, kStreamFromCurrent), LException);
    r.CloseDataFork();
}

TEST_F(DataForkTest, LinkedBlocksCarryTheirTypeAndSize)
{
    TranslationData td;
    Written([&](QVMTypeFileStream& s) {
        s << int32_t{7};
        LinkInfo link;
        s.CreateWriteStreamForHandle(Handle(), link, kBlockColorList, td);
        s << int32_t{1} << int32_t{2};
        // Closes the block with its real type and size. The 4-byte value and the 14-byte header
        // put the contents at 18, and the two numbers end at 26.
        s.Finalize(&s, link, kBlockColorList, td);
        LinkInfo cancelled;
        s.CreateWriteStreamForHandle(Handle(), cancelled, kBlockColorList, td);
        s << int32_t{99};
        // Cancelling moves the marker back to 26, so the int16 that follows replaces the start of
        // the abandoned header.
        s.Finalize(&s, cancelled, kBlockCancel, td);
        s << int16_t{5};
    });
    QVMTypeFileStream r(FileRef{path_}, OldBigParams(kStreamUsageInput), OldVPR(kPlatformMac));
    r.OpenDataFork(1);
    int32_t v = 0;
    r >> v;
    LinkInfo link;
    BlockInfo block;
    // A type mismatch is reported through block, not by an exception, and the stream returned is r
    // itself.
    EXPECT_EQ(r.CreateReadStreamForHandle(Handle(), link, block, kBlockLabelList, td), &r);
    EXPECT_FALSE(block.GetBlockIsValid()) << "a block of another type";
    EXPECT_EQ(block.GetBlockSize(), 8);
    EXPECT_EQ(r.GetMarker(), 18) << "left after the header";
    r.Finalize(&r, link, kBlockCancel, td);
    EXPECT_EQ(r.GetMarker(), 4) << "cancelling a read moves back before the header";
    BlockInfo again;
    r.CreateReadStreamForHandle(Handle(), link, again, kBlockColorList, td);
    EXPECT_TRUE(again.GetBlockIsValid());
    // From 18, the block's 8 bytes lead to 26, where the int16 was written.
    r.SetMarker(again.GetBlockSize(), kStreamFromCurrent);
    int16_t tail = 0;
    r >> tail;
    EXPECT_EQ(tail, 5) << "the cancelled block was overwritten";
    LinkInfo unopened;
    // This link was never opened by a create call, so there is no block to finish.
    EXPECT_THROW(r.Finalize(&r, unopened, kBlockColorList, td), LException);
    r.CloseDataFork();
}

TEST_F(DataForkTest, OpenErrors)
{
    QVMTypeFileStream missing(FileRef{dir_.Path("missing")}, OldBigParams(kStreamUsageInput), OldVPR(kPlatformMac));
    try {
        // Constructing the stream for a missing file was accepted; the error appears only when the
        // fork is opened.
        missing.OpenDataFork(1);
        FAIL();
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), fnfErr);
    }
    int32_t count = 4;
    int32_t v = 0;
    // GetBytes returns its error code, unlike the >> operators, which throw.
    EXPECT_EQ(missing.GetBytes(&v, count), paramErr) << "no fork open";
}

TEST_F(DataForkTest, PermissionOfAnOpenFork)
{
    BFSFileRec* reader = nullptr;
    ASSERT_EQ(BFSOpenFile(&reader, FileRef{path_}, 1), 0);
    uint8_t permission = 0;
    EXPECT_EQ(GetPermission(reader->fork, permission), 0);
    EXPECT_EQ(BFSGetFilePermissions(reader), 1);
    EXPECT_EQ(permission, 1);
    BFSFileRec* writer = nullptr;
    ASSERT_EQ(BFSOpenFile(&writer, FileRef{path_}, 2), 0);
    EXPECT_EQ(GetPermission(writer->fork, permission), 0);
    // Opened with 2, but reported as 3 by both calls.
    EXPECT_EQ(BFSGetFilePermissions(writer), 3);
    EXPECT_EQ(permission, 3);
    BFSCloseFile(reader);
    BFSCloseFile(writer);
    // A value neither fork reported, to show that a failed query leaves the output untouched.
    permission = 9;
    EXPECT_EQ(GetPermission(-1, permission), rfNumErr);
    EXPECT_EQ(permission, 9);
}

// A fork opened by the data-fork calls is a File Manager fork like any other: the stream takes over its
// reference number as it stands.
TEST_F(DataForkTest, TakesOverAnOpenFork)
{
    Written([](QVMTypeFileStream& s) { s << int32_t{0x01020304} << int32_t{0x05060708}; });
    // The name is a Pascal string: the first byte holds the length and the text follows without a
    // terminator, so the path may have at most 255 characters.
    unsigned char name[256] = {static_cast<unsigned char>(path_.size())};
    std::memcpy(name + 1, path_.data(), path_.size());
    FSSpec spec{};
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &spec), noErr);
    int16_t fork = 0;
    ASSERT_EQ(pbHOpenDF(&spec, &fork, 1), noErr);
    ASSERT_EQ(pbSetFPos(fork, kDataForkFromStart, 4), noErr);
    // No OpenDataFork here: the fork passed in is already open, with its mark at 4, on the second
    // number.
    QVMTypeFileStream s(FileRef{path_}, fork, OldBigParams(kStreamUsageInput), OldVPR(kPlatformMac));
    int32_t v = 0;
    s >> v;
    EXPECT_EQ(v, 0x05060708) << "the stream starts at the fork's mark";
    s.CloseDataFork();
    int32_t mark = 0;
    EXPECT_EQ(pbGetFPos(fork, &mark), rfNumErr) << "the stream closed the fork it took over";
    EXPECT_THROW(QVMTypeFileStream(FileRef{path_}, int16_t{-1}, OldBigParams(kStreamUsageInput), OldVPR(kPlatformMac)),
                 LException);
}
