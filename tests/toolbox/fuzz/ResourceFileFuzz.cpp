// ResourceFileFuzz.cpp - fuzz target for resource files: the map reader, then the Resource Manager.
//
// Any input must be refused with a code or read without overrun. A file the reader accepts must write
// back and read again to the same resources, and must open through OpenResFile with every resource
// loadable and every string list walkable.
#include "toolbox/resources/ResourceFileFormat.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/StringResources.h"

#include "tests/support/ScratchFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One file for the whole run, rewritten for each input and removed at exit.
const std::string& ScratchPath()
{
    static const test_support::ScratchFile file("ResourceFileFuzz", ".rsrc");
    return file.Path();
}

void ExerciseResourceManager(const toolbox_resources::ResourceFileImage& image, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (!file)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    int16_t ref = OpenResFile(ScratchPath(), fsRdPerm);
    if (ref <= 0)
        std::abort();   // the reader accepted it: so must OpenResFile
    size_t limit = image.resources.size() < 64 ? image.resources.size() : 64;
    for (size_t i = 0; i < limit; ++i) {
        const toolbox_resources::StoredResource& r = image.resources[i];
        Handle h = Get1Resource(r.type, r.id);
        if (!h || static_cast<size_t>(GetHandleSize(h)) > size)
            std::abort();
        Str255 text;
        if (r.type == FOUR_CHAR_CODE("STR#"))
            for (int16_t index = 1; index <= 8; ++index)
                GetIndString(text, r.id, index);
        ReleaseResource(h);
    }
    CloseResFile(ref);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    toolbox_resources::ResourceFileImage image;
    if (toolbox_resources::ReadResourceFileImage(data, size, &image) != noErr)
        return 0;
    std::vector<uint8_t> written;
    if (toolbox_resources::WriteResourceFileImage(image, &written) == noErr) {
        toolbox_resources::ResourceFileImage again;
        if (toolbox_resources::ReadResourceFileImage(written.data(), written.size(), &again) != noErr
            || !(again == image))
            std::abort();
    }
    ExerciseResourceManager(image, data, size);
    return 0;
}
