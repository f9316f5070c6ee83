// CFURL.h - URLs, chiefly "file://" URLs for POSIX paths (UTF-8 on disk), and whole-file reads, atomic
// writes and deletion through them.
//
// A file URL always holds an absolute path: relative paths are taken from the current directory when the
// URL is made. Directory URLs end in "/". The URL string percent-encodes every byte outside the
// unreserved characters and "/:@!$&'()*+,;=".
#pragma once

#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDictionary.h"

#include <cstddef>
#include <string>

using CFURLRef = const struct OpaqueCFURL*;

enum CFURLPathStyle : CFIndex {
    kCFURLPOSIXPathStyle = 0,
};

enum : SInt32 {
    kCFURLUnknownError = -10,
    kCFURLImproperArgumentsError = -15,
    kCFURLResourceNotFoundError = -12,
    kCFURLResourceAccessViolationError = -13,
    kCFURLUnknownSchemeError = -11,
};

CFTypeID CFURLGetTypeID();
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef alloc, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory);
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef alloc, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory);
// "file:///..." (percent-decoded) or any other absolute URL, kept as text; baseURL resolves a relative
// file reference against a directory file URL. Null for malformed text.
CFURLRef CFURLCreateWithString(CFAllocatorRef alloc, CFStringRef urlString, CFURLRef baseURL);
CFStringRef CFURLGetString(CFURLRef url);
CFStringRef CFURLCopyScheme(CFURLRef url);
Boolean CFURLHasDirectoryPath(CFURLRef url);
// The path, without the trailing "/" of a directory (except "/"); null for non-file URLs.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle);
// The path as zero-terminated UTF-8 bytes; false when it is not a file URL or does not fit.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer, CFIndex maxBufLen);
CFStringRef CFURLCopyLastPathComponent(CFURLRef url);
CFStringRef CFURLCopyPathExtension(CFURLRef url);   // null when there is none
CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef alloc, CFURLRef url, CFStringRef component,
                                               Boolean isDirectory);
CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef alloc, CFURLRef url);
CFURLRef CFURLCreateCopyAppendingPathExtension(CFAllocatorRef alloc, CFURLRef url, CFStringRef extension);
CFURLRef CFURLCreateCopyDeletingPathExtension(CFAllocatorRef alloc, CFURLRef url);
Boolean CFURLResourceIsReachable(CFURLRef url, void* error);   // the file or folder exists

// Reads the whole file into *data (properties are not supported: *properties becomes null). Files over
// 256 MB are refused (kCFURLImproperArgumentsError).
Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef alloc, CFURLRef url, CFDataRef* data,
                                                 CFDictionaryRef* properties, CFArrayRef desiredProperties,
                                                 SInt32* errorCode);
// Writes data to the file through a temporary file in the same folder renamed over it, so a reader sees
// the old or the new contents, never a half-written file.
Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef data, CFDictionaryRef properties,
                                              SInt32* errorCode);
// Deletes the file (or empty folder).
Boolean CFURLDestroyResource(CFURLRef url, SInt32* errorCode);

// Toolbox helpers: the path of a file URL ("" otherwise), and writing bytes atomically to a path (a new
// file renamed over it; a file written over keeps its permission bits, a new one gets 0644). A path that
// names anything but a regular file (after links) is never written over: false, errno EISDIR for a folder,
// EEXIST for a FIFO, socket or device.
std::string CFURLPathUTF8(CFURLRef url);
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t length);
// Gives the finished file at temporary the name path in one step (rename), replacing what path names only
// when that is nothing or a regular file (links followed; a link itself is replaced, its target kept): a
// folder, FIFO, socket or device is never unlinked or renamed over. Every writer of a file the user named
// ends with this call. 0, or the system's error number (EISDIR for a folder there, EEXIST for any other file
// that is not a regular one); temporary is left for the caller to remove on failure.
int RenameOverRegularFile(const std::string& temporary, const std::string& path);
