// LinkValue.h - values written first with provisional contents and patched once known: LinkValue for
// one value, LinkValueArray for a table of entries written back to back.
//
// The position recorded is the mark where the value lands after any pad bytes; the patch writes at that
// position without alignment, in the stream's byte order, and returns the stream to where it was. So a
// patched value occupies exactly the bytes of the provisional one in every packing and byte order.
#pragma once

#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/StreamUtils.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace QVIO {

// T: int32_t, int16_t or Handle (stored as its 32-bit id).
template <typename T>
class LinkValue {
public:
    T GetValue() const { return value_; }
    LinkValue& SetValue(T value) { value_ = value; return *this; }
    int32_t GetPosition() const { return position_; }

    friend QVStream& operator>>(QVStream& stream, LinkValue& link)
    {
        if constexpr (std::is_same_v<T, Handle>) {
            uint32_t id = 0;
            stream >> id;
            link.value_ = Handle::FromId(id);
        } else {
            stream >> link.value_;
        }
        return stream;
    }

    friend QVStream& operator<<(QVStream& stream, const LinkValue& link)
    {
        link.position_ = stream.GetAlignedMarkForSize(sizeof(T));
        if constexpr (std::is_same_v<T, Handle>)
            stream << link.value_.Id();
        else
            stream << link.value_;
        link.stream_ = &stream;
        return stream;
    }

    // Rewrites the stored value with v; the held value is not changed. The value must have been
    // written once.
    void WriteNewValue(T v) const
    {
        if (stream_ == nullptr)
            LException::Throw(kQVErrNotInitialized, "LinkValue NOT WRITTEN");
        const int32_t saved = stream_->GetMarker();
        stream_->SetMarker(position_, kStreamFromStart);
        if constexpr (std::is_same_v<T, Handle>)
            stream_->WriteIntegerNoAlignment(v.Id());
        else
            StreamUtils::WriteTypeNoBeginAlignment(*stream_, v);
        stream_->SetMarker(saved, kStreamFromStart);
    }
    void WriteNewValueNativeToDest(T v, EEndian) const { WriteNewValue(v); }

private:
    mutable int32_t position_ = 0;
    T value_{};
    mutable QVStream* stream_ = nullptr;
};

// E: an entry type with QVStream operators << and >>, default-constructible as its zero entry.
template <typename E>
class LinkValueArray {
public:
    explicit LinkValueArray(uint32_t count) : entries_(count), count_(count) {}
    ~LinkValueArray()
    {
        if (bufferAllocated_)
            QVIODisposePtr(reinterpret_cast<Ptr>(buffer_));
    }
    LinkValueArray(const LinkValueArray&) = delete;
    LinkValueArray& operator=(const LinkValueArray&) = delete;

    E& operator[](int32_t index) { return entries_.at(static_cast<size_t>(index)); }
    // Sets the entry at index to value, to be written by RewriteValues in the destination's layout.
    // An index outside the table throws -31118.
    void SetValueNativeToDest(int32_t index, const E& value)
    {
        if (index < 0 || static_cast<uint32_t>(index) >= count_)
            LException::Throw(kQVErrIndexOutOfRange, "SetValueNativeToDest:  index out of range.");
        entries_[static_cast<size_t>(index)] = value;
    }
    uint32_t GetCount() const { return count_; }
    int32_t GetPosition() const { return position_; }
    int32_t GetEntrySize() const { return entrySize_; }

    // An integer table moves in one transfer after its first entry: that entry takes whatever pad the
    // stream puts before a value of its size, and the entries after it then lie back to back.
    friend QVStream& operator>>(QVStream& stream, LinkValueArray& array)
    {
        if constexpr (std::is_integral_v<E>) {
            if (array.entries_.empty())
                return stream;
            stream >> array.entries_[0];
            int32_t count = static_cast<int32_t>((array.entries_.size() - 1) * sizeof(E));
            const int32_t asked = count;
            const int32_t status = stream.GetBytesNoAlignment(array.entries_.data() + 1, count);
            if (status != 0 || count != asked)
                LException::Throw(status != 0 ? status : kQVErrReadPastEnd);
            if (stream.ShouldSwap())
                for (size_t k = 1; k < array.entries_.size(); ++k)
                    array.entries_[k] = PlatformConversionUtils::Swap(array.entries_[k]);
        } else {
            for (E& entry : array.entries_)
                stream >> entry;
        }
        return stream;
    }

    friend QVStream& operator<<(QVStream& stream, const LinkValueArray& array)
    {
        array.Initialize(stream);
        if constexpr (std::is_integral_v<E>) {
            if (array.entries_.empty())
                return stream;
            stream << array.entries_[0];
            if (array.entries_.size() > 1)
                array.PutEntries(stream, 1);
        } else {
            for (const E& entry : array.entries_)
                stream << entry;
        }
        return stream;
    }

    void Initialize(QVStream& stream) const
    {
        stream_ = &stream;
        const E zero{};
        entrySize_ = StreamUtils::GetSizeForAlignment(zero, stream.GetTranslationParams(), stream.GetVPRInfo());
        if (entrySize_ > static_cast<int32_t>(sizeof inline_) && !bufferAllocated_) {
            const Ptr block = QVIONewPtr(entrySize_);
            if (block == nullptr)
                LException::Throw(QVIOMemErrorCode());
            buffer_ = reinterpret_cast<uint8_t*>(block);
            bufferAllocated_ = true;
        }
        const int32_t largest = StreamUtils::GetLargestMember(zero, stream.GetTranslationParams(), stream.GetVPRInfo());
        position_ = stream.GetAlignedMarkForSize(static_cast<uint32_t>(largest));
    }

    // Patches every entry in place, each in the layout it was first written in. Pad positions inside
    // an entry get 0xFB, as the file and handle streams write them.
    void RewriteValues()
    {
        if (stream_ == nullptr)
            LException::Throw(kQVErrNotInitialized, "LinkValueArray NOT INITIALIZED");
        const int32_t saved = stream_->GetMarker();
        stream_->SetMarker(position_, kStreamFromStart);
        if constexpr (std::is_integral_v<E>) {
            if (entrySize_ == static_cast<int32_t>(sizeof(E))) {
                PutEntries(*stream_, 0);
                stream_->SetMarker(saved, kStreamFromStart);
                return;
            }
        }
        for (const E& entry : entries_) {
            std::memset(buffer_, 0xFB, static_cast<size_t>(entrySize_));
            StreamUtils::CreateTranslatedDataPacket(entry, buffer_, entrySize_, stream_->GetTranslationParams(),
                                                    stream_->GetVPRInfo());
            int32_t count = entrySize_;
            stream_->PutBytesNoAlignment(buffer_, count);
        }
        stream_->SetMarker(saved, kStreamFromStart);
    }

private:
    // Entries from first on, back to back without pad, in the stream's byte order, in one transfer.
    void PutEntries(QVStream& stream, size_t first) const
    {
        const E* from = entries_.data() + first;
        std::vector<E> swapped;
        if (stream.ShouldSwap()) {
            swapped.assign(from, entries_.data() + entries_.size());
            for (E& v : swapped)
                v = PlatformConversionUtils::Swap(v);
            from = swapped.data();
        }
        int32_t count = static_cast<int32_t>((entries_.size() - first) * sizeof(E));
        const int32_t status = stream.PutBytesNoAlignment(from, count);
        if (status != 0)
            LException::Throw(status);
    }

    mutable int32_t position_ = 0;
    std::vector<E> entries_;
    uint32_t count_;
    mutable int32_t entrySize_ = 0;
    mutable QVStream* stream_ = nullptr;
    mutable uint8_t inline_[16] = {};
    mutable uint8_t* buffer_ = inline_;
    mutable bool bufferAllocated_ = false;
};

}  // namespace QVIO
