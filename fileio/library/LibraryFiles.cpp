// LibraryFiles.cpp - version-7 chart-library files (see the header for both forms).
#include "fileio/library/LibraryFiles.h"

#include "fileio/library/LibraryRecords.h"

#include "fileio/memory/QVIOMemManager.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"
#include "fileio/streams/FileHeaders.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/StringArrayClass.h"
#include "fileio/text/TextConverter.h"
#include "toolbox/files/Files.h"

#include <cstring>
#include <string>
#include <vector>

namespace QVIO {

namespace {

// Moves a whole chart library between one memory handle and its file. Each record class gives its
// field order in Fields, where the stream's representation picks the memory or the file layout, so
// one Translate serves both directions. Reading builds header and descriptors in a separate image,
// fetches each item's parts into a bag array, and changes the caller's handle last. Writing lays
// down the record, then the tag lists and parts, then the record again with the positions it has
// learned. Both entry points turn an LException into its error code.
constexpr int32_t kNameField = 256;
constexpr int32_t kFSSpecSize = 70;

// The name: a length-prefixed field of kNameField bytes in memory, a zero-ended text in a file.
template <typename IO>
void Name(IO& io, StringArrayClass& name)
{
    // The fixed field in memory keeps a descriptor at 302 bytes, so items can be reached by
    // multiplication; in a file the name's length varies and descriptors can only be read in
    // sequence.
    if (io.Vpr().IsRepresentationMemory())
        io.String(name, kNameField, 1, kStringTypePascal);
    else
        io.CommonString(name);
}

}  // namespace

// In memory the library's header: its application value, fork reference, file and bag array belong to the
// open library and are written 0 (the mark after the reference 0xFFFF); the file's word is not kept there and
// reaches memory as 0.
template <typename Self, typename IO>
void QVCommonLibraryRecordClass::data::Fields(Self& d, IO& io)
{
    if (io.Vpr().IsRepresentationMemory()) {
        // The first five fields end at offset 12, the 72 filler bytes at 84, the name at 340 and
        // the bag array's place at 344, which is kLibHeaderSize. A field added or resized here
        // shifts what At and Put reach by number.
        io.Struct(4, [&] {
            io.Filler(uint32_t{0});
            io.Filler(uint16_t{0});
            io(d.count);
            io.Filler(uint16_t{0});
            io.Filler(uint16_t{0xFFFF});
            for (int32_t k = 0; k < 2 + kFSSpecSize; ++k)
                io.Filler(int8_t{0});
            Name(io, d.name);
            io.Filler(uint32_t{0});
        });
        if constexpr (IO::kReading)
            d.word = 0;
    } else {
        io.Struct(2, [&] {
            io(d.word, d.count);
            Name(io, d.name);
        });
    }
    if constexpr (IO::kReading) {
        // A negative count would pass the item loop unnoticed and spoil sizes worked out from it
        // later: -1 would give 344 - 302 = 42 bytes.
        if (d.count < 0)
            LException::Throw(kQVErrReadingFile, "Error reading file");
    }
}
QVIO_RECORD_IO(QVCommonLibraryRecordClass::data)

// In memory 32 bytes no file keeps (0 when read) and the item's file reference (the reader's to set) follow
// the flags; the id is a 16-bit value there.
template <typename Self, typename IO>
void QVCommonLibraryTemplateClass::data::Fields(Self& d, IO& io)
{
    io.Struct(4, [&] {
        if (io.Vpr().IsRepresentationMemory()) {
            io(d.flags, d.templateByte1, d.kind, d.chartType);
            for (int k = 0; k < 32; ++k)
                io.Filler(int8_t{0});
            io(StoredAs<int16_t>(d.itemId));
            io.Filler(int16_t{0});
            io(d.platform, d.versionCode);
            Name(io, d.name);
            io(d.tagListPosition);
        } else {
            io(d.versionCode, d.platform, d.flags, d.templateByte1, d.kind, d.chartType, d.itemId, d.tagListPosition);
            Name(io, d.name);
        }
    });
}
QVIO_RECORD_IO(QVCommonLibraryTemplateClass::data)

void QVCommonLibraryTemplateClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

void QVCommonLibraryRecordClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    in >> d;
    out << d;
    for (int16_t i = 0; i < d.count; ++i) {
        QVCommonLibraryTemplateClass item;
        item.Translate(in, out, td);
    }
}

}  // namespace QVIO

using namespace QVIO;

namespace {

constexpr uint32_t kLibraryHeaderVersion = 700;

// Holds the header fields that belong to the open library, so that they outlive the overwriting of
// the header. The count is there for the writer; Restore leaves it out, because after a read the
// file's count must stand.
struct KeptHeader {
    uint32_t value = 0;
    int16_t forkRef = 0;
    uint8_t spec[70] = {};
    int16_t count = 0;
};

KeptHeader Keep(Handle library)
{
    KeptHeader kept;
    std::memcpy(&kept.value, *library, 4);
    std::memcpy(&kept.count, *library + 6, 2);
    std::memcpy(&kept.forkRef, *library + 8, 2);
    std::memcpy(kept.spec, *library + 14, sizeof kept.spec);
    return kept;
}

void Restore(Handle library, const KeptHeader& kept)
{
    std::memcpy(*library, &kept.value, 4);
    std::memcpy(*library + 8, &kept.forkRef, 2);
    std::memcpy(*library + 14, kept.spec, sizeof kept.spec);
}

// The path of the file the header's FSSpec names.
int32_t PathOf(const KeptHeader& kept, FileRef* file)
{
    FSSpec spec;
    static_assert(sizeof spec == sizeof kept.spec);
    std::memcpy(&spec, kept.spec, sizeof spec);
    FSRef ref;
    if (OSErr err = FSpMakeFSRef(&spec, &ref); err != noErr)
        return err;
    std::vector<UInt8> path(4096);
    if (OSErr err = FSRefMakePath(&ref, path.data(), uint32_t(path.size())); err != noErr)
        return err;
    file->path = reinterpret_cast<const char*>(path.data());
    return 0;
}

// Copies bytes instead of casting the pointer, since fields packed to 2 bytes may be misaligned:
// the first descriptor's position lies at 344 + 298 = 642, no multiple of 4. The handle is
// dereferenced on each call because its block may move when memory is allocated.
template <typename T>
T At(Handle h, int32_t offset)
{
    T v;
    std::memcpy(&v, *h + offset, sizeof v);
    return v;
}

template <typename T>
void Put(Handle h, int32_t offset, T v)
{
    std::memcpy(*h + offset, &v, sizeof v);
}

int32_t Fail(const LException& e)
{
    try {
        QVIOMemManager::Instance().CleanUp();
    } catch (...) {
    }
    return e.GetErrorCode();
}

// Works on the freshly read image, not on the caller's library, and expects bags to be zeroed.
// After a throw the parts already stored in bags are the caller's to dispose of.
void ReadItems(QVStream& file, Handle library, Handle bags, int16_t count, const KeptHeader& kept)
{
    const int32_t fileLength = file.GetLength();
    for (int16_t i = 0; i < count; ++i) {
        const int32_t desc = kLibHeaderSize + kLibItemDescSize * i;
        const int32_t bag = kLibItemBagSize * i;
        Put<int16_t>(library, desc + 38, kept.forkRef);
        Put<uint32_t>(bags, bag, kept.value);
        Put<int16_t>(bags, bag + 4, At<int16_t>(library, desc + 36));
        const uint32_t position = At<uint32_t>(library, desc + 298);
        // The unsigned comparison comes first, so a position above the int32 range is refused
        // before it is cast. Then 8 bytes must remain for the two words read next: in a file of
        // 1000 bytes, 992 passes and 993 does not.
        if (position > uint32_t(fileLength) || fileLength - int32_t(position) < 8)
            LException::Throw(kQVErrReadingFile, "Error reading file");
        file.SetMarker(int32_t(position), kStreamFromStart);
        int32_t tagCount = 0, reserved = 0;
        file >> tagCount >> reserved;
        // Each tag takes 12 bytes, so 10 tags need 120. The product is formed in 64 bits because a
        // huge count would overflow 32, and the test precedes the vectors so that a damaged count
        // cannot size them.
        if (tagCount < 0 || int64_t(tagCount) * 12 > fileLength - file.GetMarker())
            LException::Throw(kQVErrReadingFile, "Error reading file");
        std::vector<int32_t> types(tagCount);
        std::vector<uint32_t> offsets(tagCount), lengths(tagCount);
        for (int32_t t = 0; t < tagCount; ++t)
            file >> types[t] >> offsets[t] >> lengths[t];
        for (int32_t t = 0; t < tagCount; ++t) {
            const int32_t field = LibBagFieldOfTag(types[t]);
            if (field < 0 || lengths[t] == 0)
                continue;
            // The part is read at the current position; its bytes must lie in the file.
            const int32_t start = file.GetMarker();
            if (lengths[t] > uint32_t(fileLength - start))
                LException::Throw(kQVErrReadingFile, "Error reading file");
            Handle part = NewHandle(Size(lengths[t]));
            if (!part)
                LException::Throw(memFullErr);
            int32_t got = int32_t(lengths[t]);
            file.GetBytesNoAlignment(*part, got);
            if (got != int32_t(lengths[t])) {
                DisposeHandle(part);
                continue;
            }
            if (Handle old = At<Handle>(bags, bag + field))
                DisposeHandle(old);   // a second tag of the same type replaces the first
            Put<Handle>(bags, bag + field, part);
        }
    }
}

}  // namespace

// Nothing is written to library until the items have been read, so an error before then leaves the
// caller's handle as it was. The fields at 0, 8 and 14 must be set beforehand: the last names the
// file, and all three are put back at the end.
int32_t ReadV7LibraryFile(Handle library)
{
    if (!library || GetHandleSize(library) < kLibHeaderSize)
        return kQVErrInvalidHandle;
    const KeptHeader kept = Keep(library);
    FileRef ref;
    if (int32_t err = PathOf(kept, &ref); err != 0)
        return err;
    Handle bags = nullptr;
    try {
        QVIOMemManager::Instance().Initialize();
        QVMTypeFileStream file(ref, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
                               VPRInfo(kVersion7, kPlatformAny, kRepresentationFile));
        file.OpenDataFork(1);
        CommonFileHeader header;
        if (header.InitFromStream(file) != 0 || header.GetFileVersion() < kVersion7)
            return kQVErrFileNotIdentified;
        InstallTextConversionForCommonFiles();

        uint32_t length = 0;
        file >> length;
        const int32_t start = file.GetMarker();
        if (length > uint32_t(file.GetLength() - start))
            LException::Throw(kQVErrReadingFile, "Error reading file");
        // Made through the library's memory manager: the stream disposes of it if the translation fails.
        Handle image = QVIONewHandle(0);
        if (!image)
            LException::Throw(memFullErr);
        QVHandleStream memory(image, TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput),
                              VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
        TranslationData td;
        QVCommonLibraryRecordClass record;
        record.Translate(file, memory, td);
        // The translation may end before the declared length, and the rest is skipped. With start
        // 104 and length 396 the marker may stand at 500 at most.
        if (file.GetMarker() > start + int32_t(length))
            LException::Throw(kQVErrReadingFile, "Error reading file");
        file.SetMarker(start + int32_t(length), kStreamFromStart);
        // From here the stream no longer disposes of the image, so each exit below has to.
        image = memory.DetachDataHandle();
        const int16_t count = At<int16_t>(image, 6);
        // The offsets used from here on hold only if the image is exactly header plus descriptors:
        // 344 + 2 * 302 = 948 bytes for two items.
        if (GetHandleSize(image) != kLibHeaderSize + kLibItemDescSize * count) {
            QVIODisposeHandle(image);
            LException::Throw(kQVErrReadingFile, "Error reading file");
        }

        // The zero fill matters: a null field means "no part", both when ReadItems looks for one
        // to replace and when the catch block disposes of what was read.
        bags = NewHandleClear(Size(kLibItemBagSize) * count);
        if (bags) {
            try {
                ReadItems(file, image, bags, count, kept);
            } catch (...) {
                for (int16_t i = 0; i < count; ++i)
                    for (int tag = 1; tag <= kLibTagCount; ++tag)
                        if (Handle part = At<Handle>(bags, kLibItemBagSize * i + LibBagFieldOfTag(tag)))
                            DisposeHandle(part);
                DisposeHandle(bags);
                QVIODisposeHandle(image);
                throw;
            }
        }
        // The library takes the bytes read: the header and descriptors, then its own fields back.
        SetHandleSize(library, GetHandleSize(image));
        if (MemError() != noErr) {
            QVIODisposeHandle(image);
            LException::Throw(memFullErr);
        }
        std::memcpy(*library, *image, size_t(GetHandleSize(image)));
        QVIODisposeHandle(image);
        // Has to follow the copy, as does Restore: the image holds 0 at 340 and would wipe these
        // fields.
        Put<Handle>(library, kLibHeaderBagsOffset, bags);
        Restore(library, kept);
        file.CloseDataFork();
    } catch (const LException& e) {
        return Fail(e);
    }
    return 0;
}

int32_t WriteV7LibraryFile(int16_t, Handle library)
{
    if (!library || GetHandleSize(library) < kLibHeaderSize)
        return kQVErrInvalidHandle;
    const KeptHeader kept = Keep(library);
    // The checks on the library stand ahead of the file's opening, because SetLength(0) then
    // discards its old contents.
    if (kept.count < 0 || GetHandleSize(library) < kLibHeaderSize + kLibItemDescSize * kept.count)
        return kQVErrReadingFile;
    Handle bags = At<Handle>(library, kLibHeaderBagsOffset);
    if (kept.count > 0 && (!bags || GetHandleSize(bags) < kLibItemBagSize * kept.count))
        return kQVErrInvalidHandle;
    FileRef ref;
    if (int32_t err = PathOf(kept, &ref); err != 0)
        return err;
    try {
        QVIOMemManager::Instance().Initialize();
        QVMTypeFileStream file(ref, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput),
                               VPRInfo(kVersion7, kPlatformMac, kRepresentationFile));
        file.OpenDataFork(2);
        file.SetMarker(0, kStreamFromStart);
        file.SetLength(0);
        CommonFileHeader header;
        header.InitFromData(kLibraryHeaderVersion, kVersion7, kPlatformMac, kEndianLittle, kAlignNone, kept.count,
                            kept.count);
        header.Write(file);
        InstallTextConversionForCommonFiles();

        // The length is known only once the record is out, so a zero holds its place. With
        // lengthAt 100 and a record ending at 500, start is 104 and 396 is written back at 100.
        const int32_t lengthAt = file.GetMarker();
        file << uint32_t(0);
        const int32_t start = file.GetMarker();
        TranslationData td;
        auto translate = [&] {
            QVHandleStream memory(library, TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput),
                                  VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
            // The stream would dispose of a handle it still holds: the caller's library is taken back from
            // it whatever happens.
            try {
                QVCommonLibraryRecordClass record;
                record.Translate(memory, file, td);
            } catch (...) {
                memory.DetachDataHandle();
                throw;
            }
            memory.DetachDataHandle();
        };
        translate();
        const int32_t end = file.GetMarker();
        file.SetMarker(lengthAt, kStreamFromStart);
        file << uint32_t(end - start);
        file.SetMarker(end, kStreamFromStart);

        for (int16_t i = 0; i < kept.count; ++i) {
            const int32_t desc = kLibHeaderSize + kLibItemDescSize * i;
            const int32_t bag = kLibItemBagSize * i;
            Put<uint32_t>(bags, bag, kept.value);
            Put<int16_t>(bags, bag + 4, At<int16_t>(library, desc + 36));
            Put<uint32_t>(library, desc + 298, uint32_t(file.GetMarker()));
            file << int32_t(kLibTagCount) << int32_t(0);
            const int32_t tagsAt = file.GetMarker();
            uint32_t offsets[kLibTagCount] = {}, lengths[kLibTagCount] = {};
            // The zero entries reserve 10 * 12 = 120 bytes, since a part's offset is known only
            // when it is written. If tagsAt is 1000 and tag 1 has 50 bytes, its offset becomes
            // 1120 and that of the next present part 1170.
            for (int t = 0; t < kLibTagCount; ++t)
                file << int32_t(t + 1) << offsets[t] << lengths[t];
            // Parts must follow in tag order with nothing between them, as ReadItems takes them
            // one after another from the end of the tag list.
            for (int t = 0; t < kLibTagCount; ++t) {
                Handle part = At<Handle>(bags, bag + LibBagFieldOfTag(t + 1));
                // A missing or empty part keeps offset and length 0, and ReadItems passes over a
                // tag of length 0.
                if (!part || GetHandleSize(part) == 0)
                    continue;
                offsets[t] = uint32_t(file.GetMarker());
                int32_t count = GetHandleSize(part);
                file.PutBytesNoAlignment(*part, count);
                lengths[t] = uint32_t(count);
            }
            const int32_t after = file.GetMarker();
            file.SetMarker(tagsAt, kStreamFromStart);
            for (int t = 0; t < kLibTagCount; ++t)
                file << int32_t(t + 1) << offsets[t] << lengths[t];
            file.SetMarker(after, kStreamFromStart);
        }
        // Again, so that the file's descriptors carry the tag-list positions (the length is unchanged).
        const int32_t after = file.GetMarker();
        // The position has a fixed width and no name has changed, so this pass covers the first
        // one exactly and does not run into the first tag list.
        file.SetMarker(start, kStreamFromStart);
        translate();
        file.SetMarker(after, kStreamFromStart);
        file.CloseDataFork();
    } catch (const LException& e) {
        return Fail(e);
    }
    return 0;
}
