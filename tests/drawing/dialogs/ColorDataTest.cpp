// ColorDataTest.cpp - the colour editor's conversions (rounding to entry values, RGB and spot colours to
// entries) and palette files: the stored bytes field by field, short and foreign files, failed writes and the
// counter in the proposed name.
#include "drawing/dialogs/ColorData.h"

#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "tests/support/PackedFields.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <csignal>
#include <sys/resource.h>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string rather than an error, so callers check the
// size or the whole content.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record a save or open dialog leaves for path: its spec (a file still to be made gives fnfErr), its
// folder and its name.
FileParamRec RecordFor(const std::string& path)
{
    FileParamRec pb{};
    FSPathMakeFSSpec(path.c_str(), &pb.spec);
    // The path must contain a slash. The folder gets its own reference because the file itself may
    // not exist yet, and FSPathMakeRef resolves only items that do.
    const std::string folder = path.substr(0, path.rfind('/'));
    FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &pb.parentRef, nullptr);
    const std::string name = path.substr(path.rfind('/') + 1);
    // The name is length-prefixed: its count goes into the first byte and no terminator is copied,
    // so it can hold at most 255 bytes.
    pb.utf8Name[0] = uint8_t(name.size());
    std::memcpy(pb.utf8Name + 1, name.data(), name.size());
    return pb;
}

// Three arrays of 16 with recognisable values in every field.
struct Palette {
    // At 16, 8 and 82 bytes a record the three arrays take 256, 128 and 1312 bytes of a file, 1696
    // together. The offsets and lengths in the tests below come from these sums.
    ColorEntryRec entries[16];
    CMColor extended[16];
    ExtendedPantoneColor spots[16];

    static Palette Sample()
    {
        // Zeroed first, so that the name bytes after the three letters are known and whole arrays
        // can be compared with memcmp.
        Palette p{};
        for (int i = 0; i < 16; ++i) {
            // Red and green change with the index and only entry 0 carries the marker, so a
            // misplaced record or a swapped field shows up: entry 15 has red 1500, green 9985 and
            // marker 0.
            p.entries[i] = {int16_t(100 * i), int16_t(10000 - i), 5000, int16_t(i), 20, 30, 40,
                            uint16_t(i == 0 ? kSyncRGBMarker : 0)};
            p.extended[i].cmyk = {uint16_t(0x1000 + i), 0x2222, 0x3333, 0xFFFF};
            p.spots[i].color.name[0] = 3;
            std::memcpy(p.spots[i].color.name + 1, "Red", 3);
            // The two bytes of 0x0102 differ, so a wrong byte order in the file would be seen.
            p.spots[i].color.rgb = {0xFFFF, uint16_t(i), 0x0102};
            p.spots[i].color.cmyk = {1, 2, 3, uint16_t(0x8000 + i)};
            p.spots[i].bookNumber = 2;
            p.spots[i].colorNumber = int16_t(17 + i);
        }
        return p;
    }
    static Palette Marked(int16_t value)   // every entry's red and every extended colour's first value
    {
        Palette p{};
        for (int i = 0; i < 16; ++i) {
            // With the value 7 each record differs from Sample's: red there is a multiple of 100,
            // cyan starts at 0x1000 and the book number is 2. This tells a loaded array from an
            // untouched one.
            p.entries[i].red = value;
            p.extended[i].cmyk.cyan = uint16_t(value);
            p.spots[i].bookNumber = value;
        }
        return p;
    }
};

// The scripted input is shared by the whole process, hence the reset on both sides of a test. The
// scratch folder belongs to the fixture object, which gtest makes anew for each test.
struct PaletteFileTest : ::testing::Test {
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override { HeadlessResetInput(); }
    test_support::ScratchFolder folder{"palette"};
};

TEST(ColorData, EntryValuesAreRoundedToTenths)
{
    // Entries count hundredths of a percent but are rounded to whole tenths: 33 of 65535 is 0.0504
    // %, which becomes 0.1 % and is stored as 10, while 3 is 0.0046 % and becomes 0.
    const struct { uint16_t in, out; } cases[] = {{65535, 10000}, {32768, 5000}, {100, 20}, {0, 0}, {3, 0}, {33, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToEntry(c.in), c.out) << c.in;
    EXPECT_EQ(EntryToShort(10000), 65535);
    EXPECT_EQ(EntryToShort(-5), 0) << "a damaged negative value stays in range";
}

TEST(ColorData, RGBColoursBecomeEntries)
{
    ColorEntryRec white{}, black{}, red{};
    const RGBColor w = {65535, 65535, 65535}, k = {0, 0, 0}, r = {65535, 0, 0};
    RGBColorToData(&w, &white);
    RGBColorToData(&k, &black);
    RGBColorToData(&r, &red);
    EXPECT_EQ(white.red, 10000);
    EXPECT_EQ(white.green, 10000);
    EXPECT_EQ(white.blue, 10000);
    EXPECT_EQ(white.black, 0);
    // Black goes entirely into the fourth value; the three inks stay at 0 instead of sharing it.
    EXPECT_EQ(black.cyan, 0);
    EXPECT_EQ(black.magenta, 0);
    EXPECT_EQ(black.yellow, 0);
    EXPECT_EQ(black.black, 10000);
    EXPECT_EQ(black.marker, 0);
    // Only a lower bound is checked here, so the test does not depend on the exact mix the
    // conversion gives.
    EXPECT_GT(red.magenta, 5000) << "red prints with magenta and yellow";
    EXPECT_GT(red.yellow, 5000);
    // The inks are rounded to tenths of a percent as the RGB values are, which leaves 0 as the
    // last digit.
    EXPECT_EQ(red.magenta % 10, 0);
}

TEST(ColorData, ASpotColourWithoutCMYBecomesFullBlack)
{
    ExtendedPantoneColor spot{};
    spot.color.name[0] = 4;
    std::memcpy(spot.color.name + 1, "Grey", 4);
    spot.color.rgb = {32768, 32768, 32768};
    spot.color.cmyk = {0, 0, 0, 32768};
    spot.bookNumber = 1;
    spot.colorNumber = 9;
    // PantoneColorToData also fills WorkSpots and WorkExtended at the index CurColor, so this must
    // be set before the call. Using 5 rather than 0 shows that the index is followed.
    CurColor = 5;
    ColorEntryRec e{};
    PantoneColorToData(&spot, &e);
    EXPECT_EQ(e.black, 10000) << "K 50 % is stored as 100 %";
    EXPECT_EQ(e.cyan, 0);
    EXPECT_EQ(e.red, 5000);
    EXPECT_EQ(e.marker, kSpotColorMarker);
    EXPECT_EQ(WorkSpots[5].colorNumber, 9);
    EXPECT_EQ(WorkExtended[5].rgb.green, 32768);
    EXPECT_EQ(WorkExtended[5].cmyk.black, 0) << "the fourth value of the extended colour is 0";
    // CurColor is a global that outlives the test, so it goes back to 0 for whatever runs next.
    CurColor = 0;
}

TEST(ColorData, HueSaturationLightness)
{
    const struct { double r, g, b, h, s, l; } cases[] = {
        {1, 0, 0, 0, 1, 0.5}, {0, 1, 0, 1.0 / 3, 1, 0.5}, {0.5, 0.5, 0.5, 0, 0, 0.5}, {1, 1, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // No expected result is -1, so an output left unset fails. Hue is a fraction of the full
        // circle, which puts green at 1/3; greys are expected to give hue and saturation 0.
        double h = -1, s = -1, l = -1;
        RGB_to_HSL(c.r, c.g, c.b, &h, &s, &l);
        EXPECT_NEAR(h, c.h, 1e-4);
        EXPECT_NEAR(s, c.s, 1e-4);
        EXPECT_NEAR(l, c.l, 1e-4);
    }
}

// The bytes of a saved file, by the offsets of the layout: entries at 0, extended colours at 256, spot
// records at 384, all big-endian.
TEST_F(PaletteFileTest, ASavedFileHoldsTheLayoutsBytes)
{
    const Palette p = Palette::Sample();
    FileParamRec target = RecordFor(folder.Path("warm.qpl"));
    ASSERT_EQ(WritePaletteFile(&target, p.entries, p.extended, p.spots), noErr);
    const std::string bytes = ReadAll(folder.Path("warm.qpl"));
    ASSERT_EQ(bytes.size(), 1696u);
    auto hex = [&](size_t at, size_t n) {
        std::string s;
        char b[3];
        for (size_t i = 0; i < n; ++i) {
            // Without the cast a byte such as 0xAB could widen as a negative char and print as
            // FFFFFFAB, which the three-byte buffer would cut to FF.
            std::snprintf(b, sizeof b, "%02X", uint8_t(bytes[at + i]));
            s += b;
        }
        return s;
    };
    EXPECT_EQ(hex(0, 16), "00002710138800000014001E0028ABCD");   // entry 0: R 0, G 10000, B 5000 ... marker
    EXPECT_EQ(hex(240, 16), "05DC27011388000F0014001E00280000");   // entry 15: R 1500, G 9985 ... marker 0
    EXPECT_EQ(hex(256, 8), "100022223333FFFF");                     // extended colour 0
    EXPECT_EQ(hex(376, 8), "100F22223333FFFF");                     // extended colour 15
    EXPECT_EQ(hex(384, 4), "03526564");                             // spot 0: "\pRed"
    // The name takes 64 bytes with its length byte; RGB adds 6 and CMYK 8, so the book number
    // follows at 64 + 14 = 78.
    EXPECT_EQ(hex(384 + 64, 14), "FFFF000001020001000200038000");   // its RGB then CMYK
    EXPECT_EQ(hex(384 + 78, 4), "00020011");                        // book 2, colour 17
    EXPECT_EQ(hex(384 + 82 * 15 + 78, 4), "00020020");              // spot 15: colour 32, the file's last bytes
    FileParamRec info = RecordFor(folder.Path("warm.qpl"));
    ASSERT_EQ(FileClass(kMsgGetFileInfo, 0, &info), 1);
    EXPECT_EQ(test_support::Unpacked(info.finderInfo.fdType), kPaletteFileType);
    EXPECT_EQ(test_support::Unpacked(info.finderInfo.fdCreator), kPaletteFileCreator);

    Palette back = Palette::Marked(7);
    FileParamRec source = RecordFor(folder.Path("warm.qpl"));
    ASSERT_EQ(LoadColors(&source, back.entries, back.extended, back.spots), noErr);
    EXPECT_EQ(std::memcmp(back.entries, p.entries, sizeof p.entries), 0);
    EXPECT_EQ(std::memcmp(back.extended, p.extended, sizeof p.extended), 0);
    EXPECT_EQ(std::memcmp(back.spots, p.spots, sizeof p.spots), 0);
}

// A file loads as far as it reaches; one shorter than the entries, or of another kind, loads nothing.
TEST_F(PaletteFileTest, ShortLongAndForeignFiles)
{
    const Palette p = Palette::Sample();
    FileParamRec whole = RecordFor(folder.Path("whole.qpl"));
    ASSERT_EQ(WritePaletteFile(&whole, p.entries, p.extended, p.spots), noErr);
    const std::string bytes = ReadAll(folder.Path("whole.qpl"));
    // Each array loads whole or not at all: at 1000 bytes, 616 remain after offset 384, room for
    // seven spot records, yet the caller's spots stay as they were. A .txt name is refused even
    // with valid contents, while a name without an extension is accepted.
    const struct {
        const char* name;
        size_t length;
        const char* tail;   // bytes after the palette's
        OSErr want;
        bool entries, extended, spots;
    } cases[] = {
        {"a.qpl", 256, "", noErr, true, false, false},
        {"b.qpl", 384, "", noErr, true, true, false},
        {"c.qpl", 1000, "", noErr, true, true, false},
        {"d.qpl", 1696, "trailing bytes are never read", noErr, true, true, true},
        {"e.qpl", 255, "", kPaletteTooShort, false, false, false},
        {"f.qpl", 0, "", kPaletteTooShort, false, false, false},
        {"g.txt", 1696, "", kPaletteWrongKind, false, false, false},
        {"untyped", 1696, "", noErr, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before LoadColors opens it.
        std::ofstream(path, std::ios::binary) << bytes.substr(0, c.length) << c.tail;
        Palette got = Palette::Marked(7);
        const Palette before = got;
        FileParamRec pb = RecordFor(path);
        EXPECT_EQ(LoadColors(&pb, got.entries, got.extended, got.spots), c.want);
        // An array that should not load is compared with its copy from before the call, so even a
        // partial overwrite fails.
        EXPECT_EQ(std::memcmp(got.entries, c.entries ? p.entries : before.entries, sizeof p.entries), 0);
        EXPECT_EQ(std::memcmp(got.extended, c.extended ? p.extended : before.extended, sizeof p.extended), 0);
        EXPECT_EQ(std::memcmp(got.spots, c.spots ? p.spots : before.spots, sizeof p.spots), 0);
    }
    Palette got = Palette::Marked(7);
    FileParamRec missing = RecordFor(folder.Path("missing.qpl"));
    EXPECT_EQ(LoadColors(&missing, got.entries, got.extended, got.spots), fnfErr);
    EXPECT_EQ(got.entries[3].red, 7);
}

TEST_F(PaletteFileTest, AFailedWriteIsAnsweredAndLeavesTheOldFile)
{
    const Palette p = Palette::Sample();
    FileParamRec nowhere = RecordFor(folder.Path("gone/x.qpl"));
    EXPECT_NE(WritePaletteFile(&nowhere, p.entries, p.extended, p.spots), noErr);

    // The disk takes no more than 1000 bytes of a file: the write fails half way, the old palette stays
    // whole and no temporary file is left beside it.
    const std::string old = folder.Path("old.qpl");
    std::ofstream(old, std::ios::binary) << "old palette";
    FileParamRec target = RecordFor(old);
    struct rlimit limit{}, saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again afterwards.
    limit = saved;
    limit.rlim_cur = 1000;
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error that WritePaletteFile can pass on.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit is lifted, so that gtest's own output is
    // not written under it.
    const OSErr err = WritePaletteFile(&target, p.entries, p.extended, p.spots);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(err, noErr);
    EXPECT_EQ(ReadAll(old), "old palette");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

// The number in the proposed name moves on only after a file of another kind was replaced.
TEST_F(PaletteFileTest, TheCounterAdvancesOnlyOverAFileOfAnotherKind)
{
    // The counter is a global, so the test sets its own starting value instead of relying on what
    // ran before.
    gPaletteCounter = 4;
    std::ofstream(folder.Path("notes.txt")) << "text";
    const struct { const char* name; bool replaces; int32_t counter; } steps[] = {
        {"new.qpl", false, 4}, {"new.qpl", true, 4}, {"notes.txt", true, 5}, {"other.qpl", false, 5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        HeadlessScriptModal(HeadlessModal().Reply({folder.Path(s.name)}));
        // The second script answers the question about replacing and is queued after the save
        // dialog's reply, because the dialogs open in that order. Step two replaces the file that
        // step one made.
        if (s.replaces)
            HeadlessScriptModal(HeadlessModal().Answer(1));   // yes, replace it
        EXPECT_EQ(SavePaletteWithDialog(), noErr);
        EXPECT_EQ(gPaletteCounter, s.counter);
        EXPECT_EQ(ReadAll(folder.Path(s.name)).size(), 1696u);
    }
    HeadlessScriptModal(HeadlessModal().Cancel());
    // A cancelled dialog answers 1, not noErr, and leaves the counter at 5.
    EXPECT_EQ(SavePaletteWithDialog(), 1);
    EXPECT_EQ(gPaletteCounter, 5);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

}  // namespace
