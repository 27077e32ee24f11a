// The browser build's floating-point std::from_chars / std::to_chars (cmake/web/include/charconv), run
// under node by scripts/web.sh test: the forms the engine's readers must refuse, range errors, and
// texts that read back as the same number. Prints each failed case; exit code 1 when there is any.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
}

struct ParseCase {
    const char* text;
    bool ok;
    double value;  // when ok
    size_t used;   // characters consumed when ok
};

void ParseCases() {
    const ParseCase cases[] = {
        {"1.5", true, 1.5, 3},      {"-0.25", true, -0.25, 5}, {"3e2", true, 300, 3},
        {"12abc", true, 12, 2},  // stops at the first character that is not part of the number
        {"0x10", true, 0, 1},    // hexadecimal is not the general format: only the 0
        {"-0x1p3", true, -0.0, 2},  {"+1", false, 0, 0},  // no plus sign
        {" 1", false, 0, 0},                              // no leading space
        {"", false, 0, 0},          {"-", false, 0, 0},        {"abc", false, 0, 0},
        {"inf", true, INFINITY, 3},
    };
    for (const ParseCase& c : cases) {
        double value = 42;
        const char* end = c.text + std::strlen(c.text);
        auto r = std::from_chars(c.text, end, value);
        std::string name = std::string("from_chars(\"") + c.text + "\")";
        if (!c.ok) {
            Check(r.ec == std::errc::invalid_argument && r.ptr == c.text && value == 42, name + " refused");
            continue;
        }
        Check(r.ec == std::errc() && value == c.value && r.ptr == c.text + c.used, name + " read");
    }
    double big = 1;
    const char* huge = "1e999";
    auto r = std::from_chars(huge, huge + 5, big);
    Check(r.ec == std::errc::result_out_of_range && big == 1, "1e999 is out of range and leaves the value");
    float narrow = 1;
    const char* tooBigForFloat = "1e300";
    r = std::from_chars(tooBigForFloat, tooBigForFloat + 5, narrow);
    Check(r.ec == std::errc::result_out_of_range && narrow == 1, "1e300 is out of a float's range");
}

void WriteCases() {
    const double values[] = {0.1, 1.0 / 3.0, 1e-7, 123456789.125, -2.5, 1e300, 0.0};
    for (double v : values) {
        char text[64];
        auto w = std::to_chars(text, text + sizeof text, v);
        Check(w.ec == std::errc(), "to_chars(" + std::to_string(v) + ") fits");
        double back = 0;
        auto r = std::from_chars(text, w.ptr, back);
        Check(r.ec == std::errc() && back == v, "to_chars(" + std::string(text, w.ptr) + ") reads back");
    }
    char text[64];
    auto w = std::to_chars(text, text + sizeof text, 0.1);
    Check(std::string(text, w.ptr) == "0.1", "0.1 is written shortest");
    w = std::to_chars(text, text + sizeof text, 0.125, std::chars_format::fixed, 2);
    Check(std::string(text, w.ptr) == "0.12" || std::string(text, w.ptr) == "0.13", "fixed with 2 digits");
    w = std::to_chars(text, text + sizeof text, 2.0 / 3.0, std::chars_format::fixed, 2);
    Check(std::string(text, w.ptr) == "0.67", "fixed rounds");
    char small[3];
    w = std::to_chars(small, small + sizeof small, 1234.5);
    Check(w.ec == std::errc::value_too_large && w.ptr == small + sizeof small, "a short buffer is too small");
    float f = 0.1f;
    w = std::to_chars(text, text + sizeof text, f);
    Check(std::string(text, w.ptr) == "0.1", "a float is written as a float's shortest text");
}

}  // namespace

int main() {
    ParseCases();
    WriteCases();
    if (failures == 0) std::printf("charconv shim: every case held\n");
    return failures == 0 ? 0 : 1;
}
