// PackedFormats.cpp - the formats of a packed text read in place; its layout is text/PackedText.cpp's.
#include "text/PackedFormats.h"

#include "framework/Utilities.h"
#include "text/TextEngine.h"

#include <cstring>

namespace {

// Reads a packed text's first format run and its flags straight from the handle and translates
// them into a TextElement. The version byte selects where the parts start and how long a run is,
// and lengths are checked against the handle's size before the run is copied. Values are copied
// out bytewise because the fields can lie at unaligned offsets, such as 6 and 10.
int32_t Get32(const char* p, size_t at)
{
    int32_t v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

uint8_t AlignmentOf(uint16_t flags)
{
    switch (flags & kTXFlagAlignMask) {
    case kTXFlagAlignCenter: return 2;
    case kTXFlagAlignRight: return 4;
    case kTXFlagJustify: return 128;
    default: return 1;
    }
}

void FillFrom(const FmtRecord& run, uint16_t flags, TextElement* a)
{
    a->font = run.font;
    a->size = int8_t(run.size & 0xFF);
    a->style = run.face;
    a->alignment = AlignmentOf(flags);
    a->color = uint8_t(run.color & 0xFF);
    std::memcpy(reinterpret_cast<uint8_t*>(a) + 16, run.shadow, sizeof run.shadow);
}

}  // namespace

int16_t TXScanPackedFormats(Handle packed, TextElement* attributes)
{
    *attributes = TextElement{};
    if (!IsValidHdl(packed) || GetHandleSize(packed) < 120)
        return 0;
    const char* p = *packed;
    const Size size = GetHandleSize(packed);
    const uint8_t version = uint8_t(p[0]);
    if (version > 3)
        return 0;
    // A zero format length would fail the general check below, so this form must be recognised
    // first.
    if (version == 3 && size >= kTXPackHeaderSize && p[1] == 0 && Get32(p, 10) == 0) {
        // The earlier packed form: the default format, the flags of its 40-byte record.
        if (Get32(p, 4) < 40 || kTXPackHeaderSize + int64_t(Get32(p, 4)) > size)
            return 0;
        uint16_t flags;
        std::memcpy(&flags, p + kTXPackHeaderSize + 4, sizeof flags);
        FillFrom(DefaultFmt, flags, attributes);
        return 1;
    }
    const int32_t partsAt = version == 3 ? kTXPackHeaderSize : 120;
    const int32_t recordAt = version == 3 ? 26 : 22;
    const int32_t ruler = Get32(p, 6), formats = Get32(p, 10);
    const int32_t runSize = version == 0 ? 16 : int32_t(sizeof(FmtRecord));
    // The sum is taken in 64 bits so a huge ruler length cannot wrap past the check. In version 0
    // with a 20-byte ruler part, the run starts at 140 and the handle needs at least 156 bytes.
    if (size < partsAt || ruler < 0 || formats < runSize || int64_t(partsAt) + ruler + runSize > size)
        return 0;
    uint16_t flags;
    std::memcpy(&flags, p + recordAt + 4, sizeof flags);
    FmtRecord run{};
    // A version 0 run fills only the first 16 bytes of the record; the rest stays zero from the
    // initialiser.
    std::memcpy(&run, p + partsAt + ruler, size_t(runSize));
    if (version == 0) {
        const uint8_t noShadow[8] = {1, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(run.shadow, noShadow, sizeof noShadow);
    }
    FillFrom(run, flags, attributes);
    return 1;
}
