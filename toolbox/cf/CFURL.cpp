// CFURL.cpp - file URLs over POSIX paths, other URLs kept as text, and whole-file resource calls.
#include "toolbox/cf/CFURL.h"

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr size_t kMaxResourceBytes = 256u << 20;

bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) || std::strchr("-._~/:@!$&'()*+,;=", c) != nullptr;
}

std::string PercentEncode(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c != 0 && IsUnreserved(c))
            out.push_back(static_cast<char>(c));
        else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False for a bad escape or an encoded NUL byte.
bool PercentDecode(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
            return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// An absolute, lexically normal path without a trailing "/" (except the root).
std::string NormalPath(const std::string& path)
{
    std::filesystem::path p(path);
    if (p.is_relative()) {
        std::error_code ec;
        p = std::filesystem::current_path(ec) / p;
    }
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s.empty() ? "/" : s;
}

}  // namespace

struct OpaqueCFURL : CFObject {
    OpaqueCFURL() : CFObject(kCFTypeIDURL) {}
    ~OpaqueCFURL() override { CFRelease(cachedString); }
    bool Equal(const CFObject& other) const override { return text == static_cast<const OpaqueCFURL&>(other).text; }
    CFHashCode Hash() const override { return std::hash<std::string>{}(text); }
    std::u16string Description() const override { return toolbox_intl::UTF16FromUTF8(text); }

    std::string text;          // the URL string
    bool isFile = false;
    std::string path;          // file URLs: normal absolute path
    bool isDirectory = false;
    CFStringRef cachedString = nullptr;
};

namespace {

const OpaqueCFURL* URLObject(CFURLRef u) { return CFCast<OpaqueCFURL>(u, kCFTypeIDURL); }

OpaqueCFURL* MakeFileURL(const std::string& rawPath, bool isDirectory)
{
    if (rawPath.empty() || rawPath.find('\0') != std::string::npos)
        return nullptr;
    auto* u = new OpaqueCFURL;
    u->isFile = true;
    u->path = NormalPath(rawPath);
    u->isDirectory = isDirectory || u->path == "/";
    u->text = "file://" + PercentEncode(u->path) + (u->isDirectory && u->path != "/" ? "/" : "");
    u->cachedString = CFStringCreateWithUTF8(u->text);
    if (u->cachedString == nullptr) {   // not UTF-8: the string keeps the encoded bytes, which are ASCII
        delete u;
        return nullptr;
    }
    return u;
}

}  // namespace

std::string CFURLPathUTF8(CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    return (u != nullptr && u->isFile) ? u->path : std::string();
}

CFTypeID CFURLGetTypeID() { return kCFTypeIDURL; }

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle, Boolean isDirectory)
{
    if (CFGetTypeID(filePath) != kCFTypeIDString)
        return nullptr;
    return MakeFileURL(CFStringToUTF8(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory)
{
    if (buffer == nullptr || bufLen <= 0)
        return nullptr;
    return MakeFileURL(std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bufLen)), isDirectory);
}

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef urlString, CFURLRef baseURL)
{
    if (CFGetTypeID(urlString) != kCFTypeIDString)
        return nullptr;
    const std::string text = CFStringToUTF8(urlString);
    if (text.empty() || text.find_first_of(" \t\r\n") != std::string::npos)
        return nullptr;
    std::string decoded;
    if (text.rfind("file://", 0) == 0) {
        std::string rest = text.substr(7);
        if (rest.rfind("localhost/", 0) == 0)
            rest = rest.substr(9);
        if (rest.empty() || rest[0] != '/' || !PercentDecode(rest, decoded))
            return nullptr;
        return MakeFileURL(decoded, decoded.back() == '/');
    }
    const size_t colon = text.find(':');
    const bool hasScheme = colon != std::string::npos && colon > 0
        && text.find_first_of("/?#") > colon && std::isalpha(static_cast<unsigned char>(text[0]));
    if (!hasScheme) {
        const OpaqueCFURL* base = URLObject(baseURL);
        if (base == nullptr || !base->isFile || !PercentDecode(text, decoded))
            return nullptr;
        const std::string dir = base->isDirectory ? base->path : std::filesystem::path(base->path).parent_path().string();
        return MakeFileURL(decoded[0] == '/' ? decoded : dir + "/" + decoded, decoded.back() == '/');
    }
    auto* u = new OpaqueCFURL;
    u->text = text;
    u->cachedString = CFStringCreateWithUTF8(text);
    return u;
}

CFStringRef CFURLGetString(CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    return u != nullptr ? u->cachedString : nullptr;
}

CFStringRef CFURLCopyScheme(CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr)
        return nullptr;
    return CFStringCreateWithUTF8(u->text.substr(0, u->text.find(':')));
}

Boolean CFURLHasDirectoryPath(CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    return u != nullptr && (u->isFile ? u->isDirectory : (!u->text.empty() && u->text.back() == '/'));
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle)
{
    const OpaqueCFURL* u = URLObject(url);
    return (u != nullptr && u->isFile) ? CFStringCreateWithUTF8(u->path) : nullptr;
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr || !u->isFile || buffer == nullptr || maxBufLen <= 0
        || u->path.size() + 1 > static_cast<size_t>(maxBufLen))
        return false;
    std::memcpy(buffer, u->path.c_str(), u->path.size() + 1);
    return true;
}

CFStringRef CFURLCopyLastPathComponent(CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr || !u->isFile)
        return nullptr;
    if (u->path == "/")
        return CFStringCreateWithUTF8("/");
    return CFStringCreateWithUTF8(u->path.substr(u->path.rfind('/') + 1));
}

CFStringRef CFURLCopyPathExtension(CFURLRef url)
{
    const std::string name = CFURLPathUTF8(url).substr(CFURLPathUTF8(url).rfind('/') + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return nullptr;
    return CFStringCreateWithUTF8(name.substr(dot + 1));
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef component,
                                               Boolean isDirectory)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr || !u->isFile || CFGetTypeID(component) != kCFTypeIDString)
        return nullptr;
    const std::string c = CFStringToUTF8(component);
    return MakeFileURL(u->path + (u->path == "/" ? "" : "/") + c, isDirectory);
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr || !u->isFile)
        return nullptr;
    const std::string parent = std::filesystem::path(u->path).parent_path().string();
    return MakeFileURL(parent.empty() ? "/" : parent, true);
}

CFURLRef CFURLCreateCopyAppendingPathExtension(CFAllocatorRef, CFURLRef url, CFStringRef extension)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr || !u->isFile || u->path == "/" || CFGetTypeID(extension) != kCFTypeIDString)
        return nullptr;
    return MakeFileURL(u->path + "." + CFStringToUTF8(extension), u->isDirectory);
}

CFURLRef CFURLCreateCopyDeletingPathExtension(CFAllocatorRef, CFURLRef url)
{
    const OpaqueCFURL* u = URLObject(url);
    if (u == nullptr || !u->isFile)
        return nullptr;
    const size_t slash = u->path.rfind('/');
    const size_t dot = u->path.rfind('.');
    const bool has = dot != std::string::npos && dot > slash + 1;
    return MakeFileURL(has ? u->path.substr(0, dot) : u->path, u->isDirectory);
}

Boolean CFURLResourceIsReachable(CFURLRef url, void*)
{
    const std::string path = CFURLPathUTF8(url);
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url, CFDataRef* data,
                                                 CFDictionaryRef* properties, CFArrayRef, SInt32* errorCode)
{
    SInt32 err = 0;
    if (data)
        *data = nullptr;
    if (properties)
        *properties = nullptr;
    const std::string path = CFURLPathUTF8(url);
    if (path.empty())
        err = URLObject(url) == nullptr ? kCFURLImproperArgumentsError : kCFURLUnknownSchemeError;
    std::vector<UInt8> bytes;
    if (err == 0 && data != nullptr) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        std::ifstream in(path, std::ios::binary);
        if (ec || !in)
            err = errno == EACCES ? kCFURLResourceAccessViolationError : kCFURLResourceNotFoundError;
        else if (size > kMaxResourceBytes)
            err = kCFURLImproperArgumentsError;
        else {
            bytes.resize(static_cast<size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (static_cast<size_t>(in.gcount()) != bytes.size())
                err = kCFURLUnknownError;
        }
    }
    if (errorCode)
        *errorCode = err;
    if (err != 0)
        return false;
    if (data)
        *data = CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()));
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t length)
{
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
    const auto* p = static_cast<const char*>(bytes);
    size_t done = 0;
    // A file written over keeps its permissions (a private file stays private); a new one gets 0644.
    struct stat existing;
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                          : 0644;
    bool ok = ::fchmod(fd, mode) == 0;
    while (ok && done < length) {
        const ssize_t n = ::write(fd, p + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        const int error = RenameOverRegularFile(tmp, path);
        ok = error == 0;
        errno = error;
    }
    if (!ok) {
        const int error = errno;
        ::unlink(tmp.c_str());
        errno = error;
    }
    return ok;
}

int RenameOverRegularFile(const std::string& temporary, const std::string& path)
{
    struct stat there;
    if (::stat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        return S_ISDIR(there.st_mode) ? EISDIR : EEXIST;
    return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef data, CFDictionaryRef, SInt32* errorCode)
{
    const std::string path = CFURLPathUTF8(url);
    SInt32 err = 0;
    if (path.empty() || CFGetTypeID(data) != kCFTypeIDData)
        err = kCFURLImproperArgumentsError;
    else if (!WriteFileAtomically(path, CFDataGetBytePtr(data), static_cast<size_t>(CFDataGetLength(data))))
        err = errno == EACCES ? kCFURLResourceAccessViolationError : kCFURLUnknownError;
    if (errorCode)
        *errorCode = err;
    return err == 0;
}

Boolean CFURLDestroyResource(CFURLRef url, SInt32* errorCode)
{
    const std::string path = CFURLPathUTF8(url);
    SInt32 err = 0;
    if (path.empty())
        err = kCFURLImproperArgumentsError;
    else if (::remove(path.c_str()) != 0)
        err = errno == ENOENT ? kCFURLResourceNotFoundError
            : (errno == EACCES || errno == EPERM ? kCFURLResourceAccessViolationError : kCFURLUnknownError);
    if (errorCode)
        *errorCode = err;
    return err == 0;
}
