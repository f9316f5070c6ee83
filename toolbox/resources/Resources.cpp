// Resources.cpp - the resource chain, resource handles, and writing resource files back.
//
// Owns the open files (gChain, oldest first), the current file, ResError, and the index from handle ids
// to the resources they hold. Each open file keeps its resources' stored bytes in memory (read whole at
// open, bounded by the file's size); a loaded resource has its own handle besides.
//  (1) An entry's `stored` bytes are as in the file (big-endian); its handle, when loaded, is in machine
//      order (its type's flipper has run once on it).
//  (2) gByHandle holds exactly the handles of loaded, undetached, unremoved resources, each marked as
//      a resource with SetHandleResourceFlag; a handle the caller disposed of behind our back is noticed
//      by IsValidHandleId and forgotten.
//  (3) A resource marked resChanged has a live, unpurgeable handle until WriteResource or UpdateResFile
//      takes its bytes.
#include "toolbox/resources/Resources.h"

#include "toolbox/resources/ResourceFlippers.h"
#include "toolbox/files/TemporaryItems.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using toolbox_resources::ResourceFileImage;
using toolbox_resources::StoredResource;

struct OpenFile;

struct Entry {
    StoredResource resource;   // data = the stored (big-endian) bytes
    Handle handle;             // null while not loaded
    OpenFile* file;
};

// An open file keeps a descriptor of the file it read (or last wrote) for as long as it is open: the
// inode cannot be freed and given to another file meanwhile, so (device, inode) names this file alone
// even after its path is gone (a close whose write failed keeps the file open).
struct OpenFile {
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (held >= 0)
            ::close(held);
    }
    int16_t refNum;
    std::string path;
    dev_t device;
    ino_t inode;
    int held = -1;   // the descriptor that holds the inode
    bool writable;
    bool mapChanged = false;
    uint16_t fileAttributes = 0;
    std::vector<std::unique_ptr<Entry>> entries;
};

std::vector<std::unique_ptr<OpenFile>> gChain;   // oldest first; the top of the chain is the back
int16_t gCurrent = kSystemResFile;
OSErr gResError = noErr;
std::unordered_map<uint32_t, Entry*> gByHandle;

OSErr SetError(OSErr err)
{
    gResError = err;
    return err;
}

OSErr ErrnoToError(int err)
{
    switch (err) {
    case ENOENT: case ENOTDIR: return fnfErr;
    case EACCES: case EPERM: case EROFS: return permErr;
    case ENOSPC: case EDQUOT: return dskFulErr;
    default: return ioErr;
    }
}

// Index of the file in gChain, or -1. The system file (0) is not in gChain.
int ChainIndex(int16_t refNum)
{
    for (size_t i = 0; i < gChain.size(); ++i)
        if (gChain[i]->refNum == refNum)
            return static_cast<int>(i);
    return -1;
}

OpenFile* FindFile(int16_t refNum)
{
    int index = ChainIndex(refNum);
    return index < 0 ? nullptr : gChain[index].get();
}

// The files a chain search visits, current first, down to the oldest. Empty when the system file is current.
std::vector<OpenFile*> SearchOrder(bool currentOnly)
{
    std::vector<OpenFile*> files;
    for (int i = ChainIndex(gCurrent); i >= 0; --i) {
        files.push_back(gChain[i].get());
        if (currentOnly)
            break;
    }
    return files;
}

// The entry holding a live resource handle, or null.
Entry* EntryOf(Handle h)
{
    auto it = gByHandle.find(h.Id());
    if (it == gByHandle.end())
        return nullptr;
    if (!IsValidHandleId(h)) {   // disposed of by its user: the resource is simply not loaded any more
        it->second->handle = nullptr;
        gByHandle.erase(it);
        return nullptr;
    }
    return it->second;
}

void Forget(Entry* entry)
{
    if (entry->handle)
        gByHandle.erase(entry->handle.Id());
    entry->handle = nullptr;
}

// Fills h (allocated to the stored size) from the stored bytes and runs the flipper.
OSErr FillAndFlip(Entry* entry, Handle h)
{
    const std::vector<uint8_t>& stored = entry->resource.data;
    if (!stored.empty())
        std::memcpy(*h, stored.data(), stored.size());
    SignedByte state = HGetState(h);
    HLock(h);   // a flipper may allocate
    OSStatus status = toolbox_resources::RunResourceFlipper(entry->resource.type, entry->resource.id, *h,
                                                            static_cast<uint32_t>(stored.size()), false);
    HSetState(h, state);
    return status == kFlipperDeclinedErr ? OSErr{noErr} : static_cast<OSErr>(status);
}

void ApplyAttributes(Entry* entry)
{
    uint8_t attributes = entry->resource.attributes;
    if ((attributes & resPurgeable) && !(attributes & resChanged))
        HPurge(entry->handle);
    else
        HNoPurge(entry->handle);
    if (attributes & resLocked)
        HLock(entry->handle);
}

// The entry's handle, loaded (or reloaded after a purge). Null and ResError on failure.
Handle Load(Entry* entry)
{
    if (entry->handle && !IsValidHandleId(entry->handle))
        Forget(entry);
    Size size = static_cast<Size>(entry->resource.data.size());
    if (entry->handle && *entry->handle != nullptr)
        return SetError(noErr), entry->handle;
    if (entry->handle) {   // purged: read again into the same handle
        ReallocateHandle(entry->handle, size);
        if (OSErr err = MemError())
            return SetError(err), nullptr;
        if (OSErr err = FillAndFlip(entry, entry->handle)) {
            EmptyHandle(entry->handle);
            return SetError(err), nullptr;
        }
        return SetError(noErr), entry->handle;
    }
    Handle h = NewHandle(size);
    if (!h)
        return SetError(MemError()), nullptr;
    if (OSErr err = FillAndFlip(entry, h)) {
        DisposeHandle(h);
        return SetError(err), nullptr;
    }
    SetHandleResourceFlag(h, true);
    entry->handle = h;
    gByHandle[h.Id()] = entry;
    ApplyAttributes(entry);
    return SetError(noErr), h;
}

bool NamesEqual(const std::string& a, ConstStr255Param b)
{
    if (b == nullptr || a.size() != b[0])
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = b[i + 1];
        if (x != y && !(x < 128 && y < 128 && std::tolower(x) == std::tolower(y)))
            return false;
    }
    return true;
}

template <typename Match>
Handle Find(bool currentOnly, Match match)
{
    for (OpenFile* file : SearchOrder(currentOnly))
        for (auto& entry : file->entries)
            if (match(entry->resource))
                return Load(entry.get());
    return SetError(resNotFound), nullptr;
}

Handle FindIndexed(bool currentOnly, ResType type, int16_t index)
{
    int remaining = index;
    if (remaining < 1)
        return SetError(resNotFound), nullptr;
    for (OpenFile* file : SearchOrder(currentOnly))
        for (auto& entry : file->entries)
            if (entry->resource.type == type && --remaining == 0)
                return Load(entry.get());
    return SetError(resNotFound), nullptr;
}

int16_t Count(bool currentOnly, ResType type)
{
    int count = 0;
    for (OpenFile* file : SearchOrder(currentOnly))
        for (auto& entry : file->entries)
            count += entry->resource.type == type;
    SetError(noErr);
    return static_cast<int16_t>(std::min(count, 32767));
}

// Takes a changed resource's handle bytes (flipped to stored order on a copy) as its stored data.
OSErr Commit(Entry* entry)
{
    if (!(entry->resource.attributes & resChanged))
        return noErr;
    if (entry->handle && IsValidHandleId(entry->handle) && *entry->handle != nullptr) {
        Size size = GetHandleSize(entry->handle);
        std::vector<uint8_t> bytes(*entry->handle, *entry->handle + size);
        OSStatus status = toolbox_resources::RunResourceFlipper(entry->resource.type, entry->resource.id,
                                                                bytes.data(), static_cast<uint32_t>(size), true);
        if (status != noErr && status != kFlipperDeclinedErr)
            return static_cast<OSErr>(status);
        entry->resource.data = std::move(bytes);
    }
    entry->resource.attributes &= static_cast<uint8_t>(~resChanged);
    entry->file->mapChanged = true;
    if (entry->handle && IsValidHandleId(entry->handle))
        ApplyAttributes(entry);
    return noErr;
}

// Carries the user attributes of the file at from (its Finder information among them) over to the file at
// to. A volume that keeps no attributes has none to carry; one that cannot take them keeps the bytes anyway.
void CarryAttributes(const std::string& from, const std::string& to)
{
    const ssize_t listed = ::listxattr(from.c_str(), nullptr, 0);
    if (listed <= 0)
        return;
    std::vector<char> names(static_cast<size_t>(listed));
    const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
    if (got <= 0)
        return;
    for (size_t at = 0; at < static_cast<size_t>(got);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        if (name.rfind("user.", 0) != 0)
            continue;
        const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size < 0 || size > 65536)   // what the common volumes allow for one attribute
            continue;
        std::vector<char> value(static_cast<size_t>(size));
        if (::getxattr(from.c_str(), name.c_str(), value.data(), value.size()) == size)
            ::setxattr(to.c_str(), name.c_str(), value.data(), value.size(), 0);
    }
}

// Writes bytes to a new file beside path and renames it over path, keeping path's mode and attributes. The
// new file is held for removal on a signal (TemporaryItems.h) until it has taken path's name, so neither a
// failure nor a signal leaves it behind, and path names the old file whole until the rename.
OSErr ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    const mode_t mode = existed ? (old.st_mode & 07777) : 0644;
    int slot = -1;
    const std::string temp = CreateTemporaryBeside(path, &slot);
    if (temp.empty())
        return ErrnoToError(errno);
    int err = 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        err = errno;
    size_t done = 0;
    while (fd >= 0 && done < bytes.size() && err == 0) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            err = errno;
        else if (n > 0)
            done += static_cast<size_t>(n);
    }
    if (fd >= 0 && err == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0))
        err = errno;
    if (fd >= 0 && ::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && existed)
        CarryAttributes(path, temp);
    {
        const TemporaryItemScope blocked;   // renamed or removed, it is no longer the temporary file
        if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
            err = errno;
        if (err != 0)
            ::unlink(temp.c_str());
        ReleaseTemporaryItem(slot);
    }
    if (err != 0)
        return ErrnoToError(err);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);   // the rename itself reaches the disk
        ::close(dir);
    }
    return noErr;
}

OSErr WriteFile(OpenFile* file)
{
    bool changed = file->mapChanged;
    for (auto& entry : file->entries)
        changed |= (entry->resource.attributes & resChanged) != 0;
    if (!changed)
        return noErr;
    for (auto& entry : file->entries)
        if (OSErr err = Commit(entry.get()))
            return err;
    ResourceFileImage image;
    image.fileAttributes = file->fileAttributes;
    for (auto& entry : file->entries)
        image.resources.push_back(entry->resource);
    std::vector<uint8_t> bytes;
    if (OSErr err = toolbox_resources::WriteResourceFileImage(image, &bytes))
        return err;
    if (OSErr err = ReplaceFile(file->path, bytes))
        return err;
    const int fd = ::open(file->path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        file->device = st.st_dev;
        file->inode = st.st_ino;
        if (file->held >= 0)
            ::close(file->held);
        file->held = fd;
    } else if (fd >= 0) {
        ::close(fd);
    }
    file->mapChanged = false;
    return noErr;
}

// Reads the header, then exactly the bytes it covers; never more than the file holds.
OSErr ReadWholeMap(int fd, off_t fileSize, ResourceFileImage* image)
{
    uint8_t header[16];
    if (fileSize < 16 || ::pread(fd, header, 16, 0) != 16)
        return eofErr;
    uint64_t extent = toolbox_resources::ResourceFileExtent(header);
    if (extent > uint64_t(fileSize))
        return eofErr;
    std::vector<uint8_t> bytes(extent);
    size_t done = 0;
    while (done < extent) {
        ssize_t n = ::pread(fd, bytes.data() + done, extent - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? OSErr(eofErr) : OSErr(ioErr);
        done += static_cast<size_t>(n);
    }
    return toolbox_resources::ReadResourceFileImage(bytes.data(), bytes.size(), image);
}

// The resource map of the resource fork that copying tools keep beside path, on volumes without forks, in an
// AppleDouble file "._<leaf>" (ResourceFileFormat.h). fnfErr when there is no such file or it holds no
// resource fork; else the reader's answer. Reads no more than the sidecar holds.
OSErr ReadSidecarMap(const std::string& path, ResourceFileImage* image)
{
    const size_t slash = path.rfind('/');
    const std::string sidecar = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + "._" +
                                path.substr(slash == std::string::npos ? 0 : slash + 1);
    const int fd = ::open(sidecar.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fnfErr;
    struct stat st {};
    std::vector<uint8_t> bytes;
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (read) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (read && done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            read = n > 0;
            done += read ? static_cast<size_t>(n) : 0;
        }
    }
    ::close(fd);
    std::vector<uint8_t> fork;
    if (!read || !toolbox_resources::AppleDoubleResourceFork(bytes, &fork))
        return fnfErr;
    return toolbox_resources::ReadResourceFileImage(fork.data(), fork.size(), image);
}

int16_t NewRefNum()
{
    static int16_t next = 1;
    for (int tries = 0; tries < 32767; ++tries) {
        int16_t candidate = next;
        next = next == 32767 ? 1 : static_cast<int16_t>(next + 1);
        if (ChainIndex(candidate) < 0)
            return candidate;
    }
    return -1;
}

std::unique_ptr<OpenFile> MakeOpenFile(const std::string& path, const struct stat& st, bool writable,
                                       ResourceFileImage& image)
{
    auto file = std::make_unique<OpenFile>();
    file->path = path;
    file->device = st.st_dev;
    file->inode = st.st_ino;
    file->writable = writable && !(image.fileAttributes & mapReadOnly);
    file->fileAttributes = image.fileAttributes;
    for (StoredResource& r : image.resources)
        file->entries.push_back(std::make_unique<Entry>(Entry{std::move(r), nullptr, file.get()}));
    return file;
}

void DisposeFileHandles(OpenFile* file)
{
    for (auto& entry : file->entries) {
        if (entry->handle && IsValidHandleId(entry->handle)) {
            SetHandleResourceFlag(entry->handle, false);
            DisposeHandle(entry->handle);
        }
        Forget(entry.get());
    }
}

// The entry of a live resource handle, or null with ResError notFoundErr.
Entry* ResourceEntry(Handle h, OSErr notFoundErr = resNotFound)
{
    Entry* entry = EntryOf(h);
    if (!entry)
        SetError(notFoundErr);
    return entry;
}

// The writable file holding h's resource, for the calls that change a map.
Entry* ChangeableEntry(Handle h, OSErr notFoundErr, OSErr readOnlyErr)
{
    Entry* entry = ResourceEntry(h, notFoundErr);
    if (!entry)
        return nullptr;
    if (!entry->file->writable)
        return SetError(readOnlyErr), nullptr;
    return entry;
}

// The unchanged resource's handle leaves the Resource Manager: a plain handle again. False (resNotFound,
// or resAttrErr while it holds unwritten changes) when it cannot.
bool Disown(Handle resource)
{
    Entry* entry = ResourceEntry(resource);
    if (!entry)
        return false;
    if (entry->resource.attributes & resChanged) {
        SetError(resAttrErr);
        return false;
    }
    Forget(entry);
    SetHandleResourceFlag(resource, false);
    return true;
}

}  // namespace

void CreateResFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    toolbox_resources::WriteResourceFileImage(ResourceFileImage{}, &bytes);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(errno == EEXIST ? OSErr{dupFNErr} : ErrnoToError(errno));
        return;
    }
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(path.c_str());
    SetError(ok ? OSErr{noErr} : OSErr{ioErr});
}

int16_t OpenResFile(const std::string& path, SInt8 permission)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return SetError(ErrnoToError(errno)), -1;
    if (!S_ISREG(st.st_mode))
        return SetError(fnfErr), -1;
    for (auto& file : gChain) {
        if (file->device == st.st_dev && file->inode == st.st_ino) {
            gCurrent = file->refNum;
            return SetError(noErr), file->refNum;
        }
    }
    bool wantWrite = permission == fsWrPerm || permission == fsRdWrPerm;
    bool canWrite = ::access(path.c_str(), W_OK) == 0;
    if (wantWrite && !canWrite)
        return SetError(permErr), -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SetError(ErrnoToError(errno)), -1;
    ResourceFileImage image;
    struct stat opened {};
    OSErr err = ::fstat(fd, &opened) == 0 ? ReadWholeMap(fd, opened.st_size, &image) : OSErr(ioErr);
    bool sidecar = false;
    if (err == eofErr || err == mapReadErr) {   // no map of its own: perhaps one kept beside it
        const OSErr beside = ReadSidecarMap(path, &image);
        sidecar = beside == noErr;
        if (beside != fnfErr)
            err = beside;
    }
    if (!err && wantWrite && (sidecar || (image.fileAttributes & mapReadOnly)))
        err = permErr;
    const int16_t refNum = err ? -1 : NewRefNum();
    if (!err && refNum < 0)
        err = ioErr;
    if (err) {
        ::close(fd);
        return SetError(err), -1;
    }
    auto file = MakeOpenFile(path, opened, permission != fsRdPerm && canWrite && !sidecar, image);
    file->refNum = refNum;
    file->held = fd;
    gChain.push_back(std::move(file));
    gCurrent = refNum;
    return SetError(noErr), refNum;
}

void CloseResFile(int16_t refNum)
{
    if (refNum == kSystemResFile) {   // closing the system file closes every file
        for (int i = static_cast<int>(gChain.size()) - 1; i >= 0; --i)
            CloseResFile(gChain[i]->refNum);
        return;
    }
    int index = ChainIndex(refNum);
    if (index < 0) {
        SetError(resFNotFound);
        return;
    }
    OpenFile* file = gChain[index].get();
    if (file->writable) {
        if (OSErr err = WriteFile(file)) {   // keep the file open: its changes are still in memory
            SetError(err);
            return;
        }
    }
    DisposeFileHandles(file);
    if (gCurrent == refNum)
        gCurrent = index > 0 ? gChain[index - 1]->refNum : kSystemResFile;
    gChain.erase(gChain.begin() + index);
    SetError(noErr);
}

int16_t GetResFileAttrs(int16_t refNum)
{
    const OpenFile* file = FindFile(refNum);
    if (!file)
        return SetError(resFNotFound), 0;
    SetError(noErr);
    return static_cast<int16_t>((file->fileAttributes & ~mapChanged) | (file->writable ? 0 : mapReadOnly) |
                                (file->mapChanged ? mapChanged : 0));
}

void UseResFile(int16_t refNum)
{
    if (refNum != kSystemResFile && ChainIndex(refNum) < 0) {
        SetError(resFNotFound);
        return;
    }
    gCurrent = refNum;
    SetError(noErr);
}

int16_t CurResFile()
{
    SetError(noErr);
    return gCurrent;
}

int16_t HomeResFile(Handle resource)
{
    Entry* entry = ResourceEntry(resource);
    if (!entry)
        return -1;
    return SetError(noErr), entry->file->refNum;
}

Handle GetResource(ResType type, int16_t id)
{
    return Find(false, [&](const StoredResource& r) { return r.type == type && r.id == id; });
}

Handle Get1Resource(ResType type, int16_t id)
{
    return Find(true, [&](const StoredResource& r) { return r.type == type && r.id == id; });
}

Handle GetNamedResource(ResType type, ConstStr255Param name)
{
    return Find(false, [&](const StoredResource& r) { return r.type == type && r.hasName && NamesEqual(r.name, name); });
}

Handle Get1NamedResource(ResType type, ConstStr255Param name)
{
    return Find(true, [&](const StoredResource& r) { return r.type == type && r.hasName && NamesEqual(r.name, name); });
}

Handle GetIndResource(ResType type, int16_t index) { return FindIndexed(false, type, index); }
Handle Get1IndResource(ResType type, int16_t index) { return FindIndexed(true, type, index); }
int16_t CountResources(ResType type) { return Count(false, type); }
int16_t Count1Resources(ResType type) { return Count(true, type); }

int16_t Unique1ID(ResType type)
{
    std::vector<bool> used(32768, false);
    for (OpenFile* file : SearchOrder(true))
        for (auto& entry : file->entries)
            if (entry->resource.type == type && entry->resource.id >= 0)
                used[entry->resource.id] = true;
    SetError(noErr);
    for (int id = 128; id < 32768; ++id)
        if (!used[id])
            return static_cast<int16_t>(id);
    return SetError(addResFailed), 0;
}

void GetResInfo(Handle resource, int16_t* id, ResType* type, Str255 name)
{
    Entry* entry = ResourceEntry(resource);
    if (!entry)
        return;
    if (id)
        *id = entry->resource.id;
    if (type)
        *type = entry->resource.type;
    if (name) {
        const std::string& text = entry->resource.hasName ? entry->resource.name : std::string();
        name[0] = static_cast<unsigned char>(text.size());
        std::memcpy(name + 1, text.data(), text.size());
    }
    SetError(noErr);
}

Size GetResourceSizeOnDisk(Handle resource)
{
    Entry* entry = ResourceEntry(resource);
    if (!entry)
        return -1;
    return SetError(noErr), static_cast<Size>(entry->resource.data.size());
}

void LoadResource(Handle resource)
{
    Entry* entry = ResourceEntry(resource);
    if (!entry)
        return;
    Load(entry);
}

void ReleaseResource(Handle resource)
{
    if (!Disown(resource))
        return;
    DisposeHandle(resource);
    SetError(noErr);
}

void DetachResource(Handle resource)
{
    if (!Disown(resource))
        return;
    HNoPurge(resource);   // the caller owns the data now: nothing may purge it behind their back
    SetError(noErr);
}

// Nothing to install: a changed resource is never purgeable here (invariant 3), so purging can lose no
// change whatever the caller asks.
void SetResPurge(Boolean)
{
    SetError(noErr);
}

void AddResource(Handle data, ResType type, int16_t id, ConstStr255Param name)
{
    OpenFile* file = FindFile(gCurrent);
    if (!file || !file->writable || !data || !IsValidHandleId(data) || EntryOf(data)
        || (HGetState(data) & kHandleIsResourceMask)) {
        SetError(addResFailed);
        return;
    }
    for (auto& entry : file->entries) {
        if (entry->resource.type == type && entry->resource.id == id) {
            SetError(addResFailed);
            return;
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->resource.type = type;
    entry->resource.id = id;
    entry->resource.attributes = resChanged;
    entry->resource.hasName = name && name[0] > 0;
    if (entry->resource.hasName)
        entry->resource.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    entry->handle = data;
    entry->file = file;
    SetHandleResourceFlag(data, true);
    HNoPurge(data);
    gByHandle[data.Id()] = entry.get();
    file->entries.push_back(std::move(entry));
    file->mapChanged = true;
    SetError(noErr);
}

void ChangedResource(Handle resource)
{
    Entry* entry = ChangeableEntry(resource, resNotFound, wrPermErr);
    if (!entry)
        return;
    if (entry->resource.attributes & resProtected) {
        SetError(resAttrErr);
        return;
    }
    entry->resource.attributes |= resChanged;
    entry->file->mapChanged = true;
    HNoPurge(resource);
    SetError(noErr);
}

void WriteResource(Handle resource)
{
    Entry* entry = ResourceEntry(resource);
    if (!entry)
        return;
    SetError(Commit(entry));
}

void UpdateResFile(int16_t refNum)
{
    OpenFile* file = FindFile(refNum);
    if (!file) {
        SetError(refNum == kSystemResFile ? OSErr{noErr} : OSErr{resFNotFound});
        return;
    }
    SetError(file->writable ? WriteFile(file) : OSErr{noErr});
}

void RemoveResource(Handle resource)
{
    Entry* entry = ChangeableEntry(resource, rmvResFailed, rmvResFailed);
    if (!entry)
        return;
    OpenFile* file = entry->file;
    if (file->refNum != gCurrent || (entry->resource.attributes & resProtected)) {
        SetError(rmvResFailed);
        return;
    }
    Forget(entry);
    SetHandleResourceFlag(resource, false);
    HNoPurge(resource);
    file->entries.erase(std::find_if(file->entries.begin(), file->entries.end(),
                                     [&](const std::unique_ptr<Entry>& e) { return e.get() == entry; }));
    file->mapChanged = true;
    SetError(noErr);
}

OSErr ResError()
{
    return gResError;
}
