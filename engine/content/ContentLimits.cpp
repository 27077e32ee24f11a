/*
 * Walks a parsed document through a list of pending values, counting each value and carrying its
 * depth, and stops at the first limit passed.
 */
#include "engine/content/ContentLimits.h"

#include <utility>
#include <vector>

namespace engine {

bool ContentLimits::Check(const nlohmann::json& document, std::string& problem) {
    // An explicit stack: the check must not recurse on the very nesting it guards against.
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&document, 1}};
    size_t values = 0;
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        // The root counts as the first value, so exactly MaxValues (1,048,576) pass and one more
        // fails.
        if (++values > MaxValues) {
            problem = "holds more than " + std::to_string(MaxValues) + " values, the most a content file may";
            return false;
        }
        if (!value->is_structured()) continue;
        // Only lists and objects are held to the depth limit: with the root at 1, a list at 64
        // passes, and so do the numbers in it at 65, but a list at 65 fails.
        if (depth > MaxDepth) {
            problem = "nests lists and objects more than " + std::to_string(MaxDepth) +
                      " deep, the most a content file may";
            return false;
        }
        for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

}  // namespace engine
