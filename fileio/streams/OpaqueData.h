// OpaqueData.h - opaque values (flattened objects of a system service) carried as linked blocks:
// OpaqueData (the flattened bytes), the two streams over it, and OpaqueDataLink.
//
// OpaqueData stands in for the platform's immutable and mutable data objects until the toolbox has
// them: a growable byte run. The streams do not own the data; the caller keeps it alive while a stream
// over it exists. The streams carry raw bytes only: their aligned PutBytes and GetBytes refuse.
//
// Stored: in a file a link is a 4-byte flag (1 present, 0 absent) inside its record and, later in the
// stream, a block of type kBlockCarbonPrintData (34) holding exactly the flattened bytes. In memory the
// record's 4-byte field holds the object's id.
#pragma once

#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/QVStream.h"

#include <cstring>
#include <memory>
#include <vector>

namespace QVIO {

class OpaqueData {
public:
    OpaqueData() = default;
    OpaqueData(const void* bytes, int32_t length);
    int32_t GetLength() const { return static_cast<int32_t>(bytes_.size()); }
    const uint8_t* GetBytePtr() const { return bytes_.data(); }
    void AppendBytes(const void* bytes, int32_t length);

private:
    std::vector<uint8_t> bytes_;
};

class CFDataReadStream : public QVStream {
public:
    CFDataReadStream() = default;
    CFDataReadStream(const TranslationParams& params, const VPRInfo& vpr) : QVStream(params, vpr) {}
    CFDataReadStream(const OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr);
    int32_t GetLength() override { return data_ ? data_->GetLength() : 0; }
    // Copies what lies between the mark and the end (at most count bytes); the mark moves by count.
    int32_t GetBytesNoAlignment(void* p, int32_t& count) override;
    int32_t GetAlignedMarkForSize(uint32_t size) override;
    QVStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override;
    QVStream* CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&) override;
    void Finalize(QVStream*, const LinkInfo&, int16_t, TranslationData&) override {}

private:
    const OpaqueData* data_ = nullptr;
};

class CFDataWriteStream : public QVStream {
public:
    CFDataWriteStream() = default;
    CFDataWriteStream(const TranslationParams& params, const VPRInfo& vpr) : QVStream(params, vpr) {}
    CFDataWriteStream(OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr);
    int32_t GetLength() override { return data_ ? data_->GetLength() : length_; }
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override;   // appends; the mark moves by count
    int32_t GetAlignedMarkForSize(uint32_t size) override;
    QVStream* CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&) override;
    QVStream* CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&) override;
    void Finalize(QVStream*, const LinkInfo&, int16_t, TranslationData&) override {}

private:
    OpaqueData* data_ = nullptr;
};

// What an opaque object type offers: a 32-bit id in memory records (null is 0), and its service's
// flatten and rebuild. A service specialises OpaqueTraits for its object type:
//   static std::unique_ptr<OpaqueData> Flatten(T object);      // null when it fails
//   static T UnFlatten(const OpaqueData& data);                // null (0) when it fails
template <typename T>
struct OpaqueTraits;

// Deletes a sub-stream that is not its parent, unless it has been handed to Finalize.
class SubStreamGuard {
public:
    SubStreamGuard(QVStream& parent, QVStream* sub) : parent_(parent), sub_(sub) {}
    ~SubStreamGuard() { if (sub_ && sub_ != &parent_) delete sub_; }
    QVStream* get() const { return sub_; }
    QVStream* release() { QVStream* s = sub_; sub_ = nullptr; return s; }
    SubStreamGuard(const SubStreamGuard&) = delete;
    SubStreamGuard& operator=(const SubStreamGuard&) = delete;

private:
    QVStream& parent_;
    QVStream* sub_;
};

template <typename T>
class OpaqueDataLink {
    static_assert(sizeof(T) == 4, "opaque objects are 32-bit ids in memory records");

public:
    T GetValue() const { return value_; }
    OpaqueDataLink& SetValue(T value) { value_ = value; return *this; }
    OpaqueDataLink& ClearOpaqueValue() { value_ = T{}; return *this; }

    friend QVStream& operator<<(QVStream& stream, OpaqueDataLink& link)
    {
        link.destination_.SetMark(stream.GetMarker() + stream.CalculatePadBytes(4, false));
        const uint32_t present = link.value_ != T{} ? 1 : 0;
        int32_t count = 4;
        const int32_t status = stream.PutBytes(&present, count);
        if (status != 0)
            LException::Throw(status);
        return stream;
    }

    // From a file this is the presence flag; from memory the object's id.
    friend QVStream& operator>>(QVStream& stream, OpaqueDataLink& link)
    {
        int32_t count = 4;
        const int32_t status = stream.GetBytes(&link.value_, count);
        if (status != 0)
            LException::Throw(status);
        return stream;
    }

    void TranslateOpaqueData(QVStream& source, QVStream& destination, TranslationData& td, int16_t type);

private:
    void PatchDestination(QVStream& destination, uint32_t value);

    LinkInfo source_;
    LinkInfo destination_;
    T value_{};
};

template <typename T>
void OpaqueDataLink<T>::PatchDestination(QVStream& destination, uint32_t value)
{
    const int32_t saved = destination.GetMarker();
    destination.SetMarker(destination_.GetMark(), kStreamFromStart);
    int32_t count = 4;
    destination.PutBytes(&value, count);
    destination.SetMarker(saved, kStreamFromStart);
}

template <typename T>
void OpaqueDataLink<T>::TranslateOpaqueData(QVStream& source, QVStream& destination, TranslationData& td,
                                            int16_t type)
{
    BlockInfo block;
    const int32_t sourceMark = source.GetMarker();
    std::unique_ptr<OpaqueData> data;
    if (source.IsFileBased())
        data = std::make_unique<OpaqueData>();
    else if (value_ != T{})
        data = OpaqueTraits<T>::Flatten(value_);
    SubStreamGuard reader(source, source.CreateReadStreamForOpaqueDataType(data.get(), source_, block, type, td));
    if (!block.GetBlockIsValid()) {
        // A flag without its block: the memory record must not keep the flag as if it were an object.
        source.SetMarker(sourceMark, kStreamFromStart);
        value_ = T{};
        if (!destination.IsFileBased() && destination_.IsMarkValid())
            PatchDestination(destination, 0);
        return;
    }
    SubStreamGuard writer(destination,
                          destination.CreateWriteStreamForOpaqueDataType(data.get(), destination_, block, type, td));
    const int32_t size = block.GetBlockSize() > 0 ? block.GetBlockSize() : 0;
    if (size > 0) {
        const Ptr buffer = QVIONewPtrClear(size);
        if (buffer == nullptr)
            LException::Throw(QVIOMemErrorCode());
        int32_t count = size;
        const int32_t readStatus = reader.get() ? reader.get()->GetBytesNoAlignment(buffer, count) : 0;
        int32_t written = count;
        const int32_t writeStatus = (readStatus == 0 && writer.get())
            ? writer.get()->PutBytesNoAlignment(buffer, written) : 0;
        QVIODisposePtr(buffer);
        if (readStatus != 0 || writeStatus != 0)
            LException::Throw(readStatus != 0 ? readStatus : writeStatus);
    }
    if (!destination.IsFileBased()) {
        value_ = data ? OpaqueTraits<T>::UnFlatten(*data) : T{};
        if (destination_.GetMode() == LinkInfo::handleWrite && destination_.IsMarkValid()) {
            uint32_t id;
            std::memcpy(&id, &value_, 4);
            PatchDestination(destination, id);
        }
    }
    source.Finalize(reader.release(), source_, type, td);
    destination.Finalize(writer.release(), destination_, type, td);
}

}  // namespace QVIO
