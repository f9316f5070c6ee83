// FitFormulas.cpp - a user fit's formulas over arrays of doubles.
#include "chart/derived/FitFormulas.h"

#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "formula/ColumnFunctions.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaTokens.h"

#include <cmath>
#include <cstring>

namespace {

// A user formula's tokens as a program over arrays of doubles; operators, functions and constants are the
// evaluator's own, applied to each point.
enum OpKind : int16_t {
    kPushNumber,       // number: a scalar
    kPushColumn,       // sheet, column of the data sheet
    kPushIdentifier,   // code: the index
    kStoreIdentifier,  // code: the index
    kUnary,            // code: the operator
    kBinary,           // code: the operator
    // Remembers the stack height, so that the parameters pushed after it can be counted and taken
    // off together.
    kListStart,
    kListEnd,          // code: the parameter count
    kCall,             // code: the function
    kReturn,
};

}  // namespace

// Turns each token that does work into one Op, kept in stream order, so Run needs neither the
// stream nor a token walk. compiled_ becomes true only at the end token. A stream refused halfway
// leaves some ops behind, but Run turns them down because the flag is still false. Columns cached
// for an earlier stream are dropped first.
bool ColumnProgram::Compile(Handle stream)
{
    ops_.clear();
    sheetColumns_.clear();
    compiled_ = false;
    const Size size = stream ? GetHandleSize(stream) : 0;
    if (size <= 0)
        return false;
    // The walker reads a copy, so its pointer does not depend on the handle's block staying where
    // it is.
    const std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(*stream), reinterpret_cast<uint8_t*>(*stream) + size);
    FormulaTokenWalker walker(bytes.data(), int32_t(bytes.size()));
    for (;;) {
        FormulaToken t;
        if (walker.Next(&t) != 0)
            return false;
        Op op{};
        switch (t.tokenClass) {
        case kFormulaEnd:
            compiled_ = true;
            return true;
        case kFormulaStart:
        case kFormulaDisplayToken:
        case kFormulaBlanks:
        case kFormulaKeyword:
        case kFormulaIdentifierTarget:
        case kFormulaReserved14:
        case kFormulaStatementStart:
        case kFormulaStatementEnd:
        case kFormulaParamSeparator:
            // These tokens compute nothing. The continue goes on to the next token and so passes
            // by the push_back that a break would reach.
            continue;
        case kFormulaOperand:
            if (t.isShort)
                return false;
            // The length is tested before the payload is read: 8 bytes for a double, 2 for a
            // column number, 4 for a sheet and column pair.
            if ((t.subCode == kOperandNumber || t.subCode == kOperandDate) && t.length >= 8) {
                op.kind = kPushNumber;
                op.number = FormulaReadDouble(t.data);
            } else if (t.subCode == kOperandColumn && t.length >= 2) {
                op.kind = kPushColumn;
                // Any negative sheet is replaced in Run by the caller's sheetId, so the compiled
                // program itself is not tied to a sheet.
                op.sheet = -1;   // the formula's own sheet
                op.column = FormulaReadI16(t.data);
            } else if (t.subCode == kOperandSheetColumn && t.length >= 4) {
                op.kind = kPushColumn;
                op.sheet = FormulaReadI16(t.data);
                op.column = FormulaReadI16(t.data + 2);
            } else {
                return false;
            }
            // Applies to both column forms: -1 passes as the own sheet, while sheet 0 and a column
            // out of range refuse the whole stream.
            if (op.kind == kPushColumn && (op.column < 0 || op.column > kFormulaLastStoredColumn || op.sheet == 0))
                return false;
            break;
        case kFormulaHashConstant:
            op.kind = kPushNumber;
            if (!HashConstantValue(t.subCode, &op.number))
                return false;
            break;
        case kFormulaIdentifier:
            op.kind = kPushIdentifier;
            op.code = t.subCode;
            break;
        case kFormulaStoreIdentifier:
            op.kind = kStoreIdentifier;
            op.code = t.subCode;
            break;
        case kFormulaUnaryOp:
            if (!IsUnaryMathOp(t.subCode))
                return false;
            op.kind = kUnary;
            op.code = t.subCode;
            break;
        case kFormulaBinaryOp:
            if (!IsBinaryMathOp(t.subCode))
                return false;
            op.kind = kBinary;
            op.code = t.subCode;
            break;
        case kFormulaParamList:
            op.kind = kListStart;
            break;
        case kFormulaParamListEnd:
            op.kind = kListEnd;
            op.code = t.subCode;
            break;
        case kFormulaFunction:
            // The row filter has no elementwise procedure and is let through by name. Run relies
            // on this test: every call other than the filter has a procedure to use.
            if (!ElementwiseFunction(t.subCode) && t.subCode != kFnFilter)
                return false;
            op.kind = kCall;
            op.code = t.subCode;
            break;
        case kFormulaReturn:
            op.kind = kReturn;
            break;
        default:
            return false;   // assignments to columns, user functions, old tokens
        }
        ops_.push_back(op);
    }
}

// Hands out a copy of the column, because the operators in Run overwrite their operands in place
// and would otherwise spoil the cached values. A cell that cannot be read or holds no number just
// leaves its row empty; only a missing notebook or sheet data makes this fail.
bool ColumnProgram::LoadColumn(int16_t sheet, int16_t column, int32_t count, Value* out)
{
    // One number for the pair, distinct while columns stay below 1024: sheet 3, column 5 gives 3 *
    // 1024 + 5 = 3077.
    const int32_t key = int32_t(sheet) * 1024 + column;
    auto found = sheetColumns_.find(key);
    if (found == sheetColumns_.end()) {
        Handle notebook = GetCurrentNoteBook();
        Handle cells = notebook ? SheetToData(notebook, sheet) : nullptr;
        if (!cells)
            return false;
        Value v;
        v.scalar = false;
        v.rows.assign(size_t(count), 0.0);
        v.has.assign(size_t(count), 0);
        const int16_t last = int16_t(CellGetSize(cells) & 0xFFFF);
        // Cell rows count from 1, the arrays from 0. With count 10 and last 6, rows 0 to 5 are
        // read and 6 to 9 stay empty.
        for (int32_t i = 0; i < count && i + 1 <= last; ++i) {
            CellValueRec cell;
            if (CellGet(cells, &cell, int16_t(i + 1), column) == noErr && (cell.flags & kCellNumber)) {
                v.rows[size_t(i)] = cell.n.number;
                v.has[size_t(i)] = 1;
            }
        }
        found = sheetColumns_.emplace(key, std::move(v)).first;
    }
    *out = found->second;
    return true;
}

// Works as a stack machine: operands are pushed, and operators and calls replace them with their
// result. For x * 2 + 1 the ops are push x, push 2, multiply, push 1, add, and one value is left
// for the return. Tests for empty and non-finite results wait until the end, so a bad intermediate
// row does no harm if the filter drops it.
OSErr ColumnProgram::Run(const FillHandleRec* table, int16_t sheetId, int32_t count, int16_t dataIndex,
                         const double* x, int16_t resultIndex, double* out, OSErr notNumber)
{
    if (!compiled_)
        return kFormulaErrBadToken;
    std::vector<Value> stack;
    std::vector<size_t> lists;          // stack heights at the open parameter lists
    // Lives for one run only; the caller's identifier table is read but not written.
    std::map<int16_t, Value> stored;    // what the stream assigned
    Value result;
    bool returned = false;
    // Entries start head bytes into the block and end at used. Without a table the count is 0, so
    // the range test below refuses every identifier that the stream has not assigned.
    const int32_t entries = table && table->handle ? (table->used - table->head) / int32_t(sizeof(IdentEntryRec)) : 0;
    auto column = [count] {
        Value v;
        v.scalar = false;
        v.rows.assign(size_t(count), 0.0);
        v.has.assign(size_t(count), 0);
        return v;
    };
    auto pop = [&stack](Value* v) {
        if (stack.empty())
            return false;
        *v = std::move(stack.back());
        stack.pop_back();
        return true;
    };
    for (const Op& op : ops_) {
        switch (op.kind) {
        case kPushNumber: {
            Value v;
            v.number = op.number;
            v.present = true;
            stack.push_back(std::move(v));
            break;
        }
        case kPushColumn: {
            Value v;
            if (!LoadColumn(op.sheet < 0 ? sheetId : op.sheet, op.column, count, &v))
                return kFormulaErrBadName;
            stack.push_back(std::move(v));
            break;
        }
        case kPushIdentifier: {
            // An assigned value takes precedence over the table, and over x too if the stream
            // assigned to the data variable.
            if (auto s = stored.find(op.code); s != stored.end()) {
                stack.push_back(s->second);
                break;
            }
            if (op.code < 0 || op.code >= entries)
                return kFormulaErrNoIdentValue;
            IdentEntryRec entry;
            std::memcpy(&entry, *table->handle + table->head + op.code * int32_t(sizeof entry), sizeof entry);
            Value v;
            // The data variable needs an entry in the table to get past the range test, but its
            // flags and stored value are not looked at. A dataIndex of -1 matches nothing, as
            // negative codes were refused above.
            if (op.code == dataIndex && x) {
                v = column();
                for (int32_t i = 0; i < count; ++i) {
                    v.rows[size_t(i)] = x[i];
                    v.has[size_t(i)] = 1;
                }
            } else if (!(entry.flags & kIdentHasValue)) {
                return kFormulaErrNoIdentValue;
            } else if (entry.flags & kIdentColumnValue) {
                if (!entry.value)
                    return kFormulaErrNoIdentValue;
                const int16_t last = int16_t(CellGetSize(entry.value) & 0xFFFF);
                CellValueRec cell;
                // A block without rows holds a single value in row 0, column 0, which becomes a
                // scalar. If it is not a number, the scalar is marked empty instead of ending the
                // run.
                if (last <= 0) {
                    v.present = CellGet(entry.value, &cell, 0, 0) == noErr && (cell.flags & kCellNumber);
                    v.number = v.present ? cell.n.number : 0;
                } else {
                    v = column();
                    for (int32_t i = 0; i < count && i + 1 <= last; ++i)
                        if (CellGet(entry.value, &cell, int16_t(i + 1), 0) == noErr && (cell.flags & kCellNumber)) {
                            v.rows[size_t(i)] = cell.n.number;
                            v.has[size_t(i)] = 1;
                        }
                }
            } else {
                std::memcpy(&v.number, entry.number, sizeof v.number);
                v.present = true;
            }
            stack.push_back(std::move(v));
            break;
        }
        case kStoreIdentifier: {
            Value v;
            if (!pop(&v))
                return kFormulaErrMissingOperand;
            stored[op.code] = std::move(v);
            break;
        }
        case kUnary: {
            Value v;
            if (!pop(&v))
                return kFormulaErrMissingOperand;
            if (v.scalar) {
                v.number = UnaryMathOp(op.code, v.number);
            } else {
                // Empty rows are computed as well, from their placeholder 0. The result does not
                // count, since has is left unchanged.
                for (size_t i = 0; i < v.rows.size(); ++i)
                    v.rows[i] = UnaryMathOp(op.code, v.rows[i]);
            }
            stack.push_back(std::move(v));
            break;
        }
        case kBinary: {
            Value r, l;
            // The right operand was pushed last and so comes off first: for 7 - 2 the first pop
            // gives 2.
            if (!pop(&r) || !pop(&l))
                return kFormulaErrMissingOperand;
            if (l.scalar && r.scalar) {
                l.number = BinaryMathOp(op.code, l.number, r.number);
                l.present = l.present && r.present;
                stack.push_back(std::move(l));
                break;
            }
            // A column with a scalar: the scalar meets every row; an empty scalar empties them all.
            Value& target = l.scalar ? r : l;
            const Value& other = l.scalar ? l : r;
            // The column's storage takes the result whichever side it was on, so the operand order
            // has to be remembered: 10 - {1, 2} must give {9, 8}, not {-9, -8}.
            const bool leftColumn = !l.scalar;
            for (size_t i = 0; i < target.rows.size(); ++i) {
                if (other.scalar) {
                    target.has[i] = target.has[i] && other.present;
                    target.rows[i] = leftColumn ? BinaryMathOp(op.code, target.rows[i], other.number)
                                                : BinaryMathOp(op.code, other.number, target.rows[i]);
                } else {
                    target.has[i] = target.has[i] && other.has[i];
                    target.rows[i] = BinaryMathOp(op.code, target.rows[i], other.rows[i]);
                }
            }
            stack.push_back(std::move(target));
            break;
        }
        case kListStart:
            lists.push_back(stack.size());
            break;
        case kListEnd:
            // Only checks the count. The height stays on lists until the call takes it, so with
            // nested calls each one finds its own list on top.
            if (lists.empty() || stack.size() - lists.back() != size_t(op.code))
                return kFormulaErrBadParamList;
            break;
        case kCall: {
            if (lists.empty())
                return kFormulaErrBadParamList;
            const size_t first = lists.back();
            lists.pop_back();
            std::vector<Value> params(std::make_move_iterator(stack.begin() + long(first)),
                                      std::make_move_iterator(stack.end()));
            // Drops the slots whose values were moved into params, leaving the operands that were
            // there before the list opened.
            stack.resize(first);
            if (op.code != kFnFilter) {
                if (params.size() != 1)
                    return kFormulaErrBadParamList;
                const ElementwiseProc function = ElementwiseFunction(op.code);
                Value v = std::move(params[0]);
                if (v.scalar)
                    v.number = function(v.number);
                else
                    for (size_t i = 0; i < v.rows.size(); ++i)
                        v.rows[i] = function(v.rows[i]);
                stack.push_back(std::move(v));
                break;
            }
            // The row filter: the second parameter where the condition is a non-zero number, else the third.
            if (params.size() != 2 && params.size() != 3)
                return kFormulaErrBadParamList;
            // As the evaluator's: rows up to the last that holds a number in some parameter, so a filter of
            // single values alone has no rows.
            Value v = column();
            bool anyColumn = false;
            for (const Value& p : params)
                anyColumn = anyColumn || !p.scalar;
            // With scalars alone the result is a column whose rows are all empty, not a scalar.
            if (!anyColumn) {
                stack.push_back(std::move(v));
                break;
            }
            auto at = [](const Value& p, size_t i, double* value) {
                if (p.scalar) {
                    *value = p.number;
                    return p.present;
                }
                *value = p.rows[i];
                return p.has[i] != 0;
            };
            for (size_t i = 0; i < v.rows.size(); ++i) {
                double c = 0, value = 0;
                // An empty condition counts as 0. The reset is needed because an empty row can
                // carry a non-zero leftover: the exponential of its placeholder 0 is 1.
                if (!at(params[0], i, &c))
                    c = 0;
                // With condition {1, 0, empty}, second parameter {5, 6, 7} and third 9, the rows
                // become 5, 9, 9. Without a third parameter the last two stay empty. A chosen
                // parameter that is itself empty also leaves the row empty.
                const bool chosen = c != 0 ? at(params[1], i, &value) : params.size() == 3 && at(params[2], i, &value);
                if (chosen) {
                    v.rows[i] = value;
                    v.has[i] = 1;
                }
            }
            stack.push_back(std::move(v));
            break;
        }
        case kReturn:
            if (!pop(&result))
                return kFormulaErrMissingOperand;
            returned = true;
            break;
        default:
            return kFormulaErrBadToken;
        }
        // The break inside the switch leaves only the switch; this one ends the loop, so ops after
        // a return, assignments included, do not run.
        if (returned)
            break;
    }
    // A wanted assignment takes precedence over the returned value. If the run ended without
    // reaching it, the caller gets notNumber rather than a stream error.
    if (resultIndex >= 0) {
        auto s = stored.find(resultIndex);
        if (s == stored.end())
            return notNumber;
        result = std::move(s->second);
    } else if (!returned) {
        return kFormulaErrNoResultAddress;
    }
    // Stops at the first unusable row, so on failure the rows before it have already been written
    // to out. A scalar 5 with count 3 fills 5, 5, 5.
    for (int32_t i = 0; i < count; ++i) {
        const bool has = result.scalar ? result.present : result.has[size_t(i)] != 0;
        const double v = result.scalar ? result.number : result.rows[size_t(i)];
        if (!has || !std::isfinite(v))
            return notNumber;
        out[i] = v;
    }
    return 0;
}
