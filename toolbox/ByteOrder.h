// ByteOrder.h - integers in stored bytes: big-endian reads and writes at a pointer, appends to a byte
// vector, one bounds-checked reading cursor with its writer, and host-order values at any address.
//
// Stored formats here (resources, pictures, regions, profiles, property lists, colour books, international
// resources) keep their integers big-endian, most significant byte first; the little-endian reads serve the
// few formats that say so (UTF-16LE text). Memory is little-endian: never copy a stored integer raw.
//
// The pointer forms read or write exactly the bytes they name and check nothing: their callers have
// checked the size. BigEndianReader checks every read: a read past the end sets `bad`, answers 0 (or null)
// and moves nothing, and every later read fails too, so a parser may read a whole record and test `bad`
// once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

inline uint16_t ReadBEU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline int16_t ReadBE16(const uint8_t* p) { return static_cast<int16_t>(ReadBEU16(p)); }
inline uint32_t ReadBEU24(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
inline uint32_t ReadBEU32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline int32_t ReadBE32(const uint8_t* p) { return static_cast<int32_t>(ReadBEU32(p)); }
// An unsigned integer stored in `bytes` bytes (0 to 8; 0 reads as 0), as variable-width formats keep them.
inline uint64_t ReadBEUInt(const uint8_t* p, unsigned bytes)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}
inline uint16_t ReadLEU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline void WriteBE16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
inline void WriteBE24(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 16);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v);
}
inline void WriteBE32(uint8_t* p, uint32_t v)
{
    WriteBE16(p, static_cast<uint16_t>(v >> 16));
    WriteBE16(p + 2, static_cast<uint16_t>(v));
}

inline void AppendBE16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
inline void AppendBE32(std::vector<uint8_t>& out, uint32_t v)
{
    AppendBE16(out, static_cast<uint16_t>(v >> 16));
    AppendBE16(out, static_cast<uint16_t>(v));
}

// Reads big-endian integers within [data, data + size) from pos on.
struct BigEndianReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;     // bytes from data; never past size
    bool bad = false;   // a read ran past the end; sticks

    // True when n more bytes can be read; otherwise sets bad.
    bool Need(size_t n)
    {
        if (bad || n > size - pos) {
            bad = true;
            return false;
        }
        return true;
    }
    size_t Left() const { return size - pos; }
    uint8_t U8() { return Need(1) ? data[pos++] : 0; }
    uint16_t U16() { return Need(2) ? ReadBEU16(Advance(2)) : 0; }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    uint32_t U24() { return Need(3) ? ReadBEU24(Advance(3)) : 0; }
    uint32_t U32() { return Need(4) ? ReadBEU32(Advance(4)) : 0; }
    int32_t S32() { return static_cast<int32_t>(U32()); }
    // The next n bytes, or null when fewer are left.
    const uint8_t* Take(size_t n) { return Need(n) ? Advance(n) : nullptr; }
    void Skip(size_t n) { Take(n); }
    // To the next even offset (records padded to a word).
    void Align()
    {
        if (pos & 1)
            Skip(1);
    }

private:
    const uint8_t* Advance(size_t n)
    {
        const uint8_t* p = data + pos;
        pos += n;
        return p;
    }
};

// Builds big-endian bytes.
struct BigEndianWriter {
    std::vector<uint8_t> bytes;

    void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) { AppendBE16(bytes, static_cast<uint16_t>(v)); }
    void U32(uint32_t v) { AppendBE32(bytes, v); }
    void Bytes(const void* data, size_t n)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    // Pads to an even length (records padded to a word).
    void Align()
    {
        if (bytes.size() & 1)
            U8(0);
    }
};

// Host-order values that may lie at any address: fields of packed records and values at byte offsets
// inside blocks. Records under 2-byte packing put 4- and 8-byte fields at offsets that need not be
// multiples of their size. Reading such a field by name is an ordinary load (the compiler knows the
// record is packed), but a reference or a typed pointer to it claims the type's natural alignment, which
// the address may not have: std::min, std::swap and test assertions take their arguments by reference.
// These copy through memcpy, which asks for no alignment: LoadUnaligned<int32_t>(&rect->top).
template <typename T>
T LoadUnaligned(const void* at)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void StoreUnaligned(void* at, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(at, &value, sizeof value);
}
