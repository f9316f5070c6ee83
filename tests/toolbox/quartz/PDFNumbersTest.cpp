// PDFNumbersTest.cpp - numbers as content streams write them: whole numbers bare, others correctly rounded
// to 4 decimals without trailing zeros, no exponent whatever the size, non-finite values as 0; and the value
// read back from them.
#include "toolbox/quartz/PDFWriter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The plain definition: the nearest whole number when within 5e-5 of it (and below 1e15), else the value
// correctly rounded to 4 decimals, trailing zeros and a bare point removed.
std::string Reference(double v)
{
    if (!std::isfinite(v))
        v = 0;
    const double r = std::round(v);
    char buf[400];
    if (std::fabs(v - r) < 5e-5 && std::fabs(r) < 1e15)
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(r)).ptr);
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;
    while (end > buf && end[-1] == '0')
        --end;
    if (end > buf && end[-1] == '.')
        --end;
    return std::string(buf, end);
}

TEST(PDFNumbers, WrittenAsWholeOrFourDecimals)
{
    struct Case {
        double value;
        const char* want;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-3.00004, "-3"},             // within 5e-5 of a whole number
        {2.99994, "2.9999"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {1.25, "1.25"},
        {0.00005, "0.0001"},          // halves round to even on the exact value: 0.00005 is a hair above
        {0.00015, "0.0001"},          // ... and this a hair below
        {123.45675, "123.4567"},      // a hair below the half
        {123.4567500001, "123.4568"},
        {-999999.99994, "-999999.9999"},
        {1234567.12345, "1234567.1235"},
        {1e20 + 65536.5, "100000000000000065536"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdf::Num(c.value), c.want) << c.value;
    // No exponent however large: every digit of the double's exact value.
    const std::string huge = pdf::Num(1e300);
    EXPECT_EQ(huge.size(), 301u);
    EXPECT_EQ(huge, Reference(1e300));
    EXPECT_EQ(pdf::Num(-1.7976931348623157e308).size(), 310u);
}

// Values across the magnitudes content streams meet, and values on and beside every kind of half: each
// written exactly as the plain definition writes it.
TEST(PDFNumbers, AgreeWithCorrectRoundingEverywhere)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-6, 9);
    std::string s;
    for (int i = 0; i < 200000; ++i) {
        double v = unit(rng) * std::pow(10.0, magnitude(rng));
        if (i % 4 == 1)
            v = std::round(v * 10000) / 10000 + 0.00005;   // near a half of the last decimal
        else if (i % 4 == 2)
            v = std::nextafter(std::round(v * 20000) / 20000, i % 8 < 4 ? 1e300 : -1e300);
        else if (i % 4 == 3)
            v = std::round(v * 100) / 100;                   // few decimals
        s.clear();
        pdf::Num(s, v);
        ASSERT_EQ(s, Reference(v)) << std::hexfloat << v;
    }
}

// The value a reader takes from the characters, bit for bit (a sign included), across the same values, the
// edge cases above and magnitudes past every shortcut.
TEST(PDFNumbers, ValueIsWhatTheCharactersReadBackAs)
{
    auto readBack = [](double v) { return std::strtod(pdf::Num(v).c_str(), nullptr); };
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const double edges[] = {0, -0.0, -3.00004, -0.00004, 0.00005, 0.00015, -0.5, 123.45675, -999999.99994,
                            999999.99995, 1e10 / 10000 + 0.12345, 1234567.12345, 1e15 - 0.5, 1e15 + 0.25, 1e20 + 65536.5,
                            -1.7976931348623157e308, std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
    for (double v : edges)
        EXPECT_TRUE(same(pdf::NumValue(v), readBack(v))) << std::hexfloat << v;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-6, 12);
    for (int i = 0; i < 200000; ++i) {
        double v = unit(rng) * std::pow(10.0, magnitude(rng));
        if (i % 3 == 1)
            v = std::round(v * 10000) / 10000 + 0.00005;
        else if (i % 3 == 2)
            v = std::nextafter(std::round(v * 20000) / 20000, i % 6 < 3 ? 1e300 : -1e300);
        ASSERT_TRUE(same(pdf::NumValue(v), readBack(v))) << std::hexfloat << v;
    }
}

}  // namespace

// Exact halves of the last decimal (odd multiples of 1/32 are the only doubles that are) and their
// neighbours a few units in the last place away, whose products with 10^4 may round onto the half: the
// characters and the value are the plain definition's, at every magnitude up to the written shortcut's end.
TEST(PDFNumbers, HalvesAndTheirNeighboursRoundAsTheExactValue)
{
    auto readBack = [](double v) { return std::strtod(Reference(v).c_str(), nullptr); };
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto check = [&](double v) {
        ASSERT_EQ(pdf::Num(v), Reference(v)) << std::hexfloat << v;
        ASSERT_TRUE(same(pdf::NumValue(v), readBack(v))) << std::hexfloat << v;
    };
    const double table[] = {1.0 / 32, 3.0 / 32, 5.0 / 32, 31.0 / 32, 33.0 / 32, 12345.0 / 32, 31999999.0 / 32,
                            32000001.0 / 32, 1e6 - 1.0 / 32, 1e6 + 1.0 / 32, 0.00005, 0.00015, 0.00025, 999999.99995};
    for (double base : table)
        for (double sign : {1.0, -1.0}) {
            double up = sign * base, down = up;
            for (int k = 0; k < 4; ++k) {
                check(up);
                check(down);
                up = std::nextafter(up, 1e300);
                down = std::nextafter(down, -1e300);
            }
        }
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<int64_t> odd(0, 16000000);
    std::uniform_int_distribution<int> ulps(-3, 3);
    for (int i = 0; i < 300000; ++i) {
        double v = double(2 * odd(rng) + 1) / 32 / double(int64_t(1) << (i % 3 == 0 ? rng() % 20 : 0));
        for (int k = ulps(rng); k != 0; k += k > 0 ? -1 : 1)
            v = std::nextafter(v, k > 0 ? 1e300 : -1e300);
        check(i % 2 ? v : -v);
    }
}
