// UpdateDescriptionFuzz.cpp - an update server's answer, any bytes: read as a description (XML or binary
// property list, at most 1 MiB, a dictionary at its root, anything else refused), its version keys read as
// numbers and its history text built for every listed version, with no fault; a refused answer gives no
// description, and the history of any description is well-formed UTF-8.
#include "shell/update/UpdateCheck.h"
#include "shell/update/UpdateDialogs.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    CFDictionaryRef description = CopyUpdateDescription(bytes);
    if (!description)
        return 0;
    Check(size <= kUpdateDescriptionLimit);
    const std::vector<int32_t> versions = UpdateVersionsOf(description);
    Check(std::is_sorted(versions.begin(), versions.end()));
    std::string newest;
    bool found = false;
    const std::string text = BuildHistoryText(description, versions, &newest, &found);
    std::u16string units;
    Check(toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                   units));
    Check(found || newest.empty());
    CFRelease(description);
    return 0;
}
