// BufferedForkTest.cpp - buffered and direct data-fork streams: reads through and past the buffer, writes
// that stay in it or bypass it, moves inside and outside it, lengths with unflushed bytes, permissions.
#include "UI_Sources/UIFile/BufferedFork.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Each test gets a scratch file of its own, and bytes keeps what Make last wrote, so reads are
// compared with it rather than with a second read of the file.
class BufferedFork : public ::testing::Test {
protected:
    void Make(size_t n)
    {
        bytes.resize(n);
        // Since k * 31 alone repeats every 256 bytes, k / 251 shifts the pattern: byte 0 is 0 but
        // byte 256 is 1, so data taken from a wrong offset shows.
        for (size_t k = 0; k < n; ++k)
            bytes[k] = static_cast<uint8_t>(k * 31 + k / 251);
        // The temporary stream truncates the file and closes at the end of this statement, so the
        // bytes are in the file before a test opens it.
        std::ofstream(file.Path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(n));
    }
    // A fresh read of the file itself, which does not see bytes still waiting in an open stream's
    // buffer.
    Bytes OnDisk() const
    {
        std::ifstream in(file.Path(), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    BFSFileRec* Open(int16_t permission)
    {
        BFSFileRec* s = nullptr;
        EXPECT_EQ(BFSOpenFile(&s, QVIO::FileRef{file.Path()}, permission), 0);
        return s;
    }

    test_support::ScratchFile file{"bfs", ".bin"};
    Bytes bytes;
};

TEST_F(BufferedFork, OneByteAtATimeToTheEnd)
{
    Make(100);
    BFSFileRec* s = Open(1);
    Bytes got;
    for (;;) {
        uint8_t b = 0;
        // The count goes in as the bytes wanted and comes back as the bytes delivered, so it is
        // set again on each pass.
        int32_t count = 1;
        const int16_t err = BFSRead(s, count, &b);
        if (err != 0) {
            EXPECT_EQ(err, -39);
            EXPECT_EQ(count, 0);
            break;
        }
        got.push_back(b);
    }
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(BFSCloseFile(s), 0);
}

TEST_F(BufferedFork, LargeReadsGoStraightToTheForkAndKeepThePosition)
{
    Make(100000);
    BFSFileRec* s = Open(1);
    Bytes out(100000);
    // This small read leaves the marker at 10, which is why the large read lands at out + 10.
    int32_t count = 10;
    ASSERT_EQ(BFSRead(s, count, out.data()), 0);
    count = 70000;
    ASSERT_EQ(BFSRead(s, count, out.data() + 10), 0);
    EXPECT_EQ(count, 70000);
    EXPECT_EQ(s->fill, 0) << "the buffer is empty after a read past it";
    // Mode 3 moves relative to the marker: 70010 - 5 = 70005, so the next five bytes are 70005 to
    // 70009.
    ASSERT_EQ(BFSSetMarker(s, -5, 3), 0);
    count = 5;
    ASSERT_EQ(BFSRead(s, count, out.data()), 0);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), Bytes(bytes.begin() + 70005, bytes.begin() + 70010));
    BFSCloseFile(s);

    Make(60000);
    s = Open(1);
    // A read past the end reports -39 yet still delivers what there was; the count, not the error,
    // tells how many bytes are good.
    count = 100000;
    EXPECT_EQ(BFSRead(s, count, out.data()), -39);
    EXPECT_EQ(count, 60000);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 60000), bytes);
    BFSCloseFile(s);
}

TEST_F(BufferedFork, WritesInsideTheBufferAndPastIt)
{
    Make(0);
    BFSFileRec* s = Open(2);
    const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int32_t count = 10;
    ASSERT_EQ(BFSWrite(s, count, ten.data()), 0);
    EXPECT_EQ(BFSGetLength(s), 10) << "unflushed bytes count";
    EXPECT_EQ(OnDisk().size(), 0u) << "nothing reached the file yet";
    // Mode 3 with -1 steps from 10 back to 9, so the next write replaces the value 10 with 90 and
    // the length stays 10.
    ASSERT_EQ(BFSSetMarker(s, -1, 3), 0);
    const uint8_t ninety = 90;
    count = 1;
    ASSERT_EQ(BFSWrite(s, count, &ninety), 0);
    EXPECT_EQ(OnDisk().size(), 0u) << "the tenth byte was overwritten in the buffer";
    // A move back inside what was written, then a read: the read starts where the move went.
    ASSERT_EQ(BFSSetMarker(s, 4, 1), 0);
    uint8_t b[3] = {};
    count = 3;
    ASSERT_EQ(BFSRead(s, count, b), 0);
    EXPECT_EQ(Bytes(b, b + 3), (Bytes{5, 6, 7}));
    EXPECT_EQ(BFSGetMarker(s), 7);
    // Writes larger than the free space: through the buffer (under 16 KB more) or straight to the fork.
    Bytes big(80000);
    // A period of 253 does not divide 16 KB, so a block misplaced by that much would not match.
    for (size_t k = 0; k < big.size(); ++k)
        big[k] = static_cast<uint8_t>(k % 253);
    // Mode 2 counts from the end, unflushed bytes included, so the marker goes from 7 to 10 and
    // the big writes append.
    ASSERT_EQ(BFSSetMarker(s, 0, 2), 0);
    for (int32_t n : {40000, 80000}) {
        count = n;
        ASSERT_EQ(BFSWrite(s, count, big.data()), 0);
        EXPECT_EQ(count, n);
    }
    EXPECT_EQ(BFSGetLength(s), 10 + 40000 + 80000);
    // Nothing flushes explicitly here, so the comparison below also proves that closing writes out
    // what the buffer still holds.
    ASSERT_EQ(BFSCloseFile(s), 0);
    Bytes expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 90};
    expected.insert(expected.end(), big.begin(), big.begin() + 40000);
    expected.insert(expected.end(), big.begin(), big.end());
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(BufferedFork, MovesLengthsAndRefusals)
{
    Make(1000);
    BFSFileRec* s = Open(1);
    // Mode 1 counts from the start: 1001 is past the 1000 bytes, -1 is before them, and mode 4 is
    // not accepted.
    EXPECT_EQ(BFSSetMarker(s, 1001, 1), -39);
    EXPECT_EQ(BFSSetMarker(s, -1, 1), -40);
    EXPECT_EQ(BFSSetMarker(s, 0, 4), -50);
    EXPECT_EQ(BFSSetMarker(s, -10, 2), 0);
    EXPECT_EQ(BFSGetMarker(s), 990);
    int32_t count = 1;
    uint8_t b = 0;
    EXPECT_EQ(BFSWrite(s, count, &b), -49) << "a read-only stream refuses writes";
    count = -1;
    EXPECT_EQ(BFSRead(s, count, &b), -50);
    BFSCloseFile(s);
    // A null stream is refused with -50 by the calls that return an error code, and with -1 by the
    // marker and length calls.
    EXPECT_EQ(BFSCloseFile(nullptr), -50);
    EXPECT_EQ(BFSFlushFile(nullptr), -50);
    EXPECT_EQ(BFSGetMarker(nullptr), -1);
    EXPECT_EQ(BFSGetLength(nullptr), -1);
    EXPECT_EQ(BFSSetLength(nullptr, 0), -1);
    EXPECT_EQ(BFSGetFilePermissions(nullptr), -50);

    s = Open(2);
    count = 4;
    ASSERT_EQ(BFSWrite(s, count, "abcd"), 0);
    // The cut falls inside unflushed data: "cd" must not come back at the flush, and the old bytes
    // 2 to 999 must go too.
    ASSERT_EQ(BFSSetLength(s, 2), 0);
    EXPECT_EQ(BFSGetLength(s), 2);
    EXPECT_EQ(BFSFlushFile(s), 0);
    BFSCloseFile(s);
    EXPECT_EQ(OnDisk(), (Bytes{'a', 'b'}));
}

TEST_F(BufferedFork, ADirectStreamPassesEveryCallToTheFork)
{
    Make(50);
    FSRef ref{};
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.Path().c_str()), &ref, nullptr), noErr);
    FSIORefNum fork = 0;
    ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdWrPerm, &fork), noErr);
    BFSFileRec* s = nullptr;
    // The stream takes over a fork opened here, and its permission reads 3, the fsRdWrPerm the
    // fork was opened with.
    ASSERT_EQ(BFSInitWithOpenFile(&s, QVIO::FileRef{file.Path()}, fork), 0);
    EXPECT_EQ(s->direct, 1);
    EXPECT_EQ(BFSGetFilePermissions(s), 3);
    int32_t count = 3;
    ASSERT_EQ(BFSWrite(s, count, "xyz"), 0);
    EXPECT_EQ(OnDisk()[2], 'z') << "written at once";
    ASSERT_EQ(BFSSetMarker(s, 10, 1), 0);
    uint8_t b[4] = {};
    count = 4;
    ASSERT_EQ(BFSRead(s, count, b), 0);
    EXPECT_EQ(Bytes(b, b + 4), Bytes(bytes.begin() + 10, bytes.begin() + 14));
    EXPECT_EQ(BFSGetMarker(s), 14);
    // The three bytes written replaced bytes 0 to 2, so the length is unchanged.
    EXPECT_EQ(BFSGetLength(s), 50);
    EXPECT_EQ(BFSCloseFile(s), 0);
}

}  // namespace
