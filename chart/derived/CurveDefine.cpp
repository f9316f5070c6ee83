// CurveDefine.cpp - a user-formula curve's stored definition, its identifier table and its fingerprint.
#include "chart/derived/CurveDefine.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaText.h"

#include <algorithm>
#include <cstring>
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
OSErr TokenizeAndSave(const std::string& text, FillHandleRec* table, int16_t kind, int16_t part, int16_t series,
                      bool showAlert, bool tableOnly)
{
    Handle tokens = nullptr;
    if (!IsBlank(text)) {
        tokens = TokenizeFormulaText(text.data(), int32_t(text.size()), table, kind, showAlert);
        if (!tokens)
            return kCurveDefErrCompile;
    }
    if (tableOnly) {
        if (tokens)
            DisposeHandle(tokens);
        return 0;
    }
    OSErr err = 0;
    if (tokens) {
        err = SetFormatHandle(tokens, int16_t(-part), series, 0, 0);
        DisposeHandle(tokens);
    } else {
        // An empty text leaves no item: readers take a missing item and an empty one alike.
        if (Handle old = GetFormatHandle(int16_t(-part), series, 0, 0, 0)) {
            DisposeHandle(old);
            err = ClearFormatItem(int16_t(-part), series);
        }
    }
    return err ? OSErr(kCurveDefErrMemory) : OSErr(0);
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
                          bool tableOnly)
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
    if (err == 0)
        err = TokenizeAndSave(texts.constants, &table, kIdentConstant, kPartFormulaTokens210, series, showAlert, tableOnly);
    if (err == 0)
        err = TokenizeAndSave(texts.start, &table, kIdentParameter, kPartFormulaTokens209, series, showAlert, tableOnly);
    if (err == 0)
        err = TokenizeAndSave(texts.model, &table, kIdentResult, kPartFormulaTokens206, series, showAlert, tableOnly);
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
