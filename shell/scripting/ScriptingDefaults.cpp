// ScriptingDefaults.cpp - the scripting defaults, kept for the whole run.
#include "shell/scripting/ScriptingDefaults.h"

#include <algorithm>
#include <cstring>
#include <new>

// Keeps one set of defaults behind appleScriptPrefs and gives each default a read-and-replace call
// and a clearing call. The Default calls create the set on first use through Made; the Clear calls
// never create it and treat a null pointer as an empty set. The four names share NameDefault and
// ClearName, which pick the field by pointer to member. Old values are copied out before they
// change, so one call can fetch the old value and store a new one.
Defaults* appleScriptPrefs = nullptr;

Defaults::Defaults() : document{}, sheet{0}, page{0}, chart{0}, excelSheet{0} {}

namespace {

bool Made()
{
    // A failed allocation leaves the pointer null, so the caller returns memFullErr and the next
    // call tries again.
    if (!appleScriptPrefs)
        appleScriptPrefs = new (std::nothrow) Defaults();
    return appleScriptPrefs != nullptr;
}

void Store(ConstStringPtr value, Str255 into)
{
    into[0] = value[0];
    std::memcpy(into + 1, value + 1, value[0]);
}

void CopyOut(const Str255 from, StringPtr out, int16_t capacity)
{
    // A 40-byte name with capacity 31 is cut to 31 bytes. The length byte comes on top, so out
    // needs room for capacity + 1 bytes. Callers keep out capacities of zero or less.
    const uint8_t length = uint8_t(std::min<int>(from[0], capacity));
    out[0] = length;
    std::memcpy(out + 1, from + 1, length);
}

// A name default: out filled when given (only with a name stored, unless always), newValue stored.
OSErr NameDefault(Str255 Defaults::*field, ConstStringPtr newValue, StringPtr out, int16_t capacity, bool always)
{
    if (!Made())
        return memFullErr;
    Str255& name = appleScriptPrefs->*field;
    bool done = false;
    if (out && capacity > 0 && (always || name[0] > 0)) {
        CopyOut(name, out, capacity);
        done = true;
    }
    // newValue must not share out's buffer, because the copy above has already overwritten it by
    // now.
    if (newValue) {
        Store(newValue, name);
        done = true;
    }
    return done ? OSErr(noErr) : OSErr(paramErr);
}

OSErr ClearName(Str255 Defaults::*field, StringPtr out, int16_t capacity)
{
    if (!appleScriptPrefs) {
        if (out && capacity > 0)
            out[0] = 0;
        return noErr;
    }
    Str255& name = appleScriptPrefs->*field;
    if (out && capacity > 0)
        CopyOut(name, out, capacity);
    // Only the length byte is reset; the old characters stay behind it, unread.
    name[0] = 0;
    return noErr;
}

}  // namespace

OSErr DefaultDocument(const FSSpec* newValue, FSSpec* out)
{
    if (!Made())
        return memFullErr;
    if (out)
        *out = appleScriptPrefs->document;
    if (newValue)
        appleScriptPrefs->document = *newValue;
    return out || newValue ? OSErr(noErr) : OSErr(paramErr);
}

OSErr DefaultSheet(ConstStringPtr newValue, StringPtr out, int16_t capacity)
{
    return NameDefault(&Defaults::sheet, newValue, out, capacity, false);
}
OSErr DefaultPage(ConstStringPtr newValue, StringPtr out, int16_t capacity)
{
    return NameDefault(&Defaults::page, newValue, out, capacity, true);
}
OSErr DefaultChart(ConstStringPtr newValue, StringPtr out, int16_t capacity)
{
    return NameDefault(&Defaults::chart, newValue, out, capacity, true);
}
OSErr DefaultExcelSheet(ConstStringPtr newValue, StringPtr out, int16_t capacity)
{
    return NameDefault(&Defaults::excelSheet, newValue, out, capacity, true);
}

OSErr ClearDocument(FSSpec* out)
{
    if (!appleScriptPrefs) {
        if (out) {
            out->vRefNum = 0;
            out->parID = 0;
            out->name[0] = 0;
        }
        return noErr;
    }
    if (out)
        *out = appleScriptPrefs->document;
    appleScriptPrefs->document.vRefNum = 0;
    appleScriptPrefs->document.parID = 0;
    appleScriptPrefs->document.name[0] = 0;
    return noErr;
}

OSErr ClearSheet(StringPtr out, int16_t capacity) { return ClearName(&Defaults::sheet, out, capacity); }
OSErr ClearPage(StringPtr out, int16_t capacity) { return ClearName(&Defaults::page, out, capacity); }
OSErr ClearChart(StringPtr out, int16_t capacity) { return ClearName(&Defaults::chart, out, capacity); }
OSErr ClearExcelSheet(StringPtr out, int16_t capacity) { return ClearName(&Defaults::excelSheet, out, capacity); }

OSErr MakeDocumentFSSpec(FSSpec* spec, ConstStr255Param name, Boolean* found)
{
    if (!spec || !name || !found)
        return paramErr;
    // The folder fields go in by value, so spec can also take the result.
    const OSErr err = FSMakeFSSpec(spec->vRefNum, spec->parID, name, spec);
    *found = err == noErr;
    // A missing file is an answer, not an error: *found is false and the result is noErr.
    return err == fnfErr ? OSErr(noErr) : err;
}
