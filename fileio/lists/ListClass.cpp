// ListClass.cpp - the stored list head and table entries, the heritage record and the checks the walk
// makes before stored values drive it.
#include "fileio/lists/ListClass.h"

#include "fileio/streams/StreamUtils.h"

namespace QVIO {

namespace {

// The head's fields, the same for the head read and for one a writer builds from plain values.
template <typename Self, typename IO>
void ListHeadFields(Self& h, IO& io)
{
    // The order here is the stored order. In tListHead the end offset and empty bytes are
    // LinkValues, so writing them through this list also records the positions the walk patches at
    // its end.
    io(h.endOffset, h.type, h.flags, h.blocking, h.itemCount, h.firstItemID, h.emptyBytes);
}

}  // namespace

template <typename Self, typename IO>
void tListHead::Fields(Self& h, IO& io)
{
    ListHeadFields(h, io);
}

template <typename Self, typename IO>
void tListHead::tListHeadStruct::Fields(Self& h, IO& io)
{
    ListHeadFields(h, io);
}

QVIO_RECORD_STRUCT_IO(tListHead, 4)

QVStream& operator<<(QVStream& out, const tListHead::tListHeadStruct& head)
{
    if (!out.DataOutput())
        return out;
    FieldWriter io(out);
    // Alignment 4 matches tListHead, so a head built from plain values lands on the same bytes as
    // one the walk copies.
    io.Struct(4, [&] { tListHead::tListHeadStruct::Fields(head, io); });
    return out;
}

template <typename Self, typename IO>
void tListEntry::Fields(Self& e, IO& io)
{
    io(e.id, e.offset);
}
QVIO_RECORD_STRUCT_IO(tListEntry, 4)

QVIO_RECORD_IO(tIndexEntry)

namespace list_detail {

// Needs level from 1 to kListMaxDepth and at least level ids on the stack. The walk has also
// pushed the heritage item's own id 0, which the loops leave out: for sub-list -3 inside -5, the
// stack is {-5, -3, 0}, level is 2, the ids written are -5 and -3, and the answer is 5.
int16_t TranslateHeritage(QVStream& in, QVStream& out, int16_t level, const std::vector<int16_t>& idStack)
{
    int16_t ids[kListMaxDepth] = {};
    int16_t storedDepth = 0;
    in.BeginStructIO(2);
    in >> storedDepth;
    in.BeginArrayIO(2);
    // Counted by level, not by storedDepth, so a damaged depth cannot run past ids.
    for (int16_t i = 0; i < level; ++i)
        in >> ids[i];
    in.EndArrayIO();
    in.EndStructIO();

    // The ids the walk actually followed replace whatever was stored.
    for (int16_t i = 0; i < level; ++i)
        ids[i] = idStack.at(static_cast<size_t>(i));

    if (out.DataOutput()) {
        out.BeginStructIO(2);
        out << level;
        out.BeginArrayIO(2);
        for (int16_t i = 0; i < level; ++i)
            out << ids[i];
        out.EndArrayIO();
        out.EndStructIO();
    }
    return static_cast<int16_t>(std::abs(static_cast<int32_t>(ids[0])));
}

// Reading does not attach the LinkValues to a stream, so this copy cannot be patched; the walk
// reads and writes the head again for that.
tListHead PeekHead(QVStream& in)
{
    const int32_t mark = in.GetMarker();
    tListHead head;
    in >> head;
    in.SetMarker(mark, kStreamFromStart);
    return head;
}

// The mark must be at the head, since the end offset counts from there. Three 6-byte slots make
// used 16 + 18 = 34, so an end offset of 40 allows 0 to 6 empty bytes. A negative end offset fails
// too, as used is at least 16.
void CheckHead(QVStream& in, const tListHead& head, int32_t entrySize)
{
    const int64_t left = static_cast<int64_t>(in.GetLength()) - in.GetMarker();
    const int64_t end = head.GetEndOffset();
    const int64_t used = 16 + static_cast<int64_t>(head.GetItemCount()) * entrySize;
    const int64_t empty = head.GetEmptyBytes();
    if (end < used || end > left)
        LException::Throw(kQVErrDamagedList, "list end offset outside its data");
    if (empty < 0 || empty > end - used)
        LException::Throw(kQVErrDamagedList, "list empty bytes outside the list");
}

int32_t StoredEntrySize(QVStream& s, bool indexList)
{
    return indexList ? StreamUtils::GetSizeForAlignment(tIndexEntry{}, s.GetTranslationParams(), s.GetVPRInfo())
                     : StreamUtils::GetSizeForAlignment(tListEntry{}, s.GetTranslationParams(), s.GetVPRInfo());
}

void CopyRaw(QVStream& in, QVStream& out, int32_t count)
{
    uint8_t buffer[512];
    while (count > 0) {
        const int32_t chunk = count < static_cast<int32_t>(sizeof buffer) ? count : static_cast<int32_t>(sizeof buffer);
        int32_t got = chunk;
        const int32_t status = in.GetBytesNoAlignment(buffer, got);
        if (status != 0 || got != chunk)
            LException::Throw(status != 0 ? status : kQVErrReadPastEnd);
        // The source advances even when the destination takes no data.
        if (out.DataOutput()) {
            int32_t put = chunk;
            const int32_t written = out.PutBytesNoAlignment(buffer, put);
            if (written != 0)
                LException::Throw(written);
        }
        count -= chunk;
    }
}

void ProbeEmptyBlock(QVStream& in, TranslationData& td, int16_t blockType, LinkInfo& source)
{
    const int32_t mark = in.GetMarker();
    bool consumed = false;
    try {
        BlockInfo block;
        // A copy, so a failed probe leaves the caller's link information alone.
        LinkInfo link = source;
        QVStream* reader = in.CreateReadStreamForHandle(Handle(), link, block, blockType, td);
        in.Finalize(reader, link, blockType, td);
        consumed = block.GetBlockIsValid() && block.GetBlockSize() <= 0;
    } catch (const LException&) {
        // With a null handle, a failure to open a block only means that none follows.
        consumed = false;
    }
    if (!consumed)
        in.SetMarker(mark, kStreamFromStart);
}

// The value is not swapped here: a flag of 1 in the other byte order becomes id 0x01000000, while
// 0 stays null in both orders.
Handle ReadLinkedHandleField(QVStream& in)
{
    uint32_t raw = 0;
    int32_t count = 4;
    const int32_t status = in.GetBytes(&raw, count);
    if (status != 0)
        LException::Throw(status);
    return Handle::FromId(raw);
}

// Comes before the block is written, which uses the same destination link again.
void WriteLinkedHandleField(QVStream& out, LinkInfo& destination, Handle h)
{
    const int32_t status = out.WriteLinkedHandle(destination, h);
    if (status != 0)
        LException::Throw(status);
}

}  // namespace list_detail

}  // namespace QVIO
