// LinkedBlocks.h - the one way the drawing records open, translate and close a linked handle's block, and
// the probe for an empty block behind a handle field that says "none".
//
// From a file a block's contents lie in line: its size is checked against the stream by the block header,
// and a translation that stops short is moved to the block's end; the translators of leaf records check
// that they stay inside their block. Sub-streams that are not the parent stream are freed on every exit.
#pragma once

#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/QVStream.h"

namespace QVIO::element_detail {

// Owns a sub-stream until Finalize takes it.
class SubStream {
public:
    SubStream(QVStream& parent, QVStream* sub) : parent_(parent), sub_(sub) {}
    ~SubStream()
    {
        if (sub_ != nullptr && sub_ != &parent_)
            delete sub_;
    }
    SubStream(const SubStream&) = delete;
    SubStream& operator=(const SubStream&) = delete;
    QVStream& operator*() const { return *sub_; }
    QVStream* get() const { return sub_; }
    QVStream* release()
    {
        QVStream* s = sub_;
        sub_ = nullptr;
        return s;
    }

private:
    QVStream& parent_;
    QVStream* sub_;
};

// The block of a present handle: fn(reader, writer, block, writeType) runs when the block is not empty and
// may change the type the written block gets. expectType: the type a file's block must have, or
// kBlockPending when any type is taken.
template <typename Fn>
void TranslateLinkedBlock(QVStream& in, QVStream& out, TranslationData& td, Handle handle, LinkInfo& source,
                          LinkInfo& destination, int16_t expectType, int16_t writeType, Fn fn)
{
    BlockInfo block;
    SubStream reader(in, in.CreateReadStreamForHandle(handle, source, block, expectType, td));
    const bool fromFile = in.IsFileBased();
    if (fromFile && (block.GetBlockSize() < 0 || (expectType != kBlockPending && !block.GetBlockIsValid())))
        LException::Throw(kQVErrReadingFile, "linked block of another type");
    SubStream writer(out, out.CreateWriteStreamForHandle(handle, destination, writeType, td));
    if (reader.get() == nullptr || writer.get() == nullptr)
        LException::Throw(kQVErrUnsupported);
    td.lastBlockSize = block.GetBlockSize();
    if (block.GetBlockSize() != 0) {
        const int32_t start = in.GetMarker();
        fn(*reader, *writer, block, writeType);
        // Contents in line: a translation that stopped short moves on to the block's end. (A block holding a
        // table is followed by the table's own blocks, which its size does not count.)
        const int64_t end = static_cast<int64_t>(start) + block.GetBlockSize();
        if (reader.get() == &in && in.GetMarker() < end)
            in.SetMarker(static_cast<int32_t>(end), kStreamFromStart);
    }
    in.Finalize(reader.release(), source, writeType, td);
    out.Finalize(writer.release(), destination, writeType, td);
}

// A field that says "none" may still be followed by an empty block of its type (a writer that made one for
// an absent handle): such a block is consumed; anything else, or no block at all, leaves the input where it
// was.
void ProbeEmptyBlock(QVStream& in, TranslationData& td, int16_t type);

}  // namespace QVIO::element_detail
