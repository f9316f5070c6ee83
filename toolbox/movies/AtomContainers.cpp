// AtomContainers.cpp - atom containers (see the header).
//
// OFFSET SIZE FIELD   (the handle, in the machine's order; a working layout, never stored)
//    0     4  count: atoms in the container
//    4     4  the number the next atom gets (numbers start at 1)
//    8   20*n the atoms, each parent's children in their order: atom, parent, type, id, data size
//    ...      the atoms' data, one after the other in the order of the records
#include "toolbox/movies/AtomContainers.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copied byte for byte between the handle and memory, so the order and width of these fields are
// the layout of a record in the handle.
struct AtomRec {
    QTAtom atom;
    QTAtom parent;
    QTAtomType type;
    QTAtomID id;
    int32_t dataSize;
};
// Padding or a wider field would shift every record after the first and the data behind them.
static_assert(sizeof(AtomRec) == 20);

constexpr Size kHeader = 8;

// The container unpacked: data[i] holds the bytes of atoms[i], so both vectors must change at the
// same positions. The initial next is replaced by the stored number when Read fills this.
struct Contents {
    std::vector<AtomRec> atoms;
    std::vector<std::vector<unsigned char>> data;
    int32_t next = 1;
};

// The container's atoms and data; false for a handle that holds no container.
bool Read(QTAtomContainer container, Contents* out)
{
    if (!container || !*container || GetHandleSize(container) < kHeader)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(*container);
    int32_t count = 0;
    std::memcpy(&count, bytes, 4);
    std::memcpy(&out->next, bytes + 4, 4);
    const Size size = GetHandleSize(container);
    // Dividing the room left, instead of multiplying count, keeps a huge count from overflowing. A
    // 60-byte handle has room for (60 - 8) / 20 = 2 records at most.
    if (count < 0 || count > (size - kHeader) / Size(sizeof(AtomRec)))
        return false;
    out->atoms.resize(size_t(count));
    if (count)
        std::memcpy(out->atoms.data(), bytes + kHeader, size_t(count) * sizeof(AtomRec));
    Size at = kHeader + count * Size(sizeof(AtomRec));
    for (const AtomRec& a : out->atoms) {
        // Checked against the bytes still left, so at never passes size. On failure out is already
        // partly filled and must not be used.
        if (a.dataSize < 0 || a.dataSize > size - at)
            return false;
        out->data.emplace_back(bytes + at, bytes + at + a.dataSize);
        at += a.dataSize;
    }
    return true;
}

// Rebuilds the whole handle from in. Each atom's dataSize must equal the size of its data entry,
// since Read finds the data by adding up those sizes.
OSErr Write(QTAtomContainer container, const Contents& in)
{
    Size size = kHeader + Size(in.atoms.size() * sizeof(AtomRec));
    for (const auto& d : in.data)
        size += Size(d.size());
    SetHandleSize(container, size);
    if (MemError() != noErr)
        return memFullErr;
    // Taken only after the resize, which may move the handle's block.
    auto* bytes = reinterpret_cast<unsigned char*>(*container);
    const int32_t count = int32_t(in.atoms.size());
    std::memcpy(bytes, &count, 4);
    std::memcpy(bytes + 4, &in.next, 4);
    if (count)
        std::memcpy(bytes + kHeader, in.atoms.data(), in.atoms.size() * sizeof(AtomRec));
    Size at = kHeader + Size(in.atoms.size() * sizeof(AtomRec));
    for (const auto& d : in.data) {
        if (!d.empty())
            std::memcpy(bytes + at, d.data(), d.size());
        at += Size(d.size());
    }
    return noErr;
}

bool IsAtom(const Contents& c, QTAtom atom)
{
    if (atom == kParentAtomIsContainer)
        return true;
    for (const AtomRec& a : c.atoms)
        if (a.atom == atom)
            return true;
    return false;
}

}  // namespace

OSErr QTNewAtomContainer(QTAtomContainer* container)
{
    if (!container)
        return paramErr;
    *container = NewHandleClear(kHeader);
    if (!*container)
        return memFullErr;
    // Numbering starts at 1 because 0 names the container itself as a parent and also means "no
    // atom" in results.
    const int32_t first = 1;
    std::memcpy(**container + 4, &first, 4);
    return noErr;
}

OSErr QTDisposeAtomContainer(QTAtomContainer container)
{
    if (!container)
        return paramErr;
    DisposeHandle(container);
    return noErr;
}

// Works on an unpacked copy and packs it again at the end, so an early error leaves the container
// as it was.
OSErr QTInsertChild(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, int16_t index,
                    int32_t dataSize, const void* data, QTAtom* newAtom)
{
    Contents c;
    if (!Read(container, &c) || !IsAtom(c, parent) || dataSize < 0)
        return paramErr;
    // Before the index-th child of the parent; else at the end, after every atom there is.
    size_t at = c.atoms.size();
    // Only children of parent are counted. With its children at records 0 and 3, index 2 gives at
    // = 3; index 0 or 3 matches nothing and appends.
    int16_t seen = 0;
    for (size_t i = 0; i < c.atoms.size(); ++i)
        if (c.atoms[i].parent == parent && ++seen == index) {
            at = i;
            break;
        }
    // The number after this one is stored along with the atoms, so later insertions do not repeat
    // it.
    const AtomRec rec{c.next++, parent, type, id, dataSize};
    std::vector<unsigned char> bytes(size_t(dataSize), 0);
    if (data && dataSize)
        std::memcpy(bytes.data(), data, size_t(dataSize));
    c.atoms.insert(c.atoms.begin() + long(at), rec);
    c.data.insert(c.data.begin() + long(at), std::move(bytes));
    if (OSErr err = Write(container, c))
        return err;
    if (newAtom)
        *newAtom = rec.atom;
    return noErr;
}

int16_t QTCountChildrenOfType(QTAtomContainer container, QTAtom parent, QTAtomType type)
{
    Contents c;
    if (!Read(container, &c))
        return 0;
    int16_t n = 0;
    // The count stops at INT16_MAX instead of wrapping round.
    for (const AtomRec& a : c.atoms)
        if (a.parent == parent && (type == 0 || a.type == type) && n < INT16_MAX)
            ++n;
    return n;
}

QTAtom QTFindChildByIndex(QTAtomContainer container, QTAtom parent, QTAtomType type, int16_t index, QTAtomID* id)
{
    Contents c;
    if (!Read(container, &c) || index < 1)
        return 0;
    int16_t seen = 0;
    // Type 0 is no wildcard here, unlike in QTCountChildrenOfType: it matches only atoms whose
    // type is 0.
    for (const AtomRec& a : c.atoms)
        if (a.parent == parent && a.type == type && ++seen == index) {
            if (id)
                *id = a.id;
            return a.atom;
        }
    return 0;
}

OSErr QTNextChildAnyType(QTAtomContainer container, QTAtom parent, QTAtom currentChild, QTAtom* nextChild)
{
    Contents c;
    if (!nextChild || !Read(container, &c) || !IsAtom(c, parent))
        return paramErr;
    *nextChild = 0;
    // Turns true once currentChild has been met, so the next child of parent is the answer. With
    // children 5 and 7, current 5 gives 7, current 7 gives 0 with noErr, and current 9 gives
    // paramErr.
    bool past = currentChild == 0;
    for (const AtomRec& a : c.atoms) {
        if (a.parent != parent)
            continue;
        if (past) {
            *nextChild = a.atom;
            return noErr;
        }
        past = a.atom == currentChild;
    }
    return past ? OSErr(noErr) : OSErr(paramErr);
}

OSErr QTGetAtomTypeAndID(QTAtomContainer container, QTAtom atom, QTAtomType* type, QTAtomID* id)
{
    Contents c;
    if (!Read(container, &c))
        return paramErr;
    // The container has no record of its own, so kParentAtomIsContainer ends in paramErr here
    // although IsAtom accepts it.
    for (const AtomRec& a : c.atoms)
        if (a.atom == atom) {
            if (type)
                *type = a.type;
            if (id)
                *id = a.id;
            return noErr;
        }
    return paramErr;
}
