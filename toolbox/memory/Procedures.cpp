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

struct Registry {
    std::vector<Entry> entries;                  // id i is entries[i - 1]
    std::map<std::pair<Erased, std::type_index>, ProcID> ids;
};

// The ids last answered, by the procedure's address: the same few procedures are asked for again and again
// (window classes compared on every coordinate conversion), and the map's key compares type names. A type
// is known by the address of its name, which one type_info shares with every other of the same type in
// one program image (a type whose name sits elsewhere only misses here and is found in the map).
// Constant-initialised, so it is usable from any constructor.
struct RecentId {
    Erased fn;                 // null: empty (ProcedureID answers 0 for null itself)
    const char* typeName;
    ProcID id;
};
constexpr size_t kRecentIds = 64;
RecentId gRecent[kRecentIds];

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

// The registry's answer, remembered in `recent`: kept out of Register so that a remembered answer costs no
// more than the comparison.
[[gnu::noinline]] ProcID RegisterInMap(Erased fn, std::type_index type, RecentId& recent)
{
    Registry& registry = TheRegistry();
    auto key = std::make_pair(fn, type);
    ProcID id;
    if (auto it = registry.ids.find(key); it != registry.ids.end()) {
        id = it->second;
    } else {
        registry.entries.push_back({fn, type});
        id = static_cast<ProcID>(registry.entries.size());
        registry.ids.emplace(key, id);
    }
    recent = {fn, type.name(), id};
    return id;
}

}  // namespace

ProcID Register(Erased fn, std::type_index type)
{
    RecentId& recent = gRecent[RecentSlot(fn)];
    if (recent.fn == fn && recent.typeName == type.name())
        return recent.id;
    return RegisterInMap(fn, type, recent);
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
