// Files.cpp - the File Manager over POSIX: the registries of volumes, folders and items met in the run,
// and the one table of open data forks.
//
// Owns gVolumes (st_dev -> volume reference number -1 - index), gFolders (canonical folder path <->
// directory id; a volume's mount point is fsRtDirID and stays out of it), gItems (canonical path <-> the id
// an FSRef holds) and gLongNames (folder + short leaf -> the long POSIX leaf it was made from), which only
// grow, and gForks, the fork table: reference number n is slot n - 1; a closed slot has descriptor -1 and
// is reused.
#include "toolbox/files/Files.h"

#include "toolbox/files/TemporaryItems.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// Carries out File Manager calls on POSIX files by translating between three kinds of name and a
// path. An FSSpec passes through SpecFolder and SpecPath, an FSRef holds an index into the item
// registry, and a fork reference number selects a slot of the fork table; MakeSpec and ItemID go
// the other way. The FS and PB read and write calls meet in Position, ReadAt and WriteAt, which
// keep the fork's mark. The registries and the table are plain globals with no lock, so callers
// have to serialise their calls. Many failures pass through Noted, which keeps the errno for
// FSLastSystemError.
constexpr size_t kMaxForks = 32767;   // reference numbers are positive 16-bit values
constexpr size_t kMaxLeafBytes = 63;  // an FSSpec's name field

// Volumes are recognised by device, not by path, so two folders with the same st_dev share one
// record and one reference number.
struct VolumeRec {
    dev_t device;
    std::string mountPoint;   // the outermost folder on the volume, for statvfs
};

// One slot of the fork table. The mark lives here because reads and writes use pread and pwrite,
// which neither use nor move the descriptor's own offset.
struct OpenForkRec {
    int fd = -1;
    int64_t mark = 0;
    SInt8 permissions = fsRdPerm;
    // Taken from the access the open really got, so a fsCurPerm open that fell back to reading has
    // false here.
    bool canWrite = false;
    FSVolumeRefNum volume = 0;
    uint32_t item = 0;   // the FSRef id of the file
};

std::vector<VolumeRec> gVolumes;
std::vector<std::string> gFolders;   // directory id kFirstDirectoryID + index
std::unordered_map<std::string, int32_t> gFolderIDs;
std::vector<std::string> gItems;     // FSRef id index + 1
std::unordered_map<std::string, uint32_t> gItemIDs;
std::vector<OpenForkRec> gForks;
std::unordered_map<std::string, std::string> gLongNames;

// The system's error behind the last failure of this thread, with the code it was answered with.
thread_local int gLastSystemError = 0;
// Kept beside the errno so that FSLastSystemError can tell whether the code a caller holds is the
// one this errno belongs to.
thread_local OSErr gLastSystemErrorCode = noErr;

// Answers code for the system error err, which the caller may then tell in words (FSLastSystemError).
OSErr Noted(int err, OSErr code)
{
    gLastSystemError = err;
    gLastSystemErrorCode = code;
    return code;
}

// The code of a failed change to an item (its mode, lock, times).
OSErr ChangeErrno(int err)
{
    // A read-only volume answers wPrErr here, while OpenErrno answers permErr for the same EROFS.
    return Noted(err, err == ENOENT || err == ENOTDIR ? OSErr{fnfErr}
                      : err == EACCES || err == EPERM  ? OSErr{permErr}
                      : err == EROFS                   ? OSErr{wPrErr}
                                                       : OSErr{ioErr});
}

std::string Join(const std::string& folder, const std::string& leaf)
{
    // The root already ends in '/': "/" and "a" give "/a", not "//a". The registries compare paths
    // as text, so a doubled slash would make a second name for one item.
    return (folder == "/" ? "" : folder) + "/" + leaf;
}

// ---- Long names ------------------------------------------------------------------------------------------

constexpr size_t kHashSuffixBytes = 9;   // '#' and 8 hex digits
// Counted with its point, so ".textclip" (9 bytes) is kept and anything longer is dropped.
constexpr size_t kMaxKeptExtension = 9;  // bytes of the extension kept, its point included

// Unsigned arithmetic wraps by definition, so a name has the same hash in every run. ResolveLeaf
// depends on that when it recomputes short forms from the names on disk; with another hash, short
// forms handed out by an earlier run would match nothing.
uint32_t NameHash(const std::string& name)
{
    uint32_t hash = 2166136261u;   // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// The 63-byte form of a longer leaf: its start, cut on a character boundary, '#', the hash of the whole
// name in hex, and its extension when short.
std::string ShortLeaf(const std::string& leaf)
{
    std::string extension;
    const size_t dot = leaf.rfind('.');
    // A point in front, as in ".profile", starts a hidden name and not an extension; a point at
    // the very end has nothing after it to keep.
    if (dot != std::string::npos && dot > 0 && leaf.size() - dot <= kMaxKeptExtension && leaf.size() - dot > 1)
        extension = leaf.substr(dot);
    // With ".mov" kept, 63 - 9 - 4 leaves 50 bytes for the start of the name, and 50 + 9 + 4 is 63
    // again.
    size_t keep = kMaxLeafBytes - kHashSuffixBytes - extension.size();
    // leaf[keep] is the first byte left out. If it is a continuation byte, the cut falls inside a
    // character and moves back to that character's first byte, so the result may be a few bytes
    // under 63.
    while (keep > 0 && (static_cast<unsigned char>(leaf[keep]) & 0xC0) == 0x80)
        --keep;   // never end inside a UTF-8 sequence
    char suffix[kHashSuffixBytes + 1];
    std::snprintf(suffix, sizeof suffix, "#%08X", NameHash(leaf));
    return leaf.substr(0, keep) + suffix + extension;
}

// Tests the shape alone: a '#' followed by 8 hex digits at any place, since an extension may
// follow. An ordinary file may be called "a#0000BEEF.txt", so a true answer is only a reason for
// ResolveLeaf to look on the disk.
bool LooksShortened(const std::string& leaf)
{
    if (leaf.size() < kHashSuffixBytes)
        return false;
    // Goes from the last '#' back to the first. A '#' at index 0 has to end the loop explicitly: 0
    // - 1 wraps to npos, and rfind would start again from the end.
    for (size_t hash = leaf.rfind('#'); hash != std::string::npos; hash = hash == 0 ? std::string::npos : leaf.rfind('#', hash - 1)) {
        if (leaf.size() - hash < kHashSuffixBytes)
            continue;
        bool hex = true;
        for (size_t i = hash + 1; i < hash + kHashSuffixBytes; ++i)
            hex = hex && std::isxdigit(static_cast<unsigned char>(leaf[i]));
        if (hex)
            return true;
    }
    return false;
}

// The POSIX leaf that leaf stands for in folder: itself, or the long name whose short form it is (one
// made this run, else one found by looking in the folder).
std::string ResolveLeaf(const std::string& folder, const std::string& leaf)
{
    // Leaves without the hash shape return here, at no cost in system calls.
    if (!LooksShortened(leaf))
        return leaf;
    struct stat info;
    const auto made = gLongNames.find(Join(folder, leaf));
    // The remembered long name counts only while its item exists. lstat lets a link with a missing
    // target count as existing.
    if (made != gLongNames.end() && lstat(Join(folder, made->second).c_str(), &info) == 0)
        return made->second;
    // An item that really bears the short-looking name comes before a search for a longer one.
    if (lstat(Join(folder, leaf).c_str(), &info) == 0)
        return leaf;
    if (DIR* dir = opendir(folder.c_str())) {
        std::string found;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // Names of 63 bytes or fewer are never shortened, so they are passed over without
            // hashing. The first match in readdir order is taken.
            if (name.size() > kMaxLeafBytes && ShortLeaf(name) == leaf) {
                found = name;
                break;
            }
        }
        closedir(dir);
        if (!found.empty())
            return found;
    }
    // Nothing exists under either name. The long name made earlier is still preferred, so that
    // creating the item gives it that name and not the short form.
    return made != gLongNames.end() ? made->second : leaf;
}

// ---- Registries ------------------------------------------------------------------------------------------

FSVolumeRefNum VolumeOf(dev_t device, const std::string& folder)
{
    for (size_t i = 0; i < gVolumes.size(); ++i)
        if (gVolumes[i].device == device)
            return static_cast<FSVolumeRefNum>(-1 - static_cast<int>(i));
    // Climb to the mount point: unlike the folder that made us meet the volume, it stays as long as the
    // volume does.
    std::string top = folder;
    // For "/mnt/usb/a/b" on a device mounted at "/mnt/usb", the climb passes "/mnt/usb/a" and
    // stops at "/mnt/usb", because "/mnt" reports another device.
    while (top != "/") {
        const size_t slash = top.rfind('/');
        const std::string parent = slash == 0 || slash == std::string::npos ? "/" : top.substr(0, slash);
        struct stat info;
        if (stat(parent.c_str(), &info) != 0 || info.st_dev != device)
            break;
        top = parent;
    }
    gVolumes.push_back({device, top});
    // After the push the size is the new index + 1, so its negative equals -1 - index: the first
    // volume is -1, the second -2.
    return static_cast<FSVolumeRefNum>(-static_cast<int>(gVolumes.size()));
}

const VolumeRec* FindVolume(FSVolumeRefNum vRefNum)
{
    // Zero and positive numbers give a negative index and so no volume. The pointer returned
    // points into gVolumes and holds only until VolumeOf adds a record.
    const int index = -1 - vRefNum;
    if (index < 0 || index >= static_cast<int>(gVolumes.size()))
        return nullptr;
    return &gVolumes[static_cast<size_t>(index)];
}

// The id of a canonical folder path, registered on first sight, and its volume.
OSErr FolderID(const std::string& folder, int32_t* dirID, FSVolumeRefNum* vRefNum)
{
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return dirNFErr;
    *vRefNum = VolumeOf(info.st_dev, folder);
    // Tested before the registry is consulted, which is what keeps mount points out of gFolders.
    // FindVolume cannot return null here, as VolumeOf has just found or added the record.
    if (folder == FindVolume(*vRefNum)->mountPoint) {
        *dirID = fsRtDirID;
        return noErr;
    }
    auto it = gFolderIDs.find(folder);
    if (it == gFolderIDs.end()) {
        // Refuses a new folder before its id could pass the end of the 32-bit range.
        if (gFolders.size() >= static_cast<size_t>(INT32_MAX - kFirstDirectoryID))
            return dirNFErr;
        // The vector and the map have to grow together: the id stored in the map is the index of
        // the string just pushed, counted from kFirstDirectoryID.
        gFolders.push_back(folder);
        it = gFolderIDs.emplace(folder, kFirstDirectoryID + static_cast<int32_t>(gFolders.size() - 1)).first;
    }
    *dirID = it->second;
    return noErr;
}

const std::string* FolderPath(int32_t dirID)
{
    // The difference is compared in 64 bits. The pointer returned points into gFolders and may
    // dangle once FolderID registers another folder, so callers that go on to register folders
    // copy the string first.
    if (dirID < kFirstDirectoryID || dirID - kFirstDirectoryID >= static_cast<int64_t>(gFolders.size()))
        return nullptr;
    return &gFolders[static_cast<size_t>(dirID - kFirstDirectoryID)];
}

// Ids start at 1, so an FSRef of all zero bytes names nothing. An id stands for a path and not for
// an inode: after a rename it still names the old path, and whatever is created there later
// answers to it.
uint32_t ItemID(const std::string& path)
{
    auto it = gItemIDs.find(path);
    if (it != gItemIDs.end())
        return it->second;
    gItems.push_back(path);
    return gItemIDs.emplace(path, static_cast<uint32_t>(gItems.size())).first->second;
}

void MakeRef(uint32_t id, FSRef* ref)
{
    // The bytes past the id are cleared too, so that two references to one item are equal byte for
    // byte.
    std::memset(ref, 0, sizeof *ref);
    std::memcpy(ref->hidden, &id, sizeof id);
}

const std::string* RefPath(const FSRef* ref)
{
    if (!ref)
        return nullptr;
    uint32_t id = 0;
    std::memcpy(&id, ref->hidden, sizeof id);
    // Rejects the zeroed reference and ids this run has not given out. The pointer returned holds
    // only until ItemID adds an item.
    if (id == 0 || id > gItems.size())
        return nullptr;
    return &gItems[id - 1];
}

// The canonical absolute path of an existing item, or the errno of the failure.
int Canonical(const std::string& path, std::string* out)
{
    // With a null buffer realpath allocates the result, which has to be freed here. It resolves
    // links and "..", and fails when the item does not exist.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return errno;
    out->assign(resolved);
    std::free(resolved);
    return 0;
}

// The folder that holds spec's item, checked against the volume.
OSErr SpecFolder(const FSSpec& spec, const std::string** folder)
{
    const VolumeRec* volume = FindVolume(spec.vRefNum);
    if (!volume)
        return nsvErr;
    // The mount point has no entry in gFolders, so its fixed id is answered from the volume
    // record.
    const std::string* path = spec.parID == fsRtDirID ? &volume->mountPoint : FolderPath(spec.parID);
    if (!path)
        return dirNFErr;
    struct stat info;
    // Looked at again on each use: since it was registered, the folder may have been removed,
    // replaced by a file or covered by another mount.
    if (stat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_dev != volume->device)
        return dirNFErr;
    *folder = path;
    return noErr;
}

// Refusing '/', "." and ".." keeps a joined leaf directly inside its folder. A NUL is refused
// because the system calls would see the name end there.
bool ValidLeaf(const std::string& leaf)
{
    return !leaf.empty() && leaf != "." && leaf != ".." && leaf.find('/') == std::string::npos &&
           leaf.find('\0') == std::string::npos;
}

// The Pascal-string form: the caller passes the bytes after the length byte, and the length is
// held to what an FSSpec can store.
bool ValidLeaf(const unsigned char* name, size_t length)
{
    return length <= kMaxLeafBytes && ValidLeaf(std::string(reinterpret_cast<const char*>(name), length));
}

// The item need not exist, as FSpCreate uses this for a name yet to be made. The folder is
// checked, but a link in the last place is not followed; FSpMakeFSRef does that as a separate
// step.
OSErr SpecPath(const FSSpec* spec, std::string* path)
{
    if (!spec)
        return paramErr;
    const std::string* folder = nullptr;
    if (OSErr err = SpecFolder(*spec, &folder))
        return err;
    if (!ValidLeaf(spec->name + 1, spec->name[0]))
        return bdNamErr;
    *path = Join(*folder, ResolveLeaf(*folder, std::string(reinterpret_cast<const char*>(spec->name + 1),
                                                           spec->name[0])));
    return noErr;
}

// The FSSpec of leaf (a POSIX leaf, any length) in canonicalFolder; a long leaf gets its short form,
// remembered so that it names the long one again. noErr or fnfErr as the item exists.
OSErr MakeSpec(const std::string& canonicalFolder, const std::string& leaf, FSSpec* spec)
{
    int32_t folderID = 0;   // locals: FSSpec's packed fields are not aligned for pointers to them
    FSVolumeRefNum volume = 0;
    if (OSErr err = FolderID(canonicalFolder, &folderID, &volume))
        return err;
    std::string named = leaf;
    if (leaf.size() > kMaxLeafBytes) {
        named = ShortLeaf(leaf);
        // The key is the joined path of the short form, so equal short forms in two folders do not
        // disturb each other.
        gLongNames[Join(canonicalFolder, named)] = leaf;
    }
    FSSpec made{};
    made.parID = folderID;
    made.vRefNum = volume;
    made.name[0] = static_cast<unsigned char>(named.size());
    // At most 63 bytes are copied: either the leaf was no longer than that, or ShortLeaf has cut
    // it.
    std::memcpy(made.name + 1, named.data(), named.size());
    *spec = made;
    struct stat info;
    // The long leaf is what is looked up, not the short form. The spec has been filled by now, so
    // after fnfErr a caller can still use it to create the item.
    return lstat(Join(canonicalFolder, leaf).c_str(), &info) == 0 ? noErr : fnfErr;
}

// The FSSpec of an existing item by its canonical path; bdNamErr for "/".
OSErr SpecOfPath(const std::string& canonical, FSSpec* spec)
{
    if (canonical == "/")
        return bdNamErr;
    const size_t slash = canonical.rfind('/');
    // "/a/b.mov" splits into "/a" and "b.mov", and "/b" into "/" and "b". For a mount point such
    // as "/mnt/usb" the spec is that of the parent, so it carries the parent's volume and not the
    // one mounted there.
    return MakeSpec(slash == 0 ? "/" : canonical.substr(0, slash), canonical.substr(slash + 1), spec);
}

// ---- Forks -------------------------------------------------------------------------------------------------

OpenForkRec* FindFork(FSIORefNum refNum)
{
    // A closed slot answers null, so an old number fails until OpenFork gives the slot out again.
    // The pointer returned may dangle once OpenFork extends the table.
    if (refNum < 1 || static_cast<size_t>(refNum) > gForks.size())
        return nullptr;
    OpenForkRec* fork = &gForks[static_cast<size_t>(refNum - 1)];
    return fork->fd >= 0 ? fork : nullptr;
}

// Serves calls that create things (mkdir, mkostemp) as well as open; errno has to be passed at
// once, before another call changes it.
OSErr OpenErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return Noted(err, fnfErr);
    case EACCES:
    case EPERM:
    case EROFS: return Noted(err, permErr);
    case EMFILE:
    case ENFILE: return Noted(err, tmfoErr);
    case ENOSPC:
    case EDQUOT: return Noted(err, dskFulErr);
    default: return Noted(err, ioErr);
    }
}

OSErr ForkSize(const OpenForkRec& fork, int64_t* size)
{
    struct stat info;
    // Asked of the descriptor, so it still answers after the file has been renamed or unlinked.
    if (fstat(fork.fd, &info) != 0)
        return ioErr;
    *size = info.st_size;
    return noErr;
}

// The absolute position a mode and offset name; posErr before the start.
OSErr Position(const OpenForkRec& fork, uint16_t mode, int64_t offset, int64_t* position)
{
    int64_t base = 0;
    // The low two bits choose the base; the mask drops the newline bits that a parameter block
    // carries in the same field. With fsAtMark the offset is ignored, and the value left for the
    // default case counts from the end of the file.
    switch (mode & 3) {
    case fsAtMark: *position = fork.mark; return noErr;
    case fsFromStart: base = 0; break;
    case fsFromMark: base = fork.mark; break;
    default:
        if (OSErr err = ForkSize(fork, &base))
            return err;
    }
    // The overflow test comes before the addition. A negative offset needs none, since the base is
    // never negative. Base 100 with offset -120 gives -20 and so posErr; a position past the end
    // is accepted here.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
        return posErr;
    *position = base + offset;
    return noErr;
}

// Opens path's data fork into the lowest free slot.
OSErr OpenFork(const std::string& path, SInt8 permission, FSIORefNum* refNum)
{
    if (!refNum || permission < fsCurPerm || permission > fsRdWrShPerm)
        return paramErr;
    // The search ends either on a closed slot or one past the last. The table is extended only
    // after the file has opened, so a failed open leaves no empty slot behind.
    size_t slot = 0;
    while (slot < gForks.size() && gForks[slot].fd >= 0)
        ++slot;
    if (slot >= kMaxForks)
        return tmfoErr;
    // Non-blocking, so that opening a FIFO cannot wait for a writer; only regular files stay open.
    int access = permission == fsRdPerm ? O_RDONLY : permission == fsWrPerm ? O_WRONLY : O_RDWR;
    int fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // Current permission means the most the file allows: read-write is tried first, then reading
    // alone. An explicitly requested permission is not lowered.
    if (fd < 0 && permission == fsCurPerm && (errno == EACCES || errno == EROFS)) {
        access = O_RDONLY;
        fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (fd < 0)
        return OpenErrno(errno);
    struct stat info;
    // Checked on the open descriptor and not on the path beforehand, so the file tested is the
    // very one that was opened.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ioErr;
    }
    // The flag was wanted only for the open itself; it is taken off again before any reading.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (slot == gForks.size())
        gForks.emplace_back();
    OpenForkRec& fork = gForks[slot];
    // A reused slot starts from the defaults, with its mark at 0 and nothing left of the file it
    // held before.
    fork = OpenForkRec{};
    fork.fd = fd;
    // After fsCurPerm the record tells the access that was obtained, which is what FSGetForkCBInfo
    // reports.
    fork.permissions = permission != fsCurPerm ? permission : access == O_RDONLY ? SInt8{fsRdPerm} : SInt8{fsRdWrPerm};
    fork.canWrite = access != O_RDONLY;
    const size_t slash = path.rfind('/');   // paths here are absolute
    fork.volume = VolumeOf(info.st_dev, slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash));
    std::string canonical;
    // The resolved path gives the same id as an FSRef made from this file elsewhere. If it cannot
    // be resolved any more, the path that was opened serves instead.
    fork.item = ItemID(Canonical(path, &canonical) == 0 ? canonical : path);
    *refNum = static_cast<FSIORefNum>(slot + 1);
    return noErr;
}

// Reads from position; with newline set, stops after the first stop byte. eofErr when the file ended
// before want bytes (or the stop byte).
OSErr ReadAt(OpenForkRec& fork, int64_t position, char* out, int64_t want, bool newline, char stop, int64_t* got)
{
    *got = 0;
    // One pread may deliver less than was asked, so the loop runs until want is reached, the file
    // ends or the stop byte turns up. A want of 0 skips it and merely sets the mark.
    while (*got < want) {
        const ssize_t n = pread(fork.fd, out + *got, static_cast<size_t>(want - *got), position + *got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Bytes already delivered stay counted when a later pread fails, and the mark stands
            // after them.
            fork.mark = position + *got;
            return ioErr;
        }
        if (n == 0) {
            fork.mark = position + *got;
            return eofErr;
        }
        int64_t take = n;
        if (newline) {
            // Searches only the bytes just read; take includes the stop byte. If 80 bytes arrive
            // and the stop byte is at index 9, take is 10 and the mark advances by 10. The other
            // 70 bytes are in the buffer but not in the count.
            if (const void* at = std::memchr(out + *got, stop, static_cast<size_t>(n)))
                take = static_cast<const char*>(at) - (out + *got) + 1;
        }
        *got += take;
        // Two ways to have met the stop byte: inside the chunk, where take is less than n, or as
        // its last byte, where take equals n and the next test finds it.
        if (newline && take < n)
            break;
        if (newline && out[*got - 1] == stop)
            break;
    }
    fork.mark = position + *got;
    return noErr;
}

OSErr WriteAt(OpenForkRec& fork, int64_t position, const char* in, int64_t count, int64_t* put)
{
    *put = 0;
    if (!fork.canWrite)
        return wrPermErr;
    while (*put < count) {
        // pwrite may also accept only part, so the rest is offered again. A position past the end
        // is allowed: the system makes the gap read as zeros.
        const ssize_t n = pwrite(fork.fd, in + *put, static_cast<size_t>(count - *put), position + *put);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // After a failure the mark stands behind the bytes that were written, in step with the
            // count given back.
            fork.mark = position + *put;
            return Noted(errno, errno == ENOSPC || errno == EDQUOT ? dskFulErr : ioErr);
        }
        *put += n;
    }
    fork.mark = position + *put;
    return noErr;
}

// Moves the mark to position; past the end it stops at the end with eofErr.
OSErr SetMark(OpenForkRec& fork, int64_t position)
{
    int64_t size = 0;
    if (OSErr err = ForkSize(fork, &size))
        return err;
    // In a file of 100 bytes, asking for 150 leaves the mark at 100 and answers eofErr. Asking for
    // exactly 100 is no error.
    if (position > size) {
        fork.mark = size;
        return eofErr;
    }
    fork.mark = position;
    return noErr;
}

// The mark for a 32-bit parameter-block field; a mark past 2 GiB does not fit.
OSErr MarkField(const OpenForkRec& fork, int32_t* field)
{
    // The field keeps its earlier value when the mark does not fit.
    if (fork.mark > INT32_MAX)
        return paramErr;
    *field = static_cast<int32_t>(fork.mark);
    return noErr;
}

}  // namespace

// ---- FSSpecs and FSRefs --------------------------------------------------------------------------------------

OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, int32_t dirID, ConstStr255Param name, FSSpec* spec)
{
    if (!name || !spec || name[0] == 0)
        return paramErr;
    std::string given(reinterpret_cast<const char*>(name + 1), name[0]);
    if (given.find('\0') != std::string::npos)
        return bdNamErr;
    std::string path;
    // With no volume and no directory the name is a POSIX path, taken from the working directory
    // when it is not absolute.
    if (vRefNum == 0 && dirID == 0) {
        path = given;
    } else {
        // Inside a folder the name is one leaf: nothing names an item outside it.
        if (!ValidLeaf(given))
            return bdNamErr;
        // Only the volume and the directory id are needed: SpecFolder does not look at the name.
        FSSpec folderSpec{};
        folderSpec.vRefNum = vRefNum;
        folderSpec.parID = dirID;
        const std::string* folder = nullptr;
        if (OSErr err = SpecFolder(folderSpec, &folder))
            return err;
        // Copied because folder points into a registry that MakeSpec may extend.
        const std::string canonicalFolder = *folder;
        return MakeSpec(canonicalFolder, ResolveLeaf(canonicalFolder, given), spec);
    }
    return FSPathMakeFSSpec(path.c_str(), spec);
}

OSErr FSPathMakeFSSpec(const char* given, FSSpec* spec)
{
    if (!given || !spec || !*given)
        return paramErr;
    std::string path = given;
    // Split into folder and leaf; a leaf of "." or ".." or a trailing '/' names a folder, resolved whole.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // "movies/a.mov" gives the folder "movies" and the leaf "a.mov"; "a.mov" alone gives the
    // folder "."; "/a.mov" gives "/".
    size_t slash = path.rfind('/');
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (leaf == "." || leaf == "..") {
        std::string whole;
        // What ".." means depends on links in the path, so the whole path is resolved on disk and
        // split afterwards. Such a path has to exist, unlike one that ends in an ordinary leaf.
        if (int err = Canonical(path, &whole))
            return err == ENOENT || err == ENOTDIR ? OSErr{dirNFErr} : OSErr{ioErr};
        if (whole == "/")
            return bdNamErr;   // the root has no parent folder to name it in
        slash = whole.rfind('/');
        leaf = whole.substr(slash + 1);
        folder = slash == 0 ? "/" : whole.substr(0, slash);
    }
    if (path == "/" || leaf.empty() || leaf.size() > NAME_MAX)
        return bdNamErr;
    std::string canonicalFolder;
    // Only the folder has to exist. The leaf may be missing, in which case MakeSpec fills the spec
    // and answers fnfErr.
    if (Canonical(folder, &canonicalFolder) != 0)
        return dirNFErr;
    return MakeSpec(canonicalFolder, ResolveLeaf(canonicalFolder, leaf), spec);
}

OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref)
{
    if (!ref)
        return paramErr;
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    std::string canonical;
    // Resolving the path makes the reference name the target of a link rather than the link, and
    // makes a missing item an error here although SpecPath accepts it.
    if (int err = Canonical(path, &canonical))
        return err == ENOENT || err == ENOTDIR ? fnfErr : ioErr;
    MakeRef(ItemID(canonical), ref);
    return noErr;
}

OSErr FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory)
{
    if (!path || !ref || path[0] == 0)
        return paramErr;
    std::string canonical;
    if (int err = Canonical(reinterpret_cast<const char*>(path), &canonical))
        return err == ENOENT || err == ENOTDIR ? fnfErr : ioErr;
    if (isDirectory) {
        struct stat info;
        *isDirectory = stat(canonical.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    MakeRef(ItemID(canonical), ref);
    return noErr;
}

OSErr FSRefMakePath(const FSRef* ref, UInt8* path, uint32_t maxPathSize)
{
    const std::string* known = RefPath(ref);
    if (!known || !path)
        return paramErr;
    // The terminating NUL has to fit as well. Nothing is written when the path is too long.
    if (known->size() + 1 > maxPathSize)
        return pathTooLongErr;
    std::memcpy(path, known->c_str(), known->size() + 1);
    return noErr;
}

// ---- Forks -------------------------------------------------------------------------------------------------

OSErr FSGetDataForkName(HFSUniStr255* dataForkName)
{
    if (!dataForkName)
        return paramErr;
    // The data fork is the one with the empty name, which matches FSOpenFork accepting a name
    // length of 0 and nothing else.
    dataForkName->length = 0;
    return noErr;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar*, SInt8 permissions,
                 FSIORefNum* forkRefNum)
{
    const std::string* path = RefPath(ref);
    if (!path)
        return paramErr;
    if (forkNameLength != 0)
        return errFSForkNotFound;
    return OpenFork(*path, permissions, forkRefNum);
}

OSErr FSReadFork(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset, ByteCount requestCount,
                 void* buffer, ByteCount* actualCount)
{
    // Cleared before the checks, so a call refused early reports 0 bytes.
    if (actualCount)
        *actualCount = 0;
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    // The count is unsigned and the work below is done in signed 64 bits, so larger requests are
    // turned away before the cast.
    if ((!buffer && requestCount > 0) || requestCount > static_cast<ByteCount>(INT64_MAX))
        return paramErr;
    int64_t position = 0;
    if (OSErr err = Position(*fork, positionMode, positionOffset, &position))
        return err;
    int64_t got = 0;
    const OSErr err = ReadAt(*fork, position, static_cast<char*>(buffer), static_cast<int64_t>(requestCount),
                             false, 0, &got);
    // Stored on errors too: with eofErr it tells how many bytes came before the end.
    if (actualCount)
        *actualCount = static_cast<ByteCount>(got);
    return err;
}

OSErr FSWriteFork(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset, ByteCount requestCount,
                  const void* buffer, ByteCount* actualCount)
{
    if (actualCount)
        *actualCount = 0;
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if ((!buffer && requestCount > 0) || requestCount > static_cast<ByteCount>(INT64_MAX))
        return paramErr;
    int64_t position = 0;
    if (OSErr err = Position(*fork, positionMode, positionOffset, &position))
        return err;
    int64_t put = 0;
    // The write permission is tested inside WriteAt, so a bad buffer or position is reported ahead
    // of wrPermErr.
    const OSErr err = WriteAt(*fork, position, static_cast<const char*>(buffer),
                              static_cast<int64_t>(requestCount), &put);
    if (actualCount)
        *actualCount = static_cast<ByteCount>(put);
    return err;
}

OSErr FSSetForkPosition(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset)
{
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    int64_t position = 0;
    if (OSErr err = Position(*fork, positionMode, positionOffset, &position))
        return err;
    return SetMark(*fork, position);
}

OSErr FSGetForkPosition(FSIORefNum forkRefNum, SInt64* position)
{
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!position)
        return paramErr;
    *position = fork->mark;
    return noErr;
}

OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize)
{
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!forkSize)
        return paramErr;
    return ForkSize(*fork, forkSize);
}

OSErr FSSetForkSize(FSIORefNum forkRefNum, uint16_t positionMode, SInt64 positionOffset)
{
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    if (!fork->canWrite)
        return wrPermErr;
    int64_t size = 0;
    // The new size is given as a position: fsFromMark with -10 cuts the file 10 bytes before the
    // mark.
    if (OSErr err = Position(*fork, positionMode, positionOffset, &size))
        return err;
    // ftruncate can lengthen the file as well; the added part reads as zeros.
    if (ftruncate(fork->fd, size) != 0)
        return errno == ENOSPC || errno == EFBIG ? dskFulErr : ioErr;
    // A mark past the new end is pulled back to it; any other mark stays where it was.
    fork->mark = std::min(fork->mark, size);
    return noErr;
}

OSErr FSFlushFork(FSIORefNum forkRefNum)
{
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    return fsync(fork->fd) == 0 ? noErr : ioErr;
}

OSErr FSCloseFork(FSIORefNum forkRefNum)
{
    OpenForkRec* fork = FindFork(forkRefNum);
    if (!fork)
        return rfNumErr;
    const int result = close(fork->fd);
    fork->fd = -1;   // the number is free even when close reports an error: the descriptor is gone
    return result == 0 ? noErr : ioErr;
}

OSErr FSGetForkCBInfo(FSIORefNum desiredRefNum, FSVolumeRefNum, int16_t* iterator, FSIORefNum* actualRefNum,
                      FSForkInfo* forkInfo, FSRef* ref, HFSUniStr255* outForkName)
{
    if (desiredRefNum == 0 || iterator)
        return paramErr;   // walking every open fork is not offered
    OpenForkRec* fork = FindFork(desiredRefNum);
    if (!fork)
        return rfNumErr;
    if (forkInfo) {
        int64_t size = 0;
        // The size is the last thing that can fail, and it is fetched before any output is
        // written.
        if (OSErr err = ForkSize(*fork, &size))
            return err;
        *forkInfo = FSForkInfo{fork->permissions, fork->volume, fork->mark, size};
    }
    if (actualRefNum)
        *actualRefNum = desiredRefNum;
    // The id was stored when the fork was opened, so the reference names the path the file had
    // then.
    if (ref)
        MakeRef(fork->item, ref);
    if (outForkName)
        outForkName->length = 0;
    return noErr;
}

OSErr FSGetVolumeInfo(FSVolumeRefNum volume, ItemCount volumeIndex, FSVolumeRefNum* actualVolume,
                      FSVolumeInfoBitmap whichInfo, FSVolumeInfo* info, HFSUniStr255* volumeName,
                      FSRef* rootDirectory)
{
    // Requests for anything beyond the flags are refused, so that a caller does not take unfilled
    // outputs for answers.
    if (volumeIndex != 0 || volumeName || rootDirectory || (whichInfo & ~kFSVolInfoFlags) != 0)
        return paramErr;
    const VolumeRec* known = FindVolume(volume);
    if (!known)
        return nsvErr;
    if (info && (whichInfo & kFSVolInfoFlags)) {
        struct statvfs state;
        if (statvfs(known->mountPoint.c_str(), &state) != 0)
            return ioErr;
        info->flags = (state.f_flag & ST_RDONLY) ? kFSVolFlagLockedMask : 0;
    }
    if (actualVolume)
        *actualVolume = volume;
    return noErr;
}

// ---- Parameter blocks ---------------------------------------------------------------------------------------

OSErr PBHOpenDFSync(HParamBlockRec* pb)
{
    if (!pb)
        return paramErr;
    const StringPtr name = pb->ioParam.ioNamePtr;
    if (!name)
        return pb->ioParam.ioResult = paramErr;
    // Tested before the copy below, because the name may have up to 255 bytes and the field in the
    // spec takes 63.
    if (name[0] > kMaxLeafBytes)
        return pb->ioParam.ioResult = bdNamErr;
    FSSpec spec{};
    spec.vRefNum = pb->ioParam.ioVRefNum;
    spec.parID = pb->fileParam.ioDirID;
    std::memcpy(spec.name, name, size_t{name[0]} + 1);
    std::string path;
    OSErr err = SpecPath(&spec, &path);
    if (err == noErr)
        err = OpenFork(path, pb->ioParam.ioPermssn, &pb->ioParam.ioRefNum);
    // The result goes both into the block and back to the caller, as in the other PB calls; a null
    // block is the one case with nowhere to store it.
    return pb->ioParam.ioResult = err;
}

OSErr PBReadSync(ParamBlockRec* pb)
{
    if (!pb)
        return paramErr;
    IOParam& io = pb->ioParam;
    io.ioActCount = 0;
    OpenForkRec* fork = FindFork(io.ioRefNum);
    if (!fork)
        return io.ioResult = rfNumErr;
    if (io.ioReqCount < 0 || (!io.ioBuffer && io.ioReqCount > 0))
        return io.ioResult = paramErr;
    int64_t position = 0;
    if (OSErr err = Position(*fork, io.ioPosMode, io.ioPosOffset, &position))
        return io.ioResult = err;
    const bool newline = (io.ioPosMode & newLineMask) != 0;
    // The stop character travels in the upper byte of the mode: a carriage return, 0x0D, arrives
    // as 0x0D00.
    const char stop = static_cast<char>((io.ioPosMode & newLineCharMask) >> 8);
    int64_t got = 0;
    OSErr err = ReadAt(*fork, position, io.ioBuffer, io.ioReqCount, newline, stop, &got);
    io.ioActCount = static_cast<int32_t>(got);
    // The new mark goes back into the offset field even after a read error, and the read error
    // takes precedence. When the read succeeded but the mark does not fit, the answer is paramErr
    // although the bytes and their count have been delivered.
    if (OSErr markErr = MarkField(*fork, &io.ioPosOffset); err == noErr)
        err = markErr;
    return io.ioResult = err;
}

OSErr PBWriteSync(ParamBlockRec* pb)
{
    if (!pb)
        return paramErr;
    IOParam& io = pb->ioParam;
    io.ioActCount = 0;
    OpenForkRec* fork = FindFork(io.ioRefNum);
    if (!fork)
        return io.ioResult = rfNumErr;
    // Tested ahead of the other parameters, so a fork open for reading answers wrPermErr even for
    // a bad count; WriteAt's own test covers FSWriteFork.
    if (!fork->canWrite)
        return io.ioResult = wrPermErr;
    if (io.ioReqCount < 0 || (!io.ioBuffer && io.ioReqCount > 0))
        return io.ioResult = paramErr;
    int64_t position = 0;
    if (OSErr err = Position(*fork, io.ioPosMode, io.ioPosOffset, &position))
        return io.ioResult = err;
    int64_t put = 0;
    OSErr err = WriteAt(*fork, position, io.ioBuffer, io.ioReqCount, &put);
    io.ioActCount = static_cast<int32_t>(put);
    // Follows PBReadSync: the mark is reported after failures as well, and an earlier error is not
    // replaced.
    if (OSErr markErr = MarkField(*fork, &io.ioPosOffset); err == noErr)
        err = markErr;
    return io.ioResult = err;
}

OSErr PBSetFPosSync(ParamBlockRec* pb)
{
    if (!pb)
        return paramErr;
    IOParam& io = pb->ioParam;
    OpenForkRec* fork = FindFork(io.ioRefNum);
    if (!fork)
        return io.ioResult = rfNumErr;
    int64_t position = 0;
    OSErr err = Position(*fork, io.ioPosMode, io.ioPosOffset, &position);
    if (err == noErr && position > INT32_MAX)
        err = paramErr;   // the new mark would not fit the 32-bit field: the mark stays
    if (err == noErr)
        err = SetMark(*fork, position);
    // Tells the caller where the mark really is: after eofErr the field holds the size of the file
    // and not the position asked for.
    if (OSErr markErr = MarkField(*fork, &io.ioPosOffset); err == noErr)
        err = markErr;
    return io.ioResult = err;
}

OSErr PBGetFPosSync(ParamBlockRec* pb)
{
    if (!pb)
        return paramErr;
    IOParam& io = pb->ioParam;
    OpenForkRec* fork = FindFork(io.ioRefNum);
    if (!fork)
        return io.ioResult = rfNumErr;
    return io.ioResult = MarkField(*fork, &io.ioPosOffset);
}

OSErr PBCloseSync(ParamBlockRec* pb)
{
    if (!pb)
        return paramErr;
    return pb->ioParam.ioResult = FSCloseFork(pb->ioParam.ioRefNum);
}

// ---- Paths and URLs ------------------------------------------------------------------------------------------

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* ref)
{
    const std::string* path = RefPath(ref);
    if (!path)
        return nullptr;
    struct stat info;
    // The URL has to be told whether it names a folder. An item that has vanished counts as a
    // file.
    const bool folder = stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return CFURLCreateFromFileSystemRepresentation(allocator, reinterpret_cast<const UInt8*>(path->data()),
                                                   static_cast<CFIndex>(path->size()), folder);
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* ref)
{
    if (!url || !ref)
        return false;
    std::vector<UInt8> path(PATH_MAX + 1);
    // The argument true resolves a relative URL against its base, so an absolute path is what gets
    // looked up.
    if (!CFURLGetFileSystemRepresentation(url, true, path.data(), static_cast<CFIndex>(path.size())))
        return false;
    return FSPathMakeRef(path.data(), ref, nullptr) == noErr;
}

namespace {

// A UTF-16 leaf as UTF-8; bdNamErr for one that is empty, holds '/' or is a parent step.
OSErr UnicodeLeaf(UniCharCount length, const UniChar* name, std::string* leaf)
{
    // The limit here is in UTF-16 units. One unit can take 3 bytes in UTF-8, so 255 units may
    // become 765 bytes; the byte limit is therefore tested after the conversion.
    if (!name || length == 0 || length > 255)
        return bdNamErr;
    *leaf = toolbox_intl::UTF8FromUTF16(std::u16string_view(reinterpret_cast<const char16_t*>(name), length));
    return ValidLeaf(*leaf) && leaf->size() <= NAME_MAX ? OSErr{noErr} : OSErr{bdNamErr};
}

// The folder a reference names.
OSErr RefFolder(const FSRef* ref, std::string* folder)
{
    const std::string* path = RefPath(ref);
    if (!path)
        return paramErr;
    struct stat info;
    // A missing item answers fnfErr and one that is not a folder dirNFErr, which lets callers tell
    // the two apart.
    if (stat(path->c_str(), &info) != 0)
        return fnfErr;
    if (!S_ISDIR(info.st_mode))
        return dirNFErr;
    *folder = *path;
    return noErr;
}

// ---- Finder information ----

constexpr const char* kFinderInfoAttribute = "user.corvantine.finderinfo";

// One pairing that is read both ways, by FileTypeOfName and by FileExtensionOfType. An entry added
// ahead of a type's first one would change the extension given for that type.
struct TypeExtensionRec {
    OSType type;
    const char* extension;
};
// The first entry for a type gives its extension; every entry maps its extension to its type.
constexpr TypeExtensionRec kTypeExtensions[] = {
    {FOUR_CHAR_CODE("TEXT"), "txt"}, {FOUR_CHAR_CODE("TEXT"), "csv"}, {FOUR_CHAR_CODE("TEXT"), "text"},
    {FOUR_CHAR_CODE("PDF "), "pdf"}, {FOUR_CHAR_CODE("EPSF"), "eps"}, {FOUR_CHAR_CODE("PICT"), "pict"},
    {FOUR_CHAR_CODE("PICT"), "pct"}, {FOUR_CHAR_CODE("MooV"), "mov"},
    // Movies of the other containers the movie engine reads.
    {FOUR_CHAR_CODE("MooV"), "webm"}, {FOUR_CHAR_CODE("MooV"), "ogv"}, {FOUR_CHAR_CODE("MooV"), "mkv"},
    {FOUR_CHAR_CODE("MooV"), "mp4"}, {FOUR_CHAR_CODE("MooV"), "m4v"}, {FOUR_CHAR_CODE("MooV"), "avi"},
    {FOUR_CHAR_CODE("PNG "), "png"}, {FOUR_CHAR_CODE("JPEG"), "jpg"}, {FOUR_CHAR_CODE("JPEG"), "jpeg"},
    // Pictures of other programs that the graphics importers read.
    {FOUR_CHAR_CODE("TIFF"), "tif"}, {FOUR_CHAR_CODE("TIFF"), "tiff"}, {FOUR_CHAR_CODE("GIFf"), "gif"},
    {FOUR_CHAR_CODE("BMP "), "bmp"}, {FOUR_CHAR_CODE("8BPS"), "psd"}, {FOUR_CHAR_CODE("TPIC"), "tga"},
    {FOUR_CHAR_CODE("WEBP"), "webp"}, {FOUR_CHAR_CODE("ICO "), "ico"}, {FOUR_CHAR_CODE("XPM "), "xpm"},
    {FOUR_CHAR_CODE("XBM "), "xbm"}, {FOUR_CHAR_CODE("jp2 "), "jp2"}, {FOUR_CHAR_CODE("jp2 "), "j2k"},
    {FOUR_CHAR_CODE("QVU7"), "qv7"}, {FOUR_CHAR_CODE("QVU6"), "qv6"},
    {FOUR_CHAR_CODE("LBR7"), "lb7"}, {FOUR_CHAR_CODE("LBR6"), "lb6"}, {FOUR_CHAR_CODE("LBR2"), "lb2"},
    {FOUR_CHAR_CODE("QTP7"), "qlo"}, {FOUR_CHAR_CODE("QCRV"), "qcf"}, {FOUR_CHAR_CODE("QVCP"), "qpl"},
    // Workbooks of other programs: compound-file binary and zipped XML (with and without macros, templates).
    {FOUR_CHAR_CODE("XLS8"), "xls"}, {FOUR_CHAR_CODE("XLSX"), "xlsx"}, {FOUR_CHAR_CODE("XLSX"), "xlsm"},
    {FOUR_CHAR_CODE("XLSX"), "xltx"}, {FOUR_CHAR_CODE("XLSX"), "xltm"},
};

// Written byte by byte so that the stored form does not depend on the host: 0x01020304 becomes 01
// 02 03 04.
void PutBig32(UInt8* at, uint32_t value)
{
    at[0] = static_cast<UInt8>(value >> 24);
    at[1] = static_cast<UInt8>(value >> 16);
    at[2] = static_cast<UInt8>(value >> 8);
    at[3] = static_cast<UInt8>(value);
}
uint32_t GetBig32(const UInt8* at)
{
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// The stored 16 bytes: type, creator, flags, location v and h, folder, all big-endian.
void StoreFInfo(const FInfo& info, UInt8* bytes)
{
    PutBig32(bytes, info.fdType);
    PutBig32(bytes + 4, info.fdCreator);
    const uint16_t halves[4] = {info.fdFlags, static_cast<uint16_t>(info.fdLocation.v),
                                static_cast<uint16_t>(info.fdLocation.h), static_cast<uint16_t>(info.fdFldr)};
    // The four 16-bit values follow the two 32-bit ones, at offsets 8, 10, 12 and 14.
    for (int i = 0; i < 4; ++i) {
        bytes[8 + 2 * i] = static_cast<UInt8>(halves[i] >> 8);
        bytes[9 + 2 * i] = static_cast<UInt8>(halves[i]);
    }
}
FInfo LoadFInfo(const UInt8* bytes)
{
    // Read as unsigned and cast to signed by the users below, so a location of -1, stored as FF
    // FF, comes back as -1.
    auto half = [bytes](int i) { return static_cast<uint16_t>(bytes[8 + 2 * i] << 8 | bytes[9 + 2 * i]); };
    FInfo info{};
    info.fdType = GetBig32(bytes);
    info.fdCreator = GetBig32(bytes + 4);
    info.fdFlags = half(0);
    info.fdLocation.v = static_cast<int16_t>(half(1));
    info.fdLocation.h = static_cast<int16_t>(half(2));
    info.fdFldr = static_cast<int16_t>(half(3));
    return info;
}

// The Finder information of the regular file at path (fnfErr for anything else).
OSErr ReadFInfo(const std::string& path, FInfo* info)
{
    struct stat state;
    if (stat(path.c_str(), &state) != 0 || !S_ISREG(state.st_mode))
        return fnfErr;
    UInt8 bytes[16];
    // Only an attribute of exactly 16 bytes is believed. One that is missing, of another length or
    // unsupported by the volume leads to the type the extension suggests, with creator 0.
    if (getxattr(path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes)) {
        *info = LoadFInfo(bytes);
        return noErr;
    }
    *info = FInfo{};
    const size_t slash = path.rfind('/');
    info->fdType = FileTypeOfName(path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
    return noErr;
}

OSErr WriteFInfo(const std::string& path, const FInfo& info)
{
    UInt8 bytes[16];
    StoreFInfo(info, bytes);
    // Flags of 0 let the call create the attribute or replace it.
    if (setxattr(path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes, 0) == 0)
        return noErr;
    return errno == ENOENT ? fnfErr : errno == EACCES || errno == EPERM ? permErr : ioErr;
}

// Creates path exclusively (never through a link) with its Finder information.
OSErr CreateFile(const std::string& path, OSType creator, OSType fileType)
{
    // O_EXCL makes the check and the creation one step: an existing name fails, even a link with
    // no target. The mode 0666 is reduced by the process's creation mask.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Noted(errno, dupFNErr) : OpenErrno(errno);
    close(fd);
    FInfo info{};
    info.fdType = fileType;
    info.fdCreator = creator;
    WriteFInfo(path, info);   // a volume without user attributes keeps none: the extension then speaks
    return noErr;
}

// Whether the file at path is open in the fork table.
bool IsOpen(const struct stat& file)
{
    for (const OpenForkRec& fork : gForks) {
        struct stat info;
        // Device and inode are compared instead of paths, so the file is recognised through
        // another hard link or after a rename.
        if (fork.fd >= 0 && fstat(fork.fd, &info) == 0 && info.st_dev == file.st_dev && info.st_ino == file.st_ino)
            return true;
    }
    return false;
}

OSErr DeletePath(const std::string& path)
{
    struct stat info;
    // lstat looks at the item itself, so deleting a link removes the link and leaves its target
    // alone.
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? fnfErr : ioErr;
    if (S_ISDIR(info.st_mode)) {
        if (rmdir(path.c_str()) == 0)
            return noErr;
        // A folder that still has entries, or is in use as a mount point, counts as busy; nothing
        // inside it is removed.
        if (errno == ENOTEMPTY || errno == EEXIST || errno == EBUSY)
            return Noted(errno, fBsyErr);
        return Noted(errno, errno == EACCES || errno == EPERM || errno == EROFS ? permErr : ioErr);
    }
    // POSIX would unlink an open file without complaint, so the refusal is made here. No system
    // call has failed; ETXTBSY is noted so that the caller has something to put into words.
    if (S_ISREG(info.st_mode) && IsOpen(info))
        return Noted(ETXTBSY, fBsyErr);
    if (unlink(path.c_str()) == 0)
        return noErr;
    return Noted(errno, errno == EACCES || errno == EPERM || errno == EROFS ? permErr : ioErr);
}

// ---- Dates ----

constexpr int64_t kUnixTo1904 = 2082844800;   // seconds from 1904 to 1970

UTCDateTime DateOf(int64_t unixSeconds, int64_t nanoseconds)
{
    // Times before 1904 become 0. The Unix time 0 gives 2082844800, which fits the low word; from
    // 2212122496 on, in 2040, the high word is needed.
    const uint64_t seconds = static_cast<uint64_t>(std::max<int64_t>(0, unixSeconds + kUnixTo1904));
    UTCDateTime date{};
    date.highSeconds = static_cast<uint16_t>(seconds >> 32);
    date.lowSeconds = static_cast<uint32_t>(seconds);
    // The fraction counts 65536ths of a second: 500000000 ns gives 32768.
    date.fraction = static_cast<uint16_t>((nanoseconds * 65536) / 1000000000);
    return date;
}

timespec TimeOf(const UTCDateTime& date)
{
    // The inverse of DateOf. A fraction of 32768 gives back 500000000 ns, but most nanosecond
    // values come back slightly smaller, as both directions round down.
    const int64_t seconds = (int64_t{date.highSeconds} << 32 | date.lowSeconds) - kUnixTo1904;
    return timespec{static_cast<time_t>(seconds), static_cast<long>((int64_t{date.fraction} * 1000000000) >> 16)};
}

// ---- The private folder ----

std::string gPrivateFolder;   // made once per run, for the temporary place it was made in
// The base as it was chosen, not resolved, so that a later change of TMPDIR is noticed and leads
// to another folder.
std::string gPrivateFolderBase;

// Whether path is a plain folder of this user that no one else may enter (its mode is made 0700 when it
// is ours and wider).
bool UsablePrivateFolder(const std::string& path)
{
    struct stat info;
    // lstat does not follow a link, so a link in the folder's place fails the folder test even
    // when it leads to a suitable one.
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    // The mask takes in the set-id and sticky bits, so the folder's mode has to be exactly 0700 or
    // is made so.
    if ((info.st_mode & 07777) != 0700 && chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

OSErr PrivateFolder(bool create, std::string* out)
{
    std::string base = "/tmp";
    // TMPDIR is used only when it is absolute and an existing folder; otherwise "/tmp" stays.
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') {
        struct stat info;
        if (stat(tmp, &info) == 0 && S_ISDIR(info.st_mode))
            base = tmp;
    }
    // The folder made before serves as long as the temporary place is the same one.
    if (!gPrivateFolder.empty() && base == gPrivateFolderBase && UsablePrivateFolder(gPrivateFolder)) {
        *out = gPrivateFolder;
        return noErr;
    }
    const std::string named = Join(base, "corvantine-" + std::to_string(geteuid()));
    if (!create) {
        struct stat info;
        // Without create, a folder that is missing and one that may not be used both answer
        // fnfErr, and no substitute is made.
        if (lstat(named.c_str(), &info) != 0 || !UsablePrivateFolder(named))
            return fnfErr;
    } else if (mkdir(named.c_str(), 0700) != 0 && errno != EEXIST) {
        return OpenErrno(errno);
    }
    std::string path = named;
    // mkdir accepted an existing name above, so ownership and mode are settled only here, for new
    // and old folders alike.
    if (!UsablePrivateFolder(named)) {
        // Someone else's, or a link: never used. A fresh folder no one can have prepared instead.
        std::string pattern = named + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return OpenErrno(errno);
        path = pattern;
    }
    // FindFolder passes this path to FolderID, which compares paths as text, so links in the
    // temporary place have to be resolved first.
    if (Canonical(path, &gPrivateFolder) != 0)
        return ioErr;
    gPrivateFolderBase = base;
    *out = gPrivateFolder;
    return noErr;
}

}  // namespace

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name, TextEncoding,
                         FSRef* newRef)
{
    if (!newRef)
        return paramErr;
    std::string folder;
    if (OSErr err = RefFolder(parentRef, &folder))
        return err;
    std::string leaf;
    if (OSErr err = UnicodeLeaf(nameLength, name, &leaf))
        return err;
    std::string canonical;
    // The item has to exist. The reference keeps the whole path, so a long leaf needs no short
    // form here.
    if (int err = Canonical(Join(folder, leaf), &canonical))
        return err == ENOENT || err == ENOTDIR ? fnfErr : ioErr;
    MakeRef(ItemID(canonical), newRef);
    return noErr;
}

// ---- Creating, deleting, renaming ------------------------------------------------------------------------------

OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, ScriptCode)
{
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    return CreateFile(path, creator, fileType);
}

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name, uint32_t whichInfo,
                          const FSCatalogInfo* catalogInfo, FSRef* newRef, FSSpec* newSpec)
{
    // Setting catalog information while creating is not offered, and asking for it is an error
    // rather than silently ignored.
    if (whichInfo != 0 || catalogInfo)
        return paramErr;
    std::string folder;
    if (OSErr err = RefFolder(parentRef, &folder))
        return err;
    std::string leaf;
    if (OSErr err = UnicodeLeaf(nameLength, name, &leaf))
        return err;
    const std::string path = Join(folder, leaf);
    if (OSErr err = CreateFile(path, 0, 0))
        return err;
    // The path needs no resolving: the folder comes from a reference, and the leaf was just
    // created exclusively, so it is no link.
    if (newRef)
        MakeRef(ItemID(path), newRef);
    if (newSpec)
        MakeSpec(folder, leaf, newSpec);
    return noErr;
}

OSErr FSpDelete(const FSSpec* spec)
{
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    return DeletePath(path);
}

OSErr FSDeleteObject(const FSRef* ref)
{
    // The reference itself is not cancelled by the deletion; it goes on naming this path.
    const std::string* path = RefPath(ref);
    if (!path)
        return paramErr;
    return DeletePath(*path);
}

OSErr FSpExchangeFiles(const FSSpec* source, const FSSpec* destination, Boolean* replaced)
{
    if (replaced)
        *replaced = false;
    std::string from, to;
    if (OSErr err = SpecPath(source, &from))
        return err;
    if (OSErr err = SpecPath(destination, &to))
        return err;
    // Only regular files exchange: a folder, FIFO, socket or device is never renamed over or moved aside.
    struct stat a, b;
    // stat follows links here, so the test applies to what the two names lead to.
    if (stat(from.c_str(), &a) != 0 || stat(to.c_str(), &b) != 0 || !S_ISREG(a.st_mode) || !S_ISREG(b.st_mode))
        return fnfErr;
    // In the one step both names keep existing and swap what they stand for. The old content is
    // then found under the source's name, and replaced stays false.
    bool exchanged = syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 2u /* RENAME_EXCHANGE */) == 0;
    if (!exchanged) {
        // These two errors mean that the kernel or the file system does not know the exchange; any
        // other error is final.
        if (errno != EINVAL && errno != ENOSYS)
            return errno == EXDEV ? Noted(errno, paramErr) : ChangeErrno(errno);
        // No exchange on this volume: the new file replaces the old one in one step, never "delete, then
        // rename", so the name always holds one whole file.
        if (rename(from.c_str(), to.c_str()) != 0)
            return errno == EXDEV ? Noted(errno, paramErr) : ChangeErrno(errno);
        // Tells the caller that the source name is gone and that the old content was not kept.
        if (replaced)
            *replaced = true;
    }
    const size_t slash = to.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash);
    // Syncing the folder is what carries the changed names to the disk. Its outcome does not alter
    // the answer, because the exchange has already happened.
    if (int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return noErr;
}

OSErr FSpRename(const FSSpec* spec, ConstStr255Param newName)
{
    if (!newName)
        return paramErr;
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    const std::string leaf(reinterpret_cast<const char*>(newName + 1), newName[0]);
    if (!ValidLeaf(leaf))
        return bdNamErr;
    const size_t slash = path.rfind('/');
    // The new name is joined to the item's own folder, so this call renames and never moves.
    const std::string target = Join(slash == 0 ? "/" : path.substr(0, slash), leaf);
    // Never replaces: the kernel checks and renames in one step.
    if (syscall(SYS_renameat2, AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), 1u /* RENAME_NOREPLACE */) == 0)
        return noErr;
    if (errno == EINVAL || errno == ENOSYS) {
        // A volume that cannot rename without replacing: link and unlink, which refuse an existing target.
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            return fnfErr;
        // Folders cannot be hard-linked and are left for the rename below. For other items link
        // fails with EEXIST if the name is taken, which gives the no-replace check that the
        // missing flag would have made.
        if (!S_ISDIR(info.st_mode) && link(path.c_str(), target.c_str()) == 0)
            return unlink(path.c_str()) == 0 ? noErr : ioErr;
        // Reached by folders and on volumes without hard links; rename runs only when nothing was
        // found under the new name.
        if (errno != EEXIST && lstat(target.c_str(), &info) != 0 && rename(path.c_str(), target.c_str()) == 0)
            return noErr;
    }
    switch (errno) {
    case EEXIST:
    case ENOTEMPTY: return Noted(errno, dupFNErr);
    case ENOENT: return Noted(errno, fnfErr);
    case EACCES:
    case EPERM:
    case EROFS: return Noted(errno, permErr);
    default: return Noted(errno, ioErr);
    }
}

OSErr FSCreateSaveTemporary(const FSRef* parentRef, const char* documentName, FSSpec* tempSpec, HFSUniStr255* tempName,
                            int* slot)
{
    if (!documentName || !tempSpec || !slot)
        return paramErr;
    *slot = -1;
    std::string folder;
    if (OSErr err = RefFolder(parentRef, &folder))
        return err;
    const std::string leaf = documentName;
    if (!ValidLeaf(leaf) || leaf.size() > NAME_MAX)
        return bdNamErr;
    // The path handed over is that of the document, not of the temporary file; the file made comes
    // back as a path, or as an empty string on failure.
    const std::string made = CreateTemporaryBeside(Join(folder, leaf), slot);
    if (made.empty())
        return errno == EEXIST ? Noted(errno, dupFNErr) : OpenErrno(errno);
    const std::string name = made.substr(made.rfind('/') + 1);
    MakeSpec(folder, name, tempSpec);
    if (tempName) {
        const std::u16string units = toolbox_intl::UTF16FromUTF8(name);
        // The name is cut to the 255 units the structure can hold, and the length records what was
        // copied.
        tempName->length = static_cast<uint16_t>(std::min<size_t>(units.size(), 255));
        std::memcpy(tempName->unicode, units.data(), size_t(tempName->length) * 2);
    }
    return noErr;
}

uint32_t CurrentFileCreationMask()
{
    // umask can only tell the mask by setting another, which would briefly affect files made by
    // other threads. Reading it from /proc changes nothing.
    FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr)
        return 077;
    // When no such line is found, the strictest mask stands, so files come out private rather than
    // open.
    uint32_t mask = 077;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        unsigned value = 0;
        // The value is octal: "0022" is read as 18, and 0666 without those bits is 0644.
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = value & 0777;
            break;
        }
    }
    std::fclose(status);
    return mask;
}

OSErr FSpTakeModeOf(const FSSpec* file, const FSSpec* model)
{
    std::string path, modelPath;
    if (OSErr err = SpecPath(file, &path))
        return err;
    // The mode an ordinary new file would get, used when there is no model to copy from.
    mode_t mode = 0666 & ~mode_t(CurrentFileCreationMask());
    struct stat info;
    // A null, missing or irregular model is not an error; the default above then applies.
    if (SpecPath(model, &modelPath) == noErr && stat(modelPath.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        mode = info.st_mode & 07777;
    return chmod(path.c_str(), mode) == 0 ? OSErr{noErr} : ChangeErrno(errno);
}

int FSLastSystemError(OSErr code)
{
    // The match is by code alone, so the question has to be asked right after the failure, before
    // another one on this thread is noted.
    return code != noErr && code == gLastSystemErrorCode ? gLastSystemError : 0;
}

void FSNoteSystemError(int error, OSErr code)
{
    Noted(error, code);
}

OSErr FSNoteWriteErrno(int error)
{
    switch (error) {
    // A failed write that left no errno answers ioErr and does not touch the error noted before.
    case 0: return ioErr;
    case EACCES:
    case EPERM:
    case EROFS: return Noted(error, permErr);   // as a file opened for writing answers them
    case ENOSPC:
    case EDQUOT: return Noted(error, dskFulErr);
    // For a write, a missing path means that the folder is not there, hence dirNFErr where
    // OpenErrno answers fnfErr.
    case ENOENT:
    case ENOTDIR: return Noted(error, dirNFErr);
    case EMFILE:
    case ENFILE: return Noted(error, tmfoErr);
    default: return Noted(error, ioErr);
    }
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* fndrInfo)
{
    if (!fndrInfo)
        return paramErr;
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    return ReadFInfo(path, fndrInfo);
}

OSErr FSpSetFInfo(const FSSpec* spec, const FInfo* fndrInfo)
{
    if (!fndrInfo)
        return paramErr;
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    struct stat info;
    // Folders carry no Finder information here, so they are refused like missing items, as
    // ReadFInfo does.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return fnfErr;
    return WriteFInfo(path, *fndrInfo);
}

OSType FileTypeOfName(const char* name)
{
    if (!name)
        return 0;
    const char* dot = std::strrchr(name, '.');
    // Only what follows the last point counts, in either case: "a.b.MOV" is a movie. ".mov" is a
    // hidden name without an extension, and "a." has an empty one; both give 0.
    if (!dot || dot == name || dot[1] == '\0')
        return 0;
    for (const TypeExtensionRec& entry : kTypeExtensions)
        if (strcasecmp(dot + 1, entry.extension) == 0)
            return entry.type;
    return 0;
}

// The extension comes without its point. The string is static, so the caller does not free it; an
// unknown type gives null.
const char* FileExtensionOfType(OSType fileType)
{
    for (const TypeExtensionRec& entry : kTypeExtensions)
        if (entry.type == fileType)
            return entry.extension;
    return nullptr;
}

// ---- Catalog ------------------------------------------------------------------------------------------------

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef)
{
    const std::string* known = RefPath(ref);
    if (!known)
        return paramErr;
    const std::string path = *known;   // registries may grow below
    struct statx state;
    // The flags of 0 make statx follow links. It is used in place of stat for the birth time,
    // which stat does not offer.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &state) != 0)
        return errno == ENOENT || errno == ENOTDIR ? fnfErr : ioErr;
    const bool folder = S_ISDIR(state.stx_mode);
    const size_t slash = path.rfind('/');
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    const std::string leaf = path == "/" ? "/" : path.substr(slash + 1);
    int32_t ownID = 0;
    FSVolumeRefNum volume = 0;
    if (folder) {
        // A folder needs its directory id in any case, as that also tells whether it is the
        // volume's root; for a file the volume is enough.
        if (OSErr err = FolderID(path, &ownID, &volume))
            return err;
    } else {
        // statx gives the device in two halves; makedev joins them into the form that VolumeOf
        // compares.
        volume = VolumeOf(makedev(state.stx_dev_major, state.stx_dev_minor), parent);
    }
    const bool root = folder && ownID == fsRtDirID;
    if (catalogInfo) {
        FSCatalogInfo info{};
        // Locked means that nobody has a write bit: 0444 is locked, 0644 is not. SetLock uses the
        // same rule.
        if (whichInfo & kFSCatInfoNodeFlags)
            info.nodeFlags = static_cast<uint16_t>((folder ? kFSNodeIsDirectoryMask : 0) |
                                                   ((state.stx_mode & 0222) == 0 ? kFSNodeLockedMask : 0));
        info.volume = volume;
        // The folder above a mount point belongs to another volume, so a root is given the fixed
        // fsRtParID instead.
        if ((whichInfo & kFSCatInfoParentDirID) && !root) {
            int32_t parentID = 0;
            FSVolumeRefNum parentVolume = 0;
            if (FolderID(parent, &parentID, &parentVolume) == noErr)
                info.parentDirID = static_cast<uint32_t>(parentID);
        } else if (whichInfo & kFSCatInfoParentDirID) {
            info.parentDirID = fsRtParID;
        }
        // Folders and files are numbered from separate registries, so equal numbers may occur. A
        // nodeID has to be read together with the folder flag.
        info.nodeID = folder ? static_cast<uint32_t>(ownID) : ItemID(path);
        const bool born = (state.stx_mask & STATX_BTIME) != 0;
        // Not every file system records a birth time; the mask tells, and the modification time
        // stands in.
        info.createDate = born ? DateOf(state.stx_btime.tv_sec, state.stx_btime.tv_nsec)
                               : DateOf(state.stx_mtime.tv_sec, state.stx_mtime.tv_nsec);
        info.contentModDate = DateOf(state.stx_mtime.tv_sec, state.stx_mtime.tv_nsec);
        info.attributeModDate = DateOf(state.stx_ctime.tv_sec, state.stx_ctime.tv_nsec);
        info.accessDate = DateOf(state.stx_atime.tv_sec, state.stx_atime.tv_nsec);
        if (whichInfo & kFSCatInfoPermissions) {
            FSPermissionInfo permissions{};
            permissions.userID = state.stx_uid;
            permissions.groupID = state.stx_gid;
            permissions.mode = state.stx_mode;
            // access tests with the real user id, and the three answers form the usual 4, 2, 1
            // bits.
            permissions.userAccess = static_cast<UInt8>((access(path.c_str(), R_OK) == 0 ? 0x04 : 0) |
                                                        (access(path.c_str(), W_OK) == 0 ? 0x02 : 0) |
                                                        (access(path.c_str(), X_OK) == 0 ? 0x01 : 0));
            std::memcpy(info.permissions, &permissions, sizeof permissions);
        }
        if (!folder && (whichInfo & kFSCatInfoFinderInfo)) {
            FInfo finder{};
            if (ReadFInfo(path, &finder) == noErr)
                std::memcpy(info.finderInfo, &finder, sizeof finder);
        }
        // Counting means reading the whole folder, so it is done only on request. A folder that
        // cannot be opened counts 0.
        if (folder && (whichInfo & kFSCatInfoValence)) {
            if (DIR* dir = opendir(path.c_str())) {
                while (const dirent* entry = readdir(dir))
                    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                        ++info.valence;
                closedir(dir);
            }
        }
        if (!folder) {
            info.dataLogicalSize = state.stx_size;
            // Blocks are counted in units of 512 bytes whatever the file system's own block size:
            // 8 blocks are 4096 bytes. A file with holes may take up less than its logical size.
            info.dataPhysicalSize = state.stx_blocks * 512;
        }
        *catalogInfo = info;
    }
    if (outName) {
        const std::u16string name = toolbox_intl::UTF16FromUTF8(leaf);
        outName->length = static_cast<uint16_t>(std::min<size_t>(name.size(), 255));
        std::memcpy(outName->unicode, name.data(), outName->length * sizeof(UniChar));
    }
    if (fsSpec) {
        // fnfErr means that the item vanished since statx; the spec has been filled all the same
        // and is given out.
        if (OSErr err = SpecOfPath(path, fsSpec); err != noErr && err != fnfErr)
            return err;
    }
    if (parentRef) {
        // A zeroed reference holds the id 0, which RefPath refuses, so walking upwards ends at the
        // volume's root.
        if (root)
            std::memset(parentRef, 0, sizeof *parentRef);
        else
            MakeRef(ItemID(parent), parentRef);
    }
    return noErr;
}

namespace {

OSErr SetLock(const std::string& path, bool locked)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return ChangeErrno(errno);
    const mode_t mode = info.st_mode & 07777;
    const bool isLocked = (mode & 0222) == 0;
    // Nothing is changed when the state is already right, so a mode such as 0664 is left alone by
    // an unlock.
    if (isLocked == locked)
        return noErr;
    // Locking turns 0664 into 0444. Unlocking gives the write bit back to the owner alone, so 0444
    // becomes 0644 and the group's former bit is not restored.
    return chmod(path.c_str(), locked ? mode & ~mode_t{0222} : mode | S_IWUSR) == 0 ? OSErr{noErr} : ChangeErrno(errno);
}

}  // namespace

OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo)
{
    // The creation, attribute and backup dates are accepted, so that a caller may write back a
    // whole record, but nothing below stores them.
    constexpr FSCatalogInfoBitmap kSettable = kFSCatInfoNodeFlags | kFSCatInfoCreateDate | kFSCatInfoContentMod |
                                              kFSCatInfoAttrMod | kFSCatInfoAccessDate | kFSCatInfoBackupDate |
                                              kFSCatInfoPermissions | kFSCatInfoFinderInfo;
    const std::string* known = RefPath(ref);
    if (!known || !catalogInfo || (whichInfo & ~kSettable) != 0)
        return paramErr;
    const std::string path = *known;
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return ChangeErrno(errno);
    FSPermissionInfo permissions;
    std::memcpy(&permissions, catalogInfo->permissions, sizeof permissions);
    // Changing the owner or group is not offered: the ids have to match the present ones, and this
    // is tested before anything is changed.
    if ((whichInfo & kFSCatInfoPermissions) && (permissions.userID != info.st_uid || permissions.groupID != info.st_gid))
        return permErr;
    const bool lock = (whichInfo & kFSCatInfoNodeFlags) && (catalogInfo->nodeFlags & kFSNodeLockedMask);
    // Unlocking comes first and locking last, because writing the Finder attribute needs write
    // permission on the file; a lock set early would block the steps between.
    if ((whichInfo & kFSCatInfoNodeFlags) && !lock)
        if (OSErr err = SetLock(path, false))
            return err;
    if ((whichInfo & kFSCatInfoFinderInfo) && S_ISREG(info.st_mode)) {
        FInfo finder;
        std::memcpy(&finder, catalogInfo->finderInfo, sizeof finder);
        FInfo now{};
        // Written only when it changes, so writing back what was read works on a volume without user
        // attributes and leaves a file that keeps none as it was.
        if (ReadFInfo(path, &now) != noErr || std::memcmp(&now, &finder, sizeof now) != 0)
            if (OSErr err = WriteFInfo(path, finder))
                return err;
    }
    if (whichInfo & (kFSCatInfoContentMod | kFSCatInfoAccessDate)) {
        // A time that was not asked for is marked UTIME_OMIT, which leaves it as it is while the
        // other is set.
        const timespec times[2] = {
            (whichInfo & kFSCatInfoAccessDate) ? TimeOf(catalogInfo->accessDate) : timespec{0, UTIME_OMIT},
            (whichInfo & kFSCatInfoContentMod) ? TimeOf(catalogInfo->contentModDate) : timespec{0, UTIME_OMIT}};
        if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
            return ChangeErrno(errno);
    }
    // Runs before the lock, so that the lock takes the write bits off the mode just set instead of
    // being undone by it.
    if ((whichInfo & kFSCatInfoPermissions) && chmod(path.c_str(), permissions.mode & 07777) != 0)
        return ChangeErrno(errno);
    if (lock)
        if (OSErr err = SetLock(path, true))
            return err;
    return noErr;
}

// ---- Folders ---------------------------------------------------------------------------------------------------

namespace {

// An XDG variable's folder: its value when absolute, else fallback under the home folder.
std::string XdgPlace(const char* variable, const char* fallback)
{
    // A relative value is passed over as if unset. HOME is treated alike, with the password
    // database behind it; when none yields a folder the result is empty, which PlaceFolder answers
    // with fnfErr.
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    std::string home;
    if (const char* value = std::getenv("HOME"); value && value[0] == '/') {
        home = value;
    } else if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    return home.empty() ? std::string() : Join(home, fallback);
}

// Makes path and the folders above it that are missing, each 0700.
OSErr MakeFolders(const std::string& path)
{
    struct stat info;
    // Ends the recursion. For "/a/b/c" with only "/a" present, the calls go up to "/a" and, on the
    // way back, make "/a/b" and then "/a/b/c".
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? OSErr{noErr} : OSErr{dirNFErr};
    const size_t slash = path.rfind('/');
    if (slash != 0 && slash != std::string::npos)
        if (OSErr err = MakeFolders(path.substr(0, slash)))
            return err;
    // EEXIST is accepted because another process may have made the folder since the stat above.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return ChangeErrno(errno);
    return noErr;
}

// The path of a folder kept in the XDG places, made when asked.
OSErr PlaceFolder(OSType folderType, bool create, std::string* out)
{
    std::string path;
    if (folderType == kSystemFolderType) {
        const char* value = std::getenv("XDG_CONFIG_DIRS");
        std::string dirs = value && value[0] ? value : "/etc/xdg";
        size_t at = 0;
        // Walks the list between colons: "/x:/y" gives "/x" at 0 and "/y" at 3, and then at is 6,
        // past the size of 5, which ends the loop. The first absolute entry that is an existing
        // folder is taken, and this place is never created.
        while (at <= dirs.size()) {
            const size_t colon = std::min(dirs.find(':', at), dirs.size());
            const std::string dir = dirs.substr(at, colon - at);
            struct stat info;
            if (!dir.empty() && dir[0] == '/' && stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                return Canonical(dir, out) == 0 ? OSErr{noErr} : OSErr{fnfErr};
            at = colon + 1;
        }
        return fnfErr;
    }
    if (folderType == kPreferencesFolderType) {
        const std::string base = XdgPlace("XDG_CONFIG_HOME", ".config");
        if (base.empty())
            return fnfErr;
        path = Join(base, "corvantine");
    } else {
        // The trash is what remains once the other two types are dealt with, so a new type routed
        // here needs a branch of its own.
        const std::string base = XdgPlace("XDG_DATA_HOME", ".local/share");
        if (base.empty())
            return fnfErr;
        path = Join(base, "Trash/files");
        // The trash layout keeps an info folder beside files; it is made even when the files
        // folder already exists.
        if (create)
            if (OSErr err = MakeFolders(Join(base, "Trash/info")))
                return err;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        if (!create)
            return fnfErr;
        if (OSErr err = MakeFolders(path))
            return err;
    } else if (!S_ISDIR(info.st_mode)) {
        return dirNFErr;
    }
    // The XDG values may lead through links, and FolderID needs the resolved path.
    return Canonical(path, out) == 0 ? OSErr{noErr} : OSErr{ioErr};
}

}  // namespace

OSErr FindFolder(FSVolumeRefNum, OSType folderType, Boolean createFolder, FSVolumeRefNum* foundVRefNum,
                 int32_t* foundDirID)
{
    if (!foundVRefNum || !foundDirID)
        return paramErr;
    const bool create = createFolder != kDontCreateFolder;
    std::string folder;
    switch (folderType) {
    case kTemporaryFolderType:
    // Both types share the private folder; the volume passed by the caller plays no part in any of
    // the choices.
    case kChewableItemsFolderType:
        if (OSErr err = PrivateFolder(create, &folder))
            return err;
        break;
    case kPreferencesFolderType:
    case kTrashFolderType:
    case kSystemFolderType:
        if (OSErr err = PlaceFolder(folderType, create, &folder))
            return err;
        break;
    default: return fnfErr;
    }
    // The outputs are written only after all has succeeded, so a failed call leaves the caller's
    // variables alone.
    int32_t dirID = 0;
    FSVolumeRefNum volume = 0;
    if (OSErr err = FolderID(folder, &dirID, &volume))
        return err;
    *foundVRefNum = volume;
    *foundDirID = dirID;
    return noErr;
}

OSErr GetPrivateTemporaryFolder(std::string* path)
{
    return path ? PrivateFolder(true, path) : OSErr(paramErr);
}

OSErr FSpCreateTemporaryFile(const char* prefix, OSType creator, OSType fileType, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    std::string folder;
    if (OSErr err = PrivateFolder(true, &folder))
        return err;
    // The prefix is cut to 15 bytes and its slashes replaced, so it cannot lead out of the private
    // folder.
    std::string stem = prefix ? std::string(prefix).substr(0, 15) : std::string();
    std::replace(stem.begin(), stem.end(), '/', '_');
    if (stem.empty() || stem == "." || stem == "..")
        stem = "temp";
    std::string pattern = Join(folder, stem + "-XXXXXX");
    // mkostemp replaces the six X characters by a unique ending and creates the file in the same
    // step, readable and writable by this user alone.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return OpenErrno(errno);
    close(fd);
    FInfo info{};
    info.fdType = fileType;
    info.fdCreator = creator;
    WriteFInfo(pattern, info);
    // At most 15 + 7 = 22 bytes, so the name fits the spec without a short form.
    return MakeSpec(folder, pattern.substr(pattern.rfind('/') + 1), spec);
}

// ---- Classic fork calls ------------------------------------------------------------------------------------------

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, FSIORefNum* refNum)
{
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    return OpenFork(path, permission, refNum);
}

OSErr FSRead(FSIORefNum refNum, int32_t* count, void* buffer)
{
    if (!count)
        return paramErr;
    // Goes through a parameter block so that the mark and the error codes are handled in one
    // place, PBReadSync. The other fields stay zero, and at the mark the offset is not used.
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    pb.ioParam.ioBuffer = static_cast<Ptr>(buffer);
    pb.ioParam.ioReqCount = *count;
    pb.ioParam.ioPosMode = fsAtMark;
    const OSErr err = PBReadSync(&pb);
    *count = pb.ioParam.ioActCount;
    return err;
}

OSErr FSWrite(FSIORefNum refNum, int32_t* count, const void* buffer)
{
    if (!count)
        return paramErr;
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    pb.ioParam.ioBuffer = static_cast<Ptr>(const_cast<void*>(buffer));   // only read
    pb.ioParam.ioReqCount = *count;
    pb.ioParam.ioPosMode = fsAtMark;
    // The count is copied back whatever the result, so after a full disk the caller learns how
    // much was written.
    const OSErr err = PBWriteSync(&pb);
    *count = pb.ioParam.ioActCount;
    return err;
}

OSErr SetFPos(FSIORefNum refNum, int16_t posMode, int32_t posOff)
{
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    // Masked to the two base bits, so a stray newline bit in the caller's mode has no effect.
    pb.ioParam.ioPosMode = static_cast<uint16_t>(posMode & 3);
    pb.ioParam.ioPosOffset = posOff;
    return PBSetFPosSync(&pb);
}

OSErr GetFPos(FSIORefNum refNum, int32_t* filePos)
{
    if (!filePos)
        return paramErr;
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    const OSErr err = PBGetFPosSync(&pb);
    // On failure the caller's variable keeps its value.
    if (err == noErr)
        *filePos = pb.ioParam.ioPosOffset;
    return err;
}

OSErr GetEOF(FSIORefNum refNum, int32_t* logEOF)
{
    if (!logEOF)
        return paramErr;
    SInt64 size = 0;
    if (OSErr err = FSGetForkSize(refNum, &size))
        return err;
    // A file past 2 GiB is refused rather than reported with a size that is wrong.
    if (size > INT32_MAX)
        return paramErr;
    *logEOF = static_cast<int32_t>(size);
    return noErr;
}

OSErr SetEOF(FSIORefNum refNum, int32_t logEOF)
{
    // A bad reference number takes precedence over the bad size, in the order the other calls use.
    if (logEOF < 0)
        return FindFork(refNum) ? OSErr{paramErr} : OSErr{rfNumErr};
    return FSSetForkSize(refNum, fsFromStart, logEOF);
}

OSErr FSClose(FSIORefNum refNum)
{
    return FSCloseFork(refNum);
}

// ---- Classic catalog record -----------------------------------------------------------------------------------

namespace {

uint32_t LocalDate(const UTCDateTime& date)
{
    // Shifted by the offset in force at that date, not today's: with 3600 seconds east of UTC,
    // noon becomes 13:00. The 32-bit result wraps once local time passes 4294967295 seconds after
    // 1904.
    const int64_t utc = (int64_t{date.highSeconds} << 32 | date.lowSeconds) - kUnixTo1904;
    const time_t when = static_cast<time_t>(utc);
    struct tm local;
    localtime_r(&when, &local);
    return static_cast<uint32_t>(utc + local.tm_gmtoff + kUnixTo1904);
}

// Local seconds since 1904 (GetDateTime's) as a UTC date: the offset is the one in force at that time.
UTCDateTime UTCOfLocal(uint32_t local)
{
    const int64_t asIfUTC = int64_t{local} - kUnixTo1904;
    time_t guess = static_cast<time_t>(asIfUTC);
    struct tm parts;
    // The offset depends on the UTC time that is being sought, so the local value is first taken
    // as if it were UTC. For 12:00 at one hour east, the first offset is 3600, the guess becomes
    // 11:00, and its offset of 3600 confirms 11:00.
    localtime_r(&guess, &parts);
    guess = static_cast<time_t>(asIfUTC - parts.tm_gmtoff);
    localtime_r(&guess, &parts);   // the offset at the answer, which differs near a clock change
    return DateOf(asIfUTC - parts.tm_gmtoff, 0);
}

// The folder's entries in name order ("." and ".." left out).
std::vector<std::string> SortedEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    // readdir promises no order. Sorting by bytes gives an index the same meaning from one call to
    // the next while the folder is unchanged.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

OSErr PBGetCatInfoSync(CInfoPBRec* pb)
{
    if (!pb)
        return paramErr;
    HFileInfo& file = pb->hFileInfo;
    DirInfo& dir = pb->dirInfo;
    FSSpec folderSpec{};
    folderSpec.vRefNum = file.ioVRefNum;
    folderSpec.parID = file.ioDirID;
    const std::string* folderPath = nullptr;
    if (OSErr err = SpecFolder(folderSpec, &folderPath))
        return file.ioResult = err;
    const std::string folder = *folderPath;
    std::string path;
    // The index selects the item: negative for the folder itself, positive for its nth entry
    // counted from 1, and zero for the name in the block.
    if (file.ioFDirIndex < 0) {
        path = folder;
    } else if (file.ioFDirIndex > 0) {
        const std::vector<std::string> names = SortedEntries(folder);
        // Walking past the last entry answers fnfErr, which is how a caller's loop ends. The
        // folder is listed anew for each index, so entries added or removed in between shift the
        // numbers.
        if (static_cast<size_t>(file.ioFDirIndex) > names.size())
            return file.ioResult = fnfErr;
        path = Join(folder, names[static_cast<size_t>(file.ioFDirIndex - 1)]);
    } else {
        if (!file.ioNamePtr || !ValidLeaf(file.ioNamePtr + 1, file.ioNamePtr[0]))
            return file.ioResult = bdNamErr;
        path = Join(folder, ResolveLeaf(folder, std::string(reinterpret_cast<const char*>(file.ioNamePtr + 1),
                                                            file.ioNamePtr[0])));
    }
    FSRef ref{};
    // This resolves links, so a linked entry is described by its target.
    const OSErr found = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    if (found != noErr)
        return file.ioResult = found;
    FSCatalogInfo info{};
    FSSpec spec{};
    const FSCatalogInfoBitmap all = kFSCatInfoNodeFlags | kFSCatInfoParentDirID | kFSCatInfoNodeID |
                                    kFSCatInfoCreateDate | kFSCatInfoContentMod | kFSCatInfoFinderInfo |
                                    kFSCatInfoValence | kFSCatInfoDataSizes;
    // A mount point has no spec within its own volume, and "/" has none at all, so no spec is
    // asked for it. FindVolume cannot be null, as SpecFolder has accepted this volume.
    const bool root = path == FindVolume(file.ioVRefNum)->mountPoint;
    if (OSErr err = FSGetCatalogInfo(&ref, all, &info, nullptr, root ? nullptr : &spec, nullptr))
        return file.ioResult = err;
    // With index 0 the name was the input and is left alone. Otherwise it is an output, and the
    // buffer has to hold a length byte and up to 63 bytes.
    if (file.ioNamePtr && file.ioFDirIndex != 0) {
        const std::string leaf = root ? path.substr(path.rfind('/') + 1) : std::string();
        if (root) {
            // "/mnt/usb" is called "usb"; the root of the system has no last part and is called
            // "/".
            const std::string named = leaf.empty() ? "/" : leaf.substr(0, kMaxLeafBytes);
            file.ioNamePtr[0] = static_cast<unsigned char>(named.size());
            std::memcpy(file.ioNamePtr + 1, named.data(), named.size());
        } else {
            std::memcpy(file.ioNamePtr, spec.name, size_t{spec.name[0]} + 1);
        }
    }
    const bool folderItem = (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
    file.ioFlAttrib = static_cast<SInt8>((folderItem ? kioFlAttribDirMask : 0) |
                                         ((info.nodeFlags & kFSNodeLockedMask) ? kioFlAttribLockedMask : 0));
    file.ioVRefNum = info.volume;
    if (folderItem) {
        dir.ioDrDirID = static_cast<int32_t>(info.nodeID);
        // The field has 16 bits, so a folder with more than 65535 entries reports 65535.
        dir.ioDrNmFls = static_cast<uint16_t>(std::min<uint32_t>(info.valence, 0xFFFF));
        dir.ioDrCrDat = LocalDate(info.createDate);
        dir.ioDrMdDat = LocalDate(info.contentModDate);
        dir.ioDrBkDat = 0;
        dir.ioDrParID = static_cast<int32_t>(info.parentDirID);
    } else {
        std::memcpy(&file.ioFlFndrInfo, info.finderInfo, sizeof file.ioFlFndrInfo);
        // Overwrites the directory id the caller passed in, so a loop over a folder has to set
        // ioDirID again before its next call.
        file.ioDirID = static_cast<int32_t>(info.nodeID);
        // Sizes past 2 GiB are reported as the largest value the field can hold, unlike GetEOF,
        // which refuses them.
        file.ioFlLgLen = static_cast<int32_t>(std::min<uint64_t>(info.dataLogicalSize, INT32_MAX));
        file.ioFlPyLen = static_cast<int32_t>(std::min<uint64_t>(info.dataPhysicalSize, INT32_MAX));
        file.ioFlRLgLen = file.ioFlRPyLen = 0;
        file.ioFlCrDat = LocalDate(info.createDate);
        file.ioFlMdDat = LocalDate(info.contentModDate);
        file.ioFlBkDat = 0;
        file.ioFlParID = static_cast<int32_t>(info.parentDirID);
    }
    return file.ioResult = noErr;
}

OSErr PBSetCatInfoSync(CInfoPBRec* pb)
{
    if (!pb)
        return paramErr;
    HFileInfo& file = pb->hFileInfo;
    FSSpec spec{};
    spec.vRefNum = file.ioVRefNum;
    spec.parID = file.ioDirID;
    // The item is taken by its name and directory id alone; the index that PBGetCatInfoSync
    // honours is not looked at.
    if (!file.ioNamePtr || file.ioNamePtr[0] > kMaxLeafBytes)
        return file.ioResult = bdNamErr;
    std::memcpy(spec.name, file.ioNamePtr, size_t{file.ioNamePtr[0]} + 1);
    FSRef ref{};
    if (OSErr err = FSpMakeFSRef(&spec, &ref))
        return file.ioResult = err;
    FSCatalogInfo info{};
    // The block is shared between the file and folder layouts, so the kind of item has to be known
    // before its fields can be read.
    if (OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr))
        return file.ioResult = err;
    const bool folder = (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
    // Of what the block holds, only the modification date and, for a file, the Finder information
    // are written back; a changed creation date or lock attribute has no effect here.
    FSCatalogInfoBitmap which = kFSCatInfoContentMod;
    if (folder) {
        // The block holds local time while the catalog call takes UTC, the reverse of what
        // PBGetCatInfoSync did.
        info.contentModDate = UTCOfLocal(pb->dirInfo.ioDrMdDat);
    } else {
        info.contentModDate = UTCOfLocal(file.ioFlMdDat);
        std::memcpy(info.finderInfo, &file.ioFlFndrInfo, sizeof file.ioFlFndrInfo);
        which |= kFSCatInfoFinderInfo;
    }
    return file.ioResult = FSSetCatalogInfo(&ref, which, &info);
}
