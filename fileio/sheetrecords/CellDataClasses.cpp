// CellDataClasses.cpp - packed and unpacked cells and cell lists between memory and file layouts.
#include "fileio/sheetrecords/CellDataClasses.h"

#include "core/CellBlock.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace QVIO {

namespace {

constexpr uint8_t kNumberBits = 0x40 | 0x20 | 0x10;
constexpr uint8_t kTextBit = 0x80;
constexpr uint8_t kFormattedBit = 0x10;

bool StoresFormatExtra(const VPRInfo& vpr)
{
    return vpr.IsCommonFile() || vpr.IsMacMem();
}

}  // namespace

// A record of at most 260 bytes holds at most 255 text bytes.
void CapCellTextForMemory(StringArrayClass& text, const VPRInfo& destination)
{
    constexpr long kMaxCellText = kCellMaxRecord - 5;
    if (!destination.IsMacMem())
        return;
    char* s = text.GetString();
    long length = static_cast<long>(std::strlen(s));
    if (length <= kMaxCellText)
        return;
    length = kMaxCellText;
    while (length > 0 && (static_cast<uint8_t>(s[length]) & 0xC0) == 0x80)
        --length;
    s[length] = 0;
    text.ResetInputStringBytes();
}

namespace {

void SetTextInput(StringArrayClass& text, const VPRInfo& vpr)
{
    if (vpr.IsCommonFile())
        text.SetInputParamsForCommonFile();
    else
        text.SetInputParams(-2, vpr.IsWinMem() ? 2 : 1, kStringTypeCString);
}

void SetTextOutput(const StringArrayClass& text, const VPRInfo& vpr)
{
    auto& s = const_cast<StringArrayClass&>(text);
    if (vpr.IsCommonFile())
        s.SetOutputParamsForCommonFile();
    else if (vpr.IsWinMem())
        s.SetOutputParams(false, -1, 2, kStringTypeCString);
    else
        s.SetOutputParams(false, -2, 1, kStringTypeCString);   // the zero-terminated even form readers take
}

}  // namespace

// ---- packed cell record -----------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, tInsideCellClass::tInsideHead& h)
{
    h.word = ReadIntegerNoAlignment(in);
    return in;
}

QVStream& operator<<(QVStream& out, const tInsideCellClass::tInsideHead& h)
{
    if (out.DataOutput())
        out.WriteIntegerNoAlignment(h.word);
    return out;
}

// Windows memory keeps a 32-bit value (-1) behind the head that no field holds; the record's structure is
// of alignment 8 there.
template <typename Self, typename IO>
void tInsideCellClass::data::Fields(Self& d, IO& io)
{
    const VPRInfo& vpr = io.Vpr();
    io.Struct(vpr.IsWinMem() ? 8 : 4, [&] {
        io(d.head);
        if (vpr.IsWinMem())
            io.Filler(int32_t{-1});
        const uint8_t flags = d.head.GetFlags();
        if (flags & kTextBit) {
            if constexpr (IO::kReading)
                SetTextInput(d.cell.text, vpr);
            else
                SetTextOutput(d.cell.text, vpr);
            io(d.cell.text);
        } else if (flags & kNumberBits) {
            io(d.cell.value);
            if (flags & kFormattedBit) {
                io(d.cell.format);
                io.OnlyIf(StoresFormatExtra(vpr), d.cell.formatExtra);
            }
        }
    });
}
QVIO_RECORD_IO(tInsideCellClass::data)

QVStream& tInsideCellClass::ReadData(data& d, QVStream& in, TranslationData&)
{
    return in >> d;
}

QVStream& tInsideCellClass::WriteData(const data& d, QVStream& out, TranslationData&)
{
    return out << d;
}

void tInsideCellClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    ReadData(data_, in, td);
    if (data_.head.GetFlags() & kTextBit)
        CapCellTextForMemory(data_.cell.text, out.GetVPRInfo());
    WriteData(data_, out, td);
}

void tInsideCellClass::Translate(QVStream& in, QVStream& out, int32_t, int32_t& backRef, int32_t& mark,
                                 TranslationData& td)
{
    ReadData(data_, in, td);
    backRef = data_.head.GetBackRef();
    out.BeginStructIO(4);
    mark = out.GetAlignedMarkForSize(4);
    out.EndStructIO();
    if (data_.head.GetFlags() & kTextBit)
        CapCellTextForMemory(data_.cell.text, out.GetVPRInfo());
    WriteData(data_, out, td);
}

// ---- unpacked cell value ------------------------------------------------------------------------------

// The value field holds 256 bytes per character byte: a Pascal text of that fixed size, or the number and its
// format, which the writer follows with 0xFF to the field's end and the reader skips to it.
template <typename Self, typename IO>
void tCellClass::data::Fields(Self& d, IO& io)
{
    const VPRInfo& vpr = io.Vpr();
    const int32_t field = vpr.IsWinMem() ? 512 : 256;
    io(d.flags, d.justification);
    if (d.flags & kTextBit) {
        io.String(d.cell.text, field, vpr.IsWinMem() ? 2 : 1, kStringTypePascal);
        return;
    }
    QVStream& s = io.Stream();
    const int32_t start = s.GetMarker();
    io(d.cell.value, d.cell.format);
    const int32_t rest = field - (s.GetMarker() - start);
    if constexpr (IO::kReading) {
        d.cell.formatExtra = 0;
        if (rest > 0)
            s.SetMarker(rest, kStreamFromCurrent);
    } else {
        for (int32_t k = 0; k < rest; ++k)
            s << uint8_t{0xFF};
    }
}
QVIO_RECORD_STRUCT_IO(tCellClass::data, 8)

QVStream& tCellClass::ReadData(data& d, QVStream& in, TranslationData&)
{
    return in >> d;
}

QVStream& tCellClass::WriteData(const data& d, QVStream& out, TranslationData&)
{
    return out << d;
}

void tCellClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

// ---- cell list ----------------------------------------------------------------------------------------

namespace {

bool MacLayout(const VPRInfo& vpr)
{
    return vpr.IsMFile() || vpr.IsMacMem();
}

[[noreturn]] void Damaged(const char* what)
{
    LException::Throw(kQVErrReadingFile, what);
}

// The double a stored 80-bit value stands for. The values doubles make (the exact extended form of a normal
// double: integer bit set, the low 11 bits clear) are taken apart here; any other goes through the general
// conversion, which gives the same double for these.
inline double DoubleOfStored(const PdFloat& stored)
{
    uint64_t significand;
    std::memcpy(&significand, stored.bytes, 8);
    const uint16_t signExp = static_cast<uint16_t>(stored.bytes[8] | (stored.bytes[9] << 8));
    const int32_t exponent = signExp & 0x7FFF;
    if ((significand >> 63) != 0 && (significand & 0x7FF) == 0 && exponent >= 16383 - 1022 &&
        exponent <= 16383 + 1023) {
        const uint64_t bits = static_cast<uint64_t>(signExp >> 15) << 63 |
                              static_cast<uint64_t>(exponent - 16383 + 1023) << 52 |
                              ((significand >> 11) & ((uint64_t{1} << 52) - 1));
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    return QVIO_x80tod(&stored);
}

// The source bytes of a number or empty record (flags without the text bit) in either form.
inline int32_t RecordBytes(uint8_t flags, bool fromMemory)
{
    const bool number = (flags & kNumberBits) != 0;
    const bool formatted = number && (flags & kFormattedBit) != 0;
    return !number ? 4 : fromMemory ? (formatted ? 20 : 14) : (formatted ? 24 : 20);
}

// The bytes of the same record in the other form: 4, 20 or 24 from memory, 4, 14 or 20 from a common file.
inline int32_t TranslatedRecordBytes(uint8_t flags, bool fromMemory)
{
    return RecordBytes(flags, !fromMemory);
}

constexpr size_t kMaxRecordBytes = 24;

// Builds at q (room for kMaxRecordBytes) the other form of the number or empty record at p (flags, its
// flag byte, without the text bit; RecordBytes of them at p): the float translation of the two
// little-endian forms, the memory double to its exact 80-bit value, or the 80-bit value to its double
// with bytes 8 and 9 zero. Answers the bytes built.
inline size_t BuildRecord(const uint8_t* p, uint8_t flags, bool fromMemory, uint8_t* q)
{
    const bool number = (flags & kNumberBits) != 0;
    const bool formatted = number && (flags & kFormattedBit) != 0;
    uint8_t* const start = q;
    std::memcpy(q, p, 4);
    q += 4;
    if (number) {
        PdFloat stored;
        std::memcpy(stored.bytes, p + (fromMemory ? 4 : 8), sizeof stored.bytes);
        PdFloat value;
        if (fromMemory) {
            double d;
            std::memcpy(&d, stored.bytes, 8);
            value = QVIO_dtox80(&d);
            std::memset(q, 0xFB, 4);
            q += 4;
        } else {
            const double d = DoubleOfStored(stored);   // the memory form: the double, then two zero bytes
            std::memcpy(value.bytes, &d, 8);
            value.bytes[8] = value.bytes[9] = 0;
        }
        std::memcpy(q, value.bytes, sizeof value.bytes);
        q += sizeof value.bytes;
        if (formatted) {
            std::memcpy(q, p + (fromMemory ? 14 : 18), 6);
            q += 6;
        } else if (fromMemory) {
            std::memset(q, 0xBB, 2);
            q += 2;
        }
    }
    return static_cast<size_t>(q - start);
}

// The cell records of a cell list moved between the Macintosh memory form and a common file in one pass:
// each number or empty record is read from the source handle's bytes and its stored form built in a buffer
// that goes to the destination in one transfer, the bytes the field-by-field translators make. Both streams
// are handle streams (or, saving, the destination is a compound file's stream) in this machine's order with
// the records at their top level; any other pair, a text record and a record the source does not hold whole
// take the field-by-field path (Flush first).
//
// Layouts (the record's own structure of alignment 4, opened where the record starts):
//   memory (pack 2): head 0-3, double 4-11 and 2 bytes 12-13, format 14-15, format extra 16-19 (20, 14 or 4
//                    bytes: formatted, plain number, no content);
//   common (pack 8): head 0-3, 4 pad bytes 0xFB, 80-bit value 8-15 and 2 bytes 16-17, format 18-19, format
//                    extra 20-23; a plain number ends with 2 pad bytes 0xBB (24, 20 or 4 bytes).
class DirectCellRecords {
public:
    DirectCellRecords(QVStream& in, QVStream& out) : in_(in), out_(out)
    {
        auto* source = dynamic_cast<QVHandleStream*>(&in);
        const bool toHandle = dynamic_cast<QVHandleStream*>(&out) != nullptr;
        const bool toCompound = dynamic_cast<QVStructuredStorageStream*>(&out) != nullptr;
        if (!source || !(toHandle || toCompound) || in.ShouldSwap() || out.ShouldSwap() || in.GetDepth() != 0 ||
            out.GetDepth() != 0)
            return;
        if (IsMemory(in) && IsCommon(out))
            fromMemory_ = true;
        else if (IsCommon(in) && IsMemory(out) && toHandle)
            fromMemory_ = false;
        else
            return;
        source_ = source;
        pending_.reset(new uint8_t[kFlushBytes + kMaxRecordBytes]);
    }

    // Moves up to count records from the source's mark, handing each record's slot and destination mark to
    // place; stops before a record that takes the field-by-field path. A record that ends past sourceEnd is
    // damage. Answers the number of records moved; the source's mark follows them.
    template <typename Place>
    int32_t TranslateRun(int32_t count, int64_t sourceEnd, Place place)
    {
        if (!source_)
            return 0;
        int64_t at = in_.GetMarker();
        const int64_t length = in_.GetLength();
        const int32_t outStart = out_.GetMarker();
        int32_t flushed = 0;   // bytes of this run already written
        const uint8_t* base = reinterpret_cast<const uint8_t*>(*source_->GetDataHandle());
        int32_t n = 0;
        for (; n < count; ++n) {
            if (at < 0 || length - at < 4)
                break;
            const uint8_t* p = base + at;
            uint32_t word;
            std::memcpy(&word, p, 4);
            const uint8_t flags = static_cast<uint8_t>(word >> 24);
            if (flags & kTextBit)
                break;
            const int32_t size = RecordBytes(flags, fromMemory_);
            if (length - at < size)
                break;
            const int32_t mark = outStart + flushed + static_cast<int32_t>(used_);
            used_ += BuildRecord(p, flags, fromMemory_, pending_.get() + used_);
            at += size;
            if (at > sourceEnd) {
                in_.SetMarker(static_cast<int32_t>(at), kStreamFromStart);
                Damaged("cell record past the used end");
            }
            place(static_cast<int32_t>(word & 0xFFFFFF), mark);
            if (used_ >= kFlushBytes) {
                flushed += static_cast<int32_t>(used_);
                in_.SetMarker(static_cast<int32_t>(at), kStreamFromStart);   // read so far, before the write
                Flush();
                base = reinterpret_cast<const uint8_t*>(*source_->GetDataHandle());   // it may have moved
            }
        }
        in_.SetMarker(static_cast<int32_t>(at), kStreamFromStart);
        return n;
    }

    // Writes what is pending: before a record of the field-by-field path and after the last record.
    void Flush()
    {
        if (used_ == 0)
            return;
        int32_t count = static_cast<int32_t>(used_);
        used_ = 0;
        const int32_t status = out_.PutBytesNoAlignment(pending_.get(), count);
        if (status != 0)
            LException::Throw(status);
    }

private:
    static constexpr size_t kFlushBytes = 65536;

    static bool IsMemory(const QVStream& s)
    {
        return s.GetVPRInfo().IsMacMem() && s.GetAlignment() == kAlign2 && s.GetFloatFormat() == kFloatFormatDouble;
    }
    static bool IsCommon(const QVStream& s)
    {
        return s.GetVPRInfo().IsCommonFile() && s.GetAlignment() == kAlign8 &&
               s.GetFloatFormat() == kFloatFormatExtended80;
    }
    void Append(const void* p, size_t n)
    {
        std::memcpy(pending_.get() + used_, p, n);
        used_ += n;
    }
    void Fill(size_t n, uint8_t value)
    {
        std::memset(pending_.get() + used_, value, n);
        used_ += n;
    }

    QVStream& in_;
    QVStream& out_;
    QVHandleStream* source_ = nullptr;
    bool fromMemory_ = false;
    std::unique_ptr<uint8_t[]> pending_;   // kFlushBytes and room for one more record
    size_t used_ = 0;
};

}  // namespace

// The last cell: a point before the layout mark in the Macintosh forms, two 32-bit values after it in the
// others; each form's values set the other's.
template <typename Self, typename IO>
void CellListClass::tCellHead::Fields(Self& h, IO& io)
{
    const bool large = !MacLayout(io.Vpr());
    if (large)
        io(h.layoutMark);
    io.Pair(large, h.lastCell.v, h.lastRowLarge);
    io.Pair(large, h.lastCell.h, h.lastColumnLarge);
    if (!large)
        io(h.layoutMark);
    io(h.dataOffset, h.usedEnd, h.freeBytes);
}
QVIO_RECORD_STRUCT_IO(CellListClass::tCellHead, 4)

namespace {

// A big cell list translated within its own block (a common file's list read into memory) from its table
// on: the table and the records walked and translated in pieces at once. The records' pieces start at
// records the table names, which are only hints: each piece must end where the next begins and the last at
// the used end, so together they make the one walk from the first record. The block is written only once
// the table has been read, every piece walked and checked (records within the used end, each naming an
// occupied slot no other names, none longer in memory) and every text record but those of plain ASCII
// translated on the caller's thread by the field translators; a list any of that finds fault with is left as it was, for the one walk
// to give its error. Then the table is written in its new place, each piece of records is translated within
// its own part of the block, and the pieces are moved down in order to close the gaps between them.
class CellRecordPieces {
public:
    // sourceEnd: the source's used end; slotBase: the source mark its table's offsets count from.
    CellRecordPieces(int64_t sourceEnd, int64_t slotBase) : sourceEnd_(sourceEnd), slotBase_(slotBase) {}
    CellRecordPieces(const CellRecordPieces&) = delete;
    CellRecordPieces& operator=(const CellRecordPieces&) = delete;
    ~CellRecordPieces()
    {
        if (texts_)
            QVIODisposeHandle(texts_);
    }

    // Translates the list from its table (at in's mark, of count slots) to its used end, out's mark at the
    // destination's table; listBase is the destination mark the head's offsets count from. False, with
    // nothing written and in's mark where it was, for a list with any fault.
    bool Translate(QVHandleStream& in, QVStream& out, CellListClass::tCellHead& head, int32_t count,
                   int64_t listBase, int64_t sourceUsedEnd, int32_t rows, TranslationData& td)
    {
        const Handle block = in.GetDataHandle();
        const int64_t tableIn = in.GetMarker();
        const int64_t tableOut = out.GetMarker();
        recordsStart_ = tableIn + 4 * int64_t{count} + 2;
        while (((sourceEnd_ - recordsStart_) >> shift_) >= kStretches)
            ++shift_;
        std::unique_ptr<uint8_t[]> occupied(new uint8_t[static_cast<size_t>(count)]);
        const uint8_t* source = reinterpret_cast<const uint8_t*>(*block);
        const int64_t records = TakeTable(source + tableIn, count, occupied.get());
        if (records * 4 > sourceUsedEnd)
            return false;
        std::vector<Piece> pieces(cuts_.size() - 1);
        for (size_t k = 0; k < pieces.size(); ++k) {
            pieces[k].begin = cuts_[k];
            pieces[k].end = cuts_[k + 1];
        }
        std::atomic<bool> faulty{false};
        RunPieces(pieces.size(), [&](size_t k) {
            if (!Walk(source, pieces[k], occupied.get(), count))
                faulty = true;
        });
        int64_t walked = 0;
        for (const Piece& piece : pieces)
            walked += piece.records;
        if (faulty || walked != records || !EveryOccupiedSlotNamed(occupied.get(), count) ||
            !TranslateTexts(in, out, pieces, rows, td)) {
            in.SetMarker(static_cast<int32_t>(tableIn), kStreamFromStart);
            return false;
        }

        // The list is sound: from here on it is written. The table's place first, then the gap.
        const int64_t tableEnd = tableOut + 4 * int64_t{count};
        out.SetLength(static_cast<int32_t>(tableEnd));
        out.SetMarker(static_cast<int32_t>(tableEnd), kStreamFromStart);
        const int32_t dataOffset = static_cast<int32_t>(tableEnd - listBase);
        head.dataOffset.WriteNewValueNativeToDest(dataOffset, out.GetEndian());
        in.SetMarker(static_cast<int32_t>(recordsStart_ - 2), kStreamFromStart);
        int16_t gap = 0;
        in >> gap;
        out << int16_t{0};
        int64_t at = out.GetMarker();
        for (Piece& piece : pieces) {
            piece.destination = at;
            at += piece.bytes;
        }
        // No handle is touched from here to the end of the moves: the block's bytes stay where they are.
        const int64_t entryBase = listBase + dataOffset;
        uint8_t* base = reinterpret_cast<uint8_t*>(*block);
        uint8_t* table = base + tableOut;
        const uint8_t* texts = texts_ ? reinterpret_cast<const uint8_t*>(*texts_) : nullptr;
        const size_t tablePieces = TablePieces(count);
        RunPieces(pieces.size() + tablePieces, [&](size_t k) {
            if (k < pieces.size()) {
                TranslatePiece(base, texts, pieces[k], table, entryBase);
                return;
            }
            // The entries of the empty slots.
            const int32_t begin = static_cast<int32_t>(k - pieces.size()) * kTablePiece;
            const int32_t end = std::min(count, begin + kTablePiece);
            for (int32_t i = begin; i < end; ++i)
                if (occupied[static_cast<size_t>(i)] == 0)
                    std::memset(table + 4 * size_t(i), 0, 4);
        });
        MoveDown(base, pieces);
        out.SetLength(static_cast<int32_t>(at));
        out.SetMarker(static_cast<int32_t>(at), kStreamFromStart);
        in.SetMarker(static_cast<int32_t>(sourceEnd_), kStreamFromStart);
        return true;
    }

    int32_t Pieces() const { return static_cast<int32_t>(cuts_.size() - 1); }

private:
    static constexpr int32_t kStretches = 32;          // pieces of the records, at most
    static constexpr int32_t kTablePiece = 1 << 20;   // table entries a piece of a table's pass takes
    static constexpr uint8_t kNamed = 3;               // an occupied slot a walk named
    static constexpr int64_t kLeastChunk = 256 << 10;  // bytes the moves down take at once
    static constexpr int64_t kMostChunk = 2 << 20;

    struct TextRecord {
        int64_t at = 0;        // the record's source mark
        int32_t bytes = 0;     // its source bytes
        int32_t textAt = 0;    // where its translation lies in texts_
        int32_t textBytes = 0;
    };
    struct Piece {
        int64_t begin = 0, end = 0;   // source marks
        int64_t records = 0;
        int64_t bytes = 0;            // of the translation
        int64_t destination = 0;      // its final mark
        std::vector<TextRecord> texts;
    };

    static size_t TablePieces(int32_t count) { return static_cast<size_t>((count + kTablePiece - 1) / kTablePiece); }

    // The source's table of count entries at table, read: occupied gets 1 for each slot with an entry and 0
    // for each without, and the entries give the cuts of the walk, at the first record named in each stretch
    // of the data. Answers the number of occupied slots.
    int64_t TakeTable(const uint8_t* table, int32_t count, uint8_t* occupied)
    {
        const size_t tablePieces = TablePieces(count);
        std::vector<int64_t> counts(tablePieces, 0);
        std::vector<int64_t> firsts(tablePieces * kStretches, INT64_MAX);
        RunPieces(tablePieces, [&](size_t piece) {
            const int32_t begin = static_cast<int32_t>(piece) * kTablePiece;
            const int32_t end = std::min(count, begin + kTablePiece);
            int64_t* first = firsts.data() + piece * kStretches;
            int64_t n = 0;
            for (int32_t i = begin; i < end; ++i) {
                int32_t e;
                std::memcpy(&e, table + 4 * size_t(i), 4);
                occupied[static_cast<size_t>(i)] = e != 0;
                if (e == 0)
                    continue;
                ++n;
                const int64_t at = slotBase_ + e;
                if (at > recordsStart_ && at < sourceEnd_) {
                    int64_t& f = first[(at - recordsStart_) >> shift_];
                    f = std::min(f, at);
                }
            }
            counts[piece] = n;
        });
        int64_t records = 0;
        for (int64_t n : counts)
            records += n;
        cuts_.assign(1, recordsStart_);
        for (int32_t k = 0; k < kStretches; ++k) {
            int64_t first = INT64_MAX;
            for (size_t piece = 0; piece < tablePieces; ++piece)
                first = std::min(first, firsts[piece * kStretches + static_cast<size_t>(k)]);
            if (first != INT64_MAX && first > cuts_.back())
                cuts_.push_back(first);
        }
        cuts_.push_back(sourceEnd_);
        return records;
    }

    // A text of printable ASCII characters reads and converts to itself, and is cut at a memory cell's
    // length without a character to keep whole: such a text is translated here, on any thread. Any other
    // takes the field translators (TranslateTexts).
    static bool IsPlainText(const uint8_t* text, int64_t length)
    {
        for (int64_t i = 0; i < length; ++i)
            if (text[i] < 0x20 || text[i] > 0x7E)
                return false;
        return true;
    }
    static int64_t PlainTextBytes(int64_t length)
    {
        return 4 + ((std::min<int64_t>(length, kCellMaxRecord - 5) + 1 + 1) & ~int64_t{1});
    }

    // The records of piece, checked without a write: each within the used end, naming an occupied slot no
    // other record names, the last ending at the piece's end.
    bool Walk(const uint8_t* source, Piece& piece, uint8_t* occupied, int32_t count) const
    {
        int64_t p = piece.begin;
        while (p < piece.end) {
            if (sourceEnd_ - p < 4)
                return false;
            uint32_t word;
            std::memcpy(&word, source + p, 4);
            const uint8_t flags = static_cast<uint8_t>(word >> 24);
            int64_t bytes;
            if (flags & kTextBit) {
                // A common file's text: a C string of at most the library form's bytes, then the pad to 4.
                const int64_t room = std::min<int64_t>(StringArrayClass::kMaxCapacity + 1, sourceEnd_ - p - 4);
                const void* zero = std::memchr(source + p + 4, 0, static_cast<size_t>(room));
                if (zero == nullptr)
                    return false;
                const int64_t length = static_cast<const uint8_t*>(zero) - (source + p + 4);
                bytes = (4 + length + 1 + 3) & ~int64_t{3};
                if (IsPlainText(source + p + 4, length))
                    piece.bytes += PlainTextBytes(length);
                else
                    piece.texts.push_back(TextRecord{p, static_cast<int32_t>(bytes), 0, 0});
            } else {
                bytes = RecordBytes(flags, false);
                piece.bytes += TranslatedRecordBytes(flags, false);
            }
            if (bytes > sourceEnd_ - p)
                return false;
            const uint32_t slot = word & 0xFFFFFF;
            if (slot >= static_cast<uint32_t>(count))
                return false;
            // Two pieces may name one slot unseen; then some occupied slot is left unnamed, which
            // EveryOccupiedSlotNamed finds.
            std::atomic_ref<uint8_t> state(occupied[slot]);
            if (state.load(std::memory_order_relaxed) != 1)
                return false;
            state.store(kNamed, std::memory_order_relaxed);
            p += bytes;
            ++piece.records;
        }
        return p == piece.end;
    }

    // After a walk of as many records as there are occupied slots, each naming one: true when none is left
    // unnamed, so that none was named twice.
    static bool EveryOccupiedSlotNamed(const uint8_t* occupied, int32_t count)
    {
        std::atomic<bool> unnamed{false};
        RunPieces(TablePieces(count), [&](size_t piece) {
            const int32_t begin = static_cast<int32_t>(piece) * kTablePiece;
            const int32_t end = std::min(count, begin + kTablePiece);
            if (std::memchr(occupied + begin, 1, static_cast<size_t>(end - begin)) != nullptr)
                unnamed = true;
        });
        return !unnamed;
    }

    // The text records of every piece through the field translators, on this thread, into texts_ (in the
    // form of memory, memory's); each must read exactly the bytes its walk found and be no longer in memory.
    bool TranslateTexts(QVHandleStream& in, QVStream& memory, std::vector<Piece>& pieces, int32_t rows,
                        TranslationData& td)
    {
        QVHandleStream out(memory.GetTranslationParams(), memory.GetVPRInfo());
        tInsideCellClass cell;
        try {
            for (Piece& piece : pieces) {
                for (TextRecord& record : piece.texts) {
                    in.SetMarker(static_cast<int32_t>(record.at), kStreamFromStart);
                    const int32_t at = out.GetMarker();
                    int32_t backRef = 0;
                    int32_t mark = 0;
                    cell.Translate(in, out, rows, backRef, mark, td);
                    const int32_t bytes = out.GetMarker() - at;
                    if (in.GetMarker() != record.at + record.bytes || mark != at || bytes > record.bytes)
                        return false;
                    record.textAt = at;
                    record.textBytes = bytes;
                    piece.bytes += bytes;
                }
            }
        } catch (...) {
            return false;   // the one walk meets it again and says what it is
        }
        texts_ = out.DetachDataHandle();
        return true;
    }

    // Translates piece within its own part of the block (each record's translation ends at or before the end
    // of its source), writing each record's final place into its slot's entry of table.
    static void TranslatePiece(uint8_t* base, const uint8_t* texts, const Piece& piece, uint8_t* table,
                               int64_t entryBase)
    {
        const int64_t move = piece.destination - piece.begin;
        int64_t p = piece.begin;
        int64_t q = piece.begin;
        size_t text = 0;
        while (p < piece.end) {
            uint32_t word;
            std::memcpy(&word, base + p, 4);
            const uint8_t flags = static_cast<uint8_t>(word >> 24);
            const int32_t entry = static_cast<int32_t>(q + move - entryBase);
            if ((flags & kTextBit) && text < piece.texts.size() && piece.texts[text].at == p) {
                const TextRecord& record = piece.texts[text++];
                std::memcpy(base + q, texts + record.textAt, static_cast<size_t>(record.textBytes));
                p += record.bytes;
                q += record.textBytes;
            } else if (flags & kTextBit) {
                // A plain text: the head, at most a memory cell's characters, the zero, a zero to an even length.
                const int64_t length = static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(base + p + 4)));
                const int64_t kept = std::min<int64_t>(length, kCellMaxRecord - 5);
                std::memcpy(base + q, &word, 4);
                std::memmove(base + q + 4, base + p + 4, static_cast<size_t>(kept));
                std::memset(base + q + 4 + kept, 0, static_cast<size_t>(PlainTextBytes(length) - 4 - kept));
                p += (4 + length + 1 + 3) & ~int64_t{3};
                q += PlainTextBytes(length);
            } else {
                uint8_t built[kMaxRecordBytes];
                const size_t bytes = BuildRecord(base + p, flags, false, built);
                std::memcpy(base + q, built, bytes);
                p += RecordBytes(flags, false);
                q += static_cast<int64_t>(bytes);
            }
            std::memcpy(table + 4 * size_t(word & 0xFFFFFF), &entry, 4);
        }
    }

    // Moves each piece's translation from the start of its own part down to its final place, in chunks at
    // once: a chunk is moved once every chunk whose bytes it writes over has been moved (every chunk lies at
    // or above its destination, so a chunk never writes over the bytes of a chunk after it).
    static void MoveDown(uint8_t* base, const std::vector<Piece>& pieces)
    {
        struct Chunk {
            int64_t from, to, bytes;
            size_t after;   // the chunks before this index are to be moved first
        };
        std::vector<Chunk> chunks;
        const int64_t workers = int64_t{ParallelHelpers()} + 1;
        for (const Piece& piece : pieces) {
            const int64_t shift = piece.begin - piece.destination;
            if (shift == 0 || piece.bytes == 0)
                continue;
            const int64_t size = std::clamp(shift / workers, kLeastChunk, kMostChunk);
            for (int64_t at = 0; at < piece.bytes; at += size)
                chunks.push_back(Chunk{piece.begin + at, piece.destination + at, std::min(size, piece.bytes - at), 0});
        }
        // Chunks and their destinations both rise: those that must go first make a prefix.
        size_t first = 0;
        for (size_t t = 0; t < chunks.size(); ++t) {
            while (first < t && chunks[first].from < chunks[t].to + chunks[t].bytes)
                ++first;
            chunks[t].after = first;
        }
        std::mutex lock;
        std::condition_variable changed;
        std::vector<uint8_t> moved(chunks.size(), 0);
        size_t movedBefore = 0;   // every chunk before this index is moved
        std::atomic<size_t> next{0};
        RunPieces(static_cast<size_t>(workers), [&](size_t) {
            for (size_t t; (t = next.fetch_add(1)) < chunks.size();) {
                {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] { return movedBefore >= chunks[t].after; });
                }
                const Chunk& c = chunks[t];
                std::memmove(base + c.to, base + c.from, static_cast<size_t>(c.bytes));
                {
                    std::lock_guard<std::mutex> hold(lock);
                    moved[t] = 1;
                    while (movedBefore < chunks.size() && moved[movedBefore])
                        ++movedBefore;
                }
                changed.notify_all();
            }
        });
    }

    int64_t recordsStart_ = 0;
    const int64_t sourceEnd_, slotBase_;
    int shift_ = 0;
    std::vector<int64_t> cuts_;
    Handle texts_;
};

}  // namespace

namespace {

// Where a list is translated within its own block: the reader, the size from which its records are
// translated in pieces, and the number of pieces that did (0: one walk).
struct InPlaceWork {
    QVHandleStream& in;
    int64_t recordsInPieces;
    int32_t piecesUsed = 0;
};

// The cell list at in's mark to out; inPlace, when out writes over the bytes in reads.
void TranslateCellList(QVStream& in, QVStream& out, TranslationData& td, InPlaceWork* inPlace)
{
    const int32_t sourceStart = in.GetMarker();
    const int32_t destStart = out.GetMarker();
    int32_t startValue = 0;
    in >> startValue;
    if (startValue == 16) {
        in.SetMarker(sourceStart, kStreamFromStart);
        tListHead head;
        in >> head;
        out << head;
    } else if (startValue == 4) {
        out << startValue;
    } else {
        LException::Throw(kQVErrBadCellList, "Cell List has bad offset");
    }
    if (in.GetMarker() != sourceStart + startValue)
        LException::Throw(kQVErrReadingFile, "Unexpected stream position");

    CellListClass::tCellHead head;
    in >> head;
    const int32_t headStart = sourceStart + startValue;
    const int64_t rows = static_cast<int64_t>(head.lastRowLarge) + 1;
    const int64_t columns = static_cast<int64_t>(head.lastColumnLarge) + 1;
    if (rows < 1 || columns < 1)
        Damaged("cell list of negative size");
    // A grid that cannot be a block in memory, or whose table the source cannot hold, is damaged.
    if (rows > 32768 || columns > 32768 || rows * columns > kCellMaxCells)
        Damaged("cell list grid too large");
    const int32_t count = static_cast<int32_t>(rows * columns);
    const int64_t left = static_cast<int64_t>(in.GetLength()) - in.GetMarker();
    const int64_t sourceUsedEnd = head.usedEnd.GetValue();
    const int64_t sourceFree = head.freeBytes.GetValue();
    if (static_cast<int64_t>(count) * 4 + 2 > left || sourceFree < 0 || sourceUsedEnd < 0 ||
        sourceUsedEnd + sourceFree > static_cast<int64_t>(in.GetLength()) - headStart)
        Damaged("cell list larger than its data");
    head.layoutMark = -1;
    out << head;

    const int64_t sourceEnd = headStart + sourceUsedEnd;
    const int64_t listBase = int64_t{destStart} + startValue;
    bool translated = false;
    if (inPlace && sourceEnd - (in.GetMarker() + 4 * int64_t{count} + 2) >= inPlace->recordsInPieces &&
        ParallelHelpers() > 0 && out.GetMarker() <= in.GetMarker()) {
        CellRecordPieces pieces(sourceEnd, headStart + int64_t{head.dataOffset.GetValue()});
        translated = pieces.Translate(inPlace->in, out, head, count, listBase, sourceUsedEnd,
                                      static_cast<int32_t>(rows), td);
        if (translated)
            inPlace->piecesUsed = pieces.Pieces();
    }
    if (!translated) {
        LinkValueArray<int32_t> table(static_cast<uint32_t>(count));
        in >> table;
        out << table;
        const int32_t dataOffset = out.GetAlignedMarkForSize(4) - destStart - startValue;
        head.dataOffset.WriteNewValueNativeToDest(dataOffset, out.GetEndian());
        int16_t gap = 0;
        in >> gap;
        out << int16_t{0};

        // Records are read in sequence; each names its slot. Only slots occupied in the source may be named,
        // each once, so no slot of the result keeps an offset of the source's layout.
        std::vector<uint8_t> occupied(static_cast<size_t>(count), 0);
        int32_t records = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (table[i] != 0) {
                occupied[static_cast<size_t>(i)] = 1;
                ++records;
            }
            table[i] = 0;
        }
        if (static_cast<int64_t>(records) * 4 > sourceUsedEnd)
            Damaged("more cells than the cell data holds");
        tInsideCellClass cell;
        auto place = [&](int32_t backRef, int32_t mark) {
            table.SetValueNativeToDest(backRef, 0);   // throws for a slot outside the table
            if (occupied[static_cast<size_t>(backRef)] != 1)
                Damaged("cell record for an empty or already filled slot");
            occupied[static_cast<size_t>(backRef)] = 2;
            table.SetValueNativeToDest(backRef, mark - destStart - startValue - dataOffset);
        };
        DirectCellRecords direct(in, out);
        for (int32_t n = 0; n < records;) {
            n += direct.TranslateRun(records - n, sourceEnd, place);
            if (n == records)
                break;
            direct.Flush();
            int32_t backRef = 0;
            int32_t mark = 0;
            cell.Translate(in, out, static_cast<int32_t>(rows), backRef, mark, td);
            if (in.GetMarker() > sourceEnd)
                Damaged("cell record past the used end");
            place(backRef, mark);
            ++n;
        }
        direct.Flush();
        table.RewriteValues();
    }
    head.usedEnd.WriteNewValueNativeToDest(out.GetAlignedMarkForSize(4) - destStart - startValue, out.GetEndian());
    head.freeBytes.WriteNewValueNativeToDest(0, out.GetEndian());
    if (in.GetMarker() < sourceEnd)
        in.SetMarker(static_cast<int32_t>(sourceEnd), kStreamFromStart);
    in.SetMarker(static_cast<int32_t>(sourceFree), kStreamFromCurrent);
}

}  // namespace

void CellListClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    TranslateCellList(in, out, td, nullptr);
}

namespace {

// The memory form written over the file form it is read from: a write that would reach bytes not yet read
// is refused (it cannot happen for these two forms; the check keeps it that way).
class InPlaceCellsOut : public QVHandleStream {
public:
    InPlaceCellsOut(Handle h, const TranslationParams& params, const VPRInfo& vpr, QVStream& reader)
        : QVHandleStream(h, params, vpr), reader_(reader)
    {
        QVStream::SetLength(0);   // writes start over the bytes read; none grows the block
    }
    int32_t PutBytesNoAlignment(const void* p, int32_t& count) override
    {
        Check(count, 0);
        return QVHandleStream::PutBytesNoAlignment(p, count);
    }
    int32_t PutBytes(const void* p, int32_t& count) override
    {
        Check(count, count > 0 ? CalculatePadBytes(count, false) : 0);
        return QVHandleStream::PutBytes(p, count);
    }

private:
    void Check(int32_t count, int32_t pad)
    {
        if (count > 0 && static_cast<int64_t>(GetMarker()) + pad + count > reader_.GetMarker())
            LException::Throw(kQVErrReadingFile, "cell list longer in memory than in the file");
    }
    QVStream& reader_;
};

}  // namespace

bool CellListClass::TranslateInPlace(Handle block, const TranslationParams& fromParams, const VPRInfo& from,
                                     const TranslationParams& toParams, const VPRInfo& to, TranslationData& td)
{
    return TranslateInPlace(block, fromParams, from, toParams, to, td, kRecordsInPieces, nullptr);
}

bool CellListClass::TranslateInPlace(Handle block, const TranslationParams& fromParams, const VPRInfo& from,
                                     const TranslationParams& toParams, const VPRInfo& to, TranslationData& td,
                                     int64_t recordsInPieces, int32_t* piecesUsed)
{
    if (piecesUsed)
        *piecesUsed = 0;
    const bool commonFrom = from.IsCommonFile() && fromParams.GetEndian() == kEndianLittle &&
                            fromParams.GetFloatFormat() == kFloatFormatExtended80 &&
                            fromParams.GetAlignment() == kAlign8;
    const bool memoryTo = to.IsMacMem() && toParams.GetEndian() == kEndianLittle &&
                          toParams.GetFloatFormat() == kFloatFormatDouble && toParams.GetAlignment() == kAlign2;
    if (!commonFrom || !memoryTo || !block || !IsValidHandleId(block) || GetHandleSize(block) <= 0)
        return false;
    const int32_t size = static_cast<int32_t>(GetHandleSize(block));
    QVHandleStream in(block, TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageInput),
                      from);
    InPlaceCellsOut out(block, TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageOutput),
                        to, in);
    struct GiveBack {
        QVHandleStream& in;
        QVHandleStream& out;
        ~GiveBack()
        {
            in.DetachDataHandle();    // at its whole length: nothing trimmed
            out.DetachDataHandle();   // trimmed to what was written
        }
    } giveBack{in, out};
    InPlaceWork work{in, recordsInPieces};
    TranslateCellList(in, out, td, &work);
    if (in.GetMarker() != size)
        LException::Throw(kQVErrReadingFile, "sheet data not consumed whole");
    if (piecesUsed)
        *piecesUsed = work.piecesUsed;
    return true;
}

// ---- Windows cells --------------------------------------------------------------------------------------

template <typename Self, typename IO>
void LogFontClass::data::Fields(Self& d, IO& io)
{
    io(d.height, d.width, d.escapement, d.orientation, d.weight, d.italic, d.underline, d.strikeOut, d.charSet,
       d.outPrecision, d.clipPrecision, d.quality, d.pitchAndFamily);
}
QVIO_RECORD_STRUCT_IO(LogFontClass::data, 4)

void LogFontClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    if (out.DataOutput())
        out << d;
}

bool LogFontClass::EqualLogFonts(const data& a, const data& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
           a.pitchAndFamily == b.pitchAndFamily;
}

std::vector<QVWinCell::data> QVWinCell::s_uniqueCells;
size_t QVWinCell::s_lastFormat = SIZE_MAX;

namespace {

bool UsesUniqueCells(const VPRInfo& vpr)
{
    return vpr.IsCommonFile() && vpr.IsVersionNewerThan(kVersion6);
}

// A cell's text: a zero-ended text in common files and in the short form, else a text of 2-byte (Windows
// memory) or 1-byte characters behind its length.
template <typename IO>
void CellText(IO& io, StringArrayClass& text, bool commonForm)
{
    const VPRInfo& vpr = io.Vpr();
    if (commonForm || vpr.IsCommonFile())
        io.CommonString(text);
    else
        io.String(text, -1, vpr.IsWinMem() ? 2 : 1, kStringTypeMFC);
}

// The full form: the cell's own format.
template <typename Self, typename IO>
void Full(Self& d, IO& io)
{
    io(d.leadValue, d.propertyMask);
    CellText(io, d.text, false);
    CellText(io, d.secondText, false);
    CellText(io, d.thirdText, false);
    io(d.cellType, d.attrA, d.numberStyle, d.decimals, d.attrB, d.numberStyleCopy, d.attrC, d.attrD, d.attrE, d.attrF,
       d.alignment, d.attrG, d.attrH, d.attrI, d.logFont);
    CellText(io, d.fontFace, false);
}

// The short form, behind the index of a format written before: what the cell stores itself.
template <typename Self, typename IO>
void Short(Self& d, IO& io)
{
    io(d.leadValue, d.propertyMask);
    CellText(io, d.text, true);
    io(d.cellType, d.decimals);
}

// The block of an extended cell: its size, then its bytes (none for a cell without a block).
template <typename Self, typename IO>
void Block(Self& d, IO& io)
{
    QVStream& stream = io.Stream();
    if constexpr (IO::kReading) {
        io(d.blockSize);
        if (d.blockSize < 0 || d.blockSize > stream.GetLength() - stream.GetMarker())
            Damaged("cell block larger than the data left");
        if (d.blockSize > 0) {
            Handle h = QVIONewHandle(d.blockSize);
            if (!h)
                LException::Throw(QVIOMemErrorCode());
            d.block = h;
            int32_t count = d.blockSize;
            const int32_t status = stream.GetBytes(*h, count);
            if (status != 0)
                LException::Throw(status);
        }
    } else {
        int32_t size = d.block ? d.blockSize : 0;
        io(size);
        if (size > 0) {
            const int32_t status = stream.PutBytes(*d.block, size);
            if (status != 0)
                LException::Throw(status);
        }
    }
}

// What follows either form. The block belongs to the cell until written: it is gone afterwards.
template <typename Self, typename IO>
void Closing(Self& d, IO& io)
{
    if (d.propertyMask & QVWinCell::kMaskExtended) {
        io(d.formatExtra);
        Block(d, io);
    } else if constexpr (IO::kReading) {
        d.blockSize = 0;
    }
    if constexpr (!IO::kReading) {
        if (d.block) {
            QVIODisposeHandle(d.block);
            d.block = Handle();
            d.blockSize = 0;
        }
    }
    io(d.column, d.row, d.value);
}

// A format entry: the cell without its block and its text (a cell of the format stores its own text, and
// formats are told apart without it), so taking an entry copies no text.
QVWinCell::data EntryOf(const QVWinCell::data& d)
{
    QVWinCell::data entry = d;
    entry.block = Handle();
    entry.blockSize = 0;
    entry.text = StringArrayClass();
    return entry;
}

// A cell of a format already written whose text is empty and which carries no block, at the top level of a
// little-endian stream that stores what it is given: its format index, short form and closing fields in one
// transfer, the bytes the field-by-field writer makes there (no pad at the top level; the empty text is its
// terminator). false, and nothing written, for any other cell or stream.
bool PutShortCellAtOnce(QVStream& out, int16_t index, const QVWinCell::data& d)
{
    if (out.GetDepth() != 0 || out.ShouldSwap() || dynamic_cast<QVDummyStream*>(&out) != nullptr)
        return false;
    uint8_t bytes[QVWinCell::kShortCellBytes];
    int32_t count = static_cast<int32_t>(QVWinCell::ShortCellBytes(index, d, bytes));
    if (count == 0)
        return false;
    const int32_t status = out.PutBytesNoAlignment(bytes, count);
    if (status != 0)
        LException::Throw(status);
    return true;
}

// What Short and Closing read of a cell of format entry whose text is empty and which carries no
// block, taken from one transfer at the top level of a little-endian stream; the mark then follows the cell.
// false, with the mark where it was, for any other cell or stream.
bool GetShortCellAtOnce(QVStream& in, const QVWinCell::data& entry, QVWinCell::data& d)
{
    if (in.GetDepth() != 0 || in.ShouldSwap())
        return false;
    constexpr int32_t kPlain = 2 + 4 + 1 + 2 + 2 + 4 + 4 + 8;   // lead .. value, without the block fields
    uint8_t bytes[kPlain + 8];
    const int32_t start = in.GetMarker();
    int32_t count = std::min<int32_t>(static_cast<int32_t>(sizeof bytes), in.GetLength() - start);
    if (count < kPlain || in.GetBytesNoAlignment(bytes, count) != 0)
        return in.SetMarker(start, kStreamFromStart), false;
    size_t n = 0;
    auto get = [&](auto& v) {
        std::memcpy(&v, bytes + n, sizeof v);
        n += sizeof v;
    };
    int16_t lead = 0;
    uint32_t mask = 0;
    get(lead);
    get(mask);
    const bool extended = (mask & QVWinCell::kMaskExtended) != 0;
    if (bytes[n++] != 0 || count < kPlain + (extended ? 8 : 0))
        return in.SetMarker(start, kStreamFromStart), false;
    int16_t cellType = 0, decimals = 0;
    get(cellType);
    get(decimals);
    uint32_t formatExtra = entry.formatExtra;
    if (extended) {
        int32_t blockSize = 0;
        get(formatExtra);
        get(blockSize);
        if (blockSize != 0)
            return in.SetMarker(start, kStreamFromStart), false;
    }
    d = entry;
    d.leadValue = lead;
    d.propertyMask = mask;
    d.text = StringArrayClass();
    d.text.SetInputParamsForCommonFile();
    d.cellType = cellType;
    d.decimals = decimals;
    d.formatExtra = formatExtra;
    d.blockSize = 0;
    get(d.column);
    get(d.row);
    get(d.value);
    in.SetMarker(start + static_cast<int32_t>(n), kStreamFromStart);
    return true;
}

}  // namespace

bool QVWinCell::FormatsAreTheSame(const data& a, const data& b)
{
    constexpr uint32_t kFormatBits = 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x800 | 0x1000 | 0x2000 | 0x8000 | 0x40000 |
                                     0x80000 | 0x1000000 | 0x2000000 | 0x4000000;
    if (((a.propertyMask ^ b.propertyMask) & kFormatBits) != 0)
        return false;
    if (a.attrA != b.attrA || a.numberStyle != b.numberStyle || a.decimals != b.decimals || a.attrB != b.attrB ||
        a.numberStyleCopy != b.numberStyleCopy || a.attrD != b.attrD || a.attrE != b.attrE ||
        a.alignment != b.alignment || a.attrG != b.attrG || a.attrH != b.attrH || a.attrI != b.attrI ||
        a.formatExtra != b.formatExtra)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.attrC[i] != b.attrC[i] || a.attrF[i] != b.attrF[i])
            return false;
    return LogFontClass::EqualLogFonts(a.logFont, b.logFont) &&
           std::strcmp(a.fontFace.GetString(), b.fontFace.GetString()) == 0;
}

QVStream& operator>>(QVStream& in, QVWinCell::data& d)
{
    FieldReader io(in);
    if (!UsesUniqueCells(in.GetVPRInfo())) {
        d = QVWinCell::data();
        Full(d, io);
        Closing(d, io);
        return in;
    }
    int16_t index = 0;
    in >> index;
    auto& list = QVWinCell::s_uniqueCells;
    if (index >= 0 && static_cast<size_t>(index) < list.size()) {
        // Every field from the format's entry (which holds no block), then what the cell stores itself.
        if (GetShortCellAtOnce(in, list[static_cast<size_t>(index)], d))
            return in;
        d = list[static_cast<size_t>(index)];
        Short(d, io);
        Closing(d, io);
        return in;
    }
    d = QVWinCell::data();
    if (index == -1) {
        Full(d, io);
        Closing(d, io);
        if (list.size() >= static_cast<size_t>(QVWinCell::kMaxUniqueCells))
            Damaged("more distinct cell formats than a sheet holds");
        list.push_back(EntryOf(d));
    } else if (index >= 0) {
        if (static_cast<size_t>(index) < list.size()) {
            d = list[static_cast<size_t>(index)];
            Short(d, io);
        }
        Closing(d, io);
    } else {
        Full(d, io);
        Closing(d, io);
    }
    return in;
}

namespace {

// The place of a cell of the short form at p (left bytes there), whose format is one of the first formats
// entries of the list: its size, or 0 when the cell is of another form or not whole in those bytes.
inline size_t ShortCellPlace(const uint8_t* p, size_t left, size_t formats, int32_t& column, int32_t& row)
{
    constexpr size_t kShort = 2 + 2 + 4 + 1 + 2 + 2 + 4 + 4 + 8;
    if (left < kShort)
        return 0;
    int16_t index;
    uint32_t mask;
    std::memcpy(&index, p, 2);
    std::memcpy(&mask, p + 4, 4);
    const bool extended = (mask & QVWinCell::kMaskExtended) != 0;
    if (index < 0 || static_cast<size_t>(index) >= formats || p[8] != 0 || left < kShort + (extended ? 8 : 0))
        return 0;
    if (extended) {
        int32_t blockSize;
        std::memcpy(&blockSize, p + 17, 4);
        if (blockSize != 0)
            return 0;
    }
    const size_t at = extended ? 21 : 13;
    std::memcpy(&column, p + at, 4);
    std::memcpy(&row, p + at + 4, 4);
    return at + 16;
}

// Calls take(column, row, block) for the next count cells' places in order (the block becomes take's), or
// takeShort(column, row) for a cell of the short form, which has no block.
template <typename TakeShort, typename Take>
void WalkWinCellPlaces(QVStream& in, size_t count, TakeShort&& takeShort, Take&& take)
{
    const bool chunks = UsesUniqueCells(in.GetVPRInfo()) && in.GetDepth() == 0 && !in.ShouldSwap();
    // Chunks grow while runs of short cells fill them and shrink again where other cells come, so that
    // a sheet of cells of the full form does not read a large chunk for every cell.
    constexpr int32_t kSmallChunk = 1024, kLargeChunk = 262144;   // past the read-ahead: read straight in
    std::vector<uint8_t> chunk(chunks ? kLargeChunk : 0);
    int32_t want = kSmallChunk;
    size_t done = 0;
    while (done < count) {
        if (chunks) {
            const int32_t start = in.GetMarker();
            int32_t got = std::min<int32_t>(want, in.GetLength() - start);
            if (got > 0 && in.GetBytesNoAlignment(chunk.data(), got) == 0) {
                size_t used = 0;
                const size_t formats = QVWinCell::s_uniqueCells.size();   // short cells add none
                while (done < count) {
                    int32_t column = 0, row = 0;
                    const size_t size =
                        ShortCellPlace(chunk.data() + used, static_cast<size_t>(got) - used, formats, column, row);
                    if (size == 0)
                        break;
                    used += size;
                    ++done;
                    takeShort(column, row);
                }
                in.SetMarker(start + static_cast<int32_t>(used), kStreamFromStart);
                want = used * 2 > static_cast<size_t>(got) ? std::min(want * 2, kLargeChunk) : kSmallChunk;
                if (used > 0)
                    continue;   // the next chunk starts at the first cell not taken
            } else {
                in.SetMarker(start, kStreamFromStart);
            }
        }
        if (done == count)
            break;
        int32_t column = 0, row = 0;
        Handle block;
        ReadWinCellPlace(in, column, row, block);
        ++done;
        take(column, row, block);
    }
}

}  // namespace

void ReadWinCellPlaces(QVStream& in, size_t count, std::vector<WinCellPlace>& places)
{
    WalkWinCellPlaces(
        in, count, [&](int32_t column, int32_t row) { places.push_back(WinCellPlace{column, row, Handle()}); },
        [&](int32_t column, int32_t row, Handle& block) {
            places.push_back(WinCellPlace{column, row, block});
            block = Handle();
        });
}

void ReadWinCellExtent(QVStream& in, size_t count, int32_t maxIndex, int32_t& lastRow, int32_t& lastColumn,
                       std::vector<std::pair<int32_t, Handle>>& formulas)
{
    int32_t rows = lastRow, columns = lastColumn;
    bool outside = false;
    auto place = [&](int32_t column, int32_t row) {
        outside |= row < 0 || column < 0 || row > maxIndex || column > maxIndex;
        rows = std::max(rows, row);
        columns = std::max(columns, column);
    };
    auto cell = [&](int32_t column, int32_t row, Handle& block) {
        if (row == -1) {
            try {
                formulas.emplace_back(column, block);
            } catch (...) {
                if (block)
                    QVIODisposeHandle(block);
                throw;
            }
            return;
        }
        if (block)
            QVIODisposeHandle(block);
        place(column, row);
    };
    WalkWinCellPlaces(
        in, count,
        [&](int32_t column, int32_t row) {
            if (row == -1)
                formulas.emplace_back(column, Handle());
            else
                place(column, row);
        },
        cell);
    if (outside)
        Damaged("cell outside the rows and columns a sheet holds");
    lastRow = rows;
    lastColumn = columns;
}

void ReadWinCellPlace(QVStream& in, int32_t& column, int32_t& row, Handle& block)
{
    block = Handle();
    const auto& list = QVWinCell::s_uniqueCells;
    if (UsesUniqueCells(in.GetVPRInfo()) && in.GetDepth() == 0 && !in.ShouldSwap()) {
        // The short form at the top level: index, lead, mask, an empty text (its terminator), type, decimals,
        // [format extra, block size 0,] column, row, value; no pad anywhere.
        constexpr int32_t kShort = 2 + 2 + 4 + 1 + 2 + 2 + 4 + 4 + 8;
        uint8_t bytes[kShort + 8];
        const int32_t start = in.GetMarker();
        int32_t count = std::min<int32_t>(static_cast<int32_t>(sizeof bytes), in.GetLength() - start);
        if (count >= kShort && in.GetBytesNoAlignment(bytes, count) == 0) {
            int16_t index;
            uint32_t mask;
            std::memcpy(&index, bytes, 2);
            std::memcpy(&mask, bytes + 4, 4);
            const bool extended = (mask & QVWinCell::kMaskExtended) != 0;
            int32_t blockSize = 0;
            if (extended && count >= kShort + 8)
                std::memcpy(&blockSize, bytes + 17, 4);
            if (index >= 0 && static_cast<size_t>(index) < list.size() && bytes[8] == 0 &&
                count >= kShort + (extended ? 8 : 0) && blockSize == 0) {
                const size_t at = extended ? 21 : 13;
                std::memcpy(&column, bytes + at, 4);
                std::memcpy(&row, bytes + at + 4, 4);
                in.SetMarker(start + static_cast<int32_t>(at + 16), kStreamFromStart);
                return;
            }
        }
        in.SetMarker(start, kStreamFromStart);
    }
    QVWinCell::data d;
    in >> d;
    column = d.column;
    row = d.row;
    block = d.block;
}

QVStream& operator<<(QVStream& out, const QVWinCell::data& d)
{
    if (!out.DataOutput())
        return out;
    FieldWriter io(out);
    if (!UsesUniqueCells(out.GetVPRInfo())) {
        Full(d, io);
        Closing(d, io);
        return out;
    }
    auto& list = QVWinCell::s_uniqueCells;
    // The first entry of the cell's format. The entry the cell before was stored with is the first of its
    // format, and entries are only ever added at the end until the list is emptied: when it is of this
    // cell's format too, it is this cell's first entry (neighbouring cells mostly share a format).
    size_t found = list.size();
    const size_t last = QVWinCell::s_lastFormat;
    if (last < list.size() && QVWinCell::FormatsAreTheSame(list[last], d)) {
        found = last;
    } else {
        for (size_t i = 0; i < list.size(); ++i)
            if (QVWinCell::FormatsAreTheSame(list[i], d)) {
                found = i;
                break;
            }
    }
    if (found < list.size()) {
        QVWinCell::s_lastFormat = found;
        if (PutShortCellAtOnce(out, static_cast<int16_t>(found), d))
            return out;
        out << static_cast<int16_t>(found);
        Short(d, io);
    } else {
        if (list.size() >= static_cast<size_t>(QVWinCell::kMaxUniqueCells))
            Damaged("more distinct cell formats than a sheet holds");
        out << int16_t{-1};
        list.push_back(EntryOf(d));
        QVWinCell::s_lastFormat = list.size() - 1;
        Full(d, io);
    }
    Closing(d, io);
    return out;
}

size_t QVWinCell::ShortCellBytes(int16_t index, const data& d, uint8_t* bytes)
{
    if (d.block || (d.propertyMask & kMaskText) != 0 || d.text.GetString()[0] != 0)
        return 0;
    size_t n = 0;
    auto put = [&](const auto& v) {
        std::memcpy(bytes + n, &v, sizeof v);
        n += sizeof v;
    };
    put(index);
    put(d.leadValue);
    put(d.propertyMask);
    bytes[n++] = 0;
    put(d.cellType);
    put(d.decimals);
    if (d.propertyMask & kMaskExtended) {
        put(d.formatExtra);
        put(int32_t{0});
    }
    put(d.column);
    put(d.row);
    put(d.value);
    return n;
}

bool QVWinCell::StoresFormatIndex(const QVStream& out)
{
    return UsesUniqueCells(out.GetVPRInfo());
}

void QVWinCell::WriteWithFormatEntry(QVStream& out, size_t index, const data& d)
{
    if (!out.DataOutput())
        return;
    if (index >= s_uniqueCells.size())
        LException::Throw(kQVErrIndexOutOfRange, "no such cell format");
    s_lastFormat = index;
    if (PutShortCellAtOnce(out, static_cast<int16_t>(index), d))
        return;
    out << static_cast<int16_t>(index);
    FieldWriter io(out);
    Short(d, io);
    Closing(d, io);
}

void QVWinCell::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
    if (d.block)
        QVIODisposeHandle(d.block);   // a destination that took no data leaves it
}

void CellListAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t,
                                TranslationData& td)
{
    if (size == 0)
        return;
    CellListClass().Translate(in, out, td);
}

}  // namespace QVIO
