// Sequencers.h - a whole document in the order its file holds it.
//
// A common document's "Contents": the 44-byte header, the tag list (head and 17 items, to 256), then the
// 17 parts back to back in tag order:
//   1 notebook record   2 sheets          3 gather list      4 chart list       5 print header
//   6 windows, pages    7 fonts           8 colour list      9-12 empty         13 print objects
//   14 extended colours 15 spot colours   16 link locations  17 data links
// The readers never seek to a part: each starts where the one before ended, and a part whose offset in
// the tag list is not that place, or whose translator reads past its length, is damage (-31110). A part
// read short is skipped to its end, so a newer file with more bytes in a part still reads. The notebook
// record must be the first part and the sheets the second; a part type given twice is damage.
#pragma once

#include "fileio/documents/NotebookRecord.h"
#include "fileio/streams/FileHeaders.h"

namespace QVIO {

class Sequencer {
public:
    virtual ~Sequencer() = default;
};

// Memory into a common file.
class MacMemToCommonFSequencer : public Sequencer {
public:
    // in: a handle stream over the notebook; out: the temporary data-fork file, positioned behind the tag
    // list. Fills the items' offsets and lengths and the header's drawing count.
    void TranslateOut(QVStream& in, QVStream& out, TranslationData& td, CommonFileHeader& header, QVTagList& tags);
    int16_t NumberOfSheetsWritten() const { return numberOfSheetsWritten_; }
    int32_t SheetCountMark() const { return sheetCountMark_; }
    int32_t LeadingSheetCountMark() const { return leadingSheetCountMark_; }

private:
    int16_t numberOfSheetsWritten_ = 0;
    int32_t sheetCountMark_ = 0;
    int32_t leadingSheetCountMark_ = 0;
};

// Windows version-5 files into memory (parts 1 to 12).
class PFileToMacMemSequencer : public Sequencer {
public:
    virtual void TranslateIn(QVStream& in, QVStream& out, TranslationData& td, QVFileInfo& info);
    virtual void HandleTag(const QVTagItem& tag, V4NoteBookData& nb, QVStream& in, QVStream& out,
                           TranslationData& td, int32_t& sheetDataMark, QVFileInfo& info);
    const PFileHeader& GetPFileHeader() const { return pHeader_; }
    // The notebook's sheet count as its record stored it (for the read's sanity checks).
    int16_t StoredSheetCount() const { return storedSheets_; }
    int16_t SheetsRead() const { return sheetsRead_; }

protected:
    virtual void ReadHeader(QVStream& in, std::vector<QVTagItem>& tags, QVFileInfo& info);
    // Whether the file holds the parts only common files have (tags 13 to 17).
    virtual bool ReadsCommonParts() const { return false; }
    void WalkTags(const std::vector<QVTagItem>& tags, QVStream& in, QVStream& out, TranslationData& td,
                  QVFileInfo& info);

    PFileHeader pHeader_;
    int16_t storedSheets_ = 0;
    int16_t sheetsRead_ = 0;
};

// Common files into memory: the Windows reader's parts and parts 13 to 17.
class CommonFToMacMemSequencer : public PFileToMacMemSequencer {
public:
    const CommonFileHeader& GetCommonFileHeader() const { return header_; }

protected:
    void ReadHeader(QVStream& in, std::vector<QVTagItem>& tags, QVFileInfo& info) override;
    bool ReadsCommonParts() const override { return true; }

private:
    CommonFileHeader header_;
};

// Old data forks into memory: the notebook record leads the whole document. in is positioned behind the
// file header and the first block header.
class MFileToMacMemSequencer : public Sequencer {
public:
    void TranslateIn(QVStream& in, QVStream& out, TranslationData& td, QVFileInfo& info);
};

}  // namespace QVIO
