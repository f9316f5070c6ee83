// CFDate.h - absolute time (seconds since 2001-01-01 00:00:00 UTC, a double), date objects, and the
// conversions to and from the classic clock: unsigned 32-bit seconds since 1904-01-01 00:00:00 local time.
//
// Local time is the C library's (the TZ variable). The 32-bit clock covers 1904 to early 2040; an
// absolute time outside that range does not convert.
#pragma once

#include "toolbox/cf/CFBase.h"

using CFAbsoluteTime = double;
using CFTimeInterval = double;
using CFDateRef = const struct OpaqueCFDate*;

constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;
constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1904 = 3061152000.0;

CFAbsoluteTime CFAbsoluteTimeGetCurrent();

CFTypeID CFDateGetTypeID();
CFDateRef CFDateCreate(CFAllocatorRef alloc, CFAbsoluteTime at);
CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date);
CFComparisonResult CFDateCompare(CFDateRef a, CFDateRef b, void* context);

// The instant (seconds since 1970-01-01 00:00:00 UTC) of a local wall time given as seconds since
// 1970-01-01 00:00:00 on the local clock, as mktime finds it: a time the clock skips lands past the gap,
// a time it shows twice on either of its instants.
int64_t LocalWallSecondsToUnix(int64_t wall);

// Classic seconds (local) -> absolute time. Always succeeds for a valid pointer.
OSStatus UCConvertSecondsToCFAbsoluteTime(UInt32 seconds, CFAbsoluteTime* absoluteTime);
// Absolute time -> classic seconds (local, fraction dropped); paramErr (seconds unchanged) when the time
// lies outside 1904..2040.
OSStatus UCConvertCFAbsoluteTimeToSeconds(CFAbsoluteTime absoluteTime, UInt32* seconds);
