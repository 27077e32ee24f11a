#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a composite format text.
using FormatArg = std::variant<int64_t, double, std::string>;

template <class T>
FormatArg ToFormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return std::string(value ? "True" : "False");
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<int64_t>(value);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(value);
    else
        return std::string(value);
}

/// Composite formatting of "{0}", "{1,8}", "{0:F2}", "{0:N0}", "{0:D3}", "{0:P0}"; "{{" and "}}" are braces.
/// A malformed item or a missing argument is copied as written: formatting never throws.
std::string FormatArgs(std::string_view text, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
    return FormatArgs(text, std::vector<FormatArg>{ToFormatArg(args)...});
}

/// Shortest round-trip text of a float ("0.1", "3", "1E-05"-free decimal), as game logs print numbers.
std::string FloatToString(double value);

}  // namespace engine
