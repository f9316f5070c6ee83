// BiffWorkbook.cpp - the workbook globals and the sheet substreams of a BIFF5/BIFF8 workbook stream.
//
// Bodies of the records read (little-endian; BIFF5 strings are byte strings in the code page, BIFF8
// strings carry an option byte, see BiffRecords.h):
//   BOF          0 version (0x0500 BIFF5, 0x0600 BIFF8), 2 substream type
//   BOUNDSHEET   0 stream offset of the sheet's BOF (4), 4 state, 5 kind, 6 name (8-bit length)
//   CODEPAGE     0 code page (2)          DATEMODE  0 1 = 1904 date system (2)
//   XF           2 number format id (2)   FORMAT    0 format id (2), 2 format code (BIFF8 16-bit
//                                                   length, BIFF5 8-bit length)
//   SST          0 total uses (4), 4 unique strings (4), 8 the strings, continuing in CONTINUE records
// Cell records all start with row (2), column (2), cell format XF index (2):
//   NUMBER 6 double    RK 6 RK number    LABELSST 6 string index (4)    LABEL, RSTRING 6 string
//   MULRK  4 n x (XF (2), RK (4)), last column (2)    MULBLANK 4 n x XF (2), last column (2)
//   BOOLERR, BLANK: no text
//   FORMULA 6 cached result (8): a double, or when bytes 12-13 are 0xFFFF byte 6 says 0 text (in
//          the STRING record that follows), 1 boolean, 2 error, 3 empty text
#include "cellpump/BiffWorkbook.h"

#include "cellpump/BiffRecords.h"
#include "cellpump/CellText.h"
#include "cellpump/GsfSupport.h"

#include <map>

namespace cellpump {

namespace {

// Reads a workbook stream held in memory and reports the cells of one sheet at a time to a
// CellSink. OpenBiff finds the stream in the compound file, copies it into the book and calls
// Load, which walks the globals for sheet names and offsets, the date system, date styles and the
// place of the shared strings. ScanSheet decodes those strings if values are wanted, then runs a
// SheetScan from the sheet's BOF to its EOF. Records point into the stream, so it must stay
// unchanged once loaded. Failures leave a message in error.
class BiffWorkbook final : public Workbook {
public:
    std::string stream;   // the whole workbook stream

    bool Load(std::string& error);
    size_t SheetCount() const override { return sheets_.size(); }
    const std::string& SheetName(size_t index) const override { return sheets_[index].name; }
    bool Uses1904Dates() const override { return uses1904_; }
    bool ScanSheet(size_t index, CellSink& sink, bool wantValues, std::string& error) override;
    const SharedStrings& Strings() const override { return strings_; }
    // Bounds what the reader holds by the size of the file (HeldBytesLimit).
    void SetFileBytes(uint64_t bytes) { strings_.SetLimit(HeldBytesLimit(bytes)); }

private:
    struct Sheet {
        std::string name;
        // Counted from the start of the stream and stored as read; SheetScan::Run checks that a
        // BOF is there.
        uint32_t offset;
    };
    friend class SheetScan;

    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(stream.data()); }
    bool ReadBoundSheet(const BiffRecord& record, std::string& error);
    bool ReadFormat(const BiffRecord& record, std::map<uint16_t, bool>& dateFormats);
    bool LoadStrings(std::string& error);
    bool IsDateStyle(uint16_t xf) const { return xf < dateStyles_.size() && dateStyles_[xf]; }

    bool biff8_ = true;
    bool uses1904_ = false;
    std::vector<Sheet> sheets_;
    BiffTextDecoder decoder_;
    // SIZE_MAX means that no SST record was met.
    size_t sstOffset_ = SIZE_MAX;
    // Looked up by the XF index a cell carries; nonzero when its number format shows a date.
    std::vector<uint8_t> dateStyles_;
    // Set on success alone, so a table that failed is read again by the next scan that wants
    // values.
    bool stringsLoaded_ = false;
    SharedStrings strings_;
};

bool BiffWorkbook::ReadBoundSheet(const BiffRecord& record, std::string& error)
{
    BiffContinuedReader reader;
    std::string name;
    // Guards the subtraction below, which would wrap to a huge length for a shorter record. A
    // record of exactly 6 bytes gives an empty segment and fails in the read.
    if (record.length >= 6) {
        reader.AddSegment(record.body + 6, record.length - 6u);
        bool read = biff8_ ? reader.ReadUnicodeString(name, true) : reader.ReadByteString(decoder_, name, true);
        if (read) {
            // The order of these records is the index that SheetName and ScanSheet take.
            sheets_.push_back(Sheet{name, GetU32(record.body)});
            return true;
        }
    }
    error = "a sheet record of the workbook is damaged";
    return false;
}

bool BiffWorkbook::ReadFormat(const BiffRecord& record, std::map<uint16_t, bool>& dateFormats)
{
    if (record.length < 3)
        return false;
    BiffContinuedReader reader;
    reader.AddSegment(record.body + 2, record.length - 2u);
    std::string code;
    if (!(biff8_ ? reader.ReadUnicodeString(code) : reader.ReadByteString(decoder_, code, true)))
        return false;
    dateFormats[GetU16(record.body)] = IsDateFormatCode(code);
    return true;
}

bool BiffWorkbook::Load(std::string& error)
{
    BiffRecordReader reader(Data(), stream.size(), 0);
    BiffRecord record;
    if (!reader.Next(record) || record.type != kBiffBof || record.length < 4) {
        error = "the workbook stream does not start with a BOF record";
        return false;
    }
    biff8_ = GetU16(record.body) >= 0x0600;
    std::map<uint16_t, bool> dateFormats;
    std::vector<uint16_t> xfFormats;
    // Counts open substreams, the globals' own BOF included. The loop ends at the EOF that brings
    // it to 0, so the sheets that follow are not walked here.
    int depth = 1;
    while (depth > 0 && reader.Next(record)) {
        if (record.type == kBiffBof)
            ++depth;
        else if (record.type == kBiffEof)
            --depth;
        if (depth != 1)
            continue;
        switch (record.type) {
        case kBiffFilePass:
            error = "the workbook is encrypted (password-protected)";
            return false;
        case kBiffCodePage:
            // The code page applies to strings decoded from here on; until then decoder_ works
            // with 1252.
            if (record.length >= 2)
                decoder_.SetCodePage(GetU16(record.body));
            break;
        case kBiffDateMode:
            uses1904_ = record.length >= 2 && GetU16(record.body) == 1;
            break;
        case kBiffBoundSheet:
            if (!ReadBoundSheet(record, error))
                return false;
            break;
        case kBiffSst:
            // Only the place is noted; LoadStrings decodes the table when a scan first needs it.
            sstOffset_ = record.offset;
            break;
        case kBiffXf:
            if (record.length >= 4)
                xfFormats.push_back(GetU16(record.body + 2));
            break;
        case kBiffFormat:
            ReadFormat(record, dateFormats);   // a damaged format only loses its date recognition
            break;
        default:
            break;
        }
    }
    // depth is above 0 after damage too, so Damaged() is asked first to give the closer message.
    if (reader.Damaged() || depth > 0) {
        error = reader.Damaged() ? "a record of the workbook runs past the end of its stream"
                                 : "the workbook stream ends early";
        return false;
    }
    // Done after the walk so that XF and FORMAT records may come in either order. The workbook's
    // own formats win: id 164 with a FORMAT record takes the answer stored for it, and an id
    // without one goes to IsBuiltInDateFormat.
    for (uint16_t format : xfFormats) {
        auto custom = dateFormats.find(format);
        dateStyles_.push_back(custom != dateFormats.end() ? custom->second : IsBuiltInDateFormat(format));
    }
    return true;
}

// Fills strings_ on the first scan that wants values. A workbook without an SST record has nothing
// to load and succeeds; a cell that names a shared string then fails in SheetScan::Cell.
bool BiffWorkbook::LoadStrings(std::string& error)
{
    if (stringsLoaded_ || sstOffset_ == SIZE_MAX)
        return true;
    BiffRecordReader reader(Data(), stream.size(), sstOffset_);
    BiffRecord record;
    reader.Next(record);   // the SST record itself, read once already
    BiffContinuedReader strings;
    if (record.length < 8) {
        error = "the shared-string table is damaged";
        return false;
    }
    uint32_t unique = GetU32(record.body + 4);
    strings.AddSegment(record.body + 8, record.length - 8u);
    while (reader.PeekType() == kBiffContinue && reader.Next(record))
        strings.AddSegment(record.body, record.length);
    std::string text;
    // unique is the file's own claim, so the loop also ends where the data ends; a count that is
    // too high is accepted and gives fewer strings.
    for (uint32_t i = 0; i < unique && !strings.AtEnd(); ++i) {
        // ReadUnicodeString appends, so without this each string would begin with the ones before
        // it.
        text.clear();
        if (!strings.ReadUnicodeString(text) || !strings_.Add(text) || strings_.OverLimit()) {
            error = strings_.OverLimit() ? "the shared strings are larger than a workbook of this size holds"
                                         : "the shared-string table is damaged";
            strings_.Clear();
            return false;
        }
    }
    stringsLoaded_ = true;
    return true;
}

// One pass over a sheet substream, from its BOF to the matching EOF.
class SheetScan {
public:
    SheetScan(BiffWorkbook& book, CellSink& sink, bool wantValues) : book_(book), sink_(sink), values_(wantValues) {}
    bool Run(uint32_t offset, std::string& error);

private:
    bool Cell(const BiffRecord& record, BiffRecordReader& reader);
    void Number(uint16_t row, uint16_t col, uint16_t xf, double value)
    {
        // Without values the sink still learns that the cell exists, but not what it holds.
        if (values_)
            sink_.Number(row, col, value, book_.IsDateStyle(xf));
        else
            sink_.NoText(row, col);
    }
    void Formula(uint16_t row, uint16_t col, uint16_t xf, const uint8_t* result);
    bool ReadString(const BiffRecord& record, size_t start, BiffRecordReader& reader, std::string& out);
    void FlushPending()
    {
        // A text formula whose STRING record never came is reported as empty text.
        if (pending_)
            sink_.Text(pendingRow_, pendingCol_, {});
        pending_ = false;
    }

    BiffWorkbook& book_;
    CellSink& sink_;
    bool values_;
    bool pending_ = false;   // a text formula waits for its STRING record
    uint16_t pendingRow_ = 0, pendingCol_ = 0;
    std::string text_;
};

// Reads the string at byte start of the record and takes the CONTINUE records behind it from the
// same reader, so Run resumes after them. start must not exceed the record's length: callers pass
// 0, or 6 once the cell header has been checked.
bool SheetScan::ReadString(const BiffRecord& record, size_t start, BiffRecordReader& reader, std::string& out)
{
    BiffContinuedReader strings;
    strings.AddSegment(record.body + start, record.length - start);
    BiffRecord more;
    while (reader.PeekType() == kBiffContinue && reader.Next(more))
        strings.AddSegment(more.body, more.length);
    out.clear();
    return book_.biff8_ ? strings.ReadUnicodeString(out) : strings.ReadByteString(book_.decoder_, out);
}

void SheetScan::Formula(uint16_t row, uint16_t col, uint16_t xf, const uint8_t* result)
{
    // With 0xFFFF in its top two bytes a double would be a NaN, so the marker cannot be confused
    // with an ordinary number.
    if (GetU16(result + 6) != 0xFFFF)
        return Number(row, col, xf, GetDouble(result));
    if (!values_ || result[0] == 1 || result[0] == 2)   // boolean, error
        return sink_.NoText(row, col);
    if (result[0] == 0) {
        // The text is not in this record, so only the position is kept until a STRING record,
        // another cell record or the end of the sheet settles it.
        pending_ = true;
        pendingRow_ = row;
        pendingCol_ = col;
        return;
    }
    sink_.Text(row, col, {});
}

// A cell record: false when it is too short for what it must hold.
bool SheetScan::Cell(const BiffRecord& record, BiffRecordReader& reader)
{
    if (record.type == kBiffString) {
        if (pending_) {
            if (!ReadString(record, 0, reader, text_))
                return false;
            sink_.Text(pendingRow_, pendingCol_, text_);
            pending_ = false;
        }
        return true;
    }
    if (record.length < 6)
        return false;
    // Comes before this cell is reported, so that a waiting formula reaches the sink in record
    // order.
    FlushPending();
    const uint8_t* b = record.body;
    uint16_t row = GetU16(b), col = GetU16(b + 2), xf = GetU16(b + 4);
    if (col >= kMaxColumns)
        return false;
    switch (record.type) {
    case kBiffNumber:
        if (record.length < 14)
            return false;
        Number(row, col, xf, GetDouble(b + 6));
        return true;
    case kBiffRk:
        if (record.length < 10)
            return false;
        Number(row, col, xf, DecodeRk(GetU32(b + 6)));
        return true;
    case kBiffMulRk:
        // The final 2 bytes are the last column, not part of a pair. Three cells make 4 + 18 + 2 =
        // 24 bytes: at runs through 4, 10 and 16, and 22 ends the loop. The length is at least 6
        // here, so the subtraction cannot wrap.
        for (size_t at = 4; at + 6 <= record.length - 2u; at += 6, ++col) {
            if (col >= kMaxColumns)
                return false;
            Number(row, col, GetU16(b + at), DecodeRk(GetU32(b + at + 2)));
        }
        return true;
    case kBiffMulBlank:
        // As above with 2-byte entries: three blanks make 4 + 6 + 2 = 12 bytes, and at runs
        // through 4, 6 and 8.
        for (size_t at = 4; at + 2 <= record.length - 2u; at += 2, ++col) {
            if (col >= kMaxColumns)
                return false;
            sink_.NoText(row, col);
        }
        return true;
    case kBiffLabelSst:
        if (record.length < 10)
            return false;
        // The index is checked for value scans only, because other scans do not load the table.
        if (values_ && GetU32(b + 6) >= book_.Strings().Count())
            return false;   // names a string the table does not have
        if (values_)
            sink_.SharedText(row, col, GetU32(b + 6));
        else
            sink_.NoText(row, col);
        return true;
    case kBiffLabel:
    case kBiffRString:
        if (!values_) {
            sink_.NoText(row, col);
            return true;
        }
        if (!ReadString(record, 6, reader, text_))
            return false;
        sink_.Text(row, col, text_);
        return true;
    case kBiffFormula:
        if (record.length < 14)
            return false;
        Formula(row, col, xf, b + 6);
        return true;
    case kBiffBoolErr:
    case kBiffBlank:
        sink_.NoText(row, col);
        return true;
    default:
        return true;
    }
}

// Keeps other records away from Cell, which calls a non-STRING record under 6 bytes damaged.
// STRING is included because it completes a waiting formula; CONTINUE is not, since ReadString
// consumes the ones that belong to a string.
bool IsCellRecord(uint16_t type)
{
    switch (type) {
    case kBiffNumber: case kBiffRk: case kBiffMulRk: case kBiffMulBlank: case kBiffLabelSst:
    case kBiffLabel: case kBiffRString: case kBiffFormula: case kBiffBoolErr: case kBiffBlank:
    case kBiffString:
        return true;
    default:
        return false;
    }
}

bool SheetScan::Run(uint32_t offset, std::string& error)
{
    BiffRecordReader reader(book_.Data(), book_.stream.size(), offset);
    BiffRecord record;
    // An offset past the end of the stream gives no record at all, which is refused just like a
    // record that is not a BOF.
    if (!reader.Next(record) || record.type != kBiffBof) {
        error = "a sheet record points to no sheet";
        return false;
    }
    int depth = 1;
    // Cells are taken at depth 1 alone, so those of a substream nested in the sheet do not mix
    // with the sheet's own.
    while (depth > 0 && reader.Next(record)) {
        if (record.type == kBiffBof) {
            ++depth;
        } else if (record.type == kBiffEof) {
            --depth;
        } else if (depth == 1 && record.type == kBiffDimensions) {
            // BIFF8: first row (4), last row + 1 (4), first column (2), last column + 1 (2);
            // BIFF5: the rows in 2 bytes each. A hint only.
            size_t at = book_.biff8_ ? 10 : 6;
            // Passes on last column + 1, found at byte 4 + 4 + 2 = 10 in BIFF8 and 2 + 2 + 2 = 6
            // in BIFF5. A shorter record gives no hint and is no error.
            if (record.length >= at + 2)
                sink_.Dimension(GetU16(record.body + at));
        } else if (depth == 1 && IsCellRecord(record.type)) {
            if (!Cell(record, reader)) {
                error = "a cell record of the sheet is damaged";
                return false;
            }
            if (sink_.Overflowed()) {
                error = "the sheet is too large to convert";
                return false;
            }
            // The sink and the shared strings count against one limit, which SetFileBytes derives
            // from the file size. Testing after each cell record stops a sheet that unfolds far
            // beyond its file soon after it crosses the limit.
            if (sink_.HeldBytes() + book_.strings_.HeldBytes() > book_.strings_.Limit()) {
                error = "the sheet holds more than a workbook of this size can";
                return false;
            }
        }
    }
    // Covers a text formula that is the last cell of the sheet, with no later cell record to
    // settle it.
    FlushPending();
    if (reader.Damaged() || depth > 0) {
        error = reader.Damaged() ? "a record of the sheet runs past the end of the workbook stream"
                                 : "the sheet ends early";
        return false;
    }
    return true;
}

bool BiffWorkbook::ScanSheet(size_t index, CellSink& sink, bool wantValues, std::string& error)
{
    if (index >= sheets_.size()) {
        error = "no such sheet";
        return false;
    }
    // A scan without values does not need the table, so a damaged one does not stop it.
    if (wantValues && !LoadStrings(error))
        return false;
    SheetScan scan(*this, sink, wantValues);
    return scan.Run(sheets_[index].offset, error);
}

// The workbook stream: "Workbook" in BIFF8 files, "Book" in BIFF5 ones (names compared without case).
GsfInput* FindWorkbookStream(GsfInfile* ole)
{
    // Two passes, not one, so that a Workbook stream wins even when Book comes first. The caller
    // owns the returned reference; null means that neither could be opened.
    GsfInput* found = nullptr;
    for (int i = 0; i < gsf_infile_num_children(ole) && !found; ++i) {
        const char* name = gsf_infile_name_by_index(ole, i);
        if (name && g_ascii_strcasecmp(name, "Workbook") == 0)
            found = gsf_infile_child_by_index(ole, i);
    }
    for (int i = 0; i < gsf_infile_num_children(ole) && !found; ++i) {
        const char* name = gsf_infile_name_by_index(ole, i);
        if (name && g_ascii_strcasecmp(name, "Book") == 0)
            found = gsf_infile_child_by_index(ole, i);
    }
    return found;
}

}  // namespace

std::unique_ptr<Workbook> OpenBiff(GsfInput* source, std::string& error)
{
    EnsureGsf();
    GError* gerror = nullptr;
    GsfPtr<GsfInfile> ole(gsf_infile_msole_new(source, &gerror));
    if (!ole) {
        error = "not a binary workbook (" + TakeGsfError(gerror, "no compound file") + ")";
        return nullptr;
    }
    if (gerror)
        g_error_free(gerror);
    GsfPtr<GsfInput> stream(FindWorkbookStream(ole.get()));
    if (!stream) {
        error = "not a binary workbook (no workbook stream)";
        return nullptr;
    }
    auto book = std::make_unique<BiffWorkbook>();
    // gsf_input_size gives -1 on error, which the unsigned cast would turn into an enormous file
    // size; the clamp makes it 0.
    book->SetFileBytes(uint64_t(std::max<gsf_off_t>(gsf_input_size(source), 0)));
    // ReadWhole has to come first because Load parses what it put into book->stream. The book has
    // its own copy, so ole and stream can be released on return.
    if (!ReadWhole(stream.get(), kMaxHeldBytes, book->stream, error) || !book->Load(error))
        return nullptr;
    return book;
}

}  // namespace cellpump
