// DataTranslator.cpp - the counted-sequence brackets and the shared stored values.
#include "fileio/records/DataTranslator.h"

#include <algorithm>

namespace QVIO {

// Keeps the brackets of a counted sequence in step on source and destination, checks a stored
// count against the bytes left, and reads a 32-bit value without padding. A translator nests the
// calls as BeginIO, BeginArrayIO, EndArrayIO, EndIO. DataOutput is asked anew at each call, so its
// answer has to stay the same from opening to closing.
void VarDataTranslator::BeginIO(QVStream& in, QVStream& out, unsigned long alignment)
{
    in.BeginStructIO(static_cast<uint32_t>(alignment));
    if (out.DataOutput())
        out.BeginStructIO(static_cast<uint32_t>(alignment));
}

void VarDataTranslator::BeginArrayIO(QVStream& in, QVStream& out, unsigned long alignment)
{
    in.BeginArrayIO(static_cast<uint32_t>(alignment));
    if (out.DataOutput())
        out.BeginArrayIO(static_cast<uint32_t>(alignment));
}

void VarDataTranslator::EndArrayIO(QVStream& in, QVStream& out)
{
    in.EndArrayIO();
    if (out.DataOutput())
        out.EndArrayIO();
}

void VarDataTranslator::EndIO(QVStream& in, QVStream& out)
{
    in.EndStructIO();
    if (out.DataOutput())
        out.EndStructIO();
}

void VarDataTranslator::CheckCount(QVStream& in, int32_t count, int32_t itemBytes)
{
    if (count <= 0)
        return;
    const int64_t left = std::max(0, in.GetLength() - in.GetMarker());
    // Multiplied in 64 bits: 0x40000000 items of 4 bytes make 2^32, which does not fit in 32 bits
    // and could pass as 0.
    if (static_cast<int64_t>(count) * itemBytes > left)
        LException::Throw(kQVErrReadingFile);
}

QVIO_RECORD_IO(tagDataRect)

uint32_t ReadIntegerNoAlignment(QVStream& in)
{
    uint32_t v = 0;
    int32_t count = 4;
    const int32_t status = in.GetBytesNoAlignment(&v, count);
    if (status != 0)
        LException::Throw(status);
    if (count != 4)
        LException::Throw(kQVErrReadPastEnd);
    return in.ShouldSwap() ? PlatformConversionUtils::Swap(v) : v;
}

}  // namespace QVIO
