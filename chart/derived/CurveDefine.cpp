// CurveDefine.cpp - a user-formula curve's stored definition, its identifier table and its fingerprint.
#include "chart/derived/CurveDefine.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DataPass.h"
#include "chart/derived/FitTrees.h"
#include "chart/engine/FormatList.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "formula/FormulaTrees.h"
#include "framework/Alerts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kDataNameMostBytes = 128;

std::vector<uint8_t> BytesOf(Handle h)
{
    const Size size = h ? GetHandleSize(h) : 0;
    if (size <= 0)
        return {};
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + size);
}

Handle HandleOf(const void* bytes, size_t size)
{
    Handle h = NewHandle(Size(size));
    if (h && size)
        std::memcpy(*h, bytes, size);
    return h;
}

// The item's bytes followed by one zero byte (only the zero byte when it is absent).
void AppendItem(std::vector<uint8_t>* out, int16_t part, int16_t series)
{
    Handle h = GetFormatHandle(int16_t(-part), series, 0, 0, 0);
    const std::vector<uint8_t> bytes = BytesOf(h);
    if (h)
        DisposeHandle(h);
    out->insert(out->end(), bytes.begin(), bytes.end());
    out->push_back(0);
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

OSErr StoreBytes(const void* bytes, size_t size, int16_t part, int16_t series)
{
    Handle h = HandleOf(bytes, size);
    if (!h)
        return kCurveDefErrMemory;
    const OSErr err = SetFormatHandle(h, int16_t(-part), series, 0, 0);
    DisposeHandle(h);
    return err ? OSErr(kCurveDefErrMemory) : OSErr(0);
}

// Compiles one text into the table with the kind and stores its tokens (an empty item for an empty text).
// With kept, the tokens are the caller's afterwards (null for an empty text).
OSErr TokenizeAndSave(const std::string& text, FillHandleRec* table, int16_t kind, int16_t part, int16_t series,
                      bool showAlert, bool tableOnly, Handle* kept = nullptr)
{
    Handle tokens = nullptr;
    if (!IsBlank(text)) {
        tokens = TokenizeFormulaText(text.data(), int32_t(text.size()), table, kind, showAlert);
        if (!tokens)
            return kCurveDefErrCompile;
    }
    OSErr err = 0;
    if (tableOnly) {
        // nothing stored
    } else if (tokens) {
        err = SetFormatHandle(tokens, int16_t(-part), series, 0, 0);
    } else {
        // An empty text leaves no item: readers take a missing item and an empty one alike.
        if (Handle old = GetFormatHandle(int16_t(-part), series, 0, 0, 0)) {
            DisposeHandle(old);
            err = ClearFormatItem(int16_t(-part), series);
        }
    }
    if (kept)
        *kept = tokens;
    else if (tokens)
        DisposeHandle(tokens);
    return err ? OSErr(kCurveDefErrMemory) : OSErr(0);
}

// The identifier whose name the compiler would have read as sheet column column (one or two letters in
// any case: A is 1, AA 27), had the name not yet been declared; -1 for none.
int16_t IdentifierNamingColumn(FillHandleRec* table, int16_t column)
{
    auto letter = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 1 : c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0; };
    const int16_t count = IdentTableCount(table);
    for (int16_t i = 0; i < count; ++i) {
        IdentEntryRec entry = IdentTableEntry(table, i);
        const char* name = entry.name;
        const size_t length = strnlen(name, sizeof entry.name);
        const int named = length == 1 && letter(name[0])                      ? letter(name[0])
                          : length == 2 && letter(name[0]) && letter(name[1]) ? 26 * letter(name[0]) + letter(name[1])
                                                                              : -1;
        if (named == column)
            return i;
    }
    return -1;
}

// A name one statement of a definition reads before it has a value.
struct EarlyUse {
    int16_t statement;   // the identifier the statement assigns
    int16_t used;        // the identifier it reads
};

// Every read in the stream of an identifier of a kind in wanted (a mask of 1 << kind) that no earlier
// statement of the stream has assigned, and, in refersTo, every read of one such identifier by the statement
// of another (edges of "refers to"). A column reference whose letters are the name of such an identifier
// counts as a read of it: the compiler reads a name as a column until the name is declared, so
// "a = b; b = a" reads column B first.
std::vector<EarlyUse> EarlyUses(Handle stream, FillHandleRec* table, uint32_t wanted,
                                std::vector<EarlyUse>* refersTo)
{
    std::vector<EarlyUse> early;
    const int16_t count = IdentTableCount(table);
    std::vector<bool> given(size_t(count > 0 ? count : 0), false);
    const std::vector<uint8_t> bytes = BytesOf(stream);
    FormulaTokenWalker walker(bytes.data(), int32_t(bytes.size()));
    int16_t statement = -1;
    auto read = [&](int16_t index) {
        const int16_t kind = index < 0 || index >= count ? int16_t(-1) : IdentTableEntry(table, index).kind;
        if (kind < 0 || kind > 31 || !(wanted & (1u << kind)))
            return;
        if (refersTo && statement >= 0)
            refersTo->push_back({statement, index});
        if (!given[size_t(index)])
            early.push_back({statement, index});
    };
    for (FormulaToken t; walker.Next(&t) == 0 && t.tokenClass != kFormulaEnd;) {
        if (t.tokenClass == kFormulaStatementStart) {
            statement = t.subCode;
        } else if (t.tokenClass == kFormulaIdentifier) {
            read(t.subCode);
        } else if (t.tokenClass == kFormulaOperand && t.subCode == kOperandColumn && t.length >= 2) {
            const int16_t column = FormulaReadI16(t.data);
            read(IdentifierNamingColumn(table, column));
        } else if (t.tokenClass == kFormulaStoreIdentifier && t.subCode < count) {
            given[size_t(t.subCode)] = true;
        }
    }
    return early;
}

std::string NameOf(FillHandleRec* table, int16_t index)
{
    IdentEntryRec entry = IdentTableEntry(table, index);
    entry.name[sizeof entry.name - 1] = 0;
    return entry.name;
}

// The names of a circle of "refers to" through from (from first, each referring to the next and the last to
// from), or none.
std::vector<int16_t> CircleThrough(int16_t from, const std::vector<EarlyUse>& refersTo)
{
    // Depth-first along the edges, keeping the path; a definition holds at most 256 names.
    std::vector<int16_t> path = {from};
    std::vector<size_t> next = {0};
    std::vector<int16_t> visited;
    while (!path.empty()) {
        size_t& at = next.back();
        while (at < refersTo.size() && refersTo[at].statement != path.back())
            ++at;
        if (at == refersTo.size()) {
            visited.push_back(path.back());
            path.pop_back();
            next.pop_back();
            continue;
        }
        const int16_t to = refersTo[at++].used;
        if (to == from)
            return path;
        if (std::find(path.begin(), path.end(), to) == path.end() &&
            std::find(visited.begin(), visited.end(), to) == visited.end()) {
            path.push_back(to);
            next.push_back(0);
        }
    }
    return {};
}

// "a", "a and b", "a, b and c".
std::string NameList(FillHandleRec* table, const std::vector<int16_t>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + NameOf(table, names[i]);
    return out;
}

// Printed text of a compiled part with the table (no values); "" when absent or empty.
std::string PrintedPart(int16_t part, int16_t series, FillHandleRec* table)
{
    Handle tokens = GetFormatHandle(int16_t(-part), series, 0, 0, 0);
    if (!tokens)
        return {};
    std::string out;
    if (GetHandleSize(tokens) > 0) {
        OSErr err = 0;
        Handle text = ReconstructFormulaTextQuietly(tokens, table, 0, 0, &err);
        if (text) {
            out.assign(*text, size_t(GetHandleSize(text)));
            DisposeHandle(text);
        }
    }
    DisposeHandle(tokens);
    return out;
}

std::string ZeroTerminatedPart(int16_t part, int16_t series)
{
    Handle h = GetFormatHandle(int16_t(-part), series, 0, 0, 0);
    if (!h)
        return {};
    const std::vector<uint8_t> bytes = BytesOf(h);
    DisposeHandle(h);
    std::string out(bytes.begin(), bytes.end());
    out.resize(std::strlen(out.c_str()));
    return out;
}

}  // namespace

std::string CompiledDefinitionProblem(Handle constants, Handle model, FillHandleRec* table, OSErr* code)
{
    *code = kCurveDefErrOrder;
    if (constants) {
        // The constants are worked out first, in their order: before the data, the start values and the model.
        constexpr uint32_t kAnyName = 1u << kIdentConstant | 1u << kIdentData | 1u << kIdentParameter |
                                      1u << kIdentResult;
        std::vector<EarlyUse> refersTo;
        const std::vector<EarlyUse> early = EarlyUses(constants, table, kAnyName, &refersTo);
        if (!early.empty()) {
            const EarlyUse& first = early.front();
            const std::string constant = NameOf(table, first.statement), used = NameOf(table, first.used);
            switch (IdentTableEntry(table, first.used).kind) {
            case kIdentData:
                return "the constant " + constant + " uses the data name " + used +
                       ": the constants are worked out before the data are given";
            case kIdentParameter:
                return "the constant " + constant + " uses the parameter " + used +
                       ": the constants are worked out before the start values are given";
            case kIdentResult:
                return "the constant " + constant + " uses the model's result " + used +
                       ": the constants are worked out before the model runs";
            default:
                break;
            }
            if (first.statement == first.used)
                return "the constant " + constant + " refers to itself";
            if (const std::vector<int16_t> circle = CircleThrough(first.statement, refersTo); !circle.empty())
                return "the constants " + NameList(table, circle) + " refer to each other in a circle";
            return "the constant " + constant + " uses " + used + ", which is given its value only after it";
        }
    }
    if (const std::vector<EarlyUse> result = EarlyUses(model, table, 1u << kIdentResult, nullptr); !result.empty())
        return "the model uses its own result " + NameOf(table, result.front().used) +
               " before it gives it its value";
    *code = kCurveDefErrTooLong;
    Handle tree = ExpressionToTree(model);
    const int32_t nodes = FitTreeNodeCount(tree);
    if (tree)
        DisposeHandle(tree);
    if (nodes > kFitModelMostNodes)
        return "the model is too long: " + std::to_string(nodes) + " nodes, at most " +
               std::to_string(kFitModelMostNodes);
    *code = 0;
    return {};
}

Handle GetIdentTable(int16_t series, int16_t sheet)
{
    if (sheet == -1) {
        sheet = GetDataSheetID();
        if (sheet < 0)
            return nullptr;
    }
    Handle stored = GetFormatHandle(int16_t(-kPartFIdentTable), series, 0, 0, 0);
    if (!stored)
        return nullptr;
    FillHandleRec table = IdentTableFromHandle(stored);
    if (!table.handle)
        return nullptr;
    // A stored column handle means nothing here (and may come from a damaged document): never used.
    const int16_t count = IdentTableCount(&table);
    for (int16_t i = 0; i < count; ++i) {
        IdentEntryRec entry = IdentTableEntry(&table, i);
        entry.name[sizeof entry.name - 1] = 0;
        if ((entry.flags & kIdentColumnValue) || entry.value) {
            if (entry.flags & kIdentColumnValue)
                entry.flags &= ~(kIdentHasValue | kIdentColumnValue);
            entry.value = nullptr;
        }
        SetIdentTableEntry(&table, i, entry);
    }
    Handle constants = GetFormatHandle(int16_t(-kPartFormulaTokens210), series, 0, 0, 0);
    if (constants) {
        OSErr err = 0;
        if (GetHandleSize(constants) > 0)
            err = ExecuteFormula(constants, nullptr, &table, sheet, -1);
        DisposeHandle(constants);
        if (err) {
            DisposeIdentTable(&table);
            return nullptr;
        }
    }
    // Hand back a plain handle of the entries; the columns the constants made stay with their entries.
    Handle out = table.handle;
    SetHandleSize(out, table.used);
    return out;
}

OSErr SetIdentTable(FillHandleRec* table, int16_t series)
{
    if (!table || !table->handle)
        return kCurveDefErrMemory;
    const int16_t count = IdentTableCount(table);
    for (int16_t i = 0; i < count; ++i) {
        IdentEntryRec entry = IdentTableEntry(table, i);
        if ((entry.flags & kIdentHasValue) && (entry.flags & kIdentColumnValue)) {
            if (entry.value)
                DisposeHandle(entry.value);
            entry.value = nullptr;
            entry.flags &= ~(kIdentHasValue | kIdentColumnValue);
            SetIdentTableEntry(table, i, entry);
        }
    }
    Handle copy = HandleOf(*table->handle + table->head, size_t(table->used - table->head));
    if (!copy)
        return kCurveDefErrMemory;
    const OSErr err = SetFormatHandle(copy, int16_t(-kPartFIdentTable), series, 0, 0);
    DisposeHandle(copy);
    return err;
}

Handle GetCurrentState(int16_t series)
{
    CurveInfoRec info{};
    CurveDefineOptionsRec options{};
    if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0 ||
        GetFormat(int16_t(-kPartCurveDefineOptions), series, 0, &options, sizeof options) > 0)
        return nullptr;
    std::vector<uint8_t> state;
    auto put = [&state](const void* p, size_t n) {
        state.insert(state.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    put(&info.kind, sizeof info.kind);
    put(&info.direction, sizeof info.direction);
    put(&options, sizeof options);
    for (int16_t part : {kPartFormulaTokens210, kPartFormulaTokens209, kPartFormulaTokens206, kPartCurveDefineDataName})
        AppendItem(&state, part, series);
    put(&info.digits, sizeof info.digits);
    AppendItem(&state, kPartFIdentTable, series);
    return HandleOf(state.data(), state.size());
}

Handle GetSavedState(int16_t series)
{
    return GetFormatHandle(int16_t(-kPartNoRecord213), series, 0, 0, 0);
}

bool HasStateChanged(int16_t series)
{
    Handle now = GetCurrentState(series);
    Handle saved = GetSavedState(series);
    const bool changed = !now || !saved || BytesOf(now) != BytesOf(saved);
    if (now)
        DisposeHandle(now);
    if (saved)
        DisposeHandle(saved);
    return changed;
}

OSErr SaveState(int16_t series)
{
    Handle state = GetCurrentState(series);
    if (!state)
        return kCurveDefErrMemory;
    const OSErr err = SetFormatHandle(state, int16_t(-kPartNoRecord213), series, 0, 0);
    DisposeHandle(state);
    return err ? OSErr(kCurveDefErrMemory) : OSErr(0);
}

OSErr SaveCurveDefinition(int16_t series, const CurveDefinitionTexts& texts, bool storeTable, bool showAlert,
                          bool tableOnly, std::string* problem)
{
    FillHandleRec table{};
    if (!InitFillHandle(&table, 256))
        return kCurveDefErrMemory;
    std::string name = texts.dataName.substr(0, kDataNameMostBytes);
    name.resize(std::strlen(name.c_str()));
    OSErr err = StoreBytes(name.c_str(), name.size() + 1, kPartCurveDefineDataName, series);
    if (err == 0) {
        const int16_t index = IdentDeclare(&table, name.c_str(), kIdentData);
        if (index < 0)
            err = OSErr(-index);
    }
    Handle constants = nullptr, model = nullptr;
    if (err == 0)
        err = TokenizeAndSave(texts.constants, &table, kIdentConstant, kPartFormulaTokens210, series, showAlert,
                              tableOnly, &constants);
    if (err == 0)
        err = TokenizeAndSave(texts.start, &table, kIdentParameter, kPartFormulaTokens209, series, showAlert, tableOnly);
    if (err == 0)
        err = TokenizeAndSave(texts.model, &table, kIdentResult, kPartFormulaTokens206, series, showAlert, tableOnly,
                              &model);
    if (err == 0 && model) {
        const std::string why = CompiledDefinitionProblem(constants, model, &table, &err);
        if (err != 0 && showAlert)
            ContinueAlert((std::string(1, char(std::toupper(uint8_t(why[0])))) + why.substr(1) + ".").c_str());
        if (err != 0 && problem)
            *problem = why;
    }
    for (Handle h : {constants, model})
        if (h)
            DisposeHandle(h);
    if (err == 0 && IdentDeclare(&table, "0", kIdentEnd) < 0)
        err = kCurveDefErrMemory;
    if (err == 0 && !tableOnly && !IsBlank(texts.report))
        err = StoreBytes(texts.report.c_str(), texts.report.size() + 1, kPartCurveDefineOutput, series);
    if (err == 0 && (storeTable || tableOnly))
        err = SetIdentTable(&table, series) ? OSErr(kCurveDefErrMemory) : OSErr(0);
    DestroyFillHandle(&table);
    return err;
}

OSErr CurveDefinitionTextsOf(int16_t series, CurveDefinitionTexts* texts)
{
    Handle stored = GetFormatHandle(int16_t(-kPartFIdentTable), series, 0, 0, 0);
    if (!stored)
        return 1;
    FillHandleRec table = IdentTableFromHandle(stored);
    // Names only: no value is printed and no column is touched.
    const int16_t count = IdentTableCount(&table);
    for (int16_t i = 0; i < count; ++i) {
        IdentEntryRec entry = IdentTableEntry(&table, i);
        entry.value = nullptr;
        entry.flags &= ~kIdentColumnValue;
        entry.name[sizeof entry.name - 1] = 0;
        SetIdentTableEntry(&table, i, entry);
    }
    texts->model = PrintedPart(kPartFormulaTokens206, series, &table);
    texts->constants = PrintedPart(kPartFormulaTokens210, series, &table);
    texts->start = PrintedPart(kPartFormulaTokens209, series, &table);
    texts->dataName = ZeroTerminatedPart(kPartCurveDefineDataName, series);
    texts->report = ZeroTerminatedPart(kPartCurveDefineOutput, series);
    DestroyFillHandle(&table);
    return 0;
}
