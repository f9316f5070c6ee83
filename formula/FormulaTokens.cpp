// FormulaTokens.cpp - reading and writing token streams within their bytes.
#include "formula/FormulaTokens.h"

#include <cstring>

// Reads and writes the token stream one byte at a time in little-endian order, so the results do
// not depend on the host. The walker checks a token against the stream's size before it steps past
// it, and CheckFormulaStream drives a walker over a whole stream and then resolves the offsets the
// tokens carry. The writer appends the same header and length layout to a byte vector and hands it
// out as a handle. An offset written with Offset32 can be replaced later by PatchOffset32, once
// its target has been written.
bool HashConstantValue(int16_t keyword, double* value) {
    // Integer division gives each pair of keywords one value: 24 and 25 give 1, 36 and 37 give 7.
    if (keyword >= 24 && keyword <= 37) *value = (keyword - 24) / 2 + 1;   // sec(onds) 1 ... year(s) 7
    else if (keyword == 67 || keyword == 68) *value = 8;                   // weekday(s)
    else if (keyword == 64 || keyword == 65) *value = 101;                 // random, rand
    else if (keyword == 66) *value = 3.141592653589793;                    // pi
    else return false;
    return true;
}

int16_t FormulaReadI16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

int32_t FormulaReadI32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

double FormulaReadDouble(const uint8_t* p) {
    uint64_t bits = 0;
    // Starts at the highest byte, so p[0] ends up in the lowest eight bits.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// On an error neither offset_ nor *token changes.
OSErr FormulaTokenWalker::Next(FormulaToken* token) {
    // Seek takes any offset unchecked, so a negative one has to be caught here.
    if (offset_ < 0 || offset_ + 2 > size_) return kFormulaErrNoEnd;
    const auto header = static_cast<uint16_t>(FormulaReadI16(bytes_ + offset_));
    FormulaToken t;
    t.offset = offset_;
    t.tokenClass = static_cast<int16_t>(header >> 8 & 0x7F);
    t.subCode = static_cast<int16_t>(header & 0xFF);
    t.isShort = (header & kFormulaShortBit) != 0 || t.tokenClass == kFormulaEnd;
    if (t.tokenClass == kFormulaEnd) {   // no length after an end word, whatever bit 15 says
        *token = t;
        return 0;
    }
    if (t.isShort) {
        offset_ += 2;
        *token = t;
        return 0;
    }
    if (offset_ + 4 > size_) return kFormulaErrNoEnd;
    t.length = static_cast<uint16_t>(FormulaReadI16(bytes_ + offset_ + 2));
    if (t.length > kFormulaMaxTokenData) return kFormulaErrBadToken;
    // The four bytes are the header and the length word; a token that ends exactly at size_ is
    // accepted.
    if (offset_ + 4 + t.length > size_) return kFormulaErrNoEnd;
    t.data = bytes_ + offset_ + 4;
    offset_ += 4 + t.length;
    *token = t;
    return 0;
}

namespace {

// These are minimum lengths: a number needs only the eight bytes of its double, although the
// writer stores ten. An unknown kind never fits.
bool OperandLengthFits(int16_t kind, int32_t length) {
    switch (kind) {
    case kOperandNumber:
    case kOperandDate: return length >= 8;
    case kOperandColumn: return length >= 2;
    case kOperandSheetColumn: return length >= 4;
    default: return false;
    }
}

}  // namespace

OSErr CheckFormulaStream(const uint8_t* bytes, int32_t size) {
    std::vector<int32_t> starts;
    std::vector<int32_t> targets;
    FormulaTokenWalker walker(bytes, size);
    for (;;) {
        FormulaToken t;
        if (OSErr r = walker.Next(&t)) return r;
        starts.push_back(t.offset);
        if (t.tokenClass == kFormulaEnd) break;
        if (t.tokenClass == kFormulaOperand && !(t.isShort == false && OperandLengthFits(t.subCode, t.length)))
            return kFormulaErrBadToken;
        if ((t.tokenClass == kFormulaFunction || t.tokenClass == kFormulaStatementStart) && !t.isShort) {
            if (t.length < 4) return kFormulaErrBadToken;
            targets.push_back(FormulaReadI32(t.data));
        }
        // The length byte counts only the name, so a five-letter name needs at least six data
        // bytes.
        if (t.tokenClass == kFormulaUserFunction && (t.isShort || t.length < 1 || t.data[0] + 1 > t.length))
            return kFormulaErrBadToken;
    }
    // Offsets are resolved after the walk because they may point forward, as a statement's does to
    // its end token. With starts 0, 2 and 16, a target of 4 stops the search at 16 and is refused,
    // since it lies inside a token.
    for (int32_t target : targets) {   // starts are ascending
        size_t lo = 0, hi = starts.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (starts[mid] < target) lo = mid + 1; else hi = mid;
        }
        if (lo == starts.size() || starts[lo] != target) return kFormulaErrBadToken;
    }
    return 0;
}

void FormulaTokenWriter::Word(uint16_t w) {
    bytes_.push_back(static_cast<uint8_t>(w));
    bytes_.push_back(static_cast<uint8_t>(w >> 8));
}

void FormulaTokenWriter::Short(int16_t tokenClass, int16_t subCode) {
    Word(static_cast<uint16_t>(kFormulaShortBit | (tokenClass & 0x7F) << 8 | (subCode & 0xFF)));
}

// length has to stay within kFormulaMaxTokenData, because the walker refuses anything longer.
void FormulaTokenWriter::Long(int16_t tokenClass, int16_t subCode, const void* data, int32_t length) {
    Word(static_cast<uint16_t>((tokenClass & 0x7F) << 8 | (subCode & 0xFF)));
    Word(static_cast<uint16_t>(length));
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + length);
}

void FormulaTokenWriter::Number(int16_t kind, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Zeroed first, so the two bytes after the double are always 0.
    uint8_t data[10] = {};
    for (int i = 0; i < 8; ++i) data[i] = static_cast<uint8_t>(bits >> (8 * i));
    Long(kFormulaOperand, kind, data, 10);
}

void FormulaTokenWriter::Column(int16_t column) {
    const uint8_t data[2] = {static_cast<uint8_t>(column), static_cast<uint8_t>(column >> 8)};
    Long(kFormulaOperand, kOperandColumn, data, 2);
}

void FormulaTokenWriter::SheetColumn(int16_t sheetID, int16_t column) {
    const uint8_t data[4] = {static_cast<uint8_t>(sheetID), static_cast<uint8_t>(sheetID >> 8),
                             static_cast<uint8_t>(column), static_cast<uint8_t>(column >> 8)};
    Long(kFormulaOperand, kOperandSheetColumn, data, 4);
}

void FormulaTokenWriter::Offset32(int16_t tokenClass, int16_t subCode, int32_t offset) {
    uint8_t data[4];
    for (int i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(static_cast<uint32_t>(offset) >> (8 * i));
    Long(tokenClass, subCode, data, 4);
}

void FormulaTokenWriter::PatchOffset32(int32_t tokenOffset, int32_t value) {
    // Eight bytes are header, length and the 32-bit value; a token that would not fit whole leaves
    // the stream as it is.
    if (tokenOffset < 0 || tokenOffset > Size() - 8) return;
    for (int i = 0; i < 4; ++i)
        bytes_[static_cast<size_t>(tokenOffset + 4 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

Handle FormulaTokenWriter::ToHandle() const {
    Handle h = NewHandle(Size());
    if (!h) return nullptr;
    if (Size() > 0) std::memcpy(*h, bytes_.data(), bytes_.size());
    return h;
}
