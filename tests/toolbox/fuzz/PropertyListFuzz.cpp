// PropertyListFuzz.cpp - property lists and string tables come from files (preferences, the bundle,
// update descriptions); malformed bytes must give null or skipped entries, never a crash.
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFPropertyList.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    CFDataRef bytes = CFDataCreate(nullptr, data, static_cast<CFIndex>(size));
    CFErrorRef error = nullptr;
    CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, bytes, kCFPropertyListMutableContainersAndLeaves,
                                                           nullptr, &error);
    if (plist != nullptr) {
        // Whatever was read must write back in both forms.
        for (CFPropertyListFormat f : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0}) {
            CFDataRef out = CFPropertyListCreateData(nullptr, plist, f, 0, nullptr);
            if (out)
                CFRelease(out);
        }
        CFRelease(plist);
    }
    if (error)
        CFRelease(error);
    CFRelease(bytes);

    CFMutableDictionaryRef table =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    std::string errors;
    ParseStringTable(std::string(reinterpret_cast<const char*>(data), size), table, &errors);
    CFRelease(table);
    return 0;
}
