// Floats as text that reads back as the same float, with the fewest digits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/Decimal.h"

namespace {

// The two forms differ only for 1e-7, where the shortest text uses an exponent and the fixed one
// must write out the zeros. 16777216 is 2 to the 24th and keeps all its digits in both.
TEST(DecimalTest, KnownFloatsTakeTheirShortText) {
    struct Case {
        float value;
        const char* shortest;
        const char* fixed;
    };
    const Case cases[] = {
        {0.9f, "0.9", "0.9"},
        {1.0f, "1", "1"},
        {0.1f, "0.1", "0.1"},
        {512.5f, "512.5", "512.5"},
        {-3.25f, "-3.25", "-3.25"},
        {1e-7f, "1e-07", "0.0000001"},
        {0.0f, "0", "0"},
        {1024.0f, "1024", "1024"},
        {16777216.0f, "16777216", "16777216"},
        {123.456f, "123.456", "123.456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::shortestDecimal(c.value), c.shortest) << c.value;
        EXPECT_EQ(eng::shortestFixedDecimal(c.value), c.fixed) << c.value;
    }
}

// Every float read back is the same float, in both forms, across the whole range.
TEST(DecimalTest, EveryTextReadsBackAsItsFloat) {
    // A fixed seed repeats the same floats in every run.
    std::mt19937 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random values, reach very small and very large exponents alike.
        const uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaN are left out; a NaN would not even equal itself.
        if (!std::isfinite(v)) continue;
        const std::string text = eng::shortestDecimal(v);
        const std::string fixed = eng::shortestFixedDecimal(v);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        ASSERT_EQ(std::strtof(fixed.c_str(), nullptr), v) << fixed;
        ASSERT_EQ(fixed.find_first_of("eE"), std::string::npos) << fixed;
    }
    // The largest finite float and the smallest positive one need the longest fixed texts.
    EXPECT_EQ(std::strtof(eng::shortestFixedDecimal(3.4028235e38f).c_str(), nullptr),
              3.4028235e38f);
    EXPECT_EQ(std::strtof(eng::shortestFixedDecimal(1.4e-45f).c_str(), nullptr), 1.4e-45f);
}

}  // namespace
