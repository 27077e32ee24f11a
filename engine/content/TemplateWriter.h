#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

/// Writes a live object tree as a template document ({"class": "Template", "root": ...}) that loads back
/// into the same tree: names (the root without its "(Clone)" suffix), active flags, layers, tags,
/// placements, every registered component with its fields, references inside the tree as paths.
/// Nested templates come out flattened. References to objects outside the tree are written as null, and
/// components of no registered class are left out, each with a warning.
class TemplateWriter {
public:
    static nlohmann::json Write(const SceneObject& root);
};

}  // namespace engine
