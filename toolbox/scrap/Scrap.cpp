// Scrap.cpp - the current scrap of this process, and its exchange with the desktop's clipboard.
//
// Owns the current scrap. While the scrap is another program's (external), a flavour is read from the
// display backend the first time it is asked for, and kept: each flavour is asked once per generation.
#include "toolbox/scrap/Scrap.h"

#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

struct CurrentScrap {
    ScrapRef generation = 1;
    std::map<ScrapFlavorType, std::vector<uint8_t>> flavors;
    bool external = false;                  // another program's clipboard
    std::set<ScrapFlavorType> asked;        // external flavours already asked of the backend
};

CurrentScrap& Current()
{
    static CurrentScrap scrap;
    return scrap;
}

// The data of a flavour of the scrap the reference names, or null with the reason in *status.
const std::vector<uint8_t>* FindFlavor(ScrapRef scrap, ScrapFlavorType flavor, OSStatus* status)
{
    const CurrentScrap& s = Current();
    *status = scrap != s.generation ? badScrapRefErr : scrapFlavorNotFoundErr;
    if (scrap != s.generation)
        return nullptr;
    auto found = s.flavors.find(flavor);
    if (found == s.flavors.end() && s.external && Current().asked.insert(flavor).second) {
        std::vector<uint8_t> bytes;
        if (DisplayClipboardRead(flavor, &bytes) == noErr)
            found = Current().flavors.emplace(flavor, std::move(bytes)).first;
    }
    if (found == s.flavors.end())
        return nullptr;
    *status = noErr;
    return &found->second;
}

}  // namespace

OSStatus GetCurrentScrap(ScrapRef* scrap)
{
    *scrap = Current().generation;
    return noErr;
}

OSStatus ClearCurrentScrap()
{
    CurrentScrap& s = Current();
    s.flavors.clear();
    s.external = false;
    s.asked.clear();
    ++s.generation;
    if (s.generation == 0)
        s.generation = 1;   // 0 never names a scrap
    return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavor, ScrapFlavorFlags, Size size, const void* data)
{
    CurrentScrap& s = Current();
    if (scrap != s.generation)
        return badScrapRefErr;
    if (size < 0 || (size > 0 && !data))
        return illegalScrapFlavorSizeErr;
    if (s.flavors.count(flavor))
        return duplicateScrapFlavorErr;
    const auto* bytes = static_cast<const uint8_t*>(data);
    s.flavors[flavor].assign(bytes, bytes + size);
    // What was another program's is ours now: the desktop's clipboard offers the scrap's flavours.
    s.external = false;
    std::vector<OSType> flavors;
    for (const auto& [type, bytesOfType] : s.flavors)
        flavors.push_back(type);
    DisplayClipboardOwn(flavors.data(), uint32_t(flavors.size()));
    return noErr;
}

void ScrapTakeDesktopClipboard()
{
    ClearCurrentScrap();
    Current().external = true;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavor, Size* size)
{
    OSStatus status;
    const std::vector<uint8_t>* data = FindFlavor(scrap, flavor, &status);
    if (data)
        *size = Size(data->size());
    return status;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavor, Size* size, void* destination)
{
    OSStatus status;
    const std::vector<uint8_t>* data = FindFlavor(scrap, flavor, &status);
    if (!data)
        return status;
    const Size n = std::min<Size>(std::max<Size>(*size, 0), Size(data->size()));
    if (n > 0)
        std::memcpy(destination, data->data(), size_t(n));
    *size = n;
    return noErr;
}
