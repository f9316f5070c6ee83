// PrefsFileFuzz.cpp - the preferences file is bytes anyone may have left in the configuration folder: of any
// length and any version, opening it gives a whole record of the current version with usable grid spacings,
// with no overrun, whatever the upgrade steps make of it. A file that is not taken as it stands is kept aside
// unchanged under "<name>.corrupt"; what was read is saved and reads back equal.
//
// Input: the file's bytes.
#include "shell/preferences/Preferences.h"
#include "tests/support/FuzzApplication.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::FuzzCheck;

std::vector<uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Record()
{
    const auto* p = reinterpret_cast<const uint8_t*>(*currentPrefs);
    return {p, p + GetHandleSize(currentPrefs)};
}

bool WholeCurrentRecord()
{
    return currentPrefs && GetHandleSize(currentPrefs) == Size(sizeof(PrefsRec)) &&
           (**currentPrefs).version == kPrefsVersion;
}

// The preferences file's path: where the first opening, with no file yet, writes the default one. Its
// configuration folders are scratch folders of the run's own.
const fs::path& PrefsPath()
{
    static const fs::path path = [] {
        static test_support::ScratchFolder system("prefs-fuzz-system");
        ::setenv("XDG_CONFIG_DIRS", system.Path().c_str(), 1);
        const fs::path folder = fs::path(test_support::StartFuzzApplication("prefs-fuzz", 480, 640).Path()) /
                                "corvantine";
        FuzzCheck(OpenPrefs() && WholeCurrentRecord());
        fs::path made;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                made = entry.path();
        FuzzCheck(!made.empty());
        return made;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& path = PrefsPath();
    const fs::path aside = path.string() + ".corrupt";
    fs::remove(aside);
    const std::vector<uint8_t> input(data, data + size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        FuzzCheck(bool(out));
    }

    FuzzCheck(OpenPrefs());
    FuzzCheck(WholeCurrentRecord());
    const DrawingGridRec& grid = (**currentPrefs).drawingGrid;
    FuzzCheck(std::fabs(grid.hSpacingReal) >= 1e-7 && std::fabs(grid.vSpacingReal) >= 1e-7);
    // Longer than a record: never read, kept aside as it was.
    if (size > sizeof(PrefsRec))
        FuzzCheck(fs::exists(aside));
    if (fs::exists(aside))
        FuzzCheck(Bytes(aside) == input);
    // The file is the one left there, or a whole record written over it.
    const std::vector<uint8_t> file = Bytes(path);
    FuzzCheck(file == input || file.size() == sizeof(PrefsRec));

    const std::vector<uint8_t> read = Record();
    FuzzCheck(SavePrefsFile());
    FuzzCheck(OpenPrefs() && WholeCurrentRecord());
    FuzzCheck(Record() == read);
    return 0;
}
