#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

/// How the UI shader colours a vertex: from the sprite texture, from the glyph atlas's coverage, or the
/// vertex colour alone. Vertices of every kind share one batch as long as the sprite texture agrees.
enum class UIVertexKind : int { Sprite = 0, Glyph = 1, Solid = 2 };

/// One vertex of a UI element, in the element's local space (canvas units).
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    UIVertexKind kind = UIVertexKind::Solid;
};

/// The triangles of one UI element.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Corners in order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {ll, ul, ur, lr});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    int QuadCount() const { return static_cast<int>(indices.size() / 6); }
};

}  // namespace engine
