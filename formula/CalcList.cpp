// CalcList.cpp - reading and writing the calc list, moving formulas with their columns, recalculation.
#include "formula/CalcList.h"

#include "chart/engine/Dirt.h"
#include "chart/objects/ChartLists.h"
#include "core/SparseList.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaTokens.h"
#include "formula/OldCalcSettings.h"

#include <cstring>
#include <vector>

namespace {

// Valid columns are 0 to 255. Inside a sub-list column c is stored under id c + 1, so the ids run
// from 1 to 256.
constexpr int16_t kFormulaColumns = 256;

// Sheet 0 maps to -1 and sheet 4 to -5, so sheets numbered from 0 up get negative ids.
int16_t SubListID(int16_t sheetID) { return static_cast<int16_t>(-1 - sheetID); }

// Position of the sheet's sub-list, 0 when it has none.
int32_t SubList(Handle calc, int16_t sheetID) {
    // The kind is checked as well as the id, so an item of another kind under this id is not taken
    // for a sub-list.
    if (GetListType(calc, 0, SubListID(sheetID)) != kListKindBS) return 0;
    const int32_t offset = GetItemOffset(calc, 0, SubListID(sheetID));
    return offset > 0 ? offset : 0;
}

// A token stream starts with two 0xFF bytes; anything else is treated as an old settings record.
// The size test comes first so that a shorter item is not read past its end.
bool IsStream(Handle item) {
    return item && GetHandleSize(item) >= 2 && static_cast<uint8_t>((*item)[0]) == 0xFF &&
           static_cast<uint8_t>((*item)[1]) == 0xFF;
}

// The sheet's formulas, column by column (null where none), read from the list into *items. 0, or 2000 when
// a formula could not be copied out (no items are kept then: a formula missing from the copy would be lost
// by the rewrite that follows).
OSErr ReadFormulas(Handle calc, int32_t position, std::vector<Handle>* items) {
    items->assign(kFormulaColumns, nullptr);
    for (int16_t c = 0; c < kFormulaColumns; ++c) {
        // Tells a column without a formula, which is skipped, from one whose copy fails, which
        // ends the read with an error.
        if (GetItemOffset(calc, position, static_cast<int16_t>(c + 1)) <= 0) continue;
        // The item is taken raw, not through GetColumnFormulaInCalcList, so an old settings record
        // is moved without being converted.
        Handle item = GetListItemHandle(calc, position, static_cast<int16_t>(c + 1));
        if (!item) {
            for (Handle h : *items)
                if (h) DisposeHandle(h);
            items->assign(kFormulaColumns, nullptr);
            return kFormulaErrMemory;
        }
        (*items)[static_cast<size_t>(c)] = item;
    }
    return 0;
}

// Replaces the sheet's sub-list by one holding items (column c at c + 1). When any step fails the list is
// put back byte for byte and the status answered.
OSErr ReplaceFormulas(Handle calc, int16_t sheetID, const std::vector<Handle>& items) {
    // The list is one block addressed by offsets, so a plain copy of its bytes is enough to
    // restore it.
    const Size size = GetHandleSize(calc);
    std::vector<char> before(*calc, *calc + size);
    OSErr status = ClearListItem(calc, 0, SubListID(sheetID));
    bool made = false;
    for (int16_t c = 0; status == 0 && c < kFormulaColumns; ++c) {
        Handle item = items[static_cast<size_t>(c)];
        if (!item) continue;
        // The sub-list is made when the first formula turns up, so a sheet left with none ends up
        // without a sub-list.
        if (!made) {
            if (!NewListItem(calc, 0, kListKindBS, SubListID(sheetID))) status = kFormulaErrMemory;
            made = true;
        }
        // The position is looked up again for every item, so nothing relies on an old offset while
        // the list is changing.
        if (status == 0) status = SetListItemHandle(calc, SubList(calc, sheetID), static_cast<int16_t>(c + 1), item);
    }
    if (status) {
        SetHandleSize(calc, size);
        // The copy back runs only if the size was really restored, and it reads *calc afresh
        // because resizing can move the block.
        if (GetHandleSize(calc) == size) std::memcpy(*calc, before.data(), before.size());
    }
    return status;
}

// Reads the formulas out, works out new columns and rewrites the sub-list. With first 2 and last
// 3, n is 2. Inserting sends column 2 to 4, leaves 1 alone and drops 255, which would become 257.
// Deleting drops 2 and 3 and sends 4 to 2.
OSErr MoveFormulas(int16_t sheetID, int16_t first, int16_t last, bool inserted) {
    Handle calc = GetCalcList();
    if (!calc) return 0;
    const int32_t position = SubList(calc, sheetID);
    if (!position) return 0;
    if (first < 0 || last < first) return 0;
    const int n = last - first + 1;
    std::vector<Handle> old;
    if (OSErr status = ReadFormulas(calc, position, &old)) return status;
    // moved borrows the handles that old owns. Disposal goes through old, since a dropped formula
    // appears nowhere else.
    std::vector<Handle> moved(kFormulaColumns, nullptr);
    for (int c = 0; c < kFormulaColumns; ++c) {
        Handle item = old[static_cast<size_t>(c)];
        if (!item) continue;
        int to = c;
        if (c >= first) {
            if (inserted) to = c + n;
            else to = c <= last ? -1 : c - n;
        }
        if (to >= 0 && to < kFormulaColumns) moved[static_cast<size_t>(to)] = item;
    }
    const OSErr status = ReplaceFormulas(calc, sheetID, moved);
    for (Handle h : old)
        if (h) DisposeHandle(h);
    return status;
}

}  // namespace

Handle GetColumnFormulaInCalcList(int16_t sheetID, int16_t column, Handle calc) {
    if (!calc || column < 0 || column >= kFormulaColumns) return nullptr;
    const int32_t position = SubList(calc, sheetID);
    if (!position || GetItemOffset(calc, position, static_cast<int16_t>(column + 1)) <= 0) return nullptr;
    Handle item = GetListItemHandle(calc, position, static_cast<int16_t>(column + 1));
    if (item && !IsStream(item)) {   // an old settings record: converted on every read, kept as it is
        // Either way the caller receives a handle of its own to dispose of; the raw copy is
        // finished with once converted.
        Handle stream = ConvertCalcToFormula(item, sheetID, column);
        DisposeHandle(item);
        return stream;
    }
    return item;
}

Handle GetColumnFormula(int16_t sheetID, int16_t column) {
    return GetColumnFormulaInCalcList(sheetID, column, GetCalcList());
}

OSErr SetColumnFormulaInCalcList(int16_t sheetID, int16_t column, Handle stream, Handle calc) {
    if (!calc) return kFormulaErrNoCalcList;
    if (column < 0 || column >= kFormulaColumns) return kFormulaErrBadToken;
    int32_t position = SubList(calc, sheetID);
    // A null stream removes the formula, and removing one that is not there counts as success.
    if (!stream) {
        if (!position || GetItemOffset(calc, position, static_cast<int16_t>(column + 1)) <= 0) return 0;
        return ClearListItem(calc, position, static_cast<int16_t>(column + 1));
    }
    if (!position) {
        const int32_t offset = NewListItem(calc, 0, kListKindBS, SubListID(sheetID));
        if (!offset) return kFormulaErrMemory;
        position = offset;
    }
    // The callers here dispose of stream after this returns, so the handle stays theirs.
    return SetListItemHandle(calc, position, static_cast<int16_t>(column + 1), stream);
}

OSErr SetColumnFormula(int16_t sheetID, int16_t column, Handle stream) {
    return SetColumnFormulaInCalcList(sheetID, column, stream, GetCalcList());
}

OSErr ColumnsAdded(int16_t sheetID, int16_t first, int16_t last) { return MoveFormulas(sheetID, first, last, true); }

OSErr ColumnsDeleted(int16_t sheetID, int16_t first, int16_t last) { return MoveFormulas(sheetID, first, last, false); }

// Columns run from left to right, without sorting by dependency. The status of one formula does
// not stop those after it.
OSErr DoASheetOfFormulas(int16_t sheetID) {
    for (int16_t column = 0; column < kFormulaColumns; ++column) {
        Handle stream = GetColumnFormula(sheetID, column);
        if (!stream) continue;
        ExecuteFormula(stream, nullptr, nullptr, sheetID, column);
        NewDirt(sheetID, column, column);
        DisposeHandle(stream);
    }
    return 0;
}

// The formula is run before it is stored, so one that fails to execute leaves the column's
// previous formula in the list.
OSErr ApplyColumnFormulaText(int16_t sheetID, int16_t column, const char* text, int32_t length) {
    Handle stream = TokenizeFormulaText(text, length, nullptr, 0);
    // Without a stream the answer is the code in the formula message, or -1 when there is no
    // message.
    if (!stream) return hFormulaMessage ? reinterpret_cast<FormulaMessageRec*>(*hFormulaMessage)->code : -1;
    OSErr status = ExecuteFormula(stream, nullptr, nullptr, sheetID, column);
    if (status == 0) status = SetColumnFormula(sheetID, column, stream);
    if (status == 0) NewDirt(sheetID, column, column);
    DisposeHandle(stream);
    return status;
}
