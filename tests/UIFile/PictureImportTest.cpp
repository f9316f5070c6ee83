// PictureImportTest.cpp - a document preview written into a resource file: a 'PICT' "Preview" and its 14-byte
// 'pnot' 0, the old preview (and what its further entries name) removed first, so that writing twice leaves
// one of each; a damaged 'pnot' whose count passes its bytes removes only what lies inside it.
#include "UI_Sources/UIFile/PictureImport.h"

#include "tests/support/ScratchFiles.h"
#include "toolbox/events/Events.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

PicHandle SmallPicture()
{
    const Rect frame = {0, 0, 20, 30};
    PicHandle picture = OpenPicture(&frame);
    FrameRect(&frame);
    ClosePicture();
    return picture;
}

uint32_t Big32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct Preview : ::testing::Test {
    test_support::ScratchFolder folder{"preview"};
    std::string path = folder.Path("document.rsrc");
    int16_t file = -1;
    void SetUp() override
    {
        CreateResFile(path);
        file = OpenResFile(path, fsRdWrPerm);
        ASSERT_GT(file, 0);
    }
    void TearDown() override
    {
        if (file > 0)
            CloseResFile(file);
    }
    void Reopen()
    {
        CloseResFile(file);
        file = OpenResFile(path, fsRdWrPerm);
        ASSERT_GT(file, 0);
        UseResFile(file);
    }
    // A resource of type and id, of four bytes, in the file.
    void Add(ResType type, int16_t id)
    {
        UseResFile(file);
        Handle h = NewHandleClear(4);
        AddResource(h, type, id, nullptr);
        ASSERT_EQ(ResError(), noErr);
        UpdateResFile(file);
    }
};

TEST_F(Preview, WritingTwiceLeavesOnePreviewAndOneNoteThatNamesIt)
{
    PicHandle picture = SmallPicture();
    uint32_t before = 0;
    GetDateTime(&before);
    EXPECT_EQ(AddThumbnailPicture(picture, file), noErr);
    EXPECT_EQ(AddThumbnailPicture(picture, file), noErr);
    ASSERT_TRUE(*Handle(picture)) << "the caller keeps its picture";
    Reopen();
    ASSERT_EQ(Count1Resources(FOUR_CHAR_CODE("PICT")), 1);
    ASSERT_EQ(Count1Resources(FOUR_CHAR_CODE("pnot")), 1);
    Handle preview = Get1IndResource(FOUR_CHAR_CODE("PICT"), 1);
    ASSERT_TRUE(preview);
    int16_t id = 0;
    ResType type = 0;
    Str255 name{};
    GetResInfo(preview, &id, &type, name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Preview");
    ASSERT_EQ(GetHandleSize(preview), GetHandleSize(picture));
    EXPECT_EQ(std::memcmp(*preview, *Handle(picture), size_t(GetHandleSize(picture))), 0);
    Handle note = Get1Resource(FOUR_CHAR_CODE("pnot"), 0);
    ASSERT_TRUE(note);
    ASSERT_EQ(GetHandleSize(note), 14);
    const auto* b = reinterpret_cast<const unsigned char*>(*note);
    EXPECT_GE(Big32(b), before);
    EXPECT_LE(Big32(b), before + 60);
    EXPECT_EQ(b[4] << 8 | b[5], 0) << "version";
    EXPECT_EQ(Big32(b + 6), FOUR_CHAR_CODE("PICT"));
    EXPECT_EQ(int16_t(b[10] << 8 | b[11]), id);
    EXPECT_EQ(b[12] << 8 | b[13], 0) << "no further entries";
    KillPicture(picture);
}

// A note with further entries: the resources they name go with the old preview, as far as its bytes reach.
TEST_F(Preview, AnOldNotesFurtherEntriesAreRemovedAsFarAsItsBytesReach)
{
    Add(FOUR_CHAR_CODE("PICT"), 300);
    Add(FOUR_CHAR_CODE("icns"), 5);
    Add(FOUR_CHAR_CODE("icns"), 6);
    // The note names PICT 300, then claims three entries of which one and a half lie in its bytes.
    std::string note(14 + 20 + 10, '\0');
    note.replace(6, 4, "PICT");
    note[10] = 0x01, note[11] = 0x2C;   // 300
    note[13] = 3;
    note.replace(14 + 8, 4, "icns");
    note[14 + 13] = 5;
    note.replace(34 + 8, 2, "ic");   // the second entry is cut inside its type
    UseResFile(file);
    Handle h = NewHandle(Size(note.size()));
    std::memcpy(*h, note.data(), note.size());
    AddResource(h, FOUR_CHAR_CODE("pnot"), 0, nullptr);
    UpdateResFile(file);

    PicHandle picture = SmallPicture();
    EXPECT_EQ(AddThumbnailPicture(picture, file), noErr);
    KillPicture(picture);
    Reopen();
    EXPECT_EQ(Count1Resources(FOUR_CHAR_CODE("PICT")), 1) << "PICT 300 gone, the new preview there";
    EXPECT_FALSE(Get1Resource(FOUR_CHAR_CODE("PICT"), 300));
    EXPECT_FALSE(Get1Resource(FOUR_CHAR_CODE("icns"), 5));
    EXPECT_TRUE(Get1Resource(FOUR_CHAR_CODE("icns"), 6)) << "named by no entry inside the note";
    Handle fresh = Get1Resource(FOUR_CHAR_CODE("pnot"), 0);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(GetHandleSize(fresh), 14);
}

TEST_F(Preview, NoFileOrNoPictureIsAParameterError)
{
    PicHandle picture = SmallPicture();
    EXPECT_EQ(AddThumbnailPicture(picture, -1), paramErr);
    EXPECT_EQ(AddThumbnailPicture(PicHandle(), file), paramErr);
    KillPicture(picture);
    UseResFile(file);
    EXPECT_EQ(Count1Resources(FOUR_CHAR_CODE("pnot")), 0);
}

// A matching child of the parent is preferred to a matching grandchild that comes earlier in the walk; the
// subtrees are searched child by child; none gives 0.
TEST(FirstAtom, AChildOfTheParentComesBeforeADeeperAtomMetFirst)
{
    QTAtomContainer c = nullptr;
    ASSERT_EQ(QTNewAtomContainer(&c), noErr);
    QTAtom settings = 0, early = 0, child = 0, other = 0, deep = 0, under = 0;
    ASSERT_EQ(QTInsertChild(c, kParentAtomIsContainer, FOUR_CHAR_CODE("sptl"), 1, 0, 0, nullptr, &settings), noErr);
    ASSERT_EQ(QTInsertChild(c, settings, FOUR_CHAR_CODE("vide"), 1, 0, 0, nullptr, &early), noErr);
    ASSERT_EQ(QTInsertChild(c, kParentAtomIsContainer, FOUR_CHAR_CODE("vide"), 2, 0, 0, nullptr, &child), noErr);
    ASSERT_EQ(QTInsertChild(c, kParentAtomIsContainer, FOUR_CHAR_CODE("tmpo"), 1, 0, 0, nullptr, &other), noErr);
    ASSERT_EQ(QTInsertChild(c, other, FOUR_CHAR_CODE("dept"), 1, 0, 0, nullptr, &under), noErr);
    ASSERT_EQ(QTInsertChild(c, under, FOUR_CHAR_CODE("fps "), 1, 0, 0, nullptr, &deep), noErr);
    EXPECT_EQ(FirstAtomOfType(c, kParentAtomIsContainer, FOUR_CHAR_CODE("vide")), child);
    EXPECT_EQ(FirstAtomOfType(c, settings, FOUR_CHAR_CODE("vide")), early);
    EXPECT_EQ(FirstAtomOfType(c, kParentAtomIsContainer, FOUR_CHAR_CODE("fps ")), deep);
    EXPECT_EQ(FirstAtomOfType(c, kParentAtomIsContainer, FOUR_CHAR_CODE("none")), 0);
    EXPECT_EQ(FirstAtomOfType(c, 999, FOUR_CHAR_CODE("vide")), 0) << "no such parent";
    QTDisposeAtomContainer(c);
}

}  // namespace
