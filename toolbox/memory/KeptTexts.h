// KeptTexts.h - a bounded table of values kept by a text key, for the text layer's and the labels' caches
// that a chart asks thousands of times in a row.
//
// The entries lie in one array in the order they came and their keys in one pool; an open-addressing table of
// at least twice their number finds them by hash. A slot holds the top 16 bits of its entry's hash above the
// entry's index + 1 (0: empty), so a probe reads an entry only when the tops agree, and keeping a value
// allocates neither a node nor a key string. A chart's passes over its labels go in the same order each time,
// so the entry after the last one found or kept is tried first: the passes then read the entries in order,
// not the table at random. At kMost entries the less recently used half is let go, in one pass that moves
// the rest down and places them again; a pointer or reference to a value holds until the next Add.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace toolbox_memory {

template <typename Unit, typename Value, size_t kMost>
class KeptTexts {
    static_assert(kMost < 0xFFFF && kMost % 2 == 0, "entry indexes + 1 fit a slot's 16 bits");

public:
    using Key = std::basic_string_view<Unit>;

    // The entries grow as they come: most runs keep a few dozen texts, and room for kMost of them from the
    // start was megabytes of a small chart's peak.
    KeptTexts() { slots_.assign(kFirstSlots, 0); }

    // The value kept for key, or null; a found entry counts as used now.
    Value* Find(Key key)
    {
        ++clock_;
        const uint64_t hash = std::hash<Key>{}(key);
        if (next_ < entries_.size() && Is(entries_[next_], hash, key))
            return Used(next_);
        const uint32_t tag = TagOf(hash);
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const uint32_t s = slots_[i];
            if (s == 0)
                return nullptr;
            if ((s & kTagMask) == tag && Is(entries_[(s & kEntryMask) - 1], hash, key))
                return Used((s & kEntryMask) - 1);
        }
    }

    // Keeps value for key, which Find did not find; the reference holds until the next Add.
    Value& Add(Key key, Value value)
    {
        if (entries_.size() >= kMost)
            LetGoLeastUsed();
        Entry& e = entries_.emplace_back(Entry{std::hash<Key>{}(key), uint32_t(units_.size()),
                                               uint32_t(key.size()), clock_, std::move(value)});
        units_.insert(units_.end(), key.begin(), key.end());
        if (2 * entries_.size() > slots_.size())
            PlaceAll(2 * slots_.size());
        else
            Place(uint32_t(entries_.size()));
        next_ = entries_.size();
        return e.value;
    }

private:
    static constexpr size_t kFirstSlots = 4096;   // a power of two
    static constexpr uint32_t kTagMask = 0xFFFF0000u, kEntryMask = 0xFFFFu;
    static uint32_t TagOf(uint64_t hash) { return uint32_t(hash >> 32) & kTagMask; }

    struct Entry {
        uint64_t hash;
        uint32_t keyAt, keyLength;   // its key in units_
        uint64_t used;               // the clock at its last look-up
        Value value;
    };

    bool Is(const Entry& e, uint64_t hash, Key key) const
    {
        return e.hash == hash && Key(units_.data() + e.keyAt, e.keyLength) == key;
    }

    Value* Used(size_t index)
    {
        entries_[index].used = clock_;
        next_ = index + 1;
        return &entries_[index].value;
    }

    // Puts entries_[entry - 1] in the first free slot of its hash's run.
    void Place(uint32_t entry)
    {
        const uint64_t hash = entries_[entry - 1].hash;
        const size_t mask = slots_.size() - 1;
        size_t i = size_t(hash) & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = TagOf(hash) | entry;
    }

    // Empties the table into slots slots and puts every entry in it again.
    void PlaceAll(size_t slots)
    {
        slots_.assign(slots, 0);
        for (size_t i = 0; i < entries_.size(); ++i)
            Place(uint32_t(i + 1));
    }

    // Lets go of every entry not looked up within the last kMost / 2 calls (at least half of them: each call
    // uses one), keeping the rest in their order.
    void LetGoLeastUsed()
    {
        const uint64_t keepFrom = clock_ - kMost / 2;
        size_t kept = 0, at = 0;
        for (Entry& e : entries_) {
            if (e.used < keepFrom)
                continue;
            std::memmove(units_.data() + at, units_.data() + e.keyAt, e.keyLength * sizeof(Unit));
            e.keyAt = uint32_t(at);
            at += e.keyLength;
            if (&entries_[kept] != &e)
                entries_[kept] = std::move(e);
            ++kept;
        }
        entries_.erase(entries_.begin() + std::ptrdiff_t(kept), entries_.end());
        units_.resize(at);
        PlaceAll(slots_.size());
        next_ = entries_.size();
    }

    std::vector<Entry> entries_;
    std::vector<Unit> units_;
    std::vector<uint32_t> slots_;
    uint64_t clock_ = 0;
    size_t next_ = 0;   // the entry after the last one found or kept: tried first
};

}  // namespace toolbox_memory
