// LibraryWindows.cpp - the library services of the File menu (see the header).
#include "document/windows/library/LibraryWindows.h"

#include "core/ResourceStrings.h"
#include "document/windows/DocumentWindows.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/FileCommands.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int16_t kFilingStrings = 7777;
constexpr int16_t kUntitledLibraryFormat = 9;   // "Untitled Library #%i"
// Byte position of the file spec within the header block; it must agree with the header's layout.
constexpr int32_t kLibHeaderSpecOffset = 14;

// Goes up with each LibraryFilingInfo call, whether or not a file is then saved under that name.
int32_t gUntitledLibraries = 1;

// The length is in bytes. The caller releases the result, which is null when the bytes are not
// valid UTF-8.
CFStringRef MakeString(const unsigned char* utf8, size_t length)
{
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8), CFIndex(length),
                                   kCFStringEncodingUTF8, false);
}

}  // namespace

int16_t LibraryFilingInfo(FileParamRec* record)
{
    if (!record)
        return 1;
    static constexpr OSType kOpenable[] = {FOUR_CHAR_CODE("LBR2"), FOUR_CHAR_CODE("LBR6"), FOUR_CHAR_CODE("LBR7")};
    record->fileCreator = FOUR_CHAR_CODE("VAZ7");
    record->fileType = FOUR_CHAR_CODE("LBR7");
    record->filingSignature = FOUR_CHAR_CODE("TCHT");
    record->typeCount = int16_t(std::size(kOpenable));
    // typeList must have room for every entry of kOpenable, so adding a type means checking its
    // size.
    std::copy(std::begin(kOpenable), std::end(kOpenable), record->typeList);
    Str255 format{};
    QVGetIndString(format, kFilingStrings, kUntitledLibraryFormat);
    std::string pattern(reinterpret_cast<const char*>(format + 1), format[0]);
    // Guarantees that the search below finds the marker.
    if (pattern.find("%i") == std::string::npos)
        pattern = "Untitled Library #%i";
    const size_t at = pattern.find("%i");
    // Replaces the marker as plain text, so other percent signs in the pattern have no effect. The
    // first call turns "Untitled Library #%i" into "Untitled Library #1".
    const std::string name = pattern.substr(0, at) + std::to_string(gUntitledLibraries++) + pattern.substr(at + 2);
    // The length has to fit in the single byte in front of the text.
    const size_t n = std::min<size_t>(name.size(), 255);
    record->utf8Name[0] = uint8_t(n);
    std::memcpy(record->utf8Name + 1, name.data(), n);
    return 1;
}

bool IsLibraryOpen(const unsigned char* name)
{
    if (!name || name[0] == 0 || !Windows)
        return false;
    // The last path component: what follows the last colon.
    const unsigned char* leaf = name + 1;
    const unsigned char* end = leaf + name[0];
    // "Disk:Charts:Rings" is reduced to "Rings"; a name ending in a colon leaves nothing and
    // counts as not open.
    for (const unsigned char* p = leaf; p < end; ++p)
        if (*p == ':')
            leaf = p + 1;
    const size_t length = size_t(end - leaf);
    if (length == 0)
        return false;
    CFStringRef wanted = MakeString(leaf, length);
    if (!wanted)
        return false;
    bool found = false;
    // NewProc stores this same value as classProc, which is how library windows are told from
    // others in the table.
    const ProcPtr library = ProcPtr(ProcedureID(LibClass));
    for (int16_t i = 0; i < WindowsAllocated && !found; ++i) {
        const WindowRef window = (*Windows)[i].window;
        if (!window || window == kFreeWindowSlot)
            continue;
        WStateHandle state = GetWindowState(DocWindow(window));
        if (!state || (**state).classProc != library)
            continue;
        CFStringRef title = nullptr;
        if (CopyWindowTitleAsCFString(window, &title) == noErr && title) {
            // A match ends the loop through its condition, so the title is still released first.
            found = CFStringCompare(title, wanted, kCFCompareCaseInsensitive) == kCFCompareEqualTo;
            CFRelease(title);
        }
    }
    CFRelease(wanted);
    return found;
}

bool MakeNewV7Library(FileParamRec* record)
{
    if (!record)
        return false;
    record->fileType = FOUR_CHAR_CODE("LBR7");
    record->fileCreator = FOUR_CHAR_CODE("VAZ7");
    return WriteFileBeside(record, [](FileParamRec* temp) {
        // A library of no items: the header alone, naming the file it goes to.
        Handle header = NewHandleClear(kLibHeaderSize);
        if (!header)
            return false;
        // Copied by byte offset into the cleared block, so the item count stays zero.
        std::memcpy(*header + kLibHeaderSpecOffset, &temp->spec, sizeof temp->spec);
        // A result of 0 means success. The block is freed on either outcome.
        const bool written = WriteV7LibraryFile(0, header) == 0;
        DisposeHandle(header);
        return written;
    });
}
