// CFNumber.cpp - numbers hold an int64 or a double; values of any type convert on the way in and out.
#include "toolbox/cf/CFNumber.h"

#include "toolbox/cf/CFRuntime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Boxes C numbers and booleans as objects behind opaque pointers. CFNumberCreate loads a C value
// into one of two slots, i for integer types or d for floating ones, and isFloat records which
// slot is live. Equality, hashing, comparison and CFNumberGetValue look at that flag, work on
// exact 64-bit integers when no floating value takes part, and otherwise go through doubles. The
// booleans are two static objects that the exported constants point to.
std::u16string Widen(const char* text)
{
    std::u16string out;
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<char16_t>(*p));
    return out;
}

// Must name the same types as the floating cases in CFNumberCreate: a type missing here would fill
// d while isFloat sent readers to i.
bool IsFloatType(CFNumberType t)
{
    return t == kCFNumberFloat32Type || t == kCFNumberFloat64Type || t == kCFNumberFloatType
        || t == kCFNumberDoubleType;
}

}  // namespace

struct OpaqueCFNumber : CFObject {
    OpaqueCFNumber() : CFObject(kCFTypeIDNumber) {}
    // The cast is unchecked, so other must already be a number. Two integers compare exactly; a
    // mixed pair compares as doubles, so 3 equals 3.0. NaN does not equal itself.
    bool Equal(const CFObject& other) const override
    {
        const auto& o = static_cast<const OpaqueCFNumber&>(other);
        if (!isFloat && !o.isFloat)
            return i == o.i;
        return AsDouble() == o.AsDouble();
    }
    CFHashCode Hash() const override
    {
        if (!isFloat)
            return static_cast<CFHashCode>(i);
        // A whole double hashes as its integer, so 3.0 and 3, which compare equal, both give 3.
        // The bound lies below 2^63 and keeps the cast in range; infinity and NaN fail the test
        // and hash by their bits.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return static_cast<CFHashCode>(static_cast<int64_t>(d));
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return static_cast<CFHashCode>(bits);
    }
    std::u16string Description() const override
    {
        char buf[40];
        // Seventeen significant digits let the same double be read back; 0.1 prints as
        // 0.10000000000000001.
        if (isFloat)
            std::snprintf(buf, sizeof buf, "%.17g", d);
        else
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(i));
        return Widen(buf);
    }
    double AsDouble() const { return isFloat ? d : static_cast<double>(i); }

    bool isFloat = false;
    int64_t i = 0;
    double d = 0;
};

struct OpaqueCFBoolean : CFObject {
    // The instances are static and are handed out without a retain, for example by FromNode in
    // CFPropertyList.cpp, whose callers then release them. A release must therefore not destroy
    // them.
    explicit OpaqueCFBoolean(bool v) : CFObject(kCFTypeIDBoolean), value(v) { immortal = true; }
    std::u16string Description() const override { return value ? u"true" : u"false"; }
    const bool value;
};

namespace {

const OpaqueCFNumber* NumberObject(CFNumberRef n) { return CFCast<OpaqueCFNumber>(n, kCFTypeIDNumber); }

// Copies bytes instead of dereferencing, so p need not be aligned for T.
template <typename T>
T Load(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void Store(void* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Integer out: false when the value has a fraction or lies outside T.
template <typename T>
bool StoreInteger(const OpaqueCFNumber* n, void* out)
{
    if (n->isFloat) {
        const double d = n->d;
        // NaN has no integer form and casting it is undefined, so zero is stored and the loss
        // reported.
        if (std::isnan(d)) {
            Store<T>(out, 0);
            return false;
        }
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        const double clamped = d < lo ? lo : (d >= hi ? hi : d);
        // The int64 maximum rounds up to 2^63 as a double, which cannot be cast back, so the top
        // end is stored from the integer limit. For int8, 300.7 stores 127 and -3.5 stores -3.
        Store<T>(out, d >= hi ? std::numeric_limits<T>::max() : static_cast<T>(clamped));
        return std::trunc(d) == d && d >= lo && d < hi;
    }
    // Integers are narrowed, not clamped: 300 read as int8 stores 44 and returns false.
    Store<T>(out, static_cast<T>(n->i));
    return n->i >= static_cast<int64_t>(std::numeric_limits<T>::min())
        && n->i <= static_cast<int64_t>(std::numeric_limits<T>::max());
}

}  // namespace

CFTypeID CFNumberGetTypeID() { return kCFTypeIDNumber; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* p)
{
    if (p == nullptr)
        return nullptr;
    auto* n = new OpaqueCFNumber;
    n->isFloat = IsFloatType(type);
    switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType: n->i = Load<int8_t>(p); break;
    case kCFNumberSInt16Type:
    case kCFNumberShortType: n->i = Load<int16_t>(p); break;
    case kCFNumberSInt32Type:
    case kCFNumberIntType: n->i = Load<int32_t>(p); break;
    case kCFNumberSInt64Type:
    case kCFNumberLongLongType: n->i = Load<int64_t>(p); break;
    case kCFNumberLongType:
    case kCFNumberCFIndexType: n->i = Load<long>(p); break;
    case kCFNumberFloat32Type:
    case kCFNumberFloatType: n->d = Load<float>(p); break;
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType: n->d = Load<double>(p); break;
    // An unknown type has no known size to load, so the half-made object is deleted and null
    // returned.
    default:
        delete n;
        return nullptr;
    }
    return n;
}

CFNumberType CFNumberGetType(CFNumberRef number)
{
    const OpaqueCFNumber* n = NumberObject(number);
    return (n != nullptr && n->isFloat) ? kCFNumberFloat64Type : kCFNumberSInt64Type;
}

// Both storage slots are 64 bits wide, whatever type the number was created from.
CFIndex CFNumberGetByteSize(CFNumberRef) { return 8; }

Boolean CFNumberIsFloatType(CFNumberRef number)
{
    const OpaqueCFNumber* n = NumberObject(number);
    return n != nullptr && n->isFloat;
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* p)
{
    const OpaqueCFNumber* n = NumberObject(number);
    if (n == nullptr || p == nullptr)
        return false;
    switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType: return StoreInteger<int8_t>(n, p);
    case kCFNumberSInt16Type:
    case kCFNumberShortType: return StoreInteger<int16_t>(n, p);
    case kCFNumberSInt32Type:
    case kCFNumberIntType: return StoreInteger<int32_t>(n, p);
    case kCFNumberSInt64Type:
    case kCFNumberLongLongType: return StoreInteger<int64_t>(n, p);
    case kCFNumberLongType:
    case kCFNumberCFIndexType: return StoreInteger<long>(n, p);
    case kCFNumberFloat32Type:
    case kCFNumberFloatType: {
        const auto f = static_cast<float>(n->AsDouble());
        Store<float>(p, f);
        // True when the float widens back to the same double: 0.5 passes, 0.1 does not. NaN is
        // unequal to itself and needs its own test.
        return static_cast<double>(f) == n->AsDouble() || std::isnan(f);
    }
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType: {
        const double d = n->AsDouble();
        Store<double>(p, d);
        // A double holds integers exactly up to 2^53; 9007199254740993 becomes 9007199254740992,
        // and the cast back exposes the difference.
        return n->isFloat || static_cast<int64_t>(d) == n->i;
    }
    default: return false;
    }
}

CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void*)
{
    const OpaqueCFNumber* x = NumberObject(a);
    const OpaqueCFNumber* y = NumberObject(b);
    if (x == nullptr || y == nullptr)
        return kCFCompareEqualTo;
    // Compared as integers because doubles would merge neighbours such as 2^53 and 2^53 + 1.
    if (!x->isFloat && !y->isFloat)
        return x->i < y->i ? kCFCompareLessThan : (x->i > y->i ? kCFCompareGreaterThan : kCFCompareEqualTo);
    // NaN is neither less nor greater, so it compares as equal to whatever it meets here.
    const double dx = x->AsDouble(), dy = y->AsDouble();
    return dx < dy ? kCFCompareLessThan : (dx > dy ? kCFCompareGreaterThan : kCFCompareEqualTo);
}

namespace {
const OpaqueCFBoolean gTrue(true);
const OpaqueCFBoolean gFalse(false);
}  // namespace

const CFBooleanRef kCFBooleanTrue = &gTrue;
const CFBooleanRef kCFBooleanFalse = &gFalse;

CFTypeID CFBooleanGetTypeID() { return kCFTypeIDBoolean; }

Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    const OpaqueCFBoolean* b = CFCast<OpaqueCFBoolean>(boolean, kCFTypeIDBoolean);
    return b != nullptr && b->value;
}
