#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"

namespace engine {

class Object;
class Transform;

/// Collects the data rules loaded content breaks (Object::BrokenDataRules). Each is logged once as a
/// warning, "<file>: <where>: <rule>", the very line the content checker prints for it: the game
/// plays on (the rule says what it then does), the checker fails.
class DataRules {
public:
    /// The rules `object` breaks, found in `file` at `where`.
    static void Check(const Object& object, const std::string& file, const std::string& where);
    /// Every component of the objects under `parent` (a template or scene built to be checked).
    static void CheckTree(const Transform& parent, const std::string& file);
    /// Everything reported since the start (or Clear), in order.
    static const std::vector<ContentProblem>& Broken();
    static void Clear();
};

}  // namespace engine
