// CFDate.cpp - absolute time, date objects and the classic 1904-based local clock.
#include "toolbox/cf/CFDate.h"

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/intl/Calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Seconds from 1904-01-01 to 1970-01-01 (66 years, 17 of them leap years).
constexpr int64_t kSeconds1904To1970 = 2082844800;

}  // namespace

struct OpaqueCFDate : CFObject {
    OpaqueCFDate() : CFObject(kCFTypeIDDate) {}
    bool Equal(const CFObject& other) const override { return at == static_cast<const OpaqueCFDate&>(other).at; }
    CFHashCode Hash() const override { return static_cast<CFHashCode>(static_cast<int64_t>(at)); }
    std::u16string Description() const override
    {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.3f", at);
        std::u16string out;
        for (const char* p = buf; *p; ++p)
            out.push_back(static_cast<char16_t>(*p));
        return out;
    }
    CFAbsoluteTime at = 0;
};

CFAbsoluteTime CFAbsoluteTimeGetCurrent()
{
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return unix - kCFAbsoluteTimeIntervalSince1970;
}

CFTypeID CFDateGetTypeID() { return kCFTypeIDDate; }

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at)
{
    auto* d = new OpaqueCFDate;
    d->at = at;
    return d;
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date)
{
    const OpaqueCFDate* d = CFCast<OpaqueCFDate>(date, kCFTypeIDDate);
    return d != nullptr ? d->at : 0;
}

CFComparisonResult CFDateCompare(CFDateRef a, CFDateRef b, void*)
{
    const double x = CFDateGetAbsoluteTime(a), y = CFDateGetAbsoluteTime(b);
    return x < y ? kCFCompareLessThan : (x > y ? kCFCompareGreaterThan : kCFCompareEqualTo);
}

namespace {

// The local clock's reading of an instant, as seconds since 1970-01-01 00:00:00 on that clock; false when
// the C library cannot split it.
bool WallOf(time_t instant, int64_t* wall)
{
    tm fields{};
    if (localtime_r(&instant, &fields) == nullptr)
        return false;
    *wall = DaysFromCivil(fields.tm_year + 1900LL, unsigned(fields.tm_mon + 1), unsigned(fields.tm_mday)) * 86400 + fields.tm_hour * 3600 +
            fields.tm_min * 60 + fields.tm_sec;
    return true;
}

}  // namespace

int64_t LocalWallSecondsToUnix(int64_t wall)
{
    // mktime reads the zone again on every call (the C library looks at /etc/localtime each time), which
    // costs more than the conversion. The zone offset of the last conversion on this thread is tried first
    // and kept while the local clock reads its instant as the same wall time; a time that does not read
    // back (another offset, a time the clock skips) goes to mktime. The zone changes with tzset, as it
    // does for localtime_r.
    thread_local bool known = false;
    thread_local int64_t offset = 0;   // wall minus instant, seconds
    int64_t seen = 0;
    if (known && WallOf(static_cast<time_t>(wall - offset), &seen) && seen == wall)
        return wall - offset;
    const time_t clock = static_cast<time_t>(wall);
    tm fields{};
    gmtime_r(&clock, &fields);
    fields.tm_isdst = -1;
    const time_t instant = mktime(&fields);
    if (WallOf(instant, &seen) && seen == wall) {
        offset = wall - static_cast<int64_t>(instant);
        known = true;
    }
    return instant;
}

OSStatus UCConvertSecondsToCFAbsoluteTime(UInt32 seconds, CFAbsoluteTime* absoluteTime)
{
    if (absoluteTime == nullptr)
        return paramErr;
    // The classic clock counts local wall time.
    const int64_t instant = LocalWallSecondsToUnix(static_cast<int64_t>(seconds) - kSeconds1904To1970);
    *absoluteTime = static_cast<double>(instant) - kCFAbsoluteTimeIntervalSince1970;
    return noErr;
}

OSStatus UCConvertCFAbsoluteTimeToSeconds(CFAbsoluteTime absoluteTime, UInt32* seconds)
{
    if (seconds == nullptr)
        return paramErr;
    const double unix = std::floor(absoluteTime + kCFAbsoluteTimeIntervalSince1970);
    // Outside 1903..2041 even with any zone offset: refuse before converting.
    if (!(unix > -2.1e9 - 86400.0 && unix < 2.23e9 + 86400.0))
        return paramErr;
    const time_t instant = static_cast<time_t>(unix);
    tm fields{};
    localtime_r(&instant, &fields);
    const int64_t wall = static_cast<int64_t>(timegm(&fields)) + kSeconds1904To1970;
    if (wall < 0 || wall > static_cast<int64_t>(UINT32_MAX))
        return paramErr;
    *seconds = static_cast<UInt32>(wall);
    return noErr;
}
