/*
 * Builds the triangles of a picture element: a plain quad, nine slices, or the part left by a fill
 * amount. OnPopulateMesh picks the UV rectangle and vertex kind, fits the aspect if asked, then
 * hands over to the Add method for the type. The setters mark the vertices stale, and the mesh is
 * built later, when Graphic is asked for it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Position and UV move by the same fractions, so a cut quad shows part of the sprite instead of
// squeezing it. With x 20, width 100 and u from 0.5 to 0.7, fx 0.25 gives x 45 and u 0.55.
UIVertex At(const Rect& r, const Vector4& uv, float fx, float fy, const Color& c, UIVertexKind kind) {
    return {{r.x + r.width * fx, r.y + r.height * fy},
            {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy},
            c,
            kind};
}
}  // namespace

void Image::SetSprite(Sprite* s) {
    sprite = s;
    SetVerticesDirty();
}
void Image::SetType(Type t) {
    type = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    preserveAspect = on;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
    fillCenter = on;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    fillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full image counts as no change.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount) return;
    fillAmount = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
    fillClockwise = on;
    SetVerticesDirty();
}

Texture* Image::MainTexture() const {
    return sprite ? sprite->Texture() : nullptr;
}

// Needs a sprite; the caller checks. The pivot shares out the spare room: a square sprite in a 200
// by 100 rectangle becomes 100 wide and moves right by 50 with pivot x 0.5.
engine::Rect Image::AspectFitted(const engine::Rect& r) const {
    Vector2 size = sprite->Size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = size.x / size.y;
    Vector2 pivot = Rect() ? Rect()->Pivot() : Vector2{0.5f, 0.5f};
    engine::Rect out = r;
    if (r.width / r.height > spriteRatio) {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

void Image::OnPopulateMesh(UIMesh& mesh, const engine::Rect& rect) {
    bool textured = sprite && sprite->Texture();
    UIVertexKind kind = textured ? UIVertexKind::Sprite : UIVertexKind::Solid;
    Vector4 uv = textured ? sprite->UvRect() : Vector4{0, 0, 1, 1};
    engine::Rect r = preserveAspect && textured && type != Type::Sliced ? AspectFitted(rect) : rect;
    switch (type) {
        case Type::Simple:
            AddSimple(mesh, r, uv, kind);
            break;
        case Type::Sliced:
            AddSliced(mesh, r, uv, kind);
            break;
        case Type::Filled:
            if (fillMethod == FillMethod::Radial360)
                AddRadialFill(mesh, r, uv, kind);
            else
                AddLinearFill(mesh, r, uv, kind);
            break;
    }
}

void Image::AddSimple(UIMesh& mesh, const engine::Rect& r, const Vector4& uv, UIVertexKind kind) const {
    Color c = VertexColor();
    mesh.AddQuad(At(r, uv, 0, 0, c, kind), At(r, uv, 0, 1, c, kind), At(r, uv, 1, 1, c, kind),
                 At(r, uv, 1, 0, c, kind));
}

void Image::AddSliced(UIMesh& mesh, const engine::Rect& r, const Vector4& uv, UIVertexKind kind) const {
    Vector4 b = sprite && sprite->Texture() ? sprite->Border() : Vector4{};
    if (b.x + b.y + b.z + b.w <= 0) {
        AddSimple(mesh, r, uv, kind);
        return;
    }
    Texture2D* t = sprite->Texture();
    // Border sizes in canvas units; squeezed proportionally when the rectangle is smaller than both.
    float unit = 100.0f / std::max(sprite->PixelsPerUnit(), 1e-3f);
    // The border holds left, bottom, right, top in texture pixels. At 200 pixels per unit a 20
    // pixel border becomes 10 units.
    float left = b.x * unit, bottom = b.y * unit, right = b.z * unit, top = b.w * unit;
    // Borders of 30 and 10 in a width of 20 become 15 and 5, which leaves the middle column empty,
    // to be skipped below.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // UVs use the unsqueezed borders, so a squeezed corner still shows all of its art.
    float us[4] = {uv.x, uv.x + b.x / t->Width(), uv.z - b.z / t->Width(), uv.z};
    float vs[4] = {uv.y, uv.y + b.y / t->Height(), uv.w - b.w / t->Height(), uv.w};
    Color c = VertexColor();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            auto v = [&](int x, int y) { return UIVertex{{xs[x], ys[y]}, {us[x], vs[y]}, c, kind}; };
            mesh.AddQuad(v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j));
        }
    }
}

void Image::AddLinearFill(UIMesh& mesh, engine::Rect r, Vector4 uv, UIVertexKind kind) const {
    if (fillAmount <= 0) return;
    Color c = VertexColor();
    float lo = 0, hi = 1;
    // Origin 1 fills from the right or top, any other value from the left or bottom: at 0.3 the
    // span is 0.7 to 1, or 0 to 0.3.
    if (fillOrigin == 1)
        lo = 1 - fillAmount;
    else
        hi = fillAmount;
    bool horizontal = fillMethod == FillMethod::Horizontal;
    float x0 = horizontal ? lo : 0, x1 = horizontal ? hi : 1;
    float y0 = horizontal ? 0 : lo, y1 = horizontal ? 1 : hi;
    mesh.AddQuad(At(r, uv, x0, y0, c, kind), At(r, uv, x0, y1, c, kind), At(r, uv, x1, y1, c, kind),
                 At(r, uv, x1, y0, c, kind));
}

void Image::AddRadialFill(UIMesh& mesh, const engine::Rect& r, const Vector4& uv, UIVertexKind kind) const {
    if (fillAmount <= 0) return;
    // Middles of the bottom, right, top and left edges, in that order.
    static const Vector2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    Vector2 o = kOrigins[std::clamp(fillOrigin, 0, 3)];
    float sign = fillClockwise ? 1.0f : -1.0f;
    // Angles are measured in the unit square [-1, 1]^2 and mapped onto the rectangle, so a quarter of
    // the fill always reaches the middle of the next edge whatever the rectangle's proportions.
    auto boundary = [&](float degrees) {
        float a = degrees * Mathf::Deg2Rad * sign;
        float cs = std::cos(a), sn = std::sin(a);
        // Turns the origin clockwise for a positive angle; dividing by the larger coordinate then
        // pushes the point out to the square's edge. From the bottom, 45 degrees gives (-1, -1).
        Vector2 d{o.x * cs + o.y * sn, -o.x * sn + o.y * cs};
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / m;
    };
    float end = fillAmount * 360.0f;
    std::vector<float> angles{0};
    // Each corner passed needs its own vertex, or a triangle would cut across it. Corners lie at
    // 45, 135, 225 and 315 degrees because every origin is the middle of an edge; a fill of 0.5
    // gives 0, 45, 135, 180 and so three triangles.
    for (float corner = 45; corner < end; corner += 90) angles.push_back(corner);
    angles.push_back(end);
    Color c = VertexColor();
    auto vertex = [&](Vector2 s) { return At(r, uv, (s.x + 1) * 0.5f, (s.y + 1) * 0.5f, c, kind); };
    UIVertex center = vertex({0, 0});
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        mesh.AddTriangle(center, vertex(boundary(angles[i])), vertex(boundary(angles[i + 1])));
}

}  // namespace engine
