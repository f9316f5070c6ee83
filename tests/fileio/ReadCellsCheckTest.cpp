// ReadCellsCheckTest.cpp - the check of a big cell block a read made, in pieces at once, answers what
// CellSanity answers: for a sound block, and for blocks damaged in the table, in the records and at the ends,
// near the cuts of the walk as well as inside them.
#include "fileio/sheetrecords/ReadCellsCheck.h"

#include "core/CellBlock.h"
#include "toolbox/memory/Handles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace QVIO;

namespace {

// Compares CheckReadCells with CellSanity on one large synthetic cell block and on copies of it,
// each damaged in one way. The block is built once as plain bytes; a case changes its copy through
// the accessors, and the bytes then go into a handle that both checks read. The two must give the
// same code, and that code must be noErr for the sound block alone. A second test does the same
// for a small new block, before and after its size stops matching its header.
constexpr int32_t kRows = 3000;
constexpr int32_t kColumns = 256;
constexpr int32_t kHeader = 4;   // the header's offset in the block

// A block of kRows x kColumns in the memory layout, well over the size that is checked in pieces: numbers,
// formatted numbers, texts and bare justifications, a few slots empty, the records stored in the reverse of
// the table's order so that the table's entries fall as the slots rise.
struct BigBlock {
    std::vector<char> bytes;
    std::vector<int32_t> at;   // each slot's record, from the data area (0: empty)

    BigBlock()
    {
        const int32_t cells = kRows * kColumns;
        // An 18-byte header, then one 4-byte entry per slot: 18 + 4 * 768,000 = 3,072,018, counted
        // from the header and not from the start of the block.
        const int32_t dataOffset = 18 + 4 * cells;
        // Two bytes of filler keep the first record off offset 0, which in the table means an
        // empty slot.
        std::vector<char> data(2, 0);
        at.assign(static_cast<size_t>(cells), 0);
        for (int32_t slot = cells - 1; slot >= 0; --slot) {
            if (slot % 97 == 5)
                continue;
            at[static_cast<size_t>(slot)] = static_cast<int32_t>(data.size());
            uint8_t flags = kCellNumber;
            std::string text;
            // The order of these tests decides the kind: slot 0 divides by both 31 and 7 and
            // becomes a text.
            if (slot % 31 == 0) {
                flags = kCellText;
                text = "s" + std::to_string(slot);
            } else if (slot % 7 == 0) {
                flags = kCellNumber | kCellFormatted;
            } else if (slot % 53 == 1) {
                flags = 0x02;   // a justification alone
            }
            // Flags fill the top byte and the slot number the low 24 bits, which 767,999 fits.
            const uint32_t head = static_cast<uint32_t>(flags) << 24 | static_cast<uint32_t>(slot);
            const size_t start = data.size();
            data.resize(start + 4);
            std::memcpy(data.data() + start, &head, 4);
            if (flags & kCellText) {
                data.insert(data.end(), text.begin(), text.end());
                data.push_back(0);
                // Records start at even offsets, so a text of odd length with its terminator gets
                // one more zero: slot 0 takes 4 + "s0" + terminator + pad = 8 bytes. The other
                // kinds take 4, 14 or 20 bytes, already even.
                if (data.size() % 2)
                    data.push_back(0);
            } else if (flags & kCellNumber) {
                const double value = slot * 0.5;
                data.resize(start + ((flags & kCellFormatted) ? 20 : 14), 0);
                std::memcpy(data.data() + start + 4, &value, 8);
            }
        }
        bytes.assign(static_cast<size_t>(kHeader) + static_cast<size_t>(dataOffset), 0);
        const int32_t headerAt = kHeader;
        std::memcpy(bytes.data(), &headerAt, 4);
        CellBlockHeaderRec h{};
        h.lastRow = kRows - 1;
        h.lastColumn = kColumns - 1;
        h.mark = -1;
        h.dataOffset = dataOffset;
        // Counted from the header like dataOffset, so the whole block is kHeader + usedEnd +
        // freeBytes long. Damage to one of these fields has to adjust the others if it is not to
        // trip the size check as well.
        h.usedEnd = dataOffset + static_cast<int32_t>(data.size());
        h.freeBytes = 0;
        std::memcpy(bytes.data() + kHeader, &h, sizeof h);
        std::memcpy(bytes.data() + kHeader + sizeof h, at.data(), 4 * at.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
    }

    CellBlockHeaderRec Header() const
    {
        CellBlockHeaderRec h;
        std::memcpy(&h, bytes.data() + kHeader, sizeof h);
        return h;
    }
    void SetHeader(const CellBlockHeaderRec& h) { std::memcpy(bytes.data() + kHeader, &h, sizeof h); }
    char* Table() { return bytes.data() + kHeader + sizeof(CellBlockHeaderRec); }
    char* Data() { return bytes.data() + kHeader + Header().dataOffset; }
    // Changes the table in the bytes only; at keeps the original offsets, so Record still finds a
    // record whose entry was damaged.
    void SetEntry(int32_t slot, int32_t value) { std::memcpy(Table() + 4 * static_cast<size_t>(slot), &value, 4); }
    char* Record(int32_t slot) { return Data() + at[static_cast<size_t>(slot)]; }
    void SetHead(int32_t slot, uint32_t head) { std::memcpy(Record(slot), &head, 4); }
    uint32_t Head(int32_t slot)
    {
        uint32_t head;
        std::memcpy(&head, Record(slot), 4);
        return head;
    }
};

// Runs both checks on the same handle, CellSanity first, returning the code of CheckReadCells and
// leaving the other in sanity.
OSErr Check(const std::vector<char>& bytes, OSErr* sanity)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    EXPECT_TRUE(h);
    std::memcpy(*h, bytes.data(), bytes.size());
    *sanity = CellSanity(h);
    const OSErr checked = CheckReadCells(h);
    DisposeHandle(h);
    return checked;
}

}  // namespace

TEST(ReadCellsCheck, AnswersAsCellSanityForSoundAndDamagedBlocks)
{
    constexpr int32_t kCells = kRows * kColumns;
    constexpr int32_t kLast = kCells - 1;   // stored first: the first record of the data
    // Slot 384,002. It and the slots one and three above it are neither empty nor special, so the
    // cases below that use them damage plain 14-byte number records.
    constexpr int32_t kMiddle = kCells / 2 + 2;
    struct Case {
        const char* name;
        std::function<void(BigBlock&)> damage;
        bool sound;
    };
    const Case cases[] = {
        {"sound", [](BigBlock&) {}, true},
        {"odd entry", [](BigBlock& b) { b.SetEntry(kMiddle, b.at[kMiddle] + 1); }, false},
        {"entry past the data", [](BigBlock& b) { b.SetEntry(kMiddle, b.Header().usedEnd); }, false},
        {"negative entry", [](BigBlock& b) { b.SetEntry(3, -2); }, false},
        {"record naming another slot", [](BigBlock& b) { b.SetHead(kMiddle, (b.Head(kMiddle) & 0xFF000000u) | 3u); },
         false},
        {"two entries on one record", [](BigBlock& b) { b.SetEntry(kMiddle + 1, b.at[kMiddle]); }, false},
        {"empty entry of a stored record", [](BigBlock& b) { b.SetEntry(kMiddle, 0); }, false},
        {"first record's entry emptied", [](BigBlock& b) { b.SetEntry(kLast, 0); }, false},
        {"number record shortened to a justification",
         [](BigBlock& b) { b.SetHead(kMiddle + 3, (b.Head(kMiddle + 3) & 0xFFFFFFu) | 0x02000000u); }, false},
        {"text without its terminator",
         [](BigBlock& b) {
             // Slot 124,000 holds "s124000" and its terminator, exactly these 8 bytes, so the text
             // now runs on into the record stored after it, that of slot 123,999.
             char* text = b.Record(31 * 4000) + 4;
             std::memset(text, 'x', 8);
         },
         false},
        {"used end two bytes short",
         [](BigBlock& b) {
             CellBlockHeaderRec h = b.Header();
             h.usedEnd -= 2;
             // Moving the two bytes to the free count keeps the total equal to the handle's size,
             // so the damage left to find is slot 0's record, stored last, losing its terminator
             // and pad.
             h.freeBytes += 2;
             b.SetHeader(h);
         },
         false},
        {"used end past the records",
         [](BigBlock& b) {
             CellBlockHeaderRec h = b.Header();
             h.usedEnd += 4;
             b.SetHeader(h);
             // The block grows with the used end, so the sizes still agree and what is wrong is
             // four bytes that belong to no record.
             b.bytes.resize(b.bytes.size() + 4, 0);
         },
         false},
        {"free bytes not the handle's rest",
         [](BigBlock& b) {
             CellBlockHeaderRec h = b.Header();
             h.freeBytes = 6;
             b.SetHeader(h);
         },
         false},
        {"bad mark", [](BigBlock& b) {
             CellBlockHeaderRec h = b.Header();
             h.mark = 0;
             b.SetHeader(h);
         },
         false},
        {"last record's entry off by two", [](BigBlock& b) { b.SetEntry(0, b.at[0] + 2); }, false},
    };
    const BigBlock sound;
    // Keeps the block above 8 MiB, so that a smaller one cannot quietly turn this into a test of
    // the unsplit check.
    ASSERT_GT(sound.bytes.size(), size_t{8} << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BigBlock block = sound;
        c.damage(block);
        OSErr sanity = noErr;
        const OSErr checked = Check(block.bytes, &sanity);
        EXPECT_EQ(checked, sanity);
        EXPECT_EQ(checked == noErr, c.sound);
    }
}

TEST(ReadCellsCheck, SmallBlocksAreCheckedWhole)
{
    Handle block = CellNewHandle();
    ASSERT_TRUE(block);
    EXPECT_EQ(CheckReadCells(block), noErr);
    SetHandleSize(block, GetHandleSize(block) + 2);   // the size no longer matches the header
    EXPECT_EQ(CheckReadCells(block), CellSanity(block));
    // Needed beside the comparison above, which would also hold if both checks wrongly accepted
    // the block.
    EXPECT_NE(CheckReadCells(block), noErr);
    DisposeHandle(block);
}
