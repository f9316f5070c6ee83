// FormulaEvaluator.cpp - the postfix machine, the operator kernels and the column assignment.
//
// Result blocks are sized once to their last row before they are written; each sheet block a formula reads
// is trimmed at most once per run (the sheet does not change between operand pushes). The assignment changes
// the target column in one step that either completes or leaves the column as it was.
#include "formula/FormulaEvaluator.h"

#include "chart/objects/ChartLists.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "core/FillHandle.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaTokens.h"
#include "formula/ColumnFunctions.h"
#include "formula/UserFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Evaluates a compiled formula as a postfix machine. ExecuteFormula walks the tokens and has the
// Evaluator push operands and let operators and functions replace them by a new block. An
// assignment then writes the value into the sheet column, or a return token hands it to the
// caller. A stack entry is a cell block, a column in it and flags; kValueOwned decides whether
// dropping the entry disposes the block. Scalars keep their number in row 0, columns their values
// from row 1. The first nonzero status ends the run, and whatever is left on the stack is released
// at the end.
int16_t theLastFunctionID = -1;
// The entries of the call in progress: index 0 is the end marker, then come the parameters, the
// last one first. It points into a local array of Evaluator::Function and is null again once the
// call returns.
FormulaStackEntry* pFunctionSpecArray;
// The last row holding a number among the parameters of the latest call. Rows are searched from 1,
// so scalars do not count and a call with scalars alone has 0.
int16_t sourceMax;

namespace {

constexpr int32_t kNumberRecordSize = 14;   // an unformatted number's record in a result block

// CellGetSize packs the last column in the upper and the last row in the lower 16 bits: 0x00030064
// is column 3, row 100.
int16_t LastRow(Handle block) { return static_cast<int16_t>(CellGetSize(block) & 0xFFFF); }

// Blocks of a sheet and values of identifiers are pushed without kValueOwned and survive this;
// temporary results do not.
void Dispose(const FormulaStackEntry& e) {
    if ((e.flags & kValueOwned) && e.block) DisposeHandle(e.block);
}

bool ReadNumber(Handle block, int16_t row, int16_t column, double* value) {
    // Text, an empty cell and a failed read all give false and leave value unchanged, which the
    // kernels treat as a missing number.
    CellValueRec cell;
    if (CellGet(block, &cell, row, column) != noErr || !(cell.flags & kCellNumber)) return false;
    *value = cell.n.number;
    return true;
}

OSErr WriteNumber(Handle block, int16_t row, double value) {
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = value;
    return CellSet(block, &cell, row, 0);
}

Handle NewScalarBlock(double value) {
    Handle block = CellNewHandle();
    if (block && WriteNumber(block, 0, value) != noErr) {
        DisposeHandle(block);
        return nullptr;
    }
    return block;
}

// Reads the operand's cell of row: a scalar at row 0 whatever the row.
bool OperandNumber(const FormulaStackEntry* e, int16_t row, double* value) {
    return ReadNumber(e->block, (e->flags & kValueScalar) ? 0 : row, e->column, value);
}

}  // namespace

// An operator added here needs a case in BinaryMathOp as well, since the default there would yield
// 0 without an error.
bool IsBinaryMathOp(int16_t op) {
    return (op >= kOpAdd && op <= kOpDivide) || op == kOpPower || (op >= kOpAnd && op <= kOpGreater);
}

double BinaryMathOp(int16_t op, double l, double r) {
    switch (op) {
    case kOpAdd: return l + r;
    case kOpSubtract: return l - r;
    case kOpMultiply: return l * r;
    // Division by zero is no error: with IEEE doubles 1 / 0 gives infinity and 0 / 0 gives NaN,
    // and that is stored as the result.
    case kOpDivide: return l / r;
    case kOpPower: return std::pow(l, r);
    // Any operand other than 0 counts as true, so 2 and -1 give 1. NaN is not equal to 0 and
    // counts as true too.
    case kOpAnd: return (r == 0 || l == 0) ? 0 : 1;
    case kOpOr: return (r == 0 && l == 0) ? 0 : 1;
    case kOpNotEqual: return l == r ? 0 : 1;
    // The comparison is exact: 0.1 + 0.2 does not equal 0.3. NaN equals nothing, itself included,
    // so not-equal gives 1 for it.
    case kOpEqual: return l == r ? 1 : 0;
    case kOpLessEqual: return l <= r ? 1 : 0;
    case kOpGreaterEqual: return l >= r ? 1 : 0;
    case kOpLess: return l < r ? 1 : 0;
    case kOpGreater: return l > r ? 1 : 0;
    default: return 0;
    }
}

bool IsUnaryMathOp(int16_t op) { return op == kOpNegate || op == kOpPercent || op == kOpNot; }

double UnaryMathOp(int16_t op, double x) {
    if (op == kOpPercent) return x / 100;
    if (op == kOpNot) return x == 0 ? 1.0 : 0.0;
    uint64_t bits;   // negation flips the sign bit, so -0 and NaN change sign too
    std::memcpy(&bits, &x, sizeof bits);
    bits ^= uint64_t{1} << 63;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

OSErr FEBinaryMathOps(const FormulaStackEntry* left, const FormulaStackEntry* right, FormulaStackEntry* dest,
                      int16_t op) {
    if (!IsBinaryMathOp(op)) return kFormulaErrBadToken;
    const bool scalars = (left->flags & kValueScalar) && (right->flags & kValueScalar);
    if (scalars) {
        double l, r;
        // A scalar without a number is no error; the result is then a scalar with an empty cell,
        // and the gap carries on through the rest of the formula.
        if (OperandNumber(left, 0, &l) && OperandNumber(right, 0, &r))
            if (OSErr e = WriteNumber(dest->block, 0, BinaryMathOp(op, l, r))) return e;
        dest->flags |= kValueScalar;
        return 0;
    }
    // The longer operand sets the length. With 5 and 8 rows the result is sized to 8, and rows 6
    // to 8 stay empty because one side has no number there.
    const int16_t last = std::max(LastRow(left->block), LastRow(right->block));
    if (last < 1) return 0;
    if (OSErr e = CellSetSize(dest->block, last, 0)) return e;
    CellReserve(dest->block, kNumberRecordSize * last);   // the stores below grow the block step by step otherwise
    // A scalar operand is read once: it meets every row with the same number.
    double fixed = 0;
    const bool leftFixed = (left->flags & kValueScalar) != 0;
    const bool rightFixed = (right->flags & kValueScalar) != 0;
    // Two scalars were handled above, so at most one operand is fixed here. If its number is
    // missing no row can have a result, and the sized but empty block is returned.
    if ((leftFixed || rightFixed) && !OperandNumber(leftFixed ? left : right, 0, &fixed)) return 0;
    // The test row > 0 ends the loop when last is 32767: the 16-bit counter then wraps to a
    // negative value, which would still be <= last.
    for (int16_t row = 1; row <= last && row > 0; ++row) {
        double l = fixed, r = fixed;
        // A row lacking a number on either side is skipped and stays empty in the result.
        if (!leftFixed && !OperandNumber(left, row, &l)) continue;
        if (!rightFixed && !OperandNumber(right, row, &r)) continue;
        if (OSErr e = WriteNumber(dest->block, row, BinaryMathOp(op, l, r))) return e;
    }
    return 0;
}

OSErr FEUnaryMathOps(const FormulaStackEntry* operand, FormulaStackEntry* dest, int16_t op) {
    if (!IsUnaryMathOp(op)) return kFormulaErrBadToken;
    // A scalar stays a scalar, even when its cell holds no number; a column is handled row by row
    // below, with text and empty cells skipped.
    if (operand->flags & kValueScalar) {
        double x;
        if (OperandNumber(operand, 0, &x))
            if (OSErr e = WriteNumber(dest->block, 0, UnaryMathOp(op, x))) return e;
        dest->flags |= kValueScalar;
        return 0;
    }
    const int16_t last = LastRow(operand->block);
    if (last < 1) return 0;
    if (OSErr e = CellSetSize(dest->block, last, 0)) return e;
    CellReserve(dest->block, kNumberRecordSize * last);
    for (int16_t row = 1; row <= last && row > 0; ++row) {
        double x;
        if (!OperandNumber(operand, row, &x)) continue;
        if (OSErr e = WriteNumber(dest->block, row, UnaryMathOp(op, x))) return e;
    }
    return 0;
}

OSErr FEUnarySubScript(const FormulaStackEntry* left, const FormulaStackEntry* right, FormulaStackEntry* dest,
                       int16_t op) {
    if (op != kOpSubscript) return kFormulaErrBadToken;
    double index;
    // Written as !(index >= 0) so that NaN, for which each comparison is false, is refused along
    // with negative numbers.
    if (!FEGetOneNumber(right->block, right->column, &index) || !(index >= 0)) return kFormulaErrSubscript;
    // The fraction is dropped, so 3.7 reads row 3. The range test is made on the double, before
    // the cast, so an index such as 1e9 is refused instead of wrapping to some 16-bit row. Index 0
    // passes and reads row 0.
    const double row = std::trunc(index);
    if (row > LastRow(left->block)) return kFormulaErrSubscript;
    CellValueRec cell;
    if (CellGet(left->block, &cell, static_cast<int16_t>(row), left->column) != noErr) return kFormulaErrSubscript;
    dest->flags |= kValueScalar;
    // An empty cell gives an empty scalar, not an error. Otherwise the cell is copied whole, so a
    // subscript can also yield text.
    if (!(cell.flags & (kCellNumber | kCellText))) return 0;
    return CellSet(dest->block, &cell, 0, 0);
}

OSErr CalcClearColumn(Handle block, int16_t column, int16_t firstRow) {
    // Finds the last filled row so that only existing content is cleared: with the last at 40,
    // firstRow 10 clears 10 to 40 and firstRow 41 clears nothing.
    const int16_t last = CellLastInColumn(block, column, kCellNumber | kCellText, 1, 32767);
    if (last >= firstRow) CellClearData(block, firstRow, last, column, column, kCellNumber | kCellText);
    return 0;
}

namespace {

struct Evaluator {
    // A copy of the stream. The walker reads from it, so the walk does not depend on the handle
    // staying where it is while functions allocate memory.
    std::vector<uint8_t> bytes;
    std::vector<FormulaStackEntry> stack;
    FillHandleRec* identTable = nullptr;
    int16_t sheetID = 0;
    int16_t column = 0;
    // Where Return puts its block. The address is the caller's, and null when the caller expects
    // no returned value.
    Handle* result = nullptr;
    std::vector<Handle> trimmed;   // sheet blocks already trimmed in this run

    // Popping passes ownership on: CleanUp no longer sees the entry, so the code that popped it
    // has to dispose or hand over its block.
    bool Pop(FormulaStackEntry* e) {
        if (stack.empty()) return false;
        *e = stack.back();
        stack.pop_back();
        return true;
    }
    // Pops a value; 2851 for an empty stack or a list marker (markers own nothing).
    OSErr PopValue(FormulaStackEntry* e) {
        *e = FormulaStackEntry{};
        if (!Pop(e)) return kFormulaErrMissingOperand;
        // Meeting a marker means that the operator has reached past its own operands to the edge
        // of a parameter list. The entry is cleared so that the caller can dispose it without
        // effect.
        if (e->flags & (kValueListStart | kValueListEnd)) {
            *e = FormulaStackEntry{};
            return kFormulaErrMissingOperand;
        }
        return 0;
    }
    void CleanUp() {
        for (const FormulaStackEntry& e : stack) Dispose(e);
        stack.clear();
    }
    OSErr PushScalar(double value) {
        Handle block = NewScalarBlock(value);
        if (!block) return kFormulaErrMemory;
        stack.push_back({static_cast<int16_t>(kValueOwned | kValueScalar), block, 0});
        return 0;
    }
    OSErr NewResult(FormulaStackEntry* dest) {
        // With a failed allocation the block stays null, and the callers test it before disposing.
        dest->flags = kValueOwned;
        dest->column = 0;
        dest->block = CellNewHandle();
        return dest->block ? 0 : kFormulaErrMemory;
    }
    void PushResult(FormulaStackEntry dest) {
        CellTrim(dest.block);
        stack.push_back(dest);
    }
    Handle SheetBlock(int16_t id) {
        // Id 0 is an indirection: the real id is read from the calc list. Without a list, or with
        // an item of another size, there is no block.
        if (id == 0) {
            Handle calc = GetCalcList();
            int16_t zeroID = 0;
            if (!calc || GetItemSize(calc, 0, 1) != sizeof zeroID || GetListItem(calc, 0, 1, &zeroID, sizeof zeroID) != 0)
                return nullptr;
            id = zeroID;
        }
        Handle notebook = GetCurrentNoteBook();
        Handle block = notebook ? SheetToData(notebook, id) : nullptr;
        if (block && std::find(trimmed.begin(), trimmed.end(), block) == trimmed.end()) {
            CellTrim(block);
            trimmed.push_back(block);
        }
        return block;
    }

    OSErr Operand(const FormulaToken& t) {
        // The payload must be long enough for its kind before it is read: 8 bytes for a number or
        // date, 2 for a column, 4 for a sheet id followed by a column. Short tokens and other
        // sub-codes are refused.
        const bool fits = !t.isShort && ((t.subCode == kOperandNumber || t.subCode == kOperandDate) ? t.length >= 8
                                         : t.subCode == kOperandColumn ? t.length >= 2
                                         : t.subCode == kOperandSheetColumn ? t.length >= 4 : false);
        if (!fits) return kFormulaErrBadToken;
        if (t.subCode == kOperandNumber || t.subCode == kOperandDate) return PushScalar(FormulaReadDouble(t.data));
        const int16_t id = t.subCode == kOperandColumn ? sheetID : FormulaReadI16(t.data);
        // A plain column has its number at offset 0 and takes the sheet of the run; with a sheet
        // reference the id comes first and the column follows at offset 2.
        const int16_t col = FormulaReadI16(t.subCode == kOperandColumn ? t.data : t.data + 2);
        if (col < 0 || col > kFormulaLastStoredColumn) return kFormulaErrBadToken;
        Handle block = SheetBlock(id);
        if (!block) return kFormulaErrBadName;
        // No flags: the block belongs to the sheet, is read in place and must not be disposed with
        // the entry.
        stack.push_back({0, block, col});
        return 0;
    }

    OSErr HashConstant(int16_t keyword) {
        double value;
        if (!HashConstantValue(keyword, &value)) return kFormulaErrBadConstant;
        return PushScalar(value);
    }

    bool Entry(int16_t index, IdentEntryRec* entry) {
        if (!identTable || !identTable->handle) return false;
        // used and head are byte offsets, and an entry takes 92 bytes: head 92 and used 276 leave
        // 2 entries, with the indexes 0 and 1. The caller gets a copy and has to write changes
        // back with PutEntry.
        const int32_t count = (identTable->used - identTable->head) / static_cast<int32_t>(sizeof(IdentEntryRec));
        if (index < 0 || index >= count) return false;
        std::memcpy(entry, *identTable->handle + identTable->head + index * static_cast<int32_t>(sizeof *entry), sizeof *entry);
        return true;
    }
    // Does no checking of its own; the index must have passed Entry before.
    void PutEntry(int16_t index, const IdentEntryRec& entry) {
        std::memcpy(*identTable->handle + identTable->head + index * static_cast<int32_t>(sizeof entry), &entry, sizeof entry);
    }

    OSErr Identifier(int16_t index) {
        IdentEntryRec entry;
        if (!Entry(index, &entry) || !(entry.flags & kIdentHasValue)) return kFormulaErrNoIdentValue;
        if (entry.flags & kIdentColumnValue) {
            // The flags can outlast the block: a store that runs out of memory writes back a null
            // value and leaves them as they were. That reads as an identifier without a value.
            if (!entry.value) return kFormulaErrNoIdentValue;
            // A block with no rows beyond 0 can hold just a scalar, so it is pushed as one and
            // meets every row of a column operand.
            const int16_t flags = LastRow(entry.value) <= 0 ? kValueScalar : 0;
            stack.push_back({flags, entry.value, 0});
            return 0;
        }
        double value;
        std::memcpy(&value, entry.number, sizeof value);
        return PushScalar(value);
    }

    OSErr StoreIdentifier(int16_t index) {
        FormulaStackEntry v;
        if (!Pop(&v)) return -1;
        IdentEntryRec entry;
        if (!Entry(index, &entry) || (v.flags & (kValueListStart | kValueListEnd))) {
            Dispose(v);
            return kFormulaErrMissingOperand;
        }
        if (entry.value) {
            DisposeHandle(entry.value);
            entry.value = nullptr;
        }
        // A parameter of a curve definition (kind 3) is kept as a single number in the entry
        // itself; the other kinds keep a block.
        if (entry.kind == 3) {
            double number;
            const bool found = FEGetOneNumber(v.block, 0, &number);
            Dispose(v);
            entry.flags &= ~kIdentColumnValue;
            if (!found) {
                // The entry is written back on failure too, because the block it held before has
                // been given up and the table must not go on pointing to it.
                PutEntry(index, entry);
                return kFormulaErrIdentNoNumber;
            }
            std::memcpy(entry.number, &number, sizeof number);
            entry.flags |= kIdentHasValue;
        } else {
            Handle block = v.block;
            // A borrowed block belongs to a sheet or another entry and is duplicated. An owned one
            // moves into the table as it is, which is why v is not disposed on this path.
            if (!(v.flags & kValueOwned)) {
                block = v.block;
                if (HandToHand(&block) != noErr) block = nullptr;
            }
            if (!block) {
                PutEntry(index, entry);
                return kFormulaErrMemory;
            }
            entry.value = block;
            entry.flags |= kIdentHasValue | kIdentColumnValue;
        }
        PutEntry(index, entry);
        return 0;
    }

    OSErr Assignment() {
        FormulaStackEntry v{};
        if (OSErr e = PopValue(&v)) {
            Dispose(v);
            return e;
        }
        OSErr status = StoreColumn(v);
        // StoreColumn copies the cells, so the value is released whether the store worked or not;
        // a borrowed sheet block is left alone by Dispose.
        Dispose(v);
        return status;
    }

    // Clears the number and text of the target column's rows and stores the value's numbers and texts, in
    // one pass over the column (CellReplaceColumn): the net effect of clearing the column and storing the
    // cells one by one, without the whole-sheet passes those take. The target grows once, to the value's
    // last row, before anything is stored; a refused store takes the growth back, leaving the column as it
    // was.
    OSErr StoreColumn(const FormulaStackEntry& v) {
        Handle notebook = GetCurrentNoteBook();
        Handle target = notebook ? SheetToData(notebook, sheetID) : nullptr;
        if (!target || column < 0 || column > kFormulaLastStoredColumn) return kFormulaErrNoTargetSheet;
        const bool scalar = (v.flags & kValueScalar) != 0;
        // A scalar fills row 1 alone, not the whole column. A column value is cut off at the last
        // row a formula may store.
        const int16_t last = scalar ? 1 : std::min<int16_t>(LastRow(v.block), kFormulaLastStoredRow);
        const int16_t filled = CellLastInColumn(target, column, kCellNumber | kCellText, 1, 32767);
        // The old size is kept for two uses: growth never goes below it in either direction, and a
        // failed store returns to it.
        const int32_t size = CellGetSize(target);
        const auto targetLastRow = static_cast<int16_t>(size & 0xFFFF);
        const auto targetLastColumn = static_cast<int16_t>(size >> 16 & 0xFFFF);
        const bool grows = last > targetLastRow || column > targetLastColumn;
        if (grows)
            if (OSErr e = CellExpandSize(target, std::max(last, targetLastRow), std::max(column, targetLastColumn)))
                return e;
        // Covers the old content as well as the new. If the value has 10 rows and the column was
        // filled to row 25, the pass runs to 25 and rows 11 to 25 are cleared.
        const int16_t end = std::max(last, filled);
        OSErr status = 0;
        if (end >= 1)
            status = CellReplaceColumn(target, column, 1, end, kCellNumber | kCellText,
                                       [&](int16_t row, CellValueRec* cell) {
                                           // Returning false supplies no new cell, so the row ends
                                           // up without number and text.
                                           if (row > last) return false;
                                           if (CellGet(v.block, cell, scalar ? 0 : row, v.column) != noErr) return false;
                                           // From a scalar only a number is stored; a column
                                           // passes on both numbers and text.
                                           if (scalar ? !(cell->flags & kCellNumber)
                                                      : !(cell->flags & (kCellNumber | kCellText)))
                                               return false;
                                           // Keeps the kind of content and drops the other flags,
                                           // so formatting from the source does not travel with
                                           // the value.
                                           cell->flags &= kCellNumber | kCellText;
                                           cell->justification = 0;
                                           // A number takes the target cell's format when it has one, else
                                           // the general format.
                                           if (cell->flags & kCellNumber) {
                                               CellValueRec old;
                                               const bool formatted = CellGet(target, &old, row, column) == noErr
                                                                      && (old.flags & kCellFormatted);
                                               cell->flags |= kCellFormatted;
                                               cell->n.format = formatted ? old.n.format : 0;
                                               cell->n.formatExtra = formatted ? old.n.formatExtra : 0;
                                           }
                                           return true;
                                       });
        if (status) {
            // The column is as it was; the rows and columns added for the value were empty and go again.
            if (grows) CellNewSize(target, targetLastRow, targetLastColumn);
            return status;
        }
        CellTrim(target);
        return 0;
    }

    OSErr Return() {
        FormulaStackEntry v{};
        if (OSErr e = PopValue(&v)) {
            Dispose(v);
            *result = nullptr;
            return e;
        }
        Handle out = CellNewHandle();
        const bool scalar = (v.flags & kValueScalar) != 0;
        // A scalar is returned as a column of one row: its number moves from row 0 to row 1. The
        // value always ends up in column 0, whichever column it was read from.
        const int16_t last = scalar ? 1 : LastRow(v.block);
        if (out && last >= 1 && CellSetSize(out, last, 0) != noErr) {
            DisposeHandle(out);
            out = nullptr;
        }
        for (int16_t row = 1; out && row <= last && row > 0; ++row) {
            CellValueRec cell;
            if (CellGet(v.block, &cell, scalar ? 0 : row, v.column) != noErr) continue;
            if (scalar ? !(cell.flags & kCellNumber) : !(cell.flags & (kCellNumber | kCellText))) continue;
            // A failed allocation or store gives a null *result while the status remains 0, so the
            // caller has to test the handle too.
            if (CellSet(out, &cell, row, 0) != noErr) {
                DisposeHandle(out);
                out = nullptr;
            }
        }
        if (out) CellTrim(out);
        Dispose(v);
        *result = out;
        return 0;
    }

    OSErr Function(int16_t code) {
        theLastFunctionID = code;
        FormulaStackEntry end;
        if (!Pop(&end)) return kFormulaErrMissingOperand;
        if (!(end.flags & kValueListEnd)) {
            Dispose(end);
            return kFormulaErrBadParamList;
        }
        // The end marker carries the number of parameters in its column field, where the parameter
        // list end token put it.
        const int16_t count = end.column;
        // Slot 0 takes the end marker and the parameters start at 1. They come off the stack
        // backwards: for three parameters a, b, c, slot 1 holds c and slot 3 holds a.
        std::vector<FormulaStackEntry> params(static_cast<size_t>(count) + 1);
        params[0] = end;
        OSErr status = 0;
        int16_t popped = 0;
        sourceMax = 0;
        for (int16_t k = 1; k <= count; ++k) {
            FormulaStackEntry p;
            if (!Pop(&p) || (p.flags & (kValueListStart | kValueListEnd))) {
                status = kFormulaErrBadParamList;
                break;
            }
            params[static_cast<size_t>(k)] = p;
            // Counts the parameters that are now this function's to release, so a list that breaks
            // off halfway disposes just those taken so far.
            popped = k;
            sourceMax = std::max<int16_t>(sourceMax, CellLastInColumn(p.block, p.column, kCellNumber, 1, 32767));
        }
        FormulaStackEntry start;
        if (status == 0) {
            if (!Pop(&start)) status = kFormulaErrMissingOperand;
            else if (!(start.flags & kValueListStart)) {
                Dispose(start);
                status = kFormulaErrBadParamList;
            }
        }
        // A user function's script lies under its parameter list, pushed when its name was read.
        Handle script = nullptr;
        if (status == 0 && code == kFormulaUserFunctionCode) {
            FormulaStackEntry pushed;
            if (!Pop(&pushed) || !(pushed.flags & kValueOwned) || !pushed.block)
                status = kFormulaErrNoParamList;
            else
                script = pushed.block;
        }
        FormulaStackEntry dest{};
        if (status == 0) status = NewResult(&dest);
        if (status == 0) {
            // ExecuteUserFunction is passed the script and the destination but not the parameters;
            // this pointer is how they can be reached during the call.
            pFunctionSpecArray = params.data();
            if (code == kFormulaUserFunctionCode)
                status = ExecuteUserFunction(script, &dest);
            else
                status = FECallColumnFunction(code, params.data(), &dest, sourceMax);
            pFunctionSpecArray = nullptr;
        }
        if (script) DisposeHandle(script);
        for (int16_t k = 1; k <= popped; ++k) Dispose(params[static_cast<size_t>(k)]);
        if (status) {
            // A failed result was never pushed, so CleanUp would not find it and it has to go
            // here.
            if (dest.block) DisposeHandle(dest.block);
            return status;
        }
        PushResult(dest);
        return 0;
    }

    OSErr Unary(int16_t op) {
        FormulaStackEntry operand{};
        if (OSErr e = PopValue(&operand)) {
            Dispose(operand);
            return e;
        }
        FormulaStackEntry dest{};
        OSErr status = NewResult(&dest);
        if (status == 0) status = FEUnaryMathOps(&operand, &dest, op);
        Dispose(operand);
        if (status) {
            if (dest.block) DisposeHandle(dest.block);
            return status;
        }
        PushResult(dest);
        return 0;
    }

    OSErr BinaryOp(int16_t op) {
        FormulaStackEntry right{}, left{};
        // The right operand was pushed last and comes off first: for 7 - 2 the top of the stack is
        // 2.
        OSErr status = PopValue(&right);
        if (status == 0) status = PopValue(&left);
        if (status) {
            // If the left operand is missing, the right one has already left the stack and is
            // released here. An entry that PopValue could not fill is empty, and disposing it does
            // nothing.
            Dispose(right);
            Dispose(left);
            return status;
        }
        FormulaStackEntry dest{};
        status = NewResult(&dest);
        if (status == 0)
            status = op == kOpSubscript ? FEUnarySubScript(&left, &right, &dest, op)
                     : IsBinaryMathOp(op) ? FEBinaryMathOps(&left, &right, &dest, op)
                                          : static_cast<OSErr>(kFormulaErrBadToken);
        Dispose(left);
        Dispose(right);
        if (status) {
            if (dest.block) DisposeHandle(dest.block);
            return status;
        }
        PushResult(dest);
        return 0;
    }
};

void RecordError(OSErr code, int16_t sheetID, int16_t column, int32_t position) {
    std::string name;
    // ExecuteFormula resets the id to -1 before each token, so it is set here when a function
    // failed; that function's keyword then fills the hole in the message. Other errors pass an
    // empty name.
    if (theLastFunctionID >= 0) {
        char keyword[256] = "";
        GetKeyString(&formulaKeyControl, keyword, theLastFunctionID);
        name = keyword;
    }
    char text[256];
    FErrorMessage(code, text, name.c_str(), true);
    if (text[0]) {
        char period[256] = "";
        GetIUTokenString(period, 46);
        // The limit counts what is left after the text and its terminator: a text of 250 bytes
        // leaves room for 5 more. The period goes into the record only, as the alert has already
        // been shown.
        std::strncat(text, period, sizeof text - std::strlen(text) - 1);
    }
    hFormulaMessage = NewHandleClear(sizeof(FormulaMessageRec));
    if (!hFormulaMessage) return;
    auto* m = reinterpret_cast<FormulaMessageRec*>(*hFormulaMessage);
    m->sheetID = sheetID;
    m->column = column;
    m->code = code;
    m->positionKind = kFormulaPositionStream;
    m->position = position;
    std::memcpy(m->text, text, sizeof text);
}

}  // namespace

OSErr ExecuteFormula(Handle stream, Handle* result, FillHandleRec* identTable, int16_t sheetID, int16_t column) {
    // The previous message goes first, so a null hFormulaMessage after the run means that no error
    // was recorded.
    if (hFormulaMessage) {
        DisposeHandle(hFormulaMessage);
        hFormulaMessage = nullptr;
    }
    if (!formulaKeyControl.strings) InitKeywords(&formulaKeyControl, 2091);
    Evaluator ev;
    const Size size = stream ? GetHandleSize(stream) : 0;
    if (size > 0) ev.bytes.assign(reinterpret_cast<uint8_t*>(*stream), reinterpret_cast<uint8_t*>(*stream) + size);
    ev.identTable = identTable;
    ev.sheetID = sheetID;
    ev.column = column;
    ev.result = result;
    FormulaTokenWalker walker(ev.bytes.data(), static_cast<int32_t>(ev.bytes.size()));
    OSErr status = 0;
    int32_t position = 0;
    bool record = true;
    for (;;) {
        FormulaToken t;
        // Taken before the token is read, so that an error points to the start of the token that
        // caused it.
        position = walker.Offset();
        theLastFunctionID = -1;
        status = walker.Next(&t);
        if (status) break;
        if (t.tokenClass == kFormulaEnd) break;
        // A function token carries a position of its own in the first 4 bytes of its payload,
        // which is reported in place of the token's offset.
        if (t.tokenClass == kFormulaFunction && !t.isShort && t.length >= 4) position = FormulaReadI32(t.data);
        switch (t.tokenClass) {
        case kFormulaReturn:
            // Errors of a return token reach the caller as a status alone, with no alert and no
            // message record. The same holds for an identifier without a value and for a parameter
            // that gets no number.
            record = false;
            status = result ? ev.Return() : static_cast<OSErr>(kFormulaErrNoResultAddress);
            break;
        case kFormulaUnaryOp: status = ev.Unary(t.subCode); break;
        case kFormulaBinaryOp: status = ev.BinaryOp(t.subCode); break;
        case kFormulaOperand: status = ev.Operand(t); break;
        case kFormulaAssign: status = ev.Assignment(); break;
        case kFormulaFunction: status = ev.Function(t.subCode); break;
        case kFormulaParamList:
            ev.stack.push_back({static_cast<int16_t>(kValueListStart), nullptr, 0});
            break;
        case kFormulaParamListEnd:
            ev.stack.push_back({static_cast<int16_t>(kValueListEnd), nullptr, t.subCode});
            break;
        case kFormulaHashConstant: status = ev.HashConstant(t.subCode); break;
        case kFormulaIdentifier:
            status = ev.Identifier(t.subCode);
            if (status) record = false;
            break;
        case kFormulaStoreIdentifier:
            status = ev.StoreIdentifier(t.subCode);
            if (status == kFormulaErrIdentNoNumber) record = false;
            break;
        case kFormulaUserFunction: {
            std::string name;
            // The name is a length byte followed by its characters. The length is limited to the
            // payload: a token of 5 bytes claiming 9 characters yields 4.
            if (!t.isShort && t.length >= 1)
                name.assign(reinterpret_cast<const char*>(t.data + 1), std::min<size_t>(t.data[0], static_cast<size_t>(t.length - 1)));
            Handle script = nullptr;
            status = GetUserFunctionScript(name.c_str(), &script);
            // The script goes below the parameter list that follows, where Function looks for it
            // after removing the start marker.
            if (status == 0) ev.stack.push_back({static_cast<int16_t>(kValueOwned), script, 0});
            break;
        }
        // Other token classes, such as the text-only tokens for symbols and blanks, have no effect
        // on the value.
        default: break;
        }
        // A return ends the run at once; tokens after it are not evaluated.
        if (t.tokenClass == kFormulaReturn) break;
        // Checked after each token, so a shortage of memory that a step did not report itself
        // still ends the run before the next token uses its result.
        if (status == 0 && MemOK() != 0) status = kFormulaErrMemory;
        if (status) break;
    }
    if (status && record) RecordError(status, sheetID, column, position);
    ev.CleanUp();
    theLastFunctionID = -1;
    return status;
}
