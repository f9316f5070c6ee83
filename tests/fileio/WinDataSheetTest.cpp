// WinDataSheetTest.cpp - data sheets in the Windows and common forms: a Macintosh cell block out as
// Windows cells and back as a new block, column formulas through the getter and setter, the occupied-cell
// count in 16 and 32 bits, and damaged sheets refused.
#include "core/CellBlock.h"
#include "fileio/formulas/FormulaConverter.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/WinDataSheet.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/TextConverter.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();

TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// Column formulas of sheet 4 as the application's calculation list would hold them.
struct Formulas {
    std::map<int, Bytes> stored;   // column -> tokens
    std::map<int, Bytes> received;
    Handle Get(int column, int sheet)
    {
        auto it = stored.find(column);
        if (sheet != 4 || it == stored.end())
            return Handle();
        Handle h = NewHandle(static_cast<Size>(it->second.size()));
        std::memcpy(*h, it->second.data(), it->second.size());
        return h;
    }
    void Set(int column, int sheet, Handle formula)
    {
        if (sheet == 4 && formula)
            received[column] = fileio_test::HandleBytes(formula);
    }
};

class WinDataSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallTextConversionForCommonFiles();
        QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter(&formulas, &Formulas::Get));
        QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter(&formulas, &Formulas::Set));
    }
    void TearDown() override
    {
        QVIOLibSetColumnFormulaSetterForRead(ColumnFormulaSetter());
        QVIOLibSetColumnFormulaGetterForWrite(ColumnFormulaGetter());
        QVWinCell::ClearUniqueCells();
    }

    static WinDataSheet MacSheet(Handle block)
    {
        WinDataSheet sheet(MacMemoryVPR(), MacMemoryParams());
        sheet.leadValue = 1;
        sheet.macSheetNumber = 4;
        sheet.macCellHandle = block;
        std::strcpy(sheet.name.GetString(), "Data 1");
        sheet.name.ResetInputStringBytes();
        return sheet;
    }

    static Bytes Write(WinDataSheet& sheet)
    {
        QVHandleStream out(kCommon, kCommonVPR);
        out << sheet;
        return fileio_test::HandleBytes(out.DetachDataHandle());
    }

    static WinDataSheet Read(const Bytes& b)
    {
        Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
        std::memcpy(*h, b.data(), b.size());
        QVHandleStream in(h, In(kCommon), kCommonVPR);
        WinDataSheet sheet(MacMemoryVPR(), MacMemoryParams());
        sheet.macSheetNumber = 4;
        in >> sheet;
        EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(b.size()));
        return sheet;
    }

    static void Dispose(WinDataSheet& s)
    {
        for (Handle h : {s.macCellHandle, s.extraBlockA, s.extraBlockB})
            if (h)
                DisposeHandle(h);
    }

    Formulas formulas;
};

CellValueRec Number(double d, uint16_t format)
{
    CellValueRec c{};
    c.flags = kCellNumber | kCellFormatted;
    c.n.number = d;
    c.n.format = static_cast<int16_t>(format);
    return c;
}

}  // namespace

TEST_F(WinDataSheetTest, AMacintoshSheetGoesOutAsWindowsCellsAndComesBackAsABlock)
{
    formulas.stored[2] = {0xFF, 0xFF, 0x01, 0x05, 0x00, 0x00};
    Handle block = CellNewHandle();
    CellValueRec money = Number(12.5, 0x0102);
    ASSERT_EQ(CellBufferSet(block, &money, 7, 3), noErr);
    CellValueRec text{};
    text.flags = kCellText;
    std::strcpy(text.text, "north");
    ASSERT_EQ(CellBufferSet(block, &text, 0, 0), noErr);
    WinDataSheet sheet = MacSheet(block);
    const Bytes common = Write(sheet);
    ASSERT_EQ(sheet.validCells.size(), 3u);
    EXPECT_EQ(sheet.validCells[0].row, -1) << "column formulas come first";

    WinDataSheet back = Read(common);
    EXPECT_STREQ(back.name.GetString(), "Data 1");
    EXPECT_EQ(formulas.received[2], formulas.stored[2]);
    ASSERT_TRUE(back.macCellHandle);
    EXPECT_EQ(CellSanity(back.macCellHandle), noErr);
    EXPECT_EQ(CellGetSize(back.macCellHandle), (3 << 16) | 7) << "8 rows, 4 columns";
    CellValueRec got{};
    ASSERT_EQ(CellGet(back.macCellHandle, &got, 7, 3), noErr);
    EXPECT_EQ(+got.n.number, 12.5);
    EXPECT_EQ(static_cast<uint16_t>(got.n.format), 0x0102);
    ASSERT_EQ(CellGet(back.macCellHandle, &got, 0, 0), noErr);
    EXPECT_STREQ(got.text, "north");
    DisposeHandle(block);
    Dispose(back);
}

TEST_F(WinDataSheetTest, ALoneCellAndASheetWithoutCells)
{
    Handle block = CellNewHandle();
    CellValueRec one = Number(1.0, 0x0202);
    ASSERT_EQ(CellBufferSet(block, &one, 7, 3), noErr);
    WinDataSheet sheet = MacSheet(block);
    WinDataSheet back = Read(Write(sheet));
    const Bytes b = fileio_test::HandleBytes(back.macCellHandle);
    int32_t word;
    std::memcpy(&word, b.data() + 16 + 18 + 31 * 4, 4);
    EXPECT_EQ(word, 2) << "slot 31 points at the first record, behind the gap";
    DisposeHandle(block);
    Dispose(back);

    // Only a column formula: the block is the one-cell empty block a new sheet has.
    formulas.stored[5] = {0x00};
    Handle empty = CellNewHandle();
    WinDataSheet formulaOnly = MacSheet(empty);
    WinDataSheet emptyBack = Read(Write(formulaOnly));
    EXPECT_EQ(CellSanity(emptyBack.macCellHandle), noErr);
    EXPECT_EQ(CellGetSize(emptyBack.macCellHandle), 0);
    EXPECT_EQ(formulas.received[5], Bytes{0x00});
    DisposeHandle(empty);
    Dispose(emptyBack);
}

TEST_F(WinDataSheetTest, OccupiedCellCountsOfSixteenAndThirtyTwoBits)
{
    // The last: more cells than the reader takes the places of at once.
    for (const auto& [rows, columns] : {std::pair{16383, 2}, std::pair{16384, 2}, std::pair{22000, 3}}) {
        SCOPED_TRACE(rows);
        Handle block = CellNewHandle();
        CellValueRec c = Number(2.0, 0x0602);
        for (int16_t column = 0; column < columns; ++column)
            for (int32_t row = 0; row < rows; ++row)
                ASSERT_EQ(CellBufferSet(block, &c, static_cast<int16_t>(row), column), noErr);
        CellValueRec last = Number(5.0, 0x0602);
        ASSERT_EQ(CellBufferSet(block, &last, static_cast<int16_t>(rows - 1), static_cast<int16_t>(columns - 1)),
                  noErr);
        WinDataSheet sheet = MacSheet(block);
        const Bytes common = Write(sheet);
        WinDataSheet back = Read(common);
        EXPECT_EQ(back.occupiedCount, static_cast<uint32_t>(columns * rows));
        EXPECT_EQ(CellSanity(back.macCellHandle), noErr);
        EXPECT_EQ(CellGetSize(back.macCellHandle), (columns - 1) << 16 | (rows - 1));
        CellValueRec got{};
        ASSERT_EQ(CellGet(back.macCellHandle, &got, static_cast<int16_t>(rows - 1), 1), noErr);
        EXPECT_EQ(+got.n.number, columns == 2 ? 5.0 : 2.0);
        ASSERT_EQ(CellGet(back.macCellHandle, &got, static_cast<int16_t>(rows - 1),
                          static_cast<int16_t>(columns - 1)), noErr);
        EXPECT_EQ(+got.n.number, 5.0);
        DisposeHandle(block);
        Dispose(back);
    }
}

TEST_F(WinDataSheetTest, DamagedSheetsAreRefused)
{
    Handle block = CellNewHandle();
    CellValueRec c = Number(3.0, 0x0602);
    ASSERT_EQ(CellBufferSet(block, &c, 2, 1), noErr);
    WinDataSheet sheet = MacSheet(block);
    const Bytes good = Write(sheet);
    DisposeHandle(block);
    auto errorOf = [](const Bytes& b) {
        try {
            WinDataSheet s = Read(b);
            Dispose(s);
        } catch (const LException& e) {
            return e.GetErrorCode();
        }
        return 0;
    };
    EXPECT_EQ(errorOf(good), 0);
    // Find the stored (column 1, row 2) entry and damage it.
    const uint8_t entry[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    const auto at = std::search(good.begin(), good.end(), entry, entry + 8) - good.begin();
    ASSERT_LT(static_cast<size_t>(at), good.size());
    Bytes farRow = good;
    std::memset(&farRow[static_cast<size_t>(at) - 2], 0xFF, 2);   // a count of 0xFFFF announces 32 bits
    EXPECT_EQ(errorOf(farRow), kQVErrReadingFile) << "a 32-bit count past the data";
    // The cell itself (its column, row and value close the data, before the two empty extra blocks) at a row
    // no cell block holds.
    Bytes rowPast = good;
    const size_t rowAt = good.size() - 8 - 8 - 4;
    ASSERT_EQ(rowPast[rowAt], 2);
    rowPast[rowAt] = 0xFF;
    rowPast[rowAt + 1] = 0x7F;   // 32,767
    EXPECT_EQ(errorOf(rowPast), kQVErrReadingFile);

    // A far cell asks for a large block from a small file: within the read budget only.
    Bytes far = good;
    const int32_t row = 30000, column = 100;
    std::memcpy(&far[rowAt], &row, 4);
    std::memcpy(&far[rowAt - 4], &column, 4);
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    memory.SetReadBudget(1 << 20);
    EXPECT_EQ(errorOf(far), memFullErr);
    memory.CleanUp();
    memory.ClearReadBudget();
}

namespace {

// Cells of many formats, each repeated: every cell of the sheet comes back as it does when it is a sheet's
// only cell (where no earlier cell's format is taken), past the formats a sheet is searched for in order and
// past the growths of the table that then holds them.
TEST_F(WinDataSheetTest, EveryCellTakesItsOwnFormatAmongManyRepeatedOnes)
{
    std::vector<std::pair<int16_t, int16_t>> places;
    std::vector<CellValueRec> values;
    Handle block = CellNewHandle();
    for (int16_t row = 0; row < 160; ++row)
        for (int16_t column = 0; column < 3; ++column) {
            // 15 styles in turn, each time with another format extra: 160 formats, each on three cells.
            CellValueRec c = Number(row * 3 + column + 0.25, static_cast<uint16_t>((row % 15) << 8 | 2));
            c.n.formatExtra = 0x0400 + row / 15;
            if (column == 2 && row % 5 == 0) {
                c = CellValueRec{};
                c.flags = kCellText;
                std::snprintf(c.text, sizeof c.text, "t%d", row);
            } else if (row % 9 == 0) {
                c.flags = kCellNumber;   // no format
            } else if (row % 7 == 0) {
                c.flags = kCellDate | kCellFormatted;
            }
            ASSERT_EQ(CellBufferSet(block, &c, row, column), noErr);
            places.emplace_back(row, column);
            values.push_back(c);
        }
    WinDataSheet sheet = MacSheet(block);
    WinDataSheet back = Read(Write(sheet));
    for (size_t k = 0; k < places.size(); ++k) {
        const auto [row, column] = places[k];
        SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
        Handle alone = CellNewHandle();
        ASSERT_EQ(CellBufferSet(alone, &values[k], 0, 0), noErr);
        WinDataSheet one = MacSheet(alone);
        WinDataSheet oneBack = Read(Write(one));
        CellValueRec expected{}, got{};
        ASSERT_EQ(CellGet(oneBack.macCellHandle, &expected, 0, 0), noErr);
        ASSERT_EQ(CellGet(back.macCellHandle, &got, row, column), noErr);
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0);
        DisposeHandle(alone);
        Dispose(oneBack);
    }
    DisposeHandle(block);
    Dispose(back);
}

}  // namespace
