// CFURLDateLocaleTest.cpp - file URLs and resources, the 1904 clock conversions, and locales.
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// Checks file URLs, classic-clock date conversion and locales against fixed expected values.
// Ownership decides which helper reads a string: a result the caller owns goes through UTF8, which
// converts it and then releases it, while a borrowed one goes straight to CFStringToUTF8. UTF8
// skips the release when it is handed null. The date and locale tests depend on process-wide
// environment variables, so each sets TZ or LC_ALL through a ScopedEnv before it converts or asks
// for anything.
std::string UTF8(CFStringRef s)
{
    std::string out = CFStringToUTF8(s);
    if (s)
        CFRelease(s);
    return out;
}

}  // namespace

TEST(CFURL, FilePathsAndTheirParts)
{
    CFURLRef u = CFURLCreateWithFileSystemPath(nullptr, CFSTR("/home/user/My Charts/Sales 2003.qv6"),
                                               kCFURLPOSIXPathStyle, false);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(CFStringToUTF8(CFURLGetString(u)), "file:///home/user/My%20Charts/Sales%202003.qv6");
    EXPECT_EQ(UTF8(CFURLCopyLastPathComponent(u)), "Sales 2003.qv6");
    EXPECT_EQ(UTF8(CFURLCopyPathExtension(u)), "qv6");
    CFURLRef parent = CFURLCreateCopyDeletingLastPathComponent(nullptr, u);
    EXPECT_TRUE(CFURLHasDirectoryPath(parent));
    EXPECT_EQ(UTF8(CFURLCopyFileSystemPath(parent, kCFURLPOSIXPathStyle)), "/home/user/My Charts");
    // The escaped string alone must be enough to rebuild an equal URL.
    CFURLRef back = CFURLCreateWithString(nullptr, CFURLGetString(u), nullptr);
    EXPECT_TRUE(CFEqual(back, u));
    // Resolution keeps "My Charts" only because parent counts as a directory; against a base
    // without that mark the last component would be replaced. The escape %20 comes out as a space
    // in the path.
    CFURLRef relative = CFURLCreateWithString(nullptr, CFSTR("Other%20File.qv6"), parent);
    EXPECT_EQ(CFURLPathUTF8(relative), "/home/user/My Charts/Other File.qv6");
    UInt8 buf[8];
    // The path is 35 bytes long, so eight bytes cannot hold it, and the call must report failure
    // instead of a shortened path.
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(u, true, buf, sizeof buf));
    // An escape cut short after one digit makes the whole string invalid, and so does the escaped
    // zero byte below, which would end a C path early.
    EXPECT_EQ(CFURLCreateWithString(nullptr, CFSTR("file:///a%2"), nullptr), nullptr);
    EXPECT_EQ(CFURLCreateWithString(nullptr, CFSTR("file:///a%00b"), nullptr), nullptr);
    CFURLRef web = CFURLCreateWithString(nullptr, CFSTR("https://example.org/update.plist"), nullptr);
    EXPECT_EQ(UTF8(CFURLCopyScheme(web)), "https");
    // Only a file URL has a file system path, so the web address yields null and there is nothing
    // to release.
    EXPECT_EQ(CFURLCopyFileSystemPath(web, kCFURLPOSIXPathStyle), nullptr);
    for (CFURLRef r : {u, parent, back, relative, web})
        CFRelease(r);
}

TEST(CFURL, ReadsWritesAtomicallyAndDestroys)
{
    const test_support::ScratchFolder scratch("cfurl");
    const std::string path = scratch.Path("out.bin");
    CFURLRef u = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                         static_cast<CFIndex>(path.size()), false);
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("abc"), 3);
    // Starts nonzero so that the zero checked below proves the write stored a result.
    SInt32 err = 1;
    ASSERT_TRUE(CFURLWriteDataAndPropertiesToResource(u, data, nullptr, &err));
    EXPECT_EQ(err, 0);
    CFDataRef read = nullptr;
    ASSERT_TRUE(CFURLCreateDataAndPropertiesFromResource(nullptr, u, &read, nullptr, nullptr, &err));
    EXPECT_TRUE(CFEqual(read, data));
    CFRelease(read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);   // no temporary left
    EXPECT_TRUE(CFURLDestroyResource(u, &err));
    EXPECT_FALSE(CFURLResourceIsReachable(u, nullptr));
    EXPECT_FALSE(CFURLDestroyResource(u, &err));
    EXPECT_EQ(err, kCFURLResourceNotFoundError);
    // read still holds the pointer released above, so the null checked next shows that a failing
    // read clears its output.
    EXPECT_FALSE(CFURLCreateDataAndPropertiesFromResource(nullptr, u, &read, nullptr, nullptr, &err));
    EXPECT_EQ(read, nullptr);
    CFRelease(data);
    CFRelease(u);
}

TEST(CFDate, ClassicSecondsConvertInLocalTime)
{
    const test_support::ScopedEnv tz("TZ", "UTC");
    CFAbsoluteTime at = -1;
    ASSERT_EQ(UCConvertSecondsToCFAbsoluteTime(0, &at), noErr);
    // With TZ at UTC, classic second 0 is midnight on 1 January 1904, which lies before the 2001
    // epoch and so comes out negative.
    EXPECT_DOUBLE_EQ(at, -kCFAbsoluteTimeIntervalSince1904);
    UInt32 seconds = 0;
    ASSERT_EQ(UCConvertCFAbsoluteTimeToSeconds(0.0, &seconds), noErr);
    // From 1904 to 2001 there are 97 years with 25 leap days, that is 35430 days of 86400 seconds,
    // or 3061152000.
    EXPECT_EQ(seconds, 3061152000u);
    ASSERT_EQ(UCConvertCFAbsoluteTimeToSeconds(0.75, &seconds), noErr);   // fraction dropped
    EXPECT_EQ(seconds, 3061152000u);
    // The largest 32-bit count must survive the trip both ways; one second more no longer fits and
    // is refused below.
    ASSERT_EQ(UCConvertSecondsToCFAbsoluteTime(0xFFFFFFFFu, &at), noErr);
    ASSERT_EQ(UCConvertCFAbsoluteTimeToSeconds(at, &seconds), noErr);
    EXPECT_EQ(seconds, 0xFFFFFFFFu);
    seconds = 42;
    EXPECT_NE(UCConvertCFAbsoluteTimeToSeconds(at + 1, &seconds), noErr);   // past 2040
    EXPECT_NE(UCConvertCFAbsoluteTimeToSeconds(-kCFAbsoluteTimeIntervalSince1904 - 1, &seconds), noErr);
    // Both refused conversions, past the top and before 1904, must leave the caller's value as it
    // was.
    EXPECT_EQ(seconds, 42u);

    // Local wall time: midnight 2003-01-02 in New York is 05:00 UTC.
    tz.Set("America/New_York");
    const UInt32 midnight = 3124310400u;   // 2003-01-02 00:00:00 as classic seconds
    ASSERT_EQ(UCConvertSecondsToCFAbsoluteTime(midnight, &at), noErr);
    EXPECT_DOUBLE_EQ(at + kCFAbsoluteTimeIntervalSince1970, 1041483600.0);
    ASSERT_EQ(UCConvertCFAbsoluteTimeToSeconds(at, &seconds), noErr);
    EXPECT_EQ(seconds, midnight);
}

// Wall times converted one after another reuse the last zone offset: each must still land where mktime
// puts it, across both daylight-saving changes of a year (the skipped hour included), in another zone
// after a change of zone, and in a zone with an offset of minutes.
TEST(CFDate, WallTimesConvertAsTheCLibraryConvertsThemAcrossZoneChanges)
{
    const test_support::ScopedEnv tz("TZ", "America/New_York");
    // Splits the wall seconds into calendar fields with gmtime_r, which applies no zone, then lets
    // mktime read those fields as local time.
    auto viaMktime = [](int64_t wall) {
        const time_t clock = static_cast<time_t>(wall);
        tm fields{};
        gmtime_r(&clock, &fields);
        // gmtime_r leaves this at 0, which would make mktime take summer times as standard time,
        // an hour off; -1 lets the zone's rules decide.
        fields.tm_isdst = -1;
        return static_cast<int64_t>(mktime(&fields));
    };
    // The way back: the local clock reading at an instant, packed again as if it were UTC so that
    // it compares directly with a wall value.
    auto readsAs = [](int64_t instant) {
        const time_t t = static_cast<time_t>(instant);
        tm fields{};
        localtime_r(&t, &fields);
        return static_cast<int64_t>(timegm(&fields));
    };
    struct Case {
        const char* zone;
        int64_t from;   // wall seconds since 1970 on the local clock
    };
    // The order matters, as each zone starts with the offset left by the one before. Each row
    // covers fourteen days from its start, so Berlin passes 28 March 2004 and the New York row
    // after it passes 4 April, when those clocks go forward.
    const Case cases[] = {
        {"America/New_York", 1078617600},   // 2004-03-07, the week before clocks go forward
        {"America/New_York", 1098403200},   // 2004-10-22, the week before they go back
        {"Europe/Berlin", 1080172800},      // 2004-03-25
        {"America/New_York", 1080172800},   // back again, the offset of Berlin kept
        {"Asia/Kathmandu", 504921600},      // 1986-01-01, the year it moved by 15 minutes
        {"UTC", 1078617600},
    };
    for (const Case& c : cases) {
        tz.Set(c.zone);
        // A step of 1807 seconds puts at least one sample in every hour, a skipped one included,
        // and the odd seven seconds keep the samples off round times.
        for (int64_t wall = c.from; wall < c.from + 14 * 86400; wall += 1800 + 7) {
            SCOPED_TRACE(testing::Message() << c.zone << " wall " << wall);
            const int64_t instant = LocalWallSecondsToUnix(wall);
            // Reading back to the same wall time is proof enough. In New York 01:30 on 31 October
            // 2004 happens at 05:30 and at 06:30 UTC, and both are right. A time that never
            // happened cannot read back, so only there must the instant equal mktime's.
            if (readsAs(instant) == wall)
                EXPECT_EQ(readsAs(viaMktime(wall)), wall);   // an hour shown twice may take either instant
            else
                EXPECT_EQ(instant, viaMktime(wall));        // a skipped time lands where mktime puts it
        }
    }
}

TEST(CFLocale, CurrentLocaleByIdentifierAndCurrencyNames)
{
    const test_support::ScopedEnv locale("LC_ALL", "en_US.UTF-8");
    CFLocaleRef a = CFLocaleCopyCurrent();
    CFLocaleRef b = CFLocaleCopyCurrent();
    EXPECT_EQ(a, b);   // the same object while the setting stays
    EXPECT_EQ(CFStringToUTF8(CFLocaleGetIdentifier(a)), "en_US");
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFLocaleGetValue(a, kCFLocaleCurrencyCode))), "USD");
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFLocaleGetValue(a, kCFLocaleDecimalSeparator))), ".");
    EXPECT_EQ(UTF8(CFLocaleCopyDisplayNameForPropertyValue(a, kCFLocaleCurrencyCode, CFSTR("JPY"))), "Japanese Yen");
    // A code without a known name gives null, not the code itself.
    EXPECT_EQ(CFLocaleCopyDisplayNameForPropertyValue(a, kCFLocaleCurrencyCode, CFSTR("QQQ")), nullptr);
    // Only b goes here. a is held until after the comparison with ja, since a freed locale's
    // address could be used again and make two different locales look the same.
    CFRelease(b);

    CFLocaleRef de = CFLocaleCreate(nullptr, CFSTR("de_DE"));
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFLocaleGetValue(de, kCFLocaleCurrencyCode))), "EUR");
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFLocaleGetValue(de, kCFLocaleDecimalSeparator))), ",");
    // The currency's name comes in the language of the locale asked, not in that of the current
    // one.
    EXPECT_EQ(UTF8(CFLocaleCopyDisplayNameForPropertyValue(de, kCFLocaleCurrencyCode, CFSTR("USD"))), "US-Dollar");
    CFRelease(de);
    // An identifier shaped like a path is refused with null.
    EXPECT_EQ(CFLocaleCreate(nullptr, CFSTR("../../etc")), nullptr);

    locale.Set("ja_JP.UTF-8");
    CFLocaleRef ja = CFLocaleCopyCurrent();
    EXPECT_NE(ja, a);
    EXPECT_EQ(CFStringToUTF8(static_cast<CFStringRef>(CFLocaleGetValue(ja, kCFLocaleCurrencyCode))), "JPY");
    CFRelease(ja);
    CFRelease(a);
    locale.Set("C");
    CFLocaleRef c = CFLocaleCopyCurrent();
    // The plain C setting names no language or region, and US English stands in for it.
    EXPECT_EQ(CFStringToUTF8(CFLocaleGetIdentifier(c)), "en_US");
    CFRelease(c);
}
