// FitFormulas.cpp - a user fit's formulas over arrays of doubles.
#include "chart/derived/FitFormulas.h"

#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaTokens.h"
#include "formula/NumericRoutines.h"

#include <cmath>
#include <cstring>

namespace {

enum OpKind : int16_t {
    kPushNumber,       // number: a scalar
    kPushColumn,       // sheet, column of the data sheet
    kPushIdentifier,   // code: the index
    kStoreIdentifier,  // code: the index
    kUnary,            // code: the operator
    kBinary,           // code: the operator
    kListStart,
    kListEnd,          // code: the parameter count
    kCall,             // code: the function
    kReturn,
};

bool IsFunctionOfOne(int16_t code)
{
    return (code >= 10 && code <= 15) || (code >= 41 && code <= 62) || code == 69;
}

// As the evaluator's function of one number.
double Function(int16_t code, double x)
{
    switch (code) {
    case 10: return std::log(x);
    case 11: return std::log10(x);
    case 12: return std::exp(x);
    case 13: return std::sin(x);
    case 14: return std::cos(x);
    case 15: return std::sqrt(x);
    case 41: return std::tan(x);
    case 42: return std::asin(x);
    case 43: return std::acos(x);
    case 44: return std::atan(x);
    case 45: return std::sinh(x);
    case 46: return std::cosh(x);
    case 47: return std::tanh(x);
    case 48: return std::asinh(x);
    case 49: return std::acosh(x);
    case 50: return std::atanh(x);
    case 51: return COT(x);
    case 52: return CSC(x);
    case 53: return SEC(x);
    case 54: return ACOT(x);
    case 55: return ACSC(x);
    case 56: return ASEC(x);
    case 57: return COTH(x);
    case 58: return CSCH(x);
    case 59: return SECH(x);
    case 60: return ACOTH(x);
    case 61: return ACSCH(x);
    case 62: return ASECH(x);
    default: return x < 0 ? x * -1 : x;   // 69
    }
}

// As the evaluator's operators.
double Binary(int16_t op, double l, double r)
{
    switch (op) {
    case kOpAdd: return l + r;
    case kOpSubtract: return l - r;
    case kOpMultiply: return l * r;
    case kOpDivide: return l / r;
    case kOpPower: return std::pow(l, r);
    case kOpAnd: return (r == 0 || l == 0) ? 0 : 1;
    case kOpOr: return (r == 0 && l == 0) ? 0 : 1;
    case kOpNotEqual: return l == r ? 0 : 1;
    case kOpEqual: return l == r ? 1 : 0;
    case kOpLessEqual: return l <= r ? 1 : 0;
    case kOpGreaterEqual: return l >= r ? 1 : 0;
    case kOpLess: return l < r ? 1 : 0;
    case kOpGreater: return l > r ? 1 : 0;
    default: return 0;
    }
}

bool IsBinaryMath(int16_t op)
{
    return (op >= kOpAdd && op <= kOpDivide) || op == kOpPower || (op >= kOpAnd && op <= kOpGreater);
}

double Unary(int16_t op, double x)
{
    if (op == kOpPercent)
        return x / 100;
    if (op == kOpNot)
        return x == 0 ? 1.0 : 0.0;
    uint64_t bits;   // negation flips the sign bit, so -0 and NaN change sign too
    std::memcpy(&bits, &x, sizeof bits);
    bits ^= uint64_t{1} << 63;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

bool HashValue(int16_t keyword, double* value)
{
    if (keyword >= 24 && keyword <= 37)
        *value = (keyword - 24) / 2 + 1;
    else if (keyword == 67 || keyword == 68)
        *value = 8;
    else if (keyword == 64 || keyword == 65)
        *value = 101;
    else if (keyword == 66)
        *value = 3.141592653589793;
    else
        return false;
    return true;
}

}  // namespace

bool ColumnProgram::Compile(Handle stream)
{
    ops_.clear();
    sheetColumns_.clear();
    compiled_ = false;
    const Size size = stream ? GetHandleSize(stream) : 0;
    if (size <= 0)
        return false;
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
            continue;
        case kFormulaOperand:
            if (t.isShort)
                return false;
            if ((t.subCode == kOperandNumber || t.subCode == kOperandDate) && t.length >= 8) {
                op.kind = kPushNumber;
                op.number = FormulaReadDouble(t.data);
            } else if (t.subCode == kOperandColumn && t.length >= 2) {
                op.kind = kPushColumn;
                op.sheet = -1;   // the formula's own sheet
                op.column = FormulaReadI16(t.data);
            } else if (t.subCode == kOperandSheetColumn && t.length >= 4) {
                op.kind = kPushColumn;
                op.sheet = FormulaReadI16(t.data);
                op.column = FormulaReadI16(t.data + 2);
            } else {
                return false;
            }
            if (op.kind == kPushColumn && (op.column < 0 || op.column > kFormulaLastStoredColumn || op.sheet == 0))
                return false;
            break;
        case kFormulaHashConstant:
            op.kind = kPushNumber;
            if (!HashValue(t.subCode, &op.number))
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
            if (t.subCode != kOpNegate && t.subCode != kOpPercent && t.subCode != kOpNot)
                return false;
            op.kind = kUnary;
            op.code = t.subCode;
            break;
        case kFormulaBinaryOp:
            if (!IsBinaryMath(t.subCode))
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
            if (!IsFunctionOfOne(t.subCode) && t.subCode != 21)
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

bool ColumnProgram::LoadColumn(int16_t sheet, int16_t column, int32_t count, Value* out)
{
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

OSErr ColumnProgram::Run(const FillHandleRec* table, int16_t sheetId, int32_t count, int16_t dataIndex,
                         const double* x, int16_t resultIndex, double* out, OSErr notNumber)
{
    if (!compiled_)
        return kFormulaErrBadToken;
    std::vector<Value> stack;
    std::vector<size_t> lists;          // stack heights at the open parameter lists
    std::map<int16_t, Value> stored;    // what the stream assigned
    Value result;
    bool returned = false;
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
            if (auto s = stored.find(op.code); s != stored.end()) {
                stack.push_back(s->second);
                break;
            }
            if (op.code < 0 || op.code >= entries)
                return kFormulaErrNoIdentValue;
            IdentEntryRec entry;
            std::memcpy(&entry, *table->handle + table->head + op.code * int32_t(sizeof entry), sizeof entry);
            Value v;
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
                v.number = Unary(op.code, v.number);
            } else {
                for (size_t i = 0; i < v.rows.size(); ++i)
                    v.rows[i] = Unary(op.code, v.rows[i]);
            }
            stack.push_back(std::move(v));
            break;
        }
        case kBinary: {
            Value r, l;
            if (!pop(&r) || !pop(&l))
                return kFormulaErrMissingOperand;
            if (l.scalar && r.scalar) {
                l.number = Binary(op.code, l.number, r.number);
                l.present = l.present && r.present;
                stack.push_back(std::move(l));
                break;
            }
            // A column with a scalar: the scalar meets every row; an empty scalar empties them all.
            Value& target = l.scalar ? r : l;
            const Value& other = l.scalar ? l : r;
            const bool leftColumn = !l.scalar;
            for (size_t i = 0; i < target.rows.size(); ++i) {
                if (other.scalar) {
                    target.has[i] = target.has[i] && other.present;
                    target.rows[i] = leftColumn ? Binary(op.code, target.rows[i], other.number)
                                                : Binary(op.code, other.number, target.rows[i]);
                } else {
                    target.has[i] = target.has[i] && other.has[i];
                    target.rows[i] = Binary(op.code, target.rows[i], other.rows[i]);
                }
            }
            stack.push_back(std::move(target));
            break;
        }
        case kListStart:
            lists.push_back(stack.size());
            break;
        case kListEnd:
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
            stack.resize(first);
            if (op.code != 21) {
                if (params.size() != 1)
                    return kFormulaErrBadParamList;
                Value v = std::move(params[0]);
                if (v.scalar)
                    v.number = Function(op.code, v.number);
                else
                    for (size_t i = 0; i < v.rows.size(); ++i)
                        v.rows[i] = Function(op.code, v.rows[i]);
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
                if (!at(params[0], i, &c))
                    c = 0;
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
        if (returned)
            break;
    }
    if (resultIndex >= 0) {
        auto s = stored.find(resultIndex);
        if (s == stored.end())
            return notNumber;
        result = std::move(s->second);
    } else if (!returned) {
        return kFormulaErrNoResultAddress;
    }
    for (int32_t i = 0; i < count; ++i) {
        const bool has = result.scalar ? result.present : result.has[size_t(i)] != 0;
        const double v = result.scalar ? result.number : result.rows[size_t(i)];
        if (!has || !std::isfinite(v))
            return notNumber;
        out[i] = v;
    }
    return 0;
}
