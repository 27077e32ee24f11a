#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite (or a plain colour when it has none) drawn in its rectangle: stretched, sliced by the sprite's
/// border, or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    /// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
    enum class Origin360 { Bottom, Right, Top, Left };

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* s);
    Type GetType() const { return type; }
    void SetType(Type t);
    /// Simple and filled images keep the sprite's proportions inside the rectangle.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool on);
    /// Sliced images draw their middle part (off leaves a frame).
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m);
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int origin);
    /// 0 shows nothing, 1 the whole image; clamped.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    /// Radial fills sweep clockwise when on.
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool on);

    Texture* MainTexture() const override;

    template <class V>
    void Describe(V& v) {
        Graphic::Describe(v);
        v("sprite", sprite);
        v("type", type);
        v("preserveAspect", preserveAspect);
        v("fillCenter", fillCenter);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillAmount", fillAmount);
        v("fillClockwise", fillClockwise);
    }

protected:
    void OnPopulateMesh(UIMesh& mesh, const engine::Rect& rect) override;

private:
    engine::Rect AspectFitted(const engine::Rect& rect) const;
    void AddSimple(UIMesh& mesh, const engine::Rect& r, const Vector4& uv, UIVertexKind kind) const;
    void AddSliced(UIMesh& mesh, const engine::Rect& r, const Vector4& uv, UIVertexKind kind) const;
    void AddLinearFill(UIMesh& mesh, engine::Rect r, Vector4 uv, UIVertexKind kind) const;
    void AddRadialFill(UIMesh& mesh, const engine::Rect& r, const Vector4& uv, UIVertexKind kind) const;

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::Image::Type, {{"Simple", engine::Image::Type::Simple},
                                       {"Sliced", engine::Image::Type::Sliced},
                                       {"Filled", engine::Image::Type::Filled}});
SPLAT_ENUM_NAMES(engine::Image::FillMethod, {{"Horizontal", engine::Image::FillMethod::Horizontal},
                                             {"Vertical", engine::Image::FillMethod::Vertical},
                                             {"Radial360", engine::Image::FillMethod::Radial360}});
