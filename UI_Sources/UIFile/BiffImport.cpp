// BiffImport.cpp - the record reader of old binary workbooks, their number-format strings and texts.
#include "UI_Sources/UIFile/BiffImport.h"

#include "core/CellBlock.h"
#include "core/FillHandle.h"
#include "core/MemReserve.h"
#include "core/ResourceStrings.h"
#include "formula/NumericRoutines.h"
#include "framework/Utilities.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int16_t kErrorTexts = 2080;   // 'STR#' of the workbook error values

// Building the value from bytes works at odd addresses and does not depend on the host's byte
// order: 0x34, 0x12 gives 0x1234.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
double F64(const uint8_t* p)
{
    // Doubles are taken as stored (little-endian IEEE); the host is little-endian too.
    double d;
    // Record fields fall at odd offsets such as 7, so the bytes are copied out instead of read
    // through a double pointer.
    std::memcpy(&d, p, 8);
    return d;
}

// The reader's state for one import.
struct Reader {
    // Borrowed from the caller. BiffRange may write a narrowed limit back into it, and Store
    // records left-out cells there.
    ImportRec* request = nullptr;
    Handle cells = nullptr;
    // -1 before the sheet's start record, 0 after it, 1 once BiffRange has sized the block.
    // Dispatch takes the area and defined names only in phase 0 and cell records only in phase 1.
    int16_t phase = -1;
    // The position here is the index that cells and extended formats refer to, so no format record
    // may be dropped.
    std::vector<CellFormat> formats;          // one per format record, in file order
    std::vector<uint8_t> extendedFormats;     // the format index of each extended-format record
    // Consulted only when a cell's format index is 63. Later-version number cells set it from
    // their own field just before storing.
    int16_t currentXF = 0;
    int16_t dates1904 = 0;
    // Set by a formula whose result is text. The string record carries no position of its own, so
    // the row and column wait here for it.
    bool pendingString = false;
    int16_t pendingRow = 0, pendingColumn = 0;
    // Starts empty (bottom below top), so ImportLimitCheck refuses all cells until BiffRange has
    // set it.
    BiffAreaRec placement{0, 0, -1, -1};
    // The whole sheet until a matching defined name narrows it. It is read only when the request
    // names a range and sets no limit.
    BiffAreaRec range{0, 0, 32767, 32767};
    bool rangeFound = false;
    int32_t bytesLeft = 0;   // in the file after the current record
};

// The text's bytes as one record sees them.
struct Record {
    uint16_t number;
    // Points into BiffImport's buffer, which the next record overwrites, so nothing may keep it
    // after Dispatch returns.
    const uint8_t* data;
    int32_t length;
};

// Where (row, column) of the sheet goes in the block: false when outside the placement.
bool ImportLimitCheck(const Reader& r, int32_t row, int32_t column, int16_t* blockRow, int16_t* blockColumn)
{
    // Both ends are inclusive. With a placement from row 2, column 1 to row 10, column 5, sheet
    // cell (4, 3) becomes block cell (2, 2).
    if (row < r.placement.top || row > r.placement.bottom || column < r.placement.left || column > r.placement.right)
        return false;
    *blockRow = int16_t(row - r.placement.top);
    *blockColumn = int16_t(column - r.placement.left);
    return true;
}

// Stores a cell (plain, or a boolean/error through CellFFSet); outside the block is skipped silently.
OSErr Store(Reader& r, uint16_t row, uint16_t column, const CellValueRec& value, bool ff)
{
    int16_t br, bc;
    if (!ImportLimitCheck(r, row, column, &br, &bc))
        return noErr;
    // Such a cell is dropped without an error, so the rest of the import goes on. When the request
    // set its own limit, it is not noted either.
    if (br > kImportLastRow || bc > kImportLastColumn) {
        if (r.request && !r.request->limitFlag)
            NoteDataAt(&r.request->leftOut, br, bc);   // past the sheet: counted, so the user hears of it
        return noErr;
    }
    // The block grows past its first sizing only for cells that are really there (see BiffRange): rows
    // doubling up to the area's, columns as far as the cell.
    const int32_t extent = CellGetSize(r.cells);
    // The extent packs the last column in the upper half and the last row in the lower half. Both
    // are indexes, not counts.
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    if (br > lastRow || bc > lastColumn) {
        const int16_t areaLastRow = int16_t(std::min<int32_t>(r.placement.bottom - r.placement.top, 31999));
        // Doubling keeps a long run of new rows from resizing the block for each one. With last
        // row 9, a cell in row 10 grows the block to last row 19 (10 rows become 20), or to the
        // area's last row if that comes first.
        const int16_t rows = br > lastRow ? int16_t(std::min<int32_t>(std::max<int32_t>(br, 2 * lastRow + 1), areaLastRow)) : lastRow;
        if (const OSErr err = CellExpandSize(r.cells, std::max(rows, br), std::max(lastColumn, bc)))
            return err;
    }
    const OSErr err = ff ? CellFFSet(r.cells, &value, br, bc) : CellSet(r.cells, &value, br, bc);
    // A cell the block refuses as outside is treated like one outside the placement: skipped, with
    // the import continuing.
    if (err == kCellOutside)
        return noErr;
    if (err != noErr)
        return err;
    // Mind the sense: here, as at the other calls in this reader, a true result from MemOK means
    // memory has run out.
    return MemOK() ? OSErr(kCellNoMemory) : OSErr(noErr);
}

// Gives a number its format: the format index 63 means the current extended format's index. A date serial
// becomes seconds since 1904.
void BiffSetFormat(const Reader& r, double* value, CellFormat* format, int16_t index)
{
    // Version 2 cells keep the index in six bits, and 63 there refers to the extended format set
    // by the last 0x0044 record. Later versions pass 63 on purpose, after setting currentXF. An
    // extended format that is not in the list gives -1, which the next test turns into format 0.
    if (index == 63)
        index = (r.currentXF >= 0 && size_t(r.currentXF) < r.extendedFormats.size()) ? r.extendedFormats[size_t(r.currentXF)] : -1;
    // An unknown index leaves the value as it is, with format 0, so a damaged format reference
    // costs the formatting and not the number.
    if (index < 0 || size_t(index) >= r.formats.size()) {
        *format = 0;
        return;
    }
    *format = r.formats[size_t(index)];
    if (IsDateFormat(*format)) {
        // Serials of the 1900 date system are moved to a 1904 start: 1462, which is 1 January
        // 1904, becomes 0. That system counts a 29 February 1900 that did not exist, as serial 60,
        // so earlier serials are shifted by one day less.
        if (!r.dates1904)
            *value -= *value < 60 ? 1461 : 1462;
        *value *= 86400.0;
    }
}

OSErr StoreNumber(Reader& r, uint16_t row, uint16_t column, double value, int16_t formatIndex, bool round)
{
    // Callers ask for rounding when the file stored a full double. Integers and RK values come
    // with false, and the multiple-RK record does its own rounding beforehand.
    if (round)
        WKSAdjust(&value);
    CellValueRec cell{};
    CellFormat format = 0;
    // This has to run before the cell is filled: it may change the value itself, and the date flag
    // depends on the format it finds.
    BiffSetFormat(r, &value, &format, formatIndex);
    cell.flags = kCellNumber | kCellFormatted | (IsDateFormat(format) ? kCellDate : 0);
    cell.n.number = value;
    cell.n.format = int16_t(format);
    return Store(r, row, column, cell, false);
}

OSErr StoreText(Reader& r, uint16_t row, uint16_t column, const uint8_t* text, int32_t length)
{
    CellValueRec cell{};
    // At most 255 source bytes go in, and at most 255 bytes plus the terminator come out.
    ANSIWinToMac(text, cell.text, int16_t(std::min<int32_t>(length, 255)));
    // Text that is empty, or made only of control characters, creates no cell.
    if (!cell.text[0])
        return noErr;
    cell.flags = kCellText;
    return Store(r, row, column, cell, false);
}

// A boolean (flag 0) or an error value (its text).
OSErr StoreBoolErr(Reader& r, uint16_t row, uint16_t column, uint8_t value, uint8_t isError)
{
    CellValueRec cell{};
    if (!isError) {
        // Stored as a plain number without the formatted flag. Passing true to Store sends it
        // through CellFFSet.
        cell.flags = kCellNumber;
        cell.n.number = value;
        return Store(r, row, column, cell, true);
    }
    // The order must match the strings of the resource, because the position picks the string:
    // code 15 is at position 2 and takes string 3. A code not listed stores nothing.
    static constexpr uint8_t kCodes[7] = {0, 7, 15, 23, 29, 36, 42};
    const uint8_t* at = std::find(kCodes, kCodes + 7, value);
    if (at == kCodes + 7)
        return noErr;
    unsigned char text[256] = {};
    QVGetIndString(text, kErrorTexts, int16_t(at - kCodes + 1));
    // The resource string begins with its length byte, so the characters start at 1, and the
    // terminator has to be added by hand.
    std::memcpy(cell.text, text + 1, text[0]);
    cell.text[text[0]] = 0;
    if (!cell.text[0])
        return noErr;
    cell.flags = kCellText;
    return Store(r, row, column, cell, true);
}

// Clips the sheet's declared area to the request, sizes the block and sets the placement that
// Store depends on. A named range counts only if its name record came earlier, which Dispatch
// ensures by refusing names after this record.
OSErr BiffRange(Reader& r, const Record& rec)
{
    int32_t top, bottom, left, right;
    // Two layouts are told apart by length: up to 10 bytes the rows take 16 bits, above that 32
    // bits.
    if (rec.length <= 10) {
        if (rec.length < 8)
            return kImportMalformed;
        top = U16(rec.data);
        // The file stores one past the last row and column: first 0 and end 5 mean rows 0 to 4. An
        // end of 0 gives -1, which the emptiness test below catches.
        bottom = int32_t(U16(rec.data + 2)) - 1;
        left = U16(rec.data + 4);
        right = int32_t(U16(rec.data + 6)) - 1;
    } else {
        if (rec.length < 12)
            return kImportMalformed;
        const uint32_t first = U32(rec.data), end = U32(rec.data + 4);
        // Rows are kept in 16-bit signed fields from here on, so larger numbers are refused before
        // they are narrowed.
        if (first > 32767 || end > 32767)
            return kImportRowTooFar;
        top = int32_t(first);
        bottom = int32_t(end) - 1;
        left = U16(rec.data + 8);
        right = int32_t(U16(rec.data + 10)) - 1;
    }
    ImportRec& q = *r.request;
    BiffAreaRec limit{0, 0, 32767, 32767};
    bool limited = false;
    // An explicit limit wins over a range name when the request has both.
    if (q.limitFlag) {
        limit = {q.limit.top, q.limit.left, q.limit.bottom, q.limit.right};
        limited = true;
    } else if (q.rangeName[0]) {
        limit = r.range;
        limited = true;
    }
    if (limited) {
        top = std::max<int32_t>(top, limit.top);
        left = std::max<int32_t>(left, limit.left);
        bottom = std::min<int32_t>(bottom, limit.bottom);
        right = std::min<int32_t>(right, limit.right);
    }
    if (bottom < top || right < left || top < 0 || left < 0)
        return kImportNothing;
    // The block is sized once for the area, but never for more rows than the rest of the file could fill
    // (a cell record takes at least 10 bytes): a few bytes claiming the whole sheet cost no more than
    // their cells.
    const int32_t rows = std::min<int32_t>({bottom - top + 1, 32000, r.bytesLeft / 10 + 1});
    const int32_t columns = std::min<int32_t>(right - left + 1, 256);
    // The block takes last indexes, not counts, hence the minus one on each.
    const OSErr err = CellSetSize(r.cells, int16_t(rows - 1), int16_t(columns - 1));
    if (err != noErr)
        return err;
    if (MemOK())
        return kCellNoMemory;
    // This is the full clipped area, not the possibly smaller size just allocated, so that Store
    // can accept later cells and grow the block for them.
    r.placement = {int16_t(top), int16_t(left), int16_t(std::min<int32_t>(bottom, 32767)), int16_t(std::min<int32_t>(right, 32767))};
    // The caller gets back the area actually covered, which may be smaller than the one it asked
    // for.
    if (q.limitFlag)
        q.limit = {r.placement.top, r.placement.left, r.placement.bottom, r.placement.right};
    return noErr;
}

// A defined name: compared with the request's range name when it is neither a function nor a macro and has
// a definition.
OSErr BiffName(Reader& r, const Record& rec, bool version2)
{
    const char* wanted = r.request->rangeName;
    // The first matching name wins, and later ones are not looked at.
    if (!wanted[0] || r.rangeFound)
        return noErr;
    const int32_t textAt = version2 ? 5 : 6;
    if (rec.length < textAt)
        return kImportMalformed;
    const uint8_t options = rec.data[0];
    if (options & (version2 ? 0x06 : 0x3E))
        return noErr;
    if (rec.data[4] == 0)
        return noErr;
    const int32_t nameLength = rec.data[3];
    // The name's length byte comes from the file, so it is checked against the record before the
    // characters are compared.
    if (textAt + nameLength > rec.length)
        return kImportMalformed;
    const char* name = reinterpret_cast<const char*>(rec.data + textAt);
    if (Intcmp(name, int16_t(nameLength), wanted, int16_t(std::strlen(wanted))) != 0)
        return noErr;
    // Marked before the definition is read. If the definition turns out not to be an area, that
    // error ends the import, and no later name is tried.
    r.rangeFound = true;
    return BiffNameDef(rec.data + textAt + nameLength, rec.length - textAt - nameLength, &r.range);
}

OSErr BiffFormat(Reader& r, const Record& rec)
{
    // The 0x041E form has two more bytes in front of the text's length byte.
    const int32_t at = rec.number == 0x041E ? 2 : 0;
    // A one-byte length allows 255 characters. The zeroed buffer always leaves a terminator, which
    // SylkPAnalyze needs because it uses strlen.
    char text[257] = {};
    if (rec.length > at) {
        const int32_t length = std::min<int32_t>(rec.data[at], rec.length - at - 1);
        std::memcpy(text, rec.data + at + 1, size_t(std::max<int32_t>(length, 0)));
    }
    CellFormat format = 0;
    SylkPAnalyze(text, &format);
    // Added even for an empty or unrecognised text, since skipping one would shift the index of
    // each format after it.
    r.formats.push_back(format);
    return MemOK() ? OSErr(kCellNoMemory) : OSErr(noErr);
}

// A formula's cached result: a number, a boolean, an error, or a string that follows in a string record.
OSErr BiffFormula(Reader& r, const Record& rec, bool version2)
{
    const uint16_t row = U16(rec.data), column = U16(rec.data + 2);
    // The eight result bytes are read without a check here. Dispatch has already refused formula
    // records of 15 bytes or fewer.
    const uint8_t* result = rec.data + (version2 ? 7 : 6);
    const int16_t formatIndex = version2 ? int16_t(rec.data[5] & 0x3F) : int16_t(63);
    if (!version2)
        r.currentXF = int16_t(U16(rec.data + 4));
    // A double with both top bytes 0xFF is not a number, so this marker cannot be mistaken for a
    // finite result.
    if (result[6] == 0xFF && result[7] == 0xFF) {
        switch (result[0]) {
        case 0:
            r.pendingString = true;
            r.pendingRow = int16_t(row);
            r.pendingColumn = int16_t(column);
            return noErr;
        case 1:
            // Cancels a string still awaited from an earlier formula, so that a stray string
            // record cannot land in the older cell.
            r.pendingString = false;
            return StoreBoolErr(r, row, column, result[2], 0);
        case 2:
            r.pendingString = false;
            return StoreBoolErr(r, row, column, result[2], 1);
        default:
            return noErr;
        }
    }
    r.pendingString = false;
    const double value = F64(result);
    // Infinities and NaNs leave the cell empty without failing the import.
    if (!std::isfinite(value))
        return noErr;
    return StoreNumber(r, row, column, value, formatIndex, true);
}

OSErr BiffString(Reader& r, const Record& rec, bool version2)
{
    // A string record with no formula waiting for it has no cell to go to and is passed over.
    if (!r.pendingString)
        return noErr;
    int32_t at, length;
    if (version2) {
        if (rec.length < 1)
            return noErr;
        at = 1;
        length = rec.data[0];
    } else {
        at = 2;
        length = U16(rec.data);
    }
    // The stated length is trimmed to what the record really holds and to the longest text a cell
    // takes.
    length = std::min<int32_t>({length, 255, rec.length - at});
    // Cleared so that a second string record cannot overwrite the cell.
    r.pendingString = false;
    return StoreText(r, uint16_t(r.pendingRow), uint16_t(r.pendingColumn), rec.data + at, length);
}

// One record, its length already checked against the file; its data in rec.
OSErr Dispatch(Reader& r, const Record& rec, bool* done)
{
    const int32_t n = rec.length;
    const uint8_t* d = rec.data;
    auto needPhase = [&](int16_t phase) { return r.phase == phase; };
    // This first group holds the records that move the phase or change the reader's state.
    // Formats, extended formats and the date system are accepted in any phase.
    switch (rec.number) {
    case 0x0009: case 0x0209: case 0x0409:
        if (r.phase != -1) {
            *done = true;   // a second sheet: the first is what is read
            return noErr;
        }
        if (n > 16 || n < 4 || U16(d + 2) != 0x0010)
            return kImportMalformed;
        r.phase = 0;
        return noErr;
    case 0x000A:
        *done = true;
        return noErr;
    case 0x0000: case 0x0200:
        if (n > 14 || !needPhase(0))
            return kImportMalformed;
        if (const OSErr err = BiffRange(r, rec))
            return err;
        // The phase moves on only after the block has been sized. A second area record is then
        // malformed and cannot resize a block that already holds cells.
        r.phase = 1;
        return noErr;
    case 0x0018:
        if (n < 12 || n > 2080 || !needPhase(0))
            return kImportMalformed;
        return BiffName(r, rec, true);
    case 0x0218:
        if (n > 2080 || !needPhase(0))
            return kImportMalformed;
        return BiffName(r, rec, false);
    case 0x001E: case 0x041E:
        return BiffFormat(r, rec);
    case 0x0022:
        if (n != 2)
            return kImportMalformed;
        // Dates are converted as each cell is stored, so this affects only the cells that follow
        // it.
        r.dates1904 = int16_t(U16(d));
        return noErr;
    case 0x002F:
        return kImportPassword;
    case 0x0044:
        if (n != 2)
            return kImportMalformed;
        r.currentXF = int16_t(U16(d));
        return noErr;
    case 0x0243: case 0x0443:
        if (n != 12)
            return kImportMalformed;
        // Only the format index is kept. The position in the list is the number that cells use to
        // refer to it.
        r.extendedFormats.push_back(d[1]);
        return MemOK() ? OSErr(kCellNoMemory) : OSErr(noErr);
    default:
        break;
    }
    if (r.phase == -1)
        return kImportMalformed;

    // The length tests matter beyond validation: the code after them reads fixed offsets of the
    // record without checking again.
    switch (rec.number) {
    case 0x0002:   // integer (version 2)
        if (n != 9 || !needPhase(1))
            return kImportMalformed;
        // The low six bits of byte 5 are the format index: 0xC5 gives 5.
        return StoreNumber(r, U16(d), U16(d + 2), U16(d + 7), int16_t(d[5] & 0x3F), false);
    case 0x027E:   // RK number
        if (n != 10 || !needPhase(1))
            return kImportMalformed;
        // Set before the call, because index 63 makes BiffSetFormat look at currentXF.
        r.currentXF = int16_t(U16(d + 4));
        return StoreNumber(r, U16(d), U16(d + 2), xlsrk(int32_t(U32(d + 6))), 63, false);
    case 0x00BD: {   // several RK numbers along a row
        // Row and first column take 4 bytes, each cell 6, and 2 more bytes follow the last cell. A
        // length of 18 therefore means two cells, and 12 is the smallest record that holds one.
        if (n > 1546 || n < 12 || (n - 6) % 6 != 0 || !needPhase(1))
            return kImportMalformed;
        const int32_t count = (n - 6) / 6;
        const uint16_t row = U16(d), first = U16(d + 2);
        for (int32_t k = 0; k < count; ++k) {
            const uint8_t* e = d + 4 + 6 * k;
            r.currentXF = int16_t(U16(e));
            // A value stored as a double's upper half is rounded to 14 significant digits before the division
            // by 100 (integers are exact either way).
            const int32_t rk = int32_t(U32(e + 2));
            // Bit 0 is cleared so that xlsrk does not divide by 100 itself. The rounding has to
            // come first, and the division follows below.
            double value = xlsrk(rk & ~1);
            if (!(rk & 0x2))
                WKSAdjust(&value);
            if (rk & 0x1)
                value /= 100.0;
            if (const OSErr err = StoreNumber(r, row, uint16_t(first + k), value, 63, false))
                return err;
        }
        return noErr;
    }
    case 0x0003:   // number (version 2)
        if (n != 15 || !needPhase(1))
            return kImportMalformed;
        if (!std::isfinite(F64(d + 7)))
            return noErr;
        return StoreNumber(r, U16(d), U16(d + 2), F64(d + 7), int16_t(d[5] & 0x3F), true);
    case 0x0203:   // number
        if (n != 14 || !needPhase(1))
            return kImportMalformed;
        if (!std::isfinite(F64(d + 6)))
            return noErr;
        r.currentXF = int16_t(U16(d + 4));
        return StoreNumber(r, U16(d), U16(d + 2), F64(d + 6), 63, true);
    case 0x0004: {   // label (version 2)
        if (n < 8 || n > 246 || !needPhase(1))
            return kImportMalformed;
        // The text starts at byte 8, and a stated length beyond the record is cut to the bytes
        // that are there.
        return StoreText(r, U16(d), U16(d + 2), d + 8, std::min<int32_t>(d[7], n - 8));
    }
    case 0x0204: {   // label
        if (n < 8 || !needPhase(1))
            return kImportMalformed;
        return StoreText(r, U16(d), U16(d + 2), d + 8, std::min<int32_t>(U16(d + 6), n - 8));
    }
    case 0x00FD:   // label from a shared string table, which files of these versions do not carry
        if (n < 6 || !needPhase(1))
            return kImportMalformed;
        return noErr;
    case 0x0005:   // boolean or error (version 2)
        if (n != 9 || !needPhase(1))
            return kImportMalformed;
        return StoreBoolErr(r, U16(d), U16(d + 2), d[7], d[8]);
    case 0x0205:
        if (n != 8 || !needPhase(1))
            return kImportMalformed;
        return StoreBoolErr(r, U16(d), U16(d + 2), d[6], d[7]);
    case 0x0006:
        // In version 2 the result occupies bytes 7 to 14, so this test guarantees that BiffFormula
        // can read it whole.
        if (n <= 15 || !needPhase(1))
            return kImportMalformed;
        return BiffFormula(r, rec, true);
    case 0x0206: case 0x0406:
        if (n <= 15 || !needPhase(1))
            return kImportMalformed;
        return BiffFormula(r, rec, false);
    case 0x0007:
        if (!needPhase(1))
            return kImportMalformed;
        return BiffString(r, rec, true);
    case 0x0207:
        if (n < 2 || !needPhase(1))
            return kImportMalformed;
        return BiffString(r, rec, false);
    default:
        return noErr;   // BiffDefault: the data were read and are passed over
    }
}

}  // namespace

// Unpacks a number squeezed into 32 bits. Bit 1 says whether the rest is an integer or the top of
// a double, and bit 0 asks for a division by 100. 0x3FF00000 is 1.0 and 0x3FF00001 is 0.01. 49383
// is 12345 shifted left by two with both flags set, and gives 123.45.
double xlsrk(int32_t rk)
{
    double value;
    if (rk & 0x2) {
        // The shift works on the signed value, so negative numbers survive: -2 has only the
        // integer flag set and gives -1.
        value = double(rk >> 2);
    } else {
        // The two flag bits are masked off and the rest becomes the upper half of the double, with
        // the lower half zero.
        const uint64_t bits = uint64_t(uint32_t(rk) & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, 8);
    }
    if (rk & 0x1)
        value /= 100.0;
    return value;
}

OSErr BiffNameDef(const uint8_t* definition, int32_t length, BiffAreaRec* area)
{
    if (length < 1)
        return kImportRangeNotArea;
    switch (definition[0]) {
    case 0x2C: case 0x24: case 0x44: case 0x64:   // a single cell
        return noErr;
    case 0x2D: case 0x25: case 0x45: case 0x65: { // an area: first row, last row, first column, last column
        if (length < 7)
            return kImportRangeNotArea;
        const uint16_t rows[2] = {U16(definition + 1), U16(definition + 3)};
        const uint8_t columns[2] = {definition[5], definition[6]};
        int16_t outRows[2], outColumns[2];
        for (int k = 0; k < 2; ++k) {
            // The low 14 bits are the row number. Bit 15 is a flag for the row and bit 14 one for
            // the column, so the column's flag is also read from this word.
            int16_t row = int16_t(rows[k] & 0x3FFF);
            if (rows[k] & 0x8000)
                row = int16_t(16384 - row);
            int16_t column = columns[k];
            if (rows[k] & 0x4000)
                column = int16_t(256 - column);
            // The corners may come in either order, so the smaller and larger of each pair are
            // sorted out when the area is filled.
            outRows[k] = row;
            outColumns[k] = column;
        }
        *area = {std::min(outRows[0], outRows[1]), std::min(outColumns[0], outColumns[1]),
                 std::max(outRows[0], outRows[1]), std::max(outColumns[0], outColumns[1])};
        return noErr;
    }
    default:
        return kImportRangeNotArea;
    }
}

// The result is UTF-8, whatever the name suggests, and dest must have room for 256 bytes. The
// return value is the source length, not the number of bytes written.
int16_t ANSIWinToMac(const uint8_t* src, char* dest, int16_t length)
{
    // Done first, so that a null or empty source still leaves a valid empty string.
    dest[0] = 0;
    if (!src || length <= 0)
        return 0;
    std::u16string units;
    units.reserve(size_t(length));
    for (int16_t k = 0; k < length; ++k) {
        std::u16string one;
        if (src[k] < 32 || src[k] == 0x7F)
            continue;   // control characters are not a cell's
        if (toolbox_intl::DecodeText(kTextEncodingWindowsLatin1, src + k, 1, one))
            units += one;
        else
            units += u'?';   // the five bytes the code page leaves unassigned
    }
    const std::string utf8 = toolbox_intl::UTF8FromUTF16(units);
    // One source byte can become two or three in UTF-8, so 255 source bytes may not fit and the
    // result is cut here.
    size_t keep = std::min<size_t>(utf8.size(), 255);
    // Steps back to the start of a character so that none is cut in half: 200 letters é make 400
    // bytes, byte 255 is the second half of one, and 254 bytes are kept.
    while (keep > 0 && keep < utf8.size() && (uint8_t(utf8[keep]) & 0xC0) == 0x80)
        --keep;
    std::memcpy(dest, utf8.data(), keep);
    dest[keep] = 0;
    return length;
}

// Counts the 0 and # placeholders directly after the first period and stops at any other
// character: "0.00##%" gives 4.
int16_t CountDigits(const char* text, int32_t length)
{
    const char* dot = static_cast<const char*>(std::memchr(text, '.', size_t(length)));
    if (!dot)
        return 0;
    int16_t count = 0;
    for (const char* p = dot + 1; p < text + length && (*p == '0' || *p == '#'); ++p)
        ++count;
    return count;
}

// The format string (every section: the negative one brings the parentheses) is walked as the format keywords and marks it holds: date and time
// parts by their letters (case does not matter; "m" after an hour is minutes), digit placeholders, the
// first period's fraction digits, exponent, percent, currency, thousands, parentheses, minus and slash.
OSErr SylkPAnalyze(const char* text, CellFormat* format)
{
    *format = 0;
    if (!text)
        return noErr;
    enum Keyword { kNone, kGeneral, kMonth, kMonthAbbrev, kMonthName, kDay, kWeekday, kYear, kHour, kMinute,
                   kSecond, kAmPm };
    // Indexed by Keyword, so a new keyword needs a larger array.
    bool seen[12] = {};
    bool digits = false, decimal = false, exponent = false, percent = false, currency = false, thousands = false,
         parens = false, minus = false, slash = false;
    int16_t fraction = 0;
    Keyword previous = kNone;
    std::vector<std::pair<Keyword, size_t>> pendingMonths;   // "m" runs that a following second makes minutes
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        const char c = text[i];
        const char lower = char(std::tolower(uint8_t(c)));
        // Quoted text is skipped so that its letters are not taken for date parts. Only a dollar
        // sign directly after the quote is noticed, as currency. An unclosed quote swallows the
        // rest of the string.
        if (c == '"') {
            const size_t end = std::min(length, size_t(std::find(text + i + 1, text + length, '"') - text));
            if (i + 1 < length && text[i + 1] == '$')
                currency = true;
            i = end + 1;
            continue;
        }
        // Each of these marks takes the next character with it, so "\d" does not count as a day.
        if (c == '\\' || c == '_' || c == '*') {
            if (c == '\\' && i + 1 < length && text[i + 1] == '$')
                currency = true;
            i += 2;
            continue;
        }
        // Skipping the whole bracket keeps the d of "[Red]" from making a number format look like
        // a date.
        if (c == '[') {
            const size_t end = std::min(length, size_t(std::find(text + i + 1, text + length, ']') - text));
            if (i + 1 < length && text[i + 1] == '$')
                currency = true;
            i = end + 1;
            continue;
        }
        // Taken as a unit, since the m would otherwise count as a month and the slash as a date
        // separator.
        if ((lower == 'a') && (strncasecmp(text + i, "am/pm", 5) == 0 || strncasecmp(text + i, "a/p", 3) == 0)) {
            seen[kAmPm] = true;
            i += strncasecmp(text + i, "am/pm", 5) == 0 ? 5 : 3;
            continue;
        }
        if (strncasecmp(text + i, "general", 7) == 0) {
            seen[kGeneral] = true;
            i += 7;
            continue;
        }
        // The sign is consumed with the letter, so the minus of "E-" is not mistaken for a date
        // separator.
        if ((lower == 'e') && (digits || decimal) && i + 1 < length && (text[i + 1] == '+' || text[i + 1] == '-')) {
            exponent = true;
            i += 2;
            continue;
        }
        if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
            size_t run = 1;
            while (i + run < length && std::tolower(uint8_t(text[i + run])) == lower)
                ++run;
            Keyword k = kNone;
            switch (lower) {
            case 'y': k = kYear; break;
            case 'd': k = run >= 3 ? kWeekday : kDay; break;
            case 'h': k = kHour; break;
            case 's': k = kSecond; break;
            // One or two m are minutes only when the last date part was an hour: "h:mm" has
            // minutes, "mm/dd" a month. Three are the short month name and more the full one.
            case 'm': k = run <= 2 ? (previous == kHour ? kMinute : kMonth) : run == 3 ? kMonthAbbrev : kMonthName; break;
            }
            if (k == kMonth)
                pendingMonths.push_back({k, i});
            if (k == kSecond && previous == kMonth && !pendingMonths.empty()) {
                pendingMonths.pop_back();   // "mm:ss": the m were minutes
                seen[kMinute] = true;
                bool anyMonth = !pendingMonths.empty();
                // An earlier m may still be a real month. In "m/d/yy mm:ss" only the second run
                // turns into minutes, and the first keeps the month set.
                seen[kMonth] = anyMonth;
            }
            if (k != kNone)
                seen[k] = true;
            // Separators and literals do not change this, which is how the m in "h:mm" still sees
            // the hour across the colon.
            previous = k;
            i += run;
            continue;
        }
        switch (c) {
        case '0': case '#': case '?': digits = true; break;
        case '.':
            // Only the first period counts, so "0.00;(0.0)" has two fraction digits, whatever the
            // second section says.
            if (!decimal) {
                decimal = true;
                fraction = CountDigits(text + i, int32_t(length - i));
            }
            break;
        case '%': percent = true; break;
        case '$': currency = true; break;
        case ',': thousands = true; break;
        case '(': parens = true; break;
        case '-': minus = true; break;
        case '/': slash = true; break;
        default: break;
        }
        ++i;
    }
    // General anywhere in the string overrides all other marks.
    if (seen[kGeneral]) {
        *format = 0;
        return noErr;
    }
    // Becomes the upper byte of the format. The lower byte holds the fraction digits and stays 0
    // for dates and times.
    uint8_t style = 0;
    bool anyKeyword = false;
    for (int k = kMonth; k <= kAmPm; ++k)
        anyKeyword = anyKeyword || seen[k];
    if (anyKeyword)
        style = 0x80;
    // A time layout needs both hour and minute. "h:mm:ss" gives 0x80 with 0x40, so the format is
    // 0xC000, while "mm:ss" keeps just 0x80.
    if (seen[kHour] && seen[kMinute]) {
        if (seen[kSecond] && seen[kAmPm])
            style |= 0x20;
        else if (seen[kSecond])
            style |= 0x40;
        else if (seen[kAmPm])
            style |= 0x10;
        else
            style |= 0x30;
    }
    const bool D = seen[kDay], Y = seen[kYear], M = seen[kMonth], A = seen[kMonthAbbrev], F = seen[kMonthName],
               W = seen[kWeekday];
    uint8_t dateStyle = 0;
    // The order matters, because the fuller patterns must be tried before those they contain:
    // "d-mmm-yy" is 6, "d-mmm" is 7 and "mmm-yy" is 8. Likewise the patterns with a weekday come
    // before the same ones without it.
    if (M && slash && Y && D)
        dateStyle = 1;
    else if (A && minus && Y && D)
        dateStyle = 6;
    else if (A && minus && D)
        dateStyle = 7;
    else if (A && minus && Y)
        dateStyle = 8;
    else if (F && Y && D && W)
        dateStyle = 3;
    else if (A && Y && D && W)
        dateStyle = 5;
    else if (F && Y && D)
        dateStyle = 2;
    else if (A && Y && D)
        dateStyle = 4;
    if (dateStyle) {
        // Date and time layouts combine: "m/d/yy h:mm" gives 0x80, 0x30 and 1, so the format is
        // 0xB100.
        style |= dateStyle;
        *format = CellFormat(style << 8);
        return noErr;
    }
    // This return must stay ahead of the number styles, which reuse the bits 0x10 and 0x40 for
    // thousands and parentheses.
    if (style) {
        *format = CellFormat(style << 8);
        return noErr;
    }
    if (thousands)
        style |= 0x10;
    if (parens)
        style |= 0x40;
    // An exponent wins over percent, and percent over currency. A text with none of these marks,
    // such as "@", ends as format 0.
    if (percent && !exponent)
        style |= kNumStylePercent;
    else if (currency && !exponent)
        style |= kNumStyleCurrency;
    else if (exponent)
        style |= kNumStyleScientific;
    else if (decimal || digits)
        style |= kNumStyleFixed;
    *format = CellFormat((style << 8) | uint8_t(fraction));
    return noErr;
}

// Reads record after record from the file's current position and hands each to Dispatch, until
// that reports the end of the first sheet or an error. Cells go straight into the caller's block,
// so those stored before a failure stay there.
OSErr BiffImport(ImportRec* request)
{
    if (!request || !IsValidHdl(request->cells))
        return paramErr;
    Reader r;
    r.request = request;
    r.cells = request->cells;
    int32_t eof = 0, position = 0;
    if (OSErr err = GetEOF(request->refNum, &eof))
        return err;
    if (OSErr err = GetFPos(request->refNum, &position))
        return err;
    // Reused for all records, and each round's assign clears what the previous record left.
    std::vector<uint8_t> data;
    for (;;) {
        uint8_t header[4];
        int32_t count = 4;
        if (eof - position < 4) {
            return eofErr;   // the file ended before its end-of-file record
        }
        if (OSErr err = FSRead(request->refNum, &count, header))
            return err;
        position += 4;
        Record rec{U16(header), nullptr, U16(header + 2)};
        // Checked before the buffer is filled, so a false length is reported as malformed and not
        // as a read error.
        if (rec.length > eof - position)
            return kImportMalformed;   // a record running past the end of the file
        data.assign(size_t(rec.length) + 16, 0);   // slack: handlers read fixed fields of checked lengths only
        if (rec.length > 0) {
            count = rec.length;
            if (OSErr err = FSRead(request->refNum, &count, data.data()))
                return err;
            position += rec.length;
        }
        rec.data = data.data();
        // Must be up to date before Dispatch, because BiffRange bounds its first allocation by it.
        r.bytesLeft = eof - position;
        bool done = false;
        if (const OSErr err = Dispatch(r, rec, &done))
            return err;
        if (done)
            return noErr;
        // Asked between records, so a stop does not split one. The caller gets the same code as
        // for an empty area.
        if (TermCheck())
            return kImportNothing;
    }
}
