/*
 * Tests the shell helpers by their visible effects: calls counted, error codes returned, folders
 * made on disk and pixels drawn. The sort test shares file-level globals with its two callbacks,
 * so it sets the items and clears what it measures before each run. The folder tests point an
 * environment variable at a scratch share folder before asking where the application lies. The
 * text tests draw into an offscreen world that is current for the length of a test, then scan it
 * for dark pixels.
 */
#include "shell/ShellUtilities.h"

#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<int> gItems;
// The one slot outside the array. Move reaches it by a negative index and Greater compares against
// it, so it holds the item being inserted while larger ones shift.
int gSpare = 0;
// Distances of moves inside the array, noted only when they differ from the one before: a whole
// pass at gap 13 leaves a single entry.
std::vector<int32_t> gGaps;
int gCalls = 0;

// A negative index on either side means gSpare. Only moves between two array slots record a gap:
// from 2 to 15 notes 13, while lifting an item out to the spare notes nothing.
void Move(int32_t from, int32_t to)
{
    ++gCalls;
    const int value = from < 0 ? gSpare : gItems[static_cast<size_t>(from)];
    if (to < 0)
        gSpare = value;
    else
        gItems[static_cast<size_t>(to)] = value;
    // A move from j - h - 1 to j - 1 tells the gap in use.
    if (from >= 0 && to >= 0 && (gGaps.empty() || gGaps.back() != to - from))
        gGaps.push_back(to - from);
}

// The comparison is strict, so an item equal to the spare answers 0 and gives no reason to shift
// it.
int16_t Greater(int32_t index)
{
    ++gCalls;
    return gItems[static_cast<size_t>(index)] > gSpare ? 1 : 0;
}

TEST(ShellSort2, SortsThroughItsCallbacksWithTheGapsOfItsCount)
{
    // With no item or one there is nothing to compare, so neither callback may run; with none,
    // index 0 would already lie outside the vector.
    for (const int n : {0, 1}) {
        gItems.assign(static_cast<size_t>(n), 5);
        gCalls = 0;
        ShellSort2(n, Move, Greater);
        EXPECT_EQ(gCalls, 0) << n;
    }
    gItems.clear();
    // 37 and 100 share no factor, so this gives each value from 0 to 99 once, well scrambled: 0,
    // 37, 74, 11, 48 and so on.
    for (int i = 0; i < 100; ++i)
        gItems.push_back((i * 37) % 100);
    gGaps.clear();
    ShellSort2(100, Move, Greater);
    EXPECT_TRUE(std::is_sorted(gItems.begin(), gItems.end()));
    gGaps.erase(std::unique(gGaps.begin(), gGaps.end()), gGaps.end());
    // Each gap is three times the next plus one: 3*1+1 = 4 and 3*4+1 = 13. A gap shows up here
    // only if some item moved by it.
    EXPECT_EQ(gGaps, (std::vector<int32_t>{13, 4, 1}));
}

TEST(FixWindowTitle, KeepsTheWordBeforeTheFirstColon)
{
    const struct {
        std::string in, out;
    } cases[] = {{"Word:rest:more", "Word"}, {"No colon", "No colon"}, {":lead", ""}, {"", ""}};
    for (const auto& c : cases) {
        // A Pascal string: byte 0 holds the length and the text follows from byte 1.
        // FixWindowTitle works in place, so "Word:rest:more" goes in with length 14 and comes out
        // with length 4.
        unsigned char title[256] = {static_cast<unsigned char>(c.in.size())};
        std::copy(c.in.begin(), c.in.end(), title + 1);
        FixWindowTitle(title);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), c.out) << c.in;
    }
    FixWindowTitle(nullptr);
}

}  // namespace

namespace {

using test_support::ScopedEnv;
using test_support::ScratchFolder;

// Folders beside the application: beside its share folder, here a scratch one.
class BesideTheApplication : public ::testing::Test {
protected:
    ScratchFolder folder_{"corvantine-beside"};
    // Depends on folder_ being declared first: the lambda makes the share folder inside it.
    // Members are destroyed in reverse, so the variable's scope ends before the scratch folder
    // does.
    ScopedEnv share_{"CORVANTINE_SHARE", [this] {
                         std::filesystem::create_directory(folder_.Path("share"));
                         return folder_.Path("share");
                     }()};
};

TEST_F(BesideTheApplication, AFolderIsFoundOrMadeAndAFileOfThatNameRefused)
{
    FSSpec package{};
    ASSERT_EQ(GetAppPackageFSSpec(&package), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(package.name + 1), package.name[0]), "share");
    FSRef parent{};
    ASSERT_EQ(GetAppPackageParentDir(&parent), noErr);
    UInt8 path[1024] = {};
    ASSERT_EQ(FSRefMakePath(&parent, path, sizeof path), noErr);
    // Both sides are made canonical, so links or a trailing separator in either spelling do not
    // matter.
    EXPECT_EQ(std::filesystem::canonical(reinterpret_cast<const char*>(path)),
              std::filesystem::canonical(folder_.Path("")));

    std::ofstream(folder_.Path("Advisor")) << "a file";
    FSVolumeRefNum volume = 0;
    int32_t id = 0;
    // The length byte is a literal of its own because "\x07A" would be read as one longer hex
    // escape. A file holding the name is an error even when creation is asked for.
    EXPECT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>("\x07" "Advisor"), &volume, &id, true), dupFNErr);
    // The last argument decides whether a missing folder is made; without it the call must leave
    // the disk as it was.
    EXPECT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>("\x07" "Missing"), &volume, &id, false), fnfErr);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path("Missing")));
    ASSERT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>("\x07" "Missing"), &volume, &id, true), noErr);
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path("Missing"))) << "made beside the application";
    int32_t again = 0;
    EXPECT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>("\x07" "Missing"), &volume, &again, false), noErr);
    EXPECT_EQ(again, id);
    EXPECT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>(""), &volume, &id, true), paramErr);
    EXPECT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>("\x07" "Missing"), nullptr, &id, true), paramErr);
    // A name that climbs out of the application's folder is refused, though creation is asked for.
    EXPECT_EQ(GetAppSubFolder(reinterpret_cast<const unsigned char*>("\x02" ".."), &volume, &id, true), bdNamErr);
}

TEST(GetCurrentInfo, GivesTheWorkingFoldersVolumeAndId)
{
    CurrentInfoRec info{-1, -1};
    GetCurrentInfo(&info);
    EXPECT_NE(info.dirID, -1);
    FSSpec inside{};
    const unsigned char probe[] = "\x0e" "no-such-file-x";
    EXPECT_EQ(FSMakeFSSpec(info.vRefNum, info.dirID, probe, &inside), fnfErr);
    FSSpec byPath{};
    const std::string path = (std::filesystem::current_path() / "no-such-file-x").string();
    Str255 name{};
    name[0] = static_cast<unsigned char>(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    // fnfErr is the wanted result on both routes: the folder was found and only the last name is
    // missing, so parID is filled in and can be compared.
    EXPECT_EQ(FSMakeFSSpec(0, 0, name, &byPath), fnfErr);
    EXPECT_EQ(+inside.parID, +byPath.parID) << "the same folder";
}

// Justified text in a white world, in the fixed-advance test font (12 points: every glyph 6 wide, lines
// 12 high): where each line's ink lies.
class JustifiedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NewGWorld(&world_, 32, &kBounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        const int16_t font = UseFixedAdvanceTestFont();
        ASSERT_NE(font, 0);
        TextFont(font);
        TextSize(12);
        EraseRect(&kBounds);
    }
    void TearDown() override
    {
        // The earlier port is made current again before the world goes, or the current port would
        // be a disposed one.
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    // The columns holding ink on the row band [top, bottom): first and last, -1 when none.
    std::pair<int, int> Ink(int top, int bottom) const
    {
        int first = -1, last = -1;
        for (int v = top; v < bottom; ++v)
            for (int h = kBounds.left; h < kBounds.right; ++h) {
                RGBColor c{};
                GetCPixel(int16_t(h), int16_t(v), &c);
                // Red alone is enough for black text on white; a pixel lighter than half does not
                // count, so faint edges do not widen the ink.
                if (c.red < 0x8000) {
                    first = first < 0 || h < first ? h : first;
                    last = std::max(last, h);
                }
            }
        return {first, last};
    }
    static constexpr Rect kBounds = {0, 0, 100, 200};
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

TEST_F(JustifiedText, LinesBreakAtBlanksSitByTheirJustificationAndStopAtTheBottom)
{
    // A box 60 wide holds 10 glyphs: "aaaa bbbb " and "cc" and, after the return, "dd".
    const std::string text = "aaaa bbbb cc\rdd";
    const Rect box = {10, 20, 44, 80};   // room for 2 lines (baselines 19 and 31; a third at 43 fits too)
    // The edges follow from the box, columns 20 to 80. Flush right: 80-54 = 26 and 80-12 = 68.
    // Centred: 20+(60-54)/2 = 23 and 20+(60-12)/2 = 44. firstRight is the edge just past the ink,
    // hence the 1 taken off below.
    struct Case {
        int16_t justification;
        int firstLeft, firstRight;   // the ink of line 1 ("aaaa bbbb", 9 glyphs = 54 wide)
        int secondLeft;              // the ink of line 2 ("cc", 12 wide)
    } cases[] = {
        {0, 20, 74, 20},    // flush left
        {-2, 20, 74, 20},
        {-1, 26, 80, 68},   // flush right: the trailing blank does not count
        {1, 23, 77, 44},    // centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justification);
        EraseRect(&kBounds);
        DrawWithJustification(text.data(), int32_t(text.size()), &box, c.justification, false);
        const auto first = Ink(10, 22), second = Ink(22, 34), third = Ink(34, 46);
        EXPECT_NEAR(first.first, c.firstLeft, 1);
        EXPECT_NEAR(first.second, c.firstRight - 1, 1);
        EXPECT_NEAR(second.first, c.secondLeft, 1);
        EXPECT_NE(third.first, -1) << "the line after the return";
    }
    // A box one line high draws one line, though text remains; nothing outside the box.
    EraseRect(&kBounds);
    // 15 rows hold one line of 12 but not two, which need 24.
    const Rect oneLine = {10, 20, 25, 80};
    DrawWithJustification(text.data(), int32_t(text.size()), &oneLine, 0, false);
    EXPECT_NE(Ink(10, 22).first, -1);
    EXPECT_EQ(Ink(25, 100).first, -1);
    // A word wider than the box is cut where it fits.
    EraseRect(&kBounds);
    // 15 glyphs are 90 wide. Ten fill the 60 of the box, ending at column 79, and the other five
    // go on to the second line.
    const std::string word = "abcdefghijklmno";
    DrawWithJustification(word.data(), int32_t(word.size()), &box, 0, false);
    EXPECT_NEAR(Ink(10, 22).second, 79, 1);
    EXPECT_NE(Ink(22, 34).first, -1);
}

}  // namespace

TEST(ShellIcons, ANameTheBundleLacksGivesNoIcon)
{
    EXPECT_EQ(GetIconRefByName(CFSTR("no_such_tool")), 0u);
    EXPECT_EQ(GetIconRefByName(nullptr), 0u);
    EXPECT_EQ(GetIconRefByName(CFSTR("../../etc/passwd")), 0u) << "names with '..' are refused by the bundle";
}
