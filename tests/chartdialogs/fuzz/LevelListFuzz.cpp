// LevelListFuzz.cpp - an older organisation chart's level list as documents store it, through the
// conversion the options dialog opens it with: any bytes and any count are either refused (and give no
// records) or give exactly count 40-byte records, which only happens for count entries of 26 or 28 bytes;
// a 26-byte entry's bytes become the first 26 bytes of its record, and the records' index maps are the
// identity.
//
// Input: the count (16 bits, little end first), then the list's bytes.
#include "chart/special/OrgTree.h"
#include "chartdialogs/types/SpecialOptions.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "LevelListFuzz: check at line %d failed\n", line);
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int16_t count = int16_t(uint16_t(data[0]) | uint16_t(data[1]) << 8);
    const uint8_t* bytes = data + 2;
    const size_t length = size - 2;
    std::vector<TreeLevelInfoRec> out;
    const bool converted = ConvertOldTreeLevelList(bytes, length, count, &out);
    const bool whole = count >= 1 && (length == size_t(count) * 26 || length == size_t(count) * 28);
    Check(converted == whole);
    if (!converted) {
        Check(out.empty());
        return 0;
    }
    Check(out.size() == size_t(count));
    for (size_t i = 0; i < out.size(); ++i) {
        Check(out[i].sequence == int16_t(i + 1) && out[i].key == int16_t(i + 1));
        if (length == size_t(count) * 26)
            Check(std::memcmp(&out[i], bytes + i * 26, 26) == 0);
    }
    return 0;
}
