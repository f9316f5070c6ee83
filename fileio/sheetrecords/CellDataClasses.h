// CellDataClasses.h - data-sheet cells through the file library: the packed cell record of a cell block
// (tInsideCellClass), the unpacked cell value other records embed (tCellClass), the whole cell block
// (CellListClass) and the adapter of lists of cell lists (CellListAdapter).
//
// Packed cell record (the cell block's CellDataRec), one structure of alignment 4 (8 in Windows memory):
//   head     uint32, moved without alignment: bits 24-31 the flag byte, bits 0-23 the back reference (the
//            record's slot in the offset table)
//   (Windows memory only: a 32-bit pad, written -1)
//   text     flag 0x80: zero-terminated characters (common files: C string, <= 510 bytes kept; Mac memory:
//            padded to an even length; Windows memory: 2-byte characters); nothing else is stored
//   value    flags 0x40, 0x20 or 0x10 without 0x80: PdFloat (double in memory, 80-bit in files)
//   format   flag 0x10: int16, then the uint32 format extra in common files and Mac memory only (0 when
//            read from any other kind)
// A record with none of 0x80, 0x40, 0x20, 0x10 (a justification alone) is its head.
//   Sizes, Mac memory / common file: justification 4/4, number 14/20, formatted number 20/24, text 4 +
//   the text and its zero (even in memory; a multiple of 4 in files).
//
// Stored cell list (offsets from the list's start S):
//   S+0        int32 4 (a header offset), or a 16-byte list head whose end offset is 16
//   S+H        cell head, structure of alignment 4:
//                Mac layouts (old Mac file, Mac memory): last row, last column (int16 each), layout mark
//                (int16, -1), data offset, used end, free bytes (int32 each)           18 bytes
//                other layouts: layout mark (int16), last row, last column (int32 each), data offset,
//                used end, free bytes (int32 each)                                      24 bytes in pack 8
//   then       (last row + 1) x (last column + 1) int32 offsets, slot of (row, column) = row + column x
//              (last row + 1), from the data area; 0 = empty
//   data area  2 gap bytes, then the records back to back; data offset and used end count from S+H
// A list is checked before it drives a loop or an allocation: the table must fit the bytes left, every
// record must name a slot that was occupied in the source and that no other record named, the records
// must lie within the used end, and a list written to Mac memory must keep its rows and columns within
// 16 bits (-31110 otherwise; -31118 for a back reference outside the table).
#pragma once

#include "fileio/lists/LinkValue.h"
#include "fileio/lists/ListClass.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"
#include "fileio/text/StringArrayClass.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace QVIO {

// A cell's text in Macintosh memory is at most 255 bytes: a longer text keeps its first whole characters.
void CapCellTextForMemory(StringArrayClass& text, const VPRInfo& destination);

// The value part shared by both cell translators; the flags say which of number and text is meaningful.
struct tData {
    PdFloat value{};
    int16_t format = 0;
    uint32_t formatExtra = 0;
    mutable StringArrayClass text;   // the stream's own form is set on each side as the record streams
};

class tInsideCellClass : public DataTranslator {
public:
    struct tInsideHead {
        uint32_t word = 0;
        uint8_t GetFlags() const { return static_cast<uint8_t>(word >> 24); }
        int32_t GetBackRef() const { return static_cast<int32_t>(word & 0xFFFFFF); }
    };
    struct data {
        tInsideHead head;
        tData cell;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };

    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    // The cell list's form: backRef gets the record's slot, mark the destination position at which the
    // record starts. rows is not used.
    void Translate(QVStream& in, QVStream& out, int32_t rows, int32_t& backRef, int32_t& mark, TranslationData& td);
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
    int32_t GetBackRefIndex() const { return data_.head.GetBackRef(); }

private:
    data data_;
};
QVStream& operator>>(QVStream& in, tInsideCellClass::tInsideHead& h);
QVStream& operator<<(QVStream& out, const tInsideCellClass::tInsideHead& h);
QVIO_RECORD_IO_DECL(tInsideCellClass::data)

// An unpacked cell value (the 258-byte CellValueRec in memory): flags, justification, then a value field
// of 256 bytes per character byte (512 in Windows memory): a Pascal text of that fixed size, or the number
// and its format followed by 0xFF up to the field's size. Structure of alignment 8: 264 bytes in files.
class tCellClass : public FixedDataTranslator {
public:
    struct data {
        uint8_t flags = 0;
        uint8_t justification = 0;
        tData cell;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(tCellClass::data)

class CellListClass {
public:
    struct tCellHead {
        int16_t layoutMark = -1;
        Point lastCell{};                 // v: last row, h: last column
        int32_t lastRowLarge = 0;         // the same two as 32-bit values
        int32_t lastColumnLarge = 0;
        LinkValue<int32_t> dataOffset;
        LinkValue<int32_t> usedEnd;
        LinkValue<int32_t> freeBytes;
        template <typename Self, typename IO>
        static void Fields(Self& h, IO& io);
    };

    void Translate(QVStream& in, QVStream& out, TranslationData& td);
    // Translates the cell list that block holds whole, of a little-endian common file, into the
    // Macintosh memory form within block itself, which is trimmed to the result: every part of the memory
    // form is at most as long as the part it comes from, so each write lands on bytes already read. False
    // (block untouched) for any other pair of forms; throws as Translate does, block then garbage.
    // The records of a big list (kRecordsInPieces bytes or more) are translated in pieces at once on helper
    // threads, to the same bytes and with the same errors.
    static bool TranslateInPlace(Handle block, const TranslationParams& fromParams, const VPRInfo& from,
                                 const TranslationParams& toParams, const VPRInfo& to, TranslationData& td);
    // The same with the size from which records are translated in pieces (when there are helper threads);
    // piecesUsed, when given, gets the number of pieces that translated them (0: one walk did).
    static bool TranslateInPlace(Handle block, const TranslationParams& fromParams, const VPRInfo& from,
                                 const TranslationParams& toParams, const VPRInfo& to, TranslationData& td,
                                 int64_t recordsInPieces, int32_t* piecesUsed);
    static constexpr int64_t kRecordsInPieces = int64_t{8} << 20;
};
QVIO_RECORD_IO_DECL(CellListClass::tCellHead)

// The font of a Windows cell: the fixed part of a LOGFONT (five int32, eight bytes), a structure of
// alignment 4; the face name is the cell's.
class LogFontClass : public FixedDataTranslator {
public:
    struct data {
        int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
        uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0,
                quality = 0, pitchAndFamily = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    static bool EqualLogFonts(const data& a, const data& b);
};
QVIO_RECORD_IO_DECL(LogFontClass::data)

// A cell of the Windows and common forms of a data sheet. Stored without a structure of its own:
//   full form   lead (int16), property mask (uint32), three strings, cell type (int16), attrA (int32),
//               number style (int32), decimals (int16), attrB, style copy (int32), attrC (4 x uint32),
//               attrD (int16), attrE (uint16), attrF (4 x uint32), alignment, attrG (int16), attrH, attrI
//               (int32), the font, the face name; then the closing fields
//   closing     mask 0x10000: format extra (uint32), block size (int32) and that many block bytes (a
//               column formula); always column, row (int32; row -1 for a column formula), value (double)
// Strings: common-file forms in common files, else MFC strings (2-byte characters in Windows memory).
// In common files newer than version 6 each cell is preceded by an int16 index into the sheet section's
// list of distinct formats (s_uniqueCells): -1 a new format in full form; an entry's index, then the short
// form (lead, mask, text, cell type, decimals, closing fields). A section holds at most 32,767 formats
// (-31110 past them); a block larger than the bytes left is -31110.
class QVWinCell : public FixedDataTranslator {
public:
    static constexpr uint32_t kMaskText = 0x1;
    static constexpr uint32_t kMaskExtended = 0x10000;
    static constexpr int32_t kMaxUniqueCells = 32767;

    struct data {
        int16_t leadValue = 0;
        uint32_t propertyMask = 0;
        mutable StringArrayClass text, secondText, thirdText;   // each stream's form is set as the cell streams
        int16_t cellType = 0;
        int32_t attrA = 0;
        int32_t numberStyle = 0;
        int16_t decimals = 0;
        int32_t attrB = 0;
        int32_t numberStyleCopy = 0;
        uint32_t attrC[4] = {};
        int16_t attrD = 0;
        uint16_t attrE = 0;
        uint32_t attrF[4] = {};
        int16_t alignment = 0;
        int16_t attrG = 0;
        int32_t attrH = 0;
        int32_t attrI = 0;
        LogFontClass::data logFont;
        mutable StringArrayClass fontFace;
        uint32_t formatExtra = 0;
        mutable int32_t blockSize = 0;
        mutable Handle block;   // owned by the cell until it is written
        int32_t column = 0;
        int32_t row = 0;
        double value = 0;
    };

    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    static bool FormatsAreTheSame(const data& a, const data& b);
    // The sheet translators empty the list before each sheet section.
    static void ClearUniqueCells()
    {
        s_uniqueCells.clear();
        s_lastFormat = SIZE_MAX;
    }
    static size_t UniqueCellCount() { return s_uniqueCells.size(); }
    // The short form of d under format entry index as the top level of a little-endian stream holds it
    // (index, lead, mask, the empty text's terminator, type, decimals, [format extra, block size 0,] column,
    // row, value: no pad), into bytes with room for kShortCellBytes: the count, or 0 for a cell with text
    // or a block, which takes the field writer.
    static constexpr size_t kShortCellBytes = 48;
    static size_t ShortCellBytes(int16_t index, const data& d, uint8_t* bytes);
    // True when out stores a format index before each cell (common files of version 7).
    static bool StoresFormatIndex(const QVStream& out);
    // Writes d, whose format is that of entry index, the first entry of that format in the list (as the
    // writer found it for an earlier cell of the same format): the bytes operator<< writes for d.
    static void WriteWithFormatEntry(QVStream& out, size_t index, const data& d);

    static std::vector<data> s_uniqueCells;
    // The entry the writer's last cell was stored with: the first entry of its format (SIZE_MAX: none).
    static size_t s_lastFormat;
};
QVStream& operator>>(QVStream& in, QVWinCell::data& d);
QVStream& operator<<(QVStream& out, const QVWinCell::data& d);
// Reads the next Windows cell of in for its place only: its column, its row and its attached block, which
// becomes the caller's (none: null). The stream and the unique-cell list end as a full read leaves them; a
// cell of a format already read, without text or block, is passed over without being built.
void ReadWinCellPlace(QVStream& in, int32_t& column, int32_t& row, Handle& block);
// The same for the next count cells, appended to places in order; the cells of the short form are taken
// from chunks of the stream read at once.
struct WinCellPlace {
    int32_t column;
    int32_t row;
    Handle block;
};
void ReadWinCellPlaces(QVStream& in, size_t count, std::vector<WinCellPlace>& places);
// The same cells taken as a sheet is sized, without a list of their places: lastRow and lastColumn grow to
// the largest row and column of the cells, and each column formula (a cell of row -1) is appended to
// formulas with its block, in order; formulas' blocks are the caller's, also when the reading fails. A cell
// outside rows and columns 0 to maxIndex fails the reading once all count are read (a cell that cannot be
// read fails it first).
void ReadWinCellExtent(QVStream& in, size_t count, int32_t maxIndex, int32_t& lastRow, int32_t& lastColumn,
                       std::vector<std::pair<int32_t, Handle>>& formulas);

// Items of a list of cell lists (library data items): one cell list each.
class CellListAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "CellListAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

}  // namespace QVIO
