// DocumentRecords.h - the document-wide records a notebook links to: the classic print record and the print
// header, the font list, the extended colour table, the spot colour table, the EPS/PDF picture data and the
// blind blocks copied without interpretation.
//
// Stored forms (M memory, C common file, O old data fork, P Windows version-5 file):
//   TPrint           120 bytes in every form: one structure always packed 2 (its two pointers stored as 0).
//   print header     one structure of alignment 8: uint32, cell record, text attributes, 64 one-byte
//                    characters. M 356 bytes; only M and C destinations receive it.
//   font list        block 14: entries of 68 bytes (FileFontListClass), nothing else.
//   extended colours block 29: 0 or 256 bytes, 32 entries of four uint16 without any structure.
//   spot colours     block 31: exactly 32 entries of 82 bytes (64 name bytes, three uint16, four uint16,
//                    two uint16).
//   EPS/PDF data     block 32: uint32 count, three uint32, count links, then each present item as a
//                    block 33 copied byte for byte.
#pragma once

#include "fileio/lists/LinkValue.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/text/StringArrayClass.h"

#include <vector>

namespace QVIO {

constexpr int32_t kTPrintBytes = 120;
constexpr int32_t kExtendedColorBytes = 256;
constexpr int32_t kSpotColorCount = 32;
constexpr int32_t kSpotColorEntryBytes = 82;
constexpr int32_t kPrintHeaderTextBytes = 64;

// The classic print record, field groups in stored order.
struct TPrintRec {
    int16_t version = 0;
    int16_t info[3] = {};          // device, vertical and horizontal resolution
    Rect page{};
    Rect paper{};
    int16_t style[3] = {};
    int8_t styleBytes[2] = {};
    int16_t printTimeInfo[3] = {};
    Rect printTimePage{};
    int16_t band[5] = {};
    int8_t bandBytes[6] = {};
    int16_t job[3] = {};           // first page, last page, copies
    int8_t jobByte = 0;
    uint8_t jobUByte = 0;
    uint32_t idleProc = 0;         // pointers: never stored
    uint32_t fileName = 0;
    int16_t jobShort = 0;
    int8_t jobBytes[2] = {};
    int16_t extra[19] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(TPrintRec)

class TPrintClass : public FixedDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

class PrintHeaderClass : public FixedDataTranslator {
public:
    struct data {
        uint32_t value = 0;
        tCellClass::data cell;
        TextElementClass::data text{};
        mutable StringArrayClass string;   // each stream's form is set as the record streams

        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(PrintHeaderClass::data)

// The document font list: the fonts handle translated as one block of kind 14.
class FontsSequencer {
public:
    // size: the handle's data size when the source is memory; from a file the block's own size counts.
    void Translate(LinkValue<Handle>& fonts, int32_t size, QVStream& in, QVStream& out, TranslationData& td);
};
// -31117 when size is not a whole number of entries.
void TranslateFonts(int32_t size, QVStream& in, QVStream& out, TranslationData& td);

// The extended colour table: block kind 29.
class POCEColorSequencer {
public:
    void Translate(LinkValue<Handle>& colors, int32_t size, QVStream& in, QVStream& out, TranslationData& td);
};
// Nothing for 0 bytes, -31110 for any size but 0 and 256.
void TranslatePOCEColorData(int32_t size, QVStream& in, QVStream& out);

class PantoneColorClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

class PantoneDataClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

// A linked handle whose block is copied without interpretation.
class BlindLinkHandle {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    bool IsTranslated() const { return translated_; }
    void SetTranslated(bool t) { translated_ = t; }
    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t kind);

    // The writer passes the handle only once its block has been copied.
    friend QVStream& operator<<(QVStream& out, BlindLinkHandle& h);
    friend QVStream& operator>>(QVStream& in, BlindLinkHandle& h);

private:
    LinkInfo source_;
    LinkInfo destination_;
    Handle handle_;
    bool translated_ = false;
};

// The EPS and PDF picture data of old documents (the rendering cache of placed pictures).
class EPS_PDF_DataClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

}  // namespace QVIO
