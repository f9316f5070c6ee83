// LibraryOldFiles.cpp - reading resource-file chart libraries (see the header).
#include "document/windows/LibraryOldFiles.h"

#include "core/ResourceStrings.h"
#include "document/windows/LibraryRecords.h"
#include "drawing/core/ElementTable.h"
#include "fileio/library/LibraryFiles.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/resources/ResourceFileFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using toolbox_resources::ResourceFileImage;
using toolbox_resources::StoredResource;

// Reads chart libraries kept as resource files. OpenOldLibraryFile parses the whole file into an
// in-memory image, falling back to an AppleDouble file beside it, and stores the image under the
// file reference it hands out. BuildLibraryStuff and GetOldLibHandle look images up by that
// reference, the first to fill a window's item descriptors and the second to copy out one
// resource. Both find nothing before the open or after CloseOldLibrary, which drops the image and
// closes the file.
constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleDoubleVersion = 0x00020000;
constexpr uint32_t kResourceForkEntry = 2;

// The maps of the open old libraries, by file reference.
std::map<int16_t, ResourceFileImage>& OpenMaps()
{
    static std::map<int16_t, ResourceFileImage> maps;
    return maps;
}

// Bytes are combined highest first whatever this machine's order. The casts come before the shifts
// because a first byte of 0x80 or more would not fit a signed int shifted by 24.
uint32_t BigU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t BigU16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bytes->clear();
    uint8_t buffer[65536];
    size_t n = 0;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // The limit is tested before each block is added, so bytes never grows past
        // kOldLibraryMaxBytes. An empty file is read successfully and leaves bytes empty.
        if (bytes->size() + n > kOldLibraryMaxBytes) {
            ok = false;
            break;
        }
        bytes->insert(bytes->end(), buffer, buffer + n);
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    return ok;
}

const StoredResource* Find(const ResourceFileImage& image, ResType type, int16_t id)
{
    for (const StoredResource& r : image.resources)
        if (r.type == type && r.id == id)
            return &r;
    return nullptr;
}

// A length-prefixed UTF-8 copy of text cut on a character boundary to at most capacity bytes.
void PutUTF8(const std::string& text, uint8_t* out, size_t capacity)
{
    size_t n = std::min(text.size(), capacity);
    // Steps back while the first byte left out is a continuation byte. With capacity 31 and a
    // two-byte character at offsets 30 and 31, n drops from 31 to 30 and the whole character is
    // left out. The buffer needs capacity + 1 bytes for the length.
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
    // Bytes that do not fit the guessed encoding are tried once more as Mac Roman.
    if (!s)
        s = CFStringCreateWithBytes(nullptr, pstring + 1, n, kCFStringEncodingMacRoman, false);
    if (!s)
        return {};
    char buffer[256] = {};
    const bool ok = CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(s);
    return ok ? std::string(buffer) : std::string();
}

void Swap16(uint8_t* p) { std::swap(p[0], p[1]); }

}  // namespace

bool AppleDoubleResourceFork(const std::vector<uint8_t>& file, std::vector<uint8_t>* fork)
{
    if (file.size() < 26 || BigU32(file.data()) != kAppleDoubleMagic || BigU32(file.data() + 4) != kAppleDoubleVersion)
        return false;
    const uint16_t count = BigU16(file.data() + 24);
    // The entry table must lie wholly within the file before it is walked: two entries need 26 +
    // 24 = 50 bytes.
    if (26 + size_t(count) * 12 > file.size())
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = file.data() + 26 + size_t(i) * 12;
        if (BigU32(entry) != kResourceForkEntry)
            continue;
        const uint32_t offset = BigU32(entry + 4), length = BigU32(entry + 8);
        // Subtracting instead of adding keeps the 32-bit sum from wrapping. In a 100-byte file,
        // offset 90 with length 20 fails because only 10 bytes remain.
        if (offset > file.size() || length > file.size() - offset)
            return false;
        fork->assign(file.begin() + offset, file.begin() + offset + length);
        return true;
    }
    return false;
}

OSErr OpenOldLibraryFile(const FSSpec& spec, int16_t* refNum)
{
    FSRef ref{};
    std::vector<UInt8> path(4096);
    if (OSErr err = FSpMakeFSRef(&spec, &ref); err != noErr)
        return err;
    if (OSErr err = FSRefMakePath(&ref, path.data(), uint32_t(path.size())); err != noErr)
        return err;
    const std::string file(reinterpret_cast<const char*>(path.data()));
    std::vector<uint8_t> bytes, fork;
    if (!ReadWhole(file, &bytes))
        return ioErr;
    ResourceFileImage image;
    // An empty data fork counts as a failure here, so that the file beside it gets its turn.
    OSErr err = bytes.empty() ? OSErr(fnfErr) : toolbox_resources::ReadResourceFileImage(bytes.data(), bytes.size(), &image);
    if (err != noErr) {
        // The resource fork kept beside the file.
        const size_t slash = file.rfind('/');
        // For "/Libs/Old" this gives "/Libs/._Old".
        const std::string sidecar = file.substr(0, slash + 1) + "._" + file.substr(slash + 1);
        std::vector<uint8_t> side;
        if (!ReadWhole(sidecar, &side) || !AppleDoubleResourceFork(side, &fork))
            return err == fnfErr ? OSErr(fnfErr) : err;
        err = toolbox_resources::ReadResourceFileImage(fork.data(), fork.size(), &image);
        if (err != noErr)
            return err;
    }
    // The fork is opened last, so the failures above have nothing to close. Its reference is the
    // key even when the resources came from the file beside it.
    FSIORefNum dataFork = 0;
    if (OSErr open = FSpOpenDF(&spec, fsRdPerm, &dataFork); open != noErr)
        return open;
    *refNum = int16_t(dataFork);
    OpenMaps()[*refNum] = std::move(image);
    return noErr;
}

bool BuildLibraryStuff(DocWindow window, bool* oldItems)
{
    *oldItems = false;
    Handle library = WindowLibrary(window);
    LibHeaderRec* header = LibHeader(library);
    if (!header)
        return false;
    // Read now because SetHandleSize may move the block and leave header dangling; the code after
    // it calls LibHeader again.
    const int16_t fileRef = header->fileRef;
    const auto open = OpenMaps().find(fileRef);
    if (open == OpenMaps().end())
        return false;
    const ResourceFileImage& image = open->second;
    const StoredResource* index = Find(image, FOUR_CHAR_CODE("LNDX"), kOldLibraryIndexId);
    if (!index)
        return false;
    int32_t descriptors = 0;
    for (const StoredResource& r : image.resources)
        descriptors += r.type == FOUR_CHAR_CODE("DESC") ? 1 : 0;
    // The smallest bound wins: five DESC resources with an 8-byte index give four items, since
    // each index entry takes two bytes.
    const int16_t count = int16_t(std::min<int32_t>({descriptors, int32_t(index->data.size() / 2), INT16_MAX}));
    SetHandleSize(library, kLibHeaderSize + kLibItemDescSize * int32_t(count));
    if (MemError() != noErr)
        return false;
    std::memset(*library + kLibHeaderSize, 0, size_t(kLibItemDescSize) * size_t(count));
    LibHeader(library)->count = count;
    bool older = false;
    for (int16_t i = 0; i < count; ++i) {
        // Items follow the order of the ids in the index, not the order of the resources in the
        // file.
        const int16_t id = int16_t(BigU16(index->data.data() + 2 * i));
        const StoredResource* stored = Find(image, FOUR_CHAR_CODE("DESC"), id);
        if (!stored || stored->data.size() < size_t(kOldDescMinSize))
            return false;   // missing, or too short to hold its name: damaged
        // A stored descriptor shorter than the full record leaves its remaining fields zero.
        uint8_t bytes[kLibItemDescSize] = {};
        std::memcpy(bytes, stored->data.data(), std::min<size_t>(stored->data.size(), kLibItemDescSize));
        const bool otherOrder = bytes[40] != gl_Platform;
        if (otherOrder) {
            // Only the multi-byte fields are reversed, and the four bytes at 298 only when the
            // stored record is long enough to hold them.
            Swap16(bytes + 36);
            Swap16(bytes + 38);
            if (stored->data.size() >= size_t(kLibItemDescSize))
                std::reverse(bytes + 298, bytes + 302);
        }
        LibItemDescRec desc;
        std::memcpy(&desc, bytes, sizeof desc);
        bool convertNames = stored->data.size() < size_t(kOldDescStoredSize);
        if (stored->data.size() < size_t(kLibItemDescSize))
            desc.filePosition = 0;
        if (otherOrder)
            desc.platform = gl_Platform == 1 ? 0 : 1;
        if (desc.chartType != 0)
            desc.chartClass = ChartClassOfType(desc.chartType);
        desc.fileRef = fileRef;
        // The length is capped before IsUTF8 reads that many bytes from the name.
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
            // This replaces the 0 set above for short records, and applies even when decoding gave
            // no name and the old one stays.
            desc.filePosition = -1;
        }
        std::memcpy(LibItem(library, i), &desc, sizeof desc);
    }
    // Old libraries are read, never written here.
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
    const auto open = OpenMaps().find(fileRef);
    if (open == OpenMaps().end())
        return nullptr;
    const StoredResource* stored = Find(open->second, type, id);
    if (!stored || stored->data.empty())
        return nullptr;
    // The caller gets its own copy, with the bytes in their stored order, and it outlives
    // CloseOldLibrary.
    Handle copy = NewHandle(Size(stored->data.size()));
    if (copy)
        std::memcpy(*copy, stored->data.data(), stored->data.size());
    return copy;
}

void CloseOldLibrary(int16_t fileRef)
{
    // The fork is closed only if an image was held, so a second call or an unknown reference does
    // nothing.
    if (OpenMaps().erase(fileRef) > 0)
        FSCloseFork(fileRef);
}
