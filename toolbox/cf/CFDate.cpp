// CFDate.cpp - absolute time, date objects and the classic 1904-based local clock.
#include "toolbox/cf/CFDate.h"

#include "toolbox/cf/CFRuntime.h"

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

OSStatus UCConvertSecondsToCFAbsoluteTime(UInt32 seconds, CFAbsoluteTime* absoluteTime)
{
    if (absoluteTime == nullptr)
        return paramErr;
    // The classic clock counts local wall time: split it into fields, then let mktime find the instant.
    const time_t wall = static_cast<time_t>(static_cast<int64_t>(seconds) - kSeconds1904To1970);
    tm fields{};
    gmtime_r(&wall, &fields);
    fields.tm_isdst = -1;
    const time_t instant = mktime(&fields);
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
