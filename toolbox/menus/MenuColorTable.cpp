// MenuColorTable.cpp - the menu colour table: GetMCEntry, SetMCEntries, GetMCInfo, SetMCInfo,
// DeleteMCEntries.
//
// Owns gMenuColors, one handle of MCEntry records. Invariant: once made, it holds n >= 0 entries with
// distinct (mctID, mctItem), none with the end marker's id, followed by exactly one end entry
// (mctID = mctLastIDIndic); its size is 30 x (n + 1) bytes. Every change builds the new contents
// first and fails with MemError set and the table unchanged when memory runs out.
#include "toolbox/menus/Menus.h"

#include <cstring>
#include <vector>

namespace {

MCTableHandle gMenuColors;

constexpr Size kEntrySize = static_cast<Size>(sizeof(MCEntry));

MCEntry EndEntry() {
    MCEntry e{};
    e.mctID = mctLastIDIndic;
    return e;
}

// Adds an entry, replacing the one of the same (mctID, mctItem).
void PutEntry(std::vector<MCEntry>& entries, const MCEntry& add) {
    for (MCEntry& e : entries)
        if (e.mctID == add.mctID && e.mctItem == add.mctItem) {
            e = add;
            return;
        }
    entries.push_back(add);
}

// A table's entries up to the end entry or the handle's end; a later entry of the same (id, item) wins.
std::vector<MCEntry> ReadTable(MCTableHandle table) {
    std::vector<MCEntry> out;
    if (!table || !*table) return out;
    const Size n = GetHandleSize(table) / kEntrySize;
    for (Size i = 0; i < n; ++i) {
        const MCEntry e = (*table)[i];
        if (e.mctID == mctLastIDIndic) break;
        PutEntry(out, e);
    }
    return out;
}

// The live entries (without the end entry).
std::vector<MCEntry> Entries() { return ReadTable(gMenuColors); }

// Replaces the table's contents by entries + the end entry; false (table unchanged) on memFullErr.
bool Store(const std::vector<MCEntry>& entries) {
    const Size size = kEntrySize * static_cast<Size>(entries.size() + 1);
    if (!gMenuColors) {
        gMenuColors = MCTableHandle(NewHandle(size));
        if (!gMenuColors) return false;
    } else {
        SetHandleSize(gMenuColors, size);
        if (MemError() != noErr) return false;
    }
    if (!entries.empty()) std::memcpy(*gMenuColors, entries.data(), entries.size() * sizeof(MCEntry));
    (*gMenuColors)[entries.size()] = EndEntry();
    return true;
}

}  // namespace

MCEntryPtr GetMCEntry(MenuID menuID, int16_t menuItem) {
    if (menuID == mctLastIDIndic || !gMenuColors || !*gMenuColors) return nullptr;
    const Size n = GetHandleSize(gMenuColors) / kEntrySize;
    for (Size i = 0; i < n; ++i) {
        MCEntry& e = (*gMenuColors)[i];
        if (e.mctID == mctLastIDIndic) break;
        if (e.mctID == menuID && e.mctItem == menuItem) return &e;
    }
    return nullptr;
}

void SetMCEntries(int16_t numEntries, const MCEntry* menuCEntries) {
    if (numEntries <= 0 || !menuCEntries) return;
    std::vector<MCEntry> entries = Entries();
    for (int16_t i = 0; i < numEntries; ++i) {
        const MCEntry& add = menuCEntries[i];
        if (add.mctID != mctLastIDIndic) PutEntry(entries, add);
    }
    Store(entries);
}

MCTableHandle GetMCInfo() {
    const std::vector<MCEntry> entries = Entries();
    MCTableHandle copy(NewHandle(kEntrySize * static_cast<Size>(entries.size() + 1)));
    if (!copy) return nullptr;
    if (!entries.empty()) std::memcpy(*copy, entries.data(), entries.size() * sizeof(MCEntry));
    (*copy)[entries.size()] = EndEntry();
    return copy;
}

void SetMCInfo(MCTableHandle menuCTbl) {
    if (!menuCTbl || !*menuCTbl) return;
    Store(ReadTable(menuCTbl));
}

void DispMCInfo(MCTableHandle menuCTbl) {
    if (menuCTbl) DisposeHandle(menuCTbl);
}

void DeleteMCEntries(MenuID menuID, int16_t menuItem) {
    std::vector<MCEntry> entries = Entries();
    std::vector<MCEntry> kept;
    for (const MCEntry& e : entries)
        if (e.mctID != menuID || (menuItem != mctAllItems && e.mctItem != menuItem)) kept.push_back(e);
    if (kept.size() != entries.size()) Store(kept);
}
