// OldFormatBlocks.cpp - the old block stream and the widening of old attribute records.
#include "UI_Sources/UIFile/OldFormatBlocks.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "UI_Sources/UIFile/Naturalize.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Widens old attribute records and moves document data through a flat stream of blocks, each a
// header followed by one handle's bytes. Writing gathers blocks in one shared buffer:
// BeginBlockStream must come first, SaveTable walks a table and hands each part to WriteHandle,
// and FlushBuffer has to run before EndBlockStream or the last bytes are lost. ReadHandle bypasses
// the buffer and reads straight from the file, but shares blockHead with the writer. File
// transfers go through one helper that silences the file class, so alerts on reading are raised
// here.
OldBlockHeader blockHead{};
Handle buffer = nullptr;
int32_t buffIndex = 0;

namespace {

constexpr uint8_t kNoEquivalentColor = 255;

uint8_t* Bytes(void* record) { return static_cast<uint8_t*>(record); }

}  // namespace

void ConvertColorSet(uint8_t* colorIndex)
{
    if (!OldToNewColorMap)
        return;
    // With a map entry of 7 the index becomes 7; with 255 it becomes 1. The result is an index of
    // the current set, so converting the same record twice would map it a second time.
    const uint8_t mapped = OldToNewColorMap[*colorIndex];
    *colorIndex = mapped == kNoEquivalentColor ? 1 : mapped;
}

int16_t UpdateTextGraphicInfo(TextElement* record)
{
    uint8_t* b = Bytes(record);
    ConvertColorSet(&b[5]);    // text colour
    ConvertColorSet(&b[14]);   // box fill colour
    return 1;
}

void UpdateColorsGraphicInfo(GraphicElement* record)
{
    uint8_t* b = Bytes(record);
    for (int i = 2; i <= 5; ++i)   // fill and line, fore and back
        ConvertColorSet(&b[i]);
}

void ExpandTextInfo(const void* old, TextElement* record)
{
    uint8_t* b = Bytes(record);
    std::memmove(b, old, kOldAttributeSize);
    const uint8_t widened[4] = {1, 2, 2, 0};
    std::memcpy(b + 16, widened, sizeof widened);
    std::memset(b + 24, 0, 6);
    UpdateTextGraphicInfo(record);
}

void ExpandGraphicInfo(const void* old, GraphicElement* record)
{
    uint8_t* b = Bytes(record);
    std::memmove(b, old, kOldAttributeSize);
    const uint8_t widened[6] = {1, 0, 1, 5, 5, 0};
    std::memcpy(b + 16, widened, sizeof widened);
    std::memset(b + 24, 0, 4);
    UpdateColorsGraphicInfo(record);
}

// ---- The block stream ----------------------------------------------------------------------------------------

namespace {

constexpr int16_t kConversionFailed = 51;
constexpr int16_t kReadFailed = 5;
constexpr int16_t kTypeElements = 10;
constexpr int16_t kTypePolyList = 12;
constexpr int16_t kTypeTextList = 15;

bool WrittenUnconverted(int16_t type)
{
    return type < 0 || type == 2 || type == 5 || type == 10 || type == 12 || type == 21 || type == 22;
}

bool ReadUnconverted(int16_t type)
{
    return type < 0 || type == 1 || type == 2 || type == 5 || type == 10 || type == 12 || type == 21 ||
           type == 22 || type == 23 || type == 24;
}

// Does no bounds check: callers must have made sure that count bytes fit behind buffIndex.
void Append(const void* bytes, int32_t count)
{
    std::memcpy(*buffer + buffIndex, bytes, size_t(count));
    buffIndex += count;
}

// A transfer of the file class with the caller's record, no alert of its own; restores the record's
// transfer fields.
int16_t Transfer(FileParamRec* file, int16_t message, bool isHandle, void* ptr, Handle handle, int32_t count)
{
    const int16_t quiet = file->quiet, wasHandle = file->dataIsHandle;
    const FileDataRef ref = file->dataRef;
    file->quiet = 1;
    file->dataIsHandle = isHandle;
    file->dataRef.ptr = ptr;
    file->dataRef.handle = handle;
    file->byteCount = count;
    const int16_t ok = FileClass(message, 0, file);
    // A transfer that reports success but moved fewer bytes than asked counts as a failure, with
    // eofErr left for the caller's alert.
    if (ok && file->byteCount != count) {
        LastFileError = eofErr;
        file->quiet = quiet;
        file->dataIsHandle = wasHandle;
        file->dataRef = ref;
        return 0;
    }
    // The caller's quiet value has to be back before returning, since ReadFailed consults it to
    // decide on an alert. byteCount stays as the transfer left it.
    file->quiet = quiet;
    file->dataIsHandle = wasHandle;
    file->dataRef = ref;
    return ok;
}

int16_t ReadFailed(FileParamRec* file, int16_t code)
{
    if (!file->quiet)
        ShowError(kReadFailed, code);
    return 0;
}

// The sign only tells the caller's side to skip conversion; the stored type is positive, so -10
// and 10 give the same header.
int16_t Absolute(int16_t type) { return type < 0 ? int16_t(-type) : type; }

}  // namespace

bool BeginBlockStream()
{
    if (buffer)
        EndBlockStream();
    buffer = NewHandle(kBlockBufferSize);
    if (!buffer)
        return false;
    // A failure here gives the buffer back, so a non-null buffer also means that naturalization is
    // set up, which EndBlockStream relies on to release both together.
    if (!Naturalization(true)) {
        DisposeHandle(buffer);
        buffer = nullptr;
        return false;
    }
    buffIndex = 0;
    blockHead = OldBlockHeader{kStoredFileMark, 0, 0, 0};
    return true;
}

void EndBlockStream()
{
    if (!buffer)
        return;
    DisposeHandle(buffer);
    buffer = nullptr;
    buffIndex = 0;
    Naturalization(false);
}

int16_t FlushBuffer(FileParamRec* file)
{
    if (buffIndex == 0)
        return 1;
    if (!buffer || !file)
        return 0;
    // Only the first buffIndex bytes of the handle are written. On failure the fill is kept, so
    // the bytes still count as pending.
    const int16_t ok = Transfer(file, kMsgWrite, true, nullptr, buffer, buffIndex);
    if (ok)
        buffIndex = 0;
    return ok;
}

bool WriteHandle(FileParamRec* file, int16_t type, Handle data)
{
    if (!file || !buffer)
        return false;
    const int32_t size = data ? GetHandleSize(data) : 0;
    blockHead.type = Absolute(type);
    blockHead.size = size;
    blockHead.number += 1;
    // Flushes unless more than the header's 14 bytes are free: at a fill of 16,370 exactly 14
    // remain and the buffer is written first; at 16,369 the header is appended directly.
    if (kBlockBufferSize - buffIndex <= int32_t(sizeof blockHead) && !FlushBuffer(file))
        return false;
    Append(&blockHead, sizeof blockHead);
    if (size == 0)
        return true;

    Handle bytes = data;
    // Conversion yields a separate handle, leaving the caller's data in memory form; the copy is
    // disposed of at the end, even after a failed flush.
    if (!WrittenUnconverted(type)) {
        bytes = NaturalizeFileHandle(type, data, 0, 0);
        if (!bytes)
            return false;
    }
    bool ok = true;
    const int32_t length = GetHandleSize(bytes);
    if (length <= kBlockBufferSize - buffIndex) {
        Append(*bytes, length);
    } else if (!FlushBuffer(file)) {
        ok = false;
    } else if (length < kBlockBufferSize) {
        Append(*bytes, length);
    } else {
        // The buffer is empty here, so each pass fills it from the start and writes it out. 40,000
        // bytes go as 16,384, 16,384 and 7,232; a block of exactly 16,384 takes one pass.
        for (int32_t at = 0; ok && at < length; at += kBlockBufferSize) {
            Append(*bytes + at, std::min(kBlockBufferSize, length - at));
            ok = FlushBuffer(file) != 0;
        }
    }
    if (bytes != data)
        DisposeHandle(bytes);
    return ok;
}

namespace {

struct MovieHandles {
    PicHandle poster;
    Handle alias;
};

bool SaveElementData(ElementRec* element, FileParamRec* file)
{
    if (element->flags & kElemFlagGroupTable)
        return SaveTable(ElementTableHandle(element->data), file);
    if (element->type != kDrawingTypeMoov)
        return WriteHandle(file, kTypeElements, element->data);
    // A movie is written in its flattened form; afterwards its record is cut back and keeps its handles.
    MovieHandle record(element->data);
    // A record too short to hold a MovieRec has no handles to keep, so it is written as it stands.
    if (GetHandleSize(record) < Size(sizeof(MovieRec)))
        return WriteHandle(file, kTypeElements, element->data);
    // Copied out before the conversion, which works on the element's own record; they are put back
    // whether or not the write succeeded.
    const MovieHandles kept{(**record).poster, (**record).alias};
    convertForMovieStorage(record);
    const bool ok = WriteHandle(file, kTypeElements, element->data);
    SetHandleSize(element->data, Size(sizeof(MovieRec)));
    (**record).poster = kept.poster;
    (**record).alias = kept.alias;
    return ok;
}

bool SaveTableAt(ElementTableHandle table, FileParamRec* file, int depth)
{
    // Nesting beyond 64 levels fails the whole save instead of recursing without end through a
    // table that contains itself.
    if (!table || depth > 64)
        return false;
    if (!WriteHandle(file, kTypeElements, table))
        return false;
    // A missing list gets no block at all, not an empty one, so the sequence of blocks depends on
    // the table.
    if ((**table).polyList && !WriteHandle(file, kTypePolyList, (**table).polyList))
        return false;
    if ((**table).textList && !WriteHandle(file, kTypeTextList, (**table).textList))
        return false;
    ElementLoopRec loop{};
    // When no loop starts, the table counts as written, its own blocks being out already.
    if (!StartLoop(0, table, &loop, 1, 0))
        return true;
    bool ok = true;
    while (ok && loop.element) {
        ElementRec* element = loop.element;
        if (element->data)
            ok = element->flags & kElemFlagGroupTable ? SaveTableAt(ElementTableHandle(element->data), file, depth + 1)
                                                       : SaveElementData(element, file);
        if (ok && HoldsSubTable(element->flags) && element->subTable)
            ok = SaveTableAt(ElementTableHandle(element->subTable), file, depth + 1);
        if (!NextInLoop(&loop))
            break;
    }
    // The loop also ends when stepping on fails, so its status decides whether the elements were
    // all visited.
    if (loop.status != noErr)
        ok = false;
    EndLoop(&loop);
    return ok;
}

}  // namespace

bool SaveTable(ElementTableHandle table, FileParamRec* file)
{
    return SaveTableAt(table, file, 0);
}

int16_t ReadHandle(FileParamRec* file, int16_t type, Handle data, int16_t swap, int16_t swapKind)
{
    if (!file)
        return 0;
    if (!Transfer(file, kMsgRead, false, &blockHead, nullptr, sizeof blockHead))
        return ReadFailed(file, LastFileError);
    // Must precede the checks below, which compare type and size in host order.
    if (swap)
        SwapFileBlock(&blockHead, sizeof blockHead, 0);
    if (blockHead.type != Absolute(type)) {
        if (!file->quiet)
            ShowError(kConversionFailed, 0);
        return 0;
    }
    // The size comes from the file: it must lie within the bytes left before anything is allocated.
    int32_t mark = 0, end = 0;
    // The mark already stands behind the header. In a 1,000-byte file with a header at 900 it is
    // 914, so a size of 86 passes and 87 is refused.
    if (GetFPos(file->refNum, &mark) != noErr || GetEOF(file->refNum, &end) != noErr)
        return ReadFailed(file, LastFileError);
    if (blockHead.size < 0 || blockHead.size > end - mark) {
        LastFileError = eofErr;
        return ReadFailed(file, eofErr);
    }
    if (!data) {
        if (blockHead.size != 0 && SetFPos(file->refNum, fsFromMark, blockHead.size) != noErr)
            return ReadFailed(file, eofErr);
        return 1;
    }
    if (blockHead.size == 0) {
        SetHandleSize(data, 0);
    } else if (!Transfer(file, kMsgRead, true, nullptr, data, blockHead.size)) {
        return ReadFailed(file, LastFileError);
    }
    // These types return before the swap as well: even with swap set, only their header is
    // converted and the data keeps the file's byte order.
    if (type < 0 || ReadUnconverted(type) || blockHead.size == 0)
        return 1;
    if (swap && !SwapIt(type, data, nullptr, swapKind, 0))
        return 0;   // the section converter has shown its error
    return NaturalizeFileSection(type, data, swapKind, 1);
}
