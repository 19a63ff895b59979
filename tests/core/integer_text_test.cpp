/*
 * Runs one table of texts through both integer parsers, so that the optional-returning
 * ParseInteger and the throwing TextToInteger cannot drift apart. A rejected text must also
 * produce the message the user sees, with the text quoted unchanged.
 */
#include "core/numbers/IntegerText.h"
#include "texts/FailureTexts.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value; // nullopt: no valid integer
    // The quotes make leading and trailing spaces visible in a failure report.
    friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class IntegerConversion : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerConversion, ReadsTheWholeTextOrRejectsIt)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(core::ParseInteger(c.text), c.value); // the form that does not throw
    if (c.value) {
        EXPECT_EQ(core::TextToInteger(c.text), *c.value);
        // Accepted texts end here; what follows expects an exception.
        return;
    }
    try {
        core::TextToInteger(c.text);
        FAIL() << "accepted";
    } catch (const core::ConversionError& error) {
        // The text is quoted in full, spaces included: "6 " gives "'6 ' is not a valid integer
        // value."
        EXPECT_EQ(texts::FailureCause(error).toStdString(),
                  "'" + std::string(c.text) + "' is not a valid integer value.");
    }
}

// Decimal values are bounded by the signed 32-bit range, hexadecimal ones by 32 bits: $80000000 is
// INT32_MIN and $ffffffff is -1, while $100000000 needs a 33rd bit and is refused. Leading zeros
// don't count towards either limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerConversion,
    testing::Values(
        IntegerCase{"6", 6}, IntegerCase{" 6", 6}, // leading spaces are skipped
        IntegerCase{"   -12", -12}, IntegerCase{"+7", 7}, IntegerCase{"0006", 6}, IntegerCase{"0", 0},
        IntegerCase{"-0", 0}, IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
        IntegerCase{"00000000002147483647", 2147483647}, // leading zeros add no value
        IntegerCase{"$FF", 255}, IntegerCase{"$ff", 255}, IntegerCase{"$100", 256},
        IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$80000000", INT32_MIN}, // hexadecimal is two's complement
        IntegerCase{"$ffffffff", -1}, IntegerCase{"$0000000000FF", 255}, IntegerCase{" $1a", 26},
        IntegerCase{"6 ", std::nullopt}, // nothing may follow the digits
        IntegerCase{"", std::nullopt}, IntegerCase{"   ", std::nullopt}, IntegerCase{"+", std::nullopt},
        IntegerCase{"-", std::nullopt}, IntegerCase{"$", std::nullopt}, IntegerCase{"2147483648", std::nullopt},
        IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"99999999999999999999999", std::nullopt}, // must not wrap around
        IntegerCase{"$100000000", std::nullopt}, IntegerCase{"$fffffffff", std::nullopt},
        IntegerCase{"1,5", std::nullopt}, IntegerCase{"1.5", std::nullopt}, IntegerCase{"abc", std::nullopt},
        IntegerCase{"-$1", std::nullopt}, // a sign goes with decimal digits only
        IntegerCase{"$-1", std::nullopt}, IntegerCase{"+-1", std::nullopt}, IntegerCase{"0x10", std::nullopt},
        IntegerCase{"$fg", std::nullopt}, IntegerCase{"\t6", std::nullopt}, // only spaces are skipped
        IntegerCase{"- 6", std::nullopt}));

} // namespace
