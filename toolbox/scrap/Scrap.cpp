// Scrap.cpp - the current scrap of this process.
#include "toolbox/scrap/Scrap.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

struct CurrentScrap {
    ScrapRef generation = 1;
    std::map<ScrapFlavorType, std::vector<uint8_t>> flavors;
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
    const auto found = s.flavors.find(flavor);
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
    return noErr;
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
