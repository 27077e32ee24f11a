/*
 * Keeps the colour, tint and material of a UI element and builds its triangles on demand. A new
 * colour or tint only marks the mesh stale and Mesh() does the work later, while a material change
 * just notifies listeners.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
    if (c == color) return;
    color = c;
    dirty_ = true;
}

void Graphic::SetTint(const Color& tint) {
    if (tint == tint_) return;
    tint_ = tint;
    dirty_ = true;
}

void Graphic::SetMaterial(Material* m) {
    material = m;
    SetMaterialDirty();
}

RectTransform* Graphic::Rect() const {
    return RectTransform::Of(&GetTransform());
}

// The walk does not stop at the first match, so the outermost enabled canvas wins over nested
// ones.
Canvas* Graphic::GetCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetSceneObject().GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found;
}

bool Graphic::Raycast(Vector2 screen) const {
    RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screen);
}

const UIMesh& Graphic::Mesh() {
    RectTransform* rect = Rect();
    engine::Rect r = rect ? rect->GetRect() : engine::Rect{};
    if (dirty_ || r != meshRect_ || MeshOutOfDate()) {
        // Cleared before populating, so a SetVerticesDirty() made during the rebuild is kept for
        // the next call.
        dirty_ = false;
        meshRect_ = r;
        mesh_.Clear();
        OnPopulateMesh(mesh_, r);
        ++meshVersion_;
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(UIMesh& mesh, const engine::Rect& r) {
    Color c = VertexColor();
    auto v = [&](float x, float y, float u, float w) {
        return UIVertex{{x, y}, {u, w}, c, UIVertexKind::Solid};
    };
    mesh.AddQuad(v(r.x, r.y, 0, 0), v(r.x, r.y + r.height, 0, 1), v(r.x + r.width, r.y + r.height, 1, 1),
                 v(r.x + r.width, r.y, 1, 0));
}

}  // namespace engine
