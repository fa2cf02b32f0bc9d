/*
 * Checks which keys a picture character lets through and how a picture string is read by position,
 * including positions past its end and an empty string, which have an answer too.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/picture.hpp"

namespace grabtune::ui {
namespace {

TEST(Picture, KeyFiltersOfTheBuiltInCharacters) {
    struct Case {
        char32_t picture;
        std::u32string allowed;
        std::u32string refused;
    };
    const Case cases[] = {
        {'X', U"aZ09 .-*/(é", U"\x1f\x7f"},
        {'9', U"0123456789", U"a -+.x"},
        {'A', U"aZ .-()/&_é", U"05\x1f"},
        {'#', U"0189 +-.", U"aex,"},
        {'@', U"07.-", U"a,"},
        {'H', U"", U"0aF"},  // not built in: the registered hexadecimal type filters it
    };
    for (const Case& c : cases) {
        // The key is reported as a number because some refused keys are control characters that
        // would not show.
        for (char32_t key : c.allowed)
            EXPECT_TRUE(builtin_picture_allows(c.picture, key)) << char(c.picture) << " " << int(key);
        for (char32_t key : c.refused)
            EXPECT_FALSE(builtin_picture_allows(c.picture, key)) << char(c.picture) << " " << int(key);
    }
}

TEST(Picture, PositionsAndRealPictures) {
    // Positions count from zero, so 6 meets the '@' after six '#'.
    EXPECT_EQ(picture_at("######@##", 6), U'@');
    EXPECT_EQ(picture_at("99", 5), U'9');  // past the end: the last character
    EXPECT_EQ(picture_at("", 0), U'X');
    EXPECT_TRUE(is_real_picture("##########@##"));
    EXPECT_FALSE(is_real_picture("9999999999"));
    EXPECT_TRUE(is_builtin_picture('@'));
    EXPECT_FALSE(is_builtin_picture('H'));
}

}  // namespace
}  // namespace grabtune::ui
