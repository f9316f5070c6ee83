// Procedures.cpp - the procedure registry: ids issued in order from 1, never reused.
#include "toolbox/memory/Procedures.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace toolbox_procedures {

namespace {

struct Entry {
    Erased fn;
    std::type_index type;
};

// The ids last answered, by the procedure's address: the same few procedures are asked for again and again
// (window classes compared on every coordinate conversion), and the map's key compares type names.
struct RecentId {
    Erased fn = nullptr;   // never a registered procedure: ProcedureID answers 0 for null itself
    std::type_index type = typeid(void);
    ProcID id = 0;
};
constexpr size_t kRecentIds = 64;

struct Registry {
    std::vector<Entry> entries;                  // id i is entries[i - 1]
    std::map<std::pair<Erased, std::type_index>, ProcID> ids;
    RecentId recent[kRecentIds];
};

size_t RecentSlot(Erased fn)
{
    uintptr_t at = reinterpret_cast<uintptr_t>(fn);
    return (at ^ (at >> 6) ^ (at >> 12)) % kRecentIds;
}

Registry& TheRegistry()
{
    static Registry* registry = new Registry;   // lives through exit: records may be freed late
    return *registry;
}

}  // namespace

ProcID Register(Erased fn, std::type_index type)
{
    Registry& registry = TheRegistry();
    RecentId& recent = registry.recent[RecentSlot(fn)];
    if (recent.fn == fn && recent.type == type)
        return recent.id;
    auto key = std::make_pair(fn, type);
    ProcID id;
    if (auto it = registry.ids.find(key); it != registry.ids.end()) {
        id = it->second;
    } else {
        registry.entries.push_back({fn, type});
        id = static_cast<ProcID>(registry.entries.size());
        registry.ids.emplace(key, id);
    }
    recent = {fn, type, id};
    return id;
}

Erased Lookup(ProcID id, std::type_index type)
{
    const Registry& registry = TheRegistry();
    if (id == 0 || id > registry.entries.size())
        return nullptr;
    const Entry& entry = registry.entries[id - 1];
    return entry.type == type ? entry.fn : nullptr;
}

}  // namespace toolbox_procedures
