// IntlRecords.cpp - the engine's copies of the international resources: Intl0Stuff, Intl1Stuff, the
// metric flag and the number parts, and the strings read from the number parts.
#include "core/NumberFormat.h"

#include "core/KeywordTables.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

Handle Intl0Stuff;
Handle Intl1Stuff;
bool gIsMetric = false;

namespace {

constexpr Size kNPartsDataOffset = 2;       // character i at 2 * i (1-based)
constexpr Size kNPartsPlusOffset = 64;      // exponent markers: count word, 10 characters
constexpr Size kNPartsMarkerSize = 22;

// Appends the one or two bytes of a two-byte number-parts character; a 0 high byte stands for one byte.
char* PutWideChar(char* o, const uint8_t* w) {
    if (w[0]) *o++ = static_cast<char>(w[0]);
    if (w[1]) *o++ = static_cast<char>(w[1]);
    return o;
}

}  // namespace

// The number parts of a US English system, in force until NPartsInit loads the resource's: version 1;
// characters 1-16 ' ' # 0 ^ ¶ % + - , (reserved) ; \ . E (unused); exponent markers "E+", "E-", "E".
uint8_t NParts[kNPartsSize] = {
    0x00, 0x01,
    0, '\'', 0, '\'', 0, '#', 0, '0', 0, '^', 0, 0xA6, 0, '%', 0, '+', 0, '-', 0, ',', 0, 0, 0, ';', 0, '\\',
    0, '.', 0, 'E', 0, 0,
    // characters 17-31 unused
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 2, 0, 'E', 0, '+', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // positive exponent
    0, 2, 0, 'E', 0, '-', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // negative exponent
    0, 1, 0, 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // unsigned exponent
};

OSErr NPartsString(char* out, int16_t index) {
    out[0] = 0;
    if (index < 1 || index > 30) return kErrNumberParts;
    *PutWideChar(out, NParts + kNPartsDataOffset + 2 * (index - 1)) = 0;
    return 0;
}

OSErr NPartsEString(char* out, int16_t sign) {
    const Size at = kNPartsPlusOffset + kNPartsMarkerSize * (sign > 0 ? 0 : sign < 0 ? 1 : 2);
    const uint8_t* m = NParts + at;
    int count = ReadBEU16(m);
    if (count > 10) count = 10;
    char* o = out;
    for (int i = 0; i < count; ++i) o = PutWideChar(o, m + 2 + 2 * i);
    *o = 0;
    return 0;
}

OSErr NPartsInit() {
    Handle h = GetIntlResource(4);
    if (!h || !*h) return kErrNumberParts;
    const auto* p = reinterpret_cast<const uint8_t*>(*h);
    const Size size = GetHandleSize(h);
    // The number parts lie at the offset held in the 32-bit field at byte 36 of the 'itl4' header.
    if (size < 40) return kErrNumberParts;
    const uint32_t at = ReadBEU32(p + 36);
    if (at + kNPartsSize > static_cast<uint32_t>(size)) return kErrNumberParts;
    std::memcpy(NParts, p + at, kNPartsSize);
    return 0;
}

OSErr InitFormats() {
    Handle h = GetIntlResource(0);
    if (!h || !*h || GetHandleSize(h) < static_cast<Size>(sizeof(Intl0Rec))) return 1;
    gIsMetric = reinterpret_cast<const Intl0Rec*>(*h)->metricSys != 0;
    return 0;
}

namespace {

// A private copy of resource type 0, or null when it is missing or shorter than minSize.
Handle CopyIntlResource(int16_t number, Size minSize) {
    Handle h = GetIntlResource(number);
    if (!h || !*h || GetHandleSize(h) < minSize) return nullptr;
    Handle copy = h;
    if (HandToHand(&copy) != 0) return nullptr;
    return copy;
}

}  // namespace

OSErr MyFormatInit() {
    if (!CanonKeyControl.index && InitKeywords(&CanonKeyControl, 2005) != 0) return 2000;
    if (Intl0Stuff) DisposeHandle(Intl0Stuff);
    if (Intl1Stuff) DisposeHandle(Intl1Stuff);
    Intl0Stuff = CopyIntlResource(0, sizeof(Intl0Rec));
    Intl1Stuff = CopyIntlResource(1, kIntl1MinSize);
    if (!Intl0Stuff || !Intl1Stuff) return 2000;
    auto* r0 = reinterpret_cast<Intl0Rec*>(*Intl0Stuff);
    if (r0->thousSep == ',' && r0->listSep == ',') r0->listSep = ';';
    auto* names = reinterpret_cast<unsigned char*>(*Intl1Stuff);
    for (int m = 0; m < 12; ++m) {
        unsigned char* s = names + kIntl1MonthsOffset + 16 * m;
        if (s[0] > 15) s[0] = 15;
        ConditionPString(s);
    }
    for (int d = 0; d < 7; ++d) {
        unsigned char* s = names + kIntl1DaysOffset + 16 * d;
        if (s[0] > 15) s[0] = 15;
        ConditionPString(s);
    }
    return 0;
}
