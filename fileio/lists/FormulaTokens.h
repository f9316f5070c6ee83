// FormulaTokens.h - formula token streams between stream kinds, and the adapter of the calculation list.
//
// A token stream (the compiled form of a formula) is a run of tokens, each a 16-bit header in the stream's
// byte order (bits 0-7 sub-code, bits 8-14 class, bit 15 set when no length word follows), then, without
// bit 15, an int16 data length and that many data bytes. It starts with the header 0xFFFF and ends with a
// token of class 0. On its way between kinds a stream changes only what has a byte order or a float
// format: headers and lengths; the uint16 of a column operand (class 5 sub-code 2), the two of a sheet
// column (sub-code 3) and the float of a number or date (sub-codes 1 and 4); the uint32 of a function or
// statement start (classes 7 and 16); the leading uint16 of a class-14 token. All other data bytes (names,
// texts) pass unchanged.
#pragma once

#include "fileio/lists/ListClass.h"
#include "fileio/records/DataTranslator.h"

namespace QVIO {

class FormulaTokensClass : public DataTranslator {
public:
    // One stream, from the source's mark to its end token. -31109 when a token's data does not match its
    // length (a negative length, or an operand of another size than its length says).
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    // A stream stored in size bytes: what the stream leaves of them is copied unchanged. A stream that
    // fails part-way, or would run past size, keeps the tokens translated before the failing one (the one
    // that reaches past size) and has the rest of the size bytes, from that token on, copied unchanged.
    void Translate(QVStream& in, QVStream& out, TranslationData& td, int32_t size);

private:
    int32_t tokenIn_ = 0;    // where the token being translated began in the source
    int32_t tokenOut_ = 0;   // and in the destination
    int32_t limit_ = -1;     // where the stream's bytes end in the source; -1 unbounded
};

// The calculation list's items: one token stream each (or an older settings record, copied unchanged
// past the stream's end). -31109 when a stream runs past its item.
class FormulaTokensAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "FormulaTokensAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

}  // namespace QVIO
