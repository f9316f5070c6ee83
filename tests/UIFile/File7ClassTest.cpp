// File7ClassTest.cpp - the file-system class through the file class: create replacing, exists and delete,
// opening locked and missing files, and choosing files to open and to save through the chooser.
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/Naturalize.h"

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
#include <ctime>
#include <utime.h>

namespace {

// Sends file messages to FileClass, and a few straight to File7Class, against real files in a
// scratch folder, then checks the answer, LastFileError, the record's fields and what is on disk.
// Named() makes a record from a path, and that record is usually carried through several messages,
// so the order of calls within a test matters. Replies to choosers and alerts are queued before
// the message that shows them. The application resource file is shared by the tests and made
// current again after a test opens other resource files.
std::string Text(const unsigned char* p)
{
    // The first byte is the length, so no terminating zero is needed and a length of 0 gives an
    // empty string.
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

class File7ClassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Opened once and kept for the whole suite; a negative number means it is not open yet.
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        ASSERT_GE(resFile_, 0) << "application resource file";
        // Makes string lookups start from the application's resources, whatever file an earlier
        // test left current.
        UseResFile(resFile_);
        HeadlessResetInput();
    }
    // Clears unused replies and the modal log even when a test stops early at a failed ASSERT.
    void TearDown() override { HeadlessResetInput(); }

    // A cleared record naming path.
    static FileParamRec Named(const std::string& path)
    {
        FileParamRec pb{};
        Str255 name;
        // The length is a single byte, so path may be at most 255 bytes long.
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        const OSErr err = FSMakeFSSpec(0, 0, name, &pb.spec);
        // fnfErr is accepted because tests also name files that are missing or still to be
        // created; the spec is filled in either case.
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
    // The file is already there, so the create that follows has something to replace.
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
    // A plain "no" from the exists message still leaves its reason in LastFileError, and deleting
    // a file already gone fails the same way.
    EXPECT_EQ(LastFileError, fnfErr);
    EXPECT_EQ(FileClass(kMsgDelete, 0, &pb), 0);
    EXPECT_EQ(LastFileError, fnfErr);

    // A UTF-16 name in a folder reference makes the file there and names it in spec.
    FileParamRec u{};
    // Here spec stays zero and the folder reference with unicodeName says where to create, the
    // reverse of the records Named() makes.
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &u.parentRef, nullptr), noErr);
    const std::u16string name = u"Gr\u00E4fik \u65E5\u672C.qv7";
    // Copies 13 units without a terminator; the zero after them comes from the cleared record.
    std::copy(name.begin(), name.end(), u.unicodeName);
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &u), 1);
    // The literal is split after \xA4 because the f of "fik" is a hex digit and would be read as
    // part of the escape.
    EXPECT_TRUE(std::filesystem::exists(dir.Path("Gr\xC3\xA4" "fik \xE6\x97\xA5\xE6\x9C\xAC.qv7")));
    EXPECT_EQ(FileClass(kMsgExists, 0, &u), 1) << "spec names the new file";

    // File information gives back every unit of the name, its UTF-8 form and the folder.
    FileParamRec got{};
    // Only spec is handed over, so the names and the folder checked below must have been filled in
    // by the call.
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
    // Lacking write permission does not fail the open; it answers 1 and reports the state in
    // readOnly.
    EXPECT_EQ(pb.readOnly, 1);
    EXPECT_EQ(pb.logicalEOF, 3);
    EXPECT_EQ(FileClass(kMsgCloseFile, 0, &pb), 1);

    // A missing file: the open alert with the code unless quiet.
    for (int16_t quiet : {1, 0}) {
        // Each pass starts with an empty log, so the entries counted below belong to this open
        // alone.
        HeadlessResetInput();
        // Only the pass that is not quiet shows an alert, so only it needs a reply queued.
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
            // The expected text is read from the same resources as the alert, then ^1 is replaced
            // by the code of fnfErr, -43, so rewording the string does not break the test.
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
    // An ASSERT, so the size check and the close below run only on a file that was opened.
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
    // A Pascal string: length 10, then the ten characters of "untitled.x", 11 bytes in all. The
    // reply chooses another name, which must replace this one.
    std::memcpy(save.utf8Name, "\x0Auntitled.x", 11);
    HeadlessScriptModal(HeadlessModal().Reply({dir.Path("report.txt")}));
    EXPECT_EQ(FileClass(kMsgPutFile, 0, &save), 1);
    EXPECT_EQ(save.good, 1);
    EXPECT_EQ(save.replacing, 0);
    EXPECT_EQ(Text(save.utf8Name), "report.txt");
    // Choosing a place to save makes no file; the create message does that from the same record.
    EXPECT_EQ(FileClass(kMsgExists, 0, &save), 0);
    EXPECT_EQ(FileClass(kMsgCreateFile, 0, &save), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("report.txt")));
}

// Renaming keeps the file in its folder under the new name and moves its date to now; a name that is
// taken, holds '/' or is empty changes nothing.
TEST_F(File7ClassTest, RenameMovesTheNameAndTheDate)
{
    const std::string path = dir.Path("draft.qv7");
    std::ofstream(path) << "chart";
    // Far enough in the past that a rename leaving the date alone would fail the check against the
    // current time.
    struct utimbuf old = {946684800, 946684800};   // 2000
    ASSERT_EQ(::utime(path.c_str(), &old), 0);
    std::ofstream(dir.Path("taken.qv7")) << "other";
    FileParamRec pb = Named(path);

    // Names are Pascal strings with the length first. ".." is refused with the same error as a
    // name holding a slash, though it contains none.
    struct Refused {
        const char* name;
        OSErr error;
    } refused[] = {{"\x09taken.qv7", dupFNErr}, {"\x05" "a/b.c", bdNamErr}, {"\x02..", bdNamErr}};
    for (const Refused& r : refused) {
        pb.newName = reinterpret_cast<const unsigned char*>(r.name);
        EXPECT_EQ(FileClass(kMsgRename, 0, &pb), 0) << r.name + 1;
        EXPECT_EQ(LastFileError, r.error);
    }
    // A marker value no call here would set: finding it unchanged shows the refusal came before
    // LastFileError was touched.
    LastFileError = 1;
    pb.newName = reinterpret_cast<const unsigned char*>("\x00");
    EXPECT_EQ(FileClass(kMsgRename, 0, &pb), 0);
    EXPECT_EQ(LastFileError, 1) << "an empty name is refused before any call";
    EXPECT_EQ(Contents(path), "chart");
    EXPECT_EQ(Contents(dir.Path("taken.qv7")), "other");

    pb.newName = reinterpret_cast<const unsigned char*>("\x0a" "Final .qv7");
    // Taken before the rename and in whole seconds, like st_mtime, so a rename within the same
    // second still passes.
    const time_t before = std::time(nullptr);
    ASSERT_EQ(FileClass(kMsgRename, 0, &pb), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Contents(dir.Path("Final .qv7")), "chart");
    EXPECT_EQ(Text(pb.spec.name), "Final .qv7") << "spec names it under its new name";
    struct stat info{};
    ASSERT_EQ(::stat(dir.Path("Final .qv7").c_str(), &info), 0);
    EXPECT_GE(info.st_mtime, before);

    // A date of this very second moves to the time now, to its 1/65536-second step: never past the present
    // (the whole second rounded up would lie in the future).
    timespec start{}, end{};
    clock_gettime(CLOCK_REALTIME, &start);
    // Drops the fraction, so the file's date is the start of the current second and the new date
    // has to be told apart by its nanoseconds.
    struct utimbuf same = {start.tv_sec, start.tv_sec};
    ASSERT_EQ(::utime(dir.Path("Final .qv7").c_str(), &same), 0);
    ASSERT_EQ(BumpDate(pb.spec.vRefNum, pb.spec.parID, pb.spec.name), noErr);
    clock_gettime(CLOCK_REALTIME, &end);
    ASSERT_EQ(::stat(dir.Path("Final .qv7").c_str(), &info), 0);
    auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    // 1/65536 second is about 15258.8 ns, rounded up to 15259. A time cut down to that step can
    // lie this far before start and still be right.
    EXPECT_GE(ns(info.st_mtim), ns(start) - 15259) << "the step below the time it was set";
    EXPECT_LE(ns(info.st_mtim), ns(end));
}

// Opening and closing a data fork sets up and releases the byte-order conversion, unless the record says not to.
TEST_F(File7ClassTest, OpenAndCloseHoldTheByteOrderConversion)
{
    const std::string path = dir.Path("old.dat");
    std::ofstream(path) << "data";
    // The answer tells whether a conversion is set up: 0 for none, 1 when the lock was taken. This
    // check makes sure a later 1 comes from the open in the loop.
    ASSERT_EQ(LockNaturalization(true), 0) << "no conversion set up before";
    for (uint32_t flags : {0u, uint32_t(kFileNoByteOrder)}) {
        FileParamRec pb = Named(path);
        pb.fileFlags = flags;
        ASSERT_EQ(FileClass(kMsgOpenFile, 0, &pb), 1);
        const bool held = LockNaturalization(true) == 1;
        // Gives back the lock taken just to ask, so the close finds the conversion as the open
        // left it.
        if (held)
            LockNaturalization(false);
        EXPECT_EQ(held, flags == 0);
        EXPECT_EQ(FileClass(kMsgCloseFile, 0, &pb), 1);
        EXPECT_EQ(LockNaturalization(true), 0) << "released by the close";
    }
}

// Resource maps live in the data fork: a missing or empty file gets one, a file holding other data never.
TEST_F(File7ClassTest, ResourceMapsOpenOrAreMade)
{
    // The empty file is the telling case: opening turns it into a map, while making refuses it
    // because the name is taken. "made.rsrc" is used again after the loop.
    struct Case {
        const char* name;
        const char* contents;   // null: no file
        int16_t message;
        int16_t answer;
    } cases[] = {
        {"missing.rsrc", nullptr, kMsgOpenResFile, 1},
        {"empty.rsrc", "", kMsgOpenResFile, 1},
        {"text.txt", "not a map", kMsgOpenResFile, 0},
        {"made.rsrc", nullptr, kMsgMakeResFile, 1},
        {"exists.rsrc", "", kMsgMakeResFile, 0},   // making never replaces a file
    };
    for (const Case& c : cases) {
        const std::string path = dir.Path(c.name);
        if (c.contents)
            std::ofstream(path) << c.contents;
        FileParamRec pb = Named(path);
        pb.fileType = FOUR_CHAR_CODE("rsrc");
        pb.fileCreator = FOUR_CHAR_CODE("VAZ7");
        EXPECT_EQ(FileClass(c.message, 0, &pb), c.answer) << c.name;
        // A refusal must leave the file's bytes as they were.
        if (c.contents && c.answer == 0) {
            EXPECT_EQ(Contents(path), c.contents) << c.name;
        }
        if (c.message == kMsgOpenResFile && c.answer == 1) {
            // The opened map must be the current one, since AddResource puts the new resource into
            // the current file.
            EXPECT_EQ(CurResFile(), pb.refNum) << c.name;
            Handle note = NewHandle(3);
            std::memcpy(*note, "abc", 3);
            // From here the resource map owns the handle, so the test does not dispose of it;
            // closing the file writes it out.
            AddResource(note, FOUR_CHAR_CODE("TEXT"), 128, nullptr);
            CloseResFile(pb.refNum);
            // Opened again: the map that was written.
            FileParamRec again = Named(path);
            ASSERT_EQ(FileClass(kMsgOpenResFile, 0, &again), 1) << c.name;
            EXPECT_EQ(again.readOnly, 0);
            // Get1Resource looks in the current file alone, so a TEXT 128 in the application's
            // resources could not make this pass.
            EXPECT_TRUE(Get1Resource(FOUR_CHAR_CODE("TEXT"), 128)) << c.name;
            CloseResFile(again.refNum);
            // The next case must not start with a closed map as the current file.
            UseResFile(resFile_);
        }
    }
    // A locked map opens read-only.
    const std::string locked = dir.Path("made.rsrc");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    FileParamRec pb = Named(locked);
    ASSERT_EQ(FileClass(kMsgOpenResFile, 0, &pb), 1);
    EXPECT_EQ(pb.readOnly, 1);
    CloseResFile(pb.refNum);
    UseResFile(resFile_);
}

TEST_F(File7ClassTest, VersionSevenLibrariesByTypeOrExtension)
{
    // The files have the same contents and are given no type, so the extension decides. Case is
    // ignored, but the whole extension must match: ".lb77" does not count as ".lb7".
    struct Case {
        const char* name;
        bool v7;
    } cases[] = {{"Charts.lb7", true}, {"Charts.LB7", true}, {"Charts.lb6", false}, {"Charts.lb77", false}};
    for (const Case& c : cases) {
        std::ofstream(dir.Path(c.name)) << "lib";
        FileParamRec pb = Named(dir.Path(c.name));
        EXPECT_EQ(IsVersion7Library(&pb), c.v7) << c.name;
    }
    FileParamRec missing = Named(dir.Path("none.lb7"));
    // The right extension is not enough; the file has to exist.
    EXPECT_FALSE(IsVersion7Library(&missing));

    // Messages the class does not take answer 0 and change nothing.
    FileParamRec pb = Named(dir.Path("Charts.lb7"));
    const FileParamRec before = pb;
    // Another marker value: a message that is not taken must not even reset the error to noErr.
    LastFileError = 7;
    for (int16_t message : {int16_t(123), int16_t(124), int16_t(kMsgRead)})
        EXPECT_EQ(File7Class(message, 0, &pb), 0) << message;
    EXPECT_EQ(LastFileError, 7);
    EXPECT_EQ(std::memcmp(&pb, &before, sizeof pb), 0);
}

}   // namespace
