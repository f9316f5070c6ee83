// File7ClassTest.cpp - the file-system class through the file class: create replacing, exists and delete,
// opening locked and missing files, and choosing files to open and to save through the chooser.
#include "UI_Sources/UIFile/File7Class.h"

#include "core/ResourceStrings.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

std::string Text(const unsigned char* p)
{
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

class File7ClassTest : public ::testing::Test {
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
    }
    void TearDown() override { HeadlessResetInput(); }

    // A cleared record naming path.
    static FileParamRec Named(const std::string& path)
    {
        FileParamRec pb{};
        Str255 name;
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        const OSErr err = FSMakeFSSpec(0, 0, name, &pb.spec);
        EXPECT_TRUE(err == noErr || err == fnfErr) << path;
        return pb;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test_support::ScratchFolder dir{"file7"};
    static inline int16_t resFile_ = -1;
};

TEST_F(File7ClassTest, CreateReplacesExistsAndDeleteFollow)
{
    const std::string path = dir.Path("chart.qv7");
    std::ofstream(path) << "old contents";
    FileParamRec pb = Named(path);
    pb.fileType = FOUR_CHAR_CODE("QVU7");
    pb.fileCreator = FOUR_CHAR_CODE("VAZ7");
    EXPECT_EQ(FileClass(kMsgExists, 0, &pb), 1);
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &pb), 1);
    EXPECT_EQ(LastFileError, noErr);
    EXPECT_EQ(Contents(path), "") << "the old file was deleted and an empty one made";
    FInfo info{};
    ASSERT_EQ(FSpGetFInfo(&pb.spec, &info), noErr);
    if (info.fdCreator != 0) {   // a volume without user attributes keeps no Finder information
        EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("QVU7"));
        EXPECT_EQ(info.fdCreator, FOUR_CHAR_CODE("VAZ7"));
    }

    EXPECT_EQ(FileClass(kMsgDelete, 0, &pb), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(FileClass(kMsgExists, 0, &pb), 0);
    EXPECT_EQ(LastFileError, fnfErr);
    EXPECT_EQ(FileClass(kMsgDelete, 0, &pb), 0);
    EXPECT_EQ(LastFileError, fnfErr);

    // A UTF-16 name in a folder reference makes the file there and names it in spec.
    FileParamRec u{};
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &u.parentRef, nullptr), noErr);
    const std::u16string name = u"Gr\u00E4fik \u65E5\u672C.qv7";
    std::copy(name.begin(), name.end(), u.unicodeName);
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &u), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("Gr\xC3\xA4" "fik \xE6\x97\xA5\xE6\x9C\xAC.qv7")));
    EXPECT_EQ(FileClass(kMsgExists, 0, &u), 1) << "spec names the new file";

    // File information gives back every unit of the name, its UTF-8 form and the folder.
    FileParamRec got{};
    got.spec = u.spec;
    EXPECT_EQ(FileClass(kMsgGetFileInfo, 0, &got), 1);
    EXPECT_EQ(std::u16string(got.unicodeName, got.unicodeName + name.size() + 1), name + u'\0') << "every unit, then zero";
    EXPECT_EQ(Text(got.utf8Name), "Gr\xC3\xA4" "fik \xE6\x97\xA5\xE6\x9C\xAC.qv7");
    EXPECT_EQ(std::memcmp(&got.parentRef, &u.parentRef, sizeof(FSRef)), 0);
    EXPECT_EQ(FileClass(kMsgGetFileInfo, 0, &pb), 0) << "the deleted file";
    EXPECT_EQ(LastFileError, fnfErr);
}

TEST_F(File7ClassTest, OpeningLockedAndMissingFiles)
{
    const std::string path = dir.Path("locked.txt");
    std::ofstream(path) << "abc";
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    FileParamRec pb = Named(path);
    ASSERT_EQ(FileClass(kMsgOpenFile, 0, &pb), 1);
    EXPECT_EQ(pb.readOnly, 1);
    EXPECT_EQ(pb.logicalEOF, 3);
    EXPECT_EQ(FileClass(kMsgCloseFile, 0, &pb), 1);

    // A missing file: the open alert with the code unless quiet.
    for (int16_t quiet : {1, 0}) {
        HeadlessResetInput();
        if (!quiet)
            HeadlessScriptModal(HeadlessModal().Return());
        FileParamRec missing = Named(dir.Path("none.txt"));
        missing.quiet = quiet;
        EXPECT_EQ(FileClass(kMsgOpenFile, 0, &missing), 0);
        EXPECT_EQ(LastFileError, fnfErr);
        const auto log = HeadlessModalLog();
        if (quiet) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 1u);
            unsigned char text[256];
            QVGetIndString(text, 1200, 2);
            std::string want = Text(text);
            want.replace(want.find("^1"), 2, "-43");
            EXPECT_EQ(log[0].text, want);
        }
    }
}

TEST_F(File7ClassTest, ChoosingFilesToOpenAndToSave)
{
    const std::string path = dir.Path("sales.txt");
    std::ofstream(path) << "1,2,3";
    FileParamRec pb{};
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    EXPECT_EQ(FileClass(kMsgGetFile, 0, &pb), 1);
    EXPECT_EQ(pb.good, 1);
    EXPECT_EQ(Text(pb.utf8Name), "sales.txt");
    EXPECT_EQ(pb.unicodeName[0], u's');
    ASSERT_EQ(FileClass(kMsgOpenFile, 0, &pb), 1) << "spec names the chosen file";
    EXPECT_EQ(pb.logicalEOF, 5);
    FileClass(kMsgCloseFile, 0, &pb);

    FileParamRec cancelled{};
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(FileClass(kMsgGetFile, 0, &cancelled), 0);
    EXPECT_EQ(cancelled.good, 0);

    // Saving names a file that does not exist yet; creating it makes it there.
    FileParamRec save{};
    save.fileType = FOUR_CHAR_CODE("TEXT");
    std::memcpy(save.utf8Name, "\x0Auntitled.x", 11);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("report.txt")}));
    EXPECT_EQ(FileClass(kMsgPutFile, 0, &save), 1);
    EXPECT_EQ(save.good, 1);
    EXPECT_EQ(save.replacing, 0);
    EXPECT_EQ(Text(save.utf8Name), "report.txt");
    EXPECT_EQ(FileClass(kMsgExists, 0, &save), 0);
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &save), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("report.txt")));
}

}   // namespace
