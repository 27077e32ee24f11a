/*
 * Checks the text formatter through tables of template, arguments and expected output, then
 * through direct calls. Both tables feed one parameterised test that goes through FormatArgs, so a
 * new case is just another row. The later tests cover Format, which takes plain C++ values, and
 * FloatToString, which turns a number into decimal text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"

namespace {
using engine::FormatArg;
using engine::FormatArgs;

struct FormatCase {
    std::string text;
    std::vector<FormatArg> args;
    std::string expected;
};

class FormatItems : public ::testing::TestWithParam<FormatCase> {};

// The template is streamed into the failure message because gtest names rows only by index.
TEST_P(FormatItems, Formats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatArgs(c.text, c.args), c.expected) << c.text;
}

// Precision rounds, so 2.0 / 3.0 under F2 gives 0.67, and -0.2 under F0 gives 0 without a minus
// sign. D3 counts digits only, which puts the sign of -7 outside the padding. A positive width
// pads on the left, a negative one on the right.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, FormatItems,
    ::testing::Values(FormatCase{"[LevelManager] Played Levels Size changed to {0}!",
                                 {int64_t{3}},
                                 "[LevelManager] Played Levels Size changed to 3!"},
                      FormatCase{"{1} before {0}", {int64_t{1}, std::string("two")}, "two before 1"},
                      FormatCase{"{0}{0}", {int64_t{7}}, "77"}, FormatCase{"{0}", {0.1}, "0.1"},
                      FormatCase{"{0}", {3.0}, "3"}, FormatCase{"{0:F2}", {2.0 / 3.0}, "0.67"},
                      FormatCase{"{0:F0}", {-0.2}, "0"},
                      FormatCase{"{0:N0}", {int64_t{1234567}}, "1,234,567"},
                      FormatCase{"{0:N2}", {-1234.5}, "-1,234.50"}, FormatCase{"{0:D3}", {int64_t{7}}, "007"},
                      FormatCase{"{0:D3}", {int64_t{-7}}, "-007"}, FormatCase{"{0:P0}", {0.25}, "25 %"},
                      FormatCase{"[{0,4}]", {int64_t{7}}, "[   7]"},
                      FormatCase{"[{0,-4}]", {int64_t{7}}, "[7   ]"},
                      FormatCase{"{{0}} is {0}", {int64_t{1}}, "{0} is 1"}));

// Malformed text is copied as written (and never throws), whatever is wrong with it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, FormatItems,
    ::testing::Values(FormatCase{"{", {}, "{"}, FormatCase{"}", {}, "}"},
                      FormatCase{"a {0", {int64_t{1}}, "a {0"}, FormatCase{"{x}", {int64_t{1}}, "{x}"},
                      FormatCase{"{}", {int64_t{1}}, "{}"}, FormatCase{"{1}", {int64_t{1}}, "{1}"},
                      FormatCase{"{-1}", {int64_t{1}}, "{-1}"}, FormatCase{"{0:Q}", {int64_t{1}}, "{0:Q}"},
                      FormatCase{"{0,abc}", {int64_t{1}}, "{0,abc}"},
                      FormatCase{"{0:F999}", {1.0}, "{0:F999}"}, FormatCase{"{0:D2}", {1.5}, "{0:D2}"},
                      FormatCase{"{99999999999}", {int64_t{1}}, "{99999999999}"},
                      FormatCase{"{0} and {1}", {int64_t{1}}, "1 and {1}"}));

TEST(Format, TypedArgumentsConvert) {
    EXPECT_EQ(engine::Format("{0}/{1}/{2}", true, 12, 1.5f), "True/12/1.5");
    EXPECT_EQ(engine::Format("{0}", std::string("text")), "text");
}

// Widened to double, 0.1f is about 0.10000000149, so the digits have to be chosen at float
// precision to give 0.1.
TEST(FloatToString, ShortestDecimalWithoutExponent) {
    EXPECT_EQ(engine::FloatToString(0.1f), "0.1");
    EXPECT_EQ(engine::FloatToString(1e-5f), "0.00001");
    EXPECT_EQ(engine::FloatToString(-2.5), "-2.5");
    EXPECT_EQ(engine::FloatToString(100.0), "100");
}

}  // namespace
