// MemoryStreams.h - the streams that live in memory: QVDataStream (a caller's buffer), QVDummyStream
// and QVSizeStream (counting, nothing stored) and QVHandleStream (the bytes of a handle).
//
// Linked handles in memory: a record's 4-byte handle field is written with WriteLinkedHandle (1 or 0),
// the contents go to a fresh QVHandleStream, and Finalize writes the new handle's id over the field.
#pragma once

#include "fileio/streams/QVStream.h"

namespace QVIO {

// Writes into a caller's buffer sized beforehand by a counting pass. Pad positions are skipped without
// being written. A write that would run past the buffer is refused (-20) and nothing is copied.
class QVDataStream : public QVStream {
public:
    QVDataStream(void* buffer, int32_t capacity, const TranslationParams& params, const VPRInfo& vpr);
    QVStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override;
    QVStream* CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&) override;
    void Finalize(QVStream*, const LinkInfo&, int16_t, TranslationData&) override {}
    int32_t GetAlignedMarkForSize(uint32_t) override { return 0; }
    int32_t PutBytes(const void* p, int32_t& count) override;
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override;
    int32_t GetBytes(void*, int32_t&) override { return 0; }

private:
    int32_t CopyIn(const void* p, int32_t& count, int32_t pad);

    uint8_t* buffer_;
    int32_t capacity_;
};

// Counts: advances its mark and length over what would be written. Linked contents count in line.
class QVDummyStream : public QVStream {
public:
    QVDummyStream(const TranslationParams& params, const VPRInfo& vpr) : QVStream(params, vpr) {}
    QVStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override;
    QVStream* CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t, TranslationData&) override;
    void Finalize(QVStream* sub, const LinkInfo& link, int16_t type, TranslationData&) override;
    int32_t GetAlignedMarkForSize(uint32_t size) override;
    int32_t PutBytes(const void* p, int32_t& count) override;
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override;
    int32_t GetBytes(void*, int32_t& count) override { count = 0; return kQVErrReadPastEnd; }
    int32_t GetBytesNoAlignment(void*, int32_t& count) override { count = 0; return kQVErrReadPastEnd; }
    bool IsInputStream() const override { return false; }
    bool IsOutputStream() const override { return true; }

private:
    void Advance(int32_t bytes);   // moves the mark on, the length with it when it passes the end
};

// A counting stream that also remembers the widest single value written: the alignment a record needs.
class QVSizeStream : public QVDummyStream {
public:
    QVSizeStream(const TranslationParams& params, VPRInfo vpr) : QVDummyStream(params, vpr) {}
    virtual int32_t GetLargestTypeWritten() { return largest_; }
    int32_t WriteBlock(const void* p, int32_t count) override;

private:
    int32_t largest_ = 0;
};

class QVHandleStream : public QVStream {
public:
    static constexpr int32_t kDefaultGrowSize = 0x8000;   // bytes per growth step

    QVHandleStream(const TranslationParams& params, const VPRInfo& vpr);
    QVHandleStream(Handle h, const TranslationParams& params, const VPRInfo& vpr);
    ~QVHandleStream() override;   // disposes a handle it still holds, through QVIODisposeHandle

    QVStream* CreateReadStreamForOpaqueDataType(const OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                                int16_t type, TranslationData& td) override;
    QVStream* CreateWriteStreamForOpaqueDataType(OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                                 int16_t type, TranslationData& td) override;
    QVStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t type,
                                        TranslationData& td) override;
    QVStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t type,
                                         TranslationData& td) override;
    void Finalize(QVStream* sub, const LinkInfo& link, int16_t type, TranslationData& td) override;
    int32_t GetAlignedMarkForSize(uint32_t size) override;
    void SetLength(int32_t length) override;   // grows the handle, never shrinks it; throws MemError
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override;
    int32_t PutBytes(const void* p, int32_t& count) override;
    int32_t GetBytes(void* p, int32_t& count) override;
    int32_t GetBytesNoAlignment(void* p, int32_t& count) override;
    const uint8_t* PeekBuffered(int32_t& count) override;
    void Consume(int32_t count) override { mark_ += count; }

    // Trims the handle to the stream length, rewinds and gives the handle to the caller.
    Handle DetachDataHandle();
    void SetDataHandle(Handle h);
    Handle GetDataHandle() const { return handle_; }
    void SetGrowSize(int32_t bytes) { growSize_ = bytes; }
    // Grows the handle to hold at least bytes (the stream's length stays), its new pages made present at
    // once: for a writer that knows how much is coming. A size the memory cannot give is left to the writes.
    void Reserve(int64_t bytes);
    // Writes h's id as a 32-bit value at mark (no pad), then returns to where the stream was.
    virtual void PutEmbeddedHandleAtMark(Handle h, int32_t mark);
    void PutEmbeddedHandle(Handle h);

private:
    int32_t GrowTo(int32_t needed);   // 0, or the error that stopped the growth
    int32_t CopyIn(const void* p, int32_t& count, int32_t pad);
    int32_t CopyOut(void* p, int32_t& count, int32_t pad);

    Handle handle_;
    int32_t growSize_ = 0;   // 0 means kDefaultGrowSize
};

}  // namespace QVIO
