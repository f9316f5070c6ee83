// PreferencesFile.cpp - the preferences file: where it lies, reading, checking and upgrading it, writing it
// back, and the preset record.
//
// The file is the record as it lies in memory, which is little-endian on every machine this program runs
// on (asserted below), so the file is little-endian wherever it was written. The two grid reals are the
// only converted fields (NaturalizePreferences).
#include "shell/preferences/Preferences.h"

#include "chart/objects/chooser/PlotDialog.h"

#include "UI_Sources/UIFile/Naturalize.h"
#include "core/ResourceStrings.h"
#include "drawing/core/LargeCoords.h"
#include "fileio/streams/PlatformConversion.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the preferences file is the record's memory image: little-endian");

Boolean gFirstTimeThrough = false;

namespace {

constexpr int16_t kPrefsNameList = 4000;
constexpr int16_t kPrefsNameIndex = 31;
constexpr const char* kFallbackPrefsName = "Corvantine Preferences";
constexpr ResType kPresetType = FOUR_CHAR_CODE("HEXA");
constexpr int16_t kPresetId = 133;
constexpr Size kRecordSize = sizeof(PrefsRec);
constexpr double kSmallestGridSpacing = 1e-7;

// Where the file was found: its path, and whether it lies in the preferences folder (the only place it is
// ever written, moved or deleted; the others are read only).
struct PrefsLocation {
    std::string path;
    bool writable = false;
};

PrefsLocation gFound;

std::string PrefsFileName()
{
    Str255 name{};
    QVGetIndString(name, kPrefsNameList, kPrefsNameIndex);
    std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
    // A name is one leaf: never a path.
    if (text.empty() || text.find('/') != std::string::npos || text == "." || text == "..")
        return kFallbackPrefsName;
    return text;
}

// The POSIX path of the folder FindFolder answers for folderType; empty when there is none.
std::string FolderPath(OSType folderType, Boolean create)
{
    FSVolumeRefNum volume = 0;
    int32_t folder = 0;
    if (FindFolder(kOnSystemDisk, folderType, create, &volume, &folder) != noErr)
        return {};
    // Any leaf inside the folder gives its FSSpec; the folder's reference is that leaf's parent.
    FSSpec inside{};
    const unsigned char leaf[] = "\x01x";
    const OSErr made = FSMakeFSSpec(volume, folder, leaf, &inside);
    if (made != noErr && made != fnfErr)
        return {};
    FSRef folderRef{};
    if (GetParentRefFromFSSpec(&folderRef, &inside) != noErr)
        return {};
    UInt8 path[4096];
    if (FSRefMakePath(&folderRef, path, sizeof path) != noErr)
        return {};
    return reinterpret_cast<const char*>(path);
}

bool IsPlainFile(const std::string& path)
{
    struct stat info{};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string PreferencesFolderPath() { return FolderPath(kPreferencesFolderType, kCreateFolder); }

// The file in the preferences folder; else in the "corvantine" folder of the first system configuration
// folder; else beside the application's resources. Empty path when it is in none of them.
PrefsLocation LocatePrefsFile()
{
    const std::string name = PrefsFileName();
    const std::string preferences = PreferencesFolderPath();
    if (!preferences.empty() && IsPlainFile(preferences + "/" + name))
        return {preferences + "/" + name, true};
    const std::string system = FolderPath(kSystemFolderType, kDontCreateFolder);
    if (!system.empty() && IsPlainFile(system + "/corvantine/" + name))
        return {system + "/corvantine/" + name, false};
    const std::string share = ShareFolderPath();
    if (!share.empty() && IsPlainFile(share + "/" + name))
        return {share + "/" + name, false};
    return {};
}

// Writes bytes as the whole file at path: into a new file beside it, then renamed over it, so that a
// failed write leaves the old file as it was. False on any failure (nothing is left behind).
bool WriteWholeFile(const std::string& path, const void* bytes, size_t count)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const auto* p = static_cast<const uint8_t*>(bytes);
    size_t done = 0;
    bool ok = true;
    while (ok && done < count) {
        const ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

// The whole record in file form, written to the preferences folder. The record in memory is left as it was.
bool WriteRecordToPreferencesFolder(PrefsHandle prefs)
{
    const std::string folder = PreferencesFolderPath();
    if (folder.empty() || !prefs || GetHandleSize(prefs) != kRecordSize)
        return false;
    std::vector<uint8_t> image(kRecordSize);
    std::memcpy(image.data(), *prefs, kRecordSize);
    NaturalizePreferences(image.data(), 0);
    return WriteWholeFile(folder + "/" + PrefsFileName(), image.data(), image.size());
}

// Reads the whole file; false when it cannot be opened or read. Reads at most one byte more than a record,
// enough to tell an over-long file.
enum class ReadResult { kRead, kCannotOpen, kReadFailed };
ReadResult ReadPrefsBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return ReadResult::kCannotOpen;
    bytes->assign(kRecordSize + 1, 0);
    size_t done = 0;
    bool ok = true;
    while (done < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes->resize(done);
    return ok ? ReadResult::kRead : ReadResult::kReadFailed;
}

// A file this program cannot use keeps the bytes it had under "<name>.corrupt" beside it (a newer version's
// settings, or a damaged file someone may want back); only in the preferences folder. The bytes are the
// ones read, since an upgrade step may have written the file since.
void KeepAside(const PrefsLocation& where, const std::vector<uint8_t>& bytes)
{
    if (where.writable && !where.path.empty())
        WriteWholeFile(where.path + ".corrupt", bytes.data(), bytes.size());
}

// A file longer than any record was read only as far as that showed: it goes aside whole, as it stands,
// under the name of a kept-aside copy; only in the preferences folder.
void MoveAside(const PrefsLocation& where)
{
    if (where.writable && !where.path.empty())
        std::rename(where.path.c_str(), (where.path + ".corrupt").c_str());
}

void DisposeCurrentPrefs()
{
    DisposeHandle(currentPrefs);
    currentPrefs = PrefsHandle();
}

bool GridSpacingUnusable(double spacing) { return !(std::fabs(spacing) >= kSmallestGridSpacing); }

// One upgrade step's refusal: the count becomes 20 and the record shrinks to 20 bytes, so that it is
// replaced by defaults.
Boolean RefuseStep(FileParamRec* pb, PrefsHandle prefs)
{
    pb->byteCount = 20;
    SetHandleSize(prefs, 20);
    return false;
}

// The record's bytes, bounded by the handle: every move of the steps stays inside it.
uint8_t* RecordBytes(PrefsHandle prefs) { return reinterpret_cast<uint8_t*>(*prefs); }

void SetRecordVersion(PrefsHandle prefs, int16_t version) { std::memcpy(RecordBytes(prefs), &version, 2); }

int16_t RecordVersion(PrefsHandle prefs)
{
    int16_t version = 0;
    if (GetHandleSize(prefs) >= 2)
        std::memcpy(&version, RecordBytes(prefs), 2);
    return version;
}

// Grows the record to size bytes; the new bytes are zero. False when memory runs out.
bool GrowRecord(PrefsHandle prefs, Size size)
{
    const Size old = GetHandleSize(prefs);
    if (old >= size)
        return true;
    SetHandleSize(prefs, size);
    if (MemError() != noErr || GetHandleSize(prefs) != size)
        return false;
    std::memset(RecordBytes(prefs) + old, 0, static_cast<size_t>(size - old));
    return true;
}

}  // namespace

Boolean UpdatePrefLessThanV20(FileParamRec* pb, PrefsHandle prefs) { return RefuseStep(pb, prefs); }

Boolean UpdatePrefV20ToV21(FileParamRec* pb, PrefsHandle prefs)
{
    constexpr Size kV21Size = 1134;
    if (pb->byteCount < 916 || !GrowRecord(prefs, kV21Size))
        return RefuseStep(pb, prefs);
    // The 262 bytes inserted at 724 push what followed to 986; only what fits the 1,134-byte record moves.
    const size_t tail = static_cast<size_t>(std::min<int32_t>(pb->byteCount, kV21Size) - 724);
    const size_t moved = std::min<size_t>(tail, kV21Size - 986);
    std::memmove(RecordBytes(prefs) + 986, RecordBytes(prefs) + 724, moved);
    std::memset(RecordBytes(prefs) + 724, 0, 986 - 724);
    pb->byteCount = kV21Size;
    SetRecordVersion(prefs, 21);
    return true;
}

Boolean UpdatePrefV21ToV22(FileParamRec* pb, PrefsHandle prefs)
{
    if (pb->byteCount != 1134 || !GrowRecord(prefs, kRecordSize))
        return RefuseStep(pb, prefs);
    // The chart-advisor block moves from 622 to 1006; the chart part is new.
    std::memmove(RecordBytes(prefs) + 1006, RecordBytes(prefs) + 622, 512);
    std::memset(RecordBytes(prefs) + 622, 0, 1006 - 622);
    InitQV40ChartPrefs(prefs);
    SetRecordVersion(prefs, 22);
    // A default file first, then the upgraded record over it (the count stays 1,134).
    const PrefsHandle upgraded = currentPrefs;
    NewPrefsFile();
    DisposeHandle(currentPrefs);
    currentPrefs = upgraded;
    SavePrefsFile();
    return true;
}

Boolean UpdatePrefV22ToV23(FileParamRec* pb, PrefsHandle prefs)
{
    if (pb->byteCount != 1816 || !GrowRecord(prefs, kRecordSize))
        return RefuseStep(pb, prefs);
    std::memset(RecordBytes(prefs) + 1816, 0, 22);
    SetRecordVersion(prefs, 23);
    return true;
}

Boolean UpdatePrefV23ToV24(FileParamRec* pb, PrefsHandle prefs)
{
    if (pb->byteCount != 1838 || !GrowRecord(prefs, kRecordSize))
        return RefuseStep(pb, prefs);
    std::memset(RecordBytes(prefs) + 1838, 0, 128);
    pb->byteCount = static_cast<int32_t>(kRecordSize);
    SetRecordVersion(prefs, 24);
    return true;
}

Boolean UpdatePrefs(FileParamRec* pb, PrefsHandle prefs)
{
    if (!pb || !prefs)
        return false;
    for (int16_t pass = RecordVersion(prefs); pass <= 24; ++pass) {
        const int16_t version = RecordVersion(prefs);
        if (version < 20)
            UpdatePrefLessThanV20(pb, prefs);
        else if (version == 20)
            UpdatePrefV20ToV21(pb, prefs);
        else if (version == 21)
            UpdatePrefV21ToV22(pb, prefs);
        else if (version == 22)
            UpdatePrefV22ToV23(pb, prefs);
        else if (version == 23)
            UpdatePrefV23ToV24(pb, prefs);
        if (GetHandleSize(prefs) < 2)
            break;
    }
    return GetHandleSize(prefs) == kRecordSize && RecordVersion(prefs) == kPrefsVersion;
}

Boolean ApplyPreferencePreset()
{
    Handle preset = GetResource(kPresetType, kPresetId);
    if (!preset)
        return false;
    const Size size = GetHandleSize(preset);
    // A preset must be a whole record: a shorter or longer one would leave the record unreadable.
    if (!currentPrefs || size != kRecordSize) {
        ReleaseResource(preset);
        return false;
    }
    std::memcpy(*currentPrefs, *preset, static_cast<size_t>(size));
    ReleaseResource(preset);
    return true;
}

void NewPrefsFile()
{
    InitPrefs(true);
    if (!currentPrefs)
        return;
    ApplyPreferencePreset();
    WriteRecordToPreferencesFolder(currentPrefs);
    gFound = {PreferencesFolderPath() + "/" + PrefsFileName(), true};
}

Boolean SavePrefsFile()
{
    if (!currentPrefs || GetHandleSize(currentPrefs) != kRecordSize)
        return false;
    // Wherever the file was read from, it is written to the preferences folder.
    if (!WriteRecordToPreferencesFolder(currentPrefs))
        return false;
    gFound = {PreferencesFolderPath() + "/" + PrefsFileName(), true};
    return true;
}

Boolean DeletePrefsFile()
{
    const PrefsLocation where = LocatePrefsFile();
    if (where.path.empty() || !where.writable)
        return false;
    return ::unlink(where.path.c_str()) == 0;
}

Boolean OpenPrefs()
{
    gFirstTimeThrough = false;
    gFound = LocatePrefsFile();
    bool makeNew = gFound.path.empty();
    if (!makeNew) {
        std::vector<uint8_t> bytes;
        const ReadResult read = ReadPrefsBytes(gFound.path, &bytes);
        if (read == ReadResult::kCannotOpen)
            return false;
        if (read == ReadResult::kReadFailed) {
            makeNew = true;
        } else if (bytes.size() > static_cast<size_t>(kRecordSize)) {
            // Longer than any record this program knows: moved aside, and a new default file.
            MoveAside(gFound);
            DisposeCurrentPrefs();
            NewPrefsFile();
        } else {
            DisposeCurrentPrefs();
            InitPrefs(false);
            if (!currentPrefs)
                return false;
            // A shorter file keeps the bytes it has; the rest of the record stays zero.
            std::memcpy(*currentPrefs, bytes.data(), bytes.size());
            ApplyPreferencePreset();
            if ((**currentPrefs).version >= 22)
                NaturalizePreferences(*currentPrefs, 1);
            DrawingGridRec& grid = (**currentPrefs).drawingGrid;
            if (GridSpacingUnusable(grid.hSpacingReal) || GridSpacingUnusable(grid.vSpacingReal))
                GetDefaultGridSize(&grid, ((**currentPrefs).optionFlags & kPrefsPlainGridFlags) == 0);
            // Version 24 has the layout of 25 and no upgrade step: it is taken as it is.
            if ((**currentPrefs).version == 24)
                (**currentPrefs).version = kPrefsVersion;
            if ((**currentPrefs).version != kPrefsVersion) {
                FileParamRec pb{};
                pb.byteCount = static_cast<int32_t>(bytes.size());
                if (!UpdatePrefs(&pb, currentPrefs)) {
                    KeepAside(gFound, bytes);
                    DisposeCurrentPrefs();
                    InitPrefs(true);
                    SavePrefsFile();
                }
            }
        }
    }
    if (makeNew) {
        gFirstTimeThrough = true;
        DisposeCurrentPrefs();
        NewPrefsFile();
    }
    if (currentPrefs && GetHandleSize(currentPrefs) == kRecordSize) {
        printOptions = static_cast<int32_t>((**currentPrefs).printOptions);
        TakePlotSettings((**currentPrefs).plotSettings);
    }
    return currentPrefs && GetHandleSize(currentPrefs) == kRecordSize;
}
