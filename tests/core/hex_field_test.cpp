/*
 * Checks a hexadecimal entry field in both directions: typed text is converted to a number, judged
 * acceptable or not and filtered key by key, and a number is written back as eight places closed
 * by H. Conversion is lenient where validation is strict, so 12G converts to 0x12 yet is refused.
 */
#include <gtest/gtest.h>

#include "model/hex_field.hpp"

namespace grabtune {
namespace {

TEST(HexField, TextToValue) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"  ffH", 255},       {"FFFFFFFFH", 0xFFFFFFFFu}, {"1a2b", 0x1A2B},
        {"      0H", 0},      {"", 0},                    {"12 34", 0x12},
        {"12G", 0x12},        {"H12", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(hex_text_to_value(text), value) << text;
}

TEST(HexField, ValueToText) {
    EXPECT_EQ(hex_value_to_text(0xFFFFFFFFu), "FFFFFFFFH");
    EXPECT_EQ(hex_value_to_text(0), "       0H");
    EXPECT_EQ(hex_value_to_text(0x1A2B), "    1A2BH");
    EXPECT_EQ(hex_value_to_text(0x10000000u), "10000000H");
    EXPECT_EQ(hex_value_to_text(0x00A000B0u), "  A000B0H");  // only leading zeros blank
}

// Nine digits are refused even when they are all zeros, because the length counts and not the
// value. A blank before the H and blanks after it are accepted separately, but not together.
TEST(HexField, Validate) {
    const std::pair<const char*, int> cases[] = {
        {"FFFFFFFFH", HEX_ACCEPTED},     {"  ffH", HEX_ACCEPTED},
        {"12", HEX_ACCEPTED},            {"12h", HEX_ACCEPTED},
        {"12H  ", HEX_ACCEPTED},         {"12 H", HEX_ACCEPTED},
        {"", HEX_ACCEPTED},              {"123456789", HEX_TOO_LONG},
        {"000000000H", HEX_TOO_LONG},    {"12G", HEX_INVALID_CHAR},
        {"12 3", HEX_INVALID_CHAR},      {"12H 3", HEX_INVALID_CHAR},
        {"12 H ", HEX_INVALID_CHAR},     {"-1", HEX_INVALID_CHAR},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(hex_validate(text, std::nullopt), result) << text;
}

// Both bounds belong to the range. A value under the minimum gives the same result as one over the
// maximum: FH is 15, below 0x10.
TEST(HexField, ValidateRange) {
    const HexRange range{0x10, 0xFF};
    EXPECT_EQ(hex_validate("10H", range), HEX_ACCEPTED);
    EXPECT_EQ(hex_validate("FFH", range), HEX_ACCEPTED);
    EXPECT_EQ(hex_validate("FH", range), HEX_TOO_LONG);
    EXPECT_EQ(hex_validate("100H", range), HEX_TOO_LONG);
    EXPECT_EQ(hex_validate("FFFFFFFFH", HexRange{}), HEX_ACCEPTED);
}

TEST(HexField, KeyFilter) {
    for (char c : std::string("0123456789abcdefABCDEFhH")) EXPECT_TRUE(hex_key_allowed(c)) << c;
    for (char c : std::string("gGxX -.\t")) EXPECT_FALSE(hex_key_allowed(c)) << c;
    EXPECT_FALSE(hex_key_allowed(-1));
    // The low byte of 0x141 is 0x41, so narrowing the code to a char before the test would let it
    // pass as a letter.
    EXPECT_FALSE(hex_key_allowed(0x141));  // a function key code, not 'A'
}

}  // namespace
}  // namespace grabtune
