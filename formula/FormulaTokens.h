// FormulaTokens.h - the compiled form of a formula: a stream of variable-length tokens in one handle, read as
// a postfix program by the evaluator and in order, with its display tokens, by the text reconstruction.
//
// Layout (little-endian on every host, so a stream copied raw from a document cell reads alike everywhere):
// each token starts with a 16-bit header, bits 0-7 the sub-code, bits 8-14 the class, bit 15 "short". A short
// token is the header alone; any other token has a 16-bit data length (at most 256) and that many data bytes.
// A compiled stream starts with 0xFFFF and ends with 0x0000; a stream flattened from a tree has no start word
// and ends with 0x8000. Readers stop at any header of class 0 and never read a length after it.
//
// Streams come from documents, so every reader walks them with FormulaTokenWalker: it never reads outside
// the stream's bytes, refuses lengths above 256, and answers 2850 when the bytes end before a class-0 token.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <vector>

enum FormulaTokenClass : int16_t {
    kFormulaEnd = 0,
    kFormulaUnaryOp = 1,
    kFormulaBinaryOp = 2,
    kFormulaDisplayToken = 3,       // a source symbol (scanner token code); text only
    kFormulaBlanks = 4,             // a run of 1-5 blanks; text only
    kFormulaOperand = 5,            // FormulaOperandKind
    kFormulaAssign = 6,
    kFormulaFunction = 7,           // function code; data: 32-bit offset of the call's first token, or short
    kFormulaParamList = 8,
    kFormulaParamListEnd = 9,       // sub-code: the parameter count
    kFormulaKeyword = 10,           // a function name's or the column keyword's text; text only
    kFormulaHashConstant = 11,
    kFormulaIdentifier = 12,
    kFormulaIdentifierTarget = 13,  // text only
    kFormulaReserved14 = 14,        // older documents only; passed over
    kFormulaStoreIdentifier = 15,
    kFormulaStatementStart = 16,    // data: 32-bit offset of the statement's class-17 token
    kFormulaStatementEnd = 17,
    kFormulaReturn = 18,
    kFormulaParamSeparator = 19,    // text only
    kFormulaUserFunction = 20,      // data: the name's length byte, then the name
    kFormulaStart = 127,
};

enum FormulaOperator : int16_t {
    kOpAdd = 2,
    kOpSubtract = 3,
    kOpMultiply = 4,
    kOpDivide = 5,
    kOpNegate = 7,
    kOpPower = 9,
    kOpSubscript = 10,
    kOpPercent = 11,
    kOpAnd = 13,
    kOpOr = 14,
    kOpNotEqual = 15,
    kOpEqual = 16,
    kOpLessEqual = 17,
    kOpGreaterEqual = 18,
    kOpLess = 19,
    kOpGreater = 20,
    kOpNot = 21,
};

enum FormulaOperandKind : int16_t {
    kOperandNumber = 1,        // 10 bytes: double, 2 zero bytes
    kOperandColumn = 2,        // 2 bytes: column of the formula's own sheet
    kOperandSheetColumn = 3,   // 4 bytes: sheet id, column
    kOperandDate = 4,          // 10 bytes: date number as a double, 2 zero bytes
};

// Function codes: the sub-codes of class-7 and class-10 tokens, which are the function names' keyword numbers.
enum FormulaFunctionCode : int16_t {
    kFnFill = 3,          // a linear, date or random series
    kFnAvg = 4,           // row-wise average
    kFnTAvg = 5,          // total average
    kFnMed = 6,           // row-wise median
    kFnTMed = 7,          // total median
    kFnStd = 8,           // row-wise sample standard deviation
    kFnTStd = 9,          // total sample standard deviation
    kFnLn = 10,           // 10-15, 41-62 and 69: functions of one number, applied row by row
    kFnLog10 = 11,
    kFnExp = 12,
    kFnSin = 13,
    kFnCos = 14,
    kFnSqrt = 15,
    kFnMod = 16,          // fmod(x, y) row by row
    kFnRunningSum = 17,
    kFnZScore = 18,
    kFnDiff = 19,         // differences of neighbouring rows
    kFnSmooth = 20,       // moving average
    kFnFilter = 21,       // the value where the condition holds, else the otherwise value
    kFnFreq = 22,         // frequency counts
    kFnFreqL = 23,        // bin labels
    kFnTan = 41,
    kFnAsin = 42,
    kFnAcos = 43,
    kFnAtan = 44,
    kFnSinh = 45,
    kFnCosh = 46,
    kFnTanh = 47,
    kFnAsinh = 48,
    kFnAcosh = 49,
    kFnAtanh = 50,
    kFnCot = 51,
    kFnCsc = 52,
    kFnSec = 53,
    kFnAcot = 54,
    kFnAcsc = 55,
    kFnAsec = 56,
    kFnCoth = 57,
    kFnCsch = 58,
    kFnSech = 59,
    kFnAcoth = 60,
    kFnAcsch = 61,
    kFnAsech = 62,
    kFnSquash = 63,       // the numbers packed upward
    kFnAbs = 69,
    kFnTMax = 70,         // total maximum
    kFnTMin = 71,         // total minimum
};

// The value of a named constant (the sub-code of a class-11 token: the constant's keyword number); false for a
// keyword that names no constant.
bool HashConstantValue(int16_t keyword, double* value);

constexpr uint16_t kFormulaStartWord = 0xFFFF;
constexpr uint16_t kFormulaEndWord = 0x0000;
constexpr uint16_t kFormulaTreeEndWord = 0x8000;
constexpr uint16_t kFormulaShortBit = 0x8000;
constexpr int32_t kFormulaMaxTokenData = 256;
constexpr int16_t kFormulaUserFunctionCode = 255;
constexpr int16_t kFormulaColumnKeyword = 40;

enum : OSErr {
    kFormulaErrNoEnd = 2850,      // the stream's bytes end before its end token, or a token runs past them
    kFormulaErrBadToken = 2898,   // a token the engine does not know, or a field outside its range
};

// One token as read from a stream; data points into the stream.
struct FormulaToken {
    int32_t offset = 0;       // of the header, from the start of the stream
    int16_t tokenClass = 0;
    int16_t subCode = 0;
    bool isShort = true;
    int32_t length = 0;       // data bytes (0 for a short token)
    const uint8_t* data = nullptr;
};

// Little-endian fields of a stream, read without alignment.
int16_t FormulaReadI16(const uint8_t* p);
int32_t FormulaReadI32(const uint8_t* p);
double FormulaReadDouble(const uint8_t* p);

// Walks the tokens of a stream held in [bytes, bytes + size).
class FormulaTokenWalker {
public:
    FormulaTokenWalker(const uint8_t* bytes, int32_t size) : bytes_(bytes), size_(size < 0 ? 0 : size) {}
    // The next token (the start marker included). 0; kFormulaErrNoEnd when the bytes end first or a token's
    // data runs past them; kFormulaErrBadToken for a length above 256. After a class-0 token it answers the
    // same end token again.
    OSErr Next(FormulaToken* token);
    // Moves to a token offset met earlier (class-7 and class-16 offsets are checked by their readers).
    void Seek(int32_t offset) { offset_ = offset; }
    int32_t Offset() const { return offset_; }
    int32_t Size() const { return size_; }
    const uint8_t* Bytes() const { return bytes_; }

private:
    const uint8_t* bytes_;
    int32_t size_;
    int32_t offset_ = 0;
};

// Checks a whole stream: every token inside the bytes, a class-0 token reached, class-7 and class-16 offsets
// pointing at a token of the stream, operand data of the kind's length. 0, kFormulaErrNoEnd or
// kFormulaErrBadToken.
OSErr CheckFormulaStream(const uint8_t* bytes, int32_t size);

// Builds a stream in memory (little-endian), for the compiler and the other writers.
class FormulaTokenWriter {
public:
    void Short(int16_t tokenClass, int16_t subCode);
    void Long(int16_t tokenClass, int16_t subCode, const void* data, int32_t length);
    void Number(int16_t kind, double value);        // kinds 1 and 4
    void Column(int16_t column);                    // kind 2
    void SheetColumn(int16_t sheetID, int16_t column);   // kind 3
    void Offset32(int16_t tokenClass, int16_t subCode, int32_t offset);
    void PatchOffset32(int32_t tokenOffset, int32_t value);   // the data of a 4-byte token written earlier
    void EndWord(uint16_t word) { Word(word); }
    int32_t Size() const { return static_cast<int32_t>(bytes_.size()); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    Handle ToHandle() const;   // a new handle with the bytes; null when memory runs out

private:
    void Word(uint16_t w);
    std::vector<uint8_t> bytes_;
};
