// OldBlockFuzz.cpp - an old-format document through the block reader: any bytes, read as a stream of
// 14-byte block headers and their data (in the older platform's byte order or the host's), give blocks whose
// sizes match their headers or a clean refusal, never a read past the file or an allocation larger than it.
// Every block read is then put through the section naturalizers and the structure templates, which must
// stay inside its bytes.
//
// The same file is also read as a version-7 chart library: a clean refusal, or a library whose item count
// matches its descriptors and whose parts each lie inside the file; each chart, drawing, data, gather and
// font part is then converted to memory form by the item's version code, as the library window uses it.
//
// Each block is also read in place as an outline item's stored packed text, and set as the whole contents of
// a bullet text, whose paragraph records must then match its carriage returns.
//
// Input: byte 0 the mode (bit 0: big-endian stream; bits 1-7: the element type or count passed with each
// block), byte 1 the structure id tried on each block (negated), the rest the file.
#include "UI_Sources/UIFile/ByteOrder.h"
#include "UI_Sources/UIFile/Naturalize.h"
#include "UI_Sources/UIFile/OldFormatBlocks.h"
#include "UI_Sources/UIFile/SwapSections.h"
#include "chart/objects/ChartObjects.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/windows/outline/OutlineItems.h"
#include "fileio/library/LibraryFiles.h"
#include "fileio/library/LibraryItems.h"
#include "fileio/library/LibraryObjects.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "text/BulletText.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

std::string gPath;
int gFd = -1;

void RemoveScratch()
{
    if (!gPath.empty())
        ::unlink(gPath.c_str());
}

bool Boot()
{
    MemBoot();
    Check(OpenApplicationResFile() >= 0);
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    char pattern[] = "/tmp/corvantine-oldblock-XXXXXX";
    gFd = ::mkstemp(pattern);
    Check(gFd >= 0);
    gPath = pattern;
    std::atexit(RemoveScratch);
    return true;
}

// Reads the next header's type from the file bytes at offset (in the stream's order).
int16_t TypeAt(const uint8_t* file, size_t size, size_t offset, bool bigEndian)
{
    if (offset + 6 > size)
        return 1;
    const uint8_t a = file[offset + 4], b = file[offset + 5];
    return int16_t(bigEndian ? (a << 8) | b : (b << 8) | a);
}

void Exercise(Handle block, int16_t type, int16_t kind, int16_t templateId, bool bigEndian)
{
    const int32_t size = GetHandleSize(block);
    if (bigEndian) {
        // The section converters on a copy, as the block's own type and as the type the mode names.
        for (int16_t section : {type, int16_t(templateId & 0x1F)}) {
            Handle copy = block;
            if (HandToHand(&copy) == noErr && copy) {
                SwapIt(section, copy, nullptr, kind, int16_t(kind & 1 ? 32 : 70));
                Check(GetHandleSize(copy) == size);
                DisposeHandle(copy);
            }
        }
        SwapIt(kSwapOpenScope, nullptr, nullptr, 0, kSwapVersionStored);
        SwapStructType(*block, size, templateId, kSwapVersionStored);
        // As a typed item of a special id, and as a chart format item of the part the mode names.
        SwapData(reinterpret_cast<uint8_t*>(*block), size, int16_t(-163 - (kind % 11)), kSwapVersionStored);
        SwapFormatTypes(reinterpret_cast<uint8_t*>(*block), size, 1, int16_t(uint8_t(-templateId) + (kind & 0x40 ? 256 : 0)),
                        int16_t(1 + (kind & 3) % 3), kSwapVersionStored);
        Check(GetHandleSize(block) == size);
        SwapIt(kSwapCloseScope, nullptr, nullptr, 0, kSwapVersionStored);
    }
    NaturalizeFileSection(type, block, kind, 1);
    Handle copy = NaturalizeFileHandle(type, block, kind, 0);
    if (copy && copy != block) {
        Check(GetHandleSize(copy) == size);
        DisposeHandle(copy);
    }
    if (LockNaturalization(true)) {
        NaturalizeData(*block, size, int16_t(-100 - (templateId & 0x3F)), 1);
        NaturalizeData(*block, size, int16_t(-142 - (kind & 7)), 1);
        LockNaturalization(false);
    }
    Check(GetHandleSize(block) == size);
}

void AsOutlineText(Handle block, int16_t kind)
{
    static Handle texts = NewListHandle(kListKindBS);
    static Handle outline = [] {
        Handle h = NewHandleClear(kOutlineHeaderSize);
        const uint32_t id = texts.Id();
        std::memcpy(*h + 18, &id, 4);
        return h;
    }();
    const int32_t size = GetHandleSize(block);
    if (size > 0 && SetListItem(texts, 0, 1, *block, size) == noErr) {
        const char* text;
        int32_t length;
        JustGetText(outline, 1, &text, &length);
        Check(!text || (text >= *texts && length >= 0 && text + length <= *texts + GetHandleSize(texts)));
    }
    const LargeRectRec rects[2] = {{0, 0, 5120, 51200}, {0, 0, 5120, 51200}};
    TXHandle bullets = TXNew(0, rects, nullptr, nullptr);
    if (!bullets)
        return;
    std::string chars(*block, *block + size);
    if (SetBulletContents(bullets, chars.data(), int32_t(chars.size()), int16_t(kind & 1))) {
        BulletBlockHead head;
        static BulletParaRec paragraphs[kMaxBulletParagraphs];
        Check(GetBulletBlock(bullets, &head, paragraphs));
        const char* stored;
        int32_t length;
        Check(TXGetText(bullets, &stored, &length));
        Check(head.count == 1 + std::count(stored, stored + length, '\r'));
        for (int i = 0; i < head.count; ++i)
            Check(paragraphs[i].level >= 0 && paragraphs[i].level < kBulletLevels);
    }
    TXDispose(bullets);
}

void ReadAsLibrary(const FSSpec& spec, size_t fileSize)
{
    Handle library = NewHandleClear(kLibHeaderSize);
    std::memcpy(*library + 14, &spec, sizeof spec);
    if (ReadV7LibraryFile(library) == 0) {
        int16_t count;
        std::memcpy(&count, *library + 6, 2);
        Check(count >= 0 && GetHandleSize(library) == kLibHeaderSize + kLibItemDescSize * count);
        Handle bags;
        std::memcpy(&bags, *library + kLibHeaderBagsOffset, 4);
        if (bags) {
            Check(GetHandleSize(bags) == kLibItemBagSize * count);
            for (int16_t i = 0; i < count; ++i)
                for (int tag = 1; tag <= kLibTagCount; ++tag) {
                    Handle part;
                    std::memcpy(&part, *bags + kLibItemBagSize * i + LibBagFieldOfTag(tag), 4);
                    if (!part)
                        continue;
                    Check(size_t(GetHandleSize(part)) <= fileSize);
                    const uint8_t* desc = reinterpret_cast<uint8_t*>(*library) + kLibHeaderSize + kLibItemDescSize * i;
                    const int code = desc[41];
                    const bool big = desc[40] != 1;
                    Handle native = nullptr;
                    if (tag == 1)
                        native = MakeANativeChartHandle(part, code, big);
                    else if (tag == 3)
                        native = MakeANativeObjectHandle(part, code, big, (code & 1) != 0);
                    else if (tag == 4)
                        native = MakeANativeDataHandle(part, code, big);
                    else if (tag == 5)
                        native = MakeANativeGatherHandle(part, code, big);
                    else if (tag == 6)
                        native = MakeANativeFontHandle(part, code, big);
                    DisposeHandle(native ? native : part);   // a conversion that succeeded took the part
                }
            DisposeHandle(bags);
        }
    }
    DisposeHandle(library);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = Boot();
    (void)booted;
    if (size < 2)
        return 0;
    const bool bigEndian = data[0] & 1;
    const int16_t kind = int16_t(data[0] >> 1);
    const int16_t templateId = int16_t(-int16_t(data[1]));
    const uint8_t* file = data + 2;
    const size_t fileSize = size - 2;
    Check(::ftruncate(gFd, 0) == 0);
    Check(::pwrite(gFd, file, fileSize, 0) == ssize_t(fileSize));

    FileParamRec rec{};
    Str255 name;
    name[0] = uint8_t(gPath.size());
    std::memcpy(name + 1, gPath.data(), gPath.size());
    Check(FSMakeFSSpec(0, 0, name, &rec.spec) == noErr);
    rec.quiet = 1;
    Check(FileClass(kMsgOpenFile, 0, &rec) == 1);
    Check(Naturalization(true) == 1);
    Handle block = NewHandle(0);
    size_t offset = 0;
    for (int n = 0; n < 64 && offset < fileSize; ++n) {
        const int16_t type = TypeAt(file, fileSize, offset, bigEndian);
        if (!ReadHandle(&rec, type, block, bigEndian, kind))
            break;
        const int32_t got = GetHandleSize(block);
        Check(got == blockHead.size);
        Check(size_t(got) <= fileSize - offset - 14);
        offset += 14 + size_t(got);
        Exercise(block, type, kind, templateId, bigEndian);
        AsOutlineText(block, kind);
    }
    DisposeHandle(block);
    Check(Naturalization(false) == 1);
    Check(FileClass(kMsgCloseFile, 0, &rec) == 1);
    ReadAsLibrary(rec.spec, fileSize);
    return 0;
}
