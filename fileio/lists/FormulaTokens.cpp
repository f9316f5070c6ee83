// FormulaTokens.cpp - token streams translated token by token; the calculation list's adapter.
#include "fileio/lists/FormulaTokens.h"

namespace QVIO {

namespace {

uint8_t ReadByte(QVStream& in)
{
    uint8_t b = 0;
    in >> b;
    return b;
}

void WriteByte(QVStream& out, uint8_t b)
{
    if (out.DataOutput())
        out << b;
}

template <typename T>
void TranslateValue(QVStream& in, QVStream& out)
{
    T v{};
    in >> v;
    if (out.DataOutput())
        out << v;
}

void FailTokens()
{
    LException::Throw(kQVErrFormulaTokens, "formula token data does not match its length");
}

// A token's data of known shape: the operands, then nothing may be left of the length.
void TranslateData(QVStream& in, QVStream& out, uint8_t tokenClass, uint8_t subCode, int16_t length)
{
    int32_t left = length;
    auto take = [&](int32_t n) {
        if (left < n)
            FailTokens();
        left -= n;
    };
    switch (tokenClass) {
    case 5:   // operands
        if (subCode == 2) {
            take(2);
            TranslateValue<uint16_t>(in, out);
        } else if (subCode == 1 || subCode == 4) {
            take(10);
            TranslateValue<PdFloat>(in, out);
        } else if (subCode == 3) {
            take(4);
            TranslateValue<uint16_t>(in, out);
            TranslateValue<uint16_t>(in, out);
        } else {
            list_detail::CopyRaw(in, out, left);   // an operand of no known shape: bytes
            left = 0;
        }
        break;
    case 14:
        take(2);
        TranslateValue<uint16_t>(in, out);
        list_detail::CopyRaw(in, out, left);
        left = 0;
        break;
    case 7:
    case 16:
        take(4);
        TranslateValue<uint32_t>(in, out);
        break;
    default:
        // Names, texts and other byte data have no byte order: copied as they are.
        list_detail::CopyRaw(in, out, left);
        left = 0;
        break;
    }
    if (left != 0)
        FailTokens();
}

}  // namespace

void FormulaTokensClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    // Bounded by limit_, nothing of a token that would reach past it is written: the caller copies the
    // stream's bytes from that token on.
    auto fits = [&](int64_t bytes) {
        if (limit_ >= 0 && tokenIn_ + bytes > limit_)
            FailTokens();
    };
    tokenIn_ = in.GetMarker();
    tokenOut_ = out.GetMarker();
    fits(1);
    const uint8_t first = ReadByte(in);
    if ((first & 0x7F) == 0) {   // an empty stream: one byte
        WriteByte(out, first);
        return;
    }
    in.SetMarker(-1, kStreamFromCurrent);
    const bool sourceLittle = in.GetEndian() == kEndianLittle;
    const bool destLittle = out.GetEndian() == kEndianLittle;
    for (;;) {
        tokenIn_ = in.GetMarker();
        tokenOut_ = out.GetMarker();
        fits(1);
        const uint8_t a = ReadByte(in);
        const uint8_t b = ReadByte(in);
        const uint8_t subCode = sourceLittle ? a : b;
        const uint8_t tokenClass = sourceLittle ? b : a;
        if ((tokenClass & 0x7F) == 0) {
            if (subCode == 0) {
                fits(2);
                WriteByte(out, destLittle ? subCode : tokenClass);
                WriteByte(out, destLittle ? tokenClass : subCode);
                return;
            }
            // The end marker is the first byte alone; the second belongs to what follows the stream.
            in.SetMarker(-1, kStreamFromCurrent);
            WriteByte(out, destLittle ? subCode : tokenClass);
            return;
        }
        int16_t length = 0;
        if (tokenClass == 4) {   // a run of blanks: the sub-code counts its bytes
            fits(2 + int64_t(subCode));
        } else if ((tokenClass & 0x80) != 0) {   // no length word
            fits(2);
        } else {
            in >> length;
            if (length < 0)
                FailTokens();
            fits(4 + int64_t(length));
        }
        WriteByte(out, destLittle ? subCode : tokenClass);
        WriteByte(out, destLittle ? tokenClass : subCode);
        if (tokenClass == 4) {
            list_detail::CopyRaw(in, out, subCode);
            continue;
        }
        if ((tokenClass & 0x80) != 0)
            continue;
        if (out.DataOutput())
            out << length;
        TranslateData(in, out, tokenClass, subCode, length);
    }
}

void FormulaTokensClass::Translate(QVStream& in, QVStream& out, TranslationData& td, int32_t size)
{
    const int32_t start = in.GetMarker();
    tokenIn_ = start;
    tokenOut_ = out.GetMarker();
    limit_ = size >= 0 ? start + size : start;
    try {
        Translate(in, out, td);
    } catch (const LException& e) {
        // A stream that cannot be followed keeps its whole tokens; the rest is copied below from the
        // failing token on, so no byte is lost. Memory failures stay what they are.
        // Any other failure inside a token (a value read past the stream's end, a float the stream cannot
        // hold) takes the same way: a list that reads must also write, or every save of its document fails.
        limit_ = -1;
        if (e.GetErrorCode() == memFullErr)
            throw;
        in.SetMarker(tokenIn_, kStreamFromStart);
        out.SetMarker(tokenOut_, kStreamFromStart);
    }
    limit_ = -1;
    const int32_t remaining = size - (in.GetMarker() - start);
    if (remaining < 0)
        FailTokens();
    list_detail::CopyRaw(in, out, remaining);
}

void FormulaTokensAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t, int16_t, int16_t,
                                     TranslationData& td)
{
    if (size == 0)
        return;
    const int32_t start = in.GetMarker();
    FormulaTokensClass().Translate(in, out, td);
    const int32_t consumed = in.GetMarker() - start;
    if (consumed > size)
        LException::Throw(kQVErrFormulaTokens, "formula tokens run past their item");
    list_detail::CopyRaw(in, out, size - consumed);
}

}  // namespace QVIO
