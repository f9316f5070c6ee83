// FileClassTest.cpp - the file class's byte transfers: handles sized before a read, reads past the end, the
// null handle, the fork's length, the caller's lock state, and the alerts a failure shows unless quiet.
#include "framework/FileClass.h"

#include "core/ResourceStrings.h"
#include "framework/ClassMessages.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

class FileClassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        ASSERT_GE(resFile_, 0) << "application resource file";
        UseResFile(resFile_);
        HeadlessResetInput();
        LastFileError = 0;
    }
    void TearDown() override
    {
        if (pb.refNum)
            FSClose(pb.refNum);
        HeadlessResetInput();
    }
    // Opens a file holding bytes through the file class; pb names it and holds its fork.
    void OpenWith(const std::string& bytes)
    {
        const std::string path = scratch.Path("data.bin");
        std::ofstream(path, std::ios::binary) << bytes;
        Str255 name;
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        pb = FileParamRec{};
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &pb.spec), noErr);
        ASSERT_EQ(FileClass(kMsgOpenFile, 0, &pb), 1);
        EXPECT_EQ(pb.logicalEOF, int32_t(bytes.size()));
    }
    // The text the alert of context message showed for code.
    static std::string ContextText(int16_t message, const char* code)
    {
        unsigned char text[256];
        QVGetIndString(text, 1200, message);
        std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
        s.replace(s.find("^1"), 2, code);
        return s;
    }

    test_support::ScratchFolder scratch{"fileclass"};
    FileParamRec pb;
    static inline int16_t resFile_ = -1;
};

TEST_F(FileClassTest, AReadGrowsTheHandleFirstAndKeepsTheCallersLockState)
{
    std::string bytes(200, '\0');
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = char('a' + i % 26);
    OpenWith(bytes);
    // A locked handle cannot move, so the locked case starts at the size it needs.
    for (bool locked : {false, true}) {
        Handle h = NewHandle(locked ? 100 : 10);
        if (locked)
            HLock(h);
        ASSERT_EQ(SetFPos(pb.refNum, fsFromStart, 0), noErr);
        pb.dataIsHandle = 1;
        pb.dataRef.handle = h;
        pb.byteCount = 100;
        EXPECT_EQ(FileClass(kMsgRead, 0, &pb), 1);
        EXPECT_EQ(LastFileError, noErr);
        EXPECT_EQ(pb.byteCount, 100);
        ASSERT_EQ(GetHandleSize(h), 100) << "a 10-byte handle grows to the count before the read";
        EXPECT_EQ(std::string(*h, 100), bytes.substr(0, 100));
        EXPECT_EQ((HGetState(h) & 0x80) != 0, locked) << "the lock state is the caller's";
        DisposeHandle(h);
    }
    EXPECT_TRUE(HeadlessModalLog().empty());
}

TEST_F(FileClassTest, ReadingPastTheEndReportsTheErrorAndTheBytesRead)
{
    OpenWith("0123456789");
    for (int16_t quiet : {1, 0}) {
        HeadlessResetInput();
        if (!quiet)
            HeadlessScriptModal(HeadlessModal().Return());
        ASSERT_EQ(SetFPos(pb.refNum, fsFromStart, 4), noErr);
        char buffer[32] = {};
        pb.quiet = quiet;
        pb.dataIsHandle = 0;
        pb.dataRef.ptr = buffer;
        pb.byteCount = 20;
        EXPECT_EQ(FileClass(kMsgRead, 0, &pb), 0);
        EXPECT_EQ(LastFileError, eofErr);
        EXPECT_EQ(pb.byteCount, 6) << "the count holds the bytes read";
        EXPECT_EQ(std::string(buffer), "456789");
        const auto log = HeadlessModalLog();
        if (quiet) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].text, ContextText(3, "-39")) << "the read context with the code";
        }
    }
}

TEST_F(FileClassTest, ANullHandleIsRefusedBeforeAnyTransfer)
{
    OpenWith("0123456789");
    struct Case {
        int16_t message;
        int16_t quiet;
        int16_t context;   // the alert shown when not quiet
    };
    for (const Case& c : {Case{kMsgRead, 1, 5}, Case{kMsgRead, 0, 5}, Case{kMsgWrite, 1, 4}, Case{kMsgWrite, 0, 4}}) {
        HeadlessResetInput();
        if (!c.quiet)
            HeadlessScriptModal(HeadlessModal().Return());
        pb.quiet = c.quiet;
        pb.dataIsHandle = 1;
        pb.dataRef.handle = Handle();
        pb.byteCount = 4;
        EXPECT_EQ(FileClass(c.message, 0, &pb), 0) << c.message;
        EXPECT_EQ(LastFileError, nilHandleErr) << c.message;
        const auto log = HeadlessModalLog();
        if (c.quiet) {
            EXPECT_TRUE(log.empty()) << c.message << ": quiet shows nothing";
        } else {
            ASSERT_EQ(log.size(), 1u) << c.message;
            EXPECT_EQ(log[0].text, ContextText(c.context, "-109")) << c.message;
        }
    }
    int32_t eof = 0;
    GetEOF(pb.refNum, &eof);
    EXPECT_EQ(eof, 10) << "nothing was written";
}

TEST_F(FileClassTest, WritesAndTheForksLength)
{
    OpenWith("");
    Handle h = NewHandle(5);
    std::memcpy(*h, "hello", 5);
    pb.dataIsHandle = 1;
    pb.dataRef.handle = h;
    pb.byteCount = 5;
    EXPECT_EQ(FileClass(kMsgWrite, 0, &pb), 1);
    EXPECT_EQ(pb.byteCount, 5);
    EXPECT_EQ(HGetState(h) & 0x80, 0) << "unlocked again";
    DisposeHandle(h);

    pb.logicalEOF = 0;
    EXPECT_EQ(FileClass(kMsgGetEOF, 0, &pb), 1);
    EXPECT_EQ(pb.logicalEOF, 5);
    pb.logicalEOF = 3;
    EXPECT_EQ(FileClass(kMsgSetEOF, 0, &pb), 1);
    pb.logicalEOF = 0;
    EXPECT_EQ(FileClass(kMsgGetEOF, 0, &pb), 1);
    EXPECT_EQ(pb.logicalEOF, 3);

    // On a closed fork every transfer fails, quietly when asked.
    ASSERT_EQ(FileClass(kMsgCloseFile, 0, &pb), 1);
    const int16_t closed = pb.refNum;
    pb.refNum = 0;
    FileParamRec gone{};
    gone.refNum = closed;
    gone.quiet = 1;
    for (int16_t message : {kMsgGetEOF, kMsgSetEOF, kMsgRead, kMsgWrite}) {
        char buffer[4] = {};
        gone.dataRef.ptr = buffer;
        gone.byteCount = 4;
        EXPECT_EQ(FileClass(message, 0, &gone), 0) << message;
        EXPECT_NE(LastFileError, noErr) << message;
    }
    EXPECT_TRUE(HeadlessModalLog().empty());
}

}   // namespace
