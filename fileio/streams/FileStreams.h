// FileStreams.h - file-backed streams: QVFileStream (the linked-block protocol of file kinds) and
// QVMTypeFileStream (the data fork of a file, read and written through the buffered fork layer).
//
// In a file every linked handle or opaque value is a block with a 'TCHT' header (FileBlock.h) placed
// in line in the same byte stream: creating a write sub-stream writes a pending header at the mark and
// answers this stream; Finalize back-patches the header's type and size (or discards the block for
// kBlockCancel). Reading reads the header in line and reports its size and whether its type matched.
// Pad bytes in front of a value inside a structure are 0xFB.
#pragma once

#include "UI_Sources/UIFile/BufferedFork.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/FileRef.h"
#include "fileio/streams/QVStream.h"

#include <memory>

namespace QVIO {

class QVFileStream : public QVStream {
public:
    QVFileStream() = default;
    QVFileStream(const FileRef& file, const TranslationParams& params, const VPRInfo& vpr);
    QVFileStream(const TranslationParams& params, const VPRInfo& vpr);
    ~QVFileStream() override;

    bool IsFileBased() override { return true; }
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

    const FileRef& GetFileRef() const { return file_; }
    AutoWriteBlock* GetAutoWriteBlock() const { return blocks_.get(); }

protected:
    QVStream* OpenReadBlock(LinkInfo& link, BlockInfo& block, int16_t type, TranslationData& td);
    QVStream* OpenWriteBlock(LinkInfo& link);

    FileRef file_;
    std::unique_ptr<AutoWriteBlock> blocks_;
};

class QVMTypeFileStream : public QVFileStream {
public:
    QVMTypeFileStream() = default;
    QVMTypeFileStream(const FileRef& file, const TranslationParams& params, const VPRInfo& vpr);
    // Takes over a data fork the caller has already opened; throws the fork layer's code on failure.
    QVMTypeFileStream(const FileRef& file, int16_t forkRef, const TranslationParams& params, const VPRInfo& vpr);
    // Closes a fork still open (without throwing): a failed translation must not leak it.
    ~QVMTypeFileStream() override;

    // permission 1: read; 2: read and write an existing file in place. Throws the fork layer's code.
    void OpenDataFork(int16_t permission) override;
    void CloseDataFork() override;
    int32_t SetMarker(int32_t offset, EStreamFrom from) override;
    int32_t GetMarker() override;
    void SetLength(int32_t length) override;
    int32_t GetLength() override;
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override;
    int32_t PutBytes(const void* p, int32_t& count) override;
    int32_t GetBytes(void* p, int32_t& count) override;
    int32_t GetBytesNoAlignment(void* p, int32_t& count) override;
    bool IsOpen() const { return fork_ != nullptr; }

private:
    int16_t forkRef_ = -1;
    BFSFileRec* fork_ = nullptr;
    int32_t countedMark_ = 0;   // used instead of the file position while data output is off
};

}  // namespace QVIO
