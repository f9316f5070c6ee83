// FormulaText.cpp - printing a token stream, token by token, with the locale's token texts.
#include "formula/FormulaText.h"

#include "chart/objects/ChartLists.h"
#include "core/DocList.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLabels.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaTokens.h"
#include "framework/Alerts.h"
#include "toolbox/intl/ScriptManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a token stream back into formula text in one pass: a walker yields the tokens, each is
// appended to a string according to its class, and the end token copies that string into a new
// handle. Small helpers supply the texts of symbols, keywords, column labels, numbers and
// identifiers. The pass also updates the shared error record, changing a stream offset into a text
// offset when the record belongs to the target column. One entry point reports failure through
// *error, the other shows it to the user.
constexpr int16_t kShowErrorFormula = 16;

std::string TokenText(int16_t code) {
    char text[512] = "";
    CatUTF8TokenString(text, code);
    // The locale's text wins; the fallbacks below apply only when the table gave nothing.
    if (text[0]) return text;
    // Symbols the locale's token table leaves without a text: the scanner's own tab run, line breaks, and
    // the and/or signs.
    switch (code) {
    case 206: return "\t";
    case 6: return "\n";
    case 57: return "&";
    case 59: return "|";
    default: return "";
    }
}

// Needs formulaKeyControl loaded, which ReconstructFormulaTextQuietly sees to before its first
// token.
std::string KeywordText(int16_t keyword) {
    char text[256] = "";
    GetKeyString(&formulaKeyControl, text, keyword);
    return text;
}

std::string ColumnText(int16_t column) {
    if (column == 0) return KeywordText(2);
    char text[256];
    GetColumnLabel(column, text);
    return text;
}

std::string NumberText(double value, CellFormat format) {
    char text[256] = "";
    NewFormatANumber(&value, text, format, 0, nullptr);
    return text;
}

// Selector 0 gives the character printed between parameters, any other value the one between
// statements. Comma and semicolon stand in while no locale record is loaded.
char LocaleChar(int which) {
    if (Intl0Stuff && *Intl0Stuff) {
        const auto* intl = reinterpret_cast<const Intl0Rec*>(*Intl0Stuff);
        return which == 0 ? intl->thousSep : intl->listSep;
    }
    return which == 0 ? ',' : ';';
}

// Entries lie between the byte offsets head and used, so their difference bounds the index: with 3
// entries, index 3 is refused. The entry is copied out, so the caller holds no pointer into the
// table's block.
bool IdentEntry(FillHandleRec* table, int16_t index, IdentEntryRec* entry) {
    if (!table || !table->handle) return false;
    const int32_t count = (table->used - table->head) / static_cast<int32_t>(sizeof(IdentEntryRec));
    if (index < 0 || index >= count) return false;
    std::memcpy(entry, *table->handle + table->head + index * static_cast<int32_t>(sizeof *entry), sizeof *entry);
    // Forces a terminator, so appending the name as a C string stays inside the field.
    entry->name[63] = 0;
    return true;
}

}  // namespace

// The result is a length byte followed by at most 63 characters, so name needs 64 bytes. It stays
// empty when no sheet matches; sheet ID 0 is first replaced by the ID stored in the calc list.
void GetDataPageIDName(int16_t sheetID, unsigned char* name) {
    name[0] = 0;
    if (sheetID == 0) {
        Handle calc = GetCalcList();
        int16_t zeroID = 0;
        if (!calc || GetItemSize(calc, 0, 1) != sizeof zeroID || GetListItem(calc, 0, 1, &zeroID, sizeof zeroID) != 0)
            return;
        sheetID = zeroID;
    }
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* header = notebook ? NotebookHeader(notebook) : nullptr;
    if (!header) return;
    for (int16_t i = 0; i < header->sheetCount; ++i) {
        const SheetRec* sheet = NotebookSheetAt(notebook, i);
        if (!sheet || sheet->id != sheetID || (sheet->flags & kSheetFlagText)) continue;
        const uint8_t n = std::min<uint8_t>(sheet->name[0], 63);
        name[0] = n;
        std::memcpy(name + 1, sheet->name + 1, n);
        return;
    }
}

Handle ReconstructFormulaTextQuietly(Handle stream, FillHandleRec* identTable, int16_t showValues,
                                     CellFormat format, OSErr* error) {
    *error = 0;
    if (!formulaKeyControl.strings && InitKeywords(&formulaKeyControl, 2091) != 0) {
        *error = kFormulaErrKeywords;
        return nullptr;
    }
    const Size size = stream ? GetHandleSize(stream) : 0;
    // Works on a copy because the calls below may move the stream's block while tokens still point
    // into the bytes. A null or empty stream gives an empty vector.
    const std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(size > 0 ? *stream : nullptr),
                                     reinterpret_cast<uint8_t*>(size > 0 ? *stream : nullptr) + std::max<Size>(size, 0));
    // The error position of an evaluation of this formula, as a stream offset, becomes a text offset.
    int32_t errorOffset = -1;
    if (hFormulaMessage) {
        const auto* m = reinterpret_cast<const FormulaMessageRec*>(*hFormulaMessage);
        // A position already in text form is left alone, so printing the formula again does not
        // convert it twice.
        if (m->positionKind != kFormulaPositionText && m->sheetID == targetSheetID && m->column == targetColumn)
            errorOffset = m->position;
    }
    std::string text;
    FormulaTokenWalker walker(bytes.data(), static_cast<int32_t>(bytes.size()));
    for (;;) {
        FormulaToken t;
        if (OSErr r = walker.Next(&t)) {
            *error = r;
            return nullptr;
        }
        // Checked before the token is appended, so the text length so far is where the token
        // begins: with 4 characters already printed, the position becomes 4. An offset matching no
        // token start leaves the record unchanged.
        if (errorOffset >= 0 && t.offset == errorOffset && hFormulaMessage) {
            auto* m = reinterpret_cast<FormulaMessageRec*>(*hFormulaMessage);
            m->position = static_cast<int32_t>(text.size());
            m->positionKind = kFormulaPositionText;
            errorOffset = -1;
        }
        switch (t.tokenClass) {
        case kFormulaEnd: {
            // The handle's size is the text length; no terminating zero is stored.
            Handle h = NewHandle(static_cast<Size>(text.size()));
            if (!h) {
                *error = kFormulaErrMemory;
                return nullptr;
            }
            if (!text.empty()) std::memcpy(*h, text.data(), text.size());
            return h;
        }
        case kFormulaDisplayToken: text += TokenText(t.subCode); break;
        // The subcode is the run length: 3 prints three spaces.
        case kFormulaBlanks: text.append(static_cast<size_t>(t.subCode), ' '); break;
        case kFormulaOperand: {
            // Checks the payload before it is read: 8 bytes for a number or date, 2 for a column,
            // 4 for a sheet and column. Short tokens and other operand codes fail the whole
            // reconstruction.
            const bool fits = !t.isShort && ((t.subCode == kOperandNumber || t.subCode == kOperandDate) ? t.length >= 8
                                             : t.subCode == kOperandColumn ? t.length >= 2
                                             : t.subCode == kOperandSheetColumn ? t.length >= 4 : false);
            if (!fits) {
                *error = kFormulaErrBadToken;
                return nullptr;
            }
            switch (t.subCode) {
            case kOperandNumber: text += NumberText(FormulaReadDouble(t.data), 0); break;
            case kOperandColumn: text += ColumnText(FormulaReadI16(t.data)); break;
            // The payload is the sheet ID, then the column at byte 2. An unknown sheet prints as
            // an empty quoted name.
            case kOperandSheetColumn: {
                unsigned char name[256];
                GetDataPageIDName(FormulaReadI16(t.data), name);
                text += KeywordText(1) + " \"" + std::string(reinterpret_cast<char*>(name + 1), name[0]) + "\"" +
                        TokenText(68) + ColumnText(FormulaReadI16(t.data + 2));
                break;
            }
            case kOperandDate: {
                const std::string quote = TokenText(LocaleChar(0) == '\'' ? 51 : 52);
                text += TokenText(58) + quote + NumberText(FormulaReadDouble(t.data), kFormatDateBit) + quote;
                break;
            }
            }
            break;
        }
        case kFormulaKeyword: text += KeywordText(t.subCode); break;
        case kFormulaHashConstant: text += TokenText(69) + KeywordText(t.subCode); break;
        case kFormulaIdentifier:
        case kFormulaIdentifierTarget: {
            IdentEntryRec entry;
            // An index outside the table prints nothing and is not an error.
            if (!IdentEntry(identTable, t.subCode, &entry)) break;
            // A value replaces the name only when it is a single one; column values keep their
            // name. The caller's format applies here alone, as literal numbers use format 0.
            if (showValues && entry.kind == 3 && (entry.flags & kIdentHasValue) && !(entry.flags & kIdentColumnValue)) {
                double value;
                std::memcpy(&value, entry.number, sizeof value);
                text += NumberText(value, format);
            } else {
                text += entry.name;
            }
            break;
        }
        case kFormulaStatementEnd: {
            // The last statement's end stands for no separator of the source.
            FormulaTokenWalker peek = walker;
            FormulaToken next;
            if (peek.Next(&next) == 0 && next.tokenClass != kFormulaEnd) text += LocaleChar(1);
            break;
        }
        case kFormulaParamSeparator:
            if (t.subCode == 1) text += LocaleChar(0);
            break;
        case kFormulaUserFunction:
            // The first byte counts the name's characters, capped by the payload: length 5 with a
            // count of 9 prints 4 characters.
            if (!t.isShort && t.length >= 1) text.append(reinterpret_cast<const char*>(t.data + 1),
                                                         std::min<size_t>(t.data[0], static_cast<size_t>(t.length - 1)));
            break;
        default: break;
        }
    }
}

Handle ReconstructFormulaText(Handle stream, FillHandleRec* identTable, int16_t showValues, CellFormat format) {
    OSErr error = 0;
    Handle text = ReconstructFormulaTextQuietly(stream, identTable, showValues, format, &error);
    if (error) ShowError(kShowErrorFormula, error);
    return text;
}
