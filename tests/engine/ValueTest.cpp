// Conversions of engine::Value, as property lists from asset files feed them: numbers that do
// not fit stop at the ends of the target type, NaN gives the default, and nothing converts
// with undefined behaviour (the sanitizer build checks float-to-integer casts).
#include "engine/base/Value.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Plist.h"

namespace {

using engine::Value;

// Runs a table of values through asInt() and asFloat() and compares both results with the row's
// expectations, then feeds similar numbers through parsePlist(). As an int, a real drops its
// fraction towards zero, so -2.9 gives -2. As a float, a finite number too large stops at FLT_MAX,
// while an infinity stays infinite.
TEST(ValueTest, NumbersOutOfRangeStopAtTheEndsAndNaNGivesTheDefault) {
    struct Case {
        const char* name;
        Value value;
        int asInt;
        float asFloat;
    };
    // 2147483648 is INT_MAX + 1, so asInt() must stop one short of it, yet as a power of two it is
    // exact as a float. The same holds for 2^40, so these rows can be compared exactly.
    const Case cases[] = {
        {"real 2.9 truncates", Value(2.9), 2, 2.9f},
        {"real -2.9 truncates", Value(-2.9), -2, -2.9f},
        {"real 1e300", Value(1e300), INT_MAX, FLT_MAX},
        {"real -1e300", Value(-1e300), INT_MIN, -FLT_MAX},
        {"real just past INT_MAX", Value(2147483648.0), INT_MAX, 2147483648.0f},
        {"real NaN", Value(std::nan("")), 0, std::nanf("")},
        {"real infinity", Value(HUGE_VAL), INT_MAX, HUGE_VALF},
        {"integer 2^40", Value(1LL << 40), INT_MAX, 1099511627776.0f},
        {"integer -2^40", Value(-(1LL << 40)), INT_MIN, -1099511627776.0f},
        {"string 1e300", Value("1e300"), INT_MAX, FLT_MAX},
        {"string nan", Value("nan"), 0, std::nanf("")},
        {"string -inf", Value("-inf"), INT_MIN, -HUGE_VALF},
        {"string 12.5", Value("12.5"), 12, 12.5f},
        {"bool", Value(true), 1, 1.0f},
        {"null", Value(), 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(c.asFloat)) {
            EXPECT_TRUE(std::isnan(c.value.asFloat()));
        } else {
            EXPECT_EQ(c.value.asFloat(), c.asFloat);
        }
    }
}

TEST(ValueTest, PropertyListNumbersConvertTheSameWay) {
    Value root;
    std::string error;
    // Fatal on failure, because the lookups below need a filled root.
    ASSERT_TRUE(engine::parsePlist("<plist><dict><key>big</key><real>1e300</real><key>nan</key><real>nan</real>"
                                   "<key>long</key><integer>99999999999999999999</integer>"
                                   "<key>text</key><string>-1e300</string></dict></plist>",
                                   root, error))
        << error;
    EXPECT_EQ(root["big"].asInt(), INT_MAX);
    EXPECT_EQ(root["nan"].asInt(), 0);
    // About 1e20, which overflows even a 64-bit integer (about 9.2e18) before any narrowing to
    // int.
    EXPECT_EQ(root["long"].asInt(), INT_MAX);
    EXPECT_EQ(root["text"].asInt(), INT_MIN);
}

} // namespace
