// Procedures.cpp - the procedure registry: ids issued in order from 1, never reused.
#include "toolbox/memory/Procedures.h"

#include <map>
#include <utility>
#include <vector>

namespace toolbox_procedures {

namespace {

struct Entry {
    Erased fn;
    std::type_index type;
};

struct Registry {
    std::vector<Entry> entries;                  // id i is entries[i - 1]
    std::map<std::pair<Erased, std::type_index>, ProcID> ids;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;   // lives through exit: records may be freed late
    return *registry;
}

}  // namespace

ProcID Register(Erased fn, std::type_index type)
{
    Registry& registry = TheRegistry();
    auto key = std::make_pair(fn, type);
    auto it = registry.ids.find(key);
    if (it != registry.ids.end())
        return it->second;
    registry.entries.push_back({fn, type});
    ProcID id = static_cast<ProcID>(registry.entries.size());
    registry.ids.emplace(key, id);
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
