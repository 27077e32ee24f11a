#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view of the scene. Looks along its transform's forward (+z), y up. Screen points are pixels of its
/// target (the screen unless a render texture is set), origin bottom-left; viewport points run 0..1.
/// The z of a screen or viewport point is the distance in front of the camera, in world units.
class Camera : public Component {
public:
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Cameras draw in increasing depth order.
    float depth = 0;
    bool orthographic = false;
    /// Half the view height in world units, for orthographic cameras.
    float orthographicSize = 5;
    LayerMask cullingMask;

    /// The first active, enabled camera whose object is tagged "MainCamera", or nullptr.
    static Camera* Main();
    /// Every active, enabled camera of the active scene, in depth order.
    static std::vector<Camera*> AllCameras();

    RenderTexture* TargetTexture() const { return target_.Get(); }
    /// Renders into a texture instead of the screen (nullptr: back to the screen). Held weakly.
    void SetTargetTexture(RenderTexture* texture) { target_ = texture; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// World to camera space (left-handed, +z forward).
    Matrix4x4 WorldToCameraMatrix() const;
    /// World to the GL view space the projection expects (-z forward).
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// A ray from the near plane through a pixel (z ignored); direction normalised.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The world point at pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    /// Renders this camera once, now, into its target (for pictures made outside the frame).
    void Render();

    template <class V>
    void Describe(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("clearFlags", clearFlags);
        v("depth", depth);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("cullingMask", cullingMask);
        v("targetTexture", target_);
    }

private:
    Ref<RenderTexture> target_;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::CameraClearFlags, {{"Skybox", engine::CameraClearFlags::Skybox},
                                            {"SolidColor", engine::CameraClearFlags::SolidColor},
                                            {"Depth", engine::CameraClearFlags::Depth},
                                            {"Nothing", engine::CameraClearFlags::Nothing}});
