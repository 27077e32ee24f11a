#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Material;
class Texture;

/// Base of every visible UI element: a colour, whether it catches the pointer, and the triangles it
/// draws in its rectangle's local space.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c);
    /// Catches the pointer (and counts as UI under it) when on.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }
    /// A multiplier on the colour that controls set for their pressed and disabled looks.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint);

    RectTransform* Rect() const;
    /// The root canvas this element is drawn on (nullptr when it is under none).
    Canvas* GetCanvas() const;
    /// Whether the element catches the pointer at a screen pixel (its rectangle, unless overridden).
    virtual bool Raycast(Vector2 screen) const;

    /// The triangles in local space, rebuilt first when anything they depend on changed.
    const UIMesh& Mesh();
    /// Asks for the triangles to be rebuilt before the next draw.
    void SetVerticesDirty() { dirty_ = true; }
    /// The texture its sprite vertices sample; nullptr when it has none (it batches with anything).
    virtual Texture* MainTexture() const { return nullptr; }
    /// A material of the owner's to draw with instead of the UI's own (it gets the sprite as _MainTex and
    /// the vertices in pixels); the owner keeps it alive and sets its properties.
    Material* GetMaterial() const { return material.Get(); }
    void SetMaterial(Material* m);
    /// Tells the renderer and the listeners that the material or its properties changed.
    void SetMaterialDirty() { materialChanged_.Invoke(); }
    UIEvent<>& MaterialChanged() { return materialChanged_; }
    /// Bumped on every rebuild of the triangles (renderers cache by it).
    uint64_t MeshVersion() const { return meshVersion_; }

    template <class V>
    void Describe(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
        v("material", material);
        if (v.IsReading()) dirty_ = true;
    }

protected:
    /// Fills the triangles for the rectangle `rect` (local space); the default is one solid quad.
    virtual void OnPopulateMesh(UIMesh& mesh, const engine::Rect& rect);
    /// Extra staleness a subclass tracks (text: canvas scale, glyph atlas generation).
    virtual bool MeshOutOfDate() const { return false; }
    /// Colour of the vertices: colour times tint.
    Color VertexColor() const { return color * tint_; }

    Color color = Color::White();
    bool raycastTarget = true;
    Ref<Material> material;

private:
    UIMesh mesh_;
    engine::Rect meshRect_{};
    Color tint_ = Color::White();
    UIEvent<> materialChanged_;
    uint64_t meshVersion_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
