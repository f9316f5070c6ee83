// CellListPiecesTest.cpp - a common file's cell list translated within its block in pieces at once gives the
// bytes the walk in one piece gives, for records of every kind with pieces meeting between kinds, and fails
// as that walk fails, with the block as it leaves it, for lists damaged within one piece or across two.
#include "core/CellBlock.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/ParallelWork.h"
#include "fileio/text/TextConverter.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommonIn = TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8,
                                                      kStreamUsageInput);
const TranslationParams kCommonOut = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();

constexpr int16_t kRows = 60;
constexpr int16_t kColumns = 40;
constexpr size_t kTable = 28;                            // the common form's table
constexpr size_t kRecords = kTable + 4 * kRows * kColumns + 2;   // its first record

Handle ToHandle(const Bytes& b)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

uint32_t Get32(const Bytes& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A sheet's block in memory whose records, in their stored order, change kind at nearly every record:
// numbers, formatted numbers, texts of many lengths (some longer than a cell holds, some of two-byte
// characters), justifications alone; a few slots empty, the slots filled from the last row up.
Bytes MixedSheet()
{
    Handle block = CellNewHandle();
    int k = 0;
    for (int16_t row = kRows - 1; row >= 0; --row) {
        for (int16_t column = 0; column < kColumns; ++column, ++k) {
            if (k % 17 == 3)
                continue;
            CellValueRec c{};
            switch (k % 5) {
            case 0:
                c.flags = kCellNumber;
                c.n.number = k % 11 ? k * 0.37 - 80 : std::numeric_limits<double>::quiet_NaN();
                break;
            case 1:
                c.flags = kCellNumber | kCellFormatted;
                c.n.number = std::ldexp(1.0, k % 900 - 450);
                c.n.format = static_cast<int16_t>((k % 14) << 8 | 2);
                c.n.formatExtra = k % 3 ? 0 : 0x0409;
                break;
            case 2: {
                c.flags = kCellText;
                std::string text = "t" + std::string(static_cast<size_t>(k % 13), 'a' + k % 26);
                if (k % 50 == 2)
                    for (text.clear(); text.size() < 300;)
                        text += "\xC3\xA9";
                std::strncpy(c.text, text.c_str(), sizeof c.text - 1);
                break;
            }
            case 3:
                c.flags = kCellJustSet;
                c.justification = 2;
                break;
            default:
                c.flags = kCellNumber;
                c.n.number = -static_cast<double>(k);
                break;
            }
            EXPECT_EQ(CellBufferSet(block, &c, row, column), noErr);
        }
    }
    EXPECT_EQ(CellTrim(block), noErr);
    CellCompact(block);
    EXPECT_EQ(CellSanity(block), noErr);
    Bytes b = fileio_test::HandleBytes(block);
    DisposeHandle(block);
    return b;
}

// A sheet of rows x columns in memory, made byte by byte (far more cells, and longer texts, than the
// editing calls make): numbers, every 7th slot formatted, a few empty, and the text textOf gives for a
// slot where it gives one.
Bytes SheetOf(int32_t rows, int32_t columns, const std::function<bool(int32_t, std::string&)>& textOf)
{
    const int32_t cells = rows * columns;
    const int32_t dataOffset = 18 + 4 * cells;
    Bytes data(2, 0);
    std::vector<int32_t> table(static_cast<size_t>(cells), 0);
    for (int32_t slot = 0; slot < cells; ++slot) {
        if (slot % 97 == 5)
            continue;
        table[static_cast<size_t>(slot)] = static_cast<int32_t>(data.size());
        std::string text;
        const bool isText = textOf(slot, text);
        const uint8_t flags = isText ? kCellText : slot % 7 == 0 ? kCellNumber | kCellFormatted : kCellNumber;
        const uint32_t head = static_cast<uint32_t>(flags) << 24 | static_cast<uint32_t>(slot);
        const size_t start = data.size();
        data.resize(start + 4);
        std::memcpy(&data[start], &head, 4);
        if (isText) {
            data.insert(data.end(), text.begin(), text.end());
            data.resize(data.size() + 2 - text.size() % 2, 0);   // the zero, padded to an even length
        } else {
            const double value = slot * 0.5 - 1000;
            data.resize(start + ((flags & kCellFormatted) ? 20 : 14), 0);
            std::memcpy(&data[start + 4], &value, 8);
        }
    }
    Bytes b(4 + sizeof(CellBlockHeaderRec), 0);
    Put32(b, 0, 4);
    const CellBlockHeaderRec h{static_cast<int16_t>(rows - 1), static_cast<int16_t>(columns - 1), -1, dataOffset,
                               dataOffset + static_cast<int32_t>(data.size()), 0};
    std::memcpy(&b[4], &h, sizeof h);
    const uint8_t* entries = reinterpret_cast<const uint8_t*>(table.data());
    b.insert(b.end(), entries, entries + 4 * table.size());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes ToCommon(const Bytes& mem)
{
    QVHandleStream in(ToHandle(mem), TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2,
                                                       kStreamUsageInput), kMemVPR);
    QVHandleStream out(kCommonOut, kCommonVPR);
    TranslationData td;
    CellListClass().Translate(in, out, td);
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// The source marks of the records of a common form's list, in their stored order.
std::vector<size_t> RecordMarks(const Bytes& common)
{
    std::vector<size_t> marks;
    const size_t end = 4 + Get32(common, 20);
    for (size_t at = kRecords; at < end;) {
        marks.push_back(at);
        const uint8_t flags = common[at + 3];
        if (flags & kCellText)
            at += (4 + std::strlen(reinterpret_cast<const char*>(&common[at + 4])) + 1 + 3) & ~size_t{3};
        else if (flags & kCellNumber)
            at += (flags & kCellFormatted) ? 24 : 20;
        else
            at += 4;
    }
    return marks;
}

struct Outcome {
    Bytes bytes;
    int32_t code = 0;
    std::string message;
    int32_t pieces = 0;
};

Outcome InPlace(const Bytes& common, int64_t recordsInPieces)
{
    Handle h = ToHandle(common);
    TranslationData td;
    Outcome o;
    try {
        EXPECT_TRUE(CellListClass::TranslateInPlace(h, kCommonIn, kCommonVPR, kMem, kMemVPR, td, recordsInPieces,
                                                    &o.pieces));
    } catch (const LException& e) {
        o.code = e.GetErrorCode();
        o.message = e.what();
    }
    o.bytes = fileio_test::HandleBytes(h);
    QVIODisposeHandle(h);
    return o;
}

Outcome InPieces(const Bytes& common)
{
    return InPlace(common, 0);
}

Outcome InOneWalk(const Bytes& common)
{
    return InPlace(common, std::numeric_limits<int64_t>::max());
}

class CellListPiecesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallTextConversionForCommonFiles(); }
};

}  // namespace

TEST_F(CellListPiecesTest, SoundListsGiveTheBytesOfOneWalk)
{
    const Bytes common = ToCommon(MixedSheet());

    Bytes withFree = common;   // free bytes after the used end
    Put32(withFree, 24, 12);
    withFree.insert(withFree.end(), 12, 0xEE);
    Bytes shortWalk = common;   // the records end before the used end
    Put32(shortWalk, 20, Get32(common, 20) + 8);
    shortWalk.insert(shortWalk.end(), 8, 0);
    struct Case {
        const char* name;
        const Bytes* list;
        bool inPieces;   // translated in pieces, not left to the one walk
    };
    Handle wideBlock = ToHandle(SheetOf(3000, 256, [](int32_t slot, std::string& text) {
        text = "s" + std::to_string(slot);
        return slot % 31 == 0;
    }));
    EXPECT_EQ(CellSanity(wideBlock), noErr);
    const Bytes wide = ToCommon(fileio_test::HandleBytes(wideBlock));
    QVIODisposeHandle(wideBlock);
    // Texts of every length a common file holds, at the cut of a memory cell and around it, of printable
    // ASCII at both ends of its range and of other characters (a tab, DEL, two-byte characters, a byte of
    // no character).
    const std::string kinds[] = {"plain ~ text", "a\ttab", "del\x7F", "caf\xC3\xA9", "lone \xE9 byte", " ", "~"};
    const int lengths[] = {0, 1, 2, 3, 4, 5, 253, 254, 255, 256, 257, 300, 509, 510};
    const Bytes texts = ToCommon(SheetOf(40, 30, [&](int32_t slot, std::string& text) {
        if (slot % 3 != 0)
            return false;
        const std::string& kind = kinds[static_cast<size_t>(slot / 3) % std::size(kinds)];
        const size_t length = static_cast<size_t>(lengths[static_cast<size_t>(slot / 21) % std::size(lengths)]);
        for (text.clear(); text.size() < length;)
            text += kind;
        text.resize(length);
        return true;
    }));
    const Case cases[] = {
        {"records of every kind", &common, true},
        {"a full-width sheet, moved down in many chunks", &wide, true},
        {"texts of every length and kind", &texts, true},
        {"free bytes after the used end", &withFree, true},
        {"records ending before the used end", &shortWalk, false},
    };
    for (const Case& c : cases) {
        const Outcome pieces = InPieces(*c.list);
        const Outcome one = InOneWalk(*c.list);
        EXPECT_EQ(one.code, 0) << c.name << ": " << one.message;
        EXPECT_EQ(pieces.code, 0) << c.name << ": " << pieces.message;
        EXPECT_EQ(pieces.bytes, one.bytes) << c.name;
        EXPECT_EQ(one.pieces, 0) << c.name;
        if (ParallelHelpers() > 0) {
            EXPECT_EQ(pieces.pieces > 1, c.inPieces) << c.name << ": " << pieces.pieces << " pieces";
        }
    }
    // And the bytes of a translation into a new block.
    QVHandleStream in(ToHandle(common), kCommonIn, kCommonVPR);
    QVHandleStream out(kMem, kMemVPR);
    TranslationData td;
    CellListClass().Translate(in, out, td);
    EXPECT_EQ(InPieces(common).bytes, fileio_test::HandleBytes(out.DetachDataHandle()));
}

TEST_F(CellListPiecesTest, DamagedListsFailAsOneWalkFails)
{
    const Bytes common = ToCommon(MixedSheet());
    const std::vector<size_t> marks = RecordMarks(common);
    ASSERT_GT(marks.size(), 1000u);
    const size_t first = marks.front();
    const size_t middle = marks[marks.size() / 2];
    const size_t last = marks.back();
    const uint32_t slotMask = 0xFFFFFF;
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        bool fails;
    };
    const Case cases[] = {
        {"a slot named in the first piece and the last",
         [&](Bytes& b) { Put32(b, last, (Get32(b, last) & ~slotMask) | (Get32(b, first) & slotMask)); }, true},
        {"two neighbours naming one slot",
         [&](Bytes& b) {
             const size_t next = marks[marks.size() / 2 + 1];
             Put32(b, next, (Get32(b, next) & ~slotMask) | (Get32(b, middle) & slotMask));
         },
         true},
        {"a back reference outside the table",
         [&](Bytes& b) { Put32(b, middle, (Get32(b, middle) & ~slotMask) | (kRows * kColumns + 5)); }, true},
        {"a record past the used end", [&](Bytes& b) { Put32(b, 20, Get32(b, 20) - 2); Put32(b, 24, 2); }, true},
        {"the last record of another kind", [&](Bytes& b) { b[last + 3] = kCellNumber | kCellFormatted; }, true},
        {"a text without its end in the last piece",
         [&](Bytes& b) {
             for (size_t k = marks.size() - 1; k > 0; --k)
                 if (b[marks[k] + 3] & kCellText) {
                     std::memset(&b[marks[k] + 4], 'x', b.size() - marks[k] - 4);
                     break;
                 }
         },
         true},
        {"an occupied slot no record names",
         [&](Bytes& b) {
             for (size_t slot = 0;; ++slot)
                 if (Get32(b, kTable + 4 * slot) == 0) {
                     Put32(b, kTable + 4 * slot, 2);
                     break;
                 }
         },
         true},
        {"the list cut inside its last record", [&](Bytes& b) { b.resize(b.size() - 3); }, true},
        {"table entries inside records", [&](Bytes& b) {
             for (size_t slot = 0; slot < size_t{kRows} * kColumns; slot += 7)
                 if (Get32(b, kTable + 4 * slot) != 0)
                     Put32(b, kTable + 4 * slot, Get32(b, kTable + 4 * slot) + 6);
         },
         false},
    };
    for (const Case& c : cases) {
        Bytes damaged = common;
        c.damage(damaged);
        const Outcome pieces = InPieces(damaged);
        const Outcome one = InOneWalk(damaged);
        EXPECT_EQ(one.code != 0, c.fails) << c.name << ": " << one.message;
        EXPECT_EQ(pieces.code, one.code) << c.name;
        EXPECT_EQ(pieces.message, one.message) << c.name;
        EXPECT_EQ(pieces.bytes, one.bytes) << c.name;
        EXPECT_EQ(pieces.pieces, 0) << c.name << ": a fault leaves the list to the one walk";
    }
}
