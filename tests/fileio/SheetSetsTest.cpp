// SheetSetsTest.cpp - a notebook's sheets saved to a common file and read back: every kind kept with its
// id and contents, kinds from the stored flags, and data sheets' cells exact.
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "fileio/sheetrecords/SheetSets.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/text/TextConverter.h"

#include "DocumentFileSupport.h"
#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();

// Keeps the byte order, float format and alignment of p and changes only the usage. Streams that
// are written take the constants as they stand; those that are read take In(...) of the same
// constant, so both ends agree on the layout.
TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

Handle ToHandle(const Bytes& b)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(b.size()));
    if (!b.empty())
        std::memcpy(*h, b.data(), b.size());
    return h;
}

// Puts the given cells one below another in column 1, from row 0, and returns the bytes of the
// finished block. Text cells all hold "label" and ignore their format; of the numeric ones, only
// format 0x1102 carries a formatExtra, 0x0407.
Bytes Block(std::initializer_list<std::pair<uint8_t, uint16_t>> cells)
{
    Handle block = CellNewHandle();
    int16_t row = 0;
    for (auto [flags, format] : cells) {
        CellValueRec c{};
        c.flags = flags;
        if (flags & kCellText) {
            std::strcpy(c.text, "label");
        } else {
            c.n.number = 100.25 + row;
            c.n.format = static_cast<int16_t>(format);
            c.n.formatExtra = format == 0x1102 ? 0x0407 : 0;
        }
        // The row advances here, after the value above has used it, and text cells advance it too.
        // In a list whose fifth cell is text, the fourth holds 103.25 and the sixth 105.25.
        EXPECT_EQ(CellBufferSet(block, &c, row++, 1), noErr);
    }
    CellTrim(block);
    CellCompact(block);
    Bytes b = fileio_test::HandleBytes(block);
    DisposeHandle(block);
    return b;
}

// One sheet as a test describes it. The same table feeds Records and later serves as the expected
// result, and data sheets leave extra empty.
struct Sheet {
    const char* name;
    uint32_t flags;
    Bytes content, extra;
};

// Writes one memory record per sheet, with ids counting up from 11 in table order. The result
// holds handle ids and not the contents themselves, so it is usable only while those handles live.
Bytes Records(const std::vector<Sheet>& sheets)
{
    QVHandleStream out(kMem, kMemVPR);
    int16_t id = 11;
    for (const Sheet& s : sheets) {
        MacDataSheet rec;
        std::strcpy(rec.name.GetString(), s.name);
        rec.name.ResetInputStringBytes();
        rec.sheetID = id++;
        rec.sheetFlags = s.flags;
        // The 257 edges bound 256 columns. A step of 12345 is 48 points of 256 units and 57 units
        // over, so a form that stores whole points gives visibly different edges from one that
        // stores them exactly.
        for (int32_t j = 0; j < 257; ++j)
            rec.columnEdges[j] = j * 12345;
        // This is exactly 18 points of 256 units, so a whole-point form can hold it without loss.
        rec.rowHeight = 4608;
        rec.contentHandle.value = ToHandle(s.content).Id();
        rec.extraHandle.value = ToHandle(s.extra).Id();
        rec.rowLabelWidth = 33;
        SetSheetNameOutput(rec.name, kMemVPR);
        out << rec;
    }
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

// Copies the bytes out, so the offset need not be aligned for T. There is no bounds check: callers
// assert the size of the records first.
template <typename T>
T At(const Bytes& b, size_t offset)
{
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

// Follows the handle id stored in one field of the given record. A null handle gives the bytes DE
// AD, so a handle that is absent can't pass for one with empty contents.
Bytes HandleAt(const Bytes& records, size_t sheet, size_t field)
{
    const Handle h = Handle::FromId(At<uint32_t>(records, sheet * sizeof(SheetRec) + field));
    return h ? fileio_test::HandleBytes(h) : Bytes{0xDE, 0xAD};
}

}  // namespace

// Takes six sheets from memory records to a common file and back, then compares each record with
// the table it came from.
TEST(SheetSets, EverySheetIsSavedAndReadBackWithItsKindIdAndContents)
{
    InstallTextConversionForCommonFiles();
    Handle texts = NewListHandle(kListKindBS);
    const Bytes textList = fileio_test::HandleBytes(texts);
    DisposeHandle(texts);
    Bytes outline(26 + 22, 0);
    outline[24] = 1;
    outline[26] = 3;
    Bytes sorter;
    {
        // The sorter's extra bytes are made by its own record class in memory form, so the bytes
        // expected after the round trip are ones that class writes.
        QVHandleStream out(kMem, kMemVPR);
        SorterDataClass::Head head;
        head.version = 8600;
        head.viewSize = {1, 8};
        TranslationData td;
        SorterDataClass().WriteBaseData(head, out, td);
        sorter = fileio_test::HandleBytes(out.DetachDataHandle());
    }
    // "Sorter 2" is a data sheet whose name begins like a sorter's: here the stored flags must
    // decide the kind, not the name. "Data 3" covers a block in which no cell was set.
    const std::vector<Sheet> sheets = {
        {"Data 1", kSheetKindData,
         Block({{kCellNumber | kCellFormatted, 0x0102}, {kCellNumber | kCellFormatted, 0x1102},
                {kCellNumber | kCellFormatted, 0x0503}, {kCellDate | kCellFormatted, 0x8407},
                {kCellText | kCellJustSet | 2, 0}, {kCellNumber, 0}}),
         {}},
        {"Sorter 2", kSheetKindData, Block({{kCellNumber, 0}}), {}},
        {"Data 3", kSheetKindData, Block({}), {}},
        {"Outliner", kSheetKindOutliner, textList, outline},
        {"Sorter", kSheetKindSorter, Bytes(4, 0), sorter},
        {"Notes", kSheetKindText, textList, outline},
    };
    const Bytes memory = Records(sheets);

    TranslationData td;
    QVHandleStream in(ToHandle(memory), In(kMem), kMemVPR);
    QVHandleStream file(kCommon, kCommonVPR);
    SheetSetWriter writer(file);
    // The records are laid end to end with no count among them, so the writer has to be told how
    // many to take before Translate.
    writer.SetNumberOfSheets(6);
    writer.Translate(in, file, td);
    EXPECT_EQ(writer.GetNumberOfSheets(), 6) << "text, sorter and outliner sheets are saved too";
    const Bytes common = fileio_test::HandleBytes(file.DetachDataHandle());

    QVHandleStream fileIn(ToHandle(common), In(kCommon), kCommonVPR);
    QVHandleStream back(kMem, kMemVPR);
    {
        // The reader is built on the output stream, and this block ends its life before the
        // stream's handle is detached.
        SheetSetReader reader(back);
        reader.SetNumberOfSheets(6);
        reader.Translate(fileIn, back, td);
    }
    // The marker at the very end shows that the reader took all the bytes written, with none left
    // over from the last sheet.
    EXPECT_EQ(fileIn.GetMarker(), static_cast<int32_t>(common.size()));
    const Bytes records = fileio_test::HandleBytes(back.DetachDataHandle());
    // This must stop the test on failure, because the loop below indexes into the records without
    // checking.
    ASSERT_EQ(records.size(), 6 * sizeof(SheetRec));
    for (size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(sheets[i].name);
        const size_t at = i * sizeof(SheetRec);
        EXPECT_EQ(At<uint32_t>(records, at + offsetof(SheetRec, flags)), sheets[i].flags);
        EXPECT_EQ(At<int16_t>(records, at + offsetof(SheetRec, id)), 11 + static_cast<int16_t>(i));
        // The record starts with the name as a length byte followed by its characters: "Data 1" is
        // a 6 and then six bytes.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&records[at + 1]), records[at]), sheets[i].name);
        EXPECT_EQ(At<int32_t>(records, at + offsetof(SheetRec, colEdge) + 4 * 256), 256 * 12345);
        EXPECT_EQ(At<int16_t>(records, at + offsetof(SheetRec, rowLabelWidth)), 33);
        EXPECT_EQ(HandleAt(records, i, offsetof(SheetRec, content)), sheets[i].content);
        if (!sheets[i].extra.empty()) {
            EXPECT_EQ(HandleAt(records, i, offsetof(SheetRec, extra)), sheets[i].extra);
        }
    }
}

// Saving into a compound file's stream translates each data sheet's exact cell block straight into the
// stream; it must write the bytes the sheet set takes in a handle stream, after whatever comes before it and
// for a block bigger than the stream's write window, whose size is patched far behind.
TEST(SheetSets, SavedStraightIntoACompoundFileTheBytesAreThoseOfAHandle)
{
    InstallTextConversionForCommonFiles();
    Handle big = CellNewHandle();
    // Fills 50,000 cells with a mix of kinds. Cells whose row and column sum to a multiple of 11
    // are unformatted, and the high byte of the format runs through 0 to 13: a sum of 30 gives
    // 0x0202.
    for (int16_t row = 0; row < 200; ++row)
        for (int16_t column = 0; column < 250; ++column) {
            CellValueRec c{};
            c.flags = (row + column) % 11 == 0 ? kCellNumber : kCellNumber | kCellFormatted;
            c.n.number = row * 0.5 - column;
            c.n.format = static_cast<int16_t>(((row + column) % 14) << 8 | 2);
            if ((row * 7 + column) % 97 == 0) {
                // The record is cleared again so that nothing of the number and format set above
                // remains in a text cell. Row 0, column 97 becomes "r0c97".
                c = CellValueRec{};
                c.flags = kCellText;
                std::snprintf(c.text, sizeof c.text, "r%dc%d", row, column);
            }
            ASSERT_EQ(CellBufferSet(big, &c, row, column), noErr);
        }
    const Bytes bigBlock = fileio_test::HandleBytes(big);
    DisposeHandle(big);
    // Guards the premise of the test: with a smaller block the comparison could pass without the
    // stream's write window ever being exceeded.
    ASSERT_GT(bigBlock.size(), 1100000u);
    Handle texts = NewListHandle(kListKindBS);
    const Bytes textList = fileio_test::HandleBytes(texts);
    DisposeHandle(texts);
    Bytes outline(26 + 22, 0);
    outline[24] = 1;
    outline[26] = 3;
    const std::vector<Sheet> sheets = {
        {"Small", kSheetKindData,
         Block({{kCellNumber | kCellFormatted, 0x0102}, {kCellDate | kCellFormatted, 0x8407},
                {kCellText | kCellJustSet | 2, 0}, {kCellNumber, 0}}),
         {}},
        {"Notes", kSheetKindText, textList, outline},
        {"Empty", kSheetKindData, Block({}), {}},
        {"Big", kSheetKindData, bigBlock, {}},
    };
    const Bytes memory = Records(sheets);
    const Bytes before = {1, 2, 3, 4, 5, 6, 7};   // the sheets start at no round offset

    TranslationData td;
    Bytes expected;
    {
        QVHandleStream in(ToHandle(memory), In(kMem), kMemVPR);
        QVHandleStream file(kCommon, kCommonVPR);
        SheetSetWriter writer(file);
        writer.SetNumberOfSheets(4);
        writer.Translate(in, file, td);
        expected = fileio_test::HandleBytes(file.DetachDataHandle());
    }
    fileio_test::ScratchDir dir;
    const std::string path = dir.Path("sheets.cfb");
    {
        // These are the same records as in the pass above, so the handles they name must have come
        // through that pass intact.
        QVHandleStream in(ToHandle(memory), In(kMem), kMemVPR);
        QVStructuredStorageStream file(FileRef{path}, kCommon, kCommonVPR);
        file.OpenDataFork(2);
        int32_t count = static_cast<int32_t>(before.size());
        ASSERT_EQ(file.PutBytesNoAlignment(before.data(), count), 0);
        SheetSetWriter writer(file);
        writer.SetNumberOfSheets(4);
        writer.Translate(in, file, td);
        file.MarkWriteComplete();
        file.CloseDataFork();
    }
    // The stream has been closed and destroyed by now, so the contents are read from the finished
    // file. The seven leading bytes are then cut off, leaving only what the sheet set wrote.
    Bytes contents = fileio_test::CompoundContents(path);
    ASSERT_GE(contents.size(), before.size());
    contents.erase(contents.begin(), contents.begin() + static_cast<std::ptrdiff_t>(before.size()));
    ASSERT_EQ(contents.size(), expected.size());
    EXPECT_TRUE(contents == expected);
}

TEST(SheetSets, AWindowsProducersSheetsAreToldApartByName)
{
    InstallTextConversionForCommonFiles();
    Bytes sorter;
    {
        QVHandleStream out(kMem, kMemVPR);
        SorterDataClass::Head head;
        head.version = 8600;
        TranslationData td;
        SorterDataClass().WriteBaseData(head, out, td);
        sorter = fileio_test::HandleBytes(out.DetachDataHandle());
    }
    const std::vector<Sheet> sheets = {
        {"Sorter", kSheetKindSorter, Bytes(4, 0), sorter},
        {"Values", kSheetKindData, Block({{kCellNumber, 0}}), {}},
    };
    TranslationData td;
    QVHandleStream in(ToHandle(Records(sheets)), In(kMem), kMemVPR);
    QVHandleStream file(kCommon, kCommonVPR);
    SheetSetWriter writer(file);
    writer.SetNumberOfSheets(2);
    writer.Translate(in, file, td);
    Bytes common = fileio_test::HandleBytes(file.DetachDataHandle());
    // The sorter's stored flags say "data sheet": a Windows producer's reader goes by the name.
    const std::string name = "Sorter";
    // Finding the name first keeps the search for the flags from stopping at an equal run of four
    // bytes earlier in the file.
    const auto at = std::search(common.begin(), common.end(), name.begin(), name.end()) - common.begin();
    const uint8_t flags[4] = {kSheetKindSorter, 0, 0, 0};
    const auto flagsAt = std::search(common.begin() + at, common.end(), flags, flags + 4) - common.begin();
    // A failed search gives the size of the data as its index, and the assignment below would then
    // write past the end.
    ASSERT_LT(static_cast<size_t>(flagsAt), common.size());
    common[static_cast<size_t>(flagsAt)] = kSheetKindData;

    // Only the version and platform description differs from the one used for writing; the stream
    // parameters stay the same, so the reader's choice of rules rests on this value.
    const VPRInfo windowsFile(kVersion7, kPlatformWin, kRepresentationFile);
    QVHandleStream fileIn(ToHandle(common), In(kCommon), windowsFile);
    QVHandleStream back(kMem, kMemVPR);
    {
        SheetSetReader reader(back);
        reader.SetNumberOfSheets(2);
        reader.Translate(fileIn, back, td);
    }
    const Bytes records = fileio_test::HandleBytes(back.DetachDataHandle());
    ASSERT_EQ(records.size(), 2 * sizeof(SheetRec));
    EXPECT_EQ(At<uint32_t>(records, offsetof(SheetRec, flags)), kSheetKindSorter);
    EXPECT_EQ(HandleAt(records, 0, offsetof(SheetRec, extra)), sorter);
    // Its data sheet takes the Windows sheet's columns (whole points), row height and row-label width.
    const size_t data = sizeof(SheetRec);
    // The first edge comes back as 48 whole points, 12288, where the memory record had 12345.
    EXPECT_EQ(At<int32_t>(records, data + offsetof(SheetRec, colEdge) + 4), 256 * (12345 / 256));
    // Columns 0-254 come as whole points, each edge the one before it plus its width; the last edge, which the
    // Windows form does not store, is the one before it plus 80 points whatever the sheet had there.
    int32_t edge = 0;
    for (int k = 1; k <= 255; ++k) {
        // The widths are differences of rounded-down edges, so they vary while the error never
        // builds up: the first four columns are 48 points wide and the fifth is 49, since 5 *
        // 12345 / 256 is 241 and 4 * 12345 / 256 is 192.
        edge += 256 * ((k * 12345) / 256 - ((k - 1) * 12345) / 256);
        ASSERT_EQ(At<int32_t>(records, data + offsetof(SheetRec, colEdge) + 4 * size_t(k)), edge) << "edge " << k;
    }
    EXPECT_EQ(At<int32_t>(records, data + offsetof(SheetRec, colEdge) + 4 * 256), edge + 20480);
    // Shows that the check above can tell a derived edge from a copied one: 3147776 + 20480 is
    // 3168256, against 3160320 in the sheet.
    EXPECT_NE(edge + 20480, 256 * 12345) << "the sheet's own last edge was another";
    EXPECT_EQ(At<int32_t>(records, data + offsetof(SheetRec, rowHeight)), 4608);
    // The memory record had 33, so this width, unlike the row height, does not come back as it was
    // set.
    EXPECT_EQ(At<int16_t>(records, data + offsetof(SheetRec, rowLabelWidth)), 47);
}

TEST(SheetSets, AWindowsProducersColumnWidthsPastTheCoordinateRangeAreRefused)
{
    InstallTextConversionForCommonFiles();
    const std::vector<Sheet> sheets = {{"Values", kSheetKindData, Block({{kCellNumber, 0}}), {}}};
    TranslationData td;
    QVHandleStream in(ToHandle(Records(sheets)), In(kMem), kMemVPR);
    QVHandleStream file(kCommon, kCommonVPR);
    SheetSetWriter writer(file);
    writer.SetNumberOfSheets(1);
    writer.Translate(in, file, td);
    const Bytes common = fileio_test::HandleBytes(file.DetachDataHandle());
    // The first column entry: column 0, width 48 points (12,345 LCS), as the writer stores it.
    const uint8_t entry[8] = {0, 0, 0, 0, 48, 0, 0, 0};
    const auto at = static_cast<size_t>(std::search(common.begin(), common.end(), entry, entry + 8) - common.begin());
    // Without a match the index equals the size, and the copy below would land outside the data.
    ASSERT_LT(at, common.size());
    const VPRInfo windowsFile(kVersion7, kPlatformWin, kRepresentationFile);
    // Times 256 units a point, both widths come to 0 in 32 bits, so a range check on the wrapped
    // product would let them through. The second is also negative when read as a signed number.
    for (const uint32_t width : {0x01000000u, 0x80000000u}) {
        Bytes damaged = common;
        // Skips the entry's four-byte column number and replaces only its width. Each pass damages
        // a fresh copy, so the two widths are tried independently.
        std::memcpy(damaged.data() + at + 4, &width, 4);
        QVHandleStream fileIn(ToHandle(damaged), In(kCommon), windowsFile);
        QVHandleStream back(kMem, kMemVPR);
        SheetSetReader reader(back);
        reader.SetNumberOfSheets(1);
        try {
            reader.Translate(fileIn, back, td);
            ADD_FAILURE() << "width " << width << " was read";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile);
        }
    }
}
