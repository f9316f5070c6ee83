// DataForkTest.cpp - data-fork calls, the line reader and the buffered reader over temporary files.
#include "core/DataFork.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the data-fork calls against a real temporary file and checks the raw error codes and counts
// they hand back. A test first puts bytes in the file with Write, turns its path into an FSSpec
// with Spec, then opens it into ref_. TearDown closes whatever ref_ still holds, so a test that
// closes the fork itself must set ref_ to 0 afterwards.
class DataForkTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (ref_) pbClose(ref_);
    }
    void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    FSSpec Spec() const { return SpecOf(path_); }
    static FSSpec SpecOf(const std::string& path) {
        // The name is a Pascal string: one length byte, then the characters. One byte can count
        // only to 255, so the scratch path has to stay within that.
        unsigned char name[256] = {static_cast<unsigned char>(path.size())};
        std::memcpy(name + 1, path.data(), path.size());
        FSSpec s{};
        EXPECT_LE(FSMakeFSSpec(0, 0, name, &s), noErr) << path;   // fnfErr: not there, but nameable
        return s;
    }
    test_support::ScratchFolder scratch_{"datafork"};
    const std::string path_ = scratch_.Path("fork.bin");
    int16_t ref_ = 0;
};

TEST_F(DataForkTest, ReadsAndShortFiles) {
    Write("0123456789");
    FSSpec spec = Spec();
    ASSERT_EQ(pbHOpenDF(&spec, &ref_, 1), 0);
    char buf[32];
    int32_t count = 4;
    EXPECT_EQ(pbRead(ref_, &count, buf, 0), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    count = 20;   // more than is left: the end with the bytes read
    // The first read left the mark at 4 of 10 bytes, so 6 come back, and the count is valid
    // although the call reports the end.
    EXPECT_EQ(pbRead(ref_, &count, buf, 0), -39);
    EXPECT_EQ(count, 6);
    count = 5;
    EXPECT_EQ(pbRead(ref_, &count, buf, 0), -39);
    EXPECT_EQ(count, 0);
    int32_t pos = -1;
    EXPECT_EQ(pbGetFPos(ref_, &pos), 0);
    EXPECT_EQ(pos, 10);
    EXPECT_EQ(pbSetFPos(ref_, 1, 2), 0);
    // Mode 3 counts from the mark: 2 - 5 = -3 lies before the start. Mode 1 counts from the start,
    // and 50 lies past the 10 bytes, which gives a different code.
    EXPECT_EQ(pbSetFPos(ref_, 3, -5), -40);
    EXPECT_EQ(pbSetFPos(ref_, 1, 50), -39);
    EXPECT_EQ(pbWrite(ref_, 1, "x", 0), -61);   // opened for reading
    EXPECT_EQ(pbRead(999, &count, buf, 0), -51);
    FSSpec missing = SpecOf(path_ + "-missing");
    int16_t other = 0;
    EXPECT_EQ(pbHOpenDF(&missing, &other, 1), -43);
    EXPECT_EQ(other, 0);
    // A volume number that does not exist is reported as such, ahead of the missing file.
    missing.vRefNum = -300;
    EXPECT_EQ(pbHOpenDF(&missing, &other, 1), nsvErr);
}

TEST_F(DataForkTest, Lines) {
    Write("ab\rcd");
    FSSpec spec = Spec();
    ASSERT_EQ(pbHOpenDF(&spec, &ref_, 1), 0);
    char buf[101];
    // The count goes in as the limit and comes out as the bytes consumed, so it is set again
    // before each call. The buffer has one byte more for the terminator.
    int32_t count = 100;
    EXPECT_EQ(NextRecord(buf, ref_, &count), 0);
    EXPECT_STREQ(buf, "ab");
    // Three bytes are consumed, the two letters and the return, but the return is left out of the
    // text.
    EXPECT_EQ(count, 3);
    count = 100;
    // The last line has no return and still succeeds; the end is reported only by the call after
    // it.
    EXPECT_EQ(NextRecord(buf, ref_, &count), 0);
    EXPECT_STREQ(buf, "cd");
    count = 100;
    EXPECT_EQ(NextRecord(buf, ref_, &count), -39);
    EXPECT_STREQ(buf, "");
    // A line longer than the count is cut at the count.
    EXPECT_EQ(pbSetFPos(ref_, 1, 0), 0);
    count = 1;
    EXPECT_EQ(NextRecord(buf, ref_, &count), 0);
    EXPECT_STREQ(buf, "a");
}

TEST_F(DataForkTest, BufferedReading) {
    std::string data;
    for (int i = 0; i < 100; ++i) data.push_back(static_cast<char>(i));
    Write(data);
    FSSpec spec = Spec();
    ASSERT_EQ(pbHOpenDF(&spec, &ref_, 1), 0);
    char window[64];
    BufferedFileRec rec;
    pbBReadInit(&rec, ref_, window, sizeof window);
    char out[100];
    EXPECT_EQ(pbBRead(&rec, out, 14), 0);
    // The first read fills the whole 64-byte window and takes 14 bytes, so 64 - 14 = 50 stay
    // unread.
    EXPECT_EQ(rec.valid - rec.position, 50);
    int32_t mark;
    pbGetFPos(ref_, &mark);
    EXPECT_EQ(pbBSetFPosition(&rec, 3, 10), 0);   // inside the buffer: only the buffer position moves
    int32_t after;
    pbGetFPos(ref_, &after);
    EXPECT_EQ(after, mark);
    EXPECT_EQ(pbBRead(&rec, out, 1), 0);
    // Each byte of the file equals its offset, so the value read shows the position: 14 + 10 = 24.
    EXPECT_EQ(out[0], 24);
    EXPECT_EQ(pbBSetFPosition(&rec, 3, 45), 0);   // beyond it: 39 left in the buffer, 6 from the file mark
    EXPECT_EQ(pbBRead(&rec, out, 1), 0);
    // The buffer position was 25 and the file mark 64, so 25 + 45 = 70.
    EXPECT_EQ(out[0], 70);
    EXPECT_EQ(pbBRead(&rec, out, 40), -39);   // the file ends first
    EXPECT_EQ(pbBSetFPosition(&rec, 2, 0), -36);
    EXPECT_EQ(pbBSetFPosition(&rec, 1, 99), 0);
    EXPECT_EQ(pbBRead(&rec, out, 1), 0);
    EXPECT_EQ(out[0], 99);
}

TEST_F(DataForkTest, BufferedWriting) {
    Write("");
    FSSpec spec = Spec();
    ASSERT_EQ(pbHOpenDF(&spec, &ref_, 3), 0);
    char window[8] = {'h', 'e', 'l', 'l', 'o'};
    // The record is filled by field order, so a reordered BufferedFileRec would break this line.
    // The 5 counts the bytes waiting in the 8-byte window.
    BufferedFileRec rec{0, 0, ref_, 8, window, 5, 0};
    EXPECT_EQ(pbBWriteFlush(&rec), 0);
    EXPECT_EQ(rec.valid, 0);
    EXPECT_EQ(pbClose(ref_), 0);
    ref_ = 0;
    std::ifstream in(path_, std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, "hello");
}

}  // namespace
