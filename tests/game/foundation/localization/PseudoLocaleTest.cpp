/*
 * Checks the made-up language that shows untranslated or cramped texts: letters get accents, and
 * brackets and tildes lengthen the text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/foundation/localization/PseudoLocale.h"

namespace {

// Counts each byte that does not continue a UTF-8 character, so the two-byte "ý" counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
bool HasAsciiLetter(const std::string& s) {
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

TEST(PseudoLocaleTest, LettersAreAccentedAndEveryTextGrowsByAtLeastAThird) {
    struct Case {
        std::string text, expected;
    };
    // The tildes come to three tenths of the length, rounded down: 9 characters give 2, and 14
    // give 4.
    const Case cases[] = {
        {"Play", "[Þĺáý ~]"},
        {"Level {0}", "[Ĺéṽéĺ {0} ~~]"},  // the placeholder keeps its letters
        {"{0}% completed", "[{0}% çóɱþĺéţéď ~~~~]"},
        {"one\ntwo", "[óñé\nţŵó ~~]"},
        {"Tap to play", "[Ţáþ ţó þĺáý ~~~]"},
    };
    for (const Case& c : cases) {
        const std::string out = PseudoLocale::Transform(c.text);
        EXPECT_EQ(out, c.expected) << c.text;
        EXPECT_GE(CodePoints(out), CodePoints(c.text) * 13 / 10) << c.text;
    }
}

TEST(PseudoLocaleTest, ListTextsStayJsonListsAndEmptyTextsStayEmpty) {
    // Parsing throws if the brackets were put around the whole list instead of each entry.
    const nlohmann::json list = nlohmann::json::parse(PseudoLocale::Transform(R"(["Nice!","Splat!"])"));
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], "[Ñíçé! ~]");
    EXPECT_FALSE(HasAsciiLetter(list[1].get<std::string>().substr(0, 7)));
    EXPECT_EQ(PseudoLocale::Transform(""), "");
    // Not a list of strings: treated as a plain text.
    EXPECT_EQ(PseudoLocale::Transform("[1]"), "[[1] ]");
}

}  // namespace
