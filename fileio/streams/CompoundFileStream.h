// CompoundFileStream.h - QVStructuredStorageStream: the stream over a compound file (the published
// Compound File Binary format, through libgsf), whose stream "Contents" under the root storage holds
// every byte of a common or Windows version-5 document.
//
// Reading: aligned reads, seeking, length, and the same in-line linked blocks as the data-fork stream;
// small reads are served from a 64 KB read-ahead window, reads of a window or more go straight to libgsf.
// Writing: raw and aligned writes (PutBytes pads with 0xFB as the data-fork stream does), the mark, the
// length so far, and moves back over what was written, so that the document writer translates straight into
// "Contents" and patches its block headers and counts afterwards. Writes collect in a 1 MB window: a move
// back inside it (a block's header patched when the block ends) stays in memory; a move outside it writes the
// window out and moves libgsf's stream. Bytes go to libgsf in pieces of 256 KB at most (the page cache takes
// the pages of larger writes slowly), and every 32 MB the new file is synced by a helper thread while the
// writes go on, so that the sync that commits the file waits only for the last of its pages.
//
// Safe saving: OpenDataFork(2) never touches the named file. It builds the new compound file in a fresh
// file beside it ("<name>.corvantine-save-XXXXXXXX": exclusive creation, mode 0600 until committed, held for
// removal should a signal end the program, TemporaryItems.h). The caller calls MarkWriteComplete() after the
// last byte; CloseDataFork then finishes the compound file, syncs it and renames it over the named file in
// one step. Without MarkWriteComplete, or after any failed write, CloseDataFork (and the destructor) delete
// the new file and the existing document stays as it was. A FileRef marked inPlace names the caller's own
// new empty file (a save's temporary file): it is written and synced as it stands, and the caller places it.
//
// Codes: -54 a permission other than 1 or 2; -23 the new file cannot be created; -43 no such file;
// -36 an I/O error; -39 a read or seek past the end; -40 a move before the start; -31107 the stream is
// not open; -31123 an operation the stream does not support; -31140 the file is not a compound file (or
// cannot be built); -31141 the compound file has no "Contents" stream.
#pragma once

#include "fileio/streams/FileStreams.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

typedef struct _GsfInput GsfInput;
typedef struct _GsfInfile GsfInfile;
typedef struct _GsfOutput GsfOutput;
typedef struct _GsfOutfile GsfOutfile;

namespace QVIO {

class BackgroundJob;
class QVStructuredStorageStream;

// The "Contents" stream of a compound file read earlier, held open so that parts of it can be copied into a
// new file later: the file stays readable by this process when a save replaces it (one over the same name
// included), and a file changed in place since is noticed. Made by QVStructuredStorageStream::HoldContents
// or OpenWritten; the file is closed with the last holder.
class StoredContents {
public:
    // The file a save has just written at path, whose Contents stream is size bytes long: held by its
    // descriptor now, its container read only when a copy first needs it (a program that ends after the
    // save never reads it). Null when the file cannot be opened.
    static std::shared_ptr<StoredContents> OpenWritten(const std::string& path, int64_t size);
    StoredContents(GsfInfile* infile, GsfInput* contents, int fd, const struct stat& identity);
    StoredContents(int fd, const struct stat& identity, int64_t size);
    ~StoredContents();
    StoredContents(const StoredContents&) = delete;
    StoredContents& operator=(const StoredContents&) = delete;

    // The file is still the one read: the same file, its size and modification time as they were (a rename,
    // as the save that puts a new file in place makes, changes neither).
    bool Unchanged() const;
    int64_t Size() const { return size_; }
    // Writes count bytes of Contents from offset to out as they stand (no alignment); throws the read's or
    // the write's failure. Bytes outside Contents fail with -39; a container that cannot be read, or whose
    // Contents is not the size promised, with -36.
    void CopyTo(QVStream& out, int64_t offset, int64_t count);

private:
    void ReadContainer();

    GsfInfile* infile_;
    GsfInput* contents_;   // null until ReadContainer for one made by OpenWritten
    int fd_;   // the file as opened for reading, kept to check it against identity_
    struct stat identity_;
    int64_t size_ = 0;
};

class QVStructuredStorageStream : public QVFileStream {
public:
    QVStructuredStorageStream() = default;
    QVStructuredStorageStream(const FileRef& file, const TranslationParams& params, const VPRInfo& vpr);
    ~QVStructuredStorageStream() override;   // releases an open file; an uncommitted write is discarded

    void OpenDataFork(int16_t permission) override;
    void CloseDataFork() override;   // commits a complete write (see above); throws a commit failure
    void MarkWriteComplete() { writeComplete_ = true; }
    int32_t SetMarker(int32_t offset, EStreamFrom from) override;
    int32_t GetMarker() override;
    void SetLength(int32_t length) override;
    int32_t GetLength() override;
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override;
    int32_t PutBytes(const void* p, int32_t& count) override;
    int32_t GetBytes(void* p, int32_t& count) override;
    int32_t GetBytesNoAlignment(void* p, int32_t& count) override;
    // The rest of the read-ahead window at the mark, filled first when the mark is outside it.
    const uint8_t* PeekBuffered(int32_t& count) override;
    void Consume(int32_t count) override { readPosition_ += count; }
    virtual void CreateNewDataFile(uint32_t, uint32_t, int16_t);
    bool IsOpen() const { return open_; }
    // While open for reading: the Contents stream held beyond the read (the same holder for one open); null
    // when the file changed while it was opened, or the stream is not open for reading.
    std::shared_ptr<StoredContents> HoldContents();
    // Closes a stream open for reading but keeps its container as libgsf read it, for the next
    // OpenDataFork(1) of the same name by any stream while the name still leads to the file as it was:
    // reading a big document's container again walks its whole block table. One container is kept at a
    // time, until it is taken or DropParkedReader; a stream whose contents are held closes as ever.
    void CloseAndPark();
    static void DropParkedReader();

private:
    void OpenForReading();
    void OpenForWriting();
    void ReleaseReader();
    void DiscardWriter();
    void CommitWriter();

    GsfInfile* infile_ = nullptr;
    GsfInput* contentsIn_ = nullptr;
    std::FILE* newFile_ = nullptr;
    std::string newPath_;   // the new file beside the target, made and removed here (empty when in place)
    int newSlot_ = -1;      // its hold for removal on signals (TemporaryItems.h)
    int identityFd_ = -1;   // the file being read, opened first and checked to be the one libgsf opened
    struct stat identity_ {};
    std::shared_ptr<StoredContents> held_;
    bool inPlace_ = false;  // writing into the caller's own new file (FileRef::inPlace)
    int32_t failure_ = ioErr;  // the code of the write that failed (ioErr, or dskFulErr for a full volume)
    GsfOutput* sink_ = nullptr;
    GsfOutfile* outfile_ = nullptr;
    GsfOutput* contentsOut_ = nullptr;
    // Reading goes through a read-ahead window over "Contents": the translators read value by value.
    int32_t FillReadAhead(int64_t position);
    // Writing: window_ holds the bytes of [windowStart_, windowStart_ + windowFill_), newer than libgsf's;
    // the mark is windowStart_ + windowPosition_. written_ is how far libgsf's stream reaches, gsfMark_
    // where it stands.
    int32_t WriteRaw(const uint8_t* p, int32_t count);
    bool WriteToGsf(const uint8_t* p, int64_t count);
    bool SyncBehind();
    // What every write checks first: 0 to go on, else the error, with count made 0.
    int32_t RefuseWrite(int32_t& count) const;
    bool FlushWindow();
    int64_t WrittenLength() const { return std::max(written_, windowStart_ + windowFill_); }
    std::vector<uint8_t> window_;
    int64_t windowStart_ = 0;
    int64_t windowFill_ = 0;
    int64_t windowPosition_ = 0;
    int64_t written_ = 0;
    int64_t gsfMark_ = 0;
    int64_t unsynced_ = 0;   // bytes written since the new file's pages were last synced
    std::unique_ptr<BackgroundJob> writeBehind_;   // syncs them while the writes go on
    std::atomic<int> writeBehindError_{0};   // the system's reason when one of its syncs failed
    int32_t countedMark_ = 0;   // the mark while data output is off
    std::vector<uint8_t> ahead_;
    int64_t aheadStart_ = 0;
    int64_t readPosition_ = 0;
    int64_t contentsSize_ = 0;
    int32_t childCount_ = 0;
    int16_t contentsIndex_ = -1;
    bool openedForWriting_ = false;
    bool open_ = false;
    bool writeComplete_ = false;
    bool writeFailed_ = false;
};

}  // namespace QVIO
