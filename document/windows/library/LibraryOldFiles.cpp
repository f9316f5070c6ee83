// LibraryOldFiles.cpp - resource-file chart libraries: reading and writing them (see the header).
//
// Every procedure that touches the library's resources makes its file current for as long as it works and
// the previous current file current again before it returns (UsingLibraryFile), so the application's own
// resources are searched as before whatever library is open.
#include "document/windows/library/LibraryOldFiles.h"

#include "UI_Sources/UIFile/Naturalize.h"
#include "UI_Sources/UIFile/SwapSections.h"
#include "core/ResourceStrings.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/ElementTable.h"
#include "fileio/library/LibraryFiles.h"
#include "fileio/library/LibraryItems.h"
#include "fileio/library/LibraryObjects.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/ResourceUtilities.h"
#include "framework/Utilities.h"
#include "shell/FileCommands.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr OSType kIndexType = FOUR_CHAR_CODE("LNDX");
constexpr OSType kDescType = FOUR_CHAR_CODE("DESC");
constexpr int16_t kFirstItemId = 128;
constexpr int16_t kReservedIdsFrom = 1000;   // 1000 ... 1077 are never given to an item
constexpr int16_t kReservedIdsTo = 1077;

// The resource types of an item, in the order a deletion removes them.
constexpr OSType kItemTypes[] = {
    FOUR_CHAR_CODE("LFNT"), FOUR_CHAR_CODE("CHRN"), FOUR_CHAR_CODE("CHDA"), FOUR_CHAR_CODE("DESC"),
    FOUR_CHAR_CODE("OBJT"), FOUR_CHAR_CODE("PICT"), FOUR_CHAR_CODE("CHRT"), FOUR_CHAR_CODE("OUTH"),
    FOUR_CHAR_CODE("TEMP"), FOUR_CHAR_CODE("BACK"), FOUR_CHAR_CODE("TRAN")};

// The library's file is the current resource file while this lives; the one before it is current again after.
class UsingLibraryFile {
public:
    explicit UsingLibraryFile(int16_t fileRef) : saved_(CurResFile())
    {
        if (fileRef > 0)
            UseResFile(fileRef);
        current_ = fileRef > 0 && CurResFile() == fileRef;
    }
    ~UsingLibraryFile() { UseResFile(saved_); }
    UsingLibraryFile(const UsingLibraryFile&) = delete;
    UsingLibraryFile& operator=(const UsingLibraryFile&) = delete;
    bool Current() const { return current_; }

private:
    int16_t saved_;
    bool current_ = false;
};

int16_t FileRefOf(Handle library)
{
    const LibHeaderRec* header = LibHeader(library);
    return header ? header->fileRef : int16_t(0);
}

// A length-prefixed UTF-8 copy of text cut on a character boundary to at most capacity bytes.
void PutUTF8(const std::string& text, uint8_t* out, size_t capacity)
{
    size_t n = std::min(text.size(), capacity);
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

// Whether the short name's bytes are UTF-8 as they stand.
bool IsUTF8(const uint8_t* pstring)
{
    CFStringRef s = CFStringCreateWithBytes(nullptr, pstring + 1, pstring[0], kCFStringEncodingUTF8, false);
    if (s)
        CFRelease(s);
    return s != nullptr;
}

// The short name decoded from the encoding that suits its bytes best, as UTF-8; empty when it cannot be.
std::string DecodedShortName(const uint8_t* pstring)
{
    const uint8_t n = std::min<uint8_t>(pstring[0], 31);
    const TextEncoding encoding = GetBestEncodingForText(pstring + 1, n);
    CFStringRef s = CFStringCreateWithBytes(nullptr, pstring + 1, n, CFStringEncoding(encoding), false);
    if (!s)
        s = CFStringCreateWithBytes(nullptr, pstring + 1, n, kCFStringEncodingMacRoman, false);
    if (!s)
        return {};
    char buffer[256] = {};
    const bool ok = CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(s);
    return ok ? std::string(buffer) : std::string();
}

// The descriptor a 'DESC' resource holds, in this machine's order (false when it is too short or its
// conversion is refused). *namesToConvert: it is shorter than the stored size, so its long name is not there.
bool ReadDescriptor(Handle stored, LibItemDescRec* desc, bool* namesToConvert)
{
    const Size size = GetHandleSize(stored);
    if (size < kOldDescMinSize)
        return false;   // too short to hold its name: damaged
    // A whole 302-byte copy: the conversion takes the descriptor's full length.
    Handle copy = NewHandleClear(kLibItemDescSize);
    if (!copy)
        return false;
    std::memcpy(*copy, *stored, size_t(std::min<Size>(size, kLibItemDescSize)));
    const bool otherOrder = uint8_t((*copy)[40]) != gl_Platform;
    if (otherOrder && !SwapLibraryType(copy, kDescType)) {
        DisposeHandle(copy);
        return false;
    }
    std::memcpy(desc, *copy, sizeof *desc);
    DisposeHandle(copy);
    if (size < kLibItemDescSize)
        desc->filePosition = 0;
    if (otherOrder)   // it keeps naming the byte order of the item's parts
        desc->platform = gl_Platform == 1 ? 0 : 1;
    *namesToConvert = size < kOldDescStoredSize;
    return true;
}

// An id for a new item: unused by the file's descriptors, in 128 ... 999 or from 1078 up; 0 when none is left.
int16_t NewItemId()
{
    const int16_t drawn = Unique1ID(kDescType);   // the lowest unused id from 128
    if (drawn < kReservedIdsFrom || drawn > kReservedIdsTo)
        return drawn;
    // 128 ... 999 are taken: the lowest unused id past the reserved ones.
    std::vector<bool> used(32768, false);
    const int16_t n = Count1Resources(kDescType);
    for (int16_t i = 1; i <= n; ++i) {
        if (Handle h = Get1IndResource(kDescType, i)) {
            int16_t id = 0;
            GetResInfo(h, &id, nullptr, nullptr);
            if (id >= 0)
                used[size_t(id)] = true;
            ReleaseResource(h);
        }
    }
    for (int32_t id = kReservedIdsTo + 1; id < 32768; ++id)
        if (!used[size_t(id)])
            return int16_t(id);
    return 0;
}

// Makes the index of the current file list the library's item ids in order; with toFile, writes the file.
bool WriteIndex(Handle library, bool toFile)
{
    const LibHeaderRec* header = LibHeader(library);
    if (!header)
        return false;
    const int16_t count = header->count;
    Handle index = Get1Resource(kIndexType, kOldLibraryIndexId);
    if (!index)
        return false;
    SetHandleSize(index, Size(2) * count);
    if (MemError() != noErr)
        return false;
    for (int16_t i = 0; i < count; ++i) {
        const int16_t id = LibItem(library, i)->itemId;
        std::memcpy(*index + 2 * i, &id, sizeof id);
    }
    ChangedResource(index);
    if (ResError() != noErr)
        return false;
    if (!toFile)
        return true;
    UpdateResFile(FileRefOf(library));
    if (ResError() != noErr)
        return false;
    ReleaseResource(index);   // written: it is read again when next needed
    return true;
}

int16_t IndexOfItemId(Handle library, int16_t itemId)
{
    const LibHeaderRec* header = LibHeader(library);
    for (int16_t i = 0; header && i < header->count; ++i)
        if (LibItem(library, i)->itemId == itemId)
            return i;
    return -1;
}

// The parts of a store, each turned into its stored form of format code 38 by conversion (null: as it is).
struct OldPart {
    OSType type;
    Handle given;
    Handle (*convert)(Handle, int);
    bool named;   // the resource takes the item's name
};

// Adds a converted copy of the part under id; the resource made goes into *added. The resource error, or
// kLibPartRefused when the conversion was refused.
OSErr AddPart(const OldPart& part, int16_t id, const unsigned char* name, std::vector<Handle>* added)
{
    Handle copy = CloneHandle(part.given);
    if (!copy)
        return memFullErr;
    Handle stored = part.convert ? part.convert(copy, kLibFormatOld) : copy;
    if (!stored) {
        DisposeHandle(copy);
        return kLibPartRefused;
    }
    const OSErr err = AddLibHandle(stored, part.type, id, part.named ? name : nullptr);
    if (err != noErr) {
        DisposeHandle(stored);
        return err;
    }
    added->push_back(stored);
    return noErr;
}

}  // namespace

OSErr OpenOldLibraryFile(const FSSpec& spec, int16_t* refNum, uint8_t* readOnly)
{
    FSRef ref{};
    std::vector<UInt8> path(4096);
    if (OSErr err = FSpMakeFSRef(&spec, &ref); err != noErr)
        return err;
    if (OSErr err = FSRefMakePath(&ref, path.data(), uint32_t(path.size())); err != noErr)
        return err;
    const int16_t saved = CurResFile();
    const int16_t opened = OpenResFile(reinterpret_cast<const char*>(path.data()), fsCurPerm);
    const OSErr err = ResError();
    if (opened > 0) {
        *refNum = opened;
        *readOnly = (GetResFileAttrs(opened) & mapReadOnly) ? 1 : 0;
    }
    UseResFile(saved);
    return opened > 0 ? OSErr(noErr) : (err != noErr ? err : OSErr(ioErr));
}

bool BuildLibraryStuff(DocWindow window, bool* oldItems)
{
    *oldItems = false;
    Handle library = WindowLibrary(window);
    if (!LibHeader(library))
        return false;
    const int16_t fileRef = FileRefOf(library);
    const UsingLibraryFile use(fileRef);
    if (!use.Current())
        return false;
    Handle index = Get1Resource(kIndexType, kOldLibraryIndexId);
    if (!index)
        return false;
    const int32_t descriptors = Count1Resources(kDescType);
    const int16_t count = int16_t(std::min<int32_t>({descriptors, int32_t(GetHandleSize(index) / 2), INT16_MAX}));
    std::vector<int16_t> ids(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(ids.data(), *index, ids.size() * 2);
    ReleaseResource(index);
    SetHandleSize(library, kLibHeaderSize + kLibItemDescSize * int32_t(count));
    if (MemError() != noErr)
        return false;
    std::memset(*library + kLibHeaderSize, 0, size_t(kLibItemDescSize) * size_t(count));
    LibHeader(library)->count = count;
    bool older = false;
    for (int16_t i = 0; i < count; ++i) {
        Handle stored = Get1Resource(kDescType, ids[size_t(i)]);
        if (!stored)
            return false;
        LibItemDescRec desc{};
        bool convertNames = false;
        const bool read = ReadDescriptor(stored, &desc, &convertNames);
        ReleaseResource(stored);
        if (!read)
            return false;
        if (desc.chartType != 0)
            desc.chartClass = ChartClassOfType(desc.chartType);
        desc.fileRef = fileRef;
        desc.shortName[0] = std::min<uint8_t>(desc.shortName[0], 31);
        if (desc.formatCode < kLibFormatOld) {
            older = true;
            if (!IsUTF8(desc.shortName))
                convertNames = true;
        }
        if (convertNames) {
            const std::string name = DecodedShortName(desc.shortName);
            if (!name.empty()) {
                PutUTF8(name, desc.shortName, 31);
                PutUTF8(name, desc.name, 255);
            }
            desc.filePosition = -1;
        }
        std::memcpy(LibItem(library, i), &desc, sizeof desc);
    }
    if (older)
        LibHeader(library)->readOnly = 1;
    *oldItems = older;
    return true;
}

Handle GetOldLibHandle(int16_t fileRef, OSType type, int16_t id)
{
    switch (type) {
    case FOUR_CHAR_CODE("CHRT"): case FOUR_CHAR_CODE("PICT"): case FOUR_CHAR_CODE("OBJT"):
    case FOUR_CHAR_CODE("CHDA"): case FOUR_CHAR_CODE("CHRN"): case FOUR_CHAR_CODE("LFNT"):
        break;
    default:
        return nullptr;
    }
    const UsingLibraryFile use(fileRef);
    if (!use.Current())
        return nullptr;
    Handle stored = Get1Resource(type, id);
    if (!stored)
        return nullptr;
    Handle copy = GetHandleSize(stored) > 0 ? CloneHandle(stored) : nullptr;
    ReleaseResource(stored);   // kept when it holds changes not yet written
    return copy;
}

void CloseOldLibrary(int16_t fileRef)
{
    if (fileRef > 0)
        CloseResFile(fileRef);
}

bool MakeNewLibrary(FileParamRec* record)
{
    if (!record)
        return false;
    record->fileType = FOUR_CHAR_CODE("LBR6");
    record->fileCreator = FOUR_CHAR_CODE("VAZ7");
    return WriteFileBeside(record, [](FileParamRec* temp) {
        temp->quiet = 1;
        // A map is made only where no file is: the empty file made for this write is deleted first.
        if (!FileClass(kMsgMakeResFile, 0, temp)) {
            if (LastFileError != dupFNErr || !FileClass(kMsgDelete, 0, temp) || !FileClass(kMsgMakeResFile, 0, temp))
                return false;
        }
        const int16_t saved = CurResFile();
        if (!FileClass(kMsgOpenResFile, 0, temp)) {
            UseResFile(saved);
            return false;
        }
        const int16_t refNum = temp->refNum;
        Handle index = NewHandle(0);
        OSErr err = index ? AddLibHandle(index, kIndexType, kOldLibraryIndexId, nullptr) : OSErr(memFullErr);
        if (err != noErr && index)
            DisposeHandle(index);
        CloseResFile(refNum);
        if (err == noErr)
            err = ResError();
        UseResFile(saved);
        return err == noErr;
    });
}

OSErr AddLibHandle(Handle part, OSType type, int16_t id, const unsigned char* name)
{
    if (!part)
        return nilHandleErr;
    if (!Naturalization(true))
        return kLibPartRefused;
    const uint8_t converted = NaturalizeLibraryType(type, part, 0);
    Naturalization(false);
    if (!converted)
        return kLibPartRefused;
    static const unsigned char kNoName[] = {0};
    AddResource(part, type, id, name ? name : kNoName);
    return ResError();
}

bool UpdateLibrary(DocWindow window)
{
    Handle library = WindowLibrary(window);
    const UsingLibraryFile use(FileRefOf(library));
    return use.Current() && WriteIndex(library, true);
}

bool InsertItemIntoLibrary(DocWindow window, int16_t position, const LibItemDescRec& desc)
{
    if (InsertLibDescriptor(WindowLibrary(window), position, desc) < 0)
        return false;
    QVSendMessage(ProcPtr(ProcedureID(LibClass)), kMsgSizeStructure, window, nullptr);
    return true;
}

bool OldStuffIntoLibrary(DocWindow window, int16_t position, Handle charts, PicHandle picture, Handle objects,
                         Handle data, Handle gather, Handle fonts, const unsigned char* name, int16_t elaborate)
{
    Handle library = WindowLibrary(window);
    if (!library)
        return false;
    LibItemDescRec desc{};
    if (!MakeLibItemDesc(charts, picture, objects, data, gather, fonts, name, elaborate, &desc))
        return false;
    const UsingLibraryFile use(FileRefOf(library));
    if (!use.Current())
        return false;
    Handle descHandle = NewHandle(kOldDescStoredSize);
    if (!descHandle)
        return false;
    if (!Naturalization(true)) {   // one set-up for the whole store
        DisposeHandle(descHandle);
        return false;
    }
    desc.itemId = NewItemId();
    desc.platform = gl_Platform;
    desc.formatCode = kLibFormatOld;
    std::memcpy(*descHandle, &desc, kOldDescStoredSize);

    std::vector<Handle> added;   // the resources this store made, removed again when it fails
    OSErr err = desc.itemId >= kFirstItemId ? AddLibHandle(descHandle, kDescType, desc.itemId, nullptr)
                                            : OSErr(addResFailed);
    if (err == noErr)
        added.push_back(descHandle);
    else
        DisposeHandle(descHandle);
    const OldPart parts[] = {
        {FOUR_CHAR_CODE("CHRT"), charts, MakeALibraryChartHandle, true},
        {FOUR_CHAR_CODE("PICT"), Handle(picture), nullptr, false},
        {FOUR_CHAR_CODE("OBJT"), objects, MakeALibraryObjectHandle, true},
        {FOUR_CHAR_CODE("CHDA"), data, MakeALibraryDataHandle, false},
        {FOUR_CHAR_CODE("CHRN"), gather, MakeALibraryGatherHandle, false},
        {FOUR_CHAR_CODE("LFNT"), fonts, nullptr, false},
    };
    for (const OldPart& part : parts)
        if (err == noErr && part.given)
            err = AddPart(part, desc.itemId, desc.name, &added);
    if (!Naturalization(false) && err == noErr)
        err = kLibPartRefused;

    if (err == noErr && InsertItemIntoLibrary(window, position, desc)) {
        if (WriteIndex(library, true)) {
            InvalLibraryView(window);
            return true;
        }
        // The file could not be written: the item goes again, so that the window shows what the file holds.
        RemoveLibDescriptor(library, IndexOfItemId(library, desc.itemId));
        WriteIndex(library, false);
        QVSendMessage(ProcPtr(ProcedureID(LibClass)), kMsgSizeStructure, window, nullptr);
    }
    for (Handle h : added) {
        RemoveResource(h);
        DisposeHandle(h);
    }
    return false;
}

bool RenameItemInOldLib(DocWindow window, const LibItemDescRec& desc)
{
    Handle library = WindowLibrary(window);
    const UsingLibraryFile use(FileRefOf(library));
    if (!use.Current())
        return false;
    const int16_t at = IndexOfItemId(library, desc.itemId);
    Handle stored = Get1Resource(kDescType, desc.itemId);
    if (!stored) {
        if (at >= 0)
            *LibItem(library, at) = desc;
        return true;   // nothing stored to rename
    }
    SetHandleSize(stored, kLibItemDescSize);
    if (MemError() != noErr) {
        ReleaseResource(stored);
        return false;
    }
    std::memcpy(*stored, &desc, sizeof desc);
    if (desc.platform != gl_Platform && !SwapLibraryType(stored, kDescType)) {
        ReleaseResource(stored);   // unchanged on disk: read again when next needed
        return false;
    }
    if (at >= 0)
        *LibItem(library, at) = desc;
    ChangedResource(stored);
    if (ResError() == noErr)
        UpdateResFile(FileRefOf(library));
    if (ResError() != noErr)
        return false;
    ReleaseResource(stored);
    return true;
}

int16_t DeleteItemInOldLib(DocWindow window, int16_t index)
{
    Handle library = WindowLibrary(window);
    const LibItemDescRec* item = LibItem(library, index);
    if (!item)
        return LibHeader(library) ? LibHeader(library)->count : int16_t(0);
    const int16_t itemId = item->itemId;
    const int16_t fileRef = FileRefOf(library);
    RemoveLibDescriptor(library, index);
    for (OSType type : kItemTypes)
        DisposeAResource(type, fileRef, itemId);
    UpdateLibrary(window);
    return LibHeader(library)->count;
}

bool RearrangeItemsInOldLib(DocWindow window, int16_t from, int16_t to)
{
    Handle library = WindowLibrary(window);
    if (!LibItem(library, from) || !LibItem(library, to) || from == to)
        return false;
    MoveLibDescriptor(library, from, to);
    return UpdateLibrary(window);
}
