// FormulaCompiler.h - the formula compiler: UTF-8 formula text to a token stream (formula/FormulaTokens.h),
// by recursive descent over the token scanner, one procedure per precedence level. Every source symbol,
// blank run, line break and tab run is kept as a text-only token, so the text can be printed back.
//
// Two kinds of text: a column formula (mode 0: one expression, ending in the assignment token) and an
// assignment list of a curve definition (mode = the identifier kind: statements "name = expression"
// separated by the locale's list separator, declaring each name in the caller's identifier table).
//
// The first error stops the compilation; its message is shown (continue alert) and kept in the formula
// message record until the next compilation or evaluation.
//
// | function / record                                                   | status |
// |---------------------------------------------------------------------|--------|
// | TokenizeFormula, IdentDeclare, GetIdentIndex, FErrorMessage          | built  |
// | GetSheetIDFromNameOldFashionedName, IdentEntryRec, FormulaMessageRec | built  |
#pragma once

#include "core/FillHandle.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>

#pragma pack(push, 2)
// One entry of an identifier table (a fill handle of entries, indexed from 0 in order of declaration).
struct IdentEntryRec {
    int32_t flags;          // kIdentHasValue, kIdentColumnValue
    int16_t kind;           // the declarer's: curve definitions use 1 result, 2 variable, 3 parameter, 4 aux
    Handle value;           // the cell block of a column value, owned by the entry
    int32_t unused1;
    int32_t unused2;
    uint8_t number[10];     // first 8 bytes: the value as a double
    char name[64];          // zero-terminated, at most 63 characters
};
static_assert(sizeof(IdentEntryRec) == 92);

// The message of the last failed compilation or evaluation.
struct FormulaMessageRec {
    int16_t sheetID;        // the formula dialog's target when the error arose
    int16_t column;
    int16_t code;
    int32_t positionKind;   // kFormulaPositionText or kFormulaPositionStream
    int32_t position;       // byte offset
    char text[256];         // zero-terminated
};
static_assert(sizeof(FormulaMessageRec) == 270);
#pragma pack(pop)

constexpr int32_t kIdentHasValue = 0x1;
constexpr int32_t kIdentColumnValue = 0x2;
constexpr int32_t kFormulaPositionText = 0;
constexpr int32_t kFormulaPositionStream = 1;

// Nesting of expressions (parentheses, calls, prefix operators, powers) allowed before 2820.
constexpr int16_t kFormulaMaxNesting = 200;
// Parameters of one call in an assignment list; any call has at most 255 (a sub-code is 8 bits).
constexpr int16_t kFormulaMaxCurveParameters = 20;
constexpr int16_t kFormulaMaxParameters = 255;

enum : OSErr {
    kFormulaErrMemory = 2000,
    kFormulaErrNoCalcList = 2805,
    kFormulaErrKeywords = 2807,
    kFormulaErrTooDeep = 2820,
    kFormulaErrNoBracket = 2821,
    kFormulaErrNoOperand = 2822,
    kFormulaErrNoParenthesis = 2824,
    kFormulaErrBadNumber = 2825,
    kFormulaErrBadName = 2826,
    kFormulaErrTrailing = 2827,
    kFormulaErrBadConstant = 2828,
    kFormulaErrNoParamList = 2829,
    kFormulaErrBadParameter = 2830,
    kFormulaErrNoCallParenthesis = 2831,
    kFormulaErrBadSheet = 2832,
    kFormulaErrNoDateText = 2833,
    kFormulaErrBadDate = 2834,
    kFormulaErrDeclared = 2835,
    kFormulaErrLongName = 2836,
    kFormulaErrNoStatementName = 2837,
    kFormulaErrNoListSeparator = 2838,
    kFormulaErrNoEquals = 2840,
    kFormulaErrTooMany = 2841,   // too many parameters, or an identifier beyond index 255
};

extern Handle hFormulaMessage;   // FormulaMessageRec, or null after a success
extern int16_t targetSheetID;    // the formula dialog's target, labelling the message record
extern int16_t targetColumn;

// The token stream of a UTF-8 formula text (the text is not changed), or null: with no message when the text
// is empty or holds only blanks, line breaks and tabs; after an error, which was shown and recorded.
// identTable: the identifier table of an assignment list (or of names a column formula may read), or null.
Handle TokenizeFormula(Handle text, FillHandleRec* identTable, int16_t mode);
// The same for text given as bytes; showAlert false records the message without showing it.
Handle TokenizeFormulaText(const char* text, int32_t length, FillHandleRec* identTable, int16_t mode,
                           bool showAlert = true);

// The new entry's index, or -2835 (declared), -2836 (64 characters or more), -2000 (no memory), -1 (no table).
int16_t IdentDeclare(FillHandleRec* table, const char* name, int16_t kind);
// Index of the first entry of that name; -1 when none or no table.
int16_t GetIdentIndex(FillHandleRec* table, const char* name);
// Id of the first data sheet of the current notebook with that name (UTF-8, exact), -1 when none.
int16_t GetSheetIDFromNameOldFashionedName(ConstStr255Param name);

// The message of a formula-engine code into out (256 bytes, zero-terminated; empty for codes without one);
// name fills the message's text hole. With show, and a text, shown in the continue alert. Always 0.
OSErr FErrorMessage(OSErr code, char* out, const char* name, bool show);
