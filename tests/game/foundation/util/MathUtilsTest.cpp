/*
 * Checks the numeric, random, string and collection helpers in MathUtils and ExtensionMethods,
 * mainly through tables of inputs and expected results. The rows concentrate on the edges:
 * thresholds, exact halves, negative numbers, the ends of the int range, empty text and ties.
 * Where both classes offer the same helper, some checks go through each of them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/foundation/util/ExtensionMethods.h"
#include "game/foundation/util/MathUtils.h"

TEST(MathUtilsTest, AlmostEqualIsStrictAndSinglePrecision) {
    struct Case {
        float x, y;
        bool expected;
    };
    // The tolerance is an absolute 0.000001 and does not grow with the numbers. Near one million,
    // neighbouring floats are 0.0625 apart, so even the closest different value is not almost
    // equal.
    const Case cases[] = {
        {0.3f, 0.3000005f, true},      {1.0f, 1.00001f, false},
        {1.0f, 1.000001f, true},   // the two floats differ by 9.5e-7
        {0.0f, 0.000001f, false},  // exactly the threshold: not below it
        {0.0f, 0.00000099f, true},     {-5.0f, -5.0f, true},
        {1e6f, 1e6f + 0.0625f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::IsAlmostEqual(c.x, c.y), c.expected) << c.x << " " << c.y;
        EXPECT_EQ(ExtensionMethods::IsAlmostEqual(c.x, c.y), c.expected);
    }
}

TEST(MathUtilsTest, RotationsAreCounterClockwise) {
    engine::Vector3 r = MathUtils::RotateVector3ByZ({1, 0, 5}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    EXPECT_EQ(r.z, 5);
    // A quarter turn takes (0, 2) to (-2, 0), which a clockwise rotation would send to (2, 0).
    engine::Vector2 v = MathUtils::RotateVector2({0, 2}, 90);
    EXPECT_NEAR(v.x, -2, 1e-6);
    EXPECT_NEAR(v.y, 0, 1e-6);
    // Turning by 37 degrees and back must return the start, apart from rounding in the sines and
    // cosines.
    engine::Vector2 back = ExtensionMethods::Rotate(ExtensionMethods::Rotate({3, 4}, 37), -37);
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
    EXPECT_EQ(ExtensionMethods::RotateByZ({1, 0, 7}, 180).z, 7);
}

TEST(MathUtilsTest, RoundingGoesToEvenAtExactHalves) {
    struct Case {
        float in, two;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go to the even
    // 12 and 37.5 to the even 38.
    const Case cases[] = {
        {0.125f, 0.12f}, {0.135f, 0.14f}, {0.375f, 0.38f}, {-0.125f, -0.12f},
        {1.005f, 1.0f},  {2.0f, 2.0f},    {0.994f, 0.99f}, {0.995f, 1.0f},  // 0.995f is a little above 0.995
    };
    for (const Case& c : cases) EXPECT_EQ(MathUtils::Round2dec(c.in), c.two) << c.in;
    EXPECT_EQ(MathUtils::Round6dec(0.0000005f), 0.0f);  // 0.5 millionths: the even neighbour is 0
    // 12.5 millionths round to the even 12.
    EXPECT_EQ(MathUtils::Round6dec(1.25e-5f), 0.000012f);
    EXPECT_EQ(ExtensionMethods::Round2dec(0.125f), 0.12f);

    // Ties go to the even neighbour on both sides of zero, so 2.5 gives 2 and -1.5 gives -2.
    const std::pair<float, int> ints[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2},  {-0.5f, 0},
                                          {-1.5f, -2}, {2.6f, 3}, {-2.6f, -3}};
    for (auto [in, out] : ints) EXPECT_EQ(ExtensionMethods::RoundToInt(in), out) << in;
    // Ceil moves up and floor moves down, also for negative numbers, so neither simply cuts off
    // the fraction.
    EXPECT_EQ(ExtensionMethods::CeilToInt(-1.5f), -1);
    EXPECT_EQ(ExtensionMethods::FloorToInt(-1.5f), -2);
}

TEST(MathUtilsTest, ModAndLerp) {
    // The result takes the sign of the divisor, unlike the % operator: -1 mod 5 is 4 and 3 mod -5
    // is -2. INT_MIN leaves the remainder -1 when divided by INT_MAX, and adding INT_MAX gives
    // INT_MAX - 1.
    const std::tuple<int, int, int> mods[] = {{-1, 5, 4},
                                              {5, 5, 0},
                                              {7, 5, 2},
                                              {-10, 5, 0},
                                              {3, -5, -2},
                                              {INT_MIN, INT_MAX, INT_MAX - 1},
                                              {-1, INT_MAX, INT_MAX - 1}};
    for (auto [x, n, r] : mods) EXPECT_EQ(MathUtils::mod(x, n), r) << x << " mod " << n;

    EXPECT_EQ(MathUtils::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_EQ(MathUtils::Lerp(10, 0, 0.25f), 7.5f);
    // The factor is limited to the range 0 to 1, so values outside it give one of the two ends.
    EXPECT_EQ(MathUtils::Lerp(0, 10, -1), 0);
    EXPECT_EQ(MathUtils::Lerp(0, 10, 2), 10);
    // Computed from the larger end: that end is exact, the other within rounding.
    EXPECT_EQ(MathUtils::Lerp(0.1f, 0.7f, 1), 0.7f);
    EXPECT_EQ(MathUtils::Lerp(0.7f, 0.1f, 0), 0.7f);
    EXPECT_NEAR(MathUtils::Lerp(0.7f, 0.1f, 1), 0.1f, 1e-7);
    EXPECT_NEAR(MathUtils::Lerp(0.1f, 0.7f, 0), 0.1f, 1e-7);
}

TEST(MathUtilsTest, RandomHelpersStayInTheirRanges) {
    // A fixed seed repeats the same sequence on each run, which keeps the statistical checks below
    // from failing at random.
    engine::Random::Seed(7);
    std::set<int> signs;
    int trues = 0;
    for (int i = 0; i < 2000; ++i) {
        engine::Vector2 v = MathUtils::GetRandomNormalizedVector2();
        EXPECT_NEAR(v.Magnitude(), 1, 1e-5);
        // Both components are non-negative, so the directions cover a quarter circle and not the
        // full one.
        EXPECT_GE(v.x, 0);
        EXPECT_GE(v.y, 0);
        signs.insert(MathUtils::RandomSign());
        trues += MathUtils::RandomBool();
        // A chance of 0 or less must not succeed in any round, and one of 1 or more must succeed
        // in all of them.
        EXPECT_FALSE(MathUtils::RandomChance(0));
        EXPECT_FALSE(MathUtils::RandomChance(-1));
        EXPECT_TRUE(MathUtils::RandomChance(1));
        EXPECT_TRUE(ExtensionMethods::UseToRandomChance(1.5f));
    }
    // Both signs have to turn up, and a 0 would make the set differ.
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
    // About 1000 of the 2000 draws should be true. The standard deviation is about 22, so a fair
    // coin stays well inside these limits.
    EXPECT_GT(trues, 800);
    EXPECT_LT(trues, 1200);
}

TEST(ExtensionMethodsTest, PowersOfTwo) {
    // Each row holds the input, the next power of two at or above it and the one at or below it,
    // so 5 gives 8 and 4. Zero and negative inputs give 1 for both.
    const std::tuple<int, int, int> cases[] = {{5, 8, 4},
                                               {4, 4, 4},
                                               {0, 1, 1},
                                               {1, 1, 1},
                                               {2, 2, 2},
                                               {3, 4, 2},
                                               {-7, 1, 1},
                                               {1025, 2048, 1024},
                                               {1 << 30, 1 << 30, 1 << 30},
                                               {INT_MAX - 1, -1, 1 << 30}};
    for (auto [v, ceil, floor] : cases) {
        // The -1 marks a row without a ceiling check: the next power above INT_MAX - 1 is 2^31,
        // which does not fit an int.
        if (ceil > 0) {
            EXPECT_EQ(ExtensionMethods::CeilPower2(v), ceil) << v;
        }
        EXPECT_EQ(ExtensionMethods::FloorPower2(v), floor) << v;
    }
}

TEST(ExtensionMethodsTest, SmallConversions) {
    // Both ends belong to the range.
    EXPECT_TRUE(ExtensionMethods::IsInRange(5, 5, 7));
    EXPECT_TRUE(ExtensionMethods::IsInRange(7, 5, 7));
    EXPECT_FALSE(ExtensionMethods::IsInRange(8, 5, 7));
    // A positive number is true and 0 is false whatever the second argument says. For -1 the
    // second argument is the answer.
    EXPECT_TRUE(ExtensionMethods::ToBool(3, false));
    EXPECT_FALSE(ExtensionMethods::ToBool(0, true));
    EXPECT_TRUE(ExtensionMethods::ToBool(-1, true));
    EXPECT_FALSE(ExtensionMethods::ToBool(-1, false));
    EXPECT_EQ(ExtensionMethods::ToInt(true), 1);
    EXPECT_EQ(ExtensionMethods::SetY(engine::Vector3{1, 2, 3}, 9), (engine::Vector3{1, 9, 3}));
    EXPECT_EQ(ExtensionMethods::SetX(engine::Vector2{1, 2}, 9), (engine::Vector2{9, 2}));
    EXPECT_EQ(ExtensionMethods::ToGuiString(1234.56f), "1,234.6");
}

TEST(ExtensionMethodsTest, RemoveFirstLinesDropsEmptyLines) {
    // The empty line, the carriage return and the final line break are gone from the result as
    // well, so the text is not a plain tail of the input.
    EXPECT_EQ(ExtensionMethods::RemoveFirstLines("a\n\nb\r\nc\n", 1), "b\nc");
    EXPECT_EQ(ExtensionMethods::RemoveFirstLines("a\nb", 0), "a\nb");
    // Asking for more lines than there are gives an empty string.
    EXPECT_EQ(ExtensionMethods::RemoveFirstLines("a\nb", 5), "");
    EXPECT_EQ(ExtensionMethods::RemoveFirstLines("", 1), "");
}

TEST(ExtensionMethodsTest, CurrencyStrings) {
    // The currency code is accepted in lower case.
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "usd"), "$1,234.50");
    // Euro amounts swap the two separators and put the sign last, after a non-breaking space (the
    // bytes c2 a0).
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "EUR"), "1.234,50\xc2\xa0\xe2\x82\xac");
    // Yen have no decimals, and 1234.5 goes up to 1235, not to the even 1234. The literal is split
    // because a hex escape would otherwise take the following digit 1 as part of itself.
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "JPY"),
              "\xc2\xa5"
              "1,235");
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(-2, "GBP"),
              "-\xc2\xa3"
              "2.00");
    // An unknown code still gives the grouped number with two decimals, but no symbol.
    EXPECT_EQ(ExtensionMethods::ToCurrencyString(1234.5, "XYZ"), "1,234.50");
}

TEST(ExtensionMethodsTest, CollectionHelpers) {
    std::map<std::string, int> to{{"a", 1}, {"b", 2}};
    const std::map<std::string, int> with{{"b", 10}, {"c", 5}};
    // Adds into the first map: "b" becomes 2 + 10 = 12, and the new key "c" is inserted with its
    // 5.
    ExtensionMethods::Sum(to, with);
    EXPECT_EQ(to, (std::map<std::string, int>{{"a", 1}, {"b", 12}, {"c", 5}}));
    // A missing key counts as 0, so "d" starts at 3, while "a" goes from 1 to 4.
    ExtensionMethods::Increment(to, "d", 3);
    ExtensionMethods::Increment(to, "a", 3);
    EXPECT_EQ(to["d"], 3);
    EXPECT_EQ(to["a"], 4);
    std::map<std::string, float> f;
    ExtensionMethods::Increment(f, "x", 0.5f);
    EXPECT_EQ(f["x"], 0.5f);
    EXPECT_EQ(ExtensionMethods::GetValueOrDefault(to, "zz", 42), 42);

    std::vector<int> list{1, 2, 3, 4};
    ExtensionMethods::AddAt(list, 1, 9);
    // Runs on the list that already holds the 9: {1, 9, 2, 3, 4} gets 7 and 8 in front.
    ExtensionMethods::AddRangeAt(list, 0, std::vector<int>{7, 8});
    EXPECT_EQ(list, (std::vector<int>{7, 8, 1, 9, 2, 3, 4}));
    // Returns how many elements went, here 7, 8 and 9.
    EXPECT_EQ(ExtensionMethods::Remove(list, [](int x) { return x > 6; }), 3u);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    const std::vector<std::string> words{"bb", "a", "cc", "d"};
    // On a tie the first element wins: "a" before "d" for the shortest, "bb" before "cc" for the
    // longest. DistinctBy likewise keeps the first word of each length.
    EXPECT_EQ(ExtensionMethods::MinObject(words, [](const std::string& s) { return s.size(); }), "a");
    EXPECT_EQ(ExtensionMethods::MaxObject(words, [](const std::string& s) { return s.size(); }), "bb");
    EXPECT_EQ(ExtensionMethods::DistinctBy(words, [](const std::string& s) { return s.size(); }),
              (std::vector<std::string>{"bb", "a"}));

    enum class Flags { None = 0, A = 1, B = 2, C = 4 };
    const std::vector<Flags> all{Flags::None, Flags::A, Flags::B, Flags::C};
    // 5 is A and C combined (1 + 4). None has no bits that could be absent from it, so it is part
    // of the plain result and needs the second helper to be left out.
    EXPECT_EQ(ExtensionMethods::GetFlags(static_cast<Flags>(5), all),
              (std::vector<Flags>{Flags::None, Flags::A, Flags::C}));
    EXPECT_EQ(ExtensionMethods::GetFlagsWithoutNone(static_cast<Flags>(5), all),
              (std::vector<Flags>{Flags::A, Flags::C}));
    EXPECT_EQ(ExtensionMethods::IntValue(Flags::C), 4);
}
