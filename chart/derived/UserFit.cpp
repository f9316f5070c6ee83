// UserFit.cpp - the user-formula fit driver, its texts and the curve's evaluation.
#include "chart/derived/UserFit.h"

#include "chart/derived/CurveDefine.h"
#include "chart/derived/FitTrees.h"
#include "chart/derived/FormulaText.h"
#include "chart/derived/UserIterate.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "core/ResourceStrings.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaText.h"
#include "framework/Alerts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// UserFit compares the smallest x with this, so zero and negative abscissas fall below it as well
// as vanishingly small positive ones.
constexpr double kTinyAbscissa = 1e-200;

// The live bytes run from head to used. A null table or one without a handle counts as 0 bytes,
// which makes the entry readers and loops below treat it as empty.
int32_t EntryBytes(const FillHandleRec* table)
{
    return table && table->handle ? table->used - table->head : 0;
}

// Stores the buffer's live bytes as they stand, so the caller must have appended the closing null
// first if the stored text is to carry one. The temporary block is disposed here whether or not
// SetFormatHandle succeeds.
OSErr StoreText(const FillHandleRec* buffer, int16_t part, int16_t series)
{
    const int32_t size = buffer->used - buffer->head;
    Handle h = NewHandle(size);
    if (!h)
        return kCurveDefErrMemory;
    std::memcpy(*h, *buffer->handle + buffer->head, size_t(size));
    const OSErr err = SetFormatHandle(h, int16_t(-part), series, 0, 0);
    DisposeHandle(h);
    return err;
}

// The text of a compiled formula with the table's values (or names), "" when it cannot be printed.
std::string PrintFormula(Handle formula, FillHandleRec* table, bool values, CellFormat format)
{
    OSErr err = 0;
    Handle text = ReconstructFormulaTextQuietly(formula, table, values ? 1 : 0, format, &err);
    if (!text)
        return {};
    // The length comes from the handle's size, not from a terminator.
    std::string out(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    return out;
}

// A name may fill its whole field with no null after it; the extra zeroed byte ends the string in
// that case.
std::string EntryName(const IdentEntryRec& entry)
{
    char name[sizeof entry.name + 1] = {};
    std::memcpy(name, entry.name, sizeof entry.name);
    return name;
}

// A fresh table of the series for one evaluation at x, with the result's and data variable's indices.
bool TableForPoint(CurveContextRec* context, double x, FillHandleRec* table, int16_t* result, int16_t* data)
{
    *table = IdentTableFromHandle(GetIdentTable(context->series, context->sheet));
    // On a false return the caller still passes the table to DisposeIdentTable, as both callers
    // below do.
    if (!table->handle)
        return false;
    *result = *data = -1;
    const int16_t count = IdentTableCount(table);
    for (int16_t i = 0; i < count; ++i) {
        const int16_t kind = IdentTableEntry(table, i).kind;
        if (kind == kIdentResult)
            *result = i;
        else if (kind == kIdentData)
            *data = i;
    }
    // Only the data variable is required here. The result index may come back as -1: UserNode
    // rejects that, while UserDerivative has no use for it.
    if (*data < 0)
        return false;
    // The flags are assigned, not or-ed, so kIdentColumnValue goes along with the value handle.
    // The entry then holds just the number x, and DisposeIdentTable finds no column handle in it.
    IdentEntryRec entry = IdentTableEntry(table, *data);
    entry.value = nullptr;
    entry.flags = kIdentHasValue;
    SetIdentValue(&entry, x);
    SetIdentTableEntry(table, *data, entry);
    return true;
}

}  // namespace

// ---- Identifier tables ------------------------------------------------------------------------------------------

int16_t IdentTableCount(const FillHandleRec* table)
{
    // The end entry is included in the count: two identifiers followed by a kIdentEnd entry give
    // 3. Without an end entry, every whole entry counts, up to 0x7FFF so that the result fits an
    // int16_t.
    const int32_t entries = EntryBytes(table) / int32_t(sizeof(IdentEntryRec));
    for (int32_t i = 0; i < entries && i < 0x7FFF; ++i) {
        int16_t kind = 0;
        // The kind is read straight from byte 4 of the entry, so this offset must follow any
        // change to the layout of IdentEntryRec.
        std::memcpy(&kind, *table->handle + table->head + i * int32_t(sizeof(IdentEntryRec)) + 4, sizeof kind);
        if (kind == kIdentEnd)
            return int16_t(i + 1);
    }
    return int16_t(std::min<int32_t>(entries, 0x7FFF));
}

// Returns a copy, so a change takes effect only once it is written back with SetIdentTableEntry.
// An index outside the table gives an all-zero entry instead of an error.
IdentEntryRec IdentTableEntry(const FillHandleRec* table, int16_t index)
{
    IdentEntryRec entry{};
    if (index >= 0 && (index + 1) * int32_t(sizeof entry) <= EntryBytes(table))
        std::memcpy(&entry, *table->handle + table->head + index * int32_t(sizeof entry), sizeof entry);
    return entry;
}

// An index outside the table is ignored without any report; the table never grows here.
void SetIdentTableEntry(FillHandleRec* table, int16_t index, const IdentEntryRec& entry)
{
    if (index >= 0 && (index + 1) * int32_t(sizeof entry) <= EntryBytes(table))
        std::memcpy(*table->handle + table->head + index * int32_t(sizeof entry), &entry, sizeof entry);
}

// Copying the bytes avoids any demand on the alignment of the number field. The kIdentHasValue
// flag is not consulted, so callers that care must test it themselves.
double IdentValue(const IdentEntryRec& entry)
{
    double v;
    std::memcpy(&v, entry.number, sizeof v);
    return v;
}

// The other flags are kept, so an entry marked kIdentColumnValue stays marked.
void SetIdentValue(IdentEntryRec* entry, double value)
{
    std::memcpy(entry->number, &value, sizeof value);
    entry->flags |= kIdentHasValue;
}

// Wraps the handle without copying it: the record now stands for that same block, and
// DisposeIdentTable on the record frees it. A null handle gives an empty record.
FillHandleRec IdentTableFromHandle(Handle table)
{
    FillHandleRec rec{};
    if (!table)
        return rec;
    const Size size = GetHandleSize(table);
    rec.handle = table;
    // A trailing partial entry is cut off: with entries of S bytes, a block of 3S + 5 bytes gives
    // used = 3S and count = 3.
    rec.used = rec.allocated = int32_t(size - size % Size(sizeof(IdentEntryRec)));
    rec.blocking = int32_t(sizeof(IdentEntryRec)) * 4;
    rec.count = rec.used / int32_t(sizeof(IdentEntryRec));
    return rec;
}

// Column handles hang off the entries, so they must be freed before the block that holds their
// pointers. The record is cleared at the end, which makes a second call do nothing.
void DisposeIdentTable(FillHandleRec* table)
{
    if (!table || !table->handle)
        return;
    const int16_t count = IdentTableCount(table);
    for (int16_t i = 0; i < count; ++i) {
        IdentEntryRec entry = IdentTableEntry(table, i);
        if ((entry.flags & kIdentColumnValue) && entry.value)
            DisposeHandle(entry.value);
    }
    DestroyFillHandle(table);
    *table = FillHandleRec{};
}

// ---- The fit -------------------------------------------------------------------------------------------------------

OSErr TackOnCurveString(FillHandleRec* buffer, int16_t item)
{
    // Resource strings are Pascal strings: byte 0 is the length, at most 255, so 256 bytes hold
    // the text plus the null added below. The zeroed buffer yields an empty string if nothing is
    // filled in.
    unsigned char text[256] = {};
    QVGetIndString(text, kCurveStrings, item);
    char c[256];
    std::memcpy(c, text + 1, text[0]);
    c[text[0]] = 0;
    return TackOnFormulaString(buffer, c);
}

// Zero digits selects format 0. Otherwise the low byte is added to the scientific base, so 4
// digits give kFormulaScientificFormat + 4.
CellFormat GetFormulaFormatType(int16_t digits)
{
    return digits == 0 ? CellFormat(0) : CellFormat(kFormulaScientificFormat + (digits & 0xFF));
}

// The buffer at out must hold 256 bytes: up to 255 characters and the null. Codes outside the
// curve-definition range leave it empty, which ShowCurveError takes as nothing to show.
void GetCurveErrorText(OSErr code, char* out)
{
    out[0] = 0;
    if (code < kCurveDefErrCompile || code > kCurveDefErrTooLong)
        return;
    unsigned char text[256] = {};
    // Code 4025 + n selects string n of the message list.
    QVGetIndString(text, kCurveDefineMessages, int16_t(code - 4025));
    std::memcpy(out, text + 1, text[0]);
    out[text[0]] = 0;
}

// Changes only when ShowCurveError has a text to display; UserFit does not clear it after a
// successful fit.
OSErr gLastCurveError = 0;

void ShowCurveError(OSErr code)
{
    char text[256];
    GetCurveErrorText(code, text);
    if (!text[0])
        return;
    gLastCurveError = code;
    ContinueAlert(text);
}

// The caller owns the returned handle and disposes it. CalcUserFormula stores this part at the end
// of a fit, and UserFit reads it back to avoid fitting again.
Handle GetSavedFormula(int16_t series)
{
    return GetFormatHandle(int16_t(-kPartCurveDefineFormula), series, 0, 0, 0);
}

// Works on a partly filled record, as left by a failed InitUserFit, and may be repeated because
// each field is cleared. textBuffer is left alone since it belongs to the curve context.
void DisposeUserFit(UserFitRec* fit)
{
    for (Handle* h : {&fit->modelFormula, &fit->constantsFormula, &fit->startFormula, &fit->dataName})
        if (*h) {
            DisposeHandle(*h);
            *h = nullptr;
        }
    DisposeIdentTable(&fit->identTable);
    if (fit->treeBuffer.handle)
        DestroyFillHandle(&fit->treeBuffer);
    fit->treeBuffer = FillHandleRec{};
}

// Needs fit->sheetId set beforehand. On a nonzero return the handles fetched so far stay in the
// record, and the caller must still run DisposeUserFit.
OSErr InitUserFit(CurveContextRec* context, UserFitRec* fit)
{
    const int16_t series = context->series;
    const OSErr err = GetFormat(int16_t(-kPartCurveDefineOptions), series, 0, &fit->options, sizeof fit->options);
    if (err > 0)
        return err;
    fit->modelFormula = GetFormatHandle(int16_t(-kPartFormulaTokens206), series, 0, 0, 0);
    fit->dataName = GetFormatHandle(int16_t(-kPartCurveDefineDataName), series, 0, 0, 0);
    fit->identTable = IdentTableFromHandle(GetIdentTable(series, fit->sheetId));
    // The model, the data name and the identifier table are indispensable; the constants and start
    // formulas fetched below may be null.
    if (!fit->modelFormula || GetHandleSize(fit->modelFormula) <= 0 || !fit->dataName || !fit->identTable.handle)
        return 1;
    fit->constantsFormula = GetFormatHandle(int16_t(-kPartFormulaTokens210), series, 0, 0, 0);
    fit->startFormula = GetFormatHandle(int16_t(-kPartFormulaTokens209), series, 0, 0, 0);
    fit->identCount = IdentTableCount(&fit->identTable);
    return 0;
}

// Must run after InitUserFit, which sets identCount, and before the derivatives and
// CalcUserFormula, which rely on the indices found here.
OSErr CheckParameters(UserFitRec* fit)
{
    fit->resultIndex = fit->dataIndex = -1;
    for (int16_t i = 0; i < fit->identCount; ++i) {
        IdentEntryRec entry = IdentTableEntry(&fit->identTable, i);
        if (entry.kind == kIdentResult)
            fit->resultIndex = i;
        else if (entry.kind == kIdentData)
            fit->dataIndex = i;
        else if ((entry.kind == kIdentParameter || entry.kind == kIdentConstant) && !(entry.flags & kIdentHasValue)) {
            // A parameter or constant without a value enters the fit as 1.0; one that already has
            // a value keeps it.
            SetIdentValue(&entry, 1.0);
            SetIdentTableEntry(&fit->identTable, i, entry);
        }
    }
    return fit->resultIndex < 0 || fit->dataIndex < 0 ? OSErr(kCurveDefErrNoResult) : OSErr(0);
}

// Uses one buffer for two texts in turn: first the partial derivatives, stored as the output part,
// then the model with its R-squared line, stored under two parts. Any failure stops the remaining
// steps.
OSErr CalcUserFormula(CurveContextRec* context, UserFitRec* fit)
{
    FillHandleRec* out = fit->textBuffer;
    const int16_t series = context->series;
    const CellFormat format = GetFormulaFormatType(fit->digits);
    OSErr err = 0;
    if (fit->options.flags & kCurveDefineShowPartials) {
        const std::string result = EntryName(IdentTableEntry(&fit->identTable, fit->resultIndex));
        for (int16_t i = 0; err == 0 && i < fit->identCount; ++i) {
            const IdentEntryRec entry = IdentTableEntry(&fit->identTable, i);
            if (entry.kind != kIdentParameter && entry.kind != kIdentData)
                continue;
            // Partials are filed under the negated series with the table index plus one as
            // category, so entry 0 is category 1. UserDerivative looks up its formula by the same
            // key.
            Handle partial = GetFormatHandle(int16_t(-kPartFormulaTokens212), int16_t(-series), int16_t(i + 1), 0, 0);
            const std::string text = partial && GetHandleSize(partial) > 0
                                         ? PrintFormula(partial, &fit->identTable,
                                                        (fit->options.flags & kCurveDefineWithNumbers) != 0, format)
                                         : std::string();
            if (partial)
                DisposeHandle(partial);
            // A partial that is missing or cannot be printed leaves a blank line, and the loop
            // goes on to the next entry.
            if (text.empty()) {
                err = TackOnFormulaChar(out, '\r');
                continue;
            }
            // The escaped bytes are the UTF-8 form of the partial sign, so result y and parameter
            // a give a line starting "∂y/∂a = ".
            const std::string line = "\xE2\x88\x82" + result + "/\xE2\x88\x82" + EntryName(entry) + " = " + text + "\r";
            err = TackOnFormulaString(out, line.c_str());
        }
    }
    // This runs even when partials are switched off, so the output part is then replaced by an
    // empty text.
    if (err == 0)
        err = TackOnFormulaNull(out);
    if (err == 0)
        err = StoreText(out, kPartCurveDefineOutput, series);
    if (err)
        return err;
    // The buffer is rebuilt, not merely abandoned, because it is the context's own text buffer and
    // UserFit empties it afterwards.
    DestroyFillHandle(out);
    if (!InitFillHandle(out, 256))
        return kCurveDefErrMemory;
    // The model with the fitted values; the statement separator that may end it is dropped.
    std::string model = PrintFormula(fit->modelFormula, &fit->identTable, true, format);
    // For example "y = a*x; " becomes "y = a*x", so the R-squared text can follow on its own line.
    while (!model.empty() && (model.back() == ' ' || model.back() == '\r' || model.back() == '\n' ||
                              model.back() == '\t' || model.back() == ';'))
        model.pop_back();
    err = model.empty() ? TackOnFormulaChar(out, '\r') : TackOnFormulaString(out, model.c_str());
    if (err == 0)
        err = TackOnFormulaChar(out, '\r');
    if (err == 0)
        err = TackOnCurveString(out, kCurveRSquaredText);
    if (err == 0)
        err = TackOnFormulaValue(out, fit->rSquared, 0, fit->digits);
    if (err == 0)
        err = TackOnFormulaNull(out);
    if (err == 0)
        err = StoreText(out, kPartCurveFormula, series);
    // This second copy is the one GetSavedFormula returns, which lets a later build restore the
    // text without iterating.
    if (err == 0)
        err = StoreText(out, kPartCurveDefineFormula, series);
    return err;
}

// Chooses between reusing the saved result, falling back to NoneFit and running a full fit. All
// branches meet at the shared cleanup below, and a nonzero status is reported through
// ShowCurveError before it is returned.
int16_t UserFit(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    UserFitRec fit{};
    fit.resultIndex = fit.dataIndex = -1;
    fit.series = c.series;
    fit.digits = c.info.digits;
    fit.sheetId = c.sheet;
    fit.textBuffer = &c.text;
    EmptyFillHandle(&c.text);
    Handle saved = GetSavedFormula(c.series);
    const double marker = 1;   // the curve is drawn from the stored table; any block says "draw it"
    OSErr status = 0;
    bool textWritten = false;
    // Both bits are required for reuse. After a failed fit the valid bit is off, so the comparison
    // fails and the fit runs again.
    const uint32_t current = kCurveFlagUserFitCurrent | kCurveFlagUserFitValid;
    const bool unchanged = (c.info.flags & current) == current;
    if (unchanged && !saved) {
        status = NoneFit(context);
        // A block holding just a terminator is one byte long and fails the size test; such a text
        // is not reused, and control moves on to InitUserFit.
        textWritten = true;
    } else if (unchanged && GetHandleSize(saved) > 1 && **saved) {
        status = SetFormatHandle(saved, int16_t(-kPartCurveFormula), c.series, 0, 0);
        if (status == 0)
            status = SetCurveParameters(context, &marker, sizeof marker);
        textWritten = true;
    } else if (InitUserFit(context, &fit) != 0) {
        status = NoneFit(context);
        textWritten = true;
    } else if ((status = CheckParameters(&fit)) == 0 && (status = CalcSymbolicDerivatives(&fit)) == 0) {
        const double* xs = reinterpret_cast<const double*>(*c.xs.handle + c.xs.head);
        const double* ys = reinterpret_cast<const double*>(*c.ys.handle + c.ys.head);
        // The buffers may move while the fit runs: the iteration copies the values first.
        const std::vector<double> x(xs, xs + c.count), y(ys, ys + c.count);
        // The iteration's result is kept apart from status, so the texts and the identifier table
        // are still stored when the iteration fails.
        const OSErr iterated = UserIterate(c.count, c.series, &fit, x.data(), y.data(), c.sheet);
        status = CalcUserFormula(context, &fit);
        textWritten = status == 0;
        // UserNode and UserDerivative fetch the stored table for each point, so the fitted values
        // must be written back before the curve is drawn.
        if (status == 0 && fit.identTable.handle)
            status = SetIdentTable(&fit.identTable, c.series);
        // Running out of iterations counts as success: the values reached so far are kept and the
        // curve is drawn from them.
        const bool succeeded = iterated == 0 || iterated == kCurveDefErrMaxIterations;
        if (status == 0) {
            // A failed fit is not marked current: the next build fits again and shows its error again.
            CurveInfoRec info{};
            // The stored record is read afresh so that only the two fit flags change in it;
            // positive results alone count as errors.
            status = GetFormat(int16_t(-kPartCurveInfo), c.series, 0, &info, sizeof info);
            status = status > 0 ? status : OSErr(0);
            if (status == 0) {
                info.flags |= kCurveFlagUserFitCurrent;
                if (succeeded)
                    info.flags |= kCurveFlagUserFitValid;
                else
                    info.flags &= ~uint32_t(kCurveFlagUserFitValid);
                c.info.flags = info.flags;
                status = SetFormat(int16_t(-kPartCurveInfo), c.series, 0, &info, sizeof info);
                status = status > 0 ? status : OSErr(0);
            }
        }
        if (status == 0 && succeeded)
            status = SaveState(c.series);
        if (status == 0 && succeeded)
            status = SetCurveParameters(context, &marker, sizeof marker);
        // With everything stored, the failure of the iteration finally becomes the status, so its
        // message is shown.
        if (status == 0)
            status = succeeded ? OSErr(0) : iterated;
    }
    // NoneFit supplies the fallback only if no branch has handled the text yet, which avoids
    // replacing a formula text already stored.
    if (status != 0 && !textWritten)
        NoneFit(context);
    if (saved)
        DisposeHandle(saved);
    DisposeUserFit(&fit);
    EmptyFillHandle(&c.text);
    if (status != 0) {
        // With a logarithm or square root in the derivatives, an x near or below zero can be what
        // makes the system singular. A smallest x of 0 therefore swaps the general singular code
        // for the more specific one.
        if (status == kCurveDefErrSingular && c.minX < kTinyAbscissa && (LogInDerivatives || SqrtInDerivatives))
            status = kCurveDefErrSingularLog;
        ShowCurveError(status);
    }
    return status;
}

// ---- The curve's points ---------------------------------------------------------------------------------------

void UserNode(CurveContextRec* context, double x, double* y, int16_t)
{
    *y = 0;
    FillHandleRec table{};
    int16_t result = -1, data = -1;
    // Any failure from here on leaves *y at the 0 set above, so the caller cannot tell it from a
    // true zero.
    if (!TableForPoint(context, x, &table, &result, &data) || result < 0) {
        DisposeIdentTable(&table);
        return;
    }
    Handle formula = GetFormatHandle(int16_t(-kPartFormulaTokens206), context->series, 0, 0, 0);
    if (formula) {
        UserFitRec fit{};
        fit.resultIndex = result;
        fit.sheetId = context->sheet;
        double value = 0;
        if (EvaluateUserFormula(&fit, formula, &table, true, 1, &value, kCurveDefErrModelValue) == 0)
            *y = value;
        DisposeHandle(formula);
    }
    DisposeIdentTable(&table);
}

// Returns 1 with the slope at x, or 0 with *derivative left at 0 when the table, the formula or
// the evaluation fails. The return value thus separates a flat curve from an unavailable
// derivative.
int16_t UserDerivative(CurveContextRec* context, double x, double* derivative)
{
    *derivative = 0;
    FillHandleRec table{};
    int16_t result = -1, data = -1;
    if (!TableForPoint(context, x, &table, &result, &data)) {
        DisposeIdentTable(&table);
        return 0;
    }
    // The data variable is always the table's first entry: its derivative is category 1.
    Handle formula = GetFormatHandle(int16_t(-kPartFormulaTokens212), int16_t(-context->series), 1, 0, 0);
    int16_t usable = 0;
    if (formula) {
        UserFitRec fit{};
        fit.sheetId = context->sheet;
        double value = 0;
        // Unlike UserNode, no result index is set in this record, since the stored partial is
        // evaluated with the fifth argument false rather than as the model.
        if (EvaluateUserFormula(&fit, formula, &table, false, 1, &value, kCurveDefErrDerivativeValue) == 0) {
            *derivative = value;
            usable = 1;
        }
        DisposeHandle(formula);
    }
    DisposeIdentTable(&table);
    return usable;
}
