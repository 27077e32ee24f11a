#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// The sizes content may have. Past them a file is refused with a message naming the limit, so a
/// hostile or broken file can neither exhaust the stack of the recursive builders nor the memory.
struct ContentLimits {
    static constexpr size_t MaxFileBytes = 16u << 20;  // one content document
    static constexpr int MaxDepth = 64;                // lists and objects inside one another, per file
    static constexpr size_t MaxValues = 1u << 20;      // values in one document
    static constexpr int MaxNestedFiles = 32;  // files loading while another loads (templates in templates)

    /// False with the problem when `document` nests deeper than MaxDepth or holds more than MaxValues.
    static bool Check(const nlohmann::json& document, std::string& problem);
};

}  // namespace engine
