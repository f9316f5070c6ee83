// ListClass.h - stored keyed lists: their head and table entries, the list adapter base, the list walk
// ListClass, and the two handle fields that hold a list (AdaptedListHandle) or one record (LinkHandle) as
// a linked block.
//
// Stored list (offsets from the first byte of the list's own head; sizes in bytes of the stream):
//   OFFSET SIZE FIELD (tListHead, one structure of alignment 4: 16 bytes in every packing)
//      0     4  end offset: head, table, items and empty bytes
//      4     1  list type: 1 entry list (kListKindBS), 2 index list (kListKindBX)
//      5     1  flags, copied unchanged
//      6     2  blocking, copied unchanged
//      8     2  item count: table entries
//     10     2  first item id (index list: id of entry 0)
//     12     4  empty bytes at the end, counted in the end offset
//   then the table: entry list {int16 id, int32 offset} as a structure of alignment 4 (6 bytes in packing
//   2, 8 in packing 8 with the offset at 4); index list one int32 offset per id (entry i is id first + i);
//   offset 0 = no item. Then the items in table order, each at an even offset in what this walk writes.
// An item with a negative id is a sub-list of the same shape; inside a sub-list the item with id 0 is its
// heritage {int16 depth L, L int16 ids: the sub-list ids from the top list down}, a structure and an array
// of alignment 2 (2 + 2L bytes in every packing). Sub-lists nest at most kListMaxDepth levels.
//
// The walk reads the head and the table and writes them with the source's values, moves every item
// through the adapter, then patches the table, the end offset and the empty bytes in the destination in
// its own byte order. So a written list is even in length with 0 or 1 empty bytes, and the source's spare
// room is not carried over.
//
// Stored data is checked before it drives anything: the end offset, the table and the empty bytes must
// lie within the bytes the source has left; every item is read from its stored offset (an item that
// overlaps the one before, or a list that runs past its end offset, is damaged, -31104); sub-lists
// deeper than kListMaxDepth are -31104. Slots of a table whose walk ended early are written as empty.
#pragma once

#include "core/SparseList.h"
#include "fileio/lists/LinkValue.h"
#include "fileio/records/RecordFields.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/LException.h"
#include "fileio/streams/OpaqueData.h"
#include "fileio/streams/QVStream.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace QVIO {

// The end offset above which a link list is taken to be in the other byte order.
constexpr int32_t kLinkListSwapThreshold = 0x100000;

class tListHead {
public:
    int8_t GetListType() const { return type == kListKindBS || type == kListKindBX ? type : 0; }
    uint16_t GetItemCount() const { return itemCount; }
    int16_t GetFirstItemID() const { return firstItemID; }
    int32_t GetEndOffset() const { return endOffset.GetValue(); }
    int32_t GetEmptyBytes() const { return emptyBytes.GetValue(); }
    // Patch the values written last, in the destination's byte order (the EEndian is not consulted).
    void WriteNewEndOffsetNativeToDest(int32_t v, EEndian e) const { endOffset.WriteNewValueNativeToDest(v, e); }
    void WriteNewEmptyBytesNativeToDest(int32_t v, EEndian e) const { emptyBytes.WriteNewValueNativeToDest(v, e); }

    // The seven fields as plain values, for writers that build a head themselves.
    struct tListHeadStruct {
        int32_t endOffset = 0;
        int8_t type = 0;
        int8_t flags = 0;
        uint16_t blocking = 0;
        uint16_t itemCount = 0;
        int16_t firstItemID = 0;
        int32_t emptyBytes = 0;
        template <typename Self, typename IO>
        static void Fields(Self& h, IO& io);
    };

    LinkValue<int32_t> endOffset;
    int8_t type = 0;
    int8_t flags = 0;
    uint16_t blocking = 0;
    uint16_t itemCount = 0;
    int16_t firstItemID = 0;
    LinkValue<int32_t> emptyBytes;

    template <typename Self, typename IO>
    static void Fields(Self& h, IO& io);
};
QVIO_RECORD_IO_DECL(tListHead)
QVStream& operator<<(QVStream& out, const tListHead::tListHeadStruct& head);

// A slot of an entry list.
struct tListEntry {
    int16_t id = 0;
    int32_t offset = 0;
    int16_t GetItemID() const { return id; }
    int32_t GetOffsetValue() const { return offset; }
    void SetOffsetValue(int32_t v) { offset = v; }
    template <typename Self, typename IO>
    static void Fields(Self& e, IO& io);
};
QVIO_RECORD_IO_DECL(tListEntry)

// A slot of an index list: only the offset is stored; the id is the list's first id plus the position.
struct tIndexEntry {
    int32_t offset = 0;
    int32_t id = 0;
    int16_t GetItemID() const { return static_cast<int16_t>(id); }
    void SetItemID(int32_t v) { id = v; }
    int32_t GetOffsetValue() const { return offset; }
    void SetOffsetValue(int32_t v) { offset = v; }

    template <typename Self, typename IO>
    static void Fields(Self& e, IO& io)
    {
        io(e.offset);
    }
};
QVIO_RECORD_IO_DECL(tIndexEntry)

// Moves one item of a list from source to destination. size: the item's stored size in the source; id:
// its id; currentId: the id of the top-level item or sub-list it belongs to (-1 before a sub-list's
// heritage); level: 0 for the outermost list. Adapters are made for one list and hold no state unless
// they gather handles, which they translate in TranslateHandles after the list.
class ListAdapter {
public:
    // The walk's stricter form for data-link lists (either byte order, every slot used, exact sizes).
    static constexpr bool kLinkListWalk = false;

    virtual ~ListAdapter() = default;
    virtual const char* GetName() const = 0;
    virtual void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                           TranslationData& td) = 0;
    virtual bool HasHandles() const { return false; }
    virtual void TranslateHandles(QVStream&, QVStream&, TranslationData&) {}
};

namespace list_detail {

// The heritage of the sub-list at level (1..kListMaxDepth): read with the stored depth ignored, written
// with depth = level and the ids actually walked. Answers the new current id.
int16_t TranslateHeritage(QVStream& in, QVStream& out, int16_t level, const std::vector<int16_t>& idStack);

// Reads the head at the source's mark and returns the mark to the head.
tListHead PeekHead(QVStream& in);
// Checks a head against the bytes the source has left from its mark: the end offset, the table of
// entrySize-byte slots and the empty bytes must fit (-31104 otherwise).
void CheckHead(QVStream& in, const tListHead& head, int32_t entrySize);

int32_t StoredEntrySize(QVStream& s, bool indexList);

// Copies count bytes unchanged, one buffer at a time.
void CopyRaw(QVStream& in, QVStream& out, int32_t count);

}  // namespace list_detail

template <typename Adapter>
class ListClass {
public:
    // Translates the list at the source's mark to the destination's mark.
    void Translate(QVStream& in, QVStream& out, TranslationData& td)
    {
        std::vector<int16_t> idStack;
        Adapter adapter;
        BeginList(adapter, in);
        TranslateList(in, out, adapter, 0, idStack, td);
        adapter.TranslateHandles(in, out, td);
    }

    void TranslateList(QVStream& in, QVStream& out, Adapter& adapter, int16_t level, std::vector<int16_t>& idStack,
                       TranslationData& td)
    {
        if (level > kListMaxDepth)
            LException::Throw(kQVErrDamagedList, "sub-lists nested too deep");
        if constexpr (Adapter::kLinkListWalk) {
            // A link list may have been stored in the other byte order: a head that reads as larger than
            // any link list is read again swapped, and the source's parameters are restored afterwards.
            const TranslationParams saved = in.GetTranslationParams();
            struct Restore {
                QVStream& s;
                const TranslationParams& p;
                ~Restore() { s.SetTranslationParams(p); }
            } restore{in, saved};
            int32_t end = 0;
            if (in.PeekData(&end, 4) != 4)
                LException::Throw(kQVErrReadPastEnd);
            if (in.ShouldSwap())
                end = PlatformConversionUtils::Swap(end);
            if (end > kLinkListSwapThreshold) {
                TranslationParams swapped = saved;
                swapped.SetEndian(saved.GetEndian() == kEndianLittle ? kEndianBig : kEndianLittle);
                in.SetTranslationParams(swapped);
            }
            Dispatch(in, out, adapter, level, idStack, td);
        } else {
            Dispatch(in, out, adapter, level, idStack, td);
        }
    }

    // An adapter that must see the whole stored list before its items (BeginList) sees it here, with the
    // source at the list's head.
    static void BeginList(Adapter& adapter, QVStream& in)
    {
        if constexpr (requires { adapter.BeginList(in); })
            adapter.BeginList(in);
    }

    // The stored size of slot i's item: up to the next used slot, never past the used end.
    template <typename Entry>
    static int32_t GetItemSize(LinkValueArray<Entry>& table, int32_t i, int32_t count, int32_t usedEnd)
    {
        const int64_t offset = table[i].GetOffsetValue();
        for (int32_t k = i + 1; k < count; ++k) {
            const int64_t next = table[k].GetOffsetValue();
            if (next == 0)
                continue;
            if constexpr (Adapter::kLinkListWalk)
                return static_cast<int32_t>(next - offset);
            return static_cast<int32_t>(std::min(next - offset, usedEnd - offset));
        }
        return static_cast<int32_t>(usedEnd - offset);
    }

private:
    void Dispatch(QVStream& in, QVStream& out, Adapter& adapter, int16_t level, std::vector<int16_t>& idStack,
                  TranslationData& td)
    {
        const tListHead head = list_detail::PeekHead(in);
        bool indexList = head.GetListType() == kListKindBX;
        if constexpr (Adapter::kLinkListWalk)
            indexList = head.GetListType() != kListKindBS;   // the walk refuses what is neither kind
        else if (head.GetListType() == 0)
            LException::Throw(kQVErrDamagedList, "unknown list type");
        list_detail::CheckHead(in, head, list_detail::StoredEntrySize(in, indexList));
        if (indexList) {
            LinkValueArray<tIndexEntry> table(head.GetItemCount());
            for (uint32_t i = 0; i < head.GetItemCount(); ++i)
                table[static_cast<int32_t>(i)].SetItemID(static_cast<int16_t>(head.GetFirstItemID() + i));
            TranslateGeneric(table, adapter, level, idStack, in, out, td);
        } else {
            LinkValueArray<tListEntry> table(head.GetItemCount());
            TranslateGeneric(table, adapter, level, idStack, in, out, td);
        }
    }

    template <typename Entry>
    void TranslateGeneric(LinkValueArray<Entry>& table, Adapter& adapter, int16_t level,
                          std::vector<int16_t>& idStack, QVStream& in, QVStream& out, TranslationData& td)
    {
        const int32_t sourceStart = in.GetMarker();
        const int32_t destStart = out.GetMarker();
        tListHead head;
        in >> head;
        out << head;
        if (head.GetListType() == 0)
            LException::Throw(kQVErrDamagedList, "unknown list type");
        in >> table;
        out << table;

        const int32_t count = static_cast<int32_t>(table.GetCount());
        const int32_t endOffset = head.GetEndOffset();
        const int32_t usedEnd = endOffset - head.GetEmptyBytes();
        int32_t lastOffset = usedEnd;
        for (int32_t i = count - 1; i >= 0; --i) {
            if (table[i].GetOffsetValue() != 0) {
                lastOffset = table[i].GetOffsetValue();
                break;
            }
        }

        int16_t currentId = -1;
        int32_t stoppedAt = count;
        for (int32_t j = 0; j < count; ++j) {
            const int32_t offset = table[j].GetOffsetValue();
            if (offset == 0) {
                if constexpr (Adapter::kLinkListWalk)
                    LException::Throw(kQVErrDamagedList, "empty slot in a link list");
                continue;
            }
            if constexpr (!Adapter::kLinkListWalk) {
                if (offset > lastOffset || offset > endOffset || offset < 0) {
                    stoppedAt = j;
                    break;
                }
            } else if (offset > endOffset || offset < 0) {
                LException::Throw(kQVErrDamagedList, "link list item outside its list");
            }
            // Every item is read from its stored offset; one that starts inside what was read already
            // overlaps its predecessor.
            const int32_t read = in.GetMarker() - sourceStart;
            if (read > offset)
                LException::Throw(kQVErrDamagedList, "list items overlap");
            if (read < offset)
                in.SetMarker(sourceStart + offset, kStreamFromStart);

            const int32_t size = GetItemSize(table, j, count, usedEnd);
            if (size < 0)
                LException::Throw(kQVErrDamagedList, "list item outside the used bytes");
            const int16_t id = table[j].GetItemID();
            if (level == 0)
                currentId = id;
            idStack.push_back(id);
            if (((out.GetMarker() - destStart) & 1) != 0)
                out.WritePadBytes(1);
            table[j].SetOffsetValue(out.GetMarker() - destStart);

            const int32_t itemStart = in.GetMarker();
            if (id < 0)
                TranslateList(in, out, adapter, static_cast<int16_t>(level + 1), idStack, td);
            else if (id > 0 || level == 0)
                adapter.Translate(in, out, size, id, currentId, level, td);
            else
                currentId = list_detail::TranslateHeritage(in, out, level, idStack);
            idStack.pop_back();

            if constexpr (Adapter::kLinkListWalk) {
                const int64_t consumed = in.GetMarker() - itemStart;
                if (consumed != size && consumed != static_cast<int64_t>(size) * count)
                    LException::Throw(kQVErrWrongItemSize);
            }
        }
        // Slots the walk did not reach would point into the source's layout: written as empty.
        for (int32_t j = stoppedAt; j < count; ++j)
            table[j].SetOffsetValue(0);

        const int32_t read = in.GetMarker() - sourceStart;
        if (read > endOffset)
            LException::Throw(kQVErrDamagedList, "list items run past the list's end");
        in.SetMarker(sourceStart + endOffset, kStreamFromStart);

        table.RewriteValues();
        int32_t newEmpty = 0;
        if (((out.GetMarker() - destStart) & 1) != 0) {
            out.WritePadBytes(1);
            newEmpty = 1;
        }
        head.WriteNewEndOffsetNativeToDest(out.GetMarker() - destStart, out.GetEndian());
        head.WriteNewEmptyBytesNativeToDest(newEmpty, out.GetEndian());
    }
};

namespace list_detail {

// A null handle read from a file may still be followed by an empty block of its type: consumed when it is
// one; otherwise (another type, contents, or no block at all) the input stays where it was.
void ProbeEmptyBlock(QVStream& in, TranslationData& td, int16_t blockType, LinkInfo& source);

// One linked block: the handle's contents through translate(reader, writer, td). From a file, a block of
// another type than blockType, or one that translate overruns, is damaged (-31110); the rest of a block
// translate did not consume is skipped. Then after(reader, writer, td) translates the blocks of the handles
// the contents hold: in a file they follow this block (its size ends where the first of them begins), in
// memory they are embedded in the contents, so they are translated while the block is still open.
template <typename Fn, typename After>
void TranslateLinked(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType, LinkInfo& source,
                     LinkInfo& destination, Handle handle, Fn translate, After after)
{
    if (!handle) {
        if (in.IsFileBased())
            ProbeEmptyBlock(in, td, blockType, source);
        return;
    }
    BlockInfo block;
    SubStreamGuard reader(in, in.CreateReadStreamForHandle(handle, source, block, blockType, td));
    if (in.IsFileBased() && !block.GetBlockIsValid())
        LException::Throw(kQVErrReadingFile, "linked block of another type");
    SubStreamGuard writer(out, out.CreateWriteStreamForHandle(handle, destination, blockType, td));
    if (reader.get() == nullptr || writer.get() == nullptr)
        LException::Throw(kQVErrUnsupported);
    td.lastBlockSize = block.GetBlockSize();
    if (block.GetBlockSize() != 0) {
        const int32_t start = in.GetMarker();
        translate(*reader.get(), *writer.get(), td);
        if (in.IsFileBased() && block.GetBlockSize() > 0) {
            const int32_t end = start + block.GetBlockSize();
            if (in.GetMarker() > end)
                LException::Throw(kQVErrReadingFile, "linked block overrun");
            in.SetMarker(end, kStreamFromStart);
        }
    }
    after(*reader.get(), *writer.get(), td);
    in.Finalize(reader.release(), source, blockType, td);
    out.Finalize(writer.release(), destination, blockType, td);
}

template <typename Fn>
void TranslateLinked(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType, LinkInfo& source,
                     LinkInfo& destination, Handle handle, Fn translate)
{
    TranslateLinked(in, out, td, blockType, source, destination, handle, translate,
                    [](QVStream&, QVStream&, TranslationData&) {});
}

// The 4 bytes of a linked handle field, raw: the handle itself from memory, the flag from a file.
Handle ReadLinkedHandleField(QVStream& in);
void WriteLinkedHandleField(QVStream& out, LinkInfo& destination, Handle h);

}  // namespace list_detail

// A record field that holds a list by handle. In memory the 4 bytes are the handle; in a file a presence
// flag (1 or 0), the list following later as a linked block. Calling order: the owner streams its record
// (>> then <<), then calls TranslateHandle for each such field in field order, so the blocks follow
// their record.
template <typename Adapter>
class AdaptedListHandle {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }

    friend QVStream& operator<<(QVStream& out, AdaptedListHandle& field)
    {
        list_detail::WriteLinkedHandleField(out, field.destination_, field.handle_);
        return out;
    }
    friend QVStream& operator>>(QVStream& in, AdaptedListHandle& field)
    {
        field.handle_ = list_detail::ReadLinkedHandleField(in);
        return in;
    }

    // The list as a linked block; the handles its items hold (an adapter with handles) right after it.
    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType)
    {
        Adapter adapter;
        list_detail::TranslateLinked(
            in, out, td, blockType, source_, destination_, handle_,
            [&adapter](QVStream& r, QVStream& w, TranslationData& t) {
                std::vector<int16_t> idStack;
                ListClass<Adapter>::BeginList(adapter, r);
                ListClass<Adapter>().TranslateList(r, w, adapter, 0, idStack, t);
            },
            [&adapter](QVStream& r, QVStream& w, TranslationData& t) { adapter.TranslateHandles(r, w, t); });
    }

private:
    LinkInfo source_;
    LinkInfo destination_;
    Handle handle_;
};

// A record field that holds one further record of class Record by handle, stored as AdaptedListHandle
// stores a list. A record that fails to translate fails the whole translation: nothing is dropped.
template <typename Record>
class LinkHandle {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }

    friend QVStream& operator<<(QVStream& out, LinkHandle& field)
    {
        list_detail::WriteLinkedHandleField(out, field.destination_, field.handle_);
        return out;
    }
    friend QVStream& operator>>(QVStream& in, LinkHandle& field)
    {
        field.handle_ = list_detail::ReadLinkedHandleField(in);
        return in;
    }

    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType)
    {
        list_detail::TranslateLinked(in, out, td, blockType, source_, destination_, handle_,
                                     [](QVStream& r, QVStream& w, TranslationData& t) { Record().Translate(r, w, t); });
    }

private:
    LinkInfo source_;
    LinkInfo destination_;
    Handle handle_;
};

}  // namespace QVIO
