// LibraryObjects.cpp - stored library objects (code 36 and below) to the native serialised element table.
#include "fileio/library/LibraryObjects.h"

#include "drawing/core/ElementTable.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kStoredHeaderSize = 20;
constexpr int32_t kStoredSlotSize = 98;

// Element types whose data block holds a nested table.
bool HoldsNestedTable(int16_t type, uint32_t flags)
{
    return (flags & kElemFlagGroupTable) || type == 10 || type == 16 || type == 18 || type == 50;
}

// Element types whose data is a typed record this conversion does not translate.
bool IsUnsupportedPayload(int16_t type)
{
    return type == 15 || type == 34 || type == 43 || type == 48 || type == 49 || type == 53
           || (type >= 100 && type <= 105) || (type >= 120 && type <= 125);
}

// Reads values of one byte order from a bounded byte range; any read past the end sets failed.
struct Reader {
    const uint8_t* p;
    int32_t size;
    int32_t at = 0;
    bool big = true;
    bool failed = false;

    bool Has(int32_t n) const { return n >= 0 && at <= size - n; }
    uint32_t U(int n)
    {
        if (!Has(n)) {
            failed = true;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= uint32_t(p[at + (big ? i : n - 1 - i)]) << (8 * (n - 1 - i));
        at += n;
        return v;
    }
    uint8_t U8() { return uint8_t(U(1)); }
    int16_t I16() { return int16_t(U(2)); }
    int32_t I32() { return int32_t(U(4)); }
};

class Converter {
public:
    Converter(const uint8_t* bytes, int32_t size) : in_{bytes, size} {}
    bool Table(int depth);
    std::vector<uint8_t> out;

private:
    Reader in_;

    void Put(const void* bytes, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(bytes);
        out.insert(out.end(), b, b + n);
    }
    void PutLength(int32_t n) { Put(&n, 4); }
    // The next block's length; false when it runs past the item.
    bool Block(int32_t* length)
    {
        *length = in_.I32();
        return !in_.failed && *length >= 0 && in_.Has(*length);
    }
    bool Slot(ElementRec* e);
    void Graphic(GraphicElement* g);
    void Text(TextElement* t);
    bool Data(const ElementRec& e, int depth);
};

void Converter::Graphic(GraphicElement* g)
{
    g->fillPattern = in_.U8();
    g->linePattern = in_.U8();
    g->fillColor = in_.U8();
    g->lineColor = in_.U8();
    g->fillBackColor = in_.U8();
    g->lineBackColor = in_.U8();
    g->penWidth = in_.I16();
    g->blendKind = in_.U8();
    g->dashCode = in_.U8();
    g->firstShapeSize = in_.I16();
    g->secondShapeSize = in_.I16();
    g->blendCentre = in_.U8();
    g->shadeLevels = in_.U8();
    g->shadowColor = in_.U8();
    g->shadowBackColor = in_.U8();
    g->shadowPattern = in_.U8();
    g->shadowH = int8_t(in_.U8());
    g->shadowV = int8_t(in_.U8());
    g->shadowKind = in_.U8();
    g->shadowExtra[0] = g->shadowExtra[1] = 0xCC;   // the shadow record's filler in memory
    g->fillFlags = in_.U8();
    g->shadeLevel = in_.U8();
    g->optionByte = in_.U8();
    g->transparency = in_.U8();
    g->spare = 0;
}

void Converter::Text(TextElement* t)
{
    t->font = in_.I16();
    t->size = int8_t(in_.U8());
    t->style = in_.U8();
    t->alignment = in_.U8();
    t->color = in_.U8();
    t->numberFormat = in_.I16();
    t->labelTextId = in_.I16();
    t->labelTable = Handle::FromId(in_.U(4));   // value 10: kept as stored
    t->option1 = in_.U8();
    t->option2 = in_.U8();
    for (uint8_t& b : t->dropShadow)
        b = in_.U8();
    t->formatLocale = 0;   // the text shadow's fifth value is not stored in this form
    t->textFlags = in_.U8();
    t->option3 = in_.U8();
    for (uint8_t& b : t->option4to6)
        b = in_.U8();
    t->option7 = in_.U8();
}

bool Converter::Slot(ElementRec* e)
{
    *e = ElementRec{};
    e->type = int16_t(in_.U(2));
    const uint32_t classProc = in_.U(4);   // an address of the writing program: kept, never called
    std::memcpy(&e->classProc, &classProc, 4);
    e->flags = in_.U(4);
    for (LargeRectRec* r : {&e->bounds, &e->defRect}) {
        r->top = in_.I32();
        r->left = in_.I32();
        r->bottom = in_.I32();
        r->right = in_.I32();
    }
    e->origin.v = in_.I32();
    e->origin.h = in_.I32();
    if (e->flags & kElemFlagText)
        Text(&e->attr.text);
    else
        Graphic(&e->attr.graphic);
    e->partId = in_.I16();
    e->series = in_.I16();
    e->category = in_.I16();
    e->data = Handle::FromId(in_.U(4) != 0 ? 1u : 0u);   // a presence mark
    e->polyOffset = in_.I32();
    const int32_t field13 = in_.I32();
    if (e->flags & kElemFlagSubTable)
        e->subTable = Handle::FromId(field13 != 0 ? 1u : 0u);
    else if (e->flags & kElemFlagPlainValue)
        e->subTable = Handle::FromId(uint32_t(field13));
    e->next = in_.I16();
    e->previous = in_.I16();
    if (e->type == 34)
        e->polyOffset = 0;
    // No trailing record in this form: it repeats the defining rectangle (left, top, right, bottom).
    e->typeData[1] = e->defRect.left;
    e->typeData[2] = e->defRect.top;
    e->typeData[3] = e->defRect.right;
    e->typeData[4] = e->defRect.bottom;
    return !in_.failed;
}

bool Converter::Data(const ElementRec& e, int depth)
{
    if (HoldsNestedTable(e.type, e.flags))
        return Table(depth + 1);
    if (IsUnsupportedPayload(e.type))
        return false;
    int32_t length;
    if (!Block(&length))
        return false;
    const bool values = e.type == kDrawingTypeBezier || e.type == kDrawingTypePoly || e.type == 8;
    if (!values) {   // opaque bytes: copied as they are
        PutLength(length);
        Put(in_.p + in_.at, size_t(length));
        in_.at += length;
        return true;
    }
    // Points (8 bytes) or rectangles (16): whole records of int32 values; a remainder is skipped.
    const int32_t record = e.type == 8 ? 16 : 8;
    const int32_t kept = length / record * record;
    PutLength(kept);
    const int32_t end = in_.at + length;
    for (int32_t i = 0; i < kept / 4; ++i) {
        const int32_t v = in_.I32();
        Put(&v, 4);
    }
    in_.at = end;
    return !in_.failed;
}

bool Converter::Table(int depth)
{
    if (depth > kMaxTableNesting)
        return false;
    // The table's byte-order byte (the ninth byte, after the length and the label mark) decides the order
    // of its length and of everything written for it.
    if (!in_.Has(9))
        return false;
    const bool savedBig = in_.big;
    in_.big = (in_.p[in_.at + 8] & 1) == 0;
    int32_t length;
    if (!Block(&length) || length < kStoredHeaderSize)
        return false;
    const int32_t start = in_.at;
    ElementTableRec header{};
    const uint32_t labels = in_.U(4);
    in_.U8();
    header.platform = gl_Platform;
    header.listsOwned = in_.U8();
    header.first = in_.I16();
    header.last = in_.I16();
    header.freeHead = in_.I16();
    const uint32_t spare = in_.U(4);
    header.capacity = in_.I16();
    header.count = in_.I16();
    if (in_.failed || labels != 0 || spare != 0 || header.capacity < 0 || header.capacity > kMaxElements
        || length != kStoredHeaderSize + kStoredSlotSize * int32_t(header.capacity))
        return false;
    std::vector<ElementRec> slots;
    slots.reserve(static_cast<size_t>(header.capacity));
    for (int16_t k = 0; k < header.capacity; ++k) {
        slots.push_back(ElementRec{});
        if (!Slot(&slots.back()))
            return false;
    }
    if (in_.at != start + length)
        return false;
    PutLength(kElementTableHeaderSize + kElementSlotSize * int32_t(header.capacity));
    Put(&header, sizeof header);
    for (const ElementRec& e : slots)
        Put(&e, sizeof e);
    // The blocks of the displayed elements, in display order; the walk is bounded by the slot count.
    int16_t i = header.first;
    for (int32_t steps = 0; i != -1; ++steps) {
        if (i < 0 || i >= header.capacity || steps >= header.capacity)
            return false;
        const ElementRec& e = slots[size_t(i)];
        if (e.data && !Data(e, depth))
            return false;
        if (HoldsSubTable(e.flags) && e.subTable && !Table(depth + 1))
            return false;
        i = e.next;
    }
    in_.big = savedBig;
    return true;
}

}  // namespace

Handle MakeANativeObjectHandle(Handle stored, int versionCode, bool bigEndian, bool /*memoryImage*/)
{
    if (versionCode > 36 || !IsValidHdl(stored))
        return nullptr;
    const int32_t size = int32_t(GetHandleSize(stored));
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0)   // an empty handle has no block to copy from
        std::memcpy(bytes.data(), *stored, size_t(size));
    Converter convert(bytes.data(), size);
    (void)bigEndian;   // the table's own byte-order byte governs every block of it
    if (!convert.Table(0))
        return nullptr;
    Handle native = NewHandle(Size(convert.out.size()));
    if (!native)
        return nullptr;
    std::memcpy(*native, convert.out.data(), convert.out.size());
    DisposeHandle(stored);
    return native;
}
