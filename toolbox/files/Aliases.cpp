// Aliases.cpp - alias records over POSIX paths: made, resolved (relative first, then absolute) and updated.
#include "toolbox/files/Aliases.h"

#include "toolbox/memory/Handles.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Turns a target file into a byte record held in a handle, and such a record back into a file.
// NewAlias and UpdateAlias gather the paths with MakePaths and serialise them with Write;
// ResolveAlias parses them with Read and tests the candidates on disk. Specs become paths, and
// paths specs, by way of an FSRef, so the stored absolute path has its links resolved. Nothing is
// remembered between calls: the caller's handle holds all the state.
constexpr int32_t kHeaderSize = 10;   // bytes before the paths

struct AliasPaths {
    std::string absolute;
    std::string relative;
};

bool IsRegularFile(const std::string& path)
{
    // stat follows links, so a link to a regular file passes while a link to a folder does not.
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The absolute path of an existing item.
OSErr SpecPath(const FSSpec* fileSpec, std::string* path)
{
    FSRef ref;
    if (OSErr err = FSpMakeFSRef(fileSpec, &ref); err != noErr)
        return err;
    std::string buffer(4096, '\0');
    if (OSErr err = FSRefMakePath(&ref, reinterpret_cast<UInt8*>(buffer.data()), uint32_t(buffer.size()));
        err != noErr)
        return err;
    // FSRefMakePath ends the path with a NUL and fails rather than cut it short, so strlen finds
    // its full length.
    buffer.resize(std::strlen(buffer.c_str()));
    *path = buffer;
    return noErr;
}

OSErr PathSpec(const std::string& path, FSSpec* fileSpec)
{
    FSRef ref;
    if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr); err != noErr)
        return err;
    return FSGetCatalogInfo(&ref, 0, nullptr, nullptr, fileSpec, nullptr);
}

std::string FolderOf(const FSSpec* fromFile)
{
    std::string from;
    // A missing or unresolvable keeping file is no error: the empty result makes the callers do
    // without a relative path.
    if (!fromFile || SpecPath(fromFile, &from) != noErr)
        return {};
    return std::filesystem::path(from).parent_path().string();
}

OSErr MakePaths(const FSSpec* fromFile, const FSSpec* target, AliasPaths* out)
{
    if (!target)
        return paramErr;
    if (OSErr err = SpecPath(target, &out->absolute); err != noErr)
        return err;
    if (!IsRegularFile(out->absolute))
        return fnfErr;
    const std::string folder = FolderOf(fromFile);
    out->relative.clear();
    // With folder "/a/docs", the target "/a/movies/x.mov" gives "../movies/x.mov".
    if (!folder.empty())
        out->relative = std::filesystem::path(out->absolute).lexically_relative(folder).string();
    // Checked here because Write stores each length in 16 bits and Read refuses anything longer
    // than this limit.
    if (out->absolute.size() > size_t(kMaxAliasPath) || out->relative.size() > size_t(kMaxAliasPath))
        return paramErr;
    return noErr;
}

void Put16(uint8_t* p, size_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

OSErr Write(const AliasPaths& paths, Handle alias)
{
    const size_t size = kHeaderSize + paths.absolute.size() + paths.relative.size();
    // Resizing may move the block, so *alias is dereferenced only after it has succeeded.
    SetHandleSize(alias, Size(size));
    if (MemError() != noErr)
        return memFullErr;
    auto* p = reinterpret_cast<uint8_t*>(*alias);
    const uint32_t sig = kAliasSignature;
    p[0] = uint8_t(sig >> 24), p[1] = uint8_t(sig >> 16), p[2] = uint8_t(sig >> 8), p[3] = uint8_t(sig);
    Put16(p + 4, 1);
    Put16(p + 6, paths.absolute.size());
    Put16(p + 8, paths.relative.size());
    std::memcpy(p + kHeaderSize, paths.absolute.data(), paths.absolute.size());
    std::memcpy(p + kHeaderSize + paths.absolute.size(), paths.relative.data(), paths.relative.size());
    return noErr;
}

OSErr Read(Handle alias, AliasPaths* out)
{
    if (!alias || !*alias)
        return paramErr;
    const Size size = GetHandleSize(alias);
    if (size < kHeaderSize)
        return paramErr;
    const auto* p = reinterpret_cast<const uint8_t*>(*alias);
    const uint32_t sig = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    const int32_t a = Get16(p + 6), r = Get16(p + 8);
    // Each length is bounded before the sum is formed, so the sum is at most 10 + 1024 + 1024 =
    // 2058 and cannot overflow. Spare bytes after the paths are accepted.
    if (sig != kAliasSignature || Get16(p + 4) != 1 || a < 1 || a > kMaxAliasPath || r > kMaxAliasPath
        || kHeaderSize + a + r > size)
        return paramErr;
    out->absolute.assign(reinterpret_cast<const char*>(p + kHeaderSize), size_t(a));
    out->relative.assign(reinterpret_cast<const char*>(p + kHeaderSize + a), size_t(r));
    if (out->absolute.find('\0') != std::string::npos || out->relative.find('\0') != std::string::npos)
        return paramErr;
    return noErr;
}

}  // namespace

OSErr NewAlias(const FSSpec* fromFile, const FSSpec* target, Handle* alias)
{
    if (!alias)
        return paramErr;
    *alias = nullptr;
    AliasPaths paths;
    if (OSErr err = MakePaths(fromFile, target, &paths); err != noErr)
        return err;
    Handle h = NewHandle(0);
    if (!h)
        return memFullErr;
    // The handle starts empty and Write sizes it. On failure it is disposed of here, and the
    // caller's pointer stays null.
    if (OSErr err = Write(paths, h); err != noErr) {
        DisposeHandle(h);
        return err;
    }
    *alias = h;
    return noErr;
}

OSErr ResolveAlias(const FSSpec* fromFile, Handle alias, FSSpec* target, Boolean* wasChanged)
{
    if (wasChanged)
        *wasChanged = false;
    AliasPaths paths;
    if (OSErr err = Read(alias, &paths); err != noErr)
        return err;
    std::string found;
    const std::string folder = FolderOf(fromFile);
    if (!folder.empty() && !paths.relative.empty()) {
        // The ".." steps are folded as text: "/a/docs" with "../movies/x.mov" gives
        // "/a/movies/x.mov", a form that can be compared with the stored absolute path below.
        const std::string candidate = (std::filesystem::path(folder) / paths.relative).lexically_normal().string();
        if (IsRegularFile(candidate))
            found = candidate;
    }
    if (found.empty() && IsRegularFile(paths.absolute))
        found = paths.absolute;
    if (found.empty())
        return fnfErr;
    if (OSErr err = PathSpec(found, target); err != noErr)
        return err;
    if (wasChanged)
        *wasChanged = found != paths.absolute;
    return noErr;
}

OSErr UpdateAlias(const FSSpec* fromFile, const FSSpec* target, Handle alias, Boolean* wasChanged)
{
    if (wasChanged)
        *wasChanged = false;
    if (!alias)
        return paramErr;
    AliasPaths now, before;
    // The new paths are complete before the handle is touched, so a missing target leaves the old
    // record alone.
    if (OSErr err = MakePaths(fromFile, target, &now); err != noErr)
        return err;
    // An unreadable record is not refused: it counts as changed and is overwritten.
    const bool readable = Read(alias, &before) == noErr;
    if (wasChanged)
        *wasChanged = !readable || before.absolute != now.absolute || before.relative != now.relative;
    return Write(now, alias);
}
