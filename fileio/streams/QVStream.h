// QVStream.h - the translation stream base: mark and length, structure alignment and pad bytes,
// raw byte operations, typed value operators, and the linked-block protocol's interface.
//
// A record class reads its fields from a source stream with `>>` and writes them to a destination
// stream with `<<`; each stream applies its own byte order and packing.
//
// Alignment model (readers and writers run the same computation, byte for byte):
//  (1) Padding exists only while a structure is open and only when the alignment is not kAlignNone.
//  (2) Offsets for padding count from the base mark, where the outermost open structure began.
//  (3) A transfer of n bytes is aligned to unit = n when n < pack value, else the pack value.
//  (4) A structure begins on a multiple of its unit and its length, pad included, is a multiple of it.
// Pad bytes: 0xBB at structure boundaries (WritePadBytes); 0xFB in front of a value (stream kinds).
//
// Widths: the stored `long` is 32 bits (int32_t), `short` 16 bits; handles are 32-bit ids.
#pragma once

#include "fileio/streams/LException.h"
#include "fileio/streams/PlatformConversion.h"
#include "fileio/streams/TranslationParams.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <vector>

namespace QVIO {

class OpaqueData;

enum EStreamFrom : int32_t { kStreamFromStart = 1, kStreamFromEnd = 2, kStreamFromCurrent = 3 };

// The mark and mode of one linked handle field.
class LinkInfo {
public:
    enum EFileMode : int32_t { notOpened = 1, fileRead = 2, fileWrite = 3, handleRead = 4, handleWrite = 5 };
    static constexpr int32_t kUnsetMark = INT32_MIN;   // 0x80000000

    void SetMode(EFileMode mode) { mode_ = mode; }
    EFileMode GetMode() const { return mode_; }
    void SetMark(int32_t mark) { mark_ = mark; }
    int32_t GetMark() const { return mark_; }
    bool IsMarkValid() const { return mark_ != kUnsetMark; }

private:
    int32_t mark_ = kUnsetMark;
    EFileMode mode_ = notOpened;
};

// The block read for a link: its size in bytes and whether its type was the one expected.
class BlockInfo {
public:
    void SetBlockSize(int32_t size) { size_ = size; }
    int32_t GetBlockSize() const { return size_; }
    bool SetBlockIsValid(bool valid) { valid_ = valid; return valid; }
    bool GetBlockIsValid() const { return valid_; }

private:
    int32_t size_ = -1;
    bool valid_ = true;
};

class QVStream {
public:
    QVStream();
    QVStream(const TranslationParams& params, const VPRInfo& vpr);
    virtual ~QVStream();
    QVStream(const QVStream&) = delete;
    QVStream& operator=(const QVStream&) = delete;

    virtual void SetDataOutput(bool on);
    virtual bool DataOutput();
    // Opaque values (flattened objects) travel as linked blocks too; the base has no stream for them.
    virtual QVStream* CreateReadStreamForOpaqueDataType(const OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                                        int16_t type, TranslationData& td);
    virtual QVStream* CreateWriteStreamForOpaqueDataType(OpaqueData* data, LinkInfo& link, BlockInfo& block,
                                                         int16_t type, TranslationData& td);
    // The linked-block protocol: create a sub-stream (or this stream) for a handle's contents, translate
    // them, then Finalize on the parent. A sub-stream that is not this stream is deleted by Finalize.
    virtual QVStream* CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t type,
                                                TranslationData& td) = 0;
    virtual QVStream* CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t type,
                                                 TranslationData& td) = 0;
    virtual void Finalize(QVStream* sub, const LinkInfo& link, int16_t type, TranslationData& td) = 0;
    // The 4-byte field of a handle stored as a linked block: records the mark in link, then writes
    // 1 (present) or 0 in this machine's byte order. Answers the PutBytes status.
    virtual int32_t WriteLinkedHandle(LinkInfo& link, Handle h);
    virtual int32_t GetAlignedMarkForSize(uint32_t size) = 0;
    virtual void WriteDummyData(uint32_t size);
    virtual void OpenDataFork(int16_t permission);
    virtual void CloseDataFork();
    virtual bool IsFileBased();
    virtual int32_t CalculatePadBytes(int32_t size, bool force);
    virtual int32_t WritePadBytes(int32_t count);
    virtual void BeginStructIO(uint32_t size);
    virtual void BeginStructIO(uint32_t size, EStructAlignment alignment);
    virtual void EndStructIO();
    virtual void EndStructIO(EStructAlignment alignment);
    virtual void BeginArrayIO(uint32_t size) { BeginStructIO(size); }
    virtual void EndArrayIO() { EndStructIO(); }
    virtual int32_t SetMarker(int32_t offset, EStreamFrom from);
    virtual int32_t GetMarker();
    virtual void SetLength(int32_t length);
    virtual int32_t GetLength();
    // Raw byte operations. count in: bytes asked; out: bytes moved (pad included where the kind says).
    // Answer 0 or an error code (-19 short read, -20 write refused, toolbox codes).
    virtual int32_t PutBytesNoAlignment(const void* p, int32_t& count);
    virtual int32_t PutBytes(const void* p, int32_t& count);
    virtual int32_t GetBytes(void* p, int32_t& count);
    virtual int32_t GetBytesNoAlignment(void* p, int32_t& count);
    virtual int32_t ReadData(void* p, int32_t count);   // GetBytes; answers the count read, never throws
    // The bytes at the mark that an input stream already holds in memory, for a reader that walks many small
    // values without a call for each: a pointer to them and their count (at least 1), or null with count 0
    // where the stream holds none (or keeps no bytes of its own). The mark stays; Consume(n), n at most the
    // count answered, moves it over what was taken. The pointer lasts until the stream is next used.
    virtual const uint8_t* PeekBuffered(int32_t& count)
    {
        count = 0;
        return nullptr;
    }
    virtual void Consume(int32_t) {}
    EEndian GetEndian() const { return params_.GetEndian(); }
    EFloatFormat GetFloatFormat() const { return params_.GetFloatFormat(); }
    EStructAlignment GetAlignment() const { return params_.GetAlignment(); }
    // The packing (bytes) that pads are computed with now: PackValueFor the alignment the stream was
    // made with, or the one a BeginStructIO with an alignment of its own set.
    int32_t GetPackValue() const { return packValue_; }
    virtual void SetPackValue(EStructAlignment alignment);
    virtual bool IsInputStream() const { return params_.IsInputStream(); }
    virtual bool IsOutputStream() const { return params_.IsOutputStream(); }
    // PutBytes, throwing its non-zero status as LException. Virtual so that the size stream sees
    // every value the typed operators write.
    virtual int32_t WriteBlock(const void* p, int32_t count);

    const TranslationParams& GetTranslationParams() const { return params_; }
    const VPRInfo& GetVPRInfo() const { return vpr_; }
    void SetTranslationParams(const TranslationParams& params) { params_ = params; }
    bool ShouldSwap() const { return params_.GetEndian() != kEndianLittle; }
    int32_t GetDepth() const { return depth_; }

    int32_t ReadBlock(void* p, int32_t count);   // GetBytes; a non-zero status is thrown
    int32_t PeekData(void* p, int32_t count);    // reads, then restores the mark; answers the count read
    int32_t WriteIntegerNoAlignment(uint32_t v);  // 4 bytes, swapped as the stream swaps, never padded
    int32_t WriteIntegerNoAlignment(int32_t v) { return WriteIntegerNoAlignment(static_cast<uint32_t>(v)); }
    int32_t WriteIntegerNoAlignment(int16_t v);
    int32_t WriteData(const void* p, int32_t count);   // PutBytes; answers the count reported
    // A pointer block: its size as a long then its bytes; null writes the long -1.
    int32_t WritePtr(const char* p);
    [[noreturn]] int32_t ReadPtr(char*& p);
    [[noreturn]] int32_t WriteHandle(Handle h);
    [[noreturn]] int32_t ReadHandle(Handle& h);
    int32_t WritePString(const unsigned char* s);    // length byte, then the characters
    int32_t ReadPString(unsigned char* s);           // s holds 256 bytes
    int32_t WriteCString(const char* s);             // long length, then the characters
    // Reads a stored C string into s, which holds capacity bytes. A stored length that is negative,
    // runs past the stream's end, or does not fit s with its terminator throws kQVErrReadingFile.
    int32_t ReadCString(char* s, int32_t capacity);

    QVStream& operator<<(int32_t v);
    QVStream& operator<<(uint32_t v);
    QVStream& operator<<(int16_t v);
    QVStream& operator<<(uint16_t v);
    QVStream& operator<<(uint8_t v);
    QVStream& operator<<(int8_t v);
    QVStream& operator<<(char v);
    QVStream& operator<<(bool v);      // one byte, 1 or 0
    QVStream& operator<<(double v);
    QVStream& operator<<(const Point& p);
    QVStream& operator<<(const Rect& r);
    QVStream& operator<<(const PdFloat& f);
    QVStream& operator>>(int32_t& v);
    QVStream& operator>>(uint32_t& v);
    QVStream& operator>>(int16_t& v);
    QVStream& operator>>(uint16_t& v);
    QVStream& operator>>(uint8_t& v);
    QVStream& operator>>(int8_t& v);
    QVStream& operator>>(char& v);
    QVStream& operator>>(bool& v);     // the stored byte; any non-zero value counts as true
    QVStream& operator>>(double& v);
    QVStream& operator>>(Point& p);
    QVStream& operator>>(Rect& r);
    QVStream& operator>>(PdFloat& f);

protected:
    // Bytes from the mark to the length: what a reader may still consume.
    int32_t Remaining();

    int32_t mark_ = 0;
    int32_t length_ = 0;
    bool dataOutput_ = true;
    bool inStructure_ = false;
    int32_t depth_ = 0;
    int32_t baseMark_ = 0;
    std::vector<int32_t> startMarks_;
    std::vector<uint32_t> alignSizes_;
    int32_t packValue_ = 2;
    TranslationParams params_;
    VPRInfo vpr_;

private:
    template <typename T> QVStream& WriteSwapped(T v);
    template <typename T> QVStream& ReadSwapped(T& v);
};

}  // namespace QVIO
