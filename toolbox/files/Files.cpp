// Files.cpp - the File Manager over POSIX: the registries of volumes, folders and items met in the run,
// and the one table of open data forks.
//
// Owns gVolumes (st_dev -> volume reference number -1 - index), gFolders (canonical folder path <->
// directory id) and gItems (canonical path <-> the id an FSRef holds), which only grow, and gForks, the
// fork table: reference number n is slot n - 1; a closed slot has descriptor -1 and is reused.
#include "toolbox/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t kMaxForks = 32767;   // reference numbers are positive 16-bit values
constexpr size_t kMaxLeafBytes = 63;  // an FSSpec's name field

struct VolumeRec {
    dev_t device;
    std::string mountPoint;   // the outermost folder on the volume, for statvfs
};

struct OpenForkRec {
    int fd = -1;
    int64_t mark = 0;
    SInt8 permissions = fsRdPerm;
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

// ---- Registries ------------------------------------------------------------------------------------------

FSVolumeRefNum VolumeOf(dev_t device, const std::string& folder)
{
    for (size_t i = 0; i < gVolumes.size(); ++i)
        if (gVolumes[i].device == device)
            return static_cast<FSVolumeRefNum>(-1 - static_cast<int>(i));
    // Climb to the mount point: unlike the folder that made us meet the volume, it stays as long as the
    // volume does.
    std::string top = folder;
    while (top != "/") {
        const size_t slash = top.rfind('/');
        const std::string parent = slash == 0 || slash == std::string::npos ? "/" : top.substr(0, slash);
        struct stat info;
        if (stat(parent.c_str(), &info) != 0 || info.st_dev != device)
            break;
        top = parent;
    }
    gVolumes.push_back({device, top});
    return static_cast<FSVolumeRefNum>(-static_cast<int>(gVolumes.size()));
}

const VolumeRec* FindVolume(FSVolumeRefNum vRefNum)
{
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
    auto it = gFolderIDs.find(folder);
    if (it == gFolderIDs.end()) {
        if (gFolders.size() >= static_cast<size_t>(INT32_MAX - kFirstDirectoryID))
            return dirNFErr;
        gFolders.push_back(folder);
        it = gFolderIDs.emplace(folder, kFirstDirectoryID + static_cast<int32_t>(gFolders.size() - 1)).first;
    }
    *dirID = it->second;
    return noErr;
}

const std::string* FolderPath(int32_t dirID)
{
    if (dirID < kFirstDirectoryID || dirID - kFirstDirectoryID >= static_cast<int64_t>(gFolders.size()))
        return nullptr;
    return &gFolders[static_cast<size_t>(dirID - kFirstDirectoryID)];
}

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
    std::memset(ref, 0, sizeof *ref);
    std::memcpy(ref->hidden, &id, sizeof id);
}

const std::string* RefPath(const FSRef* ref)
{
    if (!ref)
        return nullptr;
    uint32_t id = 0;
    std::memcpy(&id, ref->hidden, sizeof id);
    if (id == 0 || id > gItems.size())
        return nullptr;
    return &gItems[id - 1];
}

// The canonical absolute path of an existing item, or the errno of the failure.
int Canonical(const std::string& path, std::string* out)
{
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
    const std::string* path = FolderPath(spec.parID);
    if (!path)
        return dirNFErr;
    struct stat info;
    if (stat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_dev != volume->device)
        return dirNFErr;
    *folder = path;
    return noErr;
}

bool ValidLeaf(const unsigned char* name, size_t length)
{
    if (length == 0 || length > kMaxLeafBytes)
        return false;
    const std::string leaf(reinterpret_cast<const char*>(name), length);
    return leaf != "." && leaf != ".." && leaf.find('/') == std::string::npos && leaf.find('\0') == std::string::npos;
}

OSErr SpecPath(const FSSpec* spec, std::string* path)
{
    if (!spec)
        return paramErr;
    const std::string* folder = nullptr;
    if (OSErr err = SpecFolder(*spec, &folder))
        return err;
    if (!ValidLeaf(spec->name + 1, spec->name[0]))
        return bdNamErr;
    *path = (*folder == "/" ? "" : *folder) + "/" + std::string(reinterpret_cast<const char*>(spec->name + 1),
                                                                 spec->name[0]);
    return noErr;
}

// ---- Forks -------------------------------------------------------------------------------------------------

OpenForkRec* FindFork(FSIORefNum refNum)
{
    if (refNum < 1 || static_cast<size_t>(refNum) > gForks.size())
        return nullptr;
    OpenForkRec* fork = &gForks[static_cast<size_t>(refNum - 1)];
    return fork->fd >= 0 ? fork : nullptr;
}

OSErr OpenErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return fnfErr;
    case EACCES:
    case EPERM:
    case EROFS: return permErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    default: return ioErr;
    }
}

OSErr ForkSize(const OpenForkRec& fork, int64_t* size)
{
    struct stat info;
    if (fstat(fork.fd, &info) != 0)
        return ioErr;
    *size = info.st_size;
    return noErr;
}

// The absolute position a mode and offset name; posErr before the start.
OSErr Position(const OpenForkRec& fork, uint16_t mode, int64_t offset, int64_t* position)
{
    int64_t base = 0;
    switch (mode & 3) {
    case fsAtMark: *position = fork.mark; return noErr;
    case fsFromStart: base = 0; break;
    case fsFromMark: base = fork.mark; break;
    default:
        if (OSErr err = ForkSize(fork, &base))
            return err;
    }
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
    size_t slot = 0;
    while (slot < gForks.size() && gForks[slot].fd >= 0)
        ++slot;
    if (slot >= kMaxForks)
        return tmfoErr;
    // Non-blocking, so that opening a FIFO cannot wait for a writer; only regular files stay open.
    int access = permission == fsRdPerm ? O_RDONLY : permission == fsWrPerm ? O_WRONLY : O_RDWR;
    int fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && permission == fsCurPerm && (errno == EACCES || errno == EROFS)) {
        access = O_RDONLY;
        fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (fd < 0)
        return OpenErrno(errno);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return ioErr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (slot == gForks.size())
        gForks.emplace_back();
    OpenForkRec& fork = gForks[slot];
    fork = OpenForkRec{};
    fork.fd = fd;
    fork.permissions = permission != fsCurPerm ? permission : access == O_RDONLY ? SInt8{fsRdPerm} : SInt8{fsRdWrPerm};
    fork.canWrite = access != O_RDONLY;
    const size_t slash = path.rfind('/');   // paths here are absolute
    fork.volume = VolumeOf(info.st_dev, slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash));
    std::string canonical;
    fork.item = ItemID(Canonical(path, &canonical) == 0 ? canonical : path);
    *refNum = static_cast<FSIORefNum>(slot + 1);
    return noErr;
}

// Reads from position; with newline set, stops after the first stop byte. eofErr when the file ended
// before want bytes (or the stop byte).
OSErr ReadAt(OpenForkRec& fork, int64_t position, char* out, int64_t want, bool newline, char stop, int64_t* got)
{
    *got = 0;
    while (*got < want) {
        const ssize_t n = pread(fork.fd, out + *got, static_cast<size_t>(want - *got), position + *got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fork.mark = position + *got;
            return ioErr;
        }
        if (n == 0) {
            fork.mark = position + *got;
            return eofErr;
        }
        int64_t take = n;
        if (newline) {
            if (const void* at = std::memchr(out + *got, stop, static_cast<size_t>(n)))
                take = static_cast<const char*>(at) - (out + *got) + 1;
        }
        *got += take;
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
        const ssize_t n = pwrite(fork.fd, in + *put, static_cast<size_t>(count - *put), position + *put);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fork.mark = position + *put;
            return errno == ENOSPC || errno == EDQUOT ? dskFulErr : ioErr;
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
    if (vRefNum == 0 && dirID == 0) {
        path = given;
    } else {
        FSSpec folderSpec{};
        folderSpec.vRefNum = vRefNum;
        folderSpec.parID = dirID;
        const std::string* folder = nullptr;
        if (OSErr err = SpecFolder(folderSpec, &folder))
            return err;
        path = *folder + "/" + given;
    }
    // Split into folder and leaf; a leaf of "." or ".." or a trailing '/' names a folder, resolved whole.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    size_t slash = path.rfind('/');
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (leaf == "." || leaf == "..") {
        std::string whole;
        if (int err = Canonical(path, &whole))
            return err == ENOENT || err == ENOTDIR ? OSErr{dirNFErr} : OSErr{ioErr};
        if (whole == "/")
            return bdNamErr;   // the root has no parent folder to name it in
        slash = whole.rfind('/');
        leaf = whole.substr(slash + 1);
        folder = slash == 0 ? "/" : whole.substr(0, slash);
    }
    if (path == "/")
        return bdNamErr;
    if (leaf.empty() || leaf.size() > kMaxLeafBytes)
        return bdNamErr;
    std::string canonicalFolder;
    if (Canonical(folder, &canonicalFolder) != 0)
        return dirNFErr;
    int32_t folderID = 0;   // locals: FSSpec's packed fields are not aligned for pointers to them
    FSVolumeRefNum volume = 0;
    if (OSErr err = FolderID(canonicalFolder, &folderID, &volume))
        return err;
    FSSpec made{};
    made.parID = folderID;
    made.vRefNum = volume;
    made.name[0] = static_cast<unsigned char>(leaf.size());
    std::memcpy(made.name + 1, leaf.data(), leaf.size());
    *spec = made;
    struct stat info;
    const std::string item = (canonicalFolder == "/" ? "" : canonicalFolder) + "/" + leaf;
    return lstat(item.c_str(), &info) == 0 ? noErr : fnfErr;
}

OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref)
{
    if (!ref)
        return paramErr;
    std::string path;
    if (OSErr err = SpecPath(spec, &path))
        return err;
    std::string canonical;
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
    int64_t got = 0;
    const OSErr err = ReadAt(*fork, position, static_cast<char*>(buffer), static_cast<int64_t>(requestCount),
                             false, 0, &got);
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
    if (OSErr err = Position(*fork, positionMode, positionOffset, &size))
        return err;
    if (ftruncate(fork->fd, size) != 0)
        return errno == ENOSPC || errno == EFBIG ? dskFulErr : ioErr;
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
        if (OSErr err = ForkSize(*fork, &size))
            return err;
        *forkInfo = FSForkInfo{fork->permissions, fork->volume, fork->mark, size};
    }
    if (actualRefNum)
        *actualRefNum = desiredRefNum;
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
    const char stop = static_cast<char>((io.ioPosMode & newLineCharMask) >> 8);
    int64_t got = 0;
    OSErr err = ReadAt(*fork, position, io.ioBuffer, io.ioReqCount, newline, stop, &got);
    io.ioActCount = static_cast<int32_t>(got);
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
