// StreamEnvelope.h - QVStreamEnvelope, a stream that forwards to another one, and
// QVPackedDataStreamWrapper, which keeps linked contents in line, each preceded by its length.
//
// Packed linked block, as stored:  int32 length N (aligned as a long inside the enclosing structure),
// then N bytes of contents. The length is written as 0 and patched when the block ends or the next
// block begins.
#pragma once

#include "fileio/lists/LinkValue.h"
#include "fileio/streams/QVStream.h"

namespace QVIO {

// Lets one stream object stand in for another: calls go to the wrapped stream, so marker, length,
// alignment and direction have a single owner. QVPackedDataStreamWrapper replaces only the three
// calls for linked blocks. Its create calls return the same stream, the caller reads or writes the
// contents there, and Finalize ends the block.
class QVStreamEnvelope : public QVStream {
public:
    explicit QVStreamEnvelope(QVStream& wrapped);   // the wrapped stream outlives the envelope

    void SetDataOutput(bool on) override { wrapped_.SetDataOutput(on); }
    bool DataOutput() override { return wrapped_.DataOutput(); }
    QVStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t type,
                                        TranslationData& td) override;
    QVStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t type,
                                         TranslationData& td) override;
    void Finalize(QVStream* sub, const LinkInfo& link, int16_t type, TranslationData& td) override;
    int32_t WriteLinkedHandle(LinkInfo& link, Handle h) override { return wrapped_.WriteLinkedHandle(link, h); }
    int32_t GetAlignedMarkForSize(uint32_t size) override { return wrapped_.GetAlignedMarkForSize(size); }
    void WriteDummyData(uint32_t size) override { wrapped_.WriteDummyData(size); }
    bool IsFileBased() override { return wrapped_.IsFileBased(); }
    int32_t CalculatePadBytes(int32_t size, bool force) override { return wrapped_.CalculatePadBytes(size, force); }
    int32_t WritePadBytes(int32_t count) override { return wrapped_.WritePadBytes(count); }
    void BeginStructIO(uint32_t size) override { wrapped_.BeginStructIO(size); }
    void BeginStructIO(uint32_t size, EStructAlignment a) override { wrapped_.BeginStructIO(size, a); }
    void EndStructIO() override { wrapped_.EndStructIO(); }
    void EndStructIO(EStructAlignment a) override { wrapped_.EndStructIO(a); }
    void BeginArrayIO(uint32_t size) override { wrapped_.BeginArrayIO(size); }
    void EndArrayIO() override { wrapped_.EndArrayIO(); }
    int32_t SetMarker(int32_t offset, EStreamFrom from) override { return wrapped_.SetMarker(offset, from); }
    // Marks taken here and marks taken directly on the wrapped stream are interchangeable, since
    // both come from the same marker.
    int32_t GetMarker() override { return wrapped_.GetMarker(); }
    void SetLength(int32_t length) override { wrapped_.SetLength(length); }
    int32_t GetLength() override { return wrapped_.GetLength(); }
    int32_t PutBytesNoAlignment(const void* p, int32_t& n) override { return wrapped_.PutBytesNoAlignment(p, n); }
    int32_t PutBytes(const void* p, int32_t& n) override { return wrapped_.PutBytes(p, n); }
    int32_t GetBytes(void* p, int32_t& n) override { return wrapped_.GetBytes(p, n); }
    int32_t GetBytesNoAlignment(void* p, int32_t& n) override { return wrapped_.GetBytesNoAlignment(p, n); }
    int32_t ReadData(void* p, int32_t n) override { return wrapped_.ReadData(p, n); }
    void SetPackValue(EStructAlignment a) override { wrapped_.SetPackValue(a); }
    bool IsInputStream() const override { return wrapped_.IsInputStream(); }
    bool IsOutputStream() const override { return wrapped_.IsOutputStream(); }
    int32_t WriteBlock(const void* p, int32_t count) override { return wrapped_.WriteBlock(p, count); }
    virtual const TranslationParams& GetTranslationParams() const { return wrapped_.GetTranslationParams(); }

protected:
    QVStream& wrapped_;
};

// Holds one open length at a time: starting a block closes the one before it. The last block
// depends on Finalize, because its length stays 0 until then.
class QVPackedDataStreamWrapper : public QVStreamEnvelope {
public:
    explicit QVPackedDataStreamWrapper(QVStream& wrapped) : QVStreamEnvelope(wrapped) {}

    // Checks the stored length against the bytes left, reports it as the block size and leaves the
    // marker on the first content byte.
    QVStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t type,
                                        TranslationData& td) override;
    // Ignores the handle: it writes only a zero length, and the caller puts the contents into the
    // returned stream.
    QVStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t type,
                                         TranslationData& td) override;
    // Goes by the link's mode and ignores sub; a read needs no closing work, and a mode that is
    // neither read nor write throws.
    void Finalize(QVStream* sub, const LinkInfo& link, int16_t type, TranslationData& td) override;

private:
    // Does nothing when no length is open, so Finalize may follow a block that the next one has
    // already closed.
    void PatchPending();

    LinkValue<int32_t> pendingLength_;
    // Marker just after the length field, so the length leaves out its own bytes; meaningful only
    // while pending_ is true.
    int32_t startMark_ = 0;
    bool pending_ = false;
};

}  // namespace QVIO
