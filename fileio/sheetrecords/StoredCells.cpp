// StoredCells.cpp - the cell runs a save may copy from the file a sheet was read from.
#include "fileio/sheetrecords/StoredCells.h"

#include "fileio/streams/ParallelWork.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QVIO {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;

inline uint64_t Rotate(uint64_t v, int bits)
{
    return (v << bits) | (v >> (64 - bits));
}

inline uint64_t Round(uint64_t lane, uint64_t input)
{
    return Rotate(lane + input * kPrime2, 31) * kPrime1;
}

inline uint64_t Avalanche(uint64_t h)
{
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

inline uint64_t Load(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

bool SameForm(const TranslationParams& a, const TranslationParams& b)
{
    return a.GetEndian() == b.GetEndian() && a.GetFloatFormat() == b.GetFloatFormat() &&
           a.GetAlignment() == b.GetAlignment();
}

bool gCopying = true;
size_t gCopied = 0;

std::unordered_map<uint32_t, StoredCellsRec>& Remembered()
{
    static std::unordered_map<uint32_t, StoredCellsRec> remembered;
    return remembered;
}

std::vector<std::pair<Handle, StoredCellsRec>>& Written()
{
    static std::vector<std::pair<Handle, StoredCellsRec>> written;
    return written;
}

// Entries of cell blocks no longer live let their files go.
void DropDeadEntries()
{
    std::erase_if(Remembered(), [](const auto& entry) { return !IsValidHandleId(Handle::FromId(entry.first)); });
}

}  // namespace

namespace {

CellDigest DigestOfRun(const void* bytes, size_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint64_t lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        lane[0] = Round(lane[0], Load(p + i));
        lane[1] = Round(lane[1], Load(p + i + 8));
        lane[2] = Round(lane[2], Load(p + i + 16));
        lane[3] = Round(lane[3], Load(p + i + 24));
    }
    uint8_t tail[32] = {};
    if (count > i)   // an empty run may come as a null pointer (an empty vector's data())
        std::memcpy(tail, p + i, count - i);
    for (int k = 0; k < 4; ++k)
        lane[k] = Round(lane[k], Load(tail + 8 * k) ^ (static_cast<uint64_t>(count - i) << 56));
    const uint64_t length = static_cast<uint64_t>(count) * kPrime4;
    CellDigest digest;
    digest.a = Avalanche(Rotate(lane[0], 1) + Rotate(lane[1], 7) + Rotate(lane[2], 12) + Rotate(lane[3], 18) +
                         length);
    digest.b = Avalanche((lane[0] ^ Rotate(lane[2], 29)) * kPrime3 + (lane[1] ^ Rotate(lane[3], 43)) * kPrime4 +
                         Rotate(length, 17));
    return digest;
}

// Runs longer than this are digested a piece of kDigestPiece bytes at a time, the pieces at once, and their
// digests digested in turn: the pieces are fixed, so the digest does not depend on the threads it took.
constexpr size_t kDigestPiece = size_t{4} << 20;
constexpr size_t kDigestInPieces = size_t{16} << 20;

}  // namespace

CellDigest DigestOfBytes(const void* bytes, size_t count)
{
    if (count <= kDigestInPieces)
        return DigestOfRun(bytes, count);
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::vector<CellDigest> pieces((count + kDigestPiece - 1) / kDigestPiece);
    RunPieces(pieces.size(), [&](size_t i) {
        const size_t at = i * kDigestPiece;
        pieces[i] = DigestOfRun(p + at, std::min(kDigestPiece, count - at));
    });
    std::vector<uint64_t> words;
    words.reserve(2 * pieces.size() + 1);
    for (const CellDigest& d : pieces) {
        words.push_back(d.a);
        words.push_back(d.b);
    }
    words.push_back(count);
    return DigestOfRun(words.data(), words.size() * sizeof(uint64_t));
}

CellDigest DigestOfCells(Handle cells)
{
    const Size size = cells && IsValidHandleId(cells) ? GetHandleSize(cells) : 0;
    if (size <= 0)
        return {};
    return DigestOfBytes(*cells, static_cast<size_t>(size));
}

void RememberStoredCells(Handle cells, StoredCellsRec rec)
{
    DropDeadEntries();
    if (!cells || !rec.source)
        return;
    Remembered().insert_or_assign(cells.Id(), std::move(rec));
}

void ForgetStoredCells(Handle cells)
{
    Remembered().erase(cells.Id());
}

bool FindStoredCells(Handle cells, const CellDigest& formulas, EVersion version, const TranslationParams& params,
                     StoredCellsRec& rec)
{
    rec.digest = {};
    const auto found = Remembered().find(cells.Id());
    if (found == Remembered().end() || !IsValidHandleId(cells))
        return false;
    const StoredCellsRec& stored = found->second;
    if (stored.version != version || !SameForm(stored.params, params) || stored.blockSize != GetHandleSize(cells))
        return false;
    rec.digest = DigestOfCells(cells);
    if (!(rec.digest == stored.digest) || !(formulas == stored.formulaDigest) || !stored.source->Unchanged())
        return false;
    rec = stored;
    ++gCopied;
    return true;
}

void NoteWrittenCells(Handle cells, StoredCellsRec rec)
{
    Written().emplace_back(cells, std::move(rec));
}

void AdoptWrittenCells(const std::string& path, int64_t size)
{
    std::vector<std::pair<Handle, StoredCellsRec>> written;
    written.swap(Written());
    if (written.empty())
        return;
    std::shared_ptr<StoredContents> source = StoredContents::OpenWritten(path, size);
    for (auto& [cells, rec] : written) {
        if (!source || rec.offset + rec.length > source->Size()) {
            ForgetStoredCells(cells);
            continue;
        }
        rec.source = source;
        RememberStoredCells(cells, std::move(rec));
    }
}

void DropWrittenCells()
{
    Written().clear();
}

size_t StoredCellsCopied()
{
    return gCopied;
}

bool CopyingStoredCells()
{
    return gCopying;
}

void SetCopyingStoredCells(bool copy)
{
    gCopying = copy;
}

size_t StoredCellsCount()
{
    DropDeadEntries();
    return Remembered().size();
}

}  // namespace QVIO
