/*
 * Drives the opening, saving and deleting of the preferences file through real files in scratch
 * folders, checking both the bytes on disk and the record in memory. The fixture points the two
 * configuration variables at those folders and empties the global record, so each test starts as
 * on a first run. A test then plants a file image or lets OpenPrefs write a default one, opens it,
 * and compares. Bytes before 1784 can be compared directly between file and record; the grid
 * spacings, at 1794 and 1804, have a file form of their own.
 */
#include "shell/preferences/Preferences.h"

#include "drawing/core/LargeCoords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using test_support::ScopedEnv;
using test_support::ScratchFolder;

constexpr const char* kName = "Corvantine Preferences";

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed size
// or content comparison.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent folders first, since an output stream creates none. The stream closes on
// return, so the bytes are on disk before the next OpenPrefs.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A private configuration home and system configuration folder; the preferences and their globals as
// the test found them come back after.
class PrefsFile : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The handle found before the test is not disposed, because the global points to it again
        // afterwards.
        if (currentPrefs != saved_)
            DisposeHandle(currentPrefs);
        currentPrefs = saved_;
        gFirstTimeThrough = savedFirst_;
        printOptions = savedPrintOptions_;
    }
    std::string HomeFile() const { return folder_.Path("home/corvantine/") + kName; }
    std::string SystemFile() const { return folder_.Path("system/corvantine/") + kName; }
    // A version-25 file image of n bytes (n may pass a record's size) whose bytes count up.
    static std::vector<uint8_t> Image(size_t n, int16_t version = kPrefsVersion)
    {
        std::vector<uint8_t> bytes(n);
        // The pattern runs 3, 10, 17 and so on modulo 256, repeating only after 256 bytes, so
        // bytes shifted by a smaller distance do not match.
        for (size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 3);
        // A one-byte image has no room for a version and stays the single byte 3, whatever version
        // was asked for.
        if (n >= 2)
            std::memcpy(bytes.data(), &version, 2);
        return bytes;
    }
    std::vector<uint8_t> Record() const
    {
        // Returns a copy, so it can still be compared after a later OpenPrefs has replaced or
        // changed the record.
        const auto* p = reinterpret_cast<const uint8_t*>(*currentPrefs);
        return {p, p + GetHandleSize(currentPrefs)};
    }

    // Member order matters: the saved values must be taken before started_ clears the globals, and
    // folder_ must exist before the two variables are set from its paths.
    PrefsHandle saved_ = currentPrefs;
    Boolean savedFirst_ = gFirstTimeThrough;
    int32_t savedPrintOptions_ = printOptions;
    ScratchFolder folder_{"corvantine-prefs"};
    ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    ScopedEnv system_{"XDG_CONFIG_DIRS", folder_.Path("system")};
    bool started_ = [] {
        currentPrefs = PrefsHandle();
        gFirstTimeThrough = false;
        return true;
    }();
};

TEST_F(PrefsFile, ANewFileIsTheDefaultRecordLittleEndianWithBigEndianGridRealsAndReadsBackEqual)
{
    ASSERT_TRUE(OpenPrefs());
    EXPECT_TRUE(gFirstTimeThrough);
    const std::vector<uint8_t> file = ReadFile(HomeFile());
    ASSERT_EQ(file.size(), 1966u);
    // Bytes 0 and 1 are version 25, low byte first; bytes 6 to 9 are 0x0C, the value printOptions
    // must also hold.
    const std::array<uint8_t, 10> head = {25, 0, 0xA1, 0x19, 0x00, 0x01, 0x0C, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 10), std::vector<uint8_t>(head.begin(), head.end()));
    EXPECT_EQ(printOptions, 0x0C);
    // 4608.0 (a quarter inch) or 3628.5 (half a centimetre) as 80-bit extended reals, sign and exponent first.
    const bool inches = GetDefaultGridSize(nullptr, false) == 4608.0;
    // 4608 is 1.125 times 2 to the 12th: the exponent is 16383 + 12 = 0x400B and the leading
    // mantissa byte 0x90. 3628.5 has exponent 0x400A and mantissa 0xE2C8.
    const std::array<uint8_t, 10> real = inches ? std::array<uint8_t, 10>{0x40, 0x0B, 0x90, 0, 0, 0, 0, 0, 0, 0}
                                                : std::array<uint8_t, 10>{0x40, 0x0A, 0xE2, 0xC8, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(real.begin(), real.end(), file.begin() + 1794));
    EXPECT_TRUE(std::equal(real.begin(), real.end(), file.begin() + 1804));

    const std::vector<uint8_t> made = Record();
    ASSERT_TRUE(OpenPrefs());
    EXPECT_FALSE(Record() != made) << "the record read back differs from the one written";
}

TEST_F(PrefsFile, GridSpacingsConvertExactlyBothWays)
{
    ASSERT_TRUE(OpenPrefs());
    // Neither value survives a rounding to 13 significant digits.
    (**currentPrefs).drawingGrid.hSpacingReal = 1234.5678901234567;
    (**currentPrefs).drawingGrid.vSpacingReal = 0.1 + 0.2;
    ASSERT_TRUE(SavePrefsFile());
    ASSERT_TRUE(OpenPrefs());
    // The unary plus hands EXPECT_EQ a copy of the value, as the macro takes its arguments by
    // reference.
    EXPECT_EQ(+(**currentPrefs).drawingGrid.hSpacingReal, 1234.5678901234567);
    EXPECT_EQ(+(**currentPrefs).drawingGrid.vSpacingReal, 0.1 + 0.2);
}

TEST_F(PrefsFile, AShortFileKeepsItsBytesAndTheRestIsZeroWithTheGridRebuilt)
{
    const std::vector<uint8_t> image = Image(1000);
    WriteFile(HomeFile(), image);
    ASSERT_TRUE(OpenPrefs());
    EXPECT_FALSE(gFirstTimeThrough);
    const std::vector<uint8_t> record = Record();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), record.begin()));
    // Bytes 1784 to 1813 are left out of both zero checks: they belong to the grid, whose missing
    // spacings are replaced by defaults.
    EXPECT_TRUE(std::all_of(record.begin() + 1000, record.begin() + 1784, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(record.begin() + 1814, record.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(+(**currentPrefs).drawingGrid.hSpacingReal, GetDefaultGridSize(nullptr, false));
}

// Files the program cannot use as they are: each ends as the default record, saved, with the old bytes kept
// aside; version 24 has the current layout and is kept.
TEST_F(PrefsFile, OverLongOldAndDamagedFilesAreMovedAsideAndVersion24IsKept)
{
    struct Case {
        const char* what;
        size_t size;
        int16_t version;
        bool kept;
    };
    const Case cases[] = {
        {"one byte longer than a record", 1967, 25, false},
        {"far longer than a record", 8000, 25, false},   // kept aside whole, not as far as it was read
        {"version 23", 1838, 23, false},
        {"version 22", 1816, 22, false},
        {"version 20 as long as a record", 1966, 20, false},   // its step must stay inside the record
        {"version 21", 1134, 21, false},
        {"older than 20", 400, 5, false},
        {"newer than 25", 1966, 26, false},
        {"a single byte", 1, 0, false},
        {"version 24", 1966, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's ".corrupt" file too, which could otherwise satisfy or break
        // this case's checks.
        std::filesystem::remove_all(folder_.Path("home"));
        std::vector<uint8_t> image = Image(c.size, c.version);
        // Byte 1814 is the end of the second spacing; shorter images, such as the 1134-byte one,
        // would be overrun by the copies.
        if (c.size >= 1804 + 10) {
            // Usable grid spacings in file form (4608.0), so that only the version decides.
            const uint8_t real[10] = {0x40, 0x0B, 0x90, 0, 0, 0, 0, 0, 0, 0};
            std::memcpy(image.data() + 1794, real, 10);
            std::memcpy(image.data() + 1804, real, 10);
        }
        WriteFile(HomeFile(), image);
        ASSERT_TRUE(OpenPrefs());
        EXPECT_EQ((**currentPrefs).version, kPrefsVersion);
        EXPECT_EQ(ReadFile(HomeFile()).size(), 1966u);
        if (c.kept) {
            const std::vector<uint8_t> record = Record();
            ASSERT_EQ(record.size(), 1966u);
            // Skips the version, which goes from 24 to 25, and stops at 2 + 1782 = 1784, ahead of
            // the grid.
            EXPECT_EQ(std::memcmp(image.data() + 2, record.data() + 2, 1782), 0) << "the record read";
            EXPECT_FALSE(std::filesystem::exists(HomeFile() + ".corrupt"));
        } else {
            EXPECT_EQ(+(**currentPrefs).optionFlags, kPrefsDefaultOptionFlags);
            EXPECT_EQ(ReadFile(HomeFile() + ".corrupt"), image);
        }
        DisposeHandle(currentPrefs);
        // Without this, TearDown would dispose the last case's handle a second time.
        currentPrefs = PrefsHandle();
    }
}

TEST_F(PrefsFile, AFileOnlyInTheSystemFolderIsReadThereAndSavedToTheConfigurationHome)
{
    // A file with option flags 0x20 only, moved from the configuration home to the system folder.
    ASSERT_TRUE(OpenPrefs());
    (**currentPrefs).optionFlags = 0x20;
    ASSERT_TRUE(SavePrefsFile());
    std::filesystem::create_directories(folder_.Path("system/corvantine"));
    // A rename, not a copy: with nothing left in the configuration home, OpenPrefs has to turn to
    // the system folder.
    std::filesystem::rename(HomeFile(), SystemFile());
    const std::vector<uint8_t> systemBytes = ReadFile(SystemFile());

    ASSERT_TRUE(OpenPrefs());
    // The default record has more flags set than 0x20, so this value can only have come from the
    // system file.
    EXPECT_EQ(+(**currentPrefs).optionFlags, 0x20u);
    EXPECT_FALSE(gFirstTimeThrough);
    EXPECT_FALSE(DeletePrefsFile()) << "a file outside the configuration home is never deleted";
    ASSERT_TRUE(SavePrefsFile());
    EXPECT_EQ(ReadFile(HomeFile()), systemBytes);
    EXPECT_EQ(ReadFile(SystemFile()), systemBytes) << "the system folder is never written";
}

TEST_F(PrefsFile, SavingWhereNothingCanBeWrittenAnswersFalseAndKeepsTheRecord)
{
    ASSERT_TRUE(OpenPrefs());
    const std::vector<uint8_t> record = Record();
    // The configuration home is a plain file: no folder can be made in it.
    std::filesystem::remove_all(folder_.Path("home"));
    // Saving needs a folder below "home", and a plain file of that name blocks it whatever the
    // user's permissions.
    WriteFile(folder_.Path("home"), {1, 2, 3});
    EXPECT_FALSE(SavePrefsFile());
    EXPECT_EQ(Record(), record);
    EXPECT_FALSE(DeletePrefsFile());
}

}  // namespace
