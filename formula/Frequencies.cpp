// Frequencies.cpp - counts and labels of bins.
#include "formula/Frequencies.h"

#include "chart/engine/ChartNumerics.h"
#include "core/CellBlock.h"
#include "core/FillHandle.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "framework/NumberText.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Token codes of the signs and brackets in the locale's untoken table.
enum : int16_t {
    kTokenOpenParen = 16,
    kTokenCloseParen = 17,
    kTokenOpenBracket = 18,
    kTokenCloseBracket = 19,
    kTokenLess = 31,
    kTokenGreater = 32,
    kTokenLessEqualPair = 34,   // "<=": the stand-in where a locale has no one-character sign
    kTokenLessEqual = 35,
    kTokenGreaterEqualPair = 36,
    kTokenGreaterEqual = 37,
};

constexpr int32_t kSortedBlocking = 80;

// Counters are read and written through copies: a handle's block promises no alignment.
void Increment(Handle counts, int32_t k)
{
    int32_t counter;
    std::memcpy(&counter, *counts + size_t(k) * sizeof counter, sizeof counter);
    ++counter;
    std::memcpy(*counts + size_t(k) * sizeof counter, &counter, sizeof counter);
}

// The parameter written k-th (from 1) of the array's count.
const FormulaStackEntry& Param(const FormulaStackEntry* params, int16_t k)
{
    // The array holds the parameters last first behind entry 0, whose column field is the count.
    // With three parameters, k = 1 reads entry 3 and k = 3 reads entry 1, so k must lie between 1
    // and the count.
    return params[params[0].column + 1 - k];
}

// Reads a cell, a cell outside its block reading as empty.
OSErr ReadCell(Handle block, int16_t row, int16_t column, CellValueRec* cell)
{
    // Clearing the flags makes an outside cell fail the number test of the callers, which then
    // skip it like a blank one. Any other error goes up and ends the run.
    OSErr err = CellGet(block, cell, row, column);
    if (err == kCellOutside) {
        cell->flags = 0;
        return noErr;
    }
    return err;
}

int32_t LastRow(Handle block)
{
    // CellGetSize packs the last row into the low 16 bits. The -1 for a null block lets a loop
    // that starts at row 1 end before its first pass.
    return block ? int16_t(CellGetSize(block) & 0xFFFF) : -1;
}

// The rows of a value's data: row 0 of a scalar, rows 1 to sourceMax of a column.
void DataRows(const FormulaStackEntry& value, int16_t sourceMax, int32_t* first, int32_t* last)
{
    // A column with sourceMax 0 gives the range 1 to 0, which the callers' loops run through zero
    // times.
    if (value.flags & kValueScalar) {
        *first = *last = 0;
    } else {
        *first = 1;
        *last = sourceMax;
    }
}

CellFormat FormatOf(const CellValueRec& cell)
{
    // The format field counts only when the flag says it was set; otherwise format 0 stands in.
    return (cell.flags & kCellFormatted) ? CellFormat(cell.n.format) : CellFormat(0);
}

OSErr PutNumber(FormulaStackEntry* dest, int32_t row, double number)
{
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = number;
    return CellBufferSet(dest->block, &cell, int16_t(row), dest->column);
}

// Stores a label as a text cell, cut to the 255 bytes a cell holds on a UTF-8 character boundary.
OSErr PutText(FormulaStackEntry* dest, int32_t row, std::string text)
{
    if (text.size() > 255) {
        // Byte 255 is the first one dropped. While it is a continuation byte (10xxxxxx) the cut
        // moves back, so a character straddling the limit goes as a whole: a three-byte character
        // at bytes 254 to 256 moves the cut from 255 to 254.
        size_t n = 255;
        while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80)
            --n;
        text.resize(n);
    }
    CellValueRec cell{};
    cell.flags = kCellText;
    // The extra byte is the terminating zero, so at most 256 bytes are copied after the cut above.
    std::memcpy(cell.text, text.c_str(), text.size() + 1);
    return CellBufferSet(dest->block, &cell, int16_t(row), dest->column);
}

std::string Token(int16_t code)
{
    char buf[512] = "";
    CatUTF8TokenString(buf, code);
    // Only the two one-character signs have a fallback. For the other codes an empty token stays
    // empty, and the label is built without that sign.
    if (!buf[0] && (code == kTokenLessEqual || code == kTokenGreaterEqual))
        CatUTF8TokenString(buf, code == kTokenLessEqual ? kTokenLessEqualPair : kTokenGreaterEqualPair);
    return buf;
}

std::string Number(double value, CellFormat format)
{
    char text[256];
    FormatValue(&value, format, text);
    return text;
}

// The bin-label word, in UTF-8.
std::string LabelWord()
{
    Str255 word;
    GetIndString(word, kBinLabelWordList, kBinLabelWordIndex);
    ConvertToUTF8String(word);
    // Byte 0 of the Pascal string is its length, read after the conversion because UTF-8 may need
    // a different number of bytes than the script's own encoding.
    return std::string(reinterpret_cast<const char*>(word + 1), word[0]);
}

// The locale's list separator; ';' without a locale record.
std::string ListSeparator()
{
    // The size test keeps a handle shorter than the record from being read past its end.
    if (Intl0Stuff && GetHandleSize(Intl0Stuff) >= int32_t(sizeof(Intl0Rec)))
        return std::string(1, reinterpret_cast<const Intl0Rec*>(*Intl0Stuff)->listSep);
    return ";";
}

// Scratch of one run: the sorted values (or bounds) and the counters, disposed on every exit.
struct FreqScratch {
    // Both members start out null, so the destructor also copes with a run that returns before
    // either block was made.
    FillHandleRec sorted{};
    Handle counts = nullptr;
    ~FreqScratch()
    {
        if (sorted.handle)
            DestroyFillHandle(&sorted);
        if (counts)
            DisposeHandle(counts);
    }
    // This counts doubles, not bytes: the last stored value is Value(Count() - 1).
    int32_t Count() const { return sorted.count; }
    double Value(int32_t k) const
    {
        double value;
        std::memcpy(&value, *sorted.handle + size_t(k) * sizeof value, sizeof value);
        return value;
    }
    int32_t Counter(int32_t k) const
    {
        int32_t counter;
        std::memcpy(&counter, *counts + size_t(k) * sizeof counter, sizeof counter);
        return counter;
    }
};

OSErr MakeCounters(FreqScratch* scratch, int32_t n)
{
    // The counters must start at zero because Increment only ever adds to what is there. The
    // destructor of the scratch disposes of the block.
    scratch->counts = NewHandleClear(Size(n) * Size(sizeof(int32_t)));
    if (!scratch->counts)
        return kCellNoMemory;
    return noErr;
}

// Every number of the data rows through PutInABin with the bins' direction.
OSErr CountData(const FormulaStackEntry& data, int16_t sourceMax, FreqScratch* scratch, int16_t direction)
{
    int32_t first, last;
    DataRows(data, sourceMax, &first, &last);
    // The row is counted in 32 bits so that the loop still ends when sourceMax is 32,767; a 16-bit
    // counter could not step past it.
    for (int32_t row = first; row <= last; ++row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(data.block, int16_t(row), data.column, &cell); err != noErr)
            return err;
        if (cell.flags & kCellNumber) {
            // PutInABin takes a pointer, and the cell's field is packed, so the number is first
            // copied to an aligned local.
            const double number = cell.n.number;
            PutInABin(scratch->sorted.handle, scratch->counts, scratch->Count(), &number, direction);
        }
    }
    return noErr;
}

OSErr WriteCounts(const FreqScratch& scratch, int32_t bins, FormulaStackEntry* dest)
{
    // Counters are numbered from 0 and result rows from 1, so counter k lands in row k + 1. The
    // caller says how many bins to write, which may be fewer than the counters allocated.
    for (int32_t k = 0; k < bins; ++k)
        if (OSErr err = PutNumber(dest, k + 1, scratch.Counter(k)); err != noErr)
            return err;
    return noErr;
}

std::string BoundsLabel(const FreqScratch& scratch, int32_t k, int32_t bins, int16_t direction, int16_t style,
                        CellFormat format)
{
    // With bounds 10, 20, 30 there are four bins: k = 1 is the open one below 10, k = 2 lies
    // between 10 and 20, k = 3 between 20 and 30, and k = 4 is the open one above 30. At least one
    // bound is required, since the first and last labels read one without testing.
    const int32_t m = scratch.Count();
    const bool upper = direction > 0;
    // The word stays empty for the other styles, so the two open-ended labels can put it in front
    // without asking for the style again.
    const std::string word = style == 3 ? LabelWord() : std::string();
    if (k == 1)
        return word + Token(upper ? kTokenLessEqual : kTokenLess) + Number(scratch.Value(0), format);
    if (k == bins)
        return word + Token(upper ? kTokenGreater : kTokenGreaterEqual) + Number(scratch.Value(m - 1), format);
    // Only inner bins come this far, so both indexes are valid: k = 2 reads values 0 and 1. With a
    // single bound there are two bins, and both have already returned above.
    const double a = scratch.Value(k - 2), b = scratch.Value(k - 1);
    switch (style) {
    case 1:
        return Number(a, format) + ListSeparator() + Number(b, format);
    case 2:
        // The midpoint is shown in the bounds' own format, so a format with few decimals rounds
        // it: 10 and 15 give 12.5, which a format without decimals cannot show.
        return Number((a + b) / 2, format);
    case 3: {
        const std::string lower = Token(upper ? int16_t(kTokenLess) : int16_t(kTokenLessEqual));
        const std::string higher = Token(upper ? int16_t(kTokenLessEqual) : int16_t(kTokenLess));
        return Number(a, format) + " " + lower + " " + word + " " + higher + " " + Number(b, format);
    }
    default:
        return Token(upper ? kTokenOpenParen : kTokenOpenBracket) + Number(a, format) + ListSeparator() +
               Number(b, format) + Token(upper ? kTokenCloseBracket : kTokenCloseParen);
    }
}

}  // namespace

int32_t doubleInsertComp(Handle sorted, const void* value, int32_t index)
{
    // The call without a value asks for a position only, so neither the handle nor the stored data
    // is touched.
    if (!value)
        return index * int32_t(sizeof(double));
    double stored;
    std::memcpy(&stored, *sorted + size_t(index) * sizeof(double), sizeof stored);
    double x;
    std::memcpy(&x, value, sizeof x);
    // The tolerance makes nearly equal numbers one value, both when the distinct list is built and
    // when data is matched against bounds. The exact test comes first and settles identical
    // values, equal infinities included.
    if (stored == x || IsClose(stored, x))
        return 0;
    // The sign tells the search where to go on: 1 means the value belongs to the right of this
    // slot, -1 to the left.
    return stored < x ? 1 : -1;
}

void PutInABin(Handle sorted, Handle counts, int32_t n, const double* value, int16_t direction)
{
    // A binary search, so sorted must be ascending. When it ends without a match, low is the
    // number of stored values below the value, which is also its bin: against 10, 20, 30 the value
    // 25 ends with low = 2, and 35 with low = 3, the last counter.
    int32_t low = 0, high = n - 1, bin = -1;
    bool matched = false;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const int32_t r = doubleInsertComp(sorted, value, middle);
        if (r == 0) {
            matched = true;
            bin = middle;
            break;
        }
        if (r > 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // Bin k ends at stored value k, so the index of the match is already the bin below that bound.
    // For direction 0 the same index is the counter of the distinct value itself.
    if (matched && direction >= 0) {
        Increment(counts, bin);
        return;
    }
    if (matched)
        bin += 1;
    else if (direction == 0)
        return;
    else
        bin = low;
    // The largest bin is n, reached by values above the last bound, which is why the counters
    // number n + 1.
    if (bin <= n)
        Increment(counts, bin);
}

OSErr FEFreqNoBounds(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax,
                     int16_t labelMode, int16_t labelStyle)
{
    // Works in two passes: the first gathers the numbers in ascending order, the second either
    // counts the data against that list or writes one label per entry. Both outputs follow the
    // same order, so row k of the counts belongs to row k of the labels.
    const FormulaStackEntry& data = Param(params, 1);
    FreqScratch scratch;
    if (!InitFillHandle(&scratch.sorted, kSortedBlocking))
        return kCellNoMemory;
    CellFormat format = 0;
    int32_t first, last;
    DataRows(data, sourceMax, &first, &last);
    for (int32_t row = first; row <= last; ++row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(data.block, int16_t(row), data.column, &cell); err != noErr)
            return err;
        if (!(cell.flags & kCellNumber))
            continue;
        // A scalar lies in row 0 and never meets this test, so its label is written in format 0.
        if (row == 1)
            format = FormatOf(cell);
        const double number = cell.n.number;
        if (OrderedInsertInHandle(&scratch.sorted, &number, sizeof number, doubleInsertComp, false) != noErr)
            return kCellNoMemory;
    }
    const int32_t n = scratch.Count();
    if (!labelMode) {
        // One counter more than there are values, as PutInABin requires. Direction 0 leaves the
        // spare one at zero and WriteCounts stops before it; it also keeps the request above zero
        // bytes when the data holds no number.
        if (OSErr err = MakeCounters(&scratch, n + 1); err != noErr)
            return err;
        if (OSErr err = CountData(data, sourceMax, &scratch, 0); err != noErr)
            return err;
        return WriteCounts(scratch, n, dest);
    }
    for (int32_t k = 1; k <= n; ++k) {
        std::string label = Number(scratch.Value(k - 1), format);
        if (labelStyle != 1)
            label = Token(kTokenOpenBracket) + label + Token(kTokenCloseBracket);
        if (OSErr err = PutText(dest, k, label); err != noErr)
            return err;
    }
    return noErr;
}

OSErr FEFreqBounds(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax,
                   int16_t labelMode, int16_t labelStyle)
{
    const int16_t count = params[0].column;
    // Lower-closed bins are the default and stay in force when no third parameter is given.
    int16_t direction = -1;
    if (count == 3) {
        const FormulaStackEntry& mode = Param(params, 3);
        double number;
        if (!FEGetOneNumber(mode.block, mode.column, &number))
            return kFormulaErrNoNumber;
        direction = number != 0 || number != number ? 1 : -1;
    }
    const FormulaStackEntry& bounds = Param(params, 2);
    FreqScratch scratch;
    if (!InitFillHandle(&scratch.sorted, kSortedBlocking))
        return kCellNoMemory;
    CellFormat format = 0;
    bool formatFound = false;
    const int32_t lastBound = LastRow(bounds.block);
    for (int32_t row = 1; row <= lastBound; ++row) {
        CellValueRec cell;
        if (OSErr err = ReadCell(bounds.block, int16_t(row), bounds.column, &cell); err != noErr)
            return err;
        // Blank and text cells among the bounds are passed over, so the bounds need not stand in
        // adjacent rows.
        if (!(cell.flags & kCellNumber))
            continue;
        const double number = cell.n.number;
        // The binary search depends on strictly rising bounds, so 10, 20, 20 is refused at the
        // third. Writing the test as a negation also refuses a NaN that follows another bound.
        if (scratch.Count() > 0 && !(number > scratch.Value(scratch.Count() - 1)))
            return kFormulaErrNoNumber;
        if (!formatFound && (cell.flags & kCellFormatted)) {
            format = FormatOf(cell);
            formatFound = true;
        }
        if (FillHandle(&scratch.sorted, &number, sizeof number) != noErr)
            return kCellNoMemory;
    }
    const int32_t m = scratch.Count();
    // Without this stop the label code would read a first bound that does not exist.
    if (m == 0)
        return kFormulaErrNoNumber;
    const int32_t bins = m + 1;
    if (!labelMode) {
        if (OSErr err = MakeCounters(&scratch, bins); err != noErr)
            return err;
        if (OSErr err = CountData(Param(params, 1), sourceMax, &scratch, direction); err != noErr)
            return err;
        return WriteCounts(scratch, bins, dest);
    }
    // BoundsLabel counts bins from 1, so its k serves as the result row too.
    for (int32_t k = 1; k <= bins; ++k)
        if (OSErr err = PutText(dest, k, BoundsLabel(scratch, k, bins, direction, labelStyle, format)); err != noErr)
            return err;
    return noErr;
}

OSErr FEFreqFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax)
{
    // The count is settled here because the routines below do not test it: FEFreqBounds fetches
    // parameter 2 unconditionally. Label mode 0 returns before the style is used, so the last
    // argument has no effect.
    const int16_t count = params[0].column;
    if (count == 1)
        return FEFreqNoBounds(params, dest, sourceMax, 0, 0);
    if (count == 2 || count == 3)
        return FEFreqBounds(params, dest, sourceMax, 0, 0);
    return kFormulaErrParameterCount;
}

OSErr FEFreqLFunction(const FormulaStackEntry* params, FormulaStackEntry* dest, int16_t sourceMax,
                      int16_t labelStyle)
{
    // The same choice as in FEFreqFunction, with label mode 1. Equal parameters lead to the same
    // bins, so the labels line up with the counts row by row.
    const int16_t count = params[0].column;
    if (count == 1)
        return FEFreqNoBounds(params, dest, sourceMax, 1, labelStyle);
    if (count == 2 || count == 3)
        return FEFreqBounds(params, dest, sourceMax, 1, labelStyle);
    return kFormulaErrParameterCount;
}

void SortForPercentiles(std::vector<double>* values)
{
    // A total order: NaN after every other number, so the sort is well defined.
    std::sort(values->begin(), values->end(), [](double a, double b) {
        // Two NaNs count as equivalent, because neither goes before the other. With a plain
        // less-than, NaN would break the ordering that std::sort demands.
        if (std::isnan(a) || std::isnan(b))
            return !std::isnan(a) && std::isnan(b);
        return a < b;
    });
}

bool PercentileOfSorted(const std::vector<double>& values, double p, double* value)
{
    if (values.empty())
        return false;
    const auto b = double(values.size() - 1);
    // With n values this is n * p - 0.5, a position counted from 0. For 10, 20, 30, 40 and p = 0.5
    // it is 1.5, halfway between 20 and 30, so the result is 25.
    const double q = (2 * (b + 1) * p - 1) / 2;
    // Positions before the first or past the last value take that end value; nothing is
    // extrapolated. With four values p = 0.1 gives -0.1 and so the smallest.
    if (q < 0 || IsClose(q, 0))
        *value = values.front();
    else if (q > b || IsClose(q, b))
        *value = values.back();
    else {
        // For a numeric q the tests above leave a position strictly between the two ends, so j + 1
        // is at most the last index.
        const auto j = size_t(std::trunc(q));
        const double f = q - double(j);
        *value = values[j + 1] * f + values[j] * (1 - f);
    }
    return true;
}

Handle ComputePercentiles(Handle block, bool sorted, const double* p)
{
    if (!block || !p)
        return nullptr;
    const int32_t size = CellGetSize(block);
    const auto lastRow = int16_t(size & 0xFFFF);
    // The shift binds tighter than the mask, so this takes the high half of the size, the last
    // column.
    const auto lastColumn = int16_t(size >> 16 & 0xFFFF);
    Handle result = CellNewHandle();
    if (!result || CellSetSize(result, 0, lastColumn) != noErr) {
        if (result)
            DisposeHandle(result);
        return nullptr;
    }
    std::vector<double> values;
    // When lastColumn is 32,767 the increment wraps to a negative number, and the second condition
    // ends the loop.
    for (int16_t column = 0; column <= lastColumn && column >= 0; ++column) {
        values.clear();
        bool readable = true;
        if (sorted) {
            const int16_t b = CellLastInColumn(block, column, kCellNumber, 0, lastRow);
            for (int16_t row = 0; row <= b && readable; ++row) {
                CellValueRec cell;
                // Sorted input must be free of gaps: a cell without a number, or one that cannot
                // be read, gives up the whole column.
                readable = CellGet(block, &cell, row, column) == noErr && (cell.flags & kCellNumber);
                if (readable)
                    values.push_back(+cell.n.number);  // a copy: the field is packed
            }
        } else {
            for (int32_t row = 0; row <= lastRow; ++row) {
                CellValueRec cell;
                // Here cells that are not numbers are just skipped, as the sort closes the gaps.
                if (CellGet(block, &cell, int16_t(row), column) == noErr && (cell.flags & kCellNumber))
                    values.push_back(+cell.n.number);  // a copy: the field is packed
            }
            SortForPercentiles(&values);
        }
        double value;
        // A column that gives no percentile leaves its result cell unset, and the other columns go
        // on.
        if (!readable || !PercentileOfSorted(values, *p, &value))
            continue;
        CellValueRec cell{};
        cell.flags = kCellNumber;
        cell.n.number = value;
        if (CellSet(result, &cell, 0, column) != noErr) {
            // A failed store drops the whole result, so the caller gets either a complete block,
            // which it then owns, or null.
            DisposeHandle(result);
            return nullptr;
        }
    }
    return result;
}
